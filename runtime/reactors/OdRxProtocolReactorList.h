// OdRxProtocolReactorList: the reactors of one reactor class attached to one run-time class. The
// list holds no reference: whoever adds a reactor keeps it alive until it removed it.
#pragma once
#include "runtime/reactors/OdRxProtocolReactorIterator.h"

class OdRxProtocolReactorList : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdRxProtocolReactorList);
  virtual OdRxClass* reactorClass() const = 0;
  // False, adding nothing, when the reactor does not support the list's reactor class.
  virtual bool addReactor(OdRxProtocolReactor* reactor) = 0;
  // Removes the first entry of the reactor; nothing when it is absent.
  virtual void removeReactor(OdRxProtocolReactor* reactor) = 0;
  virtual OdRxProtocolReactorIteratorPtr newIterator() const = 0;
};
typedef OdSmartPtr<OdRxProtocolReactorList> OdRxProtocolReactorListPtr;
