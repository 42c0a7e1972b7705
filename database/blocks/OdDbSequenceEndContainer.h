// The steps every owner of a list of sub-entities closed by a sequence end shares (2D and 3D
// polylines, meshes, block references): appending, walking, the closing sequence end, DWG and
// DXF filing of the list. The owner passes its list part and says which classes it admits.
// Internal to database/.
#pragma once
#include "database/objects/OdDbObject.h"

class DwgReader;
class OdDbAuditInfo;
class DwgWriter;
class OdDbDxfFiler;
class OdDbEntity;
class OdDbObjectIterator;
class OdDbSequenceEnd;
class OdEntitySeqEndContainer;
class OdRxClass;
typedef OdSmartPtr<OdDbObjectIterator> OdDbObjectIteratorPtr;
typedef OdSmartPtr<OdDbSequenceEnd> OdDbSequenceEndPtr;

// Whether the owner may hold a sub-entity of the class.
typedef bool (*OdDbSubEntityTest)(const OdRxClass* cls);

// Adds the entity right after the entity of `after` (at the start for a null id) or, with
// atEnd, at the end. OdError eNullObjectPointer for no entity, eIllegalEntityType for a class
// the owner refuses. An entity without an id joins the owner's database with the owner as its
// owner when the owner is resident; the entity's id. An owner that is not resident holds the
// entity by reference until it joins a database, and the result is the null id; then an
// entity or an `after` with an id gives eOwnerNotInDatabase, a list that holds ids already
// eObjectNotInDatabase.
OdDbObjectId odDbAddSubEntity(OdEntitySeqEndContainer& list, OdDbObject* owner, OdDbEntity* entity,
                              OdDbSubEntityTest admits, bool atEnd, const OdDbObjectId& after = OdDbObjectId());
// A walk over the sub-entities (a copy of the list) from the start or the end; over the held
// entities while the owner is not resident.
OdDbObjectIteratorPtr odDbSubEntityIterator(const OdEntitySeqEndContainer& list, bool atBeginning = true,
                                            bool skipErased = true);
// The first sub-entity that is not erased; null when there is none.
OdDbObjectId odDbFirstLiveSubEntity(const OdEntitySeqEndContainer& list);
// Takes the first entry equal to the id out of the list and answers it; OdError
// eInvalidIndex when the list does not hold it.
OdDbObjectId odDbRemoveSubEntity(OdEntitySeqEndContainer& list, const OdDbObjectId& id);
// The live entry after the id, the sequence end after the last one, null after the sequence
// end and for an id the list does not hold.
OdDbObjectId odDbNextSubEntityOrSeqEnd(OdEntitySeqEndContainer& list, const OdDbObjectId& id);
// The list becomes the live ids of the other list, in order (entities held are let go).
void odDbCopySubEntityIds(OdEntitySeqEndContainer& list, const OdEntitySeqEndContainer& other);
// The list becomes clones of the other list's live entities, each added as a new sub-entity of
// the owner. The class-mismatch error for a clone that is no entity.
void odDbCloneSubEntities(OdEntitySeqEndContainer& list, OdDbObject* owner, const OdEntitySeqEndContainer& other,
                          OdDbSubEntityTest admits);
// The sequence end opened in the mode; null for a null id or a failed open. An object of
// another class raises the class-mismatch error.
OdDbSequenceEndPtr odDbOpenSequenceEnd(const OdEntitySeqEndContainer& list, OdDbObject::OpenMode mode);
// The close step: an owner that is resident and not erased and has no sequence end gets a
// new one with its properties, owned by it. True when one was made.
bool odDbCloseSubEntities(OdEntitySeqEndContainer& list, const OdDbObject* owner);

// Erases the sequence end (opened for write) of an owner that goes: the one erase a
// sequence end does not refuse.
void odDbEraseSequenceEnd(OdEntitySeqEndContainer& list);

// The list's audit, which owners run before their own checks. Entries that repeat an id
// already seen ("Multiple entries of reference") or hold a class the owner refuses ("Invalid
// subentity type") are reported on the owner and, when fixing, taken out of the list. With
// needsSequenceEnd, a sequence end that cannot be opened as one is reported ("Entry object
// SEQEND") and, when fixing, made anew. The owner is opened for write by the caller when the
// audit fixes errors.
void odDbAuditSubEntities(OdDbAuditInfo* info, OdEntitySeqEndContainer& list, OdDbObject* owner,
                          OdDbSubEntityTest admits, bool needsSequenceEnd);

// DWG: files of releases up to 2000 carry the first and last id (soft pointers; the chain
// runs through the entities' links), later files the count and every id (hard owner). Copy
// filers write count and ids and skip them when reading; undo filers carry nothing; other
// filers carry count and ids. Then the sequence end (hard owner; null for copies).
void odDbFileSubEntities(DwgReader& io, OdEntitySeqEndContainer& list);
void odDbFileSubEntities(DwgWriter& io, const OdEntitySeqEndContainer& list);
// Lists kept as the first and last id of a chain become the full list by following the
// entities' next links (as far as the entities are loaded).
void odDbResolveSubEntityChain(OdEntitySeqEndContainer& list);

// DXF, file filers only: the record of each sub-entity, then the sequence end's.
void odDbWriteSubEntitiesDxf(OdDbDxfFiler* filer, const OdEntitySeqEndContainer& list);
// After the owner's record: records through the filer's loader up to "SEQEND" (any case),
// which becomes the owner's sequence end; the end of the section or block ("ENDSEC",
// "ENDBLK", "EOF") ends the list without one (left unread). A record of a class the owner refuses is reported
// and dropped. Nothing for the bag filer. OdError eBadDxfSequence when a group other than 0 follows a
// record, or when there is no loader to read the records.
OdResult odDbReadSubEntitiesDxf(OdDbDxfFiler* filer, OdEntitySeqEndContainer& list, OdDbObject* owner,
                                OdDbSubEntityTest admits);
// Where the filer stands; all bits set for a filer that cannot tell.
OdUInt64 odDbDxfPosition(OdDbDxfFiler* filer);
// Passes over the record that comes next (its group 0 and every group up to the next 0).
void odDbSkipDxfRecord(OdDbDxfFiler* filer);
// Reads the sequence-end record that comes next through the loader and makes it the owner's.
// The class-mismatch error when the record is not an entity.
void odDbTakeSequenceEndDxf(OdDbDxfFiler* filer, OdEntitySeqEndContainer& list, OdDbObject* owner);
