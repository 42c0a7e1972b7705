// The paged section stream: section description, page loading with its checks, reading,
// seeking, writing and flushing pages.
#include "filers/dwg/paged2004/OdDwgR18PagedStream.h"
#include <algorithm>
#include <cstring>
#include "filers/dwg/OdStreamWithCrc.h"
#include "filers/dwg/paged2004/OdDwgR18Bytes.h"
#include "filers/dwg/paged2004/OdDwgR18FileController.h"
#include "platform/sync/OdMutex.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

KIT_RX_DEFINE_DYNAMIC(OdDwgR18PagedStream, OdStreamBuf);

namespace {
const OdUInt32 kNameBytes = 64;
// A description whose pages would need more records than this is damaged.
const OdUInt64 kMaxRecords = OdUInt64(1) << 22;
// The largest page a compressed section has: the page size of the section map's head.
const OdUInt32 kMaxCompressedPageSize = 0x7400;
// The most data a page found without the map may claim: a compressed page of the largest
// size with the code's overhead for data that does not compress.
const OdUInt32 kMaxLoosePageData = kMaxCompressedPageSize + 0x400;
// The pages a section lists hold at most this many times the bytes of the whole file (real
// sections stay below four); one page more is always allowed.
const OdUInt64 kMaxSectionExpansion = 16;

[[noreturn]] void pagedNeedsRecovery() { throw OdError(eDwgFileNeedsRecovery); }

OdUInt32 pagedRoundUp32(OdUInt32 n) { return (n + 31) & ~OdUInt32(31); }
}  // namespace

OdDwgR18PagedStream::OdDwgR18PagedStream() = default;
OdDwgR18PagedStream::~OdDwgR18PagedStream() = default;

// ---- page headers -------------------------------------------------------------------------------

void OdDwgR18PagedStream::formatPageHeader(const PageHeader& header, OdUInt8* bytes)
{
  odPutLe32(bytes, header.type);
  odPutLe32(bytes + 4, header.sectionId);
  odPutLe32(bytes + 8, header.dataSize);
  odPutLe32(bytes + 12, header.pageSize);
  odPutLe64(bytes + 16, header.start);
  odPutLe32(bytes + 24, header.headerChecksum);
  odPutLe32(bytes + 28, header.dataChecksum);
}

OdUInt32 OdDwgR18PagedStream::headerChecksum(const PageHeader& header, OdUInt32 seed)
{
  PageHeader copy = header;
  copy.headerChecksum = 0;
  OdUInt8 bytes[kPageHeaderSize];
  formatPageHeader(copy, bytes);
  return pageChecksum(seed, bytes, kPageHeaderSize);
}

namespace {
void maskPageHeader(OdUInt8* bytes, OdUInt64 fileOffset)
{
  const OdUInt32 mask = OdDwgR18PagedStream::kPageHeaderMask ^ OdUInt32(fileOffset);
  for (OdUInt32 i = 0; i < OdDwgR18PagedStream::kPageHeaderSize; i += 4) odPutLe32(bytes + i, odLe32(bytes + i) ^ mask);
}
}  // namespace

namespace {
// The fields of 32 unmasked header bytes.
OdDwgR18PagedStream::PageHeader parsePageHeader(const OdUInt8* bytes)
{
  OdDwgR18PagedStream::PageHeader header;
  header.type = odLe32(bytes);
  header.sectionId = odLe32(bytes + 4);
  header.dataSize = odLe32(bytes + 8);
  header.pageSize = odLe32(bytes + 12);
  header.start = odLe64(bytes + 16);
  header.headerChecksum = odLe32(bytes + 24);
  header.dataChecksum = odLe32(bytes + 28);
  return header;
}
}  // namespace

OdDwgR18PagedStream::PageHeader OdDwgR18PagedStream::readPageHeader(OdStreamBuf& file, OdUInt64 fileOffset)
{
  OdUInt8 bytes[kPageHeaderSize];
  file.seek(OdInt64(fileOffset), kOdSeekFromStart);
  file.getBytes(bytes, kPageHeaderSize);
  maskPageHeader(bytes, fileOffset);
  const PageHeader header = parsePageHeader(bytes);
  if (header.type != OdDwgR18FileController::kDataPageType) pagedNeedsRecovery();
  return header;
}

bool OdDwgR18PagedStream::readLoosePage(OdStreamBuf& file, OdUInt64 fileOffset, OdDwgR18Compressor& codec,
                                        PageHeader& header, std::vector<OdUInt8>& data, bool checksums,
                                        OdUInt64* work)
{
  OdUInt64 uncounted = 0;
  OdUInt64& spent = work ? *work : uncounted;
  const OdUInt64 length = file.length();
  if (fileOffset > length || length - fileOffset < kPageHeaderSize) return false;
  OdUInt8 bytes[kPageHeaderSize];
  file.seek(OdInt64(fileOffset), kOdSeekFromStart);
  file.getBytes(bytes, kPageHeaderSize);
  spent += kPageHeaderSize;
  maskPageHeader(bytes, fileOffset);
  header = parsePageHeader(bytes);
  if (header.type != OdDwgR18FileController::kDataPageType) return false;
  if (header.dataSize > kMaxLoosePageData || header.dataSize > length - fileOffset - kPageHeaderSize) return false;
  std::vector<OdUInt8> stored(header.dataSize);
  if (header.dataSize) file.getBytes(stored.data(), header.dataSize);
  spent += header.dataSize;
  const OdUInt32 c = pageChecksum(0, stored.data(), header.dataSize);
  if (checksums && (headerChecksum(header, c) != header.headerChecksum || c != header.dataChecksum)) return false;
  // The header does not say whether the page is compressed: data that decodes is taken as
  // compressed (a compressed page is at most the largest compressed page size).
  spent += kMaxCompressedPageSize;
  data.assign(kMaxCompressedPageSize, 0);
  try {
    const OdUInt32 produced = codec.decompress(stored.data(), header.dataSize, data.data(), kMaxCompressedPageSize);
    if (produced) {
      data.resize(produced);
      return true;
    }
  } catch (const OdError&) {
    // Damaged data decodes up to the damage at best: what came out before it is kept.
    if (!checksums) return true;
  }
  data = stored;
  return true;
}

void OdDwgR18PagedStream::writePageHeader(OdStreamBuf& file, OdUInt64 fileOffset, const PageHeader& header)
{
  OdUInt8 bytes[kPageHeaderSize];
  formatPageHeader(header, bytes);
  maskPageHeader(bytes, fileOffset);
  file.seek(OdInt64(fileOffset), kOdSeekFromStart);
  file.putBytes(bytes, kPageHeaderSize);
}

OdUInt64 OdDwgR18PagedStream::padToMultiple(OdStreamBuf& stream, OdUInt32 n, const OdUInt8* padding)
{
  const OdUInt64 position = stream.tell();
  const OdUInt32 rest = OdUInt32(position % n);
  if (rest == 0) return position;
  stream.putBytes(padding, n - rest);
  return position + (n - rest);
}

// ---- position ------------------------------------------------------------------------------------

OdUInt64 OdDwgR18PagedStream::tell()
{
  if (m_current >= m_pages.size()) return m_length;
  return m_pages[m_current].start + m_offset;
}

bool OdDwgR18PagedStream::isEof()
{
  return m_current >= m_pages.size() || tell() >= m_length;
}

void OdDwgR18PagedStream::rewind()
{
  m_offset = 0;
  m_current = 0;
}

OdUInt64 OdDwgR18PagedStream::seek(OdInt64 offset, OdInt32 origin)
{
  OdInt64 base;
  switch (origin) {
    case kOdSeekFromStart: base = 0; break;
    case kOdSeekFromCurrent: base = OdInt64(tell()); break;
    case kOdSeekFromEnd: base = OdInt64(m_length); break;
    default: throw OdError(eInvalidInput);
  }
  if ((offset > 0 && base > INT64_MAX - offset) || base + offset < 0) throw OdError(eUnexpectedEndOfFile);
  const OdUInt64 target = OdUInt64(base + offset);
  if (target > m_length) throw OdError(eUnexpectedEndOfFile);
  if (target == 0) {
    rewind();
  } else if (target == m_length) {
    if (m_pages.empty()) throw OdError(eUnexpectedEndOfFile);
    const Page& last = m_pages.back();
    if (m_length >= pageEnd(last)) {
      m_current = m_pages.size();
      m_offset = 0;
    } else {
      m_current = m_pages.size() - 1;
      m_offset = OdUInt32(m_length - last.start);
    }
  } else if (target != tell()) {
    if (target / m_pageSize >= m_pages.size()) throw OdError(eUnexpectedEndOfFile);
    m_current = size_t(target / m_pageSize);
    m_offset = OdUInt32(target - m_pages[m_current].start);
  }
  return target;
}

// ---- reading --------------------------------------------------------------------------------------

void OdDwgR18PagedStream::loadInto(Page& page, std::vector<OdUInt8>& stored, OdDwgR18Compressor& codec,
                                   OdMutex* fileLock)
{
  if (page.number == 0) {  // a gap or a final page left out of the file: zeros
    page.data.reset(new OdUInt8[m_pageSize]());
    return;
  }
  if (!m_pController) throw OdError(eNullObjectPointer);
  const OdDwgR18FileController::PageRecord& record = m_pController->page(page.number);
  OdStreamBufPtr file = m_pController->fileStream();
  if (file.isNull()) throw OdError(eNullObjectPointer);
  PageHeader header;
  {
    if (fileLock) fileLock->lock();
    try {
      header = readPageHeader(*file, OdUInt64(record.address));
      const OdUInt64 available = file->length() - file->tell();
      if (header.dataSize > available) pagedNeedsRecovery();
      stored.resize(header.dataSize);
      if (header.dataSize) file->getBytes(stored.data(), header.dataSize);
    } catch (...) {
      if (fileLock) fileLock->unlock();
      throw;
    }
    if (fileLock) fileLock->unlock();
  }
  OdUInt32 c = pageChecksum(0, stored.data(), header.dataSize);
  if (headerChecksum(header, c) != header.headerChecksum) pagedNeedsRecovery();
  if (m_encryption == kEncrypted && m_pController->pageCrypt()) {
    if (!m_pController->pageCrypt()->decrypt(stored.data(), header.dataSize)) throw OdError(eHostAppCannotDecryptData);
    c = pageChecksum(0, stored.data(), header.dataSize);
  }
  if (c != header.dataChecksum) pagedNeedsRecovery();
  // A compressed page fills its whole buffer; a stored one may be shorter, the rest zeros.
  std::unique_ptr<OdUInt8[]> buffer(m_compression == kCompressed ? new OdUInt8[m_pageSize] : new OdUInt8[m_pageSize]());
  if (m_compression == kCompressed) {
    // A compressed page holds the whole page-size slice; a shorter one is damaged.
    if (codec.decompress(stored.data(), header.dataSize, buffer.get(), m_pageSize) != m_pageSize)
      throw OdError(eInvalidInput);
    page.validSize = m_pageSize;
  } else {
    if (header.dataSize > m_pageSize) throw OdError(eInvalidInput);
    std::memcpy(buffer.get(), stored.data(), header.dataSize);
    page.validSize = header.dataSize;
  }
  page.data = std::move(buffer);
}

void OdDwgR18PagedStream::loadPage()
{
  if (m_current >= m_pages.size()) throw OdError(eUnexpectedEndOfFile);
  Page& page = m_pages[m_current];
  if (page.number == 0) {  // a gap or a final page left out of the file: zeros, no codec
    page.data.reset(new OdUInt8[m_pageSize]());
    return;
  }
  if (!m_pController) throw OdError(eNullObjectPointer);
  std::vector<OdUInt8> stored;
  loadInto(page, stored, m_pController->compressor(), nullptr);
}

void OdDwgR18PagedStream::keepLoaded(size_t index)
{
  const size_t out = m_kept.add(index);
  // Pages not in the file (being written, or zeros) and pages a parallel reader shares stay.
  if (out >= m_pages.size()) return;
  Page& old = m_pages[out];
  if (old.number != 0 && old.lock == nullptr) old.data.reset();
}

void OdDwgR18PagedStream::loadPageLocked(Page& page, std::vector<OdUInt8>& scratch, OdDwgR18Compressor& codec)
{
  loadInto(page, scratch, codec, m_pController ? &m_pController->fileLock() : nullptr);
}

void OdDwgR18PagedStream::createPageLocks()
{
  m_locks.clear();
  m_locks.reserve(m_pages.size());
  for (Page& page : m_pages) {
    m_locks.emplace_back(new OdMutex);
    page.lock = m_locks.back().get();
  }
}

OdUInt8 OdDwgR18PagedStream::getByte()
{
  OdUInt8 value;
  getBytes(&value, 1);
  return value;
}

void OdDwgR18PagedStream::getBytes(void* buffer, OdUInt32 count)
{
  if (count == 0) return;
  if (m_current >= m_pages.size() || OdUInt64(count) > m_length - tell()) throw OdError(eUnexpectedEndOfFile);
  OdUInt8* to = static_cast<OdUInt8*>(buffer);
  while (count) {
    if (m_current >= m_pages.size()) throw OdError(eUnexpectedEndOfFile);
    Page& page = m_pages[m_current];
    if (!page.data) {
      loadPage();
      keepLoaded(m_current);
    }
    if (m_offset >= page.validSize) {  // a stored page shorter than its place
      ++m_current;
      m_offset = 0;
      continue;
    }
    const OdUInt32 n = std::min(count, page.validSize - m_offset);
    std::memcpy(to, page.data.get() + m_offset, n);
    to += n;
    count -= n;
    m_offset += n;
    if (m_offset >= page.validSize) {
      ++m_current;
      m_offset = 0;
    }
  }
}

// ---- writing ---------------------------------------------------------------------------------------

void OdDwgR18PagedStream::beginWrite()
{
  m_length = 0;
  m_pages.clear();
  m_kept.clear();
  m_locks.clear();
  m_current = 0;
  m_offset = 0;
  if (m_pageSize) startPage();
}

void OdDwgR18PagedStream::startPage()
{
  Page page;
  page.start = m_pages.empty() ? 0 : m_pages.back().start + m_pageSize;
  page.data.reset(new OdUInt8[m_pageSize]());
  m_pages.push_back(std::move(page));
  m_current = m_pages.size() - 1;
  m_offset = 0;
}

void OdDwgR18PagedStream::putByte(OdUInt8 value) { putBytes(&value, 1); }

void OdDwgR18PagedStream::putBytes(const void* buffer, OdUInt32 count)
{
  if (count == 0) return;
  if (m_pageSize == 0) throw OdError(eInvalidInput);
  const OdUInt8* from = static_cast<const OdUInt8*>(buffer);
  while (count) {
    if (m_current >= m_pages.size()) startPage();
    Page& page = m_pages[m_current];
    if (page.number != 0 || !page.data) throw OdError(eInvalidInput);  // already in the file
    const OdUInt32 n = std::min(count, m_pageSize - m_offset);
    std::memcpy(page.data.get() + m_offset, from, n);
    from += n;
    count -= n;
    m_offset += n;
    page.validSize = std::max(page.validSize, m_offset);
    m_length = std::max(m_length, page.start + m_offset);
    if (m_offset == m_pageSize) flushPage();
  }
}

void OdDwgR18PagedStream::flushPage()
{
  if (m_current >= m_pages.size()) return;
  if (!m_pController) throw OdError(eNullObjectPointer);
  OdStreamBufPtr file = m_pController->fileStream();
  if (file.isNull()) throw OdError(eNullObjectPointer);
  Page& page = m_pages[m_current];
  if (!page.data) throw OdError(eInvalidInput);

  const OdUInt8* padding = m_pController->maskSequence();
  const OdUInt64 address = padToMultiple(*file, kPageHeaderSize, padding);
  OdBinaryData& scratch = m_pController->scratch();
  if (m_compression == kCompressed) {
    m_pController->compressor().compress(page.data.get(), m_pageSize, scratch);
  } else {
    scratch.resize(m_pageSize);
    std::memcpy(scratch.mutableData(), page.data.get(), m_pageSize);
  }
  const OdUInt32 dataSize = scratch.length();
  PageHeader header;
  header.type = OdDwgR18FileController::kDataPageType;
  header.sectionId = m_sectionId;
  header.dataSize = dataSize;
  header.pageSize = kPageHeaderSize + pagedRoundUp32(dataSize);
  header.start = page.start;
  header.dataChecksum = pageChecksum(0, scratch.getPtr(), dataSize);
  OdUInt32 c = header.dataChecksum;
  if (m_encryption == kEncrypted) {
    OdDwgPageCrypt* crypt = m_pController->pageCrypt();
    if (!crypt || !crypt->encrypt(scratch.mutableData(), dataSize)) throw OdError(eHostAppCannotDecryptData);
    c = pageChecksum(0, scratch.getPtr(), dataSize);
  }
  header.headerChecksum = headerChecksum(header, c);
  writePageHeader(*file, address, header);
  if (dataSize) file->putBytes(scratch.getPtr(), dataSize);
  if (m_compression == kCompressed) padToMultiple(*file, kPageHeaderSize, padding);

  page.number = m_pController->appendDataPage(OdInt32(header.pageSize));
  page.storedSize = dataSize;
  page.data.reset();  // the page is in the file now; a later read loads it from there
  ++m_current;
  m_offset = 0;
}

void OdDwgR18PagedStream::truncate()
{
  if (m_current >= m_pages.size()) return;
  Page& page = m_pages[m_current];
  if (page.number != 0 || !page.data || page.validSize == 0) return;
  // An all-zero last page is left out (a reader restores it from the data size), but never a
  // section's first page: a section with data but no page is one a reader does not find.
  const OdUInt8* bytes = page.data.get();
  if (page.start != 0 && std::all_of(bytes, bytes + page.validSize, [](OdUInt8 b) { return b == 0; })) return;
  std::memset(page.data.get() + page.validSize, 0, m_pageSize - page.validSize);
  flushPage();
}

// ---- section description ----------------------------------------------------------------------------

void OdDwgR18PagedStream::checkPageSize() const
{
  if (m_compression == kCompressed) {
    if (m_pageSize > kMaxCompressedPageSize) pagedNeedsRecovery();
    return;
  }
  // A stored page is as long as the page size, and the file must hold it.
  OdStreamBufPtr file = m_pController ? m_pController->fileStream() : OdStreamBufPtr();
  if (!file.isNull() && m_pageSize > file->length()) pagedNeedsRecovery();
}

void OdDwgR18PagedStream::readSectionInfo(OdStreamBuf& stream)
{
  m_length = odReadLe64(stream);
  const OdUInt32 pageCount = odReadLe32(stream);
  m_pageSize = odReadLe32(stream);
  m_extra = odReadLe32(stream);
  m_compression = odReadLe32(stream);
  m_sectionId = odReadLe32(stream);
  m_encryption = odReadLe32(stream);
  char name[kNameBytes + 1] = {};
  stream.getBytes(name, kNameBytes);
  OdChar wide[kNameBytes + 1] = {};
  for (OdUInt32 i = 0; name[i]; ++i) wide[i] = OdChar(OdUInt8(name[i]));
  m_name = OdString(wide);

  m_pages.clear();
  m_kept.clear();
  m_locks.clear();
  if (m_pageSize == 0 && (m_length || pageCount)) pagedNeedsRecovery();
  if (m_pageSize && (m_length / m_pageSize) >= kMaxRecords) pagedNeedsRecovery();
  if (m_length || pageCount) checkPageSize();
  // Every listed page takes 16 bytes of the description: a count the stream cannot hold ends
  // inside it, found before any record is made.
  if (OdUInt64(pageCount) * 16 > stream.length() - stream.tell()) throw OdError(eUnexpectedEndOfFile);
  // Stretches left out of the file read as zeros; a section is never more such pages than it
  // lists pages, plus the all-zero last page a writer leaves out.
  OdUInt64 zeroPages = 0;
  const OdUInt64 maxZeroPages = OdUInt64(pageCount) + 1;
  OdUInt64 running = 0;
  auto appendGaps = [&](OdUInt64 end) {
    if (running >= end) return;
    const OdUInt64 n = (end - running + m_pageSize - 1) / m_pageSize;
    if (n > maxZeroPages - zeroPages) pagedNeedsRecovery();
    zeroPages += n;
    for (OdUInt64 k = 0; k < n; ++k) {
      Page gap;
      gap.start = running;
      gap.validSize = m_pageSize;
      m_pages.push_back(std::move(gap));
      running += m_pageSize;
    }
  };
  // The listed pages decode to a page size each: together no more than the file can hold.
  OdStreamBufPtr file = m_pController ? m_pController->fileStream() : OdStreamBufPtr();
  if (!file.isNull() && OdUInt64(pageCount) * m_pageSize > kMaxSectionExpansion * file->length() + m_pageSize)
    pagedNeedsRecovery();
  m_pages.reserve(pageCount);
  std::vector<OdUInt32> numbers;
  numbers.reserve(pageCount);
  for (OdUInt32 i = 0; i < pageCount; ++i) {
    Page page;
    page.number = odReadLe32(stream);
    page.storedSize = odReadLe32(stream);
    page.start = odReadLe64(stream);
    if (page.start < running || page.start % m_pageSize || page.start / m_pageSize >= kMaxRecords) pagedNeedsRecovery();
    appendGaps(page.start);
    page.validSize = m_pageSize;
    numbers.push_back(page.number);
    m_pages.push_back(std::move(page));
    running += m_pageSize;
  }
  // A page of the file holds one slice of one section: listed twice, it would make the
  // section longer than its data without costing the file a byte.
  std::sort(numbers.begin(), numbers.end());
  if (std::adjacent_find(numbers.begin(), numbers.end()) != numbers.end()) pagedNeedsRecovery();
  appendGaps(m_length);
  if (m_pageSize && m_length % m_pageSize && !m_pages.empty()) m_pages.back().validSize = OdUInt32(m_length % m_pageSize);
  rewind();
}

OdUInt64 OdDwgR18PagedStream::listedBytesFrom(OdUInt64 position) const
{
  OdUInt64 held = 0;
  for (const Page& page : m_pages) {
    if (page.number == 0) continue;
    const OdUInt64 end = std::min(m_length, page.start + page.validSize);
    const OdUInt64 from = std::max(position, page.start);
    if (end > from) held += end - from;
  }
  return held;
}

void OdDwgR18PagedStream::writeSectionInfo(OdStreamBuf& stream) const
{
  OdUInt32 stored = 0;
  for (const Page& page : m_pages) stored += page.number != 0;
  odWriteLe64(stream, m_length);
  odWriteLe32(stream, stored);
  odWriteLe32(stream, m_pageSize);
  odWriteLe32(stream, m_extra);
  odWriteLe32(stream, m_compression);
  odWriteLe32(stream, m_sectionId);
  odWriteLe32(stream, m_encryption);
  char name[kNameBytes] = {};
  const int n = std::min(m_name.getLength(), int(kNameBytes));
  for (int i = 0; i < n; ++i) name[i] = char(m_name[i] < 0x100 ? m_name[i] : '?');
  stream.putBytes(name, kNameBytes);
  for (const Page& page : m_pages) {
    if (page.number == 0) continue;
    odWriteLe32(stream, page.number);
    odWriteLe32(stream, page.storedSize);
    odWriteLe64(stream, page.start);
  }
}
