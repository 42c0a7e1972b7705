// OdGePlane: construction from the plane pool and forwarding.
#include "geometry/OdGePlane.h"
#include "geometry/impl/OdGePlanarEntImpl.h"

// Makes and changes planes given as origin and normal, three points, origin and two axes, or four
// coefficients. Each constructor hands its arguments to a new plane implementation and installs
// it, and each set overload passes the same forms to the existing one. The queries common to
// planar entities come from OdGePlanarEnt, which works on the same object through m_pImpl.
const OdGePlaneImpl* OdGePlane::impl() const
{
  return static_cast<const OdGePlaneImpl*>(m_pImpl);
}

OdGePlaneImpl* OdGePlane::impl()
{
  return static_cast<OdGePlaneImpl*>(m_pImpl);
}

OdGePlane::OdGePlane()
{
  setImpl(new OdGePlaneImpl());
}

OdGePlane::OdGePlane(const OdGePlane& other) : OdGePlanarEnt()
{
  // The planar base's copy constructor would not bring an implementation along, so the copy is
  // made and installed here.
  setImpl(new OdGePlaneImpl(*other.impl()));
}

OdGePlane::OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& normal)
{
  setImpl(new OdGePlaneImpl(origin, normal));
}

OdGePlane::OdGePlane(const OdGePoint3d& uPnt, const OdGePoint3d& origin, const OdGePoint3d& vPnt)
{
  setImpl(new OdGePlaneImpl(uPnt, origin, vPnt));
}

OdGePlane::OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis)
{
  setImpl(new OdGePlaneImpl(origin, uAxis, vAxis));
}

OdGePlane::OdGePlane(double a, double b, double c, double d)
{
  setImpl(new OdGePlaneImpl(a, b, c, d));
}

OdGePlane& OdGePlane::operator=(const OdGePlane& other)
{
  // A false answer from the in-place assignment leads to the general entity assignment.
  if (!odGeAssignInPlace<OdGePlaneImpl>(m_pImpl, other.m_pImpl, OdGe::kPlane)) OdGeEntity3d::operator=(other);
  return *this;
}

double OdGePlane::signedDistanceTo(const OdGePoint3d& point) const
{
  return impl()->signedDistanceTo(point);
}

bool OdGePlane::intersectWith(const OdGePlane& plane, OdGeLine3d& line, const OdGeTolerance& tol) const
{
  return impl()->intersectWith(*plane.impl(), line, tol);
}

bool OdGePlane::intersectWith(const OdGeEntity3d& entity, OdGeEntity3d*& result, const OdGeTolerance& tol) const
{
  // Cleared before anything else, so the caller never sees an old pointer.
  result = nullptr;
  // No plane implementation hands out an intersection entity; one that did would be released here.
  OdGeEntity3dImpl* found = nullptr;
  // The outcome of this call is ignored, and the method returns false whatever the entity is.
  impl()->intersectWith(*getImpl(&entity), found, tol);
  // Deleting a null pointer does nothing, so no test is needed.
  delete found;
  return false;
}

OdGePlane& OdGePlane::set(const OdGePoint3d& origin, const OdGeVector3d& normal)
{
  impl()->set(origin, normal);
  return *this;
}

OdGePlane& OdGePlane::set(const OdGePoint3d& uPnt, const OdGePoint3d& origin, const OdGePoint3d& vPnt)
{
  impl()->set(uPnt, origin, vPnt);
  return *this;
}

OdGePlane& OdGePlane::set(double a, double b, double c, double d)
{
  impl()->set(a, b, c, d);
  return *this;
}

// The normal follows from the order of the axes: passing the same u with v negated reverses it,
// since u x (-v) = -(u x v).
OdGePlane& OdGePlane::set(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis)
{
  impl()->set(origin, uAxis, vAxis);
  return *this;
}
