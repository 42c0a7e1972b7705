// The Reed-Solomon codes, checksums, CRCs and page code against the 2007 drawings of the
// sample data: the file header block, the page map, the section map and every data page of
// every section decode and pass their checks.
#include <gtest/gtest.h>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>
#include "filers/dwg/paged2004/OdDwgR18Bytes.h"
#include "filers/dwg/paged2007/OdDwgR21Checksums.h"
#include "filers/dwg/paged2007/OdDwgR21Compressor.h"
#include "filers/dwg/paged2007/OdDwgR21DataPage.h"
#include "filers/dwg/paged2007/OdDwgR21RandomGenerator.h"
#include "filers/dwg/paged2007/OdDwgR21ReedSolomon.h"
#include "filers/dwg/paged2007/OdDwgR21SystemPage.h"
#include "tests/filers/dwg/DwgTestSupport.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDwgR21SampleFilesTestFile {

namespace {
typedef std::vector<OdUInt8> Bytes;

Bytes readFile(const std::string& path)
{
  const std::vector<unsigned char> bytes = mc_read_bytes(path);
  return Bytes(bytes.begin(), bytes.end());
}

OdUInt64 rotateLeft(OdUInt64 x, OdUInt64 n)
{
  n &= 31;
  return n ? (x << n) | (x >> (64 - n)) : x;
}

OdUInt64 round8(OdUInt64 n) { return (n + 7) & ~OdUInt64(7); }

// Reads a page map or section map page through the system-page decoder (both CRCs checked)
// and checks that its codewords, completed with the pad bytes, are the page's bytes.
Bytes readSystemPage(const Bytes& file, OdUInt64 offset, const OdDwgR21SystemPageInfo& info, OdUInt64 seed,
                     OdDwgR21Compressor& codec, const OdUInt8* pad)
{
  const OdUInt64 at = 0x480 + offset;
  const OdUInt64 length = odDwgR21SystemPageReadLength(info);
  EXPECT_LE(at + length, file.size());
  if (at + length > file.size()) return Bytes();
  Bytes data;
  // A map describes the file's pages: it is never longer than the file.
  EXPECT_EQ(eOk, dwgErrorOf([&] {
    odDwgR21DecodeSystemPage(&file[size_t(at)], length, info, seed, file.size(), codec, data);
  }));
  const OdUInt64 coded = info.repeatCount * round8(info.storedSize);
  const OdUInt32 blocks = OdUInt32((coded + 238) / 239);
  Bytes copies(static_cast<size_t>(coded));
  decodeInterleaved(copies.data(), &file[size_t(at)], OdUInt32(coded), blocks, OdDwgR21ReedSolomonCoder::systemCode());
  Bytes again(blocks * 255);
  encodeInterleaved(again.data(), copies.data(), OdUInt32(coded), OdDwgR21ReedSolomonCoder::systemCode(), pad);
  EXPECT_EQ(0, std::memcmp(again.data(), &file[size_t(at)], again.size()));
  return data;
}
}  // namespace

TEST(OdDwgR21SampleFiles, EveryPageDecodesAndPassesItsChecks)
{
  MC_REQUIRE_DATA();
  const char* files[] = {"dwg/r2007/Line.dwg", "dwg/r2007/example_2007.dwg", "dwg/r2007/sample_AC1021.dwg",
                         "dwg/r2007/ATMOS-DC22S.dwg", "dwg/r2007/Leader.dwg"};
  OdDwgR21Compressor codec;
  for (const char* name : files) {
    SCOPED_TRACE(name);
    const Bytes file = readFile(mc_data_path(name));
    ASSERT_GT(file.size(), 0x480u);
    ASSERT_EQ(0, std::memcmp(file.data(), "AC1021", 6));

    // File header block: three interleaved system codewords, exactly re-encoded by the coder.
    const OdUInt8* block = &file[0x80];
    Bytes payload(717);
    EXPECT_TRUE(decodeInterleaved(payload.data(), block, 717, 3, OdDwgR21ReedSolomonCoder::systemCode()));
    Bytes again(765);
    encodeInterleaved(again.data(), payload.data(), 717, OdDwgR21ReedSolomonCoder::systemCode(), nullptr);
    EXPECT_EQ(0, std::memcmp(again.data(), block, 765));

    const OdUInt64 key = odLe64(&payload[8]);
    OdUInt8 keys[16];
    odPutLe64(keys, key);
    odPutLe64(keys + 8, rotateLeft(key, key % 32));
    EXPECT_EQ(odLe64(&payload[0]), calcSeededCrcN(keys, 16, 0));
    const OdInt32 storedLength = OdInt32(odLe32(&payload[24]));
    const OdInt32 flag = OdInt32(odLe32(&payload[28]));
    Bytes header(272);
    if (flag == 0) {
      ASSERT_GE(storedLength, 0);
      ASSERT_LE(storedLength, 272);
      EXPECT_EQ(odLe64(&payload[16]), calcSeededCrcN2(&payload[32], OdUInt32(storedLength), 0));
      EXPECT_EQ(272u, codec.decompress(&payload[32], OdUInt32(storedLength), header.data(), 272));
    } else {
      ASSERT_EQ(-1, flag);
      ASSERT_EQ(-272, storedLength);
      EXPECT_EQ(odLe64(&payload[16]), calcSeededCrcN2(&payload[32], 272, 0));
      std::memcpy(header.data(), &payload[32], 272);
    }
    const OdUInt64 headerCrc = odLe64(&header[264]);
    odPutLe64(&header[264], 0);
    EXPECT_EQ(headerCrc, calcSeededCrcN2(header.data(), 272, 0));
    auto field = [&](size_t offset) { return odLe64(&header[offset]); };
    const OdUInt64 crcSeed = field(240);
    EXPECT_EQ(file.size(), field(8));
    // Bytes 765 to 983 of the block are the pad bytes made from the header's random seed.
    const OdDwgR21RandomGenerator random(field(256));
    EXPECT_EQ(0, std::memcmp(block + 765, random.padBytes(), 984 - 765));

    // Page map: 16-byte entries of size and id; pages lie one after another from 0x480.
    // The header-data fields of a system page, by their offsets.
    auto systemPageInfo = [&](size_t stored, size_t data, size_t storedCrc, size_t dataCrc, size_t repeat) {
      OdDwgR21SystemPageInfo info;
      info.storedSize = field(stored);
      info.dataSize = field(data);
      info.storedCrc = field(storedCrc);
      info.dataCrc = field(dataCrc);
      info.repeatCount = field(repeat);
      return info;
    };
    const OdDwgR21SystemPageInfo pageMapInfo = systemPageInfo(80, 88, 16, 128, 24);
    const OdUInt64 pageMapSeed = crcSeed ? OdDwgR21RandomGenerator::decodeSeed(field(32)) : 0;
    const Bytes pageMap = readSystemPage(file, field(56), pageMapInfo, pageMapSeed, codec, random.padBytes());
    std::vector<OdUInt64> pageOffset(size_t(field(104)) + 1, ~OdUInt64(0)), pageSize(pageOffset.size(), 0);
    OdUInt64 running = 0;
    for (size_t at = 0; at + 16 <= pageMap.size(); at += 16) {
      const OdUInt64 size = odLe64(&pageMap[at]);
      const OdInt64 id = OdInt64(odLe64(&pageMap[at + 8]));
      const OdUInt64 index = OdUInt64(id < 0 ? -id : id);
      if (index < pageOffset.size()) {
        pageOffset[size_t(index)] = running;
        pageSize[size_t(index)] = size;
      }
      running += size;
    }
    EXPECT_EQ(field(96), pageMap.size() / 16);

    // Section map, then every page of every section.
    const OdUInt64 sectionMapId = field(192);
    ASSERT_LT(sectionMapId, pageOffset.size());
    const OdDwgR21SystemPageInfo sectionMapInfo = systemPageInfo(176, 200, 208, 168, 216);
    const OdUInt64 sectionMapSeed = crcSeed ? OdDwgR21RandomGenerator::decodeSeed(field(224)) : 0;
    const Bytes sections =
        readSystemPage(file, pageOffset[size_t(sectionMapId)], sectionMapInfo, sectionMapSeed, codec, random.padBytes());
    {
      // After its codewords the page is filled with the pad bytes from their start.
      const OdUInt64 at = 0x480 + pageOffset[size_t(sectionMapId)];
      const OdUInt64 coded = ((sectionMapInfo.repeatCount * round8(sectionMapInfo.storedSize) + 238) / 239) * 255;
      const OdUInt64 size = pageSize[size_t(sectionMapId)];
      ASSERT_LE(at + size, file.size());
      for (OdUInt64 i = coded; i < size; ++i)
        ASSERT_EQ(random.padBytes()[(i - coded) % 512], file[size_t(at + i)]) << "section map byte " << i;
    }
    size_t at = 0;
    int named = 0, pagesChecked = 0;
    while (at + 64 <= sections.size()) {
      const OdUInt64 encoding = odLe64(&sections[at + 48]);
      const OdUInt64 nameLength = odLe64(&sections[at + 32]);
      const OdUInt64 pageCount = odLe64(&sections[at + 56]);
      at += 64 + size_t(nameLength);
      named += nameLength > 0;
      for (OdUInt64 p = 0; p < pageCount && at + 56 <= sections.size(); ++p, at += 56) {
        const OdUInt64 id = odLe64(&sections[at + 16]);
        const OdUInt64 dataSize = odLe64(&sections[at + 24]);
        const OdUInt64 storedSize = odLe64(&sections[at + 32]);
        const OdUInt64 checksum = odLe64(&sections[at + 40]);
        const OdUInt64 crc = odLe64(&sections[at + 48]);
        ASSERT_LT(id, pageOffset.size());
        const OdUInt64 position = 0x480 + pageOffset[size_t(id)];
        ASSERT_LE(position + pageSize[size_t(id)], file.size());
        OdDwgR21PageInfo info;
        info.dataSize = dataSize;
        info.storedSize = storedSize;
        info.checksum = checksum;
        info.crc = crc;
        OdDwgR21PageFormat format;
        format.encoding = encoding;
        format.streamVersion = field(232);
        format.crcSeed = crcSeed;
        format.pad = random.padBytes();
        Bytes data(static_cast<size_t>(dataSize));
        EXPECT_EQ(eOk, dwgErrorOf([&] {
          odDwgR21DecodeDataPage(&file[size_t(position)], OdUInt32(pageSize[size_t(id)]), info, format, codec,
                                 data.data(), OdUInt32(data.size()));
        })) << "page " << id;
        if (encoding == 4) {
          // The stored bytes up to a multiple of 8 (a fill that carries no meaning), completed
          // with the pad bytes, code to the page as it lies in the file.
          const OdUInt32 rounded = OdUInt32(round8(storedSize));
          const OdUInt32 blocks = (rounded + 250) / 251;
          Bytes stored(static_cast<size_t>(blocks) * 251);
          decodeInterleaved(stored.data(), &file[size_t(position)], OdUInt32(stored.size()), blocks,
                            OdDwgR21ReedSolomonCoder::dataCode());
          Bytes again(static_cast<size_t>(blocks) * 255);
          encodeInterleaved(again.data(), stored.data(), rounded, OdDwgR21ReedSolomonCoder::dataCode(),
                            random.padBytes());
          EXPECT_EQ(0, std::memcmp(again.data(), &file[size_t(position)], again.size())) << "page " << id;
        }
        ++pagesChecked;
      }
    }
    EXPECT_EQ(at, sections.size());
    EXPECT_EQ(field(160), OdUInt64(named + 1));  // the named sections and the closing nameless entry
    EXPECT_GT(pagesChecked, 5);
  }
}

}  // namespace odDwgR21SampleFilesTestFile
}  // namespace
