// OdError_InvalidVariantType: a variant read or checked as a type it does not hold (code 68).
#pragma once
#include "runtime/OdError.h"

class OdError_InvalidVariantType : public OdError
{
public:
  OdError_InvalidVariantType() : OdError(eInvalidResBuf) {}
};
