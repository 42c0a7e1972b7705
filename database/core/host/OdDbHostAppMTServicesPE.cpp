// The host's thread counts: the thread pool's processors for loading and regeneration, one
// thread for everything else and whenever no pool is there.
#include "database/core/host/OdDbHostAppMTServicesPE.h"

#include "database/core/host/OdDbHostAppServices.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxThreadPoolService.h"

KIT_RX_DEFINE_DYNAMIC(OdDbHostAppMTServicesPE, OdRxObject)

int OdDbHostAppMTServicesPE::numThreads(int kind) const
{
  if (kind != 1 && kind != 2) return 1;
  OdRxThreadPoolServicePtr pool = odThreadPoolService();
  if (pool.isNull()) return 1;
  const OdUInt32 count = pool->numThreads();
  return count == 0 ? 1 : static_cast<int>(count);
}

int odDbHostThreadCount(const OdDbHostAppServices* host, int kind)
{
  if (!host || !OdDbHostAppMTServicesPE::desc()) return 1;
  OdDbHostAppMTServicesPEPtr pe = OdDbHostAppMTServicesPE::castFrom(host);
  return pe.isNull() ? 1 : pe->numThreads(kind);
}
