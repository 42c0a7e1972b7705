// OdGeSplineEnt3d and OdGeNurbCurve3d: public 3D spline curves.
#pragma once
#include "geometry/OdGeCurve3d.h"
#include "geometry/OdGeKnotParameterization.h"

class OdGeKnotVector;
class OdGeLineSeg3d;
class OdGeEllipArc3d;
class OdGePolyline3d;
class OdGeSplineEnt3dImpl;
class OdGe_NurbCurve3dImpl;

class OdGeSplineEnt3d : public OdGeCurve3d
{
public:
  OdGeSplineEnt3d& operator=(const OdGeSplineEnt3d& other);

  bool isRational() const;
  int degree() const;
  int order() const;
  int numKnots() const;
  const OdGeKnotVector& knots() const;
  int numControlPoints() const;
  int continuityAtKnot(int index, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  double startParam() const;
  double endParam() const;
  OdGePoint3d startPoint() const;
  OdGePoint3d endPoint() const;
  bool hasFitData() const;
  double knotAt(int index) const;
  OdGeSplineEnt3d& setKnotAt(int index, double value);
  OdGePoint3d controlPointAt(int index) const;
  OdGeSplineEnt3d& setControlPointAt(int index, const OdGePoint3d& point);

protected:
  OdGeSplineEnt3d() = default;
  OdGeSplineEnt3d(const OdGeSplineEnt3d&) : OdGeCurve3d() {}

private:
  const OdGeSplineEnt3dImpl* impl() const;
  OdGeSplineEnt3dImpl* impl();
};

class OdGeNurbCurve3d : public OdGeSplineEnt3d
{
public:
  OdGeNurbCurve3d();  // empty: no control points, knots or fit data
  OdGeNurbCurve3d(const OdGeNurbCurve3d& other);
  OdGeNurbCurve3d(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints, bool periodic = false);
  // Rational when the weights are not empty.
  OdGeNurbCurve3d(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
                  const OdGeDoubleArray& weights, bool periodic = false);
  OdGeNurbCurve3d(int degree, const OdGeKnotVector& knots, const OdGePoint3d* controlPoints, int numControlPoints,
                  const double* weights, int numWeights, bool periodic = false);
  // Degree 1 over the segment's interval.
  explicit OdGeNurbCurve3d(const OdGeLineSeg3d& segment);
  // Rational quadratic arc of at least minSpans spans (one per quarter turn at most).
  explicit OdGeNurbCurve3d(const OdGeEllipArc3d& arc, int minSpans = 0);
  // Interpolating cubics from fit data: the fit points at their chord-length parameters, which
  // are the inner knots; two control points more than fit points, ends along the defined (unit)
  // tangents or free of bending. A fit tolerance above 1e-10 lets the inner points come closer to
  // the cubic Bezier curve between the ends by at most the tolerance.
  OdGeNurbCurve3d(const OdGePoint3dArray& fitPoints, const OdGeVector3d& startTangent, const OdGeVector3d& endTangent,
                  bool startTangentDefined = true, bool endTangentDefined = true,
                  const OdGeTolerance& fitTol = odGeDefaultTolerance);
  OdGeNurbCurve3d(const OdGePoint3dArray& fitPoints, const OdGeTolerance& fitTol = odGeDefaultTolerance);
  // The polyline's vertices (its fit points) as control points, clamped uniform knots over
  // [0, count - degree]; the degree is brought into 1 .. count - 1.
  OdGeNurbCurve3d(int degree, const OdGePolyline3d& polyline, bool periodic = false);
  // Not provided: both report not implemented and leave an empty curve when the handler returns.
  OdGeNurbCurve3d(const OdGePoint3dArray& fitPoints, const OdGeVector3dArray& fitTangents, const OdGeTolerance& fitTol,
                  bool periodic);
  OdGeNurbCurve3d(const OdGePoint3dArray& fitPoints, const OdGeVector3d& startTangent, const OdGeVector3d& endTangent,
                  bool startTangentDefined, bool endTangentDefined, OdGe::OdGeKnotParameterization knotParam,
                  const OdGeTolerance& fitTol = odGeDefaultTolerance);
  OdGeNurbCurve3d& operator=(const OdGeNurbCurve3d& other);

  void getDefinitionData(int& degree, bool& rational, bool& periodic, OdGeKnotVector& knots,
                         OdGePoint3dArray& controlPoints, OdGeDoubleArray& weights) const;
  int numWeights() const;
  double weightAt(int index) const;
  OdGeNurbCurve3d& setWeightAt(int index, double weight);
  OdGeNurbCurve3d& set(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
                       const OdGeDoubleArray& weights, bool periodic = false);
  OdGeNurbCurve3d& makeRational(double weight = 1.0);
  bool purgeFitData();
  OdGePoint3d evalPointInSpan(double param, int span) const;
  int evaluateInSpan(double param, OdGePoint3d& weightedPoint, double& weight, int span) const;
  void setKnotTolerance(double tol);

  int numFitPoints() const;
  bool getFitPointAt(int index, OdGePoint3d& point) const;
  bool getFitTolerance(OdGeTolerance& tol) const;
  bool getFitTangents(OdGeVector3d& start, OdGeVector3d& end) const;
  bool getFitTangents(OdGeVector3d& start, OdGeVector3d& end, bool& startDefined, bool& endDefined) const;
  // A point equal to its neighbour (fit tolerance) is not inserted and the answer is true.
  bool addFitPointAt(int index, const OdGePoint3d& point);
  bool deleteFitPointAt(int index);
  bool setFitPointAt(int index, const OdGePoint3d& point);
  // False without fit points.
  bool setFitTolerance(const OdGeTolerance& tol);
  bool setFitTangents(const OdGeVector3d& start, const OdGeVector3d& end);
  bool setFitTangents(const OdGeVector3d& start, const OdGeVector3d& end, bool startDefined, bool endDefined);
  OdGeNurbCurve3d& setFitData(const OdGePoint3dArray& fitPoints, const OdGeVector3d& start, const OdGeVector3d& end,
                              const OdGeTolerance& tol = odGeDefaultTolerance);
  // Replaces the fit data and the knots (kept when their count suits the fitted curve).
  OdGeNurbCurve3d& setFitData(const OdGeKnotVector& fitKnots, const OdGePoint3dArray& fitPoints,
                              const OdGeVector3d& start, const OdGeVector3d& end,
                              const OdGeTolerance& tol = odGeDefaultTolerance, bool isPeriodic = false);
  // The degree is kept with the fit data; the fitted curve is a cubic all the same.
  OdGeNurbCurve3d& setFitData(int degree, const OdGePoint3dArray& fitPoints,
                              const OdGeTolerance& tol = odGeDefaultTolerance);
  // Shares the fit point array; true when there are fit points.
  bool getFitData(OdGePoint3dArray& fitPoints, OdGeTolerance& tol, bool& tangentsExist, OdGeVector3d& start,
                  OdGeVector3d& end) const;
  // Not provided: the knot parameterization is not kept; each reports not implemented.
  bool getFitData(OdGePoint3dArray& fitPoints, OdGeTolerance& tol, bool& tangentsExist, OdGeVector3d& start,
                  OdGeVector3d& end, OdGe::OdGeKnotParameterization& knotParam) const;
  OdGeNurbCurve3d& setFitData(const OdGePoint3dArray& fitPoints, const OdGeVector3d& start, const OdGeVector3d& end,
                              OdGe::OdGeKnotParameterization knotParam, const OdGeTolerance& tol = odGeDefaultTolerance);
  bool getFitKnotParameterization(OdGe::OdGeKnotParameterization& knotParam) const;
  bool setFitKnotParameterization(OdGe::OdGeKnotParameterization knotParam);
  // Definition and fit data together.
  OdGeNurbCurve3d& set(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
                       const OdGeDoubleArray& weights, bool periodic, const OdGePoint3dArray& fitPoints,
                       const OdGeVector3d& startTangent, const OdGeVector3d& endTangent, bool startTangentDefined,
                       bool endTangentDefined, const OdGeTolerance& fitTol);
  // Nothing for 0; a negative amount or a resulting degree above 25 throws OdError eInvalidInput (the
  // curve unchanged); fit data is dropped.
  OdGeNurbCurve3d& elevateDegree(int amount);
  OdGeNurbCurve3d& insertKnot(double param);
  OdGeNurbCurve3d& makeClosed();
  // Not provided: each reports not implemented.
  OdGeNurbCurve3d& addKnot(double param);
  OdGeNurbCurve3d& hardTrimByParams(double newStart, double newEnd);
  OdGeNurbCurve3d& makePeriodic();
  OdGeNurbCurve3d& makeNonPeriodic();
  OdGeNurbCurve3d& makeOpen();
  OdGeNurbCurve3d& joinWith(const OdGeNurbCurve3d& curve);
  bool deleteControlPointAt(int index);
  OdGeNurbCurve3d& addControlPointAt(double newKnot, const OdGePoint3d& point, double weight = 1.0);
  bool evalMode() const;
  OdGeNurbCurve3d& setEvalMode(bool exact = false);
  void getParamsOfC1Discontinuity(OdGeDoubleArray& params, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  void getParamsOfG1Discontinuity(OdGeDoubleArray& params, const OdGeTolerance& tol = odGeDefaultTolerance) const;

private:
  const OdGe_NurbCurve3dImpl* impl() const;
  OdGe_NurbCurve3dImpl* impl();
};
