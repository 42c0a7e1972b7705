// Layer states: saving and restoring them in the drawing under masks and viewports, the stored
// mask and description, and layer-state files written and read (bad files included).
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdResBuf.h"
#include "database/layerstates/OdDbLayerState.h"
#include "database/layouts/OdDbViewport.h"
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLinetypeTable.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "runtime/OdMemoryStream.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

namespace {
typedef OdDbLayerState LS;

class LayerStates : public SymtabDrawingTest
{
protected:
  LayerStates() : SymtabDrawingTest(true) {}

  OdDbLayerTableRecordPtr layer(const OdString& name, OdDbObject::OpenMode mode = OdDbObject::kForWrite)
  {
    OdDbObjectId id = real->addLayer(name);
    return OdDbLayerTableRecord::castFrom(id.openObject(mode).get());
  }
  OdDbObjectId addLinetype(const OdString& name)
  {
    OdDbLinetypeTablePtr table = OdDbLinetypeTable::castFrom(db->getLinetypeTableId().openObject(OdDbObject::kForWrite).get());
    OdDbLinetypeTableRecordPtr linetype = OdDbLinetypeTableRecord::createObject();
    linetype->setName(name);
    return table->add(linetype.get());
  }
  // A layer "A": off, colour 1, lineweight 50, linetype "DASHED"; "B": frozen, locked, not
  // plottable, frozen in new viewports, true colour; "Defpoints": plottable in the drawing.
  void makeLayers()
  {
    const OdDbObjectId dashed = addLinetype(OD_T("DASHED"));
    OdDbLayerTableRecordPtr a = layer(OD_T("A"));
    a->setIsOff(true);
    a->setColorIndex(1);
    a->setLineWeight(50);
    a->setLinetypeObjectId(dashed);
    OdDbLayerTableRecordPtr b = layer(OD_T("B"));
    b->setIsFrozen(true);
    b->setIsLocked(true);
    b->setIsPlottable(false);
    b->setIsNewViewportFrozen(true);
    OdCmColor rgb;
    rgb.setRGB(10, 20, 30);
    b->setColor(rgb);
    layer(OD_T("Defpoints"))->setIsPlottable(true);
  }
  // Everything of "A" and "B" changed away from what makeLayers gave.
  void changeLayers()
  {
    OdDbLayerTableRecordPtr a = layer(OD_T("A"));
    a->setIsOff(false);
    a->setColorIndex(5);
    a->setLineWeight(13);
    a->setLinetypeObjectId(db->getLinetypeContinuousId());
    OdDbLayerTableRecordPtr b = layer(OD_T("B"));
    b->setIsFrozen(false);
    b->setIsLocked(false);
    b->setIsPlottable(true);
    b->setIsNewViewportFrozen(false);
    b->setColorIndex(3);
  }
  // One line per layer of A and B: off, frozen, locked, plottable, new-viewport frozen, colour,
  // lineweight, linetype.
  std::string describe()
  {
    std::string out;
    for (const OdChar* name : {OD_T("A"), OD_T("B")}) {
      OdDbLayerTableRecordPtr l = layer(name, OdDbObject::kForRead);
      OdDbObjectPtr lt = l->linetypeObjectId().openObject();
      out += textOf(name) + ":" + std::to_string(l->isOff()) + std::to_string(l->isFrozen()) +
             std::to_string(l->isLocked()) + std::to_string(l->isPlottable()) +
             std::to_string(l->isNewViewportFrozen()) + " c" + std::to_string(l->color().color()) + " w" +
             std::to_string(l->lineWeight()) + " " +
             textOf(OdDbSymbolTableRecord::castFrom(lt.get())->getName()) + ";";
    }
    return out;
  }
  static OdMemoryStreamPtr streamOf(const std::string& bytes)
  {
    OdMemoryStreamPtr memory = OdMemoryStream::createNew();
    if (!bytes.empty()) memory->putBytes(bytes.data(), OdUInt32(bytes.size()));
    memory->seek(0, kOdSeekFromStart);
    return memory;
  }
  std::string exported(const OdString& name)
  {
    OdMemoryStreamPtr memory = OdMemoryStream::createNew();
    LS::exportLayerState(db, name, memory.get());
    std::string bytes(size_t(memory->length()), '\0');
    memory->seek(0, kOdSeekFromStart);
    if (!bytes.empty()) memory->getBytes(&bytes[0], OdUInt32(bytes.size()));
    return bytes;
  }
  OdUInt32 layerCount()
  {
    OdDbLayerTablePtr table = OdDbLayerTable::castFrom(db->getLayerTableId().openObject().get());
    OdUInt32 n = 0;
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) ++n;
    return n;
  }
};

// The stored mask applies with 0xFFFFFFFF, a given mask applies only its properties, and mask
// 0 only makes the stored current layer current again.
TEST_F(LayerStates, RestoreAppliesTheMaskItIsGiven)
{
  makeLayers();
  const std::string saved = describe();
  db->setCLAYER(real->addLayer(OD_T("A")));
  LS::saveLayerState(db, OD_T("S"), LS::kAll);
  changeLayers();
  const std::string changed = describe();
  ASSERT_NE(saved, changed);
  const OdDbObjectId zero = db->getLayerZeroId();

  const struct
  {
    const char* what;
    OdUInt32 mask;
    std::string after;
  } cases[] = {
      {"stored", 0xFFFFFFFF, saved},
      {"none", 0, changed},
      {"colour only", LS::kColor, std::string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    changeLayers();
    db->setCLAYER(zero);
    LS::restoreLayerState(db, OD_T("S"), c.mask);
    EXPECT_EQ(real->addLayer(OD_T("A")), db->getCLAYER());
    if (c.mask == LS::kColor) {
      OdDbLayerTableRecordPtr a = layer(OD_T("A"), OdDbObject::kForRead);
      OdDbLayerTableRecordPtr b = layer(OD_T("B"), OdDbObject::kForRead);
      EXPECT_EQ(1, a->colorIndex());
      EXPECT_EQ(13, a->lineWeight());
      EXPECT_EQ(OdCmColorValue::rgbValue(10, 20, 30), b->color().color());
      EXPECT_FALSE(b->isFrozen());
    } else {
      EXPECT_EQ(c.after, describe());
    }
  }
}

// "Defpoints" is always stored as not plottable; the mask and description are those given
// and stored, and can be replaced.
TEST_F(LayerStates, StoredMaskDescriptionAndFlags)
{
  makeLayers();
  LS::saveLayerState(db, OD_T("S"), 0x8200);
  EXPECT_TRUE(LS::hasLayerState(db, OD_T("S")));
  EXPECT_FALSE(LS::hasLayerState(db, OD_T("T")));
  EXPECT_EQ(0x8200u, LS::layerStateMask(db, OD_T("S")));
  EXPECT_EQ(OdString(), LS::layerStateDescription(db, OD_T("S")));
  EXPECT_FALSE(LS::layerStateHasViewportData(db, OD_T("S")));
  LS::setLayerStateMask(db, OD_T("S"), LS::kPlot);
  LS::setLayerStateDescription(db, OD_T("S"), OD_T("for plotting"));
  EXPECT_EQ(OdUInt32(LS::kPlot), LS::layerStateMask(db, OD_T("S")));
  EXPECT_EQ(OdString(OD_T("for plotting")), LS::layerStateDescription(db, OD_T("S")));

  layer(OD_T("Defpoints"))->setIsPlottable(true);
  layer(OD_T("B"))->setIsPlottable(true);
  LS::restoreLayerState(db, OD_T("S"));
  EXPECT_FALSE(layer(OD_T("Defpoints"), OdDbObject::kForRead)->isPlottable());
  EXPECT_FALSE(layer(OD_T("B"), OdDbObject::kForRead)->isPlottable());
  EXPECT_TRUE(layer(OD_T("A"), OdDbObject::kForRead)->isPlottable());

  // The states live as xrecords of "ACAD_LAYERSTATES" in the layer table's extension dictionary.
  OdDbObjectPtr table = db->getLayerTableId().openObject();
  OdDbDictionaryPtr extension = OdDbDictionary::castFrom(table->extensionDictionary().openObject().get());
  ASSERT_FALSE(extension.isNull());
  EXPECT_EQ(LS::layerStatesDictionaryId(db), extension->getAt(OD_T("ACAD_LAYERSTATES")));
  EXPECT_FALSE(LS::layerStateRecordId(db, OD_T("S")).isNull());
}

// A layer erased after saving is passed over; a linetype that is gone gives "Continuous".
TEST_F(LayerStates, RestoreSkipsLostLayersAndFallsBackToContinuous)
{
  makeLayers();
  const OdDbObjectId c = real->addLayer(OD_T("C"));
  LS::saveLayerState(db, OD_T("S"), LS::kAll);
  changeLayers();
  ASSERT_EQ(eOk, c.openObject(OdDbObject::kForWrite)->erase());
  OdDbObjectPtr dashed = OdDbLinetypeTable::castFrom(db->getLinetypeTableId().openObject().get())
                             ->getAt(OD_T("DASHED"))
                             .openObject(OdDbObject::kForWrite);
  ASSERT_EQ(eOk, dashed->erase());
  dashed.release();
  layer(OD_T("A"))->setLinetypeObjectId(db->getLinetypeByLayerId());
  LS::restoreLayerState(db, OD_T("S"));
  EXPECT_EQ(db->getLinetypeContinuousId(), layer(OD_T("A"), OdDbObject::kForRead)->linetypeObjectId());
  EXPECT_TRUE(layer(OD_T("A"), OdDbObject::kForRead)->isOff());
}

// With a viewport each layer's freezing in it is stored and restored; without one a stored
// viewport freezing freezes the layer.
TEST_F(LayerStates, FreezingInAViewport)
{
  const OdDbObjectId a = real->addLayer(OD_T("A"));
  const OdDbObjectId b = real->addLayer(OD_T("B"));
  OdDbViewportPtr viewport = OdDbViewport::createObject();
  const OdDbObjectId viewportId = add(viewport.get(), db->getPaperSpaceId());
  OdArray<OdDbObjectId> frozen;
  frozen.push_back(a);
  viewport->freezeLayersInViewport(frozen);
  viewport.release();
  LS::saveLayerState(db, OD_T("V"), LS::kCurrentViewport, viewportId);
  EXPECT_TRUE(LS::layerStateHasViewportData(db, OD_T("V")));

  {
    OdDbViewportPtr v = OdDbViewport::castFrom(viewportId.openObject(OdDbObject::kForWrite).get());
    v->thawAllLayersInViewport();
    OdArray<OdDbObjectId> other;
    other.push_back(b);
    v->freezeLayersInViewport(other);
  }
  LS::restoreLayerState(db, OD_T("V"), 0xFFFFFFFF, viewportId);
  {
    OdDbViewportPtr v = OdDbViewport::castFrom(viewportId.openObject().get());
    EXPECT_TRUE(v->isLayerFrozenInViewport(a));
    EXPECT_FALSE(v->isLayerFrozenInViewport(b));
  }
  EXPECT_FALSE(layer(OD_T("A"), OdDbObject::kForRead)->isFrozen());
  LS::restoreLayerState(db, OD_T("V"));
  EXPECT_TRUE(layer(OD_T("A"), OdDbObject::kForRead)->isFrozen());
  EXPECT_FALSE(layer(OD_T("B"), OdDbObject::kForRead)->isFrozen());

  // A layer, not a viewport, given as the viewport.
  EXPECT_EQ(eNotThatKindOfClass, codeOf([&] { LS::restoreLayerState(db, OD_T("V"), 0xFFFFFFFF, a); }));
}

// Deleting and renaming; what a missing state, a missing database, an empty name and a record
// without the expected groups give.
TEST_F(LayerStates, ManagingStatesAndTheirErrors)
{
  LS::saveLayerState(db, OD_T("S"), LS::kAll);
  LS::saveLayerState(db, OD_T("T"), LS::kAll);
  EXPECT_FALSE(LS::renameLayerState(db, OD_T("S"), OD_T("T")));
  EXPECT_TRUE(LS::renameLayerState(db, OD_T("S"), OD_T("U")));
  EXPECT_FALSE(LS::hasLayerState(db, OD_T("S")));
  EXPECT_TRUE(LS::hasLayerState(db, OD_T("U")));
  LS::deleteLayerState(db, OD_T("U"));
  EXPECT_FALSE(LS::hasLayerState(db, OD_T("U")));

  OdMemoryStreamPtr memory = OdMemoryStream::createNew();
  const struct
  {
    const char* what;
    OdResult code;
    std::function<void()> call;
  } cases[] = {
      {"restore", eInvalidKey, [&] { LS::restoreLayerState(db, OD_T("U")); }},
      {"export", eInvalidKey, [&] { LS::exportLayerState(db, OD_T("U"), memory.get()); }},
      {"delete", eInvalidKey, [&] { LS::deleteLayerState(db, OD_T("U")); }},
      {"mask", eInvalidKey, [&] { LS::layerStateMask(db, OD_T("U")); }},
      {"description", eInvalidKey, [&] { LS::layerStateDescription(db, OD_T("U")); }},
      {"no database", eNoDatabase, [&] { LS::saveLayerState(nullptr, OD_T("S"), 0); }},
      {"empty name", eInvalidInput, [&] { LS::saveLayerState(db, OdString(), 0); }},
      {"no mask group", eInvalidResBuf, [&] { LS::layerStateMask(db, OD_T("E")); }},
      {"no description group", eInvalidResBuf, [&] { LS::layerStateDescription(db, OD_T("E")); }},
      {"no viewport group", eInvalidResBuf, [&] { LS::layerStateHasViewportData(db, OD_T("E")); }},
      {"no first item", eInvalidResBuf, [&] { LS::setLayerStateMask(db, OD_T("E"), 1); }},
  };
  LS::layerStateRecordId(db, OD_T("E"), true);  // an empty record
  for (const auto& c : cases) EXPECT_EQ(c.code, codeOf(c.call)) << c.what;
  EXPECT_EQ(0u, memory->length());
}

// An exported file names layers and linetypes; importing it where the state exists changes
// nothing, elsewhere it stores the state and makes the layers the drawing lacks.
TEST_F(LayerStates, FilesCarryNamesAndImportOnlyNewStates)
{
  makeLayers();
  LS::saveLayerState(db, OD_T("S"), LS::kAll);
  LS::setLayerStateDescription(db, OD_T("S"), OD_T("exported"));
  const std::string file = exported(OD_T("S"));
  EXPECT_EQ(0u, file.find("  0\r\nLAYERSTATEDICTIONARY\r\n  0\r\nLAYERSTATE\r\n  1\r\nS\r\n")) << file;
  for (const char* part : {"  8\r\nA\r\n", "  6\r\nDASHED\r\n", "301\r\nexported\r\n", " 92\r\n", "300\r\n"})
    EXPECT_NE(std::string::npos, file.find(part)) << part << " in\n" << file;
  for (const char* absent : {"330\r\n", "331\r\n"}) EXPECT_EQ(std::string::npos, file.find(absent)) << absent;

  const OdUInt32 layers = layerCount();
  EXPECT_TRUE(LS::importLayerState(db, streamOf(file).get()));
  EXPECT_EQ(layers, layerCount());

  // The same file under another name, with a layer the drawing lacks.
  std::string renamed = file;
  renamed.replace(renamed.find("  1\r\nS\r\n"), 8, "  1\r\nR\r\n");
  renamed += "  8\r\nNEW\r\n 90\r\n1\r\n 62\r\n4\r\n370\r\n-3\r\n  6\r\nDASHED\r\n  2\r\nNormal\r\n";
  changeLayers();
  EXPECT_FALSE(LS::importLayerState(db, streamOf(renamed).get()));
  EXPECT_EQ(layers + 1, layerCount());
  EXPECT_EQ(OdString(OD_T("exported")), LS::layerStateDescription(db, OD_T("R")));
  LS::restoreLayerState(db, OD_T("R"));
  OdDbLayerTableRecordPtr a = layer(OD_T("A"), OdDbObject::kForRead);
  OdDbLayerTableRecordPtr b = layer(OD_T("B"), OdDbObject::kForRead);
  EXPECT_TRUE(a->isOff());
  EXPECT_EQ(50, a->lineWeight());
  EXPECT_EQ(OdString(OD_T("DASHED")),
            OdDbSymbolTableRecord::castFrom(a->linetypeObjectId().openObject().get())->getName());
  EXPECT_EQ(OdCmColorValue::rgbValue(10, 20, 30), b->color().color());
  EXPECT_TRUE(b->isFrozen());
  EXPECT_TRUE(layer(OD_T("NEW"), OdDbObject::kForRead)->isOff());
  EXPECT_EQ(4, layer(OD_T("NEW"), OdDbObject::kForRead)->colorIndex());
}

// Files that are not layer-state files, or that break off, are refused; the drawing keeps no
// state and no layer of them.
TEST_F(LayerStates, BadFilesAreRefusedAndChangeNothing)
{
  const std::string head = "  0\r\nLAYERSTATEDICTIONARY\r\n  0\r\nLAYERSTATE\r\n  1\r\nBAD\r\n";
  const struct
  {
    const char* what;
    std::string bytes;
    OdResult code;
  } cases[] = {
      {"empty", "", eUnexpectedEndOfFile},
      {"another first group", "  0\r\nSECTION\r\n  0\r\nLAYERSTATE\r\n  1\r\nBAD\r\n", eInvalidGroupCode},
      {"another second group", "  0\r\nLAYERSTATEDICTIONARY\r\n  2\r\nLAYERSTATE\r\n  1\r\nBAD\r\n", eInvalidGroupCode},
      {"no name", "  0\r\nLAYERSTATEDICTIONARY\r\n  0\r\nLAYERSTATE\r\n", eUnexpectedEndOfFile},
      {"empty name", "  0\r\nLAYERSTATEDICTIONARY\r\n  0\r\nLAYERSTATE\r\n  1\r\n\r\n 91\r\n1\r\n", eInvalidInput},
      {"code without value", head + " 91\r\n", eUnexpectedEndOfFile},
      {"code not a number", head + "  8\r\nX\r\nabc\r\n1\r\n", eInvalidGroupCode},
      {"entry broken off", head + " 91\r\n1023\r\n  8\r\nNEWLAYER\r\n 62\r\n", eUnexpectedEndOfFile},
      {"a layer name no layer may have", head + "  8\r\nGOOD\r\n  8\r\nBAD<NAME\r\n", eInvalidSymbolTableName},
  };
  const OdUInt32 layers = layerCount();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const OdResult code = codeOf([&] { LS::importLayerState(db, streamOf(c.bytes).get()); });
    EXPECT_NE(eOk, code);
    EXPECT_EQ(c.code, code) << OdError(code).description().c_str();
    EXPECT_FALSE(LS::hasLayerState(db, OD_T("BAD")));
    EXPECT_EQ(layers, layerCount());
  }
}

// A file may hold a colour no layer may have (ByBlock, ByLayer, an index out of range): the
// restore leaves that layer's colour and goes on with the others.
TEST_F(LayerStates, RestoreLeavesAColourNoLayerMayHave)
{
  layer(OD_T("A"))->setColorIndex(5);
  layer(OD_T("B"))->setColorIndex(5);
  layer(OD_T("C"))->setColorIndex(5);
  const std::string file = "  0\r\nLAYERSTATEDICTIONARY\r\n  0\r\nLAYERSTATE\r\n  1\r\nCOLOURS\r\n 91\r\n32\r\n"
                           "  8\r\nA\r\n 62\r\n0\r\n  8\r\nB\r\n 62\r\n300\r\n  8\r\nC\r\n 62\r\n2\r\n";
  EXPECT_FALSE(LS::importLayerState(db, streamOf(file).get()));
  EXPECT_EQ(eOk, codeOf([&] { LS::restoreLayerState(db, OD_T("COLOURS")); }));
  EXPECT_EQ(5, layer(OD_T("A"), OdDbObject::kForRead)->colorIndex());
  EXPECT_EQ(5, layer(OD_T("B"), OdDbObject::kForRead)->colorIndex());
  EXPECT_EQ(2, layer(OD_T("C"), OdDbObject::kForRead)->colorIndex());
}

}  // namespace
