#include "export/pdf/PdfImages.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "graphics/rasterprocessor/OdRasterImageImpl.h"
#include "graphics/rasterprocessor/OdRasterProcessor.h"
#include "runtime/raster/OdGiRasterImageParam.h"

namespace RI_ZAZ {

void PDFXObjectDictionary::init() { setItem("Type", PDFName::createObject(document(), false, "XObject").get()); }

void PDFImageDictionary::init()
{
  PDFXObjectDictionary::init();
  PDFStreamDictionary::init();
  setItem("Subtype", PDFName::createObject(document(), false, "Image").get());
}

void PDFImage::init()
{
  PDFXObject::init();
  setDictionary(PDFImageDictionary::createObject(document(), false).get());
  if (document() && document()->compressStreams()) addFilter("FlateDecode");
}

void PDFRGBStream::init()
{
  PDFStream::init();
  addFilter("FlateDecode");
  addFilter("ASCIIHexDecode");
}
void PDFRGBStream::appendColor(OdUInt8 red, OdUInt8 green, OdUInt8 blue)
{
  const OdUInt8 bytes[3] = {red, green, blue};
  m_data->putBytes(bytes, 3);
}
void PDFRGBStream::appendPalette(const OdUInt8* triples, OdUInt32 count)
{
  if (triples && count) m_data->putBytes(triples, count * 3);
}

void PDFIndexedColorSpace::init() { resize(4); }
bool PDFIndexedColorSpace::exportDirect(PDFIStream* out)
{
  updateHighestIndex();
  return PDFArray::exportDirect(out);
}

void PDFIndexedRGBColorSpace::init()
{
  PDFIndexedColorSpace::init();
  (*this)[0] = PDFName::createObject(document(), false, "Indexed").get();
  (*this)[1] = PDFName::createObject(document(), false, "DeviceRGB").get();
  (*this)[2] = PDFInteger::createObject(document(), false).get();
  (*this)[3] = PDFRGBStream::createObject(document(), true).get();
}
void PDFIndexedRGBColorSpace::updateHighestIndex()
{
  const OdUInt32 length = rgbLookup()->dataStream()->length();
  static_cast<PDFInteger*>(highestIndex())->set(length ? int(length / 3) - 1 : 0);
}

void PDFColorKeyMaskArray::addRange(int minR, int minG, int minB, int maxR, int maxG, int maxB)
{
  const int values[6] = {minR, maxR, minG, maxG, minB, maxB};
  for (int v : values) appendInteger(v & 0xFF);
}
void PDFColorKeyMaskArray::addIndexRange(int minIndex, int maxIndex)
{
  appendInteger(minIndex & 0xFF);
  appendInteger(maxIndex & 0xFF);
}

PDFImagePtr createImageXObject(PDFResourceDictionary* resources, bool isMask)
{
  PDFDocument* doc = resources->document();
  PDFImagePtr image = PDFImage::createObject(doc, true);
  PDFStreamDictionary* dict = image->dictionary().get();
  if (isMask) {
    dict->setBoolean("ImageMask", true);
    dict->setInteger("BitsPerComponent", 1);
    PDFArrayPtr decode = PDFArray::createObject(doc, false);
    decode->appendNumber(0.0);
    decode->appendNumber(1.0);
    dict->setItem("Decode", decode.get());
  } else {
    PDFNamePtr name = resources->xObjects()->addResource("IM", image.get());
    dict->setItem("Name", name.get());
  }
  return image;
}

namespace {

bool isBgra(const OdGiRasterImage::PixelFormatInfo& f)
{
  return f.bitsPerPixel == 32 && f.redOffset == 16 && f.numRedBits == 8 && f.greenOffset == 8 && f.numGreenBits == 8 &&
         f.blueOffset == 0 && f.numBlueBits == 8 && f.alphaOffset == 24 && f.numAlphaBits == 8;
}
bool isRgba(const OdGiRasterImage::PixelFormatInfo& f)
{
  return f.bitsPerPixel == 32 && f.redOffset == 0 && f.numRedBits == 8 && f.greenOffset == 8 && f.numGreenBits == 8 &&
         f.blueOffset == 16 && f.numBlueBits == 8 && f.alphaOffset == 24 && f.numAlphaBits == 8;
}

// An alpha channel is taken only from 32-bit pixels: a 24-bit image may still describe a
// 32-bit format (a device's cut-out of its 32-bit frame), and its rows hold no alpha byte.
bool hasAlphaChannel(const OdGiRasterImage* source)
{
  const OdGiRasterImage::PixelFormatInfo format = source->pixelFormat();
  return source->colorDepth() == 32 && (isBgra(format) || isRgba(format));
}

// All rows of the image, bottom row first.
std::vector<OdUInt8> allRows(const OdGiRasterImage* source)
{
  const size_t rowSize = source->scanLineSize(), height = source->pixelHeight();
  std::vector<OdUInt8> rows;
  try {
    rows.resize(rowSize * height);
  } catch (const std::bad_alloc&) {
    throw OdError(eOutOfMemory);
  }
  if (const OdUInt8* direct = source->scanLinesAddress())
    memcpy(rows.data(), direct, rows.size());
  else if (!rows.empty())
    source->scanLines(rows.data(), 0, OdUInt32(height));
  return rows;
}

OdUInt8 imageChannel(OdUInt32 pixel, OdUInt8 offset, OdUInt8 bits)
{
  if (bits == 0) return 0;
  const OdUInt32 value = (pixel >> offset) & ((1u << bits) - 1);
  return OdUInt8(bits >= 8 ? value >> (bits - 8) : (value * 255 + ((1u << bits) - 1) / 2) / ((1u << bits) - 1));
}

// The one-bit image of an alpha channel.
class AlfaToMono : public OdGiRasterImageParam
{
public:
  AlfaToMono(std::vector<OdUInt8>&& bytes, OdUInt32 width, OdUInt32 height)
    : m_bytes(std::move(bytes)), m_width(width), m_height(height)
  {
  }
  OdUInt32 pixelWidth() const override { return m_width; }
  OdUInt32 pixelHeight() const override { return m_height; }
  OdUInt32 colorDepth() const override { return 1; }
  OdUInt32 numColors() const override { return 2; }
  OdUInt32 color(OdUInt32 index) const override { return index == 0 ? 0xFFFFFF : 0; }
  OdUInt32 paletteDataSize() const override { return 0; }
  void paletteData(OdUInt8*) const override { throw OdError(eNotImplementedYet); }
  OdUInt32 scanLineSize() const override { return (m_width + 7) / 8; }
  void scanLines(OdUInt8* bytes, OdUInt32 firstRow, OdUInt32 numRows) const override
  {
    const size_t row = scanLineSize();
    if (firstRow > m_height || numRows > m_height - firstRow) throw OdError(eInvalidIndex);
    memcpy(bytes, m_bytes.data() + row * firstRow, row * numRows);
  }
  const OdUInt8* scanLinesAddress() const override { return m_bytes.data(); }
  PixelFormatInfo pixelFormat() const override
  {
    PixelFormatInfo f;
    f.bitsPerPixel = 1;
    return f;
  }
  OdUInt32 scanLinesAlignment() const override { return 1; }
  OdUInt32 supportedParameters() const override { return 0; }

private:
  std::vector<OdUInt8> m_bytes;
  OdUInt32 m_width, m_height;
};

// Brightness, contrast (50 neutral) and fade (0 neutral, percent towards the fade colour) of
// rows of RGB triples, through the raster processor.
void adjustColours(std::vector<OdUInt8>& rgb, OdUInt32 width, OdUInt32 height, double brightness, double contrast,
                   double fade, OdUInt32 fadeColour)
{
  if (rgb.empty() || width == 0 || height == 0) return;
  // Neutral settings change nothing (the processor hands the image back as it is): no copy.
  const double tiny = 1e-10;
  if (std::fabs(brightness - 50.0) <= tiny && std::fabs(contrast - 50.0) <= tiny && std::fabs(fade) <= tiny) return;
  OdRasterImageImplPtr image = OdRasterImageImpl::createObject();
  OdGiRasterImage::PixelFormatInfo rgbFormat;
  rgbFormat.redOffset = 0, rgbFormat.numRedBits = 8, rgbFormat.greenOffset = 8, rgbFormat.numGreenBits = 8;
  rgbFormat.blueOffset = 16, rgbFormat.numBlueBits = 8, rgbFormat.bitsPerPixel = 24;
  image->setImage(width, height, 24, 1, rgbFormat);
  memcpy(image->mutablePixels(), rgb.data(), rgb.size());
  OdGiRasterImagePtr adjusted =
      odRasterProcessorConvert(image.get(), true, brightness, contrast, fade, fadeColour, nullptr);
  if (adjusted.isNull() || adjusted.get() == image.get()) return;
  if (adjusted->scanLineSize() != OdUInt32(width) * 3 || adjusted->pixelHeight() != height) throw OdError(eInvalidInput);
  adjusted->scanLines(rgb.data(), 0, height);
}

}  // namespace

void writeImage(OdGiRasterImage* source, PDFImage* image, bool transparent, double brightness, double contrast,
                double fade, OdUInt32 entityColor, PDFDocument& document, OdUInt32 backgroundColor, bool alphaIsOpacity)
{
  if (!source || !image) throw OdError(eInvalidInput);
  const OdUInt32 width = source->pixelWidth(), height = source->pixelHeight();
  if (width == 0 || height == 0) throw OdError(eInvalidInput);
  PDFStreamDictionary* dict = image->dictionary().get();
  dict->setInteger("Height", int(height));
  dict->setInteger("Width", int(width));
  const OdGiRasterImage::PixelFormatInfo format = source->pixelFormat();
  const OdUInt32 depth = source->colorDepth();
  const std::vector<OdUInt8> rows = allRows(source);
  const size_t rowSize = source->scanLineSize();
  if (rowSize * 8 < size_t(width) * depth) throw OdError(eInvalidInput);
  PDFIStream* data = image->dataStream().get();

  if (source->numColors() >= 1 && depth <= 8) {
    // Palette kept: one index byte per pixel, three-byte palette entries.
    if (depth != 1 && depth != 2 && depth != 4 && depth != 8) throw OdError(eNotImplementedYet);
    const OdUInt32 colors = source->numColors();
    std::vector<OdUInt8> palette(size_t(colors) * 3);
    for (OdUInt32 i = 0; i < colors; ++i) {
      const OdUInt32 c = source->color(i);  // red in the low byte
      palette[3 * i] = OdUInt8(c), palette[3 * i + 1] = OdUInt8(c >> 8), palette[3 * i + 2] = OdUInt8(c >> 16);
    }
    adjustColours(palette, colors, 1, brightness, contrast, fade, backgroundColor);
    std::vector<OdUInt8> indices(width);
    for (OdUInt32 y = 0; y < height; ++y) {
      const OdUInt8* row = rows.data() + rowSize * y;
      for (OdUInt32 x = 0; x < width; ++x) {
        const OdUInt32 bit = x * depth;
        indices[x] = OdUInt8((row[bit / 8] >> (8 - depth - bit % 8)) & ((1u << depth) - 1));
      }
      data->putBytes(indices.data(), width);
    }
    if (transparent) {
      PDFSmartPtr<PDFColorKeyMaskArray> mask = PDFColorKeyMaskArray::createObject(&document, true);
      mask->addIndexKey(1);
      dict->setItem("Mask", mask.get());
    }
    if (colors == 2) {
      const OdUInt32 two[2] = {entityColor, backgroundColor};
      for (int i = 0; i < 2; ++i)
        palette[3 * i] = OdUInt8(two[i]), palette[3 * i + 1] = OdUInt8(two[i] >> 8), palette[3 * i + 2] = OdUInt8(two[i] >> 16);
    }
    dict->setInteger("BitsPerComponent", 8);
    dict->setItem("ColorSpace", createIndexedColorSpace(document, palette.data(), colors).get());
    return;
  }

  if (depth != 16 && depth != 24 && depth != 32) throw OdError(eNotImplementedYet);
  dict->setItem("ColorSpace", PDFName::createObject(&document, false, "DeviceRGB").get());
  const OdUInt32 bytesPerPixel = depth / 8;
  std::vector<OdUInt8> rgb;
  try {
    rgb.resize(size_t(width) * 3 * height);
  } catch (const std::bad_alloc&) {
    throw OdError(eOutOfMemory);
  }
  // Channels of eight bits each on a byte of the pixel (the devices' frames) are copied byte by
  // byte; any other layout is unpacked channel by channel.
  const auto wholeByte = [&](OdUInt8 offset, OdUInt8 bits) { return bits == 8 && offset % 8 == 0 && offset / 8 < bytesPerPixel; };
  const bool bytewise = wholeByte(format.redOffset, format.numRedBits) &&
                        wholeByte(format.greenOffset, format.numGreenBits) &&
                        wholeByte(format.blueOffset, format.numBlueBits);
  if (bytewise) {
    const OdUInt32 r = format.redOffset / 8u, g = format.greenOffset / 8u, b = format.blueOffset / 8u;
    for (OdUInt32 y = 0; y < height; ++y) {
      const OdUInt8* in = rows.data() + rowSize * y;
      OdUInt8* out = rgb.data() + size_t(width) * 3 * y;
      for (OdUInt32 x = 0; x < width; ++x, in += bytesPerPixel, out += 3) {
        out[0] = in[r];
        out[1] = in[g];
        out[2] = in[b];
      }
    }
  }
  for (OdUInt32 y = 0; y < height && !bytewise; ++y) {
    const OdUInt8* row = rows.data() + rowSize * y;
    OdUInt8* out = rgb.data() + size_t(width) * 3 * y;
    for (OdUInt32 x = 0; x < width; ++x) {
      OdUInt32 pixel = 0;
      for (OdUInt32 b = 0; b < bytesPerPixel; ++b) pixel |= OdUInt32(row[x * bytesPerPixel + b]) << (8 * b);
      out[3 * x] = imageChannel(pixel, format.redOffset, format.numRedBits);
      out[3 * x + 1] = imageChannel(pixel, format.greenOffset, format.numGreenBits);
      out[3 * x + 2] = imageChannel(pixel, format.blueOffset, format.numBlueBits);
    }
  }
  adjustColours(rgb, width, height, brightness, contrast, fade, backgroundColor);
  data->putBytes(rgb.data(), OdUInt32(rgb.size()));
  dict->setInteger("BitsPerComponent", 8);
  if (hasAlphaChannel(source)) {
    OdGiRasterImagePtr mask = makeAlphaMask(source);
    PDFImagePtr maskImage = createImageXObject(document.sharedResources(), true);
    writeMask(mask.get(), maskImage.get());
    if (alphaIsOpacity) {
      // The mask's set bits are the opaque pixels: Decode [1 0] paints them and masks the rest.
      PDFArrayPtr decode = PDFArray::createObject(&document, false);
      decode->appendNumber(1.0);
      decode->appendNumber(0.0);
      maskImage->dictionary()->setItem("Decode", decode.get());
    }
    dict->setItem("Mask", maskImage.get());
  }
}

OdGiRasterImagePtr makeAlphaMask(OdGiRasterImage* source)
{
  if (!hasAlphaChannel(source)) return OdGiRasterImagePtr();
  const OdUInt32 width = source->pixelWidth(), height = source->pixelHeight();
  const size_t maskRow = (width + 7) / 8;
  std::vector<OdUInt8> mask;
  try {
    mask.assign(maskRow * height, 0);
  } catch (const std::bad_alloc&) {
    throw OdError(eOutOfMemory);
  }
  const std::vector<OdUInt8> rows = allRows(source);
  const size_t rowSize = source->scanLineSize();
  if (rowSize < size_t(width) * 4) throw OdError(eInvalidInput);
  for (OdUInt32 y = 0; y < height; ++y)
    for (OdUInt32 x = 0; x < width; ++x)
      if (rows[rowSize * y + size_t(x) * 4 + 3] == 255) mask[maskRow * y + x / 8] |= OdUInt8(0x80 >> (x % 8));
  return OdRxObjectImpl<AlfaToMono, OdGiRasterImage>::createObject(std::move(mask), width, height);
}

void writeMask(OdGiRasterImage* mask, PDFImage* maskImage)
{
  if (!mask || mask->pixelFormat().bitsPerPixel != 1) throw OdError(eInvalidInput);
  PDFStreamDictionary* dict = maskImage->dictionary().get();
  dict->setInteger("Height", int(mask->pixelHeight()));
  dict->setInteger("Width", int(mask->pixelWidth()));
  const std::vector<OdUInt8> rows = allRows(mask);
  maskImage->dataStream()->putBytes(rows.data(), OdUInt32(rows.size()));
}

PDFIndexedRGBColorSpacePtr createPaletteColorSpace(PDFDocument& document, const OdUInt32* palette, OdUInt32 count)
{
  PDFIndexedRGBColorSpacePtr space = PDFIndexedRGBColorSpace::createObject(&document, true);
  for (OdUInt32 i = 0; i < count; ++i)
    space->rgbLookup()->appendColor(OdUInt8(palette[i]), OdUInt8(palette[i] >> 8), OdUInt8(palette[i] >> 16));
  return space;
}

PDFIndexedRGBColorSpacePtr createIndexedColorSpace(PDFDocument& document, const OdUInt8* triples, OdUInt32 count)
{
  PDFIndexedRGBColorSpacePtr space = PDFIndexedRGBColorSpace::createObject(&document, true);
  space->rgbLookup()->appendPalette(triples, count);
  return space;
}

PDFSmartPtr<PDFResourceDictionary> createSharedResources(PDFDocument& document, const OdUInt32* palette256)
{
  PDFSmartPtr<PDFResourceDictionary> resources = PDFResourceDictionary::createObject(&document, true);
  resources->colorSpaces()->setItem("DWGPalette", createPaletteColorSpace(document, palette256, 256).get());
  return resources;
}

}  // namespace RI_ZAZ
