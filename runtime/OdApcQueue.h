// OdApcQueue: a queue of jobs that a thread pool runs on its threads. The same job may be added
// several times and its runs may overlap; wait() returns once every job added has finished.
#pragma once
#include "runtime/OdRxObject.h"

class OdApcAtom;

class OdApcQueue : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdApcQueue);
  // Runs job->apcEntryPointVoid(argument) on a pool thread.
  virtual void addEntryPointVoid(OdApcAtom* job, void* argument) = 0;
  virtual void wait() = 0;
};
typedef OdSmartPtr<OdApcQueue> OdApcQueuePtr;
