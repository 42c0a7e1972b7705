// 3D polylines as ACIS wire bodies and back.
#include "database/modeler/OdDbPolylineWire.h"
#include <cmath>
#include <cstdio>
#include <vector>
#include "database/entities/OdDb3dPolyline.h"
#include "database/entities/OdDb3dPolylineVertex.h"
#include "database/entities/OdDbPolyline.h"
#include "database/entities/OdDbSpline.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/modeler/OdModelerGeometry.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"

namespace
{
// Turns a 3D polyline into ACIS wire text, and the edges of a wire body back into a polyline or
// spline. On the way out, the vertices of the kind that fits the polyline's type are gathered and
// counted, then written by straightWire or splineWire, which rely on that count. On the way back,
// a NURBS edge leads straight to a spline; otherwise the edges are ordered and turned by chain,
// tested by continuous, and only then built into a curve. The two polyline builders need a run
// that is joined and not empty.
std::string number(double value)
{
  char text[40];
  // Seventeen significant digits bring the same double back when the text is read; the longest
  // such text, 24 characters, fits the buffer.
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

std::string xyz(const OdGePoint3d& p) { return number(p.x) + " " + number(p.y) + " " + number(p.z); }

// Needs at least two points. Records name each other by index ($n), so the order of writing is
// fixed: four header records, five per segment, then the last point and its vertex. Three points
// give 4 + 2 * 5 + 2 = 16 records, the 5 * f + 1 of the first line.
std::string straightWire(const std::vector<OdGePoint3d>& points)
{
  const int f = int(points.size());
  std::string out = "400 " + std::to_string(5 * f + 1) + " 1 0 \n"
                    "33 Vizo Zedavi Zudaviza ACIS Builder 12 ACIS 4.00 NT 24 Thu Sep 27 10:12:43 2007 \n"
                    "1 9.9999999999999995e-007 1e-010 \n"
                    "-0 body $-1 $1 $-1 $-1 #\n"
                    "-1 lump $-1 $-1 $2 $0 #\n"
                    "-2 shell $-1 $-1 $-1 $-1 $3 $1 #\n"
                    "-3 wire $-1 $-1 $7 $2 $-1 out #\n";
  const auto n = [](int v) { return std::to_string(v); };
  for (int i = 0; i + 1 < f; ++i) {
    // v is the index of the segment's coedge: 7 for the first, which the wire record names as $7,
    // then 12, 17 and so on. Point, vertex and edge come before it, the line after it.
    const int v = 7 + 5 * i;
    const OdGePoint3d& p = points[size_t(i)];
    const OdGeVector3d d = points[size_t(i) + 1] - p;
    out += "-" + n(v - 3) + " point $-1 " + xyz(p) + " #\n";
    out += "-" + n(v - 2) + " vertex $-1 $" + n(v - 1) + " $" + n(v - 3) + " #\n";
    // The end vertex v + 3 is the start vertex of the next segment, whose v is five higher, so
    // neighbours share one vertex. For the last segment it is the vertex written after the loop.
    out += "-" + n(v - 1) + " edge $-1 $" + n(v - 2) + " $" + n(v + 3) + " $" + n(v) + " $" + n(v + 1) + " forward #\n";
    // The first coedge names itself as previous and the last names itself as next, since neither
    // has a neighbour there.
    out += "-" + n(v) + " coedge $-1 $" + n(i + 2 == f ? v : v + 5) + " $" + n(i == 0 ? v : v - 5) + " $-1 $" + n(v - 1) +
           " forward $3 $-1 #\n";
    out += "-" + n(v + 1) + " straight-curve $-1 " + xyz(p) + " " + number(d.x) + " " + number(d.y) + " " + number(d.z) +
           " I I #\n";
  }
  // v now stands one segment past the last. With three points it is 17: the point is 14, the
  // vertex 15, and v - 6 = 11 is the last segment's edge.
  const int v = 7 + 5 * (f - 1);
  out += "-" + n(v - 3) + " point $-1 " + xyz(points.back()) + " #\n";
  out += "-" + n(v - 2) + " vertex $-1 $" + n(v - 6) + " $" + n(v - 3) + " #\n";
  return out + "End-of-ACIS-data\n";
}

std::string splineWire(const std::vector<OdGePoint3d>& points, int degree)
{
  // k counts the distinct knots. Five control points of degree 3 give k = 3: knots 0, 1, 2 with
  // multiplicities 3, 1, 3. The caller's minimum of degree + 1 points keeps k at 2 or more; at 2
  // there are no inner knots and the loops over them write nothing.
  const int k = int(points.size()) - degree + 1;
  std::string out = "400 11 1 0 \n"
                    "33 Vizo Zedavi Zudaviza ACIS Builder 12 ACIS 4.00 NT 24 Thu Sep 27 15:01:47 2007 \n"
                    "1 9.9999999999999995e-007 1e-010 \n"
                    "-0 body $-1 $1 $-1 $-1 #\n"
                    "-1 lump $-1 $-1 $2 $0 #\n"
                    "-2 shell $-1 $-1 $-1 $-1 $3 $1 #\n"
                    "-3 wire $-1 $-1 $4 $2 $-1 out #\n"
                    "-4 coedge $-1 $4 $4 $-1 $5 forward $3 $-1 #\n"
                    "-5 edge $-1 $6 $7 $4 $8 forward #\n"
                    "-6 vertex $-1 $5 $9 #\n"
                    "-7 vertex $-1 $5 $10 #\n";
  out += "-8 intcurve-curve $-1 forward { exactcur nubs " + std::to_string(degree) + " open " + std::to_string(k) + " \n";
  // The knots 0 to k - 1, the end ones of multiplicity degree.
  out += "0 " + std::to_string(degree);
  for (int i = 1; i <= k - 2; ++i) out += " " + std::to_string(i) + " 1";
  out += " " + std::to_string(k - 1) + " " + std::to_string(degree) + "\n";
  for (const OdGePoint3d& p : points) out += xyz(p) + "\n";
  out += "0 \nnull_surface \nnull_surface \nnullbs \nnullbs \nI I \n0 \n";
  if (degree == 3) out += "0\n";
  out += std::to_string(k - 2) + " ";
  for (int i = 1; i <= k - 2; ++i) out += std::to_string(i) + " ";
  out += "\n";
  if (degree == 2) out += "0\n";
  out += "\nF 1 F 0 } I I #\n";
  out += "-9 point $-1 " + xyz(points.front()) + " #\n";
  out += "-10 point $-1 " + xyz(points.back()) + " #\n";
  return out + "End-of-ACIS-data \n";
}

const OdGeTolerance kNear{1e-8, 1e-8};

void reverse(OdModelerEdge& edge)
{
  std::swap(edge.start, edge.end);
  // An arc runs from start to end about its normal, so exchanged ends need the opposite normal;
  // otherwise the edge would stand for the rest of its circle.
  if (edge.elliptical) edge.normal = -edge.normal;
}

// The edges put in a run end to end, each turned where needed.
void chain(std::vector<OdModelerEdge>& s)
{
  const size_t n = s.size();
  size_t i = 0, j = 1;
  const auto moveTo = [&](size_t k, size_t to) {
    if (k == to) return;
    // Copied before the erase, which shifts later edges into its place.
    const OdModelerEdge edge = s[k];
    s.erase(s.begin() + std::ptrdiff_t(k));
    s.insert(s.begin() + std::ptrdiff_t(to), edge);
  };
  // n > 0 is tested first because n - 1 would wrap round for an empty run. i advances even when no
  // edge fits, so the loop ends and the gap is left for continuous to find.
  while (n > 0 && i < n - 1) {
    const OdGePoint3d e = s[i].end, start = s[0].start;
    size_t step = 1;
    for (size_t k = j; k < n; ++k) {
      if (e.isEqualTo(s[k].start, kNear)) {
        moveTo(k, j);
      } else if (e.isEqualTo(s[k].end, kNear)) {
        reverse(s[k]);
        moveTo(k, j);
      } else if (start.isEqualTo(s[k].end, kNear)) {
        moveTo(k, 0);
        step = 2;
      } else if (start.isEqualTo(s[k].start, kNear)) {
        reverse(s[k]);
        moveTo(k, 0);
        step = 2;
      } else {
        continue;
      }
      break;
    }
    i += step;
    j += step;
  }
}

bool continuous(const std::vector<OdModelerEdge>& s)
{
  for (size_t i = 1; i < s.size(); ++i)
    if (!s[i].start.isEqualTo(s[i - 1].end, kNear)) return false;
  return true;
}

// Also true for a single edge that ends where it starts.
bool closedRun(const std::vector<OdModelerEdge>& s) { return !s.empty() && s.front().start.isEqualTo(s.back().end, kNear); }

OdDbEntityPtr polyline3d(const std::vector<OdModelerEdge>& s)
{
  OdDb3dPolylinePtr polyline = OdDb3dPolyline::createObject();
  const auto vertexAt = [&](const OdGePoint3d& at) {
    OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
    vertex->setPosition(at);
    polyline->appendVertex(vertex.get());
  };
  for (const OdModelerEdge& edge : s)
    if (!edge.elliptical) vertexAt(edge.start);
  if (!s.back().elliptical) vertexAt(s.back().end);
  if (closedRun(s)) polyline->makeClosed();
  return polyline;
}

OdDbEntityPtr lightweight(const std::vector<OdModelerEdge>& s)
{
  // The plane of the run: its starts, and points along its arcs.
  std::vector<OdGePoint3d> points;
  OdGeVector3d normal = OdGeVector3d::kZAxis;
  for (const OdModelerEdge& edge : s) {
    points.push_back(edge.start);
    if (edge.elliptical) normal = edge.normal;
  }
  // Each pair of neighbouring starts adds a term, and the sum points along the normal about which
  // the starts run counterclockwise. The unit square in the xy plane gives (0, 0, 2), twice its
  // area. One or two starts give zero, as for a circle of two arcs; then the last arc's normal is
  // used, or the z axis without arcs.
  OdGeVector3d sum;
  for (size_t i = 0; i < points.size(); ++i) {
    const OdGePoint3d& a = points[i];
    const OdGePoint3d& b = points[(i + 1) % points.size()];
    sum += OdGeVector3d((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
  }
  if (!sum.isZeroLength()) normal = sum.normal();
  else if (!normal.isZeroLength()) normal = normal.normal();
  const OdGeMatrix3d toPlane = OdGeMatrix3d::planeToWorld(normal).inverse();
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  polyline->setNormal(normal);
  unsigned at = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const OdModelerEdge& edge = s[i];
    OdGePoint3d c = edge.start, d = edge.end;
    c.transformBy(toPlane);
    d.transformBy(toPlane);
    // In plane coordinates z is the distance along the normal, so the first point's z serves for
    // the whole run.
    if (i == 0) polyline->setElevation(c.z);
    double bulge = 0.0;
    if (edge.elliptical) {
      // The sweep about the arc's own normal from its start to its end.
      const OdGeVector3d x = (edge.start - edge.center), y = edge.normal.normal().crossProduct(x);
      const OdGeVector3d to = edge.end - edge.center;
      double sweep = std::atan2(to.dotProduct(y) / y.length(), to.dotProduct(x) / x.length());
      // atan2 gives -pi to pi, but the arc runs forward about its normal: a three-quarter arc
      // comes out as -pi/2 and becomes 3 pi/2, with bulge tan(3 pi/8), about 2.414.
      if (sweep <= 0.0) sweep += 2.0 * 3.14159265358979323846;
      bulge = std::tan(sweep / 4.0);
      // A positive bulge turns counterclockwise about the polyline's normal, so an arc whose own
      // normal points the other way needs the opposite sign.
      if (edge.normal.dotProduct(normal) < 0.0) bulge = -bulge;
    }
    polyline->addVertexAt(at++, OdGePoint2d(c.x, c.y), bulge);
    if (i + 1 == s.size()) polyline->addVertexAt(at++, OdGePoint2d(d.x, d.y));
  }
  if (closedRun(s)) polyline->setClosed(true);
  return polyline;
}

}  // namespace

OdResult odDbPolylineToSatWire(const OdDb3dPolyline* polyline, std::string& sat)
{
  if (!polyline) return eInvalidInput;
  const OdDb3dPolyType type = polyline->polyType();
  // A spline-fit polyline is written from its control vertices alone; its other vertices are
  // passed over.
  const OdDb3dVertexType wanted = type == k3dSimplePoly ? k3dSimpleVertex : k3dControlVertex;
  std::vector<OdGePoint3d> points;
  for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step()) {
    OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::castFrom(it->entity().get());
    if (!vertex.isNull() && vertex->vertexType() == wanted) points.push_back(vertex->position());
  }
  if (type == k3dSimplePoly) {
    // The first point is repeated only when the last vertex does not already lie on it, as it does
    // in a closed run from polyline3d; this avoids an edge of no length.
    if (polyline->isClosed() && points.size() > 1 && !points.back().isEqualTo(points.front(), OdGeTolerance{1e-10, 1e-10}))
      points.push_back(points.front());
    if (points.size() < 2) return eInvalidInput;
    sat = straightWire(points);
    return eOk;
  }
  const int degree = type == k3dQuadSplinePoly ? 2 : 3;
  // At least three control points for degree 2 and four for degree 3, which splineWire needs for
  // its knots.
  if (points.size() < size_t(degree) + 1) return eInvalidInput;
  sat = splineWire(points, degree);
  return eOk;
}

namespace
{
// A spline of the first NURBS curve of the body's edges; null without one.
OdDbEntityPtr splineOfEdges(const OdModelerGeometry* body)
{
  std::vector<std::shared_ptr<OdGeCurve3d>> curves;
  if (!body->edgeCurves(curves)) return OdDbEntityPtr();
  for (const std::shared_ptr<OdGeCurve3d>& curve : curves) {
    if (curve->type() != OdGe::kNurbCurve3d) continue;
    const auto* nurbs = static_cast<const OdGeNurbCurve3d*>(curve.get());
    int degree = 0;
    bool rational = false, periodic = false;
    OdGeKnotVector knots;
    OdGePoint3dArray points;
    OdGeDoubleArray weights;
    nurbs->getDefinitionData(degree, rational, periodic, knots, points, weights);
    knots.setTolerance(1e-9);
    OdDbSplinePtr spline = OdDbSpline::createObject();
    // The weights are handed on only for a rational curve; otherwise an empty array is passed.
    spline->setNurbsData(degree, rational, nurbs->isClosed(), periodic, points, knots, rational ? weights : OdGeDoubleArray(),
                         1e-10);
    return spline;
  }
  return OdDbEntityPtr();
}
}  // namespace

OdDbEntityPtr odDbCurveFromSatWire(const OdModelerGeometry* body, int code)
{
  if (!body) return OdDbEntityPtr();
  OdArray<OdModelerEdge> edges;
  if (body->edges(edges) != 0 || edges.isEmpty()) return OdDbEntityPtr();
  // With a NURBS edge: a spline of the first one.
  for (const OdModelerEdge& edge : edges)
    if (edge.spline) return splineOfEdges(body);
  // A copy, because chain reorders and turns the edges in place.
  std::vector<OdModelerEdge> run(edges.begin(), edges.end());
  chain(run);
  if (!continuous(run)) return OdDbEntityPtr();
  return code == 16 ? polyline3d(run) : lightweight(run);
}
