// OdProxyDxfFiler: DXF groups over DWG bit streams.
#include "filers/dwg/OdProxyDxfFiler.h"
#include "database/filing/OdDxfGroupCodeKind.h"
#include "filers/dwg/OdDwgStream.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeScale3d.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdError.h"
#include "runtime/OdError_InvalidIndex.h"

OdProxyDxfFiler::OdProxyDxfFiler() = default;
OdProxyDxfFiler::~OdProxyDxfFiler() = default;

void OdProxyDxfFiler::open(OdDbDatabase* database, OdDwgStream* data, OdDwgStream* strings,
                           OdArray<OdProxyReference>* references, State state)
{
  m_pDatabase = database;
  m_pData = data;
  m_pStrings = strings ? strings : data;
  m_pReferences = references;
  m_cursor = 0;
  m_code = 0;
  m_valuePosition = m_stringPosition = 0;
  m_valueInStrings = false;
  m_valueCursor = 0;
  m_state = state;
}

void OdProxyDxfFiler::close()
{
  m_pData = m_pStrings = nullptr;
  m_pReferences = nullptr;
  m_state = kClosed;
}

OdInt32 OdProxyDxfFiler::fileVersion(OdInt32* maintenance) const
{
  if (m_pData) return m_pData->fileVersion(maintenance);
  if (maintenance) *maintenance = 0;
  return 0;
}

OdInt32 OdProxyDxfFiler::referenceKindOfCode(int code)
{
  switch (odDxfGroupCodeKind(code)) {
  case kDxfHardPointerId: return kProxyHardPointer;
  case kDxfSoftOwnershipId: return kProxySoftOwner;
  case kDxfHardOwnershipId: return kProxyHardOwner;
  default: return kProxySoftPointer;
  }
}

void OdProxyDxfFiler::copyItems(OdDbDxfFiler* source, OdDbDxfFiler* target)
{
  while (!source->atObjectEnd()) target->copyItem(source);
}

// ---- reading ---------------------------------------------------------------------------------

bool OdProxyDxfFiler::peekCode(bool stopAtEnd)
{
  if (m_state == kValueNext) skipPendingValue();
  if (m_state == kCodePending) return true;
  if (m_state != kCodeNext) throw OdError(eBadDxfSequence);
  if (stopAtEnd && m_pData->atEnd()) return false;
  m_code = m_pData->readInt16();
  m_valuePosition = m_pData->tellBits();
  m_stringPosition = m_pStrings->tellBits();
  m_valueInStrings = false;
  m_valueCursor = m_cursor;
  m_state = kCodePending;
  return true;
}

int OdProxyDxfFiler::nextCode()
{
  peekCode(false);  // past the end the stream raises its error
  m_state = kValueNext;
  return m_code;
}

void OdProxyDxfFiler::pushBack()
{
  if (m_state == kClosed || m_state == kWriting) throw OdError(eBadDxfSequence);
  if (m_valueInStrings) m_pStrings->seek(OdInt64(m_stringPosition), 0);
  else m_pData->seek(OdInt64(m_valuePosition), 0);
  m_valueInStrings = false;
  m_cursor = m_valueCursor;
  m_state = kCodePending;
}

void OdProxyDxfFiler::skipPendingValue()
{
  const int kind = odDxfGroupCodeKind(m_code);
  if (odDxfIsTextKind(kind)) {
    readString();
  } else if (odDxfIsIdKind(kind)) {
    readObjectId();
  } else {
    switch (kind) {
    case kDxfBool: case kDxfInt8: case kDxfInt16: readInt16(); break;
    case kDxfInt32: readInt32(); break;
    case kDxfInt64: readInt64(); break;
    case kDxfDouble: case kDxfAngle: readDouble(); break;
    case kDxfPoint: {
      OdGePoint3d point;
      readPoint3d(point);
      break;
    }
    case kDxfBinaryChunk: {
      OdBinaryData bytes;
      readBinaryChunk(bytes);
      break;
    }
    default: valueRead(); break;  // a code of no kind carries no value
    }
  }
}

bool OdProxyDxfFiler::atEndOfObjectData()
{
  if (!peekCode()) return true;
  return m_code == 0 || m_code == 100 || m_code == 1001;
}

bool OdProxyDxfFiler::atObjectEnd()
{
  if (!peekCode()) return true;
  return m_code == 0;
}

bool OdProxyDxfFiler::atXData()
{
  if (!peekCode()) return false;
  return m_code == 1001;
}

bool OdProxyDxfFiler::atSubclass(const OdString& name)
{
  if (!peekCode() || m_code != 100) return false;
  const OdUInt64 start = m_pStrings->tellBits();
  const OdString marker = m_pStrings->readString();
  if (marker == name) {
    m_state = kCodeNext;
    return true;
  }
  m_pStrings->seek(OdInt64(start), 0);
  return false;
}

OdDwgStream& OdProxyDxfFiler::valueStream()
{
  if (m_state != kValueNext) throw OdError(eBadDxfSequence);
  return *m_pData;
}

void OdProxyDxfFiler::readString(OdString& value)
{
  valueStream();
  m_stringPosition = m_pStrings->tellBits();
  m_valueInStrings = true;
  value = m_pStrings->readString();
  valueRead();
}

bool OdProxyDxfFiler::readBool() { return readInt16() != 0; }
OdInt8 OdProxyDxfFiler::readInt8() { return OdInt8(readInt16()); }
OdUInt8 OdProxyDxfFiler::readUInt8() { return OdUInt8(readInt16()); }
OdUInt16 OdProxyDxfFiler::readUInt16() { return OdUInt16(readInt16()); }
OdUInt32 OdProxyDxfFiler::readUInt32() { return OdUInt32(readInt32()); }
OdUInt64 OdProxyDxfFiler::readUInt64() { return OdUInt64(readInt64()); }

OdInt16 OdProxyDxfFiler::readInt16()
{
  const OdInt16 value = valueStream().readInt16();
  valueRead();
  return value;
}

OdInt32 OdProxyDxfFiler::readInt32()
{
  const OdInt32 value = valueStream().readInt32();
  valueRead();
  return value;
}

OdInt64 OdProxyDxfFiler::readInt64()
{
  const OdInt64 value = valueStream().readInt64();
  valueRead();
  return value;
}

OdUInt64 OdProxyDxfFiler::readHandle()
{
  OdDwgStream& stream = valueStream();
  if (odDxfIsIdKind(odDxfGroupCodeKind(m_code))) {
    if (!m_pReferences || m_cursor >= m_pReferences->size()) return 0;
    const OdDbObjectId& id = (*m_pReferences)[m_cursor].id;
    return id.isNull() ? 0 : OdUInt64(id.getHandle());
  }
  const OdUInt64 value = stream.readHandle();
  valueRead();
  return value;
}

OdDbObjectId OdProxyDxfFiler::readObjectId()
{
  valueStream();
  const OdDbObjectId id = takeReference();
  valueRead();
  return id;
}

OdDbObjectId OdProxyDxfFiler::takeReference()
{
  if (!m_pReferences || m_cursor >= m_pReferences->size()) throw OdError_InvalidIndex();
  return (*m_pReferences)[m_cursor++].id;
}

double OdProxyDxfFiler::readAngle() { return readDouble(); }

double OdProxyDxfFiler::readDouble()
{
  const double value = valueStream().readDouble();
  valueRead();
  return value;
}

void OdProxyDxfFiler::readPoint2d(OdGePoint2d& value)
{
  OdGePoint3d point;
  readPoint3d(point);
  value.set(point.x, point.y);
}

void OdProxyDxfFiler::readPoint3d(OdGePoint3d& value)
{
  value = valueStream().readPoint3d();
  valueRead();
}

void OdProxyDxfFiler::readVector2d(OdGeVector2d& value)
{
  OdGeVector3d vector;
  readVector3d(vector);
  value.set(vector.x, vector.y);
}

void OdProxyDxfFiler::readVector3d(OdGeVector3d& value)
{
  value = valueStream().readVector3d();
  valueRead();
}

void OdProxyDxfFiler::readScale3d(OdGeScale3d& value)
{
  value = valueStream().readScale3d();
  valueRead();
}

void OdProxyDxfFiler::readBinaryChunk(OdBinaryData& value)
{
  OdDwgStream& stream = valueStream();
  const OdUInt32 count = OdUInt16(stream.readInt16());
  // The count is checked against what the stream holds before anything is allocated.
  if (count > stream.bytesLeft()) throw OdError(eInvalidInput);
  value.resize(count);
  if (count) stream.readBytes(value.mutableData(), count);
  valueRead();
}

// ---- writing ---------------------------------------------------------------------------------

void OdProxyDxfFiler::beginWrite(int code)
{
  if (m_state != kWriting) throw OdError(eBadDxfSequence);
  m_pData->writeInt16(OdInt16(code));
}

void OdProxyDxfFiler::writeName(int code, const OdString& value) { writeString(code, value); }

void OdProxyDxfFiler::writeString(int code, const OdString& value)
{
  beginWrite(code);
  m_pStrings->writeString(value);
}

void OdProxyDxfFiler::writeBool(int code, bool value)
{
  beginWrite(code);
  m_pData->writeInt16(value ? 1 : 0);
}

void OdProxyDxfFiler::writeInt8(int code, OdInt8 value)
{
  beginWrite(code);
  m_pData->writeInt16(value);
}

void OdProxyDxfFiler::writeUInt8(int code, OdUInt8 value)
{
  beginWrite(code);
  m_pData->writeInt16(OdInt16(value));
}

void OdProxyDxfFiler::writeInt16(int code, OdInt16 value)
{
  beginWrite(code);
  m_pData->writeInt16(value);
}

void OdProxyDxfFiler::writeUInt16(int code, OdUInt16 value) { writeInt16(code, OdInt16(value)); }

void OdProxyDxfFiler::writeInt32(int code, OdInt32 value)
{
  beginWrite(code);
  m_pData->writeInt32(value);
}

void OdProxyDxfFiler::writeUInt32(int code, OdUInt32 value) { writeInt32(code, OdInt32(value)); }

void OdProxyDxfFiler::writeInt64(int code, OdInt64 value)
{
  beginWrite(code);
  m_pData->writeInt64(value);
}

void OdProxyDxfFiler::writeUInt64(int code, OdUInt64 value) { writeInt64(code, OdInt64(value)); }

void OdProxyDxfFiler::writeHandle(int code, OdUInt64 value)
{
  beginWrite(code);
  m_pData->writeHandle(value);
}

void OdProxyDxfFiler::writeObjectId(int code, const OdDbObjectId& id)
{
  beginWrite(code);
  appendReference(code, id);
}

void OdProxyDxfFiler::appendReference(int code, const OdDbObjectId& id)
{
  if (m_pReferences) m_pReferences->append(OdProxyReference{id, referenceKindOfCode(code)});
}

void OdProxyDxfFiler::writeAngle(int code, double value, int) { writeDouble(code, value); }

void OdProxyDxfFiler::writeDouble(int code, double value, int)
{
  beginWrite(code);
  m_pData->writeDouble(value);
}

void OdProxyDxfFiler::writePoint2d(int code, const OdGePoint2d& value, int)
{
  writePoint3d(code, OdGePoint3d(value.x, value.y, 0.0));
}

void OdProxyDxfFiler::writePoint3d(int code, const OdGePoint3d& value, int)
{
  beginWrite(code);
  m_pData->writePoint3d(value);
}

void OdProxyDxfFiler::writeVector2d(int code, const OdGeVector2d& value, int)
{
  writeVector3d(code, OdGeVector3d(value.x, value.y, 0.0));
}

void OdProxyDxfFiler::writeVector3d(int code, const OdGeVector3d& value, int)
{
  beginWrite(code);
  m_pData->writeVector3d(value);
}

void OdProxyDxfFiler::writeScale3d(int code, const OdGeScale3d& value, int)
{
  beginWrite(code);
  m_pData->writeScale3d(value);
}

void OdProxyDxfFiler::writeBinaryChunk(int code, const OdUInt8* bytes, OdUInt32 count)
{
  if (count > 0xFFFF) throw OdError(eInvalidInput);
  beginWrite(code);
  m_pData->writeInt16(OdInt16(OdUInt16(count)));
  if (count) m_pData->writeBytes(bytes, count);
}

void OdProxyDxfFiler::finish()
{
  if (m_state == kWriting) m_pData->writeInt16(0);
}
