// The notifications of deep clone and wblock clone: what a first use, a deferred chain and a
// refused call send, and reactors that leave during a notification.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/core/clone/OdDbCloneEvents.h"
#include "database/core/clone/OdDbIdMappingImpl.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbNewDrawing.h"
#include "database/core/database/OdRxEvent.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/core/clone/CloneTestDrawing.h"
#include "tests/database/core/database/CoreModuleTest.h"
#include "tests/database/core/support/CoreTestSupport.h"

namespace {
// Registers listeners with the event service, runs clone calls on empty object lists or fires a
// notification directly, and compares the names that arrive with the expected sequence. The
// listeners append to this one log, so it shows the order across reactors as well as within a
// call. It outlives the fixtures, so it has to be emptied before a test and again between two
// calls that are checked apart.
std::vector<std::string> g_log;

class CloneListener : public OdRxEventReactor
{
public:
  void beginDeepClone(OdDbDatabase*, OdDbIdMapping&) override { note("beginDeepClone"); }
  void beginDeepCloneXlation(OdDbIdMapping&) override { note("beginDeepCloneXlation"); }
  void abortDeepClone(OdDbIdMapping&) override { note("abortDeepClone"); }
  void endDeepClone(OdDbIdMapping&) override { note("endDeepClone"); }
  void beginWblockObjects(OdDbDatabase*, OdDbIdMapping&) override { note("beginWblockObjects"); }
  // Logs before it removes, so a reactor that takes another one off the service still leaves its
  // own line.
  void note(const char* what)
  {
    g_log.push_back(tag + what);
    if (removes && service) service->removeReactor(removes);
  }
  std::string tag;
  OdRxEventReactor* removes = nullptr;
  OdRxEvent* service = nullptr;
};

class CloneEventsTest : public CloneEventTest
{
protected:
  void SetUp() override
  {
    CloneEventTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    listen(&listener);
    g_log.clear();
  }
  // Fixture members, so they still exist when TearDown takes them off the service.
  OdStaticRxObject<CloneListener> listener, second;
};

TEST_F(CloneEventsTest, EmptyDeepCloneStillBracketsTheCopy)
{
  OdStaticRxObject<OdDbIdMappingImpl> map;
  src->deepCloneObjects(OdArray<OdDbObjectId>(), src->getNamedObjectsDictionaryId(), map);
  EXPECT_EQ((std::vector<std::string>{"beginDeepClone", "beginDeepCloneXlation", "endDeepClone"}), g_log);
}

TEST_F(CloneEventsTest, DeferredChainBeginsOnceAndRefusedCodesSendNothing)
{
  OdStaticRxObject<OdDbIdMappingImpl> refused;
  for (int code : {0, 3}) {
    EXPECT_THROW(src->wblockCloneObjects(OdArray<OdDbObjectId>(), dst->getNamedObjectsDictionaryId(), refused, code),
                 OdError);
  }
  EXPECT_TRUE(g_log.empty());

  OdStaticRxObject<OdDbIdMappingImpl> map;
  const OdDbObjectId owner = dst->getNamedObjectsDictionaryId();
  src->wblockCloneObjects(OdArray<OdDbObjectId>(), owner, map, 1, true);
  EXPECT_EQ((std::vector<std::string>{"beginDeepClone", "beginWblockObjects"}), g_log);
  g_log.clear();
  // Same map and owner as the deferred call, so this one closes the chain: the begin notifications
  // are not repeated, and translation and end follow.
  src->wblockCloneObjects(OdArray<OdDbObjectId>(), owner, map, 1, false);
  EXPECT_EQ((std::vector<std::string>{"beginDeepCloneXlation", "endDeepClone"}), g_log);
}

TEST_F(CloneEventsTest, ReactorRemovedDuringANotificationIsNotCalled)
{
  listener.tag = "a ";
  second.tag = "b ";
  listener.removes = &second;
  listener.service = service.get();
  // Registered after listener, so its turn has not come when listener's note removes it; called
  // first, it would also log "b endDeepClone".
  listen(&second);
  OdStaticRxObject<OdDbIdMappingImpl> map;
  odDbFireEndDeepClone(map);
  EXPECT_EQ((std::vector<std::string>{"a endDeepClone"}), g_log);
}

}  // namespace
