// OdRxProtocolReactorIterator: walks the reactors of one list in the order they were added.
#pragma once
#include "runtime/reactors/OdRxProtocolReactor.h"

class OdRxProtocolReactorIterator : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdRxProtocolReactorIterator);
  virtual OdRxClass* reactorClass() const = 0;  // borrowed
  virtual void start() = 0;
  // True while a reactor is current.
  virtual bool advance() = 0;
  virtual bool atEnd() const = 0;
  // Borrowed; null when done.
  virtual OdRxProtocolReactor* currentObject() const = 0;
};
typedef OdSmartPtr<OdRxProtocolReactorIterator> OdRxProtocolReactorIteratorPtr;
