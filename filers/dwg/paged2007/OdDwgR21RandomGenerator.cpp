// The 2007 format's random table, pad bytes, random numbers and coded seeds.
#include "filers/dwg/paged2007/OdDwgR21RandomGenerator.h"

// Fills a word table from a 64-bit seed, takes the pad bytes from its start and lets next draw
// pairs of words from it. The constructor calls seed, so next has a filled table; the static pair
// only spreads ten bits over a number and collects them again.
void OdDwgR21RandomGenerator::seed(OdUInt64 randomSeed)
{
  m_seed = randomSeed;
  m_words[0] = OdUInt32(randomSeed) * 214013u + 2531011u;
  m_words[1] = OdUInt32(randomSeed >> 32) * 214013u + 2531011u;
  for (OdUInt32 i = 2; i < kWords; ++i) m_words[i] = i + 1812433253u * (m_words[i - 1] ^ (m_words[i - 1] >> 30));
  for (OdUInt32 i = 0; i < kPadBytes / 4; ++i)
    for (OdUInt32 b = 0; b < 4; ++b) m_pad[4 * i + b] = OdUInt8(m_words[i] >> (8 * b));
  m_index = 128;
}

OdUInt64 OdDwgR21RandomGenerator::next()
{
  m_index += 2;
  // Words 622 and 623 form the last pair; the following draw starts again at word 0.
  if (m_index + 1 >= kWords) m_index = 0;
  return OdUInt64(m_words[m_index]) | (OdUInt64(m_words[m_index + 1]) << 32);
}

OdUInt64 OdDwgR21RandomGenerator::encodeSeed(OdUInt32 value, OdUInt64 random)
{
  for (int k = 0; k < 10; ++k) {
    const OdUInt64 bit = OdUInt64(1) << (59 - 6 * k);
    random = (value >> k) & 1 ? random | bit : random & ~bit;
  }
  return random;
}

OdUInt32 OdDwgR21RandomGenerator::decodeSeed(OdUInt64 coded)
{
  OdUInt32 value = 0;
  for (int k = 0; k < 10; ++k) value |= OdUInt32((coded >> (59 - 6 * k)) & 1) << k;
  return value;
}
