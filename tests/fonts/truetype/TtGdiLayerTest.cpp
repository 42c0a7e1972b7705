// The Windows-font layer under the TrueType fonts: enumeration records, created faces, native
// and Bezier outline records, and the installed-fonts list.
#include <cstdlib>

#include "fonts/table/OdFontTable.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "platform/ttgdi/TtGdi.h"
#include "runtime/OdCodePage.h"
#include "runtime/OdRxClass.h"
#include "tests/fonts/truetype/TrueTypeTestSupport.h"

using namespace platform::ttgdi;

namespace {
struct Offers
{
  std::vector<LogFont> faces;
  std::vector<TextMetric> metrics;
};
bool keep(const LogFont& face, const TextMetric& metrics, void* context)
{
  static_cast<Offers*>(context)->faces.push_back(face);
  static_cast<Offers*>(context)->metrics.push_back(metrics);
  return true;
}
LogFont named(const std::u16string& name, uint8_t charSet)
{
  LogFont lf;
  for (size_t i = 0; i < name.size() && i < 31; ++i) lf.faceName[i] = name[i];
  lf.charSet = charSet;
  return lf;
}
}  // namespace

TEST_F(TrueTypeTest, LayerEnumeratesFacesByNameAndCharacterSet)
{
  if (!faceInstalled(u"DejaVu Sans")) GTEST_SKIP() << "DejaVu Sans not installed";
  Offers all, ansi, none;
  EXPECT_TRUE(enumFontFamilies(named(u"dejavu sans", 1), &keep, &all));
  EXPECT_TRUE(enumFontFamilies(named(u"DejaVu Sans", 0), &keep, &ansi));
  EXPECT_TRUE(enumFontFamilies(named(u"No Such Face Zq", 1), &keep, &none));
  EXPECT_TRUE(none.faces.empty());
  ASSERT_FALSE(ansi.faces.empty());
  EXPECT_GE(all.faces.size(), ansi.faces.size());
  bool regular = false, bold = false;
  for (size_t i = 0; i < ansi.faces.size(); ++i) {
    const LogFont& f = ansi.faces[i];
    EXPECT_EQ(f.charSet, 0);
    EXPECT_EQ(std::u16string(f.faceName), u"DejaVu Sans");
    EXPECT_EQ(f.height, ansi.metrics[i].height);  // the cell height in font units
    EXPECT_EQ(ansi.metrics[i].height, ansi.metrics[i].ascent + ansi.metrics[i].descent);
    regular = regular || (f.weight == 400 && !f.italic);
    bold = bold || (f.weight == 700 && !f.italic);
  }
  EXPECT_TRUE(regular);
  EXPECT_TRUE(bold);

  // A named enumeration (found by a query of that family alone while the whole list is not read)
  // offers what the whole list offers under that name, in the same order.
  Offers every;
  EXPECT_TRUE(enumFontFamilies(named(u"", 1), &keep, &every));
  auto key = [](const LogFont& f) {
    return std::u16string(f.faceName) + u"/" + char16_t(u'0' + f.weight / 100) + (f.italic ? u"i" : u"") + u"/" +
           char16_t(u'A' + f.charSet % 26);
  };
  std::vector<std::u16string> listed, queried;
  for (const LogFont& f : every.faces)
    if (std::u16string(f.faceName) == u"DejaVu Sans") listed.push_back(key(f));
  for (const LogFont& f : all.faces) queried.push_back(key(f));
  EXPECT_EQ(listed, queried);

  // The enumeration stops where the callback says so.
  Offers first;
  EXPECT_FALSE(enumFontFamilies(
      named(u"DejaVu Sans", 1),
      [](const LogFont& face, const TextMetric&, void* context) {
        static_cast<Offers*>(context)->faces.push_back(face);
        return false;
      },
      &first));
  EXPECT_EQ(first.faces.size(), 1u);
}

TEST_F(TrueTypeTest, LayerOutlinesComeAsNativeAndBezierRecords)
{
  if (!faceInstalled(u"DejaVu Sans")) GTEST_SKIP() << "DejaVu Sans not installed";
  Offers ansi;
  enumFontFamilies(named(u"DejaVu Sans", 0), &keep, &ansi);
  ASSERT_FALSE(ansi.faces.empty());
  LogFont lf = ansi.faces[0];
  lf.height = 2 * lf.height;  // twice the cell: every coordinate doubles
  std::unique_ptr<Font> small = createFontIndirect(ansi.faces[0]);
  std::unique_ptr<Font> large = createFontIndirect(lf);
  ASSERT_TRUE(small && large);
  GlyphMetrics gs, gl;
  Outline native, twice, bezier;
  const uint32_t size = small->glyphOutline('o', kGgoNative, gs, &native);
  ASSERT_NE(size, kGdiError);
  EXPECT_EQ(small->glyphOutline('o', kGgoNative, gs, nullptr), size);
  EXPECT_NE(large->glyphOutline('o', kGgoNative, gl, &twice), kGdiError);
  ASSERT_EQ(native.size(), 2u);  // the ring and its hole
  ASSERT_EQ(twice.size(), 2u);
  EXPECT_NEAR(gl.cellIncX, 2 * gs.cellIncX, 1);
  EXPECT_NEAR(double(twice[0].start.x), 2.0 * native[0].start.x, 4.0);
  uint32_t bytes = 0;
  for (const Polygon& p : native) {
    bytes += 16;
    for (const PolyCurve& c : p.curves) {
      EXPECT_TRUE(c.type == kPrimLine || c.type == kPrimQSpline);
      EXPECT_FALSE(c.points.empty());
      bytes += 4 + 8 * uint32_t(c.points.size());
    }
  }
  EXPECT_EQ(bytes, size);
  // Every point lies in the black box (16.16 fixed values, whole units around the outline).
  for (const Polygon& p : native)
    for (const PolyCurve& c : p.curves)
      for (const FixedPoint& q : c.points) {
        EXPECT_GE(q.x / 65536.0, gs.originX - 1e-9);
        EXPECT_LE(q.x / 65536.0, gs.originX + double(gs.blackBoxX) + 1e-9);
        EXPECT_LE(q.y / 65536.0, double(gs.originY) + 1e-9);
        EXPECT_GE(q.y / 65536.0, double(gs.originY) - gs.blackBoxY - 1e-9);
      }

  ASSERT_NE(small->glyphOutline('o', kGgoBezier, gs, &bezier), kGdiError);
  ASSERT_EQ(bezier.size(), 2u);
  for (const Polygon& p : bezier)
    for (const PolyCurve& c : p.curves)
      if (c.type == kPrimCSpline) {
        EXPECT_EQ(c.points.size() % 3, 0u);
      }

  // A blank has no outline and the cell's advance; a glyph index past the face's is an error.
  GlyphMetrics space;
  EXPECT_EQ(small->glyphOutline(' ', kGgoNative, space, nullptr), 0u);
  EXPECT_GT(space.cellIncX, 0);
  EXPECT_EQ(small->glyphOutline(0xFFFF, kGgoNative | kGgoGlyphIndex, space, nullptr), kGdiError);
  EXPECT_EQ(small->glyphIndex(char16_t(0xE7FF)), 0xFFFF);
  EXPECT_NE(small->glyphIndex(u'A'), 0xFFFF);
}

TEST_F(TrueTypeTest, LayerListsInstalledFontsLikeTheRegistry)
{
  if (!faceInstalled(u"DejaVu Sans")) GTEST_SKIP() << "DejaVu Sans not installed";
  std::vector<InstalledFont> fonts;
  ASSERT_TRUE(installedFonts(fonts));
  bool regular = false, bold = false;
  for (const InstalledFont& f : fonts) {
    EXPECT_EQ(f.file.find(u'/'), std::u16string::npos);
    regular = regular || (f.name == u"DejaVu Sans (TrueType)" && compareStringNoCase(f.file, u"dejavusans.ttf") == 2);
    bold = bold || (f.name == u"DejaVu Sans Bold (TrueType)");
  }
  EXPECT_TRUE(regular);
  EXPECT_TRUE(bold);
  EXPECT_EQ(compareStringNoCase(u"Arial", u"ARIAL"), 2);
  EXPECT_EQ(compareStringNoCase(u"Arial", u"Arialx"), 1);
  EXPECT_EQ(compareStringNoCase(u"b", u"A"), 3);
}

TEST_F(TrueTypeTest, CharacterSetRequestsFallBackAndKeepTheirCodePage)
{
  if (!faceInstalled(u"Liberation Serif")) GTEST_SKIP() << "Liberation Serif not installed";
  // Liberation has no Japanese set: the pass with the ANSI set takes the face, and the code
  // page of the request stays.
  OdTrueTypeFontWinPtr font = openFace(OD_T("Liberation Serif"), 128u << 8);
  ASSERT_FALSE(font.isNull());
  EXPECT_EQ(font->codePage(), OdInt32(kCpAnsi932));
  EXPECT_EQ(font->logFont()->charSet, 0);
  EXPECT_EQ((font->specFlags() >> 8) & 0xFF, 0u);
  EXPECT_FALSE(font->usesDoubleByteCodePage());

  // The read-back flags of a Japanese set name its double-byte code page.
  font->setSpecFlags(136u << 8);
  EXPECT_TRUE(font->usesDoubleByteCodePage());
  EXPECT_EQ(font->codePage(), OdInt32(odCodePageFromName(OD_T("ansi_950"))));
}

TEST_F(TrueTypeTest, FontTableLoadsTrueTypeFilesThroughTheEngine)
{
  if (!faceInstalled(u"DejaVu Sans")) GTEST_SKIP() << "DejaVu Sans not installed";
  OdFontTable::createFontTable();
  OdFontPtr font = OdFontTable::instance()->loadFont(OD_T("DejaVuSans-Bold.ttf"));
  OdFontTable::releaseFontTable();
  ASSERT_FALSE(font.isNull());
  ASSERT_TRUE(font->isA()->isDerivedFrom(OdTrueTypeFontWin::desc()));
  OdTrueTypeFontWin* tt = static_cast<OdTrueTypeFontWin*>(font.get());
  OdTrueTypeFontSpec spec;
  tt->readSpec(spec);
  EXPECT_EQ(spec.typeface(), OdString(OD_T("DejaVu Sans")));
  EXPECT_TRUE(spec.isBold());
  EXPECT_TRUE(tt->specFlags() & OdTrueTypeFontDescriptor::kBold);
}

// Every installed face, created from the record its enumeration offers, is that face (the one
// whose glyphs and tables the font then reads): the created face's metrics are the ones offered,
// for each family, weight and slant, also where a family has faces of near weights.
TEST_F(TrueTypeTest, EachEnumeratedFaceIsTheFaceItsRecordCreates)
{
  Offers every;
  EXPECT_TRUE(enumFontFamilies(named(u"", 1), &keep, &every));
  if (every.faces.empty()) GTEST_SKIP() << "no TrueType face installed";
  size_t checked = 0;
  for (size_t i = 0; i < every.faces.size(); ++i) {
    const LogFont& offered = every.faces[i];
    std::unique_ptr<Font> created = createFontIndirect(offered);
    ASSERT_TRUE(created);
    TextMetric tm;
    created->textMetrics(tm);
    const TextMetric& want = every.metrics[i];
    std::string name;
    for (char16_t c : std::u16string(offered.faceName)) name += char(c);
    SCOPED_TRACE(name + " " + std::to_string(offered.weight) + (offered.italic ? " italic" : ""));
    EXPECT_EQ(want.height, tm.height);
    EXPECT_EQ(want.aveCharWidth, tm.aveCharWidth);
    EXPECT_EQ(want.maxCharWidth, tm.maxCharWidth);
    EXPECT_EQ(want.weight, tm.weight);
    EXPECT_EQ(want.italic, tm.italic);
    ++checked;
  }
  EXPECT_EQ(checked, every.faces.size());
}
