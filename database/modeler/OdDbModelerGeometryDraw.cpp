// The wire form of a modeler entity: its edges drawn as lines, circular and elliptical arcs
// (the entity's extents and its explode for R12 come from this drawing).
#include <cmath>
#include "database/modeler/OdDbModelerGeometryImpl.h"
#include "geometry/OdGeEllipArc3d.h"
#include "graphics/gi/OdGiGeometry.h"
#include "graphics/gi/OdGiWorldDraw.h"

namespace
{
const double kTwoPi = 6.283185307179586;

// An edge on an ellipse in its own frame: axes, radii and the counter-clockwise run from start
// to end.
struct EllipseRun
{
  OdGeVector3d major, minor, normal;
  double a = 0.0, b = 0.0, start = 0.0, sweep = kTwoPi;

  explicit EllipseRun(const OdModelerEdge& edge)
  {
    normal = edge.normal.normal();
    a = edge.majorAxis.length();
    major = edge.majorAxis / a;
    minor = normal.crossProduct(major).normal();
    b = a * std::fabs(edge.radiusRatio);
    start = angleOf(edge, edge.start);
    if (edge.closed) return;
    sweep = angleOf(edge, edge.end) - start;
    while (sweep <= 1e-12) sweep += kTwoPi;
  }
  double angleOf(const OdModelerEdge& edge, const OdGePoint3d& p) const
  {
    const OdGeVector3d d = p - edge.center;
    return std::atan2(b > 0.0 ? d.dotProduct(minor) / b : 0.0, d.dotProduct(major) / a);
  }
};

bool drawable(const OdModelerEdge& edge)
{
  return !edge.elliptical || (edge.majorAxis.length() > 1e-12 && edge.normal.length() > 1e-12);
}
}  // namespace

bool OdDbModelerGeometryImpl::drawWires(OdGiWorldDraw* draw) const
{
  const OdModelerGeometry* body = modeler();
  if (!body || !draw) return false;
  OdArray<OdModelerEdge> edges;
  body->edges(edges);
  OdGiGeometry& geometry = draw->geometry();
  for (const OdModelerEdge& edge : edges) {
    if (!drawable(edge)) continue;
    if (!edge.elliptical) {
      const OdGePoint3d points[2] = {edge.start, edge.end};
      geometry.polyline(2, points);
      continue;
    }
    const EllipseRun run(edge);
    if (std::fabs(run.a - run.b) <= 1e-10 * run.a) {
      if (edge.closed)
        geometry.circle(edge.center, run.a, run.normal);
      else
        geometry.circularArc(edge.center, run.a, run.normal, edge.start - edge.center, run.sweep);
    } else {
      geometry.ellipArc(OdGeEllipArc3d(edge.center, run.major, run.minor, run.a, run.b, run.start, run.start + run.sweep));
    }
  }
  return true;
}
