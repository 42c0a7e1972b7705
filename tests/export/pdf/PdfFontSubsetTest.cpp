#include "export/pdf/PdfFontSubset.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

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

TEST(PdfFontSubset, RenumberedSubsetKeepsTheShownGlyphsAndTheirComponents)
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

TEST(PdfFontSubset, KeptNumbersLeaveEmptyOutlinesInPlace)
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

TEST(PdfFontSubset, MalformedTablesGiveNoSubset)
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

TEST(PdfFontSubset, TheTagIsSixCapitalsFixedByTheGlyphSet)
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
