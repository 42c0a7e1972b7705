// OdGeCircArc2d: construction from the 2D arc pool and forwarding.
#include "geometry/OdGeCircArc2d.h"
#include "geometry/impl/OdGeCircArc2dImpl.h"

// Exposes a 2D circular arc whose data and geometry live in an implementation object. Constructors
// create a default implementation and then fill it through one of its set forms, except the copy
// constructor, which duplicates the other arc's. Later calls cast the inherited pointer with this
// helper and either forward or access a field directly. The cast checks nothing, so the pointer
// must refer to an arc implementation.
static OdGeCircArc2dImpl* asCircArc2d(OdGeEntity2dImpl* impl) { return static_cast<OdGeCircArc2dImpl*>(impl); }

OdGeCircArc2d::OdGeCircArc2d() { setImpl(new OdGeCircArc2dImpl()); }
OdGeCircArc2d::OdGeCircArc2d(const OdGeCircArc2d& other) : OdGeCurve2d() { setImpl(new OdGeCircArc2dImpl(*asCircArc2d(other.m_pImpl))); }

OdGeCircArc2d::OdGeCircArc2d(const OdGePoint2d& center, double radius)
{
  // The implementation has to be in place before set runs, since set is called through m_pImpl.
  setImpl(new OdGeCircArc2dImpl());
  asCircArc2d(m_pImpl)->set(center, radius);
}

OdGeCircArc2d::OdGeCircArc2d(const OdGePoint2d& center, double radius, double startAngle, double endAngle,
                             const OdGeVector2d& refVec, bool clockwise)
{
  setImpl(new OdGeCircArc2dImpl());
  asCircArc2d(m_pImpl)->set(center, radius, startAngle, endAngle, refVec, clockwise);
}

OdGeCircArc2d::OdGeCircArc2d(const OdGePoint2d& start, const OdGePoint2d& point, const OdGePoint2d& end)
{
  // This form goes through the public three-point set, so points that give no arc are reported in
  // the same way as there.
  setImpl(new OdGeCircArc2dImpl());
  set(start, point, end);
}

OdGeCircArc2d::OdGeCircArc2d(const OdGePoint2d& start, const OdGePoint2d& end, double bulge, bool bulgeFlag)
{
  setImpl(new OdGeCircArc2dImpl());
  asCircArc2d(m_pImpl)->set(start, end, bulge, bulgeFlag);
}

OdGeCircArc2d& OdGeCircArc2d::operator=(const OdGeCircArc2d& other)
{
  // The in-place copy needs an arc implementation on both sides, as the casts below do not check.
  // A null pointer or another kind on either side goes to the general entity assignment.
  if (m_pImpl && other.m_pImpl && m_pImpl->type() == OdGe::kCircArc2d && other.m_pImpl->type() == OdGe::kCircArc2d) {
    // Assigning an arc to itself leaves it untouched.
    if (m_pImpl != other.m_pImpl) *asCircArc2d(m_pImpl) = *asCircArc2d(other.m_pImpl);
  } else {
    OdGeEntity2d::operator=(other);
  }
  return *this;
}

// The centre, radius and reference vector are plain fields of the implementation, while angles and
// end points are obtained from its methods. The helper returns a non-const pointer even in these
// const methods, so the compiler will not stop a new one from modifying the arc.
OdGePoint2d OdGeCircArc2d::center() const { return asCircArc2d(m_pImpl)->m_center; }
double OdGeCircArc2d::radius() const { return asCircArc2d(m_pImpl)->m_radius; }
double OdGeCircArc2d::startAng() const { return asCircArc2d(m_pImpl)->startAng(); }
double OdGeCircArc2d::endAng() const { return asCircArc2d(m_pImpl)->endAng(); }
bool OdGeCircArc2d::isClockWise() const { return asCircArc2d(m_pImpl)->isClockWise(); }
OdGeVector2d OdGeCircArc2d::refVec() const { return asCircArc2d(m_pImpl)->m_refVec; }
OdGePoint2d OdGeCircArc2d::startPoint() const { return asCircArc2d(m_pImpl)->startPoint(); }
OdGePoint2d OdGeCircArc2d::endPoint() const { return asCircArc2d(m_pImpl)->endPoint(); }
double OdGeCircArc2d::startAngFromXAxis() const { return asCircArc2d(m_pImpl)->startAngFromXAxis(); }
double OdGeCircArc2d::endAngFromXAxis() const { return asCircArc2d(m_pImpl)->endAngFromXAxis(); }
void OdGeCircArc2d::getExtents(OdGeExtents2d& extents) const { asCircArc2d(m_pImpl)->getExtents(extents); }

OdGeCircArc2d& OdGeCircArc2d::setCenter(const OdGePoint2d& center)
{
  // Just the centre changes; the radius, angles and reference vector keep their values, so the arc
  // is moved without being reshaped.
  asCircArc2d(m_pImpl)->m_center = center;
  return *this;
}

OdGeCircArc2d& OdGeCircArc2d::setRadius(double radius)
{
  // The value is stored as given, with no range check at this level.
  asCircArc2d(m_pImpl)->m_radius = radius;
  return *this;
}

OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& center, double radius)
{
  asCircArc2d(m_pImpl)->set(center, radius);
  return *this;
}

OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& center, double radius, double startAngle, double endAngle,
                                  const OdGeVector2d& refVec, bool clockwise)
{
  asCircArc2d(m_pImpl)->set(center, radius, startAngle, endAngle, refVec, clockwise);
  return *this;
}

OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& start, const OdGePoint2d& point, const OdGePoint2d& end, int& status)
{
  // The outcome goes to the caller through status and no error is raised here; the overload
  // without status does that.
  asCircArc2d(m_pImpl)->set(start, point, end, status);
  return *this;
}

OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& start, const OdGePoint2d& point, const OdGePoint2d& end)
{
  // Zero stands for success. Any other status is passed to odGeErrorFunc as eInvalidInput, so the
  // detailed value does not reach the caller; use the overload with status to get it.
  int status = 0;
  asCircArc2d(m_pImpl)->set(start, point, end, status);
  if (status != 0) odGeErrorFunc(eInvalidInput);
  return *this;
}

OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& start, const OdGePoint2d& end, double bulge, bool bulgeFlag)
{
  // How bulge and bulgeFlag determine the arc is left to the implementation; both are handed on
  // unchanged.
  asCircArc2d(m_pImpl)->set(start, end, bulge, bulgeFlag);
  return *this;
}

bool OdGeCircArc2d::intersectWith(const OdGeLinearEnt2d& line, int& numInt, OdGePoint2d& p1, OdGePoint2d& p2,
                                  const OdGeTolerance& tol) const
{
  // The line is an object of another class, so its implementation is fetched with getImpl and cast
  // to the linear kind without a check. The count and the points come back through the reference
  // arguments.
  return asCircArc2d(m_pImpl)->intersectWith(*static_cast<const OdGeLinearEnt2dImpl*>(getImpl(&line)), numInt, p1, p2, tol);
}

bool OdGeCircArc2d::intersectWith(const OdGeCircArc2d& other, int& numInt, OdGePoint2d& p1, OdGePoint2d& p2,
                                  const OdGeTolerance& tol) const
{
  // Two arcs can be passed directly, because both implementations are of the same kind.
  return asCircArc2d(m_pImpl)->intersectWith(*asCircArc2d(other.m_pImpl), numInt, p1, p2, tol);
}

bool OdGeCircArc2d::tangent(const OdGePoint2d& point, OdGeLine2d& line, const OdGeTolerance& tol) const
{
  // The status is dropped here, so the caller learns just whether the call succeeded; the next
  // overload also returns the status.
  int status = 0;
  return asCircArc2d(m_pImpl)->tangent(point, line, tol, status);
}

bool OdGeCircArc2d::tangent(const OdGePoint2d& point, OdGeLine2d& line, const OdGeTolerance& tol, int& status) const
{
  return asCircArc2d(m_pImpl)->tangent(point, line, tol, status);
}

bool OdGeCircArc2d::isInside(const OdGePoint2d& point, const OdGeTolerance& tol) const { return asCircArc2d(m_pImpl)->isInside(point, tol); }

OdGeCircArc2d& OdGeCircArc2d::setAngles(double startAngle, double endAngle)
{
  // Angles go through the implementation's method, unlike the centre and radius, which are written
  // straight to their fields.
  asCircArc2d(m_pImpl)->setAngles(startAngle, endAngle);
  return *this;
}

OdGeCircArc2d& OdGeCircArc2d::setToComplement()
{
  // Changes this arc in place; copy it first if the present arc is still needed.
  asCircArc2d(m_pImpl)->setToComplement();
  return *this;
}

OdGeCircArc2d& OdGeCircArc2d::setRefVec(const OdGeVector2d& refVec)
{
  // The vector is stored without being normalized here, and the angles are not adjusted to the new
  // direction.
  asCircArc2d(m_pImpl)->m_refVec = refVec;
  return *this;
}
