// The rules of the header and dimension variables, the checks that the database's setters run
// with them, and one setter per variable. A failing check raises OdError_InvalidSysvarValue
// (code 5) before anything has changed.
#pragma once
#include "database/core/database/OdDbDatabase.h"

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

// Makes the database's own setters check their values (done when this library is loaded).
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
