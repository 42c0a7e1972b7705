#include <gtest/gtest.h>
#include <cstdlib>
#include <set>
#include <string>
#include <type_traits>
#include <vector>
#include "database/core/audit/OdDbAuditController.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbHeaderVarKinds.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/io/OdDbLibraryInfo.h"
#include "database/core/io/OdDbReadDriver.h"
#include "database/filing/OdDbFiler.h"
#include "database/objects/OdDbHandle.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/core/database/CoreModuleTest.h"
#include "tests/database/core/support/CoreTestSupport.h"
#include "tests/support/TestSystemServices.h"

namespace
{
class Host : public OdDbHostAppServices2
{
public:
  std::set<std::u16string> present;
  std::vector<std::u16string> probes;
  std::vector<OdString> warnings;
  void warningText(const OdString& text) override { warnings.push_back(text); }

protected:
  bool fileExists(const OdString& name) override
  {
    std::u16string text(name.c_str(), static_cast<size_t>(name.getLength()));
    probes.push_back(text);
    return present.count(text) != 0;
  }
};
typedef OdStaticRxObject<Host> TestHost;

OdDbAuditInfo* g_auditSeen = nullptr;
class RecordingLoader : public OdDbDatabaseFilerController
{
public:
  void setAuditInfo(OdDbAuditInfo* audit) override
  {
    g_auditSeen = audit;
    OdDbDatabaseFilerController::setAuditInfo(audit);
  }
};
OdDbDatabaseFilerControllerPtr makeLoader(OdDbFiler*)
{
  return OdDbDatabaseFilerControllerPtr(OdRxObjectImpl<RecordingLoader>::createObject().get());
}

OdMemoryStreamPtr dwgStream(const char* version)
{
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  std::string bytes = std::string(version) + std::string(30, '\0');
  stream->putBytes(bytes.data(), static_cast<OdUInt32>(bytes.size()));
  stream->rewind();
  return stream;
}
}  // namespace

// The default contents need the module's classes (tables, dictionaries, records).
class CreateDatabaseTest : public CoreModuleTest
{
};

TEST_F(CreateDatabaseTest, KeepsTheHostAndBuildsTheDefaultContents)
{
  TestHost host;
  OdDbDatabasePtr imperial = host.createDatabase(true, 0);
  OdDbDatabasePtr metric = host.createDatabase(true, 1);
  ASSERT_FALSE(imperial.isNull());
  EXPECT_EQ(&host, imperial->appServices());
  EXPECT_EQ(&host, metric->appServices());
  EXPECT_EQ(12.0, imperial->getLIMMAX().x);
  EXPECT_EQ(420.0, metric->getLIMMAX().x);
  EXPECT_EQ(OdDbDatabase::desc(), host.databaseClass());
  for (OdDbDatabase* db : {imperial.get(), metric.get()}) {
    EXPECT_FALSE(db->getLayerZeroId().isNull());
    EXPECT_FALSE(db->getModelSpaceId().isNull());
    EXPECT_FALSE(db->getLinetypeContinuousId().isNull());
    EXPECT_EQ(db->getLayerZeroId(), db->getCLAYER());
    EXPECT_FALSE(db->getTEXTSTYLE().isNull());
  }
  EXPECT_EQ(1, metric->getMEASUREMENT());

  // Without defaults the database is empty but for the host's code page.
  OdDbDatabasePtr empty = host.createDatabase(false, 0);
  EXPECT_TRUE(empty->getBlockTableId().isNull());
  EXPECT_TRUE(empty->getLayerZeroId().isNull());
  EXPECT_EQ(&host, empty->appServices());
}

// A new drawing keeps every header default that is not an id, a date or a fresh identifier
// (the default contents fill the ids and dates in), has the dimension defaults of its measurement, and passes
// its own audit without a finding.
TEST_F(CreateDatabaseTest, NewDrawingHasEveryDefaultAndPassesItsOwnAudit)
{
  TestHost host;
  for (int measurement : {0, 1}) {
    OdDbDatabasePtr db = host.createDatabase(true, measurement);
    OdDbDatabasePtr reference = OdDbDatabase::createObject();
    OdDbDatabaseImpl::getImpl(reference.get())->setDefaults(measurement);
    std::vector<std::string> differing;
#define HDRVAR(order, NAME, Type, kind, imperial, metric, flags)                                      \
  if (kind != kHdrId && kind != kHdrDate && std::string(#NAME) != "FINGERPRINTGUID" && !(db->get##NAME() == reference->get##NAME())) \
    differing.push_back(#NAME);
#include "database/core/database/OdDbHeaderVars.def"
#undef HDRVAR
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) \
  if (!std::is_same<Type, OdDbObjectId>::value && !(db->get##NAME() == reference->get##NAME())) \
    differing.push_back(#NAME);
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
    EXPECT_EQ(std::vector<std::string>(), differing) << measurement;

    OdDbAuditInfo info;
    info.setFixErrors(false);
    odDbAuditDatabase(db.get(), &info);
    EXPECT_EQ(0, info.numErrors()) << measurement;
  }
}

TEST(DbHostAppServicesDb, ReadAndRecoverChooseTheirLoaders)
{
  coreRegisterClasses();
  TestHost host;
  odDbRegisterControllerFactory("OdDwgFileLoader", makeLoader);
  odDbRegisterControllerFactory("OdDwgRecover", makeLoader);
  OdMemoryStreamPtr stream = dwgStream("AC1015");
  OdDbDatabasePtr read = host.readStream(stream.get());
  EXPECT_EQ(nullptr, g_auditSeen);
  EXPECT_EQ(&host, read->appServices());

  OdDbAuditInfo audit;
  OdDbDatabasePtr recovered = host.recoverStream(stream.get(), &audit);
  EXPECT_EQ(&audit, g_auditSeen);
  EXPECT_TRUE(audit.fixErrors());
  // Without audit information a temporary one is made, set to fix, and freed afterwards.
  g_auditSeen = nullptr;
  host.recoverStream(stream.get());
  EXPECT_NE(nullptr, g_auditSeen);

  OdMemoryStreamPtr newer = dwgStream("AC1032");
  try {
    host.readStream(newer.get());
    ADD_FAILURE() << "a 2018 drawing must be refused";
  } catch (const OdError& error) {
    EXPECT_EQ(eInvalidFileVersion, error.code());
  }
  odDbRegisterControllerFactory("OdDwgFileLoader", nullptr);
  odDbRegisterControllerFactory("OdDwgRecover", nullptr);
}

TEST(DbHostAppServicesDb, XrefSearchInTheDrawingFolder)
{
  coreRegisterClasses();
  TestHost host;
  OdDbDatabasePtr db = host.createDatabase(false, 0);
  OdDbDatabaseImpl::getImpl(db.get())->m_fileName = OdString(u"/d/e/main.dwg");
  OdString out;
  EXPECT_TRUE(host.findFile(out, OdString(u"..\\x\\part"), db.get(), kXRefDrawing).isEmpty());
  const std::vector<std::u16string> expected = {u"..\\x\\part", u"part", u"\\d\\x\\part", u"\\d\\x\\part.dwg",
                                                u"\\d\\e\\part", u"\\d\\e\\part.dwg"};
  EXPECT_EQ(expected, host.probes);
}

TEST(DbHostAppServicesDb, ObjectWarningsNameTheObject)
{
  coreRegisterClasses();
  TestHost host;
  OdDbDatabasePtr db = host.createDatabase(false, 0);
  OdDbObjectId unloaded = db->idFromHandle(OdDbHandle(0x1F), true);
  host.warningForObject(eInvalidInput, unloaded);
  host.warningForObject(eInvalidInput, OdDbObjectId());
  ASSERT_EQ(2u, host.warnings.size());
  EXPECT_EQ(OdString(u"Invalid input\n(1F)"), host.warnings[0]);
  EXPECT_EQ(OdString(u"Invalid input"), host.warnings[1]);
  // The layout manager needs its class registered.
  try {
    host.layoutManager();
    ADD_FAILURE();
  } catch (const OdError& error) {
    EXPECT_EQ(eNotInitializedYet, error.code());
  }
}

namespace
{
class PlainServices : public TestSystemServices
{
public:
  PlainServices() : TestSystemServices(3) {}
  OdString messageText(OdResult code, va_list*) override { return odErrorMessageText(code); }
};
}  // namespace

TEST(DbModuleCreation, TheModuleIsMadeOnceAndFoundByNameAfterwards)
{
  // The kit's start and stop run in a child process so the other tests keep their state.
  EXPECT_EXIT(
      {
        static OdStaticRxObject<PlainServices> services;
        OdRxModule* first = odDbStartKit(&services);
        OdRxModule* second = odDbCreateDatabaseModule();
        bool same = first != nullptr && first == second && first->moduleName() == odDbDatabaseModuleName();
        bool running = odSystemServices() == &services;
        std::exit(same && running ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  OdString text;
  odDbGetProductVersion(text);
  EXPECT_EQ(OdString(u"Vidizu\u00AE for .dwg files 3.05.1.0"), text);
  EXPECT_EQ(OdString(u"Vizo Zedavi Zudaviza"), odDbGetLibraryInfo()->companyName());
  EXPECT_FALSE(odDbGetLibraryInfo()->legalNotice().isEmpty());
}
