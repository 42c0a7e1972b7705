// The line: its curve queries, normal setter, transform, extents, drawing, the compact point
// pair of DWG bit streams, and the R12 DXF groups; and the defaults of the curve base.
#include <gtest/gtest.h>
#include <cmath>
#include "database/entities/OdDbPlanarFiling.h"
#include "database/entities/OdDbLine.h"
#include "filers/dwg/OdDwgFilersInit.h"
#include "filers/dwg/OdDwgStream.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/support/RecordingGiDraw.h"
#include "tests/database/support/FileBitStream.h"

namespace
{
// Tests a line first as geometry and then through its filing. Most tests make a line from two
// points with the fixture's helper, call its curve or entity methods and compare the results,
// often exactly. The optional curve operations are tried without an extension on the class and
// then with a counting one. The bit stream tests run between odDwgFilersInit and odDwgFilersUninit
// and set the line's own point codec against that of the stream. The DXF tests put the line in a
// database and pass it through ASCII filers, checking the text written or the values read.
class LineTest : public DbModuleTest
{
protected:
  OdDbLinePtr line(const OdGePoint3d& start, const OdGePoint3d& end)
  {
    OdDbLinePtr made = OdDbLine::createObject();
    made->setStartPoint(start);
    made->setEndPoint(end);
    return made;
  }
};

TEST_F(LineTest, ParameterIsTheDistanceFromTheStart)
{
  OdDbLinePtr l = line(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  double param = -1.0;
  EXPECT_EQ(eOk, l->getEndParam(param));
  EXPECT_EQ(10.0, param);
  OdGePoint3d point;
  // Outside the line the point is still written.
  EXPECT_EQ(eInvalidInput, l->getPointAtParam(-1.0, point));
  EXPECT_EQ(OdGePoint3d(-1, 0, 0), point);
  EXPECT_EQ(eOk, l->getPointAtParam(4.0, point));
  EXPECT_EQ(OdGePoint3d(4, 0, 0), point);

  // The two points beyond the end bracket the tolerance: 1e-11 past it is accepted, 1e-9 past it
  // is refused.
  struct Case { double x, y; OdResult code; double param; };
  const Case kCases[] = {
      {5.0, 0.0, eOk, 5.0},                    // the mid-point
      {10.0 + 1e-11, 0.0, eOk, 10.0},          // just beyond the end: clamped
      {10.0 + 1e-9, 0.0, eInvalidInput, 0.0},  // beyond the tolerance
      {5.0, 1e-3, eInvalidInput, 0.0},         // off the line
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.x);
    double p = -7.0;
    EXPECT_EQ(c.code, l->getParamAtPoint(OdGePoint3d(c.x, c.y, 0), p));
    // The parameter is compared only on success, so the 0.0 in the failing rows promises nothing
    // about the output.
    if (c.code == eOk) {
      // This comparison allows a few units in the last place, far less than 1e-11 at a value of
      // 10, so an unclamped parameter would fail.
      EXPECT_DOUBLE_EQ(c.param, p);
    }
  }
  OdGeVector3d deriv;
  // The result is the whole vector from start to end, (10,0,0), and not a unit vector. The
  // parameter 123 lies far past the end and is still accepted.
  EXPECT_EQ(eOk, l->getFirstDeriv(123.0, deriv));
  EXPECT_EQ(OdGeVector3d(10, 0, 0), deriv);
  EXPECT_EQ(eOk, l->getSecondDeriv(1.0, deriv));
  EXPECT_TRUE(deriv.isZeroLength());
  double area = -1.0;
  EXPECT_EQ(eOk, l->getArea(area));
  EXPECT_EQ(0.0, area);
  // The defaults that chain two queries stop at the first failure.
  double dist = 0.0;
  // The point is 1 off the line, so finding its parameter fails and that code is passed on.
  EXPECT_EQ(eInvalidInput, l->getDistAtPoint(OdGePoint3d(5, 1, 0), dist));
  EXPECT_EQ(eOk, l->getPointAtDist(2.5, point));
  EXPECT_EQ(OdGePoint3d(2.5, 0, 0), point);
}

TEST_F(LineTest, ZeroLengthLineIsDegenerateAndNeverClosed)
{
  OdDbLinePtr l = line(OdGePoint3d(1, 2, 3), OdGePoint3d(1, 2, 3));
  OdGePoint3d point;
  double param = -1.0;
  // Equal ends give no direction, so even parameter 0 and the line's own point are refused, while
  // the end parameter is still a valid 0.
  EXPECT_EQ(eDegenerateGeometry, l->getPointAtParam(0.0, point));
  EXPECT_EQ(eDegenerateGeometry, l->getParamAtPoint(OdGePoint3d(1, 2, 3), param));
  EXPECT_EQ(eOk, l->getEndParam(param));
  EXPECT_EQ(0.0, param);
  // Equal ends alone do not make a line closed.
  EXPECT_FALSE(l->isClosed());
  EXPECT_FALSE(l->isPeriodic());
}

TEST_F(LineTest, OperationsOfTheCurveExtensionAnswerNotImplementedWithoutOne)
{
  OdDbLinePtr l = line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  OdRxObjectPtrArray curves;
  OdGePoint3d point;
  EXPECT_EQ(eNotImplementedYet, l->getOffsetCurves(1.0, curves));
  EXPECT_EQ(eNotImplementedYet, l->getSplitCurves(OdGeDoubleArray(), curves));
  EXPECT_EQ(eNotImplementedYet, l->extend(2.0));
  EXPECT_EQ(eNotImplementedYet, l->getClosestPointTo(OdGePoint3d(0, 1, 0), point));
  // Returns no code, so the unchanged end points are the only sign that nothing was done.
  l->reverseCurve();
  EXPECT_EQ(OdGePoint3d(0, 0, 0), l->startPoint());
  EXPECT_EQ(OdGePoint3d(1, 0, 0), l->endPoint());
}

namespace
{
// A host's curve operations that answer 0 and count their calls.
class CountingCurvePE : public OdDbCurvePE
{
public:
  // Mutable because most of the overrides are const and still have to count.
  mutable int calls = 0;
  // Shared by all the overrides. It leaves their output arguments untouched, so a test can rely on
  // the code and the count but not on a result curve or point.
  OdResult answer(const OdDbCurve*) const
  {
    ++calls;
    return eOk;
  }
  OdResult getOrthoProjectedCurve(const OdDbCurve* c, const OdGePlane&, OdDbCurvePtr&) const override { return answer(c); }
  OdResult getProjectedCurve(const OdDbCurve* c, const OdGePlane&, const OdGeVector3d&, OdDbCurvePtr&) const override
  {
    return answer(c);
  }
  OdResult getOffsetCurves(const OdDbCurve* c, double, OdRxObjectPtrArray&) const override { return answer(c); }
  OdResult getOffsetCurvesGivenPlaneNormal(const OdDbCurve* c, const OdGeVector3d&, double,
                                           OdRxObjectPtrArray&) const override
  {
    return answer(c);
  }
  OdResult getSplitCurves(const OdDbCurve* c, const OdGePoint3dArray&, OdRxObjectPtrArray&) const override { return answer(c); }
  OdResult getSplitCurves(const OdDbCurve* c, const OdGeDoubleArray&, OdRxObjectPtrArray&) const override { return answer(c); }
  OdResult extend(OdDbCurve* c, bool, const OdGePoint3d&) override { return answer(c); }
  OdResult extend(OdDbCurve* c, double) override { return answer(c); }
  OdResult getSpline(const OdDbCurve* c, OdSmartPtr<OdDbSpline>&) const override { return answer(c); }
  OdResult getClosestPointTo(const OdDbCurve* c, const OdGePoint3d&, const OdGeVector3d&, OdGePoint3d&, bool) const override
  {
    return answer(c);
  }
  OdResult getClosestPointTo(const OdDbCurve* c, const OdGePoint3d&, OdGePoint3d&, bool) const override { return answer(c); }
};
}  // namespace

TEST_F(LineTest, OperationsGoToTheCurveExtensionOfTheClass)
{
  ASSERT_NE(nullptr, OdDbCurvePE::desc());
  // The extension lives on the stack but is attached to the class descriptor, which serves every
  // line. It must be detached before this scope ends, so the checks in between are EXPECT ones,
  // which do not leave the test early.
  OdStaticRxObject<CountingCurvePE> pe;
  OdDbLine::desc()->attachExtension(OdDbCurvePE::desc(), &pe);
  OdDbLinePtr l = line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  OdRxObjectPtrArray curves;
  OdGePoint3d point;
  EXPECT_EQ(eOk, l->getOffsetCurves(1.0, curves));
  EXPECT_EQ(eOk, l->getClosestPointTo(OdGePoint3d(0, 1, 0), point));
  EXPECT_EQ(eOk, l->extend(true, OdGePoint3d(-1, 0, 0)));
  // One call each for the offset, the closest point and the extension by a point.
  EXPECT_EQ(3, pe.calls);
  OdDbLine::desc()->detachExtension(OdDbCurvePE::desc());
  // The answer is back to that of a class without an extension, so later tests are not affected.
  EXPECT_EQ(eNotImplementedYet, l->getOffsetCurves(1.0, curves));
}

TEST_F(LineTest, NormalSetterRefusesZeroAndNormalises)
{
  OdDbLinePtr l = OdDbLine::createObject();
  // A normal other than Z, so that a refused call which reset the normal would be noticed.
  l->setNormal(OdGeVector3d(0, 1, 0));
  try {
    l->setNormal(OdGeVector3d(0, 0, 0));
    FAIL() << "no error for a zero normal";
  } catch (const OdError& error) {
    EXPECT_EQ(eInvalidInput, error.code());
  }
  EXPECT_EQ(OdGeVector3d(0, 1, 0), l->normal());
  try {
    // A case of its own because a NaN makes every less-than comparison false, so a plain test for
    // a short length would let it pass.
    l->setNormal(OdGeVector3d(std::nan(""), 0, 1));
    FAIL() << "no error for a normal with a NaN";
  } catch (const OdError& error) {
    EXPECT_EQ(eInvalidInput, error.code());
  }
  EXPECT_EQ(OdGeVector3d(0, 1, 0), l->normal());
  l->setNormal(OdGeVector3d(0, 0, 2));
  EXPECT_EQ(OdGeVector3d(0, 0, 1), l->normal());
  l->setThickness(-2.5);
  EXPECT_EQ(-2.5, l->thickness());
  OdGePlane plane;
  int planarity = 0;
  EXPECT_TRUE(l->isPlanar());
  EXPECT_EQ(eOk, l->getPlane(plane, planarity));
  EXPECT_EQ(2, planarity);
}

TEST_F(LineTest, TransformTakesEveryMatrixAndScalesTheThickness)
{
  OdDbLinePtr l = line(OdGePoint3d(1, 1, 0), OdGePoint3d(2, 1, 0));
  l->setThickness(1.0);
  OdGeMatrix3d scale;
  // Three different kinds of factor: X doubles the end points' X, Y stays, and Z triples the
  // thickness because the normal lies along Z. The end (2,1,0) becomes (4,1,0) and the thickness 1
  // becomes 3.
  scale.setToScaling(2.0, 1.0, 3.0);
  EXPECT_EQ(eOk, l->subTransformBy(scale));
  EXPECT_EQ(OdGePoint3d(2, 1, 0), l->startPoint());
  EXPECT_EQ(OdGePoint3d(4, 1, 0), l->endPoint());
  EXPECT_DOUBLE_EQ(3.0, l->thickness());
  EXPECT_EQ(OdGeVector3d(0, 0, 1), l->normal());
}

TEST_F(LineTest, ExtentsHoldBothEndsAndTheirExtrusion)
{
  OdDbLinePtr l = line(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 2, 0));
  OdGeExtents3d extents;
  EXPECT_EQ(eOk, l->subGetGeomExtents(extents));
  EXPECT_EQ(OdGePoint3d(0, 0, 0), extents.minPoint());
  EXPECT_EQ(OdGePoint3d(4, 2, 0), extents.maxPoint());
  // A negative thickness extrudes against the normal, here down to Z = -3. The maximum stays at Z
  // = 0 because the line's own ends still count.
  l->setThickness(-3.0);
  EXPECT_EQ(eOk, l->subGetGeomExtents(extents));
  EXPECT_EQ(OdGePoint3d(0, 0, -3), extents.minPoint());
  EXPECT_EQ(OdGePoint3d(4, 2, 0), extents.maxPoint());
}

TEST_F(LineTest, DrawsOnePolylineWithItsNormal)
{
  OdDbLinePtr l = line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 3));
  // Set away from Z so that the log shows the line's own normal being passed on.
  l->setNormal(OdGeVector3d(0, -1, 0));
  OdStaticRxObject<RecordingWorldDraw> draw;
  EXPECT_TRUE(l->subWorldDraw(&draw));
  ASSERT_EQ(1u, draw.log.size());
  EXPECT_EQ("polyline 2 (0,0,0) (1,2,3) n(0,-1,0)", draw.log[0]);
}

// The pair form agrees bit for bit with the bit stream's own codec both ways.
TEST_F(LineTest, CompactPointPairMatchesTheBitStream)
{
  odDwgFilersInit();
  // A row with 0 bits has no length checked. The first row takes 133: one bit for the flat pair,
  // 64 for each start coordinate and 2 for each end coordinate that equals its start.
  struct Case { OdGePoint3d start, end; OdUInt64 bits; };
  const Case kCases[] = {
      {OdGePoint3d(1.5, -2, 0), OdGePoint3d(1.5, -2, 0), 1 + 64 + 2 + 64 + 2},  // flat, equal: both defaults
      {OdGePoint3d(1, 2, 3), OdGePoint3d(4, 2, 3.5), 0},
      {OdGePoint3d(1, 2, 0), OdGePoint3d(1.0000001, 2, 0), 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.end.x);
    OdBinaryData mine;
    OdStaticRxObject<FileBitStream> out;
    out.openForWrite(mine);
    // Written here by the line's function and read by the stream's codec, then the other way round
    // below. A mistake made alike in one side's writer and reader would not show if that side only
    // read its own output.
    odDbWriteLinePoints(&out, c.start, c.end);
    const OdUInt64 written = out.tellBits();
    if (c.bits) {
      EXPECT_EQ(c.bits, written);
    }
    OdStaticRxObject<FileBitStream> in;
    // The reader is opened with the exact bit length, which need not be a whole number of bytes.
    in.openForRead(mine, OdUInt32(written));
    OdGePoint3d start, end;
    in.readPointPair(start, end);
    EXPECT_EQ(c.start, start);
    EXPECT_EQ(c.end, end);

    OdBinaryData theirs;
    OdStaticRxObject<FileBitStream> codec;
    codec.openForWrite(theirs);
    codec.writePointPair(c.start, c.end);
    OdStaticRxObject<FileBitStream> back;
    back.openForRead(theirs, OdUInt32(codec.tellBits()));
    odDbReadLinePoints(&back, start, end);
    EXPECT_EQ(c.start, start);
    EXPECT_EQ(c.end, end);
  }
  OdStaticRxObject<FileBitStream> stream;
  EXPECT_TRUE(odDbIsDwgBitStream(&stream));
  OdStaticRxObject<OdDbDwgMemoryFiler> memory;
  EXPECT_FALSE(odDbIsDwgBitStream(&memory));
  odDwgFilersUninit();
}

// A memory filer that answers with the class it is given.
class ClassedFiler : public OdDbDwgMemoryFiler
{
public:
  OdRxClass* m_class = nullptr;
  // Lets one filer object report different classes in turn, while its C++ type stays a memory
  // filer.
  OdRxClass* isA() const override { return m_class; }
};

TEST_F(LineTest, BitStreamAnswerFollowsTheFilerClassAndTheClassDictionary)
{
  odDwgFilersInit();
  OdStaticRxObject<FileBitStream> stream;
  OdStaticRxObject<OdDbDwgMemoryFiler> memory;
  // The answer kept for one class never serves another.
  for (int i = 0; i < 3; ++i) {
    // The two kinds alternate over three rounds, so an answer remembered from the previous call
    // would be wrong at once.
    EXPECT_TRUE(odDbIsDwgBitStream(&stream));
    EXPECT_FALSE(odDbIsDwgBitStream(&memory));
  }
  // A class deleted and another made in its stead (the allocator often hands out the same
  // address): the answer is the new class's.
  OdStaticRxObject<ClassedFiler> filer;
  const OdString name(OD_T("LineTestFilerKind"));
  filer.m_class =
      odCreateClassDescriptor(name, OdDwgStream::desc(), nullptr, 0, 0, 0, OdString(), OdString());
  // True although the object is a memory filer: the class from isA decides. The second call covers
  // an answer that may have been kept from the first.
  EXPECT_TRUE(odDbIsDwgBitStream(&filer));
  EXPECT_TRUE(odDbIsDwgBitStream(&filer));
  odDeleteClassDescriptor(filer.m_class);
  // Same name but a different parent, so an answer kept by name or address would still say true.
  // The pointer is replaced before the next query, as the old descriptor is gone.
  filer.m_class =
      odCreateClassDescriptor(name, OdDbDwgFiler::desc(), nullptr, 0, 0, 0, OdString(), OdString());
  EXPECT_FALSE(odDbIsDwgBitStream(&filer));
  odDeleteClassDescriptor(filer.m_class);
  filer.m_class = nullptr;
  // A filer that reports no class is answered with false.
  EXPECT_FALSE(odDbIsDwgBitStream(&filer));
  odDwgFilersUninit();
}

TEST_F(LineTest, R12ElevationLiftsOnlyLinesWithoutZ)
{
  TestDatabase db(true);
  // In the first row no point has a Z, so the elevation 5 lifts both ends. In the second the start
  // has its own Z of 7, so the elevation is ignored and the end stays at 0. The third has no
  // elevation.
  struct Case { const char* groups; double z0, z1; };
  const Case kCases[] = {
      {" 10\n1\n 20\n2\n 11\n3\n 21\n4\n 38\n5\n", 5.0, 5.0},
      {" 10\n1\n 20\n2\n 30\n7\n 11\n3\n 21\n4\n 38\n5\n", 7.0, 0.0},
      {" 10\n1\n 20\n2\n 11\n3\n 21\n4\n 39\n2.5\n210\n0\n220\n0\n230\n-2\n", 0.0, 0.0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.groups);
    OdDbLinePtr l = OdDbLine::createObject();
    db.add(l.get());
    TestFiling in = asciiReading(std::string(c.groups) + "  0\nEOF\n", 16);
    EXPECT_EQ(eOk, l->readDxfFieldsR12(in.filer.get()));
    // The closing group is still next, so the reader took all the line's groups and stopped before
    // it.
    EXPECT_EQ(0, in.filer->nextCode());
    EXPECT_EQ(OdGePoint3d(1, 2, c.z0), l->startPoint());
    EXPECT_EQ(OdGePoint3d(3, 4, c.z1), l->endPoint());
  }
  // Reads the third row again for its thickness and normal; the extrusion (0,0,-2) comes back at
  // unit length.
  OdDbLinePtr last = OdDbLine::createObject();
  db.add(last.get());
  TestFiling in = asciiReading(std::string(kCases[2].groups) + "  0\nEOF\n", 16);
  last->readDxfFieldsR12(in.filer.get());
  EXPECT_EQ(2.5, last->thickness());
  EXPECT_EQ(OdGeVector3d(0, 0, -1), last->normal());
}

TEST_F(LineTest, DxfGroupsLeaveOutDefaultsAndTheBagFilerGetsTheNormal)
{
  TestDatabase db(true);
  OdDbLinePtr l = line(OdGePoint3d(1, 2, 3), OdGePoint3d(4, 5, 6));
  db.add(l.get());
  TestFiling out = makeAsciiFiling(29);
  l->writeDxfFields(out.filer.get());
  const std::string text = out.bytes();
  EXPECT_NE(std::string::npos, text.find("AcDbLine"));
  // The thickness and the normal still have their defaults, so neither group may be written. The
  // line ending in the pattern keeps it from matching the start of a longer number.
  EXPECT_EQ(std::string::npos, text.find(" 39\r\n"));
  EXPECT_EQ(std::string::npos, text.find("210\r\n"));
  l->setThickness(2.0);
  l->setNormal(OdGeVector3d(1, 0, 0));
  TestFiling full = makeAsciiFiling(29);
  l->writeDxfFields(full.filer.get());
  EXPECT_NE(std::string::npos, full.bytes().find(" 39\r\n"));
  EXPECT_NE(std::string::npos, full.bytes().find("210\r\n"));
  // R12 before AC1005 writes 2D points and no normal.
  TestFiling old = makeAsciiFiling(11);
  l->writeDxfFieldsR12(old.filer.get());
  // The ends have Z values of 3 and 6 and the normal is still (1,0,0), so the missing groups are
  // due to the version and not to default values.
  EXPECT_EQ(std::string::npos, old.bytes().find(" 30\r\n"));
  EXPECT_EQ(std::string::npos, old.bytes().find("210\r\n"));
}

}  // namespace
