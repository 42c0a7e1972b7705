// Overrules of entity operations and the grip-points extension the entity defaults ask for.
// Each overrule operation's base passes the call on to the next overrule of the chain, and
// after the last one to the entity's own default (its sub-operation).
#pragma once
#include "database/entities/OdDbEntity.h"
#include "database/objects/OdDbObjectOverrule.h"
#include "runtime/overrule/OdRxOverrule.h"

// Changes how an entity is transformed, copied, exploded and dragged. An override that does not
// call its base method ends the chain there: neither the later overrules nor the entity's own
// sub-operation runs, so an override that only adds to the behaviour has to call the base.
class OdDbTransformOverrule : public OdRxOverrule
{
public:
  KIT_RX_DECLARE(OdDbTransformOverrule);
  // Accepts whatever object it is given without looking at it, so a subclass meant for some
  // entities only has to override this with its own test.
  bool isApplicable(const OdRxObject*) const override { return true; }

  // The subject comes in non-const because the change is made in place; getTransformedCopy takes
  // it const and hands its result out through copy instead.
  virtual OdResult transformBy(OdDbEntity* subject, const OdGeMatrix3d& xform);
  virtual OdResult getTransformedCopy(const OdDbEntity* subject, const OdGeMatrix3d& xform, OdDbEntityPtr& copy);
  // The parts go out through entitySet. OdDbEntity::explodeToBlock appends nothing to its block
  // when the explode gives anything but eOk, and passes over parts that are not entities.
  virtual OdResult explode(const OdDbEntity* subject, OdRxObjectPtrArray& entitySet);
  virtual bool cloneMeForDragging(OdDbEntity* subject);
  virtual bool hideMeForDragging(const OdDbEntity* subject);
};

// Reading and moving come in matching forms. An override that changes what a getter lists has to
// change the mover of the same form too, or the entity's default would read the indices or
// pointers against its own list.
class OdDbGripOverrule : public OdRxOverrule
{
public:
  KIT_RX_DECLARE(OdDbGripOverrule);
  bool isApplicable(const OdRxObject*) const override { return true; }

  // bitFlags is a plain int here but OdUInt32 in the subentity forms further down. An override has
  // to repeat the exact type, or it declares a new method that calls through the base never reach.
  virtual OdResult getGripPoints(const OdDbEntity* subject, OdDbGripDataPtrArray& grips, double curViewUnitSize,
                                 int gripSize, const OdGeVector3d& curViewDir, int bitFlags);
  // A subclass that overrides just one getGripPoints form hides the other from calls made through
  // the subclass type, unless a using-declaration brings it back. Virtual calls through the base
  // class still reach both.
  virtual OdResult getGripPoints(const OdDbEntity* subject, OdGePoint3dArray& gripPoints);
  // The grips arrive as untyped pointers, so an override has to know which of them are its own
  // before it casts them.
  virtual OdResult moveGripPointsAt(OdDbEntity* subject, const OdDbVoidPtrArray& grips, const OdGeVector3d& offset,
                                    int bitFlags);
  // The indices refer to the points listed by the plain-point getGripPoints: with four points
  // listed, the indices 0 and 2 move the first and the third by the same offset.
  virtual OdResult moveGripPointsAt(OdDbEntity* subject, const OdIntArray& indices, const OdGeVector3d& offset);
  virtual OdResult getStretchPoints(const OdDbEntity* subject, OdGePoint3dArray& stretchPoints);
  // Counts in the list of getStretchPoints, which need not match the grip list, so an index from
  // one must not be used with the other.
  virtual OdResult moveStretchPointsAt(OdDbEntity* subject, const OdIntArray& indices, const OdGeVector3d& offset);
  virtual void gripStatus(OdDbEntity* subject, OdDb::GripStat status);
};

class OdDbOsnapOverrule : public OdRxOverrule
{
public:
  KIT_RX_DECLARE(OdDbOsnapOverrule);
  bool isApplicable(const OdRxObject*) const override { return true; }

  virtual OdResult getOsnapPoints(const OdDbEntity* subject, int osnapMode, OdInt32 gsSelectionMark,
                                  const OdGePoint3d& pickPoint, const OdGePoint3d& lastPoint,
                                  const OdGeMatrix3d& viewXform, OdGePoint3dArray& snapPoints);
  // The form for an entity seen through a block insertion, whose matrix comes in as insertionMat.
  // Overriding the shorter form alone leaves this one to run down the chain unchanged.
  virtual OdResult getOsnapPoints(const OdDbEntity* subject, int osnapMode, OdInt32 gsSelectionMark,
                                  const OdGePoint3d& pickPoint, const OdGePoint3d& lastPoint,
                                  const OdGeMatrix3d& viewXform, OdGePoint3dArray& snapPoints,
                                  const OdGeMatrix3d& insertionMat);
  // Unlike the two getOsnapPoints forms, this has no counterpart in OdDbGripPointsPE.
  virtual bool isContentSnappable(const OdDbEntity* subject);
};

class OdDbGeometryOverrule : public OdRxOverrule
{
public:
  KIT_RX_DECLARE(OdDbGeometryOverrule);
  bool isApplicable(const OdRxObject*) const override { return true; }

  // The forms with and without a projection plane are separate virtuals, so a change meant for all
  // intersections has to be made in both.
  virtual OdResult intersectWith(const OdDbEntity* subject, const OdDbEntity* entity, OdDb::Intersect intType,
                                 const OdGePlane& projPlane, OdGePoint3dArray& points, OdInt32 thisGsMarker,
                                 OdInt32 otherGsMarker);
  virtual OdResult intersectWith(const OdDbEntity* subject, const OdDbEntity* entity, OdDb::Intersect intType,
                                 OdGePoint3dArray& points, OdInt32 thisGsMarker, OdInt32 otherGsMarker);
  virtual OdResult getGeomExtents(const OdDbEntity* subject, OdGeExtents3d& extents);
};

class OdDbHighlightOverrule : public OdRxOverrule
{
public:
  KIT_RX_DECLARE(OdDbHighlightOverrule);
  bool isApplicable(const OdRxObject*) const override { return true; }

  // subId is a pointer, so its type allows null and an override should test it before use. With no
  // result code, a failure cannot be reported to the caller.
  virtual void highlight(const OdDbEntity* subject, bool highlight, const OdDbFullSubentPath* subId,
                         bool highlightAll);
};

// Works on parts of an entity, named by subentity paths or by graphics markers. The methods that
// edit take the subject non-const, and those that only answer take it const.
class OdDbSubentityOverrule : public OdRxOverrule
{
public:
  KIT_RX_DECLARE(OdDbSubentityOverrule);
  bool isApplicable(const OdRxObject*) const override { return true; }

  virtual OdResult getCompoundObjectTransform(const OdDbEntity* subject, OdGeMatrix3d& xform);
  // OdDbFace shows what a default can look like: its sub-operation handles the markers 1 to 4,
  // ignores pickPoint and viewXform, and passes entAndInsertStack on to the helper that fills
  // subentPaths.
  virtual OdResult getSubentPathsAtGsMarker(const OdDbEntity* subject, OdDb::SubentType type, OdInt32 gsMark,
                                            const OdGePoint3d& pickPoint, const OdGeMatrix3d& viewXform,
                                            OdDbFullSubentPathArray& subentPaths,
                                            const OdDbObjectIdArray* entAndInsertStack);
  // The reverse of getSubentPathsAtGsMarker. Both have to number the parts alike, or a picked
  // marker would not lead back to the same subentity; OdDbFace gives the same count, 4, to both of
  // its helpers.
  virtual OdResult getGsMarkersAtSubentPath(const OdDbEntity* subject, const OdDbFullSubentPath& subPath,
                                            OdArray<OdInt32>& gsMarkers);
  virtual OdResult addSubentPaths(OdDbEntity* subject, const OdDbFullSubentPathArray& subPaths);
  virtual OdResult deleteSubentPaths(OdDbEntity* subject, const OdDbFullSubentPathArray& subPaths);
  // There is no result code beside the returned smart pointer, so callers have to test it for
  // null.
  virtual OdDbEntityPtr subentPtr(const OdDbEntity* subject, const OdDbFullSubentPath& subPath);
  virtual OdResult transformSubentPathsBy(OdDbEntity* subject, const OdDbFullSubentPathArray& subPaths,
                                          const OdGeMatrix3d& xform);
  virtual OdResult getSubentPathGeomExtents(const OdDbEntity* subject, const OdDbFullSubentPath& subPath,
                                            OdGeExtents3d& extents);
  // classId is untyped, so the compiler cannot check it: caller and override have to agree on what
  // it points to.
  virtual OdResult getSubentClassId(const OdDbEntity* subject, const OdDbFullSubentPath& subPath, void* classId);
  virtual OdResult getGripPointsAtSubentPath(const OdDbEntity* subject, const OdDbFullSubentPath& subPath,
                                             OdDbGripDataPtrArray& grips, double curViewUnitSize, int gripSize,
                                             const OdGeVector3d& curViewDir, OdUInt32 bitFlags);
  // One offset applies to all the given paths, and appData again holds untyped pointers that the
  // override has to recognise.
  virtual OdResult moveGripPointsAtSubentPaths(OdDbEntity* subject, const OdDbFullSubentPathArray& subPaths,
                                               const OdDbVoidPtrArray& appData, const OdGeVector3d& offset,
                                               OdUInt32 bitFlags);
  virtual void subentGripStatus(OdDbEntity* subject, OdDb::GripStat status, const OdDbFullSubentPath& subentity);
};

// The grip, stretch and snap points of a class, attached to it as a protocol extension. The
// base answers 3 (not implemented yet) everywhere.
class OdDbGripPointsPE : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbGripPointsPE);

  // The entity is an argument because the extension is attached to the class: one extension object
  // can serve many entities, so data about a single entity does not belong in it.
  virtual OdResult getGripPoints(const OdDbEntity* entity, OdDbGripDataPtrArray& grips, double curViewUnitSize,
                                 int gripSize, const OdGeVector3d& curViewDir, int bitFlags);
  virtual OdResult getGripPoints(const OdDbEntity* entity, OdGePoint3dArray& gripPoints);
  virtual OdResult moveGripPointsAt(OdDbEntity* entity, const OdDbVoidPtrArray& grips, const OdGeVector3d& offset,
                                    int bitFlags);
  virtual OdResult moveGripPointsAt(OdDbEntity* entity, const OdIntArray& indices, const OdGeVector3d& offset);
  virtual OdResult getStretchPoints(const OdDbEntity* entity, OdGePoint3dArray& stretchPoints);
  virtual OdResult moveStretchPointsAt(OdDbEntity* entity, const OdIntArray& indices, const OdGeVector3d& offset);
  // Snap points sit in the same extension as grips, although the overrules split them between
  // OdDbOsnapOverrule and OdDbGripOverrule.
  virtual OdResult getOsnapPoints(const OdDbEntity* entity, int osnapMode, OdInt32 gsSelectionMark,
                                  const OdGePoint3d& pickPoint, const OdGePoint3d& lastPoint,
                                  const OdGeMatrix3d& viewXform, OdGePoint3dArray& snapPoints);
  virtual OdResult getOsnapPoints(const OdDbEntity* entity, int osnapMode, OdInt32 gsSelectionMark,
                                  const OdGePoint3d& pickPoint, const OdGePoint3d& lastPoint,
                                  const OdGeMatrix3d& viewXform, OdGePoint3dArray& snapPoints,
                                  const OdGeMatrix3d& insertionMat);
  virtual OdResult getGripPointsAtSubentPath(const OdDbEntity* entity, const OdDbFullSubentPath& subPath,
                                             OdDbGripDataPtrArray& grips, double curViewUnitSize, int gripSize,
                                             const OdGeVector3d& curViewDir, OdUInt32 bitFlags);
  virtual OdResult moveGripPointsAtSubentPaths(OdDbEntity* entity, const OdDbFullSubentPathArray& subPaths,
                                               const OdDbVoidPtrArray& appData, const OdGeVector3d& offset,
                                               OdUInt32 bitFlags);
};
typedef OdSmartPtr<OdDbGripPointsPE> OdDbGripPointsPEPtr;

// The intersections of a class with other entities, attached to it as a protocol extension.
// The base answers 3 (not implemented yet) everywhere; the entity defaults call the first pair.
class OdDbEntityIntersectionPE : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbEntityIntersectionPE);

  // thisGsMarker belongs to entity and otherGsMarker to other. Code that passes the question on
  // with the two entities exchanged has to exchange the markers as well.
  virtual OdResult intersectWith(const OdDbEntity* entity, const OdDbEntity* other, OdDb::Intersect intType,
                                 const OdGePlane& projPlane, OdGePoint3dArray& points, OdInt32 thisGsMarker,
                                 OdInt32 otherGsMarker);
  virtual OdResult intersectWith(const OdDbEntity* entity, const OdDbEntity* other, OdDb::Intersect intType,
                                 OdGePoint3dArray& points, OdInt32 thisGsMarker, OdInt32 otherGsMarker);
  // Overriding intersectWith does not change this pair, which goes on giving the base's answer
  // until it is overridden itself.
  virtual OdResult intersectWithThroughPE(const OdDbEntity* entity, const OdDbEntity* other, OdDb::Intersect intType,
                                          const OdGePlane& projPlane, OdGePoint3dArray& points,
                                          OdInt32 thisGsMarker, OdInt32 otherGsMarker);
  virtual OdResult intersectWithThroughPE(const OdDbEntity* entity, const OdDbEntity* other, OdDb::Intersect intType,
                                          OdGePoint3dArray& points, OdInt32 thisGsMarker, OdInt32 otherGsMarker);
};
typedef OdSmartPtr<OdDbEntityIntersectionPE> OdDbEntityIntersectionPEPtr;
