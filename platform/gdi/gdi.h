// The few Windows graphics-device calls the output devices make, as a layer of our own: device
// contexts over memory bitmaps, device-independent bitmap sections (24 bits, bottom-up rows),
// palettes, block transfers and the device capabilities. A window here is a surface in memory
// with a resolution (odGdiCreateWindow); its device context draws into that surface. Nothing
// reaches a screen. Handles are owned by the caller as on Windows and are not shared between
// threads.
#pragma once
#include <cstdint>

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
typedef int BOOL;
typedef std::uint32_t DWORD;
typedef std::uint32_t UINT;

enum { BITSPIXEL = 12, LOGPIXELSX = 88, LOGPIXELSY = 90 };
enum { BI_RGB = 0, DIB_RGB_COLORS = 0 };
enum { COLOR_WINDOW = 5, COLOR_WINDOWTEXT = 8 };
const DWORD SRCCOPY = 0x00CC0020;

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
// BITSPIXEL, LOGPIXELSX, LOGPIXELSY; 0 for other indexes and a null context.
int GetDeviceCaps(HDC dc, int index);
// A 24-bit section of positive size, bottom-up for a positive height; null for other formats or
// more than 2^28 bytes. The bits stay the section's.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, void* section,
                         DWORD offset);
// Bitmaps and palettes; the previous bitmap of a memory context for a bitmap (its initial one-pixel
// bitmap the first time), null for a handle of another kind.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// False for an object still selected into a context.
BOOL DeleteObject(HGDIOBJ object);
BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL GetWindowOrgEx(HDC dc, POINT* origin);
// The brush of a system colour (COLOR_WINDOW white, COLOR_WINDOWTEXT black; null for others): a
// stock object that deleting leaves alone.
HBRUSH GetSysColorBrush(int index);
// Paints the rectangle (logical units: the window origin is subtracted; right and bottom are
// outside) with the brush, clipped to the surface.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// Copies the source rectangle into the destination, clipped to both surfaces; only SRCCOPY.
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
}  // namespace OdGdi

// The header of a 24-bit uncompressed bitmap of the size (rows bottom-up for a positive height).
OdGdi::BITMAPINFO odGdiRgbInfo(int width, int height);

// The surface a context draws into (a window's, or the bitmap selected into a memory context):
// 24-bit pixels (blue, green, red), rows aligned to 4 bytes, bottom-up, so that device row r is
// stored at height - 1 - r. Null, with zero sizes, for a null context.
std::uint8_t* odGdiSelectedBits(OdGdi::HDC dc, int& width, int& height, int& scanLineSize);

// A window of the layer: a surface of the given size and resolution, cleared to 0.
OdGdi::HWND odGdiCreateWindow(int width, int height, int dpiX = 96, int dpiY = 96);
void odGdiDestroyWindow(OdGdi::HWND window);
// The window's surface: 24-bit pixels (blue, green, red), rows aligned to 4 bytes, bottom-up.
const std::uint8_t* odGdiWindowPixels(OdGdi::HWND window, int& width, int& height, int& scanLineSize);
