#include "export/pdf/PdfImages.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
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

OdUInt8 channel(OdUInt32 pixel, OdUInt8 offset, OdUInt8 bits)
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

// Brightness, contrast (50 neutral, 0 to 100) and fade (0 neutral, percent towards the fade
// colour) of an image's colours: a table of each channel value after brightness and contrast,
// then the fade.
class ColourAdjustment
{
public:
  ColourAdjustment(int brightness, int contrast, int fade, OdUInt32 fadeColour)
    : m_active(brightness != 50 || contrast != 50 || fade != 0), m_fade(fade), m_fadeColour(fadeColour)
  {
    if (!m_active) return;
    for (int v = 0; v < 256; ++v) {
      double value = v;
      if (brightness != 50) value = bright(value, brightness);
      if (contrast != 50) value = contrasted(value, contrast);
      m_table[v] = OdUInt8(value < 0.0 ? 0.0 : (value > 255.0 ? 255.0 : value));
    }
  }
  bool active() const { return m_active; }
  // Adjusts the three channels (red, green, blue) in place.
  void apply(OdUInt8* rgb) const
  {
    if (!m_active) return;
    for (int i = 0; i < 3; ++i) {
      const double c = m_table[rgb[i]];
      if (m_fade == 0) {
        rgb[i] = OdUInt8(c);
        continue;
      }
      const double toward = double((m_fadeColour >> (8 * i)) & 0xFF);
      const double faded = std::floor(c + m_fade / 100.0 * (toward - c) + 0.5);
      rgb[i] = OdUInt8(faded < 0.0 ? 0.0 : (faded > 255.0 ? 255.0 : faded));
    }
  }

private:
  // White stays white and nothing else becomes white; 0 makes everything black, 100 white.
  static double bright(double v, int b)
  {
    if (b <= 0) return 0.0;
    if (b >= 100) return 255.0;
    if (v == 255.0) return v;
    if (b < 50) return v - (1.0 - b / 50.0) * 200.0;
    const double raised = v + (b - 50) / 50.0 * 127.0;
    return raised >= 255.0 ? 254.0 : raised;
  }
  // Below 50 the values draw towards the middle (0 and 255 stay, unless the contrast is 0),
  // above 50 they move away from it.
  static double contrasted(double v, int c)
  {
    const double k = c / 50.0;
    if (c < 50) {
      double d = v - 127.5;
      if (k == 0.0 || std::fabs(d) < 127.0) {
        const double by = k == 0.0 ? 127.5 : (1.0 - k) * (1.0 - k) * 127.5;
        d = d > 0.0 ? std::max(0.0, d - by) : std::min(0.0, d + by);
      }
      return 127.5 + d;
    }
    const double by = c >= 100 ? (k - 1.0) * 127.0 : (k - 1.0) * (k - 1.0) * 127.0;
    const double d = v - 127.0;
    return 127.0 + (d > 0.0 ? d + by : (d < 0.0 ? d - by : 0.0));
  }

  bool m_active;
  int m_fade;
  OdUInt32 m_fadeColour;
  OdUInt8 m_table[256] = {};
};

}  // namespace

void writeImage(OdGiRasterImage* source, PDFImage* image, bool transparent, int brightness, int contrast, int fade,
                OdUInt32 entityColor, PDFDocument& document, OdUInt32 backgroundColor, bool alphaIsOpacity)
{
  const ColourAdjustment adjustment(brightness, contrast, fade, backgroundColor);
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
      adjustment.apply(&palette[3 * i]);
    }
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
  std::vector<OdUInt8> rgb(size_t(width) * 3);
  for (OdUInt32 y = 0; y < height; ++y) {
    const OdUInt8* row = rows.data() + rowSize * y;
    for (OdUInt32 x = 0; x < width; ++x) {
      OdUInt32 pixel = 0;
      for (OdUInt32 b = 0; b < bytesPerPixel; ++b) pixel |= OdUInt32(row[x * bytesPerPixel + b]) << (8 * b);
      rgb[3 * x] = channel(pixel, format.redOffset, format.numRedBits);
      rgb[3 * x + 1] = channel(pixel, format.greenOffset, format.numGreenBits);
      rgb[3 * x + 2] = channel(pixel, format.blueOffset, format.numBlueBits);
      adjustment.apply(&rgb[3 * x]);
    }
    data->putBytes(rgb.data(), OdUInt32(rgb.size()));
  }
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
