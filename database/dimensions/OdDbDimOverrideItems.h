// Small helpers of the dimension override code: the text items of the override list and the
// test for one of them. Internal to database/dimensions.
#pragma once
#include "database/filing/OdResBuf.h"

namespace OdDbDimOverrideItems
{
inline OdResBufPtr textItem(int code, const OdChar* text)
{
  OdResBufPtr item = OdResBuf::newRb(code);
  item->setString(OdString(text));
  return item;
}

inline bool isText(const OdResBuf* item, int code, const OdChar* text)
{
  return item->restype() == code && item->getString() == OdString(text);
}

const OdChar kAcad[] = u"ACAD";
}  // namespace OdDbDimOverrideItems
