#include "modeler/brep/mesh/wrNurbSurface.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "modeler/brep/mesh/wrRenderParams.h"
#include "modeler/brep/mesh/wrSurfaceHelpers.h"

namespace {

// Most grid positions of one direction.
const OdUInt32 kMaxPositions = 10000;

OdGeDoubleArray distinctKnots(const OdGeNurbSurface& s, bool inV)
{
  OdGeKnotVector knots(1e-9);
  if (inV)
    s.getVKnots(knots);
  else
    s.getUKnots(knots);
  OdGeDoubleArray distinct;
  knots.getDistinctKnots(distinct);
  std::sort(distinct.begin(), distinct.end());
  return distinct;
}

}  // namespace

wrNurbSurface::wrNurbSurface(OdGeNurbSurface* surface)
    : wrGeSurfaceImpl<OdGeNurbSurface>(surface),
      m_seamJumpU(threeQuarterSeamJump(*surface, false)),
      m_seamJumpV(threeQuarterSeamJump(*surface, true))
{
}

bool wrNurbSurface::hasPole(OdUInt32 mask) const
{
  if (m_poleFlags == -1) {
    // A direction flagged 0x10 has no poles.
    const int u = m_surface->propertiesInU();
    const int v = m_surface->propertiesInV();
    m_poleFlags = poleFlagsOf((u & 0x10) ? 0 : u, (v & 0x10) ? 0 : v);
  }
  return (static_cast<OdUInt32>(m_poleFlags) & mask) != 0;
}

OdUInt32 wrNurbSurface::isolineCountU(const wrIsolineSettings& settings) const
{
  if (settings.explicitCounts) return explicitIsolineCount(m_surface->isClosedInU(), settings.uCount);
  return m_surface->numControlPointsInV() == 2 ? 0 : settings.uCount;
}

OdUInt32 wrNurbSurface::isolineCountV(const wrIsolineSettings& settings) const
{
  if (settings.explicitCounts) return explicitIsolineCount(m_surface->isClosedInV(), settings.vCount);
  return m_surface->numControlPointsInV() == 2 ? 0 : settings.vCount;
}

double wrNurbSurface::meanSpan(bool inV)
{
  if (std::fabs(m_meanSpanU + 1.0) <= 1e-10 || std::fabs(m_meanSpanV + 1.0) <= 1e-10) {
    for (int d = 0; d < 2; ++d) {
      const OdGeDoubleArray k = distinctKnots(*m_surface, d == 1);
      const double mean = k.isEmpty() ? 0.0 : (k.last() - k.first()) / k.length();
      (d ? m_meanSpanV : m_meanSpanU) = mean;
    }
  }
  return inV ? m_meanSpanV : m_meanSpanU;
}

OdGeDoubleArray wrNurbSurface::mergedKnots(const OdGeDoubleArray& distinctKnots, double threshold,
                                           double& smallest)
{
  OdGeDoubleArray k = distinctKnots;
  std::sort(k.begin(), k.end());
  smallest = kWrInfinity;
  OdUInt32 i = 0;
  while (k.length() > 1 && i < k.length() - 1) {
    const double d = k[i + 1] - k[i];
    if (i == 0) smallest = d;
    if (d < threshold) {
      // A short span loses its inner knot: the second at the start, the one before the last at
      // the end, else the one after it.
      if (i == 0)
        k.removeAt(1);
      else if (i + 1 == k.length() - 1)
        k.removeAt(i);
      else
        k.removeAt(i + 1);
    } else {
      smallest = std::min(smallest, d);
      ++i;
    }
  }
  return k;
}

int wrNurbSurface::gridMode() const
{
  // Only the shaded pass's context is a render parameter record.
  const int mode = context && !wireMode ? static_cast<const wrRenderParams*>(context)->gridMode
                                        : wrRenderParams().gridMode;
  return std::max(0, std::min(mode, 0xFFFF));
}

void wrNurbSurface::computeMeshSteps(double& stepU, double& stepV)
{
  const double divisor = gridMode() + 1.0;
  for (int d = 0; d < 2; ++d) {
    double smallest = kWrInfinity;
    mergedKnots(distinctKnots(*m_surface, d == 1), meanSpan(d == 1), smallest);
    const double step = smallest / divisor;
    (d ? stepV : stepU) = std::isfinite(step) && step > 0.0 ? step : 0.0;
  }
}

OdGeDoubleArray wrNurbSurface::gridPositions(bool inV)
{
  double smallest = kWrInfinity;
  const OdGeDoubleArray knots = mergedKnots(distinctKnots(*m_surface, inV), meanSpan(inV), smallest);
  OdGeDoubleArray positions;
  if (knots.isEmpty()) return positions;
  // The lines inside each span, as many as fit the bound on positions.
  const OdUInt32 spans = knots.length() - 1;
  OdUInt32 inner = static_cast<OdUInt32>(gridMode());
  if (spans > 0) inner = std::min(inner, kMaxPositions / spans);
  positions.reserve(knots.length() + spans * inner);
  for (OdUInt32 i = 0; i < knots.length(); ++i) {
    positions.append(knots[i]);
    if (i + 1 == knots.length()) break;
    const double span = knots[i + 1] - knots[i];
    for (OdUInt32 j = 1; j <= inner; ++j) positions.append(knots[i] + j * span / (inner + 1.0));
  }
  return positions;
}

void wrNurbSurface::buildGridStrokes(const wrUvLoops& loops, wrStrokeFamily& uStrokes,
                                     wrStrokeFamily& vStrokes)
{
  OdArray<OdGeLineSeg2d> segments;
  OdInt32Array segmentLoops;
  wrParamRect rect;
  if (!startStrokes(loops, uStrokes, vStrokes, segments, segmentLoops, rect)) return;
  for (int d = 0; d < 2; ++d) {
    OdGeDoubleArray positions = gridPositions(d == 1);
    const double low = d ? rect.minV : rect.minU;
    const double high = d ? rect.maxV : rect.maxU;
    OdUInt32 first = 0, end = positions.length();
    while (first < end && !(positions[first] > low + 1e-4)) ++first;
    while (end > first && !(positions[end - 1] < high - 1e-4)) --end;
    if (first == end) continue;
    OdGeDoubleArray kept;
    kept.reserve(end - first);
    for (OdUInt32 i = first; i < end; ++i) kept.append(positions[i]);
    OdGeNonEqualStepHatchStrokes family(0.0, kept);
    strokeBoundary(segments, segmentLoops, family, d, d ? vStrokes : uStrokes);
  }
}

void wrNurbSurface::drawIsoCurve(bool atU, double at, double from, double to, wrCurveSink& draw)
{
  OdGeKnotVector knots(1e-9);
  if (atU)
    m_surface->getUKnots(knots);
  else
    m_surface->getVKnots(knots);
  if (knots.isEmpty()) return;
  const double low = knots.startParam(), high = knots.endParam();
  // Just outside the knot range counts as its end; further out there is no such curve.
  if (at < low) {
    if (low - at > 1e-10) return;
    at = low;
  } else if (at > high) {
    if (at - high > 1e-10) return;
    at = high;
  }
  OdGeNurbCurve3d curve;
  if (atU)
    m_surface->getIsoCurveAtU(at, curve);
  else
    m_surface->getIsoCurveAtV(at, curve);
  if (curve.numControlPoints() < 1) return;
  const double deviation = draw.curveDeviation(curve.controlPointAt(0));
  OdGePoint3dArray points;
  curve.getSamplePoints(from, to, deviation, points);
  if (points.length() > 1) draw.polyline(OdInt32(points.length()), points.getPtr());
}

void wrNurbSurface::drawIsolineAtU(double u, double vStart, double vEnd, wrCurveSink& draw)
{
  drawIsoCurve(true, u, vStart, vEnd, draw);
}

void wrNurbSurface::drawIsolineAtV(double v, double uStart, double uEnd, wrCurveSink& draw)
{
  drawIsoCurve(false, v, uStart, uEnd, draw);
}

void wrNurbSurface::addVertexLoop(const OdGePoint3d& point, OdGePoint2dArray* contour,
                                  const wrIsolineSettings*)
{
  if (!contour) return;
  const OdGePoint2d uv = paramOf(point);
  if (uv.x == -kWrInfinity || !std::isfinite(uv.x) || !std::isfinite(uv.y)) return;
  OdGeInterval iu, iv;
  m_surface->getEnvelope(iu, iv);
  const double uLow = iu.lowerBound(), uHigh = iu.upperBound();
  const double vLow = iv.lowerBound(), vHigh = iv.upperBound();
  const bool r = reversed;
  if (hasPole(kWrPoleLowU | kWrPoleHighU)) {
    const bool atHigh = std::fabs(uv.x - uHigh) <= 1e-10;
    if (atHigh || std::fabs(uv.x - uLow) <= 1e-10) {
      const double U = atHigh ? uHigh : uLow;
      const bool down = r ? !atHigh : atHigh;
      contour->append(OdGePoint2d(U, down ? vHigh : vLow));
      contour->append(OdGePoint2d(U, down ? vLow : vHigh));
    }
  }
  if (hasPole(kWrPoleLowV | kWrPoleHighV)) {
    const bool atHigh = std::fabs(uv.y - vHigh) <= 1e-10;
    if (atHigh || std::fabs(uv.y - vLow) <= 1e-10) {
      const double V = atHigh ? vHigh : vLow;
      const bool back = r ? atHigh : !atHigh;
      contour->append(OdGePoint2d(back ? uHigh : uLow, V));
      contour->append(OdGePoint2d(back ? uLow : uHigh, V));
    }
  }
}
