// OdGiSelectProc: the geometric tests of selection and the reports to the reactor.
#include "graphics/gi/selection/OdGiSelectProc.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "geometry/OdGeExtents2d.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "graphics/conveyor/OdGiConveyorNodeImpl.h"
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"
#include "graphics/conveyor/vectorizer/OdGiBaseVectorizer.h"
#include "runtime/raster/OdGiRasterImage.h"
#include "graphics/gi/OdGiPathNode.h"
#include "graphics/gi/OdGiViewport.h"
#include "graphics/gs/OdGsSelectionReactor.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

// A reactor that does not override this overload answers kNotSupported, which makes report() fall
// back to the overload taking the drawable's descriptor.
OdUInt32 OdGsSelectionReactor::selected(const OdGiPathNode&, const OdGiViewport&) { return kNotSupported; }

namespace
{
const double kTol = 1e-10;

// Twice the signed area of the triangle o, a, b: positive when b lies to the left of the direction
// from o to a. For (0,0), (1,0), (0,1) it is 1.
double cross(const OdGePoint2d& o, const OdGePoint2d& a, const OdGePoint2d& b)
{
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool onSegment(const OdGePoint2d& p, const OdGePoint2d& a, const OdGePoint2d& b)
{
  const double scale = std::max({1.0, std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y)});
  // The cross product is the distance from the line times the segment's length, so the tolerance
  // grows with the length and also with the size of the coordinates. For (0,0) to (100,0) the
  // limit is 1e-10 * 100 * 100 = 1e-6, a distance of 1e-8.
  if (std::fabs(cross(a, b, p)) > kTol * scale * std::max(1.0, a.distanceTo(b))) return false;
  return p.x >= std::min(a.x, b.x) - kTol && p.x <= std::max(a.x, b.x) + kTol && p.y >= std::min(a.y, b.y) - kTol &&
         p.y <= std::max(a.y, b.y) + kTol;
}

// The closed segments meet (touching and overlapping count).
bool segmentsMeet(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c, const OdGePoint2d& d)
{
  const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
  // Strictly opposite signs on both segments mean a proper crossing. A zero, where an end lies on
  // the other line, is left to the onSegment checks, which also find collinear overlaps.
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  return onSegment(a, c, d) || onSegment(b, c, d) || onSegment(c, a, b) || onSegment(d, a, b);
}

// The infinite line through a and b meets the closed segment c-d.
bool lineMeets(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c, const OdGePoint2d& d)
{
  // Two coinciding points give no direction; every cross product would be about zero and the line
  // would seem to meet everything.
  if (a.distanceTo(b) <= kTol) return false;
  const double d1 = cross(a, b, c), d2 = cross(a, b, d);
  return (d1 <= 0 && d2 >= 0) || (d1 >= 0 && d2 <= 0);
}

// Inside the polygon or on its boundary.
bool inPolygon(const OdGePoint2d& p, const std::vector<OdGePoint2d>& ring)
{
  const size_t n = ring.size();
  if (n < 3) return false;
  bool in = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    // The boundary is checked first because the crossing count below gives no dependable answer
    // for points lying on an edge.
    if (onSegment(p, ring[j], ring[i])) return true;
    const OdGePoint2d& a = ring[i];
    const OdGePoint2d& b = ring[j];
    // Counts the edges to the right of p; an odd number means inside. Comparing one end with > on
    // both sides counts a vertex at p's height once for edges passing through it, and skips
    // horizontal edges, so b.y - a.y is never zero in the division.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// The simplifier turns incoming geometry into polylines and polygons, which testPoints compares
// with the selection shape in x and y; endless lines go to testLine. Both call hit(), which
// reports at once in the crossing modes but only marks the drawable in the window modes, where
// drawableEnded makes the decision. Progress is kept as bits in each drawable's nReserved, so
// setSelection must come before the geometry.
class OdGiSelectProcImpl : public OdGiConveyorNodeImpl<OdGiSelectProc>, public OdGiGeometrySimplifier
{
public:
  bool setSelection(const OdGePoint2d* points, OdInt32 count, OdInt32 mode, OdGsSelectionReactor* reactor) override
  {
    // All arguments are checked before any member changes, so a call that throws leaves the
    // previous selection in force.
    if (count < 0 || (count > 0 && !points)) throw OdError(eInvalidInput);
    if (mode != kWindow && mode != kCrossing && mode != kFence && mode != kWPoly && mode != kCPoly && mode != kPoint)
      throw OdError(eInvalidInput);
    // A point selection is a crossing from here on, so the later checks and tests know no separate
    // point mode.
    if (mode == kPoint) mode = kCrossing;
    if ((mode == kFence && count < 2) || ((mode == kWPoly || mode == kCPoly) && count < 3) ||
        ((mode == kWindow || mode == kCrossing) && count < 1))
      throw OdError(eInvalidInput);
    // One point is a window of one pixel.
    OdGePoint2d corners[2];
    if (count == 1 && (mode == kWindow || mode == kCrossing)) {
      corners[0] = points[0];
      // A pick at (5, 5) becomes the box from (5, 5) to (6, 6).
      corners[1] = OdGePoint2d(points[0].x + 1.0, points[0].y + 1.0);
      points = corners;
      count = 2;
    }
    m_mode = mode;
    m_reactor = reactor;
    m_stop = false;
    m_reported = 0;
    m_points.clear();
    m_box = OdGeExtents2d();
    if (count == 2 && (mode == kWindow || mode == kCrossing)) {
      const OdGePoint2d& a = points[0];
      const OdGePoint2d& b = points[1];
      // The two corners become four points in order around the rectangle, so the edge and inside
      // tests treat it like any other polygon.
      m_points = {a, OdGePoint2d(a.x, b.y), b, OdGePoint2d(b.x, a.y)};
    } else {
      m_points.assign(points, points + count);
    }
    for (const OdGePoint2d& p : m_points) m_box.addPoint(p);
    return true;
  }
  void drawableEnded(OdUInt32) override
  {
    OdGiDrawableDesc* desc = currentDesc();
    if (!desc) return;
    const bool outside = (desc->nReserved & kDescOutside) != 0;
    // A window can accept a drawable only after all its geometry has passed, so the report waits
    // until here. The seen bit keeps out drawables that produced nothing to test. The context must
    // still name the ended drawable as the current one.
    if (windowMode() && !outside && (desc->nReserved & kDescSeen) && !(desc->nReserved & kDescReported)) report(*desc);
    // What a nested drawable had outside the window its parents have too; a parent is reported
    // only for geometry of its own.
    if (desc->pParent) desc->pParent->nReserved |= desc->nReserved & kDescOutside;
  }
  void setDeviation(const OdGiDeviation* deviation) override { OdGiGeometrySimplifier::setDeviation(deviation); }
  void setDeviation(const OdGeDoubleArray& deviations) override { OdGiGeometrySimplifier::setDeviation(deviations); }
  void setDrawContext(OdGiConveyorContext* drawContext) override
  {
    OdGiConveyorNodeWiring::setDrawContext(drawContext);
    OdGiGeometrySimplifier::setDrawContext(drawContext);
  }
  OdGiConveyorGeometry& geometry() override { return *this; }
  bool stopRequested() const override { return m_stop; }
  OdUInt32 reportCount() const override { return m_reported; }
  bool selectionBox(OdGeExtents2d& box) const override
  {
    // Before a selection is set the box is empty; the caller's box is then left as it was.
    if (!m_box.isValidExtents()) return false;
    box = m_box;
    return true;
  }

  void polylineOut(OdInt32 n, const OdGePoint3d* points) override { testPoints(n, points, false); }
  void polygonOut(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d*) override { testPoints(n, points, true); }
  void emitXline(const OdGePoint3d& a, const OdGePoint3d& b) override { testLine(a, b); }
  void emitRay(const OdGePoint3d& a, const OdGePoint3d& b) override { testLine(a, b); }
  void emitRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v, const OdGiRasterImage* image,
                       const OdGePoint2d*, OdUInt32, bool, double, double, double) override
  {
    // The image's frame stands for it.
    if (!image) return;
    const double w = double(image->pixelWidth()), h = double(image->pixelHeight());
    // u and v are the steps of one pixel, so an image of 200 by 100 has its far corner at origin +
    // 200u + 100v. The image's own clip boundary plays no part.
    const OdGePoint3d corners[5] = {origin, origin + u * w, origin + u * w + v * h, origin + v * h, origin};
    testPoints(5, corners, true);
  }

protected:
  OdGiConveyorGeometry* inputGeometry() override { return static_cast<OdGiGeometrySimplifier*>(this); }

private:
  bool windowMode() const { return m_mode == kWindow || m_mode == kWPoly; }
  OdGiDrawableDesc* currentDesc() const
  {
    OdGiConveyorContext* ctx = OdGiGeometrySimplifier::drawContext();
    return ctx ? ctx->currentDrawableDesc() : nullptr;
  }
  // Crossing-like modes: the drawable touches the shape. Window modes: it is not wholly inside.
  void hit()
  {
    OdGiDrawableDesc* desc = currentDesc();
    if (!desc) return;
    if (windowMode()) {
      // One part outside is enough to reject the drawable, but the rejection takes effect only in
      // drawableEnded, which also passes it up to the parents.
      desc->nReserved |= kDescOutside;
      return;
    }
    if (!(desc->nReserved & kDescReported)) report(*desc);
  }
  void report(OdGiDrawableDesc& desc)
  {
    // The bit is set before the reactor is called, so the drawable counts as reported during the
    // callback, and also when there is no reactor.
    desc.nReserved |= kDescReported;
    ++m_reported;
    if (!m_reactor) return;
    OdGiConveyorContext* ctx = OdGiGeometrySimplifier::drawContext();
    const OdGiPathNode* path = ctx ? ctx->currentGiPath() : nullptr;
    const OdGiViewport* viewport = ctx ? ctx->giViewport() : nullptr;
    OdUInt32 answer = OdGsSelectionReactor::kNotSupported;
    // The overload with path and viewport is tried first and needs both. If either is absent, the
    // initial kNotSupported leads to the descriptor overload.
    if (path && viewport) answer = m_reactor->selected(*path, *viewport);
    if (answer & OdGsSelectionReactor::kNotSupported) {
      // The descriptor overload asks for a stop by returning false or by setting the stop bit; the
      // path overload does it through kStop. Either way m_stop ends further testing until the next
      // setSelection.
      if (!m_reactor->selected(desc)) m_stop = true;
      if (desc.nReserved & kDescStop) m_stop = true;
      return;
    }
    if (answer & OdGsSelectionReactor::kStop) m_stop = true;
  }
  bool apart(const OdGePoint2d& a, const OdGePoint2d& b) const
  {
    const OdGePoint2d& lo = m_box.minPoint();
    const OdGePoint2d& hi = m_box.maxPoint();
    // The comparisons are strict, so a segment that just touches the box still goes on to the
    // exact edge test.
    return std::max(a.x, b.x) < lo.x || std::min(a.x, b.x) > hi.x || std::max(a.y, b.y) < lo.y ||
           std::min(a.y, b.y) > hi.y;
  }
  size_t numEdges() const
  {
    const size_t m = m_points.size();
    // A fence is an open line, so four points give three edges; the other shapes close back to
    // their first point and give four. The check for zero keeps the unsigned subtraction from
    // wrapping round.
    return m_mode == kFence ? (m > 0 ? m - 1 : 0) : m;
  }
  bool crossesEdges(const OdGePoint2d& a, const OdGePoint2d& b) const
  {
    const size_t m = m_points.size();
    for (size_t j = 0; j < numEdges(); ++j)
      if (segmentsMeet(a, b, m_points[j], m_points[(j + 1) % m])) return true;
    return false;
  }
  void testPoints(OdInt32 n, const OdGePoint3d* points, bool closed)
  {
    OdGiDrawableDesc* desc = currentDesc();
    if (n <= 0 || !points || m_points.empty() || m_stop) return;
    if (desc) {
      if (desc->nReserved & kDescReported) return;
      // Marked as seen before any result is known, since in the window modes a drawable without
      // this bit is never reported.
      desc->nReserved |= kDescSeen;
    }
    // Once one part was outside, nothing further can bring the drawable back into the window.
    if (windowMode() && desc && (desc->nReserved & kDescOutside)) return;
    // A single point gives no segments and is judged by the inside test below. Two points count as
    // one segment even when closed.
    const OdInt32 segments = closed && n > 2 ? n : n - 1;
    for (OdInt32 i = 0; i < segments; ++i) {
      const OdGePoint2d a(points[i].x, points[i].y), b(points[(i + 1) % n].x, points[(i + 1) % n].y);
      if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) continue;
      // segmentsMeet counts touching, so in the window modes geometry that only touches the
      // window's edge from within is treated as not wholly inside.
      if (apart(a, b) || !crossesEdges(a, b)) continue;
      hit();
      return;
    }
    // A fence encloses nothing, so only crossings count for it.
    if (m_mode == kFence) return;
    const OdGePoint2d first(points[0].x, points[0].y);
    // No tested segment met an edge, so the geometry lies entirely on one side of the outline and
    // its first point speaks for all of it.
    const bool inside = inPolygon(first, m_points);
    if (windowMode()) {
      if (!inside) hit();
      return;
    }
    if (inside) {
      hit();
      return;
    }
    // A filled outline around the selection shape touches it too.
    if (closed && n > 2) {
      std::vector<OdGePoint2d> ring;
      ring.reserve(size_t(n));
      for (OdInt32 i = 0; i < n; ++i) ring.emplace_back(points[i].x, points[i].y);
      // With no crossings the selection shape is either wholly inside the outline or wholly
      // outside, so one of its points is enough.
      if (inPolygon(m_points[0], ring)) hit();
    }
  }
  void testLine(const OdGePoint3d& first, const OdGePoint3d& second)
  {
    OdGiDrawableDesc* desc = currentDesc();
    if (m_points.empty() || m_stop) return;
    if (desc) {
      if (desc->nReserved & kDescReported) return;
      desc->nReserved |= kDescSeen;
    }
    // A line never lies inside a window.
    if (windowMode()) {
      hit();
      return;
    }
    const OdGePoint2d a(first.x, first.y), b(second.x, second.y);
    const size_t m = m_points.size();
    // No inside test is needed: an endless line that enters a closed shape must meet at least one
    // of its edges.
    for (size_t j = 0; j < numEdges(); ++j)
      if (lineMeets(a, b, m_points[j], m_points[(j + 1) % m])) {
        hit();
        return;
      }
  }

  std::vector<OdGePoint2d> m_points;
  OdGeExtents2d m_box;
  OdInt32 m_mode = kCrossing;
  // Held as a plain pointer and never deleted here, so it must stay valid while geometry is being
  // tested. Null is allowed: drawables are then only marked and counted.
  OdGsSelectionReactor* m_reactor = nullptr;
  bool m_stop = false;
  OdUInt32 m_reported = 0;
};

OdRxObjectPtr createSelectProc()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdGiSelectProcImpl, OdGiSelectProc>::createObject().get());
}
}  // namespace

KIT_RX_DEFINE_CONS(OdGiSelectProc, OdGiConveyorNode, createSelectProc);
