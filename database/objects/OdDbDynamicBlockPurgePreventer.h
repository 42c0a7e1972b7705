// OdDbDynamicBlockPurgePreventer: the representation data of a dynamic block kept in the
// block's extension dictionary. It files like its base but for two steps: a purge does not see
// its block reference, and DXF holds no block id (reading takes the block that owns the
// dictionary the preventer sits in). Registered, like its base, only by its own rxInit.
#pragma once
#include "database/objects/OdDbBlockRepresentationData.h"

class OdDbDynamicBlockPurgePreventer : public OdDbBlockRepresentationData
{
public:
  KIT_RX_DECLARE(OdDbDynamicBlockPurgePreventer);

  ODDB_DECLARE_FILING;

protected:
  explicit OdDbDynamicBlockPurgePreventer(OdDbObjectImpl* impl);
  ~OdDbDynamicBlockPurgePreventer() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbDynamicBlockPurgePreventer> OdDbDynamicBlockPurgePreventerPtr;
