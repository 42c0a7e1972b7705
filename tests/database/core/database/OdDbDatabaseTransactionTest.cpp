// Transactions of a drawing database: ending keeps the changes, aborting takes back every
// change and every object made since the transaction started, nested transactions act on
// the innermost one, and the transaction reactors hear the steps in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbSolid.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/objects/OdDbGsNodeLink.h"
#include "database/services/OdDbTransactionReactor.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/OdMemoryStream.h"
#include "tests/database/core/clone/CloneTestDrawing.h"
#include "tests/database/support/RealDbFixture.h"

namespace {
class TransactionLog : public OdDbTransactionReactor
{
public:
  void transactionAboutToStart(OdDbDatabase* db) override { add("aboutToStart", db); }
  void transactionStarted(OdDbDatabase* db) override { add("started", db); }
  void transactionAboutToEnd(OdDbDatabase* db) override { add("aboutToEnd", db); }
  void transactionEnded(OdDbDatabase* db) override { add("ended", db); }
  void transactionAboutToAbort(OdDbDatabase* db) override { add("aboutToAbort", db); }
  void transactionAborted(OdDbDatabase* db) override { add("aborted", db); }
  void endCalledOnOutermostTransaction(OdDbDatabase* db) override { add("outermost", db); }
  void add(const char* what, OdDbDatabase* db)
  {
    log.push_back(std::string(what) + " " + std::to_string(db->numActiveTransactions()));
    if (removeOnNotice && removeOnNotice != this) db->removeTransactionReactor(removeOnNotice);
  }
  std::vector<std::string> log;
  OdDbTransactionReactor* removeOnNotice = nullptr;
};

class DatabaseTransactionTest : public CloneEventTest
{
protected:
  OdGePoint3d start(const OdDbObjectId& id) { return odDbOpenAs<OdDbLine>(id, OdDbObject::kForRead)->startPoint(); }
  void move(const OdDbObjectId& id, double x)
  {
    odDbOpenAs<OdDbLine>(id, OdDbObject::kForWrite)->setStartPoint(OdGePoint3d(x, 0, 0));
  }
  OdDbObjectId addLayer(const OdString& name)
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    return odDbOpenAs<OdDbSymbolTable>(dst->getLayerTableId(), OdDbObject::kForWrite)->add(layer.get());
  }
  bool hasLayer(const OdString& name)
  {
    return odDbOpenAs<OdDbSymbolTable>(dst->getLayerTableId(), OdDbObject::kForRead)->has(name);
  }
};

// Abort: the changed line has its old point again, the new layer and the new line are gone;
// end: the changes stay, and a later aborted transaction takes back only its own.
TEST_F(DatabaseTransactionTest, AbortTakesBackChangesAndNewObjectsEndKeepsThem)
{
  const OdDbObjectId line = cloneTestAddLine(dst->getModelSpaceId());
  move(line, 1);
  dst->startTransaction();
  EXPECT_EQ(1, dst->numActiveTransactions());
  move(line, 2);
  const OdDbObjectId layer = addLayer(OD_T("Added"));
  const OdDbObjectId added = cloneTestAddLine(dst->getModelSpaceId());
  EXPECT_EQ(2u, cloneTestEntities(dst->getModelSpaceId()).size());
  dst->abortTransaction();
  EXPECT_EQ(0, dst->numActiveTransactions());
  EXPECT_DOUBLE_EQ(1, start(line).x);
  EXPECT_FALSE(hasLayer(OD_T("Added")));
  EXPECT_TRUE(layer.isErased());
  EXPECT_TRUE(added.isErased());
  EXPECT_EQ((std::vector<OdDbObjectId>{line}), cloneTestEntities(dst->getModelSpaceId()));

  dst->startTransaction();
  move(line, 3);
  addLayer(OD_T("Kept"));
  dst->endTransaction();
  dst->startTransaction();
  move(line, 4);
  dst->abortTransaction();
  EXPECT_DOUBLE_EQ(3, start(line).x);
  EXPECT_TRUE(hasLayer(OD_T("Kept")));
  // Without a filer of the host's the transactions leave no undo recording behind.
  EXPECT_EQ(nullptr, dst->undoFiler());
}

// The inner abort takes back the inner change only; the outer abort then the rest.
TEST_F(DatabaseTransactionTest, NestedTransactionsActOnTheInnermost)
{
  const OdDbObjectId line = cloneTestAddLine(dst->getModelSpaceId());
  move(line, 1);
  dst->startTransaction();
  move(line, 2);
  dst->startTransaction();
  EXPECT_EQ(2, dst->numActiveTransactions());
  move(line, 3);
  addLayer(OD_T("Inner"));
  dst->abortTransaction();
  EXPECT_DOUBLE_EQ(2, start(line).x);
  EXPECT_FALSE(hasLayer(OD_T("Inner")));
  dst->startTransaction();
  move(line, 5);
  dst->endTransaction();
  EXPECT_DOUBLE_EQ(5, start(line).x);
  dst->abortTransaction();
  EXPECT_DOUBLE_EQ(1, start(line).x);
}

TEST_F(DatabaseTransactionTest, EndOrAbortWithoutTransactionIsRefused)
{
  for (bool abort : {false, true}) {
    try {
      abort ? dst->abortTransaction() : dst->endTransaction();
      ADD_FAILURE() << "no error";
    } catch (const OdError& e) {
      EXPECT_EQ(eNoActiveTransactions, e.code());
    }
  }
}

// The order of the notifications (with the depth each sees); a reactor added twice hears
// twice; one that an earlier reactor removes is skipped.
TEST_F(DatabaseTransactionTest, ReactorsHearTheStepsInOrder)
{
  OdStaticRxObject<TransactionLog> first, second;
  dst->addTransactionReactor(&first);
  dst->startTransaction();
  dst->startTransaction();
  dst->endTransaction();
  dst->abortTransaction();
  dst->startTransaction();
  dst->endTransaction();
  EXPECT_EQ((std::vector<std::string>{"aboutToStart 0", "started 1", "aboutToStart 1", "started 2", "aboutToEnd 2",
                                      "ended 1", "aboutToAbort 1", "aborted 0", "aboutToStart 0", "started 1",
                                      "aboutToEnd 1", "outermost 1", "ended 0"}),
            first.log);
  first.log.clear();
  dst->addTransactionReactor(&first);
  dst->startTransaction();
  EXPECT_EQ(4u, first.log.size());
  dst->removeTransactionReactor(&first);
  dst->addTransactionReactor(&second);
  first.removeOnNotice = &second;
  dst->endTransaction();
  EXPECT_EQ(7u, first.log.size());
  EXPECT_TRUE(second.log.empty());
  dst->removeTransactionReactor(&first);
}

// A failed insert inside a transaction (a circle cannot take an uneven scale): the abort
// takes back the merged layer and every copy.
TEST_F(DatabaseTransactionTest, AbortTakesBackAFailedInsert)
{
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(OD_T("Walls"));
  const OdDbObjectId walls = odDbOpenAs<OdDbSymbolTable>(src->getLayerTableId(), OdDbObject::kForWrite)->add(layer.get());
  cloneTestAddLine(src->getModelSpaceId());
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setRadius(2);
  circle->setLayer(walls);
  cloneTestBlock(src->getModelSpaceId(), OdDbObject::kForWrite)->appendEntity(circle.get());
  circle.release();
  const OdDbObjectId own = cloneTestAddLine(dst->getModelSpaceId());
  const OdUInt64 firstNew = OdUInt64(dst->handseed());
  dst->startTransaction();
  EXPECT_THROW(dst->insert(OdGeMatrix3d::scaling(1, 3, 1), src.get()), OdError);
  EXPECT_TRUE(hasLayer(OD_T("Walls")));
  try {
    dst->abortTransaction();
  } catch (const OdError& e) {
    FAIL() << OdAnsiString(e.description(), 0).c_str();
  }
  EXPECT_FALSE(hasLayer(OD_T("Walls")));
  EXPECT_EQ((std::vector<OdDbObjectId>{own}), cloneTestEntities(dst->getModelSpaceId()));
  // Whatever the insert made is erased again.
  const OdUInt64 lastNew = OdUInt64(dst->handseed());
  EXPECT_LT(firstNew, lastNew);
  for (OdUInt64 h = firstNew; h < lastNew; ++h) {
    const OdDbObjectId id = dst->idFromHandle(OdDbHandle(h));
    EXPECT_TRUE(id.isNull() || id.isErased()) << h;
  }
}
}  // namespace


namespace {
// A drawing of its own host services with the host's undo filer recording.
class DatabaseTransactionUndo : public CoreModuleTest
{
protected:
  // A line starting at (1, 0, 0) added to the drawing, which records undo.
  static OdDbObjectId lineIn(RealDb& real)
  {
    real.enableUndo();
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(1, 0, 0));
    return real.add(line.get());
  }
};

TEST_F(DatabaseTransactionUndo, TheHostsFilerRecordsTheTransactionAndKeepsItsRecords)
{
  coreRegisterClasses();
  RealDb real;
  const OdDbObjectId id = lineIn(real);
  OdDbDatabase* db = real.db();
  const OdUInt64 before = real.undoSize();
  db->startTransaction();
  odDbOpenAs<OdDbLine>(id, OdDbObject::kForWrite)->setStartPoint(OdGePoint3d(5, 0, 0));
  db->endTransaction();
  EXPECT_LT(before, real.undoSize());  // the host keeps the records of an ended transaction
  EXPECT_EQ(real.undoFiler(), db->undoFiler());
  const OdUInt64 ended = real.undoFiler()->tell();
  db->startTransaction();
  odDbOpenAs<OdDbLine>(id, OdDbObject::kForWrite)->setStartPoint(OdGePoint3d(9, 0, 0));
  db->abortTransaction();
  EXPECT_DOUBLE_EQ(5, odDbOpenAs<OdDbLine>(id, OdDbObject::kForRead)->startPoint().x);
  EXPECT_EQ(ended, real.undoFiler()->tell());  // the next record goes where the aborted ones were
  // A save inside a transaction aborts it: the change is taken back.
  db->startTransaction();
  odDbOpenAs<OdDbLine>(id, OdDbObject::kForWrite)->setStartPoint(OdGePoint3d(7, 0, 0));
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  EXPECT_THROW(db->writeStream(stream.get(), 0, 23), OdError);
  EXPECT_EQ(0, db->numActiveTransactions());
  EXPECT_DOUBLE_EQ(5, odDbOpenAs<OdDbLine>(id, OdDbObject::kForRead)->startPoint().x);
}
}  // namespace

namespace {
// An object opened and changed many times in one transaction is recorded once: the records do
// not grow with each open, the abort still gives its state from the start back, and after the
// transaction a change is recorded again.
TEST_F(DatabaseTransactionUndo, AnObjectChangedAtEachOpenIsRecordedOncePerTransaction)
{
  coreRegisterClasses();
  RealDb real;
  const OdDbObjectId id = lineIn(real);
  OdDbDatabase* db = real.db();
  db->startTransaction();
  odDbOpenAs<OdDbLine>(id, OdDbObject::kForWrite)->setStartPoint(OdGePoint3d(2, 0, 0));
  const OdUInt64 once = real.undoFiler()->tell();
  for (int i = 3; i < 50; ++i) odDbOpenAs<OdDbLine>(id, OdDbObject::kForWrite)->setStartPoint(OdGePoint3d(i, 0, 0));
  EXPECT_EQ(once, real.undoFiler()->tell());
  db->abortTransaction();
  EXPECT_DOUBLE_EQ(1, odDbOpenAs<OdDbLine>(id, OdDbObject::kForRead)->startPoint().x);

  db->startTransaction();
  odDbOpenAs<OdDbLine>(id, OdDbObject::kForWrite)->setStartPoint(OdGePoint3d(3, 0, 0));
  db->endTransaction();
  const OdUInt64 ended = real.undoFiler()->tell();
  odDbOpenAs<OdDbLine>(id, OdDbObject::kForWrite)->setStartPoint(OdGePoint3d(4, 0, 0));
  EXPECT_LT(ended, real.undoFiler()->tell());
}
}  // namespace

namespace {
// The graphics cache's link, listing the objects a flush hands it (by id) with their owners.
struct FlushedGraphics : OdDbGsNodeLink
{
  std::vector<std::pair<OdDbObjectId, OdDbObjectId>> flushed;
  void* node = nullptr;
  FlushedGraphics() { odDbSetGsNodeLink(this); }
  ~FlushedGraphics() override { odDbSetGsNodeLink(nullptr); }
  void objectModified(void* to, OdDbObject* object, const OdDbObjectId& ownerId) override
  {
    EXPECT_EQ(node, to);
    flushed.emplace_back(object->objectId(), ownerId);
  }
};

// A flush inside a transaction hands over the changed objects still open for write, not one
// closed since (its close told the graphics); nothing outside a transaction, without a
// graphics node, or while no flush is pending, which the end of the outermost transaction
// makes pending again.
TEST_F(DatabaseTransactionTest, AFlushHandsTheObjectsOpenAndChangedToTheGraphicsNode)
{
  FlushedGraphics link;
  int held = 0;
  link.node = &held;
  OdGsCache* const cache = reinterpret_cast<OdGsCache*>(&held);  // the drawing's node, as a mark
  const OdDbObjectId a = cloneTestAddLine(dst->getModelSpaceId());
  const OdDbObjectId b = cloneTestAddLine(dst->getModelSpaceId());
  dst->setGsNode(cache);
  struct Unset
  {
    OdDbDatabase* db;
    ~Unset() { db->setGsNode(nullptr); }
  } unset{dst.get()};
  typedef std::vector<std::pair<OdDbObjectId, OdDbObjectId>> Flushed;
  const OdDbObjectId space = dst->getModelSpaceId();

  OdDbLinePtr open = odDbOpenAs<OdDbLine>(a, OdDbObject::kForWrite);
  open->setStartPoint(OdGePoint3d(4, 0, 0));
  dst->flushGraphics();  // outside a transaction
  EXPECT_TRUE(link.flushed.empty());
  open.release();

  dst->startTransaction();
  open = odDbOpenAs<OdDbLine>(a, OdDbObject::kForWrite);
  open->setStartPoint(OdGePoint3d(5, 0, 0));
  move(b, 6);
  dst->flushGraphics();
  EXPECT_EQ((Flushed{{a, space}}), link.flushed);
  open->setStartPoint(OdGePoint3d(7, 0, 0));
  dst->setGraphicsFlushPending(false);
  dst->flushTransactionGraphics();
  EXPECT_EQ(1u, link.flushed.size());
  dst->setGraphicsFlushPending(true);
  dst->setGsNode(nullptr);
  dst->flushTransactionGraphics();
  EXPECT_EQ(1u, link.flushed.size());
  dst->setGsNode(cache);
  dst->flushTransactionGraphics();
  EXPECT_EQ((Flushed{{a, space}, {a, space}}), link.flushed);
  open.release();
  dst->setGraphicsFlushPending(false);
  dst->endTransaction();

  dst->startTransaction();
  open = odDbOpenAs<OdDbLine>(b, OdDbObject::kForWrite);
  open->setStartPoint(OdGePoint3d(8, 0, 0));
  dst->flushGraphics();
  EXPECT_EQ((Flushed{{a, space}, {a, space}, {b, space}}), link.flushed);
  open.release();
  dst->abortTransaction();
  EXPECT_DOUBLE_EQ(6, start(b).x);
}
}  // namespace
