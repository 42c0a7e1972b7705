// OdRxProtocolReactor: the base of observers attached to a run-time class rather than to an object.
#pragma once
#include "runtime/OdRxObject.h"

class OdRxProtocolReactor : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdRxProtocolReactor);
};
typedef OdSmartPtr<OdRxProtocolReactor> OdRxProtocolReactorPtr;
