// OdEdLispEngineReactor: told about a Lisp engine's evaluations; every notification does nothing by default.
#pragma once
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdEdLispEngine;

class OdEdLispEngineReactor : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdEdLispEngineReactor);
  virtual void lispWillStart(OdEdLispEngine* engine, const OdString& firstLine);
  virtual void lispEnded(OdEdLispEngine* engine);
  virtual void lispCancelled(OdEdLispEngine* engine);
};
