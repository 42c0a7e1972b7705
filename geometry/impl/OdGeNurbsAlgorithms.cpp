// Knot insertion, degree elevation and global interpolation of B-spline curves.
#include "geometry/impl/OdGeNurbsAlgorithms.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/OdGeBSplineBasis.h"
#include "geometry/OdGeKnotVector.h"

namespace {
// After step i the value is C(n - k + i, i), a whole number, so the divisions leave no fraction:
// C(4, 2) goes 1, 3, 6.
double binomial(int n, int k)
{
  if (k < 0 || k > n) return 0.0;
  double r = 1.0;
  for (int i = 1; i <= k; ++i) r = r * double(n - k + i) / double(i);
  return r;
}

// True when the first p + 1 knots are equal and the last p + 1 too. The comparison is exact,
// without the knot tolerance.
bool isClamped(int p, const OdGeKnotVector& U)
{
  const int m = U.length() - 1;
  for (int i = 1; i <= p; ++i)
    if (U[i] != U[0] || U[m - i] != U[m]) return false;
  return true;
}

// Counts the knots within tolerance of u and returns the index range they occupy, or 0 with both
// indices at -1. The count is taken from that range, so it relies on the knots being sorted.
int multiplicity(const OdGeKnotVector& U, double u, int& first, int& last)
{
  const double tol = U.tolerance();
  first = -1, last = -1;
  for (int i = 0; i < U.length(); ++i)
    if (std::fabs(U[i] - u) <= tol) {
      if (first < 0) first = i;
      last = i;
    }
  return first < 0 ? 0 : last - first + 1;
}

// Shared precondition of the functions below. Each control point takes dim + 1 doubles, the
// weighted coordinates followed by the weight, and n points of degree p need n + p + 1 knots.
// Degree 2 with dim 3 and 16 doubles means 4 points and thus 7 knots.
bool consistent(int degree, const OdGeKnotVector& knots, const OdGeDoubleArray& homogeneous, int dim)
{
  if (degree < 1 || dim < 1 || homogeneous.length() % OdUInt32(dim + 1) != 0) return false;
  const int n = int(homogeneous.length()) / (dim + 1);
  return n > degree && knots.length() == n + degree + 1;
}

// Solves a (rows x rows) system with `columns` right-hand sides by elimination with partial
// pivoting; a and b are overwritten, the solution lands in b.
bool solveDense(std::vector<double>& a, std::vector<double>& b, int rows, int columns)
{
  for (int c = 0; c < rows; ++c) {
    int pivot = c;
    for (int r = c + 1; r < rows; ++r)
      if (std::fabs(a[size_t(r * rows + c)]) > std::fabs(a[size_t(pivot * rows + c)])) pivot = r;
    // The column has no usable pivot left, so the system counts as singular; a and b are already
    // altered by then.
    if (std::fabs(a[size_t(pivot * rows + c)]) < 1e-14) return false;
    if (pivot != c) {
      for (int k = 0; k < rows; ++k) std::swap(a[size_t(c * rows + k)], a[size_t(pivot * rows + k)]);
      for (int k = 0; k < columns; ++k) std::swap(b[size_t(c * columns + k)], b[size_t(pivot * columns + k)]);
    }
    for (int r = c + 1; r < rows; ++r) {
      const double f = a[size_t(r * rows + c)] / a[size_t(c * rows + c)];
      if (f == 0.0) continue;
      for (int k = c; k < rows; ++k) a[size_t(r * rows + k)] -= f * a[size_t(c * rows + k)];
      for (int k = 0; k < columns; ++k) b[size_t(r * columns + k)] -= f * b[size_t(c * columns + k)];
    }
  }
  // Back substitution runs from the last row up, since each row needs the solutions of the rows
  // below it.
  for (int r = rows - 1; r >= 0; --r) {
    for (int k = 0; k < columns; ++k) {
      double s = b[size_t(r * columns + k)];
      for (int c = r + 1; c < rows; ++c) s -= a[size_t(r * rows + c)] * b[size_t(c * columns + k)];
      b[size_t(r * columns + k)] = s / a[size_t(r * rows + r)];
    }
  }
  return true;
}
}  // namespace

// Each pass inserts u once and adds one control point without changing the curve. Points up to k -
// p are kept, those after k move up by one, and the p between are blends of two neighbours. With
// degree 2, knots 0 0 0 1 1 1 and u = 0.5, P0 P1 P2 become P0, (P0 + P1) / 2, (P1 + P2) / 2, P2.
bool odGeNurbsInsertKnot(int p, OdGeKnotVector& knots, OdGeDoubleArray& hw, int dim, double u, int times)
{
  if (times < 1 || !consistent(p, knots, hw, dim)) return false;
  const int stride = dim + 1;
  for (int pass = 0; pass < times; ++pass) {
    const int n = int(hw.length()) / stride;
    const int k = odGeFindSpan(u, knots, p);
    if (k < 0) return pass > 0;
    const double* P = hw.getPtr();
    std::vector<double> Q(size_t((n + 1) * stride));
    for (int i = 0; i <= n; ++i) {
      double* q = &Q[size_t(i * stride)];
      if (i <= k - p) {
        std::copy(P + i * stride, P + (i + 1) * stride, q);
      } else if (i > k) {
        std::copy(P + (i - 1) * stride, P + i * stride, q);
      } else {
        const double span = knots[i + p] - knots[i];
        const double a = span > 0.0 ? (u - knots[i]) / span : 0.0;
        for (int c = 0; c < stride; ++c) q[c] = (1.0 - a) * P[(i - 1) * stride + c] + a * P[i * stride + c];
      }
    }
    // The blend factors above read the old knots, so the new one goes in only after the loop.
    knots.insertAt(k + 1, u);
    hw.resize(OdUInt32(Q.size()));
    std::copy(Q.begin(), Q.end(), hw.mutableData());
  }
  return true;
}

// Walks over the knot spans, turning each into a Bezier piece by knot insertion, raising its
// degree, and then removing the extra knots again while the pieces are joined. The curve must be
// clamped, because the first piece is read directly from the first p + 1 points. The arguments are
// changed only at the end, so a failure leaves them as they were.
bool odGeNurbsElevateDegree(int& degree, OdGeKnotVector& knots, OdGeDoubleArray& hw, int dim, int t)
{
  const int p = degree;
  if (t < 1 || !consistent(p, knots, hw, dim)) return false;
  const int stride = dim + 1;
  const int n = int(hw.length()) / stride - 1;
  const int m = n + p + 1;
  const OdGeKnotVector& U = knots;
  if (!isClamped(p, U)) return false;
  const int ph = p + t, ph2 = ph / 2;

  // Row i holds the shares of the old Bezier points in raised point i. From degree 1 to 2 the
  // middle row is 0.5 and 0.5, so the new point is the midpoint. The second half of the rows
  // mirrors the first.
  std::vector<double> bezalfs(size_t((ph + 1) * (p + 1)), 0.0);
  auto alf = [&](int i, int j) -> double& { return bezalfs[size_t(i * (p + 1) + j)]; };
  alf(0, 0) = alf(ph, p) = 1.0;
  for (int i = 1; i <= ph2; ++i) {
    const double inv = 1.0 / binomial(ph, i);
    for (int j = std::max(0, i - t); j <= std::min(p, i); ++j) alf(i, j) = inv * binomial(p, j) * binomial(t, i - j);
  }
  for (int i = ph2 + 1; i <= ph - 1; ++i)
    for (int j = std::max(0, i - t); j <= std::min(p, i); ++j) alf(i, j) = alf(ph - i, p - j);

  const double* Pw = hw.getPtr();
  // Upper bound for the result: every non-empty span adds t points, and there are fewer spans than
  // control points.
  const size_t maxPoints = size_t((n + 1) * (t + 1) + t + 1);
  std::vector<double> Qw(maxPoints * size_t(stride), 0.0);
  std::vector<double> Uh(maxPoints + size_t(ph + 1) + 1, 0.0);
  std::vector<double> bpts(size_t((p + 1) * stride)), ebpts(size_t((ph + 1) * stride)), next(size_t(std::max(p - 1, 1) * stride));
  std::vector<double> alfs(size_t(std::max(p - 1, 1)));
  auto pt = [stride](std::vector<double>& v, int i) { return &v[size_t(i * stride)]; };

  // mh becomes the last index of the new knots, kind and cind are the next free knot and point, a
  // and b delimit the current span, and r tells how often its end knot must be inserted. The start
  // value -1 of r makes the first piece skip the removal.
  int mh = ph, kind = ph + 1, r = -1, a = p, b = p + 1, cind = 1;
  double ua = U[0];
  std::copy(Pw, Pw + stride, pt(Qw, 0));
  for (int i = 0; i <= ph; ++i) Uh[size_t(i)] = ua;
  for (int i = 0; i <= p; ++i) std::copy(Pw + i * stride, Pw + (i + 1) * stride, pt(bpts, i));

  while (b < m) {
    // b moves to the last copy of the knot. An interior knot of multiplicity mul ends up with mul
    // + t copies, which keeps the smoothness of the curve there.
    const int i0 = b;
    while (b < m && U[b] == U[b + 1]) ++b;
    const int mul = b - i0 + 1;
    mh += mul + t;
    const double ub = U[b];
    const int oldr = r;
    r = p - mul;
    // Range of raised points that can be written out for this piece. From degree 2 to 3 with
    // simple interior knots r is 1 and rbz is 3 - 1 = 2, so points 1 and 2 are stored and the
    // junction point is dropped.
    const int lbz = oldr > 0 ? (oldr + 2) / 2 : 1;
    const int rbz = r > 0 ? ph - (r + 1) / 2 : ph;
    if (r > 0) {  // insert ub r times into the Bezier piece
      const double numer = ub - ua;
      for (int k = p; k > mul; --k) alfs[size_t(k - mul - 1)] = numer / (U[a + k] - ua);
      for (int j = 1; j <= r; ++j) {
        const int save = r - j, s = mul + j;
        for (int k = p; k >= s; --k) {
          const double al = alfs[size_t(k - s)];
          double* bk = pt(bpts, k);
          const double* bk1 = pt(bpts, k - 1);
          for (int c = 0; c < stride; ++c) bk[c] = al * bk[c] + (1.0 - al) * bk1[c];
        }
        // The last point after each insertion belongs to the following piece, whose first r points
        // are collected here.
        std::copy(pt(bpts, p), pt(bpts, p) + stride, pt(next, save));
      }
    }
    for (int i = lbz; i <= ph; ++i) {  // elevate the Bezier piece
      double* e = pt(ebpts, i);
      std::fill(e, e + stride, 0.0);
      for (int j = std::max(0, i - t); j <= std::min(p, i); ++j) {
        const double* bj = pt(bpts, j);
        for (int c = 0; c < stride; ++c) e[c] += alf(i, j) * bj[c];
      }
    }
    if (oldr > 1) {  // remove the knot ua oldr times
      int first = kind - 2, last = kind;
      const double den = ub - ua;
      const double bet = (ub - Uh[size_t(kind - 1)]) / den;
      for (int tr = 1; tr < oldr; ++tr) {
        int i = first, j = last, kj = j - kind + 1;
        while (j - i > tr) {
          if (i < cind) {
            const double al = (ub - Uh[size_t(i)]) / (ua - Uh[size_t(i)]);
            double* qi = pt(Qw, i);
            const double* qi1 = pt(Qw, i - 1);
            for (int c = 0; c < stride; ++c) qi[c] = al * qi[c] + (1.0 - al) * qi1[c];
          }
          if (j >= lbz) {
            const double g = (j - tr <= kind - ph + oldr) ? (ub - Uh[size_t(j - tr)]) / den : bet;
            double* ek = pt(ebpts, kj);
            const double* ek1 = pt(ebpts, kj + 1);
            for (int c = 0; c < stride; ++c) ek[c] = g * ek[c] + (1.0 - g) * ek1[c];
          }
          ++i, --j, --kj;
        }
        --first, ++last;
      }
    }
    // The start knot of the first piece is already in place. Later ones get mul + t copies, which
    // equals ph - oldr.
    if (a != p)
      for (int i = 0; i < ph - oldr; ++i) Uh[size_t(kind++)] = ua;
    for (int j = lbz; j <= rbz; ++j) std::copy(pt(ebpts, j), pt(ebpts, j) + stride, pt(Qw, cind++));
    if (b < m) {
      // The next piece takes its first r points from the insertion above and the others directly
      // from the net.
      for (int j = 0; j < r; ++j) std::copy(pt(next, j), pt(next, j) + stride, pt(bpts, j));
      for (int j = r; j <= p; ++j) std::copy(Pw + (b - p + j) * stride, Pw + (b - p + j + 1) * stride, pt(bpts, j));
      a = b++;
      ua = ub;
    } else {
      for (int i = 0; i <= ph; ++i) Uh[size_t(kind + i)] = ub;
    }
  }
  const int nh = mh - ph - 1;
  OdGeKnotVector result(knots.tolerance());
  result.set(nh + ph + 2, Uh.data(), knots.tolerance());
  hw.resize(OdUInt32((nh + 1) * stride));
  std::copy(Qw.begin(), Qw.begin() + (nh + 1) * stride, hw.mutableData());
  // U refers to knots, so the new vector can be assigned only when the old one is no longer read.
  knots = result;
  degree = ph;
  return true;
}

// Builds the curve through all points by solving one linear equation per point and per given end
// tangent. Tangents are derivatives by chord length, so their length matters as well as their
// direction. The output has dim doubles per point and no weights, unlike the homogeneous arrays of
// the other functions.
bool odGeNurbsInterpolate(const double* points, int count, int dim, const double* startTangent,
                          const double* endTangent, int maxDegree, int& degree, OdGeKnotVector& knots,
                          OdGeDoubleArray& controlPoints)
{
  if (points == nullptr || count < 2 || dim < 1 || maxDegree < 1) return false;
  // Cumulative chord lengths; repeated points would make a singular system.
  std::vector<double> u(size_t(count), 0.0);
  for (int k = 1; k < count; ++k) {
    double s = 0.0;
    for (int c = 0; c < dim; ++c) {
      const double d = points[k * dim + c] - points[(k - 1) * dim + c];
      s += d * d;
    }
    if (std::sqrt(s) <= 1e-12) return false;
    u[size_t(k)] = u[size_t(k - 1)] + std::sqrt(s);
  }
  const int n = count + (startTangent ? 1 : 0) + (endTangent ? 1 : 0);  // control points
  // A curve of degree p needs p + 1 control points, so three points without tangents give degree 2
  // at most.
  const int p = std::min(maxDegree, n - 1);
  // Parameters with an end repeated once per end tangent, averaged into the interior knots.
  std::vector<double> par;
  par.push_back(u.front());
  if (startTangent) par.push_back(u.front());
  for (int k = 1; k < count - 1; ++k) par.push_back(u[size_t(k)]);
  if (endTangent) par.push_back(u.back());
  par.push_back(u.back());
  std::vector<double> kv(size_t(n + p + 1));
  for (int i = 0; i <= p; ++i) kv[size_t(i)] = u.front(), kv[size_t(n + i)] = u.back();
  // Each interior knot is the mean of p successive parameters, which ties the knots to the data.
  // Parameters 0 1 2 3 4 with degree 3 give the single interior knot (1 + 2 + 3) / 3 = 2.
  for (int j = 1; j <= n - 1 - p; ++j) {
    double s = 0.0;
    for (int i = j; i < j + p; ++i) s += par[size_t(i)];
    kv[size_t(j + p)] = s / p;
  }
  OdGeKnotVector U(int(kv.size()), kv.data(), 1e-9);

  std::vector<double> A(size_t(n * n), 0.0), B(size_t(n * dim), 0.0);
  int row = 0;
  // Adds one equation: the basis values (order 0) or first derivatives (order 1) at t go into the
  // p + 1 columns of the span, and the wanted vector to the right side.
  auto basisRow = [&](double t, int order, const double* rhs) {
    double** ders = nullptr;
    const int span = odGeDersBasisFunctions(U, p, t, order, ders);
    if (span < 0) return false;
    for (int j = 0; j <= p; ++j) A[size_t(row * n + span - p + j)] = ders[order][j];
    odGeFreeMatrix2d(ders);
    for (int c = 0; c < dim; ++c) B[size_t(row * dim + c)] = rhs[c];
    ++row;
    return true;
  };
  bool ok = basisRow(u.front(), 0, points);
  if (startTangent) ok = ok && basisRow(u.front(), 1, startTangent);
  for (int k = 1; k < count - 1 && ok; ++k) ok = basisRow(u[size_t(k)], 0, points + k * dim);
  if (endTangent) ok = ok && basisRow(u.back(), 1, endTangent);
  ok = ok && basisRow(u.back(), 0, points + (count - 1) * dim);
  if (!ok || !solveDense(A, B, n, dim)) return false;

  degree = p;
  knots = U;
  controlPoints.resize(OdUInt32(n * dim));
  std::copy(B.begin(), B.end(), controlPoints.mutableData());
  return true;
}

// Writes the point and its first nd derivatives to out, which needs (nd + 1) * dim doubles.
// Derivatives k are found at k * dim. A zero weight at u gives false.
bool odGeNurbsEvaluate(int p, const OdGeKnotVector& U, const OdGeDoubleArray& hw, int dim, double u, int nd,
                       double* out)
{
  if (nd < 0 || !consistent(p, U, hw, dim)) return false;
  const int stride = dim + 1;
  const int n = int(hw.length()) / stride;
  double ulo = U[p], uhi = U[n];
  // Outside the range: evaluate the end span's polynomial (the basis recursion extends it).
  double** ders = nullptr;
  // Homogeneous derivatives above order p are zero, but those of a rational curve need not be, so
  // the last loop still runs up to nd.
  const int order = std::min(nd, p);
  const double clamped = std::min(std::max(u, ulo), uhi);
  int span = odGeDersBasisFunctions(U, p, clamped, order, ders);
  if (span < 0) return false;
  if (u != clamped) {
    odGeFreeMatrix2d(ders);
    // Basis values of the same span at u itself.
    ders = odGeAllocMatrix2d(p + 1, p + 1);
    for (int k = 0; k <= order; ++k)
      for (int j = 0; j <= p; ++j) ders[k][j] = 0.0;
    // Power-basis extension: Taylor series of the span polynomial about the clamped end.
    double** at = nullptr;
    odGeDersBasisFunctions(U, p, clamped, p, at);
    const double h = u - clamped;
    for (int k = 0; k <= order; ++k)
      for (int j = 0; j <= p; ++j) {
        // Sums at[m][j] * h^(m - k) / (m - k)!. For degree 1 on [0, 1] at u = 1.5 the end values 0
        // and 1 with slopes -1 and 1 become -0.5 and 1.5, which continues the straight line.
        double s = 0.0, f = 1.0;
        for (int m = k; m <= p; ++m) {
          s += at[m][j] * f;
          f *= h / double(m - k + 1);
        }
        ders[k][j] = s;
      }
    odGeFreeMatrix2d(at);
  }
  // Homogeneous derivatives A(k) and w(k).
  std::vector<double> A(size_t((nd + 1) * stride), 0.0);
  const double* P = hw.getPtr();
  for (int k = 0; k <= order; ++k)
    for (int j = 0; j <= p; ++j)
      for (int c = 0; c < stride; ++c) A[size_t(k * stride + c)] += ders[k][j] * P[(span - p + j) * stride + c];
  odGeFreeMatrix2d(ders);
  const double w0 = A[size_t(dim)];
  if (w0 == 0.0) return false;
  // Quotient rule: each order subtracts products of weight derivatives with lower orders already
  // in out, hence the rising k.
  for (int k = 0; k <= nd; ++k) {
    for (int c = 0; c < dim; ++c) {
      double v = A[size_t(k * stride + c)];
      for (int i = 1; i <= k; ++i) v -= binomial(k, i) * A[size_t(i * stride + dim)] * out[(k - i) * dim + c];
      out[k * dim + c] = v / w0;
    }
  }
  return true;
}

// Samples the range, then refines every local minimum of the samples and keeps the best. Refining
// only the closest sample could miss a nearer point in another dip of the distance. Inconsistent
// input or hi < lo returns lo.
double odGeNurbsClosestParam(int p, const OdGeKnotVector& U, const OdGeDoubleArray& hw, int dim, const double* point,
                             double lo, double hi)
{
  if (!consistent(p, U, hw, dim) || !(hi >= lo)) return lo;
  std::vector<double> d(size_t(3 * dim));
  auto dist2 = [&](double u) {
    if (!odGeNurbsEvaluate(p, U, hw, dim, u, 0, d.data())) return 0.0;
    double s = 0.0;
    for (int c = 0; c < dim; ++c) s += (d[size_t(c)] - point[c]) * (d[size_t(c)] - point[c]);
    return s;
  };
  // Samples: every span in [lo, hi] cut into 4 (degree + 1) pieces.
  std::vector<double> ts;
  const int perSpan = 4 * (p + 1);
  double a = lo;
  for (int i = 0; i < U.length(); ++i) {
    const double k = U[i];
    // Skips knots outside the open range and repeated ones, so no piece has zero length here.
    if (k <= a || k >= hi) continue;
    for (int j = 0; j < perSpan; ++j) ts.push_back(a + (k - a) * j / perSpan);
    a = k;
  }
  for (int j = 0; j <= perSpan; ++j) ts.push_back(a + (hi - a) * j / perSpan);
  std::vector<double> ds(ts.size());
  for (size_t i = 0; i < ts.size(); ++i) ds[i] = dist2(ts[i]);

  double bestU = ts.front(), bestD = ds.front();
  for (size_t i = 0; i < ts.size(); ++i) {
    const bool localMin = (i == 0 || ds[i] <= ds[i - 1]) && (i + 1 == ts.size() || ds[i] <= ds[i + 1]);
    if (!localMin) continue;
    double u = ts[i];
    for (int iter = 0; iter < 30; ++iter) {
      if (!odGeNurbsEvaluate(p, U, hw, dim, u, 2, d.data())) break;
      double f = 0.0, g = 0.0;
      for (int c = 0; c < dim; ++c) {
        const double r = d[size_t(c)] - point[c];
        f += r * d[size_t(dim + c)];
        g += d[size_t(dim + c)] * d[size_t(dim + c)] + r * d[size_t(2 * dim + c)];
      }
      // f is half the derivative of the squared distance and g the derivative of f. Where g is not
      // positive, a Newton step could lead to a maximum, so the sample is refined no further.
      if (g <= 0.0) break;
      const double next = std::min(std::max(u - f / g, lo), hi);
      const bool done = std::fabs(next - u) <= 1e-15 * (1.0 + std::fabs(u));
      u = next;
      if (done) break;
    }
    // Newton may also end at a worse place than it started, so the untouched sample competes with
    // the refined value.
    const double du = dist2(u);
    if (du < bestD) bestD = du, bestU = u;
    if (ds[i] < bestD) bestD = ds[i], bestU = ts[i];
  }
  return bestU;
}

// Raises a and b to multiplicity p, so that the curve passes through a control point at each, and
// cuts out what lies between. For degree 2 on 0 0 0 1 1 1, trimming to [0.25, 0.75] gives 0 0 0
// 0.25 0.25 0.75 0.75 1 1 1. Knots 2 to 7 and points 2 to 4 are kept. Work is done on copies, so
// failure leaves the input unchanged.
bool odGeNurbsHardTrim(int p, OdGeKnotVector& knots, OdGeDoubleArray& hw, int dim, double a, double b)
{
  if (!consistent(p, knots, hw, dim)) return false;
  const int stride = dim + 1;
  const int n0 = int(hw.length()) / stride;
  a = std::max(a, knots[p]);
  b = std::min(b, knots[n0]);
  if (!(a < b)) return false;
  OdGeKnotVector U = knots;
  OdGeDoubleArray P = hw;
  int first, last;
  for (double u : {a, b}) {
    const int m = multiplicity(U, u, first, last);
    if (m < p && !odGeNurbsInsertKnot(p, U, P, dim, u, p - m)) return false;
  }
  multiplicity(U, a, first, last);
  const int startKnot = last - p;            // the point at a is control point last - p
  multiplicity(U, b, first, last);
  const int endPoint = first - 1, endKnot = first + p;
  if (startKnot < 0 || endKnot >= U.length() || endPoint < startKnot) return false;
  OdGeDoubleArray kv;
  for (int i = startKnot; i <= endKnot; ++i) kv.append(U[i]);
  // The outermost knots taken may still be neighbours of a and b, such as 0 and 1 in the example
  // above. Overwriting them makes p + 1 equal knots at each end and does not affect the curve in
  // between.
  kv[0] = a;
  kv[kv.length() - 1] = b;
  OdGeDoubleArray cut;
  cut.insertRange(0, P.getPtr() + startKnot * stride, P.getPtr() + (endPoint + 1) * stride);
  knots.set(int(kv.length()), kv.getPtr(), knots.tolerance());
  hw = cut;
  return true;
}

// Appends the second curve to the first after bringing both to the higher degree. The end of the
// first and the start of the second must be the same point, since the second one's first control
// point is dropped.
bool odGeNurbsJoin(int& degree, OdGeKnotVector& knots, OdGeDoubleArray& hw, int otherDegree,
                   const OdGeKnotVector& otherKnots, const OdGeDoubleArray& otherHw, int dim)
{
  if (!consistent(degree, knots, hw, dim) || !consistent(otherDegree, otherKnots, otherHw, dim) ||
      !isClamped(degree, knots) || !isClamped(otherDegree, otherKnots))
    return false;
  int p = degree, q = otherDegree;
  OdGeKnotVector U = knots, V = otherKnots;
  OdGeDoubleArray A = hw, B = otherHw;
  if (p < q && !odGeNurbsElevateDegree(p, U, A, dim, q - p)) return false;
  if (q < p && !odGeNurbsElevateDegree(q, V, B, dim, p - q)) return false;
  const int stride = dim + 1;
  // Scale the second curve's homogeneous points so that the shared point has one weight.
  const double wa = A[A.length() - 1], wb = B[OdUInt32(dim)];
  if (wa == 0.0 || wb == 0.0) return false;
  // Multiplying all homogeneous coordinates by one factor does not move the curve, so the second
  // part keeps its shape.
  const double scale = wa / wb;
  const double shift = U[U.length() - 1] - V[0];
  OdGeDoubleArray kv;
  // The junction knot remains p times, which allows a corner there. Joining two curves with knots
  // 0 0 0 1 1 1 gives 0 0 0 1 1 2 2 2 and 5 points.
  for (int i = 0; i < U.length() - 1; ++i) kv.append(U[i]);
  for (int i = p + 1; i < V.length(); ++i) kv.append(V[i] + shift);
  for (OdUInt32 i = OdUInt32(stride); i < B.length(); ++i) A.append(B[i] * scale);
  knots.set(int(kv.length()), kv.getPtr(), knots.tolerance());
  hw = A;
  degree = p;
  return true;
}

// Collects the interior knots where the first derivative jumps by more than tol. With tangentOnly
// the unit directions are compared, so derivatives (1, 0) and (3, 0) differ by 2 in the first mode
// and by 0 in this one.
void odGeNurbsDiscontinuities(int p, const OdGeKnotVector& U, const OdGeDoubleArray& hw, int dim, bool tangentOnly,
                              double tol, OdGeDoubleArray& params)
{
  params.clear();
  if (!consistent(p, U, hw, dim)) return;
  const int stride = dim + 1;
  const int n = int(hw.length()) / stride;
  // The reversed curve's right-hand derivative is minus this curve's left-hand one.
  OdGeDoubleArray rk, rhw;
  // Negated as well as reversed, so that the knots still rise and the parameter u becomes -u.
  for (int i = U.length() - 1; i >= 0; --i) rk.append(-U[i]);
  for (int i = n - 1; i >= 0; --i) rhw.insertRange(rhw.length(), hw.getPtr() + i * stride, hw.getPtr() + (i + 1) * stride);
  const OdGeKnotVector R(int(rk.length()), rk.getPtr(), U.tolerance());
  std::vector<double> right(size_t(2 * dim)), left(size_t(2 * dim));
  int first, last;
  for (int i = p + 1; i < n; ++i) {
    const double u = U[i];
    if (std::fabs(u - U[i - 1]) <= U.tolerance()) continue;  // one check per distinct knot
    if (multiplicity(U, u, first, last) < p) continue;       // smooth enough by construction
    if (!odGeNurbsEvaluate(p, U, hw, dim, u, 1, right.data()) || !odGeNurbsEvaluate(p, R, rhw, dim, -u, 1, left.data()))
      continue;
    double lr = 0, ll = 0;
    for (int c = 0; c < dim; ++c) {
      left[size_t(dim + c)] = -left[size_t(dim + c)];
      lr += right[size_t(dim + c)] * right[size_t(dim + c)];
      ll += left[size_t(dim + c)] * left[size_t(dim + c)];
    }
    lr = std::sqrt(lr), ll = std::sqrt(ll);
    double jump = 0;
    for (int c = 0; c < dim; ++c) {
      double d = right[size_t(dim + c)] - left[size_t(dim + c)];
      if (tangentOnly) d = (lr > 0 ? right[size_t(dim + c)] / lr : 0.0) - (ll > 0 ? left[size_t(dim + c)] / ll : 0.0);
      jump += d * d;
    }
    if (std::sqrt(jump) > tol) params.append(u);
  }
}

// Knots 0, 1, 2 and so on, with both ends repeated degree + 1 times. The degree is first brought
// down to count - 1, or up to 1 if there are two points or more. Four points of degree 2 give 0 0
// 0 1 2 2 2. With no points the vector stays empty and the degree is left alone.
void odGeNurbsUniformClampedKnots(int count, int& degree, OdGeKnotVector& knots)
{
  knots = OdGeKnotVector(1e-9);
  if (count <= 0) return;
  if (degree > count - 1) degree = count - 1;
  if (degree < 1) degree = count > 1 ? 1 : 0;
  for (int i = 0; i <= degree; ++i) knots.append(0.0);
  for (int i = 1; i < count - degree; ++i) knots.append(double(i));
  for (int i = 0; i <= degree; ++i) knots.append(double(count - degree));
}
