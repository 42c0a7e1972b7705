#include "export/2d/Od2dFontSubset.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/export/PdfTestSupport.h"

using namespace RI_ZAZ;

namespace {

void put16(std::vector<uint8_t>& out, uint32_t v)
{
  out.push_back(uint8_t(v >> 8));
  out.push_back(uint8_t(v));
}
uint16_t u16(const std::vector<uint8_t>& in, size_t at) { return uint16_t(in[at] << 8 | in[at + 1]); }
uint32_t u32(const std::vector<uint8_t>& in, size_t at) { return uint32_t(u16(in, at)) << 16 | u16(in, at + 2); }

// A simple outline of 16 bytes: one contour, its box, the end point, no instructions, a flag
// and one x byte.
std::vector<uint8_t> simpleGlyph(uint8_t mark)
{
  std::vector<uint8_t> g;
  put16(g, 1);
  for (int i = 0; i < 4; ++i) put16(g, mark);
  put16(g, 0);  // endPtsOfContours[0]
  put16(g, 0);  // instructionLength
  g.push_back(1);
  g.push_back(0);
  return g;
}

// A composite outline of one component, the glyph `component`, with byte offsets.
std::vector<uint8_t> compositeGlyph(uint16_t component)
{
  std::vector<uint8_t> g;
  put16(g, 0xFFFF);  // numberOfContours -1
  for (int i = 0; i < 4; ++i) put16(g, 0);
  put16(g, 0x0000);  // flags: byte arguments, no more components
  put16(g, component);
  g.push_back(0);
  g.push_back(0);
  return g;
}

// Four glyphs: 0 and 1 simple, 2 made of glyph 3, 3 simple; short loca offsets; two long
// metrics, the other glyphs only with a left side bearing.
TrueTypeTables fourGlyphFont()
{
  TrueTypeTables t;
  std::vector<uint8_t> head(54, 0);
  head[18] = 0x08;  // unitsPerEm 2048
  t[trueTypeTag("head")] = head;
  std::vector<uint8_t> maxp;
  put16(maxp, 1);
  put16(maxp, 0);
  put16(maxp, 4);
  t[trueTypeTag("maxp")] = maxp;
  std::vector<uint8_t> hhea(36, 0);
  hhea[35] = 2;
  t[trueTypeTag("hhea")] = hhea;
  std::vector<uint8_t> hmtx;
  put16(hmtx, 500);
  put16(hmtx, 10);
  put16(hmtx, 600);
  put16(hmtx, 11);
  put16(hmtx, 12);
  put16(hmtx, 13);
  t[trueTypeTag("hmtx")] = hmtx;
  std::vector<uint8_t> glyf, loca;
  const std::vector<uint8_t> glyphs[4] = {simpleGlyph(1), simpleGlyph(2), compositeGlyph(3), simpleGlyph(4)};
  for (const auto& g : glyphs) {
    put16(loca, uint32_t(glyf.size() / 2));
    glyf.insert(glyf.end(), g.begin(), g.end());
  }
  put16(loca, uint32_t(glyf.size() / 2));
  t[trueTypeTag("glyf")] = glyf;
  t[trueTypeTag("loca")] = loca;
  std::vector<uint8_t> post(32, 0);
  post[1] = 2;  // version 2 with names
  t[trueTypeTag("post")] = post;
  return t;
}

// The tables of a written program, by tag.
std::map<std::string, std::vector<uint8_t>> tablesOf(const std::vector<uint8_t>& program)
{
  std::map<std::string, std::vector<uint8_t>> out;
  const uint16_t count = u16(program, 4);
  for (uint16_t i = 0; i < count; ++i) {
    const size_t record = 12 + 16 * size_t(i);
    const std::string tag(program.begin() + long(record), program.begin() + long(record) + 4);
    const uint32_t offset = u32(program, record + 8), length = u32(program, record + 12);
    out[tag].assign(program.begin() + offset, program.begin() + offset + length);
  }
  return out;
}

}  // namespace

TEST(Od2dFontSubset, RenumberedSubsetKeepsTheShownGlyphsAndTheirComponents)
{
  std::vector<bool> used(4, false);
  used[2] = true;
  std::vector<uint8_t> program;
  std::vector<uint16_t> numbers;
  ASSERT_TRUE(buildTrueTypeSubset(fourGlyphFont(), used, program, &numbers));
  ASSERT_EQ(numbers.size(), 4u);
  EXPECT_EQ(numbers[0], 0);
  EXPECT_EQ(numbers[2], 1);
  EXPECT_EQ(numbers[3], 2);
  EXPECT_EQ(program.size() % 4, 0u);
  // The whole file sums to the fixed value the head's adjustment makes it.
  uint32_t sum = 0;
  for (size_t i = 0; i < program.size(); i += 4) sum += u32(program, i);
  EXPECT_EQ(sum, 0xB1B0AFBAu);
  auto tables = tablesOf(program);
  EXPECT_EQ(u16(tables["maxp"], 4), 3);
  EXPECT_EQ(u16(tables["hhea"], 34), 3);
  EXPECT_EQ(u16(tables["head"], 50), 1);
  ASSERT_EQ(tables["loca"].size(), 16u);
  // Glyph 1 (old 2) is the composite, now naming its component by the new number 2.
  const uint32_t composite = u32(tables["loca"], 4);
  EXPECT_EQ(u16(tables["glyf"], composite), 0xFFFF);
  EXPECT_EQ(u16(tables["glyf"], composite + 12), 2);
  // Metrics: old 0 (500, 10), old 2 (600 from the last long metric, bearing 12), old 3 (600, 13).
  const std::vector<uint8_t>& hmtx = tables["hmtx"];
  ASSERT_EQ(hmtx.size(), 12u);
  EXPECT_EQ(u16(hmtx, 0), 500);
  EXPECT_EQ(u16(hmtx, 4), 600);
  EXPECT_EQ(u16(hmtx, 6), 12);
  EXPECT_EQ(u16(hmtx, 10), 13);
  // post loses its glyph names.
  EXPECT_EQ(u32(tables["post"], 0), 0x00030000u);
}

TEST(Od2dFontSubset, KeptNumbersLeaveEmptyOutlinesInPlace)
{
  std::vector<bool> used(4, false);
  used[3] = true;
  std::vector<uint8_t> program;
  ASSERT_TRUE(buildTrueTypeSubset(fourGlyphFont(), used, program, nullptr));
  auto tables = tablesOf(program);
  EXPECT_EQ(u16(tables["maxp"], 4), 4);
  const std::vector<uint8_t>& loca = tables["loca"];
  ASSERT_EQ(loca.size(), 20u);
  EXPECT_EQ(u32(loca, 4), u32(loca, 8)) << "glyph 1 left out";
  EXPECT_EQ(u32(loca, 8), u32(loca, 12)) << "glyph 2 left out";
  EXPECT_GT(u32(loca, 16), u32(loca, 12)) << "glyph 3 kept";
}

TEST(Od2dFontSubset, MalformedTablesGiveNoSubset)
{
  struct Case
  {
    const char* what;
    void (*spoil)(TrueTypeTables&);
  };
  const Case cases[] = {
      {"no glyf", [](TrueTypeTables& t) { t.erase(trueTypeTag("glyf")); }},
      {"no hmtx", [](TrueTypeTables& t) { t.erase(trueTypeTag("hmtx")); }},
      {"short head", [](TrueTypeTables& t) { t[trueTypeTag("head")].resize(40); }},
      {"more glyphs than loca holds", [](TrueTypeTables& t) { t[trueTypeTag("maxp")][5] = 9; }},
      {"loca beyond glyf", [](TrueTypeTables& t) { t[trueTypeTag("loca")][9] = 0xFF; }},
      {"loca going back", [](TrueTypeTables& t) { t[trueTypeTag("loca")][5] = 2; }},
      {"composite cut short", [](TrueTypeTables& t) {
         // Glyph 2's component record announces word arguments and a 2x2 matrix it lacks.
         std::vector<uint8_t>& glyf = t[trueTypeTag("glyf")];
         glyf[32 + 11] = 0x81;
       }},
  };
  for (const Case& c : cases) {
    TrueTypeTables tables = fourGlyphFont();
    c.spoil(tables);
    std::vector<bool> used(4, true);
    std::vector<uint8_t> program(3, 0);
    std::vector<uint16_t> numbers;
    EXPECT_FALSE(buildTrueTypeSubset(tables, used, program, &numbers)) << c.what;
    EXPECT_TRUE(program.empty()) << c.what;
  }
}

TEST(Od2dFontSubset, TheTagIsSixCapitalsFixedByTheGlyphSet)
{
  std::vector<bool> a(10, false), b(10, false);
  a[3] = b[4] = true;
  const OdAnsiString tag = subsetTag(a, OdAnsiString("DejaVuSans"));
  ASSERT_EQ(tag.getLength(), 7);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(tag[i] >= 'A' && tag[i] <= 'Z') << tag.c_str();
  EXPECT_EQ(tag[6], '+');
  EXPECT_EQ(subsetTag(a, OdAnsiString("DejaVuSans")), tag);
  EXPECT_NE(subsetTag(b, OdAnsiString("DejaVuSans")), tag);
}

// A font file cut down to the characters shown: their outlines as in the whole font, the others
// empty, glyph numbers and the character map as they were; a collection's face the same; bytes
// that hold no face, or a directory that runs past them, give no subset.
TEST(Od2dFontSubset, AFontFileKeepsTheOutlinesOfTheCharactersShown)
{
  OdString typeface;
  const std::string path = pdftest::installedTrueTypeFile(typeface);
  if (path.empty()) GTEST_SKIP() << "no TrueType font (DejaVu Sans, Liberation Sans) is installed";
  const std::string whole = pdftest::readWholeFile(path);
  ASSERT_FALSE(whole.empty()) << path;
  std::vector<bool> shown(128, false);
  for (char c : std::string("Ab9")) shown[size_t(c)] = true;
  std::string program;
  ASSERT_TRUE(subsetFontFile(whole, shown, program)) << path;
  EXPECT_LT(program.size(), whole.size() / 3) << "the outlines of the characters not shown are left out";
  std::vector<uint8_t> names, keptNames;
  ASSERT_TRUE(fontFileTableReader(whole)("name", names));
  ASSERT_TRUE(fontFileTableReader(program)("name", keptNames)) << "the face keeps its names";
  EXPECT_EQ(names, keptNames);
  for (char16_t c : std::u16string(u"Ab9")) {
    EXPECT_GT(pdftest::glyphOutlineLength(program, c), 0) << char(c);
    EXPECT_EQ(pdftest::glyphOutlineLength(whole, c), pdftest::glyphOutlineLength(program, c)) << char(c);
  }
  for (char16_t c : std::u16string(u"BQz")) {
    EXPECT_GT(pdftest::glyphOutlineLength(whole, c), 0) << char(c);
    EXPECT_EQ(0, pdftest::glyphOutlineLength(program, c)) << char(c) << " keeps its number, without outline";
  }
  // The same face as the only one of a collection: the header, then the face's directory and
  // tables moved by the header's 16 bytes.
  std::vector<uint8_t> lead;
  for (char c : std::string("ttcf")) lead.push_back(uint8_t(c));
  for (uint32_t v : {0x00010000u, 1u, 16u}) {
    lead.push_back(uint8_t(v >> 24)), lead.push_back(uint8_t(v >> 16)), lead.push_back(uint8_t(v >> 8)), lead.push_back(uint8_t(v));
  }
  std::string collection(lead.begin(), lead.end());
  collection += whole;
  const uint16_t count = uint16_t(uint8_t(whole[4]) << 8 | uint8_t(whole[5]));
  for (uint16_t i = 0; i < count; ++i) {
    const size_t at = 16 + 12 + 16 * size_t(i) + 8;
    uint32_t offset = uint32_t(uint8_t(collection[at])) << 24 | uint32_t(uint8_t(collection[at + 1])) << 16 |
                      uint32_t(uint8_t(collection[at + 2])) << 8 | uint8_t(collection[at + 3]);
    offset += 16;
    for (int k = 0; k < 4; ++k) collection[at + size_t(k)] = char(offset >> (24 - 8 * k));
  }
  std::string fromCollection;
  ASSERT_TRUE(subsetFontFile(collection, shown, fromCollection));
  EXPECT_EQ(program, fromCollection);
  std::vector<uint8_t> bytes;
  EXPECT_FALSE(fontFileTableReader(collection, 1)("head", bytes)) << "a face the collection lacks";
  EXPECT_FALSE(fontFileTableReader(whole, 1)("head", bytes)) << "a single font has face 0 only";

  struct Case
  {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", std::string()},
      {"the directory alone", whole.substr(0, 12 + 16 * size_t(count))},
      {"cut in the directory", whole.substr(0, 40)},
      {"a collection whose face lies past its end", collection.substr(0, 12) + std::string("\xFF\xFF\xFF\x00", 4)},
      {"a collection without its faces' offsets", collection.substr(0, 14)},
  };
  for (const Case& c : cases) {
    std::string out = "x";
    EXPECT_FALSE(subsetFontFile(c.bytes, shown, out)) << c.what;
    EXPECT_TRUE(out.empty()) << c.what;
  }
}

// Whether a face may be embedded, by its embedding bits (OS/2 fsType, at byte 8 of the table):
// exactly 2 or exactly 4 forbid it; other values, and a face without an OS/2 table, allow it.
TEST(Od2dFontSubset, TheEmbeddingBitsTellWhetherAFaceMayBeEmbedded)
{
  OdString typeface;
  const std::string path = pdftest::installedTrueTypeFile(typeface);
  if (path.empty()) GTEST_SKIP() << "no TrueType font (DejaVu Sans, Liberation Sans) is installed";
  const std::string whole = pdftest::readWholeFile(path);
  ASSERT_GT(whole.size(), 12u) << path;
  // The OS/2 table's place in the directory.
  size_t record = 0;
  const size_t count = size_t(uint8_t(whole[4]) << 8 | uint8_t(whole[5]));
  for (size_t i = 0; i < count && !record; ++i)
    if (whole.compare(12 + 16 * i, 4, "OS/2") == 0) record = 12 + 16 * i;
  ASSERT_NE(0u, record) << path << " has an OS/2 table";
  const size_t at = size_t(uint8_t(whole[record + 8])) << 24 | size_t(uint8_t(whole[record + 9])) << 16 |
                    size_t(uint8_t(whole[record + 10])) << 8 | uint8_t(whole[record + 11]);
  ASSERT_LT(at + 10, whole.size());
  const struct
  {
    uint16_t bits;
    bool allowed;
  } cases[] = {{0, true}, {2, false}, {4, false}, {6, true}, {8, true}, {0x0102, true}, {0x0104, true}};
  for (const auto& c : cases) {
    std::string font = whole;
    font[at + 8] = char(c.bits >> 8), font[at + 9] = char(c.bits & 0xFF);
    EXPECT_EQ(c.allowed, fontFileMayEmbed(font)) << "fsType " << c.bits;
  }
  // Without its OS/2 table (its tag renamed): allowed.
  std::string without = whole;
  without[record] = 'X';
  EXPECT_TRUE(fontFileMayEmbed(without));
}
