// The system-variable dictionary: every header and dimension variable by its upper-case name,
// each with a getter, a setter and an optional converter, kept in the run-time's root
// dictionary under "ODDB_SYSVARDICT" (and an empty "ODDB_SETVARDICT" beside it); any registered
// variable of a drawing read and written by its name, and the getters of the header block.
#pragma once
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdDbDatabase;
class OdRxDictionary;

// The descriptor of one variable.
class OdSysVarInfo : public OdRxObject
{
public:
  // Makes out a new buffer of the variable's type holding the database's value; returns it.
  typedef OdResBufPtr (*Getter)(OdResBufPtr& out, OdDbDatabase* database);
  // Stores the buffer's value through the database's setter; null for a read-only variable.
  typedef OdResult (*Setter)(OdDbDatabase* database, const OdResBuf* value);
  // Direction 1: a user's form into the setter's form; any other: the getter's into the shown.
  typedef void (*Converter)(OdDbDatabase* database, OdResBufPtr& value, int direction);

  static OdSmartPtr<OdSysVarInfo> create(Getter getter, Setter setter, Converter converter);

  Getter m_getter = nullptr;
  Setter m_setter = nullptr;
  Converter m_converter = nullptr;

protected:
  OdSysVarInfo() = default;
};
typedef OdSmartPtr<OdSysVarInfo> OdSysVarInfoPtr;


// The 78 dimension variables in registration order.
int odDbDimVarCount();
const OdChar* odDbDimVarName(int index);
// The result type of its getter (5003, 5001, 5008, 5005, 290, 280, 5011 or 330).
int odDbDimVarType(int index);

// Converters shared by the dimension and the header variables; variable names the variable
// in the error (it may be empty). A null buffer raises eNullObjectPointer.
// bool (290) / 16-bit 0 or 1 (5003): direction 1 refuses any other number with
// OdError_InvalidSysvarValue (bounds 0 and 1).
void odSysVarConvertNamedBool(const OdString& variable, OdResBufPtr& value, int direction);
// Colour (5011) / its text (5005): "BYLAYER", "BYBLOCK", "RGB:r,g,b" or the colour index 0-256;
// direction 1 refuses another text with OdError_InvalidSysvarValue.
void odSysVarConvertNamedColor(const OdString& variable, OdResBufPtr& value, int direction);

// Registers under the upper-cased name, replacing an earlier descriptor.
void odDbRegisterSysVar(OdRxDictionary* dictionary, const OdString& name, OdSysVarInfo::Getter getter,
                        OdSysVarInfo::Setter setter, OdSysVarInfo::Converter converter);

// Creates both dictionaries and puts them in the root dictionary (replacing earlier ones). The
// first call of odDbSysVarDictionary or odDbSysVarInfo after it registers the dimension
// variables, gives DIMADEC its checking setter, then runs registerHeaderVariables (the other
// header variables), when given.
void odDbBuildSysVarDictionary(void (*registerHeaderVariables)(OdRxDictionary* dictionary));
// Takes both out of the root dictionary and drops the module's reference.
void odDbRemoveSysVarDictionary();
// The module's reference to "ODDB_SYSVARDICT", filled; null before building.
OdRxDictionary* odDbSysVarDictionary();
// The descriptor of a name in any letter case, or null.
OdSysVarInfoPtr odDbSysVarInfo(const OdString& name);

class OdDbDatabase;

// A new buffer with the variable's value in its stored form (no converter applied).
// OdError_UnknownSysvar (code 5) for a name that is not registered (blanks count), OdError
// eNotInitializedYet while the dictionary does not exist.
OdResBufPtr odDbGetSysVarByName(OdDbDatabase* database, const OdString& name);
// Sets the variable from a value in its stored form through its setter. OdError_UnknownSysvar for an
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
// the dictionary lacks raises OdError eInvalidInput, buffer unchanged) becomes a 330 buffer; any other
// direction: the id becomes the 5005 key under which the dictionary holds it (empty when it
// does not). A failed open raises its result; an object that is no dictionary
// OdError_NotThatKindOfClass.
void odSysVarConvertDictionaryEntry(const OdDbObjectId& dictionaryId, OdResBufPtr& value, int direction,
                                    const OdChar* exemptName = nullptr);
// The same on the "ACAD_MATERIAL" and the "ACAD_VISUALSTYLE" dictionaries, made on first use.
void odSysVarConvertMaterial(OdDbDatabase* database, OdResBufPtr& value, int direction);
void odSysVarConvertVisualStyle(OdDbDatabase* database, OdResBufPtr& value, int direction);
