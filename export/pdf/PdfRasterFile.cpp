#include "export/pdf/PdfRasterFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/raster/OdGiRasterImageParam.h"

namespace RI_ZAZ {

namespace {

class MemoryRasterImage : public OdGiRasterImageParam
{
public:
  MemoryRasterImage(OdUInt32 width, OdUInt32 height, OdUInt32 bits, bool alpha, std::vector<OdUInt8>&& rows,
                    std::vector<OdUInt32>&& palette)
    : m_width(width), m_height(height), m_bits(bits), m_alpha(alpha), m_rows(std::move(rows)),
      m_palette(std::move(palette))
  {
  }
  OdUInt32 pixelWidth() const override { return m_width; }
  OdUInt32 pixelHeight() const override { return m_height; }
  OdUInt32 colorDepth() const override { return m_bits; }
  OdUInt32 numColors() const override { return OdUInt32(m_palette.size()); }
  OdUInt32 color(OdUInt32 index) const override { return index < m_palette.size() ? m_palette[index] : 0; }
  OdUInt32 paletteDataSize() const override { return OdUInt32(m_palette.size() * 4); }
  void paletteData(OdUInt8* bytes) const override
  {
    for (size_t i = 0; i < m_palette.size(); ++i) {
      bytes[4 * i] = OdUInt8(m_palette[i] >> 16), bytes[4 * i + 1] = OdUInt8(m_palette[i] >> 8);
      bytes[4 * i + 2] = OdUInt8(m_palette[i]), bytes[4 * i + 3] = 0;
    }
  }
  OdUInt32 scanLineSize() const override { return (m_width * m_bits + 7) / 8; }
  void scanLines(OdUInt8* bytes, OdUInt32 firstRow, OdUInt32 numRows) const override
  {
    if (firstRow > m_height || numRows > m_height - firstRow) throw OdError(eInvalidIndex);
    memcpy(bytes, m_rows.data() + size_t(scanLineSize()) * firstRow, size_t(scanLineSize()) * numRows);
  }
  const OdUInt8* scanLinesAddress() const override { return m_rows.data(); }
  PixelFormatInfo pixelFormat() const override
  {
    PixelFormatInfo f;
    f.bitsPerPixel = OdUInt8(m_bits);
    if (m_bits >= 24) {
      f.redOffset = 0, f.numRedBits = 8, f.greenOffset = 8, f.numGreenBits = 8, f.blueOffset = 16, f.numBlueBits = 8;
      if (m_alpha) f.alphaOffset = 24, f.numAlphaBits = 8;
    }
    return f;
  }
  OdUInt32 scanLinesAlignment() const override { return 1; }
  OdUInt32 supportedParameters() const override { return 0; }

private:
  OdUInt32 m_width, m_height, m_bits;
  bool m_alpha;
  std::vector<OdUInt8> m_rows;
  std::vector<OdUInt32> m_palette;
};

struct FileCloser
{
  void operator()(FILE* f) const { fclose(f); }
};

// Rows read top first are stored bottom first.
void flipRows(std::vector<OdUInt8>& rows, size_t rowSize, OdUInt32 height)
{
  std::vector<OdUInt8> row(rowSize);
  for (OdUInt32 y = 0; y < height / 2; ++y) {
    OdUInt8* a = rows.data() + rowSize * y;
    OdUInt8* b = rows.data() + rowSize * (height - 1 - y);
    memcpy(row.data(), a, rowSize);
    memcpy(a, b, rowSize);
    memcpy(b, row.data(), rowSize);
  }
}

// Images above this many pixels are refused before anything is allocated.
const OdUInt64 kMaxPixels = OdUInt64(1) << 28;

// Image files above this many bytes are not read.
const off_t kMaxFileBytes = off_t(256) << 20;

OdResult readPng(FILE* file, OdGiRasterImagePtr& image)
{
  png_image png;
  memset(&png, 0, sizeof(png));
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_stdio(&png, file)) return eInvalidInput;
  const bool alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  png.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  if (png.width == 0 || png.height == 0 || OdUInt64(png.width) * png.height > kMaxPixels) {
    png_image_free(&png);
    return eInvalidInput;
  }
  const size_t rowSize = size_t(PNG_IMAGE_ROW_STRIDE(png));
  std::vector<OdUInt8> rows(rowSize * png.height);
  if (!png_image_finish_read(&png, nullptr, rows.data(), png_int_32(rowSize), nullptr)) {
    png_image_free(&png);
    return eInvalidInput;
  }
  flipRows(rows, rowSize, png.height);
  image = OdRxObjectImpl<MemoryRasterImage, OdGiRasterImage>::createObject(png.width, png.height, alpha ? 32u : 24u,
                                                                           alpha, std::move(rows),
                                                                           std::vector<OdUInt32>());
  return eOk;
}

struct JpegError
{
  jpeg_error_mgr manager;
  jmp_buf jump;
};

void jpegFail(j_common_ptr info)
{
  longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

OdResult readJpeg(FILE* file, OdGiRasterImagePtr& image)
{
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = jpegFail;
  error.manager.output_message = [](j_common_ptr) {};
  // Declared before the jump point so that a failure frees it.
  std::vector<OdUInt8>* rows = new std::vector<OdUInt8>();
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    delete rows;
    return eInvalidInput;
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  const OdUInt32 width = info.output_width, height = info.output_height;
  if (width == 0 || height == 0 || OdUInt64(width) * height > kMaxPixels || info.output_components != 3) {
    jpeg_destroy_decompress(&info);
    delete rows;
    return eInvalidInput;
  }
  const size_t rowSize = size_t(width) * 3;
  rows->resize(rowSize * height);
  while (info.output_scanline < height) {
    JSAMPROW row = rows->data() + rowSize * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  flipRows(*rows, rowSize, height);
  image = OdRxObjectImpl<MemoryRasterImage, OdGiRasterImage>::createObject(width, height, 24u, false, std::move(*rows),
                                                                           std::vector<OdUInt32>());
  delete rows;
  return eOk;
}

}  // namespace

OdResult pdfReadRasterFile(const char* utf8Path, OdGiRasterImagePtr& image)
{
  image.release();
  if (!utf8Path) return eInvalidInput;
  // Opened without waiting (a FIFO or a terminal named as an image would block the export for
  // ever) and read only when what was opened is a regular file of a bounded size.
  const int fd = open(utf8Path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return eFileNotFound;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxFileBytes) {
    close(fd);
    return eFileNotFound;
  }
  std::unique_ptr<FILE, FileCloser> file(fdopen(fd, "rb"));
  if (!file) {
    close(fd);
    return eFileNotFound;
  }
  unsigned char magic[8] = {0};
  const size_t got = fread(magic, 1, sizeof(magic), file.get());
  if (got == 8 && png_sig_cmp(magic, 0, 8) == 0) {
    rewind(file.get());
    return readPng(file.get(), image);
  }
  if (got >= 3 && magic[0] == 0xFF && magic[1] == 0xD8 && magic[2] == 0xFF) {
    rewind(file.get());
    return readJpeg(file.get(), image);
  }
  return eInvalidInput;
}

OdGiRasterImagePtr pdfMemoryRasterImage(OdUInt32 width, OdUInt32 height, OdUInt32 bitsPerPixel, bool alpha,
                                        const OdUInt8* rows, const OdUInt32* palette, OdUInt32 paletteCount)
{
  const size_t size = size_t((width * bitsPerPixel + 7) / 8) * height;
  std::vector<OdUInt8> bytes(rows, rows + size);
  std::vector<OdUInt32> colors(palette, palette + paletteCount);
  return OdRxObjectImpl<MemoryRasterImage, OdGiRasterImage>::createObject(width, height, bitsPerPixel, alpha,
                                                                          std::move(bytes), std::move(colors));
}

}  // namespace RI_ZAZ
