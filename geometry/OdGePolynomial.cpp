// OdGePolynomial: arithmetic and the closed-form quadratic, cubic and quartic solvers.
#include "geometry/OdGePolynomial.h"
#include <cmath>

double OdGePolynomial::evaluate(double x) const
{
  double sum = 0.0, power = 1.0;
  for (OdUInt32 i = 0; i < length(); ++i) {
    sum += getAt(i) * power;
    power *= x;
  }
  return sum;
}

void OdGePolynomial::add(const OdGePolynomial& p, const OdGePolynomial& q, OdGePolynomial& sum)
{
  const OdGePolynomial& longer = p.length() >= q.length() ? p : q;
  const OdGePolynomial& shorter = p.length() >= q.length() ? q : p;
  OdGePolynomial r;
  r.resize(longer.length(), 0.0);
  for (OdUInt32 i = 0; i < longer.length(); ++i)
    r[i] = longer.getAt(i) + (i < shorter.length() ? shorter.getAt(i) : 0.0);
  sum = r;
}

void OdGePolynomial::multiply(const OdGePolynomial& p, const OdGePolynomial& q, OdGePolynomial& product)
{
  OdGePolynomial r;
  if (!p.isEmpty() && !q.isEmpty()) {
    r.resize(p.length() + q.length() - 1, 0.0);
    for (OdUInt32 i = 0; i < p.length(); ++i)
      for (OdUInt32 j = 0; j < q.length(); ++j) r[i + j] += p.getAt(i) * q.getAt(j);
  }
  product = r;
}

void OdGePolynomial::derivative(OdGePolynomial& result) const
{
  OdGePolynomial r;
  if (length() >= 2) {
    r.resize(length() - 1, 0.0);
    for (OdUInt32 i = 1; i < length(); ++i) r[i - 1] = double(i) * getAt(i);
  }
  result = r;
}

void OdGePolynomial::trim(double eps)
{
  OdUInt32 n = length();
  while (n > 0 && std::fabs(getAt(n - 1)) < eps) --n;
  resize(n);
}

void OdGePolynomial::makeMonic()
{
  if (isEmpty()) return;
  const double lead = last();
  for (OdUInt32 i = 0; i < length(); ++i) (*this)[i] /= lead;
}

double OdGePolynomial::maxCoefficient() const
{
  double m = 0.0;
  for (OdUInt32 i = 1; i < length(); ++i)
    if (std::fabs(getAt(i)) > m) m = std::fabs(getAt(i));
  return m;
}

void OdGePolynomial::roots(OdGeDoubleArray& result) const
{
  double r[4];
  int count = 0;
  const double* c = getPtr();
  switch (length()) {
    case 2:
      r[0] = -c[0] / c[1];
      count = 1;
      break;
    case 3:
      count = odGeSolveQuadratic(c[1] / c[2], c[0] / c[2], r);
      break;
    case 4:
      count = odGeSolveCubic(c[2] / c[3], c[1] / c[3], c[0] / c[3], r);
      break;
    case 5:
      count = odGeSolveQuartic(r, c[3] / c[4], c[2] / c[4], c[1] / c[4], c[0] / c[4]);
      break;
    default:
      break;
  }
  result.clear();
  for (int i = 0; i < count; ++i) result.append(r[i]);
}

int odGeSolveQuadratic(double a, double b, double* roots)
{
  const double d = a * a - 4.0 * b;
  if (std::fabs(d) < 1e-10) {
    roots[0] = -a / 2.0;
    return 1;
  }
  if (d < 0.0) return 0;
  const double s = std::sqrt(d);
  roots[0] = (s - a) / 2.0;
  roots[1] = (-a - s) / 2.0;
  return 2;
}

int odGeSolveCubic(double a, double b, double c, double* roots)
{
  const double q = (a * a - 3.0 * b) / 9.0;
  const double r = (2.0 * a * a * a - 9.0 * a * b + 27.0 * c) / 54.0;
  if (q * q * q > r * r) {
    const double ratio = r / (std::sqrt(q) * q);
    const double theta = ratio <= -1.0 ? M_PI : (ratio >= 1.0 ? 0.0 : std::acos(ratio));
    const double m = -2.0 * std::sqrt(q);
    roots[0] = m * std::cos(theta / 3.0) - a / 3.0;
    roots[1] = m * std::cos(theta / 3.0 + 2.0943951023931953) - a / 3.0;
    roots[2] = m * std::cos(theta / 3.0 - 2.0943951023931953) - a / 3.0;
    return 3;
  }
  double m = std::pow(std::fabs(r) + std::sqrt(r * r - q * q * q), 0.3333333333333333);
  if (r < 0.0) m = -m;
  const double big = -m;
  const double small = std::fabs(m) > 1e-10 ? q / big : 0.0;
  roots[0] = big + small - a / 3.0;
  if (std::fabs(big - small) < 0.1) {
    roots[1] = -(big + small) / 2.0 - a / 3.0;
    return 2;
  }
  return 1;
}

int odGeSolveDepressedQuartic(double a, double b, double c, double* roots)
{
  if (b != 0.0) {
    double z[3];
    const int n = odGeSolveCubic(2.0 * a, a * a - 4.0 * c, -b * b, z);
    double g = z[0];
    if (n == 3) {
      if (z[1] > g) g = z[1];
      if (z[2] > g) g = z[2];
    }
    if (g < 0.0) return 0;
    const double h = std::sqrt(g), e = a + g;
    int count = odGeSolveQuadratic(h, (e - b / h) / 2.0, roots);
    count += odGeSolveQuadratic(-h, (e + b / h) / 2.0, roots + count);
    return count;
  }
  double z[2];
  const int n = odGeSolveQuadratic(a, c, z);
  int count = 0;
  for (int i = 0; i < n; ++i) {
    if (z[i] >= 0.0) {
      roots[count++] = std::sqrt(z[i]);
      roots[count++] = -std::sqrt(z[i]);
    }
  }
  return count;
}

int odGeSolveQuartic(double* roots, double a, double b, double c, double d)
{
  if (a == 0.0) return odGeSolveDepressedQuartic(b, c, d, roots);
  if (d == 0.0) {
    roots[0] = 0.0;
    return 1 + odGeSolveCubic(a, b, c, roots + 1);
  }
  const double f = a / 4.0;
  const int n = odGeSolveDepressedQuartic(b - 6.0 * f * f, c + 8.0 * f * f * f - 2.0 * b * f,
                                          d + b * f * f - 3.0 * f * f * f * f - c * f, roots);
  for (int i = 0; i < n; ++i) roots[i] -= f;
  return n;
}

int solveQuadratic(double a, double b, double c, double& x1, double& x2)
{
  if (a == 0.0) {
    if (b == 0.0) return c != 0.0 ? -2 : -3;
    x1 = -c / b;
    return -1;
  }
  const double d = b * b - 4.0 * a * c;
  if (d == 0.0) {
    x1 = x2 = -b / (2.0 * a);
    return 1;
  }
  if (d < 0.0) {
    x1 = -b * (0.5 / a);
    x2 = std::sqrt(-d) * (0.5 / a);
    return 0;
  }
  // The root of larger magnitude first, the other from the product of the roots: no cancellation.
  const double q = b >= 0.0 ? b + std::sqrt(d) : b - std::sqrt(d);
  x1 = -q / (2.0 * a);
  x2 = c / (-q / 2.0);
  return 2;
}
