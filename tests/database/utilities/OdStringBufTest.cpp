// The string buffer: encodings told by their byte-order marks, lines split at every kind of
// break (two break characters in a row are one break), and texts written in each encoding
// read back as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/utilities/OdStringBuf.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdMemoryStream.h"
#include "tests/database/module/DbModuleTestSupport.h"

namespace
{
// Both helpers work on memory streams, so a case is nothing but its bytes.
class StringBufTest : public DbModuleTest
{
protected:
  // The rewind matters: putBytes leaves the position at the end, and a reader attached there would
  // find no mark. An empty string gives a stream with nothing in it.
  static OdStreamBufPtr streamOf(const std::string& bytes)
  {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    if (!bytes.empty()) stream->putBytes(bytes.data(), OdUInt32(bytes.size()));
    stream->rewind();
    return OdStreamBufPtr(stream.get());
  }
  static std::vector<std::string> lines(OdStreamBuf* stream, int* encoding = nullptr)
  {
    OdStringBufPtr buffer = odCreateStringBuf();
    buffer->attach(stream);
    // The encoding is known as soon as the stream is attached, before a line is read.
    if (encoding) *encoding = buffer->encoding();
    std::vector<std::string> out;
    while (!buffer->isEof()) out.push_back(OdAnsiString(buffer->readLine(), 0).c_str());
    return out;
  }
};

TEST_F(StringBufTest, TheMarkTellsTheEncoding)
{
  struct Case
  {
    // Bytes holding a NUL need the constructor with a length; from a plain literal the string
    // would end at the first NUL.
    std::string bytes;
    int encoding;
  } cases[] = {
      {"", kOdTextUnknown},
      {std::string("\x01\x00\x00\x00", 4), kOdTextUnknown},
      {"\xEF\xBB\xBFx", kOdTextUtf8},
      {std::string("\xFF\xFE\x00\x00", 4), kOdTextUtf32Le},
      {std::string("\x00\x00\xFE\xFF", 4), kOdTextUtf32Be},
      {std::string("\xFF\xFEx\x00", 4), kOdTextUtf16Le},
      {std::string("\xFE\xFF\x00x", 4), kOdTextUtf16Be},
      {"plain", kOdTextSystem},
  };
  for (const Case& c : cases) {
    OdStringBufPtr buffer = odCreateStringBuf();
    OdStreamBufPtr stream = streamOf(c.bytes);
    buffer->attach(stream.get());
    EXPECT_EQ(c.encoding, buffer->encoding()) << c.bytes;
    // Looking for the mark must leave the stream where it was.
    EXPECT_EQ(0u, stream->tell());
  }
}

TEST_F(StringBufTest, TwoBreakCharactersInARowAreOneBreak)
{
  // The empty line between b and c is lost: "\n\n" counts as one break, just as "\n\r" does below.
  EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), lines(streamOf("a\nb\n\nc").get()));
  EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), lines(streamOf("a\r\nb\n\rc").get()));
}

TEST_F(StringBufTest, EveryEncodingWrittenReadsBackTheSameLines)
{
  for (int encoding : {int(kOdTextSystem), int(kOdTextUtf8), int(kOdTextUtf16Le), int(kOdTextUtf16Be),
                       int(kOdTextUtf32Le), int(kOdTextUtf32Be)}) {
    SCOPED_TRACE(encoding);
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    writeEncodingMark(encoding, stream.get());
    writeEncodedText(encoding, stream.get(), OdString(OD_T("first")));
    writeLineBreak(encoding, stream.get());
    writeEncodedText(encoding, stream.get(), OdAnsiString("second"));
    // Called with the extra argument here and without it above; both breaks must read back as one.
    writeLineBreak(encoding, stream.get(), false);
    writeEncodedText(encoding, stream.get(), OdString(OD_T("third")));
    stream->rewind();
    int found = -1;
    EXPECT_EQ((std::vector<std::string>{"first", "second", "third"}), lines(stream.get(), &found));
    EXPECT_EQ(encoding, found);
  }
}

TEST_F(StringBufTest, AThirtyTwoBitCodeAboveSixteenBitsIsAPairAndAnInvalidOneAQuestionMark)
{
  // After the mark, 00 F6 01 00 is 0x1F600. Less 0x10000 that is 0xF600: the high ten bits 0x3D
  // give 0xD83D, the low ten 0x200 give 0xDE00. 0x110000 is one past the last code point.
  const std::string bytes("\xFF\xFE\x00\x00\x00\xF6\x01\x00\x00\x00\x11\x00", 12);  // U+1F600, 0x110000
  OdStringBufPtr buffer = odCreateStringBuf();
  OdStreamBufPtr stream = streamOf(bytes);
  buffer->attach(stream.get());
  const OdString line = buffer->readLine();
  ASSERT_EQ(3, line.getLength());
  EXPECT_EQ(OdChar(0xD83D), line[0]);
  EXPECT_EQ(OdChar(0xDE00), line[1]);
  EXPECT_EQ(OdChar('?'), line[2]);
}
}  // namespace
