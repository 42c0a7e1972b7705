// Public straight 3D curves: construction from their pools and forwarding.
#include "geometry/OdGeLine3d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGeRay3d.h"
#include "geometry/OdGePlane.h"
#include "geometry/impl/OdGeImplOf.h"
#include "geometry/impl/OdGeLinearEnt3dImpl.h"
#include "geometry/impl/OdGePlanarEntImpl.h"

// Gives the public 3D line, ray and segment classes their behaviour by forwarding to an
// implementation object held in m_pImpl. Constructors create the implementation that matches their
// class and hand it to setImpl, and the impl() accessors cast the pointer back to that type. The
// cast is unchecked, so m_pImpl must hold the matching type before a method is called. Arguments
// that are themselves linear or planar entities are mostly unwrapped with lineImpl or planeImpl,
// so that the work is done between implementation objects.
const OdGeLinearEnt3dImpl* OdGeLinearEnt3d::impl() const
{
  return static_cast<const OdGeLinearEnt3dImpl*>(m_pImpl);
}

// The concrete types of the two sides are not known at this level, so nothing is cast and the
// entity-level assignment does the copy. The derived classes try a typed copy first.
OdGeLinearEnt3d& OdGeLinearEnt3d::operator=(const OdGeLinearEnt3d& other)
{
  OdGeEntity3d::operator=(other);
  return *this;
}

bool OdGeLinearEnt3d::intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& point, const OdGeTolerance& tol) const
{
  return impl()->intersectWith(lineImpl(line), point, tol);
}

bool OdGeLinearEnt3d::intersectWith(const OdGePlanarEnt& plane, OdGePoint3d& point, const OdGeTolerance& tol) const
{
  return impl()->intersectWith(planeImpl(plane), point, tol);
}

bool OdGeLinearEnt3d::projIntersectWith(const OdGeLinearEnt3d& line, const OdGeVector3d& projDir,
                                        OdGePoint3d& pointOnThis, OdGePoint3d& pointOnOther,
                                        const OdGeTolerance& tol) const
{
  return impl()->projIntersectWith(lineImpl(line), projDir, pointOnThis, pointOnOther, tol);
}

bool OdGeLinearEnt3d::overlap(const OdGeLinearEnt3d& line, OdGeLinearEnt3d*& overlapResult,
                              const OdGeTolerance& tol) const
{
  // Cleared before the test, so the caller finds null, not an old pointer, whenever false is
  // returned.
  overlapResult = nullptr;
  OdGeLinearEnt3dImpl* found = nullptr;
  // A true answer without an object also counts as no overlap, which keeps a true return tied to a
  // non-null result.
  if (!impl()->overlap(lineImpl(line), found, tol) || !found) return false;
  // The implementation answers with a bare implementation object, so a public segment is rebuilt
  // from its two ends. m_direction is read instead of direction() because it still has its length:
  // from point (2, 0, 0) and m_direction (3, 0, 0) the segment ends at (5, 0, 0), while the unit
  // direction would end it at (3, 0, 0).
  OdGeLineSeg3d* segment = new OdGeLineSeg3d(found->pointOnLine(), found->pointOnLine() + found->m_direction);
  // The found object belongs to this call. It may go only now, after both ends have been read from
  // it.
  delete found;
  overlapResult = segment;
  return true;
}

bool OdGeLinearEnt3d::isOn(const OdGePlane& plane, const OdGeTolerance& tol) const
{
  return impl()->isOn(plane, tol);
}

bool OdGeLinearEnt3d::isParallelTo(const OdGeLinearEnt3d& line, const OdGeTolerance& tol) const
{
  return impl()->isParallelTo(lineImpl(line), tol);
}

bool OdGeLinearEnt3d::isParallelTo(const OdGePlanarEnt& plane, const OdGeTolerance& tol) const
{
  return impl()->isParallelTo(planeImpl(plane), tol);
}

bool OdGeLinearEnt3d::isPerpendicularTo(const OdGeLinearEnt3d& line, const OdGeTolerance& tol) const
{
  return impl()->isPerpendicularTo(lineImpl(line), tol);
}

bool OdGeLinearEnt3d::isPerpendicularTo(const OdGePlanarEnt& plane, const OdGeTolerance& tol) const
{
  return impl()->isPerpendicularTo(planeImpl(plane), tol);
}

bool OdGeLinearEnt3d::isColinearTo(const OdGeLinearEnt3d& line, const OdGeTolerance& tol) const
{
  return impl()->isColinearTo(lineImpl(line), tol);
}

void OdGeLinearEnt3d::getPerpPlane(const OdGePoint3d& point, OdGePlane& plane) const
{
  impl()->getPerpPlane(point, plane);
}

OdGePoint3d OdGeLinearEnt3d::pointOnLine() const
{
  return impl()->pointOnLine();
}

OdGeVector3d OdGeLinearEnt3d::direction() const
{
  return impl()->direction();
}

void OdGeLinearEnt3d::getLine(OdGeLine3d& line) const
{
  impl()->getLine(line);
}

// This non-const accessor hides the const one of the base. The class has no const accessor of its
// own, which is why the copy constructor casts other.m_pImpl directly.
OdGeLine3dImpl* OdGeLine3d::impl()
{
  return static_cast<OdGeLine3dImpl*>(m_pImpl);
}

OdGeLine3d::OdGeLine3d()
{
  setImpl(new OdGeLine3dImpl());
}

// The copy constructor of the linear base ignores its argument, so the typed copy made here is
// what gives the new line its own point and direction.
OdGeLine3d::OdGeLine3d(const OdGeLine3d& other) : OdGeLinearEnt3d()
{
  setImpl(new OdGeLine3dImpl(*static_cast<const OdGeLine3dImpl*>(other.m_pImpl)));
}

OdGeLine3d::OdGeLine3d(const OdGePoint3d& point, const OdGeVector3d& direction)
{
  setImpl(new OdGeLine3dImpl(point, direction));
}

OdGeLine3d::OdGeLine3d(const OdGePoint3d& p1, const OdGePoint3d& p2)
{
  setImpl(new OdGeLine3dImpl(p1, p2));
}

OdGeLine3d& OdGeLine3d::operator=(const OdGeLine3d& other)
{
  // The helper gets the expected type and kind and reports whether it made the copy. On false the
  // entity-level assignment takes over.
  if (!odGeAssignInPlace<OdGeLine3dImpl>(m_pImpl, other.m_pImpl, OdGe::kLine3d)) OdGeEntity3d::operator=(other);
  return *this;
}

// Changes the existing implementation and does not go through setImpl, so m_pImpl stays the same
// object.
OdGeLine3d& OdGeLine3d::set(const OdGePoint3d& point, const OdGeVector3d& direction)
{
  impl()->set(point, direction);
  return *this;
}

OdGeLine3d& OdGeLine3d::set(const OdGePoint3d& p1, const OdGePoint3d& p2)
{
  impl()->set(p1, p2);
  return *this;
}

OdGeRay3dImpl* OdGeRay3d::impl()
{
  return static_cast<OdGeRay3dImpl*>(m_pImpl);
}

OdGeRay3d::OdGeRay3d()
{
  setImpl(new OdGeRay3dImpl());
}

OdGeRay3d::OdGeRay3d(const OdGeRay3d& other) : OdGeLinearEnt3d()
{
  setImpl(new OdGeRay3dImpl(*static_cast<const OdGeRay3dImpl*>(other.m_pImpl)));
}

OdGeRay3d::OdGeRay3d(const OdGePoint3d& point, const OdGeVector3d& direction)
{
  setImpl(new OdGeRay3dImpl(point, direction));
}

OdGeRay3d::OdGeRay3d(const OdGePoint3d& p1, const OdGePoint3d& p2)
{
  setImpl(new OdGeRay3dImpl(p1, p2));
}

OdGeRay3d& OdGeRay3d::operator=(const OdGeRay3d& other)
{
  if (!odGeAssignInPlace<OdGeRay3dImpl>(m_pImpl, other.m_pImpl, OdGe::kRay3d)) OdGeEntity3d::operator=(other);
  return *this;
}

OdGeRay3d& OdGeRay3d::set(const OdGePoint3d& point, const OdGeVector3d& direction)
{
  impl()->set(point, direction);
  return *this;
}

OdGeRay3d& OdGeRay3d::set(const OdGePoint3d& p1, const OdGePoint3d& p2)
{
  impl()->set(p1, p2);
  return *this;
}

// The const accessor serves the queries and the copy constructor; the non-const one below serves
// the setters.
const OdGeLineSeg3dImpl* OdGeLineSeg3d::impl() const
{
  return static_cast<const OdGeLineSeg3dImpl*>(m_pImpl);
}

OdGeLineSeg3dImpl* OdGeLineSeg3d::impl()
{
  return static_cast<OdGeLineSeg3dImpl*>(m_pImpl);
}

OdGeLineSeg3d::OdGeLineSeg3d()
{
  setImpl(new OdGeLineSeg3dImpl());
}

OdGeLineSeg3d::OdGeLineSeg3d(const OdGeLineSeg3d& other) : OdGeLinearEnt3d()
{
  setImpl(new OdGeLineSeg3dImpl(*other.impl()));
}

OdGeLineSeg3d::OdGeLineSeg3d(const OdGePoint3d& start, const OdGePoint3d& end)
{
  setImpl(new OdGeLineSeg3dImpl(start, end));
}

OdGeLineSeg3d::OdGeLineSeg3d(const OdGePoint3d& point, const OdGeVector3d& direction)
{
  setImpl(new OdGeLineSeg3dImpl(point, direction));
}

OdGeLineSeg3d& OdGeLineSeg3d::operator=(const OdGeLineSeg3d& other)
{
  if (!odGeAssignInPlace<OdGeLineSeg3dImpl>(m_pImpl, other.m_pImpl, OdGe::kLineSeg3d)) OdGeEntity3d::operator=(other);
  return *this;
}

// The length of the direction counts, because the end lies at parameter 1: point (1, 0, 0) with
// direction (4, 0, 0) ends at (5, 0, 0).
OdGeLineSeg3d& OdGeLineSeg3d::set(const OdGePoint3d& point, const OdGeVector3d& direction)
{
  impl()->set(point, direction);
  return *this;
}

OdGeLineSeg3d& OdGeLineSeg3d::set(const OdGePoint3d& start, const OdGePoint3d& end)
{
  impl()->set(start, end);
  return *this;
}

// The parameters are unnamed because none is read or written. The success flag therefore keeps the
// value the caller gave it and must not be taken as an answer.
OdGeLineSeg3d& OdGeLineSeg3d::set(const OdGeCurve3d&, const OdGePoint3d&, double&, bool&)
{
  impl()->notProvided("OdGeLineSeg3dImpl::set");
  return *this;
}

// Reports under the same name as the overload above, so the name alone does not tell which of the
// two was called.
OdGeLineSeg3d& OdGeLineSeg3d::set(const OdGeCurve3d&, const OdGeCurve3d&, double&, double&, bool&)
{
  impl()->notProvided("OdGeLineSeg3dImpl::set");
  return *this;
}

void OdGeLineSeg3d::getBisector(OdGePlane& plane) const
{
  impl()->getBisector(plane);
}

OdGePoint3d OdGeLineSeg3d::pointAtFraction(double fraction) const
{
  return impl()->pointAtFraction(fraction);
}

OdGePoint3d OdGeLineSeg3d::startPoint() const
{
  return impl()->startPoint();
}

OdGePoint3d OdGeLineSeg3d::midPoint() const
{
  return impl()->midPoint();
}

OdGePoint3d OdGeLineSeg3d::endPoint() const
{
  return impl()->endPoint();
}
