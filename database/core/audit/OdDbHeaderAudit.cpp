// The header audit: the rules of the header variables in their visiting order.
#include "database/core/audit/OdDbHeaderAudit.h"
#include <cfloat>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/objects/OdDbDictionary.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/audit/OdDbLoadRepairs.h"
#include "database/core/audit/OdSysVarValidator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/layouts/OdDbLayout.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/objects/OdDbObject.h"

namespace
{
// The two default columns of the header variables.
struct Defaults
{
// Each row of the list becomes a static function named d plus the variable name, which picks the
// metric or the imperial column. The value is converted only when the function is called.
#define HDRVAR(order, NAME, Type, kind, imperial, metric, flags) \
  static Type d##NAME(bool isMetric) { return isMetric ? Type(metric) : Type(imperial); }
#include "database/core/database/OdDbHeaderVars.def"
#undef HDRVAR
};

// What every rule of one pass needs: where to read and store, where to report, and which default
// column applies. The pointers are borrowed, and info must not be null.
struct Run
{
  OdDbDatabase* db;
  OdDbDatabaseImpl* impl;
  OdDbAuditInfo* info;
  bool metric;

  // One rule over a copy of the stored value, as the rule's type; the repaired copy is
  // stored back.
  template <class R, class S, class Rule>
  void value(const OdChar* name, S stored, S def, void (OdDbDatabaseImpl::*set)(const S&), Rule rule)
  {
    // The rule may check another type than the stored one, so the value is cast to the rule's type
    // here and back when stored. The header keeps its old value unless the setter below runs.
    R field = static_cast<R>(stored);
    OdSysVarAuditor<R> auditor(db, name, &field, static_cast<R>(def), info);
    // The rule stands left of the && so that it also runs, and can report, when nothing is to be
    // fixed.
    if (rule(auditor) && info->fixErrors())
      (impl->*set)(static_cast<S>(field));
  }
  void id(const OdChar* name, OdDbObjectId stored, void (OdDbDatabaseImpl::*set)(const OdDbObjectId&),
          OdSysVarIdKind kind)
  {
    // The check receives the address of this copy, so a replacement it writes reaches the header
    // only through the setter, and only when fixing.
    OdDbObjectId field = stored;
    if (odSysVarCheckId(db, name, &field, kind, info, metric) && info->fixErrors())
      (impl->*set)(field);
  }
};

// The rules of the header list, each as the audit checks it; a default (the repair value) is
// made only for a variable that has a rule.
struct NoRule
{
};
// Has no Field type, which keeps it out of the template overload of check for value rules.
struct IdRule
{
  OdSysVarIdKind kind;
};
// A value rule: the type it checks the value as, and the check.
template <class T, bool (OdSysVarAuditor<T>::*Check)()>
struct PlainRule
{
  using Field = T;
  // The check is a template argument, so each alias below is a type of its own and carries no
  // data.
  bool operator()(OdSysVarAuditor<Field>& a) const { return (a.*Check)(); }
};
using BoolRule = PlainRule<OdUInt8, &OdSysVarAuditor<OdUInt8>::checkBool>;
using PositiveRule = PlainRule<double, &OdSysVarAuditor<double>::checkPositive>;
using PointModeRule = PlainRule<OdInt16, &OdSysVarAuditor<OdInt16>::checkPointMode>;
using LineWeightRule = PlainRule<OdInt32, &OdSysVarAuditor<OdInt32>::checkLineWeight>;
struct AtLeast0Rule
{
  using Field = double;
  bool operator()(OdSysVarAuditor<Field>& a) const { return a.checkAtLeast(0.0); }
};
template <class T>
struct RangeRule
{
  using Field = T;
  T lo, hi;
  bool operator()(OdSysVarAuditor<Field>& a) const { return a.checkRange(lo, hi); }
};

// Takes a default and a setter of whatever type and touches neither, so a row without a rule
// compiles for every variable type.
template <class S, class D, class Set>
void check(Run&, const OdChar*, const S&, D, Set, NoRule)
{
}
// Rule::Field exists only in value rules; for NoRule and IdRule the substitution fails and this
// overload drops out. The default function is called here, with the measurement system of the run.
template <class S, class Rule, class Field = typename Rule::Field>
void check(Run& run, const OdChar* name, const S& stored, S (*def)(bool),
           void (OdDbDatabaseImpl::*set)(const S&), Rule rule)
{
  run.value<Field>(name, stored, def(run.metric), set, rule);
}
// The default function is accepted only so that all rows can share one call form; the replacement
// id is left to odSysVarCheckId.
void check(Run& run, const OdChar* name, const OdDbObjectId& stored, OdDbObjectId (*)(bool),
           void (OdDbDatabaseImpl::*set)(const OdDbObjectId&), IdRule r)
{
  run.id(name, stored, set, r.kind);
}

// The layouts dictionary: each entry must be a layout whose block record opens and points
// back to it. A repair happens at once, so later entries see it. Returns the number of
// findings.
OdDbDictionaryPtr openDictionary(const OdDbObjectId& id, OdDbObject::OpenMode mode = OdDbObject::kForRead)
{
  // The result must be tested for null before use, as the callers do: the id may not open, or may
  // open as another class.
  return OdDbDictionary::castFrom(id.openObject(mode).get());
}

int auditLayouts(OdDbDatabase* db, OdDbAuditInfo* info, bool fix)
{
  OdDbDictionaryPtr named = openDictionary(db->getNamedObjectsDictionaryId());
  const OdString key(OD_T("ACAD_LAYOUT"));
  // Without a named objects dictionary the id stays null, the open below gives no dictionary, and
  // the function returns 0.
  const OdDbObjectId layoutsId = named.isNull() ? OdDbObjectId() : named->getAt(key);
  named.release();
  OdArray<OdDbObjectId> entries;
  {
    OdDbDictionaryPtr layouts = openDictionary(layoutsId);
    if (layouts.isNull())
      return 0;
    // The ids are copied out first because the loop below may remove entries, which must not
    // happen under a running iterator.
    for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next())
      entries.append(it->objectId());
  }
  OdSysVarAuditorBase texts(db, OD_T(""), info, nullptr);
  OdString source;
  source.format(texts.text(eDictionary).c_str(), key.c_str());
  int found = 0;
  // Counts and prints one finding; the total reaches the audit information through the return
  // value, not here.
  auto finding = [&](const OdString& variable, int repairCode) {
    ++found;
    info->printError(source, variable, texts.text(eInvalid), texts.text(repairCode));
  };
  // Opens the dictionary for write just for this one removal and lets go of it on return, so the
  // later read in the loop does not meet an open writer.
  auto removeEntry = [&](const OdDbObjectId& entryId) {
    OdDbDictionaryPtr layouts = openDictionary(layoutsId, OdDbObject::kForWrite);
    if (!layouts.isNull())
      layouts->removeId(entryId);
  };
  for (unsigned i = 0; i < entries.size(); ++i)
  {
    const OdDbObjectId entryId = entries[i];
    const OdString entryText = odDbObjectIdToStr(entryId);
    OdString variable;
    OdDbLayoutPtr layout = OdDbLayout::castFrom(entryId.openObject().get());
    // A finding whose repair takes the entry out of the dictionary.
    auto removed = [&](int variableCode) {
      variable.format(texts.text(variableCode).c_str(), entryText.c_str());
      finding(variable, eRemoved);
      if (fix)
        removeEntry(entryId);
    };
    if (layout.isNull())
    {
      removed(eLayoutId);
      continue;
    }
    // The id is taken before the layout is released; the block record below is handled the same
    // way, so that it can be reopened for write.
    const OdDbObjectId blockId = layout->getBlockTableRecordId();
    layout.release();
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockId.openObject().get());
    if (block.isNull())
    {
      removed(eLayoutAssociatedWithInvalidBlockTableRecord);
      continue;
    }
    const OdDbObjectId backId = block->getLayoutId();
    block.release();
    if (backId == entryId)
      continue;
    variable.format(texts.text(eLayoutAssociatedWithBlockTableRecordThatDoesntPoint).c_str(), entryText.c_str(),
                    odDbObjectIdToStr(blockId).c_str());
    // The record belongs to another layout of the dictionary: this entry goes; else the
    // record is pointed back at this entry.
    bool ownedElsewhere = false;
    // Say L1 and L2 both name block B. If B points to L1, L2 is removed. If B points to null,
    // fixing L1 sets B to L1, and L2 then finds B owned and is removed; without fixing, both are
    // reported as repaired.
    if (!backId.isNull())
    {
      OdDbDictionaryPtr layouts = openDictionary(layoutsId);
      // Being listed is not enough: an entry that does not open as a layout has no claim to the
      // block, so the record is then pointed at the current entry.
      ownedElsewhere = !layouts.isNull() && layouts->hasId(backId) && !OdDbLayout::castFrom(backId.openObject().get()).isNull();
    }
    finding(variable, ownedElsewhere ? eRemoved : eRepaired);
    if (!fix)
      continue;
    if (ownedElsewhere)
      removeEntry(entryId);
    else
    {
      OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::castFrom(blockId.openObject(OdDbObject::kForWrite).get());
      if (!record.isNull())
        record->setLayoutId(entryId);
    }
  }
  return found;
}
}  // namespace

// Runs in a fixed order: basic repairs, the rules of the header list, the cross-checks between
// variables, the layouts, and last the variable dictionary. The findings made directly here and in
// auditLayouts are gathered in found and added to info once, at the end. info must not be null.
void odDbAuditHeader(OdDbDatabase* db, OdDbAuditInfo* info)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(db);
  const bool fix = info->fixErrors();
  // Comes before MEASUREMENT is read and before the rules, so that they work on the state it
  // leaves.
  impl->repairFundamentals(info, true);
  // Read once, so a single default column serves the whole run even if a rule stores another
  // MEASUREMENT on the way.
  const bool metric = impl->getMEASUREMENT() != 0;
  Run run{db, impl, info, metric};

  // Every variable of the header list with its rule, in the list's order.
#define HA_NONE NoRule{}
#define HA_BOOL BoolRule{}
#define HA_POS PositiveRule{}
#define HA_GE0 AtLeast0Rule{}
// A list row names its rule without the prefix: R16(0, 3) is pasted to HA_R16(0, 3) and gives a
// RangeRule of OdInt16 with these bounds. The casts are needed because brace initialization
// refuses narrowing.
#define HA_R8(lo, hi) RangeRule<OdInt8>{OdInt8(lo), OdInt8(hi)}
#define HA_RU8(lo, hi) RangeRule<OdUInt8>{OdUInt8(lo), OdUInt8(hi)}
#define HA_R16(lo, hi) RangeRule<OdInt16>{OdInt16(lo), OdInt16(hi)}
#define HA_RU16(lo, hi) RangeRule<OdUInt16>{OdUInt16(lo), OdUInt16(hi)}
#define HA_R32(lo, hi) RangeRule<OdInt32>{OdInt32(lo), OdInt32(hi)}
#define HA_RD(lo, hi) RangeRule<double>{double(lo), double(hi)}
#define HA_PDMODE PointModeRule{}
#define HA_LWT LineWeightRule{}
#define HA_ID(k, nul) IdRule{k}
// Checked with CEPSNTYPE below.
#define HA_IDX(k, nul) NoRule{}
// Each row becomes one call of check, and the type of the rule object selects the overload. A
// variable in the list therefore needs a getter, a setter and a Defaults function with matching
// names.
#define HDRVAR_ROW(order, NAME, Type, kind, imperial, metric, flags, rule, byName, dxf, setter, dwg) \
  check(run, OD_T(#NAME), impl->get##NAME(), &Defaults::d##NAME, &OdDbDatabaseImpl::set##NAME, HA_##rule);
#include "database/core/database/OdDbHeaderVars.def"
#undef HDRVAR_ROW
#undef HA_NONE
#undef HA_BOOL
#undef HA_POS
#undef HA_GE0
#undef HA_R8
#undef HA_RU8
#undef HA_R16
#undef HA_RU16
#undef HA_R32
#undef HA_RD
#undef HA_PDMODE
#undef HA_LWT
#undef HA_ID
#undef HA_IDX

  // Cross-checks.
  int found = 0;
  // Carries the variable name for the plot style report; the variable dictionary check further
  // down uses it for message texts only.
  OdSysVarAuditorBase texts(db, OD_T("PlotStyleNameId"), info, nullptr);
  if (impl->getCEPSNTYPE() == 3)
  {
    OdDbObjectPtr holder = db->getPlotStyleNameDictionaryId(true).openObject();
    // This pointer does not keep the dictionary open; it is valid only as long as holder lives.
    OdDbDictionary* styles = dynamic_cast<OdDbDictionary*>(holder.get());
    const OdDbObjectId current = impl->getCEPSNID();
    // The null test of styles must stand before hasId. An id that opens but is not in the
    // dictionary is a finding too.
    if (current.openObject().isNull() || !styles || !styles->hasId(current))
    {
      ++found;
      info->printError(texts.sourceText(), texts.variableText(), texts.text(eInvalid), OD_T("ByLayer"));
      if (fix)
      {
        // Type and id are reset together; with the type still 3, the null id would be a finding
        // again at the next audit.
        impl->setCEPSNTYPE(0);
        impl->setCEPSNID(OdDbObjectId());
      }
    }
  }
  // The current orthographic UCS references: null passes, else the UCS table must hold them.
  {
    // These two ids live in the reserved header data, so the check gets the stored fields
    // themselves instead of copies as in Run::id. Its results are not added to found.
    OdDbDwgHeaderReserved& kept = impl->m_dwgReserved;
    odSysVarCheckId(db, OD_T("CurUcsOrthoRefId"), &kept.ucsOrthoRef, kSysVarUcs, info, metric);
    odSysVarCheckId(db, OD_T("CurPUcsOrthoRefId"), &kept.pucsOrthoRef, kSysVarUcs, info, metric);
  }
  // The header's dimension variables, reported under the database header.
  impl->OdDimensionInfo::audit(info, db, nullptr);
  // Read after the dimension audit above, so it sees a value that audit may have stored.
  const double dimlfac = impl->dimlfac();
  // Values this close to zero count as zero: 5e-8 is reported and set to 1.0, while a negative
  // factor such as -2.0 passes.
  if (dimlfac >= -1e-7 && dimlfac <= 1e-7)
  {
    ++found;
    OdSysVarAuditorBase lfac(db, OD_T("Dimlfac"), info, nullptr);
    OdString repair;
    // The 1.0 in the text must match the value passed to setDimlfac below.
    repair.format(lfac.text(eSetTo).c_str(), 1.0);
    info->printError(lfac.sourceText(), lfac.variableText(), lfac.text(eNotGt0), repair);
    if (fix)
      impl->setDimlfac(1.0);
  }
  found += auditLayouts(db, info, fix);
  // A variable dictionary of another class is removed.
  {
    OdDbObjectPtr holder = db->getNamedObjectsDictionaryId().openObject();
    OdDbDictionary* named = dynamic_cast<OdDbDictionary*>(holder.get());
    const OdString key(OD_T("AcDbVariableDictionary"));
    // A missing dictionary, or an entry that does not open, gives a null pointer here and passes
    // without a finding.
    OdDbObjectPtr entry = named ? named->getAt(key).openObject() : OdDbObjectPtr();
    if (!entry.isNull() && !dynamic_cast<OdDbDictionary*>(entry.get()))
    {
      ++found;
      OdString source, variable;
      source.format(texts.text(eDictionary).c_str(), key.c_str());
      variable.format(texts.text(eInvalidClassTypeOf).c_str(), odDbObjectToStr(entry.get()).c_str());
      info->printError(source, variable, texts.text(eInvalid), texts.text(eRemoved));
      if (fix)
      {
        OdDbObjectPtr writable = db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite);
        if (OdDbDictionary* dictionary = dynamic_cast<OdDbDictionary*>(writable.get()))
          dictionary->remove(key);
      }
    }
  }
  if (found)
  {
    // When fixing, the same number is added to both counts, so a new check that raises found must
    // bring its own repair.
    info->errorsFound(found);
    if (fix)
      info->errorsFixed(found);
  }
}

int odDbRepairCurrentRecordsAfterLoad(OdDbDatabase* db)
{
  // Unlike the full audit, this accepts a null database and returns 0.
  if (!db) return 0;
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(db);
  // Takes the place of the audit information, so the id checks of the audit can be reused after a
  // load. Run::id asks it whether to store a repair.
  OdDbLoadRepairNotes notes(db);
  Run run{db, impl, &notes, impl->getMEASUREMENT() != 0};
  // Only the current style, layer and linetype ids are checked here; the value rules, the
  // cross-checks and the layouts are left to the full audit.
  run.id(OD_T("TEXTSTYLE"), impl->getTEXTSTYLE(), &OdDbDatabaseImpl::setTEXTSTYLE, kSysVarTextStyle);
  run.id(OD_T("CLAYER"), impl->getCLAYER(), &OdDbDatabaseImpl::setCLAYER, kSysVarLayer);
  run.id(OD_T("CELTYPE"), impl->getCELTYPE(), &OdDbDatabaseImpl::setCELTYPE, kSysVarLinetype);
  run.id(OD_T("DIMSTYLE"), impl->getDIMSTYLE(), &OdDbDatabaseImpl::setDIMSTYLE, kSysVarDimStyle);
  run.id(OD_T("CMLSTYLE"), impl->getCMLSTYLE(), &OdDbDatabaseImpl::setCMLSTYLE, kSysVarMlineStyle);
  run.id(OD_T("CTABLESTYLE"), impl->getCTABLESTYLE(), &OdDbDatabaseImpl::setCTABLESTYLE, kSysVarTableStyle);
  run.id(OD_T("CMLEADERSTYLE"), impl->getCMLEADERSTYLE(), &OdDbDatabaseImpl::setCMLEADERSTYLE, kSysVarMLeaderStyle);
  return notes.numFixes();
}
