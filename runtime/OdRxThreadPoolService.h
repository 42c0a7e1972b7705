// OdRxThreadPoolService: the interface of the module "ThreadPool". The kit ships no such module;
// what asks for one runs on its own thread when it is absent.
#pragma once
#include "runtime/OdRxModule.h"

class OdApcQueue;

class OdRxThreadPoolService : public OdRxModule
{
public:
  KIT_RX_DECLARE(OdRxThreadPoolService);
  // The threads the pool runs jobs on.
  virtual OdUInt32 numThreads() const = 0;
  virtual OdSmartPtr<OdApcQueue> newQueue() = 0;
};
typedef OdSmartPtr<OdRxThreadPoolService> OdRxThreadPoolServicePtr;

// The service of the module "ThreadPool", loaded without a message; null when it is absent or
// the kit is not running.
// A module of that name that is no thread pool raises OdError_NotThatKindOfClass.
OdRxThreadPoolServicePtr odThreadPoolService();
