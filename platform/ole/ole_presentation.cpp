// Presentation streams: their header, the device-independent bitmaps they hold directly or in
// metafile records, and the nearest-pixel stretch of those bitmaps into the picture.
#include "platform/ole/ole_presentation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/ole/compound_file.h"
#include "platform/ole/ole_bytes.h"
#include "platform/ole/ole_dib.h"

namespace
{
using namespace ole_bytes;
const std::uint32_t kFormatMetafilePict = 3;
const std::uint32_t kFormatDib = 8;
const std::uint32_t kMaxSide = 16384;
const std::size_t kMaxPlacements = 64;  // bitmaps a metafile may place


// Source rectangle of the bitmap (x, y from its lower-left corner, in pixels) stretched over the
// picture's rectangle from (x0, y0) to (x1, y1), in pixels from the picture's top-left corner;
// a rectangle given right to left or bottom to top mirrors the bitmap.
void stretch(const ole_dib& bitmap, std::int64_t sx, std::int64_t sy, std::int64_t sw, std::int64_t sh, double x0,
             double y0, double x1, double y1, ole_picture& out)
{
  if (sw == 0 || sh == 0 || x0 == x1 || y0 == y1) return;
  const double left = std::min(x0, x1), right = std::max(x0, x1), top = std::min(y0, y1), bottom = std::max(y0, y1);
  const std::int64_t px0 = std::max<std::int64_t>(0, std::int64_t(std::ceil(left - 0.5)));
  const std::int64_t px1 = std::min<std::int64_t>(out.width, std::int64_t(std::ceil(right - 0.5)));
  const std::int64_t py0 = std::max<std::int64_t>(0, std::int64_t(std::ceil(top - 0.5)));
  const std::int64_t py1 = std::min<std::int64_t>(out.height, std::int64_t(std::ceil(bottom - 0.5)));
  for (std::int64_t py = py0; py < py1; ++py) {
    // t runs from the rectangle's first edge (the source rectangle's top row) to its second.
    const double t = (py + 0.5 - y0) / (y1 - y0);
    const std::int64_t fromTop = std::min<std::int64_t>(std::abs(sh) - 1, std::int64_t(t * std::abs(sh)));
    const std::int64_t srcY = sy + std::abs(sh) - 1 - fromTop;
    std::uint8_t* row = &out.bgr[std::size_t(out.height - 1 - py) * out.width * 3];
    for (std::int64_t px = px0; px < px1; ++px) {
      const double u = (px + 0.5 - x0) / (x1 - x0);
      const std::int64_t srcX = sx + std::min<std::int64_t>(std::abs(sw) - 1, std::int64_t(u * std::abs(sw)));
      if (srcX < 0 || srcY < 0 || srcX >= bitmap.width || srcY >= bitmap.height) continue;
      bitmap.pixel(srcX, srcY, row + 3 * px);
    }
  }
}

// One bitmap placement of a metafile, in its logical coordinates.
struct placement
{
  ole_dib bitmap;
  std::int64_t sx, sy, sw, sh;
  double x, y, w, h;
};

ole_presentation_result drawMetafile(const std::uint8_t* p, std::size_t n, ole_picture& out, std::string& why)
{
  std::size_t at = 0;
  bool haveWindow = false;
  double orgX = 0, orgY = 0, extX = 0, extY = 0;
  if (n >= 22 && u32(p) == 0x9AC6CDD7) {  // a placeable header names the picture's bounds
    orgX = s16(p + 6);
    orgY = s16(p + 8);
    extX = s16(p + 10) - orgX;
    extY = s16(p + 12) - orgY;
    haveWindow = extX != 0 && extY != 0;
    at = 22;
  }
  if (n - at < 18) return why = "metafile header cut short", kOlePresentationDamaged;
  const std::uint16_t headerWords = u16(p + at + 2);
  if (headerWords != 9) return why = "not a metafile", kOlePresentationUnreadable;
  at += 18;
  std::vector<placement> placements;
  unsigned others = 0;
  while (at + 6 <= n) {
    const std::uint64_t bytes = std::uint64_t(u32(p + at)) * 2;
    const std::uint16_t function = u16(p + at + 4);
    if (bytes < 6 || bytes > n - at) return why = "metafile record larger than its bytes", kOlePresentationDamaged;
    const std::uint8_t* r = p + at + 6;
    const std::size_t size = std::size_t(bytes) - 6;
    if (function == 0) break;
    placement place;
    std::size_t dibAt = 0;
    bool isPlacement = true;
    if (function == 0x020B && size >= 4) {  // window origin: y, x
      orgY = s16(r);
      orgX = s16(r + 2);
    } else if (function == 0x020C && size >= 4) {  // window extent: y, x
      extY = s16(r);
      extX = s16(r + 2);
      haveWindow = extX != 0 && extY != 0;
    } else if (function == 0x0F43 && size >= 22) {  // stretch a bitmap: op, usage, source, destination
      place.sh = s16(r + 6), place.sw = s16(r + 8), place.sy = s16(r + 10), place.sx = s16(r + 12);
      place.h = s16(r + 14), place.w = s16(r + 16), place.y = s16(r + 18), place.x = s16(r + 20);
      dibAt = 22;
    } else if (function == 0x0B41 && size >= 20) {  // stretch-blit a bitmap: op, source, destination
      place.sh = s16(r + 4), place.sw = s16(r + 6), place.sy = s16(r + 8), place.sx = s16(r + 10);
      place.h = s16(r + 12), place.w = s16(r + 14), place.y = s16(r + 16), place.x = s16(r + 18);
      dibAt = 20;
    } else if (function == 0x0940 && size >= 16) {  // blit a bitmap: op, source corner, size, destination
      place.sy = s16(r + 4), place.sx = s16(r + 6);
      place.sh = place.h = s16(r + 8);
      place.sw = place.w = s16(r + 10);
      place.y = s16(r + 12), place.x = s16(r + 14);
      dibAt = 16;
    } else if (function == 0x0D33 && size >= 18) {  // bitmap rows to the device: usage, rows, source, size, destination
      place.sy = s16(r + 6), place.sx = s16(r + 8);
      place.sh = place.h = s16(r + 10);
      place.sw = place.w = s16(r + 12);
      place.y = s16(r + 14), place.x = s16(r + 16);
      dibAt = 18;
    } else {
      isPlacement = false;
      // Mapping modes, palettes and the like change nothing drawn here; other records draw.
      if (function != 0x0103 && function != 0x0209 && function != 0x0201 && function != 0x0102 &&
          function != 0x0104 && function != 0x0106 && function != 0x012E && function != 0x001E &&
          function != 0x0127 && function != 0x0107)
        ++others;
    }
    if (isPlacement && dibAt != 0) {
      std::string dibWhy;
      if (!ole_read_dib(r + dibAt, size - dibAt, place.bitmap, dibWhy)) return why = dibWhy, kOlePresentationDamaged;
      // Each placement is stretched over the picture: a bound keeps the work linear.
      if (placements.size() == kMaxPlacements) return why = "metafile of too many bitmaps", kOlePresentationUnreadable;
      placements.push_back(place);
    }
    at += std::size_t(bytes);
  }
  if (placements.empty()) return why = "metafile without bitmaps", kOlePresentationUnreadable;
  if (!haveWindow) {  // the bitmaps' own bounds stand for the picture
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const placement& q : placements) {
      x0 = std::min({x0, q.x, q.x + q.w});
      x1 = std::max({x1, q.x, q.x + q.w});
      y0 = std::min({y0, q.y, q.y + q.h});
      y1 = std::max({y1, q.y, q.y + q.h});
    }
    orgX = x0, orgY = y0, extX = x1 - x0, extY = y1 - y0;
    if (extX == 0 || extY == 0) return why = "metafile bitmaps without area", kOlePresentationUnreadable;
  }
  const double fx = out.width / extX, fy = out.height / extY;
  for (const placement& q : placements)
    stretch(q.bitmap, q.sx, q.sy, q.sw, q.sh, (q.x - orgX) * fx, (q.y - orgY) * fy, (q.x + q.w - orgX) * fx,
            (q.y + q.h - orgY) * fy, out);
  if (others != 0) why = std::to_string(others) + " metafile record(s) that draw other than bitmaps left out";
  return kOlePresentationDrawn;
}
}  // namespace

ole_presentation_result ole_draw_presentation_stream(const std::vector<std::uint8_t>& stream, std::uint32_t width,
                                                     std::uint32_t height, ole_picture& out, std::string& why)
{
  why.clear();
  out = ole_picture();
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
    return why = "picture size out of range", kOlePresentationUnreadable;
  const std::uint8_t* p = stream.data();
  const std::size_t n = stream.size();
  // The clipboard format: -1 and a standard number, or a named or Macintosh format.
  if (n < 8) return why = "presentation header cut short", kOlePresentationDamaged;
  if (u32(p) != 0xFFFFFFFF) return why = "presentation in a named clipboard format", kOlePresentationUnreadable;
  const std::uint32_t format = u32(p + 4);
  std::size_t at = 8;
  if (n - at < 4) return why = "presentation header cut short", kOlePresentationDamaged;
  const std::uint32_t deviceBytes = u32(p + at);  // the target device, its size counting itself
  if (deviceBytes < 4 || deviceBytes > n - at) return why = "presentation header cut short", kOlePresentationDamaged;
  at += deviceBytes;
  if (n - at < 28) return why = "presentation header cut short", kOlePresentationDamaged;
  const std::uint32_t dataBytes = u32(p + at + 24);
  at += 28;
  if (dataBytes > n - at) return why = "presentation larger than its stream", kOlePresentationDamaged;
  if (format != kFormatDib && format != kFormatMetafilePict) {
    char text[64];
    std::snprintf(text, sizeof text, "presentation in clipboard format %u", unsigned(format));
    return why = text, kOlePresentationUnreadable;
  }
  out.width = width;
  out.height = height;
  out.bgr.assign(std::size_t(width) * height * 3, 0xFF);
  ole_presentation_result result = kOlePresentationDrawn;
  if (format == kFormatDib) {
    ole_dib bitmap;
    if (!ole_read_dib(p + at, dataBytes, bitmap, why))
      result = kOlePresentationDamaged;
    else
      stretch(bitmap, 0, 0, bitmap.width, bitmap.height, 0, 0, width, height, out);
  } else {
    result = drawMetafile(p + at, dataBytes, out, why);
  }
  if (result != kOlePresentationDrawn) out = ole_picture();
  return result;
}

ole_presentation_result ole_draw_presentation(const ole_compound_file& document, std::uint32_t width,
                                              std::uint32_t height, ole_picture& out, std::string& why)
{
  // The streams in number order; the first drawn wins, else the first one's reason is given.
  std::vector<std::u16string> names;
  for (const std::u16string& name : document.streamNames())
    if (name.size() == 11 && name.compare(0, 8, u"\x0002OlePres") == 0) names.push_back(name);
  std::sort(names.begin(), names.end());
  if (names.empty()) {
    why = "no presentation stream";
    return kOlePresentationMissing;
  }
  ole_presentation_result first = kOlePresentationMissing;
  std::string firstWhy;
  for (const std::u16string& name : names) {
    std::vector<std::uint8_t> bytes;
    ole_presentation_result result = kOlePresentationDamaged;
    std::string reason = "presentation stream damaged";
    if (document.readStream(name, bytes)) result = ole_draw_presentation_stream(bytes, width, height, out, reason);
    if (result == kOlePresentationDrawn) {
      why = reason;
      return result;
    }
    if (first == kOlePresentationMissing) first = result, firstWhy = reason;
  }
  why = firstWhy;
  return first;
}
