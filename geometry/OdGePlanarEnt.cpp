// OdGePlanarEnt: forwarding to the planar entity implementation.
#include "geometry/OdGePlanarEnt.h"
#include "geometry/impl/OdGeImplOf.h"
#include "geometry/impl/OdGeLinearEnt3dImpl.h"
#include "geometry/impl/OdGePlanarEntImpl.h"
#include "geometry/OdGeLinearEnt3d.h"

// Gives planes their shared queries by forwarding each one to the planar implementation behind
// m_pImpl. The arguments are public entities as well, so lineImpl and planeImpl first unwrap them
// and the implementations then work directly on each other. Objects of this class are made only
// through derived classes, since its constructors are protected. A derived class must install a
// planar implementation before a query runs, because the cast here is unchecked.
const OdGePlanarEntImpl* OdGePlanarEnt::impl() const
{
  return static_cast<const OdGePlanarEntImpl*>(m_pImpl);
}

OdGePlanarEnt& OdGePlanarEnt::operator=(const OdGePlanarEnt& other)
{
  // The in-place attempt comes first; a false answer passes the work to the entity assignment,
  // which is not tied to the planar type.
  if (!odGeAssignInPlace<OdGePlanarEntImpl>(m_pImpl, other.m_pImpl, OdGe::kPlanarEnt)) OdGeEntity3d::operator=(other);
  return *this;
}

bool OdGePlanarEnt::intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& point, const OdGeTolerance& tol) const
{
  return impl()->intersectWith(lineImpl(line), point, tol);
}

OdGePoint3d OdGePlanarEnt::closestPointTo(const OdGeLinearEnt3d& line, OdGePoint3d& pointOnLine,
                                          const OdGeTolerance& tol) const
{
  return impl()->closestPointTo(lineImpl(line), pointOnLine, tol);
}

// Two points come back, one as the result and one through pointOnOther, so the caller has the pair
// and can measure the gap between them.
OdGePoint3d OdGePlanarEnt::closestPointTo(const OdGePlanarEnt& plane, OdGePoint3d& pointOnOther,
                                          const OdGeTolerance& tol) const
{
  return impl()->closestPointTo(planeImpl(plane), pointOnOther, tol);
}

bool OdGePlanarEnt::isParallelTo(const OdGePlanarEnt& plane, const OdGeTolerance& tol) const
{
  return impl()->isParallelTo(planeImpl(plane), tol);
}

bool OdGePlanarEnt::isParallelTo(const OdGeLinearEnt3d& line, const OdGeTolerance& tol) const
{
  return impl()->isParallelTo(lineImpl(line), tol);
}

bool OdGePlanarEnt::isPerpendicularTo(const OdGePlanarEnt& plane, const OdGeTolerance& tol) const
{
  return impl()->isPerpendicularTo(planeImpl(plane), tol);
}

bool OdGePlanarEnt::isPerpendicularTo(const OdGeLinearEnt3d& line, const OdGeTolerance& tol) const
{
  return impl()->isPerpendicularTo(lineImpl(line), tol);
}

bool OdGePlanarEnt::isCoplanarTo(const OdGePlanarEnt& plane, const OdGeTolerance& tol) const
{
  return impl()->isCoplanarTo(planeImpl(plane), tol);
}

// The origin is the middle argument, in the same order as the three-point constructor of
// OdGePlane, so the values can be passed straight back to it.
void OdGePlanarEnt::get(OdGePoint3d& uPnt, OdGePoint3d& origin, OdGePoint3d& vPnt) const
{
  impl()->get(uPnt, origin, vPnt);
}

// odGeCalculatePlaneOfCurves reads the axes here and sets the plane again with v negated to turn
// its normal round.
void OdGePlanarEnt::get(OdGePoint3d& origin, OdGeVector3d& uAxis, OdGeVector3d& vAxis) const
{
  impl()->get(origin, uAxis, vAxis);
}

// Together with normal() this is enough to compare two planes: odGeCurvesOnPlane tests this one
// point of an arc's plane and then whether the normals are parallel.
OdGePoint3d OdGePlanarEnt::pointOnPlane() const
{
  return impl()->pointOnPlane();
}

OdGeVector3d OdGePlanarEnt::normal() const
{
  return impl()->normal();
}

void OdGePlanarEnt::getCoefficients(double& a, double& b, double& c, double& d) const
{
  impl()->getCoefficients(a, b, c, d);
}

// Unlike get, this yields a unit first axis and a second one derived from the normal. For normal
// (0, 0, 1) and u axis (2, 0, 0) the axes are (1, 0, 0) and (0, 1, 0).
void OdGePlanarEnt::getCoordSystem(OdGePoint3d& origin, OdGeVector3d& axis1, OdGeVector3d& axis2) const
{
  impl()->getCoordSystem(origin, axis1, axis2);
}

OdGePlanarEnt& OdGePlanarEnt::setEnvelope(const OdGeInterval& intervalU, const OdGeInterval& intervalV)
{
  // The class declares only a const impl(), so the one method that modifies the implementation
  // casts m_pImpl itself.
  static_cast<OdGePlanarEntImpl*>(m_pImpl)->setEnvelope(intervalU, intervalV);
  return *this;
}

bool OdGePlanarEnt::project(const OdGePoint3d& point, const OdGeVector3d& direction, OdGePoint3d& projection,
                            const OdGeTolerance& tol) const
{
  return impl()->project(point, direction, projection, tol);
}
