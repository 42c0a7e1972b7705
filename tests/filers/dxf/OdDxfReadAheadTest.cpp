// The DXF filers read ahead of the stream while a file loads: the groups, positions and line
// counts are those of reading without it, a move of the stream by other code is followed, and
// turning it off leaves the stream where the filer stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/filing/OdResBuf.h"
#include "filers/dxf/OdDbAsciiDxfFilerImpl.h"
#include "filers/dxf/OdDbBinaryDxfFilerImpl.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdError.h"
#include "runtime/OdStreamBuf.h"
#include "tests/database/support/DbTestSupport.h"

namespace {
// What a reader sees of each group: its code, its text, the position after it, where it starts
// (position and line) and the lines read.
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
      // The start of the group looked at (comments before it passed) and its line.
      const OdUInt64 start = filer->nextGroupPosition() * 1000000 + filer->nextGroupLine();
      const int code = filer->nextCode();
      seen.push_back(Seen{code + (end ? 100000 : 0), narrow(filer->readString()), filer->tell(), start,
                          filer->lineNumber()});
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
      // Comments in a row, before a cut group and a bad code line; lines of the longest lengths.
      "999\na\n999\nb\n  1\nab\n999\nc\n",
      "  1\nab\n999\nc\n  2",
      "  1\nab\n999\nc\nx2\ncd\n",
      "  1\nab\n  2" + std::string(253, ' ') + "\ncd\n",
      "  1\nab\n999\nc\n  2\n" + std::string(65536, 'v') + "\n  3\nx\n",
      "  1\nab\n  2\n",
      // Code lines: blanks before, a ten-thousands digit above 3, a lone CR ending, then one of
      // six digits.
      "\t\v 10\n1.5\n40010\nx\r 20\ry\n123456\nz\n",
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

namespace {
// What one reader gives for the current group: its value as text, or the error it raises.
template <typename Read>
std::string outcome(Read read)
{
  try {
    return read();
  } catch (const OdError& e) {
    return "error " + std::to_string(int(e.code()));
  }
}

std::string pointText(const OdGePoint3d& p)
{
  return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
}

std::string bytesText(const OdBinaryData& bytes)
{
  std::string text = std::to_string(bytes.length()) + ":";
  for (OdUInt32 i = 0; i < bytes.length(); ++i) text += std::to_string(int(bytes[i])) + ".";
  return text;
}

// Every reader on the current group of the filer (the point readers only where a point is one
// group: below version 17 they read the groups that follow).
std::vector<std::string> filerReaders(OdDbBinaryDxfFilerImpl* filer, bool points)
{
  std::vector<std::string> seen;
  seen.push_back(outcome([&] { return narrow(filer->readString()); }));
  seen.push_back(outcome([&] { return std::to_string(filer->readBool()); }));
  seen.push_back(outcome([&] { return std::to_string(int(filer->readInt8())); }));
  seen.push_back(outcome([&] { return std::to_string(filer->readInt16()); }));
  seen.push_back(outcome([&] { return std::to_string(filer->readInt32()); }));
  seen.push_back(outcome([&] { return std::to_string(filer->readInt64()); }));
  seen.push_back(outcome([&] { return std::to_string(filer->readHandle()); }));
  seen.push_back(outcome([&] { return std::to_string(filer->readDouble()); }));
  seen.push_back(outcome([&] {
    OdBinaryData bytes;
    filer->readBinaryChunk(bytes);
    return bytesText(bytes);
  }));
  if (points) {
    seen.push_back(outcome([&] {
      OdGePoint3d p;
      filer->readPoint3d(p);
      return pointText(p);
    }));
  }
  return seen;
}

// The same getters of a result buffer.
std::vector<std::string> bufferGetters(const OdResBuf* rb)
{
  std::vector<std::string> seen;
  seen.push_back(outcome([&] { return narrow(rb->getString()); }));
  seen.push_back(outcome([&] { return std::to_string(rb->getBool()); }));
  seen.push_back(outcome([&] { return std::to_string(int(rb->getInt8())); }));
  seen.push_back(outcome([&] { return std::to_string(rb->getInt16()); }));
  seen.push_back(outcome([&] { return std::to_string(rb->getInt32()); }));
  seen.push_back(outcome([&] { return std::to_string(rb->getInt64()); }));
  seen.push_back(outcome([&] { return std::to_string(rb->getHandle()); }));
  seen.push_back(outcome([&] { return std::to_string(rb->getDouble()); }));
  seen.push_back(outcome([&] { return bytesText(rb->getBinaryChunk()); }));
  seen.push_back(outcome([&] { return pointText(rb->getPoint3d()); }));
  return seen;
}

// Groups of every value kind, codes behind the one-byte escape among them, a text past the
// bytes held at a time and a two-dimensional point followed by another group.
std::string everyKind(int version, bool longText)
{
  TestFiling w = makeBinaryFiling(version);
  w.filer->writeString(0, OdString(u"LINE"));
  w.filer->writeString(5, OdString(u"1F"));
  w.filer->writeHandle(330, 0x2A);
  w.filer->writeString(8, OdString(u"WALLS"));
  w.filer->writeBool(290, true);
  w.filer->writeInt8(280, -3);
  w.filer->writeInt16(70, -2);
  w.filer->writeInt32(90, 123456);
  w.filer->writeInt64(160, OdInt64(1) << 40);
  w.filer->writeDouble(40, 2.5);
  w.filer->writeAngle(50, 1.0);
  w.filer->writePoint3d(10, OdGePoint3d(1, 2, 3));
  w.filer->writePoint2d(11, OdGePoint2d(4, 5));
  w.filer->writeInt16(72, 1);
  OdBinaryData chunk;
  for (int i = 0; i < 100; ++i) chunk.append(OdUInt8(i * 7));
  w.filer->writeBinaryChunk(310, chunk);
  w.filer->writeString(300, OdString(u"\u00e9t\u00e9"));
  w.filer->writeString(1001, OdString(u"APP"));
  w.filer->writeString(1003, OdString(u"LAYER1"));
  w.filer->writeString(1005, OdString(u"2B"));
  w.filer->writeInt16(1070, 5);
  w.filer->writeDouble(1040, -1.25);
  w.filer->writePoint3d(1010, OdGePoint3d(7, 8, 9));
  if (longText) w.filer->writeString(1000, OdString(std::string(700, 'q').c_str()));
  w.filer->writeString(0, OdString(u"EOF"));
  return w.bytes();
}

struct Version
{
  int version;
  int width;
};
const Version kVersions[] = {{16, 1}, {18, 1}, {23, 2}, {27, 2}};
}  // namespace

// Every group kind reads the same with and without the bytes held ahead, each reader giving
// what a result buffer of the group's code gives (1003 reading as 1001), at every cut of the
// stream the same groups, positions and error.
TEST(OdDxfReadAhead, BinaryGroupsOfEveryKindReadAsWithoutAndAsTheirResultBuffers)
{
  for (const Version& v : kVersions) {
    SCOPED_TRACE(v.version);
    const bool points = v.version > 16;
    const std::string whole = everyKind(v.version, true);
    auto readers = [&](bool ahead) {
      TestFiling f = binaryReading(whole, v.version, v.width);
      auto* filer = asBinary(f);
      filer->setReadAhead(ahead);
      std::vector<std::string> seen;
      try {
        for (;;) {
          const bool end = filer->atEndOfObjectData();
          const int code = filer->nextCode();
          seen.push_back(std::to_string(code) + (end ? " end " : " ") + std::to_string(filer->tell()));
          for (const std::string& r : filerReaders(filer, points)) seen.push_back(r);
          if (points) {
            filer->pushBack();
            OdResBufPtr rb = filer->nextResBuf();
            if (code == 1003) rb->setRestype(1001);
            EXPECT_EQ(filerReaders(filer, points), bufferGetters(rb.get())) << "code " << code;
          }
        }
      } catch (const OdError& e) {
        seen.push_back("error " + std::to_string(int(e.code())) + " " + std::to_string(filer->tell()));
      }
      filer->setReadAhead(false);
      seen.push_back("stream " + std::to_string(f.stream->tell()));
      return seen;
    };
    const std::vector<std::string> plain = readers(false);
    EXPECT_EQ(plain, readers(true));
    EXPECT_GT(plain.size(), 200u);

    const std::string shorter = everyKind(v.version, false);
    for (size_t cut = 0; cut <= shorter.size(); ++cut) {
      auto groups = [&](bool ahead) {
        TestFiling f = binaryReading(shorter.substr(0, cut), v.version, v.width);
        auto* filer = asBinary(f);
        filer->setReadAhead(ahead);
        std::vector<std::string> seen;
        try {
          for (;;) {
            OdResBufPtr rb = filer->nextResBuf();
            seen.push_back(std::to_string(rb->restype()) + " " + std::to_string(filer->tell()));
          }
        } catch (const OdError& e) {
          seen.push_back("error " + std::to_string(int(e.code())) + " " + std::to_string(filer->tell()));
        }
        filer->setReadAhead(false);
        seen.push_back("stream " + std::to_string(f.stream->tell()));
        return seen;
      };
      EXPECT_EQ(groups(false), groups(true)) << "cut " << cut;
    }
  }
}

namespace {
bool objectPart(int code) { return code == 102 || code == 330 || code == 5; }
}  // namespace

// The look at codes alone finds the code that reading the groups finds, whatever the line ends
// and comments, and moves nothing; without the bytes at hand (read-ahead off, a file cut in
// a group) it answers -1.
TEST(OdDxfReadAhead, TheCodeAfterSkippedGroupsIsTheOneReadingFinds)
{
  struct Row { const char* name; std::string text; bool takeFirst; int expected; };
  const Row rows[] = {
      {"line feeds", "  5\n1F\n330\n1A\n100\nAcDbEntity\n", false, 100},
      {"CR LF", "  5\r\n1F\r\n102\r\n{ACAD_REACTORS\r\n330\r\n1A\r\n102\r\n}\r\n  8\r\n0\r\n", false, 8},
      {"LF CR", "  5\n\r1F\n\r330\n\r1A\n\r  0\n\rLINE\n\r", false, 0},
      {"comment between", "330\n1A\n999\nnote\n1001\nAPP\n", false, 1001},
      {"first group pending", "  5\n1F\n 62\n7\n  0\nEOF\n", true, 62},
      {"first group not skipped", " 10\n1.0\n  0\nEOF\n", false, 10},
      {"cut within a group", "  5\n1F\n330\n", false, -1},
      {"not a group code", "  5\n1F\nxyz\n1\n", false, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TestFiling f = asciiReading(r.text);
    auto* filer = asAscii(f);
    filer->setReadAhead(true);
    if (r.takeFirst) {
      filer->atObjectEnd();  // the first group read and left pending
    }
    const OdUInt64 before = filer->nextGroupPosition();
    EXPECT_EQ(r.expected, filer->codeAfter(objectPart));
    EXPECT_EQ(before, filer->nextGroupPosition());
    if (r.expected >= 0) {
      int code = 0;
      do {
        code = filer->nextCode();
      } while (objectPart(code));
      EXPECT_EQ(r.expected, code);
    }
    filer->setReadAhead(false);
  }
  TestFiling off = asciiReading(rows[0].text);
  EXPECT_EQ(-1, asAscii(off)->codeAfter(objectPart));
}

namespace {
bool ownerPart(int code) { return objectPart(code) || code == 360; }
bool allButZero(int code) { return code != 0; }
}  // namespace

// The binary filer passes over the skipped groups of text and id kinds by their closing zero and
// finds the code that reading finds; a skipped group of another kind, or read-ahead off, gives -1.
TEST(OdDxfReadAhead, TheBinaryCodeAfterSkippedGroupsIsTheOneReadingFinds)
{
  TestFiling written = makeBinaryFiling(23);
  written.filer->writeHandle(5, 0x1F);
  written.filer->writeString(102, OdString(u"{ACAD_REACTORS"));
  written.filer->writeHandle(330, 0x1A);
  written.filer->writeString(102, OdString(u"}"));
  written.filer->writeHandle(360, 0x2B);
  written.filer->writeString(100, OdString(u"AcDbEntity"));
  written.filer->writeInt16(70, 7);
  written.filer->writeString(0, OdString(u"EOF"));
  const std::string bytes = written.bytes();
  for (int ahead : {1, 0}) {
    SCOPED_TRACE(ahead);
    TestFiling f = binaryReading(bytes, 23);
    auto* filer = asBinary(f);
    filer->setReadAhead(ahead != 0);
    const OdUInt64 before = filer->tell();
    EXPECT_EQ(ahead ? 100 : -1, filer->codeAfter(ownerPart));
    EXPECT_EQ(-1, filer->codeAfter(allButZero));  // the int16 group 70 is not passed over
    EXPECT_EQ(before, filer->tell());
    int code = 0;
    do {
      code = filer->nextCode();
    } while (ownerPart(code));
    EXPECT_EQ(100, code);
    filer->setReadAhead(false);
  }
}
