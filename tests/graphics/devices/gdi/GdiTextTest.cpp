// TrueType text through GDI fonts: the layer's fonts, placement and ExtTextOutW (glyphs filled
// from the baseline, turned by the escapement), and the GDI output stage's text: upright text
// without a world transform, mirrored and turned text with one, too small a font as a box,
// advances evened out to the text's advance, and glyph outlines drawn as paths.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include "geometry/OdGePoint2d.h"
#include "graphics/devices/gdi/ExGiGDIGeometry.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "platform/ttgdi/GdiText.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/font/OdFont.h"
#include "tests/platform/gdi/GdiTestWindow.h"
#include "tests/platform/gdi/TestMetafiles.h"

using namespace OdGdi;

namespace gdi_text_test
{
typedef GdiTestWindow TextSurface;

// The box of the pixels that are not white, and whether all of them have the colour.
struct Ink
{
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
  size_t count = 0;
  bool oneColour = true;
};
Ink inkOf(HDC dc, int w, int h, COLORREF colour)
{
  Ink ink;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      if (c == 0xFFFFFF) continue;
      ++ink.count;
      ink.oneColour = ink.oneColour && c == colour;
      ink.x0 = std::min(ink.x0, x), ink.x1 = std::max(ink.x1, x);
      ink.y0 = std::min(ink.y0, y), ink.y1 = std::max(ink.y1, y);
    }
  return ink;
}

LOGFONTW request(int height, int escapement = 0)
{
  LOGFONTW lf;
  lf.height = height;
  lf.escapement = lf.orientation = escapement;
  const std::u16string face = u"DejaVu Sans";
  std::copy(face.begin(), face.end(), lf.faceName);
  return lf;
}

// A font with the measures of a TrueType face: text size 1 is the height above the baseline.
class MeasuredFont : public OdFont
{
public:
  OdResult loadFromStream(OdStreamBuf*) override { return eOk; }
  OdResult emitCharGeometry(OdUInt16, OdGePoint2d& advance, OdGiConveyorGeometry*, const OdCharDrawProps&) override
  {
    advance.set(0.6, 0.0);
    return eOk;
  }
  OdResult drawChar(OdUInt16, OdGePoint2d& advance, OdGiCommonDraw*, const OdCharDrawProps&) override
  {
    advance.set(0.6, 0.0);
    return eOk;
  }
  double aboveHeight() const override { return 1.0; }
  double belowDepth() const override { return -0.25; }
  double fullHeight() const override { return 1.25; }
  double averageWidth() const override { return 0.6; }
  OdInt32 listCharacters(OdArray<OdUInt16>&) const override { return 0; }
  bool containsChar(OdUInt16) const override { return true; }
};

class GdiText : public ::testing::Test
{
protected:
  void SetUp() override
  {
    LOGFONTW lf = request(20);
    HFONT probe = CreateFontIndirectW(&lf);
    if (!probe) GTEST_SKIP() << "no TrueType face installed";
    DeleteObject(probe);
  }
};

// The output stage on a white window, palette entry 0 black, drawing in red.
struct TextStage
{
  TextSurface surface;
  ExGiGDIGeometry geometry;
  OdStaticRxObject<MeasuredFont> font;
  OdGiTextStyle style;
  TextStage(int w, int h) : surface(w, h)
  {
    const OdUInt32 palette[] = {0x000000};
    geometry.setPalette(palette, 1);
    geometry.setOutputRect(OdGsDeviceRect(0, h, w, 0));
    geometry.attachDc(surface.dc);
    geometry.setColor(0x0000FF);
    geometry.selectPenAndBrush();
    style.setTrueTypeFont(OD_T("DejaVu Sans"), false, false, 0, 34);
    style.setFont(&font);
    style.setFontsLoaded(true);
  }
  ~TextStage() { geometry.detachDc(); }
  void draw(const OdGePoint3d& at, const OdGeVector3d& u, const OdGeVector3d& v, const OdGeVector3d& advance,
            const OdChar* text)
  {
    geometry.drawTrueTypeText(at, u, v, advance, text, -1, true, style);
  }
};
}  // namespace gdi_text_test
using namespace gdi_text_test;

TEST_F(GdiText, ExtTextOutFillsTheGlyphsFromTheBaselineTurnedByTheEscapement)
{
  TextSurface s(120, 120);
  LOGFONTW lf = request(40);
  HFONT font = CreateFontIndirectW(&lf);
  ASSERT_NE(nullptr, font);
  EXPECT_FALSE(ExtTextOutW(s.dc, 10, 50, 0, nullptr, u"H", 1, nullptr));  // the stock font has no face
  HGDIOBJ previous = SelectObject(s.dc, font);
  ASSERT_NE(nullptr, previous);
  EXPECT_EQ(font, GetCurrentObject(s.dc, OBJ_FONT));
  SetTextColor(s.dc, 0x0000FF);
  SetTextAlign(s.dc, TA_BASELINE);
  ASSERT_TRUE(ExtTextOutW(s.dc, 10, 50, 0, nullptr, u"H", 1, nullptr));
  Ink ink = inkOf(s.dc, 120, 120, 0x0000FF);
  ASSERT_GT(ink.count, 50u);
  EXPECT_TRUE(ink.oneColour);
  platform::ttgdi::TextMetric tm;
  ASSERT_TRUE(GetTextMetricsW(s.dc, &tm));
  EXPECT_EQ(40, tm.height);
  EXPECT_EQ(49, ink.y1);  // standing on the baseline
  // A capital: within the ascent, more than half of it high.
  EXPECT_GE(ink.y0, 50 - tm.ascent);
  EXPECT_LT(ink.y0, 50 - tm.ascent / 2);
  const int capital = 50 - ink.y0;
  EXPECT_GE(ink.x0, 10);
  EXPECT_LT(ink.x1, 10 + 30);

  // Turned a quarter to the left, the same capital stands on its side, left of the baseline.
  TextSurface t(120, 120);
  LOGFONTW turned = request(40, 900);
  HFONT side = CreateFontIndirectW(&turned);
  ASSERT_NE(nullptr, side);
  SelectObject(t.dc, side);
  SetTextAlign(t.dc, TA_BASELINE);
  ASSERT_TRUE(ExtTextOutW(t.dc, 60, 100, 0, nullptr, u"H", 1, nullptr));
  ink = inkOf(t.dc, 120, 120, 0);
  ASSERT_GT(ink.count, 50u);
  EXPECT_EQ(59, ink.x1);
  EXPECT_EQ(60 - capital, ink.x0);
  EXPECT_LE(ink.y1, 100);
  EXPECT_GT(ink.y0, 100 - 30);

  SelectObject(s.dc, previous);
  SelectObject(t.dc, previous);
  EXPECT_TRUE(DeleteObject(font));
  EXPECT_TRUE(DeleteObject(side));
}

TEST_F(GdiText, PlacementAnswersOneGlyphAndAdvanceACharacterWithTheExtra)
{
  TextSurface s(4, 4);
  LOGFONTW lf = request(40);
  HFONT font = CreateFontIndirectW(&lf);
  HGDIOBJ previous = SelectObject(s.dc, font);
  int dx[3] = {};
  char16_t glyphs[3] = {};
  GCP_RESULTSW results;
  results.lpDx = dx;
  results.lpGlyphs = glyphs;
  results.nGlyphs = 3;
  const DWORD placed = GetCharacterPlacementW(s.dc, u"HiH", 3, 0, &results, 0);
  EXPECT_EQ(3u, results.nGlyphs);
  EXPECT_EQ(DWORD(dx[0] + dx[1] + dx[2]), placed & 0xFFFF);
  EXPECT_EQ(40u, placed >> 16);
  EXPECT_EQ(dx[0], dx[2]);
  EXPECT_GT(dx[0], dx[1]);  // a capital H is wider than an i
  EXPECT_NE(0, glyphs[0]);
  EXPECT_EQ(glyphs[0], glyphs[2]);
  SetTextCharacterExtra(s.dc, 5);
  const DWORD wider = GetCharacterPlacementW(s.dc, u"HiH", 3, 0, &results, 0);
  EXPECT_EQ((placed & 0xFFFF) + 15, wider & 0xFFFF);
  EXPECT_EQ(0u, GetFontLanguageInfo(s.dc) & GCP_GLYPHSHAPE);
  SelectObject(s.dc, previous);
  DeleteObject(font);
  EXPECT_EQ(GCP_ERROR, GetFontLanguageInfo(s.dc));
}

TEST_F(GdiText, UprightTextIsDrawnFromItsBaselineAndItsAdvanceIsKept)
{
  // u along +x, v up the screen: no world transform, escapement 0.
  TextStage a(200, 60);
  a.draw(OdGePoint3d(10, 40, 0), OdGeVector3d(20, 0, 0), OdGeVector3d(0, -20, 0), OdGeVector3d(60, 0, 0), u"HHHH");
  const Ink narrow = inkOf(a.surface.dc, 200, 60, 0x0000FF);
  ASSERT_GT(narrow.count, 100u);
  EXPECT_TRUE(narrow.oneColour);
  EXPECT_EQ(39, narrow.y1);
  // The font's cell is the text size times its full height over the height above the baseline
  // (25 pixels): a capital within the 20 pixels above the baseline.
  EXPECT_GE(narrow.y0, 40 - 20);
  EXPECT_LT(narrow.y0, 40 - 12);
  EXPECT_GE(narrow.x0, 10);
  // The same text with a longer advance spreads its characters over it.
  TextStage b(200, 60);
  b.draw(OdGePoint3d(10, 40, 0), OdGeVector3d(20, 0, 0), OdGeVector3d(0, -20, 0), OdGeVector3d(120, 0, 0), u"HHHH");
  const Ink wide = inkOf(b.surface.dc, 200, 60, 0x0000FF);
  // 60 pixels more, shared by the four advances: the last character starts 45 further on.
  EXPECT_NEAR(narrow.x1 + 45, wide.x1, 1);
  EXPECT_EQ(narrow.count, wide.count);
}

TEST_F(GdiText, MirroredAndTurnedTextGoThroughTheWorldTransform)
{
  // v pointing down the screen: the glyphs hang below the baseline.
  TextStage m(120, 80);
  m.draw(OdGePoint3d(10, 30, 0), OdGeVector3d(20, 0, 0), OdGeVector3d(0, 20, 0), OdGeVector3d(30, 0, 0), u"HH");
  const Ink mirrored = inkOf(m.surface.dc, 120, 80, 0x0000FF);
  ASSERT_GT(mirrored.count, 50u);
  EXPECT_GE(mirrored.y0, 29);
  EXPECT_LE(mirrored.y1, 30 + 20);
  EXPECT_GT(mirrored.y1, 30 + 12);
  EXPECT_EQ(GM_COMPATIBLE, GetGraphicsMode(m.surface.dc));  // left as it was
  // u up the screen, v to the left: the text runs upwards, standing left of its baseline.
  TextStage t(80, 120);
  t.draw(OdGePoint3d(50, 100, 0), OdGeVector3d(0, -20, 0), OdGeVector3d(-20, 0, 0), OdGeVector3d(0, -30, 0), u"HH");
  const Ink turned = inkOf(t.surface.dc, 80, 120, 0x0000FF);
  ASSERT_GT(turned.count, 50u);
  EXPECT_LE(turned.x1, 50);
  EXPECT_GE(turned.x0, 50 - 20);
  EXPECT_LT(turned.x0, 50 - 12);
  EXPECT_LE(turned.y1, 100);
  EXPECT_GE(turned.y0, 100 - 40);
  // Slanted: u and v not perpendicular; the top of the glyphs leans right.
  TextStage o(120, 60);
  o.draw(OdGePoint3d(10, 40, 0), OdGeVector3d(20, 0, 0), OdGeVector3d(8, -20, 0), OdGeVector3d(30, 0, 0), u"l");
  const Ink slanted = inkOf(o.surface.dc, 120, 60, 0x0000FF);
  ASSERT_GT(slanted.count, 10u);
  int topLeft = 1 << 20, bottomLeft = 1 << 20;
  for (int x = 0; x < 120; ++x) {
    if (GetPixel(o.surface.dc, x, slanted.y0 + 1) != 0xFFFFFF) topLeft = std::min(topLeft, x);
    if (GetPixel(o.surface.dc, x, slanted.y1 - 1) != 0xFFFFFF) bottomLeft = std::min(bottomLeft, x);
  }
  EXPECT_GT(topLeft, bottomLeft + 4);
}

TEST_F(GdiText, TooSmallAFontGivesAFilledBoxAndNothingGivesNothing)
{
  // A text size of 3 pixels gives a cell of 4 (below 5): a box 3 high, 1.8 pixels a character.
  TextStage s(40, 20);
  s.draw(OdGePoint3d(10, 10, 0), OdGeVector3d(3, 0, 0), OdGeVector3d(0, -3, 0), OdGeVector3d(9, 0, 0), u"HHHHH");
  const Ink box = inkOf(s.surface.dc, 40, 20, 0x0000FF);
  EXPECT_TRUE(box.oneColour);
  EXPECT_EQ(7, box.y0);
  EXPECT_EQ(10, box.y1);  // the outline's bottom row with the pen
  EXPECT_EQ(10, box.x0);
  EXPECT_EQ(19, box.x1);
  // Empty texts and vectors without length draw nothing.
  TextStage e(40, 20);
  e.draw(OdGePoint3d(10, 10, 0), OdGeVector3d(20, 0, 0), OdGeVector3d(0, -20, 0), OdGeVector3d(9, 0, 0), u"");
  e.draw(OdGePoint3d(10, 10, 0), OdGeVector3d(0, 0, 5), OdGeVector3d(0, -20, 0), OdGeVector3d(9, 0, 0), u"H");
  EXPECT_EQ(0u, inkOf(e.surface.dc, 40, 20, 0x0000FF).count);
}

TEST_F(GdiText, ALongTextIsPlacedWholeAndGlyphOutlinesAreFilledPaths)
{
  // 101 characters: the placement takes buffers of its own and places every one.
  TextStage s(400, 30);
  const std::u16string text(101, u'l');
  s.draw(OdGePoint3d(0, 20, 0), OdGeVector3d(10, 0, 0), OdGeVector3d(0, -10, 0), OdGeVector3d(303, 0, 0),
         text.c_str());
  const Ink ink = inkOf(s.surface.dc, 400, 30, 0x0000FF);
  EXPECT_NEAR(300, ink.x1, 3);
  // A glyph outline with path types: a square with a square hole, filled alternately.
  TextStage g(12, 12);
  const OdGePoint3d points[] = {OdGePoint3d(1, 1, 0), OdGePoint3d(11, 1, 0), OdGePoint3d(11, 11, 0),
                                OdGePoint3d(1, 11, 0), OdGePoint3d(4, 4, 0),  OdGePoint3d(8, 4, 0),
                                OdGePoint3d(8, 8, 0),  OdGePoint3d(4, 8, 0)};
  const OdUInt8 types[] = {PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE,
                           PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE};
  const OdInt32 faces[] = {4, 0, 1, 2, 3, -4, 4, 5, 6, 7};
  g.geometry.emitTrueTypeOutline(8, points, 10, faces, types, nullptr);
  EXPECT_EQ(0x0000FFu, GetPixel(g.surface.dc, 2, 2));
  EXPECT_EQ(0xFFFFFFu, GetPixel(g.surface.dc, 6, 6));
  EXPECT_EQ(0x0000FFu, GetPixel(g.surface.dc, 4, 6));  // the hole's outline, with the pen
  EXPECT_EQ(ALTERNATE, GetPolyFillMode(g.surface.dc));
}

// The texts of metafiles: a Windows metafile's font (in its logical units, half size as played)
// and text from the baseline, and an enhanced metafile's wide-character text with its advances;
// the context's font is its own again afterwards.
TEST_F(GdiText, MetafileTextsAreDrawnWithTheirFonts)
{
  using namespace test_metafiles;
  Bytes kind(8, 0), face(32, 0);
  const std::string name = "DejaVu Sans";
  std::copy(name.begin(), name.end(), face.begin());
  kind.insert(kind.end(), face.begin(), face.end());
  Bytes text = {'H', 'H'};
  for (int v : {100, 20}) put16(text, std::uint32_t(v));  // y, x
  Wmf wmf(200);
  wmf.record(0x02FB, {-40, 0, 0, 0, 400}, kind)  // a font 40 units high, into slot 0
      .record(0x012D, {0})
      .record(0x0209, {0x00FF, 0})  // text colour red
      .record(0x012E, {24})         // from the baseline
      .record(0x0521, {2}, text);
  const Bytes bytes = wmf.end();
  TextSurface s(100, 100);
  const HGDIOBJ font = GetCurrentObject(s.dc, OBJ_FONT);
  HENHMETAFILE mf = SetWinMetaFileBits(UINT(bytes.size()), bytes.data(), s.dc, nullptr);
  ASSERT_NE(nullptr, mf);
  RECT r;
  r.right = r.bottom = 100;
  ASSERT_TRUE(PlayEnhMetaFile(s.dc, mf, &r));
  DeleteEnhMetaFile(mf);
  Ink ink = inkOf(s.dc, 100, 100, 0x0000FF);
  ASSERT_GT(ink.count, 50u);
  EXPECT_TRUE(ink.oneColour);
  EXPECT_GE(ink.x0, 10);
  EXPECT_LE(ink.x0, 13);
  EXPECT_GT(ink.x1, 20);
  EXPECT_LE(ink.y1, 50);  // above the baseline
  EXPECT_GE(ink.y0, 32);  // a capital of a 20-pixel font
  EXPECT_LE(ink.y0, 40);
  EXPECT_EQ(font, GetCurrentObject(s.dc, OBJ_FONT));

  // 2 x 1 cm on 1 pixel a millimetre, played 1:1: the font (slot 1, 10 pixels), its selection,
  // then "HH" at (2, 2) from the top with the second character 12 pixels on.
  Emf emf(2000, 1000);
  Bytes logFont;
  for (std::int32_t w : {-10, 0, 0, 0, 400}) put32(logFont, std::uint32_t(w));
  for (int i = 0; i < 8; ++i) logFont.push_back(0);
  for (char16_t c : std::u16string(u"DejaVu Sans")) put16(logFont, c);
  logFont.resize(92, 0);
  put32(emf.bytes, 82), put32(emf.bytes, 12 + 92), put32(emf.bytes, 1);
  emf.bytes.insert(emf.bytes.end(), logFont.begin(), logFont.end());
  ++emf.records;
  emf.record(37, {1});
  // bounds, mode, scales, point, count, string offset, options, rectangle, advances offset
  emf.record(84, {0, 0, 0, 0, 1, 0, 0, 2, 2, 2, 84, 0, 0, 0, 0, 0, 76, 12, 12, 'H' | ('H' << 16)});
  const Bytes enhanced = emf.end();
  TextSurface e(20, 10);
  mf = SetEnhMetaFileBits(UINT(enhanced.size()), enhanced.data());
  ASSERT_NE(nullptr, mf);
  r.right = 20, r.bottom = 10;
  ASSERT_TRUE(PlayEnhMetaFile(e.dc, mf, &r));
  DeleteEnhMetaFile(mf);
  ink = inkOf(e.dc, 20, 10, 0x000000);
  EXPECT_GT(ink.count, 10u);
  EXPECT_TRUE(ink.oneColour);
  EXPECT_GE(ink.x0, 2);
  EXPECT_GE(ink.x1, 15);  // the second character 12 pixels on
}

