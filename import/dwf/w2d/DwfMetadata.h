// dwfStoreMetadata: a W2D stream's informational record (title, author, creation time and the
// like) copied into the drawing's summary information: the document texts replaced, the others
// as custom properties ("Description", "Creation time" ...), each key once (a record met again
// replaces its value).
// False for a record that is not one of them.
#pragma once

class OdDbDatabase;
struct DwfW2dNode;

bool dwfStoreMetadata(OdDbDatabase* database, const DwfW2dNode& node);
