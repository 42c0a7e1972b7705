// The reference translation of the copy operations: the filer that turns the references of a
// copy from source ids into destination ids through an id map, and the pre-seeding of a map
// with the database-level objects both drawings already have.
#pragma once
#include "database/objects/OdDbDwgMemoryFiler.h"

class OdDbIdMapping;
class OdDbObject;
class OdDbDatabase;

// The id that a reference read back into a copy becomes: null stays null; a mapped id becomes
// its entry's value (null when the entry has none); an unmapped id stays when it belongs to the
// filer's database and becomes null when it belongs to any other.
OdDbObjectId odDbTranslateCloneReference(const OdDbIdMapping& map, const OdDbObjectId& id,
                                         const OdDbDatabase* filerDatabase);

// A translating filer (kind 4) over memory: ids are written as they are and translated through
// the map when read back.
class OdDbCloneXlateFiler : public OdDbDwgMemoryFiler
{
public:
  explicit OdDbCloneXlateFiler(const OdDbIdMapping* map = nullptr);
  void setMap(const OdDbIdMapping* map) { m_pMap = map; }

  OdDbObjectId readSoftOwnershipId() override;
  OdDbObjectId readHardOwnershipId() override;
  OdDbObjectId readHardPointerId() override;
  OdDbObjectId readSoftPointerId() override;

private:
  OdDbObjectId translated(const OdDbObjectId& id) const;
  const OdDbIdMapping* m_pMap;
};

// Translates one copy open for write: nothing for a copy not marked as filled by copy;
// otherwise its data is written with the source database as the filer's, read back with the
// destination's (the source's when the map has none), the mark is cleared and the
// graphics-modified flag is given back its former value.
void odDbTranslateCopy(const OdDbIdMapping& map, OdDbObject* copy);

// Pre-seeds the map with (source object -> destination object, not cloned, owner translated)
// for the tables, the named-objects dictionary and the standard dictionaries of both databases.
// Nothing when source and destination are one database, when there is no destination, or when
// the source database's own id is already mapped as cloned; 122 without a source.
void odDbMapDatabaseObjects(OdDbIdMapping* map);
