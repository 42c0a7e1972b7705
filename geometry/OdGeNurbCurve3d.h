// OdGeSplineEnt3d and OdGeNurbCurve3d: public 3D spline curves.
#pragma once
#include "geometry/OdGeCurve3d.h"

class OdGeKnotVector;
class OdGeLineSeg3d;
class OdGeEllipArc3d;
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

private:
  const OdGe_NurbCurve3dImpl* impl() const;
  OdGe_NurbCurve3dImpl* impl();
};
