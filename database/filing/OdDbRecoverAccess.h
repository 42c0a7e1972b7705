// What the DWG recovery repairs in a drawing beyond its public interface: the root ids of the
// database in their slots, the lists of the symbol tables, the space slots of the block table
// and the ByBlock and ByLayer slots of the linetype table. Answered by the database
// implementation, so that the recovery needs none of its Impl headers.
#pragma once
#include "database/core/database/OdDbDatabaseSlots.h"
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdArray.h"
#include "runtime/OdString.h"

class OdDbDatabase;
class OdDbObject;

namespace OdDbRecoverAccess
{
// The database's id slots, to be read and repaired in place.
OdDbObjectId& tableIdSlot(OdDbDatabase* database, OdDbTableIndex index);
OdDbObjectId& dictionaryIdSlot(OdDbDatabase* database, OdDbDictionaryIndex index);
OdDbObjectId& cachedIdSlot(OdDbDatabase* database, OdDbCachedIndex index);
OdDbObjectId& namedObjectsDictionaryIdSlot(OdDbDatabase* database);
// The paper-space block id the DWG header record named.
OdDbObjectId recordedPaperSpaceId(const OdDbDatabase* database);

// A symbol table's list: the ids in list order, an id listed under a name (at the name's place
// in the name index), an id taken out, and the position of an id (-1: not listed).
OdArray<OdDbObjectId> listedIds(const OdDbObject* table);
void listId(OdDbObject* table, const OdString& name, const OdDbObjectId& id);
void unlistId(OdDbObject* table, const OdDbObjectId& id);
OdInt32 indexOfId(const OdDbObject* table, const OdDbObjectId& id);
// The block table's model (true) or paper space slot, apart from its list.
OdDbObjectId spaceSlotId(const OdDbObject* blockTable, bool model);
void setSpaceSlotId(OdDbObject* blockTable, bool model, const OdDbObjectId& id);
// The linetype table's ByBlock (true) or ByLayer slot, apart from its list.
OdDbObjectId& linetypeSlot(OdDbObject* linetypeTable, bool byBlock);
}  // namespace OdDbRecoverAccess
