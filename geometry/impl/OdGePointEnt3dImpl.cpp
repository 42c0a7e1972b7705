// Point entities: evaluation through the referenced curve or surface and the not-implemented
// derivative queries.
#include "geometry/impl/OdGePointEnt3dImpl.h"
#include "geometry/OdGeCurve3d.h"
#include "geometry/OdGeSurface.h"
#include <cmath>

// Evaluates point entities that store a reference to a curve or surface plus a parameter, and
// compute their coordinates only when asked. The overloads of point, deriv and curvature that take
// arguments first store them in the object, then call the argument-free form, so a query also
// moves the entity. Evaluation needs a curve or surface to be set; without one the error handler
// is called. Queries that are not implemented go through notImplemented and return a zero or empty
// value if that call returns.
OdGePointEnt3dImpl::~OdGePointEnt3dImpl() = default;
OdGePointOnCurve3dImpl::~OdGePointOnCurve3dImpl() = default;
OdGePointOnSurfaceImpl::~OdGePointOnSurfaceImpl() = default;

bool OdGePointEnt3dImpl::isKindOf(OdGeEntityKind kind) const
{
  // Each level tests its own kind and then asks its base class, so a point on a curve also answers
  // true for kPointEnt3d.
  return kind == OdGe::kPointEnt3d || OdGeEntity3dImpl::isKindOf(kind);
}

OdGeEntityKind OdGePointEnt3dImpl::type() const
{
  return OdGe::kPointEnt3d;
}

OdGeEntity3dImpl* OdGePointEnt3dImpl::copy() const
{
  notImplemented("OdGePointEnt3dImpl::copy");
  // Reached only if notImplemented returns, so a caller of the base version must be ready for
  // null.
  return nullptr;
}

OdGePoint3d OdGePointEnt3dImpl::point3d() const
{
  notImplemented("OdGePointEnt3dImpl::point3d");
  return OdGePoint3d();
}

bool OdGePointOnCurve3dImpl::isKindOf(OdGeEntityKind kind) const
{
  return kind == OdGe::kPointOnCurve3d || OdGePointEnt3dImpl::isKindOf(kind);
}

OdGeEntityKind OdGePointOnCurve3dImpl::type() const
{
  return OdGe::kPointOnCurve3d;
}

OdGeEntity3dImpl* OdGePointOnCurve3dImpl::copy() const
{
  // Allocates a new object for the caller, but the copy refers to the same curve because only the
  // pointer is duplicated.
  return new OdGePointOnCurve3dImpl(*this);
}

// Without a curve on either side the two points are equal only when both lack one.
bool OdGePointOnCurve3dImpl::isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const
{
  // The exact type match is what makes the static_cast below valid; a null other simply compares
  // unequal.
  if (!other || other->type() != type()) return false;
  const OdGePointOnCurve3dImpl* p = static_cast<const OdGePointOnCurve3dImpl*>(other);
  // The parameter difference is measured against the point tolerance, so points at 1.0 and 1.5
  // differ even if the curve passes through the same place at both.
  if (std::fabs(m_param - p->m_param) > tol.equalPoint()) return false;
  if (!m_curve || !p->m_curve) return m_curve == p->m_curve;
  // Curves are compared through their own isEqualTo, so two separate curve objects can still give
  // equal points.
  return m_curve->isEqualTo(*p->m_curve, tol);
}

OdGePoint3d OdGePointOnCurve3dImpl::point() const
{
  if (!m_curve) {
    odGeErrorFunc(eNotInitializedYet);
    return OdGePoint3d();
  }
  return m_curve->evalPoint(m_param);
}

OdGePoint3d OdGePointOnCurve3dImpl::point(double param)
{
  // The new parameter stays in the object: after point(2.0), a plain point() evaluates at 2.0 as
  // well.
  m_param = param;
  return point();
}

OdGePoint3d OdGePointOnCurve3dImpl::point(const OdGeCurve3d* curve, double param)
{
  // The previous curve is dropped without being deleted, and a null curve is stored too, which
  // sends point() down its error path.
  m_curve = curve;
  m_param = param;
  return point();
}

OdGeVector3d OdGePointOnCurve3dImpl::deriv(int) const
{
  notImplemented("OdGePointOnCurve3dImpl::deriv");
  return OdGeVector3d();
}

OdGeVector3d OdGePointOnCurve3dImpl::deriv(int order, double param)
{
  // The parameter is stored before the query, so it has changed even though deriv(order) only
  // reports that it is not implemented.
  m_param = param;
  return deriv(order);
}

OdGeVector3d OdGePointOnCurve3dImpl::deriv(int order, const OdGeCurve3d* curve, double param)
{
  m_curve = curve;
  m_param = param;
  return deriv(order);
}

bool OdGePointOnCurve3dImpl::isSingular(const OdGeTolerance&) const
{
  notImplemented("OdGePointOnCurve3dImpl::isSingular");
  return false;
}

double OdGePointOnCurve3dImpl::curvature() const
{
  notImplemented("OdGePointOnCurve3dImpl::curvature");
  return 0.0;
}

double OdGePointOnCurve3dImpl::curvature(double param)
{
  m_param = param;
  return curvature();
}

bool OdGePointOnSurfaceImpl::isKindOf(OdGeEntityKind kind) const
{
  return kind == OdGe::kPointOnSurface || OdGePointEnt3dImpl::isKindOf(kind);
}

OdGeEntityKind OdGePointOnSurfaceImpl::type() const
{
  return OdGe::kPointOnSurface;
}

bool OdGePointOnSurfaceImpl::isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const
{
  if (!other || other->type() != type()) return false;
  const OdGePointOnSurfaceImpl* p = static_cast<const OdGePointOnSurfaceImpl*>(other);
  if (!m_param.isEqualTo(p->m_param, tol)) return false;
  if (!m_surface || !p->m_surface) return m_surface == p->m_surface;
  return m_surface->isEqualTo(*p->m_surface, odGeDefaultTolerance);
}

OdGePoint3d OdGePointOnSurfaceImpl::point() const
{
  // Checked before the dereference because the default constructor and setSurface can both leave
  // the pointer null.
  if (!m_surface) {
    odGeErrorFunc(eNotInitializedYet);
    return OdGePoint3d();
  }
  return m_surface->evalPoint(m_param);
}

OdGePoint3d OdGePointOnSurfaceImpl::point(const OdGePoint2d& param)
{
  m_param = param;
  return point();
}

OdGePoint3d OdGePointOnSurfaceImpl::point(const OdGeSurface* surface, const OdGePoint2d& param)
{
  // Both members are replaced before evaluating, so the new parameter is never applied to the old
  // surface.
  m_surface = surface;
  m_param = param;
  return point();
}

OdGeVector3d OdGePointOnSurfaceImpl::normal() const
{
  notImplemented("OdGePointOnSurfaceImpl::normal");
  return OdGeVector3d();
}

OdGeVector3d OdGePointOnSurfaceImpl::uDeriv(int) const
{
  notImplemented("OdGePointOnSurfaceImpl::uDeriv");
  return OdGeVector3d();
}

OdGeVector3d OdGePointOnSurfaceImpl::vDeriv(int) const
{
  notImplemented("OdGePointOnSurfaceImpl::vDeriv");
  return OdGeVector3d();
}

OdGeVector3d OdGePointOnSurfaceImpl::mixedPartial() const
{
  notImplemented("OdGePointOnSurfaceImpl::mixedPartial");
  return OdGeVector3d();
}

OdGeVector3d OdGePointOnSurfaceImpl::tangentVector(const OdGeVector2d&) const
{
  notImplemented("OdGePointOnSurfaceImpl::tangentVector");
  return OdGeVector3d();
}

OdGeVector2d OdGePointOnSurfaceImpl::inverseTangentVector(const OdGeVector3d&) const
{
  notImplemented("OdGePointOnSurfaceImpl::inverseTangentVector");
  return OdGeVector2d();
}
