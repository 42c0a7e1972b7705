// Region loops from curves: the entities' lines and arcs chained in the order given, and the
// SAT text of the planar region each closed loop bounds.
#include "modeler/geometry/OdModelerRegionLoops.h"
#include <algorithm>
#include <cmath>
#include <functional>
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb3dPolyline.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbEllipse.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPolyline.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbSpline.h"
#include "database/entities/OdDbSplineImpl.h"
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "modeler/geometry/OdAcisBodyTransform.h"

namespace
{
// One full turn in radians, used for the sweep of closed arcs and for bringing other sweeps into
// range.
const double kTwoPi = 2.0 * 3.14159265358979323846;

// The geometry library's default tolerance decides whether two curve ends meet here; loopPlane
// later tests the joins again with a tolerance scaled to the loop.
bool samePoint(const OdGePoint3d& a, const OdGePoint3d& b) { return a.isEqualTo(b); }

OdModelerEdge lineEdge(const OdGePoint3d& start, const OdGePoint3d& end)
{
  // An edge that is neither elliptical nor given a spline counts as straight in the functions
  // below, so the two ends are enough.
  OdModelerEdge edge;
  edge.start = start;
  edge.end = end;
  return edge;
}

// An arc counter-clockwise about the normal from start to end (a full one when closed), its
// parameter 0 at the major axis's end.
OdModelerEdge arcEdge(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& majorAxis, double ratio,
                      const OdGePoint3d& start, const OdGePoint3d& end, bool closed)
{
  OdModelerEdge edge;
  edge.elliptical = true;
  edge.center = center;
  // minorAxis takes the cross product of this normal with the major axis, so the normal must have
  // unit length for the minor radius to come out right.
  edge.normal = normal.normal();
  edge.majorAxis = majorAxis;
  edge.radiusRatio = ratio;
  edge.start = start;
  // A closed arc has one vertex, so the end passed in is ignored and the start is used twice.
  edge.end = closed ? start : end;
  edge.closed = closed;
  return edge;
}

// The same curve run the other way.
void reverse(OdModelerEdge& edge)
{
  // Counter-clockwise about the opposite normal from the old end to the old start passes the same
  // points. A quarter circle from (1,0) to (0,1) about +z becomes one from (0,1) to (1,0) about
  // -z, with parameters from -pi/2 to 0. The major axis stays, so parameter 0 need not be at the
  // start afterwards. Lines and arcs can be turned this way; a spline's curve would keep its old
  // direction.
  std::swap(edge.start, edge.end);
  if (edge.elliptical) edge.normal = -edge.normal;
}

// An exploded polyline's piece turned, when needed, to start where the one before ended.
void appendOriented(OdModelerEdge edge, OdModelerLoop& store, size_t first)
{
  // The index first marks where this polyline's pieces begin, so its first piece is neither turned
  // nor compared with an earlier entity's edge. A piece that meets the one before at neither end
  // is stored as it came, and loopPlane refuses the loop because of the gap.
  if (store.size() > first && !samePoint(edge.start, store.back().end) && samePoint(edge.end, store.back().end))
    reverse(edge);
  store.push_back(edge);
}

void appendExplodedPieces(const OdDbEntity* polyline, OdModelerLoop& store)
{
  // Smart pointers hold the exploded pieces and release them on return; the edges keep only points
  // and vectors taken from them.
  OdRxObjectPtrArray pieces;
  if (polyline->explode(pieces) != eOk) return;
  const size_t first = store.size();
  for (const OdRxObjectPtr& piece : pieces) {
    if (OdDbLinePtr line = OdDbLine::castFrom(piece.get())) {
      appendOriented(lineEdge(line->startPoint(), line->endPoint()), store, first);
    } else if (OdDbArcPtr arc = OdDbArc::castFrom(piece.get())) {
      OdGePoint3d start, end;
      arc->getStartPoint(start);
      arc->getEndPoint(end);
      // With the major axis running from the centre to the start point, the arc's parameters begin
      // at 0 and end at its sweep.
      appendOriented(arcEdge(arc->center(), arc->normal(), start - arc->center(), 1.0, start, end, false), store, first);
    }
  }
}

void appendLightweightSegments(const OdDbPolyline* polyline, OdModelerLoop& store)
{
  const unsigned count = polyline->numVerts();
  // Four vertices give three segments when open and four when closed, the last from vertex 3 back
  // to vertex 0 through the modulo below. With no vertices count - 1 wraps round to a huge
  // unsigned value, and the test count > 0 in the loop condition is what stops the loop then.
  const unsigned segments = polyline->isClosed() ? count : count - 1;
  for (unsigned i = 0; i < segments && count > 0; ++i) {
    OdGePoint3d start, end;
    polyline->getPointAt(i, start);
    polyline->getPointAt((i + 1) % count, end);
    // Segments of another type, such as those between coincident vertices, add no edge, which
    // keeps edges of zero length out of the loop.
    const OdDbPolyline::SegType type = polyline->segType(i);
    if (type == OdDbPolyline::kLine) {
      store.push_back(lineEdge(start, end));
    } else if (type == OdDbPolyline::kArc) {
      OdGeCircArc3d arc;
      polyline->getArcSegAt(i, arc);
      // A positive bulge turns counter-clockwise about the polyline's normal, a negative one
      // clockwise. Flipping the normal for the latter keeps arcEdge's counter-clockwise rule while
      // start and end stay in the polyline's order.
      const OdGeVector3d normal = polyline->getBulgeAt(i) > 0 ? polyline->normal() : -polyline->normal();
      store.push_back(arcEdge(arc.center(), normal, start - arc.center(), 1.0, start, end, false));
    }
  }
}

// A spline's edge: its NURBS curve over its whole range. False when the curve is not clamped
// (its first and last degree + 1 knots equal), which the edge record cannot hold, or does not run
// from the spline's start to its end.
bool splineEdge(const OdDbSpline* spline, const OdGePoint3d& start, const OdGePoint3d& end, OdModelerEdge& edge)
{
  // The result depends on the spline's stored NURBS data; edge is written only after every check
  // has passed, so a false return leaves it unchanged.
  const OdDbSplineNurbs data = odDbSplineNurbs(spline);
  const int degree = data.degree;
  const bool rational = data.rational;
  const OdGePoint3dArray& points = data.controlPoints;
  const OdGeDoubleArray &knots = data.knots, &weights = data.weights;
  const unsigned n = points.length();
  // A curve of degree d on n control points needs n + d + 1 knots: a cubic on 4 points has 8. The
  // check also keeps the indexing of the knots below within bounds.
  if (degree < 1 || n < unsigned(degree) + 1 || knots.length() != n + unsigned(degree) + 1) return false;
  if (rational && weights.length() != n) return false;
  // Knots are compared exactly, not within a tolerance. For a cubic, knots 1 to 3 must equal knot
  // 0, and the three before the last must equal the last.
  for (int i = 1; i <= degree; ++i)
    if (knots[unsigned(i)] != knots[0] || knots[knots.length() - 1 - unsigned(i)] != knots[knots.length() - 1]) return false;
  auto curve = std::make_shared<OdGeNurbCurve3d>(degree, OdGeKnotVector(knots), points, rational ? weights : OdGeDoubleArray(), false);
  // The tolerance grows with the start point's distance from the origin, since rounding in the
  // evaluated ends does too; within a distance of 1 it stays at 1e-9.
  const double size = std::max(1.0, OdGeVector3d(start.x, start.y, start.z).length());
  const OdGeTolerance near{1e-9 * size, 1e-9 * size};
  if (!curve->evalPoint(knots[0]).isEqualTo(start, near) || !curve->evalPoint(knots[knots.length() - 1]).isEqualTo(end, near))
    return false;
  edge.start = start;
  edge.end = end;
  // The curve is held by a shared pointer, so copies of the edge made while loops are stored refer
  // to the same curve.
  edge.spline = curve;
  return true;
}

// The curves of one entity appended; false for an entity the chain skips, and for a spline whose
// curve no edge takes (unsupported then set).
bool convert(const OdDbEntity* entity, OdModelerLoop& store, OdGePoint3d& start, OdGePoint3d& end, bool& unsupported)
{
  // On success start and end hold the ends of the whole entity, which the caller chains by, while
  // store may have gained several edges, as from a polyline.
  const OdDbCurve* curve = dynamic_cast<const OdDbCurve*>(entity);
  if (!curve) return false;
  if (const OdDbSpline* spline = dynamic_cast<const OdDbSpline*>(entity)) {
    curve->getStartPoint(start);
    curve->getEndPoint(end);
    OdModelerEdge edge;
    // This is the one case that sets unsupported: the caller then stops with an error, whereas a
    // plain false lets it go on to the next entity.
    unsupported = !splineEdge(spline, start, end, edge);
    if (!unsupported) store.push_back(edge);
    return !unsupported;
  }
  if (const OdDb2dPolyline* polyline = dynamic_cast<const OdDb2dPolyline*>(entity)) {
    // A polyline without vertices has no ends to chain by, so it is skipped before they are asked
    // for.
    if (polyline->vertexIterator()->done()) return false;
    curve->getStartPoint(start);
    curve->getEndPoint(end);
    appendExplodedPieces(polyline, store);
    return true;
  }
  if (const OdDb3dPolyline* polyline = dynamic_cast<const OdDb3dPolyline*>(entity)) {
    if (polyline->vertexIterator()->done()) return false;
    curve->getStartPoint(start);
    curve->getEndPoint(end);
    appendExplodedPieces(polyline, store);
    return true;
  }
  if (const OdDbPolyline* polyline = dynamic_cast<const OdDbPolyline*>(entity)) {
    if (polyline->numVerts() == 0) return false;
    curve->getStartPoint(start);
    curve->getEndPoint(end);
    appendLightweightSegments(polyline, store);
    return true;
  }
  curve->getStartPoint(start);
  curve->getEndPoint(end);
  if (const OdDbEllipse* ellipse = dynamic_cast<const OdDbEllipse*>(entity)) {
    // An ellipse is closed when its ends coincide or its angles span a full turn within 1e-10, as
    // from 0 to 2 pi. Its own major axis is kept, so an elliptical arc may start at a parameter
    // other than 0.
    const bool closed = samePoint(start, end) || std::fabs(ellipse->endAngle() - ellipse->startAngle() - kTwoPi) <= 1e-10;
    store.push_back(arcEdge(ellipse->center(), ellipse->normal(), ellipse->majorAxis(), ellipse->radiusRatio(), start, end, closed));
  } else if (const OdDbCircle* circle = dynamic_cast<const OdDbCircle*>(entity)) {
    // A circle has no major axis of its own; the vector from its centre to its start point serves,
    // which puts its single vertex at parameter 0.
    store.push_back(arcEdge(circle->center(), circle->normal(), start - circle->center(), 1.0, start, end, true));
  } else if (dynamic_cast<const OdDbLine*>(entity)) {
    store.push_back(lineEdge(start, end));
  } else if (const OdDbArc* arc = dynamic_cast<const OdDbArc*>(entity)) {
    store.push_back(arcEdge(arc->center(), arc->normal(), start - arc->center(), 1.0, start, end, false));
  } else {
    return false;
  }
  return true;
}

// The minor axis of an arc: the normal across the major axis, at the minor radius.
OdGeVector3d minorAxis(const OdModelerEdge& edge) { return edge.normal.crossProduct(edge.majorAxis) * edge.radiusRatio; }

// The parameter of a point of an arc's ellipse.
double parameterOf(const OdModelerEdge& edge, const OdGePoint3d& point)
{
  // The offset is measured along both axes in units of each axis's length, which gives the
  // ellipse's parameter and not the geometric angle. With major axis (2,0,0), ratio 0.5 and normal
  // +z, the point (1.414, 0.707) gives atan2(0.707, 0.707), or pi/4, though it is seen from the
  // centre at about 27 degrees.
  const OdGeVector3d offset = point - edge.center;
  const OdGeVector3d minor = minorAxis(edge);
  const double major2 = edge.majorAxis.dotProduct(edge.majorAxis), minor2 = minor.dotProduct(minor);
  // An axis without length would lead to a division by zero; the parameter is then taken as 0.
  if (major2 <= 0.0 || minor2 <= 0.0) return 0.0;
  return std::atan2(offset.dotProduct(minor) / minor2, offset.dotProduct(edge.majorAxis) / major2);
}

// The start parameter of an arc and its sweep (0, 2 pi].
void arcRange(const OdModelerEdge& edge, double& from, double& sweep)
{
  from = parameterOf(edge, edge.start);
  // The ends of a closed arc coincide, so its sweep is set outright instead of being taken from
  // their difference.
  if (edge.closed) {
    sweep = kTwoPi;
    return;
  }
  // atan2 jumps from pi to -pi, so the difference can be negative. From 3 pi/4 to -3 pi/4 it is -3
  // pi/2, and one turn added makes pi/2. A difference of about zero also gains a turn, so an arc
  // whose ends coincide sweeps the full ellipse.
  sweep = parameterOf(edge, edge.end) - from;
  while (sweep <= 1e-12) sweep += kTwoPi;
  while (sweep > kTwoPi + 1e-12) sweep -= kTwoPi;
}

OdGePoint3d pointAt(const OdModelerEdge& edge, double t)
{
  // This undoes parameterOf for points on the ellipse: t = 0 gives the major axis's end and t =
  // pi/2 the minor axis's.
  return edge.center + edge.majorAxis * std::cos(t) + minorAxis(edge) * std::sin(t);
}

// The plane of the loop: the normal about which it runs counter-clockwise (Newell's sums over
// its vertices and points along its arcs) through its first point. False when the loop spans no
// plane or a curve leaves it.
bool loopPlane(const OdModelerLoop& loop, OdGePoint3d& origin, OdGeVector3d& normal)
{
  std::vector<OdGePoint3d> samples;
  for (const OdModelerEdge& edge : loop) {
    // An edge adds its start but not its end, because the end is the next edge's start and would
    // be counted twice.
    samples.push_back(edge.start);
    if (edge.spline) {
      const double from = edge.spline->startParam(), to = edge.spline->endParam();
      // Ten points inside the range, at 1/11 to 10/11 of it, give the curve's bulge a share in the
      // area; a spline closed by one line has just two vertices, too few for a plane.
      for (int k = 1; k <= 10; ++k) samples.push_back(edge.spline->evalPoint(from + (to - from) * k / 11.0));
      continue;
    }
    if (!edge.elliptical) continue;
    if (edge.majorAxis.isZeroLength() || edge.radiusRatio <= 0.0 || edge.normal.isZeroLength()) return false;
    double from, sweep;
    arcRange(edge, from, sweep);
    // Seven inner points with the start divide the sweep into eight equal parts, so a lone full
    // circle is measured as an octagon.
    for (int k = 1; k < 8; ++k) samples.push_back(pointAt(edge, from + sweep * k / 8.0));
  }
  // Two lines running out and back leave two samples, which fix no plane.
  if (samples.size() < 3) return false;
  OdGeVector3d sum;
  double size = 0.0;
  for (size_t i = 0; i < samples.size(); ++i) {
    const OdGePoint3d& a = samples[i];
    const OdGePoint3d& b = samples[(i + 1) % samples.size()];
    // Each pair of neighbouring samples adds its share of twice the enclosed area along each axis.
    // The square (0,0), (1,0), (1,1), (0,1) sums to (0,0,2); run clockwise it gives (0,0,-2), so
    // the normal turns with the loop's direction.
    sum += OdGeVector3d((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    size = std::max(size, a.distanceTo(samples[0]));
  }
  // The sum is an area, hence the comparison with the size squared: samples on one line fail at
  // any scale, as does a figure of eight whose halves cancel. Written with a negation, the first
  // test also refuses a size that is not a number.
  if (!(size > 0.0) || sum.length() <= 1e-12 * size * size) return false;
  normal = sum.normal();
  origin = samples[0];
  // Points far from the origin carry larger rounding errors, so the tolerance takes in the
  // origin's distance as well as the loop's extent.
  const double tolerance = 1e-10 * (1.0 + size + OdGeVector3d(origin.x, origin.y, origin.z).length());
  for (const OdGePoint3d& p : samples)
    if (std::fabs((p - origin).dotProduct(normal)) > tolerance) return false;
  // Each curve starts where the one before ended: the edges share their vertices.
  for (size_t i = 0; i < loop.size(); ++i)
    if (!loop[i].end.isEqualTo(loop[(i + 1) % loop.size()].start, OdGeTolerance{tolerance, tolerance})) return false;
  // Parallel in either sense is enough, since an arc that runs clockwise in the loop carries the
  // opposite normal.
  for (const OdModelerEdge& edge : loop)
    if (edge.elliptical && !edge.normal.isParallelTo(normal, OdGeTolerance{1e-9, 1e-9})) return false;
  return true;
}


// The record of an exact interpolated curve on a clamped NURBS curve, over its whole range: its
// B-spline block (the distinct knots with their multiplicities, the end ones written one less),
// no surfaces or parameter curves, no discontinuities.
std::string intcurveRecord(const OdGeNurbCurve3d& curve)
{
  const bool rational = curve.isRational() && curve.numWeights() == curve.numControlPoints();
  const int count = curve.numControlPoints();
  std::vector<std::pair<double, int>> distinct;
  for (int i = 0; i < curve.numKnots(); ++i) {
    // Equal knots are adjacent, so comparing with the last entry is enough to count
    // multiplicities. The knots 0 0 0 0 1 1 1 1 of a cubic become (0,4) and (1,4), and (0,3) and
    // (1,3) once the ends are reduced below.
    const double knot = curve.knotAt(i);
    if (!distinct.empty() && knot == distinct.back().first) ++distinct.back().second;
    else distinct.emplace_back(knot, 1);
  }
  if (!distinct.empty()) {
    --distinct.front().second;
    --distinct.back().second;
  }
  // A clamped curve begins and ends at its outer control points, so comparing these two tells
  // whether it closes.
  const bool closed = count > 1 && curve.controlPointAt(0).isEqualTo(curve.controlPointAt(count - 1));
  std::string out = "intcurve-curve $-1 -1 $-1 forward { exactcur full " + std::string(rational ? "nurbs " : "nubs ") +
                    std::to_string(curve.degree()) + (closed ? " closed " : " open ") + std::to_string(distinct.size());
  for (const auto& knot : distinct) out += " " + odSatNumber(knot.first) + " " + std::to_string(knot.second);
  for (int i = 0; i < count; ++i) {
    out += " " + odSatTriple(curve.controlPointAt(i));
    if (rational) out += " " + odSatNumber(curve.weightAt(i));
  }
  // The same parameter range is written twice, once inside the braces and once for the record
  // itself.
  const std::string range = "F " + odSatNumber(curve.startParam()) + " F " + odSatNumber(curve.endParam());
  return out + " 0 null_surface null_surface nullbs nullbs I I 0 0 0 " + range + " } " + range + " #\n";
}
}  // namespace

OdResult odModelerCollectLoops(const OdArray<OdDbEntity*>& curves, std::vector<OdModelerLoop>& loops)
{
  // The edges gathered since the last closed loop; closing a loop copies them to loops and empties
  // this.
  OdModelerLoop store;
  OdGePoint3d loopStart, lastEnd;
  bool newLoop = true;
  for (OdDbEntity* entity : curves) {
    if (!entity) continue;
    OdGePoint3d start, end;
    bool unsupported = false;
    if (!convert(entity, store, start, end, unsupported)) {
      // Loops closed before the unsupported curve have already been added to loops and stay there.
      if (unsupported) return eNotImplementedYet;
      // A skipped entity does not break the chain: lastEnd stays as it was, so the curves on
      // either side of it must still meet.
      continue;
    }
    if (newLoop) loopStart = start;
    // Closing is tested before the gap test below, so a circle closes its loop at once. A curve
    // that ends at the loop's start without meeting the curve before it gets here too, and
    // loopPlane refuses it with eInvalidInput.
    if (samePoint(end, loopStart)) {
      OdGePoint3d origin;
      OdGeVector3d normal;
      if (!loopPlane(store, origin, normal)) return eInvalidInput;
      loops.push_back(store);
      store.clear();
      newLoop = true;
    } else if (newLoop) {
      newLoop = false;
    } else if (!samePoint(lastEnd, start)) {
      // The loops closed so far count as the result; the open chain is dropped and the curves
      // after the gap are not looked at.
      return eOk;  // a gap ends the chaining
    }
    lastEnd = end;
  }
  return eOk;
}

bool odModelerPlanarRegionSat(const OdModelerLoop& loop, std::string& sat)
{
  OdGePoint3d origin;
  OdGeVector3d normal;
  if (loop.empty() || !loopPlane(loop, origin, normal)) return false;
  // The region is one face with one loop. The normal comes from the loop's own direction, so the
  // face lies on the loop's left whichever way it was drawn.
  return odModelerPlanarFacesSat(std::vector<std::vector<OdModelerLoop>>(1, std::vector<OdModelerLoop>(1, loop)), normal, sat);
}

void odModelerEdgeRange(const OdModelerEdge& edge, double& from, double& to)
{
  if (edge.spline) {
    from = edge.spline->startParam();
    to = edge.spline->endParam();
  } else if (edge.elliptical) {
    double sweep;
    arcRange(edge, from, sweep);
    to = from + sweep;
  } else {
    // A line runs from 0 to 1 here, as odModelerEdgePointAt expects; facesSat replaces the upper
    // end by the length for its edge records.
    from = 0.0;
    to = 1.0;
  }
}

OdGePoint3d odModelerEdgePointAt(const OdModelerEdge& edge, double t)
{
  // The parameter must come from the range odModelerEdgeRange gives for the same edge; it is not
  // clamped here.
  if (edge.spline) return edge.spline->evalPoint(t);
  if (edge.elliptical) return pointAt(edge, t);
  return edge.start + (edge.end - edge.start) * t;
}

void odModelerEdgePoints(const OdModelerEdge& edge, int pieces, std::vector<OdGePoint3d>& points)
{
  points.clear();
  double from, to;
  odModelerEdgeRange(edge, from, to);
  // Both ends are included, so 4 pieces give 5 points, evenly spaced in parameter and not in
  // length. The number of pieces must be at least 1, as it is the divisor.
  for (int k = 0; k <= pieces; ++k) points.push_back(odModelerEdgePointAt(edge, from + (to - from) * (double(k) / pieces)));
}

namespace
{
// SAT text of version 700 of a body of double-sided faces, each a lump of its own and bounded by
// its loops (the face on the left of each loop, seen from the side its surface faces); the
// surface record of each face from surfaceOf (the face and the number of its first record).
bool facesSat(const std::vector<std::vector<OdModelerLoop>>& faces,
              const std::function<std::string(size_t face)>& surfaceOf, std::string& sat)
{
  // Records: body 0; per face (a lump of its own, as a region's faces are): its lump, shell,
  // face, loops and plane, then per curve of each loop its coedge, edge, start vertex, the
  // vertex's point and its curve.
  std::vector<size_t> faceAt;
  std::vector<std::vector<size_t>> edgesAt;  // per face, the first record of each loop's curves
  // References name records by position, so this pass numbers them before any text is written. A
  // face with one loop of four lines has lump 1, shell 2, face 3, loop 4, surface 5 and curves
  // from 6 to 25; the next face's lump is 26. The writing below must emit the same records in the
  // same order, and surfaceOf exactly one record per face.
  size_t next = 1;
  for (const std::vector<OdModelerLoop>& face : faces) {
    // The first loop must have a curve, since the plane record takes its root point from there.
    if (face.empty() || face[0].empty()) return false;
    next += 2;
    faceAt.push_back(next);
    next += face.size() + 2;
    edgesAt.emplace_back();
    for (const OdModelerLoop& loop : face) {
      if (loop.empty()) return false;
      edgesAt.back().push_back(next);
      next += 5 * loop.size();
    }
  }
  if (faces.empty()) return false;
  // The number after each @ is the length of the string that follows, so a changed text needs its
  // count changed too.
  std::string out = "700 0 1 0 \n@8 Millcore @12 ACIS 7.00 NT @24 Thu Jan 01 00:00:00 1970 \n"
                    "1 9.9999999999999995e-007 1e-010 \n";
  out += "body $-1 -1 $-1 $1 $-1 $-1 #\n";
  for (size_t f = 0; f < faces.size(); ++f) {
    const std::vector<OdModelerLoop>& face = faces[f];
    const size_t self = faceAt[f], plane = self + face.size() + 1, lump = self - 2, shell = self - 1;
    // The lumps form a chain, each naming the next; a face's lump stands two records before the
    // face.
    const std::string nextLump = f + 1 < faces.size() ? odSatRef(faceAt[f + 1] - 2) : std::string("$-1");
    out += "lump $-1 -1 $-1 " + nextLump + " " + odSatRef(shell) + " $0 #\n";
    out += "shell $-1 -1 $-1 $-1 $-1 " + odSatRef(self) + " $-1 " + odSatRef(lump) + " #\n";
    out += "face $-1 -1 $-1 $-1 " + odSatRef(self + 1) + " " + odSatRef(shell) + " $-1 " + odSatRef(plane) + " forward double out #\n";
    for (size_t l = 0; l < face.size(); ++l) {
      const std::string nextLoop = l + 1 < face.size() ? odSatRef(self + 2 + l) : std::string("$-1");
      out += "loop $-1 -1 $-1 " + nextLoop + " " + odSatRef(edgesAt[f][l]) + " " + odSatRef(self) + " #\n";
    }
    out += surfaceOf(f);
    for (size_t l = 0; l < face.size(); ++l) {
      const OdModelerLoop& loop = face[l];
      const size_t n = loop.size(), loopRecord = self + 1 + l;
      // The record number of part k of curve i: 0 its coedge, 1 its edge, 2 its start vertex, 3
      // the vertex's point, 4 its curve.
      auto at = [&](size_t i, int k) { return edgesAt[f][l] + 5 * i + size_t(k); };
      for (size_t i = 0; i < n; ++i) {
        const OdModelerEdge& edge = loop[i];
        // Both indices wrap round the loop; n is added before 1 is taken away because the indices
        // are unsigned. In a loop of one circle both are 0, so the coedge follows itself and the
        // edge starts and ends at the same vertex.
        const size_t following = (i + 1) % n, previous = (i + n - 1) % n;
        out += "coedge $-1 -1 $-1 " + odSatRef(at(following, 0)) + " " + odSatRef(at(previous, 0)) + " $-1 " + odSatRef(at(i, 1)) +
               " forward " + odSatRef(loopRecord) + " $-1 #\n";
        // A straight edge's curve runs by length.
        double from, to;
        odModelerEdgeRange(edge, from, to);
        // The straight curve's direction is written with unit length, so the end's parameter must
        // be the distance to it.
        if (!edge.spline && !edge.elliptical) to = edge.start.distanceTo(edge.end);
        // The end vertex is the start vertex of the following curve; edge.end itself gets no
        // record, which is why consecutive edges must meet.
        out += "edge $-1 -1 $-1 " + odSatRef(at(i, 2)) + " " + odSatNumber(from) + " " + odSatRef(at(following, 2)) + " " +
               odSatNumber(to) + " " + odSatRef(at(i, 0)) + " " + odSatRef(at(i, 4)) + " forward @7 unknown #\n";
        out += "vertex $-1 -1 $-1 " + odSatRef(at(i, 1)) + " " + odSatRef(at(i, 3)) + " #\n";
        out += "point $-1 -1 $-1 " + odSatTriple(edge.start) + " #\n";
        // Each branch writes one record, as the count of five per curve requires.
        if (edge.spline) {
          out += intcurveRecord(*edge.spline);
        } else if (edge.elliptical) {
          out += "ellipse-curve $-1 -1 $-1 " + odSatTriple(edge.center) + " " + odSatTriple(edge.normal) + " " +
                 odSatTriple(edge.majorAxis) + " " + odSatNumber(edge.radiusRatio) + " I I #\n";
        } else {
          const OdGeVector3d direction = edge.end - edge.start;
          if (direction.isZeroLength()) return false;
          out += "straight-curve $-1 -1 $-1 " + odSatTriple(edge.start) + " " + odSatTriple(direction.normal()) + " I I #\n";
        }
      }
    }
  }
  out += "End-of-ACIS-data\n";
  // The text is handed over at the very end, so a false return leaves sat as it was.
  sat.swap(out);
  return true;
}
}  // namespace

bool odModelerPlanarFacesSat(const std::vector<std::vector<OdModelerLoop>>& faces, const OdGeVector3d& normal,
                             std::string& sat)
{
  if (normal.isZeroLength()) return false;
  // The plane record needs a direction within the plane; one perpendicular to the normal will do.
  // The normal itself is written as given, so callers pass it with unit length, and the loops must
  // run with the face on their left about it: outer ones counter-clockwise, holes clockwise.
  const OdGeVector3d axis = normal.perpVector().normal();
  return facesSat(faces, [&](size_t f) {
    return "plane-surface $-1 -1 $-1 " + odSatTriple(faces[f][0][0].start) + " " + odSatTriple(normal) + " " + odSatTriple(axis) +
           " forward_v I I I I #\n";
  }, sat);
}

OdResult odModelerExtrudedSheetSat(const OdDbEntity* profile, const OdGeVector3d& sweep, std::string& sat)
{
  OdModelerLoop curves;
  OdGePoint3d start, end;
  bool unsupported = false;
  const bool straight = dynamic_cast<const OdDbLine*>(profile) != nullptr;
  if (!straight && !dynamic_cast<const OdDbArc*>(profile) && !dynamic_cast<const OdDbCircle*>(profile)) return eNotImplementedYet;
  // A line, arc or circle converts to exactly one edge, on which the rest relies.
  if (!convert(profile, curves, start, end, unsupported) || curves.size() != 1) return eNotImplementedYet;
  OdModelerEdge base = curves[0];
  // Lengths are judged against the coordinates at hand: near the origin with a short sweep the
  // limit is about 1e-10, and it grows with distance.
  const double size = 1.0 + OdGeVector3d(start.asVector()).length() + sweep.length();
  if (sweep.length() <= 1e-10 * size) return eInvalidInput;
  const OdGeVector3d axis = sweep.normal();
  if (straight) {
    // A line sweeps a parallelogram.
    if ((end - start).crossProduct(axis).length() <= 1e-10 * size) return eInvalidInput;
    // Along the line, up the sweep, back and down again: the normal is that of the line's
    // direction crossed with the sweep.
    const OdModelerLoop loop = {lineEdge(start, end), lineEdge(end, end + sweep), lineEdge(end + sweep, start + sweep),
                                lineEdge(start + sweep, start)};
    return odModelerPlanarRegionSat(loop, sat) ? eOk : eInvalidInput;
  }
  // An arc or circle sweeps part of a cylinder, or all of it: only along its axis.
  if (!base.normal.isParallelTo(axis, OdGeTolerance{1e-10, 1e-10})) return eNotImplementedYet;
  // The surrounding construction needs the base to run counter-clockwise about the sweep's
  // direction, so an arc whose normal points against it is turned round.
  if (base.normal.dotProduct(axis) < 0.0) reverse(base);
  const double radius = base.majorAxis.length();
  if (!(radius > 1e-10 * size)) return eInvalidInput;
  // The side faces outward; the base runs counter-clockwise about the axis, the top back.
  OdModelerEdge top = base;
  top.center += sweep;
  // The top runs back above the base, so its start lies over the base's end. Its normal is the
  // reverse of the axis, and its major axis is taken anew from its own start so that its
  // parameters begin at 0.
  top.start = base.end + sweep;
  top.end = base.start + sweep;
  top.normal = -axis;
  top.majorAxis = top.start - top.center;
  std::vector<OdModelerLoop> loops;
  if (base.closed) {
    // A full circle needs no seam: base and top are separate loops of the one face. An open arc
    // gives a single loop of four edges, with straight sides joining the arcs.
    loops = {OdModelerLoop{base}, OdModelerLoop{top}};
  } else {
    loops.push_back({base, lineEdge(base.end, top.start), top, lineEdge(top.end, base.start)});
  }
  const std::string cylinder = "cone-surface $-1 -1 $-1 " + odSatTriple(base.center) + " " + odSatTriple(axis) + " " +
                               odSatTriple(base.majorAxis) + " 1 I I 0 1 " + odSatNumber(radius) + " forward I I I I #\n";
  return facesSat(std::vector<std::vector<OdModelerLoop>>(1, loops), [&](size_t) { return cylinder; }, sat) ? eOk : eInvalidInput;
}

OdResult odModelerSweepProfileCheck(const OdDbEntity* profile, OdInt32& planarity, OdGePoint3d& point,
                                    OdGeVector3d& normal, bool& closed, double& length)
{
  if (const OdDbLine* line = dynamic_cast<const OdDbLine*>(profile)) {
    const OdGeVector3d along = line->endPoint() - line->startPoint();
    if (along.length() <= 1e-10 * (1.0 + OdGeVector3d(line->startPoint().asVector()).length())) return eInvalidInput;
    planarity = 2;
    point = line->startPoint();
    // A line lies in many planes, so it reports planarity 2 and its own direction in place of a
    // plane normal.
    normal = along.normal();
    closed = false;
    length = along.length();
    return eOk;
  }
  const OdDbArc* arc = dynamic_cast<const OdDbArc*>(profile);
  const OdDbCircle* circle = dynamic_cast<const OdDbCircle*>(profile);
  if (!arc && !circle) return eNotImplementedYet;
  const double radius = arc ? arc->radius() : circle->radius();
  // The negated comparison refuses a radius that is not a number as well as zero or a negative
  // one.
  if (!(radius > 0.0)) return eInvalidInput;
  const double twoPi = 2.0 * std::acos(-1.0);
  double angle = twoPi;
  if (arc) {
    // Arc angles may wrap past zero: from 3 pi/2 to pi/2 the difference is -pi, and a turn added
    // makes pi. Equal angles give a full turn.
    angle = std::fmod(arc->endAngle() - arc->startAngle(), twoPi);
    if (angle <= 0.0) angle += twoPi;
  }
  planarity = 1;
  point = arc ? arc->center() : circle->center();
  normal = (arc ? arc->normal() : circle->normal()).normal();
  // Only a circle counts as closed; an arc is reported open even when its angles span a full turn.
  closed = circle != nullptr;
  length = radius * angle;
  return eOk;
}

OdResult odModelerSweepPathCheck(const OdDbEntity* path)
{
  const OdDbLine* line = dynamic_cast<const OdDbLine*>(path);
  if (!line) return eNotImplementedYet;
  // The same relative limit as for a line profile: a path too short to have a reliable direction
  // is invalid input, while a path of another kind is reported as not implemented.
  const double size = 1.0 + OdGeVector3d(line->startPoint().asVector()).length();
  return (line->endPoint() - line->startPoint()).length() <= 1e-10 * size ? eInvalidInput : eOk;
}
