// wrFaceSurface: a face's surface in the parameters the isolines and the shaded meshes use, for the
// kinds these passes evaluate: a plane (u along the reference axis, v along axis x reference),
// a cylinder or cone, circular or elliptical ("ruled": u the height along the axis, v the angle
// about it from the reference axis, the ellipse's parameter on an elliptical one; the radius
// along the reference axis at height u base + slope * u, across it ratio times that), a sphere (u the latitude in
// [-pi/2, pi/2], v the longitude) and a torus (u the angle round the tube from the outer
// equator towards the axis, v the angle about the axis) and a spline surface (its own
// parameters; on one closed in a direction that direction is v, scaled to an angle in
// [0, 2 pi) for a turn, u and v of the spline exchanged when it is its u; on one closed in both
// u is also an angle, in [-pi, pi), as round a torus's tube). v is periodic on every kind but
// the plane and the open spline, u on the torus and the spline closed both ways only.
#pragma once
#include <memory>
#include <vector>
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"

class OdGeSurface;
namespace ACIS {
struct SurfaceGeometry;
}

struct wrFaceSurface
{
  enum Kind { kNone, kPlane, kRuled, kSphere, kTorus, kSpline } kind = kNone;
  OdGePoint3d origin;
  OdGeVector3d axis, ref, side;  // unit; side = axis x ref
  double radius = 0.0;           // the base radius, the sphere's radius or the torus's major radius
  double minorRadius = 0.0;      // the torus's tube radius
  double slope = 0.0;
  double ratio = 1.0;            // an elliptical cylinder's or cone's minor radius over its major
  bool outward = true;           // a sphere face whose normal points away from its centre, a
                                 // torus face from its tube's centre circle
  bool transposed = false;       // a torus with u and v exchanged (a face round its tube)
  // A torus face lies left of its loops in the parameters (1: its normal is u x v) or right
  // (-1): u x v points into the tube.
  int torusFaceSide() const { return outward == transposed ? 1 : -1; }
  std::shared_ptr<const OdGeSurface> spline;  // a spline face's surface, in its own parameters
  bool splineClosed = false;      // the spline is closed in the direction taken as v
  double closedLow = 0.0, closedSpan = 0.0;  // that direction's range
  double openLow = 0.0, openHigh = 0.0;      // the range of the other one, u
  bool splineClosedU = false;     // closed in u as well: u is an angle too
  bool alongUv = true;            // a spline face's normal is u x v (else v x u)

  // Takes the surface; false for another kind or a degenerate one (zero axis or radius, a
  // torus whose tube reaches its axis, values that are not finite).
  bool set(const ACIS::SurfaceGeometry& surface, bool sameSense);
  // Takes a spline face's surface (owned from here on) and whether the face's normal runs with
  // the surface's; false for none.
  bool setSpline(OdGeSurface* surface, bool sameSense = true);
  // Whether u = the value given is a pole of a closed spline: every v there gives one point (on
  // one closed both ways, the u seam at -pi may be one).
  bool splinePoleAt(double u) const;
  // The parameters of a point of the surface; v is previousV where the angle is not defined
  // (on the axis).
  OdGePoint2d param(const OdGePoint3d& p, double previousV) const;
  OdGePoint3d point(double u, double v) const;
  // The direction of u x v at the parameters (from central differences; not of unit length,
  // zero at a pole or an apex).
  OdGeVector3d normal(double u, double v) const;
  bool periodicU() const { return kind == kTorus || (kind == kSpline && splineClosedU); }
  bool periodicV() const { return kind == kSpline ? splineClosed : kind != kPlane && kind != kNone; }
  // Fits the cone's slope sign to boundary points and checks that they lie on the surface
  // (within 1e-6 of its size, or the tolerance given where that is larger: edges fitted to an
  // intersection lie off it by their fit).
  bool fits(const std::vector<OdGePoint3d>& points, double tolerance = 0.0);
};
