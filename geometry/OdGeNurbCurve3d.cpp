// Public spline curves: construction from the NURBS pool and forwarding.
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGePolyline3d.h"
#include "geometry/impl/OdGeNurbCurve3dImpl.h"
#include "geometry/impl/OdGeNurbsAlgorithms.h"
#include <cmath>

// Puts the public 3D spline classes in front of implementation objects held in m_pImpl: nearly
// every method casts that pointer to its spline type and passes the call on, and mutators return
// *this so that calls can be chained. Each OdGeNurbCurve3d constructor first installs an
// implementation with setImpl, because the forwarders dereference it without a test. Real geometry
// is worked out here only for line segments, elliptical arcs and polylines, which are turned into
// degree, knots, control points and weights and handed to the implementation's set. Operations the
// library does not provide report through notProvided and then return a neutral answer.
const OdGeSplineEnt3dImpl* OdGeSplineEnt3d::impl() const
{
  return static_cast<const OdGeSplineEnt3dImpl*>(m_pImpl);
}

OdGeSplineEnt3dImpl* OdGeSplineEnt3d::impl()
{
  return static_cast<OdGeSplineEnt3dImpl*>(m_pImpl);
}

// Adds nothing to the entity assignment; it exists so that the result has the spline type.
OdGeSplineEnt3d& OdGeSplineEnt3d::operator=(const OdGeSplineEnt3d& other)
{
  OdGeEntity3d::operator=(other);
  return *this;
}

bool OdGeSplineEnt3d::isRational() const { return impl()->isRational(); }
int OdGeSplineEnt3d::degree() const { return impl()->degree(); }
int OdGeSplineEnt3d::order() const { return impl()->order(); }
int OdGeSplineEnt3d::numKnots() const { return impl()->numKnots(); }
const OdGeKnotVector& OdGeSplineEnt3d::knots() const { return impl()->knots(); }
int OdGeSplineEnt3d::numControlPoints() const { return impl()->numControlPoints(); }
int OdGeSplineEnt3d::continuityAtKnot(int index, const OdGeTolerance& tol) const { return impl()->continuityAtKnot(index, tol); }
double OdGeSplineEnt3d::startParam() const { return impl()->startParam(); }
double OdGeSplineEnt3d::endParam() const { return impl()->endParam(); }
OdGePoint3d OdGeSplineEnt3d::startPoint() const { return impl()->startPoint(); }
OdGePoint3d OdGeSplineEnt3d::endPoint() const { return impl()->endPoint(); }
bool OdGeSplineEnt3d::hasFitData() const { return impl()->hasFitData(); }
double OdGeSplineEnt3d::knotAt(int index) const { return impl()->knotAt(index); }
OdGePoint3d OdGeSplineEnt3d::controlPointAt(int index) const { return impl()->controlPointAt(index); }

// The index and the new value go on as given; range handling and any effect on fit data belong to
// the implementation.
OdGeSplineEnt3d& OdGeSplineEnt3d::setKnotAt(int index, double value)
{
  impl()->setKnotAt(index, value);
  return *this;
}

OdGeSplineEnt3d& OdGeSplineEnt3d::setControlPointAt(int index, const OdGePoint3d& point)
{
  impl()->setControlPointAt(index, point);
  return *this;
}

const OdGe_NurbCurve3dImpl* OdGeNurbCurve3d::impl() const
{
  // An unchecked downcast: it holds only while m_pImpl points to an OdGe_NurbCurve3dImpl, which
  // the constructors below establish. It hides the base class version, so methods of this class
  // reach the NURBS-specific calls while the inherited ones use the general spline type.
  return static_cast<const OdGe_NurbCurve3dImpl*>(m_pImpl);
}

OdGe_NurbCurve3dImpl* OdGeNurbCurve3d::impl()
{
  return static_cast<OdGe_NurbCurve3dImpl*>(m_pImpl);
}

OdGeNurbCurve3d::OdGeNurbCurve3d()
{
  setImpl(new OdGe_NurbCurve3dImpl());
}

// The base is default constructed on purpose, since the spline base's copy constructor copies
// nothing from its argument. The content comes from copying the other curve's implementation, so
// each curve owns a separate object.
OdGeNurbCurve3d::OdGeNurbCurve3d(const OdGeNurbCurve3d& other) : OdGeSplineEnt3d()
{
  setImpl(new OdGe_NurbCurve3dImpl(*other.impl()));
}

OdGeNurbCurve3d::OdGeNurbCurve3d(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
                                 bool periodic)
{
  // The implementation must be installed before impl() is used; an empty curve is created and then
  // filled.
  setImpl(new OdGe_NurbCurve3dImpl());
  // An empty weight array is how a non-rational curve is asked for.
  impl()->set(degree, knots, controlPoints, OdGeDoubleArray(), periodic);
}

OdGeNurbCurve3d::OdGeNurbCurve3d(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
                                 const OdGeDoubleArray& weights, bool periodic)
{
  setImpl(new OdGe_NurbCurve3dImpl());
  impl()->set(degree, knots, controlPoints, weights, periodic);
}

// Takes raw arrays with explicit counts, so the caller must keep both pointers valid for the given
// lengths during the call.
OdGeNurbCurve3d::OdGeNurbCurve3d(int degree, const OdGeKnotVector& knots, const OdGePoint3d* controlPoints,
                                 int numControlPoints, const double* weights, int numWeights, bool periodic)
{
  setImpl(new OdGe_NurbCurve3dImpl(degree, knots, controlPoints, numControlPoints, weights, numWeights, periodic));
}

OdGeNurbCurve3d::OdGeNurbCurve3d(const OdGeLineSeg3d& segment)
{
  setImpl(new OdGe_NurbCurve3dImpl());
  OdGeInterval range(1e-12);
  segment.getInterval(range);
  // Doubling each end knot clamps the degree 1 curve to its end points, and 2 points + degree 1 +
  // 1 gives the 4 knots needed. The segment's own parameters are kept: an interval of [2, 5] gives
  // 2 2 5 5, not 0 0 1 1.
  const double k[] = {range.lowerBound(), range.lowerBound(), range.upperBound(), range.upperBound()};
  OdGePoint3dArray points;
  points.append(segment.startPoint());
  points.append(segment.endPoint());
  impl()->set(1, OdGeKnotVector(4, k, 1e-9), points, OdGeDoubleArray(), false);
}

// Each span is a rational quadratic: end points on the arc with weight 1, the middle control point
// where the end tangents meet, with weight cos(half the span's sweep).
OdGeNurbCurve3d::OdGeNurbCurve3d(const OdGeEllipArc3d& arc, int minSpans)
{
  setImpl(new OdGe_NurbCurve3dImpl());
  // The sweep is signed; the span count below uses its size, while the step keeps the sign and so
  // the direction of travel.
  const double start = arc.startAng(), sweep = arc.endAng() - arc.startAng();
  // Picks the fewest spans, 1 to 4, that keep each within a quarter turn for sweeps up to a full
  // turn. The 1e-12 slack stops rounding from adding a span to an exact quarter, half or
  // three-quarter turn. A sweep of 2.0 radians lies between a quarter and a half turn, so n = 2.
  int n = std::fabs(sweep) <= M_PI / 2 + 1e-12 ? 1 : std::fabs(sweep) <= M_PI + 1e-12 ? 2 : std::fabs(sweep) <= 1.5 * M_PI + 1e-12 ? 3 : 4;
  // minSpans can only raise the count; the default 0, or a negative value, leaves it alone.
  if (minSpans > n) n = minSpans;
  // The weight is divided by further down, so it must stay away from zero. With spans of at most a
  // quarter turn it is at least cos(45 degrees), about 0.707; a half-turn span would make it 0.
  // For the 2.0 radian sweep, step = 1.0 and w = cos(0.5), about 0.878.
  const double step = sweep / n, w = std::cos(step / 2);
  OdGePoint3dArray points;
  OdGeDoubleArray weights;
  OdGeKnotVector knots(1e-9);
  // Three equal knots at each end clamp the quadratic. With two per inner joint the total is 2n +
  // 4, which matches the 2n + 1 control points + degree 2 + 1.
  knots.append(0.0);
  knots.append(0.0);
  knots.append(0.0);
  for (int i = 0; i < n; ++i) {
    const double a0 = start + i * step, a1 = a0 + step;
    const OdGePoint3d p0 = arc.evalPoint(a0), p1 = arc.evalPoint(a1);
    // The tangents at a0 and a1 meet at the mid point pushed out by 1 / cos(step / 2).
    const OdGePoint3d mid = arc.evalPoint((a0 + a1) / 2);
    const OdGePoint3d chordMid = p0 + (p1 - p0) / 2;
    // On a circle of radius r, mid lies r(1 - w) from the chord's middle and the apex r(1 - w * w)
    // / w, hence the factor (1 + w) / w. For a unit quarter circle from (1, 0) to (0, 1), chordMid
    // is (0.5, 0.5), mid about (0.707, 0.707) and the factor about 2.414, which puts the apex at
    // (1, 1). Affine maps keep these ratios, so the same formula serves ellipses.
    const OdGePoint3d apex = chordMid + (mid - chordMid) * ((1.0 + w) / w);
    // Neighbouring spans share their joint, so only the first adds its start point; adding it each
    // time would duplicate control points and break the knot count.
    if (i == 0) {
      points.append(p0);
      weights.append(1.0);
    }
    points.append(apex);
    weights.append(w);
    points.append(p1);
    weights.append(1.0);
    // A double knot in a quadratic makes the curve pass through the joint's control point.
    // Parameters run over [0, 1] in equal shares per span and are not the arc's angles: n = 2
    // gives 0 0 0 0.5 0.5 1 1 1.
    if (i + 1 < n) {
      knots.append(double(i + 1) / n);
      knots.append(double(i + 1) / n);
    }
  }
  knots.append(1.0);
  knots.append(1.0);
  knots.append(1.0);
  impl()->set(2, knots, points, weights, false);
}

OdGeNurbCurve3d& OdGeNurbCurve3d::operator=(const OdGeNurbCurve3d& other)
{
  // The general entity assignment is the fallback, run only when the in-place helper returns
  // false.
  if (!odGeAssignInPlace<OdGe_NurbCurve3dImpl>(m_pImpl, other.m_pImpl, OdGe::kNurbCurve3d))
    OdGeEntity3d::operator=(other);
  return *this;
}

void OdGeNurbCurve3d::getDefinitionData(int& degree, bool& rational, bool& periodic, OdGeKnotVector& knots,
                                        OdGePoint3dArray& controlPoints, OdGeDoubleArray& weights) const
{
  impl()->getDefinitionData(degree, rational, periodic, knots, controlPoints, weights);
}

int OdGeNurbCurve3d::numWeights() const { return impl()->numWeights(); }
double OdGeNurbCurve3d::weightAt(int index) const { return impl()->weightAt(index); }

OdGeNurbCurve3d& OdGeNurbCurve3d::setWeightAt(int index, double weight)
{
  impl()->setWeightAt(index, weight);
  return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::set(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
                                      const OdGeDoubleArray& weights, bool periodic)
{
  impl()->set(degree, knots, controlPoints, weights, periodic);
  return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::makeRational(double weight)
{
  impl()->makeRational(weight);
  return *this;
}

// The answer is true whether or not there was fit data to drop.
bool OdGeNurbCurve3d::purgeFitData()
{
  impl()->purgeFitData();
  return true;
}

OdGePoint3d OdGeNurbCurve3d::evalPointInSpan(double param, int span) const
{
  return impl()->evalPointInSpan(param, span);
}

int OdGeNurbCurve3d::evaluateInSpan(double param, OdGePoint3d& weightedPoint, double& weight, int span) const
{
  return impl()->evaluateInSpan(param, weightedPoint, weight, span);
}

void OdGeNurbCurve3d::setKnotTolerance(double tol)
{
  impl()->setKnotTolerance(tol);
}

int OdGeNurbCurve3d::numFitPoints() const { return impl()->numFitPoints(); }
bool OdGeNurbCurve3d::getFitPointAt(int index, OdGePoint3d& point) const { return impl()->getFitPointAt(index, point); }
bool OdGeNurbCurve3d::getFitTolerance(OdGeTolerance& tol) const { return impl()->getFitTolerance(tol); }

// The null pointers mean that the caller does not ask which tangents are defined; the overload
// below passes real addresses to the same method.
bool OdGeNurbCurve3d::getFitTangents(OdGeVector3d& start, OdGeVector3d& end) const
{
  return impl()->getFitTangents(start, end, nullptr, nullptr);
}

bool OdGeNurbCurve3d::getFitTangents(OdGeVector3d& start, OdGeVector3d& end, bool& startDefined, bool& endDefined) const
{
  return impl()->getFitTangents(start, end, &startDefined, &endDefined);
}

bool OdGeNurbCurve3d::addFitPointAt(int index, const OdGePoint3d& point) { return impl()->addFitPointAt(index, point); }
bool OdGeNurbCurve3d::deleteFitPointAt(int index) { return impl()->deleteFitPointAt(index); }
bool OdGeNurbCurve3d::setFitPointAt(int index, const OdGePoint3d& point) { return impl()->setFitPointAt(index, point); }
bool OdGeNurbCurve3d::setFitTolerance(const OdGeTolerance& tol) { return impl()->setFitTolerance(tol); }

// Declares both tangents defined; use the overload with flags to leave an end free.
bool OdGeNurbCurve3d::setFitTangents(const OdGeVector3d& start, const OdGeVector3d& end)
{
  return impl()->setFitTangents(start, end, true, true);
}

bool OdGeNurbCurve3d::setFitTangents(const OdGeVector3d& start, const OdGeVector3d& end, bool startDefined,
                                     bool endDefined)
{
  return impl()->setFitTangents(start, end, startDefined, endDefined);
}

OdGeNurbCurve3d& OdGeNurbCurve3d::setFitData(const OdGePoint3dArray& fitPoints, const OdGeVector3d& start,
                                             const OdGeVector3d& end, const OdGeTolerance& tol)
{
  impl()->setFitData(fitPoints, start, end, tol);
  return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::insertKnot(double param)
{
  impl()->insertKnot(param);
  return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::makeClosed()
{
  impl()->makeClosed();
  return *this;
}

// The parameter is ignored and the curve is not changed here; *this is returned only if the report
// comes back to the caller. The other unsupported operations follow the same pattern, with false
// as the answer where a bool is due.
OdGeNurbCurve3d& OdGeNurbCurve3d::addKnot(double)
{
  impl()->notProvided("OdGe_NurbCurve3dImpl::addKnot");
  return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::hardTrimByParams(double, double)
{
  impl()->notProvided("OdGe_NurbCurve3dImpl::hardTrimByParams");
  return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::makePeriodic()
{
  impl()->notProvided("OdGe_NurbCurve3dImpl::makePeriodic");
  return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::makeNonPeriodic()
{
  impl()->notProvided("OdGe_NurbCurve3dImpl::makeNonPeriodic");
  return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::makeOpen()
{
  impl()->notProvided("OdGe_NurbCurve3dImpl::makeOpen");
  return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::joinWith(const OdGeNurbCurve3d&)
{
  impl()->notProvided("OdGe_NurbCurve3dImpl::joinWith");
  return *this;
}

bool OdGeNurbCurve3d::deleteControlPointAt(int)
{
  impl()->notProvided("OdGe_NurbCurve3dImpl::deleteControlPointAt");
  return false;
}

OdGeNurbCurve3d::OdGeNurbCurve3d(const OdGePoint3dArray& fitPoints, const OdGeVector3d& startTangent,
                                 const OdGeVector3d& endTangent, bool startTangentDefined, bool endTangentDefined,
                                 const OdGeTolerance& fitTol)
{
  setImpl(new OdGe_NurbCurve3dImpl());
  // The points go in first, since the tangent call that follows refines the stored fit data with
  // the per-end flags.
  impl()->setFitData(fitPoints, startTangent, endTangent, fitTol);
  // A zero-length vector gives no direction, so that end counts as undefined even when the
  // caller's flag is true. With a start of (0, 0, 0), an end of (1, 0, 0) and both flags true,
  // only the end tangent is imposed.
  impl()->setFitTangents(startTangent, endTangent, startTangentDefined && !startTangent.isZeroLength(),
                         endTangentDefined && !endTangent.isZeroLength());
}

OdGeNurbCurve3d::OdGeNurbCurve3d(const OdGePoint3dArray& fitPoints, const OdGeTolerance& fitTol)
{
  setImpl(new OdGe_NurbCurve3dImpl());
  impl()->setFitData(fitPoints, OdGeVector3d(), OdGeVector3d(), fitTol);
}

OdGeNurbCurve3d& OdGeNurbCurve3d::setFitData(const OdGeKnotVector& fitKnots, const OdGePoint3dArray& fitPoints,
                                             const OdGeVector3d& start, const OdGeVector3d& end,
                                             const OdGeTolerance& tol, bool)
{
  impl()->setFitData(fitKnots, fitPoints, start, end, tol);
  return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::setFitData(int degree, const OdGePoint3dArray& fitPoints, const OdGeTolerance& tol)
{
  impl()->setFitData(degree, fitPoints, tol);
  return *this;
}

bool OdGeNurbCurve3d::getFitData(OdGePoint3dArray& fitPoints, OdGeTolerance& tol, bool& tangentsExist,
                                 OdGeVector3d& start, OdGeVector3d& end) const
{
  return impl()->getFitData(fitPoints, tol, tangentsExist, start, end);
}

OdGeNurbCurve3d& OdGeNurbCurve3d::set(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
                                      const OdGeDoubleArray& weights, bool periodic,
                                      const OdGePoint3dArray& fitPoints, const OdGeVector3d& startTangent,
                                      const OdGeVector3d& endTangent, bool startTangentDefined,
                                      bool endTangentDefined, const OdGeTolerance& fitTol)
{
  OdGe_NurbCurve3dImpl* curve = impl();
  curve->set(degree, knots, controlPoints, weights, periodic);
  // A reference into the curve's own data, so the writes below change the curve directly, without
  // the refit of the public setters.
  OdGeNurbsFitData<OdGePoint3d, OdGeVector3d>& fit = curve->data().m_fit;
  fit.set(fitPoints, startTangent, endTangent, fitTol);
  // The flags are written after fit.set so that the caller's choice is the one that stands; they
  // are stored as passed, with no zero-length test.
  fit.startDefined = startTangentDefined;
  fit.endDefined = endTangentDefined;
  // Must come last: it works from the fit data and has to see the points, tangents, tolerance and
  // both flags in their final state.
  curve->deriveDefinitionFromFitData();
  return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::elevateDegree(int amount)
{
  impl()->elevateDegree(amount);
  return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::addControlPointAt(double, const OdGePoint3d&, double)
{
  impl()->notProvided("OdGe_NurbCurve3dImpl::addControlPointAt");
  return *this;
}

bool OdGeNurbCurve3d::evalMode() const
{
  impl()->notProvided("OdGe_NurbCurve3dImpl::evalMode");
  return false;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::setEvalMode(bool)
{
  impl()->notProvided("OdGe_NurbCurve3dImpl::setEvalMode");
  return *this;
}

// Nothing is appended to the array here, so an unchanged array does not mean that the curve is
// smooth.
void OdGeNurbCurve3d::getParamsOfC1Discontinuity(OdGeDoubleArray&, const OdGeTolerance&) const
{
  impl()->notProvided("OdGe_NurbCurve3dImpl::getParamsOfC1Discontinuity");
}

void OdGeNurbCurve3d::getParamsOfG1Discontinuity(OdGeDoubleArray&, const OdGeTolerance&) const
{
  impl()->notProvided("OdGe_NurbCurve3dImpl::getParamsOfG1Discontinuity");
}

// Clamped knots 0 .. count - degree with unit steps inside: every control point pulls one span.
OdGeNurbCurve3d::OdGeNurbCurve3d(int degree, const OdGePolyline3d& polyline, bool periodic)
{
  setImpl(new OdGe_NurbCurve3dImpl());
  const int n = polyline.numFitPoints();
  // A polyline without fit points leaves the empty curve installed above.
  if (n == 0) return;
  OdGePoint3dArray points;
  points.reserve(OdUInt32(n));
  for (int i = 0; i < n; ++i) points.append(polyline.fitPointAt(i));
  // A working copy, because the helper may adjust the degree to suit the point count. The set call
  // must use d, as the knots are built for it: 4 points with degree 5 give d = 3 and knots 0 0 0 0
  // 1 1 1 1, while 5 points with degree 2 keep d = 2 and give 0 0 0 1 2 3 3 3.
  int d = degree;
  OdGeKnotVector knots;
  odGeNurbsUniformClampedKnots(n, d, knots);
  impl()->set(d, knots, points, OdGeDoubleArray(), periodic);
}

OdGeNurbCurve3d::OdGeNurbCurve3d(const OdGePoint3dArray&, const OdGeVector3dArray&, const OdGeTolerance&, bool)
{
  // The tag selects the implementation constructor meant for unsupported forms; none of the
  // arguments is used.
  setImpl(new OdGe_NurbCurve3dImpl(OdGe_NurbCurve3dImpl::NotProvidedForm()));
}

OdGeNurbCurve3d::OdGeNurbCurve3d(const OdGePoint3dArray&, const OdGeVector3d&, const OdGeVector3d&, bool, bool,
                                 OdGe::OdGeKnotParameterization, const OdGeTolerance&)
{
  setImpl(new OdGe_NurbCurve3dImpl(OdGe_NurbCurve3dImpl::NotProvidedForm()));
}

// The output arguments are left as they were, so the caller must not read them after a false
// answer.
bool OdGeNurbCurve3d::getFitData(OdGePoint3dArray&, OdGeTolerance&, bool&, OdGeVector3d&, OdGeVector3d&,
                                 OdGe::OdGeKnotParameterization&) const
{
  impl()->notProvided("OdGe_NurbCurve3dImpl::getFitData");
  return false;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::setFitData(const OdGePoint3dArray&, const OdGeVector3d&, const OdGeVector3d&,
                                             OdGe::OdGeKnotParameterization, const OdGeTolerance&)
{
  impl()->notProvided("OdGe_NurbCurve3dImpl::setFitData");
  return *this;
}

bool OdGeNurbCurve3d::getFitKnotParameterization(OdGe::OdGeKnotParameterization&) const
{
  impl()->notProvided("OdGe_NurbCurve3dImpl::getFitKnotParameterization");
  return false;
}

bool OdGeNurbCurve3d::setFitKnotParameterization(OdGe::OdGeKnotParameterization)
{
  impl()->notProvided("OdGe_NurbCurve3dImpl::setFitKnotParameterization");
  return false;
}
