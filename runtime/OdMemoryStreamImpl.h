// OdMemoryStreamImpl: the paged memory stream over any base (OdMemoryStream for the public
// stream, OdMemoryStreamDummyBase inside the copy filers, OdStaticRxObject<OdStreamBuf>).
// Pages are allocated one block each, only appended, and never moved.
#pragma once
#include <cstring>

#include "runtime/OdAlloc.h"
#include "runtime/OdError.h"
#include "runtime/OdStreamBuf.h"

// An empty base for streams used directly, without the object model.
class OdMemoryStreamDummyBase
{
};

template <class TBase>
class OdMemoryStreamImpl : public TBase
{
public:
  OdMemoryStreamImpl() = default;
  OdMemoryStreamImpl(const OdMemoryStreamImpl&) = delete;
  OdMemoryStreamImpl& operator=(const OdMemoryStreamImpl&) = delete;
  ~OdMemoryStreamImpl() { freePages(m_first); }

  OdUInt32 pageSize() const { return m_pageSize; }
  void setPageSize(OdUInt32 size)
  {
    if (size == 0 || size > 0x7FFF0000u) throw OdError(eInvalidInput);
    if (m_first) throw OdError(eNotApplicable);
    m_pageSize = size;
  }
  OdUInt64 reserve(OdUInt64 size)
  {
    while (OdUInt64(m_pageSize) * m_pageCount < size) appendPage();
    return OdUInt64(m_pageSize) * m_pageCount;
  }

  bool isEof() { return m_position >= m_end; }
  OdUInt64 tell() { return m_position; }
  OdUInt64 length() { return m_end; }

  void rewind()
  {
    m_position = 0;
    m_current = m_first;
  }

  OdUInt64 seek(OdInt64 offset, OdInt32 origin)
  {
    OdUInt64 target;
    switch (origin) {
      case kOdSeekFromStart:
        if (offset == 0) {
          rewind();
          return 0;
        }
        target = OdUInt64(offset);
        break;
      case kOdSeekFromCurrent: target = m_position + OdUInt64(offset); break;
      case kOdSeekFromEnd: target = m_end + OdUInt64(offset); break;
      default: throw OdError(eInvalidInput);
    }
    if (target == m_position) return target;
    if (target > m_end) throw OdError(eUnexpectedEndOfFile);
    // Start from whichever of the first, current or last page is nearest.
    Page* page;
    bool forwards;
    if (target == m_end) {
      // From the last page; backwards when reserved pages lie past the end.
      page = m_last;
      forwards = !m_last || m_last->start <= target;
    } else if (m_current && target >= m_current->start) {
      forwards = !(target - m_current->start > m_end - target);
      page = forwards ? m_current : m_last;
    } else if (m_current) {
      forwards = m_current->start - target > target;
      page = forwards ? m_first : m_current;
    } else {
      forwards = !(m_end - target < target);
      page = forwards ? m_first : m_last;
    }
    OdUInt64 pageStart = target - target % m_pageSize;
    if (forwards) {
      while (page && page->start < pageStart) page = page->next;
    } else {
      while (page && page->start > target) page = page->prev;
    }
    m_current = page;
    m_position = target;
    return target;
  }

  OdUInt8 getByte()
  {
    if (m_position >= m_end) throw OdError(eUnexpectedEndOfFile);
    Page* page = currentPage();
    OdUInt32 offset = OdUInt32(m_position % m_pageSize);
    OdUInt8 value = page->data()[offset];
    ++m_position;
    if (offset + 1 == m_pageSize) m_current = page->next;
    return value;
  }

  void getBytes(void* buffer, OdUInt32 count)
  {
    if (count == 0) return;
    if (m_position + count > m_end || m_position + count < m_position) throw OdError(eUnexpectedEndOfFile);
    OdUInt8* out = static_cast<OdUInt8*>(buffer);
    // A read that ends inside the current page: one copy, and the page stays current.
    const OdUInt32 offset = OdUInt32(m_position % m_pageSize);
    if (m_current && count < m_pageSize - offset) {
      std::memcpy(out, m_current->data() + offset, count);
      m_position += count;
      return;
    }
    Page* page = walk(currentPage(), count, [&](OdUInt8* data, OdUInt32 chunk) {
      std::memcpy(out, data, chunk);
      out += chunk;
    });
    m_position += count;
    m_current = (m_position % m_pageSize == 0) ? page->next : page;
  }

  void putByte(OdUInt8 value)
  {
    if (!m_current) m_current = appendPage();
    OdUInt32 offset = OdUInt32(m_position % m_pageSize);
    m_current->data()[offset] = value;
    ++m_position;
    if (m_position > m_end) m_end = m_position;
    if (offset + 1 == m_pageSize) m_current = m_current->next;
  }

  void putBytes(const void* buffer, OdUInt32 count)
  {
    if (count == 0) return;
    OdUInt64 newPosition = m_position + count;
    if (newPosition < m_position) throw OdError(eOutOfMemory);
    // Every page the write needs exists before a byte moves, so a failed allocation
    // leaves the position, the end and the data as they were.
    reserve(newPosition);
    if (!m_current) m_current = pageAt(m_position);
    const OdUInt8* in = static_cast<const OdUInt8*>(buffer);
    Page* page = walk(m_current, count, [&](OdUInt8* data, OdUInt32 chunk) {
      std::memcpy(data, in, chunk);
      in += chunk;
    });
    m_position = newPosition;
    m_current = (m_position % m_pageSize == 0) ? page->next : page;
    if (m_position > m_end) m_end = m_position;
  }

  void truncate()
  {
    if (!m_current) return;
    Page* rest = m_current->next;
    for (Page* p = rest; p; p = p->next) --m_pageCount;
    freePages(rest);
    m_current->next = nullptr;
    m_last = m_current;
    m_end = m_position;
  }

private:
  struct Page
  {
    Page* next;
    Page* prev;
    OdUInt64 start;  // stream position of the first byte
    OdUInt8* data() { return reinterpret_cast<OdUInt8*>(this + 1); }
  };

  Page* appendPage()
  {
    Page* page = static_cast<Page*>(odMemoryAlloc(OdInt32(sizeof(Page) + m_pageSize)));
    if (!page) throw OdError(eOutOfMemory);
    page->next = nullptr;
    page->prev = m_last;
    page->start = m_last ? m_last->start + m_pageSize : 0;
    if (m_last)
      m_last->next = page;
    else
      m_first = page;
    m_last = page;
    if (!m_current && page->start == m_position - m_position % m_pageSize) m_current = page;
    ++m_pageCount;
    return page;
  }

  // Hands count bytes from the position on to visit, one run per page, starting in page;
  // returns the page of the last byte.
  template <class Visit>
  Page* walk(Page* page, OdUInt32 count, Visit visit)
  {
    OdUInt32 offset = OdUInt32(m_position % m_pageSize);
    while (count > 0) {
      OdUInt32 chunk = m_pageSize - offset;
      if (chunk > count) chunk = count;
      visit(page->data() + offset, chunk);
      count -= chunk;
      offset += chunk;
      if (offset == m_pageSize && count > 0) {
        page = page->next;
        offset = 0;
      }
    }
    return page;
  }

  // The page that holds a position below the pages' capacity.
  Page* pageAt(OdUInt64 position) const
  {
    OdUInt64 start = position - position % m_pageSize;
    Page* page = m_first;
    while (page && page->start < start) page = page->next;
    return page;
  }

  Page* currentPage()
  {
    if (!m_current) m_current = pageAt(m_position);
    return m_current;
  }

  static void freePages(Page* page)
  {
    while (page) {
      Page* next = page->next;
      odMemoryFree(page);
      page = next;
    }
  }

  Page* m_first = nullptr;
  OdUInt64 m_pageCount = 0;
  Page* m_current = nullptr;  // the page of the position; null at the end of the last page
  Page* m_last = nullptr;
  OdUInt64 m_position = 0;
  OdUInt64 m_end = 0;         // the length of the data
  OdUInt32 m_pageSize = 1024;
};
