// Hatch services beside the loops: the gradient type, the gradient weight at a point and the
// edge type of a boundary curve.
#include <cmath>
#include "database/hatches/OdDbHatch.h"
#include "database/hatches/OdDbHatchImpl.h"
#include "geometry/OdGeEntity2d.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGeVector2d.h"
#include "runtime/OdError.h"

namespace
{
const double kHalfPi = 1.5707963267948966;
const double kThreeQuarterPi = 2.356194490192345;

OdGeVector2d rotated(const OdGeVector2d& v, double angle)
{
  const double c = std::cos(angle), s = std::sin(angle);
  return OdGeVector2d(v.x * c - v.y * s, v.x * s + v.y * c);
}

double distance(const OdGePoint2d& a, const OdGePoint2d& b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

int odDbHatchEdgeType(const OdGeEntity2d& curve)
{
  switch (curve.type()) {
    case OdGe::kLineSeg2d: return OdDbHatch::kLine;
    case OdGe::kCircArc2d: return OdDbHatch::kCirArc;
    case OdGe::kEllipArc2d: return OdDbHatch::kEllArc;
    case OdGe::kNurbCurve2d: return OdDbHatch::kSpline;
    default: return -1;
  }
}

double odDbHatchGradientValue(const OdGePoint2d& min, const OdGePoint2d& max, const OdGePoint2d& point, int kind,
                              bool inverted, double angle, double shift)
{
  const OdGePoint2d center((min.x + max.x) / 2.0, (min.y + max.y) / 2.0);
  const double w = max.x - min.x, h = max.y - min.y;
  // The point in the gradient's own axes: turned back by the angle about the centre.
  const OdGePoint2d local = center + rotated(point - center, -angle);
  double g = 0.0;
  switch (kind) {
    case 1: {  // round about a centre that the shift moves along the turned diagonal
      const double d = w > h ? w : h;
      const double radius = (std::sin(2.0 * angle) / 4.0 + 1.0) * d / 2.0;
      const OdGeVector2d move = rotated(OdGeVector2d(shift / 2.0, -shift / 2.0), angle) * radius;
      g = std::sin((radius - distance(point + move, center)) / radius * kHalfPi);
      break;
    }
    case 2: {  // round about a point off the centre
      const double radius = (w + h) / 2.0;
      const OdGeVector2d offset = std::fabs(shift) <= 1e-10 ? rotated(OdGeVector2d(0.0, (min.y - max.y) / 2.0), angle)
                                                           : rotated(OdGeVector2d(1.0, 0.0), angle - kThreeQuarterPi) * (radius / 2.0);
      g = std::sin((radius - distance(point, center + offset)) / radius * kHalfPi);
      break;
    }
    case 3: g = (h - (local.y - min.y)) / h; break;  // top to bottom
    case 4: g = (shift / 4.0 * w + local.x - min.x) / w; break;  // left to right
    case 5: {  // from both sides to the (shifted) middle
      const double u = w / 2.0;
      const double q = local.x + shift / 2.0 * u;
      const double k = q < (min.x + max.x) / 2.0 ? 1.0 - shift / 2.0 : 1.0 + shift / 2.0;
      g = std::sin((1.0 - std::fabs(q - min.x - u) / (u * k)) * kHalfPi);
      break;
    }
    default: throw OdError(eInvalidInput);
  }
  // A degenerate box gives no number: it counts as 0.
  if (!(g > 0.0)) g = 0.0;
  if (g > 1.0) g = 1.0;
  return inverted ? 1.0 - g : g;
}

OdDbHatch::GradientPatternType OdDbHatch::gradientType() const
{
  assertReadEnabled();
  return kPreDefinedGradient;
}

double OdDbHatch::gradientValue(const OdGePoint2d& min, const OdGePoint2d& max, const OdGePoint2d& point, int kind,
                                bool inverted) const
{
  const OdDbHatchImpl* impl = static_cast<const OdDbHatchImpl*>(assertReadEnabled());
  return odDbHatchGradientValue(min, max, point, kind, inverted, impl->m_patternAngle, impl->m_gradientShift);
}
