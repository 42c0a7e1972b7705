// Library texts and the database module.
#include "database/core/io/OdDbLibraryInfo.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxStaticModule.h"

OdDbLibraryInfo::OdDbLibraryInfo() = default;
OdDbLibraryInfo::~OdDbLibraryInfo() = default;

namespace
{
const char16_t kProductName[] = u"Vidizu\u00AE for .dwg files";
const char16_t kCompanyName[] = u"Vizo Zedavi Zudaviza";
const char16_t kLegalNotice[] = u"Copyright \u00A9 Vizo Zedavi Zudaviza. All rights reserved.";
const char16_t kProductVersion[] = u"Vidizu\u00AE for .dwg files 3.05.1.0";

class DbLibraryInfo : public OdDbLibraryInfo
{
public:
  OdString productName() const override { return OdString(kProductName); }
  OdString companyName() const override { return OdString(kCompanyName); }
  OdString legalNotice() const override { return OdString(kLegalNotice); }
  OdString productVersion() const override { return OdString(kProductVersion); }
  OdString buildComments() const override { return OdString(); }
};

// Stands in while no module of that name is linked into the static module table: the
// database classes then register themselves through their own list.
class CoreDatabaseModule : public OdRxModule
{
public:
  void initApplication() override {}
  void uninitApplication() override {}
};

OdRxModule* createCoreDatabaseModule(const OdString& name)
{
  return OdRxStaticModule<CoreDatabaseModule>::createModule(name);
}
}  // namespace

const OdDbLibraryInfo* odDbGetLibraryInfo()
{
  static const DbLibraryInfo info;
  return &info;
}

void odDbGetProductName(OdString& out) { out = kProductName; }
void odDbGetCompanyName(OdString& out) { out = kCompanyName; }
void odDbGetLegalNotice(OdString& out) { out = kLegalNotice; }
void odDbGetProductVersion(OdString& out) { out = kProductVersion; }

const OdString& odDbDatabaseModuleName()
{
  static const OdString name(u"VU_Ra.dll");
  return name;
}

OdRxModule* odDbCreateDatabaseModule()
{
  return odRuntimeLoadOrCreateModule(odDbDatabaseModuleName(), createCoreDatabaseModule);
}
