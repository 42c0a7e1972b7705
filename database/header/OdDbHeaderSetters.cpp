// The rules of the header and dimension variables and their validating setters; the database's
// setters of the header and dimension variables, the setters of the variables that have none
// of their own, and the replay of the database's undo records.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "database/header/OdDbHeaderSetters.h"
#include "database/xref/OdDbXrefOperations.h"
#include "database/xref/OdDbXrefResolution.h"
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/audit/OdSysVarValidator.h"
#include "database/core/clone/OdDbIdMappingImpl.h"
#include "database/core/database/OdDbCoreServiceHooks.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseTables.h"
#include "database/core/database/OdDbDatabaseUndo.h"
#include "database/core/database/OdDbHeaderVarReaders.h"
#include "database/core/database/OdDbResBufDwg.h"
#include "database/core/database/OdRxEvent.h"
#include "database/core/pe/OdDbLayoutPE.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDxfGroupCodeKind.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbStub.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"

namespace
{
const double kMaxD = DBL_MAX;

#define B(n) {n, kSysVarRuleBool, kSysVarWidthInt8, 0, 1, 0, false}
#define R8(n, lo, hi) {n, kSysVarRuleRange, kSysVarWidthInt8, lo, hi, 0, false}
#define RU8(n, lo, hi) {n, kSysVarRuleRange, kSysVarWidthUInt8, lo, hi, 0, false}
#define R16(n, lo, hi) {n, kSysVarRuleRange, kSysVarWidthInt16, lo, hi, 0, false}
#define RU16(n, lo, hi) {n, kSysVarRuleRange, kSysVarWidthUInt16, lo, hi, 0, false}
#define R32(n, lo, hi) {n, kSysVarRuleRange, kSysVarWidthInt32, lo, hi, 0, false}
#define RD(n, lo, hi) {n, kSysVarRuleRange, kSysVarWidthDouble, lo, hi, 0, false}
#define RT(n, lo, hi) {n, kSysVarRuleRangeTol, kSysVarWidthDouble, lo, hi, 0, false}
#define A0(n) {n, kSysVarRuleAtLeast0, kSysVarWidthDouble, 0, 0, 0, false}
#define P(n) {n, kSysVarRulePositive, kSysVarWidthDouble, 0, 0, 0, false}
#define LW(n) {n, kSysVarRuleLineWeight, kSysVarWidthInt32, 0, 0, 0, false}
#define ID(n, k, nul) {n, kSysVarRuleId, kSysVarWidthNone, 0, 0, k, nul}

// The rule of every header variable, from the header list; NONE rows stay in the table with
// kSysVarRuleNone and are not found.
#define HDR_RULE_NONE kSysVarRuleNone, kSysVarWidthNone, 0, 0, 0, false
#define HDR_RULE_BOOL kSysVarRuleBool, kSysVarWidthInt8, 0, 1, 0, false
#define HDR_RULE_POS kSysVarRulePositive, kSysVarWidthDouble, 0, 0, 0, false
#define HDR_RULE_GE0 kSysVarRuleAtLeast0, kSysVarWidthDouble, 0, 0, 0, false
#define HDR_RULE_R8(lo, hi) kSysVarRuleRange, kSysVarWidthInt8, lo, hi, 0, false
#define HDR_RULE_RU8(lo, hi) kSysVarRuleRange, kSysVarWidthUInt8, lo, hi, 0, false
#define HDR_RULE_R16(lo, hi) kSysVarRuleRange, kSysVarWidthInt16, lo, hi, 0, false
#define HDR_RULE_RU16(lo, hi) kSysVarRuleRange, kSysVarWidthUInt16, lo, hi, 0, false
#define HDR_RULE_R32(lo, hi) kSysVarRuleRange, kSysVarWidthInt32, lo, hi, 0, false
#define HDR_RULE_RD(lo, hi) kSysVarRuleRange, kSysVarWidthDouble, lo, hi, 0, false
#define HDR_RULE_PDMODE kSysVarRulePointMode, kSysVarWidthInt16, 0, 0, 0, false
#define HDR_RULE_LWT kSysVarRuleLineWeight, kSysVarWidthInt32, 0, 0, 0, false
#define HDR_RULE_ID(k, nul) kSysVarRuleId, kSysVarWidthNone, 0, 0, k, nul
#define HDR_RULE_IDX(k, nul) HDR_RULE_ID(k, nul)
const OdDbSysVarRule kHeaderRules[] = {
#define HDRVAR_ROW(order, NAME, Type, kind, imperial, metric, flags, rule, byName, dxf, setter, dwg) \
  {#NAME, HDR_RULE_##rule},
#include "database/core/database/OdDbHeaderVars.def"
#undef HDRVAR_ROW
};
#undef HDR_RULE_NONE
#undef HDR_RULE_BOOL
#undef HDR_RULE_POS
#undef HDR_RULE_GE0
#undef HDR_RULE_R8
#undef HDR_RULE_RU8
#undef HDR_RULE_R16
#undef HDR_RULE_RU16
#undef HDR_RULE_R32
#undef HDR_RULE_RD
#undef HDR_RULE_PDMODE
#undef HDR_RULE_LWT
#undef HDR_RULE_ID
#undef HDR_RULE_IDX

// Dimension variables with a rule. The flags other than DIMFXLON and DIMTXTDIRECTION have none.
const OdDbSysVarRule kDimRules[] = {
    R16("DIMADEC", 0, 8), RU16("DIMALTD", 0, 8), RD("DIMALTF", DBL_MIN, kMaxD), RD("DIMALTRND", 0, kMaxD),
    R16("DIMALTTD", 0, 8), RU8("DIMALTTZ", 0, 15), R16("DIMALTU", 1, 8), RU8("DIMALTZ", 0, 15),
    RD("DIMASZ", 0, kMaxD), R16("DIMATFIT", 0, 3), R16("DIMAUNIT", 0, 4), R16("DIMAZIN", 0, 3),
    ID("DIMBLK", kSysVarBlock, true), ID("DIMBLK1", kSysVarBlock, true), ID("DIMBLK2", kSysVarBlock, true),
    R16("DIMDEC", 0, 8), RD("DIMDLE", 0, kMaxD), A0("DIMDLI"), A0("DIMEXE"), A0("DIMEXO"), R16("DIMFRAC", 0, 2),
    RU16("DIMJUST", 0, 4), ID("DIMLDRBLK", kSysVarBlock, true), R16("DIMLUNIT", 1, 6), LW("DIMLWD"), LW("DIMLWE"),
    A0("DIMRND"), A0("DIMSCALE"), R16("DIMTAD", 0, 4), R16("DIMTDEC", 0, 8), P("DIMTFAC"), R16("DIMTMOVE", 0, 2),
    RU8("DIMTOLJ", 0, 2), A0("DIMTSZ"), ID("DIMTXSTY", kSysVarTextStyle, false), P("DIMTXT"),
    RU8("DIMTZIN", 0, 15), RU8("DIMZIN", 0, 15), B("DIMFXLON"), RT("DIMJOGANG", 0.08726646259971647, 1.5707963267948966),
    R16("DIMTFILL", 0, 2), R16("DIMARCSYM", 0, 2), ID("DIMLTYPE", kSysVarLinetype, true),
    ID("DIMLTEX1", kSysVarLinetype, true), ID("DIMLTEX2", kSysVarLinetype, true), B("DIMTXTDIRECTION"),
};

#undef B
#undef R8
#undef RU8
#undef R16
#undef RU16
#undef R32
#undef RD
#undef RT
#undef A0
#undef P
#undef LW
#undef ID

template <size_t N>
const OdDbSysVarRule* findRule(const OdDbSysVarRule (&rules)[N], const char* name)
{
  for (const OdDbSysVarRule& rule : rules)
    if (rule.kind != kSysVarRuleNone && std::strcmp(rule.name, name) == 0) return &rule;
  return nullptr;
}

// The rule of a name and the name its error carries (lower case for a dimension variable).
const OdDbSysVarRule* ruleAndErrorName(const char* name, OdString& errorName)
{
  const OdDbSysVarRule* rule = findRule(kHeaderRules, name);
  bool dim = false;
  if (!rule) {
    rule = findRule(kDimRules, name);
    dim = rule != nullptr;
  }
  if (rule) {
    errorName = OdString(name, 0);
    if (dim) errorName.makeLower();
  }
  return rule;
}

void checkInteger(const OdDbSysVarRule& rule, const OdChar* name, OdInt32 value)
{
  switch (rule.kind) {
  case kSysVarRuleBool: OdSysVarRules::boolByte(name, OdUInt8(value)); return;
  case kSysVarRulePointMode: OdSysVarRules::pointMode(name, OdInt16(value)); return;
  case kSysVarRuleLineWeight: OdSysVarRules::lineWeight(name, value); return;
  case kSysVarRuleRange: break;
  default: return;
  }
  switch (rule.width) {
  case kSysVarWidthInt8:
    OdSysVarRules::range(name, OdInt8(value), OdInt8(rule.lo), OdInt8(rule.hi));
    return;
  case kSysVarWidthUInt8:
    OdSysVarRules::range(name, OdUInt8(value), OdUInt8(rule.lo), OdUInt8(rule.hi));
    return;
  case kSysVarWidthInt16:
    OdSysVarRules::range(name, OdInt16(value), OdInt16(rule.lo), OdInt16(rule.hi));
    return;
  case kSysVarWidthUInt16:
    // The 16-bit pattern of a negative number is a large unsigned value.
    OdSysVarRules::range(name, OdUInt16(value), OdUInt16(rule.lo), OdUInt16(rule.hi));
    return;
  default: OdSysVarRules::range(name, value, OdInt32(rule.lo), OdInt32(rule.hi)); return;
  }
}

void checkDouble(const OdDbSysVarRule& rule, const OdChar* name, double value)
{
  // Every rule of a real refuses a NaN: no comparison holds for it.
  switch (rule.kind) {
  case kSysVarRuleRange: OdSysVarRules::range(name, value, rule.lo, rule.hi); return;
  case kSysVarRuleRangeTol: OdSysVarRules::rangeTol(name, value, rule.lo, rule.hi); return;
  case kSysVarRuleAtLeast0: OdSysVarRules::atLeast(name, value, 0.0); return;
  case kSysVarRulePositive: OdSysVarRules::positive(name, value); return;
  default: return;
  }
}
}  // namespace

void odDbCheckRuleValue(const OdDbSysVarRule& rule, const OdChar* errorName, OdInt32 value)
{
  checkInteger(rule, errorName, value);
}

void odDbCheckRuleValue(const OdDbSysVarRule& rule, const OdChar* errorName, double value)
{
  checkDouble(rule, errorName, value);
}

const OdDbSysVarRule* odDbSysVarRule(const char* name)
{
  const OdDbSysVarRule* rule = findRule(kHeaderRules, name);
  return rule ? rule : findRule(kDimRules, name);
}

void odDbCheckSysVarValue(OdDbDatabase*, const char* name, double value)
{
  OdString errorName;
  if (const OdDbSysVarRule* rule = ruleAndErrorName(name, errorName)) checkDouble(*rule, errorName.c_str(), value);
}

void odDbCheckSysVarValue(OdDbDatabase*, const char* name, OdInt32 value)
{
  OdString errorName;
  if (const OdDbSysVarRule* rule = ruleAndErrorName(name, errorName)) checkInteger(*rule, errorName.c_str(), value);
}

void odDbCheckSysVarValue(OdDbDatabase* db, const char* name, const OdDbObjectId& value)
{
  OdString errorName;
  const OdDbSysVarRule* rule = ruleAndErrorName(name, errorName);
  if (rule && rule->kind == kSysVarRuleId)
    OdSysVarRules::idOfKind(errorName.c_str(), db, value, OdSysVarIdKind(rule->idKind), rule->nullAllowed);
}

namespace
{
void checkIntegerHook(OdDbDatabase* db, const char* name, OdInt32 value) { odDbCheckSysVarValue(db, name, value); }
void checkRealHook(OdDbDatabase* db, const char* name, double value) { odDbCheckSysVarValue(db, name, value); }
void checkIdHook(OdDbDatabase* db, const char* name, const OdDbObjectId& value)
{
  odDbCheckSysVarValue(db, name, value);
}
const OdDbSysVarChecks kChecks = {checkIntegerHook, checkRealHook, checkIdHook};

// The checks the database's setters run; the rules' from the start.
const OdDbSysVarChecks* s_checks = &kChecks;
}  // namespace

void odDbInstallSysVarChecks() { odDbSetSysVarChecks(&kChecks); }

#define HDRSET(opcode, NAME, Type, kind)                 \
  void odDbSet##NAME(OdDbDatabase* db, const Type& value) \
  {                                                       \
    db->set##NAME(value);                                 \
  }
#include "database/core/database/OdDbHeaderSetters.def"
#undef HDRSET

#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) \
  void odDbSet##NAME(OdDbDatabase* db, const Type& value)             \
  {                                                                   \
    db->set##NAME(value);                                             \
  }
#include "database/symtab/OdDimVars.def"
#undef DIMVAR

namespace {
// An undo value in the DWG form of its kind.
void putValue(OdDbDwgFiler* f, bool v) { f->writeBool(v); }
void putValue(OdDbDwgFiler* f, OdUInt8 v) { f->writeInt8(OdInt8(v)); }
void putValue(OdDbDwgFiler* f, OdInt16 v) { f->writeInt16(v); }
void putValue(OdDbDwgFiler* f, OdInt32 v) { f->writeInt32(v); }
void putValue(OdDbDwgFiler* f, double v) { f->writeDouble(v); }
void putValue(OdDbDwgFiler* f, const OdGePoint2d& v) { f->writePoint2d(v); }
void putValue(OdDbDwgFiler* f, const OdGePoint3d& v) { f->writePoint3d(v); }
void putValue(OdDbDwgFiler* f, const OdDbObjectId& v) { f->writeSoftPointerId(v); }
void putValue(OdDbDwgFiler* f, const OdString& v) { f->writeString(v); }
void putValue(OdDbDwgFiler* f, const OdCmColor& v) { v.writeDwg(f); }

void getValue(OdDbDwgFiler* f, bool& v) { v = f->readBool(); }
void getValue(OdDbDwgFiler* f, OdUInt8& v) { v = OdUInt8(f->readInt8()); }
void getValue(OdDbDwgFiler* f, OdInt16& v) { v = f->readInt16(); }
void getValue(OdDbDwgFiler* f, OdInt32& v) { v = f->readInt32(); }
void getValue(OdDbDwgFiler* f, double& v) { v = f->readDouble(); }
void getValue(OdDbDwgFiler* f, OdGePoint2d& v) { v = f->readPoint2d(); }
void getValue(OdDbDwgFiler* f, OdGePoint3d& v) { v = f->readPoint3d(); }
void getValue(OdDbDwgFiler* f, OdDbObjectId& v) { v = f->readSoftPointerId(); }
void getValue(OdDbDwgFiler* f, OdString& v) { v = f->readString(); }
void getValue(OdDbDwgFiler* f, OdCmColor& v) { readUndoColor(v, f); }

// Doubles compare exactly; points and vectors with the default tolerance (their ==).
template <class T>
bool sameValue(const T& a, const T& b)
{
  return a == b;
}

// The common path of a variable's change: Will and Changed send the variable's own
// notification after the generic one. A header variable announces the change before its
// undo record is written; a dimension variable writes the record first.
template <class T, class Will, class Store, class Changed>
void changeVariable(OdDbDatabase* db, OdDbDatabaseImpl* impl, const OdString& name, OdInt16 opcode,
                    const T& old, const Will& will, const Store& store, const Changed& changed,
                    bool recordFirst = false)
{
  if (recordFirst) {
    if (OdDbDwgFiler* filer = odDbStartUndoRecord(db, opcode)) putValue(filer, old);
  }
  impl->fireHeaderVarWillChange(db, name);
  will();
  odDbFireHeaderVariableWillChange(db, name);
  if (!recordFirst) {
    if (OdDbDwgFiler* filer = odDbStartUndoRecord(db, opcode)) putValue(filer, old);
  }
  store();
  impl->fireHeaderVarChanged(db, name);
  changed();
  odDbFireSysVarChanged(db, name);
}
}  // namespace

// ---- the checks of new values -------------------------------------------------------------

void odDbSetSysVarChecks(const OdDbSysVarChecks* checks) { s_checks = checks; }
const OdDbSysVarChecks* odDbSysVarChecks() { return s_checks; }

void odDbCheckNewValue(OdDbDatabase* database, const char* name, OdInt32 value)
{
  if (s_checks && s_checks->checkInteger) s_checks->checkInteger(database, name, value);
}
void odDbCheckNewValue(OdDbDatabase* database, const char* name, bool value)
{
  odDbCheckNewValue(database, name, OdInt32(value ? 1 : 0));
}
void odDbCheckNewValue(OdDbDatabase* database, const char* name, OdUInt8 value)
{
  odDbCheckNewValue(database, name, OdInt32(value));
}
void odDbCheckNewValue(OdDbDatabase* database, const char* name, OdInt16 value)
{
  odDbCheckNewValue(database, name, OdInt32(value));
}
void odDbCheckNewValue(OdDbDatabase* database, const char* name, double value)
{
  if (s_checks && s_checks->checkReal) s_checks->checkReal(database, name, value);
}
void odDbCheckNewValue(OdDbDatabase* database, const char* name, const OdDbObjectId& value)
{
  if (s_checks && s_checks->checkId) s_checks->checkId(database, name, value);
}

// ---- the setters ----------------------------------------------------------------------------

#define HDRSET(opcode, NAME, Type, kind)                                                        \
  void OdDbDatabase::set##NAME(const Type& value)                                               \
  {                                                                                             \
    OdDbDatabaseImpl* impl = m_pDbImpl;                                                         \
    if (!isUndoing()) odDbCheckNewValue(this, #NAME, value);                                    \
    const Type old = impl->get##NAME();                                                         \
    if (sameValue(old, value)) return;                                                          \
    changeVariable(                                                                             \
        this, impl, OD_T(#NAME), opcode, old, [&] { impl->fireWillChange##NAME(this); },        \
        [&] { impl->set##NAME(value); }, [&] { impl->fireChanged##NAME(this); });               \
  }
#include "database/core/database/OdDbHeaderSetters.def"
#undef HDRSET

#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric)                           \
  void OdDbDatabase::set##NAME(const Type& value)                                               \
  {                                                                                             \
    OdDbDatabaseImpl* impl = m_pDbImpl;                                                         \
    odDbCheckNewValue(this, #NAME, value);                                                      \
    const Type old = impl->name();                                                              \
    if (sameValue(old, value)) return;                                                          \
    changeVariable(                                                                             \
        this, impl, OD_T(#NAME), OdInt16(kUndoFirstDimVar + order - 1), old,                    \
        [&] { impl->fireWillChange##NAME(this); }, [&] { impl->set##Name(value); },             \
        [&] { impl->fireChanged##NAME(this); }, true);                                          \
  }
#include "database/symtab/OdDimVars.def"
#undef DIMVAR

// The current annotation scale: the cached one; else, once the scale list exists, its "1:1"
// scale or its first scale. The found scale is cached without a change notice.
OdRxObjectPtr OdDbDatabase::getCANNOSCALE() const
{
  OdDbDatabaseImpl* impl = m_pDbImpl;
  OdRxObjectPtr scale = impl->getCANNOSCALE();
  if (!scale.isNull()) return scale;
  const OdDbObjectId list = const_cast<OdDbDatabase*>(this)->getScaleListDictionaryId(true);
  scale = impl->getCANNOSCALE();  // making the list may have set one
  if (!scale.isNull() || list.isNull()) return scale;
  OdDbAnnotationScalePtr found = odDbAnnotationScaleByName(list, OD_T("1:1"));
  if (found.isNull()) found = odDbFirstAnnotationScale(list);
  impl->setCANNOSCALE(found.get());
  return OdRxObjectPtr(found.get());
}

void OdDbDatabase::setCANNOSCALE(OdRxObject* scale)
{
  OdDbDatabaseImpl* impl = m_pDbImpl;
  const OdRxObjectPtr old = impl->getCANNOSCALE();
  if (old.get() == scale) return;
  const OdString name(OD_T("CANNOSCALE"));
  impl->fireHeaderVarWillChange(this, name);
  impl->fireWillChangeCANNOSCALE(this);
  odDbFireHeaderVariableWillChange(this, name);
  // Undo keeps the old scale by its name; replay looks the name up in the scale list.
  if (OdDbDwgFiler* filer = odDbStartUndoRecord(this, kUndoAnnotationScale)) {
    const OdDbAnnotationScale* oldScale = dynamic_cast<const OdDbAnnotationScale*>(old.get());
    filer->writeString(oldScale ? oldScale->getName() : OdString());
  }
  impl->setCANNOSCALE(scale);
  impl->fireHeaderVarChanged(this, name);
  impl->fireChangedCANNOSCALE(this);
  odDbFireSysVarChanged(this, name);
}

OdDbAnnotationScalePtr odDbAnnotationScaleOf(OdDbDatabase* database, const OdString& name)
{
  if (!database) throw OdError(eNullObjectPointer);
  const OdDbObjectId list = database->getScaleListDictionaryId(true);
  if (list.isNull()) return OdDbAnnotationScalePtr();
  return odDbAnnotationScaleByName(list, name);
}

OdInt16 OdDbDatabase::getDIMFIT() const { return m_pDbImpl->dimfit(); }
void OdDbDatabase::setDIMFIT(OdInt16 value) { m_pDbImpl->setDimfit(value); }
OdInt16 OdDbDatabase::getDIMUNIT() const { return m_pDbImpl->dimunit(); }
void OdDbDatabase::setDIMUNIT(OdInt16 value) { m_pDbImpl->setDimunit(value); }

// ---- the variables without a setter of their own -----------------------------------------

namespace {
// The generic pair around a change whose record the caller writes through record(), each
// followed by the editor's notice.
template <class Record, class Store>
void dedicatedChange(OdDbDatabase* db, OdDbDatabaseImpl* impl, const OdString& name, OdInt16 opcode,
                     const Record& record, const Store& store)
{
  impl->fireHeaderVarWillChange(db, name);
  odDbFireHeaderVariableWillChange(db, name);
  if (OdDbDwgFiler* filer = odDbStartUndoRecord(db, opcode)) record(filer);
  store();
  impl->fireHeaderVarChanged(db, name);
  odDbFireSysVarChanged(db, name);
}
}  // namespace

void OdDbDatabase::setCurrentDimStyle(const OdDbObjectId& id)
{
  OdDbDatabaseImpl* impl = m_pDbImpl;
  const OdDbObjectId old = impl->getDIMSTYLE();
  if (old == id) return;
  dedicatedChange(
      this, impl, OD_T("DIMSTYLE"), kUndoDimStyle, [&](OdDbDwgFiler* f) { f->writeSoftPointerId(old); },
      [&] { impl->setDIMSTYLE(id); });
}

namespace {
// The text style record of id, open in mode; another class raises OdError_NotThatKindOfClass.
OdDbTextStyleTableRecordPtr openTextStyle(const OdDbObjectId& id, OdDbObject::OpenMode mode)
{
  return odDbOpenAs<OdDbTextStyleTableRecord>(id, mode);
}
}  // namespace

void OdDbDatabase::setCurrentTextStyle(const OdDbObjectId& id)
{
  OdDbDatabaseImpl* impl = m_pDbImpl;
  const OdDbObjectId old = impl->getTEXTSTYLE();
  if (old == id) return;
  // The style is checked before anything is announced, so a refused id changes nothing. A
  // null id leaves the drawing without a current style (as before its default contents) and
  // keeps TEXTSIZE, so that undo can go back to that state.
  double size = impl->getTEXTSIZE();
  if (!id.isNull()) size = openTextStyle(id, OdDbObject::kForRead)->lastHeight();
  dedicatedChange(
      this, impl, OD_T("TEXTSTYLE"), kUndoTextStyle, [&](OdDbDwgFiler* f) { f->writeSoftPointerId(old); },
      [&] {
        impl->setTEXTSTYLE(id);
        // The style's current size, stored without a notice or an undo record of its own.
        impl->setTEXTSIZE(size);
      });
}

void OdDbDatabase::setCurrentTextSize(double size)
{
  OdDbDatabaseImpl* impl = m_pDbImpl;
  const double old = impl->getTEXTSIZE();
  if (old == size) return;
  // The current style is opened before anything is announced: a style that cannot be
  // changed refuses the size with nothing changed. Without a current style only TEXTSIZE
  // changes.
  const OdDbObjectId styleId = impl->getTEXTSTYLE();
  OdDbTextStyleTableRecordPtr style;
  if (!styleId.isNull()) style = openTextStyle(styleId, OdDbObject::kForWrite);
  dedicatedChange(
      this, impl, OD_T("TEXTSIZE"), kUndoTextSize, [&](OdDbDwgFiler* f) { f->writeDouble(old); },
      [&] {
        impl->setTEXTSIZE(size);
        if (style.isNull()) return;
        style->setLastHeight(size);
        style.release();  // closed before the changed notices
      });
}

#define UCS_SETTER(Function, Prefix, Name, Opcode)                                                          \
  bool OdDbDatabase::Function(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis, \
                              const OdDbObjectId& ucsName, OdInt16 orthoView)                              \
  {                                                                                                         \
    OdDbDatabaseImpl* impl = m_pDbImpl;                                                                     \
    const OdGePoint3d oldOrigin = impl->get##Prefix##ORG();                                                 \
    const OdGeVector3d oldX = impl->get##Prefix##XDIR(), oldY = impl->get##Prefix##YDIR();                  \
    const OdDbObjectId oldName = impl->get##Prefix##NAME();                                                 \
    const OdInt16 oldView = impl->get##Prefix##ORTHOVIEW();                                                 \
    if (oldOrigin == origin && oldX == xAxis && oldY == yAxis && oldName == ucsName && oldView == orthoView) \
      return false;                                                                                         \
    dedicatedChange(                                                                                        \
        this, impl, OD_T(Name), Opcode,                                                                     \
        [&](OdDbDwgFiler* f) {                                                                              \
          f->writePoint3d(oldOrigin);                                                                       \
          f->writeVector3d(oldX);                                                                           \
          f->writeVector3d(oldY);                                                                           \
          f->writeHardPointerId(oldName);                                                                   \
          f->writeInt16(oldView);                                                                           \
        },                                                                                                  \
        [&] {                                                                                               \
          impl->set##Prefix##ORG(origin);                                                                   \
          impl->set##Prefix##XDIR(xAxis);                                                                   \
          impl->set##Prefix##YDIR(yAxis);                                                                   \
          impl->set##Prefix##NAME(ucsName);                                                                 \
          impl->set##Prefix##ORTHOVIEW(orthoView);                                                          \
        });                                                                                                 \
    return true;                                                                                            \
  }
UCS_SETTER(setModelSpaceUcs, UCS, "UCS", kUndoModelSpaceUcs)
UCS_SETTER(setPaperSpaceUcs, PUCS, "PUCS", kUndoPaperSpaceUcs)
#undef UCS_SETTER

// ---- id-mapping undo -----------------------------------------------------------------------

namespace {
constexpr OdUInt32 kIdMapUndoFlags = 0x0F000100;
constexpr OdUInt32 kIdMapStubMark = 0x00000100;

void writeAddress(OdDbDwgFiler* filer, const void* address)
{
  filer->writeInt64(OdInt64(reinterpret_cast<std::intptr_t>(address)));
}
template <class T>
T* readAddress(OdDbDwgFiler* filer)
{
  return reinterpret_cast<T*>(std::intptr_t(filer->readInt64()));
}

}  // namespace

// The mapping of an undo record, its entries assigned again with their flags.
OdSmartPtr<OdDbIdMapping> OdDbDatabase::readIdMappingFromUndo(OdDbDwgFiler* filer) const
{
  OdDbDatabase* destination = readAddress<OdDbDatabase>(filer);
  const OdInt32 context = filer->readInt32();
  const OdInt32 duplicates = filer->readInt32();
  OdDbDatabase* source = readAddress<OdDbDatabase>(filer);
  const OdDbObjectId contextId = filer->readSoftPointerId();
  OdSmartPtr<OdDbIdMappingImpl> mapping = OdRxObjectImpl<OdDbIdMappingImpl>::createObject();
  mapping->setContextId(contextId);
  mapping->setSourceDatabase(source);
  mapping->setDestinationDatabase(destination);
  mapping->setDeepCloneContext(context);
  mapping->setDuplicateRecordCloning(duplicates);
  while (OdDbStub* key = readAddress<OdDbStub>(filer)) {
    OdDbStub* value = readAddress<OdDbStub>(filer);
    const OdUInt32 flags = OdUInt32(filer->readInt32());
    mapping->assign(OdDbIdMapEntry(key, value, (flags & kOdDbIdMapCloned) != 0, (flags & kOdDbIdMapOwnerXlated) != 0));
    key->setFlags(kIdMapStubMark, (flags & kIdMapStubMark) != 0);
  }
  return OdSmartPtr<OdDbIdMapping>(static_cast<OdDbIdMapping*>(mapping.get()));
}

namespace {
// Clears the mark of every key the mapping lists, then lets it go.
void dropIdMapping(OdRxObjectPtr& attached)
{
  if (OdDbIdMapping* mapping = dynamic_cast<OdDbIdMapping*>(attached.get())) {
    for (OdDbIdMappingIterPtr it = mapping->newIterator(); !it->done(); it->next()) {
      OdDbIdMapEntry entry;
      it->getMap(entry);
      if (OdDbStub* key = entry.key().stub()) key->setFlags(kIdMapStubMark, false);
    }
  }
  attached.release();
}
}  // namespace

void odDbWriteIdMapping(OdDbIdMapping& mapping, OdDbDwgFiler* filer)
{
  writeAddress(filer, mapping.destinationDatabase());
  filer->writeInt32(mapping.deepCloneContext());
  filer->writeInt32(mapping.duplicateRecordCloning());
  writeAddress(filer, mapping.sourceDatabase());
  filer->writeSoftPointerId(mapping.contextId());
  for (OdDbIdMappingIterPtr it = mapping.newIterator(); !it->done(); it->next()) {
    OdDbIdMapEntry entry;
    it->getMap(entry);
    OdDbStub* key = entry.key().stub();
    writeAddress(filer, key);
    writeAddress(filer, entry.value().stub());
    filer->writeInt32(OdInt32(key ? key->flags() & kIdMapUndoFlags : 0));
  }
  writeAddress(filer, nullptr);
}

void odDbRecordIdMappingUndo(OdDbIdMapping& mapping)
{
  OdDbDatabase* database = mapping.sourceDatabase();
  if (!database) return;
  if (OdDbDwgFiler* filer = odDbStartUndoRecord(database, kUndoAttachedObject)) odDbWriteIdMapping(mapping, filer);
}

// ---- lists of dimension variables ------------------------------------------------------------

namespace {
// A dimension variable's value in a buffer of its DXF group code: integers in the storage
// width of the code's kind, colours as their index (the only colour form a group code of
// the list carries).
void readCoded(OdDbDatabase*, const OdResBuf* item, bool& out) { out = odDbIntegerByKind(item) != 0; }
void readCoded(OdDbDatabase*, const OdResBuf* item, OdUInt8& out) { out = OdUInt8(odDbIntegerByKind(item)); }
void readCoded(OdDbDatabase*, const OdResBuf* item, OdInt16& out) { out = OdInt16(odDbIntegerByKind(item)); }
void readCoded(OdDbDatabase*, const OdResBuf* item, OdInt32& out) { out = odDbIntegerByKind(item); }
void readCoded(OdDbDatabase*, const OdResBuf* item, double& out) { out = item->getDouble(); }
void readCoded(OdDbDatabase*, const OdResBuf* item, OdString& out) { out = item->getString(); }
void readCoded(OdDbDatabase* db, const OdResBuf* item, OdDbObjectId& out) { out = item->getObjectId(db); }
void readCoded(OdDbDatabase*, const OdResBuf* item, OdCmColor& out) { out = odDbColorFromResBuf(item); }

bool isDimVarCode(int code)
{
  switch (code) {
#define DIMVAR(order, NAME, Name, name, groupCode, Type, imperial, metric) case groupCode:
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
    return true;
  default: return false;
  }
}
}  // namespace

void OdDbDatabase::setDimVarsFromList(const OdResBuf* list)
{
  // Copied first: the setters' reactors may change the caller's chain.
  OdArray<OdResBufPtr> items;
  for (const OdResBuf* item = list; item && item->restype() != 0; item = item->next().get()) {
    if (!isDimVarCode(item->restype())) throw OdError(eInvalidInput);
    OdResBufPtr copy = OdResBuf::newRb(item->restype());
    copy->copyFrom(item);
    items.append(copy);
  }
  OdDbDatabaseImpl* impl = m_pDbImpl;
  OdResBufPtr previous, last;
  for (const OdResBufPtr& item : items) {
    OdResBufPtr old = OdResBuf::newRb(item->restype());
    if (last.isNull()) previous = old;
    else last->setNext(old.get());
    last = old;
    switch (item->restype()) {
#define DIMVAR(order, NAME, Name, name, groupCode, Type, imperial, metric) \
  case groupCode: {                                                       \
    odDbPutByKind(old.get(), impl->name());                                    \
    Type value{};                                                         \
    readCoded(this, item.get(), value);                                   \
    set##NAME(value);                                                     \
    break;                                                                \
  }
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
    default: break;
    }
  }
  recordDimVarUndo(previous.get());
}

void OdDbDatabase::recordDimVarUndo(const OdResBuf* previous)
{
  OdDbDwgFiler* filer = odDbStartUndoRecord(this, kUndoDimVarList);
  if (!filer) return;
  for (const OdResBuf* item = previous; item; item = item->next().get()) odDbDwgOutResBuf(filer, item);
  // An item of code 0 (an empty text) ends the list, as it ends the walk that sets it.
  odDbDwgOutResBuf(filer, OdResBuf::newRb(0).get());
}

namespace {
// The list of an undo record, up to its closing code 0.
OdResBufPtr readDimVarList(OdDbDwgFiler* filer)
{
  OdResBufPtr first, last;
  for (;;) {
    OdResBufPtr item = odDbReadResBuf(filer);
    if (item->restype() == 0) return first;
    if (last.isNull()) first = item;
    else last->setNext(item.get());
    last = item;
  }
}

// Replays the record of an external-reference block about to be loaded (load true) or
// unloaded: a load taken back unloads the drawing that came with it, an unload taken back loads
// the drawing again (OdError with the reason when it cannot be loaded any more), and otherwise
// the block's unloaded flag is put back; the opposite record is written for redo.
void replayXrefState(OdDbDwgFiler* filer, bool load)
{
  const OdDbObjectId id = filer->readHardPointerId();
  const bool hadDatabase = filer->readBool();
  const bool wasUnloaded = filer->readBool();
  OdDbBlockTableRecordPtr block = odDbOpenAs<OdDbBlockTableRecord>(id, OdDbObject::kForWrite);
  if (load) {
    // Taking a load back: a drawing that came with it is unloaded again (which records the
    // step that redoes the load).
    if (!hadDatabase && block->xrefDatabase()) unloadXref(block.get());
    if (wasUnloaded != block->isUnloaded()) {
      if (hadDatabase) undoRecordXrefUnload(block.get());
      block->setIsUnloaded(wasUnloaded);
    }
  } else if (hadDatabase) {
    // Taking an unload back loads the drawing again (which records the step that redoes the
    // unload); a drawing that cannot be loaded any more fails the replay with the reason.
    const OdResult loaded = resolveXref(block.get());
    if (loaded != eOk) throw OdError(loaded);
  } else if (wasUnloaded != block->isUnloaded()) {
    undoRecordXrefLoad(block.get());
    block->setIsUnloaded(wasUnloaded);
  }
}
}  // namespace

// ---- undo replay --------------------------------------------------------------------------

void OdDbDatabase::replayUndoRecord(OdDbDwgFiler* filer, OdRxClass* recordClass)
{
  if (recordClass != desc()) {
    OdDbObject::replayUndoRecord(filer, recordClass);
    return;
  }
  OdDbDatabaseImpl* impl = m_pDbImpl;
  const OdInt16 opcode = filer->readInt16();
  switch (opcode) {
  case kUndoGroupStartReplay:
    // The undo-mark operation with a group start.
    if (impl->m_transactionCounter > 0 && !impl->stateFlag(0x01)) throw OdError(eTransactionIsActive);
    odDbStartUndoRecord(this, kUndoGroupStart);
    impl->setStateFlag(kDbUndoGroupOpen, true);
    return;
  case kUndoMarkReplay: odDbStartUndoRecord(this, kUndoMark); return;
  case kUndoMark: undoRecordMarkReplay(this); return;
  case kUndoGroupStart: undoRecordGroupStartReplay(this); return;
  case kUndoGroupPassed: impl->setStateFlag(kDbUndoGroupPassed, true); return;
  case kUndoPosition:
    if (!impl->stateFlag(kDbUndoGroupPassed)) filer->readInt32();
    return;
  case kUndoFormatVersion: {
    const OdInt16 release = filer->readInt16();
    const OdInt16 maintenance = filer->readInt16();
    setCurrentFormatVersion(release, maintenance);
    return;
  }
  case kUndoAttachedObject: {
    OdSmartPtr<OdDbIdMapping> mapping = readIdMappingFromUndo(filer);
    // A mapping of the drawing to another is the pairs an external drawing keeps from its
    // merge: a release taken back keeps them again.
    if (mapping->destinationDatabase() != this) {
      impl->m_xrefIdPairs.clear();
      for (OdDbIdMappingIterPtr it = mapping->newIterator(); !it->done(); it->next()) {
        OdDbIdMapEntry entry;
        it->getMap(entry);
        impl->m_xrefIdPairs.append(entry);
      }
    }
    impl->m_pAttachedObject = OdRxObjectPtr(mapping.get());
    odDbStartUndoRecord(this, kUndoXrefStart);
    return;
  }
  case kUndoXrefStart:
    // Recorded again for redo, then dropped.
    if (OdDbIdMapping* mapping = dynamic_cast<OdDbIdMapping*>(impl->m_pAttachedObject.get()))
      odDbRecordIdMappingUndo(*mapping);
    dropIdMapping(impl->m_pAttachedObject);
    // The copies the mapping made may have replaced records the database caches.
    odDbRefreshCachesAfterMappingDrop(this);
    return;
  case kUndoLayoutSwitch: {
    const OdDbObjectId layout = filer->readHardPointerId();
    filer->readHardPointerId();  // for the block table's model-space layout update, not kept here
    // The switch records the layout it leaves, which makes redo work.
    if (!layout.isNull()) odDbSetCurrentLayout(this, layout);
    return;
  }
  case kUndoXrefLoad: replayXrefState(filer, true); return;
  case kUndoXrefUnload: replayXrefState(filer, false); return;
  case kUndoDimVarList: {
    OdResBufPtr list = readDimVarList(filer);
    setDimVarsFromList(list.get());
    return;
  }
  case kUndoModelSpaceUcs:
  case kUndoPaperSpaceUcs: {
    const OdGePoint3d origin = filer->readPoint3d();
    const OdGeVector3d xAxis = filer->readVector3d();
    const OdGeVector3d yAxis = filer->readVector3d();
    const OdDbObjectId name = filer->readHardPointerId();
    const OdInt16 view = filer->readInt16();
    if (opcode == kUndoModelSpaceUcs) setModelSpaceUcs(origin, xAxis, yAxis, name, view);
    else setPaperSpaceUcs(origin, xAxis, yAxis, name, view);
    return;
  }
  case kUndoDimStyle: setCurrentDimStyle(filer->readHardPointerId()); return;
  case kUndoTextStyle: setCurrentTextStyle(filer->readHardPointerId()); return;
  case kUndoTextSize: setCurrentTextSize(filer->readDouble()); return;
  case kUndoLongTransaction: setCurrentLongTransaction(this, filer->readHardPointerId()); return;
  case kUndoAnnotationScale: {
    // The scale by its name in the scale list; a name no scale has any more leaves none set.
    const OdString name = filer->readString();
    OdDbAnnotationScalePtr scale = name.isEmpty() ? OdDbAnnotationScalePtr() : odDbAnnotationScaleOf(this, name);
    setCANNOSCALE(scale.get());
    return;
  }
#define HDRSET(opcode, NAME, Type, kind) \
  case opcode: {                         \
    Type value;                          \
    getValue(filer, value);              \
    set##NAME(value);                    \
    return;                              \
  }
#include "database/core/database/OdDbHeaderSetters.def"
#undef HDRSET
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) \
  case kUndoFirstDimVar + order - 1: {                                \
    Type value;                                                       \
    getValue(filer, value);                                           \
    set##NAME(value);                                                 \
    return;                                                           \
  }
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
  default:
    if (opcode >= kUndoUsers1 && opcode < kUndoUsers1 + 5) {
      impl->m_USERS[opcode - kUndoUsers1] = filer->readString();
    } else if (opcode == kUndoBindType) {
      impl->m_BINDTYPE = filer->readInt16();
    }
    // Any other opcode has no payload and does nothing.
    return;
  }
}

// ---- by-name values -----------------------------------------------------------------------

void odDbReadByName(OdDbDatabase*, const OdResBuf* value, bool& out) { out = value->getBool(); }
void odDbReadByName(OdDbDatabase*, const OdResBuf* value, OdUInt8& out) { out = OdUInt8(value->getInt8()); }
void odDbReadByName(OdDbDatabase*, const OdResBuf* value, OdInt16& out) { out = value->getInt16(); }
void odDbReadByName(OdDbDatabase*, const OdResBuf* value, OdInt32& out)
{
  out = odDbCodedValueFromResBuf(value, false);
}
void odDbReadByName(OdDbDatabase*, const OdResBuf* value, double& out) { out = value->getDouble(); }
void odDbReadByName(OdDbDatabase*, const OdResBuf* value, OdString& out) { out = value->getString(); }
void odDbReadByName(OdDbDatabase*, const OdResBuf* value, OdCmColor& out) { out = odDbColorFromResBuf(value); }
void odDbReadByName(OdDbDatabase* database, const OdResBuf* value, OdDbObjectId& out)
{
  out = value->getObjectId(database);
}

OdResult odDbSetDimVarFromResBuf(OdDbDatabase* database, int index, const OdResBuf* value)
{
  if (!database || !value) throw OdError(eInvalidInput);
  switch (index + 1) {
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) \
  case order: {                                                       \
    Type v{};                                                         \
    odDbReadByName(database, value, v);                               \
    database->set##NAME(v);                                           \
    return eOk;                                                       \
  }
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
  default: throw OdError(eInvalidIndex);
  }
}

namespace
{
// Values go in the storage of the buffer's own kind; a dimension colour stays a colour
// whatever the buffer's code.
template <class T>
void putDimVar(OdResBuf* value, const T& v)
{
  odDbPutByKind(value, v);
}
void putDimVar(OdResBuf* value, const OdCmColor& v) { value->setColor(v); }
}  // namespace

void odDbDimVarValue(OdDbDatabase* database, int index, OdResBuf* value)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  if (!impl || !value) throw OdError(eNullObjectPointer);
  switch (index + 1) {
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) \
  case order: putDimVar(value, impl->name()); break;
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
  default: throw OdError(eInvalidIndex);
  }
}
