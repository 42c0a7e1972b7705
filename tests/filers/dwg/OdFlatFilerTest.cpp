// The flat filer: plain little-endian values in a byte stream, handles most significant
// byte first, the double rule on reading, and what is not applicable to it.
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include "filers/dwg/OdFlatFiler.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeScale3d.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdStaticRxObject.h"

namespace {
// Each test works through a FlatFixture, whose filer and memory stream share one position: values
// are written, the stream is rewound, and the values are read back in the order they went in. The
// bytes carry no type marks, so a read of the wrong kind or out of turn would take its neighbour's
// bytes. Refusals are checked by running a call inside failureOf, which turns a thrown OdError
// into its code and gives eOk when nothing was thrown.
OdResult failureOf(const std::function<void()>& body)
{
  try {
    body();
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}

struct FlatFixture
{
  FlatFixture() { filer.setStream(stream.get()); }
  void rewind() { stream->rewind(); }
  OdUInt64 size() { return stream->length(); }
  // Declared before the filer, so it is destroyed after it and outlives the filer bound to it.
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  OdStaticRxObject<OdFlatFiler> filer;
};
}  // namespace

TEST(OdFlatFiler, ValuesRoundTripInPlainBytes)
{
  FlatFixture f;
  f.filer.writeBool(true);
  f.filer.writeInt8(-3);
  f.filer.writeInt16(-2);
  f.filer.writeInt32(0x01020304);
  f.filer.writeInt64(-5);
  f.filer.writeDouble(2.5);
  f.filer.writeHandle(0x0102030405060708ull);
  f.filer.writeString(OD_T("ab"));
  f.filer.writeString(OdString());
  f.filer.writePoint3d(OdGePoint3d(1, 2, 3));
  f.filer.writeScale3d(OdGeScale3d(2, 3, 4));
  // The sum follows the order of the writes. "ab" takes 4 bytes and the empty string 2, a two-byte
  // length and then one byte a character; a point or a scale is three doubles, 24 bytes. The total
  // is 86.
  EXPECT_EQ(1u + 1 + 2 + 4 + 8 + 8 + 8 + 4 + 2 + 24 + 24, f.size());

  f.rewind();
  OdUInt8 raw[16];
  f.stream->getBytes(raw, 16);
  EXPECT_EQ(0x04, raw[4]);  // the int32 starts at byte 4, least significant first
  EXPECT_EQ(0x01, raw[7]);
  f.rewind();
  EXPECT_TRUE(f.filer.readBool());
  EXPECT_EQ(-3, f.filer.readInt8());
  EXPECT_EQ(-2, f.filer.readInt16());
  EXPECT_EQ(0x01020304, f.filer.readInt32());
  EXPECT_EQ(-5, f.filer.readInt64());
  EXPECT_EQ(2.5, f.filer.readDouble());
  // The handle starts at 1 + 1 + 2 + 4 + 8 + 8 = 24. It is read twice, as a number and then as raw
  // bytes, and the second read leaves the position at the string that follows.
  const OdUInt64 at = f.filer.tell();
  EXPECT_EQ(0x0102030405060708ull, f.filer.readHandle());
  f.filer.seek(OdInt64(at), 0);
  OdUInt8 handle[8];
  f.filer.readBytes(handle, 8);
  EXPECT_EQ(0x01, handle[0]);  // most significant byte first
  EXPECT_EQ(0x08, handle[7]);
  EXPECT_EQ(0, f.filer.readString().compare(OD_T("ab")));
  EXPECT_TRUE(f.filer.readString().isEmpty());
  EXPECT_EQ(3.0, f.filer.readPoint3d().z);
  EXPECT_EQ(4.0, f.filer.readScale3d().sz);
}

TEST(OdFlatFiler, SpecialDoublesReadAsZero)
{
  // Infinity, a quiet NaN and the smallest denormal, given as bit patterns and copied in by
  // memcpy.
  const OdUInt64 special[] = {0x7FF0000000000000ull, 0x7FF8000000000000ull, 0x0000000000000001ull};
  for (OdUInt64 bits : special) {
    FlatFixture f;
    double value;
    std::memcpy(&value, &bits, 8);
    // The same three doubles serve two reads: the first alone as a double, then all three as a
    // scale.
    f.filer.writeDouble(value);
    f.filer.writeDouble(5.0);
    f.filer.writeDouble(value);
    f.rewind();
    EXPECT_EQ(0.0, f.filer.readDouble());
    f.rewind();
    const OdGeScale3d scale = f.filer.readScale3d();
    EXPECT_EQ(0.0, scale.sx);  // not 1.0
    EXPECT_EQ(5.0, scale.sy);
    EXPECT_EQ(0.0, scale.sz);
  }
}

TEST(OdFlatFiler, NotApplicableAndBadCounts)
{
  FlatFixture f;
  EXPECT_EQ(OdDbFiler::kCopyFiler, f.filer.filerKind());
  EXPECT_EQ(eNotApplicable, failureOf([&] { f.filer.database(); }));
  EXPECT_EQ(eNotApplicable, failureOf([&] { f.filer.fileVersion(); }));
  EXPECT_EQ(eNotApplicable, failureOf([&] { f.filer.controller(); }));
  EXPECT_EQ(eNotApplicable, failureOf([&] { f.filer.writeHardOwnershipId(OdDbObjectId()); }));
  EXPECT_EQ(eNotApplicable, failureOf([&] { f.filer.readSoftPointerId(); }));
  // The refused write of an id must leave no bytes behind.
  EXPECT_EQ(0u, f.size());
  // These two bytes lie where readString looks for its length, which makes the length -1.
  f.filer.writeInt16(-1);
  f.rewind();
  EXPECT_EQ(eObjectImproperlyRead, failureOf([&] { f.filer.readString(); }));
  OdStaticRxObject<OdFlatFiler> unbound;
  EXPECT_EQ(eNullObjectPointer, failureOf([&] { unbound.readInt32(); }));
}
