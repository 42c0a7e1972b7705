// OdError_DwgObjectImproperlyRead: a read past the end of a DWG bit stream, or a value whose
// form is invalid (code 83).
#pragma once
#include "runtime/OdError.h"

class OdError_DwgObjectImproperlyRead : public OdError
{
public:
  OdError_DwgObjectImproperlyRead() : OdError(eObjectImproperlyRead) {}
};
