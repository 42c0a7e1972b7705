// What the conversion steps share for the dictionaries they open.
#pragma once
#include "database/objects/OdDbDictionary.h"

// The dictionary of the id opened in the mode; null when it does not open.
// OdError_NotThatKindOfClass when the object is of another class.
OdDbDictionaryPtr odDbOpenConvertDictionary(const OdDbObjectId& id, OdDbObject::OpenMode mode);
