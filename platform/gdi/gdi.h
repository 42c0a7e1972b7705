// The few Windows graphics-device calls the output devices make, as a layer of our own: device
// contexts over memory bitmaps, device-independent bitmap sections (24 bits, bottom-up rows),
// palettes, block transfers, the device capabilities, and drawing with pens and brushes (lines,
// polygons, rectangles, pixels) inside a clip of rectangles and paths. A window here is a surface in memory
// with a resolution (odGdiCreateWindow); its device context draws into that surface. Nothing
// reaches a screen. Handles are owned by the caller as on Windows and are not shared between
// threads.
#pragma once
#include <cstdint>

namespace platform
{
namespace ttgdi
{
struct LogFont;
}
}  // namespace platform

namespace OdGdi
{
struct DeviceContext;
struct GdiObject;
struct Window;
typedef DeviceContext* HDC;
typedef Window* HWND;
typedef GdiObject* HGDIOBJ;
typedef GdiObject* HBITMAP;
typedef GdiObject* HPALETTE;
typedef GdiObject* HBRUSH;
typedef GdiObject* HPEN;
typedef int BOOL;
typedef std::uint32_t DWORD;
typedef std::uint32_t UINT;

typedef std::uint32_t COLORREF;

enum { TECHNOLOGY = 2, BITSPIXEL = 12, PLANES = 14, LOGPIXELSX = 88, LOGPIXELSY = 90 };
enum { DT_RASDISPLAY = 1, DT_RASPRINTER = 2, DT_METAFILE = 5 };
enum { BI_RGB = 0, DIB_RGB_COLORS = 0, DIB_PAL_COLORS = 1 };
enum { COLOR_WINDOW = 5, COLOR_WINDOWTEXT = 8 };
const DWORD SRCCOPY = 0x00CC0020;
const DWORD SRCAND = 0x008800C6;
const DWORD SRCPAINT = 0x00EE0086;
// Pens: the kind, end cap and join bits and the geometric bit.
enum : DWORD {
  PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5, PS_USERSTYLE = 7,
  PS_STYLE_MASK = 0xF, PS_ENDCAP_ROUND = 0, PS_ENDCAP_SQUARE = 0x100, PS_ENDCAP_FLAT = 0x200,
  PS_ENDCAP_MASK = 0xF00, PS_JOIN_ROUND = 0, PS_JOIN_BEVEL = 0x1000, PS_JOIN_MITER = 0x2000,
  PS_JOIN_MASK = 0xF000, PS_COSMETIC = 0, PS_GEOMETRIC = 0x10000
};
// Brushes and their hatches.
enum : UINT { BS_SOLID = 0, BS_NULL = 1, BS_HOLLOW = 1, BS_HATCHED = 2, BS_PATTERN = 3 };
enum { HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3, HS_CROSS = 4, HS_DIAGCROSS = 5 };
enum { TRANSPARENT = 1, OPAQUE = 2 };
enum { ALTERNATE = 1, WINDING = 2 };
enum { RGN_AND = 1 };
enum { OBJ_PEN = 1, OBJ_BRUSH = 2, OBJ_PAL = 5, OBJ_FONT = 6, OBJ_BITMAP = 7 };
// SYSTEM_FONT, which a new context holds, has no face: text output needs a font of its own.
enum { WHITE_BRUSH = 0, NULL_BRUSH = 5, BLACK_PEN = 7, NULL_PEN = 8, SYSTEM_FONT = 13 };
// Point types of PolyDraw; PT_CLOSEFIGURE is or-ed into the last point of a figure.
enum : std::uint8_t { PT_CLOSEFIGURE = 1, PT_LINETO = 2, PT_BEZIERTO = 4, PT_MOVETO = 6 };
enum { GM_COMPATIBLE = 1, GM_ADVANCED = 2 };
enum { MWT_IDENTITY = 1 };
// Text alignment: the reference point is the top of the cell, or the baseline.
enum : UINT { TA_TOP = 0, TA_BASELINE = 24 };
// A world transform: x' = x eM11 + y eM21 + eDx, y' = x eM12 + y eM22 + eDy.
struct XFORM
{
  float eM11 = 1.0f, eM12 = 0.0f, eM21 = 0.0f, eM22 = 1.0f, eDx = 0.0f, eDy = 0.0f;
};

struct BITMAPINFOHEADER
{
  DWORD biSize = 40;
  std::int32_t biWidth = 0;
  std::int32_t biHeight = 0;
  std::uint16_t biPlanes = 0;
  std::uint16_t biBitCount = 0;
  DWORD biCompression = 0;
  DWORD biSizeImage = 0;
  std::int32_t biXPelsPerMeter = 0;
  std::int32_t biYPelsPerMeter = 0;
  DWORD biClrUsed = 0;
  DWORD biClrImportant = 0;
};
struct BITMAPINFO
{
  BITMAPINFOHEADER bmiHeader;
};
struct RGBQUAD
{
  std::uint8_t rgbBlue = 0, rgbGreen = 0, rgbRed = 0, rgbReserved = 0;
};
struct PALETTEENTRY
{
  std::uint8_t peRed = 0, peGreen = 0, peBlue = 0, peFlags = 0;
};
struct POINT
{
  std::int32_t x = 0, y = 0;
};
struct RECT
{
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};
struct LOGBRUSH
{
  UINT lbStyle = BS_SOLID;
  COLORREF lbColor = 0;
  std::uintptr_t lbHatch = 0;  // the hatch index, or the pattern bitmap (HBITMAP) of BS_PATTERN
};
struct LOGPEN
{
  UINT lopnStyle = PS_SOLID;
  POINT lopnWidth;  // x is the width
  COLORREF lopnColor = 0;
};
// A vertex of a gradient fill: its position (logical units) and colour (16 bits a component, the
// high byte the colour).
struct TRIVERTEX
{
  std::int32_t x = 0, y = 0;
  std::uint16_t Red = 0, Green = 0, Blue = 0, Alpha = 0;
};
struct GRADIENT_TRIANGLE
{
  std::uint32_t Vertex1 = 0, Vertex2 = 0, Vertex3 = 0;
};
enum { GRADIENT_FILL_TRIANGLE = 2 };
struct BITMAP
{
  std::int32_t bmType = 0, bmWidth = 0, bmHeight = 0, bmWidthBytes = 0;
  std::uint16_t bmPlanes = 0, bmBitsPixel = 0;
  void* bmBits = nullptr;
};

// A palette of `count` entries.
HPALETTE CreatePalette(const PALETTEENTRY* entries, unsigned count, std::uint16_t version = 0x300);
// The entries of a palette; 0 for a handle that is not one.
unsigned GetPaletteEntries(HPALETTE palette, unsigned first, unsigned count, PALETTEENTRY* entries);
// The previous palette of the context (null the first time); null for a null context.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);

// The device context of a window (its surface), or null for a null window.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
// A memory context; without a reference its capabilities are the screen's (24 bits, 96 dpi).
HDC CreateCompatibleDC(HDC reference);
BOOL DeleteDC(HDC dc);
// TECHNOLOGY (a raster display), BITSPIXEL, PLANES (1), LOGPIXELSX, LOGPIXELSY; 0 for other
// indexes and a null context.
int GetDeviceCaps(HDC dc, int index);
// A section of positive size and 1, 2, 4, 8, 16, 24 or 32 bits a pixel (BI_RGB), bottom-up for
// a positive height, cleared to 0; null for other formats or more than 2^28 bytes. The bits stay
// the section's. A section of fewer than 16 bits has a colour table of 2^bits entries: with
// DIB_PAL_COLORS the first entries of the palette selected into the context (black where it has
// none), with DIB_RGB_COLORS black until SetDIBColorTable.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, void* section,
                         DWORD offset);
// The colour-table entries from `start` of the section selected into a memory context: the
// number of entries set or read, 0 when it has no table.
UINT SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colors);
UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors);
// A 24-bit bitmap of positive size, cleared to 0; null when the context is null or the size is
// refused as CreateDIBSection refuses it.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// A one-plane bitmap of 1 bit a pixel (rows of 16-bit words, as brush patterns are given) or 24
// bits a pixel; bits may be null (cleared); null for other formats or sizes.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// Bitmaps, palettes, pens, brushes and fonts; the object of the same kind that the context held (for a
// bitmap of a memory context its initial one-pixel bitmap the first time), null for a handle
// that cannot be selected (a bitmap into a window's context, a pattern bitmap).
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// The pen, brush, bitmap, palette or font selected into the context (OBJ_PEN, OBJ_BRUSH,
// OBJ_BITMAP, OBJ_PAL, OBJ_FONT), or null.
HGDIOBJ GetCurrentObject(HDC dc, UINT type);
// A bitmap's BITMAP or a palette's entry count (16 bits); the bytes written, 0 for another kind
// or a buffer too small.
int GetObject(HGDIOBJ object, int size, void* buffer);
// NULL_PEN, BLACK_PEN, WHITE_BRUSH, NULL_BRUSH, SYSTEM_FONT; null for other indexes.
HGDIOBJ GetStockObject(int index);
// Pens: a cosmetic pen of width 0 or 1 draws one pixel wide; a wider or geometric pen draws
// its width with its end caps and joins. PS_DOT and the user styles break the line into dashes
// (a user style's lengths in logical units, dash first); a geometric pen takes its colour from
// the brush (solid brushes only).
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* pen);
HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styles);
// Brushes: solid, hollow, hatched (drawn in the brush colour over the background colour when the
// background mode is OPAQUE) or an 8 x 8 pattern of a 1-bit bitmap (0 bits in the text colour,
// 1 bits in the background colour); the pattern is copied.
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
HBRUSH CreateSolidBrush(COLORREF color);
// False for an object still selected into a context.
BOOL DeleteObject(HGDIOBJ object);
BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL GetWindowOrgEx(HDC dc, POINT* origin);
// The brush of a system colour (COLOR_WINDOW white, COLOR_WINDOWTEXT black; null for others): a
// stock object that deleting leaves alone.
HBRUSH GetSysColorBrush(int index);
// Paints the rectangle (logical units: the window origin is subtracted; right and bottom are
// outside) with the brush, clipped to the surface and the context's clip.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// Copies the source rectangle into the destination, clipped to both surfaces and to the
// destination's clip: SRCCOPY, SRCAND (colour bytes and-ed) or SRCPAINT (colour bytes or-ed);
// between surfaces of different depths each pixel's colour is written as writePixel writes it.
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
// As BitBlt, the source rectangle scaled to the destination's: each destination pixel takes the
// source pixel under its centre. Negative sizes are refused; only the destination pixels on its
// surface are visited, whatever the rectangle's size.
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop);

// The drawing state: previous values are answered (0 for a null context).
int SetBkMode(HDC dc, int mode);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF SetTextColor(HDC dc, COLORREF color);
int SetPolyFillMode(HDC dc, int mode);
int GetPolyFillMode(HDC dc);

// Drawing, in logical units. A pixel of the colour; its previous colour, or 0xFFFFFFFF outside.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC dc, int x, int y);
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
// A line from the current position up to, not including, the point, which becomes current.
BOOL LineTo(HDC dc, int x, int y);
// Filled with the brush under the fill mode, then outlined with the pen (closed). While a path
// is recorded they add their polygons to it and draw nothing.
BOOL Polygon(HDC dc, const POINT* points, int count);
BOOL PolyPolygon(HDC dc, const POINT* points, const int* counts, int polygons);
// The rectangle's inside filled with the brush, its border drawn with the pen (right and bottom
// outside, as Polygon of its corners less one pixel).
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
// Triangles (GRADIENT_FILL_TRIANGLE: `mesh` holds `meshCount` GRADIENT_TRIANGLE) painted with the
// colours of their vertices interpolated over the pixels whose centres they hold, inside the
// clip; false for another mode or a vertex index outside the vertices.
BOOL GradientFill(HDC dc, const TRIVERTEX* vertices, UINT count, const void* mesh, UINT meshCount, UINT mode);

// A figure of lines and cubic Bézier runs (three points each) from the current position: inside a
// path it adds its figures to the path, outside it draws them with the pen. False for a type
// that is none of PT_MOVETO, PT_LINETO and PT_BEZIERTO (with or without PT_CLOSEFIGURE) or a
// Bézier run of fewer than three points.
BOOL PolyDraw(HDC dc, const POINT* points, const std::uint8_t* types, int count);
// Fills the path just ended with the brush under the fill mode, outlines its figures with the
// pen and forgets it; false while a path is recorded or when there is none.
BOOL StrokeAndFillPath(HDC dc);

// The text state: alignment (previous value answered), the extra space after each character
// (logical units), and the graphics mode with its world transform, which text output applies
// (ExtTextOutW of platform/ttgdi) on top of the window origin; the other drawing calls take
// logical units as they are. SetWorldTransform fails in GM_COMPATIBLE; leaving GM_ADVANCED
// needs the identity back (ModifyWorldTransform with MWT_IDENTITY).
UINT SetTextAlign(HDC dc, UINT align);
int SetTextCharacterExtra(HDC dc, int extra);
int GetTextCharacterExtra(HDC dc);
int SetGraphicsMode(HDC dc, int mode);
int GetGraphicsMode(HDC dc);
BOOL SetWorldTransform(HDC dc, const XFORM* xform);
BOOL GetWorldTransform(HDC dc, XFORM* xform);
BOOL ModifyWorldTransform(HDC dc, const XFORM* xform, DWORD mode);

// Clipping: SaveDC answers the level (1 for the first), RestoreDC goes back to a level (a
// negative level counts back from the last); the selected objects stay. IntersectClipRect
// narrows the clip to the rectangle (right and bottom outside; corners in either order). A path recorded between
// BeginPath and EndPath becomes the clip (with RGN_AND, within the one before) by
// SelectClipPath, under the context's fill mode.
int SaveDC(HDC dc);
BOOL RestoreDC(HDC dc, int level);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
BOOL BeginPath(HDC dc);
BOOL EndPath(HDC dc);
BOOL SelectClipPath(HDC dc, int mode);

// Metafiles. An enhanced metafile is made from the bytes of its file form (SetEnhMetaFileBits)
// or of a Windows metafile, with or without its placeable header (SetWinMetaFileBits); the bytes
// are copied and checked (every record within them, counts within their records); null when
// they are not one. PlayEnhMetaFile draws it into the rectangle (logical units of the context):
// the enhanced metafile's picture frame, a Windows metafile's window (its placeable header's
// bounds, else what its points span, until it sets one) fills the rectangle. Played: lines,
// polylines, polygons, polypolygons and Beziers (32- and 16-bit points), rectangles, ellipses,
// round rectangles, arcs, pies and chords (counterclockwise as the picture is seen), pens,
// brushes and stock objects, the mapping modes with window and viewport, the background and
// fill modes, SaveDC and RestoreDC, and device-independent bitmaps the records hold, copied or
// stretched (SRCCOPY, SRCAND and SRCPAINT), and texts (below). Other records are passed over. The context's pen, brush,
// modes and clip come back as they were.
struct EnhMetaFile;
typedef EnhMetaFile* HENHMETAFILE;
enum { MM_TEXT = 1, MM_LOMETRIC = 2, MM_HIMETRIC = 3, MM_LOENGLISH = 4, MM_HIENGLISH = 5, MM_TWIPS = 6,
       MM_ISOTROPIC = 7, MM_ANISOTROPIC = 8 };
struct METAFILEPICT
{
  std::int32_t mm = MM_ANISOTROPIC;
  std::int32_t xExt = 0, yExt = 0;  // hundredths of a millimetre
  void* hMF = nullptr;
};
// Texts of metafiles (their fonts, alignment and text records) are drawn by the text output of
// platform/ttgdi, which gives itself here when it is linked in; without it they are passed over.
struct MetafileText
{
  // A font of the LOGFONTW request, height and width already in pixels; null without a face.
  HGDIOBJ (*createFont)(const platform::ttgdi::LogFont& request);
  // The characters from the reference point, each next one dx further when dx is given.
  BOOL (*textOut)(HDC dc, int x, int y, const char16_t* text, UINT count, const int* dx);
};
void odGdiSetMetafileText(const MetafileText* text);
HENHMETAFILE SetEnhMetaFileBits(UINT size, const std::uint8_t* data);
HENHMETAFILE SetWinMetaFileBits(UINT size, const std::uint8_t* data, HDC reference, const METAFILEPICT* picture);
// False for a null context or metafile or a rectangle without area.
BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect);
BOOL DeleteEnhMetaFile(HENHMETAFILE metafile);
}  // namespace OdGdi

// The header of a 24-bit uncompressed bitmap of the size (rows bottom-up for a positive height).
OdGdi::BITMAPINFO odGdiRgbInfo(int width, int height);

// The surface a context draws into (a window's, or the bitmap selected into a memory context):
// 24-bit pixels (blue, green, red), rows aligned to 4 bytes, bottom-up, so that device row r is
// stored at height - 1 - r. Null, with zero sizes, for a null context or a surface of another
// depth.
std::uint8_t* odGdiSelectedBits(OdGdi::HDC dc, int& width, int& height, int& scanLineSize);

// A window of the layer: a surface of the given size and resolution, cleared to 0.
OdGdi::HWND odGdiCreateWindow(int width, int height, int dpiX = 96, int dpiY = 96);
void odGdiDestroyWindow(OdGdi::HWND window);
// The window's surface: 24-bit pixels (blue, green, red), rows aligned to 4 bytes, bottom-up.
const std::uint8_t* odGdiWindowPixels(OdGdi::HWND window, int& width, int& height, int& scanLineSize);
