// The package header test.
#include "export/dwftoolkit/DwfPackageHeader.h"

DwfInputKind dwfInputKind(const std::string& head)
{
  // The ZIP signature needs only four bytes, so it is tested before the twelve-byte minimum.
  if (head.size() >= 4 && head.compare(0, 4, "PK\x03\x04", 4) == 0) return kDwfInputZip;
  if (head.size() < 12) return kDwfInputUnknown;
  const auto digit = [&](size_t i) { return head[i] >= '0' && head[i] <= '9'; };
  if (!digit(6) || !digit(7) || head[8] != '.' || !digit(9) || !digit(10) || head[11] != ')')
    return kDwfInputUnknown;
  // The digits on both sides of the dot: "06.00" gives 0 + 600 + 0 + 0 = 600, and "00.55" gives
  // 55.
  const int version = (head[6] - '0') * 1000 + (head[7] - '0') * 100 + (head[9] - '0') * 10 + (head[10] - '0');
  if (head.compare(0, 6, "(DWF V") == 0) return version >= 600 ? kDwfInputPackage : kDwfInputOldW2d;
  if (head.compare(0, 6, "(W2D V") == 0) return version >= 600 ? kDwfInputW2d : kDwfInputUnknown;
  return kDwfInputUnknown;
}
