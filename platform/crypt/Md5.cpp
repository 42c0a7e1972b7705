// Md5: the MD5 message digest.
#include "platform/crypt/Md5.h"

namespace platform {

namespace {
const OdUInt32 kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
const unsigned kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                             5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                             4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                             6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
}  // namespace

static OdUInt32 rotl(OdUInt32 x, unsigned n)
{
  return (x << n) | (x >> (32 - n));
}

Md5::Md5()
{
  reset();
}

void Md5::reset()
{
  m_state[0] = 0x67452301;
  m_state[1] = 0xefcdab89;
  m_state[2] = 0x98badcfe;
  m_state[3] = 0x10325476;
  m_bytes = 0;
  m_used = 0;
}

void Md5::block(const OdUInt8* p)
{
  OdUInt32 m[16];
  for (int i = 0; i < 16; ++i) m[i] = odGetLE32(p + 4 * i);
  OdUInt32 a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
  for (unsigned i = 0; i < 64; ++i) {
    OdUInt32 f;
    unsigned g;
    if (i < 16) {
      f = (b & c) | (~b & d);
      g = i;
    } else if (i < 32) {
      f = (d & b) | (~d & c);
      g = (5 * i + 1) & 15;
    } else if (i < 48) {
      f = b ^ c ^ d;
      g = (3 * i + 5) & 15;
    } else {
      f = c ^ (b | ~d);
      g = (7 * i) & 15;
    }
    OdUInt32 t = d;
    d = c;
    c = b;
    b = b + rotl(a + f + kSine[i] + m[g], kShift[i]);
    a = t;
  }
  m_state[0] += a;
  m_state[1] += b;
  m_state[2] += c;
  m_state[3] += d;
}

void Md5::update(const void* data, size_t size)
{
  const OdUInt8* p = static_cast<const OdUInt8*>(data);
  m_bytes += size;
  while (size > 0) {
    size_t take = 64 - m_used;
    if (take > size) take = size;
    std::memcpy(m_buffer + m_used, p, take);
    m_used += unsigned(take);
    p += take;
    size -= take;
    if (m_used == 64) {
      block(m_buffer);
      m_used = 0;
    }
  }
}

void Md5::finish(OdUInt8 digest[kDigestSize])
{
  OdUInt64 bits = m_bytes * 8;
  // Padding: one set bit, zeros up to 56 bytes of the last block, then the bit length.
  static const OdUInt8 kPad[64] = {0x80};
  size_t pad = m_used < 56 ? 56 - m_used : 120 - m_used;
  update(kPad, pad);
  OdUInt8 length[8];
  odPutLE64(length, bits);
  update(length, 8);
  for (int i = 0; i < 4; ++i) odPutLE32(digest + 4 * i, m_state[i]);
  reset();
}

void Md5::digest(const void* data, size_t size, OdUInt8 out[kDigestSize])
{
  Md5 md5;
  md5.update(data, size);
  md5.finish(out);
}

}  // namespace platform
