// The implementation of the id buffer: its list and the leading byte its DWG record starts
// with. Internal to database/.
#pragma once
#include "database/objects/OdDbObjectImpl.h"
#include "runtime/OdArray.h"

class OdDbIdBufferImpl : public OdDbObjectImpl
{
public:
  OdArray<OdDbObjectId> m_ids;  // in the order added
  OdUInt8 m_leadingByte = 0;    // kept as read; DWG only
};
ODDB_IMPL_OF(OdDbIdBuffer, OdDbIdBufferImpl);
