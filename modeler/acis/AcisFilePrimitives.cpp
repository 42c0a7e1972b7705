// The primitive solid builders: each primitive's data set is made as version-700 SAT text from
// its parameters and read with the File's own reader, so that a built solid is exactly what
// reading that data set gives. The built faces and edges carry no colour attribute: a solid made
// in code draws in its entity's colour, as solids drawn elsewhere and read from files do, until
// a face or an edge is given a colour of its own. (A "by layer" colour on every face would draw
// the solid in its layer's colour whatever colour the entity has.)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "modeler/acis/AcisBsplineCurve.h"
#include "modeler/acis/AcisException.h"
#include "modeler/acis/AcisTokenWriter.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/acis/AcisVectorMath.h"

namespace ACIS {

namespace {

const char* const kHeader = "@8 Millcore @12 ACIS 7.00 NT @24 Thu Jan 01 00:00:00 1970 \r\n1 9.9999999999999995e-007 1e-010 \r\n";
const double kPi = 3.14159265358979323846;

// A real in the data set's form: 17 significant digits.
std::string num(double value)
{
  char text[40];
  std::snprintf(text, sizeof(text), "%.17g", value == 0 ? 0.0 : value);
  return text;
}

std::string vec(const double v[3]) { return num(v[0]) + " " + num(v[1]) + " " + num(v[2]); }

std::string satRef(int index) { return "$" + std::to_string(index); }

// The records of a data set, numbered in the order they are added, and the whole text.
class SatRecords
{
public:
  void add(const std::string& record) { m_records.push_back(record); }
  std::size_t size() const { return m_records.size(); }
  // With numbered, each record carries its number in front ("-N ").
  std::string text(bool numbered) const
  {
    std::string out = "700 " + std::to_string(m_records.size()) + " 1 0 \r\n" + kHeader;
    for (std::size_t i = 0; i < m_records.size(); ++i) {
      if (numbered) out += "-" + std::to_string(i) + " ";
      out += m_records[i] + " #\r\n";
    }
    return out + "End-of-ACIS-data\r\n";
  }

private:
  std::vector<std::string> m_records;
};

struct Point3
{
  double p[3];
};

// A plane face of a polyhedron: its plane record and its sense; the outward normal is the
// plane's normal, negated for a reversed face.
struct PlaneFace
{
  double root[3], normal[3], u[3];
  bool reversed;
};

// A closed polyhedron of plane faces: its vertices are the corners given, each face's loop
// the corners on its plane, anticlockwise seen from outside; each edge a straight line, from
// its midpoint (parameters minus to plus half its length) or from its start (0 to its length).
std::string polyhedron(const std::vector<Point3>& corners, const std::vector<PlaneFace>& faces, bool fromMidpoint)
{
  // Each face's corners in loop order.
  std::vector<std::vector<int>> loops;
  for (const PlaneFace& f : faces) {
    double out[3];
    for (int i = 0; i < 3; ++i) out[i] = f.reversed ? -f.normal[i] : f.normal[i];
    std::vector<int> on;
    double centre[3] = {0, 0, 0};
    for (std::size_t v = 0; v < corners.size(); ++v) {
      const double d[3] = {corners[v].p[0] - f.root[0], corners[v].p[1] - f.root[1], corners[v].p[2] - f.root[2]};
      if (std::fabs(vectormath::dot(d, f.normal)) > 1e-9 * (1 + vectormath::length(d))) continue;
      on.push_back(int(v));
      for (int i = 0; i < 3; ++i) centre[i] += corners[v].p[i];
    }
    for (double& c : centre) c /= double(on.empty() ? 1 : on.size());
    // A face without a usable u direction still orders its corners (about the x axis).
    double e1[3] = {1, 0, 0}, e2[3];
    vectormath::unit(f.u, e1);
    vectormath::cross(out, e1, e2);
    std::vector<std::pair<double, int>> byAngle;
    for (int v : on) {
      const double d[3] = {corners[std::size_t(v)].p[0] - centre[0], corners[std::size_t(v)].p[1] - centre[1],
                           corners[std::size_t(v)].p[2] - centre[2]};
      byAngle.emplace_back(std::atan2(vectormath::dot(d, e2), vectormath::dot(d, e1)), v);
    }
    std::sort(byAngle.begin(), byAngle.end());
    std::vector<int> loop;
    for (const auto& a : byAngle) loop.push_back(a.second);
    loops.push_back(loop);
  }
  // Record numbers: body, lump, shell; per face its face, loop, plane and coedges; per edge its
  // edge and curve; per vertex its vertex and point.
  std::vector<int> faceAt, coedgeAt;
  int next = 3;
  for (const auto& loop : loops) {
    faceAt.push_back(next);
    coedgeAt.push_back(next + 3);
    next += 3 + int(loop.size());
  }
  // The edges in the order the loops meet them; the first use runs along the edge.
  struct Edge
  {
    int from, to, firstCoedge;
    std::vector<int> coedges;
  };
  std::vector<Edge> edges;
  std::map<std::pair<int, int>, int> edgeOf;
  std::vector<std::vector<std::pair<int, bool>>> coedgeEdge(loops.size());  // per loop: edge, reversed
  for (std::size_t f = 0; f < loops.size(); ++f) {
    const auto& loop = loops[f];
    for (std::size_t k = 0; k < loop.size(); ++k) {
      const int a = loop[k], b = loop[(k + 1) % loop.size()];
      const auto key = std::make_pair(std::min(a, b), std::max(a, b));
      auto it = edgeOf.find(key);
      const int coedge = coedgeAt[f] + int(k);
      if (it == edgeOf.end()) {
        it = edgeOf.emplace(key, int(edges.size())).first;
        edges.push_back({a, b, coedge, {}});
      }
      edges[std::size_t(it->second)].coedges.push_back(coedge);
      coedgeEdge[f].emplace_back(it->second, edges[std::size_t(it->second)].from != a);
    }
  }
  const int edgeBase = next, vertexBase = edgeBase + 2 * int(edges.size());
  auto edgeAt = [&](int e) { return edgeBase + 2 * e; };
  auto vertexAt = [&](int v) { return vertexBase + 2 * v; };
  SatRecords r;
  r.add("body $-1 -1 $-1 $1 $-1 $-1");
  r.add("lump $-1 -1 $-1 $-1 $2 $0");
  r.add("shell $-1 -1 $-1 $-1 $-1 " + satRef(faceAt[0]) + " $-1 $1");
  for (std::size_t f = 0; f < loops.size(); ++f) {
    const int at = faceAt[f];
    const PlaneFace& pf = faces[f];
    r.add("face $-1 -1 $-1 " + (f + 1 < loops.size() ? satRef(faceAt[f + 1]) : "$-1") + " " + satRef(at + 1) +
          " $2 $-1 " + satRef(at + 2) + (pf.reversed ? " reversed" : " forward") + " single");
    r.add("loop $-1 -1 $-1 $-1 " + satRef(coedgeAt[f]) + " " + satRef(at));
    r.add("plane-surface $-1 -1 $-1 " + vec(pf.root) + " " + vec(pf.normal) + " " + vec(pf.u) + " forward_v I I I I");
    const int n = int(loops[f].size());
    for (int k = 0; k < n; ++k) {
      const int edge = coedgeEdge[f][std::size_t(k)].first;
      const bool reversed = coedgeEdge[f][std::size_t(k)].second;
      const Edge& e = edges[std::size_t(edge)];
      const int self = coedgeAt[f] + k;
      // The partner: the other coedge on the edge.
      const int partner = e.coedges.size() == 2 ? (e.coedges[0] == self ? e.coedges[1] : e.coedges[0]) : -1;
      r.add("coedge $-1 -1 $-1 " + satRef(coedgeAt[f] + (k + 1) % n) + " " +
            satRef(coedgeAt[f] + (k + n - 1) % n) + " " + satRef(partner) + " " + satRef(edgeAt(edge)) +
            (reversed ? " reversed " : " forward ") + satRef(at + 1) + " $-1");
    }
  }
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const Edge& e = edges[i];
    const double* a = corners[std::size_t(e.from)].p;
    const double* b = corners[std::size_t(e.to)].p;
    const double d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const double l = vectormath::length(d);
    double direction[3] = {1, 0, 0};
    vectormath::unit(d, direction);
    double root[3];
    for (int k = 0; k < 3; ++k) root[k] = fromMidpoint ? 0.5 * (a[k] + b[k]) : a[k];
    const int at = edgeAt(int(i));
    r.add("edge $-1 -1 $-1 " + satRef(vertexAt(e.from)) + " " + num(fromMidpoint ? -0.5 * l : 0) + " " +
          satRef(vertexAt(e.to)) + " " + num(fromMidpoint ? 0.5 * l : l) + " " + satRef(e.firstCoedge) + " " +
          satRef(at + 1) + " forward @7 unknown");
    r.add("straight-curve $-1 -1 $-1 " + vec(root) + " " + vec(direction) + " I I");
  }
  for (std::size_t v = 0; v < corners.size(); ++v) {
    int edge = 0;
    while (edges[std::size_t(edge)].from != int(v) && edges[std::size_t(edge)].to != int(v)) ++edge;
    r.add("vertex $-1 -1 $-1 " + satRef(edgeAt(edge)) + " " + satRef(vertexAt(int(v)) + 1));
    r.add("point $-1 -1 $-1 " + vec(corners[v].p));
  }
  return r.text(false);
}

}  // namespace

namespace {

// The curve record of a geometry-library curve (a straight for a line segment, an ellipse for a
// circular or elliptical arc, an exact intcurve for a NURBS curve) and the parameters of its
// start and end; false for another kind.
bool curveRecord(const OdGeCurve3d& curve, std::string& record, double& start, double& end)
{
  OdGeInterval interval;
  curve.getInterval(interval);
  start = interval.lowerBound();
  end = interval.upperBound();
  switch (curve.type()) {
    case OdGe::kLineSeg3d: {
      const OdGePoint3d a = curve.evalPoint(start), b = curve.evalPoint(end);
      const OdGeVector3d d = b - a;
      if (!(d.length() > 0)) return false;
      const double root[3] = {a.x, a.y, a.z}, direction[3] = {d.x / d.length(), d.y / d.length(), d.z / d.length()};
      record = "straight-curve $-1 -1 $-1 " + vec(root) + " " + vec(direction) + " I I";
      start = 0;
      end = d.length();
      return true;
    }
    case OdGe::kCircArc3d: case OdGe::kEllipArc3d: {
      const OdGeEllipArc3d arc =
          curve.type() == OdGe::kCircArc3d ? OdGeEllipArc3d(static_cast<const OdGeCircArc3d&>(curve)) : static_cast<const OdGeEllipArc3d&>(curve);
      // The normal that makes the minor axis normal x major.
      const OdGeVector3d major = arc.majorAxis() * arc.majorRadius(), normal = arc.majorAxis().crossProduct(arc.minorAxis()).normal();
      const double centre[3] = {arc.center().x, arc.center().y, arc.center().z}, n[3] = {normal.x, normal.y, normal.z},
                   m[3] = {major.x, major.y, major.z};
      record = "ellipse-curve $-1 -1 $-1 " + vec(centre) + " " + vec(n) + " " + vec(m) + " " + num(arc.minorRadius() / arc.majorRadius()) + " I I";
      start = arc.startAng();
      end = arc.endAng();
      return true;
    }
    case OdGe::kNurbCurve3d: {
      const OdGeNurbCurve3d& nurbs = static_cast<const OdGeNurbCurve3d&>(curve);
      BsplineCurve block;
      block.degree = nurbs.degree();
      block.rational = nurbs.isRational() && nurbs.numWeights() == nurbs.numControlPoints();
      const OdGeKnotVector& knots = nurbs.knots();
      for (int i = 0; i < knots.length(); ++i) block.knots.push_back(knots[i]);
      for (int i = 0; i < nurbs.numControlPoints(); ++i) {
        const OdGePoint3d p = nurbs.controlPointAt(i);
        block.points.insert(block.points.end(), {p.x, p.y, p.z});
        if (block.rational) block.weights.push_back(nurbs.weightAt(i));
      }
      std::string text;
      TokenWriter w(text, false, 700, 1e-10);
      block.write(w, 3);
      record = "intcurve-curve $-1 -1 $-1 forward { exactcur full " + text + "0 null_surface null_surface nullbs nullbs I I 0 0 0 F " + num(start) +
               " F " + num(end) + " } F " + num(start) + " F " + num(end);
      return true;
    }
    default: return false;
  }
}

}  // namespace

bool File::buildRegion(const std::vector<const OdGeCurve3d*>& curves)
{
  clear();
  m_errorCode = 0;
  m_error.clear();
  const auto fail = [&](int code, const std::string& why) {
    clear();
    m_errorCode = code;
    m_error = std::string(ABException::message(code)) + ": " + why;
    return false;
  };
  if (curves.empty()) return fail(ABException::kInvalidData, "a region of no curves");
  // The starts and sampled points of the curves.
  std::vector<OdGePoint3d> starts, samples;
  for (const OdGeCurve3d* curve : curves) {
    if (!curve) return fail(ABException::kInvalidData, "a region curve that is missing");
    OdGeInterval interval;
    curve->getInterval(interval);
    if (!interval.isBounded()) return fail(ABException::kInvalidData, "a region curve without ends");
    OdGePoint3d start;
    if (!curve->hasStartPoint(start)) start = curve->evalPoint(interval.lowerBound());
    starts.push_back(start);
    const int n = 32;
    for (int k = 0; k <= n; ++k) samples.push_back(curve->evalPoint(interval.lowerBound() + (interval.upperBound() - interval.lowerBound()) * k / n));
  }
  // The plane: through the first point, its u axis towards the point farthest from it, its
  // normal from the point farthest from that line.
  const OdGePoint3d root = samples.front();
  OdGePoint3d far = root;
  for (const OdGePoint3d& p : samples)
    if (p.distanceTo(root) > far.distanceTo(root)) far = p;
  const double size = far.distanceTo(root);
  if (!(size > 0)) return fail(ABException::kInvalidData, "region curves that enclose nothing");
  const OdGeVector3d u = (far - root) / size;
  OdGeVector3d normal(0, 0, 0);
  for (const OdGePoint3d& p : samples) {
    const OdGeVector3d c = u.crossProduct(p - root);
    if (c.length() > normal.length()) normal = c;
  }
  const double tolerance = 1e-10 * (1 + size);
  if (!(normal.length() > tolerance)) return fail(ABException::kInvalidData, "region curves on one line");
  normal.normalize();
  // The loop runs anticlockwise about the face's normal: the sampled outline's signed area in
  // the plane is positive.
  double area = 0;
  for (std::size_t k = 0; k < samples.size(); ++k) {
    const OdGeVector3d a = samples[k] - root, b = samples[(k + 1) % samples.size()] - root;
    area += normal.dotProduct(a.crossProduct(b));
  }
  if (area < 0) normal = -normal;
  const OdGeVector3d v = normal.crossProduct(u);
  double range[2][2] = {{0, 0}, {0, 0}};
  for (const OdGePoint3d& p : samples) {
    if (std::fabs(normal.dotProduct(p - root)) > tolerance) return fail(ABException::kInvalidData, "region curves not in one plane");
    const double uv[2] = {u.dotProduct(p - root), v.dotProduct(p - root)};
    for (int k = 0; k < 2; ++k) {
      range[k][0] = std::min(range[k][0], uv[k]);
      range[k][1] = std::max(range[k][1], uv[k]);
    }
  }
  // Records: body, lump, shell, face, loop, plane; per curve its coedge, edge, curve, vertex
  // and point.
  const int n = int(curves.size()), base = 6;
  auto coedgeAt = [&](int i) { return base + 5 * (i % n); };
  SatRecords r;
  r.add("body $-1 -1 $-1 $1 $-1 $-1");
  r.add("lump $-1 -1 $-1 $-1 $2 $0");
  r.add("shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1");
  r.add("face $-1 -1 $-1 $-1 $4 $2 $-1 $5 forward double out");
  r.add("loop $-1 -1 $-1 $-1 " + satRef(coedgeAt(0)) + " $3");
  const double rootXyz[3] = {root.x, root.y, root.z}, normalXyz[3] = {normal.x, normal.y, normal.z}, uXyz[3] = {u.x, u.y, u.z};
  r.add("plane-surface $-1 -1 $-1 " + vec(rootXyz) + " " + vec(normalXyz) + " " + vec(uXyz) + " forward_v F " + num(range[0][0]) + " F " +
        num(range[0][1]) + " F " + num(range[1][0]) + " F " + num(range[1][1]));
  for (int i = 0; i < n; ++i) {
    std::string curve;
    double start = 0, end = 0;
    if (!curveRecord(*curves[std::size_t(i)], curve, start, end)) return fail(ABException::kInvalidData, "a region curve of a kind the model does not hold");
    const int at = coedgeAt(i);
    r.add("coedge $-1 -1 $-1 " + satRef(coedgeAt(i + 1)) + " " + satRef(coedgeAt(i + n - 1)) + " $-1 " +
          satRef(at + 1) + " forward $4 $-1");
    r.add("edge $-1 -1 $-1 " + satRef(at + 3) + " " + num(start) + " " + satRef(coedgeAt(i + 1) + 3) + " " +
          num(end) + " " + satRef(at) + " " + satRef(at + 2) + " forward @7 unknown");
    r.add(curve);
    r.add("vertex $-1 -1 $-1 " + satRef(at + 1) + " " + satRef(at + 4));
    const double p[3] = {starts[std::size_t(i)].x, starts[std::size_t(i)].y, starts[std::size_t(i)].z};
    r.add("point $-1 -1 $-1 " + vec(p));
  }
  const std::string text = r.text(false);
  if (!readBuilt(text)) {
    const std::string why = m_error;
    const int code = m_errorCode ? m_errorCode : ABException::kInvalidData;
    return fail(code, why);
  }
  rebuildSubentityLists();
  return true;
}

bool File::buildFromSat(const std::string& text)
{
  return read(text.data(), text.size(), nullptr, true);
}

bool File::readBuilt(const std::string& text)
{
  const bool counts = m_geometryCounts;
  m_geometryCounts = false;
  const bool done = read(text.data(), text.size(), nullptr, true);
  m_geometryCounts = counts;
  return done;
}

bool File::buildSphere(double radius)
{
  SatRecords r;
  r.add("body $-1 -1 $-1 $1 $-1 $-1");
  r.add("lump $-1 -1 $-1 $-1 $2 $0");
  r.add("shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1");
  r.add("face $-1 -1 $-1 $-1 $-1 $2 $-1 $4 forward single");
  r.add("sphere-surface $-1 -1 $-1 0 0 0 " + num(radius) + " 1 0 0 0 0 1 forward_v I I I I");
  return readBuilt(r.text(false));
}

bool File::buildBox(double a, double b, double c)
{
  std::vector<Point3> corners;
  for (int k = 0; k < 8; ++k)
    corners.push_back({{(k & 1 ? 0.5 : -0.5) * a, (k & 2 ? 0.5 : -0.5) * b, (k & 4 ? 0.5 : -0.5) * c}});
  const std::vector<PlaneFace> faces = {
      {{0, 0, 0.5 * c}, {0, 0, 1}, {1, 0, 0}, false},   {{0, 0, -0.5 * c}, {0, 0, 1}, {1, 0, 0}, true},
      {{0, -0.5 * b, 0}, {0, 1, 0}, {0, 0, 1}, true},   {{-0.5 * a, 0, 0}, {1, 0, 0}, {0, 0, -1}, true},
      {{0, 0.5 * b, 0}, {0, -1, 0}, {0, 0, -1}, true},  {{0.5 * a, 0, 0}, {-1, 0, 0}, {0, 0, 1}, true}};
  return readBuilt(polyhedron(corners, faces, true));
}

bool File::buildWedge(double a, double b, double c)
{
  const double l = std::sqrt(a * a + c * c);
  std::vector<Point3> corners;
  for (int k = 0; k < 4; ++k) corners.push_back({{(k & 1 ? 0.5 : -0.5) * a, (k & 2 ? 0.5 : -0.5) * b, -0.5 * c}});
  for (int k = 0; k < 2; ++k) corners.push_back({{-0.5 * a, (k ? 0.5 : -0.5) * b, 0.5 * c}});
  const double slope[3] = {c / l, 0, a / l}, along[3] = {a / l, 0, -c / l};
  const std::vector<PlaneFace> faces = {
      {{0.5 * a, -0.5 * b, -0.5 * c}, {slope[0], slope[1], slope[2]}, {along[0], along[1], along[2]}, false},
      {{-0.5 * a, -0.5 * b, 0.5 * c}, {-1, 0, 0}, {0, 0, 1}, false},
      {{-0.5 * a, -0.5 * b, -0.5 * c}, {0, 0, -1}, {-1, 0, 0}, false},
      {{0, 0.5 * b, 0}, {0, -1, 0}, {0, 0, -1}, true},
      {{0, -0.5 * b, 0}, {0, -1, 0}, {0, 0, -1}, false}};
  return readBuilt(polyhedron(corners, faces, false));
}

bool File::buildFrustum(double a, double b, double c, double d)
{
  const double m = 0.5 * (b + d), ratio = c / b, angle = std::atan2(d - b, a);
  const std::string cone = "cone-surface $-1 -1 $-1 0 0 0 0 0 1 " + num(m) + " 0 0 " + num(ratio) + " I I " + num(std::sin(angle)) +
                           " " + num(std::cos(angle)) + " " + num(m) + " forward I I I I";
  const std::string bottomCurve = "ellipse-curve $-1 -1 $-1 0 0 " + num(-0.5 * a) + " 0 0 -1 " + num(b) + " 0 0 " + num(ratio) + " I I";
  const std::string bottomPoint = "point $-1 -1 $-1 " + num(b) + " 0 " + num(-0.5 * a);
  // 0 body, 1 lump, 2 shell; side face 3 (cone 4, loops 5 and 6, coedges 7 and 8); bottom
  // face 9 (plane 10, loop 11, coedge 12); then the frustum's top face 13 (plane 14, loop 15,
  // coedge 16), its edges 17 (curve 18) and 19 (20) and vertices 21 (22) and 23 (24); or the
  // cone's edges 13 (curve 14) and 15 (an edge without curve at the apex, the top loop's one
  // coedge) and vertices 16 (17) and 18 (19).
  const bool frustum = std::fabs(d) > 1e-6;
  const int bottomEdge = frustum ? 17 : 13, topEdge = frustum ? 19 : 15, bottomVertex = frustum ? 21 : 16, topVertex = frustum ? 23 : 18;
  SatRecords r;
  r.add("body $-1 -1 $-1 $1 $-1 $-1");
  r.add("lump $-1 -1 $-1 $-1 $2 $0");
  r.add("shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1");
  r.add("face $-1 -1 $-1 $9 $5 $2 $-1 $4 forward single");
  r.add(cone);
  r.add("loop $-1 -1 $-1 $6 $7 $3");
  r.add("loop $-1 -1 $-1 $-1 $8 $3");
  r.add("coedge $-1 -1 $-1 $7 $7 $12 " + satRef(bottomEdge) + " reversed $5 $-1");
  r.add(frustum ? "coedge $-1 -1 $-1 $8 $8 $16 $19 reversed $6 $-1" : "coedge $-1 -1 $-1 $8 $8 $-1 $15 forward $6 $-1");
  r.add(std::string("face $-1 -1 $-1 ") + (frustum ? "$13" : "$-1") + " $11 $2 $-1 $10 forward single");
  r.add("plane-surface $-1 -1 $-1 0 0 " + num(-0.5 * a) + " 0 0 -1 -1 0 0 forward_v I I I I");
  r.add("loop $-1 -1 $-1 $-1 $12 $9");
  r.add("coedge $-1 -1 $-1 $12 $12 $7 " + satRef(bottomEdge) + " forward $11 $-1");
  if (frustum) {
    r.add("face $-1 -1 $-1 $-1 $15 $2 $-1 $14 forward single");
    r.add("plane-surface $-1 -1 $-1 0 0 " + num(0.5 * a) + " 0 0 1 1 0 0 forward_v I I I I");
    r.add("loop $-1 -1 $-1 $-1 $16 $13");
    r.add("coedge $-1 -1 $-1 $16 $16 $8 $19 forward $15 $-1");
  }
  r.add("edge $-1 -1 $-1 " + satRef(bottomVertex) + " 0 " + satRef(bottomVertex) +
        " 6.2831853071795862 $12 " + satRef(bottomEdge + 1) + " forward @7 unknown");
  r.add(bottomCurve);
  if (frustum) {
    r.add("edge $-1 -1 $-1 $23 0 $23 6.2831853071795862 $16 $20 forward @7 unknown");
    r.add("ellipse-curve $-1 -1 $-1 0 0 " + num(0.5 * a) + " 0 0 1 " + num(d) + " 0 0 " + num(ratio) + " I I");
  } else {
    r.add("edge $-1 -1 $-1 $18 1 $18 0 $8 $-1 forward @7 unknown");
  }
  r.add("vertex $-1 -1 $-1 " + satRef(bottomEdge) + " " + satRef(bottomVertex + 1));
  r.add(bottomPoint);
  r.add("vertex $-1 -1 $-1 " + satRef(topEdge) + " " + satRef(topVertex + 1));
  r.add("point $-1 -1 $-1 " + num(frustum ? d : 0) + " 0 " + num(0.5 * a));
  return readBuilt(r.text(false));
}

bool File::buildTorus(double major, double minor)
{
  m_errorCode = 0;
  m_error.clear();
  const double tolerance = 1e-10;
  const bool refused = minor < 0 || (major < 0 && minor <= std::fabs(major));
  const bool apple = std::fabs(minor) > major && major > 0;
  const bool lemon = major < 0 && std::fabs(minor) + tolerance > std::fabs(major);
  const bool vortex = std::fabs(std::fabs(major) - std::fabs(minor)) <= tolerance;
  const bool doughnut = std::fabs(minor) + tolerance < std::fabs(major);
  if (refused || !(apple || lemon || vortex || doughnut)) {
    m_errorCode = ABException::kInvalidParameter;
    m_error = std::string(ABException::message(m_errorCode)) + ": no torus has these radii";
    return false;
  }
  SatRecords r;
  r.add("body $-1 -1 $-1 $1 $-1 $-1");
  r.add("lump $-1 -1 $-1 $-1 $2 $0");
  r.add("shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1");
  double writtenMinor = minor, pole = 0;
  if (apple || lemon) {
    const double v = apple ? kPi - std::acos(std::fabs(major / minor)) : std::acos(std::fabs(major / minor));
    pole = minor * std::sin(v);
  } else if (vortex) {
    writtenMinor = major;
    pole = 0.000001;
  }
  const std::string torus = "torus-surface $-1 -1 $-1 0 0 0 0 0 1 " + num(major) + " " + num(writtenMinor) + " 1 0 0 forward_v I I I I";
  if (doughnut && !apple && !lemon && !vortex) {
    r.add("face $-1 -1 $-1 $-1 $-1 $2 $-1 $4 forward single");
    r.add(torus);
    return readBuilt(r.text(true));
  }
  // 3 face, 4 torus, loops 5 and 6, coedges 7 and 8, edges 9 and 10, vertices 11 and 12,
  // points 13 and 14: each loop one coedge on an edge without curve at a pole.
  r.add("face $-1 -1 $-1 $-1 $5 $2 $-1 $4 forward single");
  r.add(torus);
  r.add("loop $-1 -1 $-1 $6 $7 $3");
  r.add("loop $-1 -1 $-1 $-1 $8 $3");
  r.add("coedge $-1 -1 $-1 $7 $7 $-1 $9 forward $5 $-1");
  r.add("coedge $-1 -1 $-1 $8 $8 $-1 $10 forward $6 $-1");
  r.add("edge $-1 -1 $-1 $11 0 $11 0 $7 $-1 forward @7 unknown");
  r.add("edge $-1 -1 $-1 $12 0 $12 0 $8 $-1 forward @7 unknown");
  r.add("vertex $-1 -1 $-1 $9 $13");
  r.add("vertex $-1 -1 $-1 $10 $14");
  r.add("point $-1 -1 $-1 0 0 " + num(pole));
  r.add("point $-1 -1 $-1 0 0 " + num(-pole));
  return readBuilt(r.text(true));
}

}  // namespace ACIS
