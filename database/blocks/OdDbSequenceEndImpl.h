// The implementation of the sequence end entity. Internal to database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"

class OdDbSequenceEndImpl : public OdDbEntityImpl
{
public:
  // Set while the owner takes its sequence end along: then the erase is not refused.
  bool m_goesWithOwner = false;
};
ODDB_IMPL_OF(OdDbSequenceEnd, OdDbSequenceEndImpl);
