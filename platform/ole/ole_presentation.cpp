// Presentation streams: their header, the device-independent bitmaps they hold (stretched to the
// nearest pixel) and the metafiles they hold (played by the graphics-device layer).
#include "platform/ole/ole_presentation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/ole/compound_file.h"
#include "platform/ole/ole_bytes.h"
#include "platform/gdi/gdi.h"
#include "platform/ole/ole_dib.h"

namespace
{
using namespace ole_bytes;
const std::uint32_t kFormatMetafilePict = 3;
const std::uint32_t kFormatDib = 8;
const std::uint32_t kFormatEnhMetafile = 14;
const std::uint32_t kMaxSide = 16384;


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

// A Windows (or, enhanced) metafile played over the white picture by the graphics-device layer's
// player: its window (or frame) fills the picture.
ole_presentation_result drawMetafile(const std::uint8_t* p, std::size_t n, bool enhanced, ole_picture& out,
                                     std::string& why)
{
  OdGdi::HENHMETAFILE metafile = enhanced ? OdGdi::SetEnhMetaFileBits(OdGdi::UINT(n), p)
                                          : OdGdi::SetWinMetaFileBits(OdGdi::UINT(n), p, nullptr, nullptr);
  if (!metafile) return why = enhanced ? "enhanced metafile damaged" : "metafile damaged", kOlePresentationDamaged;
  const int width = int(out.width), height = int(out.height);
  OdGdi::HDC dc = OdGdi::CreateCompatibleDC(nullptr);
  const OdGdi::BITMAPINFO info = odGdiRgbInfo(width, height);
  void* bits = nullptr;
  OdGdi::HBITMAP section = dc ? OdGdi::CreateDIBSection(dc, &info, OdGdi::DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
  ole_presentation_result result = kOlePresentationUnreadable;
  why = "no memory for the picture";
  if (section) {
    OdGdi::HGDIOBJ old = OdGdi::SelectObject(dc, section);
    OdGdi::RECT rect;
    rect.right = width, rect.bottom = height;
    OdGdi::FillRect(dc, &rect, OdGdi::GetSysColorBrush(OdGdi::COLOR_WINDOW));
    OdGdi::PlayEnhMetaFile(dc, metafile, &rect);
    // Both are bottom-up; the section's rows are padded to 4 bytes.
    const std::size_t rowBytes = (std::size_t(width) * 3 + 3) & ~std::size_t(3);
    for (int row = 0; row < height; ++row)
      std::copy_n(static_cast<const std::uint8_t*>(bits) + row * rowBytes, std::size_t(width) * 3,
                  &out.bgr[std::size_t(row) * width * 3]);
    OdGdi::SelectObject(dc, old);
    OdGdi::DeleteObject(section);
    result = kOlePresentationDrawn;
    why.clear();
  }
  if (dc) OdGdi::DeleteDC(dc);
  OdGdi::DeleteEnhMetaFile(metafile);
  return result;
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
  if (format != kFormatDib && format != kFormatMetafilePict && format != kFormatEnhMetafile) {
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
    result = drawMetafile(p + at, dataBytes, format == kFormatEnhMetafile, out, why);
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
