// Spline base and NURBS curve implementations: definition access and evaluation.
#include "geometry/impl/OdGeNurbCurve3dImpl.h"
#include "geometry/impl/OdGeNurbsAlgorithms.h"
#include "geometry/impl/OdGeNurbsTyped.h"
#include "geometry/impl/OdGeNurbsSampling.h"
#include "geometry/OdGeBSplineBasis.h"
#include "geometry/OdGeDenseLinearAlgebra.h"
#include "geometry/OdGeGlobals.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "runtime/OdError.h"
#include <algorithm>
#include <cmath>

// Stores, evaluates, fits and edits a 3D NURBS curve whose definition sits in one heap block owned
// by the curve object. The definition is either given directly or derived from fit points: changes
// to fit points or tangents go through refit(), which interpolates a cubic, while direct edits of
// knots, points or weights drop the fit points. Evaluation finds the knot span, sums the control
// points acting on it and divides by the summed weight. Knot insertion, degree elevation and
// splitting work on a homogeneous copy of the control points. A bounded interval, when stored,
// replaces the knot range as start and end parameter.
OdGeSplineEnt3dImpl::~OdGeSplineEnt3dImpl() = default;

bool OdGeSplineEnt3dImpl::isKindOf(OdGeEntityKind kind) const
{
  return kind == OdGe::kSplineEnt3d || OdGeCurve3dImpl::isKindOf(kind);
}

OdGeEntityKind OdGeSplineEnt3dImpl::type() const
{
  return OdGe::kSplineEnt3d;
}

OdGeEntity3dImpl* OdGeSplineEnt3dImpl::copy() const
{
  // The base cannot be copied, so a caller gets null here when the report returns.
  notImplemented("OdGeSplineEnt3dImpl::copy");
  return nullptr;
}

bool OdGeSplineEnt3dImpl::isRational() const
{
  notImplemented("OdGeSplineEnt3dImpl::isRational");
  return false;
}

int OdGeSplineEnt3dImpl::degree() const
{
  notImplemented("OdGeSplineEnt3dImpl::degree");
  return 0;
}

int OdGeSplineEnt3dImpl::order() const
{
  notImplemented("OdGeSplineEnt3dImpl::order");
  return 0;
}

int OdGeSplineEnt3dImpl::numKnots() const
{
  notImplemented("OdGeSplineEnt3dImpl::numKnots");
  return 0;
}

const OdGeKnotVector& OdGeSplineEnt3dImpl::knots() const
{
  notImplemented("OdGeSplineEnt3dImpl::knots");
  // Static because the function returns a reference, which must outlive the call.
  static const OdGeKnotVector s_empty(1e-9);
  return s_empty;
}

int OdGeSplineEnt3dImpl::numControlPoints() const
{
  notImplemented("OdGeSplineEnt3dImpl::numControlPoints");
  return 0;
}

int OdGeSplineEnt3dImpl::continuityAtKnot(int, const OdGeTolerance&) const
{
  notImplemented("OdGeSplineEnt3dImpl::continuityAtKnot");
  return 0;
}

double OdGeSplineEnt3dImpl::startParam() const
{
  notImplemented("OdGeSplineEnt3dImpl::startParam");
  return 0.0;
}

double OdGeSplineEnt3dImpl::endParam() const
{
  notImplemented("OdGeSplineEnt3dImpl::endParam");
  return 0.0;
}

OdGePoint3d OdGeSplineEnt3dImpl::startPoint() const
{
  notImplemented("OdGeSplineEnt3dImpl::startPoint");
  return OdGePoint3d();
}

OdGePoint3d OdGeSplineEnt3dImpl::endPoint() const
{
  notImplemented("OdGeSplineEnt3dImpl::endPoint");
  return OdGePoint3d();
}

bool OdGeSplineEnt3dImpl::hasFitData() const
{
  notImplemented("OdGeSplineEnt3dImpl::hasFitData");
  return false;
}

double OdGeSplineEnt3dImpl::knotAt(int) const
{
  notImplemented("OdGeSplineEnt3dImpl::knotAt");
  return 0.0;
}

OdGeSplineEnt3dImpl& OdGeSplineEnt3dImpl::setKnotAt(int, double)
{
  notImplemented("OdGeSplineEnt3dImpl::setKnotAt");
  return *this;
}

OdGePoint3d OdGeSplineEnt3dImpl::controlPointAt(int) const
{
  notImplemented("OdGeSplineEnt3dImpl::controlPointAt");
  return OdGePoint3d();
}

OdGeSplineEnt3dImpl& OdGeSplineEnt3dImpl::setControlPointAt(int, const OdGePoint3d&)
{
  notImplemented("OdGeSplineEnt3dImpl::setControlPointAt");
  return *this;
}

OdGe_NurbCurve3dImpl::OdGe_NurbCurve3dImpl() : m_data(new OdGeNurbCurve3dData) {}

OdGe_NurbCurve3dImpl::OdGe_NurbCurve3dImpl(const OdGe_NurbCurve3dImpl& other)
  : OdGeSplineEnt3dImpl(other), m_data(new OdGeNurbCurve3dData(*other.m_data))
{
}

// Turns the raw arrays into array objects and passes them to set(), so a curve built here goes
// through the same steps as one redefined later.
OdGe_NurbCurve3dImpl::OdGe_NurbCurve3dImpl(int degree, const OdGeKnotVector& knots, const OdGePoint3d* controlPoints,
                                           int numControlPoints, const double* weights, int numWeights, bool periodic)
  : m_data(new OdGeNurbCurve3dData)
{
  OdGePoint3dArray points;
  OdGeDoubleArray weightArray;
  // A null pointer or a count below 1 leaves the array empty; for the weights that means a
  // non-rational curve.
  if (controlPoints && numControlPoints > 0) points.insertRange(0, controlPoints, controlPoints + numControlPoints);
  if (weights && numWeights > 0) weightArray.insertRange(0, weights, weights + numWeights);
  set(degree, knots, points, weightArray, periodic);
}

OdGe_NurbCurve3dImpl::OdGe_NurbCurve3dImpl(NotProvidedForm) : m_data(nullptr)
{
  notImplemented("OdGe_NurbCurve3dImpl::OdGe_NurbCurve3dImpl");
  // Allocated after the report, because the destructor does not run for an object whose
  // constructor threw and the block would leak.
  m_data = new OdGeNurbCurve3dData;
}

OdGe_NurbCurve3dImpl& OdGe_NurbCurve3dImpl::operator=(const OdGe_NurbCurve3dImpl& other)
{
  if (this != &other) {
    // The block's contents are assigned, not its pointer, so the two curves stay independent and
    // each deletes its own.
    OdGeSplineEnt3dImpl::operator=(other);
    *m_data = *other.m_data;
  }
  return *this;
}

OdGe_NurbCurve3dImpl::~OdGe_NurbCurve3dImpl()
{
  delete m_data;
}

bool OdGe_NurbCurve3dImpl::isKindOf(OdGeEntityKind kind) const
{
  return kind == OdGe::kNurbCurve3d || OdGeSplineEnt3dImpl::isKindOf(kind);
}

OdGeEntityKind OdGe_NurbCurve3dImpl::type() const
{
  return OdGe::kNurbCurve3d;
}

OdGeEntity3dImpl* OdGe_NurbCurve3dImpl::copy() const
{
  return new OdGe_NurbCurve3dImpl(*this);
}

bool OdGe_NurbCurve3dImpl::isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const
{
  // The exact type must match for the static_cast below to be valid.
  if (!other || other->type() != type()) return false;
  const OdGeNurbCurve3dData& a = *m_data;
  const OdGeNurbCurve3dData& b = *static_cast<const OdGe_NurbCurve3dImpl*>(other)->m_data;
  // Counts are compared first, so the loops can index both curves alike. The periodic flag, the
  // stored interval and the fit data are not compared: curves that differ only in these are equal.
  if (a.m_degree != b.m_degree || a.m_controlPoints.length() != b.m_controlPoints.length() ||
      a.m_weights.length() != b.m_weights.length() || a.m_knots.length() != b.m_knots.length())
    return false;
  for (OdUInt32 i = 0; i < a.m_controlPoints.length(); ++i)
    if (!a.m_controlPoints[i].isEqualTo(b.m_controlPoints[i], tol)) return false;
  for (OdUInt32 i = 0; i < a.m_weights.length(); ++i)
    if (std::fabs(a.m_weights[i] - b.m_weights[i]) > tol.equalVector()) return false;
  for (int i = 0; i < a.m_knots.length(); ++i)
    if (std::fabs(a.m_knots[i] - b.m_knots[i]) > a.m_knots.tolerance()) return false;
  return true;
}

OdGeEntity3dImpl& OdGe_NurbCurve3dImpl::transformBy(const OdGeMatrix3d& m)
{
  OdGeNurbCurve3dData& d = *m_data;
  const double e = odGeDefaultTolerance.equalVector();
  // The matrix is perspective when its bottom row differs from 0 0 0 1; the weights then change
  // too.
  const bool perspective = std::fabs(m(3, 0)) > e || std::fabs(m(3, 1)) > e || std::fabs(m(3, 2)) > e ||
                           std::fabs(m(3, 3) - 1.0) > e;
  OdGeNurbsFitData<OdGePoint3d, OdGeVector3d>& fit = d.m_fit;
  if (fit.count() > 0 && !perspective && m.isUniformlyScaledOrthogonal()) {
    // A similarity keeps the fit data: the curve is refitted through the moved points.
    for (OdGePoint3d* p = fit.points.begin(); p != fit.points.end(); ++p) p->transformBy(m);
    fit.startTangent.transformBy(m);
    fit.endTangent.transformBy(m);
    // The new knots are chord lengths of the moved points, so a scale of 2 also doubles the
    // parameter range here, whereas the branches below leave the knots alone.
    refit();
    return *this;
  }
  // Other matrices change the chords by unequal factors, so a refit would give a different curve
  // from the transformed one. The control points are moved instead and the fit points dropped.
  purgeFitData();
  if (perspective) {
    // Homogeneous control points: the fourth coordinate becomes the weight.
    if (d.m_weights.isEmpty()) d.m_weights.resize(d.m_controlPoints.length(), 1.0);
    // Example: with a bottom row of 0.5 0 0 1 and the rest identity, point (2, 0, 0) of weight 1
    // becomes (2, 0, 0, 2), stored as point (1, 0, 0) with weight 2.
    for (OdUInt32 i = 0; i < d.m_controlPoints.length(); ++i) {
      const OdGePoint3d p = d.m_controlPoints[i];
      const double w = d.m_weights[i], in[4] = {p.x * w, p.y * w, p.z * w, w};
      double out[4];
      for (int r = 0; r < 4; ++r) out[r] = m(r, 0) * in[0] + m(r, 1) * in[1] + m(r, 2) * in[2] + m(r, 3) * in[3];
      d.m_controlPoints[i].set(out[0] / out[3], out[1] / out[3], out[2] / out[3]);
      d.m_weights[i] = out[3];
    }
    return *this;
  }
  // An affine matrix moves the curve exactly with its control points; weights and knots stay as
  // they are.
  for (OdGePoint3d* p = d.m_controlPoints.begin(); p != d.m_controlPoints.end(); ++p) p->transformBy(m);
  return *this;
}

void OdGe_NurbCurve3dImpl::getInterval(OdGeInterval& interval) const
{
  // Tested first because startParam() may read a knot that an empty curve does not have.
  if (numControlPoints() == 0 || numKnots() == 0) {
    interval.set();
    return;
  }
  interval.set(startParam(), endParam());
}

bool OdGe_NurbCurve3dImpl::setInterval(const OdGeInterval& interval)
{
  if (!interval.isBounded()) return false;
  // Only the start and end parameters change; knots and control points stay. The interval is not
  // compared with the knot range, and beyond that range evaluation continues the end polynomial.
  m_data->m_interval = interval;
  return true;
}

OdGeCurve3dImpl& OdGe_NurbCurve3dImpl::setInterval()
{
  m_data->m_interval.set();
  return *this;
}

bool OdGe_NurbCurve3dImpl::hasStartPoint(OdGePoint3d& point) const
{
  if (numControlPoints() == 0) return false;
  point = startPoint();
  return true;
}

bool OdGe_NurbCurve3dImpl::hasEndPoint(OdGePoint3d& point) const
{
  if (numControlPoints() == 0) return false;
  point = endPoint();
  return true;
}

// Gives the weighted sum and the weight separately, leaving the division to the caller. The span
// must lie between the degree and the last control point's index, as points span - p to span are
// read without a check.
int OdGe_NurbCurve3dImpl::evaluateInSpan(double param, OdGePoint3d& weightedPoint, double& weight, int span) const
{
  const int p = m_data->m_degree;
  // Degrees stay at 25 or below, so the basis values fit a fixed buffer.
  double stackValues[32];
  OdGeDoubleArray heapValues;
  double* N = stackValues;
  if (p >= 32) {
    heapValues.resize(OdUInt32(p + 1), 0.0);
    N = heapValues.mutableData();
  }
  odGeBasisFunctions(span, param, p, m_data->m_knots, N);
  const bool rational = !m_data->m_weights.isEmpty();
  const OdGePoint3d* cp = m_data->m_controlPoints.getPtr();
  const double* w = m_data->m_weights.getPtr();
  double x = 0, y = 0, z = 0, ws = 0;
  // For degree 3 and span 5 the sum covers control points 2 to 5; the other basis functions are
  // zero on that span.
  for (int j = 0; j <= p; ++j) {
    const int k = span - p + j;
    const double c = N[j] * (rational ? w[k] : 1.0);
    x += c * cp[k].x;
    y += c * cp[k].y;
    z += c * cp[k].z;
    ws += c;
  }
  weightedPoint.set(x, y, z);
  weight = ws;
  return span;
}

// The span is the caller's choice, so at a knot the piece on either side can be evaluated.
OdGePoint3d OdGe_NurbCurve3dImpl::evalPointInSpan(double param, int span) const
{
  OdGePoint3d sum;
  double weight;
  evaluateInSpan(param, sum, weight, span);
  return sum / weight;
}

OdGePoint3d OdGe_NurbCurve3dImpl::evalPoint(double param) const
{
  const int n = numControlPoints();
  if (n == 0) return OdGePoint3d();
  // With fewer knots than points + degree + 1 the basis functions of the last span cannot be
  // formed, so the first control point is returned.
  if (numKnots() < n + m_data->m_degree + 1) return m_data->m_controlPoints[0];
  int span = odGeFindSpan(param, m_data->m_knots, m_data->m_degree);
  // Outside the knot range the curve is continued by the end span's polynomial.
  if (span < 0) span = param < m_data->m_knots[m_data->m_degree] ? m_data->m_degree : n - 1;
  return evalPointInSpan(param, span);
}

OdGePoint3d OdGe_NurbCurve3dImpl::evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const
{
  OdGePoint3d point;
  if (odGeNurbsEvaluateTyped(*m_data, param, numDeriv, point, derivatives)) return point;
  // Sizes the array to numDeriv entries even when the typed evaluation declines, so the caller can
  // still index it.
  derivatives.resize(OdUInt32(numDeriv > 0 ? numDeriv : 0), OdGeVector3d());
  return evalPoint(param);
}

double OdGe_NurbCurve3dImpl::paramOf(const OdGePoint3d& point, const OdGeTolerance&) const
{
  // The search covers the stored interval if there is one, otherwise the knot range. The tolerance
  // is not used, so a far point also gets a parameter.
  return odGeNurbsClosestParamTyped(*m_data, point, startParam(), endParam());
}

OdGePoint3d OdGe_NurbCurve3dImpl::closestPointTo(const OdGePoint3d& point, const OdGeTolerance& tol) const
{
  return evalPoint(paramOf(point, tol));
}

bool OdGe_NurbCurve3dImpl::isOn(const OdGePoint3d& point, double& param, const OdGeTolerance& tol) const
{
  if (numControlPoints() == 0) return false;
  const double t = paramOf(point, tol);
  // paramOf() finds a nearest parameter for any point, so only this comparison decides whether the
  // point is on the curve. The caller's param is written on success alone.
  if (!evalPoint(t).isEqualTo(point, tol)) return false;
  param = t;
  return true;
}

void OdGe_NurbCurve3dImpl::appendSamplePoints(double fromParam, double toParam, double approxEps,
                                              OdGePoint3dArray& points, OdGeDoubleArray* params) const
{
  if (numControlPoints() == 0) return;
  // A negative tolerance is the deviation itself; 0 asks for a thousandth of the control box.
  const double size = odGeNurbsControlSize(m_data->m_controlPoints);
  double deviation = -approxEps;
  if (approxEps == 0.0) deviation = size / 1000;
  else if (approxEps > 0.0) deviation = std::max(approxEps, size * 1e-8);
  // With a control box of 100, a tolerance of 0 gives 0.1 and 1e-9 is raised to 1e-6. This second
  // floor matters when the box has no size; a negative tolerance skips both floors.
  if (approxEps >= 0.0) deviation = std::max(deviation, 5e-10);
  const double knotTol = m_data->m_knots.tolerance();
  odGeNurbsAppendSamplesByDeviation(*this, m_data->m_degree, m_data->m_knots, isClosed(OdGeTolerance{knotTol, knotTol}),
                                    fromParam, toParam, deviation, points, params);
}

bool OdGe_NurbCurve3dImpl::isRational() const
{
  return !m_data->m_weights.isEmpty();
}

int OdGe_NurbCurve3dImpl::degree() const
{
  return m_data->m_degree;
}

int OdGe_NurbCurve3dImpl::order() const
{
  return m_data->m_degree + 1;
}

int OdGe_NurbCurve3dImpl::numKnots() const
{
  return m_data->m_knots.length();
}

const OdGeKnotVector& OdGe_NurbCurve3dImpl::knots() const
{
  return m_data->m_knots;
}

int OdGe_NurbCurve3dImpl::numControlPoints() const
{
  return int(m_data->m_controlPoints.length());
}

double OdGe_NurbCurve3dImpl::startParam() const
{
  // A bounded interval takes precedence over the knots. Without one, a cubic with 5 control points
  // runs from knot 3 to knot 5 of its 9.
  if (m_data->m_interval.isBounded()) return m_data->m_interval.lowerBound();
  return m_data->m_knots.knotAt(m_data->m_degree);
}

double OdGe_NurbCurve3dImpl::endParam() const
{
  if (m_data->m_interval.isBounded()) return m_data->m_interval.upperBound();
  return m_data->m_knots.knotAt(numControlPoints());
}

OdGePoint3d OdGe_NurbCurve3dImpl::startPoint() const
{
  return evalPoint(startParam());
}

OdGePoint3d OdGe_NurbCurve3dImpl::endPoint() const
{
  return evalPoint(endParam());
}

bool OdGe_NurbCurve3dImpl::hasFitData() const
{
  return m_data->m_fit.count() > 0;
}

double OdGe_NurbCurve3dImpl::knotAt(int index) const
{
  return m_data->m_knots.knotAt(index);
}

OdGeSplineEnt3dImpl& OdGe_NurbCurve3dImpl::setKnotAt(int index, double value)
{
  OdGeKnotVector& k = m_data->m_knots;
  // Equal neighbours are allowed, as repeated knots are legal. Checking before the purge leaves
  // the curve unchanged if the error function throws.
  if ((index > 0 && value < k.knotAt(index - 1)) || (index < k.length() - 1 && value > k.knotAt(index + 1)))
    odGeErrorFunc(eGeneralModelingFailure);
  purgeFitData();
  k[index] = value;
  return *this;
}

OdGePoint3d OdGe_NurbCurve3dImpl::controlPointAt(int index) const
{
  return m_data->m_controlPoints.at(OdUInt32(index));
}

OdGeSplineEnt3dImpl& OdGe_NurbCurve3dImpl::setControlPointAt(int index, const OdGePoint3d& point)
{
  purgeFitData();
  m_data->m_controlPoints.at(OdUInt32(index)) = point;
  return *this;
}

void OdGe_NurbCurve3dImpl::set(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
                               const OdGeDoubleArray& weights, bool periodic)
{
  OdGeNurbCurve3dData& d = *m_data;
  // Fit points and interval belong to the previous definition. Dropping the points also keeps
  // makeClosed() below out of its fit branch, which would refit the old points over the new
  // definition.
  purgeFitData();
  d.m_interval.set();
  d.m_periodic = periodic;
  odGeNurbsSetDefinition(d, degree, knots, controlPoints, weights);
  // Must come last, since it evaluates the new end points. If they do not meet, a closing segment
  // is added, so the curve can end up with more control points than were passed in.
  if (periodic) makeClosed();
}

void OdGe_NurbCurve3dImpl::getDefinitionData(int& degree, bool& rational, bool& periodic, OdGeKnotVector& knots,
                                             OdGePoint3dArray& controlPoints, OdGeDoubleArray& weights) const
{
  degree = m_data->m_degree;
  rational = isRational();
  periodic = m_data->m_periodic;
  knots = m_data->m_knots;
  controlPoints = m_data->m_controlPoints;
  weights = m_data->m_weights;
}

int OdGe_NurbCurve3dImpl::numWeights() const
{
  return int(m_data->m_weights.length());
}

double OdGe_NurbCurve3dImpl::weightAt(int index) const
{
  // A non-rational curve has no entries here, so numWeights() or isRational() should be asked
  // first.
  return m_data->m_weights.at(OdUInt32(index));
}

void OdGe_NurbCurve3dImpl::setWeightAt(int index, double weight)
{
  purgeFitData();
  OdGeNurbCurve3dData& d = *m_data;
  // Unit weights keep the shape, so only the weight set next alters the curve.
  if (d.m_weights.isEmpty()) d.m_weights.resize(d.m_controlPoints.length(), 1.0);
  d.m_weights.at(OdUInt32(index)) = weight;
}

void OdGe_NurbCurve3dImpl::makeRational(double weight)
{
  purgeFitData();
  odGeNurbsScaleWeights(*m_data, weight);
}

void OdGe_NurbCurve3dImpl::purgeFitData()
{
  // The tangents and the tolerance stay stored; both tangents then count as defined.
  OdGeNurbsFitData<OdGePoint3d, OdGeVector3d>& fit = m_data->m_fit;
  fit.points.clear();
  fit.startDefined = fit.endDefined = true;
}

void OdGe_NurbCurve3dImpl::setKnotTolerance(double tol)
{
  m_data->m_knots.setTolerance(tol);
}

bool OdGe_NurbCurve3dImpl::getFitPointAt(int index, OdGePoint3d& point) const
{
  return m_data->m_fit.pointAt(index, point);
}

bool OdGe_NurbCurve3dImpl::getFitTolerance(OdGeTolerance& tol) const
{
  // Written whether or not there are fit points; the result alone tells if the value is in use.
  tol = m_data->m_fit.tolerance;
  return numFitPoints() > 0;
}

bool OdGe_NurbCurve3dImpl::getFitTangents(OdGeVector3d& start, OdGeVector3d& end, bool* startDefined,
                                          bool* endDefined) const
{
  return m_data->m_fit.tangents(start, end, startDefined, endDefined);
}

bool OdGe_NurbCurve3dImpl::getFitData(OdGePoint3dArray& fitPoints, OdGeTolerance& tol, bool& tangentsExist,
                                      OdGeVector3d& start, OdGeVector3d& end) const
{
  // The outputs are filled in either case, and tangentsExist is separate from the result, which
  // only says whether fit points exist.
  fitPoints = m_data->m_fit.points;
  tol = m_data->m_fit.tolerance;
  tangentsExist = m_data->m_fit.tangents(start, end, nullptr, nullptr);
  return numFitPoints() > 0;
}

// The cubic through the points at their chord-length parameters (which are also its inner
// knots), leaving and reaching the ends along the given tangents as they are (a null tangent: no
// bending at that end). False for fewer than two points or two consecutive equal ones.
static bool interpolateCubic(const OdGePoint3dArray& fit, const OdGeVector3d* startTangent,
                             const OdGeVector3d* endTangent, OdGeKnotVector& knots, OdGePoint3dArray& controlPoints)
{
  // The m fit points and two end conditions give m + 2 equations for as many control points.
  const int m = int(fit.length()), n = m + 2;
  if (m < 2) return false;
  OdGeDoubleArray t;
  t.append(0.0);
  for (int j = 1; j < m; ++j) {
    const double chord = fit[OdUInt32(j)].distanceTo(fit[OdUInt32(j - 1)]);
    // Equal neighbours would share one parameter, and the system below could not be solved for
    // both.
    if (chord <= 1e-10) return false;
    t.append(t.last() + chord);
  }
  // Fit points 1, 2 and 1 apart get parameters 0 1 3 4 and knots 0 0 0 0 1 3 4 4 4 4: 10 knots for
  // 6 control points of degree 3. The fourfold ends clamp the curve.
  knots.setLogicalLength(0);
  for (int i = 0; i < 4; ++i) knots.append(t.first());
  for (int j = 1; j + 1 < m; ++j) knots.append(t[OdUInt32(j)]);
  for (int i = 0; i < 4; ++i) knots.append(t.last());
  // Row r: lower[r] P(r-1) + diag[r] P(r) + upper[r] P(r+1) = rhs[r].
  OdGeDoubleArray lower, diag, upper;
  lower.resize(OdUInt32(n), 0.0);
  diag.resize(OdUInt32(n), 0.0);
  upper.resize(OdUInt32(n), 0.0);
  OdGePoint3dArray rhs;
  rhs.resize(OdUInt32(n), OdGePoint3d());
  // On a clamped curve the outer control points are the end points, so the first and last rows fix
  // them directly.
  diag[0] = 1.0;
  rhs[0] = fit.first();
  diag[OdUInt32(n - 1)] = 1.0;
  rhs[OdUInt32(n - 1)] = fit.last();
  if (startTangent) {
    lower[1] = -1.0, diag[1] = 1.0;
    // A clamped cubic starts with the derivative 3 (P1 - P0) / (t1 - t0), so the row asks for P1 -
    // P0 = tangent * (t1 - t0) / 3. A unit tangent and a first chord of 1.5 place P1 0.5 along it.
    rhs[1] = OdGePoint3d::kOrigin + *startTangent * ((t[1] - t[0]) / 3);
  } else {
    // The row sets the second derivative at the start to zero; its right side keeps the zero it
    // was filled with.
    const double u = knots[0];
    lower[1] = odGeBasisFunctionDeriv2(knots, 0, 3, u);
    diag[1] = odGeBasisFunctionDeriv2(knots, 1, 3, u);
    upper[1] = odGeBasisFunctionDeriv2(knots, 2, 3, u);
  }
  // At an inner knot only three cubic basis functions differ from zero, which is why the system is
  // tridiagonal. With two fit points there is no inner knot and the loop is skipped.
  for (int o = 1; o + 1 < m; ++o) {
    const OdUInt32 r = OdUInt32(o + 1);
    const double u = t[OdUInt32(o)];
    lower[r] = odGeBasisFunction(knots, o, 3, u);
    diag[r] = odGeBasisFunction(knots, o + 1, 3, u);
    upper[r] = odGeBasisFunction(knots, o + 2, 3, u);
    rhs[r] = fit[OdUInt32(o)];
  }
  const OdUInt32 e = OdUInt32(n - 2);
  if (endTangent) {
    // Mirrors the start: the last control point minus the one before it is a third of the last
    // chord along the tangent.
    lower[e] = 0.0, diag[e] = -1.0, upper[e] = 1.0;
    rhs[e] = OdGePoint3d::kOrigin + *endTangent * ((t[OdUInt32(m - 1)] - t[OdUInt32(m - 2)]) / 3);
  } else {
    const double u = knots[knots.length() - 1];
    lower[e] = odGeBasisFunctionDeriv2(knots, m - 1, 3, u);
    diag[e] = odGeBasisFunctionDeriv2(knots, m, 3, u);
    upper[e] = odGeBasisFunctionDeriv2(knots, m + 1, 3, u);
  }
  OdGePoint3dArray triples;
  // Each triple holds the diagonal, the entry to its right and the entry below it, so the lower
  // value comes from the next row; the last row has none and gets 0.
  for (int k = 0; k < n; ++k)
    triples.append(OdGePoint3d(diag[OdUInt32(k)], upper[OdUInt32(k)], k + 1 < n ? lower[OdUInt32(k + 1)] : 0.0));
  odGeSolveTridiagonalTriples(triples, rhs, controlPoints);
  return true;
}

// The derivative of a non-rational cubic at u.
static OdGeVector3d cubicDerivative(const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints, double u)
{
  // Assumes degree 3 and no weights. Basis functions away from u contribute zero, so summing over
  // the whole array is correct without a span search.
  OdGeVector3d d;
  for (int i = 0; i < int(controlPoints.length()); ++i)
    d += controlPoints[OdUInt32(i)].asVector() * odGeBasisFunctionDeriv1(knots, i, 3, u);
  return d;
}

// The definition interpolating the fit data. With a fit tolerance above 1e-10 the inner fit
// points first move towards the cubic Bezier curve between the end points along the end
// tangents, by at most the tolerance; the fit data itself stays.
static bool fitDefinition(const OdGeNurbsFitData<OdGePoint3d, OdGeVector3d>& fit, OdGeKnotVector& knots,
                          OdGePoint3dArray& controlPoints)
{
  // Unit tangents: the curve then follows a similarity applied to its fit data.
  OdGeVector3d startUnit = fit.startTangent, endUnit = fit.endTangent;
  // A tangent marked as defined but of zero length has no direction and is treated as not given.
  const bool useStart = fit.startDefined && !startUnit.isZeroLength();
  const bool useEnd = fit.endDefined && !endUnit.isZeroLength();
  if (useStart) startUnit.normalize();
  if (useEnd) endUnit.normalize();
  const OdGeVector3d* start = useStart ? &startUnit : nullptr;
  const OdGeVector3d* end = useEnd ? &endUnit : nullptr;
  if (!interpolateCubic(fit.points, start, end, knots, controlPoints)) return false;
  const int m = fit.count();
  double e = fit.tolerance.equalPoint();
  // A tolerance this small allows no movement, and two points have no inner ones to move; the
  // exact interpolation then stands.
  if (e <= 1e-10 || m <= 2) return true;
  const double first = knots[0], last = knots[knots.length() - 1];
  // A missing tangent is read from the first interpolation, slightly inside the end so that the
  // parameter falls within a span of non-zero length.
  const OdGeVector3d t0 = start ? *start : cubicDerivative(knots, controlPoints, first + 1e-10);
  const OdGeVector3d t1 = end ? *end : cubicDerivative(knots, controlPoints, last - 1e-10);
  // A cubic Bezier curve over a parameter length L has the end derivative 3 (b1 - b0) / L, so the
  // inner points lie L / 3 along the tangents: 2 for a length of 6.
  const double reach = (last - first) / 3;
  const OdGePoint3d b[4] = {fit.points.first(), fit.points.first() + t0 * reach, fit.points.last() - t1 * reach,
                            fit.points.last()};
  // With coinciding ends a large tolerance could pull the inner points onto the start. Capping it
  // at 0.9 of the farthest distance prevents that for the farthest point: for distance 10 and
  // tolerance 50 it may move by 9 at most.
  if (controlPoints.first().isEqualTo(controlPoints.last(), OdGeTolerance{1e-10, 1e-10})) {
    double far = 0.0;
    for (int i = 1; i < m; ++i) far = std::max(far, fit.points.first().distanceTo(fit.points[OdUInt32(i)]));
    e = std::min(e, 0.9 * far);
  }
  OdGePoint3dArray moved = fit.points;
  moved.setPhysicalLength(moved.length());  // a copy of its own
  for (int i = 1; i + 1 < m; ++i) {
    // Inner knot i + 3 is the parameter of fit point i, because four equal knots precede the inner
    // ones.
    const double s = (knots[i + 3] - first) / (last - first), r = 1 - s;
    const OdGePoint3d q = OdGePoint3d::kOrigin + b[0].asVector() * (r * r * r) + b[1].asVector() * (3 * r * r * s) +
                          b[2].asVector() * (3 * r * s * s) + b[3].asVector() * (s * s * s);
    const OdGePoint3d& f = fit.points[OdUInt32(i)];
    const OdGeVector3d d = q - f;
    // A point within the tolerance lands on the Bezier curve, any other goes the tolerance's
    // length towards it: at distance 5 with tolerance 2 it moves two fifths of the way. A zero
    // distance takes the first case, so there is no division by zero.
    moved[OdUInt32(i)] = d.length() <= e ? q : f + d * (e / d.length());
  }
  // Chord parameters are computed afresh from the moved points. Both tangents are passed now,
  // including one that was only estimated.
  return interpolateCubic(moved, &t0, &t1, knots, controlPoints);
}

void OdGe_NurbCurve3dImpl::refit(bool clearOnFailure)
{
  OdGeNurbCurve3dData& d = *m_data;
  // The fit is built in local variables, so a failure cannot leave the curve with knots and
  // control points that do not match.
  OdGeKnotVector knots(d.m_knots.tolerance());
  OdGePoint3dArray points;
  const bool fitted = fitDefinition(d.m_fit, knots, points);
  // An applied fit brings a new parameter range, for which the stored interval has no meaning.
  if (odGeNurbsApplyFit(d, fitted, 3, knots, points, clearOnFailure)) d.m_interval.set();
}

bool OdGe_NurbCurve3dImpl::addFitPointAt(int index, const OdGePoint3d& point)
{
  bool changed = false;
  if (!m_data->m_fit.add(index, point, changed)) return false;
  // An accepted point that changed nothing needs no refit, and the definition keeps its knots and
  // interval.
  if (changed) refit();
  return true;
}

bool OdGe_NurbCurve3dImpl::deleteFitPointAt(int index)
{
  if (!m_data->m_fit.remove(index)) return false;
  // Clears the definition when too few points are left to fit; otherwise the curve would go on
  // showing the deleted point.
  refit(true);
  return true;
}

bool OdGe_NurbCurve3dImpl::setFitPointAt(int index, const OdGePoint3d& point)
{
  if (!m_data->m_fit.setPoint(index, point)) return false;
  refit();
  return true;
}

bool OdGe_NurbCurve3dImpl::setFitTolerance(const OdGeTolerance& tol)
{
  // Only stores the tolerance; the curve follows at the next change that refits it.
  return m_data->m_fit.setTolerance(tol);
}

bool OdGe_NurbCurve3dImpl::setFitTangents(const OdGeVector3d& start, const OdGeVector3d& end, bool startDefined,
                                          bool endDefined)
{
  if (!m_data->m_fit.setTangents(start, end, startDefined, endDefined)) return false;
  refit();
  return true;
}

void OdGe_NurbCurve3dImpl::setFitData(const OdGePoint3dArray& fitPoints, const OdGeVector3d& start,
                                      const OdGeVector3d& end, const OdGeTolerance& tol)
{
  m_data->m_fit.set(fitPoints, start, end, tol);
  refit();
}

void OdGe_NurbCurve3dImpl::setFitData(const OdGeKnotVector& knots, const OdGePoint3dArray& fitPoints,
                                      const OdGeVector3d& start, const OdGeVector3d& end, const OdGeTolerance& tol)
{
  setFitData(fitPoints, start, end, tol);
  OdGeNurbCurve3dData& d = *m_data;
  // A different length is ignored, which keeps the knot count at points + degree + 1. Four fit
  // points, for instance, call for 10 knots.
  if (knots.length() == d.m_knots.length()) d.m_knots = knots;
}

void OdGe_NurbCurve3dImpl::setFitData(int degree, const OdGePoint3dArray& fitPoints, const OdGeTolerance& tol)
{
  if (degree >= 1) m_data->m_fit.degree = degree;
  // Zero vectors are not usable as tangents, so the fit lets the curve end without bending.
  setFitData(fitPoints, OdGeVector3d(), OdGeVector3d(), tol);
}

void OdGe_NurbCurve3dImpl::elevateDegree(int amount)
{
  OdGeNurbCurve3dData& d = *m_data;
  if (amount == 0) return;
  // Raises an error for a negative amount or a degree above 25, unlike the 2D curve, which returns
  // silently.
  if (amount < 0 || d.m_degree + amount > 25) throw OdError(eInvalidInput);
  OdGeDoubleArray hw;
  toHomogeneous(hw);
  // The algorithm raises the degree it is given, so it works on a copy and the stored degree
  // changes only after success.
  int degree = d.m_degree;
  if (!odGeNurbsElevateDegree(degree, d.m_knots, hw, 3, amount)) return;
  d.m_degree = degree;
  fromHomogeneous(hw);
  purgeFitData();
}

void OdGe_NurbCurve3dImpl::insertKnot(double u)
{
  purgeFitData();
  const OdGeKnotVector& k = m_data->m_knots;
  int multiplicity = 0;
  for (int i = 0; i < k.length(); ++i)
    if (std::fabs(k[i] - u) <= 1e-10) ++multiplicity;
  // A knot already present as often as the degree is not inserted again: one more would let the
  // curve come apart there. For a cubic, three knots within 1e-10 of u end the call, though the
  // fit points are gone by then.
  if (multiplicity + 1 > m_data->m_degree) return;
  OdGeDoubleArray hw;
  toHomogeneous(hw);
  if (!odGeNurbsInsertKnot(m_data->m_degree, m_data->m_knots, hw, 3, u)) return;
  fromHomogeneous(hw);
  purgeFitData();
}

void OdGe_NurbCurve3dImpl::toHomogeneous(OdGeDoubleArray& hw) const
{
  odGeNurbsToHomogeneous(*m_data, hw);
}

void OdGe_NurbCurve3dImpl::fromHomogeneous(const OdGeDoubleArray& hw)
{
  odGeNurbsFromHomogeneous(*m_data, hw, isRational());
}

void OdGe_NurbCurve3dImpl::makeClosed()
{
  OdGeNurbCurve3dData& d = *m_data;
  if (numControlPoints() < 2) return;
  if (startPoint().isEqualTo(endPoint(), OdGeTolerance{1e-10, 1e-10})) return;
  d.m_periodic = true;
  OdGeNurbsFitData<OdGePoint3d, OdGeVector3d>& fit = d.m_fit;
  if (fit.count() > 1) {
    // Through the fit points and back to the first, leaving and arriving along one tangent.
    if (!fit.startDefined) {
      // The default closing tangent runs from the last fit point to the second, parallel to the
      // chord across the point where the ends meet.
      fit.startTangent = (fit.points[1] - fit.points.last()).normal();
      fit.startDefined = true;
    }
    fit.endTangent = fit.startTangent;
    fit.endDefined = true;
    fit.points.append(fit.points.first());
    refit();
    d.m_periodic = true;
    // The fit points served only to build the closed definition, and afterwards the curve counts
    // as having no fit data.
    fit.points.clear();
    return;
  }
  purgeFitData();
  // The closing segment needs two inner control points, one along each end tangent, so the degree
  // must be at least 3. The division by p - 2 further down relies on this too.
  if (d.m_degree < 3) elevateDegree(3 - d.m_degree);
  if (d.m_degree < 3) return;  // an unclamped curve keeps its degree: left open
  const int p = d.m_degree, n = numControlPoints();
  OdGeVector3dArray derivs;
  // The derivatives are taken at the outermost knots, not at startParam() and endParam(), which a
  // stored interval could move inwards.
  evalPoint(d.m_knots[0], 1, derivs);
  const OdGeVector3d d0 = derivs[0];
  evalPoint(d.m_knots[d.m_knots.length() - 1], 1, derivs);
  const OdGeVector3d d1 = derivs[0];
  const OdGePoint3d first = d.m_controlPoints.first(), last = d.m_controlPoints.last();
  // Closest points of the lines first - a d0 and last + b d1.
  const OdGeVector3d u = -d0, w = first - last;
  const double uu = u.dotProduct(u), uv = u.dotProduct(d1), vv = d1.dotProduct(d1);
  const double uw = u.dotProduct(w), vw = d1.dotProduct(w);
  const double den = uu * vv - uv * uv;
  double a = 0.0, b = vv > 0.0 ? vw / vv : 0.0;
  // For nearly parallel tangents the system has no stable solution; a then stays 0 and b is the
  // projection of the first point onto the end tangent line.
  if (std::fabs(den) > 1e-10 * uu * vv) {
    a = (uv * vw - vv * uw) / den;
    b = (uu * vw - uv * uw) / den;
  }
  // How far the inner control points reach along the end tangents.
  double f = 4.0;
  // Two non-negative factors mean that both tangents run towards the place where their lines come
  // closest, and 0.64 of the smaller stops short of it: a = 2 and b = 1 give 0.64. With a = 0.5
  // and b = -1 only a counts, giving 0.32. Other cases keep 4.
  if (a == 0.0 && b == 0.0)
    f = 0.0;
  else if (a >= 0.0 && b >= 0.0)
    f = std::min(a, b) > 0.0 ? 0.64 * std::min(a, b) : 4.0;
  else if (a >= 0.0)
    f = a >= 1.0 ? 0.64 : (a > 0.0 ? 0.64 * a : 4.0);
  else if (b >= 0.0)
    f = b > 0.0 ? 0.64 * b : 4.0;
  // The curve now runs beyond its old end, so a stored interval would cut off the new segment.
  m_data->m_interval.set();
  const double gap = first.distanceTo(last);
  // A Bezier segment of the curve's degree from the last control point back to the first.
  const OdGePoint3d inner1 = last + d1 * f, inner2 = first - d0 * f;
  // Adds p - 1 points evenly from inner1 to inner2. A cubic gets just those two; degree 5 gets
  // four, a third of the way apart.
  for (int i = 1; i < p; ++i) d.m_controlPoints.append(inner1 + (inner2 - inner1) * (double(i - 1) / (p - 2)));
  d.m_controlPoints.append(first);
  if (!d.m_weights.isEmpty()) {
    // The segment adds p control points and so needs p weights. Using the last weight throughout
    // makes it an ordinary Bezier segment, and the first point, which is now also the last, gets
    // the same weight.
    const double wl = d.m_weights.last();
    for (int i = 0; i < p; ++i) d.m_weights.append(wl);
    d.m_weights.first() = wl;
  }
  const double end = d.m_knots[d.m_knots.length() - 1] + gap;
  for (int i = 0; i < p; ++i) d.m_knots.append(end);
  // The old last knot becomes a new one too, leaving the join with multiplicity p. The cubic knots
  // 0 0 0 0 1 1 1 1 with a gap of 2 become 0 0 0 0 1 1 1 3 3 3 3: 11 knots for 7 control points.
  for (int i = n + p; i < d.m_knots.length(); ++i) d.m_knots[i] = end;
}

template <class T>
static void reverseArray(OdArray<T>& a)
{
  if (!a.isEmpty()) std::reverse(a.begin(), a.end());
}

OdGeCurve3dImpl& OdGe_NurbCurve3dImpl::reverseParam()
{
  OdGeNurbCurve3dData& d = *m_data;
  reverseArray(d.m_controlPoints);
  reverseArray(d.m_weights);
  d.m_knots.reverse();
  OdGeNurbsFitData<OdGePoint3d, OdGeVector3d>& fit = d.m_fit;
  reverseArray(fit.points);
  std::swap(fit.startTangent, fit.endTangent);
  std::swap(fit.startDefined, fit.endDefined);
  // The interval is mirrored like the knots, so it still covers the same part of the curve: [2, 5]
  // becomes [-5, -2].
  if (d.m_interval.isBounded()) d.m_interval.set(-d.m_interval.upperBound(), -d.m_interval.lowerBound());
  return *this;
}

// Both pieces are allocated with new and handed over to the caller. A piece stays null when x is
// at an end of the curve, and both do when no split is made.
void OdGe_NurbCurve3dImpl::getSplitCurves(double x, OdGeCurve3d*& piece1, OdGeCurve3d*& piece2) const
{
  piece1 = piece2 = nullptr;
  const OdGeNurbCurve3dData& d = *m_data;
  const int p = d.m_degree, n = numControlPoints();
  if (n == 0 || d.m_knots.length() != n + p + 1) return;
  const OdGeKnotVector& k = d.m_knots;
  // The limits come from the knots, not from a stored interval, so the whole curve is split.
  const double e = k.tolerance(), start = k[p], end = k[n];
  OdGeDoubleArray weights = d.m_weights;
  // At the start nothing lies before x, so the whole curve becomes the second piece; at the end it
  // becomes the first.
  if (std::fabs(x - start) <= e) {
    piece2 = new OdGeNurbCurve3d(p, k, d.m_controlPoints, weights);
    return;
  }
  if (std::fabs(x - end) <= e) {
    piece1 = new OdGeNurbCurve3d(p, k, d.m_controlPoints, weights);
    return;
  }
  if (x > end || x < start) {
    odGeErrorFunc(eInvalidInput);
    return;
  }
  // Snapping x to a knot it nearly equals makes the inserted knots repeat that value exactly
  // instead of opening a tiny span beside it.
  for (int i = 0; i < k.length(); ++i)
    if (std::fabs(k[i] - x) <= 1e-10) {
      x = k[i];
      break;
    }
  // Raise the knot's multiplicity to the degree: both parts then have clamped ends at x.
  int r = 0;
  for (int i = 0; i < k.length(); ++i)
    if (std::fabs(k[i] - x) <= e) ++r;
  // Keeps the number of knots to insert, p - r, from going negative.
  if (r > p) r = p;
  // Insertion changes the knots in place, so it is done on a copy and this curve stays as it is.
  OdGeKnotVector knots = k;
  OdGeDoubleArray hw;
  toHomogeneous(hw);
  // For a cubic, three knots are inserted at a plain parameter and two at a single knot; with
  // three already there the step is skipped.
  if (p - r > 0 && !odGeNurbsInsertKnot(p, knots, hw, 3, x, p - r)) return;
  int last = -1;  // the last knot at x
  for (int i = 0; i < knots.length(); ++i)
    if (std::fabs(knots[i] - x) <= e) last = i;
  if (last < p) return;
  const bool rational = isRational();
  auto part = [&](int from, int count, const OdGeKnotVector& partKnots) {
    OdGePoint3dArray points;
    OdGeDoubleArray partWeights;
    for (int i = from; i < from + count; ++i) {
      // Four doubles per control point: the coordinates multiplied by the weight, then the weight,
      // which the next line divides out. The weight is kept only for a rational curve.
      const double* h = hw.getPtr() + 4 * i;
      points.append(OdGePoint3d(h[0] / h[3], h[1] / h[3], h[2] / h[3]));
      if (rational) partWeights.append(h[3]);
    }
    return new OdGeNurbCurve3d(p, partKnots, points, partWeights);
  };
  // Example: the cubic 0 0 0 0 1 1 1 1 split at 0.5 has 11 knots and 7 control points after
  // insertion, and last is 6. Each piece gets 8 knots and 4 points: the first takes points 0 to 3,
  // the second 3 to 6.
  const int total = int(hw.length()) / 4, m = knots.length();
  OdGeKnotVector headKnots(e), tailKnots(e);
  for (int i = 0; i <= last; ++i) headKnots.append(knots[i]);
  // The insertion leaves x with multiplicity p, one short of a clamped end, so the first piece
  // gets one more copy here and the second gets p copies ahead of the knot at last.
  headKnots.append(x);
  for (int i = 0; i < p; ++i) tailKnots.append(x);
  for (int i = last; i < m; ++i) tailKnots.append(knots[i]);
  piece1 = part(0, last - p + 1, headKnots);
  piece2 = part(total - (m - last - 1), m - last - 1, tailKnots);
}
