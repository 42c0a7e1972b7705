// OdGeSplineEnt2d and OdGeNurbCurve2d: construction from the 2D NURBS pool and forwarding.
#include "geometry/OdGeNurbCurve2d.h"
#include "geometry/OdGeEllipArc2d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGePolyline2d.h"
#include "geometry/impl/OdGeNurbCurve2dImpl.h"
#include "geometry/impl/OdGeNurbsAlgorithms.h"

// Forwards the calls of the 2D spline classes to the implementation object in m_pImpl, reached
// through two unchecked casts. Constructors install an implementation first and then fill it,
// either from knots and control points or from fit points. Edits of fit points and tangents follow
// one pattern: change the stored fit data, stop with false if it refuses, then refit so that the
// curve follows. Operations that are not provided call notProvided and, should that return, give
// back this curve or false.
static OdGeSplineEnt2dImpl* spl(OdGeEntity2dImpl* impl) { return static_cast<OdGeSplineEnt2dImpl*>(impl); }
// The cast is valid because the constructors here install an OdGe_NurbCurve2dImpl. operator= is
// the one place that checks type() before relying on it.
static OdGe_NurbCurve2dImpl* nurb(OdGeEntity2dImpl* impl) { return static_cast<OdGe_NurbCurve2dImpl*>(impl); }

bool OdGeSplineEnt2d::isRational() const { return spl(m_pImpl)->isRational(); }
int OdGeSplineEnt2d::degree() const { return spl(m_pImpl)->degree(); }
int OdGeSplineEnt2d::order() const { return spl(m_pImpl)->order(); }
int OdGeSplineEnt2d::numKnots() const { return spl(m_pImpl)->numKnots(); }
const OdGeKnotVector& OdGeSplineEnt2d::knots() const { return spl(m_pImpl)->knots(); }
int OdGeSplineEnt2d::numControlPoints() const { return spl(m_pImpl)->numControlPoints(); }
int OdGeSplineEnt2d::continuityAtKnot(int index, const OdGeTolerance& tol) const { return spl(m_pImpl)->continuityAtKnot(index, tol); }
double OdGeSplineEnt2d::startParam() const { return spl(m_pImpl)->startParam(); }
double OdGeSplineEnt2d::endParam() const { return spl(m_pImpl)->endParam(); }
OdGePoint2d OdGeSplineEnt2d::startPoint() const { return spl(m_pImpl)->startPoint(); }
OdGePoint2d OdGeSplineEnt2d::endPoint() const { return spl(m_pImpl)->endPoint(); }
bool OdGeSplineEnt2d::hasFitData() const { return spl(m_pImpl)->hasFitData(); }
double OdGeSplineEnt2d::knotAt(int index) const { return spl(m_pImpl)->knotAt(index); }

// Like the other setters here, returns this curve so that calls can be chained; the index goes to
// the implementation as given.
OdGeSplineEnt2d& OdGeSplineEnt2d::setKnotAt(int index, double value)
{
  spl(m_pImpl)->setKnotAt(index, value);
  return *this;
}

OdGePoint2d OdGeSplineEnt2d::controlPointAt(int index) const { return spl(m_pImpl)->controlPointAt(index); }

OdGeSplineEnt2d& OdGeSplineEnt2d::setControlPointAt(int index, const OdGePoint2d& point)
{
  spl(m_pImpl)->setControlPointAt(index, point);
  return *this;
}

OdGeNurbCurve2d::OdGeNurbCurve2d() { setImpl(new OdGe_NurbCurve2dImpl()); }
// The base is default-constructed on purpose, and the new curve then gets an implementation object
// of its own, copy-constructed from the other's.
OdGeNurbCurve2d::OdGeNurbCurve2d(const OdGeNurbCurve2d& other) : OdGeSplineEnt2d() { setImpl(new OdGe_NurbCurve2dImpl(*nurb(other.m_pImpl))); }

OdGeNurbCurve2d::OdGeNurbCurve2d(int degree, const OdGeKnotVector& knots, const OdGePoint2dArray& controlPoints, bool periodic)
{
  // Must come first: the next line already calls through m_pImpl.
  setImpl(new OdGe_NurbCurve2dImpl());
  nurb(m_pImpl)->set(degree, knots, controlPoints, OdGeDoubleArray(), periodic);
}

OdGeNurbCurve2d::OdGeNurbCurve2d(int degree, const OdGeKnotVector& knots, const OdGePoint2dArray& controlPoints,
                                 const OdGeDoubleArray& weights, bool periodic)
{
  setImpl(new OdGe_NurbCurve2dImpl());
  nurb(m_pImpl)->set(degree, knots, controlPoints, weights, periodic);
}

OdGeNurbCurve2d::OdGeNurbCurve2d(const OdGeEllipArc2d& arc)
{
  setImpl(new OdGe_NurbCurve2dImpl());
  // The same arc in the XY plane, converted by the 3D curve; its control points drop z.
  const OdGePoint2d c = arc.center();
  const OdGeVector2d a = arc.majorAxis(), b = arc.minorAxis();
  // Passing both axes, not just the major one, carries over the direction in which the arc runs.
  // With z = 0 throughout, radii and angles stay the same in 3D.
  const OdGeEllipArc3d arc3d(OdGePoint3d(c.x, c.y, 0), OdGeVector3d(a.x, a.y, 0), OdGeVector3d(b.x, b.y, 0),
                             arc.majorRadius(), arc.minorRadius(), arc.startAng(), arc.endAng());
  // The conversion writes its result into this curve, which by now holds an empty implementation.
  odGeNurbCurve2dFromXY(OdGeNurbCurve3d(arc3d), *this);
}

OdGeNurbCurve2d::OdGeNurbCurve2d(const OdGeLineSeg2d& segment)
{
  setImpl(new OdGe_NurbCurve2dImpl());
  OdGeKnotVector knots(1e-9);
  // A segment is a curve of degree 1 with two control points, which needs 2 + 1 + 1 = 4 knots.
  // Doubling the end knots makes the curve start and end on the points, with parameter 0 at the
  // start, 1 at the end and 0.5 in the middle.
  for (double k : {0.0, 0.0, 1.0, 1.0}) knots.append(k);
  OdGePoint2dArray points;
  points.append(segment.startPoint());
  points.append(segment.endPoint());
  nurb(m_pImpl)->set(1, knots, points, OdGeDoubleArray(), false);
}

OdGeNurbCurve2d& OdGeNurbCurve2d::operator=(const OdGeNurbCurve2d& other)
{
  // When both sides hold a NURBS implementation, the contents are copied into the existing object
  // and m_pImpl stays the same. A missing implementation or another type goes to the base class
  // assignment.
  if (m_pImpl && other.m_pImpl && m_pImpl->type() == OdGe::kNurbCurve2d && other.m_pImpl->type() == OdGe::kNurbCurve2d) {
    // Assigning a curve to itself, or to one with the same implementation object, does nothing.
    if (m_pImpl != other.m_pImpl) *nurb(m_pImpl) = *nurb(other.m_pImpl);
  } else {
    OdGeEntity2d::operator=(other);
  }
  return *this;
}

void OdGeNurbCurve2d::getDefinitionData(int& degree, bool& rational, bool& periodic, OdGeKnotVector& knots,
                                        OdGePoint2dArray& controlPoints, OdGeDoubleArray& weights) const
{
  nurb(m_pImpl)->getDefinitionData(degree, rational, periodic, knots, controlPoints, weights);
}

int OdGeNurbCurve2d::numWeights() const { return nurb(m_pImpl)->numWeights(); }
double OdGeNurbCurve2d::weightAt(int index) const { return nurb(m_pImpl)->weightAt(index); }

OdGeNurbCurve2d& OdGeNurbCurve2d::setWeightAt(int index, double weight)
{
  nurb(m_pImpl)->setWeightAt(index, weight);
  return *this;
}

// Replaces the whole definition in place; the constructors taking knots and control points use the
// same implementation call.
OdGeNurbCurve2d& OdGeNurbCurve2d::set(int degree, const OdGeKnotVector& knots, const OdGePoint2dArray& controlPoints,
                                      const OdGeDoubleArray& weights, bool periodic)
{
  nurb(m_pImpl)->set(degree, knots, controlPoints, weights, periodic);
  return *this;
}

OdGeNurbCurve2d::OdGeNurbCurve2d(const OdGePoint2dArray& fitPoints, const OdGeTolerance& fitTol)
{
  setImpl(new OdGe_NurbCurve2dImpl());
  // No tangents are known here, so default vectors are handed over in their place.
  setFitData(fitPoints, OdGeVector2d(), OdGeVector2d(), fitTol);
}

OdGeNurbCurve2d::OdGeNurbCurve2d(const OdGePoint2dArray& fitPoints, const OdGeVector2d& startTangent,
                                 const OdGeVector2d& endTangent, bool startTangentDefined, bool endTangentDefined,
                                 const OdGeTolerance& fitTol)
{
  setImpl(new OdGe_NurbCurve2dImpl());
  OdGe_NurbCurve2dImpl* c = nurb(m_pImpl);
  c->fit().set(fitPoints, startTangent, endTangent, fitTol);
  // A tangent counts only if the caller flags it and it has a direction: a zero vector flagged
  // true is still stored as undefined. The flags are written after set, so they have the last
  // word, and before refit, which builds the curve.
  c->fit().startDefined = startTangentDefined && !startTangent.isZeroLength();
  c->fit().endDefined = endTangentDefined && !endTangent.isZeroLength();
  c->refit();
}

int OdGeNurbCurve2d::numFitPoints() const { return nurb(m_pImpl)->fit().count(); }
bool OdGeNurbCurve2d::getFitPointAt(int index, OdGePoint2d& point) const { return nurb(m_pImpl)->fit().pointAt(index, point); }

// tol is written even if the curve has no fit points; the return value tells whether it means
// anything.
bool OdGeNurbCurve2d::getFitTolerance(OdGeTolerance& tol) const
{
  tol = nurb(m_pImpl)->fit().tolerance;
  return numFitPoints() > 0;
}

bool OdGeNurbCurve2d::getFitTangents(OdGeVector2d& start, OdGeVector2d& end) const
{
  // The null pointers say that the caller does not ask which of the two tangents is defined; the
  // next overload does.
  return nurb(m_pImpl)->fit().tangents(start, end, nullptr, nullptr);
}

bool OdGeNurbCurve2d::getFitTangents(OdGeVector2d& start, OdGeVector2d& end, bool& startDefined, bool& endDefined) const
{
  return nurb(m_pImpl)->fit().tangents(start, end, &startDefined, &endDefined);
}

// The outputs are overwritten in either case, and false means that no fit points are stored.
// Tangents have their own flag, so a curve can return true with tangentsExist false.
bool OdGeNurbCurve2d::getFitData(OdGePoint2dArray& fitPoints, OdGeTolerance& tol, bool& tangentsExist,
                                 OdGeVector2d& start, OdGeVector2d& end) const
{
  const OdGeNurbsFitData<OdGePoint2d, OdGeVector2d>& f = nurb(m_pImpl)->fit();
  fitPoints = f.points;
  tol = f.tolerance;
  tangentsExist = f.tangents(start, end, nullptr, nullptr);
  return f.count() > 0;
}

bool OdGeNurbCurve2d::setFitPointAt(int index, const OdGePoint2d& point)
{
  // If the point is refused, the curve is left as it was, without a refit.
  if (!nurb(m_pImpl)->fit().setPoint(index, point)) return false;
  nurb(m_pImpl)->refit();
  return true;
}

bool OdGeNurbCurve2d::addFitPointAt(int index, const OdGePoint2d& point)
{
  // Success and change are separate answers: the fit data can accept a point without changing, and
  // then the method returns true and saves the refit.
  bool changed = false;
  if (!nurb(m_pImpl)->fit().add(index, point, changed)) return false;
  if (changed) nurb(m_pImpl)->refit();
  return true;
}

bool OdGeNurbCurve2d::deleteFitPointAt(int index)
{
  if (!nurb(m_pImpl)->fit().remove(index)) return false;
  // Deletion passes true to refit, whereas the other edits here leave that argument at its
  // default.
  nurb(m_pImpl)->refit(true);
  return true;
}

// Hands over the tolerance alone; no refit follows here, unlike after edits of points and
// tangents.
bool OdGeNurbCurve2d::setFitTolerance(const OdGeTolerance& tol) { return nurb(m_pImpl)->fit().setTolerance(tol); }

bool OdGeNurbCurve2d::setFitTangents(const OdGeVector2d& start, const OdGeVector2d& end)
{
  // Marks both tangents as defined; to give just one, call the overload with flags.
  return setFitTangents(start, end, true, true);
}

bool OdGeNurbCurve2d::setFitTangents(const OdGeVector2d& start, const OdGeVector2d& end, bool startDefined,
                                     bool endDefined)
{
  if (!nurb(m_pImpl)->fit().setTangents(start, end, startDefined, endDefined)) return false;
  nurb(m_pImpl)->refit();
  return true;
}

// The common path of the other fit entries: the constructor from points alone and the overloads
// with knots or a degree all end up here.
OdGeNurbCurve2d& OdGeNurbCurve2d::setFitData(const OdGePoint2dArray& fitPoints, const OdGeVector2d& start,
                                             const OdGeVector2d& end, const OdGeTolerance& tol)
{
  nurb(m_pImpl)->fit().set(fitPoints, start, end, tol);
  nurb(m_pImpl)->refit();
  return *this;
}

// Fits the curve first without the given knots, then reads back its definition and swaps in the
// caller's knots. The last, unnamed argument has no effect.
OdGeNurbCurve2d& OdGeNurbCurve2d::setFitData(const OdGeKnotVector& fitKnots, const OdGePoint2dArray& fitPoints,
                                             const OdGeVector2d& start, const OdGeVector2d& end,
                                             const OdGeTolerance& tol, bool)
{
  setFitData(fitPoints, start, end, tol);
  int degree;
  bool rational, periodic;
  OdGeKnotVector knots;
  OdGePoint2dArray points;
  OdGeDoubleArray weights;
  getDefinitionData(degree, rational, periodic, knots, points, weights);
  // The knots are used only if their number matches the fitted curve; otherwise they are dropped
  // without a report and the fitted curve stays. For example, a cubic with 6 control points has 6
  // + 3 + 1 = 10 knots, so a vector of 8 is ignored.
  if (fitKnots.length() == knots.length()) nurb(m_pImpl)->set(degree, fitKnots, points, weights, periodic);
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::setFitData(int degree, const OdGePoint2dArray& fitPoints, const OdGeTolerance& tol)
{
  // Stored before the call below because the refit happens inside it. A degree below 1 is ignored,
  // and the stored degree stays in force.
  if (degree >= 1) nurb(m_pImpl)->fit().degree = degree;
  return setFitData(fitPoints, OdGeVector2d(), OdGeVector2d(), tol);
}

// Returns true whether or not there were fit data to remove.
bool OdGeNurbCurve2d::purgeFitData()
{
  nurb(m_pImpl)->purgeFitData();
  return true;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::insertKnot(double param)
{
  nurb(m_pImpl)->insertKnot(param);
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::elevateDegree(int amount)
{
  nurb(m_pImpl)->elevateDegree(amount);
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::hardTrimByParams(double newStart, double newEnd)
{
  nurb(m_pImpl)->hardTrimByParams(newStart, newEnd);
  return *this;
}

bool OdGeNurbCurve2d::intersectWith(const OdGeLinearEnt2d& line, OdGePoint2dArray& points,
                                    const OdGeTolerance& tol, OdGeDoubleArray* params) const
{
  // The implementation of a line is reached through the base class accessor. The cast is unchecked
  // and rests on the parameter type OdGeLinearEnt2d.
  const auto* linear = static_cast<const OdGeLinearEnt2dImpl*>(OdGeEntity2d::getImpl(&line));
  return nurb(m_pImpl)->intersectWith(*linear, points, tol, params);
}

OdGeNurbCurve2d& OdGeNurbCurve2d::joinWith(const OdGeNurbCurve2d& curve)
{
  // The join uses the default tolerance. A refusal is reported through odGeErrorFunc; if the
  // handler returns, the caller gets this curve back and no other sign of the failure.
  if (!nurb(m_pImpl)->joinWith(*nurb(curve.m_pImpl), odGeDefaultTolerance)) odGeErrorFunc(eInvalidInput);
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::makeRational(double weight)
{
  nurb(m_pImpl)->makeRational(weight);
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::makeClosed()
{
  nurb(m_pImpl)->makeClosed();
  return *this;
}

// Shares one search with the G1 version, and the false selects the stricter C1 test. A derivative
// that jumps from (1, 0) to (2, 0) at a knot breaks C1, but not G1.
void OdGeNurbCurve2d::getParamsOfC1Discontinuity(OdGeDoubleArray& params, const OdGeTolerance& tol) const
{
  nurb(m_pImpl)->getParamsOfDiscontinuity(params, false, tol);
}

// The true asks for a change of tangent direction, so a mere jump in speed is not listed.
void OdGeNurbCurve2d::getParamsOfG1Discontinuity(OdGeDoubleArray& params, const OdGeTolerance& tol) const
{
  nurb(m_pImpl)->getParamsOfDiscontinuity(params, true, tol);
}

// This and the methods down to deleteControlPointAt ignore their arguments, pass their own name to
// notProvided and leave the curve unchanged here.
OdGeNurbCurve2d& OdGeNurbCurve2d::addKnot(double)
{
  nurb(m_pImpl)->notProvided("OdGe_NurbCurve2dImpl::addKnot");
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::makePeriodic()
{
  nurb(m_pImpl)->notProvided("OdGe_NurbCurve2dImpl::makePeriodic");
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::makeNonPeriodic()
{
  nurb(m_pImpl)->notProvided("OdGe_NurbCurve2dImpl::makeNonPeriodic");
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::makeOpen()
{
  nurb(m_pImpl)->notProvided("OdGe_NurbCurve2dImpl::makeOpen");
  return *this;
}

// The false is a mere fallback after the report, not a statement about the curve's evaluation
// mode.
bool OdGeNurbCurve2d::evalMode() const
{
  nurb(m_pImpl)->notProvided("OdGe_NurbCurve2dImpl::evalMode");
  return false;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::setEvalMode(bool)
{
  nurb(m_pImpl)->notProvided("OdGe_NurbCurve2dImpl::setEvalMode");
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::addControlPointAt(double, const OdGePoint2d&, double)
{
  nurb(m_pImpl)->notProvided("OdGe_NurbCurve2dImpl::addControlPointAt");
  return *this;
}

bool OdGeNurbCurve2d::deleteControlPointAt(int)
{
  nurb(m_pImpl)->notProvided("OdGe_NurbCurve2dImpl::deleteControlPointAt");
  return false;
}

OdGeNurbCurve2d::OdGeNurbCurve2d(const OdGePoint2dArray&, const OdGeVector2dArray&, const OdGeTolerance&, bool)
{
  // The tag selects an implementation constructor meant for forms that are not provided; none of
  // the arguments reaches it.
  setImpl(new OdGe_NurbCurve2dImpl(OdGe_NurbCurve2dImpl::NotProvidedForm()));
}

OdGeNurbCurve2d::OdGeNurbCurve2d(const OdGePoint2dArray&, const OdGeVector2d&, const OdGeVector2d&, bool, bool,
                                 OdGe::OdGeKnotParameterization, const OdGeTolerance&)
{
  setImpl(new OdGe_NurbCurve2dImpl(OdGe_NurbCurve2dImpl::NotProvidedForm()));
}

// Differs from the getFitData above by its last parameter, the knot parameterization. The output
// arguments are not written.
bool OdGeNurbCurve2d::getFitData(OdGePoint2dArray&, OdGeTolerance&, bool&, OdGeVector2d&, OdGeVector2d&,
                                 OdGe::OdGeKnotParameterization&) const
{
  nurb(m_pImpl)->notProvided("OdGe_NurbCurve2dImpl::getFitData");
  return false;
}

// Choosing a knot parameterization selects this overload, which does no fitting; the overloads
// without it do.
OdGeNurbCurve2d& OdGeNurbCurve2d::setFitData(const OdGePoint2dArray&, const OdGeVector2d&, const OdGeVector2d&,
                                             OdGe::OdGeKnotParameterization, const OdGeTolerance&)
{
  nurb(m_pImpl)->notProvided("OdGe_NurbCurve2dImpl::setFitData");
  return *this;
}

bool OdGeNurbCurve2d::getFitKnotParameterization(OdGe::OdGeKnotParameterization&) const
{
  nurb(m_pImpl)->notProvided("OdGe_NurbCurve2dImpl::getFitKnotParameterization");
  return false;
}

bool OdGeNurbCurve2d::setFitKnotParameterization(OdGe::OdGeKnotParameterization)
{
  nurb(m_pImpl)->notProvided("OdGe_NurbCurve2dImpl::setFitKnotParameterization");
  return false;
}

// Uses the fit points of the polyline as control points, so at a degree above 1 the curve in
// general passes near the inner points, not through them.
OdGeNurbCurve2d::OdGeNurbCurve2d(int degree, const OdGePolyline2d& polyline, bool periodic)
{
  setImpl(new OdGe_NurbCurve2dImpl());
  const int n = polyline.numFitPoints();
  // A polyline without points leaves the curve with its empty implementation.
  if (n == 0) return;
  OdGePoint2dArray points;
  points.reserve(OdUInt32(n));
  for (int i = 0; i < n; ++i) points.append(polyline.fitPointAt(i));
  // The helper works on a copy, and set receives that same d, so degree and knots agree even if
  // the helper changes it. Clamped knots for 5 points and degree 3 number 5 + 3 + 1 = 9.
  int d = degree;
  OdGeKnotVector knots;
  odGeNurbsUniformClampedKnots(n, d, knots);
  nurb(m_pImpl)->set(d, knots, points, OdGeDoubleArray(), periodic);
}
