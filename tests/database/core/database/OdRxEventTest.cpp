// The application event service: snapshot passes, editor-only variable notices, the
// registered service and its absence.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "database/core/clone/OdDbIdMappingImpl.h"

#include "database/core/database/OdRxEvent.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/core/database/CoreModuleTest.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odRxEventTestFile {

namespace
{
// Drives the application event service with recording reactors and compares what they heard, and
// in what order, with an expected list. The reactors append to this shared log, which is cleared
// before each new pass that is checked. Notices are raised either through the odDbFire functions,
// which look the service up in the runtime registry, or directly on the implementation the fixture
// holds. The attached reactors live on the test's stack, so each must be detached before its test
// ends, because the service outlives them.
std::vector<std::string> g_log;
std::string text(const OdString& s) { return OdAnsiString(s, 0).c_str(); }

// A reactor outside the editor family, so variable notices do not concern it. On the destroy
// notice it can also detach one reactor, attach another and throw, in that order, which lets a
// test disturb a pass from within.
class Plain : public OdRxEventReactor
{
public:
  explicit Plain(const char* tag) : m_tag(tag) {}
  void databaseConstructed(OdDbDatabase*) override { g_log.push_back(m_tag + " constructed"); }
  void databaseToBeDestroyed(OdDbDatabase*) override
  {
    // Logged before the actions, so a reactor that throws still leaves its line.
    g_log.push_back(m_tag + " destroyed");
    if (detach && service) service->removeReactor(detach);
    if (attach && service) service->addReactor(attach);
    if (fail) throw OdError(eInvalidInput);
  }
  std::string m_tag;
  // These pointers own nothing. A null detach or attach switches that action off, and neither
  // works until service is set.
  OdRxEventReactor* detach = nullptr;
  OdRxEventReactor* attach = nullptr;
  OdRxEvent* service = nullptr;
  bool fail = false;
};

// Belongs to the editor family and so also hears variable notices. It does not override
// databaseConstructed, so that notice leaves no line from it.
class Editor : public OdEditorReactor
{
public:
  explicit Editor(const char* tag) : m_tag(tag) {}
  void databaseToBeDestroyed(OdDbDatabase*) override { g_log.push_back(m_tag + " destroyed"); }
  void sysVarWillChange(OdDbDatabase*, const OdString& name) override
  {
    g_log.push_back(m_tag + " will " + text(name));
  }
  void sysVarChanged(OdDbDatabase*, const OdString& name) override
  {
    g_log.push_back(m_tag + " changed " + text(name));
  }
  std::string m_tag;
};

class RxEventTest : public CoreModuleTest
{
protected:
  void SetUp() override
  {
    CoreModuleTest::SetUp();
    // A fatal failure or a skip in the base SetUp only returns from that function. Without this
    // check the service would be initialised although the module may not be running.
    if (HasFatalFailure() || IsSkipped()) return;
    odRxEventInit();
    service = odRxEvent();
    // The cast gives null when the registered service is of another class, hence the assertions on
    // impl in the tests. The raw pointer owns nothing; service holds the reference.
    impl = dynamic_cast<OdRxEventImpl*>(service.get());
    // The module's own listeners (the database collection) are there before the test's.
    if (impl) base = impl->reactors().size();
    g_log.clear();
  }
  void TearDown() override
  {
    // Undoes SetUp in reverse: the fixture lets go of the service, then the service is shut down,
    // and the module goes last.
    impl = nullptr;
    service.release();
    odRxEventUninit();
    CoreModuleTest::TearDown();
  }
  OdRxEventPtr service;
  OdRxEventImpl* impl = nullptr;
  size_t base = 0;
};
}  // namespace

TEST_F(RxEventTest, DetachedDuringThePassIsSkippedAttachedWaits)
{
  ASSERT_NE(nullptr, impl);
  OdStaticRxObject<Plain> a("a"), b("b"), c("c"), late("late");
  a.service = impl;
  a.detach = &b;
  a.attach = &late;
  impl->addReactor(&a);
  impl->addReactor(&b);
  impl->addReactor(&c);
  // While a is being notified it removes b and adds late. The pass runs over a snapshot but skips
  // entries detached meanwhile, so b hears nothing, and late, absent from the snapshot, is first
  // called in the second pass.
  odDbFireDatabaseToBeDestroyed(nullptr);
  EXPECT_EQ((std::vector<std::string>{"a destroyed", "c destroyed"}), g_log);
  // Both actions are switched off so that the second pass runs over an unchanging list.
  a.attach = nullptr;
  a.detach = nullptr;
  g_log.clear();
  odDbFireDatabaseToBeDestroyed(nullptr);
  EXPECT_EQ((std::vector<std::string>{"a destroyed", "c destroyed", "late destroyed"}), g_log);
  // Only three are removed here because a already detached b during the first pass; the list must
  // then be back at its starting size.
  for (OdRxEventReactor* r : {static_cast<OdRxEventReactor*>(&a), static_cast<OdRxEventReactor*>(&c),
                              static_cast<OdRxEventReactor*>(&late)})
    impl->removeReactor(r);
  EXPECT_EQ(base, impl->reactors().size());
}

TEST_F(RxEventTest, VariableNoticesReachEditorReactorsOnly)
{
  ASSERT_NE(nullptr, impl);
  OdStaticRxObject<Plain> plain("plain");
  OdStaticRxObject<Editor> editor("editor");
  impl->addReactor(&plain);
  impl->addReactor(&editor);
  impl->addReactor(&editor);  // attached once, called once
  odDbFireDatabaseConstructed(nullptr);
  odDbFireHeaderVariableWillChange(nullptr, OdString(u"CLAYER"));
  odDbFireSysVarChanged(nullptr, OdString(u"TILEMODE"));
  // The header variable notice arrives through sysVarWillChange. The plain reactor contributes
  // only the construction line, which shows that both variable notices passed it by.
  EXPECT_EQ((std::vector<std::string>{"plain constructed", "editor will CLAYER", "editor changed TILEMODE"}), g_log);
  EXPECT_EQ(base + 2, impl->reactors().size());
  impl->removeReactor(&editor);
  EXPECT_EQ(base + 1, impl->reactors().size());
  g_log.clear();
  odDbFireHeaderVariableWillChange(nullptr, OdString(u"CLAYER"));
  EXPECT_TRUE(g_log.empty());
  impl->removeReactor(&editor);  // not attached: nothing changes
  EXPECT_EQ(base + 1, impl->reactors().size());
  impl->removeReactor(&plain);
}

// One editor service is registered under both keys, made through its class; the classes
// stand under their parents and only the service's own class makes objects.
TEST_F(RxEventTest, OneEditorServiceUnderBothKeys)
{
  ASSERT_NE(nullptr, impl);
  EXPECT_EQ(OdEditorImpl::desc(), service->isA());
  const OdEditorPtr editor = odEditor();
  ASSERT_FALSE(editor.isNull());
  // Both sides are compared as OdRxEvent pointers, so equality means that the two registry keys
  // lead to the same object.
  EXPECT_EQ(static_cast<OdRxEvent*>(editor.get()), service.get());
  const struct
  {
    OdRxClass* cls;
    OdRxClass* parent;
    bool made;
  } rows[] = {{OdRxEvent::desc(), OdRxObject::desc(), false},      {OdEditor::desc(), OdRxEvent::desc(), false},
              {OdRxEventImpl::desc(), OdEditor::desc(), false},    {OdEditorImpl::desc(), OdRxEventImpl::desc(), true},
              {OdRxEventReactor::desc(), OdRxObject::desc(), false}, {OdEditorReactor::desc(), OdRxEventReactor::desc(), false}};
  for (const auto& row : rows) {
    ASSERT_NE(nullptr, row.cls);
    SCOPED_TRACE(text(row.cls->getClassName()));
    EXPECT_EQ(row.parent, row.cls->getParentClass());
    bool made = false;
    // A class that makes no objects may return null or throw; both count as not made, so the
    // exception is swallowed.
    try {
      made = !row.cls->createInstance().isNull();
    } catch (const OdError&) {
    }
    EXPECT_EQ(row.made, made);
  }
  // An entry of another class is no service.
  OdRxDictionary* registry = odRuntimeRegistry();
  // Erasing returns the registered object, and kept holds it until it is put back. This must
  // happen before stranger goes out of scope, or the registry would still point at a dead stack
  // object.
  OdRxObjectPtr kept = registry->eraseByKey(OdString(u"OdEditor"));
  OdStaticRxObject<Plain> stranger("stranger");
  registry->insertOrReplace(OdString(u"OdEditor"), &stranger);
  // A wrong class under this key reads as no service at all and raises no error.
  EXPECT_TRUE(odEditor().isNull());
  registry->insertOrReplace(OdString(u"OdEditor"), kept.get());
}

TEST_F(RxEventTest, ReactorExceptionPassesOnAndLeavesTheServiceUsable)
{
  ASSERT_NE(nullptr, impl);
  OdStaticRxObject<Plain> bad("bad"), after("after");
  bad.fail = true;
  impl->addReactor(&bad);
  impl->addReactor(&after);
  // The exception reaches the caller and ends the pass at once, so the second reactor is not
  // called. The next pass must run normally, which shows that the failed one left no state behind
  // that blocks the service.
  EXPECT_THROW(odDbFireDatabaseToBeDestroyed(nullptr), OdError);
  EXPECT_EQ((std::vector<std::string>{"bad destroyed"}), g_log);
  impl->removeReactor(&bad);
  g_log.clear();
  odDbFireDatabaseToBeDestroyed(nullptr);
  EXPECT_EQ((std::vector<std::string>{"after destroyed"}), g_log);
  impl->removeReactor(&after);
}

TEST_F(RxEventTest, NoServiceSendsNothingAForeignOneIsRefused)
{
  OdStaticRxObject<Plain> plain("plain");
  impl->addReactor(&plain);
  OdRxDictionary* registry = odRuntimeRegistry();
  // Only the registry entry goes away. The implementation stays alive with plain still attached,
  // so the empty log below shows that the fire function finds its service through the registry.
  OdRxObjectPtr kept = registry->eraseByKey(OdString(u"OdRxEvent"));
  EXPECT_TRUE(odRxEvent().isNull());
  odDbFireDatabaseConstructed(nullptr);
  EXPECT_TRUE(g_log.empty());
  // An event service of another class than the kit's.
  class Foreign : public OdRxEvent
  {
  public:
    void addReactor(OdRxEventReactor*) override {}
    void removeReactor(OdRxEventReactor*) override {}
  };
  OdStaticRxObject<Foreign> foreign;
  registry->insertOrReplace(OdString(u"OdRxEvent"), &foreign);
  // Absence and a wrong class are treated differently: with no entry the notice is dropped
  // silently, while a foreign service makes the fire function throw.
  EXPECT_THROW(odDbFireHeaderVariableWillChange(nullptr, OdString(u"CLAYER")), OdError_NotThatKindOfClass);
  // Restored before foreign goes out of scope, so that the registry does not keep a pointer to a
  // destroyed object.
  registry->insertOrReplace(OdString(u"OdRxEvent"), kept.get());
  impl->removeReactor(&plain);
}

namespace
{
// Hears every copy notice, by name.
class Copier : public OdRxEventReactor
{
public:
  void beginDeepClone(OdDbDatabase*, OdDbIdMapping&) override { put("beginDeepClone"); }
  void beginDeepCloneXlation(OdDbIdMapping&) override { put("beginDeepCloneXlation"); }
  void abortDeepClone(OdDbIdMapping&) override { put("abortDeepClone"); }
  void endDeepClone(OdDbIdMapping&) override { put("endDeepClone"); }
  void beginWblockObjects(OdDbDatabase*, OdDbIdMapping&) override { put("beginWblockObjects"); }
  void wblockNotice(OdDbDatabase*) override { put("wblockNotice"); }
  // Each overload logs its own text here and in beginInsert, so a notice routed to the wrong
  // overload shows up in the comparison.
  void beginWblock(OdDbDatabase*, OdDbDatabase*) override { put("beginWblock"); }
  void beginWblock(OdDbDatabase*, OdDbDatabase*, const OdDbObjectId&) override { put("beginWblock block"); }
  void beginWblock(OdDbDatabase*, OdDbDatabase*, const OdGePoint3d&) override { put("beginWblock point"); }
  void otherWblock(OdDbDatabase*, OdDbIdMapping&, OdDbDatabase*) override { put("otherWblock"); }
  void abortWblock(OdDbDatabase*) override { put("abortWblock"); }
  void endWblock(OdDbDatabase*) override { put("endWblock"); }
  void beginInsert(OdDbDatabase*, const OdString&, OdDbDatabase*) override { put("beginInsert name"); }
  void beginInsert(OdDbDatabase*, const OdGeMatrix3d&, OdDbDatabase*) override { put("beginInsert matrix"); }
  void otherInsert(OdDbDatabase*, OdDbIdMapping&, OdDbDatabase*) override { put("otherInsert"); }
  void abortInsert(OdDbDatabase*) override { put("abortInsert"); }
  void endInsert(OdDbDatabase*) override { put("endInsert"); }
  // Optional hook, run inside the notice after the line is logged. It is tested before use because
  // calling an empty std::function throws.
  std::function<void()> during;

private:
  void put(const char* name)
  {
    g_log.push_back(name);
    if (during) during();
  }
};
}  // namespace

TEST_F(RxEventTest, CopyNoticesReachTheirOwnNotification)
{
  ASSERT_NE(nullptr, impl);
  OdStaticRxObject<Copier> copier;
  impl->addReactor(&copier);
  OdSmartPtr<OdDbIdMappingImpl> map = OdRxObjectImpl<OdDbIdMappingImpl>::createObject();
  OdDbIdMapping& m = *map;
  const OdGeMatrix3d identity;
  struct Case
  {
    const char* expected;
    std::function<void(OdRxEventImpl&)> fire;
  };
  // Each row pairs the expected line with the call that should produce it. The lambdas capture m
  // and identity by reference, which both outlive the table, and the type of the third argument
  // selects the beginWblock overload.
  const Case cases[] = {
      {"beginDeepClone", [&](OdRxEventImpl& s) { s.fireBeginDeepClone(nullptr, m); }},
      {"beginDeepCloneXlation", [&](OdRxEventImpl& s) { s.fireBeginDeepCloneXlation(m); }},
      {"abortDeepClone", [&](OdRxEventImpl& s) { s.fireAbortDeepClone(m); }},
      {"endDeepClone", [&](OdRxEventImpl& s) { s.fireEndDeepClone(m); }},
      {"beginWblockObjects", [&](OdRxEventImpl& s) { s.fireBeginWblockObjects(nullptr, m); }},
      {"wblockNotice", [&](OdRxEventImpl& s) { s.fireWblockNotice(nullptr); }},
      {"beginWblock", [&](OdRxEventImpl& s) { s.fireBeginWblock(nullptr, nullptr); }},
      {"beginWblock block", [&](OdRxEventImpl& s) { s.fireBeginWblock(nullptr, nullptr, OdDbObjectId()); }},
      {"beginWblock point", [&](OdRxEventImpl& s) { s.fireBeginWblock(nullptr, nullptr, OdGePoint3d()); }},
      {"otherWblock", [&](OdRxEventImpl& s) { s.fireOtherWblock(nullptr, m, nullptr); }},
      {"abortWblock", [&](OdRxEventImpl& s) { s.fireAbortWblock(nullptr); }},
      {"endWblock", [&](OdRxEventImpl& s) { s.fireEndWblock(nullptr); }},
      {"beginInsert name", [&](OdRxEventImpl& s) { s.fireBeginInsert(nullptr, OdString(u"B"), nullptr); }},
      {"beginInsert matrix", [&](OdRxEventImpl& s) { s.fireBeginInsert(nullptr, identity, nullptr); }},
      {"otherInsert", [&](OdRxEventImpl& s) { s.fireOtherInsert(nullptr, m, nullptr); }},
      {"abortInsert", [&](OdRxEventImpl& s) { s.fireAbortInsert(nullptr); }},
      {"endInsert", [&](OdRxEventImpl& s) { s.fireEndInsert(nullptr); }},
  };
  for (const Case& c : cases) {
    g_log.clear();
    c.fire(*impl);
    // Comparing the whole log and not just its first line also proves that no second notification
    // was sent.
    EXPECT_EQ((std::vector<std::string>{c.expected}), g_log);
  }
  impl->removeReactor(&copier);
}

TEST_F(RxEventTest, CopyNoticeHoldsTheServiceLockWhileReactorsRun)
{
  ASSERT_NE(nullptr, impl);
  OdStaticRxObject<Copier> copier, late;
  impl->addReactor(&copier);
  // Atomic because the other thread writes it while the hook reads it.
  std::atomic<bool> attached(false);
  // Starts as true, so the check at the end fails if the hook never ran.
  bool attachedDuringPass = true;
  std::thread other;
  bool started = false;
  copier.during = [&] {
    // Guards against a second start: assigning to a std::thread that is still joinable ends the
    // program.
    if (started) return;
    started = true;
    // Another thread attaching a reactor waits for the lock until the pass is over.
    other = std::thread([&] {
      impl->addReactor(&late);
      attached = true;
    });
    // Gives the other thread time to reach addReactor. The flag is then read inside the hook,
    // while the pass still holds the lock.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    attachedDuringPass = attached;
  };
  OdSmartPtr<OdDbIdMappingImpl> map = OdRxObjectImpl<OdDbIdMappingImpl>::createObject();
  impl->fireBeginDeepClone(nullptr, *map);
  // The join has to wait until the fire call has returned. Inside the hook it would deadlock,
  // since the other thread waits for the lock that the pass holds. It also makes sure that late is
  // attached before the size is checked.
  other.join();
  EXPECT_FALSE(attachedDuringPass);
  // One line only: late was attached after the pass and did not hear this notice.
  EXPECT_EQ((std::vector<std::string>{"beginDeepClone"}), g_log);
  EXPECT_EQ(base + 2, impl->reactors().size());
  impl->removeReactor(&late);
  impl->removeReactor(&copier);
}

}  // namespace odRxEventTestFile
}  // namespace
