// Helpers of the header-variable tests.
#pragma once
#include <functional>

#include "runtime/OdError.h"

// The code of the OdError an action raises; eOk when it raises none.
inline OdResult headerErrorCode(const std::function<void()>& action)
{
  try {
    action();
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}
