// Checks of header-variable values. A validator tests a new value and raises
// OdError_InvalidSysvarValue when it breaks the variable's rule; an auditor tests a stored
// value, reports a failure through the audit information and, when fixing, writes the
// default into the stored field. Both are stack objects living for one check.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdString.h"

class OdDbDatabase;
class OdDbAuditInfo;
class OdRxObject;

// The containers an id variable must be found in.
enum OdSysVarIdKind
{
  kSysVarBlock,
  kSysVarTextStyle,
  kSysVarLayer,
  kSysVarLinetype,
  kSysVarDimStyle,
  kSysVarUcs,
  kSysVarMlineStyle,
  kSysVarMaterial,
  kSysVarPlotStyleName,
  kSysVarTableStyle,
  kSysVarMLeaderStyle,
  kSysVarVisualStyle,
};

// The rules; each raises OdError_InvalidSysvarValue (with the bounds where it has them).
namespace OdSysVarRules
{
void range(const OdChar* name, double value, double lo, double hi);
void rangeTol(const OdChar* name, double value, double lo, double hi);
void nonNegative(const OdChar* name, double value);
void positive(const OdChar* name, double value);
void atLeast(const OdChar* name, double value, double x);
void greaterThan(const OdChar* name, double value, double x);
void boolByte(const OdChar* name, OdUInt8 value);
void range(const OdChar* name, OdInt8 value, OdInt8 lo, OdInt8 hi);
void range(const OdChar* name, OdUInt8 value, OdUInt8 lo, OdUInt8 hi);
void range(const OdChar* name, OdInt16 value, OdInt16 lo, OdInt16 hi);
void range(const OdChar* name, OdUInt16 value, OdUInt16 lo, OdUInt16 hi);
void range(const OdChar* name, OdInt32 value, OdInt32 lo, OdInt32 hi);
void pointMode(const OdChar* name, OdInt16 value);
void lineWeight(const OdChar* name, OdInt32 value);
// The symbol table or dictionary with that id holds the value.
void inTable(const OdChar* name, const OdDbObjectId& value, const OdDbObjectId& tableId);
void inDictionary(const OdChar* name, const OdDbObjectId& value, const OdDbObjectId& dictionaryId);
// The variable's container taken from the database (or the id's own database).
void idOfKind(const OdChar* name, OdDbDatabase* database, const OdDbObjectId& value, OdSysVarIdKind kind,
              bool nullAllowed = false);
bool isLineWeight(OdInt32 value);
}  // namespace OdSysVarRules

template <class T>
class OdSysVarValidator
{
public:
  OdSysVarValidator(OdDbDatabase* database, const OdChar* name, const T& value)
      : m_name(name), m_pDb(database), m_value(value)
  {
  }
  void validateRange(T lo, T hi) const { OdSysVarRules::range(m_name, m_value, lo, hi); }
  void validateRangeTol(T lo, T hi) const { OdSysVarRules::rangeTol(m_name, m_value, lo, hi); }
  void validateNonNegative() const { OdSysVarRules::nonNegative(m_name, m_value); }
  void validatePositive() const { OdSysVarRules::positive(m_name, m_value); }
  void validateAtLeast(T x) const { OdSysVarRules::atLeast(m_name, m_value, x); }
  void validateGreaterThan(T x) const { OdSysVarRules::greaterThan(m_name, m_value, x); }
  void validateBool() const { OdSysVarRules::boolByte(m_name, m_value); }
  void validatePointMode() const { OdSysVarRules::pointMode(m_name, m_value); }
  void validateLineWeight() const { OdSysVarRules::lineWeight(m_name, m_value); }
  void validateInTable(const OdDbObjectId& tableId) const { OdSysVarRules::inTable(m_name, m_value, tableId); }
  void validateInDictionary(const OdDbObjectId& id) const { OdSysVarRules::inDictionary(m_name, m_value, id); }
  void validateId(OdSysVarIdKind kind, bool nullAllowed = false) const
  {
    OdSysVarRules::idOfKind(m_name, m_pDb, m_value, kind, nullAllowed);
  }
  const T& value() const { return m_value; }

protected:
  const OdChar* m_name;
  OdDbDatabase* m_pDb;
  T m_value;
};

// The part of an auditor that does not depend on the value type: the two texts and the
// report-and-repair step.
class OdSysVarAuditorBase
{
public:
  OdSysVarAuditorBase(OdDbDatabase* database, const OdChar* name, OdDbAuditInfo* info, const OdRxObject* owner);
  // Counts, prints the four texts; true when the caller is to repair (fixing).
  bool report(const OdString& validation, const OdString& repair) const;
  // The message of a code as the database's host services give it.
  OdString text(int code) const;
  const OdString& sourceText() const { return m_source; }
  const OdString& variableText() const { return m_variable; }

protected:
  OdDbDatabase* m_pAuditDb;
  OdDbAuditInfo* m_pInfo;
  OdString m_source;
  OdString m_variable;
};

// Each check returns true when the stored value failed (and was repaired when fixing).
template <class T>
class OdSysVarAuditor : public OdSysVarValidator<T>, public OdSysVarAuditorBase
{
public:
  OdSysVarAuditor(OdDbDatabase* database, const OdChar* name, T* field, const T& defaultValue, OdDbAuditInfo* info,
                  const OdRxObject* owner = nullptr)
      : OdSysVarValidator<T>(database, name, *field), OdSysVarAuditorBase(database, name, info, owner),
        m_pField(field), m_default(defaultValue)
  {
  }
  bool checkPositive();
  bool checkAtLeast(T x);
  bool checkGreaterThan(T x);
  bool checkRange(T lo, T hi);
  bool checkBool();
  bool checkPointMode();
  bool checkLineWeight();

private:
  template <class F>
  bool run(F check, const OdString& validation, const OdString& repair);
  bool repairTo(const OdString& validation, const OdString& repair);
  T* m_pField;
  T m_default;
};

// The id check of one variable, by its kind (TEXTSTYLE, CLAYER, CELTYPE, DIMSTYLE, the UCS
// references, CMLSTYLE, CMATERIAL, CTABLESTYLE, CMLEADERSTYLE, the visual styles). The
// fallback is written only when fixing; measurement picks the dimension style's name.
bool odSysVarCheckId(OdDbDatabase* database, const OdChar* name, OdDbObjectId* field, OdSysVarIdKind kind,
                     OdDbAuditInfo* info, bool metric = false, const OdRxObject* owner = nullptr);
