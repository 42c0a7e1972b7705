// Texels of raster images for the bitmap device.
#include "graphics/devices/bitmap/OdGsBitmapTexture.h"
#include <algorithm>
#include <cstring>
#include "runtime/raster/OdGiRasterImage.h"

namespace
{
// Scales a bit field of a pixel to 0-255. Fields of 8 bits or more keep their top 8; shorter ones
// are stretched so that the largest value gives 255: in 5 bits, 31 gives 255 and 16 gives 131. The
// early return and the 32-bit case avoid shifts by 32 or more, which are undefined.
OdUInt32 channelOf(OdUInt32 pixel, OdUInt8 offset, OdUInt8 bits)
{
  if (bits == 0 || offset >= 32) return 0;
  const OdUInt32 mask = bits >= 32 ? 0xFFFFFFFFu : ((1u << bits) - 1);
  const OdUInt32 v = (pixel >> offset) & mask;
  return bits >= 8 ? (v >> (bits - 8)) & 0xFF : (mask ? v * 255 / mask : 0);
}

int luminance(const OdUInt8* bgr) { return 30 * bgr[2] + 59 * bgr[1] + 11 * bgr[0]; }
}  // namespace

// Checks the image, reads its palette if it has one, then converts one row at a time into blue,
// green, red and alpha and stores three or four of those bytes. The texture is reset first, so
// each early return leaves it empty.
bool odMakeBitmapTexture(const OdGiRasterImage& image, int bitsPerPixel, const OdGsBitonalColors* bitonal,
                         OdGsBitmapTexture& texture)
{
  texture = OdGsBitmapTexture();
  const OdUInt32 w = image.pixelWidth(), h = image.pixelHeight(), depth = image.colorDepth();
  if (w == 0 || h == 0 || OdUInt64(w) * h > (OdUInt64(1) << 26)) return false;
  if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32) return false;
  const OdUInt32 source = image.scanLineSize();
  // The row size is in bytes: 10 pixels of 1 bit need 2 bytes, and a row of 1 byte is refused
  // because the loop below would read past it.
  if (OdUInt64(source) * 8 < OdUInt64(w) * depth) return false;
  // The palette as blue, green, red, reserved entries.
  OdArray<OdUInt8> palette;
  if (depth <= 8) {
    const OdUInt32 size = image.paletteDataSize();
    if (size > 4096) return false;
    // Makes room for 2^depth entries even if the image gives fewer, 64 bytes at 4 bits, so no
    // index taken from a pixel can reach past the palette.
    palette.resize(std::max<OdUInt32>(size, 4u << depth));
    if (size) image.paletteData(palette.mutableData());
  }
  const int out = bitsPerPixel == 32 ? 4 : 3;
  texture.width = int(w);
  texture.height = int(h);
  texture.bitsPerPixel = out * 8;
  texture.scanLineSize = int(odBitmapRowSize(w, OdUInt32(out * 8)));
  texture.texels.resize(OdUInt32(texture.scanLineSize) * h);
  // Which of the two palette entries is the darker one.
  int darkIndex = 0;
  // With two equally bright entries, entry 0 counts as the dark one.
  if (depth == 1 && bitonal) darkIndex = luminance(&palette[4]) < luminance(&palette[0]) ? 1 : 0;
  const OdGiRasterImage::PixelFormatInfo format = image.pixelFormat();
  const OdUInt8* rows = image.scanLinesAddress();
  OdArray<OdUInt8> row;
  if (!rows) row.resize(source);
  OdUInt8* dst = texture.texels.mutableData();
  for (OdUInt32 y = 0; y < h; ++y) {
    const OdUInt8* src = rows ? rows + OdUInt64(y) * source : nullptr;
    // An image without directly addressable rows is copied through the one-row buffer.
    if (!src) {
      image.scanLines(row.mutableData(), y, 1);
      src = row.getPtr();
    }
    OdUInt8* d = dst + OdUInt64(y) * OdUInt32(texture.scanLineSize);
    for (OdUInt32 x = 0; x < w; ++x, d += out) {
      OdUInt8 bgra[4] = {0, 0, 0, 255};
      if (depth <= 8) {
        const OdUInt32 bit = x * depth;
        // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 is shifted down by 4 and x
        // = 1 by 0.
        const OdUInt32 index = (src[bit / 8] >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
        if (depth == 1 && bitonal) {
          const bool dark = int(index) == darkIndex;
          const OdUInt32 c = dark ? bitonal->foreground : bitonal->background;
          bgra[0] = OdUInt8(c >> 16), bgra[1] = OdUInt8(c >> 8), bgra[2] = OdUInt8(c);
          // Takes effect with 32-bit output only; three-byte texels show the background colour
          // instead.
          if (!dark && bitonal->clearBackground) bgra[3] = 0;
        } else {
          std::memcpy(bgra, &palette[index * 4], 3);
        }
      } else {
        const OdUInt32 bytes = depth / 8;
        OdUInt32 pixel = 0;
        for (OdUInt32 k = 0; k < bytes; ++k) pixel |= OdUInt32(src[x * bytes + k]) << (8 * k);
        // An image that names no colour fields is read with blue lowest: 5 bits a channel at depth
        // 16, whole bytes at 24 and 32.
        if (format.numRedBits || format.numGreenBits || format.numBlueBits) {
          bgra[0] = OdUInt8(channelOf(pixel, format.blueOffset, format.numBlueBits));
          bgra[1] = OdUInt8(channelOf(pixel, format.greenOffset, format.numGreenBits));
          bgra[2] = OdUInt8(channelOf(pixel, format.redOffset, format.numRedBits));
          if (format.numAlphaBits && depth == 32) bgra[3] = OdUInt8(channelOf(pixel, format.alphaOffset, format.numAlphaBits));
        } else if (depth == 16) {
          bgra[0] = OdUInt8(channelOf(pixel, 0, 5)), bgra[1] = OdUInt8(channelOf(pixel, 5, 5));
          bgra[2] = OdUInt8(channelOf(pixel, 10, 5));
        } else {
          bgra[0] = OdUInt8(pixel), bgra[1] = OdUInt8(pixel >> 8), bgra[2] = OdUInt8(pixel >> 16);
          if (depth == 32) bgra[3] = OdUInt8(pixel >> 24);
        }
      }
      std::memcpy(d, bgra, OdUInt32(out));
    }
  }
  return true;
}
