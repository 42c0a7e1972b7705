// OdGeNurbSurface: the public NURBS surface value.
#pragma once
#include "geometry/OdGeSurface.h"

class OdGeKnotVector;
class OdGeNurbCurve3d;
class OdGeNurbSurfaceImpl;

class OdGeNurbSurface : public OdGeSurface
{
public:
  OdGeNurbSurface();
  OdGeNurbSurface(const OdGeNurbSurface& other);
  OdGeNurbSurface(int degreeU, int degreeV, int propsU, int propsV, int numU, int numV,
                  const OdGePoint3dArray& controlPoints, const OdGeDoubleArray& weights, const OdGeKnotVector& knotsU,
                  const OdGeKnotVector& knotsV, const OdGeTolerance& tol = odGeDefaultTolerance);
  OdGeNurbSurface& operator=(const OdGeNurbSurface& other);

  bool isRationalInU() const;
  bool isRationalInV() const;
  // The width of the first knot span; the periodic bit of the property word.
  bool isPeriodicInU(double& period) const;
  bool isPeriodicInV(double& period) const;
  int propertiesInU() const;
  int propertiesInV() const;
  int degreeInU() const;
  int degreeInV() const;
  int numControlPointsInU() const;
  int numControlPointsInV() const;
  void getControlPoints(OdGePoint3dArray& points) const;
  bool getWeights(OdGeDoubleArray& weights) const;
  int numKnotsInU() const;
  int numKnotsInV() const;
  void getUKnots(OdGeKnotVector& knots) const;
  void getVKnots(OdGeKnotVector& knots) const;
  // All ten values; the arrays share the surface's buffers.
  void getDefinition(int& degreeU, int& degreeV, int& propsU, int& propsV, int& numU, int& numV,
                     OdGePoint3dArray& controlPoints, OdGeDoubleArray& weights, OdGeKnotVector& knotsU,
                     OdGeKnotVector& knotsV) const;
  OdGeNurbSurface& set(int degreeU, int degreeV, int propsU, int propsV, int numU, int numV,
                       const OdGePoint3dArray& controlPoints, const OdGeDoubleArray& weights,
                       const OdGeKnotVector& knotsU, const OdGeKnotVector& knotsV,
                       const OdGeTolerance& tol = odGeDefaultTolerance);
  int controlPointIndex(int indexU, int indexV) const;
  void updateProperties();
  // The curve of constant v (degree in U on the U knots) and of constant u; the result carries no
  // information.
  int getIsoCurveAtV(double v, OdGeNurbCurve3d& curve) const;
  int getIsoCurveAtU(double u, OdGeNurbCurve3d& curve) const;
  // Orders 1 and 2 only; SKL(k, l) at k * 3 + l (nine entries).
  bool evaluateDerivatives(const OdGePoint2d& param, int order, OdGeVector3d* results) const;

private:
  const OdGeNurbSurfaceImpl* impl() const;
  OdGeNurbSurfaceImpl* impl();
};
