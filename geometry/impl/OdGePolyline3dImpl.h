// OdGePolyline3dImpl: vertices and cached segment lengths of a 3D polyline.
#pragma once
#include "geometry/impl/OdGeNurbCurve3dImpl.h"

class OdGePolyline3dImpl : public OdGeSplineEnt3dImpl
{
public:
  KIT_GE_POOLED(OdGePolyline3dImpl)
  OdGePolyline3dImpl() = default;
  OdGePolyline3dImpl(const OdGePolyline3dImpl&) = default;
  OdGePolyline3dImpl& operator=(const OdGePolyline3dImpl&) = default;
  explicit OdGePolyline3dImpl(const OdGePoint3dArray& points);
  OdGePolyline3dImpl(int numPoints, const OdGePoint3d* points);
  OdGePolyline3dImpl(const OdGeCurve3dImpl& curve, double approxEps);
  OdGePolyline3dImpl(const OdGeKnotVector& knots, const OdGePoint3dArray& points);
  ~OdGePolyline3dImpl() override;

  // Not a spline kind, although it derives from the spline base.
  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  OdGeEntity3dImpl* copy() const override;
  // Vertex and span counts, vertices (point value) and spans (point value); not the ranges.
  bool isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const override;
  OdGeEntity3dImpl& transformBy(const OdGeMatrix3d& m) override;

  void getInterval(OdGeInterval& interval) const override;
  using OdGeCurve3dImpl::getInterval;
  double paramOf(const OdGePoint3d& point, const OdGeTolerance& tol) const override;
  // to - from; code 5 first when to lies before from.
  double length(double fromParam, double toParam, const OdGeTolerance& tol) const override;
  using OdGeCurve3dImpl::length;
  double paramAtLength(double datumParam, double length, bool posParamDir, const OdGeTolerance& tol) const override;
  bool hasStartPoint(OdGePoint3d& point) const override;
  bool hasEndPoint(OdGePoint3d& point) const override;
  OdGePoint3d evalPoint(double param) const override;
  OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
  // The axis-aligned box of the vertices.
  OdGeBoundBlock3d orthoBoundBlock() const override;
  using OdGeCurve3dImpl::orthoBoundBlock;
  // The vertices between the two parameters, with the points at both ends.
  void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& points,
                          OdGeDoubleArray* params) const override;
  using OdGeCurve3dImpl::appendSamplePoints;

  int numVertices() const { return int(m_vertices.length()); }
  OdGePoint3d vertexAt(int index) const;
  OdGePolyline3dImpl& setVertexAt(int index, const OdGePoint3d& point);
  OdGePoint3d pointAtParam(double param, int& segment) const;
  // The plane through the first vertex with the estimated normal when every vertex lies on it;
  // a chain without a turn (two vertices, or all on a line) lies in a plane through its line.
  bool isPlanar(OdGePlane& plane, const OdGeTolerance& tol) const override;
  // The area of the chain (closed implicitly) between two arc-length parameters: equal ones, or 0
  // and the length, take the whole chain. False, the value untouched, when it is not planar.
  bool area(double startParam, double endParam, double& value, const OdGeTolerance& tol) const override;

private:
  void computeSpans();

  OdGeInterval m_range{1e-12};
  OdGePoint3dArray m_vertices;
  OdGeDoubleArray m_spans;  // distance from vertex i to vertex i + 1
};
