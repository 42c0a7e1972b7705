// 3D polyline: arc-length parameterisation over cached segment lengths.
#include "geometry/impl/OdGePolyline3dImpl.h"
#include "geometry/OdGeBoundBlock3d.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGePlane.h"
#include "geometry/impl/OdGeLinearEnt3dImpl.h"
#include "geometry/impl/OdGeVertexChain.h"
#include "runtime/OdError_InvalidIndex.h"
#include <algorithm>
#include <cmath>

namespace
{
// Treats a chain of 3D vertices as a curve whose parameter is the distance walked from the first
// vertex. Constructors that fill the vertices finish with computeSpans, which stores one length
// per segment and the total range. Evaluation, sampling and partial areas add up those spans until
// they reach the segment holding a parameter, then interpolate along it. Span i - 1 must belong to
// vertices i - 1 and i, since the walks index both arrays together.
const double kSpanTol = 1e-10;  // a shorter span counts as zero length
}

OdGePolyline3dImpl::OdGePolyline3dImpl(const OdGePoint3dArray& points) : m_vertices(points)
{
  computeSpans();
}

OdGePolyline3dImpl::OdGePolyline3dImpl(int numPoints, const OdGePoint3d* points)
{
  // A null pointer or a count of zero or less gives an empty chain, for which computeSpans sets
  // the range to [0, 0].
  if (points && numPoints > 0) m_vertices.insertRange(0, points, points + numPoints);
  computeSpans();
}

OdGePolyline3dImpl::OdGePolyline3dImpl(const OdGeCurve3dImpl& curve, double approxEps)
{
  OdGeInterval range(1e-12);
  curve.getInterval(range);
  if (!range.isBounded()) {
    odGeErrorFunc(eInvalidInput);
    return;
  }
  curve.getSamplePoints(range.lowerBound(), range.upperBound(), approxEps, m_vertices, nullptr);
  computeSpans();
}

OdGePolyline3dImpl::OdGePolyline3dImpl(const OdGeKnotVector&, const OdGePoint3dArray&)
{
  notImplemented("OdGePolyline3dImpl::OdGePolyline3dImpl");
}

OdGePolyline3dImpl::~OdGePolyline3dImpl() = default;

// Rebuilds the spans from nothing, so it can be called repeatedly. Vertices (0,0,0), (3,0,0),
// (3,4,0) give spans 3 and 4 and the range [0, 7]; a chain of n vertices has n - 1 spans.
void OdGePolyline3dImpl::computeSpans()
{
  m_spans.clear();
  double total = 0.0;
  for (OdUInt32 i = 1; i < m_vertices.length(); ++i) {
    const double span = m_vertices[i - 1].distanceTo(m_vertices[i]);
    m_spans.append(span);
    total += span;
  }
  m_range.set(0.0, total);
}

bool OdGePolyline3dImpl::isKindOf(OdGeEntityKind kind) const
{
  return kind == OdGe::kPolyline3d || OdGeCurve3dImpl::isKindOf(kind);
}

OdGeEntityKind OdGePolyline3dImpl::type() const
{
  return OdGe::kPolyline3d;
}

OdGeEntity3dImpl* OdGePolyline3dImpl::copy() const
{
  return new OdGePolyline3dImpl(*this);
}

bool OdGePolyline3dImpl::isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const
{
  if (!other || other->type() != OdGe::kPolyline3d) return false;
  const OdGePolyline3dImpl& o = *static_cast<const OdGePolyline3dImpl*>(other);
  // Both counts are checked before the loops, which index the other chain with this one's
  // positions.
  if (m_spans.length() != o.m_spans.length() || m_vertices.length() != o.m_vertices.length()) return false;
  for (OdUInt32 i = 0; i < m_vertices.length(); ++i)
    if (!m_vertices[i].isEqualTo(o.m_vertices[i], tol)) return false;
  for (OdUInt32 i = 0; i < m_spans.length(); ++i)
    if (std::fabs(m_spans[i] - o.m_spans[i]) > tol.equalPoint()) return false;
  return true;
}

OdGeEntity3dImpl& OdGePolyline3dImpl::transformBy(const OdGeMatrix3d&)
{
  notImplemented("OdGeEntity3dImpl::transformBy");
  return *this;
}

void OdGePolyline3dImpl::getInterval(OdGeInterval& interval) const
{
  interval = m_range;
}

OdGePoint3d OdGePolyline3dImpl::vertexAt(int index) const
{
  return odGeChainVertex(m_vertices, index);
}

OdGePolyline3dImpl& OdGePolyline3dImpl::setVertexAt(int index, const OdGePoint3d& point)
{
  if (index < 0 || index >= numVertices()) {
    // The throw follows if the handler returns, so a bad index never reaches the write below.
    odGeErrorFunc(eInvalidInput);
    throw OdError_InvalidIndex();
  }
  m_vertices[OdUInt32(index)] = point;
  return *this;
}

// Finds the segment holding u and interpolates linearly, also handing back the segment index for
// area. With spans 3 and 4, u = 5 passes the first span and gives segment 1 at fraction (5 - 3) /
// 4 = 0.5.
OdGePoint3d OdGePolyline3dImpl::pointAtParam(double u, int& segment) const
{
  if (u < 0.0) {
    odGeErrorFunc(eInvalidInput);
    return OdGePoint3d();
  }
  const int n = numVertices();
  double d = 0.0;
  for (int i = 1; i < n; ++i) {
    const double span = m_spans[OdUInt32(i - 1)], c = d + span;
    // The inclusive test assigns a parameter that falls on an inner vertex to the segment ending
    // there.
    if (u <= c) {
      segment = i - 1;
      const OdGePoint3d& a = m_vertices[OdUInt32(i - 1)];
      // Returning the start vertex avoids a division by a span that is zero or nearly so.
      if (std::fabs(span) <= kSpanTol) return a;
      return a + (m_vertices[OdUInt32(i)] - a) * ((u - d) / span);
    }
    d = c;
  }
  // Accepts a parameter that rounding has pushed slightly past the total. A single vertex also
  // ends up here, with segment set to -1.
  if (n > 0 && u <= d + odGeDefaultTolerance.equalPoint()) {
    segment = n - 2;
    return m_vertices.last();
  }
  odGeErrorFunc(eInvalidInput);
  return OdGePoint3d();
}

// Half the length of the summed fan cross products from the first vertex.
static double chain3dArea(const OdGePoint3dArray& chain)
{
  if (chain.isEmpty()) throw OdError_InvalidIndex();
  OdGeVector3d sum;
  // For a unit square the two fan triangles give cross products of length 1 each, so the area is 2
  // / 2 = 1. Adding vectors lets triangles of opposite orientation cancel, as a concave outline
  // needs.
  for (OdUInt32 j = 1; j + 1 < chain.length(); ++j)
    sum += (chain[j] - chain[0]).crossProduct(chain[j + 1] - chain[0]);
  return sum.length() / 2;
}

bool OdGePolyline3dImpl::isPlanar(OdGePlane& plane, const OdGeTolerance& tol) const
{
  const OdUInt32 n = m_vertices.length();
  if (n == 0) return false;
  // The largest of the running sums of the turns' cross products.
  OdGeVector3d normal, sum;
  // Keeping the largest running sum matters when turns cancel out. The steps (0,0), (1,0), (1,1),
  // (2,1) give sums of 1 and then 0, and the first one still supplies the normal.
  for (OdUInt32 i = 1; i + 1 < n; ++i) {
    sum += (m_vertices[i] - m_vertices[i - 1]).crossProduct(m_vertices[i + 1] - m_vertices[i]);
    if (sum.lengthSqrd() > normal.lengthSqrd()) normal = sum;
  }
  const OdGePoint3d& first = m_vertices[0];
  int status = 0;
  normal.normalize(tol, status);
  // No usable normal means the vertices coincide or lie on a line, so many planes fit. One is
  // chosen perpendicular to a vector normal to the first distinct direction, or to the Z axis when
  // all the points coincide.
  if (status != 0) {
    OdUInt32 other = 1;
    while (other < n && m_vertices[other].isEqualTo(first, tol)) ++other;
    plane.set(first, other < n ? (m_vertices[other] - first).perpVector() : OdGeVector3d::kZAxis);
    return true;
  }
  plane.set(first, normal);
  // The normal alone does not prove planarity, so each remaining vertex is tested against the
  // plane through the first.
  for (OdUInt32 i = 1; i < n; ++i)
    if (!plane.isOn(m_vertices[i], tol)) return false;
  return true;
}

bool OdGePolyline3dImpl::area(double a, double b, double& value, const OdGeTolerance& tol) const
{
  OdGePlane plane;
  if (!isPlanar(plane, tol)) return false;
  OdGeInterval range(1e-12);
  getInterval(range);
  // Equal parameters stand for the whole chain, not for an empty piece.
  if (a == b || (a == 0.0 && b == range.upperBound())) {
    value = chain3dArea(m_vertices);
    return true;
  }
  int i = 0, j = 0;
  OdGePoint3dArray chain;
  chain.append(pointAtParam(a, i));
  const OdGePoint3d last = pointAtParam(b, j);
  // Only vertices strictly between the two cut segments' outer ends are added. On a closed unit
  // square, 0.5 to 2.5 gives segments 0 and 2, so vertices 1 and 2 join the two cut points and the
  // area is 0.5.
  for (int k = i + 1; k <= j; ++k) chain.append(m_vertices[OdUInt32(k)]);
  chain.append(last);
  value = chain3dArea(chain);
  return true;
}

OdGePoint3d OdGePolyline3dImpl::evalPoint(double param) const
{
  int segment = 0;
  return pointAtParam(param, segment);
}

OdGePoint3d OdGePolyline3dImpl::evalPoint(double u, int numDeriv, OdGeVector3dArray& derivatives) const
{
  if (u < 0.0) {
    odGeErrorFunc(eInvalidInput);
    return OdGePoint3d();
  }
  if (numDeriv > 0) {
    derivatives.resize(OdUInt32(numDeriv));
    // Along a straight segment the derivatives above the first are zero; entry 0 holds the first
    // derivative and is filled once the segment is known.
    for (int k = 1; k < numDeriv; ++k) derivatives[OdUInt32(k)] = OdGeVector3d();
  }
  const int n = numVertices();
  double d = 0.0;
  for (int i = 1; i < n; ++i) {
    const double span = m_spans[OdUInt32(i - 1)], c = d + span;
    const bool last = i == n - 1;
    // An inner vertex belongs to the segment that starts there, so with spans 3 and 4, u = 3
    // yields the direction of the second one. The extra test admits the end of the chain, and
    // short spans are passed over because the chord is divided by the span.
    if (std::fabs(span) > kSpanTol && (u < c || (last && std::fabs(c - u) <= kSpanTol))) {
      const OdGePoint3d& a = m_vertices[OdUInt32(i - 1)];
      const OdGeVector3d chord = m_vertices[OdUInt32(i)] - a;
      if (numDeriv > 0) derivatives[0] = chord / span;
      return a + chord * ((u - d) / span);
    }
    d = c;
  }
  odGeErrorFunc(eInvalidInput);
  return OdGePoint3d();
}

// Projects the point on each segment and keeps the nearest result, so a point off the chain still
// gets a parameter. For vertices (0,0,0), (3,0,0), (3,4,0) and the point (3,2,0) the answer is 3 +
// 2 = 5.
double OdGePolyline3dImpl::paramOf(const OdGePoint3d& point, const OdGeTolerance& tol) const
{
  const int n = numVertices();
  if (n < 2) throw OdError_InvalidIndex();
  double best = -1.0, param = 0.0, before = 0.0;
  for (int i = 1; i < n; ++i) {
    const OdGeLineSeg3dImpl seg(m_vertices[OdUInt32(i - 1)], m_vertices[OdUInt32(i)]);
    const OdGePoint3d q = seg.closestPointTo(point, tol);
    const double dist2 = (q - point).lengthSqrd();
    // A negative best means nothing has been found yet; the strict comparison keeps the earlier
    // segment on a tie.
    if (best < 0.0 || dist2 < best) {
      best = dist2;
      param = before + q.distanceTo(m_vertices[OdUInt32(i - 1)]);
    }
    before += m_spans[OdUInt32(i - 1)];
  }
  return param;
}

double OdGePolyline3dImpl::length(double fromParam, double toParam, const OdGeTolerance& tol) const
{
  if (toParam + tol.equalPoint() < fromParam) odGeErrorFunc(eInvalidInput);
  // Parameters are already lengths, so no walk is needed. The result is negative if the order is
  // reversed and the handler returns.
  return toParam - fromParam;
}

double OdGePolyline3dImpl::paramAtLength(double datumParam, double len, bool posParamDir, const OdGeTolerance&) const
{
  // The result is not limited to the chain's range: datum 2 and length 3 give 5 forwards and -1
  // backwards.
  return posParamDir ? datumParam + len : datumParam - len;
}

bool OdGePolyline3dImpl::hasStartPoint(OdGePoint3d& point) const
{
  return odGeChainEnd(m_vertices, false, point);
}

bool OdGePolyline3dImpl::hasEndPoint(OdGePoint3d& point) const
{
  return odGeChainEnd(m_vertices, true, point);
}

OdGeBoundBlock3d OdGePolyline3dImpl::orthoBoundBlock() const
{
  if (m_vertices.isEmpty()) throw OdError_InvalidIndex();
  OdGeBoundBlock3d box(m_vertices[0], m_vertices[0]);
  // Straight segments cannot leave the box around their end points, so the vertices are
  // sufficient.
  for (OdUInt32 i = 1; i < m_vertices.length(); ++i) box.extend(m_vertices[i]);
  return box;
}

// The approximation tolerance is ignored because the vertices describe straight segments exactly.
// With spans 3 and 4, the range 1 to 7 gives samples at 1, 3 and 7.
void OdGePolyline3dImpl::appendSamplePoints(double fromParam, double toParam, double, OdGePoint3dArray& points,
                                            OdGeDoubleArray* params) const
{
  if (m_vertices.isEmpty()) return;
  // Reversed limits are swapped, so samples come out in increasing order either way.
  if (toParam < fromParam) std::swap(fromParam, toParam);
  fromParam = std::max(fromParam, 0.0);
  toParam = std::min(toParam, m_range.upperBound());
  int segment = 0;
  points.append(pointAtParam(fromParam, segment));
  if (params) params->append(fromParam);
  double d = 0.0;
  for (OdUInt32 i = 0; i + 1 < m_vertices.length(); ++i) {
    d += m_spans[i];
    // Strict comparisons keep a vertex lying exactly on a limit from being added twice, since the
    // limits are appended separately.
    if (d > fromParam && d < toParam) {
      points.append(m_vertices[i + 1]);
      if (params) params->append(d);
    }
  }
  // An empty range yields just the one point already appended.
  if (toParam > fromParam) {
    points.append(pointAtParam(toParam, segment));
    if (params) params->append(toParam);
  }
}
