#include "tests/database/core/support/CoreTestSupport.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/io/OdDbDatabaseFilerController.h"
#include "database/filers/OdDbAsciiDxfFilerImpl.h"
#include "database/filers/OdDbBinaryDxfFilerImpl.h"
#include "database/filers/OdDbDwgFiler.h"
#include "database/filers/OdResBuf.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdStaticRxObject.h"

namespace
{
template <class T>
void registerOnce()
{
  if (!T::desc()) T::rxInit();
}

class TestHost : public OdDbHostAppServices2
{
};
}  // namespace

void coreRegisterClasses()
{
  registerOnce<OdResBuf>();
  registerOnce<OdDbFiler>();
  registerOnce<OdDbDwgFiler>();
  registerOnce<OdDbDxfFiler>();
  registerOnce<OdDbCommonDxfFilerImpl>();
  registerOnce<OdDbAsciiDxfFilerImpl>();
  registerOnce<OdDbBinaryDxfFilerImpl>();
  registerOnce<OdDbFilerController>();
  registerOnce<OdDbDatabaseFilerController>();
  registerOnce<OdDbBaseHostAppServices>();
  registerOnce<OdDbHostAppServices>();
  odDbCoreInit();
}

OdDbDatabasePtr coreNewDatabase()
{
  coreRegisterClasses();
  static OdStaticRxObject<TestHost> host;
  return host.createDatabase(false, 0);
}
