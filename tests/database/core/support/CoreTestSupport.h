// Helpers of the database core tests.
#pragma once
#include "database/core/database/OdDbDatabase.h"
#include "tests/database/support/RealDbFixture.h"

class OdDbDwgFiler;
// Reads the object-record header that the write check puts before each record of an object
// in the undo filer (the previous record's position, the object's id, the full-state flag)
// and expects it to start a partial record of the object.
void coreReadUndoRecordHeader(OdDbDwgFiler* filer, const OdDbObjectId& id);

// The setters' checks of ids and ranges, switched off for a suite that stores raw values into
// an empty database (no tables or dictionaries for ids to name), and put back after it.
void coreSuspendSetterChecks();
void coreRestoreSetterChecks();
