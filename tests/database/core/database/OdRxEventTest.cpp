// The application event service: snapshot passes, editor-only variable notices, the
// registered service and its absence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/core/database/OdRxEvent.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/core/database/CoreModuleTest.h"

namespace
{
std::vector<std::string> g_log;
std::string text(const OdString& s) { return OdAnsiString(s, 0).c_str(); }

class Plain : public OdRxEventReactor
{
public:
  explicit Plain(const char* tag) : m_tag(tag) {}
  void databaseConstructed(OdDbDatabase*) override { g_log.push_back(m_tag + " constructed"); }
  void databaseToBeDestroyed(OdDbDatabase*) override
  {
    g_log.push_back(m_tag + " destroyed");
    if (detach && service) service->removeReactor(detach);
    if (attach && service) service->addReactor(attach);
    if (fail) throw OdError(eInvalidInput);
  }
  std::string m_tag;
  OdRxEventReactor* detach = nullptr;
  OdRxEventReactor* attach = nullptr;
  OdRxEvent* service = nullptr;
  bool fail = false;
};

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
    if (HasFatalFailure() || IsSkipped()) return;
    odRxEventInit();
    service = odRxEvent();
    impl = dynamic_cast<OdRxEventImpl*>(service.get());
    g_log.clear();
  }
  void TearDown() override
  {
    impl = nullptr;
    service.release();
    odRxEventUninit();
    CoreModuleTest::TearDown();
  }
  OdRxEventPtr service;
  OdRxEventImpl* impl = nullptr;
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
  odDbFireDatabaseToBeDestroyed(nullptr);
  EXPECT_EQ((std::vector<std::string>{"a destroyed", "c destroyed"}), g_log);
  a.attach = nullptr;
  a.detach = nullptr;
  g_log.clear();
  odDbFireDatabaseToBeDestroyed(nullptr);
  EXPECT_EQ((std::vector<std::string>{"a destroyed", "c destroyed", "late destroyed"}), g_log);
  for (OdRxEventReactor* r : {static_cast<OdRxEventReactor*>(&a), static_cast<OdRxEventReactor*>(&c),
                              static_cast<OdRxEventReactor*>(&late)})
    impl->removeReactor(r);
  EXPECT_EQ(0u, impl->reactors().size());
}

TEST_F(RxEventTest, VariableNoticesReachEditorReactorsOnly)
{
  ASSERT_NE(nullptr, impl);
  OdStaticRxObject<Plain> plain("plain");
  OdStaticRxObject<Editor> editor("editor");
  impl->addReactor(&plain);
  impl->addReactor(&editor);
  impl->addReactor(&editor);  // twice attached, twice called
  odDbFireDatabaseConstructed(nullptr);
  odDbFireHeaderVariableWillChange(nullptr, OdString(u"CLAYER"));
  odDbFireSysVarChanged(nullptr, OdString(u"TILEMODE"));
  EXPECT_EQ((std::vector<std::string>{"plain constructed", "editor will CLAYER", "editor will CLAYER",
                                      "editor changed TILEMODE", "editor changed TILEMODE"}),
            g_log);
  impl->removeReactor(&editor);
  EXPECT_EQ(2u, impl->reactors().size());
  impl->removeReactor(&editor);
  impl->removeReactor(&plain);
}

TEST_F(RxEventTest, ReactorExceptionPassesOnAndLeavesTheServiceUsable)
{
  ASSERT_NE(nullptr, impl);
  OdStaticRxObject<Plain> bad("bad"), after("after");
  bad.fail = true;
  impl->addReactor(&bad);
  impl->addReactor(&after);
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
  EXPECT_THROW(odDbFireHeaderVariableWillChange(nullptr, OdString(u"CLAYER")), OdError_NotThatKindOfClass);
  registry->insertOrReplace(OdString(u"OdRxEvent"), kept.get());
  impl->removeReactor(&plain);
}
