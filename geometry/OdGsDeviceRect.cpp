// Device rectangles, rounding of device coordinates and box corners.
#include "geometry/OdGsDeviceRect.h"
#include "geometry/OdGeExtents2d.h"
#include "geometry/OdGeExtents3d.h"
#include "runtime/OdError.h"

// Rounds doubles to ints, throwing or clamping outside the int range, builds device rectangles
// through the throwing form, and lists the corners of a 3D box.
int odRoundToInt(double x)
{
  const double r = x >= 0.0 ? x + 0.5 : x - 0.5;
  if (!(r <= 2147483647.0 && r >= -2147483648.0)) throw OdError(eAnArithmeticOverflow);
  return int(r);
}

int odRoundToIntClamped(double x)
{
  if (x >= 0.0) {
    const double r = x + 0.5;
    // The range test comes before the cast because converting an out-of-range double to int is
    // undefined.
    return r > 2147483647.0 ? 2147483647 : int(r);
  }
  const double r = x - 0.5;
  return r < -2147483648.0 ? int(-2147483647 - 1) : int(r);
}

OdGsDeviceRect::OdGsDeviceRect(const OdGeExtents2d& e)
  : m_min(odRoundToInt(e.minPoint().x), odRoundToInt(e.minPoint().y)),
    m_max(odRoundToInt(e.maxPoint().x), odRoundToInt(e.maxPoint().y))
{
}

// Grows to the union of both; a default rectangle still contributes its point (0, 0).
void OdGsDeviceRect::extendBy(const OdGsDeviceRect& o)
{
  if (o.m_min.x < m_min.x) m_min.x = o.m_min.x;
  if (o.m_min.y < m_min.y) m_min.y = o.m_min.y;
  if (o.m_max.x > m_max.x) m_max.x = o.m_max.x;
  if (o.m_max.y > m_max.y) m_max.y = o.m_max.y;
}

OdGeExtents2d OdGsDeviceRect::toExtents() const
{
  return OdGeExtents2d(OdGePoint2d(m_min.x, m_min.y), OdGePoint2d(m_max.x, m_max.y));
}

int odGeBoxCorners(OdGePoint3d* c, const OdGeExtents3d& e)
{
  const OdGePoint3d& a = e.minPoint();
  const OdGePoint3d& b = e.maxPoint();
  c[0].set(a.x, a.y, a.z);
  c[1].set(a.x, b.y, a.z);
  c[2].set(b.x, b.y, a.z);
  c[3].set(b.x, a.y, a.z);
  // An exact comparison: the slightest difference in z writes c[4] to c[7], so the array then
  // needs eight slots.
  if (b.z == a.z) return 0;
  c[4].set(a.x, a.y, b.z);
  c[5].set(a.x, b.y, b.z);
  c[6].set(b.x, b.y, b.z);
  c[7].set(b.x, a.y, b.z);
  return 1;
}
