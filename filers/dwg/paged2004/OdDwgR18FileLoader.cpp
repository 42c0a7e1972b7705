// OdDwgR18FileLoader: the file structure of a 2004 or 2010 file as the loader reads it, and the
// load sequence over its named sections.
#include "filers/dwg/paged2004/OdDwgR18FileLoader.h"
#include <algorithm>
#include <vector>
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbFileAccess.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/core/io/OdDbReadDriver.h"
#include "filers/dwg/OdDwgFileStream.h"
#include "filers/dwg/OdStreamWithCrc.h"
#include "filers/dwg/paged2004/OdDwgR18PagedStream.h"
#include "filers/dwg/paged2004/OdDwgR24FileLoader.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"

namespace {
// Loads a paged drawing by making one named section after another the current stream and running
// an inherited reader on it. loadDatabase drives the work: readFileStructure must come first,
// because it sets the input file and fills the section list that the section lookups search.
// makeCurrent then selects a section, with or without a CRC-16 wrapper, and readSection turns a
// reader's failure into an audit line when recovering. The objects section is not read in this
// sequence; it is kept in m_objects, from which objectSource serves later object reads. The input
// itself becomes the current stream again at the end.
OdString messageText(OdDbDatabase* database, OdResult code)
{
  OdDbHostAppServices* host = database ? database->appServices() : nullptr;
  return host ? host->formatMessage(code) : odErrorMessageText(code);
}
}  // namespace

OdDwgR18FileLoader::OdDwgR18FileLoader() = default;
// The objects stream reads through this controller's file, so it is dropped before the file
// reference is cleared.
OdDwgR18FileLoader::~OdDwgR18FileLoader()
{
  m_objects = OdStreamBufPtr();
  setFileStream(nullptr);
}

// Call this before loading: the security section is read at the end of readFileStructure.
void OdDwgR18FileLoader::setPassword(const OdString& password) { security().settings().password = password; }

OdStreamBuf& OdDwgR18FileLoader::objectSource()
{
  // m_objects is null until loadDatabase has passed the objects section.
  if (m_objects.isNull()) throw OdError(eDwgFileNeedsRecovery);
  return *m_objects;
}

OdSmartPtr<OdDwgFileSplitStream> OdDwgR18FileLoader::newHeaderStream() { return newSplitStream(); }

void OdDwgR18FileLoader::prepareSectionStream(OdDwgFileSplitStream& split)
{
  if (split.stringStream()) split.locateStringStream();
  else OdDwgFileLoader::prepareSectionStream(split);
}

OdUInt64 OdDwgR18FileLoader::sectionBytesLeft()
{
  // A size may not claim the zeros of pages that are not in the file.
  OdStreamBuf* s = &source();
  // With CRC checking on, the current stream is the wrapper, and the cast below would not find the
  // section behind it.
  if (OdStreamWithCrc16* crc = findCrc16Stream(s)) s = crc->innerStream();
  OdDwgR18PagedStream* section = dynamic_cast<OdDwgR18PagedStream*>(s);
  const OdUInt64 left = bytesLeft();
  // With 5000 bytes left by length but 2000 in listed pages, the result is 2000. A current stream
  // that is no paged section keeps the plain count.
  return section ? std::min(left, section->listedBytesFrom(section->tell())) : left;
}

OdDwgR18PagedStream* OdDwgR18FileLoader::sectionWithData(const char* name) const
{
  OdDwgR18PagedStream* s = findSection(OdString(name, 0));
  // A section that is listed but empty counts as absent here.
  return s && s->length() ? s : nullptr;
}

void OdDwgR18FileLoader::makeCurrent(OdDwgR18PagedStream* section, bool withCrc)
{
  // A section can be made current more than once, so each use starts at its first byte.
  section->rewind();
  if (withCrc) {
    OdStreamWithCrc16Ptr crc = createCrc16Stream(section);
    setStream(crc.get());
  } else {
    setStream(section);
  }
}

// Only OdError is caught; other exceptions pass through even when recovering. After a reported
// failure the current stream stays on the failed section, so the next reader has to select its
// own.
template <class Reader>
void OdDwgR18FileLoader::readSection(const char* name, Reader reader)
{
  try {
    reader();
  } catch (const OdError&) {
    OdDbAuditInfo* audit = auditInfo();
    if (!audit) throw;
    audit->errorsFound(1);
    OdString value;
    value.format(messageText(database(), eFileSectionHasInvalidData).c_str(), OdString(name, 0).c_str());
    audit->printError(messageText(database(), eDwgFile), value, OdString(), messageText(database(), eRemoved));
  }
}

void OdDwgR18FileLoader::missingSection(const char* name, bool fatal)
{
  // Without an audit object the flag fatal makes no difference and the load ends here. With one, a
  // non-fatal call returns and the caller goes on.
  OdDbAuditInfo* audit = auditInfo();
  if (!audit) throw OdError(eDwgFileNeedsRecovery);
  audit->errorsFound(1);
  OdString value;
  value.format(messageText(database(), eFileSectionHasInvalidData).c_str(), OdString(name, 0).c_str());
  audit->printError(messageText(database(), eDwgFile), value, OdString(), messageText(database(), eFailed));
  if (fatal) throw OdError(eRecoveryFailed);
}

// ---- structure ------------------------------------------------------------------------------

void OdDwgR18FileLoader::readFileStructure()
{
  // Pages are read from the input itself; a CRC-16 wrapper of the whole input has no use here.
  OdStreamBuf* input = stream();
  if (!input) throw OdError(eNullObjectPointer);
  OdStreamWithCrc16* crc = findCrc16Stream(this);
  m_file = crc && crc->innerStream() ? crc->innerStream() : input;
  // readStructure works on the controller's file stream, so this has to be set before it runs.
  setFileStream(m_file.get());
  setStream(m_file.get());
  readStructure();

  // Six characters of version tag and a terminating zero.
  char name[7] = {};
  m_file->seek(0, kOdSeekFromStart);
  m_file->getBytes(name, 6);
  const OdInt32 release = odDbReleaseCode(name);
  if (release == kDbReleaseUnknown) throw OdError(eInvalidFileVersion);
  const OdDwgR18FixedHeader& fixed = fixedHeader();
  takeFileIdentity(release, fixed.maintenanceRelease, fixed.writerVersion, fixed.writerMaintenance,
                   OdInt16(fixed.codePage));
  previewAddress = fixed.previewAddress;

  // A protected drawing: the password is found before any encrypted page is read.
  readSecuritySection(database());
}

// ---- load sequence -------------------------------------------------------------------------

void OdDwgR18FileLoader::loadDatabase()
{
  readFileStructure();
  OdDbHostAppServices* host = database()->appServices();
  // Recovery reads without CRC checks, so a wrong CRC does not stop it. A database with no host
  // services is checked.
  m_checkCrc = (!host || host->fullCrcCheck()) && !auditInfo();

  if (OdDwgR18PagedStream* s = sectionWithData("AcDb:AuxHeader")) {
    readSection("AcDb:AuxHeader", [&] {
      makeCurrent(s, false);
      // The count lies at offset 7: three single bytes and two 16-bit values come before it.
      for (int i = 0; i < 3; ++i) readRC();
      readRS();
      readRS();
      odDbSetHeaderWriteCount(database(), readRL());
    });
  }
  // The object records lie in the objects section: its length bounds their offsets.
  OdDwgR18PagedStream* objects = sectionWithData("AcDb:AcDbObjects");
  // A missing section leaves 0 here, and the load ends further down.
  objectMapAddress = objects ? OdUInt32(objects->length()) : 0;
  if (OdDwgR18PagedStream* s = sectionWithData("AcDb:Handles")) {
    readSection("AcDb:Handles", [&] {
      makeCurrent(s, m_checkCrc);
      objectMapSize = OdUInt32(s->length());
      readObjectMap();
    });
  } else {
    // With fatal set this call does not return; it throws with or without an audit object.
    missingSection("AcDb:Handles", true);
  }
  if (objects) {
    objects->rewind();
    // The section is kept open rather than made current, since the following readers each switch
    // the current stream.
    m_objects = m_checkCrc ? OdStreamBufPtr(createCrc16Stream(objects).get()) : OdStreamBufPtr(objects);
  } else {
    missingSection("AcDb:AcDbObjects", true);
  }
  OdDwgR18PagedStream* classes = findSection(OD_T("AcDb:Classes"));
  // A section that is listed but empty is reported and, when recovering, still handed to
  // loadClasses, which accepts an empty one.
  if (!classes || !classes->length()) missingSection("AcDb:Classes", false);
  if (classes) readSection("AcDb:Classes", [&] { loadClasses(); });
  if (sectionWithData("AcDb:Header")) readSection("AcDb:Header", [&] { loadHeader(); });
  else missingSection("AcDb:Header", false);
  if (OdDwgR18PagedStream* s = sectionWithData("AcDb:Template")) {
    readSection("AcDb:Template", [&] {
      makeCurrent(s, false);
      templateSize = OdUInt32(s->length());
      loadMeasurement();
    });
  }
  if (OdDwgR18PagedStream* s = sectionWithData("AcDb:SummaryInfo")) {
    readSection("AcDb:SummaryInfo", [&] {
      makeCurrent(s, false);
      loadSummaryInfo();
    });
  }
  // The file-dependency list goes to the drawing as the file holds it; strict reading checks it.
  if (OdDwgR18PagedStream* s = sectionWithData("AcDb:FileDepList")) {
    std::vector<OdUInt8> bytes(size_t(s->length()));
    s->rewind();
    s->getBytes(bytes.data(), OdUInt32(bytes.size()));
    if (isStrictReading()) {
      checkFileDependencyList(bytes.data(), bytes.size());
      // A reader takes the list from one page.
      if (s->pageRecordCount() > 1)
        addSectionFault("AcDb:FileDepList: in " + std::to_string(s->pageRecordCount()) + " pages, not one");
    }
    // The last argument is false for a 2004 file and true for a 2010 one.
    keepFileDependencyList(bytes.data(), bytes.size(), version() > kDbRelease2004);
  }
  setStream(m_file.get());
  loadKeptPreview();
}

bool OdDwgR18FileLoader::loadVbaProjectData(OdUInt32 size, OdUInt8* buffer)
{
  if (!size) return true;
  if (!buffer) throw OdError(eInvalidInput);
  OdDwgR18PagedStream* s = sectionWithData("AcDb:VBAProject");
  if (!s) throw OdError(eDwgFileNeedsRecovery);
  // The lengths are unsigned, so the first test keeps the subtraction from wrapping round. A
  // section of 20 bytes holds 4 past its head, and asking for 5 fails.
  if (s->length() < 16 || s->length() - 16 < size) throw OdError(eUnexpectedEndOfFile);
  makeCurrent(s, false);
  s->seek(16, kOdSeekFromStart);
  s->getBytes(buffer, size);
  setStream(m_file.get());
  return true;
}

// The order has to match writeAppInfo: the name, a 32-bit number, then three texts. The caller
// must have made the section current.
void OdDwgR18FileLoader::loadAppInfo()
{
  readTerminatedText();  // name
  readRL();
  readTerminatedText();
  readTerminatedText();
  readTerminatedText();
}

void OdDwgR18FileLoader::loadRevHistory()
{
  for (int i = 0; i < 3; ++i) readRL();
  // What follows in a longer section is passed over, never past its end.
  OdStreamBuf& s = source();
  // The record that writeRevHistory produces is three 32-bit zeros, so a 12-byte section ends
  // here. The test also keeps the subtraction of the position below from wrapping.
  if (s.tell() >= s.length()) return;
  OdDwgR18PagedStream* section = findSection(OD_T("AcDb:RevHistory"));
  OdUInt64 rest = section && section->length() > 16 ? section->length() - 16 : 0;
  rest = std::min(rest, s.length() - s.tell());
  std::vector<OdUInt8> dropped(4096);
  while (rest) {
    // The bytes are dropped in pieces of at most 4096: 10000 go as 4096, 4096 and 1808.
    const OdUInt32 n = OdUInt32(std::min<OdUInt64>(rest, dropped.size()));
    s.getBytes(dropped.data(), n);
    rest -= n;
  }
}

void OdDwgR18FileLoader::loadHeader()
{
  OdDwgR18PagedStream* s = sectionWithData("AcDb:Header");
  if (!s) throw OdError(eDwgFileNeedsRecovery);
  // m_checkCrc is set in loadDatabase only; when just the file structure was read before, it is
  // still false and the header is read without CRC checks.
  makeCurrent(s, m_checkCrc);
  // The temporary split stream lives until the full expression ends, so it outlasts the reader's
  // call.
  loadHeaderFrom(*newHeaderStream());
}

void OdDwgR18FileLoader::loadClasses()
{
  // Unlike loadHeader, this takes an empty section too and fails only when none is listed.
  OdDwgR18PagedStream* s = findSection(OD_T("AcDb:Classes"));
  if (!s) throw OdError(eDwgFileNeedsRecovery);
  makeCurrent(s, m_checkCrc);
  loadClassesFrom(*newHeaderStream());
}

// ---- registration with the read driver ----------------------------------------------------

OdDbDatabaseFilerControllerPtr odDwgNewR18FileLoader(OdDbFiler*)
{
  return OdDbDatabaseFilerControllerPtr(OdRxObjectImpl<OdDwgR18FileLoader>::createObject().get());
}

OdDbDatabaseFilerControllerPtr odDwgNewR24FileLoader(OdDbFiler*)
{
  return OdDbDatabaseFilerControllerPtr(OdRxObjectImpl<OdDwgR24FileLoader>::createObject().get());
}

void odDwgRegisterR18FileLoaders()
{
  // The names are the keys under which the factories are found and later removed, so both
  // functions must use the same ones.
  odDbRegisterControllerFactory("OdDwgR18FileLoader", odDwgNewR18FileLoader);
  odDbRegisterControllerFactory("OdDwgR24FileLoader", odDwgNewR24FileLoader);
}

void odDwgUnregisterR18FileLoaders()
{
  // Registering a null factory under the name takes the loader out.
  odDbRegisterControllerFactory("OdDwgR18FileLoader", nullptr);
  odDbRegisterControllerFactory("OdDwgR24FileLoader", nullptr);
}
