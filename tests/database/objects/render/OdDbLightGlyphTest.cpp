// The light glyph: what each kind draws about its position at the viewport's pixel size, its
// colours, and the switches that leave it out (glyph display, LIGHTGLYPHDISPLAY, plotting,
// no pixel density).
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <string>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/render/OdDbLight.h"
#include "tests/database/support/NewDrawingTest.h"
#include "tests/support/RecordingGiDraw.h"

namespace
{
namespace lightGlyphTestFile
{
// Draws lights into a recording viewport and checks the log of primitives line by line. A test
// makes a light in the drawing, passes it to drawn(), which clears the shared log, sets the pixel
// density and calls viewportDraw, and then counts lines by their beginning or picks them by index.
// The draw object, its context and the density belong to the fixture, so a change made for one
// light stays in force for the next until it is set back.
class LightGlyphTest : public NewDrawingTest
{
protected:
  void SetUp() override
  {
    NewDrawingTest::SetUp();
    if (HasFatalFailure()) return;
    draw.m_context.m_database = database;
    // A new light has glyph display 0, which follows this variable, so with 0 here the default
    // lights of the first test would draw nothing.
    database->setLIGHTGLYPHDISPLAY(1);
  }
  // Puts the target 5 units below the position, so a light has a definite direction wherever it is
  // placed.
  OdDbLightPtr light(OdInt32 type, const OdGePoint3d& at = OdGePoint3d(1, 2, 3))
  {
    OdDbLightPtr made = OdDbLight::createObject();
    made->setLightType(type);
    made->setPosition(at);
    made->setTargetLocation(at + OdGeVector3d(0, 0, -5));
    database->addObject(made);
    return made;
  }
  std::vector<std::string> drawn(const OdDbLight* subject)
  {
    // The recorder is shared by the whole test. Without the clearing, counts and indexes would
    // include the lights drawn before.
    draw.log.clear();
    RecordingViewportDraw viewport(draw);
    // Read from the fixture at each call, so a test changes `density` and simply draws again.
    viewport.m_viewport.m_pixelDensity = density;
    subject->viewportDraw(&viewport);
    return draw.log;
  }
  OdStaticRxObject<RecordingColourWorldDraw> draw;
  OdGePoint2d density = OdGePoint2d(1.0, 1.0);
};

TEST_F(LightGlyphTest, EachKindDrawsItsGlyphAboutThePositionAtThePixelSize)
{
  const struct Case
  {
    const char* name;
    OdInt32 type;
    // Expected numbers of circles and of two-point polylines; a null colour means that the glyph
    // sets none.
    int circles, segments;
    const char* colour;
  } cases[] = {
      {"point", 2, 1, 3, nullptr},
      {"spot", 3, 5, 4, nullptr},
      {"web", 10, 7, 0, "colour 255,52,0"},
      {"distant", 1, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> log = drawn(light(c.type).get());
    EXPECT_EQ(c.circles, countLinesStarting(log, "circle "));
    EXPECT_EQ(c.segments, countLinesStarting(log, "polyline 2 "));
    EXPECT_EQ(1, countLinesStarting(log, "linetype none"));
    EXPECT_EQ(1, countLinesStarting(log, "fill 2"));
    EXPECT_EQ(c.colour ? 1 : 0, countLinesStarting(log, "colour "));
    if (c.colour) {
      EXPECT_EQ(1, countLinesStarting(log, c.colour));
    }
    // The distant light has no primitives and so no transform either, though the line type and
    // fill lines above are logged for it too. The comparison yields 0 or 1, which serves as the
    // expected count.
    const int drawnKind = c.circles + c.segments > 0;
    EXPECT_EQ(drawnKind, countLinesStarting(log, "push origin(1,2,3)"));
    EXPECT_EQ(drawnKind, countLinesStarting(log, "pop"));
  }

  // The point light: w = 20 pixel diagonals; halving the pixels doubles it.
  const double w = 20.0 * std::sqrt(2.0);
  std::vector<std::string> log = drawn(light(2).get());
  // Coordinates are relative to the light, as the pushed origin carries the position. With one
  // pixel per unit w is about 28.28, so this line runs from -28.28 to 28.28.
  EXPECT_EQ("polyline 2 (" + gi_recording::num(-w) + ",0,0) (" + gi_recording::num(w) + ",0,0)", log[3]);
  // The radius is 0.6 * 28.28, about 16.97. The three segments take entries 3 to 5, so the circle
  // is entry 6.
  EXPECT_EQ("circle (0,0,0) r" + gi_recording::num(0.6 * w) + " n(0,0,1)", log[6]);
  density = OdGePoint2d(0.5, 0.5);
  log = drawn(light(2).get());
  // At half a pixel per unit the glyph needs twice the drawing units to look the same: 2 * 0.6 *
  // w, about 33.94.
  EXPECT_EQ("circle (0,0,0) r" + gi_recording::num(1.2 * w) + " n(0,0,1)", log[6]);
  // At the origin the glyph needs no transform.
  density = OdGePoint2d(1.0, 1.0);
  log = drawn(light(2, OdGePoint3d::kOrigin).get());
  EXPECT_EQ(0, countLinesStarting(log, "push"));
  EXPECT_EQ(0, countLinesStarting(log, "pop"));
  // Switched off: the pale green first; a web light then its own red.
  OdDbLightPtr off = light(10);
  off->setOn(false);
  log = drawn(off.get());
  // A lit web light sets one colour, as the table shows, so the second line here comes from being
  // switched off.
  ASSERT_EQ(2, countLinesStarting(log, "colour "));
  EXPECT_EQ(1, countLinesStarting(log, "colour 190,255,127"));
}

TEST_F(LightGlyphTest, TheSwitchesThatLeaveTheGlyphOut)
{
  const struct Case
  {
    const char* name;
    // 0 follows the variable, 1 draws whatever the variable says, 2 draws just while plotting.
    // When plotting, the light must be plottable as well.
    OdInt32 display;
    int variable;
    bool plot, plottable;
    double density;
    bool drawn;
  } cases[] = {
      {"display follows the variable, on", 0, 1, false, false, 1.0, true},
      {"display follows the variable, off", 0, 0, false, false, 1.0, false},
      {"display always", 1, 0, false, false, 1.0, true},
      {"display only while plotting", 2, 1, false, true, 1.0, false},
      {"plotting a plottable glyph", 2, 1, true, true, 1.0, true},
      {"plotting a glyph that is not plottable", 1, 1, true, false, 1.0, false},
      {"no pixel density", 1, 1, false, false, 0.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbLightPtr subject = light(2);
    subject->setGlyphDisplay(c.display);
    subject->setPlottable(c.plottable);
    database->setLIGHTGLYPHDISPLAY(OdUInt8(c.variable));
    draw.m_context.m_plot = c.plot;
    // Just the x density varies. A 0 there is enough to leave the glyph out even though y stays 1.
    density = OdGePoint2d(c.density, 1.0);
    // A point light has exactly one circle, so counting circles tells whether the glyph was drawn.
    EXPECT_EQ(c.drawn ? 1 : 0, countLinesStarting(drawn(subject.get()), "circle "));
  }
  // A light of no drawing follows no variable.
  draw.m_context.m_plot = false;
  // The last row left the x density at 0, with which the next light would not be drawn.
  density = OdGePoint2d(1.0, 1.0);
  OdDbLightPtr loose = OdDbLight::createObject();
  loose->setLightType(2);
  EXPECT_EQ(1, countLinesStarting(drawn(loose.get()), "circle "));
}
}  // namespace lightGlyphTestFile
}  // namespace
