// OdDwgR18FileController: the state of one 2004- or 2010-format file while it is read or
// written: the mask sequence, the header block, the page list (page number -> address and
// size in the file), the page codec, the optional page encryption, the file lock and the
// work buffers; and the reading and writing of the header block and the system pages.
#pragma once
#include <vector>
#include "database/filing/OdBinaryData.h"
#include "filers/dwg/OdDwgCryptContext.h"
#include "filers/dwg/paged2004/OdDwgR18Compressor.h"
#include "platform/sync/OdMutex.h"
#include "runtime/OdStreamBuf.h"

class OdDbDatabase;
class OdDwgR18PagedStream;
typedef OdSmartPtr<OdDwgR18PagedStream> OdDwgR18PagedStreamPtr;

// The fields of the 108-byte header block (addresses as in memory: the page-map address is
// absolute; the file holds it less 0x100).
struct OdDwgR18HeaderBlock
{
  OdUInt32 rootTreeNodeGap = 0;
  OdUInt32 lowestLeftTreeNodeGap = 0;
  OdUInt32 lowestRightTreeNodeGap = 0;
  OdUInt32 lastPageNumber = 0;
  OdUInt64 lastPageEndAddress = 0;  // less 0x100, as stored
  OdUInt64 secondHeaderAddress = 0;
  OdUInt32 gapCount = 0;
  OdUInt32 pageCount = 0;
  OdUInt32 pageMapPageNumber = 0;
  OdUInt64 pageMapAddress = 0;  // absolute
  OdUInt32 sectionMapPageNumber = 0;
  OdUInt32 pageArraySize = 0;
  OdUInt32 gapArraySize = 0;
  OdUInt32 crc = 0;
};

// The fields of the fixed file header before the header block.
struct OdDwgR18FixedHeader
{
  OdUInt8 maintenanceRelease = 0;
  OdUInt32 previewAddress = 0;
  OdUInt8 writerVersion = 0;
  OdUInt8 writerMaintenance = 0;
  OdUInt16 codePage = 0;
  OdUInt32 securityFlags = 0;
  OdUInt32 summaryInfoAddress = 0;
  OdUInt32 vbaProjectAddress = 0;
  OdUInt32 appInfoAddress = 0;
};

class OdDwgR18FileController
{
public:
  enum : OdUInt32
  {
    kHeaderBlockSize = 0x6C,
    kPageMapType = 0x41630E3B,
    kSectionMapType = 0x4163003B,
    kDataPageType = 0x4163043B,
    kFileHeaderSize = 0x100,
    kPageAlignment = 32,
  };

  struct PageRecord
  {
    OdInt32 number;
    OdInt32 size;      // bytes the page occupies in the file
    OdInt64 address;   // absolute file offset
  };

  OdDwgR18FileController();
  virtual ~OdDwgR18FileController();
  OdDwgR18FileController(const OdDwgR18FileController&) = delete;
  OdDwgR18FileController& operator=(const OdDwgR18FileController&) = delete;

  // The file stream with a new reference (null while no file is open).
  virtual OdStreamBufPtr fileStream() const;
  void setFileStream(OdStreamBuf* stream) { m_pFile = stream; }

  // The 256 bytes of the format's generator (state 1, state * 214013 + 2531011, bits 16-23).
  void makeMaskSequence();
  const OdUInt8* maskSequence() const { return m_mask; }
  // XORs length (rounded down to whole words) bytes word by word with the sequence; masks and
  // unmasks alike.
  void maskHeaderBlock(OdUInt8* buffer, OdUInt32 length) const;

  OdDwgR18HeaderBlock& headerBlock() { return m_header; }
  // Unmasks the 108 raw bytes in place and parses them: 169 when the identifier is not
  // "AcFssFcAJMB", 81 when the CRC differs.
  void readHeaderBlock(OdUInt8* block);
  // Formats the fields with their CRC into the 108-byte buffer and masks it.
  void writeHeaderBlock(OdUInt8* block);

  // Page list: record 0 is the file header {0, 0x100, 0}; a page number indexes the list.
  OdUInt32 pageListSize() const { return OdUInt32(m_pages.size()); }
  // OdError_InvalidIndex for a number outside the list.
  const PageRecord& page(OdUInt32 number) const;
  // A data page: numbered with the list's current count, placed after the last record.
  OdUInt32 appendDataPage(OdInt32 size);
  // A system page: numbered with the list's current count plus one.
  OdUInt32 appendSystemPage(OdInt32 size);
  // Replaces the list by the one a page map describes: (pageArraySize + 1) records, addresses
  // running from 0x100; gap entries (negative numbers) take their size and 16 bytes more of
  // the map. 169 for a number above the array size or a map that ends inside an entry, for an
  // array size above the number of pages the open file can hold, and when the last page
  // number or its end address disagree with the header block.
  void readPageMap(const OdBinaryData& map);

  // Reads the structure of the open file: the fixed header, the header block at 0x80, the page
  // map and the section map, whose named sections become paged streams over this controller.
  // Fails as readHeaderBlock, readPageMap and readSystemPage do; 28 for a section-map page
  // number outside the page list.
  void readStructure();
  const OdDwgR18FixedHeader& fixedHeader() const { return m_fixed; }
  // The sections of the section map in its order (the empty-named one left out).
  OdUInt32 sectionCount() const { return OdUInt32(m_sections.size()); }
  OdDwgR18PagedStream* section(OdUInt32 index) const;
  // The section of that name, or null.
  OdDwgR18PagedStream* findSection(const OdString& name) const;
  // Reads the section map's head and descriptions into sections; 169 for a section count above
  // 256 or more descriptions than the map holds.
  void readSectionMap(const OdBinaryData& map);

  // Reads a system page at address: its type must be expectedType and its checksum must hold,
  // and its decompressed size may not exceed what a map of that type can need for the file's
  // pages (169 otherwise); the data is decompressed into data (5 when it does not decode to
  // its size).
  void readSystemPage(OdUInt64 address, OdUInt32 expectedType, OdBinaryData& data);
  // Pads the file to 32 bytes and writes data as a compressed system page of the given type
  // followed by its 20-byte trailer; returns the page's address.
  OdUInt64 writeSystemPage(OdUInt32 type, const OdBinaryData& data);

  // Writes padding bytes from the start of the mask sequence until the file position is a
  // multiple of n; returns the new position.
  OdUInt64 padToMultiple(OdStreamBuf& stream, OdUInt32 n) const;

  OdDwgR18Compressor& compressor() { return m_compressor; }
  OdMutex& fileLock() { return m_fileLock; }
  OdBinaryData& scratch() { return m_scratch; }
  // The page encryption, not owned; null when the drawing has none.
  OdDwgPageCrypt* pageCrypt() const { return m_pCrypt; }
  void setPageCrypt(OdDwgPageCrypt* crypt) { m_pCrypt = crypt; }
  // The drawing's password protection; the page encryption once it is keyed.
  OdDwgCryptContext& security() { return m_security; }
  // A protected drawing (security flags in the fixed header): reads "AcDb:Security" and keys
  // the page encryption, so that the password is found before any encrypted page is read.
  void readSecuritySection(OdDbDatabase* database);

private:
  OdUInt8 m_mask[256];
  OdDwgR18FixedHeader m_fixed;
  std::vector<OdDwgR18PagedStreamPtr> m_sections;
  OdDwgR18HeaderBlock m_header;
  std::vector<PageRecord> m_pages;
  OdDwgR18Compressor m_compressor;
  OdMutex m_fileLock;
  OdBinaryData m_scratch;
  OdBinaryData m_stored, m_unpacked;
  OdStreamBufPtr m_pFile;
  OdDwgPageCrypt* m_pCrypt = nullptr;
  OdDwgCryptContext m_security;
};
