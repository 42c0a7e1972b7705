// Result-buffer readers of the header variables.
#include "database/core/database/OdDbHeaderVarReaders.h"

#include "database/filers/OdDxfGroupCodeKind.h"
#include "runtime/OdError.h"

OdCmColor odDbColorFromResBuf(const OdResBuf* value)
{
  if (!value) throw OdError(eNullObjectPointer);
  if (value->restype() == 5011) return value->getColor();
  if (odDxfGroupCodeKind(value->restype()) != kDxfInt16) throw OdError(eInvalidResBuf);
  OdInt16 index = value->getInt16();
  if (index < 0 || index > 257) index = 0;
  OdCmColor color;
  color.setColorIndex(index);
  return color;
}

OdInt32 odDbCodedValueFromResBuf(const OdResBuf* value, bool fromByte)
{
  if (!value) throw OdError(eNullObjectPointer);
  return fromByte ? OdInt32(value->getInt8()) : OdInt32(value->getInt16());
}
