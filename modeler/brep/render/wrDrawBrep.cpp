// wrDrawBrep: isolines of each face, stroked in the face's parameter plane against its
// boundary contours and drawn by the face's surface wrapper.
#include "modeler/brep/render/wrDrawBrep.h"
#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <vector>
#include "geometry/OdGeCurve3d.h"
#include "geometry/OdGeHatchStrokes.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeSurface.h"
#include "graphics/gi/OdGiCommonDraw.h"
#include "graphics/gi/OdGiGeometry.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/OdBrBrepFaceTraverser.h"
#include "modeler/brep/OdBrEdge.h"
#include "modeler/brep/OdBrErrorStatus.h"
#include "modeler/brep/OdBrFace.h"
#include "modeler/brep/OdBrFaceLoopTraverser.h"
#include "modeler/brep/OdBrLoop.h"
#include "modeler/brep/OdBrLoopEdgeTraverser.h"
#include "modeler/brep/OdBrLoopVertexTraverser.h"
#include "modeler/brep/OdBrVertex.h"
#include "modeler/brep/render/stNodePool.h"
#include "modeler/brep/render/wrColorGuard.h"
#include "modeler/brep/render/wrEdgeSampleCache.h"
#include "modeler/brep/render/wrFaceBoundary.h"
#include "modeler/brep/render/wrFaceLoops.h"
#include "modeler/brep/render/wrModelTransformGuard.h"
#include "modeler/brep/render/wrSeamSplitter.h"
#include "modeler/brep/render/wrSurfaceHelpers.h"
#include "runtime/OdError.h"

namespace
{
// More stroke positions than this in one direction (a grid step far below the box) draw none
// that way: the lines would only fill memory.
const double kMaxStrokePositions = 65536.0;

const int kMaxCount = 2047;

bool sameWithin(double a, double b) { return std::fabs(a - b) <= 1e-8; }

// The curve deviation at a point, in model units.
double modelDeviation(OdGiCommonDraw& context, const OdGePoint3d& at, double scale)
{
  const double deviation = context.deviation(kOdGiMaxDevForIsoline, at);
  return scale > 0.0 ? deviation / scale : deviation;
}

// Strokes one direction of the grid (0: lines of constant u, 1: of constant v).
void strokeDirection(const OdArray<OdGeLineSeg2d>& segments, const OdInt32Array& loopNumbers,
                     const OdInt32Array& loopFlags, double origin, double step, double low, double high,
                     int direction, OdArray<OdGeLineSeg2d>& strokes)
{
  strokes.clear();
  if (!(step > 0.0) || !std::isfinite(step) || !std::isfinite(origin)) return;
  if (!((high - low) / step <= kMaxStrokePositions)) return;
  OdGeEqualStepHatchStrokes positions(origin, step);
  odGeGetHatchStrokes(segments, loopNumbers, loopFlags, &positions, 0, false, strokes, OdGeTolerance{1e-15, 1e-15},
                      nullptr, nullptr, direction == 1);
}
// On a surface closed in the strokes' fixed coordinate the two sides of the seam are one line:
// a stroke along the upper side that repeats one along the lower side is dropped.
void dropRepeatedSeamStrokes(OdArray<OdGeLineSeg2d>& strokes, const wrSurface& wrapper, int direction)
{
  const OdGeSurface* surface = wrapper.geSurface();
  if (!surface || !(direction == 0 ? surface->isClosedInU() : surface->isClosedInV())) return;
  OdGeInterval iu(1e-12), iv(1e-12);
  surface->getEnvelope(iu, iv);
  const OdGeInterval& range = direction == 0 ? iu : iv;
  if (!range.isBounded()) return;
  const int fixed = direction == 0 ? 0 : 1;
  auto at = [&](const OdGeLineSeg2d& s) { return s.startPoint()[fixed]; };
  auto low = [&](const OdGeLineSeg2d& s) { return std::min(s.startPoint()[1 - fixed], s.endPoint()[1 - fixed]); };
  auto high = [&](const OdGeLineSeg2d& s) { return std::max(s.startPoint()[1 - fixed], s.endPoint()[1 - fixed]); };
  OdUInt32 kept = 0;
  for (OdUInt32 i = 0; i < strokes.length(); ++i) {
    const OdGeLineSeg2d stroke = strokes[i];
    bool repeated = false;
    if (std::fabs(at(stroke) - range.upperBound()) <= 1e-10) {
      for (const OdGeLineSeg2d& other : strokes)
        repeated = repeated || (std::fabs(at(other) - range.lowerBound()) <= 1e-10 &&
                                std::fabs(low(other) - low(stroke)) <= 1e-8 && std::fabs(high(other) - high(stroke)) <= 1e-8);
    }
    if (!repeated) strokes[kept++] = stroke;
  }
  strokes.resize(kept);
}
// Strokes that run along a straight side of the contour (a box side of a plane, the end circle
// of a cylinder) are the face's edge, not an isoline: they are dropped, except along a seam of
// a closed direction, where the surface has no edge.
void dropStrokesOnContour(OdArray<OdGeLineSeg2d>& strokes, const OdArray<OdGeLineSeg2d>& segments,
                          const wrSurface& wrapper, int direction)
{
  const OdGeSurface* surface = wrapper.geSurface();
  if (!surface || strokes.isEmpty()) return;
  const int fixed = direction == 0 ? 0 : 1;
  OdGeInterval iu(1e-12), iv(1e-12);
  surface->getEnvelope(iu, iv);
  const OdGeInterval& range = direction == 0 ? iu : iv;
  const bool closed = (direction == 0 ? surface->isClosedInU() : surface->isClosedInV()) && range.isBounded();
  // The contour's sides along the strokes' direction: (fixed coordinate, low, high), sorted.
  struct Side
  {
    double at, low, high;
  };
  std::vector<Side> sides;
  for (const OdGeLineSeg2d& segment : segments) {
    const OdGePoint2d a = segment.startPoint(), b = segment.endPoint();
    if (std::fabs(a[fixed] - b[fixed]) > 1e-10) continue;
    if (closed && (std::fabs(a[fixed] - range.lowerBound()) <= 1e-10 || std::fabs(a[fixed] - range.upperBound()) <= 1e-10))
      continue;
    sides.push_back({a[fixed], std::min(a[1 - fixed], b[1 - fixed]), std::max(a[1 - fixed], b[1 - fixed])});
  }
  if (sides.empty()) return;
  std::sort(sides.begin(), sides.end(), [](const Side& x, const Side& y) { return x.at < y.at; });
  OdUInt32 kept = 0;
  for (OdUInt32 i = 0; i < strokes.length(); ++i) {
    const OdGeLineSeg2d stroke = strokes[i];
    const double at = stroke.startPoint()[fixed];
    const double low = std::min(stroke.startPoint()[1 - fixed], stroke.endPoint()[1 - fixed]);
    const double high = std::max(stroke.startPoint()[1 - fixed], stroke.endPoint()[1 - fixed]);
    bool onSide = false;
    auto it = std::lower_bound(sides.begin(), sides.end(), at - 1e-10, [](const Side& x, double v) { return x.at < v; });
    for (; it != sides.end() && it->at <= at + 1e-10 && !onSide; ++it)
      onSide = low >= it->low - 1e-8 && high <= it->high + 1e-8;
    if (!onSide) strokes[kept++] = stroke;
  }
  strokes.resize(kept);
}
}  // namespace

wrDrawBrep::wrDrawBrep(int uCount, int vCount, bool explicitCounts, bool wireFlag)
{
  // Counts beyond what a drawing holds are cut: every line is drawn one by one.
  m_settings.uCount = OdUInt32(std::max(0, std::min(uCount, kMaxCount)));
  m_settings.vCount = OdUInt32(std::max(0, std::min(vCount, kMaxCount)));
  m_settings.explicitCounts = explicitCounts;
  m_settings.wireFlag = wireFlag;
}

void wrDrawBrep::draw(const OdBrBrep& brep, OdGiCommonDraw* context)
{
  if (!context) return;
  try {
    const wrModelTransformGuard placement(brep, context->geometry());
    OdGePoint3dArray vertices;
    wrEdgeSampleCache cache;
    stNodePool nodes;
    nodes.raiseBlockSize(30);
    OdGiSubEntityTraits& traits = context->subEntityTraits();
    OdBrBrepFaceTraverser faces;
    if (faces.setBrep(brep) != odbrOK) return;
    for (OdInt32 k = 1; !faces.done(); faces.next(), ++k) {
      const OdBrFace face = faces.getFace();
      std::unique_ptr<wrSurface> wrapper(createSurfaceWrapper(face));
      if (!wrapper) continue;
      const wrColorGuard colour(face, traits);
      wrapper->reversed = face.isSameSenseAsSurface();
      wrapper->context = &cache;
      wrapper->wireMode = true;
      const bool noU = wrapper->noIsolinesU(m_settings);
      const bool noV = wrapper->noIsolinesV(m_settings);
      const bool skipIsolines = (noU && noV) || (!m_settings.explicitCounts && m_settings.uCount == 0);
      wrFaceLoops faceLoops(wrapper.get(), &vertices, nullptr, &nodes);
      wrSeamSplitter splitter(nullptr, nodes, *wrapper, vertices);
      collectFaceBoundary(faceLoops, *wrapper, face, *context, skipIsolines);
      if (!skipIsolines) {
        const bool r = mustReverseTriangles(*wrapper);
        faceLoops.refineLoops(r);
        splitter.insertCrossings(faceLoops.loops());
        if (r) {
          splitter.flipCrossingDirections();
          faceLoops.flipLoopKinds();
        }
        splitter.sortSeamLines();
        bool split = splitter.addCornersAndCheck(faceLoops);
        splitter.sortSeamLines();
        // Loops that could not be cut along the seams would clip the lines wrongly.
        split = splitter.traceRegions(faceLoops, false) && split;
        faceLoops.removeDegenerateLoops();
        if (split) {
          traits.setSelectionMarker(4 * k + 1);
          drawClippedIsolines(faceLoops, *wrapper, noU, noV, *context);
        }
      }
      nodes.rewind();
    }
  } catch (const OdError&) {  // OdBrException among them
  } catch (const std::exception&) {
  }
}

void wrDrawBrep::collectFaceBoundary(wrFaceLoops& faceLoops, wrSurface& wrapper, const OdBrFace& face,
                                     OdGiCommonDraw& context, bool skipIsolines)
{
  const bool collecting = !skipIsolines;
  const double scale = context.geometry().getModelToWorldTransform().scale();
  const bool pcurvesOk = facePcurvesUsable(face, wrapper.geSurface(), m_scratchCurve);
  wrEdgeSampleCache* cache = static_cast<wrEdgeSampleCache*>(wrapper.context);
  OdBrFaceLoopTraverser loops;
  if (loops.setFace(face) != odbrOK) return;
  for (; !loops.done(); loops.next()) {
    const OdBrLoop loop = loops.getLoop();
    OdBrLoopEdgeTraverser loopEdges;
    if (loopEdges.setLoop(loop) == odbrDegenerateTopology) {
      // A loop of one vertex (an apex or a pole): the wrapper's contour round it.
      OdBrLoopVertexTraverser loopVertices;
      if (loopVertices.setLoop(loop) != odbrOK) continue;
      OdGePoint3d point;
      if (!loopVertices.getVertex().getPoint(point)) continue;
      wrapper.deviation = modelDeviation(context, point, scale);
      if (collecting) {
        faceLoops.startLoop();
        OdGePoint2dArray contour;
        wrapper.addVertexLoop(point, &contour, &m_settings);
        appendEdgeSamples(faceLoops, contour.getPtr(), contour.length(), false);
        faceLoops.closeCurrentLoop();
      } else {
        wrapper.addVertexLoop(point, nullptr, &m_settings);
      }
      continue;
    }
    if (collecting) faceLoops.startLoop();
    for (; !loopEdges.done(); loopEdges.next()) {
      const OdBrEdge edge = loopEdges.getEdge();
      const bool sameSense = edge.isSameSenseAsCurve();
      const bool loopSense = loopEdges.isEdgeSameSenseAsLoop();
      const std::unique_ptr<OdGeCurve3d> curve(edge.createCurve());
      if (!curve) continue;
      const bool isNurbs = curve->type() == OdGe::kNurbCurve3d;
      const OdGeCurve2d* pcurve = nullptr;
      int status = 0;
      if (pcurvesOk && edgePcurveUsable(loopEdges, edge, curve.get(), m_scratchCurve, wrapper.geSurface(), status))
        pcurve = &m_scratchCurve;
      OdGePoint3d start, end;
      if (!wrEdgeSampleCache::edgeEndPoints(edge, &start, &end)) {
        if (!curve->hasStartPoint(start)) continue;
        end = start;
      }
      wrapper.deviation = modelDeviation(context, start, scale);
      wrEdgeSampleArrays samples;
      wrEdgeSamples* entry = nullptr;
      if (cache) {
        cache->selectEdge(edge, isNurbs);
        entry = &cache->currentEntry();
        samples.points = entry->points;
        samples.params = entry->parameters;
      }
      OdGePoint2dArray uv;
      wrapper.sampleEdge(start, end, sameSense, loopSense, *curve, pcurve, samples, collecting ? &uv : nullptr);
      if (entry) {
        entry->points = samples.points;
        entry->parameters = samples.params;
      }
      if (collecting) appendEdgeSamples(faceLoops, uv.getPtr(), uv.length(), isNurbs);
    }
    if (collecting) faceLoops.closeCurrentLoop();
  }
}

void wrDrawBrep::buildContours(OdArray<OdGeLineSeg2d>& segments, OdInt32Array& loopNumbers,
                               const wrFaceLoops& faceLoops)
{
  const OdUInt32 room = faceLoops.loopCount() + faceLoops.nodeCount();
  segments.reserve(room);
  loopNumbers.reserve(room);
  OdInt32 number = 0;
  for (const stLoop& loop : faceLoops.loops()) {
    OdUInt32 n = loop.length();
    if (n == 0) continue;
    const OdGePoint2d first = loop.nodeAt(0)->point();
    // The closing points that repeat the first.
    while (n > 1 && loop.nodeAt(n - 1)->point().distanceTo(first) <= 1e-8) --n;
    if (n <= 2) continue;
    segments.append(OdGeLineSeg2d(first, loop.nodeAt(1)->point()));
    OdGePoint2d s = first;
    for (OdUInt32 i = 2; i < n; ++i) {
      const OdGePoint2d a = loop.nodeAt(i - 1)->point();
      const OdGePoint2d m = loop.nodeAt(i)->point();
      if ((sameWithin(s.x, a.x) && sameWithin(a.x, m.x)) || (sameWithin(s.y, a.y) && sameWithin(a.y, m.y))) {
        OdGeLineSeg2d& last = segments.last();
        last.set(last.startPoint(), m);
      } else {
        segments.append(OdGeLineSeg2d(a, m));
        s = a;
      }
    }
    segments.append(OdGeLineSeg2d(loop.nodeAt(n - 1)->point(), first));
    loopNumbers.resize(segments.length(), number);
    ++number;
  }
}

void wrDrawBrep::drawClippedIsolines(wrFaceLoops& faceLoops, wrSurface& wrapper, bool noU, bool noV,
                                     OdGiCommonDraw& context)
{
  OdArray<OdGeLineSeg2d> segments;
  OdInt32Array loopNumbers;
  buildContours(segments, loopNumbers, faceLoops);
  OdInt32Array loopFlags;
  loopFlags.resize(faceLoops.loopCount(), 1);
  if (segments.isEmpty()) return;
  wrParamGrid grid;
  const wrUvBox& box = faceLoops.uvBox();
  wrParamRect rect;
  rect.minU = box.minU;
  rect.minV = box.minV;
  rect.maxU = box.maxU;
  rect.maxV = box.maxV;
  if (wrapper.isolineGrid(nullptr, grid, m_settings)) wrapper.isolineGrid(&rect, grid, m_settings);
  OdArray<OdGeLineSeg2d> strokes;
  // Direction 0: lines of constant u, 1: of constant v.
  for (int direction = 0; direction < 2; ++direction) {
    if (direction == 0 ? noU : noV) continue;
    const bool alongV = direction == 0;
    strokeDirection(segments, loopNumbers, loopFlags, alongV ? grid.originU : grid.originV,
                    alongV ? grid.stepU : grid.stepV, alongV ? rect.minU : rect.minV, alongV ? rect.maxU : rect.maxV,
                    direction, strokes);
    dropStrokesOutsideDomain(strokes, wrapper);
    dropRepeatedSeamStrokes(strokes, wrapper, direction);
    dropStrokesOnContour(strokes, segments, wrapper, direction);
    for (const OdGeLineSeg2d& stroke : strokes) {
      const OdGePoint2d s = stroke.startPoint(), e = stroke.endPoint();
      if (alongV)
        wrapper.drawIsolineAtU(s.x, s.y, e.y, context);
      else
        wrapper.drawIsolineAtV(s.y, s.x, e.x, context);
    }
  }
}

void wrDrawBrep::dropStrokesOutsideDomain(OdArray<OdGeLineSeg2d>& strokes, const wrSurface& wrapper)
{
  const OdGeSurface* surface = wrapper.geSurface();
  if (!surface) return;
  OdGeInterval iu(1e-12), iv(1e-12);
  surface->getEnvelope(iu, iv);
  const double inf = std::numeric_limits<double>::infinity();
  const double lowU = iu.isBoundedBelow() ? iu.lowerBound() - 0.01 : -inf;
  const double highU = iu.isBoundedAbove() ? iu.upperBound() + 0.01 : inf;
  const double lowV = iv.isBoundedBelow() ? iv.lowerBound() - 0.01 : -inf;
  const double highV = iv.isBoundedAbove() ? iv.upperBound() + 0.01 : inf;
  auto inside = [&](const OdGePoint2d& p) { return p.x >= lowU && p.x <= highU && p.y >= lowV && p.y <= highV; };
  OdUInt32 kept = 0;
  for (OdUInt32 i = 0; i < strokes.length(); ++i) {
    const OdGeLineSeg2d& stroke = strokes[i];
    if (inside(stroke.startPoint()) && inside(stroke.endPoint())) {
      if (kept != i) strokes[kept] = stroke;
      ++kept;
    }
  }
  strokes.resize(kept);
}
