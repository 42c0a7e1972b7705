// OdGeCone: construction from the cone pool and forwarding.
#include "geometry/OdGeCone.h"
#include "geometry/OdGeLinearEnt3d.h"
#include "geometry/impl/OdGeConeImpl.h"
#include "geometry/impl/OdGeLinearEnt3dImpl.h"
#include <cmath>

// Carries the public cone calls to an OdGeConeImpl, which holds the base point, radius, axes,
// height interval, angles and the sine and cosine of the half angle. Constructors install that
// object first and then fill it through the same set() overloads that the public set() methods
// use. Simple getters read its fields directly, while the derived answers, such as the apex or the
// height at u, are worked out by its methods. The unchecked cast in impl() relies on m_pImpl
// holding a cone implementation.
const OdGeConeImpl* OdGeCone::impl() const { return static_cast<const OdGeConeImpl*>(m_pImpl); }
OdGeConeImpl* OdGeCone::impl() { return static_cast<OdGeConeImpl*>(m_pImpl); }

OdGeCone::OdGeCone() { setImpl(new OdGeConeImpl()); }
OdGeCone::OdGeCone(const OdGeCone& other) : OdGeSurface() { setImpl(new OdGeConeImpl(*other.impl())); }

OdGeCone::OdGeCone(double cosineAngle, double sineAngle, const OdGePoint3d& baseOrigin, double baseRadius,
                   const OdGeVector3d& axisOfSymmetry)
{
  // The default cone is put in place before set() runs, since impl() has nothing to return until
  // setImpl has stored it.
  setImpl(new OdGeConeImpl());
  impl()->set(cosineAngle, sineAngle, baseOrigin, baseRadius, axisOfSymmetry);
}

OdGeCone::OdGeCone(double cosineAngle, double sineAngle, const OdGePoint3d& baseOrigin, double baseRadius,
                   const OdGeVector3d& axisOfSymmetry, const OdGeVector3d& refAxis, const OdGeInterval& height,
                   double startAngle, double endAngle)
{
  setImpl(new OdGeConeImpl());
  impl()->set(cosineAngle, sineAngle, baseOrigin, baseRadius, axisOfSymmetry, refAxis, height, startAngle, endAngle);
}

OdGeCone& OdGeCone::operator=(const OdGeCone& other)
{
  // The kind tag restricts the in-place route to cones. When the helper returns false, the
  // assignment falls through to OdGeEntity3d, bypassing the surface level.
  if (!odGeAssignInPlace<OdGeConeImpl>(m_pImpl, other.m_pImpl, OdGe::kCone)) OdGeEntity3d::operator=(other);
  return *this;
}

double OdGeCone::baseRadius() const { return impl()->m_radius; }
OdGePoint3d OdGeCone::baseCenter() const { return impl()->m_base; }
// The angle is in radians and comes from the sine alone, so it lies in [-pi/2, pi/2] and takes the
// sign of m_sin: 0.5 gives pi/6, about 0.5236. Use getHalfAngle when the sign of the cosine
// matters.
double OdGeCone::halfAngle() const { return std::asin(impl()->m_sin); }
void OdGeCone::getHeight(OdGeInterval& height) const { height = impl()->m_height; }
double OdGeCone::heightAt(double u) const { return impl()->heightAt(u); }
OdGeVector3d OdGeCone::axisOfSymmetry() const { return impl()->m_axis; }
OdGeVector3d OdGeCone::refAxis() const { return impl()->m_ref; }
OdGePoint3d OdGeCone::apex() const { return impl()->apex(); }
// The tolerance is unnamed and unused, so the answer is the same for any value passed.
bool OdGeCone::isClosed(const OdGeTolerance&) const { return impl()->isClosed(); }
bool OdGeCone::isOuterNormal() const { return impl()->isOuterNormal(); }

void OdGeCone::getAngles(double& start, double& end) const
{
  start = impl()->m_startAngle;
  end = impl()->m_endAngle;
}

void OdGeCone::getHalfAngle(double& cosineAngle, double& sineAngle) const
{
  cosineAngle = impl()->m_cos;
  sineAngle = impl()->m_sin;
}

OdGeCone& OdGeCone::setBaseRadius(double radius)
{
  // The sign is dropped, so -2 is stored as 2. Only the radius field is written; the stored half
  // angle, base point and height interval stay as they were.
  impl()->m_radius = std::fabs(radius);
  return *this;
}

OdGeCone& OdGeCone::setAngles(double start, double end)
{
  impl()->setAngles(start, end);
  return *this;
}

OdGeCone& OdGeCone::setHeight(const OdGeInterval& height)
{
  impl()->setHeight(height);
  return *this;
}

OdGeCone& OdGeCone::set(double cosineAngle, double sineAngle, const OdGePoint3d& baseCenter, double baseRadius,
                        const OdGeVector3d& axisOfSymmetry)
{
  impl()->set(cosineAngle, sineAngle, baseCenter, baseRadius, axisOfSymmetry);
  return *this;
}

OdGeCone& OdGeCone::set(double cosineAngle, double sineAngle, const OdGePoint3d& baseCenter, double baseRadius,
                        const OdGeVector3d& axisOfSymmetry, const OdGeVector3d& refAxis, const OdGeInterval& height,
                        double startAngle, double endAngle)
{
  impl()->set(cosineAngle, sineAngle, baseCenter, baseRadius, axisOfSymmetry, refAxis, height, startAngle, endAngle);
  return *this;
}

bool OdGeCone::intersectWith(const OdGeLinearEnt3d& line, int& count, OdGePoint3d& p1, OdGePoint3d& p2,
                             const OdGeTolerance& tol) const
{
  // The line's implementation is fetched through the entity base, then cast and dereferenced
  // without a test, so the line must carry a linear-entity implementation.
  return impl()->intersectWith(*static_cast<const OdGeLinearEnt3dImpl*>(OdGeEntity3d::getImpl(&line)), count, p1, p2,
                               tol);
}
