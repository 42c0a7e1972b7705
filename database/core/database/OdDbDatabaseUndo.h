// Undo records of the drawing database itself: the class tag of OdDbDatabase, a signed
// 16-bit opcode, then the replaced values.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "platform/PlatformTypes.h"

class OdCmColor;
class OdDbBlockTableRecord;
class OdDbDatabase;
class OdDbDwgFiler;

// Opcodes of the records written here.
enum OdDbDatabaseUndoOp : OdInt16
{
  kUndoFormatVersion = 1,
  kUndoLayoutSwitch = 2,
  kUndoXrefLoad = 3,
  kUndoXrefUnload = 4,
  kUndoDimVarList = 5,
  kUndoModelSpaceUcs = 6,
  kUndoPaperSpaceUcs = 7,
  kUndoDimStyle = 8,
  kUndoTextStyle = 9,
  kUndoTextSize = 10,
  kUndoLongTransaction = 11,
  kUndoAttachedObject = 12,
  kUndoXrefStart = 13,
  kUndoAnnotationScale = 135,
  kUndoUsers1 = 254,
  kUndoBindType = 259,
  kUndoFirstDimVar = 260,
  kUndoPosition = 0,
  kUndoGroupPassed = -1,
  kUndoGroupStart = -2,
  kUndoMark = -3,
  kUndoMarkReplay = -4,
  kUndoGroupStartReplay = -5,
};

// Bits of the database state word that the undo machinery reads and sets.
enum OdDbDatabaseUndoState : OdUInt32
{
  kDbUndoGroupOpen = 0x08,
  kDbUndoBackToMark = 0x20,
  kDbUndoGroupPassed = 0x80,
};

// Installs the database's undo filer (null removes it); the database holds a reference.
// The new filer holds no object record yet.
void odDbSetUndoFiler(OdDbDatabase* database, OdDbDwgFiler* filer);

class OdDbObject;
// The object-record header that the write check of an object of the database writes before
// the object's changes: the stream position of the previous record (int32, -1 for the
// first), the object's id (soft pointer) and whether its full state follows (bool); with
// the full state the object as its DWG filing writes it follows at once.
void odDbStartObjectUndoRecord(OdDbDatabase* database, OdDbDwgFiler* filer, OdDbObject* object, bool fullState);
// The database's undo filer ready for one partial record of the object (null when nothing is
// recorded): a record is replayed by the object its header names, one partial record each,
// so unless the newest record is the object's and still empty a new one is started for it.
OdDbDwgFiler* odDbObjectUndoFiler(OdDbDatabase* database, OdDbObject* object);
// Undoes the object records that start at or after the stream position, newest first: each
// record's object is opened for write (an erased one too) and marked as being undone, then
// reads its full state back or replays its partial record (the database's records go to
// the database). Nothing is recorded meanwhile; the filer is left at the oldest record
// undone, so that the next record takes its place. OdError eUndoOperationIsNotAvailable without an undo filer.
void odDbUndoObjectRecords(OdDbDatabase* database, OdUInt64 position = 0);
// Writes a mark record into the filer, which must be the database's current undo filer: the
// record header of the database (no full state), its class tag, opcode 0 and the level.
void odDbWriteUndoMark(OdDbDatabase* database, OdDbDwgFiler* filer, OdInt32 level);
// Replays the records of the filer newest first, from the one that starts at lastRecord,
// until a mark record of the level has been met or no record is left. With record set, the
// database's current undo filer (another one than the filer read) receives, before each
// record is applied, the full state of the record's object, and the database's own records
// write the values they replace into it, so that the replay itself can be taken back; without
// it nothing is recorded. lastRecord ends at the record before the oldest one applied, and
// the filer at the start of that one, so that new records take its place. True when the mark
// was met. OdError eInvalidInput for a record link that does not lead backwards.
bool odDbReplayUndoRecords(OdDbDatabase* database, OdDbDwgFiler* filer, OdInt32& lastRecord, OdInt32 level,
                           bool record);
// Writes the class tag of OdDbDatabase as the filer's 8-byte value (an address).
void odDbWriteDatabaseUndoTag(OdDbDwgFiler* filer);

// The common start of every record: the write check (OdError eNotOpenedForWrite), then the filer with tag
// and opcode written, or null when nothing is recorded.
OdDbDwgFiler* odDbStartUndoRecord(OdDbDatabase* database, OdInt16 opcode);

// Each first asserts that the database is open for write (OdError eNotOpenedForWrite otherwise, nothing
// written or stored), then writes its record when recording is on.
void undoRecordLayoutSwitch(OdDbDatabase* database, const OdDbObjectId& first, const OdDbObjectId& second);
// Records the previous long-transaction id, then stores the new one.
void setCurrentLongTransaction(OdDbDatabase* database, const OdDbObjectId& id);
OdDbObjectId currentLongTransaction(const OdDbDatabase* database);
void undoRecordXrefStart(OdDbDatabase* database);
// Record, in the undo filer of the block record's drawing, that an external-reference block
// is about to be loaded (or resolved) or unloaded: its id, whether it holds a drawing and
// whether it is unloaded. The record must be open for read (OdError eNotOpenedForRead); a record outside
// any drawing records nothing.
void undoRecordXrefLoad(const OdDbBlockTableRecord* blockRecord);
void undoRecordXrefUnload(const OdDbBlockTableRecord* blockRecord);
// Clears the back-to-mark bit in every case.
void undoRecordMarkReplay(OdDbDatabase* database);
// With the group-passed bit set only clears it; else records and clears the group-open
// and back-to-mark bits.
void undoRecordGroupStartReplay(OdDbDatabase* database);
// A colour read with the colour's DWG form.
void readUndoColor(OdCmColor& color, OdDbDwgFiler* filer);
