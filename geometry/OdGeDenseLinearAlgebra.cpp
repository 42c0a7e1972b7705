// Dense vectors, square matrices and the banded linear solvers.
#include "geometry/OdGeDenseLinearAlgebra.h"
#include "geometry/OdGeGlobals.h"
#include <cmath>

// Does element-wise vector and matrix arithmetic and solves linear systems, either by relaxed
// iteration or by elimination. setToProduct carries each pass of odGeSolveJacobi, while
// odGeSolveTridiagonal strips rows with odGeReduceDiagonalRow and gives the rest to eliminate,
// which odGeSolveTridiagonalTriples calls directly. Matrix access takes the column first, so
// element(j, i) is row i, column j. The tridiagonal solvers have points as unknowns, which solves
// x, y and z in one run.
OdGeVector::~OdGeVector() = default;

OdGeVector& OdGeVector::operator+=(const OdGeVector& v)
{
  // With lengths 3 and 2 the first two elements change and the third stays.
  const OdUInt32 n = length() < v.length() ? length() : v.length();
  for (OdUInt32 i = 0; i < n; ++i) (*this)[i] += v[i];
  return *this;
}

OdGeVector& OdGeVector::operator-=(const OdGeVector& v)
{
  const OdUInt32 n = length() < v.length() ? length() : v.length();
  for (OdUInt32 i = 0; i < n; ++i) (*this)[i] -= v[i];
  return *this;
}

OdGeVector& OdGeVector::operator*=(double s)
{
  for (OdUInt32 i = 0; i < length(); ++i) (*this)[i] *= s;
  return *this;
}

OdGeVector& OdGeVector::operator/=(double s)
{
  for (OdUInt32 i = 0; i < length(); ++i) (*this)[i] /= s;
  return *this;
}

OdGeVector& OdGeVector::setToProduct(const OdGeMatrix& m)
{
  const int n = m.size();
  if (OdUInt32(n) != length()) {
    odGeErrorFunc(eGeneralModelingFailure);
    return *this;
  }
  // Each sum reads the whole old vector, so the results are gathered apart. For rows (1, 2) and
  // (3, 4) times (5, 6) they are 17 and 39; writing in place would feed 17 into the second sum.
  OdGeVector r{OdUInt32(n)};
  for (int i = 0; i < n; ++i) {
    double sum = 0.0;
    for (int j = 0; j < n; ++j) sum += m.element(j, i) * getAt(OdUInt32(j));
    r[OdUInt32(i)] = sum;
  }
  *this = r;
  return *this;
}

// A negative size becomes 0, which gives an empty matrix instead of a huge element count.
OdGeMatrix::OdGeMatrix(int n) : m_n(n > 0 ? n : 0)
{
  resize(OdUInt32(m_n * m_n), 0.0);
}

OdGeMatrix::~OdGeMatrix() = default;

OdGeMatrix& OdGeMatrix::operator+=(const OdGeMatrix& m)
{
  if (m.m_n != m_n) {
    odGeErrorFunc(eGeneralModelingFailure);
    return *this;
  }
  for (OdUInt32 i = 0; i < length(); ++i) (*this)[i] += m[i];
  return *this;
}

OdGeMatrix& OdGeMatrix::setToIdentity()
{
  for (int r = 0; r < m_n; ++r)
    for (int c = 0; c < m_n; ++c) elementAt(c, r) = r == c ? 1.0 : 0.0;
  return *this;
}

void odGeSolveJacobi(const OdGeMatrix& a, const OdGeVector& b, double w, double eps, OdGeVector& x)
{
  const int n = a.size();
  OdGeMatrix iteration(n);
  OdGeVector c(b);
  // Rewrites a x = b as x = iteration x + c: each row is divided by its diagonal entry, which must
  // not be 0, and the other entries change sign.
  for (int i = 0; i < n; ++i) {
    const double diag = a.element(i, i);
    for (int j = 0; j < n; ++j) iteration.elementAt(j, i) = i == j ? 0.0 : -a.element(j, i) / diag;
    c[OdUInt32(i)] /= diag;
  }
  // With a = (4), b = (8) and w = 1, c is 2: x goes from 8 to 2 with a change of 6, then stays at
  // 2 with a change of 0, which ends the loop for any eps from 0 up.
  x = b;
  int iterations = 0;
  double change = 0.0;
  for (;;) {
    if (iterations > 500) {
      // When the passes run out with a last change below 1, the current x is returned without an
      // error.
      if (change >= 1.0) odGeErrorFunc(eGeneralModelingFailure);
      return;
    }
    const OdGeVector old(x);
    OdGeVector y(x);
    y.setToProduct(iteration);
    y += c;
    OdGeVector next{OdUInt32(n)};
    change = 0.0;
    for (OdUInt32 i = 0; i < OdUInt32(n); ++i) {
      // w = 1 takes the new value as it is; a smaller positive w keeps part of the old one.
      next[i] = w * y[i] + (1.0 - w) * old[i];
      const double d = std::fabs(old[i] - next[i]);
      if (d > change) change = d;
    }
    x = next;
    ++iterations;
    if (change <= eps) return;
  }
}

// The lower-right (first = 1) or upper-left (first = 0) part of size n - 1.
static OdGeMatrix minorOf(const OdGeMatrix& m, int first)
{
  const int n = m.size() - 1;
  OdGeMatrix r(n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) r.elementAt(j, i) = m.element(j + first, i + first);
  return r;
}

bool odGeReduceDiagonalRow(OdGeMatrix& m, OdGePoint3d*& rhs, OdGePoint3d*& sol)
{
  const int n = m.size();
  if (n == 0) return false;
  bool rowZero = true;
  // For n = 1 this loop does not run, so a single row with a non-zero diagonal is solved here too.
  for (int c = 1; c < n && rowZero; ++c) rowZero = m.element(c, 0) == 0.0;
  if (rowZero && m.element(0, 0) != 0.0) {
    sol[0] = rhs[0] / m.element(0, 0);
    // Moves the solved unknown to the right-hand side of the other rows, which must happen before
    // its column is dropped. Rows 2x = 6 and x + 4y = 11 give x = 3 and leave 4y = 8.
    for (int r = 1; r < n; ++r) rhs[r] -= sol[0].asVector() * m.element(0, r);
    // The pointers belong to the caller and move with the matrix, so index 0 again means its first
    // row. Removing the last row needs no such move.
    ++rhs;
    ++sol;
    m = minorOf(m, 1);
    return true;
  }
  rowZero = true;
  for (int c = 0; c < n - 1 && rowZero; ++c) rowZero = m.element(c, n - 1) == 0.0;
  if (rowZero && m.element(n - 1, n - 1) != 0.0) {
    sol[n - 1] = rhs[n - 1] / m.element(n - 1, n - 1);
    for (int r = 0; r < n - 1; ++r) rhs[r] -= sol[n - 1].asVector() * m.element(n - 1, r);
    m = minorOf(m, 0);
    return true;
  }
  return false;
}

// Elimination on the three diagonals: diag(k), upper(k) = (k, k+1), lower(k) = (k, k-1).
template <class Diag, class Upper, class Lower>
static void eliminate(int m, Diag diag, Upper upper, Lower lower, const OdGePoint3d* rhs, OdGePoint3d* x)
{
  if (m <= 0) return;
  // A single row has no neighbours; the general path would ask for upper(0) and lower(0), which
  // lie outside it.
  if (m == 1) {
    x[0] = rhs[0] / diag(0);
    return;
  }
  OdGeDoubleArray cArray;
  cArray.resize(OdUInt32(m), 0.0);
  OdGePoint3dArray dArray;
  dArray.resize(OdUInt32(m));
  double* c = cArray.mutableData();
  OdGePoint3d* d = dArray.mutableData();
  // Turns row k into x[k] = d[k] + c[k] x[k + 1]. Rows (2, 1 | 4) and (1, 3 | 7) give c[0] = -0.5
  // and d[0] = 2, then x[1] = 5 / 2.5 = 2 and x[0] = 1.
  c[0] = -upper(0) / diag(0);
  d[0] = rhs[0] / diag(0);
  for (int k = 1; k <= m - 2; ++k) {
    // The diagonal left after x[k - 1] is replaced by its expression; with no pivoting, it must
    // not be 0.
    const double q = lower(k) * c[k - 1] + diag(k);
    c[k] = -upper(k) / q;
    d[k] = (rhs[k] - d[k - 1].asVector() * lower(k)) / q;
  }
  x[m - 1] = (rhs[m - 1] - d[m - 2].asVector() * lower(m - 1)) / (lower(m - 1) * c[m - 2] + diag(m - 1));
  // Runs backwards because each unknown needs the one after it.
  for (int k = m - 2; k >= 0; --k) x[k] = d[k] + x[k + 1].asVector() * c[k];
}

void odGeSolveTridiagonal(const OdGeMatrix& matrix, const OdGePoint3dArray& rhsIn, OdGePoint3dArray& solution)
{
  // The reduction overwrites both the matrix and the right-hand sides, so it works on copies.
  OdGeMatrix m(matrix);
  OdGePoint3dArray rhsCopy(rhsIn);
  solution.resize(rhsIn.length());
  OdGePoint3d* rhs = rhsCopy.mutableData();
  OdGePoint3d* sol = solution.mutableData();
  // Leaves rhs and sol at the first unsolved row. A tridiagonal 4 x 4 system with only diagonal
  // entries in its end rows, but coupled middle rows, shrinks to 2 x 2 with sol at solution[1].
  while (odGeReduceDiagonalRow(m, rhs, sol)) {
  }
  const OdGeMatrix& a = m;
  eliminate(
      a.size(), [&](int k) { return a.element(k, k); }, [&](int k) { return a.element(k + 1, k); },
      [&](int k) { return a.element(k - 1, k); }, rhs, sol);
}

void odGeSolveTridiagonalTriples(const OdGePoint3dArray& triples, const OdGePoint3dArray& rhs,
                                 OdGePoint3dArray& solution)
{
  const int n = int(triples.length());
  // Returns before the resize, so with no triples the solution keeps its old contents.
  if (n == 0) return;
  solution.resize(OdUInt32(n));
  const OdGePoint3d* t = triples.getPtr();
  // The sub-diagonal of row k sits in triple k - 1, hence the shifted index; y and z of the last
  // triple are not read.
  eliminate(
      n, [&](int k) { return t[k].x; }, [&](int k) { return t[k].y; }, [&](int k) { return t[k - 1].z; },
      rhs.getPtr(), solution.mutableData());
}
