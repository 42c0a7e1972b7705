// Public 2D spline curves: OdGeSplineEnt2d and OdGeNurbCurve2d.
#pragma once
#include "geometry/OdGeArrays.h"
#include "geometry/OdGeLine2d.h"

class OdGeKnotVector;
class OdGeEllipArc2d;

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
  OdGeNurbCurve2d& operator=(const OdGeNurbCurve2d& other);

  int numFitPoints() const { return 0; }  // 2D curves keep no fit data
  void getDefinitionData(int& degree, bool& rational, bool& periodic, OdGeKnotVector& knots,
                         OdGePoint2dArray& controlPoints, OdGeDoubleArray& weights) const;
  int numWeights() const;
  double weightAt(int index) const;
  OdGeNurbCurve2d& setWeightAt(int index, double weight);
  OdGeNurbCurve2d& set(int degree, const OdGeKnotVector& knots, const OdGePoint2dArray& controlPoints,
                       const OdGeDoubleArray& weights, bool periodic = false);
};
