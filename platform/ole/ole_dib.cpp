// Device-independent bitmaps: the header, palette and rows checked against the bytes.
#include "platform/ole/ole_dib.h"

#include <cstdio>

using namespace ole_bytes;

bool ole_read_dib(const std::uint8_t* p, std::size_t n, ole_dib& out, std::string& why)
{
  if (n < 12) return why = "bitmap header cut short", false;
  const std::uint32_t headerSize = u32(p);
  std::uint32_t compression = 0, used = 0;
  if (headerSize == 12) {  // the old core header: 16-bit sizes, 3-byte palette entries
    out.width = u16(p + 4);
    out.height = u16(p + 6);
    out.bits = u16(p + 10);
    out.paletteEntrySize = 3;
  } else {
    if (headerSize < 40 || headerSize > n) return why = "bitmap header cut short", false;
    out.width = std::int32_t(u32(p + 4));
    const std::int32_t h = std::int32_t(u32(p + 8));
    out.topDown = h < 0;
    out.height = h < 0 ? -std::int64_t(h) : h;
    out.bits = u16(p + 14);
    compression = u32(p + 16);
    used = u32(p + 32);
  }
  if (out.width <= 0 || out.height <= 0) return why = "bitmap without pixels", false;
  if (compression != 0 || (out.bits != 1 && out.bits != 4 && out.bits != 8 && out.bits != 16 && out.bits != 24 &&
                           out.bits != 32)) {
    char text[80];
    std::snprintf(text, sizeof text, "bitmap of %u bits a pixel, compression %u", out.bits, unsigned(compression));
    return why = text, false;
  }
  std::uint64_t paletteEntries = 0;
  if (out.bits <= 8) paletteEntries = used != 0 ? used : (1u << out.bits);
  const std::uint64_t paletteBytes = paletteEntries * out.paletteEntrySize;
  const std::uint64_t rowBytes = (std::uint64_t(out.width) * out.bits + 31) / 32 * 4;
  const std::uint64_t need = headerSize + paletteBytes + rowBytes * std::uint64_t(out.height);
  if (paletteEntries > 65536 || need > n) return why = "bitmap larger than its bytes", false;
  out.palette = p + headerSize;
  out.paletteEntries = std::uint32_t(paletteEntries);
  out.rowBytes = std::size_t(rowBytes);
  out.rows = p + headerSize + paletteBytes;
  return true;
}
