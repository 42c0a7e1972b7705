// The header audit: the rules of the header variables in their visiting order.
#include "database/core/audit/OdDbHeaderAudit.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/objects/OdDbDictionary.h"
#include "database/core/audit/OdDbAuditInfo.h"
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
#define HDRVAR(order, NAME, Type, kind, imperial, metric, flags) \
  static Type d##NAME(bool isMetric) { return isMetric ? Type(metric) : Type(imperial); }
#include "database/core/database/OdDbHeaderVars.def"
#undef HDRVAR
};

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
    R field = static_cast<R>(stored);
    OdSysVarAuditor<R> auditor(db, name, &field, static_cast<R>(def), info);
    if (rule(auditor) && info->fixErrors())
      (impl->*set)(static_cast<S>(field));
  }
  void id(const OdChar* name, OdDbObjectId stored, void (OdDbDatabaseImpl::*set)(const OdDbObjectId&),
          OdSysVarIdKind kind)
  {
    OdDbObjectId field = stored;
    if (odSysVarCheckId(db, name, &field, kind, info, metric) && info->fixErrors())
      (impl->*set)(field);
  }
};

const double kTwoPi = 6.283185307179586;

// The layouts dictionary: each entry must be a layout whose block record opens and points
// back to it. A repair happens at once, so later entries see it. Returns the number of
// findings.
OdDbDictionaryPtr openDictionary(const OdDbObjectId& id, OdDbObject::OpenMode mode = OdDbObject::kForRead)
{
  return OdDbDictionary::castFrom(id.openObject(mode).get());
}

int auditLayouts(OdDbDatabase* db, OdDbAuditInfo* info, bool fix)
{
  OdDbDictionaryPtr named = openDictionary(db->getNamedObjectsDictionaryId());
  const OdString key(OD_T("ACAD_LAYOUT"));
  const OdDbObjectId layoutsId = named.isNull() ? OdDbObjectId() : named->getAt(key);
  named.release();
  OdArray<OdDbObjectId> entries;
  {
    OdDbDictionaryPtr layouts = openDictionary(layoutsId);
    if (layouts.isNull())
      return 0;
    for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next())
      entries.append(it->objectId());
  }
  OdSysVarAuditorBase texts(db, OD_T(""), info, nullptr);
  OdString source;
  source.format(texts.text(eDictionary).c_str(), key.c_str());
  int found = 0;
  auto finding = [&](const OdString& variable, int repairCode) {
    ++found;
    info->printError(source, variable, texts.text(eInvalid), texts.text(repairCode));
  };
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
    if (!backId.isNull())
    {
      OdDbDictionaryPtr layouts = openDictionary(layoutsId);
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

#define HA_ARGS(N) OD_T(#N), impl->get##N(), Defaults::d##N(metric), &OdDbDatabaseImpl::set##N
#define HA_BOOL(N) run.value<OdUInt8>(HA_ARGS(N), [](OdSysVarAuditor<OdUInt8>& a) { return a.checkBool(); })
#define HA_POS(N) run.value<double>(HA_ARGS(N), [](OdSysVarAuditor<double>& a) { return a.checkPositive(); })
#define HA_GT0(N) run.value<double>(HA_ARGS(N), [](OdSysVarAuditor<double>& a) { return a.checkGreaterThan(0.0); })
#define HA_GE0(N) run.value<double>(HA_ARGS(N), [](OdSysVarAuditor<double>& a) { return a.checkAtLeast(0.0); })
#define HA_RANGE(T, N, lo, hi) \
  run.value<T>(HA_ARGS(N), [](OdSysVarAuditor<T>& a) { return a.checkRange(T(lo), T(hi)); })
#define HA_I8(N, lo, hi) HA_RANGE(OdInt8, N, lo, hi)
#define HA_I16(N, lo, hi) HA_RANGE(OdInt16, N, lo, hi)
#define HA_U16(N, lo, hi) HA_RANGE(OdUInt16, N, lo, hi)
#define HA_I32(N, lo, hi) HA_RANGE(OdInt32, N, lo, hi)
#define HA_DBL(N, lo, hi) HA_RANGE(double, N, lo, hi)
#define HA_ID(N, kind) run.id(OD_T(#N), impl->get##N(), &OdDbDatabaseImpl::set##N, kind)

void odDbAuditHeader(OdDbDatabase* db, OdDbAuditInfo* info)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(db);
  const bool fix = info->fixErrors();
  impl->repairFundamentals(info, true);
  const bool metric = impl->getMEASUREMENT() != 0;
  Run run{db, impl, info, metric};

  HA_BOOL(ANGDIR); HA_BOOL(ORTHOMODE); HA_BOOL(REGENMODE); HA_BOOL(FILLMODE); HA_BOOL(QTEXTMODE);
  HA_BOOL(MIRRTEXT);
  HA_POS(LTSCALE);
  HA_I16(ATTMODE, 0, 2);
  HA_GT0(TEXTSIZE);
  HA_GE0(TRACEWID);
  HA_ID(TEXTSTYLE, kSysVarTextStyle);
  HA_ID(CLAYER, kSysVarLayer);
  HA_ID(CELTYPE, kSysVarLinetype);
  HA_GT0(CELTSCALE);
  HA_GE0(CHAMFERA); HA_GE0(CHAMFERB); HA_GE0(CHAMFERC);
  HA_BOOL(DISPSILH);
  HA_ID(DIMSTYLE, kSysVarDimStyle);
  HA_BOOL(DIMASO);
  HA_I16(LUNITS, 1, 5);
  HA_I16(LUPREC, 0, 8);
  HA_GE0(FILLETRAD);
  HA_I16(AUNITS, 0, 4);
  HA_I16(AUPREC, 0, 8);
  HA_BOOL(LIMCHECK); HA_BOOL(SKPOLY); HA_BOOL(USRTIMER);
  run.value<OdInt16>(HA_ARGS(PDMODE), [](OdSysVarAuditor<OdInt16>& a) { return a.checkPointMode(); });
  HA_BOOL(SPLFRAME);
  HA_I16(SPLINETYPE, 5, 6);
  HA_I16(SURFTYPE, 5, 8);
  HA_I16(SURFU, 0, 200); HA_I16(SURFV, 0, 200);
  HA_BOOL(WORLDVIEW);
  HA_I16(SHADEDGE, 0, 3);
  HA_I16(SHADEDIF, 0, 100);
  HA_BOOL(TILEMODE);
  HA_I16(MAXACTVP, 2, 64);
  HA_BOOL(PLIMCHECK);
  HA_ID(UCSNAME, kSysVarUcs); HA_ID(PUCSNAME, kSysVarUcs);
  HA_I16(UNITMODE, 0, 1);
  HA_BOOL(VISRETAIN); HA_BOOL(PLINEGEN); HA_BOOL(PSLTSCALE);
  HA_ID(CMLSTYLE, kSysVarMlineStyle);
  HA_I16(CMLJUST, 0, 2);
  HA_I16(PROXYGRAPHICS, 0, 1);
  HA_I32(MEASUREMENT, 0, 1);
  run.value<OdInt32>(HA_ARGS(CELWEIGHT), [](OdSysVarAuditor<OdInt32>& a) { return a.checkLineWeight(); });
  HA_I32(ENDCAPS, 0, 3); HA_I32(JOINSTYLE, 0, 3);
  HA_BOOL(LWDISPLAY);
  HA_I32(INSUNITS, 0, 20);
  HA_U16(TSTACKALIGN, 0, 2);
  HA_U16(TSTACKSIZE, 25, 125);
  HA_BOOL(XEDIT); HA_BOOL(PSTYLEMODE); HA_BOOL(EXTNAMES);
  HA_GE0(PSVPSCALE);
  HA_BOOL(OLESTARTUP); HA_BOOL(PELLIPSE);
  HA_U16(ISOLINES, 0, 2047);
  HA_U16(TEXTQLTY, 0, 100);
  HA_DBL(FACETRES, 0.01, 10.0);
  HA_ID(PUCSBASE, kSysVarUcs);
  HA_I16(PUCSORTHOVIEW, 0, 6);
  HA_ID(UCSBASE, kSysVarUcs);
  HA_I16(UCSORTHOVIEW, 0, 6);
  HA_ID(CTABLESTYLE, kSysVarTableStyle);
  HA_ID(CMLEADERSTYLE, kSysVarMLeaderStyle);
  HA_BOOL(ANNOALLVISIBLE);
  HA_I8(ANNOTATIVEDWG, 0, 1);
  HA_BOOL(MSLTSCALE);
  HA_I16(LAYEREVAL, 0, 2);
  HA_I16(LAYERNOTIFY, -63, 63);
  HA_I16(LIGHTINGUNITS, 0, 2);
  HA_I16(LIGHTSINBLOCKS, 0, 1); HA_I16(DBCSTATE, 0, 1);
  HA_I16(INTERSECTIONCOLOR, 0, 257);
  HA_BOOL(INTERSECTIONDISPLAY);
  HA_I16(OBSCUREDCOLOR, 0, 257);
  HA_I16(OBSCUREDLTYPE, 0, 11);
  HA_I16(INDEXCTL, 0, 3);
  HA_I16(SORTENTS, 0, 127);
  HA_I16(DIMASSOC, 0, 2);
  HA_BOOL(HIDETEXT);
  HA_I8(DRAWORDERCTL, 0, 3);
  HA_BOOL(HPINHERIT);
  HA_I16(FIELDEVAL, 0, 31);
  HA_GE0(MSOLESCALE);
  HA_I16(UPDATETHUMBNAIL, 0, 31);
  HA_I8(SOLIDHIST, 0, 1);
  HA_I8(SHOWHIST, 0, 2);
  HA_DBL(PSOLWIDTH, 2.2250738585072014e-308, 1.7976931348623157e308);
  HA_I32(LOFTPARAM, 0, 15);
  HA_I32(LOFTNORMALS, 0, 6);
  HA_DBL(LOFTANG1, 0.0, kTwoPi); HA_DBL(LOFTANG2, 0.0, kTwoPi);
  HA_DBL(LOFTMAG1, 0.0, 1e100); HA_DBL(LOFTMAG2, 0.0, 1e100);
  HA_DBL(LATITUDE, -90.0, 90.0);
  HA_DBL(LONGITUDE, -180.0, 180.0);
  HA_I32(TIMEZONE, -12000, 13000);
  HA_I8(LIGHTGLYPHDISPLAY, 0, 1); HA_I8(TILEMODELIGHTSYNCH, 0, 1);
  HA_ID(INTERFEREOBJVS, kSysVarVisualStyle); HA_ID(INTERFEREVPVS, kSysVarVisualStyle);
  HA_ID(DRAGVS, kSysVarVisualStyle);
  HA_I32(CSHADOW, 0, 3);
  HA_BOOL(CAMERADISPLAY);
  HA_DBL(STEPSPERSEC, 1.0, 30.0);
  HA_DBL(STEPSIZE, 1e-6, 1e6);
  HA_DBL(3DDWFPREC, 1.0, 6.0);
  HA_ID(CMATERIAL, kSysVarMaterial);
  HA_I8(DWFFRAME, 0, 2); HA_I8(DGNFRAME, 0, 2);
  HA_BOOL(REALWORLDSCALE);
  HA_I16(DXEVAL, 0, 511);
  HA_I16(GEOLATLONGFORMAT, 0, 1); HA_I16(GEOMARKERVISIBILITY, 0, 1); HA_I16(PREVIEWTYPE, 0, 1);
  HA_I16(EXPORTMODELSPACE, 0, 2);
  HA_I16(EXPORTPAPERSPACE, 0, 1); HA_I16(EXPORTPAGESETUP, 0, 1);
  HA_I16(FRAME, 0, 3);
  HA_I16(PDFFRAME, 0, 2); HA_I16(XCLIPFRAME, 0, 2);
  HA_I16(MESHTYPE, 0, 1);
  HA_I16(SKYSTATUS, 0, 2);

  // Cross-checks.
  int found = 0;
  OdSysVarAuditorBase texts(db, OD_T("PlotStyleNameId"), info, nullptr);
  if (impl->getCEPSNTYPE() == 3)
  {
    OdDbObjectPtr holder = db->getPlotStyleNameDictionaryId(true).openObject();
    OdDbDictionary* styles = dynamic_cast<OdDbDictionary*>(holder.get());
    const OdDbObjectId current = impl->getCEPSNID();
    if (current.openObject().isNull() || !styles || !styles->hasId(current))
    {
      ++found;
      info->printError(texts.sourceText(), texts.variableText(), texts.text(eInvalid), OD_T("ByLayer"));
      if (fix)
      {
        impl->setCEPSNTYPE(0);
        impl->setCEPSNID(OdDbObjectId());
      }
    }
  }
  // The current orthographic UCS references: null passes, else the UCS table must hold them.
  {
    OdDbDwgHeaderReserved& kept = impl->m_dwgReserved;
    odSysVarCheckId(db, OD_T("CurUcsOrthoRefId"), &kept.ucsOrthoRef, kSysVarUcs, info, metric);
    odSysVarCheckId(db, OD_T("CurPUcsOrthoRefId"), &kept.pucsOrthoRef, kSysVarUcs, info, metric);
  }
  // The header's dimension variables, reported under the database header.
  impl->OdDimensionInfo::audit(info, db, nullptr);
  const double dimlfac = impl->dimlfac();
  if (dimlfac >= -1e-7 && dimlfac <= 1e-7)
  {
    ++found;
    OdSysVarAuditorBase lfac(db, OD_T("Dimlfac"), info, nullptr);
    OdString repair;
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
    info->errorsFound(found);
    if (fix)
      info->errorsFixed(found);
  }
}
