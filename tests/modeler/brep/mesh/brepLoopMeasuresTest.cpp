// Measures of parameter-space loops: doubled signed area with and without a repeated closing
// node, the kind bits (orientation, degeneracy at the tolerance, true area of a triangle), the
// (u, v) box, and loops that are empty or hold points that are not numbers.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <vector>
#include "modeler/brep/mesh/stLoop.h"
#include "modeler/brep/mesh/stNodePool.h"
#include "runtime/OdError.h"

namespace
{
// Builds loops from literal (u, v) points so the tests can check area, orientation and degeneracy
// against hand-computed values. The loop refers to nodes that come from the maker's pool, so each
// test keeps its maker alive as long as the loop. Later tests cover the empty loop's error, node
// allocation and box resets.
struct LoopMeasureMaker
{
  stNodePool pool;
  stLoop make(const std::vector<OdGePoint2d>& points)
  {
    stLoop loop;
    loop.appendPoints(points.data(), points.data() + points.size(), pool);
    return loop;
  }
};
}  // namespace

TEST(BrepLoopMeasures, AreaAndKindOfLoops)
{
  struct Case
  {
    const char* name;
    std::vector<OdGePoint2d> points;
    double tol;
    double doubled;
    // Bit 1 means positive area, bit 2 not positive, and 4 is added when the area is within the
    // tolerance: 5 = 1 + 4 for the square at 2.0, 6 = 2 + 4 for collinear points.
    OdInt32 kind;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"square ccw closed", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 1e-10, 2.0, 1},
      {"square ccw open", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1e-10, 2.0, 1},
      {"square cw", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1e-10, -2.0, 2},
      {"square offset", {{10, 10}, {11, 10}, {11, 11}, {10, 11}}, 1e-10, 2.0, 1},
      {"area at the tolerance", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 2.0, 2.0, 5},
      {"collinear", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 1e-12, 0.0, 6},
      {"single node", {{3, 4}}, 1e-10, 0.0, 6},
      {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 1e-10, 6.0, 1},
      {"not a number", {{0, 0}, {nan, 0}, {1, 1}, {0, 1}}, 1e-10, nan, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopMeasureMaker m;
    const stLoop loop = m.make(c.points);
    // NaN fails the comparison inside EXPECT_NEAR even against NaN, so that case needs its own
    // check.
    if (std::isnan(c.doubled)) EXPECT_TRUE(std::isnan(doubledSignedArea(loop)));
    else EXPECT_NEAR(doubledSignedArea(loop), c.doubled, 1e-12);
    EXPECT_EQ(classifyLoop(loop, c.tol), c.kind);
  }
}

TEST(BrepLoopMeasures, AThreeNodeLoopIsMeasuredByItsTrueArea)
{
  LoopMeasureMaker m;
  const stLoop tri = m.make({{0, 0}, {1, 0}, {0, 1}});
  EXPECT_NEAR(doubledSignedArea(tri), 1.0, 1e-15);
  EXPECT_NEAR(triangleArea(tri.nodes[0]->point(), tri.nodes[1]->point(), tri.nodes[2]->point()), 0.5, 1e-15);
  // 0.5 is the measure: degenerate at a tolerance of 0.5, not below.
  EXPECT_EQ(classifyLoop(tri, 0.5), 5);
  EXPECT_EQ(classifyLoop(tri, 0.49), 1);
  EXPECT_NEAR(triangleArea(OdGePoint2d(0, 0), OdGePoint2d(0, 1), OdGePoint2d(1, 0)), -0.5, 1e-15);
  // Zero counts as not positive, and no tolerance is applied here: even 1e-300 gives 1.
  EXPECT_EQ(orientationOf(0.0), 2);
  EXPECT_EQ(orientationOf(1e-300), 1);
}

TEST(BrepLoopMeasures, AnEmptyLoopRaisesTheIndexError)
{
  const stLoop empty;
  // EXPECT_THROW checks only the type, so the error code has to be read in a catch block.
  try {
    classifyLoop(empty, 1e-10);
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidIndex);
  }
  EXPECT_THROW(doubledSignedArea(empty), OdError);
}

TEST(BrepLoopMeasures, AppendedPointsBecomeFreshNodesAndBoxesStartEmpty)
{
  LoopMeasureMaker m;
  const std::vector<OdGePoint2d> points(100, OdGePoint2d(1, 2));
  stLoop loop = m.make(points);
  ASSERT_EQ(loop.length(), 100u);
  EXPECT_EQ(m.pool.capacity(), 100u);  // one block for the run
  // Equal points still get separate nodes.
  EXPECT_NE(loop.nodeAt(0), loop.nodeAt(1));
  EXPECT_EQ(loop.nodeAt(99)->vertexIndex, -1);
  EXPECT_EQ(loop.nodeAt(99)->v, 2.0);
  // Both pointers are the same, an empty range, so nothing is added.
  loop.appendPoints(points.data(), points.data(), m.pool);
  EXPECT_EQ(loop.length(), 100u);

  OdArray<wrUvBox> boxes;
  wrUvBox* box = appendEmptyBox(boxes);
  ASSERT_EQ(boxes.length(), 1u);
  EXPECT_TRUE(box->isEmpty());
  // The lower bound is minus infinity, so growing an empty box with a plain minimum would never
  // move it.
  EXPECT_EQ(box->minU, -std::numeric_limits<double>::infinity());
  *box = wrUvBox(1, 2, 4, 7);
  EXPECT_FALSE(boxes[0].isEmpty());
  // The arguments run minU, minV, maxU, maxV: (4 - 1) * (7 - 2) = 15.
  EXPECT_EQ(boxArea(boxes[0]), 15.0);
  emptyBox(boxes[0]);
  EXPECT_TRUE(boxes[0].isEmpty());
}
