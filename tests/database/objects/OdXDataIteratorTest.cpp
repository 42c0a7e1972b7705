// Items of packed extended data: result buffers in and out, both string layouts, damaged data.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "database/objects/OdXDataIterator.h"
#include "runtime/OdError.h"

namespace
{
// Packs items with group codes into a byte buffer through an iterator, and checks the bytes, the
// positions and the values read back. An item is one byte, the group code less 1000, followed by
// its value, so stepping over an item depends on knowing the value size of its code. setCurResbuf
// appends after the last item of the iterator's range, while a typed setter replaces the item at
// the current place and stays on it. A second iterator over the same buffer then usually reads the
// result, with getCurResbuf moving on after each item.
OdResBufPtr rb(int code)
{
  return OdResBuf::newRb(code);
}

// Samples of the value kinds together with their edge values: both braces, an empty text, the
// lowest 16-bit and the highest 32-bit integer. The 1003 item gets a handle, which suits iterators
// made with true as the last argument; with false a layer goes by name and needs a database.
std::vector<OdResBufPtr> sampleItems()
{
  std::vector<OdResBufPtr> items;
  // The returned smart pointer shares the item already placed in the vector, so the setter called
  // on it fills the stored item.
  auto add = [&](int code) { items.push_back(rb(code)); return items.back(); };
  add(1000)->setString(u"caf\u00e9 text");
  add(1002)->setString(u"{");
  add(1002)->setString(u"}");
  add(1003)->setHandle(0x2F);
  add(1005)->setHandle(0x1234567890ABull);
  OdBinaryData chunk;
  // 255 bytes are the most that the one-byte length of a chunk can record; the Errors test shows
  // 256 being refused.
  for (int i = 0; i < 255; ++i) chunk.append(OdUInt8(i));
  add(1004)->setBinaryChunk(chunk);
  add(1010)->setPoint3d(OdGePoint3d(1.5, -2.25, 1e300));
  add(1013)->setPoint3d(OdGePoint3d(0, 0, -0.0));
  add(1040)->setDouble(3.141592653589793);
  // Tiny, but still above the smallest normal double (about 2.2e-308), so the rule that reads
  // subnormal values as zero does not touch it.
  add(1059)->setDouble(-1e-300);
  add(1070)->setInt16(-32768);
  add(1071)->setInt32(0x7FFFFFFF);
  add(1000)->setString(u"");
  return items;
}

// The null database is enough here because the last constructor argument is true: layer items then
// come back as handles and no name has to be looked up.
std::vector<OdResBufPtr> readAll(OdBinaryData& data, bool narrow)
{
  std::vector<OdResBufPtr> out;
  OdXDataIterator it(data, 0, data.length(), narrow, true);
  while (!it.done()) out.push_back(it.getCurResbuf(nullptr));
  return out;
}
}  // namespace

TEST(OdXDataIterator, ItemsRoundTripInBothLayouts)
{
  for (bool narrow : {false, true})
  {
    SCOPED_TRACE(narrow ? "narrow" : "wide");
    const std::vector<OdResBufPtr> items = sampleItems();
    OdBinaryData data;
    // Start and end are both 0, an empty range. Each setCurResbuf below extends it, which is why
    // its end has to equal the buffer's length afterwards.
    OdXDataIterator writer(data, 0, 0, narrow, true);
    for (const OdResBufPtr& item : items) writer.setCurResbuf(item.get(), nullptr);
    EXPECT_EQ(data.length(), writer.endOffset());

    const std::vector<OdResBufPtr> back = readAll(data, narrow);
    ASSERT_EQ(items.size(), back.size());
    for (size_t i = 0; i < items.size(); ++i)
    {
      EXPECT_EQ(items[i]->restype(), back[i]->restype()) << i;
      EXPECT_TRUE(items[i]->isValueEqual(back[i].get())) << "item " << i;
    }
    // next() skips exactly what getCurResbuf reads.
    OdXDataIterator walker(data, 0, data.length(), narrow, true);
    // Only the codes are compared in this walk. That is enough to catch a wrong step, since it
    // would land inside a value and take a value byte for a code.
    size_t count = 0;
    for (; !walker.done(); walker.next()) EXPECT_EQ(items[count++]->restype(), walker.curRestype());
    EXPECT_EQ(items.size(), count);
  }
}

// Each case writes a single item and compares the whole buffer, which fixes both the code byte and
// the byte order. For example 1070 with -2 gives 70, FE, FF: the code less 1000, then the number
// with its low byte first.
TEST(OdXDataIterator, ItemBytes)
{
  struct Case
  {
    int code;
    bool narrow;
    std::vector<OdUInt8> bytes;
  };
  // The wide text has the count 2 as a 16-bit number, then 0x0061 and 0x0442, low bytes first. A
  // brace is not kept as text: after the code byte comes 1 for a closing brace and 0 for an
  // opening one.
  const Case cases[] = {
      {1000, false, {0, 2, 0, 'a', 0, 0x42, 0x04}},  // count, then 16-bit characters
      {1005, false, {5, 0, 0, 0, 0, 0, 0, 0x12, 0x34}},  // handle, most significant byte first
      {1070, false, {70, 0xFE, 0xFF}},
      {1002, true, {2, 1}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.code);
    OdResBufPtr item = rb(c.code);
    // The values live here and not in the table, so a case with a further code needs its own
    // setter line too.
    if (c.code == 1000) item->setString(u"a\u0442");
    if (c.code == 1005) item->setHandle(0x1234);
    if (c.code == 1070) item->setInt16(-2);
    if (c.code == 1002) item->setString(u"}");
    OdBinaryData data;
    // The iterator is a temporary that writes into data by reference, so the bytes are still there
    // when it is gone.
    OdXDataIterator(data, 0, 0, c.narrow, true).setCurResbuf(item.get(), nullptr);
    EXPECT_EQ(c.bytes, std::vector<OdUInt8>(data.begin(), data.end()));
  }
  // Narrow strings: byte length, code page byte, the bytes.
  OdResBufPtr narrow = rb(1001);
  narrow->setString(u"APP");
  OdBinaryData data;
  OdXDataIterator(data, 0, 0, true, false).setCurResbuf(narrow.get(), nullptr);
  // Without a running kit the default code page (45) is recorded.
  EXPECT_EQ((std::vector<OdUInt8>{1, 3, 0, 45, 'A', 'P', 'P'}), std::vector<OdUInt8>(data.begin(), data.end()));
}

TEST(OdXDataIterator, AppendsInsideALargerBuffer)
{
  // A record in the middle of the buffer: appended items move what follows, not overwrite it.
  OdBinaryData data;
  for (OdUInt8 b : {0xAA, 0xBB}) data.append(b);
  // The range is empty and lies between the two bytes. The item for 1060 takes three bytes, so
  // 0xBB moves from offset 1 to offset 4 and the range then ends at 4, where the reader below has
  // to stop.
  OdXDataIterator it(data, 1, 1, false, true);
  OdResBufPtr i16 = rb(1060);
  i16->setInt16(7);
  it.setCurResbuf(i16.get(), nullptr);
  EXPECT_EQ((std::vector<OdUInt8>{0xAA, 60, 7, 0, 0xBB}), std::vector<OdUInt8>(data.begin(), data.end()));
  OdXDataIterator reader(data, 1, it.endOffset(), false, true);
  EXPECT_EQ(7, reader.getCurResbuf(nullptr)->getInt16());
  EXPECT_TRUE(reader.done());
}

TEST(OdXDataIterator, Errors)
{
  // Gives the code of the error thrown, or 0 when the call returns normally, so that a missing
  // error fails the comparison too.
  auto codeOf = [](auto&& call) {
    try { call(); } catch (const OdError& e) { return int(e.code()); }
    return 0;
  };
  OdBinaryData data;
  OdXDataIterator it(data, 0, 0, false, false);
  // 999 and 10 lie below the extended-data codes; the others are at or above 1000 but have no
  // value kind.
  for (int code : {999, 1006, 1009, 1014, 1019, 1072, 10})
  {
    OdResBufPtr bad = rb(code);
    EXPECT_EQ(67, codeOf([&] { it.setCurResbuf(bad.get(), nullptr); })) << code;
  }
  EXPECT_EQ(0u, data.length());  // nothing written by a refused item
  // This iterator was made with false as its last argument, so the layer is given by name. Turning
  // the name into a handle takes a database, and none is passed.
  OdResBufPtr layer = rb(1003);
  layer->setString(u"0");
  EXPECT_EQ(122, codeOf([&] { it.setCurResbuf(layer.get(), nullptr); }));
  OdResBufPtr chunk = rb(1004);
  OdBinaryData big;
  // One byte more than a one-byte length can tell.
  for (int i = 0; i < 256; ++i) big.append(0);
  chunk->setBinaryChunk(big);
  EXPECT_EQ(5, codeOf([&] { it.setCurResbuf(chunk.get(), nullptr); }));

  // Damaged records: a stored code that is not storable, values running past the record end.
  const std::vector<std::vector<OdUInt8>> damaged = {
      {6, 0}, {0, 9, 0, 'a'}, {10, 1, 2, 3}, {4, 5, 1, 2}};
  // The byte 6 means code 1006, which has no value kind. The other three are cut short: a text
  // announcing 9 wide characters (18 bytes) with 1 byte left, a point needing 24 bytes with 3
  // left, and a chunk announcing 5 bytes with 2 left.
  const int expected[] = {67, 28, 28, 28};
  for (size_t i = 0; i < damaged.size(); ++i)
  {
    OdBinaryData bytes;
    for (OdUInt8 b : damaged[i]) bytes.append(b);
    OdXDataIterator reader(bytes, 0, bytes.length(), false, true);
    EXPECT_EQ(expected[i], codeOf([&] { reader.getCurResbuf(nullptr); })) << i;
    // next() has to work out the item's size as well, so it must fail with the same code and not
    // step past the range. It gets its own iterator, so the result does not depend on the state
    // the failed read left behind.
    OdXDataIterator skipper(bytes, 0, bytes.length(), false, true);
    EXPECT_EQ(expected[i], codeOf([&] { skipper.next(); })) << i;
  }
  // The refused items left data empty, so a range ending at 3 lies outside it and the constructor
  // itself throws.
  EXPECT_EQ(5, codeOf([&] { OdXDataIterator(data, 0, 3, false, false); }));
}

// Finding items by code and by text (case counts, items without text never match), and
// erasing a run of items, in both string layouts.
TEST(OdXDataIterator, FindsItemsByCodeAndTextAndErasesARange)
{
  for (bool narrow : {false, true})
  {
    SCOPED_TRACE(narrow ? "narrow" : "wide");
    OdBinaryData data;
    OdXDataIterator writer(data, 0, 0, narrow, true);
    const auto put = [&](int code, const char16_t* text) {
      OdResBufPtr item = rb(code);
      item->setString(text);
      writer.setCurResbuf(item.get(), nullptr);
    };
    // The two texts that differ only in case stand at both sides of the number, so the offsets
    // found below tell which of them matched.
    put(1000, u"myapp");
    OdResBufPtr number = rb(1070);
    number->setInt16(5);
    writer.setCurResbuf(number.get(), nullptr);
    put(1000, u"MYAPP");
    put(1000, u"tail");

    OdXDataIterator it(data, 0, data.length(), narrow, true);
    ASSERT_TRUE(it.findCode(1070, true));
    EXPECT_EQ(1070, it.curRestype());
    const unsigned numberAt = it.curOffset();
    // From the current item on, the current item counts.
    ASSERT_TRUE(it.findCode(1070, false));
    EXPECT_EQ(numberAt, it.curOffset());
    // A search that finds nothing leaves the iterator at the end of its range. The searches that
    // follow pass true to begin again at the first item.
    EXPECT_FALSE(it.findCode(1071, true));
    EXPECT_TRUE(it.done());

    // The search has to pass "myapp" at offset 0; a comparison that ignored case would stop there.
    ASSERT_TRUE(it.findString(1000, u"MYAPP", true));
    const unsigned upperAt = it.curOffset();
    EXPECT_GT(upperAt, numberAt);
    ASSERT_TRUE(it.findString(1000, u"myapp", true));
    EXPECT_EQ(0u, it.curOffset());
    EXPECT_FALSE(it.findString(1000, u"Myapp", true));
    // The 1070 item holds the number 5, but a number is not compared as text.
    EXPECT_FALSE(it.findString(1070, u"5", true));

    // Dropping the number and the upper-case text leaves the first and last items whole.
    it.start();
    it.next();
    // The range to erase runs from the second item to the start of the fourth. In the narrow
    // layout a five-letter text takes 1 + 2 + 1 + 5 = 9 bytes and the number 3, so it is 9 to 21;
    // in the wide layout a text takes 1 + 2 + 10 = 13, so it is 13 to 29.
    const unsigned from = it.curOffset();
    it.next();
    it.next();
    const unsigned to = it.curOffset();
    const unsigned before = data.length();
    it.eraseRange(from, to);
    EXPECT_EQ(before - (to - from), data.length());
    EXPECT_EQ(data.length(), it.endOffset());
    // The iterator stood at the old offset of "tail". It has to follow the data back to from,
    // where "tail" now begins.
    EXPECT_EQ(from, it.curOffset());
    const std::vector<OdResBufPtr> left = readAll(data, narrow);
    ASSERT_EQ(2u, left.size());
    EXPECT_EQ(OdString(u"myapp"), left[0]->getString());
    EXPECT_EQ(OdString(u"tail"), left[1]->getString());
    // Bounds in the wrong order are refused.
    EXPECT_THROW(it.eraseRange(to, from), OdError);
  }
}

namespace
{
// A standard vector can be compared with a list of expected bytes, and gtest prints its elements
// when they differ.
std::vector<OdUInt8> bytesOf(const OdBinaryData& data) { return std::vector<OdUInt8>(data.begin(), data.end()); }
}  // namespace

TEST(OdXDataIterator, TypedSettersWriteTheirItemsAndTheGettersReadThemInPlace)
{
  OdBinaryData chunk;
  chunk.append(OdUInt8(7));
  chunk.append(OdUInt8(8));
  // set writes one item into an empty range and check reads it through the same iterator. check
  // takes the iterator as const because the getters read in place and do not move it.
  struct Case
  {
    const char* name;
    bool narrow;
    std::function<void(OdXDataIterator&)> set;
    std::vector<OdUInt8> bytes;
    std::function<void(const OdXDataIterator&)> check;
  };
  // Doubles are stored low byte first, so 1.0 (0x3FF0000000000000) ends in F0, 3F and -2.0
  // (0xC000000000000000) in C0. A point is three such doubles, 24 bytes after the code byte.
  // Handles go the other way, with the high byte first.
  const Case cases[] = {
      {"narrow text", true, [](OdXDataIterator& it) { it.setString(1000, u"abc"); }, {0, 3, 0, 45, 'a', 'b', 'c'},
       [](const OdXDataIterator& it) { EXPECT_EQ(OdString(u"abc"), it.getString()); }},
      {"wide text", false, [](OdXDataIterator& it) { it.setString(1000, u"abc"); }, {0, 3, 0, 'a', 0, 'b', 0, 'c', 0},
       [](const OdXDataIterator& it) { EXPECT_EQ(OdString(u"abc"), it.getString()); }},
      {"closing brace", true, [](OdXDataIterator& it) { it.setString(1002, u"}"); }, {2, 1},
       [](const OdXDataIterator& it) { EXPECT_EQ(OdString(u"}"), it.getString()); }},
      {"opening brace", false, [](OdXDataIterator& it) { it.setString(1002, u"{"); }, {2, 0},
       [](const OdXDataIterator& it) { EXPECT_EQ(OdString(u"{"), it.getString()); }},
      {"handle", true, [](OdXDataIterator& it) { it.setHandle(1005, 0x1A2B); }, {5, 0, 0, 0, 0, 0, 0, 0x1A, 0x2B},
       [](const OdXDataIterator& it) { EXPECT_EQ(0x1A2Bu, it.getHandle()); }},
      {"layer handle", true, [](OdXDataIterator& it) { it.setHandle(1003, 0x10); }, {3, 0, 0, 0, 0, 0, 0, 0, 0x10},
       [](const OdXDataIterator& it) { EXPECT_EQ(0x10u, it.getHandle()); }},
      {"int16", true, [](OdXDataIterator& it) { it.setInt16(1070, -2); }, {70, 0xFE, 0xFF},
       [](const OdXDataIterator& it) { EXPECT_EQ(-2, it.getInt16()); }},
      {"int32", true, [](OdXDataIterator& it) { it.setInt32(1071, 0x01020304); }, {71, 4, 3, 2, 1},
       [](const OdXDataIterator& it) { EXPECT_EQ(0x01020304, it.getInt32()); }},
      {"double", true, [](OdXDataIterator& it) { it.setDouble(1040, 1.0); }, {40, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F},
       [](const OdXDataIterator& it) { EXPECT_EQ(1.0, it.getDouble()); }},
      {"angle", false, [](OdXDataIterator& it) { it.setAngle(1059, -2.0); }, {59, 0, 0, 0, 0, 0, 0, 0, 0xC0},
       [](const OdXDataIterator& it) { EXPECT_EQ(-2.0, it.getAngle()); }},
      {"point", true, [](OdXDataIterator& it) { it.setPoint(1010, OdGePoint3d(1.0, 0.0, -2.0)); },
       {10, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0},
       [](const OdXDataIterator& it) { EXPECT_EQ(OdGePoint3d(1.0, 0.0, -2.0), it.getPoint()); }},
      {"binary", true, [chunk](OdXDataIterator& it) { it.setBinary(1004, chunk); }, {4, 2, 7, 8},
       [chunk](const OdXDataIterator& it) { EXPECT_EQ(bytesOf(chunk), bytesOf(it.getBinary())); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdBinaryData data;
    OdXDataIterator it(data, 0, 0, c.narrow, true);
    c.set(it);
    EXPECT_EQ(c.bytes, bytesOf(data));
    EXPECT_EQ(data.length(), it.endOffset());
    // The setter stays on its item even though it extended the range, so check can read at once
    // and a single next() reaches the end.
    EXPECT_EQ(0u, it.curOffset());
    c.check(it);
    it.next();
    EXPECT_TRUE(it.atEndOfApp());
  }
}

TEST(OdXDataIterator, ASetterInTheMiddleResizesOnlyItsItem)
{
  for (bool narrow : {true, false}) {
    SCOPED_TRACE(narrow);
    OdBinaryData data;
    OdXDataIterator it(data, 0, 0, narrow, true);
    for (const char16_t* text : {u"a longer text", u"next"}) {
      OdResBufPtr item = rb(1000);
      item->setString(text);
      it.setCurResbuf(item.get(), nullptr);
    }
    OdResBufPtr tail = rb(1070);
    tail->setInt16(9);
    it.setCurResbuf(tail.get(), nullptr);
    const unsigned length = data.length();

    // The typed setters work at the current place, so the iterator has to be put on the first item
    // before the text is replaced.
    it.start();
    it.setString(1000, u"ab");
    EXPECT_EQ(data.length(), it.endOffset());
    // "a longer text" has 13 characters and "ab" has 2. The 11 characters less are 11 bytes in the
    // narrow layout and 22 in the wide one, while the code and length bytes stay.
    EXPECT_EQ(length - (narrow ? 11u : 22u), data.length());
    EXPECT_EQ(OdString(u"ab"), it.getString());
    it.next();
    EXPECT_EQ(OdString(u"next"), it.getString());
    // A longer value and a value of another code at the same place.
    it.setDouble(1040, 0.5);
    // The double takes 9 bytes where "next" took 8 in the narrow layout and 11 in the wide one, so
    // the tail moves forward in one and back in the other. Reading 9 from it below shows that it
    // stayed whole in both.
    EXPECT_EQ(0.5, it.getDouble());
    it.next();
    EXPECT_EQ(1070, it.curRestype());
    EXPECT_EQ(9, it.getInt16());
    it.next();
    EXPECT_TRUE(it.atEnd());

    const std::vector<OdResBufPtr> back = readAll(data, narrow);
    ASSERT_EQ(3u, back.size());
    EXPECT_EQ(OdString(u"ab"), back[0]->getString());
    EXPECT_EQ(0.5, back[1]->getDouble());
    EXPECT_EQ(9, back[2]->getInt16());
  }
}

TEST(OdXDataIterator, ReserveDataGrowsOrShrinksTheValueAndAppendsAtTheEnd)
{
  OdBinaryData data;
  OdXDataIterator it(data, 0, 0, true, true);
  // On an empty range this makes a new item of one code byte and two value bytes, all filled with
  // 0xCD until the caller writes them.
  OdUInt8* value = it.reserveData(2);
  EXPECT_EQ((std::vector<OdUInt8>{0xCD, 0xCD, 0xCD}), bytesOf(data));
  // The pointer is to the value, and the code byte lies just before it. The caller has to set the
  // code as well, since the getters and next() go by it.
  value[-1] = 70;  // code 1070
  value[0] = 5;
  value[1] = 0;
  EXPECT_EQ(5, it.getInt16());
  OdResBufPtr tail = rb(1071);
  tail->setInt32(-1);
  // The iterator is still on the first item. setCurResbuf adds the tail after it without moving
  // there, so the next reserveData resizes the 1070 item and not the tail.
  it.setCurResbuf(tail.get(), nullptr);
  // Growing the first item inserts filler after its old value; the next item stays.
  value = it.reserveData(4);
  EXPECT_EQ((std::vector<OdUInt8>{70, 5, 0, 0xCD, 0xCD, 71, 0xFF, 0xFF, 0xFF, 0xFF}), bytesOf(data));
  // Shrinking keeps the front of the value, the byte 5. The tail then starts at offset 2 and its
  // five bytes end the range at 7.
  value = it.reserveData(1);
  EXPECT_EQ((std::vector<OdUInt8>{70, 5, 71, 0xFF, 0xFF, 0xFF, 0xFF}), bytesOf(data));
  EXPECT_EQ(7u, it.endOffset());
}

TEST(OdXDataIterator, DoublesWithoutAnOrdinaryExponentReadAsZero)
{
  // In order: a NaN, infinity, the smallest subnormal number, negative zero and a negative NaN.
  // Their exponent bits are all ones or all zeros, which no normal number has.
  const OdUInt64 patterns[] = {0x7FF8000000000000ull, 0x7FF0000000000000ull, 0x0000000000000001ull,
                               0x8000000000000000ull, 0xFFF0000000000001ull};
  for (OdUInt64 bits : patterns) {
    SCOPED_TRACE(bits);
    double stored = 0;
    // Copying the bits builds the exact pattern; a cast would convert the integer's numeric value
    // instead.
    std::memcpy(&stored, &bits, sizeof stored);
    OdBinaryData data;
    OdXDataIterator it(data, 0, 0, true, true);
    // The ordinary 3.0 in the middle shows that each coordinate is judged by itself and a bad
    // neighbour does not clear it.
    it.setPoint(1011, OdGePoint3d(stored, 3.0, stored));
    EXPECT_EQ(OdGePoint3d(0.0, 3.0, 0.0), it.getPoint());
    // The iterator is still at offset 0, so this replaces the point: 25 bytes become 9.
    it.setDouble(1041, stored);
    EXPECT_EQ(0.0, it.getDouble());
  }
}

TEST(OdXDataIterator, ASetterOfAnotherKindThanItsCodeIsRefusedAndChangesNothing)
{
  struct Case
  {
    const char* name;
    std::function<void(OdXDataIterator&)> set;
  };
  // There is no conversion between kinds: bool, 8-bit and 64-bit values are refused even for the
  // integer codes. The plain code 70 is refused too, although 1070 is stored as the byte 70.
  const Case cases[] = {
      {"int16 as double", [](OdXDataIterator& it) { it.setInt16(1040, 1); }},
      {"double as int16", [](OdXDataIterator& it) { it.setDouble(1070, 1.0); }},
      {"bool", [](OdXDataIterator& it) { it.setBool(1070, true); }},
      {"int8", [](OdXDataIterator& it) { it.setInt8(1070, 1); }},
      {"int64", [](OdXDataIterator& it) { it.setInt64(1071, 1); }},
      {"text as handle", [](OdXDataIterator& it) { it.setString(1005, u"1F"); }},
      {"handle as text", [](OdXDataIterator& it) { it.setHandle(1000, 1); }},
      {"point as double", [](OdXDataIterator& it) { it.setPoint(1040, OdGePoint3d()); }},
      {"no value kind", [](OdXDataIterator& it) { it.setDouble(1006, 1.0); }},
      {"outside extended data", [](OdXDataIterator& it) { it.setInt16(70, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdBinaryData data;
    OdXDataIterator it(data, 0, 0, true, true);
    it.setInt32(1071, 3);
    // Each setter is aimed at a sound 1071 item. Equal bytes afterwards show that the code is
    // checked before the item is resized or overwritten.
    const std::vector<OdUInt8> before = bytesOf(data);
    try {
      c.set(it);
      ADD_FAILURE() << "no error";
    } catch (const OdError& e) {
      EXPECT_EQ(eInvalidGroupCode, e.code());
    }
    EXPECT_EQ(before, bytesOf(data));
  }
  OdBinaryData data;
  OdXDataIterator it(data, 0, 0, true, true);
  OdBinaryData tooLong;
  for (int i = 0; i < 256; ++i) tooLong.append(OdUInt8(i));
  EXPECT_THROW(it.setBinary(1004, tooLong), OdError);
  // The length is checked before anything is appended, so not even the code byte is left in the
  // buffer.
  EXPECT_TRUE(data.isEmpty());
}

TEST(OdXDataIterator, TheApplicationsEndComesBeforeTheDatasEnd)
{
  OdBinaryData data;
  OdXDataIterator writer(data, 0, 0, true, true);
  writer.setInt16(1070, 1);
  // Without this step the second setter would replace the first item instead of adding another.
  writer.next();
  writer.setInt16(1070, 2);
  // The range holds the first item only.
  OdXDataIterator it(data, 0, 3, true, true);
  // A 16-bit item takes 3 bytes, so the range 0 to 3 ends where the second item begins. atEndOfApp
  // goes by the range and atEnd by the whole six-byte buffer, which is why they differ after one
  // step.
  EXPECT_FALSE(it.atEndOfApp());
  it.next();
  EXPECT_TRUE(it.atEndOfApp());
  EXPECT_FALSE(it.atEnd());
  // Values are read within the range: the next application's item is not.
  EXPECT_THROW(it.getInt16(), OdError);
  OdXDataIterator whole(data, 0, data.length(), true, true);
  whole.next();
  EXPECT_EQ(2, whole.getInt16());
}
