#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/io/OdDbDatabaseFilerController.h"
#include "database/objects/OdDbHandle.h"
#include "database/objects/OdDbStub.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/core/support/CoreTestSupport.h"

namespace
{
class RecordingMeter : public OdDbHostAppProgressMeter
{
public:
  std::vector<std::string> calls;
  void start(const OdString& text) override { calls.push_back("start " + std::string(text.ansiChars())); }
  void stop() override { calls.push_back("stop"); }
  void meterProgress() override { calls.push_back("step"); }
  void setLimit(int max) override { calls.push_back("limit " + std::to_string(max)); }
};

class MeterHost : public OdDbHostAppServices2
{
public:
  RecordingMeter meter;
  int released = 0;
  OdDbHostAppProgressMeter* newProgressMeter() override { return &meter; }
  void releaseProgressMeter(OdDbHostAppProgressMeter* given) override { released += given == &meter ? 1 : 0; }
};
}  // namespace

TEST(DbFilerController, WritingStartsTheHostMeterAndClearsSaveMarks)
{
  coreRegisterClasses();
  OdStaticRxObject<MeterHost> host;
  OdDbDatabasePtr db = host.createDatabase(false, 0);
  OdDbObjectId id = db->idFromHandle(OdDbHandle(0x40), true);
  id.stub()->setFlags(0x20 | 0x40, true);
  OdDbDatabaseImpl::getImpl(db.get())->m_currentVersion = 23;
  OdDbDatabaseImpl::getImpl(db.get())->m_currentMaintenance = 6;

  OdSmartPtr<OdDbDatabaseFilerController> writer = OdRxObjectImpl<OdDbDatabaseFilerController>::createObject();
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  writer->setStream(stream.get());
  writer->beginWriting(db.get());
  OdInt32 maintenance = 0;
  EXPECT_EQ(23, writer->dwgVersion(&maintenance));
  EXPECT_EQ(6, maintenance);
  EXPECT_FALSE(id.stub()->flagsSet(0x20 | 0x40));
  ASSERT_EQ(2u, host.meter.calls.size());
  EXPECT_EQ(0u, host.meter.calls[0].find("start Saving to MemoryStream"));
  EXPECT_EQ("limit " + std::to_string(db->idCount()), host.meter.calls[1]);
  // Each object filed steps the meter through the filer's controller.
  OdDbFilerController* controller = writer.get();
  controller->meterProgress();
  EXPECT_EQ("step", host.meter.calls.back());
  writer->end();
  EXPECT_EQ("stop", host.meter.calls.back());
  EXPECT_EQ(1, host.released);
  EXPECT_EQ(nullptr, writer->progressMeter());
  const size_t calls = host.meter.calls.size();
  controller->meterProgress();  // no meter any more: nothing
  EXPECT_EQ(calls, host.meter.calls.size());
  writer->setDatabase(nullptr);

  EXPECT_EQ(eUnsupportedMethod, writer->unsupported(1, nullptr, nullptr));
  EXPECT_TRUE(writer->isDwg());
  void* list = &list;
  writer->objectListRequest(0, &list);
  EXPECT_EQ(nullptr, list);
}

TEST(DbFilerController, AttachMakesTheControllerTheDatabasesFileController)
{
  OdDbDatabasePtr db = coreNewDatabase();
  OdSmartPtr<OdDbDatabaseFilerController> loader = OdRxObjectImpl<OdDbDatabaseFilerController>::createObject();
  RecordingMeter meter;
  loader->attach(db.get(), &meter);
  EXPECT_EQ(loader.get(), OdDbDatabaseImpl::getImpl(db.get())->m_pFileController.get());
  EXPECT_EQ(db.get(), loader->database());
  EXPECT_EQ(&meter, loader->progressMeter());
  OdDbDatabaseImpl::getImpl(db.get())->m_pFileController = OdSmartPtr<OdDbFilerController>();
  loader->setDatabase(nullptr);
}

TEST(DbFilerController, MultiThreadedLoadingTable)
{
  OdSmartPtr<OdDbDatabaseFilerController> loader = OdRxObjectImpl<OdDbDatabaseFilerController>::createObject();
  EXPECT_TRUE(loader->isMTLoadable(1));
  EXPECT_FALSE(loader->isMTLoadable(73));  // multiline styles
  EXPECT_FALSE(loader->isMTLoadable(82));  // layouts
  EXPECT_FALSE(loader->isMTLoadable(500)); // outside the empty table
  loader->resetMTLoadable(2);
  loader->setMTLoadable(501, false);
  loader->setMTLoadable(499, false);  // below 500: nothing
  loader->setMTLoadable(900, true);   // outside: nothing
  EXPECT_FALSE(loader->isMTLoadable(501));
  loader->addReference(OdDbObjectId(), 0);
  loader->setMTLoading(true);
  EXPECT_TRUE(loader->isMTLoading());
  EXPECT_TRUE(loader->references().isEmpty());
  loader->setMTLoading(false);
  EXPECT_FALSE(loader->isMTLoading());
}
