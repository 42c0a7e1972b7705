// OdGeEllipCone: construction from the elliptical cone pool and forwarding.
#include "geometry/OdGeEllipCone.h"
#include "geometry/impl/OdGeEllipConeImpl.h"

const OdGeEllipConeImpl* OdGeEllipCone::impl() const { return static_cast<const OdGeEllipConeImpl*>(m_pImpl); }
OdGeEllipConeImpl* OdGeEllipCone::impl() { return static_cast<OdGeEllipConeImpl*>(m_pImpl); }

OdGeEllipCone::OdGeEllipCone() { setImpl(new OdGeEllipConeImpl()); }
OdGeEllipCone::OdGeEllipCone(const OdGeEllipCone& other) : OdGeSurface() { setImpl(new OdGeEllipConeImpl(*other.impl())); }

OdGeEllipCone::OdGeEllipCone(double cosineAngle, double sineAngle, const OdGePoint3d& baseOrigin, double minorRadius,
                             double majorRadius, const OdGeVector3d& axisOfSymmetry)
{
  setImpl(new OdGeEllipConeImpl());
  impl()->set(cosineAngle, sineAngle, baseOrigin, minorRadius, majorRadius, axisOfSymmetry);
}

OdGeEllipCone::OdGeEllipCone(double cosineAngle, double sineAngle, const OdGePoint3d& baseOrigin, double minorRadius,
                             double majorRadius, const OdGeVector3d& axisOfSymmetry, const OdGeVector3d& majorAxis,
                             const OdGeInterval& height, double startAngle, double endAngle)
{
  setImpl(new OdGeEllipConeImpl());
  impl()->set(cosineAngle, sineAngle, baseOrigin, minorRadius, majorRadius, axisOfSymmetry, majorAxis, height,
              startAngle, endAngle);
}

OdGeEllipCone& OdGeEllipCone::operator=(const OdGeEllipCone& other)
{
  if (!odGeAssignInPlace<OdGeEllipConeImpl>(m_pImpl, other.m_pImpl, OdGe::kEllipCone)) OdGeEntity3d::operator=(other);
  return *this;
}

double OdGeEllipCone::minorRadius() const { return impl()->m_minor; }
double OdGeEllipCone::majorRadius() const { return impl()->m_major; }
double OdGeEllipCone::radiusRatio() const { return impl()->m_minor / impl()->m_major; }
OdGePoint3d OdGeEllipCone::baseCenter() const { return impl()->m_base; }
void OdGeEllipCone::getHeight(OdGeInterval& height) const { height = impl()->m_height; }
OdGeVector3d OdGeEllipCone::axisOfSymmetry() const { return impl()->m_axis; }
OdGeVector3d OdGeEllipCone::majorAxis() const { return impl()->m_majorAxis; }
OdGeVector3d OdGeEllipCone::minorAxis() const { return impl()->minorAxis(); }
OdGePoint3d OdGeEllipCone::apex() const { return impl()->apex(); }
bool OdGeEllipCone::isClosed(const OdGeTolerance&) const { return impl()->isClosed(); }
bool OdGeEllipCone::isOuterNormal() const { return impl()->isOuterNormal(); }

void OdGeEllipCone::getAngles(double& start, double& end) const
{
  start = impl()->m_startAngle;
  end = impl()->m_endAngle;
}

void OdGeEllipCone::getHalfAngle(double& cosineAngle, double& sineAngle) const
{
  cosineAngle = impl()->m_cos;
  sineAngle = impl()->m_sin;
}

OdGeEllipCone& OdGeEllipCone::setMinorRadius(double radius)
{
  impl()->setMinorRadius(radius);
  return *this;
}

OdGeEllipCone& OdGeEllipCone::setMajorRadius(double radius)
{
  impl()->setMajorRadius(radius);
  return *this;
}

OdGeEllipCone& OdGeEllipCone::setAngles(double start, double end)
{
  impl()->setAngles(start, end);
  return *this;
}

OdGeEllipCone& OdGeEllipCone::setHeight(const OdGeInterval& height)
{
  impl()->setHeight(height);
  return *this;
}

double OdGeEllipCone::halfAngle() const { return std::asin(impl()->m_sin); }

OdGeEllipCone& OdGeEllipCone::set(double cosineAngle, double sineAngle, const OdGePoint3d& baseOrigin,
                                  double minorRadius, double majorRadius, const OdGeVector3d& axisOfSymmetry)
{
  impl()->set(cosineAngle, sineAngle, baseOrigin, minorRadius, majorRadius, axisOfSymmetry);
  return *this;
}

OdGeEllipCone& OdGeEllipCone::set(double cosineAngle, double sineAngle, const OdGePoint3d& baseOrigin,
                                  double minorRadius, double majorRadius, const OdGeVector3d& axisOfSymmetry,
                                  const OdGeVector3d& majorAxis, const OdGeInterval& height, double startAngle,
                                  double endAngle)
{
  impl()->set(cosineAngle, sineAngle, baseOrigin, minorRadius, majorRadius, axisOfSymmetry, majorAxis, height,
              startAngle, endAngle);
  return *this;
}
