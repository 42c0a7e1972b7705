// The implementation of the purge preventer: the fields of the representation data. Internal
// to database/.
#pragma once
#include "database/objects/OdDbBlockRepresentationDataImpl.h"

class OdDbDynamicBlockPurgePreventerImpl : public OdDbBlockRepresentationDataImpl
{
};
ODDB_IMPL_OF(OdDbDynamicBlockPurgePreventer, OdDbDynamicBlockPurgePreventerImpl);
