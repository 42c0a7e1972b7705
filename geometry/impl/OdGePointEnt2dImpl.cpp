// 2D point entities: evaluation through the referenced curve and the not-implemented
// derivative queries.
#include "geometry/impl/OdGePointEnt2dImpl.h"
#include "geometry/OdGeLine2d.h"
#include <cmath>

OdGePointEnt2dImpl::~OdGePointEnt2dImpl() = default;
OdGePointOnCurve2dImpl::~OdGePointOnCurve2dImpl() = default;

bool OdGePointEnt2dImpl::isKindOf(OdGeEntityKind kind) const
{
  return kind == OdGe::kPointEnt2d || OdGeEntity2dImpl::isKindOf(kind);
}

OdGeEntityKind OdGePointEnt2dImpl::type() const
{
  return OdGe::kPointEnt2d;
}

OdGeEntity2dImpl* OdGePointEnt2dImpl::copy() const
{
  notImplemented("OdGePointEnt2dImpl::copy");
  return nullptr;
}

OdGePoint2d OdGePointEnt2dImpl::point2d() const
{
  notImplemented("OdGePointEnt2dImpl::point2d");
  return OdGePoint2d();
}

bool OdGePointOnCurve2dImpl::isKindOf(OdGeEntityKind kind) const
{
  return kind == OdGe::kPointOnCurve2d || OdGePointEnt2dImpl::isKindOf(kind);
}

OdGeEntityKind OdGePointOnCurve2dImpl::type() const
{
  return OdGe::kPointOnCurve2d;
}

OdGeEntity2dImpl* OdGePointOnCurve2dImpl::copy() const
{
  return new OdGePointOnCurve2dImpl(*this);
}

bool OdGePointOnCurve2dImpl::isEqualTo(const OdGeEntity2dImpl* other, const OdGeTolerance& tol) const
{
  if (!other || other->type() != type()) return false;
  const OdGePointOnCurve2dImpl* p = static_cast<const OdGePointOnCurve2dImpl*>(other);
  if (std::fabs(m_param - p->m_param) > tol.equalPoint()) return false;
  if (!m_curve || !p->m_curve) return m_curve == p->m_curve;
  return m_curve->isEqualTo(*p->m_curve, tol);
}

OdGePoint2d OdGePointOnCurve2dImpl::point() const
{
  if (!m_curve) {
    odGeErrorFunc(eNotInitializedYet);
    return OdGePoint2d();
  }
  return m_curve->evalPoint(m_param);
}

OdGePoint2d OdGePointOnCurve2dImpl::point(double param)
{
  m_param = param;
  return point();
}

OdGePoint2d OdGePointOnCurve2dImpl::point(const OdGeCurve2d* curve, double param)
{
  m_curve = curve;
  m_param = param;
  return point();
}

OdGeVector2d OdGePointOnCurve2dImpl::deriv(int) const
{
  notImplemented("OdGePointOnCurve2dImpl::deriv");
  return OdGeVector2d();
}

OdGeVector2d OdGePointOnCurve2dImpl::deriv(int order, double param)
{
  m_param = param;
  return deriv(order);
}

OdGeVector2d OdGePointOnCurve2dImpl::deriv(int order, const OdGeCurve2d* curve, double param)
{
  m_curve = curve;
  m_param = param;
  return deriv(order);
}

bool OdGePointOnCurve2dImpl::isSingular(const OdGeTolerance&) const
{
  notImplemented("OdGePointOnCurve2dImpl::isSingular");
  return false;
}

double OdGePointOnCurve2dImpl::curvature() const
{
  notImplemented("OdGePointOnCurve2dImpl::curvature");
  return 0.0;
}

double OdGePointOnCurve2dImpl::curvature(double param)
{
  m_param = param;
  return curvature();
}
