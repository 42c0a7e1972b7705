// The off-screen bitmap device and its properties.
#include "graphics/devices/bitmap/ExBitmapDevice.h"
#include <algorithm>
#include <vector>
#include "runtime/OdError.h"
#include "runtime/raster/OdRasterConvertPE.h"

namespace
{
// The frame converted to fewer bits a pixel: 1, 4 or 8 bits through the logical palette (the
// nearest of its first entries by weighted distance), or 16 bits of 5 bits a channel.
class ConvertedFrame : public OdGiRasterImage
{
public:
  OdUInt32 m_width = 0, m_height = 0, m_depth = 8;
  std::vector<OdUInt8> m_palette;  // blue, green, red, 0 per entry
  std::vector<OdUInt8> m_rows;
  PixelFormatInfo m_format;

  OdUInt32 pixelWidth() const override { return m_width; }
  OdUInt32 pixelHeight() const override { return m_height; }
  OdUInt32 colorDepth() const override { return m_depth; }
  OdUInt32 numColors() const override { return OdUInt32(m_palette.size() / 4); }
  OdUInt32 color(OdUInt32 index) const override
  {
    // An index past the end gives 0. With two entries (8 bytes), index 2 would need bytes 8 to 11
    // and is refused. The 64-bit product keeps a huge index from wrapping round into range.
    if (OdUInt64(index) * 4 + 3 >= m_palette.size()) return 0;
    const OdUInt8* e = &m_palette[index * 4];
    // Entries are stored blue first but returned with red in the low byte: the bytes 10, 20, 30, 0
    // give 30 + (20 << 8) + (10 << 16).
    return OdUInt32(e[2]) | (OdUInt32(e[1]) << 8) | (OdUInt32(e[0]) << 16);
  }
  OdUInt32 paletteDataSize() const override { return OdUInt32(m_palette.size()); }
  void paletteData(OdUInt8* bytes) const override { std::copy(m_palette.begin(), m_palette.end(), bytes); }
  void scanLines(OdUInt8* bytes, OdUInt32 first, OdUInt32 count) const override
  {
    const OdUInt32 s = scanLineSize();
    if (first >= m_height) return;
    // The count is cut to the rows that exist: of 10 rows, asking for 5 from row 8 copies 2. The
    // rest of the caller's buffer is left untouched.
    count = std::min(count, m_height - first);
    std::copy(m_rows.begin() + OdUInt64(first) * s, m_rows.begin() + OdUInt64(first + count) * s, bytes);
  }
  const OdUInt8* scanLinesAddress() const override { return m_rows.empty() ? nullptr : m_rows.data(); }
  PixelFormatInfo pixelFormat() const override { return m_format; }
  OdUInt32 scanLinesAlignment() const override { return 4; }
};

// Searches the whole palette in order. The comparison is strict, so of two equally near entries
// the lower index wins, and an empty palette would give 0.
int nearestEntry(const OdUInt8* bgr, const std::vector<OdUInt8>& palette)
{
  int best = 0;
  long bestDistance = -1;
  for (size_t i = 0; i + 3 < palette.size(); i += 4) {
    const long db = long(bgr[0]) - palette[i], dg = long(bgr[1]) - palette[i + 1],
               dr = long(bgr[2]) - palette[i + 2];
    // Green weighs most and blue least: a difference of 10 costs 5900 in green, 3000 in red and
    // 1100 in blue. No root is taken because only the order of the distances matters.
    const long d = 11 * db * db + 59 * dg * dg + 30 * dr * dr;
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = int(i / 4);
    }
  }
  return best;
}
}  // namespace

ExBitmapDevice::~ExBitmapDevice() = default;

OdRxClass* ExBitmapDevice::isA() const { return OdGsBitmapVectorizeDevice::isA(); }

OdRxObject* ExBitmapDevice::queryProtocol(const OdRxClass* cls) const
{
  if (OdRxObject* face = dictionaryFace(cls)) return face;
  return OdGsBitmapVectorizeDevice::queryProtocol(cls);
}

OdSmartPtr<OdRxDictionary> ExBitmapDevice::properties()
{
  return OdSmartPtr<OdRxDictionary>(static_cast<OdRxDictionary*>(this));
}

OdRxDictionary* ExBitmapDevice::propertyDescriptors() const
{
  // This class needs a table of its own because it adds properties to the common ones.
  static OdRxDictionaryPtr s_table;
  return tableOf(s_table);
}

OdGiRasterImagePtr ExBitmapDevice::rasterImage() const
{
  const OdGiRasterImage* frame = this;
  // The device is itself the raster image, so the pointer returned here keeps the whole device
  // alive and shows whatever is rendered into it later.
  if (m_bitsPerPixel >= 24) return OdGiRasterImagePtr(frame);
  const OdUInt32 depth = m_bitsPerPixel;
  // Depths without a packing below, such as 2 or 12, are left to the general conversion.
  if (depth != 1 && depth != 4 && depth != 8 && depth != 16) return odConvertRasterImage(frame, false);
  auto image = OdRxObjectImpl<ConvertedFrame>::createObject();
  ConvertedFrame& out = static_cast<ConvertedFrame&>(*image);
  out.m_width = pixelWidth();
  out.m_height = pixelHeight();
  out.m_depth = depth;
  OdGiRasterImage::PixelFormatInfo format;
  if (depth == 16) {
    // Red takes bits 10 to 14, green bits 5 to 9 and blue bits 0 to 4; the top bit stays 0.
    format.redOffset = 10, format.numRedBits = 5, format.greenOffset = 5, format.numGreenBits = 5;
    format.blueOffset = 0, format.numBlueBits = 5, format.bitsPerPixel = 16;
  } else {
    // These offsets match the four-byte palette entries built below, not the packed pixels, whose
    // size is in m_depth.
    format.redOffset = 16, format.numRedBits = 8, format.greenOffset = 8, format.numGreenBits = 8;
    format.blueOffset = 0, format.numBlueBits = 8, format.alphaOffset = 24, format.numAlphaBits = 8;
    format.bitsPerPixel = 32;
    const OdArray<OdUInt32>& logical = logicalPalette();
    // The cut to 2^depth entries keeps every index within the bits of one pixel: at depth 4 at
    // most 16 entries are used, however long the logical palette is.
    const OdUInt32 entries = std::min<OdUInt32>(logical.size(), 1u << depth);
    for (OdUInt32 i = 0; i < entries; ++i) {
      const OdUInt32 c = logical[i];
      // The logical palette has red in the low byte, so the channels are swapped to blue first,
      // and its high byte is dropped.
      const OdUInt8 entry[4] = {OdUInt8(c >> 16), OdUInt8(c >> 8), OdUInt8(c), 0};
      out.m_palette.insert(out.m_palette.end(), entry, entry + 4);
    }
    if (out.m_palette.empty()) throw OdError(eInvalidInput);  // nothing to map the pixels to
  }
  out.m_format = format;
  const OdUInt32 s = out.scanLineSize();
  // The rows must start as zeros, because palette indices are merged in with OR below and a
  // leftover bit would alter them.
  out.m_rows.assign(OdUInt64(s) * out.m_height, 0);
  // A pixel key has only 24 bits, so it can never equal this start value and the first pixel is
  // sure to be looked up. After that a run of equal pixels costs one search.
  OdUInt32 lastColor = 0xFFFFFFFFu;
  int lastIndex = 0;
  for (OdUInt32 y = 0; y < out.m_height; ++y) {
    // Source and target rows have different lengths, so each is stepped by its own line size.
    const OdUInt8* src = scanLinesAddress() + OdUInt64(y) * OdUInt32(frameScanLineSize());
    OdUInt8* dst = out.m_rows.data() + OdUInt64(y) * s;
    for (OdUInt32 x = 0; x < out.m_width; ++x, src += 3) {
      if (depth == 16) {
        // Each channel keeps its top five bits: blue 255, green 128 and red 0 become 31, 16 and 0,
        // so v is 16 * 32 + 31 = 543, stored low byte first as 31, 2.
        const OdUInt32 v =
            (OdUInt32(src[2] >> 3) << 10) | (OdUInt32(src[1] >> 3) << 5) | OdUInt32(src[0] >> 3);
        dst[2 * x] = OdUInt8(v), dst[2 * x + 1] = OdUInt8(v >> 8);
        continue;
      }
      const OdUInt32 key = OdUInt32(src[0]) | (OdUInt32(src[1]) << 8) | (OdUInt32(src[2]) << 16);
      if (key != lastColor) {
        lastColor = key;
        lastIndex = nearestEntry(src, out.m_palette);
      }
      const OdUInt32 bit = x * depth;
      // The leftmost pixel takes the highest bits of its byte. At depth 4, pixel 2 starts at bit 8
      // and is shifted by 4 into the upper half of byte 1; pixel 3 starts at bit 12 and is shifted
      // by 0 into the lower half.
      dst[bit / 8] |= OdUInt8(lastIndex << (8 - depth - bit % 8));
    }
  }
  return OdGiRasterImagePtr(image.get());
}

void ExBitmapDevice::fillPropertyDescriptors(OdRxDictionary* table) const
{
  OdCommonDeviceProps::fillPropertyDescriptors(table);
  typedef ExBitmapDevice D;
  // The picture cannot be replaced: a value that is an image changes nothing.
  odAddPropDesc<D>(
      table, u"RasterImage", [](const D& d) { return OdRxObjectPtr(d.rasterImage().get()); },
      [](D&, const OdRxObject* v) {
        if (OdGiRasterImage::castFrom(v).isNull())
          throw OdError_NotThatKindOfClass(v ? v->isA() : nullptr, OdGiRasterImage::desc());
      });
  // Setting the depth draws nothing; it takes effect the next time the picture is read.
  odAddPropDesc<D>(
      table, u"BitPerPixel", [](const D& d) { return odBoxInt32(OdInt32(d.bitsPerPixel())); },
      [](D& d, const OdRxObject* v) { d.setBitsPerPixel(OdUInt32(odUnboxInt32(v))); });
  odAddPropDesc<D>(
      table, u"EnableSoftwareHLR", [](const D& d) { return odBoxBool(d.softwareHLR()); },
      [](D& d, const OdRxObject* v) { d.setSoftwareHLR(odUnboxBool(v)); });
}
