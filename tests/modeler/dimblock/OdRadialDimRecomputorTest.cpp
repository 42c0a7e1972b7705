// Radius and diameter dimensions rebuilt in a new drawing: the prefix of the measurement, the
// centre mark and centre lines, the forced inner line, ticks, the leader length turned into a
// text position, the extension arc, suppressed dimension lines and a zero radius.
#include <gtest/gtest.h>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/dimensions/OdDbDiametricDimension.h"
#include "database/dimensions/OdDbDimensionRecomputePE.h"
#include "database/dimensions/OdDbRadialDimension.h"
#include "database/dimensions/OdDbRadialDimensionLarge.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPoint.h"
#include "database/entities/OdDbSolid.h"
#include "database/filing/OdResBuf.h"
#include "database/text/OdDbMText.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "tests/modeler/dimblock/dimblockTestSupport.h"

namespace {

// Radius, diameter and jogged radius dimensions are placed in a new drawing, rebuilt, and compared
// with coordinates worked out by hand. One fixture offers helpers that make a dimension for each
// case; the other sets up a single jogged dimension for all its tests. Overrides go on before
// odDimRecomputeBlock, and the block is read after it. The rebuild also writes to the dimension
// itself, such as its measurement and text position. The expected numbers rest on the drawing's
// defaults, an arrowhead of 0.18 and a centre mark of 0.09.
const double kTurnHalf = 3.14159265358979323846;

// Holds no dimension of its own: the helpers add one to model space and return it not yet rebuilt,
// so a test can still change overrides, user text or extended data.
class RadialRecomputeTest : public DimBlockDrawingTest
{
protected:
  // A radius dimension of the circle about the origin through the chord point, in model space.
  OdDbRadialDimensionPtr addRadius(const OdGePoint3d& chord)
  {
    OdDbRadialDimensionPtr dim = OdDbRadialDimension::createObject();
    dim->setDatabaseDefaults(db.get());
    // With the centre fixed at the origin, the radius is the chord point's distance from it: (3,
    // 4) gives 5 and the direction (0.6, 0.8).
    dim->setCenter(OdGePoint3d(0, 0, 0));
    dim->setChordPoint(chord);
    appendToModelSpace(dim.get());
    return dim;
  }

  // Takes the two ends of the diameter; no centre is given, so the rebuild has to find it halfway
  // between them.
  OdDbDiametricDimensionPtr addDiameter(const OdGePoint3d& chord, const OdGePoint3d& farChord)
  {
    OdDbDiametricDimensionPtr dim = OdDbDiametricDimension::createObject();
    dim->setDatabaseDefaults(db.get());
    dim->setChordPoint(chord);
    dim->setFarChordPoint(farChord);
    appendToModelSpace(dim.get());
    return dim;
  }

  void appendToModelSpace(OdDbEntity* entity) { appendToModelSpaceOf(db.get(), entity); }

  template <class T>
  static std::vector<OdSmartPtr<T>> entitiesOf(const OdDbDimension* dim)
  {
    return dimBlockEntities<T>(dim);
  }

  // Whether the block holds a line between the two points (either way round).
  static bool hasLine(const OdDbDimension* dim, const OdGePoint3d& a, const OdGePoint3d& b)
  {
    // A match shows that the line is there, not that it is the only one. Tests that care about
    // surplus lines count them with entitiesOf.
    for (const OdDbLinePtr& line : entitiesOf<OdDbLine>(dim))
      if ((near(a, line->startPoint()) && near(b, line->endPoint())) ||
          (near(b, line->startPoint()) && near(a, line->endPoint())))
        return true;
    return false;
  }

  static std::string textOf(const OdDbDimension* dim)
  {
    std::vector<OdDbMTextPtr> texts = entitiesOf<OdDbMText>(dim);
    // Any count but one gives a string with that count, which fails the comparison and shows what
    // the block held.
    return texts.size() == 1 ? to_utf8(texts[0]->contents()) : std::string("(texts: ") +
                                                                    std::to_string(texts.size()) + ")";
  }

  // The extension-arc values in the dimension's extended data.
  void setExtArc(OdDbDimension* dim, double start, double end)
  {
    // Extended data is accepted only under an application name registered in the drawing, so this
    // comes before setXData.
    db->newRegApp(OD_T("ACAD_DSTYLE_DIMRADIAL_EXTENSION"));
    // Group 1001 carries the application name and must head the chain; the values after it belong
    // to that name.
    OdResBufPtr head = OdResBuf::newRb(1001);
    head->setString(OD_T("ACAD_DSTYLE_DIMRADIAL_EXTENSION"));
    // The tail of the chain: each append links the new buffer behind it and moves it on, while
    // head keeps the start for setXData.
    OdResBufPtr last = head;
    auto append = [&last](OdResBufPtr rb) {
      last->setNext(rb.get());
      last = rb;
    };
    // Each value follows an integer key that names it, so the chain reads 388, start, 390, end.
    // The keys are 1070 integers and the angles 1040 reals.
    for (const auto& [tag, value] : {std::make_pair(388, start), std::make_pair(390, end)}) {
      OdResBufPtr key = OdResBuf::newRb(1070);
      key->setInt16(OdInt16(tag));
      append(key);
      OdResBufPtr real = OdResBuf::newRb(1040);
      real->setDouble(value);
      append(real);
    }
    // The last pair stands outside the loop because its value is an integer too, not a real.
    OdResBufPtr key = OdResBuf::newRb(1070), flag = OdResBuf::newRb(1070);
    key->setInt16(387);
    flag->setInt16(1);
    append(key);
    append(flag);
    // A failure here leaves this helper only; the calling test carries on.
    ASSERT_EQ(eOk, dim->setXData(head.get()));
  }
};

TEST_F(RadialRecomputeTest, RadiusOutsideWithPrefixCentreMarkAndDefinitionPoints)
{
  OdDbRadialDimensionPtr dim = addRadius(OdGePoint3d(3, 4, 0));
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  EXPECT_DOUBLE_EQ(5.0, dim->measurement());
  // The R is put before the number by the rebuild, as the dimension has no user text.
  EXPECT_EQ("\\A1;R5.0000", textOf(dim.get()));
  // DIMCEN 0.09: two lines 0.18 long through the centre, along X and Y.
  EXPECT_TRUE(hasLine(dim.get(), OdGePoint3d(-0.09, 0, 0), OdGePoint3d(0.09, 0, 0)));
  EXPECT_TRUE(hasLine(dim.get(), OdGePoint3d(0, -0.09, 0), OdGePoint3d(0, 0.09, 0)));
  // The leader starts an arrowhead length beyond the chord point, along the radius.
  const OdGeVector3d dir(0.6, 0.8, 0);
  // One arrowhead length is left for the solid and the line covers the next: from (3.108, 4.144)
  // to (3.216, 4.288).
  EXPECT_TRUE(hasLine(dim.get(), OdGePoint3d(3, 4, 0) + dir * 0.18, OdGePoint3d(3, 4, 0) + dir * 0.36));
  // One arrowhead, at the chord point.
  std::vector<OdDbSolidPtr> solids = entitiesOf<OdDbSolid>(dim.get());
  ASSERT_EQ(1u, solids.size());
  // Corner 2 of the solid is the arrow's tip, which touches the circle.
  EXPECT_TRUE(near(OdGePoint3d(3, 4, 0), solids[0]->getPointAt(2)));
  std::vector<OdDbPointPtr> points = entitiesOf<OdDbPoint>(dim.get());
  ASSERT_EQ(2u, points.size());
  // The order of the points is part of the check: chord point first, then centre.
  EXPECT_TRUE(near(OdGePoint3d(3, 4, 0), points[0]->position()));
  EXPECT_TRUE(near(OdGePoint3d(0, 0, 0), points[1]->position()));
  // The text lies outside the circle, beyond the chord point.
  EXPECT_GT(OdGePoint3d(0, 0, 0).distanceTo(dim->textPosition()), 5.0);
}

TEST_F(RadialRecomputeTest, NegativeCentreMarkAddsFourCentreLines)
{
  OdDbRadialDimensionPtr dim = addRadius(OdGePoint3d(3, 4, 0));
  // The sign asks for the centre lines, while the size of the mark stays 0.09. The lines thus run
  // from 2 * 0.09 = 0.18 to 5 + 0.09 = 5.09.
  dim->setDimcen(-0.09);
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  EXPECT_TRUE(hasLine(dim.get(), OdGePoint3d(-0.09, 0, 0), OdGePoint3d(0.09, 0, 0)));
  // From twice the mark size off the centre to the mark size beyond the circle.
  EXPECT_TRUE(hasLine(dim.get(), OdGePoint3d(0.18, 0, 0), OdGePoint3d(5.09, 0, 0)));
  EXPECT_TRUE(hasLine(dim.get(), OdGePoint3d(-0.18, 0, 0), OdGePoint3d(-5.09, 0, 0)));
  EXPECT_TRUE(hasLine(dim.get(), OdGePoint3d(0, 0.18, 0), OdGePoint3d(0, 5.09, 0)));
  EXPECT_TRUE(hasLine(dim.get(), OdGePoint3d(0, -0.18, 0), OdGePoint3d(0, -5.09, 0)));
}

TEST_F(RadialRecomputeTest, ForcedInnerLineReplacesTheCentreMark)
{
  OdDbRadialDimensionPtr dim = addRadius(OdGePoint3d(3, 4, 0));
  // The dimension line is now drawn through to the centre, from (0, 0) to (3, 4), and the mark has
  // to give way to it.
  dim->setDimtofl(true);
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  EXPECT_FALSE(hasLine(dim.get(), OdGePoint3d(-0.09, 0, 0), OdGePoint3d(0.09, 0, 0)));
  EXPECT_TRUE(hasLine(dim.get(), OdGePoint3d(0, 0, 0), OdGePoint3d(3, 4, 0)));
}

TEST_F(RadialRecomputeTest, UserTextPlacingTheValueGetsNoPrefix)
{
  OdDbRadialDimensionPtr dim = addRadius(OdGePoint3d(3, 4, 0));
  // User text that holds the value mark gets the bare number, so the writer decides what stands in
  // front of it.
  dim->setDimensionText(OD_T("<> max"));
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  EXPECT_EQ("\\A1;5.0000 max", textOf(dim.get()));
  // Emptying the text on the same dimension brings the R back, so nothing of the earlier text may
  // survive a rebuild.
  dim->setDimensionText(OD_T(""));
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  EXPECT_EQ("\\A1;R5.0000", textOf(dim.get()));
}

TEST_F(RadialRecomputeTest, DiameterHasTheDiameterPrefixAndItsCentreMidway)
{
  // The ends lie at 5 and -5 on the X axis, so the measurement is 10 and the centre mark is
  // expected about the origin.
  OdDbDiametricDimensionPtr dim = addDiameter(OdGePoint3d(5, 0, 0), OdGePoint3d(-5, 0, 0));
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  EXPECT_DOUBLE_EQ(10.0, dim->measurement());
  EXPECT_EQ("\\A1;%%c10.0000", textOf(dim.get()));
  EXPECT_TRUE(hasLine(dim.get(), OdGePoint3d(0, -0.09, 0), OdGePoint3d(0, 0.09, 0)));
  std::vector<OdDbPointPtr> points = entitiesOf<OdDbPoint>(dim.get());
  // The points are the two ends of the diameter; the centre gets none, unlike with a radius.
  ASSERT_EQ(2u, points.size());
  EXPECT_TRUE(near(OdGePoint3d(5, 0, 0), points[0]->position()));
  EXPECT_TRUE(near(OdGePoint3d(-5, 0, 0), points[1]->position()));
}

TEST_F(RadialRecomputeTest, ChordPointOnTheCentreStillBuilds)
{
  // With centre and chord point in one place there is no radius direction to follow. The rebuild
  // must still succeed, write a zero and place both points.
  OdDbRadialDimensionPtr dim = addRadius(OdGePoint3d(0, 0, 0));
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  EXPECT_DOUBLE_EQ(0.0, dim->measurement());
  EXPECT_EQ("\\A1;R0.0000", textOf(dim.get()));
  EXPECT_EQ(2u, entitiesOf<OdDbPoint>(dim.get()).size());
}

TEST_F(RadialRecomputeTest, TicksAreTurnedAnEighthTurnFromTheArrowDirection)
{
  OdDbRadialDimensionPtr dim = addRadius(OdGePoint3d(5, 0, 0));
  // A tick size above zero replaces the filled arrowhead by a slanted line, so no solid may be
  // left.
  dim->setDimtsz(0.1);
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  EXPECT_TRUE(entitiesOf<OdDbSolid>(dim.get()).empty());
  // Half length DIMTSZ / cos 45 degrees about the chord point, at 45 degrees.
  const double h = 0.1 / std::cos(kTurnHalf / 4) * std::cos(kTurnHalf / 4);
  // The two cosines cancel, so h is 0.1: the tick runs from (4.9, -0.1) to (5.1, 0.1) or along the
  // other diagonal, and either slant passes.
  EXPECT_TRUE(hasLine(dim.get(), OdGePoint3d(5 - h, -h, 0), OdGePoint3d(5 + h, h, 0)) ||
              hasLine(dim.get(), OdGePoint3d(5 - h, h, 0), OdGePoint3d(5 + h, -h, 0)));
}

TEST_F(RadialRecomputeTest, LeaderLengthBecomesAMovedTextPosition)
{
  OdDbRadialDimensionPtr dim = addRadius(OdGePoint3d(3, 4, 0));
  dim->setLeaderLength(2.0);
  // The text must start at its default position, otherwise the check after the rebuild would not
  // show that the rebuild moved it.
  ASSERT_TRUE(dim->isUsingDefaultTextPosition());
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  EXPECT_FALSE(dim->isUsingDefaultTextPosition());
  // The length is used up by the rebuild: it reads zero afterwards and the text position holds its
  // effect.
  EXPECT_DOUBLE_EQ(0.0, dim->leaderLength());
  // The leader end lies 2 along the radius beyond the chord point; a sideways shift by half
  // the text width leaves its height alone.
  EXPECT_NEAR(4.0 + 0.8 * 2.0, dim->textPosition().y, 1e-9);
  EXPECT_GT(dim->textPosition().x, 3.0 + 0.6 * 2.0);
}

TEST_F(RadialRecomputeTest, ExtensionArcReachesTheChordPointAndAnglesStayInOneTurn)
{
  OdDbRadialDimensionPtr dim = addRadius(OdGePoint3d(0, 5, 0));
  // Both angles are given one full turn too high and mean 0.1 and 0.5. The chord point at (0, 5)
  // lies at about 1.571, beyond the end of that arc, so an extension is needed.
  setExtArc(dim.get(), 2 * kTurnHalf + 0.1, 2 * kTurnHalf + 0.5);
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  std::vector<OdDbArcPtr> arcs = entitiesOf<OdDbArc>(dim.get());
  ASSERT_EQ(1u, arcs.size());
  EXPECT_TRUE(near(OdGePoint3d(0, 0, 0), arcs[0]->center()));
  EXPECT_DOUBLE_EQ(5.0, arcs[0]->radius());
  // Both angles must come back within one turn although the stored values exceed it.
  EXPECT_LT(arcs[0]->startAngle(), 2 * kTurnHalf);
  EXPECT_LT(arcs[0]->endAngle(), 2 * kTurnHalf);
  // The arc runs from the measured arc's end towards the chord point at a quarter turn.
  EXPECT_GT(arcs[0]->endAngle(), kTurnHalf / 2);
}

TEST_F(RadialRecomputeTest, SuppressedDimensionLineOfARadiusKeepsTextPointsAndMark)
{
  OdDbRadialDimensionPtr dim = addRadius(OdGePoint3d(3, 4, 0));
  // For a plain radius this one override takes away both arrowhead and leader.
  dim->setDimsd2(true);
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  EXPECT_TRUE(entitiesOf<OdDbSolid>(dim.get()).empty());
  EXPECT_EQ(2u, entitiesOf<OdDbLine>(dim.get()).size());  // the centre mark alone
  EXPECT_EQ(1u, entitiesOf<OdDbMText>(dim.get()).size());
  EXPECT_EQ(2u, entitiesOf<OdDbPoint>(dim.get()).size());
}

}  // namespace

namespace {

class JoggedRadiusRecomputeTest : public DimBlockDrawingTest
{
protected:
  // Each test gets a fresh dimension with the same geometry, so the coordinates worked out for the
  // jog hold in all of them unless an override changes the layout.
  void SetUp() override
  {
    DimBlockDrawingTest::SetUp();
    // Radius 10 about the origin, measured at (10, 0); the dimension line starts at (5, -3).
    dim = OdDbRadialDimensionLarge::createObject();
    dim->setDatabaseDefaults(db.get());
    dim->setCenter(OdGePoint3d(0, 0, 0));
    dim->setChordPoint(OdGePoint3d(10, 0, 0));
    dim->setOverrideCenter(OdGePoint3d(5, -3, 0));
    // The jog point is the middle of the slanted piece: halfway between (5.5, 0) and (8.5, -3)
    // lies (7, -1.5).
    dim->setJogPoint(OdGePoint3d(7, -1.5, 0));
    appendToModelSpaceOf(db.get(), dim.get());
  }

  template <class T>
  std::vector<OdSmartPtr<T>> entitiesOf() const
  {
    return dimBlockEntities<T>(dim.get());
  }

  // Already in model space when a test starts, but not rebuilt yet.
  OdDbRadialDimensionLargePtr dim;
};

TEST_F(JoggedRadiusRecomputeTest, JogAtFortyFiveDegreesAndTheChordSegmentBrokenAtTheText)
{
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  // The measurement is the distance from the true centre, 10, and not from the override centre
  // where the drawn line begins.
  EXPECT_DOUBLE_EQ(10.0, dim->measurement());
  std::vector<OdDbMTextPtr> texts = entitiesOf<OdDbMText>();
  ASSERT_EQ(1u, texts.size());
  EXPECT_EQ("\\A1;R10.0000", to_utf8(texts[0]->contents()));
  // Midway between the arrow tail (DIMASZ before the chord point) and the jog end (5.5, 0).
  EXPECT_TRUE(near(OdGePoint3d(10 - 2.34, 0, 0), texts[0]->location()));
  std::vector<OdDbLinePtr> lines = entitiesOf<OdDbLine>();
  // The lines come in a fixed order: the piece from the override centre, the jog, then the two
  // parts of the chord segment. The indexes below rely on it.
  ASSERT_EQ(4u, lines.size());
  EXPECT_TRUE(near(OdGePoint3d(5, -3, 0), lines[0]->startPoint()));
  EXPECT_TRUE(near(OdGePoint3d(8.5, -3, 0), lines[0]->endPoint()));
  // The jog spans 3 in height, so at 45 degrees it also spans 3 in width, from 5.5 to 8.5.
  EXPECT_TRUE(near(OdGePoint3d(5.5, 0, 0), lines[1]->startPoint()));
  EXPECT_TRUE(near(OdGePoint3d(8.5, -3, 0), lines[1]->endPoint()));
  // The chord segment in two parts about the text box.
  EXPECT_TRUE(near(OdGePoint3d(5.5, 0, 0), lines[2]->startPoint()));
  // The text's middle is at (5.5 + 9.82) / 2 = 7.66, so one part has to end before it and the
  // other start after it.
  EXPECT_LT(lines[2]->endPoint().x, 7.66);
  EXPECT_GT(lines[3]->startPoint().x, 7.66);
  // The second part stops at the arrow's tail, 10 - 0.18 = 9.82, and the solid fills the rest up
  // to the circle.
  EXPECT_TRUE(near(OdGePoint3d(9.82, 0, 0), lines[3]->endPoint()));
  std::vector<OdDbSolidPtr> solids = entitiesOf<OdDbSolid>();
  ASSERT_EQ(1u, solids.size());
  EXPECT_TRUE(near(OdGePoint3d(10, 0, 0), solids[0]->getPointAt(2)));
  std::vector<OdDbPointPtr> points = entitiesOf<OdDbPoint>();
  ASSERT_EQ(3u, points.size());
  // Chord point, override centre and jog point are marked in this order; the true centre at the
  // origin gets no point.
  EXPECT_TRUE(near(OdGePoint3d(10, 0, 0), points[0]->position()));
  EXPECT_TRUE(near(OdGePoint3d(5, -3, 0), points[1]->position()));
  EXPECT_TRUE(near(OdGePoint3d(7, -1.5, 0), points[2]->position()));
}

TEST_F(JoggedRadiusRecomputeTest, AlignedTextAboveLeavesTheChordSegmentWhole)
{
  // The text now runs parallel to the line and sits above it, so the chord segment needs no gap
  // and the count drops from four lines to three.
  dim->setDimtad(1);
  dim->setDimtih(false);
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  std::vector<OdDbLinePtr> lines = entitiesOf<OdDbLine>();
  ASSERT_EQ(3u, lines.size());
  EXPECT_TRUE(near(OdGePoint3d(5.5, 0, 0), lines[2]->startPoint()));
  EXPECT_TRUE(near(OdGePoint3d(9.82, 0, 0), lines[2]->endPoint()));
  std::vector<OdDbMTextPtr> texts = entitiesOf<OdDbMText>();
  ASSERT_EQ(1u, texts.size());
  // The line lies at y = 0, so this shows the text clear of it, on the upper side.
  EXPECT_GT(texts[0]->location().y, 0.09);
}

TEST_F(JoggedRadiusRecomputeTest, TheValueMarkTakesTheRadiusLetterAway)
{
  // The same rule as for a plain radius: text that places the value itself gets no R.
  dim->setDimensionText(OD_T("<> max"));
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  EXPECT_EQ("\\A1;10.0000 max", to_utf8(entitiesOf<OdDbMText>()[0]->contents()));
}

TEST_F(JoggedRadiusRecomputeTest, FirstSuppressionDropsTheArrowheadButNotTheLine)
{
  // Both suppressions are on, and still just the arrowhead goes: all four lines remain, where a
  // plain radius loses its leader to the second one alone.
  dim->setDimsd1(true);
  dim->setDimsd2(true);
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  EXPECT_TRUE(entitiesOf<OdDbSolid>().empty());
  EXPECT_EQ(4u, entitiesOf<OdDbLine>().size());
}

}  // namespace
