// The implementation of the spline: its own NURBS curve, the control-point tolerance and a
// cached planarity state. Internal to database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDbSpline.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGeVector3d.h"

// Everything that sets the curve in one step, as files and the setters give it.
struct OdDbSplineData
{
  int degree = 3;
  OdGeKnotVector knots{1e-7};
  OdGePoint3dArray controlPoints;
  OdGeDoubleArray weights;  // empty unless rational
  bool periodic = false;
  OdGePoint3dArray fitPoints;
  OdGeVector3d startTangent;
  OdGeVector3d endTangent;
  double fitTolerance = 1e-10;
};

class OdDbSplineImpl : public OdDbCurveImpl, public OdGeNurbCurve3d
{
public:
  // Planarity bits: planar (the normal is valid), linear; linear without planar means stale.
  enum : OdUInt8 { kPlanar = 2, kLinear = 4, kStale = 4 };

  // Two fit points (0, 0, 0) and (1, 0, 0) with tangents along X.
  OdDbSplineImpl();

  void makeStale() { m_planarity = OdUInt8((m_planarity & ~kPlanar) | kLinear); }
  // Works the planarity state out again when it is stale.
  void updatePlanarity() const;
  // The first and last fit points (without fit points, control points) lie within 1e-6;
  // raises eDegenerateGeometry with neither.
  bool closedTest() const;
  // Raises 144 for data the curve cannot hold (before anything changes); then sets the curve
  // and leaves the planarity stale.
  void setCurve(const OdDbSplineData& data);
  // The curve's tangents (zero when not defined).
  void fitTangents(OdGeVector3d& start, OdGeVector3d& end) const;

  // Saving as R12 or older replaces the spline by R12 entities.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;

  mutable OdUInt8 m_planarity = kPlanar;
  double m_controlPtTol = 1e-10;
  mutable OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  OdInt16 m_dxfHighFlags = 0;  // bits of DXF group 70 above 16, kept as read for writing back
};
ODDB_IMPL_OF(OdDbSpline, OdDbSplineImpl);

// The fit-point limits of files and setters: 144 for a point farther than 1e31 from the origin
// or 1e16 from the previous one kept; with dropClose, points within 1e-10 of the previous one
// are dropped.
OdResult odDbCheckSplineFitPoints(OdGePoint3dArray& points, bool dropClose);

// A spline's NURBS data as getNurbsData gives it, in one value.
struct OdDbSplineNurbs
{
  int degree = 0;
  bool rational = false, closed = false, periodic = false;
  OdGePoint3dArray controlPoints;
  OdGeDoubleArray knots, weights;
  double controlPtTol = 0.0, knotTol = 0.0;
};
inline OdDbSplineNurbs odDbSplineNurbs(const OdDbSpline* spline)
{
  OdDbSplineNurbs d;
  spline->getNurbsData(d.degree, d.rational, d.closed, d.periodic, d.controlPoints, d.knots, d.weights, d.controlPtTol,
                       d.knotTol);
  return d;
}

// A new spline of the curve's control data: not closed afterwards, or (closedWhenEndsMeet)
// closed when the curve's ends meet; knotTol above 0 replaces the knots' tolerance.
OdDbSplinePtr odDbSplineOfCurve(const OdGeNurbCurve3d& curve, double controlPtTol, bool closedWhenEndsMeet = false,
                                double knotTol = 0.0);
