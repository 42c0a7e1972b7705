// OdDbTableOverrideFiler: the filing of one table property override value by the kind of its
// property (DWG and DXF), which the table entity calls for each override it files.
#pragma once
#include "runtime/OdResult.h"

class OdDbDwgFiler;
class OdDbDxfFiler;
class OdTableVariant;

class OdDbTableOverrideFiler
{
public:
  // What a property id holds and how it is filed.
  enum Kind {
    kUnknown = 0,     // no property of that id: nothing is filed
    kBool = 1,        // a bool
    kInt16 = 2,       // a 16-bit value (flow direction, alignment, lineweight)
    kDouble = 3,      // a margin or text height
    kColor = 4,       // an OdCmColor, through the colour's own filing
    kTextStyle = 5,   // a text style id: a hard pointer in DWG, the style's name in DXF
    kFormat = 6,      // a value format: int32 data type, int32 unit type and a format text
    kVisibility = 7,  // a bool filed as a 16-bit value, 0 for true and 1 for false
    kFlagOnly = 8,    // the header-suppressed flag: DWG files no value (reading gives true), DXF a bool
  };
  // The kind of table-level ids 1 to 26 and 40 to 117 and of cell-level ids 130 to 147.
  static Kind kindOf(int propertyId);

  // The value of the property in the DWG form of the filer's release. A value format is filed
  // only from release 2007 on (file version above 25); a value of another kind than the
  // property's raises OdError_InvalidVariantType.
  static void writeDwg(OdDbDwgFiler* filer, int propertyId, const OdTableVariant& value);
  // Fills value; false (value unchanged) when the property files nothing in the release.
  static bool readDwg(OdDbDwgFiler* filer, int propertyId, OdTableVariant& value);

  // The value under the group code: a colour takes its groups at the code's offset from 62, a
  // value format the groups 97, 98 and 4 (from file version 26 on). The caller picks the code.
  static void writeDxf(OdDbDxfFiler* filer, int code, int propertyId, const OdTableVariant& value);
  // The value of a group whose code the filer has just given (its value unread). Groups 97
  // and 98 only remember the data type and unit type for the next format text (group 4);
  // they and a property that files nothing answer false with the value unchanged. A text
  // style name the drawing does not know gives its first text style.
  bool readDxf(OdDbDxfFiler* filer, int code, int propertyId, OdTableVariant& value);

private:
  int m_dataType = 0;  // the last group 97
  int m_unitType = 0;  // the last group 98
};
