// The default contents of a new drawing: the tables, the standard dictionaries, layer "0",
// the "Standard" styles, the three standard linetypes, the space blocks and the current
// values that name them.
#pragma once
#include "database/objects/OdDbObjectId.h"

class OdDbDatabase;

// Makes the layout of a space block (model space or a paper space). The layouts are not the
// core's: without an installed maker the space blocks get no layout. Null restores that.
typedef void (*OdDbSpaceLayoutMaker)(OdDbDatabase* database, const OdDbObjectId& blockRecordId, bool modelSpace);
void odDbSetSpaceLayoutMaker(OdDbSpaceLayoutMaker maker);

// Fills an empty database; measurement 0 is imperial, any other value metric. While a file
// loader is attached the file's own contents are left out (and for an R12 DWG also layer
// "0", "Standard", "ACAD" and "Continuous").
void odDbCreateDefaultContents(OdDbDatabase* database, int measurement);
