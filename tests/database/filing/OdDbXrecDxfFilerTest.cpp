// OdDbXrecDxfFiler: DXF groups written into an xrecord's data and read back through the DXF
// filer interface.
#include <gtest/gtest.h>
#include "database/filing/OdDbXrecDxfFiler.h"
#include "database/objects/OdDbXrecord.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdError.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/DbTestSupport.h"

// Round-trips xrecord data through two filers on the same object: one appends groups, a second
// walks them from the start. Reading is a cursor protocol: nextCode moves to an item and returns
// its group code, then the typed read matching that code fetches the value. The tests share no
// state, since each builds its own database and xrecord. Beyond the round trip they pin down
// pushBack, the end-of-data state and the error codes of calls that do not apply.
TEST(OdDbXrecDxfFiler, EveryKindReadsBackAsWrittenInOrder)
{
  TestDatabase db;
  const OdDbObjectId target = db.add(newPlainObject().get());
  OdDbXrecordPtr x = OdDbXrecord::createObject();
  const OdUInt8 bytes[3] = {7, 8, 9};
  {
    OdDbXrecDxfFilerPtr out = OdDbXrecDxfFiler::create(x.get(), db.database());
    out->writeString(1, OdString(u"text"));
    out->writeBool(290, true);
    out->writeInt8(280, -3);
    out->writeInt16(70, -300);
    // Above the signed 32-bit maximum: read as signed, these bits would be -16, so the check below
    // fails if the value loses its unsignedness.
    out->writeUInt32(90, 0xFFFFFFF0u);
    // Needs more than 32 bits, so a narrowed store would change the value.
    out->writeInt64(160, -5000000000LL);
    out->writeHandle(5, 0x2A);
    out->writeObjectId(340, target);
    out->writeDouble(40, 1.25, 2);
    out->writeAngle(50, 3.0);  // radians, unconverted
    out->writePoint2d(10, OdGePoint2d(1, 2));
    out->writePoint3d(11, OdGePoint3d(3, 4, 5));
    out->writeVector3d(210, OdGeVector3d(0, 0, 1));
    out->writeBinaryChunk(310, bytes, 3);
  }
  // A second filer starts at the first item, independent of where the writing one stood.
  OdDbXrecDxfFilerPtr in = OdDbXrecDxfFiler::create(x.get(), db.database());
  OdString text;
  ASSERT_EQ(1, in->nextCode());
  in->readString(text);
  EXPECT_EQ(OdString(u"text"), text);
  ASSERT_EQ(290, in->nextCode());
  EXPECT_TRUE(in->readBool());
  ASSERT_EQ(280, in->nextCode());
  EXPECT_EQ(-3, in->readInt8());
  ASSERT_EQ(70, in->nextCode());
  EXPECT_EQ(-300, in->readInt16());
  ASSERT_EQ(90, in->nextCode());
  EXPECT_EQ(0xFFFFFFF0u, in->readUInt32());
  ASSERT_EQ(160, in->nextCode());
  EXPECT_EQ(-5000000000LL, in->readInt64());
  ASSERT_EQ(5, in->nextCode());
  EXPECT_EQ(0x2Au, in->readHandle());
  ASSERT_EQ(340, in->nextCode());
  EXPECT_EQ(target, in->readObjectId());
  ASSERT_EQ(40, in->nextCode());
  EXPECT_EQ(1.25, in->readDouble());
  ASSERT_EQ(50, in->nextCode());
  EXPECT_EQ(3.0, in->readAngle());
  ASSERT_EQ(10, in->nextCode());
  // A point written with two coordinates can be read as a 3d one, with z filled in as 0.
  OdGePoint3d p3;
  in->readPoint3d(p3);
  EXPECT_EQ(OdGePoint3d(1, 2, 0), p3);
  // The same item is read again without nextCode: a read leaves the cursor in place, only nextCode
  // advances it.
  OdGePoint2d p2;
  in->readPoint2d(p2);
  EXPECT_EQ(OdGePoint2d(1, 2), p2);
  ASSERT_EQ(11, in->nextCode());
  in->readPoint3d(p3);
  EXPECT_EQ(OdGePoint3d(3, 4, 5), p3);
  ASSERT_EQ(210, in->nextCode());
  OdGeVector3d normal;
  in->readVector3d(normal);
  EXPECT_EQ(OdGeVector3d(0, 0, 1), normal);
  ASSERT_EQ(310, in->nextCode());
  OdBinaryData chunk;
  in->readBinaryChunk(chunk);
  ASSERT_EQ(3u, chunk.length());
  EXPECT_EQ(9, chunk[2]);
  EXPECT_TRUE(in->atEndOfData());
}

// Only one item can be pushed back, and only after nextCode has delivered it. The sequence here is
// 70, push back, 70 again, 71, end; pushing back at the end makes atEndOfData false until 71 is
// delivered once more.
TEST(OdDbXrecDxfFiler, PushBackGivesTheSameItemAgainOnce)
{
  TestDatabase db;
  OdDbXrecordPtr x = OdDbXrecord::createObject();
  {
    OdDbXrecDxfFilerPtr out = OdDbXrecDxfFiler::create(x.get(), db.database());
    out->writeInt16(70, 1);
    out->writeInt16(71, 2);
  }
  OdDbXrecDxfFilerPtr in = OdDbXrecDxfFiler::create(x.get(), db.database());
  EXPECT_EQ(eNotApplicable, codeOf([&] { in->pushBack(); })) << "nothing read yet";
  EXPECT_EQ(70, in->nextCode());
  in->pushBack();
  EXPECT_EQ(eNotApplicable, codeOf([&] { in->pushBack(); })) << "twice without a next item";
  EXPECT_EQ(70, in->nextCode());
  EXPECT_EQ(71, in->nextCode());
  EXPECT_EQ(2, in->readInt16());
  EXPECT_TRUE(in->atEndOfData());
  in->pushBack();
  EXPECT_FALSE(in->atEndOfData()) << "an item pushed back after the last";
  EXPECT_EQ(71, in->nextCode());
  EXPECT_TRUE(in->atEndOfData());
}

TEST(OdDbXrecDxfFiler, ACopyFilerOfTheNewestReleaseWithoutFileOperations)
{
  TestDatabase db;
  OdDbXrecordPtr x = OdDbXrecord::createObject();
  OdDbXrecDxfFilerPtr filer = OdDbXrecDxfFiler::create(x.get(), db.database());
  EXPECT_TRUE(filer->atEndOfData()) << "an empty xrecord";
  EXPECT_EQ(OdDbFiler::kCopyFiler, filer->filerKind());
  // Starts at 0 so that the 6 expected below must come from fileVersion.
  OdInt32 maintenance = 0;
  EXPECT_EQ(29, filer->fileVersion(&maintenance));
  EXPECT_EQ(6, maintenance);
  EXPECT_EQ(db.database(), filer->database());
  EXPECT_EQ(eNotApplicable, codeOf([&] { filer->seek(0, 0); }));
  EXPECT_EQ(eNotApplicable, codeOf([&] { filer->tell(); }));
  EXPECT_EQ(eNotApplicable, codeOf([&] { filer->precision(); }));
  EXPECT_EQ(eNotApplicable, codeOf([&] { filer->setController(nullptr); }));
  EXPECT_EQ(eNotApplicable, codeOf([&] { filer->atSubclass(OdString(u"AcDbThing")); }));
  EXPECT_EQ(eNotApplicable, codeOf([&] { filer->atXData(); }));
  // A value that does not fit its code's kind is refused.
  EXPECT_NE(eOk, codeOf([&] { filer->writeInt16(10, 1); }));
  // Without a database, handles read cannot become ids.
  {
    OdDbXrecDxfFilerPtr out = OdDbXrecDxfFiler::create(x.get(), nullptr);
    out->writeHandle(340, 0x10);
  }
  OdDbXrecDxfFilerPtr in = OdDbXrecDxfFiler::create(x.get(), nullptr);
  // The first code is 340, not 10, so the refused writeInt16 above left no item in the xrecord.
  EXPECT_EQ(340, in->nextCode());
  // Stepping to the item works without a database; only turning its handle into an id fails.
  EXPECT_EQ(eNoDatabase, codeOf([&] { in->readObjectId(); }));
}
