// Doubles and their bit patterns as the files hold them. The value of a double read bit for
// bit from a file: the drawing formats take an exponent of all zeros (zero, subnormals) or all
// ones (infinities, NaNs) as 0.0, so such a pattern never reaches a computation.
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

// The bit pattern of a double, as it is written to a file.
inline OdUInt64 odRawBits(double value)
{
  OdUInt64 bits;
  std::memcpy(&bits, &value, 8);
  return bits;
}
