// The implementation of the block representation data: version and block id. Internal to
// database/.
#pragma once
#include "database/objects/OdDbObjectImpl.h"
#include "runtime/OdRxObject.h"

class OdDbBlockRepresentationDataImpl : public OdDbObjectImpl
{
public:
  OdInt16 m_version = 1;  // DXF 70
  OdDbObjectId m_blockId;  // DXF 340
  // Released with the implementation; neither set nor filed here.
  OdRxObjectPtr m_cache;
};
ODDB_IMPL_OF(OdDbBlockRepresentationData, OdDbBlockRepresentationDataImpl);
