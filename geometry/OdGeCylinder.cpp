// OdGeCylinder: construction from the cylinder pool and forwarding.
#include "geometry/OdGeCylinder.h"
#include "geometry/OdGeLinearEnt3d.h"
#include "geometry/impl/OdGeCylinderImpl.h"
#include "geometry/impl/OdGeLinearEnt3dImpl.h"

// Builds cylinders and hands their calls to an OdGeCylinderImpl kept in m_pImpl. A constructor
// installs that object with setImpl first, and the forms taking data fill it afterwards. impl() is
// an unchecked static_cast, so the other methods depend on an implementation of this type being in
// place. Setters forward to the implementation and return the cylinder, so calls can be chained.
const OdGeCylinderImpl* OdGeCylinder::impl() const { return static_cast<const OdGeCylinderImpl*>(m_pImpl); }
OdGeCylinderImpl* OdGeCylinder::impl() { return static_cast<OdGeCylinderImpl*>(m_pImpl); }

OdGeCylinder::OdGeCylinder() { setImpl(new OdGeCylinderImpl()); }
// Copy-constructs a separate implementation, so a later setter on one cylinder does not replace
// the other's fields.
OdGeCylinder::OdGeCylinder(const OdGeCylinder& other) : OdGeSurface() { setImpl(new OdGeCylinderImpl(*other.impl())); }

// A cylinder built from data starts from a radius of 0, so the stored radius is positive.
OdGeCylinder::OdGeCylinder(double radius, const OdGePoint3d& origin, const OdGeVector3d& axis)
{
  setImpl(new OdGeCylinderImpl());
  // Has to come before set(). The public set() methods skip this step, so on a finished cylinder
  // they meet the radius already stored, whose sign holds the outer-normal choice.
  impl()->m_radius = 0;
  impl()->set(radius, origin, axis);
}

OdGeCylinder::OdGeCylinder(double radius, const OdGePoint3d& origin, const OdGeVector3d& axis,
                           const OdGeVector3d& refAxis, const OdGeInterval& height, double startAngle, double endAngle)
{
  setImpl(new OdGeCylinderImpl());
  impl()->m_radius = 0;
  impl()->set(radius, origin, axis, refAxis, height, startAngle, endAngle);
}

OdGeCylinder& OdGeCylinder::operator=(const OdGeCylinder& other)
{
  // The in-place assignment is asked for with kCylinder as the type; when it returns false, the
  // general entity assignment takes over.
  if (!odGeAssignInPlace<OdGeCylinderImpl>(m_pImpl, other.m_pImpl, OdGe::kCylinder)) OdGeEntity3d::operator=(other);
  return *this;
}

// Goes through the implementation's radius() instead of reading m_radius, since the stored value
// also carries the normal's direction in its sign.
double OdGeCylinder::radius() const { return impl()->radius(); }
OdGePoint3d OdGeCylinder::origin() const { return impl()->m_origin; }
double OdGeCylinder::heightAt(double u) const { return impl()->heightAt(u); }
OdGeVector3d OdGeCylinder::axisOfSymmetry() const { return impl()->m_axis; }
OdGeVector3d OdGeCylinder::refAxis() const { return impl()->m_ref; }
bool OdGeCylinder::isOuterNormal() const { return impl()->isOuterNormal(); }
bool OdGeCylinder::isClosed(const OdGeTolerance&) const { return impl()->isClosed(); }
void OdGeCylinder::getHeight(OdGeInterval& height) const { height = impl()->m_height; }

void OdGeCylinder::getAngles(double& start, double& end) const
{
  start = impl()->m_startAngle;
  end = impl()->m_endAngle;
}

OdGeCylinder& OdGeCylinder::setRadius(double radius)
{
  impl()->setRadius(radius);
  return *this;
}

OdGeCylinder& OdGeCylinder::setIsOuterNormal(bool isOuterNormal)
{
  impl()->setIsOuterNormal(isOuterNormal);
  return *this;
}

OdGeCylinder& OdGeCylinder::setAngles(double start, double end)
{
  impl()->setAngles(start, end);
  return *this;
}

OdGeCylinder& OdGeCylinder::setHeight(const OdGeInterval& height)
{
  impl()->setHeight(height);
  return *this;
}

OdGeCylinder& OdGeCylinder::set(double radius, const OdGePoint3d& origin, const OdGeVector3d& axis)
{
  impl()->set(radius, origin, axis);
  return *this;
}

OdGeCylinder& OdGeCylinder::set(double radius, const OdGePoint3d& origin, const OdGeVector3d& axis,
                                const OdGeVector3d& refAxis, const OdGeInterval& height, double startAngle,
                                double endAngle)
{
  impl()->set(radius, origin, axis, refAxis, height, startAngle, endAngle);
  return *this;
}

// Nothing is preset here: count and the points are whatever the implementation leaves in them.
bool OdGeCylinder::intersectWith(const OdGeLinearEnt3d& line, int& count, OdGePoint3d& p1, OdGePoint3d& p2,
                                 const OdGeTolerance& tol) const
{
  return impl()->intersectWith(*static_cast<const OdGeLinearEnt3dImpl*>(OdGeEntity3d::getImpl(&line)), count, p1, p2, tol);
}
