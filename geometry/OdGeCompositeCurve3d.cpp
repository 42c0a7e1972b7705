// OdGeCompositeCurve3d: construction from the composite pool and forwarding.
#include "geometry/OdGeCompositeCurve3d.h"
#include "geometry/impl/OdGeCompositeCurve3dImpl.h"

// Forwards the public calls on a chain of 3D curves to an OdGeCompositeCurve3dImpl, which holds
// the curve list and does the parameter mapping. Each constructor installs that object through
// setImpl, and both impl() overloads fetch it back from the inherited m_pImpl. The cast there is
// unchecked, so m_pImpl must hold an implementation of this type before a call is forwarded.
const OdGeCompositeCurve3dImpl* OdGeCompositeCurve3d::impl() const
{
  return static_cast<const OdGeCompositeCurve3dImpl*>(m_pImpl);
}

OdGeCompositeCurve3dImpl* OdGeCompositeCurve3d::impl()
{
  return static_cast<OdGeCompositeCurve3dImpl*>(m_pImpl);
}

OdGeCompositeCurve3d::OdGeCompositeCurve3d() { setImpl(new OdGeCompositeCurve3dImpl()); }

// The base is default-constructed on purpose of the initialiser, so the copied state comes solely
// from the implementation built in the body.
OdGeCompositeCurve3d::OdGeCompositeCurve3d(const OdGeCompositeCurve3d& other) : OdGeCurve3d()
{
  setImpl(new OdGeCompositeCurve3dImpl(*other.impl()));
}

OdGeCompositeCurve3d::OdGeCompositeCurve3d(const OdGeCurve3d* const* curves, int count)
{
  // The implementation has to be installed first, because impl() on the next line reads m_pImpl.
  setImpl(new OdGeCompositeCurve3dImpl());
  impl()->setCurveList(curves, count);
}

OdGeCompositeCurve3d::OdGeCompositeCurve3d(const OdGeCurve3dSharedPtrArray& curves)
{
  setImpl(new OdGeCompositeCurve3dImpl());
  impl()->setCurveList(curves);
}

OdGeCompositeCurve3d& OdGeCompositeCurve3d::operator=(const OdGeCompositeCurve3d& other)
{
  // The base assignment runs only when the in-place helper returns false for the two
  // implementations and the composite kind.
  if (!odGeAssignInPlace<OdGeCompositeCurve3dImpl>(m_pImpl, other.m_pImpl, OdGe::kCompositeCrv3d))
    OdGeEntity3d::operator=(other);
  return *this;
}

void OdGeCompositeCurve3d::getCurveList(OdGeCurve3dSharedPtrArray& curves) const { impl()->getCurveList(curves); }

OdGeCompositeCurve3d& OdGeCompositeCurve3d::setCurveList(const OdGeCurve3d* const* curves, int count)
{
  impl()->setCurveList(curves, count);
  return *this;
}

OdGeCompositeCurve3d& OdGeCompositeCurve3d::setCurveList(const OdGeCurve3dSharedPtrArray& curves)
{
  impl()->setCurveList(curves);
  return *this;
}

// Two results come back together: the return value is the local parameter and index says which
// curve it belongs to. Both are needed to go back through localToGlobalParam.
double OdGeCompositeCurve3d::globalToLocalParam(double param, int& index) const
{
  return impl()->globalToLocalParam(param, index);
}

double OdGeCompositeCurve3d::localToGlobalParam(double param, int index) const
{
  return impl()->localToGlobalParam(param, index);
}
