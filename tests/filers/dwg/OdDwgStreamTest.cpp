// The DWG bit stream: exact bit layouts of each encoding, write-then-read of every typed
// operation at aligned and unaligned positions, and the bounds of truncated streams.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include "filers/dwg/OdDwgStream.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeScale3d.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdCodePage.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/core/database/CoreModuleTest.h"
#include "tests/database/support/RealDbFixture.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDwgStreamTestFile {

namespace {

// A plain stream answering a chosen file version (the plain stream answers 29).
class VersionedStream : public OdDwgStream
{
public:
  explicit VersionedStream(OdInt32 version) : m_version(version) {}
  // The version selects the layout of format-dependent operations: at 21 a scale is three plain
  // bit-doubles, at 23 it has a two-bit head.
  OdInt32 fileVersion(OdInt32* maintenance = nullptr) const override
  {
    if (maintenance) *maintenance = 0;
    return m_version;
  }

private:
  OdInt32 m_version;
};

typedef OdStaticRxObject<VersionedStream> Stream;

// The result of one write. bits is the exact length, while bytes is rounded up to whole bytes, so
// readers must be bound with bits to see the true end.
struct Written
{
  OdBinaryData bytes;
  OdUInt64 bits = 0;
};

// Runs body on a fresh stream and returns what it wrote. The length is the position at the end, so
// a body that seeks back would shorten the result.
Written write(const std::function<void(OdDwgStream&)>& body, OdInt32 version = 29)
{
  Written out;
  Stream s(version);
  s.openForWrite(out.bytes);
  body(s);
  // The position has to be taken before the release, which cuts the buffer to the bytes up to it
  // and unbinds the stream.
  out.bits = s.tellBits();
  s.releaseBuffer();
  return out;
}

// Gives the first count bits as text, the top bit of a byte first, so expected layouts can be
// written as they lie in the stream: the first four bits of 0xA5 are "1010".
std::string bitText(const OdBinaryData& bytes, OdUInt64 count)
{
  std::string text;
  for (OdUInt64 i = 0; i < count; ++i) text += (bytes[OdUInt32(i / 8)] & (0x80 >> (i % 8))) ? '1' : '0';
  return text;
}

// Gives the low width bits of value, the highest first, for building expected layouts: 0x05
// becomes "00000101".
std::string bitsOfByte(unsigned value, int width = 8)
{
  std::string text;
  for (int i = width - 1; i >= 0; --i) text += ((value >> i) & 1) ? '1' : '0';
  return text;
}

OdBinaryData bytesOf(std::initializer_list<OdUInt8> list)
{
  OdBinaryData data;
  for (OdUInt8 b : list) data.append(b);
  return data;
}

// Turns a thrown OdError into its code, and a normal return into eOk. Exceptions of other types
// pass through and fail the test.
OdResult codeOf(const std::function<void()>& body)
{
  try {
    body();
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}

// Copies the bit pattern unchanged, which lets the tests build NaNs, infinities and denormal
// numbers exactly.
double doubleOfBits(OdUInt64 bits)
{
  double d;
  std::memcpy(&d, &bits, 8);
  return d;
}

}  // namespace

// Byte runs of every length up to 40 after 0 to 7 lead bits read back as written (runs off a
// byte boundary are taken eight bytes a step), and the bits after them too.
TEST(OdDwgStreamBytes, RunsReadBackAtEveryBitOffset)
{
  for (int lead = 0; lead < 8; ++lead)
    for (OdUInt32 count = 0; count <= 40; ++count) {
      SCOPED_TRACE(std::to_string(lead) + " " + std::to_string(count));
      std::string run;
      // The factor 37 is odd, so the up to 40 bytes of a run all differ, and a byte that is
      // swapped, repeated or dropped shows up in the comparison.
      for (OdUInt32 i = 0; i < count; ++i) run += char(0x5A + 37 * i);
      Written w = write([&](OdDwgStream& s) {
        for (int i = 0; i < lead; ++i) s.writeBit(i % 2 == 0);
        s.writeBytes(run.data(), count);
        // A known code after the run shows that the run ended on the right bit, both when written
        // and when read.
        s.writeBB(2);
      });
      Stream r(29);
      r.openForRead(w.bytes, OdUInt32(w.bits));
      for (int i = 0; i < lead; ++i) EXPECT_EQ(i % 2 == 0, r.readBit());
      // With a count of 0 the string is empty, yet &back[0] is still a valid address, that of its
      // terminator.
      std::string back(count, '\0');
      r.readBytes(&back[0], count);
      EXPECT_EQ(run, back);
      EXPECT_EQ(2, r.readBB());
      EXPECT_TRUE(r.atEnd());
    }
}

// Raw doubles, taken as one word, read back at every bit offset, the last one ending the stream.
TEST(OdDwgStreamBytes, RawDoublesReadBackAtEveryBitOffset)
{
  const double values[] = {1.5, -2.0e-3, 123456789.125, 3.0e300};
  for (int lead = 0; lead < 8; ++lead) {
    SCOPED_TRACE(lead);
    Written w = write([&](OdDwgStream& s) {
      for (int i = 0; i < lead; ++i) s.writeBit(i % 2 == 1);
      for (double value : values) s.writeRawDouble(value);
    });
    Stream r(29);
    r.openForRead(w.bytes, OdUInt32(w.bits));
    for (int i = 0; i < lead; ++i) EXPECT_EQ(i % 2 == 1, r.readBit());
    // The comparison is exact, since a raw double is stored as its 64 bits without any rounding.
    for (double value : values) EXPECT_EQ(value, r.readRawDouble());
    EXPECT_TRUE(r.atEnd());
  }
}

// Bits, two-bit codes and raw chars read up to an end at every bit of three bytes, from every
// start: each read within the end gives the bits there, the first beyond it throws without
// moving; a cut end and a seek are followed, and a stream bound for writing reads the same.
TEST(OdDwgStream, ReadsStopAtTheEndOfTheValidBitsFromEveryStart)
{
  const OdBinaryData data = bytesOf({0xA5, 0x3C, 0xF0});
  // Works out the expected bits straight from the bytes, without the stream. Bit 0 is the top bit
  // of the first byte, so bit 9 is the second highest bit of 0x3C, a 0.
  const auto bitAt = [&](OdUInt32 at) { return ((data[at / 8] >> (7 - at % 8)) & 1) != 0; };
  // Joins count bits with the first as the most significant: the first two bits of 0xA5 give 2.
  const auto bitsAt = [&](OdUInt32 at, OdUInt32 count) {
    OdUInt32 value = 0;
    for (OdUInt32 i = 0; i < count; ++i) value = (value << 1) | (bitAt(at + i) ? 1 : 0);
    return value;
  };
  for (OdUInt32 end = 0; end <= 24; ++end)
    for (OdUInt32 start = 0; start <= end; ++start) {
      SCOPED_TRACE(std::to_string(end) + " " + std::to_string(start));
      Stream s(29);
      s.openForRead(data, 24);
      // The end is lowered while the buffer keeps all three bytes, so a read that ignored the end
      // would return real bits instead of failing.
      s.setEndBits(end);
      s.seek(start, 0);
      for (OdUInt32 at = start; at < end; ++at) EXPECT_EQ(bitAt(at), s.readBool());
      EXPECT_EQ(eObjectImproperlyRead, codeOf([&] { s.readBool(); }));
      EXPECT_EQ(end, s.tellBits());
      s.seek(start, 0);
      for (OdUInt32 at = start; at + 2 <= end; at += 2) EXPECT_EQ(bitsAt(at, 2), s.readBB());
      // With an odd number of bits one is left over. It is too few for a two-bit code, so the read
      // fails and stays at end - 1.
      if ((end - start) % 2 == 1) {
        EXPECT_EQ(eObjectImproperlyRead, codeOf([&] { s.readBB(); }));
        EXPECT_EQ(end - 1, s.tellBits());
      }
      s.seek(start, 0);
      for (OdUInt32 at = start; at + 8 <= end; at += 8) EXPECT_EQ(bitsAt(at, 8), s.readRawChar());
      // Up to seven bits can remain here. From 5 to 24 there are 19 bits: two chars reach bit 21,
      // and the third has three bits left and must fail there.
      const OdUInt64 reached = s.tellBits();
      EXPECT_EQ(eObjectImproperlyRead, codeOf([&] { s.readRawChar(); }));
      EXPECT_EQ(reached, s.tellBits());
    }
  OdBinaryData written;
  Stream w(29);
  w.openForWrite(written);
  for (OdUInt32 at = 0; at < 20; ++at) w.writeBit(bitAt(at));
  // Going back to the start does not lower the end, which stays after the 20 bits written. The
  // last read below must stop there, although the buffer itself is longer.
  w.seek(0, 0);
  for (OdUInt32 at = 0; at < 20; ++at) EXPECT_EQ(bitAt(at), w.readBool());
  EXPECT_EQ(eObjectImproperlyRead, codeOf([&] { w.readBool(); }));
}

TEST(OdDwgStream, EmptyStreamIsAtEndAndThrowsWithoutMoving)
{
  OdBinaryData data = bytesOf({0xFF});
  Stream s(29);
  // The buffer holds a byte, but none of its bits is valid; the bit count decides, not the buffer.
  s.openForRead(data, 0);
  EXPECT_TRUE(s.atEnd());
  EXPECT_EQ(eObjectImproperlyRead, codeOf([&] { s.readBit(); }));
  EXPECT_EQ(0u, s.tellBits());

  // A bit count beyond the buffer is cut to what it holds.
  s.openForRead(data, 1000);
  EXPECT_EQ(8u, s.endBits());
  EXPECT_EQ(0xFF, s.readRawChar());
  EXPECT_EQ(eObjectImproperlyRead, codeOf([&] { s.readBit(); }));

  // A stream bound to no buffer fails its reads with the same error as one at its end, and
  // releasing it gives 0 bytes.
  Stream unbound(29);
  EXPECT_EQ(eObjectImproperlyRead, codeOf([&] { unbound.readBit(); }));
  EXPECT_EQ(0u, unbound.releaseBuffer());
}

TEST(OdDwgStream, BitShortAndBitLongLayouts)
{
  // A bit-short starts with a two-bit code: 10 is 0, 11 is 256, 01 is followed by one unsigned
  // byte and 00 by two bytes, low byte first. So -2 needs the full form, and 65535, passed as a
  // 16-bit value, comes back as -1. A bit-long has no code for 256 and spends four bytes on it.
  struct Case { OdInt32 value; bool isShort; std::string bits; OdInt32 readBack; };
  const Case cases[] = {
      {0, true, "10", 0},
      {256, true, "11", 256},
      {255, true, "01" + bitsOfByte(0xFF), 255},
      {257, true, "00" + bitsOfByte(0x01) + bitsOfByte(0x01), 257},
      {65535, true, "00" + bitsOfByte(0xFF) + bitsOfByte(0xFF), -1},
      {-2, true, "00" + bitsOfByte(0xFE) + bitsOfByte(0xFF), -2},
      {0, false, "10", 0},
      {255, false, "01" + bitsOfByte(0xFF), 255},
      {256, false, "00" + bitsOfByte(0x00) + bitsOfByte(0x01) + bitsOfByte(0) + bitsOfByte(0), 256},
      {-1, false, "00" + std::string(32, '1'), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << (c.isShort ? " BS" : " BL"));
    Written w = write([&](OdDwgStream& s) {
      s.writeBit(true);  // unaligned from here on
      if (c.isShort) s.writeInt16(OdInt16(c.value));
      else s.writeInt32(c.value);
    });
    EXPECT_EQ("1" + c.bits, bitText(w.bytes, w.bits));
    Stream r(29);
    r.openForRead(w.bytes, OdUInt32(w.bits));
    r.readBit();
    EXPECT_EQ(c.readBack, c.isShort ? OdInt32(r.readInt16()) : r.readInt32());
    EXPECT_TRUE(r.atEnd());
  }
}

TEST(OdDwgStream, InvalidCodesOfBitLongAndBitDoubleFail)
{
  // The first byte starts with the code 11. A failed read leaves the position at 0, so all three
  // reads meet the same bits.
  OdBinaryData data = bytesOf({0xC0, 0, 0, 0, 0, 0, 0, 0, 0});
  Stream s(29);
  s.openForReadBytes(data);
  EXPECT_EQ(eObjectImproperlyRead, codeOf([&] { s.readInt32(); }));
  EXPECT_EQ(0u, s.tellBits());
  EXPECT_EQ(eObjectImproperlyRead, codeOf([&] { s.readDouble(); }));
  EXPECT_EQ(0u, s.tellBits());
  EXPECT_EQ(256, s.readInt16());  // the same bits are a valid bit-short
}

TEST(OdDwgStream, BitDoubleLayoutsAndExponentRule)
{
  // Negative zero takes the short code for zero, so its sign is not stored.
  EXPECT_EQ("10", bitText(write([](OdDwgStream& s) { s.writeDouble(-0.0); }).bytes, 2));
  EXPECT_EQ("01", bitText(write([](OdDwgStream& s) { s.writeDouble(1.0); }).bytes, 2));
  Written w = write([](OdDwgStream& s) { s.writeDouble(2.5); });
  // The two-bit code and the 64 raw bits.
  EXPECT_EQ(66u, w.bits);

  // Raw doubles whose exponent is all zeros or all ones read as +0.0.
  const OdUInt64 special[] = {0x7FF0000000000000ull, 0xFFF0000000000000ull, 0x7FF8000000000001ull,
                              0x0000000000000001ull, 0x8000000000000000ull};
  // The patterns are both infinities, a NaN, the smallest denormal number and negative zero.
  for (OdUInt64 bits : special) {
    Written raw = write([&](OdDwgStream& s) {
      // The code and the raw bits are put down by hand, because writeDouble picks the code itself
      // and would store negative zero in its short form.
      s.writeBB(0);
      s.writeRawDouble(doubleOfBits(bits));
    });
    Stream r(29);
    r.openForRead(raw.bytes, OdUInt32(raw.bits));
    const double value = r.readDouble();
    EXPECT_EQ(0.0, value);
    // Comparing with 0.0 also accepts -0.0, so the sign needs a check of its own.
    EXPECT_FALSE(std::signbit(value));
  }
}

TEST(OdDwgStream, DefaultDoubleCostsAndRoundTrip)
{
  // The cost depends on which bits differ from the default 1.0: none takes the two-bit code alone,
  // the low 32 take 2 + 32, the low 48 take 2 + 48, anything higher the full 2 + 64. Adding 2^-40
  // sets mantissa bit 12 and 2^-20 sets bit 32, while 1.5 sets bit 51 and -1.0 the sign.
  struct Case { double value; OdUInt64 bits; };
  const Case cases[] = {
      {1.0, 2}, {1.0 + std::ldexp(1.0, -40), 34}, {1.0 + std::ldexp(1.0, -20), 50}, {1.5, 66}, {-1.0, 66}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Written w = write([&](OdDwgStream& s) { s.writeDefaultDouble(c.value, 1.0); });
    EXPECT_EQ(c.bits, w.bits);
    Stream r(29);
    r.openForRead(w.bytes, OdUInt32(w.bits));
    EXPECT_EQ(c.value, r.readDefaultDouble(1.0));
  }
  // A patched value with an all-ones exponent (here a NaN against an infinite default) reads as 0.0.
  const double infinity = std::numeric_limits<double>::infinity();
  Written w = write([&](OdDwgStream& s) { s.writeDefaultDouble(doubleOfBits(0x7FF0000000000001ull), infinity); });
  // The NaN differs from infinity in its lowest bit alone, so the patch of the low 32 bits is
  // enough.
  EXPECT_EQ(34u, w.bits);
  Stream r(29);
  r.openForRead(w.bytes, OdUInt32(w.bits));
  EXPECT_EQ(0.0, r.readDefaultDouble(infinity));
}

TEST(OdDwgStream, BitLongLongLayouts)
{
  // Three bits give the number of bytes, which follow low byte first: 2^32 + 1 takes five. Zero
  // and negative values are stored as a count of 0 and read back as 0.
  struct Case { OdInt64 value; std::string bits; OdInt64 readBack; };
  const Case cases[] = {
      {(OdInt64(1) << 32) + 1, "101" + bitsOfByte(1) + bitsOfByte(0) + bitsOfByte(0) + bitsOfByte(0) + bitsOfByte(1),
       (OdInt64(1) << 32) + 1},
      {255, "001" + bitsOfByte(0xFF), 255},
      {0, "000", 0},
      {-5, "000", 0},
      {(OdInt64(1) << 56) - 1, "111" + std::string(56, '1'), (OdInt64(1) << 56) - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Written w = write([&](OdDwgStream& s) { s.writeInt64(c.value); });
    EXPECT_EQ(c.bits, bitText(w.bytes, w.bits));
    Stream r(29);
    r.openForRead(w.bytes, OdUInt32(w.bits));
    EXPECT_EQ(c.readBack, r.readInt64());
  }
  // The three-bit count allows at most seven bytes, so 2^56 is the first value that does not fit.
  EXPECT_EQ(eOutOfRange, codeOf([] { write([](OdDwgStream& s) { s.writeInt64(OdInt64(1) << 56); }); }));
}

// Handle references of every length after 0 to 7 lead bits read back as written, in a
// stream that ends just after them, with room to spare, and cut inside them (the read throws
// and leaves the position where it was); a count above eight bytes throws too.
TEST(OdDwgStream, HandleReferencesReadBackAtEveryBitOffsetAndLength)
{
  for (int lead = 0; lead < 8; ++lead)
    for (unsigned length = 0; length <= 8; ++length) {
      SCOPED_TRACE(std::to_string(lead) + " " + std::to_string(length));
      // Keeps the top length bytes of the constant, so the handle needs exactly that many: length
      // 3 gives 0x887766, which the last step turns into 0x8877E6. Length 0 is handled apart,
      // because shifting a 64-bit value by 64 is undefined.
      const OdUInt64 handle = length == 0 ? 0 : (0x8877665544332211ull >> (8 * (8 - length))) | 0x80;
      for (unsigned spare : {0u, 96u}) {
        Written w = write([&](OdDwgStream& s) {
          for (int i = 0; i < lead; ++i) s.writeBit(i % 2 == 1);
          s.writeHandleRef(5, handle);
          for (unsigned i = 0; i < spare; ++i) s.writeBit(true);
        });
        Stream r(29);
        r.openForRead(w.bytes, OdUInt32(w.bits));
        for (int i = 0; i < lead; ++i) EXPECT_EQ(i % 2 == 1, r.readBit());
        OdUInt64 back = 0;
        EXPECT_EQ(5, r.readHandleRefCode(back));
        EXPECT_EQ(handle, back);
        // A reference takes one byte for its code and byte count, then the bytes of the handle.
        EXPECT_EQ(OdUInt64(lead) + 8 * (1 + length), r.tellBits());
        if (!length) continue;
        // The end now lies one bit before the end of the reference.
        r.openForRead(w.bytes, OdUInt32(lead + 8 * (1 + length) - 1));
        for (int i = 0; i < lead; ++i) r.readBit();
        EXPECT_EQ(eObjectImproperlyRead, codeOf([&] { r.readHandleRefCode(back); }));
        EXPECT_EQ(OdUInt64(lead), r.tellBits());
      }
    }
  // The low half of 0x59 announces nine bytes and twelve follow, so it is the count that makes the
  // read fail, not the end of the data.
  OdBinaryData nine = bytesOf({0x59, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  Stream r(29);
  r.openForReadBytes(nine);
  OdUInt64 back = 0;
  EXPECT_EQ(eObjectImproperlyRead, codeOf([&] { r.readHandleRefCode(back); }));
  EXPECT_EQ(0u, r.tellBits());
}

TEST(OdDwgStream, HandleReferenceBytes)
{
  // The high half of the first byte is the code and the low half the number of bytes, which follow
  // high byte first. Relative references use 6 for base + 1, 8 for base - 1, A for base plus an
  // offset and C for base minus one: 0x10 against 0x100 is C1 F0. Code 4 holds the handle itself,
  // used for null and when it is shorter than the offset. On equal length the offset is taken, as
  // for 0x10200.
  struct Case { std::function<void(OdDwgStream&)> body; OdBinaryData bytes; };
  const Case cases[] = {
      {[](OdDwgStream& s) { s.writeHandleRef(5, 0); }, bytesOf({0x50})},
      {[](OdDwgStream& s) { s.writeHandleRef(3, 0x1234); }, bytesOf({0x32, 0x12, 0x34})},
      {[](OdDwgStream& s) { s.writeHandle(0x0102030405060708ull); },
       bytesOf({0x08, 1, 2, 3, 4, 5, 6, 7, 8})},
      {[](OdDwgStream& s) { s.writeRelativeHandleRef(0x101, 0x100); }, bytesOf({0x60})},
      {[](OdDwgStream& s) { s.writeRelativeHandleRef(0xFF, 0x100); }, bytesOf({0x80})},
      {[](OdDwgStream& s) { s.writeRelativeHandleRef(0x180, 0x100); }, bytesOf({0xA1, 0x80})},
      {[](OdDwgStream& s) { s.writeRelativeHandleRef(0, 0x100); }, bytesOf({0x40})},
      {[](OdDwgStream& s) { s.writeRelativeHandleRef(0x10, 0x100); }, bytesOf({0xC1, 0xF0})},
      // The offset 0xFFFB needs two bytes, the target one: the absolute form wins.
      {[](OdDwgStream& s) { s.writeRelativeHandleRef(0x05, 0x10000); }, bytesOf({0x41, 0x05})},
      {[](OdDwgStream& s) { s.writeRelativeHandleRef(0x10200, 0x100); }, bytesOf({0xA3, 0x01, 0x01, 0x00})},
  };
  for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
    SCOPED_TRACE(i);
    Written w = write(cases[i].body);
    // This check must stop the case on failure, because the loop below indexes the written bytes
    // by the expected length.
    ASSERT_EQ(OdUInt64(cases[i].bytes.length()) * 8, w.bits);
    for (OdUInt32 b = 0; b < cases[i].bytes.length(); ++b) EXPECT_EQ(cases[i].bytes[b], w.bytes[b]) << b;
  }

  OdBinaryData data = bytesOf({0x32, 0x12, 0x34, 0x59});
  Stream r(29);
  r.openForReadBytes(data);
  OdUInt64 handle = 0;
  EXPECT_EQ(3, r.readReference(handle));
  EXPECT_EQ(0x1234u, handle);
  // A byte count of 9 is refused without moving.
  EXPECT_EQ(eObjectImproperlyRead, codeOf([&] { r.readHandle(); }));
  EXPECT_EQ(24u, r.tellBits());
}

TEST(OdDwgStream, TextDropsOneStoredTerminator)
{
  // Just one zero at the very end is dropped; a zero inside the text counts as a character. The
  // expected string for that case is built with its length, as a plain literal would end at the
  // zero.
  struct Case { OdBinaryData bytes; OdUInt16 count; std::string expected; };
  const Case cases[] = {
      {bytesOf({0x41, 0x42, 0x00}), 3, "AB"},
      {bytesOf({0x41, 0x42}), 2, "AB"},
      {bytesOf({0x41, 0x00, 0x42}), 3, std::string("A\0B", 3)},
      {bytesOf({}), 0, ""},
  };
  for (const Case& c : cases) {
    Written w = write([&](OdDwgStream& s) {
      // The count and the bytes are written separately, because writeString would not store the
      // terminator that this test needs.
      s.writeBitShort(c.count);
      s.writeBytes(c.bytes.getPtr(), c.bytes.length());
    });
    Stream r(29);
    r.openForRead(w.bytes, OdUInt32(w.bits));
    const OdString text = r.readString();
    ASSERT_EQ(int(c.expected.size()), text.getLength());
    for (int i = 0; i < text.getLength(); ++i) EXPECT_EQ(OdChar(c.expected[size_t(i)]), text[i]);
  }

  // Written text carries no terminator; a count longer than the data fails without moving.
  Written w = write([](OdDwgStream& s) { s.writeString(OD_T("Hello")); });
  EXPECT_EQ(2u + 8 + 5 * 8, w.bits);
  Stream r(29);
  // Cutting one bit off the last letter fails the whole text, and the position returns to before
  // its count.
  r.openForRead(w.bytes, OdUInt32(w.bits - 1));
  EXPECT_EQ(eObjectImproperlyRead, codeOf([&] { r.readString(); }));
  EXPECT_EQ(0u, r.tellBits());
}

TEST(OdDwgStream, UnalignedRawCharsMergeWithNeighbours)
{
  OdBinaryData data = bytesOf({0xB5, 0xC0});  // 10110101 11000000
  Stream r(29);
  r.openForReadBytes(data);
  r.read3B();
  EXPECT_EQ(0xAE, r.readRawChar());  // 10101 from the first byte, 110 from the second
  EXPECT_EQ(11u, r.tellBits());

  // Writing over existing bits keeps those before and after the written byte.
  OdBinaryData buffer = bytesOf({0xFF, 0xFF, 0xFF, 0xFF});
  Stream s(29);
  s.openForWrite(buffer);
  // The zero byte clears bits 3 to 10 and the run at bit 12 clears bits 12 to 27. Bit 11 between
  // them stays set, which gives the 0x10, and bits 28 to 31 give the 0x0F.
  s.seek(3, 0);
  s.writeRawChar(0x00);
  s.seek(12, 0);
  const OdUInt8 run[2] = {0x00, 0x00};
  s.writeBytes(run, 2);
  EXPECT_EQ(0xE0, buffer[0]);
  EXPECT_EQ(0x10, buffer[1]);
  EXPECT_EQ(0x00, buffer[2]);
  EXPECT_EQ(0x0F, buffer[3]);
}

TEST(OdDwgStream, ScaleWithDefaults)
{
  // After a two-bit head, 11 stores nothing, 10 one raw value for all axes, 01 takes x as 1, and
  // 00 stores x raw. In the last two forms y and z are coded against x as the default: in (2, 3,
  // 2) z costs 2 bits because it equals x, though not y.
  struct Case { OdGeScale3d scale; std::string head; OdUInt64 bits; };
  const Case cases[] = {
      {OdGeScale3d(1, 1, 1), "11", 2},
      {OdGeScale3d(2, 2, 2), "10", 66},
      {OdGeScale3d(1, 2, 3), "01", 2 + 66 + 66},
      {OdGeScale3d(1, 1, 3), "01", 2 + 2 + 66},
      {OdGeScale3d(2, 3, 2), "00", 66 + 66 + 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scale.sx << "," << c.scale.sy << "," << c.scale.sz);
    Written w = write([&](OdDwgStream& s) { s.writeScale3d(c.scale); }, 23);
    EXPECT_EQ(c.head, bitText(w.bytes, 2));
    EXPECT_EQ(c.bits, w.bits);
    Stream r(23);
    r.openForRead(w.bytes, OdUInt32(w.bits));
    const OdGeScale3d back = r.readScale3d();
    EXPECT_EQ(c.scale.sx, back.sx);
    EXPECT_EQ(c.scale.sy, back.sy);
    EXPECT_EQ(c.scale.sz, back.sz);
  }
  // R14 and older: three bit-doubles.
  Written old = write([](OdDwgStream& s) { s.writeScale3d(OdGeScale3d(1, 1, 1)); }, 21);
  EXPECT_EQ("010101", bitText(old.bytes, old.bits));
}

TEST(OdDwgStream, EveryTypedOperationRoundTripsAtAnyAlignment)
{
  for (int lead = 0; lead < 8; ++lead) {
    SCOPED_TRACE(lead);
    // The address belongs to no real stub. The test merely checks that the same value comes back
    // and must not use the id as an object.
    OdDbObjectId id(reinterpret_cast<OdDbStub*>(std::uintptr_t(0x1234567)));
    // The stream carries no type marks, so the reads below must follow this order exactly; an
    // operation added here needs its read at the same place.
    auto body = [&](OdDwgStream& s) {
      for (int i = 0; i < lead; ++i) s.writeBit(i % 2 == 0);
      s.writeBool(true);
      s.writeInt8(-7);
      s.writeUInt8(200);
      s.writeInt16(-300);
      s.writeInt32(70000);
      s.writeInt64(0x123456789ALL);
      s.writeRawInt32(-123456);
      s.writeDouble(-3.25);
      s.writeString(OD_T("layer-0"));
      const OdUInt8 raw[3] = {1, 0x80, 0xFF};
      s.writeBytes(raw, 3);
      s.writeHandle(0xABCDEF);
      s.writeSoftOwnershipId(id);
      s.writeHardPointerId(OdDbObjectId());
      s.writePoint2d(OdGePoint2d(1.5, -2.5));
      s.writeVector2d(OdGeVector2d(0.25, 4));
      s.writePoint3d(OdGePoint3d(1, 0, -9.75));
      s.writeVector3d(OdGeVector3d(0, 0, 1));
      s.writeRawDouble(6.5);
      s.writePointWithDefault(OdGePoint3d(1, 2, 3), OdGePoint3d(1, 2, 4));
      // The first pair has zero z in both points and the second has z 3 in both, so the pair is
      // tried with and without a height.
      s.writePointPair(OdGePoint3d(1, 2, 0), OdGePoint3d(3, 2, 0));
      s.writePointPair(OdGePoint3d(1, 2, 3), OdGePoint3d(1, 5, 3));
    };
    Written w = write(body);
    Stream r(29);
    r.openForRead(w.bytes, OdUInt32(w.bits));
    for (int i = 0; i < lead; ++i) EXPECT_EQ(i % 2 == 0, r.readBit());
    EXPECT_TRUE(r.readBool());
    EXPECT_EQ(-7, r.readInt8());
    EXPECT_EQ(200, r.readUInt8());
    EXPECT_EQ(-300, r.readInt16());
    EXPECT_EQ(70000, r.readInt32());
    EXPECT_EQ(0x123456789ALL, r.readInt64());
    EXPECT_EQ(-123456, r.readRawInt32());
    EXPECT_EQ(-3.25, r.readDouble());
    EXPECT_EQ(0, r.readString().compare(OD_T("layer-0")));
    OdUInt8 raw[3] = {};
    r.readBytes(raw, 3);
    EXPECT_EQ(0x80, raw[1]);
    EXPECT_EQ(0xFF, raw[2]);
    EXPECT_EQ(0xABCDEFu, r.readHandle());
    OdDbObjectId back;
    // Starts at a value that is no reference kind, so a kind left unset would be noticed.
    OdInt32 kind = -1;
    r.readHandleRef(back, kind);
    EXPECT_EQ(OdDbDwgFiler::kSoftOwnershipRef, kind);
    EXPECT_EQ(id.stub(), back.stub());
    EXPECT_TRUE(r.readSoftPointerId().isNull());
    const OdGePoint2d p2 = r.readPoint2d();
    EXPECT_EQ(-2.5, p2.y);
    EXPECT_EQ(4.0, r.readVector2d().y);
    EXPECT_EQ(-9.75, r.readPoint3d().z);
    EXPECT_EQ(1.0, r.readVector3d().z);
    EXPECT_EQ(6.5, r.readRawDouble());
    EXPECT_EQ(3.0, r.readPointWithDefault(OdGePoint3d(1, 2, 4)).z);
    OdGePoint3d a, b;
    r.readPointPair(a, b);
    EXPECT_EQ(3.0, b.x);
    EXPECT_EQ(0.0, b.z);
    r.readPointPair(a, b);
    EXPECT_EQ(3.0, a.z);
    EXPECT_EQ(5.0, b.y);
    // Being exactly at the end shows that the reads together took as many bits as the writes
    // produced.
    EXPECT_TRUE(r.atEnd());
  }
}

TEST(OdDwgStream, TruncatedRecordNeverReadsPastItsEnd)
{
  auto body = [](OdDwgStream& s) {
    s.writeBit(true);
    s.writeInt16(1000);
    s.writeInt32(-5);
    s.writeInt64(1 << 20);
    s.writeDouble(0.125);
    s.writeString(OD_T("abc"));
    s.writeHandleRef(5, 0x2F1);
    s.writeDefaultDouble(7.0, 1.0);
    s.writeScale3d(OdGeScale3d(2, 3, 4));
    s.writeRawDouble(1e10);
  };
  // Mirrors the writes above one by one. The last read needs the final 64 bits, so every shortened
  // stream must fail somewhere along this list.
  auto readAll = [](OdDwgStream& r) {
    r.readBit();
    r.readInt16();
    r.readInt32();
    r.readInt64();
    r.readDouble();
    r.readString();
    r.readHandle();
    r.readDefaultDouble(1.0);
    r.readScale3d();
    r.readRawDouble();
  };
  Written w = write(body);
  {
    // The complete stream is read first, to show that the failures below come from the cut and not
    // from a mismatch between the two lists.
    Stream r(29);
    r.openForRead(w.bytes, OdUInt32(w.bits));
    EXPECT_EQ(eOk, codeOf([&] { readAll(r); }));
  }
  // Copy each prefix into a buffer of its own size so that a read past the end is seen.
  for (OdUInt64 cut = 0; cut < w.bits; ++cut) {
    SCOPED_TRACE(cut);
    OdBinaryData prefix;
    // Rounds up to whole bytes: a cut at bit 9 keeps two bytes, the second with one valid bit.
    for (OdUInt32 i = 0; i < (cut + 7) / 8; ++i) prefix.append(w.bytes[i]);
    Stream r(29);
    r.openForRead(prefix, OdUInt32(cut));
    EXPECT_EQ(eObjectImproperlyRead, codeOf([&] { readAll(r); }));
    EXPECT_LE(r.tellBits(), cut);
  }
}

// Each encoding reads its value when the valid bits end right after it, and fails without
// moving when they end one bit short, though the buffer holds set bits past the end (as a
// record's buffer holds its CRC and more); from every lead bit offset.
TEST(OdDwgStream, ReadsPastTheValidBitsFailInPlaceWhateverTheBufferHolds)
{
  // Values pass through double so that one table serves all the encodings. The eight-byte handle
  // is rounded in the same way on both sides of the comparison.
  struct Case
  {
    const char* name;
    std::function<void(OdDwgStream&)> write;
    std::function<double(OdDwgStream&)> read;
    double value;
  };
  const Case kCases[] = {
      {"bit short, raw", [](OdDwgStream& s) { s.writeInt16(1000); }, [](OdDwgStream& s) { return double(s.readInt16()); }, 1000},
      {"bit short, char", [](OdDwgStream& s) { s.writeInt16(200); }, [](OdDwgStream& s) { return double(s.readInt16()); }, 200},
      {"bit long, raw", [](OdDwgStream& s) { s.writeInt32(-5); }, [](OdDwgStream& s) { return double(s.readInt32()); }, -5},
      {"bit long, char", [](OdDwgStream& s) { s.writeInt32(77); }, [](OdDwgStream& s) { return double(s.readInt32()); }, 77},
      {"bit double, raw", [](OdDwgStream& s) { s.writeDouble(0.125); }, [](OdDwgStream& s) { return s.readDouble(); }, 0.125},
      {"bit double, one", [](OdDwgStream& s) { s.writeDouble(1.0); }, [](OdDwgStream& s) { return s.readDouble(); }, 1.0},
      {"raw char", [](OdDwgStream& s) { s.writeRawChar(0x9C); }, [](OdDwgStream& s) { return double(s.readRawChar()); }, 0x9C},
      {"raw short", [](OdDwgStream& s) { s.writeRawShort(0xBEEF); }, [](OdDwgStream& s) { return double(s.readRawShort()); }, 0xBEEF},
      {"raw long", [](OdDwgStream& s) { s.writeRawLong(0xCAFE1234u); }, [](OdDwgStream& s) { return double(s.readRawLong()); }, double(0xCAFE1234u)},
      {"raw double", [](OdDwgStream& s) { s.writeRawDouble(-3.5); }, [](OdDwgStream& s) { return s.readRawDouble(); }, -3.5},
      {"default double, default", [](OdDwgStream& s) { s.writeDefaultDouble(2.0, 2.0); },
       [](OdDwgStream& s) { return s.readDefaultDouble(2.0); }, 2.0},
      {"default double, low half", [](OdDwgStream& s) { s.writeDefaultDouble(doubleOfBits(0x4000000012345678ull), 2.0); },
       [](OdDwgStream& s) { return s.readDefaultDouble(2.0); }, doubleOfBits(0x4000000012345678ull)},
      {"default double, six bytes", [](OdDwgStream& s) { s.writeDefaultDouble(doubleOfBits(0x4000ABCD12345678ull), 2.0); },
       [](OdDwgStream& s) { return s.readDefaultDouble(2.0); }, doubleOfBits(0x4000ABCD12345678ull)},
      {"default double, raw", [](OdDwgStream& s) { s.writeDefaultDouble(-7.25, 2.0); },
       [](OdDwgStream& s) { return s.readDefaultDouble(2.0); }, -7.25},
      {"handle, three bytes", [](OdDwgStream& s) { s.writeHandleRef(4, 0x2F1A0B); },
       [](OdDwgStream& s) { return double(s.readHandle()); }, double(0x2F1A0B)},
      {"handle, eight bytes", [](OdDwgStream& s) { s.writeHandleRef(4, 0x8123456789ABCDEFull); },
       [](OdDwgStream& s) { return double(s.readHandle()); }, double(0x8123456789ABCDEFull)},
  };
  for (const Case& c : kCases)
    for (int lead = 0; lead < 8; ++lead) {
      SCOPED_TRACE(std::string(c.name) + ", lead " + std::to_string(lead));
      Written w = write([&](OdDwgStream& s) {
        for (int i = 0; i < lead; ++i) s.writeBit(false);
        c.write(s);
      });
      // Set bits fill the rest of the last byte and twelve bytes more.
      OdBinaryData padded = w.bytes;
      // The index of the byte in which the value ends or, when it ends on a byte boundary, of the
      // first byte after it.
      const OdUInt32 whole = OdUInt32(w.bits / 8);
      padded.resize(whole + 13);
      // Sets the bits after the value without touching its own: with three bits used, 0xFF >> 3
      // sets the low five.
      if (w.bits % 8) padded[whole] = OdUInt8(padded[whole] | (0xFF >> (w.bits % 8)));
      for (OdUInt32 i = whole + (w.bits % 8 ? 1 : 0); i < padded.size(); ++i) padded[i] = 0xFF;
      Stream r(29);
      r.openForRead(padded, OdUInt32(w.bits));
      // Steps over the lead bits. Binding starts at bit 0, so this is needed again after the
      // second binding below.
      r.seek(lead, 0);
      EXPECT_EQ(c.value, c.read(r));
      EXPECT_EQ(w.bits, r.tellBits());
      r.openForRead(padded, OdUInt32(w.bits - 1));
      r.seek(lead, 0);
      EXPECT_EQ(eObjectImproperlyRead, codeOf([&] { c.read(r); }));
      EXPECT_EQ(OdUInt64(lead), r.tellBits());
    }
}

TEST(OdDwgStream, SeekTellAndRelease)
{
  OdBinaryData buffer;
  Stream s(29);
  s.openForWrite(buffer);
  // Binding an empty buffer for writing already gives it room; its length says nothing about how
  // much is written until the release.
  EXPECT_EQ(256u, buffer.length());
  s.writeRawLong(0x11223344);
  EXPECT_EQ(32u, s.endBits());
  // Offsets are in bits, counted from the start for 0, from the position for 1 and from the end
  // for 2. From bit 32 this leads to bit 24, the last byte of the long.
  s.seek(-8, 1);
  EXPECT_EQ(24u, s.tell());
  s.writeRawChar(0x99);  // overwritten in place
  s.seek(-32, 2);
  EXPECT_EQ(0u, s.tell());
  EXPECT_EQ(eOutOfRange, codeOf([&] { s.seek(-1, 0); }));
  // The end is still at bit 32, as the overwrite did not move it, so this target would be bit -1.
  EXPECT_EQ(eOutOfRange, codeOf([&] { s.seek(-33, 2); }));
  s.seek(8 * 1000 + 3, 0);  // a writable stream grows to reach the target
  EXPECT_GE(buffer.length(), 1001u);
  // The release cuts at the position and not at the end, so moving back here gives up everything
  // after bit 13.
  s.seek(13, 0);
  EXPECT_EQ(2u, s.releaseBuffer());  // (13 + 7) / 8 bytes stay
  EXPECT_FALSE(s.isBound());
  ASSERT_EQ(2u, buffer.length());
  // The long was stored low byte first, so its two lowest bytes are the ones that remain.
  EXPECT_EQ(0x44, buffer[0]);
  EXPECT_EQ(0x33, buffer[1]);

  // Reading seeks do not check the end; the next read does.
  Stream r(29);
  r.openForReadBytes(buffer);
  r.seek(100, 0);
  EXPECT_EQ(eObjectImproperlyRead, codeOf([&] { r.readBit(); }));
  // A stream bound for reading gives 0 here and stays bound, unlike the writing stream above.
  EXPECT_EQ(0u, r.releaseBuffer());
  EXPECT_TRUE(r.isBound());
}

TEST(OdDwgStream, BitRangesCopyEveryRemainingBit)
{
  Written w = write([](OdDwgStream& s) {
    s.write3B(5);
    s.writeRawShort(0xA55A);
    s.writeBB(3);
  });  // 21 bits
  Stream r(29);
  r.openForRead(w.bytes, OdUInt32(w.bits));
  r.readBit();
  OdDwgBitBuffer range;
  // One bit has been read, so the range starts off a byte boundary. Its bits are moved up to begin
  // at the top of the first byte, and 20 bits fill three bytes.
  EXPECT_EQ(20u, r.readBitRange(range));
  EXPECT_EQ(3u, range.bytes.length());
  EXPECT_EQ(bitText(w.bytes, w.bits).substr(1), bitText(range.bytes, 20));
  EXPECT_EQ(0, range.bytes[2] & 0x0F);  // the unused low bits are zero
  EXPECT_TRUE(r.atEnd());

  Written again = write([&](OdDwgStream& s) {
    s.writeBB(1);
    // Written after two bits, the range has to be shifted again; the result is the number of bits
    // it added.
    EXPECT_EQ(20u, s.writeBitRange(range));
  });
  EXPECT_EQ("01" + bitText(range.bytes, 20), bitText(again.bytes, again.bits));
}

TEST(OdDwgStream, ThicknessAndExtrusionShortForms)
{
  // At version 23 a single bit stands for a zero thickness or for the extrusion (0, 0, 1);
  // otherwise bit-doubles follow it. A thickness of 5e-11 counts as zero. The zero vector is
  // stored as (0, 0, -1), whose z costs 66 bits, and (0, 0, 7) is stored at unit length but
  // without the short form. At version 21 there are no such bits, just bit-doubles.
  struct Case { OdInt32 version; double thickness; OdGeVector3d extrusion; OdUInt64 bits; OdGeVector3d readBack; };
  const Case cases[] = {
      {23, 0.0, OdGeVector3d(0, 0, 1), 1 + 1, OdGeVector3d(0, 0, 1)},
      {23, 5e-11, OdGeVector3d(0, 0, 0), 1 + 1 + 2 + 2 + 66, OdGeVector3d(0, 0, -1)},
      {23, 2.0, OdGeVector3d(0, 0, 7), 1 + 66 + 1 + 2 + 2 + 2, OdGeVector3d(0, 0, 1)},
      {21, 0.0, OdGeVector3d(0, 0, 1), 2 + 2 + 2 + 2, OdGeVector3d(0, 0, 1)},
      {21, 0.0, OdGeVector3d(1, 0, 0), 2 + 2 + 2 + 2, OdGeVector3d(1, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version << " " << c.thickness);
    Written w = write(
        [&](OdDwgStream& s) {
          odDwgWriteBitThickness(&s, c.thickness);
          odDwgWriteBitExtrusion(&s, c.extrusion);
        },
        c.version);
    EXPECT_EQ(c.bits, w.bits);
    Stream r(c.version);
    r.openForRead(w.bytes, OdUInt32(w.bits));
    // Mirrors the writer's limit: a thickness of at most 1e-10 in size is stored as zero and must
    // read back as exactly 0.0.
    EXPECT_EQ(std::fabs(c.thickness) <= 1e-10 ? 0.0 : c.thickness, odDwgReadBitThickness(&r));
    const OdGeVector3d v = odDwgReadBitExtrusion(&r);
    EXPECT_EQ(c.readBack.x, v.x);
    EXPECT_EQ(c.readBack.z, v.z);
  }
  // A stored zero vector reads back along -z.
  Written zero = write([](OdDwgStream& s) {
    // The clear bit says that a full vector follows. It is written by hand because
    // odDwgWriteBitExtrusion would replace the zero vector before storing it.
    s.writeBit(false);
    s.writeVector3d(OdGeVector3d(0, 0, 0));
  }, 23);
  Stream r(23);
  r.openForRead(zero.bytes, OdUInt32(zero.bits));
  EXPECT_EQ(-1.0, odDwgReadBitExtrusion(&r).z);
}

TEST(OdDwgStream, PointsAreClampedOnRead)
{
  Written w = write([](OdDwgStream& s) {
    s.writePoint2d(OdGePoint2d(1e200, -1e300));
    // 1e100 is the limit itself and must come back unchanged, while -1e101 is pulled back to
    // -1e100.
    s.writePoint3d(OdGePoint3d(-1e101, 5, 1e100));
  });
  Stream r(29);
  r.openForRead(w.bytes, OdUInt32(w.bits));
  const OdGePoint2d p = r.readPoint2d();
  EXPECT_EQ(1e100, p.x);
  EXPECT_EQ(-1e100, p.y);
  const OdGePoint3d q = r.readPoint3d();
  EXPECT_EQ(-1e100, q.x);
  EXPECT_EQ(1e100, q.z);
}

TEST(OdDwgStream, ModularChars)
{
  // A byte carries seven bits of the value, lowest group first, and its top bit says that another
  // follows: 81 01 is 1 + 128 = 129. Ten bytes cover 64 bits, nine groups of seven and one more
  // bit.
  struct Case { OdBinaryData bytes; OdUInt32 length; OdUInt64 value; };
  const Case unsignedCases[] = {
      {bytesOf({0x05}), 1, 5},
      {bytesOf({0x81, 0x01}), 2, 129},
      {bytesOf({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}), 10, ~OdUInt64(0)},
  };
  for (const Case& c : unsignedCases) {
    const OdUInt8* cursor = c.bytes.getPtr();
    OdUInt64 value = 0;
    EXPECT_EQ(c.length, odDwgReadModularChar(cursor, c.bytes.getPtr() + c.bytes.length(), value));
    EXPECT_EQ(c.value, value);
    // The cursor ends just after the value, so consecutive values can be read by repeated calls.
    EXPECT_EQ(c.bytes.getPtr() + c.length, cursor);
  }
  // In the signed form the last byte gives up bit 0x40 for the sign and keeps six bits of value:
  // 0x45 is -5, and 81 41 is -(1 + 128).
  struct SignedCase { OdBinaryData bytes; OdUInt32 length; OdInt32 value; };
  const SignedCase signedCases[] = {
      {bytesOf({0x05}), 1, 5},
      {bytesOf({0x45}), 1, -5},
      {bytesOf({0x81, 0x01}), 2, 129},
      {bytesOf({0x81, 0x41}), 2, -129},
  };
  for (const SignedCase& c : signedCases) {
    const OdUInt8* cursor = c.bytes.getPtr();
    OdInt32 value = 0;
    EXPECT_EQ(c.length, odDwgReadSignedModularChar(cursor, c.bytes.getPtr() + c.bytes.length(), value));
    EXPECT_EQ(c.value, value);
  }
  OdBinaryData eleven;
  for (int i = 0; i < 11; ++i) eleven.append(0x80);
  // This byte would end the value properly, so the failure comes from its length of twelve bytes
  // and not from running out of data.
  eleven.append(0x01);
  const OdUInt8* cursor = eleven.getPtr();
  OdUInt64 value = 0;
  OdInt32 signedValue = 0;
  EXPECT_EQ(eDwgFileNeedsRecovery,
            codeOf([&] { odDwgReadModularChar(cursor, eleven.getPtr() + eleven.length(), value); }));
  EXPECT_EQ(eDwgFileNeedsRecovery,
            codeOf([&] { odDwgReadSignedModularChar(cursor, eleven.getPtr() + eleven.length(), signedValue); }));
  // Neither failed call has moved the cursor, so the next check starts again from the first byte.
  EXPECT_EQ(eleven.getPtr(), cursor);
  // Running out of bytes in the middle of a value is damage too.
  EXPECT_EQ(eDwgFileNeedsRecovery, codeOf([&] { odDwgReadModularChar(cursor, eleven.getPtr() + 3, value); }));
}

// Damaged data: every read on random bytes either gives a value or fails with the stream's
// error, and never reads outside the buffer (the buffer is exactly as long as the data).
TEST(OdDwgStream, RandomDataOnlyEverFailsWithTheStreamError)
{
  // A fixed seed makes each run draw the same data, so a failure can be repeated.
  OdUInt32 seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    // The low bits of such a generator repeat after short periods, so the upper half is used.
    return seed >> 16;
  };
  for (int round = 0; round < 300; ++round) {
    OdBinaryData data;
    const OdUInt32 length = next() % 24;
    for (OdUInt32 i = 0; i < length; ++i) data.append(OdUInt8(next()));
    Stream r(next() % 2 ? 21 : 29);
    // Drops up to seven bits so that the end also falls inside a byte. Empty data drops none, as
    // the unsigned count would wrap round.
    r.openForRead(data, length * 8 - (length ? next() % 8 : 0));
    // The operations go on after a failure, so they also start from positions that earlier
    // failures left behind.
    for (int op = 0; op < 40; ++op) {
      const OdUInt64 before = r.tellBits();
      const OdResult code = codeOf([&] {
        switch (next() % 12) {
        case 0: r.readInt16(); break;
        case 1: r.readInt32(); break;
        case 2: r.readInt64(); break;
        case 3: r.readDouble(); break;
        case 4: r.readString(); break;
        case 5: r.readHandle(); break;
        case 6: r.readScale3d(); break;
        case 7: r.readDefaultDouble(2.0); break;
        case 8: { OdGePoint3d a, b; r.readPointPair(a, b); } break;
        case 9: { OdDwgBitBuffer rest; r.readBitRange(rest); } break;
        case 10: r.readPoint2d(); break;
        default: odDwgReadBitExtrusion(&r); break;
        }
      });
      EXPECT_TRUE(code == eOk || code == eObjectImproperlyRead) << code;
      // A read may move up to the end but not past it; at the end it must stay where it is.
      EXPECT_LE(r.tellBits(), r.endBits() > before ? r.endBits() : before);
    }
  }
}

// Text of a filer that knows a database is 8-bit text in the drawing's code page (the code
// pages convert once the run time is started; the database module makes the drawing).
class OdDwgStreamText : public CoreModuleTest
{
};

namespace {
// A bit stream that files for one drawing.
class DatabaseStream : public OdDwgStream
{
public:
  // Not owned: the drawing must outlive the stream, and it has to be set before the first text is
  // read or written.
  OdDbDatabase* drawing = nullptr;
  OdDbDatabase* database() const override { return drawing; }
};
}  // namespace

TEST_F(OdDwgStreamText, TextUsesTheDrawingsCodePage)
{
  RealDb real(false);
  real.db()->setDrawingCodePageRaw(kCpAnsi1252);
  OdBinaryData bytes;
  OdStaticRxObject<DatabaseStream> w;
  w.drawing = real.db();
  w.openForWrite(bytes);
  w.writeString(OdString(u"caf\u00e9"));
  const OdUInt64 bits = w.tellBits();
  w.releaseBuffer();
  EXPECT_EQ(2u + 8 + 32, bits);  // one byte a letter
  OdStaticRxObject<DatabaseStream> r;
  // The reader needs the drawing too, as the code page comes from it and is not part of the
  // stream.
  r.drawing = real.db();
  r.openForRead(bytes, OdUInt32(bits));
  // The letters start after the 10 bits of the count, so the fourth lies at bits 34 to 41: the low
  // six bits of byte 4 and the top two of byte 5.
  EXPECT_EQ(0xE9, OdUInt8(bytes[4] << 2 | bytes[5] >> 6));  // the byte of the accented letter
  EXPECT_EQ(0, r.readString().compare(OdString(u"caf\u00e9")));
}

}  // namespace odDwgStreamTestFile
}  // namespace
