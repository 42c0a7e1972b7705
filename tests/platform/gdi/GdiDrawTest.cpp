// Drawing on the graphics-device layer: pens and lines (the end pixel left out, dashes, wide
// lines and their caps), polygons under both fill modes, brushes (solid, hatched, pattern),
// the clip of rectangles and paths with SaveDC and RestoreDC, and the selected objects.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include "platform/gdi/gdi.h"
#include "tests/platform/gdi/GdiTestWindow.h"

using namespace OdGdi;

namespace
{
// A window of the size, its context, and its pixels as text ('#' where not white).
struct Surface : GdiTestWindow
{
  using GdiTestWindow::GdiTestWindow;
  std::string picture() const
  {
    int w = 0, h = 0, s = 0;
    const std::uint8_t* bits = odGdiWindowPixels(window, w, h, s);
    std::string out;
    for (int y = 0; y < h; ++y) {
      const std::uint8_t* row = bits + size_t(h - 1 - y) * s;
      for (int x = 0; x < w; ++x) out += (row[3 * x] & row[3 * x + 1] & row[3 * x + 2]) == 0xFF ? '.' : '#';
      out += '\n';
    }
    return out;
  }
};

POINT pt(int x, int y)
{
  POINT p;
  p.x = x, p.y = y;
  return p;
}
}  // namespace

TEST(GdiDraw, LinesLeaveOutTheirEndPixelAndFollowThePen)
{
  Surface s(8, 3);
  HPEN red = CreatePen(PS_SOLID, 1, 0x0000FF);
  HGDIOBJ old = SelectObject(s.dc, red);
  EXPECT_EQ(GetStockObject(BLACK_PEN), old);
  MoveToEx(s.dc, 1, 1, nullptr);
  LineTo(s.dc, 6, 1);
  EXPECT_EQ("........\n.#####..\n........\n", s.picture());
  EXPECT_EQ(0x0000FFu, GetPixel(s.dc, 1, 1));
  EXPECT_EQ(0xFFFFFFu, GetPixel(s.dc, 6, 1));
  // A selected pen cannot be deleted; once replaced it can.
  EXPECT_FALSE(DeleteObject(red));
  EXPECT_EQ(red, GetCurrentObject(s.dc, OBJ_PEN));
  HPEN dotted = CreatePen(PS_DOT, 1, 0);
  EXPECT_EQ(red, SelectObject(s.dc, dotted));
  EXPECT_TRUE(DeleteObject(red));
  MoveToEx(s.dc, 0, 0, nullptr);
  LineTo(s.dc, 8, 0);
  EXPECT_EQ("#.#.#.#.\n", s.picture().substr(0, 9));
  SelectObject(s.dc, GetStockObject(BLACK_PEN));
  EXPECT_TRUE(DeleteObject(dotted));
  // Far beyond the surface: cut to it, nothing drawn outside, no time spent out there.
  MoveToEx(s.dc, -2000000000, 2, nullptr);
  LineTo(s.dc, 2000000000, 2);
  EXPECT_EQ("########\n", s.picture().substr(18));
}

TEST(GdiDraw, WidePensDrawTheirWidthWithTheirCaps)
{
  Surface s(12, 7);
  LOGBRUSH brush;
  brush.lbColor = 0;
  HPEN flat = ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT, 3, &brush, 0, nullptr);
  SelectObject(s.dc, flat);
  MoveToEx(s.dc, 3, 3, nullptr);
  LineTo(s.dc, 8, 3);
  EXPECT_EQ("............\n............\n...#####....\n...#####....\n...#####....\n............\n............\n",
            s.picture());
  HPEN round = CreatePen(PS_SOLID, 3, 0);
  SelectObject(s.dc, round);
  DeleteObject(flat);
  MoveToEx(s.dc, 3, 3, nullptr);
  LineTo(s.dc, 8, 3);
  // Round ends reach half the width beyond both points.
  EXPECT_EQ('#', s.picture()[3 * 13 + 2]);
  EXPECT_EQ('#', s.picture()[3 * 13 + 9]);
  SelectObject(s.dc, GetStockObject(BLACK_PEN));
  DeleteObject(round);
}

TEST(GdiDraw, PolygonsFillUnderTheFillModeThenTakeTheirOutline)
{
  Surface s(9, 9);
  SelectObject(s.dc, GetStockObject(NULL_PEN));
  HBRUSH black = CreateSolidBrush(0);
  SelectObject(s.dc, black);
  // An outer square and an inner one running the same way.
  const POINT points[] = {pt(0, 0), pt(9, 0), pt(9, 9), pt(0, 9), pt(3, 3), pt(6, 3), pt(6, 6), pt(3, 6)};
  const int counts[] = {4, 4};
  EXPECT_EQ(ALTERNATE, GetPolyFillMode(s.dc));
  PolyPolygon(s.dc, points, counts, 2);
  EXPECT_EQ("#########\n#########\n#########\n###...###\n###...###\n###...###\n#########\n#########\n#########\n",
            s.picture());
  SetPolyFillMode(s.dc, WINDING);
  PolyPolygon(s.dc, points, counts, 2);
  EXPECT_EQ(std::string(9, '#') + "\n", s.picture().substr(40, 10));
  // A hollow brush leaves the inside; the pen draws the closed outline.
  Surface t(5, 5);
  SelectObject(t.dc, GetStockObject(NULL_BRUSH));
  const POINT square[] = {pt(0, 0), pt(4, 0), pt(4, 4), pt(0, 4)};
  Polygon(t.dc, square, 4);
  EXPECT_EQ("#####\n#...#\n#...#\n#...#\n#####\n", t.picture());
  SelectObject(s.dc, GetStockObject(WHITE_BRUSH));
  EXPECT_TRUE(DeleteObject(black));
}

TEST(GdiDraw, BrushesPaintSolidHatchedAndPatterned)
{
  Surface s(8, 8);
  SelectObject(s.dc, GetStockObject(NULL_PEN));
  const POINT square[] = {pt(0, 0), pt(8, 0), pt(8, 8), pt(0, 8)};
  LOGBRUSH hatch;
  hatch.lbStyle = BS_HATCHED;
  hatch.lbHatch = HS_HORIZONTAL;
  HBRUSH h = CreateBrushIndirect(&hatch);
  SelectObject(s.dc, h);
  SetBkColor(s.dc, 0x00FF00);
  EXPECT_EQ(OPAQUE, SetBkMode(s.dc, TRANSPARENT));
  Polygon(s.dc, square, 4);
  EXPECT_EQ("########\n........\n", s.picture().substr(0, 18));  // the background left alone
  SetBkMode(s.dc, OPAQUE);
  Polygon(s.dc, square, 4);
  EXPECT_EQ(0x00FF00u, GetPixel(s.dc, 3, 3));
  EXPECT_EQ(0u, GetPixel(s.dc, 3, 0));
  // Pattern bits: 0 in the text colour, 1 in the background colour.
  const std::uint16_t rows[8] = {0x0F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  HBITMAP bits = CreateBitmap(8, 8, 1, 1, rows);
  LOGBRUSH pattern;
  pattern.lbStyle = BS_PATTERN;
  pattern.lbHatch = reinterpret_cast<std::uintptr_t>(bits);
  HBRUSH p = CreateBrushIndirect(&pattern);
  EXPECT_TRUE(DeleteObject(bits));  // the brush keeps a copy
  SelectObject(s.dc, p);
  DeleteObject(h);
  SetTextColor(s.dc, 0xFF0000);
  Polygon(s.dc, square, 4);
  EXPECT_EQ(0xFF0000u, GetPixel(s.dc, 0, 0));
  EXPECT_EQ(0x00FF00u, GetPixel(s.dc, 4, 0));
  EXPECT_EQ(0x00FF00u, GetPixel(s.dc, 0, 1));
  SelectObject(s.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(p);
}

TEST(GdiDraw, TheClipNarrowsAndSaveAndRestoreBringItBack)
{
  Surface s(6, 6);
  RECT all;
  all.right = 6, all.bottom = 6;
  HBRUSH black = CreateSolidBrush(0);
  EXPECT_EQ(1, SaveDC(s.dc));
  EXPECT_EQ(2, IntersectClipRect(s.dc, 1, 1, 3, 4));
  FillRect(s.dc, &all, black);
  EXPECT_EQ("......\n.##...\n.##...\n.##...\n......\n......\n", s.picture());
  // A path made the clip: a triangle, within the rectangle before it.
  EXPECT_EQ(2, SaveDC(s.dc));
  BeginPath(s.dc);
  const POINT triangle[] = {pt(0, 0), pt(6, 0), pt(0, 6)};
  Polygon(s.dc, triangle, 3);
  EndPath(s.dc);
  EXPECT_TRUE(SelectClipPath(s.dc, RGN_AND));
  EXPECT_TRUE(RestoreDC(s.dc, 2));
  EXPECT_TRUE(RestoreDC(s.dc, -1));
  EXPECT_FALSE(RestoreDC(s.dc, 1));  // nothing saved any more
  Surface t(6, 6);
  BeginPath(t.dc);
  Polygon(t.dc, triangle, 3);
  EndPath(t.dc);
  SelectClipPath(t.dc, RGN_AND);
  FillRect(t.dc, &all, black);
  EXPECT_EQ("#####.\n####..\n###...\n##....\n#.....\n......\n", t.picture());
  FillRect(s.dc, &all, black);
  EXPECT_EQ(std::string(6, '#') + "\n", s.picture().substr(0, 7));
  DeleteObject(black);
}

TEST(GdiDraw, BlockTransfersAndAndOrThroughTheClip)
{
  Surface dst(2, 1), src(2, 1);
  SetPixel(src.dc, 0, 0, 0x0000FF);
  SetPixel(src.dc, 1, 0, 0x00FF00);
  SetPixel(dst.dc, 0, 0, 0x00FFFF);
  SetPixel(dst.dc, 1, 0, 0x000000);
  Surface keep(2, 1);
  BitBlt(keep.dc, 0, 0, 2, 1, dst.dc, 0, 0, SRCCOPY);
  BitBlt(dst.dc, 0, 0, 2, 1, src.dc, 0, 0, SRCAND);
  EXPECT_EQ(0x0000FFu, GetPixel(dst.dc, 0, 0));
  EXPECT_EQ(0u, GetPixel(dst.dc, 1, 0));
  BitBlt(dst.dc, 0, 0, 2, 1, src.dc, 0, 0, SRCPAINT);
  EXPECT_EQ(0x00FF00u, GetPixel(dst.dc, 1, 0));
  IntersectClipRect(keep.dc, 1, 0, 2, 1);
  BitBlt(keep.dc, 0, 0, 2, 1, src.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(0x00FFFFu, GetPixel(keep.dc, 0, 0));
  EXPECT_EQ(0x00FF00u, GetPixel(keep.dc, 1, 0));
}

// Sections of every depth: what is drawn reads back as the depth keeps it (five bits of each
// colour at 16 bits, the nearest colour-table entry below), the bits hold it in the section's
// layout, and a block transfer from a 24-bit surface maps its colours the same way.
TEST(GdiDraw, SectionsOfEveryDepthKeepWhatIsDrawnInTheirOwnLayout)
{
  struct Case
  {
    int depth;
    int scanLineSize;        // for 5 pixels
    COLORREF drawn, readBack;
    std::uint8_t firstByte;  // of the bottom row after pixel 0 is drawn
  };
  // A table of black, white, red and a dark green: red comes back as red, a near red as red.
  const Case cases[] = {{1, 4, 0xFFFFFF, 0xFFFFFF, 0x80}, {2, 4, 0x0000F0, 0x0000FF, 0x80},
                        {4, 4, 0x0000F0, 0x0000FF, 0x20}, {8, 8, 0x006000, 0x008000, 0x03},
                        {16, 12, 0x0000FF, 0x0000FF, 0x00}, {24, 16, 0x123456, 0x123456, 0x12},
                        {32, 20, 0x123456, 0x123456, 0x12}};
  PALETTEENTRY entries[4];
  entries[1].peRed = entries[1].peGreen = entries[1].peBlue = 0xFF;
  entries[2].peRed = 0xFF;
  entries[3].peGreen = 0x80;
  HPALETTE palette = CreatePalette(entries, 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectPalette(dc, palette, 0);
    BITMAPINFO info = odGdiRgbInfo(5, 2);
    info.bmiHeader.biBitCount = std::uint16_t(c.depth);
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(dc, &info, c.depth < 16 ? DIB_PAL_COLORS : DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(nullptr, section);
    HGDIOBJ old = SelectObject(dc, section);
    BITMAP b;
    ASSERT_EQ(int(sizeof(b)), GetObject(section, int(sizeof(b)), &b));
    EXPECT_EQ(c.depth, b.bmBitsPixel);
    EXPECT_EQ(c.scanLineSize, b.bmWidthBytes);
    RGBQUAD table[4];
    EXPECT_EQ(c.depth < 16 ? std::min(4u, 1u << c.depth) : 0u, GetDIBColorTable(dc, 0, 4, table));
    SetPixel(dc, 0, 1, c.drawn);
    EXPECT_EQ(c.readBack, GetPixel(dc, 0, 1));
    EXPECT_EQ(c.firstByte, static_cast<const std::uint8_t*>(bits)[0]);
    int w = 0, h = 0, s = 0;
    EXPECT_EQ(c.depth == 24, odGdiSelectedBits(dc, w, h, s) != nullptr);  // 24-bit surfaces only
    // A transfer from a 24-bit window: the depth keeps the colour as drawing keeps it.
    Surface from(5, 2);
    SetPixel(from.dc, 4, 0, c.drawn);
    EXPECT_EQ(1, BitBlt(dc, 0, 0, 5, 2, from.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(c.readBack, GetPixel(dc, 4, 0));
    EXPECT_EQ(0xFFFFFFu, GetPixel(dc, 0, 0));
    SelectObject(dc, old);
    SelectPalette(dc, nullptr, 0);
    EXPECT_EQ(1, DeleteObject(section));
    DeleteDC(dc);
  }
  // A new colour table changes what the indexes mean.
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO info = odGdiRgbInfo(2, 1);
  info.bmiHeader.biBitCount = 8;
  HBITMAP section = CreateDIBSection(dc, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
  SelectObject(dc, section);
  EXPECT_EQ(0u, GetPixel(dc, 1, 0));  // black until the table is set
  RGBQUAD blue;
  blue.rgbBlue = 0xFF;
  EXPECT_EQ(1u, SetDIBColorTable(dc, 0, 1, &blue));
  EXPECT_EQ(0xFF0000u, GetPixel(dc, 1, 0));
  EXPECT_EQ(0u, SetDIBColorTable(dc, 256, 1, &blue));
  info.bmiHeader.biBitCount = 12;
  EXPECT_EQ(nullptr, CreateDIBSection(dc, &info, DIB_RGB_COLORS, nullptr, nullptr, 0));
  DeleteDC(dc);
  DeleteObject(section);
  DeleteObject(palette);
}

TEST(GdiDraw, PolyDrawPathsFillUnderTheFillModeAndStrokeTheirFigures)
{
  // Two squares, one inside the other, as a path of lines: alternate fill leaves the hole.
  Surface s(9, 9);
  SelectObject(s.dc, GetStockObject(NULL_PEN));
  HBRUSH black = CreateSolidBrush(0);
  SelectObject(s.dc, black);
  const POINT points[] = {pt(0, 0), pt(9, 0), pt(9, 9), pt(0, 9), pt(3, 3), pt(6, 3), pt(6, 6), pt(3, 6)};
  const std::uint8_t types[] = {PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE,
                                PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE};
  EXPECT_FALSE(StrokeAndFillPath(s.dc));  // no path yet
  ASSERT_TRUE(BeginPath(s.dc));
  ASSERT_TRUE(PolyDraw(s.dc, points, types, 8));
  EXPECT_EQ(std::string::npos, s.picture().find('#'));  // a path draws nothing while recorded
  ASSERT_TRUE(EndPath(s.dc));
  ASSERT_TRUE(StrokeAndFillPath(s.dc));
  EXPECT_EQ("#########\n#########\n#########\n###...###\n###...###\n###...###\n#########\n#########\n#########\n",
            s.picture());
  EXPECT_FALSE(StrokeAndFillPath(s.dc));  // the path is used up

  // A Bézier run bulges past its chord; the pen outlines the closed figure.
  Surface t(12, 12);
  SelectObject(t.dc, GetStockObject(NULL_BRUSH));
  const POINT curve[] = {pt(1, 10), pt(1, 0), pt(10, 0), pt(10, 10)};
  const std::uint8_t curveTypes[] = {PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO | PT_CLOSEFIGURE};
  BeginPath(t.dc);
  ASSERT_TRUE(PolyDraw(t.dc, curve, curveTypes, 4));
  EndPath(t.dc);
  StrokeAndFillPath(t.dc);
  const std::string picture = t.picture();
  EXPECT_EQ('#', picture[size_t(3 * 13 + 5)]) << picture;   // the curve's top, near y 2.5
  EXPECT_EQ('.', picture[size_t(6 * 13 + 5)]) << picture;   // hollow inside
  EXPECT_EQ('#', picture[size_t(10 * 13 + 5)]) << picture;  // the closing line

  // Bad point types and short Bézier runs are refused; nothing is drawn.
  const std::uint8_t bad[] = {PT_MOVETO, 3 << 3, PT_LINETO, PT_LINETO};
  EXPECT_FALSE(PolyDraw(t.dc, curve, bad, 4));
  const std::uint8_t shortRun[] = {PT_MOVETO, PT_LINETO, PT_BEZIERTO, PT_BEZIERTO};
  EXPECT_FALSE(PolyDraw(t.dc, curve, shortRun, 4));
  SelectObject(s.dc, GetStockObject(WHITE_BRUSH));
  EXPECT_TRUE(DeleteObject(black));
}

TEST(GdiDraw, TheWorldTransformNeedsTheAdvancedModeAndTheIdentityToLeaveIt)
{
  Surface s(2, 2);
  XFORM turn;
  turn.eM11 = 0, turn.eM12 = -1, turn.eM21 = 1, turn.eM22 = 0, turn.eDx = 5;
  EXPECT_FALSE(SetWorldTransform(s.dc, &turn));
  EXPECT_EQ(GM_COMPATIBLE, SetGraphicsMode(s.dc, GM_ADVANCED));
  EXPECT_TRUE(SetWorldTransform(s.dc, &turn));
  XFORM flat;
  flat.eM11 = 1, flat.eM12 = 2, flat.eM21 = 2, flat.eM22 = 4;  // cannot be undone
  EXPECT_FALSE(SetWorldTransform(s.dc, &flat));
  EXPECT_EQ(0, SetGraphicsMode(s.dc, GM_COMPATIBLE));
  EXPECT_TRUE(ModifyWorldTransform(s.dc, nullptr, MWT_IDENTITY));
  EXPECT_EQ(GM_ADVANCED, SetGraphicsMode(s.dc, GM_COMPATIBLE));
  EXPECT_EQ(TA_TOP, SetTextAlign(s.dc, TA_BASELINE));
  EXPECT_EQ(0, SetTextCharacterExtra(s.dc, 3));
  EXPECT_EQ(3, GetTextCharacterExtra(s.dc));
}

// A stretched copy takes, for each destination pixel, the source pixel under its centre; a
// destination rectangle far larger than the surface is walked only where it meets the surface.
TEST(GdiDraw, StretchBltScalesTheSourceToTheDestination)
{
  Surface src(2, 1), dst(8, 3);
  SetPixel(src.dc, 0, 0, 0x0000FF);
  SetPixel(src.dc, 1, 0, 0x00FF00);
  ASSERT_TRUE(StretchBlt(dst.dc, 1, 1, 6, 2, src.dc, 0, 0, 2, 1, SRCCOPY));
  EXPECT_EQ("........\n.######.\n.######.\n", dst.picture());
  EXPECT_EQ(0x0000FFu, GetPixel(dst.dc, 3, 1));
  EXPECT_EQ(0x00FF00u, GetPixel(dst.dc, 4, 2));
  EXPECT_FALSE(StretchBlt(dst.dc, 0, 0, -2, 1, src.dc, 0, 0, 2, 1, SRCCOPY));
  // Two source pixels over two thousand million destination columns: the split lands where the
  // halves meet, here beyond the surface, so the surface takes the first pixel only.
  ASSERT_TRUE(StretchBlt(dst.dc, 0, 0, 2000000000, 1, src.dc, 0, 0, 2, 1, SRCCOPY));
  EXPECT_EQ(0x0000FFu, GetPixel(dst.dc, 7, 0));
}
