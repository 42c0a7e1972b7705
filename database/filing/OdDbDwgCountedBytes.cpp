// Counted byte runs of DWG filing.
#include "database/filing/OdDbDwgCountedBytes.h"
#include "database/filing/OdDbDwgFiler.h"

OdResult odDbReadCountedBytes(OdDbDwgFiler* filer, OdBinaryData& out)
{
  out.clear();
  const OdInt32 count = filer->readInt32();
  if (count < 0) return eInvalidInput;
  if (OdUInt64(count) > filer->bytesLeft()) return eObjectImproperlyRead;
  out.resize(OdUInt32(count));
  if (count) filer->readBytes(out.begin(), OdUInt32(count));
  return eOk;
}
