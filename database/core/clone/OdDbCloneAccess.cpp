// The id mapping as the object model asks it during deep clone and wblock.
#include "database/core/database/OdDbDatabaseAccess.h"

#include "database/core/clone/OdDbIdMapping.h"
#include "database/core/clone/OdDbIdMappingImpl.h"
#include "database/objects/OdDbCloneIdPair.h"
#include "database/objects/OdDbObject.h"

bool OdDbAccess::idMapLookup(OdDbIdMapping* mapping, OdDbCloneIdPair& pair)
{
  if (!mapping) return false;
  OdDbIdMapEntry entry(pair.key, pair.value, pair.cloned, pair.ownerTranslated, pair.primary);
  if (!mapping->lookup(entry)) return false;
  pair.value = entry.value();
  pair.cloned = entry.isCloned();
  pair.ownerTranslated = entry.isOwnerXlated();
  pair.primary = entry.isPrimary();
  return true;
}

void OdDbAccess::idMapAssign(OdDbIdMapping* mapping, const OdDbCloneIdPair& pair)
{
  if (mapping) mapping->assign(OdDbIdMapEntry(pair.key, pair.value, pair.cloned, pair.ownerTranslated, pair.primary));
}

OdDbDatabase* OdDbAccess::idMapDestination(OdDbIdMapping* mapping)
{
  return mapping ? mapping->destinationDatabase() : nullptr;
}

int OdDbAccess::idMapContext(OdDbIdMapping* mapping) { return mapping ? mapping->deepCloneContext() : 8; }

int OdDbAccess::idMapDuplicateRecordCloning(OdDbIdMapping* mapping)
{
  return mapping ? mapping->duplicateRecordCloning() : 1;
}

OdDbObjectId OdDbAccess::idMapXrefBlockId(OdDbIdMapping* mapping)
{
  const OdDbIdMappingImpl* impl = dynamic_cast<const OdDbIdMappingImpl*>(mapping);
  return impl ? impl->xrefBlockId() : OdDbObjectId();
}
bool OdDbAccess::idMapFlag(OdDbIdMapping*) { return false; }
