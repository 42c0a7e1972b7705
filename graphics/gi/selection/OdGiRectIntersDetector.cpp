// OdGiRectIntersDetector: segment classification against the box, the filled-polygon, face and
// overlap tests, and the internal prism intersector for what classification leaves undecided.
#include "graphics/gi/selection/OdGiRectIntersDetector.h"
#include <cmath>
#include <cstdlib>
#include "geometry/OdGeExtents2d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlaneOfPoints.h"
#include "geometry/OdGePolygon2d.h"
#include "geometry/OdGeTolerance.h"
#include "geometry/OdGeVector2d.h"
#include "graphics/conveyor/OdGiConveyorEntryPoint.h"
#include "graphics/conveyor/OdGiConveyorNodeImpl.h"
#include "graphics/conveyor/nodes/OdGiOrthoPrismIntersector.h"
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"
#include "graphics/conveyor/vectorizer/OdGiBaseVectorizer.h"
#include "graphics/gi/selection/OdGiSelectProc.h"
#include "runtime/OdError_InvalidIndex.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/raster/OdGiRasterImage.h"

namespace
{
// Table entries.
enum { kMiss = 0, kUndecided = 1, kTouch = 2 };

// Reads the six codes as one base-3 number, a[0] being the most significant digit. For a = (1,1,1)
// and b = (2,1,1) it gives 243 + 81 + 27 + 18 + 3 + 1 = 373. buildTable takes the index apart in
// the same digit order, so the two must change together.
int tableIndex(const int a[3], const int b[3]) { return 243 * a[0] + 81 * a[1] + 27 * a[2] + 9 * b[0] + 3 * b[1] + b[2]; }

// 0 when the 2D boxes of the two point sets are apart.
bool boxesMeet(const OdGePoint2dArray& p, const OdGePoint2dArray& q)
{
  OdGeExtents2d a, b;
  for (const OdGePoint2d& pt : p) a.addPoint(pt);
  for (const OdGePoint2d& pt : q) b.addPoint(pt);
  return !a.isDisjoint(b);
}

// 1: a point of P inside or on Q, or crossing edges; 2: Q's first point inside or on P; else 0.
int overlap(const OdGePoint2dArray& p, const OdGePoint2dArray& q)
{
  const OdUInt32 n = p.size(), m = q.size();
  // Fewer than three points enclose no area. The box test spares the n * m edge loop below for
  // sets that are far apart.
  if (n <= 2 || m <= 2 || !boxesMeet(p, q)) return 0;
  for (const OdGePoint2d& pt : p)
    if (odGePointInPolygon2d(pt, q.getPtr(), m, odGeDefaultTolerance) != 0) return 1;
  for (OdUInt32 i = 0; i < n; ++i)
    for (OdUInt32 j = 0; j < m; ++j)
      if (odGeSegmentsIntersect2d(p[i], p[(i + 1) % n], q[j], q[(j + 1) % m])) return 1;
  // Reached only when no point of P lies in Q and no edges cross, so Q is either wholly inside P
  // or wholly apart from it, and one point of Q settles which. testFace needs this case kept
  // separate from 1 for its holes.
  return odGePointInPolygon2d(q[0], p.getPtr(), n, odGeDefaultTolerance) != 0 ? 2 : 0;
}

// The part of a closed planar polygon on one side of the plane z = level (keepAbove: z >= level).
void clipByZ(OdGePoint3dArray& polygon, double level, bool keepAbove)
{
  // Walks the edges once, keeping the points on the wanted side and adding a point where an edge
  // passes through the level. A polygon wholly on the other side comes back empty, which section
  // checks for.
  OdGePoint3dArray out;
  const OdUInt32 n = polygon.size();
  auto inside = [&](const OdGePoint3d& p) { return keepAbove ? p.z >= level : p.z <= level; };
  for (OdUInt32 i = 0; i < n; ++i) {
    const OdGePoint3d& a = polygon[i];
    const OdGePoint3d& b = polygon[(i + 1) % n];
    const bool ia = inside(a), ib = inside(b);
    if (ia) out.append(a);
    if (ia != ib) {
      // The ends lie on different sides here, so b.z - a.z is not zero. With a.z = 0, b.z = 10 and
      // level = 4, t is 0.4.
      const double t = (level - a.z) / (b.z - a.z);
      out.append(a + (b - a) * t);
    }
  }
  polygon = out;
}

// Geometry enters through the simplifier's emit methods. What can be judged directly goes to
// testPolyline, testFilledPolygon or testFace; the rest is broken down by the base simplifier and
// returns through polylineOut, triangleOut and shellFaceOut to the same tests. Segments the table
// leaves undecided, endless lines and vertical shell faces leave through m_internal to the prism
// intersector, which shares this node's destination.
class OdGiRectIntersDetectorImpl : public OdGiConveyorNodeImpl<OdGiRectIntersDetector>,
                                   public OdGiGeometrySimplifier
{
public:
  OdGiRectIntersDetectorImpl()
  {
    buildTable();
    // The prism intersector's class must be registered before a detector is created; without its
    // descriptor the constructor raises an error.
    if (!OdGiOrthoPrismIntersector::desc()) throw OdError(eNotInitializedYet);
    m_pPrism = OdGiOrthoPrismIntersector::createObject();
    m_pPrism->input().addSource(m_internal);
  }
  // m_internal is declared after m_pPrism and is therefore destroyed first, so the link between
  // them is undone here while both still exist.
  ~OdGiRectIntersDetectorImpl() override { m_pPrism->input().removeSource(m_internal); }

  void setRectangle(const OdGePoint2dArray& points, bool clipLower, double lowerZ, bool clipUpper,
                    double upperZ) override
  {
    if (points.size() < 2) throw OdError_InvalidIndex();
    store(points[0], points[1], clipLower, lowerZ, clipUpper, upperZ);
  }
  void setRectangle(const OdGeExtents2d& rectangle, bool clipLower, double lowerZ, bool clipUpper,
                    double upperZ) override
  {
    store(rectangle.minPoint(), rectangle.maxPoint(), clipLower, lowerZ, clipUpper, upperZ);
  }
  void getRectangle(OdGePoint2dArray& points, bool& clipLower, double& lowerZ, bool& clipUpper,
                    double& upperZ) const override
  {
    points.resize(2);
    points[0] = m_min;
    points[1] = m_max;
    clipLower = m_clipLower;
    clipUpper = m_clipUpper;
    if (m_clipLower) lowerZ = m_lowerZ;
    if (m_clipUpper) upperZ = m_upperZ;
  }
  // The context is held in three places. reported() reads the simplifier's, and the prism
  // intersector has to work with the same one, so all are set together.
  void setDrawContext(OdGiConveyorContext* drawContext) override
  {
    OdGiConveyorNodeWiring::setDrawContext(drawContext);
    OdGiGeometrySimplifier::setDrawContext(drawContext);
    m_pPrism->setDrawContext(drawContext);
  }
  void setDeviation(const OdGiDeviation* deviation) override { OdGiGeometrySimplifier::setDeviation(deviation); }
  void setDeviation(const OdGeDoubleArray& deviations) override { OdGiGeometrySimplifier::setDeviation(deviations); }
  void setDestination(OdGiConveyorGeometry& destination) override
  {
    OdGiConveyorNodeWiring::setDestination(destination);
    // The prism intersector writes to the same destination as this node, so what it finds arrives
    // there without passing through here again.
    m_pPrism->output().setDestination(destination);
  }

  // Geometry.
  void emitPolyline(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal, const OdGeVector3d* extrusion,
                    OdGsMarker marker) override
  {
    // Without a normal, or with one along Z and no Z bounds, the points are tested as they are.
    // Otherwise the base class breaks the polyline down and the result returns through the output
    // methods below.
    if (normal && needsSimplifier(*normal)) {
      OdGiGeometrySimplifier::emitPolyline(n, points, normal, extrusion, marker);
      return;
    }
    testPolyline(n, points, false);
  }
  void emitPolygon(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal,
                   const OdGeVector3d* extrusion) override
  {
    if (normal && needsSimplifier(*normal)) {
      OdGiGeometrySimplifier::emitPolygon(n, points, normal, extrusion);
      return;
    }
    testFilledPolygon(n, points);
  }
  // Endless lines skip the table: its codes describe only the stretch between two points, while a
  // line may reach the box far beyond either of them.
  void emitXline(const OdGePoint3d& a, const OdGePoint3d& b) override { m_internal.destination().emitXline(a, b); }
  void emitRay(const OdGePoint3d& a, const OdGePoint3d& b) override { m_internal.destination().emitRay(a, b); }
  void emitMetafile(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v, const OdGiMetafile*,
                    bool, bool) override
  {
    // The metafile's content is not looked at; the parallelogram spanned by u and v stands for it
    // as a filled polygon.
    const OdGePoint3d corners[4] = {origin, origin + u, origin + u + v, origin + v};
    testFilledPolygon(4, corners);
  }
  void emitRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                       const OdGiRasterImage* image, const OdGePoint2d* boundary, OdUInt32 count, bool, double,
                       double, double) override
  {
    OdGePoint2d extent[2];
    // The image is needed only when there is no boundary, so a null image with a boundary is still
    // tested.
    if (count == 0 || !boundary) {
      if (!image) return;
      // Pixel centres lie on whole numbers, so the full image reaches half a pixel past the first
      // and last centre: a width of 4 runs from -0.5 to 3.5.
      extent[0].set(-0.5, -0.5);
      extent[1].set(double(image->pixelWidth()) - 0.5, double(image->pixelHeight()) - 0.5);
      boundary = extent;
      count = 2;
    }
    OdGePoint2dArray pixels;
    // Two boundary points are opposite corners. They are expanded in order around the rectangle so
    // that its edges do not cross; any other count is taken as the outline itself.
    if (count == 2) {
      const OdGePoint2d& a = boundary[0];
      const OdGePoint2d& b = boundary[1];
      pixels.append(a);
      pixels.append(OdGePoint2d(a.x, b.y));
      pixels.append(b);
      pixels.append(OdGePoint2d(b.x, a.y));
    } else {
      for (OdUInt32 i = 0; i < count; ++i) pixels.append(boundary[i]);
    }
    OdGePoint3dArray placed;
    // u and v are the steps of one pixel, so pixel coordinates are placed by multiplying them
    // directly.
    for (const OdGePoint2d& p : pixels) placed.append(origin + u * p.x + v * p.y);
    testFilledPolygon(OdInt32(placed.size()), placed.getPtr());
  }

  // What the simplifier's breakdown hands back.
  void polylineOut(OdInt32 n, const OdGePoint3d* points) override { testPolyline(n, points, false); }
  void triangleOut(const OdInt32* vertices, const OdGeVector3d*) override
  {
    OdGePoint3d points[3];
    for (int i = 0; i < 3; ++i) {
      // The indices refer to the simplifier's current vertex list and are checked before use; one
      // out of range raises an error instead of being skipped.
      if (vertices[i] < 0 || vertices[i] >= m_vertexCount) throw OdError(eInvalidIndex);
      points[i] = m_vertexList[vertices[i]];
    }
    testFilledPolygon(3, points);
  }
  void shellFaceOut(OdInt32 faceListSize, const OdInt32* faceList, const OdGeVector3d* normal) override
  {
    testFace(faceListSize, faceList, normal);
  }

protected:
  OdGiConveyorGeometry* inputGeometry() override
  {
    // A null input takes the node out of the chain. The answer depends on m_active, so a change of
    // that flag must be followed by updateLinks, as store does.
    return m_active ? static_cast<OdGiGeometrySimplifier*>(this) : nullptr;
  }

private:
  void buildTable()
  {
    // There are 3^6 = 729 pairs of codes, three per end point. On each axis 0 is below the box, 1
    // within and 2 above.
    for (int i = 0; i < 729; ++i) {
      const int a[3] = {i / 243, (i / 81) % 3, (i / 27) % 3};
      const int b[3] = {(i / 9) % 3, (i / 3) % 3, i % 3};
      const bool aInside = a[0] == 1 && a[1] == 1 && a[2] == 1;
      const bool bInside = b[0] == 1 && b[1] == 1 && b[2] == 1;
      int entry = kUndecided;
      // An end point within the box on all three axes settles the segment, wherever the other end
      // lies.
      if (aInside || bInside) entry = kTouch;
      for (int axis = 0; axis < 3 && entry == kUndecided; ++axis) {
        // Both ends beyond the same side cannot reach the box: codes (0,1,1) and (0,2,1) are both
        // below in x, so the entry is a miss.
        if (a[axis] == b[axis] && a[axis] != 1) entry = kMiss;
        const int o1 = (axis + 1) % 3, o2 = (axis + 2) % 3;
        // A sum of 2 without a 1 means one end is below and the other above. If both other axes
        // stay within, the segment runs right through the box, as from (0,1,1) to (2,1,1). A pair
        // such as (0,1,1) and (1,2,1) may cut a corner or pass outside it, and stays undecided.
        if (a[axis] + b[axis] == 2 && a[axis] != 1 && a[o1] == 1 && b[o1] == 1 && a[o2] == 1 && b[o2] == 1)
          entry = kTouch;
      }
      m_table[i] = OdUInt32(entry);
    }
  }

  void store(const OdGePoint2d& first, const OdGePoint2d& second, bool clipLower, double lowerZ, bool clipUpper,
             double upperZ)
  {
    const bool wasActive = m_active;
    m_clipLower = clipLower;
    m_lowerZ = lowerZ;
    m_clipUpper = clipUpper;
    m_upperZ = upperZ;
    const OdGePoint2d corners[2] = {first, second};
    m_pPrism->setBoundary(2, corners, clipLower, lowerZ, clipUpper, upperZ);
    // The corners may be given in either order, but codes and section need the minimum and maximum
    // of each axis.
    m_min.set(std::fmin(first.x, second.x), std::fmin(first.y, second.y));
    m_max.set(std::fmax(first.x, second.x), std::fmax(first.y, second.y));
    // Removing the source before adding it again keeps m_internal from being linked twice when the
    // rectangle is set repeatedly. The output is set again from the current destination.
    m_pPrism->input().removeSource(m_internal);
    m_pPrism->input().addSource(m_internal);
    m_pPrism->output().setDestination(destGeometry());
    // Equal corners still leave work to do when a Z bound is set, so either flag alone keeps the
    // node active.
    m_active = !first.isEqualTo(second, odGeDefaultTolerance) || clipLower || clipUpper;
    if (m_active != wasActive) updateLinks();
  }

  // X and Y are compared exactly with zero, so (0, 0, 1) and (0, 0, -1) both pass. Any Z bound
  // sends geometry that has a normal to the simplifier.
  bool needsSimplifier(const OdGeVector3d& normal) const
  {
    return normal.x != 0.0 || normal.y != 0.0 || m_clipLower || m_clipUpper;
  }

  void codes(const OdGePoint3d& p, int c[3]) const
  {
    // The limits belong to the box: for x from 0 to 10, -1 gives 0, 10 gives 1 and 11 gives 2. On
    // Z, a bound that is not enabled never puts a point outside.
    c[0] = p.x < m_min.x ? 0 : (p.x > m_max.x ? 2 : 1);
    c[1] = p.y < m_min.y ? 0 : (p.y > m_max.y ? 2 : 1);
    c[2] = (m_clipLower && p.z < m_lowerZ) ? 0 : ((m_clipUpper && p.z > m_upperZ) ? 2 : 1);
  }
  OdUInt32 entry(const OdGePoint3d& a, const OdGePoint3d& b) const
  {
    int ca[3], cb[3];
    codes(a, ca);
    codes(b, cb);
    return m_table[tableIndex(ca, cb)];
  }

  bool reported() const
  {
    OdGiConveyorContext* ctx = OdGiGeometrySimplifier::drawContext();
    const OdGiDrawableDesc* desc = ctx ? ctx->currentDrawableDesc() : nullptr;
    // The bit is set on the drawable's descriptor by a selector further down the chain. Without a
    // context or a current drawable the answer is false, and callers go on testing.
    return desc && (desc->nReserved & OdGiSelectProc::kDescReported);
  }
  void signalTouch() { destGeometry().emitPolyline(0, nullptr, nullptr, nullptr, -1); }

  // Whether the polyline touches the box; a touch the table decides is signalled here, one the
  // prism intersector finds has reached the destination through it.
  bool testPolyline(OdInt32 n, const OdGePoint3d* points, bool closed)
  {
    if (n <= 0 || !points) return false;
    // A single point has no segment to look up; it touches only when it lies within the box on
    // every axis.
    if (n == 1) {
      int c[3];
      codes(points[0], c);
      if (c[0] == 1 && c[1] == 1 && c[2] == 1) {
        signalTouch();
        return true;
      }
      return false;
    }
    // A closed outline has one more segment, from the last point back to the first, which the
    // modulo in end() supplies.
    const OdInt32 segments = closed ? n : n - 1;
    auto end = [&](OdInt32 i) -> const OdGePoint3d& { return points[(i + 1) % n]; };
    // The whole polyline is looked up first, so that one segment certain to touch spares the prism
    // intersector all the undecided ones.
    for (OdInt32 i = 0; i < segments; ++i) {
      if (entry(points[i], end(i)) == kTouch) {
        signalTouch();
        return true;
      }
    }
    for (OdInt32 i = 0; i < segments; ++i) {
      if (entry(points[i], end(i)) != kUndecided) continue;
      const OdGePoint3d segment[2] = {points[i], end(i)};
      // Undecided segments go out one at a time, and the descriptor is checked after each, so the
      // work stops at the first one that leads to a report.
      m_internal.destination().emitPolyline(2, segment, nullptr, nullptr, -1);
      if (reported()) return true;
    }
    return false;
  }

  // The rectangle projected along Z onto the plane through origin with the normal, cut to the
  // enabled Z bounds, in the plane's coordinates.
  bool section(const OdGePoint3d& origin, const OdGeVector3d& normal, const OdGeMatrix3d& toPlane,
               OdGePoint2dArray& out) const
  {
    const OdGePoint2d corners[4] = {m_min, OdGePoint2d(m_min.x, m_max.y), m_max, OdGePoint2d(m_max.x, m_min.y)};
    OdGePoint3dArray quad;
    for (const OdGePoint2d& c : corners) {
      // Solves the plane equation for z at each corner. With the origin at zero and normal (1, 0,
      // 1), a corner at x = 2 gets z = -2. The division requires a normal that is not vertical in
      // the sense of isVertical, which both callers rule out first.
      const double z = origin.z - (normal.x * (c.x - origin.x) + normal.y * (c.y - origin.y)) / normal.z;
      quad.append(OdGePoint3d(c.x, c.y, z));
    }
    if (m_clipLower) clipByZ(quad, m_lowerZ, true);
    if (m_clipUpper && !quad.isEmpty()) clipByZ(quad, m_upperZ, false);
    if (quad.isEmpty()) return false;
    out.clear();
    for (const OdGePoint3d& p : quad) {
      // The callers put their polygon through the same matrix, so both outlines share one 2D
      // system. The third coordinate can be dropped because all the points lie in one plane
      // parallel to the polygon's.
      const OdGePoint3d q = toPlane * p;
      out.append(OdGePoint2d(q.x, q.y));
    }
    return true;
  }

  static bool isVertical(const OdGeVector3d& normal) { return std::fabs(normal.z) <= 1e-10; }

  bool testFilledPolygon(OdInt32 n, const OdGePoint3d* points)
  {
    // The outline is tried first because it is cheaper. What remains is mainly the box lying
    // within the polygon's interior, where no edge comes near it.
    if (testPolyline(n, points, true)) return true;
    if (n <= 0) return false;
    OdGeVector3d normal;
    // Points that give no plane, such as collinear ones, have no interior to test, so the
    // outline's answer stands.
    if (odGeCalculateNormal(points, n, &normal) != kOdGePlaneOk) return false;
    if (isVertical(normal)) return testVerticalPolygon(n, points);
    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);
    OdGePoint2dArray rect;
    if (!section(points[0], normal, toPlane, rect)) return false;
    OdGePoint2dArray poly;
    for (OdInt32 i = 0; i < n; ++i) {
      const OdGePoint3d q = toPlane * points[i];
      poly.append(OdGePoint2d(q.x, q.y));
    }
    // Any kind of overlap counts here; only faces with holes have to tell 1 from 2.
    if (overlap(poly, rect) == 0) return false;
    signalTouch();
    return true;
  }

  // A vertical polygon: its extent between the Z bounds, as at most two points, tested as a line.
  bool testVerticalPolygon(OdInt32 n, const OdGePoint3d* points)
  {
    int offered = 0;
    OdGePoint3d a, b;
    // Keeps the two outermost points in plan as a and b. All points of a vertical polygon lie on
    // one line when seen along Z, so the signs of dot products are enough to order them.
    auto offer = [&](const OdGePoint3d& p) {
      if (offered == 0) a = p;
      else if (offered == 1) b = p;
      else {
        const OdGeVector2d pa(p.x - a.x, p.y - a.y), pb(p.x - b.x, p.y - b.y);
        // The vectors from a and from b point in opposite directions when p lies between them, so
        // p adds nothing.
        if (pa.dotProduct(pb) <= 0.0) return;
        const OdGeVector2d ap(a.x - p.x, a.y - p.y), ab(a.x - b.x, a.y - b.y);
        // With a at 0 and b at 5, a point at 8 lies beyond b and replaces it, while one at -2
        // replaces a. If a and b coincide, as after a vertical edge, the product is zero and a
        // moves, which leaves b as the other end.
        if (ap.dotProduct(ab) > 0.0) b = p;
        else a = p;
      }
      ++offered;
    };
    for (OdInt32 i = 0; i < n; ++i) {
      OdGePoint3d lo = points[i], hi = points[(i + 1) % n];
      if (lo.z > hi.z) std::swap(lo, hi);
      if (m_clipLower && m_lowerZ > hi.z) continue;
      if (m_clipUpper && lo.z > m_upperZ) continue;
      // Both cuts are interpolated from the untouched ends, so cutting at the lower bound does not
      // disturb the cut at the upper one.
      const OdGePoint3d lo0 = lo, hi0 = hi;
      // The edge has been found to reach the bound, so hi0.z is above lo0.z and the divisor is not
      // zero. An edge rising from z = 0 to 10 with a lower bound of 4 is cut at 0.4 of its length.
      if (m_clipLower && m_lowerZ > lo0.z) lo = lo0 + (hi0 - lo0) * ((m_lowerZ - lo0.z) / (hi0.z - lo0.z));
      if (m_clipUpper && m_upperZ < hi0.z) hi = lo0 + (hi0 - lo0) * ((m_upperZ - lo0.z) / (hi0.z - lo0.z));
      offer(lo);
      offer(hi);
    }
    if (offered == 0) return false;
    // The Z bounds have already been applied to the edges, so the line is placed at a height
    // between them and only x and y decide the test.
    double z = 0.0;
    if (m_clipLower && m_clipUpper) z = (m_lowerZ + m_upperZ) / 2.0;
    else if (m_clipLower) z = m_lowerZ + 1000.0;
    else if (m_clipUpper) z = m_upperZ - 1000.0;
    a.z = z;
    b.z = z;
    if (offered == 1) return testPolyline(1, &a, false);
    const OdGePoint3d line[2] = {a, b};
    return testPolyline(2, line, true);
  }

  // One shell face: its outer loop and holes from the face list.
  bool testFace(OdInt32 faceListSize, const OdInt32* faceList, const OdGeVector3d* givenNormal)
  {
    if (faceListSize <= 0 || !faceList) return false;
    auto loop = [&](OdInt32 at, OdGePoint3dArray& out) -> bool {
      // Each loop is a count followed by that many vertex indices. The sign of the count is
      // dropped, so outer loops and holes are read alike.
      const OdInt32 count = std::abs(faceList[at]);
      // A count that runs past the end of the list ends the reading; the last index must lie at a
      // position below faceListSize.
      if (at + count >= faceListSize) return false;
      out.clear();
      for (OdInt32 k = 1; k <= count; ++k) {
        const OdInt32 index = faceList[at + k];
        if (index < 0 || index >= m_vertexCount) throw OdError(eInvalidIndex);
        out.append(m_vertexList[index]);
      }
      return true;
    };
    OdGePoint3dArray outer;
    if (!loop(0, outer) || outer.isEmpty()) return false;
    if (testPolyline(OdInt32(outer.size()), outer.getPtr(), true)) return true;
    OdGeVector3d normal;
    if (givenNormal) normal = *givenNormal;
    else if (odGeCalculateNormal(outer, &normal) != kOdGePlaneOk) return false;
    if (isVertical(normal)) {
      // A vertical face cannot be projected along Z, so it goes to the prism intersector as a
      // shell. The full vertex list goes with it because the face list holds indices into it.
      m_internal.destination().emitShell(m_vertexCount, m_vertexList, faceListSize, faceList, nullptr, nullptr,
                                         nullptr);
      return reported();
    }
    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);
    OdGePoint2dArray rect;
    if (!section(outer[0], normal, toPlane, rect)) return false;
    auto flat = [&](const OdGePoint3dArray& points) {
      OdGePoint2dArray out;
      for (const OdGePoint3d& p : points) {
        const OdGePoint3d q = toPlane * p;
        out.append(OdGePoint2d(q.x, q.y));
      }
      return out;
    };
    const int answer = overlap(flat(outer), rect);
    if (answer == 0) return false;
    // Answer 1 means the rectangle meets the outer loop itself. Answer 2 means it lies wholly
    // inside that loop, and may then still fall into a hole.
    if (answer == 2) {
      OdGePoint3dArray hole;
      // Steps from count to count: in the list 4, 0, 1, 2, 3, -3, 4, 5, 6 the hole starts at 1 + 4
      // = 5 and the next step reaches 9, the end.
      for (OdInt32 at = 1 + std::abs(faceList[0]); at < faceListSize; at += 1 + std::abs(faceList[at])) {
        if (!loop(at, hole)) break;
        // Only a rectangle wholly inside the hole misses the face. One that crosses the hole's
        // edge, or contains the hole, also covers some of the face.
        if (overlap(flat(hole), rect) == 2) return false;
      }
    }
    signalTouch();
    return true;
  }

  OdGePoint2d m_min, m_max;
  double m_lowerZ = 0.0, m_upperZ = 0.0;
  bool m_clipLower = false, m_clipUpper = false;
  // False until a rectangle is set, so a new detector starts outside the chain.
  bool m_active = false;
  OdGiOrthoPrismIntersectorPtr m_pPrism;
  OdGiConveyorEntryPoint m_internal;   // feeds the prism intersector
  OdUInt32 m_table[729];
};

OdRxObjectPtr createRectIntersDetector()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdGiRectIntersDetectorImpl, OdGiRectIntersDetector>::createObject().get());
}
}  // namespace

// The implementation is local to this file, so other code obtains one through the creator function
// named here.
KIT_RX_DEFINE_CONS(OdGiRectIntersDetector, OdGiConveyorNode, createRectIntersDetector);
