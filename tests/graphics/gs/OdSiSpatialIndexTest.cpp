// Tests of the spatial index: queries against a brute-force scan, removal, growth and shrinking,
// empty and degenerate boxes, and the work a query does in a big index.
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <vector>
#include "graphics/gs/OdSiSpatialIndex.h"
#include "runtime/OdError.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace
{
// Drives the spatial index through insert, remove, query and extents, with an entity whose box can
// be set, left out or made to throw. A visitor gathers what a query reports, and the result is
// compared with a plain scan or a known set. Entities inserted before the first query are pending
// until the tree is built, and later ones are placed in the built tree, so several tests run an
// early query just to cross that point. The tests own the entities and hand over raw pointers, so
// a box must keep its address while it is indexed.
class Box : public OdSiEntity
{
public:
  Box() = default;
  Box(const OdGePoint3d& lo, const OdGePoint3d& hi) : m_box(lo, hi), m_has(true) {}
  bool extents(OdGeExtents3d& e) const override
  {
    if (m_throws) throw OdError(eInvalidInput);
    if (!m_has) return false;
    e = m_box;
    return true;
  }
  OdGeExtents3d m_box;
  bool m_has = false;
  bool m_throws = false;
};

class Collect : public OdSiVisitor
{
public:
  void visit(OdSiEntity* entity, bool completelyInside) override
  {
    found.insert(entity);
    // Counted besides the set, because the set alone would hide an entity visited twice.
    ++visits;
    if (completelyInside) ++inside;
  }
  std::set<OdSiEntity*> found;
  int visits = 0;
  int inside = 0;
};

OdSiSpatialIndexPtr newIndex(int maxNodeEntities = 20) { return OdSiSpatialIndex::createObject(false, 30, maxNodeEntities, 1e-10); }

// Random boxes in [0, 1000]^3, some flat, some points.
std::vector<std::unique_ptr<Box>> randomBoxes(std::mt19937& rng, int count)
{
  std::uniform_real_distribution<double> pos(0.0, 1000.0), size(0.0, 30.0);
  std::vector<std::unique_ptr<Box>> boxes;
  for (int i = 0; i < count; ++i) {
    const OdGePoint3d lo(pos(rng), pos(rng), pos(rng));
    OdGePoint3d hi = lo + OdGeVector3d(size(rng), size(rng), size(rng));
    if (i % 7 == 0) hi.z = lo.z;
    // Comes after the flat case, so a box that meets both conditions, such as 0 or 77, ends as a
    // point.
    if (i % 11 == 0) hi = lo;
    boxes.push_back(std::make_unique<Box>(lo, hi));
  }
  return boxes;
}

// Reads m_box directly, so it suits only boxes that have extents. The caller passes the index's
// own tolerance, since another one could make the two sides disagree about boxes that barely
// touch.
std::set<OdSiEntity*> bruteForce(const std::vector<std::unique_ptr<Box>>& boxes, const OdSi::Extent3d& shape,
                                 const OdGeTolerance& tol)
{
  std::set<OdSiEntity*> out;
  for (const auto& b : boxes)
    if (shape.intersects(b->m_box, false, tol)) out.insert(b.get());
  return out;
}

class SpatialIndexSeeds : public ::testing::TestWithParam<unsigned>
{
};

TEST_P(SpatialIndexSeeds, QueriesEqualABruteForceScan)
{
  std::mt19937 rng(GetParam());
  auto boxes = randomBoxes(rng, 3000);
  OdSiSpatialIndexPtr index = newIndex();
  // Half inserted before the build, half after it (placed one by one).
  for (size_t i = 0; i < boxes.size() / 2; ++i) index->insert(boxes[i].get());
  // Run for its side effect: it builds the tree from the first 1500 boxes, and its result is not
  // checked.
  Collect first;
  index->query(OdSiOverallSpace(), first);
  for (size_t i = boxes.size() / 2; i < boxes.size(); ++i) index->insert(boxes[i].get());
  std::uniform_real_distribution<double> pos(-100.0, 1100.0), size(0.0, 400.0);
  for (int q = 0; q < 40; ++q) {
    const OdGePoint3d lo(pos(rng), pos(rng), pos(rng));
    const OdGePoint3d hi = lo + OdGeVector3d(size(rng), size(rng), q % 5 == 0 ? 0.0 : size(rng));
    const OdSi::Extent3d shape(lo, hi);
    Collect c;
    index->query(shape, c);
    EXPECT_EQ(c.found, bruteForce(boxes, shape, index->tolerance())) << "query " << q;
    EXPECT_EQ(size_t(c.visits), c.found.size()) << "each entity is visited once";
  }
  // Moved and erased entities leave the index: half removed, a tenth moved far away.
  std::vector<std::unique_ptr<Box>> kept;
  // Of the 3000 boxes the 1500 even ones go, and the 300 whose index ends in 1 are moved. Their
  // removal comes before m_box changes, because the index looks for an entity where its current
  // extents put it. Moving the unique_ptr into kept does not move the Box, so the address held by
  // the index stays valid.
  for (size_t i = 0; i < boxes.size(); ++i) {
    if (i % 2 == 0) {
      ASSERT_TRUE(index->remove(boxes[i].get())) << i;
    } else {
      if (i % 10 == 1) {
        ASSERT_TRUE(index->remove(boxes[i].get()));
        boxes[i]->m_box = OdGeExtents3d(OdGePoint3d(5000, 5000, 5000), OdGePoint3d(5001, 5002, 5003));
        index->insert(boxes[i].get());
      }
      kept.push_back(std::move(boxes[i]));
    }
  }
  for (int q = 0; q < 20; ++q) {
    // The corner ranges from -500 to 5500, so a window of 2000 can reach both the old region and
    // the boxes moved to 5000.
    const OdGePoint3d lo(pos(rng) * 5, pos(rng) * 5, pos(rng) * 5);
    const OdSi::Extent3d shape(lo, lo + OdGeVector3d(2000, 2000, 2000));
    Collect c;
    index->query(shape, c);
    EXPECT_EQ(c.found, bruteForce(kept, shape, index->tolerance())) << "after removal, query " << q;
  }
  Collect all;
  index->query(OdSiOverallSpace(), all);
  EXPECT_EQ(all.found.size(), kept.size());
  for (auto& b : kept) EXPECT_TRUE(index->remove(b.get()));
  OdGeExtents3d ext;
  EXPECT_FALSE(index->extents(ext)) << "an emptied index has no box";
  Collect none;
  index->query(OdSiOverallSpace(), none);
  EXPECT_EQ(none.visits, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SpatialIndexSeeds, ::testing::Values(1u, 7u, 42u, 1234u, 99991u));

TEST(SpatialIndex, OverallAndNoSpace)
{
  OdSiSpatialIndexPtr index = newIndex();
  std::vector<Box> boxes(100);
  for (int i = 0; i < 100; ++i) boxes[i] = Box(OdGePoint3d(i, 0, 0), OdGePoint3d(i + 0.5, 1, 1));
  Box noExtents, throws;
  throws.m_throws = true;
  for (Box& b : boxes) index->insert(&b);
  Collect all;
  index->query(OdSiOverallSpace(), all);
  EXPECT_EQ(all.visits, 100);
  EXPECT_EQ(all.inside, 100);
  index->insert(&noExtents);
  // The exception from extents must not leave insert; the entity is then treated like one without
  // extents.
  index->insert(&throws);
  Collect nothing;
  index->query(OdSiNoSpace(), nothing);
  // Entities without extents cannot be ruled out by position, so even the shape that meets nothing
  // is given them, though never as completely inside.
  EXPECT_EQ(nothing.found, (std::set<OdSiEntity*>{&noExtents, &throws}));
  EXPECT_EQ(nothing.inside, 0);
  EXPECT_TRUE(index->remove(&noExtents));
  EXPECT_FALSE(index->remove(&noExtents)) << "not in the index any more";
  EXPECT_TRUE(index->remove(&throws));
}

TEST(SpatialIndex, EmptyIndexAndEmptyShapes)
{
  OdSiSpatialIndexPtr index = newIndex();
  Collect c;
  index->query(OdSiOverallSpace(), c);
  EXPECT_EQ(c.visits, 0);
  OdGeExtents3d ext;
  EXPECT_FALSE(index->extents(ext));
  Box stranger(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));
  EXPECT_FALSE(index->remove(&stranger));
  index->insert(nullptr);
  EXPECT_FALSE(index->remove(nullptr));
  Box b(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));
  index->insert(&b);
  // An inverted (empty) query box meets nothing.
  Collect inverted;
  index->query(OdSi::Extent3d(OdGePoint3d(5, 5, 5), OdGePoint3d(-5, -5, -5)), inverted);
  EXPECT_EQ(inverted.visits, 0);
  // A point on the entity's face meets it.
  Collect point;
  index->query(OdSi::Extent3d(OdGePoint3d(1, 0.5, 0.5), OdGePoint3d(1, 0.5, 0.5)), point);
  EXPECT_EQ(point.visits, 1);
}

TEST(SpatialIndex, NonFiniteExtentsCountAsNone)
{
  OdSiSpatialIndexPtr index = newIndex();
  Box nan(OdGePoint3d(0, 0, 0), OdGePoint3d(std::nan(""), 1, 1));
  // The product overflows to minus infinity.
  Box inf(OdGePoint3d(-1e308 * 10, 0, 0), OdGePoint3d(1, 1, 1));
  Box far(OdGePoint3d(1e300, 1e300, 1e300), OdGePoint3d(1e300, 1e300, 1e300));
  Box near(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));
  // The tree is built around this small box first, so that the three unusual ones are placed in an
  // existing tree.
  index->insert(&near);
  Collect built;
  index->query(OdSiOverallSpace(), built);
  index->insert(&nan);
  index->insert(&inf);
  index->insert(&far);
  Collect c;
  index->query(OdSiNoSpace(), c);
  // The far box is huge but finite, so it is indexed by its position and must not appear here.
  EXPECT_EQ(c.found, (std::set<OdSiEntity*>{&nan, &inf}));
  Collect atFar;
  index->query(OdSi::Extent3d(OdGePoint3d(1e300, 1e300, 1e300), OdGePoint3d(1e300, 1e300, 1e300)), atFar);
  EXPECT_TRUE(atFar.found.count(&far));
  EXPECT_TRUE(index->remove(&far));
  EXPECT_TRUE(index->remove(&nan));
}

TEST(SpatialIndex, DegenerateBoxesAtTheBuild)
{
  // A flat box is made cubic.
  {
    OdSiSpatialIndexPtr index = newIndex();
    Box a(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 4, 0));
    index->insert(&a);
    OdGeExtents3d ext;
    ASSERT_TRUE(index->extents(ext));
    EXPECT_DOUBLE_EQ(ext.maxPoint().z - ext.minPoint().z, 10.0);
    EXPECT_DOUBLE_EQ(ext.maxPoint().y - ext.minPoint().y, 10.0);
  }
  // A single point stays a point, and still answers queries.
  {
    OdSiSpatialIndexPtr index = newIndex();
    // Fifty equal points exceed the limit of 20 to a node, and no split can part them, so the
    // index has to stop splitting and keep them together.
    std::vector<Box> points(50, Box(OdGePoint3d(3, 3, 3), OdGePoint3d(3, 3, 3)));
    for (Box& p : points) index->insert(&p);
    OdGeExtents3d ext;
    ASSERT_TRUE(index->extents(ext));
    EXPECT_TRUE(ext.minPoint().isEqualTo(ext.maxPoint()));
    Collect c;
    index->query(OdSi::Extent3d(OdGePoint3d(2, 2, 2), OdGePoint3d(4, 4, 4)), c);
    EXPECT_EQ(c.visits, 50);
    for (Box& p : points) EXPECT_TRUE(index->remove(&p));
  }
  // A tiny box (every side within the working tolerance) is grown by half its diagonal.
  {
    OdSiSpatialIndexPtr index = OdSiSpatialIndex::createObject(false, 30, 20, 1e-3);
    Box a(OdGePoint3d(1, 1, 1), OdGePoint3d(1.0001, 1.0001, 1.0001));
    index->insert(&a);
    OdGeExtents3d ext;
    ASSERT_TRUE(index->extents(ext));
    // The side is 0.0001 and half the diagonal about 0.0000866. Added at both ends this makes
    // about 0.00027; added at one end only it would be about 0.000187 and fail here.
    EXPECT_GT(ext.maxPoint().x - ext.minPoint().x, 0.0002);
  }
}

TEST(SpatialIndex, GrowsTowardsFarEntitiesAndShrinksBack)
{
  OdSiSpatialIndexPtr index = newIndex();
  std::vector<Box> boxes;
  // The vector is filled before the first insert, because emplace_back may reallocate and leave
  // the index with stale pointers.
  for (int i = 0; i < 30; ++i) boxes.emplace_back(OdGePoint3d(i, i, i), OdGePoint3d(i + 1, i + 1, i + 1));
  for (Box& b : boxes) index->insert(&b);
  OdGeExtents3d before;
  // Taken before the far box is inserted, so that the box lies outside bounds already settled and
  // the index has to grow.
  ASSERT_TRUE(index->extents(before));
  Box far(OdGePoint3d(-900, 700, 5000), OdGePoint3d(-899, 701, 5001));
  index->insert(&far);
  OdGeExtents3d grown;
  ASSERT_TRUE(index->extents(grown));
  EXPECT_TRUE(grown.contains(far.m_box));
  Collect c;
  index->query(OdSi::Extent3d(OdGePoint3d(-1000, 600, 4900), OdGePoint3d(-800, 800, 5100)), c);
  EXPECT_EQ(c.found, (std::set<OdSiEntity*>{&far}));
  EXPECT_TRUE(index->remove(&far));
  OdGeExtents3d after;
  ASSERT_TRUE(index->extents(after));
  EXPECT_TRUE(after.minPoint().isEqualTo(before.minPoint()));
  EXPECT_TRUE(after.maxPoint().isEqualTo(before.maxPoint()));
}

TEST(SpatialIndex, ChangedExtentsAreFoundByTheWholeTreeSearch)
{
  // With two entities to a node the 64 boxes spread over many nodes, so the old place of box 10
  // near x = 10 and its new one at x = 50 are in different parts of the tree.
  OdSiSpatialIndexPtr index = newIndex(2);
  std::vector<Box> boxes;
  for (int i = 0; i < 64; ++i) boxes.emplace_back(OdGePoint3d(i, i % 8, 0), OdGePoint3d(i + 0.2, i % 8 + 0.2, 0.2));
  for (Box& b : boxes) index->insert(&b);
  Collect built;
  index->query(OdSiOverallSpace(), built);
  // Moved without being removed first: removal still takes it out, and says it was not where
  // its extents put it.
  boxes[10].m_box = OdGeExtents3d(OdGePoint3d(50, 3, 0), OdGePoint3d(50.5, 3.5, 0.5));
  // False has two meanings: the entity was not in the index, or it was taken out but only after a
  // search of the whole tree. The query below shows that this is the second.
  EXPECT_FALSE(index->remove(&boxes[10]));
  Collect all;
  index->query(OdSiOverallSpace(), all);
  EXPECT_EQ(all.found.size(), 63u);
  EXPECT_FALSE(all.found.count(&boxes[10]));
}

TEST(SpatialIndex, ClearKeepsWhatWasPending)
{
  OdSiSpatialIndexPtr index = newIndex();
  Box a(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1)), b(OdGePoint3d(5, 5, 5), OdGePoint3d(6, 6, 6)), none;
  index->insert(&a);
  index->insert(&none);
  // No query has run yet, so the first box is still pending and survives the call. The entity
  // without extents does not come back, as the next result shows.
  index->clear();
  index->insert(&b);
  Collect c;
  index->query(OdSiOverallSpace(), c);
  EXPECT_EQ(c.found, (std::set<OdSiEntity*>{&a, &b}));
  index->clear();
  Collect d;
  index->query(OdSiOverallSpace(), d);
  EXPECT_EQ(d.visits, 0) << "a built index forgets everything";
}

TEST(SpatialIndex, SplitsAFullLeafAndKeepsStraddlersInTheSplitNode)
{
  OdSiSpatialIndexPtr index = newIndex(20);
  std::vector<Box> boxes;
  boxes.emplace_back(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 100, 100));   // the root box
  for (int i = 0; i < 19; ++i) boxes.emplace_back(OdGePoint3d(i, 1, 1), OdGePoint3d(i + 0.5, 2, 2));
  for (Box& b : boxes) index->insert(&b);
  OdGeExtents3d occupied;
  index->occupiedExtents(occupied);
  EXPECT_DOUBLE_EQ(occupied.maxPoint().x, 100.0) << "20 entities fit in the root leaf";
  // This is the 21st entity, one over the limit, so it forces the split. Without it the query
  // below would have to test all 21.
  Box more(OdGePoint3d(1, 3, 3), OdGePoint3d(2, 4, 4));
  index->insert(&more);
  // The box spanning the mid-plane stays in the root; the others moved into the low half.
  index->resetCounters();
  Collect c;
  index->query(OdSi::Extent3d(OdGePoint3d(60, 60, 60), OdGePoint3d(70, 70, 70)), c);
  EXPECT_EQ(c.found, (std::set<OdSiEntity*>{&boxes[0]}));
  EXPECT_EQ(index->testedEntities(), 1u) << "the low half is not entered";
}

TEST(SpatialIndex, ABigIndexIsQueriedWithWorkThatGrowsSubLinearly)
{
  // A grid of small boxes; the same small query window in indexes of growing size.
  const auto work = [](int side) {
    std::vector<Box> boxes;
    boxes.reserve(size_t(side) * side);
    for (int i = 0; i < side; ++i)
      for (int j = 0; j < side; ++j) boxes.emplace_back(OdGePoint3d(i, j, 0), OdGePoint3d(i + 0.5, j + 0.5, 0.5));
    OdSiSpatialIndexPtr index = OdSiSpatialIndex::createObject(false, 30, 20, 1e-10);
    for (Box& b : boxes) index->insert(&b);
    Collect warm;
    // Builds the tree before the counters are reset, so that only the measured query is counted.
    index->query(OdSiNoSpace(), warm);
    index->resetCounters();
    Collect c;
    index->query(OdSi::Extent3d(OdGePoint3d(10.2, 10.2, -1), OdGePoint3d(14.8, 14.8, 1)), c);
    // The window runs from 10.2 to 14.8. Box 10 ends at 10.5 and box 14 starts at 14, while box 9
    // ends at 9.5 and box 15 starts at 15, so 5 x 5 = 25 boxes meet it whatever the grid's size.
    EXPECT_EQ(c.visits, 25);
    const OdUInt64 w = index->visitedNodes() + index->testedEntities();
    for (Box& b : boxes) EXPECT_TRUE(index->remove(&b));
    return w;
  };
  const OdUInt64 small = work(100);    // 10,000 entities
  const OdUInt64 big = work(317);      // about 100,000 entities
  // Ten times the entities. Entities that straddle a mid-plane stay in the nodes above, and a
  // row of them grows with the grid's side: the work may grow like the square root of the
  // count (about 3.2 times), not like the count.
  EXPECT_LT(big, small * 5) << small << " " << big;
  EXPECT_LT(big, 2000u) << "a scan would test 100,000 entities";
}

TEST(SpatialIndex, RegisteredOnce)
{
  GraphicsKitScope kit;
  EXPECT_NE(OdSiSpatialIndex::desc(), nullptr);
  try {
    // The class is already registered at this point, so a second registration has to throw.
    OdSiSpatialIndex::rxInit();
    FAIL() << "registered twice";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eExtendedError);
  }
}
}  // namespace
