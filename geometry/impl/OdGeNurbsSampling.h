// Sampling of a NURBS curve (2D or 3D) within a chord deviation by adaptive halving: a parameter
// range is halved until three points of the curve lie within the deviation of its chord.
#pragma once
#include <cmath>
#include <type_traits>
#include <utility>

#include "geometry/OdGeArrays.h"
#include "geometry/OdGeKnotVector.h"

// The largest extent of the axis-aligned box of the control points (0 for none).
template <class PointArray>
double odGeNurbsControlSize(const PointArray& controlPoints)
{
  using Point = typename std::remove_const<typename std::remove_reference<decltype(controlPoints[0])>::type>::type;
  constexpr int dim = int(sizeof(Point) / sizeof(double));
  if (controlPoints.isEmpty()) return 0.0;
  double low[3] = {1e20, 1e20, 1e20}, high[3] = {-1e20, -1e20, -1e20};
  for (OdUInt32 i = 0; i < controlPoints.length(); ++i) {
    const double* c = reinterpret_cast<const double*>(&controlPoints[i]);
    for (int k = 0; k < dim; ++k) {
      if (c[k] < low[k]) low[k] = c[k];
      if (c[k] > high[k]) high[k] = c[k];
    }
  }
  double size = 0.0;
  for (int k = 0; k < dim; ++k)
    if (high[k] - low[k] > size) size = high[k] - low[k];
  return size;
}

template <class Curve, class PointArray>
class OdGeNurbsAdaptiveSampler
{
public:
  using Point = typename std::remove_reference<decltype(std::declval<PointArray&>()[0])>::type;

  // Parameters above `wrapFrom` (the end of a closed curve) are taken back by whole ranges.
  OdGeNurbsAdaptiveSampler(const Curve& curve, double deviation, double wrapFrom, double range, PointArray& points,
                           OdGeDoubleArray* params)
      : m_curve(curve), m_deviation(deviation), m_wrapFrom(wrapFrom), m_range(range), m_points(points), m_params(params)
  {
  }

  Point at(double t) const
  {
    if (t > m_wrapFrom) t -= m_range * std::ceil((t - m_wrapFrom) / m_range);
    return m_curve.evalPoint(t);
  }

  void append(const Point& point, double t)
  {
    m_points.append(point);
    if (m_params) m_params->append(t);
  }

  // Interior points of (a, b) in parameter order; nothing once the depth passes 20.
  void subdivide(double a, const Point& pa, double b, const Point& pb, int depth)
  {
    if (depth > 20) return;
    const double mid = (a + b) / 2;
    const Point pm = at(mid);
    if (isFlat(a, pa, b, pb, pm)) return;
    subdivide(a, pa, mid, pm, depth + 1);
    append(pm, mid);
    subdivide(mid, pm, b, pb, depth + 1);
  }

private:
  // The curve's midpoint and the points at about 0.31 and 0.69 of the range lie within the deviation
  // of the chord's points at the same fractions.
  bool isFlat(double a, const Point& pa, double b, const Point& pb, const Point& pm) const
  {
    static const double f = 0.3102637180713, g = 0.6897362819287;
    if (!near(pm, pa, pb, 0.5, 0.5)) return false;
    if (!near(at(f * a + g * b), pa, pb, f, g)) return false;
    return near(at(g * a + f * b), pa, pb, g, f);
  }

  bool near(const Point& p, const Point& pa, const Point& pb, double wa, double wb) const
  {
    constexpr int dim = int(sizeof(Point) / sizeof(double));
    const double* x = reinterpret_cast<const double*>(&p);
    const double* xa = reinterpret_cast<const double*>(&pa);
    const double* xb = reinterpret_cast<const double*>(&pb);
    double sum = 0.0;
    for (int k = 0; k < dim; ++k) {
      const double d = x[k] - (wa * xa[k] + wb * xb[k]);
      sum += d * d;
    }
    return std::sqrt(sum) <= m_deviation;
  }

  const Curve& m_curve;
  double m_deviation, m_wrapFrom, m_range;
  PointArray& m_points;
  OdGeDoubleArray* m_params;
};

// Appends the samples of [from, to] within `deviation`: the point at `from`, the interior points
// of the halving, the point at `to` (and the parameters when asked). Nothing for a parameter range
// of 1e-10 or less. On a closed curve a range that runs backwards goes on past the end and round.
template <class Curve, class PointArray>
void odGeNurbsAppendSamplesByDeviation(const Curve& curve, int degree, const OdGeKnotVector& knots, bool closed,
                                       double from, double to, double deviation, PointArray& points,
                                       OdGeDoubleArray* params)
{
  const int m = knots.length();
  if (degree < 0 || m < 2 * degree + 2) return;
  const double start = knots[degree], end = knots[m - degree - 1], range = end - start;
  if (range < 0 || std::fabs(range) <= 1e-10) return;
  points.setGrowLength(100);
  double wrapFrom = HUGE_VAL;
  if (closed && from > to) {
    to += range * std::ceil((from - to) / range);
    wrapFrom = end;
  }
  OdGeNurbsAdaptiveSampler<Curve, PointArray> sampler(curve, deviation, wrapFrom, range, points, params);
  const auto pa = sampler.at(from), pb = sampler.at(to);
  sampler.append(pa, from);
  sampler.subdivide(from, pa, to, pb, 0);
  sampler.append(pb, to);
}
