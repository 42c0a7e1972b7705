// The 2007 page code: literal shuffling, decoder with bounds on both buffers, greedy encoder.
#include "filers/dwg/paged2007/OdDwgR21Compressor.h"
#include <algorithm>
#include <cstring>
#include "filers/dwg/OdDwgCodecBuffers.h"
#include "runtime/OdError.h"

namespace {
// The bucket count matches the 17-bit mask of the hash in compress. The largest offset is what the
// 0x20 opcode form can hold in its two bytes, and the largest length is what the 0x28 form can
// express: 7 + 255 * 8 + 0xF8 * 256 + 256 = 65791.
const OdUInt32 kBuckets = 0x20000;
const OdUInt32 kSlots = 4;
const OdUInt32 kMaxOffset = 0xFFFF;
const OdUInt32 kMaxLength = 65791;

// The literal order of each chunk length, as runs of stored positions: "a-b" is a, a+1 ... b.
const char* const kOrderText[33] = {
    "",
    "0", "1 0", "2 1 0", "0-3", "4 0-3", "5 1-4 0", "6 5 1-4 0", "0-7",
    "8 0-7", "9 1-8 0", "10 9 1-8 0", "8-11 0-7", "12 8-11 0-7", "13 9-12 1-8 0", "14 13 9-12 1-8 0", "8-15 0-7",
    "9-16 8 0-7", "17 9-16 1-8 0", "18 17 16 8-15 0-7", "16-19 8-15 0-7", "20 16-19 8-15 0-7",
    "21 20 16-19 8-15 0-7", "22 21 20 16-19 8-15 0-7", "16-23 8-15 0-7",
    "17-24 16 8-15 0-7", "25 17-24 16 8-15 0-7", "26 25 17-24 16 8-15 0-7", "24-27 16-23 8-15 0-7",
    "28 24-27 16-23 8-15 0-7", "29 28 24-27 16-23 8-15 0-7", "30 26-29 18-25 10-17 2-9 1 0",
    "24-31 16-23 8-15 0-7",
};

// Expands kOrderText into lookup rows. order[len][i] is the stored position of the i-th plain byte
// of a chunk: for length 6, "5 1-4 0" gives 5, 1, 2, 3, 4, 0. Row 0 is not filled, so callers must
// not use a chunk length of 0.
struct OrderTables
{
  OdUInt8 order[33][32];
  OdUInt8 inverse[33][32];
  bool valid[33];
  OrderTables()
  {
    for (int len = 1; len <= 32; ++len) {
      int n = 0;
      const char* p = kOrderText[len];
      while (*p && n <= 32) {
        int a = 0;
        while (*p >= '0' && *p <= '9') a = a * 10 + (*p++ - '0');
        int b = a;
        if (*p == '-') {
          ++p;
          b = 0;
          while (*p >= '0' && *p <= '9') b = b * 10 + (*p++ - '0');
        }
        for (int v = a; v <= b && n < 32; ++v) order[len][n++] = OdUInt8(v);
        while (*p == ' ') ++p;
      }
      // A row counts as valid only when its text names exactly len positions.
      valid[len] = n == len;
      for (int i = 0; i < n; ++i) inverse[len][order[len][i]] = OdUInt8(i);
    }
  }
};

const OrderTables& orderTables()
{
  static const OrderTables t;
  return t;
}

// The count of a literal-run opcode (0x0F reads the extensions).
OdUInt64 literalRun(OdDwgCodecSource& in, OdUInt8 op)
{
  // Opcodes 0x00 to 0x0E mean 8 to 22 literals. 0x0F adds a byte to 23, and a byte of 0xFF adds
  // 16-bit words until one differs from 0xFFFF: 0F FF 0A 00 is 23 + 255 + 10 = 288.
  if (op != 0x0F) return OdUInt64(op) + 8;
  const OdUInt8 b = in.next();
  OdUInt64 count = 23 + OdUInt64(b);
  if (b == 0xFF) {
    for (;;) {
      const OdUInt32 lo = in.next();
      const OdUInt32 word = lo | (OdUInt32(in.next()) << 8);
      count += word;
      if (word != 0xFFFF) break;
    }
  }
  return count;
}

void copyLiterals(OdDwgCodecSource& in, OdUInt64 count, OdDwgCodecSink& out)
{
  // The whole run is claimed in both buffers first, because the loop below does no bounds checks
  // of its own. A run of 70 is then unshuffled as chunks of 32, 32 and 6, each with the order of
  // its own length.
  OdUInt8* to = out.reserve(count);
  const OdUInt8* from = in.take(count);
  const OrderTables& t = orderTables();
  while (count) {
    const OdUInt32 chunk = count >= 32 ? 32 : OdUInt32(count);
    const OdUInt8* order = t.order[chunk];
    for (OdUInt32 i = 0; i < chunk; ++i) to[i] = from[order[i]];
    from += chunk;
    to += chunk;
    count -= chunk;
  }
}

// A back-reference starting with op; copies it and answers the literal count of its last byte.
OdUInt32 backReference(OdDwgCodecSource& in, OdUInt8 op, OdDwgCodecSink& out)
{
  OdUInt64 length;
  OdUInt32 offset;
  OdUInt8 last;
  // This form is reached with an opcode below 0x10 after literals, or with 0xF0 to 0xFF after
  // another back-reference, which decompress masks down. It covers lengths 19 to 50 and offsets 1
  // to 4096.
  if (op < 0x10) {
    const OdUInt8 b1 = in.next();
    last = in.next();
    length = OdUInt64(op & 0x0F) + 19 + ((last & 0x80) ? 16 : 0);
    offset = b1 + ((OdUInt32(last) >> 3) & 0x0F) * 256 + 1;
  } else if (op < 0x20) {
    const OdUInt8 b1 = in.next();
    last = in.next();
    length = OdUInt64(op & 0x0F) + 3;
    offset = b1 + (OdUInt32(last) >> 3) * 256 + 1;
  } else if (op < 0x28) {
    const OdUInt8 b1 = in.next();
    const OdUInt8 b2 = in.next();
    last = in.next();
    length = OdUInt64(op & 7) + (last & 0xF8);
    // Unlike in the other forms, the offset is stored as it is, without the 1 taken off.
    offset = b1 + OdUInt32(b2) * 256;
  } else if (op < 0x30) {
    const OdUInt8 b1 = in.next();
    const OdUInt8 b2 = in.next();
    const OdUInt8 b3 = in.next();
    last = in.next();
    length = OdUInt64(op & 7) + OdUInt64(b3) * 8 + OdUInt64(last & 0xF8) * 256 + 256;
    offset = b1 + OdUInt32(b2) * 256 + 1;
  } else {
    last = in.next();
    length = op >> 4;
    offset = (op & 0x0F) + (OdUInt32(last) >> 3) * 16 + 1;
  }
  out.match(length, offset);
  // Each form leaves the low three bits of its last byte for the number of literals that follow, 0
  // to 7.
  return last & 7;
}

// ---- encoder output -------------------------------------------------------------------------------

class Writer
{
public:
  explicit Writer(std::vector<OdUInt8>& out) : m_out(out) {}
  bool literalsJustWritten() const { return m_literalsLast; }

  void literals(const OdUInt8* from, OdUInt32 count)
  {
    if (count == 0) return;
    if (count <= 7) {
      // Up to 7 literals need no opcode: their count goes into the free low bits of the preceding
      // back-reference. At the start there is none, so a 4-byte header stands in for it: "abc"
      // becomes 20 00 00 03 and then c, b, a.
      if (m_out.empty()) m_out.insert(m_out.end(), {0x20, 0, 0, 0});
      m_out.back() = OdUInt8(m_out.back() | count);
    } else if (count <= 22) {
      m_out.push_back(OdUInt8(count - 8));
    } else if (count <= 277) {
      m_out.push_back(0x0F);
      // The byte ends at 254 here, since 0xFF announces the 16-bit extension.
      m_out.push_back(OdUInt8(count - 23));
    } else {
      m_out.push_back(0x0F);
      m_out.push_back(0xFF);
      const OdUInt32 n = count - 278;
      const OdUInt32 q = n / 0xFFFF;
      // A word below 0xFFFF must close the list, so an exact multiple of 0xFFFF is followed by a
      // zero word.
      m_out.insert(m_out.end(), size_t(q) * 2, OdUInt8(0xFF));
      const OdUInt32 rest = n - q * 0xFFFF;
      m_out.push_back(OdUInt8(rest));
      m_out.push_back(OdUInt8(rest >> 8));
    }
    const OrderTables& t = orderTables();
    while (count) {
      const OdUInt32 chunk = count >= 32 ? 32 : count;
      const size_t base = m_out.size();
      m_out.resize(base + chunk);
      const OdUInt8* order = t.order[chunk];
      // The opposite mapping of copyLiterals: plain byte i goes to stored position order[i].
      for (OdUInt32 i = 0; i < chunk; ++i) m_out[base + order[i]] = from[i];
      from += chunk;
      count -= chunk;
    }
    m_literalsLast = true;
  }

  void backReference(OdUInt32 len, OdUInt32 off)
  {
    const OdUInt32 o = off - 1;
    // Length 15 would give an opcode of 0xF0 or more, which the decoder takes as the long form
    // unless literals came just before. Length 5 at offset 100 becomes 53 30.
    if (off <= 512 && (len < 15 || (len == 15 && m_literalsLast))) {
      put({OdUInt8((o & 0x0F) | (len << 4)), OdUInt8((o >> 1) & 0xF8)});
    } else if (len <= 18 && off <= 8192) {
      put({OdUInt8(0x10 | (len - 3)), OdUInt8(o & 0xFF), OdUInt8((o >> 5) & 0xF8)});
    } else if (len <= 50 && off <= 4096) {
      // Directly after another back-reference an opcode below 0x10 would be read as a literal run,
      // so the high nibble is set to F. Length 40 at offset 300 gives 05 2B 88 after literals and
      // F5 2B 88 otherwise.
      const OdUInt8 first = m_literalsLast ? OdUInt8((len - 3) & 0x0F) : OdUInt8((len - 3) | 0xF0);
      put({first, OdUInt8(o & 0xFF), OdUInt8(((o >> 5) & 0x78) | (len >= 35 ? 0x80 : 0))});
    } else if (len > 255) {
      const OdUInt32 extra = len - 256;
      put({OdUInt8(0x28 | (len & 7)), OdUInt8(o & 0xFF), OdUInt8((o >> 8) & 0xFF), OdUInt8((extra >> 3) & 0xFF),
           OdUInt8((extra >> 8) & 0xF8)});
    } else {
      put({OdUInt8(0x20 | (len & 7)), OdUInt8(off & 0xFF), OdUInt8((off >> 8) & 0xFF), OdUInt8(len & 0xF8)});
    }
    m_literalsLast = false;
  }

private:
  void put(std::initializer_list<OdUInt8> bytes) { m_out.insert(m_out.end(), bytes); }
  std::vector<OdUInt8>& m_out;
  bool m_literalsLast = false;
};
}  // namespace

const OdUInt8* OdDwgR21Compressor::literalOrder(OdUInt32 chunkLength)
{
  if (chunkLength < 1 || chunkLength > 32 || !orderTables().valid[chunkLength]) return nullptr;
  return orderTables().order[chunkLength];
}

OdDwgR21Compressor::OdDwgR21Compressor() = default;
OdDwgR21Compressor::~OdDwgR21Compressor() = default;

// ---- decoding -----------------------------------------------------------------------------------------

OdUInt32 OdDwgR21Compressor::decompress(const OdUInt8* input, OdUInt32 inputLength, OdUInt8* output,
                                        OdUInt32 outputLength)
{
  OdDwgCodecSource in(input, inputLength);
  OdDwgCodecSink out(output, outputLength);
  if (in.atEnd()) return 0;
  OdUInt8 op = in.next();
  OdUInt64 literalCount = 0;
  if ((op >> 4) == 2) {  // a 4-byte header whose last byte holds the first literal count
    in.take(2);
    literalCount = in.next() & 7;
  }
  bool opPending = false;  // op is a back-reference opcode already read
  for (;;) {
    // Literals are always followed by a back-reference, while a back-reference may be followed by
    // literals counted in its last byte, by a literal-run opcode or by another back-reference. The
    // input may end after either kind.
    if (!opPending) {
      if (literalCount == 0) literalCount = literalRun(in, op);
      copyLiterals(in, literalCount, out);
      if (in.atEnd()) break;
      op = in.next();
    }
    literalCount = backReference(in, op, out);
    opPending = false;
    if (in.atEnd()) break;
    if (literalCount) continue;
    op = in.next();
    if (op < 0x10) continue;  // a literal-run opcode
    if (op >= 0xF0) op &= 0x0F;
    opPending = true;
  }
  return out.size();
}

// ---- encoding ------------------------------------------------------------------------------------------

void OdDwgR21Compressor::compress(const OdUInt8* input, OdUInt32 inputLength, OdBinaryData& output)
{
  std::vector<OdUInt8> out;
  out.reserve(inputLength / 2 + 16);
  Writer writer(out);
  // The table is made on the first call: a reader never needs it.
  m_hash.assign(size_t(kBuckets) * kSlots, -1);
  auto bucketOf = [&](OdUInt32 at) {
    // Only the low 17 bits of the three bytes are kept, so different triples can share a bucket
    // and the search compares the bytes again. The caller must have three bytes left at the
    // position.
    const OdUInt32 h = (input[at] + (OdUInt32(input[at + 1]) << 8) + (OdUInt32(input[at + 2]) << 16)) & 0x1FFFF;
    return &m_hash[size_t(h) * kSlots];
  };

  // pending counts the literals just before position that are not written yet. The first byte has
  // nothing to refer to and always starts as one.
  OdUInt32 pending = 0;
  OdUInt32 position = 0;
  if (inputLength >= 3) {
    bucketOf(0)[0] = 0;
    pending = 1;
    position = 1;
    while (position + 3 <= inputLength) {
      OdInt32* bucket = bucketOf(position);
      const OdUInt8* at = input + position;
      OdUInt32 bestLength = 0, bestOffset = 0;
      OdUInt32 filled = 0;
      for (; filled < kSlots && bucket[filled] >= 0; ++filled) {
        const OdUInt8* from = input + bucket[filled];
        const OdUInt32 distance = position - OdUInt32(bucket[filled]);
        if (from[0] != at[0] || from[1] != at[1] || from[2] != at[2] || distance > kMaxOffset) continue;
        // A match this far back takes a 4-byte opcode, so one of only three bytes would cost more
        // than its literals.
        if (distance >= 8193 && (position + 3 >= inputLength || from[3] != at[3])) continue;
        const OdUInt32 room = std::min(inputLength - position, kMaxLength);
        // The match may run into the bytes it produces: ten equal bytes become one literal and a
        // match of length 9 at distance 1.
        OdUInt32 length = 3;
        while (length < room && from[length] == at[length]) ++length;
        if (length > bestLength) {
          bestLength = length;
          bestOffset = distance;
          if (bestLength > 15) {
            filled = kSlots;  // the search ends; the bucket counts as full for the update
            break;
          }
        }
      }
      // Used slots stay together at the front, which lets the search stop at the first -1. A shift
      // drops the entry in the last slot.
      if (bestLength || filled == kSlots) {
        bucket[3] = bucket[2];
        bucket[2] = bucket[1];
        bucket[1] = bucket[0];
        bucket[0] = OdInt32(position);
      } else {
        bucket[filled] = OdInt32(position);
      }
      if (!bestLength) {
        ++pending;
        ++position;
        continue;
      }
      // The literals must go out first, because the choice of opcode depends on whether literals
      // were just written.
      writer.literals(input + position - pending, pending);
      writer.backReference(bestLength, bestOffset);
      // Positions inside the match are not entered in the table; only its start was.
      position += bestLength;
      pending = 0;
    }
  }
  // The tail that no match covers, or the whole input when it is shorter than three bytes. Empty
  // input gives empty output.
  const OdUInt32 rest = pending + (inputLength - position);
  writer.literals(input + inputLength - rest, rest);

  output.resize(OdUInt32(out.size()));
  if (!out.empty()) std::memcpy(output.mutableData(), out.data(), out.size());
}
