// OdDbPolyline: the lightweight polyline: a vertex list with bulges and widths in one object.
// Vertices are x and y in the object system of the normal, all at one elevation. The integer
// part of a curve parameter is the segment (the vertex it starts at), the fraction runs along it.
#pragma once
#include "database/entities/OdDbCurve.h"

class OdDb2dPolyline;
class OdGeCircArc2d;
class OdGeCircArc3d;
class OdGeLineSeg2d;
class OdGeLineSeg3d;
class OdGePoint2d;

class OdDbPolyline : public OdDbCurve
{
public:
  KIT_RX_DECLARE(OdDbPolyline);

  // The kinds segType answers (those of OdGiPolyline).
  enum SegType { kLine = 0, kArc = 1, kCoincident = 2, kPoint = 3, kEmpty = 4 };

  // Index checks raise OdError eInvalidIndex for an index at or past the vertex count.
  unsigned int numVerts() const;
  void getPointAt(unsigned int index, OdGePoint2d& point) const;
  // The world point of the vertex.
  void getPointAt(unsigned int index, OdGePoint3d& point) const;
  void setPointAt(unsigned int index, const OdGePoint2d& point);
  // 0 beyond the stored bulges.
  double getBulgeAt(unsigned int index) const;
  void setBulgeAt(unsigned int index, double bulge);
  // The stored pair, or the constant width for both when it is set (or no pair is stored).
  void getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
  // A short widths array grows with (constant width, constant width) pairs first.
  void setWidthsAt(unsigned int index, double startWidth, double endWidth);
  OdInt32 getVertexIdentifierAt(unsigned int index) const;
  void setVertexIdentifierAt(unsigned int index, OdInt32 identifier);
  // Inserts a vertex before index (index = count appends); negative widths count as 0. The
  // side arrays take the new entries only where they reach or where the value is not a default.
  void addVertexAt(unsigned int index, const OdGePoint2d& point, double bulge = 0.0, double startWidth = -1.0,
                   double endWidth = -1.0, OdInt32 vertexIdentifier = 0);
  // Raises 147 for the last vertex.
  void removeVertexAt(unsigned int index);
  // Clears the closed and linetype-generation flags and sizes the vertices to count (0 without
  // reuse); longer side arrays are cut.
  void reset(bool reuse, unsigned int count);

  bool isOnlyLines() const;
  bool hasBulges() const;
  bool hasWidth() const;
  bool hasVertexIdentifiers() const;
  void setClosed(bool closed);
  bool hasPlinegen() const;
  void setPlinegen(bool plinegen);
  double elevation() const;
  void setElevation(double elevation);
  double getConstantWidth() const;
  // Raises 5 for a negative width; empties the widths array.
  void setConstantWidth(double width);
  double thickness() const;
  void setThickness(double thickness);
  OdGeVector3d normal() const;
  // Raises 5 for a vector of length at most 1e-10; stores it normalised otherwise.
  void setNormal(const OdGeVector3d& normal);

  SegType segType(unsigned int index) const;
  // The segment from the vertex to the next; an open polyline's last index is invalid. The 3D
  // forms are in world coordinates.
  void getLineSegAt(unsigned int index, OdGeLineSeg2d& line) const;
  void getLineSegAt(unsigned int index, OdGeLineSeg3d& line) const;
  // As the line segments; also 5 when the segment has no bulge.
  void getArcSegAt(unsigned int index, OdGeCircArc2d& arc) const;
  void getArcSegAt(unsigned int index, OdGeCircArc3d& arc) const;
  // Whether the point lies on the segment; param is then index + the fraction along it.
  virtual bool onSegmentAt(unsigned int index, const OdGePoint2d& point, double& param) const;

  // Drops trailing default entries of the side arrays and their spare room.
  void trimVertexData();
  // Grows the bulges and widths to one entry per vertex.
  void padVertexData();

  // Fills the 2D polyline from this one (simple type, one vertex per vertex). With
  // transferId this polyline (database-resident) hands its identity over to it: 41 then.
  OdResult convertTo(OdDb2dPolyline* polyline, bool transferId = true);
  // Takes a simple or curve-fit 2D polyline's data; with transferId (this polyline not
  // resident) it takes over its identity too.
  OdResult convertFrom(OdDbEntity* polyline, bool transferId = true);
  // The data copy behind convertFrom: 4 when a vertex carries extended data (unless ignored).
  OdResult copyFrom2dPolyline(const OdDb2dPolyline* polyline, bool ignoreVertexXData = false);

  bool isPlanar() const override;
  // The plane through vertex 0 with the normal; planarity 1; 147 without vertices.
  OdResult getPlane(OdGePlane& plane, int& planarity) const override;

  // ---- curve --------------------------------------------------------------------------------
  bool isClosed() const override;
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
  // The enclosed area (an open polyline closed by a straight line).
  OdResult getArea(double& area) const override;

  // ---- drawing, transform, explode, audit ---------------------------------------------------
  // The pline primitive of the whole polyline, filled by FILLMODE in the normal's plane.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  void subViewportDraw(OdGiViewportDraw* viewportDraw) const override;
  // 137 (nothing changes) for a matrix that is not uniformly scaled and orthogonal.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // 135 for a matrix that is not uniformly scaled and orthogonal.
  OdResult subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const override;
  // Lines and arcs, one per segment, with the polyline's properties, thickness and normal.
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;
  // Sub-entity markers (see the class's drawing for what they name).
  OdResult subGetSubentPathsAtGsMarker(OdDb::SubentType type, OdInt32 gsMark, const OdGePoint3d& pickPoint,
                                       const OdGeMatrix3d& viewXform, OdDbFullSubentPathArray& subentPaths,
                                       const OdDbObjectIdArray* entAndInsertStack) const override;
  OdResult subGetGsMarkersAtSubentPath(const OdDbFullSubentPath& subPath, OdArray<OdInt32>& gsMarkers) const override;
  // Fewer than two vertices, side arrays longer than the vertices.
  void audit(OdDbAuditInfo* info) override;

  // ---- filing -------------------------------------------------------------------------------
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;
  // The polyline's groups without the entity part and without a subclass marker.
  OdResult readDxfFieldsR12(OdDbDxfFiler* filer) override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbPolyline(OdDbObjectImpl* impl);
  ~OdDbPolyline() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbPolyline> OdDbPolylinePtr;
