// The raster processing module: the converter, its adjustment tables and the module start.
#include "graphics/rasterprocessor/OdRasterProcessor.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "graphics/rasterprocessor/OdRasterImageImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxStaticModule.h"
#include "runtime/OdStaticRxObject.h"

// Converts a raster into a new in-memory image of another size, pixel layout or palette, with
// optional mirroring, brightness, contrast and fade. The target, or else the source, gives the
// shape; a row reader turns each source pixel into one common form, which is adjusted through a
// 256-entry table and written as true colour or as a packed index. Where the source palette is
// kept, its entries are adjusted instead and the indices are carried over. The adjustment mode is
// shared by the whole module and is read when a conversion builds its table. The module start
// attaches the converter to the raster image class, where the free convert function looks for it.
KIT_RX_DEFINE(OdRasterConvertPEImpl, OdRasterConvertPE);

namespace
{
// One adjustment mode for the whole module.
int g_adjustmentMode = 0;

// Tolerance for treating a setting as neutral: 50 for brightness and contrast, 0 for fade.
const double kTiny = 1e-10;

typedef OdGiRasterImage::PixelFormatInfo Format;

// The pixel layouts the converter reads and writes.
enum class Layout { kUnknown, kRgb, kBgr, kRgba, kBgra, kBgr555 };

// Alpha is not compared here; layoutOf judges it apart.
bool channels(const Format& f, int r, int g, int b, int bits)
{
  return f.redOffset == r && f.numRedBits == bits && f.greenOffset == g && f.numGreenBits == bits &&
         f.blueOffset == b && f.numBlueBits == bits;
}

// Offsets count bits from the pixel's first byte, so red at 0 and blue at 16 means red comes first
// in memory. The depth is not looked at: callers must check it against the layout before they
// touch pixels.
Layout layoutOf(const Format& f)
{
  const bool alpha = f.alphaOffset == 24 && f.numAlphaBits == 8;
  if (channels(f, 0, 8, 16, 8)) return alpha ? Layout::kRgba : Layout::kRgb;
  if (channels(f, 16, 8, 0, 8)) return alpha ? Layout::kBgra : Layout::kBgr;
  if (channels(f, 10, 5, 0, 5)) return Layout::kBgr555;
  return Layout::kUnknown;
}

bool sameFormat(const Format& a, const Format& b)
{
  return a.redOffset == b.redOffset && a.numRedBits == b.numRedBits && a.greenOffset == b.greenOffset &&
         a.numGreenBits == b.numGreenBits && a.blueOffset == b.blueOffset && a.numBlueBits == b.numBlueBits &&
         a.alphaOffset == b.alphaOffset && a.numAlphaBits == b.numAlphaBits && a.bitsPerPixel == b.bitsPerPixel;
}

bool isRgbOrder(Layout l) { return l == Layout::kRgb || l == Layout::kRgba; }

// The true-colour kind written for a layout at a depth: the byte count follows the depth, so
// that no pixel runs past its row (a 24-bit image may describe a 32-bit layout).
Layout outputKind(Layout layout, OdUInt32 depth)
{
  // The 5-bit layout can be read but not written.
  if (layout == Layout::kUnknown || layout == Layout::kBgr555) throw OdError(eNotImplementedYet);
  const bool rgb = isRgbOrder(layout);
  // Depth 32 forces an alpha byte and depth 24 forbids it; at another depth, such as an 8-bit
  // palette image turned into true colour, the layout decides.
  const bool alpha = depth == 32 || (depth != 24 && (layout == Layout::kRgba || layout == Layout::kBgra));
  if (alpha) return rgb ? Layout::kRgba : Layout::kBgra;
  return rgb ? Layout::kRgb : Layout::kBgr;
}

double clampByte(double v) { return v < 0.0 ? 0.0 : (v > 255.0 ? 255.0 : v); }

// White stays white and nothing else becomes white; 0 makes everything black, 100 white.
double bright(double v, double b)
{
  // At 25 a value drops by 100, so 180 becomes 80; low values go negative and are left for the
  // caller to clamp. At 75 it rises by 63.5, so 100 becomes 163.5, while 200 would pass 255 and
  // stops at 254.
  if (b <= 0.0) return 0.0;
  if (b >= 100.0) return 255.0;
  if (v == 255.0) return v;
  if (b < 50.0) return v - (1.0 - b / 50.0) * 200.0;
  const double raised = v + (b - 50.0) / 50.0 * 127.0;
  return raised >= 255.0 ? 254.0 : raised;
}

// Below 50 the values draw towards the middle (0 and 255 stay, unless the contrast is 0), above
// 50 they move away from it.
double contrasted(double v, double c)
{
  // At contrast 25 the pull is 0.5 * 0.5 * 127.5 = 31.875, so 200 becomes 168.125; a value that
  // would cross the middle stops at 127.5. The 127.0 test leaves out 0 and 255, which lie 127.5
  // away.
  const double k = c / 50.0;
  if (c < 50.0) {
    double d = v - 127.5;
    if (k == 0.0 || std::fabs(d) < 127.0) {
      const double by = k == 0.0 ? 127.5 : (1.0 - k) * (1.0 - k) * 127.5;
      d = d > 0.0 ? (d - by > 0.0 ? d - by : 0.0) : (d + by < 0.0 ? d + by : 0.0);
    }
    return 127.5 + d;
  }
  // At contrast 75 the push is 0.5 * 0.5 * 127 = 31.75, so 200 becomes 231.75. The result may
  // leave 0 to 255 and is clamped by the caller; exactly 127 does not move.
  const double by = c >= 100.0 ? (k - 1.0) * 127.0 : (k - 1.0) * (k - 1.0) * 127.0;
  const double d = v - 127.0;
  return 127.0 + (d > 0.0 ? d + by : (d < 0.0 ? d - by : 0.0));
}

// Brightness, contrast and fade of one colour (red, green, blue).
class Adjustment
{
public:
  // The table is built once per conversion, and only when some setting is not neutral; otherwise
  // it stays zeroed and apply must return before using it. With fade alone the table maps each
  // value to itself. The fade colour has red in its low byte.
  Adjustment(double brightness, double contrast, double fade, OdUInt32 fadeColor)
    : m_needed(std::fabs(brightness - 50.0) > kTiny || std::fabs(contrast - 50.0) > kTiny || std::fabs(fade) > kTiny),
      m_fade(std::fabs(fade) > kTiny), m_amount(fade / 100.0)
  {
    m_towards[0] = double(fadeColor & 0xFF);
    m_towards[1] = double((fadeColor >> 8) & 0xFF);
    m_towards[2] = double((fadeColor >> 16) & 0xFF);
    if (m_needed) odRasterAdjustmentTable(brightness, contrast, g_adjustmentMode, m_table);
  }
  bool needed() const { return m_needed; }
  void apply(OdUInt8& r, OdUInt8& g, OdUInt8& b) const
  {
    if (!m_needed) return;
    OdUInt8* c[3] = {&r, &g, &b};
    for (int i = 0; i < 3; ++i) {
      // The table comes first, then the fade moves the result towards the fade colour and rounds:
      // 100 faded by 25 towards 200 gives 125.
      const double v = m_table[*c[i]];
      *c[i] = m_fade ? OdUInt8(clampByte(std::floor(v + m_amount * (m_towards[i] - v) + 0.5))) : OdUInt8(v);
    }
  }

private:
  bool m_needed, m_fade;
  double m_amount;
  double m_towards[3];
  OdUInt8 m_table[256] = {};
};

struct Pixel
{
  OdUInt8 r = 0, g = 0, b = 0, a = 255;
  OdUInt32 index = 0;  // palette sources
};

// Reads pixels of one source row.
class SourceReader
{
public:
  // Settles the pixel kind once and raises eNotImplementedYet for unsupported combinations, so
  // that read() can switch on the kind without further checks. Any colour count above zero makes
  // the source a palette image, whatever its pixel format says. The source is held by plain
  // pointer and must outlive the reader.
  SourceReader(const OdGiRasterImage* source, bool premultiply) : m_source(source), m_premultiply(premultiply)
  {
    m_depth = source->colorDepth();
    m_colors = source->numColors();
    if (m_colors > 0) {
      if (m_depth != 1 && m_depth != 2 && m_depth != 4 && m_depth != 8) throw OdError(eNotImplementedYet);
      m_kind = kPalette;
      m_transparent = source->transparentColorIndex();
      m_palette.resize(source->paletteDataSize());
      if (!m_palette.empty()) source->paletteData(m_palette.data());
    } else {
      const Layout layout = layoutOf(source->pixelFormat());
      if (m_depth == 24 && layout != Layout::kUnknown && layout != Layout::kBgr555)
        m_kind = isRgbOrder(layout) ? kRgb24 : kBgr24;
      else if (m_depth == 16 && layout == Layout::kBgr555)
        m_kind = kBgr555;
      else if (m_depth == 32 && layout == Layout::kBgra)
        m_kind = kBgra32;
      else if (m_depth == 32 && layout == Layout::kRgba)
        m_kind = kRgba32;
      else
        throw OdError(eNotImplementedYet);
    }
    m_direct = source->scanLinesAddress();
    m_rowSize = source->scanLineSize();
    // read() does not check x against the row, so a row too short for its pixels is refused here.
    if (OdUInt64(m_rowSize) * 8 < OdUInt64(source->pixelWidth()) * m_depth) throw OdError(eInvalidInput);
    if (!m_direct) m_row.resize(m_rowSize);
  }
  bool isPalette() const { return m_kind == kPalette; }
  // Must be called before read(). A source without a direct address is copied one row at a time
  // into m_row, so choosing another row overwrites the previous one.
  void selectRow(OdUInt32 y)
  {
    if (m_direct) {
      m_at = m_direct + size_t(m_rowSize) * y;
    } else {
      if (!m_row.empty()) m_source->scanLines(m_row.data(), y, 1);
      m_at = m_row.data();
    }
  }
  Pixel read(OdUInt32 x) const
  {
    Pixel p;
    switch (m_kind) {
      case kPalette: {
        // The leftmost pixel sits in the highest bits. At depth 4, x = 3 starts at bit 12: byte 1,
        // shift 0, the low half of that byte.
        const OdUInt32 bit = x * m_depth;
        p.index = (m_at[bit / 8] >> (8 - m_depth - bit % 8)) & ((1u << m_depth) - 1);
        // An index may fit the depth and still lie past the palette; this stops the read beyond
        // its end.
        if (p.index >= m_colors || size_t(p.index) * 4 + 3 >= m_palette.size()) throw OdError(eNotApplicable);
        const OdUInt8* e = m_palette.data() + size_t(p.index) * 4;
        p.b = e[0], p.g = e[1], p.r = e[2];
        // The transparent entry becomes alpha 0, which shows in the result only where an alpha
        // byte is written. An index of -1 matches no pixel.
        p.a = int(p.index) == m_transparent ? 0 : 255;
        break;
      }
      case kBgr555: {
        // The two bytes are joined low byte first. Each 5-bit value is multiplied by 8, so the
        // full 31 becomes 248, not 255.
        const OdUInt32 w = OdUInt32(m_at[2 * x]) | (OdUInt32(m_at[2 * x + 1]) << 8);
        p.b = OdUInt8((w & 31) * 8), p.g = OdUInt8(((w >> 5) & 31) * 8), p.r = OdUInt8(((w >> 10) & 31) * 8);
        break;
      }
      case kRgb24: p.r = m_at[3 * x], p.g = m_at[3 * x + 1], p.b = m_at[3 * x + 2]; break;
      case kBgr24: p.b = m_at[3 * x], p.g = m_at[3 * x + 1], p.r = m_at[3 * x + 2]; break;
      case kRgba32:
      case kBgra32: {
        const OdUInt8* q = m_at + 4 * size_t(x);
        if (m_kind == kRgba32)
          p.r = q[0], p.g = q[1], p.b = q[2];
        else
          p.b = q[0], p.g = q[1], p.r = q[2];
        p.a = q[3];
        // Integer division rounds down: 200 at alpha 128 gives 100. Palette transparency and the
        // layouts without alpha do not pass here.
        if (m_premultiply) {
          p.r = OdUInt8(p.r * p.a / 255), p.g = OdUInt8(p.g * p.a / 255), p.b = OdUInt8(p.b * p.a / 255);
        }
        break;
      }
    }
    return p;
  }
  const std::vector<OdUInt8>& palette() const { return m_palette; }

private:
  enum Kind { kPalette, kBgr555, kRgb24, kBgr24, kRgba32, kBgra32 };
  const OdGiRasterImage* m_source;
  bool m_premultiply;
  Kind m_kind = kPalette;
  OdUInt32 m_depth = 0, m_colors = 0, m_rowSize = 0;
  int m_transparent = -1;
  std::vector<OdUInt8> m_palette;
  const OdUInt8* m_direct = nullptr;
  const OdUInt8* m_at = nullptr;
  std::vector<OdUInt8> m_row;
};

// The entry of the palette nearest to the colour (weighted 30/59/11); an exact match ends the
// search, ties keep the first entry.
OdUInt32 nearestEntry(const std::vector<OdUInt32>& palette, const Pixel& p)
{
  // Palette colours have red in the low byte. For grey 100, an entry 10 off in red costs 30 * 100
  // = 3000 and one 8 off in green 59 * 64 = 3776, so the first wins. An empty palette yields 0.
  OdUInt32 best = 0;
  OdUInt64 bestDistance = ~OdUInt64(0);
  for (OdUInt32 i = 0; i < palette.size(); ++i) {
    const OdUInt32 c = palette[i];
    const OdInt64 dr = OdInt64(c & 0xFF) - p.r, dg = OdInt64((c >> 8) & 0xFF) - p.g, db = OdInt64((c >> 16) & 0xFF) - p.b;
    const OdUInt64 d = OdUInt64(30 * dr * dr + 59 * dg * dg + 11 * db * db);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
      if (d == 0) break;
    }
  }
  return best;
}

// Built on first use and needs no module start, which lets conversions work without a running
// runtime.
OdRasterConvertPE* ownConverter()
{
  static OdStaticRxObject<OdRasterConvertPEImpl> s_converter;
  return &s_converter;
}
}  // namespace

// Mode 1 shifts, clamps and floors before it scales around 127: brightness 75 and contrast 25 take
// 100 to 163 and then to 0.5 * 36 + 127 = 145. Any other mode uses bright and contrasted.
// Fractions are cut off when the entry is stored.
void odRasterAdjustmentTable(double brightness, double contrast, int mode, OdUInt8 table[256])
{
  for (int v = 0; v < 256; ++v) {
    double value = v;
    if (mode == 1) {
      value = clampByte(value + (brightness - 50.0) / 50.0 * 127.0);
      value = std::floor(value);
      if (std::fabs(contrast - 50.0) > kTiny) {
        const double f = contrast > 50.0 ? std::pow(std::pow(127.0, 1.0 / 8.0) * (contrast - 50.0) / 100.0, 8.0) + 1.0
                                         : contrast / 50.0;
        value = f * (value - 127.0) + 127.0;
      }
    } else {
      if (std::fabs(brightness - 50.0) > kTiny) value = bright(value, brightness);
      if (std::fabs(contrast - 50.0) > kTiny) value = contrasted(value, contrast);
    }
    table[v] = OdUInt8(clampByte(value));
  }
}

// Affects every converter in the module, the static one included; a conversion that has already
// built its table keeps it.
void OdRasterConvertPEImpl::setAdjustmentMode(int mode) { g_adjustmentMode = mode; }
int OdRasterConvertPEImpl::adjustmentMode() const { return g_adjustmentMode; }

// A null source gives a null result. Size, format, depth and alignment come from the target when
// there is one, while image source and transparency mode are taken from the source.
OdGiRasterImagePtr OdRasterConvertPEImpl::convertImage(const OdGiRasterImage* source, bool trueColor, double brightness,
                                                       double contrast, double fade, OdUInt32 fadeColor, bool mirrorX,
                                                       bool mirrorY, bool reserved, const OdGiRasterImage* target,
                                                       bool premultiplyAlpha)
{
  if (!source) return OdGiRasterImagePtr();
  const OdGiRasterImage* shape = target ? target : source;
  const OdUInt32 width = shape->pixelWidth(), height = shape->pixelHeight();
  const Format format = shape->pixelFormat();
  OdUInt32 depth = shape->colorDepth();
  const OdUInt32 alignment = shape->scanLinesAlignment();
  const OdUInt32 srcWidth = source->pixelWidth(), srcHeight = source->pixelHeight();
  const bool neutral =
      std::fabs(brightness - 50.0) <= kTiny && std::fabs(contrast - 50.0) <= kTiny && std::fabs(fade) <= kTiny;
  // With nothing to change, the source itself is returned, not a copy, so a caller that modifies
  // the result modifies the source. A palette source asked for in true colour does not qualify.
  if (width == srcWidth && height == srcHeight && sameFormat(format, source->pixelFormat()) &&
      alignment == source->scanLinesAlignment() && depth == source->colorDepth() &&
      (source->numColors() == 0 || !trueColor) && !mirrorX && !mirrorY && !reserved && !premultiplyAlpha && neutral)
    return OdGiRasterImagePtr(const_cast<OdGiRasterImage*>(source));

  // The palette of the result: the target's, the source's own (its indices kept), or none.
  const bool targetPalette = !trueColor && target && target->numColors() > 0;
  // Indices can be kept only at an equal depth, since an 8-bit index need not fit in 4 bits. If
  // neither palette case holds, true colour is written.
  const bool keepPalette = !trueColor && !targetPalette && source->numColors() > 0 && depth == source->colorDepth();
  if (reserved) throw OdError(eNotImplementedYet);

  SourceReader reader(source, premultiplyAlpha);
  const Adjustment adjustment(brightness, contrast, fade, fadeColor);

  OdRasterImageImplPtr result = OdRasterImageImpl::createObject();
  Layout kind = Layout::kUnknown;
  std::vector<OdUInt32> targetColors;
  if (targetPalette || keepPalette) {
    if (depth != 1 && depth != 2 && depth != 4 && depth != 8) throw OdError(eNotImplementedYet);
  } else {
    kind = outputKind(layoutOf(format), depth);
    // The depth must be settled before setImage, so that the rows hold the 3 or 4 bytes per pixel
    // written below.
    depth = (kind == Layout::kRgba || kind == Layout::kBgra) ? 32 : 24;
  }
  result->setImage(width, height, depth, alignment, format);
  result->setImageSource(source->imageSource());
  result->setTransparencyMode(source->transparencyMode());
  if (targetPalette) {
    std::vector<OdUInt8> bytes(target->paletteDataSize());
    if (!bytes.empty()) target->paletteData(bytes.data());
    result->setPalette(bytes.data(), OdUInt32(bytes.size()), target->numColors());
    targetColors.resize(target->numColors());
    // Fetched as colours with red in the low byte, the order nearestEntry expects.
    for (OdUInt32 i = 0; i < targetColors.size(); ++i) targetColors[i] = target->color(i);
  } else if (keepPalette) {
    // Palette entries are 4 bytes (blue, green, red, reserved) in every layout.
    std::vector<OdUInt8> bytes = reader.palette();
    // Adjusting the entries recolours each pixel that uses them, so the pixel loop must not adjust
    // again. Red is byte 2 and blue byte 0, hence the reversed arguments.
    for (size_t i = 0; i + 3 < bytes.size(); i += 4) adjustment.apply(bytes[i + 2], bytes[i + 1], bytes[i]);
    result->setPalette(bytes.data(), OdUInt32(bytes.size()), source->numColors());
    result->setTransparentColorIndex(source->transparentColorIndex());
  }

  OdUInt8* out = result->mutablePixels();
  const size_t rowSize = result->scanLineSize();
  // A zero width or height has no pixel buffer; the result still carries its size and palette.
  if (!out || rowSize == 0) return OdGiRasterImagePtr(result.get());
  if (keepPalette && width == srcWidth && height == srcHeight && alignment == source->scanLinesAlignment() &&
      !mirrorX && !mirrorY) {
    // Only the palette changed: the rows are the source's.
    const size_t srcRow = source->scanLineSize();
    // The row lengths may differ even at equal alignment, so the shorter one is copied.
    std::vector<OdUInt8> row(srcRow);
    for (OdUInt32 y = 0; y < height; ++y) {
      source->scanLines(row.data(), y, 1);
      memcpy(out + rowSize * y, row.data(), rowSize < srcRow ? rowSize : srcRow);
    }
    return OdGiRasterImagePtr(result.get());
  }
  // An empty source leaves the result zeroed. Past this line srcWidth - 1 and srcHeight - 1 cannot
  // wrap.
  if (srcWidth == 0 || srcHeight == 0) return OdGiRasterImagePtr(result.get());

  const bool resampleRows = height != srcHeight || mirrorY, resampleColumns = width != srcWidth || mirrorX;
  // The source column of each output column is worked out once for all rows. Scaling picks one
  // source pixel without blending: width 4 from 10 takes columns 0, 2, 5, 7, and mirrored 9, 7, 4,
  // 2. The product is 64-bit so that it cannot overflow.
  std::vector<OdUInt32> columns(width);
  for (OdUInt32 x = 0; x < width; ++x) {
    OdUInt32 sx = resampleColumns ? OdUInt32(OdUInt64(x) * srcWidth / width) : x;
    columns[x] = mirrorX ? srcWidth - 1 - sx : sx;
  }
  for (OdUInt32 y = 0; y < height; ++y) {
    OdUInt32 sy = resampleRows ? OdUInt32(OdUInt64(y) * srcHeight / height) : y;
    // Mirroring comes after scaling, as for the columns, so it counts in source rows.
    if (mirrorY) sy = srcHeight - 1 - sy;
    reader.selectRow(sy);
    OdUInt8* row = out + rowSize * y;
    for (OdUInt32 x = 0; x < width; ++x) {
      Pixel p = reader.read(columns[x]);
      if (keepPalette) {
        const OdUInt32 bit = x * depth;
        // Neighbouring pixels share a byte, so the index is ORed in and relies on the zeroed
        // buffer. At depth 2, x = 5 starts at bit 10: byte 1, shift 4, and index 3 sets 0x30.
        row[bit / 8] |= OdUInt8(p.index << (8 - depth - bit % 8));
        continue;
      }
      // Adjustment comes before the palette search, so the entry nearest to the adjusted colour is
      // chosen. Alpha is left as read.
      adjustment.apply(p.r, p.g, p.b);
      if (targetPalette) {
        const OdUInt32 index = nearestEntry(targetColors, p);
        const OdUInt32 bit = x * depth;
        row[bit / 8] |= OdUInt8(index << (8 - depth - bit % 8));
        continue;
      }
      // outputKind returns only four layouts, so the default branch is blue first with alpha. The
      // 3-byte layouts drop the alpha.
      switch (kind) {
        case Layout::kRgb: row[3 * x] = p.r, row[3 * x + 1] = p.g, row[3 * x + 2] = p.b; break;
        case Layout::kBgr: row[3 * x] = p.b, row[3 * x + 1] = p.g, row[3 * x + 2] = p.r; break;
        case Layout::kRgba: row[4 * x] = p.r, row[4 * x + 1] = p.g, row[4 * x + 2] = p.b, row[4 * x + 3] = p.a; break;
        default: row[4 * x] = p.b, row[4 * x + 1] = p.g, row[4 * x + 2] = p.r, row[4 * x + 3] = p.a; break;
      }
    }
  }
  return OdGiRasterImagePtr(result.get());
}

void OdRasterProcessingServicesImpl::initApplication()
{
  // The converter's class must be registered before its descriptor is used to attach it.
  OdRasterConvertPEImpl::rxInit();
  m_converter = OdRxObjectImpl<OdRasterConvertPEImpl, OdRasterConvertPE>::createObject();
  OdGiRasterImage::desc()->attachExtension(OdRasterConvertPE::desc(), m_converter.get());
}

void OdRasterProcessingServicesImpl::uninitApplication()
{
  // Detaching needs the converter's descriptor, so it comes before rxUninit. The raster image
  // class may already be gone, hence the test.
  if (OdGiRasterImage::desc()) OdGiRasterImage::desc()->detachExtension(OdRasterConvertPE::desc());
  OdRasterConvertPEImpl::rxUninit();
  m_converter.release();
}

// The pointer is borrowed: the module keeps the reference.
OdRasterConvertPE* OdRasterProcessingServicesImpl::converter() { return m_converter.get(); }

OdRxModule* odRasterProcessorModuleEntry(const OdString& moduleName)
{
  return OdRxStaticModule<OdRasterProcessingServicesImpl>::createModule(moduleName);
}

OdGiRasterImagePtr odRasterProcessorConvert(const OdGiRasterImage* source, bool trueColor, double brightness,
                                            double contrast, double fade, OdUInt32 fadeColor,
                                            const OdGiRasterImage* target)
{
  if (!source) return OdGiRasterImagePtr();
  OdRasterConvertPEPtr converter;
  if (odRuntimeIsRunning()) {
    // The module must be loaded before the lookup, because its start attaches the extension that
    // castFrom finds.
    odRuntimeLinker()->acquireModule(OD_T("RasterProcessor"), true);
    converter = OdRasterConvertPE::castFrom(source);
  }
  // Falls back to the static converter when the runtime is not running or the source's class
  // offers none. Mirroring and premultiplied alpha are switched off on this route.
  OdRasterConvertPE* use = converter.isNull() ? ownConverter() : converter.get();
  return use->convertImage(source, trueColor, brightness, contrast, fade, fadeColor, false, false, false, target, false);
}
