// OdDbHatch boundary loops from database entities: each entity's curves in the hatch plane as
// edges, chained for a solid fill, with the boundary objects kept for associativity; and the
// loop insertion of every form.
#include <cmath>
#include <memory>
#include <vector>
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/dimensions/OdDbFcf.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbEllipse.h"
#include "database/entities/OdDbFace.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPolyline.h"
#include "database/entities/OdDbSpline.h"
#include "database/entities/ole/OdDbOle2Frame.h"
#include "database/entities/raster/OdDbRasterImage.h"
#include "database/hatches/OdDbHatch.h"
#include "database/hatches/OdDbHatchImpl.h"
#include "database/layouts/OdDbViewport.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/clone/OdDbIdMapping.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/objects/OdDbCloneIdPair.h"
#include "database/objects/OdDbEvalWatcherPE.h"
#include "database/core/convert/OdDbConversionMeter.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbText.h"
#include "geometry/OdGeCircArc2d.h"
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeEllipArc2d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeExtents2d.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeNurbCurve2d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGePolyline2d.h"
#include "runtime/OdError.h"

namespace
{
using Curves = std::vector<std::unique_ptr<OdGeCurve3d>>;
const double kTwoPi = 6.283185307179586;
// Applied to the knots of both the 3D spline and its 2D edge, so the two agree on which knots
// count as equal.
const double kKnotTol = 1e-9;

// The x axis of the arbitrary-axis frame of a normal.
OdGeVector3d frameXAxis(const OdGeVector3d& normal) { return OdGeMatrix3d::planeToWorld(normal).getCsXAxis(); }

// The vector owns the curves as unique pointers, so an early error return in a caller frees
// whatever was already collected.
void addSegment(Curves& curves, const OdGePoint3d& a, const OdGePoint3d& b)
{
  curves.emplace_back(new OdGeLineSeg3d(a, b));
}

// The closed chain of segments through the points.
void addOutline(Curves& curves, const OdGePoint3d* points, unsigned count)
{
  // The modulo closes the outline: with four points the segments are 0-1, 1-2, 2-3 and 3-0. Equal
  // neighbours are not filtered, so they give a zero-length segment.
  for (unsigned i = 0; i < count; ++i) addSegment(curves, points[i], points[(i + 1) % count]);
}

// The rectangle about a text box given by its corners (top left, top right, bottom left,
// bottom right, world), in the text's frame of the x direction and normal, widened by the
// margin on every side.
void addTextBox(Curves& curves, const OdGePoint3dArray& corners, OdGeVector3d x, const OdGeVector3d& normal, double margin)
{
  // With fewer than four corners the text adds no curve, and the conversion still reports success.
  if (corners.size() < 4) return;
  // Both axes must have unit length, since the dot products below are used as plain distances
  // along them.
  x.normalize();
  OdGeVector3d y = normal.crossProduct(x);
  y.normalize();
  const OdGePoint3d origin = corners[2];
  // The diagonal runs from bottom left to top right, so its parts along x and y are the width and
  // height. With a width of 6, a height of 3 and a margin of 1, the box runs from (-1, -1) to (7,
  // 4) relative to the bottom left corner.
  const OdGeVector3d diagonal = corners[1] - origin;
  const double width = diagonal.dotProduct(x), height = diagonal.dotProduct(y);
  const OdGePoint3d box[4] = {origin - x * margin - y * margin, origin + x * (width + margin) - y * margin,
                              origin + x * (width + margin) + y * (height + margin),
                              origin - x * margin + y * (height + margin)};
  addOutline(curves, box, 4);
}

void addText(Curves& curves, const OdDbText& text)
{
  OdGePoint3dArray corners;
  text.getBoundingPoints(corners);
  // The rotation is measured from the x axis of the normal's own frame, so that axis has to be
  // found first and then turned about the normal.
  OdGeVector3d x = frameXAxis(text.normal());
  x.rotateBy(text.rotation(), text.normal());
  addTextBox(curves, corners, x, text.normal(), text.height() / 3.0);
}

// A segment of a polyline in its plane (2D points): an arc through its bulge's midpoint, or
// a line.
void addBulgedSegment(Curves& curves, const OdGeMatrix3d& plane, const OdGePoint2d& a, const OdGePoint2d& b, double bulge)
{
  // The ends are lifted to world space here, while the arc below is still worked out in the flat
  // 2D points; only its midpoint is lifted afterwards.
  const OdGePoint3d start = OdGePoint3d(a.x, a.y, 0.0).transformBy(plane);
  const OdGePoint3d end = OdGePoint3d(b.x, b.y, 0.0).transformBy(plane);
  // Equal ends give no chord from which a bulge could define an arc, so they fall through to a
  // zero-length line.
  if (std::fabs(bulge) > 1e-10 && !a.isEqualTo(b)) {
    const OdGeCircArc2d arc(a, b, bulge);
    OdGeInterval interval;
    arc.getInterval(interval);
    // Start, midpoint and end fix the arc in space without working out a centre or a direction.
    // For example, a bulge of 1 from (0, 0) to (2, 0) is a counterclockwise half circle whose
    // midpoint is (1, -1).
    const OdGePoint2d m = arc.evalPoint((interval.lowerBound() + interval.upperBound()) / 2.0);
    curves.emplace_back(new OdGeCircArc3d(start, OdGePoint3d(m.x, m.y, 0.0).transformBy(plane), end));
    return;
  }
  addSegment(curves, start, end);
}

// The plane of a polyline: its object frame lifted to its elevation.
OdGeMatrix3d polylinePlane(const OdGeVector3d& normal, double elevation)
{
  // The translation acts first, in plane coordinates, so the elevation is measured along the
  // normal. Swapping the factors would shift along the world z axis instead.
  return OdGeMatrix3d::planeToWorld(normal) * OdGeMatrix3d::translation(OdGeVector3d(0.0, 0.0, elevation));
}

// Declared ahead because the two functions call each other: an exploded part may be a block
// reference or another compound entity that has to be exploded in turn.
OdResult entityToCurves(Curves& curves, const OdDbEntity* entity);

// An entity's explosion, each part converted; with attribute definitions left out when asked.
bool explodedToCurves(Curves& curves, const OdDbEntity* entity, bool skipAttributeDefinitions, OdResult& result)
{
  OdRxObjectPtrArray parts;
  // An entity that cannot be exploded adds nothing and leaves the result code as it was, so it
  // does not by itself fail the conversion.
  if (entity->explode(parts) != eOk) return false;
  bool any = false;
  for (const OdRxObjectPtr& part : parts) {
    OdDbEntityPtr piece = OdDbEntity::castFrom(part.get());
    // For a block reference the definitions are left out because entityToCurves adds the boxes of
    // the reference's own attributes afterwards.
    if (piece.isNull() || (skipAttributeDefinitions && !OdDbAttributeDefinition::castFrom(piece.get()).isNull())) continue;
    const size_t before = curves.size();
    // A failing part does not stop the others from being converted; the code of the last failing
    // part is the one handed back.
    const OdResult code = entityToCurves(curves, piece.get());
    if (code != eOk) result = code;
    any = any || curves.size() > before;
  }
  return any;
}

// Appends the entity's 3D curves (world); eOk, or the code of a polyline without vertices.
OdResult entityToCurves(Curves& curves, const OdDbEntity* entity)
{
  // castFrom also accepts derived classes, so the first matching branch wins. A new branch for a
  // derived class has to stand before the branch of its base class.
  if (const OdDbLine* line = OdDbLine::castFrom(entity).get()) {
    addSegment(curves, line->startPoint(), line->endPoint());
  } else if (const OdDbArc* arc = OdDbArc::castFrom(entity).get()) {
    curves.emplace_back(new OdGeCircArc3d(arc->center(), arc->normal(), frameXAxis(arc->normal()), arc->radius(),
                                          arc->startAngle(), arc->endAngle()));
  } else if (const OdDbCircle* circle = OdDbCircle::castFrom(entity).get()) {
    curves.emplace_back(new OdGeCircArc3d(circle->center(), circle->normal(), frameXAxis(circle->normal()),
                                          circle->radius(), 0.0, kTwoPi));
  } else if (const OdDbEllipse* ellipse = OdDbEllipse::castFrom(entity).get()) {
    double start = 0.0, end = kTwoPi;
    ellipse->getStartParam(start);
    ellipse->getEndParam(end);
    const OdGeVector3d major = ellipse->majorAxis(), minor = ellipse->minorAxis();
    curves.emplace_back(new OdGeEllipArc3d(ellipse->center(), major, minor, major.length(), minor.length(), start, end));
  } else if (const OdDbSpline* spline = OdDbSpline::castFrom(entity).get()) {
    int degree = 0;
    bool rational = false, closed = false, periodic = false;
    OdGePoint3dArray points;
    OdGeDoubleArray knots, weights;
    double pointTol = 0.0, knotTol = 0.0;
    spline->getNurbsData(degree, rational, closed, periodic, points, knots, weights, pointTol, knotTol);
    // A spline without control points is skipped as a success, unlike a polyline without vertices,
    // which is an error.
    if (points.isEmpty()) return eOk;
    OdGeKnotVector vector(knots, kKnotTol);
    // Weights are used only when there is exactly one for each control point; otherwise the spline
    // is built as a non-rational one.
    if (rational && weights.size() == points.size())
      curves.emplace_back(new OdGeNurbCurve3d(degree, vector, points, weights, periodic));
    else
      curves.emplace_back(new OdGeNurbCurve3d(degree, vector, points, periodic));
  } else if (const OdDbText* text = OdDbText::castFrom(entity).get()) {
    addText(curves, *text);
  } else if (const OdDbMText* mtext = OdDbMText::castFrom(entity).get()) {
    OdGePoint3dArray corners;
    mtext->getBoundingPoints(corners);
    // The direction vector already includes the text's turn in its plane, so no rotation is
    // applied here as it is for single-line text.
    addTextBox(curves, corners, mtext->direction(), mtext->normal(), 0.25 * mtext->textHeight());
  } else if (const OdDbPolyline* polyline = OdDbPolyline::castFrom(entity).get()) {
    const unsigned n = polyline->numVerts();
    // This code travels up through any enclosing block reference and makes insertLoopAt reject the
    // whole loop.
    if (n == 0) return eDegenerateGeometry;
    const OdGeMatrix3d plane = polylinePlane(polyline->normal(), polyline->elevation());
    // Four vertices give four segments when closed and three when open. A single vertex gives one
    // segment from the vertex to itself.
    const unsigned segments = (polyline->isClosed() || n == 1) ? n : n - 1;
    for (unsigned i = 0; i < segments; ++i) {
      OdGePoint2d a, b;
      polyline->getPointAt(i, a);
      polyline->getPointAt((i + 1) % n, b);
      addBulgedSegment(curves, plane, a, b, polyline->getBulgeAt(i));
    }
  } else if (const OdDb2dPolyline* polyline = OdDb2dPolyline::castFrom(entity).get()) {
    OdGePoint2dArray points;
    OdGeDoubleArray bulges;
    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(polyline->normal());
    for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step()) {
      OdDb2dVertexPtr vertex = OdDb2dVertex::castFrom(it->entity().get());
      if (vertex.isNull()) continue;
      // The vertex is brought into the polyline's plane and its z is dropped; the depth comes back
      // from the elevation in polylinePlane.
      const OdGePoint3d at = polyline->vertexPosition(*vertex).transformBy(toPlane);
      points.push_back(OdGePoint2d(at.x, at.y));
      bulges.push_back(vertex->bulge());
    }
    if (points.isEmpty()) return eDegenerateGeometry;
    const OdGeMatrix3d plane = polylinePlane(polyline->normal(), polyline->elevation());
    const unsigned n = points.size();
    const unsigned segments = (polyline->isClosed() || n == 1) ? n : n - 1;
    for (unsigned i = 0; i < segments; ++i) {
      const OdGePoint2d& a = points[i];
      const OdGePoint2d& b = points[(i + 1) % n];
      // Repeated vertices are skipped here, so a polyline with a single vertex yields no curve at
      // all, although it still returns eOk.
      if (!a.isEqualTo(b)) addBulgedSegment(curves, plane, a, b, bulges[i]);
    }
  } else if (const OdDbViewport* viewport = OdDbViewport::castFrom(entity).get()) {
    // The centre's z is ignored: the outline is placed in the world plane at z 0.
    const OdGePoint3d c = viewport->centerPoint();
    const double w = viewport->width() / 2.0, h = viewport->height() / 2.0;
    const OdGePoint3d box[4] = {OdGePoint3d(c.x - w, c.y - h, 0.0), OdGePoint3d(c.x + w, c.y - h, 0.0),
                                OdGePoint3d(c.x + w, c.y + h, 0.0), OdGePoint3d(c.x - w, c.y + h, 0.0)};
    addOutline(curves, box, 4);
  } else if (const OdDbRasterImage* image = OdDbRasterImage::castFrom(entity).get()) {
    OdGePoint3d origin;
    OdGeVector3d u, v;
    image->placement(origin, u, v);
    const OdGePoint3d box[4] = {origin, origin + u, origin + u + v, origin + v};
    addOutline(curves, box, 4);
  } else if (const OdDbFace* face = OdDbFace::castFrom(entity).get()) {
    OdGePoint3d corners[4];
    // A triangular face that repeats a corner yields a zero-length segment among its four.
    for (OdUInt16 i = 0; i < 4; ++i) face->getVertexAt(i, corners[i]);
    addOutline(curves, corners, 4);
  } else if (const OdDbOle2Frame* frame = OdDbOle2Frame::castFrom(entity).get()) {
    OdGePoint3d corners[4];
    frame->position(corners);
    addOutline(curves, corners, 4);
  } else if (const OdDbBlockReference* reference = OdDbBlockReference::castFrom(entity).get()) {
    OdResult result = eOk;
    explodedToCurves(curves, reference, true, result);
    // A failure inside the block ends the conversion before the attributes are added; the curves
    // gathered so far remain in the vector.
    if (result != eOk) return result;
    for (OdDbObjectIteratorPtr it = reference->attributeIterator(); !it->done(); it->step()) {
      OdDbAttributePtr attribute = OdDbAttribute::castFrom(it->entity().get());
      if (!attribute.isNull()) addText(curves, *attribute);
    }
  } else {
    // Other kinds of entity are converted through their explosion. One that cannot be exploded
    // returns eOk with no curves, so a caller has to check for an empty outcome itself.
    OdResult result = eOk;
    explodedToCurves(curves, entity, false, result);
    return result;
  }
  return eOk;
}

// The principal axes of the ellipse of two conjugate semi-diameters p and q (the projection of
// an ellipse's axes), and the parameter shift t0 between the two forms: a point at parameter t
// of the conjugate form is at t - t0 of the principal one.
void principalAxes(const OdGeVector2d& p, const OdGeVector2d& q, OdGeVector2d& major, OdGeVector2d& minor, double& t0)
{
  // This angle makes the two results perpendicular, and atan2 picks the solution whose major axis
  // is the longer. With p = (1, 0) and q = (0, 2) it gives atan2(0, -3) / 2, a quarter turn, so
  // major becomes (0, 2) and minor (-1, 0).
  t0 = 0.5 * std::atan2(2.0 * p.dotProduct(q), p.dotProduct(p) - q.dotProduct(q));
  major = p * std::cos(t0) + q * std::sin(t0);
  minor = q * std::cos(t0) - p * std::sin(t0);
}

// The 2D edge of a curve in plane coordinates (z dropped), or null for another kind of curve.
OdGeCurve2d* curve3dTo2d(const OdGeCurve3d& curve)
{
  auto xy = [](const OdGePoint3d& p) { return OdGePoint2d(p.x, p.y); };
  switch (curve.type()) {
    case OdGe::kLineSeg3d: {
      const OdGeLineSeg3d& line = static_cast<const OdGeLineSeg3d&>(curve);
      return new OdGeLineSeg2d(xy(line.startPoint()), xy(line.endPoint()));
    }
    case OdGe::kEllipArc3d: {
      const OdGeEllipArc3d& arc = static_cast<const OdGeEllipArc3d&>(curve);
      // Dropping z from these scaled axes shortens them and can leave them at an angle other than
      // 90 degrees, so they are only conjugate semi-diameters until principalAxes has replaced
      // them.
      const OdGeVector3d a = arc.majorAxis() * arc.majorRadius(), b = arc.minorAxis() * arc.minorRadius();
      OdGeVector2d major, minor;
      double t0 = 0.0;
      principalAxes(OdGeVector2d(a.x, a.y), OdGeVector2d(b.x, b.y), major, minor, t0);
      const double majorRadius = major.length(), minorRadius = minor.length();
      // An arc seen edge-on has no area to bound.
      if (majorRadius <= 1e-12 || minorRadius <= 1e-12) {
        OdGeInterval interval;
        OdGePoint3d s, e;
        curve.getInterval(interval, s, e);
        return new OdGeLineSeg2d(xy(s), xy(e));
      }
      const OdGePoint2d centre = xy(arc.center());
      // The angles must follow the change of axes. With a t0 of a quarter turn, an arc from 0 to
      // 90 degrees becomes -90 to 0 and still covers the same points.
      double start = arc.startAng() - t0, end = arc.endAng() - t0;
      // A negative cross product means the curve runs clockwise when seen in the hatch plane, as
      // happens when its normal points the opposite way.
      const bool clockwise = major.crossProduct(minor) < 0.0;
      if (std::fabs(majorRadius - minorRadius) <= 1e-10) {
        OdGeVector2d ref = major / majorRadius;
        // The circular form receives just one reference axis, so the direction has to be passed as
        // a flag. The elliptical form below receives both axes, and the minor one carries the
        // direction.
        return new OdGeCircArc2d(centre, majorRadius, start, end, ref, clockwise);
      }
      return new OdGeEllipArc2d(centre, major / majorRadius, minor / minorRadius, majorRadius, minorRadius, start, end);
    }
    case OdGe::kNurbCurve3d: {
      const OdGeNurbCurve3d& nurb = static_cast<const OdGeNurbCurve3d&>(curve);
      OdGePoint2dArray points;
      OdGeDoubleArray weights;
      // Projecting along the normal is an affine map, so moving the control points alone, with
      // degree, knots and weights kept, gives the exact projected spline.
      for (int i = 0; i < nurb.numControlPoints(); ++i) {
        points.push_back(xy(nurb.controlPointAt(i)));
        if (nurb.isRational()) weights.push_back(nurb.weightAt(i));
      }
      double period = 0.0;
      const bool periodic = nurb.isPeriodic(period);
      OdGeKnotVector knots = nurb.knots();
      knots.setTolerance(kKnotTol);
      if (nurb.isRational()) return new OdGeNurbCurve2d(nurb.degree(), knots, points, weights, periodic);
      return new OdGeNurbCurve2d(nurb.degree(), knots, points, periodic);
    }
    default:
      return nullptr;
  }
}

// The array holds raw pointers, so an abandoned set of edges has to be deleted explicitly.
// Clearing it afterwards leaves no dangling pointers behind.
void deleteEdges(OdArray<OdGeCurve2d*>& edges)
{
  for (OdGeCurve2d* edge : edges) delete edge;
  edges.clear();
}
}  // namespace

// ---- entities to edges ---------------------------------------------------------------------

OdResult odDbHatchEntityToEdges(const OdDbEntity* entity, const OdGeVector3d& normal, double elevation,
                                OdArray<OdGeCurve2d*>& edges)
{
  Curves curves;
  const OdResult result = entityToCurves(curves, entity);
  // Returning before any edge is appended leaves the caller's array as it was, so on failure it
  // holds only the edges of earlier entities.
  if (result != eOk) return result;
  // The curve is first turned into plane coordinates and then lowered by the elevation. With a z
  // normal and an elevation of 5, the point (1, 2, 5) becomes (1, 2, 0). Whatever height remains
  // is dropped by curve3dTo2d, so an entity off the plane is projected onto it, not refused.
  const OdGeMatrix3d toPlane =
      OdGeMatrix3d::translation(OdGeVector3d(0.0, 0.0, -elevation)) * OdGeMatrix3d::worldToPlane(normal);
  for (std::unique_ptr<OdGeCurve3d>& curve : curves) {
    // Arcs go through their elliptical form, which a plane at an angle keeps exact.
    if (curve->type() == OdGe::kCircArc3d) {
      // curve3dTo2d has no case for a circular arc, so one left in that form would produce no edge
      // and silently disappear from the boundary.
      OdGeEllipArc3d* ellipse = new OdGeEllipArc3d();
      ellipse->set(static_cast<const OdGeCircArc3d&>(*curve));
      curve.reset(ellipse);
    }
    curve->transformBy(toPlane);
    // From here on the new edge is a raw pointer that belongs to the caller; a null result simply
    // leaves the curve out.
    if (OdGeCurve2d* edge = curve3dTo2d(*curve)) edges.push_back(edge);
  }
  return eOk;
}

// Sorts the edges in place into one closed chain that begins with the first edge in its own
// direction. Take (0,0)-(4,0), (0,3)-(0,0) and (0,3)-(4,0): the third edge is reversed and moved
// second, then the second one leads back to (0,0). On failure the array may already be partly
// reordered and some curves reversed.
OdResult odDbHatchChainEdges(OdArray<OdGeCurve2d*>& edges)
{
  if (edges.isEmpty()) return eInvalidInput;
  OdGeExtents2d extents;
  for (const OdGeCurve2d* edge : edges) {
    OdGePoint2d p;
    if (edge->hasStartPoint(p)) extents.addPoint(p);
    if (edge->hasEndPoint(p)) extents.addPoint(p);
  }
  OdGeTolerance tol;
  const OdGeVector2d size = extents.isValidExtents() ? extents.maxPoint() - extents.minPoint() : OdGeVector2d();
  // The tolerance grows with the spread of the end points but does not fall below 1e-6. End points
  // spanning 4 by 3 give a scale of 7 and a tolerance of 7e-6.
  const double scale = size.x + size.y > 1.0 ? size.x + size.y : 1.0;
  tol.setEqualPoint(1e-6 * scale);
  tol.setEqualVector(1e-6 * scale);
  // A lone edge has nothing to join, so it must close on itself, as a full circle does.
  if (edges.size() == 1) return edges[0]->isClosed(tol) ? eOk : eInvalidInput;
  OdGePoint2d start, at;
  for (const OdGeCurve2d* edge : edges) {
    OdGePoint2d p;
    // Checking both ends of every edge up front is what lets the calls below ignore the return
    // values of hasStartPoint and hasEndPoint.
    if (!edge->hasStartPoint(p) || !edge->hasEndPoint(p)) return eInvalidInput;
  }
  edges[0]->hasStartPoint(start);
  edges[0]->hasEndPoint(at);
  for (unsigned f = 1; f < edges.size(); ++f) {
    // The array size stands for "not found" and also stops both searches at the first match. The
    // end points are searched only after no start point has matched, so an edge is reversed only
    // when necessary.
    unsigned found = edges.size();
    bool reverse = false;
    for (unsigned k = f; k < edges.size() && found == edges.size(); ++k) {
      OdGePoint2d s;
      edges[k]->hasStartPoint(s);
      if (s.isEqualTo(at, tol)) found = k;
    }
    for (unsigned k = f; k < edges.size() && found == edges.size(); ++k) {
      OdGePoint2d e;
      edges[k]->hasEndPoint(e);
      if (e.isEqualTo(at, tol)) {
        found = k;
        reverse = true;
      }
    }
    if (found == edges.size()) return eInvalidInput;
    if (reverse) edges[found]->reverseParam();
    // Slots below f hold the finished chain and those from f on the unused edges, so the swap
    // keeps the displaced edge available for later steps.
    std::swap(edges[f], edges[found]);
    edges[f]->hasEndPoint(at);
  }
  // The edges may all join up and still leave a gap, so the end of the last one has to meet the
  // start of the first.
  return at.isEqualTo(start, tol) ? eOk : eInvalidInput;
}

// ---- loops ---------------------------------------------------------------------------------

namespace
{
// An index equal to the size is valid and means appending. The sign is tested first because a
// negative index would turn into a huge unsigned number.
bool badInsertIndex(int index, unsigned size) { return index < 0 || unsigned(index) > size; }

// Callers finish all their checks before calling this, so a refused insertion leaves no empty loop
// behind. The reference points into the loop array and must not be kept across another insertion
// or removal.
OdDbHatchImpl::Loop& insertedLoop(OdDbHatchImpl* impl, int index, OdInt32 loopType)
{
  impl->invalidateCache();
  impl->m_loops.insertAt(unsigned(index), OdDbHatchImpl::Loop());
  OdDbHatchImpl::Loop& loop = impl->m_loops[unsigned(index)];
  loop.m_loopType = loopType;
  return loop;
}

// The hatch in a database and not new: a boundary object holds it as a persistent reactor.
void watchBoundary(const OdDbHatch* hatch, const OdDbObjectId& id)
{
  // A hatch that is new or has no id is left out here; subClose registers it with its boundaries
  // when it is first closed.
  if (hatch->objectId().isNull() || hatch->isNewObject()) return;
  // The object is opened for reading, even if erased, and upgraded to writing only when the
  // reactor is really missing, so a boundary that is already watched is not modified.
  OdDbObjectPtr boundary = id.openObject(OdDbObject::kForRead, true);
  if (boundary.isNull() || boundary->hasPersistentReactor(hatch->objectId())) return;
  boundary->upgradeOpen();
  boundary->addPersistentReactor(hatch->objectId());
}
}  // namespace

OdResult OdDbHatch::appendLoop(OdInt32 loopType, const OdArray<OdGeCurve2d*>& edges)
{
  return insertLoopAt(numLoops(), loopType, edges);
}

OdResult OdDbHatch::appendLoop(OdInt32 loopType, const OdArray<OdGePoint2d>& vertices, const OdArray<double>& bulges)
{
  return insertLoopAt(numLoops(), loopType, vertices, bulges);
}

OdResult OdDbHatch::appendLoop(OdInt32 loopType, const OdDbObjectIdArray& ids)
{
  return insertLoopAt(numLoops(), loopType, ids);
}

OdResult OdDbHatch::insertLoopAt(int index, OdInt32 loopType, const OdArray<OdGeCurve2d*>& edges)
{
  // The polyline flag belongs to the overload taking vertices and bulges; each of the two refuses
  // the other's loop type.
  if (loopType & kPolyline) return eNotApplicable;
  OdDbHatchImpl* impl = writeImpl(this);
  if (badInsertIndex(index, impl->m_loops.size())) return eInvalidIndex;
  // The copy protects the order of the caller's array, but both arrays point to the same curves,
  // so an edge reversed while chaining is reversed for the caller too. On the error returns
  // nothing is deleted, so the curves remain the caller's to free.
  OdArray<OdGeCurve2d*> chained = edges;
  if (impl->m_solidFill && odDbHatchChainEdges(chained) != eOk) return eInvalidInput;
  insertedLoop(impl, index, loopType).setEdges(chained);
  return eOk;
}

OdResult OdDbHatch::insertLoopAt(int index, OdInt32 loopType, const OdArray<OdGePoint2d>& vertices,
                                 const OdArray<double>& bulges)
{
  if (!(loopType & kPolyline)) return eNotApplicable;
  if (vertices.isEmpty()) return eInvalidIndex;
  OdDbHatchImpl* impl = writeImpl(this);
  if (badInsertIndex(index, impl->m_loops.size())) return eInvalidIndex;
  OdGePolyline2d* polyline = new OdGePolyline2d();
  polyline->vertices() = vertices;
  polyline->bulges() = bulges;
  // The polyline is marked closed below, so a last vertex equal to the first would add a
  // zero-length closing segment. (0,0), (4,0), (4,3), (0,0) is stored as three vertices, and a
  // fourth bulge is dropped with the fourth vertex. A single vertex is kept.
  if (vertices.size() > 1 && vertices.last().isEqualTo(vertices.first())) {
    polyline->vertices().removeLast();
    if (polyline->bulges().size() > polyline->vertices().size()) polyline->bulges().resize(polyline->vertices().size());
  }
  polyline->setClosed(true);
  insertedLoop(impl, index, loopType).setPolyline(polyline);
  return eOk;
}

OdResult OdDbHatch::insertLoopAt(int index, OdInt32 loopType, const OdDbObjectIdArray& ids)
{
  OdDbHatchImpl* impl = writeImpl(this);
  if (badInsertIndex(index, impl->m_loops.size())) return eInvalidIndex;
  // An empty list counts as success, yet no loop is added.
  if (ids.isEmpty()) return eOk;
  // An associative hatch in a database may be bounded by objects erased since.
  const bool openErased = impl->m_associative && !objectId().isNull();
  OdArray<OdGeCurve2d*> edges;
  bool textFirst = false;
  for (unsigned i = 0; i < ids.size(); ++i) {
    OdDbObjectPtr object;
    const OdResult opened = ids[i].openObjectResult(object, OdDbObject::kForRead, openErased);
    OdDbEntityPtr entity = OdDbEntity::castFrom(object.get());
    OdResult result = opened != eOk ? opened : entity.isNull() ? eNotThatKindOfClass : eOk;
    // The edges of all the objects gather in one array, because together they bound a single loop.
    if (result == eOk) result = odDbHatchEntityToEdges(entity.get(), impl->m_normal, impl->m_elevation, edges);
    if (result != eOk) {
      // The insertion is all or nothing: one object that fails to open or convert discards the
      // edges of those before it, and the hatch has not gained a loop.
      deleteEdges(edges);
      return result;
    }
    // Only the first object decides whether the loop is marked as a text box; text later in the
    // list has no effect on the type.
    if (i == 0)
      textFirst = !OdDbText::castFrom(entity.get()).isNull() || !OdDbMText::castFrom(entity.get()).isNull() ||
                  !OdDbFcf::castFrom(entity.get()).isNull();
  }
  if (edges.isEmpty()) return eInvalidInput;
  if (impl->m_solidFill && odDbHatchChainEdges(edges) != eOk) {
    deleteEdges(edges);
    return eInvalidInput;
  }
  OdInt32 type = loopType;
  if (textFirst) type = (type | kTextbox) & ~kPolyline;
  // The polyline flag is cleared whatever the caller passed, because this loop is stored as edges
  // even when its source is a polyline.
  OdDbHatchImpl::Loop& loop = insertedLoop(impl, index, type & ~kPolyline);
  loop.setEdges(edges);
  if (impl->m_associative) {
    // The complete list is kept, including objects that contributed no edge, so those are watched
    // as well.
    loop.m_boundaryObjectIds = ids;
    for (const OdDbObjectId& id : ids) watchBoundary(this, id);
  }
  return eOk;
}

OdResult OdDbHatch::setAssocObjIdsAt(int index, const OdDbObjectIdArray& ids)
{
  OdDbHatchImpl* impl = writeImpl(this);
  // Unlike an insertion, this needs an existing loop, so an index equal to the number of loops is
  // refused.
  if (index < 0 || unsigned(index) >= impl->m_loops.size()) return eInvalidIndex;
  OdDbHatchImpl::Loop& loop = impl->m_loops[unsigned(index)];
  loop.m_boundaryObjectIds.clear();
  for (const OdDbObjectId& id : ids) {
    watchBoundary(this, id);
    loop.m_boundaryObjectIds.push_back(id);
  }
  return eOk;
}

// Keeps a copied hatch associative only if every boundary object of the source was cloned along
// with it. If a hatch is bounded by two lines and just one is copied, the copied line loses its
// hatch reactors and the copy loses its associativity, while the source hatch and its own
// boundaries are left unchanged.
void OdDbHatch::appendToOwner(OdDbCloneIdPair& pair, OdDbObject* owner, OdDbIdMapping* mapping)
{
  OdDbEntity::appendToOwner(pair, owner, mapping);
  OdDbHatchImpl* impl = implOf(this);
  if (!impl->m_associative || !mapping) return;
  OdDbObjectPtr source = pair.key.openObject(OdDbObject::kForRead, true);
  const OdDbHatch* from = dynamic_cast<const OdDbHatch*>(source.get());
  if (!from) return;
  bool allCopied = true;
  std::vector<OdDbObjectId> copies;
  for (const OdDbHatchImpl::Loop& loop : implOf(from)->m_loops) {
    for (const OdDbObjectId& id : loop.m_boundaryObjectIds) {
      OdDbIdMapEntry entry(id, OdDbObjectId());
      // A lookup may succeed for an object that is mapped but was not cloned, so the cloned flag
      // and a non-null target are required as well.
      if (mapping->lookup(entry) && entry.isCloned() && !entry.value().isNull())
        copies.push_back(entry.value());
      else
        allCopied = false;
    }
  }
  if (allCopied) return;
  // The copied boundaries still name the source hatch until the references are translated, and
  // the copy after: neither may stay their reactor.
  for (const OdDbObjectId& id : copies) {
    OdDbObjectPtr boundary = id.openObject(OdDbObject::kForWrite);
    if (boundary.isNull()) continue;
    for (const OdDbObjectId& hatch : {pair.key, pair.value})
      if (!hatch.isNull() && boundary->hasPersistentReactor(hatch)) boundary->removePersistentReactor(hatch);
  }
  impl = writeImpl(this);
  impl->m_associative = false;
  // The ids are cleared together with the flag, since they would otherwise still refer to
  // boundaries the copy no longer follows.
  for (OdDbHatchImpl::Loop& loop : impl->m_loops) loop.m_boundaryObjectIds.clear();
}

void OdDbHatch::subClose()
{
  OdDbEntity::subClose();
  OdDbHatchImpl* impl = implOf(this);
  // A new associative hatch starts watching its boundary objects when it is first closed
  // (a loading drawing's reactors and a copy's come with them).
  if (!impl->m_associative || !impl->database() || isFilledByCopy() || odDbIsDatabaseLoading(impl->database()))
    return;
  // A changed hatch goes to its evaluation watcher.
  if (!isNewObject()) {
    // The hatch is passed as both arguments because the change is its own; modifiedGraphics passes
    // the changed boundary as the second one.
    if (isModified() && !isUndoing() && !odDbSkipsReactorUpdates(impl->database()))
      OdDbEvalWatcherPE::notifyModified(this, this);
    return;
  }
  for (OdDbHatchImpl::Loop& loop : impl->m_loops) {
    for (const OdDbObjectId& id : loop.m_boundaryObjectIds) {
      OdDbObjectPtr boundary;
      // Erased objects are not asked for here, unlike in watchBoundary, so a boundary erased
      // before the first close also ends the associativity.
      if (id.openObjectResult(boundary, OdDbObject::kForWrite) != eOk || boundary.isNull()) {
        // A boundary that cannot be opened ends the associativity.
        impl->m_associative = false;
        for (OdDbHatchImpl::Loop& each : impl->m_loops) each.m_boundaryObjectIds.clear();
        // Returning at once is essential: the clearing above has just emptied the id array that
        // the inner loop is iterating over.
        return;
      }
      // An object that bounds several loops is met more than once, and this check registers the
      // hatch with it a single time.
      if (!boundary->hasPersistentReactor(objectId())) boundary->addPersistentReactor(objectId());
    }
  }
}

// Passes a boundary object's change on to the evaluation watcher, which is given the hatch and the
// object that changed. Nothing is recomputed here, and changes made while loading, undoing or with
// reactor updates switched off are ignored.
void OdDbHatch::modifiedGraphics(const OdDbObject* object)
{
  OdDbDatabase* db = database();
  if (!object || odDbIsDatabaseLoading(db) || odDbSkipsReactorUpdates(db) || object->isUndoing()) return;
  OdDbEvalWatcherPE::notifyModified(this, object);
}
