// OdDbProxyEntityData: the move a proxy entity was given while its class was missing, kept in
// the entity's extension dictionary under "ACAD_PROXY_DATA". When the entity is read as its
// own class again, odDbApplyPendingProxyTransform moves it by that and drops the record.
#pragma once
#include "database/objects/OdDbObject.h"
#include "geometry/OdGeMatrix3d.h"

class OdDbProxyEntityData : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbProxyEntityData);

  OdGeMatrix3d pendingTransform() const;
  void setPendingTransform(const OdGeMatrix3d& transform);

  // DWG: the 16 values row by row. DXF: the same under 41 to 56; 50 to 56 are angle codes,
  // so those values go through the filer's angle steps (degrees in the file).
  ODDB_DECLARE_FILING;

protected:
  explicit OdDbProxyEntityData(OdDbObjectImpl* impl);
  ~OdDbProxyEntityData() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbProxyEntityData> OdDbProxyEntityDataPtr;

class OdDbEntity;
// The key of the record in an entity's extension dictionary.
extern const OdChar* const kOdDbProxyDataKey;
// For an entity read as its own class: moves it by the record kept under "ACAD_PROXY_DATA"
// (OdError_NotThatKindOfClass for a record of another class) and erases the record; then the
// extension dictionary goes when it is empty. Nothing for a proxy entity or an entity without
// an extension dictionary.
void odDbApplyPendingProxyTransform(OdDbEntity* entity);
