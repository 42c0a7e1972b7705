// The conveyor stage classes of the explode collector: loaded on first use, kept to the root
// module's stop, or only for the collector's life when no root module runs.
#include <gtest/gtest.h>
#include "database/entities/OdGiDrawObjectForExplode.h"
#include "graphics/conveyor/nodes/OdGiModelToViewProc.h"
#include "graphics/conveyor/nodes/OdGiXform.h"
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

TEST_F(ExplodeConveyorClassesModuleTest, TheFirstCollectorLoadsThemUntilTheRootModuleStops)
{
  ASSERT_FALSE(conveyorRegistered()) << "nothing else of this program registers the conveyor";
  { OdGiDrawObjectForExplode collector; }
  EXPECT_TRUE(conveyorRegistered());
  { OdGiDrawObjectForExplode second; }
  EXPECT_TRUE(conveyorRegistered());
  stopModule();
  EXPECT_FALSE(conveyorRegistered());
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
