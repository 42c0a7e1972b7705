/*
 * Draws characters of a small font built in memory and checks the geometry, the advance and the
 * underline and overline that come out. A font takes two routes: emitCharGeometry into a conveyor
 * sink, and drawChar into a draw context. Sink and Draw record both as lists of the same Call
 * type, so the results can be compared with each other and with fixed numbers. Setting the
 * context's regeneration type switches drawChar to its extents form.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fonts/shx/OdShxFont.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/conveyor/OdGiEmptyGeometry.h"
#include "graphics/gi/OdGiFastExtCalc.h"
#include "tests/fonts/FontTestSupport.h"

namespace {
// One recorded call. The radius is filled for circles only. Arcs arrive without a normal, so their
// normalZ is simply set to true, and the marker of arcs and circles is a fixed -1.
struct Call
{
  std::string kind;
  std::vector<OdGePoint3d> points;
  double radius = 0;
  bool normalZ = false;
  int marker = 0;
};

// A conveyor sink that keeps what the font emits.
class Sink : public OdGiEmptyGeometry
{
public:
  std::vector<Call> calls;
  void emitPolyline(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d* normal, const OdGeVector3d* extrusion,
                    OdGsMarker marker) override
  {
    // A glyph must come out flat; an extrusion would give it thickness.
    EXPECT_EQ(extrusion, nullptr);
    // The points are copied because the pointer is the caller's buffer and need not hold after the
    // call. A missing normal is recorded as false.
    calls.push_back({"polyline", std::vector<OdGePoint3d>(p, p + n), 0, normal && *normal == OdGeVector3d::kZAxis,
                     int(marker)});
  }
  void emitArcThroughPoints(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, OdGiArcType type,
                            const OdGeVector3d* extrusion) override
  {
    EXPECT_EQ(type, kOdGiArcSimple);
    EXPECT_EQ(extrusion, nullptr);
    calls.push_back({"arc", {a, b, c}, 0, true, -1});
  }
  void emitCircle(const OdGePoint3d& center, double r, const OdGeVector3d& normal, const OdGeVector3d* e) override
  {
    EXPECT_EQ(e, nullptr);
    calls.push_back({"circle", {center}, r, normal == OdGeVector3d::kZAxis, -1});
  }
};

// A draw context that records the geometry interface's calls; the regeneration type is the
// test's (the extents type makes the font emit box diagonals only).
class Draw : public OdGiFastExtCalc
{
public:
  OdGiRegenType type = kOdGiStandardDisplay;
  std::vector<Call> calls;
  OdGiRegenType regenType() const override { return type; }
  void polyline(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d* normal, OdGsMarker marker) override
  {
    calls.push_back({"polyline", std::vector<OdGePoint3d>(p, p + n), 0, normal && *normal == OdGeVector3d::kZAxis,
                     int(marker)});
  }
  void circularArc(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, OdGiArcType) override
  {
    calls.push_back({"arc", {a, b, c}, 0, true, -1});
  }
  void circle(const OdGePoint3d& center, double r, const OdGeVector3d& normal) override
  {
    calls.push_back({"circle", {center}, r, normal == OdGeVector3d::kZAxis, -1});
  }
};

// Code 65 moves by (0,1), (0,10), (5,0) and (5,0), the circle returning to its start, which makes
// an advance of (10,11). Code 66 advances by 10 and draws nothing, and code 63 advances by 3. The
// tests tell the glyphs apart by these advances.
OdSmartPtr<OdFont> drawFont()
{
  // Code 65: a vector, a half circle and a full circle; 66 a pen-up move; 63 the fallback.
  return loadFontBytes(buildShapesFile({{0, "info", {10, 2, 0}},
                                        {63, "q", {0x30}},
                                        {65, "A", {0x14, 12, 0, 10, 127, 2, 8, 5, 0, 1, 10, 1, 0x00, 2, 8, 5, 0}},
                                        {66, "sp", {2, 8, 10, 0}}}));
}

// A tracking factor of 1 leaves the advance as the glyph gives it.
OdCharDrawProps props(OdUInt16 flags, double tracking = 1.0)
{
  OdCharDrawProps p;
  p.flags = flags;
  p.trackingFactor = tracking;
  return p;
}

// Joins the kinds in call order, each followed by a space, so expected strings end with a space as
// well.
std::string kinds(const std::vector<Call>& calls)
{
  std::string s;
  for (const Call& c : calls) s += c.kind + " ";
  return s;
}
}  // namespace

TEST(OdShxFontDraw, EmitsContoursArcsCirclesThenLines)
{
  OdSmartPtr<OdFont> font = drawFont();
  Sink sink;
  OdGePoint2d advance;
  ASSERT_EQ(font->emitCharGeometry(65, advance, &sink, props(OdCharDrawProps::kUnderline | OdCharDrawProps::kOverline)),
            eOk);
  // The pen-up moves leave no trace. The glyph takes calls 0 to 2, which puts the underline at
  // index 3 and the overline at 4.
  EXPECT_EQ(kinds(sink.calls), "polyline arc circle polyline polyline ");
  for (const Call& c : sink.calls) {
    // Says something about polylines and circles; for arcs the recorder sets the value itself.
    EXPECT_TRUE(c.normalZ) << c.kind;
    for (const OdGePoint3d& p : c.points) EXPECT_EQ(p.z, 0.0);
    if (c.kind == "polyline") {
      EXPECT_EQ(c.marker, -1);
    }
  }
  EXPECT_EQ(advance.x, 10.0);
  // Underline then overline, from -0.15 * above for the advance's length.
  const Call& under = sink.calls[3];
  EXPECT_NEAR(under.points[0].x, -1.5, 1e-12);
  EXPECT_NEAR(under.points[0].y, -2.0, 1e-12);
  // The start of -1.5 plus the advance of 10.
  EXPECT_NEAR(under.points[1].x, 8.5, 1e-12);
  EXPECT_NEAR(sink.calls[4].points[0].y, 12.0, 1e-12);
}

TEST(OdShxFontDraw, TrackingAndMissingCharacters)
{
  OdSmartPtr<OdFont> font = drawFont();
  OdGePoint2d advance;
  // A null geometry is allowed: nothing is emitted, but the advance is still worked out, here 10 *
  // 1.5 = 15.
  EXPECT_EQ(font->emitCharGeometry(65, advance, nullptr, props(0, 1.5)), eOk);
  EXPECT_EQ(advance.x, 15.0);
  EXPECT_EQ(advance.y, 11.0);  // tracking leaves y alone
  // A missing code draws the question mark's glyph.
  EXPECT_EQ(font->emitCharGeometry(90, advance, nullptr, props(0)), eOk);
  // 3 is the advance of code 63, which shows that the question mark stood in for code 90.
  EXPECT_EQ(advance.x, 3.0);
  // Code 0: not found, advance 0, the persistent scale reset.
  advance.set(7, 7);
  EXPECT_EQ(font->emitCharGeometry(0, advance, nullptr, props(0)), eCharacterNotFound);
  EXPECT_EQ(advance.x, 0.0);
  EXPECT_EQ(advance.y, 0.0);
  Draw draw;
  EXPECT_EQ(font->drawChar(0, advance, &draw, props(0)), eCharacterNotFound);
  EXPECT_TRUE(draw.calls.empty());

  // Without a code 63 there is nothing to fall back on, so the missing character is reported.
  OdSmartPtr<OdFont> bare = loadFontBytes(buildShapesFile({{65, "A", {0x14}}}));
  EXPECT_EQ(bare->emitCharGeometry(90, advance, nullptr, props(0)), eCharacterNotFound);
  // measureChar keeps the caller's advance when there is no glyph, then applies tracking.
  advance.set(2, 1);
  bare->measureChar(90, advance, nullptr, nullptr, props(0, 1.5));
  // The caller's 2 times the tracking of 1.5; y stays at the caller's 1.
  EXPECT_EQ(advance.x, 3.0);
  EXPECT_EQ(advance.y, 1.0);
}

TEST(OdShxFontDraw, DrawContextGetsTheSameGeometry)
{
  OdSmartPtr<OdFont> font = drawFont();
  Draw draw;
  Sink sink;
  OdGePoint2d a1, a2;
  font->drawChar(65, a1, &draw, props(OdCharDrawProps::kUnderline));
  font->emitCharGeometry(65, a2, &sink, props(OdCharDrawProps::kUnderline));
  EXPECT_EQ(kinds(draw.calls), kinds(sink.calls));
  // Stops the test on a mismatch, as the loop indexes both lists with the same i.
  ASSERT_EQ(draw.calls.size(), sink.calls.size());
  for (size_t i = 0; i < draw.calls.size(); ++i)
    for (size_t k = 0; k < draw.calls[i].points.size(); ++k)
      EXPECT_TRUE(draw.calls[i].points[k].isEqualTo(sink.calls[i].points[k])) << i;
  EXPECT_EQ(a1.x, a2.x);
}

TEST(OdShxFontDraw, ExtentsPassEmitsTheBoxDiagonalOnly)
{
  OdSmartPtr<OdFont> font = drawFont();
  Draw draw;
  // In this mode one polyline from the lowest to the highest corner of the glyph's box replaces
  // the contour, arc and circle.
  draw.type = kOdGiForExtents;
  OdGePoint2d advance;
  font->drawChar(65, advance, &draw, props(0));
  ASSERT_EQ(kinds(draw.calls), "polyline ");
  // Asked for with the same props as the drawing, so that both speak of the same glyph.
  const OdShxGlyph* g = shx(font)->getGlyph(65, props(0), false);
  EXPECT_EQ(draw.calls[0].points[0].x, g->boxMin.x);
  EXPECT_EQ(draw.calls[0].points[1].y, g->boxMax.y);

  // Into the real extents calculator: the box of the glyph.
  OdGiFastExtCalc calc;
  // The diagonal is enough only if a real calculator arrives at the glyph's own box, which is
  // checked here.
  font->drawChar(65, advance, &calc, props(0));
  OdGeExtents3d ext;
  calc.getExtents(ext);
  EXPECT_NEAR(ext.minPoint().x, g->boxMin.x, 1e-12);
  EXPECT_NEAR(ext.maxPoint().y, g->boxMax.y, 1e-12);

  // A blank: no diagonal; each line sets the y of one end only.
  Draw blank;
  blank.type = kOdGiForExtents;
  font->drawChar(66, advance, &blank, props(OdCharDrawProps::kUnderline | OdCharDrawProps::kOverline));
  ASSERT_EQ(kinds(blank.calls), "polyline polyline ");
  // Both ends start at y 0. The underline sets the first to -2, giving (-2, 0); the overline then
  // sets the second to 12 and keeps the first, giving (-2, 12).
  EXPECT_EQ(blank.calls[0].points[0].y, -2.0);
  EXPECT_EQ(blank.calls[0].points[1].y, 0.0);
  EXPECT_EQ(blank.calls[1].points[0].y, -2.0);
  EXPECT_EQ(blank.calls[1].points[1].y, 12.0);
}

TEST(OdShxFontDraw, MeasureFillsTheLineBuffers)
{
  OdSmartPtr<OdFont> font = drawFont();
  OdGePoint2d advance;
  OdGePoint3d over[2], under[2];
  // The overline buffer comes before the underline buffer, and each needs room for two points. The
  // values match those emitted for the same character.
  font->measureChar(65, advance, over, under, props(OdCharDrawProps::kUnderline | OdCharDrawProps::kOverline));
  EXPECT_EQ(advance.x, 10.0);
  EXPECT_NEAR(under[0].x, -1.5, 1e-12);
  EXPECT_NEAR(under[1].x, 8.5, 1e-12);
  EXPECT_NEAR(under[1].y, -2.0, 1e-12);
  EXPECT_NEAR(over[0].y, 12.0, 1e-12);
  // Follows from the third information byte of the font, which is 0.
  EXPECT_FALSE(font->supportsVertical());
}
