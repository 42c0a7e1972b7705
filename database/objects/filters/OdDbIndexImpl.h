// The implementation of the index base: the time stamp of the last update, in local time.
// Internal to database/.
#pragma once
#include "database/objects/OdDbObjectImpl.h"
#include "runtime/time/OdDbDateTime.h"

class OdDbIndexImpl : public OdDbObjectImpl
{
public:
  OdDbDateTime m_timeStamp;  // day 0, 0 ms when new
};
ODDB_IMPL_OF(OdDbIndex, OdDbIndexImpl);
