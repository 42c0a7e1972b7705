// OdDbImpBlockRefPathObjectId: the compound-id implementation that keeps the path as entries
// (flags, origin, id), registered as "AcDbImpBlockRefPathObjectId".
#pragma once
#include "database/objects/OdDbCompoundObjectIdImpl.h"

class OdDbImpBlockRefPathObjectId : public OdDbCompoundObjectIdImpl
{
public:
  KIT_RX_DECLARE(OdDbImpBlockRefPathObjectId);
  ~OdDbImpBlockRefPathObjectId() override;

  struct Entry
  {
    OdUInt8 flags = 0;   // 0 in every entry made here; filed and compared
    OdUInt8 origin = 1;  // 1: in the path's reference database; 2: in another
    OdDbObjectId id;     // a block reference, or the leaf in the last entry
  };
  const OdArray<Entry>& entries() const { return m_entries; }

  bool isEqualTo(const OdDbCompoundObjectIdImpl* other) const override;
  OdDbObjectId topId() const override;
  OdDbObjectId leafId() const override;
  bool isSimpleObjectId() const override { return m_entries.size() < 2; }
  OdResult dwgIn(OdDbDwgFiler* filer) override;
  OdResult dwgOut(OdDbDwgFiler* filer) const override;
  OdResult dxfIn(OdDbDxfFiler* filer) override;
  OdResult dxfOut(OdDbDxfFiler* filer) const override;
  void setFrom(const OdRxObject* source, OdDbDatabase* database) override;
  void set(const OdDbObjectId& id, OdDbDatabase* database) override;
  void setPath(const OdDbObjectId& leafId, const OdArray<OdDbObjectId>& path, OdDbDatabase* database) override;
  OdResult getFullPath(OdArray<OdDbObjectId>& ids) const override;
  OdResult getPath(OdArray<OdDbObjectId>& ids) const override;
  void setFullPath(const OdArray<OdDbObjectId>& ids, OdDbDatabase* database) override;
  bool remap(const OdDbIdMapping& idMapping) override;
  int getTransform(OdGeMatrix3d& matrix) const override;

protected:
  OdDbImpBlockRefPathObjectId();

private:
  OdArray<Entry> m_entries;
};
typedef OdSmartPtr<OdDbImpBlockRefPathObjectId> OdDbImpBlockRefPathObjectIdPtr;
