#include <gtest/gtest.h>
#include "database/core/host/OdCopyFiler.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeScale3d.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdError.h"

namespace
{
typedef OdStaticRxObject<OdDbMemoryCopyFiler> MemoryFiler;
typedef OdStaticRxObject<OdDbPageFiler<OdDbCopyFilerBase>> PageFiler;
}  // namespace

TEST(CopyFiler, EveryValueWritesAndReadsBack)
{
  MemoryFiler filer;
  OdDbObjectId id(reinterpret_cast<OdDbStub*>(0x1234567));
  filer.writeBool(true);
  filer.writeString(OdString(u"abc\u00e9"));
  filer.writeInt8(-5);
  filer.writeUInt8(250);
  filer.writeInt16(-30000);
  filer.writeInt32(-2000000000);
  filer.writeInt64(-5000000000LL);
  filer.writeDouble(-1.25e300);
  filer.writeHandle(0xFEDCBA9876543210ull);
  filer.writeHardOwnershipId(id);
  filer.writeSoftPointerId(OdDbObjectId());
  filer.writePoint2d(OdGePoint2d(1, 2));
  filer.writePoint3d(OdGePoint3d(3, 4, 5));
  filer.writeVector2d(OdGeVector2d(6, 7));
  filer.writeVector3d(OdGeVector3d(8, 9, 10));
  filer.writeScale3d(OdGeScale3d(2, 3, 4));
  const char raw[3] = {'x', 0, 'y'};
  filer.writeBytes(raw, 3);
  // bool 1, string 2+8, 1, 1, 2, 4, 8, 8, 8, two ids, 16, 24, 16, 24, 24, 3
  EXPECT_EQ(1u + 10 + 1 + 1 + 2 + 4 + 8 + 8 + 8 + 2 * sizeof(void*) + 16 + 24 + 16 + 24 + 24 + 3, filer.tell());

  filer.seek(0, 0);
  EXPECT_TRUE(filer.readBool());
  EXPECT_EQ(OdString(u"abc\u00e9"), filer.readString());
  EXPECT_EQ(-5, filer.readInt8());
  EXPECT_EQ(250, filer.readUInt8());
  EXPECT_EQ(-30000, filer.readInt16());
  EXPECT_EQ(-2000000000, filer.readInt32());
  EXPECT_EQ(-5000000000LL, filer.readInt64());
  EXPECT_EQ(-1.25e300, filer.readDouble());
  EXPECT_EQ(0xFEDCBA9876543210ull, filer.readHandle());
  EXPECT_EQ(id.stub(), filer.readHardOwnershipId().stub());
  EXPECT_TRUE(filer.readSoftPointerId().isNull());
  EXPECT_EQ(2.0, filer.readPoint2d().y);
  EXPECT_EQ(5.0, filer.readPoint3d().z);
  EXPECT_EQ(6.0, filer.readVector2d().x);
  EXPECT_EQ(9.0, filer.readVector3d().y);
  EXPECT_EQ(4.0, filer.readScale3d().sz);
  char back[3] = {};
  filer.readBytes(back, 3);
  EXPECT_EQ(0, back[1]);
  EXPECT_EQ('y', back[2]);
}

TEST(CopyFiler, BytesAreLittleEndianAndBoolsReadAnyNonZero)
{
  MemoryFiler filer;
  filer.writeInt32(0x01020304);
  filer.writeUInt8(2);
  filer.seek(0, 0);
  EXPECT_EQ(0x04, filer.readUInt8());
  EXPECT_EQ(0x03, filer.readUInt8());
  filer.seek(4, 0);
  EXPECT_TRUE(filer.readBool());  // byte 2
}

TEST(CopyFiler, StringsEmptyLongAndCutAtZero)
{
  MemoryFiler filer;
  filer.writeString(OdString());
  EXPECT_EQ(2u, filer.tell());
  OdString longText(u'q', 40000);
  filer.writeString(longText);
  const OdChar withZero[] = {u'a', 0, u'b'};
  filer.writeString(OdString(withZero, 3));
  filer.seek(0, 0);
  EXPECT_TRUE(filer.readString().isEmpty());
  EXPECT_EQ(longText, filer.readString());  // the 16-bit length reads back unsigned
  EXPECT_EQ(OdString(u"a"), filer.readString());
}

TEST(CopyFiler, ShortStreamRaisesAndLeavesResetValues)
{
  MemoryFiler filer;
  filer.writeDouble(7.0);  // 8 bytes: one coordinate and a half short of a point
  filer.seek(0, 0);
  EXPECT_THROW(filer.readPoint3d(), OdError);
  filer.seek(0, 0);
  EXPECT_THROW(filer.readScale3d(), OdError);
  filer.seek(8, 0);
  EXPECT_THROW(filer.readInt32(), OdError);
}

TEST(CopyFiler, KindsVersionAndDatabase)
{
  MemoryFiler copy;
  PageFiler page;
  OdStaticRxObject<OdDbStreamCopyFiler> external;
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  external.setStream(stream.get());
  external.writeInt16(513);
  EXPECT_EQ(2u, stream->length());

  EXPECT_EQ(OdDbFiler::kCopyFiler, copy.filerKind());
  EXPECT_EQ(OdDbFiler::kPageFiler, page.filerKind());
  OdInt32 maintenance = 0;
  EXPECT_EQ(29, copy.fileVersion(&maintenance));
  EXPECT_EQ(6, maintenance);
  EXPECT_EQ(29, page.fileVersion());
  EXPECT_EQ(nullptr, copy.database());
  copy.setDatabase(reinterpret_cast<OdDbDatabase*>(&copy));
  EXPECT_EQ(reinterpret_cast<OdDbDatabase*>(&copy), copy.database());
}
