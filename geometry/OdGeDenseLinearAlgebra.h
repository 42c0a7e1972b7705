// OdGeVector and OdGeMatrix: dense vectors and square matrices, and the linear solvers of the
// curve fitting code (relaxed Jacobi, diagonal-row reduction, tridiagonal elimination).
#pragma once
#include "geometry/OdGeArrays.h"

class OdGeMatrix;

// A vector of doubles sharing its buffer with copies until one writes.
class OdGeVector : public OdGeDoubleArray
{
public:
  OdGeVector() = default;
  explicit OdGeVector(OdUInt32 size) { resize(size, 0.0); }
  OdGeVector(const OdGeVector&) = default;
  OdGeVector& operator=(const OdGeVector&) = default;
  virtual ~OdGeVector();

  // Element-wise over the shorter length.
  OdGeVector& operator+=(const OdGeVector& v);
  OdGeVector& operator-=(const OdGeVector& v);
  OdGeVector& operator*=(double s);
  OdGeVector& operator/=(double s);
  // matrix x this; a size mismatch reports 144 and leaves the vector unchanged.
  OdGeVector& setToProduct(const OdGeMatrix& m);
};

// An n x n matrix held row by row: row i, column j at index i n + j.
class OdGeMatrix : public OdGeDoubleArray
{
public:
  explicit OdGeMatrix(int n = 0);
  OdGeMatrix(const OdGeMatrix&) = default;
  OdGeMatrix& operator=(const OdGeMatrix&) = default;
  virtual ~OdGeMatrix();

  int size() const { return m_n; }
  // Column first; the invalid-index error past the end.
  double element(int column, int row) const { return getAt(OdUInt32(row * m_n + column)); }
  double& elementAt(int column, int row) { return at(OdUInt32(row * m_n + column)); }
  // A size mismatch reports 144 and changes nothing.
  OdGeMatrix& operator+=(const OdGeMatrix& m);
  OdGeMatrix& setToIdentity();

private:
  int m_n;
};

// x starts as b; at most 500 relaxed iterations, ending when the change is <= eps. A
// non-converging run reports 144 when its last change is at least 1.
void odGeSolveJacobi(const OdGeMatrix& a, const OdGeVector& b, double relaxation, double eps, OdGeVector& x);
// Solves and removes a first or last row holding only its diagonal entry; false when neither.
bool odGeReduceDiagonalRow(OdGeMatrix& m, OdGePoint3d*& rhs, OdGePoint3d*& solution);
// Reductions, then elimination on the three diagonals (no pivoting).
void odGeSolveTridiagonal(const OdGeMatrix& m, const OdGePoint3dArray& rhs, OdGePoint3dArray& solution);
// Entry k of the triples: (diagonal of row k, super-diagonal of row k, sub-diagonal of row k + 1).
void odGeSolveTridiagonalTriples(const OdGePoint3dArray& triples, const OdGePoint3dArray& rhs,
                                 OdGePoint3dArray& solution);
