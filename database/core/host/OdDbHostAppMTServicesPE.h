// OdDbHostAppMTServicesPE: how many threads the host lets a kind of work use, attached to the
// host services as their protocol extension. Kinds 1 and 2 (loading and regeneration) may run
// on the processors of the "ThreadPool" module; the kit ships no such module, so every count is
// 1 and the work stays on the calling thread.
#pragma once
#include "runtime/OdRxObject.h"

class OdDbHostAppServices;

class OdDbHostAppMTServicesPE : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbHostAppMTServicesPE);
  // The threads for the kind: for kinds 1 and 2 the processors of the "ThreadPool" module's
  // service (loaded without a message), else 1; 1 too when the module or its service is absent.
  // A module of that name that is no thread pool raises OdError_NotThatKindOfClass.
  virtual int numThreads(int kind) const;

protected:
  OdDbHostAppMTServicesPE() = default;
};
typedef OdSmartPtr<OdDbHostAppMTServicesPE> OdDbHostAppMTServicesPEPtr;

// The thread count the host's own extension of the class gives the kind; 1 without a host or
// without such an extension.
int odDbHostThreadCount(const OdDbHostAppServices* host, int kind);
