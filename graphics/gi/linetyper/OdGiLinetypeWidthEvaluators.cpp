// The half-width vectors of wide polyline pieces.
#include "graphics/gi/linetyper/OdGiLinetypeWidthEvaluators.h"
#include <algorithm>
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeCompositeCurve3d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGePolyline3d.h"
#include "runtime/OdError.h"

namespace
{
// The inverse of the transform; the identity without one or for a singular one.
OdGeMatrix3d inverseOf(const OdGeMatrix3d* transform)
{
  OdGeMatrix3d inverse;
  if (transform && !transform->inverse(inverse, 1e-300)) inverse.setToIdentity();
  return inverse;
}
}  // namespace

LineSegWidthEvaluator::LineSegWidthEvaluator(double startWidth, double endWidth, const OdGeLineSeg3d& segment,
                                             const OdGeMatrix3d* transform)
    : m_startWidth(startWidth), m_endWidth(endWidth), m_segment(segment)
{
  m_halfDirection = segment.direction().perpVector() * 0.5;
  if (transform) m_halfDirection.transformBy(*transform);
}

OdGeVector3d LineSegWidthEvaluator::evaluate(double param, const OdGePoint3d&)
{
  return m_halfDirection * ((1.0 - param) * m_startWidth + param * m_endWidth);
}

CircArcWidthEvaluator::CircArcWidthEvaluator(double startWidth, double endWidth, const OdGeCircArc3d& arc,
                                             const OdGeMatrix3d* transform, double paramSpan)
    : m_startWidth(std::min(startWidth, 2 * arc.radius())), m_endWidth(std::min(endWidth, 2 * arc.radius())),
      m_arc(arc), m_pTransform(transform), m_paramSpan(paramSpan), m_inverse(inverseOf(transform))
{
}

OdGeVector3d CircArcWidthEvaluator::evaluate(double param, const OdGePoint3d& point)
{
  const OdGePoint3d local = m_pTransform ? m_inverse * point : point;
  const double radius = m_arc.radius();
  if (!(radius > 0.0)) return OdGeVector3d();
  OdGeVector3d radial = (local - m_arc.center()) / radius * 0.5;
  if (m_pTransform) radial.transformBy(*m_pTransform);
  const double f = m_paramSpan != 0.0 ? param / m_paramSpan : 0.0;
  return radial * ((1.0 - f) * m_startWidth + f * m_endWidth);
}

CurveWidthEvaluator::CurveWidthEvaluator(double width, const OdGeCurve3d& curve, const OdGeVector3d& normal,
                                         const OdGeMatrix3d* transform)
    : m_width(width), m_curve(curve), m_pTransform(transform), m_normal(normal), m_inverse(inverseOf(transform))
{
}

OdGeVector3d CurveWidthEvaluator::evaluate(double param, const OdGePoint3d&)
{
  // A curve that cannot be evaluated there (no length) has no direction either.
  try {
    curve().evalPoint(param, 1, m_derivatives);
  } catch (const OdError& e) {
    if (e.code() == eInvalidIndex) throw;
    m_derivatives.clear();
  }
  if (m_derivatives.isEmpty() || m_derivatives[0].isZeroLength()) return OdGeVector3d();
  OdGeVector3d tangent = m_derivatives[0].normal();
  if (m_pTransform) {
    OdGeVector3d local = tangent;
    local.transformBy(m_inverse);
    const double length = local.length();
    if (length > 0.0) tangent /= length;
  }
  return tangent.crossProduct(m_normal) * (width() * 0.5);
}

CurveVarWidthEvaluator::CurveVarWidthEvaluator(const OdGePolyline3d& polyline, const OdGeDoubleArray& widths,
                                               const OdGeVector3d& normal, const OdGeMatrix3d* transform)
    : CurveWidthEvaluator(0.0, polyline, normal, transform), m_polyline(polyline), m_widths(widths)
{
}

OdGeVector3d CurveVarWidthEvaluator::evaluate(double param, const OdGePoint3d& point)
{
  int segment = 0;
  m_polyline.pointAtParam(param, segment);
  const OdUInt32 index = OdUInt32(std::max(segment, 0)) + 1;
  if (index >= m_widths.size()) throw OdError(eInvalidIndex);
  m_currentWidth = m_widths[index];
  return CurveWidthEvaluator::evaluate(param, point);
}

CompositeCurveWidthEvaluatorBase::CompositeCurveWidthEvaluatorBase(double width, const OdGeCompositeCurve3d& curve,
                                                                   const OdGeVector3d& normal,
                                                                   const OdGeMatrix3d* transform)
    : CurveWidthEvaluator(width, curve, normal, transform), m_composite(curve)
{
}

const OdGeCurve3d& CompositeCurveWidthEvaluatorBase::curve() const
{
  m_composite.getCurveList(m_curves);
  if (m_currentIndex < 0 || OdUInt32(m_currentIndex) >= m_curves.size() || !m_curves[OdUInt32(m_currentIndex)])
    throw OdError(eInvalidIndex);
  return *m_curves[OdUInt32(m_currentIndex)];
}

CompositeCurveVarWidthEvaluator::CompositeCurveVarWidthEvaluator(const OdGeCompositeCurve3d& curve,
                                                                 const OdGeDoubleArray& widths,
                                                                 const OdGeVector3d& normal,
                                                                 const OdGeMatrix3d* transform)
    : CompositeCurveWidthEvaluatorBase(0.0, curve, normal, transform), m_widths(widths)
{
}

double CompositeCurveVarWidthEvaluator::width() const
{
  if (m_currentIndex < 0 || OdUInt32(m_currentIndex) >= m_widths.size()) throw OdError(eInvalidIndex);
  return m_widths[OdUInt32(m_currentIndex)];
}
