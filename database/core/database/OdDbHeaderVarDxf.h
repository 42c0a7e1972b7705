// The DXF facts of the header list's variables (the dxf column of OdDbHeaderVars.def) and of
// the dimension variables, the combined ones included (the dxf column of OdDimVars.def): each variable's name in the
// HEADER section, the form and group code of its value and the releases that hold it, by the
// variable's place in its list.
#pragma once

enum OdDbHeaderDxfForm
{
  kHdrDxfNONE,  // not written
  kHdrDxfHOOK,  // irregular: the writer has a step of its own
  kHdrDxfFLAG,
  kHdrDxfINT16,
  kHdrDxfINT8,
  kHdrDxfBOOL,
  kHdrDxfREAL,
  kHdrDxfANGLE,
  kHdrDxfDATE,
  kHdrDxfSPAN,
  kHdrDxfPOINT2,
  kHdrDxfPOINT3,
  kHdrDxfPOINT3X,
  kHdrDxfTEXT,
  kHdrDxfRECORD,
  kHdrDxfCOLOR,
  kHdrDxfHANDLE,
  kHdrDxfARROW,  // an arrowhead block by its name, without its one leading "_"
  kHdrDxfSTYLE   // a text style by its name, "Standard" for none
};

struct OdDbHeaderDxfFacts
{
  const char* variable;  // the name in the list
  const char* name;      // the name in the file, "$" included
  OdDbHeaderDxfForm form;
  int code;
  int first, last;  // the release codes that hold it (OdDbReleaseCodes.h)
};

// The variables of the header list by their place in it: kHdrVarANGBASE, ...
enum OdDbHeaderVarIndex
{
#define HDRVAR_ROW(order, NAME, Type, kind, imperial, metric, flags, rule, byName, dxf, setter, dwg) kHdrVar##NAME,
#include "database/core/database/OdDbHeaderVars.def"
#undef HDRVAR_ROW
  kHdrVarCount
};

constexpr const char* odDbHeaderDxfNameOr(const char* own, const char* other) { return other ? other : own; }

#define HDR_DXF_DXF(form, code, first, last) nullptr, kHdrDxf##form, code, first, last
#define HDR_DXF_DXFAS(name, form, code, first, last) name, kHdrDxf##form, code, first, last
#define HDR_DXF_NODXF nullptr, kHdrDxfNONE, 0, 1, 0
#define HDR_DXF_FACTS(NAME, ...) HDR_DXF_ROW(NAME, __VA_ARGS__)
#define HDR_DXF_ROW(NAME, other, form, code, first, last) \
  {#NAME, odDbHeaderDxfNameOr("$" #NAME, other), form, code, first, last},
inline constexpr OdDbHeaderDxfFacts kOdDbHeaderDxf[] = {
#define HDRVAR_ROW(order, NAME, Type, kind, imperial, metric, flags, rule, byName, dxf, setter, dwg) \
  HDR_DXF_FACTS(NAME, HDR_DXF_##dxf)
#include "database/core/database/OdDbHeaderVars.def"
#undef HDRVAR_ROW
};
static_assert(sizeof(kOdDbHeaderDxf) / sizeof(kOdDbHeaderDxf[0]) == kHdrVarCount, "one row a variable");

// The dimension variables by their place in their list: kDimVarDIMADEC, ...
enum OdDbDimVarIndex
{
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) kDimVar##NAME,
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
  kOdDbDimVarCount
};

inline constexpr OdDbHeaderDxfFacts kOdDbDimVarDxf[] = {
#define DIMVAR_ROW(order, NAME, Name, name, code, Type, imperial, metric, dxf) HDR_DXF_FACTS(NAME, HDR_DXF_##dxf)
#include "database/symtab/OdDimVars.def"
#undef DIMVAR_ROW
};
static_assert(sizeof(kOdDbDimVarDxf) / sizeof(kOdDbDimVarDxf[0]) == kOdDbDimVarCount, "one row a variable");

// The combined dimension variables of releases up to R14 (DIMFIT, DIMUNIT) by their place.
enum OdDbDimCombinedIndex
{
#define DIMVAR_ROW(order, NAME, Name, name, code, Type, imperial, metric, dxf)
#define DIMVAR_COMBINED(NAME, Type, dxf) kDimCombined##NAME,
#include "database/symtab/OdDimVars.def"
#undef DIMVAR_COMBINED
#undef DIMVAR_ROW
  kOdDbDimCombinedCount
};

inline constexpr OdDbHeaderDxfFacts kOdDbDimCombinedDxf[] = {
#define DIMVAR_ROW(order, NAME, Name, name, code, Type, imperial, metric, dxf)
#define DIMVAR_COMBINED(NAME, Type, dxf) HDR_DXF_FACTS(NAME, HDR_DXF_##dxf)
#include "database/symtab/OdDimVars.def"
#undef DIMVAR_COMBINED
#undef DIMVAR_ROW
};
static_assert(sizeof(kOdDbDimCombinedDxf) / sizeof(kOdDbDimCombinedDxf[0]) == kOdDbDimCombinedCount,
              "one row a variable");
#undef HDR_DXF_DXF
#undef HDR_DXF_DXFAS
#undef HDR_DXF_NODXF
#undef HDR_DXF_FACTS
#undef HDR_DXF_ROW

// The facts of a variable when the release holds it; else null.
inline const OdDbHeaderDxfFacts* odDbHeaderDxfInRelease(OdDbHeaderVarIndex var, int release)
{
  const OdDbHeaderDxfFacts& f = kOdDbHeaderDxf[var];
  return release >= f.first && release <= f.last ? &f : nullptr;
}
