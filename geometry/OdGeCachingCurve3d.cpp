// OdGeCachingCurve3d: construction from its pool and forwarding.
#include "geometry/OdGeCachingCurve3d.h"
#include "geometry/impl/OdGeCachingCurve3dImpl.h"

OdGeCachingCurve3d::OdGeCachingCurve3d(const OdGeCurve3d& source, double approxEps)
{
  setImpl(new OdGeCachingCurve3dImpl(&source, approxEps));
}

OdGeCachingCurve3d::OdGeCachingCurve3d(const OdGeCachingCurve3d& other) : OdGeCurve3d()
{
  setImpl(new OdGeCachingCurve3dImpl(*static_cast<const OdGeCachingCurve3dImpl*>(other.m_pImpl)));
}

// Both sides are caching curves (the class has no kind check), so the copy is in place.
OdGeCachingCurve3d& OdGeCachingCurve3d::operator=(const OdGeCachingCurve3d& other)
{
  if (this != &other)
    *static_cast<OdGeCachingCurve3dImpl*>(m_pImpl) = *static_cast<const OdGeCachingCurve3dImpl*>(other.m_pImpl);
  return *this;
}

double OdGeCachingCurve3d::paramAtLength(double datum, double length, bool forward, const OdGeTolerance& tol) const
{
  return static_cast<const OdGeCurve3dImpl*>(m_pImpl)->paramAtLength(datum, length, forward, tol);
}

const OdGeCurve3d* OdGeCachingCurve3d::originalCurve() const
{
  return static_cast<const OdGeCachingCurve3dImpl*>(m_pImpl)->originalCurve();
}
