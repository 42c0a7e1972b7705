// The model's NURBS surfaces and their builders.
#include "modeler/acis/AcisNurbsSurface.h"
#include <algorithm>
#include <cmath>
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeNurbSurface.h"
#include "geometry/OdGeVector3d.h"
#include "modeler/acis/AcisBsplineSurface.h"
#include "modeler/acis/AcisNurbsCurve.h"
#include "modeler/acis/AcisNurbsEllipse.h"

namespace ACIS {

namespace {

// Scaling of the distances from the line through origin along the unit axis by factor.
OdGeMatrix3d radialScaling(const OdGePoint3d& origin, const OdGeVector3d& axis, double factor)
{
  OdGeMatrix3d m;
  const double d[3] = {axis.x, axis.y, axis.z}, o[3] = {origin.x, origin.y, origin.z};
  for (unsigned r = 0; r < 3; ++r) {
    // The shift is origin - A origin, with A the 3 x 3 part, which keeps the origin, and with it
    // the whole axis, fixed under the scaling.
    double shift = o[r];
    for (unsigned c = 0; c < 3; ++c) {
      // factor (I - D D^T) + D D^T
      const double value = (r == c ? factor : 0.0) + (1 - factor) * d[r] * d[c];
      // The axis must have unit length for this split into parts along and across it. With the
      // axis along z and factor 2, the matrix is diagonal with 2, 2, 1.
      m(r, c) = value;
      shift -= value * o[c];
    }
    m(r, 3) = shift;
  }
  return m;
}

// A point transformed as a Cartesian point.
OdGePoint3d transformedPoint(const OdGeMatrix3d& m, const OdGePoint3d& p) { return AUXpPoint(p, 1).transformedBy(m).toPoint(); }

OdGeDoubleArray knotArray(const ABc_KnotVector& knots)
{
  OdGeDoubleArray values;
  for (int i = 0; i < knots.knotCount(); ++i) values.append(knots.knotAtUnchecked(i));
  return values;
}

// The knots of a direction as the B-spline block writes them: distinct values with their
// multiplicities, the first and last one less.
void knotPairsOf(const std::vector<double>& knots, std::vector<double>& values, std::vector<std::int32_t>& counts)
{
  // The knots 0, 0, 0, 0.5, 1, 1, 1 give the values 0, 0.5, 1 and the counts 3, 1, 3, which end as
  // 2, 1, 2.
  values.clear();
  counts.clear();
  for (double k : knots) {
    // Knots are compared exactly, so two that differ by rounding form separate pairs.
    if (!values.empty() && k == values.back()) {
      ++counts.back();
      continue;
    }
    values.push_back(k);
    counts.push_back(1);
  }
  if (!counts.empty()) {
    --counts.front();
    --counts.back();
  }
}

}  // namespace

// The net is one array in which u runs fastest: point (i, j) lies at i + j * nu. Existing points
// are discarded, and a count of 0 or less gives an empty net.
void ABc_NURBSSurface::allocate()
{
  m_net.assign(m_nu > 0 && m_nv > 0 ? std::size_t(m_nu) * std::size_t(m_nv) : 0, AUXpPoint());
}

void ABc_NURBSSurface::setKnots(std::unique_ptr<ABc_KnotVector>& knots, int count, const double* values, int knotCount)
{
  knots.reset(new ABc_KnotVector());
  // The order comes from the counts, so 5 points with 8 knots give order 3. Null values leave the
  // knots at zero.
  knots->set(count - 1, knotCount - count, values);
}

namespace {

std::vector<AUXpPoint> unitWeightNet(const OdGePoint3d* points, int nu, int nv)
{
  std::vector<AUXpPoint> net;
  // The input must already be in net order, u fastest. The test of both counts also stops two
  // negative ones, whose product would be positive.
  for (int k = 0; nu > 0 && nv > 0 && k < nu * nv; ++k) net.push_back(AUXpPoint(points[k], 1));
  return net;
}

}  // namespace

ABc_NURBSSurface::ABc_NURBSSurface(const OdGePoint3d* points, int nu, int nv, const double* uKnots, int uKnotCount, const double* vKnots,
                                   int vKnotCount)
    : ABc_NURBSSurface(unitWeightNet(points, nu, nv).data(), nu, nv, uKnots, uKnotCount, vKnots, vKnotCount)
{
}

ABc_NURBSSurface::ABc_NURBSSurface(const AUXpPoint* points, int nu, int nv, const double* uKnots, int uKnotCount, const double* vKnots,
                                   int vKnotCount)
    : m_nu(nu), m_nv(nv)
{
  setKnots(m_uKnots, nu, uKnots, uKnotCount);
  setKnots(m_vKnots, nv, vKnots, vKnotCount);
  allocate();
  // points must hold nu * nv entries; for an empty net the pointer is not read.
  if (!m_net.empty()) std::copy(points, points + m_net.size(), m_net.begin());
}

ABc_NURBSSurface::ABc_NURBSSurface(const ABc_NURBSSurface& other) { *this = other; }

// The knot vectors are owned by the surface and are therefore cloned, so that reparametrising or
// reversing one surface leaves its copy alone.
ABc_NURBSSurface& ABc_NURBSSurface::operator=(const ABc_NURBSSurface& other)
{
  if (this == &other) return *this;
  m_net = other.m_net;
  m_nu = other.m_nu;
  m_nv = other.m_nv;
  m_uKnots.reset(other.m_uKnots ? new ABc_KnotVector(*other.m_uKnots) : nullptr);
  m_vKnots.reset(other.m_vKnots ? new ABc_KnotVector(*other.m_vKnots) : nullptr);
  m_uFlags = other.m_uFlags;
  m_vFlags = other.m_vFlags;
  return *this;
}

// A ruled strip: v follows the curve and u runs straight from the curve moved by o1 to the curve
// moved by o2. Two points and four knots make u of order 2, with the range [uStart, uEnd].
ABc_NURBSSurface::ABc_NURBSSurface(const OdGeVector3d& o1, const OdGeVector3d& o2, double uStart, double uEnd, const ABc_NURBSCurve& curve)
    : m_nu(2), m_nv(curve.controlPointCount())
{
  const double knots[4] = {uStart, uStart, uEnd, uEnd};
  setKnots(m_uKnots, 2, knots, 4);
  setKnots(m_vKnots, m_nv, curve.knots(), curve.knotCount());
  allocate();
  for (int j = 0; j < m_nv && !m_net.empty(); ++j) {
    OdGePoint3d c;
    double w = 1;
    curve.controlPointAt(j, c, w);
    // Both ends of a ruling take the same weight, so the point moves evenly along it as u grows.
    m_net[std::size_t(indexOf(0, j))] = AUXpPoint(c + o1, w);
    m_net[std::size_t(indexOf(1, j))] = AUXpPoint(c + o2, w);
  }
}

// The same strip with the directions exchanged: u follows the curve, v is the straight one.
ABc_NURBSSurface::ABc_NURBSSurface(const ABc_NURBSCurve& curve, const OdGeVector3d& o1, const OdGeVector3d& o2, double vStart, double vEnd)
    : m_nu(curve.controlPointCount()), m_nv(2)
{
  const double knots[4] = {vStart, vStart, vEnd, vEnd};
  setKnots(m_uKnots, m_nu, curve.knots(), curve.knotCount());
  setKnots(m_vKnots, 2, knots, 4);
  allocate();
  for (int i = 0; i < m_nu && !m_net.empty(); ++i) {
    OdGePoint3d c;
    double w = 1;
    curve.controlPointAt(i, c, w);
    m_net[std::size_t(indexOf(i, 0))] = AUXpPoint(c + o1, w);
    m_net[std::size_t(indexOf(i, 1))] = AUXpPoint(c + o2, w);
  }
}

// One curve is carried along the other: the surface is curve1(u) + curve2(v) - base. If curve2
// starts at base, the edge at the start of v is curve1 itself.
ABc_NURBSSurface::ABc_NURBSSurface(const ABc_NURBSCurve& curve1, const ABc_NURBSCurve& curve2, const OdGePoint3d& base)
    : m_nu(curve1.controlPointCount()), m_nv(curve2.controlPointCount())
{
  setKnots(m_uKnots, m_nu, curve1.knots(), curve1.knotCount());
  setKnots(m_vKnots, m_nv, curve2.knots(), curve2.knotCount());
  allocate();
  for (int j = 0; j < m_nv && !m_net.empty(); ++j)
    for (int i = 0; i < m_nu; ++i) {
      OdGePoint3d a, b;
      double wa = 1, wb = 1;
      curve1.controlPointAt(i, a, wa);
      curve2.controlPointAt(j, b, wb);
      // Multiplying the weights makes the denominator split into a factor in u and one in v, which
      // is what keeps the sum of the two curves exact for rational input.
      m_net[std::size_t(indexOf(i, j))] = AUXpPoint(a + (b - base), wa * wb);
    }
}

// A surface of revolution: u follows the profile and v the angle from c to d about the axis, which
// must be a unit vector. An arc built by ABc_NURBSEllipse supplies the knots and the point count
// for v; the net itself comes from rotating the profile's points.
ABc_NURBSSurface::ABc_NURBSSurface(const OdGePoint3d& origin, const OdGeVector3d& axis, const ABc_NURBSCurve& profile, double a, double b,
                                   double c, double d)
{
  m_uFlags = profile.propertyFlags();
  // A closed profile has bit 1 cleared and bit 2 set, whatever its own flags said.
  if (profile.isClosed()) m_uFlags = (m_uFlags & ~1) | 2;
  OdGePoint3d middle;
  profile.evaluate((a + b) / 2, middle);
  const OdGeVector3d v = middle - origin;
  OdGeVector3d radial = v - axis * axis.dotProduct(v);
  double radius = radial.length();
  // A profile middle on the axis gives no radial direction, so any perpendicular and a radius of 5
  // are used. This does not affect the shape, because only the ring's knots and point count are
  // taken over.
  if (radius < 1e-6) {
    radius = 5;
    radial = axis.perpVector().normal();
  } else {
    radial /= radius;
  }
  ABc_EllipseParams params;
  const OdGeEllipArc3d circle(origin, radial, axis.crossProduct(radial), radius, radius, 0, 6.283185307179586);
  params.arc = &circle;
  params.startAngle = c;
  params.endAngle = d;
  const ABc_NURBSEllipse ring(params);
  // The parameters keep the default mode 1, so the v knots run over the angles themselves.
  m_nv = ring.controlPointCount();
  m_nu = profile.controlPointCount();
  setKnots(m_vKnots, m_nv, ring.knots(), ring.knotCount());
  setKnots(m_uKnots, m_nu, profile.knots(), profile.knotCount());
  allocate();
  if (m_net.empty()) return;
  // This must match the segment count inside the ring. A full turn gives s = 4, beta a quarter
  // turn, w about 0.7071 and 2 * 4 + 1 = 9 points in v.
  const int s = segmentCountForSweep(d - c);
  const double beta = (d - c) / s, w = std::cos(beta / 2);
  const OdGeMatrix3d start = OdGeMatrix3d::rotation(c, axis, origin), step = OdGeMatrix3d::rotation(beta, axis, origin);
  // Turns a point back by half a segment and moves it away from the axis by 1 / w. That is where
  // the tangents at the two ends of a segment meet, one segment too early, so the first step below
  // brings it to its place.
  const OdGeMatrix3d half = OdGeMatrix3d::rotation(-beta / 2, axis, origin) * radialScaling(origin, axis, 1 / w);
  // Rows beyond the circle's count (a ring that failed) are left out.
  for (int i = 0; i < m_nu; ++i) {
    const AUXpPoint x = profile.controlPoint(i);
    const AUXpPoint first = x.transformedBy(start);
    m_net[std::size_t(indexOf(i, 0))] = first;
    OdGePoint3d p = first.toPoint(), h = transformedPoint(half, p);
    // Even columns lie on the circle and keep the profile's weight. Odd ones are the tangent
    // corners, with that weight times w. Both p and h advance by one segment in each round, so the
    // rounds must run in order.
    for (int j = 1; j <= s && 2 * j < m_nv; ++j) {
      p = transformedPoint(step, p);
      m_net[std::size_t(indexOf(i, 2 * j))] = AUXpPoint(p, x.W);
      h = transformedPoint(step, h);
      m_net[std::size_t(indexOf(i, 2 * j - 1))] = AUXpPoint(h, x.W * w);
    }
  }
}

// Offsets the control net: each point moves by distance along a normal estimated from its
// neighbours in the net, and the weights stay.
ABc_NURBSSurface::ABc_NURBSSurface(const ABc_NURBSSurface& source, double distance, double uStart, double uEnd, double vStart, double vEnd)
    : m_nu(source.m_nu), m_nv(source.m_nv)
{
  if (source.m_uKnots) m_uKnots.reset(new ABc_KnotVector(*source.m_uKnots));
  if (source.m_vKnots) m_vKnots.reset(new ABc_KnotVector(*source.m_vKnots));
  // Four values that are all practically zero mean that the source's parametrisation is kept.
  if (std::fabs(uStart) >= 1e-9 || std::fabs(uEnd) >= 1e-9 || std::fabs(vStart) >= 1e-9 || std::fabs(vEnd) >= 1e-9) {
    if (m_uKnots) m_uKnots->reparametrize(uStart, uEnd);
    if (m_vKnots) m_vKnots->reparametrize(vStart, vEnd);
  }
  allocate();
  for (int j = 0; j < m_nv && !m_net.empty(); ++j)
    for (int i = 0; i < m_nu; ++i) {
      const AUXpPoint& h = source.m_net[std::size_t(indexOf(i, j))];
      const OdGePoint3d p = h.toPoint();
      // Uses this surface's index function on the source's net, which works because both have the
      // same counts.
      auto towards = [&](int di, int dj) { return source.m_net[std::size_t(indexOf(i + di, j + dj))].toPoint() - p; };
      const bool up = i + 1 < m_nu, um = i > 0, vp = j + 1 < m_nv, vm = j > 0;
      OdGeVector3d n(0, 0, 0);
      // Each existing quadrant around the point adds one unit normal, so a corner gets one, an
      // edge point two and an inner point four. The factors are ordered so that each product
      // points the way of u x v; otherwise neighbouring quadrants would cancel out.
      if (vp) {
        if (up) n += towards(1, 0).crossProduct(towards(0, 1)).normal();
        if (um) n += towards(0, 1).crossProduct(towards(-1, 0)).normal();
      }
      if (vm) {
        if (um) n += towards(-1, 0).crossProduct(towards(0, -1)).normal();
        if (up) n += towards(0, -1).crossProduct(towards(1, 0)).normal();
      }
      // Brings the sum back to unit length so that the move is distance long. For a flat net with
      // u along x and v along y, n is (0, 0, 1).
      n.normalize();
      m_net[std::size_t(indexOf(i, j))] = AUXpPoint(p + n * distance, h.W);
    }
}

ABc_NURBSSurface::ABc_NURBSSurface(const BsplineSurface& block)
{
  // A null block leaves the surface without knots and net.
  if (block.null) return;
  m_nu = block.countU;
  m_nv = block.countV;
  setKnots(m_uKnots, m_nu, block.knotsU.data(), int(block.knotsU.size()));
  setKnots(m_vKnots, m_nv, block.knotsV.data(), int(block.knotsV.size()));
  // Closure 0 becomes flag 1 and anything else flag 2; toBsplineSurface tests the same bit 2 on
  // the way back.
  m_uFlags = block.closureU == 0 ? 1 : 2;
  m_vFlags = block.closureV == 0 ? 1 : 2;
  allocate();
  for (int i = 0; i < m_nu && !m_net.empty(); ++i)
    for (int j = 0; j < m_nv; ++j) {
      // The block stores v fastest, the net u fastest. With 3 x 2 points, (1, 0) is number 2 in
      // the block but number 1 in the net, so the index has to be converted.
      const std::size_t at = std::size_t(i) * std::size_t(m_nv) + std::size_t(j);
      const double* xyz = &block.points[3 * at];
      m_net[std::size_t(indexOf(i, j))] = AUXpPoint(OdGePoint3d(xyz[0], xyz[1], xyz[2]), block.weights.empty() ? 1.0 : block.weights[at]);
    }
}

ABc_NURBSSurface::~ABc_NURBSSurface() = default;

AUXpPoint ABc_NURBSSurface::controlPoint(int i, int j) const
{
  if (!isValidIndex(i, j) || m_net.empty()) return AUXpPoint();
  return m_net[std::size_t(indexOf(i, j))];
}

void ABc_NURBSSurface::controlPointAt(int i, int j, OdGePoint3d& point, double& weight) const
{
  const AUXpPoint h = controlPoint(i, j);
  point = isValidIndex(i, j) ? h.toPoint() : OdGePoint3d::kOrigin;
  // Out of range this is the default point's weight, 1.
  weight = h.W;
}

// The old points are lost and the knot vectors are not touched, so the caller has to supply points
// and knots that fit the new counts.
void ABc_NURBSSurface::resize(int nu, int nv)
{
  m_nu = nu;
  m_nv = nv;
  allocate();
}

bool ABc_NURBSSurface::restrictedTo(double u0, double u1, double v0, double v1, ABc_NURBSSurface& out) const
{
  if (!m_uKnots || !m_vKnots || m_net.empty()) return false;
  // Each row of u points as a curve restricted to [u0, u1], then each column of the result to
  // [v0, v1].
  std::vector<AUXpPoint> line;
  std::vector<ABc_NURBSCurve> rows(static_cast<std::size_t>(m_nv));
  for (int j = 0; j < m_nv; ++j) {
    // The points of one j are contiguous, so a row is a plain slice of the net.
    line.assign(m_net.begin() + j * m_nu, m_net.begin() + (j + 1) * m_nu);
    const ABc_NURBSCurve row(line.data(), m_nu, m_uKnots->knots(), m_uKnots->knotCount());
    if (!row.restrictedTo(u0, u1, rows[std::size_t(j)])) return false;
  }
  // Every row is cut with the same knots at the same parameters, so all of them end with equal
  // counts and knots, and row 0 can speak for the rest. The same holds for the columns below.
  const int nu = rows[0].controlPointCount();
  std::vector<ABc_NURBSCurve> columns(static_cast<std::size_t>(nu));
  for (int i = 0; i < nu; ++i) {
    line.clear();
    // Homogeneous points are passed on, so the weights from the first cut enter the second.
    for (int j = 0; j < m_nv; ++j) line.push_back(rows[std::size_t(j)].controlPoint(i));
    const ABc_NURBSCurve column(line.data(), m_nv, m_vKnots->knots(), m_vKnots->knotCount());
    if (!column.restrictedTo(v0, v1, columns[std::size_t(i)])) return false;
  }
  const int nv = columns[0].controlPointCount();
  std::vector<AUXpPoint> net(std::size_t(nu) * std::size_t(nv));
  for (int i = 0; i < nu; ++i)
    for (int j = 0; j < nv; ++j) net[std::size_t(i + j * nu)] = columns[std::size_t(i)].controlPoint(j);
  // out is written only here, after all cuts have succeeded. The source's property flags are not
  // carried over.
  out = ABc_NURBSSurface(net.data(), nu, nv, rows[0].knots(), rows[0].knotCount(), columns[0].knots(), columns[0].knotCount());
  return true;
}

void ABc_NURBSSurface::reverseU()
{
  if (!m_uKnots || m_uKnots->empty()) return;
  const int last = m_uKnots->knotCount() - 1;
  // The knots are reflected about the middle of their range, as in ABc_NURBSCurve::reverse, so the
  // outer knots stay as they were.
  const double c = m_uKnots->knotAtUnchecked(0) + m_uKnots->knotAtUnchecked(last);
  std::vector<double> knots(std::size_t(last) + 1);
  for (int i = 0; i <= last; ++i) knots[std::size_t(i)] = c - m_uKnots->knotAtUnchecked(last - i);
  m_uKnots->setKnots(knots.data());
  // Each row is turned round in place while v stays as it is. With only one direction reversed,
  // the normal u x v changes sides.
  for (int j = 0; j < m_nv && !m_net.empty(); ++j)
    std::reverse(m_net.begin() + indexOf(0, j), m_net.begin() + indexOf(0, j) + m_nu);
}

void ABc_NURBSSurface::toGeNurbSurface(OdGeNurbSurface& surface) const
{
  OdGePoint3dArray points;
  OdGeDoubleArray weights;
  // The points are written with v fastest, unlike the net's own order, so they cannot be copied
  // straight across.
  for (int i = 0; i < m_nu && !m_net.empty(); ++i)
    for (int j = 0; j < m_nv; ++j) {
      const AUXpPoint& h = m_net[std::size_t(indexOf(i, j))];
      points.append(h.toPoint());
      weights.append(h.W);
    }
  // A direction without a knot vector is handed over as an empty array.
  const OdGeKnotVector ku(m_uKnots ? knotArray(*m_uKnots) : OdGeDoubleArray(), 1e-9), kv(m_vKnots ? knotArray(*m_vKnots) : OdGeDoubleArray(), 1e-9);
  surface.set(orderU() - 1, orderV() - 1, m_uFlags, m_vFlags, m_nu, m_nv, points, weights, ku, kv);
}

bool ABc_NURBSSurface::toBsplineSurface(BsplineSurface& out) const
{
  // The block is reset first, so a false result leaves a default block and not old contents.
  out = BsplineSurface();
  if (m_net.empty() || !m_uKnots || !m_vKnots || m_uKnots->empty() || m_vKnots->empty()) return false;
  out.null = false;
  out.degreeU = degreeU();
  out.degreeV = degreeV();
  out.countU = m_nu;
  out.countV = m_nv;
  out.knotsU.assign(m_uKnots->knots(), m_uKnots->knots() + m_uKnots->knotCount());
  out.knotsV.assign(m_vKnots->knots(), m_vKnots->knots() + m_vKnots->knotCount());
  knotPairsOf(out.knotsU, out.pairValuesU, out.pairCountsU);
  knotPairsOf(out.knotsV, out.pairValuesV, out.pairCountsV);
  out.closureU = (m_uFlags & 2) ? 1 : 0;
  out.closureV = (m_vFlags & 2) ? 1 : 0;
  // Rational (in both directions) when a weight is not 1.
  for (const AUXpPoint& h : m_net)
    if (h.W != 1) out.rationalU = out.rationalV = true;
  // Coordinates become flat Cartesian triples. The weights array stays empty for a surface that is
  // not rational, which the block constructor reads as weight 1 everywhere.
  out.points.resize(3 * m_net.size());
  if (out.rational()) out.weights.resize(m_net.size());
  for (int i = 0; i < m_nu; ++i)
    for (int j = 0; j < m_nv; ++j) {
      // The same v-fastest index as in the block constructor, so a surface written here reads back
      // with its points in place.
      const std::size_t at = std::size_t(i) * std::size_t(m_nv) + std::size_t(j);
      const AUXpPoint& h = m_net[std::size_t(indexOf(i, j))];
      const OdGePoint3d p = h.toPoint();
      out.points[3 * at] = p.x;
      out.points[3 * at + 1] = p.y;
      out.points[3 * at + 2] = p.z;
      if (out.rational()) out.weights[at] = h.W;
    }
  return true;
}

}  // namespace ACIS
