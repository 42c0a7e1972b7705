// OdDwgR21FileController: everything a 2007-format file needs below its sections: the file
// stream, the fixed header, the header data, the page table, the sections in map order, the
// page code and the random generator with its pad bytes; with the reading of the header block,
// the page map and the section map, and the writing of pages, maps and header blocks.
#pragma once
#include <memory>
#include <vector>
#include "database/core/host/OdDbReleaseCodes.h"
#include "filers/dwg/OdDwgCryptContext.h"
#include "filers/dwg/paged2007/OdDwgR21Compressor.h"
#include "filers/dwg/paged2007/OdDwgR21FileHeader.h"
#include "filers/dwg/paged2007/OdDwgR21RandomGenerator.h"
#include "filers/dwg/paged2007/OdDwgR21SystemPage.h"
#include "platform/sync/OdMutex.h"
#include "runtime/OdStreamBuf.h"

class OdDbDatabase;
class OdDwgR21FileSection;
typedef OdSmartPtr<OdDwgR21FileSection> OdDwgR21FileSectionPtr;

// The fields of the fixed header (the first 0x30 bytes of the file).
struct OdDwgR21FixedHeader
{
  OdUInt8 maintenanceRelease = 0;
  OdUInt32 previewAddress = 0;
  OdUInt8 writerVersion = 29;
  OdUInt8 writerMaintenance = 6;
  OdUInt16 codePage = 0;
  OdUInt32 securityFlags = 0;  // bit 0: data sections encrypted; bit 1: property sections
  OdUInt32 summaryInfoAddress = 0;
  OdUInt32 vbaProjectAddress = 0;
  OdUInt32 appInfoAddress = 0;
};

class OdDwgR21FileController
{
public:
  enum : OdUInt32 {
    kFixedHeaderSize = 0x80,
    kReadFixedHeaderSize = 0x30,
    kHeaderBlockOffset = 0x80,
    kPageAreaOffset = 0x480,  // page offsets count from here
    kPageAlignment = 32,
    kReservedPageSize = 1024,
  };

  // A page of the page table; id 0 marks an unused slot, a negative id a page not in use.
  struct PageEntry
  {
    OdInt64 id = 0;
    OdUInt64 offset = 0;  // page offset (file position less 0x480)
    OdUInt64 size = 0;    // bytes the page takes in the file
  };

  // The random generator is seeded from the current time.
  OdDwgR21FileController();
  virtual ~OdDwgR21FileController();
  OdDwgR21FileController(const OdDwgR21FileController&) = delete;
  OdDwgR21FileController& operator=(const OdDwgR21FileController&) = delete;

  // The file stream (borrowed reference kept while the controller lives).
  OdStreamBuf* fileStream() const { return m_pFile.get(); }
  void setFileStream(OdStreamBuf* stream) { m_pFile = stream; }
  // 26 for "AC701a", 27 for "AC1021".
  OdInt32 fileVersion() const { return m_fileVersion; }
  void setFileVersion(OdInt32 version) { m_fileVersion = version; }
  bool isPreRelease() const { return m_fileVersion == kDbRelease2007Early; }
  OdDwgR21FixedHeader& fixedHeader() { return m_fixed; }
  const OdDwgR21FixedHeader& fixedHeader() const { return m_fixed; }
  OdDwgR21HeaderData& headerData() { return m_header; }
  const OdDwgR21HeaderData& headerData() const { return m_header; }
  OdDwgR21RandomGenerator& random() { return m_random; }
  OdDwgR21Compressor& compressor() { return m_compressor; }
  // The drawing's page encryption (not owned; null without a password).
  OdDwgPageCrypt* pageCrypt() const { return m_pCrypt; }
  void setPageCrypt(OdDwgPageCrypt* crypt) { m_pCrypt = crypt; }
  // The drawing's password protection; the page encryption once it is keyed.
  OdDwgCryptContext& security() { return m_security; }
  // A protected drawing (security flags in the fixed header): reads "AcDb:Security" and keys
  // the page encryption, so that the password is found before any encrypted page is read.
  void readSecuritySection(OdDbDatabase* database);

  // ---- reading ----
  // The fixed header: 42 for a version text other than "AC1021" or "AC701a".
  void readFixedHeader();
  // The header block at 0x80 (fails as odDwgR21ReadFileHeaderBlock does); re-seeds the random
  // generator from the file.
  void readFileHeader();
  // The page table from the page map: 5 for map data that is no whole number of entries, for a
  // largest page id beyond what the file can hold or a page size beyond the file; 28 for an id
  // above the largest page id.
  void readPageMap();
  // The sections of the section map (entries without a name are skipped); 28 when the map's
  // page is not in the page table, the failures of readSystemPage and of the entries.
  void readSectionMap();
  // readFixedHeader, readFileHeader, readPageMap and readSectionMap.
  void readStructure();
  // A system page at the page offset (decoded and checked; map data no longer than the file).
  void readSystemPage(OdUInt64 pageOffset, const OdDwgR21SystemPageInfo& info, OdUInt64 seed,
                      std::vector<OdUInt8>& data);
  // 28 for an id outside the table or an unused slot.
  const PageEntry& pageById(OdUInt64 id) const;
  OdUInt64 pageTableSize() const { return m_table.size(); }
  // The page records in page map order.
  const std::vector<PageEntry>& pageRecords() const { return m_records; }
  // The bytes of a page as they lie in the file, read under the file lock; 28 as pageById, 46
  // for a page that does not lie inside the file.
  void readPage(OdUInt64 id, std::vector<OdUInt8>& bytes);

  // ---- sections ----
  OdUInt32 sectionCount() const { return OdUInt32(m_sections.size()); }
  OdDwgR21FileSection* section(OdUInt32 index) const;
  // Null when the file has no section of that name.
  OdDwgR21FileSection* findSection(const OdString& name) const;
  // A new empty section bound to this controller, appended to the dictionary.
  OdDwgR21FileSection* addSection(const OdString& name, OdUInt64 hashCode, OdUInt64 pageSize,
                                  OdUInt64 encryption, OdUInt64 encoding, bool compressed);

  // ---- writing ----
  // 0x480 zero bytes and the two reserved pages of the page map copies (ids 1 and 2).
  void beginFile();
  // Appends the bytes at the end of the file, padded with pad bytes to a multiple of 32, as
  // the next page record; its id.
  OdUInt64 writePage(const OdUInt8* bytes, OdUInt32 count);
  // The page of pageSize bytes holding data, and the header-data fields describing it.
  void writeSystemPage(const std::vector<OdUInt8>& data, OdUInt32 pageSize, OdUInt64 seed,
                       std::vector<OdUInt8>& page, OdDwgR21SystemPageInfo& info);
  // After the sections' last pages: the section map (twice), the page map (in the reserved
  // pages or in two appended ones), both header blocks and the fixed header.
  void finishFile();

private:
  void writeSectionMap();
  void writePageMap();
  void writeFileHeader();
  void writeFixedHeader();
  OdUInt64 fileLength() const;

  OdStreamBufPtr m_pFile;
  OdInt32 m_fileVersion = 27;
  OdDwgR21FixedHeader m_fixed;
  OdDwgR21HeaderData m_header;
  OdDwgR21RandomGenerator m_random;
  OdDwgR21Compressor m_compressor;
  OdDwgPageCrypt* m_pCrypt = nullptr;
  OdDwgCryptContext m_security;
  OdMutex m_fileLock;                // the file stream's seek and read of a page
  std::vector<PageEntry> m_records;  // page map order
  std::vector<PageEntry> m_table;    // indexed by the absolute page id
  std::vector<OdDwgR21FileSectionPtr> m_sections;
};
