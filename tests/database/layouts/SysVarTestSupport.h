// New result buffers holding one value, for setting system variables by name in tests.
#pragma once
#include "database/filing/OdResBuf.h"

template <class T, class V>
OdResBufPtr sysVarValue(int type, void (OdResBuf::*set)(T), const V& value)
{
  OdResBufPtr rb = OdResBuf::newRb(type);
  (rb.get()->*set)(value);
  return rb;
}
inline OdResBufPtr sysVarInt16(OdInt16 v) { return sysVarValue(5003, &OdResBuf::setInt16, v); }
inline OdResBufPtr sysVarReal(double v) { return sysVarValue(5001, &OdResBuf::setDouble, v); }
inline OdResBufPtr sysVarText(const OdString& v) { return sysVarValue(5005, &OdResBuf::setString, v); }
inline OdResBufPtr sysVarPoint2d(double x, double y)
{
  return sysVarValue(5002, &OdResBuf::setPoint3d, OdGePoint3d(x, y, 0));
}
