// Raster images and wipeouts: the clip boundary through DWG and DXF, the pixel space, what
// older files make of them, the wipeout's drawing, and the raster variables of a drawing.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/raster/OdDbRasterImage.h"
#include "database/objects/OdDbDictionary.h"
#include "database/entities/raster/OdDbRasterImageDefReactor.h"
#include "database/entities/raster/OdDbRasterImageImpl.h"
#include "database/entities/raster/OdDbRasterVariables.h"
#include "database/entities/raster/OdDbWipeout.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/support/FileBitStream.h"
#include "tests/support/RecordingGiDraw.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbRasterImageTestFile {

namespace
{
class RasterImageTest : public DbModuleTest
{
protected:
  TestDatabase db{true};
  static OdDbRasterImageImpl* impl(OdDbObject* o) { return static_cast<OdDbRasterImageImpl*>(OdDbObjectImpl::getImpl(o)); }
  static OdArray<OdGePoint2d> points(std::initializer_list<OdGePoint2d> list)
  {
    OdArray<OdGePoint2d> out;
    for (const OdGePoint2d& p : list) out.append(p);
    return out;
  }
  template <class T>
  OdSmartPtr<T> dwgCopy(const T* image, int version)
  {
    OdBinaryData bytes;
    const OdUInt32 bits = writeFileBits(image, version, bytes);
    OdSmartPtr<T> back = T::createObject();
    db.add(back.get());
    OdStaticRxObject<FileBitStream> in;
    in.m_version = version;
    in.openForRead(bytes, bits);
    EXPECT_EQ(eOk, back->readDwgFields(&in));
    return back;
  }
};

TEST_F(RasterImageTest, APolygonGoesToDwgWithoutItsClosingPointAndComesBackClosed)
{
  OdDbRasterImagePtr image = OdDbRasterImage::createObject();
  db.add(image.get());
  EXPECT_THROW(image->setClipBoundary(points({OdGePoint2d(1, 1)})), OdError);
  image->setClipBoundary(points({OdGePoint2d(0, 0), OdGePoint2d(9, 0), OdGePoint2d(9, 7), OdGePoint2d(0, 7), OdGePoint2d(0, 0)}));
  EXPECT_TRUE(image->clipEnabled());
  EXPECT_EQ(2, image->clipBoundaryKind());
  image->setClipInverted(true);
  const struct { int version; bool inverted; } kCases[] = {{27, false}, {29, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.version);
    OdDbRasterImagePtr back = dwgCopy(image.get(), c.version);
    ASSERT_EQ(5u, back->clipBoundary().size());
    EXPECT_EQ(back->clipBoundary().first(), back->clipBoundary().last());
    EXPECT_EQ(c.inverted, back->clipInverted());
  }
  // A rectangle of two corners stays two corners.
  image->setClipBoundary(points({OdGePoint2d(-0.5, -0.5), OdGePoint2d(3.5, 2.5)}));
  EXPECT_EQ(2u, dwgCopy(image.get(), 23)->clipBoundary().size());
}

// The scale is the frame's size in drawing units: pixel edge lengths times the pixel counts.
TEST_F(RasterImageTest, TheScaleIsTheFramesWidthAndHeight)
{
  OdDbRasterImagePtr image = OdDbRasterImage::createObject();
  db.add(image.get());
  impl(image.get())->m_size = OdGeVector2d(200, 100);
  ASSERT_TRUE(image->setPlacement(OdGePoint3d(5, 5, 0), OdGeVector3d(30, 40, 0), OdGeVector3d(0, 0, 20)));
  EXPECT_EQ(OdGeVector2d(50, 20), image->scale());
}

TEST_F(RasterImageTest, DxfCountsEveryStoredPointAndReadsAllItIsGiven)
{
  OdDbRasterImagePtr image = OdDbRasterImage::createObject();
  db.add(image.get());
  image->setClipBoundary(points({OdGePoint2d(0, 0), OdGePoint2d(9, 0), OdGePoint2d(9, 7), OdGePoint2d(0, 7), OdGePoint2d(0, 0)}));
  TestFiling out = makeAsciiFiling(23);
  image->writeDxfFields(out.filer.get());
  std::string text = out.bytes();
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  const size_t count = text.find(" 91\n");
  ASSERT_NE(std::string::npos, count);
  EXPECT_EQ(5, std::atoi(text.c_str() + count + 4));
  size_t groups = 0;
  for (size_t at = text.find(" 14\n"); at != std::string::npos; at = text.find(" 14\n", at + 1)) ++groups;
  EXPECT_EQ(5u, groups);
  // A claimed count does not limit the points read.
  TestFiling in = asciiReading("100\nAcDbRasterImage\n 91\n100000\n 14\n1.0\n 24\n2.0\n 14\n3.0\n 24\n4.0\n 14\n5.0\n 24\n6.0\n  0\nENDSEC\n");
  OdDbRasterImagePtr read = OdDbRasterImage::createObject();
  db.add(read.get());
  ASSERT_EQ(eOk, impl(read.get())->readDxf(in.filer.get(), read.get(), OD_T("AcDbRasterImage")));
  EXPECT_EQ(3u, read->clipBoundary().size());
}

TEST_F(RasterImageTest, AWipeoutKeepsAPixelSpaceAndLeavesOlderFiles)
{
  OdDbWipeoutPtr wipeout = OdDbWipeout::createObject();
  db.add(wipeout.get());
  impl(wipeout.get())->m_size = OdGeVector2d(0.0, 0.0);
  OdDbWipeoutPtr back = dwgCopy(wipeout.get(), 23);
  EXPECT_EQ(OdGeVector2d(1.0, 1.0), back->sizeInPixels(true));
  OdGeMatrix3d uneven;
  uneven.setToScaling(2.0, 1.0, 1.0);
  OdDbEntityPtr copy;
  EXPECT_EQ(eCannotTransformByNonUniformScalingMatrix, back->getTransformedCopy(uneven, copy));
  // In a drawing's model space, a save to R12 erases it.
  OdDbWipeoutPtr placed = OdDbWipeout::createObject();
  OdDbBlockTableRecordPtr space = db.database()->getModelSpaceId().openObject(OdDbObject::kForWrite);
  space->appendEntity(placed.get());
  const OdDbObjectId id = placed->objectId();
  OdDbObjectImpl::getImpl(placed)->prepareForSave(placed.get(), 0, 16);
  EXPECT_TRUE(id.isErased());
}

TEST_F(RasterImageTest, AWipeoutFillsItsOutlineAndFramesIt)
{
  OdDbWipeoutPtr wipeout = OdDbWipeout::createObject();
  db.add(wipeout.get());
  impl(wipeout.get())->m_u = OdGeVector3d(4, 0, 0);
  impl(wipeout.get())->m_v = OdGeVector3d(0, 4, 0);
  OdStaticRxObject<RecordingWorldDraw> draw;
  EXPECT_TRUE(wipeout->worldDraw(&draw));
  int polygons = 0, polylines = 0;
  for (const std::string& line : draw.log) {
    polygons += line.compare(0, 7, "polygon") == 0;
    polylines += line.compare(0, 8, "polyline") == 0;
  }
  EXPECT_EQ(1, polygons);
  EXPECT_EQ(1, polylines);
}

TEST_F(RasterImageTest, RasterVariablesAreMadeOnFirstUseAndRefuseFrameMinusOne)
{
  OdDbRasterVariablesPtr variables = OdDbRasterVariables::openImageVariables(db.database(), OdDbObject::kForWrite);
  ASSERT_FALSE(variables.isNull());
  EXPECT_EQ(1, variables->imageFrame());
  EXPECT_THROW(variables->setImageFrame(-1), OdError);
  variables->setImageFrame(5);
  EXPECT_EQ(5, variables->imageFrame());
  EXPECT_EQ(variables->objectId(), OdDbRasterVariables::openImageVariables(db.database(), OdDbObject::kForRead)->objectId());
}
TEST_F(RasterImageTest, AReactorTakesItsImageFromDxfOnlyWhenItHasNoOwner)
{
  OdDbRasterImagePtr image = OdDbRasterImage::createObject();
  const OdDbObjectId imageId = db.add(image.get());
  char handle[20];
  odDbHandleToHex(OdUInt64(imageId.getHandle()), handle);
  const std::string groups = std::string("100\nAcDbRasterImageDefReactor\n 90\n3\n 90\n4\n330\n") + handle + "\n  0\nENDSEC\n";
  const OdDbObjectId elsewhere = db.database()->getModelSpaceId();
  for (bool owned : {false, true}) {
    SCOPED_TRACE(owned);
    OdDbRasterImageDefReactorPtr reactor = OdDbRasterImageDefReactor::createObject();
    db.add(reactor.get(), owned ? elsewhere : OdDbObjectId());
    TestFiling in = asciiReading(groups);
    ASSERT_EQ(eOk, reactor->readDxfFields(in.filer.get()));
    EXPECT_EQ(owned ? elsewhere : imageId, reactor->ownerId());
    // The last 90 counts.
    TestFiling out = makeAsciiFiling(29);
    reactor->writeDxfFields(out.filer.get());
    std::string text = out.bytes();
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    const size_t version = text.find(" 90\n");
    ASSERT_NE(std::string::npos, version);
    EXPECT_EQ(4, std::atoi(text.c_str() + version + 4));
  }
}
}  // namespace

namespace
{
// A 100 x 50 picture with the clip rectangle (10, 10)-(20, 20).
class InvertedClipTest : public RasterImageTest
{
protected:
  OdDbRasterImagePtr image(bool inverted)
  {
    OdDbRasterImagePtr made = OdDbRasterImage::createObject();
    db.add(made.get());
    impl(made.get())->m_size = OdGeVector2d(100, 50);
    made->setClipBoundary(points({{10, 10}, {20, 20}}));
    made->setDisplayFlag(OdDbRasterImage::kClip, true);
    made->setClipInverted(inverted);
    return made;
  }
};

TEST_F(InvertedClipTest, TheOutlineCutsFromTheNearestBoundaryPointToTheFrame)
{
  OdDbRasterImagePtr made = image(true);
  OdArray<OdGePoint2d> outline;
  impl(made.get())->buildInvertedClipOutline(outline);
  const OdArray<OdGePoint2d> expected = points({{10, 10}, {-0.5, 10}, {-0.5, -0.5}, {99.5, -0.5}, {99.5, 49.5},
                                                {-0.5, 49.5}, {-0.5, 10}, {10, 10}, {10, 20}, {20, 20}, {20, 10},
                                                {10, 10}});
  EXPECT_EQ(expected, outline);
  // Fewer than 2 boundary points: no outline.
  impl(made.get())->m_clip.clear();
  impl(made.get())->buildInvertedClipOutline(outline);
  EXPECT_TRUE(outline.isEmpty());
}

// The outline goes round the frame one way and round the boundary the other, whichever way the
// boundary was given, so that its area is the frame's less the boundary's: filled by the nonzero
// rule (as a page clip path is), a boundary walked the frame's way would wind twice and stay.
TEST_F(InvertedClipTest, TheOutlineWalksTheBoundaryAgainstTheFrame)
{
  OdDbRasterImagePtr made = image(true);
  const OdArray<OdGePoint2d> turns[2] = {points({{30, 5}, {40, 25}, {20, 25}, {30, 5}}),
                                         points({{30, 5}, {20, 25}, {40, 25}, {30, 5}})};
  for (const OdArray<OdGePoint2d>& boundary : turns) {
    made->setClipBoundary(boundary);
    OdArray<OdGePoint2d> outline;
    impl(made.get())->buildInvertedClipOutline(outline);
    ASSERT_EQ(boundary.size() + 7, outline.size());
    double twiceArea = 0.0;
    for (OdUInt32 j = 0; j < outline.size(); ++j) {
      const OdGePoint2d& p = outline[j];
      const OdGePoint2d& q = outline[(j + 1) % outline.size()];
      twiceArea += p.x * q.y - q.x * p.y;
    }
    EXPECT_NEAR(2 * (100.0 * 50.0 - 200.0), std::fabs(twiceArea), 1e-9) << "the boundary turns the frame's way";
  }
}

TEST_F(InvertedClipTest, OlderFilesKeepTheOutlineAndTheRecordBringsTheInvertedClipBack)
{
  OdDbRasterImagePtr made = image(true);
  OdDbRasterImageImpl* d = impl(made.get());
  // 2010 files hold the flag: nothing changes.
  d->prepareForSave(made.get(), 0, 29);
  EXPECT_TRUE(made->clipInverted());
  EXPECT_TRUE(made->extensionDictionary().isNull());
  // A 2004 file: the outline as an ordinary clip, the true boundary in the record.
  d->prepareForSave(made.get(), 0, 25);
  EXPECT_FALSE(made->clipInverted());
  EXPECT_EQ(12u, made->clipBoundary().size());
  ASSERT_FALSE(made->extensionDictionary().isNull());
  // Loading: the rectangle comes back as its closed five points, inverted.
  d->completeLoad(made.get(), 0, 25);
  EXPECT_TRUE(made->clipInverted());
  EXPECT_EQ(points({{10, 10}, {10, 20}, {20, 20}, {20, 10}, {10, 10}}), made->clipBoundary());
  EXPECT_EQ(2, made->clipBoundaryKind());

  // A clip edited elsewhere: it stays as edited, not inverted; the record goes either way.
  d->prepareForSave(made.get(), 0, 25);
  made->setClipBoundary(points({{1, 1}, {30, 30}}));
  d->completeLoad(made.get(), 0, 25);
  EXPECT_FALSE(made->clipInverted());
  EXPECT_EQ(points({{1, 1}, {30, 30}}), made->clipBoundary());
  EXPECT_TRUE(made->extensionDictionary().isNull() ||
              OdDbDictionary::castFrom(made->extensionDictionary().openObject().get())->numEntries() == 0);
}

TEST_F(InvertedClipTest, AWipeoutWritesNoRecord)
{
  OdDbWipeoutPtr wipeout = OdDbWipeout::createObject();
  db.add(wipeout.get());
  impl(wipeout.get())->m_size = OdGeVector2d(100, 50);
  wipeout->setClipBoundary(points({{10, 10}, {20, 20}}));
  wipeout->setClipInverted(true);
  impl(wipeout.get())->prepareForSave(wipeout.get(), 0, 25);
  EXPECT_TRUE(wipeout->clipInverted());
  EXPECT_TRUE(wipeout->extensionDictionary().isNull());
}
}  // namespace

}  // namespace odDbRasterImageTestFile
}  // namespace
