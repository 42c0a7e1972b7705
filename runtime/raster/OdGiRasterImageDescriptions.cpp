// The raster image description, the BGRA32 images and the bitonal transformer.
#include <algorithm>
#include <cstring>
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/raster/OdGiBitonalRasterTransformer.h"
#include "runtime/raster/OdGiRasterImageBGRA32.h"
#include "runtime/raster/OdGiRasterImageBGRA32Copy.h"
#include "runtime/raster/OdGiRasterImageDesc.h"

// Red at bit 16, green at 8, blue at 0, alpha at 24, eight bits each.
OdGiRasterImage::PixelFormatInfo OdGiRasterImageBGRA32::bgraFormat()
{
  PixelFormatInfo f;
  f.redOffset = 16;
  f.numRedBits = 8;
  f.greenOffset = 8;
  f.numGreenBits = 8;
  f.blueOffset = 0;
  f.numBlueBits = 8;
  f.alphaOffset = 24;
  f.numAlphaBits = 8;
  f.bitsPerPixel = 32;
  return f;
}

// --- description -----------------------------------------------------------------------------

OdGiRasterImageDescPtr OdGiRasterImageDesc::createObject(OdUInt32 width, OdUInt32 height, Units units,
                                                         double xPelsPerUnit, double yPelsPerUnit)
{
  OdGiRasterImageDescPtr desc = OdRxObjectImpl<OdGiRasterImageDesc>::createObject();
  desc->m_width = width;
  desc->m_height = height;
  desc->m_units = units;
  desc->m_xPelsPerUnit = xPelsPerUnit;
  desc->m_yPelsPerUnit = yPelsPerUnit;
  return desc;
}

OdGiRasterImage::Units OdGiRasterImageDesc::defaultResolution(double& x, double& y) const
{
  x = m_xPelsPerUnit;
  y = m_yPelsPerUnit;
  return m_units;
}

OdUInt32 OdGiRasterImageDesc::numColors() const
{
  if (m_format.bitsPerPixel == 0) return 0;
  return OdUInt32(OdUInt64(m_paletteSize) * 8 / m_format.bitsPerPixel);
}

OdUInt32 OdGiRasterImageDesc::color(OdUInt32 index) const
{
  // The little-endian word at the entry; bytes past the palette read as 0.
  const OdUInt64 at = OdUInt64(index) * m_format.bitsPerPixel / 8;
  OdUInt32 word = 0;
  for (OdUInt32 k = 0; k < 4; ++k)
    if (m_pPalette && at + k < m_paletteSize) word |= OdUInt32(m_pPalette[at + k]) << (8 * k);
  auto channel = [word](OdUInt8 offset, OdUInt8 bits) -> OdUInt32 {
    if (bits == 0 || offset >= 32) return 0;
    const OdUInt32 mask = bits >= 32 ? 0xFFFFFFFFu : ((1u << bits) - 1);
    return (word >> offset) & mask & 0xFF;
  };
  return (channel(m_format.alphaOffset, m_format.numAlphaBits) << 24) |
         (channel(m_format.blueOffset, m_format.numBlueBits) << 16) |
         (channel(m_format.greenOffset, m_format.numGreenBits) << 8) |
         channel(m_format.redOffset, m_format.numRedBits);
}

void OdGiRasterImageDesc::paletteData(OdUInt8* bytes) const
{
  if (m_pPalette && m_paletteSize) std::memcpy(bytes, m_pPalette, m_paletteSize);
}

void OdGiRasterImageDesc::scanLines(OdUInt8*, OdUInt32, OdUInt32) const { throw OdError(eNotApplicable); }

OdRxObjectPtr OdGiRasterImageDesc::clone() const
{
  OdGiRasterImageDescPtr copy = OdRxObjectImpl<OdGiRasterImageDesc>::createObject();
  *static_cast<OdGiRasterImageDesc*>(copy.get()) = *this;
  return OdRxObjectPtr(copy.get());
}

// --- BGRA32 ----------------------------------------------------------------------------------

OdGiRasterImageBGRA32Ptr OdGiRasterImageBGRA32::createObject(OdGiImageBGRA32* image, int transparencyMode)
{
  OdGiRasterImageBGRA32Ptr result = OdRxObjectImpl<OdGiRasterImageBGRA32>::createObject();
  result->m_pImage = image;
  result->m_mode = transparencyMode;
  return result;
}

void OdGiRasterImageBGRA32::scanLines(OdUInt8* bytes, OdUInt32 firstRow, OdUInt32 numRows) const
{
  if (!m_pImage || !m_pImage->m_pPixels || firstRow >= m_pImage->m_height) return;
  numRows = std::min(numRows, m_pImage->m_height - firstRow);
  const OdUInt64 row = scanLineSize();
  std::memcpy(bytes, reinterpret_cast<const OdUInt8*>(m_pImage->m_pPixels) + row * firstRow, size_t(row * numRows));
}

const OdUInt8* OdGiRasterImageBGRA32::scanLinesAddress() const
{
  return m_pImage ? reinterpret_cast<const OdUInt8*>(m_pImage->m_pPixels) : nullptr;
}

OdRxObjectPtr OdGiRasterImageBGRA32::clone() const
{
  return OdRxObjectPtr(createObject(m_pImage, m_mode).get());
}

void OdGiRasterImageBGRA32Copy::take(const OdUInt32* pixels, OdUInt32 width, OdUInt32 height)
{
  const OdUInt64 count = OdUInt64(width) * height;
  if (count > 0x3FFFFFFFu) throw OdError(eOutOfMemory);
  m_pixels.resize(OdUInt32(count));
  if (count && pixels) std::memcpy(m_pixels.begin(), pixels, size_t(count) * 4);
  m_own.m_pPixels = m_pixels.isEmpty() ? nullptr : m_pixels.begin();
  m_own.m_width = width;
  m_own.m_height = height;
  m_pImage = &m_own;
}

OdSmartPtr<OdGiRasterImageBGRA32Copy> OdGiRasterImageBGRA32Copy::createObject(const OdGiImageBGRA32* image,
                                                                            int transparencyMode)
{
  OdSmartPtr<OdGiRasterImageBGRA32Copy> result = OdRxObjectImpl<OdGiRasterImageBGRA32Copy>::createObject();
  if (image) result->take(image->m_pPixels, image->m_width, image->m_height);
  else result->take(nullptr, 0, 0);
  result->m_mode = transparencyMode;
  return result;
}

OdRxObjectPtr OdGiRasterImageBGRA32Copy::clone() const
{
  return OdRxObjectPtr(createObject(&m_own, m_mode).get());
}

// --- bitonal transformer ---------------------------------------------------------------------

void OdGiBitonalRasterTransformer::setOriginal(const OdGiRasterImage* image, OdUInt32 foreground,
                                               OdUInt32 background, bool transparentBackground)
{
  OdGiRasterImageWrapper::setOriginal(image);
  if (!image || image->numColors() != 2) throw OdError(eNotApplicable);
  auto lightness = [](OdUInt32 c) {
    return 30 * int(c & 0xFF) + 59 * int((c >> 8) & 0xFF) + 11 * int((c >> 16) & 0xFF);
  };
  const bool firstIsBackground = lightness(image->color(1)) < lightness(image->color(0));
  auto store = [this](int entry, OdUInt32 c) {
    m_palette[4 * entry + 0] = OdUInt8((c >> 16) & 0xFF);
    m_palette[4 * entry + 1] = OdUInt8((c >> 8) & 0xFF);
    m_palette[4 * entry + 2] = OdUInt8(c & 0xFF);
    m_palette[4 * entry + 3] = 0;
  };
  const int backgroundEntry = firstIsBackground ? 0 : 1;
  store(backgroundEntry, background);
  store(1 - backgroundEntry, foreground);
  if (transparentBackground) m_transparent = backgroundEntry;
}

OdUInt32 OdGiBitonalRasterTransformer::color(OdUInt32 index) const
{
  if (index > 1) return 0;
  const OdUInt8* e = m_palette + 4 * index;
  return OdUInt32(e[0]) * 65536 + OdUInt32(e[1]) * 256 + e[2];
}

void OdGiBitonalRasterTransformer::paletteData(OdUInt8* bytes) const { std::memcpy(bytes, m_palette, 8); }

OdGiRasterImage::PixelFormatInfo OdGiBitonalRasterTransformer::pixelFormat() const
{
  return OdGiRasterImageBGRA32::bgraFormat();
}

OdSmartPtr<OdGiRasterImageWrapper> OdGiBitonalRasterTransformer::newCopy() const
{
  OdSmartPtr<OdGiBitonalRasterTransformer> copy = OdRxObjectImpl<OdGiBitonalRasterTransformer>::createObject();
  std::memcpy(copy->m_palette, m_palette, 8);
  copy->m_transparent = m_transparent;
  return OdSmartPtr<OdGiRasterImageWrapper>(copy.get());
}
