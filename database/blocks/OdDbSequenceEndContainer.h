// The DXF reading every owner of a list of sub-entities closed by a sequence end shares (2D
// and 3D polylines, meshes, block references), and the sequence end's erase with its owner.
// Internal to database/.
#pragma once
#include "database/blocks/OdEntitySeqEndContainer.h"

class DwgReader;
class DwgWriter;
class OdDbDxfFiler;

// Erases the sequence end (opened for write) of an owner that goes: the one erase a
// sequence end does not refuse.
void odDbEraseSequenceEnd(OdEntitySeqEndContainer& list);

// After the owner's record: records through the filer's loader up to "SEQEND" (any case),
// which becomes the owner's sequence end; the end of the section or block ("ENDSEC",
// "ENDBLK", "EOF") ends the list without one (left unread). A record of a class the owner refuses is reported
// and dropped. Nothing for the bag filer. OdError eBadDxfSequence when a group other than 0 follows a
// record, or when there is no loader to read the records.
OdResult odDbReadSubEntitiesDxf(OdDbDxfFiler* filer, OdEntitySeqEndContainer& list, OdDbObject* owner);
// The list and its sequence end in DWG (OdEntitySeqEndContainer::dwgIn and dwgOut), for
// filing sequences written once for both directions.
void odDbFileSubEntities(DwgReader& io, OdEntitySeqEndContainer& list);
void odDbFileSubEntities(DwgWriter& io, const OdEntitySeqEndContainer& list);
// Where the filer stands; all bits set for a filer that cannot tell.
OdUInt64 odDbDxfPosition(OdDbDxfFiler* filer);
// Passes over the record that comes next (its group 0 and every group up to the next 0).
void odDbSkipDxfRecord(OdDbDxfFiler* filer);
// Reads the sequence-end record that comes next through the loader and makes it the owner's.
// The class-mismatch error when the record is not an entity.
void odDbTakeSequenceEndDxf(OdDbDxfFiler* filer, OdEntitySeqEndContainer& list, OdDbObject* owner);
