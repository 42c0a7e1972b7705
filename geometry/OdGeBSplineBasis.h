// B-spline basis functions, knot spans and binomial coefficients over a knot vector.
#pragma once
#include "geometry/OdGeArrays.h"

class OdGeKnotVector;

// Span index in [p, n - 1] (n + 1 control points), or -1 outside the knot range. A parameter
// within 1e-10 of either end of the range is snapped onto it.
int odGeFindSpan(double u, const OdGeKnotVector& knots, int degree);
// The p + 1 non-zero basis values N[i-p..i] at u; the span must come from odGeFindSpan.
void odGeBasisFunctions(int span, double u, int degree, const OdGeKnotVector& knots, OdGeDoubleArray& values);
// The same into a caller's buffer of degree + 1 values, without allocating for degrees up to 31.
void odGeBasisFunctions(int span, double u, int degree, const OdGeKnotVector& knots, double* values);
// Allocates ders as (p + 1) x (p + 1) (free with odGeFreeMatrix2d); row q holds the q-th
// derivatives for q <= order (order <= degree). Returns the span, or -1 without allocating.
int odGeDersBasisFunctions(const OdGeKnotVector& knots, int degree, double u, int order, double**& ders);
// N(i, p)(u) and its first and second derivatives by the recursive definition; a knot
// difference within the knot tolerance makes its term 0.
double odGeBasisFunction(const OdGeKnotVector& knots, int i, int degree, double u);
double odGeBasisFunctionDeriv1(const OdGeKnotVector& knots, int i, int degree, double u);
double odGeBasisFunctionDeriv2(const OdGeKnotVector& knots, int i, int degree, double u);
// C(n, k) from a row-by-row triangle kept by the caller (highestRow starts at -1); -1 when both
// n and k are not above 0.
int odGeBinomial(OdArray<int>& table, int& highestRow, int n, int k);
// One block of rows x columns doubles and a null-terminated table of row pointers; throws
// OdError eOutOfMemory when the memory is not there.
double** odGeAllocMatrix2d(int rows, int columns);
void odGeFreeMatrix2d(double**& matrix);
