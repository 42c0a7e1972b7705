// The variable dictionary ("AcDbVariableDictionary" in the named-objects dictionary) as the
// release conversions use it: one variable got or made, a value set when it changed, and the
// names of the current annotation scale.
#pragma once
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbDictionaryVar.h"

class OdGePoint2d;

// The variable of that name opened in mode. holder keeps the variable dictionary across calls
// (empty at first). Read: null when the holder is empty or the name missing. Write: the holder
// is filled with the dictionary (made when the drawing has none) and a missing variable made.
// An entry of another class raises OdError_NotThatKindOfClass.
OdDbDictionaryVarPtr odDbGetDictionaryVar(OdDbDatabase* database, OdDbDictionaryPtr& holder, const OdString& name,
                                          OdDbObject::OpenMode mode);

// Sets the variable when the value differs from the one it holds (the default when it is
// missing or, for numbers, empty): a missing variable whose value is its default is never
// made, a present one is rewritten only when the value changes. Points count as equal within
// 1e-10, texts code unit by code unit, reals exactly.
void odDbSetVarDictString(OdDbDatabase* database, OdDbDictionaryPtr& holder, const OdString& name,
                          const OdString& value, const OdString& defaultValue);
void odDbSetVarDictBool(OdDbDatabase* database, OdDbDictionaryPtr& holder, const OdString& name, bool value,
                        bool defaultValue);
void odDbSetVarDictInt(OdDbDatabase* database, OdDbDictionaryPtr& holder, const OdString& name, OdInt32 value,
                       OdInt32 defaultValue);
void odDbSetVarDictPoint2d(OdDbDatabase* database, OdDbDictionaryPtr& holder, const OdString& name,
                           const OdGePoint2d& value, const OdGePoint2d& defaultValue);
void odDbSetVarDictDouble(OdDbDatabase* database, OdDbDictionaryPtr& holder, const OdString& name, double value,
                          double defaultValue);

// The named-objects dictionary's "AcDbVariableDictionary" opened in mode; null when missing.
OdDbDictionaryPtr odDbVariableDictionary(OdDbDatabase* database, OdDbObject::OpenMode mode);

// The name of the drawing's current annotation scale; empty when it has none.
OdString odDbCurrentAnnotationScaleName(OdDbDatabase* database);

// When the drawing's code page (DWGCODEPAGE) differs from the run-time system's, opens the
// nine symbol tables for write one after another (block, layer, text style, linetype, view,
// UCS, viewport, registered application, dimension style), each marking its name index for
// a new sort; nothing when they are equal or no system services run.
void odDbResortSymbolTables(OdDbDatabase* database);
