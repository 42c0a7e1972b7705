// OdDwgR18PagedStream: one section of a 2004- or 2010-format file as a random-access byte
// stream. The section's data lies in fixed-size pages, each compressed or stored, optionally
// encrypted, checksummed and placed anywhere in the file behind a masked 32-byte header.
// Reading loads and checks a page when a read first reaches it; writing sends each page to
// the file as soon as it is full. The file controller owns the file, the page list, the codec
// and the encryption; the stream only calls them.
#pragma once
#include <memory>
#include <vector>
#include "filers/dwg/OdDwgKeptPages.h"
#include "runtime/OdStreamBuf.h"

class OdDwgR18FileController;
class OdDwgR18Compressor;
class OdMutex;

class OdDwgR18PagedStream : public OdStreamBuf
{
public:
  KIT_RX_DECLARE(OdDwgR18PagedStream);

  enum : OdUInt32
  {
    kPageHeaderSize = 32,
    kPageHeaderMask = 0x4164536B,
    kCompressed = 2,
    kEncrypted = 1,
  };

  // One page of the section as it is held in memory.
  struct Page
  {
    OdUInt32 number = 0;      // in the controller's page list; 0 = not stored in the file
    OdUInt32 storedSize = 0;  // bytes the page's data occupies in the file
    OdUInt64 start = 0;       // offset in the section; a multiple of the page size
    std::unique_ptr<OdUInt8[]> data;  // page-size decompressed bytes; null until loaded
    OdUInt32 validSize = 0;   // bytes of the page that belong to the section
    OdMutex* lock = nullptr;  // the page's own lock, when a parallel reader made one
  };

  // The fields of a data page header.
  struct PageHeader
  {
    OdUInt32 type = 0;
    OdUInt32 sectionId = 0;
    OdUInt32 dataSize = 0;
    OdUInt32 pageSize = 0;
    OdUInt64 start = 0;
    OdUInt32 headerChecksum = 0;
    OdUInt32 dataChecksum = 0;
  };

  // Section attributes; set by the loader or writer before use.
  void setController(OdDwgR18FileController* controller) { m_pController = controller; }
  OdDwgR18FileController* controller() const { return m_pController; }
  void setPageSize(OdUInt32 size) { m_pageSize = size; }
  OdUInt32 pageSize() const { return m_pageSize; }
  void setCompression(OdUInt32 value) { m_compression = value; }
  OdUInt32 compression() const { return m_compression; }
  void setSectionId(OdUInt32 id) { m_sectionId = id; }
  OdUInt32 sectionId() const { return m_sectionId; }
  void setEncryption(OdUInt32 value) { m_encryption = value; }
  OdUInt32 encryption() const { return m_encryption; }
  OdUInt32 extraValue() const { return m_extra; }
  void setName(const OdString& name) { m_name = name; }
  const OdString& name() const { return m_name; }
  OdUInt32 pageRecordCount() const { return OdUInt32(m_pages.size()); }
  const Page& pageRecord(OdUInt32 index) const { return m_pages.at(index); }
  Page& pageRecord(OdUInt32 index) { return m_pages.at(index); }

  // Stream operations.
  OdUInt64 length() override { return m_length; }
  OdUInt64 tell() override;
  bool isEof() override;
  void rewind() override;
  // Origins 0, 1, 2; 5 for another origin, 46 for a target outside 0 to the length.
  OdUInt64 seek(OdInt64 offset, OdInt32 origin) override;
  OdUInt8 getByte() override;
  // 46 when the read would pass the length (0 bytes always succeed).
  void getBytes(void* buffer, OdUInt32 count) override;
  void putByte(OdUInt8 value) override;
  // 5 when the bytes would land in a page that is already in the file.
  void putBytes(const void* buffer, OdUInt32 count) override;
  // Writes out the last, partly filled page unless it holds only zero bytes.
  void truncate() override;

  // Section operations.
  // Reads a section description and builds the page records (gaps and missing final pages
  // read as zeros); ends with a rewind. 169 for a page size of 0 with data, for pages listed
  // out of order or not on page boundaries, for a page number listed twice, for more
  // zero-filled pages than listed pages plus one, for listed pages that hold more than 16
  // times the controller's file plus one page, and for a compressed page size above 0x7400 or
  // a stored one larger than the controller's file; 46 for a description cut off or listing
  // more pages than the stream holds.
  void readSectionInfo(OdStreamBuf& stream);
  // The bytes from the position to the length that lie in pages of the file: gaps and
  // left-out pages, which read as zeros, do not count.
  OdUInt64 listedBytesFrom(OdUInt64 position) const;
  void writeSectionInfo(OdStreamBuf& stream) const;
  // Length 0, no pages but a fresh first page at offset 0 (when the page size is set).
  void beginWrite();
  // Loads the current page (169 for a damaged page, 307 when decryption fails, 28 for a page
  // number outside the controller's list, 5 for data that overruns the page or compressed
  // data that does not fill it).
  void loadPage();
  // The same for one page record, holding the controller's file lock around the file access.
  void loadPageLocked(Page& page, std::vector<OdUInt8>& scratch, OdDwgR18Compressor& codec);
  // Gives every page record a lock of its own (for a parallel reader); the stream owns them.
  void createPageLocks();
  // Writes the current page to the file and advances to the next record position.
  void flushPage();

  // A data page found at the file offset without the page map: its header unmasked, both
  // checksums checked and its data decompressed (or taken as stored when it does not decode)
  // into data. False, without an exception, when any of it fails or the header claims more
  // data than a compressed page of the largest size can need; pages of encrypted sections
  // are not read this way. Without checksums the data is taken as it decodes (a damaged page
  // read for what it still holds). With work, the bytes read and decoded are added to it.
  static bool readLoosePage(OdStreamBuf& file, OdUInt64 fileOffset, OdDwgR18Compressor& codec, PageHeader& header,
                            std::vector<OdUInt8>& data, bool checksums = true, OdUInt64* work = nullptr);
  // Page header helpers. Reading fails with 169 when the type is not a data page's.
  static PageHeader readPageHeader(OdStreamBuf& file, OdUInt64 fileOffset);
  static void writePageHeader(OdStreamBuf& file, OdUInt64 fileOffset, const PageHeader& header);
  // The header as 32 unmasked bytes; the checksum of the header is taken over this form.
  static void formatPageHeader(const PageHeader& header, OdUInt8* bytes);
  static OdUInt32 headerChecksum(const PageHeader& header, OdUInt32 seed);
  // Writes padding bytes (from the start of padding, which holds at least n bytes) until the
  // stream's position is a multiple of n; returns the new position.
  static OdUInt64 padToMultiple(OdStreamBuf& stream, OdUInt32 n, const OdUInt8* padding);

protected:
  OdDwgR18PagedStream();
  ~OdDwgR18PagedStream() override;

private:
  OdUInt64 pageEnd(const Page& page) const { return page.start + m_pageSize; }
  // 169 for a page size above the largest compressed page, or for a stored page larger than
  // the controller's file.
  void checkPageSize() const;
  void startPage();
  void loadInto(Page& page, std::vector<OdUInt8>& stored, OdDwgR18Compressor& codec, OdMutex* fileLock);
  // Counts a page that reading loaded among the kept ones; the page that leaves them gives its
  // bytes back when it lies in the file (a later read loads it again).
  void keepLoaded(size_t index);

  OdUInt64 m_length = 0;
  OdUInt32 m_pageSize = 0;
  OdUInt32 m_extra = 1;
  OdUInt32 m_compression = 1;
  OdUInt32 m_sectionId = 0;
  OdUInt32 m_encryption = 0;
  std::vector<std::unique_ptr<OdMutex>> m_locks;
  std::vector<Page> m_pages;
  OdDwgKeptPages m_kept;  // the pages reading loaded last
  size_t m_current = 0;  // index into m_pages; m_pages.size() is past the last record
  OdUInt32 m_offset = 0;
  OdDwgR18FileController* m_pController = nullptr;
  OdString m_name;
};
typedef OdSmartPtr<OdDwgR18PagedStream> OdDwgR18PagedStreamPtr;
