// Sutherland-Hodgman clipping and fragment splitting by planes and half-planes, and segment
// clipping by a polygon.
#include "geometry/OdGePolygonClip.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeLine3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGePlane.h"
#include "geometry/OdGePolygon2d.h"
#include "geometry/OdGeTolerance.h"

bool odGeClipEdgeByPlane3d(OdGePoint3d& a, OdGePoint3d& b, const OdGePoint3d& o, const OdGeVector3d& n,
                           const OdGeTolerance& tol)
{
  const double v = tol.equalVector();
  const double da = (a - o).dotProduct(n), db = (b - o).dotProduct(n);
  if (da > -v && db > -v) return false;
  if (da < v && db < v) return true;
  OdGePoint3d x = a;
  OdGeLineSeg3d(a, b).intersectWith(OdGePlane(o, n), x, tol);
  if (da > -1e-10)
    b = x;
  else if (db > -1e-10)
    a = x;
  return true;
}

namespace
{
// Appends unless equal to the last point kept; drops a closing duplicate; trims the capacity.
template <class Array, class Point>
void keep(Array& out, const Point& p, const OdGeTolerance& tol)
{
  if (out.isEmpty() || !out.last().isEqualTo(p, tol)) out.append(p);
}
template <class Array>
void finish(Array& out, const OdGeTolerance& tol)
{
  if (out.length() > 1 && out.last().isEqualTo(out.first(), tol)) out.removeLast();
  out.setPhysicalLength(out.length());
}
}  // namespace

void odGeClipPolygonByPlane3d(const OdGePoint3dArray& polygon, OdGePoint3dArray& out, const OdGePoint3d& o,
                              const OdGeVector3d& n, const OdGeTolerance& tol)
{
  out.clear();
  const OdUInt32 count = polygon.length();
  out.reserve(count + 1);
  for (OdUInt32 i = 0; i < count; ++i) {
    OdGePoint3d a = polygon[i], b = polygon[(i + 1) % count];
    const bool changed = odGeClipEdgeByPlane3d(a, b, o, n, tol);
    const double da = (polygon[i] - o).dotProduct(n), db = (polygon[(i + 1) % count] - o).dotProduct(n);
    if (changed && da < tol.equalVector() && db < tol.equalVector()) continue;  // removed
    keep(out, a, tol);
    keep(out, b, tol);
  }
  finish(out, tol);
}

void odGeClipPolygonByHalfPlane2d(const OdGePoint2d* v, OdUInt32 count, OdGePoint2dArray& out, const OdGePoint2d& o,
                                  const OdGeVector2d& n, const OdGeTolerance& tol)
{
  out.clear();
  const OdGeLine2d boundary(o, OdGeVector2d(-n.y, n.x));
  out.reserve(count + 1);
  for (OdUInt32 i = 0; i < count; ++i) {
    OdGePoint2d a = v[i], b = v[(i + 1) % count];
    const bool inA = (a - o).dotProduct(n) >= 0.0, inB = (b - o).dotProduct(n) >= 0.0;
    if (!inA && !inB) continue;
    if (inA != inB) {
      OdGePoint2d x;
      OdGeLineSeg2d(a, b).intersectWith(boundary, x, tol);
      (inA ? b : a) = x;
    }
    keep(out, a, tol);
    keep(out, b, tol);
  }
  finish(out, tol);
}

namespace
{
// The splitting walk over one polygon; Geo supplies the side test, the edge crossing and the
// point equality of its dimension.
template <class Point, class Geo>
bool splitPolygon(const OdArray<Point>& p, OdArray<OdArray<Point>>& out, const Geo& geo)
{
  const OdUInt32 n = p.length();
  OdUInt32 c = n;
  Point x;
  for (OdUInt32 i = 0; i < n; ++i) {
    const Point &a = p[i], &b = p[(i + 1) % n];
    if (geo.same(a, b)) continue;
    if (geo.meets(a, b, x) && geo.side(a) < 0.0) {
      c = i;
      break;
    }
  }
  if (c == n) {
    if (n != 0 && geo.side(p[0]) >= 0.0) {
      out.append(p);
      return false;
    }
    return true;
  }
  const OdUInt32 firstOwn = out.length();
  out.reserve(out.length() + n);
  bool inFragment = false, cut = false;
  for (OdUInt32 k = 0; k < n; ++k) {
    const OdUInt32 i = (c + k) % n;
    const Point &a = p[i], &b = p[(i + 1) % n];
    if (geo.same(a, b)) continue;
    if (geo.meets(a, b, x)) {
      if (geo.side(a) < 0.0) {  // entering
        OdArray<Point> f;
        if (!geo.same(x, b)) f.append(x);
        out.append(f);
        inFragment = true;
      } else if (inFragment) {  // leaving
        OdArray<Point>& f = out.last();
        f.append(a);
        if (!geo.same(x, a)) f.append(x);
        f.setPhysicalLength(f.length());
        inFragment = false;
        cut = true;
        // A fragment that closes an earlier one of this polygon joins it.
        const OdUInt32 last = out.length() - 1;
        for (OdUInt32 m = firstOwn; m < last; ++m) {
          const OdArray<Point>& g = out[m];
          const OdArray<Point>& h = out[last];
          if (g.isEmpty() || h.isEmpty()) continue;
          if ((g.first() - h.first()).dotProduct(g.last() - h.last()) < 0.0) {
            const OdArray<Point> moved = h;
            out[m].append(moved);
            out.removeAt(last);
            break;
          }
        }
      }
    } else if (inFragment) {
      out.last().append(a);
    }
  }
  out.setPhysicalLength(out.length());
  return cut;
}

struct Geo2d
{
  OdGePoint2d o;
  OdGeVector2d n;
  OdGeLine2d boundary;
  const OdGeTolerance& tol;
  double side(const OdGePoint2d& p) const { return (p - o).dotProduct(n); }
  bool same(const OdGePoint2d& a, const OdGePoint2d& b) const { return a.isEqualTo(b); }
  bool meets(const OdGePoint2d& a, const OdGePoint2d& b, OdGePoint2d& x) const
  {
    return OdGeLineSeg2d(a, b).intersectWith(boundary, x, tol);
  }
};

struct Geo3d
{
  OdGePoint3d o;
  OdGeVector3d n;
  OdGePlane plane;
  const OdGeTolerance& tol;
  double side(const OdGePoint3d& p) const { return (p - o).dotProduct(n); }
  bool same(const OdGePoint3d& a, const OdGePoint3d& b) const { return a.isEqualTo(b); }
  bool meets(const OdGePoint3d& a, const OdGePoint3d& b, OdGePoint3d& x) const
  {
    return OdGeLineSeg3d(a, b).intersectWith(plane, x, tol);
  }
};
}  // namespace

bool odGeSplitPolygonByHalfPlane2d(const OdGePoint2dArray& polygon, OdArray<OdGePoint2dArray>& out,
                                   const OdGePoint2d& o, const OdGeVector2d& n, const OdGeTolerance& tol)
{
  const Geo2d geo{o, n, OdGeLine2d(o, OdGeVector2d(-n.y, n.x)), tol};
  return splitPolygon(polygon, out, geo);
}

bool odGeSplitPolygonsByHalfPlane2d(const OdArray<OdGePoint2dArray>& polygons, OdArray<OdGePoint2dArray>& out,
                                    const OdGePoint2d& o, const OdGeVector2d& n, const OdGeTolerance& tol)
{
  bool any = false;
  for (OdUInt32 i = 0; i < polygons.length(); ++i) any = odGeSplitPolygonByHalfPlane2d(polygons[i], out, o, n, tol) || any;
  return any;
}

bool odGeSplitPolygonByPlane3d(const OdGePoint3dArray& polygon, OdArray<OdGePoint3dArray>& out, const OdGePoint3d& o,
                               const OdGeVector3d& n, const OdGeTolerance& tol)
{
  const Geo3d geo{o, n, OdGePlane(o, n), tol};
  return splitPolygon(polygon, out, geo);
}

bool odGeSplitPolygonsByPlane3d(const OdArray<OdGePoint3dArray>& polygons, OdArray<OdGePoint3dArray>& out,
                                const OdGePoint3d& o, const OdGeVector3d& n, const OdGeTolerance& tol)
{
  bool any = false;
  for (OdUInt32 i = 0; i < polygons.length(); ++i) any = odGeSplitPolygonByPlane3d(polygons[i], out, o, n, tol) || any;
  return any;
}

bool odGeClipSegmentByPolygon2d(const OdGeLineSeg2d& segment, const OdGePoint2dArray& polygon,
                                OdArray<OdGeLineSeg2d>& result, const OdGeTolerance& tol)
{
  const OdGePoint2d s = segment.startPoint(), e = segment.endPoint();
  const OdUInt32 n = polygon.length();
  OdGePoint2dArray pts;
  pts.reserve(n + 3);
  bool cut = false;
  for (OdUInt32 i = 0; i < n; ++i) {
    OdGePoint2d x;
    if (segment.intersectWith(OdGeLineSeg2d(polygon[i], polygon[(i + 1) % n]), x)) {
      pts.append(x);
      cut = true;
    }
  }
  pts.append(s);
  pts.append(e);
  odGeSortByDistance(pts.begin(), pts.end(), s);
  const OdUInt32 m = pts.length();
  auto coincident = [&](OdUInt32 i, OdUInt32 j) { return pts[i].distanceTo(pts[j]) <= tol.equalPoint(); };
  // The last point of the run of mutually coincident points that starts at i.
  auto runEnd = [&](OdUInt32 i, bool* longRun) {
    OdUInt32 j = i;
    while (j + 1 < m && coincident(j, j + 1)) ++j;
    if (longRun && j > i) *longRun = true;
    return j;
  };
  auto classify = [&](const OdGePoint2d& p) { return odGePointInPolygon2d(p, polygon.getPtr(), n, tol); };
  auto mid = [&](OdUInt32 i, OdUInt32 j) {
    return OdGePoint2d((pts[i].x + pts[j].x) / 2, (pts[i].y + pts[j].y) / 2);
  };
  OdUInt32 a = runEnd(0, nullptr);
  OdUInt32 c;
  switch (classify(pts[a])) {
  case 0:
    if (m == 2) cut = true;
    if (a + 1 >= m) return cut;
    c = runEnd(a + 1, nullptr);
    break;
  case 2:
    if (a + 1 >= m) {
      result.setPhysicalLength(result.length());
      return cut;
    }
    c = classify(mid(a, a + 1)) != 0 ? a : runEnd(a + 1, nullptr);
    break;
  default:
    c = a;
    break;
  }
  while (c + 1 < m) {
    bool vertexHit = false;
    OdUInt32 end = runEnd(c + 1, &vertexHit);
    while (vertexHit && end + 1 < m) {
      if (classify(mid(end, end + 1)) == 0) break;
      vertexHit = false;
      end = runEnd(end + 1, &vertexHit);
    }
    result.append(OdGeLineSeg2d(pts[c], pts[end]));
    if (end + 1 >= m) break;
    c = end + 1;
  }
  result.setPhysicalLength(result.length());
  return cut;
}

namespace
{
OdGePoint2d projectVertex(double x, double y, const OdGePlanarEnt& plane, const OdGeMatrix3d& m)
{
  OdGePoint3d p(x, y, 0.0);
  plane.intersectWith(OdGeLine3d(p, OdGeVector3d::kZAxis), p);
  p.transformBy(m);
  return OdGePoint2d(p.x, p.y);
}
}  // namespace

void odGeProjectOutline2d(const OdGePoint2d* v, OdUInt32 count, OdGePoint2dArray& out, const OdGePlanarEnt& plane,
                          const OdGeMatrix3d& m)
{
  if (count == 2) {
    const double x0 = v[0].x, y0 = v[0].y, x1 = v[1].x, y1 = v[1].y;
    out.resize(4);
    out[0] = projectVertex(x0, y0, plane, m);
    out[1] = projectVertex(x0, y1, plane, m);
    out[2] = projectVertex(x1, y1, plane, m);
    out[3] = projectVertex(x1, y0, plane, m);
    return;
  }
  out.reserve(count);
  for (OdUInt32 i = 0; i < count; ++i) out.append(projectVertex(v[i].x, v[i].y, plane, m));
}

void odGeProjectAndClipToSlab2d(const OdGePoint2d* v, OdUInt32 count, OdGePoint2dArray& out, const OdGePlanarEnt& plane,
                                const OdGeMatrix3d& m, bool hasLower, double lower, bool hasUpper, double upper,
                                const OdGeTolerance& tol)
{
  if (!hasLower && !hasUpper) {
    odGeProjectOutline2d(v, count, out, plane, m);
    return;
  }
  if (plane.normal().isParallelTo(OdGeVector3d::kZAxis)) {
    const double z = plane.pointOnPlane().z;
    if ((!hasLower || lower <= z) && (!hasUpper || upper >= z)) odGeProjectOutline2d(v, count, out, plane, m);
    return;
  }
  OdGePoint2dArray t1, t2;
  odGeProjectOutline2d(v, count, t1, plane, m);
  OdGeVector3d f3 = OdGeVector3d::kZAxis;
  f3.transformBy(m);
  const OdGeVector2d f(f3.x, f3.y);
  const OdGePlane surface(plane.pointOnPlane(), plane.normal());
  // The boundary point of the limit z, mapped by the matrix.
  auto limitPoint = [&](double z) {
    OdGeLine3d line;
    OdGePlane(OdGePoint3d(0, 0, z), OdGeVector3d::kZAxis).intersectWith(surface, line, tol);
    OdGePoint3d p = line.pointOnLine();
    p.transformBy(m);
    return OdGePoint2d(p.x, p.y);
  };
  const OdGePoint2dArray* source = &t1;
  if (hasLower) {
    OdGePoint2dArray& target = hasUpper ? t2 : out;
    odGeClipPolygonByHalfPlane2d(t1.getPtr(), t1.length(), target, limitPoint(lower), f, tol);
    source = &t2;
  }
  if (hasUpper) odGeClipPolygonByHalfPlane2d(source->getPtr(), source->length(), out, limitPoint(upper), -f, tol);
}
