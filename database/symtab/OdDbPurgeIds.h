// Purging: which of a list of objects nothing references.
#pragma once
#include "runtime/OdArray.h"

class OdDbDatabase;
class OdDbObjectId;

// Leaves in the list only the ids that no other live object of the drawing, and no header
// variable, refers to by a hard pointer or hard ownership. Every live object is filed once
// through a reference-collecting filer of the purge kind.
void odDbPurge(OdDbDatabase* database, OdArray<OdDbObjectId>& ids);
