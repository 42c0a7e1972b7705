// Helpers shared by the DWG filer tests.
#pragma once
#include <functional>
#include "runtime/OdError.h"

// The result code of the OdError the body throws, eOk when it throws none.
inline OdResult dwgErrorOf(const std::function<void()>& body)
{
  try {
    body();
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}
