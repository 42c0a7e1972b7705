// OdGePolyline2dImpl: vertices, bulges and the closed flag of a 2D polyline. Evaluation along
// the chain is left to the curve base (not implemented there).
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

  int numVertices() const { return int(m_vertices.length()); }
  OdGePoint2d vertexAt(int index) const;
  void setVertexAt(int index, const OdGePoint2d& point);
  void setClosed(bool closed) { m_closed = closed; }
  bool hasBulges() const;

  OdGeDoubleArray m_bulges;
  OdGePoint2dArray m_vertices;
  bool m_closed = false;
};
