// OdEdFunctionIO: the input and output of a function called from a command.
#pragma once
#include "runtime/OdRxObject.h"

class OdEdFunctionIO : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdEdFunctionIO);
};
typedef OdSmartPtr<OdEdFunctionIO> OdEdFunctionIOPtr;
