// A multiple insert tested for selection by its node in a view that replays metafiles, over a
// real drawing: a hit in any cell reports the insert, a point between cells misses; a clipped
// grid (drawn cell by cell) is hit only inside its clip; an attribute is hit in a later cell
// (a grid with attributes of its own is drawn by the insert and has no grid node: a node is
// chained to it as its attribute). Drawn once, the contents of the first cell are tested in each cell under the cell's
// translation, with the region taken back to the first cell.
#include <gtest/gtest.h>
#include <vector>
#include "graphics/gs/OdGsMInsertBlockNode.h"
#include "graphics/gs/OdSiSpatialIndex.h"
#include "tests/graphics/files/GridDrawing.h"

namespace
{
const std::vector<OdDbStub*> kNone;
}  // namespace

// Drawn once, the grid is hit in every cell it draws its block in and reports the insert; a
// point between its cells, inside its box, is tested and missed.
TEST(GraphicsCacheMInsertSelection, AnUnclippedGridIsHitInEveryCellAndMissedBetween)
{
  GridDrawing g;
  ASSERT_TRUE(g.draw());
  OdGsMInsertBlockNode* node = g.node();
  EXPECT_EQ(nullptr, node->cells());
  const std::vector<OdDbStub*> hit = {g.grid.stub()};
  struct Cell
  {
    int r, c;
  };
  for (const Cell& k : {Cell{0, 0}, Cell{0, 2}, Cell{1, 0}, Cell{1, 1}}) {
    SCOPED_TRACE(::testing::Message() << "cell " << k.r << ", " << k.c);
    EXPECT_EQ(hit, selectAt(g.c, GridDrawing::onLine(k.r, k.c)));
    EXPECT_FALSE(missed(node));
  }
  EXPECT_EQ(kNone, selectAt(g.c, GridDrawing::at(0, 0, OdGePoint3d(4, 0.25, 0)))) << "between two columns";
  EXPECT_TRUE(missed(node));
  EXPECT_EQ(kNone, selectAt(g.c, GridDrawing::at(0, 1, OdGePoint3d(1, 2.5, 0)))) << "between two rows";
  EXPECT_TRUE(missed(node));
}

namespace
{
// Contents of one node that note, for each test, the model transform and whether the region
// meets a probe box.
class ProbedContents : public NotingImpl
{
public:
  ProbedContents(OdGsEntityNode* first, const OdGeExtents3d& probe) : NotingImpl(first), m_probe(probe) {}
  std::vector<OdGeMatrix3d> under;
  std::vector<bool> meets;
  bool select(OdGsBaseVectorizeView& view, OdSiSelectVisitor&, const OdSiShape& shape, bool, int) override
  {
    under.push_back(view.getModelToWorldTransform());
    meets.push_back(shape.intersects(m_probe, false, odGeDefaultTolerance));
    return true;
  }

private:
  OdGeExtents3d m_probe;
};
}  // namespace

// Drawn once with contents, the grid tests the contents of its first cell in each cell, row by
// row: under the block transform and the cell's translation, the move from the first cell told
// to the view's output hooks (purpose 0), and with the region taken back to the first cell, so
// that a window on cell (1, 2) meets the contents' box in the first cell in that cell's test
// alone.
TEST(GraphicsCacheMInsertSelection, DrawnOnceTheFirstCellsContentsAreTestedInEachCell)
{
  GridDrawing g;
  ASSERT_TRUE(g.draw());
  OdGsMInsertBlockNode* node = g.node();
  ASSERT_EQ(nullptr, node->impl());
  const OdGePoint3d first = GridDrawing::onLine(0, 0);
  const OdGeVector3d half(0.05, 0.05, 0.05);
  auto* contents = new ProbedContents(node, OdGeExtents3d(first - half, first + half));
  node->setImpl(contents);
  ReplayView& view = g.view();
  view.pushed.clear();
  view.popped.clear();
  EXPECT_EQ((std::vector<OdDbStub*>{g.grid.stub()}), selectAt(g.c, GridDrawing::onLine(1, 2)));
  ASSERT_EQ(6u, contents->under.size());
  ASSERT_EQ(6u, view.pushed.size());
  EXPECT_EQ(std::vector<int>(6, 0), view.popped);
  const OdGeMatrix3d blockTransform = OdGeMatrix3d::translation(OdGeVector3d(2, 2, 0));
  for (int r = 0, i = 0; r < 2; ++r)
    for (int col = 0; col < 3; ++col, ++i) {
      SCOPED_TRACE(::testing::Message() << "cell " << r << ", " << col);
      const OdGeMatrix3d move = OdGeMatrix3d::translation(OdGeVector3d(6.0 * col, 5.0 * r, 0));
      EXPECT_TRUE(contents->under[i].isEqualTo(blockTransform * move));
      EXPECT_TRUE(view.pushed[i].first.isEqualTo(move));
      EXPECT_EQ(0, view.pushed[i].second);
      EXPECT_EQ(i == 5, contents->meets[i]);
    }
  node->setImpl(nullptr);
}

// A clipped grid is drawn cell by cell, each cell's contents tested by its own implementation
// under the cell's translation, and the grid's recording played under its clip (the block's
// unit square, in the first cell alone): the part of the first cell's line inside the clip is
// hit; the line outside the clip, and the other cells, all clipped away, are not.
TEST(GraphicsCacheMInsertSelection, AClippedGridIsHitOnlyInsideItsClip)
{
  GridDrawing g(true);
  ASSERT_TRUE(g.draw());
  OdGsMInsertBlockNode* node = g.node();
  ASSERT_NE(nullptr, node->cells());
  ASSERT_EQ(6u, node->cells()->size());
  for (const OdGsMInsertBlockNode::Cell& cell : *node->cells())
    cell.impl->firstEntity()->setFlags(OdGsEntityNode::kSelectionMissed, false);
  EXPECT_EQ((std::vector<OdDbStub*>{g.grid.stub()}), selectAt(g.c, GridDrawing::onLine(0, 0, 0.5)));
  EXPECT_FALSE(missed(node));
  // The contents' nodes keep no box of their own: each cell's, tested, misses at once.
  for (const OdGsMInsertBlockNode::Cell& cell : *node->cells()) EXPECT_TRUE(missed(cell.impl->firstEntity()));
  EXPECT_TRUE(g.view().pushed.empty()) << "cells are not moved from the first";
  for (const OdGePoint3d& outside : {GridDrawing::onLine(0, 0, 1.5), GridDrawing::onLine(1, 2, 0.5)})
    EXPECT_EQ(kNone, selectAt(g.c, outside));
}

// The attributes of a grid are tested in every cell, each cell playing the recording of the
// first under its translation: a node chained to the grid as its attribute (a line drawn
// beside the block in the first cell) is hit in cell (1, 1), where only the grid's test draws
// it, and the hit counts as the grid's; a window where it lies in no cell misses both.
TEST(GraphicsCacheMInsertSelection, AnAttributeIsHitInALaterCell)
{
  GridDrawing g;
  const OdDbObjectId label = g.d.line(g.d.db->getModelSpaceId(), GridDrawing::at(0, 0, OdGePoint3d(2.5, 0.3, 0)),
                                      GridDrawing::at(0, 0, OdGePoint3d(3.5, 0.3, 0)));
  ASSERT_TRUE(g.draw());
  OdGsMInsertBlockNode* node = g.node();
  OdGsEntityNode* attribute = g.c.model->entityNode(label.stub(), false);
  ASSERT_NE(nullptr, attribute);
  ASSERT_EQ(nullptr, node->firstAttribute());
  const OdGePoint3d onLabel = GridDrawing::at(1, 1, OdGePoint3d(3, 0.3, 0));
  const OdGePoint3d betweenRows = GridDrawing::at(0, 1, OdGePoint3d(3, 2.5, 0));
  EXPECT_EQ(kNone, selectAt(g.c, onLabel)) << "nothing there before";
  node->chainAttribute(attribute);
  // The attribute's own test reports it (as an attribute of a reference reports itself).
  EXPECT_EQ((std::vector<OdDbStub*>{label.stub()}), selectAt(g.c, onLabel));
  EXPECT_FALSE(missed(node)) << "the attribute's hit is the grid's";
  EXPECT_EQ(kNone, selectAt(g.c, betweenRows));
  EXPECT_TRUE(missed(node));
  EXPECT_TRUE(missed(attribute));
  node->unchainAttributes();
}
