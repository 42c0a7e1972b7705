// OdDbPointRef: a reference from a dimension's definition point to the geometry it follows.
// References are no database objects: they live inside the dimension's association object
// (OdDbDimAssoc) and are filed as part of its record.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdArray.h"
#include "runtime/OdResult.h"
#include "runtime/OdRxObject.h"

class OdDbDwgFiler;
class OdDbDxfFiler;
class OdDbIdMapping;
class OdGePoint3d;

class OdDbPointRef : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbPointRef);

  // The point that the reference gives for the geometry as it is now.
  virtual OdResult evalPoint(OdGePoint3d& point) = 0;
  // The path of the main (main true) or intersect geometry.
  virtual OdResult getEntities(OdArray<OdDbObjectId>& ids, bool main) const = 0;
  // The geometry the reference names is erased.
  virtual bool isGeomErased() const = 0;
  // The reference's geometry lies in the external reference inserted as blockRefId.
  virtual bool isXrefObj(OdArray<OdDbObjectId>& ids, OdArray<OdDbObjectId>& xrefIds, bool main) const = 0;
  // Brings the paths into external references up to date after a reload.
  virtual OdResult updateXrefSubentPath() = 0;
  // Moves the paths to the copies that a clone made.
  virtual OdResult updateSubentPath(OdDbIdMapping& mapping) = 0;

  // The record of the reference inside its association object's record.
  virtual void writeDwg(OdDbDwgFiler* filer) const = 0;
  virtual OdResult readDwg(OdDbDwgFiler* filer) = 0;
  virtual void writeDxf(OdDbDxfFiler* filer) const = 0;
  virtual OdResult readDxf(OdDbDxfFiler* filer) = 0;
  virtual void setFlag(bool flag) = 0;

protected:
  OdDbPointRef();
  ~OdDbPointRef() override;
};
typedef OdSmartPtr<OdDbPointRef> OdDbPointRefPtr;
