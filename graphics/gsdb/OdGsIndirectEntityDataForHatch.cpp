// The hatch data of the drawing databases' accessor.
#include "graphics/gsdb/OdGsIndirectEntityDataForHatch.h"
#include <cmath>
#include "database/hatches/OdDbHatch.h"
#include "database/hatches/OdDbHatchImpl.h"
#include "geometry/OdGeCircArc2d.h"
#include "geometry/OdGeEllipArc2d.h"
#include "geometry/OdGeExtents2d.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeNurbCurve2d.h"
#include "geometry/OdGePolyline2d.h"
#include "graphics/gsdb/OdGsIndirectEntityAccessorForDbDatabase.h"

namespace
{
// Computes the flat extents of a hatch from its boundary loops and tells whether its fill is
// solid. planeExtents gathers the loops into one box, sending polyline loops to addPolyline and
// the others edge by edge to addEdge; both use addArc for curved pieces. The box is in the hatch's
// own plane, which the elevation and normal returned with it place in space.
template <class Arc>
void addArc(OdGeExtents2d& extents, const Arc& arc)
{
  OdGeExtents2d own;
  arc.getExtents(own);
  if (own.isValidExtents()) extents.addExt(own);
}

void addPolyline(OdGeExtents2d& extents, const OdGePolyline2d& polyline)
{
  const OdGePoint2dArray& vertices = polyline.vertices();
  const OdGeDoubleArray& bulges = polyline.bulges();
  const unsigned n = vertices.size();
  for (unsigned i = 0; i < n; ++i) extents.addPoint(vertices[i]);
  // An open loop has no segment from its last vertex back to the first.
  const unsigned segments = n < 2 ? 0 : (polyline.isClosed() ? n : n - 1);
  // The bulge list may be shorter than the vertex list; segments past its end count as straight.
  for (unsigned i = 0; i < segments && i < bulges.size(); ++i) {
    if (std::fabs(bulges[i]) <= 1e-10) continue;
    // An arc can reach beyond its end points: from (0,0) to (2,0) with bulge 1 it is a half circle
    // of radius 1, while the two vertices alone give a box of no height.
    addArc(extents, OdGeCircArc2d(vertices[i], vertices[(i + 1) % n], bulges[i]));
  }
}

void addEdge(OdGeExtents2d& extents, const OdGeCurve2d* edge)
{
  if (!edge) return;
  switch (edge->type()) {
  case OdGe::kLineSeg2d: {
    const auto* line = static_cast<const OdGeLineSeg2d*>(edge);
    extents.addPoint(line->startPoint());
    extents.addPoint(line->endPoint());
    break;
  }
  case OdGe::kCircArc2d: addArc(extents, *static_cast<const OdGeCircArc2d*>(edge)); break;
  case OdGe::kEllipArc2d: addArc(extents, *static_cast<const OdGeEllipArc2d*>(edge)); break;
  case OdGe::kNurbCurve2d: {
    const auto* spline = static_cast<const OdGeNurbCurve2d*>(edge);
    // With positive weights a spline stays within the hull of its control points, so this box
    // holds the curve but may be larger than it.
    for (int i = 0; i < spline->numControlPoints(); ++i) extents.addPoint(spline->controlPointAt(i));
    break;
  }
  default: break;
  }
}
}  // namespace

bool OdGsIndirectEntityDataForHatch::planeExtents(const OdRxObject* object, OdGeExtents2d& extents,
                                                  double& elevation, OdGeVector3d& normal) const
{
  OdDbHatchPtr hatch = OdGsIndirectEntityAccessorForDbDatabase::objectAs<OdDbHatch>(object);
  if (hatch.isNull()) return false;
  OdGeExtents2d found;
  for (const OdDbHatchImpl::Loop& loop : readImpl(hatch.get())->m_loops) {
    if (loop.isPolyline()) {
      if (loop.polyline()) addPolyline(found, *loop.polyline());
    } else {
      for (const OdGeCurve2d* edge : loop.edges()) addEdge(found, edge);
    }
  }
  // Nothing is written to the outputs before this test, so on false the caller's values are
  // unchanged.
  if (!found.isValidExtents()) return false;
  extents = found;
  elevation = hatch->elevation();
  normal = hatch->normal();
  return true;
}

bool OdGsIndirectEntityDataForHatch::isSolidFill(const OdRxObject* object) const
{
  OdDbHatchPtr hatch = OdGsIndirectEntityAccessorForDbDatabase::objectAs<OdDbHatch>(object);
  return !hatch.isNull() && hatch->isSolidFill();
}
