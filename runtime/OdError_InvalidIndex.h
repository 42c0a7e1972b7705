// OdError_InvalidIndex: the error for an index out of range (code 28).
#pragma once
#include "runtime/OdError.h"

class OdError_InvalidIndex : public OdError
{
public:
  OdError_InvalidIndex() : OdError(eInvalidIndex) {}
};
