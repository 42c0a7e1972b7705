// R12DwgReader and R12DwgWriter: the shared encodings of the R12 entity bodies.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbR12DwgFieldIo.h"
#include <cmath>
#include <cstring>
#include "database/entities/OdDbEntityImpl.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/filing/OdDbDwgFiler.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdError.h"

bool odDbR12OffZ(const OdGeVector3d& n)
{
  // Each component is tested on its own and the length is not normalised, so (0, 0, -1) is off by
  // 2 and (0, 0, 2) by 1; both count as off Z.
  return std::fabs(n.x) > 1e-10 || std::fabs(n.y) > 1e-10 || std::fabs(n.z - 1.0) > 1e-10;
}

void OdDbR12DwgContext::r12String(std::string& body, const OdString& value, OdDbDatabase* database)
{
  const OdAnsiString bytes(value, database ? OdDbDatabaseImpl::getImpl(database)->getDWGCODEPAGE() : 0);
  const int n = bytes.getLength();
  // The limit counts encoded bytes, not characters, and is tested before the first append, so a
  // refused text leaves the body as it was.
  if (n > 0x7FFF) throw OdError(eOutOfRange);
  // Low byte first: a length of 300 goes out as 0x2C, 0x01.
  body += char(n & 0xFF);
  body += char(n >> 8);
  body.append(bytes.c_str(), size_t(n));
}

// ---- reader --------------------------------------------------------------------------------------

OdUInt8 R12DwgReader::readUInt8() { return m_filer->readUInt8(); }
OdInt16 R12DwgReader::readInt16() { return m_filer->readInt16(); }
void R12DwgReader::real(double& v) { v = m_filer->readDouble(); }
void R12DwgReader::point3d(OdGePoint3d& v) { v = m_filer->readPoint3d(); }
void R12DwgReader::vector3d(OdGeVector3d& v) { v = m_filer->readVector3d(); }
void R12DwgReader::string(OdString& v) { v = m_filer->readString(); }

void R12DwgReader::pointXY(OdGePoint3d& v)
{
  // Two statements fix the order of the reads; as constructor arguments they could be evaluated in
  // either order and swap x and y.
  const double x = m_filer->readDouble();
  const double y = m_filer->readDouble();
  v = OdGePoint3d(x, y, m_record.elevation);
}

void R12DwgReader::flatPoint(OdGePoint3d& v)
{
  pointXY(v);
  // The z read here replaces the elevation that pointXY has just put in.
  if (m_version >= kDbRelease10Early && !(m_record.flags & 0x04)) v.z = m_filer->readDouble();
}

void R12DwgReader::normal(unsigned bit, OdGeVector3d& v)
{
  v = OdGeVector3d::kZAxis;
  if (hasOption(bit)) v = odDbCheckNormal(m_filer->readVector3d(), m_audit, OdDbObjectId());
}

void R12DwgReader::skipInt16(unsigned bit)
{
  // The value has to be consumed though nobody keeps it, or every later field would be read from
  // the wrong offset.
  if (hasOption(bit)) m_filer->readInt16();
}

void R12DwgReader::skipReal(unsigned bit)
{
  if (hasOption(bit)) m_filer->readDouble();
}

void R12DwgReader::skipString(unsigned bit)
{
  if (hasOption(bit)) m_filer->readString();
}

void R12DwgReader::skipVector(unsigned bit)
{
  if (hasOption(bit)) m_filer->readVector3d();
}

void R12DwgReader::recordIndex8(int table, OdDbObjectId& id)
{
  // Cleared first because the lookup's false result is not looked at.
  id = OdDbObjectId();
  m_context.r12RecordId(table, readUInt8(), id);
}

void R12DwgReader::recordIndex16(int table, OdDbObjectId& id)
{
  id = OdDbObjectId();
  m_context.r12RecordId(table, readInt16(), id);
}

// ---- writer --------------------------------------------------------------------------------------

void R12DwgWriter::real(double v)
{
  char raw[8];
  std::memcpy(raw, &v, 8);
  m_body.append(raw, 8);
}

void R12DwgWriter::point3d(const OdGePoint3d& v)
{
  real(v.x);
  real(v.y);
  real(v.z);
}

void R12DwgWriter::vector3d(const OdGeVector3d& v)
{
  real(v.x);
  real(v.y);
  real(v.z);
}

void R12DwgWriter::pointXY(const OdGePoint3d& v)
{
  real(v.x);
  real(v.y);
}

void R12DwgWriter::normal(unsigned bit, const OdGeVector3d& v)
{
  // The tolerance decides, not option()'s exact comparison: a normal off by 1e-12 leaves the bit
  // clear and reads back as exactly (0, 0, 1).
  optionWhen(bit, odDbR12OffZ(v), v, OdGeVector3d::kZAxis, [](R12DwgWriter& io, const OdGeVector3d& n) { io.vector3d(n); });
}

void R12DwgWriter::recordIndex8(int table, const OdDbObjectId& id)
{
  const int index = m_context.r12RecordIndex(table, id);
  // Without the range test the byte mask would turn -1 into 255 and 300 into 44, naming an
  // unrelated record.
  putUInt8(index > 0 && index <= 255 ? index : 0);
}

void R12DwgWriter::recordIndex16(int table, const OdDbObjectId& id)
{
  const int index = m_context.r12RecordIndex(table, id);
  // This only records the status; the two bytes are still appended (-1 as FF FF), so the caller
  // has to look at status() before using the body.
  if (index < 0) fail(eKeyNotFound);
  putInt16(index);
}
