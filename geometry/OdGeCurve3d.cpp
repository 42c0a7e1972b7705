// OdGeCurve3d: forwarding to the curve implementation.
#include "geometry/OdGeCurve3d.h"
#include "geometry/impl/OdGeCurve3dImpl.h"
#include "geometry/OdGeBoundBlock3d.h"
#include "geometry/OdGePointOnCurve3d.h"

// Forwards the general 3D curve calls to the OdGeCurve3dImpl held in the inherited m_pImpl, so the
// concrete curve kind decides how each is answered. This layer mostly adds nothing to the
// arguments or results. The exceptions are assignment, which checks the kinds first, and
// getNormalPoint, getClosestPointTo and getLocalClosestPoints, which attach their
// OdGePointOnCurve3d arguments to the curves before searching. The cast in impl() is unchecked and
// its result is dereferenced directly, so an implementation must be installed before any forwarded
// call.
const OdGeCurve3dImpl* OdGeCurve3d::impl() const
{
  return static_cast<const OdGeCurve3dImpl*>(m_pImpl);
}

// Picked when the curve is non-const, as in reverseParam and setInterval. Const methods get the
// read-only overload and so cannot call a modifying implementation method.
OdGeCurve3dImpl* OdGeCurve3d::impl()
{
  return static_cast<OdGeCurve3dImpl*>(m_pImpl);
}

// Two curve-level implementations have nothing of their own to copy.
OdGeCurve3d& OdGeCurve3d::operator=(const OdGeCurve3d& other)
{
  // The null tests come first so that type() is never called through a null pointer. The early
  // return needs both sides to be plain kCurve3d; if only one is, or either pointer is null, the
  // entity assignment below handles it.
  if (m_pImpl && other.m_pImpl && m_pImpl->type() == OdGe::kCurve3d && other.m_pImpl->type() == OdGe::kCurve3d)
    return *this;
  OdGeEntity3d::operator=(other);
  return *this;
}

void OdGeCurve3d::getInterval(OdGeInterval& interval) const
{
  impl()->getInterval(interval);
}

void OdGeCurve3d::getInterval(OdGeInterval& interval, OdGePoint3d& start, OdGePoint3d& end) const
{
  impl()->getInterval(interval, start, end);
}

// Changes this curve in place rather than returning a reversed copy, so parameters taken before
// the call should not be reused without conversion.
OdGeCurve3d& OdGeCurve3d::reverseParam()
{
  impl()->reverseParam();
  return *this;
}

OdGeCurve3d& OdGeCurve3d::setInterval()
{
  impl()->setInterval();
  return *this;
}

// Unlike the overload without arguments, this one returns the implementation's bool instead of the
// curve, so it cannot be chained and its result should be checked.
bool OdGeCurve3d::setInterval(const OdGeInterval& interval)
{
  return impl()->setInterval(interval);
}

double OdGeCurve3d::distanceTo(const OdGePoint3d& point, const OdGeTolerance& tol) const
{
  return impl()->distanceTo(point, tol);
}

OdGePoint3d OdGeCurve3d::closestPointTo(const OdGePoint3d& point, const OdGeTolerance& tol) const
{
  return impl()->closestPointTo(point, tol);
}

// The type of the first argument selects the overload: a point is tested here and its parameter is
// written to param, while a double is taken as a parameter by the overload below.
bool OdGeCurve3d::isOn(const OdGePoint3d& point, double& param, const OdGeTolerance& tol) const
{
  return impl()->isOn(point, param, tol);
}

bool OdGeCurve3d::isOn(double param, const OdGeTolerance& tol) const
{
  return impl()->isOn(param, tol);
}

double OdGeCurve3d::paramOf(const OdGePoint3d& point, const OdGeTolerance& tol) const
{
  return impl()->paramOf(point, tol);
}

bool OdGeCurve3d::isClosed(const OdGeTolerance& tol) const
{
  return impl()->isClosed(tol);
}

// The answer comes in two parts, so read period only after a true return.
bool OdGeCurve3d::isPeriodic(double& period) const
{
  return impl()->isPeriodic(period);
}

double OdGeCurve3d::length(const OdGeTolerance& tol) const
{
  return impl()->length(tol);
}

double OdGeCurve3d::length(double fromParam, double toParam, const OdGeTolerance& tol) const
{
  return impl()->length(fromParam, toParam, tol);
}

bool OdGeCurve3d::hasStartPoint(OdGePoint3d& point) const
{
  return impl()->hasStartPoint(point);
}

bool OdGeCurve3d::hasEndPoint(OdGePoint3d& point) const
{
  return impl()->hasEndPoint(point);
}

OdGePoint3d OdGeCurve3d::evalPoint(double param) const
{
  return impl()->evalPoint(param);
}

OdGePoint3d OdGeCurve3d::evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const
{
  return impl()->evalPoint(param, numDeriv, derivatives);
}

// Neither array is cleared at this level; what happens to earlier contents is up to the
// implementation method. The range and params pointers are passed on untested.
void OdGeCurve3d::getSamplePoints(const OdGeInterval* range, double approxEps, OdGePoint3dArray& points,
                                  OdGeDoubleArray* params) const
{
  impl()->getSamplePoints(range, approxEps, points, params);
}

void OdGeCurve3d::getSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& points,
                                  OdGeDoubleArray* params) const
{
  impl()->getSamplePoints(fromParam, toParam, approxEps, points, params);
}

// The trailing bool is unnamed and ignored, so true and false give the same samples as the
// overload without it.
void OdGeCurve3d::getSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& points,
                                  OdGeDoubleArray* params, bool) const
{
  impl()->getSamplePoints(fromParam, toParam, approxEps, points, params);
}

void OdGeCurve3d::appendSamplePoints(const OdGeInterval* range, double approxEps, OdGePoint3dArray& points,
                                     OdGeDoubleArray* params) const
{
  impl()->appendSamplePoints(range, approxEps, points, params);
}

// The integer first argument asks for a number of samples, whereas the other overloads are driven
// by approxEps over a range.
void OdGeCurve3d::getSamplePoints(int numSample, OdGePoint3dArray& points, OdGeDoubleArray* params) const
{
  impl()->getSamplePoints(numSample, points, params);
}

void OdGeCurve3d::appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& points,
                                     OdGeDoubleArray* params) const
{
  impl()->appendSamplePoints(fromParam, toParam, approxEps, points, params);
}

void OdGeCurve3d::appendSamplePoints(int numSample, OdGePoint3dArray& points, OdGeDoubleArray* params) const
{
  impl()->appendSamplePoints(numSample, points, params);
}

// Bound blocks are returned by value, so the caller holds a separate object and has nothing to
// release.
OdGeBoundBlock3d OdGeCurve3d::boundBlock() const { return impl()->boundBlock(); }
OdGeBoundBlock3d OdGeCurve3d::boundBlock(const OdGeInterval& range) const { return impl()->boundBlock(range); }
OdGeBoundBlock3d OdGeCurve3d::orthoBoundBlock() const { return impl()->orthoBoundBlock(); }
OdGeBoundBlock3d OdGeCurve3d::orthoBoundBlock(const OdGeInterval& range) const { return impl()->orthoBoundBlock(range); }

// The declared type of the first argument picks the overload: an entity pointer receives an
// object, an OdGeEntityKind variable receives only the kind.
bool OdGeCurve3d::isDegenerate(OdGeEntity3d*& degenerateEntity, const OdGeTolerance& tol) const
{
  return impl()->isDegenerate(degenerateEntity, tol);
}

bool OdGeCurve3d::isDegenerate(OdGeEntityKind& degenerateType, const OdGeTolerance& tol) const
{
  return impl()->isDegenerate(degenerateType, tol);
}

// Both pieces come back through pointer references that are not set to null here, so initialise
// them before the call if they will be tested afterwards.
void OdGeCurve3d::getSplitCurves(double param, OdGeCurve3d*& piece1, OdGeCurve3d*& piece2) const
{
  impl()->getSplitCurves(param, piece1, piece2);
}

bool OdGeCurve3d::getNormalPoint(const OdGePoint3d& point, OdGePointOnCurve3d& pointOnCurve, const OdGeTolerance& tol) const
{
  // Attaching comes before the search, so the output refers to this curve even when the call
  // returns false.
  pointOnCurve.setCurve(*this);
  return impl()->getNormalPoint(point, pointOnCurve, tol);
}

// The result is typed as a general entity, so check its kind before treating it as a curve.
OdGeEntity3d* OdGeCurve3d::project(const OdGePlane& plane, const OdGeVector3d& direction, const OdGeTolerance& tol) const
{
  return impl()->project(plane, direction, tol);
}

OdGeEntity3d* OdGeCurve3d::orthoProject(const OdGePlane& plane, const OdGeTolerance& tol) const
{
  return impl()->orthoProject(plane, tol);
}

bool OdGeCurve3d::isPlanar(OdGePlane& plane, const OdGeTolerance& tol) const { return impl()->isPlanar(plane, tol); }
bool OdGeCurve3d::isLinear(OdGeLine3d& line, const OdGeTolerance& tol) const { return impl()->isLinear(line, tol); }

bool OdGeCurve3d::isCoplanarWith(const OdGeCurve3d& curve, OdGePlane& plane, const OdGeTolerance& tol) const
{
  // The other curve's implementation is passed here, while the distance and closest-point calls
  // between two curves pass the public object. Keep to the parameter type of each implementation
  // method when adding calls.
  return impl()->isCoplanarWith(*curve.impl(), plane, tol);
}

double OdGeCurve3d::paramAtLength(double datumParam, double length, bool posParamDir, const OdGeTolerance& tol) const
{
  return impl()->paramAtLength(datumParam, length, posParamDir, tol);
}

double OdGeCurve3d::distanceTo(const OdGeCurve3d& curve, const OdGeTolerance& tol) const
{
  return impl()->distanceTo(curve, tol);
}

// A single search gives both points: one is the return value and the other is written to
// pointOnOther.
OdGePoint3d OdGeCurve3d::closestPointTo(const OdGeCurve3d& curve, OdGePoint3d& pointOnOther,
                                        const OdGeTolerance& tol) const
{
  return impl()->closestPointTo(curve, pointOnOther, tol);
}

void OdGeCurve3d::getClosestPointTo(const OdGePoint3d& point, OdGePointOnCurve3d& pointOnCurve,
                                    const OdGeTolerance& tol) const
{
  pointOnCurve.setCurve(*this);
  impl()->getClosestPointTo(point, pointOnCurve, tol);
}

void OdGeCurve3d::getClosestPointTo(const OdGeCurve3d& curve, OdGePointOnCurve3d& pointOnThis,
                                    OdGePointOnCurve3d& pointOnOther, const OdGeTolerance& tol) const
{
  // The outputs are attached to different curves, so they must be two separate objects; otherwise
  // the second setCurve would undo the first.
  pointOnThis.setCurve(*this);
  pointOnOther.setCurve(curve);
  impl()->getClosestPointTo(curve, pointOnThis, pointOnOther, tol);
}

OdGePoint3d OdGeCurve3d::projClosestPointTo(const OdGePoint3d& point, const OdGeVector3d& direction,
                                            const OdGeTolerance& tol) const
{
  return impl()->projClosestPointTo(point, direction, tol);
}

OdGePoint3d OdGeCurve3d::projClosestPointTo(const OdGeCurve3d& curve, const OdGeVector3d& direction,
                                            OdGePoint3d& pointOnOther, const OdGeTolerance& tol) const
{
  return impl()->projClosestPointTo(curve, direction, pointOnOther, tol);
}

void OdGeCurve3d::getProjClosestPointTo(const OdGePoint3d& point, const OdGeVector3d& direction,
                                        OdGePointOnCurve3d& pointOnCurve, const OdGeTolerance& tol) const
{
  impl()->getProjClosestPointTo(point, direction, pointOnCurve, tol);
}

void OdGeCurve3d::getProjClosestPointTo(const OdGeCurve3d& curve, const OdGeVector3d& direction,
                                        OdGePointOnCurve3d& pointOnThis, OdGePointOnCurve3d& pointOnOther,
                                        const OdGeTolerance& tol) const
{
  impl()->getProjClosestPointTo(curve, direction, pointOnThis, pointOnOther, tol);
}

// Results are delivered as raw curve pointers in the caller's array, which is not emptied here.
// Pointers already in it should be dealt with before the call.
void OdGeCurve3d::getTrimmedOffset(double distance, const OdGeVector3d& planeNormal,
                                   OdArray<OdGeCurve3d*>& offsetCurves, int extensionType,
                                   const OdGeTolerance& tol) const
{
  impl()->getTrimmedOffset(distance, planeNormal, offsetCurves, extensionType, tol);
}

// The area is delivered through value and the bool tells whether there is one, so a zero area and
// a failed call can be told apart.
bool OdGeCurve3d::area(double startParam, double endParam, double& value, const OdGeTolerance& tol) const
{
  return impl()->area(startParam, endParam, value, tol);
}

// The curves and their flags arrive in two arrays that are passed on as they come in; start with
// both empty so that their entries can be matched by index.
bool OdGeCurve3d::explode(OdArray<OdGeCurve3d*>& curves, OdArray<int>& newCurveFlags, const OdGeInterval* range) const
{
  return impl()->explode(curves, newCurveFlags, range);
}

void OdGeCurve3d::getLocalClosestPoints(const OdGePoint3d& point, OdGePointOnCurve3d& approx,
                                        const OdGeInterval* range, const OdGeTolerance& tol) const
{
  // The approximation is attached to this curve before the implementation sees it, so the curve it
  // was attached to earlier plays no part in the search.
  approx.setCurve(*this);
  impl()->getLocalClosestPoints(point, approx, range, tol);
}

void OdGeCurve3d::getLocalClosestPoints(const OdGeCurve3d& curve, OdGePointOnCurve3d& approxOnThis,
                                        OdGePointOnCurve3d& approxOnOther, const OdGeInterval* rangeThis,
                                        const OdGeInterval* rangeOther, const OdGeTolerance& tol) const
{
  // Each approximation goes with the range of the same curve. The ranges are separate pointers,
  // passed on without a null test, so one can be given without the other as far as this layer is
  // concerned.
  approxOnThis.setCurve(*this);
  approxOnOther.setCurve(curve);
  impl()->getLocalClosestPoints(curve, approxOnThis, approxOnOther, rangeThis, rangeOther, tol);
}
