// Metafiles of the graphics-device layer: enhanced and Windows metafiles read into one list of
// drawing steps, checked as they are read, and played through the layer's own drawing calls.
// Coordinates go from the metafile's logical units through its mapping (window, viewport,
// mapping mode) to its picture, and from the picture to the rectangle it is played into.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>
#include "platform/gdi/gdi.h"
#include "platform/ole/ole_bytes.h"
#include "platform/ole/ole_dib.h"
#include "platform/ttgdi/TtGdi.h"

namespace OdGdi
{
// A step of the picture; points and counts as the record gives them.
struct MetafileStep
{
  enum Op {
    kMapMode, kWindowOrg, kWindowExt, kViewportOrg, kViewportExt, kBkMode, kFillMode, kTextColor, kBkColor,
    kMoveTo, kLineTo, kPolyline, kPolylineTo, kPolyBezier, kPolyBezierTo, kPolygon, kPolyPolyline,
    kPolyPolygon, kRectangle, kEllipse, kArc, kPie, kChord, kRoundRect, kSaveDC, kRestoreDC, kSelect, kCreatePen, kCreateBrush, kDelete,
    kStretchDib, kCreateFont, kTextAlign, kText
  };
  Op op;
  std::int32_t v[8] = {};           // the record's numbers (object slot first where it has one)
  std::vector<std::int32_t> xy;     // points, x then y
  std::vector<std::int32_t> counts;  // points of each figure
  std::vector<std::uint8_t> dib;    // a bitmap: header, palette and rows
  platform::ttgdi::LogFont font;    // a font's request, in logical units
  std::u16string text;              // a text's characters (counts: their advances, when given)
};

struct EnhMetaFile
{
  std::vector<MetafileStep> steps;
  // The picture: the part of the reference surface (pixels) that fills the rectangle played
  // into. A Windows metafile's picture is its window, which its own logical units map onto.
  double frameLeft = 0, frameTop = 0, frameRight = 0, frameBottom = 0;
  bool windows = false;
  double windowOrgX = 0, windowOrgY = 0, windowExtX = 0, windowExtY = 0;  // a Windows metafile's first window
  double pixelsPerMm = 96.0 / 25.4;  // of the reference surface
  std::uint32_t handles = 0;         // slots of the object table
};

namespace
{
using ole_bytes::s16;
using ole_bytes::u16;
using ole_bytes::u32;
inline std::int32_t s32(const std::uint8_t* p) { return std::int32_t(u32(p)); }

// Slots an object table may have: a Windows metafile counts its own, kept to what a record count
// could create.
const std::uint32_t kMaxHandles = 65536;
const double kPi = 3.14159265358979323846;
const MetafileText* g_text = nullptr;  // the text output, when linked in

// The characters of an 8-bit text, each its own code (Latin-1).
std::u16string latin1(const std::uint8_t* p, std::uint32_t n) { return std::u16string(p, p + n); }

void addPoints32(MetafileStep& s, const std::uint8_t* p, std::uint32_t count)
{
  s.xy.resize(size_t(count) * 2);
  for (std::uint32_t i = 0; i < count * 2; ++i) s.xy[i] = s32(p + 4 * i);
}
void addPoints16(MetafileStep& s, const std::uint8_t* p, std::uint32_t count)
{
  s.xy.resize(size_t(count) * 2);
  for (std::uint32_t i = 0; i < count * 2; ++i) s.xy[i] = s16(p + 2 * i);
}

// A poly record (bounds, count, points) of the size given; false when the points do not fit.
bool readPoly(MetafileStep& s, const std::uint8_t* r, std::uint32_t size, bool wide)
{
  if (size < 28) return false;
  const std::uint32_t count = u32(r + 24);
  const std::uint64_t need = 28 + std::uint64_t(count) * (wide ? 8 : 4);
  if (need > size) return false;
  wide ? addPoints32(s, r + 28, count) : addPoints16(s, r + 28, count);
  return true;
}

// A polypolygon or polypolyline record (bounds, figures, points, counts, points).
bool readPolyPoly(MetafileStep& s, const std::uint8_t* r, std::uint32_t size, bool wide)
{
  if (size < 32) return false;
  const std::uint32_t figures = u32(r + 24), points = u32(r + 28);
  const std::uint64_t need = 32 + std::uint64_t(figures) * 4 + std::uint64_t(points) * (wide ? 8 : 4);
  if (need > size) return false;
  std::uint64_t total = 0;
  s.counts.resize(figures);
  for (std::uint32_t i = 0; i < figures; ++i) total += s.counts[i] = std::int32_t(u32(r + 32 + 4 * i));
  for (std::int32_t c : s.counts)
    if (c < 0) return false;
  if (total != points) return false;
  const std::uint8_t* at = r + 32 + 4 * size_t(figures);
  wide ? addPoints32(s, at, points) : addPoints16(s, at, points);
  return true;
}

// The header and palette at one offset of the record and the rows at another, as one bitmap.
bool readRecordDib(MetafileStep& s, const std::uint8_t* r, std::uint32_t size, std::uint32_t offInfo, std::uint32_t cbInfo,
                   std::uint32_t offBits, std::uint32_t cbBits)
{
  if (std::uint64_t(offInfo) + cbInfo > size || std::uint64_t(offBits) + cbBits > size || cbInfo < 12) return false;
  s.dib.assign(r + offInfo, r + offInfo + cbInfo);
  s.dib.insert(s.dib.end(), r + offBits, r + offBits + cbBits);
  ole_dib bitmap;
  std::string why;
  return ole_read_dib(s.dib.data(), s.dib.size(), bitmap, why);
}

bool readEnhanced(const std::uint8_t* p, std::uint32_t n, EnhMetaFile& out)
{
  if (n < 88 || u32(p) != 1) return false;
  const std::uint32_t headerSize = u32(p + 4);
  if (headerSize < 88 || headerSize > n || headerSize % 4 != 0 || u32(p + 40) != 0x464D4520) return false;
  const std::int32_t bounds[4] = {s32(p + 8), s32(p + 12), s32(p + 16), s32(p + 20)};
  const std::int32_t frame[4] = {s32(p + 24), s32(p + 28), s32(p + 32), s32(p + 36)};
  out.handles = std::min<std::uint32_t>(u16(p + 56), kMaxHandles);
  const std::int32_t deviceX = s32(p + 72), deviceY = s32(p + 76), mmX = s32(p + 80), mmY = s32(p + 84);
  if (deviceX > 0 && deviceY > 0 && mmX > 0 && mmY > 0) {
    const double ppmX = double(deviceX) / mmX, ppmY = double(deviceY) / mmY;
    out.pixelsPerMm = ppmX;
    out.frameLeft = frame[0] * ppmX / 100.0, out.frameTop = frame[1] * ppmY / 100.0;
    out.frameRight = frame[2] * ppmX / 100.0, out.frameBottom = frame[3] * ppmY / 100.0;
  }
  if (out.frameRight <= out.frameLeft || out.frameBottom <= out.frameTop) {
    // Without a frame, the bounds (inclusive) stand for the picture.
    out.frameLeft = bounds[0], out.frameTop = bounds[1];
    out.frameRight = double(bounds[2]) + 1.0, out.frameBottom = double(bounds[3]) + 1.0;
  }
  if (out.frameRight <= out.frameLeft || out.frameBottom <= out.frameTop) return false;
  std::uint32_t at = headerSize;
  while (true) {
    if (n - at < 8) return false;  // no end record
    const std::uint8_t* r = p + at;
    const std::uint32_t type = u32(r), size = u32(r + 4);
    if (size < 8 || size % 4 != 0 || size > n - at) return false;
    if (type == 14) return true;  // the end
    MetafileStep s;
    bool known = true, fits = true;
    const auto need = [&](std::uint32_t bytes) { return fits = size >= bytes; };
    // The 32-bit numbers at the offsets, in order, when the record holds them.
    const auto take = [&](std::initializer_list<std::uint32_t> offsets) {
      if (!need(*std::max_element(offsets.begin(), offsets.end()) + 4)) return;
      int i = 0;
      for (std::uint32_t at : offsets) s.v[i++] = s32(r + at);
    };
    switch (type) {
      case 2: s.op = MetafileStep::kPolyBezier; fits = readPoly(s, r, size, true); break;
      case 3: s.op = MetafileStep::kPolygon; fits = readPoly(s, r, size, true); break;
      case 4: s.op = MetafileStep::kPolyline; fits = readPoly(s, r, size, true); break;
      case 5: s.op = MetafileStep::kPolyBezierTo; fits = readPoly(s, r, size, true); break;
      case 6: s.op = MetafileStep::kPolylineTo; fits = readPoly(s, r, size, true); break;
      case 7: s.op = MetafileStep::kPolyPolyline; fits = readPolyPoly(s, r, size, true); break;
      case 8: s.op = MetafileStep::kPolyPolygon; fits = readPolyPoly(s, r, size, true); break;
      case 85: s.op = MetafileStep::kPolyBezier; fits = readPoly(s, r, size, false); break;
      case 86: s.op = MetafileStep::kPolygon; fits = readPoly(s, r, size, false); break;
      case 87: s.op = MetafileStep::kPolyline; fits = readPoly(s, r, size, false); break;
      case 88: s.op = MetafileStep::kPolyBezierTo; fits = readPoly(s, r, size, false); break;
      case 89: s.op = MetafileStep::kPolylineTo; fits = readPoly(s, r, size, false); break;
      case 90: s.op = MetafileStep::kPolyPolyline; fits = readPolyPoly(s, r, size, false); break;
      case 91: s.op = MetafileStep::kPolyPolygon; fits = readPolyPoly(s, r, size, false); break;
      case 9: case 10: case 11: case 12: case 27: case 54:
        s.op = type == 9 ? MetafileStep::kWindowExt : type == 10 ? MetafileStep::kWindowOrg : type == 11 ? MetafileStep::kViewportExt
               : type == 12 ? MetafileStep::kViewportOrg : type == 27 ? MetafileStep::kMoveTo : MetafileStep::kLineTo;
        take({8, 12});
        break;
      case 17: case 18: case 19: case 24: case 25: case 34: case 37: case 40:
        s.op = type == 17 ? MetafileStep::kMapMode : type == 18 ? MetafileStep::kBkMode : type == 19 ? MetafileStep::kFillMode
               : type == 24 ? MetafileStep::kTextColor : type == 25 ? MetafileStep::kBkColor : type == 34 ? MetafileStep::kRestoreDC
               : type == 37 ? MetafileStep::kSelect : MetafileStep::kDelete;
        take({8});
        break;
      case 33: s.op = MetafileStep::kSaveDC; break;
      case 42: case 43:
        s.op = type == 42 ? MetafileStep::kEllipse : MetafileStep::kRectangle;
        take({8, 12, 16, 20});
        break;
      case 44:  // box, corner width and height
        s.op = MetafileStep::kRoundRect;
        take({8, 12, 16, 20, 24, 28});
        break;
      case 45: case 46: case 47:  // box, start and end points
        s.op = type == 45 ? MetafileStep::kArc : type == 46 ? MetafileStep::kChord : MetafileStep::kPie;
        take({8, 12, 16, 20, 24, 28, 32, 36});
        break;
      case 38:  // slot, style, width, colour
        s.op = MetafileStep::kCreatePen;
        take({8, 12, 16, 24});
        break;
      case 95:  // slot, then past the pattern bitmap's offsets: style, width, brush style, colour
        s.op = MetafileStep::kCreatePen;
        if (need(52)) take({8, 28, 32, 40});
        break;
      case 39:  // slot, style, colour, hatch
        s.op = MetafileStep::kCreateBrush;
        take({8, 12, 16, 20});
        break;
      case 81:  // destination x, y, source x, y, width, height, then the bitmap, its raster operation, the destination size
        s.op = MetafileStep::kStretchDib;
        if (need(80)) {
          for (int i = 0; i < 6; ++i) s.v[i] = s32(r + 24 + 4 * i);
          s.v[6] = s32(r + 72), s.v[7] = s32(r + 76);
          s.counts.push_back(std::int32_t(u32(r + 68)));
          fits = readRecordDib(s, r, size, u32(r + 48), u32(r + 52), u32(r + 56), u32(r + 60));
        }
        break;
      case 22:
        s.op = MetafileStep::kTextAlign;
        take({8});
        break;
      case 82:  // slot, the LOGFONTW
        s.op = MetafileStep::kCreateFont;
        if (need(12 + sizeof(platform::ttgdi::LogFont))) {
          s.v[0] = s32(r + 8);
          std::memcpy(&s.font, r + 12, sizeof s.font);
        }
        break;
      case 83: case 84: {
        // Bounds, graphics mode, scales, then the text: reference point, characters, offset of
        // the string, options, rectangle, offset of the advances. Glyph indices are not played.
        if (!need(76)) break;
        const std::uint32_t count = u32(r + 44), offString = u32(r + 48), options = u32(r + 52), offDx = u32(r + 72);
        const std::uint32_t unit = type == 84 ? 2 : 1;
        if (!(fits = std::uint64_t(offString) + std::uint64_t(count) * unit <= size)) break;
        if (offDx != 0 && !(fits = std::uint64_t(offDx) + std::uint64_t(count) * 4 <= size)) break;
        if (options & 0x10) {
          known = false;
          break;
        }
        s.op = MetafileStep::kText;
        s.v[0] = s32(r + 36), s.v[1] = s32(r + 40);
        if (type == 84)
          for (std::uint32_t i = 0; i < count; ++i) s.text.push_back(char16_t(u16(r + offString + 2 * i)));
        else
          s.text = latin1(r + offString, count);
        if (offDx != 0)
          for (std::uint32_t i = 0; i < count; ++i) s.counts.push_back(s32(r + offDx + 4 * i));
        break;
      }
      case 76: case 77: {
        // A block transfer from a source bitmap the record holds: destination x, y, width, height,
        // raster operation, source x, y (from the top), its transform, colour and usage, the
        // bitmap, then (stretching) the source size. Without a bitmap it paints the brush, which
        // is not played.
        const std::uint32_t head = type == 76 ? 100 : 108;
        if (!need(head)) break;
        if (u32(r + 88) == 0) {
          known = false;
          break;
        }
        s.op = MetafileStep::kStretchDib;
        s.counts.push_back(std::int32_t(u32(r + 40)));
        fits = readRecordDib(s, r, size, u32(r + 84), u32(r + 88), u32(r + 92), u32(r + 96));
        if (!fits) break;
        ole_dib bitmap;
        std::string why;
        ole_read_dib(s.dib.data(), s.dib.size(), bitmap, why);
        const std::int32_t w = s32(r + 32), h = s32(r + 36);
        const std::int32_t sw = type == 76 ? w : s32(r + 100), sh = type == 76 ? h : s32(r + 104);
        s.v[0] = s32(r + 24), s.v[1] = s32(r + 28);
        // The source's rows counted from the bottom, as the bitmap stores them.
        s.v[2] = s32(r + 44), s.v[3] = std::int32_t(std::max<std::int64_t>(INT32_MIN, std::min<std::int64_t>(INT32_MAX, std::int64_t(bitmap.height) - s32(r + 48) - sh)));
        s.v[4] = sw, s.v[5] = sh, s.v[6] = w, s.v[7] = h;
        break;
      }
      default: known = false;
    }
    if (!fits) return false;
    if (known) out.steps.push_back(std::move(s));
    at += size;
  }
}

bool readWindows(const std::uint8_t* p, std::uint32_t n, EnhMetaFile& out)
{
  std::uint32_t at = 0;
  bool haveWindow = false;
  if (n >= 22 && u32(p) == 0x9AC6CDD7) {  // the placeable header's bounds
    out.windowOrgX = s16(p + 6), out.windowOrgY = s16(p + 8);
    out.windowExtX = s16(p + 10) - out.windowOrgX, out.windowExtY = s16(p + 12) - out.windowOrgY;
    haveWindow = out.windowExtX != 0 && out.windowExtY != 0;
    at = 22;
  }
  if (n - at < 18 || u16(p + at + 2) != 9) return false;
  out.windows = true;
  out.handles = std::min<std::uint32_t>(u16(p + at + 10), kMaxHandles);
  at += 18;
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  const auto span = [&](const std::vector<std::int32_t>& xy) {
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
      x0 = std::min(x0, double(xy[i])), x1 = std::max(x1, double(xy[i]));
      y0 = std::min(y0, double(xy[i + 1])), y1 = std::max(y1, double(xy[i + 1]));
    }
  };
  while (true) {
    if (n - at < 6) return false;  // no end record
    const std::uint8_t* r = p + at;
    const std::uint64_t bytes = std::uint64_t(u32(r)) * 2;
    const std::uint16_t function = u16(r + 4);
    if (bytes < 6 || bytes > n - at) return false;
    if (function == 0) break;
    const std::uint8_t* a = r + 6;  // the parameters, in the record's order
    const std::uint32_t size = std::uint32_t(bytes) - 6;
    MetafileStep s;
    bool known = true, fits = true;
    const auto need = [&](std::uint32_t b) { return fits = size >= b; };
    switch (function) {
      case 0x020B: case 0x020C: case 0x0214: case 0x0213:  // window origin and extent, move, line: y, x
        s.op = function == 0x020B ? MetafileStep::kWindowOrg : function == 0x020C ? MetafileStep::kWindowExt
               : function == 0x0214 ? MetafileStep::kMoveTo : MetafileStep::kLineTo;
        if (need(4)) s.v[0] = s16(a + 2), s.v[1] = s16(a);
        if (fits && (s.op == MetafileStep::kMoveTo || s.op == MetafileStep::kLineTo)) span({s.v[0], s.v[1]});
        break;
      case 0x0102: case 0x0106: case 0x0127: case 0x012D: case 0x01F0:
        s.op = function == 0x0102 ? MetafileStep::kBkMode : function == 0x0106 ? MetafileStep::kFillMode
               : function == 0x0127 ? MetafileStep::kRestoreDC : function == 0x012D ? MetafileStep::kSelect : MetafileStep::kDelete;
        if (need(2)) s.v[0] = s16(a);
        break;
      case 0x0209: case 0x0201:
        s.op = function == 0x0209 ? MetafileStep::kTextColor : MetafileStep::kBkColor;
        if (need(4)) s.v[0] = std::int32_t(u32(a));
        break;
      case 0x001E: s.op = MetafileStep::kSaveDC; break;
      case 0x0325: case 0x0324: {  // polyline, polygon: count, points
        s.op = function == 0x0325 ? MetafileStep::kPolyline : MetafileStep::kPolygon;
        if (!need(2)) break;
        const std::uint32_t count = u16(a);
        if (!(fits = 2 + 4 * std::uint64_t(count) <= size)) break;
        addPoints16(s, a + 2, count);
        span(s.xy);
        break;
      }
      case 0x0538: {  // polypolygon: figures, counts, points
        s.op = MetafileStep::kPolyPolygon;
        if (!need(2)) break;
        const std::uint32_t figures = u16(a);
        if (!(fits = 2 + 2 * std::uint64_t(figures) <= size)) break;
        std::uint64_t total = 0;
        for (std::uint32_t i = 0; i < figures; ++i) s.counts.push_back(u16(a + 2 + 2 * i)), total += s.counts.back();
        if (!(fits = 2 + 2 * std::uint64_t(figures) + 4 * total <= size)) break;
        addPoints16(s, a + 2 + 2 * figures, std::uint32_t(total));
        span(s.xy);
        break;
      }
      case 0x041B: case 0x0418:  // rectangle, ellipse: bottom, right, top, left
        s.op = function == 0x041B ? MetafileStep::kRectangle : MetafileStep::kEllipse;
        if (need(8)) s.v[0] = s16(a + 6), s.v[1] = s16(a + 4), s.v[2] = s16(a + 2), s.v[3] = s16(a);
        if (fits) span({s.v[0], s.v[1], s.v[2], s.v[3]});
        break;
      case 0x012E:
        s.op = MetafileStep::kTextAlign;
        if (need(2)) s.v[0] = u16(a);
        break;
      case 0x02FB: {  // font: height, width, escapement, orientation, weight, 8 bytes of kind, the face name
        s.op = MetafileStep::kCreateFont;
        if (!need(18)) break;
        s.v[0] = -1;
        platform::ttgdi::LogFont& f = s.font;
        f.height = s16(a), f.width = s16(a + 2), f.escapement = s16(a + 4), f.orientation = s16(a + 6);
        f.weight = s16(a + 8);
        f.italic = a[10], f.underline = a[11], f.strikeOut = a[12], f.charSet = a[13];
        f.outPrecision = a[14], f.clipPrecision = a[15], f.quality = a[16], f.pitchAndFamily = a[17];
        for (std::uint32_t i = 0; i < 31 && 18 + i < size && a[18 + i]; ++i) f.faceName[i] = char16_t(a[18 + i]);
        break;
      }
      case 0x0521: {  // text: length, characters (even bytes), y, x
        s.op = MetafileStep::kText;
        if (!need(2)) break;
        const std::uint32_t count = u16(a), padded = (count + 1) & ~1u;
        if (!need(2 + padded + 4)) break;
        s.text = latin1(a + 2, count);
        s.v[1] = s16(a + 2 + padded), s.v[0] = s16(a + 4 + padded);
        span({s.v[0], s.v[1]});
        break;
      }
      case 0x0A32: {  // y, x, length, options, (rectangle), characters (even bytes), (advances)
        s.op = MetafileStep::kText;
        if (!need(8)) break;
        const std::uint32_t count = u16(a + 4), options = u16(a + 6), padded = (count + 1) & ~1u;
        const std::uint32_t at = (options & 0x6) ? 16 : 8;
        if (!need(at + padded)) break;
        s.v[1] = s16(a), s.v[0] = s16(a + 2);
        s.text = latin1(a + at, count);
        if (size >= at + padded + 2 * count)
          for (std::uint32_t i = 0; i < count; ++i) s.counts.push_back(s16(a + at + padded + 2 * i));
        span({s.v[0], s.v[1]});
        break;
      }
      case 0x061C:  // round rectangle: corner height, width, then bottom, right, top, left
        s.op = MetafileStep::kRoundRect;
        if (need(12)) {
          s.v[0] = s16(a + 10), s.v[1] = s16(a + 8), s.v[2] = s16(a + 6), s.v[3] = s16(a + 4);
          s.v[4] = s16(a + 2), s.v[5] = s16(a);
          span({s.v[0], s.v[1], s.v[2], s.v[3]});
        }
        break;
      case 0x0817: case 0x081A: case 0x0830:  // arc, pie, chord: end y, x, start y, x, bottom, right, top, left
        s.op = function == 0x0817 ? MetafileStep::kArc : function == 0x081A ? MetafileStep::kPie : MetafileStep::kChord;
        if (need(16)) {
          for (int i = 0; i < 8; ++i) s.v[i] = s16(a + 14 - 2 * i);
          span({s.v[0], s.v[1], s.v[2], s.v[3]});
        }
        break;
      case 0x02FA:  // pen: style, width (x, y), colour; into the lowest free slot
        s.op = MetafileStep::kCreatePen;
        if (need(10)) s.v[0] = -1, s.v[1] = u16(a), s.v[2] = s16(a + 2), s.v[3] = std::int32_t(u32(a + 6));
        break;
      case 0x02FC:  // brush: style, colour, hatch
        s.op = MetafileStep::kCreateBrush;
        if (need(8)) s.v[0] = -1, s.v[1] = u16(a), s.v[2] = std::int32_t(u32(a + 2)), s.v[3] = u16(a + 6);
        break;
      case 0x0F43: case 0x0B41: {  // stretched bitmaps: operation, (usage), source, destination, bits
        const std::uint32_t skip = function == 0x0F43 ? 2 : 0, head = 20 + skip;
        if (!need(head)) break;
        if (function == 0x0B41 && size == 22) {  // no bitmap: a pattern fill, not played
          known = false;
          break;
        }
        s.op = MetafileStep::kStretchDib;
        s.counts.push_back(std::int32_t(u32(a)));
        const std::uint8_t* q = a + 4 + skip;  // source height, width, y, x; destination height, width, y, x
        s.v[5] = s16(q), s.v[4] = s16(q + 2), s.v[3] = s16(q + 4), s.v[2] = s16(q + 6);
        s.v[7] = s16(q + 8), s.v[6] = s16(q + 10), s.v[1] = s16(q + 12), s.v[0] = s16(q + 14);
        s.dib.assign(a + head, a + size);
        ole_dib bitmap;
        std::string why;
        fits = ole_read_dib(s.dib.data(), s.dib.size(), bitmap, why);
        span({s.v[0], s.v[1], s.v[0] + s.v[6], s.v[1] + s.v[7]});
        break;
      }
      case 0x0940: case 0x0D33: {
        // Bitmaps copied unscaled: a block transfer (operation, source y, x, height, width,
        // destination y, x) or rows set on the device (usage, rows, first row, source y, x, height,
        // width, destination y, x, always copied); the bitmap follows.
        const bool rows = function == 0x0D33;
        const std::uint32_t head = rows ? 18 : 16;
        if (!need(head)) break;
        if (!rows && size == 18) {  // no bitmap: a pattern fill, not played
          known = false;
          break;
        }
        s.op = MetafileStep::kStretchDib;
        const std::uint8_t* q = a + (rows ? 6 : 4);
        s.counts.push_back(rows ? std::int32_t(SRCCOPY) : std::int32_t(u32(a)));
        s.v[3] = s16(q), s.v[2] = s16(q + 2), s.v[5] = s.v[7] = s16(q + 4), s.v[4] = s.v[6] = s16(q + 6);
        s.v[1] = s16(q + 8), s.v[0] = s16(q + 10);
        s.dib.assign(a + head, a + size);
        ole_dib bitmap;
        std::string why;
        fits = ole_read_dib(s.dib.data(), s.dib.size(), bitmap, why);
        span({s.v[0], s.v[1], s.v[0] + s.v[6], s.v[1] + s.v[7]});
        break;
      }
      default: known = false;
    }
    if (!fits) return false;
    if (known) {
      if (!haveWindow && s.op == MetafileStep::kWindowExt && s.v[0] != 0 && s.v[1] != 0) haveWindow = true;
      out.steps.push_back(std::move(s));
    }
    at += std::uint32_t(bytes);
  }
  if (!haveWindow) {
    if (x1 <= x0 || y1 <= y0) return false;
    out.windowOrgX = x0, out.windowOrgY = y0, out.windowExtX = x1 - x0, out.windowExtY = y1 - y0;
  }
  out.frameLeft = out.frameTop = 0.0;
  out.frameRight = out.frameBottom = 1.0;
  return true;
}

// The playing state: the mapping and the objects the metafile made.
class MetafilePlayer
{
public:
  MetafilePlayer(HDC dc, const EnhMetaFile& mf, const RECT& rect) : m_dc(dc), m_mf(mf)
  {
    m_sx = (rect.right - rect.left) / (mf.frameRight - mf.frameLeft);
    m_sy = (rect.bottom - rect.top) / (mf.frameBottom - mf.frameTop);
    m_dx = rect.left - mf.frameLeft * m_sx;
    m_dy = rect.top - mf.frameTop * m_sy;
    if (mf.windows) {
      m.mode = MM_ANISOTROPIC;
      m.wox = mf.windowOrgX, m.woy = mf.windowOrgY, m.wex = mf.windowExtX, m.wey = mf.windowExtY;
      m.vex = m.vey = 1.0;
    }
    m_objects.assign(mf.handles, nullptr);
  }
  ~MetafilePlayer()
  {
    for (HGDIOBJ o : m_objects)
      if (o) DeleteObject(o);
    for (HGDIOBJ o : m_stock)
      if (o) DeleteObject(o);
  }
  void play(const MetafileStep& s);
  void finish(HGDIOBJ pen, HGDIOBJ brush, HGDIOBJ font)
  {
    SelectObject(m_dc, pen);
    SelectObject(m_dc, brush);
    if (font) SelectObject(m_dc, font);
  }

private:
  struct Mapping
  {
    int mode = MM_TEXT;
    double wox = 0, woy = 0, wex = 1, wey = 1, vox = 0, voy = 0, vex = 1, vey = 1;
  };
  // A logical point in the context's logical units.
  double X(double x) const { return (m.vox + (x - m.wox) * scaleX()) * m_sx + m_dx; }
  double Y(double y) const { return (m.voy + (y - m.woy) * scaleY()) * m_sy + m_dy; }
  POINT at(double x, double y) const
  {
    POINT p;
    p.x = std::int32_t(std::lround(std::max(-1e9, std::min(1e9, X(x)))));
    p.y = std::int32_t(std::lround(std::max(-1e9, std::min(1e9, Y(y)))));
    return p;
  }
  double unitsPerPixel() const  // logical units of a metric mapping a reference pixel holds
  {
    switch (m.mode) {
      case MM_LOMETRIC: return 10.0 / m_mf.pixelsPerMm;
      case MM_HIMETRIC: return 100.0 / m_mf.pixelsPerMm;
      case MM_LOENGLISH: return 100.0 / 25.4 / m_mf.pixelsPerMm;
      case MM_HIENGLISH: return 1000.0 / 25.4 / m_mf.pixelsPerMm;
      case MM_TWIPS: return 1440.0 / 25.4 / m_mf.pixelsPerMm;
      default: return 1.0;
    }
  }
  // Logical units to reference pixels along x, or along y.
  double scale(bool alongY) const
  {
    if (m.mode == MM_ANISOTROPIC || m.mode == MM_ISOTROPIC) {
      const double sx = m.wex != 0 ? m.vex / m.wex : 1.0, sy = m.wey != 0 ? m.vey / m.wey : 1.0;
      const double own = alongY ? sy : sx;
      return m.mode == MM_ANISOTROPIC ? own : std::copysign(std::min(std::fabs(sx), std::fabs(sy)), own);
    }
    if (m.mode == MM_TEXT) return 1.0;
    return (alongY ? -1.0 : 1.0) / unitsPerPixel();  // metric modes count y upwards
  }
  double scaleX() const { return scale(false); }
  double scaleY() const { return scale(true); }
  std::vector<POINT> points(const std::vector<std::int32_t>& xy, size_t from, size_t count) const
  {
    std::vector<POINT> out(count);
    for (size_t i = 0; i < count; ++i) out[i] = at(xy[2 * (from + i)], xy[2 * (from + i) + 1]);
    return out;
  }
  void line(const std::vector<POINT>& pts, bool fromCurrent, bool bezier);
  // The points of the ellipse inscribed in the box (logical units) from the angle a0 to a1
  // (radians, counterclockwise as the picture is seen), fine enough at its size.
  void arc(double left, double top, double right, double bottom, double a0, double a1, std::vector<POINT>& out) const;
  // The angle of the point on the ellipse of the box (as seen), for the start and end of arcs.
  double angle(double left, double top, double right, double bottom, double x, double y) const;
  void arcShape(const MetafileStep& s);
  void roundRect(const MetafileStep& s);
  void stretchDib(const MetafileStep& s);
  HGDIOBJ* slot(std::int32_t index)
  {
    if (index < 0 || std::uint32_t(index) >= m_objects.size()) return nullptr;
    return &m_objects[size_t(index)];
  }
  HGDIOBJ stock(std::uint32_t index);
  // The slot a new object goes into: the one given, or (index -1) the lowest free one.
  HGDIOBJ* freeSlot(std::int32_t index)
  {
    if (index >= 0) return slot(index);
    for (HGDIOBJ& o : m_objects)
      if (!o) return &o;
    return nullptr;
  }

  HDC m_dc;
  const EnhMetaFile& m_mf;
  Mapping m;
  std::vector<Mapping> m_saved;
  double m_sx, m_sy, m_dx, m_dy;
  double m_curX = 0, m_curY = 0;
  std::vector<HGDIOBJ> m_objects;
  HGDIOBJ m_stock[9] = {};  // the stock pens and brushes the layer has none of, made on first use
};

HGDIOBJ MetafilePlayer::stock(std::uint32_t index)
{
  if (index > 8) return nullptr;
  if (index == WHITE_BRUSH || index == NULL_BRUSH || index == BLACK_PEN || index == NULL_PEN) return GetStockObject(int(index));
  if (!m_stock[index]) {
    static const COLORREF greys[5] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000};
    m_stock[index] = index == 6 ? HGDIOBJ(CreatePen(PS_SOLID, 0, 0xFFFFFF)) : HGDIOBJ(CreateSolidBrush(greys[index]));
  }
  return m_stock[index];
}

void MetafilePlayer::line(const std::vector<POINT>& pts, bool fromCurrent, bool bezier)
{
  if (pts.empty()) return;
  std::vector<std::uint8_t> types(pts.size(), bezier ? PT_BEZIERTO : PT_LINETO);
  if (fromCurrent) {
    const POINT c = at(m_curX, m_curY);
    MoveToEx(m_dc, c.x, c.y, nullptr);
  } else {
    types[0] = PT_MOVETO;
  }
  // Bezier runs take three points each after the start.
  size_t count = pts.size();
  if (bezier) count = fromCurrent ? count - count % 3 : 1 + (count - 1) / 3 * 3;
  if (count > 0) PolyDraw(m_dc, pts.data(), types.data(), int(count));
}

void MetafilePlayer::arc(double left, double top, double right, double bottom, double a0, double a1,
                         std::vector<POINT>& out) const
{
  const double cx = (X(left) + X(right)) / 2, cy = (Y(top) + Y(bottom)) / 2;
  const double rx = std::fabs(X(right) - X(left)) / 2, ry = std::fabs(Y(bottom) - Y(top)) / 2;
  const double sweep = a1 - a0;
  const int n = int(std::max(2.0, std::min(256.0, std::ceil((rx + ry) * 0.75 * sweep / (2 * kPi)))));
  for (int i = 0; i <= n; ++i) {
    const double a = a0 + sweep * i / n;
    POINT p;
    p.x = std::int32_t(std::lround(std::max(-1e9, std::min(1e9, cx + rx * std::cos(a)))));
    p.y = std::int32_t(std::lround(std::max(-1e9, std::min(1e9, cy - ry * std::sin(a)))));
    out.push_back(p);
  }
}

double MetafilePlayer::angle(double left, double top, double right, double bottom, double x, double y) const
{
  const double cx = (X(left) + X(right)) / 2, cy = (Y(top) + Y(bottom)) / 2;
  const double rx = std::max(1e-9, std::fabs(X(right) - X(left)) / 2), ry = std::max(1e-9, std::fabs(Y(bottom) - Y(top)) / 2);
  return std::atan2(-(Y(y) - cy) / ry, (X(x) - cx) / rx);
}

void MetafilePlayer::arcShape(const MetafileStep& s)
{
  // From the start point's angle to the end point's, counterclockwise; the same angle makes the
  // whole ellipse.
  const double a0 = angle(s.v[0], s.v[1], s.v[2], s.v[3], s.v[4], s.v[5]);
  double a1 = angle(s.v[0], s.v[1], s.v[2], s.v[3], s.v[6], s.v[7]);
  if (a1 <= a0) a1 += 2 * kPi;
  std::vector<POINT> pts;
  if (s.op == MetafileStep::kPie) {
    POINT c;
    c.x = std::int32_t(std::lround((X(s.v[0]) + X(s.v[2])) / 2)), c.y = std::int32_t(std::lround((Y(s.v[1]) + Y(s.v[3])) / 2));
    pts.push_back(c);
  }
  arc(s.v[0], s.v[1], s.v[2], s.v[3], a0, a1, pts);
  if (s.op == MetafileStep::kArc)
    line(pts, false, false);
  else
    Polygon(m_dc, pts.data(), int(pts.size()));
}

void MetafilePlayer::roundRect(const MetafileStep& s)
{
  // The rectangle with corners rounded by quarters of an ellipse of the corner size (at most the
  // rectangle's own).
  const double x0 = std::min(s.v[0], s.v[2]), x1 = std::max(s.v[0], s.v[2]);
  const double y0 = std::min(s.v[1], s.v[3]), y1 = std::max(s.v[1], s.v[3]);
  const double w = std::min(std::fabs(double(s.v[4])), x1 - x0), h = std::min(std::fabs(double(s.v[5])), y1 - y0);
  std::vector<POINT> pts;
  // Corners as seen: the logical axes may run either way.
  const bool rightwards = X(x1) >= X(x0), down = Y(y1) >= Y(y0);
  const double left = rightwards ? x0 : x1, right = rightwards ? x1 : x0, dx = rightwards ? w : -w;
  const double upper = down ? y0 : y1, lower = down ? y1 : y0, dy = down ? h : -h;
  arc(right - dx, upper, right, upper + dy, 0, kPi / 2, pts);
  arc(left, upper, left + dx, upper + dy, kPi / 2, kPi, pts);
  arc(left, lower - dy, left + dx, lower, kPi, 1.5 * kPi, pts);
  arc(right - dx, lower - dy, right, lower, 1.5 * kPi, 2 * kPi, pts);
  Polygon(m_dc, pts.data(), int(pts.size()));
}

void MetafilePlayer::stretchDib(const MetafileStep& s)
{
  ole_dib bitmap;
  std::string why;
  if (!ole_read_dib(s.dib.data(), s.dib.size(), bitmap, why)) return;
  const DWORD rop = DWORD(s.counts[0]);
  if (rop != SRCCOPY && rop != SRCAND && rop != SRCPAINT) return;
  // Source: x, y from the lower-left corner, width and height in pixels; kept within the bitmap.
  const std::int64_t sx = s.v[2], sy = s.v[3], sw = s.v[4], sh = s.v[5];
  if (sw <= 0 || sh <= 0 || sx < 0 || sy < 0 || sx + sw > bitmap.width || sy + sh > bitmap.height) return;
  const double x0 = X(s.v[0]), y0 = Y(s.v[1]), x1 = X(double(s.v[0]) + s.v[6]), y1 = Y(double(s.v[1]) + s.v[7]);
  const int left = int(std::lround(std::min(x0, x1))), right = int(std::lround(std::max(x0, x1)));
  const int top = int(std::lround(std::min(y0, y1))), bottom = int(std::lround(std::max(y0, y1)));
  if (right <= left || bottom <= top) return;
  // The source rectangle as a 24-bit section, mirrored where the destination runs backwards.
  const bool flipX = x1 < x0, flipY = y1 < y0;
  const BITMAPINFO info = odGdiRgbInfo(int(sw), int(sh));
  void* bits = nullptr;
  HDC memory = CreateCompatibleDC(m_dc);
  HBITMAP section = memory ? CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
  if (section) {
    const size_t rowBytes = (size_t(sw) * 3 + 3) & ~size_t(3);
    for (std::int64_t row = 0; row < sh; ++row)  // row 0 of the section is its bottom row
      for (std::int64_t col = 0; col < sw; ++col) {
        const std::int64_t fromX = flipX ? sw - 1 - col : col, fromY = flipY ? sh - 1 - row : row;
        bitmap.pixel(sx + fromX, sy + fromY, static_cast<std::uint8_t*>(bits) + size_t(row) * rowBytes + size_t(col) * 3);
      }
    HGDIOBJ old = SelectObject(memory, section);
    StretchBlt(m_dc, left, top, right - left, bottom - top, memory, 0, 0, int(sw), int(sh), rop);
    SelectObject(memory, old);
    DeleteObject(section);
  }
  if (memory) DeleteDC(memory);
}

void MetafilePlayer::play(const MetafileStep& s)
{
  switch (s.op) {
    case MetafileStep::kMapMode:
      if (!m_mf.windows && s.v[0] >= MM_TEXT && s.v[0] <= MM_ANISOTROPIC) m.mode = s.v[0];
      break;
    case MetafileStep::kWindowOrg: m.wox = s.v[0], m.woy = s.v[1]; break;
    case MetafileStep::kWindowExt:
      if (s.v[0] != 0 && s.v[1] != 0) m.wex = s.v[0], m.wey = s.v[1];
      break;
    case MetafileStep::kViewportOrg:
      if (!m_mf.windows) m.vox = s.v[0], m.voy = s.v[1];
      break;
    case MetafileStep::kViewportExt:
      if (!m_mf.windows && s.v[0] != 0 && s.v[1] != 0) m.vex = s.v[0], m.vey = s.v[1];
      break;
    case MetafileStep::kBkMode: SetBkMode(m_dc, s.v[0] == TRANSPARENT ? TRANSPARENT : OPAQUE); break;
    case MetafileStep::kFillMode: SetPolyFillMode(m_dc, s.v[0] == WINDING ? WINDING : ALTERNATE); break;
    case MetafileStep::kTextColor: SetTextColor(m_dc, COLORREF(s.v[0]) & 0xFFFFFF); break;
    case MetafileStep::kBkColor: SetBkColor(m_dc, COLORREF(s.v[0]) & 0xFFFFFF); break;
    case MetafileStep::kMoveTo: m_curX = s.v[0], m_curY = s.v[1]; break;
    case MetafileStep::kLineTo: {
      const POINT a = at(m_curX, m_curY), b = at(s.v[0], s.v[1]);
      MoveToEx(m_dc, a.x, a.y, nullptr);
      LineTo(m_dc, b.x, b.y);
      m_curX = s.v[0], m_curY = s.v[1];
      break;
    }
    case MetafileStep::kPolyline: case MetafileStep::kPolylineTo: case MetafileStep::kPolyBezier: case MetafileStep::kPolyBezierTo: {
      const bool to = s.op == MetafileStep::kPolylineTo || s.op == MetafileStep::kPolyBezierTo;
      line(points(s.xy, 0, s.xy.size() / 2), to, s.op == MetafileStep::kPolyBezier || s.op == MetafileStep::kPolyBezierTo);
      if (to && s.xy.size() >= 2) m_curX = s.xy[s.xy.size() - 2], m_curY = s.xy.back();
      break;
    }
    case MetafileStep::kPolygon: {
      const std::vector<POINT> pts = points(s.xy, 0, s.xy.size() / 2);
      if (pts.size() >= 2) Polygon(m_dc, pts.data(), int(pts.size()));
      break;
    }
    case MetafileStep::kPolyPolyline: case MetafileStep::kPolyPolygon: {
      const std::vector<POINT> pts = points(s.xy, 0, s.xy.size() / 2);
      if (s.op == MetafileStep::kPolyPolygon) {
        if (!s.counts.empty()) PolyPolygon(m_dc, pts.data(), s.counts.data(), int(s.counts.size()));
        break;
      }
      size_t from = 0;
      for (std::int32_t c : s.counts) {
        line(std::vector<POINT>(pts.begin() + std::ptrdiff_t(from), pts.begin() + std::ptrdiff_t(from + size_t(c))), false, false);
        from += size_t(c);
      }
      break;
    }
    case MetafileStep::kRectangle: {
      const POINT a = at(s.v[0], s.v[1]), b = at(s.v[2], s.v[3]);
      Rectangle(m_dc, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
      break;
    }
    case MetafileStep::kEllipse: {
      // The ellipse inscribed in the box, as a polygon fine enough at its size.
      const double cx = (X(s.v[0]) + X(s.v[2])) / 2, cy = (Y(s.v[1]) + Y(s.v[3])) / 2;
      const double rx = std::fabs(X(s.v[2]) - X(s.v[0])) / 2, ry = std::fabs(Y(s.v[3]) - Y(s.v[1])) / 2;
      const int n = int(std::max(8.0, std::min(256.0, std::ceil((rx + ry) * 0.75))));
      std::vector<POINT> pts(static_cast<size_t>(n));
      for (int i = 0; i < n; ++i) {
        const double a = 2.0 * 3.14159265358979323846 * i / n;
        pts[size_t(i)].x = std::int32_t(std::lround(cx + rx * std::cos(a)));
        pts[size_t(i)].y = std::int32_t(std::lround(cy + ry * std::sin(a)));
      }
      Polygon(m_dc, pts.data(), n);
      break;
    }
    case MetafileStep::kArc: case MetafileStep::kPie: case MetafileStep::kChord: arcShape(s); break;
    case MetafileStep::kRoundRect: roundRect(s); break;
    case MetafileStep::kSaveDC:
      m_saved.push_back(m);
      SaveDC(m_dc);
      break;
    case MetafileStep::kRestoreDC: {
      // Levels count back from the last save.
      const std::int32_t back = s.v[0] < 0 ? -s.v[0] : 0;
      if (back == 0 || size_t(back) > m_saved.size()) break;
      m = m_saved[m_saved.size() - size_t(back)];
      m_saved.resize(m_saved.size() - size_t(back));
      RestoreDC(m_dc, -back);
      break;
    }
    case MetafileStep::kSelect: {
      const std::uint32_t index = std::uint32_t(s.v[0]);
      HGDIOBJ o = (index & 0x80000000u) ? stock(index & 0x7FFFFFFFu) : (slot(s.v[0]) ? *slot(s.v[0]) : nullptr);
      if (o) SelectObject(m_dc, o);
      break;
    }
    case MetafileStep::kCreatePen: case MetafileStep::kCreateBrush: {
      HGDIOBJ* target = freeSlot(s.v[0]);
      if (!target) break;
      if (*target) DeleteObject(*target);
      if (s.op == MetafileStep::kCreatePen) {
        const int width = int(std::lround(std::min(1e6, std::fabs(s.v[2] * scaleX() * m_sx))));
        *target = CreatePen(int(s.v[1] & PS_STYLE_MASK), s.v[2] == 0 ? 0 : std::max(1, width), COLORREF(s.v[3]) & 0xFFFFFF);
      } else {
        LOGBRUSH b;
        b.lbStyle = UINT(s.v[1]) <= BS_HATCHED ? UINT(s.v[1]) : BS_SOLID;
        b.lbColor = COLORREF(s.v[2]) & 0xFFFFFF;
        b.lbHatch = std::uintptr_t(std::max(0, std::min(5, s.v[3])));
        *target = CreateBrushIndirect(&b);
      }
      break;
    }
    case MetafileStep::kDelete:
      if (HGDIOBJ* o = slot(s.v[0])) {
        // An object still selected stays until it is replaced.
        if (*o && DeleteObject(*o)) *o = nullptr;
      }
      break;
    case MetafileStep::kStretchDib: stretchDib(s); break;
    case MetafileStep::kCreateFont: {
      HGDIOBJ* target = freeSlot(s.v[0]);
      if (!target || !g_text) break;
      if (*target) DeleteObject(*target);
      // Sizes in pixels of the picture as it is played.
      platform::ttgdi::LogFont f = s.font;
      f.height = std::int32_t(std::lround(std::min(1e5, std::fabs(f.height * scaleY() * m_sy)))) * (f.height < 0 ? -1 : 1);
      f.width = std::int32_t(std::lround(std::min(1e5, std::fabs(f.width * scaleX() * m_sx))));
      *target = g_text->createFont(f);
      break;
    }
    case MetafileStep::kTextAlign: SetTextAlign(m_dc, (s.v[0] & TA_BASELINE) == TA_BASELINE ? TA_BASELINE : TA_TOP); break;
    case MetafileStep::kText: {
      if (!g_text || s.text.empty()) break;
      const POINT p = at(s.v[0], s.v[1]);
      std::vector<int> dx;
      for (std::int32_t d : s.counts) dx.push_back(int(std::lround(std::max(-1e6, std::min(1e6, d * std::fabs(scaleX() * m_sx))))));
      g_text->textOut(m_dc, p.x, p.y, s.text.data(), UINT(s.text.size()), dx.size() == s.text.size() ? dx.data() : nullptr);
      break;
    }
  }
}
}  // namespace

namespace
{
// A metafile of the bytes as the reader takes them, or null.
HENHMETAFILE readMetafile(bool (*reader)(const std::uint8_t*, std::uint32_t, EnhMetaFile&), UINT size,
                          const std::uint8_t* data)
{
  if (!data) return nullptr;
  EnhMetaFile* mf = new EnhMetaFile;
  if (reader(data, size, *mf)) return mf;
  delete mf;
  return nullptr;
}
}  // namespace

void odGdiSetMetafileText(const MetafileText* text) { g_text = text; }

HENHMETAFILE SetEnhMetaFileBits(UINT size, const std::uint8_t* data) { return readMetafile(readEnhanced, size, data); }

HENHMETAFILE SetWinMetaFileBits(UINT size, const std::uint8_t* data, HDC /*reference*/, const METAFILEPICT* /*picture*/)
{
  return readMetafile(readWindows, size, data);
}

BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect)
{
  if (!dc || !metafile || !rect || rect->right == rect->left || rect->bottom == rect->top) return 0;
  HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN), brush = GetCurrentObject(dc, OBJ_BRUSH), font = GetCurrentObject(dc, OBJ_FONT);
  const int level = SaveDC(dc);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, 0xFFFFFF);
  SetTextColor(dc, 0);
  SetPolyFillMode(dc, ALTERNATE);
  SetTextAlign(dc, TA_TOP);
  {
    MetafilePlayer player(dc, *metafile, *rect);
    for (const MetafileStep& s : metafile->steps) player.play(s);
    player.finish(pen, brush, font);
  }
  RestoreDC(dc, level);
  return 1;
}

BOOL DeleteEnhMetaFile(HENHMETAFILE metafile)
{
  if (!metafile) return 0;
  delete metafile;
  return 1;
}
}  // namespace OdGdi
