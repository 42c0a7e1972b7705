// Reed-Solomon coding of the 2007 format: both codes correct up to t byte errors anywhere in a
// codeword and give up (or land on another codeword, which the following CRC rejects) beyond;
// interleaved and appended layouts restore their data, bursts included.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <random>
#include <vector>
#include "filers/dwg/paged2007/OdDwgR21Checksums.h"
#include "filers/dwg/paged2007/OdDwgR21ReedSolomon.h"
#include "tests/filers/dwg/DwgTestSupport.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDwgR21ReedSolomonTestFile {

namespace {
typedef DwgBytes Bytes;

Bytes codewordOf(const OdDwgR21ReedSolomonCoder& coder, const Bytes& data)
{
  Bytes c(255);
  std::memcpy(c.data(), data.data(), coder.k());
  coder.encodeBlock(c.data(), c.data() + coder.k());
  return c;
}

// Changes count distinct bytes at random positions (each to another value).
void damage(Bytes& c, size_t count, std::mt19937& gen, size_t span = 255)
{
  std::vector<size_t> positions(span);
  for (size_t i = 0; i < span; ++i) positions[i] = i;
  std::shuffle(positions.begin(), positions.end(), gen);
  for (size_t i = 0; i < count; ++i) c[positions[i]] ^= OdUInt8(1 + gen() % 255);
}

struct Code
{
  const char* name;
  const OdDwgR21ReedSolomonCoder& coder;
  OdUInt8 alpha8;  // the field polynomial without its x^8 term
};
}  // namespace

TEST(OdDwgR21ReedSolomon, FieldsAndGeneratorRoots)
{
  const Code codes[] = {{"system", OdDwgR21ReedSolomonCoder::systemCode(), 0x69},
                        {"data", OdDwgR21ReedSolomonCoder::dataCode(), 0x1D}};
  for (const Code& code : codes) {
    const OdDwgR21ReedSolomonCoder& c = code.coder;
    for (OdUInt32 i = 0; i < 8; ++i) EXPECT_EQ(OdUInt8(1u << i), c.power(i)) << code.name;
    EXPECT_EQ(code.alpha8, c.power(8)) << code.name;
    EXPECT_EQ(-1, c.log(0));
    for (OdUInt32 i = 0; i < 255; ++i) EXPECT_EQ(int(i), c.log(c.power(i))) << code.name << i;
    // A codeword has the roots alpha^1 .. alpha^2t: it decodes as it stands.
    const Bytes word = codewordOf(c, dwgRandomBytes(c.k(), 1));
    Bytes copy = word;
    EXPECT_TRUE(c.decodeBlock(copy.data()));
    EXPECT_EQ(word, copy);
  }
  EXPECT_EQ(239u, OdDwgR21ReedSolomonCoder::systemCode().k());
  EXPECT_EQ(251u, OdDwgR21ReedSolomonCoder::dataCode().k());
}

TEST(OdDwgR21ReedSolomon, CorrectsUpToTErrorsAnywhere)
{
  const Code codes[] = {{"system", OdDwgR21ReedSolomonCoder::systemCode(), 0},
                        {"data", OdDwgR21ReedSolomonCoder::dataCode(), 0}};
  std::mt19937 gen(42);
  for (const Code& code : codes) {
    const OdDwgR21ReedSolomonCoder& c = code.coder;
    for (int round = 0; round < 40; ++round) {
      const Bytes word = codewordOf(c, dwgRandomBytes(c.k(), unsigned(round)));
      for (OdUInt32 errors = 1; errors <= c.t(); ++errors) {
        Bytes received = word;
        damage(received, errors, gen);
        EXPECT_TRUE(c.decodeBlock(received.data())) << code.name << " errors " << errors;
        EXPECT_EQ(word, received) << code.name << " errors " << errors;
      }
    }
    // The first and last positions, data and parity alike.
    Bytes received = codewordOf(c, dwgRandomBytes(c.k(), 99));
    const Bytes word = received;
    received[0] ^= 0xFF;
    received[254] ^= 0x01;
    EXPECT_TRUE(c.decodeBlock(received.data()));
    EXPECT_EQ(word, received);
  }
}

TEST(OdDwgR21ReedSolomon, BeyondTErrorsTheCrcOfTheDataRejectsTheResult)
{
  const Code codes[] = {{"system", OdDwgR21ReedSolomonCoder::systemCode(), 0},
                        {"data", OdDwgR21ReedSolomonCoder::dataCode(), 0}};
  std::mt19937 gen(7);
  for (const Code& code : codes) {
    const OdDwgR21ReedSolomonCoder& c = code.coder;
    int refused = 0;
    for (int round = 0; round < 60; ++round) {
      const Bytes word = codewordOf(c, dwgRandomBytes(c.k(), unsigned(1000 + round)));
      Bytes received = word;
      damage(received, c.t() + 1 + round % 3, gen);
      const Bytes before = received;
      if (!c.decodeBlock(received.data())) {
        EXPECT_EQ(before, received) << code.name;  // left as received
        ++refused;
      }
      EXPECT_NE(calcSeededCrcR(word.data(), c.k(), 0), calcSeededCrcR(received.data(), c.k(), 0)) << code.name;
    }
    EXPECT_GT(refused, 0) << code.name;
  }
}

TEST(OdDwgR21ReedSolomon, InterleavedBlocksSurviveBursts)
{
  const OdDwgR21ReedSolomonCoder& sys = OdDwgR21ReedSolomonCoder::systemCode();
  // 717 bytes are exactly three codewords: no pad byte is needed.
  const Bytes data = dwgRandomBytes(717, 3);
  Bytes coded(765);
  EXPECT_EQ(3u, encodeInterleaved(coded.data(), data.data(), 717, sys, nullptr));
  // A burst of 3 t bytes puts t errors into each codeword.
  for (size_t i = 100; i < 100 + 24; ++i) coded[i] ^= 0xA5;
  Bytes back(717);
  EXPECT_TRUE(decodeInterleaved(back.data(), coded.data(), 717, 3, sys));
  EXPECT_EQ(data, back);
  // One byte more in one codeword is beyond it.
  coded[100 + 24] ^= 0x11;
  coded[100 + 27] ^= 0x11;
  decodeInterleaved(back.data(), coded.data(), 717, 3, sys);
  EXPECT_NE(data, back);

  // A partial last block is completed with the pad bytes; the data comes back alone.
  const OdDwgR21ReedSolomonCoder& dat = OdDwgR21ReedSolomonCoder::dataCode();
  const Bytes pad = dwgRandomBytes(512, 4);
  const Bytes page = dwgRandomBytes(300, 5);
  Bytes pageCoded(2 * 255);
  EXPECT_EQ(2u, encodeInterleaved(pageCoded.data(), page.data(), 300, dat, pad.data()));
  EXPECT_EQ(pad[0], pageCoded[1 + 2 * (300 - 251)]);  // the first pad byte of codeword 1
  pageCoded[0] ^= 1;
  pageCoded[3] ^= 1;
  Bytes pageBack(300);
  EXPECT_TRUE(decodeInterleaved(pageBack.data(), pageCoded.data(), 300, 2, dat));
  EXPECT_EQ(page, pageBack);
}

TEST(OdDwgR21ReedSolomon, AppendedParityRestoresEachBlock)
{
  const OdDwgR21ReedSolomonCoder& dat = OdDwgR21ReedSolomonCoder::dataCode();
  const Bytes pad = dwgRandomBytes(512, 8);
  const Bytes data = dwgRandomBytes(600, 9);  // blocks of 251, 251 and 98 bytes
  Bytes parity(3 * 4);
  encodeAppended(data.data(), 600, dat, parity.data(), pad.data());
  Bytes damaged = data;
  damaged[0] ^= 1;
  damaged[250] ^= 2;
  damaged[300] ^= 3;
  damaged[599] ^= 4;
  damaged[598] ^= 5;
  EXPECT_TRUE(decodeAppended(damaged.data(), 600, dat, parity.data(), pad.data()));
  EXPECT_EQ(data, damaged);
  // The pad bytes take part in the last block's parity.
  Bytes otherPad = pad;
  otherPad[0] ^= 1;
  Bytes parity2(3 * 4);
  encodeAppended(data.data(), 600, dat, parity2.data(), otherPad.data());
  EXPECT_TRUE(std::equal(parity.begin(), parity.begin() + 8, parity2.begin()));
  EXPECT_FALSE(std::equal(parity.begin() + 8, parity.end(), parity2.begin() + 8));
}

}  // namespace odDwgR21ReedSolomonTestFile
}  // namespace
