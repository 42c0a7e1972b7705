// OdError_InvalidResBuf: a result-buffer access that does not fit its group code (68).
#pragma once
#include "runtime/OdError.h"

class OdError_InvalidResBuf : public OdError
{
public:
  OdError_InvalidResBuf() : OdError(eInvalidResBuf) {}
};
