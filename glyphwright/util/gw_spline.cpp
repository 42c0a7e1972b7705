// Cubic B-spline fitting.
#include "glyphwright/util/gw_spline.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

// Fits a cubic B-spline through points with given end tangents. fit_cubic_spline spaces the knots
// by the distances between points and sets two controls at each end; solve_inner_controls then
// finds the rest from linear equations built with find_knot_span and basis_functions. Knots and
// end controls must therefore be ready before the solve. Points are three doubles in a row, so
// point i starts at 3 * i. The flag functions stand apart from the fitting.
void vec3_sub(double* o, const double* a, const double* b) { o[0] = a[0] - b[0]; o[1] = a[1] - b[1]; o[2] = a[2] - b[2]; }
// Components are handled one at a time, so o may be the same array as a or b.
void vec3_add(double* o, const double* a, const double* b) { o[0] = a[0] + b[0]; o[1] = a[1] + b[1]; o[2] = a[2] + b[2]; }
double vec3_length(const double* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }
void vec3_scale(double* o, const double* v, double f) { o[0] = v[0] * f; o[1] = v[1] * f; o[2] = v[2] * f; }

// Binary search for the span with knots[i] <= u < knots[i + 1]; the knots must not decrease. For
// knots 0, 0, 0, 0, 1, 2, 3, 3, 3, 3 with m = 6, degree 3 and u = 1, the bounds go 3 to 7, 3 to 5,
// 4 to 5, giving 4.
int find_knot_span(int m, int degree, double u, const double* knots)
{
  if (knots[m + 1] == u) return m;
  int low = degree, high = m + 1;
  int mid = (low + high) / 2;
  while (high - low > 1) {
    if (u < knots[mid]) high = mid;
    else low = mid;
    mid = (low + high) / 2;
  }
  return low;
}

// Raises the degree by one per round, in place, so n needs p + 1 places. In the example of
// find_knot_span it gives 1/4, 7/12, 1/6 and 0, which add up to 1. Returns 0 when memory runs out.
int basis_functions(int i, int p, double u, const double* knots, double* n)
{
  double* left = static_cast<double*>(std::calloc(size_t(p) + 1, sizeof(double)));
  double* right = static_cast<double*>(std::calloc(size_t(p) + 1, sizeof(double)));
  if (!left || !right) {
    std::free(left);
    std::free(right);
    return 0;
  }
  n[0] = 1;
  for (int j = 1; j <= p; ++j) {
    left[j] = u - knots[i + 1 - j];
    right[j] = knots[i + j] - u;
    double saved = 0;
    for (int r = 0; r < j; ++r) {
      double den = right[r + 1] + left[j - r];
      double t = den != 0 ? n[r] / den : 0;  // a zero-width span contributes nothing
      n[r] = saved + right[r + 1] * t;
      saved = left[j - r] * t;
    }
    n[j] = saved;
  }
  std::free(left);
  std::free(right);
  return 1;
}

// Controls 0, 1, n and n + 1 must already be in C. Each inner fit point gives one equation, the
// curve passing through it at its knot, for the unknowns 2 to n - 1.
int solve_inner_controls(int n, const double* P, double* C, const double* knots, int degree, double* out)
{
  (void)out;
  if (n <= 2) return 1;
  int r = n - 2, m = n + 2;
  double* A = static_cast<double*>(std::calloc(size_t(r) * size_t(r), sizeof(double)));
  double* rhs = static_cast<double*>(std::calloc(size_t(r) * 3, sizeof(double)));
  double* N = static_cast<double*>(std::calloc(size_t(degree) + 1, sizeof(double)));
  if (!A || !rhs || !N) {
    std::free(A);
    std::free(rhs);
    std::free(N);
    return 0;
  }
  for (int k = 0; k < r; ++k) {
    double u = knots[k + 4];
    int i = find_knot_span(m, 3, u, knots);
    if (!basis_functions(i, 3, u, knots, N)) {
      std::free(A);
      std::free(rhs);
      std::free(N);
      return 0;
    }
    std::memcpy(rhs + 3 * k, P + 3 * (k + 1), 3 * sizeof(double));
    for (int j = 0; j <= 3; ++j) {
      int c = i + j - 3;
      // Unknown controls become matrix entries; the known end controls move to the right-hand
      // side.
      if (c > 1 && c < m - 2) {
        A[k * r + (c - 2)] = N[j];
      } else if (c == 0 || c == 1 || c == m - 2 || c == m - 1) {
        for (int d = 0; d < 3; ++d) rhs[3 * k + d] -= C[3 * c + d] * N[j];
      }
    }
  }
  for (int i = 0; i < r - 1; ++i) {
    if (A[i * r + i] == 0) continue;
    for (int j = i + 1; j < r; ++j) {
      double f = -A[j * r + i] / A[i * r + i];
      for (int k = i; k < r; ++k) A[j * r + k] += A[i * r + k] * f;
      A[j * r + i] = 0;
      for (int d = 0; d < 3; ++d) rhs[3 * j + d] += rhs[3 * i + d] * f;
    }
  }
  // Runs from the last control down, as each one needs those after it.
  for (int i = r - 1; i >= 0; --i) {
    for (int d = 0; d < 3; ++d) {
      double s = rhs[3 * i + d];
      for (int k = i + 1; k < r; ++k) s -= A[i * r + k] * C[3 * (k + 2) + d];
      C[3 * (i + 2) + d] = A[i * r + i] != 0 ? s / A[i * r + i] : 0;  // a zero pivot gives no usable point
    }
  }
  std::free(A);
  std::free(rhs);
  std::free(N);
  return 1;
}

int fit_cubic_spline(int degree, const double* P, double* C, int n, const double* t0, const double* t1,
                     double* knots_out)
{
  if (n < 2) return n + 2;
  double* u = static_cast<double*>(std::calloc(size_t(n) + 6, sizeof(double)));
  if (!u) return n + 2;
  double d[3];
  for (int k = 1; k <= n - 2; ++k) {
    vec3_sub(d, P + 3 * k, P + 3 * (k - 1));
    // The first four knots stay 0 from calloc, and the inner ones are running chord lengths.
    u[k + 3] = u[k + 2] + vec3_length(d);
  }
  vec3_sub(d, P + 3 * (n - 1), P + 3 * (n - 2));
  double total = u[n + 1] + vec3_length(d);
  for (int k = n + 2; k <= n + 5; ++k) u[k] = total;

  std::memset(C, 0, size_t(n + 2) * 3 * sizeof(double));
  double v[3];
  std::memcpy(C, P, 3 * sizeof(double));
  vec3_sub(d, P + 3, P);
  // The tangent's own length counts: with a first chord of 3, a unit tangent puts the second
  // control 1 away from the first.
  vec3_scale(v, t0, vec3_length(d) / 3);
  vec3_add(C + 3, P, v);
  vec3_sub(d, P + 3 * (n - 1), P + 3 * (n - 2));
  vec3_scale(v, t1, vec3_length(d) / 3);
  vec3_sub(C + 3 * n, P + 3 * (n - 1), v);
  std::memcpy(C + 3 * (n + 1), P + 3 * (n - 1), 3 * sizeof(double));
  solve_inner_controls(n, P, C, u, degree, C + 6);
  if (knots_out) std::memcpy(knots_out, u, size_t(n + 6) * sizeof(double));
  std::free(u);
  return n + 2;
}

// Each output is 0 or the bit's own value (1, 2 or 4), so test for non-zero.
void get_curve_flags(const gw_curve_flags* c, int* b0, int* b1, int* b2)
{
  *b0 = c->flags & 1;
  *b1 = c->flags & 2;
  *b2 = c->flags & 4;
}

// Bits 3 to 7 are kept; any non-zero argument sets its bit.
gw_curve_flags* set_curve_flags(gw_curve_flags* c, int b0, int b1, int b2)
{
  unsigned char f = c->flags & ~7u;
  if (b0) f |= 1;
  if (b1) f |= 2;
  if (b2) f |= 4;
  c->flags = f;
  return c;
}
