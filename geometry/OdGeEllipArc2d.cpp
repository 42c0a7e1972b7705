// OdGeEllipArc2d: construction from the 2D elliptic arc pool and forwarding.
#include "geometry/OdGeEllipArc2d.h"
#include "geometry/OdGeCircArc2d.h"
#include "geometry/impl/OdGeCircArc2dImpl.h"
#include "geometry/impl/OdGeEllipArc2dImpl.h"

// Puts the public 2D elliptic arc on top of an OdGeEllipArc2dImpl held in m_pImpl. Constructors
// install that object with setImpl and then fill it where they are given data. The other methods
// reach it through ell() and so depend on it being there. The centre and the radii are written
// straight into its fields, while axes and angles go through its own setters. Setters return the
// arc, so calls can be chained.
static const double kTwoPi = 6.283185307179586;
// An unchecked cast that yields a non-const pointer even inside const methods, so the compiler
// does not stop a const method from changing the implementation.
static OdGeEllipArc2dImpl* ell(OdGeEntity2dImpl* impl) { return static_cast<OdGeEllipArc2dImpl*>(impl); }

OdGeEllipArc2d::OdGeEllipArc2d() { setImpl(new OdGeEllipArc2dImpl()); }
// The copy gets its own implementation, so setting the centre of one arc leaves the other where it
// was.
OdGeEllipArc2d::OdGeEllipArc2d(const OdGeEllipArc2d& other) : OdGeCurve2d() { setImpl(new OdGeEllipArc2dImpl(*ell(other.m_pImpl))); }

OdGeEllipArc2d::OdGeEllipArc2d(const OdGeCircArc2d& arc)
{
  // Must precede set(arc), which writes into the implementation.
  setImpl(new OdGeEllipArc2dImpl());
  set(arc);
}

OdGeEllipArc2d::OdGeEllipArc2d(const OdGePoint2d& center, const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis,
                               double majorRadius, double minorRadius)
{
  setImpl(new OdGeEllipArc2dImpl());
  // Without angles the sweep runs from 0 to kTwoPi, a full ellipse.
  ell(m_pImpl)->set(center, majorAxis, minorAxis, majorRadius, minorRadius, 0.0, kTwoPi);
}

OdGeEllipArc2d::OdGeEllipArc2d(const OdGePoint2d& center, const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis,
                               double majorRadius, double minorRadius, double startAngle, double endAngle)
{
  setImpl(new OdGeEllipArc2dImpl());
  ell(m_pImpl)->set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAngle, endAngle);
}

OdGeEllipArc2d& OdGeEllipArc2d::operator=(const OdGeEllipArc2d& other)
{
  // Two elliptic arcs are copied into the existing implementation object; a missing or different
  // one on either side goes to the general entity assignment.
  if (m_pImpl && other.m_pImpl && m_pImpl->type() == OdGe::kEllipArc2d && other.m_pImpl->type() == OdGe::kEllipArc2d) {
    // Equal pointers mean self-assignment, which has nothing to copy.
    if (m_pImpl != other.m_pImpl) *ell(m_pImpl) = *ell(other.m_pImpl);
  } else {
    OdGeEntity2d::operator=(other);
  }
  return *this;
}

bool OdGeEllipArc2d::intersectWith(const OdGeLinearEnt2d& line, int& numInt, OdGePoint2d& p1, OdGePoint2d& p2,
                                   const OdGeTolerance& tol) const
{
  const OdGeEntity2dImpl* impl = getImpl(&line);
  // Cleared before the null check, so a line without an implementation gives false with a count of
  // 0, leaving p1 and p2 untouched.
  numInt = 0;
  if (!impl) return false;
  return ell(m_pImpl)->intersectWith(*static_cast<const OdGeLinearEnt2dImpl*>(impl), numInt, p1, p2, tol);
}

bool OdGeEllipArc2d::isCircular(const OdGeTolerance& tol) const { return ell(m_pImpl)->isCircular(tol); }
bool OdGeEllipArc2d::isInside(const OdGePoint2d& point, const OdGeTolerance& tol) const { return ell(m_pImpl)->isInside(point, tol); }
OdGePoint2d OdGeEllipArc2d::center() const { return ell(m_pImpl)->m_center; }
double OdGeEllipArc2d::minorRadius() const { return ell(m_pImpl)->m_minorRadius; }
double OdGeEllipArc2d::majorRadius() const { return ell(m_pImpl)->m_majorRadius; }
OdGeVector2d OdGeEllipArc2d::minorAxis() const { return ell(m_pImpl)->m_minorAxis; }
OdGeVector2d OdGeEllipArc2d::majorAxis() const { return ell(m_pImpl)->m_majorAxis; }
double OdGeEllipArc2d::startAng() const { return ell(m_pImpl)->startAng(); }
double OdGeEllipArc2d::endAng() const { return ell(m_pImpl)->endAng(); }
OdGePoint2d OdGeEllipArc2d::startPoint() const { return ell(m_pImpl)->startPoint(); }
OdGePoint2d OdGeEllipArc2d::endPoint() const { return ell(m_pImpl)->endPoint(); }
bool OdGeEllipArc2d::isClockWise() const { return ell(m_pImpl)->isClockWise(); }

OdGeEllipArc2d& OdGeEllipArc2d::setCenter(const OdGePoint2d& center)
{
  ell(m_pImpl)->m_center = center;
  return *this;
}

OdGeEllipArc2d& OdGeEllipArc2d::setMinorRadius(double radius)
{
  // Stored as given: the radii and axes are not swapped when the minor radius comes to exceed the
  // major one.
  ell(m_pImpl)->m_minorRadius = radius;
  return *this;
}

OdGeEllipArc2d& OdGeEllipArc2d::setMajorRadius(double radius)
{
  ell(m_pImpl)->m_majorRadius = radius;
  return *this;
}

OdGeEllipArc2d& OdGeEllipArc2d::setAxes(const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis)
{
  ell(m_pImpl)->setAxes(majorAxis, minorAxis);
  return *this;
}

OdGeEllipArc2d& OdGeEllipArc2d::setAngles(double startAngle, double endAngle)
{
  ell(m_pImpl)->setAngles(startAngle, endAngle);
  return *this;
}

OdGeEllipArc2d& OdGeEllipArc2d::set(const OdGeCircArc2d& arc)
{
  // The cast is unchecked, so the argument has to hold a circular-arc implementation.
  ell(m_pImpl)->set(*static_cast<const OdGeCircArc2dImpl*>(getImpl(&arc)));
  return *this;
}

OdGeEllipArc2d& OdGeEllipArc2d::set(const OdGePoint2d& center, const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis,
                                    double majorRadius, double minorRadius, double startAngle, double endAngle)
{
  ell(m_pImpl)->set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAngle, endAngle);
  return *this;
}

void OdGeEllipArc2d::appendPoints(double from, double to, int numPoints, OdGePoint2dArray& points) const
{
  ell(m_pImpl)->appendPoints(from, to, numPoints, points);
}

void OdGeEllipArc2d::getExtents(OdGeExtents2d& extents) const { ell(m_pImpl)->getExtents(extents); }
