// The DXF filers read ahead of the stream while a file loads: the groups, positions and line
// counts are those of reading without it, a move of the stream by other code is followed, and
// turning it off leaves the stream where the filer stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/filing/OdResBuf.h"
#include "filers/dxf/OdDbAsciiDxfFilerImpl.h"
#include "filers/dxf/OdDbBinaryDxfFilerImpl.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdError.h"
#include "runtime/OdStreamBuf.h"
#include "tests/database/support/DbTestSupport.h"

namespace {
// What a reader sees of each group: its code, its text, the position after it and the lines.
struct Seen
{
  int code;
  std::string text;
  OdUInt64 position;
  OdUInt64 next;
  OdUInt64 lines;
  bool operator==(const Seen& o) const
  {
    return code == o.code && text == o.text && position == o.position && next == o.next && lines == o.lines;
  }
};

std::string narrow(const OdString& text)
{
  std::string out;
  for (int i = 0; i < text.getLength(); ++i) out += char(text[i]);
  return out;
}

// Every group of the text filing, with a look at each group before it is taken.
std::vector<Seen> readAll(TestFiling& f, bool ahead)
{
  auto* filer = asAscii(f);
  filer->setReadAhead(ahead);
  std::vector<Seen> seen;
  try {
    for (;;) {
      const bool end = filer->atObjectEnd();
      const int code = filer->nextCode();
      seen.push_back(Seen{code + (end ? 100000 : 0), narrow(filer->readString()), filer->tell(),
                          filer->nextGroupPosition(), filer->lineNumber()});
    }
  } catch (const OdError& e) {
    seen.push_back(Seen{-int(e.code()), std::string(), filer->tell(), 0, filer->lineNumber()});
  }
  filer->setReadAhead(false);
  return seen;
}
}  // namespace

TEST(OdDxfReadAhead, TextGroupsAndPositionsAreThoseReadWithout)
{
  const std::string longValue(40000, 'v');  // over one block read ahead
  const std::string texts[] = {
      "  1\nab\n  2\ncd\n",
      "  1\r\nab\r\n  2\r\ncd\r\n",
      "  1\n\rab\n\r  2\n\rcd\n\r",
      "  1\nab\r\r",
      "  0\nLINE\n999\ncomment\n  8\nWALLS\n 10\n1.5\n",
      "  1\n" + longValue + "\r\n  2\r\nend",
      // A CR LF pair split across the end of the first block.
      "  1\n" + std::string(32768 - 5, 'w') + "\r\n  2\nx\n",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 24));
    TestFiling without = asciiReading(text);
    TestFiling with = asciiReading(text);
    const std::vector<Seen> plain = readAll(without, false);
    const std::vector<Seen> ahead = readAll(with, true);
    ASSERT_EQ(plain.size(), ahead.size());
    for (size_t i = 0; i < plain.size(); ++i) EXPECT_TRUE(plain[i] == ahead[i]) << "group " << i;
    EXPECT_EQ(without.stream->tell(), with.stream->tell());
  }
}

TEST(OdDxfReadAhead, SeeksAndAMoveOfTheStreamByOthersAreFollowed)
{
  TestFiling f = asciiReading("  0\nLINE\n  8\nWALLS\n 10\n1.5\n");
  auto* filer = asAscii(f);
  filer->setReadAhead(true);
  EXPECT_EQ(0, filer->nextCode());
  EXPECT_EQ(9u, filer->tell());
  // The stream itself stands past what the filer has read; the filer reports its own place.
  EXPECT_GT(f.stream->tell(), filer->tell());
  filer->seek(-9, kOdSeekFromCurrent);
  EXPECT_EQ(0, filer->nextCode());
  EXPECT_EQ(OdString(u"LINE"), filer->readString());
  // Other code puts the stream at the third group: the filer goes on from there.
  f.stream->seek(19, kOdSeekFromStart);
  EXPECT_EQ(19u, filer->tell());
  EXPECT_EQ(10, filer->nextCode());
  EXPECT_DOUBLE_EQ(1.5, filer->readDouble());
  filer->seek(9, kOdSeekFromStart);
  EXPECT_EQ(8, filer->nextCode());
  filer->setReadAhead(false);
  EXPECT_EQ(19u, f.stream->tell());
  EXPECT_EQ(10, filer->nextCode());
}

TEST(OdDxfReadAhead, BinaryGroupsLookAheadAndPointsAreThoseReadWithout)
{
  TestFiling written = makeBinaryFiling(23);
  written.filer->writeString(0, OdString(u"LINE"));
  written.filer->writeString(8, OdString(u"WALLS"));
  written.filer->writePoint3d(10, OdGePoint3d(1, 2, 3));
  written.filer->writeInt16(70, 7);
  written.filer->writeDouble(40, 2.5);
  written.filer->writeString(1, OdString(std::string(300, 't').c_str()));
  written.filer->writeString(0, OdString(u"EOF"));
  const std::string bytes = written.bytes();
  auto readAllBinary = [&](bool ahead) {
    TestFiling f = binaryReading(bytes, 23);
    auto* filer = asBinary(f);
    filer->setReadAhead(ahead);
    std::vector<std::string> seen;
    try {
      for (;;) {
        const bool end = filer->atEndOfObjectData();
        OdResBufPtr group = filer->nextResBuf();
        std::string text = std::to_string(group->restype()) + (end ? " end " : " ") + std::to_string(filer->tell());
        if (group->restype() == 10) text += " " + std::to_string(group->getPoint3d().z);
        seen.push_back(text);
      }
    } catch (const OdError& e) {
      seen.push_back("error " + std::to_string(int(e.code())) + " " + std::to_string(filer->tell()));
    }
    filer->setReadAhead(false);
    seen.push_back("stream " + std::to_string(f.stream->tell()));
    return seen;
  };
  const std::vector<std::string> plain = readAllBinary(false);
  EXPECT_EQ(plain, readAllBinary(true));
  EXPECT_EQ(9u, plain.size());
}
