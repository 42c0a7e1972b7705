// A multiple insert's node over a real drawing: the box of a grid drawn once is the union of the
// boxes its cells have as references of their own.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "graphics/gs/OdGsMInsertBlockNode.h"
#include "tests/graphics/files/GridDrawing.h"

namespace
{
// Where the block's origin lies in cell (r, c) of a grid turned by the rotation.
OdGePoint3d cellOrigin(int r, int c, double rotation)
{
  return OdGePoint3d(2, 2, 0) + OdGeVector3d(6.0 * c, 5.0 * r, 0).rotateBy(rotation, OdGeVector3d::kZAxis);
}

void expectSameBox(const OdGeExtents3d& expected, const OdGeExtents3d& actual)
{
  const OdGeTolerance tol = {1e-9, 1e-9};
  EXPECT_TRUE(expected.minPoint().isEqualTo(actual.minPoint(), tol))
      << expected.minPoint().x << " " << expected.minPoint().y << " / " << actual.minPoint().x << " "
      << actual.minPoint().y;
  EXPECT_TRUE(expected.maxPoint().isEqualTo(actual.maxPoint(), tol))
      << expected.maxPoint().x << " " << expected.maxPoint().y << " / " << actual.maxPoint().x << " "
      << actual.maxPoint().y;
}
}  // namespace

// Drawn once, a grid's box is that of its first cell carried to the corner cells: the same box
// as the union of the boxes of references placed as its cells, turned as it is.
TEST(GraphicsCacheMInsertGrid, AGridsBoxIsTheUnionOfItsCellsBoxes)
{
  struct Case
  {
    const char* what;
    int columns, rows;
    double rotation;
  };
  const Case cases[] = {
      {"one cell", 1, 1, 0.3},
      {"5 columns, 4 rows, turned", 5, 4, 0.3},
      {"one column of 4 rows", 1, 4, 0.0},
      {"5 columns in one row, turned back", 5, 1, -1.1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    GridDrawing g(false, k.columns, k.rows, k.rotation);
    std::vector<OdDbObjectId> cells;
    for (int r = 0; r < k.rows; ++r)
      for (int c = 0; c < k.columns; ++c) {
        cells.push_back(g.d.reference(g.block, cellOrigin(r, c, k.rotation)));
        g.d.open(cells.back())->setRotation(k.rotation);
      }
    ASSERT_TRUE(g.draw());
    ASSERT_EQ(nullptr, g.node()->cells()) << "drawn once";
    OdGeExtents3d united, grid, first;
    for (const OdDbObjectId& id : cells) {
      OdGeExtents3d box;
      ASSERT_TRUE(g.c.node(id)->extents(box));
      united.addExt(box);
    }
    ASSERT_TRUE(g.c.node(cells.front())->extents(first));
    ASSERT_TRUE(g.node()->extents(grid));
    expectSameBox(united, grid);
    if (cells.size() == 1) expectSameBox(first, grid);
  }
}
