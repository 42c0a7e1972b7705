// OdGePolyline2dImpl: vertices, bulges and the closed flag of a 2D polyline, parameterized by
// the arc length along its straight and circular segments.
#pragma once
#include "geometry/impl/OdGeNurbCurve2dImpl.h"

class OdGePolyline2dImpl : public OdGeSplineEnt2dImpl
{
public:
  KIT_GE_POOLED(OdGePolyline2dImpl)
  OdGePolyline2dImpl() = default;
  OdGePolyline2dImpl(const OdGePolyline2dImpl&) = default;
  OdGePolyline2dImpl& operator=(const OdGePolyline2dImpl&) = default;
  explicit OdGePolyline2dImpl(const OdGePoint2dArray& points);
  OdGePolyline2dImpl(const OdGeCurve2dImpl& curve, double approxEps);
  OdGePolyline2dImpl(const OdGeKnotVector& knots, const OdGePoint2dArray& points);
  ~OdGePolyline2dImpl() override;

  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  OdGeEntity2dImpl* copy() const override;
  // Closed flags, counts, bulges (point value) and vertices.
  bool isEqualTo(const OdGeEntity2dImpl* other, const OdGeTolerance& tol) const override;
  // Every vertex; the bulges change sign when the matrix reverses orientation.
  OdGeEntity2dImpl& transformBy(const OdGeMatrix2d& m) override;
  bool isClosed(const OdGeTolerance& tol) const override { return m_closed; }
  bool hasStartPoint(OdGePoint2d& point) const override;
  bool hasEndPoint(OdGePoint2d& point) const override;
  OdGePoint2d startPoint() const override;
  // OdError_InvalidIndex with no vertices.
  OdGePoint2d endPoint() const override;
  // [0, total length]: exact arc lengths, segments of equal vertices skipped, the closing segment
  // when the flag is set.
  void getInterval(OdGeInterval& interval) const override;
  using OdGeCurve2dImpl::getInterval;
  // The length along the chain up to the first segment holding the point; a point on no segment
  // reports 5 (the length of the whole walk when the handler returns).
  double paramOf(const OdGePoint2d& point, const OdGeTolerance& tol) const override;
  // The point at that length; a closed chain wraps around, a negative parameter or one past the end
  // of an open chain reports 5 (the first or last vertex when the handler returns).
  OdGePoint2d evalPoint(double param) const override;
  using OdGeCurve2dImpl::evalPoint;
  // Each segment's own samples between the two lengths (equal lengths: the whole chain), with
  // chain parameters.
  void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& points,
                          OdGeDoubleArray* params) const override;
  using OdGeCurve2dImpl::appendSamplePoints;
  // The area enclosed by the chain (always closed back to its first vertex), arcs included, or by
  // the piece between the two lengths; false when that piece cannot be cut.
  bool area(double startParam, double endParam, double& value, const OdGeTolerance& tol) const override;

  int numVertices() const { return int(m_vertices.length()); }
  OdGePoint2d vertexAt(int index) const;
  void setVertexAt(int index, const OdGePoint2d& point);
  void setClosed(bool closed) { m_closed = closed; }
  bool hasBulges() const;

  OdGeDoubleArray m_bulges;
  OdGePoint2dArray m_vertices;
  bool m_closed = false;
};
