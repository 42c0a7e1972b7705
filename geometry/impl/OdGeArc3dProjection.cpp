// Circular and elliptic arc implementations: reversal, range, closure, bounds and projection onto a plane.
#include "geometry/impl/OdGeArc3dImpl.h"
#include "geometry/OdGeBoundBlock3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGePlane.h"
#include <cmath>

static const double kProjectionTwoPi = 6.283185307179586;
static const double kPi = 3.141592653589793;

// Shared by the circular and the elliptic arc: a bounded range becomes the angles.
template <class Arc>
static bool setAnglesFromRange(Arc& arc, const OdGeInterval& interval)
{
  if (!interval.isBounded()) return false;
  arc.setAngles(interval.lowerBound(), interval.upperBound());
  return true;
}

// The bound block of the arc's extents, grown from an empty box.
template <class Arc>
static OdGeBoundBlock3d boxOfExtents(const Arc& arc)
{
  OdGeExtents3d extents;
  arc.getExtents(extents);
  return OdGeBoundBlock3d(extents.minPoint(), extents.maxPoint());
}

OdGeCurve3dImpl& OdGeEllipArc3dImpl::reverseParam()
{
  // cos(pi - t) = -cos t and sin(pi - t) = sin t: the negated major axis keeps every point.
  const double start = m_startAngle, end = m_startAngle + m_sweep;
  m_majorAxis = -m_majorAxis;
  setAngles(kPi - end, kPi - start);
  return *this;
}

bool OdGeEllipArc3dImpl::setInterval(const OdGeInterval& interval)
{
  return setAnglesFromRange(*this, interval);
}

bool OdGeEllipArc3dImpl::isClosed(const OdGeTolerance& tol) const
{
  return tol.equalPoint() >= std::max(m_majorRadius, m_minorRadius) * std::fabs(m_sweep - kProjectionTwoPi);
}

bool OdGeEllipArc3dImpl::isPlanar(OdGePlane& plane, const OdGeTolerance&) const
{
  getPlane(plane);
  return true;
}

bool OdGeEllipArc3dImpl::isLinear(OdGeLine3d&, const OdGeTolerance&) const { return false; }

void OdGeEllipArc3dImpl::getExtents(OdGeExtents3d& extents) const
{
  OdGePoint3dArray points;
  getExtremePoints(points);
  for (OdUInt32 i = 0; i < points.length(); ++i) extents.addPoint(points[i]);
}

OdGeBoundBlock3d OdGeEllipArc3dImpl::orthoBoundBlock() const { return boxOfExtents(*this); }

OdGeEntity3d* OdGeEllipArc3dImpl::project(const OdGePlane& plane, const OdGeVector3d& direction,
                                          const OdGeTolerance& tol) const
{
  OdGePoint3d c;
  if (!plane.project(m_center, direction, c, odGeDefaultTolerance)) {
    odGeErrorFunc(eInvalidAxis);
    return nullptr;
  }
  auto onPlane = [&](const OdGePoint3d& p) {
    OdGePoint3d q = p;
    plane.project(p, direction, q, odGeDefaultTolerance);
    return q;
  };
  const OdGePoint3d start = onPlane(evalPoint(m_startAngle)),
                    end = onPlane(evalPoint(m_startAngle + m_sweep));
  if (direction.isPerpendicularTo(normal(), tol)) {
    // The arc's plane contains the direction: the image is the segment between the extreme
    // points seen along it (or the arc's ends where those fall outside the arc).
    OdGeDoubleArray params;
    getParamsOfTangentsParallelTo(direction, params);
    if (params.isEmpty()) return new OdGeLineSeg3d(start, end);
    if (params.length() == 1) {
      const OdGePoint3d x = onPlane(evalPoint(params[0]));
      if (x.distanceTo(end) <= x.distanceTo(start)) return new OdGeLineSeg3d(start, x);
      return new OdGeLineSeg3d(x, end);
    }
    return new OdGeLineSeg3d(onPlane(evalPoint(params[0])), onPlane(evalPoint(params[1])));
  }
  // Conjugate semi-diameters stay conjugate under a parallel projection.
  const OdGePoint3d a = onPlane(m_center + m_majorAxis * m_majorRadius);
  const OdGePoint3d b = onPlane(m_center + m_minorAxis * m_minorRadius);
  OdGeVector3d major = a - c, minor = b - c;
  if (!(minor.length() < major.length())) {
    major = b - c;
    minor = c - a;
  }
  OdGeEllipArc3d* image = new OdGeEllipArc3d(c, major.normal(odGeZeroTolerance),
                                             minor.normal(odGeZeroTolerance), major.length(), minor.length());
  if (!isClosed(odGeDefaultTolerance)) {
    double from = image->paramOf(start, odGeDefaultTolerance), to = image->paramOf(end, odGeDefaultTolerance);
    if (from < 0) {
      from += kProjectionTwoPi;
      to += kProjectionTwoPi;
    }
    image->setAngles(from, to);
  }
  return image;
}

OdGeEntity3d* OdGeEllipArc3dImpl::orthoProject(const OdGePlane& plane, const OdGeTolerance& tol) const
{
  return project(plane, plane.normal(), tol);
}

OdGeCurve3dImpl& OdGeCircArc3dImpl::reverseParam()
{
  // (-n) x (-r) = n x r, and the negated reference with the angle pi - t gives the old point of t.
  const double start = m_startAngle, end = m_startAngle + m_sweep;
  m_normal = -m_normal;
  m_refVec = -m_refVec;
  setAngles(kPi - end, kPi - start);
  return *this;
}

bool OdGeCircArc3dImpl::setInterval(const OdGeInterval& interval)
{
  return setAnglesFromRange(*this, interval);
}

bool OdGeCircArc3dImpl::isClosed(const OdGeTolerance& tol) const
{
  return tol.equalPoint() >= m_radius * std::fabs(m_sweep - kProjectionTwoPi);
}

bool OdGeCircArc3dImpl::isPlanar(OdGePlane& plane, const OdGeTolerance&) const
{
  getPlane(plane);
  return true;
}

bool OdGeCircArc3dImpl::isLinear(OdGeLine3d&, const OdGeTolerance&) const { return false; }

void OdGeCircArc3dImpl::getExtents(OdGeExtents3d& extents) const
{
  if (std::fabs(m_radius) <= 1e-10) {
    extents.set(m_center, m_center);
    return;
  }
  toEllipse().getExtents(extents);
}

OdGeBoundBlock3d OdGeCircArc3dImpl::orthoBoundBlock() const { return boxOfExtents(*this); }
