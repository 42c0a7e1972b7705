// OdGeSurfaceCurve2dTo3dImpl: the 3D image of a 2D curve in a surface's parameter plane.
#pragma once
#include "geometry/impl/OdGeCurve3dImpl.h"
#include "geometry/OdGeExtents3d.h"

class OdGeCurve2d;
class OdGeSurface;
class OdGeCurve2dImpl;
class OdGeSurfaceImpl;

// The point at t is surface(curve2d(t)). Owns copies of both.
class OdGeSurfaceCurve2dTo3dImpl : public OdGeCurve3dImpl
{
public:
  KIT_GE_POOLED(OdGeSurfaceCurve2dTo3dImpl)
  OdGeSurfaceCurve2dTo3dImpl() = default;
  OdGeSurfaceCurve2dTo3dImpl(const OdGeCurve2d& curve, const OdGeSurface& surface);
  OdGeSurfaceCurve2dTo3dImpl(const OdGeSurfaceCurve2dTo3dImpl& other);
  OdGeSurfaceCurve2dTo3dImpl& operator=(const OdGeSurfaceCurve2dTo3dImpl& other);
  ~OdGeSurfaceCurve2dTo3dImpl() override;

  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  OdGeEntity3dImpl* copy() const override;
  OdGeEntity3dImpl& transformBy(const OdGeMatrix3d& m) override;
  // Reports 3 (no method text) and answers false.
  bool isOn(const OdGePoint3d& point, const OdGeTolerance& tol) const override;
  using OdGeCurve3dImpl::isOn;
  void getInterval(OdGeInterval& interval) const override;
  using OdGeCurve3dImpl::getInterval;
  OdGeCurve3dImpl& reverseParam() override;
  bool setInterval(const OdGeInterval& interval) override;
  using OdGeCurve3dImpl::setInterval;
  double paramOf(const OdGePoint3d& point, const OdGeTolerance& tol) const override;
  bool isClosed(const OdGeTolerance& tol) const override;
  bool hasStartPoint(OdGePoint3d& point) const override;
  bool hasEndPoint(OdGePoint3d& point) const override;
  OdGePoint3d evalPoint(double param) const override;
  OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
  // Bisection until neighbours are within the approximation tolerance; OdError eInvalidInput for from >= to.
  void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& points,
                          OdGeDoubleArray* params) const override;
  using OdGeCurve3dImpl::appendSamplePoints;

  // The box of the sample points over the whole interval (approximation tolerance 0).
  OdGeExtents3d boundingBox() const;
  // 1/100 of the largest extent of 10 samples, at least 5e-10.
  double defaultApproxEps() const;
  const OdGeCurve2d* curve2d() const { return m_curve; }
  const OdGeSurface* surface() const { return m_surface; }

private:
  // An empty curve (default constructed) reports 254 and answers the defaults.
  bool ready() const;
  const OdGeCurve2dImpl* curveImpl() const;
  OdGeCurve2dImpl* curveImpl();
  void refine(double a, const OdGePoint3d& pa, double b, const OdGePoint3d& pb, double eps, OdGePoint3dArray& points,
              OdGeDoubleArray* params, int depth) const;

  OdGeCurve2d* m_curve = nullptr;    // owned
  OdGeSurface* m_surface = nullptr;  // owned
};
