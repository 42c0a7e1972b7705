// B-spline basis functions (Cox-de Boor), knot spans and binomial coefficients.
#include "geometry/OdGeBSplineBasis.h"
#include "geometry/OdGeKnotVector.h"
#include "runtime/OdAlloc.h"
#include "runtime/OdError.h"
#include <cmath>

// Evaluates B-spline basis functions and their derivatives over a knot vector, with the span
// search, matrices and binomial table that go with them. A caller finds the span of u first and
// passes it to odGeBasisFunctions, which fills the p + 1 values of that span;
// odGeDersBasisFunctions does its own search and adds derivative rows. The single-function
// evaluators take no span and recurse on the degree instead. Nothing is remembered between calls:
// the derivative matrix and the binomial triangle are held by the caller.
int odGeFindSpan(double u, const OdGeKnotVector& U, int p)
{
  const int m = U.length() - 1;
  const int n = m - p - 1;
  // Fewer than p + 2 knots define no basis function; leaving here also keeps the two knot reads
  // below within the vector.
  if (n < 0 || p < 0) return -1;
  const double end = U[n + 1], start = U[p];
  if (std::fabs(u - end) <= 1e-10)
    u = end;
  else if (std::fabs(u - start) <= 1e-10)
    u = start;
  // Spans are half-open, so the end of the range is assigned to the last span, n. With knots 0 0 0
  // 1 2 2 2 and p = 2, n is 3 and u = 2 gives 3.
  if (std::fabs(u - end) <= 1e-10) return n;
  if (!(u >= start && u <= end)) return -1;  // outside the range, or not a number
  // U[low] <= u < U[high] holds throughout and the interval halves each step, so the search ends
  // after log2(n) steps even where the knots are out of order or not numbers (a damaged file's).
  int low = p, high = n + 1;
  while (high - low > 1) {
    const int mid = low + (high - low) / 2;
    if (u < U[mid])
      high = mid;
    else
      low = mid;
  }
  // With the same knots, u = 0.5 gives span 2 and u = 1 gives span 3: a parameter on an inner knot
  // belongs to the span that starts there.
  return low;
}

// The Cox-de Boor recurrence over work rows that the caller provides.
static void basisInto(int i, double u, int p, const OdGeKnotVector& U, double* N, double* l, double* r)
{
  // Raises the degree one step per pass, in place: after pass j, N[0..j] holds the values of
  // degree j. For p = 1, knots 0 0 1 1, i = 1 and u = 0.25, l[1] is 0.25 and r[1] is 0.75, so N
  // becomes 0.75, 0.25.
  N[0] = 1.0;
  for (int j = 1; j <= p; ++j) {
    l[j] = u - U[i + 1 - j];
    r[j] = U[i + j] - u;
    double saved = 0.0;
    for (int k = 0; k < j; ++k) {
      // The divisor is a knot difference that covers span i, so with ordered knots it is zero only
      // if that span is empty.
      const double t = N[k] / (r[k + 1] + l[j - k]);
      N[k] = saved + r[k + 1] * t;
      saved = l[j - k] * t;
    }
    N[j] = saved;
  }
}

void odGeBasisFunctions(int i, double u, int p, const OdGeKnotVector& U, double* values)
{
  // The work rows are indexed from 1 to p, so 32 entries serve degrees up to 31; higher degrees
  // take the arrays below.
  if (p < 32) {
    double l[32], r[32];
    basisInto(i, u, p, U, values, l, r);
    return;
  }
  OdGeDoubleArray left, right;
  left.resize(OdUInt32(p + 1), 0.0);
  right.resize(OdUInt32(p + 1), 0.0);
  basisInto(i, u, p, U, values, left.mutableData(), right.mutableData());
}

void odGeBasisFunctions(int i, double u, int p, const OdGeKnotVector& U, OdGeDoubleArray& values)
{
  values.resize(OdUInt32(p + 1), 0.0);
  odGeBasisFunctions(i, u, p, U, values.mutableData());
}

double** odGeAllocMatrix2d(int rows, int columns)
{
  // Widening before multiplying matters: 100000 x 100000 cells do not fit in 32 bits. Negative
  // counts are taken as 0.
  const OdUInt64 cells = OdUInt64(rows > 0 ? rows : 0) * OdUInt64(columns > 0 ? columns : 0);
  const OdUInt64 bytes = cells * sizeof(double);
  // An impossible size fails the allocation instead of wrapping around.
  void* block = odMemoryAllocSized(bytes ? bytes : 1);
  double** table = static_cast<double**>(odMemoryAlloc(OdInt32((rows + 1) * sizeof(double*))));
  if (!block || !table) {
    odMemoryFree(block);
    odMemoryFree(table);
    throw OdError(eOutOfMemory);
  }
  for (int r = 0; r < rows; ++r) table[r] = static_cast<double*>(block) + OdUInt64(r) * columns;
  table[rows] = nullptr;
  // With no rows, table[0] is the null terminator and nothing would point to the block any more,
  // so it is released here.
  if (rows == 0) odMemoryFree(block);
  return table;
}

void odGeFreeMatrix2d(double**& matrix)
{
  if (!matrix) return;
  // Row 0 points to the start of the single block, so this one call releases all the cells.
  // Callers must therefore leave matrix[0] unchanged; it is null for a matrix without rows.
  if (matrix[0]) odMemoryFree(matrix[0]);
  odMemoryFree(matrix);
  matrix = nullptr;
}

int odGeDersBasisFunctions(const OdGeKnotVector& U, int p, double u, int k, double**& ders)
{
  const int i = odGeFindSpan(u, U, p);
  if (i == -1) return -1;
  ders = odGeAllocMatrix2d(p + 1, p + 1);
  // ndu keeps two triangles: below the diagonal the knot differences, on and above it the basis
  // values, with column j holding those of degree j. The derivative loop reads both.
  double** ndu = odGeAllocMatrix2d(p + 1, p + 1);
  // Two rows are enough because the coefficients of derivative q depend just on those of q - 1; s1
  // and s2 swap the roles of old and new row.
  double** a = odGeAllocMatrix2d(2, p + 1);
  OdGeDoubleArray leftArray, rightArray;
  leftArray.resize(OdUInt32(p + 1), 0.0);
  rightArray.resize(OdUInt32(p + 1), 0.0);
  double* left = leftArray.mutableData();
  double* right = rightArray.mutableData();
  for (int r = 0; r <= p; ++r)
    for (int c = 0; c <= p; ++c) ders[r][c] = ndu[r][c] = 0.0;
  ndu[0][0] = 1.0;
  for (int j = 1; j <= p; ++j) {
    left[j] = u - U[i + 1 - j];
    right[j] = U[i + j] - u;
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      ndu[j][r] = right[r + 1] + left[j - r];
      // A knot difference within 1e-10 makes the term 0 instead of dividing by it.
      const double t = std::fabs(ndu[j][r]) > 1e-10 ? ndu[r][j - 1] / ndu[j][r] : 0.0;
      ndu[r][j] = saved + right[r + 1] * t;
      saved = left[j - r] * t;
    }
    ndu[j][j] = saved;
  }
  for (int j = 0; j <= p; ++j) ders[0][j] = ndu[j][p];
  for (int r = 0; r <= p; ++r) {
    int s1 = 0, s2 = 1;
    a[0][0] = 1.0;
    for (int q = 1; q <= k; ++q) {
      double d = 0.0;
      const int rk = r - q, pk = p - q;
      if (r >= q) {
        a[s2][0] = a[s1][0] / ndu[pk + 1][rk];
        d = a[s2][0] * ndu[rk][pk];
      }
      // j1 and j2 clip the inner terms so that rk + j stays within the columns that ndu has for
      // degree pk.
      const int j1 = rk >= -1 ? 1 : -rk;
      const int j2 = (r - 1 <= pk) ? q - 1 : p - r;
      for (int j = j1; j <= j2; ++j) {
        a[s2][j] = (a[s1][j] - a[s1][j - 1]) / ndu[pk + 1][rk + j];
        d += a[s2][j] * ndu[rk + j][pk];
      }
      if (r <= pk) {
        a[s2][q] = -a[s1][q - 1] / ndu[pk + 1][r];
        d += a[s2][q] * ndu[r][pk];
      }
      ders[q][r] = d;
      const int t = s1;
      s1 = s2;
      s2 = t;
    }
  }
  // The loop above leaves out the factor p (p - 1) ... (p - q + 1). For p = 3 the rows 1, 2 and 3
  // are multiplied by 3, 6 and 6.
  double factor = p;
  for (int q = 1; q <= k; ++q) {
    for (int j = 0; j <= p; ++j) ders[q][j] *= factor;
    factor *= (p - q);
  }
  odGeFreeMatrix2d(ndu);
  odGeFreeMatrix2d(a);
  return i;
}

double odGeBasisFunction(const OdGeKnotVector& U, int i, int p, double u)
{
  const double t = U.tolerance();
  if (p == 0) {
    if (U[i] <= u && u < U[i + 1]) return 1.0;
    // The end parameter counts for the last non-empty span alone. With knots 0 0 1 1 and u = 1, i
    // = 1 gives 1, while i = 2 is an empty span and gives 0.
    return (u == U[i + 1] && U[i + 1] == U.endParam() && U[i] < U[i + 1]) ? 1.0 : 0.0;
  }
  double left = 0.0, right = 0.0;
  const double dl = U[i + p] - U[i], dr = U[i + p + 1] - U[i + 1];
  // Both terms recurse, so the number of calls roughly doubles with each degree.
  if (std::fabs(dl) > t) left = odGeBasisFunction(U, i, p - 1, u) * (u - U[i]) / dl;
  if (std::fabs(dr) > t) right = odGeBasisFunction(U, i + 1, p - 1, u) * (U[i + p + 1] - u) / dr;
  return left + right;
}

double odGeBasisFunctionDeriv1(const OdGeKnotVector& U, int i, int p, double u)
{
  if (p == 0) return 0.0;
  const double t = U.tolerance();
  double left = 0.0, right = 0.0;
  const double dl = U[i + p] - U[i], dr = U[i + p + 1] - U[i + 1];
  // Product rule on N(u) * (u - U[i]) / dl; the right-hand term has a minus sign because U[i + p +
  // 1] - u falls as u grows.
  if (std::fabs(dl) > t)
    left = (odGeBasisFunction(U, i, p - 1, u) + odGeBasisFunctionDeriv1(U, i, p - 1, u) * (u - U[i])) / dl;
  if (std::fabs(dr) > t)
    right = (odGeBasisFunctionDeriv1(U, i + 1, p - 1, u) * (U[i + p + 1] - u) - odGeBasisFunction(U, i + 1, p - 1, u)) / dr;
  return left + right;
}

double odGeBasisFunctionDeriv2(const OdGeKnotVector& U, int i, int p, double u)
{
  // Degrees 0 and 1 are at most linear within a span, so the second derivative is 0.
  if (p <= 1) return 0.0;
  const double t = U.tolerance();
  double left = 0.0, right = 0.0;
  const double dl = U[i + p] - U[i], dr = U[i + p + 1] - U[i + 1];
  if (std::fabs(dl) > t)
    left = (2.0 * odGeBasisFunctionDeriv1(U, i, p - 1, u) + odGeBasisFunctionDeriv2(U, i, p - 1, u) * (u - U[i])) / dl;
  if (std::fabs(dr) > t)
    right = (odGeBasisFunctionDeriv2(U, i + 1, p - 1, u) * (U[i + p + 1] - u) -
             2.0 * odGeBasisFunctionDeriv1(U, i + 1, p - 1, u)) / dr;
  return left + right;
}

int odGeBinomial(OdArray<int>& table, int& h, int n, int k)
{
  const int e = n > k ? n : k;
  if (e <= 0) return -1;
  if (h < e) {
    // Rows 0 to e + 5 take (e + 6)(e + 7) / 2 entries. The five spare rows save refilling when n
    // grows slowly: a first call with e = 4 makes 55 entries and sets h to 9.
    table.resize(OdUInt32((e + 6) * (e + 7) / 2), 0);
    int* t = table.mutableData();
    if (h < 0) {
      t[0] = t[1] = t[2] = 1;
      h = 1;
    }
    // Filling resumes after row h and reads that row, so table and h must stay together between
    // calls.
    for (int r = h + 1; r <= e + 5; ++r) {
      const int base = r * (r + 1) / 2, above = (r - 1) * r / 2;
      t[base] = t[base + r] = 1;
      for (int c = 1; c < r; ++c) t[base + c] = t[above + c - 1] + t[above + c];
    }
    h = e + 5;
  }
  // Row n starts at n (n + 1) / 2: C(4, 2) is entry 10 + 2 = 12, which holds 6.
  return table[OdUInt32(n * (n + 1) / 2 + k)];
}
