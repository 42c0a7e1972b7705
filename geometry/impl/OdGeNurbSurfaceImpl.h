// OdGeNurbSurfaceImpl: tensor-product NURBS surface with point inversion through cached grids.
#pragma once
#include "geometry/impl/OdGeSurfaceImpl.h"
#include "geometry/OdGeKnotVector.h"

class OdGeNurbSurfaceImpl : public OdGeSurfaceImpl
{
public:
  KIT_GE_POOLED(OdGeNurbSurfaceImpl)
  OdGeNurbSurfaceImpl();
  OdGeNurbSurfaceImpl(const OdGeNurbSurfaceImpl& other);
  OdGeNurbSurfaceImpl& operator=(const OdGeNurbSurfaceImpl& other);
  ~OdGeNurbSurfaceImpl() override;

  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  OdGeEntity3dImpl* copy() const override;
  // Degrees, properties, counts, control points (tol) and weights (1e-10); knots are not compared.
  bool isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const override;
  // (-infinity, -infinity) when the point cannot be inverted.
  OdGePoint2d paramOf(const OdGePoint3d& point, const OdGeTolerance& tol) const override;
  void getEnvelope(OdGeInterval& intervalU, OdGeInterval& intervalV) const override;
  bool isClosedInU(const OdGeTolerance& tol) const override;
  bool isClosedInV(const OdGeTolerance& tol) const override;
  // The derivative array is emptied; the normal is Su x Sv normalized (zero stays zero).
  OdGePoint3d evalPoint(const OdGePoint2d& param, int derivOrder, OdGeVector3dArray& derivatives,
                        OdGeVector3d& normal) const override;
  // Closed directions wrap the parameter; outside an open direction's domain gives the origin.
  OdGePoint3d evalPoint(const OdGePoint2d& param) const override;
  using OdGeSurfaceImpl::evalPoint;

  OdGeNurbSurfaceImpl& set(int degreeU, int degreeV, int propsU, int propsV, int numU, int numV,
                           const OdGePoint3dArray& controlPoints, const OdGeDoubleArray& weights,
                           const OdGeKnotVector& knotsU, const OdGeKnotVector& knotsV, const OdGeTolerance& tol);
  // Both property words from the closure classifier of a copy, when it succeeds.
  void updateProperties();
  // Rational derivatives SKL(k, l) at k * 3 + l for orders 1 and 2; false otherwise or outside.
  bool evaluateDerivatives(double u, double v, int order, OdGeVector3d* skl) const;
  bool evaluateHomogeneousDerivatives(double u, double v, int order, OdGeVector3d* a, double* w) const;
  // The curves of constant v and of constant u: degree p on the U knots, resp. q on the V knots.
  void isoCurveAtV(double v, OdGePoint3dArray& points, OdGeDoubleArray& weights) const;
  void isoCurveAtU(double u, OdGePoint3dArray& points, OdGeDoubleArray& weights) const;

  int m_degreeU = 0;
  int m_degreeV = 0;
  int m_propsU = 0;  // bit 1 closed, bit 2 periodic, bit 3 rational
  int m_propsV = 0;
  int m_numU = 0;
  int m_numV = 0;
  OdGePoint3dArray m_controlPoints;  // point (i, j) at i * numV + j
  OdGeDoubleArray m_weights;         // empty when not rational
  OdGeKnotVector m_knotsU{1e-9};
  OdGeKnotVector m_knotsV{1e-9};
  OdGeTolerance m_tol;

private:
  struct Grid;
  void clearCache() const;
  bool patchBoxContains(const OdGePoint3d& p, int i, int j, double r) const;
  const Grid* gridFor(int patch, int i, int j, int attempt) const;

  // One grid per knot-span patch, built by the first inversions; owned.
  mutable OdArray<Grid*> m_cache;
};
