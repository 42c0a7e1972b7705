// "setreactor" and the debug tracers through a scripted session: attach, change, erase, undo,
// transactions and a save print the tracers' lines in order; Remove and a second Add; the
// long-transaction tracer's lines.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>
#include "commands/excustobjs/OdDbgLongTransactionReactor.h"
#include "commands/excustobjs/OdDbgReactorMsg.h"
#include "database/services/OdDbLongTransaction.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/entities/OdDbLine.h"
#include "database/selection/OdDbSelectionSet.h"
#include "runtime/edit/OdEdException.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"

namespace
{
namespace setReactorTestFile
{
class SetReactorTest : public ExCustObjsTest
{
protected:
  void SetUp() override
  {
    // The base fixture sets up the host and database first. Warnings raised on the way are then
    // dropped, so that traced() starts empty.
    ExCustObjsTest::SetUp();
    kit()->host().takeWarnings();
  }
  void TearDown() override
  {
    // Every tracer off again, so that no later test prints through them.
    for (const char* kind : {"Object", "Database", "Transaction", "RxEvent", "LongTansaction"}) {
      // Object is the one kind that asks for a selection, and the answer must be queued before the
      // command runs. For another kind it would stay in the queue.
      if (std::string(kind) == "Object") host->io.selections.push_back(everything());
      run("setreactor", {kind, "Remove"});
    }
    // Drops whatever the removals printed while the host is still there, before the base class
    // takes the fixture down.
    kit()->host().takeWarnings();
    ExCustObjsTest::TearDown();
  }
  OdDbSelectionSetPtr everything()
  {
    OdDbSelectionSetPtr set = OdDbSelectionSet::createObject(db.get());
    for (const OdDbObjectId& id : lines) set->append(id);
    return set;
  }
  OdDbObjectId addLine()
  {
    OdDbLinePtr made = OdDbLine::createObject();
    made->setDatabaseDefaults(db.get());
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    // The id is kept for everything(), which selects the lines made through this method. Both
    // smart pointers let go on return, so the tracers have seen the whole append by the time the
    // caller looks.
    lines.push_back(model->appendEntity(made.get()));
    return lines.back();
  }
  // The host's warnings since the last call, each with its count when it came more than once.
  std::vector<std::string> traced()
  {
    std::vector<std::string> out;
    // Taking the warnings also empties the host's list, so each call reports only what came after
    // the one before. Equal texts are merged into one entry with a count.
    for (const auto& warning : kit()->host().takeWarnings()) {
      std::string line = scriptedText(warning.first);
      if (warning.second > 1) line += " x" + std::to_string(warning.second);
      out.push_back(line);
    }
    return out;
  }
  std::string dbText() const
  {
    char text[16];
    // Only the low 32 bits of the address are printed, as eight hex digits. With "0x" and the
    // terminator that takes 11 of the 16 characters.
    std::snprintf(text, sizeof text, "0x%08X", unsigned(reinterpret_cast<std::uintptr_t>(db.get()) & 0xFFFFFFFFu));
    return text;
  }
  static std::string described(const OdDbObjectId& id)
  {
    char text[64];
    // The class name is padded to 24 columns and the handle right-aligned in at least 3, so the
    // handle field starts at index 26: one bracket, 24 for the name, one blank.
    std::snprintf(text, sizeof text, "<%-24s %3llX>", "AcDbLine", static_cast<unsigned long long>(OdUInt64(id.getHandle())));
    return text;
  }
  static void move(const OdDbObjectId& id)
  {
    // The line closes when this pointer goes out of scope, so the modified and closed
    // notifications have been sent once move() returns.
    OdDbLinePtr line = OdDbLine::castFrom(id.openObject(OdDbObject::kForWrite).get());
    line->setEndPoint(OdGePoint3d(5, 5, 0));
  }
  std::vector<OdDbObjectId> lines;
};

TEST_F(SetReactorTest, TheObjectTracerFollowsChangeEraseAndUndo)
{
  const OdDbObjectId a = addLine();
  // Queued after addLine(), because the set is built from the ids known at this moment; a line
  // added later would not be watched.
  host->io.selections.push_back(everything());
  run("setreactor", {"Object", "Add"});
  EXPECT_TRUE(traced().empty());
  move(a);
  const std::string prefix = "[OBJECT_REACTOR ] : ";
  // The closing message carries the handle alone, without the class name. Cutting described() at
  // index 26 leaves the handle and its closing bracket, and a new "<" goes in front.
  EXPECT_EQ((std::vector<std::string>{prefix + "openedForModify " + described(a), prefix + "modified " + described(a),
                                      prefix + "objectClosed <" + described(a).substr(26)}),
            traced());
  // Opens a new undo step after the move, so that undo() below takes back the erase.
  db->startUndoRecord();
  {
    OdDbObjectPtr line = a.openObject(OdDbObject::kForWrite);
    line->erase(true);
  }
  std::vector<std::string> erased = traced();
  ASSERT_FALSE(erased.empty());
  // Searched for instead of comparing the whole list, since erasing may print other lines around
  // this one.
  EXPECT_NE(std::find(erased.begin(), erased.end(), prefix + "erased " + described(a)), erased.end());
  db->undo();
  std::vector<std::string> undone = traced();
  EXPECT_NE(std::find(undone.begin(), undone.end(), prefix + "unerased " + described(a)), undone.end());
  // Removed: nothing more.
  host->io.selections.push_back(everything());
  run("setreactor", {"Object", "Remove"});
  move(a);
  EXPECT_TRUE(traced().empty());
}

TEST_F(SetReactorTest, TheDatabaseTracerAddedTwicePrintsOnce)
{
  const OdDbObjectId a = addLine();
  run("setreactor", {"Database", "Add"});
  // Were the second Add to attach another tracer, equal lines would be merged and come back from
  // traced() with " x2" at the end.
  run("setreactor", {"Database", "Add"});
  move(a);
  const std::string prefix = "[DB " + dbText() + "  ] : ";
  // Event names fill a column 16 wide, hence the run of blanks after "Modified".
  EXPECT_EQ((std::vector<std::string>{prefix + "OpenedForModify " + described(a), prefix + "Modified        " + described(a)}),
            traced());
  // A second line is needed to see an append: the first one was added before the tracer was
  // attached.
  const OdDbObjectId b = addLine();
  {
    OdDbObjectPtr line = b.openObject(OdDbObject::kForWrite);
    line->erase(true);
  }

  // This local hides the fixture's member of the same name, which still holds the ids.
  std::vector<std::string> lines = traced();
  EXPECT_NE(std::find(lines.begin(), lines.end(), prefix + "Appended        " + described(b)), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), prefix + "Erased          " + described(b)), lines.end());
  run("setreactor", {"Database", "Remove"});
  move(a);
  EXPECT_TRUE(traced().empty());
}

TEST_F(SetReactorTest, TheTransactionTracerCountsTheDepth)
{
  run("setreactor", {"Transaction", "Add"});
  db->startTransaction();
  db->startTransaction();
  db->endTransaction();
  db->endTransaction();
  db->startTransaction();
  db->abortTransaction();
  const std::string db_ = "[TRANSACT_REACTOR] : Database <" + dbText() + "> transaction #";
  // Depths run 1, 2, 2, 1 for the nested pair and 1, 1 for the aborted one. Depth 1 starts twice,
  // and the repeat is merged into its first entry, so "x2" stands at the top although the second
  // start came after both ends.
  EXPECT_EQ((std::vector<std::string>{
                db_ + "1 about to start. x2", db_ + "1 started. x2", db_ + "2 about to start.", db_ + "2 started.",
                db_ + "2 about to end.", db_ + "2 ended.", db_ + "1 about to end.",
                "[TRANSACT_REACTOR] : End called on outermost transaction.", db_ + "1 ended.",
                db_ + "1 about to abort.", db_ + "1 aborted."}),
            traced());
}

TEST_F(SetReactorTest, TheEventTracerSeesASaveAndNoChoiceChangesNothing)
{
  run("setreactor", {"RxEvent", "Add"});
  save(db.get(), kDbSaveDxf, 23);
  std::vector<std::string> lines = traced();
  // Only this line is looked for, as a save may raise further events.
  const std::string out = "[RXEVENT_REACTOR] : beginDxfOut DB = " + dbText();
  EXPECT_NE(std::find(lines.begin(), lines.end(), out), lines.end()) << (lines.empty() ? "" : lines[0]);
  run("setreactor", {"RxEvent", "Remove"});
  save(db.get(), kDbSaveDxf, 23);
  EXPECT_TRUE(traced().empty());
  // An empty answer to the first prompt (this host raises it as empty input): nothing changes.
  const OdDbObjectId a = addLine();
  // The throw comes at the first prompt, so "Add" is never acted on and the move below must stay
  // silent.
  EXPECT_THROW(run("setreactor", {"", "Add"}), OdError);
  move(a);
  EXPECT_TRUE(traced().empty());
}
}  // namespace setReactorTestFile
}  // namespace


namespace
{
namespace setReactorLongTransactionTestFile
{
using LongTransactionTracerTest = ExCustObjsTest;

// A new long transaction (no origin, no mapping yet): the name line, then the origin list.
TEST_F(LongTransactionTracerTest, ACheckOutPrintsItsNameTheDumpAndTheOriginList)
{
  OdStaticRxObject<OdDbgReactorIOMsg<OdDbgLongTransactionReactor>> tracer;
  // Set before the first notification, as the tracer prints through it. Its lines land in
  // host->io.printed and not among the host's warnings, which is why traced() plays no part here.
  tracer.m_io = &host->io;
  OdDbLongTransactionPtr transaction = OdDbLongTransaction::createObject();
  OdArray<OdDbObjectId> origins;
  origins.append(db->getModelSpaceId());
  // The notifications are called directly, with nothing really checked out. The new transaction
  // has an empty name, which prints as a pair of quotes.
  tracer.beginCheckOut(*transaction, origins);
  tracer.abortLongTransaction(*transaction);
  char model[64];
  std::snprintf(model, sizeof model, "<AcDbBlockTableRecord> (%llX)",
                static_cast<unsigned long long>(OdUInt64(db->getModelSpaceId().getHandle())));
  // The check-out prints four lines, the last naming the class and handle of the one origin; the
  // abort prints only its title and the name.
  EXPECT_EQ((std::vector<std::string>{"DrxDbgLongTransactionReactor::beginCheckOut", "Long transaction \"\"",
                                      "Original checkout list:", model, "DrxDbgLongTransactionReactor::abortLongTransaction",
                                      "Long transaction \"\""}),
            host->io.printed);
}
}  // namespace setReactorLongTransactionTestFile
}  // namespace
