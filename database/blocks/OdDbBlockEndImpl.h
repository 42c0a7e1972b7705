// The implementation of the block end entity. Internal to database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"

class OdDbBlockEndImpl : public OdDbEntityImpl
{
};
ODDB_IMPL_OF(OdDbBlockEnd, OdDbBlockEndImpl);
