// Knot insertion and degree elevation keep the curve; interpolation passes through its points.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/OdGeBSplineBasis.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/impl/OdGeNurbsAlgorithms.h"

namespace {
// Rational point of a homogeneous definition at u (dim coordinates).
std::vector<double> eval(int p, const OdGeKnotVector& U, const OdGeDoubleArray& hw, int dim, double u)
{
  const int span = odGeFindSpan(u, U, p);
  double N[32];
  odGeBasisFunctions(span, u, p, U, N);
  std::vector<double> s(size_t(dim + 1), 0.0);
  for (int j = 0; j <= p; ++j)
    for (int c = 0; c <= dim; ++c) s[size_t(c)] += N[j] * hw[OdUInt32((span - p + j) * (dim + 1) + c)];
  std::vector<double> out(static_cast<size_t>(dim));
  for (int c = 0; c < dim; ++c) out[size_t(c)] = s[size_t(c)] / s[size_t(dim)];
  return out;
}

// A rational cubic in 3D with a double interior knot.
struct Sample
{
  int p = 3;
  OdGeKnotVector U;
  OdGeDoubleArray hw;
  Sample()
  {
    const double k[] = {0, 0, 0, 0, 1, 2, 2, 3.5, 3.5, 3.5, 3.5};
    U.set(11, k);
    const double pts[7][4] = {{0, 0, 0, 1}, {1, 2, 0, 2}, {3, 3, 1, 1}, {4, 0, 2, 0.5},
                              {6, -1, 1, 1}, {7, 1, 0, 3}, {9, 0, 0, 1}};
    for (const auto& q : pts) {
      const double w = q[3];
      hw.append(q[0] * w), hw.append(q[1] * w), hw.append(q[2] * w), hw.append(w);
    }
  }
};

void expectSameCurve(const Sample& a, int p, const OdGeKnotVector& U, const OdGeDoubleArray& hw)
{
  for (int i = 0; i <= 70; ++i) {
    const double u = 3.5 * i / 70.0;
    const std::vector<double> x = eval(a.p, a.U, a.hw, 3, u), y = eval(p, U, hw, 3, u);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(x[size_t(c)], y[size_t(c)], 1e-9) << "u=" << u;
  }
}
}  // namespace

TEST(OdGeNurbsAlgorithms, KnotInsertionKeepsTheShape)
{
  const Sample s;
  for (double u : {0.5, 1.0, 2.0, 3.4}) {
    OdGeKnotVector U = s.U;
    OdGeDoubleArray hw = s.hw;
    ASSERT_TRUE(odGeNurbsInsertKnot(s.p, U, hw, 3, u, 2));
    EXPECT_EQ(s.U.length() + 2, U.length());
    EXPECT_EQ(int(s.hw.length()) + 8, int(hw.length()));
    expectSameCurve(s, s.p, U, hw);
  }
  OdGeKnotVector U = s.U;
  OdGeDoubleArray hw = s.hw;
  EXPECT_FALSE(odGeNurbsInsertKnot(s.p, U, hw, 3, 9.0));  // outside the range
  EXPECT_EQ(s.U.length(), U.length());
}

TEST(OdGeNurbsAlgorithms, DegreeElevationKeepsShapeAndContinuity)
{
  const Sample s;
  for (int t : {1, 2, 4}) {
    int p = s.p;
    OdGeKnotVector U = s.U;
    OdGeDoubleArray hw = s.hw;
    ASSERT_TRUE(odGeNurbsElevateDegree(p, U, hw, 3, t));
    EXPECT_EQ(s.p + t, p);
    // Every distinct knot gains t in multiplicity: 4 distinct knots.
    EXPECT_EQ(s.U.length() + 4 * t, U.length());
    EXPECT_EQ(U.length() - p - 1, int(hw.length()) / 4);
    expectSameCurve(s, p, U, hw);
  }
}

TEST(OdGeNurbsAlgorithms, ElevationNeedsClampedEnds)
{
  const double k[] = {0, 1, 2, 3, 4, 5, 6};
  OdGeKnotVector U(7, k);
  OdGeDoubleArray hw;
  for (int i = 0; i < 4; ++i) hw.append(double(i)), hw.append(double(i * i)), hw.append(1.0);
  int p = 2;
  EXPECT_FALSE(odGeNurbsElevateDegree(p, U, hw, 2, 1));
  EXPECT_EQ(2, p);
  EXPECT_EQ(7, U.length());
}

TEST(OdGeNurbsAlgorithms, InterpolationPassesThroughPointsAndTangents)
{
  const double pts[] = {0, 0, 1, 1, 2, 0, 4, 1, 5, 3};
  const double t0[] = {1, 0}, t1[] = {0, 1};
  struct Case
  {
    const double* start;
    const double* end;
    int count;
  };
  for (const Case& c : {Case{nullptr, nullptr, 5}, Case{t0, t1, 5}, Case{t0, nullptr, 5}, Case{nullptr, nullptr, 2},
                        Case{t0, t1, 2}, Case{nullptr, nullptr, 3}}) {
    int p = 0;
    OdGeKnotVector U;
    OdGeDoubleArray cp;
    ASSERT_TRUE(odGeNurbsInterpolate(pts, c.count, 2, c.start, c.end, 3, p, U, cp));
    const int n = c.count + (c.start ? 1 : 0) + (c.end ? 1 : 0);
    EXPECT_EQ(std::min(3, n - 1), p);
    ASSERT_EQ(n * 2, int(cp.length()));
    OdGeDoubleArray hw;
    for (int i = 0; i < n; ++i) hw.append(cp[OdUInt32(2 * i)]), hw.append(cp[OdUInt32(2 * i + 1)]), hw.append(1.0);
    // Through every point at its chord-length parameter.
    double u = 0;
    for (int k = 0; k < c.count; ++k) {
      if (k > 0) u += std::hypot(pts[2 * k] - pts[2 * k - 2], pts[2 * k + 1] - pts[2 * k - 1]);
      const std::vector<double> q = eval(p, U, hw, 2, u);
      EXPECT_NEAR(pts[2 * k], q[0], 1e-9);
      EXPECT_NEAR(pts[2 * k + 1], q[1], 1e-9);
    }
    // End derivatives equal the given tangents (finite differences).
    const double h = 1e-6, end = U[U.length() - 1];
    if (c.start) {
      const std::vector<double> a = eval(p, U, hw, 2, 0.0), b = eval(p, U, hw, 2, h);
      EXPECT_NEAR(t0[0], (b[0] - a[0]) / h, 1e-4);
      EXPECT_NEAR(t0[1], (b[1] - a[1]) / h, 1e-4);
    }
    if (c.end) {
      const std::vector<double> a = eval(p, U, hw, 2, end - h), b = eval(p, U, hw, 2, end);
      EXPECT_NEAR(t1[0], (b[0] - a[0]) / h, 1e-4);
      EXPECT_NEAR(t1[1], (b[1] - a[1]) / h, 1e-4);
    }
  }
  int p = 0;
  OdGeKnotVector U;
  OdGeDoubleArray cp;
  const double twice[] = {1, 1, 1, 1, 2, 2};
  EXPECT_FALSE(odGeNurbsInterpolate(twice, 3, 2, nullptr, nullptr, 3, p, U, cp));  // repeated point
  EXPECT_FALSE(odGeNurbsInterpolate(pts, 1, 2, nullptr, nullptr, 3, p, U, cp));
}
