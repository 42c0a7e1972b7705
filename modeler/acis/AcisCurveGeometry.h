// ACIS::CurveGeometry: a curve record of the model as values that can be evaluated: a
// straight line (root point and direction: the point at t is root + t * direction) or an
// ellipse (centre, unit normal, major axis whose length is the major radius, radius ratio:
// the point at t is centre + cos t * major + sin t * ratio * (normal x major)), with the
// parameter range it is used over. Other curves carry their kind only.
#pragma once

namespace ACIS {

struct CurveGeometry
{
  // The geometry kinds of the B-rep interfaces.
  enum : int {
    kLineSegment = 23,
    kEllipticalArc = 17,
    kNurbs = 43,
    kExternal = 55
  };

  int kind = kExternal;
  double origin[3] = {0, 0, 0};     // root point or centre
  double direction[3] = {0, 0, 0};  // line direction, as stored
  double normal[3] = {0, 0, 1};     // ellipse normal, unit
  double majorAxis[3] = {1, 0, 0};  // ellipse major axis, its length the major radius
  double ratio = 1;                 // minor radius / major radius
  // The range the curve is used over; reversed: it runs from end to start.
  double start = 0, end = 0;
  bool reversed = false;

  // Whether the kind is one this model evaluates (line or ellipse).
  bool evaluable() const { return kind == kLineSegment || kind == kEllipticalArc; }
  void pointAt(double t, double xyz[3]) const;
  // The parameter of the point of the curve nearest to xyz (an ellipse's in [-pi, pi]).
  double paramOf(const double xyz[3]) const;
  // Where the curve begins and ends in its own direction (the range's ends, exchanged when
  // reversed).
  void startPoint(double xyz[3]) const { pointAt(reversed ? end : start, xyz); }
  void endPoint(double xyz[3]) const { pointAt(reversed ? start : end, xyz); }
  // The distance from xyz to the nearest point of the whole curve (not only the range); -1
  // for a curve that is not evaluated.
  double distanceTo(const double xyz[3]) const;
};

}  // namespace ACIS
