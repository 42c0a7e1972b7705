// OdGeLengthScaledCurve3d: construction from its pool and forwarding.
#include "geometry/OdGeLengthScaledCurve3d.h"
#include "geometry/impl/OdGeLengthScaledCurve3dImpl.h"

OdGeLengthScaledCurve3d::OdGeLengthScaledCurve3d(const OdGeCurve3d& source, double factor)
{
  setImpl(new OdGeLengthScaledCurve3dImpl(&source, factor));
}

OdGeLengthScaledCurve3d::OdGeLengthScaledCurve3d(const OdGeLengthScaledCurve3d& other) : OdGeCurve3d()
{
  setImpl(new OdGeLengthScaledCurve3dImpl(*static_cast<const OdGeLengthScaledCurve3dImpl*>(other.m_pImpl)));
}

// Both sides are length-scaled curves (the class has no kind of its own), so the copy is in place.
OdGeLengthScaledCurve3d& OdGeLengthScaledCurve3d::operator=(const OdGeLengthScaledCurve3d& other)
{
  if (this != &other)
    *static_cast<OdGeLengthScaledCurve3dImpl*>(m_pImpl) = *static_cast<const OdGeLengthScaledCurve3dImpl*>(other.m_pImpl);
  return *this;
}

double OdGeLengthScaledCurve3d::paramAtLength(double datum, double length, bool forward, const OdGeTolerance& tol) const
{
  return static_cast<const OdGeCurve3dImpl*>(m_pImpl)->paramAtLength(datum, length, forward, tol);
}
