// Helpers of the database variant tests: the code a typed access raises, and an id that names
// no object (for storing and comparing only; it is never opened).
#pragma once
#include <functional>

#include "database/objects/OdDbObjectId.h"
#include "runtime/variant/OdError_InvalidVariantType.h"

// The code of the OdError_InvalidVariantType that f raises; 0 when it raises none.
inline int variantTypeError(const std::function<void()>& f)
{
  try {
    f();
  } catch (const OdError_InvalidVariantType& e) {
    return int(e.code());
  }
  return 0;
}

inline OdDbObjectId fakeObjectId(int& anchor)
{
  return OdDbObjectId(reinterpret_cast<OdDbStub*>(&anchor));
}
