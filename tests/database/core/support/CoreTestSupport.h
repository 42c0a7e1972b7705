// Helpers of the database core tests.
#pragma once
#include "database/core/database/OdDbDatabase.h"

// Registers the run-time classes the filers and controllers need (those that are not
// registered yet) and the database class.
void coreRegisterClasses();

// A new empty database (no default contents) made through host services of the test's
// own that live as long as the program.
OdDbDatabasePtr coreNewDatabase();

class OdDbDwgFiler;
// Reads the object-record header that the write check puts before each record of an object
// in the undo filer (the previous record's position, the object's id, the full-state flag)
// and expects it to start a partial record of the object.
void coreReadUndoRecordHeader(OdDbDwgFiler* filer, const OdDbObjectId& id);
// The object records in the database's undo filer, oldest first: each record's object,
// whether it holds the object's full state, and the length of what follows its header.
struct CoreUndoRecord
{
  OdDbObjectId id;
  bool full = false;
  OdUInt64 bodyLength = 0;
};
#include <vector>
std::vector<CoreUndoRecord> coreUndoRecords(OdDbDatabase* database, OdDbDwgFiler* filer);

// The setters' checks of ids and ranges, switched off for a suite that stores raw values into
// an empty database (no tables or dictionaries for ids to name), and put back after it.
void coreSuspendSetterChecks();
void coreRestoreSetterChecks();
