// BEDIT and BCLOSE through the scripted host: a block edited in place of model space.
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbLine.h"
#include "database/selection/OdDbSelectionSet.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"

namespace
{
namespace blockEditCommandsTestFile
{
using Lines = std::vector<std::string>;

// Runs BEDIT and BCLOSE on a block with one line and checks, after each step, what model space and
// the block hold. The helpers share the fixture's database and host: one draws a line into a given
// block, one queues a selection for the next BEDIT, and two read back a block's contents and the
// block names. Lines are told apart by their y, since an edit works on clones. A selection has to
// be queued before the BEDIT that uses it. The test is one long sequence in which each step starts
// from the state the previous one left.
class BlockEditCommandsTest : public ExCustObjsTest
{
protected:
  OdDbObjectId addLine(const OdDbObjectId& block, double y)
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(0, y, 0));
    line->setEndPoint(OdGePoint3d(1, y, 0));
    return OdDbBlockTableRecord::castFrom(block.openObject(OdDbObject::kForWrite).get())
        ->appendEntity(line.get());
  }
  void select(const std::vector<OdDbObjectId>& ids)
  {
    OdDbSelectionSetPtr set = OdDbSelectionSet::createObject(db.get());
    for (const OdDbObjectId& id : ids) set->append(id);
    host->io.selections.push_back(set);
  }
  // The y of the lines of the block, and the number of its other entities (as -1 each).
  static std::vector<double> contents(const OdDbObjectId& blockId)
  {
    std::vector<double> found;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockId.openObject().get());
    for (OdDbObjectIteratorPtr it = block->createEntityIterator(); !it->done(); it->step()) {
      OdDbLinePtr line = OdDbLine::castFrom(it->objectId().openObject().get());
      // A line's start y stands for the line, so y = -1 must not be used for a test line. {7, -1}
      // reads as the line at y = 7 followed by the block reference.
      found.push_back(line.isNull() ? -1.0 : line->startPoint().y);
    }
    return found;
  }
  std::vector<std::string> blockNames()
  {
    std::vector<std::string> names;
    OdDbBlockTablePtr table = OdDbBlockTable::castFrom(db->getBlockTableId().openObject().get());
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
      names.push_back(
          scriptedText(OdDbBlockTableRecord::castFrom(it->getRecordId().openObject().get())->getName()));
    return names;
  }
};

TEST_F(BlockEditCommandsTest, EditedContentsReplaceTheBlockUnderItsIdOrAreDropped)
{
  OdDbBlockTableRecordPtr made = OdDbBlockTableRecord::createObject();
  made->setName(OdString(u"B"));
  const OdDbObjectId block =
      OdDbBlockTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get())
          ->add(made.get());
  // Lets go of the new record before addLine opens it for write through its id.
  made.release();
  addLine(block, 1);
  const OdDbObjectId model = db->getModelSpaceId();
  addLine(model, 7);
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(block);
  OdDbBlockTableRecord::castFrom(model.openObject(OdDbObject::kForWrite).get())
      ->appendEntity(reference.get());
  const OdDbObjectId referenceId = reference->objectId();
  reference.release();
  // Taken once "B" is in the table, so the comparison near the end shows both a lost name and one
  // left behind.
  const std::vector<std::string> namesBefore = blockNames();

  // No: the clones go, the block stays as it was.
  select({block});
  EXPECT_TRUE(run("BEDIT").empty());
  // The id of model space stays the same during an edit; only what it holds changes, from {7, -1}
  // to the block's {1}.
  EXPECT_EQ(model, db->getModelSpaceId());
  EXPECT_EQ(std::vector<double>{1}, contents(model));
  EXPECT_EQ(Lines{"BEDIT session is active, use BCLOSE"}, run("BEDIT"));
  // Drawn into model space while it shows the block. After the answer No, this line must be in
  // neither model space nor the block.
  addLine(model, 2);
  EXPECT_TRUE(run("BCLOSE", {"No"}).empty());
  EXPECT_EQ((std::vector<double>{7, -1}), contents(model));
  EXPECT_EQ(std::vector<double>{1}, contents(block));
  EXPECT_EQ(Lines{"BEDIT session is not active, use BEDIT"}, run("BCLOSE"));

  // Yes: the edited contents keep the block's id and name; the reference shows them.
  select({block});
  run("BEDIT");
  addLine(model, 2);
  // Prompts pile up over the whole test, so the lambda notes their number first and returns just
  // those that this BCLOSE added.
  EXPECT_EQ(Lines{"Save changes to block?"}, [this] {
    const size_t asked = host->io.prompts.size();
    run("BCLOSE", {"Yes"});
    return Lines(host->io.prompts.begin() + long(asked), host->io.prompts.end());
  }());
  EXPECT_EQ((std::vector<double>{7, -1}), contents(model));
  EXPECT_EQ((std::vector<double>{1, 2}), contents(block));
  OdDbBlockTableRecordPtr edited = OdDbBlockTableRecord::castFrom(block.openObject().get());
  EXPECT_EQ(OdString(u"B"), edited->getName());
  // The contents were edited in model space, which is a layout; the block that takes them over
  // must not become one.
  EXPECT_FALSE(edited->isLayout());
  edited.release();
  EXPECT_EQ(block, OdDbBlockReference::castFrom(referenceId.openObject().get())->blockTableRecord());
  // No name is left over: the parked and old records are erased.
  EXPECT_EQ(namesBefore, blockNames());

  // Nothing selected: "Invalid input", and the edit stays active until a BCLOSE clears it.
  select({});
  // A try block instead of EXPECT_THROW, because the error's code is checked as well as its type.
  try {
    run("BEDIT");
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidInput, e.code());
  }
  EXPECT_EQ(Lines{"BEDIT session is active, use BCLOSE"}, run("BEDIT"));
  EXPECT_THROW(run("BCLOSE", {"No"}), OdError);
  EXPECT_EQ(Lines{"BEDIT session is not active, use BEDIT"}, run("BCLOSE"));
}
}  // namespace blockEditCommandsTestFile
}  // namespace
