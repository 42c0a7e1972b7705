// Implementations of 3D spline curves: the spline base and the NURBS curve.
#pragma once
#include "geometry/impl/OdGeCurve3dImpl.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeVector3d.h"
#include "geometry/impl/OdGeNurbsFitData.h"

class OdGeSplineEnt3dImpl : public OdGeCurve3dImpl
{
public:
  OdGeSplineEnt3dImpl() = default;
  OdGeSplineEnt3dImpl(const OdGeSplineEnt3dImpl&) = default;
  OdGeSplineEnt3dImpl& operator=(const OdGeSplineEnt3dImpl&) = default;
  ~OdGeSplineEnt3dImpl() override;

  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  OdGeEntity3dImpl* copy() const override;

  virtual bool isRational() const;
  virtual int degree() const;
  virtual int order() const;
  virtual int numKnots() const;
  virtual const OdGeKnotVector& knots() const;
  virtual int numControlPoints() const;
  virtual int continuityAtKnot(int index, const OdGeTolerance& tol) const;
  virtual double startParam() const;
  virtual double endParam() const;
  virtual OdGePoint3d startPoint() const;
  virtual OdGePoint3d endPoint() const;
  virtual bool hasFitData() const;
  virtual double knotAt(int index) const;
  virtual OdGeSplineEnt3dImpl& setKnotAt(int index, double value);
  virtual OdGePoint3d controlPointAt(int index) const;
  virtual OdGeSplineEnt3dImpl& setControlPointAt(int index, const OdGePoint3d& point);
};

// The definition, fit data and interval of a NURBS curve, allocated apart from the pooled object.
struct OdGeNurbCurve3dData
{
  int m_degree = 0;
  OdGeKnotVector m_knots{1e-9};
  OdGePoint3dArray m_controlPoints;
  OdGeDoubleArray m_weights;  // empty for a non-rational curve
  bool m_periodic = false;
  OdGeNurbsFitData<OdGePoint3d, OdGeVector3d> m_fit;
  OdGeInterval m_interval{1e-12};  // unbounded unless set
};

class OdGe_NurbCurve3dImpl : public OdGeSplineEnt3dImpl
{
public:
  KIT_GE_POOLED(OdGe_NurbCurve3dImpl)
  OdGe_NurbCurve3dImpl();
  OdGe_NurbCurve3dImpl(const OdGe_NurbCurve3dImpl& other);
  OdGe_NurbCurve3dImpl(int degree, const OdGeKnotVector& knots, const OdGePoint3d* controlPoints, int numControlPoints,
                       const double* weights, int numWeights, bool periodic);
  // The construction forms this curve does not provide: reports not implemented (nothing to
  // release when that throws); an empty curve when the handler returns.
  struct NotProvidedForm {};
  explicit OdGe_NurbCurve3dImpl(NotProvidedForm);
  OdGe_NurbCurve3dImpl& operator=(const OdGe_NurbCurve3dImpl& other);
  ~OdGe_NurbCurve3dImpl() override;

  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  OdGeEntity3dImpl* copy() const override;
  bool isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const override;
  // A similarity moves the fit data and refits the curve; other matrices drop the fit data and
  // move the control points (a perspective one in homogeneous form, changing the weights).
  OdGeEntity3dImpl& transformBy(const OdGeMatrix3d& m) override;

  void getInterval(OdGeInterval& interval) const override;
  using OdGeCurve3dImpl::getInterval;
  bool setInterval(const OdGeInterval& interval) override;
  OdGeCurve3dImpl& setInterval() override;
  bool hasStartPoint(OdGePoint3d& point) const override;
  bool hasEndPoint(OdGePoint3d& point) const override;
  OdGePoint3d evalPoint(double param) const override;
  // Rational derivatives; those above the degree are zero.
  OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
  // Nearest point within the curve's parameter range (span samples refined by Newton steps).
  OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTolerance& tol) const override;
  double paramOf(const OdGePoint3d& point, const OdGeTolerance& tol) const override;
  bool isOn(const OdGePoint3d& point, double& param, const OdGeTolerance& tol) const override;
  using OdGeCurve3dImpl::isOn;
  // Evenly spaced parameters; at least two points per knot span and one per approximation step.
  void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& points,
                          OdGeDoubleArray* params) const override;
  using OdGeCurve3dImpl::appendSamplePoints;
  // Reverses the control points, weights, knots (negated) and fit points; the end tangents trade
  // places with their flags. The curve keeps its points and its fit data.
  OdGeCurve3dImpl& reverseParam() override;
  // The part before and the part after the parameter as new clamped curves; at an end only the
  // whole curve on the other side; outside the range code 5 and no parts.
  void getSplitCurves(double param, OdGeCurve3d*& piece1, OdGeCurve3d*& piece2) const override;
  // The box of the samples of the whole curve (approximation tolerance 0).
  OdGeBoundBlock3d orthoBoundBlock() const override;
  using OdGeCurve3dImpl::orthoBoundBlock;
  // Every control point on the line through distinct end points; the line is given out then.
  bool isLinear(OdGeLine3d& line, const OdGeTolerance& tol) const override;
  // The plane fitted through the control points; false when they are collinear or not coplanar.
  bool isPlanar(OdGePlane& plane, const OdGeTolerance& tol) const override;

  bool isRational() const override;
  int degree() const override;
  int order() const override;
  int numKnots() const override;
  const OdGeKnotVector& knots() const override;
  int numControlPoints() const override;
  double startParam() const override;
  double endParam() const override;
  OdGePoint3d startPoint() const override;
  OdGePoint3d endPoint() const override;
  bool hasFitData() const override;
  double knotAt(int index) const override;
  // A value that breaks the knot order reports 144.
  OdGeSplineEnt3dImpl& setKnotAt(int index, double value) override;
  OdGePoint3d controlPointAt(int index) const override;
  OdGeSplineEnt3dImpl& setControlPointAt(int index, const OdGePoint3d& point) override;

  // Drops the fit data and sets the definition: inconsistent counts and knots out of order report
  // 144; one knot per control point or a knot vector that is not clamped gives a clamped one; a
  // periodic curve is then closed.
  void set(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
           const OdGeDoubleArray& weights, bool periodic);
  void getDefinitionData(int& degree, bool& rational, bool& periodic, OdGeKnotVector& knots,
                         OdGePoint3dArray& controlPoints, OdGeDoubleArray& weights) const;
  int numWeights() const;
  double weightAt(int index) const;
  void setWeightAt(int index, double weight);
  // An empty weight array is filled with the weight, otherwise every weight is multiplied.
  void makeRational(double weight);
  void purgeFitData();
  // Homogeneous sums of the span's basis functions: the weighted point and the weight.
  int evaluateInSpan(double param, OdGePoint3d& weightedPoint, double& weight, int span) const;
  OdGePoint3d evalPointInSpan(double param, int span) const;
  void setKnotTolerance(double tol);
  // Changing the fit data refits the definition: the curve interpolates the fit points (with the
  // defined end tangents); fewer than two distinct points leave no definition.
  int numFitPoints() const { return m_data->m_fit.count(); }
  bool getFitPointAt(int index, OdGePoint3d& point) const;
  bool getFitTolerance(OdGeTolerance& tol) const;
  bool getFitTangents(OdGeVector3d& start, OdGeVector3d& end, bool* startDefined, bool* endDefined) const;
  bool addFitPointAt(int index, const OdGePoint3d& point);
  bool deleteFitPointAt(int index);
  bool setFitPointAt(int index, const OdGePoint3d& point);
  bool setFitTolerance(const OdGeTolerance& tol);
  bool setFitTangents(const OdGeVector3d& start, const OdGeVector3d& end, bool startDefined, bool endDefined);
  void setFitData(const OdGePoint3dArray& fitPoints, const OdGeVector3d& start, const OdGeVector3d& end,
                  const OdGeTolerance& tol);
  // The same with the knots of the fitted curve given (used when they suit: one knot per
  // definition point) or with the fitted curve's degree.
  void setFitData(const OdGeKnotVector& knots, const OdGePoint3dArray& fitPoints, const OdGeVector3d& start,
                  const OdGeVector3d& end, const OdGeTolerance& tol);
  void setFitData(int degree, const OdGePoint3dArray& fitPoints, const OdGeTolerance& tol);
  bool getFitData(OdGePoint3dArray& fitPoints, OdGeTolerance& tol, bool& tangentsExist, OdGeVector3d& start,
                  OdGeVector3d& end) const;
  // Raises the degree keeping the shape; nothing for 0 or an unclamped knot vector; a negative
  // amount or a result above 25 throws code 5.
  void elevateDegree(int amount);
  // Boehm insertion of one knot; the curve's shape is unchanged. Nothing (but the fit data is
  // dropped) when the knot would pass the degree's multiplicity.
  void insertKnot(double param);
  // Nothing when the start and end points agree within 1e-10. With fit data the curve is refitted
  // through the fit points with the first repeated at the end and the fit points are dropped;
  // without, a closing segment is appended whose inner control points continue the end tangents
  // (degree raised to 3 first). The curve is marked periodic.
  void makeClosed();
  // A curve given by fit data alone gets its definition from the fit data now.
  void deriveDefinitionFromFitData()
  {
    if (m_data->m_controlPoints.isEmpty() && m_data->m_fit.count() > 1) refit();
  }
  const OdGeNurbCurve3dData& data() const { return *m_data; }
  OdGeNurbCurve3dData& data() { return *m_data; }

private:
  // Replaces the definition by the one fitted to the fit data. When it cannot be fitted (fewer
  // than two distinct points) the definition is kept, or cleared when `clearOnFailure`.
  void refit(bool clearOnFailure = false);
  void toHomogeneous(OdGeDoubleArray& hw) const;
  void fromHomogeneous(const OdGeDoubleArray& hw);
  OdGeNurbCurve3dData* m_data;  // owned
};
