// The layout manager and the database's layout operations: creating (a taken name becomes a
// free "LayoutN"), renaming, deleting (the model layout and the last paper layout stay; a
// deleted current layout hands paper space on; the tabs close up), making current (TILEMODE
// and the paper-space block follow), counting, copying, and the reactors' notifications.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbLayoutManager.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdError.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/NewDrawingTest.h"

namespace
{
// Writes each notice as one line, its kind first and the layout names after it, so a test compares
// a whole sequence, order included, with a list of strings. The ids are not logged.
class LayoutLog : public OdDbLayoutManagerReactor
{
public:
  void layoutCreated(const OdString& name, const OdDbObjectId&) override
  {
    add("created " + text(name));
    // The reactor leaves from inside its own notice, so the manager has to bear its list shrinking
    // while it is still sending layoutCreated.
    if (leaveOnCreate) manager->removeReactor(this);
  }
  void layoutToBeRemoved(const OdString& name, const OdDbObjectId&) override { add("toBeRemoved " + text(name)); }
  void layoutSwitched(const OdString& name, const OdDbObjectId&) override { add("switched " + text(name)); }
  void layoutRemoved(const OdString& name, const OdDbObjectId&) override { add("removed " + text(name)); }
  void abortLayoutRemoved(const OdString& name, const OdDbObjectId&) override { add("abortRemoved " + text(name)); }
  void layoutToBeCopied(const OdString& name, const OdDbObjectId&) override { add("toBeCopied " + text(name)); }
  void layoutCopied(const OdString& name, const OdDbObjectId&, const OdString& newName, const OdDbObjectId&) override
  {
    add("copied " + text(name) + " " + text(newName));
  }
  void abortLayoutCopied(const OdString& name, const OdDbObjectId&) override { add("abortCopied " + text(name)); }
  void layoutToBeRenamed(const OdString& from, const OdString& to, const OdDbObjectId&) override
  {
    add("toBeRenamed " + text(from) + " " + text(to));
  }
  void layoutRenamed(const OdString& from, const OdString& to, const OdDbObjectId&) override
  {
    add("renamed " + text(from) + " " + text(to));
  }
  void abortLayoutRename(const OdString& from, const OdString& to, const OdDbObjectId&) override
  {
    add("abortRename " + text(from) + " " + text(to));
  }
  static std::string text(const OdString& name) { return OdAnsiString(name, 0).c_str(); }
  void add(const std::string& line) { log.push_back(line); }
  std::vector<std::string> log;
  bool leaveOnCreate = false;
  // Not owned, and used only when leaveOnCreate is set.
  OdDbLayoutManager* manager = nullptr;
};

// Keeps one LayoutLog registered with the drawing's layout manager for the length of a test. The
// log also gathers notices from a test's own preparation, which is why several tests clear it
// before the step they check.
class LayoutManagerTest : public NewDrawingTest
{
protected:
  void SetUp() override
  {
    NewDrawingTest::SetUp();
    // A failed ASSERT in the base class leaves only the base's SetUp, so without this check the
    // lines below would go on with a drawing that was not set up.
    if (HasFatalFailure()) return;
    manager = odDbLayoutManagerOf(database);
    ASSERT_NE(nullptr, manager);
    log = OdRxObjectImpl<LayoutLog>::createObject();
    log->manager = manager;
    // The manager is handed a bare pointer, while the member log holds the counted one that keeps
    // the reactor alive.
    manager->addReactor(log.get());
  }
  void TearDown() override
  {
    // The reactor is taken off before its pointer is released, and the base class goes last
    // because the manager was got from its database. When SetUp stopped early the manager is still
    // null and there is nothing to take off.
    if (manager) manager->removeReactor(log.get());
    log.release();
    NewDrawingTest::TearDown();
  }
  int tab(const OdChar* name)
  {
    // For names known to exist: the layout found is used without a check for null.
    return OdDbLayout::castFrom(database->findLayoutNamed(name).openObject().get())->getTabOrder();
  }
  OdDbObjectId blockOf(const OdChar* name)
  {
    return OdDbLayout::castFrom(database->findLayoutNamed(name).openObject().get())->getBlockTableRecordId();
  }
  template <class F>
  OdResult code(F call)
  {
    return codeOf(call);
  }
  OdDbLayoutManager* manager = nullptr;
  OdSmartPtr<LayoutLog> log;
};

TEST_F(LayoutManagerTest, ATakenNameBecomesTheFirstFreeLayoutNumberAtTheLastTab)
{
  ASSERT_EQ(3, manager->countLayouts(database));  // Model, Layout1 and Layout2
  OdDbObjectId blockId;
  const OdDbObjectId id = manager->createLayout(database, OD_T("Layout1"), &blockId);
  OdDbLayoutPtr layout = OdDbLayout::castFrom(id.openObject().get());
  // Layout1 and Layout2 are taken, so 3 is the first free number. The tab is 3 as well, since the
  // model layout has tab 0 and the two paper layouts have 1 and 2.
  EXPECT_EQ(OdString(OD_T("Layout3")), layout->getLayoutName());
  EXPECT_EQ(3, layout->getTabOrder());
  EXPECT_EQ(blockId, layout->getBlockTableRecordId());
  // Layout and block point at each other, and the id handed back through the third argument is
  // that same block.
  EXPECT_EQ(id, OdDbBlockTableRecord::castFrom(blockId.openObject().get())->getLayoutId());
  // The dictionary's keys ignore letter case: MODEL is taken too.
  const OdDbObjectId model = manager->createLayout(database, OD_T("MODEL"));
  EXPECT_EQ(OdString(OD_T("Layout4")), OdDbLayout::castFrom(model.openObject().get())->getLayoutName());
  // The notice carries the name asked for, not the one given: who hears "created Layout1" has to
  // go by the id to find Layout3.
  EXPECT_EQ((std::vector<std::string>{"created Layout1", "created MODEL"}), log->log);
  EXPECT_EQ(eInvalidLayoutName, code([&] { manager->createLayout(database, OD_T("a<b")); }));
  // Three at the start and two made; the refused name a<b leaves no layout behind.
  EXPECT_EQ(5, manager->countLayouts(database));
}

TEST_F(LayoutManagerTest, RenameRulesSendTheAbortAndRaise)
{
  manager->createLayout(database, OD_T("Sheet"));
  log->log.clear();
  // The order of the cases matters: the last one really renames Sheet, so the ones that need a
  // layout of that name come before it.
  struct Case
  {
    const OdChar* from;
    const OdChar* to;
    OdResult expected;
  } cases[] = {
      {OD_T("Model"), OD_T("Plan"), eModelSpaceLayoutCantBeRenamed},
      {OD_T("Sheet"), OD_T("Layout1"), eLayoutAlreadyExists},
      {OD_T("Sheet"), OD_T("a|b"), eInvalidLayoutName},
      {OD_T("Missing"), OD_T("Plan"), eNullObjectId},
      {OD_T("Sheet"), OD_T("Plan"), eOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(LayoutLog::text(c.from) + " -> " + LayoutLog::text(c.to));
    log->log.clear();
    EXPECT_EQ(c.expected, code([&] { manager->renameLayout(database, c.from, c.to); }));
    const std::string pair = LayoutLog::text(c.from) + " " + LayoutLog::text(c.to);
    // Even a rename that cannot work, such as that of a missing layout, sends toBeRenamed first
    // and then the abort, so each opening notice here has its closing one.
    EXPECT_EQ((std::vector<std::string>{"toBeRenamed " + pair, (c.expected == eOk ? "renamed " : "abortRename ") + pair}),
              log->log);
  }
  EXPECT_FALSE(database->findLayoutNamed(OD_T("Plan")).isNull());
  EXPECT_TRUE(database->findLayoutNamed(OD_T("Sheet")).isNull());
}

TEST_F(LayoutManagerTest, TheModelLayoutAndTheLastPaperLayoutStay)
{
  // Unlike renaming, deleting a missing layout is refused before a notice goes out, and so there
  // is no abort either.
  EXPECT_EQ(eInvalidKey, code([&] { manager->deleteLayout(database, OD_T("Missing")); }));
  EXPECT_TRUE(log->log.empty());
  // Leaves Layout1 as the one paper layout; the log is then cleared of this deletion, which is
  // only preparation.
  manager->deleteLayout(database, OD_T("Layout2"));
  log->log.clear();
  EXPECT_EQ(eModelSpaceLayoutCantBeDeleted, code([&] { manager->deleteLayout(database, OD_T("Model")); }));
  EXPECT_EQ(eLastPaperSpaceLayoutCantBeDeleted, code([&] { manager->deleteLayout(database, OD_T("Layout1")); }));
  EXPECT_EQ((std::vector<std::string>{"toBeRemoved Model", "abortRemoved Model", "toBeRemoved Layout1",
                                      "abortRemoved Layout1"}),
            log->log);
  EXPECT_EQ(2, manager->countLayouts(database));
}

TEST_F(LayoutManagerTest, DeletingTheCurrentPaperLayoutHandsPaperSpaceOnAndClosesTheTabs)
{
  // Layout1 (tab 1, current paper space), Layout2 (2), B (3), C (4); the dictionary meets
  // them as B, C, Layout1, Layout2, Model.
  manager->createLayout(database, OD_T("B"));
  manager->createLayout(database, OD_T("C"));
  // Both block ids are read before the deletion, because it changes which block is paper space.
  const OdDbObjectId nextBlock = blockOf(OD_T("Layout2"));
  const OdDbObjectId oldPaper = database->getPaperSpaceId();
  log->log.clear();
  manager->deleteLayout(database, OD_T("Layout1"));
  // Handing paper space on is not announced as a switch: the log holds the two removal notices and
  // nothing else.
  EXPECT_EQ((std::vector<std::string>{"toBeRemoved Layout1", "removed Layout1"}), log->log);
  EXPECT_TRUE(database->findLayoutNamed(OD_T("Layout1")).isNull());
  EXPECT_EQ(nextBlock, database->getPaperSpaceId());  // the last other paper layout of the dictionary
  EXPECT_NE(oldPaper, database->getPaperSpaceId());
  // Each tab behind the deleted 1 moves down by one: Layout2 from 2 to 1, B from 3 to 2, C from 4
  // to 3. Model keeps 0.
  EXPECT_EQ(1, tab(OD_T("Layout2")));
  EXPECT_EQ(2, tab(OD_T("B")));
  EXPECT_EQ(3, tab(OD_T("C")));
  EXPECT_EQ(0, tab(OD_T("Model")));
}

TEST_F(LayoutManagerTest, DeletingAnotherLayoutLeavesPaperSpaceAndShiftsTheTabsAfterIt)
{
  manager->createLayout(database, OD_T("B"));
  manager->createLayout(database, OD_T("C"));
  const OdDbObjectId paper = database->getPaperSpaceId();
  const OdDbObjectId bBlock = blockOf(OD_T("B"));
  manager->deleteLayout(database, OD_T("B"));
  EXPECT_EQ(paper, database->getPaperSpaceId());
  // The block is erased along with its layout; its id was taken beforehand, as the name no longer
  // leads to it.
  EXPECT_TRUE(bBlock.isErased());
  // B had tab 3, so only C moves, from 4 to 3; the tabs before the gap stay.
  EXPECT_EQ(1, tab(OD_T("Layout1")));
  EXPECT_EQ(2, tab(OD_T("Layout2")));
  EXPECT_EQ(3, tab(OD_T("C")));
}

TEST_F(LayoutManagerTest, MakingALayoutCurrentSwitchesTileModeAndThePaperSpaceBlock)
{
  manager->createLayout(database, OD_T("B"));
  const OdDbObjectId bBlock = blockOf(OD_T("B"));
  database->setTILEMODE(true);
  // In model space the two forms differ: true lets Model be the answer, false gives the paper
  // layout that waits behind it.
  EXPECT_EQ(OdString(OD_T("Model")), manager->findActiveLayout(database, true));
  EXPECT_EQ(OdString(OD_T("Layout1")), manager->findActiveLayout(database, false));
  manager->setCurrentLayout(database, OD_T("B"));
  // Choosing a paper layout has to turn TILEMODE off as well as change the block, or the drawing
  // would still be in model space.
  EXPECT_FALSE(database->getTILEMODE());
  EXPECT_EQ(bBlock, database->getPaperSpaceId());
  EXPECT_EQ(bBlock, manager->getActiveLayoutBTRId(database));
  EXPECT_EQ(OdString(OD_T("B")), manager->findActiveLayout(database, true));
  EXPECT_EQ(database->findLayoutNamed(OD_T("B")), database->currentLayoutId());
  manager->setCurrentLayout(database, OD_T("Model"));
  EXPECT_TRUE(database->getTILEMODE());
  EXPECT_EQ(database->getModelSpaceId(), manager->getActiveLayoutBTRId(database));
  // A missing name has its own code in each operation: this one here, eInvalidKey when deleting
  // and eNullObjectId when renaming.
  EXPECT_EQ(eSettingActiveLayoutFailed, code([&] { manager->setCurrentLayout(database, OD_T("Missing")); }));
  // Each switch is announced once; making the current layout current again is no switch.
  log->log.clear();
  // Model is current at this point, so the first call is a real switch and the second is not.
  manager->setCurrentLayout(database, OD_T("B"));
  manager->setCurrentLayout(database, OD_T("B"));
  EXPECT_EQ((std::vector<std::string>{"switched B"}), log->log);
}

TEST_F(LayoutManagerTest, AReactorIsListedOnceAndOneThatLeavesHearsNoMore)
{
  // SetUp has added this log already. Were it listed twice, "created B" could appear twice, or one
  // entry could outlive the removal and hear of C.
  manager->addReactor(log.get());
  log->leaveOnCreate = true;
  manager->createLayout(database, OD_T("B"));
  manager->createLayout(database, OD_T("C"));
  EXPECT_EQ((std::vector<std::string>{"created B"}), log->log);
}

TEST_F(LayoutManagerTest, ACopyTakesTheNewNameAndTheLastTab)
{
  OdDbLayoutPtr source = OdDbLayout::castFrom(database->findLayoutNamed(OD_T("Layout1")).openObject().get());
  const OdDbObjectId copy = manager->cloneLayout(database, source.get(), OD_T("Copy"));
  source.release();
  ASSERT_FALSE(copy.isNull());
  EXPECT_EQ(copy, database->findLayoutNamed(OD_T("Copy")));
  // Layout1 and Layout2 have tabs 1 and 2, so the copy goes to the end and not beside its source.
  EXPECT_EQ(3, tab(OD_T("Copy")));
  EXPECT_NE(blockOf(OD_T("Copy")), blockOf(OD_T("Layout1")));
  // A copy is announced by its own pair of notices, with no "created" among them.
  EXPECT_EQ((std::vector<std::string>{"toBeCopied Layout1", "copied Layout1 Copy"}), log->log);
  EXPECT_TRUE(manager->cloneLayout(database, nullptr, OD_T("None")).isNull());
  // A null source gives a null id without a notice: the log still has just the two lines of the
  // first copy.
  EXPECT_EQ(2u, log->log.size());
  EXPECT_EQ(eNotImplementedYet, code([&] { manager->isVpnumClipped(database, 2); }));
}
}  // namespace

namespace
{
TEST_F(LayoutManagerTest, ALayoutWhoseBlockIsGoneIsRefusedAsCurrentAndDeletedAlone)
{
  OdDbObjectId blockId;
  const OdDbObjectId id = manager->createLayout(database, OD_T("Lost"), &blockId);
  {
    // The block goes behind the layout's back.
    OdDbLayoutPtr layout = OdDbLayout::castFrom(id.openObject(OdDbObject::kForWrite).get());
    // The link is cut on the layout's side only. The scope then gives up the write access before
    // the block is erased and the manager opens the layout again.
    layout->setBlockTableRecordId(OdDbObjectId());
  }
  OdDbBlockTableRecord::castFrom(blockId.openObject(OdDbObject::kForWrite).get())->erase();
  // Which error comes is left open; only success would be wrong, since no block is there to become
  // paper space.
  EXPECT_NE(eOk, code([&] { manager->setCurrentLayout(database, OD_T("Lost")); }));
  // With no block to erase, deleting still has to take the layout out of the dictionary.
  EXPECT_EQ(eOk, code([&] { manager->deleteLayout(database, OD_T("Lost")); }));
  EXPECT_TRUE(database->findLayoutNamed(OD_T("Lost")).isNull());
}
}  // namespace
