// The 2007 file header block: the sample drawings' blocks read with every check, byte errors
// corrected, each check's failure, the stored (uncompressed) form, and the pre-release layout.
#include <gtest/gtest.h>
#include <cstring>
#include <fstream>
#include <vector>
#include "filers/dwg/paged2004/OdDwgR18Bytes.h"
#include "filers/dwg/paged2007/OdDwgR21Checksums.h"
#include "filers/dwg/paged2007/OdDwgR21Compressor.h"
#include "filers/dwg/paged2007/OdDwgR21FileHeader.h"
#include "filers/dwg/paged2007/OdDwgR21ReedSolomon.h"
#include "tests/filers/dwg/DwgTestSupport.h"
#include "tests/support/test_data.h"

namespace {
DwgBytes sampleBlock(const char* name)
{
  const std::vector<unsigned char> whole = mc_read_bytes(mc_data_path(name));
  DwgBytes file(whole.begin(), whole.end());
  if (file.size() < 0x480) return DwgBytes();
  return DwgBytes(file.begin() + 0x80, file.begin() + 0x480);
}

// A block whose payload is changed by edit and coded again.
DwgBytes edited(const DwgBytes& block, const std::function<void(OdUInt8*)>& edit)
{
  DwgBytes payload(717);
  decodeInterleaved(payload.data(), block.data(), 717, 3, OdDwgR21ReedSolomonCoder::systemCode());
  edit(payload.data());
  DwgBytes out = block;
  encodeInterleaved(out.data(), payload.data(), 717, OdDwgR21ReedSolomonCoder::systemCode(), nullptr);
  return out;
}

// A pre-release block whose payload holds the stored header data with its length and flag
// (flag 0: compressed, -1: stored as it is, length -232).
DwgBytes preReleaseBlock(const OdUInt8* stored, OdUInt32 length, OdInt32 storedLength, OdInt32 flag)
{
  DwgBytes payload(717, 0);
  const OdUInt64 key = 0x0F0E0D0C0B0A0908ull;
  OdUInt8 keys[16];
  odPutLe64(keys, key);
  odPutLe64(keys + 8, key);
  odPutLe64(&payload[0], key);
  odPutLe64(&payload[8], calcSeededCrcR(keys, 16, 0));
  odPutLe32(&payload[16], OdUInt32(storedLength));
  odPutLe32(&payload[20], OdUInt32(flag));
  odPutLe64(&payload[24], calcSeededCrcN(stored, length, 0));
  std::memcpy(&payload[32], stored, length);
  DwgBytes block(1024, 0);
  encodeInterleaved(block.data(), payload.data(), 717, OdDwgR21ReedSolomonCoder::systemCode(), nullptr);
  return block;
}

OdResult readError(const DwgBytes& block, bool preRelease = false)
{
  OdDwgR21Compressor codec;
  OdDwgR21HeaderData h;
  return dwgErrorOf([&] { odDwgR21ReadFileHeaderBlock(block.data(), preRelease, codec, h); });
}
}  // namespace

TEST(OdDwgR21FileHeader, SampleBlocksReadAndTheirChecksFail)
{
  MC_REQUIRE_DATA();
  const DwgBytes block = sampleBlock("dwg/r2007/example_2007.dwg");
  ASSERT_FALSE(block.empty());
  OdDwgR21Compressor codec;
  OdDwgR21HeaderData h;
  odDwgR21ReadFileHeaderBlock(block.data(), false, codec, h);
  EXPECT_EQ(456000u, h.fileSize);
  EXPECT_GT(h.maxPageId, 0u);
  EXPECT_GT(h.sectionCount, 1u);
  EXPECT_EQ(0x20u, h.reserved112);
  // Eight damaged bytes in a row: under three per codeword, corrected.
  DwgBytes damaged = block;
  for (size_t i = 300; i < 308; ++i) damaged[i] ^= 0xFF;
  OdDwgR21HeaderData again;
  odDwgR21ReadFileHeaderBlock(damaged.data(), false, codec, again);
  EXPECT_EQ(h.pageMapOffset, again.pageMapOffset);
  EXPECT_EQ(h.randomSeed, again.randomSeed);

  struct Case
  {
    const char* what;
    std::function<void(OdUInt8*)> edit;
    OdResult expected;
  } cases[] = {
      {"key check value", [](OdUInt8* p) { p[0] ^= 1; }, eCRCDoesNotMatch},
      {"key", [](OdUInt8* p) { p[8] ^= 1; }, eCRCDoesNotMatch},
      {"stored-data CRC", [](OdUInt8* p) { p[16] ^= 1; }, eCRCDoesNotMatch},
      {"stored data", [](OdUInt8* p) { p[40] ^= 1; }, eCRCDoesNotMatch},
      {"flag 1", [](OdUInt8* p) { odPutLe32(p + 28, 1); }, eInvalidInput},
      {"length above the data size", [](OdUInt8* p) { odPutLe32(p + 24, 273); }, eInvalidInput},
      {"flag -1 with another length", [](OdUInt8* p) { odPutLe32(p + 28, 0xFFFFFFFFu); }, eInvalidInput},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, readError(edited(block, c.edit))) << c.what;

  // The same header data stored as it is (flag -1, length -272).
  const DwgBytes stored = edited(block, [&](OdUInt8* p) {
    OdUInt8 bytes[272];
    odDwgR21SerializeHeaderData(h, false, bytes);
    std::memcpy(p + 32, bytes, 272);
    odPutLe32(p + 24, OdUInt32(-272));
    odPutLe32(p + 28, 0xFFFFFFFFu);
    odPutLe64(p + 16, calcSeededCrcN2(p + 32, 272, 0));
  });
  OdDwgR21HeaderData plain;
  odDwgR21ReadFileHeaderBlock(stored.data(), false, codec, plain);
  EXPECT_EQ(h.pageMapOffset, plain.pageMapOffset);
  EXPECT_EQ(h.sectionMapId, plain.sectionMapId);
  EXPECT_EQ(h.headerCrc, plain.headerCrc);
}

TEST(OdDwgR21FileHeader, PreReleaseLayoutHasNoSeeds)
{
  OdDwgR21HeaderData h;
  h.fileSize = 0x12345;
  h.pageMapId = 7;
  h.pageMapOffset = 0x800;
  h.sectionMapId = 9;
  h.sectionMapRepeatCount = 3;
  h.pageMapStoredCrc = 0x1122334455667788ull;
  h.crcSeed = 55;  // not in this layout: reads as 0
  OdUInt8 data[232];
  h.headerCrc = 0;
  odDwgR21SerializeHeaderData(h, true, data);
  h.headerCrc = calcSeededCrcN(data, 232, 0);
  odDwgR21SerializeHeaderData(h, true, data);
  const DwgBytes block = preReleaseBlock(data, 232, -232, -1);
  OdDwgR21Compressor codec;
  OdDwgR21HeaderData back;
  odDwgR21ReadFileHeaderBlock(block.data(), true, codec, back);
  EXPECT_EQ(0x12345u, back.fileSize);
  EXPECT_EQ(7u, back.pageMapId);
  EXPECT_EQ(0x800u, back.pageMapOffset);
  EXPECT_EQ(9u, back.sectionMapId);
  EXPECT_EQ(3u, back.sectionMapRepeatCount);
  EXPECT_EQ(h.pageMapStoredCrc, back.pageMapStoredCrc);
  EXPECT_EQ(0u, back.crcSeed);
  EXPECT_EQ(0u, back.streamVersion);
  EXPECT_EQ(0u, back.pageMapSeed());
  // Read with the release layout, the same block fails its key check.
  EXPECT_EQ(eCRCDoesNotMatch, readError(block, false));
}

TEST(OdDwgR21FileHeader, CompressedHeaderDataMustDecodeWhole)
{
  // Pre-release header data whose last field is 0, compressed without that field: it decodes to
  // 224 of the 232 bytes, and the zeros of a short decode would match the data and its CRC.
  OdDwgR21HeaderData h;
  h.fileSize = 0x4000;
  h.pageMapId = 3;
  h.sectionMapRepeatCount = 0;
  OdUInt8 data[232];
  h.headerCrc = 0;
  odDwgR21SerializeHeaderData(h, true, data);
  h.headerCrc = calcSeededCrcN(data, 232, 0);
  odDwgR21SerializeHeaderData(h, true, data);
  OdDwgR21Compressor codec;
  for (OdUInt32 coded : {232u, 224u}) {
    OdBinaryData packed;
    codec.compress(data, coded, packed);
    ASSERT_LE(packed.length(), 232u);
    const DwgBytes block = preReleaseBlock(packed.getPtr(), packed.length(), OdInt32(packed.length()), 0);
    EXPECT_EQ(coded == 232 ? eOk : eInvalidInput, readError(block, true)) << coded;
  }
}
