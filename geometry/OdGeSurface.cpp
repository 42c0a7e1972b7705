// OdGeSurface: forwarding to the surface implementation.
#include "geometry/OdGeSurface.h"
#include "geometry/OdGePointOnCurve3d.h"
#include "geometry/impl/OdGeSurfaceImpl.h"

// Forwards surface queries to the implementation object and keeps no geometry of its own. The
// unchecked cast in impl() means a derived constructor must have installed a surface
// implementation before a query is made. Answers come back as the implementation gives them,
// through return values or reference arguments. Only getClosestPointTo adds a step, binding its
// result to this surface, and assignment tries an in-place copy first.
const OdGeSurfaceImpl* OdGeSurface::impl() const
{
  return static_cast<const OdGeSurfaceImpl*>(m_pImpl);
}

// Used by reverseNormal, the one call here that changes the implementation through this pointer.
OdGeSurfaceImpl* OdGeSurface::impl()
{
  return static_cast<OdGeSurfaceImpl*>(m_pImpl);
}

OdGeSurface& OdGeSurface::operator=(const OdGeSurface& other)
{
  // Falls back to the general entity assignment when the in-place one reports false.
  if (!odGeAssignInPlace<OdGeSurfaceImpl>(m_pImpl, other.m_pImpl, OdGe::kSurface)) OdGeEntity3d::operator=(other);
  return *this;
}

OdGePoint2d OdGeSurface::paramOf(const OdGePoint3d& point, const OdGeTolerance& tol) const
{
  return impl()->paramOf(point, tol);
}

bool OdGeSurface::isOn(const OdGePoint3d& point, OdGePoint2d& param, const OdGeTolerance& tol) const
{
  return impl()->isOn(point, param, tol);
}

OdGePoint3d OdGeSurface::closestPointTo(const OdGePoint3d& point, const OdGeTolerance& tol) const
{
  return impl()->closestPointTo(point, tol);
}

// Asked separately, not measured from closestPointTo, so an implementation has to keep the two in
// agreement.
double OdGeSurface::distanceTo(const OdGePoint3d& point, const OdGeTolerance& tol) const
{
  return impl()->distanceTo(point, tol);
}

void OdGeSurface::getClosestPointTo(const OdGePoint3d& point, OdGePointOnSurface& result, const OdGeTolerance& tol) const
{
  // Binding comes first, so the implementation receives a result that already refers to this
  // surface.
  result.setSurface(*this);
  impl()->getClosestPointTo(point, result, tol);
}

bool OdGeSurface::isNormalReversed() const
{
  return impl()->isNormalReversed();
}

OdGeSurface& OdGeSurface::reverseNormal()
{
  impl()->reverseNormal();
  return *this;
}

void OdGeSurface::getEnvelope(OdGeInterval& intervalU, OdGeInterval& intervalV) const
{
  impl()->getEnvelope(intervalU, intervalV);
}

bool OdGeSurface::isClosedInU(const OdGeTolerance& tol) const
{
  return impl()->isClosedInU(tol);
}

bool OdGeSurface::isClosedInV(const OdGeTolerance& tol) const
{
  return impl()->isClosedInV(tol);
}

OdGePoint3d OdGeSurface::evalPoint(const OdGePoint2d& param) const
{
  return impl()->evalPoint(param);
}

OdGePoint3d OdGeSurface::evalPoint(const OdGePoint2d& param, int derivOrder, OdGeVector3dArray& derivatives) const
{
  return impl()->evalPoint(param, derivOrder, derivatives);
}

OdGePoint3d OdGeSurface::evalPoint(const OdGePoint2d& param, int derivOrder, OdGeVector3dArray& derivatives,
                                   OdGeVector3d& normal) const
{
  return impl()->evalPoint(param, derivOrder, derivatives, normal);
}

bool OdGeSurface::project(const OdGePoint3d& point, OdGePoint3d& projection) const
{
  return impl()->project(point, projection);
}
