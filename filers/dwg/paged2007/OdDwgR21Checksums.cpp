// Checksum and CRC functions of the 2007 format.
#include "filers/dwg/paged2007/OdDwgR21Checksums.h"

namespace {
const OdUInt64 kPolyN = 0x42F0E1EBA9EA3693ull;
const OdUInt64 kPolyR = 0x95AC9329AC4BC9B5ull;

struct Tables
{
  OdUInt64 normal[256];
  OdUInt64 reflected[256];
  // reflected8[k][i]: the reflected CRC of byte i followed by k zero bytes, so that eight bytes
  // are taken in one step.
  OdUInt64 reflected8[8][256];
  Tables()
  {
    for (OdUInt32 i = 0; i < 256; ++i) {
      OdUInt64 n = OdUInt64(i) << 56;
      OdUInt64 r = i;
      for (int k = 0; k < 8; ++k) {
        n = (n & 0x8000000000000000ull) ? (n << 1) ^ kPolyN : n << 1;
        r = (r & 1) ? (r >> 1) ^ kPolyR : r >> 1;
      }
      normal[i] = n;
      reflected[i] = r;
    }
    for (OdUInt32 i = 0; i < 256; ++i) {
      reflected8[0][i] = reflected[i];
      for (int k = 1; k < 8; ++k)
        reflected8[k][i] = (reflected8[k - 1][i] >> 8) ^ reflected[reflected8[k - 1][i] & 0xFF];
    }
  }
};

const Tables& tables()
{
  static const Tables t;
  return t;
}

OdUInt64 step(OdUInt64 x) { return x * 214013u + 2531011u; }

OdUInt64 firstRule(OdUInt64 seed, OdUInt32 n)
{
  const OdUInt64 s1 = step(seed + n);
  const OdUInt64 s2 = step(s1);
  return ~(s1 | (s2 << 32));
}

OdUInt64 secondRule(OdUInt64 seed, OdUInt32 n)
{
  const OdUInt64 s1 = step(seed + n);
  const OdUInt64 s2 = step(s1);
  return ~(s2 + (s1 << 32) + n);
}
}  // namespace

OdUInt64 crc64NTableEntry(OdUInt32 i) { return tables().normal[i & 0xFF]; }
OdUInt64 crc64RTableEntry(OdUInt32 i) { return tables().reflected[i & 0xFF]; }

OdUInt32 calcPageChecksum(const OdUInt8* data, OdUInt32 n, OdUInt64 seed)
{
  const OdUInt64 s = step(seed + n);
  if (n == 0) return OdUInt32(s);
  OdUInt32 a = OdUInt32(s & 0xFFFF);
  OdUInt32 b = OdUInt32((s >> 16) & 0xFFFF);
  // Whole groups of eight bytes in the format's order (6, 7, 4, 5, 2, 3, 0, 1), the sums
  // reduced after at most 5552 bytes (they cannot overflow before; where the reductions fall
  // does not change the result), then the rest in the order of the visit.
  const OdUInt32 whole = n & ~7u;
  for (OdUInt32 at = 0; at < whole;) {
    const OdUInt32 end = whole - at > 5552 ? at + 5552 : whole;
    for (; at < end; at += 8) {
      const OdUInt8* g = data + at;
      a += g[6], b += a, a += g[7], b += a, a += g[4], b += a, a += g[5], b += a;
      a += g[2], b += a, a += g[3], b += a, a += g[0], b += a, a += g[1], b += a;
    }
    a %= 65521;
    b %= 65521;
  }
  odDwgR21VisitInOrder(data + whole, n - whole, [&](OdUInt8 x) {
    a += x;
    b += a;
  });
  a %= 65521;
  b %= 65521;
  return (b << 16) + a;
}

OdUInt64 calcCrc64N(const OdUInt8* data, OdUInt32 n, OdUInt64 init)
{
  const OdUInt64* t = tables().normal;
  OdUInt64 c = init;
  odDwgR21VisitInOrder(data, n, [&](OdUInt8 x) { c = t[((c >> 56) ^ x) & 0xFF] ^ (c << 8); });
  return ~c;
}

OdUInt64 calcCrc64R(const OdUInt8* data, OdUInt32 n, OdUInt64 init)
{
  const Tables& tt = tables();
  const OdUInt64* t = tt.reflected;
  OdUInt64 c = init;
  // Whole groups of eight bytes, taken in the format's order (6, 7, 4, 5, 2, 3, 0, 1) at once.
  OdUInt32 whole = n & ~7u;
  for (OdUInt32 at = 0; at < whole; at += 8) {
    const OdUInt8* g = data + at;
    const OdUInt64 x = c ^ (OdUInt64(g[6]) | OdUInt64(g[7]) << 8 | OdUInt64(g[4]) << 16 | OdUInt64(g[5]) << 24 |
                            OdUInt64(g[2]) << 32 | OdUInt64(g[3]) << 40 | OdUInt64(g[0]) << 48 | OdUInt64(g[1]) << 56);
    c = tt.reflected8[7][x & 0xFF] ^ tt.reflected8[6][(x >> 8) & 0xFF] ^ tt.reflected8[5][(x >> 16) & 0xFF] ^
        tt.reflected8[4][(x >> 24) & 0xFF] ^ tt.reflected8[3][(x >> 32) & 0xFF] ^ tt.reflected8[2][(x >> 40) & 0xFF] ^
        tt.reflected8[1][(x >> 48) & 0xFF] ^ tt.reflected8[0][x >> 56];
  }
  odDwgR21VisitInOrder(data + whole, n - whole, [&](OdUInt8 x) { c = t[(c ^ x) & 0xFF] ^ (c >> 8); });
  return c;
}

OdUInt64 calcSeededCrcN(const OdUInt8* data, OdUInt32 n, OdUInt64 seed) { return calcCrc64N(data, n, firstRule(seed, n)); }
OdUInt64 calcSeededCrcN2(const OdUInt8* data, OdUInt32 n, OdUInt64 seed) { return calcCrc64N(data, n, secondRule(seed, n)); }
OdUInt64 calcSeededCrcR(const OdUInt8* data, OdUInt32 n, OdUInt64 seed) { return calcCrc64R(data, n, firstRule(seed, n)); }
