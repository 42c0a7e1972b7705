// The command registry: groups, names, lookup order, runs with their notifications, removal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/edit/OdEdCommandContext.h"
#include "runtime/edit/OdEdCommandStack.h"
#include "runtime/edit/OdEdException.h"

namespace {
std::vector<std::string> g_log;

std::string narrow(const OdString& s)
{
  std::string r;
  for (int i = 0; i < s.getLength(); ++i) r += char(s.getAt(i));
  return r;
}

void runA(OdEdCommandContext*) { g_log.push_back("run A"); }
void runB(OdEdCommandContext*) { g_log.push_back("run B"); }
void cancels(OdEdCommandContext*) { throw OdEdCancel(); }
void emptyInput(OdEdCommandContext*) { throw OdEdEmptyInput(); }
void fails(OdEdCommandContext*) { throw OdError(eInvalidIndex); }

class Recorder : public OdEdCommandStackReactor
{
public:
  std::string name;
  OdEdCommandStack* stack = nullptr;
  OdEdCommandStackReactor* victim = nullptr;  // removed at the first start
  OdEdCommandPtr supply;
  void commandAdded(OdEdCommand* c) override { g_log.push_back(name + " added " + narrow(c->globalName())); }
  void commandWillBeRemoved(OdEdCommand* c) override { g_log.push_back(name + " removing " + narrow(c->globalName())); }
  void commandWillStart(OdEdCommand*, OdEdCommandContext*) override
  {
    g_log.push_back(name + " start");
    if (victim) stack->removeReactor(victim);
  }
  void commandEnded(OdEdCommand*, OdEdCommandContext*) override { g_log.push_back(name + " ended"); }
  void commandCancelled(OdEdCommand*, OdEdCommandContext*) override { g_log.push_back(name + " cancelled"); }
  void commandFailed(OdEdCommand*, OdEdCommandContext*) override { g_log.push_back(name + " failed"); }
  OdEdCommandPtr unknownCommand(const OdString&, OdEdCommandContext*) override { return supply; }
};

class CommandStack : public ::testing::Test
{
protected:
  void SetUp() override
  {
    OdEdCommandContext::rxInit();
    OdEdCommand::rxInit();
    OdEdCommandStackReactor::rxInit();
    OdEdCommandStack::rxInit();
    stack = OdEdCommandStack::createObject();
    g_log.clear();
  }
  void TearDown() override
  {
    stack = nullptr;
    OdEdCommandStack::rxUninit();
    OdEdCommandStackReactor::rxUninit();
    OdEdCommand::rxUninit();
    OdEdCommandContext::rxUninit();
  }
  int codeOf(void (*f)(OdEdCommandStack*)) const
  {
    try {
      f(stack.get());
    } catch (const OdError& e) {
      return int(e.code());
    }
    return 0;
  }
  OdEdCommandStackPtr stack;
};

TEST_F(CommandStack, NamesIgnoreCaseGroupsDoNot)
{
  stack->addCommand(u"Edit", u"LINE", u"LINE", 0, runA);
  EXPECT_EQ(27, codeOf([](OdEdCommandStack* s) { s->addCommand(u"Edit", u"line", u"other", 0, runB); }));
  stack->addCommand(u"EDIT", u"line", u"line", 0, runB);
  EXPECT_EQ("run A", (stack->executeCommand(u"line", nullptr, 3, u"Edit"), g_log.back()));
  EXPECT_EQ("run B", (stack->executeCommand(u"LINE", nullptr, 3, u"EDIT"), g_log.back()));
  // Without a group the newest group wins.
  stack->executeCommand(u"Line", nullptr);
  EXPECT_EQ("run B", g_log.back());
  // A local name may equal another command's global name.
  stack->addCommand(u"Edit", u"COPY", u"LINE2", 0, runB);
  stack->addCommand(u"Edit", u"LINE2", u"L2", 0, runA);
  EXPECT_EQ(u"COPY", std::u16string(stack->lookupCommand(u"line2", 2, u"Edit")->globalName().c_str()));
  EXPECT_EQ(u"LINE2", std::u16string(stack->lookupCommand(u"line2", 1, u"Edit")->globalName().c_str()));
  EXPECT_EQ(u"COPY", std::u16string(stack->lookupCommand(u"line2", 3, u"Edit")->globalName().c_str()));
  EXPECT_EQ(nullptr, stack->lookupCommand(u"L2", 1, u"Edit").get());
  EXPECT_EQ(nullptr, stack->lookupCommand(u"LINE", 3, u"Nope").get());
}

TEST_F(CommandStack, EmptyLocalNamesCollide)
{
  stack->addCommand(u"G", u"ONE", OdString(), 0, runA);
  EXPECT_EQ(27, codeOf([](OdEdCommandStack* s) { s->addCommand(u"G", u"TWO", OdString(), 0, runA); }));
  EXPECT_EQ(nullptr, stack->lookupCommand(u"TWO", 1, u"G").get());
  // A failed add into a new group leaves that group, empty.
  stack->addCommand(u"H", u"ONE", u"ONE", 0, runA);
  EXPECT_EQ(27, codeOf([](OdEdCommandStack* s) { s->addCommand(u"H", u"ONE", u"X", 0, runA); }));
  int groups = 0;
  for (OdRxIteratorPtr it = stack->newGroupIterator(); !it->atEnd(); it->advance()) ++groups;
  EXPECT_EQ(2, groups);
}

TEST_F(CommandStack, RemovingTheLastCommandRemovesTheGroup)
{
  stack->addCommand(u"G", u"ONE", u"ONE", 0, runA);
  stack->addCommand(u"G", u"TWO", u"TWO", 0, runA);
  int commands = 0;
  for (OdRxIteratorPtr it = stack->newIterator(); !it->atEnd(); it->advance()) ++commands;
  EXPECT_EQ(2, commands);
  stack->removeCommand(u"G", u"one");
  EXPECT_EQ(5, codeOf([](OdEdCommandStack* s) { s->removeCommand(u"G", u"ONE"); }));
  EXPECT_EQ(5, codeOf([](OdEdCommandStack* s) { s->removeCommand(u"Q", u"ONE"); }));
  stack->removeCommand(u"G", u"TWO");
  EXPECT_EQ(38, codeOf([](OdEdCommandStack* s) { s->newGroupCommandIterator(u"G"); }));
  stack->removeGroup(u"absent");  // nothing happens
}

TEST_F(CommandStack, NotificationsOfARun)
{
  OdRxObjectImpl<Recorder> r1, r2;
  r1.name = "r1";
  r2.name = "r2";
  r1.stack = stack.get();
  r1.victim = &r2;
  stack->addReactor(&r1);
  stack->addReactor(&r2);
  stack->addReactor(&r1);  // once only
  EXPECT_EQ(2u, stack->reactors().length());
  OdEdCommand* a = stack->addCommand(u"G", u"A", u"A", 0, runA);
  EXPECT_EQ((std::vector<std::string>{"r1 added A", "r2 added A"}), g_log);
  g_log.clear();
  stack->executeCommand(a, nullptr);
  // r1 removes r2 in its start notification, so r2 hears nothing of the run.
  EXPECT_EQ((std::vector<std::string>{"r1 start", "run A", "r1 ended"}), g_log);
  stack->removeReactor(&r1);
}

TEST_F(CommandStack, CancelsAndFailures)
{
  OdRxObjectImpl<Recorder> r;
  r.name = "r";
  stack->addReactor(&r);
  stack->addCommand(u"G", u"CANCEL", u"CANCEL", 0, cancels);
  stack->addCommand(u"G", u"EMPTY", u"EMPTY", 0, emptyInput);
  stack->addCommand(u"G", u"FAIL", u"FAIL", 0, fails);
  g_log.clear();
  EXPECT_THROW(stack->executeCommand(u"CANCEL", nullptr), OdEdCancel);
  EXPECT_EQ((std::vector<std::string>{"r start", "r cancelled"}), g_log);
  g_log.clear();
  try {
    stack->executeCommand(u"EMPTY", nullptr);
    ADD_FAILURE();
  } catch (const OdEdEmptyInput&) {
    ADD_FAILURE() << "leaves as a plain cancel";
  } catch (const OdEdCancel& c) {
    EXPECT_EQ("Exception: OdEdEmptyInput()", narrow(c.description()));
  }
  EXPECT_EQ("r cancelled", g_log.back());
  g_log.clear();
  try {
    stack->executeCommand(u"FAIL", nullptr);
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidIndex, e.code());
  }
  EXPECT_EQ("r failed", g_log.back());
  // A name no group holds runs what a reactor supplies.
  r.supply = stack->lookupCommand(u"FAIL");
  stack->removeCommand(u"G", u"FAIL");
  g_log.clear();
  EXPECT_THROW(stack->executeCommand(u"whatever", nullptr), OdError);
  EXPECT_EQ((std::vector<std::string>{"r start", "r failed"}), g_log);
  r.supply = OdEdCommandPtr();
  stack->removeReactor(&r);
}

}  // namespace
