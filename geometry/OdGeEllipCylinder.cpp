// OdGeEllipCylinder: construction from the elliptical cylinder pool and forwarding.
#include "geometry/OdGeEllipCylinder.h"
#include "geometry/OdGeLinearEnt3d.h"
#include "geometry/impl/OdGeEllipCylinderImpl.h"
#include "geometry/impl/OdGeLinearEnt3dImpl.h"

const OdGeEllipCylinderImpl* OdGeEllipCylinder::impl() const { return static_cast<const OdGeEllipCylinderImpl*>(m_pImpl); }
OdGeEllipCylinderImpl* OdGeEllipCylinder::impl() { return static_cast<OdGeEllipCylinderImpl*>(m_pImpl); }

OdGeEllipCylinder::OdGeEllipCylinder() { setImpl(new OdGeEllipCylinderImpl()); }
OdGeEllipCylinder::OdGeEllipCylinder(const OdGeEllipCylinder& other) : OdGeSurface()
{
  setImpl(new OdGeEllipCylinderImpl(*other.impl()));
}

OdGeEllipCylinder::OdGeEllipCylinder(double minorRadius, double majorRadius, const OdGePoint3d& origin,
                                     const OdGeVector3d& axis)
{
  setImpl(new OdGeEllipCylinderImpl());
  impl()->m_major = 0;
  impl()->set(minorRadius, majorRadius, origin, axis);
}

OdGeEllipCylinder::OdGeEllipCylinder(double minorRadius, double majorRadius, const OdGePoint3d& origin,
                                     const OdGeVector3d& axis, const OdGeVector3d& majorAxis,
                                     const OdGeInterval& height, double startAngle, double endAngle)
{
  setImpl(new OdGeEllipCylinderImpl());
  impl()->m_major = 0;
  impl()->set(minorRadius, majorRadius, origin, axis, majorAxis, height, startAngle, endAngle);
}

OdGeEllipCylinder& OdGeEllipCylinder::operator=(const OdGeEllipCylinder& other)
{
  if (!odGeAssignInPlace<OdGeEllipCylinderImpl>(m_pImpl, other.m_pImpl, OdGe::kEllipCylinder))
    OdGeEntity3d::operator=(other);
  return *this;
}

double OdGeEllipCylinder::minorRadius() const { return impl()->m_minor; }
double OdGeEllipCylinder::majorRadius() const { return std::abs(impl()->m_major); }
double OdGeEllipCylinder::radiusRatio() const { return impl()->m_minor / std::abs(impl()->m_major); }
OdGePoint3d OdGeEllipCylinder::origin() const { return impl()->m_origin; }
void OdGeEllipCylinder::getHeight(OdGeInterval& height) const { height = impl()->m_height; }
OdGeVector3d OdGeEllipCylinder::axisOfSymmetry() const { return impl()->m_axis; }
OdGeVector3d OdGeEllipCylinder::majorAxis() const { return impl()->m_majorAxis; }
OdGeVector3d OdGeEllipCylinder::minorAxis() const { return impl()->minorAxis(); }
bool OdGeEllipCylinder::isOuterNormal() const { return impl()->isOuterNormal(); }
bool OdGeEllipCylinder::isClosed(const OdGeTolerance& tol) const { return impl()->isClosedInV(tol); }

void OdGeEllipCylinder::getAngles(double& start, double& end) const
{
  start = impl()->m_startAngle;
  end = impl()->m_endAngle;
}

OdGeEllipCylinder& OdGeEllipCylinder::setMinorRadius(double radius)
{
  impl()->setMinorRadius(radius);
  return *this;
}

OdGeEllipCylinder& OdGeEllipCylinder::setMajorRadius(double radius)
{
  impl()->setMajorRadius(radius);
  return *this;
}

OdGeEllipCylinder& OdGeEllipCylinder::setAngles(double start, double end)
{
  impl()->setAngles(start, end);
  return *this;
}

OdGeEllipCylinder& OdGeEllipCylinder::setHeight(const OdGeInterval& height)
{
  impl()->setHeight(height);
  return *this;
}

OdGeEllipCylinder& OdGeEllipCylinder::setIsOuterNormal(bool isOuterNormal)
{
  impl()->m_major = isOuterNormal ? std::fabs(impl()->m_major) : -std::fabs(impl()->m_major);
  return *this;
}

OdGeEllipCylinder& OdGeEllipCylinder::set(double minorRadius, double majorRadius, const OdGePoint3d& origin,
                                          const OdGeVector3d& axis)
{
  impl()->set(minorRadius, majorRadius, origin, axis);
  return *this;
}

OdGeEllipCylinder& OdGeEllipCylinder::set(double minorRadius, double majorRadius, const OdGePoint3d& origin,
                                          const OdGeVector3d& axis, const OdGeVector3d& majorAxis,
                                          const OdGeInterval& height, double startAngle, double endAngle)
{
  impl()->set(minorRadius, majorRadius, origin, axis, majorAxis, height, startAngle, endAngle);
  return *this;
}

bool OdGeEllipCylinder::intersectWith(const OdGeLinearEnt3d& line, int& count, OdGePoint3d& p1, OdGePoint3d& p2,
                                      const OdGeTolerance& tol) const
{
  return impl()->intersectWith(*static_cast<const OdGeLinearEnt3dImpl*>(OdGeEntity3d::getImpl(&line)), count, p1, p2, tol);
}
