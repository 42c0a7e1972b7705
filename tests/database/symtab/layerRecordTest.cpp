// Layer records: defaults, colour checks, the Defpoints rule, hidden names, description and
// transparency in extended data, DWG of each release, DXF groups, audit, the material default
// and the drawing traits.
#include <gtest/gtest.h>
#include "database/objects/OdDbPlaceHolder.h"
#include <string>
#include <vector>
#include "database/objects/OdCmColor.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/header/OdDbHeaderLookups.h"
#include "graphics/gi/OdGiLayerTraits.h"
#include "runtime/OdStaticRxObject.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLayerTableRecordImpl.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace layerRecordTestFile {

namespace
{
// Gives access to the stored members past the checks of the public setters. Tests use it to plant
// values that setColorIndex or setColor would refuse, and to read a stored value that the public
// getter would alter.
OdDbLayerTableRecordImpl* implOf(const OdDbLayerTableRecordPtr& record)
{
  return static_cast<OdDbLayerTableRecordImpl*>(OdDbObjectImpl::getImpl(record.get()));
}

OdDbLayerTableRecordPtr layerNamed(const OdChar* name)
{
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(name);
  return layer;
}

// Writes the fields for one release, rewinds the same filer and reads them into a new record, so
// what comes back has passed through the filed form. The new record belongs to no database. The
// layer passed in is changed too: it keeps the linetype given here.
OdDbLayerTableRecordPtr roundTripDwg(const OdDbLayerTableRecordPtr& layer, OdInt32 version, OdDbObjectId linetype)
{
  RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, version);
  layer->setLinetypeObjectId(linetype);
  layer->writeDwgFields(filer.get());
  filer->rewind();
  OdDbLayerTableRecordPtr back = OdDbLayerTableRecord::createObject();
  EXPECT_EQ(eOk, back->readDwgFields(filer.get()));
  return back;
}

// Filing that writes the record's class name needs the registered classes; a new drawing
// takes the records that need a database.
class LayerModuleTest : public SymtabDrawingTest
{
protected:
  LayerModuleTest() : SymtabDrawingTest(true) {}
};
}  // namespace

TEST(LayerRecord, NewLayerDefaults)
{
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  EXPECT_EQ(7, layer->colorIndex());
  EXPECT_TRUE(layer->color().isByACI());
  EXPECT_EQ(-3, layer->lineWeight());
  EXPECT_TRUE(layer->isPlottable());
  EXPECT_TRUE(layer->isInUse());
  EXPECT_FALSE(layer->isOff() || layer->isFrozen() || layer->isLocked() || layer->isNewViewportFrozen());
  EXPECT_TRUE(layer->linetypeObjectId().isNull());  // no database to take "Continuous" from
}

TEST(LayerRecord, ColourChecks)
{
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  // 0 and 256 are the indexes for ByBlock and ByLayer, which a layer cannot refer to. The setter
  // throws, codeOf turns the error into its code, and the colour checked afterwards must still be
  // 7.
  for (OdInt16 index : {0, 256, -1}) EXPECT_EQ(eInvalidInput, codeOf([&] { layer->setColorIndex(index); })) << index;
  EXPECT_EQ(7, layer->colorIndex());
  layer->setColorIndex(5);
  EXPECT_EQ(5, layer->colorIndex());
  for (OdUInt8 method : {0xC0, 0xC1, 0xC4, 0xC7}) {
    OdCmColor color = OdCmColor::constructWithMethod(method);
    EXPECT_EQ(eInvalidInput, codeOf([&] { layer->setColor(color); })) << int(method);
  }
  // The RGB method is accepted, in contrast to the four refused above.
  OdCmColor rgb;
  rgb.setRGB(10, 20, 30);
  layer->setColor(rgb);
  EXPECT_EQ(0xC2, layer->color().colorMethod());
}

TEST(LayerRecord, DefpointsIsNeverPlotted)
{
  OdDbLayerTableRecordPtr layer = layerNamed(OD_T("DEFPOINTS"));
  layer->setIsPlottable(true);
  EXPECT_FALSE(layer->isPlottable());
  layer->setName(OD_T("Walls"));
  // The flag set earlier was kept all along: the getter answers false because of the name,
  // compared without case, so renaming the layer makes it plottable again without another call.
  EXPECT_TRUE(layer->isPlottable());
}

TEST(LayerRecord, HiddenLayersStartWithAStar)
{
  OdDbLayerTableRecordPtr layer = layerNamed(OD_T("Secret"));
  EXPECT_FALSE(layer->isHidden());
  layer->setIsHidden(true);
  EXPECT_EQ(OdString(OD_T("*Secret")), layer->getName());
  // Hiding a hidden layer must not add a second star, since showing it again removes just one. The
  // hidden state has no other store than the name.
  layer->setIsHidden(true);
  EXPECT_EQ(OdString(OD_T("*Secret")), layer->getName());
  EXPECT_TRUE(layer->isHidden());
  layer->setIsHidden(false);
  EXPECT_EQ(OdString(OD_T("Secret")), layer->getName());
}

TEST_F(LayerModuleTest, DescriptionAndTransparencyNeedADatabaseAndLiveInExtendedData)
{
  OdDbLayerTableRecordPtr loose = layerNamed(OD_T("Loose"));
  EXPECT_EQ(eNoDatabase, codeOf([&] { loose->setDescription(OD_T("x")); }));
  // The two setters report the missing database differently: setDescription throws, while
  // setTransparency returns the code. The transparency of such a layer still reads as its default.
  EXPECT_EQ(eNoDatabase, loose->setTransparency(0x02000080));
  EXPECT_EQ(0x020000FFu, loose->transparency());

  OdDbLayerTableRecordPtr layer = layerNamed(OD_T("Walls"));
  add(layer.get());
  // Differs from the accepted value below in the top byte alone, so it is that byte which is
  // checked.
  EXPECT_EQ(eInvalidInput, layer->setTransparency(0x01000080));
  ASSERT_EQ(eOk, layer->setTransparency(0x02000080));
  EXPECT_EQ(0x02000080u, layer->transparency());
  OdResBufPtr alpha = layer->xData(OD_T("AcCmTransparency"));
  ASSERT_FALSE(alpha.isNull());
  // The chain starts with the application's name, so the value is the second item.
  EXPECT_EQ(1071, alpha->next()->restype());
  EXPECT_EQ(0x02000080, alpha->next()->getInt32());

  layer->setDescription(OD_T("Outer walls"));
  EXPECT_EQ(OdString(OD_T("Outer walls")), layer->description());
  OdResBufPtr standard = layer->xData(OD_T("AcAecLayerStandard"));
  ASSERT_FALSE(standard.isNull());
  ASSERT_FALSE(standard->next().isNull());
  // The description is the second string after the application's name; the first one is written
  // empty and has to be there to keep the position.
  EXPECT_TRUE(standard->next()->getString().isEmpty());
  EXPECT_EQ(OdString(OD_T("Outer walls")), standard->next()->next()->getString());
  layer->setDescription(OD_T("Inner"));
  EXPECT_EQ(OdString(OD_T("Inner")), layer->description());
}

TEST_F(LayerModuleTest, DwgFlagWordOfR2000)
{
  // A placeholder stands in for a linetype. The id is stored and compared without being opened as
  // a linetype, and being non-null it avoids the warning about an undefined one.
  OdDbObjectId linetype = add(OdDbPlaceHolder::createObject().get());
  OdDbLayerTableRecordPtr layer = layerNamed(OD_T("Defpoints"));
  layer->setIsOff(true);
  layer->setIsLocked(true);
  layer->setColorIndex(5);
  layer->setLineWeight(7);  // not in the index table: the default after reading
  OdDbLayerTableRecordPtr back = roundTripDwg(layer, 23, linetype);
  EXPECT_TRUE(back->isOff());
  EXPECT_TRUE(back->isLocked());
  EXPECT_FALSE(back->isFrozen());
  EXPECT_EQ(5, back->colorIndex());
  EXPECT_EQ(-3, back->lineWeight());
  // Read from the member, because isPlottable() would answer false for this name whatever was
  // stored. Nobody cleared the flag on the source layer, so it is the effective state that was
  // filed.
  EXPECT_FALSE(implOf(back)->m_isPlottable);
  EXPECT_EQ(linetype, back->linetypeObjectId());

  OdDbLayerTableRecordPtr walls = layerNamed(OD_T("Walls"));
  walls->setLineWeight(35);
  walls->setIsFrozen(true);
  OdDbLayerTableRecordPtr again = roundTripDwg(walls, 27, linetype);
  EXPECT_EQ(35, again->lineWeight());
  EXPECT_TRUE(again->isFrozen());
  EXPECT_TRUE(again->isPlottable());
}

TEST_F(LayerModuleTest, DwgOfR14HasFourFlagsAndAByBlockColourBecomesSeven)
{
  OdDbObjectId linetype = add(OdDbPlaceHolder::createObject().get());
  OdDbLayerTableRecordPtr layer = layerNamed(OD_T("Old"));
  layer->setIsNewViewportFrozen(true);
  // Set through the implementation, as the layer's own setColorIndex throws on 0.
  implOf(layer)->m_color.setColorIndex(0);
  RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, 21);
  layer->setLinetypeObjectId(linetype);
  layer->writeDwgFields(filer.get());
  // The signature records the kind of each value written; four "b" in a row are the four separate
  // flags, where R2000 packs them into one word.
  EXPECT_NE(std::string::npos, filer->signature().find("bbbb"));
  filer->rewind();
  OdDbLayerTableRecordPtr back = OdDbLayerTableRecord::createObject();
  ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
  EXPECT_TRUE(back->isNewViewportFrozen());
  EXPECT_EQ(7, back->colorIndex());
}

TEST_F(LayerModuleTest, NullLinetypeFromDwgIsWarned)
{
  // The layer gets no linetype, so a null id is filed and the reading side has something to warn
  // about.
  OdDbLayerTableRecordPtr layer = layerNamed(OD_T("NoType"));
  RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, 23);
  layer->writeDwgFields(filer.get());
  filer->rewind();
  filer->setDatabase(db);  // the drawing being read warns its host
  OdDbLayerTableRecordPtr back = OdDbLayerTableRecord::createObject();
  ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
  ASSERT_EQ(1u, real->warnings.size());
  EXPECT_NE(std::string::npos, real->warnings[0].find("Undefined LineType"));
}

TEST_F(LayerModuleTest, DxfColourSignCarriesOff)
{
  OdDbLayerTableRecordPtr layer = layerNamed(OD_T("Dim"));
  layer->setIsOff(true);
  layer->setColorIndex(5);
  layer->setLineWeight(25);
  for (int version : {21, 23}) {
    TestFiling out = inDrawing(makeAsciiFiling(version));
    layer->writeDxfFields(out.filer.get());
    // Reading needs a following group 0 to know where the record's fields end.
    out.filer->writeString(0, OD_T("ENDTAB"));
    // The line ends are unified for the searches alone; the reading below gets the bytes as they
    // were written.
    const std::string text = withoutCr(out.bytes());
    EXPECT_NE(std::string::npos, text.find(" 62\n    -5\n")) << version;
    // R14 has no group 370 for the line weight. The 25 is therefore lost on that path, and the
    // layer read back has the default of -3.
    EXPECT_EQ(version > 21, text.find("370\n") != std::string::npos) << version;
    TestFiling in = inDrawing(asciiReading(out.bytes(), version));
    OdDbLayerTableRecordPtr back = OdDbLayerTableRecord::createObject();
    ASSERT_EQ(eOk, back->readDxfFields(in.filer.get()));
    EXPECT_TRUE(back->isOff());
    EXPECT_EQ(5, back->colorIndex());
    EXPECT_EQ(version > 21 ? 25 : -3, back->lineWeight());
  }
}

TEST_F(LayerModuleTest, R12DxfColourOutsideTheRangeBecomesSeven)
{
  // Group 62 holds 0, which is outside 1 to 255. It is replaced by 7 with a warning, and since it
  // is not negative the layer must not come back as off.
  const std::string text = "  2\nL\n 70\n0\n 62\n0\n  6\nCONTINUOUS\n  0\nLAYER\n";
  TestFiling in = asciiReading(text, 16);
  in.filer->controller()->setDatabase(db);  // the drawing being read warns its host
  OdDbLayerTableRecordPtr back = OdDbLayerTableRecord::createObject();
  ASSERT_EQ(eOk, back->readDxfFieldsR12(in.filer.get()));
  EXPECT_EQ(7, back->colorIndex());
  EXPECT_FALSE(back->isOff());
  ASSERT_EQ(1u, real->warnings.size());
  EXPECT_NE(std::string::npos, real->warnings[0].find("Color index 0"));
}

TEST_F(LayerModuleTest, AuditRepairsTheColour)
{
  const AuditRun audit = auditRun(true);
  OdDbLayerTableRecordPtr layer = layerNamed(OD_T("Odd"));
  // 0xC1 is the 193 named in the printed line. It is planted in the member because setColor
  // refuses this method.
  implOf(layer)->m_color.setColorMethod(0xC1);
  add(layer.get());
  layer->audit(audit.info());
  ASSERT_EQ(1u, audit.printed().size());
  EXPECT_EQ("Color method 193 | Not ByLayer, ByBlock, ByPen, Foreground, LayerOff, LayerFrozen, None, ByColor, or ByACI | "
            "Set to ByACI",
            audit.printed()[0]);
  EXPECT_EQ(7, layer->colorIndex());
  EXPECT_TRUE(layer->color().isByACI());
}

TEST_F(LayerModuleTest, TableAuditKeepsLayerZeroFirst)
{
  struct Case
  {
    bool withZero;  // layer "0" is there, after "A"
    bool fix;
    std::vector<std::string> printed;
  };
  // Layer "A" is added first in each case, so a layer "0" ends up at index 1. Without fixing, a
  // missing layer is reported but not added, and so there is no second line about its place.
  const Case cases[] = {
      {true, false, {"Layer 0 has invalid index 1 | Not 0 | Set to 0"}},
      {true, true, {"Layer 0 has invalid index 1 | Not 0 | Set to 0"}},
      {false, false, {"Layer 0 missing | Invalid | Created"}},
      // The new layer is added last, then moved to the front.
      {false, true, {"Layer 0 missing | Invalid | Created", "Layer 0 has invalid index 1 | Not 0 | Set to 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "zero " << c.withZero << " fix " << c.fix);
    // Each case gets a drawing of its own, because a repaired table would change what the next
    // case finds.
    RealDb drawing(false);
    const AuditRun audit(drawing, c.fix);
    OdDbLayerTablePtr table = OdDbLayerTable::createObject();
    drawing.add(table.get());
    const OdDbObjectId a = table->add(layerNamed(OD_T("A")).get());
    if (c.withZero) table->add(layerNamed(OD_T("0")).get());
    OdDbObjectImpl::getImpl(table.get())->audit(audit.info());
    EXPECT_EQ(c.printed, audit.printed());
    EXPECT_EQ(int(c.printed.size()), audit.found());
    EXPECT_EQ(c.fix ? int(c.printed.size()) : 0, audit.fixed());
    const OdDbObjectId zero = table->getAt(OD_T("0"));
    // The line says "Created" in both runs, but without fixing the table must still lack the
    // layer.
    EXPECT_EQ(c.withZero || c.fix, !zero.isNull());
    OdDbSymbolTableIteratorPtr it = table->newIterator();
    const OdDbObjectId first = it->getRecordId();
    EXPECT_EQ(c.fix ? zero : a, first);
    // The name index still finds both after the exchange.
    EXPECT_EQ(a, table->getAt(OD_T("a")));
  }
}

// An unset material reads as the drawing's material "Global", kept by the layer once found;
// without that entry it stays null. Files of R2007 and later carry the material found.
TEST_F(LayerModuleTest, UnsetMaterialReadsAsGlobal)
{
  OdDbLayerTableRecordPtr layer = layerNamed(OD_T("Walls"));
  add(layer.get());
  const OdDbObjectId dictionaryId = odDbGetMaterialDictionaryId(db, true);
  OdDbDictionaryPtr materials = OdDbDictionary::castFrom(dictionaryId.openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(materials.isNull());
  // The entry may exist in a new drawing; it is removed so that the first reading finds nothing
  // and shows the null result.
  if (!materials->getAt(OD_T("Global")).isNull()) materials->remove(OD_T("Global"));
  EXPECT_TRUE(layer->materialId().isNull());

  OdDbPlaceHolderPtr global = OdDbPlaceHolder::createObject();
  const OdDbObjectId globalId = materials->setAt(OD_T("Global"), global.get());
  // This reading does more than return the id: it also stores it in the layer, which the check
  // after the removal depends on. The null result before it was not stored, or the lookup would
  // not have been tried again.
  EXPECT_EQ(globalId, layer->materialId());
  materials->remove(OD_T("Global"));
  EXPECT_EQ(globalId, layer->materialId());  // kept
  const OdDbObjectId other = add(OdDbPlaceHolder::createObject().get());
  layer->setMaterialId(other);
  EXPECT_EQ(other, layer->materialId());

  // A second layer is needed because the first one now has a material of its own. This one has
  // never been asked for its material, so the lookup has to happen while it is being written.
  OdDbLayerTableRecordPtr fresh = layerNamed(OD_T("Doors"));
  add(fresh.get());
  materials->setAt(OD_T("Global"), OdDbPlaceHolder::createObject().get());
  const OdDbObjectId entry = materials->getAt(OD_T("Global"));
  for (OdInt32 version : {25, 27}) {
    RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, version);
    fresh->writeDwgFields(filer.get());
    filer->rewind();
    OdDbLayerTableRecordPtr back = OdDbLayerTableRecord::createObject();
    ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
    // The member is compared and not materialId(), whose lookup could hide what the file carried.
    // Version 25 has no material field and leaves it null.
    EXPECT_EQ(version > 25 ? entry : OdDbObjectId(), implOf(back)->m_materialId) << version;
  }
}

namespace
{
// Layer traits that keep what the layer gives them.
class RecordingLayerTraits : public OdGiLayerTraits
{
public:
  OdUInt16 color() const override { return 0; }
  OdDb::LineWeight lineweight() const override { return lineWeight; }
  OdDbStub* linetype() const override { return linetypeId; }
  OdDb::PlotStyleNameType plotStyleNameType() const override { return plotStyleType; }
  OdDbStub* plotStyleNameId() const override { return plotStyleId; }
  OdDbStub* materialId() const override { return material; }
  OdUInt32 transparency() const override { return alpha; }
  void setColor(const OdCmEntityColor& color) override { entityColor = color; }
  void setLineweight(OdDb::LineWeight value) override { lineWeight = value; }
  void setLinetype(OdDbStub* id) override { linetypeId = id; }
  // Type and id arrive in one call but are kept apart, as the base class asks for them through two
  // getters.
  void setPlotStyleName(OdDb::PlotStyleNameType type, OdDbStub* id) override
  {
    plotStyleType = type;
    plotStyleId = id;
  }
  void setMaterial(OdDbStub* id) override { material = id; }
  void setTransparency(OdUInt32 value) override { alpha = value; }
  OdCmEntityColor trueColor() const override { return entityColor; }

  // The starting values of line weight, plot style type and transparency differ from what the test
  // expects, so a setter that is never called shows up as a failure.
  OdCmEntityColor entityColor;
  OdDb::LineWeight lineWeight = OdDb::kLnWt000;
  OdDbStub* linetypeId = nullptr;
  OdDb::PlotStyleNameType plotStyleType = OdDb::kPlotStyleNameByLayer;
  OdDbStub* plotStyleId = nullptr;
  OdDbStub* material = nullptr;
  OdUInt32 alpha = 0;
};

// The layer traits class registered for the test when the kit has not registered it.
class LayerTraitsTest : public LayerModuleTest
{
protected:
  void SetUp() override
  {
    LayerModuleTest::SetUp();
    if (!OdGiLayerTraits::desc()) {
      OdGiLayerTraits::rxInit();
      // Remembered so that TearDown undoes this fixture's own registration and leaves one made
      // elsewhere alone.
      m_registered = true;
    }
  }
  void TearDown() override
  {
    // Done in the reverse order of SetUp, while the base fixture is still in place.
    if (m_registered) OdGiLayerTraits::rxUninit();
    LayerModuleTest::TearDown();
  }

private:
  bool m_registered = false;
};
}  // namespace

TEST_F(LayerTraitsTest, LayerTraitsReceiveTheLayersValuesAndFlags)
{
  // The flags follow from name and state: layer "0" gives 0x200 | 0x1000 = 0x1200, and frozen, off
  // and plottable together give 0x1C00. DEFPOINTS is set plottable like the others, yet gets
  // 0x2000 in place of 0x1000. An ordinary layer that is not plottable gives 0.
  const struct
  {
    const OdChar* name;
    bool frozen, off, plottable;
    OdUInt32 flags;
  } cases[] = {
      {OD_T("0"), false, false, true, 0x200 | 0x1000},
      {OD_T("Walls"), true, true, true, 0x400 | 0x800 | 0x1000},
      {OD_T("DEFPOINTS"), false, false, true, 0x2000},
      {OD_T("Draft"), false, false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(textOf(OdString(c.name)));
    OdDbObjectId id = real->addLayer(c.name);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(id.openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(layer.isNull());
    layer->setIsFrozen(c.frozen);
    layer->setIsOff(c.off);
    layer->setIsPlottable(c.plottable);
    layer->setColorIndex(5);
    layer->setLineWeight(35);
    ASSERT_EQ(eOk, layer->setTransparency(0x02000080));
    // The traits live on the stack: this wrapper keeps the reference count from deleting an object
    // that was not allocated on the heap.
    OdStaticRxObject<RecordingLayerTraits> traits;
    EXPECT_EQ(c.flags, layer->setAttributes(&traits));
    // Both sides are compared as packed values, with the layer's colour first converted to the
    // entity colour type that the traits receive.
    EXPECT_EQ(OdCmEntityColor(layer->color().color()).color(), traits.entityColor.color());
    EXPECT_EQ(OdDb::kLnWt035, traits.lineWeight);
    EXPECT_EQ(layer->linetypeObjectId().stub(), traits.linetypeId);
    EXPECT_EQ(OdDb::kPlotStyleNameById, traits.plotStyleType);
    EXPECT_EQ(0x02000080u, traits.alpha);
    EXPECT_TRUE(layer->worldDraw(nullptr));  // nothing per viewport
  }
}

TEST_F(LayerTraitsTest, OtherTraitsReceiveNothing)
{
  OdDbLayerTableRecordPtr layer =
      OdDbLayerTableRecord::castFrom(db->getLayerZeroId().openObject(OdDbObject::kForRead).get());
  ASSERT_FALSE(layer.isNull());
  // A traits object of the general class, not of the layer one. The layer must recognise this and
  // return no flags, just as it does for a null pointer.
  OdStaticRxObject<OdGiDrawableTraits> plain;
  EXPECT_EQ(0u, layer->setAttributes(&plain));
  EXPECT_EQ(0u, layer->setAttributes(nullptr));
}

}  // namespace layerRecordTestFile
}  // namespace
