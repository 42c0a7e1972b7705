// ACIS::ProceduralSurface: the B-spline form of procedural spline surfaces that hold no
// approximation in full: a surface of revolution of a profile curve about an axis, the sum of
// two curves less a point (a cylinder: a curve swept along a direction), an offset of a base
// surface. Built from the embedded curve definitions and the parameter ranges of the record
// through the model's NURBS toolkit. Internal to modeler/acis/.
#pragma once
#include "modeler/acis/AcisBsplineCurve.h"

namespace ACIS {

struct BsplineSurface;

// An embedded curve definition as values: a straight (root, direction), an ellipse (centre,
// normal, major axis whose length is the major radius, radius ratio) or an intcurve with its
// B-spline form when it holds one; its own parameter interval.
struct CurveDefinition
{
  enum Kind { kNone, kStraight, kEllipse, kIntcurve };
  Kind kind = kNone;
  double origin[3] = {0, 0, 0};
  double direction[3] = {0, 0, 0};  // straight direction or ellipse normal
  double majorAxis[3] = {1, 0, 0};
  double ratio = 1;
  bool startBounded = false, endBounded = false;
  double start = 0, end = 0;
  bool hasBspline = false;
  BsplineCurve bspline;  // an intcurve's approximation
};

// A parameter range of a procedural surface: each bound present or not.
struct ParameterRange
{
  bool lowBounded = false, highBounded = false;
  double low = 0, high = 0;
};

// A helix line surface: the segment from root + radius1 along a * radius1 + b * radius2 + c *
// (pitch normalised), (a, b, c) the coefficients, over u, turned about the axis through root
// along pitch by the angle v and moved by pitch per turn.
struct Helix
{
  ParameterRange uRange, vRange;
  double root[3] = {0, 0, 0};
  double radius1[3] = {0, 0, 0}, radius2[3] = {0, 0, 0}, pitch[3] = {0, 0, 0};
  double coefficients[3] = {0, 0, 0};
};

// A blend support as far as its contact points go: a plane (origin, normal), a sphere (centre,
// radius), a circular cone or cylinder (base centre, axis, base radius, sine and cosine of its
// half angle), an elliptic cone or cylinder (its base ellipse as curve, sine and cosine), a
// torus (centre, axis, major and minor radius), a straight (root, direction), an ellipse or
// intcurve (its definition); others give none.
struct BlendSupport
{
  enum Kind { kOther, kPlane, kSphere, kCone, kEllipticCone, kTorus, kStraight, kCurve };
  Kind kind = kOther;
  double origin[3] = {0, 0, 0}, axis[3] = {0, 0, 0};
  double radius = 0, minor = 0, sine = 0, cosine = 1;
  CurveDefinition curve;
};

// A rolling-ball blend: its supports, spine, signed radius, interval (from 201) and v range
// (the shared part's), its fit tolerance.
struct RollingBall
{
  BlendSupport left, right;
  CurveDefinition spine;
  double radius = 0, fitTolerance = 0;
  ParameterRange interval, vRange;
};

namespace proceduralsurface {

// The surface of revolution of the profile about the line through root along direction: u the
// profile's parameter (its B-spline's, overridden by uRange), v the angle over [0, 2 pi]
// overridden by vRange. False when the profile gives no NURBS curve.
bool revolution(const CurveDefinition& profile, const double root[3], const double direction[3], const ParameterRange& uRange,
                const ParameterRange& vRange, BsplineSurface& out);
// The sum of curve a (in u, over uRange) and curve b (in v, over vRange) less the sum point. A
// straight is a segment between its points at the ends of its range; false when neither curve
// gives a NURBS curve, a straight's range is not bounded, or two curves would make a net of
// more than 2^22 points.
bool sum(const CurveDefinition& a, const CurveDefinition& b, const double sumPoint[3], const ParameterRange& uRange,
         const ParameterRange& vRange, BsplineSurface& out);
// The base surface's B-spline form offset by distance (its net moved along the normal
// estimated from each control point's neighbours), over the base's knot ranges, restricted to
// uRange x vRange when both are bounded at both ends (false when they are not inside).
bool offset(const BsplineSurface& base, double distance, const ParameterRange& uRange, const ParameterRange& vRange,
            BsplineSurface& out);

// The NURBS form of a cone definition (its base ellipse, sine and cosine) over the generator
// range uRange (used as [-high, -low] when cosine >= 0) and the angles [-pi, pi]: the base
// ellipse's NURBS form at the range's two ends, moved along the axis and scaled by
// 1 - sine t (the apex where that reaches 0), degree 1 along the generator. A cosine of 0 is a
// plane: through the centre along the major and minor axes over uRange x vRange. False for an
// unbounded or empty range.
bool cone(const CurveDefinition& base, double sine, double cosine, const ParameterRange& uRange, const ParameterRange& vRange, BsplineSurface& out);

// The offset of a cone definition that is an elliptic cylinder (sine 0, cosine not 0, base
// ellipse not circular) over the generator range uRange (used as [-high, -low] when cosine >= 0)
// and the angles [-pi, pi]: the base ellipse's NURBS form along the generator (degree 1) offset
// by distance over uRange (the generator's knots mapped onto it), its u direction reversed when
// reverse says so. False for another cone or an unbounded or empty range.
bool offsetOfEllipticCylinder(const CurveDefinition& base, double sine, double cosine, const ParameterRange& uRange, double distance,
                              bool reverse, BsplineSurface& out);

// The helix line surface: the segment (degree 1 in u) in rows of at least 10, 20 a turn, each
// turned and moved along the pitch, cubic in v. False when a range is not bounded, the pitch
// is zero or the range spans more than 5,000 turns.
bool helix(const Helix& h, BsplineSurface& out);

// The pipe swept by circular arcs along the spine: at spine parameter x the arc of radius
// |radius| about the spine point, its normal the spine's tangent (reversed for a negative
// radius), angle 0 towards the reference curve's point at x, over [-pi, pi] overridden by the
// angle range. The arcs are taken at the spine's distinct knots and, within each span, at as
// many equal steps as the spine's degree, and joined linearly between them: u the angle (the
// arcs' rational quadratic form), v the spine parameter (degree 1). False when either curve
// has no B-spline form, a tangent or reference direction vanishes, the angle range is empty
// or more than a full turn, or the net would exceed 2^22 points.
bool pipe(const CurveDefinition& spine, const CurveDefinition& reference, double radius, const ParameterRange& angles, BsplineSurface& out);

// The rolling-ball blend: its spine an ellipse's arc over [0, 2 pi] overridden by the interval
// and then the v range, with knots at 20 equal steps (but near a knot), or the spine's B-spline
// form; at each spine point the circle of |radius| about it through the supports' contact
// points, its axis across the two contacts (the spine's tangent where they lie in line with
// it) turned along the tangent, the arc between the contacts the shorter way (at least 0.002
// radians wide). The arcs swept as the pipe's, u over [0, 1] across each arc. False without a
// spine form or a contact point (spline surfaces, intcurves without a B-spline form).
bool rollingBall(const RollingBall& blend, BsplineSurface& out);

}  // namespace proceduralsurface

}  // namespace ACIS
