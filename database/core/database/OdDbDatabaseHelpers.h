// Small operations of the drawing database used by several parts of the kit.
#pragma once
#include "runtime/OdRxDictionaryIterator.h"
#include "runtime/OdString.h"

class OdDbDatabase;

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
