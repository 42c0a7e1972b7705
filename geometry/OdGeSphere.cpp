// OdGeSphere: construction from the sphere pool and forwarding.
#include "geometry/OdGeSphere.h"
#include "geometry/OdGeLinearEnt3d.h"
#include "geometry/impl/OdGeLinearEnt3dImpl.h"
#include "geometry/impl/OdGeSphereImpl.h"

// Presents a sphere as a value whose data sits in an implementation object behind the inherited
// m_pImpl. Each constructor installs that object with setImpl; afterwards the accessors, setters
// and intersection test go through impl(). That accessor casts without a check, so m_pImpl must
// hold an OdGeSphereImpl. Setters change the object in place and return the sphere, which lets
// calls be chained.
const OdGeSphereImpl* OdGeSphere::impl() const { return static_cast<const OdGeSphereImpl*>(m_pImpl); }
OdGeSphereImpl* OdGeSphere::impl() { return static_cast<OdGeSphereImpl*>(m_pImpl); }

OdGeSphere::OdGeSphere() { setImpl(new OdGeSphereImpl()); }

// The base is default-built and the implementation copied here, so the two spheres share no
// implementation object.
OdGeSphere::OdGeSphere(const OdGeSphere& other) : OdGeSurface() { setImpl(new OdGeSphereImpl(*other.impl())); }

OdGeSphere::OdGeSphere(double radius, const OdGePoint3d& center)
{
  setImpl(new OdGeSphereImpl());
  impl()->set(radius, center);
}

OdGeSphere::OdGeSphere(double radius, const OdGePoint3d& center, const OdGeVector3d& northAxis,
                       const OdGeVector3d& refAxis, double startU, double endU, double startV, double endV)
{
  setImpl(new OdGeSphereImpl());
  impl()->set(radius, center, northAxis, refAxis, startU, endU, startV, endV);
}

OdGeSphere& OdGeSphere::operator=(const OdGeSphere& other)
{
  // The in-place assignment is tried first; when it reports false, the general entity assignment
  // takes over.
  if (!odGeAssignInPlace<OdGeSphereImpl>(m_pImpl, other.m_pImpl, OdGe::kSphere)) OdGeEntity3d::operator=(other);
  return *this;
}

// Asks the implementation instead of reading m_radius, because the sign follows the direction of
// the normal.
double OdGeSphere::radius() const { return impl()->radius(); }
OdGePoint3d OdGeSphere::center() const { return impl()->m_center; }
OdGeVector3d OdGeSphere::northAxis() const { return impl()->m_north; }
OdGeVector3d OdGeSphere::refAxis() const { return impl()->m_ref; }
OdGePoint3d OdGeSphere::northPole() const { return impl()->northPole(); }
OdGePoint3d OdGeSphere::southPole() const { return impl()->southPole(); }
bool OdGeSphere::isOuterNormal() const { return impl()->isOuterNormal(); }
// Closure of the sphere means closure in V, the longitudes.
bool OdGeSphere::isClosed(const OdGeTolerance& tol) const { return impl()->isClosedInV(tol); }

void OdGeSphere::getAnglesInU(double& start, double& end) const
{
  start = impl()->m_startU;
  end = impl()->m_endU;
}

void OdGeSphere::getAnglesInV(double& start, double& end) const
{
  start = impl()->m_startV;
  end = impl()->m_endV;
}

OdGeSphere& OdGeSphere::setRadius(double radius)
{
  impl()->m_radius = radius;
  return *this;
}

// Stores the latitude limits as given; start and end are not swapped or wrapped here.
OdGeSphere& OdGeSphere::setAnglesInU(double start, double end)
{
  impl()->m_startU = start;
  impl()->m_endU = end;
  return *this;
}

OdGeSphere& OdGeSphere::setAnglesInV(double start, double end)
{
  impl()->m_startV = start;
  impl()->m_endV = end;
  return *this;
}

OdGeSphere& OdGeSphere::set(double radius, const OdGePoint3d& center)
{
  impl()->set(radius, center);
  return *this;
}

OdGeSphere& OdGeSphere::set(double radius, const OdGePoint3d& center, const OdGeVector3d& northAxis,
                            const OdGeVector3d& refAxis, double startU, double endU, double startV, double endV)
{
  impl()->set(radius, center, northAxis, refAxis, startU, endU, startV, endV);
  return *this;
}

bool OdGeSphere::intersectWith(const OdGeLinearEnt3d& line, int& count, OdGePoint3d& p1, OdGePoint3d& p2,
                               const OdGeTolerance& tol) const
{
  // The cast relies on the parameter type: a linear entity carries a linear implementation.
  return impl()->intersectWith(*static_cast<const OdGeLinearEnt3dImpl*>(OdGeEntity3d::getImpl(&line)), count, p1, p2, tol);
}
