// Inserting one drawing into another: bringing over the records of the symbol tables and the
// entries of the standard dictionaries that the inserted contents need, through an id map.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdArray.h"
#include "runtime/OdString.h"

class OdDbDatabase;
class OdDbIdMapping;
class OdDbObject;

typedef OdArray<OdDbObjectId> OdDbObjectIdArray;

// Wblock-clones the object; a copy made for it is given the owner (the null owner too, and
// then its entry is marked owner-translated so that the translation pass leaves it alone)
// and, with a collector, its id is appended there.
void odDbInsertObject(const OdDbObject* object, OdDbIdMapping& map, const OdDbObjectId& owner,
                      OdDbObjectIdArray* collector);

// Every live record of the source table is wblock-cloned; the copies belong to the
// destination table. OdError_NotThatKindOfClass when the source is no symbol table; nothing
// for a null source.
void odDbMergeSymbolTable(const OdDbObjectId& sourceTable, const OdDbObjectId& destinationTable, OdDbIdMapping& map);

// The dictionary under the key of the named-objects dictionary; with create a missing or erased
// one is made. Null without a named-objects dictionary.
OdDbObjectId odDbDictionaryByKey(OdDbDatabase* database, const OdString& key, bool create);

// The id of one standard dictionary of a database; with create a missing one is made.
typedef OdDbObjectId (*OdDbDictionaryGetter)(OdDbDatabase* database, bool create);
// Every entry of the source's dictionary is wblock-cloned into the destination's (made and
// mapped when missing); nothing when the source has none or it is erased.
void odDbMergeDictionary(OdDbIdMapping& map, OdDbDictionaryGetter getter);

// The layer, linetype, dimension style, registered application and text style tables, then
// the dictionaries "ACAD_PLOTSTYLENAME", "ACAD_PLOTSETTINGS", "ACAD_MLINESTYLE", "ACAD_COLOR",
// "ACAD_MATERIAL", "ACAD_TABLESTYLE", "ACAD_MLEADERSTYLE", "ACAD_SCALELIST",
// "ACAD_VISUALSTYLE" and "ACAD_GROUP", in this order, from the map's source into its
// destination. 122 when the map has no source or no destination.
void odDbMergeTablesAndDictionaries(OdDbIdMapping& map);
