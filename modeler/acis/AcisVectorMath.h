// ACIS::vectormath: the few operations on three-double vectors that the geometry of the model
// needs. Internal to modeler/acis/.
#pragma once
#include <cmath>

namespace ACIS {
namespace vectormath {

inline double dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

inline void cross(const double a[3], const double b[3], double out[3])
{
  const double x = a[1] * b[2] - a[2] * b[1], y = a[2] * b[0] - a[0] * b[2], z = a[0] * b[1] - a[1] * b[0];
  out[0] = x;
  out[1] = y;
  out[2] = z;
}

inline double length(const double a[3]) { return std::sqrt(dot(a, a)); }

inline void copy(const double a[3], double out[3])
{
  for (int i = 0; i < 3; ++i) out[i] = a[i];
}

// a scaled to length 1; false (out untouched) for a zero or non-finite vector. A vector whose
// length overflows is first divided by its largest component.
inline bool unit(const double a[3], double out[3])
{
  const double l = length(a);
  if (std::isfinite(l)) {
    if (!(l > 1e-300)) return false;
    for (int i = 0; i < 3; ++i) out[i] = a[i] / l;
    return true;
  }
  const double largest = std::fmax(std::fabs(a[0]), std::fmax(std::fabs(a[1]), std::fabs(a[2])));
  if (!std::isfinite(largest)) return false;
  const double scaled[3] = {a[0] / largest, a[1] / largest, a[2] / largest};
  const double s = length(scaled);
  for (int i = 0; i < 3; ++i) out[i] = scaled[i] / s;
  return true;
}

}  // namespace vectormath
}  // namespace ACIS
