// The 2007 string stream: Unicode texts, and the size trailer that joins a record's strings
// to its data and finds them again.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include "database/filing/OdDbDwgFiler.h"
#include "filers/dwg/OdDwgFilersInit.h"
#include "filers/dwg/OdDwgR21Stream.h"
#include "runtime/OdError.h"
#include "tests/filers/dwg/DwgTestSupport.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/module/DbModuleTestSupport.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDwgR21StreamTestFile {

namespace {


// Writes the bits as they lie in the stream, the top bit of a byte first: bit 0 is tested with
// 0x80 and bit 7 with 0x01.
std::string bitText(const OdBinaryData& bytes, OdUInt64 from, OdUInt64 count)
{
  std::string text;
  for (OdUInt64 i = from; i < from + count; ++i) text += (bytes[OdUInt32(i / 8)] & (0x80 >> (i % 8))) ? '1' : '0';
  return text;
}

// count bits of a repeating pattern.
OdDwgBitBuffer patternBits(OdUInt32 count)
{
  OdDwgBitBuffer bits;
  bits.bitCount = count;
  for (OdUInt32 i = 0; i < (count + 7) / 8; ++i) bits.bytes.append(OdUInt8(0x5A ^ i));
  // Clears the unused low bits of the last byte: 13 bits take two bytes, and the second keeps its
  // top five. A count of 0 skips this, as there is no last byte then.
  if (count % 8) bits.bytes.last() = OdUInt8(bits.bytes.last() & (0xFF << (8 - count % 8)));
  return bits;
}

OdUInt16 rawShortAt(const OdBinaryData& bytes, OdUInt32 bitCount, OdUInt64 at)
{
  OdStaticRxObject<OdDwgStream> s;
  s.openForRead(bytes, bitCount);
  s.seek(OdInt64(at), 0);
  return s.readRawShort();
}

}  // namespace

TEST(OdDwgR21Stream, UnicodeTextHasNoTerminator)
{
  OdBinaryData bytes;
  OdStaticRxObject<OdDwgR21Stream> w;
  w.openForWrite(bytes);
  w.writeBit(true);
  w.writeString(OdString(u"A\u00e9\u4e2d"));
  w.writeString(OdString());
  const OdUInt64 bits = w.tellBits();
  w.releaseBuffer();
  // One lead bit, then a two-bit code and a byte for the count 3, three 16-bit characters, and the
  // bare two-bit code of a zero count.
  EXPECT_EQ(1u + 10 + 48 + 2, bits);

  OdStaticRxObject<OdDwgR21Stream> r;
  r.openForRead(bytes, OdUInt32(bits));
  r.readBit();
  EXPECT_EQ(0, r.readString().compare(OdString(u"A\u00e9\u4e2d")));
  EXPECT_TRUE(r.readString().isEmpty());
  EXPECT_TRUE(r.atEnd());

  // A count beyond the stream fails without moving.
  r.openForRead(bytes, OdUInt32(bits - 3));
  // Of the 61 bits 58 stay. The first text ends at bit 59, so its last character is one bit short,
  // and the position must return to bit 1 where its count began.
  r.readBit();
  EXPECT_EQ(eObjectImproperlyRead, dwgErrorOf([&] { r.readString(); }));
  EXPECT_EQ(1u, r.tellBits());
}

TEST(OdDwgR21Stream, TrailerJoinsAndSplitsStrings)
{
  // The trailer ends with a flag bit that tells whether strings are present, with the 16-bit size
  // before it. A size from 0x8000 up sets the top bit of that short and puts the bits above the
  // low 15 in a second short before it: 0x8005 gives low 0x8005 and high 1.
  struct Case { OdUInt32 stringBits; OdUInt64 trailerBits; OdUInt16 low; OdUInt16 high; };
  const Case cases[] = {
      {0, 1, 0, 0},
      {20, 17, 20, 0},
      {0x7FFF, 17, 0x7FFF, 0},
      {0x8000, 33, 0x8000, 1},  // high part 1, low part 0x8000
      {0x8000 + 5, 33, 0x8005, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stringBits);
    // With 13 data bits the strings start off a byte boundary, so joining and splitting both have
    // to shift bits.
    OdDwgBitBuffer record = patternBits(13);
    const OdDwgBitBuffer data = record;
    const OdDwgBitBuffer strings = patternBits(c.stringBits);
    odDwgAppendStringStream(record, strings);
    ASSERT_EQ(13u + c.stringBits + c.trailerBits, record.bitCount);
    EXPECT_EQ(c.stringBits ? "1" : "0", bitText(record.bytes, record.bitCount - 1, 1));
    if (c.stringBits) {
      EXPECT_EQ(c.low, rawShortAt(record.bytes, record.bitCount, record.bitCount - 17));
    }
    if (c.high) {
      EXPECT_EQ(c.high, rawShortAt(record.bytes, record.bitCount, record.bitCount - 33));
    }

    OdDwgBitBuffer back;
    // The split undoes the join: it cuts the record back to its data bits and hands the strings
    // out in the second buffer.
    odDwgSplitStringStream(record, back);
    EXPECT_EQ(13u, record.bitCount);
    EXPECT_EQ(bitText(data.bytes, 0, 13), bitText(record.bytes, 0, 13));
    ASSERT_EQ(c.stringBits, back.bitCount);
    EXPECT_EQ(bitText(strings.bytes, 0, c.stringBits), bitText(back.bytes, 0, back.bitCount));
  }

  // A trailer whose size exceeds the record, and a record too short for its trailer.
  OdDwgBitBuffer broken = patternBits(3);
  odDwgAppendStringStream(broken, patternBits(40));
  OdDwgBitBuffer lying = broken;
  lying.bytes.resize(lying.bytes.length());
  {
    OdStaticRxObject<OdDwgStream> w;
    w.openForWrite(lying.bytes);
    // The record has 3 + 40 + 17 = 60 bits, so its size short starts at bit 43. The new size
    // 0x7FFF has a clear top bit, so no high part is looked for, and it far exceeds the 43 bits
    // before it.
    w.seek(OdInt64(lying.bitCount) - 17, 0);
    w.writeRawShort(0x7FFF);
    // Releasing cuts the buffer at the position, here bit 59. That still keeps 8 bytes, so the
    // flag in bit 59 survives.
    w.releaseBuffer();
  }
  OdDwgBitBuffer out;
  EXPECT_EQ(eObjectImproperlyRead, dwgErrorOf([&] { odDwgSplitStringStream(lying, out); }));
  OdDwgBitBuffer tiny;
  tiny.bytes.append(OdUInt8(0x80));
  // The single bit is a set flag, which promises a size that the record has no room for.
  tiny.bitCount = 1;
  EXPECT_EQ(eObjectImproperlyRead, dwgErrorOf([&] { odDwgSplitStringStream(tiny, out); }));
}

class OdDwgFilersRegistration : public DbModuleTest
{
};

TEST_F(OdDwgFilersRegistration, StreamClassUnderTheDwgFilerClass)
{
  EXPECT_EQ(nullptr, OdDwgStream::desc());
  odDwgFilersInit();
  ASSERT_NE(nullptr, OdDwgStream::desc());
  EXPECT_EQ(0, OdDwgStream::desc()->getClassName().compare(OD_T("OdDwgStream")));
  EXPECT_EQ(OdDbDwgFiler::desc(), OdDwgStream::desc()->getParentClass());
  // A second start is refused but leaves the registration of the first in force: the class still
  // makes instances below.
  EXPECT_EQ(eExtendedError, dwgErrorOf([] { odDwgFilersInit(); }));

  // A stream made through its class is a copy-kind filer of the 2010 format.
  OdRxObjectPtr made = OdDwgStream::desc()->createInstance();
  OdDbDwgFiler* filer = dynamic_cast<OdDbDwgFiler*>(made.get());
  ASSERT_NE(nullptr, filer);
  EXPECT_EQ(OdDbFiler::kCopyFiler, filer->filerKind());
  OdInt32 maintenance = 0;
  EXPECT_EQ(29, filer->fileVersion(&maintenance));
  EXPECT_EQ(6, maintenance);
  EXPECT_TRUE(made->isA()->isDerivedFrom(OdDbDwgFiler::desc()));
  // The instance is let go before its class is unregistered. filer merely borrows it and must not
  // be used after this.
  made.release();

  odDwgFilersUninit();
  EXPECT_EQ(nullptr, OdDwgStream::desc());
  EXPECT_EQ(eNotInitializedYet, dwgErrorOf([] { odDwgFilersUninit(); }));
}

}  // namespace odDwgR21StreamTestFile
}  // namespace
