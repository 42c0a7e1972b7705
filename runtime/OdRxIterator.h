// OdRxIterator: a forward walk over a sequence of objects.
#pragma once
#include "runtime/OdRxObject.h"

class OdRxIterator : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdRxIterator);
  virtual bool atEnd() const = 0;
  // Moves to the next object; true while the iterator is still before the end.
  virtual bool advance() = 0;
  // The current object (reference added); OdError_InvalidIndex at the end.
  virtual OdRxObjectPtr currentObject() const = 0;
};
typedef OdSmartPtr<OdRxIterator> OdRxIteratorPtr;
