// Tests of polynomials, the closed-form solvers, B-spline basis functions, dense solvers and
// device rectangles.
#include "geometry/OdGeBSplineBasis.h"
#include "geometry/OdGeDenseLinearAlgebra.h"
#include "geometry/OdGeExtents2d.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGePolynomial.h"
#include "geometry/OdGsDeviceRect.h"
#include "runtime/OdError.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

// Lets a test compare roots without depending on the order in which a solver returns them. It
// works on a copy, so r keeps the solver's order.
static std::vector<double> sorted(const double* r, int n)
{
  std::vector<double> v(r, r + n);
  std::sort(v.begin(), v.end());
  return v;
}

// The leading coefficient 1 is implied: the arguments are the remaining coefficients from the
// highest power down, and the return value is the number of entries written to r.
TEST(OdGePolynomial, QuadraticAndCubicRoots)
{
  double r[4];
  // x^2 - 2x + 1 = (x - 1)^2: the double root is returned once.
  ASSERT_EQ(1, odGeSolveQuadratic(-2, 1, r));
  EXPECT_DOUBLE_EQ(1, r[0]);
  EXPECT_EQ(0, odGeSolveQuadratic(0, 1, r));
  // x^2 - 1 has the larger root first.
  ASSERT_EQ(2, odGeSolveQuadratic(0, -1, r));
  EXPECT_EQ(1, r[0]);
  EXPECT_EQ(-1, r[1]);
  // x^3 - 6x^2 + 11x - 6 = (x - 1)(x - 2)(x - 3).
  ASSERT_EQ(3, odGeSolveCubic(-6, 11, -6, r));
  const std::vector<double> three = sorted(r, 3);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(i + 1, three[i], 1e-12);
  // x^3 - 8 has one real root; its complex pair is not counted.
  ASSERT_EQ(1, odGeSolveCubic(0, 0, -8, r));
  EXPECT_NEAR(2, r[0], 1e-12);
  // (x - 1)^3 returns its triple root as two equal entries, unlike the double root of the
  // quadratic, so a caller must not take the count for the number of distinct roots.
  ASSERT_EQ(2, odGeSolveCubic(-3, 3, -1, r));
  EXPECT_NEAR(1, r[0], 1e-12);
  EXPECT_NEAR(1, r[1], 1e-12);
}

TEST(OdGePolynomial, QuarticRootsSatisfyTheEquation)
{
  double r[4];
  // x^4 - 2x^2 + 1 = (x^2 - 1)^2. The cubic term is absent by definition, so the arguments start
  // at x^2, and each double root appears once.
  ASSERT_EQ(2, odGeSolveDepressedQuartic(-2, 0, 1, r));
  EXPECT_EQ(1, r[0]);
  EXPECT_EQ(-1, r[1]);
  // (x - 1)(x - 2)(x + 3)(x - 4) = x^4 - 4x^3 - 7x^2 + 34x - 24
  ASSERT_EQ(4, odGeSolveQuartic(r, -4, -7, 34, -24));
  const std::vector<double> four = sorted(r, 4);
  const double expected[] = {-3, 1, 2, 4};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(expected[i], four[i], 1e-9);
  // x^2 (x - 1)(x - 2): d = 0 gives the root 0 first, then the cubic x (x - 1)(x - 2).
  ASSERT_EQ(4, odGeSolveQuartic(r, -3, 2, 0, 0));
  EXPECT_EQ(0, r[0]);
}

TEST(OdGePolynomial, Arithmetic)
{
  // Coefficients are appended from the constant term up, the reverse of the solvers' argument
  // order: 6, -5, 1 is x^2 - 5x + 6.
  OdGePolynomial p;
  p.append(6.0);
  p.append(-5.0);
  p.append(1.0);
  OdGeDoubleArray roots;
  p.roots(roots);
  ASSERT_EQ(2u, roots.length());
  EXPECT_NEAR(3, roots[0], 1e-12);
  EXPECT_NEAR(2, roots[1], 1e-12);
  EXPECT_EQ(p.evaluate(2.0), 0.0);
  OdGePolynomial q, product, derivative;
  q.append(1.0);
  q.append(1.0);
  OdGePolynomial::multiply(p, q, product);  // (x - 2)(x - 3)(x + 1)
  ASSERT_EQ(4u, product.length());
  // The product is x^3 - 4x^2 + x + 6, which at -1 is -1 - 4 - 1 + 6 = 0. Its derivative 3x^2 - 8x
  // + 1 gives -3 at 2.
  EXPECT_EQ(0.0, product.evaluate(-1.0));
  product.derivative(derivative);
  EXPECT_NEAR(3 * 4 - 8 * 2 + 1, derivative.evaluate(2.0), 1e-12);
  OdGePolynomial t;
  t.append(1);
  t.append(2);
  t.append(1e-13);
  t.append(0);
  // Trimming works from the highest power down: 0 and 1e-13 are within the tolerance and go, 2
  // stops it, and two coefficients stay.
  t.trim(1e-12);
  EXPECT_EQ(2u, t.length());
  OdGePolynomial c;
  c.append(-100);
  c.append(2);
  c.append(-3);
  // Compares magnitudes and leaves out the constant term: -100 is ignored and -3 counts as 3.
  EXPECT_EQ(3, c.maxCoefficient());
  OdGePolynomial none;
  // roots still holds 3 and 2 from above, so this also shows that the output array is cleared when
  // there is nothing to solve.
  none.roots(roots);
  EXPECT_TRUE(roots.isEmpty());
}

// Ten knots with degree 3 make 10 - 3 - 1 = 6 basis functions. The non-empty spans are 3, 4 and 5,
// for [0, 1], [1, 2] and [2, 3].
static OdGeKnotVector clampedCubic()
{
  const double k[] = {0, 0, 0, 0, 1, 2, 3, 3, 3, 3};
  return OdGeKnotVector(10, k, 1e-9);
}

TEST(OdGeBSplineBasis, FindSpanSnapsAtTheEnds)
{
  const OdGeKnotVector U = clampedCubic();
  EXPECT_EQ(3, odGeFindSpan(0, U, 3));
  // Span i satisfies U[i] <= u < U[i + 1], so 1.5 between U[4] = 1 and U[5] = 2 gives 4. The last
  // knot 3 fits no such half-open span and is assigned to the last non-empty one, 5.
  EXPECT_EQ(4, odGeFindSpan(1.5, U, 3));
  EXPECT_EQ(5, odGeFindSpan(3, U, 3));
  // A tiny overshoot at either end counts as the end itself, while 3.1 is plainly outside and
  // gives -1.
  EXPECT_EQ(5, odGeFindSpan(3 + 5e-11, U, 3));
  EXPECT_EQ(-1, odGeFindSpan(3.1, U, 3));
  EXPECT_EQ(3, odGeFindSpan(-5e-11, U, 3));
}

// A damaged file's knots (out of order, or not numbers) and a parameter that is not a number
// end the span search with a span of the range or none (a fuzzing find looped here for ever).
TEST(OdGeBSplineBasis, FindSpanEndsOnKnotsOutOfOrderAndOnValuesThatAreNoNumbers)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(-1, odGeFindSpan(nan, clampedCubic(), 3));
  const double withNan[] = {0, 0, 0, 0, nan, 2, 3, 3, 3, 3};
  const double backwards[] = {0, 0, 0, 0, 2.5, 1, 3, 3, 3, 3};
  for (const double* k : {withNan, backwards}) {
    const OdGeKnotVector U(10, k, 1e-9);
    // Such knots have no single right span, so only the bounds are checked: an index from 3 to 5
    // keeps the basis functions within the ten knots.
    for (const double u : {0.5, 1.0, 1.5, 2.0, 2.75}) {
      const int span = odGeFindSpan(u, U, 3);
      EXPECT_GE(span, 3) << u;
      EXPECT_LE(span, 5) << u;
    }
  }
}

TEST(OdGeBSplineBasis, PartitionOfUnityAndAgreementOfTheForms)
{
  const OdGeKnotVector U = clampedCubic();
  // The step 0.125 is exact in binary, so the loop meets the knots 1 and 2 and the end 3 exactly,
  // where the span changes or is snapped.
  for (double u = 0; u <= 3.0; u += 0.125) {
    SCOPED_TRACE(u);
    const int span = odGeFindSpan(u, U, 3);
    OdGeDoubleArray N;
    odGeBasisFunctions(span, u, 3, U, N);
    double sum = 0;
    for (int j = 0; j <= 3; ++j) {
      sum += N[j];
      // Only degree + 1 = 4 functions can be nonzero on a span, and N[j] belongs to function span
      // - 3 + j. At u = 1.5 the span is 4 and the four are functions 1 to 4.
      EXPECT_NEAR(N[j], odGeBasisFunction(U, span - 3 + j, 3, u), 1e-12);
    }
    EXPECT_NEAR(1.0, sum, 1e-12);
    // The call allocates the matrix and hands it to the caller: row k holds the k-th derivatives,
    // with the columns in the order of N. It must be released with odGeFreeMatrix2d, which also
    // sets the pointer to null.
    double** ders = nullptr;
    ASSERT_EQ(span, odGeDersBasisFunctions(U, 3, u, 2, ders));
    double d1 = 0, d2 = 0;
    for (int j = 0; j <= 3; ++j) {
      EXPECT_NEAR(N[j], ders[0][j], 1e-12);
      EXPECT_NEAR(odGeBasisFunctionDeriv1(U, span - 3 + j, 3, u), ders[1][j], 1e-9);
      EXPECT_NEAR(odGeBasisFunctionDeriv2(U, span - 3 + j, 3, u), ders[2][j], 1e-9);
      d1 += ders[1][j];
      d2 += ders[2][j];
    }
    EXPECT_NEAR(0.0, d1, 1e-9);  // the derivatives of a partition of unity sum to 0
    EXPECT_NEAR(0.0, d2, 1e-9);
    odGeFreeMatrix2d(ders);
    EXPECT_EQ(nullptr, ders);
  }
  double** none = nullptr;
  // A parameter outside the knots fails before anything is allocated, so there is nothing to free.
  EXPECT_EQ(-1, odGeDersBasisFunctions(U, 3, 4.0, 1, none));
  EXPECT_EQ(nullptr, none);
}

TEST(OdGeBSplineBasis, DegreeZeroAtTheLastKnotAndBinomials)
{
  const OdGeKnotVector U = clampedCubic();
  // A degree 0 function is 1 on its own knot span. At the last knot the value goes to function 5,
  // the last with a span of nonzero length; 6 and 8 cover only [3, 3] and give 0.
  EXPECT_EQ(1.0, odGeBasisFunction(U, 5, 0, 3.0));
  EXPECT_EQ(0.0, odGeBasisFunction(U, 6, 0, 3.0));
  EXPECT_EQ(0.0, odGeBasisFunction(U, 8, 0, 3.0));
  OdArray<int> table;
  // table and highest are a cache kept by the caller, with -1 for nothing built. The first request
  // fills it up to 10, so the second one, 10 over 5, is served at its very edge.
  int highest = -1;
  EXPECT_EQ(10, odGeBinomial(table, highest, 5, 2));
  EXPECT_EQ(10, highest);
  EXPECT_EQ(252, odGeBinomial(table, highest, 10, 5));
  EXPECT_EQ(-1, odGeBinomial(table, highest, 0, 0));
}

TEST(OdGeDenseLinearAlgebra, ProductsAndSizeMismatch)
{
  OdGeMatrix identity(3);
  identity.setToIdentity();
  OdGeVector v(3);
  v[0] = 1;
  v[1] = 2;
  v[2] = 3;
  v.setToProduct(identity);
  EXPECT_EQ(2.0, v[1]);
  OdGeMatrix two(2);
  // A try block rather than EXPECT_THROW, because the error code is checked too.
  try {
    v.setToProduct(two);
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(eGeneralModelingFailure, e.code());
  }
  // The size is checked before the vector is touched, so the refused product leaves the earlier
  // values.
  EXPECT_EQ(3.0, v[2]);
}

TEST(OdGeDenseLinearAlgebra, TridiagonalSolvers)
{
  OdGePoint3dArray triples, rhs, solution;
  // Triple i holds the diagonal of row i and the two couplings between rows i and i + 1, which is
  // why the last triple has zeros there. With all unknowns 1 the rows sum to 2 + 1 = 3, 1 + 2 + 1
  // = 4 and 1 + 2 = 3.
  triples.append(OdGePoint3d(2, 1, 1));
  triples.append(OdGePoint3d(2, 1, 1));
  triples.append(OdGePoint3d(2, 0, 0));
  // Each point carries three right-hand sides, one per coordinate, solved together.
  rhs.append(OdGePoint3d(3, 3, 3));
  rhs.append(OdGePoint3d(4, 4, 4));
  rhs.append(OdGePoint3d(3, 3, 3));
  odGeSolveTridiagonalTriples(triples, rhs, solution);
  ASSERT_EQ(3u, solution.length());
  for (unsigned i = 0; i < 3; ++i) EXPECT_TRUE(solution[i].isEqualTo(OdGePoint3d(1, 1, 1)));

  // First and last rows hold only their diagonal.
  OdGeMatrix m(3);
  // elementAt takes the column first: (0, 1) and (2, 1) are the neighbours of the diagonal in row
  // 1.
  m.elementAt(0, 0) = 2;
  m.elementAt(0, 1) = 1;
  m.elementAt(1, 1) = 4;
  m.elementAt(2, 1) = 1;
  m.elementAt(2, 2) = 5;
  OdGePoint3dArray b;
  b.append(OdGePoint3d(2, 4, 6));      // x0 = (1, 2, 3)
  b.append(OdGePoint3d(7, 7, 7));      // x0 + 4 x1 + x2
  b.append(OdGePoint3d(10, 10, 10));   // x2 = (2, 2, 2)
  odGeSolveTridiagonal(m, b, solution);
  ASSERT_EQ(3u, solution.length());
  EXPECT_TRUE(solution[0].isEqualTo(OdGePoint3d(1, 2, 3)));
  EXPECT_TRUE(solution[2].isEqualTo(OdGePoint3d(2, 2, 2)));
  // The middle row is solved last from the two ends: (7 - 1 - 2) / 4 = 1, (7 - 2 - 2) / 4 = 0.75
  // and (7 - 3 - 2) / 4 = 0.5.
  EXPECT_TRUE(solution[1].isEqualTo(OdGePoint3d(1, 0.75, 0.5)));
}

TEST(OdGeDenseLinearAlgebra, JacobiConvergesOrReports)
{
  OdGeMatrix a(2);
  // Column first again, so the rows are 4x + y and 2x + 5y. Each diagonal outweighs the rest of
  // its row, which guarantees that the iteration converges.
  a.elementAt(0, 0) = 4;
  a.elementAt(1, 0) = 1;
  a.elementAt(0, 1) = 2;
  a.elementAt(1, 1) = 5;
  OdGeVector b(2), x;
  b[0] = 6;   // 4 x + y with x = 1, y = 2
  b[1] = 12;  // 2 x + 5 y
  odGeSolveJacobi(a, b, 1.0, 1e-12, x);
  EXPECT_NEAR(1, x[0], 1e-10);
  EXPECT_NEAR(2, x[1], 1e-10);
  OdGeMatrix divergent(2);
  // Here the off-diagonal 3 outweighs the diagonal 1, so plain Jacobi steps grow the error
  // threefold each time and the solver must give up with an error.
  divergent.elementAt(0, 0) = 1;
  divergent.elementAt(1, 0) = 3;
  divergent.elementAt(0, 1) = 3;
  divergent.elementAt(1, 1) = 1;
  EXPECT_THROW(odGeSolveJacobi(divergent, b, 1.0, 1e-12, x), OdError);
}

TEST(OdGsDeviceRect, RoundingRectanglesAndCorners)
{
  // Halves round away from zero. Out-of-range values are clamped to the int limits by this form,
  // while odRoundToInt throws.
  EXPECT_EQ(3, odRoundToIntClamped(2.5));
  EXPECT_EQ(-3, odRoundToIntClamped(-2.5));
  EXPECT_EQ(2147483647, odRoundToIntClamped(1e12));
  EXPECT_EQ(-2147483647 - 1, odRoundToIntClamped(-1e12));
  EXPECT_THROW(odRoundToInt(1e12), OdError);
  OdGsDeviceRect r(0, 0, 10, 10);
  r.extendBy(OdGsDeviceRect(-5, 2, 3, 20));
  EXPECT_TRUE(r == OdGsDeviceRect(-5, 0, 10, 20));
  const OdGsDeviceRect fromExtents(OdGeExtents2d(OdGePoint2d(-0.5, 1.4), OdGePoint2d(9.5, 2.6)));
  // Both corners are rounded by the same rule: -0.5 to -1, 1.4 to 1, 9.5 to 10 and 2.6 to 3.
  EXPECT_TRUE(fromExtents == OdGsDeviceRect(-1, 1, 10, 3));
  OdGePoint3d corners[8];
  // The return value tells a box flat in z (0) from one with height (1). For the flat box only the
  // rectangle's corners are looked at.
  EXPECT_EQ(0, odGeBoxCorners(corners, OdGeExtents3d(OdGePoint3d(0, 0, 2), OdGePoint3d(1, 1, 2))));
  EXPECT_TRUE(corners[2].isEqualTo(OdGePoint3d(1, 1, 2)));
  EXPECT_EQ(1, odGeBoxCorners(corners, OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 3))));
  EXPECT_TRUE(corners[7].isEqualTo(OdGePoint3d(1, 0, 3)));
}

TEST(OdGePolynomial, SolveQuadraticReportsTheKindOfSolution)
{
  struct QuadraticCase
  {
    const char* name;
    double a, b, c;
    // A positive status is the number of distinct real roots; zero and negative values tell the
    // remaining kinds apart.
    int status;
    double x1, x2;  // compared where the status defines them
  };
  const QuadraticCase cases[] = {
      {"two roots, larger first", 1, -3, 2, 2, 2, 1},
      {"double root", 1, 2, 1, 1, -1, -1},
      {"complex: real and imaginary part", 1, 0, 1, 0, 0, 1},
      {"linear", 0, 2, -4, -1, 2, 0},
      {"no solution", 0, 0, 1, -2, 0, 0},
      {"every x", 0, 0, 0, -3, 0, 0},
  };
  for (const QuadraticCase& c : cases) {
    SCOPED_TRACE(c.name);
    // 7 is not a result of any case, so an output that was left alone can be recognized.
    double x1 = 7, x2 = 7;
    EXPECT_EQ(c.status, solveQuadratic(c.a, c.b, c.c, x1, x2));
    // x1 is defined from status -1 up and x2 from 0 up. For the linear equation 2x - 4 = 0 only x1
    // = 2 is written and x2 must still be 7.
    if (c.status >= -1) { EXPECT_DOUBLE_EQ(c.x1, x1); }
    if (c.status >= 0) { EXPECT_DOUBLE_EQ(c.x2, x2); }
    if (c.status == -1) { EXPECT_EQ(7.0, x2); }
  }
}
