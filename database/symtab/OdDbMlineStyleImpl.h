// The implementation of a multiline style: name, fill, caps and elements. Internal to database/.
#pragma once
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbObjectImpl.h"
#include "runtime/OdArray.h"
#include "runtime/OdString.h"

class OdDbAuditInfo;
class OdDbMlineStyle;

// One line of a multiline style.
struct OdDbMlineStyleElement
{
  double m_offset = 0.0;
  OdCmColor m_color;
  OdDbObjectId m_linetypeId;
};

class OdDbMlineStyleImpl : public OdDbObjectImpl
{
public:
  // Flag bits in memory and DXF.
  enum Flags : OdUInt16
  {
    kFill = 0x1,
    kMiters = 0x2,
    kStartSquare = 0x10,
    kStartInner = 0x20,
    kStartRound = 0x40,
    kEndSquare = 0x100,
    kEndInner = 0x200,
    kEndRound = 0x400,
  };

  // At most 31 characters and no blank.
  static bool isValidName(const OdString& name);
  // The flags in the DWG bit layout and back (the DWG layout keeps only the eight bits).
  static OdUInt16 flagsToDwg(OdUInt16 flags);
  static OdUInt16 flagsFromDwg(OdUInt16 dwg);
  // Sorted: in decreasing order of offset, before equal offsets; else at the end. The position.
  unsigned insertElement(const OdDbMlineStyleElement& element, bool sorted);
  // Makes an invalid name valid (cut to 31, blanks to "_", a free key of the owner
  // dictionary), reporting it when an audit is given; nothing for a valid name.
  void repairName(OdDbMlineStyle* style, OdDbAuditInfo* info);

  OdString m_name;                           // at most 31 characters, no space
  OdString m_description;
  OdCmColor m_fillColor;                     // by layer when new
  double m_startAngle = 1.5707963267948966;  // radians
  double m_endAngle = 1.5707963267948966;    // radians
  OdUInt16 m_flags = 0;                      // DXF 70 bits: 0x1 fill, 0x2 miters, caps from 0x10
  OdArray<OdDbMlineStyleElement> m_elements;
};
ODDB_IMPL_OF(OdDbMlineStyle, OdDbMlineStyleImpl);
