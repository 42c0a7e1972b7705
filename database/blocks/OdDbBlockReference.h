// OdDbBlockReference: the insert of a block: which block, where, scaled, rotated and on
// which normal.
#pragma once
#include "database/entities/OdDbEntity.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeScale3d.h"
#include "geometry/OdGeVector3d.h"

class OdDbBlockReference : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbBlockReference);

  // Queries raise OdError 61 unless open for read, setters 62 unless open for write.
  OdDbObjectId blockTableRecord() const;
  // Takes the reference out of the old block's list of references and enters it in the new
  // block's list (when the block opens and the reference has an id).
  virtual void setBlockTableRecord(const OdDbObjectId& blockId);
  OdGePoint3d position() const;
  virtual void setPosition(const OdGePoint3d& position);
  OdGeScale3d scaleFactors() const;
  // OdError 5 unless each component is within (1e-15, 1e99) in size; 137 when the block
  // allows only uniform scaling and the components differ in size by more than 1e-10.
  virtual void setScaleFactors(const OdGeScale3d& scale);
  double rotation() const;
  // Kept in [0, 2 pi]; a size above 1e15 becomes 0.
  virtual void setRotation(double rotation);
  OdGeVector3d normal() const;
  // Stored as a unit vector; the position keeps its place in the plane of the normal.
  virtual void setNormal(const OdGeVector3d& normal);

  // After a change, a reference not yet in its block's list of references enters it.
  void subClose() override;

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
