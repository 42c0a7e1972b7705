// OdDwgRecover: the controller, the file-level sections and the order of the recovery steps.
#include "filers/dwg/recover/OdDwgRecover.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "filers/dwg/recover/OdDwgPagedRecover.h"
#include "database/core/audit/OdDbAuditController.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbFileAccess.h"
#include "database/core/database/OdDbLoaderAccess.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/io/OdDbReadDriver.h"
#include "database/layouts/OdDbLayout.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbPlaceHolder.h"
#include "database/objects/OdDbProxyData.h"
#include "filers/dwg/OdDwgFileStream.h"
#include "filers/dwg/OdDwgSentinels.h"
#include "filers/dwg/OdStreamWithCrc.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStreamBuf.h"

// Salvages a damaged DWG file into a drawing database: attach puts a CRC-16 stream over the input,
// loadDatabase reads the file sections and then the tables and dictionaries, and finishLoading
// loads the remaining objects and audits the result. The file phase is virtual, so the paged
// reader replaces readFileSections and keeps the later steps. Sections lean on each other through
// m_second, whose locators from the second header are the fallback addresses of the classes and
// the header variables. A section that fails is counted in m_errorCount, which later decides how
// the loading closes.
KIT_RX_DEFINE_DYNAMIC(OdDwgRecover, OdDwgFileLoader);

namespace {
// The file header up to the count of locator records.
const OdUInt64 kFixedHeaderBytes = 25;
}  // namespace

// Each defect the recovery finds goes to the audit object's counts as well as to its lines, in
// every release: the counts are what the caller tells the user.
OdDwgRecover::OdDwgRecover() { m_countsInAudit = true; }
OdDwgRecover::~OdDwgRecover() = default;

// Both base classes keep their own audit pointer: defects are reported through the one in
// OdDbRecover, while finishLoading asks the loader for its own. They must be set together, and
// null is refused before either changes.
void OdDwgRecover::setAuditInfo(OdDbAuditInfo* audit)
{
  if (!audit) throw OdError(eNullObjectPointer);
  OdDwgFileLoader::setAuditInfo(audit);
  OdDbRecover::m_pAudit = audit;
}

void OdDwgRecover::attach(OdDbDatabase* database, OdDbHostAppProgressMeter* meter)
{
  // The stream is wrapped once only. Without a CRC-16 stream checkSectionCrc would pass over every
  // section without checking it.
  if (stream() && !findCrc16Stream(this)) {
    OdStreamBufPtr input(stream());
    OdStreamWithCrc16Ptr crc = createCrc16Stream(input.get());
    setStream(crc.get());
  }
  // The loader's attach prints the opening line; the host services are needed before.
  m_pHost = database ? database->appServices() : nullptr;
  OdDwgFileLoader::attach(database, meter);
}

void OdDwgRecover::finishLoading()
{
  loadAllObjects();
  // What the last loads referred to without a record ends erased too.
  markUnresolvedReferences();
  endRecover();
  // The recovered drawing is audited with the same audit object, which fills its counts;
  // the audit runs on the drawing without its loader, as after any load.
  OdDbAuditInfo* audit = auditInfo();
  // Both pointers are taken before setDatabase(nullptr), because the audit below still needs the
  // drawing after this reader has let go of it.
  OdDbDatabase* db = database();
  if (!audit || !db) return;
  if (odDbFileController(db) == this) odDbReleaseFileController(db);
  setDatabase(nullptr);
  audit->printInfo(message(eAuditRecoveredDatabase));
  odDbAuditDatabase(db, audit);
}

// Only the name "Header" has a text of its own; any other section is reported under the general
// sections text. The empty action means that the defect is counted but names no remedy.
void OdDwgRecover::sectionCrcMismatch(const OdChar* section)
{
  const OdResult name = OdString(section) == OdString(u"Header") ? eHeader : eSections;
  reportDefect(message(eCRCDoesNotMatchIn, message(name).c_str()), OdString(), OdString());
}

void OdDwgRecover::checkSectionCrc(const OdString& name)
{
  // The running CRC must already have covered the stored CRC as well as the data, which brings an
  // intact section to zero. The caller therefore reads the two CRC bytes first.
  if (findCrc16Stream(this) && getCrc16(this) != 0)
    reportDefect(message(eCRCDoesNotMatchIn, name.c_str()), OdString(), OdString());
}

// ---- the driver ------------------------------------------------------------------------

void OdDwgRecover::loadDatabase()
{
  startRecover(database());
  try {
    m_mapRebuilt = false;
    readFileSections();
    // The ids that reading the header queued are reached again from the tables.
    clearReferences();
    OdDbHostAppProgressMeter* meter = progressMeter();
    if (meter) {
      meter->start(message(eRecoveringObjectsTo));
      // The limit is the number of object map entries, known only once readFileSections has run.
      meter->setLimit(int(m_entries.size()));
    }
    recoverRootTables(0, 8);
    recoverNamedObjectsDictionary();
    recoverDefaultRecords();
    if (version() <= kDbRelease14) {
      try {
        resolveDimBlockNames();
      } catch (const OdError&) {
        reportDefect(message(eDatabaseHeaderHasErrors), eSkip);
      }
    }
    // Any defect counted so far, even a skipped preview or a single CRC mismatch, sends the
    // loading to reattachEntities. Table 9 is read only from a file without defects.
    if (m_errorCount == 0) {
      // 2004 and later files keep no VX table in their header.
      if (version() <= kDbRelease2000) {
        recoverRootTables(9, 9);
        checkRecordClasses(9, true);
      }
    } else {
      reattachEntities();
    }
    if (version() > kDbRelease14) createMissingLayouts();
    markUnresolvedReferences();
    if (meter) meter->stop();
  } catch (const OdError&) {
    // The closing counts are printed for a failed recovery too, then the exception goes on to the
    // caller.
    endRecover();
    printInfo(message(eRecoveryFailed725));
    throw;
  }
}

// ---- file sections -----------------------------------------------------------------------

bool OdDwgRecover::seekSection(OdUInt64 address, const OdString& name)
{
  // An address is usable from 1 to length - 1: in a file of 1000 bytes 999 is accepted, while 0
  // and 1000 are reported. On refusal the stream goes back to where it stood, or to the start if
  // that place is not inside the file.
  OdStreamBuf& s = source();
  const OdUInt64 at = s.tell();
  const OdUInt64 length = s.length();
  if (address && address < length) {
    s.seek(OdInt64(address), kOdSeekFromStart);
    return true;
  }
  reportDefect(message(eAddress, name.c_str(), OdUInt32(address)), eSkip);
  s.seek(at < length ? OdInt64(at) : 0, kOdSeekFromStart);
  return false;
}

void OdDwgRecover::locateSection(OdUInt64 address, OdUInt64 secondAddress, const OdString& name,
                                 const OdUInt8* sentinel)
{
  // Places are tried from the most to the least direct: the file header's locator, the second
  // header's, then a search for the sentinel. Zero addresses are passed over silently, but a bad
  // one is counted even if a later place succeeds. The exception is caught by the readers of the
  // classes and the header, so losing one of these does not end the recovery.
  if (address && seekSection(address, name)) return;
  if (secondAddress && secondAddress != address && seekSection(secondAddress, name)) return;
  if (sentinel) {
    const OdUInt64 found = findSentinel(source(), sentinel, 16);
    if (found && seekSection(found, name)) return;
  }
  reportDefect(message(eUnableToRecoverAddressOfSection, name.c_str()), eFailed);
  throw OdError(eRecoveryFailed);
}

void OdDwgRecover::readFileSections()
{
  OdStreamBuf& s = source();
  // The fixed part of the file header is read without a guard: a file shorter than it is
  // no drawing to recover.
  if (s.length() < kFixedHeaderBytes) throw OdError(eInvalidInput);
  try {
    OdDwgFileLoader::readFileHeader();
    if (!headerAddress) reportDefect(message(eHeaderSectionLocator), eSkip);
    if (!classesAddress) reportDefect(message(eClassesSectionLocator), eSkip);
    if (!objectMapAddress) reportDefect(message(eObjectMapSectionLocator), eSkip);
  } catch (const OdError&) {
    reportDefect(message(eSectionLocatorRecords), eSkip);
  }
  // Object records lie below the object map; an address outside the file bounds nothing.
  if (objectMapAddress >= s.length()) objectMapAddress = 0;

  // Zero stands for an unknown end of the free space data and makes readSecondHeader skip its
  // first attempt.
  OdUInt64 afterFreeSpace = 0;
  if (freeSpaceAddress) {
    try {
      if (seekSection(freeSpaceAddress, message(eObjFreeSpaceSection))) {
        loadObjFreeSpace();
        // The place where reading really stopped is kept even when it disagrees with the locator.
        // With address 5000 and size 60 the expected end is 5060; a read that ends at 5053 is
        // reported, and the second header is still looked for at 5053 first.
        afterFreeSpace = s.tell();
        if (afterFreeSpace != OdUInt64(freeSpaceAddress) + freeSpaceSize)
          reportDefect(message(eObjFreeSpaceDataDoesNotMatchSectionLocator), eSkip);
      }
    } catch (const OdError&) {
      afterFreeSpace = 0;
      reportDefect(message(eObjFreeSpaceSection), eSkip);
    }
  }
  // This must come before the classes and the header variables, which use its locators when their
  // own addresses fail.
  readSecondHeader(afterFreeSpace);
  readClasses();
  readObjectMap();

  try {
    locateSection(headerAddress, m_second.address[0], message(eHeader), kOdDwgHeaderSentinel);
    OdSmartPtr<OdDwgFileSplitStream> split = newSplitStream();
    loadHeaderFrom(*split);
    checkHandseed();
  } catch (const OdError&) {
    reportDefect(message(eDatabaseHeaderHasErrors), eSkip);
  }

  if (templateAddress && freeSpaceSize) {
    try {
      if (seekSection(templateAddress, message(eTemplateSection))) loadMeasurement();
    } catch (const OdError&) {
      reportDefect(message(eTemplateSection), eSkip);
    }
  }
  try {
    loadKeptPreview();
  } catch (const OdError&) {
    reportDefect(message(ePreviewImage), eSkip);
  }
  // The auxiliary header gives the number of saves.
  if (auxHeaderAddress) {
    try {
      if (seekSection(auxHeaderAddress, message(eUnknownSection))) loadAuxHeader();
    } catch (const OdError&) {
      reportDefect(message(eUnknownSection), eSkip);
    }
  }
  // No section search remains here, so the memory can go; a later findSentinel would copy the file
  // again. The paged reader's version keeps its copy, because its object stream reads from it.
  releaseFileCopy();
}

void OdDwgRecover::checkHandseed()
{
  const OdUInt64 next = OdDbLoaderAccess::nextHandle(database());
  const OdUInt64 seed = OdDbLoaderAccess::handseed(database());
  // Equal values pass: with 0x2F as the next handle, a seed of 0x2F is accepted and 0x2E is
  // reported.
  if (next > seed) {
    OdDbHandle a(seed), b(next);
    reportDefect(message(eDatabaseHandseedIsLessThanNextAvailable, a.ascii().c_str(), b.ascii().c_str()),
                 OdString(), OdString());
  }
}

// Only an exception from readSecondHeaderAt moves the search on to the next place; a plain return
// ends it. If no place serves, m_second keeps what it held.
void OdDwgRecover::readSecondHeader(OdUInt64 address)
{
  if (address) {
    try {
      readSecondHeaderAt(address);
      return;
    } catch (const OdError&) {
      reportDefect(message(eSecondHeaderAfterObjFreeSpaceData), eSkip);
    }
  }
  const OdUInt64 end = OdUInt32(freeSpaceAddress + freeSpaceSize);
  // The end given by the locator is tried only when it differs from the place that has just
  // failed.
  if (end && end != address) {
    try {
      readSecondHeaderAt(end);
      return;
    } catch (const OdError&) {
      reportDefect(message(eSecondHeaderByAddressFromFileHeader), eSkip);
    }
  }
  try {
    const OdUInt64 found = findSentinel(source(), kOdDwgSecondHeaderSentinel, 16);
    if (found) readSecondHeaderAt(found);
  } catch (const OdError&) {
    reportDefect(message(eStartSentinelOfSecondHeaderNotFound), eSkip);
  }
}

void OdDwgRecover::readSecondHeaderAt(OdUInt64 address)
{
  if (!seekSection(address, message(eStartSentinelOfSecondHeaderNotFound))) throw OdError(eInvalidInput);
  OdStreamBuf& s = source();
  const OdUInt64 start = s.tell();
  // Twenty bytes are the 16 of the sentinel and the 4 of the size that follows.
  if (bytesLeft() < 20) throw OdError(eInvalidInput);
  s.seek(16, kOdSeekFromCurrent);
  // The CRC is started after the sentinel, so it covers the size, the data and the stored CRC, but
  // not the sentinel.
  setCrc16(this, 0xC0C1);
  const bool longForm = version() >= kDbRelease14 || (version() == kDbRelease14Early && maintenance() >= 6);
  // The stored size counts its own 4 bytes and the 2 of the CRC, and in the long form 8 more. A
  // stored 200 thus leaves 194 bytes of data, or 186 in the long form.
  const OdInt64 size = OdInt64(readRL()) - 6 - (longForm ? 8 : 0);
  if (size < 0 || OdUInt64(size) + 2 > bytesLeft()) return;
  readSectionData(OdUInt64(size));
  readRS();
  checkSectionCrc(message(eSecondHeader));

  OdSmartPtr<OdDwgFileSplitStream> split = newSplitStream();
  split->openForReadBytes(m_section, this);
  split->useHandleStream(false);
  // The record begins with its own file address. One that names another place is not believed, and
  // its locators are left unread.
  if (OdUInt64(OdUInt32(split->readInt32())) != start) return;
  for (int i = 0; i < 11; ++i) split->readRawChar();  // version text and zero bytes
  split->readRawChar();
  split->readRawChar();
  split->readBitShort();
  split->readRawShort();
  const OdInt32 count = split->readInt32();
  if (count < 0 || count > 64) throw OdError(eInvalidInput);
  // Locators are gathered in a local and handed to m_second only at the end, so a read that fails
  // halfway leaves no mixture behind.
  Locators found;
  for (OdInt32 i = 0; i < count; ++i) {
    const OdUInt8 number = split->readRawChar();
    const OdUInt32 at = OdUInt32(split->readInt32());
    const OdUInt32 length = OdUInt32(split->readInt32());
    // Records numbered 6 and above have no slot, but their fields are still read so that the next
    // record starts at the right byte.
    if (number < 6) {
      found.address[number] = at;
      found.size[number] = length;
    }
  }
  m_second = found;
}

void OdDwgRecover::readClasses()
{
  try {
    locateSection(classesAddress, m_second.address[1], message(eClasses), kOdDwgClassesSentinel);
    OdSmartPtr<OdDwgFileSplitStream> split = newSplitStream();
    loadClassesFrom(*split);
  } catch (const OdError&) {
    reportDefect(message(eClassesList), eSkip);
    registerCutClassRecord();
  }
  ensureRecoveryClasses();
}

void OdDwgRecover::registerCutClassRecord()
{
  // A record cut off after its names still names its class: an object class of no number,
  // its DXF name the class name without its first four characters when none was read.
  const ClassRecordRead cut = m_classRead;
  // The note is cleared before anything else, so the same cut record cannot be registered a second
  // time.
  m_classRead = ClassRecordRead();
  if (cut.application.isEmpty() || cut.className.isEmpty()) return;
  // With no DXF name read, "AcDbLayout" would give "Layout".
  const OdString dxfName = cut.dxfName.isEmpty() ? cut.className.mid(4) : cut.dxfName;
  OdProxyClassPtr record =
      OdProxyClass::create(cut.className, dxfName, cut.application, OdUInt32(OdInt32(cut.flags)), false);
  resolveClass(record.get(), -1);
}

// This runs after the file's own class list in both readers, so classes already numbered there
// keep their numbers and only absent ones are added.
void OdDwgRecover::ensureRecoveryClasses()
{
  if (version() > kDbRelease14) {
    for (OdRxClass* cls : {OdDbDictionaryWithDefault::desc(), OdDbPlaceHolder::desc(), OdDbLayout::desc()})
      ensureClass(cls);
  }
}

void OdDwgRecover::ensureClass(OdRxClass* cls)
{
  if (!cls) return;
  try {
    // The number itself is not used: the call is a test, and its exception means that the class
    // has none yet.
    numberOfClass(cls);
  } catch (const OdError&) {
    reportDefect(message(eClassIsMissing, cls->getClassName().c_str()), eAddClass);
    resolveClass(cls, -1);
  }
}

// ---- registration --------------------------------------------------------------------------

namespace {
OdDbDatabaseFilerControllerPtr newRecover(OdDbFiler*)
{
  return OdDbDatabaseFilerControllerPtr(OdRxObjectImpl<OdDwgRecover>::createObject().get());
}
}  // namespace

void odDwgRegisterRecover()
{
  odDbRegisterControllerFactory("OdDwgRecover", newRecover);
  odDbRegisterControllerFactory("OdDwgPagedRecover", odDwgNewPagedRecover);
}

// The names must match those in odDwgRegisterRecover, since each is given a null factory in place
// of the one registered there.
void odDwgUnregisterRecover()
{
  odDbRegisterControllerFactory("OdDwgRecover", nullptr);
  odDbRegisterControllerFactory("OdDwgPagedRecover", nullptr);
}
