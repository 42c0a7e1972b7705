// The host's undo controller: the steps an undo filer closes are kept by it and come back
// one by one, newest first, through undo; marks and groups of kept steps are counted.
#include "frontend/ExUndoController.h"
#include "frontend/kit.h"

#include <gtest/gtest.h>

#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/entities/OdDbLine.h"
#include "database/utilities/OdDbUndoFiler.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdStaticRxObject.h"

namespace
{
// Host services that give each undo filer that asks a controller of its own.
class ControllerHost : public ExHostAppServices
{
public:
  OdDbUndoControllerPtr newUndoController() override
  {
    ++made;
    return ExUndoController::createObject();
  }
  int made = 0;
};

class UndoControllerSteps : public ::testing::Test
{
protected:
  void SetUp() override
  {
    db = host.createDatabase(true);
    // A drawing made for editing records undo.
    OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(db.get());
    impl->m_undoSuppression = 0;
    impl->setStateFlag(kDbUndoAllowed, true);
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(1, 0, 0));
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    lineId = space->appendOdDbEntity(line.get());
  }
  double x()
  {
    return OdDbLine::castFrom(lineId.openObject(OdDbObject::kForRead).get())->startPoint().x;
  }
  // One command: a step, then its change in a transaction.
  void command(double to)
  {
    db->startUndoRecord();
    db->startTransaction();
    OdDbLine::castFrom(lineId.openObject(OdDbObject::kForWrite).get())->setStartPoint(OdGePoint3d(to, 0, 0));
    db->endTransaction();
  }
  ExUndoController* controller()
  {
    OdDbUndoFiler* filer = odDbUndoFilerOf(db.get(), false);
    return filer ? dynamic_cast<ExUndoController*>(filer->undoController()) : nullptr;
  }

  FrontEndKit kit;
  OdStaticRxObject<ControllerHost> host;
  OdDbDatabasePtr db;
  OdDbObjectId lineId;
};

TEST_F(UndoControllerSteps, EachClosedStepIsKeptAndUndoTakesThemBackNewestFirst)
{
  command(5);
  EXPECT_EQ(0, host.made);  // the first step closes nothing
  command(9);
  command(12);
  ASSERT_NE(nullptr, controller());
  EXPECT_EQ(1, host.made);
  EXPECT_EQ(2u, controller()->stepCount());
  db->undo();
  EXPECT_DOUBLE_EQ(9, x());
  EXPECT_EQ(2u, controller()->stepCount());
  db->undo();  // the newest kept step comes back
  EXPECT_DOUBLE_EQ(5, x());
  EXPECT_EQ(1u, controller()->stepCount());
  EXPECT_TRUE(db->hasUndo());
  db->undo();
  EXPECT_DOUBLE_EQ(1, x());
  EXPECT_EQ(0u, controller()->stepCount());
  EXPECT_FALSE(db->hasUndo());
  // Redo does the last undo again, as a step of its own that undo takes back.
  db->redo();
  EXPECT_DOUBLE_EQ(5, x());
  db->undo();
  EXPECT_DOUBLE_EQ(1, x());
}

TEST_F(UndoControllerSteps, ANewStepAfterAnUndoKeepsTheOlderStepsAndClearEmptiesThem)
{
  command(5);
  command(9);
  db->undo();
  EXPECT_DOUBLE_EQ(5, x());
  command(20);  // the undone step is gone; the first one stays kept
  EXPECT_EQ(1u, controller()->stepCount());
  db->undo();
  EXPECT_DOUBLE_EQ(5, x());
  db->undo();
  EXPECT_DOUBLE_EQ(1, x());
  command(7);
  command(8);
  OdDbUndoFiler* filer = odDbUndoFilerOf(db.get(), false);
  ASSERT_NE(nullptr, filer);
  filer->clear();
  EXPECT_EQ(0u, controller()->stepCount());
  EXPECT_FALSE(db->hasUndo());
}

TEST_F(UndoControllerSteps, MarksOfKeptStepsCountUnlessAGroupAcrossStepsHoldsThem)
{
  db->startUndoRecord();
  db->setUndoMark();
  command(2);
  EXPECT_TRUE(db->hasUndoMark());  // the marked step is kept
  EXPECT_EQ(1, db->numUndoMarks());
  db->setUndoMark();
  EXPECT_EQ(2, db->numUndoMarks());
  // A group begun in one step, marked in the next and ended in a third.
  db->startUndoRecord();
  db->setUndoGroup(true);
  db->startUndoRecord();
  db->setUndoMark();
  db->startUndoRecord();
  db->setUndoGroup(false);
  command(3);
  EXPECT_EQ(2, db->numUndoMarks());
}

TEST(ExUndoController, KeepsStepsNewestFirstAndRefusesACountTheStreamDoesNotHold)
{
  FrontEndKit kit;  // registers the controller classes
  OdDbUndoControllerPtr controller = ExUndoController::createObject();
  EXPECT_EQ(OdDbUndoController::desc(), controller->isA());
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  const OdUInt8 bytes[] = {1, 2, 3, 4, 5, 6};
  stream->putBytes(bytes, 6);
  stream->rewind();
  controller->pushData(stream.get(), 2, 1);
  controller->pushData(stream.get(), 3, 3);
  try {
    controller->pushData(stream.get(), 2, 0);  // one byte left
    ADD_FAILURE() << "a count past the stream was taken";
  } catch (const OdError& error) {
    EXPECT_EQ(eUnexpectedEndOfFile, error.code());
  }
  std::vector<OdInt32> states;
  for (OdRxIteratorPtr it = controller->newIterator(); !it->atEnd(); it->advance())
    states.push_back(OdDbUndoControllerRecord::castFrom(it->currentObject().get())->groupState());
  EXPECT_EQ((std::vector<OdInt32>{3, 1}), states);
  OdMemoryStreamPtr out = OdMemoryStream::createNew();
  EXPECT_EQ(3, controller->popData(out.get()));
  EXPECT_EQ(3u, out->length());
  EXPECT_EQ(1, controller->popData(out.get()));
  out->rewind();
  OdUInt8 back[5] = {};
  out->getBytes(back, 5);
  EXPECT_EQ((std::vector<OdUInt8>{3, 4, 5, 1, 2}), std::vector<OdUInt8>(back, back + 5));
  EXPECT_FALSE(controller->hasData());
  EXPECT_EQ(0, controller->popData(out.get()));
}
}  // namespace
