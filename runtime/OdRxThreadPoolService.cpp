/*
 * Defines the run-time class members of three interfaces and finds the pool module through the
 * linker, answering with the service, null or an error.
 */
#include "runtime/OdRxThreadPoolService.h"
#include "runtime/OdApcAtom.h"
#include "runtime/OdApcQueue.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxRuntime.h"

KIT_RX_DEFINE(OdApcAtom, OdRxObject);
KIT_RX_DEFINE(OdApcQueue, OdRxObject);
KIT_RX_DEFINE(OdRxThreadPoolService, OdRxModule);

void OdApcAtom::apcEntryPoint(OdRxObject*) {}
void OdApcAtom::apcEntryPointVoid(void*) {}

OdRxThreadPoolServicePtr odThreadPoolService()
{
  // Without a running kit there are no modules.
  if (!odRuntimeIsRunning()) return OdRxThreadPoolServicePtr();
  OdRxModulePtr module = odRuntimeLinker()->acquireApplication(OD_T("ThreadPool"), true);
  if (module.isNull()) return OdRxThreadPoolServicePtr();
  // The module pointer still holds its own reference after a failed cast, so its class can be read
  // for the error.
  OdRxThreadPoolServicePtr service = OdRxThreadPoolService::castFrom(module.get());
  if (service.isNull()) throw OdError_NotThatKindOfClass(module->isA(), OdRxThreadPoolService::desc());
  return service;
}
