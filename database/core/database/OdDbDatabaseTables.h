// Helpers of the database core for its symbol tables.
#pragma once
#include "database/core/database/OdDbResidentObject.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/objects/OdDbObject.h"
#include "runtime/OdError_NotThatKindOfClass.h"

class OdDbDatabase;
class OdDbMlineStyle;
class OdDbSymbolTable;

// The table behind an id opened in the mode: null for the null id (a database without that
// table), the open result as OdError when it does not open, OdError_NotThatKindOfClass when
// it holds another class. The class test works before the classes are registered.
template <class T>
OdSmartPtr<T> odDbOpenTable(const OdDbObjectId& id, OdDbObject::OpenMode mode = OdDbObject::kForRead)
{
  if (id.isNull()) return OdSmartPtr<T>();
  OdDbObjectPtr object = id.openObjectOrThrow(mode);
  T* table = odDbKindOf<T>(object.get());
  if (!table) throw OdError_NotThatKindOfClass(object->isA(), T::desc());
  return OdSmartPtr<T>(table);
}

// The first record of the table that is not erased, or null.
OdDbObjectId odDbFirstRecordId(const OdDbSymbolTable* table);
// The model-space or paper-space block record a block table holds.
OdDbObjectId odDbBlockTableSpaceId(const OdDbObject* blockTable, bool modelSpace);

// The text style "Standard" and the default dimension style ("ISO-25" in a metric drawing,
// else "Standard"), looked up on first use and cached until the record is erased; a lookup
// that finds nothing caches nothing. The name of the dimension style is chosen by
// MEASUREMENT when the cache is filled.
OdDbObjectId odDbGetStandardTextStyleId(OdDbDatabase* database);
OdDbObjectId odDbGetDefaultDimStyleId(OdDbDatabase* database);
// The multiline style "Standard" (null when the styles hold none of that name). The styles'
// dictionary is made, with its "Standard" style, when missing; OdError eInvalidDrawing when
// it is empty, OdError_NotThatKindOfClass when it is no dictionary.
OdDbObjectId odDbGetStandardMLineStyleId(OdDbDatabase* database);

// After an attached id mapping is dropped: the cached records of the layer, linetype and
// text style tables are looked up again, and the cached dictionary ids from the multiline
// styles on are forgotten (each getter finds its dictionary again on the next request).
void odDbRefreshCachesAfterMappingDrop(OdDbDatabase* database);
