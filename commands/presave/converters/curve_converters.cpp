// Curve converters: simple 2D and 3D polylines to lightweight polylines or lines, splines and
// ellipses to polylines through points sampled on them, and the spline and elliptic-arc edges
// of hatch boundaries to line segments, and the polyline loops of hatches cleaned of repeated
// vertices.
#include <cmath>
#include <vector>

#include "commands/presave/block_walk.h"
#include "commands/presave/presave_converters.h"
#include "commands/presave/presave_pass.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbClassPresence.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdDb3dPolyline.h"
#include "database/entities/OdDb3dPolylineVertex.h"
#include "database/entities/OdDbEllipse.h"
#include "database/entities/OdDbPolyline.h"
#include "database/entities/OdDbSpline.h"
#include "database/hatches/OdDbHatch.h"
#include "geometry/OdGeCircArc2d.h"
#include "geometry/OdGeEllipArc2d.h"
#include "geometry/OdGeEntityKind.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeNurbCurve2d.h"

namespace {
const double kDegreesPerRadian = 57.29577951308232;
const double kTwoPi = 6.283185307179586476925286766559;

// Lines between consecutive points, and back to the first when closed; the count made.
int pointsToLines(const std::vector<OdGePoint3d>& points, bool closed, const OdDbEntity* source,
                  OdDbBlockTableRecord* block)
{
  int made = 0;
  auto addLine = [&](const OdGePoint3d& a, const OdGePoint3d& b) {
    append_line(block, source, a, b);
    ++made;
  };
  for (size_t i = 1; i < points.size(); ++i) addLine(points[i - 1], points[i]);
  if (closed && !points.empty()) addLine(points.back(), points.front());
  return made;
}

// A 3D polyline with one vertex per point, with the source's properties, in the block.
void pointsTo3dPolyline(const std::vector<OdGePoint3d>& points, const OdDbEntity* source,
                        OdDbBlockTableRecord* block)
{
  OdDb3dPolylinePtr polyline = OdDb3dPolyline::createObject();
  polyline->setPropertiesFrom(source, true);
  block->appendEntity(polyline.get());
  for (const OdGePoint3d& p : points) {
    OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
    vertex->setPropertiesFrom(polyline.get(), true);
    vertex->setPosition(p);
    polyline->appendVertex(vertex.get());
  }
}

int convert3dPolyline(OdDb3dPolyline* polyline, OdDbBlockTableRecord* block, const presave_options& o)
{
  if (polyline->polyType() != k3dSimplePoly) return 0;
  std::vector<OdGePoint3d> points;
  for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step()) {
    OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::castFrom(it->entity(OdDbObject::kForRead).get());
    if (!vertex.isNull()) points.push_back(vertex->position());
  }
  const int count = int(points.size());
  if (o.polylineToLines && (o.polylineMaxVerts == 0 || count >= o.polylineMaxVerts)) {
    if (pointsToLines(points, polyline->isClosed(), polyline, block) == 0) return 0;
    polyline->erase(true);
    return 1;
  }
  if (count < 2) return 0;
  // Planar in a plane parallel to XY within the elevation tolerance, else it stays.
  for (const OdGePoint3d& p : points)
    if (std::fabs(p.z - points[0].z) > o.elevTol) return 0;
  OdDbPolylinePtr made = OdDbPolyline::createObject();
  made->setPropertiesFrom(polyline, true);
  for (int i = 0; i < count; ++i) made->addVertexAt(unsigned(i), OdGePoint2d(points[i].x, points[i].y));
  made->setElevation(points[0].z);
  made->setClosed(polyline->isClosed());
  block->appendEntity(made.get());
  polyline->erase(true);
  return 1;
}

int convert2dPolyline(OdDb2dPolyline* polyline, OdDbBlockTableRecord* block, const presave_options& o)
{
  if (polyline->polyType() != k2dSimplePoly) return 0;
  struct Vertex
  {
    OdGePoint3d world, own;
    double bulge, startWidth, endWidth;
  };
  std::vector<Vertex> vertices;
  bool curvedOrWide = false;
  for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step()) {
    OdDb2dVertexPtr vertex = OdDb2dVertex::castFrom(it->entity(OdDbObject::kForRead).get());
    if (vertex.isNull()) continue;
    vertices.push_back({polyline->vertexPosition(*vertex), vertex->position(), vertex->bulge(),
                        vertex->startWidth(), vertex->endWidth()});
    curvedOrWide = curvedOrWide || vertex->bulge() != 0 || vertex->startWidth() > 0 || vertex->endWidth() > 0;
  }
  const int count = int(vertices.size());
  if (o.polylineToLines && (o.polylineMaxVerts == 0 || count >= o.polylineMaxVerts) && !curvedOrWide) {
    std::vector<OdGePoint3d> points;
    for (const Vertex& v : vertices) points.push_back(v.world);
    if (pointsToLines(points, polyline->isClosed(), polyline, block) == 0) return 0;
    polyline->erase(true);
    return 1;
  }
  if (count < 2) return 0;
  // The arcs and widths stay: exactly the polylines that have them come here.
  OdDbPolylinePtr made = OdDbPolyline::createObject();
  made->setPropertiesFrom(polyline, true);
  for (int i = 0; i < count; ++i)
    made->addVertexAt(unsigned(i), OdGePoint2d(vertices[i].own.x, vertices[i].own.y), vertices[i].bulge,
                      vertices[i].startWidth, vertices[i].endWidth);
  made->setNormal(polyline->normal());
  made->setElevation(polyline->elevation());
  made->setThickness(polyline->thickness());
  made->setClosed(polyline->isClosed());
  block->appendEntity(made.get());
  polyline->erase(true);
  return 1;
}

int convertLightweight(OdDbPolyline* polyline, OdDbBlockTableRecord* block, const presave_options& o)
{
  const int count = int(polyline->numVerts());
  if (!o.polylineToLines || polyline->hasWidth() || polyline->hasBulges() ||
      (o.polylineMaxVerts != 0 && count > o.polylineMaxVerts))
    return 0;
  std::vector<OdGePoint3d> points(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) polyline->getPointAt(unsigned(i), points[size_t(i)]);
  if (pointsToLines(points, polyline->isClosed(), polyline, block) == 0) return 0;
  polyline->erase(true);
  return 1;
}

// The point count of a spline's polyline.
int splinePointCount(const OdDbSpline* spline, const presave_options& o)
{
  const int k = spline->numControlPoints();
  int c = o.splineRes;
  if (o.cv) {
    const int d = o.inputSize <= 1000000 ? 1 : o.inputSize <= 4000000 ? 2 : 4;
    if (k > 150) {
      if (2 / d <= c) c = 2 / d;
    } else {
      const int caps[5][2] = {{64, 3}, {40, 4}, {32, 5}, {24, 6}, {16, 8}};
      for (const auto& cap : caps)
        if (k > cap[0] / d) {
          if (cap[1] < c) c = cap[1];
          break;
        }
    }
  }
  if (c < 1) c = 1;
  long long n = (long long)c * (k > 3 ? k : 3);
  if (n > 480) n = k > spline->numFitPoints() ? k : spline->numFitPoints();
  return n < 10 ? 10 : int(n);
}

int splineToPolyline(OdDbSpline* spline, const presave_options& o)
{
  OdDbBlockTableRecordPtr owner = owner_block_for_write(spline);
  const int k = spline->numControlPoints();
  double start = 0, end = 0;
  if (owner.isNull() || k < 1 || spline->getStartParam(start) != eOk || spline->getEndParam(end) != eOk)
    return 0;
  const int n = splinePointCount(spline, o);
  std::vector<OdGePoint3d> points;
  for (int i = 0; i + 1 < n; ++i) {
    OdGePoint3d p;
    if (spline->getPointAtParam(start + i * (end - start) / (n - 1), p) == eOk) points.push_back(p);
  }
  OdGePoint3d last;
  spline->getControlPointAt(k - 1, last);
  points.push_back(last);
  if (spline->isPlanar() && std::fabs(last.z) < 1e-5) {
    OdDbPolylinePtr made = OdDbPolyline::createObject();
    made->setPropertiesFrom(spline, true);
    for (size_t i = 0; i < points.size(); ++i)
      made->addVertexAt(unsigned(i), OdGePoint2d(points[i].x, points[i].y));
    owner->appendEntity(made.get());
  } else {
    pointsTo3dPolyline(points, spline, owner.get());
  }
  spline->erase(true);
  return 1;
}

int ellipseToPolyline(OdDbEllipse* ellipse, int resolution)
{
  OdDbBlockTableRecordPtr owner = owner_block_for_write(ellipse);
  double start = 0, end = 0;
  if (owner.isNull() || ellipse->getStartParam(start) != eOk || ellipse->getEndParam(end) != eOk) return 0;
  // An arc across the zero angle ends at a smaller parameter than it starts.
  if (end <= start) end += kTwoPi;
  int n = int(std::fabs(end - start) * kDegreesPerRadian * resolution / 180.0 + 0.5);
  if (n < 10) n = 10;
  std::vector<OdGePoint3d> points;
  for (int i = 0; i + 1 < n; ++i) {
    OdGePoint3d p;
    if (ellipse->getPointAtParam(start + i * (end - start) / (n - 1), p) == eOk) points.push_back(p);
  }
  OdGePoint3d last;
  ellipse->getPointAtParam(end, last);
  points.push_back(last);
  pointsTo3dPolyline(points, ellipse, owner.get());
  ellipse->erase(true);
  return 1;
}
// ---- hatch boundary edges ----------------------------------------------------------------

// Loops given as polylines or as boxes about texts keep their form.
bool edgeLoop(const OdDbHatch* hatch, int loop)
{
  return !(hatch->loopTypeAt(loop) & (OdDbHatch::kPolyline | OdDbHatch::kTextbox));
}

bool hasEdgeKind(const OdDbHatch* hatch, OdGeEntityKind kind)
{
  for (int loop = 0; loop < hatch->numLoops(); ++loop) {
    OdArray<OdGeCurve2d*> edges;
    if (!edgeLoop(hatch, loop) || hatch->getLoopAt(loop, edges) != eOk) continue;
    for (const OdGeCurve2d* edge : edges)
      if (edge && edge->type() == kind) return true;
  }
  return false;
}

// The points sampled on an elliptic arc (its span in degrees times the resolution over 180,
// at least 10) or a spline edge (the resolution times its control points), end points
// included; a closed spline edge comes back to its first point.
void sampleEdge(const OdGeCurve2d* edge, int resolution, std::vector<OdGePoint2d>& points)
{
  OdGeInterval interval;
  edge->getInterval(interval);
  const double from = interval.lowerBound(), to = interval.upperBound();
  int n = 0;
  bool closed = false;
  if (edge->type() == OdGe::kEllipArc2d) {
    const OdGeEllipArc2d* arc = static_cast<const OdGeEllipArc2d*>(edge);
    n = int(std::fabs(arc->endAng() - arc->startAng()) * kDegreesPerRadian * resolution / 180.0 + 0.5);
    if (n < 10) n = 10;
  } else {
    const OdGeNurbCurve2d* spline = static_cast<const OdGeNurbCurve2d*>(edge);
    n = resolution * spline->numControlPoints();
    closed = spline->isClosed();
  }
  if (n < 2) n = 2;
  for (int i = 0; i < n; ++i) points.push_back(edge->evalPoint(from + i * (to - from) / (n - 1)));
  if (closed && !points.empty()) points.push_back(points.front());
}

void addSegment(OdArray<OdGeCurve2d*>& edges, const OdGePoint2d& a, const OdGePoint2d& b)
{
  edges.append(new OdGeLineSeg2d(a, b));
}

bool endOf(const OdArray<OdGeCurve2d*>& edges, OdGePoint2d& end)
{
  return !edges.isEmpty() && edges.last()->hasEndPoint(end);
}

// The loop's edges rebuilt: lines and circular arcs copied, edges of the kind sampled into
// line segments, the other kinds copied, edges of no known kind dropped. A solid fill keeps
// the loop closed: a sampled edge starts where the edge before it ends, and the loop's last
// segment ends at its first point. The count of sampled edges.
int rebuildLoopEdges(const OdArray<OdGeCurve2d*>& edges, int resolution, bool solid, OdGeEntityKind kind,
                     OdArray<OdGeCurve2d*>& rebuilt)
{
  int sampled = 0;
  for (const OdGeCurve2d* edge : edges) {
    if (!edge) continue;
    const OdGeEntityKind type = edge->type();
    if (type != kind) {
      if (type == OdGe::kLineSeg2d || type == OdGe::kCircArc2d || type == OdGe::kEllipArc2d || type == OdGe::kNurbCurve2d)
        rebuilt.append(static_cast<OdGeCurve2d*>(edge->copy()));
      continue;
    }
    ++sampled;
    std::vector<OdGePoint2d> points;
    try {
      sampleEdge(edge, resolution, points);
    } catch (const OdError&) {
      // The edge counts as sampled with the points it gave.
    }
    OdGePoint2d previous;
    if (solid && !points.empty() && endOf(rebuilt, previous)) {
      if (std::fabs(points.front().x - previous.x) < 1e-5 && std::fabs(points.front().y - previous.y) < 1e-5)
        points.front() = previous;
      else
        addSegment(rebuilt, previous, points.front());
    }
    for (size_t i = 1; i < points.size(); ++i) addSegment(rebuilt, points[i - 1], points[i]);
  }
  OdGePoint2d first;
  if (solid && sampled && !rebuilt.isEmpty() && rebuilt.first()->hasStartPoint(first)) {
    if (rebuilt.last()->type() == OdGe::kLineSeg2d) {
      OdGeLineSeg2d* last = static_cast<OdGeLineSeg2d*>(rebuilt.last());
      last->set(last->startPoint(), first);
    }
  }
  return sampled;
}

// The hatch no longer follows its boundary objects.
void dropAssociativity(OdDbHatch* hatch)
{
  for (int i = 0; i < hatch->numLoops(); ++i) hatch->setAssocObjIdsAt(i, OdDbObjectIdArray());
  hatch->setAssociative(false);
}

// The hatch's edge loops holding edges of the kind, rebuilt with those edges sampled; the
// first such loop drops the hatch's associativity. The count of edges sampled.
int approximateHatchEdges(OdDbHatch* hatch, int resolution, OdGeEntityKind kind)
{
  if (!hasEdgeKind(hatch, kind)) return 0;
  int sampled = 0;
  bool associativityDropped = false;
  for (int loop = 0; loop < hatch->numLoops(); ++loop) {
    OdArray<OdGeCurve2d*> edges;
    if (!edgeLoop(hatch, loop) || hatch->getLoopAt(loop, edges) != eOk) continue;
    OdArray<OdGeCurve2d*> rebuilt;
    const int count = rebuildLoopEdges(edges, resolution, hatch->isSolidFill(), kind, rebuilt);
    if (!count) {
      for (OdGeCurve2d* edge : rebuilt) delete edge;
      continue;
    }
    if (!associativityDropped) {
      dropAssociativity(hatch);
      associativityDropped = true;
    }
    const OdInt32 type = hatch->loopTypeAt(loop);
    hatch->removeLoopAt(loop);
    if (hatch->insertLoopAt(loop, type, rebuilt) != eOk) {
      for (OdGeCurve2d* edge : rebuilt) delete edge;
      throw OdError(eInvalidInput);
    }
    sampled += count;
  }
  return sampled;
}
// The vertices (and bulges, when given) without those equal to the vertex kept before them.
void removeRepeatedVertices(const OdArray<OdGePoint2d>& vertices, const OdArray<double>& bulges,
                            OdArray<OdGePoint2d>& keptVertices, OdArray<double>& keptBulges)
{
  const bool withBulges = bulges.size() == vertices.size();
  for (unsigned i = 0; i < vertices.size(); ++i) {
    if (i > 0 && vertices[i].x == keptVertices.last().x && vertices[i].y == keptVertices.last().y) continue;
    keptVertices.append(vertices[i]);
    if (withBulges) keptBulges.append(bulges[i]);
  }
}

// The hatch's polyline loops without repeated consecutive vertices; a loop left with two
// vertices or fewer goes, and a hatch left without loops is erased. True when it was.
bool cleanHatchLoops(OdDbHatch* hatch)
{
  for (int loop = 0; loop < hatch->numLoops();) {
    const OdInt32 type = hatch->loopTypeAt(loop);
    OdArray<OdGePoint2d> vertices;
    OdArray<double> bulges;
    if (!(type & OdDbHatch::kPolyline) || hatch->getLoopAt(loop, vertices, bulges) != eOk) {
      ++loop;
      continue;
    }
    bool repeated = false;
    for (unsigned i = 1; i < vertices.size() && !repeated; ++i)
      repeated = vertices[i].x == vertices[i - 1].x && vertices[i].y == vertices[i - 1].y;
    if (vertices.size() >= 2 && !repeated) {
      ++loop;
      continue;
    }
    OdArray<OdGePoint2d> keptVertices;
    OdArray<double> keptBulges;
    if (vertices.size() >= 2) removeRepeatedVertices(vertices, bulges, keptVertices, keptBulges);
    dropAssociativity(hatch);
    hatch->removeLoopAt(loop);
    if (keptVertices.size() > 2 && hatch->insertLoopAt(loop, type, keptVertices, keptBulges) == eOk) ++loop;
  }
  if (hatch->numLoops() != 0) return false;
  hatch->erase(true);
  return true;
}
}  // namespace

int clean_hatch_polyline_loops(OdDbDatabase* database)
{
  // A drawing without hatches is not walked: the walk opens every entity.
  if (!odDbMayHoldObjectsOf(database, OdDbHatch::desc())) return 0;
  int erased = 0;
  walk_blocks(database, [&erased](OdDbBlockTableRecord* block) {
    walk_entities(block, [&erased](OdDbEntity* entity) {
      OdDbHatchPtr hatch = OdDbHatch::castFrom(entity);
      if (!hatch.isNull() && cleanHatchLoops(hatch.get())) ++erased;
      return 0;
    });
    return 0;
  });
  return erased;
}

void convert_polylines(OdDbDatabase* database, const presave_options& o)
{
  if (o.pageObjects) o.pageObjects(database);
  walk_blocks_until_done(database, [database, &o](OdDbBlockTableRecord* block, int& done) {
    int converted = 0;
    walk_entities(block, [&](OdDbEntity* entity) {
      int made = 0;
      if (OdDb3dPolylinePtr p3 = OdDb3dPolyline::castFrom(entity)) {
        made = convert3dPolyline(p3.get(), block, o);
      } else if (OdDb2dPolylinePtr p2 = OdDb2dPolyline::castFrom(entity)) {
        made = convert2dPolyline(p2.get(), block, o);
      } else if (OdDbPolylinePtr lw = OdDbPolyline::castFrom(entity)) {
        made = convertLightweight(lw.get(), block, o);
      }
      converted += made;
      if (made && converted % 50 == 0 && o.pageObjects) o.pageObjects(database);
      return made;
    });
    done = 1;
    return converted;
  });
}

void approximate_splines(OdDbDatabase* database, const presave_options& o)
{
  walk_blocks(database, [&o](OdDbBlockTableRecord* block) {
    return walk_entities(block, [&o](OdDbEntity* entity) {
      if (OdDbHatchPtr hatch = OdDbHatch::castFrom(entity)) return approximateHatchEdges(hatch.get(), o.splineRes, OdGe::kNurbCurve2d);
      OdDbSplinePtr spline = OdDbSpline::castFrom(entity);
      return spline.isNull() ? 0 : splineToPolyline(spline.get(), o);
    });
  });
}

void approximate_ellipses(OdDbDatabase* database, int resolution)
{
  walk_blocks(database, [resolution](OdDbBlockTableRecord* block) {
    return walk_entities(block, [resolution](OdDbEntity* entity) {
      if (OdDbHatchPtr hatch = OdDbHatch::castFrom(entity)) return approximateHatchEdges(hatch.get(), resolution, OdGe::kEllipArc2d);
      OdDbEllipsePtr ellipse = OdDbEllipse::castFrom(entity);
      return ellipse.isNull() ? 0 : ellipseToPolyline(ellipse.get(), resolution);
    });
  });
}
