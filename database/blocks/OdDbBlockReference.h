// OdDbBlockReference: the insert of a block: which block, where, scaled, rotated and on
// which normal.
#pragma once
#include "database/entities/OdDbEntity.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeScale3d.h"
#include "geometry/OdGeVector3d.h"

class OdDbAttribute;
class OdDbObjectIterator;
class OdDbSequenceEnd;
typedef OdSmartPtr<OdDbObjectIterator> OdDbObjectIteratorPtr;
typedef OdSmartPtr<OdDbSequenceEnd> OdDbSequenceEndPtr;

class OdDbBlockReference : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbBlockReference);

  // Queries raise OdError eNotOpenedForRead unless open for read, setters eNotOpenedForWrite unless open for write.
  OdDbObjectId blockTableRecord() const;
  // Takes the reference out of the old block's list of references and enters it in the new
  // block's list (when the block opens and the reference has an id).
  virtual void setBlockTableRecord(const OdDbObjectId& blockId);
  OdGePoint3d position() const;
  virtual void setPosition(const OdGePoint3d& position);
  OdGeScale3d scaleFactors() const;
  // OdError eInvalidInput unless each component is within (1e-15, 1e99) in size; eCannotTransformByNonUniformScalingMatrix when the block
  // allows only uniform scaling and the components differ in size by more than 1e-10.
  virtual void setScaleFactors(const OdGeScale3d& scale);
  double rotation() const;
  // Kept in [0, 2 pi]; a size above 1e15 becomes 0.
  virtual void setRotation(double rotation);
  OdGeVector3d normal() const;
  // Stored as a unit vector; the position keeps its place in the plane of the normal.
  virtual void setNormal(const OdGeVector3d& normal);

  // Decomposes the matrix into position, scale, rotation and normal: 5 unless its axes are
  // mutually perpendicular, 137 when the block allows only uniform scaling and the matrix
  // scales unevenly.
  virtual OdResult setBlockTransform(const OdGeMatrix3d& xform);
  // Whether explode treats the reference as a plain block reference: false here.
  virtual bool treatAsOdDbBlockRefForExplode() const;
  // 138 without an id, 4 when scaled unevenly, 187 when the owner is no block that opens for
  // write; else the explode into the owner.
  virtual OdResult explodeToOwnerSpace() const;

  // Through the explode collector: the block's entities, each a copy under the block
  // transform (one that cannot take it in its parts), without the attributes; 153 when the
  // block is not explodable or nothing was made.
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;
  // The block's entities as subExplode gives them, on the reference's layer, linetype,
  // lineweight and colour where theirs are layer "0" or by block, then one text per attribute
  // (hidden by ATTMODE as the attribute is); 0.
  OdResult explodeGeometry(OdRxObjectPtrArray& entitySet) const override;
  // Clones the block's entities (from an external reference's drawing for an external block)
  // into the target under the block transform, their ids to ids when given. Entities that an
  // uneven transform cannot move are copied, else exploded, else kept in a new "*E" block that
  // a new reference in the target inserts with the transform. OdError eNullObjectPointer without a target, 122
  // without a source drawing, 5 when the target is in no drawing; 153 when the block is not
  // explodable or nothing reached the target (what was made is erased again); an error raised
  // while cloning comes back as its code.
  OdResult explodeToBlock(OdDbBlockTableRecord* target, OdDbObjectIdArray* ids = nullptr) override;

  // Rotation about the normal, the normal's plane, the scale; the block's base point goes
  // to the position.
  OdGeMatrix3d blockTransform() const;

  // The owned attributes: appending returns the attribute's id (Null while the reference is
  // in no database); the walk skips erased attributes.
  OdDbObjectId appendAttribute(OdDbAttribute* attribute);
  OdDbObjectIteratorPtr attributeIterator(bool atBeginning = true, bool skipErased = true) const;
  // The sequence end of the attributes; null when there is none or it does not open.
  OdDbSequenceEndPtr openSequenceEnd(OpenMode mode);

  // The entity's traits; the reference is drawn as a compound object (flag 4 added).
  OdUInt32 subSetAttributes(OdGiDrawableTraits* traits) const override;
  // The block's entities under the block transform, then the attributes (not while
  // exploding); true.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  void subViewportDraw(OdGiViewportDraw* viewportDraw) const override;
  bool isPlanar() const override;
  // The plane through the block transform's origin spanned by its X and Y axes; 4 when the
  // block does not open.
  OdResult getPlane(OdGePlane& plane, int& planarity) const override;
  // Only uniformly scaled orthogonal matrices (else 137); the attributes follow.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const override;
  // The block's entities under the block transform and the attributes; 35 when empty.
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  // The extents of the reference transformed: its block's entities under the transformation
  // after the block transform, and its attributes under the transformation.
  OdResult geomExtentsBestFit(OdGeExtents3d& extents, const OdGeMatrix3d& xform) const;
  OdResult subGetCompoundObjectTransform(OdGeMatrix3d& xform) const override;
  // Picking through the reference: the stack lists the picked entity first, then the
  // references it was reached through, innermost first. The request goes to that entity; no
  // stack gives 5, an empty one raises 28, a null first id 21, a first id that does not open
  // as an entity or opens as a block reference 5.
  OdResult subGetSubentPathsAtGsMarker(OdDb::SubentType type, OdInt32 gsMark, const OdGePoint3d& pickPoint,
                                       const OdGeMatrix3d& viewXform, OdDbFullSubentPathArray& subentPaths,
                                       const OdDbObjectIdArray* entAndInsertStack) const override;
  // The markers of the path's last entity, asked of it; for the reference itself only its own
  // sub-entity (type 0: its index as the marker, none for index 0). 5 for an empty path or a
  // last id that does not open as an entity, 21 for a null one, 25 for another sub-entity type
  // of the reference or another block reference.
  OdResult subGetGsMarkersAtSubentPath(const OdDbFullSubentPath& subPath, OdArray<OdInt32>& gsMarkers) const override;

  // After a change: the attributes get their sequence end, and a reference not yet in its
  // block's list of references enters it.
  void subClose() override;
  // The new object takes the reference's place in the block's list of references.
  void handOverHook(OdDbObject* newObject) override;
  // The entity audit, the attributes, the scale, then the block: an erased block is
  // un-erased, a missing one replaced by a generated block; when fixing, the reference is
  // entered in its block's list anew.
  void audit(OdDbAuditInfo* info) override;

  ODDB_DECLARE_FILING_R12;
  // The record, then the attribute records that follow it up to their sequence end.
  OdResult readDxf(OdDbDxfFiler* filer) override;
  void writeDxf(OdDbDxfFiler* filer) const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbBlockReference(OdDbObjectImpl* impl);
  ~OdDbBlockReference() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbBlockReference> OdDbBlockReferencePtr;

// The angle in [0, 2 pi] (exactly 2 pi stays); false, with 0, for a size above 1e15.
bool odDbNormalizeAngle(double& angle);
