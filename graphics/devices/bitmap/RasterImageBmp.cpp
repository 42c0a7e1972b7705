// The BMP writer of raster images.
#include "graphics/devices/bitmap/RasterImageBmp.h"
#include <cmath>
#include "runtime/OdArray.h"
#include "runtime/OdError.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/raster/OdGiRasterImage.h"

namespace
{
// Low byte first whatever the host's byte order: 0x0102 goes out as 02 01. Bits above the low 16
// are dropped.
void put16(OdStreamBuf* s, OdUInt32 v)
{
  const OdUInt8 b[2] = {OdUInt8(v), OdUInt8(v >> 8)};
  s->putBytes(b, 2);
}

void put32(OdStreamBuf* s, OdUInt32 v)
{
  const OdUInt8 b[4] = {OdUInt8(v), OdUInt8(v >> 8), OdUInt8(v >> 16), OdUInt8(v >> 24)};
  s->putBytes(b, 4);
}

// Truncated toward zero into the 32-bit range.
OdUInt32 resolution(double perUnit)
{
  // NaN would pass both range tests below and reach the integer cast, which is undefined for it.
  if (!std::isfinite(perUnit)) return 0;
  const double t = std::trunc(perUnit);
  // Both limits are tested before the cast, as converting an out-of-range double to an integer is
  // undefined.
  if (t >= 2147483647.0) return 0x7FFFFFFFu;
  if (t <= -2147483648.0) return 0x80000000u;
  // Passing through the signed type keeps negatives defined: -2.7 truncates to -2 and is written
  // as 0xFFFFFFFE.
  return OdUInt32(OdInt32(t));
}
}  // namespace

void writeRasterImageBmp(const OdGiRasterImage* image, const OdString& fileName)
{
  // Tested before the file is opened, so a null image does not replace an existing file.
  if (!image) throw OdError(eNullObjectPointer);
  OdRxSystemServices* services = odRuntimeSystemServices();
  if (!services) throw OdError(eNotInitializedYet);
  OdStreamBufPtr stream = services->openFileStream(fileName, 0x40000000u, 0x40u, 2u);
  if (stream.isNull()) throw OdError(eCantOpenFile);
  writeRasterImageBmp(image, stream.get());
}

void writeRasterImageBmp(const OdGiRasterImage* image, OdStreamBuf* stream)
{
  if (!image || !stream) throw OdError(eNullObjectPointer);
  const OdUInt32 w = image->pixelWidth(), h = image->pixelHeight();
  double xPerUnit = 0.0, yPerUnit = 0.0;
  image->defaultResolution(xPerUnit, yPerUnit);
  const OdUInt32 depth = image->colorDepth();
  const OdUInt32 P = image->paletteDataSize();
  const OdUInt32 S = image->scanLineSize();
  stream->putBytes("BM", 2);
  // Total file size, with 54 for the two headers: a 1024-byte palette and 50 rows of 100 bytes
  // give 6078.
  put32(stream, 54u + P + S * h);
  put32(stream, 0);
  // Offset of the first scan line, just past the palette: 1078 in the same example.
  put32(stream, 54u + P);
  put32(stream, 40);
  put32(stream, w);
  put32(stream, h);
  put16(stream, 1);
  put16(stream, depth & 0xFFFF);
  put32(stream, 0);
  put32(stream, 0);
  put32(stream, resolution(xPerUnit));
  put32(stream, resolution(yPerUnit));
  put32(stream, 0);
  put32(stream, 0);
  if (P) {
    OdArray<OdUInt8> palette;
    palette.resize(P);
    image->paletteData(palette.mutableData());
    stream->putBytes(palette.getPtr(), P);
  }
  // An image without rows still gets its headers and palette.
  if (S == 0 || h == 0) return;
  if (const OdUInt8* rows = image->scanLinesAddress()) {
    // One call for all rows when they fit one count; else row by row from memory.
    if (OdUInt64(S) * h <= 0xFFFFFFFFu) {
      stream->putBytes(rows, S * h);
    } else {
      // Reached when the product needs more than 32 bits, as with 65536 rows of 65536 bytes; the
      // row offset is therefore computed in 64 bits.
      for (OdUInt32 i = 0; i < h; ++i) stream->putBytes(rows + OdUInt64(i) * S, S);
    }
    return;
  }
  OdArray<OdUInt8> row;
  // Without rows in memory, one buffer of a single row is reused, so memory use does not grow with
  // the height.
  row.resize(S);
  for (OdUInt32 i = 0; i < h; ++i) {
    image->scanLines(row.mutableData(), i, 1);
    stream->putBytes(row.getPtr(), S);
  }
}
