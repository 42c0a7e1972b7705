// OdDwgR21FileController: the fixed header, header block, page map and section map of a
// 2007-format file, read and written.
#include "filers/dwg/paged2007/OdDwgR21FileController.h"
#include <algorithm>
#include <cstring>
#include <ctime>
#include "filers/dwg/paged2004/OdDwgR18Bytes.h"
#include "filers/dwg/paged2007/OdDwgR21FileSection.h"
#include "runtime/OdError.h"
#include "platform/time/OdSystemTime.h"
#include "runtime/OdRxObjectImpl.h"

namespace {
// Reads and writes the parts of the file that locate everything else. Reading goes from the fixed
// header to the header block, then to the page map, whose table gives the place of the section
// map. Writing starts with placeholders, appends pages as they come, and fills in the maps and
// headers once the positions, ids and check values are known. Both directions share the page
// records, kept in file order, and a table of the same pages indexed by id. The header data
// collects what the map writers produce until the header block is written.
const OdUInt32 kSectionMapPageSize = 0xF800;

// Next multiple of 32, the unit of page sizes: 33 gives 64, and 64 stays.
OdUInt64 round32(OdUInt64 n) { return (n + 31) & ~OdUInt64(31); }

// The writer's own random seed: two draws of the linear generator the format's tables use,
// started from the current local time.
OdUInt64 timeSeed()
{
  OdInt64 fixed = 0;
  // With a fixed clock the processor time is left out of the seed below, since it would differ
  // from run to run.
  const bool reproducible = platform::fixedClockSeconds(fixed);
  const std::time_t now = reproducible ? std::time_t(fixed) : std::time(nullptr);
  std::tm local{};
#if defined(_WIN32)
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  OdUInt32 state = OdUInt32(local.tm_sec + 60 * (local.tm_min + 60 * (local.tm_hour + 24 * local.tm_yday))) ^
                   OdUInt32(now) ^ (reproducible ? 0u : OdUInt32(std::clock()));
  // Each draw joins 15 bits of one generator step with 16 bits of the next, so it yields 31 bits,
  // and bits 31 and 63 of the finished seed are zero.
  auto draw = [&]() {
    state = state * 214013u + 2531011u;
    const OdUInt32 high = (state >> 16) & 0x7FFF;
    state = state * 214013u + 2531011u;
    return (high << 16) | ((state >> 16) & 0xFFFF);
  };
  // The low half is drawn in its own statement because C++ does not fix the order in which the
  // operands of an or are evaluated.
  const OdUInt64 low = draw();
  return low | (OdUInt64(draw()) << 32);
}

void put64(std::vector<OdUInt8>& out, OdUInt64 value)
{
  OdUInt8 bytes[8];
  odPutLe64(bytes, value);
  out.insert(out.end(), bytes, bytes + 8);
}
}  // namespace

OdDwgR21FileController::OdDwgR21FileController() : m_random(timeSeed())
{
  m_header.randomSeed = m_random.randomSeed();
}
OdDwgR21FileController::~OdDwgR21FileController() = default;

// Throws without a stream, which also serves the reading methods as their null check before they
// use it.
OdUInt64 OdDwgR21FileController::fileLength() const
{
  if (m_pFile.isNull()) throw OdError(eInvalidInput);
  return m_pFile->length();
}

// ---- reading ------------------------------------------------------------------------------------

void OdDwgR21FileController::readFixedHeader()
{
  OdUInt8 bytes[kReadFixedHeaderSize];
  // The test asks for everything up to the page area, 0x480 bytes, although only 0x30 are read
  // here.
  if (fileLength() < kPageAreaOffset) throw OdError(eUnexpectedEndOfFile);
  m_pFile->seek(0, kOdSeekFromStart);
  m_pFile->getBytes(bytes, sizeof(bytes));
  if (!std::memcmp(bytes, "AC1021", 6))
    m_fileVersion = 27;
  else if (!std::memcmp(bytes, "AC701a", 6))
    m_fileVersion = 26;
  else
    throw OdError(eInvalidFileVersion);
  m_fixed.maintenanceRelease = bytes[0x0B];
  m_fixed.previewAddress = odLe32(bytes + 0x0D);
  m_fixed.writerVersion = bytes[0x11];
  m_fixed.writerMaintenance = bytes[0x12];
  // The code page is stored low byte first: bytes 0x1E and 0x00 give 30.
  m_fixed.codePage = OdUInt16(bytes[0x13] | (bytes[0x14] << 8));
  m_fixed.securityFlags = odLe32(bytes + 0x18);
  m_fixed.summaryInfoAddress = odLe32(bytes + 0x20);
  m_fixed.vbaProjectAddress = odLe32(bytes + 0x24);
  m_fixed.appInfoAddress = odLe32(bytes + 0x2C);
}

void OdDwgR21FileController::readFileHeader()
{
  OdUInt8 block[kOdDwgR21FileHeaderBlockSize];
  if (fileLength() < kHeaderBlockOffset + sizeof(block)) throw OdError(eUnexpectedEndOfFile);
  m_pFile->seek(kHeaderBlockOffset, kOdSeekFromStart);
  m_pFile->getBytes(block, sizeof(block));
  // Reading goes into a local value, so a header block that fails leaves the current header data
  // unchanged.
  OdDwgR21HeaderData header;
  // The block is read according to the version that readFixedHeader found, so that call must come
  // first.
  odDwgR21ReadFileHeaderBlock(block, isPreRelease(), m_compressor, header);
  m_header = header;
  m_random.seed(m_header.randomSeed);
}

void OdDwgR21FileController::readSystemPage(OdUInt64 pageOffset, const OdDwgR21SystemPageInfo& info,
                                            OdUInt64 seed, std::vector<OdUInt8>& data)
{
  const OdUInt64 length = fileLength();
  const OdUInt64 readLength = odDwgR21SystemPageReadLength(info);
  // Each term is subtracted only after it is known to fit, so a huge offset from a damaged header
  // cannot wrap around. For a file of 0x1000 bytes, a page offset of 0xC00 leaves 0x400, less than
  // the 0x480 before the page area, and is refused.
  if (pageOffset > length || kPageAreaOffset > length - pageOffset ||
      readLength > length - kPageAreaOffset - pageOffset)
    throw OdError(eUnexpectedEndOfFile);
  std::vector<OdUInt8> page(static_cast<size_t>(readLength));
  m_pFile->seek(OdInt64(kPageAreaOffset + pageOffset), kOdSeekFromStart);
  if (readLength) m_pFile->getBytes(page.data(), OdUInt32(readLength));
  // A map describes the file's pages or sections: it is never longer than the file.
  odDwgR21DecodeSystemPage(page.data(), readLength, info, seed, std::max<OdUInt64>(length, 0x10000),
                           m_compressor, data);
}

void OdDwgR21FileController::readPageMap()
{
  std::vector<OdUInt8> map;
  readSystemPage(m_header.pageMapOffset, m_header.pageMapInfo(), m_header.pageMapSeed(), map);
  // An entry is 16 bytes: the page size, then the signed page id.
  if (map.size() % 16) throw OdError(eInvalidInput);
  const OdUInt64 entries = map.size() / 16;
  const OdUInt64 length = fileLength();
  // Page ids are handed out one by one: no file holds more pages than 32-byte slots.
  if (m_header.maxPageId > entries + length / kPageAlignment) throw OdError(eInvalidInput);
  m_records.clear();
  // Slot 0 is never filled, hence one slot more than the largest id. The bound checked above comes
  // first because a damaged largest id would otherwise decide how much memory is taken.
  m_table.assign(size_t(m_header.maxPageId + 1), PageEntry());
  OdUInt64 offset = 0;
  for (OdUInt64 i = 0; i < entries; ++i) {
    PageEntry entry;
    entry.size = odLe64(&map[size_t(16 * i)]);
    entry.id = OdInt64(odLe64(&map[size_t(16 * i + 8)]));
    // The map holds no offsets: a page begins where the sizes before it end. Sizes 0x400, 0x400
    // and 0x20 give the offsets 0, 0x400 and 0x800, so records must be kept in file order,
    // including those not in use.
    entry.offset = offset;
    // The absolute value is formed in unsigned arithmetic, which is defined even for the most
    // negative id.
    const OdUInt64 index = entry.id < 0 ? OdUInt64(0) - OdUInt64(entry.id) : OdUInt64(entry.id);
    if (entry.size > length) throw OdError(eInvalidInput);
    if (index > m_header.maxPageId) throw OdError(eInvalidIndex);
    offset += entry.size;
    m_records.push_back(entry);
    // An entry with id 0 takes up room in the file and stays in the records but gets no slot. If
    // an id occurs twice, the later entry replaces the earlier one.
    if (index) m_table[size_t(index)] = entry;
  }
}

// An unfilled slot has id 0. An entry read with a negative id is filed under its absolute value
// and is therefore found here too.
const OdDwgR21FileController::PageEntry& OdDwgR21FileController::pageById(OdUInt64 id) const
{
  if (id == 0 || id >= m_table.size() || m_table[size_t(id)].id == 0) throw OdError(eInvalidIndex);
  return m_table[size_t(id)];
}

void OdDwgR21FileController::readPage(OdUInt64 id, std::vector<OdUInt8>& bytes)
{
  const PageEntry& entry = pageById(id);
  const OdUInt64 length = fileLength();
  // Subtracting step by step avoids overflow, and the check comes before the buffer is sized, so
  // no page larger than the file is allocated.
  if (entry.offset > length || entry.size > length - entry.offset ||
      kPageAreaOffset > length - entry.offset - entry.size)
    throw OdError(eUnexpectedEndOfFile);
  bytes.resize(size_t(entry.size));
  // The stream has a single position: another thread's readPage between the seek and the read
  // would move it, so both stay under one lock.
  OdMutexAutoLock lock(m_fileLock);
  m_pFile->seek(OdInt64(kPageAreaOffset + entry.offset), kOdSeekFromStart);
  if (entry.size) m_pFile->getBytes(bytes.data(), OdUInt32(entry.size));
}

void OdDwgR21FileController::readSectionMap()
{
  // The section map is located by page id, so the page table must already be filled.
  const PageEntry& page = pageById(m_header.sectionMapId);
  std::vector<OdUInt8> map;
  readSystemPage(page.offset, m_header.sectionMapInfo(), m_header.sectionMapSeed(), map);
  m_sections.clear();
  size_t at = 0;
  // The loop relies on readEntry to move the position past the entry it has read.
  while (at < map.size()) {
    OdDwgR21FileSectionPtr section = OdRxObjectImpl<OdDwgR21FileSection>::createObject();
    section->setController(this);
    section->readEntry(map, at);
    // This also drops the nameless closing entry that writeSectionMap puts at the end.
    if (!section->name().isEmpty()) m_sections.push_back(section);
  }
}

// The order is fixed: the version selects how the header block is read, the header locates the
// page map, and the page table locates the section map.
void OdDwgR21FileController::readStructure()
{
  readFixedHeader();
  readFileHeader();
  readPageMap();
  readSectionMap();
}

// ---- sections -----------------------------------------------------------------------------------

OdDwgR21FileSection* OdDwgR21FileController::section(OdUInt32 index) const
{
  if (index >= m_sections.size()) throw OdError(eInvalidIndex);
  // The pointer is borrowed; the reference is held by the section list, which readSectionMap
  // clears.
  return m_sections[index].get();
}

OdDwgR21FileSection* OdDwgR21FileController::findSection(const OdString& name) const
{
  for (const OdDwgR21FileSectionPtr& section : m_sections)
    if (section->name() == name) return section.get();
  return nullptr;
}

// The name is not compared with those already present; with two sections of one name, findSection
// returns the one added first.
OdDwgR21FileSection* OdDwgR21FileController::addSection(const OdString& name, OdUInt64 hashCode,
                                                        OdUInt64 pageSize, OdUInt64 encryption,
                                                        OdUInt64 encoding, bool compressed)
{
  OdDwgR21FileSectionPtr section = OdRxObjectImpl<OdDwgR21FileSection>::createObject();
  section->setController(this);
  section->setName(name);
  section->setHashCode(hashCode);
  section->setPageSize(pageSize);
  section->setEncryption(encryption);
  section->setEncoding(encoding);
  section->setCompressed(compressed);
  m_sections.push_back(section);
  return section.get();
}

// ---- writing ------------------------------------------------------------------------------------

void OdDwgR21FileController::beginFile()
{
  if (m_pFile.isNull()) throw OdError(eInvalidInput);
  m_records.clear();
  // Slot 0 exists from the start so that page ids can index the table directly.
  m_table.assign(1, PageEntry());
  static const OdUInt8 kZeros[kPageAreaOffset] = {};
  m_pFile->seek(0, kOdSeekFromStart);
  // The zeros keep the place of the fixed header and the header block, which are written last, and
  // bring the file to the length that writePage demands.
  m_pFile->putBytes(kZeros, kPageAreaOffset);
  // These must be the first two pages written: writePageMap takes the first two records as the
  // reserved ones.
  writePage(kZeros, kReservedPageSize);
  writePage(kZeros, kReservedPageSize);
}

OdUInt64 OdDwgR21FileController::writePage(const OdUInt8* bytes, OdUInt32 count)
{
  m_pFile->seek(0, kOdSeekFromEnd);
  const OdUInt64 position = m_pFile->tell();
  // Offsets count from the page area, so a file shorter than that would make the subtraction below
  // wrap around.
  if (position < kPageAreaOffset) throw OdError(eInvalidInput);
  if (count) m_pFile->putBytes(bytes, count);
  // A page of 100 bytes is padded with 28 bytes to 128, and the padded size is recorded, since the
  // reader adds up these sizes to find the next page.
  const OdUInt64 padded = round32(count);
  for (OdUInt64 done = count; done < padded;) {
    const OdUInt32 step = OdUInt32(std::min<OdUInt64>(padded - done, OdDwgR21RandomGenerator::kPadBytes));
    m_pFile->putBytes(m_random.padBytes(), step);
    done += step;
  }
  PageEntry entry;
  // Ids follow the number of records, so they run from 1 without gaps while pages are appended. A
  // page of no bytes still takes an id.
  entry.id = OdInt64(m_records.size() + 1);
  entry.offset = position - kPageAreaOffset;
  entry.size = padded;
  m_records.push_back(entry);
  if (m_table.size() <= size_t(entry.id)) m_table.resize(size_t(entry.id) + 1);
  m_table[size_t(entry.id)] = entry;
  return OdUInt64(entry.id);
}

void OdDwgR21FileController::writeSystemPage(const std::vector<OdUInt8>& data, OdUInt32 pageSize,
                                             OdUInt64 seed, std::vector<OdUInt8>& page,
                                             OdDwgR21SystemPageInfo& info)
{
  odDwgR21EncodeSystemPage(data.data(), OdUInt32(data.size()), pageSize, seed, m_random.padBytes(),
                           m_compressor, page, info);
}

void OdDwgR21FileController::writeSectionMap()
{
  std::vector<OdUInt8> map;
  map.reserve(2048);
  // A section without data gets no entry in the map.
  for (const OdDwgR21FileSectionPtr& section : m_sections)
    if (section->length()) section->writeEntry(map);
  // The map ends with an entry without a name or pages.
  const OdUInt64 closing[8] = {0, kSectionMapPageSize, 0, 0, 0, 0, 4, 0};
  for (OdUInt64 value : closing) put64(map, value);
  std::vector<OdUInt8> page;
  OdDwgR21SystemPageInfo info;
  writeSystemPage(map, odDwgR21SystemPageSize(map.size()), 0, page, info);
  // Both copies hold the same bytes, so one set of descriptor fields serves for the two. They go
  // through writePage and must precede the page map, which has to list them.
  m_header.sectionMapId = writePage(page.data(), OdUInt32(page.size()));
  m_header.sectionMapCopyId = writePage(page.data(), OdUInt32(page.size()));
  m_header.setSectionMapInfo(info);
  m_header.sectionCount = m_sections.size() + 1;
}

void OdDwgR21FileController::writePageMap()
{
  if (m_records.size() < 2) throw OdError(eInvalidInput);
  const OdUInt64 n = m_records.size();
  // The size is settled before the map is built, because the map lists its own pages. The
  // allowance of n + 5 entries covers the n + 2 written at most.
  const OdUInt32 pageSize = odDwgR21SystemPageSize((n + 5) * 16);
  // The two reserved records hold the copies when the map fits them; otherwise they stay as
  // pages not in use and two pages at the end take the copies.
  const bool reserved = pageSize <= kReservedPageSize;
  // Ids 1 and 2 are given up: the reserved pages get new ids below, above those of the other
  // pages.
  m_table[1] = m_table[2] = PageEntry();
  std::vector<OdUInt64> copyAt;
  if (reserved) {
    // With n = 10 records the reserved pages become ids 13 and 14. When the map does not fit them,
    // they become -13 and -14, and the appended copies get 15 and 16.
    m_records[0].id = OdInt64(n + 3);
    m_records[1].id = OdInt64(n + 4);
    copyAt = {m_records[0].offset, m_records[1].offset};
  } else {
    m_records[0].id = -OdInt64(n + 3);
    m_records[1].id = -OdInt64(n + 4);
    m_pFile->seek(0, kOdSeekFromEnd);
    const OdUInt64 end = m_pFile->tell() - kPageAreaOffset;
    for (OdUInt64 i = 0; i < 2; ++i) {
      PageEntry entry;
      entry.id = OdInt64(n + 5 + i);
      // The records are made before the pages exist, with the second copy placed directly behind
      // the first.
      entry.offset = end + i * pageSize;
      entry.size = pageSize;
      m_records.push_back(entry);
      copyAt.push_back(entry.offset);
    }
  }
  const OdUInt64 firstId = reserved ? n + 3 : n + 5;
  // Two slots are needed from the first copy's id on: a first id of 13 gives 15 slots, 0 to 14.
  m_table.resize(size_t(firstId + 2));
  for (const PageEntry& entry : m_records)
    if (entry.id > 0) m_table[size_t(entry.id)] = entry;

  std::vector<OdUInt8> map;
  map.reserve(m_records.size() * 16);
  // Entries go out in record order, which is file order, because the reader derives the offsets
  // from the sizes before them.
  for (const PageEntry& entry : m_records) {
    put64(map, entry.size);
    put64(map, OdUInt64(entry.id));
  }
  std::vector<OdUInt8> page;
  OdDwgR21SystemPageInfo info;
  // In the reserved case the page is made the full 1024 bytes, so that it matches the size
  // recorded for the reserved pages.
  writeSystemPage(map, reserved ? OdUInt32(kReservedPageSize) : pageSize, 0, page, info);
  for (OdUInt64 offset : copyAt) {
    m_pFile->seek(OdInt64(kPageAreaOffset + offset), kOdSeekFromStart);
    m_pFile->putBytes(page.data(), OdUInt32(page.size()));
  }
  m_header.pageMapId = firstId;
  m_header.pageMapOffset = copyAt[0];
  m_header.pageMapCopyId = firstId + 1;
  m_header.pageMapCopyOffset = copyAt[1];
  // The second copy has the highest id of all, and readPageMap sizes its table by this value.
  m_header.maxPageId = firstId + 1;
  m_header.pageCount = m_records.size();
  m_header.setPageMapInfo(info);
}

void OdDwgR21FileController::writeFileHeader()
{
  m_pFile->seek(0, kOdSeekFromEnd);
  const OdUInt64 end = m_pFile->tell();
  // The size counts the header copy that is about to be appended. That copy lies behind the last
  // page and has no page record; with the end at 0x5000 its page offset is 0x4B80.
  m_header.fileSize = end + kOdDwgR21FileHeaderBlockSize;
  m_header.headerCopyOffset = end - kPageAreaOffset;
  m_header.randomSeed = m_random.randomSeed();
  // Both maps were encoded with seed 0, so 0 is the value encoded here, each time with a fresh
  // random number.
  m_header.pageMapCrcSeed = OdDwgR21RandomGenerator::encodeSeed(0, m_random.next());
  m_header.sectionMapCrcSeed = OdDwgR21RandomGenerator::encodeSeed(0, m_random.next());
  m_header.crcSeedCoded = OdDwgR21RandomGenerator::encodeSeed(OdUInt32(m_header.crcSeed), m_random.next());
  OdUInt8 block[kOdDwgR21FileHeaderBlockSize];
  odDwgR21WriteFileHeaderBlock(m_header, m_random, m_compressor, block);
  // The stream still stands at the end of the file, so this first write is the copy; the second
  // replaces the zeros at 0x80.
  m_pFile->putBytes(block, sizeof(block));
  m_pFile->seek(kHeaderBlockOffset, kOdSeekFromStart);
  m_pFile->putBytes(block, sizeof(block));
}

void OdDwgR21FileController::writeFixedHeader()
{
  // Bytes not set below are written as zero. Only the first 0x30 bytes are replaced; the rest up
  // to the header block keeps the zeros from beginFile.
  OdUInt8 bytes[kReadFixedHeaderSize] = {};
  std::memcpy(bytes, "AC1021", 6);
  bytes[0x0B] = m_fixed.maintenanceRelease;
  bytes[0x0C] = 3;
  odPutLe32(bytes + 0x0D, m_fixed.previewAddress);
  bytes[0x11] = m_fixed.writerVersion;
  bytes[0x12] = m_fixed.writerMaintenance;
  bytes[0x13] = OdUInt8(m_fixed.codePage);
  bytes[0x14] = OdUInt8(m_fixed.codePage >> 8);
  odPutLe32(bytes + 0x18, m_fixed.securityFlags);
  odPutLe32(bytes + 0x20, m_fixed.summaryInfoAddress);
  odPutLe32(bytes + 0x24, m_fixed.vbaProjectAddress);
  odPutLe32(bytes + 0x28, 0x80);
  odPutLe32(bytes + 0x2C, m_fixed.appInfoAddress);
  m_pFile->seek(0, kOdSeekFromStart);
  m_pFile->putBytes(bytes, sizeof(bytes));
}

void OdDwgR21FileController::finishFile()
{
  if (m_pFile.isNull()) throw OdError(eInvalidInput);
  // The fixed header is written with the text AC1021 whatever was read before, so the version has
  // to agree with it.
  m_fileVersion = 27;
  // Each step needs the one before: the page map lists the section map's pages, and the header
  // block holds the ids, offsets and check values of both maps. The sections must have written
  // their pages before this call.
  writeSectionMap();
  writePageMap();
  writeFileHeader();
  writeFixedHeader();
}

void OdDwgR21FileController::readSecuritySection(OdDbDatabase* database)
{
  if (m_fixed.securityFlags == 0) return;
  OdDwgR21FileSection* s = findSection(OdString(u"AcDb:Security"));
  // The section map must have been read by now. If the section is missing or empty, the page
  // encryption stays as it was.
  if (!s || !s->length()) return;
  s->rewind();
  m_security.settings().flags = m_fixed.securityFlags;
  m_security.readSecurityData(*s, database);
  // The encryption is set only after the security data has been read, so an exception there leaves
  // it unchanged. The pointer refers to a member of this controller and is valid only as long as
  // the controller lives.
  setPageCrypt(&m_security);
}
