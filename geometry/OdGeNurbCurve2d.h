// Public 2D spline curves: OdGeSplineEnt2d and OdGeNurbCurve2d.
#pragma once
#include "geometry/OdGeArrays.h"
#include "geometry/OdGeKnotParameterization.h"
#include "geometry/OdGeLine2d.h"

class OdGeKnotVector;
class OdGeEllipArc2d;
class OdGePolyline2d;

class OdGeSplineEnt2d : public OdGeCurve2d
{
public:
  bool isRational() const;
  int degree() const;
  int order() const;
  int numKnots() const;
  const OdGeKnotVector& knots() const;
  int numControlPoints() const;
  int continuityAtKnot(int index, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  double startParam() const;
  double endParam() const;
  OdGePoint2d startPoint() const;
  OdGePoint2d endPoint() const;
  bool hasFitData() const;
  double knotAt(int index) const;
  OdGeSplineEnt2d& setKnotAt(int index, double value);
  OdGePoint2d controlPointAt(int index) const;
  OdGeSplineEnt2d& setControlPointAt(int index, const OdGePoint2d& point);

protected:
  OdGeSplineEnt2d() = default;
  OdGeSplineEnt2d(const OdGeSplineEnt2d&) : OdGeCurve2d() {}
  explicit OdGeSplineEnt2d(OdGeEntity2dImpl* impl) : OdGeCurve2d(impl) {}
};

class OdGeNurbCurve2d : public OdGeSplineEnt2d
{
public:
  OdGeNurbCurve2d();  // empty: no control points or knots
  OdGeNurbCurve2d(const OdGeNurbCurve2d& other);
  OdGeNurbCurve2d(int degree, const OdGeKnotVector& knots, const OdGePoint2dArray& controlPoints, bool periodic = false);
  OdGeNurbCurve2d(int degree, const OdGeKnotVector& knots, const OdGePoint2dArray& controlPoints,
                  const OdGeDoubleArray& weights, bool periodic = false);
  // The exact rational form of the arc (quadratic spans of at most a quarter turn).
  explicit OdGeNurbCurve2d(const OdGeEllipArc2d& arc);
  // Degree 1, knots 0 0 1 1.
  explicit OdGeNurbCurve2d(const OdGeLineSeg2d& segment);
  // Interpolating curves from fit data (cubic where there are enough points).
  explicit OdGeNurbCurve2d(const OdGePoint2dArray& fitPoints, const OdGeTolerance& fitTol = odGeDefaultTolerance);
  OdGeNurbCurve2d(const OdGePoint2dArray& fitPoints, const OdGeVector2d& startTangent, const OdGeVector2d& endTangent,
                  bool startTangentDefined = true, bool endTangentDefined = true,
                  const OdGeTolerance& fitTol = odGeDefaultTolerance);
  // The polyline's vertices (its fit points) as control points, clamped uniform knots over
  // [0, count - degree]; the degree is brought into 1 .. count - 1.
  OdGeNurbCurve2d(int degree, const OdGePolyline2d& polyline, bool periodic = false);
  // Not provided: both report not implemented and leave an empty curve when the handler returns.
  OdGeNurbCurve2d(const OdGePoint2dArray& fitPoints, const OdGeVector2dArray& fitTangents, const OdGeTolerance& fitTol,
                  bool periodic);
  OdGeNurbCurve2d(const OdGePoint2dArray& fitPoints, const OdGeVector2d& startTangent, const OdGeVector2d& endTangent,
                  bool startTangentDefined, bool endTangentDefined, OdGe::OdGeKnotParameterization knotParam,
                  const OdGeTolerance& fitTol = odGeDefaultTolerance);
  OdGeNurbCurve2d& operator=(const OdGeNurbCurve2d& other);

  // Fit data. Changing it refits the curve through the points; fewer than two distinct points
  // leave no definition. Editing the definition drops the fit data.
  int numFitPoints() const;
  bool getFitPointAt(int index, OdGePoint2d& point) const;
  bool getFitTolerance(OdGeTolerance& tol) const;
  bool getFitTangents(OdGeVector2d& start, OdGeVector2d& end) const;
  bool getFitTangents(OdGeVector2d& start, OdGeVector2d& end, bool& startDefined, bool& endDefined) const;
  bool getFitData(OdGePoint2dArray& fitPoints, OdGeTolerance& tol, bool& tangentsExist, OdGeVector2d& start,
                  OdGeVector2d& end) const;
  bool setFitPointAt(int index, const OdGePoint2d& point);
  // A point equal to its neighbour (fit tolerance) is not inserted and the answer is true.
  bool addFitPointAt(int index, const OdGePoint2d& point);
  bool deleteFitPointAt(int index);
  bool setFitTolerance(const OdGeTolerance& tol);  // false without fit points
  bool setFitTangents(const OdGeVector2d& start, const OdGeVector2d& end);
  bool setFitTangents(const OdGeVector2d& start, const OdGeVector2d& end, bool startDefined, bool endDefined);
  OdGeNurbCurve2d& setFitData(const OdGePoint2dArray& fitPoints, const OdGeVector2d& start, const OdGeVector2d& end,
                              const OdGeTolerance& tol = odGeDefaultTolerance);
  // The knots are kept when their count suits the fitted curve.
  OdGeNurbCurve2d& setFitData(const OdGeKnotVector& fitKnots, const OdGePoint2dArray& fitPoints,
                              const OdGeVector2d& start, const OdGeVector2d& end,
                              const OdGeTolerance& tol = odGeDefaultTolerance, bool isPeriodic = false);
  OdGeNurbCurve2d& setFitData(int degree, const OdGePoint2dArray& fitPoints,
                              const OdGeTolerance& tol = odGeDefaultTolerance);
  bool purgeFitData();
  // Not provided: the knot parameterization is not kept; each reports not implemented.
  bool getFitData(OdGePoint2dArray& fitPoints, OdGeTolerance& tol, bool& tangentsExist, OdGeVector2d& start,
                  OdGeVector2d& end, OdGe::OdGeKnotParameterization& knotParam) const;
  OdGeNurbCurve2d& setFitData(const OdGePoint2dArray& fitPoints, const OdGeVector2d& start, const OdGeVector2d& end,
                              OdGe::OdGeKnotParameterization knotParam, const OdGeTolerance& tol = odGeDefaultTolerance);
  bool getFitKnotParameterization(OdGe::OdGeKnotParameterization& knotParam) const;
  bool setFitKnotParameterization(OdGe::OdGeKnotParameterization knotParam);

  // Appends the points where the curve meets the line, ray or segment, and their parameters when
  // asked; a curve that is not straight can be met only by an unbounded line (the others report
  // not implemented). True when points were appended.
  bool intersectWith(const OdGeLinearEnt2d& line, OdGePoint2dArray& points,
                     const OdGeTolerance& tol = odGeDefaultTolerance,
                     OdGeDoubleArray* params = nullptr) const;
  OdGeNurbCurve2d& insertKnot(double param);
  // Nothing for an amount below 1 or a resulting degree above 25.
  OdGeNurbCurve2d& elevateDegree(int amount);
  // Cuts the curve to [newStart, newEnd]; an empty range changes nothing.
  OdGeNurbCurve2d& hardTrimByParams(double newStart, double newEnd);
  // Appends a curve that starts where this one ends; otherwise the error handler gets code 5
  // and nothing changes.
  OdGeNurbCurve2d& joinWith(const OdGeNurbCurve2d& curve);
  OdGeNurbCurve2d& makeRational(double weight = 1.0);
  OdGeNurbCurve2d& makeClosed();
  // Interior knots where the first derivative (C1) or the unit tangent (G1) jumps.
  void getParamsOfC1Discontinuity(OdGeDoubleArray& params, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  void getParamsOfG1Discontinuity(OdGeDoubleArray& params, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // Not provided: each reports not implemented.
  OdGeNurbCurve2d& addKnot(double param);
  OdGeNurbCurve2d& makePeriodic();
  OdGeNurbCurve2d& makeNonPeriodic();
  OdGeNurbCurve2d& makeOpen();
  bool evalMode() const;
  OdGeNurbCurve2d& setEvalMode(bool exact = false);
  OdGeNurbCurve2d& addControlPointAt(double newKnot, const OdGePoint2d& point, double weight = 1.0);
  bool deleteControlPointAt(int index);
  void getDefinitionData(int& degree, bool& rational, bool& periodic, OdGeKnotVector& knots,
                         OdGePoint2dArray& controlPoints, OdGeDoubleArray& weights) const;
  int numWeights() const;
  double weightAt(int index) const;
  OdGeNurbCurve2d& setWeightAt(int index, double weight);
  OdGeNurbCurve2d& set(int degree, const OdGeKnotVector& knots, const OdGePoint2dArray& controlPoints,
                       const OdGeDoubleArray& weights, bool periodic = false);
};
