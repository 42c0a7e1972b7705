// OdDb2dPolyline: the 2D polyline with its owned vertices (OdDb2dVertex), closed by a
// sequence end. The vertices' x and y are in the object system of the normal; every vertex of
// the path lies at the polyline's elevation.
#pragma once
#include "database/entities/OdDbCurve.h"

class OdDb2dVertex;
class OdDbObjectIterator;
class OdDbSequenceEnd;

enum OdDb2dPolyType
{
  k2dSimplePoly = 0,
  k2dFitCurvePoly = 1,
  k2dQuadSplinePoly = 2,
  k2dCubicSplinePoly = 3,
};

class OdDb2dPolyline : public OdDbCurve
{
public:
  KIT_RX_DECLARE(OdDb2dPolyline);

  // From the flags (0x02 curve fit, else 0x04 spline fit) and the curve type (5 quadratic).
  OdDb2dPolyType polyType() const;
  // Changes only the flags and the curve type; an unknown value changes nothing.
  void setPolyType(OdDb2dPolyType type);
  // 0 straightens, 1 curve fits, 2 and 3 spline fit with the database's SPLINESEGS (8 without
  // a database); OdError eInvalidInput for another value.
  OdResult convertToPolyType(OdDb2dPolyType type);
  // Two tangent arcs between neighbouring vertices, joined at a generated vertex; the arcs
  // are the bulges. Straightens first.
  OdResult curveFit();
  // With the database's SPLINETYPE and SEGS: 122 without a database, 5 for a SPLINETYPE other
  // than 5 or 6.
  OdResult splineFit();
  // The vertices become the control frame of a quadratic (2) or cubic (3) B-spline whose
  // samples are inserted after the first one; a negative count joins the samples by arcs.
  // 5 for another type; 4 (straightened) with fewer than three frame vertices.
  OdResult splineFit(OdDb2dPolyType type, OdInt16 segments);
  // Erases the generated vertices, clears bulges and the frame flag of the others.
  void straighten();
  bool isClosed() const override;
  void makeClosed();
  void makeOpen();
  bool isLinetypeGenerationOn() const;
  void setLinetypeGenerationOn();
  void setLinetypeGenerationOff();
  OdGeVector3d normal() const;
  // Raises 5 for a vector of length at most 1e-10; stores it normalised otherwise.
  void setNormal(const OdGeVector3d& normal);
  double elevation() const;
  void setElevation(double elevation);
  double thickness() const;
  void setThickness(double thickness);
  double defaultStartWidth() const;
  void setDefaultStartWidth(double width);
  double defaultEndWidth() const;
  void setDefaultEndWidth(double width);

  // Adds the vertex at the end of the list as it is; its id (null while the polyline is not
  // resident). OdError eIllegalEntityType for an entity that is not a 2D vertex.
  OdDbObjectId appendVertex(OdDb2dVertex* vertex);
  // Inserts after the vertex given (at the start for none); unset widths take the defaults and
  // the vertex the polyline's properties. OdError eInvalidInput for no vertex, eNotThatKindOfClass for an "after" that is
  // not a 2D vertex.
  OdDbObjectId insertVertexAt(const OdDbObjectId& afterId, OdDb2dVertex* vertex);
  OdDbObjectId insertVertexAt(const OdDb2dVertex* after, OdDb2dVertex* vertex);
  // OdError eNotThatKindOfClass for an id of another class.
  OdSmartPtr<OdDb2dVertex> openVertex(const OdDbObjectId& vertexId, OdDbObject::OpenMode mode,
                                      bool openErased = false) const;
  OdSmartPtr<OdDbSequenceEnd> openSequenceEnd(OdDbObject::OpenMode mode) const;
  // The vertices from the first, skipping erased ones.
  OdSmartPtr<OdDbObjectIterator> vertexIterator() const;
  // The world point of the vertex at the polyline's elevation.
  OdGePoint3d vertexPosition(const OdDb2dVertex& vertex) const;

  // ---- curve: the path runs through the vertices that are not frame points ------------------
  bool isPeriodic() const override;
  OdResult getStartParam(double& param) const override;
  // The number of segments; 147 for none.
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
  // The enclosed area (an open polyline closed by a straight line).
  OdResult getArea(double& area) const override;

  // Through a lightweight polyline of the path; the spline frame when SPLFRAME is on.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  // Lines and arcs, one per segment.
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;
  // Sub-entity markers (see the class's drawing for what they name).
  OdResult subGetSubentPathsAtGsMarker(OdDb::SubentType type, OdInt32 gsMark, const OdGePoint3d& pickPoint,
                                       const OdGeMatrix3d& viewXform, OdDbFullSubentPathArray& subentPaths,
                                       const OdDbObjectIdArray* entAndInsertStack) const override;
  OdResult subGetGsMarkersAtSubentPath(const OdDbFullSubentPath& subPath, OdArray<OdInt32>& gsMarkers) const override;
  // 137 (nothing changes) for a matrix that is not uniformly scaled and orthogonal.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;

  bool isPlanar() const override;
  // The plane of the normal through (0, 0, elevation) of the object system; planarity 1.
  OdResult getPlane(OdGePlane& plane, int& planarity) const override;

  // Fewer than two vertices: reported, and vertices added when fixing.
  void audit(OdDbAuditInfo* info) override;
  // A modified polyline closed outside a file read gets its missing sequence end.
  void subClose() override;

  // ---- filing -------------------------------------------------------------------------------
  // The polyline's record, then (file filers) the vertices' and the sequence end's.
  OdResult readDxf(OdDbDxfFiler* filer) override;
  void writeDxf(OdDbDxfFiler* filer) const override;
  ODDB_DECLARE_FILING_R12;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDb2dPolyline(OdDbObjectImpl* impl);
  ~OdDb2dPolyline() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDb2dPolyline> OdDb2dPolylinePtr;
