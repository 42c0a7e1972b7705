// OdDbTrace: the trace entity.
#pragma once
#include "database/entities/OdDbEntity.h"
#include "geometry/OdGePoint3d.h"

// The drawing, transform, plane and sub-entity members the trace and the solid share
// (OdDbTraceDraw.cpp): the outline as one filled shell with edge markers 1 to 4 (a bow tie as two
// faces), with thickness the closed shell of the outline and its copy along the normal; the
// normal and thickness transformed as a planar entity's, the corners as points; the plane
// through corner 1 with the normal (planarity 1); only edges as sub-entities, markers 1 to 4
// (any other type or marker gives 5).
#define ODDB_TRACE_SHAPE_MEMBERS                                                                            \
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;                                              \
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;                                             \
  bool isPlanar() const override;                                                                          \
  OdResult getPlane(OdGePlane& plane, int& planarity) const override;                                      \
  OdResult subGetSubentPathsAtGsMarker(OdDb::SubentType type, OdInt32 gsMark, const OdGePoint3d& pickPoint, \
                                       const OdGeMatrix3d& viewXform, OdDbFullSubentPathArray& subentPaths, \
                                       const OdDbObjectIdArray* entAndInsertStack) const override;          \
  OdResult subGetGsMarkersAtSubentPath(const OdDbFullSubentPath& subPath, OdArray<OdInt32>& gsMarkers) const override;


class OdDbTrace : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbTrace);

  // A corner, 0 to 3 (DXF 10 to 13); an index above 3 raises eInvalidIndex.
  OdGePoint3d getPointAt(int index) const;
  void setPointAt(int index, const OdGePoint3d& point);

  ODDB_TRACE_SHAPE_MEMBERS

  // DWG: thickness, elevation, the corners (x and y in the object system), the normal. DXF:
  // "AcDbTrace", thickness, the corners, the normal; R12 DXF the same groups.
  ODDB_DECLARE_FILING_R12;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbTrace(OdDbObjectImpl* impl);
  ~OdDbTrace() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbTrace> OdDbTracePtr;
