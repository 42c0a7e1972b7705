// Checksums and CRCs of the 2007 format: the byte order, the published check values of the two
// CRC-64 polynomials (fed in that order), the empty-input values and the page checksum's start.
#include <gtest/gtest.h>
#include <cstring>
#include <random>
#include <vector>
#include "filers/dwg/paged2007/OdDwgR21Checksums.h"

namespace {
typedef std::vector<OdUInt8> Bytes;

std::vector<int> visitOrder(OdUInt32 n)
{
  Bytes data(n);
  for (OdUInt32 i = 0; i < n; ++i) data[i] = OdUInt8(i);
  std::vector<int> order;
  odDwgR21VisitInOrder(data.data(), n, [&](OdUInt8 x) { order.push_back(x); });
  return order;
}

// Places text so that the format's byte order reads it from its first character on.
Bytes inFormatOrder(const char* text)
{
  const OdUInt32 n = OdUInt32(std::strlen(text));
  const std::vector<int> order = visitOrder(n);
  Bytes data(n);
  for (OdUInt32 i = 0; i < n; ++i) data[size_t(order[i])] = OdUInt8(text[i]);
  return data;
}
}  // namespace

TEST(OdDwgR21Checksums, BytesAreTakenInTheFormatsOrder)
{
  struct Case
  {
    OdUInt32 n;
    std::vector<int> order;
  } cases[] = {
      {1, {0}},
      {2, {0, 1}},
      {3, {0, 1, 2}},
      {4, {2, 3, 0, 1}},
      {7, {2, 3, 0, 1, 4, 5, 6}},
      {8, {6, 7, 4, 5, 2, 3, 0, 1}},
      {9, {6, 7, 4, 5, 2, 3, 0, 1, 8}},
      {13, {6, 7, 4, 5, 2, 3, 0, 1, 10, 11, 8, 9, 12}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.order, visitOrder(c.n)) << c.n;
}

TEST(OdDwgR21Checksums, CrcTablesAndCheckValues)
{
  EXPECT_EQ(0x42F0E1EBA9EA3693ull, crc64NTableEntry(1));
  EXPECT_EQ(0x7AD870C830358979ull, crc64RTableEntry(1));
  EXPECT_EQ(0x95AC9329AC4BC9B5ull, crc64RTableEntry(128));
  const Bytes check = inFormatOrder("123456789");
  // CRC-64/ECMA-182 (register from 0, no final complement) is 0x6C40DF5F0B497347.
  EXPECT_EQ(~0x6C40DF5F0B497347ull, calcCrc64N(check.data(), 9, 0));
  // The reflected polynomial 0xAD93D23594C935A9 from 0: 0xE9C6D914C4B8D9CA.
  EXPECT_EQ(0xE9C6D914C4B8D9CAull, calcCrc64R(check.data(), 9, 0));
  for (OdUInt64 init : {0ull, 0x0123456789ABCDEFull, ~0ull}) {
    EXPECT_EQ(~init, calcCrc64N(nullptr, 0, init));
    EXPECT_EQ(init, calcCrc64R(nullptr, 0, init));
  }
}

TEST(OdDwgR21Checksums, PageChecksumStartsFromTheSeededGenerator)
{
  EXPECT_EQ(0x00269EC3u, calcPageChecksum(nullptr, 0, 0));
  // n = 0 keeps the start unreduced: (5 + 0) * 214013 + 2531011.
  EXPECT_EQ(OdUInt32(5 * 214013 + 2531011), calcPageChecksum(nullptr, 0, 5));
  // One byte x: a = (s & 0xFFFF) + x, b = ((s >> 16) & 0xFFFF) + a, both reduced.
  const OdUInt8 x = 0x80;
  const OdUInt64 s = 1 * 214013ull + 2531011ull;
  const OdUInt32 a = OdUInt32(((s & 0xFFFF) + x) % 65521);
  const OdUInt32 b = OdUInt32((((s >> 16) & 0xFFFF) + a) % 65521);
  EXPECT_EQ((b << 16) + a, calcPageChecksum(&x, 1, 0));
  // Long inputs stay reduced (blocks of 5552 bytes).
  Bytes ones(20000, 0xFF);
  const OdUInt32 sum = calcPageChecksum(ones.data(), OdUInt32(ones.size()), 0);
  EXPECT_LT(sum & 0xFFFF, 65521u);
  EXPECT_LT(sum >> 16, 65521u);
  // Order matters within a group, so a swap of bytes 0 and 6 changes the sum.
  Bytes data(8, 0);
  data[0] = 1;
  Bytes swapped(8, 0);
  swapped[6] = 1;
  EXPECT_NE(calcPageChecksum(data.data(), 8, 0), calcPageChecksum(swapped.data(), 8, 0));
}

// The page checksum of any length equals the sum taken a byte at a time in the visit order,
// reduced after every 5552 bytes: lengths around the eight-byte groups and the blocks.
TEST(OdDwgR21Checksums, PageChecksumMatchesTheByteAtATimeSum)
{
  std::mt19937 random(51);
  Bytes data(20000);
  for (OdUInt8& b : data) b = OdUInt8(random());
  const OdUInt32 lengths[] = {1, 3, 4, 7, 8, 9, 15, 16, 17, 5551, 5552, 5553,
                              5559, 5560, 11104, 11111, 20000};
  for (OdUInt32 n : lengths) {
    SCOPED_TRACE(n);
    const OdUInt64 seed = 0x1234u + n;
    const OdUInt64 s = (seed + n) * 214013u + 2531011u;
    OdUInt32 a = OdUInt32(s & 0xFFFF), b = OdUInt32((s >> 16) & 0xFFFF), inBlock = 0;
    odDwgR21VisitInOrder(data.data(), n, [&](OdUInt8 x) {
      a += x;
      b += a;
      if (++inBlock == 5552) {
        a %= 65521;
        b %= 65521;
        inBlock = 0;
      }
    });
    EXPECT_EQ(((b % 65521) << 16) + a % 65521, calcPageChecksum(data.data(), n, seed));
  }
}

TEST(OdDwgR21Checksums, SeedsChangeEveryCrc)
{
  const Bytes data = inFormatOrder("AcDb:Header section bytes");
  const OdUInt32 n = OdUInt32(data.size());
  EXPECT_NE(calcSeededCrcN(data.data(), n, 0), calcSeededCrcN(data.data(), n, 1));
  EXPECT_NE(calcSeededCrcN(data.data(), n, 0), calcSeededCrcN2(data.data(), n, 0));
  EXPECT_NE(calcSeededCrcR(data.data(), n, 0), calcSeededCrcR(data.data(), n, 1));
  // The first rule for seed 0 and length 0: NOT (s1 | s2 << 32).
  const OdUInt64 s1 = 2531011ull;
  const OdUInt64 s2 = s1 * 214013ull + 2531011ull;
  EXPECT_EQ(~(s1 | (s2 << 32)), calcSeededCrcR(nullptr, 0, 0));
  EXPECT_EQ(s1 | (s2 << 32), calcSeededCrcN(nullptr, 0, 0));
  EXPECT_EQ(s2 + (s1 << 32), calcSeededCrcN2(nullptr, 0, 0));
}
