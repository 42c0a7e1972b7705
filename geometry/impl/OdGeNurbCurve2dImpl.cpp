// 2D spline base and NURBS curve implementations.
#include "geometry/impl/OdGeNurbCurve2dImpl.h"
#include "geometry/impl/OdGeNurbsAlgorithms.h"
#include "geometry/impl/OdGeNurbsTyped.h"
#include "geometry/impl/OdGeNurbsSampling.h"
#include "geometry/OdGeBSplineBasis.h"
#include "geometry/OdGeMatrix2d.h"
#include <algorithm>
#include <cmath>

// Holds, evaluates and edits 2D NURBS curves whose definition (degree, knots, control points,
// optional weights and fit data) lives in one heap block owned by the curve object. The spline
// base reports its queries and setters as not implemented and then returns a neutral value; the
// NURBS class overrides nearly all of them with reads of its block. An empty weight array is what
// marks a curve as non-rational. Shape-preserving edits share one path: control points go to a
// homogeneous array, an algorithm changes that array together with the knots, the result is
// written back and the fit data is dropped.
OdGeSplineEnt2dImpl::~OdGeSplineEnt2dImpl() = default;

bool OdGeSplineEnt2dImpl::isKindOf(OdGeEntityKind kind) const
{
  return kind == OdGe::kSplineEnt2d || OdGeCurve2dImpl::isKindOf(kind);
}

OdGeEntityKind OdGeSplineEnt2dImpl::type() const { return OdGe::kSplineEnt2d; }

// The argument list is passed in its own parentheses, so a list with a comma, such as (int, const
// OdGeTolerance&), still counts as one macro argument. The value is returned only when the report
// itself returns.
#define MC_SPLINE2D_NOT_PROVIDED(ret, name, args, value) \
  ret OdGeSplineEnt2dImpl::name args const                \
  {                                                       \
    notImplemented("OdGeSplineEnt2dImpl::" #name);        \
    return value;                                         \
  }

// Of the members generated here, only continuityAtKnot has no override in OdGe_NurbCurve2dImpl, so
// on a NURBS curve too that call reports not implemented.
MC_SPLINE2D_NOT_PROVIDED(bool, isRational, (), false)
MC_SPLINE2D_NOT_PROVIDED(int, degree, (), 0)
MC_SPLINE2D_NOT_PROVIDED(int, order, (), 0)
MC_SPLINE2D_NOT_PROVIDED(int, numKnots, (), 0)
MC_SPLINE2D_NOT_PROVIDED(int, numControlPoints, (), 0)
MC_SPLINE2D_NOT_PROVIDED(int, continuityAtKnot, (int, const OdGeTolerance&), 0)
MC_SPLINE2D_NOT_PROVIDED(double, startParam, (), 0.0)
MC_SPLINE2D_NOT_PROVIDED(double, endParam, (), 0.0)
MC_SPLINE2D_NOT_PROVIDED(OdGePoint2d, startPoint, (), OdGePoint2d())
MC_SPLINE2D_NOT_PROVIDED(OdGePoint2d, endPoint, (), OdGePoint2d())
MC_SPLINE2D_NOT_PROVIDED(bool, hasFitData, (), false)
MC_SPLINE2D_NOT_PROVIDED(double, knotAt, (int), 0.0)
MC_SPLINE2D_NOT_PROVIDED(OdGePoint2d, controlPointAt, (int), OdGePoint2d())
#undef MC_SPLINE2D_NOT_PROVIDED

const OdGeKnotVector& OdGeSplineEnt2dImpl::knots() const
{
  notImplemented("OdGeSplineEnt2dImpl::knots");
  // Static because the function returns a reference, which must outlive the call.
  static const OdGeKnotVector s_empty(1e-9);
  return s_empty;
}

OdGeSplineEnt2dImpl& OdGeSplineEnt2dImpl::setKnotAt(int, double)
{
  notImplemented("OdGeSplineEnt2dImpl::setKnotAt");
  return *this;
}

OdGeSplineEnt2dImpl& OdGeSplineEnt2dImpl::setControlPointAt(int, const OdGePoint2d&)
{
  notImplemented("OdGeSplineEnt2dImpl::setControlPointAt");
  return *this;
}

OdGe_NurbCurve2dImpl::OdGe_NurbCurve2dImpl() : m_data(new OdGeNurbCurve2dData) {}

OdGe_NurbCurve2dImpl::OdGe_NurbCurve2dImpl(NotProvidedForm) : m_data(nullptr)
{
  notImplemented("OdGe_NurbCurve2dImpl::OdGe_NurbCurve2dImpl");
  // Allocated only after the report has returned: C++ does not run the destructor of an object
  // whose constructor threw, so a block allocated earlier would leak.
  m_data = new OdGeNurbCurve2dData;
}

// Copies the whole block rather than the pointer, since each curve's destructor deletes its own.
OdGe_NurbCurve2dImpl::OdGe_NurbCurve2dImpl(const OdGe_NurbCurve2dImpl& other)
  : OdGeSplineEnt2dImpl(other), m_data(new OdGeNurbCurve2dData(*other.m_data))
{
}

OdGe_NurbCurve2dImpl& OdGe_NurbCurve2dImpl::operator=(const OdGe_NurbCurve2dImpl& other)
{
  if (this != &other) {
    // The definition is assigned into the existing block, so a reference obtained earlier from
    // fit() still refers to this curve.
    OdGeSplineEnt2dImpl::operator=(other);
    *m_data = *other.m_data;
  }
  return *this;
}

OdGe_NurbCurve2dImpl::~OdGe_NurbCurve2dImpl() { delete m_data; }

bool OdGe_NurbCurve2dImpl::isKindOf(OdGeEntityKind kind) const
{
  // Each level answers for its own kind and then asks its base, so a NURBS curve also counts as a
  // spline entity, while type() gives the exact kind only.
  return kind == OdGe::kNurbCurve2d || OdGeSplineEnt2dImpl::isKindOf(kind);
}

OdGeEntityKind OdGe_NurbCurve2dImpl::type() const { return OdGe::kNurbCurve2d; }
OdGeEntity2dImpl* OdGe_NurbCurve2dImpl::copy() const { return new OdGe_NurbCurve2dImpl(*this); }

bool OdGe_NurbCurve2dImpl::isEqualTo(const OdGeEntity2dImpl* other, const OdGeTolerance& tol) const
{
  // Comparing exact types, not isKindOf(), is what makes the static_cast below valid.
  if (!other || other->type() != type()) return false;
  const OdGeNurbCurve2dData& a = *m_data;
  const OdGeNurbCurve2dData& b = *static_cast<const OdGe_NurbCurve2dImpl*>(other)->m_data;
  if (a.m_degree != b.m_degree || a.m_periodic != b.m_periodic || a.m_knots.length() != b.m_knots.length() ||
      a.m_controlPoints.length() != b.m_controlPoints.length() || a.m_weights.length() != b.m_weights.length())
    return false;
  // Knots are compared with this curve's own knot tolerance, weights further down with the point
  // value of tol. Fit data takes no part in the comparison.
  for (int i = 0; i < a.m_knots.length(); ++i)
    if (std::fabs(a.m_knots[i] - b.m_knots[i]) > a.m_knots.tolerance()) return false;
  for (OdUInt32 i = 0; i < a.m_controlPoints.length(); ++i)
    if (!a.m_controlPoints[i].isEqualTo(b.m_controlPoints[i], tol)) return false;
  for (OdUInt32 i = 0; i < a.m_weights.length(); ++i)
    if (std::fabs(a.m_weights[i] - b.m_weights[i]) > tol.equalPoint()) return false;
  return true;
}

OdGeEntity2dImpl& OdGe_NurbCurve2dImpl::transformBy(const OdGeMatrix2d& m)
{
  for (OdUInt32 i = 0; i < m_data->m_controlPoints.length(); ++i) m_data->m_controlPoints[i].transformBy(m);
  OdGeNurbsFitData<OdGePoint2d, OdGeVector2d>& f = m_data->m_fit;
  // The fit data moves in step with the control points, so a later refit() starts from the
  // transformed points and not from the old place.
  for (OdUInt32 i = 0; i < f.points.length(); ++i) f.points[i].transformBy(m);
  f.startTangent.transformBy(m);
  f.endTangent.transformBy(m);
  return *this;
}

void OdGe_NurbCurve2dImpl::getInterval(OdGeInterval& interval) const { interval.set(startParam(), endParam()); }

OdGeCurve2dImpl& OdGe_NurbCurve2dImpl::reverseParam()
{
  OdGeNurbCurve2dData& d = *m_data;
  // Points and weights are reversed together, so that weight i still belongs to point i. A place
  // found at parameter t before is found at -t afterwards.
  if (!d.m_controlPoints.isEmpty()) std::reverse(d.m_controlPoints.begin(), d.m_controlPoints.end());
  if (!d.m_weights.isEmpty()) std::reverse(d.m_weights.begin(), d.m_weights.end());
  d.m_knots.reverse();
  OdGeNurbsFitData<OdGePoint2d, OdGeVector2d>& fit = d.m_fit;
  if (!fit.points.isEmpty()) std::reverse(fit.points.begin(), fit.points.end());
  std::swap(fit.startTangent, fit.endTangent);
  std::swap(fit.startDefined, fit.endDefined);
  return *this;
}

bool OdGe_NurbCurve2dImpl::hasStartPoint(OdGePoint2d& point) const
{
  // Without control points the caller's point is left untouched.
  if (numControlPoints() == 0) return false;
  point = startPoint();
  return true;
}

bool OdGe_NurbCurve2dImpl::hasEndPoint(OdGePoint2d& point) const
{
  if (numControlPoints() == 0) return false;
  point = endPoint();
  return true;
}

OdGePoint2d OdGe_NurbCurve2dImpl::evalPoint(double param) const
{
  const int n = numControlPoints(), p = m_data->m_degree;
  if (n == 0) return OdGePoint2d();
  // The last span, n - 1, needs knots up to index n + p. With fewer than n + p + 1 of them no span
  // can be evaluated, and the first control point stands in for the curve.
  if (numKnots() < n + p + 1) return m_data->m_controlPoints[0];
  int span = odGeFindSpan(param, m_data->m_knots, p);
  // A negative span means the parameter lies outside the knot range. The usable spans run from p
  // to n - 1, because the sum below reads control points span - p to span.
  if (span < 0) span = param < m_data->m_knots[p] ? p : n - 1;
  double stackValues[32];
  OdGeDoubleArray heapValues;
  double* N = stackValues;
  // Degree p has p + 1 basis values, so the fixed buffer serves degrees up to 31.
  if (p >= 32) {
    heapValues.resize(OdUInt32(p + 1), 0.0);
    N = heapValues.mutableData();
  }
  odGeBasisFunctions(span, param, p, m_data->m_knots, N);
  const bool rational = !m_data->m_weights.isEmpty();
  double x = 0, y = 0, ws = 0;
  // Only p + 1 control points act on a span: for degree 2 and span 4 these are points 2, 3 and 4.
  for (int j = 0; j <= p; ++j) {
    const int k = span - p + j;
    const double c = N[j] * (rational ? m_data->m_weights[k] : 1.0);
    x += c * m_data->m_controlPoints[k].x;
    y += c * m_data->m_controlPoints[k].y;
    ws += c;
  }
  // Without weights, ws is the sum of the basis values, which is 1 up to rounding, so the same
  // division serves both kinds of curve.
  return OdGePoint2d(x / ws, y / ws);
}

bool OdGe_NurbCurve2dImpl::isRational() const { return !m_data->m_weights.isEmpty(); }
int OdGe_NurbCurve2dImpl::degree() const { return m_data->m_degree; }
int OdGe_NurbCurve2dImpl::order() const { return m_data->m_degree + 1; }
int OdGe_NurbCurve2dImpl::numKnots() const { return m_data->m_knots.length(); }
const OdGeKnotVector& OdGe_NurbCurve2dImpl::knots() const { return m_data->m_knots; }
int OdGe_NurbCurve2dImpl::numControlPoints() const { return int(m_data->m_controlPoints.length()); }

double OdGe_NurbCurve2dImpl::startParam() const
{
  // For the cubic knots 0 0 0 0 1 2 2 2 2 the range starts at index 3, value 0, and endParam()
  // takes index 9 - 1 - 3 = 5, value 2. Too few knots give 0.
  return numKnots() > m_data->m_degree ? m_data->m_knots[m_data->m_degree] : 0.0;
}

double OdGe_NurbCurve2dImpl::endParam() const
{
  const int i = numKnots() - 1 - m_data->m_degree;
  return i >= 0 && numKnots() > 0 ? m_data->m_knots[i] : 0.0;
}

OdGePoint2d OdGe_NurbCurve2dImpl::startPoint() const { return evalPoint(startParam()); }
OdGePoint2d OdGe_NurbCurve2dImpl::endPoint() const { return evalPoint(endParam()); }
bool OdGe_NurbCurve2dImpl::hasFitData() const { return m_data->m_fit.count() > 0; }
double OdGe_NurbCurve2dImpl::knotAt(int index) const { return m_data->m_knots.knotAt(index); }

OdGeSplineEnt2dImpl& OdGe_NurbCurve2dImpl::setKnotAt(int index, double value)
{
  OdGeKnotVector& k = m_data->m_knots;
  // A value equal to a neighbour is accepted, since repeated knots are legal. The check precedes
  // any change, so if the error function throws, knot and fit data are as before.
  if ((index > 0 && value < k.knotAt(index - 1)) || (index < k.length() - 1 && value > k.knotAt(index + 1)))
    odGeErrorFunc(eGeneralModelingFailure);
  purgeFitData();
  k[index] = value;
  return *this;
}

OdGePoint2d OdGe_NurbCurve2dImpl::controlPointAt(int index) const { return m_data->m_controlPoints.at(OdUInt32(index)); }

OdGeSplineEnt2dImpl& OdGe_NurbCurve2dImpl::setControlPointAt(int index, const OdGePoint2d& point)
{
  // Fit points no longer describe a curve edited by hand, and a later refit() from them would
  // overwrite the edit.
  purgeFitData();
  m_data->m_controlPoints.at(OdUInt32(index)) = point;
  return *this;
}

void OdGe_NurbCurve2dImpl::set(int degree, const OdGeKnotVector& knots, const OdGePoint2dArray& controlPoints,
                               const OdGeDoubleArray& weights, bool periodic)
{
  const int n = int(controlPoints.length());
  // Degree 3 with 5 control points needs 9 knots. Without control points the knot count is not
  // checked, so an empty definition can carry any knots.
  if (degree < 0 || (!weights.isEmpty() && int(weights.length()) != n) ||
      (n > 0 && knots.length() != n + degree + 1)) {
    odGeErrorFunc(eInvalidInput);
    return;
  }
  m_data->m_degree = degree;
  m_data->m_knots = knots;
  m_data->m_controlPoints = controlPoints;
  m_data->m_weights = weights;
  m_data->m_periodic = periodic;
}

void OdGe_NurbCurve2dImpl::getDefinitionData(int& degree, bool& rational, bool& periodic, OdGeKnotVector& knots,
                                             OdGePoint2dArray& controlPoints, OdGeDoubleArray& weights) const
{
  degree = m_data->m_degree;
  rational = isRational();
  periodic = m_data->m_periodic;
  knots = m_data->m_knots;
  controlPoints = m_data->m_controlPoints;
  weights = m_data->m_weights;
}

double OdGe_NurbCurve2dImpl::weightAt(int index) const
{
  // A non-rational curve answers 1.0 for any index, without checking it.
  return m_data->m_weights.isEmpty() ? 1.0 : m_data->m_weights.at(OdUInt32(index));
}

void OdGe_NurbCurve2dImpl::setWeightAt(int index, double weight)
{
  // Filling with 1.0 turns the curve rational without changing its shape; only the weight set next
  // does that.
  if (m_data->m_weights.isEmpty()) m_data->m_weights.resize(m_data->m_controlPoints.length(), 1.0);
  m_data->m_weights.at(OdUInt32(index)) = weight;
}

// In homogeneous form a rational curve is a polynomial one with an extra coordinate, so the knot
// and degree algorithms need no special case for weights. The 2 they are given is the number of
// coordinates besides the weight.
void OdGe_NurbCurve2dImpl::toHomogeneous(OdGeDoubleArray& hw) const
{
  odGeNurbsToHomogeneous(*m_data, hw);
}

void OdGe_NurbCurve2dImpl::fromHomogeneous(const OdGeDoubleArray& hw, bool rational)
{
  odGeNurbsFromHomogeneous(*m_data, hw, rational);
}

OdGePoint2d OdGe_NurbCurve2dImpl::evalPoint(double param, int numDeriv, OdGeVector2dArray& derivatives) const
{
  OdGePoint2d point;
  if (odGeNurbsEvaluateTyped(*m_data, param, numDeriv, point, derivatives)) return point;
  // When the typed evaluation declines, the array still gets numDeriv entries, so a caller can
  // index it; a negative count is taken as 0.
  derivatives.resize(OdUInt32(numDeriv > 0 ? numDeriv : 0), OdGeVector2d());
  return evalPoint(param);
}

double OdGe_NurbCurve2dImpl::paramOf(const OdGePoint2d& point, const OdGeTolerance&) const
{
  // The tolerance is not used: the nearest parameter comes back however far the point is from the
  // curve, so a caller who needs a hit must compare the distance.
  return odGeNurbsClosestParamTyped(*m_data, point, startParam(), endParam());
}

OdGePoint2d OdGe_NurbCurve2dImpl::closestPointTo(const OdGePoint2d& point, const OdGeTolerance& tol) const
{
  return evalPoint(paramOf(point, tol));
}

void OdGe_NurbCurve2dImpl::makeRational(double weight)
{
  purgeFitData();
  odGeNurbsScaleWeights(*m_data, weight);
}

void OdGe_NurbCurve2dImpl::makeClosed()
{
  if (numControlPoints() < 2) return;
  if (startPoint().isEqualTo(endPoint(), OdGeTolerance{1e-10, 1e-10})) return;
  purgeFitData();
  // On a clamped curve the outer control points are the end points, whatever their weights, so
  // moving one point closes it.
  m_data->m_controlPoints.last() = m_data->m_controlPoints.first();
}

void OdGe_NurbCurve2dImpl::refit(bool clearOnFailure)
{
  odGeNurbsRefit(*m_data, clearOnFailure);
}

void OdGe_NurbCurve2dImpl::insertKnot(double param)
{
  OdGeDoubleArray hw;
  toHomogeneous(hw);
  if (!odGeNurbsInsertKnot(m_data->m_degree, m_data->m_knots, hw, 2, param)) return;
  // The knots were already changed in place, so the control points must follow at once to keep the
  // counts matching. A failed insertion returns before this and keeps the fit data.
  fromHomogeneous(hw, isRational());
  purgeFitData();
}

void OdGe_NurbCurve2dImpl::elevateDegree(int amount)
{
  if (amount <= 0 || m_data->m_degree + amount > 25) return;
  OdGeDoubleArray hw;
  toHomogeneous(hw);
  if (!odGeNurbsElevateDegree(m_data->m_degree, m_data->m_knots, hw, 2, amount)) return;
  fromHomogeneous(hw, isRational());
  purgeFitData();
}

bool OdGe_NurbCurve2dImpl::hardTrimByParams(double newStart, double newEnd)
{
  OdGeDoubleArray hw;
  toHomogeneous(hw);
  if (!odGeNurbsHardTrim(m_data->m_degree, m_data->m_knots, hw, 2, newStart, newEnd)) return false;
  fromHomogeneous(hw, isRational());
  purgeFitData();
  return true;
}

bool OdGe_NurbCurve2dImpl::joinWith(const OdGe_NurbCurve2dImpl& other, const OdGeTolerance& tol)
{
  if (numControlPoints() == 0 || other.numControlPoints() == 0 || !endPoint().isEqualTo(other.startPoint(), tol))
    return false;
  OdGeDoubleArray hw, otherHw;
  toHomogeneous(hw);
  other.toHomogeneous(otherHw);
  // Read before fromHomogeneous() replaces this curve's weights. One rational part is enough to
  // make the joined curve rational.
  const bool rational = isRational() || other.isRational();
  if (!odGeNurbsJoin(m_data->m_degree, m_data->m_knots, hw, other.m_data->m_degree, other.m_data->m_knots, otherHw, 2))
    return false;
  fromHomogeneous(hw, rational);
  purgeFitData();
  return true;
}

void OdGe_NurbCurve2dImpl::getParamsOfDiscontinuity(OdGeDoubleArray& params, bool tangentOnly,
                                                    const OdGeTolerance& tol) const
{
  OdGeDoubleArray hw;
  toHomogeneous(hw);
  odGeNurbsDiscontinuities(m_data->m_degree, m_data->m_knots, hw, 2, tangentOnly, tol.equalVector(), params);
}

void OdGe_NurbCurve2dImpl::appendSamplePoints(double fromParam, double toParam, double approxEps,
                                              OdGePoint2dArray& points, OdGeDoubleArray* params) const
{
  if (numControlPoints() == 0) return;
  // A quarter of the tolerance, but not below 1e-8 of the control box (so a negative tolerance
  // works with that); 0 asks for a five-hundredth of the box.
  const double size = odGeNurbsControlSize(m_data->m_controlPoints);
  // With a control box of 100, a tolerance of 0 gives 0.2, 0.4 gives 0.1, and -1 gives the floor
  // of 1e-6.
  double deviation = approxEps == 0.0 ? size / 500 : std::max(approxEps / 4, size * 1e-8);
  // Keeps the deviation above zero when the control points coincide and the box has no size.
  deviation = std::max(deviation, 1e-10);
  const double knotTol = m_data->m_knots.tolerance();
  odGeNurbsAppendSamplesByDeviation(*this, m_data->m_degree, m_data->m_knots, isClosed(OdGeTolerance{knotTol, knotTol}),
                                    fromParam, toParam, deviation, points, params);
}
