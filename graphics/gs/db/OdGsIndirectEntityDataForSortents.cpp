// The draw-order table data of the drawing databases' accessor.
#include "graphics/gs/db/OdGsIndirectEntityDataForSortents.h"
#include "database/objects/OdDbSortentsTable.h"
#include "graphics/gs/db/OdGsIndirectEntityAccessorForDbDatabase.h"

OdDbStub* OdGsIndirectEntityDataForSortents::blockId(const OdRxObject* table) const
{
  OdDbSortentsTablePtr t = OdGsIndirectEntityAccessorForDbDatabase::objectAs<OdDbSortentsTable>(table);
  return t.isNull() ? nullptr : t->blockId().stub();
}
