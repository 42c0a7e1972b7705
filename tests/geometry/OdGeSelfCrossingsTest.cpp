// Self-crossings of closed contours become explicit vertices of both crossing edges.
#include <gtest/gtest.h>
#include <vector>
#include "geometry/OdGeSelfCrossings.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odGeSelfCrossingsTestFile {

namespace {
std::vector<OdGePoint3d> points(std::initializer_list<std::pair<double, double>> xy)
{
  std::vector<OdGePoint3d> out;
  for (const auto& p : xy) out.emplace_back(p.first, p.second, 0.0);
  return out;
}
}  // namespace

TEST(SplitSelfCrossings, ABowTieGetsItsCrossingInBothEdges)
{
  // Edges (0,0)-(2,2) and (2,0)-(0,2) cross at (1,1).
  std::vector<OdGePoint3d> p = points({{0, 0}, {2, 2}, {2, 0}, {0, 2}, {0, 0}});
  ASSERT_EQ(splitSelfCrossings(p, 0, 5), 7);
  ASSERT_EQ(p.size(), 7u);
  const std::vector<OdGePoint3d> want = points({{0, 0}, {1, 1}, {2, 2}, {2, 0}, {1, 1}, {0, 2}, {0, 0}});
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_DOUBLE_EQ(p[i].x, want[i].x) << i;
    EXPECT_DOUBLE_EQ(p[i].y, want[i].y) << i;
  }
}

TEST(SplitSelfCrossings, LeavesSimpleShortAndEndPointTouchingContoursAlone)
{
  struct Case { const char* what; std::vector<OdGePoint3d> p; };
  const Case cases[] = {
      {"square", points({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}})},
      {"three points", points({{0, 0}, {2, 2}, {2, 0}})},
      // (0,0)-(2,2) passes through the vertex (1,1): a crossing at an end point is not new.
      {"through a vertex", points({{0, 0}, {2, 2}, {2, 0}, {1, 1}, {0, 2}, {0, 0}})},
  };
  for (const Case& c : cases) {
    std::vector<OdGePoint3d> p = c.p;
    EXPECT_EQ(splitSelfCrossings(p, 0, OdInt32(p.size())), OdInt32(c.p.size())) << c.what;
    EXPECT_EQ(p.size(), c.p.size()) << c.what;
  }
}

TEST(SplitSelfCrossings, WorksOnOneContourOfSeveralInPlace)
{
  // A square, then a bow tie from index 5, then one more point that must stay last.
  std::vector<OdGePoint3d> p = points({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0},
                                       {0, 0}, {2, 2}, {2, 0}, {0, 2}, {0, 0}, {9, 9}});
  EXPECT_EQ(splitSelfCrossings(p, 5, 5), 7);
  ASSERT_EQ(p.size(), 13u);
  EXPECT_DOUBLE_EQ(p[6].x, 1.0);
  EXPECT_DOUBLE_EQ(p[9].y, 1.0);
  EXPECT_DOUBLE_EQ(p[12].x, 9.0);
  EXPECT_DOUBLE_EQ(p[3].x, 0.0);
}

}  // namespace odGeSelfCrossingsTestFile
}  // namespace
