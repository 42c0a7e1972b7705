// The LZ scheme of compressed W2D data, decoded and encoded.
#include "export/dwftoolkit/DwfW2dLz.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// Expands and produces the LZ form, where 15 in either nibble of a code byte means that one more
// byte extends the count. The decoder checks the input left and the output budget before each
// append and stops at a code byte of 0. The encoder finds earlier places through a hash, leaves
// unmatched bytes pending as literals and has emit write them with the next copy. Emit and the
// decoder must agree on the length biases and on storing distance less one, or data would not
// survive the round trip.
DwfW2dLzResult dwfW2dLzDecode(const char* in, std::size_t size, std::string& out, std::size_t limit)
{
  DwfW2dLzResult r;
  const std::size_t base = out.size();
  std::size_t at = 0;
  const auto fail = [&](const char* what) {
    r.error = std::string(what) + " at compressed byte " + std::to_string(at);
    r.consumed = at;
    return r;
  };
  const auto byte = [&]() { return unsigned(static_cast<unsigned char>(in[at++])); };
  for (;;) {
    if (at >= size) return fail("compressed data without its end code");
    const unsigned code = byte();
    if (code == 0) break;
    std::size_t literals = code & 0x0F;
    if (literals == 15) {
      if (at >= size) return fail("truncated literal count");
      literals += byte();
    }
    if (literals > size - at) return fail("literals past the end");
    if (out.size() - base + literals > limit) return fail("compressed data expanding beyond its budget");
    out.append(in + at, literals);
    at += literals;
    std::size_t length = code >> 4;
    if (length == 0) continue;
    // Nibbles 1 to 14 stand for lengths 4 to 17; 15 stands for 18 to 273.
    if (length == 15) {
      if (at >= size) return fail("truncated copy length");
      length = 18 + byte();
    } else {
      length += 3;
    }
    if (size - at < 2) return fail("truncated copy offset");
    std::size_t offset = byte();
    offset |= std::size_t(byte()) << 8;
    // Counted from base, so a copy cannot reach text the caller already had in out. With 10 bytes
    // written, offset 9 is the oldest allowed.
    const std::size_t written = out.size() - base;
    if (offset >= written) return fail("copy from before the data");
    if (written + length > limit) return fail("compressed data expanding beyond its budget");
    // Byte by byte: a copy may overlap what it writes.
    std::size_t from = out.size() - 1 - offset;
    // After "ab", offset 1 and length 4 append "abab".
    for (std::size_t i = 0; i < length; ++i) out += out[from++];
  }
  r.ok = true;
  r.consumed = at;
  return r;
}

namespace {
const std::size_t kWindow = 65536;      // how far back a copy reaches
const std::size_t kMinCopy = 4, kMaxCopy = 273;
// 15 from the nibble plus 255 from the extra byte.
const std::size_t kMaxLiterals = 270;   // in one code byte
const unsigned kHashBits = 16;
const int kMaxTries = 32;               // earlier places tried for a copy

unsigned hashAt(const unsigned char* p)
{
  const std::uint32_t v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                          std::uint32_t(p[3]) << 24;
  // The top 16 bits index head; a collision only costs a comparison, since the bytes themselves
  // are compared.
  return (v * 2654435761u) >> (32 - kHashBits);
}

// One code byte: `literals` bytes from `from`, then a copy of `length` bytes (0: none) starting
// `distance` bytes back.
void emit(std::string& out, const char* from, std::size_t literals, std::size_t length, std::size_t distance)
{
  const unsigned lc = literals >= 15 ? 15u : unsigned(literals);
  const unsigned cc = length == 0 ? 0u : length >= 18 ? 15u : unsigned(length - 3);
  // 20 literals and a copy of 20 from 300 back give FF, 05, the literals, 02, then offset 299 as
  // 2B 01.
  out += char((cc << 4) | lc);
  if (lc == 15) out += char(literals - 15);
  out.append(from, literals);
  if (length == 0) return;
  if (cc == 15) out += char(length - 18);
  const std::size_t offset = distance - 1;
  out += char(offset & 0xFF);
  out += char((offset >> 8) & 0xFF);
}
}  // namespace

std::string dwfW2dLzEncode(const char* in, std::size_t size)
{
  std::string out;
  out.reserve(size / 2 + 16);
  const unsigned char* data = reinterpret_cast<const unsigned char*>(in);
  std::vector<std::int64_t> head(std::size_t(1) << kHashBits, -1);
  std::vector<std::int64_t> previous(kWindow, -1);
  std::size_t pos = 0, literalStart = 0;
  // Head holds the newest place for a hash and previous links each place to the one before it, so
  // candidates come nearest first; -1 ends a chain.
  const auto insert = [&](std::size_t at) {
    const unsigned h = hashAt(data + at);
    previous[at % kWindow] = head[h];
    head[h] = std::int64_t(at);
  };
  // 600 pending bytes go out as 270 and 270, leaving 60 for the caller's emit.
  const auto flushLiterals = [&](std::size_t upTo) {
    // Runs longer than one code byte holds go alone first.
    while (upTo - literalStart > kMaxLiterals) {
      emit(out, in + literalStart, kMaxLiterals, 0, 0);
      literalStart += kMaxLiterals;
    }
  };
  // hashAt reads four bytes, so the last three positions are never looked up.
  while (pos + kMinCopy <= size) {
    std::size_t best = 0, bestDistance = 0;
    const std::size_t limit = std::min(kMaxCopy, size - pos);
    std::int64_t candidate = head[hashAt(data + pos)];
    for (int tries = 0; candidate >= 0 && tries < kMaxTries; ++tries) {
      const std::size_t c = std::size_t(candidate);
      // A distance of 65536 is still allowed, as it is stored as 65535 in 16 bits.
      if (pos - c > kWindow) break;
      std::size_t n = 0;
      while (n < limit && data[c + n] == data[pos + n]) ++n;
      if (n > best) {
        best = n, bestDistance = pos - c;
        if (n == limit) break;
      }
      const std::int64_t next = previous[c % kWindow];
      if (next >= std::int64_t(c)) break;  // the slot was taken by a newer place
      candidate = next;
    }
    if (best < kMinCopy) {
      insert(pos);
      ++pos;
      continue;
    }
    flushLiterals(pos);
    emit(out, in + literalStart, pos - literalStart, best, bestDistance);
    // Places inside the copy are entered too, so later data can match them.
    for (std::size_t k = 0; k < best; ++k)
      if (pos + k + kMinCopy <= size) insert(pos + k);
    pos += best;
    literalStart = pos;
  }
  pos = size;
  flushLiterals(pos);
  // With nothing pending, emit would write a 0 code byte, which is the end code.
  if (pos > literalStart) emit(out, in + literalStart, pos - literalStart, 0, 0);
  out += '\0';
  return out;
}
