// Copying objects within one database or into another through an id map: the drivers, the
// per-object step and the translation pass.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdArray.h"

class OdDbBlockTableRecord;
class OdDbDatabase;
class OdDbIdMapping;
class OdString;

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

// One object of the source into an owner of the map's destination, as a wblock clone does it:
// the object's source owner maps onto the owner unless it has a copy already, and the copy
// (or the copy made before) belongs to the owner. An id that does not open is skipped.
void odDbWblockObjectIntoOwner(OdDbIdMapping& map, const OdDbObjectId& id, const OdDbObjectId& owner);

// The bracket of a copy once its map is in use: the translation step sends
// beginDeepCloneXlation, translates and sends endDeepClone; leaving the scope any other way
// (an exception) sends abortDeepClone, unless the translation was deferred on purpose.
class OdDbDeepCloneScope
{
public:
  explicit OdDbDeepCloneScope(OdDbIdMapping& map) : m_map(map) {}
  ~OdDbDeepCloneScope();
  OdDbDeepCloneScope(const OdDbDeepCloneScope&) = delete;
  OdDbDeepCloneScope& operator=(const OdDbDeepCloneScope&) = delete;
  // Translation and the end of the copy in one step.
  void translate();
  // The two halves of translate(), for work that comes between them: a failure after the
  // first still ends the copy as aborted.
  void translateIds();
  void end();
  void defer() { m_open = false; }

private:
  OdDbIdMapping& m_map;
  bool m_open = true;
};

// A block whose name begins with "*Paper_Space" (letter case ignored) is a paper-space block.
bool odDbIsPaperSpaceBlockName(const OdString& name);
// The model space, a paper-space block or a block that a layout owns.
bool odDbIsLayoutBlock(const OdDbBlockTableRecord* block);
