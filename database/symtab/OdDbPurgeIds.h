// Purging: which of a list of objects nothing references.
#pragma once
#include "runtime/OdArray.h"

class OdDbDatabase;
class OdDbObjectId;

// The database's purge (OdDbDatabase::purge) for callers holding a database pointer.
void odDbPurge(OdDbDatabase* database, OdArray<OdDbObjectId>& ids);
