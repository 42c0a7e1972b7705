// The model's rational B-spline curves.
#include "modeler/acis/AcisNurbsCurve.h"
#include <algorithm>
#include <cmath>
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGeVector3d.h"
#include "modeler/acis/AcisBsplineCurve.h"

namespace ACIS {

// The knot vector must be in place before this call, because the workspace takes its length from
// the order held there. Earlier control points are replaced by defaults, not kept.
void ABc_NURBSCurve::allocate(int count)
{
  m_points.assign(count > 0 ? std::size_t(count) : 0, AUXpPoint());
  m_basis.assign(m_knots && m_knots->order() > 0 ? std::size_t(m_knots->order()) : 0, 0.0);
}

// The order is not passed but follows from the counts: 4 points with 8 knots give n = 3 and k = 8
// - 4 = 4, a cubic. The knots are set before allocate, which reads the order.
ABc_NURBSCurve::ABc_NURBSCurve(int count, int knotCount)
{
  m_knots.reset(new ABc_KnotVector());
  m_knots->set(count - 1, knotCount - count);
  allocate(count);
}

// The knots array must hold n + k + 1 values and points one entry per control point. A null array
// leaves the zero knots or the default points of the delegated constructor.
ABc_NURBSCurve::ABc_NURBSCurve(const OdGePoint3d* points, int count, const double* knots, int knotCount)
    : ABc_NURBSCurve(count, knotCount)
{
  m_knots->setKnots(knots);
  setControlPoints(points);
}

ABc_NURBSCurve::ABc_NURBSCurve(const AUXpPoint* points, int count, const double* knots, int knotCount)
    : ABc_NURBSCurve(count, knotCount)
{
  m_knots->setKnots(knots);
  setControlPoints(points);
}

ABc_NURBSCurve::ABc_NURBSCurve(const OdGePoint3d& p0, const OdGePoint3d& p1, const OdGeInterval* interval) : ABc_NURBSCurve(2, 4)
{
  double a = 0, b = 1;
  if (interval && interval->isBoundedBelow() && interval->isBoundedAbove()) {
    a = interval->lowerBound();
    b = interval->upperBound();
  }
  // Two points and four knots make order 2, so the range [t_1, t_2] is exactly [a, b]. An interval
  // open at one end has left both defaults, 0 and 1, in place.
  const double knots[4] = {a, a, b, b};
  m_knots->setKnots(knots);
  m_points[0] = AUXpPoint(p0, 1);
  m_points[1] = AUXpPoint(p1, 1);
}

ABc_NURBSCurve::ABc_NURBSCurve(const BsplineCurve& block)
{
  const int count = int(block.points.size() / 3);
  m_knots.reset(new ABc_KnotVector());
  m_knots->set(count - 1, int(block.knots.size()) - count, block.knots.empty() ? nullptr : block.knots.data());
  // When the counts give no usable knot vector the points are dropped too, so the curve is empty
  // as a whole and the loop below does not run.
  allocate(m_knots->empty() ? 0 : count);
  for (int i = 0; i < controlPointCount(); ++i) {
    const double* xyz = &block.points[3 * std::size_t(i)];
    // Coordinates lie as flat x, y, z triples. Weights are read only for a rational block, which
    // must then hold one for each point.
    m_points[std::size_t(i)] = AUXpPoint(OdGePoint3d(xyz[0], xyz[1], xyz[2]), block.rational ? block.weights[std::size_t(i)] : 1.0);
  }
}

// Knot insertion that leaves the shape unchanged: the p points that the new knot influences are
// replaced by blends of neighbours, and the rest are copied. An empty source leaves this curve
// empty as well.
ABc_NURBSCurve::ABc_NURBSCurve(const ABc_NURBSCurve& curve, double x, int spanHint)
{
  if (!curve.m_knots || curve.m_knots->empty()) return;
  m_flags = curve.m_flags;
  m_knots.reset(new ABc_KnotVector());
  const int k = curve.order();
  // A hint of k or less, such as 0, asks for a search. A larger hint is used as it is, so it must
  // be the span of x in the source's knots.
  const int s = spanHint > k ? spanHint : curve.m_knots->findSpan(x);
  // Without a span the result is a plain copy with an unchanged point count; restrictedTo
  // recognises a failed insertion by that count.
  if (s < 0) {
    *this = curve;
    return;
  }
  m_knots->insertKnot(*curve.m_knots, x, s);
  const int count = curve.controlPointCount() + 1, p = k - 1;
  allocate(count);
  const std::vector<AUXpPoint>& P = curve.m_points;
  for (int i = 0; i <= s - p; ++i) m_points[std::size_t(i)] = P[std::size_t(i)];
  // For a cubic over 0, 0, 0, 0, 1, 1, 1, 1 and x = 0.5, s is 3 and p is 3: point 0 is kept,
  // points 1 to 3 are halfway blends (alpha 0.5) and old point 3 becomes point 4. The lower bound
  // of 1 keeps i - 1 inside the array.
  for (int i = std::max(1, s - p + 1); i <= s; ++i) {
    const double ti = curve.m_knots->knotAtUnchecked(i), tip = curve.m_knots->knotAtUnchecked(i + p);
    // Coinciding knots would divide by zero; alpha 0 takes the previous point instead.
    const double alpha = tip > ti ? (x - ti) / (tip - ti) : 0.0;
    // The blend is made on homogeneous points, so the weights are interpolated along with the
    // coordinates, as a rational curve needs.
    m_points[std::size_t(i)] = (1 - alpha) * P[std::size_t(i - 1)] + alpha * P[std::size_t(i)];
  }
  for (int i = s + 1; i < count; ++i) m_points[std::size_t(i)] = P[std::size_t(i - 1)];
}

bool ABc_NURBSCurve::restrictedTo(double a, double b, ABc_NURBSCurve& out, double knotTolerance) const
{
  if (!m_knots || m_knots->empty() || m_points.empty()) return false;
  const double start = startParam(), end = endParam(), range = 1e-10 * (1 + std::fabs(start) + std::fabs(end));
  // Written as !(a < b) so that a NaN end is refused along with an empty or backward interval. The
  // slack grows with the parameters: for the range [0, 1] it is 2e-10.
  if (!(a < b) || a < start - range || b > end + range) return false;
  const double tolerance = knotTolerance >= 0 ? knotTolerance : range;
  // An end that overshoots within the slack is pulled back, so that the span search gets a
  // parameter inside the range.
  a = std::max(a, start);
  b = std::min(b, end);
  const int p = degree();
  // Counts the knots from the first to the last one within tol of x, which relies on the knots
  // being in ascending order.
  auto copiesOf = [](const ABc_NURBSCurve& c, double x, double tol, int& first, int& last) {
    first = -1;
    last = -1;
    for (int i = 0; i < c.knotCount(); ++i)
      if (std::fabs(c.knots()[i] - x) <= tol) {
        if (first < 0) first = i;
        last = i;
      }
    return first < 0 ? 0 : last - first + 1;
  };
  // All insertions go into a working copy; out is assigned only after every check has passed, so a
  // false result leaves it untouched.
  ABc_NURBSCurve c(*this);
  int first = 0, last = 0;
  // With a knot tolerance given, an end within it of a knot is that knot (so that the knots
  // kept stay in order however wide the tolerance).
  for (double* x : {&a, &b})
    if (knotTolerance >= 0 && copiesOf(c, *x, tolerance, first, last) > 0) *x = c.knots()[first];
  for (const double x : {a, b})
    for (int copies = copiesOf(c, x, tolerance, first, last); copies < p; ++copies) {
      // The hint 0 forces a new search in each round, since every insertion shifts the spans after
      // it.
      ABc_NURBSCurve inserted(c, x, 0);
      if (inserted.controlPointCount() != c.controlPointCount() + 1) return false;
      c = std::move(inserted);
    }
  // a's last copies are knots s ... s + p - 1 and b's first e ... e + p - 1: the points s - 1
  // ... e - 1 over a, those knots and b.
  copiesOf(c, a, tolerance, first, last);
  // Cutting the cubic over 0 (4 times) and 1 (4 times) to [0.25, 0.75] gives knots 4 to 6 at 0.25
  // and 7 to 9 at 0.75, so s = 4 and e = 7. Points 3 to 6 are kept, with knots 4 to 9 and one more
  // at each end: 4 points, 8 knots, order 4 again.
  const int s = std::max(1, last - p + 1);
  copiesOf(c, b, tolerance, first, last);
  const int e = first;
  if (e < s || e + p - 1 >= c.knotCount() || e - 1 >= c.controlPointCount()) return false;
  std::vector<double> knots;
  knots.push_back(a);
  for (int i = s; i <= e + p - 1; ++i) knots.push_back(c.knots()[i]);
  knots.push_back(b);
  out = ABc_NURBSCurve(c.controlPoints() + (s - 1), e - s + 1, knots.data(), int(knots.size()));
  out.m_flags = 0;
  return true;
}

ABc_NURBSCurve::ABc_NURBSCurve(const ABc_NURBSCurve& other) { *this = other; }

ABc_NURBSCurve& ABc_NURBSCurve::operator=(const ABc_NURBSCurve& other)
{
  if (this == &other) return *this;
  m_flags = other.m_flags;
  // Each curve owns its knot vector, so it is cloned; changing the knots of one curve must not
  // alter the other. The workspace is only sized, as its contents matter within a single
  // evaluation.
  m_knots.reset(other.m_knots ? new ABc_KnotVector(*other.m_knots) : nullptr);
  m_points = other.m_points;
  m_basis.assign(m_knots && m_knots->order() > 0 ? std::size_t(m_knots->order()) : 0, 0.0);
  return *this;
}

ABc_NURBSCurve::~ABc_NURBSCurve() = default;

AUXpPoint ABc_NURBSCurve::controlPoint(int i) const
{
  if (i < 0 || i >= controlPointCount()) return AUXpPoint();
  return m_points[std::size_t(i)];
}

bool ABc_NURBSCurve::controlPointAt(int i, OdGePoint3d& point) const
{
  if (i < 0 || i >= controlPointCount()) return false;
  point = m_points[std::size_t(i)].toPoint();
  return true;
}

void ABc_NURBSCurve::controlPointAt(int i, OdGePoint3d& point, double& weight) const
{
  point = OdGePoint3d::kOrigin;
  weight = 1;
  if (i < 0 || i >= controlPointCount()) return;
  point = m_points[std::size_t(i)].toPoint();
  weight = m_points[std::size_t(i)].weight();
}

// No count is passed: the array must hold controlPointCount() points. Every weight becomes 1, so
// earlier weights are lost.
void ABc_NURBSCurve::setControlPoints(const OdGePoint3d* points)
{
  if (!points) return;
  for (std::size_t i = 0; i < m_points.size(); ++i) m_points[i] = AUXpPoint(points[i], 1);
}

void ABc_NURBSCurve::setControlPoints(const AUXpPoint* points)
{
  if (!points) return;
  std::copy(points, points + m_points.size(), m_points.begin());
}

bool ABc_NURBSCurve::evaluateHomogeneous(double x, AUXpPoint& point) const
{
  point = AUXpPoint();
  if (m_points.empty() || !m_knots || m_knots->empty()) return false;
  const double start = startParam(), end = endParam();
  // The shift is made once. Over [0, 1] a closed curve takes -0.25 as 0.75, but -1.25 becomes
  // -0.25 and is still outside.
  if (x < start && isClosed())
    x += end - start;
  else if (x > end && isClosed())
    x -= end - start;
  // The basis values go into the workspace shared by all evaluations of this object, so one curve
  // must not be evaluated from two threads at once.
  const int s = m_knots->basisFunctions(x, m_basis.data());
  if (s < 0) return false;
  const int k = order();
  AUXpPoint sum(0, 0, 0, 0);
  // Only k points act on a span, and basis value i belongs to point s - k + 1 + i: for a cubic in
  // span 3, points 0 to 3.
  for (int i = 0; i < k; ++i) sum += m_basis[std::size_t(i)] * m_points[std::size_t(s - k + 1 + i)];
  point = sum;
  return true;
}

bool ABc_NURBSCurve::evaluate(double x, OdGePoint3d& point) const
{
  AUXpPoint h;
  const bool ok = evaluateHomogeneous(x, h);
  point = ok ? h.toPoint() : OdGePoint3d::kOrigin;
  return ok;
}

bool ABc_NURBSCurve::homogeneousDerivatives(double x, int d, OdGeVector3d* points, double* weights) const
{
  if (m_points.empty() || !m_knots || m_knots->empty()) return false;
  for (int j = 0; j <= d; ++j) {
    points[j] = OdGeVector3d(0, 0, 0);
    weights[j] = 0;
  }
  // Derivatives above the degree vanish, so only rows up to k - 1 are asked for; the zeros written
  // above stand for the others. Unlike evaluateHomogeneous, this takes no parameter from outside
  // the range of a closed curve.
  const int k = order(), m = std::min(d, k - 1);
  std::vector<std::vector<double>> table;
  const int s = m_knots->basisDerivatives(x, m, table);
  if (s < 0) return false;
  for (int j = 0; j <= m; ++j)
    for (int i = 0; i < k; ++i) {
      const AUXpPoint& P = m_points[std::size_t(s - k + 1 + i)];
      const double b = table[std::size_t(j)][std::size_t(i)];
      points[j] += OdGeVector3d(P.X, P.Y, P.Z) * b;
      weights[j] += P.W * b;
    }
  return true;
}

bool ABc_NURBSCurve::derivatives(double x, int d, OdGeVector3d* out) const
{
  // The limit of 4 matches the five-element arrays and the binomial table below.
  if (d < 1 || d > 4) return false;
  OdGeVector3d a[5];
  double w[5];
  if (!homogeneousDerivatives(x, d, a, w)) return false;
  static const int kBinomial[5][5] = {{1}, {1, 1}, {1, 2, 1}, {1, 3, 3, 1}, {1, 4, 6, 4, 1}};
  for (int j = 0; j <= d; ++j) {
    OdGeVector3d v = a[j];
    // The quotient rule solved for the highest derivative: for j = 2, out[2] = (a[2] - 2 w[1]
    // out[1] - w[2] out[0]) / w[0]. The orders must therefore be computed upwards. With constant
    // weights the sum adds nothing.
    for (int i = 1; i <= j; ++i) v -= out[j - i] * (kBinomial[j][i] * w[i]);
    out[j] = v / w[0];
  }
  return true;
}

OdGeVector3d ABc_NURBSCurve::unitTangent(double x) const
{
  OdGeVector3d d[2];
  // A failed evaluation and a vanishing derivative both give the zero vector, so a caller can't
  // tell them apart.
  if (!derivatives(x, 1, d)) return OdGeVector3d(0, 0, 0);
  const double length = d[1].length();
  return length < 1e-6 ? OdGeVector3d(0, 0, 0) : d[1] / length;
}

bool ABc_NURBSCurve::isClosed() const
{
  // Decided from the Cartesian end points alone; the property flags are not consulted.
  return !m_points.empty() && m_points.front().toPoint().isEqualTo(m_points.back().toPoint());
}

void ABc_NURBSCurve::reverse()
{
  if (m_points.empty() || !m_knots || m_knots->empty()) return;
  std::reverse(m_points.begin(), m_points.end());
  const int last = m_knots->knotCount() - 1;
  // Each knot t becomes c - t, read from the back so that the order stays ascending: 0, 0, 1, 3, 3
  // has c = 3 and becomes 0, 0, 2, 3, 3. The range's outer knots stay, and the point once at x is
  // now at c - x.
  const double c = m_knots->knotAtUnchecked(0) + m_knots->knotAtUnchecked(last);
  std::vector<double> knots(std::size_t(last) + 1);
  for (int i = 0; i <= last; ++i) knots[std::size_t(i)] = c - m_knots->knotAtUnchecked(last - i);
  m_knots->setKnots(knots.data());
}

void ABc_NURBSCurve::toGeNurbCurve(OdGeNurbCurve3d& curve) const
{
  OdGeDoubleArray knots, weights;
  for (int i = 0; i < knotCount(); ++i) knots.append(m_knots->knotAtUnchecked(i));
  OdGePoint3dArray points;
  for (const AUXpPoint& p : m_points) {
    points.append(p.toPoint());
    weights.append(p.weight());
  }
  // Points go out in Cartesian form with their weights beside them, and weights are passed even
  // when all are 1. The knot vector gets the tolerance 1e-9.
  curve.set(degree(), OdGeKnotVector(knots, 1e-9), points, weights, false);
}

void appendUniquePoint(const OdGePoint3d& point, OdGePoint3d* array, int& count, int capacity)
{
  if (count == capacity) return;
  for (int i = 0; i < count; ++i)
    if (array[i].isEqualTo(point)) return;
  array[count++] = point;
}

void rangeFromInterval(const OdGeInterval& interval, double& start, double& end, bool& reversed)
{
  const double oldStart = start, oldEnd = end;
  if (interval.isBoundedBelow()) start = interval.lowerBound();
  if (interval.isBoundedAbove()) end = interval.upperBound();
  // Defaults 0 and 1 with the interval [-1, 0] count as reversed. The test for a change is needed
  // because symmetric defaults such as -1 and 1 equal their own negation and would otherwise
  // always count.
  reversed = (start != oldStart || end != oldEnd) && start == -oldEnd && end == -oldStart;
}

}  // namespace ACIS
