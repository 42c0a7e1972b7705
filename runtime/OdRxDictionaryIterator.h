// OdRxDictionaryIterator: an iterator over dictionary entries that also gives keys
// and ids.
#pragma once
#include "runtime/OdRxIterator.h"
#include "runtime/OdString.h"

class OdRxDictionaryIterator : public OdRxIterator
{
public:
  KIT_RX_DECLARE(OdRxDictionaryIterator);
  // OdError_InvalidIndex at the end.
  virtual OdString currentKey() const = 0;
  virtual OdUInt32 currentId() const = 0;
};
typedef OdSmartPtr<OdRxDictionaryIterator> OdRxDictionaryIteratorPtr;
