// Result-buffer items in DWG filing.
#include "database/core/database/OdDbResBufDwg.h"

#include "database/objects/OdCmColor.h"
#include "database/filing/OdDbDwgCountedBytes.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDxfGroupCodeKind.h"
#include "runtime/OdError.h"

namespace {
const int kColorCode = 5011;
bool hasNoValue(int code) { return code >= -6 && code <= 0; }
}  // namespace

void odDbDwgOutResBuf(OdDbDwgFiler* filer, const OdResBuf* item, OdDbDatabase* owner)
{
  OdDbDatabase* const ids = owner ? owner : filer->database();
  const int code = item->restype();
  filer->writeInt16(OdInt16(code));
  switch (odDxfGroupCodeKind(code)) {
  case kDxfNone:
    if (code == kColorCode) item->getColor().writeDwg(filer);
    break;
  case kDxfName:
  case kDxfString:
  case kDxfLayerName: filer->writeString(item->getString()); break;
  case kDxfBool: filer->writeBool(item->getBool()); break;
  case kDxfInt8: filer->writeInt8(item->getInt8()); break;
  case kDxfInt16: filer->writeInt16(item->getInt16()); break;
  case kDxfInt32: filer->writeInt32(item->getInt32()); break;
  case kDxfDouble:
  case kDxfAngle: filer->writeDouble(item->getDouble()); break;
  case kDxfPoint: filer->writePoint3d(item->getPoint3d()); break;
  case kDxfBinaryChunk: {
    const OdBinaryData& bytes = item->getBinaryChunk();
    filer->writeInt32(OdInt32(bytes.size()));
    if (bytes.size()) filer->writeBytes(bytes.getPtr(), OdUInt32(bytes.size()));
    break;
  }
  case kDxfHandle:
  case kDxfSoftPointerId: filer->writeSoftPointerId(item->getObjectId(ids)); break;
  case kDxfObjectId: filer->writeHandle(item->getHandle()); break;
  case kDxfHardPointerId: filer->writeHardPointerId(item->getObjectId(ids)); break;
  case kDxfSoftOwnershipId: filer->writeSoftOwnershipId(item->getObjectId(ids)); break;
  case kDxfHardOwnershipId: filer->writeHardOwnershipId(item->getObjectId(ids)); break;
  case kDxfInt64: filer->writeInt64(item->getInt64()); break;
  }
}

OdResBufPtr odDbReadResBuf(OdDbDwgFiler* filer)
{
  const int code = filer->readInt16();
  OdResBufPtr item = OdResBuf::newRb(code);
  switch (odDxfGroupCodeKind(code)) {
  case kDxfNone:
    if (code == kColorCode) {
      OdCmColor color;
      color.readDwg(filer);
      item->setColor(color);
    } else if (!hasNoValue(code)) {
      throw OdError(eInvalidGroupCode);
    }
    break;
  case kDxfName:
  case kDxfString:
  case kDxfLayerName: item->setString(filer->readString()); break;
  case kDxfBool: item->setBool(filer->readBool()); break;
  case kDxfInt8: item->setInt8(filer->readInt8()); break;
  case kDxfInt16: item->setInt16(filer->readInt16()); break;
  case kDxfInt32: item->setInt32(filer->readInt32()); break;
  case kDxfDouble:
  case kDxfAngle: item->setDouble(filer->readDouble()); break;
  case kDxfPoint: item->setPoint3d(filer->readPoint3d()); break;
  case kDxfBinaryChunk: {
    OdBinaryData bytes;
    const OdResult read = odDbReadCountedBytes(filer, bytes);
    if (read != eOk) throw OdError(read);
    item->setBinaryChunk(bytes);
    break;
  }
  case kDxfHandle:
  case kDxfSoftPointerId: item->setObjectId(filer->readSoftPointerId()); break;
  case kDxfObjectId: item->setHandle(filer->readHandle()); break;
  case kDxfHardPointerId: item->setObjectId(filer->readHardPointerId()); break;
  case kDxfSoftOwnershipId: item->setObjectId(filer->readSoftOwnershipId()); break;
  case kDxfHardOwnershipId: item->setObjectId(filer->readHardOwnershipId()); break;
  case kDxfInt64: item->setInt64(filer->readInt64()); break;
  }
  return item;
}
