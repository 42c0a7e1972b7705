// Functions several object classes share: the 5-bit index of a lineweight that round-trip
// data keeps, symbol-table records by their position (as R12 files and proxy data refer to
// linetypes and layers), the plot-style name by position, extended data of "ACAD", the
// standard multiline style and a block's attributes on a new reference.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "platform/PlatformTypes.h"
#include "runtime/OdSmartPtr.h"

class OdDbBlockReference;
class OdDbDatabase;
class OdDbMlineStyle;
class OdDbObject;
class OdDbSymbolTable;
class OdResBuf;

// 0, 5, 9, ... 211 hundredths of a millimetre give 0 to 23; by layer (-1), by block (-2) and
// the default (-3) give 29, 30 and 31; any other value gives 0.
OdUInt8 lineweightToIndex(OdInt32 lineweight);
// The other way (the low 8 bits count); an index outside the table gives -1 (by layer).
OdInt32 indexToLineweight(OdUInt32 index);

// The record at the position of the table (open for read); the fallback outside.
OdDbObjectId symbolTableIdAt(const OdDbSymbolTable* table, OdUInt32 index, const OdDbObjectId& fallback);
// The position of the record; OdError_InvalidKey for one the table does not hold.
OdUInt16 symbolTableIndexOf(const OdDbSymbolTable* table, const OdDbObjectId& id);
// The same on the database's linetype or layer table (its open error, or
// OdError_NotThatKindOfClass, when it does not open as a table).
OdDbObjectId linetypeIdAt(OdUInt32 index, OdDbDatabase* database, const OdDbObjectId& fallback);
OdDbObjectId layerIdAt(OdUInt32 index, OdDbDatabase* database, const OdDbObjectId& fallback);
OdUInt16 linetypeIndexOf(const OdDbObjectId& id, OdDbDatabase* database);
OdUInt16 layerIndexOf(const OdDbObjectId& id, OdDbDatabase* database);

// The entry at the position of the "ACAD_PLOTSTYLENAME" dictionary, its default past the end;
// the null id without the dictionary.
OdDbObjectId plotStyleNameIdAt(OdUInt32 index, OdDbDatabase* database);

// Appends the chain to the object's (open for write) extended data of "ACAD", which starts
// with a 1001 "ACAD" item when the object had none.
void appendAcadXData(OdDbObject* object, OdResBuf* chain);

// A new multiline style "Standard" (not in a database): elements at 0.5 and -0.5, in this
// order, coloured by layer, in the linetype.
OdSmartPtr<OdDbMlineStyle> createStandardMlineStyle(const OdDbObjectId& linetypeId);

// For each attribute definition of the block that is not constant (erased ones skipped), in
// the block's order: a new attribute set from it, placed by the reference's block transform,
// appended to the reference (open for write). The number appended; 0 when the block holds no
// attribute definitions. The block's open error, or OdError_NotThatKindOfClass, when the id
// does not open as a block record.
int appendAttributesFromBlock(OdDbBlockReference* reference, const OdDbObjectId& blockId);
