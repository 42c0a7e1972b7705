// Public circular and elliptic arcs: construction from their pools and forwarding.
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeLine3d.h"
#include "geometry/OdGeLinearEnt3d.h"
#include "geometry/OdGePlanarEnt.h"
#include "geometry/impl/OdGeArc3dImpl.h"
#include "geometry/impl/OdGeImplOf.h"
#include "geometry/impl/OdGeLinearEnt3dImpl.h"
#include "geometry/impl/OdGePlanarEntImpl.h"
#include <cmath>

// Gives the public circular and elliptic arcs their behaviour by handing calls to an
// implementation object held in m_pImpl. The constructors install that object before filling it,
// and the unchecked casts in impl() rely on it being of the class's own kind. Angles are kept as a
// start and a sweep, so an end angle is worked out on request. A circle's line, plane and
// projected intersections run on a temporary ellipse from toEllipse(), which lets both classes
// share one solution. Failures come back through a status or success argument, or go to
// odGeErrorFunc in some overloads without one.
const OdGeCircArc3dImpl* OdGeCircArc3d::impl() const { return static_cast<const OdGeCircArc3dImpl*>(m_pImpl); }
OdGeCircArc3dImpl* OdGeCircArc3d::impl() { return static_cast<OdGeCircArc3dImpl*>(m_pImpl); }

OdGeCircArc3d::OdGeCircArc3d() { setImpl(new OdGeCircArc3dImpl()); }

// The base is default-constructed and not copied; the new arc gets its own implementation object,
// copied from the other's, so later changes to one arc leave the other alone.
OdGeCircArc3d::OdGeCircArc3d(const OdGeCircArc3d& other) : OdGeCurve3d()
{
  setImpl(new OdGeCircArc3dImpl(*other.impl()));
}

// The implementation has to be installed before set() runs, because impl() merely casts the
// pointer that setImpl() stored.
OdGeCircArc3d::OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, double radius)
{
  setImpl(new OdGeCircArc3dImpl());
  impl()->set(center, normal, radius);
}

OdGeCircArc3d::OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec,
                             double radius, double startAngle, double endAngle)
{
  setImpl(new OdGeCircArc3dImpl());
  impl()->set(center, normal, refVec, radius, startAngle, endAngle);
}

// Goes through the public three-point set() without a status, so points that give no circle are
// reported to odGeErrorFunc from within the construction.
OdGeCircArc3d::OdGeCircArc3d(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3)
{
  setImpl(new OdGeCircArc3dImpl());
  set(p1, p2, p3);
}

// Tries first to assign into the implementation object already held, with the kind passed along
// for the helper to go by. When the helper returns false, the assignment of the base class does
// the work instead.
OdGeCircArc3d& OdGeCircArc3d::operator=(const OdGeCircArc3d& other)
{
  if (!odGeAssignInPlace<OdGeCircArc3dImpl>(m_pImpl, other.m_pImpl, OdGe::kCircArc3d)) OdGeEntity3d::operator=(other);
  return *this;
}

OdGePoint3d OdGeCircArc3d::center() const { return impl()->m_center; }
OdGeVector3d OdGeCircArc3d::normal() const { return impl()->m_normal; }
OdGeVector3d OdGeCircArc3d::refVec() const { return impl()->m_refVec; }
double OdGeCircArc3d::radius() const { return impl()->m_radius; }
double OdGeCircArc3d::startAng() const { return impl()->m_startAngle; }
// Derived from the start and the sweep, without reduction to one turn: a start of 5.5 with a sweep
// of 1.5 gives 7.0, not 0.717. Code that compares angles has to allow for values above a full
// turn.
double OdGeCircArc3d::endAng() const { return impl()->m_startAngle + impl()->m_sweep; }
// Evaluated anew from the current centre, axes, radius and angles, so a point fetched before a
// setter call does not follow the change.
OdGePoint3d OdGeCircArc3d::startPoint() const { return impl()->evalPoint(startAng()); }
OdGePoint3d OdGeCircArc3d::endPoint() const { return impl()->evalPoint(endAng()); }
void OdGeCircArc3d::getPlane(OdGePlane& plane) const { impl()->getPlane(plane); }
bool OdGeCircArc3d::isInside(const OdGePoint3d& point, const OdGeTolerance& tol) const { return impl()->isInside(point, tol); }
void OdGeCircArc3d::getExtremePoints(OdGePoint3dArray& points) const { impl()->getExtremePoints(points); }

// Drops the reason for a failure; a caller that must tell the failing cases apart uses the
// overload with a status.
bool OdGeCircArc3d::tangent(const OdGePoint3d& point, OdGeLine3d& line, const OdGeTolerance& tol) const
{
  int status;
  return impl()->tangent(point, line, tol, status);
}

bool OdGeCircArc3d::tangent(const OdGePoint3d& point, OdGeLine3d& line, const OdGeTolerance& tol, int& status) const
{
  return impl()->tangent(point, line, tol, status);
}

// Moves the arc by its centre alone; axes, radius and angles stay as they are.
OdGeCircArc3d& OdGeCircArc3d::setCenter(const OdGePoint3d& center)
{
  impl()->m_center = center;
  return *this;
}

// Stores both vectors exactly as given. closestPointToPlane() below projects with the normal as a
// unit vector, so the caller passes a normal of length 1.
OdGeCircArc3d& OdGeCircArc3d::setAxes(const OdGeVector3d& normal, const OdGeVector3d& refVec)
{
  impl()->m_normal = normal;
  impl()->m_refVec = refVec;
  return *this;
}

OdGeCircArc3d& OdGeCircArc3d::setRadius(double radius)
{
  impl()->m_radius = radius;
  return *this;
}

// Must go through the implementation and not write fields directly: it holds a sweep where the
// caller gives an end angle, so the two values have to be set together.
OdGeCircArc3d& OdGeCircArc3d::setAngles(double startAngle, double endAngle)
{
  impl()->setAngles(startAngle, endAngle);
  return *this;
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& center, const OdGeVector3d& normal, double radius)
{
  impl()->set(center, normal, radius);
  return *this;
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec,
                                  double radius, double startAngle, double endAngle)
{
  impl()->set(center, normal, refVec, radius, startAngle, endAngle);
  return *this;
}

// Leaves the outcome to the caller: a nonzero status means failure, and nothing is reported to
// odGeErrorFunc here.
OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3, int& status)
{
  impl()->set(p1, p2, p3, status);
  return *this;
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3)
{
  int status = 0;
  impl()->set(p1, p2, p3, status);
  // Reported after the implementation has handled the points, since the status is known only then.
  if (status != 0) odGeErrorFunc(eInvalidInput);
  return *this;
}

const OdGeEllipArc3dImpl* OdGeEllipArc3d::impl() const { return static_cast<const OdGeEllipArc3dImpl*>(m_pImpl); }
OdGeEllipArc3dImpl* OdGeEllipArc3d::impl() { return static_cast<OdGeEllipArc3dImpl*>(m_pImpl); }

OdGeEllipArc3d::OdGeEllipArc3d() { setImpl(new OdGeEllipArc3dImpl()); }

OdGeEllipArc3d::OdGeEllipArc3d(const OdGeEllipArc3d& other) : OdGeCurve3d()
{
  setImpl(new OdGeEllipArc3dImpl(*other.impl()));
}

// Starts from a default ellipse that set() then overwrites as a whole with the circle's elliptic
// form.
OdGeEllipArc3d::OdGeEllipArc3d(const OdGeCircArc3d& arc)
{
  setImpl(new OdGeEllipArc3dImpl());
  set(arc);
}

OdGeEllipArc3d::OdGeEllipArc3d(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                               double majorRadius, double minorRadius)
{
  setImpl(new OdGeEllipArc3dImpl());
  impl()->set(center, majorAxis, minorAxis, majorRadius, minorRadius);
}

OdGeEllipArc3d::OdGeEllipArc3d(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                               double majorRadius, double minorRadius, double startAngle, double endAngle)
{
  setImpl(new OdGeEllipArc3dImpl());
  // Puts the angles in ascending order, so 6.0 to 1.0 becomes 1.0 to 6.0, a sweep of 5.0 and not
  // the short way across zero. The set() overload with the same arguments passes its angles on
  // without this step.
  if (endAngle < startAngle) std::swap(startAngle, endAngle);
  // After the swap the difference cannot be negative. One below 1e-6 is rounding and collapses to
  // exactly zero: 1.0 to 1.0000005 becomes 1.0 to 1.0.
  if (endAngle - startAngle < 1e-6) endAngle = startAngle;
  impl()->set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAngle, endAngle);
}

// Same scheme as the circle's assignment, with the elliptic kind: in place if the helper manages
// it, otherwise through the base class.
OdGeEllipArc3d& OdGeEllipArc3d::operator=(const OdGeEllipArc3d& other)
{
  if (!odGeAssignInPlace<OdGeEllipArc3dImpl>(m_pImpl, other.m_pImpl, OdGe::kEllipArc3d)) OdGeEntity3d::operator=(other);
  return *this;
}

OdGePoint3d OdGeEllipArc3d::center() const { return impl()->m_center; }
OdGeVector3d OdGeEllipArc3d::majorAxis() const { return impl()->m_majorAxis; }
OdGeVector3d OdGeEllipArc3d::minorAxis() const { return impl()->m_minorAxis; }
double OdGeEllipArc3d::majorRadius() const { return impl()->m_majorRadius; }
double OdGeEllipArc3d::minorRadius() const { return impl()->m_minorRadius; }
// Asked of the implementation as a method, while a circle keeps its normal as a field next to the
// reference vector.
OdGeVector3d OdGeEllipArc3d::normal() const { return impl()->normal(); }
double OdGeEllipArc3d::startAng() const { return impl()->m_startAngle; }
// As for the circle, start plus sweep, which may lie above a full turn.
double OdGeEllipArc3d::endAng() const { return impl()->m_startAngle + impl()->m_sweep; }
OdGePoint3d OdGeEllipArc3d::startPoint() const { return impl()->evalPoint(startAng()); }
OdGePoint3d OdGeEllipArc3d::endPoint() const { return impl()->evalPoint(endAng()); }
void OdGeEllipArc3d::getPlane(OdGePlane& plane) const { impl()->getPlane(plane); }
bool OdGeEllipArc3d::isCircular(const OdGeTolerance& tol) const { return impl()->isCircular(tol); }
bool OdGeEllipArc3d::isInside(const OdGePoint3d& point, const OdGeTolerance& tol) const { return impl()->isInside(point, tol); }
OdGeVector3d OdGeEllipArc3d::tangentAtAngle(double angle) const { return impl()->tangentAtAngle(angle); }
void OdGeEllipArc3d::getExtremePoints(OdGePoint3dArray& points) const { impl()->getExtremePoints(points); }

int OdGeEllipArc3d::getParamsOfTangentsParallelTo(const OdGeVector3d& direction, OdGeDoubleArray& params) const
{
  return impl()->getParamsOfTangentsParallelTo(direction, params);
}

int OdGeEllipArc3d::getParamsOfTangentsParallelTo(const OdGePlanarEnt& plane, OdGeDoubleArray& params) const
{
  return impl()->getParamsOfTangentsParallelTo(plane, params);
}

OdGeEllipArc3d& OdGeEllipArc3d::setCenter(const OdGePoint3d& center)
{
  impl()->m_center = center;
  return *this;
}

// The radii are independent here: lowering the major radius from 5 to 2 beside a minor radius of 3
// leaves the 3 and both axes in place.
OdGeEllipArc3d& OdGeEllipArc3d::setMajorRadius(double radius)
{
  impl()->m_majorRadius = radius;
  return *this;
}

OdGeEllipArc3d& OdGeEllipArc3d::setMinorRadius(double radius)
{
  impl()->m_minorRadius = radius;
  return *this;
}

// Unlike the circle's setAxes(), this hands the vectors to the implementation instead of writing
// the fields.
OdGeEllipArc3d& OdGeEllipArc3d::setAxes(const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis)
{
  impl()->setAxes(majorAxis, minorAxis);
  return *this;
}

OdGeEllipArc3d& OdGeEllipArc3d::setAngles(double startAngle, double endAngle)
{
  impl()->setAngles(startAngle, endAngle);
  return *this;
}

OdGeEllipArc3d& OdGeEllipArc3d::set(const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                                    const OdGeVector3d& minorAxis, double majorRadius, double minorRadius)
{
  impl()->set(center, majorAxis, minorAxis, majorRadius, minorRadius);
  return *this;
}

OdGeEllipArc3d& OdGeEllipArc3d::set(const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                                    const OdGeVector3d& minorAxis, double majorRadius, double minorRadius,
                                    double startAngle, double endAngle)
{
  impl()->set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAngle, endAngle);
  return *this;
}

OdGeEllipArc3d& OdGeEllipArc3d::set(const OdGeCircArc3d& arc)
{
  // The circle's implementation is reached through the static accessor of the base class; the cast
  // holds because the argument is typed as a circular arc. The assignment that follows replaces
  // the contents of this ellipse's object, so no earlier centre, axis, radius or angle survives.
  const OdGeCircArc3dImpl* c = static_cast<const OdGeCircArc3dImpl*>(OdGeEntity3d::getImpl(&arc));
  *impl() = c->toEllipse();
  return *this;
}

bool OdGeCircArc3d::intersectWith(const OdGeLinearEnt3d& line, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                                  const OdGeTolerance& tol) const
{
  // The ellipse is a temporary that lives for this one call; the results reach the caller through
  // numInt, p1 and p2.
  return impl()->toEllipse().intersectWith(lineImpl(line), numInt, p1, p2, tol);
}

bool OdGeCircArc3d::intersectWith(const OdGePlanarEnt& plane, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                                  const OdGeTolerance& tol) const
{
  return impl()->toEllipse().intersectWith(planeImpl(plane), numInt, p1, p2, tol);
}

bool OdGeCircArc3d::intersectWith(const OdGeCircArc3d& arc, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                                  const OdGeTolerance& tol) const
{
  // Two circles have their own solution in the circle's implementation, with no detour through an
  // ellipse.
  return impl()->intersectWith(*arc.impl(), numInt, p1, p2, tol);
}

OdGePoint3d OdGeCircArc3d::closestPointToPlane(const OdGePlanarEnt& plane, OdGePoint3d& pointOnPlane,
                                               const OdGeTolerance& tol) const
{
  // A circle parallel to the plane answers with its start point.
  const OdGePlanarEntImpl& other = planeImpl(plane);
  // The plane's normal is brought to unit length, which both the projection below and the distance
  // along it need.
  const OdGeVector3d n = other.normal().normal(), arcNormal = normal();
  // The part of the plane's normal that lies in the circle's own plane. For n = (0, 0.6, 0.8) and
  // an arc normal of (0, 0, 1) it is (0, 0.6, 0); for normals that are parallel or opposite it is
  // zero.
  const OdGeVector3d inPlane = n - arcNormal * n.dotProduct(arcNormal);
  // With no such part, every point of the arc is equally far from the plane and no direction
  // singles out a nearest one, hence the fixed choice.
  if (inPlane.isZeroLength(tol)) {
    const OdGePoint3d start = startPoint();
    // Drops the start point perpendicularly onto the plane: a start of (5, 0, 3) over the plane z
    // = 1 has the signed distance 2 and lands on (5, 0, 1). The sign makes it work from either
    // side.
    pointOnPlane = start - n * (start - other.pointOnPlane()).dotProduct(n);
    return start;
  }
  return impl()->toEllipse().closestPointToPlane(other, pointOnPlane, tol);
}

bool OdGeEllipArc3d::intersectWith(const OdGeLinearEnt3d& line, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                                   const OdGeTolerance& tol) const
{
  return impl()->intersectWith(lineImpl(line), numInt, p1, p2, tol);
}

bool OdGeEllipArc3d::intersectWith(const OdGePlanarEnt& plane, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                                   const OdGeTolerance& tol) const
{
  return impl()->intersectWith(planeImpl(plane), numInt, p1, p2, tol);
}

OdGePoint3d OdGeEllipArc3d::closestPointToPlane(const OdGePlanarEnt& plane, OdGePoint3d& pointOnPlane,
                                                const OdGeTolerance& tol) const
{
  return impl()->closestPointToPlane(planeImpl(plane), pointOnPlane, tol);
}

OdGeEllipArc3d& OdGeEllipArc3d::orthogonalizeAxes(const OdGeTolerance& tol, int& status)
{
  impl()->orthogonalizeAxes(tol, status);
  return *this;
}

OdGeEllipArc3d& OdGeEllipArc3d::orthogonalizeAxes(const OdGeTolerance& tol)
{
  int status = 0;
  impl()->orthogonalizeAxes(tol, status);
  // The overload without a status turns a nonzero one into an error report; the overload above
  // hands it back silently.
  if (status != 0) odGeErrorFunc(eDegenerateGeometry);
  return *this;
}

bool OdGeCircArc3d::projIntersectWith(const OdGeLinearEnt3d& line, const OdGeVector3d& projDir, int& numInt,
                                      OdGePoint3d& pntOnArc1, OdGePoint3d& pntOnArc2, OdGePoint3d& pntOnLine1,
                                      OdGePoint3d& pntOnLine2, const OdGeTolerance& tol) const
{
  // The projection direction goes through unchanged, and the hits come back as pairs, a point on
  // the arc and its partner on the line.
  return impl()->toEllipse().projIntersectWith(lineImpl(line), projDir, numInt, pntOnArc1, pntOnArc2, pntOnLine1,
                                               pntOnLine2, tol);
}

bool OdGeEllipArc3d::projIntersectWith(const OdGeLinearEnt3d& line, const OdGeVector3d& projDir, int& numInt,
                                       OdGePoint3d& pntOnArc1, OdGePoint3d& pntOnArc2, OdGePoint3d& pntOnLine1,
                                       OdGePoint3d& pntOnLine2, const OdGeTolerance& tol) const
{
  return impl()->projIntersectWith(lineImpl(line), projDir, numInt, pntOnArc1, pntOnArc2, pntOnLine1, pntOnLine2, tol);
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGeCurve3d&, const OdGeCurve3d&, const OdGeCurve3d&, double&, double&,
                                  double&, bool& success)
{
  success = false;
  return *this;
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGeCurve3d& curve1, const OdGeCurve3d& curve2, double radius, double& param1,
                                  double& param2, bool& success)
{
  // Any kind of curve will do, since the cast goes just to the common curve implementation that
  // the argument types promise.
  const auto* a = static_cast<const OdGeCurve3dImpl*>(OdGeEntity3d::getImpl(&curve1));
  const auto* b = static_cast<const OdGeCurve3dImpl*>(OdGeEntity3d::getImpl(&curve2));
  // The parameters are passed by reference, so the caller's variables may change. The outcome is
  // in success, which the caller has to check, as no error is raised here.
  impl()->set(*a, *b, radius, param1, param2, success);
  return *this;
}
