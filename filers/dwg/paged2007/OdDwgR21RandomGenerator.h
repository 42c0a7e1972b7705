// The random generator of the 2007 format: a 624-word table seeded from the file's random
// seed, whose first 128 words give the 512 pad bytes of every structure, and whose further words
// give the writer's random numbers; with the 10-bit values carried by random 64-bit numbers
// (the coded seeds of the header data).
#pragma once
#include "platform/PlatformTypes.h"

class OdDwgR21RandomGenerator
{
public:
  enum : OdUInt32
  {
    kPadBytes = 512,
    kWords = 624,
  };

  explicit OdDwgR21RandomGenerator(OdUInt64 randomSeed = 0) { seed(randomSeed); }

  // w0 = lo * 214013 + 2531011, w1 = hi * 214013 + 2531011, then
  // wi = i + 1812433253 * (wi-1 ^ (wi-1 >> 30)), modulo 2^32; the draw index returns to 128.
  void seed(OdUInt64 randomSeed);
  OdUInt64 randomSeed() const { return m_seed; }
  // Words 0 to 127, little-endian.
  const OdUInt8* padBytes() const { return m_pad; }
  // The next random number: the index moves on by 2 (to 0 past word 623) and the words at the
  // index and after it are the low and high halves.
  OdUInt64 next();

  // A random number whose bits 59, 53 ... 5 carry value bits 0 to 9; the other bits are
  // random's.
  static OdUInt64 encodeSeed(OdUInt32 value, OdUInt64 random);
  static OdUInt32 decodeSeed(OdUInt64 coded);

private:
  OdUInt64 m_seed = 0;
  OdUInt32 m_words[kWords];
  OdUInt8 m_pad[kPadBytes];
  OdUInt32 m_index = 128;
};
