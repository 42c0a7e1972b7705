// Counted byte runs of DWG filing.
#include "database/filing/OdDbDwgCountedBytes.h"
#include "database/filing/OdDbDwgFiler.h"

OdResult odDbReadCountedBytes(OdDbDwgFiler* filer, OdBinaryData& out)
{
  out.clear();
  const OdInt32 count = filer->readInt32();
  if (count < 0) return eInvalidInput;
  if (OdUInt64(count) > filer->bytesLeft()) return eObjectImproperlyRead;
  // The bytes are read over the new room at once (no zero fill first); a read that fails
  // leaves the run empty, never unset bytes.
  out.resizeForOverwrite(OdUInt32(count));
  try {
    if (count) filer->readBytes(out.begin(), OdUInt32(count));
  } catch (...) {
    out.clear();
    throw;
  }
  return eOk;
}
