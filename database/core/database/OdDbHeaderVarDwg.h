// The DWG facts of the header list's variables (the dwg column of OdDbHeaderVars.def): the
// filer form of each variable's field in the header record of R13 and later files and the
// releases that hold it, by the variable's place in the list.
#pragma once
#include "database/core/database/OdDbHeaderVarDxf.h"

enum OdDbHeaderDwgCode
{
  kHdrDwgNONE,  // not in the record
  kHdrDwgHOOK,  // irregular: the filing has a step of its own
  kHdrDwgB,
  kHdrDwgI8,
  kHdrDwgU8,
  kHdrDwgU8Flag,
  kHdrDwgI16,
  kHdrDwgI32,
  kHdrDwgD,
  kHdrDwgS,
  kHdrDwgP2,
  kHdrDwgP3,
  kHdrDwgDate,
  kHdrDwgC,
  kHdrDwgHP
};

struct OdDbHeaderDwgFacts
{
  const char* variable;  // the name in the list
  OdDbHeaderDwgCode code;
  int first, last;  // the release codes that hold it (OdDbReleaseCodes.h)
};

#define HDR_DWG_DWG(code, first, last) kHdrDwg##code, first, last
#define HDR_DWG_NODWG kHdrDwgNONE, 1, 0
#define HDR_DWG_FACTS(NAME, ...) HDR_DWG_ROW(NAME, __VA_ARGS__)
#define HDR_DWG_ROW(NAME, code, first, last) {#NAME, code, first, last},
inline constexpr OdDbHeaderDwgFacts kOdDbHeaderDwg[] = {
#define HDRVAR_ROW(order, NAME, Type, kind, imperial, metric, flags, rule, byName, dxf, setter, dwg) \
  HDR_DWG_FACTS(NAME, HDR_DWG_##dwg)
#include "database/core/database/OdDbHeaderVars.def"
#undef HDRVAR_ROW
};
static_assert(sizeof(kOdDbHeaderDwg) / sizeof(kOdDbHeaderDwg[0]) == kHdrVarCount, "one row a variable");
#undef HDR_DWG_DWG
#undef HDR_DWG_NODWG
#undef HDR_DWG_FACTS
#undef HDR_DWG_ROW

// Whether the release's record holds the variable.
constexpr bool odDbHeaderDwgInRelease(OdDbHeaderVarIndex var, int release)
{
  return kOdDbHeaderDwg[var].code != kHdrDwgNONE && release >= kOdDbHeaderDwg[var].first &&
         release <= kOdDbHeaderDwg[var].last;
}
