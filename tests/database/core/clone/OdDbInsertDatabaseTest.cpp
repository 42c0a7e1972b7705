// Inserting one drawing into another: as a new block, under the name of an existing block,
// into the current space; every object of the inserted contents is mapped to a copy owned in
// the receiving drawing, and bad names fail before anything is made.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/clone/OdDbIdMapping.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbNewDrawing.h"
#include "database/core/database/OdRxEvent.h"
#include "database/entities/OdDbCircle.h"
#include "database/objects/OdDbXrecord.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbDynamicBlockPurgePreventer.h"
#include "database/filing/OdResBuf.h"
#include "database/entities/OdDbLine.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/core/clone/CloneTestDrawing.h"
#include "tests/database/core/database/CoreModuleTest.h"
#include "tests/database/core/support/CoreTestSupport.h"

namespace {
// Records the order of the notifications and, once the copies are translated, checks that
// every watched source object has a copy in the receiving drawing.
class InsertRecorder : public OdRxEventReactor
{
public:
  void beginDeepClone(OdDbDatabase*, OdDbIdMapping&) override { log.push_back("beginDeepClone"); }
  void beginDeepCloneXlation(OdDbIdMapping&) override { log.push_back("beginDeepCloneXlation"); }
  void abortDeepClone(OdDbIdMapping&) override { log.push_back("abortDeepClone"); }
  void endDeepClone(OdDbIdMapping& map) override
  {
    log.push_back("endDeepClone");
    for (const OdDbObjectId& key : watched) {
      OdDbIdMapEntry entry(key, OdDbObjectId());
      if (!map.lookup(entry) || entry.value().isNull() || entry.value().database() != map.destinationDatabase())
        unmapped.push_back(key);
    }
  }
  void beginInsert(OdDbDatabase*, const OdString&, OdDbDatabase*) override { log.push_back("beginInsert"); }
  void beginInsert(OdDbDatabase*, const OdGeMatrix3d&, OdDbDatabase*) override { log.push_back("beginInsert"); }
  void otherInsert(OdDbDatabase*, OdDbIdMapping&, OdDbDatabase*) override { log.push_back("otherInsert"); }
  void abortInsert(OdDbDatabase*) override { log.push_back("abortInsert"); }
  void endInsert(OdDbDatabase*) override { log.push_back("endInsert"); }

  std::vector<std::string> log;
  std::vector<OdDbObjectId> watched, unmapped;
};

class InsertDatabaseTest : public CloneEventTest
{
protected:
  void SetUp() override
  {
    CloneEventTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    listen(&recorder);
    // The inserted drawing: two lines in model space, a layer, and a block with one line.
    line1 = cloneTestAddLine(src->getModelSpaceId());
    line2 = cloneTestAddLine(src->getModelSpaceId());
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(OD_T("Walls"));
    walls = odDbOpenAs<OdDbSymbolTable>(src->getLayerTableId(), OdDbObject::kForWrite)->add(layer.get());
    door = cloneTestAddBlock(src.get(), OD_T("Door"));
    doorLine = cloneTestAddLine(door);
  }

  OdStaticRxObject<InsertRecorder> recorder;
  OdDbObjectId line1, line2, walls, door, doorLine;
};

TEST_F(InsertDatabaseTest, AsBlockMapsEveryIdToACopyOwnedInTheReceivingDrawing)
{
  recorder.watched = {src->getModelSpaceId(), line1, line2, walls, door, doorLine, src->getLayerZeroId()};
  OdDbObjectId blockId;
  dst->insert(blockId, OD_T("Part"), src.get());
  ASSERT_FALSE(blockId.isNull());
  EXPECT_TRUE(recorder.unmapped.empty()) << recorder.unmapped.size() << " source objects without a copy";
  const std::vector<std::string> order = {"beginInsert",           "beginDeepClone", "otherInsert",
                                          "beginDeepCloneXlation", "endDeepClone",   "endInsert"};
  EXPECT_EQ(order, recorder.log);

  EXPECT_EQ(blockId, cloneTestBlockNamed(dst.get(), OD_T("Part")));
  EXPECT_EQ(dst.get(), blockId.database());
  const std::vector<OdDbObjectId> copies = cloneTestEntities(blockId);
  ASSERT_EQ(2u, copies.size());
  for (const OdDbObjectId& copy : copies) {
    EXPECT_EQ(dst.get(), copy.database());
    EXPECT_EQ(blockId, copy.openObject()->ownerId());
    EXPECT_TRUE(copy != line1 && copy != line2);
  }
  // The other block came along with its entity; the new layer too; layer "0" stayed.
  const OdDbObjectId doorCopy = cloneTestBlockNamed(dst.get(), OD_T("Door"));
  ASSERT_FALSE(doorCopy.isNull());
  EXPECT_EQ(dst->getBlockTableId(), doorCopy.openObject()->ownerId());
  ASSERT_EQ(1u, cloneTestEntities(doorCopy).size());
  EXPECT_EQ(doorCopy, cloneTestEntities(doorCopy)[0].openObject()->ownerId());
  EXPECT_FALSE(dst->getLayerId(OD_T("Walls")).isNull());
  // The inserted drawing is untouched.
  EXPECT_EQ((std::vector<OdDbObjectId>{line1, line2}), cloneTestEntities(src->getModelSpaceId()));
  EXPECT_EQ(src->getModelSpaceId(), line1.openObject()->ownerId());
}

TEST_F(InsertDatabaseTest, ExistingBlockNameKeepsItsIdAndEntitiesFirst)
{
  const OdDbObjectId part = cloneTestAddBlock(dst.get(), OD_T("Part"));
  const OdDbObjectId own = cloneTestAddLine(part);
  OdDbObjectId blockId;
  dst->insert(blockId, OD_T("Part"), src.get());
  EXPECT_EQ(part, blockId);
  const std::vector<OdDbObjectId> entities = cloneTestEntities(part);
  ASSERT_EQ(3u, entities.size());
  EXPECT_EQ(own, entities[0]);
  for (const OdDbObjectId& id : entities) EXPECT_EQ(part, id.openObject()->ownerId());
}

TEST_F(InsertDatabaseTest, SourceBlockFormAndTheNameOfTheSourceBlockItself)
{
  OdDbObjectId blockId;
  // The block keeps its own name: no clash with itself.
  dst->insert(blockId, OD_T("Door"), OD_T("Door"), src.get());
  ASSERT_FALSE(blockId.isNull());
  EXPECT_EQ(blockId, cloneTestBlockNamed(dst.get(), OD_T("Door")));
  ASSERT_EQ(1u, cloneTestEntities(blockId).size());
  EXPECT_TRUE(cloneTestEntities(dst->getModelSpaceId()).empty());
}

// A block inserted from a dynamic block (its extension dictionary holds "ACAD_ENHANCEDBLOCK")
// gets a purge preventer naming it, its inserted name as true name and a GUID; another block
// gets none of them.
TEST_F(InsertDatabaseTest, AnInsertedDynamicBlockIsMarkedWithItsNameAndAGuid)
{
  struct Case
  {
    const char* name;
    bool dynamic, preventerClass;
  };
  // Without its class registered no preventer can be made; the marks are written still.
  const Case kCases[] = {{"dynamic", true, true}, {"dynamic, no preventer class", true, false}, {"plain", false, true}};
  ASSERT_EQ(nullptr, OdDbDynamicBlockPurgePreventer::desc());
  ASSERT_EQ(nullptr, OdDbBlockRepresentationData::desc());
  int made = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    if (c.preventerClass) {
      OdDbBlockRepresentationData::rxInit();
      OdDbDynamicBlockPurgePreventer::rxInit();
    }
    struct Unregister
    {
      bool on;
      ~Unregister()
      {
        if (!on) return;
        OdDbDynamicBlockPurgePreventer::rxUninit();
        OdDbBlockRepresentationData::rxUninit();
      }
    } unregister{c.preventerClass};
    const OdString sourceName = OdString(c.dynamic ? OD_T("Valve") : OD_T("Pipe")) + OdString(OdAnsiString(std::to_string(made).c_str()));
    const OdString inserted = sourceName + OD_T("x");
    ++made;
    const OdDbObjectId block = cloneTestAddBlock(src.get(), sourceName);
    cloneTestAddLine(block);
    {
      OdDbObjectPtr record = block.openObject(OdDbObject::kForWrite);
      record->createExtensionDictionary();
      OdDbDictionaryPtr extension = odDbOpenAs<OdDbDictionary>(record->extensionDictionary(), OdDbObject::kForWrite);
      OdDbXrecordPtr entry = OdDbXrecord::createObject();
      extension->setAt(OdString(c.dynamic ? OD_T("ACAD_ENHANCEDBLOCK") : OD_T("OTHER")), entry.get());
    }
    OdDbObjectId blockId;
    dst->insert(blockId, sourceName, inserted, src.get());
    ASSERT_FALSE(blockId.isNull());
    OdDbObjectPtr copy = blockId.openObject();
    OdDbDictionaryPtr extension = odDbOpenAs<OdDbDictionary>(copy->extensionDictionary(), OdDbObject::kForRead);
    const OdDbObjectId preventerId = extension->getAt(OdString(OD_T("AcDbDynamicBlockRoundTripPurgePreventer")));
    OdResBufPtr trueName = copy->xData(OD_T("AcDbDynamicBlockTrueName"));
    OdResBufPtr guid = copy->xData(OD_T("AcDbDynamicBlockGUID"));
    if (!c.dynamic || !c.preventerClass) {
      EXPECT_TRUE(preventerId.isNull());
    }
    if (!c.dynamic) {
      EXPECT_TRUE(trueName.isNull());
      EXPECT_TRUE(guid.isNull());
      continue;
    }
    if (c.preventerClass) {
      OdDbDynamicBlockPurgePreventerPtr preventer =
          OdDbDynamicBlockPurgePreventer::castFrom(preventerId.openObject().get());
      ASSERT_FALSE(preventer.isNull());
      EXPECT_EQ(blockId, preventer->blockId());
    }
    ASSERT_FALSE(trueName.isNull());
    ASSERT_FALSE(trueName->next().isNull());
    EXPECT_EQ(1000, trueName->next()->restype());
    EXPECT_EQ(inserted, trueName->next()->getString());
    ASSERT_FALSE(guid.isNull());
    ASSERT_FALSE(guid->next().isNull());
    EXPECT_FALSE(guid->next()->getString().isEmpty());
    EXPECT_FALSE(dst->getRegAppTableId().isNull());
  }
}

TEST_F(InsertDatabaseTest, BadNamesAndDrawingsFailBeforeAnythingIsMade)
{
  const OdDbObjectId kept = dst->getModelSpaceId();
  struct Case
  {
    const char* what;
    OdResult code;
    bool outCleared;
  };
  const Case cases[] = {
    {"no inserted drawing", eNoDatabase, false},
    {"source block missing", eInvalidBlockName, false},
    {"name of another block of the inserted drawing", eEntityReferencesItself, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    recorder.log.clear();
    OdDbObjectId blockId = kept;
    try {
      const std::string what = c.what;
      if (what == "no inserted drawing") dst->insert(blockId, OD_T("Part"), nullptr);
      else if (what == "source block missing") dst->insert(blockId, OD_T("Window"), OD_T("Part"), src.get());
      else dst->insert(blockId, OD_T("Door"), src.get());
      ADD_FAILURE() << "no error";
    } catch (const OdError& e) {
      EXPECT_EQ(c.code, e.code());
    }
    EXPECT_EQ(c.outCleared ? OdDbObjectId() : kept, blockId);
    EXPECT_TRUE(cloneTestBlockNamed(dst.get(), OD_T("Part")).isNull());
    EXPECT_TRUE(cloneTestBlockNamed(dst.get(), OD_T("Door")).isNull());
    if (c.outCleared) EXPECT_EQ((std::vector<std::string>{"beginInsert", "abortInsert"}), recorder.log);
    else EXPECT_TRUE(recorder.log.empty());
  }
}

TEST_F(InsertDatabaseTest, IdentityTransformPutsCopiesStraightIntoTheCurrentSpace)
{
  const OdDbObjectId space = dst->getModelSpaceId();
  dst->insert(OdGeMatrix3d::kIdentity, src.get());
  const std::vector<OdDbObjectId> copies = cloneTestEntities(space);
  ASSERT_EQ(2u, copies.size());
  for (const OdDbObjectId& id : copies) EXPECT_EQ(space, id.openObject()->ownerId());
  EXPECT_FALSE(cloneTestBlockNamed(dst.get(), OD_T("Door")).isNull());
}

// The copy of a block lists the copies of the references that insert it, each once: one in
// model space and one nested in another block, inserted each way.
TEST_F(InsertDatabaseTest, ACopiedBlockListsEachCopiedReferenceOnce)
{
  const OdDbObjectId frame = cloneTestAddBlock(src.get(), OD_T("Frame"));
  for (const OdDbObjectId& holder : {src->getModelSpaceId(), frame}) {
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(door);
    odDbOpenAs<OdDbBlockTableRecord>(holder, OdDbObject::kForWrite)->appendEntity(reference.get());
  }
  for (const bool asBlock : {false, true}) {
    SCOPED_TRACE(asBlock ? "as a block" : "into the current space");
    OdDbDatabasePtr receiving = OdDbDatabase::createObject();
    odDbCreateDefaultContents(receiving.get(), 0);
    OdDbObjectId blockId;
    if (asBlock) receiving->insert(blockId, OD_T("Part"), src.get());
    else receiving->insert(OdGeMatrix3d::kIdentity, src.get());
    const OdDbObjectId doorCopy = cloneTestBlockNamed(receiving.get(), OD_T("Door"));
    ASSERT_FALSE(doorCopy.isNull());
    OdArray<OdDbObjectId> listed;
    odDbOpenAs<OdDbBlockTableRecord>(doorCopy, OdDbObject::kForRead)->getBlockReferenceIds(listed, true, false);
    ASSERT_EQ(2u, listed.size());
    EXPECT_NE(listed[0], listed[1]);
    for (const OdDbObjectId& id : listed) {
      EXPECT_EQ(receiving.get(), id.database());
      EXPECT_EQ(doorCopy, OdDbBlockReference::castFrom(id.openObject().get())->blockTableRecord());
    }
  }
}

namespace {
OdDbObjectId addLine(const OdDbObjectId& blockId, const OdGePoint3d& from, const OdGePoint3d& to)
{
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(from);
  line->setEndPoint(to);
  return cloneTestBlock(blockId, OdDbObject::kForWrite)->appendEntity(line.get());
}

struct LineEnds
{
  OdGePoint3d from, to;
};

std::vector<LineEnds> lineEnds(const std::vector<OdDbObjectId>& ids)
{
  std::vector<LineEnds> ends;
  for (const OdDbObjectId& id : ids) {
    OdDbLinePtr line = OdDbLine::castFrom(id.openObject().get());
    if (!line.isNull()) ends.push_back({line->startPoint(), line->endPoint()});
  }
  return ends;
}

void expectPoint(const OdGePoint3d& expected, const OdGePoint3d& actual)
{
  EXPECT_TRUE(expected.isEqualTo(actual)) << "expected (" << expected.x << ", " << expected.y << ", " << expected.z
                                          << "), got (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}
}  // namespace

// The copies move by the matrix once their ids are translated and then join the current
// space after what it held, in the inserted order; the other blocks keep their geometry, and
// the inserted drawing is unchanged.
TEST_F(InsertDatabaseTest, TransformMovesTheCopiesIntoTheCurrentSpace)
{
  const OdDbObjectId own = addLine(dst->getModelSpaceId(), OdGePoint3d(7, 7, 0), OdGePoint3d(8, 8, 0));
  // The fixture's lines are points at the origin; these two have length.
  const OdDbObjectId a = addLine(src->getModelSpaceId(), OdGePoint3d(1, 1, 0), OdGePoint3d(2, 3, 0));
  const OdDbObjectId b = addLine(src->getModelSpaceId(), OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  const OdDbObjectId doorOwn = addLine(door, OdGePoint3d(5, 0, 0), OdGePoint3d(6, 0, 0));
  struct Case
  {
    const char* what;
    OdGeMatrix3d matrix;
  };
  const Case cases[] = {
    {"translation", OdGeMatrix3d::translation(OdGeVector3d(10, 20, 0))},
    {"uniform scale", OdGeMatrix3d::scaling(2.0)},
    {"rotation", OdGeMatrix3d::rotation(1.5707963267948966, OdGeVector3d::kZAxis)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OdDbDatabasePtr receiving = OdDbDatabase::createObject();
    odDbCreateDefaultContents(receiving.get(), 0);
    recorder.log.clear();
    receiving->insert(c.matrix, src.get());
    const std::vector<std::string> order = {"beginInsert",           "beginDeepClone", "otherInsert",
                                            "beginDeepCloneXlation", "endDeepClone",   "endInsert"};
    EXPECT_EQ(order, recorder.log);
    const std::vector<OdDbObjectId> copies = cloneTestEntities(receiving->getModelSpaceId());
    ASSERT_EQ(4u, copies.size());
    for (const OdDbObjectId& id : copies) EXPECT_EQ(receiving->getModelSpaceId(), id.openObject()->ownerId());
    const std::vector<LineEnds> ends = lineEnds(copies);
    const std::vector<LineEnds> sources = lineEnds({line1, line2, a, b});
    ASSERT_EQ(4u, ends.size());
    for (unsigned i = 0; i < 4; ++i) {
      expectPoint(c.matrix * sources[i].from, ends[i].from);
      expectPoint(c.matrix * sources[i].to, ends[i].to);
    }
    const std::vector<OdDbObjectId> doorCopy = cloneTestEntities(cloneTestBlockNamed(receiving.get(), OD_T("Door")));
    ASSERT_EQ(2u, doorCopy.size());
    expectPoint(OdGePoint3d(5, 0, 0), lineEnds(doorCopy)[1].from);
  }
  // Into a drawing that holds entities: they stay first.
  dst->insert(OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0)), src.get());
  const std::vector<OdDbObjectId> held = cloneTestEntities(dst->getModelSpaceId());
  ASSERT_EQ(5u, held.size());
  EXPECT_EQ(own, held[0]);
  expectPoint(OdGePoint3d(2, 1, 0), lineEnds(held)[3].from);
  // The inserted drawing is unchanged.
  expectPoint(OdGePoint3d(1, 1, 0), lineEnds({a})[0].from);
  expectPoint(OdGePoint3d(5, 0, 0), lineEnds({doorOwn})[0].from);
}

// The block form puts the inserted drawing's base point at the block's origin: INSBASE
// (1, 2, 0) moves every entity of the new block by (-1, -2, 0), the origin leaves them.
TEST_F(InsertDatabaseTest, BlockFormMovesTheEntitiesByTheNegatedBasePoint)
{
  addLine(src->getModelSpaceId(), OdGePoint3d(1, 1, 0), OdGePoint3d(2, 3, 0));
  const struct
  {
    OdGePoint3d base;
    OdGePoint3d from, to;
  } cases[] = {
    {OdGePoint3d(1, 2, 0), OdGePoint3d(0, -1, 0), OdGePoint3d(1, 1, 0)},
    {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(2, 3, 0)},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(n);
    src->setINSBASE(c.base);
    OdDbObjectId blockId;
    const OdString name = OdString(u"Part") + OdString(std::to_string(n++).c_str());
    dst->insert(blockId, name, src.get());
    ASSERT_FALSE(blockId.isNull());
    const std::vector<OdDbObjectId> copies = cloneTestEntities(blockId);
    ASSERT_EQ(3u, copies.size());
    for (const OdDbObjectId& id : copies) EXPECT_EQ(blockId, id.openObject()->ownerId());
    const std::vector<LineEnds> ends = lineEnds(copies);
    expectPoint(c.from, ends[2].from);
    expectPoint(c.to, ends[2].to);
    expectPoint(OdGePoint3d(0, 0, 0) - c.base.asVector(), ends[0].from);
  }
}

// A copy that cannot take the transform (a circle under an uneven scale) fails the insert with
// its own code; no copy is left in the current space or unowned.
TEST_F(InsertDatabaseTest, ACopyThatCannotMoveFailsTheInsertAndLeavesNoCopy)
{
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setRadius(2);
  cloneTestBlock(src->getModelSpaceId(), OdDbObject::kForWrite)->appendEntity(circle.get());
  const OdDbObjectId own = addLine(dst->getModelSpaceId(), OdGePoint3d(7, 7, 0), OdGePoint3d(8, 8, 0));
  const OdGeMatrix3d uneven = OdGeMatrix3d::scaling(1, 3, 1);
  try {
    dst->insert(uneven, src.get());
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_NE(eOk, e.code());
    const std::string text(OdAnsiString(e.description(), 0).c_str());
    EXPECT_NE(std::string::npos, text.find("AcDbCircle cannot take the transform")) << text;
  }
  EXPECT_EQ((std::vector<OdDbObjectId>{own}), cloneTestEntities(dst->getModelSpaceId()));
  EXPECT_EQ("abortInsert", recorder.log.back());
  EXPECT_NE(recorder.log.end(), std::find(recorder.log.begin(), recorder.log.end(), "abortDeepClone"));
}

// An entity whose extension dictionary holds a record under a name and one under an anonymous
// key: the copy's dictionary names the copy of each, an object of the receiving drawing, once
// under the same key; the inserted drawing's record stays where it was. Block form and
// transform form.
TEST_F(InsertDatabaseTest, ACopiedDictionaryNamesTheCopiesOfItsEntries)
{
  const OdDbObjectId line = addLine(src->getModelSpaceId(), OdGePoint3d(1, 1, 0), OdGePoint3d(2, 3, 0));
  OdDbObjectId record;
  {
    OdDbObjectPtr object = line.openObject(OdDbObject::kForWrite);
    object->createExtensionDictionary();
    OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(object->extensionDictionary().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(dictionary.isNull());
    OdDbXrecordPtr xrecord = OdDbXrecord::createObject();
    record = dictionary->setAt(OD_T("KEPT"), xrecord.get());
    // An anonymous key ("*A1"), as an annotative entity's contexts have.
    dictionary->setAt(OD_T("*A"), OdDbXrecord::createObject().get());
  }
  for (int form = 0; form < 2; ++form) {
    SCOPED_TRACE(form ? "transform" : "block");
    OdDbDatabasePtr receiving = OdDbDatabase::createObject();
    odDbCreateDefaultContents(receiving.get(), 0);
    OdDbObjectId space = receiving->getModelSpaceId();
    if (form) {
      receiving->insert(OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0)), src.get());
    } else {
      receiving->insert(space, OD_T("Part"), src.get());
    }
    const std::vector<OdDbObjectId> copies = cloneTestEntities(space);
    ASSERT_EQ(3u, copies.size());
    OdDbObjectPtr copy = copies[2].openObject();
    OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(copy->extensionDictionary().openObject().get());
    ASSERT_FALSE(dictionary.isNull());
    EXPECT_EQ(receiving.get(), dictionary->objectId().database());
    EXPECT_EQ(copies[2], dictionary->ownerId());
    const OdDbObjectId entry = dictionary->getAt(OD_T("KEPT"));
    ASSERT_FALSE(entry.isNull());
    EXPECT_EQ(receiving.get(), entry.database());
    EXPECT_NE(record, entry);
    EXPECT_EQ(dictionary->objectId(), entry.openObject()->ownerId());
    EXPECT_EQ(src.get(), record.database());
    EXPECT_FALSE(record.isErased());
    // The anonymous entry names its copy once, under the key it had.
    EXPECT_EQ(2u, dictionary->numEntries());
    const OdDbObjectId anonymous = dictionary->getAt(OD_T("*A1"));
    ASSERT_FALSE(anonymous.isNull());
    EXPECT_EQ(receiving.get(), anonymous.database());
    EXPECT_EQ(dictionary->objectId(), anonymous.openObject()->ownerId());
  }
}

// An xrecord's data names its objects by handle. One that names a handle its drawing lacks (a
// reference to an object the file lost) names nothing in the copy either: the receiving
// drawing's object of that handle is not copied along.
TEST_F(InsertDatabaseTest, AnXrecordsHandleTheInsertedDrawingLacksCopiesNothingOfTheReceivingOne)
{
  const OdUInt64 lost = OdUInt64(src->handseed()) + 40;
  OdDbObjectId receivingLine;
  while (receivingLine.isNull() || OdUInt64(receivingLine.getHandle()) < lost)
    receivingLine = cloneTestAddLine(dst->getModelSpaceId());
  ASSERT_EQ(lost, OdUInt64(receivingLine.getHandle()));
  ASSERT_TRUE(src->idFromHandle(OdDbHandle(lost)).isNull());
  const size_t receivingEntities = cloneTestEntities(dst->getModelSpaceId()).size();
  {
    OdDbObjectPtr object = line1.openObject(OdDbObject::kForWrite);
    object->createExtensionDictionary();
    OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(object->extensionDictionary().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(dictionary.isNull());
    OdDbXrecordPtr xrecord = OdDbXrecord::createObject();
    dictionary->setAt(OD_T("HISTORY"), xrecord.get());
    OdResBufPtr owned = OdResBuf::newRb(360);
    owned->setHandle(lost);
    xrecord->appendRbChain(owned.get(), src.get());
  }
  OdDbObjectId blockId;
  dst->insert(blockId, OD_T("Part"), src.get());
  EXPECT_EQ(2u, cloneTestEntities(blockId).size());
  EXPECT_EQ(receivingEntities, cloneTestEntities(dst->getModelSpaceId()).size());
  EXPECT_EQ(dst->getModelSpaceId(), receivingLine.openObject()->ownerId());
}

}  // namespace
