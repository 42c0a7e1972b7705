// Any registered system variable of a drawing, read and written by its name (any letter
// case), and the getters of the header variables that the registration pairs with their
// setters.
#pragma once
#include "database/containers/OdSysVarDictionary.h"
#include "database/objects/OdDbObjectId.h"

class OdDbDatabase;

// A new buffer with the variable's value in its stored form (no converter applied).
// OdError 5 for a name that is not registered (blanks count), OdError 254 while the
// dictionary does not exist.
OdResBufPtr odDbGetSysVarByName(OdDbDatabase* database, const OdString& name);
// Sets the variable from a value in its stored form through its setter. OdError 5 for an
// unknown name, 4 for a variable without setter; the setter's own errors pass unchanged.
void odDbSetSysVarByName(OdDbDatabase* database, const OdString& name, const OdResBuf* value);

// The getter of a variable of the header block (ANGBASE ... SKYSTATUS, dates included), by
// name in any case; null for a name outside the header block.
OdSysVarInfo::Getter odDbHeaderVarGetter(const OdString& name);
// The result type that getter gives (5001, 5002, 5003, 5005, 5008, 280, 290, 330, 5011); 0
// for a name outside the header block.
int odDbHeaderVarType(const OdString& name);

// Converts between an entry's name and its id in the dictionary. Direction 1: the text of
// the buffer (the empty text, or exactly the exempt name when given, give the null id; a name
// the dictionary lacks raises OdError 5, buffer unchanged) becomes a 330 buffer; any other
// direction: the id becomes the 5005 key under which the dictionary holds it (empty when it
// does not). A failed open raises its result; an object that is no dictionary
// OdError_NotThatKindOfClass.
void odSysVarConvertDictionaryEntry(const OdDbObjectId& dictionaryId, OdResBufPtr& value, int direction,
                                    const OdChar* exemptName = nullptr);
// The same on the "ACAD_MATERIAL" and the "ACAD_VISUALSTYLE" dictionaries, made on first use.
void odSysVarConvertMaterial(OdDbDatabase* database, OdResBufPtr& value, int direction);
void odSysVarConvertVisualStyle(OdDbDatabase* database, OdResBufPtr& value, int direction);
