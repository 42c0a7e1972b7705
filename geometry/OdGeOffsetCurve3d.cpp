// OdGeOffsetCurve3d: construction from the offset curve pool and forwarding.
#include "geometry/OdGeOffsetCurve3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/impl/OdGeOffsetCurve3dImpl.h"

// Presents an offset curve as a value that forwards to an implementation object holding the base
// curve, plane normal and distance. The constructors install that object, and the getters and
// setters reach it through the casts here. Setters change it in place and return the curve, so
// calls can be chained.
const OdGeOffsetCurve3dImpl* OdGeOffsetCurve3d::impl() const { return static_cast<const OdGeOffsetCurve3dImpl*>(m_pImpl); }
OdGeOffsetCurve3dImpl* OdGeOffsetCurve3d::impl() { return static_cast<OdGeOffsetCurve3dImpl*>(m_pImpl); }

OdGeOffsetCurve3d::OdGeOffsetCurve3d(const OdGeCurve3d& baseCurve, const OdGeVector3d& planeNormal, double offsetDistance)
{
  // The address of baseCurve is handed over, not a copy, so a temporary must not be passed.
  setImpl(new OdGeOffsetCurve3dImpl(&baseCurve, planeNormal, offsetDistance));
}

OdGeOffsetCurve3d::OdGeOffsetCurve3d(const OdGeOffsetCurve3d& other) : OdGeCurve3d()
{
  setImpl(new OdGeOffsetCurve3dImpl(*other.impl()));
}

OdGeOffsetCurve3d& OdGeOffsetCurve3d::operator=(const OdGeOffsetCurve3d& other)
{
  // The entity assignment runs only when the in-place one reports false.
  if (!odGeAssignInPlace<OdGeOffsetCurve3dImpl>(m_pImpl, other.m_pImpl, OdGe::kOffsetCurve3d))
    OdGeEntity3d::operator=(other);
  return *this;
}

const OdGeCurve3d* OdGeOffsetCurve3d::curve() const { return impl()->curve(); }
OdGeVector3d OdGeOffsetCurve3d::normal() const { return impl()->normal(); }
double OdGeOffsetCurve3d::offsetDistance() const { return impl()->offsetDistance(); }
// The implementation keeps a vector; a nonzero length is what counts as true, and its actual
// direction is not reported here.
bool OdGeOffsetCurve3d::paramDirection() const { return !impl()->paramDirection().isZeroLength(); }
OdGeMatrix3d OdGeOffsetCurve3d::transformation() const { return impl()->transformation(); }

OdGeOffsetCurve3d& OdGeOffsetCurve3d::setCurve(const OdGeCurve3d& baseCurve)
{
  // The new base curve is passed by address as in the constructor, so it too has to outlive this
  // object.
  impl()->setCurve(&baseCurve);
  return *this;
}

OdGeOffsetCurve3d& OdGeOffsetCurve3d::setNormal(const OdGeVector3d& planeNormal)
{
  impl()->setNormal(planeNormal);
  return *this;
}

OdGeOffsetCurve3d& OdGeOffsetCurve3d::setDistance(double offsetDistance)
{
  impl()->setDistance(offsetDistance);
  return *this;
}
