// Wide polylines, line ends, joins and the dash takers of the plot generator.
#include "graphics/gi/plotgen/OdGiPlotStrokes.h"
#include <algorithm>
#include <cmath>
#include "graphics/conveyor/OdGiConveyorGeometry.h"
#include "graphics/conveyor/OdGiConveyorNode.h"
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"

namespace
{
const double kTwoPi = 6.283185307179586;
const OdGeVector3d kNormal(0.0, 0.0, 1.0);
const double kMiterLimit = 0.1;   // the least |sin| a miter tip is lengthened by

OdGeVector3d xy(const OdGeVector3d& v) { return OdGeVector3d(v.x, v.y, 0.0); }
// The XY perpendicular (turned a quarter to the left).
OdGeVector3d perp(const OdGeVector3d& v) { return OdGeVector3d(-v.y, v.x, 0.0); }
double lengthXY(const OdGeVector3d& v) { return std::sqrt(v.x * v.x + v.y * v.y); }
}  // namespace

void OdGiPlotStrokes::polygon(OdInt32 n, const OdGePoint3d* points)
{
  m_pDest->emitPolygon(n, points, nullptr, nullptr);
}

// Sampled as the simplifier samples wide arcs: the step from the deviation, at most an eighth
// of a turn; a bounded number of points whatever the deviation.
void OdGiPlotStrokes::circle(const OdGePoint3d& center, double radius)
{
  if (!(radius > 0.0) || !std::isfinite(radius)) return;
  const double d = m_pSimplifier ? m_pSimplifier->deviationFor(kOdGiMaxDevForCircle, center) : 0.0;
  const double x = d / radius;
  double step = kTwoPi / 32;
  if (x > 0.0) step = x >= 2.0 ? kTwoPi / 4 : std::min(2 * std::acos(1 - x), kTwoPi / 8);
  const int n = std::min(4096, std::max(4, int(std::ceil(kTwoPi / step))));
  m_circle.resize(OdUInt32(n));
  for (int i = 0; i < n; ++i) {
    const double a = kTwoPi * i / n;
    m_circle[OdUInt32(i)] = center + OdGeVector3d(std::cos(a), std::sin(a), 0.0) * radius;
  }
  polygon(n, m_circle.getPtr());
}

void OdGiPlotStrokes::dot(const OdGePoint3d& point) { circle(point, m_lineweight / 2); }

void OdGiPlotStrokes::endShape(OdInt32 n, const OdGePoint3d* points, OdInt32 end, OdInt32 step, int style, double h)
{
  const OdGePoint3d& q = points[end];
  if (style == 2 || style == 4) {
    circle(q, h);
    return;
  }
  OdGeVector3d u;
  for (OdInt32 i = end + step; i >= 0 && i < n; i += step) {
    const OdGeVector3d d = xy(q - points[i]);
    if (!d.isZeroLength()) {
      u = d / lengthXY(d);
      break;
    }
  }
  if (u.isZeroLength()) return;
  const OdGeVector3d o = u * h, p = perp(o);
  if (style == 1) {
    const OdGePoint3d square[4] = {q + p, q + p + o, q - p + o, q - p};
    polygon(4, square);
  } else {
    const OdGePoint3d triangle[3] = {q + p, q + o, q - p};
    polygon(3, triangle);
  }
}

void OdGiPlotStrokes::join(const OdGePoint3d& at, const OdGeVector3d& a, const OdGeVector3d& b,
                           const OdGePoint3d& next, int style, double h)
{
  if (style == 2 || style == 5) {
    circle(at, h);
    return;
  }
  const double angle = std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y);
  if (!(std::fabs(angle) > 1e-10)) return;
  double side = -1.0, turn = angle - kTwoPi;
  if (angle < -1e-10) {
    side = 1.0;
    turn = angle;
  }
  const OdGePoint3d pa = at + a * side, pb = at + b * side;
  if (style == 1) {
    const OdGePoint3d bevel[3] = {at, pa, pb};
    polygon(3, bevel);
    return;
  }
  OdGeVector3d m = a;
  m.rotateBy(turn / 2, OdGeVector3d::kZAxis);
  if (style == 0) {
    // The miter tip: the bisector lengthened by 1 / |sin| of its angle to the next segment, at
    // most ten half widths (a near turn back would otherwise spike far beyond the line).
    const OdGeVector3d toNext = xy(next - at);
    const double lm = lengthXY(m), ln = lengthXY(toNext);
    if (lm > 0.0 && ln > 0.0) {
      const double c = std::fabs((m.x * toNext.y - m.y * toNext.x) / (lm * ln));
      if (c > 1e-10) m /= std::max(c, kMiterLimit);
    }
  }
  const OdGePoint3d quad[4] = {at, pa, at + m, pb};
  polygon(4, quad);
}

void OdGiPlotStrokes::wide(OdInt32 n, const OdGePoint3d* points, bool closed, int startStyle, int endStyle,
                           int joinStyle)
{
  if (n < 1 || !points) return;
  if (!thick()) {
    m_pDest->emitPolyline(n, points, nullptr, nullptr, -1);
    return;
  }
  const double h = m_lineweight / 2;
  if (n == 1) {
    dot(points[0]);
    return;
  }
  if (!closed && startStyle != 0) endShape(n, points, 0, 1, startStyle, h);
  double previousLength = 0.0, firstLength = 0.0;
  OdGeVector3d previous, first;
  for (OdInt32 i = 1; i < n; ++i) {
    const OdGeVector3d d = xy(points[i] - points[i - 1]);
    const double length = lengthXY(d);
    if (!(length > 0.0)) continue;   // zero length (or not finite): the previous segment stays
    const OdGeVector3d o = perp(d) * (h / length);
    const OdGePoint3d quad[4] = {points[i - 1] - o, points[i] - o, points[i] + o, points[i - 1] + o};
    polygon(4, quad);
    if (previousLength > 0.0 && h <= previousLength && h <= length)
      join(points[i - 1], previous, o, points[i], joinStyle, h);
    if (firstLength == 0.0) {
      firstLength = length;
      first = o;
    }
    previousLength = length;
    previous = o;
  }
  // A closed outline turns at its first vertex too: the last segment meets the first there.
  if (closed && firstLength > 0.0 && points[n - 1].isEqualTo(points[0]) && h <= previousLength && h <= firstLength) {
    OdGePoint3d next = points[0];
    for (OdInt32 i = 1; i < n && next.isEqualTo(points[0]); ++i) next = points[i];
    join(points[0], previous, first, next, joinStyle, h);
  }
  if (!closed && endStyle != 0) endShape(n, points, n - 1, -1, endStyle, h);
}

void OdPsSegTaker::addPoint(double param)
{
  const OdGePoint3d p = m_line.pointAt(param);
  m_strokes.destination().emitPolyline(1, &p, &kNormal, nullptr, -1);
}

void OdPsSegTaker::addSegment(double fromParam, double toParam)
{
  m_line.sample(fromParam, toParam, m_work);
  m_strokes.destination().emitPolyline(OdInt32(m_work.size()), m_work.getPtr(), &kNormal, nullptr, -1);
}

bool OdPsSegTaker::isAborted() const { return m_pContext && m_pContext->regenAbort(); }

void OdPsSegTakerLW::addPoint(double param) { m_strokes.dot(m_line.pointAt(param)); }

void OdPsSegTakerLW::drawDash(double from, double to, int startStyle, int endStyle)
{
  m_line.sample(from, to, m_work);
  m_strokes.wide(OdInt32(m_work.size()), m_work.getPtr(), false, startStyle, endStyle, m_joinStyle);
}

// The first dash waits for finish (it gets the start shape); every other dash is drawn when the
// next one arrives, so the last one waits too (it gets the end shape).
void OdPsSegTakerLW::addSegment(double fromParam, double toParam)
{
  if (m_count > 1) drawDash(m_previous[0], m_previous[1], 0, 0);
  if (!m_hasFirst) {
    m_hasFirst = true;
    m_first[0] = fromParam;
    m_first[1] = toParam;
  }
  m_previous[0] = fromParam;
  m_previous[1] = toParam;
  ++m_count;
}

void OdPsSegTakerLW::finish()
{
  if (!m_hasFirst) return;
  m_line.restart();
  if (m_count == 1) {
    drawDash(m_first[0], m_first[1], m_endStyle, m_endStyle);
    return;
  }
  drawDash(m_first[0], m_first[1], m_endStyle, 0);
  drawDash(m_previous[0], m_previous[1], 0, m_endStyle);
}

bool OdPsDashTaker::takeDash(const OdGePoint2d& start, const OdGePoint2d& end)
{
  const OdGePoint3d points[2] = {OdGePoint3d(start.x, start.y, 0.0), OdGePoint3d(end.x, end.y, 0.0)};
  m_strokes.destination().emitPolyline(2, points, &kNormal, nullptr, -1);
  return true;
}
