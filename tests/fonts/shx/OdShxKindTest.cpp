/*
 * Feeds short in-memory headers to detectShxKind and checks the kind it returns and how far it
 * reads, then checks the metrics and flags of a generated unifont. Detection consumes the stream,
 * so kindOf can also report the position left behind, which is where a loader would read on.
 */
#include "fonts/shx/OdShxKind.h"
#include "runtime/font/OdFont.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/OdFlatMemStream.h"
#include "tests/fonts/FontTestSupport.h"

namespace {
OdInt32 kindOf(const std::string& bytes, OdUInt64* after = nullptr)
{
  std::string copy = bytes;
  OdFlatMemStreamPtr stream = OdFlatMemStream::createNew(copy.empty() ? nullptr : &copy[0], copy.size());
  OdInt32 kind = detectShxKind(stream.get());
  if (after) *after = stream->tell();
  return kind;
}
}  // namespace

TEST(OdShxKind, ShxKindFromTheHeaderLine)
{
  struct Case
  {
    const char* header;
    OdInt32 kind;
  };
  const Case cases[] = {
      {"AutoCAD-86 shapes 1.0\r\n\x1a", 4},
      {"AutoCAD-86 shapes 1.1\r\n\x1a", 0x108},
      {"AutoCAD-86 unifont 1.0\r\n\x1a", 2},
      {"AutoCAD-86 bigfont 1.0\r\n\x1a", 1},
      {"AutoCAD-86 unifont 1.1\r\n\x1a", 8},
      {"plain text of no font\r\n\x1a", 0},
      {"", 0},
      {"1.0", 4},
  };
  // The eight zero bytes stand for data after the header, so the empty header is tried as eight
  // zeros and not as an empty stream.
  for (const Case& c : cases) EXPECT_EQ(kindOf(std::string(c.header) + std::string(8, '\0')), c.kind) << c.header;
}

TEST(OdShxKind, HeaderStreamPosition)
{
  OdUInt64 after = 0;
  kindOf(std::string("AutoCAD-86 shapes 1.0\r\n\x1a") + "rest", &after);
  // The header has 21 characters of text, then CR, LF and 0x1A: 24 bytes, so reading stops just
  // past the 0x1A and "rest" stays unread.
  EXPECT_EQ(after, 24u);
  // No 0x1A within 41 bytes: read up to byte 40, the kind from the first 40 bytes.
  std::string longLine = std::string(36, 'x') + "1.1" + "yyyyyyyyyy" + "1.0";
  EXPECT_EQ(kindOf(longLine, &after), 8);
  EXPECT_EQ(after, 41u);
  std::string late = std::string(38, 'x') + "1.0";  // "1.0" reaches byte 40, which is cut
  EXPECT_EQ(kindOf(late + "zzzz"), 0);
}

TEST(OdFont, BaseMetrics)
{
  OdSmartPtr<OdFont> font = loadFontBytes(buildUnifontFile("f", 21, 6, 0, {}));
  ASSERT_FALSE(font.isNull());
  // 21 above the baseline plus 6 below it.
  EXPECT_EQ(font->fullHeight(), 27.0);
  EXPECT_EQ(font->underlineOffset(2.5), -0.5);
  EXPECT_EQ(font->overlineOffset(2.5), 3.0);
  EXPECT_EQ(font->internalLeading(), 0.0);
  EXPECT_EQ(font->averageWidth(), 0.0);
  EXPECT_TRUE(font->isShapeFont());
  EXPECT_EQ(font->fontTableData(0, 0, nullptr, 0), -1);
  OdString d(OD_T("x"));
  EXPECT_TRUE(font->fontDescription(d).isEmpty());
  EXPECT_TRUE(d.isEmpty());
  // addFlags returns only the bits passed in; the 0x02 in the next check was set before the call.
  EXPECT_EQ(font->addFlags(0x40), 0x40u);
  EXPECT_EQ(font->getFlags(), 0x42u);
}
