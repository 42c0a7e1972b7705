// Knot insertion and degree elevation keep the curve; interpolation passes through its points.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "geometry/OdGeBSplineBasis.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/impl/OdGeNurbsAlgorithms.h"

namespace {
// Rational point of a homogeneous definition at u (dim coordinates).
std::vector<double> eval(int p, const OdGeKnotVector& U, const OdGeDoubleArray& hw, int dim, double u)
{
  // At u only p + 1 basis functions differ from zero. They belong to the control points from span
  // - p to span, which is why the sum below starts at that offset.
  const int span = odGeFindSpan(u, U, p);
  // Room for p + 1 values, so the degree may not exceed 31; the highest used here is 7.
  double N[32];
  odGeBasisFunctions(span, u, p, U, N);
  std::vector<double> s(size_t(dim + 1), 0.0);
  for (int j = 0; j <= p; ++j)
    for (int c = 0; c <= dim; ++c) s[size_t(c)] += N[j] * hw[OdUInt32((span - p + j) * (dim + 1) + c)];
  std::vector<double> out(static_cast<size_t>(dim));
  // The last component is the summed weight. Dividing by it turns the homogeneous sum into a real
  // point.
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
    // Eleven knots for seven points of degree 3, as 7 + 3 + 1 = 11. Four equal knots at each end
    // clamp the curve to the range [0, 3.5].
    const double k[] = {0, 0, 0, 0, 1, 2, 2, 3.5, 3.5, 3.5, 3.5};
    U.set(11, k);
    const double pts[7][4] = {{0, 0, 0, 1}, {1, 2, 0, 2}, {3, 3, 1, 1}, {4, 0, 2, 0.5},
                              {6, -1, 1, 1}, {7, 1, 0, 3}, {9, 0, 0, 1}};
    for (const auto& q : pts) {
      const double w = q[3];
      // Coordinates are stored already multiplied by their weight: (1, 2, 0) with weight 2 becomes
      // 2, 4, 0, 2.
      hw.append(q[0] * w), hw.append(q[1] * w), hw.append(q[2] * w), hw.append(w);
    }
  }
};

// Compares two definitions at equal parameters, so a shifted or rescaled range fails as well. The
// points are compared after the division, so a common factor on the weights makes no difference.
// The steps of 0.05 also hit the interior knots 1 and 2.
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
  // Two values lie between knots, one on the single knot and one on the double knot, where two
  // more copies make four.
  for (double u : {0.5, 1.0, 2.0, 3.4}) {
    // The algorithm changes the knots and points in place, so each round starts from fresh copies.
    OdGeKnotVector U = s.U;
    OdGeDoubleArray hw = s.hw;
    ASSERT_TRUE(odGeNurbsInsertKnot(s.p, U, hw, 3, u, 2));
    EXPECT_EQ(s.U.length() + 2, U.length());
    // Each inserted knot adds one control point of four numbers, so two insertions add 8.
    EXPECT_EQ(int(s.hw.length()) + 8, int(hw.length()));
    expectSameCurve(s, s.p, U, hw);
  }
  OdGeKnotVector U = s.U;
  OdGeDoubleArray hw = s.hw;
  EXPECT_FALSE(odGeNurbsInsertKnot(s.p, U, hw, 3, 9.0));  // outside the range
  // A refused insertion must leave the knots as they were.
  EXPECT_EQ(s.U.length(), U.length());
}

TEST(OdGeNurbsAlgorithms, DegreeElevationKeepsShapeAndContinuity)
{
  const Sample s;
  // From degree 3 these steps reach 4, 5 and 7. For t = 1 there are 11 + 4 = 15 knots and 15 - 4 -
  // 1 = 10 control points.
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
  // No knot is repeated, so the curve of degree 2 is not clamped. Elevation refuses it and leaves
  // the degree and the knots alone.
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
  // The cases mix tangents at both ends, at one or at none with few points, where the degree has
  // to drop. A smaller count uses just the first points of the array.
  for (const Case& c : {Case{nullptr, nullptr, 5}, Case{t0, t1, 5}, Case{t0, nullptr, 5}, Case{nullptr, nullptr, 2},
                        Case{t0, t1, 2}, Case{nullptr, nullptr, 3}}) {
    int p = 0;
    OdGeKnotVector U;
    OdGeDoubleArray cp;
    ASSERT_TRUE(odGeNurbsInterpolate(pts, c.count, 2, c.start, c.end, 3, p, U, cp));
    // Each tangent is one more condition and so needs one more control point.
    const int n = c.count + (c.start ? 1 : 0) + (c.end ? 1 : 0);
    // A curve of degree p needs p + 1 control points. Two bare points give degree 1 and three give
    // 2, while two points with both tangents make n = 4 and allow the full 3.
    EXPECT_EQ(std::min(3, n - 1), p);
    ASSERT_EQ(n * 2, int(cp.length()));
    OdGeDoubleArray hw;
    // Interpolation returns plain coordinates; a weight of 1 is added to each point so that eval
    // can read them.
    for (int i = 0; i < n; ++i) hw.append(cp[OdUInt32(2 * i)]), hw.append(cp[OdUInt32(2 * i + 1)]), hw.append(1.0);
    // Through every point at its chord-length parameter.
    double u = 0;
    for (int k = 0; k < c.count; ++k) {
      // The parameter is the summed distance between points and is not scaled to [0, 1]. The
      // second point lies at hypot(1, 1), about 1.414.
      if (k > 0) u += std::hypot(pts[2 * k] - pts[2 * k - 2], pts[2 * k + 1] - pts[2 * k - 1]);
      const std::vector<double> q = eval(p, U, hw, 2, u);
      EXPECT_NEAR(pts[2 * k], q[0], 1e-9);
      EXPECT_NEAR(pts[2 * k + 1], q[1], 1e-9);
    }
    // End derivatives equal the given tangents (finite differences).
    const double h = 1e-6, end = U[U.length() - 1];
    if (c.start) {
      const std::vector<double> a = eval(p, U, hw, 2, 0.0), b = eval(p, U, hw, 2, h);
      // A one-sided difference is off by an amount that grows with h, hence the wider limit of
      // 1e-4.
      EXPECT_NEAR(t0[0], (b[0] - a[0]) / h, 1e-4);
      EXPECT_NEAR(t0[1], (b[1] - a[1]) / h, 1e-4);
    }
    if (c.end) {
      // The step goes backward here, because end + h would lie outside the knots.
      const std::vector<double> a = eval(p, U, hw, 2, end - h), b = eval(p, U, hw, 2, end);
      EXPECT_NEAR(t1[0], (b[0] - a[0]) / h, 1e-4);
      EXPECT_NEAR(t1[1], (b[1] - a[1]) / h, 1e-4);
    }
  }
  int p = 0;
  OdGeKnotVector U;
  OdGeDoubleArray cp;
  const double twice[] = {1, 1, 1, 1, 2, 2};
  // Two equal points lie at distance 0 and would share one parameter.
  EXPECT_FALSE(odGeNurbsInterpolate(twice, 3, 2, nullptr, nullptr, 3, p, U, cp));  // repeated point
  // One point alone gives no length to run over.
  EXPECT_FALSE(odGeNurbsInterpolate(pts, 1, 2, nullptr, nullptr, 3, p, U, cp));
}

TEST(OdGeNurbsAlgorithms, HardTrimKeepsTheShapeOnTheKeptRange)
{
  const Sample s;
  // The ranges cut between knots, at the double knot, at the single knot, and beyond both ends.
  // The last one is clipped to [0, 3.5] and so keeps the whole curve.
  for (const auto& range : {std::pair<double, double>{0.4, 2.7}, {0.0, 2.0}, {1.0, 3.5}, {-1.0, 9.0}}) {
    OdGeKnotVector U = s.U;
    OdGeDoubleArray hw = s.hw;
    ASSERT_TRUE(odGeNurbsHardTrim(s.p, U, hw, 3, range.first, range.second));
    const double a = std::max(range.first, 0.0), b = std::min(range.second, 3.5);
    EXPECT_EQ(a, U[0]);
    // Knots never decrease, so equal values at positions 0 and p mean p + 1 equal knots: the
    // trimmed curve is clamped at its new start. The same holds for the end.
    EXPECT_EQ(a, U[s.p]);
    EXPECT_EQ(b, U[U.length() - 1]);
    EXPECT_EQ(b, U[U.length() - 1 - s.p]);
    EXPECT_EQ(U.length() - s.p - 1, int(hw.length()) / 4);
    for (int i = 0; i <= 20; ++i) {
      const double u = a + (b - a) * i / 20.0;
      // Both curves are read at the same u, so trimming must keep the old parameters.
      const std::vector<double> x = eval(s.p, s.U, s.hw, 3, u), y = eval(s.p, U, hw, 3, u);
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(x[size_t(c)], y[size_t(c)], 1e-9) << u;
    }
  }
  OdGeKnotVector U = s.U;
  OdGeDoubleArray hw = s.hw;
  // A range that is empty or runs backward is refused.
  EXPECT_FALSE(odGeNurbsHardTrim(s.p, U, hw, 3, 2.0, 2.0));
  EXPECT_FALSE(odGeNurbsHardTrim(s.p, U, hw, 3, 3.0, 1.0));
}

TEST(OdGeNurbsAlgorithms, JoinedCurvesFollowBothPieces)
{
  const Sample s;
  // Split the sample at 2 (a double knot), then join the pieces again; the second piece is
  // rescaled in weight and lowered to degree 2 first to exercise elevation in the join.
  OdGeKnotVector U1 = s.U, U2 = s.U;
  OdGeDoubleArray h1 = s.hw, h2 = s.hw;
  ASSERT_TRUE(odGeNurbsHardTrim(s.p, U1, h1, 3, 0.0, 2.0));
  ASSERT_TRUE(odGeNurbsHardTrim(s.p, U2, h2, 3, 2.0, 3.5));
  // The factor applies to the coordinates and the weight together, so it cancels in the division.
  // The join has to match the weights where the pieces meet.
  for (double& v : h2) v *= 3.0;  // same curve, other weights
  int p = s.p;
  // The first curve and its degree are both input and result; the second is appended to it.
  ASSERT_TRUE(odGeNurbsJoin(p, U1, h1, s.p, U2, h2, 3));
  EXPECT_EQ(s.p, p);
  EXPECT_EQ(U1.length() - p - 1, int(h1.length()) / 4);
  expectSameCurve(s, p, U1, h1);

  // A line (degree 1) joined by a parabola (degree 2) becomes degree 2 overall.
  OdGeKnotVector L(4, std::vector<double>{0, 0, 1, 1}.data()), Q(6, std::vector<double>{0, 0, 0, 2, 2, 2}.data());
  OdGeDoubleArray hl, hq;
  // The numbers are triples of x, y and weight: a line from (0, 0) to (1, 0), which ends where the
  // parabola below starts.
  for (double v : {0.0, 0.0, 1.0, 1.0, 0.0, 1.0}) hl.append(v);
  for (double v : {1.0, 0.0, 1.0, 2.0, 1.0, 1.0, 3.0, 0.0, 1.0}) hq.append(v);
  int d = 1;
  ASSERT_TRUE(odGeNurbsJoin(d, L, hl, 2, Q, hq, 2));
  EXPECT_EQ(2, d);
  // The second curve's range [0, 2] is moved to begin at 1, where the first ends, so the joined
  // curve ends at 3. Parameter 2.0 is then the parabola's own 1.0.
  EXPECT_EQ(3.0, L[L.length() - 1]);
  const std::vector<double> mid = eval(d, L, hl, 2, 2.0);  // parabola at its middle: (2, 0.5)
  EXPECT_NEAR(2.0, mid[0], 1e-12);
  EXPECT_NEAR(0.5, mid[1], 1e-12);
  const std::vector<double> onLine = eval(d, L, hl, 2, 0.25);
  EXPECT_NEAR(0.25, onLine[0], 1e-12);
  EXPECT_NEAR(0.0, onLine[1], 1e-12);
}

TEST(OdGeNurbsAlgorithms, DiscontinuitiesAtCornersAndSpeedChanges)
{
  // Degree 1 through (0,0) (1,0) (3,0) (3,1): speed changes at 1, corner at 2.
  OdGeKnotVector U(6, std::vector<double>{0, 0, 1, 2, 3, 3}.data());
  OdGeDoubleArray hw;
  for (double v : {0.0, 0.0, 1.0, 1.0, 0.0, 1.0, 3.0, 0.0, 1.0, 3.0, 1.0, 1.0}) hw.append(v);
  OdGeDoubleArray c1, g1;
  // The flag chooses what counts as a break: false compares the derivatives themselves, true only
  // their directions.
  odGeNurbsDiscontinuities(1, U, hw, 2, false, 1e-10, c1);
  odGeNurbsDiscontinuities(1, U, hw, 2, true, 1e-10, g1);
  ASSERT_EQ(2u, c1.length());
  // The speed is 1, then 2, then 1 along the three pieces. At 1 the direction stays along x, so
  // only the first list holds it; at 2 the curve turns from x to y, so both lists do.
  EXPECT_EQ(1.0, c1[0]);
  EXPECT_EQ(2.0, c1[1]);
  ASSERT_EQ(1u, g1.length());
  EXPECT_EQ(2.0, g1[0]);
  const Sample smooth;  // the double knot of a cubic keeps C1
  // c1 still holds two values from the earlier call, so the empty result also shows that the list
  // is cleared first. With degree 3 and a double knot, 3 - 2 = 1 derivative remains continuous.
  odGeNurbsDiscontinuities(smooth.p, smooth.U, smooth.hw, 3, false, 1e-10, c1);
  EXPECT_TRUE(c1.isEmpty());
}
