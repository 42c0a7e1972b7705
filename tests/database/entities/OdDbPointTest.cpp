// The point: its symbol by PDMODE and PDSIZE in each kind of drawing, the x-axis angle under
// transforms, and the R12 elevation.
#include <gtest/gtest.h>
#include <cmath>
#include "database/entities/OdDbPoint.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/support/RecordingGiDraw.h"
#include "tests/support/TestMath.h"

namespace
{

// Draws points into a recording context and compares the logged primitives, then checks transforms
// and R12 reading on the point itself. The symbol's mode and size belong to the drawing and not to
// the point, so making a point through the fixture also changes how earlier points of that drawing
// look; the tests therefore draw each point before making the next. In a proxy recording the world
// draw emits the whole symbol, while for display it emits a dot or leaves the symbol to the
// viewport draw.
class PointTest : public DbModuleTest
{
protected:
  // A point at the origin of a drawing with the mode and size.
  OdDbPointPtr point(TestDatabase& db, int mode, double size)
  {
    db.database()->setPDMODE(OdInt16(mode));
    db.database()->setPDSIZE(size);
    OdDbPointPtr made = OdDbPoint::createObject();
    db.add(made.get());
    return made;
  }
};

TEST_F(PointTest, ProxyRecordingDrawsTheSymbolOfTheMode)
{
  TestDatabase db(true);
  struct Case { int mode; std::vector<std::string> lines; };
  // A mode is a base figure plus 32 for a circle and 64 for a square: 35 is 32 + 3, a cross in a
  // circle, and 66 is 64 + 2, a plus in a square. Size 1 gives the circle and the square a half
  // width of 0.5, while the plus arms reach 1 from the centre. Mode 4 is a tick of 0.5 upwards and
  // mode 1 draws nothing beyond setting the lineweight.
  const Case kCases[] = {
      {35, {"lineweight 0", "circle (0,0,0) r0.5 n(0,0,1)", "polyline 2 (-0.707107,-0.707107,0) (0.707107,0.707107,0) n(0,0,1)",
            "polyline 2 (-0.707107,0.707107,0) (0.707107,-0.707107,0) n(0,0,1)"}},
      {66, {"lineweight 0", "polyline 5 (-0.5,-0.5,0) (-0.5,0.5,0) (0.5,0.5,0) (0.5,-0.5,0) (-0.5,-0.5,0) n(0,0,1)",
            "polyline 2 (-1,0,0) (1,0,0) n(0,0,1)", "polyline 2 (0,-1,0) (0,1,0) n(0,0,1)"}},
      {4, {"lineweight 0", "polyline 2 (0,0,0) (0,0.5,0) n(0,0,1)"}},
      {1, {"lineweight 0"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mode);
    OdDbPointPtr p = point(db, c.mode, 1.0);
    OdStaticRxObject<RecordingWorldDraw> draw;
    // This regeneration type makes the world draw complete, as its true result says; no viewport
    // pass follows to add the symbol.
    draw.m_regenType = kOdGiSaveWorldDrawForProxy;
    EXPECT_TRUE(p->subWorldDraw(&draw));
    EXPECT_EQ(c.lines, draw.log);
  }
  // A moved and turned point pushes its frame around the symbol.
  OdDbPointPtr moved = point(db, 0, 1.0);
  moved->setPosition(OdGePoint3d(5, 6, 7));
  moved->setXAxisAngle(0.5);
  OdStaticRxObject<RecordingWorldDraw> draw;
  draw.m_regenType = kOdGiSaveWorldDrawForProxy;
  moved->subWorldDraw(&draw);
  // Lineweight, push, symbol, pop. The symbol is drawn about the origin of the pushed frame, so
  // its coordinates stay (0,0,0) although the point is at (5,6,7).
  ASSERT_EQ(4u, draw.log.size());
  EXPECT_EQ(0u, draw.log[1].find("push origin(5,6,7)"));
  EXPECT_EQ("polyline 2 (0,0,0) (0,0,0) n(0,0,1)", draw.log[2]);
  EXPECT_EQ("pop", draw.log[3]);
}

TEST_F(PointTest, DisplayDrawsOnlyTheDotAndLeavesSymbolsToTheViewport)
{
  TestDatabase db(true);
  OdDbPointPtr plus = point(db, 2, 0.0);
  OdStaticRxObject<RecordingWorldDraw> draw;
  // False asks for the viewport draw: a size relative to the view cannot be worked out without a
  // viewport.
  EXPECT_FALSE(plus->subWorldDraw(&draw));
  EXPECT_EQ(std::vector<std::string>{"lineweight 0"}, draw.log);
  // A size of 0 is 5 % of the viewport's height, halved: a plus 5 long in a viewport 100 high.
  draw.log.clear();
  draw.m_context.m_database = db.database();
  // Writes into the same log as the world draw, which is why that was cleared first.
  RecordingViewportDraw viewport(draw);
  plus->subViewportDraw(&viewport);
  const std::vector<std::string> expected = {"linetype none", "polyline 2 (-2.5,0,0) (2.5,0,0) n(0,0,1)",
                                             "polyline 2 (0,-2.5,0) (0,2.5,0) n(0,0,1)"};
  EXPECT_EQ(expected, draw.log);

  OdDbPointPtr dot = point(db, 0, 0.0);
  dot->setPosition(OdGePoint3d(1, 2, 3));
  draw.log.clear();
  // A dot needs no view size, so the world draw finishes it, at the point's own position and
  // without a pushed frame.
  EXPECT_TRUE(dot->subWorldDraw(&draw));
  EXPECT_EQ((std::vector<std::string>{"lineweight 0", "polyline 2 (1,2,3) (1,2,3) n(0,0,1)"}), draw.log);
  // On the "Defpoints" layer a point is a dot whatever the mode.
  OdDbPointPtr onDefpoints = point(db, 3, 0.0);
  onDefpoints->setLayer(db.database()->getLayerDefpointsId(true));
  draw.log.clear();
  EXPECT_TRUE(onDefpoints->subWorldDraw(&draw));
  EXPECT_EQ((std::vector<std::string>{"lineweight 0", "polyline 2 (0,0,0) (0,0,0) n(0,0,1)"}), draw.log);
  // Extents take the dot.
  OdDbPointPtr cross = point(db, 3, 1.0);
  draw.log.clear();
  // The regeneration type stays set on this recorder, so the extents case comes last.
  draw.m_regenType = kOdGiForExtents;
  EXPECT_TRUE(cross->subWorldDraw(&draw));
  // Lineweight and dot, although mode 3 with size 1 would be a cross.
  EXPECT_EQ(2u, draw.log.size());
}

TEST_F(PointTest, TransformTurnsTheXAxisAngle)
{
  struct Case { const char* name; OdGeMatrix3d m; double angle; };
  OdGeMatrix3d rotation, mirror;
  rotation.setToRotation(kPi / 2, OdGeVector3d::kZAxis);
  mirror.setToScaling(-1.0, 1.0, 1.0);
  // The angle follows the image of the x axis: a quarter turn carries it to y, giving pi/2, and
  // the mirror in x carries it to -x, giving pi.
  const Case kCases[] = {{"rotation", rotation, kPi / 2}, {"mirror", mirror, kPi}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OdDbPointPtr p = OdDbPoint::createObject();
    p->setPosition(OdGePoint3d(1, 0, 0));
    ASSERT_EQ(eOk, p->transformBy(c.m));
    EXPECT_NEAR(c.angle, p->xAxisAngle(), 1e-12);
  }
  OdDbPointPtr thick = OdDbPoint::createObject();
  thick->setThickness(2.0);
  // Thickness runs along the normal, here z, so only the z factor counts: 2 * 3 = 6.
  ASSERT_EQ(eOk, thick->transformBy(OdGeMatrix3d().setToScaling(1.0, 1.0, 3.0)));
  EXPECT_DOUBLE_EQ(6.0, thick->thickness());
  try {
    // A zero vector has no direction and must throw; the line after it fails the test if nothing
    // was thrown, and the handler checks the code.
    thick->setNormal(OdGeVector3d());
    FAIL() << "no error for a zero normal";
  } catch (const OdError& error) {
    EXPECT_EQ(eInvalidInput, error.code());
  }
}

TEST_F(PointTest, R12ElevationIsTheZWithoutGroup30)
{
  TestDatabase db(true);
  struct Case { const char* groups; OdGePoint3d position; };
  // In the first case group 38 supplies z = 3. In the second the group 30 value 4 wins, even
  // though 38 is read after it, and the angle in group 50 leaves the position alone.
  const Case kCases[] = {
      {" 10\n1\n 20\n2\n 38\n3\n", OdGePoint3d(1, 2, 3)},
      {" 10\n1\n 20\n2\n 30\n4\n 38\n3\n 50\n90\n", OdGePoint3d(1, 2, 4)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.groups);
    OdDbPointPtr p = OdDbPoint::createObject();
    db.add(p.get());
    TestFiling in = asciiReading(std::string(c.groups) + "  0\nEOF\n", 16);
    ASSERT_EQ(eOk, p->readDxfFieldsR12(in.filer.get()));
    EXPECT_EQ(c.position, p->position());
  }
}

}  // namespace
