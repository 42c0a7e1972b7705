// DwgReader and DwgWriter: the shared encodings of the DWG field sequences.
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/objects/OdCmColor.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeScale3d.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdError.h"
#include "runtime/time/OdDbDateTime.h"

DwgIoBase::DwgIoBase(OdDbDwgFiler* filer, const OdDbObject* owner)
    : m_filer(filer), m_version(filer->fileVersion()), m_kind(filer->filerKind()), m_owner(owner)
{
}

OdDbDatabase* DwgIoBase::database() const { return m_filer->database(); }

OdDbAuditInfo* DwgIoBase::auditInfo() const { return m_filer->auditInfo(); }

OdResult DwgIoBase::fail(OdResult code, int line)
{
  if (m_status == eOk) {
    m_status = code;
    m_failedLine = line;
  }
  return m_status;
}

// ---- reading ---------------------------------------------------------------------------

void DwgReader::point2d(OdGePoint2d& v) { v = m_filer->readPoint2d(); }
void DwgReader::point3d(OdGePoint3d& v) { v = m_filer->readPoint3d(); }
void DwgReader::vector2d(OdGeVector2d& v) { v = m_filer->readVector2d(); }
void DwgReader::vector3d(OdGeVector3d& v) { v = m_filer->readVector3d(); }
void DwgReader::scale3d(OdGeScale3d& v) { v = m_filer->readScale3d(); }

void DwgReader::vectorAsPoint(OdGeVector3d& v)
{
  const OdGePoint3d p = m_filer->readPoint3d();
  v = OdGeVector3d(p.x, p.y, p.z);
}

void DwgReader::julianDate(OdDbDateTime& v)
{
  const OdInt32 day = m_filer->readInt32();
  const OdInt32 msec = m_filer->readInt32();
  v.setJulianDate(day, msec);
}

void DwgReader::color(OdCmColor& v) { v.readDwg(m_filer, m_owner); }

void DwgReader::colorIndex(OdCmColor& v)
{
  OdInt16 index = m_filer->readInt16();
  if (index < 0) index = 0;
  if (index > 257) throw OdError(eInvalidInput);
  v.setColorIndex(index);
}

void DwgReader::reference(int kind, OdDbObjectId& v)
{
  switch (kind) {
    case OdDbDwgFiler::kSoftPointerRef: v = m_filer->readSoftPointerId(); break;
    case OdDbDwgFiler::kHardPointerRef: v = m_filer->readHardPointerId(); break;
    case OdDbDwgFiler::kSoftOwnershipRef: v = m_filer->readSoftOwnershipId(); break;
    case OdDbDwgFiler::kHardOwnershipRef: v = m_filer->readHardOwnershipId(); break;
    default: break;
  }
}

void DwgReader::bytes(OdBinaryData& v, OdUInt32 n)
{
  v.clear();
  if (OdUInt64(n) > m_filer->bytesLeft()) {
    fail(eObjectImproperlyRead, __LINE__);
    return;
  }
  v.resize(n);
  if (n) m_filer->readBytes(v.begin(), n);
}

// A count is refused before anything is allocated when the stream cannot hold that many
// items of at least minBits bits each (the last byte may be partly used).
static bool countFits(OdDbDwgFiler* filer, OdInt64 n, unsigned minBits)
{
  if (n < 0) return false;
  if (minBits == 0) return true;
  const OdUInt64 left = filer->bytesLeft();
  if (left == ~OdUInt64(0)) return true;
  return OdUInt64(n) * minBits <= (left + 1) * 8;
}

bool DwgReader::acceptCount(OdInt64 value, unsigned minBits, OdUInt32& n)
{
  if (!countFits(m_filer, value, minBits)) {
    n = 0;
    fail(eObjectImproperlyRead, __LINE__);
    return false;
  }
  n = OdUInt32(value);
  return true;
}

bool DwgReader::count16(OdUInt32& n, unsigned minBits) { return acceptCount(m_filer->readInt16(), minBits, n); }

bool DwgReader::count32(OdUInt32& n, unsigned minBits) { return acceptCount(m_filer->readInt32(), minBits, n); }

// ---- writing ---------------------------------------------------------------------------

void DwgWriter::point2d(const OdGePoint2d& v) { m_filer->writePoint2d(v); }
void DwgWriter::point3d(const OdGePoint3d& v) { m_filer->writePoint3d(v); }
void DwgWriter::vector2d(const OdGeVector2d& v) { m_filer->writeVector2d(v); }
void DwgWriter::vector3d(const OdGeVector3d& v) { m_filer->writeVector3d(v); }
void DwgWriter::scale3d(const OdGeScale3d& v) { m_filer->writeScale3d(v); }
void DwgWriter::vectorAsPoint(const OdGeVector3d& v) { m_filer->writePoint3d(OdGePoint3d(v.x, v.y, v.z)); }

void DwgWriter::julianDate(const OdDbDateTime& v)
{
  m_filer->writeInt32(v.julianDay());
  m_filer->writeInt32(v.msecsPastMidnight());
}

void DwgWriter::reference(int kind, const OdDbObjectId& v)
{
  switch (kind) {
    case OdDbDwgFiler::kSoftPointerRef: m_filer->writeSoftPointerId(v); break;
    case OdDbDwgFiler::kHardPointerRef: m_filer->writeHardPointerId(v); break;
    case OdDbDwgFiler::kSoftOwnershipRef: m_filer->writeSoftOwnershipId(v); break;
    case OdDbDwgFiler::kHardOwnershipRef: m_filer->writeHardOwnershipId(v); break;
    default: break;
  }
}

void DwgWriter::bytes(const OdBinaryData& v, OdUInt32 n)
{
  if (n) m_filer->writeBytes(v.getPtr(), n);
}

void DwgWriter::color(const OdCmColor& v) { v.writeDwg(m_filer); }

void DwgWriter::colorIndex(const OdCmColor& v) { m_filer->writeInt16(v.colorIndex()); }
