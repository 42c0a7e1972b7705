// PNG through libpng (bound at run time), written to memory.
#include "export/dwftoolkit/DwfPngEncoder.h"

#include <csetjmp>
#include <vector>

#include "export/dwftoolkit/DwfGraphicsStream.h"
#include "export/dwftoolkit/DwfImageLibraries.h"

namespace {
void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
  static_cast<std::string*>(DwfPngLibrary::get().png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
void noFlush(png_structp) {}

// The writing itself: nothing with a destructor lives between the jump point and a failure.
bool writeRows(const DwfPngLibrary& lib, png_structp png, png_infop info, png_bytep* rows, std::uint32_t columns,
               std::uint32_t height, std::string* out)
{
  if (setjmp(*lib.png_set_longjmp_fn(png, longjmp, sizeof(jmp_buf)))) return false;
  lib.png_set_write_fn(png, out, appendBytes, noFlush);
  lib.png_set_IHDR(png, info, columns, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                   PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Each row less the one above it (a rendered viewport is mostly flat colour, whose rows then
  // become runs of zeros), deflated as runs: material.dwg to DWFx (three shaded viewports, 5.6 MB
  // of pixels) spends 476 M instructions in place of 1,055 M with libpng's adaptive filters at
  // level 6, for 17.7 KB of pictures in place of 13.6 KB (the package, which deflates them
  // again, 17.9 KB in place of 18.3 KB). No filter at level 1: 448 M for 45 KB.
  lib.png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  lib.png_set_compression_strategy(png, Z_RLE);
  lib.png_set_compression_level(png, 1);
  lib.png_write_info(png, info);
  lib.png_write_image(png, rows);
  lib.png_write_end(png, info);
  return true;
}
}  // namespace

std::string dwfEncodePng(const DwfImage& image)
{
  const std::uint32_t bits = image.bitsPerPixel();
  if (!bits || image.columns == 0 || image.rows == 0) return std::string();
  const size_t rowBytes = (size_t(image.columns) * bits + 7) / 8;
  if (image.data.size() != rowBytes * image.rows) return std::string();
  const DwfPngLibrary& lib = DwfPngLibrary::get();
  if (!lib.ready) return std::string();
  // Every form becomes 8-bit RGBA rows.
  std::vector<png_byte> rgba(size_t(image.columns) * 4 * image.rows);
  for (std::uint32_t r = 0; r < image.rows; ++r) {
    const unsigned char* src = reinterpret_cast<const unsigned char*>(image.data.data()) + r * rowBytes;
    png_byte* dst = &rgba[size_t(r) * image.columns * 4];
    for (std::uint32_t c = 0; c < image.columns; ++c, dst += 4) {
      std::uint32_t argb = 0xFF000000;
      if (bits == 24) {
        argb = 0xFF000000u | (std::uint32_t(src[c * 3]) << 16) | (std::uint32_t(src[c * 3 + 1]) << 8) | src[c * 3 + 2];
      } else if (bits == 32) {
        argb = (std::uint32_t(src[c * 4 + 3]) << 24) | (std::uint32_t(src[c * 4]) << 16) |
               (std::uint32_t(src[c * 4 + 1]) << 8) | src[c * 4 + 2];
      } else {
        const std::uint32_t index = bits == 8 ? src[c] : (src[c / 8] >> (7 - c % 8)) & 1;
        argb = index < image.colorMap.size() ? image.colorMap[index] : 0xFF000000u;
      }
      dst[0] = png_byte(argb >> 16), dst[1] = png_byte(argb >> 8), dst[2] = png_byte(argb), dst[3] = png_byte(argb >> 24);
    }
  }
  std::string out;
  png_structp png = lib.png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return std::string();
  png_infop info = lib.png_create_info_struct(png);
  if (!info) {
    lib.png_destroy_write_struct(&png, nullptr);
    return std::string();
  }
  std::vector<png_bytep> rows(image.rows);
  for (std::uint32_t r = 0; r < image.rows; ++r) rows[r] = &rgba[size_t(r) * image.columns * 4];
  const bool written = writeRows(lib, png, info, rows.data(), image.columns, image.rows, &out);
  lib.png_destroy_write_struct(&png, &info);
  if (!written) return std::string();
  return out;
}
