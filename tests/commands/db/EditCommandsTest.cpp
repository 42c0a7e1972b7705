// ERASE, UNDO and REDO run through the command stack with the scripted host.
#include <gtest/gtest.h>
#include "database/selection/OdDbSelectionSet.h"
#include "tests/commands/db/DbCommandsTestSupport.h"

namespace
{
OdDbSelectionSetPtr selectionOf(OdDbDatabase* db, std::initializer_list<OdDbObjectId> ids)
{
  OdDbSelectionSetPtr set = OdDbSelectionSet::createObject(db);
  for (const OdDbObjectId& id : ids) set->append(id);
  return set;
}

TEST_F(DbCommandsTest, EraseLeavesWhatLiesOnLockedLayers)
{
  const OdDbObjectId locked = layer(u"Frozen in place", true);
  const OdDbObjectId a = line(), b = line(locked), c = line(locked), d = line(locked);
  host->io.selections.push_back(selectionOf(db.get(), {a, b, c}));
  EXPECT_EQ(std::vector<std::string>({"2 were on a locked layer."}), run("ERASE"));
  EXPECT_TRUE(a.isErased());
  EXPECT_FALSE(b.isErased());
  EXPECT_FALSE(c.isErased());

  host->io.selections.push_back(selectionOf(db.get(), {d}));
  EXPECT_EQ(std::vector<std::string>({"1 was on a locked layer."}), run("erase"));
  // An empty selection prints nothing.
  EXPECT_TRUE(run("ERASE").empty());
}

TEST_F(DbCommandsTest, EraseOfANonEntityEndsTheCommand)
{
  const OdDbObjectId a = line();
  host->io.selections.push_back(selectionOf(db.get(), {a, db->getLayerTableId()}));
  try {
    run("ERASE");
    FAIL() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(eNotThatKindOfClass, e.code());
  }
  EXPECT_TRUE(a.isErased());  // handled before the refused member
}

TEST_F(DbCommandsTest, UndoAndRedoTakeBackAndReplayTheErase)
{
  EXPECT_EQ(std::vector<std::string>({"Nothing to undo"}), run("UNDO", {""}));
  EXPECT_EQ(std::vector<std::string>({"Nothing to redo"}), run("REDO"));

  const OdDbObjectId a = line();
  db->startUndoRecord();
  host->io.selections.push_back(selectionOf(db.get(), {a}));
  run("ERASE");
  ASSERT_TRUE(a.isErased());
  EXPECT_EQ(std::vector<std::string>({"Everything has been undone"}), run("UNDO", {""}));
  EXPECT_FALSE(a.isErased());
  EXPECT_EQ(std::vector<std::string>({"Everything has been redone"}), run("REDO"));
  EXPECT_TRUE(a.isErased());
  // A count beyond what is recorded ends with the database's error after the last step.
  try {
    run("UNDO", {"3"});
    FAIL() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(eUndoOperationIsNotAvailable, e.code());
  }
  EXPECT_FALSE(a.isErased());
}

TEST_F(DbCommandsTest, UndoGroupsAndMarks)
{
  run("UNDO", {"BEgin"});
  EXPECT_TRUE(db->isUndoGroupOpen());
  run("UNDO", {"be"});  // closes the first group before it opens the next
  EXPECT_TRUE(db->isUndoGroupOpen());
  run("UNDO", {"End"});
  EXPECT_FALSE(db->isUndoGroupOpen());
  run("UNDO", {"End"});
  EXPECT_FALSE(db->isUndoGroupOpen());

  // Back without a mark asks first; No changes nothing.
  const OdDbObjectId a = line();
  db->startUndoRecord();
  host->io.selections.push_back(selectionOf(db.get(), {a}));
  run("ERASE");
  host->io.prompts.clear();
  run("UNDO", {"Back", "No"});
  EXPECT_EQ(std::vector<std::string>({"Enter the number of operations to undo or [Auto/Control/BEgin/End/Mark/Back] <1>:",
                                      "This will undo everything. OK? <Y>"}),
            host->io.prompts);
  EXPECT_TRUE(a.isErased());
  // Auto and Control ask and keep nothing.
  host->io.prompts.clear();
  run("UNDO", {"Auto", "OFF"});
  run("UNDO", {"Control", "Combine", "No"});
  EXPECT_EQ(5u, host->io.prompts.size());
  EXPECT_EQ("Enter UNDO Auto mode [ON/OFF] <On>:", host->io.prompts[1]);
  EXPECT_TRUE(a.isErased());
}
}  // namespace
