// The OdError code a call raises, or 0 when it returns.
#pragma once
#include <functional>
#include "runtime/OdError.h"

inline int errorCodeOf(const std::function<void()>& f)
{
  try {
    f();
  } catch (const OdError& e) {
    return int(e.code());
  }
  return 0;
}
