// Dimensions: the rules of the common DWG and DXF parts, the kinds' plane points, transform and
// elevation.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>
#include "database/symtab/OdDbBlockTable.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/dimensions/OdDb2LineAngularDimension.h"
#include "database/dimensions/OdDb2LineAngularDimensionImpl.h"
#include "database/dimensions/OdDbAlignedDimension.h"
#include "database/dimensions/OdDbArcDimension.h"
#include "database/dimensions/OdDbOrdinateDimension.h"
#include "database/dimensions/OdDbRadialDimensionLarge.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPoint.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"

namespace {

const double kPi = 3.14159265358979323846;

class DimensionTest : public DbModuleTest
{
protected:
  // The dimension's DWG fields written by a filer of the kind and version, read into a new
  // dimension of its class.
  template <class T>
  OdSmartPtr<T> dwgTrip(const T* dimension, OdDbFiler::FilerType kind = OdDbFiler::kFileFiler, int version = 29)
  {
    OdStaticRxObject<OdDbDwgMemoryFiler> filer;
    filer.setFilerKind(kind);
    filer.setVersion(version);
    filer.setDatabase(db.database());
    dimension->writeDwgFields(&filer);
    filer.rewind();
    OdSmartPtr<T> back = T::createObject();
    EXPECT_EQ(eOk, back->readDwgFields(&filer));
    EXPECT_EQ(0u, filer.bytesLeft());
    return back;
  }
  // The dimension's DXF text as it writes it.
  std::string dxfText(const OdDbObject* dimension, int version = 29)
  {
    TestFiling out = makeAsciiFiling(version);
    dimension->writeDxfFields(out.filer.get());
    return out.bytes();
  }
  // The text read into the object (up to the end of its record).
  OdResult readDxf(OdDbObject* object, const std::string& text, int version = 29)
  {
    TestFiling in = asciiReading(text + "  0\r\nENDSEC\r\n", version);
    return object->readDxfFields(in.filer.get());
  }

  TestDatabase db{true};
};

TEST_F(DimensionTest, DwgPlaneNormalAlongZTakesTheSignOfItsZ)
{
  const struct
  {
    OdGeVector3d normal, read;
  } kCases[] = {
      {OdGeVector3d(0, 0, 0.25), OdGeVector3d(0, 0, 1)},
      {OdGeVector3d(0, 0, 0), OdGeVector3d(0, 0, -1)},
      {OdGeVector3d(0, 0, -3), OdGeVector3d(0, 0, -1)},
      {OdGeVector3d(0, 0.6, 0.8), OdGeVector3d(0, 0.6, 0.8)},
  };
  for (const auto& c : kCases) {
    OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
    dimension->setNormal(c.normal);
    EXPECT_EQ(c.read, dwgTrip(dimension.get())->normal());
  }
}

// A copy made through a deep clone shares the block until it gets one of its own.
TEST_F(DimensionTest, OnlyADeepCloneReadsTheBlockAsNotOwned)
{
  OdDbAlignedDimensionPtr dimension = OdDbAlignedDimension::createObject();
  dimension->setBlockId(db.database()->getModelSpaceId(), true);
  EXPECT_TRUE(dwgTrip(dimension.get())->ownsBlock());
  EXPECT_TRUE(dwgTrip(dimension.get(), OdDbFiler::kCopyFiler)->ownsBlock());
  EXPECT_FALSE(dwgTrip(dimension.get(), OdDbFiler::kDeepCloneFiler)->ownsBlock());
}

// The text layout and measurement travel from R2000, the arrow flags from 2007.
TEST_F(DimensionTest, DwgFieldsOfLaterReleasesStayAtTheirDefaultsInEarlierOnes)
{
  OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
  dimension->setMeasurement(12.5);
  dimension->setTextAttachment(2);
  dimension->setSecondArrowFlipped(true);
  const struct
  {
    int version;
    double measurement;
    OdInt16 attachment;
    bool flipped;
  } kCases[] = {{21, -1.0, 5, false}, {23, 12.5, 2, false}, {25, 12.5, 2, false}, {27, 12.5, 2, true}, {29, 12.5, 2, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.version);
    OdDbRotatedDimensionPtr back = dwgTrip(dimension.get(), OdDbFiler::kFileFiler, c.version);
    EXPECT_EQ(c.measurement, back->measurement());
    EXPECT_EQ(c.attachment, back->textAttachment());
    EXPECT_EQ(c.flipped, back->isSecondArrowFlipped());
  }
}

TEST_F(DimensionTest, DxfGroup73InvertsTheSecondArrowsFlagReadAfterIt)
{
  OdDbAlignedDimensionPtr dimension = OdDbAlignedDimension::createObject();
  dimension->setSecondArrowFlipped(true);
  const std::string text = dxfText(dimension.get());
  ASSERT_NE(std::string::npos, text.find(" 73\r\n     0\r\n"));
  OdDbAlignedDimensionPtr plain = OdDbAlignedDimension::createObject();
  ASSERT_EQ(eOk, readDxf(plain.get(), text));
  EXPECT_TRUE(plain->isSecondArrowFlipped());
  std::string inverted = text;
  inverted.replace(inverted.find(" 73\r\n     0\r\n"), 13, " 73\r\n     1\r\n");
  OdDbAlignedDimensionPtr back = OdDbAlignedDimension::createObject();
  ASSERT_EQ(eOk, readDxf(back.get(), inverted));
  EXPECT_FALSE(back->isSecondArrowFlipped());
}

// Group 70 is the type code with the owns-block bit; a default writer leaves out a zero.
TEST_F(DimensionTest, DxfGroup70IsLeftOutWhenZero)
{
  OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
  EXPECT_NE(std::string::npos, dxfText(dimension.get()).find(" 70\r\n    32\r\n"));
  dimension->setBlockId(OdDbObjectId(), false);
  const std::string text = dxfText(dimension.get());
  EXPECT_EQ(std::string::npos, text.find(" 70\r\n"));
  // Read back, the missing group means no flags (a new dimension owns its block).
  OdDbRotatedDimensionPtr back = OdDbRotatedDimension::createObject();
  ASSERT_EQ(eOk, readDxf(back.get(), text));
  EXPECT_FALSE(back->ownsBlock());
  OdDbOrdinateDimensionPtr ordinate = OdDbOrdinateDimension::createObject();
  ordinate->useXAxis();
  EXPECT_NE(std::string::npos, dxfText(ordinate.get()).find(" 70\r\n   102\r\n"));
}

TEST_F(DimensionTest, BlockPositionTravelsInWorldCoordinatesAndIsLeftOutAtTheOrigin)
{
  OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
  EXPECT_EQ(std::string::npos, dxfText(dimension.get()).find(" 12\r\n"));
  dimension->setNormal(OdGeVector3d(1, 0, 0));
  dimension->setBlockPosition(OdGePoint3d(7, 2, 3));
  const std::string text = dxfText(dimension.get());
  EXPECT_NE(std::string::npos, text.find(" 12\r\n"));
  OdDbRotatedDimensionPtr back = OdDbRotatedDimension::createObject();
  ASSERT_EQ(eOk, readDxf(back.get(), text));
  // Its place in the plane is kept; the distance along the normal is the elevation's.
  EXPECT_TRUE(back->blockPosition().isEqualTo(OdGePoint3d(0, 2, 3)));
}

// A record without the kind's subclass leaves the kind's fields as they were.
TEST_F(DimensionTest, ARecordWithoutTheKindsPartKeepsTheKindsFields)
{
  OdDbArcDimensionPtr dimension = OdDbArcDimension::createObject();
  dimension->setArcPoint(OdGePoint3d(1, 2, 3));
  std::string text = dxfText(dimension.get());
  text = text.substr(0, text.find("100\r\nAcDbArcDimension"));
  OdDbArcDimensionPtr back = OdDbArcDimension::createObject();
  back->setCenterPoint(OdGePoint3d(4, 5, 6));
  ASSERT_EQ(eOk, readDxf(back.get(), text));
  EXPECT_EQ(OdGePoint3d(1, 2, 3), back->arcPoint());
  EXPECT_EQ(OdGePoint3d(4, 5, 6), back->centerPoint());
}

// The two-line arc point is filed in the plane: under a normal of (0, 0, -1) it comes back to
// the same world point, its z in the plane being the elevation.
// The R12 record: the common groups, then the kind's, each point as x and y before version 12
// (the rotated kind's extension-line points always 3D); no style name before version 14, no
// horizontal rotation or normal before 12. Read back it gives the same object.
std::string r12Codes(const std::string& text)
{
  std::string codes;
  bool started = false;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end - at);
    const int code = std::stoi(line);
    started = started || code == 2;
    if (started) codes += (codes.empty() ? "" : " ") + std::to_string(code);
    const size_t value = text.find('\n', end + 1);
    if (value == std::string::npos) break;
    at = value + 1;
  }
  return codes;
}

TEST_F(DimensionTest, R12RecordHoldsTheCommonGroupsThenTheKinds)
{
  const OdDbObjectId style = db.database()->getFirstDimStyleId();
  OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::createObject();
  aligned->setXLine1Point(OdGePoint3d(1, 2, 3));
  aligned->setXLine2Point(OdGePoint3d(4, 5, 6));
  aligned->setDimLinePoint(OdGePoint3d(1, 7, 3));
  aligned->setOblique(0.5);
  aligned->setDimensionText(OD_T("T"));
  aligned->setTextRotation(0.25);
  aligned->setDimensionStyle(style);
  OdDbRotatedDimensionPtr rotated = OdDbRotatedDimension::createObject();
  rotated->setXLine1Point(OdGePoint3d(1, 2, 0));
  rotated->setXLine2Point(OdGePoint3d(4, 5, 0));
  rotated->setRotation(0.75);
  rotated->setDimensionStyle(style);
  OdDb2LineAngularDimensionPtr angular = OdDb2LineAngularDimension::createObject();
  angular->setNormal(OdGeVector3d(0, 1, 1).normal());
  angular->setXLine1Start(OdGePoint3d(1, 0, 0));
  angular->setArcPoint(OdGePoint3d(3, 4, 5));
  angular->setDimensionStyle(style);
  struct Case
  {
    const char* what;
    OdDbDimension* dimension;
    int version;
    const char* codes;
  } cases[] = {
      {"aligned, version 11", aligned.get(), 11, "2 10 20 11 21 70 1 53 13 23 14 24 52"},
      {"aligned, version 16", aligned.get(), 16, "2 10 20 30 11 21 31 70 1 53 3 13 23 33 14 24 34 52"},
      {"rotated, version 11", rotated.get(), 11, "2 10 20 11 21 70 13 23 33 14 24 34 50"},
      {"2-line angular, version 16", angular.get(), 16,
       "2 10 20 30 11 21 31 70 210 220 230 3 13 23 33 14 24 34 15 25 35 16 26 36"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestFiling out = makeAsciiFiling(c.version);
    c.dimension->writeDxfFieldsR12(out.filer.get());
    std::string text = out.bytes();
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    EXPECT_EQ(c.codes, r12Codes(text));
    if (c.version < 12) continue;
    OdDbDimensionPtr back = OdDbDimension::castFrom(c.dimension->isA()->createInstance().get());
    ASSERT_FALSE(back.isNull());
    TestFiling in = asciiReading(text + "  0\nENDSEC\n", c.version);
    ASSERT_EQ(eOk, back->readDxfFieldsR12(in.filer.get()));
    // The dimension's part (the entity's layer comes with the R12 record's group 8).
    const auto dimensionPart = [&](const OdDbObject* object) {
      const std::string all = dxfText(object);
      return all.substr(all.find("AcDbDimension"));
    };
    EXPECT_EQ(dimensionPart(c.dimension), dimensionPart(back.get()));
  }
}

// R12: a non-zero elevation group is the z of the definition point, the text and the block.
TEST_F(DimensionTest, R12ElevationGroupIsTheZOfTheCommonPoints)
{
  OdDbAlignedDimensionPtr dimension = OdDbAlignedDimension::createObject();
  TestFiling in = asciiReading(
      "  2\n*D1\n 10\n1\n 20\n2\n 30\n3\n 11\n4\n 21\n5\n 31\n6\n 12\n0\n 22\n0\n 38\n7\n 70\n1\n"
      " 13\n8\n 23\n9\n 33\n10\n  0\nENDSEC\n",
      16);
  ASSERT_EQ(eOk, dimension->readDxfFieldsR12(in.filer.get()));
  EXPECT_TRUE(dimension->dimLinePoint().isEqualTo(OdGePoint3d(1, 2, 7)));
  EXPECT_DOUBLE_EQ(7.0, dimension->elevation());
  EXPECT_TRUE(dimension->xLine1Point().isEqualTo(OdGePoint3d(8, 9, 10)));
}

TEST_F(DimensionTest, TwoLineArcPointComesBackThroughItsPlaneForm)
{
  OdDb2LineAngularDimensionPtr dimension = OdDb2LineAngularDimension::createObject();
  dimension->setNormal(OdGeVector3d(0, 0, -1));
  dimension->setTextPosition(OdGePoint3d(0, 0, -2));  // elevation 2 in the plane
  ASSERT_DOUBLE_EQ(2.0, dimension->elevation());
  dimension->setArcPoint(OdGePoint3d(3, 4, -2));
  EXPECT_TRUE(dwgTrip(dimension.get())->arcPoint().isEqualTo(OdGePoint3d(3, 4, -2)));
  OdDb2LineAngularDimensionPtr back = OdDb2LineAngularDimension::createObject();
  ASSERT_EQ(eOk, readDxf(back.get(), dxfText(dimension.get())));
  EXPECT_TRUE(back->arcPoint().isEqualTo(OdGePoint3d(3, 4, -2)));
}

TEST_F(DimensionTest, TransformRefusesANonUniformScaleAndChangesNothing)
{
  OdDbAlignedDimensionPtr dimension = OdDbAlignedDimension::createObject();
  dimension->setXLine1Point(OdGePoint3d(1, 1, 0));
  OdGeMatrix3d stretch;
  stretch.setToScaling(2, 1, 1);
  EXPECT_EQ(eCannotTransformByNonUniformScalingMatrix, dimension->transformBy(stretch));
  EXPECT_EQ(OdGePoint3d(1, 1, 0), dimension->xLine1Point());
}

// A dimension outside a drawing carries its block placement through the matrix; its points and
// text position follow too.
TEST_F(DimensionTest, RotationAndScalingMoveThePointsAndTheBlockPlacement)
{
  OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
  dimension->setXLine1Point(OdGePoint3d(1, 0, 0));
  dimension->setDimLinePoint(OdGePoint3d(0, 2, 0));
  dimension->setTextPosition(OdGePoint3d(3, 0, 0));
  dimension->setBlockRotation(0.25);
  dimension->setRotation(0.5);
  OdGeMatrix3d quarter;
  quarter.setToRotation(kPi / 2, OdGeVector3d::kZAxis);
  ASSERT_EQ(eOk, dimension->transformBy(quarter));
  EXPECT_TRUE(dimension->xLine1Point().isEqualTo(OdGePoint3d(0, 1, 0)));
  EXPECT_TRUE(dimension->dimLinePoint().isEqualTo(OdGePoint3d(-2, 0, 0)));
  EXPECT_TRUE(dimension->textPosition().isEqualTo(OdGePoint3d(0, 3, 0)));
  EXPECT_NEAR(0.25 + kPi / 2, dimension->blockRotation(), 1e-12);
  EXPECT_NEAR(0.5 + kPi / 2, dimension->rotation(), 1e-12);
  EXPECT_EQ(1.0, dimension->blockScale().sx);
  OdGeMatrix3d twice;
  twice.setToScaling(2);
  ASSERT_EQ(eOk, dimension->transformBy(twice));
  EXPECT_NEAR(2.0, dimension->blockScale().sx, 1e-12);
  EXPECT_NEAR(2.0, dimension->blockScale().sz, 1e-12);
  EXPECT_TRUE(dimension->xLine1Point().isEqualTo(OdGePoint3d(0, 2, 0)));
}

TEST_F(DimensionTest, MirrorIsAcceptedAndTakesTheTextIntoTheNewPlane)
{
  OdDbAlignedDimensionPtr dimension = OdDbAlignedDimension::createObject();
  dimension->setTextPosition(OdGePoint3d(3, 1, 0));
  OdGeMatrix3d mirror;
  mirror.setToScaling(-1, 1, 1);
  ASSERT_EQ(eOk, dimension->transformBy(mirror));
  EXPECT_TRUE(dimension->textPosition().isEqualTo(OdGePoint3d(-3, 1, 0)));
}

// A transformed copy of an ordinate dimension turns its horizontal direction with the matrix
// (the other way round from the plane's x axis); the dimension itself stays.
TEST_F(DimensionTest, TransformedOrdinateCopyTurnsItsHorizontalRotation)
{
  OdDbOrdinateDimensionPtr dimension = OdDbOrdinateDimension::createObject();
  dimension->setHorizontalRotation(0.75);
  dimension->setDefiningPoint(OdGePoint3d(1, 0, 0));
  OdGeMatrix3d quarter;
  quarter.setToRotation(kPi / 2, OdGeVector3d::kZAxis);
  OdDbEntityPtr copy;
  ASSERT_EQ(eOk, dimension->getTransformedCopy(quarter, copy));
  OdDbOrdinateDimensionPtr turned = OdDbOrdinateDimension::castFrom(copy.get());
  ASSERT_FALSE(turned.isNull());
  EXPECT_NEAR(0.75 - kPi / 2, turned->horizontalRotation(), 1e-12);
  EXPECT_TRUE(turned->definingPoint().isEqualTo(OdGePoint3d(0, 1, 0)));
  EXPECT_EQ(0.75, dimension->horizontalRotation());
  EXPECT_EQ(OdGePoint3d(1, 0, 0), dimension->definingPoint());
}

// The kind's points go into the plane at the new elevation, except the two-line arc point and
// the arc-length dimension's points.
TEST_F(DimensionTest, ElevationMovesTheDefinitionAndTheKindsPoints)
{
  OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::createObject();
  aligned->setXLine1Point(OdGePoint3d(1, 2, 0));
  aligned->setDimLinePoint(OdGePoint3d(3, 4, 1));
  aligned->setElevation(5);
  EXPECT_EQ(5.0, aligned->elevation());
  EXPECT_EQ(OdGePoint3d(1, 2, 5), aligned->xLine1Point());
  EXPECT_EQ(OdGePoint3d(3, 4, 5), aligned->dimLinePoint());

  OdDb2LineAngularDimensionPtr twoLine = OdDb2LineAngularDimension::createObject();
  twoLine->setXLine1Start(OdGePoint3d(1, 0, 0));
  twoLine->setArcPoint(OdGePoint3d(2, 2, 0));
  twoLine->setElevation(5);
  EXPECT_EQ(OdGePoint3d(1, 0, 5), twoLine->xLine1Start());
  EXPECT_EQ(OdGePoint3d(2, 2, 0), twoLine->arcPoint());

  OdDbArcDimensionPtr arc = OdDbArcDimension::createObject();
  arc->setCenterPoint(OdGePoint3d(1, 1, 0));
  arc->setElevation(5);
  EXPECT_EQ(OdGePoint3d(1, 1, 0), arc->centerPoint());
  EXPECT_EQ(5.0, arc->arcPoint().z);
}

TEST_F(DimensionTest, PlaneIsThroughTheDefinitionPointAlongTheNormal)
{
  OdDbRadialDimensionLargePtr dimension = OdDbRadialDimensionLarge::createObject();
  dimension->setCenter(OdGePoint3d(1, 2, 3));
  dimension->setNormal(OdGeVector3d(0, 1, 0));
  OdGePlane plane;
  int planarity = 0;
  ASSERT_EQ(eOk, dimension->getPlane(plane, planarity));
  EXPECT_EQ(1, planarity);
  EXPECT_TRUE(dimension->isPlanar());
  EXPECT_NEAR(0.0, plane.signedDistanceTo(OdGePoint3d(5, 2, -7)), 1e-12);
  EXPECT_NEAR(1.0, std::fabs(plane.signedDistanceTo(OdGePoint3d(1, 3, 3))), 1e-12);
}
// Audit: a style id that names no dimension style (here a layer) is reported and, when fixing,
// replaced by the drawing's first style; an angle past 1e10 (or not a number) is reported and
// set to 0. Without fixing nothing changes.
TEST_F(DimensionTest, AuditRepairsTheStyleAndAnglesOutOfRange)
{
  for (bool fix : {false, true}) {
    SCOPED_TRACE(fix ? "fixing" : "reporting");
    OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
    dimension->setDatabaseDefaults(db.database());
    db.add(dimension.get());
    OdDbAuditInfo clean;
    dimension->audit(&clean);
    EXPECT_EQ(0, clean.numErrors());
    EXPECT_EQ(db.database()->getFirstDimStyleId(), dimension->dimensionStyle());
    dimension->setDimensionStyle(db.database()->getLayerZeroId());
    dimension->setTextRotation(1e11);
    dimension->setBlockRotation(std::nan(""));
    dimension->setOblique(0.5);
    OdDbAuditInfo info;
    info.setFixErrors(fix);
    dimension->audit(&info);
    EXPECT_EQ(3, info.numErrors());
    EXPECT_EQ(fix ? 3 : 0, info.numFixes());
    EXPECT_EQ(fix ? db.database()->getFirstDimStyleId() : db.database()->getLayerZeroId(), dimension->dimensionStyle());
    EXPECT_EQ(fix ? 0.0 : 1e11, dimension->textRotation());
    EXPECT_EQ(fix, dimension->blockRotation() == 0.0);
    EXPECT_EQ(0.5, dimension->oblique());
  }
}
// A dimension's variable is its style's until it overrides it; the override is its own, and
// the effective record holds it.
TEST_F(DimensionTest, VariablesFallBackToTheStyleUntilOverridden)
{
  OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
  dimension->setDatabaseDefaults(db.database());
  db.add(dimension.get());
  dimension->setDimensionStyle(db.database()->getFirstDimStyleId());
  OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::castFrom(dimension->dimensionStyle().openObject().get());
  ASSERT_FALSE(style.isNull());
  EXPECT_EQ(style->dimasz(), dimension->dimasz());
  dimension->setDimasz(style->dimasz() * 2 + 1);
  dimension->setDimtad(1);
  EXPECT_EQ(style->dimasz() * 2 + 1, dimension->dimasz());
  EXPECT_EQ(1, dimension->dimtad());
  EXPECT_EQ(style->dimexo(), dimension->dimexo());
  OdDbDimStyleTableRecordPtr effective = OdDbDimStyleTableRecord::createObject();
  dimension->copyEffectiveStyleTo(effective.get());
  EXPECT_EQ(dimension->dimasz(), effective->dimasz());
  EXPECT_EQ(style->dimexo(), effective->dimexo());
  // The style's own values again: no override is left.
  dimension->setStyleOverridesFrom(style.get());
  EXPECT_EQ(style->dimasz(), dimension->dimasz());
  EXPECT_EQ(style->dimtad(), dimension->dimtad());
}

// Explode gives copies of the block's entities placed by the block transform, without the
// definition points; a block rotation past 1e10 counts as none; on the constraints layer the
// dimension refuses.
TEST_F(DimensionTest, ExplodePlacesTheBlocksEntitiesButItsPoints)
{
  OdDbDatabase* database = db.database();
  OdDbBlockTablePtr blocks = OdDbBlockTable::castFrom(database->getBlockTableId().openObject(OdDbObject::kForWrite).get());
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OD_T("*D"));
  const OdDbObjectId blockId = blocks->add(block.get());
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, 0, 0));
  line->setEndPoint(OdGePoint3d(1, 0, 0));
  block->appendOdDbEntity(line.get());
  OdDbPointPtr point = OdDbPoint::createObject();
  block->appendOdDbEntity(point.get());

  OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
  dimension->setDatabaseDefaults(database);
  db.add(dimension.get());
  dimension->setBlockId(blockId, true);
  dimension->setBlockPosition(OdGePoint3d(5, 6, 0));
  dimension->setBlockRotation(1e11);
  OdRxObjectPtrArray parts;
  ASSERT_EQ(eOk, dimension->explode(parts));
  ASSERT_EQ(1u, parts.size());
  OdDbLinePtr copy = OdDbLine::castFrom(parts[0].get());
  ASSERT_FALSE(copy.isNull());
  EXPECT_TRUE(copy->startPoint().isEqualTo(OdGePoint3d(5, 6, 0)));
  EXPECT_TRUE(copy->endPoint().isEqualTo(OdGePoint3d(6, 6, 0)));

  EXPECT_FALSE(dimension->isOnConstraintsLayer());
  ASSERT_EQ(eOk, dimension->moveToConstraintsLayer());
  EXPECT_TRUE(dimension->isOnConstraintsLayer());
  OdRxObjectPtrArray none;
  EXPECT_EQ(eInvalidInput, dimension->explode(none));
  EXPECT_TRUE(none.empty());
  OdDbRotatedDimensionPtr loose = OdDbRotatedDimension::createObject();
  EXPECT_EQ(eObjectNotInDatabase, loose->moveToConstraintsLayer());
}

// The text fill pairs DIMTFILL with DIMTFILLCLR; an effective linetype is the dimension's own
// when set, else its style's, and null when the style does not open.
TEST_F(DimensionTest, TextFillAndEffectiveLinetypes)
{
  OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
  dimension->setDatabaseDefaults(db.database());
  db.add(dimension.get());
  OdCmColor red;
  red.setColorIndex(1);
  dimension->setTextFill(red, 2);
  OdCmColor fill;
  EXPECT_EQ(2, dimension->textFill(fill));
  EXPECT_EQ(1, fill.colorIndex());

  OdDbDimStyleTableRecordPtr style =
      OdDbDimStyleTableRecord::castFrom(dimension->dimensionStyle().openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(style.isNull());
  const OdDbObjectId continuous = db.database()->getLinetypeContinuousId();
  const OdDbObjectId byBlock = db.database()->getLinetypeByBlockId();
  style->setDimltype(continuous);
  EXPECT_EQ(continuous, dimension->effectiveDimltype());
  dimension->setDimltex1(byBlock);
  EXPECT_EQ(byBlock, dimension->effectiveDimltex1());
  EXPECT_TRUE(dimension->effectiveDimltex2().isNull());
}

}  // namespace
