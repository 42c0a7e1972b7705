// OdGeCurve3d: public base of 3D curves.
#pragma once
#include "geometry/OdGeEntity3d.h"
#include "geometry/OdGeArrays.h"

// Declares the operations shared by 3D curves: parameter interval, evaluation, sampling, closest
// points, projection, splitting and offsetting. The class adds no fields; the private impl() pair
// gives typed access to the implementation object that the entity base holds. The constructors are
// protected, so a curve comes into being through a derived class that supplies its implementation.
// Results come back mostly through reference arguments, and where a call hands out new curves or
// entities by pointer, the notes beside it say who deletes them.
class OdGeBoundBlock3d;
class OdGeCurve3dImpl;
class OdGeInterval;
class OdGeLine3d;
class OdGePlane;
class OdGePointOnCurve3d;

// Assignment is public although construction is not, so two existing curves can be assigned
// through base references even when their concrete classes differ.
class OdGeCurve3d : public OdGeEntity3d
{
public:
  OdGeCurve3d& operator=(const OdGeCurve3d& other);

  void getInterval(OdGeInterval& interval) const;
  void getInterval(OdGeInterval& interval, OdGePoint3d& start, OdGePoint3d& end) const;
  OdGeCurve3d& reverseParam();
  OdGeCurve3d& setInterval();
  // Returns a bool instead of the curve, so unlike the form without arguments it cannot be
  // chained, and its result should be looked at.
  bool setInterval(const OdGeInterval& interval);
  double distanceTo(const OdGePoint3d& point, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // The isOn forms declared here would hide those of the base class from name lookup; the using
  // declaration after them keeps the inherited ones callable on a curve.
  bool isOn(const OdGePoint3d& point, double& param, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isOn(double param, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  using OdGeEntity3d::isOn;
  double paramOf(const OdGePoint3d& point, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isClosed(const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // Rely on period only after a true result.
  bool isPeriodic(double& period) const;
  double length(const OdGeTolerance& tol = odGeDefaultTolerance) const;
  double length(double fromParam, double toParam, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // An unbounded curve, such as an infinite line, has no start, so use point only after a true
  // result; the same goes for hasEndPoint.
  bool hasStartPoint(OdGePoint3d& point) const;
  bool hasEndPoint(OdGePoint3d& point) const;
  OdGePoint3d evalPoint(double param) const;
  OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const;
  // Leave params null when only the points are wanted. The sampling forms share one name and are
  // told apart by their leading arguments: a range pointer, a pair of parameters or a sample
  // count.
  void getSamplePoints(const OdGeInterval* range, double approxEps, OdGePoint3dArray& points,
                       OdGeDoubleArray* params = nullptr) const;
  void getSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& points,
                       OdGeDoubleArray* params = nullptr) const;
  // The cached samples of a curve are not reused by this form: it always samples anew.
  void getSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& points,
                       OdGeDoubleArray* params, bool forceResampling) const;
  // Evenly spaced parameters over the bounded interval.
  void getSamplePoints(int numSample, OdGePoint3dArray& points, OdGeDoubleArray* params = nullptr) const;
  // The append forms take the same arguments as the get forms, one for one, except that
  // forceResampling has no counterpart here.
  void appendSamplePoints(const OdGeInterval* range, double approxEps, OdGePoint3dArray& points,
                          OdGeDoubleArray* params = nullptr) const;
  void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& points,
                          OdGeDoubleArray* params = nullptr) const;
  void appendSamplePoints(int numSample, OdGePoint3dArray& points, OdGeDoubleArray* params = nullptr) const;
  // Returned by value although this header only forward declares the block class, so a caller has
  // to include that class's own header.
  OdGeBoundBlock3d boundBlock() const;
  OdGeBoundBlock3d boundBlock(const OdGeInterval& range) const;
  OdGeBoundBlock3d orthoBoundBlock() const;
  OdGeBoundBlock3d orthoBoundBlock(const OdGeInterval& range) const;
  // Reports just the kind through an enum, so unlike the overload taking an entity pointer it
  // leaves nothing to delete.
  bool isDegenerate(OdGeEntityKind& degenerateType, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // The entity the curve degenerates to (a new one the caller deletes), or null.
  bool isDegenerate(OdGeEntity3d*& degenerateEntity, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // New curves (ordinary allocator) that the caller deletes; null when not split.
  void getSplitCurves(double param, OdGeCurve3d*& piece1, OdGeCurve3d*& piece2) const;
  // Binds the point-on-curve to this curve before asking the implementation.
  bool getNormalPoint(const OdGePoint3d& point, OdGePointOnCurve3d& pointOnCurve,
                      const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // A new entity that the caller deletes, or null.
  OdGeEntity3d* project(const OdGePlane& plane, const OdGeVector3d& direction,
                        const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // Takes no direction, unlike project, because an orthogonal projection runs along the normal of
  // the plane.
  OdGeEntity3d* orthoProject(const OdGePlane& plane, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // As with isLinear and isCoplanarWith, the bool is the answer; use the plane or line argument
  // only when it is true.
  bool isPlanar(OdGePlane& plane, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isLinear(OdGeLine3d& line, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isCoplanarWith(const OdGeCurve3d& curve, OdGePlane& plane, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // posParamDir picks the side of datumParam on which the length is laid off; the default, true,
  // means towards growing parameters.
  double paramAtLength(double datumParam, double length, bool posParamDir = true,
                       const OdGeTolerance& tol = odGeDefaultTolerance) const;
  double distanceTo(const OdGeCurve3d& curve, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // The return value lies on this curve, and its partner on the other curve comes back in
  // pointOnOther.
  OdGePoint3d closestPointTo(const OdGeCurve3d& curve, OdGePoint3d& pointOnOther,
                             const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // Each point-on-curve is bound to its curve before the implementation fills it.
  void getClosestPointTo(const OdGePoint3d& point, OdGePointOnCurve3d& pointOnCurve,
                         const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // The order of the two outputs matters: the first is tied to this curve and the second to the
  // argument curve.
  void getClosestPointTo(const OdGeCurve3d& curve, OdGePointOnCurve3d& pointOnThis, OdGePointOnCurve3d& pointOnOther,
                         const OdGeTolerance& tol = odGeDefaultTolerance) const;
  OdGePoint3d projClosestPointTo(const OdGePoint3d& point, const OdGeVector3d& direction,
                                 const OdGeTolerance& tol = odGeDefaultTolerance) const;
  OdGePoint3d projClosestPointTo(const OdGeCurve3d& curve, const OdGeVector3d& direction, OdGePoint3d& pointOnOther,
                                 const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // No binding: passed on as they are.
  void getProjClosestPointTo(const OdGePoint3d& point, const OdGeVector3d& direction, OdGePointOnCurve3d& pointOnCurve,
                             const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // A caller that needs the two outputs tied to their curves has to do so before the call.
  void getProjClosestPointTo(const OdGeCurve3d& curve, const OdGeVector3d& direction, OdGePointOnCurve3d& pointOnThis,
                             OdGePointOnCurve3d& pointOnOther, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // New curves (ordinary allocator) that the caller deletes.
  void getTrimmedOffset(double distance, const OdGeVector3d& planeNormal, OdArray<OdGeCurve3d*>& offsetCurves,
                        int extensionType = 0, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool area(double startParam, double endParam, double& value, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool explode(OdArray<OdGeCurve3d*>& curves, OdArray<int>& newCurveFlags, const OdGeInterval* range = nullptr) const;
  // The return type is void and approx is the only non-const argument, so the result can come back
  // only through it; keep a copy if the first approximation is needed later.
  void getLocalClosestPoints(const OdGePoint3d& point, OdGePointOnCurve3d& approx, const OdGeInterval* range = nullptr,
                             const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // Here both approximations are overwritable in the same way, and each curve has its own optional
  // range.
  void getLocalClosestPoints(const OdGeCurve3d& curve, OdGePointOnCurve3d& approxOnThis,
                             OdGePointOnCurve3d& approxOnOther, const OdGeInterval* rangeThis = nullptr,
                             const OdGeInterval* rangeOther = nullptr,
                             const OdGeTolerance& tol = odGeDefaultTolerance) const;

protected:
  // Supplies no implementation, so the derived constructor has to install one before any call that
  // needs it.
  OdGeCurve3d() = default;
  // Ignores its argument on purpose of the base call: nothing is copied here, and a derived copy
  // constructor must install its own copy of the other curve's implementation.
  OdGeCurve3d(const OdGeCurve3d&) : OdGeEntity3d() {}
  // For a derived class that already has an implementation object: it goes straight to the entity
  // base.
  explicit OdGeCurve3d(OdGeEntity3dImpl* impl) : OdGeEntity3d(impl) {}

private:
  // The two overloads carry constness over: a const curve yields a const implementation, so const
  // methods cannot change it by this path.
  const OdGeCurve3dImpl* impl() const;
  OdGeCurve3dImpl* impl();
};
