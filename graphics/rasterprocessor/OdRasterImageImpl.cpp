// The in-memory raster image of the raster conversions.
#include "graphics/rasterprocessor/OdRasterImageImpl.h"

#include <cstring>
#include <new>

#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxObjectImpl.h"

// Holds a raster as one block of equally long pixel rows plus a palette of 4-byte entries.
// setImage fixes the geometry and makes the zeroed buffer; the row length is worked out afresh
// from width, depth and alignment on each request, so these and the buffer must change together.
// Palette and transparent index are set separately, as copyFrom does after setImage.
OdSmartPtr<OdRasterImageImpl> OdRasterImageImpl::createObject()
{
  return OdRxObjectImpl<OdRasterImageImpl>::createObject();
}

OdRxObjectPtr OdRasterImageImpl::clone() const
{
  OdRasterImageImplPtr copy = createObject();
  *static_cast<OdRasterImageImpl*>(copy.get()) = *this;  // the arrays share their buffers
  return OdRxObjectPtr(copy.get());
}

void OdRasterImageImpl::copyFrom(const OdRxObject* source)
{
  // Not through the class query: the image interfaces also serve processes that run no kit.
  const OdGiRasterImage* from = dynamic_cast<const OdGiRasterImage*>(source);
  if (!from) throw OdError_NotThatKindOfClass(source ? source->isA() : nullptr, OdGiRasterImage::desc());
  // Copying onto itself must stop here, since setImage below replaces the pixels with zeros before
  // the rows are read.
  if (from == this) return;
  OdArray<OdUInt8> palette;
  palette.resize(from->paletteDataSize());
  if (!palette.isEmpty()) from->paletteData(palette.mutableData());
  setImage(from->pixelWidth(), from->pixelHeight(), from->colorDepth(), from->scanLinesAlignment(),
           from->pixelFormat());
  m_palette = palette;
  m_numColors = from->numColors();
  m_transparentIndex = from->transparentColorIndex();
  // The source's rows may be laid out with its own row size; they are taken row by row.
  const OdUInt32 rowSize = scanLineSize(), fromRow = from->scanLineSize();
  // The shorter of the two row lengths is copied, so neither buffer is overrun; what is left of a
  // longer own row stays zero.
  if (m_height && rowSize) {
    OdArray<OdUInt8> row;
    row.resize(fromRow);
    for (OdUInt32 y = 0; y < m_height; ++y) {
      from->scanLines(row.mutableData(), y, 1);
      memcpy(m_pixels.mutableData() + size_t(rowSize) * y, row.getPtr(), rowSize < fromRow ? rowSize : fromRow);
    }
  }
  m_imageSource = from->imageSource();
  m_transparencyMode = from->transparencyMode();
}

OdUInt32 OdRasterImageImpl::color(OdUInt32 colorIndex) const
{
  // Both limits are checked because the entry count is stored as given and may exceed the bytes
  // held. Bytes 10, 20, 30, 0 give 30 + 20 * 256 + 10 * 65536, which is 0x0A141E.
  if (colorIndex >= m_numColors || size_t(colorIndex) * 4 + 3 >= m_palette.size()) throw OdError(eNotApplicable);
  const OdUInt8* entry = m_palette.getPtr() + size_t(colorIndex) * 4;
  return OdUInt32(entry[2]) | (OdUInt32(entry[1]) << 8) | (OdUInt32(entry[0]) << 16);
}

void OdRasterImageImpl::paletteData(OdUInt8* bytes) const
{
  if (!m_palette.isEmpty()) memcpy(bytes, m_palette.getPtr(), m_palette.size());
}

OdUInt32 OdRasterImageImpl::scanLineSize() const
{
  // 64-bit arithmetic keeps large sizes from wrapping. Five pixels of 24 bits are 120 bits, 15
  // bytes, and 16 with an alignment of 4. Zero bits must return first, as bits - 1 would wrap.
  const OdUInt64 bits = OdUInt64(m_depth) * m_width;
  if (bits == 0) return 0;
  OdUInt64 bytes = (bits - 1) / 8 + 1;
  const OdUInt32 a = m_alignment ? m_alignment : 1;
  bytes = (bytes + a - 1) / a * a;
  if (bytes > 0xFFFFFFFFu) throw OdError(eOutOfMemory);
  return OdUInt32(bytes);
}

void OdRasterImageImpl::scanLines(OdUInt8* bytes, OdUInt32 firstRow, OdUInt32 numRows) const
{
  // Written as a subtraction so that firstRow + numRows cannot overflow: with height 10, rows 8 to
  // 10 are refused because 3 > 2. Asking for no rows at firstRow == height is accepted.
  if (firstRow > m_height || numRows > m_height - firstRow) throw OdError(eInvalidIndex);
  const size_t row = scanLineSize();
  if (numRows) memcpy(bytes, m_pixels.getPtr() + row * firstRow, row * numRows);
}

void OdRasterImageImpl::setImage(OdUInt32 width, OdUInt32 height, OdUInt32 depth, OdUInt32 alignment,
                                 const PixelFormatInfo& format)
{
  m_width = width;
  m_height = height;
  m_depth = depth;
  m_alignment = alignment;
  m_format = format;
  // The row size is taken after the members are set, because scanLineSize reads them.
  const OdUInt64 total = OdUInt64(scanLineSize()) * height;
  // The array's lengths are 32-bit: a larger image cannot be held.
  if (total >= 0x80000000u) throw OdError(eOutOfMemory);
  OdArray<OdUInt8> pixels;
  try {
    pixels.resize(OdUInt32(total), 0);
  } catch (const std::bad_alloc&) {
    throw OdError(eOutOfMemory);
  }
  m_pixels = pixels;
}

void OdRasterImageImpl::setPalette(const OdUInt8* bytes, OdUInt32 byteCount, OdUInt32 count)
{
  // Null or empty bytes leave the palette empty while the count is still stored; color() then
  // refuses each index.
  m_palette.clear();
  if (bytes && byteCount) m_palette.insertRange(0, bytes, bytes + byteCount);
  m_numColors = count;
}
