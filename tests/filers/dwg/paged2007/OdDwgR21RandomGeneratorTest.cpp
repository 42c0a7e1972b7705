// The 2007 random table: the pad bytes from the seed's two halves, the draw index wrapping past
// word 623, and the 10-bit values of coded seeds. (The sample-file test checks the pad bytes
// against the file header blocks of real drawings.)
#include <gtest/gtest.h>
#include <random>
#include "filers/dwg/paged2004/OdDwgR18Bytes.h"
#include "filers/dwg/paged2007/OdDwgR21RandomGenerator.h"

TEST(OdDwgR21RandomGenerator, PadBytesStartFromBothHalvesOfTheSeed)
{
  // lo = 1: w0 = 214013 + 2531011 = 0x0029E2C0; hi = 0: w1 = 2531011 = 0x00269EC3.
  const OdDwgR21RandomGenerator g(1);
  EXPECT_EQ(0x0029E2C0u, odLe32(g.padBytes()));
  EXPECT_EQ(0x00269EC3u, odLe32(g.padBytes() + 4));
  // w2 = 2 + 1812433253 * (w1 ^ (w1 >> 30)).
  EXPECT_EQ(OdUInt32(2u + 1812433253u * 0x00269EC3u), odLe32(g.padBytes() + 8));
  const OdDwgR21RandomGenerator h(OdUInt64(1) << 32);
  EXPECT_EQ(0x00269EC3u, odLe32(h.padBytes()));
  EXPECT_EQ(0x0029E2C0u, odLe32(h.padBytes() + 4));
}

TEST(OdDwgR21RandomGenerator, DrawsWrapToTheFirstWords)
{
  OdDwgR21RandomGenerator g(0x1234567890ABCDEFull);
  const OdUInt64 first = g.next();
  // Draws use words 130 to 623, 247 of them; the next one starts again at word 0.
  for (int i = 1; i < 247; ++i) g.next();
  EXPECT_EQ(odLe64(g.padBytes()), g.next());
  EXPECT_EQ(odLe64(g.padBytes() + 8), g.next());
  // Seeding again restarts the draws.
  g.seed(0x1234567890ABCDEFull);
  EXPECT_EQ(first, g.next());
}

TEST(OdDwgR21RandomGenerator, CodedSeedsCarryTenBits)
{
  std::mt19937_64 gen(3);
  for (OdUInt32 value = 0; value < 1024; ++value) {
    const OdUInt64 random = gen();
    const OdUInt64 coded = OdDwgR21RandomGenerator::encodeSeed(value, random);
    EXPECT_EQ(value, OdDwgR21RandomGenerator::decodeSeed(coded));
    OdUInt64 carriers = 0;
    for (int k = 0; k < 10; ++k) carriers |= OdUInt64(1) << (59 - 6 * k);
    EXPECT_EQ(random & ~carriers, coded & ~carriers);
  }
  EXPECT_EQ(OdUInt64(1) << 59, OdDwgR21RandomGenerator::encodeSeed(1, 0));
  EXPECT_EQ(OdUInt64(1) << 5, OdDwgR21RandomGenerator::encodeSeed(0x200, 0));
}
