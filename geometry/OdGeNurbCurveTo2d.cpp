// Planar 3D curves as 2D NURBS curves in their plane.
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeNurbCurve2d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGePlane.h"
#include "geometry/OdGePlaneOfPoints.h"
#include "geometry/impl/OdGeNurbCurve2dImpl.h"

// A NURBS copy of the curve, or false for a kind that has no exact NURBS form here.
static bool nurbCopy(const OdGeCurve3d& curve, OdGeNurbCurve3d& nurb)
{
  // The type tag picks the static_cast, so each case must cast to the class its tag stands for.
  // The default case answers false and leaves nurb unwritten.
  switch (curve.type()) {
    case OdGe::kNurbCurve3d: nurb = static_cast<const OdGeNurbCurve3d&>(curve); return true;
    case OdGe::kLineSeg3d: nurb = OdGeNurbCurve3d(static_cast<const OdGeLineSeg3d&>(curve)); return true;
    case OdGe::kEllipArc3d: nurb = OdGeNurbCurve3d(static_cast<const OdGeEllipArc3d&>(curve)); return true;
    // A circular arc is turned into an elliptical one first, so both arc kinds reach NURBS form
    // through the same constructor.
    case OdGe::kCircArc3d: nurb = OdGeNurbCurve3d(OdGeEllipArc3d(static_cast<const OdGeCircArc3d&>(curve))); return true;
    default: return false;
  }
}

bool odGeNurbCurveTo2d(const OdGeCurve3d& curve, OdGePlane& plane, OdGeNurbCurve2d& curve2d, const OdGeTolerance& tol)
{
  OdGeNurbCurve3d nurb;
  if (!nurbCopy(curve, nurb)) return false;
  // isPlanar also fills in plane, which the transform below needs, so this step must stay ahead of
  // it. Both early returns leave curve2d as it was.
  if (!curve.isPlanar(plane, tol)) return false;
  nurb.transformBy(OdGeMatrix3d::worldToPlane(plane));
  odGeNurbCurve2dFromXY(nurb, curve2d);
  return true;
}

// Drops z and projects nothing, so the caller must bring the curve into plane coordinates first:
// control point (3, 4, 7) becomes (3, 4). Knots and weights carry over unchanged because dropping
// a coordinate is an affine map.
void odGeNurbCurve2dFromXY(const OdGeNurbCurve3d& curve, OdGeNurbCurve2d& curve2d)
{
  int degree = 0;
  bool rational = false, periodic = false;
  OdGeKnotVector knots(1e-9);
  OdGePoint3dArray points3d;
  OdGeDoubleArray weights;
  curve.getDefinitionData(degree, rational, periodic, knots, points3d, weights);
  OdGePoint2dArray points;
  for (OdUInt32 i = 0; i < points3d.length(); ++i) points.append(OdGePoint2d(points3d[i].x, points3d[i].y));
  curve2d.set(degree, knots, points, weights, periodic);
}
