// OdDbSurfaceProfile: the filing of one stored curve of a procedural surface in DWG and DXF.
#include "database/modeler/OdDbSurfaceProfile.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbDxfFiler.h"

namespace
{
const OdUInt32 kChunk = 127;
}  // namespace

bool OdDbSurfaceProfile::codeCarriesAcis(OdInt32 code)
{
  return code == 15 || code == 16 || (code >= 37 && code <= 39);
}

OdResult OdDbSurfaceProfile::readDwg(OdDbDwgFiler* filer)
{
  *this = OdDbSurfaceProfile();
  const OdInt32 read = filer->readInt32();
  if (read == 0) return eOk;
  if (codeCarriesAcis(read)) {
    const OdResult result = odDbReadAcisBlock(filer, acis);
    if (result != eOk) return result;
    code = read;
    return eOk;
  }
  const OdInt32 bits = filer->readInt32();
  if (bits < 0 || OdUInt64(bits / 8) > filer->bytesLeft()) return eObjectImproperlyRead;
  record.resize(OdUInt32(bits / 8));
  if (!record.isEmpty()) filer->readBytes(record.mutableData(), record.length());
  code = read;
  return eOk;
}

void OdDbSurfaceProfile::writeDwg(OdDbDwgFiler* filer) const
{
  filer->writeInt32(code);
  if (code == 0) return;
  if (codeCarriesAcis(code)) {
    odDbWriteAcisBlock(filer, acis);
    return;
  }
  filer->writeInt32(OdInt32(record.length() * 8));
  if (!record.isEmpty()) filer->writeBytes(record.getPtr(), record.length());
}

OdResult OdDbSurfaceProfile::readDxf(OdDbDxfFiler* filer, int sizeGroup)
{
  *this = OdDbSurfaceProfile();
  const OdInt32 read = filer->readInt32();
  if (read == 0) return eOk;
  if (codeCarriesAcis(read)) {
    odDbReadDxfSatText(filer, acis);
    code = read;
    return eOk;
  }
  if (filer->atEndOfObjectData() || filer->nextCode() != sizeGroup) return eBadDxfSequence;
  filer->readInt32();  // the bit count: the chunks that follow are the record
  while (!filer->atEndOfObjectData()) {
    if (filer->nextCode() != 310) {
      filer->pushBack();
      break;
    }
    OdBinaryData chunk;
    filer->readBinaryChunk(chunk);
    record.append(chunk);
  }
  code = read;
  return eOk;
}

void OdDbSurfaceProfile::writeDxf(OdDbDxfFiler* filer, int codeGroup, int sizeGroup) const
{
  filer->writeInt32(codeGroup, code);
  if (code == 0) return;
  if (codeCarriesAcis(code)) {
    if (acis.present && !acis.binary) odDbWriteDxfSatText(filer, acis.data);
    return;
  }
  filer->writeInt32(sizeGroup, OdInt32(record.length() * 8));
  for (OdUInt32 at = 0; at < record.length(); at += kChunk) {
    const OdUInt32 n = record.length() - at < kChunk ? record.length() - at : kChunk;
    filer->writeBinaryChunk(310, record.getPtr() + at, n);
  }
}
