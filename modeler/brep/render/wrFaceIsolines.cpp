// wrFaceIsolines: isolines of ruled faces, spheres, tori and spline faces, clipped in the surface's
// parameters.
#include "modeler/brep/render/wrFaceIsolines.h"
#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include "geometry/OdGeCurve3d.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeNurbSurface.h"
#include "graphics/gi/OdGiCommonDraw.h"
#include "graphics/gi/OdGiGeometry.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "modeler/acis/AcisSurfaceGeometry.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/OdBrBrepFaceTraverser.h"
#include "modeler/brep/OdBrEdge.h"
#include "modeler/brep/OdBrErrorStatus.h"
#include "modeler/brep/OdBrFace.h"
#include "modeler/brep/OdBrFaceLoopTraverser.h"
#include "modeler/brep/OdBrLoop.h"
#include "modeler/brep/OdBrLoopEdgeTraverser.h"
#include "modeler/brep/OdBrVertex.h"
#include "modeler/brep/render/wrColorGuard.h"
#include "modeler/brep/render/wrModelTransformGuard.h"
#include "modeler/brep/render/wrFaceSurface.h"
#include "runtime/OdError.h"

namespace
{
const double kIsoPi = 3.141592653589793;
const double kIsoTwoPi = 2 * kIsoPi;

// One loop of the face in the surface's parameters, its periodic parameters unwrapped along the
// loop (each step less than half a turn), and how many turns it makes in v (about the axis) and
// in u (round a torus's tube).
struct IsoLoop
{
  std::vector<OdGePoint2d> points;
  int turns = 0;
  int turnsU = 0;
};

// The face's loops as parameter polylines; false when an edge cannot be evaluated. A loop of
// one vertex (a cone's apex) gives nothing.
bool collectLoops(const OdBrFace& face, const wrFaceSurface& surface, std::vector<IsoLoop>& loops,
                  std::vector<OdGePoint3d>& points3d)
{
  OdBrFaceLoopTraverser faceLoops;
  if (faceLoops.setFace(face) != odbrOK) return true;  // a face without loops: the whole surface
  for (; !faceLoops.done(); faceLoops.next()) {
    OdBrLoopEdgeTraverser coedges;
    const int status = coedges.setLoop(faceLoops.getLoop());
    if (status == odbrDegenerateTopology) continue;
    if (status != odbrOK) return false;
    IsoLoop loop;
    double v = 0.0;
    for (; !coedges.done(); coedges.next()) {
      const std::unique_ptr<OdGeCurve3d> curve(coedges.createOrientedCurve());
      if (!curve) {
        // Only an edge without a curve at one point (an apex) may be passed over.
        const OdBrEdge edge = coedges.getEdge();
        OdBrVertex v1, v2;
        OdGePoint3d p1, p2;
        if (edge.getCurveType() != 55 || !edge.getVertex1(v1) || !edge.getVertex2(v2) || !v1.getPoint(p1) ||
            !v2.getPoint(p2) || !p1.isEqualTo(p2))
          return false;
        continue;
      }
      OdGeInterval range;
      curve->getInterval(range);
      const double t0 = range.lowerBound(), t1 = range.upperBound();
      if (!std::isfinite(t0) || !std::isfinite(t1)) return false;
      const int n = curve->type() == OdGe::kEllipArc3d ? std::max(8, int(std::ceil(64 * std::fabs(t1 - t0) / kIsoTwoPi))) : 8;
      for (int i = loop.points.empty() ? 0 : 1; i <= n; ++i) {
        const OdGePoint3d p = curve->evalPoint(t0 + (t1 - t0) * i / n);
        OdGePoint2d uv = surface.param(p, v);
        if (!loop.points.empty() && surface.periodicV()) {
          while (uv.y - loop.points.back().y > kIsoPi) uv.y -= kIsoTwoPi;
          while (uv.y - loop.points.back().y < -kIsoPi) uv.y += kIsoTwoPi;
        }
        if (!loop.points.empty() && surface.periodicU()) {
          while (uv.x - loop.points.back().x > kIsoPi) uv.x -= kIsoTwoPi;
          while (uv.x - loop.points.back().x < -kIsoPi) uv.x += kIsoTwoPi;
        }
        v = uv.y;
        loop.points.push_back(uv);
        points3d.push_back(p);
      }
    }
    if (loop.points.size() < 2) continue;
    loop.turns = int(std::lround((loop.points.back().y - loop.points.front().y) / kIsoTwoPi));
    loop.turnsU = int(std::lround((loop.points.back().x - loop.points.front().x) / kIsoTwoPi));
    loops.push_back(std::move(loop));
  }
  return true;
}

// On a torus or a spline closed both ways, the side of its loops a face lies on in the
// parameters: 1 on their left (its normal is u x v), -1 on their right.
int sideOfLoops(const wrFaceSurface& s)
{
  return s.kind == wrFaceSurface::kTorus ? s.torusFaceSide() : s.alongUv ? 1 : -1;
}

double cross2(const OdGeVector2d& a, const OdGeVector2d& b)
{
  return a.x * b.y - a.y * b.x;
}

// How a face on a surface closed both ways lies: on which side of its loops, whether its u
// seam is a pole (a spline whose tube reaches its axis there), which no way in the face crosses,
// and the loop it is cut open along, if any: the one loop about the axis of a face without a
// pole, which then lies on both sides of it.
struct RoundFace
{
  int side = 1;
  bool poleU = false;
  const IsoLoop* cut = nullptr;

  RoundFace(const std::vector<IsoLoop>& loops, int faceSide, bool pole) : side(faceSide), poleU(pole)
  {
    if (pole) return;
    int turning = 0;
    for (const IsoLoop& loop : loops) {
      if (loop.turnsU != 0) return;
      if (loop.turns != 0) ++turning, cut = &loop;
    }
    if (turning != 1) cut = nullptr;
  }
};

// Whether the point of the parameters lies in a face on a surface closed both ways: the first
// loop side met on the straight way from it to the nearest middle of a loop side (each taken a
// whole turn either way as needed, in u only where no pole is in the way) tells, by the way the
// loop crosses that way.
bool insideRound(const std::vector<IsoLoop>& loops, const RoundFace& face, const OdGePoint2d& p)
{
  const int side = face.side, turnsU = face.poleU ? 0 : 1;
  auto shiftTo = [&](const OdGePoint2d& q) {
    return OdGeVector2d(turnsU * kIsoTwoPi * std::round((q.x - p.x) / kIsoTwoPi), kIsoTwoPi * std::round((q.y - p.y) / kIsoTwoPi));
  };
  OdGePoint2d target;
  double best = 1e300;
  for (const IsoLoop& loop : loops)
    for (size_t i = 1; i < loop.points.size(); ++i) {
      const OdGePoint2d &a = loop.points[i - 1], &b = loop.points[i];
      if (a.isEqualTo(b)) continue;
      OdGePoint2d middle(0.5 * (a.x + b.x), 0.5 * (a.y + b.y));
      middle -= shiftTo(middle);
      if (p.distanceTo(middle) < best) best = p.distanceTo(middle), target = middle;
    }
  if (!(best < 1e300)) return false;
  const OdGeVector2d way = target - p;
  double first = 1.0 + 1e-9;
  bool inside = false;
  for (const IsoLoop& loop : loops)
    for (size_t i = 1; i < loop.points.size(); ++i) {
      const OdGePoint2d &a = loop.points[i - 1], &b = loop.points[i];
      const OdGeVector2d along = b - a;
      const double across = cross2(way, along);
      if (!(std::fabs(across) > 1e-300)) continue;
      const OdGeVector2d near = shiftTo(OdGePoint2d(0.5 * (a.x + b.x), 0.5 * (a.y + b.y)));
      for (int du = -turnsU; du <= turnsU; ++du)
        for (int dv = -1; dv <= 1; ++dv) {
          const OdGeVector2d off = (a - p) - near - OdGeVector2d(kIsoTwoPi * du, kIsoTwoPi * dv);
          const double t = cross2(off, along) / across, on = cross2(off, way) / across;
          if (t > 1e-12 && t < first && on >= 0.0 && on < 1.0) {
            first = t;
            inside = &loop == face.cut || side * across > 0;
          }
        }
    }
  return inside;
}

// The pieces of the line of constant u (fixed 0) or v (fixed 1) at the value given that lie in
// a face on a surface closed both ways, as ranges of the other parameter: from start once round
// when no loop crosses the line and it lies inside, else from each crossing into the face to the
// next one out of it (past start + 2 pi where the line passes start on the way). A line of
// constant v from a pole at start runs to it again: the pieces end there.
std::vector<std::pair<double, double>> piecesRound(const std::vector<IsoLoop>& loops, const RoundFace& face, int fixed,
                                                   double at, double start)
{
  const int side = face.side;
  std::vector<std::pair<double, double>> pieces;
  if (loops.empty()) {
    pieces.emplace_back(start, start + kIsoTwoPi);
    return pieces;
  }
  // Off the value asked by a hair, so that the line never passes exactly through a loop point.
  const double c = at + 1e-9;
  struct Crossing
  {
    double t;
    bool enters;
  };
  std::vector<Crossing> crossings;
  for (const IsoLoop& loop : loops)
    for (size_t i = 1; i < loop.points.size(); ++i) {
      const OdGePoint2d &a = loop.points[i - 1], &b = loop.points[i];
      const double a0 = fixed == 0 ? a.x : a.y, b0 = fixed == 0 ? b.x : b.y;
      const double a1 = fixed == 0 ? a.y : a.x, b1 = fixed == 0 ? b.y : b.x;
      // The line's first value a whole number of turns from c at or above the side's lower end.
      const double level = c + kIsoTwoPi * std::ceil((std::min(a0, b0) - c) / kIsoTwoPi);
      if ((a0 <= level) == (b0 <= level)) continue;
      const double t = a1 + (b1 - a1) * (level - a0) / (b0 - a0);
      // Moving along the line, the loop's side crosses it into the face when the face lies on
      // the side of the loop the line runs to.
      const double across = fixed == 0 ? b0 - a0 : a0 - b0;
      const double along = t - kIsoTwoPi * std::floor((t - start) / kIsoTwoPi);
      // The loop a face is cut open along is left and entered again where it crosses the line.
      if (&loop == face.cut) crossings.push_back({along, false});
      crossings.push_back({along, &loop == face.cut || side * across > 0});
    }
  if (crossings.empty()) {
    const OdGePoint2d probe = fixed == 0 ? OdGePoint2d(c, start + kIsoPi) : OdGePoint2d(start + kIsoPi, c);
    if (insideRound(loops, face, probe)) pieces.emplace_back(start, start + kIsoTwoPi);
    return pieces;
  }
  std::stable_sort(crossings.begin(), crossings.end(), [](const Crossing& p, const Crossing& q) { return p.t < q.t; });
  const size_t n = crossings.size();
  if (face.poleU && fixed == 1) {
    // From the pole to the pole: inside at the start when the first crossing leaves the face.
    double from = start;
    bool inside = !crossings.front().enters;
    for (const Crossing& crossing : crossings) {
      if (inside && !crossing.enters) pieces.emplace_back(from, crossing.t);
      if (crossing.enters) from = crossing.t;
      inside = crossing.enters;
    }
    if (inside) pieces.emplace_back(from, start + kIsoTwoPi);
    return pieces;
  }
  for (size_t i = 0; i < n; ++i) {
    const Crossing &in = crossings[i], &out = crossings[(i + 1) % n];
    if (in.enters && !out.enters) pieces.emplace_back(in.t, out.t + (i + 1 == n ? kIsoTwoPi : 0.0));
  }
  return pieces;
}

// The end of a closed spline's u range on the side of a face whose loops turn about its axis
// by the turns given: the face lies left of its loops about its normal.
double splinePole(const wrFaceSurface& s, int turns)
{
  return (turns > 0) == s.alongUv ? s.openLow : s.openHigh;
}

// The u intervals inside the face along the line of constant v: the loops' crossings paired in
// order, a loop that turns about the axis closed at the apex or the pole on the face's side.
std::vector<double> crossingsAtV(const std::vector<IsoLoop>& loops, const wrFaceSurface& surface, double at, bool& bounded)
{
  // The line is moved off the angle asked by a hair, so that it never passes exactly through a
  // boundary sample (a vertex on the seam at angle 0, say), where a crossing would count twice
  // or not at all.
  const double v = at + 1e-9;
  std::vector<double> us;
  int turns = 0;
  for (const IsoLoop& loop : loops) {
    turns += loop.turns;
    for (size_t i = 1; i < loop.points.size(); ++i) {
      const OdGePoint2d& a = loop.points[i - 1];
      const OdGePoint2d& b = loop.points[i];
      const double lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
      for (double t = v + kIsoTwoPi * std::ceil((lo - v) / kIsoTwoPi); t < hi; t += kIsoTwoPi) {
        if (t < lo) continue;
        us.push_back(a.x + (b.x - a.x) * (t - a.y) / (b.y - a.y));
      }
    }
  }
  bounded = true;
  if (loops.empty()) {
    // A face without loops covers the whole surface: a sphere from pole to pole.
    if (surface.kind != wrFaceSurface::kSphere) bounded = false;
    us = {-0.5 * kIsoPi, 0.5 * kIsoPi};
    return us;
  }
  if (us.size() % 2 == 1) {
    if (surface.kind == wrFaceSurface::kSphere) {
      // The face lies left of its loops seen from its normal: north of a loop running east
      // when the normal points outwards.
      us.push_back((turns > 0) == surface.outward ? 0.5 * kIsoPi : -0.5 * kIsoPi);
    } else if (surface.kind == wrFaceSurface::kRuled && surface.slope != 0.0) {
      us.push_back(-surface.radius / surface.slope);
    } else if (surface.kind == wrFaceSurface::kSpline && surface.splinePoleAt(splinePole(surface, turns))) {
      us.push_back(splinePole(surface, turns));
    } else {
      bounded = false;
    }
  }
  std::sort(us.begin(), us.end());
  return us;
}

bool insideFace(const std::vector<IsoLoop>& loops, const wrFaceSurface& surface, double u, double v)
{
  bool bounded = true;
  const std::vector<double> us = crossingsAtV(loops, surface, v, bounded);
  if (!bounded) return false;
  for (size_t i = 0; i + 1 < us.size(); i += 2)
    if (u >= us[i] && u <= us[i + 1]) return true;
  return false;
}

void arcThrough(const wrFaceSurface& s, double u0, double v0, double u1, double v1, OdGiGeometry& geometry)
{
  geometry.circularArc(s.point(u0, v0), s.point(0.5 * (u0 + u1), 0.5 * (v0 + v1)), s.point(u1, v1));
}

// The lines of constant v (rulings, meridians) at the angles given.
void drawAtV(const std::vector<IsoLoop>& loops, const wrFaceSurface& s, double v, OdGiGeometry& geometry)
{
  bool bounded = true;
  const std::vector<double> us = crossingsAtV(loops, s, v, bounded);
  if (!bounded) return;
  for (size_t i = 0; i + 1 < us.size(); i += 2) {
    const double u0 = us[i], u1 = us[i + 1];
    if (u1 - u0 <= 1e-9 * (1 + std::fabs(u0))) continue;
    if (s.kind == wrFaceSurface::kRuled) {
      const OdGePoint3d ends[2] = {s.point(u0, v), s.point(u1, v)};
      geometry.polyline(2, ends);
    } else {
      arcThrough(s, u0, v, u1, v, geometry);
    }
  }
}

// The v intervals inside the face along the line of constant u (v periodic): the whole turn
// (whole set) when no loop crosses the line and it lies inside, else the pieces between the
// loops' crossings that lie inside and are longer than `shortest`.
std::vector<std::pair<double, double>> intervalsAtU(const std::vector<IsoLoop>& loops, const wrFaceSurface& s, double u,
                                                    double shortest, bool& whole)
{
  std::vector<std::pair<double, double>> pieces;
  whole = false;
  std::vector<double> vs;
  for (const IsoLoop& loop : loops)
    for (size_t i = 1; i < loop.points.size(); ++i) {
      const OdGePoint2d& a = loop.points[i - 1];
      const OdGePoint2d& b = loop.points[i];
      if ((a.x <= u) == (b.x <= u)) continue;
      double v = a.y + (b.y - a.y) * (u - a.x) / (b.x - a.x);
      v -= kIsoTwoPi * std::floor((v + kIsoPi) / kIsoTwoPi);
      vs.push_back(v);
    }
  if (vs.empty()) {
    whole = insideFace(loops, s, u, 0.0);
    if (whole) pieces.emplace_back(0.0, kIsoTwoPi);
    return pieces;
  }
  std::sort(vs.begin(), vs.end());
  for (size_t i = 0; i < vs.size(); ++i) {
    const double v0 = vs[i], v1 = i + 1 < vs.size() ? vs[i + 1] : vs[0] + kIsoTwoPi;
    if (v1 - v0 <= shortest) continue;
    if (insideFace(loops, s, u, 0.5 * (v0 + v1))) pieces.emplace_back(v0, v1);
  }
  return pieces;
}

// A sphere's parallel at latitude u: the whole circle or its arcs inside the face.
void drawParallel(const std::vector<IsoLoop>& loops, const wrFaceSurface& s, double u, OdGiGeometry& geometry)
{
  const double r = s.radius * std::cos(u);
  const OdGePoint3d centre = s.origin + s.axis * (s.radius * std::sin(u));
  if (!(r > 1e-10)) return;
  bool whole = false;
  const auto pieces = intervalsAtU(loops, s, u, 1e-9, whole);
  if (whole) {
    geometry.circle(centre, r, s.axis);
    return;
  }
  for (const auto& piece : pieces) arcThrough(s, u, piece.first, u, piece.second, geometry);
}
// A torus face's isolines: circles round the tube at the angles about the axis given by lines,
// circles about the axis at the angles round the tube given by rounds, each whole or cut to the
// arcs inside the face.
void drawTorusFace(const std::vector<IsoLoop>& loops, const wrFaceSurface& s, int lines, int rounds, OdGiGeometry& geometry)
{
  const RoundFace side(loops, sideOfLoops(s), false);
  for (int k = 0; k < lines; ++k) {
    const double v = kIsoTwoPi * k / lines;
    for (const auto& piece : piecesRound(loops, side, 1, v, -kIsoPi)) {
      if (piece.second - piece.first >= kIsoTwoPi - 1e-10) {
        const OdGeVector3d round = s.ref * std::cos(v) + s.side * std::sin(v);
        geometry.circle(s.origin + round * s.radius, s.minorRadius, round.crossProduct(s.axis));
      } else if (piece.second - piece.first > 1e-9) {
        arcThrough(s, piece.first, v, piece.second, v, geometry);
      }
    }
  }
  for (int k = 0; k < rounds; ++k) {
    const double u = kIsoTwoPi * k / rounds > kIsoPi ? kIsoTwoPi * k / rounds - kIsoTwoPi : kIsoTwoPi * k / rounds;
    for (const auto& piece : piecesRound(loops, side, 0, u, 0.0)) {
      if (piece.second - piece.first >= kIsoTwoPi - 1e-10)
        geometry.circle(s.origin + s.axis * (s.minorRadius * std::sin(u)), s.radius + s.minorRadius * std::cos(u), s.axis);
      else if (piece.second - piece.first > 1e-6)
        arcThrough(s, u, piece.first, u, piece.second, geometry);
    }
  }
}

// Whether b bends off the chord a..c by more than the deviation.
bool bendsOff(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, double deviation)
{
  const OdGeVector3d chord = c - a;
  const double length = chord.length();
  if (!(length > 0.0)) return b.distanceTo(a) > deviation;
  return chord.crossProduct(b - a).length() / length > deviation;
}

// One iso-curve of a spline surface between two parameters of the running one (u constant when
// alongV), sampled to the deviation: 16 equal steps, each halved while its middle point bends
// off the chord, at most 1024 steps in all.
void drawSplineIsoline(const wrFaceSurface& s, bool alongV, double at, double t0, double t1, double deviation,
                       OdGiGeometry& geometry)
{
  auto eval = [&](double t) { return alongV ? s.point(at, t) : s.point(t, at); };
  struct Sample
  {
    double t;
    OdGePoint3d p;
  };
  std::vector<Sample> samples;
  const int start = 16, most = 1024;
  for (int i = 0; i <= start; ++i) {
    const double t = t0 + (t1 - t0) * i / start;
    samples.push_back({t, eval(t)});
  }
  for (int pass = 0; pass < 6 && int(samples.size()) <= most; ++pass) {
    std::vector<Sample> finer{samples.front()};
    bool split = false;
    for (size_t i = 1; i < samples.size(); ++i) {
      const double tm = 0.5 * (samples[i - 1].t + samples[i].t);
      const OdGePoint3d pm = eval(tm);
      if (int(samples.size() + finer.size()) < most && bendsOff(samples[i - 1].p, pm, samples[i].p, deviation)) {
        finer.push_back({tm, pm});
        split = true;
      }
      finer.push_back(samples[i]);
    }
    samples.swap(finer);
    if (!split) break;
  }
  std::vector<OdGePoint3d> points;
  points.reserve(samples.size());
  for (const Sample& sample : samples) points.push_back(sample.p);
  geometry.polyline(OdInt32(points.size()), points.data());
}

// The crossings of the loops with the line where coordinate (0: u, 1: v) has the value given,
// as values of the other coordinate, in order.
std::vector<double> splineCrossings(const std::vector<IsoLoop>& loops, int coordinate, double at)
{
  std::vector<double> ts;
  for (const IsoLoop& loop : loops)
    for (size_t i = 1; i < loop.points.size(); ++i) {
      const OdGePoint2d& a = loop.points[i - 1];
      const OdGePoint2d& b = loop.points[i];
      const double a0 = coordinate == 0 ? a.x : a.y, b0 = coordinate == 0 ? b.x : b.y;
      const double a1 = coordinate == 0 ? a.y : a.x, b1 = coordinate == 0 ? b.y : b.x;
      if ((a0 <= at) == (b0 <= at)) continue;
      ts.push_back(a1 + (b1 - a1) * (at - a0) / (b0 - a0));
    }
  std::sort(ts.begin(), ts.end());
  return ts;
}

// The box of the loops' parameters.
void loopBox(const std::vector<IsoLoop>& loops, OdGePoint2d& low, OdGePoint2d& high)
{
  low.set(1e300, 1e300);
  high.set(-1e300, -1e300);
  for (const IsoLoop& loop : loops)
    for (const OdGePoint2d& p : loop.points) {
      low.set(std::min(low.x, p.x), std::min(low.y, p.y));
      high.set(std::max(high.x, p.x), std::max(high.y, p.y));
    }
}

// a - 1 lines of constant u and b - 1 of constant v spread evenly across the box (its own sides
// are edges), each cut to the pieces inside the loops (their crossings paired in order) and
// handed to draw as (0 for constant u, the value, the other parameter's range).
void acrossBox(const std::vector<IsoLoop>& loops, const OdGePoint2d& low, const OdGePoint2d& high, int a, int b,
               const std::function<void(int, double, double, double)>& draw)
{
  const int counts[2] = {a, b};
  const double lows[2] = {low.x, low.y}, highs[2] = {high.x, high.y};
  for (int coordinate = 0; coordinate < 2; ++coordinate) {
    const int n = counts[coordinate];
    const double width = highs[coordinate] - lows[coordinate];
    if (n <= 0 || !(width > 0.0)) continue;
    for (int k = 1; k < n; ++k) {
      const double at = lows[coordinate] + width * k / n;
      // Crossed a hair off the value, so that the line never passes exactly through a loop
      // point (a vertex on it), where a crossing would count twice or not at all.
      const std::vector<double> ts = splineCrossings(loops, coordinate, at + 1e-9 * width);
      for (size_t i = 0; i + 1 < ts.size(); i += 2)
        if (ts[i + 1] - ts[i] > 1e-9 * (1 + std::fabs(ts[i]))) draw(coordinate, at, ts[i], ts[i + 1]);
    }
  }
}

// A spline face's isolines: a lines of constant u and b of constant v spread evenly over the box
// of its loops (the box's own sides left out, as they are its edges), each cut to the pieces
// inside the loops.
void drawSplineFace(const std::vector<IsoLoop>& loops, const wrFaceSurface& s, int a, int b, double deviation,
                    OdGiGeometry& geometry)
{
  if (s.splineClosedU) {
    // Closed both ways: a lines of constant u and b of constant v spread evenly round, each the
    // whole turn or cut to the pieces inside the face.
    if (!(deviation > 0.0)) {
      double size = 0.0;
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) size = std::max(size, s.point(kIsoPi * (i / 2.0 - 1), kIsoPi * j / 2).distanceTo(s.point(-kIsoPi, 0)));
      deviation = std::max(1e-3 * size, 1e-12);
    }
    const RoundFace side(loops, sideOfLoops(s), s.splinePoleAt(-kIsoPi));
    for (int k = side.poleU ? 1 : 0; k < a; ++k) {
      const double u = -kIsoPi + kIsoTwoPi * k / a;
      for (const auto& piece : piecesRound(loops, side, 0, u, 0.0))
        if (piece.second - piece.first > 1e-9) drawSplineIsoline(s, true, u, piece.first, piece.second, deviation, geometry);
    }
    for (int k = 0; k < b; ++k) {
      const double v = kIsoTwoPi * k / b;
      for (const auto& piece : piecesRound(loops, side, 1, v, -kIsoPi))
        if (piece.second - piece.first > 1e-9) drawSplineIsoline(s, false, v, piece.first, piece.second, deviation, geometry);
    }
    return;
  }
  if (loops.empty()) return;
  OdGePoint2d low, high;
  loopBox(loops, low, high);
  if (!(deviation > 0.0)) {
    // A context that allows any deviation: a thousandth of the face's size.
    double size = 0.0;
    for (double x : {low.x, high.x})
      for (double y : {low.y, high.y}) size = std::max(size, s.point(x, y).distanceTo(s.point(0.5 * (low.x + high.x), 0.5 * (low.y + high.y))));
    deviation = std::max(1e-3 * size, 1e-12);
  }
  if (s.splineClosed) {
    // Closed in v: b lines of constant v spread round the turn (the seam is no edge) and a lines
    // of constant u across the box of the loops, reaching to the pole on the face's side.
    int turns = 0;
    for (const IsoLoop& loop : loops) turns += loop.turns;
    if (turns != 0) {
      const double pole = splinePole(s, turns);
      low.x = std::min(low.x, pole);
      high.x = std::max(high.x, pole);
    }
    for (int k = 0; k < b; ++k) {
      const double v = kIsoTwoPi * k / b;
      bool bounded = true;
      const std::vector<double> us = crossingsAtV(loops, s, v, bounded);
      if (!bounded) continue;
      for (size_t i = 0; i + 1 < us.size(); i += 2)
        if (us[i + 1] - us[i] > 1e-9 * (1 + std::fabs(us[i]))) drawSplineIsoline(s, false, v, us[i], us[i + 1], deviation, geometry);
    }
    for (int k = 1; k < a && high.x > low.x; ++k) {
      const double u = low.x + (high.x - low.x) * k / a;
      bool whole = false;
      for (const auto& piece : intervalsAtU(loops, s, u, 1e-9, whole))
        drawSplineIsoline(s, true, u, piece.first, piece.second, deviation, geometry);
    }
    return;
  }
  acrossBox(loops, low, high, a, b, [&](int coordinate, double at, double t0, double t1) {
    drawSplineIsoline(s, coordinate == 0, at, t0, t1, deviation, geometry);
  });
}

// With explicit counts, a cylinder's or cone's circles of constant height: n of them spread
// evenly across the heights of its loops (reaching to the apex of a cone closed there), each
// whole or cut to the arcs inside the face; sampled to the deviation on an elliptical one.
void drawRuledCircles(const std::vector<IsoLoop>& loops, const wrFaceSurface& s, int n, double deviation, OdGiGeometry& geometry)
{
  if (n <= 0 || loops.empty()) return;
  OdGePoint2d low, high;
  loopBox(loops, low, high);
  int turns = 0;
  for (const IsoLoop& loop : loops) turns += loop.turns;
  if (turns != 0 && s.slope != 0.0) {
    const double apex = -s.radius / s.slope;
    low.x = std::min(low.x, apex);
    high.x = std::max(high.x, apex);
  }
  for (int k = 1; k <= n && high.x > low.x; ++k) {
    const double u = low.x + (high.x - low.x) * k / (n + 1);
    const double r = s.radius + s.slope * u;
    if (!(std::fabs(r) > 1e-10 * s.radius)) continue;
    bool whole = false;
    const auto pieces = intervalsAtU(loops, s, u, 1e-9, whole);
    if (whole && s.ratio == 1.0) {
      geometry.circle(s.origin + s.axis * u, std::fabs(r), s.axis);
      continue;
    }
    for (const auto& piece : pieces) {
      if (s.ratio == 1.0)
        arcThrough(s, u, piece.first, u, piece.second, geometry);
      else
        drawSplineIsoline(s, true, u, piece.first, piece.second, deviation, geometry);
    }
  }
}

// The line counts of a spline face: with explicit counts one more than asked in each open
// direction (the box's sides take two of them) and those asked round each closed one; without,
// those asked, or none when the surface is a single ruled strip (two rows of control points in
// v). The counts asked are the spline's own u and v; a and b those of the face's parameters.
void splineCounts(const wrFaceSurface& s, int u, int v, bool explicitCounts, int& a, int& b)
{
  if (s.transposed) std::swap(u, v);
  a = explicitCounts && !s.splineClosedU ? u + 1 : u;
  b = explicitCounts && !s.splineClosed ? v + 1 : v;
  if (!explicitCounts && s.spline && s.spline->type() == OdGe::kNurbSurface &&
      static_cast<const OdGeNurbSurface&>(*s.spline).numControlPointsInV() == 2)
    a = b = 0;
}
}  // namespace

wrFaceIsolines::wrFaceIsolines(int uCount, int vCount, bool explicitCounts, bool wireFlag)
    : m_uCount(uCount), m_vCount(vCount), m_explicitCounts(explicitCounts), m_wireFlag(wireFlag)
{
}

int wrFaceIsolines::draw(const OdBrBrep& brep, OdGiCommonDraw* context) const
{
  if (!context) return 0;
  // Counts beyond what a drawing holds are cut: the lines are drawn one by one.
  const int lines = std::max(0, std::min(m_vCount, 2047));
  const int parallels = m_explicitCounts ? std::max(0, std::min(m_uCount, 2047)) : lines / 2 - lines / 10 + 1;
  if (lines == 0 && (!m_explicitCounts || parallels == 0)) return 0;
  const wrModelTransformGuard placement(brep, context->geometry());
  OdGiSubEntityTraits& traits = context->subEntityTraits();
  OdGiGeometry& geometry = context->geometry();
  int skipped = 0;
  // The iso-curves of spline faces follow the curve deviation, taken in model units.
  double deviation = context->deviation(kOdGiMaxDevForCurve, OdGePoint3d());
  const double scale = context->geometry().getModelToWorldTransform().scale();
  if (deviation > 0.0 && scale > 0.0) deviation /= scale;
  // One face's isolines; false when the face is skipped. Errors of the model pass out.
  auto drawFace = [&](const OdBrFace& face, OdGsMarker marker) -> bool {
    ACIS::SurfaceGeometry geometryOfFace;
    wrFaceSurface surface;
    // A plane has lines only when the counts are given.
    if (!face.getSurface(geometryOfFace) || (geometryOfFace.kind == ACIS::SurfaceGeometry::kPlane && !m_explicitCounts)) return true;
    std::vector<IsoLoop> loops;
    std::vector<OdGePoint3d> boundary;
    // A spline face is drawn on the model's NURBS surface, the others on their own forms.
    const bool known = geometryOfFace.kind == ACIS::SurfaceGeometry::kNurbs
                           ? surface.setSpline(face.createSurface(), face.isSameSenseAsSurface())
                           : surface.set(geometryOfFace, face.isSameSenseAsSurface());
    if (!known || !collectLoops(face, surface, loops, boundary) || !surface.fits(boundary)) return false;
    const wrColorGuard colour(face, traits);
    traits.setSelectionMarker(marker);
    if (surface.kind == wrFaceSurface::kSpline) {
      int a = 0, b = 0;
      splineCounts(surface, m_explicitCounts ? parallels : std::max(0, std::min(m_uCount, 2047)), lines, m_explicitCounts, a, b);
      drawSplineFace(loops, surface, a, b, deviation, geometry);
      return true;
    }
    if (surface.kind == wrFaceSurface::kTorus) {
      // As many circles about its axis as round its tube (the u count when given).
      drawTorusFace(loops, surface, lines, m_explicitCounts ? parallels : lines, geometry);
      return true;
    }
    if (surface.kind == wrFaceSurface::kPlane) {
      // One more each way than asked, the box's sides left out: the counts asked across it.
      OdGePoint2d low, high;
      loopBox(loops, low, high);
      acrossBox(loops, low, high, parallels + 1, lines + 1, [&](int coordinate, double at, double t0, double t1) {
        const OdGePoint3d ends[2] = {coordinate == 0 ? surface.point(at, t0) : surface.point(t0, at),
                                     coordinate == 0 ? surface.point(at, t1) : surface.point(t1, at)};
        geometry.polyline(2, ends);
      });
      return true;
    }
    const double origin = surface.kind == wrFaceSurface::kSphere ? -kIsoPi : 0.0;
    for (int k = 0; k < lines; ++k) drawAtV(loops, surface, origin + kIsoTwoPi * k / lines, geometry);
    if (surface.kind == wrFaceSurface::kRuled && m_explicitCounts) {
      // An elliptical section is sampled to the deviation, by default a thousandth of the face.
      double size = 0.0;
      for (const OdGePoint3d& p : boundary) size = std::max(size, p.distanceTo(boundary.front()));
      drawRuledCircles(loops, surface, parallels, deviation > 0.0 ? deviation : std::max(1e-3 * size, 1e-12), geometry);
    }
    if (surface.kind == wrFaceSurface::kSphere) {
      // With counts given, one more than asked from pole to pole (the poles taking none).
      const int n = m_explicitCounts ? parallels + 1 : parallels;
      for (int k = 1; k <= n; ++k) drawParallel(loops, surface, -0.5 * kIsoPi + kIsoPi * k / (n + 1), geometry);
    }
    return true;
  };
  try {
    OdBrBrepFaceTraverser faces;
    if (faces.setBrep(brep) != odbrOK) return 0;
    for (OdGsMarker marker = 5; !faces.done(); faces.next(), marker += 4) {
      if (context->regenAbort()) break;
      // A face the model fails on is skipped (the lines it drew stay); the others still draw.
      bool done = false;
      try {
        done = drawFace(faces.getFace(), marker);
      } catch (const OdError&) {
      } catch (const std::exception&) {
      }
      if (!done) ++skipped;
    }
  } catch (const OdError&) {
    // The walk over the faces failed: what was drawn stays.
  }
  return skipped;
}
