// The 2D box tests and the extents of a point array.
#include "geometry/OdGeBox2dTests.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGeTolerance.h"

// Answers whether points, segments and closed polygons meet an axis-aligned box, and finds the x
// and y extents of a point array. The tests build on each other: the polygon tests go side by side
// through the segment test, which falls back on the point test when no box side is hit.
bool isPointInBox2d(const OdGePoint2d& point, const OdGePoint2d& minimum, const OdGePoint2d& maximum)
{
  // Any comparison with a coordinate that is not a number fails, so such a point is reported as
  // not in the box.
  return minimum.x <= point.x && minimum.y <= point.y && point.x <= maximum.x && point.y <= maximum.y;
}

bool isSegmentOutsideBox2d(const OdGeLineSeg2d& segment, const OdGePoint2d& minimum, const OdGePoint2d& maximum)
{
  OdGeTolerance tol;
  tol.setEqualVector(1e-6);
  tol.setEqualPoint(1e-6);
  // Bottom, right, top, left: the first hit ends the test.
  const OdGePoint2d corners[4] = {minimum, OdGePoint2d(maximum.x, minimum.y), maximum, OdGePoint2d(minimum.x, maximum.y)};
  for (int i = 0; i < 4; ++i) {
    OdGePoint2d hit;
    // The remainder closes the outline: for i = 3 the side runs from corner 3 back to corner 0.
    if (segment.intersectWith(OdGeLineSeg2d(corners[i], corners[(i + 1) % 4]), hit, tol)) return false;
  }
  // A segment that meets no side lies wholly inside or wholly outside, so one end point decides.
  return !isPointInBox2d(segment.startPoint(), minimum, maximum);
}

bool doesPolygonTouchBox2d(unsigned count, const OdGePoint2d* points, const OdGePoint2d& minimum,
                           const OdGePoint2d& maximum)
{
  if (count == 0 || !points) return false;
  for (unsigned i = 0; i < count; ++i) {
    // Point 0 is paired with the last point, which closes the polygon.
    const OdGePoint2d& before = points[i == 0 ? count - 1 : i - 1];
    if (!isSegmentOutsideBox2d(OdGeLineSeg2d(points[i], before), minimum, maximum)) return true;
  }
  return false;
}

bool isPolygonOutsideBox2d(unsigned count, const OdGePoint2d* points, const OdGePoint2d& minimum,
                           const OdGePoint2d& maximum)
{
  if (doesPolygonTouchBox2d(count, points, minimum, maximum)) return false;
  // Reached when no side touches the box; a polygon without points counts as outside.
  return count == 0 || !points || !isPointInBox2d(points[0], minimum, maximum);
}

void getBox2dOfPoints(OdGePoint3d& minimum, OdGePoint3d& maximum, const OdArray<OdGePoint3d>& points)
{
  if (points.isEmpty()) return;
  // Starting from a real point keeps the origin out of the result: (5, 5) and (7, 6) give 5..7 by
  // 5..6.
  minimum = maximum = points[0];
  for (unsigned i = 1; i < points.size(); ++i) {
    const OdGePoint3d& p = points[i];
    if (p.x < minimum.x) minimum.x = p.x;
    if (p.y < minimum.y) minimum.y = p.y;
    if (p.x > maximum.x) maximum.x = p.x;
    if (p.y > maximum.y) maximum.y = p.y;
  }
}
