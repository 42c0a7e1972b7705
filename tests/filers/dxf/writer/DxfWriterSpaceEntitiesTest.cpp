// Entities of model space and paper space take part in a save's conversion to an older
// release, as the entities of the other blocks do: in R12 a spline or a proxy entity of model
// space becomes an insert of an anonymous block of lines.
#include <string>
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/text/OdDbMText.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/objects/OdDbProxyData.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDbSpline.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "database/proxy/OdGrDataSaver.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/utilities/OdFileDependencyManager.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace dxfWriterSpaceEntitiesTestFile {

namespace {
OdDbBlockTableRecordPtr openBlock(const OdDbObjectId& id, OdDbObject::OpenMode mode = OdDbObject::kForRead)
{
  return OdDbBlockTableRecord::castFrom(id.openObject(mode).get());
}

void appendTo(const OdDbObjectId& blockId, OdDbEntity* entity)
{
  openBlock(blockId, OdDbObject::kForWrite)->appendEntity(entity);
}

// A cubic spline of four control points.
OdDbEntityPtr spline()
{
  OdDbSplinePtr s = OdDbSpline::createObject();
  OdGePoint3dArray points;
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 0), OdGePoint3d(3, 2, 0), OdGePoint3d(4, 0, 0)})
    points.append(p);
  OdGeDoubleArray knots;
  for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}) knots.append(k);
  s->setNurbsData(3, false, false, false, points, knots, OdGeDoubleArray(), 1e-10, 1e-9);
  return s;
}

// A proxy entity of a custom class whose graphics are a three-point polyline and a line.
OdDbEntityPtr proxy(OdDbDatabase* db)
{
  OdDbProxyEntityPtr p = OdDbProxyEntity::createObject();
  p->proxyStuff()->m_pOriginalClass =
      OdProxyClass::create(OD_T("AcDbCustomShape"), OD_T("CUSTOMSHAPE"), OD_T("Custom application"), 0, true);
  OdGrDataSaver saver;
  saver.init(db, 29);
  const OdGePoint3d points[3] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}};
  saver.polyline(3, points, nullptr, -1);
  const OdGePoint3d line[2] = {{0, 0, 0}, {4, 4, 0}};
  saver.polyline(2, line, nullptr, -1);
  saver.finish(OdDbEntityImpl::getImpl(p.get())->graphicsDataForWrite());
  return p;
}

// The drawing read back from saved bytes; null when the read fails.
std::unique_ptr<RealDb> readBack(const std::string& bytes)
{
  int code = 0;
  std::unique_ptr<RealDb> drawing = dbReadBytes(bytes, &code);
  if (!drawing) ADD_FAILURE() << "reading back failed with " << code;
  return drawing;
}

// The classes of a block's entities in order, a run of one class as "<class>*<count>"; an
// insert as "INSERT(<first two characters of its block's name>: <its block's entities>)".
std::string entitiesOf(const OdDbObjectId& blockId, int depth = 0)
{
  std::vector<std::string> items;
  OdDbBlockTableRecordPtr block = openBlock(blockId);
  if (block.isNull()) return "?";
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = OdDbEntity::castFrom(it->objectId().openObject().get());
    if (OdDbBlockReference* ref = dynamic_cast<OdDbBlockReference*>(entity.get())) {
      OdDbBlockTableRecordPtr inner = openBlock(ref->blockTableRecord());
      const std::string name = inner.isNull() ? "?" : inner->getName().ansiChars();
      items.push_back("INSERT(" + name.substr(0, 2) + ": " + (depth < 2 ? entitiesOf(ref->blockTableRecord(), depth + 1) : "") +
                      ")");
    } else {
      items.push_back(entity->isA()->getClassName().ansiChars());
    }
  }
  std::string text;
  for (size_t i = 0; i < items.size();) {
    size_t j = i;
    while (j < items.size() && items[j] == items[i]) ++j;
    text += (text.empty() ? "" : " ") + items[i] + (j - i > 1 ? "*" + std::to_string(j - i) : "");
    i = j;
  }
  return text;
}

// The DXF record types of a section, in file order.
std::string recordTypes(const std::vector<DxfGroup>& section)
{
  std::string text;
  for (const DxfGroup& g : section)
    if (g.code == 0) text += (text.empty() ? "" : " ") + g.value;
  return text;
}
}  // namespace

// A spline and a proxy entity, in model space and in paper space, go into R12 files as their
// drawing: the spline as one polyline through its samples in its place (read back as a
// lightweight polyline), the proxy's two parts as an insert of an anonymous block; the drawing
// saved keeps its own entities.
TEST_F(DxfWriterTest, SpaceEntitiesWithoutR12FormBecomeInsertsOfAnonymousBlocks)
{
  const struct
  {
    const char* name;
    int type;
  } kTargets[] = {{"R12 DXF", kDbSaveDxf}, {"R12 binary DXF", kDbSaveBinaryDxf}, {"R12 DWG", kDbSaveDwg}};
  for (const auto& target : kTargets) {
    SCOPED_TRACE(target.name);
    RealDb rdb;
    OdDbDatabase* db = rdb.db();
    appendTo(db->getModelSpaceId(), spline().get());
    appendTo(db->getModelSpaceId(), proxy(db).get());
    appendTo(db->getPaperSpaceId(), spline().get());
    std::string saved;
    try {
      saved = dbSaveBytes(db, target.type, 16);
    } catch (const OdError& e) {
      FAIL() << "save failed with " << e.code() << " " << e.description().ansiChars();
    }
    EXPECT_EQ("AcDbSpline AcDbProxyEntity", entitiesOf(db->getModelSpaceId())) << "the drawing saved is unchanged";
    if (target.type != kDbSaveDwg) {
      const std::vector<DxfGroup> groups = dxfGroupsOfFile(saved);
      EXPECT_EQ(std::string::npos, recordTypes(dxfSection(groups, "ENTITIES")).find("SPLINE"));
      EXPECT_EQ(std::string::npos, recordTypes(dxfSection(groups, "ENTITIES")).find("PROXY"));
    }
    std::unique_ptr<RealDb> back = readBack(saved);
    ASSERT_TRUE(back);
    EXPECT_EQ("AcDbPolyline INSERT(*X: AcDbPolyline AcDbLine)", entitiesOf(back->db()->getModelSpaceId()));
    EXPECT_EQ("AcDbPolyline", entitiesOf(back->db()->getPaperSpaceId()));
  }
}

namespace {
// Takes the first kilobyte, then fails every write.
class FailingStream : public OdStreamBuf
{
public:
  OdUInt64 tell() override { return m_length; }
  OdUInt64 length() override { return m_length; }
  OdUInt64 seek(OdInt64, OdInt32) override { return m_length; }
  void putByte(OdUInt8 value) override { putBytes(&value, 1); }
  void putBytes(const void*, OdUInt32 count) override
  {
    if (m_length + count > 1024) throw OdError(eFileWriteError);
    m_length += count;
  }

private:
  OdUInt64 m_length = 0;
};
}  // namespace

// A save that fails after its conversion replaced entities leaves the drawing as it was, and
// later saves go through (the take-back failed with 63 on a record that an object made by the
// conversion had written into another object's record).
TEST_F(DxfWriterTest, ASaveThatFailsMidwayLeavesTheDrawingForTheNextSave)
{
  for (int type : {kDbSaveDxf, kDbSaveBinaryDxf}) {
    SCOPED_TRACE(type);
    RealDb rdb;
    OdDbDatabase* db = rdb.db();
    appendTo(db->getModelSpaceId(), spline().get());
    appendTo(db->getModelSpaceId(), proxy(db).get());
    OdStaticRxObject<FailingStream> failing;
    int code = 0;
    try {
      db->writeStream(&failing, type, 16, false, 16);
    } catch (const OdError& e) {
      code = e.code();
    }
    EXPECT_EQ(eFileWriteError, code);
    EXPECT_EQ("AcDbSpline AcDbProxyEntity", entitiesOf(db->getModelSpaceId()));
    for (OdInt32 release : {16, 29}) {
      SCOPED_TRACE(release);
      std::string saved;
      EXPECT_NO_THROW(saved = dbSaveBytes(db, type, release));
      EXPECT_EQ("AcDbSpline AcDbProxyEntity", entitiesOf(db->getModelSpaceId()));
      std::unique_ptr<RealDb> back = readBack(saved);
      ASSERT_TRUE(back);
      EXPECT_EQ(release == 16 ? "AcDbPolyline INSERT(*X: AcDbPolyline AcDbLine)" : "AcDbSpline AcDbProxyEntity",
                entitiesOf(back->db()->getModelSpaceId()));
    }
  }
}

namespace {
// An insert in model space of a new empty block "PART", still open.
OdDbBlockReferencePtr insertOfNewBlock(OdDbDatabase* db)
{
  OdDbBlockTableRecordPtr part = OdDbBlockTableRecord::createObject();
  part->setName(OD_T("PART"));
  const OdDbObjectId partId =
      OdDbSymbolTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get())->add(part.get());
  part.release();
  OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
  ref->setBlockTableRecord(partId);
  appendTo(db->getModelSpaceId(), ref.get());
  return ref;
}

// The tag, the text and whether the multiline form is there, of each attribute of each insert
// of the block, in order: "TAG 'text' multiline".
std::string attributesOf(const OdDbObjectId& blockId)
{
  std::string text;
  OdDbBlockTableRecordPtr block = openBlock(blockId);
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    OdDbBlockReferencePtr ref = OdDbBlockReference::castFrom(it->objectId().openObject().get());
    if (ref.isNull()) continue;
    for (OdDbObjectIteratorPtr a = ref->attributeIterator(); !a->done(); a->step()) {
      OdDbAttributePtr attribute = OdDbAttribute::castFrom(a->objectId().openObject().get());
      if (!text.empty()) text += ", ";
      if (attribute.isNull()) {
        text += "?";
        continue;
      }
      text += std::string(attribute->tag().ansiChars()) + " '" + attribute->textString().ansiChars() + "'" +
              (attribute->hasMTextForm() ? " multiline" : "");
    }
  }
  return text;
}

// A save to one format and release.
struct SaveTarget
{
  const char* name;
  int type;
  OdInt32 release;
};

// Adds the attached external reference "SITE" of the path "site.dwg", unloaded when asked.
OdDbObjectId addSiteXref(OdDbDatabase* db, bool unloaded)
{
  OdDbBlockTableRecordPtr xref = OdDbBlockTableRecord::createObject();
  xref->setName(OD_T("SITE"));
  implOf(xref.get())->setFromXrefAttach(true);
  xref->setPathName(OD_T("site.dwg"));
  xref->setIsUnloaded(unloaded);
  return OdDbSymbolTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get())->add(xref.get());
}
}  // namespace

// A multiline attribute of an insert in model space goes to a file of 2007 or older as one
// attribute per line, and the drawing saved keeps its attribute whole (the take-back missed
// the split, which changed the attribute without recording it); read back, the file gives
// the one multiline attribute again.
TEST_F(DxfWriterTest, MultilineAttributesOfModelSpaceStayWholeInTheDrawingSaved)
{
  const struct
  {
    const char* name;
    int type;
    OdInt32 release;
  } kTargets[] = {{"2004 DXF", kDbSaveDxf, 25}, {"2007 binary DXF", kDbSaveBinaryDxf, 27}, {"R2000 DWG", kDbSaveDwg, 23},
                  {"2004 DWG", kDbSaveDwg, 25}};
  for (const auto& target : kTargets) {
    SCOPED_TRACE(target.name);
    RealDb rdb;
    OdDbDatabase* db = rdb.db();
    OdDbBlockReferencePtr ref = insertOfNewBlock(db);
    OdDbAttributePtr room = OdDbAttribute::createObject();
    room->setTag(OD_T("ROOM"));
    room->setHeight(1.0);
    ref->appendAttribute(room.get());
    OdDbMTextPtr form = OdDbMText::createObject();
    form->setContents(OD_T("ONE\\PTWO"));
    room->setMTextForm(form.get());
    room.release();
    ref.release();
    const std::string whole = "ROOM 'ONE\\PTWO' multiline";
    ASSERT_EQ(whole, attributesOf(db->getModelSpaceId()));
    std::string saved;
    try {
      saved = dbSaveBytes(db, target.type, target.release);
    } catch (const OdError& e) {
      FAIL() << "save failed with " << e.code() << " " << e.description().ansiChars();
    }
    EXPECT_EQ(whole, attributesOf(db->getModelSpaceId()));
    if (target.type != kDbSaveDwg) {
      // The file holds the lines.
      std::string tags;
      const std::vector<DxfGroup> groups = dxfGroupsOfFile(saved);
      for (const DxfGroup& g : dxfSection(groups, "ENTITIES"))
        if (g.code == 2 && g.value.rfind("ROOM", 0) == 0) tags += g.value + " ";
      EXPECT_EQ("ROOM_001 ROOM_002 ", tags);
    }
    // Read back, the lines join into the attribute again.
    std::unique_ptr<RealDb> back = readBack(saved);
    ASSERT_TRUE(back);
    EXPECT_EQ(whole, attributesOf(back->db()->getModelSpaceId()));
  }
}

// A save to an older release records each model-space entity whole before its preparation;
// taking the save back replays that record, and an insert so replayed stays listed once in
// its block's references (it was added a second time when closed).
TEST_F(DxfWriterTest, InsertsOfModelSpaceAreListedOnceByTheirBlockAfterASave)
{
  const struct
  {
    const char* name;
    int type;
    OdInt32 release;
  } kTargets[] = {{"R12 DXF", kDbSaveDxf, 16}, {"2004 DXF", kDbSaveDxf, 25}, {"R2000 DWG", kDbSaveDwg, 23}};
  for (const auto& target : kTargets) {
    SCOPED_TRACE(target.name);
    RealDb rdb;
    OdDbDatabase* db = rdb.db();
    OdDbBlockReferencePtr ref = insertOfNewBlock(db);
    const OdDbObjectId partId = ref->blockTableRecord();
    ref.release();
    for (int save = 0; save < 2; ++save) {
      EXPECT_NO_THROW(dbSaveBytes(db, target.type, target.release));
      OdArray<OdDbObjectId> listed;
      openBlock(partId)->getBlockReferenceIds(listed);
      EXPECT_EQ(1u, listed.size()) << "after save " << save + 1;
    }
  }
}

// A block's insertion units, scaling and explodability, which R2000 and 2004 files do not hold
// in the block record, travel in round-trip data and come back when the file is read; the
// drawing saved keeps no trace of that data.
TEST_F(DxfWriterTest, BlockUnitsScalingAndExplodabilityComeBackFromOlderFiles)
{
  const struct
  {
    const char* name;
    int type;
    OdInt32 release;
  } kTargets[] = {{"R2000 DXF", kDbSaveDxf, 23}, {"2004 DXF", kDbSaveDxf, 25}, {"R2000 DWG", kDbSaveDwg, 23},
                  {"2004 DWG", kDbSaveDwg, 25}, {"2010 DWG", kDbSaveDwg, 29}};
  for (const auto& target : kTargets) {
    SCOPED_TRACE(target.name);
    RealDb rdb;
    OdDbDatabase* db = rdb.db();
    const OdDbObjectId partId = [&] {
      OdDbBlockReferencePtr ref = insertOfNewBlock(db);
      return ref->blockTableRecord();
    }();
    {
      OdDbBlockTableRecordPtr part = openBlock(partId, OdDbObject::kForWrite);
      part->setBlockInsertUnits(4);
      part->setExplodable(false);
      part->setBlockScaling(1);
    }
    std::string saved;
    EXPECT_NO_THROW(saved = dbSaveBytes(db, target.type, target.release));
    EXPECT_TRUE(openBlock(partId)->extensionDictionary().isNull());
    EXPECT_TRUE(openBlock(partId)->xData(OD_T("ACAD")).isNull());
    std::unique_ptr<RealDb> back = readBack(saved);
    ASSERT_TRUE(back);
    OdDbBlockTableRecordPtr read =
        OdDbBlockTableRecord::castFrom(OdDbSymbolTable::castFrom(back->db()->getBlockTableId().openObject().get())
                                           ->getAt(OD_T("PART"), OdDbObject::kForRead).get());
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(4, read->blockInsertUnits());
    EXPECT_FALSE(read->explodable());
    EXPECT_EQ(1, read->blockScaling());
  }
}

// R14 and older files have no unloaded bit: an unloaded external reference carries an
// "ACAD_UNLOAD" id buffer in its extension dictionary, and reading the file takes the state
// back and drops the entry (with the dictionary it was alone in); the drawing saved keeps no
// trace.
TEST_F(DxfWriterTest, AnUnloadedExternalReferenceStaysUnloadedThroughR14Files)
{
  const SaveTarget kTargets[] = {{"R14 DXF", kDbSaveDxf, 21}, {"R14 DWG", kDbSaveDwg, 21}, {"R2000 DWG", kDbSaveDwg, 23}};
  for (const auto& target : kTargets) {
    SCOPED_TRACE(target.name);
    RealDb rdb;
    OdDbDatabase* db = rdb.db();
    const OdDbObjectId xrefId = addSiteXref(db, true);
    std::string saved;
    ASSERT_NO_THROW(saved = dbSaveBytes(db, target.type, target.release));
    EXPECT_TRUE(openBlock(xrefId)->extensionDictionary().isNull());
    // DWG strings are not byte-aligned: only the DXF text shows the entry.
    if (target.release <= 21 && target.type == kDbSaveDxf) {
      EXPECT_NE(std::string::npos, saved.find("ACAD_UNLOAD"));
    }
    std::unique_ptr<RealDb> back = readBack(saved);
    ASSERT_TRUE(back);
    OdDbBlockTableRecordPtr read =
        OdDbBlockTableRecord::castFrom(OdDbSymbolTable::castFrom(back->db()->getBlockTableId().openObject().get())
                                           ->getAt(OD_T("SITE"), OdDbObject::kForRead).get());
    ASSERT_FALSE(read.isNull());
    EXPECT_TRUE(read->isFromXrefAttach());
    EXPECT_TRUE(read->isUnloaded());
    EXPECT_EQ(OdDbBlockTableRecord::kXrfUnloaded, read->xrefStatus());
    EXPECT_TRUE(read->extensionDictionary().isNull());
  }
}

// A drawing read from a file lists the path of each external reference it holds among its
// file dependencies, once.
TEST_F(DxfWriterTest, AnExternalReferencePathIsAFileDependencyOfTheDrawingRead)
{
  const SaveTarget kTargets[] = {{"R14 DXF", kDbSaveDxf, 21}, {"2010 DXF", kDbSaveDxf, 29}, {"R2000 DWG", kDbSaveDwg, 23},
                                 {"2010 DWG", kDbSaveDwg, 29}};
  for (const auto& target : kTargets) {
    SCOPED_TRACE(target.name);
    RealDb rdb;
    OdDbDatabase* db = rdb.db();
    addSiteXref(db, false);
    std::string saved;
    ASSERT_NO_THROW(saved = dbSaveBytes(db, target.type, target.release));
    std::unique_ptr<RealDb> back = readBack(saved);
    ASSERT_TRUE(back);
    OdFileDependencyInfoPtr entry;
    ASSERT_EQ(eOk, odDbFileDependencyManager(back->db())->getEntry(OD_T("Acad:XRef"), OD_T("site.dwg"), entry, true));
    EXPECT_EQ(1, entry->m_referenceCount);
  }
}

// R14 drawings saved from later releases hold more blocks named "*PAPER_SPACE" than the paper
// space (the other layouts' blocks): read, they are numbered as later releases number layout
// blocks, and a DXF save of R2000 or later writes each with its entities and reads them back
// apart (they all went into the paper space). R13 and R14 DXF keep the layouts of model space
// and the current paper space only, so those saves leave the others out by design.
TEST_F(DxfWriterTest, BlocksNamedLikeThePaperSpaceKeepTheirEntities)
{
  MC_REQUIRE_DATA();
  const auto entitiesPerBlock = [](OdDbDatabase* db) {
    std::map<OdUInt64, int> counts;
    OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject().get());
    for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecordId().openObject().get());
      int n = 0;
      for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) ++n;
      counts[OdUInt64(block->objectId().getHandle())] = n;
    }
    return counts;
  };
  for (const char* file : {"dwg/r14/example_r14.dwg", "dwg/r14/sample_AC1014.dwg"}) {
    SCOPED_TRACE(file);
    std::unique_ptr<RealDb> drawing = dbReadBytes(dxfFileBytes(mc_data_path(file)));
    ASSERT_TRUE(drawing != nullptr);
    const std::map<OdUInt64, int> before = entitiesPerBlock(drawing->db());
    for (OdInt32 release : {23, 29}) {
      SCOPED_TRACE(release);
      std::unique_ptr<RealDb> back = readBack(dbSaveBytes(drawing->db(), kDbSaveDxf, release));
      ASSERT_TRUE(back != nullptr);
      EXPECT_EQ(before, entitiesPerBlock(back->db()));
    }
  }
}

}  // namespace dxfWriterSpaceEntitiesTestFile
}  // namespace
