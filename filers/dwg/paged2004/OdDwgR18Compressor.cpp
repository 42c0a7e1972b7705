// The page code of the 2004 format: decoder with bounds on both buffers, greedy encoder with
// a two-probe hash of four bytes.
#include "filers/dwg/paged2004/OdDwgR18Compressor.h"
#include <algorithm>
#include <cstring>
#include "filers/dwg/OdDwgCodecBuffers.h"
#include "runtime/OdError.h"

namespace {
// Turns bytes into literal runs and back-references, and back again. Both directions share one
// token layout: two bits of a match can announce one to three literals behind it, while a longer
// run has a length token of its own. Because those bits sit inside the match, the encoder holds a
// match back until it knows how many literals follow. The decoder keeps nothing between calls; the
// encoder refills its hash table for each input it codes.
const OdUInt32 kHashSlots = 0x8000;
// This is 0x4000 + 0x7FFF: the long match form stores the offset less 0x4000 in 15 bits.
const OdUInt32 kMaxOffset = 0xBFFF;
const OdUInt32 kShortMaxOffset = 0x400;
const OdUInt32 kMediumMaxOffset = 0x4000;
const OdUInt8 kEndOfStream = 0x11;

// A run of zero bytes and one non-zero byte: 255 per zero byte plus the last byte.
OdUInt64 extendedCount(OdDwgCodecSource& in)
{
  // Held in 64 bits, since 255 for each zero byte of a long input could pass 32 bits.
  OdUInt64 value = 0;
  for (;;) {
    const OdUInt8 b = in.next();
    if (b) return value + b;
    value += 255;
  }
}

[[noreturn]] void malformed() { throw OdError(eInvalidInput); }

// ---- encoder output ---------------------------------------------------------------------------

void putExtendedCount(std::vector<OdUInt8>& out, OdUInt32 value)
{
  if (value <= 255) {
    out.push_back(OdUInt8(value));
    return;
  }
  // The last byte must come out as 1 to 255, because a zero would read as a continuation: 510
  // gives one zero and 255, 511 gives two zeros and 1.
  const OdUInt32 zeros = (value - 256) / 255 + 1;
  out.insert(out.end(), zeros, OdUInt8(0));
  out.push_back(OdUInt8(value - 255 * zeros));
}

void putLiteralLength(std::vector<OdUInt8>& out, OdUInt32 count)
{
  // Counts of 4 to 18 become 1 to 15, below every match opcode; 19 becomes a zero byte and then 1.
  // Counts of 3 or less must not come here.
  if (count <= 18) {
    out.push_back(OdUInt8(count - 3));
  } else {
    out.push_back(0);
    putExtendedCount(out, count - 18);
  }
}

// A match of the given length and offset; literalCount goes into the low two bits when it is
// at most 3 (otherwise they stay 0 and a literal-length token follows).
void putMatch(std::vector<OdUInt8>& out, OdUInt32 length, OdUInt32 offset, OdUInt32 literalCount)
{
  const OdUInt32 c = literalCount <= 3 ? literalCount : 0;
  // Lengths 3 to 14 give a high nibble of 4 to 15, which sets this form apart. Length 5 at offset
  // 100 with 2 literals is 0x6E 0x18: the nibble is 6, and 99 is split into low bits 3 and high
  // part 24.
  if (length <= 14 && offset <= kShortMaxOffset) {
    out.push_back(OdUInt8(((length + 1) << 4) | (((offset - 1) & 3) << 2) | c));
    out.push_back(OdUInt8((offset - 1) >> 2));
    return;
  }
  if (offset <= kMediumMaxOffset) {
    if (length <= 33) {
      out.push_back(OdUInt8(0x20 | (length - 2)));
    } else {
      out.push_back(0x20);
      putExtendedCount(out, length - 33);
    }
    out.push_back(OdUInt8((((offset - 1) & 0x3F) << 2) | c));
    out.push_back(OdUInt8(((offset - 1) >> 6) & 0xFF));
    return;
  }
  const OdUInt32 d = offset - kMediumMaxOffset;
  // Bit 14 of d moves to bit 3 of the opcode. Length 3 with d below 0x4000 would give 0x11, the
  // end mark; compress does not ask for it, as it accepts a match beyond kShortMaxOffset only when
  // a fourth byte agrees.
  const OdUInt8 base = OdUInt8(0x10 | ((d >> 11) & 8));
  if (length <= 9) {
    out.push_back(OdUInt8(base | (length - 2)));
  } else {
    out.push_back(base);
    putExtendedCount(out, length - 9);
  }
  out.push_back(OdUInt8(((d & 0x3F) << 2) | c));
  out.push_back(OdUInt8((d >> 6) & 0xFF));
}

void putLiterals(std::vector<OdUInt8>& out, const OdUInt8* from, OdUInt32 count)
{
  // Up to 3 literals need no token, as the match before them already carries their count.
  if (count > 3) putLiteralLength(out, count);
  out.insert(out.end(), from, from + count);
}
}  // namespace

OdDwgR18Compressor::OdDwgR18Compressor() = default;

OdDwgR18Compressor::~OdDwgR18Compressor() = default;

// ---- decoding ------------------------------------------------------------------------------------

OdUInt32 OdDwgR18Compressor::decompress(const OdUInt8* input, OdUInt32 inputLength, OdUInt8* output,
                                        OdUInt32 outputCapacity)
{
  OdDwgCodecSource in(input, inputLength);
  OdDwgCodecSink out(output, outputCapacity);
  bool literalTokenAllowed = true;  // at the start and after a match with literal count 0
  while (!in.atEnd()) {
    if (literalTokenAllowed) {
      const OdUInt8 first = in.peek();
      if (first < 0x10) {
        in.next();
        const OdUInt64 count = first ? OdUInt64(first) + 3 : extendedCount(in) + 18;
        out.literals(in.take(count), count);
        // The input may stop after a literal run without an end mark; the bytes produced so far
        // stand.
        if (in.atEnd()) break;
      }
    }
    const OdUInt8 opcode = in.next();
    if (opcode == kEndOfStream) break;  // the two bytes after it carry nothing
    // A literal-length token cannot follow another literal run, nor a match that brought literals
    // with it.
    if (opcode < 0x10) malformed();
    if (out.full()) malformed();
    OdUInt64 length;
    OdUInt32 offset;
    OdUInt32 literalCount;
    if (opcode >= 0x40) {
      const OdUInt8 b2 = in.next();
      length = (opcode >> 4) - 1;
      offset = ((OdUInt32(opcode >> 2) & 3) | (OdUInt32(b2) << 2)) + 1;
      literalCount = opcode & 3;
    } else if (opcode >= 0x20) {
      length = (opcode & 0x1F) ? OdUInt64(opcode & 0x1F) + 2 : extendedCount(in) + 33;
      const OdUInt8 b1 = in.next();
      const OdUInt8 b2 = in.next();
      offset = ((OdUInt32(b2) << 6) | (b1 >> 2)) + 1;
      literalCount = b1 & 3;
    } else {
      length = (opcode & 7) ? OdUInt64(opcode & 7) + 2 : extendedCount(in) + 9;
      const OdUInt8 b1 = in.next();
      const OdUInt8 b2 = in.next();
      offset = ((OdUInt32(b2) << 6) | (b1 >> 2) | (OdUInt32(opcode & 8) << 11)) + 0x4000;
      literalCount = b1 & 3;
    }
    out.match(length, offset);
    if (literalCount) out.literals(in.take(literalCount), literalCount);
    literalTokenAllowed = literalCount == 0;
  }
  return out.size();
}

void OdDwgR18Compressor::decompressArray(const OdBinaryData& input, OdBinaryData& output, OdUInt32 expectedLength)
{
  output.resize(expectedLength);
  // More than expectedLength bytes already fail inside decompress as an overrun, so only a
  // shortfall is left to find.
  if (decompress(input.getPtr(), input.length(), output.mutableData(), expectedLength) != expectedLength)
    malformed();  // a stream that ends early
}

// ---- encoding ------------------------------------------------------------------------------------

void OdDwgR18Compressor::compress(const OdUInt8* input, OdUInt32 inputLength, OdBinaryData& output)
{
  if (inputLength > 0 && inputLength < 4) throw OdError(eInvalidInput);
  // The table is made on the first compression: readers never need it.
  m_hash.assign(kHashSlots, -1);
  std::vector<OdUInt8> out;
  out.reserve(inputLength + 16);

  OdUInt32 pending = 0;
  // The first run has at least 4 literals, as there is no match before it to carry a smaller
  // count.
  OdUInt32 position = 4;
  OdUInt32 heldLength = 0, heldOffset = 0;
  // Testing for more than 19 first keeps the unsigned subtraction from wrapping. No match starts
  // in the last 19 bytes, so at[3] is in range, though a match may extend into them.
  while (inputLength > 19 && position < inputLength - 19) {
    const OdUInt8* at = input + position;
    const OdUInt32 h = ((((OdUInt32(at[3]) << 6) ^ at[2]) << 5 ^ at[1]) << 5) ^ at[0];
    OdUInt32 slot = (h + (h >> 5)) & 0x7FFF;
    OdUInt32 matchLength = 0, distance = 0;
    OdInt32 candidate = m_hash[slot];
    bool probe = candidate >= 0 && position - OdUInt32(candidate) <= kMaxOffset;
    if (probe) {
      distance = position - OdUInt32(candidate);
      if (distance > kShortMaxOffset && input[candidate + 3] != at[3]) {
        // The candidate is far away and differs in the fourth byte, so a second slot between
        // 0x4000 and 0x47FF is tried; the first slot keeps its entry.
        slot = (slot & 0x7FF) ^ 0x401F;
        candidate = m_hash[slot];
        distance = candidate >= 0 ? position - OdUInt32(candidate) : 0;
        probe = candidate >= 0 && distance <= kMaxOffset &&
                !(distance > kShortMaxOffset && input[candidate + 3] != at[3]);
      }
    }
    if (probe) {
      const OdUInt8* from = input + candidate;
      if (from[0] == at[0] && from[1] == at[1] && from[2] == at[2]) {
        matchLength = 3;
        // The comparison may run past position into the bytes being matched, so a length above the
        // distance is normal: a long run of one byte becomes a match at distance 1.
        const OdUInt32 room = inputLength - position;
        while (matchLength < room && from[matchLength] == at[matchLength]) ++matchLength;
      }
    }
    // The entry goes to whichever slot was looked at last. Positions inside a match are not
    // entered.
    m_hash[slot] = OdInt32(position);
    if (matchLength < 3) {
      ++position;
      continue;
    }
    const OdUInt32 literalCount = position - pending;
    if (heldLength) putMatch(out, heldLength, heldOffset, literalCount);
    putLiterals(out, input + pending, literalCount);
    heldLength = matchLength;
    heldOffset = distance;
    position += matchLength;
    pending = position;
  }
  // The rest is literals: the whole input if no match was found, and none for an empty input,
  // which codes as the three end bytes alone.
  const OdUInt32 literalCount = inputLength - pending;
  if (heldLength) putMatch(out, heldLength, heldOffset, literalCount);
  putLiterals(out, input + pending, literalCount);
  out.push_back(kEndOfStream);
  out.push_back(0);
  out.push_back(0);

  // The output is first changed here, after the last read of the input, so rejected input leaves
  // it as it was.
  output.resize(OdUInt32(out.size()));
  std::memcpy(output.mutableData(), out.data(), out.size());
}

void OdDwgR18Compressor::compressArray(const OdBinaryData& input, OdBinaryData& output)
{
  compress(input.getPtr(), input.length(), output);
}
