// OdDbSpline: run-time class, control and fit data, planarity, curve queries, splitting,
// drawing, transform, filing and audit.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDbSpline.h"
#include <algorithm>
#include <cmath>
#include "database/classes/OdDbClassMacros.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/entities/OdDbExplode.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/entities/OdDbSplineImpl.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/OdDbObjectTexts.h"
#include "geometry/OdGeGlobals.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "geometry/OdGePlaneOfPoints.h"
#include "geometry/OdGeTolerance.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "runtime/OdError.h"

// Puts a database entity around a NURBS curve that is described either by fit points or by control
// points, knots and weights. Setters and readers gather an OdDbSplineData and pass it through
// setCurve, which checks it before the geometry library builds the curve. Whether the curve lies
// in a plane is cached in m_planarity and m_normal; edits call makeStale, and updatePlanarity has
// to run before either field is used. Where both descriptions exist, the fit points take
// precedence in the closed test, the planarity test and filing. Errors raised by the geometry code
// become result codes through guarded.
ODDB_DEFINE_MAP_CLASS(OdDbSpline, OdDbSplineImpl)
KIT_RX_DEFINE(OdDbSplinePE, OdRxObject)

OdDbSpline::OdDbSpline(OdDbObjectImpl* impl) : OdDbCurve(impl) {}
OdDbSpline::~OdDbSpline() = default;

namespace
{

// Slack allowed beyond either end of the parameter range, so that a parameter which rounding has
// pushed just past an end is still accepted.
const double kParamTol = 1e-10;

// Uses one value for both points and vectors, because the curve takes a whole tolerance object
// while the entity and its files hold a single fit tolerance.
OdGeTolerance fitTolOf(double value)
{
  OdGeTolerance tol;
  tol.setEqualPoint(value);
  tol.setEqualVector(value);
  return tol;
}

// Leaves a zero vector as it is. In this code a zero tangent stands for "not defined", and callers
// test for it after the call.
OdGeVector3d unit(OdGeVector3d v)
{
  if (!v.isZeroLength()) v.normalize();
  return v;
}

// The curve's data in the one-step form, to be changed and set again.
OdDbSplineData dataOf(const OdDbSplineImpl& d)
{
  OdDbSplineData data;
  bool rational = false;
  d.getDefinitionData(data.degree, rational, data.periodic, data.knots, data.controlPoints, data.weights);
  OdGeTolerance tol;
  OdGeVector3d start, end;
  bool defined = false;
  // The tangents this call returns are ignored. fitTangents supplies them instead, with zero for
  // an end whose tangent is not defined, which is the form setCurve expects.
  if (d.getFitData(data.fitPoints, tol, defined, start, end)) {
    data.fitTolerance = tol.equalPoint();
    d.fitTangents(data.startTangent, data.endTangent);
  }
  return data;
}

// Runs a geometry call and answers the code of an error it raises.
template <class Fn>
OdResult guarded(Fn fn)
{
  // An exception other than OdError still passes through to the caller. Whatever the call had
  // changed before it raised stays changed, since nothing is rolled back here.
  try {
    fn();
  } catch (const OdError& error) {
    return error.code();
  }
  return eOk;
}

// Prints one audit message and counts one error as found. Counting the repair is left to the
// caller, because it depends on whether fixing was asked for.
void report(OdDbAuditInfo* info, OdDbObject* object, OdResult what)
{
  OdDbAccess::auditPrintError(info, object, odDbFormatMessage(what), odDbFormatMessage(eInvalid),
                              odDbFormatMessage(eRemoved));
  OdDbAccess::auditErrorsFound(info, 1);
}

// The extension an application attached to the spline's class, or null.
OdDbSplinePEPtr splineExtension(const OdDbSpline* spline)
{
  // Without a class descriptor there is nothing to query by, so the answer is null and callers go
  // on with their own computation.
  if (!OdDbSplinePE::desc()) return OdDbSplinePEPtr();
  OdRxObject* found = spline->queryProtocol(OdDbSplinePE::desc());
  if (!found) return OdDbSplinePEPtr();
  // Attaching takes over the reference that came with the found object instead of adding another.
  return OdDbSplinePEPtr(static_cast<OdDbSplinePE*>(found), kOdRxObjAttach);
}

// Neither fit nor control points: the closed test does not apply.
bool closedOrOpen(const OdDbSplineImpl& d)
{
  // closedTest raises eDegenerateGeometry on a curve without points. Testing here first lets
  // filing and getNurbsData handle an empty spline as an open one.
  if (d.numFitPoints() == 0 && d.numControlPoints() == 0) return false;
  return d.closedTest();
}

template <class Io>
void fileDwgPoint(Io& io, OdGePoint3d& point)
{
  io.point3d(point);
}
}  // namespace

// ---- the implementation ----------------------------------------------------------------------

OdDbSplineImpl::OdDbSplineImpl()
{
  OdGePoint3dArray points;
  points.append(OdGePoint3d(0.0, 0.0, 0.0));
  points.append(OdGePoint3d(1.0, 0.0, 0.0));
  OdGeNurbCurve3d::setFitData(points, OdGeVector3d::kXAxis, OdGeVector3d::kXAxis, fitTolOf(1e-10));
}

// Works out the planarity on demand; it is const because it changes just the cached fields. The
// state that asks for work is kLinear without kPlanar. The results stored below are 0, kPlanar
// with kLinear, and kPlanar alone, none of which is that state, so a second call returns at once.
void OdDbSplineImpl::updatePlanarity() const
{
  if ((m_planarity & kPlanar) || !(m_planarity & kLinear)) return;
  OdGePoint3dArray points;
  const int fit = numFitPoints();
  if (fit == 0) {
    for (int i = 0; i < numControlPoints(); ++i) points.append(controlPointAt(i));
  } else {
    OdGePoint3d p;
    for (int i = 0; i < fit; ++i)
      if (getFitPointAt(i, p)) points.append(p);
    OdGeVector3d start, end;
    fitTangents(start, end);
    // The tangents count as points too, since a tangent can leave the plane of the fit points. The
    // end tangent goes first: once the start's point was appended, points.last() would no longer
    // be the last fit point.
    if (!end.isZeroLength()) points.append(points.last() + end);
    if (!start.isZeroLength()) points.append(points.first() + start);
  }
  OdGeVector3d normal;
  // No points at all is treated as degenerate, and a degenerate set is stored as both planar and
  // linear. m_normal then keeps its earlier value.
  const int status = points.isEmpty() ? int(kOdGeDegenerate) : odGeCalculateNormal(points, &normal);
  if (status == kOdGeNonCoplanar) {
    m_planarity = 0;
  } else if (status != kOdGePlaneOk) {
    m_planarity = kPlanar | kLinear;
  } else {
    m_planarity = kPlanar;
    // A plane has two opposite normals. For a curve in a plane parallel to XY the positive Z axis
    // is chosen, whichever way the calculation turned out.
    m_normal = normal.isEqualTo(-OdGeVector3d::kZAxis) ? OdGeVector3d::kZAxis : normal;
  }
}

// Compares the first and last fit points, or the control points when there are no fit points. The
// ends must be less than 1e-6 apart, so a gap of 5e-7 counts as closed and one of 2e-6 does not. A
// single point is closed, its distance to itself being 0.
bool OdDbSplineImpl::closedTest() const
{
  OdGePoint3d first, last;
  const int fit = numFitPoints();
  if (fit > 0) {
    getFitPointAt(0, first);
    getFitPointAt(fit - 1, last);
  } else if (numControlPoints() > 0) {
    first = controlPointAt(0);
    last = controlPointAt(numControlPoints() - 1);
  } else {
    throw OdError(eDegenerateGeometry);
  }
  return first.distanceTo(last) < 1e-6;
}

// Folds the two "defined" flags into the vectors: an end without a tangent comes back as the zero
// vector, whatever the geometry library left in it.
void OdDbSplineImpl::fitTangents(OdGeVector3d& start, OdGeVector3d& end) const
{
  bool startDefined = false, endDefined = false;
  OdGeNurbCurve3d::getFitTangents(start, end, startDefined, endDefined);
  if (!startDefined) start = OdGeVector3d();
  if (!endDefined) end = OdGeVector3d();
}

// The common way in for new curve data. Raises an error on control data that does not fit
// together, and does so before the curve is changed, so a refusal leaves the old curve in place.
void OdDbSplineImpl::setCurve(const OdDbSplineData& data)
{
  const int n = int(data.controlPoints.length());
  // Without control points these checks do not apply: the curve is then described by its fit
  // points, or is empty.
  if (n > 0) {
    const int m = data.knots.length();
    const int p = data.degree;
    bool ordered = true;
    for (int i = 1; i < m; ++i) ordered = ordered && !(data.knots[i] < data.knots[i - 1]);
    // The knot count may be n + p + 1 or just n. For degree 3 with 4 control points that means 8
    // or 4 knots. Equal neighbouring knots are allowed, falling ones are not, and weights must be
    // absent or match the points one for one.
    if (p < 1 || p > 25 || n < p + 1 || (m != n + p + 1 && m != n) || !ordered ||
        (!data.weights.isEmpty() && int(data.weights.length()) != n))
      throw OdError(eGeneralModelingFailure);
  }
  // A zero tangent is passed with its flag false, so the geometry library treats that end as
  // having no tangent given.
  OdGeNurbCurve3d::set(data.degree, data.knots, data.controlPoints, data.weights, data.periodic, data.fitPoints,
                       data.startTangent, data.endTangent, !data.startTangent.isZeroLength(),
                       !data.endTangent.isZeroLength(), fitTolOf(data.fitTolerance));
  makeStale();
}

void OdDbSplineImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbCurveImpl::prepareForSave(object, saveType, version);
  // R12 and older files get no spline data from writeDxfFields, so for these versions the curve is
  // exploded into an anonymous block before saving.
  if (version <= kDbRelease12) odDbExplodeToAnonymousBlock(static_cast<OdDbEntity*>(object), version, true);
}

// Checks fit points and optionally thins them. A point farther than 1e31 from the origin, or a
// step longer than 1e16, fails the whole list, and the caller's array is then left unchanged.
OdResult odDbCheckSplineFitPoints(OdGePoint3dArray& points, bool dropClose)
{
  OdGePoint3dArray kept;
  kept.reserve(points.length());
  for (const OdGePoint3d& point : points) {
    if (point.asVector().length() > 1e31) return eGeneralModelingFailure;
    if (!kept.isEmpty()) {
      // The step is measured from the last point kept, not from the last one seen. With x at 0,
      // 6e-11 and 1.2e-10, dropClose removes the second point but keeps the third, which is
      // 1.2e-10 away from the first.
      const double step = point.distanceTo(kept.last());
      if (step > 1e16) return eGeneralModelingFailure;
      if (dropClose && step < 1e-10) continue;
    }
    kept.append(point);
  }
  points = kept;
  return eOk;
}

// Builds a new spline entity from a geometry curve by way of its control data; fit points are not
// carried over. A knotTol of 0 or less keeps the tolerance of the curve's own knots.
OdDbSplinePtr odDbSplineOfCurve(const OdGeNurbCurve3d& curve, double controlPtTol, bool closedWhenEndsMeet,
                                double knotTol)
{
  int degree = 0;
  bool rational = false, periodic = false;
  OdGeKnotVector knots;
  OdGePoint3dArray points;
  OdGeDoubleArray weights;
  curve.getDefinitionData(degree, rational, periodic, knots, points, weights);
  if (knotTol > 0.0) knots.setTolerance(knotTol);
  OdGePoint3d start, end;
  // The ends are compared only if the caller asks for it and the curve has both of them; an
  // unbounded curve is passed on as not closed.
  const bool closed =
      closedWhenEndsMeet && curve.hasStartPoint(start) && curve.hasEndPoint(end) && start.isEqualTo(end);
  OdDbSplinePtr spline = OdDbSpline::createObject();
  spline->setNurbsData(degree, rational, closed, periodic, points, knots, weights, controlPtTol);
  return spline;
}

// ---- control data ----------------------------------------------------------------------------

int OdDbSpline::degree() const { return readImpl(this)->degree(); }

void OdDbSpline::elevateDegree(int newDegree)
{
  OdDbSplineImpl* impl = writeImpl(this);
  // The geometry call takes the increase, while this method takes the degree to reach: going from
  // 3 to 5 passes 2.
  impl->OdGeNurbCurve3d::elevateDegree(newDegree - impl->degree());
  impl->makeStale();
}

bool OdDbSpline::isRational() const { return readImpl(this)->isRational(); }
int OdDbSpline::numControlPoints() const { return readImpl(this)->numControlPoints(); }

OdResult OdDbSpline::getControlPointAt(int index, OdGePoint3d& point) const
{
  const OdDbSplineImpl* impl = readImpl(this);
  // The range is checked here so that a bad index becomes a result code and the geometry call is
  // not made.
  if (index < 0 || index >= impl->numControlPoints()) return eInvalidIndex;
  point = impl->controlPointAt(index);
  return eOk;
}

OdResult OdDbSpline::setControlPointAt(int index, const OdGePoint3d& point)
{
  OdDbSplineImpl* impl = writeImpl(this);
  if (index < 0 || index >= impl->numControlPoints()) return eInvalidIndex;
  impl->OdGeSplineEnt3d::setControlPointAt(index, point);
  impl->makeStale();
  return eOk;
}

double OdDbSpline::weightAt(int index) const
{
  const OdDbSplineImpl* impl = readImpl(this);
  // -1.0 marks an index out of range. On a curve that is not rational every valid index has weight
  // 1.0.
  if (index < 0 || index >= impl->numControlPoints()) return -1.0;
  return impl->isRational() ? impl->OdGeNurbCurve3d::weightAt(index) : 1.0;
}

OdResult OdDbSpline::setWeightAt(int index, double weight)
{
  OdDbSplineImpl* impl = writeImpl(this);
  if (index < 0 || index >= impl->numControlPoints()) return eInvalidIndex;
  impl->OdGeNurbCurve3d::setWeightAt(index, weight);
  impl->makeStale();
  return eOk;
}

OdResult OdDbSpline::insertKnot(double param)
{
  OdDbSplineImpl* impl = writeImpl(this);
  impl->makeStale();
  // The geometry library may raise on a parameter it does not accept; the caller gets that as a
  // result code.
  return guarded([&] { impl->OdGeNurbCurve3d::insertKnot(param); });
}

void OdDbSpline::getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                              OdGePoint3dArray& controlPoints, OdGeDoubleArray& knots, OdGeDoubleArray& weights,
                              double& controlPtTol, double& knotTol) const
{
  const OdDbSplineImpl* impl = readImpl(this);
  OdGeKnotVector knotVector;
  bool curvePeriodic = false;
  impl->getDefinitionData(degree, rational, curvePeriodic, knotVector, controlPoints, weights);
  knots = knotVector.getArray();
  knotTol = knotVector.tolerance();
  controlPtTol = impl->m_controlPtTol;
  // The comparison is strict and uses the spline's own tolerance, so with a tolerance of 0 even
  // coinciding ends are not reported as closed.
  closed = controlPoints.length() > 1 && controlPoints.first().distanceTo(controlPoints.last()) < controlPtTol;
  // The periodic answer is the closed test with its fixed 1e-6, which looks at the fit points
  // first. It can therefore differ from the closed answer above; the curve's own flag in
  // curvePeriodic is not returned.
  periodic = closedOrOpen(*impl);
}

void OdDbSpline::setNurbsData(int degree, bool rational, bool closed, bool periodic,
                              const OdGePoint3dArray& controlPoints, const OdGeKnotVector& knots,
                              const OdGeDoubleArray& weights, double controlPtTol)
{
  OdDbSplineData data;
  data.degree = degree;
  data.knots = knots;
  data.controlPoints = controlPoints;
  // The weights are taken over only for a rational curve; otherwise the list stays empty, which
  // setCurve accepts for any number of points.
  if (rational) data.weights = weights;
  data.periodic = periodic;
  OdDbSplineImpl* impl = writeImpl(this);
  impl->setCurve(data);
  // Set once setCurve has accepted the data, so that a refused curve keeps its old tolerance.
  // Closing comes last because it works on the finished curve.
  impl->m_controlPtTol = controlPtTol;
  if (closed) impl->makeClosed();
}

void OdDbSpline::setNurbsData(int degree, bool rational, bool closed, bool periodic,
                              const OdGePoint3dArray& controlPoints, const OdGeDoubleArray& knots,
                              const OdGeDoubleArray& weights, double controlPtTol, double knotTol)
{
  setNurbsData(degree, rational, closed, periodic, controlPoints, OdGeKnotVector(knots, knotTol), weights,
               controlPtTol);
}

// ---- fit data --------------------------------------------------------------------------------

int OdDbSpline::numFitPoints() const { return readImpl(this)->numFitPoints(); }
// One fit point does not count as fit data here, although numFitPoints reports it.
bool OdDbSpline::hasFitData() const { return readImpl(this)->numFitPoints() > 1; }

OdResult OdDbSpline::getFitPointAt(int index, OdGePoint3d& point) const
{
  return readImpl(this)->OdGeNurbCurve3d::getFitPointAt(index, point) ? eOk : eGeneralModelingFailure;
}

OdResult OdDbSpline::setFitPointAt(int index, const OdGePoint3d& point)
{
  OdDbSplineImpl* impl = writeImpl(this);
  impl->makeStale();
  return impl->OdGeNurbCurve3d::setFitPointAt(index, point) ? eOk : eGeneralModelingFailure;
}

OdResult OdDbSpline::insertFitPointAt(int index, const OdGePoint3d& point)
{
  OdDbSplineImpl* impl = writeImpl(this);
  // The index is brought into range rather than refused. With 4 fit points, -2 inserts at the
  // front and 9 appends at position 4.
  const int clamped = std::min(std::max(index, 0), impl->numFitPoints());
  impl->makeStale();
  return impl->addFitPointAt(clamped, point) ? eOk : eGeneralModelingFailure;
}

OdResult OdDbSpline::removeFitPointAt(int index)
{
  OdDbSplineImpl* impl = writeImpl(this);
  impl->makeStale();
  return impl->deleteFitPointAt(index) ? eOk : eGeneralModelingFailure;
}

OdResult OdDbSpline::purgeFitData()
{
  OdDbSplineImpl* impl = writeImpl(this);
  impl->makeStale();
  // Once no fit points are left, the closed test, the planarity test and DWG writing all work from
  // the control points instead.
  impl->OdGeNurbCurve3d::purgeFitData();
  return eOk;
}

double OdDbSpline::fitTolerance() const
{
  OdGeTolerance tol;
  readImpl(this)->getFitTolerance(tol);
  return tol.equalPoint();
}

OdResult OdDbSpline::setFitTol(double tol)
{
  OdDbSplineImpl* impl = writeImpl(this);
  impl->makeStale();
  return impl->setFitTolerance(fitTolOf(tol)) ? eOk : eGeneralModelingFailure;
}

OdResult OdDbSpline::getFitTangents(OdGeVector3d& start, OdGeVector3d& end) const
{
  const OdDbSplineImpl* impl = readImpl(this);
  // Without fit points there are no tangents to report, and the arguments stay unchanged. With
  // them, an undefined tangent is returned as the zero vector together with eOk.
  if (impl->numFitPoints() == 0) return eGeneralModelingFailure;
  impl->fitTangents(start, end);
  return eOk;
}

OdResult OdDbSpline::setFitTangents(const OdGeVector3d& start, const OdGeVector3d& end)
{
  OdDbSplineImpl* impl = writeImpl(this);
  // Only the direction is kept: (0, 0, 5) is stored as (0, 0, 1). Passing a zero vector removes
  // the definition of the tangent at that end.
  const OdGeVector3d s = unit(start), e = unit(end);
  impl->makeStale();
  return impl->OdGeNurbCurve3d::setFitTangents(s, e, !s.isZeroLength(), !e.isZeroLength()) ? eOk
                                                                                             : eGeneralModelingFailure;
}

OdResult OdDbSpline::getFitData(OdGePoint3dArray& fitPoints, int& degree, double& fitTol, bool& tangentsExist,
                                OdGeVector3d& startTangent, OdGeVector3d& endTangent) const
{
  const OdDbSplineImpl* impl = readImpl(this);
  OdGeTolerance tol;
  OdGeVector3d start, end;
  bool exist = false;
  if (!impl->OdGeNurbCurve3d::getFitData(fitPoints, tol, exist, start, end)) return eGeneralModelingFailure;
  // The degree answered is 3 for any spline with fit data; it is not read from the curve.
  degree = 3;
  fitTol = tol.equalPoint();
  impl->fitTangents(startTangent, endTangent);
  // True as soon as one end has a tangent, so a caller still has to test each vector for zero
  // length.
  tangentsExist = !startTangent.isZeroLength() || !endTangent.isZeroLength();
  return eOk;
}

void OdDbSpline::setFitData(const OdGePoint3dArray& fitPoints, int degree, double fitTol,
                            const OdGeVector3d& startTangent, const OdGeVector3d& endTangent)
{
  OdGePoint3dArray points = fitPoints;
  // The check runs on a copy, since the function rewrites its list. Without dropClose it removes
  // nothing, so the points handed on below are the caller's own, including any that coincide.
  if (odDbCheckSplineFitPoints(points, false) != eOk) odGeErrorFunc(eGeneralModelingFailure);
  OdDbSplineImpl* impl = writeImpl(this);
  OdDbSplineData data;
  data.degree = degree;
  data.fitPoints = fitPoints;
  data.fitTolerance = fitTol;
  data.startTangent = unit(startTangent);
  data.endTangent = unit(endTangent);
  // The data holds no control points, so setCurve skips its checks on them and the curve is built
  // from the fit points.
  impl->setCurve(data);
}

// ---- plane -----------------------------------------------------------------------------------

bool OdDbSpline::isPlanar() const
{
  const OdDbSplineImpl* impl = readImpl(this);
  impl->updatePlanarity();
  return (impl->m_planarity & OdDbSplineImpl::kPlanar) != 0;
}

OdResult OdDbSpline::getPlane(OdGePlane& plane, int& planarity) const
{
  const OdDbSplineImpl* impl = readImpl(this);
  impl->updatePlanarity();
  // Linear has to be tested before planar, because a straight curve carries both bits. It lies in
  // many planes, so none is returned: planarity 2 stands for a line, 0 for no common plane and 1
  // for a single plane.
  if (impl->m_planarity & OdDbSplineImpl::kLinear) {
    planarity = 2;
    return eDegenerateGeometry;
  }
  if (!(impl->m_planarity & OdDbSplineImpl::kPlanar)) {
    planarity = 0;
    return eNonCoplanarGeometry;
  }
  OdGePoint3d origin;
  // Any point of the curve serves as the origin. The first fit point is preferred, as in
  // updatePlanarity, where the fit points also determine the normal.
  if (impl->numFitPoints() > 0) impl->OdGeNurbCurve3d::getFitPointAt(0, origin);
  else if (impl->numControlPoints() > 0) origin = impl->controlPointAt(0);
  plane.set(origin, impl->m_normal);
  planarity = 1;
  return eOk;
}

// ---- curve -----------------------------------------------------------------------------------

OdResult OdDbSpline::getStartParam(double& param) const
{
  const OdDbSplineImpl* impl = readImpl(this);
  // An empty curve has no knots, and so no parameter range to answer from.
  if (impl->numKnots() == 0) return eDegenerateGeometry;
  param = impl->startParam();
  return eOk;
}

OdResult OdDbSpline::getEndParam(double& param) const
{
  const OdDbSplineImpl* impl = readImpl(this);
  if (impl->numKnots() == 0) return eDegenerateGeometry;
  param = impl->endParam();
  return eOk;
}

OdResult OdDbSpline::getStartPoint(OdGePoint3d& point) const
{
  const OdDbSplineImpl* impl = readImpl(this);
  // The points are tested here rather than the knots, since the end points need the control
  // polygon.
  if (impl->numControlPoints() == 0) return eDegenerateGeometry;
  point = impl->startPoint();
  return eOk;
}

OdResult OdDbSpline::getEndPoint(OdGePoint3d& point) const
{
  const OdDbSplineImpl* impl = readImpl(this);
  if (impl->numControlPoints() == 0) return eDegenerateGeometry;
  point = impl->endPoint();
  return eOk;
}

OdResult OdDbSpline::getPointAtParam(double param, OdGePoint3d& point) const
{
  const OdDbSplineImpl* impl = readImpl(this);
  const OdGeKnotVector& knots = impl->knots();
  // The empty test has to come first: the bounds that follow are read from the knots. A parameter
  // up to 1e-10 outside the range is still evaluated.
  if (knots.isEmpty() || param < knots.startParam() - kParamTol || param > knots.endParam() + kParamTol)
    return eInvalidInput;
  return guarded([&] { point = impl->evalPoint(param); });
}

OdResult OdDbSpline::getParamAtPoint(const OdGePoint3d& point, double& param) const
{
  const OdDbSplineImpl* impl = readImpl(this);
  const OdDbSplinePEPtr pe = splineExtension(this);
  // An extension attached to the class replaces the computation below entirely, including its
  // checks.
  if (!pe.isNull()) return pe->getParamAtPoint(this, point, param);
  if (impl->numKnots() == 0) return eDegenerateGeometry;
  double p = 0.0;
  OdGePoint3d at;
  const OdResult code = guarded([&] {
    // The parameter found is evaluated again, because the search may answer with a parameter whose
    // point is not the one asked for. The comparison below then rejects a point that is off the
    // curve.
    p = impl->paramOf(point);
    at = impl->evalPoint(p);
  });
  if (code != eOk) return code;
  if (!(p > impl->startParam() - kParamTol && p < impl->endParam() + kParamTol) || !at.isEqualTo(point))
    return eInvalidInput;
  // Written only on success, so a caller's value survives a failed search.
  param = p;
  return eOk;
}

OdResult OdDbSpline::getDistAtParam(double param, double& dist) const
{
  const OdDbSplineImpl* impl = readImpl(this);
  if (impl->numKnots() == 0) return eDegenerateGeometry;
  const double start = impl->startParam();
  // A parameter outside the range is moved to the nearer end instead of being refused. On a range
  // of 0 to 1, asking for 1.5 gives the full length and -2 gives 0.
  const double p = std::min(std::max(param, start), impl->endParam());
  OdGeTolerance tol;
  tol.setEqualPoint(0.0);
  return guarded([&] { dist = p == start ? 0.0 : impl->length(start, p, tol); });
}

OdResult OdDbSpline::getParamAtDist(double dist, double& param) const
{
  const OdDbSplineImpl* impl = readImpl(this);
  if (impl->numKnots() == 0) return eDegenerateGeometry;
  OdGeTolerance tol;
  tol.setEqualPoint(0.0);
  return guarded([&] { param = impl->paramAtLength(impl->startParam(), dist, true, tol); });
}

namespace
{
// Shared by the first and second derivative. The range check is the one in getPointAtParam, but a
// curve without knots gives eDegenerateGeometry here.
OdResult derivative(const OdDbSplineImpl* impl, double param, int order, OdGeVector3d& deriv)
{
  if (impl->numKnots() == 0) return eDegenerateGeometry;
  if (param < impl->startParam() - kParamTol || param > impl->endParam() + kParamTol) return eInvalidInput;
  return guarded([&] {
    OdGeVector3dArray derivatives;
    impl->evalPoint(param, order, derivatives);
    // The list starts at the first derivative, so order 2 is found at index 1. A list that comes
    // back too short gives the zero vector.
    deriv = derivatives.length() >= OdUInt32(order) ? derivatives[OdUInt32(order - 1)] : OdGeVector3d();
  });
}
}  // namespace

OdResult OdDbSpline::getFirstDeriv(double param, OdGeVector3d& deriv) const
{
  return derivative(readImpl(this), param, 1, deriv);
}

OdResult OdDbSpline::getSecondDeriv(double param, OdGeVector3d& deriv) const
{
  return derivative(readImpl(this), param, 2, deriv);
}

OdResult OdDbSpline::getArea(double& area) const
{
  const OdDbSplineImpl* impl = readImpl(this);
  const OdDbSplinePEPtr pe = splineExtension(this);
  if (!pe.isNull()) return pe->getArea(this, area);
  // The box starts inside out, so the first control point sets both corners.
  OdGePoint3d low(1e20, 1e20, 1e20), high(-1e20, -1e20, -1e20);
  for (int i = 0; i < impl->numControlPoints(); ++i) {
    const OdGePoint3d p = impl->controlPointAt(i);
    low.set(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
    high.set(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
  }
  OdGeTolerance tol;
  // The tolerance follows the size of the curve: control points spanning (0, 0, 0) to (30, 40, 0)
  // have a diagonal of 50 and give 0.005. The floor of 1e-10 keeps it above zero when all the
  // points coincide.
  tol.setEqualPoint(std::max(0.0001 * low.distanceTo(high), 1e-10));
  bool done = false;
  const OdResult code = guarded([&] { done = impl->area(0.0, 0.0, area, tol); });
  // Every failure of the calculation, raised or returned, reaches the caller as eNotApplicable.
  return code == eOk && done ? eOk : eNotApplicable;
}

// Cuts pieces off the front of a working copy in rising order of parameter, so the results follow
// the curve's direction. On a range of 0 to 1, the parameters 0.7, 0.3, 0.3 and 2.0 give three
// curves: 0 to 0.3, 0.3 to 0.7 and 0.7 to 1.
OdResult OdDbSpline::getSplitCurves(const OdGeDoubleArray& params, OdRxObjectPtrArray& curves) const
{
  const OdDbSplineImpl* impl = readImpl(this);
  OdGeDoubleArray sorted = params;
  std::sort(sorted.begin(), sorted.end());
  curves.clear();
  curves.reserve(sorted.length() + 1);
  OdGeNurbCurve3d work(*impl);
  OdGeInterval interval(1e-12);
  work.getInterval(interval);
  const double lo = interval.lowerBound(), hi = interval.upperBound();
  const double t = impl->knots().tolerance();
  auto emit = [&](const OdGeNurbCurve3d& piece) {
    OdDbSplinePtr spline = odDbSplineOfCurve(piece, impl->m_controlPtTol);
    // Each piece becomes a separate entity and takes its properties from this spline.
    spline->setPropertiesFrom(this, true);
    curves.append(OdRxObjectPtr(spline.get()));
  };
  bool havePrevious = false;
  double previous = 0.0;
  for (double p : sorted) {
    // A cut within the knot tolerance of an end would leave a piece of almost no length. Because
    // the list is sorted, the first parameter past the upper limit ends the loop.
    if (p < lo + t) continue;
    if (p > hi - t) break;
    if (havePrevious && std::fabs(p - previous) <= 1e-10) continue;
    havePrevious = true;
    previous = p;
    OdGeCurve3d* head = nullptr;
    OdGeCurve3d* tail = nullptr;
    work.getSplitCurves(p, head, tail);
    if (!head && !tail) break;
    if (head && tail) emit(*static_cast<OdGeNurbCurve3d*>(head));
    // What lies beyond the cut becomes the curve for the next parameter. It is copied into work
    // before both pieces are deleted, since rest points to one of them.
    OdGeCurve3d* rest = tail ? tail : head;
    work = *static_cast<OdGeNurbCurve3d*>(rest);
    delete head;
    delete tail;
  }
  // The remainder is the last piece. If no parameter was usable it is the whole curve, so the
  // result has at least one entry.
  emit(work);
  return eOk;
}

void OdDbSpline::reverseCurve()
{
  writeImpl(this)->reverseParam();
}

// ---- drawing and transform -------------------------------------------------------------------

bool OdDbSpline::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  const OdDbSplineImpl* impl = readImpl(this);
  worldDraw->geometry().nurbs(*impl);
  OdDbDatabase* db = database();
  // A spline that is not in a database can still be drawn; the database of the drawing context
  // then supplies the SPLFRAME setting.
  if (!db && worldDraw->context()) db = OdDbDatabase::castFrom(worldDraw->context()->database()).get();
  if (!db || !db->getSPLFRAME()) return true;
  int degree = 0;
  bool rational = false, closed = false, periodic = false;
  OdGePoint3dArray points;
  OdGeDoubleArray knots, weights;
  double controlPtTol = 0.0, knotTol = 0.0;
  getNurbsData(degree, rational, closed, periodic, points, knots, weights, controlPtTol, knotTol);
  if (points.isEmpty()) return true;
  if (closed) points.append(points.first());
  // Changed after the curve itself has been drawn, so the continuous linetype applies to the
  // control frame and not to the spline.
  worldDraw->subEntityTraits().setLineType(db->getLinetypeContinuousId());
  worldDraw->geometry().polyline(OdInt32(points.length()), points.getPtr(), nullptr, -1);
  return true;
}

OdResult OdDbSpline::subTransformBy(const OdGeMatrix3d& xform)
{
  OdDbSplineImpl* impl = writeImpl(this);
  const OdResult code = guarded([&] { impl->transformBy(xform); });
  // Leaves before the extended data is transformed, so that it does not move when the curve could
  // not be.
  if (code != eOk) return code;
  impl->makeStale();
  xDataTransformBy(xform);
  return eOk;
}

// ---- filing ----------------------------------------------------------------------------------

OdResult OdDbSpline::readDwgFields(OdDbDwgFiler* filer)
{
  const OdResult result = OdDbCurve::readDwgFields(filer);
  if (result != eOk) return result;
  const OdDbFiler::FilerType kind = filer->filerKind();
  // These filers deal in object ids, and the spline's own data has none. writeDwgFields stops at
  // the same place, which keeps the two in step.
  if (kind == OdDbFiler::kIdXlateFiler || kind == OdDbFiler::kIdFiler || kind == OdDbFiler::kPurgeFiler) return eOk;
  OdDbSplineImpl* impl = implOf(this);
  DwgReader io(filer, this);
  OdDbSplineData data;
  data.degree = impl->degree();
  data.knots.setTolerance(impl->knots().tolerance());
  OdInt16 scenario = 0, degree = 0;
  io.int16(scenario);
  io.int16(degree);
  bool closed = false;
  OdUInt32 fitCount = 0;
  OdResult failure = eOk;
  // The scenario number tells what follows: 2 means fit data, 1 means control data. With any other
  // value nothing more is read and setCurve receives data without points.
  if (scenario == 2) {
    data.degree = degree;
    io.real(data.fitTolerance);
    io.vector3d(data.startTangent);
    io.vector3d(data.endTangent);
    data.startTangent = unit(data.startTangent);
    data.endTangent = unit(data.endTangent);
    io.count32(fitCount, 6);
  } else if (scenario == 1) {
    data.degree = degree;
    bool rational = false, weighted = false;
    double knotTol = 0.0, controlPtTol = 0.0;
    OdUInt32 knotCount = 0, pointCount = 0;
    io.boolean(rational);
    io.boolean(closed);
    io.boolean(data.periodic);
    io.real(knotTol);
    io.real(controlPtTol);
    if (io.count32(knotCount, 2) && io.count32(pointCount, 6)) {
      io.boolean(weighted);
      data.knots = OdGeKnotVector(knotTol);
      data.knots.setPhysicalLength(int(knotCount));
      for (OdUInt32 i = 0; i < knotCount; ++i) {
        double knot = 0.0;
        io.real(knot);
        data.knots.append(knot);
      }
      data.controlPoints.reserve(pointCount);
      for (OdUInt32 i = 0; i < pointCount; ++i) {
        OdGePoint3d point;
        io.point3d(point);
        data.controlPoints.append(point);
        if (!weighted) continue;
        // The weight has to be read whenever the file says it is there, or the next point would
        // start at the wrong place. It is kept only if the curve is rational.
        double weight = 1.0;
        io.real(weight);
        if (rational) data.weights.append(weight);
      }
    }
    impl->m_controlPtTol = controlPtTol;
  }
  if (io.status() == eOk && fitCount > 0) {
    data.fitPoints.resize(fitCount);
    for (OdGePoint3d& point : data.fitPoints) io.point3d(point);
    // Neighbouring fit points less than 1e-10 apart are dropped here, which setFitData does not
    // do.
    failure = odDbCheckSplineFitPoints(data.fitPoints, true);
  }
  // A read error outranks the result of the point check, because points from a broken stream say
  // nothing about the spline.
  if (io.status() != eOk) failure = io.status();
  if (failure == eOk) {
    failure = guarded([&] {
      // The curve is built once everything has been read. Closing shares the same guard, so a
      // failure in either step leads to the erase below.
      impl->setCurve(data);
      if (closed) impl->makeClosed();
    });
  }
  if (failure != eOk) {
    // A spline that cannot be built is not kept in the database. One outside a database cannot be
    // erased from it, but its caller gets the same code.
    if (isDatabaseResident()) erase();
    return eObjectWasErased;
  }
  return eOk;
}

void OdDbSpline::writeDwgFields(OdDbDwgFiler* filer) const
{
  const OdDbSplineImpl* impl = readImpl(this);
  OdDbCurve::writeDwgFields(filer);
  const OdDbFiler::FilerType kind = filer->filerKind();
  if (kind == OdDbFiler::kIdXlateFiler || kind == OdDbFiler::kIdFiler || kind == OdDbFiler::kPurgeFiler) return;
  DwgWriter io(filer, this);
  const int fitCount = impl->numFitPoints();
  // With fit points, just the fit data is written, and reading builds the control points again
  // from it. The order of the fields has to match readDwgFields exactly.
  io.int16(fitCount > 0 ? 2 : 1);
  io.int16(impl->degree());
  if (fitCount > 0) {
    OdGeTolerance tol;
    impl->getFitTolerance(tol);
    OdGeVector3d start, end;
    impl->fitTangents(start, end);
    io.real(tol.equalPoint());
    io.vector3d(start);
    io.vector3d(end);
    io.int32(fitCount);
    for (int i = 0; i < fitCount; ++i) {
      OdGePoint3d point;
      impl->OdGeNurbCurve3d::getFitPointAt(i, point);
      io.point3d(point);
    }
    return;
  }
  const bool rational = impl->isRational();
  io.boolean(rational);
  io.boolean(closedOrOpen(*impl));
  io.boolean(dataOf(*impl).periodic);
  const OdGeKnotVector& knots = impl->knots();
  io.real(knots.tolerance());
  io.real(impl->m_controlPtTol);
  io.int32(knots.length());
  io.int32(impl->numControlPoints());
  // Written a second time on purpose: after the two counts the reader expects a flag telling
  // whether a weight follows each point.
  io.boolean(rational);
  for (int i = 0; i < knots.length(); ++i) io.real(knots[i]);
  for (int i = 0; i < impl->numControlPoints(); ++i) {
    io.point3d(impl->controlPointAt(i));
    if (rational) io.real(impl->OdGeNurbCurve3d::weightAt(i));
  }
}

OdResult OdDbSpline::readDxfFields(OdDbDxfFiler* filer)
{
  const OdResult result = OdDbCurve::readDxfFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclass(OdString(OD_T("AcDbSpline")))) return eOk;
  OdDbSplineImpl* impl = implOf(this);
  OdDbSplineData data;
  data.degree = impl->degree();
  // This value stands if the file has no group 43.
  double controlPtTol = 1e-7;
  OdInt16 flags = 0;
  OdGeVector3d normal = impl->m_normal;
  while (!filer->atEndOfObjectData()) {
    const int code = filer->nextCode();
    switch (code) {
      case 10: {
        OdGePoint3d point;
        filer->readPoint3d(point);
        data.controlPoints.append(point);
        break;
      }
      case 11: {
        OdGePoint3d point;
        filer->readPoint3d(point);
        // A point less than 1e-10 from the last one kept is skipped, in keeping with what DWG
        // reading does.
        if (data.fitPoints.isEmpty() || !(point.distanceTo(data.fitPoints.last()) < 1e-10)) data.fitPoints.append(point);
        break;
      }
      case 12:
      case 13: {
        OdGeVector3d tangent;
        filer->readVector3d(tangent);
        (code == 12 ? data.startTangent : data.endTangent) = unit(tangent);
        break;
      }
      case 40: data.knots.append(filer->readDouble()); break;
      case 41: data.weights.append(filer->readDouble()); break;
      case 42: data.knots.setTolerance(filer->readDouble()); break;
      case 43: controlPtTol = filer->readDouble(); break;
      case 44: data.fitTolerance = filer->readDouble(); break;
      case 70: flags = filer->readInt16(); break;
      case 71: data.degree = filer->readInt16(); break;
      // The counts only announce what follows: nothing is reserved on their word.
      case 72:
      case 73:
      case 74: filer->readInt16(); break;
      case 210: filer->readVector3d(normal); break;
      default: odDbEntityDxfGroup(filer, this, code); break;
    }
  }
  data.periodic = (flags & 2) != 0;
  // Fit points win over control data when a file has both. The knots go too, but their tolerance
  // from group 42 is carried over.
  if (!data.fitPoints.isEmpty()) {
    data.controlPoints.clear();
    data.weights.clear();
    data.knots = OdGeKnotVector(data.knots.tolerance());
  }
  const OdResult set = guarded([&] { impl->setCurve(data); });
  // Unlike DWG reading, a curve that cannot be built is reported with its own error and is not
  // erased here.
  if (set != eOk) return set;
  impl->m_controlPtTol = controlPtTol;
  impl->m_normal = normal;
  // Assigned after setCurve so that the file's own statement is what remains. Bit 16 without bit 8
  // is the state in which updatePlanarity works the answer out afresh.
  impl->m_planarity =
      OdUInt8(((flags & 8) ? OdDbSplineImpl::kPlanar : 0) | ((flags & 16) ? OdDbSplineImpl::kLinear : 0));
  // Bits above the low five are kept so that they can be written back. For flags of 1064 (1024 +
  // 32 + 8) the curve is planar and 1056 is stored.
  impl->m_dxfHighFlags = OdInt16(flags & ~31);
  return eOk;
}

void OdDbSpline::writeDxfFields(OdDbDxfFiler* filer) const
{
  // Returns before the base class writes, so nothing of the spline reaches an R12 file;
  // prepareForSave has exploded it for those versions.
  if (filer->fileVersion() <= kDbRelease12) return;
  const OdDbSplineImpl* impl = readImpl(this);
  OdDbCurve::writeDxfFields(filer);
  filer->writeSubclassMarker(OdString(OD_T("AcDbSpline")));
  // Must run before the normal and the flags are written, since both come from the cached
  // planarity.
  impl->updatePlanarity();
  const bool planar = (impl->m_planarity & OdDbSplineImpl::kPlanar) != 0;
  if (planar) filer->writeVector3d(210, impl->m_normal, 16);
  const bool closed = closedOrOpen(*impl);
  const bool rational = impl->isRational();
  OdInt16 flags = impl->m_dxfHighFlags;
  // A closed curve gets the closed and the periodic bit together. One that is closed, rational and
  // planar has 1 + 2 + 4 + 8 = 15, plus any high bits kept from reading.
  if (closed) flags |= 1 | 2;
  if (rational) flags |= 4;
  if (planar) flags |= 8;
  if (impl->m_planarity & OdDbSplineImpl::kLinear) flags |= 16;
  filer->writeInt16(70, flags);
  filer->writeInt16(71, OdInt16(impl->degree()));
  const OdGeKnotVector& knots = impl->knots();
  const int points = impl->numControlPoints();
  const int fitCount = impl->numFitPoints();
  filer->writeInt16(72, OdInt16(knots.length()));
  filer->writeInt16(73, OdInt16(points));
  filer->writeInt16(74, OdInt16(fitCount));
  if (knots.length() > 0) filer->writeDouble(42, knots.tolerance(), 16);
  if (points > 0) filer->writeDouble(43, impl->m_controlPtTol, 16);
  OdGeTolerance fitTol;
  if (fitCount > 0 && impl->getFitTolerance(fitTol)) filer->writeDouble(44, fitTol.equalPoint(), 16);
  OdGeVector3d start, end;
  impl->fitTangents(start, end);
  // A tangent that is not defined is left out, unless the filer wants defaults; then it is written
  // as a zero vector, even for a spline without fit points.
  if (fitCount > 0 || filer->includesDefaults()) {
    if (!start.isZeroLength() || filer->includesDefaults()) filer->writeVector3d(12, start, 16);
    if (!end.isZeroLength() || filer->includesDefaults()) filer->writeVector3d(13, end, 16);
  }
  // Knots and control points are written even when there are fit points. readDxfFields then sets
  // them aside and builds the curve from the fit points.
  for (int i = 0; i < knots.length(); ++i) filer->writeDouble(40, knots[i], 16);
  for (int i = 0; i < points; ++i) {
    filer->writePoint3d(10, impl->controlPointAt(i), 16);
    if (rational) filer->writeDouble(41, impl->OdGeNurbCurve3d::weightAt(i), 16);
  }
  for (int i = 0; i < fitCount; ++i) {
    OdGePoint3d point;
    impl->OdGeNurbCurve3d::getFitPointAt(i, point);
    filer->writePoint3d(11, point, 16);
  }
}

// By hand: DWG reading gathers the fit or control data and builds the curve from them (a spline
// that cannot be built is erased), DWG writing files the curve's own data, DXF reads its lists
// group by group and writes nothing to files of R12 and older.
ODDB_DEFINE_FILING_FORMS(OdDbSpline, OdDbCurve, , OWN, OWN, OWN, OWN, NONE, NONE)

// ---- audit -----------------------------------------------------------------------------------

void OdDbSpline::audit(OdDbAuditInfo* info)
{
  OdDbCurve::audit(info);
  const OdDbSplineImpl* impl = implOf(this);
  const int n = impl->numControlPoints();
  // Fewer than two control points cannot span a curve and are reported in the same way as
  // coinciding ones.
  bool coincident = n < 2;
  if (!coincident) {
    coincident = true;
    // The loop stops at the first pair of neighbours more than 1e-8 apart, so one real step is
    // enough to pass. Points at x = 0, 5e-9 and 1e-8 fail, as both steps are 5e-9.
    for (int i = 0; i + 1 < n && coincident; ++i)
      coincident = impl->controlPointAt(i).distanceTo(impl->controlPointAt(i + 1)) <= 1e-8;
  }
  bool badKnots = false;
  if (!coincident) {
    const OdGeKnotVector& knots = impl->knots();
    // Equal neighbouring knots pass; only a falling value is an error, the same rule that setCurve
    // applies.
    for (int i = 1; i < knots.length() && !badKnots; ++i) badKnots = knots[i] < knots[i - 1];
  }
  if (!coincident && !badKnots) return;
  report(info, this, coincident ? eControlPointsOfSplineAreCoincident : eKnotVectorOfSpline);
  // Without permission to fix, the error is reported and counted but the spline stays. The repair
  // is to erase it, and only then is the error counted as fixed.
  if (!OdDbAccess::auditFixErrors(info)) return;
  erase();
  OdDbAccess::auditErrorsFixed(info, 1);
}
