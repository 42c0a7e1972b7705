// Helpers of the database core tests.
#pragma once
#include "database/core/database/OdDbDatabase.h"
#include "tests/database/support/RealDbFixture.h"

class OdDbDwgFiler;
// Reads the object-record header that the write check puts before each record of an object
// in the undo filer (the previous record's position, the object's id, the full-state flag)
// and expects it to start a partial record of the object.
void coreReadUndoRecordHeader(OdDbDwgFiler* filer, const OdDbObjectId& id);
