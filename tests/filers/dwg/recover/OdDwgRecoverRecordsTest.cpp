// Recovery of written drawings whose records are lost or misplaced: references to a record
// that is gone, a table that lists a record of another table's class; and the classes a new
// drawing lists, which recovery asks for.
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbNewDrawing.h"
#include "database/entities/OdDbLine.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbPlaceHolder.h"
#include "database/objects/OdDbStub.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLinetypeTableImpl.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "tests/filers/dwg/recover/DwgRecoverTestSupport.h"

namespace {
// The bytes recovered into the database through the read driver; the code of the error.
OdResult recoverInto(OdDbDatabase* db, DwgBytes bytes, DwgRecordingAudit& audit)
{
  OdStreamBufPtr stream = dwgStreamOver(bytes);
  return dwgErrorOf([&] { odDbReadStream(db, stream.get(), false, &audit, OdString(), false); });
}

// A drawing whose line lies on layer "Walls", saved as R2000, with the handles of both.
struct WallsDrawing
{
  DwgBytes bytes;
  OdUInt64 walls = 0;
  OdUInt64 line = 0;
};

WallsDrawing wallsDrawing()
{
  RealDb rdb;
  WallsDrawing out;
  const OdDbObjectId walls = rdb.addLayer(OdString(u"Walls"));
  OdDbObjectId line;
  {
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(rdb.db()->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    OdDbLinePtr entity = OdDbLine::createObject();
    entity->setEndPoint(OdGePoint3d(5, 5, 0));
    line = space->appendEntity(entity.get());
    entity->setLayer(walls);
  }
  out.walls = OdUInt64(walls.getHandle());
  out.line = OdUInt64(line.getHandle());
  out.bytes = dwgSave(rdb.db(), 23);
  return out;
}
}  // namespace

// A reference to a handle that no record carries: after a rebuild of the map the handle lies
// below the next available handle and names a lost record, whose id is made and ends erased;
// with the map read, the handle is unknown and the reference reads as the null id.
TEST_F(DwgWriterTest, ReferencesToALostRecordGetAnErasedIdOnlyAfterARebuild)
{
  const WallsDrawing drawing = wallsDrawing();
  struct Case
  {
    const char* name;
    bool rebuilt;
  };
  const Case cases[] = {{"map zeroed, the record's CRC broken", true}, {"the record left out of the map", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DwgBytes bytes = drawing.bytes;
    const DwgWrittenFile file = dwgParse(bytes);
    DwgMapEntries entries = dwgMapEntries(file);
    const DwgMapEntries::iterator walls = dwgMapEntry(entries, drawing.walls);
    ASSERT_NE(entries.end(), walls);
    if (c.rebuilt) {
      const DwgRecordPlace place = dwgRecordPlace(file, drawing.walls);
      ASSERT_TRUE(place.found);
      bytes[place.data + place.size + 1] ^= 0x5A;
      std::fill_n(bytes.begin() + file.locators[2].seeker, file.locators[2].size, OdUInt8(0));
    } else {
      entries.erase(walls);
      ASSERT_TRUE(dwgRewriteObjectMap(bytes, entries));
    }
    RealDb db(false);
    DwgRecordingAudit audit;
    ASSERT_EQ(eOk, recoverInto(db.db(), bytes, audit));
    EXPECT_EQ(c.rebuilt, audit.hasInfo("Handle table (ObjectMap) was reconstructed from objects."));
    const OdDbObjectId lost = OdDbAccess::idFromHandle(db.db(), drawing.walls, false);
    if (c.rebuilt) {
      ASSERT_FALSE(lost.isNull());
      EXPECT_TRUE(lost.isErased());
      EXPECT_TRUE(lost.openObject().isNull());
    } else {
      EXPECT_TRUE(lost.isNull());
    }
    EXPECT_FALSE(OdDbAccess::idFromHandle(db.db(), drawing.line, false).openObject().isNull());
    dwgExpectRecoveredClean(dwgRecover(bytes, true));
  }
}

// A layer table that lists a linetype record: the id keeps its place in the table and gets a
// layer record of the linetype's name, owned by the layer table, after one report naming the
// layer record class.
TEST_F(DwgWriterTest, ATableRecordOfTheWrongClassIsReplacedInPlace)
{
  RealDb rdb;
  const OdDbObjectId layers = rdb.db()->getLayerTableId();
  OdDbObjectId stray;
  {
    // A second "Continuous", which the linetype table does not take (it has one).
    OdDbLinetypeTableRecordPtr linetype = OdDbLinetypeTableRecord::createObject();
    linetype->setName(OdString(u"Continuous"));
    stray = rdb.add(linetype.get(), layers);
    OdDbObjectPtr table = layers.openObject(OdDbObject::kForWrite);
    OdDbSymbolTableImpl* impl = OdDbSymbolTableImpl::getImpl(table.get());
    OdUInt32 position = 0;
    impl->find(OdString(u"Continuous"), position);
    impl->appendItem(stray, position);
  }
  const OdUInt64 handle = OdUInt64(stray.getHandle());
  const DwgBytes bytes = dwgSave(rdb.db(), 23);

  RealDb db(false);
  DwgRecordingAudit audit;
  ASSERT_EQ(eOk, recoverInto(db.db(), bytes, audit));
  const OdDbObjectId id = OdDbAccess::idFromHandle(db.db(), handle, false);
  ASSERT_FALSE(id.isNull());
  const std::string text = "Invalid class type of AcDbLinetypeTableRecord(" + dwgNarrow(OdDbHandle(handle).ascii()) +
                           ")|AcDbLayerTableRecord|AcDbLayerTableRecord";
  EXPECT_EQ(1u, audit.containing(text).size()) << text;
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(id.openObject().get());
  ASSERT_FALSE(layer.isNull());
  EXPECT_EQ("Continuous", dwgNarrow(layer->getName()));
  EXPECT_EQ(db.db()->getLayerTableId(), layer->ownerId());
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db.db()->getLayerTableId().openObject().get());
  ASSERT_FALSE(table.isNull());
  EXPECT_TRUE(table->has(id));
  dwgExpectRecoveredClean(dwgRecover(bytes, true));
}

// A new drawing saved as R2000 or later lists the classes of its layouts and of its plot style
// place holder, which have no fixed type numbers: the file reads back with them, and its
// recovery finds no class missing.
TEST_F(DwgWriterTest, ANewDrawingListsItsLayoutAndPlaceHolderClassesInEveryRelease)
{
  for (OdInt32 release : {23, 25, 27, 29}) {
    SCOPED_TRACE(release);
    RealDb rdb;
    DwgBytes bytes = dwgSave(rdb.db(), release);
    RealDb loaded(false);
    ASSERT_EQ(eOk, dwgLoadInto(loaded.db(), bytes));
    for (const char* name : {"AcDbPlaceHolder", "AcDbLayout", "AcDbDictionaryWithDefault"})
      EXPECT_TRUE(loaded.db()->classDictionary()->containsKey(OdString(name, 0))) << name;
    DwgRecordingAudit audit;
    const DwgRecoverOutcome out = dwgRecover(bytes, false, &audit);
    EXPECT_EQ(eOk, out.code);
    EXPECT_TRUE(audit.containing("is missing").empty()) << audit.containing("is missing").front();
    EXPECT_TRUE(audit.hasInfo("Total errors found during recover: 0."));
  }
}

// The default plot style "Normal" (and layer "0") left out of the object map: recovery makes a
// place holder, stores it under "Normal" as the plot-style-name dictionary's default, and a new
// layer "0" plots with it.
TEST_F(DwgWriterTest, ALostDefaultPlotStyleIsMadeAgainAndANewLayerZeroUsesIt)
{
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  OdDbDictionaryWithDefaultPtr names =
      OdDbDictionaryWithDefault::castFrom(db->getPlotStyleNameDictionaryId(false).openObject().get());
  ASSERT_FALSE(names.isNull());
  const OdUInt64 normal = OdUInt64(names->defaultId().getHandle());
  ASSERT_NE(0u, normal);
  names.release();
  const OdUInt64 zero = OdUInt64(db->getLayerZeroId().getHandle());
  const DwgBytes saved = dwgSave(db, 23);
  struct Case
  {
    const char* name;
    std::vector<OdUInt64> lost;
  };
  const Case cases[] = {{"Normal lost", {normal}}, {"Normal and layer 0 lost", {normal, zero}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DwgBytes bytes = saved;
    const DwgWrittenFile file = dwgParse(bytes);
    DwgMapEntries entries = dwgMapEntries(file);
    for (OdUInt64 handle : c.lost) {
      const DwgMapEntries::iterator entry = dwgMapEntry(entries, handle);
      ASSERT_NE(entries.end(), entry);
      entries.erase(entry);
    }
    ASSERT_TRUE(dwgRewriteObjectMap(bytes, entries));
    RealDb recovered(false);
    DwgRecordingAudit audit;
    ASSERT_EQ(eOk, recoverInto(recovered.db(), bytes, audit));
    EXPECT_TRUE(audit.hasError("PlotStyle Normal||Created"));
    OdDbDictionaryWithDefaultPtr back =
        OdDbDictionaryWithDefault::castFrom(recovered.db()->getPlotStyleNameDictionaryId(false).openObject().get());
    ASSERT_FALSE(back.isNull());
    const OdDbObjectId normalId = back->defaultId();
    EXPECT_FALSE(OdDbPlaceHolder::castFrom(normalId.openObject().get()).isNull());
    EXPECT_EQ(normalId, back->getAt(OdString(u"Normal")));
    if (c.lost.size() > 1) {
      EXPECT_TRUE(audit.hasError("Layer Zero||Created"));
      OdDbSymbolTablePtr layers = OdDbSymbolTable::castFrom(recovered.db()->getLayerTableId().openObject().get());
      ASSERT_FALSE(layers.isNull());
      OdDbLayerTableRecordPtr layer =
          OdDbLayerTableRecord::castFrom(layers->getAt(OdString(u"0"), OdDbObject::kForRead).get());
      ASSERT_FALSE(layer.isNull());
      EXPECT_EQ(normalId, layer->plotStyleNameId());
    }
    dwgExpectRecoveredClean(dwgRecover(bytes, true));
  }
}

// The application record "ACAD" lost (its record's type names no class): the "ACAD" made
// again takes the id the application table lists first, so references to it by handle stay good.
TEST_F(DwgWriterTest, ALostRegAppAcadIsMadeAgainUnderTheFirstListedId)
{
  RealDb rdb;
  OdUInt64 acad = 0;
  {
    OdDbSymbolTablePtr apps = OdDbSymbolTable::castFrom(rdb.db()->getRegAppTableId().openObject().get());
    ASSERT_FALSE(apps.isNull());
    acad = OdUInt64(apps->getAt(OdString(u"ACAD")).getHandle());
    OdDbSymbolTableIteratorPtr it = apps->newIterator();
    ASSERT_FALSE(it->done());
    ASSERT_EQ(acad, OdUInt64(it->getRecordId().getHandle())) << "ACAD is listed first";
  }
  ASSERT_NE(0u, acad);
  DwgBytes bytes = dwgSave(rdb.db(), 23);
  ASSERT_TRUE(dwgMakeRecordTypeless(bytes, acad));

  RealDb db(false);
  DwgRecordingAudit audit;
  ASSERT_EQ(eOk, recoverInto(db.db(), bytes, audit));
  EXPECT_EQ(1u, audit.containing("RegApp ACAD").size());
  OdDbSymbolTablePtr apps = OdDbSymbolTable::castFrom(db.db()->getRegAppTableId().openObject().get());
  ASSERT_FALSE(apps.isNull());
  const OdDbObjectId id = apps->getAt(OdString(u"ACAD"));
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(acad, OdUInt64(id.getHandle()));
  OdDbObjectPtr made = id.openObject();
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(db.db()->getRegAppTableId(), made->ownerId());
  dwgExpectRecoveredClean(dwgRecover(bytes, true));
}

// The classes section of an R2000 drawing cut short inside its last record (its stored size
// lowered): a record whose application and class names were read before the cut is still
// registered, so that the class the drawing lists last is not reported missing afterwards.
TEST_F(DwgWriterTest, AClassRecordCutAfterItsNamesIsStillRegistered)
{
  RealDb rdb;
  const DwgBytes intact = dwgSave(rdb.db(), 23);
  const DwgWrittenFile file = dwgParse(intact);
  const size_t sizeAt = file.locators[1].seeker + 16;
  const OdUInt32 size = OdUInt32(intact[sizeAt] | (intact[sizeAt + 1] << 8) | (intact[sizeAt + 2] << 16) |
                                 (OdUInt32(intact[sizeAt + 3]) << 24));
  ASSERT_GT(size, 40u);
  int cut = 0, kept = 0;
  for (OdUInt32 lower = 1; lower <= 24; ++lower) {
    SCOPED_TRACE(lower);
    DwgBytes bytes = intact;
    const OdUInt32 cutSize = size - lower;
    for (int i = 0; i < 4; ++i) bytes[sizeAt + size_t(i)] = OdUInt8(cutSize >> (8 * i));
    DwgRecordingAudit audit;
    const DwgRecoverOutcome out = dwgRecover(bytes, false, &audit);
    ASSERT_EQ(eOk, out.code);
    if (!audit.hasError("Classes list")) continue;
    ++cut;
    if (audit.containing("is missing").empty()) ++kept;
  }
  EXPECT_GT(cut, 0) << "no cut reached a record";
  EXPECT_GT(kept, 0) << "no record cut after its names was registered";
}

// The linetype table lost (its record's type names no class) is made again with empty ByBlock
// and ByLayer slots: they take the records the header names, which the drawing's objects (the
// standard multiline style among them) refer to, and none is made anew; the drawing saves.
TEST_F(DwgWriterTest, ALinetypeTableMadeAgainTakesTheHeadersByBlockAndByLayer)
{
  RealDb rdb;
  const OdUInt64 table = OdUInt64(rdb.db()->getLinetypeTableId().getHandle());
  const OdUInt64 byBlock = OdUInt64(rdb.db()->getLinetypeByBlockId().getHandle());
  const OdUInt64 byLayer = OdUInt64(rdb.db()->getLinetypeByLayerId().getHandle());
  DwgBytes bytes = dwgSave(rdb.db(), 23);
  ASSERT_TRUE(dwgMakeRecordTypeless(bytes, table));

  RealDb db(false);
  DwgRecordingAudit audit;
  ASSERT_EQ(eOk, recoverInto(db.db(), bytes, audit));
  EXPECT_TRUE(audit.hasError("Root object AcDbLinetypeTable||Created"));
  EXPECT_FALSE(audit.hasError("LineType ByBlock||Created"));
  EXPECT_FALSE(audit.hasError("LineType ByLayer||Created"));
  EXPECT_EQ(byBlock, OdUInt64(db.db()->getLinetypeByBlockId().getHandle()));
  EXPECT_EQ(byLayer, OdUInt64(db.db()->getLinetypeByLayerId().getHandle()));
  OdDbObjectPtr linetypes = db.db()->getLinetypeTableId().openObject();
  ASSERT_FALSE(linetypes.isNull());
  const OdDbLinetypeTableImpl* impl =
      static_cast<const OdDbLinetypeTableImpl*>(OdDbSymbolTableImpl::getImpl(linetypes.get()));
  EXPECT_EQ(byBlock, OdUInt64(impl->m_byBlockId.getHandle()));
  EXPECT_EQ(byLayer, OdUInt64(impl->m_byLayerId.getHandle()));
  linetypes.release();
  dwgExpectRecoveredClean(dwgRecover(bytes, true));
}

// The block table lost (its record's type names no class) is made again with empty space
// slots: model space and paper space take their own blocks back, with the entities and the
// layouts that name them, a second layout's block (named "*Paper_Space" as well) goes back
// into the list, and no space block is made anew.
TEST_F(DwgWriterTest, ABlockTableMadeAgainTakesBackItsSpaces)
{
  RealDb rdb;
  OdDbDatabase* source = rdb.db();
  OdDbObjectId line;
  {
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(source->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    OdDbLinePtr entity = OdDbLine::createObject();
    entity->setEndPoint(OdGePoint3d(5, 5, 0));
    line = space->appendEntity(entity.get());
  }
  OdDbObjectId second;
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    odDbRecordImpl(block.get())->setNameField(OdString(u"*Paper_Space"));
    second = rdb.add(block.get(), source->getBlockTableId());
    OdDbObjectPtr table = source->getBlockTableId().openObject(OdDbObject::kForWrite);
    OdDbSymbolTableImpl* impl = OdDbSymbolTableImpl::getImpl(table.get());
    OdUInt32 position = 0;
    impl->find(OdString(u"*Paper_Space"), position);
    impl->appendItem(second, position);
  }
  odDbAddSpaceLayout(source, second, false, 2);
  const OdUInt64 table = OdUInt64(source->getBlockTableId().getHandle());
  const OdUInt64 model = OdUInt64(source->getModelSpaceId().getHandle());
  const OdUInt64 paper = OdUInt64(source->getPaperSpaceId().getHandle());
  const DwgBytes saved = dwgSave(source, 23);
  DwgBytes bytes = saved;
  ASSERT_TRUE(dwgMakeRecordTypeless(bytes, table));

  RealDb db(false);
  DwgRecordingAudit audit;
  ASSERT_EQ(eOk, recoverInto(db.db(), bytes, audit));
  EXPECT_TRUE(audit.hasError("Root object AcDbBlockTable||Created"));
  EXPECT_FALSE(audit.hasError("Model Space||Created"));
  EXPECT_FALSE(audit.hasError("Paper Space||Created"));
  EXPECT_FALSE(audit.hasError("has no Layout"));
  EXPECT_EQ(model, OdUInt64(db.db()->getModelSpaceId().getHandle()));
  EXPECT_EQ(paper, OdUInt64(db.db()->getPaperSpaceId().getHandle()));
  {
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(db.db()->getModelSpaceId().openObject().get());
    ASSERT_FALSE(space.isNull());
    bool listed = false;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      listed = listed || it->objectId().getHandle() == line.getHandle();
    EXPECT_TRUE(listed);
    OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(db.db()->getBlockTableId().openObject().get());
    ASSERT_FALSE(blocks.isNull());
    EXPECT_TRUE(blocks->has(OdDbAccess::idFromHandle(db.db(), OdUInt64(second.getHandle()), false)));
  }
  const DwgRecoverOutcome out = dwgRecover(bytes, true, nullptr, 23);
  EXPECT_EQ(0, out.auditErrors);
  EXPECT_EQ(eOk, out.saveCode);
  EXPECT_EQ(eOk, out.rereadCode);
  EXPECT_EQ(eOk, out.dxfCode);
  EXPECT_EQ(eOk, out.dxfRereadCode);
  EXPECT_EQ(dwgRecover(saved, false).objects, out.objects + 1) << "all but the lost table";
}
