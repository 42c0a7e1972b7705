// A value inside its owner's DWG sequence: read through the value's own filing (its failure
// becomes the sequence's), written the same way.
#pragma once
#include "database/fields/OdValue.h"
#include "runtime/OdResult.h"

template <class Io, class Self>
void fileValueDwg(Io& io, Self& value)
{
  if constexpr (Io::kReading) {
    const OdResult result = value.dwgInFields(io.filer());
    if (result != eOk) io.fail(result, __LINE__);
  } else {
    value.dwgOutFields(io.filer());
  }
}
