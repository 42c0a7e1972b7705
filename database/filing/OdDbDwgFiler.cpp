// OdDbDwgFiler: the defaults of the binary filer interface.
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbFilerController.h"
#include "runtime/OdRxClass.h"

// Supplies the defaults a concrete binary filer inherits: raw 32-bit integers go through its byte
// calls, and the remaining answers suit a stream without a known length or its own default-double
// form.
KIT_RX_DEFINE(OdDbDwgFiler, OdDbFiler);

OdDbDwgFiler::OdDbDwgFiler() = default;
OdDbDwgFiler::~OdDbDwgFiler() = default;

OdInt32 OdDbDwgFiler::readRawInt32()
{
  OdUInt8 bytes[4];
  readBytes(bytes, 4);
  // The bytes are widened to unsigned before shifting, so a high top byte never shifts into a sign
  // bit; 01 02 00 00 gives 513.
  return OdInt32(OdUInt32(bytes[0]) | (OdUInt32(bytes[1]) << 8) | (OdUInt32(bytes[2]) << 16) |
                 (OdUInt32(bytes[3]) << 24));
}

bool OdDbDwgFiler::readBitDefaultDouble(double, double&) { return false; }

void OdDbDwgFiler::writeRawInt32(OdInt32 value)
{
  OdUInt32 v = OdUInt32(value);
  OdUInt8 bytes[4] = {OdUInt8(v), OdUInt8(v >> 8), OdUInt8(v >> 16), OdUInt8(v >> 24)};
  writeBytes(bytes, 4);
}

bool OdDbDwgFiler::usesReferences() const { return true; }

OdUInt64 OdDbDwgFiler::bytesLeft() const { return ~OdUInt64(0); }

void OdDbDwgFiler::addReference(const OdDbObjectId& id, ReferenceType kind)
{
  if (OdDbFilerController* c = controller()) c->addReference(id, int(kind));
}
