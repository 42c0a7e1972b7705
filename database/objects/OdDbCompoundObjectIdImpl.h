// OdDbCompoundObjectIdImpl: the exchangeable implementation behind a compound object id
// (registered as "AcDbImpCompoundObjectId").
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdArray.h"
#include "runtime/OdRxObject.h"

class OdDbDatabase;
class OdDbDwgFiler;
class OdDbDxfFiler;
class OdDbIdMapping;
class OdGeMatrix3d;

class OdDbCompoundObjectIdImpl : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbCompoundObjectIdImpl);
  ~OdDbCompoundObjectIdImpl() override;

  virtual bool isEqualTo(const OdDbCompoundObjectIdImpl* other) const = 0;
  virtual OdDbObjectId topId() const = 0;
  // OdError_InvalidIndex without entries.
  virtual OdDbObjectId leafId() const = 0;
  virtual bool isSimpleObjectId() const = 0;
  virtual OdResult dwgIn(OdDbDwgFiler* filer) = 0;
  virtual OdResult dwgOut(OdDbDwgFiler* filer) const = 0;
  virtual OdResult dxfIn(OdDbDxfFiler* filer) = 0;
  virtual OdResult dxfOut(OdDbDxfFiler* filer) const = 0;
  // The source is an implementation or a compound id whose full path is taken.
  virtual void setFrom(const OdRxObject* source, OdDbDatabase* database) = 0;
  virtual void set(const OdDbObjectId& id, OdDbDatabase* database) = 0;
  virtual void setPath(const OdDbObjectId& leafId, const OdArray<OdDbObjectId>& path, OdDbDatabase* database) = 0;
  // eInvalidIndex without entries.
  virtual OdResult getFullPath(OdArray<OdDbObjectId>& ids) const = 0;
  virtual OdResult getPath(OdArray<OdDbObjectId>& ids) const = 0;
  virtual void setFullPath(const OdArray<OdDbObjectId>& ids, OdDbDatabase* database) = 0;
  virtual bool remap(const OdDbIdMapping& idMapping) = 0;
  // The number of transforms combined.
  virtual int getTransform(OdGeMatrix3d& matrix) const = 0;

protected:
  OdDbCompoundObjectIdImpl();
};
typedef OdSmartPtr<OdDbCompoundObjectIdImpl> OdDbCompoundObjectIdImplPtr;
