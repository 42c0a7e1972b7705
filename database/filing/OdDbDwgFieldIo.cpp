// DwgReader and DwgWriter: the shared encodings of the DWG field sequences.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/utilities/OdDbDateTimeFiling.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbObjectTexts.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeScale3d.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdError.h"
#include "runtime/time/OdDbDateTime.h"

// Carries out the steps of a DWG field sequence that are not inline: a reader step fills the
// reference it is given from the filer, and the writer step of the same name sends it. Both
// directions share the base, which asks the filer for its version and kind once, at construction,
// so the filer must not be null. Counts and byte runs are checked against bytesLeft before storage
// is made, and a refusal goes through fail into the shared status instead of being thrown. The
// steps here do not look at that status before filing, so a sequence has to test it, or the bool
// of a count, before it goes on.
DwgIoBase::DwgIoBase(OdDbDwgFiler* filer, const OdDbObject* owner)
    : m_filer(filer), m_version(filer->fileVersion()), m_kind(filer->filerKind()), m_owner(owner)
{
}

OdDbDatabase* DwgIoBase::database() const { return m_filer->database(); }

OdDbAuditInfo* DwgIoBase::auditInfo() const { return m_filer->auditInfo(); }

OdResult DwgIoBase::fail(OdResult code, int line, const char* file)
{
  // The code returned can differ from the one passed in: a check failing with eInvalidInput after
  // an eObjectImproperlyRead returns the latter, and the host gets no second warning.
  if (m_status != eOk) return m_status;
  m_status = code;
  m_failedLine = line;
  m_failedFile = file;
  // The text is built from the members set just above; asked for earlier it would be empty,
  // because the status would still be eOk.
  OdString text = failureText();
  if (m_owner) text += u"\n" + odDbObjectToStr(m_owner);
  OdDbAccess::warning(database(), text);
  return m_status;
}

OdString DwgIoBase::failureText() const
{
  if (m_status == eOk) return OdString();
  // The file's own name is enough to find the check: the folders only make the text longer.
  const char* name = m_failedFile ? m_failedFile : "";
  // c runs over the whole path while name jumps behind each separator it meets, so name ends after
  // the last one: "database/objects/OdDbGroup.cpp" gives "OdDbGroup.cpp". Without a separator the
  // name stays whole.
  for (const char* c = name; *c; ++c)
    if (*c == '/' || *c == '\\') name = c + 1;
  OdString text = odDbFormatMessage(m_status);
  text += u" (check at ";
  text += name;
  text += OdString().format(u" line %d)", m_failedLine);
  return text;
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

void DwgReader::julianDate(OdDbDateTime& v) { v = odReadDateTime(m_filer); }

void DwgReader::color(OdCmColor& v) { v.readDwg(m_filer, m_owner); }

void DwgReader::colorIndex(OdCmColor& v)
{
  // Index 257 is still accepted, while 258 raises before v is touched. This check throws instead
  // of using fail, so it ends the sequence at once and leaves the status as it was.
  OdInt16 index = m_filer->readInt16();
  if (index < 0) index = 0;
  if (index > 257) throw OdError(eInvalidInput);
  v.setColorIndex(index);
}

void DwgReader::reference(int kind, OdDbObjectId& v)
{
  // The cases must match those of DwgWriter::reference: a kind handled in one direction only would
  // shift every field filed after it.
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
  // A filer that cannot tell its length reports the largest 64-bit value, so any n passes here and
  // a short stream shows up only in readBytes.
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
  // With no minimum size per item there is nothing to measure, so any count that is not negative
  // passes.
  if (minBits == 0) return true;
  const OdUInt64 left = filer->bytesLeft();
  // This has to come before the sum below: adding 1 to the all-ones value wraps to 0, and every
  // count above zero would be refused.
  if (left == ~OdUInt64(0)) return true;
  // The extra byte allows for the partly used one that bytesLeft leaves out. With 2 whole bytes
  // left the limit is 24 bits, so two items of 10 bits fit and three do not. The product cannot
  // overflow, since n comes from at most 32 bits and is multiplied as 64.
  return OdUInt64(n) * minBits <= (left + 1) * 8;
}

bool DwgReader::acceptCount(OdInt64 value, unsigned minBits, OdUInt32& n)
{
  // The count arrives signed and widened, so a filed -1 is refused as negative instead of turning
  // into 4294967295. On refusal n becomes 0, so a caller that loops over it does nothing.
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

void DwgReader::planarThickness(double& v) { v = odDbReadPlanarThickness(m_filer); }
void DwgReader::planarExtrusion(OdGeVector3d& v) { v = odDbReadPlanarExtrusion(m_filer); }

// The compact pair is a form of the bit stream itself: copy and undo filers take two points.
static bool filesLinePair(const DwgIoBase& io)
{
  // Reader and writer both ask this one test, so the form a line is written in is the form it is
  // read back in.
  return io.version() >= kDbRelease2000Early && io.isFile() && odDbIsDwgBitStream(io.filer());
}

void DwgReader::linePoints(OdGePoint3d& start, OdGePoint3d& end)
{
  if (filesLinePair(*this)) {
    odDbReadLinePoints(m_filer, start, end);
    return;
  }
  point3d(start);
  point3d(end);
}

void DwgReader::rawDouble(double& v) { v = odDbReadRawDouble(m_filer); }
void DwgReader::defaultDouble(double& v, double defaultValue) { v = odDbReadDefaultDouble(m_filer, defaultValue); }

void DwgReader::checkNormal(OdGeVector3d& normal, const OdDbObject* object)
{
  // The object is dereferenced for its id, so a sequence that reads must pass one that is not
  // null.
  normal = odDbCheckNormal(normal, auditInfo(), object->objectId());
}

// ---- writing ---------------------------------------------------------------------------

void DwgWriter::point2d(const OdGePoint2d& v) { m_filer->writePoint2d(v); }
void DwgWriter::point3d(const OdGePoint3d& v) { m_filer->writePoint3d(v); }
void DwgWriter::vector2d(const OdGeVector2d& v) { m_filer->writeVector2d(v); }
void DwgWriter::vector3d(const OdGeVector3d& v) { m_filer->writeVector3d(v); }
void DwgWriter::scale3d(const OdGeScale3d& v) { m_filer->writeScale3d(v); }
void DwgWriter::vectorAsPoint(const OdGeVector3d& v) { m_filer->writePoint3d(OdGePoint3d(v.x, v.y, v.z)); }

void DwgWriter::julianDate(const OdDbDateTime& v) { odWriteDateTime(m_filer, v); }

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
  // Exactly n bytes are taken from the buffer, so n must not exceed the size of v.
  if (n) m_filer->writeBytes(v.getPtr(), n);
}

void DwgWriter::color(const OdCmColor& v) { v.writeDwg(m_filer); }

void DwgWriter::colorIndex(const OdCmColor& v) { m_filer->writeInt16(v.colorIndex()); }

void DwgWriter::planarThickness(double v) { odDbWritePlanarThickness(m_filer, v); }
void DwgWriter::planarExtrusion(const OdGeVector3d& v) { odDbWritePlanarExtrusion(m_filer, v); }

void DwgWriter::linePoints(const OdGePoint3d& start, const OdGePoint3d& end)
{
  if (filesLinePair(*this)) {
    odDbWriteLinePoints(m_filer, start, end);
    return;
  }
  point3d(start);
  point3d(end);
}

void DwgWriter::defaultDouble(double v, double defaultValue) { odDbWriteDefaultDouble(m_filer, v, defaultValue); }
void DwgWriter::rawDouble(double v) { odDbWriteRawDouble(m_filer, v); }
