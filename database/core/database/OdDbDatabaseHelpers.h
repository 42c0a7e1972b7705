// Small operations of the drawing database used by several parts of the kit.
#pragma once
#include "runtime/OdRxDictionaryIterator.h"
#include "runtime/OdString.h"

class OdDbDatabase;
class OdDbObjectId;

// True while a file loader is attached and the load is not partial.
bool odDbIsDatabaseLoading(const OdDbDatabase* database);
// The application that last saved the drawing: the product text with the four saved-by
// version bytes, "AutoCAD" when the drawing says so, else empty.
OdString odDbSavedByText(const OdDbDatabase* database);
// The factor that turns a length in one insertion unit into another; 1.0 when either
// unit lies outside 1..20.
double odDbUnitsConversionFactor(int fromUnits, int toUnits);
// A new iterator over the drawing's classes in id order.
OdRxDictionaryIteratorPtr odDbNewClassIterator(const OdDbDatabase* database);
// The entity after the given one in the drawing's entity walk: the entities of model space in
// order, then those of the current paper space (erased ones passed over); the null id gives
// the first, and the null id comes back when none follows. An entity of another block is
// followed by the next of that block only.
OdDbObjectId odDbNextEntityId(const OdDbObjectId& previous, OdDbDatabase* database);
// Numbers the records of the symbol tables that are not erased, table by table (block,
// linetype, layer, text style, view, UCS, viewport, registered application, dimension style,
// VX), each record's number kept on its id: the block table counts from -2, the others from 0.
void odDbNumberTableRecords(OdDbDatabase* database);
// The number that odDbNumberTableRecords gave the record; 0 for the null id or a record
// without one.
short odDbTableRecordNumber(const OdDbObjectId& id);
