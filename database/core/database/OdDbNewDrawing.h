// The default contents of a new drawing: the tables, the standard dictionaries, layer "0",
// the "Standard" styles, the three standard linetypes, the space blocks with their layouts
// ("Model", "Layout1", "Layout2") and the current values that name them.
#pragma once
#include "database/objects/OdDbObjectId.h"

class OdDbDatabase;

// Fills an empty database; measurement 0 is imperial, any other value metric. While a file
// loader is attached the file's own contents are left out (and for an R12 DWG also layer
// "0", "Standard", "ACAD" and "Continuous").
void odDbCreateDefaultContents(OdDbDatabase* database, int measurement);

// Gives a space block its layout: "Model" at tab 0 for model space, else "Layout<number>" at
// tab <number> (the first paper layout takes the paper-space header values).
void odDbAddSpaceLayout(OdDbDatabase* database, const OdDbObjectId& blockId, bool model, int number);
