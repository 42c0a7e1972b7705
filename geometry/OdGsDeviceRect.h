// Integer device points and rectangles, clamped rounding and the corners of a 3D box.
#pragma once
#include "platform/PlatformTypes.h"

class OdGeExtents2d;
class OdGeExtents3d;
class OdGePoint3d;

// Halves away from zero; raises OdError eAnArithmeticOverflow outside the 32-bit range.
int odRoundToInt(double x);
// Halves away from zero, clamped into the 32-bit range; never reports.
int odRoundToIntClamped(double x);

struct OdGsDevicePoint
{
  OdInt32 x = 0;
  OdInt32 y = 0;
  OdGsDevicePoint() = default;
  OdGsDevicePoint(OdInt32 xx, OdInt32 yy) : x(xx), y(yy) {}
  bool operator==(const OdGsDevicePoint& p) const { return x == p.x && y == p.y; }
  bool operator!=(const OdGsDevicePoint& p) const { return !(*this == p); }
};

struct OdGsDeviceRect
{
  OdGsDevicePoint m_min;
  OdGsDevicePoint m_max;
  OdGsDeviceRect() = default;
  OdGsDeviceRect(const OdGsDevicePoint& min, const OdGsDevicePoint& max) : m_min(min), m_max(max) {}
  OdGsDeviceRect(OdInt32 xMin, OdInt32 yMin, OdInt32 xMax, OdInt32 yMax) : m_min(xMin, yMin), m_max(xMax, yMax) {}
  // Each coordinate rounded by odRoundToInt (OdError eAnArithmeticOverflow out of range).
  explicit OdGsDeviceRect(const OdGeExtents2d& extents);

  void extendBy(const OdGsDeviceRect& other);
  bool isInvertedInX() const { return m_max.x < m_min.x; }
  bool operator==(const OdGsDeviceRect& r) const { return m_min == r.m_min && m_max == r.m_max; }
  bool operator!=(const OdGsDeviceRect& r) const { return !(*this == r); }
  // Each int converted to double.
  OdGeExtents2d toExtents() const;
};

// corners[0..3] the lower face; corners[4..7] the upper face unless the box is flat in z.
// Returns 1 for eight corners, 0 for four.
int odGeBoxCorners(OdGePoint3d* corners, const OdGeExtents3d& extents);
