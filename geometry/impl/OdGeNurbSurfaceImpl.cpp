// NURBS surface: evaluation, rational derivatives and point inversion.
#include "geometry/impl/OdGeNurbSurfaceImpl.h"
#include "geometry/OdGeBSplineBasis.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeNurbSurface.h"
#include "geometry/OdGeSurfaceClosure.h"
#include "geometry/impl/OdGeNurbCurve3dImpl.h"
#include <cmath>
#include <limits>

// Points of the surface on a regular (m + 1) x (m + 1) grid over one patch.
struct OdGeNurbSurfaceImpl::Grid
{
  // Gets a value from 1 to 3 in gridFor, and gridSteps turns it into m.
  int level = 0;
  OdGePoint3dArray points;  // (a, b) at a * (m + 1) + b
};

// Intervals along each side of a patch: 15, 30 and 60 for levels 1, 2 and 3. Each level doubles
// the one before, so the nodes of the coarser grid are also nodes of the finer one and gridFor can
// copy them. Levels start at 1 because level 0 would shift by a negative amount.
static int gridSteps(int level)
{
  return 15 << (level - 1);
}

OdGeNurbSurfaceImpl::OdGeNurbSurfaceImpl() = default;

// The base is default-built here and gets its data from the assignment. The new object's cache is
// still empty at that point, so the clearCache call in there deletes nothing.
OdGeNurbSurfaceImpl::OdGeNurbSurfaceImpl(const OdGeNurbSurfaceImpl& other) : OdGeSurfaceImpl()
{
  *this = other;
}

OdGeNurbSurfaceImpl& OdGeNurbSurfaceImpl::operator=(const OdGeNurbSurfaceImpl& other)
{
  if (this == &other) return *this;
  OdGeSurfaceImpl::operator=(other);
  m_degreeU = other.m_degreeU;
  m_degreeV = other.m_degreeV;
  m_propsU = other.m_propsU;
  m_propsV = other.m_propsV;
  m_numU = other.m_numU;
  m_numV = other.m_numV;
  m_controlPoints = other.m_controlPoints;
  m_weights = other.m_weights;
  m_knotsU = other.m_knotsU;
  m_knotsV = other.m_knotsV;
  m_tol = other.m_tol;
  clearCache();  // grids are never shared between surfaces
  return *this;
}

OdGeNurbSurfaceImpl::~OdGeNurbSurfaceImpl()
{
  clearCache();
}

// Slots hold owned grids, or null for patches not visited yet. This has to run whenever degrees,
// counts, knots or control points change: paramOf sizes the array only when it is empty, and
// gridFor hands out a stored grid without checking that it still matches the surface.
void OdGeNurbSurfaceImpl::clearCache() const
{
  for (OdUInt32 i = 0; i < m_cache.length(); ++i) delete m_cache[i];
  m_cache.clear();
}

bool OdGeNurbSurfaceImpl::isKindOf(OdGeEntityKind kind) const
{
  return kind == OdGe::kNurbSurface || OdGeSurfaceImpl::isKindOf(kind);
}

OdGeEntityKind OdGeNurbSurfaceImpl::type() const
{
  return OdGe::kNurbSurface;
}

OdGeEntity3dImpl* OdGeNurbSurfaceImpl::copy() const
{
  return new OdGeNurbSurfaceImpl(*this);
}

bool OdGeNurbSurfaceImpl::isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const
{
  // Equal types make the static_cast below valid.
  if (!other || other->type() != type()) return false;
  const OdGeNurbSurfaceImpl& s = *static_cast<const OdGeNurbSurfaceImpl*>(other);
  // The array lengths are compared here because the loops below index both surfaces with this
  // one's lengths.
  if (m_degreeU != s.m_degreeU || m_degreeV != s.m_degreeV || m_propsU != s.m_propsU || m_propsV != s.m_propsV ||
      m_numU != s.m_numU || m_numV != s.m_numV || m_controlPoints.length() != s.m_controlPoints.length() ||
      m_weights.length() != s.m_weights.length())
    return false;
  for (OdUInt32 i = 0; i < m_controlPoints.length(); ++i)
    if (!m_controlPoints[i].isEqualTo(s.m_controlPoints[i], tol)) return false;
  for (OdUInt32 i = 0; i < m_weights.length(); ++i)
    if (std::fabs(m_weights[i] - s.m_weights[i]) > 1e-10) return false;
  return true;
}

// The domain runs from knot p to knot n of each direction, not from the first to the last. With
// degree 3, 5 control points and knots 0 0 0 0 1 2 2 2 2 it is knot 3 to knot 5, that is [0, 2].
void OdGeNurbSurfaceImpl::getEnvelope(OdGeInterval& intervalU, OdGeInterval& intervalV) const
{
  intervalU.set(m_knotsU.knotAt(m_degreeU), m_knotsU.knotAt(m_numU));
  intervalV.set(m_knotsV.knotAt(m_degreeV), m_knotsV.knotAt(m_numV));
}

// Answers from the stored property word, so the tolerance has no effect here; the word is settled
// earlier, in set or updateProperties.
bool OdGeNurbSurfaceImpl::isClosedInU(const OdGeTolerance&) const
{
  return (m_propsU & 2) != 0;
}

bool OdGeNurbSurfaceImpl::isClosedInV(const OdGeTolerance&) const
{
  return (m_propsV & 2) != 0;
}

// Shifts t by whole periods until it lies in [a, b]: on [0, 4], 9.5 becomes 5.5 and then 1.5. A
// value within 1e-10 of either end stays where it is, so a parameter on the seam does not jump to
// the opposite end. An empty or reversed interval returns t unchanged.
static double wrapInto(double t, double a, double b)
{
  const double length = b - a;
  if (!(length > 0)) return t;
  while (std::fabs(t - a) > 1e-10 && t < a) t += length;
  while (std::fabs(t - b) > 1e-10 && t > b) t -= length;
  return t;
}

OdGePoint3d OdGeNurbSurfaceImpl::evalPoint(const OdGePoint2d& param) const
{
  double u = param.x, v = param.y;
  if (isClosedInU(odGeDefaultTolerance) || isClosedInV(odGeDefaultTolerance)) {
    OdGeInterval iu(1e-12), iv(1e-12);
    getEnvelope(iu, iv);
    if (isClosedInU(odGeDefaultTolerance)) u = wrapInto(u, iu.lowerBound(), iu.upperBound());
    if (isClosedInV(odGeDefaultTolerance)) v = wrapInto(v, iv.lowerBound(), iv.upperBound());
  }
  const int p = m_degreeU, q = m_degreeV;
  const int i = odGeFindSpan(u, m_knotsU, p);
  if (i < 0) return OdGePoint3d();
  const int j = odGeFindSpan(v, m_knotsV, q);
  if (j < 0) return OdGePoint3d();
  OdGeDoubleArray nu, nv;
  odGeBasisFunctions(i, u, p, m_knotsU, nu);
  odGeBasisFunctions(j, v, q, m_knotsV, nv);
  const bool rational = !m_weights.isEmpty();
  OdGeVector3d s;
  double wt = 0.0;
  for (int l = 0; l <= q; ++l) {
    OdGeVector3d t;
    double w = 0.0;
    for (int k = 0; k <= p; ++k) {
      // Only p + 1 rows and q + 1 columns of the net act on a span, and they end at row i and
      // column j. With p = 3 and i = 5 these are rows 2 to 5.
      const OdUInt32 index = OdUInt32((i - p + k) * m_numV + (j - q + l));
      const double c = nu[OdUInt32(k)] * (rational ? m_weights[index] : 1.0);
      t += m_controlPoints[index].asVector() * c;
      w += c;
    }
    s += t * nv[OdUInt32(l)];
    wt += w * nv[OdUInt32(l)];
  }
  // Without weights the basis products add up to 1, so the division changes nothing beyond
  // rounding and one formula serves both cases.
  return OdGePoint3d::kOrigin + s / wt;
}

// Derivatives of the weighted numerator (a) and of the weight function (w), before any division.
// Order (k, l) in u and v is stored at k * 3 + l, so both arrays need 9 entries and the order
// cannot exceed 2. Entries with k + l > d stay zero.
bool OdGeNurbSurfaceImpl::evaluateHomogeneousDerivatives(double u, double v, int d, OdGeVector3d* a, double* w) const
{
  if (d > 2) return false;
  for (int k = 0; k < 9; ++k) {
    a[k] = OdGeVector3d();
    w[k] = 0.0;
  }
  const int p = m_degreeU, q = m_degreeV;
  // A polynomial of degree p has no derivative beyond order p other than zero, so higher orders
  // are not requested from the basis and keep the zeros set above.
  const int du = d < p ? d : p, dv = d < q ? d : q;
  double** nu = nullptr;
  double** nv = nullptr;
  const int i = odGeDersBasisFunctions(m_knotsU, p, u, du, nu);
  if (i < 0) return false;
  const int j = odGeDersBasisFunctions(m_knotsV, q, v, dv, nv);
  if (j < 0) {
    odGeFreeMatrix2d(nu);
    return false;
  }
  const bool rational = !m_weights.isEmpty();
  OdGeVector3dArray tk;
  OdGeDoubleArray wk;
  tk.resize(OdUInt32(q + 1));
  wk.resize(OdUInt32(q + 1), 0.0);
  // The net is first summed over u for each of the q + 1 columns, and these sums are then reused
  // for all v orders belonging to the same k.
  for (int k = 0; k <= du; ++k) {
    for (int s = 0; s <= q; ++s) {
      OdGeVector3d t;
      double ws = 0.0;
      for (int r = 0; r <= p; ++r) {
        const OdUInt32 index = OdUInt32((i - p + r) * m_numV + (j - q + s));
        const double c = nu[k][r] * (rational ? m_weights[index] : 1.0);
        t += m_controlPoints[index].asVector() * c;
        ws += c;
      }
      tk[OdUInt32(s)] = t;
      wk[OdUInt32(s)] = ws;
    }
    for (int l = 0; l <= d - k && l <= dv; ++l) {
      OdGeVector3d sum;
      double ws = 0.0;
      for (int s = 0; s <= q; ++s) {
        sum += tk[OdUInt32(s)] * nv[l][s];
        ws += wk[OdUInt32(s)] * nv[l][s];
      }
      a[k * 3 + l] = sum;
      w[k * 3 + l] = ws;
    }
  }
  odGeFreeMatrix2d(nu);
  odGeFreeMatrix2d(nv);
  return true;
}

// Turns the homogeneous derivatives into those of the surface by the quotient rule: all terms
// containing lower derivatives are subtracted and the rest is divided by w[0]. For (0, 1) this
// gives Sv = (Av - wv * S) / w. The loops go upwards because each entry reads lower ones already
// stored in skl.
bool OdGeNurbSurfaceImpl::evaluateDerivatives(double u, double v, int d, OdGeVector3d* skl) const
{
  if (d != 1 && d != 2) return false;
  OdGeVector3d a[9];
  double w[9];
  if (!evaluateHomogeneousDerivatives(u, v, d, a, w)) return false;
  static const int kBinomial[5][5] = {{1}, {1, 1}, {1, 2, 1}, {1, 3, 3, 1}, {1, 4, 6, 4, 1}};
  for (int k = 0; k <= d; ++k) {
    for (int l = 0; l <= d - k; ++l) {
      OdGeVector3d value = a[k * 3 + l];
      for (int j = 1; j <= l; ++j) value -= skl[k * 3 + l - j] * (kBinomial[l][j] * w[j]);
      for (int i = 1; i <= k; ++i) {
        value -= skl[(k - i) * 3 + l] * (kBinomial[k][i] * w[i * 3]);
        OdGeVector3d inner;
        for (int j = 1; j <= l; ++j) inner += skl[(k - i) * 3 + l - j] * (kBinomial[l][j] * w[i * 3 + j]);
        value -= inner * kBinomial[k][i];
      }
      skl[k * 3 + l] = value / w[0];
    }
  }
  return true;
}

OdGePoint3d OdGeNurbSurfaceImpl::evalPoint(const OdGePoint2d& param, int, OdGeVector3dArray& derivatives,
                                           OdGeVector3d& normal) const
{
  derivatives.clear();
  normal = OdGeVector3d();
  OdGeVector3d skl[9];
  if (!evaluateDerivatives(param.x, param.y, 1, skl)) return OdGePoint3d();
  // Entry 3 is Su and entry 1 is Sv, so the cross product follows the parameter directions unless
  // the surface is marked as reversed.
  OdGeVector3d n = skl[3].crossProduct(skl[1]);
  if (isNormalReversed()) n = -n;
  int status;
  normal = n.normalize(odGeZeroTolerance, status);
  return OdGePoint3d::kOrigin + skl[0];
}

// The given property words hold only as long as the classifier in updateProperties fails; when it
// succeeds, it replaces both.
OdGeNurbSurfaceImpl& OdGeNurbSurfaceImpl::set(int degreeU, int degreeV, int propsU, int propsV, int numU, int numV,
                                              const OdGePoint3dArray& controlPoints, const OdGeDoubleArray& weights,
                                              const OdGeKnotVector& knotsU, const OdGeKnotVector& knotsV,
                                              const OdGeTolerance& tol)
{
  m_degreeU = degreeU;
  m_degreeV = degreeV;
  m_propsU = propsU;
  m_propsV = propsV;
  m_numU = numU;
  m_numV = numV;
  m_controlPoints = controlPoints;
  m_weights = weights;
  m_knotsU = knotsU;
  m_knotsV = knotsV;
  m_tol = tol;
  clearCache();
  updateProperties();
  return *this;
}

void OdGeNurbSurfaceImpl::updateProperties()
{
  OdGeExtents3d box;
  for (OdUInt32 i = 0; i < m_controlPoints.length(); ++i) box.addPoint(m_controlPoints[i]);
  if (m_controlPoints.isEmpty()) return;
  // The closure tolerance follows the size of the net: a box diagonal of 100 gives 0.01.
  const double t = 0.0001 * (box.maxPoint() - box.minPoint()).length();
  // The classifier takes an OdGeNurbSurface, so the data is copied into a temporary one. Plain
  // assignment is used because set would call updateProperties again and recurse without end.
  OdGeNurbSurface temporary;
  *static_cast<OdGeNurbSurfaceImpl*>(OdGeEntity3d::getImpl(&temporary)) = *this;
  int flagsU = 0, flagsV = 0;
  if (odGeClassifySurface(temporary, flagsU, flagsV, OdGeTolerance{t, t})) {
    m_propsU = flagsU;
    m_propsV = flagsV;
  }
}

// Quick rejection for paramOf: tests p against the box of the control points acting on span (i,
// j), grown by r on all sides. With positive weights the patch lies inside the hull of these
// points, so a point outside the grown box is farther than r from the patch.
bool OdGeNurbSurfaceImpl::patchBoxContains(const OdGePoint3d& p, int i, int j, double r) const
{
  for (unsigned c = 0; c < 3; ++c) {
    bool above = false, below = false;
    for (int a = i - m_degreeU; a <= i; ++a)
      for (int b = j - m_degreeV; b <= j; ++b) {
        const OdGePoint3d& cp = m_controlPoints[OdUInt32((a < 0 ? 0 : a) * m_numV + (b < 0 ? 0 : b))];
        if (cp[c] >= p[c] - r) above = true;
        if (cp[c] <= p[c] + r) below = true;
      }
    if (!above || !below) return false;
  }
  return true;
}

// Attempt 0 takes whatever grid the patch already has; later attempts refine it by one level until
// level 3. The returned pointer stays owned by the cache and dies with the next refinement of the
// same patch or with clearCache.
const OdGeNurbSurfaceImpl::Grid* OdGeNurbSurfaceImpl::gridFor(int patch, int i, int j, int attempt) const
{
  Grid*& slot = m_cache[OdUInt32(patch)];
  if (slot && (attempt == 0 || slot->level >= 3)) return slot;
  const int level = slot ? slot->level + 1 : 1;
  const int m = gridSteps(level);
  Grid* grid = new Grid;
  grid->level = level;
  grid->points.resize(OdUInt32((m + 1) * (m + 1)));
  const double u0 = m_knotsU[i], du = (m_knotsU[i + 1] - u0) / m;
  const double v0 = m_knotsV[j], dv = (m_knotsV[j + 1] - v0) / m;
  double u = u0;
  for (int a = 0; a <= m; ++a, u += du) {
    double v = v0;
    for (int b = 0; b <= m; ++b, v += dv) {
      OdGePoint3d& target = grid->points[OdUInt32(a * (m + 1) + b)];
      // Nodes with two even indices coincide with nodes of the coarser grid: going from m = 15 to
      // 30, node (4, 6) is the old node (2, 3). The old grid is therefore deleted only after the
      // loop.
      if (slot && a % 2 == 0 && b % 2 == 0)
        target = slot->points[OdUInt32((a / 2) * (m / 2 + 1) + b / 2)];
      else
        target = evalPoint(OdGePoint2d(u, v));
    }
  }
  delete slot;
  slot = grid;
  return grid;
}

// Finds the closest grid node among the patches near P and improves it by damped Newton steps on
// the squared distance. If that stalls, the next attempt starts from finer grids. The result is a
// point within tp of P or one where the distance is stationary or a domain limit is reached.
OdGePoint2d OdGeNurbSurfaceImpl::paramOf(const OdGePoint3d& P, const OdGeTolerance& tol) const
{
  const double inf = std::numeric_limits<double>::infinity();
  const OdGePoint2d failed(-inf, -inf);
  const int p = m_degreeU, q = m_degreeV;
  if (m_numU <= p || m_numV <= q) return failed;
  if (m_cache.isEmpty()) m_cache.resize(OdUInt32((m_numU - p) * (m_numV - q)), nullptr);
  const double tp = tol.equalPoint(), tv = tol.equalVector();
  const double umin = m_knotsU[p], umax = m_knotsU[m_numU], vmin = m_knotsV[q], vmax = m_knotsV[m_numV];
  const bool closedU = isClosedInU(odGeDefaultTolerance), closedV = isClosedInV(odGeDefaultTolerance);
  for (int attempt = 0; attempt < 3; ++attempt) {
    double bestDist = 1e20, u = 0, v = 0;
    bool candidate = false;
    for (int i = p; i < m_numU; ++i) {
      const double wu = m_knotsU[i + 1] - m_knotsU[i];
      // Repeated knots give spans of zero width, which carry no surface.
      if (!(std::fabs(wu) > 1e-10)) continue;
      for (int j = q; j < m_numV; ++j) {
        const double wv = m_knotsV[j + 1] - m_knotsV[j];
        if (!(std::fabs(wv) > 1e-10)) continue;
        if (!patchBoxContains(P, i, j, 10 * tp)) continue;
        candidate = true;
        const Grid* grid = gridFor((i - p) * (m_numV - q) + (j - q), i, j, attempt);
        const int m = gridSteps(grid->level);
        double gu = m_knotsU[i];
        for (int a = 0; a <= m; ++a, gu += wu / m) {
          double gv = m_knotsV[j];
          for (int b = 0; b <= m; ++b, gv += wv / m) {
            const double d = (grid->points[OdUInt32(a * (m + 1) + b)] - P).lengthSqrd();
            if (d < bestDist) {
              bestDist = d;
              u = gu;
              v = gv;
            }
          }
        }
      }
    }
    // Finer grids do not alter the box test, so further attempts would find no patch either.
    if (!candidate) return failed;
    OdGeVector3d skl[9];
    for (int iteration = 0;;) {
      if (!evaluateDerivatives(u, v, 2, skl)) break;
      const OdGeVector3d r = skl[0] - P.asVector();
      const double dist = r.length();
      if (dist <= tp) return OdGePoint2d(u, v);
      const OdGeVector3d &su = skl[3], &sv = skl[1], &suu = skl[6], &suv = skl[4], &svv = skl[2];
      // A direction counts as finished when the derivative vanishes, when the offset r is
      // perpendicular to it, or when the parameter sits on a domain limit.
      const bool cu = su.lengthSqrd() <= tp * tp || std::fabs(r.dotProduct(su)) <= tv ||
                      std::fabs(u - umin) <= 1e-10 || std::fabs(u - umax) <= 1e-10;
      const bool cv = sv.lengthSqrd() <= tp * tp || std::fabs(r.dotProduct(sv)) <= tv ||
                      std::fabs(v - vmin) <= 1e-10 || std::fabs(v - vmax) <= 1e-10;
      // At least one step is tried first, because the best grid node often lies on a domain limit
      // and would pass the test above although the minimum is inside.
      if (cu && cv && iteration > 0) return OdGePoint2d(u, v);
      // The matrix holds the second derivatives of half the squared distance and (fu, fv) its
      // negative gradient; Cramer's rule solves for the step.
      const double j11 = su.lengthSqrd() + r.dotProduct(suu), j12 = su.dotProduct(sv) + r.dotProduct(suv);
      const double j22 = sv.lengthSqrd() + r.dotProduct(svv);
      const double fu = -r.dotProduct(su), fv = -r.dotProduct(sv);
      const double det = j11 * j22 - j12 * j12;
      double du = 0, dv = 0;
      if (std::fabs(det) > 1e-10) {
        du = (fu * j22 - j12 * fv) / det;
        dv = (j11 * fv - j12 * fu) / det;
      }
      double un = u + du, vn = v + dv;
      if (closedU) {
        while (un < umin) un = umax - (umin - un);
        while (un > umax) un = umin + (un - umax);
      } else {
        un = un < umin ? umin : (un > umax ? umax : un);
      }
      if (closedV) {
        while (vn < vmin) vn = vmax - (vmin - vn);
        while (vn > vmax) vn = vmin + (vn - vmax);
      } else {
        vn = vn < vmin ? vmin : (vn > vmax ? vmax : vn);
      }
      // The full step is kept if the distance drops by at least a tenth of g; otherwise it is
      // halved, and the required drop with it. Once the factor falls to tp, the attempt is given
      // up.
      const double g = 0.5 * (du * fu + dv * fv);
      const double Du = un - u, Dv = vn - v;
      double c = 1.0;
      if (evalPoint(OdGePoint2d(un, vn)).distanceTo(P) > dist - 0.1 * g) {
        do {
          c /= 2;
          if (c <= tp) break;
          un = u + c * Du;
          vn = v + c * Dv;
        } while (evalPoint(OdGePoint2d(un, vn)).distanceTo(P) > dist - 0.1 * c * g);
      }
      if (c <= tp) break;
      // First-order estimate of how far the surface point would move; within tp the current pair
      // is good enough.
      if ((sv * (vn - v) + su * (un - u)).lengthSqrd() <= tp * tp) return OdGePoint2d(u, v);
      u = un;
      v = vn;
      if (++iteration >= 40) break;
    }
  }
  return failed;
}

// Each row (or column) of the net, taken as a NURBS curve in the other direction, evaluated in
// homogeneous form at the fixed parameter: its point and weight become one control point.
static void isoCurve(int rows, int cols, int degree, const OdGeKnotVector& knots, double t,
                     const OdGePoint3dArray& net, const OdGeDoubleArray& netWeights, bool transposed,
                     OdGePoint3dArray& points, OdGeDoubleArray& weights)
{
  points.clear();
  weights.clear();
  // All rows share the same knots, so one span serves them all. For a parameter outside the domain
  // both output arrays stay empty.
  const int span = odGeFindSpan(t, knots, degree);
  if (span < 0) return;
  const bool rational = !netWeights.isEmpty();
  OdGePoint3dArray row;
  OdGeDoubleArray rowWeights;
  for (int i = 0; i < rows; ++i) {
    row.clear();
    rowWeights.clear();
    for (int j = 0; j < cols; ++j) {
      // In the transposed case rows counts the v direction, and stepping j moves by a whole row of
      // the net.
      const OdUInt32 index = OdUInt32(transposed ? j * rows + i : i * cols + j);
      row.append(net[index]);
      if (rational) rowWeights.append(netWeights[index]);
    }
    const OdGe_NurbCurve3dImpl curve(degree, knots, row.getPtr(), int(row.length()), rational ? rowWeights.getPtr() : nullptr,
                                     rational ? int(rowWeights.length()) : 0, false);
    OdGePoint3d sum;
    double w = 1.0;
    curve.evaluateInSpan(t, sum, w, span);
    // Points are stored divided by their weight, and the weight is kept separately, as in the
    // surface's own arrays.
    points.append(sum / w);
    if (rational) weights.append(w);
  }
}

void OdGeNurbSurfaceImpl::isoCurveAtV(double v, OdGePoint3dArray& points, OdGeDoubleArray& weights) const
{
  isoCurve(m_numU, m_numV, m_degreeV, m_knotsV, v, m_controlPoints, m_weights, false, points, weights);
}

void OdGeNurbSurfaceImpl::isoCurveAtU(double u, OdGePoint3dArray& points, OdGeDoubleArray& weights) const
{
  isoCurve(m_numV, m_numU, m_degreeU, m_knotsU, u, m_controlPoints, m_weights, true, points, weights);
}
