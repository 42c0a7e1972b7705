// The bridge between a NURBS curve's definition (points of 2 or 3 coordinates, optional weights)
// and the homogeneous arrays of the shared NURBS algorithms; one template serves both curves.
#pragma once
#include <cmath>
#include <cstring>
#include <type_traits>

#include "geometry/OdGeGlobals.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/impl/OdGeNurbsAlgorithms.h"

// Data has m_degree, m_knots, m_controlPoints (OdArray<Point>) and m_weights (empty = all 1).
template <class Data>
void odGeNurbsToHomogeneous(const Data& d, OdGeDoubleArray& hw)
{
  using Point = typename std::remove_reference<decltype(d.m_controlPoints[0])>::type;
  constexpr OdUInt32 dim = OdUInt32(sizeof(Point) / sizeof(double));
  const bool rational = !d.m_weights.isEmpty();
  const OdUInt32 n = d.m_controlPoints.length();
  hw.resize(n * (dim + 1));
  double* out = hw.mutableData();
  for (OdUInt32 i = 0; i < n; ++i, out += dim + 1) {
    const double w = rational ? d.m_weights[i] : 1.0;
    std::memcpy(out, &d.m_controlPoints[i], sizeof(Point));
    for (OdUInt32 c = 0; c < dim; ++c) out[c] *= w;
    out[dim] = w;
  }
}

// Keeps weights only when the curve is to stay rational.
template <class Data>
void odGeNurbsFromHomogeneous(Data& d, const OdGeDoubleArray& hw, bool rational)
{
  using Point = typename std::remove_reference<decltype(d.m_controlPoints[0])>::type;
  constexpr OdUInt32 dim = OdUInt32(sizeof(Point) / sizeof(double));
  const OdUInt32 n = hw.length() / (dim + 1);
  d.m_controlPoints.resize(n);
  d.m_weights.resize(rational ? n : 0);
  for (OdUInt32 i = 0; i < n; ++i) {
    const double* h = hw.getPtr() + i * (dim + 1);
    double xyz[3];
    for (OdUInt32 c = 0; c < dim; ++c) xyz[c] = h[c] / h[dim];
    std::memcpy(static_cast<void*>(&d.m_controlPoints[i]), xyz, sizeof(Point));
    if (rational) d.m_weights[i] = h[dim];
  }
}

// The point and its first numDeriv derivatives; false (nothing written) for an inconsistent
// definition.
template <class Data, class Point, class Vector>
bool odGeNurbsEvaluateTyped(const Data& d, double u, int numDeriv, Point& point, OdArray<Vector>& derivatives)
{
  constexpr int dim = int(sizeof(Point) / sizeof(double));
  if (numDeriv < 0) numDeriv = 0;
  OdGeDoubleArray hw, values;
  odGeNurbsToHomogeneous(d, hw);
  values.resize(OdUInt32(dim * (numDeriv + 1)), 0.0);
  if (!odGeNurbsEvaluate(d.m_degree, d.m_knots, hw, dim, u, numDeriv, values.mutableData())) return false;
  std::memcpy(static_cast<void*>(&point), values.getPtr(), sizeof(Point));
  derivatives.resize(OdUInt32(numDeriv));
  for (int i = 0; i < numDeriv; ++i)
    std::memcpy(static_cast<void*>(&derivatives[OdUInt32(i)]), values.getPtr() + dim * (i + 1), sizeof(Vector));
  return true;
}

// Parameter of the nearest point in [lo, hi].
template <class Data, class Point>
double odGeNurbsClosestParamTyped(const Data& d, const Point& point, double lo, double hi)
{
  if (d.m_controlPoints.isEmpty()) return lo;
  OdGeDoubleArray hw;
  odGeNurbsToHomogeneous(d, hw);
  return odGeNurbsClosestParam(d.m_degree, d.m_knots, hw, int(sizeof(Point) / sizeof(double)),
                               reinterpret_cast<const double*>(&point), lo, hi);
}

// Every weight multiplied by `weight`; an empty array becomes that weight for every point.
template <class Data>
void odGeNurbsScaleWeights(Data& d, double weight)
{
  if (d.m_weights.isEmpty()) {
    d.m_weights.resize(d.m_controlPoints.length(), weight);
    return;
  }
  for (double* p = d.m_weights.begin(); p != d.m_weights.end(); ++p) *p *= weight;
}

// Replaces the definition by a fitted one (non-rational, the knot tolerance kept) when `fitted`;
// otherwise keeps it, or empties it when `clearOnFailure`. True when the definition changed.
template <class Data, class PointArray>
bool odGeNurbsApplyFit(Data& d, bool fitted, int degree, const OdGeKnotVector& knots, const PointArray& points,
                       bool clearOnFailure)
{
  if (fitted) {
    const double knotTol = d.m_knots.tolerance();
    d.m_degree = degree;
    d.m_knots = knots;
    d.m_knots.setTolerance(knotTol);
    d.m_controlPoints = points;
  } else if (clearOnFailure) {
    d.m_degree = 0;
    d.m_knots.setLogicalLength(0);
    d.m_controlPoints.clear();
  } else {
    return false;
  }
  d.m_weights.clear();
  return true;
}

// Replaces the definition by the one fitted to the fit data (not periodic) as odGeNurbsApplyFit.
template <class Data>
bool odGeNurbsRefit(Data& d, bool clearOnFailure)
{
  int degree = 0;
  OdGeKnotVector knots(d.m_knots.tolerance());
  decltype(d.m_controlPoints) points;
  const bool fitted = d.m_fit.fit(degree, knots, points);
  if (!odGeNurbsApplyFit(d, fitted, degree, knots, points, clearOnFailure)) return false;
  d.m_periodic = false;
  return true;
}

// Sets a definition from degree, knots, control points and weights (empty: not rational).
// Weights that do not match the points, knots out of order and a knot count that is neither one
// per control point nor points + degree + 1 report code 144 (stored as they are when the handler
// returns). One knot per control point gives the clamped vector of the first, the inner and the
// last values; a vector that is not clamped is clamped in place by knot insertion at the ends of
// its range, keeping the shape there. The periodic flag and the fit data are the caller's.
template <class Data, class PointArray>
void odGeNurbsSetDefinition(Data& d, int degree, const OdGeKnotVector& knots, const PointArray& controlPoints,
                            const OdGeDoubleArray& weights)
{
  using Point = typename std::remove_reference<decltype(d.m_controlPoints[0])>::type;
  constexpr int dim = int(sizeof(Point) / sizeof(double));
  const int p = degree, n = int(controlPoints.length()), m = knots.length();
  d.m_degree = p;
  d.m_controlPoints = controlPoints;
  if (!weights.isEmpty() && int(weights.length()) != n) odGeErrorFunc(eGeneralModelingFailure);
  d.m_weights = weights;
  const double tol = knots.tolerance();
  if (n == 0) {
    d.m_knots = OdGeKnotVector(tol);
    return;
  }
  for (int i = 1; i < m; ++i)
    if (knots[i] < knots[i - 1]) odGeErrorFunc(eGeneralModelingFailure);
  if (m == n && p >= 0) {
    OdGeKnotVector clamped(tol);
    for (int i = 0; i <= p; ++i) clamped.append(knots[0]);
    for (int i = p; i <= n - 2; ++i) clamped.append(knots[i]);
    for (int i = 0; i <= p; ++i) clamped.append(knots[n - 1]);
    d.m_knots = clamped;
    return;
  }
  d.m_knots = knots;
  if (m != p + n + 1) {
    odGeErrorFunc(eGeneralModelingFailure);
    return;
  }
  const bool startClamped = std::fabs(knots[0] - knots[p]) <= 1e-10;
  const bool endClamped = std::fabs(knots[m - p - 1] - knots[m - 1]) <= 1e-10;
  if (startClamped && endClamped) return;
  const bool rational = !d.m_weights.isEmpty();
  OdGeDoubleArray hw;
  odGeNurbsToHomogeneous(d, hw);
  OdGeKnotVector& k = d.m_knots;
  // The end of the range becomes a knot of the degree's multiplicity, what lies beyond it is
  // dropped and the knots past it take its value; the start likewise. The knots outside a knot
  // of that multiplicity do not shape the curve within it.
  if (!endClamped) {
    const int c = m - p - 1, r = p - k.multiplicityAt(c);
    if (r > 0 && odGeNurbsInsertKnot(p, k, hw, dim, k[c], r)) {
      k.removeSubArray(m, m + r - 1);
      hw.removeSubArray(OdUInt32(n * (dim + 1)), OdUInt32((n + r) * (dim + 1) - 1));
    }
    for (int i = m - p; i < m; ++i) k[i] = k[m - p - 1];
  }
  if (!startClamped) {
    const int r = p - k.multiplicityAt(p);
    if (r > 0 && odGeNurbsInsertKnot(p, k, hw, dim, k[p], r)) {
      k.removeSubArray(0, r - 1);
      hw.removeSubArray(0, OdUInt32(r * (dim + 1) - 1));
    }
    for (int i = 0; i < p; ++i) k[i] = k[p];
  }
  odGeNurbsFromHomogeneous(d, hw, rational);
}
