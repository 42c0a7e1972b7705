/*
 * Turns a face's (u,v) loops into clipped grid strokes and supplies the step limits, seam facts
 * and sampled isolines around them. Loops become boundary segments and a bounding rectangle, the
 * rectangle gets a grid, and each grid direction is hatched against the segments, then sorted and
 * rid of repeats. Both step limits are worked out on the first query and cached, so the wire mode
 * must be set before it. A limit of 0 or below means none, which the grid code turns into one cell
 * across.
 */
#include "modeler/brep/mesh/wrSurface.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeSurfaceClosure.h"
#include "modeler/brep/mesh/wrRenderParams.h"
#include "modeler/brep/mesh/wrSurfaceHelpers.h"

namespace {

// Most grid lines of one direction: a tiny step (a deviation of 1e-12) must not give an
// unbounded grid.
const double kMaxGridLines = 10000.0;

// Most crossings of a shaded face's grid: steps finer than that (a tiny normal angle or edge
// length on a large face) are widened alike both ways, so the face still draws in bounded memory.
const double kMaxGridCrossings = 262144.0;

// The count n of equal intervals (at most maxLines) that fit a width with a largest step, and
// their step.
double gridStep(double width, double maxStep, double maxLines)
{
  // Width 10 with largest step 3 gives n = 3, but 10/3 exceeds 3, so n becomes 4 and the step 2.5.
  // Width 9 stays at 3 intervals, because the 2e-9 of widening is within the 1e-8 allowance.
  double n = std::trunc(width / maxStep);
  // Reached when the step is larger than the width, and also for NaN, which fails the comparison;
  // dividing by n below would otherwise give an infinite or NaN step.
  if (!(n > 0.0)) return maxStep;
  n = std::min(n, maxLines);
  // Callers start the grid 1e-9 below the minimum, so the extra 2e-9 puts the last line the same
  // distance beyond the maximum.
  const double widened = width + 2e-9;
  if (widened / n - maxStep > 1e-8 && n < maxLines) n += 1.0;
  return widened / n;
}

}  // namespace

// Values already within the bounds, ends included, are returned unchanged, so a point on the upper
// seam is not moved to the lower one.
double wrShiftIntoRange(double x, double lower, double upper, double length)
{
  // A length that is zero, negative or not finite would keep the loops below from ending, so x is
  // then returned as it came.
  if (!(length > 0.0) || !std::isfinite(length) || !std::isfinite(x) || !std::isfinite(lower) ||
      !std::isfinite(upper))
    return x;
  // Whole lengths at once for far values, then the last steps one by one.
  if (lower - x > 4.0 * length) x += std::floor((lower - x) / length - 1.0) * length;
  // The bulk move stops between one and two lengths short of the range. For the range 0 to 1, x =
  // 10.3 drops by floor(9.3 - 1) = 8 to 2.3, and the loop takes it to 0.3.
  if (x - upper > 4.0 * length) x -= std::floor((x - upper) / length - 1.0) * length;
  while (lower > x) x += length;
  while (upper < x) x -= length;
  return x;
}

wrSurface::~wrSurface() = default;

OdGePoint2d wrSurface::paramOf(const OdGePoint3d& point) const
{
  return paramOf(point, OdGeTolerance{1e-4, 1e-4});
}

OdGePoint2d wrSurface::paramOf(const OdGePoint3d& point, const OdGeTolerance& tol) const
{
  return geSurface()->paramOf(point, tol);
}

OdGePoint2d wrSurface::boundaryParam(const OdGeCurve2d* pcurve, double t, const OdGePoint3d& point) const
{
  OdGePoint2d uv = pcurve ? pcurve->evalPoint(t) : paramOf(point);
  // A failed inversion must keep its marker, and a point inverted from model space is returned as
  // the surface gave it; only pcurve values are moved into the envelope.
  if (uv.x == -kWrInfinity || !pcurve) return uv;
  const OdGeSurface& s = *geSurface();
  OdGeInterval iu, iv;
  s.getEnvelope(iu, iv);
  if (s.isClosedInU()) uv.x = wrShiftIntoRange(uv.x, iu.lowerBound(), iu.upperBound(), iu.length());
  if (s.isClosedInV()) uv.y = wrShiftIntoRange(uv.y, iv.lowerBound(), iv.upperBound(), iv.length());
  return uv;
}

OdGeEntityKind wrSurface::kind() const { return geSurface()->type(); }

void wrSurface::paramInfo(wrSurfaceParamInfo& info) const
{
  const OdGeSurface& s = *geSurface();
  info.closedU = s.isClosedInU();
  info.closedV = s.isClosedInV();
  info.seamJumpV = seamJumpV();
  info.seamJumpU = seamJumpU();
  OdGeInterval iu(1e-12), iv(1e-12);
  s.getEnvelope(iu, iv);
  // An unbounded side (a plane's) lies at infinity, not at the interval's stand-in 0.
  const double inf = std::numeric_limits<double>::infinity();
  info.lowU = iu.isBoundedBelow() ? iu.lowerBound() : -inf;
  info.highU = iu.isBoundedAbove() ? iu.upperBound() : inf;
  info.lowV = iv.isBoundedBelow() ? iv.lowerBound() : -inf;
  info.highV = iv.isBoundedAbove() ? iv.upperBound() : inf;
  // The length is infinite as soon as one side is unbounded, even when the other bound is a real
  // value.
  info.lengthU = iu.isBounded() ? iu.length() : inf;
  info.lengthV = iv.isBounded() ? iv.length() : inf;
  info.poleLowU = hasPole(kWrPoleLowU);
  info.poleHighU = hasPole(kWrPoleHighU);
  info.poleLowV = hasPole(kWrPoleLowV);
  info.poleHighV = hasPole(kWrPoleHighV);
  info.anyPole = info.poleLowU || info.poleHighU || info.poleLowV || info.poleHighV;
  const OdGeEntityKind k = s.type();
  info.planeOrNurbs = k == OdGe::kNurbSurface || k == OdGe::kPlane;
}

// Fills both directions at once. The result is cached, so the settings of the first call decide
// the steps and later settings have no effect on them.
void wrSurfaceImpl::computeSteps(const wrIsolineSettings* settings)
{
  if (!wireMode) {
    computeMeshSteps(m_stepU, m_stepV);
    return;
  }
  const wrIsolineSettings none;
  const wrIsolineSettings& set = settings ? *settings : none;
  const OdGeSurface& s = *geSurface();
  OdGeInterval iu, iv;
  s.getEnvelope(iu, iv);
  // A closed direction steps by 90 % of what is left of a turn past the seam threshold; an
  // open one by the explicit count (0 lines: no limit) or not at all.
  auto step = [&](bool closed, double length, double jump, OdUInt32 count) {
    // With a jump limit of 3/4 of a length of 6.283, the step is (6.283 - 4.712) * 0.9 = 1.414,
    // well below the limit, so an ordinary grid step is not mistaken for a seam crossing.
    if (closed) return (length - jump) * 0.9;
    if (!set.explicitCounts) return -kWrInfinity;
    return count ? length / count : 0.0;
  };
  m_stepU = step(s.isClosedInU(), iu.length(), seamJumpU(), isolineCountU(set));
  m_stepV = step(s.isClosedInV(), iv.length(), seamJumpV(), isolineCountV(set));
}

double wrSurfaceImpl::maxStepU(bool shrink, const wrIsolineSettings* settings)
{
  if (m_stepU == -1.0) computeSteps(settings);
  // A step of 0 means no limit and has to stay 0; shrinking it would give -1e-9.
  return shrink && m_stepU != 0.0 ? m_stepU * 0.9 - 1e-9 : m_stepU;
}

double wrSurfaceImpl::maxStepV(bool shrink, const wrIsolineSettings* settings)
{
  if (m_stepV == -1.0) computeSteps(settings);
  return shrink && m_stepV != 0.0 ? m_stepV * 0.9 - 1e-9 : m_stepV;
}

bool wrSurfaceImpl::meshGrid(const wrParamRect* rect, wrParamGrid& grid, const wrIsolineSettings* settings)
{
  // The grid is left untouched here; true is returned only for the null rectangle, so it does not
  // signal that a grid was made.
  if (!rect) return true;
  grid.originU = rect->minU - 1e-9;
  grid.originV = rect->minV - 1e-9;
  const double width = rect->maxU - rect->minU;
  const double height = rect->maxV - rect->minV;
  double su = maxStepU(false, settings);
  double sv = maxStepV(false, settings);
  // No limit (0), or none computed (negative, as for a surface without step rules of its own):
  // one cell across.
  if (!(su > 1e-10) || !std::isfinite(su)) su = width;
  // A rectangle of no height leaves sv at 0, and the direction then gets step 0, meaning no lines.
  if (!(sv > 1e-10) || !std::isfinite(sv)) sv = height;
  // The shaded pass's grid line limit holds in each direction (at least one line, at most the
  // bound of every grid).
  double lines = kMaxGridLines;
  // The context is a wrRenderParams only in the shaded pass; in the isoline pass the same pointer
  // holds something else, so the mode test must come before the cast.
  if (context && !wireMode)
    lines = std::max(1.0, std::min(lines, double(static_cast<const wrRenderParams*>(context)->gridLineLimit)));
  // A rectangle that is not finite gets no lines.
  grid.stepU = su > 0.0 && std::isfinite(width) ? gridStep(width, su, lines) : 0.0;
  grid.stepV = sv > 0.0 && std::isfinite(height) ? gridStep(height, sv, lines) : 0.0;
  if (!wireMode && grid.stepU > 0.0 && grid.stepV > 0.0) {
    // A 1000 by 1000 rectangle with step 1 has 1001 * 1001 crossings, about 3.82 times the limit.
    // Both steps grow by the root, 1.955, which gives 512 intervals each way. Rounding up to whole
    // intervals means the limit is met approximately, not exactly.
    const double crossings = (width / grid.stepU + 1.0) * (height / grid.stepV + 1.0);
    if (crossings > kMaxGridCrossings) {
      const double widen = std::sqrt(crossings / kMaxGridCrossings);
      grid.stepU = gridStep(width, grid.stepU * widen, lines);
      grid.stepV = gridStep(height, grid.stepV * widen, lines);
    }
  }
  return false;
}

bool wrSurfaceImpl::noIsolinesU(const wrIsolineSettings& settings) const
{
  return isolineCountU(settings) == 0;
}

bool wrSurfaceImpl::noIsolinesV(const wrIsolineSettings& settings) const
{
  return isolineCountV(settings) == 0;
}

bool wrSurfaceImpl::isolineGrid(const wrParamRect* rect, wrParamGrid& grid, const wrIsolineSettings& settings)
{
  const OdUInt32 a = isolineCountU(settings);
  const OdUInt32 b = isolineCountV(settings);
  // Without a rectangle, the grid is reset only when neither direction has isolines; otherwise it
  // keeps its contents.
  if (!rect) {
    if (a || b) return true;
    grid = wrParamGrid();
    return false;
  }
  grid.originU = a ? rect->minU : 0.0;
  // Five isolines over a width of 10 give step 2 from the exact minimum; unlike the mesh grid,
  // there is no 1e-9 margin.
  grid.stepU = a ? (rect->maxU - rect->minU) / a : 0.0;
  grid.originV = b ? rect->minV : 0.0;
  grid.stepV = b ? (rect->maxV - rect->minV) / b : 0.0;
  return false;
}

void wrSurfaceImpl::addVertexLoop(const OdGePoint3d&, OdGePoint2dArray*, const wrIsolineSettings*) {}

void wrSurfaceImpl::drawIsolineAtV(double v, double uStart, double uEnd, wrCurveSink& draw)
{
  OdGePoint3d points[16];
  const OdGeSurface& s = *geSurface();
  // Sixteen points make fifteen equal spans, so both ends of the range are evaluated; the sink's
  // deviation is not consulted.
  for (int i = 0; i < 16; ++i) points[i] = s.evalPoint(OdGePoint2d(uStart + (uEnd - uStart) * i / 15.0, v));
  draw.polyline(16, points);
}

void wrSurfaceImpl::drawIsolineAtU(double u, double vStart, double vEnd, wrCurveSink& draw)
{
  OdGePoint3d points[16];
  const OdGeSurface& s = *geSurface();
  for (int i = 0; i < 16; ++i) points[i] = s.evalPoint(OdGePoint2d(u, vStart + (vEnd - vStart) * i / 15.0));
  draw.polyline(16, points);
}

double wrSurfaceImpl::threeQuarterSeamJump(const OdGeSurface& surface, bool inV)
{
  OdGeInterval iu, iv;
  surface.getEnvelope(iu, iv);
  // For a closed length of 6.283 the limit is 4.712: neighbouring samples at 0.1 and 6.2 differ by
  // 6.1 and so count as lying on either side of the seam.
  if (inV) return surface.isClosedInV() ? 0.75 * iv.length() : kWrInfinity;
  return surface.isClosedInU() ? 0.75 * iu.length() : kWrInfinity;
}

OdInt32 wrSurfaceImpl::poleFlagsOf(int uFlags, int vFlags)
{
  OdInt32 flags = 0;
  if (uFlags & (0x20 | 0x80)) flags |= kWrPoleLowU;
  if (uFlags & (0x40 | 0x80)) flags |= kWrPoleHighU;
  if (vFlags & (0x20 | 0x80)) flags |= kWrPoleLowV;
  if (vFlags & (0x40 | 0x80)) flags |= kWrPoleHighV;
  return flags;
}

OdUInt32 wrSurfaceImpl::explicitIsolineCount(bool closed, OdUInt32 count)
{
  // An explicit count of 0 on an open direction still yields 1, so such a direction is not
  // reported as having no isolines.
  return closed ? count : count + 1;
}

// The base takes ownership first, then the limits are read from the same pointer, which must not
// be null.
wrUnkSurface::wrUnkSurface(OdGeSurface* surface)
    : wrGeSurfaceImpl<OdGeSurface>(surface),
      m_seamJumpU(threeQuarterSeamJump(*surface, false)),
      m_seamJumpV(threeQuarterSeamJump(*surface, true))
{
}

bool wrUnkSurface::hasPole(OdUInt32 mask) const
{
  if (m_poleFlags == -1) {
    int uFlags = 0, vFlags = 0;
    // Set before the analysis so that a failed one leaves no poles and is not repeated; -1 cannot
    // arise from the four flag bits.
    m_poleFlags = 0;
    // The analysis reports a direction collapsed at both ends as 0x80 alone.
    if (odGeClassifySurface(*m_surface, uFlags, vFlags, OdGeTolerance{1e-4, 1e-4})) m_poleFlags = poleFlagsOf(uFlags, vFlags);
  }
  // A mask of several bits asks whether at least one of those sides is a pole.
  return (static_cast<OdUInt32>(m_poleFlags) & mask) != 0;
}

OdUInt32 wrUnkSurface::isolineCountU(const wrIsolineSettings& settings) const
{
  if (!settings.explicitCounts) return settings.uCount;
  return explicitIsolineCount(m_surface->isClosedInU(), settings.uCount);
}

OdUInt32 wrUnkSurface::isolineCountV(const wrIsolineSettings& settings) const
{
  if (!settings.explicitCounts) return settings.vCount;
  return explicitIsolineCount(m_surface->isClosedInV(), settings.vCount);
}

// Leaves both steps at -1, which the mesh grid reads as no limit; the step queries also take it as
// not yet computed and simply call this again.
void wrUnkSurface::computeMeshSteps(double&, double&) {}

wrParamRect wrSurfaceImpl::loopsRect(const wrUvLoops& loops)
{
  // Starts inside out so that the first point sets all four sides; without points it stays that
  // way, with minimum above maximum.
  wrParamRect rect{kWrInfinity, kWrInfinity, -kWrInfinity, -kWrInfinity};
  for (const OdGePoint2dArray& loop : loops)
    for (const OdGePoint2d& p : loop) {
      rect.minU = std::min(rect.minU, p.x);
      rect.minV = std::min(rect.minV, p.y);
      rect.maxU = std::max(rect.maxU, p.x);
      rect.maxV = std::max(rect.maxV, p.y);
    }
  return rect;
}

void wrSurfaceImpl::boundarySegments(const wrUvLoops& loops, OdArray<OdGeLineSeg2d>& segments,
                                     OdInt32Array& segmentLoops)
{
  // Cleared before the checks, so one bad point in a loop of two or more leaves the whole face
  // without a boundary rather than with a partial one.
  segments.clear();
  segmentLoops.clear();
  OdUInt32 count = 0;
  for (const OdGePoint2dArray& loop : loops) {
    if (loop.length() < 2) continue;
    // Points that are not finite (failed inversions) make no boundary.
    for (const OdGePoint2d& p : loop)
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    count += loop.length();
  }
  segments.reserve(count);
  segmentLoops.reserve(count);
  for (OdUInt32 l = 0; l < loops.length(); ++l) {
    const OdGePoint2dArray& loop = loops[l];
    const OdUInt32 n = loop.length();
    if (n < 2) continue;
    for (OdUInt32 k = 0; k < n; ++k) {
      // The modulo closes the loop: three points give the segments 0-1, 1-2 and 2-0.
      segments.append(OdGeLineSeg2d(loop[k], loop[(k + 1) % n]));
      // Skipped loops keep their number, so the numbers can have gaps.
      segmentLoops.append(OdInt32(l));
    }
  }
}

void wrSurfaceImpl::strokeBoundary(const OdArray<OdGeLineSeg2d>& segments, const OdInt32Array& segmentLoops,
                                   OdGeHatchStrokes& positions, int direction, wrStrokeFamily& family)
{
  OdInt32Array loopFlags;
  OdInt32 loopCount = 0;
  // Sized by the highest loop number rather than by the number of distinct loops, since each
  // number must index a flag.
  for (OdInt32 l : segmentLoops) loopCount = std::max(loopCount, l + 1);
  loopFlags.resize(OdUInt32(loopCount), 1);
  family.strokes.clear();
  family.links.clear();
  odGeGetHatchStrokes(segments, segmentLoops, loopFlags, &positions, 0, false, family.strokes,
                      OdGeTolerance{1e-10, 1e-10}, &family.links, nullptr, direction == 1);
  cleanStrokes(family, direction);
}

bool wrSurfaceImpl::startStrokes(const wrUvLoops& loops, wrStrokeFamily& uStrokes, wrStrokeFamily& vStrokes,
                                 OdArray<OdGeLineSeg2d>& segments, OdInt32Array& segmentLoops,
                                 wrParamRect& rect)
{
  uStrokes = wrStrokeFamily();
  vStrokes = wrStrokeFamily();
  boundarySegments(loops, segments, segmentLoops);
  // The rectangle is not written in this case, so callers must stop on false.
  if (segments.isEmpty()) return false;
  rect = loopsRect(loops);
  return true;
}

void wrSurfaceImpl::buildGridStrokes(const wrUvLoops& loops, wrStrokeFamily& uStrokes,
                                     wrStrokeFamily& vStrokes)
{
  OdArray<OdGeLineSeg2d> segments;
  OdInt32Array segmentLoops;
  wrParamRect rect;
  if (!startStrokes(loops, uStrokes, vStrokes, segments, segmentLoops, rect)) return;
  wrParamGrid grid;
  meshGrid(nullptr, grid, nullptr);
  meshGrid(&rect, grid, nullptr);
  // A direction without lines is skipped and its family stays empty, as startStrokes left it.
  if (std::fabs(grid.stepU) > 1e-10) {
    OdGeEqualStepHatchStrokes family(grid.originU, grid.stepU);
    strokeBoundary(segments, segmentLoops, family, 0, uStrokes);
  }
  if (std::fabs(grid.stepV) > 1e-10) {
    OdGeEqualStepHatchStrokes family(grid.originV, grid.stepV);
    strokeBoundary(segments, segmentLoops, family, 1, vStrokes);
  }
}

void wrSurfaceImpl::cleanStrokes(wrStrokeFamily& family, int direction)
{
  const OdArray<OdGeLineSeg2d>& strokes = family.strokes;
  const OdUInt32 n = strokes.length();
  const unsigned along = direction == 0 ? 0u : 1u;  // the coordinate a family's line is fixed in
  const unsigned across = 1u - along;
  auto key = [&](OdUInt32 i) { return strokes[i].startPoint()[along]; };
  auto lowEnd = [&](OdUInt32 i) {
    return std::min(strokes[i].startPoint()[across], strokes[i].endPoint()[across]);
  };
  // By the line's coordinate, then, among strokes of one line (coordinates that follow each
  // other within 1e-10), by their lower end.
  std::vector<OdUInt32> order(n);
  for (OdUInt32 i = 0; i < n; ++i) order[i] = i;
  // Sorting takes two passes because a single comparison with a tolerance would not be a
  // consistent ordering, which the standard sort requires.
  std::stable_sort(order.begin(), order.end(), [&](OdUInt32 a, OdUInt32 b) { return key(a) < key(b); });
  for (OdUInt32 first = 0; first < n;) {
    // Each stroke is compared with its predecessor, not with the first of the group, so a chain of
    // close coordinates stays together even if its ends differ by more than 1e-10.
    OdUInt32 end = first + 1;
    while (end < n && key(order[end]) - key(order[end - 1]) <= 1e-10) ++end;
    std::stable_sort(order.begin() + first, order.begin() + end,
                     [&](OdUInt32 a, OdUInt32 b) { return lowEnd(a) < lowEnd(b); });
    first = end;
  }
  const OdGeTolerance tol{1e-6, 1e-6};
  wrStrokeFamily kept;
  kept.strokes.reserve(n);
  kept.links.reserve(n);
  for (OdUInt32 i : order) {
    const OdGeLineSeg2d& s = strokes[i];
    if (s.startPoint().distanceTo(s.endPoint()) <= 1e-6) continue;
    // Only the last kept stroke is compared, which relies on the sort to bring repeats together; a
    // stroke running the opposite way counts as the same.
    if (!kept.strokes.isEmpty()) {
      const OdGeLineSeg2d& last = kept.strokes.last();
      const bool same =
          (s.startPoint().isEqualTo(last.startPoint(), tol) &&
           s.endPoint().isEqualTo(last.endPoint(), tol)) ||
          (s.startPoint().isEqualTo(last.endPoint(), tol) && s.endPoint().isEqualTo(last.startPoint(), tol));
      if (same) continue;
    }
    kept.strokes.append(s);
    // Links are appended with every kept stroke to stay parallel; a stroke without one gets the
    // pair -1, -1.
    kept.links.append(i < family.links.length() ? family.links[i] : std::pair<OdInt32, OdInt32>(-1, -1));
  }
  // Has to come last, because strokes refers to the family's own array throughout the loop.
  family = kept;
}
