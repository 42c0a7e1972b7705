// OdDbBinaryDxfFilerImpl: codes by release, value encodings, decoding and bad input.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "database/filing/OdDbDxfFilerMaker.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbHandle.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "runtime/OdCodePageMapper.h"
#include "filers/dxf/OdDbBinaryDxfFilerImpl.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdError.h"
#include "tests/database/support/DbTestSupport.h"

static std::string bytesOf(std::initializer_list<int> list)
{
  std::string out;
  for (int b : list) out += char(b);
  return out;
}

TEST(OdDbBinaryDxfFiler, GroupCodesByRelease)
{
  TestFiling r12 = makeBinaryFiling(16);
  r12.filer->writeInt16(70, 1);
  r12.filer->writeString(1001, OdString(u"A"));
  EXPECT_EQ(bytesOf({70, 1, 0, 255, 0xE9, 0x03, 'A', 0}), r12.bytes());
  TestFiling r2000 = makeBinaryFiling(23);
  r2000.filer->writeInt16(70, 1);
  EXPECT_EQ(bytesOf({70, 0, 1, 0}), r2000.bytes());
}

TEST(OdDbBinaryDxfFiler, ValuesRoundTrip)
{
  for (int version : {16, 23, 29}) {
    SCOPED_TRACE(version);
    TestFiling f = makeBinaryFiling(version);
    f.filer->writeString(1, OdString(u"Text"));
    // R12 codes are one byte: the codes from 256 up exist from R13 on.
    bool r13 = version > 18;
    if (r13) f.filer->writeBool(290, true);
    if (r13) f.filer->writeInt8(280, -3);
    f.filer->writeInt32(90, -70000);
    if (r13) f.filer->writeInt64(160, 1LL << 40);
    f.filer->writeDouble(40, 0.1);
    f.filer->writeAngle(50, 1.0);
    f.filer->writeHandle(5, 0xBEEF);
    f.filer->writePoint3d(10, OdGePoint3d(1, 2, 3));
    f.rewind();
    EXPECT_EQ(1, f.filer->nextCode());
    EXPECT_EQ(OdString(u"Text"), f.filer->readString());
    if (r13) {
      EXPECT_EQ(290, f.filer->nextCode());
      EXPECT_TRUE(f.filer->readBool());
      EXPECT_EQ(280, f.filer->nextCode());
      EXPECT_EQ(-3, f.filer->readInt8());
    }
    EXPECT_EQ(90, f.filer->nextCode());
    EXPECT_EQ(-70000, f.filer->readInt32());
    if (r13) {
      EXPECT_EQ(160, f.filer->nextCode());
      EXPECT_EQ(1LL << 40, f.filer->readInt64());
    }
    EXPECT_EQ(40, f.filer->nextCode());
    EXPECT_EQ(0.1, f.filer->readDouble());
    EXPECT_EQ(50, f.filer->nextCode());
    EXPECT_NEAR(1.0, f.filer->readAngle(), 1e-15);
    EXPECT_EQ(5, f.filer->nextCode());
    EXPECT_EQ(0xBEEFu, f.filer->readHandle());
    EXPECT_EQ(10, f.filer->nextCode());
    OdGePoint3d p;
    f.filer->readPoint3d(p);
    EXPECT_EQ(OdGePoint3d(1, 2, 3), p);
  }
}

TEST(OdDbBinaryDxfFiler, ReadersMustFitTheKind)
{
  TestFiling f = makeBinaryFiling();
  f.filer->writeInt32(90, 5);
  f.filer->writeInt16(70, 6);
  f.rewind();
  f.filer->nextCode();
  try {
    f.filer->readInt16();
    ADD_FAILURE() << "int16 read of an int32 group";
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidResBuf, e.code());
  }
  f.filer->nextCode();
  EXPECT_EQ(6, f.filer->readInt32());
}

TEST(OdDbBinaryDxfFiler, TwoDimensionalPointLeavesNextGroup)
{
  TestFiling f = makeBinaryFiling(23);
  f.filer->writePoint2d(10, OdGePoint2d(4, 5));
  f.filer->writeInt16(70, 9);
  f.rewind();
  EXPECT_EQ(10, f.filer->nextCode());
  OdGePoint3d p;
  f.filer->readPoint3d(p);
  EXPECT_EQ(OdGePoint3d(4, 5, 0), p);
  EXPECT_EQ(70, f.filer->nextCode());
  EXPECT_EQ(9, f.filer->readInt16());
}

TEST(OdDbBinaryDxfFiler, BinaryChunkPieces)
{
  TestFiling f = makeBinaryFiling(23);
  OdBinaryData big;
  for (int i = 0; i < 300; ++i) big.append(OdUInt8(i));
  f.filer->writeBinaryChunk(310, big);
  f.filer->writeBinaryChunk(310, OdBinaryData());
  std::string b = f.bytes();
  ASSERT_EQ(size_t(3 * 3 + 300), b.size());
  EXPECT_EQ(127, OdUInt8(b[2]));
  EXPECT_EQ(127, OdUInt8(b[3 + 127 + 2]));
  EXPECT_EQ(46, OdUInt8(b[2 * (3 + 127) + 2]));
}

TEST(OdDbBinaryDxfFiler, NonFiniteDoublesReadAsZero)
{
  TestFiling f = binaryReading(bytesOf({40, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x7F}), 23);
  EXPECT_EQ(40, f.filer->nextCode());
  EXPECT_EQ(0.0, f.filer->readDouble());
}

TEST(OdDbBinaryDxfFiler, SentinelChoosesTheCodeWidth)
{
  std::string sentinel(kOdDbBinaryDxfSentinel, 22);
  TestFiling narrow = binaryReading(sentinel + bytesOf({0, 'S', 'E', 'C', 0}), 16);
  ASSERT_TRUE(asBinary(narrow)->openBinary());
  EXPECT_EQ(1, asBinary(narrow)->codeWidth());
  EXPECT_EQ(0, narrow.filer->nextCode());
  EXPECT_EQ(OdString(u"SEC"), narrow.filer->readString());
  TestFiling wide = binaryReading(sentinel + bytesOf({0, 0, 'S', 0}), 23, 1);
  ASSERT_TRUE(asBinary(wide)->openBinary());
  EXPECT_EQ(2, asBinary(wide)->codeWidth());
  TestFiling text = binaryReading("  0\r\nSECTION\r\n0123456789012345", 23);
  EXPECT_FALSE(asBinary(text)->openBinary());
  EXPECT_EQ(0u, text.filer->tell());
}

TEST(OdDbBinaryDxfFiler, SubclassMismatchRestoresPosition)
{
  TestFiling f = makeBinaryFiling();
  f.filer->writeSubclassMarker(OdString(u"AcDbEntity"));
  f.rewind();
  EXPECT_FALSE(f.filer->atSubclass(OdString(u"AcDbLine")));
  EXPECT_EQ(0u, f.filer->tell());
  EXPECT_TRUE(f.filer->atSubclass(OdString(u"AcDbEntity")));
}

TEST(OdDbBinaryDxfFiler, EveryTruncationFailsCleanly)
{
  TestFiling w = makeBinaryFiling(23);
  w.filer->writeString(1, OdString(u"abc"));
  w.filer->writePoint3d(10, OdGePoint3d(1, 2, 3));
  w.filer->writeInt32(90, 1);
  OdBinaryData three;
  for (OdUInt8 b : {1, 2, 3}) three.append(b);
  w.filer->writeBinaryChunk(310, three);
  std::string whole = w.bytes();
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    SCOPED_TRACE(cut);
    TestFiling f = binaryReading(whole.substr(0, cut), 23);
    try {
      for (int i = 0; i < 5; ++i) f.filer->nextResBuf();
      ADD_FAILURE() << "no error for a cut stream";
    } catch (const OdError& e) {
      EXPECT_EQ(eUnexpectedEndOfFile, e.code());
    }
  }
}

// A text holding a zero (a caret-escaped ^@ of a text file) is cut there, so the groups after
// it still read.
TEST(OdDbBinaryDxfFiler, ZeroInsideTextDoesNotBreakTheStream)
{
  TestFiling f = makeBinaryFiling(29);
  const OdChar text[] = {u'a', u'b', 0, u'c', u'd'};
  f.filer->writeString(1, OdString(text, 5));
  f.filer->writeInt16(70, 7);
  f.rewind();
  EXPECT_EQ(1, f.filer->nextCode());
  EXPECT_EQ(OdString(u"ab"), f.filer->readString());
  EXPECT_EQ(70, f.filer->nextCode());
  EXPECT_EQ(7, f.filer->readInt16());
}

// In one-byte code streams, codes that a byte cannot hold take the 255 escape and read back.
TEST(OdDbBinaryDxfFiler, OneByteStreamsEscapeWideCodes)
{
  TestFiling f = makeBinaryFiling(16);
  f.filer->writeInt16(280, 4);
  f.filer->writeInt16(70, 5);
  std::string bytes = f.bytes();
  EXPECT_EQ(std::string("\xFF\x18\x01\x04\x00\x46\x05\x00", 8), bytes);
  TestFiling in = binaryReading(bytes, 16, 1);
  EXPECT_EQ(280, in.filer->nextCode());
  EXPECT_EQ(4, in.filer->readInt16());
  EXPECT_EQ(70, in.filer->nextCode());
  EXPECT_EQ(5, in.filer->readInt16());
}

// A group looked at and pushed back reads again as it was; read again under another file
// version it is decoded as a first read under that version decodes it.
TEST(OdDbBinaryDxfFiler, APushedBackGroupReadsAgainUnderTheVersionOfTheRead)
{
  const std::string bytes = bytesOf({1, 0, 0xE9, 0xC3, 0xA9, 0, 70, 0, 5, 0});
  const auto firstRead = [&](int version) {
    TestFiling f = binaryReading(bytes, version);
    f.filer->nextCode();
    return f.filer->readString();
  };
  TestFiling f = binaryReading(bytes, 23);
  ASSERT_EQ(1, f.filer->nextCode());
  EXPECT_EQ(firstRead(23), f.filer->readString());
  f.filer->pushBack();
  ASSERT_EQ(1, f.filer->nextCode());
  EXPECT_EQ(firstRead(23), f.filer->readString());
  f.filer->pushBack();
  f.controller->setDwgVersion(27, 0);
  ASSERT_EQ(1, f.filer->nextCode());
  EXPECT_EQ(firstRead(27), f.filer->readString());
  ASSERT_EQ(70, f.filer->nextCode());
  EXPECT_EQ(5, f.filer->readInt16());
  f.filer->pushBack();
  ASSERT_EQ(70, f.filer->nextCode());
  EXPECT_EQ(5, f.filer->readInt16());
}

// UTF-8 texts of 2007 files on, ASCII or not, short or long, give their code units; a cut
// sequence stands for one replacement character.
TEST(OdDbBinaryDxfFiler, Utf8TextsOfEveryLengthGiveTheirCodeUnits)
{
  struct Row { std::string bytes; std::u16string text; };
  const Row rows[] = {
      {"", u""},
      {"Walls", u"Walls"},
      {std::string(256, 'a'), std::u16string(256, u'a')},
      {std::string(257, 'b'), std::u16string(257, u'b')},
      {"caf\xC3\xA9", u"caf\u00E9"},
      {std::string(255, 'c') + "\xE2\x82\xAC", std::u16string(255, u'c') + u"\u20AC"},
      {"\xF0\x9F\x98\x80!", u"\U0001F600!"},
      {"x\xE2\x82", u"x\uFFFD"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.bytes.size());
    TestFiling f = binaryReading(bytesOf({1, 0}) + r.bytes + std::string(1, '\0'), 29);
    EXPECT_EQ(1, f.filer->nextCode());
    const OdString text = f.filer->readString();
    EXPECT_EQ(OdString(r.text.c_str(), int(r.text.size())), text);
  }
}

// The filer writes each text and binary value over the one before when no reader kept it: a
// value a reader keeps stays as it was read, whatever groups follow (longer, shorter, empty),
// read ahead or from the stream.
TEST(OdDbBinaryDxfFiler, KeptTextsAndBinaryValuesOutliveTheGroupsAfterThem)
{
  const std::u16string texts[] = {u"Walls", std::u16string(300, u'w'), u"a", u"", u"caf\u00E9", u"Doors", u"z"};
  const int lengths[] = {3, 3, 127, 127, 0, 1, 5, 5};
  TestFiling out = makeBinaryFiling(29);
  for (const std::u16string& t : texts) out.filer->writeString(1, OdString(t.c_str(), int(t.size())));
  // Code 310, the count byte and the bytes (an empty value too, which no write makes).
  std::string file = out.bytes();
  for (int k = 0; k < int(std::size(lengths)); ++k) {
    file += bytesOf({0x36, 0x01, lengths[k]});
    for (int i = 0; i < lengths[k]; ++i) file += char(31 * k + i);
  }
  for (int ahead = 0; ahead < 2; ++ahead) {
    SCOPED_TRACE(ahead ? "read ahead" : "from the stream");
    TestFiling in = binaryReading(file, 29);
    asBinary(in)->setReadAhead(ahead != 0);
    std::vector<OdString> keptTexts;
    for (size_t i = 0; i < std::size(texts); ++i) {
      ASSERT_EQ(1, in.filer->nextCode());
      const OdString read = in.filer->readString();
      EXPECT_EQ(OdString(texts[i].c_str(), int(texts[i].size())), read) << i;
      if (i % 2 == 0) keptTexts.push_back(read);
    }
    std::vector<OdBinaryData> keptBytes;
    for (size_t i = 0; i < std::size(lengths); ++i) {
      ASSERT_EQ(310, in.filer->nextCode());
      OdBinaryData read;
      in.filer->readBinaryChunk(read);
      ASSERT_EQ(OdUInt32(lengths[i]), read.length()) << i;
      if (i % 2 == 0) keptBytes.push_back(read);
    }
    for (size_t k = 0; k < keptTexts.size(); ++k) {
      const std::u16string& t = texts[2 * k];
      EXPECT_EQ(OdString(t.c_str(), int(t.size())), keptTexts[k]) << k;
    }
    for (size_t k = 0; k < keptBytes.size(); ++k) {
      const int n = lengths[2 * k];
      ASSERT_EQ(OdUInt32(n), keptBytes[k].length()) << k;
      for (int i = 0; i < n; ++i) EXPECT_EQ(OdUInt8(31 * 2 * k + i), keptBytes[k].getPtr()[i]) << k << " " << i;
    }
  }
}

// Before 2007 a text is in the drawing's code page: plain ASCII comes as it is, and a text with
// a backslash (an escape such as \U+00E9) or a byte above 127 is what the kit's conversion of
// its bytes in that code page gives, under the code-page mapper and the UTF-8 default, read
// ahead or from the stream.
TEST(OdDbBinaryDxfFiler, CodePageTextsAreTheKitsConversionOfTheirBytes)
{
  const std::string texts[] = {"Walls", "caf\\U+00E9", "a\\b", "\xE9t\xE9", "Doors"};
  std::string file;
  for (const std::string& t : texts) file += bytesOf({1, 0}) + t + std::string(1, '\0');
  struct Mapper
  {
    ~Mapper() { OdCodePageMapper::clear(); }  // the UTF-8 default again
  } restore;
  for (int mapper = 0; mapper < 2; ++mapper) {
    if (mapper) OdCodePageMapper::rebuild();
    for (int ahead = 0; ahead < 2; ++ahead) {
      SCOPED_TRACE(mapper ? "code-page mapper" : "UTF-8 default");
      SCOPED_TRACE(ahead ? "read ahead" : "from the stream");
      TestFiling in = binaryReading(file, 23);
      asBinary(in)->setReadAhead(ahead != 0);
      const int codePage = OdDbAccess::codePage(in.filer->database());
      for (const std::string& t : texts) {
        ASSERT_EQ(1, in.filer->nextCode());
        const OdString read = in.filer->readString();
        EXPECT_EQ(OdString(OdString(t.c_str(), int(t.size()), codePage).c_str()), read) << t;
        if (mapper && t == texts[1]) {
          EXPECT_EQ(OdString(u"caf\u00E9"), read);
        }
        if (t == texts[0]) {
          EXPECT_EQ(OdString(u"Walls"), read);
        }
      }
    }
  }
}

// A look at the next group (end of the object's data, extended data, object end) leaves it
// unread, read ahead or not, long texts and the last group of the file too: the next read
// takes it whole, and a push back after the look stays before it.
TEST(OdDbBinaryDxfFiler, LooksAheadLeaveTheGroupUnread)
{
  TestFiling out = makeBinaryFiling(29);
  out.filer->writeString(1, OdString(std::u16string(700, u'x').c_str()));
  out.filer->writeInt16(70, 7);
  out.filer->writeString(1001, OdString(u"APP"));
  out.filer->writePoint3d(10, OdGePoint3d(1, 2, 3));
  out.filer->writeString(100, OdString(u"AcDbMarker"));
  out.filer->writeString(0, OdString(u"EOF"));
  for (int ahead = 0; ahead < 2; ++ahead) {
    SCOPED_TRACE(ahead ? "read ahead" : "from the stream");
    TestFiling in = binaryReading(out.bytes(), 29);
    asBinary(in)->setReadAhead(ahead != 0);
    EXPECT_FALSE(in.filer->atEndOfObjectData());
    EXPECT_FALSE(in.filer->atXData());
    EXPECT_EQ(1, in.filer->nextCode());
    EXPECT_EQ(700, in.filer->readString().getLength());
    EXPECT_FALSE(in.filer->atObjectEnd());
    in.filer->pushBack();  // after a look: still before the 70
    EXPECT_EQ(70, in.filer->nextCode());
    EXPECT_EQ(7, in.filer->readInt16());
    EXPECT_TRUE(in.filer->atXData());
    EXPECT_TRUE(in.filer->atEndOfObjectData());
    EXPECT_EQ(1001, in.filer->nextCode());
    EXPECT_EQ(OdString(u"APP"), in.filer->readString());
    EXPECT_FALSE(in.filer->atEndOfObjectData());
    EXPECT_EQ(10, in.filer->nextCode());
    OdGePoint3d p;
    in.filer->readPoint3d(p);
    EXPECT_EQ(OdGePoint3d(1, 2, 3), p);
    EXPECT_TRUE(in.filer->atEndOfObjectData());
    EXPECT_FALSE(in.filer->atSubclass(OdString(u"AcDbOther")));
    EXPECT_TRUE(in.filer->atSubclass(OdString(u"AcDbMarker")));
    EXPECT_TRUE(in.filer->atObjectEnd());
    EXPECT_TRUE(in.filer->atEndOfObjectData());
    EXPECT_EQ(0, in.filer->nextCode());
    EXPECT_EQ(OdString(u"EOF"), in.filer->readString());
  }
}

// A handle group's text gives the handle of its text as read, ASCII or not, asked as a handle
// first or after the text, and a push back reads it again the same.
TEST(OdDbBinaryDxfFiler, HandleTextsGiveTheHandleOfTheirTextRead)
{
  const std::string texts[] = {"1F", "2af", "1\xC3\xA9", "1\xE9", std::string(40, '3')};
  std::string file;
  for (const std::string& t : texts) file += bytesOf({5, 0}) + t + std::string(1, '\0');
  for (int version : {29, 23}) {
    for (int handleFirst = 0; handleFirst < 2; ++handleFirst) {
      SCOPED_TRACE(version);
      SCOPED_TRACE(handleFirst);
      TestFiling in = binaryReading(file, version);
      for (const std::string& t : texts) {
        SCOPED_TRACE(t);
        ASSERT_EQ(5, in.filer->nextCode());
        const OdUInt64 asHandle = handleFirst ? asBinary(in)->textHandle() : 0;
        const OdString text = in.filer->readString();
        const OdUInt64 expected = OdDbHandle::fromText(text.c_str(), text.getLength());
        if (handleFirst) {
          EXPECT_EQ(expected, asHandle);
        }
        EXPECT_EQ(expected, in.filer->readHandle());
        EXPECT_EQ(expected, asBinary(in)->textHandle());
        in.filer->pushBack();
        ASSERT_EQ(5, in.filer->nextCode());
        EXPECT_EQ(text, in.filer->readString());
      }
    }
  }
}

// A subclass marker is the name it reads as: compared in place or decoded, in a code page
// (either conversion) or UTF-8; and a layer name's text read as a handle first gives the handle
// of its text as read.
TEST(OdDbBinaryDxfFiler, MarkersAndLayerHandlesAreTheirTextAsRead)
{
  const std::string texts[] = {"AcDbLine", "caf\\U+00E9", "a\\b", "\xE9t\xE9", "1\\U+0046"};
  std::string file;
  for (const std::string& t : texts)
    file += bytesOf({100, 0}) + t + std::string(1, '\0') + bytesOf({8, 0}) + t + std::string(1, '\0');
  struct Mapper
  {
    ~Mapper() { OdCodePageMapper::clear(); }  // the UTF-8 default again
  } restore;
  for (int mapper = 0; mapper < 2; ++mapper) {
    if (mapper) OdCodePageMapper::rebuild();
    for (int version : {23, 29}) {
      SCOPED_TRACE(mapper ? "code-page mapper" : "UTF-8 default");
      SCOPED_TRACE(version);
      std::vector<OdString> read;
      TestFiling in = binaryReading(file, version);
      for (size_t g = 0; g < std::size(texts); ++g) {
        SCOPED_TRACE(texts[g]);
        ASSERT_EQ(100, in.filer->nextCode());
        read.push_back(in.filer->readString());
        ASSERT_EQ(8, in.filer->nextCode());
        const OdUInt64 handle = asBinary(in)->textHandle();
        const OdString layer = in.filer->readString();
        EXPECT_EQ(read.back(), layer);
        EXPECT_EQ(OdDbHandle::fromText(layer.c_str(), layer.getLength()), handle);
      }
      // Each marker met afresh, as an object's reading meets it.
      for (size_t g = 0; g < std::size(texts); ++g) {
        SCOPED_TRACE(texts[g]);
        std::u16string widened;
        for (const char c : texts[g]) widened += char16_t(static_cast<unsigned char>(c));
        OdString longer = read[g];
        longer += u'x';
        for (const OdString& name : {read[g], OdString(widened.c_str()), longer, OdString(u"AcDbLin")}) {
          TestFiling marker = binaryReading(file, version);
          for (size_t skip = 0; skip < 2 * g; ++skip) marker.filer->nextCode();
          EXPECT_EQ(name == read[g], marker.filer->atSubclass(name)) << name.getLength();
        }
      }
    }
  }
}

// Reading the groups of an object's data in one step per group gives the groups that the look
// ahead and the read give, ends before every 0, 100 and 1001 and leaves that group unread: in
// text and binary DXF, read ahead or from the stream.
TEST(OdDbBinaryDxfFiler, GroupsOfTheDataEndBeforeTheGroupThatEndsThem)
{
  const auto write = [](OdDbDxfFiler* filer) {
    filer->writeString(8, OdString(u"Walls"));
    filer->writePoint3d(10, OdGePoint3d(1, 2, 3));
    filer->writeString(100, OdString(u"AcDbMarker"));
    filer->writeInt16(62, 5);
    filer->writeString(1001, OdString(u"APP"));
    filer->writeInt16(1070, 9);
    filer->writeString(0, OdString(u"EOF"));
  };
  TestFiling text = makeAsciiFiling(29);
  write(text.filer.get());
  TestFiling binary = makeBinaryFiling(29);
  write(binary.filer.get());
  for (int form = 0; form < 3; ++form) {
    SCOPED_TRACE(form == 0 ? "text" : form == 1 ? "binary read ahead" : "binary from the stream");
    TestFiling in = form == 0 ? asciiReading(text.bytes(), 29) : binaryReading(binary.bytes(), 29);
    if (form > 0) asBinary(in)->setReadAhead(form == 1);
    OdDbDxfFiler* filer = in.filer.get();
    int code = -1;
    ASSERT_TRUE(filer->nextCodeInData(code));
    EXPECT_EQ(8, code);
    EXPECT_EQ(OdString(u"Walls"), filer->readString());
    ASSERT_TRUE(filer->nextCodeInData(code));
    EXPECT_EQ(10, code);
    OdGePoint3d p;
    filer->readPoint3d(p);
    EXPECT_EQ(OdGePoint3d(1, 2, 3), p);
    code = -1;
    EXPECT_FALSE(filer->nextCodeInData(code));
    EXPECT_EQ(-1, code);
    EXPECT_FALSE(filer->nextCodeInData(code));  // asked again: still at the marker
    EXPECT_TRUE(filer->atSubclass(OdString(u"AcDbMarker")));
    ASSERT_TRUE(filer->nextCodeInData(code));
    EXPECT_EQ(62, code);
    EXPECT_EQ(5, filer->readInt16());
    EXPECT_FALSE(filer->nextCodeInData(code));
    EXPECT_TRUE(filer->atXData());
    EXPECT_EQ(1001, filer->nextCode());
    EXPECT_EQ(OdString(u"APP"), filer->readString());
    ASSERT_TRUE(filer->nextCodeInData(code));
    EXPECT_EQ(1070, code);
    EXPECT_EQ(9, filer->readInt16());
    EXPECT_FALSE(filer->nextCodeInData(code));
    EXPECT_TRUE(filer->atObjectEnd());
    EXPECT_EQ(0, filer->nextCode());
    EXPECT_EQ(OdString(u"EOF"), filer->readString());
  }
}
