// The DWG and DXF encodings of a generic texture's definition (a setting value, tables nested)
// and the DXF groups of a procedural texture's colours, shared by the material's filing and its
// save and load xrecords. Internal to database/.
#pragma once
#include "runtime/gi/OdGiVariant.h"

class DwgReader;
class OdGiMaterialColor;
class DwgWriter;
class OdDbDxfFiler;

// Tables nest at most this deep on reading; a deeper table fails the read (DWG) or ends the
// definition (DXF), so that hostile data cannot exhaust the stack.
const int kMaterialVariantMaxDepth = 32;

// The kind as int16, then its value; a table as the count of its defined elements, each with
// its name.
void odDbWriteDwgVariant(DwgWriter& io, const OdGiVariant& value);
void odDbReadDwgVariant(DwgReader& io, OdGiVariant& value, int depth);
// 291 bool, 271 int16, 469 double, a colour's groups and 291 false, 301 text; a table as 300
// name and value per defined element, then 292 false. Reading goes to the end of the value
// or of the object's data.
void odDbWriteDxfVariant(OdDbDxfFiler* filer, const OdGiVariant& value);
void odDbReadDxfVariant(OdDbDxfFiler* filer, OdGiVariant& value, int depth);

// A procedural texture's colour as three groups: its method (a byte for marble's, else 16
// bits), factor and packed value, always all three (readers take them by position).
void odDbWriteMaterialColorGroups(OdDbDxfFiler* filer, int methodCode, int factorCode, int valueCode,
                                  const OdGiMaterialColor& color, bool methodAsByte);
