// OdDwgPagedRecover: the file phase of the recovery of 2004, 2007 and 2010 files.
#include "filers/dwg/recover/OdDwgPagedRecover.h"
#include <algorithm>
#include <cstring>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "filers/dwg/OdDwgFileStream.h"
#include "filers/dwg/OdDwgSentinels.h"
#include "filers/dwg/OdStreamWithCrc.h"
#include "filers/dwg/paged2004/OdDwgR18FileController.h"
#include "filers/dwg/paged2004/OdDwgR18PagedStream.h"
#include "filers/dwg/paged2007/OdDwgR21FileController.h"
#include "filers/dwg/paged2007/OdDwgR21FileSection.h"
#include "filers/dwg/recover/OdDwgR18PageScan.h"
#include "runtime/OdError.h"
#include "runtime/OdFlatMemStream.h"
#include "runtime/OdRxObjectImpl.h"

namespace {
// A section copy may not be longer than this, nor than this many times the file: the pages of
// a damaged section map cannot make recovery allocate without bound.
const OdUInt64 kMaxSectionCopy = OdUInt64(1) << 28;
const OdUInt64 kMaxExpansion = 256;

OdStreamBufPtr streamOver(const OdBinaryData& bytes)
{
  return OdStreamBufPtr(
      OdFlatMemStream::createNew(const_cast<OdUInt8*>(bytes.getPtr()), bytes.length()).get());
}
}  // namespace

OdDwgPagedRecover::OdDwgPagedRecover() = default;
OdDwgPagedRecover::~OdDwgPagedRecover()
{
  m_objects = OdStreamBufPtr();
  if (m_r18) m_r18->setFileStream(nullptr);
}

OdSmartPtr<OdDwgFileSplitStream> OdDwgPagedRecover::newSplitStream()
{
  if (version() > kDbRelease2007)
    return OdSmartPtr<OdDwgFileSplitStream>(OdRxObjectImpl<OdDwgR24FileSplitStream>::createObject().get());
  if (is2007())
    return OdSmartPtr<OdDwgFileSplitStream>(OdRxObjectImpl<OdDwgR21FileSplitStream>::createObject().get());
  return OdDwgRecover::newSplitStream();
}

OdSmartPtr<OdDwgFileSplitStream> OdDwgPagedRecover::newHeaderStream()
{
  // 2010 keeps the header variables and classes in the 2007 form.
  if (version() > kDbRelease2007)
    return OdSmartPtr<OdDwgFileSplitStream>(OdRxObjectImpl<OdDwgR21FileSplitStream>::createObject().get());
  return newSplitStream();
}

void OdDwgPagedRecover::prepareSectionStream(OdDwgFileSplitStream& split)
{
  if (is2007()) split.useHandleStream(true);
  if (is2007() || split.stringStream()) split.locateStringStream();
  else OdDwgRecover::prepareSectionStream(split);
}

OdStreamBuf& OdDwgPagedRecover::objectSource()
{
  if (m_objects.isNull()) throw OdError(eDwgFileNeedsRecovery);
  return *m_objects;
}

namespace {
// The section a page at the start of a section belongs to, told by its first bytes; null when
// it is none that recovery reads.
const char16_t* sectionOfFirstPage(const std::vector<OdUInt8>& d)
{
  if (d.size() >= 16 && std::equal(d.begin(), d.begin() + 16, kOdDwgHeaderSentinel)) return u"AcDb:Header";
  if (d.size() >= 16 && std::equal(d.begin(), d.begin() + 16, kOdDwgClassesSentinel)) return u"AcDb:Classes";
  if (d.size() >= 4 && d[0] == 0xCA && d[1] == 0x0D && d[2] == 0 && d[3] == 0) return u"AcDb:AcDbObjects";
  // An object map page: its big-endian size, then its CRC (big-endian) over size and pairs.
  const OdUInt32 size = d.size() >= 2 ? (OdUInt32(d[0]) << 8) | d[1] : 0;
  if (size > 2 && size <= 2032 && size + 2 <= d.size() &&
      odCrc16Update(0xC0C1, d.data(), size) == ((OdUInt32(d[size]) << 8) | d[size + 1]))
    return u"AcDb:Handles";
  return nullptr;
}
}  // namespace

void OdDwgPagedRecover::scanPages()
{
  OdDwgR18PageScan scan(*m_input, m_r18->compressor());
  scan.findPages();
  // A search that ends at its budget leaves the rest of the file unsearched: said, not fixed.
  if (scan.budgetSpent())
    reportDefect(message(eUnableToRecoverAddressOfSection, message(eSections).c_str()), OdString(), message(eSkip));
  // Each section that starts with a page recovery knows becomes a copy of that name; the first
  // section found of a name is taken.
  for (const OdDwgR18PageScan::SectionStart& first : scan.sectionStarts()) {
    const char16_t* name = sectionOfFirstPage(first.bytes);
    if (!name) continue;
    bool known = false;
    for (const Scanned& done : m_scanned) known = known || done.name == OdString(name);
    if (known) continue;
    Scanned copy;
    copy.name = name;
    if (scan.copySection(first.section, copy.bytes)) m_scanned.push_back(std::move(copy));
  }
  reportDefect(message(eSections), m_scanned.empty() ? eFailed : eReconstruct);
  if (m_scanned.empty()) throw OdError(eRecoveryFailed);
}

OdStreamBuf* OdDwgPagedRecover::pagedSection(const char16_t* name, OdUInt64& pageSize) const
{
  pageSize = 0;
  if (m_r18) {
    OdDwgR18PagedStream* s = m_r18->findSection(OdString(name));
    if (s) pageSize = s->pageSize();
    return s;
  }
  if (m_r21) {
    OdDwgR21FileSection* s = m_r21->findSection(OdString(name));
    if (s) pageSize = s->pageSize();
    return s;
  }
  return nullptr;
}

bool OdDwgPagedRecover::copySection(const char16_t* name, OdBinaryData& out, bool* damaged)
{
  out = OdBinaryData();
  if (damaged) *damaged = false;
  if (!m_scanned.empty()) {
    for (const Scanned& found : m_scanned)
      if (found.name == OdString(name)) out = found.bytes;
    return out.length() != 0;
  }
  OdUInt64 pageSize = 0;
  OdStreamBuf* s = pagedSection(name, pageSize);
  if (!s) return false;
  const OdUInt64 length = s->length();
  if (!length) return false;
  const OdUInt64 fileLength = m_input.isNull() ? 0 : m_input->length();
  if (length > kMaxSectionCopy || length > fileLength * kMaxExpansion) {
    reportDefect(message(eFileSectionHasInvalidData, OdString(name).c_str()), eSkip);
    return false;
  }
  out.resize(OdUInt32(length));
  const OdUInt64 step = pageSize && pageSize < length ? pageSize : length;
  bool lost = false;
  for (OdUInt64 at = 0; at < length; at += step) {
    const OdUInt32 count = OdUInt32(std::min(step, length - at));
    try {
      s->seek(OdInt64(at), kOdSeekFromStart);
      s->getBytes(out.mutableData() + at, count);
    } catch (const OdError&) {
      // A 2004 or 2010 page that fails its checks is read for what it still holds, as an
      // R13-R2000 section whose CRC does not match is still read; else it reads as zeros.
      std::memset(out.mutableData() + at, 0, count);
      readDamagedPage(s, at, out.mutableData() + at, count);
      lost = true;
    }
  }
  if (damaged) *damaged = lost;
  if (lost) reportDefect(message(eCRCDoesNotMatchIn, OdString(name).c_str()), OdString(), OdString());
  return true;
}

void OdDwgPagedRecover::readDamagedPage(OdStreamBuf* section, OdUInt64 start, OdUInt8* out, OdUInt32 count)
{
  OdDwgR18PagedStream* paged = m_r18 ? dynamic_cast<OdDwgR18PagedStream*>(section) : nullptr;
  if (!paged || paged->encryption() == OdDwgR18PagedStream::kEncrypted) return;
  for (OdUInt32 i = 0; i < paged->pageRecordCount(); ++i) {
    const OdDwgR18PagedStream::Page& page = paged->pageRecord(i);
    if (page.start != start || !page.number) continue;
    try {
      const OdDwgR18FileController::PageRecord& record = m_r18->page(page.number);
      OdDwgR18PagedStream::PageHeader header;
      std::vector<OdUInt8> data;
      if (OdDwgR18PagedStream::readLoosePage(*m_input, OdUInt64(record.address), m_r18->compressor(), header, data,
                                             false))
        std::copy_n(data.begin(), std::min<size_t>(count, data.size()), out);
    } catch (const OdError&) {
    }
    return;
  }
}

void OdDwgPagedRecover::readFrom(const OdBinaryData& bytes, bool withCrc)
{
  OdStreamBufPtr s = streamOver(bytes);
  if (withCrc) {
    OdStreamWithCrc16Ptr crc = createCrc16Stream(s.get());
    setStream(crc.get());
  } else {
    setStream(s.get());
  }
}

void OdDwgPagedRecover::readStructure()
{
  OdStreamBuf* input = stream();
  if (!input) throw OdError(eNullObjectPointer);
  OdStreamWithCrc16* crc = findCrc16Stream(this);
  m_input = crc && crc->innerStream() ? crc->innerStream() : input;
  setStream(m_input.get());
  if (version() <= kDbRelease2004 || version() > kDbRelease2007) {
    char name[7] = {};
    m_input->seek(0, kOdSeekFromStart);
    m_input->getBytes(name, 6);
    const OdInt32 release = odDbReleaseCode(name);
    if (release == kDbReleaseUnknown) throw OdError(eInvalidFileVersion);
    m_r18.reset(new OdDwgR18FileController());
    m_r18->setFileStream(m_input.get());
    m_r18->security().settings().password = m_password;
    bool mapped = true;
    try {
      m_r18->readStructure();
    } catch (const OdError&) {
      // The fixed header is read before the maps; an unprotected file may still be read from
      // its pages.
      if (m_input->length() < OdDwgR18FileController::kFileHeaderSize || m_r18->fixedHeader().securityFlags) throw;
      mapped = false;
    }
    const OdDwgR18FixedHeader& fixed = m_r18->fixedHeader();
    takeFileIdentity(release, fixed.maintenanceRelease, fixed.writerVersion, fixed.writerMaintenance,
                     OdInt16(fixed.codePage));
    previewAddress = fixed.previewAddress;
    if (mapped) m_r18->readSecuritySection(database());
    else scanPages();
  } else {
    m_r21.reset(new OdDwgR21FileController());
    m_r21->setFileStream(m_input.get());
    m_r21->security().settings().password = m_password;
    m_r21->readStructure();
    const OdDwgR21FixedHeader& fixed = m_r21->fixedHeader();
    takeFileIdentity(m_r21->fileVersion(), fixed.maintenanceRelease, fixed.writerVersion, fixed.writerMaintenance,
                     OdInt16(fixed.codePage));
    previewAddress = fixed.previewAddress;
    m_r21->readSecuritySection(database());
  }
}

void OdDwgPagedRecover::readFileSections()
{
  // The file structure: without it no section can be found.
  try {
    readStructure();
  } catch (const OdError&) {
    reportDefect(message(eUnableToRecoverAddressOfSection, message(eSections).c_str()), eFailed);
    throw OdError(eRecoveryFailed);
  }

  // The objects: offsets of the object map are offsets in this section.
  if (!copySection(u"AcDb:AcDbObjects", m_fileCopy)) {
    reportDefect(message(eUnableToRecoverAddressOfSection, u"AcDb:AcDbObjects"), eFailed);
    throw OdError(eRecoveryFailed);
  }
  m_haveCopy = true;
  objectMapAddress = OdUInt32(std::min<OdUInt64>(m_fileCopy.length(), 0xFFFFFFFFu));
  {
    OdStreamBufPtr objects = streamOver(m_fileCopy);
    m_objects = OdStreamBufPtr(createCrc16Stream(objects.get()).get());
  }

  OdBinaryData bytes;
  if (copySection(u"AcDb:Classes", bytes)) {
    try {
      readFrom(bytes, true);
      loadClassesFrom(*newHeaderStream());
    } catch (const OdError&) {
      reportDefect(message(eClassesList), eSkip);
      registerCutClassRecord();
    }
  } else {
    reportDefect(message(eClassesList), eSkip);
  }
  ensureRecoveryClasses();

  // A map with a lost page is rebuilt from the records.
  bool mapDamaged = false;
  if (copySection(u"AcDb:Handles", m_handles, &mapDamaged) && mapDamaged) m_handles = OdBinaryData();
  readObjectMap();
  m_handles = OdBinaryData();

  if (copySection(u"AcDb:Header", bytes)) {
    try {
      readFrom(bytes, true);
      loadHeaderFrom(*newHeaderStream());
      checkHandseed();
    } catch (const OdError&) {
      reportDefect(message(eDatabaseHeaderHasErrors), eSkip);
    }
  } else {
    reportDefect(message(eDatabaseHeaderHasErrors), eSkip);
  }

  if (copySection(u"AcDb:Template", bytes)) {
    try {
      readFrom(bytes, false);
      templateSize = bytes.length();
      loadMeasurement();
    } catch (const OdError&) {
      reportDefect(message(eTemplateSection), eSkip);
    }
  }
  if (copySection(u"AcDb:AuxHeader", bytes)) {
    try {
      readFrom(bytes, false);
      loadAuxHeader();
    } catch (const OdError&) {
      reportDefect(message(eUnknownSection), eSkip);
    }
  }
  setStream(m_input.get());
  try {
    loadKeptPreview();
  } catch (const OdError&) {
    reportDefect(message(ePreviewImage), eSkip);
  }
}

OdUInt64 OdDwgPagedRecover::locateObjectMap()
{
  if (!m_handles.length()) throw OdError(eDwgFileNeedsRecovery);
  readFrom(m_handles, true);  // the page CRCs are checked
  objectMapSize = m_handles.length();
  return m_handles.length();
}

void OdDwgPagedRecover::recordSearchRange(OdUInt64& start, OdUInt64& end)
{
  // The records fill the objects section from its start (after the section's marker).
  start = 0;
  end = m_fileCopy.length();
  if (!end) throw OdError(eRecoveryFailed);
}

OdDbDatabaseFilerControllerPtr odDwgNewPagedRecover(OdDbFiler*)
{
  return OdDbDatabaseFilerControllerPtr(OdRxObjectImpl<OdDwgPagedRecover>::createObject().get());
}
