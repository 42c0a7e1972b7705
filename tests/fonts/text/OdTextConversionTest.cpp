/*
 * Checks the two bulk reads of a text iterator: splitting UTF-16 text into chunks of a wanted
 * size, and converting it to the bytes of a code page with escapes for what cannot be written
 * directly. Helpers run a fresh iterator over each text and hand the results back as plain values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/text/OdTextIterator.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdCodePage.h"
#include "runtime/OdString.h"

namespace {
struct Chunk
{
  int code;
  int length;
};

std::vector<Chunk> chunks(const std::u16string& text, int max)
{
  OdTextIterator it(text.c_str(), -1, false, kCpAnsi1252, nullptr, nullptr);
  std::vector<Chunk> out;
  std::u16string joined;
  // The closing code 0 is recorded as well, so expected sizes count it.
  for (int guard = 0; guard < 10; ++guard) {
    OdString chunk;
    int code = it.takeChunk(max, chunk);
    out.push_back({code, chunk.getLength()});
    joined.append(chunk.c_str(), size_t(chunk.getLength()));
    if (code == 0) break;
  }
  EXPECT_EQ(joined, text);  // every unit lands in exactly one chunk
  return out;
}

std::string bytesOf(const std::u16string& text, int textCodePage, int target)
{
  OdTextIterator it(text.c_str(), -1, true, textCodePage, nullptr, nullptr);
  OdAnsiString out;
  it.toCodePage(out, target);
  return std::string(out.c_str(), size_t(out.getLength()));
}
}  // namespace

TEST(OdTextIteratorChunks, ChunksNeverCutAnEscape)
{
  auto a = chunks(std::u16string(251, u'x'), 250);
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[0].code, 3);
  // The limit is inclusive here, unlike the byte walker's.
  EXPECT_EQ(a[0].length, 250);
  EXPECT_EQ(a[1].code, 1);
  EXPECT_EQ(a[1].length, 1);
  EXPECT_EQ(a[2].code, 0);

  auto b = chunks(std::u16string(250, u'x'), 250);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0].code, 1);
  EXPECT_EQ(b[0].length, 250);
  EXPECT_EQ(b[1].code, 0);

  auto c = chunks(std::u16string(249, u'x') + u"\\U+4E2D", 250);
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0].code, 1);
  // An escape counts as one character but is copied whole: 249 + 7 = 256 units. In the same way,
  // %%d below gives 249 + 3 = 252.
  EXPECT_EQ(c[0].length, 256);

  auto d = chunks(std::u16string(249, u'x') + u"%%d" + std::u16string(10, u'y'), 250);
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0].code, 3);
  EXPECT_EQ(d[0].length, 252);
  EXPECT_EQ(d[1].code, 1);
}

TEST(OdTextIteratorChunks, EmptyTextGivesNoChunk)
{
  auto a = chunks(u"", 250);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].code, 0);
}

TEST(OdTextIteratorCodePage, ConversionWithEscapes)
{
  EXPECT_EQ(bytesOf(u"\u00e9", kCpAnsi1252, kCpAnsi1252), "\xE9");
  EXPECT_EQ(bytesOf(u"a\u4e2d", kCpAnsi1252, kCpAnsi1252), "a\\U+4E2D");
  // Page 932 holds this character as 0x82A0, but the text's own page differs, so an escape with
  // page digit 1 is written. With both pages 932 the raw bytes come out.
  EXPECT_EQ(bytesOf(u"\u3042", kCpAnsi1252, kCpAnsi932), "\\M+182A0");
  EXPECT_EQ(bytesOf(u"\u3042", kCpAnsi932, kCpAnsi932), "\x82\xA0");
  EXPECT_EQ(bytesOf(u"\u00e9", kCpAnsi1252, kCpAnsi1251), "\\U+00E9");
  EXPECT_EQ(bytesOf(u"\\U+4E2D", kCpAnsi1252, kCpAnsi1252), "\\U+4E2D");
}

