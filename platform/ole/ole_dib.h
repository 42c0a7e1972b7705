// Device-independent bitmaps as metafiles and presentation streams hold them: a header (the
// 40-byte one or the old 12-byte core header), a palette and uncompressed rows of 1, 4, 8, 16,
// 24 or 32 bits a pixel, read in place after checking that every part lies within the bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ole/ole_bytes.h"

// A bitmap read in place: header, palette and rows checked to lie within the bytes.
struct ole_dib
{
  std::int64_t width = 0, height = 0;  // height > 0
  bool topDown = false;
  unsigned bits = 0;
  const std::uint8_t* palette = nullptr;
  std::uint32_t paletteEntries = 0;
  unsigned paletteEntrySize = 4;
  const std::uint8_t* rows = nullptr;
  std::size_t rowBytes = 0;

  // Blue, green, red of the pixel x of the row y counted from the bottom.
  void pixel(std::int64_t x, std::int64_t y, std::uint8_t* bgr) const
  {
    const std::uint8_t* row = rows + rowBytes * std::size_t(topDown ? height - 1 - y : y);
    std::uint32_t index = 0;
    switch (bits) {
      case 24: bgr[0] = row[3 * x]; bgr[1] = row[3 * x + 1]; bgr[2] = row[3 * x + 2]; return;
      case 32: bgr[0] = row[4 * x]; bgr[1] = row[4 * x + 1]; bgr[2] = row[4 * x + 2]; return;
      case 16: {
        const std::uint16_t v = ole_bytes::u16(row + 2 * x);  // 5 bits each, blue lowest
        bgr[0] = std::uint8_t((v & 31) * 255 / 31);
        bgr[1] = std::uint8_t(((v >> 5) & 31) * 255 / 31);
        bgr[2] = std::uint8_t(((v >> 10) & 31) * 255 / 31);
        return;
      }
      case 8: index = row[x]; break;
      case 4: index = (row[x / 2] >> (x % 2 ? 0 : 4)) & 15; break;
      default: index = (row[x / 8] >> (7 - x % 8)) & 1; break;
    }
    if (index >= paletteEntries) {
      bgr[0] = bgr[1] = bgr[2] = 0;
      return;
    }
    const std::uint8_t* entry = palette + std::size_t(index) * paletteEntrySize;
    bgr[0] = entry[0];
    bgr[1] = entry[1];
    bgr[2] = entry[2];
  }
};

// Reads the bitmap at p (n bytes); false with why set when the bytes hold no bitmap this reader
// takes.
bool ole_read_dib(const std::uint8_t* p, std::size_t n, ole_dib& out, std::string& why);
