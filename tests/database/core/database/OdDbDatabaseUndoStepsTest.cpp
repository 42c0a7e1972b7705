// Undo steps of a drawing database: a step started before a transaction is taken back
// whole by undo, and done again by redo; a new step discards the one before; marks and
// groups; the refusals inside a transaction and without recorded changes.
#include <gtest/gtest.h>

#include <vector>

#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseReactor.h"
#include "database/entities/OdDbLine.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/utilities/OdDbUndoFiler.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/core/database/CoreModuleTest.h"
#include "tests/database/support/RealDbFixture.h"

namespace
{
// Each test starts with a drawing that holds one line at x = 1 and has no step to undo. The x of
// that line then tells which state an undo or redo has reached.
class DatabaseUndoSteps : public CoreModuleTest
{
protected:
  void SetUp() override
  {
    CoreModuleTest::SetUp();
    coreRegisterClasses();
    real.reset(new RealDb());
    db = real->db();
    // A drawing read or made for editing records undo.
    OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(db);
    // Recording needs the suppression at 0 as well as the flag below; one of the tests raises the
    // suppression alone, and nothing is recorded.
    impl->m_undoSuppression = 0;
    impl->setStateFlag(kDbUndoAllowed, true);
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(1, 0, 0));
    // The line is added before any step is started, so it belongs to none: hasUndo() is still
    // false when a test begins, and undoing a step never removes the line.
    lineId = real->add(line.get(), db->getModelSpaceId());
  }
  void TearDown() override
  {
    // The drawing has to go before the base class takes down what it set up. After this, db points
    // to nothing valid.
    real.reset();
    CoreModuleTest::TearDown();
  }
  double x() { return odDbOpenAs<OdDbLine>(lineId, OdDbObject::kForRead)->startPoint().x; }
  // The opened line is a temporary that closes at the end of the statement, so the change is
  // complete before the caller ends a transaction or starts an undo.
  void move(double to) { odDbOpenAs<OdDbLine>(lineId, OdDbObject::kForWrite)->setStartPoint(OdGePoint3d(to, 0, 0)); }
  // One command: a step, then its changes in a transaction.
  void command(double to, const OdString& layer = OdString(), double ltscale = 0)
  {
    // The step has to start before the transaction, because startUndoRecord() is refused with
    // eTransactionIsActive inside one.
    db->startUndoRecord();
    db->startTransaction();
    move(to);
    if (!layer.isEmpty()) {
      OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::createObject();
      record->setName(layer);
      odDbOpenAs<OdDbSymbolTable>(db->getLayerTableId(), OdDbObject::kForWrite)->add(record.get());
    }
    // A value of the drawing itself rather than of an object in it, so undo is checked for both
    // kinds of change. 0 stands for leaving it alone, as the empty name does for the layer.
    if (ltscale != 0) db->setLTSCALE(ltscale);
    db->endTransaction();
  }
  bool hasLayer(const OdString& name)
  {
    return odDbOpenAs<OdDbSymbolTable>(db->getLayerTableId(), OdDbObject::kForRead)->has(name);
  }
  // Takes a member function without arguments, so the same check serves undo, redo,
  // startUndoRecord and setUndoMark. It returns the code of the error thrown, or eOk.
  OdResult code(void (OdDbDatabase::*operation)())
  {
    try {
      (db->*operation)();
    } catch (const OdError& error) {
      return error.code();
    }
    return eOk;
  }

  std::unique_ptr<RealDb> real;
  // Borrowed from real, which owns the drawing.
  OdDbDatabase* db = nullptr;
  OdDbObjectId lineId;
};

TEST_F(DatabaseUndoSteps, UndoTakesBackEveryChangeOfTheStepAndRedoDoesThemAgain)
{
  EXPECT_FALSE(db->hasUndo());
  command(5, OD_T("Walls"), 3.0);
  EXPECT_TRUE(db->hasUndo());
  EXPECT_FALSE(db->hasRedo());
  db->undo();
  EXPECT_DOUBLE_EQ(1, x());
  EXPECT_FALSE(hasLayer(OD_T("Walls")));
  EXPECT_DOUBLE_EQ(1.0, db->getLTSCALE());
  EXPECT_FALSE(db->hasUndo());
  EXPECT_TRUE(db->hasRedo());
  db->redo();
  EXPECT_DOUBLE_EQ(5, x());
  EXPECT_TRUE(hasLayer(OD_T("Walls")));
  EXPECT_DOUBLE_EQ(3.0, db->getLTSCALE());
  EXPECT_FALSE(db->hasRedo());
  // The redo is a step of its own.
  EXPECT_TRUE(db->hasUndo());
  // Undoing the redo leads back to the start, with x going 1, 5, 1, 5, 1 over the test, so the
  // redo must have recorded its own changes while it replayed.
  db->undo();
  EXPECT_DOUBLE_EQ(1, x());
  EXPECT_FALSE(hasLayer(OD_T("Walls")));
  EXPECT_DOUBLE_EQ(1.0, db->getLTSCALE());
}

namespace
{
// Notes the transaction depth at each change of a line it hears of.
class LineWatcher : public OdDbDatabaseReactor
{
public:
  std::vector<int> depths;
  void onObjectModified(const OdDbDatabase* database, const OdDbObject* object) override
  {
    // The cast gives null for an object that is not a line, so changes to other objects of the
    // drawing are not noted.
    if (!OdDbLine::castFrom(object).isNull())
      depths.push_back(const_cast<OdDbDatabase*>(database)->numActiveTransactions());
  }
};
}  // namespace

// A redo replays its step inside a transaction of its own (so that a replay that fails is
// aborted and taken back), closed when the redo ends; an undo replays outside one.
TEST_F(DatabaseUndoSteps, ARedoReplaysInATransactionOfItsOwn)
{
  command(5);
  OdStaticRxObject<LineWatcher> watcher;
  // Added only after the command, so the first depth noted comes from the undo (0) and the last
  // from the redo (1).
  db->addDatabaseReactor(&watcher);
  db->undo();
  ASSERT_DOUBLE_EQ(1, x());
  db->redo();
  // Removed before the final undo, which would otherwise add a depth of 0 at the end, and before
  // the watcher goes out of scope.
  db->removeDatabaseReactor(&watcher);
  EXPECT_DOUBLE_EQ(5, x());
  EXPECT_EQ(0, db->numActiveTransactions());
  // Stops the test if nothing was heard, since front() and back() need a vector that is not empty.
  ASSERT_FALSE(watcher.depths.empty());
  EXPECT_EQ(0, watcher.depths.front());
  EXPECT_EQ(1, watcher.depths.back());
  db->undo();
  EXPECT_DOUBLE_EQ(1, x());
}

TEST_F(DatabaseUndoSteps, ANewStepDiscardsTheOneBefore)
{
  command(5);
  command(9);
  // Goes from 9 to 5 and not to 1: starting the second step dropped the first, so nothing is left
  // for another undo, which throws and leaves x at 5.
  db->undo();
  EXPECT_DOUBLE_EQ(5, x());
  EXPECT_FALSE(db->hasUndo());
  EXPECT_EQ(eUndoOperationIsNotAvailable, code(&OdDbDatabase::undo));
  EXPECT_DOUBLE_EQ(5, x());
}

TEST_F(DatabaseUndoSteps, StepOperationsAreRefusedInsideATransactionAndUndoWithoutRecords)
{
  EXPECT_EQ(eUndoOperationIsNotAvailable, code(&OdDbDatabase::undo));
  EXPECT_EQ(eOk, code(&OdDbDatabase::redo));  // nothing to redo: nothing happens
  db->startTransaction();
  EXPECT_EQ(eTransactionIsActive, code(&OdDbDatabase::undo));
  EXPECT_EQ(eTransactionIsActive, code(&OdDbDatabase::redo));
  EXPECT_EQ(eTransactionIsActive, code(&OdDbDatabase::startUndoRecord));
  EXPECT_EQ(eTransactionIsActive, code(&OdDbDatabase::setUndoMark));
  db->abortTransaction();
}

TEST_F(DatabaseUndoSteps, AnAbortedTransactionInsideAStepLeavesTheStepsEarlierChanges)
{
  db->startUndoRecord();
  db->startTransaction();
  move(5);
  db->endTransaction();
  db->startTransaction();
  move(7);
  // Takes back only the second transaction, from 7 to 5. The step spans both transactions, so the
  // undo below takes back the first as well and reaches 1.
  db->abortTransaction();
  EXPECT_DOUBLE_EQ(5, x());
  db->undo();
  EXPECT_DOUBLE_EQ(1, x());
}

TEST_F(DatabaseUndoSteps, MarksAndGroupsOfTheCurrentStep)
{
  db->startUndoRecord();
  EXPECT_EQ(0, db->numUndoMarks());
  EXPECT_FALSE(db->hasUndoMark());
  db->setUndoMark();
  EXPECT_EQ(1, db->numUndoMarks());
  EXPECT_TRUE(db->hasUndoMark());
  // Opening a group starts the count of marks again at 0, while hasUndoMark() stays true. Closing
  // it makes that false too, so the mark set before the group no longer shows.
  db->setUndoGroup(true);
  EXPECT_TRUE(db->isUndoGroupOpen());
  EXPECT_TRUE(db->hasUndoMark());
  EXPECT_EQ(0, db->numUndoMarks());
  db->setUndoGroup(false);
  EXPECT_FALSE(db->isUndoGroupOpen());
  EXPECT_FALSE(db->hasUndoMark());
  // Undoing back to the mark takes the step back.
  db->startTransaction();
  move(4);
  db->endTransaction();
  db->undoBack();
  EXPECT_DOUBLE_EQ(1, x());
  EXPECT_FALSE(db->isUndoGroupOpen());
}

TEST_F(DatabaseUndoSteps, WhileUndoIsSuppressedNothingIsRecorded)
{
  // Set before the command, so that its step and changes go unrecorded. The move itself still
  // takes effect: x is 5 at the end, with nothing to undo.
  OdDbDatabaseImpl::getImpl(db)->m_undoSuppression = 1;
  command(5);
  EXPECT_FALSE(db->hasUndo());
  EXPECT_EQ(eUndoOperationIsNotAvailable, code(&OdDbDatabase::undo));
  OdDbDatabaseImpl::getImpl(db)->m_undoSuppression = 0;
  EXPECT_DOUBLE_EQ(5, x());
}

TEST_F(DatabaseUndoSteps, AFilerOfAnotherKindIsRefused)
{
  // Puts the host's own undo filer in place, which is not of the kind the steps need. Starting a
  // step or undoing then throws, whereas the query hasUndo() just answers false.
  real->enableUndo();
  EXPECT_EQ(eNotThatKindOfClass, code(&OdDbDatabase::startUndoRecord));
  EXPECT_EQ(eNotThatKindOfClass, code(&OdDbDatabase::undo));
  EXPECT_FALSE(db->hasUndo());
}

TEST_F(DatabaseUndoSteps, TheRedoFilerComesOnlyWithRecordsAndWhileUndoIsRecorded)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(db);
  OdDbUndoFiler* filer = odDbUndoFilerOf(db, true);
  ASSERT_NE(nullptr, filer);
  EXPECT_EQ(OdDbFiler::kUndoFiler, filer->filerKind());
  // Even when asked to create one, the filer gives no redo filer while it holds no records. The
  // single mark written next is enough to change that, unless undo is suppressed.
  EXPECT_EQ(nullptr, filer->redoFiler(true));
  filer->writeMark(0);
  EXPECT_TRUE(filer->hasUndoData());
  impl->m_undoSuppression = 1;
  EXPECT_EQ(nullptr, filer->redoFiler(true));
  impl->m_undoSuppression = 0;
  EXPECT_NE(nullptr, filer->redoFiler(true));
  // Clearing drops the redo filer along with the records, so asking without creation finds none.
  filer->clear();
  EXPECT_FALSE(filer->hasUndoData());
  EXPECT_EQ(nullptr, filer->redoFiler(false));
}
}  // namespace
