#include "export/pdf/PdfRasterFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "export/dwftoolkit/DwfImageLibraries.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/raster/OdGiPixelBudget.h"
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

// A picture of width x height pixels may be decoded: it is not empty, not above the bound, and
// its pixels are taken from the budget of decoded pixels.
bool decodable(OdUInt64 width, OdUInt64 height)
{
  return width != 0 && height != 0 && width * height <= kMaxPixels && odGiSpendPixels(width, height);
}

// Image files above this many bytes are not read.
const off_t kMaxFileBytes = off_t(256) << 20;

OdResult readPng(FILE* file, OdGiRasterImagePtr& image)
{
  const DwfPngLibrary& lib = DwfPngLibrary::get();
  if (!lib.ready) return eInvalidInput;
  png_image png;
  memset(&png, 0, sizeof(png));
  png.version = PNG_IMAGE_VERSION;
  if (!lib.png_image_begin_read_from_stdio(&png, file)) return eInvalidInput;
  const bool alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  png.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  if (!decodable(png.width, png.height)) {
    lib.png_image_free(&png);
    return eInvalidInput;
  }
  const size_t rowSize = size_t(PNG_IMAGE_ROW_STRIDE(png));
  std::vector<OdUInt8> rows(rowSize * png.height);
  if (!lib.png_image_finish_read(&png, nullptr, rows.data(), png_int_32(rowSize), nullptr)) {
    lib.png_image_free(&png);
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
  const DwfJpegLibrary& lib = DwfJpegLibrary::get();
  if (!lib.ready) return eInvalidInput;
  jpeg_decompress_struct info;
  JpegError error;
  info.err = lib.jpeg_std_error(&error.manager);
  error.manager.error_exit = jpegFail;
  error.manager.output_message = [](j_common_ptr) {};
  // Declared before the jump point so that a failure frees it.
  std::vector<OdUInt8>* rows = new std::vector<OdUInt8>();
  if (setjmp(error.jump)) {
    lib.jpeg_destroy_decompress(&info);
    delete rows;
    return eInvalidInput;
  }
  lib.jpeg_CreateDecompress(&info, JPEG_LIB_VERSION, sizeof(info));
  lib.jpeg_stdio_src(&info, file);
  lib.jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  lib.jpeg_start_decompress(&info);
  const OdUInt32 width = info.output_width, height = info.output_height;
  if (info.output_components != 3 || !decodable(width, height)) {
    lib.jpeg_destroy_decompress(&info);
    delete rows;
    return eInvalidInput;
  }
  const size_t rowSize = size_t(width) * 3;
  rows->resize(rowSize * height);
  while (info.output_scanline < height) {
    JSAMPROW row = rows->data() + rowSize * info.output_scanline;
    lib.jpeg_read_scanlines(&info, &row, 1);
  }
  lib.jpeg_finish_decompress(&info);
  lib.jpeg_destroy_decompress(&info);
  flipRows(*rows, rowSize, height);
  image = OdRxObjectImpl<MemoryRasterImage, OdGiRasterImage>::createObject(width, height, 24u, false, std::move(*rows),
                                                                           std::vector<OdUInt32>());
  delete rows;
  return eOk;
}

OdUInt32 le32(const OdUInt8* p)
{
  return OdUInt32(p[0]) | OdUInt32(p[1]) << 8 | OdUInt32(p[2]) << 16 | OdUInt32(p[3]) << 24;
}

OdUInt16 le16(const OdUInt8* p) { return OdUInt16(p[0] | p[1] << 8); }

// An uncompressed Windows bitmap (information header of 40 bytes or a later, longer one) of 1, 4,
// 8, 24 or 32 bits per pixel. One-bit images stay one bit a pixel, 4 and 8-bit ones become 8-bit
// indices into the palette, 24-bit ones RGB and 32-bit ones RGBA (opaque when no pixel carries
// an alpha value). Every size is checked against the file before anything is allocated.
OdResult readBmp(FILE* file, OdGiRasterImagePtr& image)
{
  if (fseek(file, 0, SEEK_END) != 0) return eInvalidInput;
  const long fileSize = ftell(file);
  if (fileSize < 54 || fseek(file, 0, SEEK_SET) != 0) return eInvalidInput;
  std::vector<OdUInt8> bytes(static_cast<size_t>(fileSize));
  if (fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) return eInvalidInput;
  const OdUInt8* b = bytes.data();
  const OdUInt64 dataOffset = le32(b + 10), headerSize = le32(b + 14);
  const OdInt64 width = OdInt32(le32(b + 18)), signedHeight = OdInt32(le32(b + 22));
  const OdUInt32 planes = le16(b + 26), bits = le16(b + 28), compression = le32(b + 30);
  OdUInt64 colorsUsed = le32(b + 46);
  // 40 bytes, or the 108 and 124 of later headers whose extra fields an uncompressed image ignores.
  if (headerSize < 40 || 14 + headerSize > bytes.size() || planes != 1 || compression != 0)
    return eInvalidInput;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return eInvalidInput;
  const OdUInt64 height = OdUInt64(signedHeight < 0 ? -signedHeight : signedHeight);
  if (width <= 0 || height == 0 || OdUInt64(width) * height > kMaxPixels) return eInvalidInput;
  const OdUInt32 w = OdUInt32(width), h = OdUInt32(height);
  std::vector<OdUInt32> palette;
  if (bits <= 8) {
    if (colorsUsed == 0 || colorsUsed > (OdUInt64(1) << bits)) colorsUsed = OdUInt64(1) << bits;
    // The palette lies between the header and the pixels; a file may store fewer colours.
    const OdUInt64 paletteAt = 14 + headerSize;
    const OdUInt64 room = dataOffset > paletteAt ? (dataOffset - paletteAt) / 4 : 0;
    if (room < colorsUsed) colorsUsed = room;
    if (paletteAt + 4 * colorsUsed > bytes.size()) return eInvalidInput;
    palette.resize(size_t(colorsUsed));
    // Blue, green, red, unused: red ends in the low byte.
    for (size_t i = 0; i < palette.size(); ++i) {
      const OdUInt8* q = b + paletteAt + 4 * i;
      palette[i] = OdUInt32(q[2]) | OdUInt32(q[1]) << 8 | OdUInt32(q[0]) << 16;
    }
    // Indices without any palette are shades of grey.
    if (palette.empty())
      for (OdUInt32 i = 0; i < (1u << bits); ++i) palette.push_back(i * 255 / ((1u << bits) - 1) * 0x010101u);
  }
  // Each stored row is padded to a multiple of 4 bytes.
  const OdUInt64 stride = (OdUInt64(w) * bits + 31) / 32 * 4;
  if (dataOffset > bytes.size() || stride * h > bytes.size() - dataOffset) return eInvalidInput;
  const OdUInt32 outBits = bits == 1 ? 1u : bits <= 8 ? 8u : bits;
  const size_t rowSize = (size_t(w) * outBits + 7) / 8;
  // Both values of a one-bit image index a colour.
  if (bits == 1 && palette.size() == 1) palette.push_back(palette[0]);
  if (!odGiSpendPixels(w, h)) return eInvalidInput;
  std::vector<OdUInt8> rows(rowSize * h);
  bool anyAlpha = false;
  for (OdUInt32 y = 0; y < h; ++y) {
    const OdUInt8* in = b + dataOffset + stride * y;
    OdUInt8* out = rows.data() + rowSize * y;
    if (bits == 1) {
      memcpy(out, in, rowSize);
      continue;
    }
    for (OdUInt32 x = 0; x < w; ++x) {
      if (bits <= 8) {
        const OdUInt32 perByte = 8 / bits, shift = 8 - bits * (x % perByte + 1);
        const OdUInt32 index = (in[x / perByte] >> shift) & ((1u << bits) - 1);
        // An index past the palette shows its last colour.
        out[x] = OdUInt8(index < palette.size() ? index : palette.size() - 1);
      } else {
        const OdUInt8* px = in + x * (bits / 8);
        OdUInt8* to = out + x * (outBits / 8);
        to[0] = px[2], to[1] = px[1], to[2] = px[0];
        if (bits == 32) to[3] = px[3], anyAlpha = anyAlpha || px[3] != 0;
      }
    }
  }
  // Without any alpha value the fourth byte is unused: the picture is opaque.
  if (bits == 32 && !anyAlpha)
    for (size_t i = 3; i < rows.size(); i += 4) rows[i] = 0xFF;
  // A negative height stores the top row first.
  if (signedHeight < 0) flipRows(rows, rowSize, h);
  image = OdRxObjectImpl<MemoryRasterImage, OdGiRasterImage>::createObject(
      w, h, outBits, bits == 32, std::move(rows), std::move(palette));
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
  // The PNG signature, told without loading libpng.
  static const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (got == 8 && std::memcmp(magic, kPngSignature, 8) == 0) {
    rewind(file.get());
    return readPng(file.get(), image);
  }
  if (got >= 3 && magic[0] == 0xFF && magic[1] == 0xD8 && magic[2] == 0xFF) {
    rewind(file.get());
    return readJpeg(file.get(), image);
  }
  if (got >= 2 && magic[0] == 'B' && magic[1] == 'M') return readBmp(file.get(), image);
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
