// The rules of the header and dimension variables and their validating setters.
#include "database/header/OdDbHeaderSetters.h"
#include <cfloat>
#include <cmath>
#include <cstring>
#include "database/objects/OdCmColor.h"
#include "database/core/audit/OdSysVarValidator.h"
#include "database/core/database/OdDbDatabaseSetters.h"

namespace
{
const double kTwoPi = 6.283185307179586;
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

// Header variables with a rule; those without one are left out.
const OdDbSysVarRule kHeaderRules[] = {
    B("ANGDIR"), B("ORTHOMODE"), B("REGENMODE"), B("FILLMODE"), B("QTEXTMODE"), B("MIRRTEXT"),
    P("LTSCALE"), R16("ATTMODE", 0, 2), A0("TRACEWID"), ID("CLAYER", kSysVarLayer, false),
    ID("CELTYPE", kSysVarLinetype, false), P("CELTSCALE"), A0("CHAMFERA"), A0("CHAMFERB"), A0("CHAMFERC"),
    B("DISPSILH"), B("DIMASO"), R16("LUNITS", 1, 5), R16("LUPREC", 0, 8), A0("FILLETRAD"), R16("AUNITS", 0, 4),
    R16("AUPREC", 0, 8), B("LIMCHECK"), B("SKPOLY"), B("USRTIMER"),
    {"PDMODE", kSysVarRulePointMode, kSysVarWidthInt16, 0, 0, 0, false}, B("SPLFRAME"),
    R16("SPLINETYPE", 5, 6), R16("SURFTYPE", 5, 8), R16("SURFU", 0, 200), R16("SURFV", 0, 200), B("WORLDVIEW"),
    R16("SHADEDGE", 0, 3), R16("SHADEDIF", 0, 100), R16("MAXACTVP", 2, 64), B("PLIMCHECK"),
    ID("UCSNAME", kSysVarUcs, true), ID("PUCSNAME", kSysVarUcs, true), R16("UNITMODE", 0, 1), B("VISRETAIN"),
    B("PLINEGEN"), B("PSLTSCALE"), ID("CMLSTYLE", kSysVarMlineStyle, false), R16("CMLJUST", 0, 2),
    R16("PROXYGRAPHICS", 0, 1), R32("MEASUREMENT", 0, 1), LW("CELWEIGHT"), R32("ENDCAPS", 0, 3),
    R32("JOINSTYLE", 0, 3), B("LWDISPLAY"), R32("INSUNITS", 0, 20), RU16("TSTACKALIGN", 0, 2),
    RU16("TSTACKSIZE", 25, 125), B("XEDIT"),
    // The second table.
    ID("CEPSNID", kSysVarPlotStyleName, true), B("EXTNAMES"), A0("PSVPSCALE"), B("OLESTARTUP"), B("PELLIPSE"),
    RU16("ISOLINES", 0, 2047), RU16("TEXTQLTY", 0, 100), RD("FACETRES", 0.01, 10),
    ID("PUCSBASE", kSysVarUcs, true), R16("PUCSORTHOVIEW", 0, 6), ID("UCSBASE", kSysVarUcs, true),
    R16("UCSORTHOVIEW", 0, 6), ID("CTABLESTYLE", kSysVarTableStyle, false),
    ID("CMLEADERSTYLE", kSysVarMLeaderStyle, false), B("ANNOALLVISIBLE"), R8("ANNOTATIVEDWG", 0, 1),
    B("MSLTSCALE"), R16("LAYEREVAL", 0, 2), R16("LAYERNOTIFY", -63, 63), R16("LIGHTINGUNITS", 0, 2),
    R16("LIGHTSINBLOCKS", 0, 1), R16("DBCSTATE", 0, 1), R16("INTERSECTIONCOLOR", 0, 257),
    B("INTERSECTIONDISPLAY"), R16("OBSCUREDCOLOR", 0, 257), R16("OBSCUREDLTYPE", 0, 11), R16("INDEXCTL", 0, 3),
    R16("SORTENTS", 0, 127), R16("DIMASSOC", 0, 2), B("HIDETEXT"), R8("DRAWORDERCTL", 0, 3), B("HPINHERIT"),
    R16("FIELDEVAL", 0, 31), A0("MSOLESCALE"), R16("UPDATETHUMBNAIL", 0, 31), R8("SOLIDHIST", 0, 1),
    R8("SHOWHIST", 0, 2), RD("PSOLWIDTH", DBL_MIN, kMaxD), R32("LOFTPARAM", 0, 15), R32("LOFTNORMALS", 0, 6),
    RD("LOFTANG1", 0, kTwoPi), RD("LOFTANG2", 0, kTwoPi), RD("LOFTMAG1", 0, 1e100), RD("LOFTMAG2", 0, 1e100),
    RD("LATITUDE", -90, 90), RD("LONGITUDE", -180, 180), R32("TIMEZONE", -12000, 13000),
    R8("LIGHTGLYPHDISPLAY", 0, 1), R8("TILEMODELIGHTSYNCH", 0, 1), ID("INTERFEREOBJVS", kSysVarVisualStyle, true),
    ID("INTERFEREVPVS", kSysVarVisualStyle, true), ID("DRAGVS", kSysVarVisualStyle, true), R32("CSHADOW", 0, 3),
    B("CAMERADISPLAY"), RD("STEPSPERSEC", 1, 30), RD("STEPSIZE", 1e-6, 1e6), RD("3DDWFPREC", 1, 6),
    ID("CMATERIAL", kSysVarMaterial, true), R8("DWFFRAME", 0, 2), R8("DGNFRAME", 0, 2), B("REALWORLDSCALE"),
    R16("DXEVAL", 0, 511), R16("GEOLATLONGFORMAT", 0, 1), R16("GEOMARKERVISIBILITY", 0, 1),
    R16("PREVIEWTYPE", 0, 1), R16("EXPORTMODELSPACE", 0, 2), R16("EXPORTPAPERSPACE", 0, 1),
    R16("EXPORTPAGESETUP", 0, 1), R16("FRAME", 0, 3), R16("PDFFRAME", 0, 2), R16("XCLIPFRAME", 0, 2),
    R16("MESHTYPE", 0, 1), R16("SKYSTATUS", 0, 2),
};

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
    if (std::strcmp(rule.name, name) == 0) return &rule;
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
  // A NaN passes every rule of a real.
  if (std::isnan(value)) return;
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

// The checks are in place as soon as this library is loaded.
const bool s_checksInstalled = (odDbInstallSysVarChecks(), true);
}  // namespace

void odDbInstallSysVarChecks() { odDbSetSysVarChecks(&kChecks); }

#define HDRSET(opcode, NAME, Type, kind)                 \
  void odDbSet##NAME(OdDbDatabase* db, const Type& value) \
  {                                                       \
    (void)s_checksInstalled;                              \
    db->set##NAME(value);                                 \
  }
#include "database/core/database/OdDbHeaderSetters.def"
#undef HDRSET

#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) \
  void odDbSet##NAME(OdDbDatabase* db, const Type& value)             \
  {                                                                   \
    (void)s_checksInstalled;                                          \
    db->set##NAME(value);                                             \
  }
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
