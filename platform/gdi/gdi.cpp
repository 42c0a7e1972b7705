// The graphics-device layer: contexts, sections, palettes and block transfers in memory.
#include "platform/gdi/gdi.h"
#include "platform/gdi/GdiObjects.h"
#include <algorithm>
#include <cstring>
#include <vector>

namespace OdGdi
{
namespace
{
// The row length in bytes, rounded up to a whole 32-bit word: 5 pixels at 24 bits are 120 bits,
// (120 + 31) / 32 = 4 words, so 16 bytes. The sum is taken in 64 bits because width times depth
// can exceed an int.
int rowSize(int width, int bitsPixel = 24) { return int(((std::int64_t(width) * bitsPixel + 31) / 32) * 4); }

// CreateDIBSection gives a colour table to exactly these depths, and readPixel and writePixel
// handle them in their default branch.
bool indexed(const GdiObject& s) { return s.bitsPixel < 16; }

// The byte of an indexed surface that holds pixel (x, y), and how far its bits lie from the low end.
std::uint8_t* indexByte(const GdiObject& s, int x, int y, int& shift)
{
  // The indexed depths 1, 2, 4 and 8 all divide 8, so a pixel never straddles two bytes. At 4
  // bits, pixel 3 starts at bit 12: byte 1, shift 8 - 4 - 4 = 0, the low half; pixel 2 starts at
  // bit 8: the same byte, shift 4.
  const int bit = x * s.bitsPixel;
  shift = 8 - s.bitsPixel - (bit & 7);
  // The cast lets readPixel, which holds a const surface, share this with writePixel; only
  // writePixel stores through the pointer.
  return const_cast<std::uint8_t*>(s.bits.data()) + size_t(s.height - 1 - y) * size_t(s.scanLineSize) + size_t(bit >> 3);
}

// Compares squared distances over red, green and blue. On a tie the lowest index wins, and an
// empty table answers 0. With black and white entries, the grey 0x808080 is 3 * 128² = 49152 from
// black and 3 * 127² = 48387 from white, so it takes white.
std::uint32_t nearestEntry(const std::vector<RGBQUAD>& table, COLORREF color)
{
  const int r = int(color & 0xFF), g = int((color >> 8) & 0xFF), b = int((color >> 16) & 0xFF);
  std::uint32_t best = 0;
  long bestDistance = -1;
  for (size_t i = 0; i < table.size(); ++i) {
    const long dr = table[i].rgbRed - r, dg = table[i].rgbGreen - g, db = table[i].rgbBlue - b;
    const long d = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || d < bestDistance) best = std::uint32_t(i), bestDistance = d;
    if (d == 0) break;
  }
  return best;
}
}  // namespace

COLORREF readPixel(const GdiObject& s, int x, int y)
{
  // Callers count rows from the top while storage is bottom-up, so row 0 is the last one in
  // memory. Neither x nor y is checked here; callers must clip first.
  const std::uint8_t* row = s.bits.data() + size_t(s.height - 1 - y) * size_t(s.scanLineSize);
  switch (s.bitsPixel) {
    case 24:
    case 32: {
      const std::uint8_t* p = row + size_t(x) * size_t(s.bitsPixel / 8);
      return COLORREF(p[2]) | (COLORREF(p[1]) << 8) | (COLORREF(p[0]) << 16);
    }
    case 16: {
      const unsigned v = unsigned(row[2 * x]) | (unsigned(row[2 * x + 1]) << 8);
      // Repeats the top three bits at the low end so that the five-bit range covers the whole
      // byte: 31 becomes 248 | 7 = 255, 0 stays 0 and 16 becomes 128 | 4 = 132.
      const auto expand = [](unsigned five) { return COLORREF((five << 3) | (five >> 2)); };
      return expand((v >> 10) & 31) | (expand((v >> 5) & 31) << 8) | (expand(v & 31) << 16);
    }
    default: {
      int shift = 0;
      const std::uint8_t* p = indexByte(s, x, y, shift);
      const unsigned index = (unsigned(*p) >> shift) & ((1u << s.bitsPixel) - 1);
      // A section's table has an entry for every index its depth can express, so this matters only
      // for a bitmap without a full table, whose pixels read as black.
      if (index >= s.colorTable.size()) return 0;
      const RGBQUAD& q = s.colorTable[index];
      return COLORREF(q.rgbRed) | (COLORREF(q.rgbGreen) << 8) | (COLORREF(q.rgbBlue) << 16);
    }
  }
}

void writePixel(GdiObject& s, int x, int y, COLORREF color)
{
  std::uint8_t* row = s.bits.data() + size_t(s.height - 1 - y) * size_t(s.scanLineSize);
  switch (s.bitsPixel) {
    case 24:
    case 32: {
      // At 32 bits the fourth byte is left as it was.
      std::uint8_t* p = row + size_t(x) * size_t(s.bitsPixel / 8);
      p[0] = std::uint8_t(color >> 16);
      p[1] = std::uint8_t(color >> 8);
      p[2] = std::uint8_t(color);
      return;
    }
    case 16: {
      // Keeps the top five bits of each component and moves red to bits 10 to 14, green to 5 to 9
      // and blue to 0 to 4. The lower three bits are lost, so a colour read back may differ from
      // the one written.
      const unsigned v = ((color & 0xF8) << 7) | ((color & 0xF800) >> 6) | ((color & 0xF80000) >> 19);
      row[2 * x] = std::uint8_t(v);
      row[2 * x + 1] = std::uint8_t(v >> 8);
      return;
    }
    default: {
      // With the top byte cleared, no colour can equal the 0xFFFFFFFF that marks lastColor as
      // empty.
      color &= 0xFFFFFF;
      // A run of one colour searches the table just once. The remembered index is valid only for
      // the current table, so whatever changes the table must reset lastColor, as SetDIBColorTable
      // does.
      if (color != s.lastColor) {
        s.lastIndex = nearestEntry(s.colorTable, color);
        s.lastColor = color;
      }
      int shift = 0;
      std::uint8_t* p = indexByte(s, x, y, shift);
      // Replaces only this pixel's bits; the neighbours packed into the same byte keep theirs.
      const unsigned mask = ((1u << s.bitsPixel) - 1) << shift;
      *p = std::uint8_t((*p & ~mask) | ((s.lastIndex << shift) & mask));
    }
  }
}

// A window's context leaves its bitmap null and draws into the window's surface, so code that
// needs the surface should ask here and not read the bitmap field.
GdiObject* surfaceOf(HDC dc) { return dc->window ? &dc->window->surface : dc->bitmap; }

HPALETTE CreatePalette(const PALETTEENTRY* entries, unsigned count, std::uint16_t)
{
  if (count > 65536 || (count && !entries)) return nullptr;
  GdiObject* p = new GdiObject{GdiObject::kPalette};
  p->entries.assign(entries, entries + count);
  return p;
}

unsigned GetPaletteEntries(HPALETTE palette, unsigned first, unsigned count, PALETTEENTRY* entries)
{
  // Refusing a first index at or past the end also keeps the unsigned subtraction below from
  // wrapping.
  if (!palette || palette->kind != GdiObject::kPalette || first >= palette->entries.size()) return 0;
  const unsigned n = std::min<unsigned>(count, unsigned(palette->entries.size()) - first);
  // Without a buffer nothing is copied, but the number of entries that would have been is still
  // answered.
  if (entries) std::copy(palette->entries.begin() + first, palette->entries.begin() + first + n, entries);
  return n;
}

// A null palette is accepted and just takes the present one out, which is how ReleaseDC and
// DeleteDC give it up. The counts kept here are what make DeleteObject refuse a palette in use.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL)
{
  if (!dc || (palette && palette->kind != GdiObject::kPalette)) return nullptr;
  HPALETTE previous = dc->palette;
  if (previous) --previous->selected;
  dc->palette = palette;
  if (palette) ++palette->selected;
  return previous;
}

namespace
{
void selectStockObjects(DeviceContext* dc)
{
  dc->pen = stockObject(BLACK_PEN);
  dc->brush = stockObject(WHITE_BRUSH);
  dc->font = stockObject(SYSTEM_FONT);
}

// Gives up the pen and brush a context holds before it goes.
void unselectDrawingObjects(DeviceContext* dc)
{
  // Stock objects are shared between contexts and never counted, here or in SelectObject; the two
  // must agree or the counts drift.
  for (GdiObject* o : {dc->pen, dc->brush, dc->font})
    if (o && !o->stock) --o->selected;
  dc->pen = dc->brush = dc->font = nullptr;
}
}  // namespace

HDC GetDC(HWND window)
{
  if (!window) return nullptr;
  DeviceContext* dc = new DeviceContext;
  dc->window = window;
  dc->dpiX = window->dpiX;
  dc->dpiY = window->dpiY;
  selectStockObjects(dc);
  return dc;
}

int ReleaseDC(HWND, HDC dc)
{
  // Only contexts from GetDC are accepted; those of CreateCompatibleDC go through DeleteDC, which
  // refuses a window's in turn.
  if (!dc || !dc->window) return 0;
  SelectPalette(dc, nullptr, 0);
  unselectDrawingObjects(dc);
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
  // One 24-bit pixel takes 3 bytes, padded to a 4-byte row.
  dc->stock.width = dc->stock.height = 1;
  dc->stock.scanLineSize = 4;
  dc->stock.bits.assign(4, 0);
  dc->stock.stock = true;
  // The context points into itself, so it must not be copied or moved. The handle SelectObject
  // later returns for this bitmap lives only as long as the context.
  dc->bitmap = &dc->stock;
  selectStockObjects(dc);
  return dc;
}

BOOL DeleteDC(HDC dc)
{
  if (!dc || dc->window) return 0;
  // The context's own bitmap was never counted as selected, so only another one is given back.
  if (dc->bitmap && dc->bitmap != &dc->stock) --dc->bitmap->selected;
  SelectPalette(dc, nullptr, 0);
  unselectDrawingObjects(dc);
  delete dc;
  return 1;
}

int GetDeviceCaps(HDC dc, int index)
{
  if (!dc) return 0;
  switch (index) {
    case TECHNOLOGY:
      return DT_RASDISPLAY;
    case BITSPIXEL:
      // This is the context's own depth, taken from its reference, and does not follow the bitmap
      // selected: with an 8-bit section in a default memory context it still answers 24.
      return dc->bitsPixel;
    case PLANES:
      return 1;
    case LOGPIXELSX:
      return dc->dpiX;
    case LOGPIXELSY:
      return dc->dpiY;
    default:
      return 0;
  }
}

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, void*, DWORD)
{
  if (bits) *bits = nullptr;
  if (!info) return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  const int depth = h.biBitCount;
  const bool known = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32;
  if (!known || h.biCompression != BI_RGB || h.biWidth <= 0 || h.biHeight == 0) return nullptr;
  // Widened before the sign changes, because the negative of the smallest 32-bit height does not
  // fit 32 bits.
  const std::int64_t height = h.biHeight < 0 ? -std::int64_t(h.biHeight) : h.biHeight;
  // Bounds the width before rowSize narrows to int: 2^26 pixels at 32 bits make a row of 2^28
  // bytes, which still fits.
  if (h.biWidth > (1 << 26)) return nullptr;
  const std::int64_t bytes = std::int64_t(rowSize(h.biWidth, depth)) * height;
  // A row has at least 4 bytes, so passing this also limits the height to 2^26 and makes its
  // conversion to int exact.
  if (bytes > (std::int64_t(1) << 28)) return nullptr;
  GdiObject* b = new GdiObject{GdiObject::kBitmap};
  b->width = h.biWidth;
  b->height = int(height);
  b->bitsPixel = depth;
  b->scanLineSize = rowSize(h.biWidth, depth);
  b->bits.assign(size_t(bytes), 0);
  if (indexed(*b)) {
    b->colorTable.resize(size_t(1) << depth);
    // The palette's colours are copied into the table, so selecting or deleting palettes later
    // does not change the section.
    const GdiObject* palette = usage == DIB_PAL_COLORS && dc ? dc->palette : nullptr;
    if (palette)
      for (size_t i = 0; i < b->colorTable.size() && i < palette->entries.size(); ++i) {
        const PALETTEENTRY& e = palette->entries[i];
        b->colorTable[i].rgbRed = e.peRed, b->colorTable[i].rgbGreen = e.peGreen, b->colorTable[i].rgbBlue = e.peBlue;
      }
  }
  // The caller gets the section's own storage: writes through it show at once, and it becomes
  // invalid when the bitmap is deleted.
  if (bits) *bits = b->bits.data();
  return b;
}

UINT SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colors)
{
  GdiObject* s = dc && !dc->window ? dc->bitmap : nullptr;
  // Sections of 16 bits and more have an empty table, so any start is refused here.
  if (!s || !colors || start >= s->colorTable.size()) return 0;
  // Cut to the end of the table: start 250 and count 10 in a table of 256 set 6 entries.
  const UINT n = std::min<UINT>(count, UINT(s->colorTable.size()) - start);
  std::copy(colors, colors + n, s->colorTable.begin() + start);
  // The index remembered by writePixel was found in the old table; without this reset the next
  // pixel of that colour could get the wrong entry.
  s->lastColor = 0xFFFFFFFF;
  return n;
}

UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors)
{
  const GdiObject* s = dc && !dc->window ? dc->bitmap : nullptr;
  if (!s || !colors || start >= s->colorTable.size()) return 0;
  const UINT n = std::min<UINT>(count, UINT(s->colorTable.size()) - start);
  std::copy(s->colorTable.begin() + start, s->colorTable.begin() + start + n, colors);
  return n;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
  if (!dc || !object) return nullptr;
  if (object->kind == GdiObject::kPalette) return SelectPalette(dc, object, 0);
  GdiObject** slot = nullptr;
  if (object->kind == GdiObject::kPen)
    slot = &dc->pen;
  else if (object->kind == GdiObject::kBrush)
    slot = &dc->brush;
  else if (object->kind == GdiObject::kFont)
    slot = &dc->font;
  else if (!dc->window && !object->patternBitmap)
    slot = &dc->bitmap;
  // Still null for a bitmap aimed at a window's context and for a brush pattern; the context is
  // unchanged.
  if (!slot) return nullptr;
  HGDIOBJ previous = *slot;
  // The old object is released before the new one is counted, so selecting the object already held
  // leaves its count as it was.
  if (previous && !previous->stock) --previous->selected;
  *slot = object;
  if (!object->stock) ++object->selected;
  return previous;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type)
{
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_PEN:
      return dc->pen;
    case OBJ_BRUSH:
      return dc->brush;
    case OBJ_BITMAP:
      return surfaceOf(dc);
    case OBJ_PAL:
      return dc->palette;
    case OBJ_FONT:
      return dc->font;
    default:
      return nullptr;
  }
}

int GetObject(HGDIOBJ object, int size, void* buffer)
{
  if (!object || !buffer) return 0;
  if (object->kind == GdiObject::kBitmap && size >= int(sizeof(BITMAP))) {
    BITMAP* b = static_cast<BITMAP*>(buffer);
    *b = BITMAP();
    b->bmWidth = object->width;
    b->bmHeight = object->height;
    b->bmWidthBytes = object->scanLineSize;
    b->bmPlanes = 1;
    b->bmBitsPixel = std::uint16_t(object->bitsPixel);
    b->bmBits = object->bits.data();
    return int(sizeof(BITMAP));
  }
  if (object->kind == GdiObject::kPalette && size >= 2) {
    *static_cast<std::uint16_t*>(buffer) = std::uint16_t(object->entries.size());
    return 2;
  }
  return 0;
}

BOOL DeleteObject(HGDIOBJ object)
{
  // Contexts hold bare pointers, so an object in use must stay. To delete one, first select
  // another in its place.
  if (!object || object->selected > 0) return 0;
  // Reported as success though nothing is freed: stock objects are static or part of a context,
  // not the caller's to delete.
  if (object->stock) return 1;
  delete object;
  return 1;
}

UINT SetTextAlign(HDC dc, UINT align)
{
  if (!dc) return 0xFFFFFFFFu;  // GDI_ERROR
  const UINT previous = dc->state.textAlign;
  dc->state.textAlign = align;
  return previous;
}

int SetTextCharacterExtra(HDC dc, int extra)
{
  // Any ordinary number, 0 included, can be a previous spacing, so failure has a value of its own.
  if (!dc) return int(0x80000000u);
  const int previous = dc->state.charExtra;
  dc->state.charExtra = extra;
  return previous;
}

int GetTextCharacterExtra(HDC dc) { return dc ? dc->state.charExtra : int(0x80000000u); }

int SetGraphicsMode(HDC dc, int mode)
{
  if (!dc || (mode != GM_COMPATIBLE && mode != GM_ADVANCED)) return 0;
  const XFORM& x = dc->state.xform;
  const bool identity = x.eM11 == 1.0f && x.eM12 == 0.0f && x.eM21 == 0.0f && x.eM22 == 1.0f && x.eDx == 0.0f &&
                        x.eDy == 0.0f;
  // SetWorldTransform works only in GM_ADVANCED, so together the two keep a transform other than
  // the identity out of GM_COMPATIBLE.
  if (mode == GM_COMPATIBLE && !identity) return 0;
  const int previous = dc->state.graphicsMode;
  dc->state.graphicsMode = mode;
  return previous;
}

int GetGraphicsMode(HDC dc) { return dc ? dc->state.graphicsMode : 0; }

BOOL SetWorldTransform(HDC dc, const XFORM* xform)
{
  // The determinant test below refuses matrices that flatten the plane: 2, 4, 1, 2 gives 2 * 2 - 4
  // * 1 = 0. The products are taken in double, which holds the product of two floats exactly.
  if (!dc || !xform || dc->state.graphicsMode != GM_ADVANCED) return 0;
  // A transform that cannot be undone is refused.
  if (double(xform->eM11) * xform->eM22 - double(xform->eM12) * xform->eM21 == 0.0) return 0;
  dc->state.xform = *xform;
  return 1;
}

BOOL GetWorldTransform(HDC dc, XFORM* xform)
{
  if (!dc || !xform) return 0;
  *xform = dc->state.xform;
  return 1;
}

BOOL ModifyWorldTransform(HDC dc, const XFORM*, DWORD mode)
{
  // Only the reset to the identity is supported; it needs no matrix and works in either graphics
  // mode.
  if (!dc || mode != MWT_IDENTITY) return 0;
  dc->state.xform = XFORM();
  return 1;
}

BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous)
{
  if (!dc) return 0;
  if (previous) *previous = dc->state.origin;
  dc->state.origin.x = x;
  dc->state.origin.y = y;
  return 1;
}

BOOL GetWindowOrgEx(HDC dc, POINT* origin)
{
  if (!dc || !origin) return 0;
  *origin = dc->state.origin;
  return 1;
}

HBRUSH GetSysColorBrush(int index)
{
  // Built once on the first call and shared by all callers; the stock flag keeps SelectObject from
  // counting them and DeleteObject from freeing them.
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
  const int y0 = std::max(0, rect->top - dc->state.origin.y), y1 = std::min(s->height, rect->bottom - dc->state.origin.y);
  for (int y = y0; y < y1; ++y) {
    int c0 = 0, c1 = 0;
    if (!clipRow(dc, *s, y, c0, c1)) continue;
    // With the origin at 10, a rectangle from 8 to 20 covers columns -2 to 9 and is cut to begin
    // at 0. clipRow has applied the clip rectangle; the mask is asked pixel by pixel.
    const int x0 = std::max(c0, rect->left - dc->state.origin.x), x1 = std::min(c1, rect->right - dc->state.origin.x);
    for (int x = x0; x < x1; ++x)
      if (maskAllows(dc, *s, x, y)) writePixel(*s, x, y, brush->color);
  }
  return 1;
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop)
{
  if (!dst || !src || (rop != SRCCOPY && rop != SRCAND && rop != SRCPAINT)) return 0;
  if (width < 0 || height < 0 || srcWidth < 0 || srcHeight < 0) return 0;
  GdiObject* d = surfaceOf(dst);
  GdiObject* s = surfaceOf(src);
  if (!d || !s) return 0;
  if (width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0) return 1;
  // Positions are widened to 64 bits so that far-off rectangles and origins cannot overflow.
  const std::int64_t left = std::int64_t(x) - dst->state.origin.x, top = std::int64_t(y) - dst->state.origin.y;
  const std::int64_t sLeft = std::int64_t(srcX) - src->state.origin.x, sTop = std::int64_t(srcY) - src->state.origin.y;
  // Only the rows and columns of the destination that lie on its surface are visited.
  const std::int64_t r0 = std::max<std::int64_t>(0, -top), r1 = std::min<std::int64_t>(height, d->height - top);
  for (std::int64_t r = r0; r < r1; ++r) {
    const int dy = int(top + r);
    // The centre of row r lies at (2r + 1) / 2, scaled in whole numbers. From 4 rows to 2, rows 0
    // and 1 take source rows 1 and 3; from 2 to 4, the rows take 0, 0, 1, 1. The product stays
    // below 2^63 for any int sizes.
    const std::int64_t sy = sTop + (2 * r + 1) * srcHeight / (2 * std::int64_t(height));
    int c0 = 0, c1 = 0;
    // Destination pixels whose source lies off its surface keep their colour.
    if (sy < 0 || sy >= s->height || !clipRow(dst, *d, dy, c0, c1)) continue;
    // The clip's surface columns become offsets within the rectangle: with left at -5 and the clip
    // from 0, the loop starts at 5.
    const std::int64_t from = std::max<std::int64_t>(0, c0 - left), to = std::min<std::int64_t>(width, c1 - left);
    for (std::int64_t c = from; c < to; ++c) {
      const int dx = int(left + c);
      const std::int64_t sx = sLeft + (2 * c + 1) * srcWidth / (2 * std::int64_t(width));
      if (sx < 0 || sx >= s->width || !maskAllows(dst, *d, dx, dy)) continue;
      const COLORREF pixel = readPixel(*s, int(sx), int(sy));
      // Each component has its own byte of the COLORREF, so and-ing or or-ing the whole value
      // combines them separately. On indexed surfaces this works on colours, not on table indexes.
      const COLORREF value =
          rop == SRCCOPY ? pixel : rop == SRCAND ? readPixel(*d, dx, dy) & pixel : readPixel(*d, dx, dy) | pixel;
      writePixel(*d, dx, dy, value);
    }
  }
  return 1;
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop)
{
  // With equal sizes the centre formula gives (2r + 1) * h / (2h) = r, so each pixel is copied
  // without scaling.
  return StretchBlt(dst, x, y, width, height, src, srcX, srcY, width, height, rop);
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
  // Going through CreateDIBSection applies its size limits to windows too: a zero or oversized
  // surface gives a null window.
  const OdGdi::BITMAPINFO info = odGdiRgbInfo(width, height);
  OdGdi::HBITMAP surface =
      OdGdi::CreateDIBSection(nullptr, &info, OdGdi::DIB_RGB_COLORS, nullptr, nullptr, 0);
  if (!surface) return nullptr;
  OdGdi::Window* w = new OdGdi::Window;
  // Moving hands the pixel buffer to the window without copying it; the emptied bitmap object is
  // still on the heap and is deleted next.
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
  // Callers step through the rows three bytes a pixel, so other depths are refused, with the sizes
  // already set to zero.
  if (!s || s->bitsPixel != 24) return nullptr;
  width = s->width;
  height = s->height;
  scanLineSize = s->scanLineSize;
  return s->bits.data();
}

// Contexts keep a bare pointer to their window, so release them before this.
void odGdiDestroyWindow(OdGdi::HWND window) { delete window; }

const std::uint8_t* odGdiWindowPixels(OdGdi::HWND window, int& width, int& height, int& scanLineSize)
{
  width = height = scanLineSize = 0;
  if (!window) return nullptr;
  width = window->surface.width;
  height = window->surface.height;
  scanLineSize = window->surface.scanLineSize;
  // No depth test is needed, as odGdiCreateWindow makes only 24-bit surfaces. The pointer is to
  // the live pixels, so later drawing shows through it until the window is destroyed.
  return window->surface.bits.data();
}
