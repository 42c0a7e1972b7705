// Real SHX files of the sample data, read in place, and damaged copies of the small ones
// made in memory: truncated at every length and with bits flipped.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "fonts/shx/OdShxFont.h"
#include "runtime/OdError.h"
#include "tests/fonts/FontTestSupport.h"
#include "tests/support/test_data.h"

namespace {
std::vector<std::string> shxFiles()
{
  std::vector<std::string> out;
  for (const std::string& name : sampleShxNames()) out.push_back(mc_data_path("shx/" + name));
  return out;
}

// Totals run over all calls of exercise that share one Outcome. Once set, unexpected stays true,
// while what holds the latest offending code.
struct Outcome
{
  int loaded = 0;     // fonts created from the bytes
  int glyphs = 0;     // glyphs built
  int errors = 0;     // OdErrors raised
  bool unexpected = false;
  std::string what;
};

// Loads the bytes and builds every glyph in every slot kind; only the invalid-index error
// (and a stream's end-of-data error while the big-font header is read) may come out.
void exercise(const Bytes& bytes, Outcome& out)
{
  // Records an error instead of asserting, so a sweep can go on and its caller decides when to
  // check. Exceptions other than OdError are not caught by exercise at all and fail the test
  // through GoogleTest.
  auto allowed = [&](const OdError& e, const char* where) {
    ++out.errors;
    if (e.code() != eInvalidIndex && e.code() != eUnexpectedEndOfFile) {
      out.unexpected = true;
      out.what = std::string(where) + " code " + std::to_string(int(e.code()));
    }
  };
  OdSmartPtr<OdFont> font;
  try {
    font = loadFontBytes(bytes);
  } catch (const OdError& e) {
    allowed(e, "load");
    return;
  }
  // Damaged bytes may be refused in two ways, by an allowed error or by a null font; neither
  // counts as loaded.
  if (font.isNull()) return;
  ++out.loaded;
  OdArray<OdUInt16> codes;
  font->listCharacters(codes);
  for (OdUInt16 code : codes) {
    for (OdUInt16 flags : {0, 0x02, 0x40}) {
      OdCharDrawProps props;
      props.flags = flags;
      // The try block surrounds a single glyph, so one broken program does not keep the remaining
      // codes and flags from being tried.
      try {
        if (shx(font)->getGlyph(code, props, false)) ++out.glyphs;
      } catch (const OdError& e) {
        allowed(e, "glyph");
      }
    }
  }
}
}  // namespace

TEST(OdShxRealFiles, EverySampleFontLoadsAndBuildsEveryGlyph)
{
  MC_REQUIRE_DATA();
  std::vector<std::string> files = shxFiles();
  ASSERT_FALSE(files.empty()) << "no SHX files in " << mc_data_path("shx");
  for (const std::string& path : files) {
    Bytes bytes = readFileBytes(path);
    ASSERT_FALSE(bytes.empty()) << path;
    OdSmartPtr<OdFont> font = loadFontBytes(bytes);
    ASSERT_FALSE(font.isNull()) << path;
    OdArray<OdUInt16> codes;
    ASSERT_GT(font->listCharacters(codes), 0) << path;
    int drawn = 0;
    for (OdUInt16 code : codes) {
      const OdShxGlyph* g = shx(font)->getGlyph(code, OdCharDrawProps(), false);
      // Code 0 is still requested, because that request sets the persistent scale back to 1, but
      // it yields no glyph. The skip must therefore come before the null check.
      if (code == 0) continue;
      ASSERT_TRUE(g) << path << " code " << code;
      // A glyph that leaves or runs under a persistent scale is not kept and reports valid as
      // false. A program that halves the scale without restoring it gives valid false and a scale
      // of 0.5, which passes here; an invalid glyph at scale 1 is a failure.
      EXPECT_TRUE(g->valid || shx(font)->persistentScaleX() != 1.0) << path << " code " << code;
      // Blank glyphs such as a space are accepted one by one; only a font in which nothing draws
      // fails.
      if (g->contours.numContours() || g->arcs.length() || g->circles.length()) ++drawn;
    }
    EXPECT_GT(drawn, 0) << path;
  }
}

TEST(OdShxRealFiles, Kst32bIsAUnifontWithItsInformation)
{
  MC_REQUIRE_DATA();
  Bytes bytes = readFileBytes(mc_data_path("shx/kst32b.shx"));
  if (bytes.empty()) GTEST_SKIP() << "kst32b.shx absent";
  OdSmartPtr<OdFont> font = loadFontBytes(bytes);
  ASSERT_FALSE(font.isNull());
  // Compared for equality, so an additional flag bit would fail too.
  EXPECT_EQ(font->getFlags(), OdUInt32(OdFont::kUnicodeShx));
  OdArray<OdUInt16> codes;
  EXPECT_EQ(font->listCharacters(codes), 6722);  // 6,721 glyphs and the information record
  EXPECT_EQ(shx(font)->shapeName(0), OdString(OD_T("kst32b")));
}

TEST(OdShxDamagedFiles, EveryCutPointOfASmallFont)
{
  MC_REQUIRE_DATA();
  for (const char* name : {"shx/test_shape.shx", "shx/netdxf-shape.shx"}) {
    Bytes whole = readFileBytes(mc_data_path(name));
    if (whole.empty()) GTEST_SKIP() << name << " absent";
    Outcome out;
    // Runs from the empty file to the whole one inclusive. The uncut copy comes last and should
    // load even if every shorter one is refused.
    for (size_t n = 0; n <= whole.size(); ++n) exercise(Bytes(whole.begin(), whole.begin() + long(n)), out);
    EXPECT_FALSE(out.unexpected) << name << ": " << out.what;
    EXPECT_GT(out.loaded, 0) << name;
    EXPECT_GT(out.errors, 0) << name;  // the cuts inside the index and programs did raise
  }
}

TEST(OdShxDamagedFiles, TenThousandBitFlips)
{
  MC_REQUIRE_DATA();
  Bytes whole = readFileBytes(mc_data_path("shx/test_shape.shx"));
  if (whole.empty()) GTEST_SKIP() << "test_shape.shx absent";
  // The fixed seed repeats the same damage on each run with the same standard library, so a
  // reported flip set can be reproduced.
  std::mt19937 random(20261215);
  std::uniform_int_distribution<size_t> byte(0, whole.size() - 1);
  std::uniform_int_distribution<int> bit(0, 7);
  Outcome out;
  for (int i = 0; i < 10000; ++i) {
    Bytes damaged = whole;
    // Cycles through one, two and three flips: i = 4 gives 1 + 1 = 2. Two flips may hit the same
    // bit and cancel out.
    int flips = 1 + i % 3;
    for (int k = 0; k < flips; ++k) damaged[byte(random)] ^= static_cast<unsigned char>(1u << bit(random));
    exercise(damaged, out);
    // Checked inside the loop because out accumulates: stopping at once ties the message to the
    // flip set that caused it.
    ASSERT_FALSE(out.unexpected) << "flip set " << i << ": " << out.what;
  }
  // More than half of the damaged copies must still load, otherwise the glyph programs would
  // hardly be exercised.
  EXPECT_GT(out.loaded, 5000);
  EXPECT_GT(out.glyphs, 0);
}

TEST(OdShxDamagedFiles, DamagedFixturesOfEveryKind)
{
  // Unifont and big font fixtures, cut at every length.
  Bytes uni = buildUnifontFile("u", 10, 2, 0, {{65, "A", {7, 0, 66, 0x14}}, {66, "B", {10, 3, 0x12, 12, 0, 10, 127}}});
  // The extended subshape call: 7, 0, the code 0x8141 in two bytes, origin (1, 1), then width 10
  // and height 10.
  Bytes big = buildBigFontFile({{0x81, 0x9F}}, {20, 0, 2, 24, 0},
                               {{0x8140, "a", {7, 0, 0x81, 0x41, 1, 1, 10, 10, 0x14}}, {0x8141, "b", {0x14}}});
  for (const Bytes& whole : {uni, big}) {
    // A fresh Outcome for each kind, so glyphs built from the unifont cannot hide a big font that
    // builds none.
    Outcome out;
    for (size_t n = 0; n <= whole.size(); ++n) exercise(Bytes(whole.begin(), whole.begin() + long(n)), out);
    EXPECT_FALSE(out.unexpected) << out.what;
    EXPECT_GT(out.glyphs, 0);
  }
}
