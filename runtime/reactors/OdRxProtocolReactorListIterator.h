// OdRxProtocolReactorListIterator: walks the reactor lists of one manager.
#pragma once
#include "runtime/reactors/OdRxProtocolReactorList.h"

class OdRxProtocolReactorListIterator : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdRxProtocolReactorListIterator);
  virtual void start() = 0;
  virtual bool advance() = 0;
  virtual bool atEnd() const = 0;
  // Borrowed; null when done.
  virtual OdRxProtocolReactorList* currentObject() const = 0;
};
typedef OdSmartPtr<OdRxProtocolReactorListIterator> OdRxProtocolReactorListIteratorPtr;
