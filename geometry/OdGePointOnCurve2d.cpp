// Public 2D point entities: construction from their pools and forwarding.
#include "geometry/OdGePointOnCurve2d.h"
#include "geometry/impl/OdGePointEnt2dImpl.h"

// Forwards the calls on 2D point entities to implementation objects held through m_pImpl. Each
// constructor of the point on a curve installs its own new implementation, and the accessors cast
// the base pointer back to that type. Evaluation passes straight through, so the results and
// errors come from the implementation. A curve has to be given, by constructor or setCurve, before
// the point can be evaluated without naming one.
OdGePointEnt2d& OdGePointEnt2d::operator=(const OdGePointEnt2d& other)
{
  // The base assignment is the fallback for when odGeAssignInPlace returns false.
  if (!odGeAssignInPlace<OdGePointEnt2dImpl>(m_pImpl, other.m_pImpl, OdGe::kPointEnt2d)) OdGeEntity2d::operator=(other);
  return *this;
}

OdGePoint2d OdGePointEnt2d::point2d() const
{
  return static_cast<const OdGePointEnt2dImpl*>(m_pImpl)->point2d();
}

// The cast is unchecked and relies on the constructors below having installed an
// OdGePointOnCurve2dImpl.
const OdGePointOnCurve2dImpl* OdGePointOnCurve2d::impl() const { return static_cast<const OdGePointOnCurve2dImpl*>(m_pImpl); }
OdGePointOnCurve2dImpl* OdGePointOnCurve2d::impl() { return static_cast<OdGePointOnCurve2dImpl*>(m_pImpl); }

OdGePointOnCurve2d::OdGePointOnCurve2d() { setImpl(new OdGePointOnCurve2dImpl()); }

OdGePointOnCurve2d::OdGePointOnCurve2d(const OdGeCurve2d& curve, double param)
{
  // The address of the caller's curve is handed on, so a temporary curve must not be passed here.
  setImpl(new OdGePointOnCurve2dImpl(&curve, param));
}

OdGePointOnCurve2d::OdGePointOnCurve2d(const OdGePointOnCurve2d& other) : OdGePointEnt2d()
{
  // The base part is built empty, so the state of other arrives solely through this copied
  // implementation.
  setImpl(new OdGePointOnCurve2dImpl(*other.impl()));
}

OdGePointOnCurve2d& OdGePointOnCurve2d::operator=(const OdGePointOnCurve2d& other)
{
  if (!odGeAssignInPlace<OdGePointOnCurve2dImpl>(m_pImpl, other.m_pImpl, OdGe::kPointOnCurve2d))
    OdGeEntity2d::operator=(other);
  return *this;
}

const OdGeCurve2d* OdGePointOnCurve2d::curve() const { return impl()->curve(); }
double OdGePointOnCurve2d::parameter() const { return impl()->parameter(); }
OdGePoint2d OdGePointOnCurve2d::point() const { return impl()->point(); }
OdGePoint2d OdGePointOnCurve2d::point(double param) { return impl()->point(param); }
OdGePoint2d OdGePointOnCurve2d::point(const OdGeCurve2d& curve, double param) { return impl()->point(&curve, param); }
OdGeVector2d OdGePointOnCurve2d::deriv(int order) const { return impl()->deriv(order); }
OdGeVector2d OdGePointOnCurve2d::deriv(int order, double param) { return impl()->deriv(order, param); }

OdGeVector2d OdGePointOnCurve2d::deriv(int order, const OdGeCurve2d& curve, double param)
{
  return impl()->deriv(order, &curve, param);
}

// Worked out here from deriv(1) with no call of its own to the implementation, so whatever deriv
// reports happens before the length is tested.
bool OdGePointOnCurve2d::isSingular(const OdGeTolerance& tol) const { return deriv(1).isZeroLength(tol); }
double OdGePointOnCurve2d::curvature() const { return impl()->curvature(); }
double OdGePointOnCurve2d::curvature(double param) { return impl()->curvature(param); }

OdGePointOnCurve2d& OdGePointOnCurve2d::setCurve(const OdGeCurve2d& curve)
{
  impl()->setCurve(&curve);
  return *this;
}

OdGePointOnCurve2d& OdGePointOnCurve2d::setParameter(double param)
{
  impl()->setParameter(param);
  return *this;
}
