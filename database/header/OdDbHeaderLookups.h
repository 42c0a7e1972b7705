// Lookups on a drawing database that the by-name converters and other services share: the
// material, visual-style and section-manager entries of the named-objects dictionary,
// binding an object to the stub of a handle, and the drawing's own classes by name.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdRxClass.h"

class OdDbDatabase;
class OdDbObject;

// The "ACAD_MATERIAL" and "ACAD_VISUALSTYLE" dictionaries, cached while they stay valid (not
// null, loaded, not erased). With create, a missing one is made while undo is suspended,
// through the creator installed for it (below), else as an empty dictionary.
OdDbObjectId odDbGetMaterialDictionaryId(OdDbDatabase* database, bool create);
OdDbObjectId odDbGetVisualStyleDictionaryId(OdDbDatabase* database, bool create);
// Makes the dictionary with its standard entries, adds it to the named-objects dictionary
// and returns its id. Null restores the empty dictionary.
typedef OdDbObjectId (*OdDbStandardDictionaryCreator)(OdDbDatabase* database);
void odDbSetMaterialDictionaryCreator(OdDbStandardDictionaryCreator creator);
void odDbSetVisualStyleDictionaryCreator(OdDbStandardDictionaryCreator creator);

// The "ACAD_SECTION_MANAGER" entry, looked up each time and never created; null when absent.
OdDbObjectId odDbGetSectionManagerId(OdDbDatabase* database);

// Binds the object to the stub of the handle, made when missing. Handle 0 takes the next
// free handle and gives it back. OdError eInvalidInput when no usable handle results or the object is null.
void odDbBindObjectToHandle(OdDbDatabase* database, OdDbObject* object, OdUInt64& handle);

// A class of the drawing's own class dictionary, or null when the drawing has no class of
// that name. OdError_NotThatKindOfClass for an entry that is no class.
OdRxClassPtr odDbFindDatabaseClass(OdDbDatabase* database, const OdString& name);
