// OdDbCurve: run-time class, construction and the operations every curve shares.
#include "database/entities/OdDbCurve.h"
#include "database/classes/OdDbClassMacros.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdRxClass.h"

// Provides the defaults of a curve entity. Basic queries answer eNotImplementedYet until a curve
// type overrides them, while the queries by point or by distance are built from those overrides
// through the parameter. Heavier operations such as offsets, splits, projections and closest
// points go to a protocol extension looked up for the curve's class, and give the same code when
// there is none.
ODDB_DEFINE_ABSTRACT_CLASS(OdDbCurve)
KIT_RX_DEFINE(OdDbCurvePE, OdRxObject)

OdDbCurve::OdDbCurve(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbCurve::~OdDbCurve() = default;

namespace
{
// The curve protocol extension of the curve's class (or a parent's), or null.
OdDbCurvePEPtr curveExtension(const OdDbCurve* curve)
{
  // Without a class descriptor there is nothing to look up, and the null result makes the caller
  // answer eNotImplementedYet.
  if (!OdDbCurvePE::desc()) return OdDbCurvePEPtr();
  OdRxObject* found = curve->queryProtocol(OdDbCurvePE::desc());
  if (!found) return OdDbCurvePEPtr();
  // Attaching takes over the reference that queryProtocol returned instead of adding one, so the
  // smart pointer releases it exactly once. The cast needs no check because the lookup was made
  // with this very class.
  return OdDbCurvePEPtr(static_cast<OdDbCurvePE*>(found), kOdRxObjAttach);
}
}  // namespace

// Runs call on the extension, or answers 3 without one.
#define ODDB_CURVE_PE_CALL(call)                                 \
  OdDbCurvePEPtr pe = curveExtension(this);                      \
  if (pe.isNull()) return eNotImplementedYet;                    \
  return pe->call;

// Compares the two ends within the default tolerance. A type that overrides neither end point gets
// false, since the defaults fail; OdDbCircle skips the comparison and answers true.
bool OdDbCurve::isClosed() const
{
  OdGePoint3d start, end;
  if (getStartPoint(start) != eOk || getEndPoint(end) != eOk) return false;
  return start.isEqualTo(end);
}

bool OdDbCurve::isPeriodic() const { return false; }

// This default and those after it leave the output argument untouched, so a caller must look at
// the result before using the value.
OdResult OdDbCurve::getStartParam(double&) const { return eNotImplementedYet; }
OdResult OdDbCurve::getEndParam(double&) const { return eNotImplementedYet; }
OdResult OdDbCurve::getStartPoint(OdGePoint3d&) const { return eNotImplementedYet; }
OdResult OdDbCurve::getEndPoint(OdGePoint3d&) const { return eNotImplementedYet; }
OdResult OdDbCurve::getPointAtParam(double, OdGePoint3d&) const { return eNotImplementedYet; }
OdResult OdDbCurve::getParamAtPoint(const OdGePoint3d&, double&) const { return eNotImplementedYet; }
OdResult OdDbCurve::getDistAtParam(double, double&) const { return eNotImplementedYet; }
OdResult OdDbCurve::getParamAtDist(double, double&) const { return eNotImplementedYet; }
OdResult OdDbCurve::getFirstDeriv(double, OdGeVector3d&) const { return eNotImplementedYet; }

// Goes from point to parameter to distance through the virtual methods, so a type that overrides
// those two gets this one for nothing. On a circle of radius 2 the point at 90 degrees gives pi /
// 2 and then the distance pi. If the first step fails, its code is returned and dist is not
// written.
OdResult OdDbCurve::getDistAtPoint(const OdGePoint3d& point, double& dist) const
{
  double param = 0.0;
  const OdResult result = getParamAtPoint(point, param);
  return result != eOk ? result : getDistAtParam(param, dist);
}

// The same chain the other way: on a circle of radius 2 the distance pi gives the parameter pi /
// 2, and from it the point at 90 degrees.
OdResult OdDbCurve::getPointAtDist(double dist, OdGePoint3d& point) const
{
  double param = 0.0;
  const OdResult result = getParamAtDist(dist, param);
  return result != eOk ? result : getPointAtParam(param, point);
}

// A class that overrides the parameter form hides this overload by the rules of C++, so it needs a
// using declaration as in OdDbCircle.
OdResult OdDbCurve::getFirstDeriv(const OdGePoint3d& point, OdGeVector3d& deriv) const
{
  double param = 0.0;
  const OdResult result = getParamAtPoint(point, param);
  return result != eOk ? result : getFirstDeriv(param, deriv);
}

OdResult OdDbCurve::getSecondDeriv(const OdGePoint3d& point, OdGeVector3d& deriv) const
{
  double param = 0.0;
  const OdResult result = getParamAtPoint(point, param);
  return result != eOk ? result : getSecondDeriv(param, deriv);
}

OdResult OdDbCurve::getSecondDeriv(double, OdGeVector3d&) const { return eNotImplementedYet; }

OdResult OdDbCurve::getClosestPointTo(const OdGePoint3d& givenPoint, const OdGeVector3d& direction,
                                      OdGePoint3d& pointOnCurve, bool extend) const
{
  // The macro expands to whole statements ending in a return, so it forms the entire body and
  // takes no semicolon. The curve itself goes along as the first argument, since the extension is
  // a separate object.
  ODDB_CURVE_PE_CALL(getClosestPointTo(this, givenPoint, direction, pointOnCurve, extend))
}

OdResult OdDbCurve::getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve, bool extend) const
{
  ODDB_CURVE_PE_CALL(getClosestPointTo(this, givenPoint, pointOnCurve, extend))
}

OdResult OdDbCurve::getSpline(OdSmartPtr<OdDbSpline>& spline) const { ODDB_CURVE_PE_CALL(getSpline(this, spline)) }

OdResult OdDbCurve::extend(bool extendStart, const OdGePoint3d& toPoint)
{
  // Not const, unlike the queries: the extension receives a curve it may change in place.
  ODDB_CURVE_PE_CALL(extend(this, extendStart, toPoint))
}

OdResult OdDbCurve::extend(double newParam) { ODDB_CURVE_PE_CALL(extend(this, newParam)) }

OdResult OdDbCurve::getArea(double&) const { return eNotImplementedYet; }

OdResult OdDbCurve::getOrthoProjectedCurve(const OdGePlane& plane, OdDbCurvePtr& projected) const
{
  ODDB_CURVE_PE_CALL(getOrthoProjectedCurve(this, plane, projected))
}

OdResult OdDbCurve::getProjectedCurve(const OdGePlane& plane, const OdGeVector3d& direction,
                                      OdDbCurvePtr& projected) const
{
  ODDB_CURVE_PE_CALL(getProjectedCurve(this, plane, direction, projected))
}

OdResult OdDbCurve::getOffsetCurves(double distance, OdRxObjectPtrArray& curves) const
{
  // Without an extension the array is left as the caller passed it, neither cleared nor filled.
  ODDB_CURVE_PE_CALL(getOffsetCurves(this, distance, curves))
}

OdResult OdDbCurve::getOffsetCurvesGivenPlaneNormal(const OdGeVector3d& normal, double distance,
                                                    OdRxObjectPtrArray& curves) const
{
  ODDB_CURVE_PE_CALL(getOffsetCurvesGivenPlaneNormal(this, normal, distance, curves))
}

OdResult OdDbCurve::getSplitCurves(const OdGePoint3dArray& points, OdRxObjectPtrArray& curves) const
{
  ODDB_CURVE_PE_CALL(getSplitCurves(this, points, curves))
}

OdResult OdDbCurve::getSplitCurves(const OdGeDoubleArray& params, OdRxObjectPtrArray& curves) const
{
  ODDB_CURVE_PE_CALL(getSplitCurves(this, params, curves))
}

#undef ODDB_CURVE_PE_CALL

// Leaves the curve as it is and has no result to report that, so a type that can be reversed has
// to override it.
void OdDbCurve::reverseCurve() {}
