// The search of a 2004 or 2010 file for its data pages: in sample files it finds every section
// as the maps give it; over a file of small pages that each decode to a whole page it stops
// at its budget, and what it keeps stays a bounded multiple of the file.
#include <cstring>
#include "filers/dwg/OdStreamWithCrc.h"
#include "filers/dwg/paged2004/OdDwgR18Compressor.h"
#include "filers/dwg/recover/OdDwgR18PageScan.h"
#include "tests/filers/dwg/recover/DwgRecoverTestSupport.h"

namespace {
// The file header of the sample, then as many pages of the section as fit in the size, each
// a whole page of zeros compressed, with its checksums right, at the section offset the
// start gives for its number.
DwgBytes zeroPages(const DwgBytes& sample, size_t size, OdUInt64 (*start)(OdUInt64))
{
  DwgBytes bytes(sample.begin(), sample.begin() + OdDwgR18FileController::kFileHeaderSize);
  OdDwgR18Compressor codec;
  const std::vector<OdUInt8> zeros(0x7400, 0);
  OdBinaryData packed;
  codec.compress(zeros.data(), OdUInt32(zeros.size()), packed);
  const size_t pageBytes = (32 + packed.length() + 31) & ~size_t(31);
  bytes.resize(size, 0);
  OdFlatMemStreamPtr stream = OdFlatMemStream::createNew(bytes.data(), bytes.size());
  OdUInt64 n = 0;
  for (size_t at = OdDwgR18FileController::kFileHeaderSize; at + pageBytes <= size; at += pageBytes, ++n) {
    OdDwgR18PagedStream::PageHeader header;
    header.type = OdDwgR18FileController::kDataPageType;
    header.sectionId = 1;
    header.dataSize = packed.length();
    header.pageSize = OdUInt32(pageBytes);
    header.start = start(n);
    header.dataChecksum = pageChecksum(0, packed.getPtr(), packed.length());
    header.headerChecksum = OdDwgR18PagedStream::headerChecksum(header, header.dataChecksum);
    OdDwgR18PagedStream::writePageHeader(*stream, at, header);
    std::memcpy(bytes.data() + at + 32, packed.getPtr(), packed.length());
  }
  return bytes;
}
}  // namespace

TEST(OdDwgR18PageScan, SampleFilesGiveTheirSectionsAsTheMapsDo)
{
  MC_REQUIRE_DATA();
  for (const char* name : {"dwg/r2004/Arc.dwg", "dwg/r2004/material.dwg", "dwg/r2010/example_2010.dwg"}) {
    SCOPED_TRACE(name);
    DwgBytes bytes = dwgFileBytes(mc_data_path(name));
    ASSERT_FALSE(bytes.empty());
    DwgBytes scratch = bytes;
    R18ReadFile mapped(scratch);
    ASSERT_EQ(eOk, mapped.readAll());
    OdFlatMemStreamPtr stream = OdFlatMemStream::createNew(bytes.data(), bytes.size());
    OdDwgR18Compressor codec;
    OdDwgR18PageScan scan(*stream, codec);
    scan.findPages();
    EXPECT_FALSE(scan.budgetSpent());
    EXPECT_LE(scan.work(), 8 * OdUInt64(bytes.size()) + (OdUInt64(1) << 20));
    int compared = 0;
    for (const char* section : {"AcDb:Header", "AcDb:Classes", "AcDb:Handles", "AcDb:AcDbObjects"}) {
      OdDwgR18PagedStream* s = mapped.controller.findSection(OdString(section, 0));
      ASSERT_NE(nullptr, s) << section;
      OdBinaryData copy;
      ASSERT_TRUE(scan.copySection(s->sectionId(), copy)) << section;
      const DwgBytes expected = mapped.sectionBytes(section);
      ASSERT_GE(copy.length(), expected.size()) << section;
      EXPECT_EQ(0, std::memcmp(copy.getPtr(), expected.data(), expected.size())) << section;
      ++compared;
    }
    EXPECT_EQ(4, compared);
  }
}

TEST(OdDwgR18PageScan, WorkAndCopiesOfAFileOfSmallPagesStayBounded)
{
  MC_REQUIRE_DATA();
  const DwgBytes sample = dwgFileBytes(mc_data_path("dwg/r2004/Arc.dwg"));
  ASSERT_FALSE(sample.empty());
  const size_t size = size_t(1) << 20;
  struct Case
  {
    const char* name;
    OdUInt64 (*start)(OdUInt64);
  };
  const Case cases[] = {
      {"every page at offset 0", [](OdUInt64) { return OdUInt64(0); }},
      {"one page after the other", [](OdUInt64 n) { return n * 0x7400; }},
      {"pages far apart", [](OdUInt64 n) { return n * 0x7400 * 1000; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DwgBytes bytes = zeroPages(sample, size, c.start);
    OdFlatMemStreamPtr stream = OdFlatMemStream::createNew(bytes.data(), bytes.size());
    OdDwgR18Compressor codec;
    OdDwgR18PageScan scan(*stream, codec);
    scan.findPages();
    // Each page decodes to 0x7400 bytes from less than 200: the search ends at its budget.
    EXPECT_TRUE(scan.budgetSpent());
    EXPECT_LE(scan.work(), 24 * OdUInt64(size));
    EXPECT_LE(scan.placesTried(), size / 32);
    EXPECT_LE(scan.sectionStarts().size(), 1u);
    OdBinaryData copy;
    EXPECT_TRUE(scan.copySection(1, copy));
    EXPECT_LE(OdUInt64(copy.length()), 40 * OdUInt64(size));
    EXPECT_LE(scan.work(), 60 * OdUInt64(size));
  }
}
