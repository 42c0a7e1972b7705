// Rebuilding an intcurve's approximation from an iso-parametric parameter-space curve.
#include "modeler/acis/AcisIntcurveApproximation.h"
#include <algorithm>
#include <cmath>
#include <string>
#include "modeler/acis/AcisBsplineCurve.h"
#include "modeler/acis/AcisBsplineSurface.h"
#include "modeler/acis/AcisException.h"
#include "modeler/acis/AcisFieldCursor.h"
#include "geometry/OdGeEllipArc3d.h"
#include "modeler/acis/AcisNurbsCurve.h"
#include "modeler/acis/AcisNurbsEllipse.h"
#include "modeler/acis/AcisNurbsSurface.h"
#include "modeler/acis/AcisProceduralSurface.h"
#include "modeler/acis/AcisSplineDefinition.h"
#include "modeler/acis/AcisTokenText.h"

namespace ACIS {

namespace {

// A supporting surface as far as its NURBS form goes: a plane (root, normal, u direction, v
// sense), a cone (its base ellipse, sine and cosine), a sphere (centre, radius, reference and
// north axes), a torus (centre, axis, major and minor radius, reference axis), a spline (its
// B-spline form); others give none.
struct Support
{
  enum Kind { kNone, kPlane, kCone, kSphere, kTorus, kSpline };
  Kind kind = kNone;
  double root[3] = {0, 0, 0}, normal[3] = {0, 0, 1}, uAxis[3] = {0, 0, 0};
  bool reverseV = false;
  double radius = 0, minor = 0;
  CurveDefinition base;
  double sine = 0, cosine = 1;
  BsplineSurface spline;
};

// The surface definition at the cursor read into a support (a spline one nested at depth).
Support readSupport(FieldCursor probe, std::int32_t version, int depth)
{
  Support s;
  const std::string keyword = tokentext::lowerCase(probe.identifier("surface definition"));
  if (keyword == "plane") {
    probe.position(s.root, "plane root");
    probe.position(s.normal, "plane normal");
    if (version >= 103) {
      probe.position(s.uAxis, "plane u direction");
      s.reverseV = probe.logical("reverse_v", "forward_v", "plane v sense");
    }
    s.kind = Support::kPlane;
  } else if (keyword == "cone") {
    s.base.kind = CurveDefinition::kEllipse;
    probe.position(s.base.origin, "cone centre");
    probe.position(s.base.direction, "cone normal");
    probe.position(s.base.majorAxis, "cone major axis");
    s.base.ratio = probe.real("cone radius ratio");
    if (version >= 106) {
      s.base.startBounded = probe.bound(&s.base.start, version, "cone start bound");
      s.base.endBounded = probe.bound(&s.base.end, version, "cone end bound");
    }
    s.sine = probe.real("cone sine");
    s.cosine = probe.real("cone cosine");
    s.kind = Support::kCone;
  } else if (keyword == "sphere") {
    // Below 103 its north axis (0, 1, 0) and reference axis (1, 0, 0).
    probe.position(s.root, "sphere centre");
    s.radius = probe.real("sphere radius");
    s.uAxis[0] = 1;
    s.normal[1] = 1;
    s.normal[2] = 0;
    if (version >= 103) {
      probe.position(s.uAxis, "sphere reference axis");
      probe.position(s.normal, "sphere north axis");
    }
    s.kind = Support::kSphere;
  } else if (keyword == "torus") {
    probe.position(s.root, "torus centre");
    probe.position(s.normal, "torus axis");
    s.radius = probe.real("torus major radius");
    s.minor = probe.real("torus minor radius");
    if (version >= 103) probe.position(s.uAxis, "torus reference axis");
    s.kind = Support::kTorus;
  } else if (keyword == "spline") {
    walkSplineDefinition(probe, version, nullptr, nullptr, &s.spline, depth);
    if (!s.spline.null) s.kind = Support::kSpline;
  }
  return s;
}

bool boundedRange(const ParameterRange& r) { return r.lowBounded && r.highBounded && r.low < r.high; }

// The circle arc from angle a to angle b (centre, reference and normal given) revolved about
// the axis through origin along direction over [-pi, pi].
bool revolvedArc(const OdGePoint3d& centre, const OdGeVector3d& reference, const OdGeVector3d& normal, double radius, double a, double b,
                 const OdGePoint3d& origin, const OdGeVector3d& direction, ABc_NURBSSurface& out)
{
  const double pi = 3.14159265358979323846;
  if (!(radius > 0) || reference.isZeroLength() || normal.isZeroLength() || direction.isZeroLength()) return false;
  const OdGeVector3d x = reference.normal(), y = normal.normal().crossProduct(x).normal();
  const OdGeEllipArc3d circle(centre, x, y, radius, radius, 0, 2 * pi);
  ABc_EllipseParams params;
  params.arc = &circle;
  params.startAngle = a;
  params.endAngle = b;
  const ABc_NURBSEllipse profile(params);
  if (profile.controlPointCount() == 0) return false;
  out = ABc_NURBSSurface(origin, direction.normal(), profile, a, b, -pi, pi);
  return out.pointCount() > 0;
}

// A sphere's NURBS form: its meridian from the south pole to the north (the circle about the
// centre across the reference axis, from the second axis (north x reference) towards the north
// axis, over [-pi / 2, pi / 2]) revolved about the axis through the centre against the north
// axis; a negative radius takes the meridian through the opposite points.
bool sphereForm(const Support& s, ABc_NURBSSurface& out)
{
  const double pi = 3.14159265358979323846;
  OdGeVector3d z(s.normal[0], s.normal[1], s.normal[2]), x(s.uAxis[0], s.uAxis[1], s.uAxis[2]);
  if (z.isZeroLength() || x.isZeroLength()) return false;
  z.normalize();
  x.normalize();
  const OdGeVector3d y = z.crossProduct(x);
  const double sign = s.radius < 0 ? -1 : 1;
  const OdGePoint3d centre(s.root[0], s.root[1], s.root[2]);
  return revolvedArc(centre, y * sign, x, std::fabs(s.radius), -pi / 2, pi / 2, centre, -z, out);
}

// A torus's NURBS form: its tube circle (about the centre moved by the major radius along the
// reference axis, across the second axis, from the reference axis) revolved about its axis; a
// lemon (major radius below 0, above minus the minor) over [-a, a] and an apple (major radius
// between 0 and the minor) over [a, 2 pi - a], a = arccos(|major / minor|), each the circle at
// pi - t (run the other way from the point across the tube, so the lemon's arc ends on the axis
// and the apple's runs round the outside: both on the torus); the axis reversed for a negative
// minor radius (for an apple a positive one).
bool torusForm(const Support& s, ABc_NURBSSurface& out)
{
  const double pi = 3.14159265358979323846;
  OdGeVector3d axis(s.normal[0], s.normal[1], s.normal[2]), x(s.uAxis[0], s.uAxis[1], s.uAxis[2]);
  if (axis.isZeroLength()) return false;
  axis.normalize();
  if (x.isZeroLength()) x = axis.perpVector();
  x.normalize();
  const OdGeVector3d y = axis.crossProduct(x);
  const double major = std::fabs(s.radius), minor = std::fabs(s.minor);
  if (!(minor > 0)) return false;
  const bool lemon = s.radius < 0 && major < minor, apple = s.radius > 0 && major < minor;
  const double a = lemon || apple ? std::acos(major / minor) : 0;
  double start = -pi, end = pi;
  if (lemon) {
    start = -a;
    end = a;
  } else if (apple) {
    start = a;
    end = 2 * pi - a;
  }
  const bool reversedAxis = apple ? s.minor > 0 : s.minor < 0;
  const OdGePoint3d centre(s.root[0], s.root[1], s.root[2]);
  return revolvedArc(centre + x * major, lemon || apple ? -x : x, lemon || apple ? -y : y, minor, start, end, centre, reversedAxis ? -axis : axis,
                     out);
}

// The support's NURBS form over the ranges (a plane needs both bounded, a cone its u range).
bool formOf(const Support& s, const ParameterRange& u, const ParameterRange& v, ABc_NURBSSurface& out)
{
  if (s.kind == Support::kSpline) {
    out = ABc_NURBSSurface(s.spline);
    return out.pointCount() > 0;
  }
  if (s.kind == Support::kSphere) return sphereForm(s, out);
  if (s.kind == Support::kTorus) return torusForm(s, out);
  if (s.kind == Support::kCone) {
    BsplineSurface form;
    if (!proceduralsurface::cone(s.base, s.sine, s.cosine, u, v, form)) return false;
    out = ABc_NURBSSurface(form);
    return out.pointCount() > 0;
  }
  if (s.kind != Support::kPlane || !boundedRange(u) || !boundedRange(v)) return false;
  // The plane through its root along its u direction and the normal's cross with it (the other
  // way for "reverse_v").
  OdGeVector3d n(s.normal[0], s.normal[1], s.normal[2]), a(s.uAxis[0], s.uAxis[1], s.uAxis[2]);
  if (n.isZeroLength()) return false;
  n.normalize();
  if (a.isZeroLength()) a = n.perpVector();
  a.normalize();
  OdGeVector3d b = n.crossProduct(a);
  if (s.reverseV) b = -b;
  const OdGePoint3d root(s.root[0], s.root[1], s.root[2]);
  OdGePoint3d corners[4];
  for (int k = 0; k < 4; ++k) corners[k] = root + a * (k % 2 ? u.high : u.low) + b * (k / 2 ? v.high : v.low);
  const double uKnots[4] = {u.low, u.low, u.high, u.high}, vKnots[4] = {v.low, v.low, v.high, v.high};
  out = ABc_NURBSSurface(corners, 2, 2, uKnots, 4, vKnots, 4);
  return true;
}

// The range of a direction's knots; whether it is closed (so flagged, or its first and last
// rows of control points the same, as a full turn's are).
void rangeOf(const ABc_NURBSSurface& s, bool u, double& low, double& high, bool& closed)
{
  low = u ? s.startParamU() : s.startParamV();
  high = u ? s.endParamU() : s.endParamV();
  closed = ((u ? s.propertiesU() : s.propertiesV()) & 2) != 0;
  const int rows = u ? s.countU() : s.countV(), across = u ? s.countV() : s.countU();
  bool same = rows > 1 && across > 0;
  for (int k = 0; k < across && same; ++k) {
    const AUXpPoint a = u ? s.controlPoint(0, k) : s.controlPoint(k, 0), b = u ? s.controlPoint(rows - 1, k) : s.controlPoint(k, rows - 1);
    same = a.toPoint().isEqualTo(b.toPoint());
  }
  closed = (closed || same) && high > low;
}

// The surface's iso-parameter curve at u = c (a curve in v) or v = c (a curve in u).
bool isoCurve(const ABc_NURBSSurface& s, bool constantU, double c, ABc_NURBSCurve& out)
{
  const ABc_KnotVector* across = constantU ? s.knotsOfU() : s.knotsOfV();
  const ABc_KnotVector* along = constantU ? s.knotsOfV() : s.knotsOfU();
  if (!across || !along || across->empty() || along->empty()) return false;
  const int n = constantU ? s.countV() : s.countU(), m = constantU ? s.countU() : s.countV();
  std::vector<AUXpPoint> row(static_cast<std::size_t>(m)), points(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) {
    for (int i = 0; i < m; ++i) row[std::size_t(i)] = constantU ? s.controlPoint(i, k) : s.controlPoint(k, i);
    const ABc_NURBSCurve line(row.data(), m, across->knots(), across->knotCount());
    if (!line.evaluateHomogeneous(c, points[std::size_t(k)])) return false;
  }
  out = ABc_NURBSCurve(points.data(), n, along->knots(), along->knotCount());
  return out.controlPointCount() == n;
}

// The closed curve over three of its periods: the period before, itself and the one after,
// joined at its ends (knots of the degree's multiplicity there). The curve itself when its end
// knots are not clamped.
ABc_NURBSCurve threePeriods(const ABc_NURBSCurve& c)
{
  const int n = c.controlPointCount(), p = c.degree(), count = c.knotCount();
  const double* k = c.knots();
  if (p < 1 || count != n + p + 1 || k[0] != k[p] || k[count - 1] != k[count - 1 - p]) return c;
  const double period = c.endParam() - c.startParam();
  std::vector<double> knots;
  std::vector<AUXpPoint> points;
  for (int copy = -1; copy <= 1; ++copy) {
    // The start knot p + 1 times first, p times at each join; the end knot p + 1 times last.
    const int first = copy == -1 ? 0 : 1, last = copy == 1 ? count : count - p - 1;
    for (int i = first; i < last; ++i) knots.push_back(k[i] + copy * period);
    for (int i = copy == -1 ? 0 : 1; i < n; ++i) points.push_back(c.controlPoint(i));
  }
  return ABc_NURBSCurve(points.data(), int(points.size()), knots.data(), int(knots.size()));
}

// The curve as a B-spline curve block of dimension 3.
void toBlock(const ABc_NURBSCurve& c, BsplineCurve& out)
{
  out = BsplineCurve();
  out.degree = c.degree();
  out.closure = c.isClosed() ? 1 : 0;
  out.knots.assign(c.knots(), c.knots() + c.knotCount());
  for (int i = 0; i < c.controlPointCount(); ++i) {
    OdGePoint3d point;
    double weight = 1;
    c.controlPointAt(i, point, weight);
    out.points.insert(out.points.end(), {point.x, point.y, point.z});
    out.weights.push_back(weight);
    out.rational = out.rational || std::fabs(weight - 1) > 1e-12;
  }
  if (!out.rational) out.weights.clear();
}

// The knot tolerance of a parameter-space curve read (its knots are matched within it).
constexpr double kReadKnotTolerance = 1e-9;

// The tolerance narrowed to a third of the curve's smallest non-zero knot span, so that no two
// of its distinct knots fall within it.
double narrowedKnotTolerance(const BsplineCurve& pcurve)
{
  double tolerance = kReadKnotTolerance;
  for (std::size_t i = 1; i < pcurve.knots.size(); ++i) {
    const double span = pcurve.knots[i] - pcurve.knots[i - 1];
    if (span > 0) tolerance = std::min(tolerance, span / 3);
  }
  return tolerance;
}

// The parameter-space curve on the surface: false when it is not iso-parametric. The surface's
// curve takes the knot tolerance given, which the split to the curve's span matches knots with.
bool compose(const BsplineCurve& pcurve, const ABc_NURBSSurface& surface, const std::vector<double>& summary, double knotTolerance,
             BsplineCurve& out)
{
  const std::size_t n = pcurve.points.size() / 2;
  if (n < 2) return false;
  const auto at = [&](std::size_t i, int k) { return pcurve.points[2 * i + std::size_t(k)]; };
  int fixed = -1;  // 0: constant u, 1: constant v
  for (int k = 0; k < 2 && fixed < 0; ++k) {
    bool constant = true;
    for (std::size_t i = 1; i < n && constant; ++i) constant = std::fabs(at(i, k) - at(i - 1, k)) <= 1e-6;
    if (constant) fixed = k;
  }
  if (fixed < 0) return false;
  // The constant value, inside the surface's range where it is closed that way.
  double low = 0, high = 0;
  bool closed = false;
  rangeOf(surface, fixed == 0, low, high, closed);
  for (std::size_t i = 0; i < n; ++i)
    if (!std::isfinite(at(i, 0)) || !std::isfinite(at(i, 1))) return false;
  double c = at(0, fixed);
  if (closed) {
    const double period = high - low;
    c = low + std::fmod(std::fmod(c - low, period) + period, period);
  }
  ABc_NURBSCurve curve;
  if (!isoCurve(surface, fixed == 0, c, curve)) return false;
  // The span of the other coordinate, brought into the range where the surface is closed.
  const double s0 = at(0, 1 - fixed), s1 = at(n - 1, 1 - fixed);
  double lo = std::min(s0, s1), hi = std::max(s0, s1);
  rangeOf(surface, fixed != 0, low, high, closed);
  if (closed) {
    const double period = high - low;
    if (lo < low) {
      if (low - lo <= 1e-10)
        lo = low;
      else {
        const double shift = std::ceil((low - lo) / period) * period;
        lo += shift;
        hi += shift;
      }
    } else if (hi > high) {
      const double shift = std::ceil((hi - high) / period) * period;
      lo -= shift;
      hi -= shift;
    }
    if (lo < curve.startParam() - 1e-10 || hi > curve.endParam() + 1e-10) curve = threePeriods(curve);
  }
  if (std::fabs((curve.endParam() - curve.startParam()) - (hi - lo)) > 1e-10) {
    ABc_NURBSCurve part;
    if (!curve.restrictedTo(lo, hi, part, knotTolerance)) throw ABException(ABException::kSplitCurveError, "a parameter-space curve outside its surface");
    curve = std::move(part);
  }
  // From the curve's first point to its last.
  if (s1 < s0) curve.reverse();
  if (summary.size() >= 2) {
    const double first = summary.front(), last = summary.back(), start = curve.startParam(), end = curve.endParam();
    if (std::fabs((last - first) - (end - start)) <= 1e-10 && std::fabs(first - start) > 1e-10) {
      std::vector<double> knots(curve.knots(), curve.knots() + curve.knotCount());
      for (double& k : knots) k += first - start;
      curve.knotVector()->setKnots(knots.data());
    }
  }
  toBlock(curve, out);
  return true;
}

// The box of a parameter-space curve's control points.
void controlBox(const BsplineCurve& pcurve, ParameterRange& u, ParameterRange& v)
{
  for (std::size_t i = 0; 2 * i + 1 < pcurve.points.size(); ++i) {
    const double x = pcurve.points[2 * i], y = pcurve.points[2 * i + 1];
    u.low = i == 0 ? x : std::min(u.low, x);
    u.high = i == 0 ? x : std::max(u.high, x);
    v.low = i == 0 ? y : std::min(v.low, y);
    v.high = i == 0 ? y : std::max(v.high, y);
  }
  u.lowBounded = u.highBounded = v.lowBounded = v.highBounded = pcurve.points.size() >= 2;
  // The box of an iso-parametric curve has no width in its fixed direction: widened a little
  // there (plane and cone forms are linear that way, so any width gives the same curve).
  for (ParameterRange* r : {&u, &v})
    if (!(r->high - r->low > 1e-9 * (1 + std::fabs(r->low)))) {
      const double margin = 1e-3 * (1 + std::fabs(r->low));
      r->low -= margin;
      r->high += margin;
    }
}

}  // namespace

bool rebuildIntcurveApproximation(FieldCursor f, std::int32_t version, const std::vector<double>& summary, BsplineCurve& out, int depth)
{
  // The surfaces are passed first and read for their forms only as needed (a spline one may
  // hold curves rebuilt in turn).
  const FieldCursor atFirst(f);
  skipSurfaceDefinition(f, version, depth);
  const FieldCursor atSecond(f);
  skipSurfaceDefinition(f, version, depth);
  BsplineCurve pcurves[2];
  for (BsplineCurve& pcurve : pcurves) pcurve.read(f, 2, version);
  ABc_NURBSSurface form;
  if (pcurves[0].degree > 0 && formOf(readSupport(atFirst, version, depth + 1), ParameterRange(), ParameterRange(), form) &&
      compose(pcurves[0], form, summary, narrowedKnotTolerance(pcurves[0]), out))
    return true;
  if (pcurves[1].degree == 0) return false;
  const Support second = readSupport(atSecond, version, depth + 1);
  if (second.kind == Support::kNone) return false;
  ParameterRange u, v;
  if (second.kind == Support::kPlane || second.kind == Support::kCone) controlBox(pcurves[1], u, v);
  if (second.kind == Support::kCone) v = ParameterRange();
  if (!formOf(second, u, v, form)) return false;
  // A cone's form with a cosine not below 0 runs over the generator range negated: a curve's
  // u is the form's -u.
  if (second.kind == Support::kCone && second.cosine > 1e-8)
    for (std::size_t i = 0; 2 * i < pcurves[1].points.size(); ++i) pcurves[1].points[2 * i] = -pcurves[1].points[2 * i];
  return compose(pcurves[1], form, summary, kReadKnotTolerance, out);
}

bool helixApproximation(const double root[3], const double radius1[3], const double radius2[3], const double pitch[3], double start, double end,
                        BsplineCurve& out)
{
  const double pi = 3.14159265358979323846;
  out = BsplineCurve();
  const OdGeVector3d r1(radius1[0], radius1[1], radius1[2]), r2(radius2[0], radius2[1], radius2[2]), p(pitch[0], pitch[1], pitch[2]);
  if (!std::isfinite(start) || !std::isfinite(end) || !(end > start) || p.isZeroLength()) return false;
  const double turns = (end - start) / (2 * pi);
  if (!(turns <= 5000)) return false;
  const int n = std::max(10, int(turns * 20));
  const OdGeVector3d turned = p.crossProduct(r1);
  const double sense = !turned.isZeroLength() && !r2.isZeroLength() && turned.normal().isEqualTo(r2.normal()) ? 1 : -1;
  const OdGePoint3d centre(root[0], root[1], root[2]);
  for (int i = 0; i < n; ++i) {
    const double t = start + i * (end - start) / (n - 1);
    const OdGeVector3d radial = OdGeVector3d(r1).rotateBy(sense * t, p);
    const OdGePoint3d sample = centre + radial + p * (i * turns / (n - 1) + start / (2 * pi));
    out.points.insert(out.points.end(), {sample.x, sample.y, sample.z});
  }
  out.degree = 3;
  out.knots.assign(4, start);
  for (int j = 1; j <= n - 4; ++j) out.knots.push_back(start + (end - start) * j / (n - 3));
  out.knots.insert(out.knots.end(), 4, end);
  return true;
}

bool helixIntcurveApproximation(FieldCursor& f, std::int32_t version, BsplineCurve& out)
{
  if (version >= 21500) f.integer("data version");
  double range[2] = {0, 0}, root[3], radius1[3], radius2[3], pitch[3];
  bool bounded = true;
  for (double& end : range) bounded = f.bound(&end, version, "helix range") && bounded;
  f.position(root, "helix root");
  f.position(radius1, "helix radius vector");
  f.position(radius2, "helix radius vector");
  f.position(pitch, "helix pitch vector");
  return bounded && helixApproximation(root, radius1, radius2, pitch, range[0], range[1], out);
}

}  // namespace ACIS
