// REFEDITEX, REFSETEX and REFCLOSEEX through the scripted host (a host that keeps its context
// across the commands).
#include <cmath>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbLine.h"
#include "database/selection/OdDbSelectionSet.h"
#include "database/services/OdApLongTransactionManager.h"
#include "database/services/OdDbLongTransaction.h"
#include "database/symtab/OdDbBlockTable.h"
#include "geometry/OdGeMatrix3d.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"

namespace
{
namespace refEditCommandsTestFile
{
using Lines = std::vector<std::string>;

class RefEditCommandsTest : public ExCustObjsTest
{
protected:
  void select(const std::vector<OdDbObjectId>& ids)
  {
    OdDbSelectionSetPtr set = OdDbSelectionSet::createObject(db.get());
    for (const OdDbObjectId& id : ids) set->append(id);
    host->io.selections.push_back(set);
  }
  // The end points of the lines of the block, in order.
  static std::vector<OdGePoint3d> lineEnds(const OdDbObjectId& blockId)
  {
    std::vector<OdGePoint3d> ends;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockId.openObject().get());
    for (OdDbObjectIteratorPtr it = block->createEntityIterator(); !it->done(); it->step()) {
      OdDbLinePtr line = OdDbLine::castFrom(it->objectId().openObject().get());
      if (!line.isNull()) ends.push_back(line->endPoint());
    }
    return ends;
  }
  bool editing() { return !odApLongTransactionManager()->currentLongTransactionFor(db.get()).isNull(); }
};

TEST_F(RefEditCommandsTest, ABlockIsEditedWhereItsReferenceShowsIt)
{
  host->keepNamedData = true;
  OdDbBlockTableRecordPtr made = OdDbBlockTableRecord::createObject();
  made->setName(OdString(u"B"));
  const OdDbObjectId block =
      OdDbBlockTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get())
          ->add(made.get());
  made.release();
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(1, 0, 0));
  OdDbBlockTableRecord::castFrom(block.openObject(OdDbObject::kForWrite).get())->appendEntity(line.get());
  line.release();
  // The reference turns the block by 90 degrees and moves it to (5,5).
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(block);
  reference->setPosition(OdGePoint3d(5, 5, 0));
  reference->setRotation(std::acos(0.0));
  const OdDbObjectId model = db->getModelSpaceId();
  const OdDbObjectId referenceId =
      OdDbBlockTableRecord::castFrom(model.openObject(OdDbObject::kForWrite).get())
          ->appendEntity(reference.get());
  reference.release();
  OdDbLinePtr loose = OdDbLine::createObject();
  const OdDbObjectId looseId = OdDbBlockTableRecord::castFrom(model.openObject(OdDbObject::kForWrite).get())
                                   ->appendEntity(loose.get());
  loose.release();

  EXPECT_EQ(Lines{"No active REFEDIT session"}, run("REFSETEX"));
  EXPECT_EQ(Lines{"No active REFEDIT session"}, run("REFCLOSEEX"));
  select({});
  EXPECT_EQ(Lines{"Nothing selected"}, run("REFEDITEX"));
  select({looseId});
  EXPECT_EQ(Lines{"Selected object is not a block reference"}, run("REFEDITEX"));
  EXPECT_FALSE(editing());

  for (const char* close : {"Discard", "Save"}) {
    SCOPED_TRACE(close);
    select({referenceId});
    EXPECT_EQ(Lines{"Use REFCLOSE to end reference editing session."}, run("REFEDITEX"));
    ASSERT_TRUE(editing());
    // The copy lies where the reference shows the line: from (5,5) up to (5,6).
    std::vector<OdGePoint3d> shown = lineEnds(model);
    ASSERT_EQ(2u, shown.size());
    EXPECT_TRUE(shown[1].isEqualTo(OdGePoint3d(5, 6, 0))) << shown[1].x << "," << shown[1].y;
    // A second edit is refused before anything is selected.
    const size_t asked = host->io.prompts.size();
    EXPECT_EQ(Lines{"REFEDIT session is active, use REFCLOSE"}, run("REFEDITEX"));
    EXPECT_EQ(asked, host->io.prompts.size());
    // Adding what the set holds and removing what it does not hold do nothing.
    select({looseId});
    EXPECT_TRUE(run("REFSETEX", {"Remove"}).empty());
    // A line of the current space joins the set, once, and leaves it again; the edited
    // reference itself is refused.
    auto inSet = [&]() {
      OdDbObjectId transaction = odApLongTransactionManager()->currentLongTransactionFor(db.get());
      return OdDbLongTransaction::castFrom(transaction.openObject().get())->hasWorkSetEntry(looseId);
    };
    select({looseId});
    EXPECT_TRUE(run("REFSETEX", {"Add"}).empty());
    EXPECT_TRUE(inSet());
    select({looseId});
    EXPECT_TRUE(run("REFSETEX", {"Add"}).empty());
    select({looseId});
    EXPECT_TRUE(run("REFSETEX", {"Remove"}).empty());
    EXPECT_FALSE(inSet());
    select({referenceId});
    EXPECT_EQ(Lines{"Entity references itself"}, run("REFSETEX", {"Add"}));
    // Edit the copy: its end moves to (4,6) in the reference's placement.
    OdDbObjectId copyId;
    {
      OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(model.openObject().get());
      for (OdDbObjectIteratorPtr it = space->createEntityIterator(); !it->done(); it->step())
        copyId = it->objectId();
    }
    OdDbLine::castFrom(copyId.openObject(OdDbObject::kForWrite).get())->setEndPoint(OdGePoint3d(4, 5, 0));
    EXPECT_TRUE(run("REFCLOSEEX", {close}).empty());
    EXPECT_FALSE(editing());
    EXPECT_EQ(1u, lineEnds(model).size());
    if (std::string(close) == "Discard") {
      EXPECT_EQ(std::vector<OdGePoint3d>{OdGePoint3d(1, 0, 0)}, lineEnds(block));
    }
  }
  // Saved: back in block coordinates, (4,5) is (0,1) of the turned block.
  const std::vector<OdGePoint3d> saved = lineEnds(block);
  ASSERT_EQ(1u, saved.size());
  EXPECT_TRUE(saved[0].isEqualTo(OdGePoint3d(0, 1, 0))) << saved[0].x << "," << saved[0].y;
}
}  // namespace refEditCommandsTestFile
}  // namespace
