// Implementations of 2D spline curves: the spline base and the NURBS curve.
#pragma once
#include "geometry/impl/OdGeEntity2dImpl.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/impl/OdGeNurbsFitData.h"

class OdGeNurbCurve2d;
class OdGeNurbCurve3d;

// Sets the 2D curve from the 3D one's definition, keeping the x and y of each control point.
void odGeNurbCurve2dFromXY(const OdGeNurbCurve3d& curve, OdGeNurbCurve2d& curve2d);

// Every operation of the base reports not implemented under its own name.
class OdGeSplineEnt2dImpl : public OdGeCurve2dImpl
{
public:
  OdGeSplineEnt2dImpl() = default;
  OdGeSplineEnt2dImpl(const OdGeSplineEnt2dImpl&) = default;
  OdGeSplineEnt2dImpl& operator=(const OdGeSplineEnt2dImpl&) = default;
  ~OdGeSplineEnt2dImpl() override;

  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;

  virtual bool isRational() const;
  virtual int degree() const;
  virtual int order() const;
  virtual int numKnots() const;
  virtual const OdGeKnotVector& knots() const;
  virtual int numControlPoints() const;
  virtual int continuityAtKnot(int index, const OdGeTolerance& tol) const;
  virtual double startParam() const;
  virtual double endParam() const;
  virtual OdGePoint2d startPoint() const;
  virtual OdGePoint2d endPoint() const;
  virtual bool hasFitData() const;
  virtual double knotAt(int index) const;
  virtual OdGeSplineEnt2dImpl& setKnotAt(int index, double value);
  virtual OdGePoint2d controlPointAt(int index) const;
  virtual OdGeSplineEnt2dImpl& setControlPointAt(int index, const OdGePoint2d& point);
};

// The definition of a 2D NURBS curve, allocated apart from the pooled object.
struct OdGeNurbCurve2dData
{
  int m_degree = 0;
  OdGeKnotVector m_knots{1e-9};
  OdGePoint2dArray m_controlPoints;
  OdGeDoubleArray m_weights;  // empty for a non-rational curve
  bool m_periodic = false;
  OdGeNurbsFitData<OdGePoint2d, OdGeVector2d> m_fit;
};

class OdGe_NurbCurve2dImpl : public OdGeSplineEnt2dImpl
{
public:
  KIT_GE_POOLED(OdGe_NurbCurve2dImpl)
  OdGe_NurbCurve2dImpl();
  OdGe_NurbCurve2dImpl(const OdGe_NurbCurve2dImpl& other);
  // The construction forms this curve does not provide: reports not implemented (nothing to
  // release when that throws); an empty curve when the handler returns.
  struct NotProvidedForm {};
  explicit OdGe_NurbCurve2dImpl(NotProvidedForm);
  OdGe_NurbCurve2dImpl& operator=(const OdGe_NurbCurve2dImpl& other);
  ~OdGe_NurbCurve2dImpl() override;

  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  OdGeEntity2dImpl* copy() const override;
  bool isEqualTo(const OdGeEntity2dImpl* other, const OdGeTolerance& tol) const override;
  // Control points as points; the weights are unchanged by affine matrices.
  OdGeEntity2dImpl& transformBy(const OdGeMatrix2d& m) override;
  void getInterval(OdGeInterval& interval) const override;
  bool hasStartPoint(OdGePoint2d& point) const override;
  bool hasEndPoint(OdGePoint2d& point) const override;
  // Runs the curve the other way: points, weights and fit data in reverse order, knots
  // reversed and negated (the range [a, b] becomes [-b, -a]).
  OdGeCurve2dImpl& reverseParam() override;
  // Outside the knot range the end span's polynomial continues the curve.
  OdGePoint2d evalPoint(double param) const override;
  // Rational derivatives; those above the degree are zero.
  OdGePoint2d evalPoint(double param, int numDeriv, OdGeVector2dArray& derivatives) const override;
  // Nearest point within the parameter range (span samples refined by Newton steps).
  double paramOf(const OdGePoint2d& point, const OdGeTolerance& tol) const override;
  // Even steps: at least two per knot span and degree.
  void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& points,
                          OdGeDoubleArray* params) const override;
  using OdGeCurve2dImpl::appendSamplePoints;
  OdGePoint2d closestPointTo(const OdGePoint2d& point, const OdGeTolerance& tol) const override;
  // Every control point on the line through distinct end points; the line is given out then.
  bool isLinear(OdGeLine2d& line, const OdGeTolerance& tol) const override;

  bool isRational() const override;
  int degree() const override;
  int order() const override;
  int numKnots() const override;
  const OdGeKnotVector& knots() const override;
  int numControlPoints() const override;
  double startParam() const override;
  double endParam() const override;
  OdGePoint2d startPoint() const override;
  OdGePoint2d endPoint() const override;
  bool hasFitData() const override;
  double knotAt(int index) const override;
  // A value that breaks the knot order reports 144.
  OdGeSplineEnt2dImpl& setKnotAt(int index, double value) override;
  OdGePoint2d controlPointAt(int index) const override;
  OdGeSplineEnt2dImpl& setControlPointAt(int index, const OdGePoint2d& point) override;

  // Weights must be empty or one per control point, and the knots number points + degree + 1;
  // other data reports 5 (invalid input) and changes nothing.
  void set(int degree, const OdGeKnotVector& knots, const OdGePoint2dArray& controlPoints,
           const OdGeDoubleArray& weights, bool periodic);
  void getDefinitionData(int& degree, bool& rational, bool& periodic, OdGeKnotVector& knots,
                         OdGePoint2dArray& controlPoints, OdGeDoubleArray& weights) const;
  int numWeights() const { return int(m_data->m_weights.length()); }
  // An empty weight array is filled with the weight, otherwise every weight is multiplied; fit
  // data is dropped.
  void makeRational(double weight);
  // Nothing when the end points agree within 1e-10; otherwise the last control point moves onto
  // the first (fit data dropped).
  void makeClosed();

  // Fit data: changing it refits the definition (the curve interpolates the points, with the
  // defined end tangents); fewer than two distinct points leave no definition.
  OdGeNurbsFitData<OdGePoint2d, OdGeVector2d>& fit() { return m_data->m_fit; }
  const OdGeNurbsFitData<OdGePoint2d, OdGeVector2d>& fit() const { return m_data->m_fit; }
  // When the fit data cannot be fitted the definition is kept, or cleared when `clearOnFailure`.
  void refit(bool clearOnFailure = false);
  void purgeFitData() { m_data->m_fit.clear(); }

  // Shape-preserving edits; each drops the fit data when it changes the definition.
  void insertKnot(double param);
  // Nothing for an amount below 1, a resulting degree above 25 or unclamped knots.
  void elevateDegree(int amount);
  // Cuts the curve to the range; false for an empty range (nothing changed).
  bool hardTrimByParams(double newStart, double newEnd);
  // Appends a curve that starts where this one ends (within the tolerance's point value); the
  // lower degree is raised. False, with nothing changed, otherwise.
  bool joinWith(const OdGe_NurbCurve2dImpl& other, const OdGeTolerance& tol);
  // Interior knots where the first derivative or the unit tangent jumps.
  void getParamsOfDiscontinuity(OdGeDoubleArray& params, bool tangentOnly, const OdGeTolerance& tol) const;

  // Appends the points where the curve meets the linear entity (and their parameters): a straight
  // curve is intersected exactly, any other one by refining samples near the entity until their
  // spacing is within the point value of tol; a run of samples within it gives its first one.
  // Sampling needs the entity's point distance, which only the unbounded line provides. True when
  // points were appended.
  bool intersectWith(const OdGeLinearEnt2dImpl& line, OdGePoint2dArray& points, const OdGeTolerance& tol,
                     OdGeDoubleArray* params) const;
  // The larger side of the control points' box divided by the divisor (0 for a divisor near 0).
  double controlPointSize(double divisor) const;

  double weightAt(int index) const;
  void setWeightAt(int index, double weight);

private:
  void toHomogeneous(OdGeDoubleArray& hw) const;
  void fromHomogeneous(const OdGeDoubleArray& hw, bool rational);
  OdGeNurbCurve2dData* m_data;  // owned
};
