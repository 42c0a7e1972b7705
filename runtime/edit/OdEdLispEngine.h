// OdEdLispEngine: a Lisp engine interface, known by its descriptor.
#pragma once
#include "runtime/OdRxObject.h"

class OdEdLispEngine : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdEdLispEngine);
};
typedef OdSmartPtr<OdEdLispEngine> OdEdLispEnginePtr;
