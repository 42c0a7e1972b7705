// Result-buffer readers of the header variables.
#include "database/core/database/OdDbHeaderVarReaders.h"

#include "database/filing/OdDxfGroupCodeKind.h"
#include "runtime/OdError.h"

// Tests the colour code before asking for the code's kind, so a full colour is copied whole and
// never squeezed through an index.
OdCmColor odDbColorFromResBuf(const OdResBuf* value)
{
  if (!value) throw OdError(eNullObjectPointer);
  if (value->restype() == 5011) return value->getColor();
  if (odDxfGroupCodeKind(value->restype()) != kDxfInt16) throw OdError(eInvalidResBuf);
  OdInt16 index = value->getInt16();
  // Out-of-range indexes are folded to 0 rather than refused: 300 and -7 both give 0, while 256
  // and 257 pass unchanged.
  if (index < 0 || index > 257) index = 0;
  OdCmColor color;
  color.setColorIndex(index);
  return color;
}

OdInt32 odDbCodedValueFromResBuf(const OdResBuf* value, bool fromByte)
{
  if (!value) throw OdError(eNullObjectPointer);
  // The 8-bit read is signed, so a stored byte of 0xFF widens to -1, not 255.
  return fromByte ? OdInt32(value->getInt8()) : OdInt32(value->getInt16());
}

OdInt32 odDbIntegerByKind(const OdResBuf* value)
{
  if (!value) throw OdError(eNullObjectPointer);
  switch (odDxfGroupCodeKind(value->restype())) {
  case kDxfBool: return value->getBool() ? 1 : 0;
  case kDxfInt8: return value->getInt8();
  case kDxfInt32: return value->getInt32();
  default: return value->getInt16();
  }
}

namespace {
// Shared by the bool, byte, 16-bit and 32-bit overloads below. The value arrives as 32 bits and is
// cut to the code's width without a range check: 300 under an 8-bit code is stored as 44.
void putInteger(OdResBuf* value, OdInt32 v)
{
  if (!value) throw OdError(eNullObjectPointer);
  switch (odDxfGroupCodeKind(value->restype())) {
  case kDxfBool: value->setBool(v != 0); break;
  case kDxfInt8: value->setInt8(OdInt8(v)); break;
  case kDxfInt16: value->setInt16(OdInt16(v)); break;
  default: value->setInt32(v); break;
  }
}
}  // namespace

void odDbPutByKind(OdResBuf* value, bool v) { putInteger(value, v ? 1 : 0); }
// A byte above 127 changes sign under an 8-bit code: 200 is stored as -56.
void odDbPutByKind(OdResBuf* value, OdUInt8 v) { putInteger(value, v); }
void odDbPutByKind(OdResBuf* value, OdInt16 v) { putInteger(value, v); }
void odDbPutByKind(OdResBuf* value, OdInt32 v) { putInteger(value, v); }
void odDbPutByKind(OdResBuf* value, double v) { value->setDouble(v); }
void odDbPutByKind(OdResBuf* value, const OdString& v) { value->setString(v); }
void odDbPutByKind(OdResBuf* value, const OdDbObjectId& v) { value->setObjectId(v); }
void odDbPutByKind(OdResBuf* value, const OdCmColor& v)
{
  if (value->restype() == 5011) value->setColor(v);
  else value->setInt16(v.colorIndex());
}
