// Wires from the curves a grabber records, and their replay through a draw context.
#include "database/modeler/wrWire.h"
#include "database/modeler/OdDbModelerGeometryImpl.h"
#include <algorithm>
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeNurbCurve3d.h"

// Replaces whatever points the wire had and leaves its kind alone: the caller must set that, as
// three points may mean a circle or an arc.
void wireFromPoints(wrWire& wire, const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third)
{
  wire.points.clear();
  wire.points.append(first);
  wire.points.append(second);
  wire.points.append(third);
}

void wireFromCircle(wrWire& wire, const OdGePoint3d& center, double radius, const OdGeVector3d& normal)
{
  const OdGeCircArc3d circle(center, normal, radius);
  // The angles -pi, -pi/3 and pi/3 lie a third of a turn apart, so the points are well spread and
  // fix the circle. For radius 1 they are (-1, 0), (0.5, -0.866) and (0.5, 0.866) in the circle's
  // own axes.
  wireFromPoints(wire, circle.evalPoint(-3.141592653589793), circle.evalPoint(-1.0471975511965979),
                 circle.evalPoint(1.0471975511965974));
  wire.kind = wrWire::kWireCircle3P;
}

void wireFromArc(wrWire& wire, const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                 const OdGeVector3d& startVector, double sweepAngle)
{
  const OdGeCircArc3d arc(center, normal, startVector, radius, 0.0, sweepAngle);
  OdGeInterval range;
  arc.getInterval(range);
  const double lower = range.lowerBound(), upper = range.upperBound();
  // The middle point tells which way round the arc runs: a sweep of pi/2 gives the points at 0, 45
  // and 90 degrees from startVector.
  wireFromPoints(wire, arc.evalPoint(lower), arc.evalPoint((lower + upper) / 2), arc.evalPoint(upper));
  wire.kind = wrWire::kWireArc3P;
}

void wireFromPolyline(wrWire& wire, OdInt32 count, const OdGePoint3d* points)
{
  wire.points.clear();
  for (OdInt32 i = 0; i < count; ++i) wire.points.append(points[i]);
  wire.kind = wrWire::kWirePolyline;
}

namespace {

// The points of a curve at its start, middle and end parameters.
void threePoints(const OdGeCurve3d& curve, OdGePoint3d points[3])
{
  // The curve must have a bounded interval; wrFindEdgeCurve checks this before each call.
  OdGeInterval range;
  curve.getInterval(range);
  const double lower = range.lowerBound(), upper = range.upperBound();
  points[0] = curve.evalPoint(lower);
  points[1] = curve.evalPoint(0.5 * (lower + upper));
  points[2] = curve.evalPoint(upper);
}
}  // namespace

OdInt32 wrFindEdgeCurve(const std::vector<std::shared_ptr<OdGeCurve3d>>& curves, const OdGeCurve3d& drawn,
                        const OdGeMatrix3d& placement, size_t& next)
{
  OdGeInterval range;
  drawn.getInterval(range);
  if (!range.isBounded() || curves.empty()) return -1;
  OdGePoint3d at[3];
  threePoints(drawn, at);
  double size = 1.0;
  for (OdGePoint3d& p : at) {
    p.transformBy(placement);
    size = std::max(size, p.asVector().length());
  }
  // The tolerance grows with the distance from the origin, where coordinates carry larger rounding
  // errors: 1e-9 up to distance 1, 5e-6 at distance 5000.
  const OdGeTolerance close{1e-9 * size, 1e-9 * size};
  for (size_t step = 0; step < curves.size(); ++step) {
    // Starts at next and wraps round: with 5 curves and next at 4 the order is 4, 0, 1, 2, 3.
    // Curves drawn in edge order are thus found at the first try, and of two coincident edges the
    // second drawing gets the second index.
    const size_t i = (next + step) % curves.size();
    const OdGeCurve3d* curve = curves[i].get();
    if (!curve || curve->type() != drawn.type()) continue;
    curve->getInterval(range);
    if (!range.isBounded()) continue;
    OdGePoint3d edge[3];
    threePoints(*curve, edge);
    // The middle is the same whichever way the curve runs, so it is tested once. It also tells
    // apart curves that share both ends, such as the two halves of an ellipse.
    if (!edge[1].isEqualTo(at[1], close)) continue;
    const bool forward = edge[0].isEqualTo(at[0], close) && edge[2].isEqualTo(at[2], close);
    if (!forward && !(edge[0].isEqualTo(at[2], close) && edge[2].isEqualTo(at[0], close))) continue;
    next = i + 1;
    return OdInt32(i);
  }
  return -1;
}

namespace {

OdGeMatrix3d wireCoordinateSystem(const OdGePoint3d& origin, const wrWire& wire)
{
  OdGeMatrix3d m;
  // Rebuilds the matrix that captureWire took apart with getCoordSystem.
  m.setCoordSystem(origin, wire.xAxis, wire.yAxis, wire.zAxis);
  return m;
}

}  // namespace

void OdDbModelerGeometryImpl::replayWires(OdGiCommonDraw* draw, const wrWireArray& wires) const
{
  OdGiSubEntityTraits& traits = draw->subEntityTraits();
  OdGiGeometry& geometry = draw->geometry();
  const OdCmEntityColor saved = traits.trueColor();
  for (const wrWire& wire : wires) {
    traits.setTrueColor(OdCmEntityColor(OdUInt32(wire.color)));
    traits.setSelectionMarker(wrWireReplayMarker(wire.marker));
    // An edge curve's transform is applied in replayEdgeCurve, in another form; pushing it here as
    // well would apply it twice.
    const bool placed = wire.hasTransform && wire.kind != wrWire::kWireEdgeCurve;
    if (placed) geometry.pushModelTransform(wireCoordinateSystem(wire.origin, wire));
    const OdArray<OdGePoint3d>& p = wire.points;
    switch (wire.kind) {
    case wrWire::kWirePolyline:
      if (p.size() >= 2) geometry.polyline(OdInt32(p.size()), p.getPtr(), nullptr, -1);
      break;
    case wrWire::kWireCircle3P:
      // The count is checked because p[0] to p[2] are read; a wire with another number of points
      // draws nothing.
      if (p.size() == 3) geometry.circle(p[0], p[1], p[2]);
      break;
    case wrWire::kWireArc3P:
      if (p.size() == 3) geometry.circularArc(p[0], p[1], p[2], kOdGiArcSimple);
      break;
    case wrWire::kWireEdgeCurve:
      replayEdgeCurve(geometry, wire);
      break;
    default:
      break;
    }
    if (placed) geometry.popModelTransform();
  }
  traits.setTrueColor(saved);
}

void OdDbModelerGeometryImpl::replayEdgeCurve(OdGiGeometry& geometry, const wrWire& wire) const
{
  // The curves are loaded at the first edge wire and shared by the later ones. When an edges body
  // is present but yields no curves, the body's own edges are not used instead, since edgeIndex
  // counts places in the edges body.
  if (m_edgeCurves.empty() && m_edgesBody.present) {
    std::string reason;
    OdModelerGeometryPtr edges = odDbModelerFromAcis(m_edgesBody.data, reason);
    if (!edges || !edges->edgeCurves(m_edgeCurves)) m_edgeCurves.clear();
  }
  // A file's cache without an edges body names the body's own edges (a cone's base circle
  // among them): they are drawn rather than left out.
  if (m_edgeCurves.empty() && !m_edgesBody.present)
    if (OdModelerGeometry* own = modeler())
      if (!own->edgeCurves(m_edgeCurves)) m_edgeCurves.clear();
  // The default index -1 and an index past the list draw nothing.
  if (wire.edgeIndex < 0 || size_t(wire.edgeIndex) >= m_edgeCurves.size()) return;
  const OdGeCurve3d* curve = m_edgeCurves[size_t(wire.edgeIndex)].get();
  if (!curve) return;
  if (wire.hasTransform) {
    // A point goes through the inverse of the axes first and is then moved by the origin. With
    // xAxis (0,1,0), yAxis (-1,0,0), zAxis (0,0,1) and origin (5,0,0), the point (0,1,0) becomes
    // (1,0,0), then (6,0,0); the axes uninverted would give (4,0,0).
    geometry.pushModelTransform(OdGeMatrix3d::translation(wire.origin.asVector()) *
                                wireCoordinateSystem(OdGePoint3d::kOrigin, wire).inverse());
  }
  // Every edge curve draws: splines and ellipses as themselves, circles (a cone's base) as the
  // ellipses they are, and any other curve (a line, a helix) along its points.
  if (curve->isKindOf(OdGe::kNurbCurve3d)) {
    const OdGeNurbCurve3d& nurbs = *static_cast<const OdGeNurbCurve3d*>(curve);
    if (nurbs.numControlPoints() > 0) geometry.nurbs(nurbs);
  } else if (curve->isKindOf(OdGe::kEllipArc3d)) {
    geometry.ellipArc(*static_cast<const OdGeEllipArc3d*>(curve), nullptr, kOdGiArcSimple);
  } else if (curve->isKindOf(OdGe::kCircArc3d)) {
    geometry.ellipArc(OdGeEllipArc3d(*static_cast<const OdGeCircArc3d*>(curve)), nullptr, kOdGiArcSimple);
  } else {
    OdGeInterval range;
    curve->getInterval(range);
    OdGePoint3dArray points;
    // An unbounded curve gets no sample points and so is not drawn.
    if (range.isBounded()) curve->getSamplePoints(&range, 1e-6, points);
    if (points.size() >= 2) geometry.polyline(OdInt32(points.size()), points.getPtr(), nullptr, -1);
  }
  // Balances the push above; a return added between the two would leave the transform on the stack
  // for the wires that follow.
  if (wire.hasTransform) geometry.popModelTransform();
}

template class OdGeomGrabber<OdGiWorldDraw_Stub, OdGiWorldDraw>;
template class OdGeomGrabber<OdGiViewportDraw_Stub, OdGiViewportDraw>;
