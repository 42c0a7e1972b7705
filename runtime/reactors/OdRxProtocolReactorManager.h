// OdRxProtocolReactorManager: the reactor lists of one run-time class, one per reactor class.
#pragma once
#include "runtime/reactors/OdRxProtocolReactorListIterator.h"

class OdRxProtocolReactorManager : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdRxProtocolReactorManager);
  // The list of the reactor class, made when missing; borrowed (the manager keeps it).
  virtual OdRxProtocolReactorList* createReactorList(OdRxClass* reactorClass) = 0;
  virtual OdRxProtocolReactorListIteratorPtr newIterator() const = 0;
};
typedef OdSmartPtr<OdRxProtocolReactorManager> OdRxProtocolReactorManagerPtr;
