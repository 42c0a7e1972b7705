// The implementation of OdValue: the datum in the field variant, then the data type, unit type,
// format, formatted text and flags. Internal to database/.
#pragma once
#include "database/fields/OdFieldVariant.h"
#include "database/fields/OdValue.h"
#include "runtime/OdString.h"

class OdValueImpl : public OdFieldVariant
{
public:
  OdInt32 m_dataType = OdValue::kUnknown;
  OdInt32 m_unitType = OdValue::kUnitless;
  OdString m_format;
  OdString m_formattedValue;
  OdUInt32 m_flags = 3;  // bit 0: unset; the others kept as they are

  // Stores the datum's variant form for the type and sets the type; the unset bit is cleared.
  void setTyped(OdInt32 dataType) { m_dataType = dataType; m_flags &= ~OdUInt32(OdValue::kUnset); }
  // The empty datum of the type: 0, 0.0, the empty text, date 0 or the origin; nothing for
  // the other types.
  void storeEmptyDatum();
  bool isUnset() const { return (m_flags & OdValue::kUnset) != 0; }
  // The data type is the given one and the datum is stored in its form (a file may name a
  // type without giving its datum).
  bool holds(OdInt32 dataType, int variantType) const { return m_dataType == dataType && varType() == variantType; }
};
