// The extended data of one application as "code=value " items (16-bit values as numbers, the
// rest as their text), for comparing annotative marks.
#pragma once
#include <string>
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbObject.h"

inline std::string annotativeXDataText(const OdDbObject* object, const OdString& application)
{
  std::string out;
  for (OdResBufPtr rb = object->xData(application); !rb.isNull(); rb = rb->next()) {
    out += std::to_string(rb->restype()) + "=";
    if (rb->restype() == 1070) {
      out += std::to_string(rb->getInt16());
    } else {
      const OdString& value = rb->getString();
      for (int i = 0; i < value.getLength(); ++i) out += char(value[i]);
    }
    out += " ";
  }
  return out;
}
