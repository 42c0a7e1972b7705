// OdApcAtom: a job handed to a thread pool's queue. Both entry operations do nothing by default;
// a job implements the one its queue is given.
#pragma once
#include "runtime/OdRxObject.h"

class OdApcAtom : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdApcAtom);
  virtual void apcEntryPoint(OdRxObject* argument);
  virtual void apcEntryPointVoid(void* argument);
};
typedef OdSmartPtr<OdApcAtom> OdApcAtomPtr;
