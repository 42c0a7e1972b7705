// OdGeSurfaceImpl: the normal-reversed flag and the not-implemented surface operations.
#include "geometry/impl/OdGeSurfaceImpl.h"
#include "geometry/OdGeInterval.h"

// Supplies the fallback behaviour of surfaces. The geometric queries report themselves by name
// through notImplemented and, if that returns, answer with a neutral value and leave their
// reference arguments untouched. What really works here is the kind test and the reversed-normal
// flag, which derived surfaces share. A derived class overrides the queries it can answer, as the
// sphere does for evaluation and parameter inversion.
OdGeSurfaceImpl::~OdGeSurfaceImpl() = default;

bool OdGeSurfaceImpl::isKindOf(OdGeEntityKind kind) const
{
  // Each class tests its own kind and then asks its base, so a sphere also answers true for
  // kSurface.
  return kind == OdGe::kSurface || OdGeEntity3dImpl::isKindOf(kind);
}

OdGeEntityKind OdGeSurfaceImpl::type() const
{
  return OdGe::kSurface;
}

OdGeEntity3dImpl* OdGeSurfaceImpl::copy() const
{
  // A concrete surface has to override this, since callers such as copySurface wrap the returned
  // pointer in a new object.
  notImplemented("OdGeSurfaceImpl::copy");
  return nullptr;
}

bool OdGeSurfaceImpl::isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const
{
  return OdGeEntity3dImpl::isEqualTo(other, tol);
}

OdGePoint2d OdGeSurfaceImpl::paramOf(const OdGePoint3d&, const OdGeTolerance&) const
{
  notImplemented("OdGeSurfaceImpl::paramOf");
  return OdGePoint2d();
}

bool OdGeSurfaceImpl::isOn(const OdGePoint3d&, OdGePoint2d&, const OdGeTolerance&) const
{
  notImplemented("OdGeSurfaceImpl::isOn");
  return false;
}

// The surfaces here provide no closest-point search, so this reports what getClosestPointTo
// reports and, when the handler returns, gives the point at the default parameter.
OdGePoint3d OdGeSurfaceImpl::closestPointTo(const OdGePoint3d& point, const OdGeTolerance& tol) const
{
  notImplemented("OdGeSurfaceImpl::getClosestPointTo");
  return OdGePoint3d();
}

void OdGeSurfaceImpl::getClosestPointTo(const OdGePoint3d&, OdGePointOnSurface&, const OdGeTolerance&) const
{
  notImplemented("OdGeSurfaceImpl::getClosestPointTo");
}

double OdGeSurfaceImpl::distanceTo(const OdGePoint3d&, const OdGeTolerance&) const
{
  // Zero is also the distance of a point on the surface, so the result alone does not reveal the
  // failure.
  notImplemented("OdGeSurfaceImpl::distanceTo");
  return 0.0;
}

bool OdGeSurfaceImpl::isNormalReversed() const
{
  return m_normalReversed;
}

OdGeSurfaceImpl& OdGeSurfaceImpl::reverseNormal()
{
  // Flips only the flag, so points and parameters stay put and a second call restores the state.
  // The sphere reads it in radius(), whose sign therefore changes.
  m_normalReversed = !m_normalReversed;
  return *this;
}

void OdGeSurfaceImpl::getEnvelope(OdGeInterval&, OdGeInterval&) const
{
  notImplemented("OdGeSurfaceImpl::getEnvelope");
}

bool OdGeSurfaceImpl::isClosedInU(const OdGeTolerance&) const
{
  notImplemented("OdGeSurfaceImpl::isClosedInU");
  // Callers that branch on closure will treat the surface as open.
  return false;
}

bool OdGeSurfaceImpl::isClosedInV(const OdGeTolerance&) const
{
  notImplemented("OdGeSurfaceImpl::isClosedInV");
  return false;
}

OdGePoint3d OdGeSurfaceImpl::evalPoint(const OdGePoint2d&, int, OdGeVector3dArray&, OdGeVector3d&) const
{
  // The evalPoint overloads do not forward to one another, so overriding one leaves the others
  // reporting.
  notImplemented("OdGeSurfaceImpl::evalPoint");
  return OdGePoint3d();
}

OdGePoint3d OdGeSurfaceImpl::evalPoint(const OdGePoint2d&, int, OdGeVector3dArray&) const
{
  notImplemented("OdGeSurfaceImpl::evalPoint");
  return OdGePoint3d();
}

OdGePoint3d OdGeSurfaceImpl::evalPoint(const OdGePoint2d&) const
{
  notImplemented("OdGeSurfaceImpl::evalPoint");
  return OdGePoint3d();
}

bool OdGeSurfaceImpl::project(const OdGePoint3d&, OdGePoint3d&) const
{
  notImplemented("OdGeSurfaceImpl::project");
  return false;
}
