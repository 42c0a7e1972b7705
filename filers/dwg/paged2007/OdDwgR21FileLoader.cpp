// OdDwgR21FileLoader: the read sequence of a 2007-format file over its named sections.
#include "filers/dwg/paged2007/OdDwgR21FileLoader.h"
#include <vector>
#include <algorithm>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbFileAccess.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/io/OdDbReadDriver.h"
#include "filers/dwg/OdDwgFileStream.h"
#include "filers/dwg/OdStreamWithCrc.h"
#include "filers/dwg/paged2007/OdDwgR21FileSection.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

// Feeds the inherited DWG readers from the named sections of a 2007-format file. readFileStructure
// loads the maps into m_file and reads the security section; after that, sectionStream makes one
// section at a time the current stream, and the base reader called next takes its data from there.
// The objects section is held apart in m_objects, so access to it does not depend on which section
// is current. As the current stream keeps changing, both load paths put m_input back at the end,
// on success and on failure.
KIT_RX_DEFINE_DYNAMIC(OdDwgR21FileLoader, OdDwgFileLoader);

OdDwgR21FileLoader::OdDwgR21FileLoader() = default;
OdDwgR21FileLoader::~OdDwgR21FileLoader() = default;

OdSmartPtr<OdDwgFileSplitStream> OdDwgR21FileLoader::newSplitStream()
{
  return OdSmartPtr<OdDwgFileSplitStream>(OdRxObjectImpl<OdDwgR21FileSplitStream>::createObject().get());
}

void OdDwgR21FileLoader::prepareSectionStream(OdDwgFileSplitStream& split)
{
  split.useHandleStream(true);
  split.locateStringStream();
}

OdStreamBuf& OdDwgR21FileLoader::objectSource()
{
  // loadDatabase sets m_objects; after loadDbHeader alone there is no objects stream and this
  // throws.
  if (m_objects.isNull()) throw OdError(eDwgFileNeedsRecovery);
  return *m_objects;
}

OdUInt64 OdDwgR21FileLoader::sectionBytesLeft()
{
  // A size may not claim the zeros of gaps that are not in the file.
  OdStreamBuf* s = &source();
  // The section may sit inside a CRC-16 stream, which has to be taken off before the cast can
  // recognise it. For another kind of stream the plain count stands. With 1000 bytes left, of
  // which 200 are in listed pages, the result is 200.
  if (OdStreamWithCrc16* crc = findCrc16Stream(s)) s = crc->innerStream();
  OdDwgR21PagedStream* section = dynamic_cast<OdDwgR21PagedStream*>(s);
  const OdUInt64 left = bytesLeft();
  return section ? std::min(left, section->listedBytesFrom(section->tell())) : left;
}

OdDwgR21FileSection* OdDwgR21FileLoader::requiredSection(const char16_t* name) const
{
  OdDwgR21FileSection* section = m_file.findSection(OdString(name));
  if (!section || !section->length()) throw OdError(eDwgFileNeedsRecovery);
  return section;
}

// Without a database or host services to ask, the checks are on.
bool OdDwgR21FileLoader::checksCrc()
{
  OdDbHostAppServices* host = database() ? database()->appServices() : nullptr;
  return !host || host->fullCrcCheck();
}

OdStreamBufPtr OdDwgR21FileLoader::sectionStream(OdDwgR21FileSection* section)
{
  // The section belongs to the file controller and may have been read before, so its position has
  // to be reset.
  section->rewind();
  OdStreamBufPtr out(section);
  if (checksCrc()) {
    OdStreamWithCrc16Ptr crc = createCrc16Stream(section);
    out = crc.get();
  }
  setStream(out.get());
  return out;
}

void OdDwgR21FileLoader::readFileStructure()
{
  // Kept before sectionStream replaces the current stream; the load methods restore it from here.
  m_input = stream();
  if (m_input.isNull()) throw OdError(eNullObjectPointer);
  // The driver's stream may sit in a CRC-16 stream; the file structure reads the file itself.
  OdStreamWithCrc16* crc = findCrc16Stream(m_input.get());
  m_file.setFileStream(crc && crc->innerStream() ? crc->innerStream() : m_input.get());
  m_file.readStructure();
  const OdDwgR21FixedHeader& fixed = m_file.fixedHeader();
  // Has to follow readStructure, which supplies the version and the fixed header.
  takeFileIdentity(m_file.fileVersion(), fixed.maintenanceRelease, fixed.writerVersion, fixed.writerMaintenance,
                   OdInt16(fixed.codePage));
  previewAddress = fixed.previewAddress;

  // A protected drawing: the password is found before any encrypted page is read.
  m_file.readSecuritySection(database());
}

// Has to be called before loading, since readFileStructure reads the security section with the
// settings held at that time.
void OdDwgR21FileLoader::setPassword(const OdString& password) { m_file.security().settings().password = password; }

OdString OdDwgR21FileLoader::readTerminatedText()
{
  // The count includes the terminator: "AB" is 3, then the units A, B and 0. It is compared with
  // the bytes left before the loop, so an oversized count fails at once. Zero units are dropped
  // wherever they stand, but all units are consumed, so the next value is read from its right
  // place.
  const OdUInt16 count = readRS();
  if (OdUInt64(count) * 2 > bytesLeft()) throw OdError(eUnexpectedEndOfFile);
  OdString text;
  for (OdUInt16 i = 0; i < count; ++i) {
    const OdUInt16 unit = readRS();
    if (unit) text += OdChar(unit);
  }
  return text;
}

void OdDwgR21FileLoader::loadDatabase()
{
  // Stays outside the try block because it sets m_input, which the handler needs.
  readFileStructure();
  try {
    OdDwgR21FileSection* handles = requiredSection(u"AcDb:Handles");
    sectionStream(handles);
    // Must be set before readObjectMap, which takes no argument for the size.
    objectMapSize = OdUInt32(handles->length());
    readObjectMap();
    OdDwgR21FileSection* objects = requiredSection(u"AcDb:AcDbObjects");
    // Does not go through sectionStream, which would make the objects the current stream.
    objects->rewind();
    m_objects = OdStreamBufPtr(objects);
    if (checksCrc()) m_objects = OdStreamBufPtr(createCrc16Stream(objects).get());
    // Object offsets lie below the end of the objects section.
    objectMapAddress = OdUInt32(objects->length() > 0xFFFFFFFFu ? 0xFFFFFFFFu : objects->length());
    loadClasses();
    loadHeader();
    // From here on a missing or empty section is skipped, whereas the four sections before are
    // required.
    OdDwgR21FileSection* templ = m_file.findSection(OdString(u"AcDb:Template"));
    if (templ && templ->length()) {
      sectionStream(templ);
      templateSize = OdUInt32(templ->length());
      loadMeasurement();
    }
    // The file-dependency list goes to the drawing as the file holds it; strict reading
    // checks it.
    OdDwgR21FileSection* dependencies = m_file.findSection(OdString(u"AcDb:FileDepList"));
    if (dependencies && dependencies->length()) {
      std::vector<OdUInt8> bytes(size_t(dependencies->length()));
      // Read directly from the section, so the current stream stays unchanged and no CRC stream is
      // involved.
      dependencies->rewind();
      dependencies->getBytes(bytes.data(), OdUInt32(bytes.size()));
      // Comes before the list is kept: a list that fails the check throws and does not reach the
      // drawing.
      if (isStrictReading()) checkFileDependencyList(bytes.data(), bytes.size());
      keepFileDependencyList(bytes.data(), bytes.size(), true);
    }
    OdDwgR21FileSection* summary = m_file.findSection(OdString(u"AcDb:SummaryInfo"));
    if (summary && summary->length()) {
      sectionStream(summary);
      loadSummaryInfo();
    }
    if (odDbRetainsFilePreview(database())) {
      // previewAddress is a position in the file, not in a section, so the file's stream must be
      // current.
      setStream(m_input.get());
      OdDwgPreviewImage preview;
      readPreviewImage(preview);
      odDbSetFilePreview(database(), preview.header, preview.bitmap, preview.wmf);
    }
  } catch (...) {
    setStream(m_input.get());
    throw;
  }
  setStream(m_input.get());
}

OdDbDatabasePtr OdDwgR21FileLoader::loadDbHeader(OdDbHostAppServices* host)
{
  if (!host) throw OdError(eInvalidInput);
  OdDbDatabasePtr database = host->createDatabase(false);
  // Comes before reading, because readFileStructure passes database() on and checksCrc asks it for
  // the host.
  OdDwgInController::attach(database.get(), nullptr);
  try {
    readFileStructure();
    loadHeader();
  } catch (...) {
    setStream(m_input.get());
    setDatabase(nullptr);
    throw;
  }
  setStream(m_input.get());
  odDbReleaseFileController(database.get());
  // Ends the loader's link to the drawing, which now belongs to the caller.
  setDatabase(nullptr);
  return database;
}

void OdDwgR21FileLoader::loadHeader()
{
  // The section must be current before loadHeaderFrom, which is given just the split stream.
  // Nothing beyond the file structure is needed, so loadDbHeader can call this without classes or
  // object map.
  sectionStream(requiredSection(u"AcDb:Header"));
  OdSmartPtr<OdDwgFileSplitStream> split = newSplitStream();
  loadHeaderFrom(*split);
}

void OdDwgR21FileLoader::loadClasses()
{
  sectionStream(requiredSection(u"AcDb:Classes"));
  OdSmartPtr<OdDwgFileSplitStream> split = newSplitStream();
  loadClassesFrom(*split);
}

// ---- registration with the read driver ----------------------------------------------------

namespace {
OdDbDatabaseFilerControllerPtr newR21FileLoader(OdDbFiler*)
{
  return OdDbDatabaseFilerControllerPtr(OdRxObjectImpl<OdDwgR21FileLoader>::createObject().get());
}
}  // namespace

void odDwgRegisterR21FileLoader() { odDbRegisterControllerFactory("OdDwgR21FileLoader", newR21FileLoader); }
// A null factory under the same name takes the entry out, so both names must stay equal.
void odDwgUnregisterR21FileLoader() { odDbRegisterControllerFactory("OdDwgR21FileLoader", nullptr); }
