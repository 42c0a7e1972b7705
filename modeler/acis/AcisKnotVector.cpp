// The knot vector of the model's NURBS curves and surfaces.
#include "modeler/acis/AcisKnotVector.h"
#include <algorithm>
#include <cmath>

namespace ACIS {

// Keeps the knots of a B-spline of order m_k, with m_n the index of the last control point, and
// evaluates its basis functions and their derivatives. Unless the vector is empty, m_knots holds
// m_n + m_k + 1 values, which the searches expect in ascending order. findSpan is the common first
// step: both evaluators start from its span, and insertKnot uses it to find the place for a new
// knot. Where it gives -1, the evaluators return -1 and insertKnot only copies its source.
ABc_KnotVector& ABc_KnotVector::set(int n, int k, const double* knots)
{
  m_knots.clear();
  if (n <= 0 || k <= 0) {
    m_n = m_k = 0;
    return *this;
  }
  m_n = n;
  m_k = k;
  // For n = 3 and k = 4 this makes 8 knots, all zero until values are given here or through
  // setKnots.
  m_knots.assign(std::size_t(n) + std::size_t(k) + 1, 0.0);
  if (knots) std::copy(knots, knots + m_knots.size(), m_knots.begin());
  return *this;
}

void ABc_KnotVector::clear()
{
  m_knots.clear();
  m_n = m_k = 0;
}

double ABc_KnotVector::knotAt(int i) const
{
  // An index out of range yields this marker and no error, so callers must check the index
  // themselves.
  if (i < 0 || i >= knotCount()) return -9999.0;
  return m_knots[std::size_t(i)];
}

void ABc_KnotVector::setKnotAt(int i, double value)
{
  if (i >= 0 && i < knotCount()) m_knots[std::size_t(i)] = value;
}

// Works only after set has fixed the size, and reads knotCount() values from the caller's array.
int ABc_KnotVector::setKnots(const double* values)
{
  if (empty() || !values) return 0;
  std::copy(values, values + m_knots.size(), m_knots.begin());
  return knotCount();
}

int ABc_KnotVector::findSpan(double x) const
{
  if (empty() || m_k - 1 > m_n) return -1;
  const double end = endParam();
  const double tol = 1e-6 * (end - startParam());
  // The spans below are half-open, so the end parameter belongs to none of them and is given to
  // the last span here.
  if (std::fabs(x - end) <= tol) return m_n;
  // Lowering both bounds by the tolerance moves an x just under a knot into the span that starts
  // there. Spans between repeated knots are empty and never chosen: with 0 0 0 1 2 2 2, k = 3, x =
  // 1 gives 3.
  for (int i = m_k - 1; i <= m_n; ++i)
    if (x >= m_knots[std::size_t(i)] - tol && x < m_knots[std::size_t(i) + 1] - tol) return i;
  return -1;
}

// Counts forward from i only, so the full multiplicity comes from the first knot of a run: in 0 0
// 0 1, index 0 gives 3 and index 1 gives 2.
int ABc_KnotVector::multiplicityAt(int i) const
{
  if (empty() || i < 0 || i >= knotCount()) return 0;
  const double tol = 1e-8 * (endParam() - startParam());
  int count = 1;
  for (int m = i + 1; m < knotCount() && std::fabs(m_knots[std::size_t(m)] - m_knots[std::size_t(i)]) <= tol; ++m) ++count;
  return count;
}

// first receives the index of the first knot equal to x, or else of the first knot above it: in 0
// 0 1 2 2, x = 1.5 returns 0 with first = 3. It is -1 when x lies outside the knots.
int ABc_KnotVector::multiplicityOf(double x, int& first) const
{
  first = -1;
  if (empty() || x < m_knots.front() || x > m_knots.back()) return 0;
  const double tol = 1e-8 * (endParam() - startParam());
  int count = 0;
  for (int i = 0; i < knotCount(); ++i) {
    const double t = m_knots[std::size_t(i)];
    if (std::fabs(t - x) <= tol) {
      if (count++ == 0) first = i;
    } else if (t > x) {
      if (count == 0) first = i;
      break;
    }
  }
  return count;
}

// out needs room for m_k values; out[r] belongs to control point s - m_k + 1 + r, where s is the
// span returned. On -1 nothing is written.
int ABc_KnotVector::basisFunctions(double x, double* out) const
{
  const int s = out ? findSpan(x) : -1;
  if (s < 0) return -1;
  std::vector<double> left(std::size_t(m_k), 0.0), right(std::size_t(m_k), 0.0);
  out[0] = 1;
  for (int j = 1; j < m_k; ++j) {
    left[std::size_t(j)] = x - m_knots[std::size_t(s + 1 - j)];
    right[std::size_t(j)] = m_knots[std::size_t(s + j)] - x;
    double saved = 0;
    for (int r = 0; r < j; ++r) {
      // Pass j raises the degree to j in place, with saved carrying the share for the next
      // function. The divisor is a knot difference that covers span s, so it is positive when that
      // span has length. With 0 0 1 1, k = 2, x = 0.25 the result is 0.75 and 0.25.
      const double temp = out[r] / (right[std::size_t(r + 1)] + left[std::size_t(j - r)]);
      out[r] = saved + right[std::size_t(r + 1)] * temp;
      saved = left[std::size_t(j - r)] * temp;
    }
    out[j] = saved;
  }
  return s;
}

// table[kk][j] becomes the kk-th derivative of the j-th function that is nonzero on the span. The
// table is always m_k by m_k, and rows above the clamped d stay zero.
int ABc_KnotVector::basisDerivatives(double x, int d, std::vector<std::vector<double>>& table) const
{
  const int s = findSpan(x);
  if (s < 0) return -1;
  const int p = m_k - 1;
  d = std::max(0, std::min(d, p));
  const std::size_t k = std::size_t(m_k);
  // ndu: the basis functions (upper triangle) and the knot differences (lower).
  std::vector<std::vector<double>> ndu(k, std::vector<double>(k, 0.0)), a(2, std::vector<double>(k, 0.0));
  std::vector<double> left(k, 0.0), right(k, 0.0);
  table.assign(k, std::vector<double>(k, 0.0));
  ndu[0][0] = 1;
  for (int j = 1; j <= p; ++j) {
    left[std::size_t(j)] = x - m_knots[std::size_t(s + 1 - j)];
    right[std::size_t(j)] = m_knots[std::size_t(s + j)] - x;
    double saved = 0;
    for (int r = 0; r < j; ++r) {
      ndu[std::size_t(j)][std::size_t(r)] = right[std::size_t(r + 1)] + left[std::size_t(j - r)];
      const double temp = ndu[std::size_t(r)][std::size_t(j - 1)] / ndu[std::size_t(j)][std::size_t(r)];
      ndu[std::size_t(r)][std::size_t(j)] = saved + right[std::size_t(r + 1)] * temp;
      saved = left[std::size_t(j - r)] * temp;
    }
    ndu[std::size_t(j)][std::size_t(j)] = saved;
  }
  for (int j = 0; j <= p; ++j) table[0][std::size_t(j)] = ndu[std::size_t(j)][std::size_t(p)];
  for (int r = 0; r <= p; ++r) {
    // The two rows of a hold the coefficients of the previous and the current derivative order and
    // swap roles after each order.
    int s1 = 0, s2 = 1;
    a[0][0] = 1;
    for (int kk = 1; kk <= d; ++kk) {
      double value = 0;
      const int rk = r - kk, pk = p - kk;
      if (r >= kk) {
        a[std::size_t(s2)][0] = a[std::size_t(s1)][0] / ndu[std::size_t(pk + 1)][std::size_t(rk)];
        value = a[std::size_t(s2)][0] * ndu[std::size_t(rk)][std::size_t(pk)];
      }
      // These limits keep the indices inside the stored triangle. For p = 3, r = 0, kk = 1 they
      // are 1 and 0, so the loop is skipped and only the last term counts.
      const int j1 = rk >= -1 ? 1 : -rk, j2 = r - 1 <= pk ? kk - 1 : p - r;
      for (int j = j1; j <= j2; ++j) {
        a[std::size_t(s2)][std::size_t(j)] =
            (a[std::size_t(s1)][std::size_t(j)] - a[std::size_t(s1)][std::size_t(j - 1)]) / ndu[std::size_t(pk + 1)][std::size_t(rk + j)];
        value += a[std::size_t(s2)][std::size_t(j)] * ndu[std::size_t(rk + j)][std::size_t(pk)];
      }
      if (r <= pk) {
        a[std::size_t(s2)][std::size_t(kk)] = -a[std::size_t(s1)][std::size_t(kk - 1)] / ndu[std::size_t(pk + 1)][std::size_t(r)];
        value += a[std::size_t(s2)][std::size_t(kk)] * ndu[std::size_t(r)][std::size_t(pk)];
      }
      table[std::size_t(kk)][std::size_t(r)] = value;
      std::swap(s1, s2);
    }
  }
  // Scaled by p, p (p - 1), ...
  double factor = p;
  // For p = 3 the factors are 3, 6 and 6; row 0 holds the plain values and is not scaled.
  for (int kk = 1; kk <= d; ++kk) {
    for (int j = 0; j <= p; ++j) table[std::size_t(kk)][std::size_t(j)] *= factor;
    factor *= p - kk;
  }
  return s;
}

// Only knots change here; the order stays and m_n grows by one, so the control points must be
// brought into step by the caller. source may be this object, as its knots are copied first.
ABc_KnotVector& ABc_KnotVector::insertKnot(const ABc_KnotVector& source, double x, int spanHint)
{
  if (source.empty()) {
    clear();
    return *this;
  }
  // A hint above the order is taken unchecked and must be the true span of x, or the knots lose
  // their order; a smaller one causes a search.
  const int s = spanHint > source.m_k ? spanHint : source.findSpan(x);
  std::vector<double> knots(source.m_knots);
  if (s < 0) {
    *this = source;
    return *this;
  }
  knots.insert(knots.begin() + s + 1, x);
  m_n = source.m_n + 1;
  m_k = source.m_k;
  m_knots = std::move(knots);
  return *this;
}

// Maps the first knot to a and the last to b, keeping proportions: 0 0 1 2 2 onto 10 and 14 gives
// 10 10 12 14 14. Knots without extent stay as they are, and b must exceed a to keep the order
// ascending.
void ABc_KnotVector::reparametrize(double a, double b)
{
  if (empty()) return;
  const double t0 = m_knots.front(), span = m_knots.back() - t0;
  if (!(span > 0)) return;
  const double c = (b - a) / span;
  for (double& t : m_knots) t = a + (t - t0) * c;
}

}  // namespace ACIS
