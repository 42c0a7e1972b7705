// OdDbFace: the 3D face: four corners in world coordinates (a triangle when two coincide) and
// one invisibility bit per edge (bit i: the edge from corner i+1 to the next).
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbFace : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbFace);

  // Index 0 to 3; OdError eInvalidIndex beyond.
  void getVertexAt(OdUInt16 index, OdGePoint3d& point) const;
  void setVertexAt(OdUInt16 index, const OdGePoint3d& point);
  bool isEdgeVisibleAt(OdUInt16 index) const;
  void makeEdgeVisibleAt(OdUInt16 index);
  void makeEdgeInvisibleAt(OdUInt16 index);

  // A 2 x 2 mesh; invisible edges are hidden unless SPLFRAME is on.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  // Sub-entity markers (see the class's drawing for what they name).
  OdResult subGetSubentPathsAtGsMarker(OdDb::SubentType type, OdInt32 gsMark, const OdGePoint3d& pickPoint,
                                       const OdGeMatrix3d& viewXform, OdDbFullSubentPathArray& subentPaths,
                                       const OdDbObjectIdArray* entAndInsertStack) const override;
  OdResult subGetGsMarkersAtSubentPath(const OdDbFullSubentPath& subPath, OdArray<OdInt32>& gsMarkers) const override;
  void subViewportDraw(OdGiViewportDraw* viewportDraw) const override;
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;

  ODDB_DECLARE_FILING_R12;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbFace(OdDbObjectImpl* impl);
  ~OdDbFace() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbFace> OdDbFacePtr;
