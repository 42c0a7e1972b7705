// dwfStoreMetadata: a W2D stream's informational record (title, author, creation time and the
// like) copied into the drawing's summary information: the document texts replaced, the others
// appended as custom properties ("Description", "Creation time" ...) even when the key is there.
// False for a record that is not one of them.
#pragma once

class OdDbDatabase;
struct DwfW2dNode;

bool dwfStoreMetadata(OdDbDatabase* database, const DwfW2dNode& node);
