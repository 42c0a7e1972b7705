/*
 * Turns the scan lines of a raster image into one packed colour value per pixel. Images with
 * whole-byte channels take a short path that copies bytes; the others are unpacked pixel by pixel,
 * through the palette up to 8 bits and through the channel masks above.
 */
#include "export/2d/Od2dRasterPixels.h"

#include "runtime/raster/OdGiRasterImage.h"

namespace {
// Scales a channel to 8 bits. Narrow ones are multiplied, not shifted, so that full intensity
// stays full: of 5 bits, 31 gives 255 and 16 gives 131. Wider ones keep their top eight bits.
OdUInt8 channelOf(OdUInt32 pixel, OdUInt8 offset, OdUInt8 bits)
{
  if (bits == 0) return 0;
  const OdUInt32 value = (pixel >> offset) & ((1u << bits) - 1);
  return bits >= 8 ? OdUInt8(value >> (bits - 8)) : OdUInt8(value * 255 / ((1u << bits) - 1));
}
}  // namespace

bool od2dByteChannels(const OdGiRasterImage& image, OdUInt32& red, OdUInt32& green, OdUInt32& blue)
{
  const OdUInt32 depth = image.colorDepth();
  const OdGiRasterImage::PixelFormatInfo format = image.pixelFormat();
  if (!((depth == 24 || depth == 32) && format.numRedBits == 8 && format.numGreenBits == 8 && format.numBlueBits == 8 &&
        format.redOffset % 8 == 0 && format.greenOffset % 8 == 0 && format.blueOffset % 8 == 0 &&
        format.redOffset < depth && format.greenOffset < depth && format.blueOffset < depth))
    return false;
  // Set only on success; a caller must not use them after false.
  red = format.redOffset / 8, green = format.greenOffset / 8, blue = format.blueOffset / 8;
  return true;
}

std::vector<OdUInt32> od2dRgbPixels(const OdGiRasterImage& image)
{
  const OdUInt32 width = image.pixelWidth(), height = image.pixelHeight(), depth = image.colorDepth();
  const OdUInt32 rowSize = image.scanLineSize();
  std::vector<OdUInt8> rows(size_t(rowSize) * height);
  if (!rows.empty()) image.scanLines(rows.data(), 0, height);
  const OdGiRasterImage::PixelFormatInfo format = image.pixelFormat();
  std::vector<OdUInt32> pixels(size_t(width) * height);
  // Whole-byte channels (the rendered pictures' form): each channel read as its byte.
  OdUInt32 r = 0, g = 0, b = 0;
  if (od2dByteChannels(image, r, g, b)) {
    // 3 or 4 bytes; in 32-bit pixels the byte that belongs to no channel is skipped.
    const OdUInt32 step = depth / 8;
    for (OdUInt32 y = 0; y < height; ++y) {
      const OdUInt8* pixel = rows.data() + size_t(rowSize) * y;
      OdUInt32* out = pixels.data() + size_t(y) * width;
      for (OdUInt32 x = 0; x < width; ++x, pixel += step)
        out[x] = OdUInt32(pixel[r]) | (OdUInt32(pixel[g]) << 8) | (OdUInt32(pixel[b]) << 16);
    }
    return pixels;
  }
  for (OdUInt32 y = 0; y < height; ++y) {
    const OdUInt8* row = rows.data() + size_t(rowSize) * y;
    for (OdUInt32 x = 0; x < width; ++x) {
      OdUInt32 rgb = 0;
      if (depth <= 8) {
        const OdUInt32 bit = x * depth;
        // The first pixel sits in the high bits of its byte. At depth 4, pixel 3 starts at bit 12:
        // byte 1, shift 0, the low half.
        const OdUInt32 index = (row[bit / 8] >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
        rgb = image.color(index) & 0xFFFFFF;
      } else {
        OdUInt32 pixel = 0;
        // Put together low byte first, so the channel offsets count from the lowest bit.
        for (OdUInt32 b = 0; b < depth / 8; ++b) pixel |= OdUInt32(row[x * (depth / 8) + b]) << (8 * b);
        rgb = OdUInt32(channelOf(pixel, format.redOffset, format.numRedBits)) |
              (OdUInt32(channelOf(pixel, format.greenOffset, format.numGreenBits)) << 8) |
              (OdUInt32(channelOf(pixel, format.blueOffset, format.numBlueBits)) << 16);
      }
      pixels[size_t(y) * width + x] = rgb;
    }
  }
  return pixels;
}
