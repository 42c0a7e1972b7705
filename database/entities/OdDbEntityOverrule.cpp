// The entity overrules' base operations and the grip-points extension's defaults.
#include "database/entities/OdDbEntityOverrule.h"
#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdDbTransformOverrule, OdRxOverrule);
KIT_RX_DEFINE(OdDbGripOverrule, OdRxOverrule);
KIT_RX_DEFINE(OdDbOsnapOverrule, OdRxOverrule);
KIT_RX_DEFINE(OdDbGeometryOverrule, OdRxOverrule);
KIT_RX_DEFINE(OdDbSubentityOverrule, OdRxOverrule);
KIT_RX_DEFINE(OdDbHighlightOverrule, OdRxOverrule);
KIT_RX_DEFINE(OdDbGripPointsPE, OdRxObject);
KIT_RX_DEFINE(OdDbEntityIntersectionPE, OdRxObject);

// Each base: the next overrule of the chain when there is one, else the entity's default.
#define KIT_PASS_ON(Overrule, call, fallback)                                \
  if (OdRxOverrule* next = odNextOverrule(this)) return static_cast<Overrule*>(next)->call; \
  return subject->fallback

OdResult OdDbTransformOverrule::transformBy(OdDbEntity* subject, const OdGeMatrix3d& xform)
{
  KIT_PASS_ON(OdDbTransformOverrule, transformBy(subject, xform), subTransformBy(xform));
}
OdResult OdDbTransformOverrule::getTransformedCopy(const OdDbEntity* subject, const OdGeMatrix3d& xform, OdDbEntityPtr& copy)
{
  KIT_PASS_ON(OdDbTransformOverrule, getTransformedCopy(subject, xform, copy), subGetTransformedCopy(xform, copy));
}
OdResult OdDbTransformOverrule::explode(const OdDbEntity* subject, OdRxObjectPtrArray& entitySet)
{
  KIT_PASS_ON(OdDbTransformOverrule, explode(subject, entitySet), subExplode(entitySet));
}
bool OdDbTransformOverrule::cloneMeForDragging(OdDbEntity* subject)
{
  KIT_PASS_ON(OdDbTransformOverrule, cloneMeForDragging(subject), subCloneMeForDragging());
}
bool OdDbTransformOverrule::hideMeForDragging(const OdDbEntity* subject)
{
  KIT_PASS_ON(OdDbTransformOverrule, hideMeForDragging(subject), subHideMeForDragging());
}

OdResult OdDbGripOverrule::getGripPoints(const OdDbEntity* subject, OdDbGripDataPtrArray& grips,
                                         double curViewUnitSize, int gripSize, const OdGeVector3d& curViewDir,
                                         int bitFlags)
{
  KIT_PASS_ON(OdDbGripOverrule, getGripPoints(subject, grips, curViewUnitSize, gripSize, curViewDir, bitFlags),
              subGetGripPoints(grips, curViewUnitSize, gripSize, curViewDir, bitFlags));
}
OdResult OdDbGripOverrule::moveGripPointsAt(OdDbEntity* subject, const OdDbVoidPtrArray& grips,
                                            const OdGeVector3d& offset, int bitFlags)
{
  KIT_PASS_ON(OdDbGripOverrule, moveGripPointsAt(subject, grips, offset, bitFlags),
              subMoveGripPointsAt(grips, offset, bitFlags));
}
void OdDbGripOverrule::gripStatus(OdDbEntity* subject, OdDb::GripStat status)
{
  KIT_PASS_ON(OdDbGripOverrule, gripStatus(subject, status), subGripStatus(status));
}
OdResult OdDbGripOverrule::getGripPoints(const OdDbEntity* subject, OdGePoint3dArray& gripPoints)
{
  KIT_PASS_ON(OdDbGripOverrule, getGripPoints(subject, gripPoints), subGetGripPoints(gripPoints));
}
OdResult OdDbGripOverrule::moveGripPointsAt(OdDbEntity* subject, const OdIntArray& indices, const OdGeVector3d& offset)
{
  KIT_PASS_ON(OdDbGripOverrule, moveGripPointsAt(subject, indices, offset), subMoveGripPointsAt(indices, offset));
}
OdResult OdDbGripOverrule::getStretchPoints(const OdDbEntity* subject, OdGePoint3dArray& stretchPoints)
{
  KIT_PASS_ON(OdDbGripOverrule, getStretchPoints(subject, stretchPoints), subGetStretchPoints(stretchPoints));
}
OdResult OdDbGripOverrule::moveStretchPointsAt(OdDbEntity* subject, const OdIntArray& indices, const OdGeVector3d& offset)
{
  KIT_PASS_ON(OdDbGripOverrule, moveStretchPointsAt(subject, indices, offset), subMoveStretchPointsAt(indices, offset));
}

OdResult OdDbOsnapOverrule::getOsnapPoints(const OdDbEntity* subject, int osnapMode, OdInt32 gsSelectionMark,
                                           const OdGePoint3d& pickPoint, const OdGePoint3d& lastPoint,
                                           const OdGeMatrix3d& viewXform, OdGePoint3dArray& snapPoints)
{
  KIT_PASS_ON(OdDbOsnapOverrule,
              getOsnapPoints(subject, osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints),
              subGetOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints));
}
OdResult OdDbOsnapOverrule::getOsnapPoints(const OdDbEntity* subject, int osnapMode, OdInt32 gsSelectionMark,
                                           const OdGePoint3d& pickPoint, const OdGePoint3d& lastPoint,
                                           const OdGeMatrix3d& viewXform, OdGePoint3dArray& snapPoints,
                                           const OdGeMatrix3d& insertionMat)
{
  KIT_PASS_ON(OdDbOsnapOverrule,
              getOsnapPoints(subject, osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints,
                             insertionMat),
              subGetOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, insertionMat));
}
bool OdDbOsnapOverrule::isContentSnappable(const OdDbEntity* subject)
{
  KIT_PASS_ON(OdDbOsnapOverrule, isContentSnappable(subject), subIsContentSnappable());
}

OdResult OdDbGeometryOverrule::intersectWith(const OdDbEntity* subject, const OdDbEntity* entity,
                                             OdDb::Intersect intType, const OdGePlane& projPlane,
                                             OdGePoint3dArray& points, OdInt32 thisGsMarker, OdInt32 otherGsMarker)
{
  KIT_PASS_ON(OdDbGeometryOverrule,
              intersectWith(subject, entity, intType, projPlane, points, thisGsMarker, otherGsMarker),
              subIntersectWith(entity, intType, projPlane, points, thisGsMarker, otherGsMarker));
}
OdResult OdDbGeometryOverrule::intersectWith(const OdDbEntity* subject, const OdDbEntity* entity,
                                             OdDb::Intersect intType, OdGePoint3dArray& points, OdInt32 thisGsMarker,
                                             OdInt32 otherGsMarker)
{
  KIT_PASS_ON(OdDbGeometryOverrule, intersectWith(subject, entity, intType, points, thisGsMarker, otherGsMarker),
              subIntersectWith(entity, intType, points, thisGsMarker, otherGsMarker));
}
OdResult OdDbGeometryOverrule::getGeomExtents(const OdDbEntity* subject, OdGeExtents3d& extents)
{
  KIT_PASS_ON(OdDbGeometryOverrule, getGeomExtents(subject, extents), subGetGeomExtents(extents));
}

OdResult OdDbSubentityOverrule::getCompoundObjectTransform(const OdDbEntity* subject, OdGeMatrix3d& xform)
{
  KIT_PASS_ON(OdDbSubentityOverrule, getCompoundObjectTransform(subject, xform), subGetCompoundObjectTransform(xform));
}
OdResult OdDbSubentityOverrule::getSubentPathsAtGsMarker(const OdDbEntity* subject, OdDb::SubentType type,
                                                         OdInt32 gsMark, const OdGePoint3d& pickPoint,
                                                         const OdGeMatrix3d& viewXform,
                                                         OdDbFullSubentPathArray& subentPaths,
                                                         const OdDbObjectIdArray* entAndInsertStack)
{
  KIT_PASS_ON(OdDbSubentityOverrule,
              getSubentPathsAtGsMarker(subject, type, gsMark, pickPoint, viewXform, subentPaths, entAndInsertStack),
              subGetSubentPathsAtGsMarker(type, gsMark, pickPoint, viewXform, subentPaths, entAndInsertStack));
}
OdResult OdDbSubentityOverrule::getGsMarkersAtSubentPath(const OdDbEntity* subject, const OdDbFullSubentPath& subPath,
                                                         OdArray<OdInt32>& gsMarkers)
{
  KIT_PASS_ON(OdDbSubentityOverrule, getGsMarkersAtSubentPath(subject, subPath, gsMarkers),
              subGetGsMarkersAtSubentPath(subPath, gsMarkers));
}
OdResult OdDbSubentityOverrule::addSubentPaths(OdDbEntity* subject, const OdDbFullSubentPathArray& subPaths)
{
  KIT_PASS_ON(OdDbSubentityOverrule, addSubentPaths(subject, subPaths), subAddSubentPaths(subPaths));
}
OdResult OdDbSubentityOverrule::deleteSubentPaths(OdDbEntity* subject, const OdDbFullSubentPathArray& subPaths)
{
  KIT_PASS_ON(OdDbSubentityOverrule, deleteSubentPaths(subject, subPaths), subDeleteSubentPaths(subPaths));
}
OdDbEntityPtr OdDbSubentityOverrule::subentPtr(const OdDbEntity* subject, const OdDbFullSubentPath& subPath)
{
  KIT_PASS_ON(OdDbSubentityOverrule, subentPtr(subject, subPath), subSubentPtr(subPath));
}
OdResult OdDbSubentityOverrule::transformSubentPathsBy(OdDbEntity* subject, const OdDbFullSubentPathArray& subPaths,
                                                       const OdGeMatrix3d& xform)
{
  KIT_PASS_ON(OdDbSubentityOverrule, transformSubentPathsBy(subject, subPaths, xform),
              subTransformSubentPathsBy(subPaths, xform));
}
OdResult OdDbSubentityOverrule::getSubentPathGeomExtents(const OdDbEntity* subject, const OdDbFullSubentPath& subPath,
                                                         OdGeExtents3d& extents)
{
  KIT_PASS_ON(OdDbSubentityOverrule, getSubentPathGeomExtents(subject, subPath, extents),
              subGetSubentPathGeomExtents(subPath, extents));
}

void OdDbHighlightOverrule::highlight(const OdDbEntity* subject, bool on, const OdDbFullSubentPath* subId,
                                      bool highlightAll)
{
  if (OdRxOverrule* next = odNextOverrule(this)) {
    static_cast<OdDbHighlightOverrule*>(next)->highlight(subject, on, subId, highlightAll);
    return;
  }
  subject->subHighlight(on, subId, highlightAll);
}

OdResult OdDbSubentityOverrule::getSubentClassId(const OdDbEntity* subject, const OdDbFullSubentPath& subPath,
                                                 void* classId)
{
  KIT_PASS_ON(OdDbSubentityOverrule, getSubentClassId(subject, subPath, classId), subGetSubentClassId(subPath, classId));
}

OdResult OdDbSubentityOverrule::getGripPointsAtSubentPath(const OdDbEntity* subject, const OdDbFullSubentPath& subPath,
                                                          OdDbGripDataPtrArray& grips, double curViewUnitSize,
                                                          int gripSize, const OdGeVector3d& curViewDir,
                                                          OdUInt32 bitFlags)
{
  KIT_PASS_ON(OdDbSubentityOverrule,
              getGripPointsAtSubentPath(subject, subPath, grips, curViewUnitSize, gripSize, curViewDir, bitFlags),
              subGetGripPointsAtSubentPath(subPath, grips, curViewUnitSize, gripSize, curViewDir, bitFlags));
}
OdResult OdDbSubentityOverrule::moveGripPointsAtSubentPaths(OdDbEntity* subject, const OdDbFullSubentPathArray& subPaths,
                                                            const OdDbVoidPtrArray& appData,
                                                            const OdGeVector3d& offset, OdUInt32 bitFlags)
{
  KIT_PASS_ON(OdDbSubentityOverrule, moveGripPointsAtSubentPaths(subject, subPaths, appData, offset, bitFlags),
              subMoveGripPointsAtSubentPaths(subPaths, appData, offset, bitFlags));
}
void OdDbSubentityOverrule::subentGripStatus(OdDbEntity* subject, OdDb::GripStat status,
                                             const OdDbFullSubentPath& subentity)
{
  KIT_PASS_ON(OdDbSubentityOverrule, subentGripStatus(subject, status, subentity),
              subSubentGripStatus(status, subentity));
}

#undef KIT_PASS_ON

OdResult OdDbGripPointsPE::getGripPoints(const OdDbEntity*, OdDbGripDataPtrArray&, double, int, const OdGeVector3d&, int)
{
  return eNotImplementedYet;
}
OdResult OdDbGripPointsPE::getGripPoints(const OdDbEntity*, OdGePoint3dArray&) { return eNotImplementedYet; }
OdResult OdDbGripPointsPE::moveGripPointsAt(OdDbEntity*, const OdDbVoidPtrArray&, const OdGeVector3d&, int)
{
  return eNotImplementedYet;
}
OdResult OdDbGripPointsPE::getGripPointsAtSubentPath(const OdDbEntity*, const OdDbFullSubentPath&,
                                                     OdDbGripDataPtrArray&, double, int, const OdGeVector3d&, OdUInt32)
{
  return eNotImplementedYet;
}
OdResult OdDbGripPointsPE::moveGripPointsAtSubentPaths(OdDbEntity*, const OdDbFullSubentPathArray&,
                                                       const OdDbVoidPtrArray&, const OdGeVector3d&, OdUInt32)
{
  return eNotImplementedYet;
}
OdResult OdDbGripPointsPE::moveGripPointsAt(OdDbEntity*, const OdIntArray&, const OdGeVector3d&) { return eNotImplementedYet; }
OdResult OdDbGripPointsPE::getStretchPoints(const OdDbEntity*, OdGePoint3dArray&) { return eNotImplementedYet; }
OdResult OdDbGripPointsPE::moveStretchPointsAt(OdDbEntity*, const OdIntArray&, const OdGeVector3d&) { return eNotImplementedYet; }
OdResult OdDbGripPointsPE::getOsnapPoints(const OdDbEntity*, int, OdInt32, const OdGePoint3d&, const OdGePoint3d&,
                                          const OdGeMatrix3d&, OdGePoint3dArray&)
{
  return eNotImplementedYet;
}

OdResult OdDbGripPointsPE::getOsnapPoints(const OdDbEntity*, int, OdInt32, const OdGePoint3d&, const OdGePoint3d&,
                                          const OdGeMatrix3d&, OdGePoint3dArray&, const OdGeMatrix3d&)
{
  return eNotImplementedYet;
}

OdResult OdDbEntityIntersectionPE::intersectWith(const OdDbEntity*, const OdDbEntity*, OdDb::Intersect,
                                                 const OdGePlane&, OdGePoint3dArray&, OdInt32, OdInt32)
{
  return eNotImplementedYet;
}
OdResult OdDbEntityIntersectionPE::intersectWith(const OdDbEntity*, const OdDbEntity*, OdDb::Intersect,
                                                 OdGePoint3dArray&, OdInt32, OdInt32)
{
  return eNotImplementedYet;
}
OdResult OdDbEntityIntersectionPE::intersectWithThroughPE(const OdDbEntity*, const OdDbEntity*, OdDb::Intersect,
                                                          const OdGePlane&, OdGePoint3dArray&, OdInt32, OdInt32)
{
  return eNotImplementedYet;
}
OdResult OdDbEntityIntersectionPE::intersectWithThroughPE(const OdDbEntity*, const OdDbEntity*, OdDb::Intersect,
                                                          OdGePoint3dArray&, OdInt32, OdInt32)
{
  return eNotImplementedYet;
}
