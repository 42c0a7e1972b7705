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
#include "modeler/acis/AcisCurveGeometry.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/OdBrBrepEdgeTraverser.h"
#include "modeler/brep/OdBrBrepFaceTraverser.h"
#include "modeler/brep/OdBrEdge.h"
#include "modeler/brep/OdBrErrorStatus.h"
#include "modeler/brep/OdBrFace.h"
#include "modeler/brep/OdBrFaceLoopTraverser.h"
#include "modeler/brep/OdBrLoop.h"
#include "modeler/brep/OdBrLoopEdgeTraverser.h"
#include "modeler/brep/OdBrLoopVertexTraverser.h"
#include "modeler/brep/OdBrVertex.h"
#include "modeler/brep/mesh/stLoopNormalise.h"
#include "modeler/brep/mesh/stNodePool.h"
#include "modeler/brep/mesh/wrFaceBoundary.h"
#include "modeler/brep/mesh/wrFaceLoops.h"
#include "modeler/brep/mesh/wrSeamSplitter.h"
#include "modeler/brep/mesh/wrSurfaceHelpers.h"
#include "modeler/brep/render/wrColorGuard.h"
#include "modeler/brep/render/wrEdgeSampleCache.h"
#include "modeler/brep/render/wrIsolineSink.h"
#include "modeler/brep/render/wrModelTransformGuard.h"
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
                     const OdInt32Array& loopFlags, const wrParamGrid& grid, const wrParamRect& rect, int direction,
                     OdArray<OdGeLineSeg2d>& strokes)
{
  const bool alongV = direction == 0;
  const double origin = alongV ? grid.originU : grid.originV, step = alongV ? grid.stepU : grid.stepV;
  const double low = alongV ? rect.minU : rect.minV, high = alongV ? rect.maxU : rect.maxV;
  strokes.clear();
  if (!(step > 0.0) || !std::isfinite(step) || !std::isfinite(origin)) return;
  if (!((high - low) / step <= kMaxStrokePositions)) return;
  OdGeEqualStepHatchStrokes positions(origin, step);
  odGeGetHatchStrokes(segments, loopNumbers, loopFlags, &positions, 0, false, strokes, OdGeTolerance{1e-15, 1e-15},
                      nullptr, nullptr, direction == 1);
}
// The stroker gives a line that runs through a contour vertex at a strip boundary twice, and on a
// surface closed in the strokes' fixed coordinate the two sides of the seam are one line: of
// strokes that cover the same piece of one line (the upper seam side read as the lower one) only
// the first is kept, the order of the rest unchanged.
void dropRepeatedStrokes(OdArray<OdGeLineSeg2d>& strokes, const wrSurface& wrapper, int direction)
{
  if (strokes.length() < 2) return;
  const int fixed = direction == 0 ? 0 : 1;
  double lower = 0.0, upper = 0.0;
  bool closed = false;
  if (const OdGeSurface* surface = wrapper.geSurface()) {
    OdGeInterval iu(1e-12), iv(1e-12);
    surface->getEnvelope(iu, iv);
    const OdGeInterval& range = direction == 0 ? iu : iv;
    closed = (direction == 0 ? surface->isClosedInU() : surface->isClosedInV()) && range.isBounded();
    if (closed) lower = range.lowerBound(), upper = range.upperBound();
  }
  struct Key
  {
    double at, low, high;
    OdUInt32 index;
  };
  std::vector<Key> keys;
  keys.reserve(strokes.length());
  for (OdUInt32 i = 0; i < strokes.length(); ++i) {
    const OdGePoint2d a = strokes[i].startPoint(), b = strokes[i].endPoint();
    double at = a[fixed];
    if (closed && std::fabs(at - upper) <= 1e-10) at = lower;
    keys.push_back({at, std::min(a[1 - fixed], b[1 - fixed]), std::max(a[1 - fixed], b[1 - fixed]), i});
  }
  std::sort(keys.begin(), keys.end(), [](const Key& x, const Key& y) {
    return x.at != y.at ? x.at < y.at : x.low != y.low ? x.low < y.low : x.index < y.index;
  });
  std::vector<char> repeated(strokes.length(), 0);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (repeated[keys[i].index]) continue;
    // Equal strokes lie next to each other in this order, up to the tolerances.
    for (std::size_t j = i + 1; j < keys.size() && keys[j].at - keys[i].at <= 1e-10; ++j) {
      if (keys[j].at == keys[i].at && keys[j].low > keys[i].low + 1e-8) break;
      if (repeated[keys[j].index] || std::fabs(keys[j].low - keys[i].low) > 1e-8 ||
          std::fabs(keys[j].high - keys[i].high) > 1e-8)
        continue;
      if (keys[j].index > keys[i].index) {
        repeated[keys[j].index] = 1;
      } else {
        repeated[keys[i].index] = 1;
        break;
      }
    }
  }
  OdUInt32 kept = 0;
  for (OdUInt32 i = 0; i < strokes.length(); ++i)
    if (!repeated[i]) strokes[kept++] = strokes[i];
  strokes.resize(kept);
}
// Strokes that run along a straight side of the contour (a box side of a plane, the end circle
// of a cylinder) are the face's edge, not an isoline: they are dropped. A side on a seam of a
// closed direction is an edge too, unless the contour has the matching side on the other seam
// bound: then the face runs on across the seam and the line there is an isoline.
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
  std::vector<Side> sides, lowerSeam, upperSeam;
  for (const OdGeLineSeg2d& segment : segments) {
    const OdGePoint2d a = segment.startPoint(), b = segment.endPoint();
    if (std::fabs(a[fixed] - b[fixed]) > 1e-10) continue;
    const double low = std::min(a[1 - fixed], b[1 - fixed]), high = std::max(a[1 - fixed], b[1 - fixed]);
    if (closed && std::fabs(a[fixed] - range.lowerBound()) <= 1e-10)
      lowerSeam.push_back({range.lowerBound(), low, high});
    else if (closed && std::fabs(a[fixed] - range.upperBound()) <= 1e-10)
      upperSeam.push_back({range.upperBound(), low, high});
    else
      sides.push_back({a[fixed], low, high});
  }
  // Pieces of one side that meet (a side cut where its loop starts) become one; sorted by the
  // fixed coordinate, then along it.
  auto mergeRuns = [](std::vector<Side>& list) {
    if (list.empty()) return;
    std::sort(list.begin(), list.end(),
              [](const Side& x, const Side& y) { return x.at != y.at ? x.at < y.at : x.low < y.low; });
    std::size_t merged = 0;
    for (std::size_t i = 1; i < list.size(); ++i) {
      Side& last = list[merged];
      if (std::fabs(list[i].at - last.at) <= 1e-10 && list[i].low <= last.high + 1e-8)
        last.high = std::max(last.high, list[i].high);
      else
        list[++merged] = list[i];
    }
    list.resize(merged + 1);
  };
  mergeRuns(lowerSeam);
  mergeRuns(upperSeam);
  // A seam side that no side on the other bound overlaps bounds the face. The runs of one bound
  // are disjoint and in order: the first that ends above the side's start is the only candidate.
  auto addUnmatched = [&sides](const std::vector<Side>& seam, const std::vector<Side>& other) {
    for (const Side& side : seam) {
      auto it = std::upper_bound(other.begin(), other.end(), side.low + 1e-8,
                                 [](double v, const Side& o) { return v < o.high; });
      if (it == other.end() || !(it->low < side.high - 1e-8)) sides.push_back(side);
    }
  };
  addUnmatched(lowerSeam, upperSeam);
  addUnmatched(upperSeam, lowerSeam);
  if (sides.empty()) return;
  mergeRuns(sides);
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

// Whether an edge of the B-rep lies on a NURBS curve (the only edges whose samples a face that
// draws no lines keeps for the edge's other faces).
bool hasNurbsEdge(const OdBrBrep& brep)
{
  OdBrBrepEdgeTraverser edges;
  if (edges.setBrep(brep) != odbrOK) return false;
  for (; !edges.done(); edges.next())
    if (edges.getEdge().getCurveType() == ACIS::CurveGeometry::kNurbs) return true;
  return false;
}
}  // namespace

wrDrawBrep::wrDrawBrep(int uCount, int vCount, bool explicitCounts, bool wireFlag)
{
  // Counts beyond what a drawing holds are cut: every line is drawn one by one. A negative count
  // asks for no lines that way.
  m_settings.uCount = OdUInt32(std::max(0, std::min(uCount, kMaxCount)));
  m_settings.vCount = OdUInt32(std::max(0, std::min(vCount, kMaxCount)));
  m_negativeU = uCount < 0;
  m_negativeV = vCount < 0;
  m_settings.explicitCounts = explicitCounts;
  m_settings.wireFlag = wireFlag;
}

void wrDrawBrep::draw(const OdBrBrep& brep, OdGiCommonDraw* context)
{
  if (!context) return;
  // The edge curves of this pass go with it.
  struct ForgetCurves
  {
    std::unordered_map<const OdIBrEntity*, EdgeCurve>& curves;
    ~ForgetCurves() { curves.clear(); }
  } forget{m_edgeCurves};
  m_edgeCurves.clear();
  try {
    const wrModelTransformGuard placement(brep, context->geometry());
    OdGePoint3dArray vertices;
    wrEdgeSampleCache cache;
    stNodePool nodes;
    nodes.raiseBlockSize(30);
    OdGiSubEntityTraits& traits = context->subEntityTraits();
    OdBrBrepFaceTraverser faces;
    if (faces.setBrep(brep) != odbrOK) return;
    int nurbsEdges = -1;  // whether the B-rep has a NURBS edge, asked when first needed
    for (OdInt32 k = 1; !faces.done(); faces.next(), ++k) {
      const OdBrFace face = faces.getFace();
      std::unique_ptr<wrSurface> wrapper(createSurfaceWrapper(face));
      if (!wrapper) continue;
      const wrColorGuard colour(face, traits);
      wrapper->reversed = face.isSameSenseAsSurface();
      wrapper->context = &cache;
      wrapper->wireMode = true;
      const bool noU = m_negativeU || wrapper->noIsolinesU(m_settings);
      const bool noV = m_negativeV || wrapper->noIsolinesV(m_settings);
      const bool skipIsolines = (noU && noV) || (!m_settings.explicitCounts && m_settings.uCount == 0);
      if (skipIsolines) {
        // Such a face samples only its NURBS edges: without any in the B-rep it has no work.
        if (nurbsEdges < 0) nurbsEdges = hasNurbsEdge(brep) ? 1 : 0;
        if (!nurbsEdges) continue;
      }
      wrFaceLoops faceLoops(wrapper.get(), &vertices, nullptr, &nodes);
      wrSeamSplitter splitter(nullptr, nodes, *wrapper, vertices);
      collectFaceBoundary(faceLoops, *wrapper, face, *context, skipIsolines);
      if (!skipIsolines) {
        const bool r = mustReverseTriangles(*wrapper);
        faceLoops.refineLoops(r);
        int fixed = 0;
        double at = 0.0;
        wrSurfaceParamInfo info;
        wrapper->paramInfo(info);
        if (cutOpenAlongOneLine(faceLoops, info, fixed, at)) {
          traits.setSelectionMarker(4 * k + 1);
          drawCutOpenIsolines(*wrapper, info, fixed, at, noU, noV, *context);
          nodes.rewind();
          continue;
        }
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
  // Whether the face's parameter curves can be used, asked once, when the first edge is sampled.
  int pcurvesOk = -1;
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
      // Without collecting, only the samples of a NURBS edge outlast it (kept for the edge's
      // other faces); any other edge's go to the scratch entry, which the next edge empties.
      if (!collecting && edge.getCurveType() != ACIS::CurveGeometry::kNurbs) continue;
      const bool sameSense = edge.isSameSenseAsCurve();
      const bool loopSense = loopEdges.isEdgeSameSenseAsLoop();
      EdgeCurve made;
      const OdIBrEntity* key = edge.modelEntity();
      const auto known = key ? m_edgeCurves.find(key) : m_edgeCurves.end();
      const bool handedOn = known != m_edgeCurves.end();
      if (handedOn) {
        made = std::move(known->second);
        m_edgeCurves.erase(known);
      } else {
        made.curve.reset(edge.createCurve());
        if (made.curve) made.hasEnds = wrEdgeSampleCache::edgeEndPoints(edge, &made.start, &made.end);
      }
      const std::unique_ptr<OdGeCurve3d>& curve = made.curve;
      if (!curve) continue;
      const bool isNurbs = curve->type() == OdGe::kNurbCurve3d;
      const OdGeCurve2d* pcurve = nullptr;
      int status = 0;
      if (pcurvesOk < 0) pcurvesOk = facePcurvesUsable(face, wrapper.geSurface(), m_scratchCurve) ? 1 : 0;
      if (pcurvesOk && edgePcurveUsable(loopEdges, edge, curve.get(), m_scratchCurve, wrapper.geSurface(), status))
        pcurve = &m_scratchCurve;
      OdGePoint3d start = made.start, end = made.end;
      if (!made.hasEnds) {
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
      if (key && !handedOn) m_edgeCurves.emplace(key, std::move(made));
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
  // The extents of the loops as traced: the context's box, taken before the seams were cut,
  // misses the sides that the cut adds along poles and seams.
  const wrUvBox box = uvExtents(faceLoops.loops());
  wrParamRect rect;
  rect.minU = box.minU;
  rect.minV = box.minV;
  rect.maxU = box.maxU;
  rect.maxV = box.maxV;
  if (wrapper.isolineGrid(nullptr, grid, m_settings)) wrapper.isolineGrid(&rect, grid, m_settings);
  OdArray<OdGeLineSeg2d> strokes;
  // Direction 0: lines of constant u, 1: of constant v.
  wrIsolineSink isolines(context);
  for (int direction = 0; direction < 2; ++direction) {
    if (direction == 0 ? noU : noV) continue;
    const bool alongV = direction == 0;
    strokeDirection(segments, loopNumbers, loopFlags, grid, rect, direction, strokes);
    dropStrokesOutsideDomain(strokes, wrapper);
    dropRepeatedStrokes(strokes, wrapper, direction);
    dropStrokesOnContour(strokes, segments, wrapper, direction);
    for (const OdGeLineSeg2d& stroke : strokes) {
      const OdGePoint2d s = stroke.startPoint(), e = stroke.endPoint();
      if (alongV)
        wrapper.drawIsolineAtU(s.x, s.y, e.y, isolines);
      else
        wrapper.drawIsolineAtV(s.y, s.x, e.x, isolines);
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

void wrDrawBrep::drawCutOpenIsolines(wrSurface& wrapper, const wrSurfaceParamInfo& info, int fixed, double at,
                                     bool noU, bool noV, OdGiCommonDraw& context)
{
  const double low[2] = {info.lowU, info.lowV}, high[2] = {info.highU, info.highV};
  const double period = high[fixed] - low[fixed];
  if (!(period > 0.0) || !std::isfinite(period)) return;
  // The line on the upper seam is the one on the lower.
  if (std::fabs(at - high[fixed]) <= 1e-10) at = low[fixed];
  const double from = at, to = at + period;
  wrParamRect rect;
  rect.minU = fixed == 0 ? from : info.lowU;
  rect.maxU = fixed == 0 ? to : info.highU;
  rect.minV = fixed == 1 ? from : info.lowV;
  rect.maxV = fixed == 1 ? to : info.highV;
  OdArray<OdGeLineSeg2d> segments;
  const OdGePoint2d corners[4] = {OdGePoint2d(rect.minU, rect.minV), OdGePoint2d(rect.maxU, rect.minV),
                                  OdGePoint2d(rect.maxU, rect.maxV), OdGePoint2d(rect.minU, rect.maxV)};
  for (int c = 0; c < 4; ++c) segments.append(OdGeLineSeg2d(corners[c], corners[(c + 1) % 4]));
  OdInt32Array loopNumbers, loopFlags;
  loopNumbers.resize(4, 0);
  loopFlags.resize(1, 1);
  wrParamGrid grid;
  if (wrapper.isolineGrid(nullptr, grid, m_settings)) wrapper.isolineGrid(&rect, grid, m_settings);
  // Past the upper seam the band lies a period on. A torus takes its angles as they come; other
  // surfaces are evaluated inside their range only, so a line along the band is drawn in the
  // two pieces the seam makes of it.
  const bool periodic = wrapper.kind() == OdGe::kTorus;
  auto inRange = [&](double w) { return w > high[fixed] + 1e-10 ? w - period : w; };
  OdArray<OdGeLineSeg2d> strokes;
  wrIsolineSink isolines(context);
  for (int direction = 0; direction < 2; ++direction) {
    if (direction == 0 ? noU : noV) continue;
    const bool alongV = direction == 0;
    strokeDirection(segments, loopNumbers, loopFlags, grid, rect, direction, strokes);
    if (direction != fixed) dropRepeatedStrokes(strokes, wrapper, direction);
    for (const OdGeLineSeg2d& stroke : strokes) {
      const OdGePoint2d s = stroke.startPoint(), e = stroke.endPoint();
      const double w = s[direction], a = std::min(s[1 - direction], e[1 - direction]),
                   b = std::max(s[1 - direction], e[1 - direction]);
      auto drawPiece = [&](double lineAt, double start, double end) {
        if (alongV)
          wrapper.drawIsolineAtU(lineAt, start, end, isolines);
        else
          wrapper.drawIsolineAtV(lineAt, start, end, isolines);
      };
      if (direction == fixed) {
        // The cut itself is the face's edge.
        if (std::fabs(w - from) <= 1e-10 || std::fabs(w - to) <= 1e-10) continue;
        drawPiece(periodic ? w : inRange(w), a, b);
      } else if (periodic || b <= high[fixed] + 1e-10) {
        drawPiece(w, a, b);
      } else if (a >= high[fixed] - 1e-10) {
        drawPiece(w, a - period, b - period);
      } else {
        drawPiece(w, a, high[fixed]);
        drawPiece(w, low[fixed], b - period);
      }
    }
  }
}
