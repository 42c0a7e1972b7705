/*
 * Answers the mesher's and the isoline drawing's questions about planes, spheres, cylinders,
 * cones, their elliptical kinds and tori: how fine to step, when a parameter step counts as a seam
 * jump, where poles lie, and which isolines to draw. Each computeMeshSteps reads the render
 * parameters from the context, unless wireMode is set, and turns the edge length and, on curved
 * kinds, the normal angle into u and v steps, where 0 means no limit. Pole flags are worked out on
 * the first hasPole call and kept. Isolines go to the curve sink as lines, arcs or circles, with a
 * scratch arc that is overwritten by each three-point construction.
 */
#include "modeler/brep/mesh/wrAnalyticSurfaces.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include "geometry/OdGeInterval.h"
#include "modeler/brep/mesh/wrRenderParams.h"
#include "modeler/brep/mesh/wrSurfaceHelpers.h"

namespace {

// A grid cell with both sides L / sqrt(2) has a diagonal of L, so dividing steps by this keeps the
// cell's diagonal, and not just its sides, within the longest edge.
const double kSqrt2 = 1.4142135623730951;

// The render parameters of the shaded pass (none, or the isoline pass whose context is not a
// render parameter record: no limits).
wrRenderParams renderParams(const void* context)
{
  // The cast is unchecked: a non-null context must be a wrRenderParams. The computeMeshSteps
  // methods keep to this by passing null when wireMode is set.
  if (context) return *static_cast<const wrRenderParams*>(context);
  wrRenderParams none;
  none.maxEdgeLength = 0.0;
  none.normalAngle = 0.0;
  return none;
}

// The angle step whose chord on a circle of radius r is the longest edge, over the diagonal.
double chord(double length, double r)
{
  // A chord cannot exceed the diameter, so a longer edge length sets no limit, and neither does a
  // length of practically zero. The same test keeps the argument of asin in its domain. For length
  // 1 and radius 1 the step is 2 * asin(0.5) / sqrt(2), about 0.74.
  if (std::fabs(length) > 1e-10 && std::fabs(length / (2.0 * r)) <= 1.0)
    return 2.0 * std::asin(std::fabs(length / (2.0 * r))) / kSqrt2;
  return kWrInfinity;
}

// Takes degrees and gives radians: 15 becomes about 0.262, and more than 360 is held at a full
// turn. A value within 1e-10 of zero means no limit, which lets the chord decide alone in the
// callers' std::min.
double angleLimit(double degrees)
{
  if (std::fabs(degrees) > 1e-10) return std::min(std::max(degrees / 360.0 * kWrTwoPi, 0.0), kWrTwoPi);
  return kWrInfinity;
}

// +infinity (or a value that is not a usable step) means no limit, stored as 0.
double stored(double step) { return std::isfinite(step) && step > 0.0 ? step : 0.0; }

// The step along a ruled surface's axis parameter for the longest edge, over the diagonal.
double axisStep(double length, double parameterScale)
{
  // The scale is the length on the surface that one unit of the parameter covers. An edge length
  // of 1 at scale 2 gives 0.5 / sqrt(2), about 0.354. A zero scale would divide by zero, so it
  // yields no limit.
  if (std::fabs(length) > 1e-10 && std::fabs(parameterScale) > 0.0)
    return stored(std::fabs(length / parameterScale) / kSqrt2);
  return 0.0;
}

bool near(double a, double b, double tol = 1e-10) { return std::fabs(a - b) <= tol; }

void analyticEnvelope(const OdGeSurface& s, OdGeInterval& iu, OdGeInterval& iv)
{
  iu.setTolerance(1e-12);
  iv.setTolerance(1e-12);
  s.getEnvelope(iu, iv);
}

// Two points are enough only because the isolines sent here are straight: both directions on a
// plane, and the rulings of the ruled kinds.
void drawLine(const OdGeSurface& s, const OdGePoint2d& a, const OdGePoint2d& b, wrCurveSink& geometry)
{
  const OdGePoint3d points[2] = {s.evalPoint(a), s.evalPoint(b)};
  geometry.polyline(2, points);
}

// The isoline of the fixed coordinate (u when atU) from start to end as an arc through its end
// points and middle.
void drawArcIsoline(OdGeCircArc3d& scratch, const OdGeSurface& s, bool atU, double at, double start,
                    double end, wrCurveSink& geometry)
{
  // The middle is taken in the parameter, which also settles which of the two arcs between the end
  // points is drawn.
  auto point = [&](double t) { return s.evalPoint(atU ? OdGePoint2d(at, t) : OdGePoint2d(t, at)); };
  wrDrawArcThrough(scratch, point(start), point((start + end) / 2.0), point(end), geometry);
}

// The contour of a loop made of one vertex (an apex or a pole) at u: the line of that u from
// one end of the angle range to the other.
void vertexLoop(double u, double step, bool descending, OdGePoint2dArray& contour)
{
  // A step of no limit, or one too fine for a bounded contour, is replaced.
  if (!(step > 0.0) || !std::isfinite(step) || step > kWrTwoPi) step = kWrTwoPi / 16.0;
  // The floor bounds the walk over v to about 10000 points however fine the requested step is.
  step = std::max(step, kWrTwoPi / 10000.0);
  const OdUInt32 first = contour.length();
  // The sign lets one loop serve both directions: descending runs v from pi to -pi, otherwise from
  // -pi to pi.
  const double sign = descending ? 1.0 : -1.0;
  const double from = sign * kWrPi;
  contour.append(OdGePoint2d(u, from));
  contour.append(OdGePoint2d(u, from - sign * 0.1 * step));
  // The walk stops a tenth of a step short of the far end, where the next append puts its own
  // point. With a step of pi/2, descending, the v values are pi, pi - 0.157, pi/2, 0, -pi/2, -pi +
  // 0.157 and -pi, followed by the first point again.
  for (double v = from - sign * step; sign * v > -kWrPi + 0.1 * step; v -= sign * step)
    contour.append(OdGePoint2d(u, v));
  contour.append(OdGePoint2d(u, -from + sign * 0.1 * step));
  contour.append(OdGePoint2d(u, -from));
  // The closing point is read through the index noted at the start, because the contour may
  // already have held points of earlier loops.
  contour.append(contour[first]);
}

// Pole flags of a surface with an apex: the side of the u range the apex lies on.
OdInt32 apexPoleFlags(const OdGeSurface& s, const OdGePoint3d& apex)
{
  // The apex counts as a pole only when its u lies within 1e-10 of an end of the surface's u
  // range. A cone cut off before its apex therefore gets no flag.
  const OdGePoint2d uv = s.paramOf(apex);
  OdGeInterval iu, iv;
  analyticEnvelope(s, iu, iv);
  if (near(uv.x, iu.lowerBound())) return kWrPoleLowU;
  if (near(uv.x, iu.upperBound())) return kWrPoleHighU;
  return 0;
}

}  // namespace

// The arc (or the whole circle) through three points; three collinear points as a polyline.
static void drawThrough(OdGeCircArc3d& scratch, const OdGePoint3d& a, const OdGePoint3d& b,
                        const OdGePoint3d& c, bool whole, wrCurveSink& geometry)
{
  int status = 0;
  scratch.set(a, b, c, status);
  // A non-zero status means the three points define no circle, so scratch must not be read for a
  // center or radius.
  if (status != 0) {
    const OdGePoint3d points[3] = {a, b, c};
    geometry.polyline(3, points);
  } else if (whole) {
    geometry.circle(a, b, c);
  } else {
    const OdGePoint3d center = scratch.center();
    // The arc is passed as a center, a start direction from the center to the first point, and a
    // signed-by-subtraction sweep taken from the angles of scratch.
    geometry.circularArc(center, scratch.radius(), scratch.normal(), a - center, scratch.endAng() - scratch.startAng());
  }
}

void wrDrawArcThrough(OdGeCircArc3d& scratch, const OdGePoint3d& start, const OdGePoint3d& middle,
                      const OdGePoint3d& end, wrCurveSink& geometry)
{
  drawThrough(scratch, start, middle, end, false, geometry);
}

void wrDrawCircleThrough(OdGeCircArc3d& scratch, const OdGePoint3d& a, const OdGePoint3d& b,
                         const OdGePoint3d& c, wrCurveSink& geometry)
{
  drawThrough(scratch, a, b, c, true, geometry);
}

// ---- plane

double wrPlane::seamJumpU() const { return kWrInfinity; }
// No difference of parameters exceeds an infinite limit, so no step on a plane is taken for a seam
// jump.
double wrPlane::seamJumpV() const { return kWrInfinity; }

OdUInt32 wrPlane::isolineCountU(const wrIsolineSettings& settings) const
{
  // A plane shows isolines only for explicit counts, and n intervals need n + 1 lines: a uCount of
  // 3 gives 4.
  return settings.explicitCounts ? settings.uCount + 1 : 0;
}

OdUInt32 wrPlane::isolineCountV(const wrIsolineSettings& settings) const
{
  return settings.explicitCounts ? settings.vCount + 1 : 0;
}

void wrPlane::drawIsolineAtV(double v, double uStart, double uEnd, wrCurveSink& draw)
{
  drawLine(*m_surface, OdGePoint2d(uStart, v), OdGePoint2d(uEnd, v), draw);
}

void wrPlane::drawIsolineAtU(double u, double vStart, double vEnd, wrCurveSink& draw)
{
  drawLine(*m_surface, OdGePoint2d(u, vStart), OdGePoint2d(u, vEnd), draw);
}

void wrPlane::computeMeshSteps(double& stepU, double& stepV)
{
  // The normal of a plane does not turn, so the angle limit plays no part and the edge length
  // alone sets both steps.
  const double step = std::fabs(renderParams(wireMode ? nullptr : context).maxEdgeLength) / kSqrt2;
  stepU = stepV = step > 1e-10 && std::isfinite(step) ? step : 0.0;
}

// ---- sphere

bool wrSphere::hasPole(OdUInt32 mask) const
{
  // A value of -1 marks flags not yet computed. After the first call the envelope is not read
  // again, so a later change to the surface's range would go unnoticed.
  if (m_poleFlags == -1) {
    OdGeInterval iu, iv;
    analyticEnvelope(*m_surface, iu, iv);
    m_poleFlags = 0;
    // Here u is the latitude, so a pole exists only where the range reaches -pi/2 or pi/2. A
    // sphere trimmed to u from 0 to pi/2 has the high pole alone.
    if (near(iu.lowerBound() + kWrPi / 2.0, 0.0)) m_poleFlags |= kWrPoleLowU;
    if (near(iu.upperBound() - kWrPi / 2.0, 0.0)) m_poleFlags |= kWrPoleHighU;
  }
  // The mask may combine several sides, and one of them being a pole is enough for true.
  return (static_cast<OdUInt32>(m_poleFlags) & mask) != 0;
}

double wrSphere::seamJumpU() const { return kWrInfinity; }
// The limit is three quarters of the period. A step from v = 3.1 to -3.1 differs by 6.2, above
// 4.71, and is a jump across the seam, while a step from 3.1 to 0 is not.
double wrSphere::seamJumpV() const { return m_surface->isClosedInV() ? 1.5 * kWrPi : kWrInfinity; }

OdUInt32 wrSphere::isolineCountU(const wrIsolineSettings& settings) const
{
  if (settings.explicitCounts) return explicitIsolineCount(m_surface->isClosedInU(), settings.uCount);
  const OdUInt32 m = settings.vCount;
  // The count of latitude circles follows from vCount by integer division: 12 gives 6 - 1 + 1 = 6,
  // and 0 still gives 1.
  return m / 2 - m / 10 + 1;
}

OdUInt32 wrSphere::isolineCountV(const wrIsolineSettings& settings) const
{
  if (settings.explicitCounts) return explicitIsolineCount(m_surface->isClosedInV(), settings.vCount);
  return settings.vCount;
}

bool wrSphere::isolineGrid(const wrParamRect*, wrParamGrid& grid, const wrIsolineSettings& settings)
{
  const OdUInt32 a = isolineCountU(settings);
  const OdUInt32 b = isolineCountV(settings);
  grid.originU = a ? -kWrPi / 2.0 : 0.0;
  // The poles take no line, so a circles divide the range into a + 1 bands: 3 circles lie pi/4
  // apart. The meridians close on themselves and need only b steps for a full turn.
  grid.stepU = a ? kWrPi / (a + 1.0) : 0.0;
  grid.originV = b ? -kWrPi : 0.0;
  grid.stepV = b ? kWrTwoPi / b : 0.0;
  return false;
}

void wrSphere::drawIsolineAtV(double v, double uStart, double uEnd, wrCurveSink& draw)
{
  drawArcIsoline(m_arc, *m_surface, false, v, uStart, uEnd, draw);
}

void wrSphere::drawIsolineAtU(double u, double vStart, double vEnd, wrCurveSink& draw)
{
  // Over a full turn the start and end points coincide and could not define an arc, so three
  // separate points of the circle are used instead.
  if (vEnd - vStart >= kWrTwoPi - 1e-10) {
    const OdGePoint3d a = m_surface->evalPoint(OdGePoint2d(u, 0.0));
    const OdGePoint3d b = m_surface->evalPoint(OdGePoint2d(u, kWrPi / 2.0));
    const OdGePoint3d c = m_surface->evalPoint(OdGePoint2d(u, kWrPi));
    // The points at v = 0 and v = pi are opposite each other, so half their distance is the
    // circle's radius. At a pole it vanishes and nothing is drawn.
    if (a.distanceTo(c) / 2.0 > 1e-10) wrDrawCircleThrough(m_arc, a, b, c, draw);
    return;
  }
  drawArcIsoline(m_arc, *m_surface, true, u, vStart, vEnd, draw);
}

void wrSphere::computeMeshSteps(double& stepU, double& stepV)
{
  const wrRenderParams params = renderParams(wireMode ? nullptr : context);
  // Both directions use the sphere's own radius. Circles of latitude are no larger than that, so
  // their chords stay within the bound too.
  stepU = stepV =
      stored(std::min(chord(params.maxEdgeLength, m_surface->radius()), angleLimit(params.normalAngle)));
}

// ---- the ruled kinds

template <class T>
double wrRuledSurface<T>::seamJumpU() const
{
  // The u direction runs along the straight rulings and never closes, so there is no seam to jump.
  return kWrInfinity;
}

template <class T>
double wrRuledSurface<T>::seamJumpV() const
{
  return this->m_surface->isClosedInV() ? 1.5 * kWrPi : kWrInfinity;
}

template <class T>
OdUInt32 wrRuledSurface<T>::isolineCountU(const wrIsolineSettings& settings) const
{
  if (!settings.explicitCounts) return 0;
  return wrSurfaceImpl::explicitIsolineCount(this->m_surface->isClosedInU(), settings.uCount);
}

template <class T>
OdUInt32 wrRuledSurface<T>::isolineCountV(const wrIsolineSettings& settings) const
{
  if (!settings.explicitCounts) return settings.vCount;
  return wrSurfaceImpl::explicitIsolineCount(this->m_surface->isClosedInV(), settings.vCount);
}

template <class T>
bool wrRuledSurface<T>::isolineGrid(const wrParamRect* rect, wrParamGrid& grid,
                                    const wrIsolineSettings& settings)
{
  const OdUInt32 a = isolineCountU(settings);
  const OdUInt32 b = isolineCountV(settings);
  // True tells the caller that the grid was not filled in: the u extent of a ruled surface comes
  // from the rectangle, and circles were asked for without one. With an extent of 10 and 4 circles
  // the step is 2.5.
  if (!rect && a > 0) return true;
  grid.originU = grid.originV = 0.0;
  grid.stepU = a > 0 && rect ? (rect->maxU - rect->minU) / a : 0.0;
  grid.stepV = b > 0 ? kWrTwoPi / b : 0.0;
  return false;
}

template <class T>
void wrRuledSurface<T>::drawIsolineAtV(double v, double uStart, double uEnd, wrCurveSink& draw)
{
  drawLine(*this->m_surface, OdGePoint2d(uStart, v), OdGePoint2d(uEnd, v), draw);
}

// The member bodies are defined in this source file, so each surface type used with the template
// needs an instantiation here, or its users fail to link.
template class wrRuledSurface<OdGeCylinder>;
template class wrRuledSurface<OdGeCone>;
template class wrRuledSurface<OdGeEllipCylinder>;
template class wrRuledSurface<OdGeEllipCone>;

// A circle of constant u round a cylinder or cone: whole from -pi to pi, else an arc.
static void drawRuledCircle(OdGeCircArc3d& scratch, const OdGeSurface& s, const OdGeVector3d& axis, double u,
                            double vStart, double vEnd, wrCurveSink& geometry)
{
  // The range from -pi to pi is sent as a true circle, centered midway between two opposite points
  // with the surface's axis as its normal. Other ranges become arcs.
  if (near(vStart, -kWrPi) && near(vEnd, kWrPi)) {
    const OdGePoint3d a = s.evalPoint(OdGePoint2d(u, 0.0));
    const OdGePoint3d b = s.evalPoint(OdGePoint2d(u, kWrPi));
    const double radius = a.distanceTo(b) / 2.0;
    // Nothing to draw at an apex.
    if (radius > 1e-10) geometry.circle(a + (b - a) / 2.0, radius, axis);
    return;
  }
  drawArcIsoline(scratch, s, true, u, vStart, vEnd, geometry);
}

void wrCylinder::drawIsolineAtU(double u, double vStart, double vEnd, wrCurveSink& draw)
{
  drawRuledCircle(m_arc, *m_surface, m_surface->axisOfSymmetry(), u, vStart, vEnd, draw);
}

void wrCylinder::computeMeshSteps(double& stepU, double& stepV)
{
  const wrRenderParams params = renderParams(wireMode ? nullptr : context);
  const double r = m_surface->radius();
  // One unit of u covers a length of r, whereas v is an angle. With radius 2 and edge length 1,
  // stepU is about 0.354 and the chord limit for stepV about 0.357.
  stepU = axisStep(params.maxEdgeLength, r);
  stepV = stored(std::min(chord(params.maxEdgeLength, r), angleLimit(params.normalAngle)));
}

bool wrCone::hasPole(OdUInt32 mask) const
{
  if (m_poleFlags == -1) m_poleFlags = apexPoleFlags(*m_surface, m_surface->apex());
  return (static_cast<OdUInt32>(m_poleFlags) & mask) != 0;
}

// The contour of a loop that is a cone's apex, run the way the face's side asks.
template <class Cone>
static void apexLoop(wrSurfaceImpl& wrapper, const Cone& cone, const OdGePoint3d& point,
                     OdGePoint2dArray* contour, const wrIsolineSettings* settings)
{
  if (!contour) return;
  const OdGePoint2d uv = cone.paramOf(point);
  const double step = wrapper.maxStepV(false, settings);
  // With a half angle of zero or more on a face that is not reversed, the contour descends from v
  // = pi. Changing either the sign or the side turns it round, and changing both restores it.
  vertexLoop(uv.x, step, (cone.halfAngle() < 0.0) != !wrapper.reversed, *contour);
}

void wrCone::addVertexLoop(const OdGePoint3d& point, OdGePoint2dArray* contour,
                           const wrIsolineSettings* settings)
{
  apexLoop(*this, *m_surface, point, contour, settings);
}

void wrCone::drawIsolineAtU(double u, double vStart, double vEnd, wrCurveSink& draw)
{
  drawRuledCircle(m_arc, *m_surface, m_surface->axisOfSymmetry(), u, vStart, vEnd, draw);
}

void wrCone::computeMeshSteps(double& stepU, double& stepV)
{
  const wrRenderParams params = renderParams(wireMode ? nullptr : context);
  const double r = m_surface->baseRadius();
  double c = 0.0, s = 0.0;
  m_surface->getHalfAngle(c, s);
  stepU = axisStep(params.maxEdgeLength, r * c);
  // The chord is held on the widest circle of the surface's height: the base circle may lie
  // anywhere along it, and a step sized on a smaller circle sags past its bound on a wider one.
  // An unbounded height keeps the base circle.
  double widest = std::fabs(r);
  OdGeInterval intervalU(1e-12), intervalV(1e-12);
  m_surface->getEnvelope(intervalU, intervalV);
  if (intervalU.isBounded()) {
    // The radius changes linearly with u, so the widest circle is at an end of the range. With r =
    // 2, s = 0.5 and u from -1 to 2 the ends have radii 1 and 4, and the chord is sized for 4.
    for (double u : {intervalU.lowerBound(), intervalU.upperBound()}) {
      const double at = std::fabs(r * (1.0 + u * s));
      if (std::isfinite(at)) widest = std::max(widest, at);
    }
  }
  stepV = stored(std::min(chord(params.maxEdgeLength, widest), angleLimit(params.normalAngle)));
}

// The radius of the widest circle an elliptical section follows.
template <class T>
static double ellipticalRadius(const T& s)
{
  // Magnitudes are compared because a radius may come with a negative sign, which would otherwise
  // lose against a smaller positive one.
  return std::max(std::fabs(s.majorRadius()), std::fabs(s.minorRadius()));
}

void wrEllipCylinder::computeMeshSteps(double& stepU, double& stepV)
{
  const wrRenderParams params = renderParams(wireMode ? nullptr : context);
  // u is the height along the axis itself.
  stepU = axisStep(params.maxEdgeLength, 1.0);
  stepV = stored(
      std::min(chord(params.maxEdgeLength, ellipticalRadius(*m_surface)), angleLimit(params.normalAngle)));
}

bool wrEllipCone::hasPole(OdUInt32 mask) const
{
  if (m_poleFlags == -1) m_poleFlags = apexPoleFlags(*m_surface, m_surface->apex());
  return (static_cast<OdUInt32>(m_poleFlags) & mask) != 0;
}

void wrEllipCone::addVertexLoop(const OdGePoint3d& point, OdGePoint2dArray* contour,
                                const wrIsolineSettings* settings)
{
  apexLoop(*this, *m_surface, point, contour, settings);
}

void wrEllipCone::computeMeshSteps(double& stepU, double& stepV)
{
  const wrRenderParams params = renderParams(wireMode ? nullptr : context);
  double c = 0.0, s = 0.0;
  m_surface->getHalfAngle(c, s);
  // u is the height along the axis: a ruling runs 1 / cos of the half angle per unit of u.
  stepU = axisStep(params.maxEdgeLength, 1.0 / std::fabs(c));
  stepV = stored(
      std::min(chord(params.maxEdgeLength, ellipticalRadius(*m_surface)), angleLimit(params.normalAngle)));
}

// ---- torus

bool wrTorus::hasPole(OdUInt32 mask) const
{
  if (m_poleFlags == -1) {
    m_poleFlags = 0;
    const double R = m_surface->majorRadius();
    const double r = std::fabs(m_surface->minorRadius());
    double c = -1.0;
    if (R > 0.0 && R < r)
      c = std::acos(R / r);
    else if (R < 0.0 && r + 1e-10 > -R && r > 0.0)
      c = std::acos(std::min(1.0, -R / r));
    // c stays -1 when the tube does not reach the axis, as on an ordinary ring torus, and the
    // flags stay 0. For R = -1 and r = 2, c is acos(0.5), about 1.047, where R + r * cos(u) is
    // zero. The std::min guards acos against a ratio slightly above 1, which the 1e-10 slack lets
    // through.
    if (c >= 0.0) {
      double start = 0.0, end = 0.0;
      m_surface->getAnglesInU(start, end);
      if (near(start, -c)) m_poleFlags |= kWrPoleLowU;
      if (near(end, c)) m_poleFlags |= kWrPoleHighU;
    }
  }
  return (static_cast<OdUInt32>(m_poleFlags) & mask) != 0;
}

double wrTorus::seamJumpU() const { return m_surface->isClosedInU() ? 1.5 * kWrPi : kWrInfinity; }
double wrTorus::seamJumpV() const { return m_surface->isClosedInV() ? 1.5 * kWrPi : kWrInfinity; }

OdUInt32 wrTorus::isolineCountU(const wrIsolineSettings& settings) const
{
  // Without explicit counts the single number vCount serves both directions.
  if (!settings.explicitCounts) return settings.vCount;
  return explicitIsolineCount(m_surface->isClosedInU(), settings.uCount);
}

OdUInt32 wrTorus::isolineCountV(const wrIsolineSettings& settings) const
{
  if (!settings.explicitCounts) return settings.vCount;
  return explicitIsolineCount(m_surface->isClosedInV(), settings.vCount);
}

bool wrTorus::isolineGrid(const wrParamRect*, wrParamGrid& grid, const wrIsolineSettings& settings)
{
  const OdUInt32 a = isolineCountU(settings);
  const OdUInt32 b = isolineCountV(settings);
  // Both directions are full turns, so lines start at 0 and n of them lie 2 * pi / n apart, with
  // no extra line to close the turn.
  grid.originU = grid.originV = 0.0;
  grid.stepU = a ? kWrTwoPi / a : 0.0;
  grid.stepV = b ? kWrTwoPi / b : 0.0;
  return false;
}

void wrTorus::addVertexLoop(const OdGePoint3d& point, OdGePoint2dArray* contour,
                            const wrIsolineSettings* settings)
{
  if (!contour) return;
  const OdGePoint2d uv = m_surface->paramOf(point);
  const double step = maxStepV(false, settings);
  // The sign of the pole's u picks the direction: zero or more runs v from pi down to -pi, a
  // negative u runs it upwards.
  vertexLoop(uv.x, step, !(uv.x < 0.0), *contour);
}

void wrTorus::drawIsolineAtV(double v, double uStart, double uEnd, wrCurveSink& draw)
{
  // The ends of a full turn are one point, so the circle is built from u = 0, pi and -pi/2, which
  // are distinct.
  if (near(uStart, -kWrPi) && near(uEnd, kWrPi)) {
    auto at = [&](double u) { return m_surface->evalPoint(OdGePoint2d(u, v)); };
    wrDrawCircleThrough(m_arc, at(0.0), at(kWrPi), at(-kWrPi / 2.0), draw);
    return;
  }
  drawArcIsoline(m_arc, *m_surface, false, v, uStart, uEnd, draw);
}

void wrTorus::drawIsolineAtU(double u, double vStart, double vEnd, wrCurveSink& draw)
{
  if (std::fabs(vStart - vEnd) <= 1e-6) return;
  if (near(vStart, -kWrPi) && near(vEnd, kWrPi)) {
    auto at = [&](double v) { return m_surface->evalPoint(OdGePoint2d(u, v)); };
    wrDrawCircleThrough(m_arc, at(0.0), at(kWrPi), at(-kWrPi / 2.0), draw);
    return;
  }
  drawArcIsoline(m_arc, *m_surface, true, u, vStart, vEnd, draw);
}

void wrTorus::computeMeshSteps(double& stepU, double& stepV)
{
  const wrRenderParams params = renderParams(wireMode ? nullptr : context);
  // The radii in magnitude: a torus with reversed normals reports a negative tube radius.
  const double r = std::fabs(m_surface->minorRadius());
  const double R = std::fabs(m_surface->majorRadius());
  const double angle = angleLimit(params.normalAngle);
  stepU = stored(std::min(chord(params.maxEdgeLength, r), angle));
  // v turns round the torus axis, and no point lies farther from it than R + r, so the chord holds
  // on inner circles as well. For R = 3, r = 1 and edge length 1 the chord limits are about 0.74
  // for u and 0.177 for v.
  stepV = stored(std::min(chord(params.maxEdgeLength, R + r), angle));
}
