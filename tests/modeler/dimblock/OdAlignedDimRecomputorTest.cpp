// Linear dimensions rebuilt in a new drawing: the block of a rotated and of an aligned
// dimension, the handles kept over a second rebuild, the measurement, and degenerate input.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/dimensions/OdDbAlignedDimension.h"
#include "database/dimensions/OdDbDimensionRecomputePE.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPoint.h"
#include "database/entities/OdDbSolid.h"
#include "database/filing/OdResBuf.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/text/OdDbMText.h"
#include "geometry/OdGeExtents3d.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "runtime/OdError.h"
#include "tests/modeler/dimblock/dimblockTestSupport.h"

namespace {

const double kPi = 3.14159265358979323846;

// The tests share one pattern: a dimension is set up and appended to model space,
// odDimRecomputeBlock rebuilds its block, and the block's entities are then compared by kind,
// order and coordinates. Expectations index into the block, so lines[2] or points[2] relies on the
// order in which the recompute writes the entities.
class LinearRecomputeTest : public DimBlockDrawingTest
{
protected:
  // A rotated dimension of the points at rotation 0, in model space, open for write.
  OdDbRotatedDimensionPtr addRotated(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& line)
  {
    // The dimension is returned still open, so a test can go on changing rotation, text or style
    // overrides before it calls the recompute. Nothing here builds the block.
    OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
    dim->setDatabaseDefaults(db.get());
    dim->setXLine1Point(p1);
    dim->setXLine2Point(p2);
    dim->setDimLinePoint(line);
    appendToModelSpace(dim.get());
    return dim;
  }

  void appendToModelSpace(OdDbEntity* entity) { appendToModelSpaceOf(db.get(), entity); }

  // The kinds of the block's entities in order ("line", "solid", "insert", "mtext", "point").
  static std::vector<std::string> kinds(const OdDbDimension* dim)
  {
    // A dimension whose block cannot be opened gives an empty list, the same as an empty block, so
    // a test that wants a block has to check that the list is not empty.
    std::vector<std::string> out;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(dim->blockId().openObject().get());
    if (block.isNull()) return out;
    for (OdDbObjectIteratorPtr it = block->createEntityIterator(); !it->done(); it->step()) {
      OdDbEntityPtr e = it->entity();
      // Entities are told apart by trial casts, the first that succeeds naming the kind. Anything
      // else is listed as "other" instead of being skipped, so an unexpected entity breaks the
      // comparison of the whole list.
      if (!OdDbLine::castFrom(e.get()).isNull())
        out.push_back("line");
      else if (!OdDbSolid::castFrom(e.get()).isNull())
        out.push_back("solid");
      else if (!OdDbBlockReference::castFrom(e.get()).isNull())
        out.push_back("insert");
      else if (!OdDbMText::castFrom(e.get()).isNull())
        out.push_back("mtext");
      else if (!OdDbPoint::castFrom(e.get()).isNull())
        out.push_back("point");
      else
        out.push_back("other");
    }
    return out;
  }

  template <class T>
  static std::vector<OdSmartPtr<T>> entitiesOf(const OdDbDimension* dim)
  {
    return dimBlockEntities<T>(dim);
  }
};

TEST_F(LinearRecomputeTest, RotatedDimensionGetsExtensionLinesArrowsTextAndDefinitionPoints)
{
  // At rotation 0 the y of the third point sets the height of the dimension line. Its x of 3 lies
  // off both extension lines on purpose: the recompute has to move the point, which the check on
  // dimLinePoint below shows.
  OdDbRotatedDimensionPtr dim = addRotated(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(3, 5, 0));
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  // Imperial defaults: DIMTAD 0 breaks the dimension line at the text, closed filled arrows.
  EXPECT_EQ((std::vector<std::string>{"line", "line", "line", "line", "solid", "solid", "mtext", "point", "point",
                                      "point"}),
            kinds(dim.get()));
  std::vector<OdDbLinePtr> lines = entitiesOf<OdDbLine>(dim.get());
  ASSERT_EQ(4u, lines.size());
  // An extension line leaves a gap of 0.0625 at the measured point and runs 0.18 past the
  // dimension line: from y 0.0625 to 5 + 0.18 = 5.18.
  EXPECT_TRUE(near(OdGePoint3d(0, 0.0625, 0), lines[0]->startPoint()));
  EXPECT_TRUE(near(OdGePoint3d(0, 5.18, 0), lines[0]->endPoint()));
  EXPECT_TRUE(near(OdGePoint3d(10, 0.0625, 0), lines[1]->startPoint()));
  EXPECT_TRUE(near(OdGePoint3d(10, 5.18, 0), lines[1]->endPoint()));
  // The two halves start behind the arrowheads and stop at the text, symmetric about its centre.
  EXPECT_TRUE(near(OdGePoint3d(0.18, 5, 0), lines[2]->startPoint()));
  // The second half is drawn inwards from the right arrowhead, 10 - 0.18 = 9.82. Where the halves
  // stop depends on the text's width, so the next check compares their distances from x 5 and
  // needs no font measure.
  EXPECT_TRUE(near(OdGePoint3d(9.82, 5, 0), lines[3]->startPoint()));
  EXPECT_NEAR(5.0 - lines[2]->endPoint().x, lines[3]->endPoint().x - 5.0, 1e-9);
  EXPECT_LT(lines[2]->endPoint().x, 5.0);
  std::vector<OdDbSolidPtr> arrows = entitiesOf<OdDbSolid>(dim.get());
  // Corner 2 of the solid is the arrow's tip, on the extension line. Corner 0 is at its back, one
  // arrow length of 0.18 along the line and a sixth of that, 0.03, to the side.
  EXPECT_TRUE(near(OdGePoint3d(0, 5, 0), arrows[0]->getPointAt(2)));
  EXPECT_TRUE(near(OdGePoint3d(0.18, 5.03, 0), arrows[0]->getPointAt(0)));
  EXPECT_TRUE(near(OdGePoint3d(10, 5, 0), arrows[1]->getPointAt(2)));
  std::vector<OdDbMTextPtr> texts = entitiesOf<OdDbMText>(dim.get());
  // DIMTOLJ 1 (the default) puts its alignment code in front.
  EXPECT_EQ("\\A1;10.0000", to_utf8(texts[0]->contents()));
  EXPECT_TRUE(near(OdGePoint3d(5, 5, 0), texts[0]->location()));
  std::vector<OdDbPointPtr> points = entitiesOf<OdDbPoint>(dim.get());
  // The definition points come last in the block: the two measured points, then the dimension-line
  // point on the second extension line.
  EXPECT_TRUE(near(OdGePoint3d(0, 0, 0), points[0]->position()));
  EXPECT_TRUE(near(OdGePoint3d(10, 0, 0), points[1]->position()));
  EXPECT_TRUE(near(OdGePoint3d(10, 5, 0), points[2]->position()));
  EXPECT_EQ(db->getLayerDefpointsId(false), points[0]->layerId());
  EXPECT_DOUBLE_EQ(10.0, dim->measurement());
  // The recompute also writes to the dimension itself: the line point given as (3, 5) comes back
  // as (10, 5), and the text position becomes the middle of the line.
  EXPECT_TRUE(near(OdGePoint3d(10, 5, 0), dim->dimLinePoint()));
  EXPECT_TRUE(near(OdGePoint3d(5, 5, 0), dim->textPosition()));
}

TEST_F(LinearRecomputeTest, SecondRebuildKeepsEveryHandle)
{
  OdDbRotatedDimensionPtr dim = addRotated(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(3, 5, 0));
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  // The block is looked up anew on each call, so the lambda reads whatever block the dimension
  // refers to after a rebuild. The handles come in block order, which makes lists from two
  // rebuilds comparable entry by entry.
  auto ids = [&dim]() {
    std::vector<OdUInt64> out;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(dim->blockId().openObject().get());
    for (OdDbObjectIteratorPtr it = block->createEntityIterator(); !it->done(); it->step())
      out.push_back(OdUInt64(it->objectId().getHandle()));
    return out;
  };
  const std::vector<OdUInt64> before = ids();
  const OdDbObjectId blockBefore = dim->blockId();
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  EXPECT_EQ(blockBefore, dim->blockId());
  EXPECT_EQ(before, ids());
  // A single-blank text leaves the text out (and the gap in the dimension line): the first
  // entities keep their handles, the surplus old ones are erased.
  dim->setDimensionText(OD_T(" "));
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  const std::vector<OdUInt64> after = ids();
  // Ten entities become eight: the text is gone, and the dimension line is one piece instead of
  // two.
  ASSERT_EQ(before.size() - 2, after.size());
  // Handles are kept by position, not by kind. The fourth entity was a line and is now a solid,
  // yet it has the handle it had before; the two handles dropped are those at the end of the old
  // list.
  EXPECT_TRUE(std::equal(after.begin(), after.end(), before.begin()));
  EXPECT_EQ((std::vector<std::string>{"line", "line", "line", "solid", "solid", "point", "point", "point"}),
            kinds(dim.get()));
}

TEST_F(LinearRecomputeTest, RotatedAtQuarterTurnMeasuresAlongY)
{
  // The points are 5 apart, 3 in x and 4 in y, so a measurement of 4 can come from neither the
  // plain distance nor the x direction.
  OdDbRotatedDimensionPtr dim = addRotated(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 4, 0), OdGePoint3d(-2, 1, 0));
  dim->setRotation(kPi / 2);
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  EXPECT_NEAR(4.0, dim->measurement(), 1e-12);
  // The dimension-line point moves onto extension line 2, across from the second point.
  EXPECT_TRUE(near(OdGePoint3d(-2, 4, 0), dim->dimLinePoint()));
  EXPECT_EQ("\\A1;4.0000", to_utf8(entitiesOf<OdDbMText>(dim.get())[0]->contents()));
}

TEST_F(LinearRecomputeTest, AlignedDimensionLinePointLandsOnExtensionLineTwo)
{
  OdDbAlignedDimensionPtr dim = OdDbAlignedDimension::createObject();
  dim->setDatabaseDefaults(db.get());
  dim->setXLine1Point(OdGePoint3d(10, 0, 0));
  dim->setXLine2Point(OdGePoint3d(0, 0, 0));
  dim->setDimLinePoint(OdGePoint3d(3, 5, 0));
  appendToModelSpace(dim.get());
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  EXPECT_TRUE(near(OdGePoint3d(0, 5, 0), dim->dimLinePoint()));
  EXPECT_DOUBLE_EQ(10.0, dim->measurement());
  // This starts from the line point the first rebuild left at (0, 5). At 45 degrees the extension
  // line from (0, 0) reaches height 5 at x = 5 / tan 45 = 5, while the height itself stays.
  dim->setOblique(kPi / 4);
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  EXPECT_TRUE(near(OdGePoint3d(5, 5, 0), dim->dimLinePoint()));
}

TEST_F(LinearRecomputeTest, TicksReplaceArrowheadsAndTheDimensionLineRunsOn)
{
  OdDbRotatedDimensionPtr dim = addRotated(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(3, 5, 0));
  // A tick size above zero replaces the arrowheads, and DIMTAD 1 lifts the text off the line so
  // that no gap is cut. That leaves five lines: two extension lines, one dimension line and two
  // ticks.
  dim->setDimtsz(0.1);
  dim->setDimtad(1);
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  EXPECT_EQ((std::vector<std::string>{"line", "line", "line", "line", "line", "mtext", "point", "point", "point"}),
            kinds(dim.get()));
  std::vector<OdDbLinePtr> lines = entitiesOf<OdDbLine>(dim.get());
  // One whole dimension line (text above it), then the two ticks of 2 DIMTSZ along the line.
  EXPECT_TRUE(near(OdGePoint3d(0, 5, 0), lines[2]->startPoint()));
  EXPECT_TRUE(near(OdGePoint3d(10, 5, 0), lines[2]->endPoint()));
  for (int i : {3, 4}) {
    // A tick slants at 45 degrees and spans 2 * 0.1 = 0.2 in x and in y. The absolute values leave
    // open from which end it is drawn.
    const OdGeVector3d tick = lines[i]->endPoint() - lines[i]->startPoint();
    EXPECT_NEAR(0.2, std::fabs(tick.x), 1e-12);
    EXPECT_NEAR(0.2, std::fabs(tick.y), 1e-12);
  }
  EXPECT_GT(entitiesOf<OdDbMText>(dim.get())[0]->location().y, 5.0);
}

TEST_F(LinearRecomputeTest, DegenerateInputBuildsABlockOrLeavesTheOldOne)
{
  // Each row changes as little as possible: the points and the line point, then the three size
  // settings, which are 1.0, 0.18 and 0.18 where the row is not about them.
  struct Case
  {
    const char* name;
    OdGePoint3d p1, p2, line;
    double dimscale, dimtxt, dimasz;
  };
  const Case kCases[] = {
      {"coincident points", OdGePoint3d(1, 1, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(1, 1, 0), 1.0, 0.18, 0.18},
      {"vanishing text height", OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(0, 2, 0), 1.0, 1e-300, 0.18},
      {"zero arrow size", OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(0, 2, 0), 1.0, 0.18, 0.0},
      {"huge DIMSCALE", OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(0, 2, 0), 1e300, 0.18, 0.18},
      {"DIMSCALE 0 counts as 1", OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(0, 2, 0), 0.0, 0.18, 0.18},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OdDbRotatedDimensionPtr dim = addRotated(c.p1, c.p2, c.line);
    // A value the dimension's setter refuses cannot reach the recompute.
    try {
      dim->setDimscale(c.dimscale);
      dim->setDimtxt(c.dimtxt);
      dim->setDimasz(c.dimasz);
    } catch (const OdError& error) {
      ADD_FAILURE() << "refused: " << int(error.code());
    }
    // The returned flag is left unchecked, since the requirement is weaker than success: no
    // exception, and a block that holds at least one entity.
    EXPECT_NO_THROW(odDimRecomputeBlock(dim.get(), true));
    EXPECT_FALSE(kinds(dim.get()).empty());
    for (const OdDbLinePtr& line : entitiesOf<OdDbLine>(dim.get())) {
      // Coincident points give the dimension line no length, and normalising such a direction by
      // dividing would put NaN into the coordinates.
      EXPECT_FALSE(std::isnan(line->startPoint().x) || std::isnan(line->endPoint().y));
    }
  }
}

TEST_F(LinearRecomputeTest, NamedArrowheadIsInsertedAlongTheLine)
{
  OdDbRotatedDimensionPtr dim = addRotated(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(3, 5, 0));
  dim->setDimblk(OdDbObjectId());
  OdDbObjectId dot;
  // The variable receives the id of the "_Open" arrowhead's block, whatever its own name suggests.
  // The assertion after it stops the test if there is no such block, as a null DIMBLK would test
  // the default arrows instead.
  odDbGetArrowheadBlockId(dot, OD_T("_Open"), db.get());
  ASSERT_FALSE(dot.isNull());
  dim->setDimblk(dot);
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  std::vector<OdDbBlockReferencePtr> refs = entitiesOf<OdDbBlockReference>(dim.get());
  ASSERT_EQ(2u, refs.size());
  EXPECT_TRUE(near(OdGePoint3d(0, 5, 0), refs[0]->position()));
  // Both inserts point outwards: the one at the left end is turned by half a turn, the right one
  // not at all. The block is scaled by the arrow size, 0.18.
  EXPECT_NEAR(kPi, refs[0]->rotation(), 1e-12);
  EXPECT_NEAR(0.0, refs[1]->rotation(), 1e-12);
  EXPECT_NEAR(0.18, refs[0]->scaleFactors().sx, 1e-12);
}

}  // namespace

namespace {

// Text a user moved, the three DIMTMOVE ways.
class MovedTextTest : public LinearRecomputeTest
{
protected:
  // A rotated dimension from (0, 0) to (10, 0) with its line at y 5 and its aligned text at the
  // position; the block's lines other than the extension lines.
  OdDbRotatedDimensionPtr addMoved(const OdGePoint3d& text, int tmove, int tad)
  {
    OdDbRotatedDimensionPtr dim = addRotated(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(3, 5, 0));
    dim->setDimtmove(tmove);
    dim->setDimtad(tad);
    dim->setDimtih(false);
    dim->setDimtoh(false);
    dim->setTextPosition(text);
    // Without this call the recompute would centre the text by itself and disregard the position
    // just set, so none of the moved-text cases would be reached.
    dim->useSetTextPosition();
    return dim;
  }

  // Either direction counts as a match, so these tests fix where a line runs but not which end is
  // drawn first.
  static bool hasLine(const std::vector<OdDbLinePtr>& lines, const OdGePoint3d& a, const OdGePoint3d& b)
  {
    for (const OdDbLinePtr& l : lines)
      if ((near(a, l->startPoint()) && near(b, l->endPoint())) || (near(b, l->startPoint()) && near(a, l->endPoint())))
        return true;
    return false;
  }

  // The width is measured along x, so it holds for text that lies horizontally, as it does in the
  // tests that call this. Expected positions are built from it to stay independent of the font.
  static double textWidth(const OdDbMText* text)
  {
    OdGeExtents3d extents;
    text->getGeomExtents(extents);
    return extents.maxPoint().x - extents.minPoint().x;
  }
};

TEST_F(MovedTextTest, LeaderRunsFromTheMiddleToTextOffTheLine)
{
  OdDbRotatedDimensionPtr dim = addMoved(OdGePoint3d(5, 8, 0), 1, 0);
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  std::vector<OdDbLinePtr> lines = entitiesOf<OdDbLine>(dim.get());
  // DIMTAD 0: a landing of two gaps (0.09) in front of the text, the text beyond it.
  EXPECT_TRUE(hasLine(lines, OdGePoint3d(4.91, 8, 0), OdGePoint3d(4.73, 8, 0)));
  // From the far end of the landing, 4.91 - 0.18 = 4.73, the leader goes to (5, 5), the middle of
  // the dimension line.
  EXPECT_TRUE(hasLine(lines, OdGePoint3d(4.73, 8, 0), OdGePoint3d(5, 5, 0)));
  std::vector<OdDbMTextPtr> texts = entitiesOf<OdDbMText>(dim.get());
  ASSERT_EQ(1u, texts.size());
  const double w = textWidth(texts[0].get());
  // The position given by the user acts as the text's left edge here, while the MText is located
  // by its centre: with a width of 0.8 the centre is at 5.4. The dimension keeps the user's point,
  // as the last check shows.
  EXPECT_NEAR(5 + w / 2, texts[0]->location().x, 1e-6);
  EXPECT_NEAR(8, texts[0]->location().y, 1e-9);
  // The dimension line stays where it was, unbroken.
  EXPECT_TRUE(hasLine(lines, OdGePoint3d(0.18, 5, 0), OdGePoint3d(9.82, 5, 0)));
  EXPECT_TRUE(near(OdGePoint3d(5, 8, 0), dim->textPosition()));
}

TEST_F(MovedTextTest, LeaderLandingRunsUnderTheWholeTextAboveTheLine)
{
  OdDbRotatedDimensionPtr dim = addMoved(OdGePoint3d(5, 8, 0), 1, 1);
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  std::vector<OdDbLinePtr> lines = entitiesOf<OdDbLine>(dim.get());
  std::vector<OdDbMTextPtr> texts = entitiesOf<OdDbMText>(dim.get());
  ASSERT_EQ(1u, texts.size());
  const double w = textWidth(texts[0].get());
  // The landing reaches one gap of 0.09 past both ends of the text: with a width of 1 it runs from
  // x 6.09 to 4.91. The text sits above it, hence a y greater than 8.
  EXPECT_TRUE(hasLine(lines, OdGePoint3d(5 + w + 0.09, 8, 0), OdGePoint3d(4.91, 8, 0)));
  EXPECT_TRUE(hasLine(lines, OdGePoint3d(4.91, 8, 0), OdGePoint3d(5, 5, 0)));
  EXPECT_GT(texts[0]->location().y, 8.0);
}

TEST_F(MovedTextTest, TextBeyondAnArrowheadGoesBackOntoTheLineWithALineToIt)
{
  // The text is just 0.05 off the line's height, so it is pulled back to y 5 instead of getting a
  // leader. The connecting line runs from the arrow tip at x 10 to one gap before the text: with a
  // width of 0.8, to 14 - 0.49 = 13.51.
  OdDbRotatedDimensionPtr dim = addMoved(OdGePoint3d(14, 5.05, 0), 1, 0);
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  std::vector<OdDbMTextPtr> texts = entitiesOf<OdDbMText>(dim.get());
  ASSERT_EQ(1u, texts.size());
  EXPECT_TRUE(near(OdGePoint3d(14, 5, 0), texts[0]->location()));
  const double hw = textWidth(texts[0].get()) / 2 + 0.09;
  EXPECT_TRUE(hasLine(entitiesOf<OdDbLine>(dim.get()), OdGePoint3d(10, 5, 0), OdGePoint3d(14 - hw, 5, 0)));
}

TEST_F(MovedTextTest, FreelyMovedTextFarOffTheLineHasNoLeader)
{
  OdDbRotatedDimensionPtr dim = addMoved(OdGePoint3d(5, 8, 0), 2, 0);
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  // Three lines are two extension lines and one unbroken dimension line. A leader would show up
  // here as a further line.
  EXPECT_EQ((std::vector<std::string>{"line", "line", "line", "solid", "solid", "mtext", "point", "point", "point"}),
            kinds(dim.get()));
  std::vector<OdDbMTextPtr> texts = entitiesOf<OdDbMText>(dim.get());
  EXPECT_TRUE(near(OdGePoint3d(5, 8, 0), texts[0]->location()));
}

TEST_F(MovedTextTest, DimensionLineFollowsTextBetweenTheExtensionLines)
{
  OdDbRotatedDimensionPtr dim = addMoved(OdGePoint3d(4, 7, 0), 0, 0);
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  // With DIMTMOVE 0 the line moves with the text, from y 5 to the text's 7; the text keeps its x
  // of 4 and is not centred again.
  EXPECT_NEAR(7.0, dim->dimLinePoint().y, 1e-9);
  std::vector<OdDbMTextPtr> texts = entitiesOf<OdDbMText>(dim.get());
  EXPECT_TRUE(near(OdGePoint3d(4, 7, 0), texts[0]->location()));
  // Broken around the text: two halves.
  std::vector<OdDbLinePtr> lines = entitiesOf<OdDbLine>(dim.get());
  EXPECT_EQ(4u, lines.size());
}

TEST_F(MovedTextTest, HorizontalTextBeyondASlantedLineGetsALeaderAlongIt)
{
  OdDbAlignedDimensionPtr dim = OdDbAlignedDimension::createObject();
  dim->setDatabaseDefaults(db.get());
  dim->setXLine1Point(OdGePoint3d(0, 0, 0));
  dim->setXLine2Point(OdGePoint3d(10, 10, 0));
  // This point puts the dimension line on y = x + 4, from (-2, 2) to (8, 12). The text's height of
  // 15.5 meets that line at x 11.5, where the leader bends.
  dim->setDimLinePoint(OdGePoint3d(-2, 2, 0));
  dim->setDimtmove(1);
  dim->setDimtoh(true);
  dim->setTextPosition(OdGePoint3d(12, 15.5, 0));
  dim->useSetTextPosition();
  appendToModelSpace(dim.get());
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  std::vector<OdDbMTextPtr> texts = entitiesOf<OdDbMText>(dim.get());
  ASSERT_EQ(1u, texts.size());
  // The leader runs on from the arrowhead at (8, 12) to where the text's horizontal line meets
  // the dimension line, then lands horizontally; the text keeps an arrow length from the bend.
  std::vector<OdDbLinePtr> lines = entitiesOf<OdDbLine>(dim.get());
  EXPECT_TRUE(hasLine(lines, OdGePoint3d(8, 12, 0), OdGePoint3d(11.5, 15.5, 0)));
  EXPECT_TRUE(hasLine(lines, OdGePoint3d(11.5, 15.5, 0), OdGePoint3d(11.68, 15.5, 0)));
  const double hw = textWidth(texts[0].get()) / 2 + 0.09;
  // The user's x of 12 is not kept: the text starts where the landing ends, 11.5 + 0.18 = 11.68,
  // and its centre follows half a width and a gap later.
  EXPECT_NEAR(11.68 + hw, texts[0]->location().x, 1e-6);
  EXPECT_NEAR(15.5, texts[0]->location().y, 1e-9);
  EXPECT_TRUE(texts[0]->direction().isEqualTo(OdGeVector3d::kXAxis));
}

class LinearJogTest : public DimBlockDrawingTest
{
protected:
  // A rotated dimension 10 long at height 5 with its jog shown at the point.
  OdDbRotatedDimensionPtr addPlain()
  {
    OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
    dim->setDatabaseDefaults(db.get());
    dim->setXLine1Point(OdGePoint3d(0, 0, 0));
    dim->setXLine2Point(OdGePoint3d(10, 0, 0));
    dim->setDimLinePoint(OdGePoint3d(3, 5, 0));
    appendToModelSpaceOf(db.get(), dim.get());
    return dim;
  }

  // The jog is stored as extended data on the dimension: a chain headed by the application name
  // (1001), integers (1070), and the point (1010) that jogPosition reads back.
  OdDbRotatedDimensionPtr addJogged(const OdGePoint3d& jog)
  {
    OdDbRotatedDimensionPtr dim = addPlain();
    // The application name has to be registered in the drawing before extended data under it can
    // be attached; otherwise setXData returns an error and the dimension has no jog.
    db->newRegApp(OD_T("ACAD_DSTYLE_DIMJAG_POSITION"));
    OdResBufPtr head = OdResBuf::newRb(1001), key = OdResBuf::newRb(1070), flags = OdResBuf::newRb(1070);
    OdResBufPtr key2 = OdResBuf::newRb(1070), at = OdResBuf::newRb(1010);
    head->setString(OD_T("ACAD_DSTYLE_DIMJAG_POSITION"));
    key->setInt16(387);
    flags->setInt16(3);
    key2->setInt16(389);
    at->setPoint3d(jog);
    // The links must be complete before setXData, because it is given the head alone and reaches
    // the rest through it.
    head->setNext(key.get());
    key->setNext(flags.get());
    flags->setNext(key2.get());
    key2->setNext(at.get());
    EXPECT_EQ(eOk, dim->setXData(head.get()));
    return dim;
  }

  // The result is the first 1010 entry, or (-1, -1, -1) if there is none, a point that no test
  // expects, so missing data fails the comparison.
  static OdGePoint3d jogPosition(const OdDbDimension* dim)
  {
    OdResBufPtr chain = dim->xData(OD_T("ACAD_DSTYLE_DIMJAG_POSITION"));
    for (OdResBufPtr rb = chain; !rb.isNull(); rb = rb->next())
      if (rb->restype() == 1010) return rb->getPoint3d();
    return OdGePoint3d(-1, -1, -1);
  }
};

TEST_F(LinearJogTest, JogZigzagsTheDimensionLineAtItsProjectedPosition)
{
  // The jog point lies 2 above the dimension line. The rebuild has to drop it onto the line at (3,
  // 5) and store that point back, which the last check reads from the extended data.
  OdDbRotatedDimensionPtr dim = addJogged(OdGePoint3d(3, 7, 0));
  OdDbRotatedDimensionPtr other = addPlain();
  ASSERT_TRUE(odDimRecomputeBlock(other.get(), true));
  // A second dimension without a jog supplies the base count. The jog splits one piece of the line
  // in two, one line more, and adds three zigzag lines: plus 4.
  const size_t plain = dimBlockEntities<OdDbLine>(other.get()).size();
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  // The extra piece of the dimension line and the three zigzag lines.
  std::vector<OdDbLinePtr> lines = dimBlockEntities<OdDbLine>(dim.get());
  ASSERT_EQ(plain + 4, lines.size());
  // The jog is 1.5 text heights long (m) about (3, 5): the line from the first arrowhead runs
  // to its first end, then the zigzag of three lines, each a third of m along the line.
  const auto has = [&lines](const OdGePoint3d& a, const OdGePoint3d& b) {
    for (const OdDbLinePtr& l : lines)
      if ((l->startPoint().distanceTo(a) < 1e-9 && l->endPoint().distanceTo(b) < 1e-9) ||
          (l->startPoint().distanceTo(b) < 1e-9 && l->endPoint().distanceTo(a) < 1e-9))
        return true;
    return false;
  };
  OdGeExtents3d box;
  ASSERT_EQ(eOk, dimBlockEntities<OdDbMText>(dim.get())[0]->getGeomExtents(box));
  // The height is taken from the text actually built. If it were 0.2, m would be 0.3 and the
  // zigzag would run through (3.15, 5), (3.05, 4.85), (2.95, 5.15) and (2.85, 5).
  const double m = 1.5 * (box.maxPoint().y - box.minPoint().y);
  EXPECT_TRUE(has(OdGePoint3d(3 + m / 2, 5, 0), OdGePoint3d(3 + m / 6, 5 - m / 2, 0)));
  EXPECT_TRUE(has(OdGePoint3d(3 + m / 6, 5 - m / 2, 0), OdGePoint3d(3 - m / 6, 5 + m / 2, 0)));
  EXPECT_TRUE(has(OdGePoint3d(3 - m / 6, 5 + m / 2, 0), OdGePoint3d(3 - m / 2, 5, 0)));
  EXPECT_TRUE(has(OdGePoint3d(0.18, 5, 0), OdGePoint3d(3 - m / 2, 5, 0)));
  EXPECT_TRUE(jogPosition(dim.get()).isEqualTo(OdGePoint3d(3, 5, 0)));
}

TEST_F(LinearJogTest, JogTooNearAnEndIsLeftOut)
{
  // The arrowhead already takes up the line as far as x 0.18, so a jog centred at 0.2 has no room
  // for its left half. The four lines are those of a dimension without a jog.
  OdDbRotatedDimensionPtr dim = addJogged(OdGePoint3d(0.2, 5, 0));
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  EXPECT_EQ(4u, dimBlockEntities<OdDbLine>(dim.get()).size());
}

}  // namespace
