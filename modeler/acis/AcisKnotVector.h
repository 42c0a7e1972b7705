// ACIS::ABc_KnotVector: the knot vector of the model's NURBS curves and surfaces: the index n of
// the last control point, the order k and the knots t_0 ... t_{n+k}, with span search, knot
// multiplicity, the B-spline basis functions and their derivatives, knot insertion and
// reparametrisation. Internal to modeler/acis/.
#pragma once
#include <vector>

namespace ACIS {

class ABc_KnotVector
{
public:
  ABc_KnotVector() = default;
  // Sets n and k; the knots (n + k + 1 of them) exist only when both are positive, zero-filled,
  // then copied from knots when given. Either count 0 or less empties the vector.
  ABc_KnotVector& set(int n, int k, const double* knots = nullptr);
  void clear();

  // t_i; -9999.0 for an index outside 0 ... n + k.
  double knotAt(int i) const;
  double knotAtUnchecked(int i) const { return m_knots[std::size_t(i)]; }
  // Ignored for an index out of range.
  void setKnotAt(int i, double value);
  // Copies n + k + 1 values; none for an empty vector or no values. The number copied.
  int setKnots(const double* values);

  int lastIndex() const { return m_n; }
  int knotCount() const { return int(m_knots.size()); }
  int order() const { return m_k; }
  int degree() const { return m_k - 1; }
  const double* knots() const { return m_knots.empty() ? nullptr : m_knots.data(); }
  bool empty() const { return m_knots.empty(); }
  // The parameter range [t_{k-1}, t_{n+1}]; 0 for an empty vector.
  double startParam() const { return empty() ? 0.0 : m_knots[std::size_t(m_k - 1)]; }
  double endParam() const { return empty() ? 0.0 : m_knots[std::size_t(m_n + 1)]; }

  // The span i (k - 1 <= i <= n) with t_i <= x < t_{i+1}, each knot lowered by a tolerance of
  // 1e-6 of the range so that a parameter just below an interior knot belongs to the span
  // starting there; n at the end of the range; -1 when there is none.
  int findSpan(double x) const;
  // The multiplicity of the knot at index i (0 for an empty vector or an index past the end).
  int multiplicityAt(int i) const;
  // The multiplicity of the value x among the knots and, in first, the index of its first knot
  // (or, when x is no knot, of the first knot above it); 0 and -1 outside [t_0, t_{n+k}].
  int multiplicityOf(double x, int& first) const;
  // The k basis functions N_{s-k+1} ... N_s not zero at x into out; the span s, or -1.
  int basisFunctions(double x, double* out) const;
  // Rows 0 ... d of table (k values each) the d-th derivatives of those k basis functions; the
  // span, or -1.
  int basisDerivatives(double x, int d, std::vector<std::vector<double>>& table) const;
  // This vector made source with x (inside its range) inserted once after span s: spanHint when
  // above k, else the source's span of x.
  ABc_KnotVector& insertKnot(const ABc_KnotVector& source, double x, int spanHint);
  // The knots mapped linearly onto [a, b] (nothing for an empty vector).
  void reparametrize(double a, double b);

private:
  int m_n = 0, m_k = 0;
  std::vector<double> m_knots;
};

}  // namespace ACIS
