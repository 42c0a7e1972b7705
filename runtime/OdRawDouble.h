// The value of a double read bit for bit from a file. The drawing formats take an exponent of
// all zeros (zero, subnormals) or all ones (infinities, NaNs) as 0.0, so such a pattern never
// reaches a computation.
#pragma once
#include <cstring>
#include "platform/PlatformTypes.h"

inline double odRawDouble(OdUInt64 bits)
{
  const OdUInt64 exponent = (bits >> 52) & 0x7FF;
  if (exponent == 0 || exponent == 0x7FF) return 0.0;
  double value;
  std::memcpy(&value, &bits, 8);
  return value;
}
