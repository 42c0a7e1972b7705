// Checking entities out through the kit's long-transaction manager, for the tests.
#pragma once
#include <initializer_list>
#include "database/core/clone/OdDbIdMapping.h"
#include "database/services/OdApLongTransactionManager.h"
#include "runtime/OdArray.h"

// The entities checked out into the destination block; 254 without a manager.
inline OdResult checkOutInto(const OdDbObjectId& destination, std::initializer_list<OdDbObjectId> entities,
                             OdDbObjectId& longTransactionId, OdDbIdMapping& refused)
{
  OdApLongTransactionManager* manager = odApLongTransactionManager();
  if (!manager) return eNotInitializedYet;
  OdArray<OdDbObjectId> ids;
  for (const OdDbObjectId& id : entities) ids.append(id);
  return manager->checkOut(longTransactionId, ids, destination, refused);
}
