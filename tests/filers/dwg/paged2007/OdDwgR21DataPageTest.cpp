// 2007-format data pages: write-then-read in every storage form, byte errors that the data
// code corrects, and the failures of a damaged, mislabelled or undecryptable page.
#include <gtest/gtest.h>
#include <vector>
#include "filers/dwg/paged2004/OdDwgR18FileController.h"
#include "filers/dwg/paged2007/OdDwgR21Checksums.h"
#include "filers/dwg/paged2007/OdDwgR21Compressor.h"
#include "filers/dwg/paged2007/OdDwgR21DataPage.h"
#include "filers/dwg/paged2007/OdDwgR21RandomGenerator.h"
#include "tests/filers/dwg/DwgTestSupport.h"

namespace {

// Of each 64 bytes the first 40 repeat a cycle of five values and the other 24 stay random, so a
// page holds both matches and literal runs. The cycle follows the absolute index: byte 64 starts
// again at 64 % 5 = 4.
DwgBytes pageData(size_t n, unsigned seed)
{
  DwgBytes d = dwgRandomBytes(n, seed);
  for (size_t i = 0; i < n; ++i)
    if (i % 64 < 40) d[i] = OdUInt8(i % 5);  // compressible in part
  return d;
}

// info and stored are outputs that each call overwrites; callers inspect them or damage copies of
// them. The read buffer takes its size from info.dataSize, so a wrong size there shows up as
// unequal data.
DwgBytes roundTrip(const DwgBytes& data, const OdDwgR21PageFormat& format, OdDwgR21PageInfo& info, DwgBytes& stored)
{
  OdDwgR21Compressor codec;
  odDwgR21EncodeDataPage(data.data(), OdUInt32(data.size()), format, codec, stored, info);
  DwgBytes back(static_cast<size_t>(info.dataSize));
  odDwgR21DecodeDataPage(stored.data(), OdUInt32(stored.size()), info, format, codec, back.data(),
                         OdUInt32(back.size()));
  return back;
}
}  // namespace

TEST(OdDwgR21DataPage, WriteThenReadInEveryForm)
{
  const OdDwgR21RandomGenerator random(0x0102030405060708ull);
  DwgXorCrypt crypt;
  struct Case
  {
    const char* what;
    OdUInt64 encoding, streamVersion;
    bool compressed, encrypted;
  } cases[] = {
      {"interleaved, compressed", 4, 0x60100, true, false},
      {"interleaved, stored", 4, 0x60100, false, false},
      {"appended parity", 1, 0x60100, false, false},
      {"no parity in older streams", 1, 0x60000, false, false},
      {"interleaved, compressed, encrypted", 4, 0x60100, true, true},
  };
  for (const Case& c : cases) {
    for (size_t size : {size_t(0), size_t(1), size_t(251), size_t(1000), size_t(0xF800)}) {
      OdDwgR21PageFormat format;
      format.encoding = c.encoding;
      format.streamVersion = c.streamVersion;
      format.compressed = c.compressed;
      format.encrypted = c.encrypted;
      format.crypt = &crypt;
      format.crcSeed = 77;
      format.pad = random.padBytes();
      const DwgBytes data = pageData(size, unsigned(size));
      OdDwgR21PageInfo info;
      DwgBytes stored;
      EXPECT_EQ(data, roundTrip(data, format, info, stored)) << c.what << " " << size;
      // The CRC fills only the low half of the 64-bit field.
      EXPECT_EQ(0u, info.checksum >> 32);
      // Small inputs need not shrink: the compressor puts a 4-byte header before a first run of 1
      // to 7 bytes.
      if (c.compressed && size >= 1000) {
        EXPECT_LT(info.storedSize, info.dataSize) << c.what;
      }
      if (!c.compressed) {
        EXPECT_EQ(info.dataSize, info.storedSize) << c.what;
      }
    }
  }
}

TEST(OdDwgR21DataPage, CorrectableErrorsAndFailures)
{
  const OdDwgR21RandomGenerator random(9);
  DwgXorCrypt crypt;
  OdDwgR21PageFormat format;
  format.pad = random.padBytes();
  format.crcSeed = 5;
  const DwgBytes data = pageData(3000, 4);
  OdDwgR21PageInfo info;
  DwgBytes stored;
  ASSERT_EQ(data, roundTrip(data, format, info, stored));
  OdDwgR21Compressor codec;
  DwgBytes back(data.size());
  // format and back are captured by reference, so later changes to format apply to every decode
  // after them. The page and its info are passed in, so that each can be damaged separately.
  auto decode = [&](const DwgBytes& page, const OdDwgR21PageInfo& i) {
    return dwgErrorOf([&] {
      odDwgR21DecodeDataPage(page.data(), OdUInt32(page.size()), i, format, codec, back.data(), OdUInt32(back.size()));
    });
  };
  // Two damaged bytes in each codeword are corrected.
  const size_t blocks = stored.size() / 255;
  DwgBytes damaged = stored;
  for (size_t j = 0; j < blocks; ++j) {
    // Codewords are interleaved: byte k of codeword j lies at j + k * blocks. These two lines hit
    // bytes 0 and 100 of each one; with 5 blocks, codeword 2 is changed at 2 and 502.
    damaged[j] ^= 0x5A;
    damaged[j + blocks * 100] ^= 0xA5;
  }
  EXPECT_EQ(eOk, decode(damaged, info));
  // back began as zeros and only decode writes to it, so equality shows that the damaged page
  // itself was repaired.
  EXPECT_EQ(data, back);
  // More errors than the code corrects reach the CRC.
  for (size_t j = 0; j < 3; ++j) damaged[j * blocks] ^= 0x11;
  // Codeword 0 now has four wrong bytes, 0, 1, 2 and 100, since 0x5A ^ 0x11 is still not zero.
  EXPECT_EQ(eCRCDoesNotMatch, decode(damaged, info));
  OdDwgR21PageInfo wrong = info;
  wrong.checksum ^= 1;
  EXPECT_EQ(eCRCDoesNotMatch, decode(stored, wrong));
  wrong = info;
  // The low 32 bits still match here, so the refusal shows that the high half is compared too.
  wrong.checksum |= OdUInt64(1) << 32;
  EXPECT_EQ(eCRCDoesNotMatch, decode(stored, wrong));
  wrong = info;
  wrong.crc ^= 1;
  EXPECT_EQ(eCRCDoesNotMatch, decode(stored, wrong));
  // Dropping 255 bytes removes one codeword's length. The short page is refused for its size, not
  // as a CRC mismatch.
  EXPECT_EQ(eInvalidInput, decode(DwgBytes(stored.begin(), stored.end() - 255), info));
  wrong = info;
  wrong.dataSize = info.storedSize - 1;  // stored data larger than the page
  EXPECT_EQ(eInvalidInput, decode(stored, wrong));
  // Encryption refused either way.
  format.encrypted = true;
  format.crypt = &crypt;
  ASSERT_EQ(data, roundTrip(data, format, info, stored));
  // Refusal starts only after a good encrypted page exists, so the next decode fails in decryption
  // alone.
  crypt.refuse = true;
  EXPECT_EQ(eHostAppCannotDecryptData, decode(stored, info));
  EXPECT_EQ(eHostAppCannotDecryptData, dwgErrorOf([&] { roundTrip(data, format, info, stored); }));
  // A missing crypt object gives the same code as a refusing one; the page is not written
  // unencrypted instead.
  format.crypt = nullptr;
  EXPECT_EQ(eHostAppCannotDecryptData, dwgErrorOf([&] { roundTrip(data, format, info, stored); }));
}

TEST(OdDwgR21DataPage, TheDataMustFitTheCallersBufferAndFillItsSize)
{
  const OdDwgR21RandomGenerator random(11);
  OdDwgR21PageFormat format;
  format.pad = random.padBytes();
  format.crcSeed = 3;
  OdDwgR21Compressor codec;
  // 100 equal bytes, compressed; then the same stored page described as 200 bytes whose last
  // 100 are zeros, checksum and all.
  const DwgBytes data(100, 7);
  OdDwgR21PageInfo info;
  DwgBytes stored;
  odDwgR21EncodeDataPage(data.data(), OdUInt32(data.size()), format, codec, stored, info);
  // The last case needs a compressed page, whose stream itself ends after 100 bytes of output.
  ASSERT_LT(info.storedSize, info.dataSize);
  DwgBytes padded = data;
  padded.resize(200, 0);
  OdDwgR21PageInfo longer = info;
  longer.dataSize = 200;
  // The checksum is made to match 100 sevens followed by 100 zeros. A decoder that left the tail
  // of a zeroed buffer untouched would pass it, so only a check of the decompressed length can
  // refuse this page.
  longer.checksum = calcPageChecksum(padded.data(), 200, format.crcSeed);
  struct Case
  {
    const char* what;
    OdDwgR21PageInfo info;
    OdUInt32 capacity;
    OdResult expected;
  } cases[] = {
      {"the page as written", info, 100, eOk},
      {"a buffer one byte short", info, 99, eInvalidInput},
      {"a data size the stored bytes do not fill", longer, 200, eInvalidInput},
  };
  for (const Case& c : cases) {
    // The 16 extra bytes are a guard zone that the decoder is not told about. With capacity 99,
    // indices 99 to 114 must stay 0, and a hundredth data byte written there would show as 7.
    DwgBytes back(c.capacity + 16, 0);
    EXPECT_EQ(c.expected, dwgErrorOf([&] {
      odDwgR21DecodeDataPage(stored.data(), OdUInt32(stored.size()), c.info, format, codec, back.data(), c.capacity);
    })) << c.what;
    for (size_t i = c.capacity; i < back.size(); ++i)
      EXPECT_EQ(0, back[i]) << c.what << ": byte written past the buffer";
  }
}
