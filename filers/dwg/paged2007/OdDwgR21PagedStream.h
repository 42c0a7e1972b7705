// OdDwgR21PagedStream: one section of a 2007-format file as a random-access byte stream. Its
// data lies in pages that are decoded, checked and decompressed when a read first reaches them,
// and coded and sent to the file as soon as a page is full (the last one on truncate), when its
// bytes go: a section being written holds one page, not all of them. Gaps
// between the pages a file lists read as zeros. The file controller owns the file, the page
// table, the codes and the pad bytes; the stream only calls it.
#pragma once
#include <memory>
#include <vector>
#include "platform/sync/OdMutex.h"
#include "filers/dwg/OdDwgKeptPages.h"
#include "runtime/OdStreamBuf.h"

class OdDwgR21FileController;

class OdDwgR21PagedStream : public OdStreamBuf
{
public:
  KIT_RX_DECLARE(OdDwgR21PagedStream);

  enum : OdUInt64 {
    kInterleaved = 4,          // pages coded with the interleaved data code
    kMaxPageSize = 0x1000000,  // the largest page data this reader accepts
  };

  // One page of the section.
  struct Page
  {
    OdUInt64 dataOffset = 0;  // of the page's first byte in the section
    OdUInt64 capacity = 0;    // bytes the page can hold
    OdUInt64 id = 0;          // in the page table; 0 while not in the file
    OdUInt64 dataSize = 0;
    OdUInt64 storedSize = 0;
    OdUInt64 checksum = 0;
    OdUInt64 crc = 0;
    bool gap = false;                 // not in the file: reads as zeros
    bool written = false;             // sent to the file
    std::unique_ptr<OdUInt8[]> data;  // null until loaded or started
  };

  void setController(OdDwgR21FileController* controller) { m_pController = controller; }
  OdDwgR21FileController* controller() const { return m_pController; }
  OdUInt64 pageSize() const { return m_pageSize; }
  void setPageSize(OdUInt64 size) { m_pageSize = size; }
  OdUInt64 encryption() const { return m_encryption; }
  void setEncryption(OdUInt64 value) { m_encryption = value; }
  OdUInt64 encoding() const { return m_encoding; }
  void setEncoding(OdUInt64 value) { m_encoding = value; }
  bool isCompressed() const { return m_compressed; }
  void setCompressed(bool value) { m_compressed = value; }
  OdUInt32 pageCount() const { return OdUInt32(m_pages.size()); }
  const Page& page(OdUInt32 index) const { return m_pages.at(index); }

  // Stream operations.
  OdUInt64 length() override { return m_length; }
  OdUInt64 tell() override;
  bool isEof() override;
  void rewind() override;
  // Origins 0, 1, 2 (5 for another); 46 for a target outside 0 to the length. At the length
  // the stream stands in a last page that is not full, so that writing continues it.
  OdUInt64 seek(OdInt64 offset, OdInt32 origin) override;
  // 46 at the length.
  OdUInt8 getByte() override;
  // 46 when the bytes pass the length (nothing is read); 81, 5, 28, 46 or 307 from a page that
  // fails to load (it stays unloaded).
  void getBytes(void* buffer, OdUInt32 count) override;
  void putByte(OdUInt8 value) override;
  // 5 when the bytes would land in a page already in the file, or with no page size set.
  void putBytes(const void* buffer, OdUInt32 count) override;
  // Sends every page not yet in the file to it; the stream then stands at the end.
  void truncate() override;

  // The position a seek reaches from current in a stream of the length: 5 for an origin other
  // than 0, 1, 2; 46 for a target outside 0 to the length.
  static OdUInt64 seekTarget(OdInt64 offset, OdInt32 origin, OdUInt64 current, OdUInt64 length);
  // The bytes from the position to the length that lie in pages of the file: gaps, which
  // read as zeros, do not count.
  OdUInt64 listedBytesFrom(OdUInt64 position) const;
  // Loads a page from the file (once), under the stream's page lock.
  void loadPage(Page& page);
  // Reads count bytes from the position without moving the stream; pages load as in getBytes.
  // Parallel readers of one section may call it, once the section is shared with them.
  void readAt(OdUInt64 position, void* buffer, OdUInt32 count);
  // From now on every loaded page stays: parallel readers copy from pages outside the lock.
  void shareWithReaders() { m_shared = true; }

protected:
  OdDwgR21PagedStream();
  ~OdDwgR21PagedStream() override;

  // Appends a page read from a map (gap pages included); the length grows to its end.
  void appendPage(Page&& page);
  void setLength(OdUInt64 length) { m_length = length; }
  std::vector<Page>& pages() { return m_pages; }

private:
  void startPage();
  void writePage(Page& page);
  // The page holding the position, or the end.
  size_t findPage(OdUInt64 position) const;
  // Counts a page that reading loaded among the kept ones; the page that leaves them gives its
  // bytes back when it lies in the file (a later read loads it again). Nothing goes once the
  // section is shared with parallel readers.
  void keepLoaded(size_t index);

  OdDwgR21FileController* m_pController = nullptr;
  OdUInt64 m_length = 0;
  OdUInt64 m_pageSize = 0;
  OdUInt64 m_encryption = 0;
  OdUInt64 m_encoding = kInterleaved;
  bool m_compressed = true;
  std::vector<Page> m_pages;
  size_t m_current = 0;   // index into m_pages; m_pages.size() is the end
  OdUInt64 m_offset = 0;  // inside the current page
  OdMutex m_pageLock;     // held while a page loads
  OdDwgKeptPages m_kept;       // the pages reading loaded last
  bool m_shared = false;       // parallel readers read the pages
};
typedef OdSmartPtr<OdDwgR21PagedStream> OdDwgR21PagedStreamPtr;
