// OdEdLispModule: the module interface of a Lisp engine, known by its descriptor.
#pragma once
#include "runtime/OdRxModule.h"

class OdEdLispModule : public OdRxModule
{
public:
  KIT_RX_DECLARE(OdEdLispModule);
};
