// OdDbXrecDxfFiler: DXF groups as the items of an xrecord's data.
#include "database/filing/OdDbXrecDxfFiler.h"
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdResBuf.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeScale3d.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

KIT_RX_DEFINE(OdDbXrecDxfFiler, OdDbDxfFiler);

OdDbXrecDxfFiler::OdDbXrecDxfFiler() = default;

OdDbXrecDxfFiler::~OdDbXrecDxfFiler()
{
  m_pCurrent.release();
  m_pXrecord.release();
  m_pIterator.release();
}

OdSmartPtr<OdDbXrecDxfFiler> OdDbXrecDxfFiler::create(OdDbXrecord* xrecord, OdDbDatabase* database)
{
  if (!xrecord) throw OdError(eNullObjectPointer);
  OdSmartPtr<OdDbXrecDxfFiler> filer = OdRxObjectImpl<OdDbXrecDxfFiler>::createObject();
  filer->m_pXrecord = xrecord;
  filer->m_pDatabase = database;
  filer->m_pIterator = xrecord->newIterator();
  return filer;
}

OdDbFiler::FilerType OdDbXrecDxfFiler::filerKind() const { return kCopyFiler; }
OdDbDatabase* OdDbXrecDxfFiler::database() const { return m_pDatabase; }

OdInt32 OdDbXrecDxfFiler::fileVersion(OdInt32* maintenance) const
{
  if (maintenance) *maintenance = 6;
  return 29;
}

// ---- reading ---------------------------------------------------------------------------------

bool OdDbXrecDxfFiler::atEndOfData() const
{
  if (m_pushedBack) return false;
  return m_pIterator.isNull() || m_pIterator->done();
}

int OdDbXrecDxfFiler::nextCode()
{
  if (m_pushedBack) {
    m_pushedBack = false;
    return m_pCurrent->restype();
  }
  if (m_pIterator.isNull() || m_pIterator->done()) throw OdError(eUnexpectedEndOfFile);
  m_pCurrent = m_pIterator->getCurResbuf(m_pDatabase);
  m_pIterator->next();
  return m_pCurrent->restype();
}

void OdDbXrecDxfFiler::pushBack()
{
  if (m_pushedBack || m_pCurrent.isNull()) throw OdError(eNotApplicable);
  m_pushedBack = true;
}

const OdResBuf& OdDbXrecDxfFiler::current() const
{
  if (m_pCurrent.isNull()) throw OdError(eNotApplicable);
  return *m_pCurrent;
}

void OdDbXrecDxfFiler::readString(OdString& value) { value = current().getString(); }
bool OdDbXrecDxfFiler::readBool() { return current().getBool(); }
OdInt8 OdDbXrecDxfFiler::readInt8() { return current().getInt8(); }
OdInt16 OdDbXrecDxfFiler::readInt16() { return current().getInt16(); }
OdInt32 OdDbXrecDxfFiler::readInt32() { return current().getInt32(); }
OdInt64 OdDbXrecDxfFiler::readInt64() { return current().getInt64(); }
OdUInt8 OdDbXrecDxfFiler::readUInt8() { return OdUInt8(readInt8()); }
OdUInt16 OdDbXrecDxfFiler::readUInt16() { return OdUInt16(readInt16()); }
OdUInt32 OdDbXrecDxfFiler::readUInt32() { return OdUInt32(readInt32()); }
OdUInt64 OdDbXrecDxfFiler::readUInt64() { return OdUInt64(readInt64()); }
OdUInt64 OdDbXrecDxfFiler::readHandle() { return current().getHandle(); }
OdDbObjectId OdDbXrecDxfFiler::readObjectId() { return current().getObjectId(m_pDatabase); }
double OdDbXrecDxfFiler::readAngle() { return current().getDouble(); }
double OdDbXrecDxfFiler::readDouble() { return current().getDouble(); }

void OdDbXrecDxfFiler::readPoint2d(OdGePoint2d& value)
{
  const OdGePoint3d& point = current().getPoint3d();
  value.set(point.x, point.y);
}

void OdDbXrecDxfFiler::readPoint3d(OdGePoint3d& value) { value = current().getPoint3d(); }

void OdDbXrecDxfFiler::readVector2d(OdGeVector2d& value)
{
  const OdGePoint3d& point = current().getPoint3d();
  value.set(point.x, point.y);
}

void OdDbXrecDxfFiler::readVector3d(OdGeVector3d& value)
{
  const OdGePoint3d& point = current().getPoint3d();
  value.set(point.x, point.y, point.z);
}

void OdDbXrecDxfFiler::readScale3d(OdGeScale3d& value)
{
  const OdGePoint3d& point = current().getPoint3d();
  value = OdGeScale3d(point.x, point.y, point.z);
}

void OdDbXrecDxfFiler::readBinaryChunk(OdBinaryData& value) { value = current().getBinaryChunk(); }

// ---- writing ---------------------------------------------------------------------------------

void OdDbXrecDxfFiler::append(OdResBuf* item) { m_pXrecord->appendRbChain(item, m_pDatabase); }

namespace {
OdResBufPtr itemOf(int code) { return OdResBuf::newRb(code); }
}  // namespace

void OdDbXrecDxfFiler::writeName(int code, const OdString& value) { writeString(code, value); }

void OdDbXrecDxfFiler::writeString(int code, const OdString& value)
{
  OdResBufPtr item = itemOf(code);
  item->setString(value);
  append(item.get());
}

void OdDbXrecDxfFiler::writeBool(int code, bool value)
{
  OdResBufPtr item = itemOf(code);
  item->setBool(value);
  append(item.get());
}

void OdDbXrecDxfFiler::writeInt8(int code, OdInt8 value)
{
  OdResBufPtr item = itemOf(code);
  item->setInt8(value);
  append(item.get());
}

void OdDbXrecDxfFiler::writeUInt8(int code, OdUInt8 value) { writeInt8(code, OdInt8(value)); }

void OdDbXrecDxfFiler::writeInt16(int code, OdInt16 value)
{
  OdResBufPtr item = itemOf(code);
  item->setInt16(value);
  append(item.get());
}

void OdDbXrecDxfFiler::writeUInt16(int code, OdUInt16 value) { writeInt16(code, OdInt16(value)); }

void OdDbXrecDxfFiler::writeInt32(int code, OdInt32 value)
{
  OdResBufPtr item = itemOf(code);
  item->setInt32(value);
  append(item.get());
}

void OdDbXrecDxfFiler::writeUInt32(int code, OdUInt32 value) { writeInt32(code, OdInt32(value)); }

void OdDbXrecDxfFiler::writeInt64(int code, OdInt64 value)
{
  OdResBufPtr item = itemOf(code);
  item->setInt64(value);
  append(item.get());
}

void OdDbXrecDxfFiler::writeUInt64(int code, OdUInt64 value) { writeInt64(code, OdInt64(value)); }

void OdDbXrecDxfFiler::writeHandle(int code, OdUInt64 value)
{
  OdResBufPtr item = itemOf(code);
  item->setHandle(value);
  append(item.get());
}

void OdDbXrecDxfFiler::writeObjectId(int code, const OdDbObjectId& id)
{
  OdResBufPtr item = itemOf(code);
  item->setObjectId(id);
  append(item.get());
}

void OdDbXrecDxfFiler::writeAngle(int code, double value, int) { writeDouble(code, value); }

void OdDbXrecDxfFiler::writeDouble(int code, double value, int)
{
  OdResBufPtr item = itemOf(code);
  item->setDouble(value);
  append(item.get());
}

void OdDbXrecDxfFiler::writePoint2d(int code, const OdGePoint2d& value, int)
{
  writePoint3d(code, OdGePoint3d(value.x, value.y, 0.0));
}

void OdDbXrecDxfFiler::writePoint3d(int code, const OdGePoint3d& value, int)
{
  OdResBufPtr item = itemOf(code);
  item->setPoint3d(value);
  append(item.get());
}

void OdDbXrecDxfFiler::writeVector2d(int code, const OdGeVector2d& value, int)
{
  writePoint3d(code, OdGePoint3d(value.x, value.y, 0.0));
}

void OdDbXrecDxfFiler::writeVector3d(int code, const OdGeVector3d& value, int)
{
  writePoint3d(code, OdGePoint3d(value.x, value.y, value.z));
}

void OdDbXrecDxfFiler::writeScale3d(int code, const OdGeScale3d& value, int)
{
  writePoint3d(code, OdGePoint3d(value.sx, value.sy, value.sz));
}

void OdDbXrecDxfFiler::writeBinaryChunk(int code, const OdUInt8* bytes, OdUInt32 count)
{
  OdBinaryData copy;
  copy.resize(count);
  for (OdUInt32 i = 0; i < count; ++i) copy[i] = bytes[i];
  OdResBufPtr item = itemOf(code);
  item->setBinaryChunk(copy);
  append(item.get());
}
