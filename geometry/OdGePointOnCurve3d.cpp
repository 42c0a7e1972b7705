// Public point entities: construction from their pools and forwarding.
#include "geometry/OdGePointOnCurve3d.h"
#include "geometry/impl/OdGePointEnt3dImpl.h"

// Forwards the calls on 3D point entities, both on curves and on surfaces, to implementation
// objects held through m_pImpl. The constructors create the matching implementation, and the
// private impl accessors cast the base pointer to it for the other methods. Curves and surfaces
// arrive as references and go on as addresses, so the caller keeps ownership and must keep them
// alive. No geometry is computed here; a change in a result belongs in the implementation classes.
OdGePointEnt3d& OdGePointEnt3d::operator=(const OdGePointEnt3d& other)
{
  // The general entity assignment takes over only when odGeAssignInPlace returns false.
  if (!odGeAssignInPlace<OdGePointEnt3dImpl>(m_pImpl, other.m_pImpl, OdGe::kPointEnt3d)) OdGeEntity3d::operator=(other);
  return *this;
}

OdGePoint3d OdGePointEnt3d::point3d() const
{
  return static_cast<const OdGePointEnt3dImpl*>(m_pImpl)->point3d();
}

OdGePointEnt3d::operator OdGePoint3d() const
{
  // Uses toPoint3d and not point3d, so the conversion and the named method take separate routes in
  // the implementation; a change to one does not by itself reach the other.
  return static_cast<const OdGePointEnt3dImpl*>(m_pImpl)->toPoint3d();
}

// Unchecked cast: it holds as long as m_pImpl carries the type that the constructors of this class
// install. The const overload keeps const methods from reaching the implementation's modifying
// functions.
const OdGePointOnCurve3dImpl* OdGePointOnCurve3d::impl() const { return static_cast<const OdGePointOnCurve3dImpl*>(m_pImpl); }
OdGePointOnCurve3dImpl* OdGePointOnCurve3d::impl() { return static_cast<OdGePointOnCurve3dImpl*>(m_pImpl); }

OdGePointOnCurve3d::OdGePointOnCurve3d() { setImpl(new OdGePointOnCurve3dImpl()); }

OdGePointOnCurve3d::OdGePointOnCurve3d(const OdGeCurve3d& curve, double param)
{
  setImpl(new OdGePointOnCurve3dImpl(&curve, param));
}

OdGePointOnCurve3d::OdGePointOnCurve3d(const OdGePointOnCurve3d& other) : OdGePointEnt3d()
{
  // The base constructor ignores the source, so without this copy the new point would not receive
  // the curve and parameter.
  setImpl(new OdGePointOnCurve3dImpl(*other.impl()));
}

OdGePointOnCurve3d& OdGePointOnCurve3d::operator=(const OdGePointOnCurve3d& other)
{
  // The type tag names this class and not the base, so it must stay in step with the
  // implementation type in the template argument.
  if (!odGeAssignInPlace<OdGePointOnCurve3dImpl>(m_pImpl, other.m_pImpl, OdGe::kPointOnCurve3d))
    OdGeEntity3d::operator=(other);
  return *this;
}

const OdGeCurve3d* OdGePointOnCurve3d::curve() const { return impl()->curve(); }
double OdGePointOnCurve3d::parameter() const { return impl()->parameter(); }
OdGePoint3d OdGePointOnCurve3d::point() const { return impl()->point(); }
OdGePoint3d OdGePointOnCurve3d::point(double param) { return impl()->point(param); }
// The overload takes the curve by reference, so a null curve cannot be expressed by the caller,
// although the implementation receives a pointer.
OdGePoint3d OdGePointOnCurve3d::point(const OdGeCurve3d& curve, double param) { return impl()->point(&curve, param); }
OdGeVector3d OdGePointOnCurve3d::deriv(int order) const { return impl()->deriv(order); }
OdGeVector3d OdGePointOnCurve3d::deriv(int order, double param) { return impl()->deriv(order, param); }
// The implementation decides this, unlike the 2D class, which tests the length of its own first
// derivative.
bool OdGePointOnCurve3d::isSingular(const OdGeTolerance& tol) const { return impl()->isSingular(tol); }
double OdGePointOnCurve3d::curvature(double param) { return impl()->curvature(param); }

OdGePointOnCurve3d& OdGePointOnCurve3d::setCurve(const OdGeCurve3d& curve)
{
  // Only the address is passed on; the curve has to outlive its use by this point.
  impl()->setCurve(&curve);
  return *this;
}

OdGePointOnCurve3d& OdGePointOnCurve3d::setParameter(double param)
{
  impl()->setParameter(param);
  return *this;
}

// The same unchecked cast as for curves, but to the surface implementation; mixing up the two
// would be undefined behaviour that the compiler cannot detect.
const OdGePointOnSurfaceImpl* OdGePointOnSurface::impl() const { return static_cast<const OdGePointOnSurfaceImpl*>(m_pImpl); }
OdGePointOnSurfaceImpl* OdGePointOnSurface::impl() { return static_cast<OdGePointOnSurfaceImpl*>(m_pImpl); }

OdGePointOnSurface::OdGePointOnSurface() { setImpl(new OdGePointOnSurfaceImpl()); }

OdGePointOnSurface::OdGePointOnSurface(const OdGeSurface& surface, const OdGePoint2d& param)
{
  // The surface is passed by address, so binding a temporary here would leave a dangling pointer
  // after the full expression.
  setImpl(new OdGePointOnSurfaceImpl(&surface, param));
}

OdGePointOnSurface::OdGePointOnSurface(const OdGePointOnSurface& other) : OdGePointEnt3d()
{
  // A new implementation is allocated for the copy, so later setParameter calls on one point do
  // not go to the other's object.
  setImpl(new OdGePointOnSurfaceImpl(*other.impl()));
}

OdGePointOnSurface& OdGePointOnSurface::operator=(const OdGePointOnSurface& other)
{
  if (!odGeAssignInPlace<OdGePointOnSurfaceImpl>(m_pImpl, other.m_pImpl, OdGe::kPointOnSurface))
    OdGeEntity3d::operator=(other);
  return *this;
}

const OdGeSurface* OdGePointOnSurface::surface() const { return impl()->surface(); }
OdGePoint2d OdGePointOnSurface::parameter() const { return impl()->parameter(); }
OdGePoint3d OdGePointOnSurface::point() const { return impl()->point(); }
OdGePoint3d OdGePointOnSurface::point(const OdGePoint2d& param) { return impl()->point(param); }
OdGePoint3d OdGePointOnSurface::point(const OdGeSurface& surface, const OdGePoint2d& param) { return impl()->point(&surface, param); }
OdGeVector3d OdGePointOnSurface::normal() const { return impl()->normal(); }
OdGeVector3d OdGePointOnSurface::uDeriv(int order) const { return impl()->uDeriv(order); }
OdGeVector3d OdGePointOnSurface::vDeriv(int order) const { return impl()->vDeriv(order); }
OdGeVector3d OdGePointOnSurface::mixedPartial() const { return impl()->mixedPartial(); }
OdGeVector3d OdGePointOnSurface::tangentVector(const OdGeVector2d& vec) const { return impl()->tangentVector(vec); }
OdGeVector2d OdGePointOnSurface::inverseTangentVector(const OdGeVector3d& vec) const { return impl()->inverseTangentVector(vec); }

OdGePointOnSurface& OdGePointOnSurface::setSurface(const OdGeSurface& surface)
{
  // Returning the point allows setSurface(s).setParameter(p) in one expression before evaluation.
  impl()->setSurface(&surface);
  return *this;
}

OdGePointOnSurface& OdGePointOnSurface::setParameter(const OdGePoint2d& param)
{
  impl()->setParameter(param);
  return *this;
}
