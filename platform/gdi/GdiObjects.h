// The objects behind the graphics-device layer's handles: bitmaps, palettes, pens and brushes,
// device contexts with their drawing state, and windows. Internal to platform/gdi.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include "platform/gdi/gdi.h"

namespace platform
{
namespace ttgdi
{
class Font;
}
}  // namespace platform

namespace OdGdi
{
struct GdiObject
{
  enum Kind { kBitmap, kPalette, kBrush, kPen, kFont };
  explicit GdiObject(Kind k) : kind(k) {}
  Kind kind;
  // A bitmap: a section of 1, 2, 4, 8, 16, 24 or 32 bits a pixel (rows aligned to 4 bytes,
  // bottom-up; 24 bits blue, green, red; 32 bits blue, green, red, unused; 16 bits five of each,
  // blue lowest; fewer bits an index into the colour table, leftmost pixel in the highest bits),
  // or a brush pattern of 1 bit a pixel (rows aligned to 2 bytes, top-down, most significant
  // bit first).
  int width = 0, height = 0, scanLineSize = 0, bitsPixel = 24;
  bool patternBitmap = false;  // a brush pattern: never selected into a context
  std::vector<std::uint8_t> bits;
  std::vector<RGBQUAD> colorTable;  // an indexed section's, 2^bitsPixel entries
  // The colour last written to an indexed section and the entry it took.
  COLORREF lastColor = 0xFFFFFFFF;
  std::uint32_t lastIndex = 0;
  std::vector<PALETTEENTRY> entries;
  int selected = 0;    // contexts the object is selected into, brushes the pattern belongs to
  bool stock = false;  // a context's own first bitmap or a stock object: deleting it does nothing
  std::uint32_t color = 0;  // a brush's or a pen's: red in the low byte
  // A brush: its style, hatch and pattern (eight rows of eight pixels, bit 7 leftmost).
  UINT brushStyle = BS_SOLID;
  int hatch = 0;
  std::uint8_t pattern[8] = {};
  // A pen: its style (kind, end cap, join, geometric), width and dash row.
  DWORD penStyle = PS_SOLID;
  int penWidth = 0;
  std::vector<DWORD> dashes;
  // A font (platform/ttgdi): the face at its cell height, and what its request asked for that
  // the face does not do itself: the average character width (0 the face's own), the
  // escapement (tenths of a degree), underline and strike-out.
  std::shared_ptr<platform::ttgdi::Font> font;
  int fontWidth = 0, fontEscapement = 0;
  bool fontUnderline = false, fontStrikeOut = false;
};

// What limits drawing: a rectangle of the surface (right and bottom outside) and, after a path
// became the clip, one byte a surface pixel (row 0 the top row), not 0 where drawing may go.
struct ClipState
{
  bool hasRect = false;
  RECT rect;
  std::shared_ptr<std::vector<std::uint8_t>> mask;
};

// What SaveDC keeps and RestoreDC brings back.
struct SavedState
{
  ClipState clip;
  POINT origin;
  int bkMode = OPAQUE, polyFillMode = ALTERNATE;
  std::uint32_t bkColor = 0xFFFFFF, textColor = 0;
  UINT textAlign = TA_TOP;
  int charExtra = 0;
  int graphicsMode = GM_COMPATIBLE;
  XFORM xform;
};

struct DeviceContext
{
  Window* window = nullptr;  // a window's context draws into its surface
  GdiObject* bitmap = nullptr;
  GdiObject* palette = nullptr;
  GdiObject stock{GdiObject::kBitmap};  // the one-pixel bitmap of a new memory context
  GdiObject* pen = nullptr;             // a stock black pen at first
  GdiObject* brush = nullptr;           // a stock white brush at first
  GdiObject* font = nullptr;            // the stock font without a face at first
  int bitsPixel = 24, dpiX = 96, dpiY = 96;
  SavedState state;        // clip, window origin, modes and colours
  POINT position;          // the current position of MoveToEx and LineTo (logical units)
  double dashPhase = 0.0;  // how far along its dash row the pen's line has come
  std::vector<SavedState> saved;
  // A path being recorded (BeginPath to EndPath) and the polygons it holds (logical units).
  bool inPath = false;
  std::vector<std::vector<POINT>> path;
};

struct Window
{
  GdiObject surface{GdiObject::kBitmap};
  int dpiX = 96, dpiY = 96;
};

// The surface a context draws into, or null.
GdiObject* surfaceOf(HDC dc);
// The columns [x0, x1) of surface row y that the surface and the context's clip rectangle
// allow; false when none.
bool clipRow(HDC dc, const GdiObject& surface, int y, int& x0, int& x1);
// The clip mask allows surface pixel (x, y) (always true without a mask).
inline bool maskAllows(HDC dc, const GdiObject& surface, int x, int y)
{
  return !dc->state.clip.mask || (*dc->state.clip.mask)[size_t(y) * size_t(surface.width) + size_t(x)] != 0;
}
// The pixel's three bytes (blue, green, red) of row y (0 the top row) of a 24-bit surface.
inline std::uint8_t* pixelAt(GdiObject& surface, int x, int y)
{
  return surface.bits.data() + size_t(surface.height - 1 - y) * size_t(surface.scanLineSize) + size_t(3 * x);
}
// The colour of surface pixel (x, y) (red in the low byte), whatever the surface's depth.
COLORREF readPixel(const GdiObject& surface, int x, int y);
// Writes the colour into surface pixel (x, y): as it is at 24 and 32 bits, five bits of each at
// 16 bits, the nearest entry of the colour table at fewer bits.
void writePixel(GdiObject& surface, int x, int y, COLORREF color);
// A point of a surface, in pixels (row 0 the top row).
struct SurfacePoint
{
  double x, y;
};
typedef std::vector<std::vector<SurfacePoint>> SurfaceContours;
// The surface point of a logical point: the window origin subtracted, kept where the scan
// arithmetic stays exact.
SurfacePoint toSurface(HDC dc, double x, double y);
// Fills the contours in the colour under the fill mode (ALTERNATE or WINDING), inside the
// surface and the context's clip; a pixel is inside when its centre is.
void fillSurfaceContours(HDC dc, const SurfaceContours& contours, int fillMode, COLORREF color);
// The stock pen or brush a new context holds.
GdiObject* stockObject(int index);
}  // namespace OdGdi
