// OdDb3dPolyline: the non-planar polyline: straight segments through its owned vertices
// (OdDb3dPolylineVertex), closed by a sequence end. A spline fit turns the vertices into the
// control frame (flag 0x10) and inserts generated fit vertices (flag 0x08) after the first.
#pragma once
#include "database/entities/OdDbCurve.h"

class OdDb3dPolylineVertex;
class OdDbObjectIterator;
class OdDbSequenceEnd;

enum OdDb3dPolyType
{
  k3dSimplePoly = 0,
  k3dQuadSplinePoly = 1,
  k3dCubicSplinePoly = 2,
};

class OdDb3dPolyline : public OdDbCurve
{
public:
  KIT_RX_DECLARE(OdDb3dPolyline);

  bool isClosed() const override;
  void makeClosed();
  void makeOpen();
  // From flag 0x04 and the curve type (5 quadratic, 6 cubic).
  OdDb3dPolyType polyType() const;
  // Flags and curve type only; OdError eInvalidInput for another value.
  void setPolyType(OdDb3dPolyType type);
  // 0 straightens, 1 and 2 spline fit with the database's SPLINESEGS (8 without one);
  // OdError eInvalidInput for another value.
  void convertToPolyType(OdDb3dPolyType type);
  // With the database's SPLINETYPE and SPLINESEGS: 122 without a database, 5 for a
  // SPLINETYPE other than 5 or 6.
  OdResult splineFit();
  // 5 for another type; 4 (the polyline straightened) with fewer than three frame vertices.
  OdResult splineFit(OdDb3dPolyType type, OdInt16 segments);
  // Erases the fit vertices, clears the frame flags, flag 0x04 and the curve type.
  void straighten();

  OdDbObjectId appendVertex(OdDb3dPolylineVertex* vertex);
  // After the vertex given (at the start for none).
  OdDbObjectId insertVertexAt(const OdDbObjectId& afterId, OdDb3dPolylineVertex* vertex);
  OdDbObjectId insertVertexAt(const OdDb3dPolylineVertex* after, OdDb3dPolylineVertex* vertex);
  // OdError eNotThatKindOfClass for an id of another class.
  OdSmartPtr<OdDb3dPolylineVertex> openVertex(const OdDbObjectId& vertexId, OdDbObject::OpenMode mode,
                                              bool openErased = false) const;
  OdSmartPtr<OdDbSequenceEnd> openSequenceEnd(OdDbObject::OpenMode mode) const;
  OdSmartPtr<OdDbObjectIterator> vertexIterator() const;

  // ---- curve: the path runs through the vertices that are not frame points ------------------
  bool isPeriodic() const override;
  OdResult getStartParam(double& param) const override;
  OdResult getEndParam(double& param) const override;
  OdResult getStartPoint(OdGePoint3d& point) const override;
  OdResult getEndPoint(OdGePoint3d& point) const override;
  OdResult getPointAtParam(double param, OdGePoint3d& point) const override;
  OdResult getParamAtPoint(const OdGePoint3d& point, double& param) const override;
  OdResult getDistAtParam(double param, double& dist) const override;
  OdResult getParamAtDist(double dist, double& param) const override;
  OdResult getFirstDeriv(double param, OdGeVector3d& deriv) const override;
  using OdDbCurve::getFirstDeriv;
  OdResult getSecondDeriv(double param, OdGeVector3d& deriv) const override;
  using OdDbCurve::getSecondDeriv;
  OdResult getArea(double& area) const override;
  bool isPlanar() const override;
  // The plane of all vertex positions: 146 when they are not coplanar, 147 when degenerate.
  OdResult getPlane(OdGePlane& plane, int& planarity) const override;

  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  // One line per segment of the path.
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;
  // Sub-entity markers (see the class's drawing for what they name).
  OdResult subGetSubentPathsAtGsMarker(OdDb::SubentType type, OdInt32 gsMark, const OdGePoint3d& pickPoint,
                                       const OdGeMatrix3d& viewXform, OdDbFullSubentPathArray& subentPaths,
                                       const OdDbObjectIdArray* entAndInsertStack) const override;
  OdResult subGetGsMarkersAtSubentPath(const OdDbFullSubentPath& subPath, OdArray<OdInt32>& gsMarkers) const override;
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // A fit type without a frame, fewer than two vertices.
  void audit(OdDbAuditInfo* info) override;
  void subClose() override;

  OdResult readDxf(OdDbDxfFiler* filer) override;
  void writeDxf(OdDbDxfFiler* filer) const override;
  ODDB_DECLARE_FILING_R12;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDb3dPolyline(OdDbObjectImpl* impl);
  ~OdDb3dPolyline() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDb3dPolyline> OdDb3dPolylinePtr;
