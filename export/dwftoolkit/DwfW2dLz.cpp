// The LZ scheme of compressed W2D data, decoded.
#include "export/dwftoolkit/DwfW2dLz.h"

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
    if (length == 15) {
      if (at >= size) return fail("truncated copy length");
      length = 18 + byte();
    } else {
      length += 3;
    }
    if (size - at < 2) return fail("truncated copy offset");
    std::size_t offset = byte();
    offset |= std::size_t(byte()) << 8;
    const std::size_t written = out.size() - base;
    if (offset >= written) return fail("copy from before the data");
    if (written + length > limit) return fail("compressed data expanding beyond its budget");
    // Byte by byte: a copy may overlap what it writes.
    std::size_t from = out.size() - 1 - offset;
    for (std::size_t i = 0; i < length; ++i) out += out[from++];
  }
  r.ok = true;
  r.consumed = at;
  return r;
}
