// The core's classes and services come and go with the database module once the core is
// started: the id mapping, the event service and the protocol extensions; the DWG streams
// once the DWG filers have taken their place in the module's sequences.
#include <gtest/gtest.h>

#include "database/core/clone/OdDbIdMapping.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdRxEvent.h"
#include "database/core/pe/OdDbBasePE.h"
#include "database/objects/OdDbProxyData.h"
#include "filers/dwg/OdDwgFileStream.h"
#include "filers/dwg/OdDwgFilersInit.h"
#include "filers/dwg/OdDwgStream.h"
#include "filers/dwg/OdStreamWithCrc.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"
#include "tests/database/core/database/CoreModuleTest.h"

namespace {
// The core's and the DWG filers' hooks are in place before the module starts, as in a
// running kit.
class CoreDwgFilersTest : public CoreModuleTest
{
protected:
  void SetUp() override
  {
    odDbCoreInit();
    odDwgFilersAttach();
    CoreModuleTest::SetUp();
  }
  void TearDown() override
  {
    CoreModuleTest::TearDown();
    odDwgFilersDetach();
  }
};

bool listed(const char16_t* name)
{
  OdRxDictionaryPtr classes = odRuntimeClassDictionary();
  return !classes.isNull() && classes->containsKey(OdString(name));
}

TEST_F(CoreDwgFilersTest, ModuleStartRegistersTheStreamsAndStopTakesThemOut)
{
  ASSERT_NE(nullptr, OdDwgStream::desc());
  EXPECT_NE(nullptr, OdDwgR24FileSplitStream::desc());
  EXPECT_NE(nullptr, OdStreamWithCrc32::desc());
  EXPECT_TRUE(listed(u"OdDwgFileStream"));
  EXPECT_TRUE(listed(u"OdStreamWithCrc16"));
  EXPECT_NE(nullptr, odDbProxyDwgStreamServices());
  // A stream made through its class is a DWG filer of the running kit.
  OdRxObjectPtr made = OdDwgStream::desc()->createInstance();
  EXPECT_FALSE(OdDwgStream::castFrom(made.get()).isNull());
  made.release();

  stopModule();
  EXPECT_EQ(nullptr, OdDwgStream::desc());
  EXPECT_EQ(nullptr, OdStreamWithCrc::desc());
  EXPECT_EQ(nullptr, odDbProxyDwgStreamServices());
}

// Without the DWG filers' start the module registers no stream class.
class CoreWithoutDwgFilersTest : public CoreModuleTest
{
protected:
  void SetUp() override
  {
    odDbCoreInit();
    odDwgFilersDetach();
    CoreModuleTest::SetUp();
  }
};

TEST_F(CoreWithoutDwgFilersTest, ModuleStartLeavesTheStreamsOut)
{
  EXPECT_EQ(nullptr, OdDwgStream::desc());
  EXPECT_EQ(nullptr, odDbProxyDwgStreamServices());
}

// A module stopped and started again registers the streams again.
TEST_F(CoreDwgFilersTest, RestartedModuleRegistersTheStreamsAgain)
{
  stopModule();
  ASSERT_EQ(nullptr, OdDwgStream::desc());
  module().initApplication();
  m_running = true;
  EXPECT_NE(nullptr, OdDwgStream::desc());
  EXPECT_NE(nullptr, odDbProxyDwgStreamServices());
}

TEST_F(CoreDwgFilersTest, ModuleStartRegistersTheMappingTheEventServiceAndTheExtensions)
{
  ASSERT_NE(nullptr, OdDbIdMapping::desc());
  EXPECT_FALSE(odDbCreateIdMapping(7).isNull());
  EXPECT_FALSE(odRxEvent().isNull());
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  EXPECT_FALSE(OdDbBaseDatabasePE::castFrom(db.get()).isNull());
  db.release();

  stopModule();
  EXPECT_EQ(nullptr, OdDbIdMapping::desc());
  EXPECT_EQ(nullptr, OdDbBaseDatabasePE::desc());
}

}  // namespace
