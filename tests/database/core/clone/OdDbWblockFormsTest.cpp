// Wblock into a new drawing: the whole drawing, one block as the new drawing's space, and
// chosen entities with a base point. The copies keep their objects, owners and references.
#include <gtest/gtest.h>
#include "database/core/database/OdDbDatabaseOperations.h"
#include "database/entities/OdDbLine.h"

#include <algorithm>
#include <string>
#include <vector>

#include "database/annotation/OdDbAnnotationScale.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/objects/OdDbDictionary.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/header/OdDbHeaderSetters.h"
#include "database/objects/OdDbXrecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbNewDrawing.h"
#include "database/core/database/OdRxEvent.h"
#include "database/entities/OdDbLine.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/core/clone/CloneTestDrawing.h"
#include "tests/database/core/database/CoreModuleTest.h"
#include "tests/database/core/support/CoreTestSupport.h"

namespace {
class WblockRecorder : public OdRxEventReactor
{
public:
  void beginDeepClone(OdDbDatabase*, OdDbIdMapping&) override { log.push_back("beginDeepClone"); }
  void endDeepClone(OdDbIdMapping&) override { log.push_back("endDeepClone"); }
  void wblockNotice(OdDbDatabase*) override { log.push_back("wblockNotice"); }
  void beginWblock(OdDbDatabase*, OdDbDatabase*) override { log.push_back("beginWblock"); }
  void beginWblock(OdDbDatabase*, OdDbDatabase*, const OdDbObjectId&) override { log.push_back("beginWblock"); }
  void beginWblock(OdDbDatabase*, OdDbDatabase*, const OdGePoint3d&) override { log.push_back("beginWblock"); }
  void otherWblock(OdDbDatabase*, OdDbIdMapping&, OdDbDatabase*) override { log.push_back("otherWblock"); }
  void abortWblock(OdDbDatabase*) override { log.push_back("abortWblock"); }
  void endWblock(OdDbDatabase*) override { log.push_back("endWblock"); }
  std::vector<std::string> log;
};

std::vector<std::string> blockNames(OdDbDatabase* db)
{
  std::vector<std::string> names;
  OdSmartPtr<OdDbBlockTable> table = odDbOpenAs<OdDbBlockTable>(db->getBlockTableId(), OdDbObject::kForRead);
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
    names.push_back(OdAnsiString(it->getRecord()->getName(), 0).c_str());
  return names;
}

// Every entity of the block is a copy in the drawing, owned by the block.
void expectOwnedCopies(OdDbDatabase* db, const OdDbObjectId& blockId, size_t count,
                       const std::vector<OdDbObjectId>& originals)
{
  const std::vector<OdDbObjectId> ids = cloneTestEntities(blockId);
  ASSERT_EQ(count, ids.size());
  for (const OdDbObjectId& id : ids) {
    EXPECT_EQ(db, id.database());
    EXPECT_EQ(blockId, id.openObject()->ownerId());
    for (const OdDbObjectId& original : originals) EXPECT_NE(original, id);
  }
}

class WblockFormsTest : public CloneEventTest
{
protected:
  void SetUp() override
  {
    CloneEventTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    listen(&recorder);
    // Two lines in model space, a block with one line, and a layer that names a linetype.
    line1 = cloneTestAddLine(src->getModelSpaceId());
    line2 = cloneTestAddLine(src->getModelSpaceId());
    door = cloneTestAddBlock(src.get(), OD_T("Door"));
    doorLine = cloneTestAddLine(door);
    OdDbLinetypeTableRecordPtr dashed = OdDbLinetypeTableRecord::createObject();
    dashed->setName(OD_T("Dashed"));
    dashedId = odDbOpenAs<OdDbSymbolTable>(src->getLinetypeTableId(), OdDbObject::kForWrite)->add(dashed.get());
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(OD_T("Walls"));
    layer->setLinetypeObjectId(dashedId);
    walls = odDbOpenAs<OdDbSymbolTable>(src->getLayerTableId(), OdDbObject::kForWrite)->add(layer.get());
  }
  const std::vector<std::string> kWblockOrder = {"wblockNotice", "beginWblock", "otherWblock", "endWblock"};

  OdStaticRxObject<WblockRecorder> recorder;
  OdDbObjectId line1, line2, door, doorLine, dashedId, walls;
};

TEST_F(WblockFormsTest, WholeDrawingKeepsObjectsOwnersAndReferences)
{
  // A record goes along when something copied refers to it: the first line draws on "Walls";
  // a layer nothing refers to stays behind.
  odDbOpenAs<OdDbEntity>(line1, OdDbObject::kForWrite)->setLayer(walls);
  OdDbLayerTableRecordPtr unused = OdDbLayerTableRecord::createObject();
  unused->setName(OD_T("Unused"));
  odDbOpenAs<OdDbSymbolTable>(src->getLayerTableId(), OdDbObject::kForWrite)->add(unused.get());
  OdDbDatabasePtr copy = src->wblock();
  ASSERT_FALSE(copy.isNull());
  EXPECT_EQ(kWblockOrder, recorder.log);

  expectOwnedCopies(copy.get(), copy->getModelSpaceId(), 2, {line1, line2});
  const OdDbObjectId doorCopy = cloneTestBlockNamed(copy.get(), OD_T("Door"));
  ASSERT_FALSE(doorCopy.isNull());
  EXPECT_EQ(copy->getBlockTableId(), doorCopy.openObject()->ownerId());
  expectOwnedCopies(copy.get(), doorCopy, 1, {doorLine});
  // The layer's linetype reference names the new drawing's own copy of the linetype.
  const OdDbObjectId wallsCopy = copy->getLayerId(OD_T("Walls"));
  ASSERT_FALSE(wallsCopy.isNull());
  const OdDbObjectId linetype = odDbOpenAs<OdDbLayerTableRecord>(wallsCopy, OdDbObject::kForRead)->linetypeObjectId();
  ASSERT_FALSE(linetype.isNull());
  EXPECT_EQ(copy.get(), linetype.database());
  EXPECT_EQ(OdString(OD_T("Dashed")), odDbOpenAs<OdDbLinetypeTableRecord>(linetype, OdDbObject::kForRead)->getName());
  EXPECT_EQ(wallsCopy, odDbOpenAs<OdDbEntity>(cloneTestEntities(copy->getModelSpaceId())[0], OdDbObject::kForRead)->layerId());
  EXPECT_TRUE(copy->getLayerId(OD_T("Unused")).isNull());
  EXPECT_FALSE(copy->getLayerId(OD_T("0")).isNull());
  // Each block appears once; the source keeps its objects.
  EXPECT_EQ(blockNames(src.get()), blockNames(copy.get()));
  EXPECT_EQ((std::vector<OdDbObjectId>{line1, line2}), cloneTestEntities(src->getModelSpaceId()));
}

TEST_F(WblockFormsTest, BlockBecomesTheSpaceOfTheNewDrawing)
{
  {
    SCOPED_TRACE("ordinary block into model space");
    OdDbDatabasePtr copy = src->wblock(door);
    EXPECT_EQ(kWblockOrder, recorder.log);
    expectOwnedCopies(copy.get(), copy->getModelSpaceId(), 1, {doorLine});
    EXPECT_TRUE(cloneTestBlockNamed(copy.get(), OD_T("Door")).isNull());
    EXPECT_TRUE(cloneTestEntities(copy->getPaperSpaceId()).empty());
  }
  {
    SCOPED_TRACE("the model space itself is neither removed nor remapped");
    OdDbDatabasePtr copy = src->wblock(src->getModelSpaceId());
    expectOwnedCopies(copy.get(), copy->getModelSpaceId(), 2, {line1, line2});
    const std::vector<std::string> names = blockNames(copy.get());
    EXPECT_EQ(1, std::count(names.begin(), names.end(), std::string("*Model_Space")));
  }
  {
    SCOPED_TRACE("a paper-space name in lower case targets the paper space");
    // A numbered space name is no name a block's setter takes: the block gets it as the
    // layouts' blocks do, through the plain name field.
    OdSmartPtr<OdDbBlockTableRecord> record = OdDbBlockTableRecord::createObject();
    implOf(record.get())->setNameField(OD_T("*paper_space7"));
    const OdDbObjectId sheet = odDbOpenAs<OdDbBlockTable>(src->getBlockTableId(), OdDbObject::kForWrite)->add(record.get());
    const OdDbObjectId sheetLine = cloneTestAddLine(sheet);
    OdDbDatabasePtr copy = src->wblock(sheet);
    expectOwnedCopies(copy.get(), copy->getPaperSpaceId(), 1, {sheetLine});
    EXPECT_TRUE(cloneTestEntities(copy->getModelSpaceId()).empty());
  }
}

TEST_F(WblockFormsTest, ChosenEntitiesWithABasePoint)
{
  OdArray<OdDbObjectId> ids;
  ids.push_back(line2);
  OdDbDatabasePtr copy = src->wblock(ids, OdGePoint3d(1, 2, 3));
  EXPECT_EQ(kWblockOrder, recorder.log);
  expectOwnedCopies(copy.get(), copy->getModelSpaceId(), 1, {line2});
  EXPECT_EQ(OdGePoint3d(1, 2, 3), copy->getINSBASE());
  // The other forms leave INSBASE as the header copy brought it.
  EXPECT_EQ(src->getINSBASE(), src->wblock()->getINSBASE());
}

// The whole-drawing and chosen-entities forms make the source's current UCS the new drawing's
// world: model-space geometry moves from that UCS into world coordinates; the block form and a
// source with the world UCS leave coordinates as they are.
TEST_F(WblockFormsTest, TheSourcesUcsBecomesTheNewDrawingsWorld)
{
  odDbOpenAs<OdDbLine>(line2, OdDbObject::kForWrite)->setEndPoint(OdGePoint3d(10, 1, 0));
  odDbOpenAs<OdDbLine>(doorLine, OdDbObject::kForWrite)->setEndPoint(OdGePoint3d(10, 1, 0));
  auto endOfCopy = [](OdDbDatabase* copy, size_t i) {
    return odDbOpenAs<OdDbLine>(cloneTestEntities(copy->getModelSpaceId())[i], OdDbObject::kForRead)->endPoint();
  };
  EXPECT_EQ(OdGePoint3d(10, 1, 0), endOfCopy(src->wblock().get(), 1)) << "a world UCS changes nothing";
  src->setTILEMODE(true);
  // The UCS at (10, 0, 0) turned a quarter about z: (10, 1, 0) is (1, 0, 0) in it.
  odDbSetActiveViewportUcs(src.get(), OdGePoint3d(10, 0, 0), OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis);
  EXPECT_TRUE(endOfCopy(src->wblock().get(), 1).isEqualTo(OdGePoint3d(1, 0, 0))) << "the whole drawing";
  OdArray<OdDbObjectId> ids;
  ids.push_back(line2);
  EXPECT_TRUE(endOfCopy(src->wblock(ids, OdGePoint3d()).get(), 0).isEqualTo(OdGePoint3d(1, 0, 0)))
      << "chosen entities";
  EXPECT_EQ(OdGePoint3d(10, 1, 0), endOfCopy(src->wblock(door).get(), 0)) << "the block form is not aligned";
  EXPECT_EQ(OdGePoint3d(10, 1, 0), odDbOpenAs<OdDbLine>(line2, OdDbObject::kForRead)->endPoint()) << "the source";
}

TEST_F(WblockFormsTest, ChosenObjectThatIsNoEntityAndNotMappedFails)
{
  OdArray<OdDbObjectId> ids;
  ids.push_back(line1);
  ids.push_back(walls);  // no chosen entity refers to it
  try {
    src->wblock(ids, OdGePoint3d(0, 0, 0));
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(eIllegalEntityType, e.code());
  }
  EXPECT_EQ((std::vector<std::string>{"wblockNotice", "beginWblock", "abortWblock"}), recorder.log);
}

namespace {
// Scale objects stand in as xrecords of a scale list: an entry is a scale named by its key.
bool readKeyedScale(const OdDbObject* object, OdDbAnnotationScaleImpl& out)
{
  OdDbObjectPtr owner = object->ownerId().openObject();
  OdDbDictionary* list = dynamic_cast<OdDbDictionary*>(owner.get());
  if (!list) return false;
  out.name = list->nameAt(object->objectId());
  out.paperUnits = out.drawingUnits = 1.0;
  return !out.name.isEmpty();
}

class WblockScaleTest : public WblockFormsTest
{
protected:
  void SetUp() override
  {
    WblockFormsTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    m_reader = odDbScaleReader();
    odDbSetScaleReader(readKeyedScale);
    OdDbDictionaryPtr list = src->getScaleListDictionaryId(true).openObjectOrThrow(OdDbObject::kForWrite);
    for (const char* key : {"1:1", "1:2"}) {
      OdDbXrecordPtr entry = odDbCreateObject<OdDbXrecord>();
      list->setAt(OdString(key, 0), entry.get());
    }
    list.release();
    src->setCANNOSCALE(odDbAnnotationScaleOf(src.get(), OD_T("1:2")).get());
  }
  void TearDown() override
  {
    odDbSetScaleReader(m_reader);
    WblockFormsTest::TearDown();
  }
  OdDbScaleReader m_reader = nullptr;
};
}  // namespace

// Every form leaves the new drawing with its own copy of the source's current annotation
// scale as CANNOSCALE, and with undo recording on.
TEST_F(WblockScaleTest, NewDrawingTakesTheCurrentScaleAndRecordsUndo)
{
  OdArray<OdDbObjectId> ids;
  ids.push_back(line1);
  struct Form
  {
    const char* what;
    OdDbDatabasePtr (*run)(OdDbDatabase*, const OdDbObjectId&, const OdArray<OdDbObjectId>&);
  };
  const Form forms[] = {
      {"whole drawing", [](OdDbDatabase* db, const OdDbObjectId&, const OdArray<OdDbObjectId>&) { return db->wblock(); }},
      {"one block", [](OdDbDatabase* db, const OdDbObjectId& block, const OdArray<OdDbObjectId>&) { return db->wblock(block); }},
      {"chosen objects", [](OdDbDatabase* db, const OdDbObjectId&, const OdArray<OdDbObjectId>& chosen) {
         return db->wblock(chosen, OdGePoint3d(0, 0, 0));
       }},
  };
  for (const Form& form : forms) {
    SCOPED_TRACE(form.what);
    OdDbDatabasePtr copy = form.run(src.get(), door, ids);
    ASSERT_FALSE(copy.isNull());
    OdDbAnnotationScalePtr current = OdDbAnnotationScale::castFrom(copy->getCANNOSCALE().get());
    ASSERT_FALSE(current.isNull());
    EXPECT_EQ(OdString(OD_T("1:2")), current->getName());
    EXPECT_EQ(copy.get(), current->scaleId().database());
    EXPECT_EQ(0, OdDbDatabaseImpl::getImpl(copy.get())->m_undoSuppression);
  }
  // The source keeps its own scale.
  OdDbAnnotationScalePtr own = OdDbAnnotationScale::castFrom(src->getCANNOSCALE().get());
  ASSERT_FALSE(own.isNull());
  EXPECT_EQ(src.get(), own->scaleId().database());
}

}  // namespace
