// Tests of the paged memory stream and the stream interface defaults.
#include "runtime/OdMemoryStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/OdCodePage.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStreamImpl.h"
#include "runtime/OdStaticRxObject.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odMemoryStreamTestFile {

// Turns a thrown OdError into its code, and gives eOk when nothing is thrown. The action is a
// plain function pointer, so only lambdas without captures fit; the stream they work on is passed
// as the argument.
static OdResult codeOf(void (*action)(OdStreamBuf*), OdStreamBuf* stream)
{
  try {
    action(stream);
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}

// Fills n bytes with i * 7 + 3 cut to 8 bits: 3, 10, 17 and so on, with index 36 giving 255 and
// index 37 wrapping to 6. As 7 is odd, the values repeat only after 256 bytes, so a byte taken
// from up to 255 places off differs from the expected one.
static std::vector<OdUInt8> pattern(size_t n)
{
  std::vector<OdUInt8> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = OdUInt8(i * 7 + 3);
  return v;
}

TEST(OdMemoryStream, NewStreamIsEmpty)
{
  OdMemoryStreamPtr s = OdMemoryStream::createNew();
  EXPECT_EQ(0u, s->length());
  EXPECT_TRUE(s->isEof());
  EXPECT_EQ(1024u, s->pageSize());
  EXPECT_EQ(eUnexpectedEndOfFile, codeOf([](OdStreamBuf* b) { b->getByte(); }, s.get()));
  OdString name = s->fileName();
  char expected[64];
  // The name is made from the object's own address, written as 16 upper-case hex digits with
  // leading zeros, so the expected text has to be built at run time.
  std::snprintf(expected, sizeof expected, "MemoryStream0x%016llX.TMP",
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(s.get())));
  EXPECT_EQ(OdString(expected, kCpAnsi1252), name);
}

TEST(OdMemoryStream, WriteThenReadAcrossPages)
{
  // 5000 is not a multiple of any of these sizes, so the last page is partly filled in each round.
  for (OdUInt32 pageSize : {256u, 1024u, 2048u}) {
    SCOPED_TRACE(pageSize);
    OdMemoryStreamPtr s = OdMemoryStream::createNew(pageSize);
    std::vector<OdUInt8> data = pattern(5000);
    s->putBytes(data.data(), 1000);
    // The single-byte writes cover 1000 to 1099 and so step over the page boundary at 1024 for the
    // two smaller sizes. The block write behind them has to go on in the middle of a page.
    for (size_t i = 1000; i < 1100; ++i) s->putByte(data[i]);
    s->putBytes(data.data() + 1100, 3900);
    EXPECT_EQ(5000u, s->length());
    EXPECT_EQ(5000u, s->tell());
    s->rewind();
    std::vector<OdUInt8> back(5000);
    s->getBytes(back.data(), 2500);
    // For 256-byte pages these single reads cross the boundary at 2560.
    for (size_t i = 2500; i < 2600; ++i) back[i] = s->getByte();
    s->getBytes(back.data() + 2600, 2400);
    EXPECT_EQ(data, back);
    EXPECT_TRUE(s->isEof());
    // Random access reads the byte at each position.
    for (OdUInt64 p : {4999ull, 0ull, 2047ull, 2048ull, 256ull, 3000ull, 1ull, 4096ull}) {
      // The positions jump back and forth, so pages must be found in both directions. 2047 and
      // 2048 lie on either side of a boundary for all three page sizes, and 4096 starts a page in
      // all of them.
      EXPECT_EQ(p, s->seek(OdInt64(p), kOdSeekFromStart));
      EXPECT_EQ(data[p], s->getByte()) << p;
    }
    EXPECT_EQ(4990u, s->seek(-10, kOdSeekFromEnd));
    EXPECT_EQ(4995u, s->seek(5, kOdSeekFromCurrent));
    EXPECT_EQ(data[4995], s->getByte());
  }
}

TEST(OdMemoryStream, ExactPageLeavesNoCurrentPageUntilTheNextWrite)
{
  OdMemoryStreamPtr s = OdMemoryStream::createNew();
  std::vector<OdUInt8> data = pattern(1025);
  s->putBytes(data.data(), 1024);
  // reserve(0) adds nothing and returns the bytes held in pages. A write that ends exactly at the
  // page's end therefore has not made the next page yet; the following putByte() does, and the
  // total becomes 2048.
  EXPECT_EQ(1024u, s->reserve(0));  // one page so far
  s->putByte(data[1024]);
  EXPECT_EQ(2048u, s->reserve(0));
  s->seek(1023, kOdSeekFromStart);
  // This read takes the last byte of the first page, so the next one has to move on to the second
  // page by itself.
  EXPECT_EQ(data[1023], s->getByte());
  EXPECT_EQ(data[1024], s->getByte());
}

TEST(OdMemoryStream, ReadsInsideAtTheEndOfAndAcrossAPageGoOnFromTheRightByte)
{
  // 16-byte pages: a read that stays in its page, one that ends exactly at the page's end, one
  // that crosses into the next page or two; each is followed by a read of the byte after it.
  OdMemoryStreamPtr s = OdMemoryStream::createNew(16);
  std::vector<OdUInt8> data = pattern(64);
  s->putBytes(data.data(), 64);
  struct Row { OdUInt32 start; OdUInt32 count; };
  // With 16-byte pages, {3, 12} stops one byte short of the boundary, {3, 13} ends exactly on it
  // and {3, 14} goes one byte over. {8, 40} touches three pages. The furthest row, {47, 16}, ends
  // at 63, so one byte is still left to read after it.
  const Row rows[] = {{0, 1},  {0, 15}, {0, 16}, {3, 12},  {3, 13}, {3, 14},
                      {15, 1}, {15, 2}, {8, 40}, {16, 16}, {47, 16}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.start << "+" << row.count);
    s->seek(OdInt64(row.start), kOdSeekFromStart);
    std::vector<OdUInt8> back(row.count);
    s->getBytes(back.data(), row.count);
    EXPECT_EQ(std::vector<OdUInt8>(data.begin() + row.start, data.begin() + row.start + row.count), back);
    EXPECT_EQ(OdUInt64(row.start + row.count), s->tell());
    // Reading on catches a stream that reports the right position but has its page pointer in the
    // wrong place, above all when the block ended on a boundary.
    EXPECT_EQ(data[row.start + row.count], s->getByte());
    // Two reads in a row inside one page, the second from where the first ended.
    s->seek(OdInt64(row.start), kOdSeekFromStart);
    OdUInt8 two[2];
    s->getBytes(two, 1);
    // For starts 15 and 47 the first read used up its page, so this one takes its byte from the
    // next page.
    s->getBytes(two + 1, 1);
    EXPECT_EQ(data[row.start], two[0]);
    EXPECT_EQ(data[row.start + 1], two[1]);
  }
}

TEST(OdMemoryStream, SeekBounds)
{
  OdMemoryStreamPtr s = OdMemoryStream::createNew();
  std::vector<OdUInt8> data = pattern(100);
  s->putBytes(data.data(), 100);
  EXPECT_EQ(100u, s->seek(0, kOdSeekFromEnd));
  s->seek(10, kOdSeekFromStart);
  // The end itself (100) can be reached, but one past it cannot. From position 10, an offset of
  // -11 would lead to -1.
  EXPECT_EQ(eUnexpectedEndOfFile, codeOf([](OdStreamBuf* b) { b->seek(1, kOdSeekFromEnd); }, s.get()));
  EXPECT_EQ(eUnexpectedEndOfFile, codeOf([](OdStreamBuf* b) { b->seek(-11, kOdSeekFromCurrent); }, s.get()));
  EXPECT_EQ(eInvalidInput, codeOf([](OdStreamBuf* b) { b->seek(0, 3); }, s.get()));
  EXPECT_EQ(10u, s->tell());  // failed seeks leave the position
  EXPECT_EQ(eUnexpectedEndOfFile, codeOf([](OdStreamBuf* b) {
              OdUInt8 buffer[91];
              // From position 10, 91 bytes would end at 101, one past the length. The read fails
              // as a whole and consumes nothing.
              b->getBytes(buffer, 91);
            }, s.get()));
  EXPECT_EQ(10u, s->tell());
  EXPECT_EQ(data[10], s->getByte());
}

TEST(OdMemoryStream, RewriteKeepsTheEndUntilTruncate)
{
  OdMemoryStreamPtr s = OdMemoryStream::createNew();
  s->putBytes("0123456789", 10);
  s->rewind();
  s->putBytes("abc", 3);
  EXPECT_EQ(10u, s->length());
  // The stream is cut at the current position, which is 3 after the rewrite; until then the old
  // tail still counted in the length.
  s->truncate();
  EXPECT_EQ(3u, s->length());
  s->rewind();
  char back[3];
  s->getBytes(back, 3);
  EXPECT_EQ("abc", std::string(back, 3));
  // Truncating inside a long stream frees the pages after the position.
  OdMemoryStreamPtr t = OdMemoryStream::createNew(256);
  std::vector<OdUInt8> data = pattern(2000);
  t->putBytes(data.data(), 2000);
  t->seek(300, kOdSeekFromStart);
  t->truncate();
  EXPECT_EQ(300u, t->length());
  // 300 bytes need two pages of 256, so 512 bytes stay held and the later pages are gone.
  EXPECT_EQ(512u, t->reserve(0));
  // Writing goes on from position 300 and must add pages again: 300 + 500 = 800.
  t->putBytes(data.data(), 500);
  EXPECT_EQ(800u, t->length());
}

TEST(OdMemoryStream, ReserveAddsPagesWithoutLength)
{
  OdMemoryStreamPtr s = OdMemoryStream::createNew();
  // The request is rounded up to whole pages: 2500 bytes take three pages of 1024, or 3072.
  EXPECT_EQ(3072u, s->reserve(2500));
  EXPECT_EQ(0u, s->length());
  // Writing into reserved pages and seeking to the end stays consistent.
  std::vector<OdUInt8> data = pattern(2100);
  s->putBytes(data.data(), 10);
  s->seek(5, kOdSeekFromStart);
  // The end means the length, 10, which lies inside the first reserved page and not at the end of
  // the last one.
  s->seek(0, kOdSeekFromEnd);
  s->putBytes(data.data() + 10, 2090);
  s->rewind();
  std::vector<OdUInt8> back(2100);
  s->getBytes(back.data(), 2100);
  EXPECT_EQ(data, back);
  // The 2100 bytes went into the pages reserved before, so no page was added.
  EXPECT_EQ(3072u, s->reserve(0));
}

TEST(OdMemoryStream, PageSizeRules)
{
  OdMemoryStreamPtr s = OdMemoryStream::createNew(256);
  EXPECT_EQ(eInvalidInput, codeOf([](OdStreamBuf* b) { static_cast<OdMemoryStream*>(b)->setPageSize(0); }, s.get()));
  s->putByte(1);
  // Once the stream holds a page its size is fixed, and the failed call leaves 256 in force.
  EXPECT_EQ(eNotApplicable, codeOf([](OdStreamBuf* b) { static_cast<OdMemoryStream*>(b)->setPageSize(512); }, s.get()));
  EXPECT_EQ(256u, s->pageSize());
}

TEST(OdMemoryStream, CopyDataTo)
{
  OdMemoryStreamPtr source = OdMemoryStream::createNew(256);
  std::vector<OdUInt8> data = pattern(10000);
  source->putBytes(data.data(), 10000);
  source->seek(1000, kOdSeekFromStart);
  OdMemoryStreamPtr target = OdMemoryStream::createNew();
  source->copyDataTo(target.get());  // from the position to the end
  // Here the copy moves the source's position to the end of the copied range, while the flat
  // stream's copy leaves its position where it was.
  EXPECT_EQ(10000u, source->tell());
  EXPECT_EQ(9000u, target->length());
  target->rewind();
  std::vector<OdUInt8> back(9000);
  target->getBytes(back.data(), 9000);
  EXPECT_TRUE(std::equal(back.begin(), back.end(), data.begin() + 1000));
  OdMemoryStreamPtr part = OdMemoryStream::createNew();
  // Start and end are positions, with the end not included: 4105 - 5 = 4100 bytes.
  source->copyDataTo(part.get(), 5, 4105);
  EXPECT_EQ(4105u, source->tell());
  EXPECT_EQ(4100u, part->length());
  source->copyDataTo(part.get(), 50, 40);  // ends before it starts: nothing
  EXPECT_EQ(4100u, part->length());
  EXPECT_EQ(eInvalidInput, codeOf([](OdStreamBuf* b) { b->copyDataTo(nullptr, 0, 0); }, source.get()));
}

TEST(OdMemoryStream, EmbeddedFormsWork)
{
  OdMemoryStreamImpl<OdMemoryStreamDummyBase> plain;
  plain.putBytes("xyz", 3);
  plain.rewind();
  EXPECT_EQ('x', plain.getByte());
  // The same implementation over the interface, as a local object instead of one from createNew().
  // Calls through an OdStreamBuf pointer reach it, but fileName() raises eNotApplicable here,
  // where a created stream returns a name.
  OdMemoryStreamImpl<OdStaticRxObject<OdStreamBuf>> embedded;
  OdStreamBuf* asStream = &embedded;
  asStream->putBytes("hello", 5);
  EXPECT_EQ(5u, asStream->length());
  asStream->rewind();
  EXPECT_EQ('h', asStream->getByte());
  EXPECT_EQ(eNotApplicable, codeOf([](OdStreamBuf* b) { b->fileName(); }, asStream));
}

// A stream that gives only what the interface requires, to show the defaults.
class CountingStream : public OdStreamBuf
{
public:
  // The object lives on the stack, so counting is left out and release() must not delete it.
  void addRef() override {}
  void release() override {}
  OdUInt64 seek(OdInt64 offset, OdInt32 origin) override
  {
    if (origin == kOdSeekFromStart) m_position = OdUInt64(offset);
    // A negative offset works through unsigned wrap-around: position 5 with offset -2 gives 3.
    // Bounds are not checked, and an origin other than these two leaves the position as it is.
    if (origin == kOdSeekFromCurrent) m_position += OdUInt64(offset);
    return m_position;
  }
  OdUInt64 length() override { return 8; }
  void getBytes(void* buffer, OdUInt32 count) override
  {
    // Checked before the loop, so a read past the 8 bytes neither writes to the buffer nor moves
    // the position.
    if (m_position + count > 8) throw OdError(eUnexpectedEndOfFile);
    for (OdUInt32 i = 0; i < count; ++i) static_cast<OdUInt8*>(buffer)[i] = OdUInt8('a' + m_position++);
  }
  OdUInt64 m_position = 0;
};

// tell(), getByte(), isEof() and rewind() are not overridden in CountingStream, so the interface's
// own versions run here on top of its seek(), length() and getBytes(). Calls with no such basis,
// putByte() and truncate(), raise eNotApplicable.
TEST(OdStreamBuf, DefaultsBuildOnSeekAndBlockTransfers)
{
  CountingStream s;
  EXPECT_EQ(0u, s.tell());
  EXPECT_EQ('a', s.getByte());
  EXPECT_EQ(1u, s.tell());
  EXPECT_FALSE(s.isEof());
  s.seek(8, kOdSeekFromStart);
  EXPECT_TRUE(s.isEof());
  s.rewind();
  EXPECT_EQ(0u, s.tell());
  EXPECT_EQ(0u, s.getShareMode());
  EXPECT_EQ(eNotApplicable, codeOf([](OdStreamBuf* b) { b->putByte(1); }, &s));
  EXPECT_EQ(eNotApplicable, codeOf([](OdStreamBuf* b) { b->truncate(); }, &s));
  OdMemoryStreamPtr target = OdMemoryStream::createNew();
  // Positions 2 to 5 hold 'c' to 'f', as each byte is 'a' plus its position; the source is left at
  // 6.
  s.copyDataTo(target.get(), 2, 6);
  EXPECT_EQ(6u, s.tell());
  target->rewind();
  char back[4];
  target->getBytes(back, 4);
  EXPECT_EQ("cdef", std::string(back, 4));
}

}  // namespace odMemoryStreamTestFile
}  // namespace
