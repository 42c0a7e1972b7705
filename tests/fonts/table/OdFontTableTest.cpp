/*
 * Exercises the process-wide font table: how keys are formed, how entries are stored and found,
 * which built-in fonts it supplies and where a font comes from when a file is loaded. The fixture
 * creates the table before each test and releases it afterwards, so entries and replaced fonts do
 * not pass from one test to the next. The runtime registry, where the TrueType engine is looked
 * up, is outside that cycle and has to be restored by the test that changes it. The last test
 * covers the stroke font that takes the place of the built-in default where its data file is
 * installed.
 */
#include "fonts/table/OdFontTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "fonts/shx/OdShxFont.h"
#include "fonts/table/OdStandInStrokeFont.h"
#include "fonts/table/OdTrueTypeEngine.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "tests/fonts/FontTestSupport.h"
#include "tests/support/test_data.h"

namespace {
// The table for one test.
class FontTableTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ensureFontClasses();
    OdFontTable::createFontTable();
    table = OdFontTable::instance();
  }
  // Runs after a failed ASSERT as well, so the next SetUp does not meet a leftover table.
  void TearDown() override { OdFontTable::releaseFontTable(); }
  OdFontTable* table = nullptr;
};

OdTrueTypeFontDescriptor description(const OdChar* file, const OdChar* face, OdUInt32 flags)
{
  OdTrueTypeFontDescriptor d;
  d.setFileName(file);
  d.setTypeface(face);
  d.setFlags(flags);
  return d;
}

// An engine that hands out one font and records what it was asked.
class FakeEngine : public OdTrueTypeEngine
{
public:
  OdFontPtr font;
  OdString path;
  OdFontPtr createFont(const OdString& fontFilePath, OdTrueTypeFontDescriptor&) override
  {
    path = fontFilePath;
    return font;
  }
};

TEST_F(FontTableTest, Keys)
{
  // A key is a name and eight digits. The name is the typeface, or the file name when the typeface
  // is empty. The digits are one for bit 0x2000000, one for bit 0x1000000, three for bits 8 to 15
  // and three for the low byte, both in decimal.
  EXPECT_EQ(OdFontTable::fontKey(description(OD_T("txt"), OD_T(""), 0)), OdString(OD_T("txt00000000")));
  EXPECT_EQ(OdFontTable::fontKey(description(OD_T("arial.ttf"), OD_T("Arial"), 0x2000000 | 34)),
            OdString(OD_T("Arial10000034")));
  // Bit 0x2000000 is clear and 0x1000000 set, giving 0 and 1, then 128 and 49 padded to 049:
  // 01128049.
  EXPECT_EQ(OdFontTable::fontKey(description(OD_T(""), OD_T("Gothic"), 0x1000000 | (128 << 8) | 49)),
            OdString(OD_T("Gothic01128049")));
  EXPECT_EQ(OdFontTable::fontKey(description(OD_T("b.ttf"), OD_T("Bx"), 0x3000000 | (255 << 8) | 7)),
            OdString(OD_T("Bx11255007")));
  // No typeface, so the file name serves with its extension; 9 and 255 become 009 and 255.
  EXPECT_EQ(OdFontTable::fontKey(description(OD_T("romans.shx"), OD_T(""), (9 << 8) | 255)),
            OdString(OD_T("romans.shx00009255")));
}

TEST_F(FontTableTest, EntriesKeepTheFirstFontAndAreOrderedByCase)
{
  OdFontPtr a = table->defaultFont(), b = table->symbolFont();
  table->add(OD_T("arial00000034"), a.get(), OD_T("first"));
  // Adding under an existing key changes neither the font nor the path, as the find below shows.
  table->add(OD_T("arial00000034"), b.get(), OD_T("second"));
  table->add(OD_T("Arial00000034"), b.get(), OD_T("upper"));
  OdString path(OD_T("untouched"));
  EXPECT_EQ(table->find(OD_T("arial00000034"), path).get(), a.get());
  EXPECT_EQ(path, OdString(OD_T("first")));
  EXPECT_EQ(table->find(OD_T("Arial00000034"), path).get(), b.get());
  // Reset because the successful find just above wrote its path here; a failed find must leave the
  // argument alone.
  path = OD_T("untouched");
  EXPECT_TRUE(table->find(OD_T("none"), path).isNull());
  EXPECT_EQ(path, OdString(OD_T("untouched")));
  // Three adds but two entries, since the second one repeated a key.
  ASSERT_EQ(table->numEntries(), 2u);
  EXPECT_EQ(table->fontAt(0).get(), b.get());  // "A" sorts before "a"
  EXPECT_TRUE(table->fontAt(2).isNull());
  table->removeAt(0);
  EXPECT_EQ(table->numEntries(), 1u);
  // An index past the end is ignored, just as fontAt returns null for one.
  table->removeAt(5);
  EXPECT_EQ(table->numEntries(), 1u);
  table->clear();
  EXPECT_EQ(table->numEntries(), 0u);
}

TEST_F(FontTableTest, BuiltInFonts)
{
  struct Case
  {
    OdFontPtr font;
    OdInt32 count;
    OdUInt32 flags;
  };
  // The default font is the built-in one only where the system's stroke font is not installed.
  const bool standIn = !odLoadStandInStrokeFont(kStandInStrokeFontPath).isNull();
  // The symbol font's 103 characters are three more than the built-in default font's 100, which
  // agrees with codes 130 to 132 checked at the end of this test.
  std::vector<Case> cases = {{table->symbolFont(), 103, 0x048}, {table->emptyShapeFont(), 1, 0x100}};
  if (!standIn) cases.push_back({table->defaultFont(), 100, 0x008});
  for (const Case& c : cases) {
    ASSERT_FALSE(c.font.isNull());
    OdArray<OdUInt16> codes;
    EXPECT_EQ(c.font->listCharacters(codes), c.count);
    EXPECT_EQ(c.font->getFlags(), c.flags);
    EXPECT_EQ(c.font->aboveHeight(), 21.0);
    EXPECT_EQ(c.font->belowDepth(), 6.0);
    EXPECT_TRUE(c.font->supportsVertical());
    // An unchecked downcast, valid only while each font in the list is an OdShxFont.
    OdShxFont* f = static_cast<OdShxFont*>(c.font.get());
    for (OdUInt16 code : codes) {
      if (code == 0) continue;
      const OdShxGlyph* g = f->getGlyph(code, OdCharDrawProps(), false);
      ASSERT_TRUE(g) << code;
      EXPECT_TRUE(g->valid) << code;
      bool blank = code == 32 || code == 10;
      // Comparing two truth values tests both directions: codes 10 and 32 must draw nothing, and
      // every other code must draw something.
      EXPECT_EQ(blank, g->contours.numContours() + g->arcs.length() + g->circles.length() == 0) << code;
      if (code > 32 && code < 127) {
        EXPECT_EQ(g->advance.x, 18.0) << code;
        EXPECT_LE(g->boxMax.y, 21.0) << code;
      }
    }
  }
  OdFontPtr font = table->defaultFont();
  // These codes must be present whichever of the two default fonts is in use.
  for (OdUInt16 code : {10, 32, 65, 126, 256, 257, 258}) EXPECT_TRUE(font->containsChar(code)) << code;
  EXPECT_EQ(standIn, font->containsChar(0xE9)) << "the stand-in has the accented letters";
  for (OdUInt16 code : {130, 131, 132}) {
    EXPECT_FALSE(font->containsChar(code));
    EXPECT_TRUE(table->symbolFont()->containsChar(code));
  }
}

TEST_F(FontTableTest, DefaultAndSymbolFontsCanBeReplaced)
{
  OdFontPtr other = loadFontBytes(buildShapesFile({{65, "A", {0x14}}}));
  table->setDefaultFont(other.get());
  EXPECT_EQ(table->defaultFont().get(), other.get());
  table->setSymbolFont(other.get());
  EXPECT_EQ(table->symbolFont().get(), other.get());
}

TEST_F(FontTableTest, LoadingByExtension)
{
  // A missing SHX (any case of the extension) gives the default font; a missing TrueType file
  // asks the engine, and there is none.
  EXPECT_EQ(table->loadFont(OD_T("/nonexistent/romans.SHX")).get(), table->defaultFont().get());
  EXPECT_EQ(table->loadFont(OD_T("/nonexistent/romans.shx")).get(), table->defaultFont().get());
  EXPECT_TRUE(table->loadFont(OD_T("/nonexistent/arial.ttf")).isNull());
  // With no engine registered the result is null, without an exception and without falling back on
  // the default font as a missing SHX file does.
  EXPECT_TRUE(table->loadTrueTypeFont(OdTrueTypeFontDescriptor(), OD_T("arial.ttf")).isNull());
}

TEST_F(FontTableTest, LoadsRealShxFilesAndRefusesOtherFiles)
{
  MC_REQUIRE_DATA();
  OdString path(mc_data_path("shx/test_shape.shx").c_str(), 30);
  OdFontPtr font = table->loadFont(path);
  ASSERT_FALSE(font.isNull());
  // A missing SHX file also gives a non-null font, the default one, so only this comparison shows
  // that the file was really read.
  EXPECT_NE(font.get(), table->defaultFont().get());
  OdArray<OdUInt16> codes;
  EXPECT_GT(font->listCharacters(codes), 0);
  // A readable file of no SHX kind.
  OdString licence(mc_data_path("shx/LICENSE_KST32B_v2.txt").c_str(), 30);
  // Calling the SHX loader directly leaves the decision to the content, not the extension. An
  // unrecognised file gives null, whereas a missing one gives the default font.
  EXPECT_TRUE(table->loadShxFont(licence).isNull());
}

TEST_F(FontTableTest, TrueTypeFontsComeFromTheRegisteredEngine)
{
  OdSmartPtr<FakeEngine> engine = OdRxObjectImpl<FakeEngine>::createObject();
  // The symbol font is handed out because it is easy to recognise: getting it back by pointer
  // shows that the answer came from the engine and not from the default font.
  engine->font = table->symbolFont();
  odRuntimeRegistry()->insertOrReplace(OD_T("TT_FONT_ENGINE"), engine.get());
  EXPECT_EQ(table->loadFont(OD_T("C:\\fonts\\arial.ttf")).get(), table->symbolFont().get());
  EXPECT_EQ(engine->path, OdString(OD_T("C:\\fonts\\arial.ttf")));

  // Another kind of object under the engine's name.
  odRuntimeRegistry()->insertOrReplace(OD_T("TT_FONT_ENGINE"), table->defaultFont().get());
  // A wrong object under the name is an error and throws, unlike an absent engine, which only
  // gives null.
  EXPECT_THROW(table->loadTrueTypeFont(OdTrueTypeFontDescriptor(), OD_T("x.ttf")), OdError_NotThatKindOfClass);
  // The fixture does not touch the registry; an entry left here would break LoadingByExtension,
  // which relies on there being no engine.
  odRuntimeRegistry()->eraseByKey(OD_T("TT_FONT_ENGINE"));
}

}  // namespace

namespace {
// The glyph box of a code of the font (zeros for a code it lacks).
OdShxGlyph glyphOf(const OdFontPtr& font, OdUInt16 code)
{
  // Returned as a copy, so that several glyphs can be compared side by side without depending on
  // the font's own records, some of which are scratch slots that a later request may reuse.
  const OdShxGlyph* g = static_cast<OdShxFont*>(font.get())->getGlyph(code, OdCharDrawProps(), false);
  return g ? *g : OdShxGlyph();
}
}  // namespace

// The stand-in for missing shape fonts drawn from the system's Hershey Roman simplex: small
// letters of their own, descenders, accented letters over their base letter, the three signs;
// a file that is absent or not a Hershey font gives none, so that the built-in font stays.
TEST_F(FontTableTest, TheStandInStrokeFontHasSmallLettersAndAccents)
{
  EXPECT_TRUE(odLoadStandInStrokeFont("/nonexistent/futural.jhf").isNull());
  const std::string bad = ::testing::TempDir() + "standin_bad.jhf";
  // A Hershey record is a five-column number, a three-column count of coordinate pairs and the
  // pairs. The third text announces 999 pairs and has one. The last is well formed, with nine
  // pairs from MW to RY, and must still be refused: a single good record does not make a font.
  for (const char* text : {"not a font\n", "12345  1JZ\n", "12345999JZ\n", "12345  9MWRFRT RRYQZR[SZRY\n"}) {
    FILE* f = std::fopen(bad.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    std::fputs(text, f);
    // Closing flushes the text to disk, which has to happen before the loader opens the same path.
    std::fclose(f);
    EXPECT_TRUE(odLoadStandInStrokeFont(bad).isNull()) << text;
  }
  std::remove(bad.c_str());
  OdFontPtr font = odLoadStandInStrokeFont(kStandInStrokeFontPath);
  // Only the checks from here on need the installed file; the refusals above run on every system.
  if (font.isNull()) GTEST_SKIP() << kStandInStrokeFontPath << " is not installed (hershey-fonts-data)";
  EXPECT_EQ(font.get() != nullptr, table->defaultFont()->containsChar(0xE9)) << "the table's default font";
  EXPECT_EQ(21.0, font->aboveHeight());
  EXPECT_EQ(7.0, font->belowDepth());
  const OdShxGlyph capital = glyphOf(font, 'A'), small = glyphOf(font, 'a'), g = glyphOf(font, 'g');
  ASSERT_TRUE(capital.valid && small.valid && g.valid);
  EXPECT_NEAR(21.0, capital.boxMax.y, 0.5);
  EXPECT_NEAR(14.0, small.boxMax.y, 0.5) << "a small letter, not a capital";
  EXPECT_LT(g.boxMin.y, -5.0) << "a descender";
  EXPECT_NE(glyphOf(font, 'i').advance.x, glyphOf(font, 'W').advance.x) << "proportional";
  // 0x100 to 0x102 are the three signs, at the same codes 256 to 258 that the built-in font uses,
  // and not the Unicode letters of those numbers.
  for (OdUInt16 code : {0xC9, 0xE9, 0xF1, 0xFC, 0xE7, 0xF8, 0x100, 0x101, 0x102}) {
    const OdShxGlyph accented = glyphOf(font, code);
    ASSERT_TRUE(accented.valid) << code;
    EXPECT_GT(accented.contours.numContours(), 0) << code;
  }
  // Small letters end near 14, so a top above 15 can only come from the accent.
  EXPECT_GT(glyphOf(font, 0xE9).boxMax.y, 15.0) << "the accent over the e";
  // The accented letter is the base letter's contours plus exactly one for the accent.
  EXPECT_EQ(glyphOf(font, 'e').contours.numContours() + 1, glyphOf(font, 0xE9).contours.numContours());
  EXPECT_LT(glyphOf(font, 0xE7).boxMin.y, -2.0) << "the cedilla under the c";
  EXPECT_FALSE(font->containsChar(0xC6)) << "no letter without a base letter and accent";
}
