// OdError_InvalidKey: the error for a key that is not valid (code 38).
#pragma once
#include "runtime/OdError.h"

class OdError_InvalidKey : public OdError
{
public:
  OdError_InvalidKey() : OdError(eInvalidKey) {}
};
