// 2D polyline: lengths, parameters, points, samples and areas along the chain of segments.
#include "geometry/impl/OdGePolyline2dImpl.h"
#include "geometry/impl/OdGeCircArc2dImpl.h"
#include "runtime/OdError_InvalidIndex.h"
#include <algorithm>
#include <cmath>

namespace {
// One segment of the chain, built on the stack for each query.
struct ChainSegment
{
  bool isArc = false;
  bool degenerate = false;  // equal end vertices: a zero-length line
  OdGeCircArc2dImpl arc;
  OdGeLineSeg2dImpl line;
  double length = 0.0;
};
}  // namespace

static const double kBulgeEps = 1e-10;

static int segmentCount(const OdGePolyline2dImpl& pl)
{
  const int n = pl.numVertices();
  return n == 0 ? 0 : n - 1 + (pl.m_closed ? 1 : 0);
}

// Segment i runs from vertex i to the next one (vertex 0 after the last) with the bulge of vertex i.
static void buildSegment(const OdGePolyline2dImpl& pl, int i, ChainSegment& seg)
{
  const OdUInt32 n = pl.m_vertices.length();
  const OdGePoint2d& from = pl.m_vertices[OdUInt32(i)];
  const OdGePoint2d& to = pl.m_vertices[OdUInt32(i + 1) % n];
  const double bulge = OdUInt32(i) < pl.m_bulges.length() ? pl.m_bulges[OdUInt32(i)] : 0.0;
  seg.degenerate = from.isEqualTo(to, odGeDefaultTolerance);
  seg.isArc = !seg.degenerate && std::fabs(bulge) > kBulgeEps;
  if (seg.isArc) {
    seg.arc.set(from, to, bulge, false);
    seg.length = seg.arc.endAng() * seg.arc.m_radius;  // the arc starts at angle 0
  } else {
    seg.line.m_point = from;
    seg.line.m_direction = to - from;
    seg.length = seg.line.m_direction.length();
  }
}

void OdGePolyline2dImpl::getInterval(OdGeInterval& interval) const
{
  double total = 0.0;
  ChainSegment seg;
  for (int i = 0, count = segmentCount(*this); i < count; ++i) {
    buildSegment(*this, i, seg);
    if (!seg.degenerate) total += seg.length;
  }
  interval.set(0.0, total);
}

double OdGePolyline2dImpl::paramOf(const OdGePoint2d& point, const OdGeTolerance& tol) const
{
  if (m_vertices.isEmpty()) throw OdError_InvalidIndex();
  double walked = 0.0;
  ChainSegment seg;
  for (int i = 0, count = segmentCount(*this); i < count; ++i) {
    buildSegment(*this, i, seg);
    if (seg.isArc && seg.arc.isOn(point, tol)) return walked + seg.arc.paramOf(point, tol) * seg.arc.m_radius;
    if (!seg.isArc && seg.line.isOn(point, tol)) return walked + seg.line.paramOf(point, tol) * seg.length;
    walked += seg.length;
  }
  if (!point.isEqualTo(m_vertices.last(), odGeDefaultTolerance)) odGeErrorFunc(eInvalidInput);
  return walked;
}

OdGePoint2d OdGePolyline2dImpl::evalPoint(double param) const
{
  if (m_vertices.isEmpty()) throw OdError_InvalidIndex();
  if (param < 0.0) {
    odGeErrorFunc(eInvalidInput);
    return m_vertices.first();
  }
  double rest = param;
  ChainSegment seg;
  const int count = segmentCount(*this);
  for (;;) {
    const double atStart = rest;
    for (int i = 0; i < count; ++i) {
      buildSegment(*this, i, seg);
      if (rest <= seg.length) {
        if (seg.isArc) return seg.arc.evalPoint(rest / seg.arc.m_radius);
        return seg.length > 0.0 ? seg.line.evalPoint(rest / seg.length) : seg.line.m_point;
      }
      rest -= seg.length;
    }
    // Past the end of a closed chain: go round again (the walk shortens rest unless all is degenerate).
    if (!m_closed || rest == atStart) break;
  }
  if (std::fabs(rest) > kBulgeEps) odGeErrorFunc(eInvalidInput);
  return m_vertices.last();
}

void OdGePolyline2dImpl::appendSamplePoints(double fromParam, double toParam, double approxEps,
                                            OdGePoint2dArray& points, OdGeDoubleArray* params) const
{
  if (fromParam > toParam) return;
  if (fromParam == toParam) {
    OdGeInterval range(1e-12);
    getInterval(range);
    fromParam = range.lowerBound();
    toParam = range.upperBound();
  }
  double start = 0.0, at = fromParam;
  bool started = false;
  ChainSegment seg;
  OdGeDoubleArray local;
  for (int i = 0, count = segmentCount(*this); i < count; ++i) {
    buildSegment(*this, i, seg);
    if (seg.degenerate) continue;
    if (!started && !(fromParam < start + seg.length || i == count - 1)) {
      start += seg.length;
      continue;
    }
    started = true;
    const double end = std::min(start + seg.length, toParam);
    // Each segment samples its own parameters (angle or fraction); they are turned into lengths.
    const double scale = seg.isArc ? seg.arc.m_radius : seg.length;
    local.clear();
    if (seg.isArc)
      seg.arc.appendSamplePoints((at - start) / scale, (end - start) / scale, approxEps, points, &local);
    else
      seg.line.appendSamplePoints((at - start) / scale, (end - start) / scale, approxEps, points, &local);
    if (params)
      for (OdUInt32 k = 0; k < local.length(); ++k) params->append(start + local[k] * scale);
    if (end >= toParam) return;
    at = start = end;
  }
}

// The signed area between an arc of the chain and its chord (positive counter-clockwise).
static double arcSegmentArea(const OdGePoint2d& from, const OdGePoint2d& to, double bulge)
{
  OdGeCircArc2dImpl arc;
  arc.set(from, to, bulge, false);
  double value = 0.0;
  arc.area(arc.startAng(), arc.endAng(), value, odGeDefaultTolerance);
  return arc.isClockWise() ? -value : value;
}

// The area of the chain closed back to its first vertex: a fan of triangles from vertex 0 plus the
// segments between the arcs and their chords.
static double chainArea(const OdGePoint2dArray& p, const OdGeDoubleArray& bulges)
{
  const OdUInt32 n = p.length();
  if (n < 2) return 0.0;
  double sum = 0.0;
  if (!bulges.isEmpty() && bulges[0] != 0.0 && !p[0].isEqualTo(p[1], odGeDefaultTolerance))
    sum += arcSegmentArea(p[0], p[1], bulges[0]);
  for (OdUInt32 i = 1; i < n; ++i) {
    const OdGePoint2d& q = p[(i + 1) % n];
    if (p[i].isEqualTo(q, odGeDefaultTolerance)) continue;
    if (i < bulges.length() && bulges[i] != 0.0) sum += arcSegmentArea(p[i], q, bulges[i]);
    sum += ((p[i].x - p[0].x) * (q.y - p[0].y) - (p[i].y - p[0].y) * (q.x - p[0].x)) / 2;
  }
  return std::fabs(sum);
}

namespace {
// An open segment of the chain for cutting: its vertices, bulge and length.
struct CutSegment
{
  OdGePoint2d from, to;
  double bulge = 0.0;
  double start = 0.0, length = 0.0;
};
}  // namespace

// The point at length x on segment k and the bulge of the part before it (first) or after it.
static OdGePoint2d pointOnCut(const CutSegment& s, double x, bool firstPart, double& partBulge)
{
  partBulge = s.bulge;
  if (std::fabs(s.length) <= kBulgeEps) return s.from;
  const double f = (x - s.start) / s.length;
  if (std::fabs(s.bulge) <= kBulgeEps) {
    partBulge = 0.0;
    return s.from + (s.to - s.from) * f;
  }
  OdGeCircArc2dImpl arc;
  arc.set(s.from, s.to, s.bulge, false);
  const double sweep = arc.endAng() - arc.startAng(), angle = sweep * f;
  partBulge = std::tan((firstPart ? angle : sweep - angle) / 4);
  if (arc.isClockWise()) partBulge = -partBulge;
  return arc.evalPoint(arc.startAng() + angle);
}

// The piece of the open chain between the lengths a and b; false when it cannot be cut.
static bool cutChain(const OdGePolyline2dImpl& pl, double a, double b, OdGePoint2dArray& points,
                     OdGeDoubleArray& bulges)
{
  const int n = pl.numVertices();
  if (a < 0.0 || a > b || n < 2) return false;
  OdArray<CutSegment> segs;
  double total = 0.0;
  for (int k = 0; k + 1 < n; ++k) {
    CutSegment s;
    s.from = pl.m_vertices[OdUInt32(k)];
    s.to = pl.m_vertices[OdUInt32(k + 1)];
    s.bulge = OdUInt32(k) < pl.m_bulges.length() ? pl.m_bulges[OdUInt32(k)] : 0.0;
    s.start = total;
    if (s.bulge != 0.0 && !s.from.isEqualTo(s.to, odGeDefaultTolerance)) {
      OdGeCircArc2dImpl arc;
      arc.set(s.from, s.to, s.bulge, false);
      s.length = (arc.endAng() - arc.startAng()) * arc.m_radius;
    } else {
      s.length = s.from.distanceTo(s.to);
    }
    total += s.length;
    segs.append(s);
  }
  if (total - 1e-10 < a) return false;
  if (total + 1e-10 < b) b = total;
  auto firstReaching = [&](double x) {
    OdUInt32 k = 0;
    while (k + 1 < segs.length() && segs[k].start + segs[k].length < x) ++k;
    return k;
  };
  const OdUInt32 i = firstReaching(a), j = firstReaching(b);
  double restBulge = 0.0, firstBulge = 0.0;
  const OdGePoint2d pa = pointOnCut(segs[i], a, false, restBulge);
  const OdGePoint2d pb = pointOnCut(segs[j], b, true, firstBulge);
  points.clear();
  bulges.clear();
  points.append(pa);
  if (i == j) {
    points.append(pb);
    if (std::fabs(segs[i].bulge) > kBulgeEps && segs[i].length > 0.0) {
      OdGeCircArc2dImpl arc;
      arc.set(segs[i].from, segs[i].to, segs[i].bulge, false);
      double t = (b - a) / segs[i].length * (arc.endAng() - arc.startAng());
      bulges.append(arc.isClockWise() ? -std::tan(t / 4) : std::tan(t / 4));
      bulges.append(0.0);
    }
    return true;
  }
  bool anyBulge = std::fabs(restBulge) > kBulgeEps || std::fabs(firstBulge) > kBulgeEps;
  bulges.append(restBulge);
  for (OdUInt32 k = i + 1; k <= j; ++k) {
    points.append(segs[k].from);
    if (k < j) bulges.append(segs[k].bulge);
    anyBulge = anyBulge || std::fabs(segs[k].bulge) > kBulgeEps;
  }
  points.append(pb);
  bulges.append(firstBulge);
  bulges.append(0.0);
  if (!anyBulge && std::fabs(segs[i].bulge) <= kBulgeEps) bulges.clear();
  return true;
}

bool OdGePolyline2dImpl::area(double startParam, double endParam, double& value, const OdGeTolerance&) const
{
  OdGeInterval range(1e-12);
  getInterval(range);
  if (startParam == endParam || (startParam == 0.0 && endParam == range.upperBound())) {
    value = chainArea(m_vertices, m_bulges);
    return true;
  }
  OdGePoint2dArray points;
  OdGeDoubleArray bulges;
  if (!cutChain(*this, startParam, endParam, points, bulges)) return false;
  value = chainArea(points, bulges);
  return true;
}
