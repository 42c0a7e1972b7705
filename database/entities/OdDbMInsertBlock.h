// OdDbMInsertBlock: the insert of a block repeated in rows and columns. Block, position,
// scale, rotation, normal and attributes are the block reference's.
#pragma once
#include "database/blocks/OdDbBlockReference.h"

class OdDbMInsertBlock : public OdDbBlockReference
{
public:
  KIT_RX_DECLARE(OdDbMInsertBlock);

  // The array, unchecked (drawing takes counts below 1 as 1).
  OdInt16 rowCount() const;
  void setRowCount(OdInt16 rows);
  OdInt16 columnCount() const;
  void setColumnCount(OdInt16 columns);
  double rowSpacing() const;
  void setRowSpacing(double spacing);
  double columnSpacing() const;
  void setColumnSpacing(double spacing);

  // The block once for every element (its spacings along the rotated axes), then the
  // attributes once for every element (not while exploding).
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  // What one element draws of the attributes: each, nested, in the insert's order.
  void drawAttributes(OdGiWorldDraw* worldDraw) const;
  // The block reference's transform (137 leaves the array as it was), then both spacings
  // scaled by the matrix's scale.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // An array does not explode: 4.
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;
  // Always 153.
  OdResult explodeToBlock(OdDbBlockTableRecord* block, OdDbObjectIdArray* ids = nullptr) override;
  // The entity's own: every element of the array, drawn for explode, and no attributes (the
  // block reference's adds its attributes as texts).
  OdResult explodeGeometry(OdRxObjectPtrArray& entitySet) const override;
  // The block reference's audit, then counts below 1 (set to 1 when fixing).
  void audit(OdDbAuditInfo* info) override;

  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  // The groups of the "AcDbMInsertBlock" subclass in place of the block reference's.
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;
  // The block reference's R12 groups with the array's 70, 71, 44 and 45 after them.
  void writeDxfFieldsR12(OdDbDxfFiler* filer) const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbMInsertBlock(OdDbObjectImpl* impl);
  ~OdDbMInsertBlock() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbMInsertBlock> OdDbMInsertBlockPtr;
