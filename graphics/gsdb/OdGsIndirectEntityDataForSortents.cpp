// The draw-order table data of the drawing databases' accessor.
#include "graphics/gsdb/OdGsIndirectEntityDataForSortents.h"
#include "database/objects/OdDbSortentsTable.h"
#include "graphics/gsdb/OdGsIndirectEntityAccessorForDbDatabase.h"

OdDbStub* OdGsIndirectEntityDataForSortents::blockId(const OdRxObject* table) const
{
  OdDbSortentsTablePtr t = OdGsIndirectEntityAccessorForDbDatabase::objectAs<OdDbSortentsTable>(table);
  return t.isNull() ? nullptr : t->blockId().stub();
}
