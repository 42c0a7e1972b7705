// The rules of the header and dimension variables, the checks that the database's setters run
// with them, one setter per variable, the by-name set callback of the dimension variables and
// the typed reads of a by-name value. A failing check raises OdError_InvalidSysvarValue (code 5)
// before anything has changed.
#pragma once
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdResult.h"
#include "runtime/OdString.h"

class OdResBuf;
class OdCmColor;

// The kinds of rule a new value must satisfy.
enum OdDbSysVarRuleKind
{
  kSysVarRuleNone,
  kSysVarRuleBool,        // 0 or 1
  kSysVarRuleRange,       // lo..hi in the rule's integer width, or as doubles
  kSysVarRuleRangeTol,    // lo - 1e-10 .. hi + 1e-10
  kSysVarRuleAtLeast0,    // not below 0 (a NaN passes)
  kSysVarRulePositive,    // above 0 (a NaN passes)
  kSysVarRulePointMode,   // 0..4 with the bits 0x20 and 0x40 free
  kSysVarRuleLineWeight,  // one of the lineweight codes
  kSysVarRuleId           // a record of a table or an entry of a dictionary
};

// The width in which an integer range compares.
enum OdDbSysVarRuleWidth
{
  kSysVarWidthNone,
  kSysVarWidthInt8,
  kSysVarWidthUInt8,
  kSysVarWidthInt16,
  kSysVarWidthUInt16,
  kSysVarWidthInt32,
  kSysVarWidthDouble
};

// The rule of one variable. idKind is an OdSysVarIdKind.
struct OdDbSysVarRule
{
  const char* name;  // upper case, without "$"
  OdDbSysVarRuleKind kind;
  OdDbSysVarRuleWidth width;
  double lo;
  double hi;
  int idKind;
  bool nullAllowed;
};

// The rule of a header or dimension variable by its upper-case name; null when it has none.
const OdDbSysVarRule* odDbSysVarRule(const char* name);

// Checks a value against a rule; the error carries errorName.
void odDbCheckRuleValue(const OdDbSysVarRule& rule, const OdChar* errorName, OdInt32 value);
void odDbCheckRuleValue(const OdDbSysVarRule& rule, const OdChar* errorName, double value);

// Checks a value against the variable's rule; raises OdError_InvalidSysvarValue on failure.
// The dimension variables carry their lower-case name in the error, as their setters do.
void odDbCheckSysVarValue(OdDbDatabase* db, const char* name, double value);
void odDbCheckSysVarValue(OdDbDatabase* db, const char* name, OdInt32 value);
void odDbCheckSysVarValue(OdDbDatabase* db, const char* name, const OdDbObjectId& value);
inline void odDbCheckSysVarValue(OdDbDatabase* db, const char* name, bool value)
{
  odDbCheckSysVarValue(db, name, OdInt32(value ? 1 : 0));
}
inline void odDbCheckSysVarValue(OdDbDatabase* db, const char* name, OdInt16 value)
{
  odDbCheckSysVarValue(db, name, OdInt32(value));
}
inline void odDbCheckSysVarValue(OdDbDatabase* db, const char* name, OdUInt8 value)
{
  odDbCheckSysVarValue(db, name, OdInt32(value));
}
// Points, colours and texts have no rule.
template <class T>
inline void odDbCheckSysVarValue(OdDbDatabase*, const char*, const T&)
{
}

// Makes the database's own setters check their values with the rules above (their checks
// from the start).
void odDbInstallSysVarChecks();

// The setter of each header variable: odDbSetANGBASE(db, value), ... The database's setter
// checks the value (not while the database is being undone: the replay restores a recorded
// value), then compares, announces, records and stores.
#define HDRSET(opcode, NAME, Type, kind) void odDbSet##NAME(OdDbDatabase* db, const Type& value);
#include "database/core/database/OdDbHeaderSetters.def"
#undef HDRSET

// The setter of each dimension variable: odDbSetDIMADEC(db, value), ... The check runs on
// every call, also during undo.
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) \
  void odDbSet##NAME(OdDbDatabase* db, const Type& value);
#include "database/symtab/OdDimVars.def"
#undef DIMVAR

// The checks of new values by the variable's upper-case name (no "$"): the rules' checks
// unless someone sets others; without any the setters check nothing. A check raises
// OdError_InvalidSysvarValue for a value its variable refuses.
struct OdDbSysVarChecks
{
  void (*checkInteger)(OdDbDatabase* database, const char* name, OdInt32 value);
  void (*checkReal)(OdDbDatabase* database, const char* name, double value);
  void (*checkId)(OdDbDatabase* database, const char* name, const OdDbObjectId& value);
};

// The object is kept, not copied; null removes the checks.
void odDbSetSysVarChecks(const OdDbSysVarChecks* checks);
const OdDbSysVarChecks* odDbSysVarChecks();

// Runs the installed check for a value of that kind; points, colours and texts have none.
void odDbCheckNewValue(OdDbDatabase* database, const char* name, bool value);
void odDbCheckNewValue(OdDbDatabase* database, const char* name, OdUInt8 value);
void odDbCheckNewValue(OdDbDatabase* database, const char* name, OdInt16 value);
void odDbCheckNewValue(OdDbDatabase* database, const char* name, OdInt32 value);
void odDbCheckNewValue(OdDbDatabase* database, const char* name, double value);
void odDbCheckNewValue(OdDbDatabase* database, const char* name, const OdDbObjectId& value);
template <class T>
inline void odDbCheckNewValue(OdDbDatabase*, const char*, const T&)
{
}

// The value of a by-name buffer in the variable's kind: a bool from a bool or a 16-bit value
// (non-zero is true), an 8-bit value, a 16-bit value, a 32-bit value widened from the 16-bit
// one, a real from a real or an angle, a text, a colour (or a colour index from a 16-bit
// value), an id from an object reference resolved in the database. A buffer of another kind
// raises the buffer's own error (eInvalidResBuf); nothing is read then.
void odDbReadByName(OdDbDatabase* database, const OdResBuf* value, bool& out);
void odDbReadByName(OdDbDatabase* database, const OdResBuf* value, OdUInt8& out);
void odDbReadByName(OdDbDatabase* database, const OdResBuf* value, OdInt16& out);
void odDbReadByName(OdDbDatabase* database, const OdResBuf* value, OdInt32& out);
void odDbReadByName(OdDbDatabase* database, const OdResBuf* value, double& out);
void odDbReadByName(OdDbDatabase* database, const OdResBuf* value, OdString& out);
void odDbReadByName(OdDbDatabase* database, const OdResBuf* value, OdCmColor& out);
void odDbReadByName(OdDbDatabase* database, const OdResBuf* value, OdDbObjectId& out);

// The by-name set callback of the dimension variable at index (0 DIMADEC ... 77 DIMALTMZS):
// reads the buffer in the variable's kind and calls its setter. OdError eInvalidInput for a null database
// or buffer, eInvalidIndex for another index.
OdResult odDbSetDimVarFromResBuf(OdDbDatabase* database, int index, const OdResBuf* value);
// The database's value of a dimension variable by its index in table order (0 DIMADEC to
// 77 DIMALTMZS) into a buffer whose type is set; integers take the buffer's width.
// OdError eInvalidIndex for an index outside the table.
void odDbDimVarValue(OdDbDatabase* database, int index, OdResBuf* value);

class OdDbDwgFiler;
class OdDbIdMapping;

// The id mapping as an in-memory undo value: destination database (address), clone context
// (int32), duplicate-record mode (int32), source database (address), the mapping's context id
// (soft pointer), then per entry key stub, value stub (addresses) and the key stub's flags
// masked with 0x0F000100 (int32), ended by a null address. Addresses are 8-byte values.
void odDbWriteIdMapping(OdDbIdMapping& mapping, OdDbDwgFiler* filer);
// Records the mapping as undo opcode 12 of its source database, after that database's write
// check; nothing is written while undo is not recorded there.
void odDbRecordIdMappingUndo(OdDbIdMapping& mapping);

class OdDbAnnotationScale;
template <class T> class OdSmartPtr;

// The scale named name exactly in the database's scale list (made when missing), as a new
// annotation-scale context; null when no scale has that name.
OdSmartPtr<OdDbAnnotationScale> odDbAnnotationScaleOf(OdDbDatabase* database, const OdString& name);
