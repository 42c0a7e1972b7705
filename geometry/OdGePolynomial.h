// OdGePolynomial and the closed-form real-root solvers for degrees 2 to 4.
#pragma once
#include "geometry/OdGeArrays.h"

// Coefficients with the constant term first; empty is the zero polynomial.
class OdGePolynomial : public OdGeDoubleArray
{
public:
  OdGePolynomial() = default;
  double evaluate(double x) const;
  static void add(const OdGePolynomial& p, const OdGePolynomial& q, OdGePolynomial& sum);
  static void multiply(const OdGePolynomial& p, const OdGePolynomial& q, OdGePolynomial& product);
  void derivative(OdGePolynomial& result) const;
  // Drops leading coefficients below eps in absolute value (all may go).
  void trim(double eps);
  // Divides by the leading coefficient (no check for zero).
  void makeMonic();
  // Largest absolute coefficient of degree 1 and higher; 0 when none.
  double maxCoefficient() const;
  // Real roots for degree 1 to 4, unsorted; none for other degrees.
  void roots(OdGeDoubleArray& result) const;
};

// Real roots of x^2 + a x + b = 0; returns their count (0 to 2).
int odGeSolveQuadratic(double a, double b, double* roots);
// Real roots of x^3 + a x^2 + b x + c = 0 (1 to 3).
int odGeSolveCubic(double a, double b, double c, double* roots);
// Real roots of x^4 + a x^2 + b x + c = 0 (0 to 4).
int odGeSolveDepressedQuartic(double a, double b, double c, double* roots);
// Real roots of x^4 + a x^3 + b x^2 + c x + d = 0 (0 to 4).
int odGeSolveQuartic(double* roots, double a, double b, double c, double d);

// Roots of a x^2 + b x + c = 0 with exact comparisons to 0. Returns 2 for two real roots, 1 for a
// double root (in both outputs), 0 for complex roots (x1 the real part, x2 the imaginary part),
// -1 for a linear equation (root in x1), -2 when there is no solution and -3 when every x solves it.
int solveQuadratic(double a, double b, double c, double& x1, double& x2);
