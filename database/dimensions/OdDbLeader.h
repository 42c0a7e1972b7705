// OdDbLeader: the classic leader, a straight or splined path from an arrowhead to an
// annotation (a multiline text, a feature control frame or a block reference), drawn with
// dimension-style settings and its own overrides of ten dimension variables.
#pragma once
#include "database/entities/OdDbCurve.h"
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbObjectId.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"

class OdDbDimStyleTableRecord;
class OdDbDwgFiler;
class OdDbDxfFiler;

class OdDbLeader : public OdDbCurve
{
public:
  KIT_RX_DECLARE(OdDbLeader);

  enum AnnoType { kMText = 0, kFcf = 1, kBlockRef = 2, kNoAnno = 3 };

  // Getters need read access, setters write access. The vertices are those of the leader's
  // geometry record, the arrow tip first, in world coordinates on the leader's plane.
  OdGeVector3d normal() const;
  int numVertices() const;
  // The point projected onto the leader's plane; false (nothing appended) when it equals the
  // last vertex.
  bool appendVertex(const OdGePoint3d& point);
  void removeLastVertex();
  // Raise OdError_InvalidIndex for an index outside the vertices (or without vertices).
  OdGePoint3d firstVertex() const;
  OdGePoint3d lastVertex() const;
  OdGePoint3d vertexAt(int index) const;
  // The point projected onto the plane replaces the vertex; false (nothing changes) when it
  // equals the vertex before or after it. OdError_InvalidIndex past the end.
  bool setVertexAt(int index, const OdGePoint3d& point);
  // The arrowhead is on and, scaled, at most half the first segment long.
  bool arrowHeadFits() const;
  bool hasArrowHead() const;
  void enableArrowHead();
  void disableArrowHead();
  bool hasHookLine() const;
  bool isHookLineOnXDir() const;
  bool isSplined() const;
  void setToSplineLeader();
  void setToStraightLeader();

  OdDbObjectId dimensionStyle() const;
  void setDimensionStyle(const OdDbObjectId& styleId);

  // Attaches a multiline text, a feature control frame or a block reference (the previous
  // annotation detached first; a null id only detaches). OdError eInvalidInput for an id
  // that does not open or an object of another kind.
  void attachAnnotation(const OdDbObjectId& annotationId);
  void attachAnnotation(const OdDbObjectId& annotationId, const OdGeVector3d& xDirection, double width, double height,
                        bool hookLineOnXDir);
  void detachAnnotation();
  AnnoType annoType() const;
  OdDbObjectId annotationObjId() const;
  OdGeVector3d annotationXDir() const;
  OdGeVector3d annotationOffset() const;
  void setAnnotationOffset(const OdGeVector3d& offset);
  double annoHeight() const;
  double annoWidth() const;
  // Moves the last vertex after the annotation (opened for write); 4 (not applicable) without
  // one, else the result of following it: 147 with fewer than two vertices, 4 for an
  // annotation out of the leader's plane or a text without size, 3 for a frame (its size is
  // not measured here).
  virtual OdResult evaluateLeader();
  // Moves the vertices with the leader's plane onto the plane (its origin and axes); returns
  // the new origin.
  virtual OdGePoint3d setPlane(const OdGePlane& plane);

  // The effective dimension variables (the leader's override, else its style's) and the
  // overrides. The checked setters raise OdError_InvalidSysvarValue for a value the style's
  // setter refuses.
  double dimasz() const;
  OdCmColor dimclrd() const;
  double dimgap() const;
  OdInt32 dimlwd() const;
  OdDbObjectId dimldrblk() const;
  bool dimsah() const;
  double dimscale() const;
  OdInt16 dimtad() const;
  OdDbObjectId dimtxsty() const;
  double dimtxt() const;
  void setDimasz(double value);
  void setDimclrd(const OdCmColor& value);
  void setDimgap(double value);
  // The named arrowhead's block (made when the drawing lacks it).
  void setDimldrblk(const OdString& arrowName);
  void setDimldrblk(const OdDbObjectId& block);
  void setDimlwd(OdInt32 value);
  void setDimsah(bool value);
  void setDimscale(double value);
  void setDimtad(OdInt16 value);
  void setDimtxsty(const OdDbObjectId& value);
  void setDimtxt(double value);
  // The effective variables into the record (open for write).
  void getDimstyleData(OdDbDimStyleTableRecord* record) const;
  // Overrides that make the leader's effective variables the record's.
  void setDimstyleData(const OdDbDimStyleTableRecord* record);
  // The same with a record's id; OdError_NotThatKindOfClass for another object.
  void setDimstyleData(const OdDbObjectId& recordId);

  // The drawing's current dimension style.
  void subSetDatabaseDefaults(OdDbDatabase* database, bool doSubents) override;
  OdUInt32 subSetAttributes(OdGiDrawableTraits* traits) const override;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  void subViewportDraw(OdGiViewportDraw* viewportDraw) const override;
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // 135 for a matrix that is not uniformly scaled and orthogonal; else the clone transformed.
  OdResult subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const override;
  // Markers: 3 the arrowhead, 4 + i the i-th straight segment (4 the spline, 5 its tail);
  // only class sub-entities (else 189).
  OdResult subGetSubentPathsAtGsMarker(OdDb::SubentType type, OdInt32 gsMark, const OdGePoint3d& pickPoint,
                                       const OdGeMatrix3d& viewXform, OdDbFullSubentPathArray& subentPaths,
                                       const OdDbObjectIdArray* entAndInsertStack) const override;
  OdResult subGetGsMarkersAtSubentPath(const OdDbFullSubentPath& subPath, OdArray<OdInt32>& gsMarkers) const override;
  void subClose() override;
  void erased(const OdDbObject* object, bool erasing) override;
  // A change of the annotation's graphics goes to the leader's watcher, which follows it.
  void modifiedGraphics(const OdDbObject* object) override;
  bool isPlanar() const override;
  OdResult getPlane(OdGePlane& plane, int& planarity) const override;
  // The curve's audit, then the leader's: a style that is not a dimension style record (fixed:
  // the drawing's first one) and the overrides' values, the annotation link, the arrow block.
  void audit(OdDbAuditInfo* info) override;

  // Curve queries of a straight leader: the parameter runs from 0 at the arrow tip by one a
  // segment. A spline leader answers the fitted spline's start and end parameters and points.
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
  OdResult getArea(double& area) const override;

  ODDB_DECLARE_FILING;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbLeader(OdDbObjectImpl* impl);
  ~OdDbLeader() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbLeader> OdDbLeaderPtr;
