// The conveyor stage classes of the explode collector: held by the database module while it
// runs, or loaded by the collector for its own life when no module runs.
#include <gtest/gtest.h>
#include "database/entities/OdGiDrawObjectForExplode.h"
#include "graphics/conveyor/nodes/OdGiModelToViewProc.h"
#include "graphics/conveyor/nodes/OdGiXform.h"
#include "graphics/gi/OdGiModuleObject.h"
#include "tests/database/core/database/CoreModuleTest.h"
#include "tests/database/module/DbModuleTestSupport.h"

namespace {
namespace odGiExplodeConveyorClassesTestFile {

bool conveyorRegistered() { return OdGiXform::desc() && OdGiModelToViewProc::desc(); }

class ExplodeConveyorClassesModuleTest : public CoreModuleTest
{
};

class ExplodeConveyorClassesRuntimeTest : public DbRuntimeTest
{
};

TEST_F(ExplodeConveyorClassesModuleTest, TheDatabaseModuleHoldsThemUntilItStops)
{
  // The database module's start holds the graphics-interface module, so the classes are there
  // before any collector, a collector takes no load of its own, and the module's stop ends them.
  ASSERT_TRUE(conveyorRegistered());
  ASSERT_NE(nullptr, odGiModule());
  const OdInt32 held = odGiModule()->numRefs();
  {
    OdGiDrawObjectForExplode collector;
    EXPECT_EQ(held, odGiModule()->numRefs());
  }
  EXPECT_TRUE(conveyorRegistered());
  EXPECT_EQ(held, odGiModule()->numRefs());
  stopModule();
  EXPECT_FALSE(conveyorRegistered());
  EXPECT_EQ(nullptr, odGiModule());
}

TEST_F(ExplodeConveyorClassesRuntimeTest, WithoutARootModuleTheyLastAsLongAsTheCollector)
{
  ASSERT_FALSE(conveyorRegistered()) << "nothing else of this program registers the conveyor";
  {
    OdGiDrawObjectForExplode collector;
    EXPECT_TRUE(conveyorRegistered());
  }
  EXPECT_FALSE(conveyorRegistered());
}

}  // namespace odGiExplodeConveyorClassesTestFile
}  // namespace
