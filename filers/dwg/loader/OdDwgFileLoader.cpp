// OdDwgFileLoader: the file structure of R13 to R2000 as read: file header and section
// locators, header variables, classes, object map, template and preview.
#include "filers/dwg/loader/OdDwgFileLoader.h"
#include <algorithm>
#include <utility>
#include <vector>
#include "filers/dwg/loader/OdObjLoadResolverBlock.h"
#include "database/objects/OdDbDatabaseSummaryInfo.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbFileAccess.h"
#include "database/core/database/OdDbLoaderAccess.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/core/io/OdDbDwgHeaderFiling.h"
#include "database/core/io/OdDbReadDriver.h"
#include "database/filing/OdDbPlainHeader.h"
#include "database/objects/OdDbProxyData.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "filers/dwg/OdDwgFileStream.h"
#include "filers/dwg/OdDwgWriterIdentification.h"
#include "filers/dwg/OdStreamWithCrc.h"
#include "filers/dwg/writer/OdDwgFileWriter.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

// Reads the sections of an R13 to R2000 drawing and fills a database from them. attach puts a
// checksum stream around the input when wanted and runs loadDatabase, which takes the file header
// first because the later steps seek by the addresses found there. The object map only leaves
// deferred loaders behind; finishLoading brings in the objects. Section readers share the buffer
// m_section, so the data of one section is gone once the next is read. Checks work through the CRC
// register of the controller's stream, which makes the order of seeks, register resets and reads
// part of the format handling.
KIT_RX_DEFINE_DYNAMIC(OdDwgFileLoader, OdDwgInController);

// The loader's queue serves only to bring in objects not yet loaded, so references to loaded
// ones are not queued, nor an object already queued.
OdDwgFileLoader::OdDwgFileLoader() { setQueuesPendingOnly(true); }

OdDwgFileLoader::~OdDwgFileLoader()
{
  // The slots are raw pointers owned by the loader, while the resolver block is only held by a
  // reference and so is released, not deleted.
  for (ObjectSlot* slot : m_slots) delete slot;
  if (m_pResolvers) m_pResolvers->release();
}

OdInt32 OdDwgFileLoader::maintenance() const
{
  OdInt32 value = 0;
  dwgVersion(&value);
  return value;
}

// ---- raw reads ---------------------------------------------------------------------------

OdStreamBuf& OdDwgFileLoader::source()
{
  OdStreamBuf* s = stream();
  if (!s) throw OdError(eNullObjectPointer);
  return *s;
}

OdUInt64 OdDwgFileLoader::bytesLeft()
{
  OdStreamBuf& s = source();
  const OdUInt64 length = s.length();
  const OdUInt64 at = s.tell();
  // A position beyond the end gives 0 instead of wrapping: length 100 at position 120 would
  // otherwise claim a huge number of bytes and defeat the size checks built on this.
  return at < length ? length - at : 0;
}

OdUInt8 OdDwgFileLoader::readRC() { return source().getByte(); }

OdUInt16 OdDwgFileLoader::readRS()
{
  OdUInt8 b[2];
  source().getBytes(b, 2);
  return OdUInt16(b[0] | (b[1] << 8));
}

OdUInt32 OdDwgFileLoader::readRL()
{
  OdUInt8 b[4];
  source().getBytes(b, 4);
  // Each byte is widened before its shift, since a byte of 0x80 or more shifted by 24 as an int
  // would run into the sign bit.
  return OdUInt32(b[0]) | (OdUInt32(b[1]) << 8) | (OdUInt32(b[2]) << 16) | (OdUInt32(b[3]) << 24);
}

namespace {
// Seeks to a section address of the locator table; an address past the end of the file is
// refused (eInvalidInput) before anything is read there.
void seekSection(OdStreamBuf& s, OdUInt64 address)
{
  // An address equal to the length passes, so readers still have to check the bytes left. The
  // comparison is made before the conversion to a signed offset.
  if (address > s.length()) throw OdError(eInvalidInput);
  s.seek(OdInt64(address), kOdSeekFromStart);
}

// Skips a 16-byte sentinel (never compared).
void skipSentinel(OdStreamBuf& s)
{
  const OdUInt64 at = s.tell();
  if (s.length() < at + 16) throw OdError(eUnexpectedEndOfFile);
  // Seeking instead of reading keeps the sentinel out of the CRC register.
  s.seek(16, kOdSeekFromCurrent);
}

bool crcMismatch(OdDbFilerController* controller)
{
  // A register run over data and then over that data's own CRC, low byte first, ends at 0. This
  // holds only when the stored CRC was itself read through the stream. Without a CRC-16 stream
  // there is nothing to compare and the answer is no mismatch.
  return findCrc16Stream(controller) && getCrc16(controller) != 0;
}

OdString message(OdDbDatabase* database, OdResult code)
{
  OdDbHostAppServices* host = database ? database->appServices() : nullptr;
  return host ? host->formatMessage(code) : odErrorMessageText(code);
}
}  // namespace

OdUInt64 OdDwgFileLoader::sectionBytesLeft() { return bytesLeft(); }

void OdDwgFileLoader::readSectionData(OdUInt64 size)
{
  // The check comes before the resize, so a damaged size cannot cause a large allocation. The
  // limit is virtual because a paged loader counts the bytes left differently.
  if (size > sectionBytesLeft()) throw OdError(eInvalidInput);
  m_section.resize(OdUInt32(size));
  // Size 0 is valid: it leaves an empty buffer and reads nothing.
  if (size) source().getBytes(m_section.mutableData(), OdUInt32(size));
}

OdSmartPtr<OdDwgFileSplitStream> OdDwgFileLoader::newSplitStream()
{
  return OdRxObjectImpl<OdDwgFileSplitStream>::createObject();
}

OdSmartPtr<OdDwgFileSplitStream> OdDwgFileLoader::newObjectStream() { return newSplitStream(); }

OdStreamBuf& OdDwgFileLoader::objectSource() { return source(); }

void OdDwgFileLoader::prepareSectionStream(OdDwgFileSplitStream& split) { split.useHandleStream(false); }

void OdDwgFileLoader::sectionCrcMismatch(const OdChar*) { throw OdError(eCRCDoesNotMatch); }

void OdDwgFileLoader::recordCrcMismatch() { throw OdError(eCRCDoesNotMatch); }

// ---- the driver's operations ----------------------------------------------------------

void OdDwgFileLoader::attach(OdDbDatabase* database, OdDbHostAppProgressMeter* meter)
{
  if (!database) throw OdError(eNoDatabase);
  OdDbHostAppServices* host = database->appServices();
  // A missing host counts as asking for the check, and an input that already is a CRC-16 stream is
  // not wrapped twice. Without the wrapper the checks below find no register and pass.
  if (stream() && (!host || host->fullCrcCheck()) && !findCrc16Stream(this)) {
    OdStreamBufPtr input(stream());
    // The wrapper takes its reference to the raw stream before setStream replaces it in the
    // controller.
    OdStreamWithCrc16Ptr crc = createCrc16Stream(input.get());
    setStream(crc.get());
  }
  OdDwgInController::attach(database, meter);
  if (OdDbAuditInfo* audit = auditInfo()) {
    audit->setFixErrors(true);
    audit->printInfo(message(database, eRecoverDwgFile));
  }
  try {
    loadDatabase();
  } catch (...) {
    // A failed load leaves no loader behind in the database.
    if (database && odDbFileController(database) == this) odDbReleaseFileController(database);
    setDatabase(nullptr);
    throw;
  }
}

void OdDwgFileLoader::finishLoading()
{
  loadAllObjects();
  // The total is printed after loadAllObjects so that it includes the errors met while objects
  // were read.
  if (OdDbAuditInfo* audit = auditInfo()) {
    OdString text;
    text.format(message(database(), eTotalErrorsFoundDuringRecover).c_str(), audit->numErrors());
    audit->printInfo(text);
  }
}

OdDbDatabasePtr OdDwgFileLoader::loadDbHeader(OdDbHostAppServices* host)
{
  if (!host) throw OdError(eInvalidInput);
  OdDbDatabasePtr database = host->createDatabase(false);
  // Calls the base attach directly, so neither the CRC wrapping nor loadDatabase of this class's
  // own attach takes place.
  OdDwgInController::attach(database.get(), nullptr);
  readFileHeader();
  loadHeader();
  // The database is handed out without a controller. No object map was read, so no deferred loader
  // is left that would need one.
  odDbReleaseFileController(database.get());
  setDatabase(nullptr);
  return database;
}

// ---- load sequence -----------------------------------------------------------------------

void OdDwgFileLoader::loadDatabase()
{
  readFileHeader();
  // readObjectMap starts wherever the stream stands, so the seek belongs here; loadClasses and
  // loadHeader seek for themselves.
  seekSection(source(), objectMapAddress);
  readObjectMap();
  loadClasses();
  loadHeader();
  // Has to follow loadHeader, which fills the names this step turns into ids.
  if (version() <= kDbRelease14) resolveDimBlockNames();
  // An address or size of 0 means the file gives no template section, and MEASUREMENT keeps the
  // value it has.
  if (templateAddress && templateSize) {
    seekSection(source(), templateAddress);
    loadMeasurement();
  }
  loadKeptPreview();
}

void OdDwgFileLoader::loadKeptPreview()
{
  if (odDbRetainsFilePreview(database())) {
    OdDwgPreviewImage preview;
    readPreviewImage(preview);
    odDbSetFilePreview(database(), preview.header, preview.bitmap, preview.wmf);
  }
}

void OdDwgFileLoader::readFileHeader()
{
  OdStreamBuf& s = source();
  s.seek(0, kOdSeekFromStart);
  // The header's CRC runs from byte 0, so the register is cleared after the seek and before the
  // first read.
  setCrc16(this, 0);
  // Six characters are read into seven, so the last stays zero and ends the string.
  char name[7] = {};
  s.getBytes(name, 6);
  OdUInt8 reserved[5];
  // Unused fields are read, not seeked over, because their bytes count towards the CRC checked
  // after the locators.
  s.getBytes(reserved, 5);
  m_fileMaintenance = readRC();
  readRC();
  previewAddress = readRL();
  const OdUInt8 appRelease = readRC();
  const OdUInt8 appMaintenance = readRC();
  const OdInt16 codePage = OdInt16(readRS());

  OdInt32 release = odDbReleaseCode(name);
  // An unknown release is refused before anything of the file's identity reaches the database.
  if (release == kDbReleaseUnknown) throw OdError(eInvalidFileVersion);
  takeFileIdentity(release, m_fileMaintenance, appRelease, appMaintenance, codePage);

  // The locator count follows directly, and the register must carry on from the header bytes; a
  // seek or reset in between would break the check.
  readSectionLocators();
}

void OdDwgFileLoader::takeFileIdentity(OdInt32 release, OdUInt8 maintenance, OdUInt8 writerVersion,
                                       OdUInt8 writerMaintenance, OdInt16 codePage)
{
  m_fileMaintenance = maintenance;
  // The section readers branch on version() and maintenance(), so this has to be set before the
  // classes or header variables are read.
  setDwgVersion(release, maintenance);
  OdDbLoaderAccess::setOriginalVersion(database(), release);
  OdDbLoaderAccess::setOriginalMaintenance(database(), maintenance);
  odDbSetFileWriterVersion(database(), writerVersion, writerMaintenance);
  OdDbPlainHeader(database()).setDWGCODEPAGE(codePage);
}

void OdDwgFileLoader::readSectionLocators()
{
  const OdUInt32 count = readRL();
  // A record takes 9 bytes: number 1, address 4, size 4. The product is formed in 64 bits, as a
  // count of 0x20000000 would wrap to 0x20000000 in 32 bits and look smaller than it is.
  if (OdUInt64(count) * 9 > bytesLeft()) throw OdError(eInvalidInput);
  for (OdUInt32 i = 0; i < count; ++i) {
    const OdUInt8 number = readRC();
    const OdUInt32 address = readRL();
    const OdUInt32 size = readRL();
    // Unlisted numbers are read and dropped, and when a number occurs twice the later record wins.
    switch (number) {
    case 0: headerAddress = address; headerSize = size; break;
    case 1: classesAddress = address; classesSize = size; break;
    case 2: objectMapAddress = address; objectMapSize = size; break;
    case 3: freeSpaceAddress = address; freeSpaceSize = size; break;
    case 4: templateAddress = address; templateSize = size; break;
    case 5: auxHeaderAddress = address; auxHeaderSize = size; break;
    default: break;
    }
  }
  // The stored CRC covers the header up to here, changed by a constant of the record count.
  if (OdStreamWithCrc16* crc = findCrc16Stream(this)) {
    crc->setCrc(OdUInt16(crc->crc() ^ odDwgLocatorCrcConstant(count)));
  }
  // The value is not needed; reading it through the stream is what brings the adjusted register to
  // 0 when the CRC matches.
  readRS();
  if (crcMismatch(this)) sectionCrcMismatch(u"Sections");
}

void OdDwgFileLoader::loadHeader()
{
  seekSection(source(), headerAddress);
  OdSmartPtr<OdDwgFileSplitStream> split = newSplitStream();
  loadHeaderFrom(*split);
}

void OdDwgFileLoader::loadHeaderFrom(OdDwgFileSplitStream& split)
{
  OdStreamBuf& s = source();
  skipSentinel(s);
  // Set after the sentinel and before the size, because the CRC covers the size field as well as
  // the data.
  setCrc16(this, 0xC0C1);
  // Read as signed, so a stored size of 0x80000000 or more turns negative and is refused below.
  const OdInt32 size = OdInt32(readRL());
  // These releases store a second word after the size. It is read here so that the data starts at
  // the right place and the word enters the CRC.
  if (version() > kDbRelease2007 && maintenance() > 3) readRL();
  if (size < 0 || OdUInt64(size) > bytesLeft()) throw OdError(eInvalidInput);
  readSectionData(OdUInt64(size));
  // The stored value serves twice: reading it completes the register for the check, and the writer
  // mark is later read with it.
  const OdUInt16 storedCrc = readRS();
  if (crcMismatch(this)) sectionCrcMismatch(u"Header");

  split.setCurrentObject(OdDbAccess::databaseId(database()));
  split.openForReadBytes(m_section, this);
  prepareSectionStream(split);
  // Cleared first so that no name from an earlier header read stays behind for
  // resolveDimBlockNames.
  m_dimBlockNames = OdDbDimBlockNames();
  odDbReadDwgHeader(database(), &split, m_dimBlockNames);
  split.setCurrentObject(OdDbObjectId());

  // End sentinel, then the writer mark when the file holds one.
  odDbSetSavedByVersion(database(), 0);
  // 32 bytes are the end sentinel's 16 and 16 more for the mark. With fewer left, the saved-by
  // version stays at the 0 set above.
  if (bytesLeft() >= 32) {
    s.seek(16, kOdSeekFromCurrent);
    odDbSetSavedByVersion(database(), odDwgReadWriterIdentification(s, storedCrc));
  }
}

void OdDwgFileLoader::loadClasses()
{
  seekSection(source(), classesAddress);
  OdSmartPtr<OdDwgFileSplitStream> split = newSplitStream();
  loadClassesFrom(*split);
}

void OdDwgFileLoader::loadClassesFrom(OdDwgFileSplitStream& split)
{
  m_classRead = ClassRecordRead();
  skipSentinel(source());
  const OdInt32 size = OdInt32(readRL());
  if (version() > kDbRelease2007 && maintenance() > 3) readRL();
  // Size 0 means no classes; it leaves before the buffer or the split stream is touched.
  if (size == 0) return;
  if (size < 0 || OdUInt64(size) > bytesLeft()) throw OdError(eInvalidInput);
  readSectionData(OdUInt64(size));

  split.openForReadBytes(m_section, this);
  prepareSectionStream(split);
  // Up to 2004 the loop stops once the position reaches the last byte, so padding is not taken for
  // another record. With size 100 the end is bit 792; a last record ending at bit 795 leaves five
  // padding bits unread.
  const OdUInt64 end = version() > kDbRelease2004 ? split.endBits() : OdUInt64(size - 1) * 8;
  if (version() > kDbRelease2000) {
    // Files after R2000 put two values before the first record; they are read only to reach it.
    split.readInt32();
    split.readBool();
  }
  // Each class takes the place its number gives, whatever the order of the records; those
  // read before a fault are taken all the same.
  typedef std::pair<OdUInt16, OdProxyClassPtr> NumberedClass;
  std::vector<NumberedClass> records;
  const auto resolveRead = [&] {
    // The sort is stable, so records sharing a number are resolved in file order.
    std::stable_sort(records.begin(), records.end(),
                     [](const NumberedClass& a, const NumberedClass& b) { return a.first < b.first; });
    for (const NumberedClass& record : records) resolveClass(record.second.get(), int(record.first));
  };
  try {
    while (split.tellBits() < end) {
      m_classRead = ClassRecordRead();
      const OdUInt16 number = split.readBitShort();
      // Each field goes into m_classRead as soon as it is read, so a failure further on still
      // shows the fields already known.
      const OdInt16 flags = m_classRead.flags = OdInt16(split.readBitShort());
      const OdString application = m_classRead.application = split.readString();
      const OdString className = m_classRead.className = split.readString();
      const OdString dxfName = m_classRead.dxfName = split.readString();
      const bool zombie = split.readBool();
      const OdUInt16 itemClass = split.readBitShort();
      if (version() > kDbRelease2000) {
        split.readInt32();  // instance count
        split.readInt32();  // DWG version
        split.readInt32();  // maintenance version
        split.readInt32();
        split.readInt32();
      }
      // A number below 500 is no class number; one far beyond the records the section can hold
      // would only make room for nothing.
      if (number < 500) continue;
      // Numbers start at 500, so a section of 100 bytes accepts 500 to 600 and refuses 601.
      if (OdUInt64(number - 500u) > OdUInt64(size)) throw OdError(eDwgFileNeedsRecovery);
      OdProxyClassPtr cls =
          OdProxyClass::create(className, dxfName, application, OdUInt32(OdInt32(flags)), itemClass == 0x1F2);
      cls->setZombieFlagAsRead(zombie);
      records.emplace_back(number, cls);
    }
  } catch (...) {
    // The records gathered so far are resolved before the error goes on. m_classRead is not
    // cleared on this path, so it still holds the record that failed.
    resolveRead();
    throw;
  }
  m_classRead = ClassRecordRead();
  resolveRead();
}

void OdDwgFileLoader::readObjectMap()
{
  OdDbHostAppProgressMeter* meter = progressMeter();
  if (meter) {
    meter->start(message(database(), eLoadingHandlesTo));
    meter->setLimit(int(objectMapSize / 2032 + 1));
  }
  OdUInt32 sum = 0;
  for (;;) {
    OdInt32 location = 0;
    sum += readObjectMapPage(location);
    // One step of the meter stands for 2032 bytes and the rest carries over: two pages of 2000
    // give one step and leave 1968.
    if (sum >= 2032) {
      sum -= 2032;
      if (meter) meter->meterProgress();
    }
    // An empty page leaves location at 0 and ends the map. A map without one runs on until a page
    // read throws.
    if (location == 0) break;
  }
  if (meter) meter->stop();
}

OdUInt32 OdDwgFileLoader::readObjectMapPage(OdInt32& location, bool* crcMatches)
{
  // The register is set before the two size bytes, which the page's CRC covers too.
  setCrc16(this, 0xC0C1);
  OdUInt8 head[2];
  source().getBytes(head, 2);
  // The page size has its high byte first, unlike the values readRS gives, so 07 F0 is 2032.
  const OdUInt32 size = (OdUInt32(head[0]) << 8) | head[1];
  // Every section holds at least its CRC (the last one nothing else): a smaller size is no
  // section, and a map read past it would leave the drawing without its objects, unsaid.
  if (size < 2) throw OdError(eDwgFileNeedsRecovery);
  const OdUInt32 pairBytes = size - 2;
  if (OdUInt64(pairBytes) + 2 > bytesLeft()) throw OdError(eDwgFileNeedsRecovery);
  readSectionData(pairBytes);
  // Taken before the CRC bytes are read, since those would change the register. They are stored
  // high byte first, so the test for 0 used elsewhere does not work here and the values are
  // compared.
  const OdUInt16 running = getCrc16(this);
  OdUInt8 tail[2];
  source().getBytes(tail, 2);
  if (crcMatches) *crcMatches = ((OdUInt32(tail[0]) << 8) | tail[1]) == running;
  // Handle and location start from 0 on each page, so a page can be read without the ones before
  // it.
  OdUInt64 handle = 0;
  location = 0;
  const OdUInt8* cursor = m_section.getPtr();
  const OdUInt8* end = cursor + pairBytes;
  while (cursor < end) {
    OdUInt64 handleOffset = 0;
    OdInt32 locationOffset = 0;
    odDwgReadModularChar(cursor, end, handleOffset);
    odDwgReadSignedModularChar(cursor, end, locationOffset);
    handle += handleOffset;
    // Both steps are relative to the previous pair: handle steps 1, 2 with location steps 100, -30
    // give handle 1 at 100 and handle 3 at 70. Adding as unsigned lets a damaged step wrap instead
    // of overflowing a signed value.
    location = OdInt32(OdUInt32(location) + OdUInt32(locationOffset));
    // The cursor points into m_section, so an override of objectMapEntry must not read another
    // section into that buffer.
    objectMapEntry(handle, location);
  }
  return size;
}

void OdDwgFileLoader::objectMapEntry(OdUInt64 handle, OdInt32 location)
{
  // A zero handle names no object: some writers list one, and nothing can refer to it.
  if (!handle) return;
  installDeferredLoader(handle, OdUInt32(location));
}

void OdDwgFileLoader::loadMeasurement()
{
  // MEASUREMENT is the last two bytes: with a size of 10 the seek passes 8. The subtraction is
  // made only above 2, as it would wrap for a smaller size.
  if (templateSize > 2) {
    if (OdUInt64(templateSize - 2) > bytesLeft()) throw OdError(eInvalidInput);
    source().seek(OdInt64(templateSize - 2), kOdSeekFromCurrent);
  }
  const OdUInt16 measurement = readRS();
  // Only 1 is passed on; with another value the database keeps its setting.
  if (measurement == 1) OdDbPlainHeader(database()).setMEASUREMENT(1);
}

void OdDwgFileLoader::loadAuxHeader()
{
  // Either all 123 bytes are there or this throws, so the indices 7 to 10 below lie within the
  // buffer.
  readSectionData(123);
  const OdUInt8* b = m_section.getPtr();
  const OdUInt32 saves = OdUInt32(b[7]) | (OdUInt32(b[8]) << 8) | (OdUInt32(b[9]) << 16) | (OdUInt32(b[10]) << 24);
  odDbSetHeaderWriteCount(database(), saves);
}

void OdDwgFileLoader::loadSummaryInfo()
{
  OdDbDatabaseSummaryInfoPtr info = odDbGetSummaryInfo(database());
  // The texts carry no tags, only their order, so they must be read in the order of the
  // OdDbSummaryText values.
  for (int i = 0; i < kSummaryTextCount; ++i) odDbSetSummaryText(*info, OdDbSummaryText(i), readTerminatedText());
  for (int i = 0; i < 6; ++i) readRL();  // two values and two dates
  const OdUInt16 count = readRS();
  // Each property takes at least its two length words.
  if (OdUInt64(count) * 4 > bytesLeft()) throw OdError(eInvalidInput);
  for (OdUInt16 i = 0; i < count; ++i) {
    const OdString key = readTerminatedText();
    const OdString value = readTerminatedText();
    info->addCustomInfo(key, value);
  }
  // Put back only after every property has been read.
  odDbPutSummaryInfo(info.get());
}

void OdDwgFileLoader::loadObjFreeSpace()
{
  // The fields before the objects' start are read just to reach it; only objectsStart is kept.
  readRL();
  readRL();
  readRL();  // Julian day
  readRL();  // milliseconds
  objectsStart = readRL();
  const OdUInt8 count = readRC();
  // Each entry is two 4-byte values, so 8 bytes; the entries are then read and dropped, which
  // leaves the stream behind the table.
  if (OdUInt64(count) * 8 > bytesLeft()) throw OdError(eInvalidInput);
  for (OdUInt8 i = 0; i < count; ++i) {
    readRL();
    readRL();
  }
}

void OdDwgFileLoader::resolveDimBlockNames()
{
  OdDbDatabase* db = database();
  OdDbHostAppProgressMeter* meter = progressMeter();
  if (meter) {
    meter->start(message(db, ePreLoadingR14DwgFileTo));
    meter->setLimit(int(db->idCount()));
  }
  OdDbPlainHeader header(db);
  const OdString* names[3] = {&m_dimBlockNames.dimblk, &m_dimBlockNames.dimblk1, &m_dimBlockNames.dimblk2};
  for (int i = 0; i < 3; ++i) {
    const OdString& name = *names[i];
    // An empty name or a single dot names no block, and the header variable is left alone.
    if (name.isEmpty() || name == OdString(u".")) continue;
    OdDbObjectId block;
    odDbGetArrowheadBlockId(block, name, db);
    // The index ties each name to its own variable, so the names array above and these branches
    // must keep the same order.
    if (i == 0) header.setDimblk(block);
    else if (i == 1) header.setDimblk1(block);
    else header.setDimblk2(block);
  }
  if (meter) meter->stop();
}

// ---- registration with the read driver ----------------------------------------------------

OdDbDatabaseFilerControllerPtr odDwgNewFileLoader(OdDbFiler*)
{
  // The returned pointer takes its own reference before the temporary from createObject lets go,
  // so the new loader survives the return.
  return OdDbDatabaseFilerControllerPtr(OdRxObjectImpl<OdDwgFileLoader>::createObject().get());
}

void odDwgRegisterFileLoader() { odDbRegisterControllerFactory("OdDwgFileLoader", odDwgNewFileLoader); }
// Registering null under the same name takes the factory out.
void odDwgUnregisterFileLoader() { odDbRegisterControllerFactory("OdDwgFileLoader", nullptr); }
