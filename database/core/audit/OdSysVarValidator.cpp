// Header-variable rules, their validators and auditors.
#include "database/core/audit/OdSysVarValidator.h"
#include "database/services/OdDbSharedFunctions.h"
#include <cmath>
#include "database/objects/OdDbDictionary.h"
#include "database/header/OdError_InvalidSysvarValue.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLineWeightIndex.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbMlineStyle.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/symtab/OdDbUCSTableRecord.h"
#include "database/objects/OdDbMaterial.h"
#include "database/objects/OdDbMLeaderStyle.h"
#include "database/objects/OdDbVisualStyle.h"
#include "database/tables/OdDbTableStyle.h"
#include "database/core/database/OdDbDatabaseTables.h"
#include "runtime/OdError.h"

namespace
{
// A rule fails through one of these three: with integer bounds, with real bounds, or with the
// variable's name alone.
[[noreturn]] void failInt(const OdChar* name, OdInt32 lo, OdInt32 hi) { throw OdError_InvalidSysvarValue(name, lo, hi); }
[[noreturn]] void failReal(const OdChar* name, double lo, double hi) { throw OdError_InvalidSysvarValue(name, lo, hi); }
[[noreturn]] void failName(const OdChar* name) { throw OdError_InvalidSysvarValue(name); }

// Integer ranges compare in the value's own type; the bounds go into the error widened.
template <class V>
void intRange(const OdChar* name, V value, V lo, V hi)
{
  // Both ends belong to the range: with bounds 0 and 3, the value 3 passes and 4 throws.
  if (value < lo || value > hi)
    failInt(name, OdInt32(lo), OdInt32(hi));
}

// The returned pointer belongs to the table that holder keeps open, so the caller must keep holder
// alive as long as it uses the result. Null means the id did not open as a symbol table.
OdDbSymbolTableImpl* tableImplOf(const OdDbObjectId& tableId, OdDbObjectPtr& holder)
{
  holder = tableId.openObject();
  OdDbSymbolTable* table = dynamic_cast<OdDbSymbolTable*>(holder.get());
  return table ? dynamic_cast<OdDbSymbolTableImpl*>(OdDbObjectImpl::getImpl(table)) : nullptr;
}

bool tableHolds(const OdDbObjectId& tableId, const OdDbObjectId& id)
{
  OdDbObjectPtr holder;
  // A non-null result also proves that holder contains an OdDbSymbolTable, which the static_cast
  // at the end relies on.
  OdDbSymbolTableImpl* impl = tableImplOf(tableId, holder);
  if (!impl)
    return false;
  // Only ids are compared here; unlike tableRecordNamed, this loop does not look at the erased
  // flag.
  for (unsigned i = 0; i < impl->m_items.size(); ++i)
    if (impl->m_items[i].m_id == id)
      return true;
  // The table's own answer covers records held outside the list (ByBlock and ByLayer).
  return static_cast<const OdDbSymbolTable*>(holder.get())->has(id);
}

// The record of that name (names compare without case), or null.
OdDbObjectId tableRecordNamed(const OdDbObjectId& tableId, const OdString& name)
{
  OdDbObjectPtr holder;
  OdDbSymbolTableImpl* impl = tableImplOf(tableId, holder);
  if (!impl)
    return OdDbObjectId();
  for (unsigned i = 0; i < impl->m_items.size(); ++i)
  {
    const OdDbObjectId& id = impl->m_items[i].m_id;
    // Erased records are skipped so that a repair never points the header at one. The first match
    // in table order wins.
    if (!id.isErased() && odDbSymbolTableRecordName(id).compareNoCase(name) == 0)
      return id;
  }
  return OdDbObjectId();
}

// The dimension style a repair sets: the measurement's own ("ISO-25" or "Standard"), else
// the other one, else the table's first record (a file another program wrote may hold only
// one style of another name).
OdDbObjectId dimStyleFallback(OdDbDatabase* db, bool metric)
{
  const OdDbObjectId tableId = db->getDimStyleTableId();
  // For example, a metric drawing that has only "Standard" misses on "ISO-25" here and finds
  // "Standard" on the next line.
  OdDbObjectId found = tableRecordNamed(tableId, metric ? OD_T("ISO-25") : OD_T("Standard"));
  if (found.isNull()) found = tableRecordNamed(tableId, metric ? OD_T("Standard") : OD_T("ISO-25"));
  OdDbObjectPtr holder;
  // The table is opened for the scan only when both names missed. The result stays null if the
  // table cannot be opened or has no unerased record.
  if (OdDbSymbolTableImpl* impl = found.isNull() ? tableImplOf(tableId, holder) : nullptr)
    for (unsigned i = 0; i < impl->m_items.size() && found.isNull(); ++i)
      if (!impl->m_items[i].m_id.isErased()) found = impl->m_items[i].m_id;
  return found;
}

// An entry of the named-objects dictionary; with create, a missing one becomes a new empty
// dictionary.
OdDbObjectId namedDictionaryEntry(OdDbDatabase* db, const OdString& key, bool create)
{
  OdDbObjectPtr holder = db->getNamedObjectsDictionaryId().openObject();
  const OdDbDictionary* nod = dynamic_cast<const OdDbDictionary*>(holder.get());
  if (!nod)
    return OdDbObjectId();
  const OdDbObjectId found = nod->getAt(key);
  if (!found.isNull() || !create)
    return found;
  // The read access is given up before the same dictionary is opened for writing. The nod pointer
  // refers to the released object and must not be used after this.
  holder.release();
  OdDbObjectPtr writable = db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite);
  OdDbDictionary* named = dynamic_cast<OdDbDictionary*>(writable.get());
  // The new dictionary is handed to the named-objects dictionary under the key, and the id it was
  // stored with is returned. If the write open yields no dictionary, the result is null and
  // nothing was added.
  return named ? named->setAt(key, OdDbDictionary::createObject().get()) : OdDbObjectId();
}
}  // namespace

namespace OdSysVarRules
{
void range(const OdChar* name, double value, double lo, double hi)
{
  // Written as a negated "inside" test so that NaN fails too: each comparison with NaN is false,
  // while "value < lo || value > hi" would let it through.
  if (!(lo <= value && value <= hi))
    failReal(name, lo, hi);
}
void rangeTol(const OdChar* name, double value, double lo, double hi)
{
  // The slack is absolute and applies at both ends: with hi = 1, 1.00000000005 passes and
  // 1.0000000002 fails. The error still gives the bounds without the slack.
  if (!(lo - 1e-10 <= value && value <= hi + 1e-10))
    failReal(name, lo, hi);
}
void nonNegative(const OdChar* name, double value)
{
  // Zero passes; NaN fails, as in the range test.
  if (!(value >= 0.0))
    failName(name);
}
void positive(const OdChar* name, double value)
{
  if (!(value > 0.0))
    failName(name);
}
void atLeast(const OdChar* name, double value, double x)
{
  // A value equal to x passes here, while greaterThan rejects it.
  if (!(value >= x))
    failName(name);
}
void greaterThan(const OdChar* name, double value, double x)
{
  if (!(value > x))
    failName(name);
}
void boolByte(const OdChar* name, OdUInt8 value)
{
  // The byte must be exactly 0 or 1; other nonzero values such as 2 or 255 are not taken as true.
  if (value > 1)
    failInt(name, 0, 1);
}
void range(const OdChar* name, OdInt8 value, OdInt8 lo, OdInt8 hi) { intRange(name, value, lo, hi); }
void range(const OdChar* name, OdUInt8 value, OdUInt8 lo, OdUInt8 hi) { intRange(name, value, lo, hi); }
void range(const OdChar* name, OdInt16 value, OdInt16 lo, OdInt16 hi) { intRange(name, value, lo, hi); }
void range(const OdChar* name, OdUInt16 value, OdUInt16 lo, OdUInt16 hi) { intRange(name, value, lo, hi); }
void range(const OdChar* name, OdInt32 value, OdInt32 lo, OdInt32 hi) { intRange(name, value, lo, hi); }
void pointMode(const OdChar* name, OdInt16 value)
{
  // Bits 0x20 and 0x40 may be set freely; what remains must be 0 to 4. So 35 (0x23) leaves 3 and
  // passes, and 5 fails. A negative value sign-extends to a huge unsigned number and fails as
  // well.
  const OdUInt32 rest = static_cast<OdUInt32>(static_cast<OdInt32>(value)) & ~0x60u;
  if (rest > 4)
    failName(name);
}
// A standard weight, or one of -1 (by layer), -2 (by block), -3 (default): exactly the
// weights that survive the round trip through the lineweight index.
bool isLineWeight(OdInt32 value) { return odDbLineWeightOfIndex(odDbLineWeightIndex(value)) == value; }
void lineWeight(const OdChar* name, OdInt32 value)
{
  if (!isLineWeight(value))
    failName(name);
}
void inTable(const OdChar* name, const OdDbObjectId& value, const OdDbObjectId& tableId)
{
  // A null id is rejected before the table is opened, so callers that accept null must return
  // earlier, as idOfKind does.
  if (value.isNull() || !tableHolds(tableId, value))
    failName(name);
}
void inDictionary(const OdChar* name, const OdDbObjectId& value, const OdDbObjectId& dictionaryId)
{
  OdDbObjectPtr holder = dictionaryId.openObject();
  const OdDbDictionary* dictionary = dynamic_cast<const OdDbDictionary*>(holder.get());
  // The check also fails when dictionaryId does not open as a dictionary, since nothing can then
  // be shown to hold the value.
  if (value.isNull() || !dictionary || !dictionary->hasId(value))
    failName(name);
}
void idOfKind(const OdChar* name, OdDbDatabase* database, const OdDbObjectId& value, OdSysVarIdKind kind,
              bool nullAllowed)
{
  if (!database)
    database = value.database();
  // This comes before the null test, so a value for which no database can be found fails even for
  // a kind that accepts null.
  if (!database)
    failName(name);
  bool nullPasses = false;
  // Decides whether null is acceptable for the kind. Linetype leaves it to the caller's
  // nullAllowed; the kinds under default (text style, layer, dimension style, multiline, table and
  // multileader style) reject null.
  switch (kind)
  {
  case kSysVarBlock:
  case kSysVarUcs:
  case kSysVarMaterial:
  case kSysVarPlotStyleName:
  case kSysVarVisualStyle:
    nullPasses = true;
    break;
  case kSysVarLinetype:
    nullPasses = nullAllowed;
    break;
  default:
    break;
  }
  if (value.isNull())
  {
    if (nullPasses)
      return;
    failName(name);
  }
  // From here the value is not null and must be found in its container. Only membership is tested;
  // odSysVarCheckId adds the test of the object's class.
  switch (kind)
  {
  case kSysVarBlock: return inTable(name, value, database->getBlockTableId());
  case kSysVarTextStyle: return inTable(name, value, database->getTextStyleTableId());
  case kSysVarLayer: return inTable(name, value, database->getLayerTableId());
  case kSysVarLinetype: return inTable(name, value, database->getLinetypeTableId());
  case kSysVarDimStyle: return inTable(name, value, database->getDimStyleTableId());
  case kSysVarUcs: return inTable(name, value, database->getUCSTableId());
  case kSysVarMlineStyle: return inDictionary(name, value, database->getMLineStyleDictionaryId(true));
  // Passing true makes a missing dictionary on the spot, so this check can change the database.
  // The value then fails, because the new dictionary is empty.
  case kSysVarMaterial: return inDictionary(name, value, namedDictionaryEntry(database, OD_T("ACAD_MATERIAL"), true));
  case kSysVarPlotStyleName: return inDictionary(name, value, database->getPlotStyleNameDictionaryId(true));
  case kSysVarTableStyle: return inDictionary(name, value, database->getTableStyleDictionaryId(true));
  case kSysVarMLeaderStyle: return inDictionary(name, value, database->getMLeaderStyleDictionaryId(true));
  case kSysVarVisualStyle:
    return inDictionary(name, value, namedDictionaryEntry(database, OD_T("ACAD_VISUALSTYLE"), true));
  }
  // Reached only by a kind outside the enumeration, which counts as a failure.
  failName(name);
}
}  // namespace OdSysVarRules

// Auditor base ---------------------------------------------------------------------------

OdSysVarAuditorBase::OdSysVarAuditorBase(OdDbDatabase* database, const OdChar* name, OdDbAuditInfo* info,
                                         const OdRxObject* owner)
    : m_pAuditDb(database), m_pInfo(info)
{
  // With an owner, the finding is printed against that object; without one, against the database
  // header. The calls to text() need m_pAuditDb, which the initializer list has already set.
  if (owner)
  {
    m_source = odDbObjectToStr(dynamic_cast<const OdDbObject*>(owner));
    m_variable.format(text(eMessage526).c_str(), name);
  }
  else
  {
    m_source = text(eDatabaseHeader);
    m_variable.format(text(eSystemVariable).c_str(), name);
  }
}

OdString OdSysVarAuditorBase::text(int code) const
{
  // Without a database or host services the message comes from odErrorMessageText, so an auditor
  // can be built with a null database.
  OdDbHostAppServices* services = m_pAuditDb ? m_pAuditDb->appServices() : nullptr;
  const OdResult result = static_cast<OdResult>(code);
  return services ? services->formatMessage(result) : odErrorMessageText(result);
}

// The finding is counted and printed whether or not errors are fixed. The fix is counted here,
// before it is made, so a caller that gets true must write the default. The audit information is
// used without a test and must not be null.
bool OdSysVarAuditorBase::report(const OdString& validation, const OdString& repair) const
{
  m_pInfo->errorsFound(1);
  m_pInfo->printError(m_source, m_variable, validation, repair);
  if (!m_pInfo->fixErrors())
    return false;
  m_pInfo->errorsFixed(1);
  return true;
}

// Typed auditors -------------------------------------------------------------------------

namespace
{
// The overloads pass their values to a printf-style format, so the conversions in the message must
// match the argument types: double for reals, int for integers.
OdString filled(const OdString& format, double value)
{
  OdString out;
  out.format(format.c_str(), value);
  return out;
}
OdString filled(const OdString& format, int value)
{
  OdString out;
  out.format(format.c_str(), value);
  return out;
}
OdString filled(const OdString& format, double a, double b)
{
  OdString out;
  out.format(format.c_str(), a, b);
  return out;
}
OdString filled(const OdString& format, int a, int b)
{
  OdString out;
  out.format(format.c_str(), a, b);
  return out;
}
// The integer types are widened to int, which lets OdInt8 and OdUInt8 print as numbers with the
// same message. Reals use the specialization below and a message of their own.
template <class T>
OdString setToText(const OdSysVarAuditorBase& base, T value)
{
  return filled(base.text(eSetTo503), static_cast<int>(value));
}
template <>
OdString setToText<double>(const OdSysVarAuditorBase& base, double value)
{
  return filled(base.text(eSetTo), value);
}
template <class T>
OdString rangeText(const OdSysVarAuditorBase& base, T lo, T hi)
{
  return filled(base.text(eNotTo), static_cast<int>(lo), static_cast<int>(hi));
}
template <>
OdString rangeText<double>(const OdSysVarAuditorBase& base, double lo, double hi)
{
  return filled(base.text(eNotTo493), lo, hi);
}
}  // namespace

// Turns a throwing validator into a yes or no: true means the rule was broken. Only
// OdError_InvalidSysvarValue is caught; another exception passes on to the caller of the check.
template <class T>
template <class F>
bool OdSysVarAuditor<T>::run(F check, const OdString&, const OdString&)
{
  try
  {
    check();
    return false;
  }
  catch (const OdError_InvalidSysvarValue&)
  {
  }
  return true;
}

template <class T>
bool OdSysVarAuditor<T>::repairTo(const OdString& validation, const OdString& repair)
{
  // The default is written without being tested, so the caller must supply one that obeys the
  // rule. Only the stored field changes: m_value keeps the copy taken at construction, and a
  // second check on the same auditor would test the old value again.
  if (report(validation, repair))
    *m_pField = m_default;
  // True even when nothing was written, because the result says that the value failed, not that it
  // was repaired.
  return true;
}

template <class T>
bool OdSysVarAuditor<T>::checkPositive()
{
  // The checks below follow this pattern: run the validator, return false if it passes, else
  // report and repair. A stored 0.0 with default 1.0 throws here, is reported, and becomes 1.0
  // when fixing. The explicit this-> is needed because the validator is a base class that depends
  // on T.
  if (!run([this] { this->validatePositive(); }, OdString(), OdString()))
    return false;
  return repairTo(text(eNotGt0), setToText(*this, m_default));
}
template <class T>
bool OdSysVarAuditor<T>::checkAtLeast(T x)
{
  if (!run([this, x] { this->validateAtLeast(x); }, OdString(), OdString()))
    return false;
  return repairTo(text(eNotGe0), setToText(*this, m_default));
}
template <class T>
bool OdSysVarAuditor<T>::checkGreaterThan(T x)
{
  if (!run([this, x] { this->validateGreaterThan(x); }, OdString(), OdString()))
    return false;
  return repairTo(text(eNotGt0), setToText(*this, m_default));
}
template <class T>
bool OdSysVarAuditor<T>::checkRange(T lo, T hi)
{
  if (!run([this, lo, hi] { this->validateRange(lo, hi); }, OdString(), OdString()))
    return false;
  // The bounds given to the check also appear in the printed text, for integer types as int and
  // for double as reals.
  return repairTo(rangeText(*this, lo, hi), setToText(*this, m_default));
}
template <class T>
bool OdSysVarAuditor<T>::checkBool()
{
  if (!run([this] { this->validateBool(); }, OdString(), OdString()))
    return false;
  // The text names the default as true or false instead of printing a number; any nonzero default
  // reads as true.
  return repairTo(text(eInvalid), text(m_default != 0 ? eSetToTrue : eSetToFalse));
}
template <class T>
bool OdSysVarAuditor<T>::checkPointMode()
{
  if (!run([this] { this->validatePointMode(); }, OdString(), OdString()))
    return false;
  return repairTo(text(eInvalid), setToText(*this, m_default));
}
template <class T>
bool OdSysVarAuditor<T>::checkLineWeight()
{
  if (!run([this] { this->validateLineWeight(); }, OdString(), OdString()))
    return false;
  return repairTo(text(eInvalid), setToText(*this, m_default));
}

// Only the checks a type has are used; the others are never instantiated.
template bool OdSysVarAuditor<double>::checkPositive();
// The bodies of the checks are in this source file, so other sources can link only to the
// combinations listed here. Using a check with a new value type needs another line in this list.
template bool OdSysVarAuditor<double>::checkAtLeast(double);
template bool OdSysVarAuditor<double>::checkGreaterThan(double);
template bool OdSysVarAuditor<double>::checkRange(double, double);
template bool OdSysVarAuditor<OdUInt8>::checkBool();
template bool OdSysVarAuditor<OdUInt8>::checkRange(OdUInt8, OdUInt8);
template bool OdSysVarAuditor<OdInt8>::checkRange(OdInt8, OdInt8);
template bool OdSysVarAuditor<OdInt16>::checkRange(OdInt16, OdInt16);
template bool OdSysVarAuditor<OdInt16>::checkPointMode();
template bool OdSysVarAuditor<OdUInt16>::checkRange(OdUInt16, OdUInt16);
template bool OdSysVarAuditor<OdInt32>::checkRange(OdInt32, OdInt32);
template bool OdSysVarAuditor<OdInt32>::checkLineWeight();

// Id checks ------------------------------------------------------------------------------

namespace
{
// The fallback of a failed id check (computed only when fixing).
OdDbObjectId fallbackOf(OdDbDatabase* db, OdSysVarIdKind kind, bool metric)
{
  // The kinds handled here must agree with the repair texts in odSysVarCheckId: a kind that falls
  // to default gets null, and its text says so.
  switch (kind)
  {
  case kSysVarTextStyle: return odDbGetStandardTextStyleId(db);
  case kSysVarLayer: return tableRecordNamed(db->getLayerTableId(), OD_T("0"));
  case kSysVarLinetype:
  {
    // The database's own ByLayer id comes first; the search by name serves only when that id is
    // null.
    OdDbObjectId byLayer = db->getLinetypeByLayerId();
    return byLayer.isNull() ? tableRecordNamed(db->getLinetypeTableId(), OD_T("ByLayer")) : byLayer;
  }
  case kSysVarDimStyle:
    return dimStyleFallback(db, metric);
  case kSysVarMlineStyle:
  {
    // A dictionary without "Standard" gets a new standard style under that key.
    const OdDbObjectId stylesId = db->getMLineStyleDictionaryId(true);
    OdDbObjectPtr holder = stylesId.openObject();
    const OdDbDictionary* styles = dynamic_cast<const OdDbDictionary*>(holder.get());
    if (!styles)
      return OdDbObjectId();
    const OdDbObjectId found = styles->getAt(OD_T("Standard"));
    if (!found.isNull())
      return found;
    // Same order as in namedDictionaryEntry: the read access ends before the write open, and
    // styles is not used afterwards.
    holder.release();
    OdDbObjectPtr writable = stylesId.openObject(OdDbObject::kForWrite);
    OdDbDictionary* target = dynamic_cast<OdDbDictionary*>(writable.get());
    if (!target)
      return OdDbObjectId();
    OdDbMlineStylePtr standard = createStandardMlineStyle(db->getLinetypeByLayerId());
    // The result is the id under which the dictionary stored the new style, ready to be written
    // into the header field.
    return target->setAt(OD_T("Standard"), standard.get());
  }
  default: return OdDbObjectId();
  }
}

// Whether the opened object is of the variable's class.
bool isOfKind(const OdDbObject* object, OdSysVarIdKind kind)
{
  // A null object gives false for every kind, since dynamic_cast of null is null. Kinds without a
  // case, block and plot style name, are satisfied by any object.
  switch (kind)
  {
  case kSysVarTextStyle: return dynamic_cast<const OdDbTextStyleTableRecord*>(object) != nullptr;
  case kSysVarLayer: return dynamic_cast<const OdDbLayerTableRecord*>(object) != nullptr;
  case kSysVarLinetype: return dynamic_cast<const OdDbLinetypeTableRecord*>(object) != nullptr;
  case kSysVarUcs: return dynamic_cast<const OdDbUCSTableRecord*>(object) != nullptr;
  case kSysVarDimStyle: return dynamic_cast<const OdDbDimStyleTableRecord*>(object) != nullptr;
  case kSysVarMlineStyle: return dynamic_cast<const OdDbMlineStyle*>(object) != nullptr;
  case kSysVarMaterial: return dynamic_cast<const OdDbMaterial*>(object) != nullptr;
  case kSysVarTableStyle: return dynamic_cast<const OdDbTableStyle*>(object) != nullptr;
  case kSysVarMLeaderStyle: return dynamic_cast<const OdDbMLeaderStyle*>(object) != nullptr;
  case kSysVarVisualStyle: return dynamic_cast<const OdDbVisualStyle*>(object) != nullptr;
  default: return object != nullptr;
  }
}
}  // namespace

bool odSysVarCheckId(OdDbDatabase* database, const OdChar* name, OdDbObjectId* field, OdSysVarIdKind kind,
                     OdDbAuditInfo* info, bool metric, const OdRxObject* owner)
{
  const OdDbObjectId value = *field;
  // An unset table or multileader style is accepted here, ahead of idOfKind, which would reject
  // null for these kinds.
  if ((kind == kSysVarTableStyle || kind == kSysVarMLeaderStyle) && value.isNull())
    return false;
  OdSysVarAuditorBase base(database, name, info, owner);
  OdString validation;
  OdString repair;
  bool failed = false;
  if (kind == kSysVarTextStyle)
  {
    // Opened first: a failed open, or an object of another class, names its own error.
    OdDbObjectPtr object;
    OdResult opened = value.isNull() ? eNullObjectId : value.openObjectResult(object);
    // An open that succeeds can still give no object or one of another class; each case gets its
    // own code, so that the printed text names the cause.
    if (opened == eOk && (object.isNull() || !isOfKind(object.get(), kind)))
      opened = object.isNull() ? eNullObjectId : eNotThatKindOfClass;
    if (opened != eOk)
    {
      failed = true;
      validation = base.text(opened);
    }
    else
    {
      // The cast relies on isOfKind having confirmed the class above. Both this test and the table
      // test below run, and if both fail, the table's message replaces the shape file's.
      if (static_cast<const OdDbTextStyleTableRecord*>(object.get())->isShapeFile())
      {
        failed = true;
        validation = base.text(eIsShapeFile);
      }
      try
      {
        OdSysVarRules::idOfKind(name, database, value, kind);
      }
      catch (const OdError&)
      {
        failed = true;
        validation = base.text(eIsNotInTable);
      }
    }
    repair = OD_T("Standard");
  }
  else
  {
    try
    {
      OdSysVarRules::idOfKind(name, database, value, kind);
      // Null was already judged by idOfKind, so only a real id is opened. An id that is in its
      // container but does not open throws, and the catch counts that as a failure too.
      if (!value.isNull() && !isOfKind(value.openObjectOrThrow().get(), kind))
        failed = true;
    }
    catch (const OdError&)
    {
      failed = true;
    }
    validation = base.text(eInvalid);
    switch (kind)
    {
    case kSysVarLayer: repair = OD_T("0"); break;
    case kSysVarLinetype: repair = OD_T("ByLayer"); break;
    case kSysVarDimStyle:
      // The name depends on which styles the drawing has. fallbackOf uses the same
      // dimStyleFallback with the same arguments, so the printed name and the id written later
      // agree.
      repair = database ? odDbSymbolTableRecordName(dimStyleFallback(database, metric)) : OdString(OD_T("Standard"));
      break;
    case kSysVarMlineStyle: repair = OD_T("Standard"); break;
    default: repair = base.text(eSetToNull); break;
    }
  }
  if (!failed)
    return false;
  // The fallback is worked out only after report has returned true, because finding it may add a
  // multiline style to the drawing. An audit that does not fix leaves the field as it was.
  if (base.report(validation, repair))
    *field = database ? fallbackOf(database, kind, metric) : OdDbObjectId();
  return true;
}
