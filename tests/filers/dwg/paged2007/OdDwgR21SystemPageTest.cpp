// 2007-format system pages: the page size chosen for an estimate, write-then-read with and
// without compression and seeds, the repeat count, and damaged or short pages.
#include <gtest/gtest.h>
#include <vector>
#include "filers/dwg/paged2007/OdDwgR21Checksums.h"
#include "filers/dwg/paged2007/OdDwgR21Compressor.h"
#include "filers/dwg/paged2007/OdDwgR21RandomGenerator.h"
#include "filers/dwg/paged2007/OdDwgR21SystemPage.h"
#include "tests/filers/dwg/DwgTestSupport.h"

namespace {
// A limit on the map data that no page of these tests reaches.
const OdUInt64 kNoLimit = OdUInt64(1) << 20;
}  // namespace

TEST(OdDwgR21SystemPage, PageSizeFromTheEstimate)
{
  struct Case
  {
    OdUInt64 estimate;
    OdUInt32 size;
  } cases[] = {
      {0, 1024},
      {100, 1024},     // s = 208: one codeword, below 1024
      {478, 1280},     // s = 960: 5 codewords = 1275, rounded up to 32
      {1000, 2304},    // s = 2000: 9 codewords = 2295
      {0x1000, 8928},  // s = 8192: 35 codewords = 8925
  };
  for (const Case& c : cases) EXPECT_EQ(c.size, odDwgR21SystemPageSize(c.estimate)) << c.estimate;
}

TEST(OdDwgR21SystemPage, WriteThenRead)
{
  const OdDwgR21RandomGenerator random(0xABCDEF);
  OdDwgR21Compressor codec;
  struct Case
  {
    const char* what;
    DwgBytes data;
    OdUInt64 seed;
  } cases[] = {
      {"compressible map", DwgBytes(800, 0), 0},
      {"incompressible map, seeded", dwgRandomBytes(600, 1), 0x155},
      {"short map", dwgRandomBytes(5, 2), 3},
  };
  for (const Case& c : cases) {
    const OdUInt32 size = odDwgR21SystemPageSize(c.data.size());
    DwgBytes page;
    OdDwgR21SystemPageInfo info;
    odDwgR21EncodeSystemPage(c.data.data(), OdUInt32(c.data.size()), size, c.seed, random.padBytes(), codec, page, info);
    ASSERT_EQ(size, page.size()) << c.what;
    EXPECT_EQ(c.data.size(), info.dataSize);
    EXPECT_LE(info.storedSize, info.dataSize);
    // As many copies as the codewords of the page hold.
    const OdUInt64 m8 = (info.storedSize + 7) & ~7ull;
    EXPECT_EQ((size / 255) * 239 / m8, info.repeatCount) << c.what;
    EXPECT_LE(odDwgR21SystemPageReadLength(info), size);
    DwgBytes back;
    odDwgR21DecodeSystemPage(page.data(), page.size(), info, c.seed, kNoLimit, codec, back);
    EXPECT_EQ(c.data, back) << c.what;
    // Eight damaged bytes in a row are spread over the codewords and corrected.
    DwgBytes damaged = page;
    for (size_t i = 10; i < 18; ++i) damaged[i] ^= 0xFF;
    back.clear();
    odDwgR21DecodeSystemPage(damaged.data(), damaged.size(), info, c.seed, kNoLimit, codec, back);
    EXPECT_EQ(c.data, back) << c.what;
    // The wrong seed, a wrong CRC, too few bytes.
    EXPECT_EQ(eCRCDoesNotMatch, dwgErrorOf([&] {
                odDwgR21DecodeSystemPage(page.data(), page.size(), info, c.seed + 1, kNoLimit, codec, back);
              })) << c.what;
    OdDwgR21SystemPageInfo wrong = info;
    wrong.dataCrc ^= 1;
    EXPECT_EQ(eCRCDoesNotMatch,
              dwgErrorOf([&] {
                odDwgR21DecodeSystemPage(page.data(), page.size(), wrong, c.seed, kNoLimit, codec, back);
              }));
    EXPECT_EQ(eInvalidInput, dwgErrorOf([&] {
                odDwgR21DecodeSystemPage(page.data(), 100, info, c.seed, kNoLimit, codec, back);
              }));
  }
  // A page too small for one copy of its data.
  const DwgBytes big = dwgRandomBytes(2000, 3);
  DwgBytes page;
  OdDwgR21SystemPageInfo info;
  EXPECT_EQ(eInvalidInput, dwgErrorOf([&] {
              odDwgR21EncodeSystemPage(big.data(), 2000, 1024, 0, random.padBytes(), codec, page, info);
            }));
}

TEST(OdDwgR21SystemPage, DataSizesAreBoundedAndFilled)
{
  const OdDwgR21RandomGenerator random(0x77);
  OdDwgR21Compressor codec;
  const DwgBytes data(800, 5);
  const OdUInt32 size = odDwgR21SystemPageSize(data.size());
  DwgBytes page;
  OdDwgR21SystemPageInfo info;
  odDwgR21EncodeSystemPage(data.data(), OdUInt32(data.size()), size, 0, random.padBytes(), codec, page, info);
  ASSERT_LT(info.storedSize, info.dataSize);
  // The same stored data described as 1600 bytes whose last 800 are zeros, CRC and all.
  DwgBytes padded = data;
  padded.resize(1600, 0);
  OdDwgR21SystemPageInfo longer = info;
  longer.dataSize = 1600;
  longer.dataCrc = calcSeededCrcR(padded.data(), 1600, 0);
  // A data size of 32 MiB, far above what the caller's map can need.
  OdDwgR21SystemPageInfo huge = info;
  huge.dataSize = OdUInt64(1) << 25;
  struct Case
  {
    const char* what;
    OdDwgR21SystemPageInfo info;
    OdUInt64 maxDataSize;
    OdResult expected;
  } cases[] = {
      {"the page as written", info, 800, eOk},
      {"a data size above the caller's limit", info, 799, eInvalidInput},
      {"a data size far above the caller's limit", huge, kNoLimit, eInvalidInput},
      {"a data size the stored bytes do not fill", longer, kNoLimit, eInvalidInput},
  };
  for (const Case& c : cases) {
    DwgBytes back;
    EXPECT_EQ(c.expected, dwgErrorOf([&] {
      odDwgR21DecodeSystemPage(page.data(), page.size(), c.info, 0, c.maxDataSize, codec, back);
    })) << c.what;
  }
}
