// OdDbMline: the multiline entity: parallel lines (the elements of its multiline style) along a
// vertex list. Each vertex keeps the direction of its segment, its miter and, per element, the
// parameters that place the element on the miter and break it along the segment.
#pragma once
#include "database/entities/OdDbEntity.h"
#include "runtime/OdArray.h"

class OdGePlane;

// The parameters of one style element at one vertex.
struct MlineElementParams
{
  OdArray<double> m_areaFillParams;  // filed and scaled, not drawn
  // First the distance along the miter from the vertex to the element, then the distances
  // along the segment, from that point, at which the element alternately starts and stops.
  OdArray<double> m_segmentParams;
};
typedef OdArray<MlineElementParams> MlineElementParamsArray;

class OdDbMline : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbMline);

  enum Justification { kTop = 0, kZero = 1, kBottom = 2 };

  OdDbObjectId styleId() const;
  // Takes the style's element count (the style must open as a multiline style: OdError 63).
  void setStyleId(const OdDbObjectId& id);
  OdUInt8 justification() const;
  void setJustification(OdUInt8 justification);
  double scale() const;
  // The element parameters already laid out stay as they are.
  void setScale(double scale);
  OdGeVector3d normal() const;
  void setNormal(const OdGeVector3d& normal);
  bool isClosed() const;
  void setClosed(bool closed);
  bool startCapsSuppressed() const;
  void setStartCapsSuppressed(bool on);
  bool endCapsSuppressed() const;
  void setEndCapsSuppressed(bool on);

  int vertexCount() const;
  // (0, 0, 0) for an index outside the list.
  OdGePoint3d vertexPoint(int index) const;
  OdGeVector3d segmentDirection(int index) const;
  OdGeVector3d miterDirection(int index) const;
  // Empty for an index outside the list.
  void elementParams(int index, MlineElementParamsArray& params) const;
  // Nothing for an index outside the list.
  void setElementParams(int index, const MlineElementParamsArray& params);
  // Each recomputes the geometry around the vertex and lays out the elements of vertices
  // that have none. removeLastVertex raises 4 on an empty multiline; moveVertex 28 for an
  // index outside the list.
  void appendVertex(const OdGePoint3d& point);
  void removeLastVertex(OdGePoint3d& lastPoint);
  void moveVertex(int index, const OdGePoint3d& point);
  // The plane through the base point with the normal.
  void plane(OdGePlane& plane) const;
  // The element whose line (unbroken, extended past the ends of an open multiline) passes
  // through the point; -1 for none.
  int elementIndexAt(const OdGePoint3d& point) const;
  // The point of the drawn geometry nearest to the target (drawn for explode): with extend the
  // element lines unbounded and arcs full circles; without caps and joints when asked. 147 when
  // nothing measurable is drawn; an error raised while drawing comes back as its code.
  OdResult closestPointTo(const OdGePoint3d& target, OdGePoint3d& closest, bool extend = false,
                          bool noCapsAndJoints = false) const;
  // The target projected along the direction onto the multiline's plane first; 5 when the
  // direction does not meet the plane.
  OdResult projectedClosestPointTo(const OdGePoint3d& target, const OdGeVector3d& direction, OdGePoint3d& closest,
                                   bool extend = false, bool noCapsAndJoints = false) const;

  // ---- drawing, transform, explode ----------------------------------------------------------
  // The fill, caps, joints and element lines in the style's colours and linetypes; a style
  // that cannot be opened draws nothing.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  // 137 for a matrix that is not uniformly scaled and orthogonal.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // 135 for such a matrix; else the copy transformed.
  OdResult subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const override;
  // Lines and arcs of the drawing (every element dash on its own); 153 for nothing drawn.
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;
  // After a change of the vertices: the geometry recomputed.
  void subClose() override;

  // Justification above 2 (set to 0), a style that is not a multiline style (the drawing's
  // "Standard" one) and an element count other than the style's (the elements laid out anew).
  void audit(OdDbAuditInfo* info) override;

  // ---- filing -------------------------------------------------------------------------------
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  // Nothing for R12 and older (a save to those replaces the multiline by its parts).
  void writeDxfFields(OdDbDxfFiler* filer) const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbMline(OdDbObjectImpl* impl);
  ~OdDbMline() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbMline> OdDbMlinePtr;
