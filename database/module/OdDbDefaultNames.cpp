// OdDbDefaultNames: the texts and their storage.
#include "database/module/OdDbDefaultNames.h"

namespace
{
// Keeps the standard names as one table of literals and copies them into a parallel array of
// shared strings, which callers read by enum index. Before fill() and after clear() a lookup still
// succeeds but gives an empty string. The literals must stand in the order of OdDbDefaultName:
// index 6, kOdDbNameLayerZero, has to meet "0". One literal too few would still compile and leave
// a null pointer in the last place.
const OdChar* const kTexts[kOdDbDefaultNameCount] = {
    OD_T("ACAD"), OD_T("*Model_Space"), OD_T("$MODEL_SPACE"), OD_T("*Paper_Space"), OD_T("$PAPER_SPACE"),
    OD_T("Defpoints"), OD_T("0"), OD_T("*ADSK_CONSTRAINTS"), OD_T("*ADSK_SYSTEM_LIGHTS"), OD_T("ByBlock"),
    OD_T("ByLayer"), OD_T("Continuous"), OD_T("Standard"), OD_T("ISO-25"), OD_T("*Active"), OD_T("Normal"),
    OD_T("Global"), OD_T("ACAD_BACKGROUND"), OD_T("ACAD_GROUP"), OD_T("ACAD_PLOTSTYLENAME"),
    OD_T("ACAD_LAYOUT"), OD_T("ACAD_MLINESTYLE"), OD_T("ACAD_PLOTSETTINGS"), OD_T("ACAD_COLOR"),
    OD_T("ACAD_MATERIAL"), OD_T("ACAD_TABLESTYLE"), OD_T("ACAD_MLEADERSTYLE"), OD_T("ACAD_VISUALSTYLE"),
    OD_T("ACAD_SECTION_MANAGER"), OD_T("ACAD_SCALELIST"), OD_T("ACAD_RENDER_SETTINGS"),
    OD_T("ACAD_RENDER_GLOBAL"), OD_T("ACAD_RENDER_ENVIRONMENT"), OD_T("ACAD_RENDER_ACTIVE_SETTINGS"),
    OD_T("ACAD_VBA"), OD_T("ACAD_IMAGE_DICT"), OD_T("ACAD_WIPEOUT_VARS"), OD_T("ACAD_IMAGE_VARS"),
    OD_T("ACAD_MATERIAL_MAPPER"), OD_T("ACAD_MATERIAL_MAPPER_2"), OD_T("ACDB_ANNOTATIONSCALES"),
    OD_T("ACDB_ANNOTATIONSCALE_VIEW_COLLECTION")};

OdString* names()
{
  // Built on first use, so a lookup made during static initialisation already finds constructed
  // strings.
  static OdString s_names[kOdDbDefaultNameCount];
  return s_names;
}
}  // namespace

const OdString& OdDbDefaultNames::name(OdDbDefaultName index)
{
  static const OdString s_empty;
  if (index < 0 || index >= kOdDbDefaultNameCount) return s_empty;
  // This refers to the shared storage itself, so a caller that keeps the reference sees the text
  // become empty at clear().
  return names()[index];
}

void OdDbDefaultNames::fill()
{
  for (int i = 0; i < kOdDbDefaultNameCount; ++i) names()[i] = kTexts[i];
}

void OdDbDefaultNames::clear()
{
  for (int i = 0; i < kOdDbDefaultNameCount; ++i) names()[i] = OdString();
}
