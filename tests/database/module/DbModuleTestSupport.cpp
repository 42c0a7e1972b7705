// Helpers of the database module and class tests.
#include "tests/database/module/DbModuleTestSupport.h"

#include <cstdarg>
#include "database/objects/OdDbDictionary.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbFilerController.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbObject.h"
#include "filers/dxf/OdDbAsciiDxfFilerImpl.h"
#include "filers/dxf/OdDbBinaryDxfFilerImpl.h"
#include "filers/dxf/OdDxfFilersInit.h"
#include "runtime/OdResult.h"
#include "runtime/OdRxIterator.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/OdStreamBuf.h"
#include "tests/support/TestSystemServices.h"

namespace
{
class PlainServices : public TestSystemServices
{
public:
  PlainServices() : TestSystemServices(3) {}
};

OdStaticRxObject<PlainServices> s_services;

typedef OdRxClass* (*DescFunc)();
typedef void (*InitFunc)();
struct Registration
{
  DescFunc desc;
  InitFunc init;
  InitFunc uninit;
};
// Registered by the test program's environments before the run time exists, parents first:
// the module (or the run time's start) registers them itself. All are taken out together so
// that no descriptor is left naming a deleted parent.
const Registration kShared[] = {
    {OdRxIterator::desc, OdRxIterator::rxInit, OdRxIterator::rxUninit},
    {OdResBuf::desc, OdResBuf::rxInit, OdResBuf::rxUninit},
    {OdDbFilerController::desc, OdDbFilerController::rxInit, OdDbFilerController::rxUninit},
    {OdDbFiler::desc, OdDbFiler::rxInit, OdDbFiler::rxUninit},
    {OdDbDxfFiler::desc, OdDbDxfFiler::rxInit, OdDbDxfFiler::rxUninit},
    {OdDbDwgFiler::desc, OdDbDwgFiler::rxInit, OdDbDwgFiler::rxUninit},
    {OdDbObject::desc, OdDbObject::rxInit, OdDbObject::rxUninit},
    {OdDbCommonDxfFilerImpl::desc, OdDbCommonDxfFilerImpl::rxInit, OdDbCommonDxfFilerImpl::rxUninit},
    {OdDbAsciiDxfFilerImpl::desc, OdDbAsciiDxfFilerImpl::rxInit, OdDbAsciiDxfFilerImpl::rxUninit},
    {OdDbBinaryDxfFilerImpl::desc, OdDbBinaryDxfFilerImpl::rxInit, OdDbBinaryDxfFilerImpl::rxUninit},
    {OdDbDictionaryIterator::desc, OdDbDictionaryIterator::rxInit, OdDbDictionaryIterator::rxUninit},
    {OdDbDictionaryWithDefault::desc, OdDbDictionaryWithDefault::rxInit, OdDbDictionaryWithDefault::rxUninit},
    // The root module, which the module's start acquires, registers the base host services.
    {OdDbBaseHostAppServices::desc, OdDbBaseHostAppServices::rxInit, OdDbBaseHostAppServices::rxUninit},
    {OdDbHostAppServices::desc, OdDbHostAppServices::rxInit, OdDbHostAppServices::rxUninit},
};
const unsigned kSharedCount = sizeof(kShared) / sizeof(kShared[0]);
}  // namespace

void DbRuntimeTest::SetUp()
{
  // Children first, so that every parent outlives the descriptors that name it.
  m_restored = 0;
  for (unsigned i = kSharedCount; i-- > 0;) {
    if (!kShared[i].desc()) continue;
    kShared[i].uninit();
    m_restored |= 1u << i;
  }
  m_services = systemServices();
  ASSERT_TRUE(odRuntimeStart(m_services));
}

OdRxSystemServices* DbRuntimeTest::systemServices() { return &s_services; }

void DbRuntimeTest::TearDown()
{
  if (!m_services) return;
  m_services = nullptr;
  odRuntimeStop();
  for (unsigned i = 0; i < kSharedCount; ++i) {
    if (kShared[i].desc()) kShared[i].uninit();  // left over by a failed test
    if (m_restored & (1u << i)) kShared[i].init();
  }
}

void DbModuleTest::SetUp()
{
  DbRuntimeTest::SetUp();
  if (HasFatalFailure() || IsSkipped()) return;
  // The database core and the DXF filers first, as an application starts them, so that the
  // module's start runs their parts at their places.
  odDbCoreInit();
  odDxfFilersAttach();
  m_module = static_cast<OdDwgModule*>(odDbModuleEntry(OdString(kOdDbModuleName)));
  ASSERT_NE(nullptr, m_module);
  m_module->initApplication();
  m_running = true;
}

void DbModuleTest::stopModule()
{
  if (!m_running) return;
  m_running = false;
  m_module->uninitApplication();
}

void DbModuleTest::TearDown()
{
  if (m_module) {
    stopModule();
    m_module->deleteModuleObject();
    m_module = nullptr;
  }
  DbRuntimeTest::TearDown();
}
