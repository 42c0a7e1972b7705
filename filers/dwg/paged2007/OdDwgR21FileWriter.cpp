// OdDwgR21FileWriter: the section list of a 2007-format file and the order in which the
// sections are written into it.
#include "filers/dwg/paged2007/OdDwgR21FileWriter.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include <cstring>
#include <new>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbFileAccess.h"
#include "database/core/io/OdDbReadDriver.h"
#include "filers/dwg/OdStreamWithCrc.h"
#include "filers/dwg/paged2007/OdDwgR21FileSection.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxObjectImpl.h"

namespace {
// One row of the section list: name, hash code, page size, compression and encoding.
struct SectionRow
{
  // The loader finds the sections it reads by this text, so the spelling must agree on both sides.
  const char16_t* name;
  OdUInt64 hashCode;
  // A starting value: writeFile works out its own size for the summary information, for a preview
  // that has bytes and for a dependency list of two or more entries.
  OdUInt64 pageSize;
  bool compressed;
  OdUInt64 encoding;
};

// Indexes both kRows and the sections array of writeFile, so the enumerators must stand in the
// order of the rows; one moved alone would give a section the name and hash code of another.
// kRowCount must stay last, as it is the number of rows, 13.
enum RowIndex {
  kSecurity,
  kFileDepList,
  kAppInfo,
  kPreview,
  kSummaryInfo,
  kRevHistory,
  kObjects,
  kFreeSpace,
  kTemplate,
  kHandles,
  kClasses,
  kAuxHeader,
  kHeader,
  kRowCount
};

// In the order of the section map; the page sizes of the first four are replaced per drawing.
const SectionRow kRows[kRowCount] = {
    {u"AcDb:Security", 0x4A0204EA, 0xF800, false, 1},
    {u"AcDb:FileDepList", 0x6C4205CA, 256, false, 1},    {u"AcDb:AppInfo", 0x3FA0043E, 768, false, 1},
    {u"AcDb:Preview", 0x40AA0473, 1024, false, 1},       {u"AcDb:SummaryInfo", 0x717A060F, 32, false, 1},
    {u"AcDb:RevHistory", 0x60A205B3, 4096, true, 4},     {u"AcDb:AcDbObjects", 0x674C05A9, 0xF800, true, 4},
    {u"AcDb:ObjFreeSpace", 0x77E2061F, 0xF800, true, 4}, {u"AcDb:Template", 0x4A1404CE, 1024, true, 4},
    {u"AcDb:Handles", 0x3F6E0450, 0xF800, true, 4},      {u"AcDb:Classes", 0x3F54045F, 0xF800, true, 4},
    {u"AcDb:AuxHeader", 0x54F0050A, 2048, true, 4},      {u"AcDb:Header", 0x32B803D9, 2048, true, 4},
};

// The four version bytes that no host callback replaces, and the product text they fill.
const OdUInt8 kVersionBytes[4] = {3, 5, 1, 0};

// Overwrites the old content but keeps the length, so bits that the next record leaves unwritten
// do not show the previous one.
void clearForReuse(OdBinaryData& buffer)
{
  if (!buffer.isEmpty()) std::memset(buffer.mutableData(), 0, buffer.length());
}

// Rounds up to a multiple of 32: 33 gives 64, while 32 stays 32.
OdUInt64 writerRound32(OdUInt64 n) { return (n + 31) & ~OdUInt64(31); }
}  // namespace

OdDwgR21FileWriter::OdDwgR21FileWriter() = default;
OdDwgR21FileWriter::~OdDwgR21FileWriter() = default;

// The same three buffers, for data, handles and strings, serve one record after another, so they
// are cleared before the split stream opens on them.
void OdDwgR21FileWriter::openStream(bool objectRecord)
{
  clearForReuse(m_section);
  clearForReuse(m_handles);
  clearForReuse(m_strings);
  m_r21Split.openSplitForWrite(m_section, m_handles, m_strings, this);
  // Must follow the opening, as it writes into the split stream. Object records get no placeholder
  // here.
  if (!objectRecord) m_r21Split.writeSizePlaceholder();
}

void OdDwgR21FileWriter::closeStream() { m_r21Split.releaseBuffer(); }

void OdDwgR21FileWriter::writeTerminatedText(const OdString& text)
{
  const int length = text.getLength();
  // The count includes the terminator and has to fit 16 bits: 65534 units give 65535, the largest
  // count, and one unit more would wrap to 0.
  if (length >= 0xFFFF) throw OdError(eOutOfRange);
  putRS(OdUInt16(length + 1));
  const OdChar* units = text.c_str();
  for (int i = 0; i < length; ++i) putRS(OdUInt16(units[i]));
  putRS(0);
}

// Unlike writeTerminatedText, counts bytes in 32 bits and writes no terminator: "AB" gives 4 and
// then two units.
void OdDwgR21FileWriter::writeCountedText(const OdString& text)
{
  const int length = text.getLength();
  putRL(OdUInt32(length) * 2);
  const OdChar* units = text.c_str();
  for (int i = 0; i < length; ++i) putRS(OdUInt16(units[i]));
}

void OdDwgR21FileWriter::writeAppInfo()
{
  static const OdUInt8 kZeros[16] = {};
  putRL(2);
  writeTerminatedText(OdString(u"AppInfoDataList"));
  putRL(3);
  putRaw(kZeros, 16);
  const OdUInt8* v = kVersionBytes;
  writeTerminatedText(OdString().format(u"%d.%d.%d.%d", v[0], v[1], v[2], v[3]));
  putRaw(kZeros, 16);
  writeTerminatedText(OdString());
  putRaw(kZeros, 16);
  // The same four bytes appear here in another order: the build version is the last two, "1.0",
  // and the registry version the first two, "3.5".
  writeTerminatedText(OdString().format(
      u"<ProductInformation name =\"%ls\" build_version=\"%d.%d\" registry_version=\"%d.%d\" "
      u"install_id_string=\"%ls\" registry_localeID=\"%d\"/>",
      u"Vidizu(R).NET for .dwg files", v[2], v[3], v[0], v[1], u"ZIR", 1033));
}

// Writes the same four values for each drawing; nothing is taken from the database.
void OdDwgR21FileWriter::writeRevHistory()
{
  putRL(0);
  putRL(0);
  putRL(1);
  putRL(0);
}

// Works in three stages: it resets the state of the file, adds the sections in map order, then
// fills them in a different order, which is their order in the file. finishFile comes last, when
// the sections are filled and their addresses stand in the fixed header.
void OdDwgR21FileWriter::writeFile(OdDbDatabase* database)
{
  if (!database) throw OdError(eNoDatabase);
  // Held for the whole save, because the current stream is replaced for each section while the
  // file's length, finishFile and endSave still need the target.
  OdStreamBufPtr target(OdDbFilerController::stream());
  if (target.isNull()) throw OdError(eInvalidInput);
  // Every block's begin and end objects exist before the header takes the handle seed.
  odDbMakeBlockBrackets(database);
  beginWriting(database);
  try {
    // Checked inside the try block, so that endSave also runs for a wrong version.
    if (version() != kDbRelease2007) throw OdError(eInvalidFileVersion);
    // The handle map and the locators may still hold entries of an earlier save by this writer.
    m_handleMap.clear();
    collectFileDependencies();
    for (int i = 0; i < kLocatorCount; ++i) m_locators[i] = Locator();
    m_file.setFileStream(target.get());
    // A reference into m_file: the addresses that the section bodies set below reach the header
    // without being copied back.
    OdDwgR21FixedHeader& fixed = m_file.fixedHeader();
    fixed = OdDwgR21FixedHeader();
    fixed.maintenanceRelease = OdUInt8(maintenance());
    fixed.codePage = OdUInt16(database->getDWGCODEPAGE());

    // A drawing saved with security flags and a password is protected: bit 0 encrypts the data
    // sections, bit 1 the preview and the summary information.
    OdDwgCryptContext& security = m_file.security();
    // Cleared first, so that an unprotected save does not inherit the encryption of a protected
    // one before it.
    m_file.setPageCrypt(nullptr);
    const bool protect = security.prepareSave(database);
    if (protect) {
      m_file.setPageCrypt(&security);
      fixed.securityFlags = security.settings().flags;
    }
    // Asks security for its values, so it may be used only after prepareSave. The dependency list
    // gets 2 whether or not the drawing is protected.
    const auto encryptionOf = [&](int row) -> OdUInt64 {
      switch (row) {
        case kFileDepList: return 2;
        case kPreview:
        case kSummaryInfo: return security.propertiesEncryption();
        case kObjects:
        case kHandles:
        case kClasses:
        case kHeader: return security.dataEncryption();
        default: return 0;
      }
    };

    // The section list, in map order.
    OdDwgR21FileSection* sections[kRowCount] = {};
    // A section that is left out keeps a null entry, which writeSection skips, so the calls below
    // need no conditions of their own.
    for (int i = 0; i < kRowCount; ++i) {
      if (i == kSummaryInfo && !hasSummaryInfo()) continue;
      if (i == kSecurity && !protect) continue;
      const SectionRow& row = kRows[i];
      OdUInt64 pageSize = row.pageSize;
      if (i == kFileDepList) {
        const OdUInt64 c = m_pDependencies ? m_pDependencies->entries.size() : 0;
        // Two entries give (2 + 1) * 128 = 384 and three give (3 + 1) * 128 = 512; below two the
        // row's 256 stays.
        if (c >= 2) pageSize = (c + c / 2) * 128;
      } else if (i == kPreview && preview()) {
        const OdUInt64 parts = odDbPreviewBytes(database);
        // Adds at least 64 bytes and ends on a multiple of 32: 1000 gives 1088. With no preview
        // bytes the row's 1024 stays.
        if (parts) pageSize = (parts + 95) & ~OdUInt64(31);
      }
      sections[i] = m_file.addSection(OdString(row.name), row.hashCode, pageSize, encryptionOf(i), row.encoding,
                                      row.compressed);
    }

    m_file.beginFile();
    // The position in the file where the next section's first page goes.
    const auto nextPagePosition = [&]() { return OdUInt32(target->length()); };
    // Makes the section the current stream, inside a CRC-16 stream if asked, runs the body and
    // truncates the section after it. Bodies write either to the current stream or directly to the
    // section they are given.
    const auto writeSection = [&](int row, bool withCrc, auto body) {
      OdDwgR21FileSection* section = sections[row];
      if (!section) return;
      OdStreamWithCrc16Ptr crc;
      if (withCrc) crc = createCrc16Stream(section);
      setStream(withCrc ? static_cast<OdStreamBuf*>(crc.get()) : section);
      body(section);
      section->truncate();
    };

    writeSection(kSummaryInfo, false, [&](OdDwgR21FileSection* section) {
      // The page is as large as the data and 32 bytes more, rounded up to 32.
      OdMemoryStreamPtr data = OdMemoryStream::createNew(1024);
      // The data goes to memory first, because the page size depends on its length and has to be
      // set before the section receives a byte.
      setStream(data.get());
      writeSummaryInfoSection();
      const OdUInt64 length = data->length();
      // 100 bytes of data give 132, rounded up to a page of 160.
      section->setPageSize(writerRound32(length + 32));
      setStream(section);
      // The end of the file is the address of the first page only until that page is written, so
      // it is taken before the copy.
      fixed.summaryInfoAddress = nextPagePosition();
      data->rewind();
      data->copyDataTo(section);
    });
    writeSection(kPreview, true, [&](OdDwgR21FileSection*) {
      // Taken before the preview is written, since both the fixed header and writePreviewSection
      // need the position.
      fixed.previewAddress = nextPagePosition();
      writePreviewSection(fixed.previewAddress);
    });
    writeSection(kAppInfo, false, [&](OdDwgR21FileSection*) {
      fixed.appInfoAddress = nextPagePosition();
      writeAppInfo();
    });
    writeSection(kFileDepList, false, [&](OdDwgR21FileSection*) { writeFileDependencySection(); });
    writeSection(kRevHistory, false, [&](OdDwgR21FileSection*) { writeRevHistory(); });
    writeSection(kSecurity, false, [&](OdDwgR21FileSection* section) { security.writeSecurityData(*section); });
    // The header variables come last in the file but name the records the objects start from:
    // they are filed first, into memory.
    OdMemoryStreamPtr headerData = OdMemoryStream::createNew(2048);
    {
      // The CRC stream wraps the memory here, so the finished bytes are later copied into the
      // header section without another one.
      OdStreamWithCrc16Ptr crc = createCrc16Stream(headerData.get());
      setStream(crc.get());
      writeHeaderSection();
    }
    // Must precede the object map, which lists where the objects were placed.
    writeSection(kObjects, true, [&](OdDwgR21FileSection*) { writeObjects(); });
    writeSection(kFreeSpace, false, [&](OdDwgR21FileSection*) { writeObjFreeSpaceSection(); });
    writeSection(kTemplate, false, [&](OdDwgR21FileSection*) { writeTemplateSection(); });
    writeSection(kHandles, true, [&](OdDwgR21FileSection*) { writeObjectMap(); });
    writeSection(kClasses, true, [&](OdDwgR21FileSection*) { writeClassesSection(); });
    writeSection(kAuxHeader, false, [&](OdDwgR21FileSection*) { writeAuxHeaderSection(); });
    writeSection(kHeader, false, [&](OdDwgR21FileSection* section) {
      headerData->rewind();
      headerData->copyDataTo(section);
    });

    setStream(target.get());
    m_file.finishFile();
  } catch (...) {
    // Both ways out call endSave, which closes what beginWriting began; the exception then goes on
    // unchanged.
    endSave(target.get());
    throw;
  }
  endSave(target.get());
}

// ---- registration with the write driver ----------------------------------------------------------

namespace {
OdDbDatabaseFilerControllerPtr newR21FileWriter(OdDbFiler*)
{
  return OdDbDatabaseFilerControllerPtr(OdRxObjectImpl<OdDwgR21FileWriter>::createObject().get());
}
}  // namespace

void odDwgRegisterR21FileWriter() { odDbRegisterControllerFactory("OdDwgR21FileWriter", newR21FileWriter); }
// A null factory under the same name removes the entry.
void odDwgUnregisterR21FileWriter() { odDbRegisterControllerFactory("OdDwgR21FileWriter", nullptr); }
