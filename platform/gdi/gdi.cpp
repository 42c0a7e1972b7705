// The graphics-device layer: contexts, sections, palettes and block transfers in memory.
#include "platform/gdi/gdi.h"
#include <algorithm>
#include <cstring>
#include <vector>

namespace OdGdi
{
struct GdiObject
{
  enum Kind { kBitmap, kPalette, kBrush };
  explicit GdiObject(Kind k) : kind(k) {}
  Kind kind;
  int width = 0, height = 0, scanLineSize = 0;
  std::vector<std::uint8_t> bits;
  std::vector<PALETTEENTRY> entries;
  int selected = 0;    // contexts the object is selected into
  bool stock = false;  // a context's own first bitmap or a system brush: deleting it does nothing
  std::uint32_t color = 0;  // a brush's: red in the low byte
};

struct DeviceContext
{
  Window* window = nullptr;  // a window's context draws into its surface
  GdiObject* bitmap = nullptr;
  GdiObject* palette = nullptr;
  GdiObject stock{GdiObject::kBitmap};  // the one-pixel bitmap of a new memory context
  int bitsPixel = 24, dpiX = 96, dpiY = 96;
  POINT origin;
};

struct Window
{
  GdiObject surface{GdiObject::kBitmap};
  int dpiX = 96, dpiY = 96;
};

namespace
{
int rowSize(int width) { return ((width * 3) + 3) & ~3; }

GdiObject* surfaceOf(HDC dc) { return dc->window ? &dc->window->surface : dc->bitmap; }
}  // namespace

HPALETTE CreatePalette(const PALETTEENTRY* entries, unsigned count, std::uint16_t)
{
  if (count > 65536 || (count && !entries)) return nullptr;
  GdiObject* p = new GdiObject{GdiObject::kPalette};
  p->entries.assign(entries, entries + count);
  return p;
}

unsigned GetPaletteEntries(HPALETTE palette, unsigned first, unsigned count, PALETTEENTRY* entries)
{
  if (!palette || palette->kind != GdiObject::kPalette || first >= palette->entries.size()) return 0;
  const unsigned n = std::min<unsigned>(count, unsigned(palette->entries.size()) - first);
  if (entries) std::copy(palette->entries.begin() + first, palette->entries.begin() + first + n, entries);
  return n;
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL)
{
  if (!dc || (palette && palette->kind != GdiObject::kPalette)) return nullptr;
  HPALETTE previous = dc->palette;
  if (previous) --previous->selected;
  dc->palette = palette;
  if (palette) ++palette->selected;
  return previous;
}

HDC GetDC(HWND window)
{
  if (!window) return nullptr;
  DeviceContext* dc = new DeviceContext;
  dc->window = window;
  dc->dpiX = window->dpiX;
  dc->dpiY = window->dpiY;
  return dc;
}

int ReleaseDC(HWND, HDC dc)
{
  if (!dc || !dc->window) return 0;
  SelectPalette(dc, nullptr, 0);
  delete dc;
  return 1;
}

HDC CreateCompatibleDC(HDC reference)
{
  DeviceContext* dc = new DeviceContext;
  if (reference) {
    dc->bitsPixel = reference->bitsPixel;
    dc->dpiX = reference->dpiX;
    dc->dpiY = reference->dpiY;
  }
  dc->stock.width = dc->stock.height = 1;
  dc->stock.scanLineSize = 4;
  dc->stock.bits.assign(4, 0);
  dc->stock.stock = true;
  dc->bitmap = &dc->stock;
  return dc;
}

BOOL DeleteDC(HDC dc)
{
  if (!dc || dc->window) return 0;
  if (dc->bitmap && dc->bitmap != &dc->stock) --dc->bitmap->selected;
  SelectPalette(dc, nullptr, 0);
  delete dc;
  return 1;
}

int GetDeviceCaps(HDC dc, int index)
{
  if (!dc) return 0;
  switch (index) {
    case BITSPIXEL:
      return dc->bitsPixel;
    case LOGPIXELSX:
      return dc->dpiX;
    case LOGPIXELSY:
      return dc->dpiY;
    default:
      return 0;
  }
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, void*, DWORD)
{
  if (bits) *bits = nullptr;
  if (!info) return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biBitCount != 24 || h.biCompression != BI_RGB || h.biWidth <= 0 || h.biHeight == 0) return nullptr;
  const std::int64_t height = h.biHeight < 0 ? -std::int64_t(h.biHeight) : h.biHeight;
  const std::int64_t bytes = std::int64_t(rowSize(std::min<std::int32_t>(h.biWidth, 1 << 28))) * height;
  if (h.biWidth > (1 << 26) || bytes > (std::int64_t(1) << 28)) return nullptr;
  GdiObject* b = new GdiObject{GdiObject::kBitmap};
  b->width = h.biWidth;
  b->height = int(height);
  b->scanLineSize = rowSize(h.biWidth);
  b->bits.assign(size_t(bytes), 0);
  if (bits) *bits = b->bits.data();
  return b;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
  if (!dc || !object) return nullptr;
  if (object->kind == GdiObject::kPalette) return SelectPalette(dc, object, 0);
  if (dc->window || object->kind != GdiObject::kBitmap) return nullptr;
  HGDIOBJ previous = dc->bitmap;
  if (previous && previous != &dc->stock) --previous->selected;
  dc->bitmap = object;
  ++object->selected;
  return previous;
}

BOOL DeleteObject(HGDIOBJ object)
{
  if (!object || object->selected > 0) return 0;
  if (!object->stock) delete object;
  return 1;
}

BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous)
{
  if (!dc) return 0;
  if (previous) *previous = dc->origin;
  dc->origin.x = x;
  dc->origin.y = y;
  return 1;
}

BOOL GetWindowOrgEx(HDC dc, POINT* origin)
{
  if (!dc || !origin) return 0;
  *origin = dc->origin;
  return 1;
}

HBRUSH GetSysColorBrush(int index)
{
  static GdiObject window = [] {
    GdiObject b{GdiObject::kBrush};
    b.stock = true;
    b.color = 0xFFFFFF;
    return b;
  }();
  static GdiObject windowText = [] {
    GdiObject b{GdiObject::kBrush};
    b.stock = true;
    return b;
  }();
  if (index == COLOR_WINDOW) return &window;
  if (index == COLOR_WINDOWTEXT) return &windowText;
  return nullptr;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
  if (!dc || !rect || !brush || brush->kind != GdiObject::kBrush) return 0;
  GdiObject* s = surfaceOf(dc);
  if (!s) return 0;
  const int x0 = std::max(0, rect->left - dc->origin.x), x1 = std::min(s->width, rect->right - dc->origin.x);
  const int y0 = std::max(0, rect->top - dc->origin.y), y1 = std::min(s->height, rect->bottom - dc->origin.y);
  const std::uint8_t bgr[3] = {std::uint8_t(brush->color >> 16), std::uint8_t(brush->color >> 8),
                               std::uint8_t(brush->color)};
  for (int y = y0; y < y1; ++y) {
    std::uint8_t* row = s->bits.data() + size_t(s->height - 1 - y) * s->scanLineSize;
    for (int x = x0; x < x1; ++x) std::memcpy(row + 3 * x, bgr, 3);
  }
  return 1;
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop)
{
  if (!dst || !src || rop != SRCCOPY) return 0;
  GdiObject* d = surfaceOf(dst);
  GdiObject* s = surfaceOf(src);
  if (!d || !s) return 0;
  x -= dst->origin.x, y -= dst->origin.y, srcX -= src->origin.x, srcY -= src->origin.y;
  // Rows from the top: row r of a bottom-up surface is stored at height - 1 - r.
  for (int r = 0; r < height; ++r) {
    const int dy = y + r, sy = srcY + r;
    if (dy < 0 || dy >= d->height || sy < 0 || sy >= s->height) continue;
    std::uint8_t* drow = d->bits.data() + size_t(d->height - 1 - dy) * d->scanLineSize;
    const std::uint8_t* srow = s->bits.data() + size_t(s->height - 1 - sy) * s->scanLineSize;
    for (int c = 0; c < width; ++c) {
      const int dx = x + c, sx = srcX + c;
      if (dx < 0 || dx >= d->width || sx < 0 || sx >= s->width) continue;
      std::memcpy(drow + 3 * dx, srow + 3 * sx, 3);
    }
  }
  return 1;
}
}  // namespace OdGdi

OdGdi::BITMAPINFO odGdiRgbInfo(int width, int height)
{
  OdGdi::BITMAPINFO info;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = OdGdi::BI_RGB;
  return info;
}

OdGdi::HWND odGdiCreateWindow(int width, int height, int dpiX, int dpiY)
{
  const OdGdi::BITMAPINFO info = odGdiRgbInfo(width, height);
  OdGdi::HBITMAP surface =
      OdGdi::CreateDIBSection(nullptr, &info, OdGdi::DIB_RGB_COLORS, nullptr, nullptr, 0);
  if (!surface) return nullptr;
  OdGdi::Window* w = new OdGdi::Window;
  w->surface = std::move(*surface);
  OdGdi::DeleteObject(surface);
  w->dpiX = dpiX;
  w->dpiY = dpiY;
  return w;
}

std::uint8_t* odGdiSelectedBits(OdGdi::HDC dc, int& width, int& height, int& scanLineSize)
{
  width = height = scanLineSize = 0;
  OdGdi::GdiObject* s = dc ? OdGdi::surfaceOf(dc) : nullptr;
  if (!s) return nullptr;
  width = s->width;
  height = s->height;
  scanLineSize = s->scanLineSize;
  return s->bits.data();
}

void odGdiDestroyWindow(OdGdi::HWND window) { delete window; }

const std::uint8_t* odGdiWindowPixels(OdGdi::HWND window, int& width, int& height, int& scanLineSize)
{
  width = height = scanLineSize = 0;
  if (!window) return nullptr;
  width = window->surface.width;
  height = window->surface.height;
  scanLineSize = window->surface.scanLineSize;
  return window->surface.bits.data();
}
