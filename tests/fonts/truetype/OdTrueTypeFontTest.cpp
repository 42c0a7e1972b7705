/*
 * Checks TrueType text on real faces: matching, advances, outlines, curve quality, simulated
 * styles, linked faces and font files opened by path. Most tests open a face, send characters to a
 * recording sink or draw context, and compare the recorded calls with the font's cached glyph or
 * with FreeType reading the same bytes. The cached glyph is shared state that later requests at
 * another quality can rebuild, so the order of calls matters. Installed faces differ between
 * machines, so tests that need a certain face look for it first and skip without it.
 */
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

#include "fonts/table/OdFontTable.h"
#include "fonts/truetype/OdTrueTypeFontWin.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "tests/fonts/truetype/TrueTypeTestSupport.h"

namespace {
const OdUInt32 kBold = OdTrueTypeFontDescriptor::kBold;
const OdUInt32 kItalic = OdTrueTypeFontDescriptor::kItalic;

// Advances and the capital A's top in font units, read with FreeType from the file itself.
struct FreeTypeFace
{
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  explicit FreeTypeFace(const std::vector<unsigned char>& file)
  {
    // If either step fails, face stays null, and the tests assert on it before they measure.
    // FreeType reads the caller's bytes in place, so the vector must outlive this object.
    if (FT_Init_FreeType(&library) == 0)
      FT_New_Memory_Face(library, file.data(), FT_Long(file.size()), 0, &face);
  }
  ~FreeTypeFace()
  {
    // The face goes first: closing the library destroys the faces it still owns, and releasing one
    // afterwards would touch freed memory.
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
  double advance(char16_t c) const
  {
    FT_Fixed a = 0;
    // Unscaled loading gives the advance in whole font units instead of 16.16 fixed point, so a
    // plain conversion is enough.
    FT_Get_Advance(face, FT_Get_Char_Index(face, c), FT_LOAD_NO_SCALE, &a);
    return double(a);
  }
  double top(char16_t c) const
  {
    FT_Load_Glyph(face, FT_Get_Char_Index(face, c), FT_LOAD_NO_SCALE);
    FT_BBox box;
    // This box encloses control points too, so above a curved top it can exceed the outline. The
    // tests ask only for 'A'.
    FT_Outline_Get_CBox(&face->glyph->outline, &box);
    return double(box.yMax);
  }
};

// The advance of a text through the font, one character after the other.
double textAdvance(OdFont& font, const std::u16string& text)
{
  double x = 0.0;
  for (char16_t c : text) {
    OdGePoint2d advance;
    // Each character is measured alone, so no kerning between pairs enters the sum. That matches
    // the FreeType side, which also adds single advances. The null sink asks for the advance
    // without any drawing.
    EXPECT_EQ(font.emitCharGeometry(OdUInt16(c), advance, nullptr, ttProps(50)), eOk);
    x += advance.x;
  }
  return x;
}
}  // namespace

TEST_F(TrueTypeTest, FacesMeasureTextsToTheirFreeTypeAdvances)
{
  const struct
  {
    const char16_t* family;
    OdUInt32 flags;
    const char16_t* text;
  } cases[] = {
      {u"DejaVu Sans", 0, u"Hello, World!"},
      {u"DejaVu Sans", kBold, u"AVAVA Wij 0123"},
      {u"DejaVu Serif", 0, u"The quick brown fox jumps"},
      {u"DejaVu Sans Mono", 0, u"mono;|il1"},
      {u"Liberation Sans", 0, u"Arial-like metrics: 42%"},
      {u"Liberation Sans", kBold | kItalic, u"Bold Italic"},
      {u"Liberation Serif", 0, u"Times-like {serif}"},
      {u"Liberation Mono", 0, u"Courier_like"},
  };
  // Absent families are gathered instead of ending the test, so the installed ones are still
  // checked before the skip is reported.
  std::string missing;
  for (const auto& c : cases) {
    const std::u16string family(c.family);
    if (!faceInstalled(c.family)) {
      missing += std::string(family.begin(), family.end()) + "; ";
      continue;
    }
    SCOPED_TRACE(std::string(family.begin(), family.end()));
    OdTrueTypeFontWinPtr font = openFace(OdString(c.family), c.flags);
    ASSERT_FALSE(font.isNull());
    OdTrueTypeFontSpec spec;
    font->readSpec(spec);
    EXPECT_EQ(spec.typeface(), OdString(c.family));
    EXPECT_EQ(spec.flags() & (kBold | kItalic), c.flags);
    // These families are expected to have real bold and italic faces, so a simulated style here
    // means the wrong face was matched.
    EXPECT_FALSE(font->simulatesBold());
    EXPECT_FALSE(font->simulatesItalic());
    // Glyphs are scaled so that the capital height comes to about 1000 units, whatever the file's
    // own units per em are.
    EXPECT_NEAR(font->aboveHeight(), 1000.0, 5.0);
    EXPECT_LT(font->belowDepth(), 0.0);
    EXPECT_GT(font->averageWidth(), 100.0);
    EXPECT_FALSE(font->isShapeFont());
    EXPECT_EQ(font->getFlags(), OdUInt32(OdFont::kTrueType));

    // The file of the matched face, as FreeType reads it.
    const OdTtfGlyph* a = nullptr;
    // The assignment inside the check only proves that 'A' can be cached; the pointer is not used
    // further.
    ASSERT_NE(a = font->cachedGlyph(u'A'), nullptr);
    // Table 0 stands for the whole font file. A null buffer asks for its size, and the second call
    // with a buffer of that size fetches the bytes.
    OdInt32 bytes = font->fontTableData(0, 0, nullptr, 0);
    ASSERT_GT(bytes, 0);
    std::vector<unsigned char> file(static_cast<size_t>(bytes));
    ASSERT_EQ(font->fontTableData(0, 0, file.data(), OdUInt32(bytes)), bytes);
    FreeTypeFace ft(file);
    ASSERT_NE(ft.face, nullptr);

    const std::u16string text(c.text);
    double expected = 0.0;
    for (char16_t ch : text) expected += ft.advance(ch);
    // Converts font units to the font's own scale. With a capital top of 1500 units and a height
    // of 1000 the factor is 0.667, so an advance of 1200 becomes 800.
    const double scale = font->aboveHeight() / ft.top(u'A');
    expected *= scale;
    // For the 13 characters of the first text the tolerance is 6.5 units for rounding plus 0.15
    // percent of the expected length.
    const double measured = textAdvance(*font, text);
    // Every advance is rounded to a whole unit and the capital A's top to the next unit.
    EXPECT_NEAR(measured, expected, 0.5 * text.size() + expected * 1.5 / 1000.0);
  }
  if (!missing.empty()) GTEST_SKIP() << "fonts not installed: " << missing;
}

TEST_F(TrueTypeTest, NameThatNoInstalledFontHasGivesNoFont)
{
  OdTrueTypeFontWinPtr font = OdTrueTypeFontWin::createObject();
  OdTrueTypeFontSpec spec;
  spec.setTypeface(OD_T("No Such Face Zq"));
  EXPECT_EQ(font->openFont(OdString(), spec), eInternalErrorInFreetypeFontLibrary);
  EXPECT_TRUE(openFace(OD_T("No Such Face Zq")).isNull());

  // Through the font table: no font, so the font services go on with their stand-in.
  OdFontTable::createFontTable();
  OdTrueTypeFontSpec request;
  request.setTypeface(OD_T("No Such Face Zq"));
  // The table is reached through instance(), so this request has to stand between creating and
  // releasing it.
  EXPECT_TRUE(OdFontTable::instance()->loadTrueTypeFont(request, OD_T("nosuch.ttf")).isNull());
  OdFontTable::releaseFontTable();
}

TEST_F(TrueTypeTest, FaceNameComesFromTheFileName)
{
  if (!faceInstalled(u"DejaVu Sans")) GTEST_SKIP() << "DejaVu Sans not installed";
  const struct
  {
    const char16_t* path;
    OdUInt32 styleBits;
  } cases[] = {
      {u"C:\\Fonts\\dejavusans", 0},
      {u"DEJAVUSANS.TTF", 0},
      {u"c:\\windows\\fonts\\DejaVuSans-Bold.ttf", kBold},
  };
  for (const auto& c : cases) {
    const std::u16string path(c.path);
    SCOPED_TRACE(std::string(path.begin(), path.end()));
    // Neither a typeface nor a style is requested, so both must come from the path. The folder is
    // ignored, letter case does not matter, the extension may be absent, and "-Bold" in the name
    // selects the bold face.
    OdTrueTypeFontWinPtr font = openFace(OdString(), 0, OdString(c.path));
    ASSERT_FALSE(font.isNull());
    OdTrueTypeFontSpec spec;
    font->readSpec(spec);
    EXPECT_EQ(spec.typeface(), OdString(OD_T("DejaVu Sans")));
    EXPECT_EQ(spec.flags() & (kBold | kItalic), c.styleBits);
  }
}

TEST_F(TrueTypeTest, MissingStylesAreSimulated)
{
  const char16_t* families[] = {u"DejaVu Sans Mono", u"DejaVu Serif", u"DejaVu Sans", u"DejaVu Math TeX Gyre"};
  const char16_t* family = nullptr;
  // The loop has no break, so the last family that qualifies is used. It needs a real regular face
  // to compare with and no italic one.
  for (const char16_t* f : families)
    if (faceInstalled(f) && styleInstalled(f, false, false) && !styleInstalled(f, false, true)) family = f;
  if (!family) GTEST_SKIP() << "no installed family that lacks its italic face";
  OdTrueTypeFontWinPtr plain = openFace(OdString(family), 0);
  OdTrueTypeFontWinPtr italic = openFace(OdString(family), kItalic);
  ASSERT_FALSE(plain.isNull());
  ASSERT_FALSE(italic.isNull());
  EXPECT_TRUE(italic->simulatesItalic());
  EXPECT_FALSE(italic->simulatesBold());
  RecordingTtSink a, b;
  OdGePoint2d advance;
  plain->emitCharGeometry(OdUInt16('I'), advance, &a, ttProps(50));
  italic->emitCharGeometry(OdUInt16('I'), advance, &b, ttProps(50));
  ASSERT_EQ(a.kinds(), "shell ");
  ASSERT_EQ(b.kinds(), "shell ");
  // The points are compared pair by pair, which is only valid if slanting neither adds nor removes
  // any.
  ASSERT_EQ(a.calls[0].points.size(), b.calls[0].points.size());
  double top = 0.0;
  for (size_t i = 0; i < a.calls[0].points.size(); ++i) {
    const OdGePoint3d& p = a.calls[0].points[i];
    // The simulated slant is a shear of 20 degrees along x that leaves y alone. tan 20° is about
    // 0.364, so a point at height 1000 moves right by 364 units and one on the baseline stays.
    EXPECT_NEAR(b.calls[0].points[i].x, p.x + p.y * std::tan(20.0 * M_PI / 180.0), 1e-9);
    EXPECT_DOUBLE_EQ(b.calls[0].points[i].y, p.y);
    top = std::max(top, p.y);
  }
  // Makes sure the letter reaches high enough for the shear to show: at 700 units the shift is
  // already about 255.
  EXPECT_GT(top, 700.0);

  // A missing bold face: the outline strokes follow the shell, one per contour.
  if (!styleInstalled(family, true, true)) {
    OdTrueTypeFontWinPtr bold = openFace(OdString(family), kBold | kItalic);
    ASSERT_FALSE(bold.isNull());
    EXPECT_TRUE(bold->simulatesBold());
    RecordingTtSink sink;
    bold->emitCharGeometry(OdUInt16('B'), advance, &sink, ttProps(50));
    // 'B' has three contours, the outside and two holes, hence three strokes.
    EXPECT_EQ(sink.kinds(), "shell polyline polyline polyline ");
  }
}

TEST_F(TrueTypeTest, QualityGivesTheCurveDeviation)
{
  // From 50 to 100 the deviation falls in a line, (100 - quality) * 0.04: 51 gives 1.96 and 75
  // gives 1.0. Quality 0 gets the same 2.0 as 50, and 101 is a special fine setting of 0.02, not
  // the zero of 100. Poly-draw ignores the 0.4 that quality 90 would give and uses 2.0.
  const struct
  {
    OdUInt16 quality;
    OdUInt16 flags;
    double deviation;
  } cases[] = {{0, 0, 2.0},    {50, 0, 2.0},  {51, 0, 1.96}, {75, 0, 1.0},
               {100, 0, 0.0},  {101, 0, 0.02}, {90, OdCharDrawProps::kPolyDraw, 2.0}};
  for (const auto& c : cases)
    EXPECT_NEAR(OdTrueTypeFontWin::deviationFor(ttProps(c.quality, c.flags)), c.deviation, 1e-12) << c.quality;
}

TEST_F(TrueTypeTest, OutlinesBecomeShellsWithTheirHoles)
{
  if (!faceInstalled(u"DejaVu Sans")) GTEST_SKIP() << "DejaVu Sans not installed";
  OdTrueTypeFontWinPtr font = openFace(OD_T("DejaVu Sans"));
  ASSERT_FALSE(font.isNull());
  const struct
  {
    char16_t character;
    std::vector<int> signs;  // +1 outer face, -1 hole, in face-list order
  } cases[] = {
      {u'l', {1}},
      {u'o', {1, -1}},
      {u'B', {1, -1, -1}},
      {u'i', {1, 1}},
      {u'\u00AE', {1, -1, 1, -1}},  // the registered sign: a ring with the R inside it
  };
  // These qualities stand for deviations of 2.0, 0.8 and 0.02, so the face structure is shown not
  // to depend on how finely curves are sampled.
  for (OdUInt16 quality : {OdUInt16(50), OdUInt16(80), OdUInt16(101)}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "quality " << quality << " char " << int(c.character));
      RecordingTtSink sink;
      OdGePoint2d advance;
      ASSERT_EQ(font->emitCharGeometry(OdUInt16(c.character), advance, &sink, ttProps(quality)), eOk);
      ASSERT_EQ(sink.kinds(), "shell ");
      const SinkCall& shell = sink.calls[0];
      EXPECT_TRUE(shell.faceData);
      std::vector<int> signs;
      // A negative count in the face list marks a hole in the outer face before it.
      for (OdInt32 n : faceCounts(shell.faceList)) signs.push_back(n > 0 ? 1 : -1);
      EXPECT_EQ(signs, c.signs);
      // Every vertex lies in the glyph's box (whole units around the outline), and every index
      // addresses one.
      const OdTtfGlyph* glyph = font->cachedGlyph(OdUInt16(c.character));
      ASSERT_NE(glyph, nullptr);
      const OdGePoint3d lo = glyph->box.minPoint(), hi = glyph->box.maxPoint();
      // The small margin only absorbs floating-point error, since the box is already widened to
      // whole units.
      for (const OdGePoint3d& p : shell.points) {
        EXPECT_GE(p.x, lo.x - 1e-6);
        EXPECT_LE(p.x, hi.x + 1e-6);
        EXPECT_GE(p.y, lo.y - 1e-6);
        EXPECT_LE(p.y, hi.y + 1e-6);
      }
      // The list holds a signed count followed by that many indices. For 4 0 1 2 3 -3 4 5 6 the
      // position goes from 0 to 5 to 9, the end of the list. Stepping by the absolute count keeps
      // the walk in step across holes.
      for (size_t i = 0; i < shell.faceList.size();) {
        const OdInt32 n = std::abs(shell.faceList[i]);
        for (OdInt32 k = 1; k <= n; ++k) {
          EXPECT_GE(shell.faceList[i + k], 0);
          EXPECT_LT(shell.faceList[i + k], OdInt32(shell.points.size()));
        }
        i += size_t(n) + 1;
      }
      EXPECT_NEAR(advance.x, glyph->advance.x, 1e-12);
      EXPECT_GT(advance.x, 0.0);
    }
  }
}

TEST_F(TrueTypeTest, FinerQualityGivesMorePointsAndCachedGlyphsFollowTheReuseRule)
{
  if (!faceInstalled(u"DejaVu Serif")) GTEST_SKIP() << "DejaVu Serif not installed";
  OdTrueTypeFontWinPtr font = openFace(OD_T("DejaVu Serif"));
  ASSERT_FALSE(font.isNull());
  OdGePoint2d advance;
  OdGeBoundBlock3d box;
  std::vector<OdInt32> counts;
  // The qualities run from coarse to fine because each request works on the record the previous
  // one left.
  for (OdUInt16 quality : {OdUInt16(50), OdUInt16(75), OdUInt16(95), OdUInt16(101)}) {
    ASSERT_EQ(font->glyphFor(OdUInt16('S'), advance, box, ttProps(quality)), eOk);
    // The count is read at once, before the next quality rebuilds the glyph.
    counts.push_back(font->cachedGlyph(OdUInt16('S'))->vertexCount);
  }
  // Only the wide step from deviation 2.0 to 0.2 must add points. The narrower steps may give
  // equal counts, so they are compared with "not more than".
  EXPECT_LT(counts[0], counts[2]);
  EXPECT_LE(counts[1], counts[2]);
  EXPECT_LE(counts[2], counts[3]);

  // Loaded at deviation 1.0: kept for 1.0 to 10.0, re-sampled for 0.4, re-read for 2.0 when
  // the record was last built at 0.02 (more than ten times finer).
  ASSERT_EQ(font->glyphFor(OdUInt16('e'), advance, box, ttProps(75)), eOk);
  // The pointer is kept across the following calls: the record is rebuilt in place, so each new
  // deviation shows through it.
  const OdTtfGlyph* e = font->cachedGlyph(OdUInt16('e'));
  EXPECT_DOUBLE_EQ(e->deviation, 1.0);
  font->glyphFor(OdUInt16('e'), advance, box, ttProps(50));
  EXPECT_DOUBLE_EQ(e->deviation, 1.0);
  // Quality 90 asks for 0.4, finer than the stored 1.0, so the glyph cannot be reused as it is.
  font->glyphFor(OdUInt16('e'), advance, box, ttProps(90));
  EXPECT_NEAR(e->deviation, 0.4, 1e-12);
  font->glyphFor(OdUInt16('e'), advance, box, ttProps(101));
  EXPECT_NEAR(e->deviation, 0.02, 1e-12);
  // Ten times the stored 0.02 is 0.2, and the requested 2.0 lies above it, so this time the
  // coarser request replaces the fine outline.
  font->glyphFor(OdUInt16('e'), advance, box, ttProps(50));
  EXPECT_DOUBLE_EQ(e->deviation, 2.0);
}

TEST_F(TrueTypeTest, BlanksControlsLinesTrackingAndWholeCharacters)
{
  if (!faceInstalled(u"Liberation Sans")) GTEST_SKIP() << "Liberation Sans not installed";
  OdTrueTypeFontWinPtr font = openFace(OD_T("Liberation Sans"));
  ASSERT_FALSE(font.isNull());

  // The space: no outline, the advance of its cell.
  RecordingTtSink blank;
  OdGePoint2d advance;
  font->emitCharGeometry(OdUInt16(' '), advance, &blank, ttProps(50));
  EXPECT_TRUE(blank.calls.empty());
  const OdTtfGlyph* space = font->cachedGlyph(OdUInt16(' '));
  ASSERT_NE(space, nullptr);
  EXPECT_FALSE(space->hasOutline);
  EXPECT_GT(advance.x, 0.0);
  EXPECT_DOUBLE_EQ(advance.y, 0.0);
  // The blank's box is as wide as its advance although nothing is drawn.
  EXPECT_DOUBLE_EQ(space->box.maxPoint().x, advance.x);

  // A tab: nothing, and the caller's advance stays.
  OdGePoint2d kept(3.0, 4.0);
  RecordingTtSink tab;
  font->emitCharGeometry(OdUInt16('\t'), kept, &tab, ttProps(50));
  EXPECT_TRUE(tab.calls.empty());
  EXPECT_EQ(kept, OdGePoint2d(3.0, 4.0));

  // Underline and overline after the shell, as long as the tracked advance.
  RecordingTtSink lines;
  font->emitCharGeometry(OdUInt16('H'), advance, &lines,
                         ttProps(50, OdCharDrawProps::kUnderline | OdCharDrawProps::kOverline, 1.5));
  ASSERT_EQ(lines.kinds(), "shell polyline polyline ");
  // The cached advance is the plain one; tracking is added for each request and not stored in the
  // glyph.
  const double plainAdvance = font->cachedGlyph(OdUInt16('H'))->advance.x;
  // Tracking adds (factor - 1) times the average width. With 1.5 and an average of 600 that is 300
  // units more, and with 1.0, as in the measurement below, nothing.
  EXPECT_NEAR(advance.x, plainAdvance + 0.5 * font->averageWidth(), 1e-9);
  // The underline comes first and lies at the depth below the baseline; the overline follows at
  // the ascent.
  EXPECT_NEAR(lines.calls[1].points[0].y, font->belowDepth(), 1e-12);
  EXPECT_NEAR(lines.calls[2].points[0].y, font->ascent(), 1e-12);
  EXPECT_NEAR(lines.calls[1].points[1].x, advance.x, 1e-12);
  EXPECT_NEAR(lines.calls[2].points[1].x, advance.x, 1e-12);

  OdGePoint3d under[2], over[2];
  // The z values are preset to show that measuring fills in the line ends but leaves the caller's
  // elevation alone.
  under[0].z = under[1].z = over[0].z = over[1].z = 9.0;
  font->measureChar(OdUInt16('H'), advance, over, under, ttProps(50, 0, 1.0));
  EXPECT_NEAR(advance.x, plainAdvance, 1e-12);
  EXPECT_NEAR(under[1].x, plainAdvance, 1e-12);
  EXPECT_NEAR(over[0].y, font->ascent(), 1e-12);
  EXPECT_DOUBLE_EQ(under[0].z, 9.0);
  // The offset is the depth scaled to a text height. With a depth of -300, a height of 1000 and a
  // size of 10 it is -3.
  EXPECT_NEAR(font->underlineOffset(10.0), font->belowDepth() * 10.0 / font->aboveHeight(), 1e-12);

  // A sink that takes whole characters gets them with their box and no shell.
  RecordingTtSink whole;
  whole.level = 2;
  whole.takeCharacters = true;
  font->emitCharGeometry(OdUInt16('H'), advance, &whole, ttProps(50, OdCharDrawProps::kUnderline));
  // The sink draws the glyph itself, but the underline still comes from the font as a separate
  // polyline.
  EXPECT_EQ(whole.kinds(), "polyline ");
  // A single entry means the character was offered once, and its true value that the box came with
  // it.
  EXPECT_EQ(whole.offeredBoxes, std::vector<bool>{true});

  // Poly-draw outlines keep their path types: a move first and a closing line last.
  RecordingTtSink typed;
  font->emitCharGeometry(OdUInt16('O'), advance, &typed, ttProps(50, OdCharDrawProps::kPolyDraw));
  ASSERT_EQ(typed.kinds(), "ttoutline ");
  ASSERT_FALSE(typed.calls[0].types.empty());
  EXPECT_EQ(typed.calls[0].types.front(), 6);
  EXPECT_EQ(typed.calls[0].types.back(), 3);
  // 'O' has an outer contour and a hole, so the typed outline also lists two faces.
  EXPECT_EQ(faceCounts(typed.calls[0].faceList).size(), 2u);
}

TEST_F(TrueTypeTest, DrawContextsGetFilledShellsOrBoxDiagonals)
{
  if (!faceInstalled(u"DejaVu Sans")) GTEST_SKIP() << "DejaVu Sans not installed";
  OdTrueTypeFontWinPtr font = openFace(OD_T("DejaVu Sans"));
  ASSERT_FALSE(font.isNull());
  OdGePoint2d advance;
  RecordingTtDraw draw;
  EXPECT_EQ(font->drawChar(OdUInt16('g'), advance, &draw, ttProps(60, OdCharDrawProps::kOverline)), eOk);
  // One call is the glyph and the other the overline.
  ASSERT_EQ(draw.calls.size(), 2u);
  EXPECT_EQ(draw.calls[0].kind, "shell");
  EXPECT_TRUE(draw.calls[0].faceData);  // drawn while the fill was on
  EXPECT_EQ(draw.calls[1].kind, "polyline");

  RecordingTtDraw extents;
  // When only extents are wanted, the glyph is replaced by the diagonal of its box, which has the
  // same bounds as the outline's box with just two points.
  extents.type = kOdGiForExtents;
  font->drawChar(OdUInt16('g'), advance, &extents, ttProps(60));
  // The space adds no call here, so the single recorded call belongs to 'g'.
  font->drawChar(OdUInt16(' '), advance, &extents, ttProps(60));
  ASSERT_EQ(extents.calls.size(), 1u);
  const OdTtfGlyph* g = font->cachedGlyph(OdUInt16('g'));
  EXPECT_EQ(extents.calls[0].points[0], g->box.minPoint());
  EXPECT_EQ(extents.calls[0].points[1], g->box.maxPoint());
  EXPECT_LT(g->box.minPoint().y, 0.0);  // the descender
}

TEST_F(TrueTypeTest, CharacterCoverageAndTables)
{
  if (!faceInstalled(u"DejaVu Sans Mono")) GTEST_SKIP() << "DejaVu Sans Mono not installed";
  OdTrueTypeFontWinPtr font = openFace(OD_T("DejaVu Sans Mono"));
  ASSERT_FALSE(font.isNull());
  OdArray<OdUInt16> characters;
  const OdInt32 n = font->listCharacters(characters);
  EXPECT_EQ(n, OdInt32(characters.length()));
  EXPECT_GT(n, 500);
  // The comparison is strict, so the list has to be sorted and free of duplicates.
  for (OdInt32 i = 1; i < n; ++i) ASSERT_LT(characters[i - 1], characters[i]);
  EXPECT_TRUE(font->containsChar(OdUInt16('A')));
  // 0xE7FF lies in the Unicode private use area, and this face has no glyph for it.
  EXPECT_FALSE(font->containsChar(OdUInt16(0xE7FF)));
  // The head table starts with its version 1.0.
  const OdUInt32 head = 'h' | ('e' << 8) | ('a' << 16) | (OdUInt32('d') << 24);
  unsigned char version[4] = {};
  // The tag carries its first letter in the lowest byte: "head" is 0x64616568. The table data
  // itself stays in the file's big-endian order, so version 1.0 reads 0, 1, 0, 0.
  EXPECT_EQ(font->fontTableData(head, 0, version, 4), 4);
  EXPECT_EQ(version[0], 0);
  EXPECT_EQ(version[1], 1);
  EXPECT_EQ(version[2], 0);
  EXPECT_EQ(version[3], 0);
  // A table the face lacks gives -1, seen here as an unsigned value with all bits set. The font
  // below was never opened and gives the same result.
  EXPECT_EQ(OdUInt32(font->fontTableData(0x5A5A5A5Au, 0, version, 4)), 0xFFFFFFFFu);
  EXPECT_EQ(OdTrueTypeFontWin::createObject()->fontTableData(head, 0, version, 4), -1);
}

TEST_F(TrueTypeTest, MissingCharactersComeFromALinkedFace)
{
  if (!faceInstalled(u"Liberation Sans") || !faceInstalled(u"DejaVu Sans"))
    GTEST_SKIP() << "Liberation Sans or DejaVu Sans not installed";
  OdTrueTypeFontWinPtr liberation = openFace(OD_T("Liberation Sans"));
  OdTrueTypeFontWinPtr dejavu = openFace(OD_T("DejaVu Sans"));
  ASSERT_FALSE(liberation.isNull());
  ASSERT_FALSE(dejavu.isNull());
  // A sign DejaVu Sans has and Liberation Sans lacks.
  OdUInt16 sign = 0;
  // The test on sign keeps the first match. Which character that is depends on the installed
  // faces, so several candidates are tried.
  for (OdUInt16 c : {OdUInt16(0x2603), OdUInt16(0x263A), OdUInt16(0x2654), OdUInt16(0x2708)})
    if (!sign && !liberation->containsChar(c) && dejavu->containsChar(c)) sign = c;
  if (!sign) GTEST_SKIP() << "no sign that only DejaVu Sans has";
  OdGePoint2d advance;
  OdGeBoundBlock3d box;
  // Every reader links: the quick one, the curve-keeping one and the typed outline a page is
  // drawn from finely (which once drew the face's own missing glyph, an empty box).
  ASSERT_EQ(liberation->glyphFor(sign, advance, box, ttProps(50)), eOk);
  const OdInt32 linkedContours = liberation->cachedGlyph(sign)->outline.numContours();
  const OdGePoint2d linkedAdvance = advance;
  // A private-use code gives a glyph to compare with: it shows what the face draws for a character
  // that linking does not supply.
  ASSERT_EQ(liberation->glyphFor(OdUInt16(0xE7FF), advance, box, ttProps(50)), eOk);
  const OdInt32 missingContours = liberation->cachedGlyph(OdUInt16(0xE7FF))->outline.numContours();
  const OdGePoint2d missingAdvance = advance;
  EXPECT_GT(linkedContours, 0);
  EXPECT_NE(linkedContours, missingContours);
  // The loop below compares advances only. If both glyphs were equally wide it would pass even
  // with the missing glyph, so the difference is required first.
  ASSERT_NE(linkedAdvance.x, missingAdvance.x) << "the sign is told from the missing glyph by its advance";
  for (const OdCharDrawProps& props : {ttProps(75), ttProps(100, OdCharDrawProps::kPolyDraw)}) {
    SCOPED_TRACE(props.quality);
    // A new font starts with an empty cache. With the old one, the glyph loaded at quality 50
    // might be reused and the reader under test never run.
    OdTrueTypeFontWinPtr fresh = openFace(OD_T("Liberation Sans"));
    ASSERT_EQ(fresh->glyphFor(sign, advance, box, props), eOk);
    EXPECT_EQ(linkedAdvance.x, advance.x);
  }
}

TEST_F(TrueTypeTest, EveryCoveredCharacterOfTheTestFacesDraws)
{
  const char16_t* families[] = {u"DejaVu Sans", u"Liberation Serif"};
  // Counts the shells drawn, not the characters: blanks add nothing, and the sampled characters
  // are counted again at the second quality.
  int drawn = 0;
  for (const char16_t* family : families) {
    if (!faceInstalled(family)) continue;
    OdTrueTypeFontWinPtr font = openFace(OdString(family));
    ASSERT_FALSE(font.isNull());
    OdArray<OdUInt16> characters;
    font->listCharacters(characters);
    for (OdUInt32 k = 0; k < characters.length(); ++k) {
      const OdUInt16 c = characters[k];
      // Every character at the quick quality, every seventh also with curves re-sampled.
      for (OdUInt16 quality : {OdUInt16(50), OdUInt16(90)}) {
        if (quality == 90 && k % 7 != 0) continue;
        RecordingTtSink sink;
        OdGePoint2d advance;
        ASSERT_EQ(font->emitCharGeometry(c, advance, &sink, ttProps(quality)), eOk) << c;
        for (const SinkCall& call : sink.calls) {
          if (call.kind != "shell") continue;
          for (size_t i = 0; i < call.faceList.size();) {
            const OdInt32 n = std::abs(call.faceList[i]);
            // A face without any index is refused.
            ASSERT_GE(n, 1) << c;
            // The room for the indices is checked before they are read, so a wrong count fails the
            // test instead of running off the list.
            ASSERT_LE(i + size_t(n) + 1, call.faceList.size()) << c;
            for (OdInt32 j = 1; j <= n; ++j) ASSERT_LT(call.faceList[i + size_t(j)], OdInt32(call.points.size())) << c;
            i += size_t(n) + 1;
          }
          ++drawn;
        }
      }
    }
  }
  if (drawn == 0) GTEST_SKIP() << "DejaVu Sans and Liberation Serif not installed";
  // Guards against a run that passes because hardly anything was drawn.
  EXPECT_GT(drawn, 1000);
}

// The strokes that thicken a face without its bold style follow the glyph's curves when the
// outline comes with path types (not its control points, which lie off the outline).
TEST_F(TrueTypeTest, SimulatedBoldStrokesOfATypedOutlineLieOnItsCurves)
{
  const char16_t* family = u"DejaVu Math TeX Gyre";
  if (!faceInstalled(family) || styleInstalled(family, true, false))
    GTEST_SKIP() << "DejaVu Math TeX Gyre without its bold face is not installed";
  OdTrueTypeFontWinPtr font = openFace(OdString(family), kBold);
  ASSERT_FALSE(font.isNull());
  ASSERT_TRUE(font->simulatesBold());
  RecordingTtSink fine, typed;
  OdGePoint2d advance;
  // Quality 101 flattens curves to a deviation of 0.02, which makes these strokes the reference.
  // The second request keeps path types, so its strokes have to be derived from curve data.
  font->emitCharGeometry(OdUInt16('O'), advance, &fine, ttProps(101));
  font->emitCharGeometry(OdUInt16('O'), advance, &typed, ttProps(50, OdCharDrawProps::kPolyDraw));
  // The equal call order lets the loop pair the strokes by index: call 0 is the glyph, and calls 1
  // and 2 are the two contours of 'O'.
  ASSERT_EQ(fine.kinds(), "shell polyline polyline ");
  ASSERT_EQ(typed.kinds(), "ttoutline polyline polyline ");
  double height = 0.0;
  for (const OdGePoint3d& p : fine.calls[1].points) height = std::max(height, std::fabs(p.y));
  ASSERT_GT(height, 0.0);
  // Each stroke point's distance to the finely flattened contour of the same loop.
  for (size_t loop = 1; loop <= 2; ++loop) {
    const std::vector<OdGePoint3d>& reference = fine.calls[loop].points;
    double farthest = 0.0;
    for (const OdGePoint3d& p : typed.calls[loop].points) {
      double nearest = 1e300;
      for (size_t i = 0; i + 1 < reference.size(); ++i) {
        const OdGeVector3d d = reference[i + 1] - reference[i], w = p - reference[i];
        const double len2 = d.lengthSqrd();
        // Projects the point onto the segment and clamps the result to its ends. With d = (10, 0)
        // and w = (12, 3), t would be 1.2 and becomes 1, so the distance is taken to the end
        // point, about 3.6. A segment of zero length uses its start point, which avoids dividing
        // by zero.
        const double t = len2 > 0.0 ? std::max(0.0, std::min(1.0, w.dotProduct(d) / len2)) : 0.0;
        nearest = std::min(nearest, (p - (reference[i] + d * t)).length());
      }
      farthest = std::max(farthest, nearest);
    }
    // The limit is relative to the letter's height: 5 units for a height of 1000.
    EXPECT_LT(farthest, 0.005 * height) << "loop " << loop << ": " << farthest << " of " << height;
  }
}

namespace {
// A folder of its own for a test's files, removed with them at the end.
struct TemporaryFolder
{
  std::string path;
  // Files written so far. They have to be deleted before the folder, because rmdir removes only an
  // empty one.
  std::vector<std::string> files;
  TemporaryFolder()
  {
    char pattern[] = "/tmp/ttfile_XXXXXX";
    // mkdtemp replaces the X characters in the array, so the pattern must be writable. On failure
    // path stays empty, and write then returns an empty string.
    if (mkdtemp(pattern)) path = pattern;
  }
  ~TemporaryFolder()
  {
    for (const std::string& file : files) std::remove(file.c_str());
    if (!path.empty()) rmdir(path.c_str());
  }
  std::string write(const std::string& name, const std::vector<unsigned char>& bytes)
  {
    if (path.empty()) return std::string();
    const std::string file = path + "/" + name;
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return std::string();
    // Noted before any byte is written, so a file left incomplete is removed as well.
    files.push_back(file);
    const bool whole = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // Closing comes first in the condition so that the file is closed even after a short write.
    // Buffered data may fail only at this point, so its result counts too.
    return std::fclose(out) == 0 && whole ? file : std::string();
  }
};
}  // namespace

// A font file that is not installed is the font's one face: the whole file the table access
// answers is that file, byte for byte (its patched embedding bits included), its typeface is the
// file's family, a bold request of its regular face is drawn by simulation, and the glyph
// advances are the file's. A file that is no font leaves the matching to the installed faces.
TEST_F(TrueTypeTest, AFontFileThatIsNotInstalledIsTheFontsFace)
{
  const std::string installed = faceFile(u"DejaVu Sans");
  if (installed.empty()) GTEST_SKIP() << "DejaVu Sans not installed";
  std::vector<unsigned char> whole;
  {
    FILE* in = std::fopen(installed.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    // The value is kept as an int until it has been compared, because a 0xFF byte stored in a char
    // could be taken for EOF.
    for (int c; (c = std::fgetc(in)) != EOF;) whole.push_back(static_cast<unsigned char>(c));
    std::fclose(in);
  }
  // The embedding bits (OS/2 fsType) set to 8, a value the installed face does not have.
  std::vector<unsigned char> patched = whole;
  // The table count is a big-endian 16-bit number at offset 4: bytes 0x00 0x14 mean 20 tables.
  // Their records start at offset 12 with 16 bytes each, so 20 of them end at 332.
  const size_t tables = size_t(patched[4]) << 8 | patched[5];
  bool found = false;
  for (size_t record = 12; record < 12 + 16 * tables && record + 16 <= patched.size() && !found; record += 16) {
    if (std::string(patched.begin() + long(record), patched.begin() + long(record) + 4) != "OS/2") continue;
    // A record holds the tag in its first four bytes and the table's offset from the start of the
    // file in bytes 8 to 11, high byte first.
    const size_t at = size_t(patched[record + 8]) << 24 | size_t(patched[record + 9]) << 16 |
                      size_t(patched[record + 10]) << 8 | patched[record + 11];
    ASSERT_LT(at + 10, patched.size());
    // The embedding field is the big-endian 16-bit number at offset 8 of the table, so the bytes 0
    // and 8 store the value 8.
    patched[at + 8] = 0, patched[at + 9] = 8;
    found = true;
  }
  ASSERT_TRUE(found);
  TemporaryFolder folder;
  const struct
  {
    const char* name;
    OdUInt32 flags;
    bool simulatesBold;
  } cases[] = {{"DejaVuSans.ttf", 0, false}, {"own-face.ttf", kBold, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One file name resembles the face's usual one and the other does not, so the checks below
    // hold only if the face comes from the contents and not from the name.
    const std::string path = folder.write(c.name, patched);
    ASSERT_FALSE(path.empty());
    OdTrueTypeFontWinPtr font = OdTrueTypeFontWin::createObject();
    OdTrueTypeFontSpec spec;
    spec.setFlags(c.flags);
    // The spec names no typeface, so the family read back below has to come from the file.
    ASSERT_EQ(font->openFont(OdString(path.c_str()), spec), eOk);
    OdTrueTypeFontSpec readBack;
    font->readSpec(readBack);
    EXPECT_EQ(readBack.typeface(), OdString(u"DejaVu Sans"));
    // The file holds a regular face only. The bold request is therefore simulated and does not
    // switch to an installed bold face.
    EXPECT_EQ(font->simulatesBold(), c.simulatesBold);
    const OdInt32 bytes = font->fontTableData(0, 0, nullptr, 0);
    ASSERT_EQ(bytes, OdInt32(patched.size()));
    std::vector<unsigned char> file(patched.size());
    ASSERT_EQ(font->fontTableData(0, 0, file.data(), OdUInt32(bytes)), bytes);
    // The patched field makes this file differ from the installed one, so equality shows which of
    // the two was opened.
    EXPECT_TRUE(file == patched);
    unsigned char os2[10] = {};
    EXPECT_EQ(font->fontTableData('O' | 'S' << 8 | '/' << 16 | '2' << 24, 0, os2, 10), 10);
    EXPECT_EQ(os2[8] << 8 | os2[9], 8);
    FreeTypeFace ft(patched);
    ASSERT_NE(ft.face, nullptr);
    const double scale = font->aboveHeight() / ft.top(u'A');
    // The tolerance is 8 units: half a unit of rounding for each of the four advances, plus 1.5
    // per letter for the rounded capital height that sets the scale.
    EXPECT_NEAR(textAdvance(*font, u"Wave"), (ft.advance(u'W') + ft.advance(u'a') + ft.advance(u'v') + ft.advance(u'e')) * scale,
                2.0 + 4.0 * 1.5);
  }
  const std::string junk = folder.write("junk.ttf", std::vector<unsigned char>(4096, 0x5A));
  ASSERT_FALSE(junk.empty());
  OdTrueTypeFontWinPtr font = OdTrueTypeFontWin::createObject();
  // Opening still succeeds, because an installed face is matched when the file cannot be read as a
  // font.
  ASSERT_EQ(font->openFont(OdString(junk.c_str()), OdTrueTypeFontSpec()), eOk);
  // The junk file has 4096 bytes, so any other size shows that it did not become the face.
  EXPECT_NE(font->fontTableData(0, 0, nullptr, 0), 4096);
}
