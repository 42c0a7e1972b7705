// Layers saved to older releases and loaded back: hidden and system layer names, the round-trip
// items of lineweight, plot style, plottable flag, true colour and material, damaged chains and
// layers that stood only for an annotation scale.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "database/objects/OdDbDictionary.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbDatabaseOperations.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/objects/OdDbXrecord.h"
#include "database/objects/OdDbPlaceHolder.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLayerTableRecordImpl.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace layerRoundTripTestFile {

namespace
{
// One item of a chain as text: "code:value".
std::string itemText(const OdResBuf* item)
{
  // The group code picks the getter, since a result buffer must be read by the type its code
  // implies. 102 and 1 are strings, 280, 70 and 90 are integers of growing width, and the rest
  // count as object ids.
  const int code = item->restype();
  std::string text = std::to_string(code) + ":";
  if (code == 102 || code == 1) {
    const OdString s = item->getString();
    // Keeps one byte of each character, so the text compares correctly only for ASCII names such
    // as the keys used here.
    for (int i = 0; i < s.getLength(); ++i) text += char(s[i]);
  } else if (code == 280) {
    text += std::to_string(int(item->getInt8()));
  } else if (code == 70) {
    text += std::to_string(item->getInt16());
  } else if (code == 90) {
    // Read as unsigned, because a colour word with its top bit set would otherwise print as a
    // negative number and not match the text of rgb.color().
    text += std::to_string(OdUInt32(item->getInt32()));
  } else {
    // The id itself is not printed: "340:id" shows that a reference is there, not what it points
    // to. Tests that care about the target compare ids after the load.
    text += "id";
  }
  return text;
}

// A null head gives an empty vector, so a missing xrecord and an empty one look alike to the
// caller.
std::vector<std::string> chainText(const OdResBufPtr& chain)
{
  std::vector<std::string> items;
  for (OdResBufPtr item = chain; !item.isNull(); item = item->next()) items.push_back(itemText(item.get()));
  return items;
}

OdResBufPtr item(int code, const OdChar* text)
{
  OdResBufPtr rb = OdResBuf::newRb(code);
  rb->setString(text);
  return rb;
}

OdResBufPtr item8(int code, OdInt8 value)
{
  OdResBufPtr rb = OdResBuf::newRb(code);
  rb->setInt8(value);
  return rb;
}

// Links neighbours in vector order and returns the head. The vector is gone after the return, so
// the items then live only through the head and its links. With one item the loop does nothing;
// with none the result is null.
OdResBufPtr chainOf(std::vector<OdResBufPtr> items)
{
  for (size_t i = 1; i < items.size(); ++i) items[i - 1]->setNext(items[i].get());
  return items.empty() ? OdResBufPtr() : items[0];
}

// A new drawing of named plot styles: its layer table, and its plot-style-name dictionary
// with "Normal" as its default and one more style.
class LayerRoundTrip : public SymtabDrawingTest
{
protected:
  LayerRoundTrip() : SymtabDrawingTest(true) {}
  void SetUp() override
  {
    SymtabDrawingTest::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so without this check
    // the lines below would run with no usable db.
    if (HasFatalFailure() || IsSkipped()) return;
    // False means named plot styles. In the colour-dependent mode setPlotStyleName is refused, and
    // the plot style tests could not set "Thick".
    odDbSetPSTYLEMODERaw(db, false);
    // The table stays open for writing for the whole test, because addLayer() and the name lookups
    // go through this pointer.
    table = OdDbLayerTable::castFrom(db->getLayerTableId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(table.isNull());
    plotStyles = db->getPlotStyleNameDictionaryId();
    OdDbDictionaryWithDefaultPtr styles =
        OdDbDictionaryWithDefault::castFrom(plotStyles.openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(styles.isNull());
    normal = styles->getAt(OD_T("Normal"));
    // The default matters to the save tests: a layer on this style has nothing worth keeping,
    // while one on "Thick" has.
    ASSERT_EQ(normal, styles->defaultId());
    thick = styles->setAt(OD_T("Thick"), OdDbPlaceHolder::createObject().get());
  }
  void TearDown() override
  {
    // Fixture members are destroyed only after TearDown, so without this the table would still be
    // held while the base takes the drawing down.
    table.release();
    SymtabDrawingTest::TearDown();
  }

  OdDbObjectId addLayer(const OdString& name)
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    return table->add(layer.get());
  }
  // The true lets an erased layer be opened too, which matters because a save or a load may erase
  // the layer it works on.
  OdDbLayerTableRecordPtr open(const OdDbObjectId& id)
  {
    return OdDbLayerTableRecord::castFrom(id.openObject(OdDbObject::kForWrite, true).get());
  }
  OdDbLayerTableRecordImpl* impl(const OdDbLayerTableRecordPtr& layer)
  {
    // The cast is unchecked. It holds because the argument is already typed as a layer record.
    return static_cast<OdDbLayerTableRecordImpl*>(OdDbObjectImpl::getImpl(layer.get()));
  }
  // Runs only the step before saving; no file is written. The layer in memory is changed in place,
  // so a test sees what would be saved, and must itself put in what an old file would have lost
  // before it calls load().
  void save(const OdDbLayerTableRecordPtr& layer, int saveType, int version)
  {
    impl(layer)->prepareForSave(layer.get(), saveType, version);
  }
  // The counterpart of save(): the step that follows reading, run on the layer as it stands in
  // memory with the same save type and version.
  void load(const OdDbLayerTableRecordPtr& layer, int saveType, int version)
  {
    impl(layer)->completeLoad(layer.get(), saveType, version);
  }
  // Gives null when the layer has no extension dictionary, when the dictionary lacks the key, or
  // when the entry is not an xrecord.
  OdResBufPtr roundTripChain(const OdDbLayerTableRecordPtr& layer)
  {
    OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(layer->extensionDictionary().openObject().get());
    if (dictionary.isNull()) return OdResBufPtr();
    OdDbXrecordPtr xrecord = OdDbXrecord::castFrom(dictionary->openAt(OD_T("ACAD_XREC_ROUNDTRIP")).get());
    return xrecord.isNull() ? OdResBufPtr() : xrecord->rbChain(layer->database());
  }
  // Plants a chain directly, without save(), so that a test can give load() data that a normal
  // save would not write. It replaces the chain set before.
  void setRoundTripChain(const OdDbLayerTableRecordPtr& layer, const OdResBufPtr& chain)
  {
    layer->getOrCreateXrecord(OD_T("ACAD_XREC_ROUNDTRIP"))->setFromRbChain(chain.get());
  }

  OdDbLayerTablePtr table;
  OdDbObjectId plotStyles, normal, thick;
};
}  // namespace

TEST_F(LayerRoundTrip, HiddenLayersGetFreeVisibleNamesForR2004AndOlder)
{
  addLayer(OD_T("WALL"));
  addLayer(OD_T("WALL1"));
  const OdDbObjectId hidden = addLayer(OD_T("*WALL"));
  const OdDbObjectId other = addLayer(OD_T("*DOOR"));
  const OdDbObjectId star = addLayer(OD_T("*"));

  save(open(other), 1, 27);  // R2007 keeps hidden names
  EXPECT_EQ(OdString(OD_T("*DOOR")), open(other)->getName());

  // Without its star the name is WALL. That is taken, and so is WALL1, so the first free number
  // gives WALL2.
  save(open(hidden), 1, 25);
  EXPECT_EQ(OdString(OD_T("WALL2")), open(hidden)->getName());
  // The lookup in another case shows that the table finds the layer under its new name, not just
  // that the record reports it.
  EXPECT_EQ(hidden, table->getAt(OD_T("wall2")));
  // DOOR is free, so no number is added. This save has the other save type, so the renaming is not
  // bound to one file format.
  save(open(other), 0, 16);
  EXPECT_EQ(OdString(OD_T("DOOR")), open(other)->getName());

  // Without the star no name is left to give, so the layer is erased rather than renamed.
  save(open(star), 0, 25);
  EXPECT_TRUE(star.isErased());
}

TEST_F(LayerRoundTrip, SystemLayersLoseAndRegainTheirHiddenNames)
{
  const OdDbObjectId lights = addLayer(OD_T("*ADSK_SYSTEM_LIGHTS"));
  // A system layer also loses its star, but it is frozen, locked and described as well, to keep
  // users of the older release away from it.
  save(open(lights), 0, 23);
  {
    OdDbLayerTableRecordPtr layer = open(lights);
    EXPECT_EQ(OdString(OD_T("ADSK_SYSTEM_LIGHTS")), layer->getName());
    EXPECT_TRUE(layer->isFrozen());
    EXPECT_TRUE(layer->isLocked());
    EXPECT_EQ(OdString(OD_T("Special layer for Autodesk lights, do not use")), layer->description());
  }
  // Loading takes back all four changes: the star returns, the layer is thawed and unlocked, and
  // the description is emptied.
  load(open(lights), 0, 23);
  OdDbLayerTableRecordPtr layer = open(lights);
  EXPECT_EQ(OdString(OD_T("*ADSK_SYSTEM_LIGHTS")), layer->getName());
  EXPECT_FALSE(layer->isFrozen() || layer->isLocked());
  EXPECT_TRUE(layer->description().isEmpty());

  // The old constraint name takes the new one; a taken name is kept silently.
  const OdDbObjectId constraint = addLayer(OD_T("*LayerNameForDynamicConstraint"));
  load(open(constraint), 0, 23);
  EXPECT_EQ(OdString(OD_T("*ADSK_CONSTRAINTS")), open(constraint)->getName());
  // This name would become "*ADSK_CONSTRAINTS", which the layer above has just taken. It therefore
  // keeps its plain name, and the load raises no error.
  const OdDbObjectId second = addLayer(OD_T("ADSK_CONSTRAINTS"));
  // Frozen beforehand to show that a layer which cannot regain its name is still thawed.
  open(second)->setIsFrozen(true);
  load(open(second), 0, 23);
  EXPECT_EQ(OdString(OD_T("ADSK_CONSTRAINTS")), open(second)->getName());
  EXPECT_FALSE(open(second)->isFrozen());
}

TEST_F(LayerRoundTrip, R14KeepsLineweightPlotStyleAndPlotBitAndGetsThemBack)
{
  const OdDbObjectId id = addLayer(OD_T("PIPES"));
  {
    OdDbLayerTableRecordPtr layer = open(id);
    // Lineweight 30 is saved as 8, its position from zero in the standard list 0, 5, 9, 13, 15,
    // 18, 20, 25, 30.
    layer->setLineWeight(30);
    ASSERT_EQ(eOk, layer->setPlotStyleName(OD_T("Thick")));
    layer->setIsPlottable(false);
  }
  save(open(id), 0, 21);
  // Each property is a 102 key followed by its value. The plot style is kept by name, not by id,
  // and 280:0 records that the layer is not plottable.
  EXPECT_EQ((std::vector<std::string>{"102:LINEWEIGHT", "280:8", "102:PLOTSTYLENAMESTR", "1:Thick", "102:PLOTBIT",
                                      "280:0"}),
            chainText(roundTripChain(open(id))));

  // What an R14 file gives back: none of the three.
  {
    OdDbLayerTableRecordPtr layer = open(id);
    // Without this reset the checks after the load would pass on values that were never lost.
    layer->setLineWeight(-3);
    layer->setPlotStyleNameId(OdDbObjectId());
    layer->setIsPlottable(true);
  }
  load(open(id), 0, 21);
  OdDbLayerTableRecordPtr layer = open(id);
  EXPECT_EQ(30, layer->lineWeight());
  EXPECT_EQ(thick, layer->plotStyleNameId());
  EXPECT_FALSE(layer->isPlottable());
  EXPECT_TRUE(layer->extensionDictionary().isNull());  // emptied and released
}

TEST_F(LayerRoundTrip, NothingIsKeptWithoutCauseOrOutsideDwgRoundTrips)
{
  const OdDbObjectId plain = addLayer(OD_T("PLAIN"));
  save(open(plain), 0, 21);  // default lineweight, "Normal", plottable
  EXPECT_TRUE(open(plain)->extensionDictionary().isNull());

  const OdDbObjectId heavy = addLayer(OD_T("HEAVY"));
  // This lineweight would be kept in an R14 DWG save with SAVEROUNDTRIP on. Each save below
  // changes one of those conditions, so an extension dictionary would point to the condition that
  // was ignored.
  open(heavy)->setLineWeight(50);
  save(open(heavy), 1, 21);  // DXF
  EXPECT_TRUE(open(heavy)->extensionDictionary().isNull());
  real->host()->setSAVEROUNDTRIP(false);
  save(open(heavy), 0, 21);
  EXPECT_TRUE(open(heavy)->extensionDictionary().isNull());
  // Turned on again so that the next save tests the version alone.
  real->host()->setSAVEROUNDTRIP(true);
  save(open(heavy), 0, 23);  // R2000 has lineweights
  EXPECT_TRUE(open(heavy)->extensionDictionary().isNull());
}

TEST_F(LayerRoundTrip, TrueColourIsKeptForR2000AndRestored)
{
  const OdDbObjectId id = addLayer(OD_T("COLOURED"));
  OdCmColor rgb;
  rgb.setRGB(255, 0, 0);
  // Both names are set, but only the colour name has a key in the chain. The book name is
  // therefore empty after the load.
  rgb.setNames(OD_T("Signal"), OD_T("Book"));
  open(id)->setColor(rgb);

  save(open(id), 0, 25);  // R2004 holds true colours
  EXPECT_TRUE(open(id)->extensionDictionary().isNull());

  save(open(id), 0, 23);
  const std::vector<std::string> items = chainText(roundTripChain(open(id)));
  // Fatal, because the lines below index the vector.
  ASSERT_EQ(6u, items.size());
  EXPECT_EQ("102:COLORACI", items[0]);
  EXPECT_EQ("70:1", items[1]);  // pure red is index 1
  EXPECT_EQ("102:COLORTRUE", items[2]);
  // The whole colour word is kept, method included, so the load can bring back an RGB colour and
  // not just its nearest index.
  EXPECT_EQ("90:" + std::to_string(rgb.color()), items[3]);
  EXPECT_EQ("102:COLORNAME", items[4]);
  EXPECT_EQ("1:Signal", items[5]);

  open(id)->setColorIndex(1);  // what the R2000 file holds
  load(open(id), 0, 23);
  OdDbLayerTableRecordPtr layer = open(id);
  EXPECT_EQ(0xC2, layer->color().colorMethod());
  EXPECT_EQ(255, layer->color().red());
  EXPECT_EQ(OdString(OD_T("Signal")), layer->color().colorName());
  EXPECT_TRUE(layer->color().bookName().isEmpty());
  EXPECT_TRUE(layer->extensionDictionary().isNull());
}

TEST_F(LayerRoundTrip, MaterialIsKeptUpToR2004)
{
  // Any object will do as the material, since the test compares ids only.
  const OdDbObjectId material = add(OdDbPlaceHolder::createObject().get());
  const OdDbObjectId id = addLayer(OD_T("SHINY"));
  open(id)->setMaterialId(material);
  save(open(id), 0, 27);
  EXPECT_TRUE(open(id)->extensionDictionary().isNull());
  // The same layer gained no dictionary in the R2007 save above, so the items found now come from
  // this one.
  save(open(id), 0, 25);
  EXPECT_EQ((std::vector<std::string>{"102:MATERIAL", "340:id"}), chainText(roundTripChain(open(id))));
  // Cleared as an R2004 file would leave it; the id can then come back only from the chain.
  open(id)->setMaterialId(OdDbObjectId());
  load(open(id), 0, 25);
  EXPECT_EQ(material, open(id)->materialId());
}

TEST_F(LayerRoundTrip, AMistypedValueCutsTheChainAtItsKey)
{
  const OdDbObjectId id = addLayer(OD_T("DAMAGED"));
  // OTHER is a key the load does not use, and it stays with its value. LINEWEIGHT needs a 280 item
  // but meets a string, so the chain is cut from that key on, and the well-formed PLOTBIT pair
  // after it is lost too.
  setRoundTripChain(open(id), chainOf({item(102, OD_T("OTHER")), item(1, OD_T("kept")), item(102, OD_T("LINEWEIGHT")),
                                       item(1, OD_T("not a weight")), item(102, OD_T("PLOTBIT")), item8(280, 0)}));
  load(open(id), 0, 21);
  OdDbLayerTableRecordPtr layer = open(id);
  EXPECT_EQ((std::vector<std::string>{"102:OTHER", "1:kept"}), chainText(roundTripChain(layer)));
  // The layer keeps its default lineweight, as the bad item is not converted.
  EXPECT_EQ(-3, layer->lineWeight());
  EXPECT_TRUE(layer->isPlottable());  // its key went with the cut

  // A colour key without its value is an error of the data.
  const OdDbObjectId bad = addLayer(OD_T("BAD"));
  // Colour keys are stricter than LINEWEIGHT above: a value of the wrong type stops the load with
  // an error instead of cutting the chain.
  setRoundTripChain(open(bad), chainOf({item(102, OD_T("COLORACI")), item(1, OD_T("red"))}));
  EXPECT_EQ(eInvalidResBuf, codeOf([&] { load(open(bad), 0, 23); }));
  // Here the key is the last item, so there is no value at all. It must give the same error, not a
  // read past the end of the chain.
  setRoundTripChain(open(bad), chainOf({item(102, OD_T("COLORNAME"))}));
  EXPECT_EQ(eInvalidResBuf, codeOf([&] { load(open(bad), 0, 23); }));
}

TEST_F(LayerRoundTrip, ALayerStandingForAnAnnotationScaleIsDroppedAfterALoad)
{
  const OdDbObjectId source = addLayer(OD_T("TEXT"));
  const OdDbObjectId scale = add(OdDbPlaceHolder::createObject().get());
  const OdDbObjectId copy = addLayer(OD_T("TEXT @ 50"));
  // The chain holds a flag, the scale and then the layer that was copied. Both ids have code 340,
  // so only their order tells them apart.
  OdResBufPtr flag = OdResBuf::newRb(70);
  flag->setInt16(1);
  OdResBufPtr scaleItem = OdResBuf::newRb(340);
  scaleItem->setObjectId(scale);
  OdResBufPtr layerItem = OdResBuf::newRb(340);
  layerItem->setObjectId(source);
  open(copy)->getOrCreateXrecord(OD_T("ASDK_XREC_ANNO_SCALE_INFO"))->setFromRbChain(chainOf({flag, scaleItem, layerItem}).get());
  // Made current on purpose: the load must move CLAYER to the source layer, or the drawing would
  // be left with an erased current layer.
  db->setCLAYER(copy);

  load(open(copy), 0, 27);
  EXPECT_TRUE(copy.isErased());
  EXPECT_EQ(source, db->getCLAYER());  // the layer it stood for is current now
  // An ordinary layer stays, and the current layer with it.
  db->setCLAYER(db->getLayerZeroId());
  load(open(source), 0, 27);
  EXPECT_FALSE(source.isErased());
  EXPECT_EQ(db->getLayerZeroId(), db->getCLAYER());
}

TEST_F(LayerRoundTrip, PlotStyleNamesByDictionaryOrColour)
{
  const OdDbObjectId id = addLayer(OD_T("STYLED"));
  OdDbLayerTableRecordPtr layer = open(id);
  EXPECT_EQ(normal, layer->plotStyleNameId());  // the dictionary's default
  EXPECT_EQ(OdString(OD_T("Normal")), layer->plotStyleName());
  // The name is not in the dictionary yet. Setting it adds an entry, and the layer takes the id of
  // that entry.
  ASSERT_EQ(eOk, layer->setPlotStyleName(OD_T("Brand New")));
  OdDbDictionaryPtr styles = OdDbDictionary::castFrom(plotStyles.openObject().get());
  EXPECT_EQ(styles->getAt(OD_T("Brand New")), layer->plotStyleNameId());
  EXPECT_EQ(OdString(OD_T("Brand New")), layer->plotStyleName());

  odDbSetPSTYLEMODERaw(db, true);
  layer->setColorIndex(5);
  // In the colour-dependent mode the name is built from the colour index, here 5, and the style
  // set before is not reported.
  EXPECT_EQ(OdString(OD_T("Color_5")), layer->plotStyleName());
  EXPECT_EQ(ePlotStyleIsInColorDependentMode, layer->setPlotStyleName(OD_T("Thick")));
  // Back to named styles, or the calls below would fail because of the mode before they reach the
  // causes tested here.
  odDbSetPSTYLEMODERaw(db, false);
  // Without the plot-style-name dictionary no name can be set.
  styles.release();
  OdDbDictionaryPtr root = OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(root.isNull());
  root->remove(OD_T("ACAD_PLOTSTYLENAME"));
  root.release();
  EXPECT_EQ(eInvalidDrawing, layer->setPlotStyleName(OD_T("Thick")));
  // Never added to a table, so it has no drawing whose mode or dictionary could be asked. This is
  // a different error from a drawing that lacks the dictionary.
  OdDbLayerTableRecordPtr loose = OdDbLayerTableRecord::createObject();
  EXPECT_EQ(eNoDatabase, loose->setPlotStyleName(OD_T("Thick")));
}

// A file may name an extension dictionary that it does not hold: the layer then has no
// round-trip items, and its load goes on.
TEST_F(LayerRoundTrip, AnExtensionDictionaryMissingFromTheFileLeavesTheLayerAsRead)
{
  const OdDbObjectId id = addLayer(OD_T("GHOST"));
  // An id for a handle that no object in the drawing has, so opening it yields nothing.
  const OdDbObjectId missing = OdDbAccess::idFromHandle(db, 0x7777, true);
  {
    OdDbLayerTableRecordPtr layer = open(id);
    layer->setLineWeight(30);
    // Set straight in the implementation, as reading a file would leave it.
    impl(layer)->m_extensionDictionary = missing;
  }
  EXPECT_NO_THROW(load(open(id), 0, 21));
  // With no items to apply, the lineweight read from the file must stay; falling back to the
  // default would give -3.
  EXPECT_EQ(30, open(id)->lineWeight());
}

}  // namespace layerRoundTripTestFile
}  // namespace
