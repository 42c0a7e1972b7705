// OdDwgR21PagedStream: positions, page loading and page writing of a 2007-format section.
#include "filers/dwg/paged2007/OdDwgR21PagedStream.h"
#include <algorithm>
#include <cstdint>
#include <cstring>
#include "filers/dwg/paged2007/OdDwgR21DataPage.h"
#include "filers/dwg/paged2007/OdDwgR21FileController.h"
#include "filers/dwg/paged2007/OdDwgR21Compressor.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

// Presents a paged section as one byte stream whose position is a page index plus an offset inside
// that page. Reads run from getBytes to readAt, which finds the page, loads it if needed and
// copies from it; a seek then moves the position. Writes fill the current page in putBytes, and
// writePage hands each full page to the controller, so a partly filled last page reaches the file
// only through truncate. The controller must be set before a page is loaded or written.
KIT_RX_DEFINE_DYNAMIC(OdDwgR21PagedStream, OdStreamBuf);

OdDwgR21PagedStream::OdDwgR21PagedStream() = default;
OdDwgR21PagedStream::~OdDwgR21PagedStream() = default;

namespace {
OdDwgR21PageFormat pageFormat(OdDwgR21FileController& controller, OdUInt64 encoding, OdUInt64 encryption,
                              bool compressed, bool reading)
{
  OdDwgR21PageFormat format;
  format.encoding = encoding;
  format.streamVersion = controller.headerData().streamVersion;
  format.crcSeed = controller.headerData().crcSeed;
  format.compressed = compressed;
  // Files of maintenance release 0 and 1 mark pages as encrypted that are not.
  format.encrypted = encryption == 1 && (!reading || controller.fixedHeader().maintenanceRelease > 1);
  format.crypt = controller.pageCrypt();
  format.pad = controller.random().padBytes();
  return format;
}
}  // namespace

OdUInt64 OdDwgR21PagedStream::tell()
{
  if (m_current >= m_pages.size()) return m_length;
  return m_pages[m_current].dataOffset + m_offset;
}

bool OdDwgR21PagedStream::isEof() { return m_current >= m_pages.size() || tell() >= m_length; }

void OdDwgR21PagedStream::rewind()
{
  m_current = 0;
  m_offset = 0;
}

// Needs the pages in ascending order of dataOffset. With pages at 0, 100 and 200, position 150
// makes upper_bound stop at index 2, so the result is 1; a position before the first page gives
// the page count, which means the end.
size_t OdDwgR21PagedStream::findPage(OdUInt64 position) const
{
  // The last page whose data offset is not above the position.
  auto it = std::upper_bound(m_pages.begin(), m_pages.end(), position,
                             [](OdUInt64 value, const Page& page) { return value < page.dataOffset; });
  return it == m_pages.begin() ? m_pages.size() : size_t(it - m_pages.begin()) - 1;
}

OdUInt64 OdDwgR21PagedStream::seekTarget(OdInt64 offset, OdInt32 origin, OdUInt64 current, OdUInt64 length)
{
  OdInt64 base = 0;
  switch (origin) {
    case kOdSeekFromStart:
      base = 0;
      break;
    case kOdSeekFromCurrent:
      base = OdInt64(current);
      break;
    case kOdSeekFromEnd:
      base = OdInt64(length);
      break;
    default:
      throw OdError(eInvalidInput);
  }
  // The first test keeps the sum from overflowing for a positive offset. A target equal to the
  // length is allowed: with length 100 and the end as origin, offset -100 gives 0, offset 0 gives
  // 100 and offset 1 throws.
  if ((offset > 0 && base > INT64_MAX - offset) || base + offset < 0 || OdUInt64(base + offset) > length)
    throw OdError(eUnexpectedEndOfFile);
  return OdUInt64(base + offset);
}

OdUInt64 OdDwgR21PagedStream::seek(OdInt64 offset, OdInt32 origin)
{
  const OdUInt64 target = seekTarget(offset, origin, tell(), m_length);
  // In an empty section 0 is also the length; index 0 then equals the page count, so the stream
  // still counts as at the end.
  if (target == 0) {
    rewind();
    return 0;
  }
  if (target == m_length) {
    // A last page that is full or already sent takes no more bytes, so the index goes past it and
    // the next putBytes starts a new page. An unsent page of capacity 100 that holds 40 bytes is
    // entered at offset 40.
    if (m_pages.empty() || m_pages.back().dataSize >= m_pages.back().capacity || m_pages.back().written) {
      m_current = m_pages.size();
      m_offset = 0;
    } else {
      m_current = m_pages.size() - 1;
      m_offset = m_pages.back().dataSize;
    }
    return target;
  }
  // A target inside the current page needs no search, the usual case when getBytes advances in
  // small steps.
  if (m_current < m_pages.size()) {
    const Page& page = m_pages[m_current];
    if (target >= page.dataOffset && target < page.dataOffset + page.dataSize) {
      m_offset = target - page.dataOffset;
      return target;
    }
  }
  m_current = findPage(target);
  m_offset = m_current < m_pages.size() ? target - m_pages[m_current].dataOffset : 0;
  return target;
}

// With length 250, pages at 0 and 200 of 100 bytes each and a gap between them, position 50 gives
// 50 + 50 = 100: the last page counts only up to the length.
OdUInt64 OdDwgR21PagedStream::listedBytesFrom(OdUInt64 position) const
{
  OdUInt64 held = 0;
  for (const Page& page : m_pages) {
    if (page.gap) continue;
    const OdUInt64 end = std::min(m_length, page.dataOffset + page.dataSize);
    const OdUInt64 from = std::max(position, page.dataOffset);
    if (end > from) held += end - from;
  }
  return held;
}

void OdDwgR21PagedStream::loadPage(Page& page)
{
  OdMutexAutoLock lock(m_pageLock);
  // Tested under the lock, so a second reader that waited for the same page finds its bytes there
  // and does not decode it again.
  if (page.data || page.gap) return;
  if (!m_pController) throw OdError(eInvalidInput);
  OdDwgR21FileController& controller = *m_pController;
  std::vector<OdUInt8> bytes;
  controller.readPage(page.id, bytes);
  OdDwgR21PageInfo info;
  info.dataSize = page.dataSize;
  info.storedSize = page.storedSize;
  info.checksum = page.checksum;
  info.crc = page.crc;
  std::unique_ptr<OdUInt8[]> data(new OdUInt8[size_t(std::max<OdUInt64>(page.dataSize, 1))]);
  // Each reader of the section decodes with a codec of its own.
  OdDwgR21Compressor codec;
  odDwgR21DecodeDataPage(bytes.data(), OdUInt32(bytes.size()), info,
                         pageFormat(controller, m_encoding, m_encryption, m_compressed, true), codec,
                         data.get(), OdUInt32(page.dataSize));
  // The page receives its buffer only after the decode has succeeded; a throw before this leaves
  // data null, and a later read tries again.
  page.data = std::move(data);
}

void OdDwgR21PagedStream::keepLoaded(size_t index)
{
  const size_t out = m_kept.add(index);
  // Pages not in the file (being written, or gaps) stay.
  if (out >= m_pages.size()) return;
  Page& old = m_pages[out];
  if (old.written && !old.gap) old.data.reset();
}

void OdDwgR21PagedStream::readAt(OdUInt64 position, void* buffer, OdUInt32 count)
{
  if (!count) return;
  // Subtracting from the length, instead of adding count to position, avoids a wrap for large
  // values.
  if (position > m_length || count > m_length - position) throw OdError(eUnexpectedEndOfFile);
  OdUInt8* to = static_cast<OdUInt8*>(buffer);
  for (size_t index = findPage(position); count; ++index) {
    if (index >= m_pages.size()) throw OdError(eUnexpectedEndOfFile);
    Page& page = m_pages[index];
    // If the page starts after the position, this wraps to a huge value and take becomes 0; such
    // an uncovered stretch ends in the throw above once the pages run out.
    const OdUInt64 from = position - page.dataOffset;
    const OdUInt32 take =
        OdUInt32(std::min<OdUInt64>(page.dataSize > from ? page.dataSize - from : 0, count));
    if (!take) continue;
    // A shared section does not look at page.data here, since another thread may be setting it;
    // loadPage makes that test under the lock.
    if (m_shared) {
      loadPage(page);
    } else if (!page.data && !page.gap) {
      loadPage(page);
      keepLoaded(index);
    }
    if (page.gap)
      std::memset(to, 0, take);
    else
      std::memcpy(to, page.data.get() + from, take);
    to += take;
    count -= take;
    position += take;
  }
}

OdUInt8 OdDwgR21PagedStream::getByte()
{
  OdUInt8 value = 0;
  getBytes(&value, 1);
  return value;
}

void OdDwgR21PagedStream::getBytes(void* buffer, OdUInt32 count)
{
  if (!count) return;
  const OdUInt64 at = tell();
  if (isEof() || count > m_length - at) throw OdError(eUnexpectedEndOfFile);
  readAt(at, buffer, count);
  // Moves only after readAt has returned, so a failed load leaves the position unchanged.
  seek(OdInt64(at + count), kOdSeekFromStart);
}

void OdDwgR21PagedStream::putByte(OdUInt8 value) { putBytes(&value, 1); }

// The new page begins where the data of the last one ends, not at its capacity: after truncate has
// sent a page with 40 of 100 bytes, the next one starts 40 bytes further on.
void OdDwgR21PagedStream::startPage()
{
  if (!m_pageSize || m_pageSize > kMaxPageSize) throw OdError(eInvalidInput);
  Page page;
  if (!m_pages.empty()) page.dataOffset = m_pages.back().dataOffset + m_pages.back().dataSize;
  page.capacity = m_pageSize;
  page.data.reset(new OdUInt8[size_t(m_pageSize)]());
  m_pages.push_back(std::move(page));
  m_current = m_pages.size() - 1;
  m_offset = 0;
}

void OdDwgR21PagedStream::putBytes(const void* buffer, OdUInt32 count)
{
  const OdUInt8* from = static_cast<const OdUInt8*>(buffer);
  while (count) {
    if (m_current >= m_pages.size()) startPage();
    // Fetched again in each round, because startPage can reallocate the vector and move its pages.
    Page& page = m_pages[m_current];
    if (page.written || page.gap || !page.data) throw OdError(eInvalidInput);
    const OdUInt32 take = OdUInt32(std::min<OdUInt64>(page.capacity - m_offset, count));
    std::memcpy(page.data.get() + m_offset, from, take);
    from += take;
    count -= take;
    m_offset += take;
    // After a seek back, overwriting must not shrink the page: with 40 bytes held, 5 bytes written
    // at offset 10 leave dataSize at 40.
    page.dataSize = std::max(page.dataSize, m_offset);
    m_length = std::max(m_length, page.dataOffset + page.dataSize);
    if (m_offset >= page.capacity) {
      writePage(page);
      ++m_current;
      m_offset = 0;
    }
  }
}

// Removes no data: it codes each unsent page at its present dataSize. Later writes start a new
// page, as a sent one cannot be continued.
void OdDwgR21PagedStream::truncate()
{
  for (Page& page : m_pages)
    if (!page.written && !page.gap && page.data && page.dataSize) writePage(page);
  m_current = m_pages.size();
  m_offset = 0;
}

void OdDwgR21PagedStream::writePage(Page& page)
{
  if (!m_pController) throw OdError(eInvalidInput);
  OdDwgR21FileController& controller = *m_pController;
  std::vector<OdUInt8> stored;
  OdDwgR21PageInfo info;
  odDwgR21EncodeDataPage(page.data.get(), OdUInt32(page.dataSize),
                         pageFormat(controller, m_encoding, m_encryption, m_compressed, false),
                         controller.compressor(), stored, info);
  // The id is what loadPage later reads the page by, so it must be stored before the bytes are
  // released. If the write throws, the page keeps its bytes and stays unwritten.
  page.id = controller.writePage(stored.data(), OdUInt32(stored.size()));
  page.storedSize = info.storedSize;
  page.checksum = info.checksum;
  page.crc = info.crc;
  page.written = true;
  // Nothing writes into a page in the file again: its bytes go (a read loads them again).
  page.data.reset();
}

// Pages must be appended in ascending dataOffset for findPage to work. A larger length set earlier
// is kept.
void OdDwgR21PagedStream::appendPage(Page&& page)
{
  m_length = std::max(m_length, page.dataOffset + page.dataSize);
  m_pages.push_back(std::move(page));
}
