// The implementation of a multiline style: name, fill, caps and elements. Internal to database/.
#pragma once
#include "database/containers/OdCmColor.h"
#include "database/objects/OdDbObjectImpl.h"
#include "runtime/OdArray.h"
#include "runtime/OdString.h"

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
  OdString m_name;                           // at most 31 characters, no space
  OdString m_description;
  OdCmColor m_fillColor;                     // by layer when new
  double m_startAngle = 1.5707963267948966;  // radians
  double m_endAngle = 1.5707963267948966;    // radians
  OdUInt16 m_flags = 0;                      // DXF 70 bits: 0x1 fill, 0x2 miters, caps from 0x10
  OdArray<OdDbMlineStyleElement> m_elements;
};
