// OdGeCurve3dImpl: curve defaults and the not-implemented curve operations.
#include "geometry/impl/OdGeCurve3dImpl.h"
#include "geometry/impl/OdGePolyline3dImpl.h"
#include "geometry/impl/OdGeCurveSampling.h"
#include "geometry/OdGeBoundBlock3d.h"
#include "geometry/OdGeLine3d.h"
#include "geometry/OdGePlane.h"
#include "geometry/OdGePlaneOfPoints.h"
#include "geometry/OdGePointOnCurve3d.h"
#include <cmath>

// Gives 3D curves default behaviour that is assembled from a few virtual calls. Derived curves
// supply the interval, the point at a parameter, the end points and the sampling of a parameter
// range. Sampled length, planarity, linearity and area are worked out here from the resulting
// points. Operations with no general method call notImplemented, followed by a neutral return
// value or a null pointer. The class keeps no data of its own, so each query asks the derived
// curve again.
OdGeCurve3dImpl::~OdGeCurve3dImpl() = default;

bool OdGeCurve3dImpl::isKindOf(OdGeEntityKind kind) const
{
  return kind == OdGe::kCurve3d || OdGeEntity3dImpl::isKindOf(kind);
}

OdGeEntityKind OdGeCurve3dImpl::type() const
{
  return OdGe::kCurve3d;
}

// The parameter found on the way is dropped, so a derived curve overrides the form with the
// parameter and gets this one too. Overriding one isOn hides the other overloads in the derived
// class unless a using declaration brings them back.
bool OdGeCurve3dImpl::isOn(const OdGePoint3d& point, const OdGeTolerance& tol) const
{
  double param;
  return isOn(point, param, tol);
}

// The defaults for length, paramAtLength and sampling read the parameter range through this
// overload, not the one with end points, so a derived curve that wants them has to override it.
void OdGeCurve3dImpl::getInterval(OdGeInterval&) const
{
  notImplemented("OdGeCurve3dImpl::getInterval");
}

void OdGeCurve3dImpl::getInterval(OdGeInterval&, OdGePoint3d&, OdGePoint3d&) const
{
  notImplemented("OdGeCurve3dImpl::getInterval");
}

OdGeCurve3dImpl& OdGeCurve3dImpl::reverseParam()
{
  notImplemented("OdGeCurve3dImpl::reverseParam");
  return *this;
}

OdGeCurve3dImpl& OdGeCurve3dImpl::setInterval()
{
  notImplemented("OdGeCurve3dImpl::setInterval");
  return *this;
}

bool OdGeCurve3dImpl::setInterval(const OdGeInterval&)
{
  notImplemented("OdGeCurve3dImpl::setInterval");
  return false;
}

// Virtual dispatch picks closestPointTo, so overriding that one method is enough to make this
// distance work.
double OdGeCurve3dImpl::distanceTo(const OdGePoint3d& point, const OdGeTolerance& tol) const
{
  return point.distanceTo(closestPointTo(point, tol));
}

OdGePoint3d OdGeCurve3dImpl::closestPointTo(const OdGePoint3d&, const OdGeTolerance&) const
{
  notImplemented("OdGeCurve3dImpl::getClosestPointTo");
  return OdGePoint3d();
}

bool OdGeCurve3dImpl::isOn(const OdGePoint3d&, double&, const OdGeTolerance&) const
{
  notImplemented("OdGeCurve3dImpl::isOn");
  return false;
}

bool OdGeCurve3dImpl::isOn(double, const OdGeTolerance&) const
{
  notImplemented("OdGeCurve3dImpl::isOn");
  return false;
}

double OdGeCurve3dImpl::paramOf(const OdGePoint3d&, const OdGeTolerance&) const
{
  notImplemented("OdGeCurve3dImpl::paramOf");
  return 0.0;
}

// The end points are asked for in order and the test stops at the first one missing, so a curve
// without a start or an end counts as open.
bool OdGeCurve3dImpl::isClosed(const OdGeTolerance& tol) const
{
  OdGePoint3d start, end;
  return hasStartPoint(start) && hasEndPoint(end) && start.isEqualTo(end, tol);
}

bool OdGeCurve3dImpl::isPeriodic(double&) const
{
  notImplemented("OdGeCurve3dImpl::isPeriodic");
  return false;
}

double OdGeCurve3dImpl::length(const OdGeTolerance& tol) const
{
  OdGeInterval interval(1e-12);
  getInterval(interval);
  if (!interval.isBounded()) {
    notImplemented("OdGeCurve3dImpl::length");
    return 0.0;
  }
  // Goes to the virtual two-parameter form, so a derived curve with an exact formula there
  // improves this result as well.
  return length(interval.lowerBound(), interval.upperBound(), tol);
}

// Samples with an approximation value of 0 and adds up the chords: samples (0,0,0), (3,4,0) and
// (3,10,0) give 5 + 6 = 11. Chords cut corners, so the sum does not exceed the true arc length
// between the samples. It rests on the range form of appendSamplePoints, which the base does not
// provide.
double OdGeCurve3dImpl::length(double fromParam, double toParam, const OdGeTolerance&) const
{
  return odGeSampledLength<OdGePoint3dArray>(*this, fromParam, toParam);
}

// Each bisection step measures a length again, up to about a hundred calls, which is costly when
// length samples the curve. On a line of unit speed over 0..10 with datum 2 and length 3 forward,
// the bracket 2..10 gives mid 6 (length 4, too long), then mid 4 (length 2, too short), and closes
// in on 5.
double OdGeCurve3dImpl::paramAtLength(double datum, double length, bool forward, const OdGeTolerance& tol) const
{
  OdGeInterval interval(1e-12);
  getInterval(interval);
  return odGeParamAtLengthByBisection(*this, interval, datum, length, forward, tol);
}

bool OdGeCurve3dImpl::hasStartPoint(OdGePoint3d&) const
{
  notImplemented("OdGeCurve3dImpl::hasStartPoint");
  return false;
}

bool OdGeCurve3dImpl::hasEndPoint(OdGePoint3d&) const
{
  notImplemented("OdGeCurve3dImpl::hasEndPoint");
  return false;
}

OdGePoint3d OdGeCurve3dImpl::evalPoint(double) const
{
  notImplemented("OdGeCurve3dImpl::evalPoint");
  return OdGePoint3d();
}

OdGePoint3d OdGeCurve3dImpl::evalPoint(double, int, OdGeVector3dArray&) const
{
  notImplemented("OdGeCurve3dImpl::evalPoint");
  return OdGePoint3d();
}

void OdGeCurve3dImpl::getSamplePoints(double fromParam, double toParam, double approxEps,
                                      OdGePoint3dArray& points, OdGeDoubleArray* params) const
{
  // Emptied before any sampling, so results of an earlier call cannot mix with the new ones;
  // callers that want to join several ranges use the append form instead.
  points.clear();
  if (params) params->clear();
  appendSamplePoints(fromParam, toParam, approxEps, points, params);
}

void OdGeCurve3dImpl::getSamplePoints(const OdGeInterval* range, double approxEps, OdGePoint3dArray& points,
                                      OdGeDoubleArray* params) const
{
  // Clearing comes before the range is examined, so an unbounded curve leaves empty arrays here,
  // not old content.
  points.clear();
  if (params) params->clear();
  appendSamplePoints(range, approxEps, points, params);
}

void OdGeCurve3dImpl::appendSamplePoints(const OdGeInterval* range, double approxEps, OdGePoint3dArray& points,
                                         OdGeDoubleArray* params) const
{
  OdGeInterval interval(1e-12);
  // A given range is taken as it is and is not cut to the curve's own interval.
  if (range)
    interval = *range;
  else
    getInterval(interval);
  // Unlike length, which reports an unbounded interval, sampling just adds nothing.
  if (!interval.isBounded()) return;
  appendSamplePoints(interval.lowerBound(), interval.upperBound(), approxEps, points, params);
}

void OdGeCurve3dImpl::getSamplePoints(int numSample, OdGePoint3dArray& points, OdGeDoubleArray* params) const
{
  points.clear();
  if (params) params->clear();
  appendSamplePoints(numSample, points, params);
}

// The root of range sampling: sampled length, isPlanar and isLinear all end up in this overload,
// so a derived curve has to override it before those defaults can work.
void OdGeCurve3dImpl::appendSamplePoints(double, double, double, OdGePoint3dArray&, OdGeDoubleArray*) const
{
  notImplemented("OdGeCurve3dImpl::appendSamplePoints");
}

// Over 0..1 with numSample 5 the step is 0.25, giving 0, 0.25, 0.5, 0.75 and 1; a closed curve
// gets only the first four. The two arrays grow together, one parameter per point, when params is
// given.
void OdGeCurve3dImpl::appendSamplePoints(int numSample, OdGePoint3dArray& points, OdGeDoubleArray* params) const
{
  OdGeInterval interval(1e-12);
  getInterval(interval);
  if (!interval.isBounded() || numSample < 1) return;
  // Equal steps from the lower bound; a closed curve leaves out the end, which repeats the start.
  const double lo = interval.lowerBound(), hi = interval.upperBound();
  double t = lo;
  points.append(evalPoint(t));
  if (params) params->append(t);
  // Must return before the step is computed, since one sample would make the divisor zero.
  if (numSample == 1) return;
  const double step = (hi - lo) / (numSample - 1);
  for (int i = 1; i + 1 < numSample; ++i) {
    t += step;
    points.append(evalPoint(t));
    if (params) params->append(t);
  }
  // Takes the default tolerance because this method is given none, and relies on hasStartPoint and
  // hasEndPoint of the derived curve.
  if (isClosed(odGeDefaultTolerance)) return;
  // Evaluated at the bound itself, not at the running sum, so rounding gathered over the steps
  // does not move the last point.
  points.append(evalPoint(hi));
  if (params) params->append(hi);
}

OdGeBoundBlock3d OdGeCurve3dImpl::boundBlock() const
{
  notImplemented("OdGeCurve3dImpl::boundBlock");
  return OdGeBoundBlock3d();
}

OdGeBoundBlock3d OdGeCurve3dImpl::boundBlock(const OdGeInterval&) const
{
  notImplemented("OdGeCurve3dImpl::boundBlock");
  return OdGeBoundBlock3d();
}

OdGeBoundBlock3d OdGeCurve3dImpl::orthoBoundBlock() const
{
  notImplemented("OdGeCurve3dImpl::orthoBoundBlock");
  return OdGeBoundBlock3d();
}

OdGeBoundBlock3d OdGeCurve3dImpl::orthoBoundBlock(const OdGeInterval&) const
{
  notImplemented("OdGeCurve3dImpl::orthoBoundBlock");
  return OdGeBoundBlock3d();
}

bool OdGeCurve3dImpl::isDegenerate(OdGeEntity3d*& degenerateEntity, const OdGeTolerance&) const
{
  // Nulled before the report, so the caller's pointer is defined however notImplemented ends.
  degenerateEntity = nullptr;
  notImplemented("OdGeCurve3dImpl::isDegenerate");
  return false;
}

bool OdGeCurve3dImpl::isDegenerate(OdGeEntityKind&, const OdGeTolerance&) const
{
  notImplemented("OdGeCurve3dImpl::isDegenerate");
  return false;
}

void OdGeCurve3dImpl::getSplitCurves(double, OdGeCurve3d*& piece1, OdGeCurve3d*& piece2) const
{
  // Both pieces are nulled first, for the same reason as in isDegenerate.
  piece1 = piece2 = nullptr;
  notImplemented("OdGeCurve3dImpl::getSplitCurves");
}

bool OdGeCurve3dImpl::getNormalPoint(const OdGePoint3d&, OdGePointOnCurve3d&, const OdGeTolerance&) const
{
  notImplemented("OdGeCurve3dImpl::getNormalPoint");
  return false;
}

OdGeEntity3d* OdGeCurve3dImpl::project(const OdGePlane&, const OdGeVector3d&, const OdGeTolerance&) const
{
  notImplemented("OdGeCurve3dImpl::project");
  return nullptr;
}

OdGeEntity3d* OdGeCurve3dImpl::orthoProject(const OdGePlane&, const OdGeTolerance&) const
{
  notImplemented("OdGeCurve3dImpl::orthoProject");
  return nullptr;
}

// Only the samples are tested, so the answer is as fine as the sampling with the point tolerance.
// Any status other than kOdGePlaneOk counts as not planar, and the caller's plane is written only
// on success.
bool OdGeCurve3dImpl::isPlanar(OdGePlane& plane, const OdGeTolerance& tol) const
{
  OdGePoint3dArray points;
  getSamplePoints(nullptr, tol.equalPoint(), points, nullptr);
  OdGePlane found;
  if (odGeCalculatePlane(points, found, tol) != kOdGePlaneOk) return false;
  plane = found;
  return true;
}

// The candidate line runs through the first and last sample, so a curve whose samples end where
// they start is not linear. Fewer than two samples, as from an unbounded interval, also give
// false. The line is left alone on failure.
bool OdGeCurve3dImpl::isLinear(OdGeLine3d& line, const OdGeTolerance& tol) const
{
  OdGePoint3dArray points;
  getSamplePoints(nullptr, tol.equalPoint(), points, nullptr);
  return odGeSamplesOnLine(points, tol, line);
}

// Tests run from left to right, so the other curve is not sampled once this one proves non-planar.
// The output plane is written only when all three tests pass.
bool OdGeCurve3dImpl::isCoplanarWith(const OdGeCurve3dImpl& other, OdGePlane& plane, const OdGeTolerance& tol) const
{
  OdGePlane a, b;
  if (!isPlanar(a, tol) || !other.isPlanar(b, tol) || !a.isCoplanarTo(b, tol)) return false;
  plane = a;
  return true;
}

// Not built on the nearest-point methods, so a derived curve that overrides getClosestPointTo
// still needs its own version of this one.
double OdGeCurve3dImpl::distanceTo(const OdGeCurve3d&, const OdGeTolerance&) const
{
  notImplemented("OdGeCurve3dImpl::distanceTo");
  return 0.0;
}

// Both points come from a single getClosestPointTo call, so they belong to the same nearest pair;
// a derived curve only has to override that method.
OdGePoint3d OdGeCurve3dImpl::closestPointTo(const OdGeCurve3d& curve, OdGePoint3d& pointOnOther,
                                            const OdGeTolerance& tol) const
{
  OdGePointOnCurve3d onThis, onOther;
  getClosestPointTo(curve, onThis, onOther, tol);
  pointOnOther = onOther.point();
  return onThis.point();
}

void OdGeCurve3dImpl::getClosestPointTo(const OdGePoint3d&, OdGePointOnCurve3d&, const OdGeTolerance&) const
{
  notImplemented("OdGeCurve3dImpl::getClosestPointTo");
}

void OdGeCurve3dImpl::getClosestPointTo(const OdGeCurve3d&, OdGePointOnCurve3d&, OdGePointOnCurve3d&,
                                        const OdGeTolerance&) const
{
  notImplemented("OdGeCurve3dImpl::getClosestPointTo");
}

OdGePoint3d OdGeCurve3dImpl::projClosestPointTo(const OdGePoint3d&, const OdGeVector3d&, const OdGeTolerance&) const
{
  notImplemented("OdGeCurve3dImpl::projClosestPointTo");
  return OdGePoint3d();
}

OdGePoint3d OdGeCurve3dImpl::projClosestPointTo(const OdGeCurve3d&, const OdGeVector3d&, OdGePoint3d&,
                                                const OdGeTolerance&) const
{
  notImplemented("OdGeCurve3dImpl::projClosestPointTo");
  return OdGePoint3d();
}

void OdGeCurve3dImpl::getProjClosestPointTo(const OdGePoint3d&, const OdGeVector3d&, OdGePointOnCurve3d&,
                                            const OdGeTolerance&) const
{
  notImplemented("OdGeCurve3dImpl::getProjClosestPointTo");
}

void OdGeCurve3dImpl::getProjClosestPointTo(const OdGeCurve3d&, const OdGeVector3d&, OdGePointOnCurve3d&,
                                            OdGePointOnCurve3d&, const OdGeTolerance&) const
{
  notImplemented("OdGeCurve3dImpl::getProjClosestPointTo");
}

void OdGeCurve3dImpl::getTrimmedOffset(double, const OdGeVector3d&, OdArray<OdGeCurve3d*>&, int,
                                       const OdGeTolerance&) const
{
  notImplemented("OdGeCurve3dImpl::getTrimmedOffset");
}

bool OdGeCurve3dImpl::area(double startParam, double endParam, double& value, const OdGeTolerance& tol) const
{
  // The polyline of the samples over the whole range measures it; distinct parameters become
  // the polyline's parameters of their points, equal ones take the whole chain.
  OdGePolyline3dImpl polyline(*this, tol.equalPoint());
  // The polyline has its own parametrisation, so the curve's parameters cannot be handed over
  // directly: each is turned into a point and looked up on the polyline. The comparison is exact,
  // and equal values pass through unchanged.
  if (startParam != endParam) {
    startParam = polyline.paramOf(evalPoint(startParam), tol);
    endParam = polyline.paramOf(evalPoint(endParam), tol);
  }
  return polyline.area(startParam, endParam, value, tol);
}

bool OdGeCurve3dImpl::explode(OdArray<OdGeCurve3d*>&, OdArray<int>&, const OdGeInterval*) const
{
  notImplemented("OdGeCurve3dImpl::explode");
  return false;
}

void OdGeCurve3dImpl::getLocalClosestPoints(const OdGePoint3d&, OdGePointOnCurve3d&, const OdGeInterval*,
                                            const OdGeTolerance&) const
{
  notImplemented("OdGeCurve3dImpl::getLocalClosestPoints");
}

void OdGeCurve3dImpl::getLocalClosestPoints(const OdGeCurve3d&, OdGePointOnCurve3d&, OdGePointOnCurve3d&,
                                            const OdGeInterval*, const OdGeInterval*, const OdGeTolerance&) const
{
  notImplemented("OdGeCurve3dImpl::getLocalClosestPoints");
}
