// The B-spline form of procedural spline surfaces built from their definitions.
#include "modeler/acis/AcisProceduralSurface.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "modeler/acis/AcisBsplineSurface.h"
#include "modeler/acis/AcisNurbsCurve.h"
#include "modeler/acis/AcisNurbsEllipse.h"
#include "modeler/acis/AcisNurbsSurface.h"

namespace ACIS {

namespace {

const double kFullTurn = 6.283185307179586;
// The largest control net a sweep of one curve along another is built with: the product of two
// counts that each the data bound (beyond it the surface has no B-spline form here).
const std::uint64_t kLargestNet = std::uint64_t(1) << 22;

OdGePoint3d asPoint(const double xyz[3]) { return OdGePoint3d(xyz[0], xyz[1], xyz[2]); }
OdGeVector3d asVector(const double xyz[3]) { return OdGeVector3d(xyz[0], xyz[1], xyz[2]); }

OdGeInterval intervalOf(const ParameterRange& range)
{
  OdGeInterval interval;
  if (range.lowBounded) interval.setLower(range.low);
  if (range.highBounded) interval.setUpper(range.high);
  return interval;
}

// [start, end] overridden by the range; a curve whose interval becomes its own negated is
// reversed and its knots mapped onto the new interval.
void overrideInterval(ABc_NURBSCurve& curve, const ParameterRange& range, double& start, double& end)
{
  start = curve.startParam();
  end = curve.endParam();
  bool reversed = false;
  rangeFromInterval(intervalOf(range), start, end, reversed);
  if (!reversed) return;
  curve.reverse();
  curve.knotVector()->reparametrize(start, end);
}

// The point of a straight at t.
OdGePoint3d straightPoint(const CurveDefinition& c, double t) { return asPoint(c.origin) + asVector(c.direction) * t; }

// The NURBS form of an ellipse over [0, 2 pi] overridden by the range, or of an intcurve's
// B-spline; false for a curve without one. start and end: its interval (with the reversal rule).
bool nurbsOf(const CurveDefinition& c, const ParameterRange& range, ABc_NURBSCurve& out, double& start, double& end)
{
  if (c.kind == CurveDefinition::kEllipse) {
    OdGeVector3d major = asVector(c.majorAxis), normal = asVector(c.direction);
    const double radius = major.length();
    if (!(radius > 0) || !(normal.length() > 0)) return false;
    major /= radius;
    normal.normalize();
    const OdGeEllipArc3d arc(asPoint(c.origin), major, normal.crossProduct(major), radius, radius * c.ratio);
    double a = 0, b = kFullTurn;
    bool reversed = false;
    rangeFromInterval(intervalOf(range), a, b, reversed);
    ABc_EllipseParams params;
    params.arc = &arc;
    params.startAngle = a;
    params.endAngle = b;
    out = ABc_NURBSEllipse(params);
  } else if (c.kind == CurveDefinition::kIntcurve && c.hasBspline) {
    out = ABc_NURBSCurve(c.bspline);
  } else {
    return false;
  }
  if (out.controlPointCount() < 2) return false;
  overrideInterval(out, range, start, end);
  return true;
}

// A straight's interval: its range when bounded at both ends, else its own.
bool straightInterval(const CurveDefinition& c, const ParameterRange& range, double& start, double& end)
{
  if (range.lowBounded && range.highBounded) {
    start = range.low;
    end = range.high;
    return true;
  }
  start = c.start;
  end = c.end;
  return c.startBounded && c.endBounded;
}

// A circular arc of a sweep at one spine parameter: about centre, normal the arc's axis, angle
// 0 along reference, from start to end.
struct SectionArc
{
  OdGePoint3d centre;
  OdGeVector3d normal, reference;
  double radius = 0, start = 0, end = 0;
};

// The surface swept by the arcs along the spine: arcs at the spine's distinct knots and, within
// each span, at as many equal steps as its degree, each with as many segments as the widest
// needs, joined linearly along the spine; u the arcs' angle (anglesAsParameter) or [0, 1], v
// the spine parameter. False when an arc is missing or the net would exceed 2^22 points.
bool sweepArcs(const ABc_NURBSCurve& spine, const std::function<bool(double, SectionArc&)>& arcAt, bool anglesAsParameter, BsplineSurface& out)
{
  const int degree = spine.degree();
  if (spine.controlPointCount() == 0 || degree < 1) return false;
  std::vector<double> distinct;
  for (int k = 0; k < spine.knotCount(); ++k) {
    const double knot = spine.knots()[k];
    if (knot < spine.startParam() || knot > spine.endParam()) continue;
    if (distinct.empty() || knot > distinct.back()) distinct.push_back(knot);
  }
  if (distinct.size() < 2 || std::uint64_t(distinct.size()) * std::uint64_t(degree) * 9 > kLargestNet) return false;
  std::vector<double> at;
  for (std::size_t k = 0; k + 1 < distinct.size(); ++k)
    for (int step = 0; step < degree; ++step) at.push_back(distinct[k] + (distinct[k + 1] - distinct[k]) * step / degree);
  at.push_back(distinct.back());
  std::vector<SectionArc> sections(at.size());
  int segments = 1;
  for (std::size_t k = 0; k < at.size(); ++k) {
    if (!arcAt(at[k], sections[k]) || !(sections[k].end > sections[k].start)) return false;
    segments = std::max(segments, segmentCountForSweep(sections[k].end - sections[k].start));
  }
  std::vector<ABc_NURBSEllipse> arcs;
  arcs.reserve(at.size());
  for (const SectionArc& section : sections) {
    const OdGeVector3d minor = section.normal.crossProduct(section.reference).normal();
    const OdGeEllipArc3d circle(section.centre, section.reference, minor, section.radius, section.radius, section.start, section.end);
    ABc_EllipseParams params;
    params.arc = &circle;
    params.startAngle = section.start;
    params.endAngle = section.end;
    params.mode = anglesAsParameter ? 1 : 2;
    params.minimumSegments = segments;
    arcs.emplace_back(params);
    if (arcs.back().controlPointCount() == 0 || arcs.back().controlPointCount() != arcs.front().controlPointCount()) return false;
  }
  // u the angle (the arcs' control points), v the spine parameter (the sections).
  const int nu = arcs.front().controlPointCount(), nv = int(arcs.size());
  std::vector<AUXpPoint> net(std::size_t(nu) * std::size_t(nv));
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i) net[std::size_t(i) + std::size_t(j) * std::size_t(nu)] = arcs[std::size_t(j)].controlPoint(i);
  std::vector<double> vKnots;
  vKnots.push_back(at.front());
  vKnots.insert(vKnots.end(), at.begin(), at.end());
  vKnots.push_back(at.back());
  const ABc_NURBSCurve& first = arcs.front();
  const ABc_NURBSSurface surface(net.data(), nu, nv, first.knots(), first.knotCount(), vKnots.data(), int(vKnots.size()));
  return surface.toBsplineSurface(out);
}

// The nearest point to point of an elliptic cone or cylinder (base ellipse, sine and cosine of
// its half angle): the generator at angle a runs from the ellipse point E(a) along
// -(sine (E(a) - centre) + cosine major n); the angle whose generator passes nearest is found
// by sampling and refined by golden-section search, the point is the foot on that generator.
bool nearestOnEllipticCone(const CurveDefinition& base, double sine, double cosine, const OdGePoint3d& point, OdGePoint3d& out)
{
  const OdGeVector3d majorAxis = asVector(base.majorAxis), normal = asVector(base.direction);
  const double major = majorAxis.length();
  if (!(major > 0) || !(std::fabs(base.ratio) > 0) || normal.isZeroLength()) return false;
  const OdGeVector3d n = normal.normal(), a = majorAxis / major, b = n.crossProduct(a).normal() * (major * std::fabs(base.ratio));
  const OdGePoint3d centre = asPoint(base.origin);
  // The foot on the generator at angle t and its squared distance.
  const auto foot = [&](double t, OdGePoint3d& at) {
    const OdGePoint3d e = centre + a * (major * std::cos(t)) + b * std::sin(t);
    const OdGeVector3d d = -((e - centre) * sine + n * (cosine * major));
    at = e + d * ((point - e).dotProduct(d) / d.lengthSqrd());
    return (point - at).lengthSqrd();
  };
  const double pi = 3.14159265358979323846;
  const int samples = 72;
  const double step = 2 * pi / samples;
  OdGePoint3d at;
  double best = 0, bestDistance = foot(0, at);
  for (int k = 1; k < samples; ++k) {
    const double distance = foot(k * step, at);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = k * step;
    }
  }
  double low = best - step, high = best + step;
  const double ratio = (std::sqrt(5.0) - 1) / 2;
  for (int k = 0; k < 80; ++k) {
    const double x1 = high - ratio * (high - low), x2 = low + ratio * (high - low);
    if (foot(x1, at) < foot(x2, at))
      high = x2;
    else
      low = x1;
  }
  foot((low + high) / 2, out);
  return true;
}

// The point of a blend support nearest to point: a plane's or straight's foot, the nearest
// point of a sphere, circular or elliptic cone or cylinder or torus, an ellipse's or intcurve's point at
// the point's parameter on it; none for other supports or a point where the nearest is not one
// (on an axis, at a centre).
bool contactPoint(const BlendSupport& support, const OdGePoint3d& point, OdGePoint3d& out)
{
  const OdGePoint3d origin = asPoint(support.origin);
  const OdGeVector3d axis = asVector(support.axis);
  if (support.kind == BlendSupport::kOther) return false;
  if (support.kind == BlendSupport::kEllipticCone) return nearestOnEllipticCone(support.curve, support.sine, support.cosine, point, out);
  if (support.kind == BlendSupport::kSphere) {
    const OdGeVector3d v = point - origin;
    if (v.isZeroLength()) return false;
    out = origin + v.normal() * std::fabs(support.radius);
    return true;
  }
  if (support.kind == BlendSupport::kCurve) {
    // The curve's point at the parameter of the point.
    const CurveDefinition& c = support.curve;
    if (c.kind == CurveDefinition::kEllipse) {
      const OdGeVector3d major = asVector(c.majorAxis);
      if (major.isZeroLength() || !(std::fabs(c.ratio) > 0)) return false;
      const double length = major.length();
      const OdGeVector3d normal = asVector(c.direction);
      if (normal.isZeroLength()) return false;
      const OdGeEllipArc3d ellipse(asPoint(c.origin), major / length, normal.normal().crossProduct(major / length).normal(), length,
                                   length * std::fabs(c.ratio));
      out = ellipse.evalPoint(ellipse.paramOf(point));
      return true;
    }
    if (!c.hasBspline) return false;
    const ABc_NURBSCurve nurbs(c.bspline);
    if (nurbs.controlPointCount() == 0) return false;
    OdGeNurbCurve3d geCurve;
    nurbs.toGeNurbCurve(geCurve);
    out = geCurve.evalPoint(geCurve.paramOf(point));
    return true;
  }
  if (axis.isZeroLength()) return false;
  const OdGeVector3d n = axis.normal();
  switch (support.kind) {
    case BlendSupport::kPlane: out = point - n * (point - origin).dotProduct(n); return true;
    case BlendSupport::kStraight: out = origin + n * (point - origin).dotProduct(n); return true;
    default: break;
  }
  // The radial direction of the point about the axis.
  OdGeVector3d radial = point - origin;
  radial -= n * radial.dotProduct(n);
  if (radial.isZeroLength()) return false;
  radial.normalize();
  const double radius = std::fabs(support.radius);
  if (support.kind == BlendSupport::kTorus) {
    const OdGePoint3d middle = origin + radial * radius;
    const OdGeVector3d v = point - middle;
    if (v.isZeroLength()) return false;
    out = middle + v.normal() * std::fabs(support.minor);
    return true;
  }
  // A cone: the generator through the base circle's point along -(cosine n + sine radial).
  const OdGePoint3d base = origin + radial * radius;
  const OdGeVector3d generator = -(n * support.cosine + radial * support.sine);
  if (generator.isZeroLength()) return false;
  const OdGeVector3d g = generator.normal();
  out = base + g * (point - base).dotProduct(g);
  return true;
}

}  // namespace

namespace proceduralsurface {

bool revolution(const CurveDefinition& profile, const double root[3], const double direction[3], const ParameterRange& uRange,
                const ParameterRange& vRange, BsplineSurface& out)
{
  ABc_NURBSCurve curve;
  double a = 0, b = 0;
  if (profile.kind == CurveDefinition::kStraight) {
    if (profile.startBounded && profile.endBounded) {
      const OdGeInterval own(profile.start, profile.end);
      curve = ABc_NURBSCurve(straightPoint(profile, profile.start), straightPoint(profile, profile.end), &own);
    } else if (uRange.lowBounded && uRange.highBounded) {
      const OdGeInterval range(uRange.low, uRange.high);
      curve = ABc_NURBSCurve(straightPoint(profile, uRange.low), straightPoint(profile, uRange.high), &range);
    } else {
      // A line without end points revolves into no finite surface.
      return false;
    }
    overrideInterval(curve, uRange, a, b);
  } else if (!nurbsOf(profile, uRange, curve, a, b)) {
    return false;
  }
  double c = 0, d = kFullTurn;
  bool reversed = false;
  rangeFromInterval(intervalOf(vRange), c, d, reversed);
  OdGeVector3d axis = asVector(direction);
  if (!(d > c) || d - c > kFullTurn * (1 + 1e-12) || !(axis.length() > 0)) return false;
  axis.normalize();
  const ABc_NURBSSurface surface(asPoint(root), axis, curve, a, b, c, d);
  return surface.toBsplineSurface(out);
}

bool sum(const CurveDefinition& a, const CurveDefinition& b, const double sumPoint[3], const ParameterRange& uRange,
         const ParameterRange& vRange, BsplineSurface& out)
{
  const bool aStraight = a.kind == CurveDefinition::kStraight, bStraight = b.kind == CurveDefinition::kStraight;
  if (aStraight && bStraight) return false;
  const OdGePoint3d base = asPoint(sumPoint);
  double s = 0, e = 0, curveStart = 0, curveEnd = 0;
  ABc_NURBSCurve curve;
  if (aStraight || bStraight) {
    const CurveDefinition& line = aStraight ? a : b;
    const ParameterRange& lineRange = aStraight ? uRange : vRange;
    if (!straightInterval(line, lineRange, s, e)) return false;
    if (!nurbsOf(aStraight ? b : a, aStraight ? vRange : uRange, curve, curveStart, curveEnd)) return false;
    const OdGeVector3d p0 = straightPoint(line, s) - base, p1 = straightPoint(line, e) - base;
    const ABc_NURBSSurface surface = aStraight ? ABc_NURBSSurface(p0, p1, s, e, curve) : ABc_NURBSSurface(curve, p0, p1, s, e);
    return surface.toBsplineSurface(out);
  }
  ABc_NURBSCurve other;
  if (!nurbsOf(a, uRange, curve, curveStart, curveEnd) || !nurbsOf(b, vRange, other, s, e)) return false;
  if (std::uint64_t(curve.controlPointCount()) * std::uint64_t(other.controlPointCount()) > kLargestNet) return false;
  return ABc_NURBSSurface(curve, other, base).toBsplineSurface(out);
}

bool offset(const BsplineSurface& base, double distance, const ParameterRange& uRange, const ParameterRange& vRange,
            BsplineSurface& out)
{
  if (base.null) return false;
  const ABc_NURBSSurface source(base);
  ABc_NURBSSurface moved(source, distance, source.startParamU(), source.endParamU(), source.startParamV(), source.endParamV());
  if (uRange.lowBounded && uRange.highBounded && vRange.lowBounded && vRange.highBounded) {
    ABc_NURBSSurface part;
    if (!moved.restrictedTo(uRange.low, uRange.high, vRange.low, vRange.high, part)) return false;
    if (!part.toBsplineSurface(out)) return false;
    return true;
  }
  if (!moved.toBsplineSurface(out)) return false;
  out.closureU = base.closureU;
  out.closureV = base.closureV;
  out.singularityU = base.singularityU;
  out.singularityV = base.singularityV;
  return true;
}

namespace {

// The cone's NURBS form (see cone below) as the toolkit's surface.
bool coneForm(const CurveDefinition& base, double sine, double cosine, const ParameterRange& uRange, const ParameterRange& vRange,
              ABc_NURBSSurface& out)
{
  const double pi = 3.14159265358979323846;
  if (base.kind != CurveDefinition::kEllipse) return false;
  const OdGeVector3d majorAxis = asVector(base.majorAxis);
  const double major = majorAxis.length(), minor = major * std::fabs(base.ratio);
  const OdGeVector3d normal = asVector(base.direction);
  if (!(major > 0) || !(minor > 0) || normal.isZeroLength()) return false;
  const OdGeVector3d n = normal.normal(), a = majorAxis / major, b = n.crossProduct(a).normal();
  const OdGePoint3d centre = asPoint(base.origin);
  if (!(std::fabs(cosine) > 1e-8)) {
    // A plane: through the centre along the major and minor axes, over the box.
    if (!uRange.lowBounded || !uRange.highBounded || !vRange.lowBounded || !vRange.highBounded) return false;
    if (!(uRange.high > uRange.low) || !(vRange.high > vRange.low)) return false;
    OdGePoint3d corners[4];
    for (int k = 0; k < 4; ++k) corners[k] = centre + a * (k % 2 ? uRange.high : uRange.low) + b * (k / 2 ? vRange.high : vRange.low);
    const double uKnots[4] = {uRange.low, uRange.low, uRange.high, uRange.high}, vKnots[4] = {vRange.low, vRange.low, vRange.high, vRange.high};
    out = ABc_NURBSSurface(corners, 2, 2, uKnots, 4, vKnots, 4);
    return true;
  }
  if (!uRange.lowBounded || !uRange.highBounded || !(uRange.low < uRange.high)) return false;
  const OdGeEllipArc3d section(centre, a, b, major, minor, -pi, pi);
  const OdGeNurbCurve3d ring(section);
  const int k = ring.numControlPoints();
  if (k < 2 || ring.numKnots() != k + ring.degree() + 1) return false;
  // The generator range, and the rows at its ends: the section moved along the axis and scaled
  // by 1 - sine t, the apex where that reaches 0.
  const double g0 = cosine >= 0 ? -uRange.high : uRange.low, g1 = cosine >= 0 ? -uRange.low : uRange.high;
  const bool cone = std::fabs(sine) > 1e-8;
  std::vector<AUXpPoint> net(std::size_t(2 * k));
  for (int i = 0; i < 2; ++i) {
    const double t = i == 0 ? g0 : g1;
    const bool apex = cone && t * sine >= 1 - 1e-10;
    const double scale = 1 - sine * t;
    for (int j = 0; j < k; ++j) {
      const OdGePoint3d point = apex ? centre - n * (major * cosine / sine) : centre + (ring.controlPointAt(j) - centre) * scale - n * (t * cosine * major);
      net[std::size_t(i + 2 * j)] = AUXpPoint(point, ring.weightAt(j));
    }
  }
  const double uKnots[4] = {g0, g0, g1, g1};
  std::vector<double> vKnots;
  const double first = ring.knotAt(0), last = ring.knotAt(ring.numKnots() - 1);
  if (!(last > first)) return false;
  for (int i = 0; i < ring.numKnots(); ++i) vKnots.push_back(-pi + 2 * pi * (ring.knotAt(i) - first) / (last - first));
  out = ABc_NURBSSurface(net.data(), 2, k, uKnots, 4, vKnots.data(), int(vKnots.size()));
  return true;
}

}  // namespace

bool cone(const CurveDefinition& base, double sine, double cosine, const ParameterRange& uRange, const ParameterRange& vRange, BsplineSurface& out)
{
  ABc_NURBSSurface form;
  return coneForm(base, sine, cosine, uRange, vRange, form) && form.toBsplineSurface(out);
}

bool offsetOfEllipticCylinder(const CurveDefinition& base, double sine, double cosine, const ParameterRange& uRange, double distance,
                              bool reverse, BsplineSurface& out)
{
  const double pi = 3.14159265358979323846;
  if (base.kind != CurveDefinition::kEllipse || !(std::fabs(sine) <= 1e-8) || !(std::fabs(cosine) > 1e-8) || !(std::fabs(base.ratio - 1) > 1e-8))
    return false;
  ABc_NURBSSurface cylinder;
  if (!coneForm(base, sine, cosine, uRange, ParameterRange(), cylinder)) return false;
  // The offset runs over the u range itself (the generator's knots mapped onto it).
  ABc_NURBSSurface moved(cylinder, distance, uRange.low, uRange.high, -pi, pi), part;
  if (reverse) moved.reverseU();
  if (!moved.restrictedTo(uRange.low, uRange.high, -pi, pi, part)) return false;
  return part.toBsplineSurface(out);
}

bool helix(const Helix& h, BsplineSurface& out)
{
  const ParameterRange& u = h.uRange;
  const ParameterRange& v = h.vRange;
  OdGeVector3d pitch = asVector(h.pitch);
  const double pitchLength = pitch.length();
  if (!u.lowBounded || !u.highBounded || !v.lowBounded || !v.highBounded || !(v.high > v.low) || !(pitchLength > 0)) return false;
  const OdGeVector3d axis = pitch / pitchLength, r1 = asVector(h.radius1), r2 = asVector(h.radius2);
  const OdGeVector3d line = r1 * h.coefficients[0] + r2 * h.coefficients[1] + axis * h.coefficients[2];
  const OdGePoint3d start = asPoint(h.root) + r1;
  const OdGeInterval range(u.low, u.high);
  const ABc_NURBSCurve segment(start + line * u.low, start + line * u.high, &range);
  const double sense = r2.isCodirectionalTo(pitch.crossProduct(r1)) ? 1.0 : -1.0;
  const double t0 = v.low, t1 = v.high, turns = (t1 - t0) / kFullTurn;
  // 20 rows a turn, at least 10; a range of more than 5,000 turns is refused (its net would not
  // be bounded by the data).
  const double wanted = std::floor(turns * 20);
  if (!(wanted <= 1e5)) return false;
  const int n = std::max(10, int(wanted));
  std::vector<AUXpPoint> net;
  net.reserve(2 * std::size_t(n));
  for (int i = 0; i < n; ++i) {
    const double t = t0 + i * (t1 - t0) / (n - 1);
    const OdGeMatrix3d turn = OdGeMatrix3d::translation(pitch * (i * turns / (n - 1) + t0 / kFullTurn)) *
                              OdGeMatrix3d::rotation(sense * t, axis, asPoint(h.root));
    for (int k = 0; k < 2; ++k) net.push_back(segment.controlPoint(k).transformedBy(turn));
  }
  std::vector<double> knots(4, t0);
  for (int j = 1; j <= n - 4; ++j) knots.push_back(t0 + (t1 - t0) * j / (n - 3));
  knots.insert(knots.end(), 4, t1);
  const ABc_NURBSSurface surface(net.data(), 2, n, segment.knots(), segment.knotCount(), knots.data(), int(knots.size()));
  return surface.toBsplineSurface(out);
}

bool pipe(const CurveDefinition& spine, const CurveDefinition& reference, double radius, const ParameterRange& angles, BsplineSurface& out)
{
  const double pi = 3.14159265358979323846;
  if (!spine.hasBspline || !reference.hasBspline || !(std::fabs(radius) > 0)) return false;
  const ABc_NURBSCurve path(spine.bspline), guide(reference.bspline);
  if (guide.controlPointCount() == 0) return false;
  const double a0 = angles.lowBounded ? angles.low : -pi, a1 = angles.highBounded ? angles.high : pi;
  if (!(a1 > a0) || !(a1 - a0 <= 2 * pi + 1e-12)) return false;
  return sweepArcs(
      path,
      [&](double x, SectionArc& arc) {
        OdGePoint3d toward;
        if (!path.evaluate(x, arc.centre) || !guide.evaluate(x, toward)) return false;
        arc.normal = path.unitTangent(x);
        if (arc.normal.isZeroLength()) return false;
        if (radius < 0) arc.normal = -arc.normal;
        arc.reference = toward - arc.centre;
        arc.reference -= arc.normal * arc.reference.dotProduct(arc.normal);
        if (!(arc.reference.length() > 1e-10)) return false;
        arc.reference.normalize();
        arc.radius = std::fabs(radius);
        arc.start = a0;
        arc.end = a1;
        return true;
      },
      true, out);
}

bool rollingBall(const RollingBall& blend, BsplineSurface& out)
{
  const double pi = 3.14159265358979323846;
  if (!(std::fabs(blend.radius) > 0)) return false;
  // The spine: an ellipse's arc over [0, 2 pi] overridden by the blend's interval and then its
  // v range, in 20 equal steps; else the spine's B-spline form.
  ABc_NURBSCurve path;
  if (blend.spine.kind == CurveDefinition::kEllipse) {
    double start = 0, end = 2 * pi;
    for (const ParameterRange* range : {&blend.interval, &blend.vRange}) {
      if (range->lowBounded) start = range->low;
      if (range->highBounded) end = range->high;
    }
    if (!(end > start) || !(end - start <= 2 * pi + 1e-12)) return false;
    const OdGeVector3d normal = asVector(blend.spine.direction), major = asVector(blend.spine.majorAxis);
    if (normal.isZeroLength() || major.isZeroLength()) return false;
    const double radius = major.length();
    const OdGeEllipArc3d ellipse(asPoint(blend.spine.origin), major / radius, normal.normal().crossProduct(major / radius).normal(), radius,
                                 radius * std::fabs(blend.spine.ratio), start, end);
    ABc_EllipseParams params;
    params.arc = &ellipse;
    params.startAngle = start;
    params.endAngle = end;
    ABc_NURBSEllipse arc(params);
    if (arc.controlPointCount() == 0) return false;
    path = arc;
    const double step = (end - start) / 20;
    for (int k = 1; k < 20; ++k) {
      const double x = start + k * step;
      bool near = false;
      for (int i = 0; i < path.knotCount(); ++i) near = near || std::fabs(path.knots()[i] - x) < step / 10;
      if (!near) path = ABc_NURBSCurve(path, x, 0);
    }
  } else if (blend.spine.hasBspline) {
    path = ABc_NURBSCurve(blend.spine.bspline);
  } else {
    return false;
  }
  if (path.controlPointCount() == 0) return false;
  const double tolerance = blend.fitTolerance > 1e-10 ? blend.fitTolerance : 1e-10;
  return sweepArcs(
      path,
      [&](double x, SectionArc& arc) {
        OdGeVector3d d[2];
        if (!path.derivatives(x, 1, d)) return false;
        const OdGePoint3d spinePoint = OdGePoint3d::kOrigin + d[0];
        OdGePoint3d left, right;
        if (!contactPoint(blend.left, spinePoint, left) || !contactPoint(blend.right, spinePoint, right)) return false;
        const OdGeVector3d tangent = d[1].isZeroLength() ? OdGeVector3d::kZAxis : d[1].normal();
        OdGeVector3d normal = (spinePoint - left).crossProduct(spinePoint - right);
        normal = normal.length() <= tolerance ? tangent : normal.normal();
        if (normal.dotProduct(tangent) < 0) normal = -normal;
        // Angles of the contact points about the circle (angle 0 along the normal's
        // perpendicular vector).
        const OdGeVector3d reference = normal.perpVector().normal();
        const auto angleOf = [&](const OdGePoint3d& point, const OdGeVector3d& axis) {
          const OdGeVector3d v = point - spinePoint;
          double angle = std::atan2(v.dotProduct(axis.crossProduct(reference)), v.dotProduct(reference));
          if (angle < 0) angle += 2 * pi;
          return angle;
        };
        double s = angleOf(left, normal), e = angleOf(right, normal);
        if (e < s && s - e > pi) e += 2 * pi;
        if ((e < s && s - e <= pi) || (e >= s && e - s > pi)) {
          normal = -normal;
          s = angleOf(left, normal);
          e = angleOf(right, normal);
          if (e < s) e += 2 * pi;
        }
        if (e >= s && e - s <= pi && e - s < 0.001) {
          s -= 0.001;
          e += 0.001;
        }
        arc.centre = spinePoint;
        arc.normal = normal;
        arc.reference = reference;
        arc.radius = std::fabs(blend.radius);
        arc.start = s;
        arc.end = e;
        return true;
      },
      false, out);
}

}  // namespace proceduralsurface

}  // namespace ACIS
