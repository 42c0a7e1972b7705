// Recovery of 2004 files whose maps are refused: the search of the file for its pages reads a
// bounded multiple of the file however many page headers it holds, and the defects recovery
// repairs go to the audit object's counts.
#include <cstring>
#include "tests/filers/dwg/recover/DwgRecoverTestSupport.h"

namespace {
// A stream over bytes that counts the bytes read from it.
class ReadCountingStream : public OdStreamBuf
{
public:
  explicit ReadCountingStream(const DwgBytes& bytes) : m_bytes(bytes) {}
  void addRef() override {}
  void release() override {}
  OdUInt64 length() override { return m_bytes.size(); }
  OdUInt64 tell() override { return m_position; }
  OdUInt64 seek(OdInt64 offset, OdInt32 origin) override
  {
    const OdInt64 base = origin == kOdSeekFromCurrent ? OdInt64(m_position)
                         : origin == kOdSeekFromEnd   ? OdInt64(m_bytes.size())
                                                      : 0;
    if (base + offset < 0 || OdUInt64(base + offset) > m_bytes.size()) throw OdError(eUnexpectedEndOfFile);
    m_position = OdUInt64(base + offset);
    return m_position;
  }
  void getBytes(void* buffer, OdUInt32 count) override
  {
    if (count > m_bytes.size() - m_position) throw OdError(eUnexpectedEndOfFile);
    std::memcpy(buffer, m_bytes.data() + m_position, count);
    m_position += count;
    m_read += count;
  }
  OdUInt64 bytesRead() const { return m_read; }

private:
  const DwgBytes& m_bytes;
  OdUInt64 m_position = 0;
  OdUInt64 m_read = 0;
};

// The file header of the sample, whose page map address is then moved past the end (so that
// the maps are refused), followed by masked data page headers at every 32-byte step up to
// the size, each claiming dataSize bytes of data (0: the rest of the file) whose checksums
// are wrong.
DwgBytes looseHeaders(const DwgBytes& sample, size_t size, OdUInt32 dataSize)
{
  DwgBytes bytes(sample.begin(), sample.begin() + OdDwgR18FileController::kFileHeaderSize);
  r18EditHeaderBlock(bytes, [&](OdDwgR18HeaderBlock& h) { h.pageMapAddress = size + 0x1000; });
  bytes.resize(size, 0);
  OdFlatMemStreamPtr stream = OdFlatMemStream::createNew(bytes.data(), bytes.size());
  for (size_t at = OdDwgR18FileController::kFileHeaderSize; at + 32 <= size; at += 32) {
    OdDwgR18PagedStream::PageHeader header;
    header.type = OdDwgR18FileController::kDataPageType;
    header.sectionId = 1;
    header.dataSize = dataSize ? dataSize : OdUInt32(size - at - 32);
    header.pageSize = 32;
    header.headerChecksum = 0x12345678;
    OdDwgR18PagedStream::writePageHeader(*stream, at, header);
  }
  return bytes;
}
}  // namespace

// A megabyte of page headers that each claim much data: recovery reads a bounded multiple of
// the file (the search has a budget, and a header claiming more than a page can hold is not
// read further), says when the search was cut short and ends in a code.
TEST_F(DwgWriterTest, PagedRecoveryReadsABoundedMultipleOfAFileOfPageHeaders)
{
  MC_REQUIRE_DATA();
  const DwgBytes sample = dwgFileBytes(mc_data_path("dwg/r2004/Arc.dwg"));
  ASSERT_FALSE(sample.empty());
  const size_t size = size_t(1) << 20;
  struct Case
  {
    const char* name;
    OdUInt32 dataSize;
    bool cutShort;  // the search ends at its budget (a claim beyond a page is refused unread)
  };
  for (const Case& c :
       {Case{"each claims the rest of the file", 0, false}, Case{"each claims a largest page", 0x7400, true}}) {
    SCOPED_TRACE(c.name);
    const DwgBytes bytes = looseHeaders(sample, size, c.dataSize);
    ReadCountingStream stream(bytes);
    RealDb db(false);
    DwgRecordingAudit audit;
    EXPECT_EQ(eRecoveryFailed,
              dwgErrorOf([&] { odDbReadStream(db.db(), &stream, false, &audit, OdString(), false); }));
    EXPECT_TRUE(audit.hasInfo("Recovery failed."));
    // A search that ends at its budget says so.
    EXPECT_EQ(c.cutShort, audit.hasError("Unable to recover address of section Sections||Skip"));
    EXPECT_LE(stream.bytesRead(), 24 * OdUInt64(size));
  }
}

// A 2004 drawing whose section map fails its checksum is read from its pages; the refused map
// is an error found and fixed, in the audit object's counts and in its lines.
TEST_F(DwgWriterTest, PagedRecoveryCountsTheRefusedMapAsAnErrorFixed)
{
  MC_REQUIRE_DATA();
  DwgBytes bytes = dwgFileBytes(mc_data_path("dwg/r2004/Arc.dwg"));
  ASSERT_FALSE(bytes.empty());
  {
    DwgBytes scratch = bytes;
    R18ReadFile file(scratch);
    ASSERT_EQ(eOk, file.readStructure());
    const OdUInt64 map = OdUInt64(file.controller.page(file.controller.headerBlock().sectionMapPageNumber).address);
    bytes[size_t(map) + 24] ^= 0x5A;  // in the map's compressed data
  }
  RealDb db(false);
  DwgRecordingAudit audit;
  OdStreamBufPtr stream = dwgStreamOver(bytes);
  ASSERT_EQ(eOk, dwgErrorOf([&] { odDbReadStream(db.db(), stream.get(), false, &audit, OdString(), false); }));
  EXPECT_TRUE(audit.hasError("Sections||Reconstruct"));
  EXPECT_GE(audit.numErrors(), 1);
  EXPECT_GE(audit.numFixes(), 1);
  EXPECT_LE(audit.numFixes(), audit.numErrors());
}
