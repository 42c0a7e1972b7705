// State of a 2004-format file: mask sequence, header block, page list and system pages.
#include "filers/dwg/paged2004/OdDwgR18FileController.h"
#include <cstring>
#include "filers/dwg/OdStreamWithCrc.h"
#include "filers/dwg/paged2004/OdDwgR18Bytes.h"
#include "filers/dwg/paged2004/OdDwgR18PagedStream.h"
#include "runtime/OdError.h"
#include "runtime/OdError_InvalidIndex.h"
#include "runtime/OdFlatMemStream.h"
#include "runtime/OdRxObjectImpl.h"

namespace {
// Reads and writes the outer frame of a paged file: the masked header block, the list of page
// sizes and addresses, and the compressed, checksummed system pages that hold the maps. Reading
// runs through readStructure, where each step needs the one before: the header block gives the
// address of the page map, the page map fills m_pages, and m_pages gives the address of the
// section map, from which the section streams are made. Pages appended for writing go into the
// same list, each address following from the page before. System pages share m_stored and
// m_compressor, so they are handled one at a time.
const char kIdentifier[12] = "AcFssFcAJMB";
// Five 32-bit values: type, unpacked size, stored size, compression type and checksum.
const OdUInt32 kSystemPageHeaderSize = 20;
const OdUInt32 kCompressionType = 2;
// Page arrays and system pages larger than these are damaged.
const OdUInt32 kMaxPageArraySize = 1u << 24;
const OdUInt32 kMaxSystemPageData = 1u << 26;
// A section map of more sections than this is damaged (a drawing has about fifteen).
const OdUInt32 kMaxSections = 256;
const OdUInt32 kSectionDescriptionSize = 96;
const OdUInt32 kPageEntrySize = 16;
// The largest an entry can be: 8 bytes of number and size, and 16 more when the number is
// negative.
const OdUInt32 kPageMapGapEntrySize = 24;

// The number of pages a file of this length can hold: each takes at least 32 bytes.
OdUInt64 pagesThatFit(OdUInt64 fileLength) { return fileLength / OdDwgR18FileController::kPageAlignment + 1; }

[[noreturn]] void needsRecovery() { throw OdError(eDwgFileNeedsRecovery); }
}  // namespace

OdDwgR18FileController::OdDwgR18FileController()
{
  makeMaskSequence();
  m_pages.reserve(64);
  // Entry 0 stands for the file header, so the list is not empty and the first page appended
  // starts right behind the header.
  m_pages.push_back(PageRecord{0, OdInt32(kFileHeaderSize), 0});
}

OdDwgR18FileController::~OdDwgR18FileController() = default;

OdStreamBufPtr OdDwgR18FileController::fileStream() const { return m_pFile; }

// ---- mask sequence and header block ----------------------------------------------------------------

void OdDwgR18FileController::makeMaskSequence()
{
  OdUInt32 state = 1;
  for (OdUInt8& byte : m_mask) {
    // Unsigned wraparound is part of the sequence. The first state is 2745024, whose bits 16 to 23
    // give the byte 0x29.
    state = state * 214013u + 2531011u;
    byte = OdUInt8(state >> 16);
  }
}

void OdDwgR18FileController::maskHeaderBlock(OdUInt8* buffer, OdUInt32 length) const
{
  // XOR undoes itself, so the same call masks and unmasks. Only whole groups of four bytes change:
  // of 7 bytes the last 3 stay as they are.
  length &= ~OdUInt32(3);
  if (length > sizeof(m_mask)) length = sizeof(m_mask);
  for (OdUInt32 i = 0; i < length; ++i) buffer[i] ^= m_mask[i];
}

// Unmasks the block in place and leaves it unmasked. m_header is filled before the checksum is
// compared, so after eCRCDoesNotMatch it holds the values just read.
void OdDwgR18FileController::readHeaderBlock(OdUInt8* block)
{
  maskHeaderBlock(block, kHeaderBlockSize);
  if (std::memcmp(block, kIdentifier, sizeof(kIdentifier)) != 0) needsRecovery();
  const OdUInt32 kept = odLe32(block + 0x68);
  // The sum is taken with its own field at zero, so the field is cleared for the calculation and
  // put back afterwards.
  odPutLe32(block + 0x68, 0);
  OdDwgR18HeaderBlock& h = m_header;
  h.rootTreeNodeGap = odLe32(block + 0x18);
  h.lowestLeftTreeNodeGap = odLe32(block + 0x1C);
  h.lowestRightTreeNodeGap = odLe32(block + 0x20);
  h.lastPageNumber = odLe32(block + 0x28);
  h.lastPageEndAddress = odLe64(block + 0x2C);
  h.secondHeaderAddress = odLe64(block + 0x34);
  h.gapCount = odLe32(block + 0x3C);
  h.pageCount = odLe32(block + 0x40);
  h.pageMapPageNumber = odLe32(block + 0x50);
  // Stored relative to the end of the file header but held as a file address; writeHeaderBlock
  // subtracts the same amount. lastPageEndAddress is held as stored, and readPageMap adds the
  // header size when it compares.
  h.pageMapAddress = odLe64(block + 0x54) + kFileHeaderSize;
  h.sectionMapPageNumber = odLe32(block + 0x5C);
  h.pageArraySize = odLe32(block + 0x60);
  h.gapArraySize = odLe32(block + 0x64);
  h.crc = kept;
  const OdUInt32 crc = ~odCrc32Update(0xFFFFFFFFu, block, kHeaderBlockSize);
  odPutLe32(block + 0x68, kept);
  if (crc != kept) throw OdError(eCRCDoesNotMatch);
}

void OdDwgR18FileController::writeHeaderBlock(OdUInt8* block)
{
  const OdDwgR18HeaderBlock& h = m_header;
  // Zeroes the fields not set below, and also the checksum field, which must be zero while the sum
  // is taken.
  std::memset(block, 0, kHeaderBlockSize);
  std::memcpy(block, kIdentifier, sizeof(kIdentifier));
  odPutLe32(block + 0x10, kHeaderBlockSize);
  odPutLe32(block + 0x14, 4);
  odPutLe32(block + 0x18, h.rootTreeNodeGap);
  odPutLe32(block + 0x1C, h.lowestLeftTreeNodeGap);
  odPutLe32(block + 0x20, h.lowestRightTreeNodeGap);
  odPutLe32(block + 0x24, 1);
  odPutLe32(block + 0x28, h.lastPageNumber);
  odPutLe64(block + 0x2C, h.lastPageEndAddress);
  odPutLe64(block + 0x34, h.secondHeaderAddress);
  odPutLe32(block + 0x3C, h.gapCount);
  odPutLe32(block + 0x40, h.pageCount);
  odPutLe32(block + 0x44, 0x20);
  odPutLe32(block + 0x48, 0x80);
  odPutLe32(block + 0x4C, 0x40);
  odPutLe32(block + 0x50, h.pageMapPageNumber);
  odPutLe64(block + 0x54, h.pageMapAddress - kFileHeaderSize);
  odPutLe32(block + 0x5C, h.sectionMapPageNumber);
  odPutLe32(block + 0x60, h.pageArraySize);
  odPutLe32(block + 0x64, h.gapArraySize);
  const OdUInt32 crc = ~odCrc32Update(0xFFFFFFFFu, block, kHeaderBlockSize);
  odPutLe32(block + 0x68, crc);
  m_header.crc = crc;
  // Masking comes last because the sum covers the plain bytes.
  maskHeaderBlock(block, kHeaderBlockSize);
}

// ---- page list ------------------------------------------------------------------------------------

const OdDwgR18FileController::PageRecord& OdDwgR18FileController::page(OdUInt32 number) const
{
  // After readPageMap, a number within the array that the map did not list gives a record of
  // zeros, not an error.
  if (number >= m_pages.size()) throw OdError_InvalidIndex();
  return m_pages[number];
}

OdUInt32 OdDwgR18FileController::appendDataPage(OdInt32 size)
{
  const PageRecord& last = m_pages.back();
  const OdUInt32 number = OdUInt32(m_pages.size());
  // The record is complete before push_back can move the vector, so last is still valid when it is
  // read. After a page at 1000 of 200 bytes, the new one starts at 1200.
  m_pages.push_back(PageRecord{OdInt32(number), size, last.address + last.size});
  return number;
}

OdUInt32 OdDwgR18FileController::appendSystemPage(OdInt32 size)
{
  const PageRecord& last = m_pages.back();
  // One above the index the record goes to: with 5 records present it lands at index 5 and is
  // numbered 6, so page() does not find it by this number.
  const OdUInt32 number = OdUInt32(m_pages.size()) + 1;
  m_pages.push_back(PageRecord{OdInt32(number), size, last.address + last.size});
  return number;
}

void OdDwgR18FileController::readPageMap(const OdBinaryData& map)
{
  const OdUInt32 arraySize = m_header.pageArraySize;
  if (arraySize >= kMaxPageArraySize) needsRecovery();
  // Page numbers name pages of the file; there are no more of them than the file can hold.
  if (!m_pFile.isNull() && arraySize > pagesThatFit(m_pFile->length())) needsRecovery();
  // Built aside and swapped in at the end, so a damaged map leaves m_pages as it was. The index is
  // the page number, and a slot the map does not list keeps the number 0.
  std::vector<PageRecord> pages(size_t(arraySize) + 1, PageRecord{0, 0, 0});
  pages[0] = PageRecord{0, OdInt32(kFileHeaderSize), 0};
  const OdUInt8* bytes = map.getPtr();
  const OdUInt32 length = map.length();
  OdInt64 running = kFileHeaderSize;
  OdUInt32 at = 0;
  while (at < length) {
    if (length - at < 8) needsRecovery();
    const OdInt32 number = OdInt32(odLe32(bytes + at));
    const OdInt32 size = OdInt32(odLe32(bytes + at + 4));
    at += 8;
    if (size < 0) needsRecovery();
    if (number >= 0) {
      if (OdUInt32(number) > arraySize) needsRecovery();
      pages[size_t(number)] = PageRecord{number, size, running};
    } else {
      if (length - at < 16) needsRecovery();
      // The 16 further bytes of a gap are not used, but its size still moves the running address:
      // page 1 of 0x100 bytes, a gap of 0x40 and then page 2 put page 2 at 0x140 behind the file
      // header.
      at += 16;
    }
    running += size;
  }
  const OdUInt32 last = m_header.lastPageNumber;
  if (last > arraySize) needsRecovery();
  const PageRecord& lastRecord = pages[last];
  // The number test catches a last page the map did not list, whose slot still holds 0; the
  // address test catches sizes that do not add up to the end recorded in the header block.
  if (OdUInt32(lastRecord.number) != last ||
      OdUInt64(lastRecord.address + lastRecord.size) != m_header.lastPageEndAddress + kFileHeaderSize)
    needsRecovery();
  m_pages.swap(pages);
}

// ---- system pages -------------------------------------------------------------------------------------

OdUInt64 OdDwgR18FileController::padToMultiple(OdStreamBuf& stream, OdUInt32 n) const
{
  return OdDwgR18PagedStream::padToMultiple(stream, n, m_mask);
}

void OdDwgR18FileController::readSystemPage(OdUInt64 address, OdUInt32 expectedType, OdBinaryData& data)
{
  if (m_pFile.isNull()) throw OdError(eNullObjectPointer);
  OdStreamBuf& file = *m_pFile;
  // Comparing the address first keeps the unsigned subtraction from wrapping.
  if (address > file.length() || file.length() - address < kSystemPageHeaderSize) needsRecovery();
  file.seek(OdInt64(address), kOdSeekFromStart);
  OdUInt8 header[kSystemPageHeaderSize];
  file.getBytes(header, kSystemPageHeaderSize);
  if (odLe32(header) != expectedType) needsRecovery();
  const OdUInt32 dataSize = odLe32(header + 4);
  const OdUInt32 storedSize = odLe32(header + 8);
  const OdUInt32 checksum = odLe32(header + 16);
  if (storedSize > file.length() - file.tell() || dataSize > kMaxSystemPageData) needsRecovery();
  // The maps describe the file's pages: refuse one larger than a map of this file can be.
  const OdUInt64 pages = pagesThatFit(file.length());
  const OdUInt64 sectionMapLimit =
      kSystemPageHeaderSize + OdUInt64(kMaxSections) * kSectionDescriptionSize + pages * kPageEntrySize;
  // With 32-byte alignment a file of 65536 bytes counts as 2049 pages, so its page map may unpack
  // to at most 49176 bytes and its section map to 57380.
  const OdUInt64 limit = expectedType == kPageMapType ? pages * kPageMapGapEntrySize : sectionMapLimit;
  if (dataSize > limit) needsRecovery();
  m_stored.resize(storedSize);
  if (storedSize) file.getBytes(m_stored.mutableData(), storedSize);
  // The writer summed the header with this field at zero. The header's sum seeds that of the
  // stored bytes, so one value covers both, and it is compared before anything is unpacked.
  odPutLe32(header + 16, 0);
  const OdUInt32 seed = pageChecksum(0, header, kSystemPageHeaderSize);
  if (pageChecksum(seed, m_stored.getPtr(), storedSize) != checksum) needsRecovery();
  // Stored bytes that do not unpack to exactly dataSize give eInvalidInput here, not
  // eDwgFileNeedsRecovery.
  m_compressor.decompressArray(m_stored, data, dataSize);
}

OdUInt64 OdDwgR18FileController::writeSystemPage(OdUInt32 type, const OdBinaryData& data)
{
  if (m_pFile.isNull()) throw OdError(eNullObjectPointer);
  OdStreamBuf& file = *m_pFile;
  const OdUInt64 address = padToMultiple(file, kPageAlignment);
  // Data of 1 to 3 bytes cannot be coded and throws here, after the stream has been padded but
  // before any of the page is written.
  m_compressor.compressArray(data, m_stored);
  OdUInt8 header[kSystemPageHeaderSize];
  odPutLe32(header, type);
  odPutLe32(header + 4, data.length());
  odPutLe32(header + 8, m_stored.length());
  odPutLe32(header + 12, kCompressionType);
  odPutLe32(header + 16, 0);
  const OdUInt32 seed = pageChecksum(0, header, kSystemPageHeaderSize);
  odPutLe32(header + 16, pageChecksum(seed, m_stored.getPtr(), m_stored.length()));
  file.putBytes(header, kSystemPageHeaderSize);
  if (m_stored.length()) file.putBytes(m_stored.getPtr(), m_stored.length());
  // The trailer is not counted in the stored size, and readSystemPage does not read it. The page
  // thus takes 40 bytes more than its stored data.
  OdUInt8 trailer[kSystemPageHeaderSize] = {};
  odPutLe32(trailer, type);
  odPutLe32(trailer + 12, kCompressionType);
  file.putBytes(trailer, kSystemPageHeaderSize);
  return address;
}

// ---- structure --------------------------------------------------------------------------------------

void OdDwgR18FileController::readStructure()
{
  if (m_pFile.isNull()) throw OdError(eNullObjectPointer);
  OdStreamBuf& file = *m_pFile;
  if (file.length() < kFileHeaderSize) needsRecovery();
  OdUInt8 head[kFileHeaderSize];
  file.seek(0, kOdSeekFromStart);
  file.getBytes(head, kFileHeaderSize);
  m_fixed.maintenanceRelease = head[0x0B];
  m_fixed.previewAddress = odLe32(head + 0x0D);
  m_fixed.writerVersion = head[0x11];
  m_fixed.writerMaintenance = head[0x12];
  m_fixed.codePage = OdUInt16(head[0x13] | (head[0x14] << 8));
  m_fixed.securityFlags = odLe32(head + 0x18);
  m_fixed.summaryInfoAddress = odLe32(head + 0x20);
  m_fixed.vbaProjectAddress = odLe32(head + 0x24);
  m_fixed.appInfoAddress = odLe32(head + 0x2C);
  readHeaderBlock(head + 0x80);

  OdBinaryData map;
  readSystemPage(m_header.pageMapAddress, kPageMapType, map);
  readPageMap(map);
  const PageRecord& sectionMapPage = page(m_header.sectionMapPageNumber);
  // The buffer can be used again because readPageMap has copied what it needs into m_pages.
  readSystemPage(OdUInt64(sectionMapPage.address), kSectionMapType, map);
  readSectionMap(map);
}

void OdDwgR18FileController::readSectionMap(const OdBinaryData& map)
{
  m_sections.clear();
  // This also keeps the subtraction in the count check below from wrapping.
  if (map.length() < kSystemPageHeaderSize) needsRecovery();
  OdFlatMemStreamPtr in = OdFlatMemStream::createNew(const_cast<OdUInt8*>(map.getPtr()), map.length());
  const OdUInt32 count = odReadLe32(*in);
  if (count > kMaxSections || OdUInt64(count) * kSectionDescriptionSize > map.length() - kSystemPageHeaderSize)
    needsRecovery();
  in->seek(kSystemPageHeaderSize, kOdSeekFromStart);
  try {
    for (OdUInt32 i = 0; i < count; ++i) {
      OdDwgR18PagedStreamPtr section = OdRxObjectImpl<OdDwgR18PagedStream>::createObject();
      section->setController(this);
      section->readSectionInfo(*in);
      // A nameless section is dropped only after it has been read, since the next description is
      // read from where this one ended. An index in m_sections can therefore differ from the place
      // in the map.
      if (!section->name().isEmpty()) m_sections.push_back(section);
    }
  } catch (const OdError& e) {
    // A map that ends inside a description is damaged.
    if (e.code() == eUnexpectedEndOfFile) needsRecovery();
    throw;
  }
}

OdDwgR18PagedStream* OdDwgR18FileController::section(OdUInt32 index) const
{
  if (index >= m_sections.size()) throw OdError_InvalidIndex();
  // The pointer is borrowed from m_sections, which readSectionMap clears when it runs again.
  return m_sections[index].get();
}

OdDwgR18PagedStream* OdDwgR18FileController::findSection(const OdString& name) const
{
  // Where names are equal, the first in map order is returned.
  for (const OdDwgR18PagedStreamPtr& s : m_sections)
    if (s->name() == name) return s.get();
  return nullptr;
}

void OdDwgR18FileController::readSecuritySection(OdDbDatabase* database)
{
  if (m_fixed.securityFlags == 0) return;
  OdDwgR18PagedStream* s = findSection(OD_T("AcDb:Security"));
  // A missing or empty section is not an error; the method returns without setting a page crypt.
  if (!s || !s->length()) return;
  s->rewind();
  m_security.settings().flags = m_fixed.securityFlags;
  m_security.readSecurityData(*s, database);
  // Set last, so the security section is read before this crypt is put in place, and a read that
  // throws does not get here. The pointer is to a member and must not outlive the controller.
  setPageCrypt(&m_security);
}
