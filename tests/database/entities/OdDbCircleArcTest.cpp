// Circles and arcs: angles and parameters, curve queries, transforms (an ellipse where the
// plane is scaled unevenly), drawing, and the object-system centre of their files.
#include <gtest/gtest.h>
#include <cmath>
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbEllipse.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/support/RecordingGiDraw.h"
#include "tests/support/TestMath.h"

namespace
{

// Builds circles and arcs in memory and checks what their setters, curve queries, transforms,
// drawing and filing give back. Angles and parameters are in radians, and the arc helper sets a
// radius and two angles while leaving centre and normal alone, so expected points lie around the
// origin in the XY plane. Curve queries report trouble through their result code and hand the
// value back through a reference argument. The filing test adds its entities to a TestDatabase
// before it reads or writes them, because the filers work against that drawing.
class CircleArcTest : public DbModuleTest
{
protected:
  OdDbArcPtr arc(double radius, double start, double end)
  {
    OdDbArcPtr made = OdDbArc::createObject();
    made->setRadius(radius);
    made->setStartAngle(start);
    made->setEndAngle(end);
    return made;
  }
};

// The setter brings an angle into the range from 0 up to but not including a full turn: -pi/2 is
// stored as 3pi/2 and 2pi as 0. The end parameter is derived, not stored: an end angle below the
// start gets a turn added, so pi/2 after 3pi/2 is reported as 5pi/2.
TEST_F(CircleArcTest, ArcAnglesAreStoredInOneTurnAndItsEndFollowsTheStart)
{
  struct Case { double given, stored; };
  const Case kCases[] = {{-kPi / 2, 3 * kPi / 2}, {5 * kPi / 2, kPi / 2}, {1.0, 1.0}, {2 * kPi, 0.0}};
  OdDbArcPtr a = OdDbArc::createObject();
  for (const Case& c : kCases) {
    a->setStartAngle(c.given);
    EXPECT_NEAR(c.stored, a->startAngle(), 1e-12) << c.given;
  }
  OdDbArcPtr wrapped = arc(2.0, 3 * kPi / 2, kPi / 2);
  double param = 0.0;
  EXPECT_EQ(eOk, wrapped->getEndParam(param));
  EXPECT_NEAR(5 * kPi / 2, param, 1e-12);
  double dist = 0.0;
  // Parameter 2pi is a quarter turn past the start at 3pi/2, so the length is radius 2 times pi/2.
  EXPECT_EQ(eOk, wrapped->getDistAtParam(2 * kPi, dist));
  EXPECT_NEAR(2.0 * kPi / 2, dist, 1e-12);
  // The query does not wrap its parameter. 1.0 plus a turn is about 7.28 and would lie between
  // 3pi/2 and 5pi/2, but 1.0 as given is below the start and is refused.
  EXPECT_EQ(eInvalidInput, wrapped->getDistAtParam(1.0, dist));
  EXPECT_EQ(eInvalidInput, wrapped->getParamAtDist(-1.0, param));
  EXPECT_FALSE(wrapped->isClosed());
}

TEST_F(CircleArcTest, ParamAtPointOfCircleAndArc)
{
  OdDbCirclePtr c = OdDbCircle::createObject();
  c->setCenter(OdGePoint3d(1, 1, 0));
  c->setRadius(1.0);
  double param = -1.0;
  // Twice the radius away in the plane: the angle all the same.
  EXPECT_EQ(eOk, c->getParamAtPoint(OdGePoint3d(1, 3, 0), param));
  EXPECT_NEAR(kPi / 2, param, 1e-12);
  // The centre has no direction from itself, so no angle exists for it; the next point is one unit
  // above the circle's plane.
  EXPECT_EQ(eInvalidInput, c->getParamAtPoint(OdGePoint3d(1, 1, 0), param));
  EXPECT_EQ(eInvalidInput, c->getParamAtPoint(OdGePoint3d(2, 1, 1), param));
  double dist = 0.0;
  EXPECT_EQ(eOk, c->getDistAtPoint(OdGePoint3d(1, 3, 0), dist));
  EXPECT_TRUE(c->isClosed());
  EXPECT_TRUE(c->isPeriodic());

  OdDbArcPtr a = arc(1.0, 0.0, kPi);
  a->setCenter(OdGePoint3d(1, 1, 0));
  EXPECT_EQ(eOk, a->getParamAtPoint(OdGePoint3d(1, 2, 0), param));
  EXPECT_NEAR(kPi / 2, param, 1e-12);
  EXPECT_EQ(eInvalidInput, a->getParamAtPoint(OdGePoint3d(1, 0, 0), param));   // on the circle, off the arc
  EXPECT_EQ(eInvalidInput, a->getParamAtPoint(OdGePoint3d(1, 3, 0), param));   // off the circle
  OdGePoint3d point;
  // The arc ends at pi, about 3.14, so 4.0 is past its end.
  EXPECT_EQ(eInvalidInput, a->getPointAtParam(4.0, point));
  OdGeVector3d deriv;
  // Derivatives are taken by angle on a unit arc: at 0 the first is the tangent and the second
  // points back to the centre. The centre at (1, 1, 0) does not enter into either.
  EXPECT_EQ(eOk, a->getFirstDeriv(0.0, deriv));
  EXPECT_TRUE(deriv.isEqualTo(OdGeVector3d(0, 1, 0)));
  EXPECT_EQ(eOk, a->getSecondDeriv(0.0, deriv));
  EXPECT_TRUE(deriv.isEqualTo(OdGeVector3d(-1, 0, 0)));
}

TEST_F(CircleArcTest, AreasOfCircleAndArc)
{
  double area = 0.0;
  OdDbArcPtr half = arc(1.0, 0.0, kPi);
  EXPECT_EQ(eOk, half->getArea(area));
  // The chord of a half circle passes through the centre, so the enclosed area is simply half of
  // pi times the squared radius.
  EXPECT_NEAR(kPi / 2, area, 1e-12);
  OdDbCirclePtr c = OdDbCircle::createObject();
  c->setRadius(2.0);
  EXPECT_EQ(eOk, c->getArea(area));
  EXPECT_NEAR(4 * kPi, area, 1e-12);
  // A zero radius is valid input with an area of exactly 0, not an error.
  OdDbArcPtr flat = arc(0.0, 0.0, 1.0);
  EXPECT_EQ(eOk, flat->getArea(area));
  EXPECT_EQ(0.0, area);
}

TEST_F(CircleArcTest, UnevenScalingRefusesTheTransformAndCopiesAnEllipse)
{
  OdDbCirclePtr c = OdDbCircle::createObject();
  c->setRadius(1.5);
  OdGeMatrix3d scale;
  scale.setToScaling(2.0, 1.0, 1.0);
  // The refusal must leave the circle as it was, which the radius check after it confirms.
  EXPECT_EQ(eCannotTransformByNonUniformScalingMatrix, c->transformBy(scale));
  EXPECT_EQ(1.5, c->radius());
  OdDbEntityPtr copy;
  ASSERT_EQ(eOk, c->getTransformedCopy(scale, copy));
  OdDbEllipsePtr ellipse = OdDbEllipse::castFrom(copy.get());
  ASSERT_FALSE(ellipse.isNull());
  // Scaling x by 2 stretches the radius 1.5 to 3 along x and leaves 1.5 along y; these become the
  // half axes.
  EXPECT_NEAR(3.0, ellipse->majorAxis().length(), 1e-9);
  EXPECT_NEAR(1.5, ellipse->minorAxis().length(), 1e-9);
  EXPECT_TRUE(ellipse->isClosed());

  OdDbArcPtr a = arc(1.0, 0.0, kPi / 2);
  EXPECT_EQ(eCannotTransformByNonUniformScalingMatrix, a->transformBy(scale));
  ASSERT_EQ(eOk, a->getTransformedCopy(scale, copy));
  ellipse = OdDbEllipse::castFrom(copy.get());
  ASSERT_FALSE(ellipse.isNull());
  OdGePoint3d end;
  EXPECT_EQ(eOk, ellipse->getEndPoint(end));
  // The arc ended at (0, 1, 0), where x is 0, so stretching x does not move its end.
  EXPECT_TRUE(end.isEqualTo(OdGePoint3d(0, 1, 0))) << end.x << " " << end.y;
  // A uniform scale transforms the circle itself.
  EXPECT_EQ(eOk, c->transformBy(OdGeMatrix3d().setToScaling(2.0)));
  EXPECT_EQ(3.0, c->radius());
}

// An arc runs counterclockwise about its normal. The start point (1, 0) lands on (-1, 0) at angle
// pi, where the mirrored arc must end, and the old end at pi/2 becomes the start. Swapping the
// ends lets the normal stay (0, 0, 1).
TEST_F(CircleArcTest, MirroringAnArcSwapsItsEnds)
{
  OdDbArcPtr a = arc(1.0, 0.0, kPi / 2);
  OdGeMatrix3d mirror;
  mirror.setToScaling(-1.0, 1.0, 1.0);  // x to -x: the mirror about the y axis
  ASSERT_EQ(eOk, a->transformBy(mirror));
  EXPECT_NEAR(kPi / 2, a->startAngle(), 1e-12);
  EXPECT_NEAR(kPi, a->endAngle(), 1e-12);
  EXPECT_EQ(OdGeVector3d(0, 0, 1), a->normal());
}

TEST_F(CircleArcTest, DrawingSendsACircleOrAnArc)
{
  OdDbCirclePtr c = OdDbCircle::createObject();
  c->setRadius(2.0);
  OdStaticRxObject<RecordingWorldDraw> draw;
  EXPECT_TRUE(c->subWorldDraw(&draw));
  ASSERT_EQ(1u, draw.log.size());
  EXPECT_EQ("circle (0,0,0) r2 n(0,0,1)", draw.log[0]);
  draw.log.clear();
  draw.m_regenType = kOdGiHideOrShadeCommand;
  c->subWorldDraw(&draw);
  // In a shading regeneration the fill setting is sent ahead of the circle, hence two entries.
  ASSERT_EQ(2u, draw.log.size());
  EXPECT_EQ("fill 1", draw.log[0]);

  // The sweep is counted forward from the start: 3pi/2 to pi/2 crosses zero and gives pi. Equal
  // angles give a sweep of 0, not a full circle.
  struct Case { double start, end; const char* line; };
  const Case kCases[] = {
      {0.0, kPi / 2, "arc (0,0,0) r1 n(0,0,1) start(1,0,0) sweep1.5708 type0"},
      {3 * kPi / 2, kPi / 2, "arc (0,0,0) r1 n(0,0,1) start(0,-1,0) sweep3.14159 type0"},
      {1.0, 1.0, "arc (0,0,0) r1 n(0,0,1) start(0.540302,0.841471,0) sweep0 type0"},
  };
  for (const Case& k : kCases) {
    OdStaticRxObject<RecordingWorldDraw> arcDraw;
    arc(1.0, k.start, k.end)->subWorldDraw(&arcDraw);
    ASSERT_EQ(1u, arcDraw.log.size());
    EXPECT_EQ(k.line, arcDraw.log[0]);
  }
}

TEST_F(CircleArcTest, FilesTheCentreInTheObjectSystem)
{
  TestDatabase db(true);
  OdDbCirclePtr c = OdDbCircle::createObject();
  db.add(c.get());
  TestFiling in = asciiReading("100\nAcDbCircle\n 10\n1\n 20\n2\n 30\n3\n 40\n0.5\n210\n0\n220\n0\n230\n-1\n  0\nEOF\n", 29);
  ASSERT_EQ(eOk, c->readDxfFields(in.filer.get()));
  // For the normal (0, 0, -1) the object system has x along -X and y along Y, so the filed (1, 2,
  // 3) is (-1, 2, -3) in the world.
  EXPECT_TRUE(c->center().isEqualTo(OdGePoint3d(-1, 2, -3)));
  EXPECT_EQ(0.5, c->radius());
  // The R12 form and the elevation.
  OdDbArcPtr a = OdDbArc::createObject();
  db.add(a.get());
  TestFiling r12 = asciiReading(" 10\n1\n 20\n2\n 38\n4\n 40\n2\n 50\n90\n 51\n180\n  0\nEOF\n", 16);
  ASSERT_EQ(eOk, a->readDxfFieldsR12(r12.filer.get()));
  // Group 30 is absent, so the elevation 4 from group 38 becomes the centre's z. Groups 50 and 51
  // are in degrees and are stored as radians.
  EXPECT_EQ(OdGePoint3d(1, 2, 4), a->center());
  EXPECT_NEAR(kPi / 2, a->startAngle(), 1e-12);
  EXPECT_NEAR(kPi, a->endAngle(), 1e-12);

  // A negative radius read from DWG becomes 0.
  OdDbCirclePtr negative = OdDbCircle::createObject();
  negative->setRadius(-4.0);
  db.add(negative.get());
  OdStaticRxObject<OdDbDwgMemoryFiler> filer;
  filer.setDatabase(db.database());
  negative->writeDwgFields(&filer);
  // Writing and reading share one position in the memory filer, so it must go back to the start
  // first.
  filer.rewind();
  OdDbCirclePtr back = OdDbCircle::createObject();
  db.add(back.get());
  ASSERT_EQ(eOk, back->readDwgFields(&filer));
  EXPECT_EQ(0.0, back->radius());
}

}  // namespace
