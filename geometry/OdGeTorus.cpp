// OdGeTorus: construction from the torus pool and forwarding.
#include "geometry/OdGeTorus.h"
#include "geometry/OdGeLinearEnt3d.h"
#include "geometry/impl/OdGeLinearEnt3dImpl.h"
#include "geometry/impl/OdGeTorusImpl.h"

// Passes torus queries and edits on to the OdGeTorusImpl that m_pImpl points to, so the public
// object keeps no torus data of its own. The constructors install an implementation first, and
// impl() then casts the untyped base pointer without a runtime check, which relies on that.
// Center, axis, reference vector, major radius and V angles sit in the m_major part, while the
// minor radius and the U angles are fields beside it. Setters return the torus itself so that
// calls can be chained.
const OdGeTorusImpl* OdGeTorus::impl() const { return static_cast<const OdGeTorusImpl*>(m_pImpl); }
OdGeTorusImpl* OdGeTorus::impl() { return static_cast<OdGeTorusImpl*>(m_pImpl); }

OdGeTorus::OdGeTorus() { setImpl(new OdGeTorusImpl()); }
// The base is default constructed and the implementation is cloned, so later edits of one torus do
// not show in the other.
OdGeTorus::OdGeTorus(const OdGeTorus& other) : OdGeSurface() { setImpl(new OdGeTorusImpl(*other.impl())); }

OdGeTorus::OdGeTorus(double majorRadius, double minorRadius, const OdGePoint3d& center, const OdGeVector3d& axis)
{
  // Must come before the impl() call, which only casts the pointer installed here.
  setImpl(new OdGeTorusImpl());
  impl()->set(majorRadius, minorRadius, center, axis);
}

OdGeTorus::OdGeTorus(double majorRadius, double minorRadius, const OdGePoint3d& center, const OdGeVector3d& axis,
                     const OdGeVector3d& refAxis, double startU, double endU, double startV, double endV)
{
  setImpl(new OdGeTorusImpl());
  impl()->set(majorRadius, minorRadius, center, axis, refAxis, startU, endU, startV, endV);
}

OdGeTorus& OdGeTorus::operator=(const OdGeTorus& other)
{
  // A false result means the in-place assignment was not done; the general entity assignment then
  // takes over.
  if (!odGeAssignInPlace<OdGeTorusImpl>(m_pImpl, other.m_pImpl, OdGe::kTorus)) OdGeEntity3d::operator=(other);
  return *this;
}

double OdGeTorus::majorRadius() const { return impl()->majorRadius(); }
double OdGeTorus::minorRadius() const { return impl()->minorRadius(); }
OdGePoint3d OdGeTorus::center() const { return impl()->m_major.m_center; }
OdGeVector3d OdGeTorus::axisOfSymmetry() const { return impl()->m_major.m_normal; }
OdGeVector3d OdGeTorus::refAxis() const { return impl()->m_major.m_refVec; }
bool OdGeTorus::isOuterNormal() const { return impl()->isOuterNormal(); }
bool OdGeTorus::isLemonShaped() const { return impl()->isLemonShaped(); }
bool OdGeTorus::isAppleShaped() const { return impl()->isAppleShaped(); }
bool OdGeTorus::isHornShaped() const { return impl()->isHornShaped(); }
bool OdGeTorus::isRingShaped() const { return impl()->isRingShaped(); }
bool OdGeTorus::isDegenerate() const { return impl()->isDegenerate(); }
// Only the ring shape leaves an opening around the axis, so this is the same test as
// isRingShaped().
bool OdGeTorus::hasHole() const { return impl()->isRingShaped(); }

void OdGeTorus::getAnglesInU(double& start, double& end) const
{
  start = impl()->m_startU;
  end = impl()->m_endU;
}

void OdGeTorus::getAnglesInV(double& start, double& end) const
{
  start = impl()->m_major.m_startAngle;
  // V is stored as a start and a sweep, not as two ends: start 1 with sweep 2 reports the end 3.
  end = start + impl()->m_major.m_sweep;
}

OdGeTorus& OdGeTorus::setMajorRadius(double radius)
{
  impl()->m_major.m_radius = radius;
  return *this;
}

OdGeTorus& OdGeTorus::setMinorRadius(double radius)
{
  // Stored as given, sign included; the major radius is not consulted.
  impl()->m_minor = radius;
  return *this;
}

OdGeTorus& OdGeTorus::setAnglesInU(double start, double end)
{
  impl()->m_startU = start;
  impl()->m_endU = end;
  return *this;
}

OdGeTorus& OdGeTorus::setAnglesInV(double start, double end)
{
  impl()->m_major.setAngles(start, end);
  return *this;
}

OdGeTorus& OdGeTorus::set(double majorRadius, double minorRadius, const OdGePoint3d& center, const OdGeVector3d& axis)
{
  impl()->set(majorRadius, minorRadius, center, axis);
  return *this;
}

OdGeTorus& OdGeTorus::set(double majorRadius, double minorRadius, const OdGePoint3d& center, const OdGeVector3d& axis,
                          const OdGeVector3d& refAxis, double startU, double endU, double startV, double endV)
{
  impl()->set(majorRadius, minorRadius, center, axis, refAxis, startU, endU, startV, endV);
  return *this;
}

bool OdGeTorus::intersectWith(const OdGeLinearEnt3d& line, int& count, OdGePoint3d* points4,
                              const OdGeTolerance& tol) const
{
  // The line is reached through its implementation object, and the cast holds because the
  // parameter type admits linear entities only. A torus is a quartic surface, so a line can meet
  // it in four points and the caller's array needs room for that many.
  return impl()->intersectWith(*static_cast<const OdGeLinearEnt3dImpl*>(OdGeEntity3d::getImpl(&line)), count,
                               points4, tol);
}
