// Items of packed extended data: result buffers in and out, both string layouts, damaged data.
#include <gtest/gtest.h>

#include <vector>

#include "database/objects/OdXDataIterator.h"
#include "runtime/OdError.h"

namespace
{
OdResBufPtr rb(int code)
{
  return OdResBuf::newRb(code);
}

std::vector<OdResBufPtr> sampleItems()
{
  std::vector<OdResBufPtr> items;
  auto add = [&](int code) { items.push_back(rb(code)); return items.back(); };
  add(1000)->setString(u"caf\u00e9 text");
  add(1002)->setString(u"{");
  add(1002)->setString(u"}");
  add(1003)->setHandle(0x2F);
  add(1005)->setHandle(0x1234567890ABull);
  OdBinaryData chunk;
  for (int i = 0; i < 255; ++i) chunk.append(OdUInt8(i));
  add(1004)->setBinaryChunk(chunk);
  add(1010)->setPoint3d(OdGePoint3d(1.5, -2.25, 1e300));
  add(1013)->setPoint3d(OdGePoint3d(0, 0, -0.0));
  add(1040)->setDouble(3.141592653589793);
  add(1059)->setDouble(-1e-300);
  add(1070)->setInt16(-32768);
  add(1071)->setInt32(0x7FFFFFFF);
  add(1000)->setString(u"");
  return items;
}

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
    size_t count = 0;
    for (; !walker.done(); walker.next()) EXPECT_EQ(items[count++]->restype(), walker.curRestype());
    EXPECT_EQ(items.size(), count);
  }
}

TEST(OdXDataIterator, ItemBytes)
{
  struct Case
  {
    int code;
    bool narrow;
    std::vector<OdUInt8> bytes;
  };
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
    if (c.code == 1000) item->setString(u"a\u0442");
    if (c.code == 1005) item->setHandle(0x1234);
    if (c.code == 1070) item->setInt16(-2);
    if (c.code == 1002) item->setString(u"}");
    OdBinaryData data;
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
  auto codeOf = [](auto&& call) {
    try { call(); } catch (const OdError& e) { return int(e.code()); }
    return 0;
  };
  OdBinaryData data;
  OdXDataIterator it(data, 0, 0, false, false);
  for (int code : {999, 1006, 1009, 1014, 1019, 1072, 10})
  {
    OdResBufPtr bad = rb(code);
    EXPECT_EQ(67, codeOf([&] { it.setCurResbuf(bad.get(), nullptr); })) << code;
  }
  EXPECT_EQ(0u, data.length());  // nothing written by a refused item
  OdResBufPtr layer = rb(1003);
  layer->setString(u"0");
  EXPECT_EQ(122, codeOf([&] { it.setCurResbuf(layer.get(), nullptr); }));
  OdResBufPtr chunk = rb(1004);
  OdBinaryData big;
  for (int i = 0; i < 256; ++i) big.append(0);
  chunk->setBinaryChunk(big);
  EXPECT_EQ(5, codeOf([&] { it.setCurResbuf(chunk.get(), nullptr); }));

  // Damaged records: a stored code that is not storable, values running past the record end.
  const std::vector<std::vector<OdUInt8>> damaged = {
      {6, 0}, {0, 9, 0, 'a'}, {10, 1, 2, 3}, {4, 5, 1, 2}};
  const int expected[] = {67, 28, 28, 28};
  for (size_t i = 0; i < damaged.size(); ++i)
  {
    OdBinaryData bytes;
    for (OdUInt8 b : damaged[i]) bytes.append(b);
    OdXDataIterator reader(bytes, 0, bytes.length(), false, true);
    EXPECT_EQ(expected[i], codeOf([&] { reader.getCurResbuf(nullptr); })) << i;
    OdXDataIterator skipper(bytes, 0, bytes.length(), false, true);
    EXPECT_EQ(expected[i], codeOf([&] { skipper.next(); })) << i;
  }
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
    EXPECT_FALSE(it.findCode(1071, true));
    EXPECT_TRUE(it.done());

    ASSERT_TRUE(it.findString(1000, u"MYAPP", true));
    const unsigned upperAt = it.curOffset();
    EXPECT_GT(upperAt, numberAt);
    ASSERT_TRUE(it.findString(1000, u"myapp", true));
    EXPECT_EQ(0u, it.curOffset());
    EXPECT_FALSE(it.findString(1000, u"Myapp", true));
    EXPECT_FALSE(it.findString(1070, u"5", true));

    // Dropping the number and the upper-case text leaves the first and last items whole.
    it.start();
    it.next();
    const unsigned from = it.curOffset();
    it.next();
    it.next();
    const unsigned to = it.curOffset();
    const unsigned before = data.length();
    it.eraseRange(from, to);
    EXPECT_EQ(before - (to - from), data.length());
    EXPECT_EQ(data.length(), it.endOffset());
    EXPECT_EQ(from, it.curOffset());
    const std::vector<OdResBufPtr> left = readAll(data, narrow);
    ASSERT_EQ(2u, left.size());
    EXPECT_EQ(OdString(u"myapp"), left[0]->getString());
    EXPECT_EQ(OdString(u"tail"), left[1]->getString());
    EXPECT_THROW(it.eraseRange(to, from), OdError);
  }
}
