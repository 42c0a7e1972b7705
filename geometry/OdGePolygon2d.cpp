// Point-in-polygon, segment crossing and self-crossing tests on plain 2D polygons.
#include "geometry/OdGePolygon2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeTolerance.h"
#include "runtime/OdError_InvalidIndex.h"
#include <algorithm>
#include <cmath>

// Tests points and segments against closed polygons whose last vertex joins the first, and splits
// contours where they cross themselves. Both containment tests pass their edges through countEdge,
// which settles the boundary case by a callback and otherwise counts ray crossings, an odd total
// meaning inside. The segment tests share one template for 2D and 3D points, and the self-crossing
// check and the splitter call it on pairs of non-adjacent edges. The splitter changes the caller's
// array and returns the new length of the contour.
bool odGeIsPointNearSegment2d(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& p,
                              const OdGeTolerance& tol)
{
  const OdGeVector2d d = b - a;
  OdGePoint2d closest = a;
  const double d2 = d.x * d.x + d.y * d.y;
  // A shorter edge is treated as the single point a, which also avoids dividing by a zero d2.
  if (d2 > tol.equalVector() * tol.equalVector()) {
    // Clamping keeps the closest point on the segment: for a = (0,0), b = (4,0) and p = (5,0), the
    // ratio 20/16 becomes 1 and the distance is measured to b.
    const double s = std::min(1.0, std::max(0.0, (p - a).dotProduct(d) / d2));
    closest = a + d * s;
  }
  const OdGeVector2d r = p - closest;
  return r.x * r.x + r.y * r.y <= tol.equalPoint() * tol.equalPoint();
}

bool odGeRayCrossesEdge2d(const OdGePoint2d& u, const OdGeTolerance& tol, const OdGePoint2d& l, const OdGePoint2d& p)
{
  // Raising the ray slightly settles vertices at the height of p: an edge ending there from below
  // is not counted and one leaving upwards is, so a boundary passing through gives one crossing
  // and not two.
  const double y = p.y + tol.equalPoint();
  if (!(l.y < y && y < u.y)) return false;
  const OdGeVector2d d = u - l;
  // Rejects edges whose slope is almost horizontal, measured relative to their length, before the
  // division by d.y.
  if (!((d.x * d.x + d.y * d.y) * tol.equalVector() * tol.equalVector() < d.y * d.y)) return false;
  // The ray runs towards smaller x. For l = (0,0), u = (2,4) and p = (3,2) the edge is met at x =
  // 1, which is left of p and counts.
  return l.x + (p.y - l.y) / d.y * d.x < p.x;
}

namespace
{
// One edge's share of the crossing count, or true in onBoundary when the point lies on it.
template <class OnEdge>
int countEdge(const OdGePoint2d& p, OdGePoint2d a, OdGePoint2d b, const OdGeTolerance& tol, bool& onBoundary,
              OnEdge onEdge)
{
  // Repeated vertices form no edge; the neighbouring edges still cover that position.
  if (a.isEqualTo(b)) return 0;
  // The ray test requires the lower end and the upper end in their own places, so the direction of
  // the edge is removed here.
  if (a.y > b.y) std::swap(a, b);
  if (onEdge(a, b)) {
    onBoundary = true;
    return 0;
  }
  return std::fabs(b.y - a.y) > 1e-10 && odGeRayCrossesEdge2d(b, tol, a, p) ? 1 : 0;
}
}  // namespace

int odGePointInPolygon2d(const OdGePoint2d& p, const OdGePoint2d* v, OdUInt32 n, const OdGeTolerance& tol)
{
  int count = 0;
  bool on = false;
  for (OdUInt32 i = 0; i < n && !on; ++i)
    count += countEdge(p, v[i], v[(i + 1) % n], tol, on,
                       [&](const OdGePoint2d& a, const OdGePoint2d& b) { return odGeIsPointNearSegment2d(a, b, p, tol); });
  // 2 means on the boundary, 1 inside and 0 outside. Parity makes a region enclosed twice count as
  // outside, and an empty polygon gives 0.
  return on ? 2 : count % 2;
}

int odGePointInIndexedPolygon2d(const OdGePoint2d& p, const OdArray<OdInt32>& indices, const OdGePoint2dArray& points,
                                const OdGeTolerance& tol)
{
  const OdUInt32 n = indices.length();
  int count = 0;
  bool on = false;
  auto onLine = [&](const OdGePoint2d& a, const OdGePoint2d& b) {
    const OdGeVector2d v = b - a, w = p - a;
    const double c = w.x * -v.y + w.y * v.x;  // (P - A) . perp(v)
    // c divided by the edge length is the distance from the line; squaring and multiplying out
    // avoids both the root and the division.
    if (c * c > (v.x * v.x + v.y * v.y) * tol.equalPoint() * tol.equalPoint()) return false;
    // A negative product means p lies between the ends: on the edge from 0 to 4, p = 1 gives 1 *
    // -3, while p = 5 gives 5 * 1 and is off it.
    return p.isEqualTo(a, tol) || p.isEqualTo(b, tol) || (p - a).dotProduct(p - b) < 0.0;
  };
  for (OdUInt32 i = 0; i < n && !on; ++i)
    count += countEdge(p, points.at(OdUInt32(indices[i])), points.at(OdUInt32(indices[(i + 1) % n])), tol, on, onLine);
  return on ? 2 : count % 2;
}

namespace
{
template <class P>
bool segmentsIntersect(const P& p1, const P& p2, const P& p3, const P& p4, double* x, double* y)
{
  // The second direction runs backwards, from p4 to p3, so that both positions below come out as e
  // / f with the same f.
  const double ax = p2.x - p1.x, ay = p2.y - p1.y, bx = p3.x - p4.x, by = p3.y - p4.y;
  const double cx = p1.x - p3.x, cy = p1.y - p3.y;
  // Bounding ranges first.
  auto rangesMeet = [](double a1, double a2, double aDelta, double b3, double b4, double bDelta) {
    double lo1 = a1, hi1 = a2;
    if (aDelta < 0) std::swap(lo1, hi1);
    double lo2 = b3, hi2 = b4;
    // The delta of the second segment is start minus end, hence the opposite sign in this test.
    if (bDelta > 0) std::swap(lo2, hi2);
    return !(hi1 < lo2 || hi2 < lo1);
  };
  if (!rangesMeet(p1.x, p2.x, ax, p3.x, p4.x, bx) || !rangesMeet(p1.y, p2.y, ay, p3.y, p4.y, by)) return false;
  const double f = ay * bx - ax * by;
  // Checks 0 <= e / f <= 1 without dividing, so touching ends count. When f is zero, for parallel
  // segments, only e = 0 passes.
  auto within = [f](double e) { return f > 0 ? !(e < 0 || e > f) : !(e > 0 || e < f); };
  // For (0,0)-(2,2) and (0,2)-(2,0), f = -8 and e1 = e2 = -4, so both positions are 0.5 and the
  // point is (1,1).
  const double e1 = by * cx - bx * cy;
  if (!within(e1)) return false;
  const double e2 = ax * cy - ay * cx;
  if (!within(e2)) return false;
  if (!x) return true;
  // Parallel segments have no single crossing point, so a collinear overlap gives true above only
  // when no point is requested.
  if (std::fabs(f) <= 1e-300) return false;
  *x = p1.x + e1 / f * ax;
  *y = p1.y + e1 / f * ay;
  return true;
}
}  // namespace

bool odGeSegmentsIntersect2d(const OdGePoint2d& p1, const OdGePoint2d& p2, const OdGePoint2d& p3,
                             const OdGePoint2d& p4, OdGePoint2d* point)
{
  return segmentsIntersect(p1, p2, p3, p4, point ? &point->x : nullptr, point ? &point->y : nullptr);
}

bool odGeSegmentsIntersectXY(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3,
                             const OdGePoint3d& p4, OdGePoint3d* point)
{
  return segmentsIntersect(p1, p2, p3, p4, point ? &point->x : nullptr, point ? &point->y : nullptr);
}

bool odGePolygonSelfIntersects2d(const OdGePoint2d* v, OdUInt32 n)
{
  // In a triangle every two edges share a vertex, so there is no pair to test.
  if (n < 4) return false;
  for (OdUInt32 i = 0; i + 3 <= n; ++i) {
    // The closing edge is adjacent to edge 0 and is left out for it. With n = 4 the pairs tested
    // are 0 with 2 and 1 with 3.
    const OdUInt32 last = i == 0 ? n - 2 : n - 1;
    for (OdUInt32 j = i + 2; j <= last; ++j)
      if (odGeSegmentsIntersect2d(v[i], v[i + 1], v[j], v[(j + 1) % n])) return true;
  }
  return false;
}

namespace
{
// The first crossing of two non-adjacent edges of the contour away from their four ends, as
// the positions of the two edges' end points (the closing edge's is after the last point).
bool firstInnerCrossing(const OdGePoint3dArray& a, OdUInt32 s, OdUInt32 n, OdGePoint3d& at, OdUInt32& earlierEnd,
                        OdUInt32& laterEnd)
{
  for (OdUInt32 i = 0; i + 3 <= n; ++i) {
    const OdUInt32 last = i == 0 ? n - 2 : n - 1;
    for (OdUInt32 j = i + 2; j <= last; ++j) {
      const OdGePoint3d& p1 = a[s + i];
      const OdGePoint3d& p2 = a[s + i + 1];
      const OdGePoint3d& p3 = a[s + j];
      const OdGePoint3d& p4 = a[s + (j + 1) % n];
      if (!odGeSegmentsIntersectXY(p1, p2, p3, p4, &at)) continue;
      // Crossings at an end are skipped. This lets the splitter finish, since an inserted point
      // becomes an end of the new edges and is not found again.
      if (at.isEqualTo(p1) || at.isEqualTo(p2) || at.isEqualTo(p3) || at.isEqualTo(p4)) continue;
      earlierEnd = s + i + 1;
      laterEnd = s + j + 1;
      return true;
    }
  }
  return false;
}
}  // namespace

OdUInt32 odGeSplitContourSelfIntersections(OdGePoint3dArray& points, OdUInt32 first, OdUInt32 count)
{
  if (count <= 3) return count;
  // Subtracting after the first test avoids the overflow that first + count could have.
  if (first > points.size() || count > points.size() - first) throw OdError_InvalidIndex();
  OdGePoint3d at(0.0, 0.0, 0.0);
  OdUInt32 earlierEnd = 0, laterEnd = 0;
  while (firstInnerCrossing(points, first, count, at, earlierEnd, laterEnd)) {
    // The later position goes first, because inserting at the earlier one would shift it. For
    // (0,0), (2,2), (2,0), (0,2) the point (1,1) goes in at 3 and then at 1, giving six points.
    points.insertAt(laterEnd, at);
    points.insertAt(earlierEnd, at);
    count += 2;
  }
  // Points behind the contour have moved up by the growth, so a caller holding later start
  // positions must adjust them.
  return count;
}

void odGeSortByDistance(OdGePoint2d* first, OdGePoint2d* afterLast, const OdGePoint2d& ref)
{
  // Points at equal distance end in no particular order. ref is read throughout the sort, so it
  // must not refer to an element of the range.
  std::sort(first, afterLast,
            [&ref](const OdGePoint2d& a, const OdGePoint2d& b) { return a.distanceTo(ref) < b.distanceTo(ref); });
}
