// Copying objects within one database or into another through an id map: the drivers, the
// per-object step and the translation pass.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdArray.h"

class OdDbDatabase;
class OdDbIdMapping;

typedef OdArray<OdDbObjectId> OdDbObjectIdArray;

// Copies the listed objects of the database under an owner of the same database. 188 for a
// null owner, 40 for an owner or a used map of another database, 63 for a map of another kind.
void odDbDeepCloneObjects(OdDbDatabase* database, const OdDbObjectIdArray& ids, const OdDbObjectId& owner,
                          OdDbIdMapping& map, bool deferTranslation);
// Copies the listed objects of the database under an owner of another (or the same)
// database. 188 for a null owner, 122 without a destination, 40 for a destination other than
// the owner's, 5 for a duplicate record cloning code other than 1, 2, 4 or 5.
void odDbWblockCloneObjects(OdDbDatabase* database, const OdDbObjectIdArray& ids, const OdDbObjectId& owner,
                            OdDbIdMapping& map, OdInt32 duplicateRecordCloning, bool deferTranslation);
// Owner translation, reference translation and the discarding of orphans and replaced copies.
void odDbTranslateIdMap(OdDbIdMapping& map);
