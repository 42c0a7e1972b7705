// OdDbHatch evaluation and drawing: the loops cut into segments, the pattern's dashes over them
// and the solid fill's triangles, cached on the hatch in its plane and drawn from the cache.
#include <algorithm>
#include <cmath>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/hatches/OdGiDrawObjectForExplodeHatch.h"
#include "database/entities/OdDbLine.h"
#include "database/hatches/OdDbHatch.h"
#include "database/hatches/OdDbHatchImpl.h"
#include "database/hatches/OdDbHatchNotes.h"
#include "geometry/OdGeExtents2d.h"
#include "geometry/OdGeHatchStrokes.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePolyline2d.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiVertexData.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "runtime/OdError.h"

namespace
{

// The loops as closed outlines (polygons, or polylines that close on their first point).
void drawLoops(OdGiWorldGeometry& geometry, const OdDbHatchImpl& impl, bool lines)
{
  // Corners get z 0 because subWorldDraw has already pushed the hatch's placement when it differs
  // from identity; without that transform the outline would lie on the world XY plane instead of
  // the hatch's own.
  OdGePoint2dArray points;
  OdGePoint3dArray corners;
  for (const OdDbHatchImpl::Loop& loop : impl.m_loops) {
    impl.loopPoints(loop, 0.0, points);
    corners.clear();
    for (const OdGePoint2d& p : points) corners.push_back(OdGePoint3d(p.x, p.y, 0.0));
    if (corners.isEmpty()) continue;
    if (!lines) {
      geometry.polygon(OdInt32(corners.size()), corners.getPtr());
      continue;
    }
    // A polyline is drawn open, so the first corner is repeated at the end unless the loop already
    // comes back to it: corners A, B, C are drawn as A, B, C, A. A polygon closes itself and needs
    // no such step.
    if (!corners.first().isEqualTo(corners.last())) corners.push_back(corners.first());
    geometry.polyline(OdInt32(corners.size()), corners.getPtr());
  }
}

// The dash limit of a hatch that no database's setting governs.
const OdUInt32 kDashesWithoutDatabase = 100000;

// The curve's samples over its whole interval with the deviation, the last one its exact end.
void samplesOf(const OdGeCurve2d& curve, double deviation, OdGePoint2dArray& points)
{
  OdGeInterval interval;
  curve.getInterval(interval);
  points.clear();
  // An unbounded curve has no ends to sample between, so it leaves the array empty, and callers
  // must cope with a curve that gives no points.
  if (!interval.isBounded()) return;
  curve.getSamplePoints(interval.lowerBound(), interval.upperBound(), deviation, points);
  // The last sample is replaced by the curve's evaluated end, so the gap tests in collectLoopEdges
  // compare true end points and not sampled ones.
  if (!points.isEmpty()) points.last() = curve.evalPoint(interval.upperBound());
}

// A loop a solid fill leaves out by its type word.
bool leftOutOfFill(const OdDbHatchImpl::Loop& loop)
{
  // A text island or a text box alone stays in the fill; a loop that is both is left out.
  // collectLoopEdges asks this for solid fills only, so a pattern still sees these loops.
  return loop.isNotClosed() || loop.isDuplicate() || (loop.isTextIsland() && loop.isTextbox());
}

// The dashes the stroker hands over, moved back by the centre, up to the limit.
class DashTaker : public OdGeHatchDashTaker
{
public:
  DashTaker(OdGePoint2dArray& starts, OdGePoint2dArray& ends, OdUInt32 maximum, const OdGeVector2d& centre)
      : m_starts(starts), m_ends(ends), m_maximum(maximum), m_centre(centre)
  {
  }
  // Whether a dash beyond the limit was refused.
  bool stopped() const { return m_count > m_maximum; }
  bool takeDash(const OdGePoint2d& start, const OdGePoint2d& end) override
  {
    // The refused dash is counted too, and that is how stopped() tells a full hatch from an
    // overfull one. With a maximum of 3, three dashes leave the count at 3 and stopped() false; a
    // fourth makes it 4, is not stored, and stopped() turns true.
    if (++m_count > m_maximum) return false;
    m_starts.push_back(start + m_centre);
    m_ends.push_back(end + m_centre);
    return true;
  }

private:
  // The dashes go straight into the caller's arrays, which must outlive the taker. Both grow
  // together, so index i in one belongs to index i in the other.
  OdGePoint2dArray& m_starts;
  OdGePoint2dArray& m_ends;
  OdUInt32 m_maximum;
  OdUInt32 m_count = 0;
  OdGeVector2d m_centre;
};
}  // namespace

// ---- evaluation ----------------------------------------------------------------------------

bool OdDbHatchImpl::isDegenerateFillLoop(double deviation, const Loop& loop) const
{
  const OdArray<OdGeCurve2d*>& edges = loop.edges();
  // The shape looked for is exactly one closed curve followed, in cyclic order, by two straight
  // segments. With the closed curve at index 1, the segments must be at 2 and 0. The curve counts
  // as closed when its ends meet within the sampling deviation.
  if (edges.size() != 3) return false;
  for (const OdGeCurve2d* edge : edges)
    if (!edge) return false;
  OdGeTolerance tol;
  tol.setEqualPoint(deviation);
  tol.setEqualVector(deviation);
  for (unsigned i = 0; i < 3; ++i) {
    if (edges[i]->type() == OdGe::kLineSeg2d || !edges[i]->isClosed(tol)) continue;
    if (edges[(i + 1) % 3]->type() == OdGe::kLineSeg2d && edges[(i + 2) % 3]->type() == OdGe::kLineSeg2d) return true;
  }
  return false;
}

// The outputs are tied by number: edgeLoops[i] is the loop of edges[i] and indexes loopTypes.
// Skipped loops take no number, so it is not an index into m_loops: when the first loop is left
// out, the second one gets number 0.
void OdDbHatchImpl::collectLoopEdges(OdArray<OdGeLineSeg2d>& edges, OdInt32Array& edgeLoops, OdInt32Array& loopTypes) const
{
  // A mark of 1e10 or more stands for a hatch never drawn. It would be useless as a deviation, so
  // the sampling falls back to 0.0.
  const double deviation = m_evaluationMark >= 1e10 ? 0.0 : m_evaluationMark;
  OdInt32 number = 0;
  OdGePoint2dArray points;
  for (const Loop& loop : m_loops) {
    if (m_solidFill && leftOutOfFill(loop)) continue;
    if (!loop.polyline() && loop.edges().isEmpty()) continue;
    if (m_solidFill && !loop.isPolyline() && isDegenerateFillLoop(deviation, loop)) continue;
    loopTypes.push_back(loop.m_loopType);
    const unsigned first = edges.size();
    auto append = [&](const OdGePoint2d& a, const OdGePoint2d& b) {
      edges.push_back(OdGeLineSeg2d(a, b));
      edgeLoops.push_back(number);
    };
    if (loop.isPolyline()) {
      if (loop.polyline()) samplesOf(*loop.polyline(), deviation, points);
      else points.clear();
      if (!m_offsetVector.isZeroLength())
        for (OdGePoint2d& p : points) p += m_offsetVector;
      for (unsigned i = 1; i < points.size(); ++i) append(points[i - 1], points[i]);
    } else {
      bool firstEdge = true;
      for (const OdGeCurve2d* edge : loop.edges()) {
        if (!edge) continue;
        const OdGeEntityKind kind = edge->type();
        if (kind == OdGe::kLineSeg2d) {
          const OdGeLineSeg2d& segment = static_cast<const OdGeLineSeg2d&>(*edge);
          // For a fill, a gap between two edges is bridged by an extra segment: if one edge ends
          // at (10, 0) and the next starts at (10, 0.5), a segment between those points is added
          // first. Patterns keep their gaps.
          if (m_solidFill && !firstEdge && !edges.last().endPoint().isEqualTo(segment.startPoint()))
            append(edges.last().endPoint(), segment.startPoint());
          append(segment.startPoint(), segment.endPoint());
        } else if (kind == OdGe::kCircArc2d || kind == OdGe::kEllipArc2d || kind == OdGe::kNurbCurve2d) {
          samplesOf(*edge, deviation, points);
          if (points.isEmpty()) continue;
          // The comparison with first makes sure that the last segment belongs to this loop and
          // not to the one before it.
          if (m_solidFill && !firstEdge && edges.size() > first && !edges.last().endPoint().isEqualTo(points[0]))
            append(edges.last().endPoint(), points[0]);
          for (unsigned i = 1; i < points.size(); ++i) append(points[i - 1], points[i]);
        } else {
          continue;
        }
        firstEdge = false;
      }
    }
    // A solid fill closes what does not quite close.
    if (m_solidFill && edges.size() > first) {
      // Gaps up to the deviation are left alone. A wider one is closed by pulling the last
      // segment's end onto the loop's start: with deviation 0.1, a loop from (0, 0) that ends at
      // (0, 0.3) has its last segment end at (0, 0). A loop made of one spline gets an additional
      // segment instead, so its last sample stays on the curve. edges()[0] cannot be null there,
      // because a null edge would have added no segment.
      const OdGePoint2d start = edges[first].startPoint(), end = edges.last().endPoint();
      if ((end - start).length() > deviation) {
        const bool single = !loop.isPolyline() && loop.edges().size() == 1;
        if (!single || loop.edges()[0]->type() != OdGe::kNurbCurve2d)
          edges.last().set(edges.last().startPoint(), start);
        else
          append(end, start);
      }
    }
    ++number;
  }
}

// The caller works out the limit first, through dashLimit, and passes it in. The old dashes are
// dropped and given back to the drawing's total before anything can fail, so every early return
// leaves empty strokes, a count of zero and a cache marked valid.
OdResult OdDbHatchImpl::evaluateHatch(OdUInt32 maximum)
{
  OdGePoint2dArray starts, ends;
  starts.setPhysicalLength(1024);
  ends.setPhysicalLength(1024);
  m_strokeStartPoints.clear();
  m_strokeEndPoints.clear();
  countDashes(0);
  m_tooDense = false;
  // Set before the work: a failed evaluation is not repeated until something changes.
  m_cacheValid = true;
  dropFill();
  if (m_loops.isEmpty()) return eOk;
  OdArray<OdGeLineSeg2d> edges;
  OdInt32Array edgeLoops, loopTypes;
  loopTypes.reserve(m_loops.size());
  collectLoopEdges(edges, edgeLoops, loopTypes);
  // Fewer than three segments enclose no area, so such a fill ends here as a success with nothing
  // to draw.
  if (edges.isEmpty() || (m_solidFill && edges.size() < 3)) return eOk;
  OdGeExtents2d extents;
  for (const OdGeLineSeg2d& edge : edges) {
    extents.addPoint(edge.startPoint());
    extents.addPoint(edge.endPoint());
  }
  const OdGeVector2d size = extents.maxPoint() - extents.minPoint();
  OdGeTolerance tol;
  tol.setEqualVector(2e-11 / 3.0);
  // The point tolerance grows with the hatch's size and has a floor for small ones: extents of
  // 3000 by 2000 give 5000 * 2e-11 = 1e-7, while anything with width plus height below 1 gives
  // 2e-11.
  tol.setEqualPoint(std::max(1.0, size.x + size.y) * 2e-11);
  try {
    if (m_solidFill) {
      OdGeHatchFillShell shell;
      OdGeEqualStepHatchStrokes strokes(0.0, 0.0);
      OdArray<OdGeLineSeg2d> unused;
      odGeGetHatchStrokesX(edges, edgeLoops, loopTypes, &strokes, m_hatchStyle, true, unused, tol, nullptr, &shell);
      m_pFillCache = new OdArray<OdGePoint3d>(shell.vertices);
      m_pFillCacheUses = new int(1);
      m_fillFaces = shell.faces;
      // A true result means the refined gradient went over the limit, and the fill is dropped
      // whole. m_tooDense stays false here, as it only chooses the outline for patterns.
      if (m_gradientFill && refineGradientFill(maximum)) {
        dropFill();
        return eHatchIsTooDenseIgnoring;
      }
      return eOk;
    }
    // Near the origin the stroker keeps its precision: edges and pattern are moved there.
    const OdGeVector2d centre = (extents.minPoint().asVector() + extents.maxPoint().asVector()) / 2.0;
    for (OdGeLineSeg2d& edge : edges) edge.set(edge.startPoint() - centre, edge.endPoint() - centre);
    // The pattern is copied because its base points are about to move. They must move by the same
    // vector as the edges, or the dashes would shift against the boundary; DashTaker adds the
    // vector back to each dash.
    OdArray<OdHatchPatternLine> pattern = m_patternLines;
    for (OdHatchPatternLine& line : pattern) line.m_basePoint -= centre;
    DashTaker taker(starts, ends, maximum, centre);
    const OdInt32 result = odGeGetHatchDashes(pattern, edges, edgeLoops, loopTypes, tol, m_hatchStyle, maximum, taker);
    // The dashes taken so far are still in the local arrays and are thrown away with them, so a
    // pattern over its limit leaves no partial strokes and counts as zero lines.
    if (result == 312 || result == eHatchIsTooDenseIgnoring || taker.stopped()) {
      m_tooDense = true;
      return eHatchIsTooDenseIgnoring;
    }
    if (result != 0) return OdResult(result);
  } catch (const OdError& error) {
    // Running out of memory is reported as a hatch that is too dense, and for a pattern it also
    // selects the outline. Other OdError codes are passed on as they are, with m_tooDense false.
    dropFill();
    m_tooDense = !m_solidFill && error.code() == eOutOfMemory;
    return error.code() == eOutOfMemory ? eHatchIsTooDenseIgnoring : error.code();
  }
  // The spare room of the working arrays is given up before they become the cache, which lives as
  // long as the hatch stays unchanged.
  starts.setPhysicalLength(starts.size());
  ends.setPhysicalLength(ends.size());
  m_strokeStartPoints = starts;
  m_strokeEndPoints = ends;
  countDashes(starts.size());
  return eOk;
}

OdUInt32 OdDbHatchImpl::dashLimit(const OdDbDatabase* drawn) const
{
  // A hatch in a database: the host's maximum hatch density (none when not positive), and no
  // more than what the drawing's budget for all its patterns leaves (this hatch's own lines
  // given back).
  const OdDbDatabase* database = this->database() ? this->database() : drawn;
  OdDbHostAppServices* host = database ? database->appServices() : nullptr;
  if (!host) return kDashesWithoutDatabase;
  const OdInt32 limit = host->getMAXHATCHDENSITY();
  OdUInt64 maximum = limit > 0 ? OdUInt64(limit) : 0xFFFFFFFFu;
  if (m_saveDashLimit) maximum = std::min<OdUInt64>(maximum, m_saveDashLimit);
  if (this->database()) {
    const OdDbDatabaseImpl* drawing = OdDbDatabaseImpl::getImpl(this->database());
    // The hatch's own lines are taken out so that evaluating again does not compete with its
    // earlier result: with 500 lines in the drawing, 200 of them from this hatch, the others are
    // 300. The min keeps the unsigned subtraction from wrapping. When the others already fill the
    // budget, the limit is 0 and DashTaker refuses its first dash.
    const OdUInt64 others = drawing->m_patternLines - std::min<OdUInt64>(m_dashesCounted, drawing->m_patternLines);
    const OdUInt64 budget = OdDbDatabaseImpl::kPatternLinesPerDrawing;
    maximum = std::min(maximum, others < budget ? budget - others : 0);
  }
  return OdUInt32(maximum);
}

void OdDbHatchImpl::countDashes(OdUInt32 dashes)
{
  // This hatch's old share is replaced by the new one: a total of 500 with 200 counted here
  // becomes 350 for 50 new dashes. m_dashesCounted must change in step with the total, since the
  // next call subtracts it.
  if (OdDbDatabase* drawing = database()) {
    OdUInt64& total = OdDbDatabaseImpl::getImpl(drawing)->m_patternLines;
    total = total - std::min<OdUInt64>(m_dashesCounted, total) + dashes;
  }
  m_dashesCounted = dashes;
}

void OdDbHatchImpl::evaluateIfStale(const OdDbDatabase* drawn)
{
  if (m_cacheValid) return;
  // A hatch never drawn is evaluated with the finest sampling and stays marked as never drawn.
  const double mark = m_evaluationMark;
  if (mark >= 1e10) m_evaluationMark = 0.0;
  // The result is not passed on. After a failure the strokes are empty and the cache is valid, so
  // the queries see a hatch without lines and do not try again.
  evaluateHatch(dashLimit(drawn));
  m_evaluationMark = mark;
}

// ---- queries -------------------------------------------------------------------------------

int OdDbHatch::numHatchLines() const
{
  const OdDbHatchImpl* impl = readImpl(this);
  if (impl->m_solidFill) return 0;
  // The const_cast is there because the dashes are worked out on first demand: a query on a const
  // hatch may fill its cache.
  const_cast<OdDbHatchImpl*>(impl)->evaluateIfStale(nullptr);
  return int(impl->m_strokeStartPoints.size());
}

void OdDbHatch::getHatchLineDataAt(int index, OdGePoint2d& start, OdGePoint2d& end) const
{
  const OdDbHatchImpl* impl = readImpl(this);
  if (impl->m_solidFill) throw OdError(eInvalidInput);
  const_cast<OdDbHatchImpl*>(impl)->evaluateIfStale(nullptr);
  // The check has to follow the evaluation, which decides how many dashes there are. Indices start
  // at 0 here, unlike the graphics markers.
  if (index < 0 || unsigned(index) >= impl->m_strokeStartPoints.size()) throw OdError(eInvalidIndex);
  start = impl->m_strokeStartPoints[index];
  end = impl->m_strokeEndPoints[index];
}

OdResult OdDbHatch::subGetSubentPathsAtGsMarker(OdDb::SubentType type, OdInt32 gsMark, const OdGePoint3d&,
                                                 const OdGeMatrix3d&, OdDbFullSubentPathArray& subentPaths,
                                                 const OdDbObjectIdArray*) const
{
  if (readImpl(this)->m_solidFill) return eInvalidInput;
  if (type != OdDb::kEdgeSubentType) return eWrongSubentityType;
  // Markers start at 1, as subWorldDraw sets them: marker 1 is the dash at index 0. numHatchLines
  // brings the cache up to date before the comparison.
  if (gsMark < 1 || gsMark > numHatchLines()) return eInvalidIndex;
  OdDbObjectIdArray ids;
  ids.push_back(objectId());
  subentPaths.push_back(OdDbFullSubentPath(ids, OdDbSubentId(OdDb::kEdgeSubentType, gsMark)));
  return eOk;
}

OdResult OdDbHatch::subGetGsMarkersAtSubentPath(const OdDbFullSubentPath& subPath, OdArray<OdInt32>& gsMarkers) const
{
  if (readImpl(this)->m_solidFill) return eInvalidInput;
  const OdInt32 index = subPath.subentId().index();
  // This is the way back from subGetSubentPathsAtGsMarker, where index and marker are the same
  // number. The index is tested before the type, so a path wrong in both gives eInvalidIndex.
  if (index < 1 || index > numHatchLines()) return eInvalidIndex;
  if (subPath.subentId().type() != OdDb::kEdgeSubentType) return eWrongSubentityType;
  gsMarkers.push_back(index);
  return eOk;
}

OdDbEntityPtr OdDbHatch::subSubentPtr(const OdDbFullSubentPath& subPath) const
{
  const OdDbHatchImpl* impl = readImpl(this);
  const OdInt32 index = subPath.subentId().index();
  // numHatchLines does more than bound the index: it evaluates a stale hatch, so the stroke arrays
  // read below are filled.
  if (impl->m_solidFill || subPath.subentId().type() != OdDb::kEdgeSubentType || index < 1 || index > numHatchLines())
    return OdDbEntityPtr();
  const OdGePoint2d& start = impl->m_strokeStartPoints[unsigned(index - 1)];
  const OdGePoint2d& end = impl->m_strokeEndPoints[unsigned(index - 1)];
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(impl->m_normal);
  OdDbLinePtr line = OdDbLine::createObject();
  // A dash is kept in the hatch's plane, so the elevation becomes its z before the turn into world
  // space. This matches placement(), which raises first and turns second.
  line->setStartPoint(OdGePoint3d(start.x, start.y, impl->m_elevation).transformBy(toWorld));
  line->setEndPoint(OdGePoint3d(end.x, end.y, impl->m_elevation).transformBy(toWorld));
  line->setPropertiesFrom(this);
  return line;
}

void OdDbHatch::hatchLines(OdGePoint2dArray& starts, OdGePoint2dArray& ends) const
{
  const OdDbHatchImpl* impl = readImpl(this);
  if (impl->m_solidFill) throw OdError(eInvalidInput);
  const_cast<OdDbHatchImpl*>(impl)->evaluateIfStale(nullptr);
  starts = impl->m_strokeStartPoints;
  ends = impl->m_strokeEndPoints;
}

OdResult OdDbHatch::evaluateHatch(bool underEstimateNumLines)
{
  OdDbHatchImpl* impl = writeImpl(this);
  const double mark = impl->m_evaluationMark;
  if (mark >= 1e10) impl->m_evaluationMark = 0.0;
  // Unlike evaluateIfStale, this evaluates even when the cache is valid. The host's and the
  // drawing's limits apply only when the argument is true. The mark is put back afterwards, so a
  // hatch never drawn still adapts to its first view.
  const OdResult result = impl->evaluateHatch(underEstimateNumLines ? impl->dashLimit(nullptr) : 0xFFFFFFFFu);
  impl->m_evaluationMark = mark;
  return result;
}

// ---- drawing -------------------------------------------------------------------------------

bool OdDbHatch::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  const OdDbHatchImpl* impl = readImpl(this);
  OdGiWorldGeometry& geometry = worldDraw->geometry();
  const OdGeMatrix3d placement = impl->placement();
  const bool pushed = !placement.isEqualTo(OdGeMatrix3d::kIdentity);
  // Extents are answered before FILLMODE is looked at, so a hatch hidden by that setting still has
  // its extents.
  if (worldDraw->regenType() == kOdGiForExtents) {
    // The extents are those of the loops: nothing is evaluated.
    if (pushed) geometry.pushModelTransform(placement);
    drawLoops(geometry, *impl, false);
    if (pushed) geometry.popModelTransform();
    return true;
  }
  OdRxObject* database = worldDraw->context() ? worldDraw->context()->database() : nullptr;
  OdDbDatabasePtr db = OdDbDatabase::castFrom(database);
  if (database && db.isNull()) throw OdError(eNotThatKindOfClass);
  // With fill mode off the hatch counts as drawn but shows nothing. This return must stay above
  // the push, or the transform would never be popped.
  if (!db.isNull() && !db->getFILLMODE()) return true;
  if (pushed) geometry.pushModelTransform(placement);
  OdDbHatchImpl* self = const_cast<OdDbHatchImpl*>(impl);
  // A finer view than the cache was made for evaluates again; a coarser one keeps it.
  const OdGePoint3d onPlane = OdGePoint3d::kOrigin + impl->m_normal * impl->m_elevation;
  const double deviation = worldDraw->deviation(kOdGiMaxDevForCurve, onPlane);
  const double stored = impl->m_evaluationMark;
  // With a stored mark of 0.5, a view asking for 0.1 evaluates again and one asking for 2.0 keeps
  // the cache. A mark of about zero gives way to any deviation that is not itself about zero.
  const bool finer = std::fabs(deviation) > 1e-10 && (deviation < stored || std::fabs(stored) <= 1e-10);
  if (stored >= 1e10 || finer) {
    self->m_evaluationMark = deviation;
    self->m_strokeStartPoints.clear();
    self->m_strokeEndPoints.clear();
    self->dropFill();
    self->m_cacheValid = false;
  }
  if (!impl->m_cacheValid) self->evaluateHatch(self->dashLimit(db.get()));
  OdGiSubEntityTraits& traits = worldDraw->subEntityTraits();
  if (impl->m_solidFill) {
    if (impl->m_pFillCache && !impl->m_fillFaces.isEmpty()) {
      traits.setFillType(kOdGiFillAlways);
      // A gradient colours each vertex; the first colour stands for the whole.
      OdGiVertexData colors;
      // The shell reads one colour per vertex through a bare pointer, so the colours are used only
      // when there are exactly as many as vertices.
      const bool shaded = impl->m_gradientFill && impl->m_fillColors.size() == impl->m_pFillCache->size();
      if (shaded) {
        traits.setTrueColor(OdCmEntityColor(impl->m_gradientColors[0].color()));
        colors.setTrueColors(impl->m_fillColors.getPtr());
      }
      geometry.shell(OdInt32(impl->m_pFillCache->size()), impl->m_pFillCache->getPtr(), OdInt32(impl->m_fillFaces.size()),
                     impl->m_fillFaces.getPtr(), nullptr, nullptr, shaded ? &colors : nullptr);
    }
  } else if (impl->m_tooDense) {
    // A pattern over its budget (the hatch's own or the drawing's) is drawn as its outline, and
    // the host is told once which hatch it is.
    drawLoops(geometry, *impl, true);
    // Without a database there is nobody to tell, and the flag stays unset so that a later draw
    // with one can still report.
    if (!impl->m_tooDenseReported && !db.isNull()) {
      self->m_tooDenseReported = true;
      OdString note;
      note = odDbHatchCutToOutlineNote();
      OdDbAccess::warning(db.get(), OdString().format(u"Hatch %ls: its pattern %ls %ls: drawn as its outline",
                                                      objectId().getHandle().ascii().c_str(),
                                                      impl->m_patternName.c_str(), note.c_str()));
    }
  } else {
    OdGePoint3d dash[2];
    for (unsigned i = 0; i < impl->m_strokeStartPoints.size(); ++i) {
      // The marker is the index plus 1, which the subentity methods above count on when they turn
      // a picked marker into a dash.
      traits.setSelectionMarker(OdGsMarker(i + 1));
      dash[0].set(impl->m_strokeStartPoints[i].x, impl->m_strokeStartPoints[i].y, 0.0);
      dash[1].set(impl->m_strokeEndPoints[i].x, impl->m_strokeEndPoints[i].y, 0.0);
      geometry.polyline(2, dash);
    }
  }
  if (pushed) geometry.popModelTransform();
  return true;
}

// subWorldDraw returns true on each of its paths, which tells the graphics system that no drawing
// per viewport is needed.
void OdDbHatch::subViewportDraw(OdGiViewportDraw*) const {}

OdResult OdDbHatch::subExplode(OdRxObjectPtrArray& entitySet) const
{
  assertReadEnabled();
  return OdGiDrawObjectForExplodeHatch().explode(this, entitySet);
}

OdGeMatrix3d OdDbHatchImpl::placement() const
{
  OdGeMatrix3d placement;
  if (std::fabs(m_elevation) > 1e-10) placement.setToTranslation(OdGeVector3d(0.0, 0.0, m_elevation));
  // The product applies the elevation first and the plane's turn second: at elevation 5 the point
  // (2, 3) becomes (2, 3, 5), and the turn then lays those 5 units along the normal. A flat hatch
  // on the XY plane stays at identity, which lets subWorldDraw skip the push.
  if (!m_normal.isEqualTo(OdGeVector3d::kZAxis)) placement = OdGeMatrix3d::planeToWorld(m_normal) * placement;
  return placement;
}

void OdDbHatchImpl::loopPoints(const Loop& loop, double deviation, OdGePoint2dArray& points) const
{
  points.clear();
  OdGePoint2dArray part;
  if (loop.isPolyline()) {
    if (loop.polyline()) samplesOf(*loop.polyline(), deviation, points);
    return;
  }
  for (const OdGeCurve2d* edge : loop.edges()) {
    if (!edge) continue;
    // samplesOf empties part each time, so points collects one edge after another. Where two edges
    // meet, the shared point appears twice: A to B and B to C give A, B, B, C.
    samplesOf(*edge, deviation, part);
    points.append(part);
  }
}
