// Tests of the hidden-line remover: its stores, the visibility of lines behind, in front of,
// through and along faces, the results iterator, and degenerate and large input.
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <mutex>
#include <set>
#include <thread>
#include <vector>
#include "geometry/OdGeVector3d.h"
#include "graphics/conveyor/OdGiConveyorEntryPoint.h"
#include "graphics/conveyor/nodes/OdGiHLRemover.h"
#include "graphics/conveyor/nodes/OdGiHLRemoverStore.h"
#include "graphics/gi/OdGiTypes.h"
#include "runtime/OdApcAtom.h"
#include "runtime/OdApcQueue.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxStaticModule.h"
#include "runtime/OdRxThreadPoolService.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace
{
// One straight piece as it was emitted. The direction counts in comparisons by key: a-b and b-a
// give different keys.
struct Pair
{
  OdGePoint3d a, b;
};

// An absolute distance. A point with a NaN coordinate is near nothing, itself included, because
// the comparison is then false.
bool near(const OdGePoint3d& p, const OdGePoint3d& q) { return p.distanceTo(q) < 1e-7; }

// Pairs as "x0,y0-x1,y1" rounded to 1e-6, sorted, for comparisons that ignore order.
std::vector<std::string> keys(const std::vector<Pair>& pairs)
{
  std::vector<std::string> out;
  char buf[160];
  // Adding 0.0 turns a negative zero into a plain one. Without it -1e-9 would round to -0, print
  // as "-0" and differ from "0".
  auto r = [](double v) { return std::round(v * 1e6) / 1e6 + 0.0; };
  for (const Pair& p : pairs) {
    std::snprintf(buf, sizeof buf, "%g,%g,%g-%g,%g,%g", r(p.a.x), r(p.a.y), r(p.a.z), r(p.b.x), r(p.b.y), r(p.b.z));
    out.push_back(buf);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// A sink that keeps each two-point polyline with the colour and lineweight then current.
class PairSink : public OdGiEmptyGeometry
{
public:
  // The context is kept by reference and read at each polyline, so the remover must set the traits
  // before it emits the piece they belong to.
  explicit PairSink(const TestConveyorContext& context) : m_context(context) {}
  std::vector<Pair> pairs;
  std::vector<OdUInt32> colors;
  std::vector<int> lineweights;
  int polylines = 0;
  void emitPolyline(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d*, const OdGeVector3d*, OdGsMarker) override
  {
    // Counts every polyline, whatever its length. The three vectors grow only for two-point ones
    // and stay parallel: colors[i] and lineweights[i] belong to pairs[i].
    ++polylines;
    if (n != 2) return;
    pairs.push_back(Pair{p[0], p[1]});
    colors.push_back(m_context.m_traits.m_color.color());
    lineweights.push_back(int(m_context.m_traits.m_lineWeight));
  }

private:
  const TestConveyorContext& m_context;
};

// Feeds one entry point through an enabled remover into a PairSink. Tests add faces and lines,
// call process, then look at the sink's pairs or at the results. The context is declared before
// the sink that refers to it.
class HLRemover : public ::testing::Test
{
protected:
  GraphicsKitScope m_kit;
  TestConveyorContext m_context;
  OdGiHLRemoverPtr m_hlr;
  OdGiConveyorEntryPoint m_entry;
  PairSink m_sink{m_context};

  void SetUp() override
  {
    m_hlr = OdGiHLRemover::createObject();
    OdGeDoubleArray deviations;
    // resize fills the new elements with its second argument, so all five deviations are 0.01.
    deviations.resize(5, 0.01);
    m_hlr->setDeviation(deviations);
    m_hlr->setDrawContext(&m_context);
    m_hlr->output().setDestination(m_sink);
    m_hlr->input().addSource(m_entry);
    m_hlr->enable(true);
  }
  void TearDown() override { m_hlr->input().removeSource(m_entry); }
  // Asked afresh on each call because enabling or disabling the remover changes where the entry
  // point leads.
  OdGiConveyorGeometry& in() { return m_entry.destination(); }

  // Sends a polyline of two points, which the remover treats as one segment.
  void line(const OdGePoint3d& a, const OdGePoint3d& b)
  {
    const OdGePoint3d p[2] = {a, b};
    in().emitPolyline(2, p, nullptr, nullptr, -1);
  }
  // A square face [x0, x1] x [y0, y1] at depth z, as one shell of two triangles.
  void square(double x0, double y0, double x1, double y1, double z)
  {
    const OdGePoint3d v[4] = {OdGePoint3d(x0, y0, z), OdGePoint3d(x1, y0, z), OdGePoint3d(x1, y1, z),
                              OdGePoint3d(x0, y1, z)};
    // Each face is a count followed by that many vertex indices. Both triangles use the diagonal
    // from corner 0 to corner 2, so an unfilled square draws that diagonal twice.
    const OdInt32 faces[8] = {3, 0, 1, 2, 3, 0, 2, 3};
    in().emitShell(4, v, 8, faces, nullptr, nullptr, nullptr);
  }
  void triangle(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c)
  {
    const OdGePoint3d v[3] = {a, b, c};
    const OdInt32 faces[4] = {3, 0, 1, 2};
    in().emitShell(3, v, 4, faces, nullptr, nullptr, nullptr);
  }
  // The pairs that came out, without the face's own outline (which lies on the face).
  std::vector<Pair> outputOffFace(double z)
  {
    // A pair is dropped only when both ends lie at z. A piece that starts on the face and leaves
    // it, such as (5, 5, 0) to (15, 5, 1), is kept.
    std::vector<Pair> out;
    for (const Pair& p : m_sink.pairs)
      if (!(std::fabs(p.a.z - z) < 1e-12 && std::fabs(p.b.z - z) < 1e-12)) out.push_back(p);
    return out;
  }
  // Takes a new iterator, so each call reads from the first record, and copies the records so they
  // can still be compared after a later process or clear.
  std::vector<OdGiHlrLine> results()
  {
    std::vector<OdGiHlrLine> out;
    OdGiHlrResultsPtr it = m_hlr->results();
    while (OdGiHlrLine* line = it->next()) out.push_back(*line);
    return out;
  }
};

// The stores.

TEST(HLRemoverStore, AppendingPastAPageAddsAPageAndMovesNothing)
{
  typedef OdGiHlr::PagedArray<OdGiHlr::Triangle, 1024> Store;
  Store store;
  // The address of the first element is kept to show that growth leaves elements where they are.
  // Other structures, such as the box tree, hold pointers to stored triangles.
  OdGiHlr::Triangle* first = &store.append();
  for (int i = 1; i < 1024; ++i) store.append();
  EXPECT_EQ(1u, store.pageCount());
  // Elements 1 to 1024 fill the first page exactly, and the 1025th opens the second.
  store.append();
  EXPECT_EQ(2u, store.pageCount());
  EXPECT_EQ(1025u, store.size());
  EXPECT_EQ(first, &Store::at(store.begin()));
  // Shrinking keeps the pages; growing again reuses them.
  store.resize(10);
  EXPECT_EQ(2u, store.pageCount());
  // Two pages hold 2 x 1024 = 2048 elements, so 2000 fit without a third.
  store.resize(2000);
  EXPECT_EQ(2u, store.pageCount());
  EXPECT_EQ(first, &Store::at(store.begin()));
  // Walking 2000 elements makes the cursor cross from the first page to the second, where a plain
  // pointer increment would leave the page.
  OdUInt32 walked = 0;
  for (auto c = store.begin(); c != store.end(); Store::advance(c)) ++walked;
  EXPECT_EQ(2000u, walked);
  // Unlike shrinking with resize, clear gives the pages back. After it begin equals end, and last
  // throws because there is no element to return.
  store.clear();
  EXPECT_EQ(0u, store.pageCount());
  EXPECT_TRUE(store.begin() == store.end());
  EXPECT_EQ(eInvalidIndex, resultOf([&] { store.last(); }));
}

TEST(HLRemoverStore, SegmentShapesRejectBoxesApartAndBehind)
{
  const OdGeExtents3d box(OdGePoint3d(0, 0, -1), OdGePoint3d(1, 1, 0));
  // A shape that was never set must meet nothing, not even a box that spans nearly everything.
  OdGiHlr::OverLineSeg empty;
  EXPECT_FALSE(empty.intersects(box, 1e-10));
  EXPECT_FALSE(empty.intersects(OdGeExtents3d(OdGePoint3d(-1e19, -1e19, -1e19), OdGePoint3d(1e19, 1e19, 1e19)), 0));
  EXPECT_FALSE(empty.contains(box, 0));

  OdGiHlr::OverLineSeg seg;   // larger z nearer
  seg.set(OdGePoint3d(0.5, 0.5, 1), OdGePoint3d(2, 0.5, 2));
  // The segment spans z 1 to 2 and the box reaches up to 3, so part of the box may be nearer. The
  // next box tops out at 0, below the segment's lowest z of 1.
  EXPECT_TRUE(seg.intersects(OdGeExtents3d(OdGePoint3d(0, 0, 1), OdGePoint3d(1, 1, 3)), 1e-10));
  EXPECT_FALSE(seg.intersects(box, 1e-10)) << "wholly behind the segment: cannot hide it";
  EXPECT_FALSE(seg.intersects(OdGeExtents3d(OdGePoint3d(3, 0, 5), OdGePoint3d(4, 1, 6)), 1e-10)) << "apart in x";
  EXPECT_FALSE(seg.contains(box, 1e-10));

  OdGiHlr::OverLineSegZInv inv;   // smaller z nearer
  inv.set(OdGePoint3d(0.5, 0.5, -2), OdGePoint3d(2, 0.5, -1));
  // With smaller z nearer the test is reversed: the box starts at z = -1, level with the segment's
  // far end, which still counts as meeting. The next box starts at 0, wholly behind.
  EXPECT_TRUE(inv.intersects(box, 1e-10));
  EXPECT_FALSE(inv.intersects(OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1)), 1e-10));
}

TEST(HLRemoverStore, EqualTraitsShareOneRecordAndRecordsStayInOrder)
{
  OdGiHlr::TraitsTable table;
  OdGiHlrTraits key;
  key.marker = 3;
  key.color = 0xC3000001;
  key.lineweight = 25;
  // The pointer serves as the identity of a set of traits: interning an equal key returns the same
  // record, and later insertions must not move it.
  const OdGiHlrTraits* a = table.intern(key);
  EXPECT_EQ(a, table.intern(key));
  key.lineweight = 13;
  const OdGiHlrTraits* b = table.intern(key);
  EXPECT_NE(a, b);
  ASSERT_EQ(2u, table.size());
  // Marker and colour are equal here, so lineweight decides: 13 comes before 25 although it was
  // added later.
  EXPECT_EQ(b, table.at(0));
  EXPECT_EQ(a, table.at(1));
  // Compared as unsigned, -5 would become a huge value and sort last.
  key.marker = -5;
  const OdGiHlrTraits* c = table.intern(key);
  EXPECT_EQ(c, table.at(0)) << "signed markers order first";
}

TEST(HLRemoverStore, BoxTreeFindsWhatASegmentBoxMeets)
{
  // 50 x 50 unit triangles, a query over one cell finds that cell's triangle and its neighbours only.
  std::vector<OdGePoint3d> points;
  points.reserve(3 * 2500);
  OdGiHlr::PagedArray<OdGiHlr::Triangle, 1024> store;
  OdGiHlr::BoxTree tree(30, 30, 1e-10);
  // The legs are 0.9 long in cells of 1, which leaves a gap of 0.1 between neighbouring boxes, so
  // a small query inside one cell meets a single box.
  for (int i = 0; i < 50; ++i)
    for (int j = 0; j < 50; ++j) {
      points.push_back(OdGePoint3d(i, j, 0));
      points.push_back(OdGePoint3d(i + 0.9, j, 0));
      points.push_back(OdGePoint3d(i, j + 0.9, 0));
    }
  // A second loop, because set takes the addresses of points, and these are settled only once the
  // vector has stopped growing.
  for (size_t k = 0; k < points.size(); k += 3) {
    OdGiHlr::Triangle& t = store.append();
    t.set(&points[k], &points[k + 1], &points[k + 2]);
    // The tree is given the triangle's address. That stays good while the store grows, since
    // appending moves nothing.
    tree.insert(&t);
  }
  struct Count : OdGiHlr::Visitor
  {
    int n = 0;
    void visit(OdGiHlr::Entity*, bool) override { ++n; }
  } count;
  OdGiHlr::OverLineSeg seg;
  // The box spans x 10.2 to 10.5 and y 10.2 to 10.3, within cell (10, 10) only, and lies at z = -1
  // behind the triangles at z = 0.
  seg.set(OdGePoint3d(10.2, 10.2, -1), OdGePoint3d(10.5, 10.3, -1));
  tree.query(seg, count);
  EXPECT_EQ(1, count.n);
  count.n = 0;
  seg.set(OdGePoint3d(10.2, 10.2, 1), OdGePoint3d(10.5, 10.3, 1));
  tree.query(seg, count);
  EXPECT_EQ(0, count.n) << "triangles wholly behind the segment are not reported";
}

// The node.

TEST_F(HLRemover, DisabledItPassesEverythingOnAndKeepsNothing)
{
  m_hlr->enable(false);
  // Disabled, the remover isn't in the path at all: the entry point leads straight to the sink.
  EXPECT_EQ(&m_sink, &in());
  square(0, 0, 10, 10, 0);
  line(OdGePoint3d(-5, 5, -1), OdGePoint3d(15, 5, -1));
  // The square also went to the sink, but as a shell, which PairSink doesn't count.
  EXPECT_EQ(1, m_sink.polylines) << "the line reached the sink";
  // Starts at a value that can't be right, so the check fails if results leaves the count
  // unwritten.
  OdUInt32 count = 99;
  m_hlr->results(&count);
  EXPECT_EQ(0u, count);
  m_hlr->enable(true);
  EXPECT_NE(&m_sink, &in());
}

TEST_F(HLRemover, WithoutFacesEveryLineComesOutWholeInItsTraits)
{
  m_context.m_traits.m_color = OdCmEntityColor::fromIndex(1);
  m_context.m_traits.m_lineWeight = OdDb::kLnWt050;
  const OdGePoint3d poly[3] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0)};
  in().emitPolyline(3, poly, nullptr, nullptr, -1);
  // The traits change after the first polyline was taken in and before process runs. The remover
  // must therefore have stored those current at each call, and set them again when it draws.
  m_context.m_traits.m_color = OdCmEntityColor::fromIndex(3);
  m_context.m_traits.m_lineWeight = OdDb::kLnWt013;
  line(OdGePoint3d(5, 5, 0), OdGePoint3d(6, 6, 1));
  m_hlr->process();
  // A polyline of three points is two segments, which with the single line makes three pairs in
  // the order they were sent.
  ASSERT_EQ(3u, m_sink.pairs.size());
  EXPECT_TRUE(near(m_sink.pairs[0].a, poly[0]) && near(m_sink.pairs[0].b, poly[1]));
  EXPECT_TRUE(near(m_sink.pairs[1].a, poly[1]) && near(m_sink.pairs[1].b, poly[2]));
  EXPECT_EQ(OdCmEntityColor::fromIndex(1).color(), m_sink.colors[0]);
  EXPECT_EQ(int(OdDb::kLnWt050), m_sink.lineweights[1]);
  EXPECT_EQ(OdCmEntityColor::fromIndex(3).color(), m_sink.colors[2]);
  EXPECT_EQ(int(OdDb::kLnWt013), m_sink.lineweights[2]);
  // Output sets the fill type to never and leaves it so. A test that adds filled faces after a
  // process has to set it again.
  EXPECT_EQ(kOdGiFillNever, m_context.m_traits.m_fillType);
  OdUInt32 count = 99;
  m_hlr->results(&count);
  EXPECT_EQ(0u, count) << "drawn to a destination, the stores are emptied";
}

// One line against a face [0, 10] x [0, 10] at z = 0 (larger z nearer); the parts that stay.
struct LineCase
{
  // The name appears in the failure trace. The points are given for larger z nearer, and an empty
  // visible list means the line is wholly hidden.
  const char* name;
  OdGePoint3d a, b;
  std::vector<Pair> visible;
};

TEST_F(HLRemover, LinesAgainstAFace)
{
  const std::vector<LineCase> cases = {
      {"behind, under the face", OdGePoint3d(2, 5, -1), OdGePoint3d(8, 5, -1), {}},
      {"behind, across the face: split at its edges",
       OdGePoint3d(-5, 5, -1),
       OdGePoint3d(15, 5, -1),
       {{OdGePoint3d(-5, 5, -1), OdGePoint3d(0, 5, -1)}, {OdGePoint3d(10, 5, -1), OdGePoint3d(15, 5, -1)}}},
      {"behind, diagonal across both triangles",
       OdGePoint3d(-2, -2, -1),
       OdGePoint3d(12, 12, -1),
       {{OdGePoint3d(-2, -2, -1), OdGePoint3d(0, 0, -1)}, {OdGePoint3d(10, 10, -1), OdGePoint3d(12, 12, -1)}}},
      {"in front stays whole", OdGePoint3d(-5, 5, 1), OdGePoint3d(15, 5, 1), {{OdGePoint3d(-5, 5, 1), OdGePoint3d(15, 5, 1)}}},
      {"in the face's plane stays whole", OdGePoint3d(2, 5, 0), OdGePoint3d(8, 5, 0), {{OdGePoint3d(2, 5, 0), OdGePoint3d(8, 5, 0)}}},
      {"through the face: the part behind goes",
       OdGePoint3d(-5, 5, -1),
       OdGePoint3d(15, 5, 1),
       {{OdGePoint3d(-5, 5, -1), OdGePoint3d(0, 5, -0.5)}, {OdGePoint3d(5, 5, 0), OdGePoint3d(15, 5, 1)}}},
      {"behind, touching a corner only", OdGePoint3d(-5, -5, -1), OdGePoint3d(0, 0, -1), {{OdGePoint3d(-5, -5, -1), OdGePoint3d(0, 0, -1)}}},
      {"behind, ending on an edge", OdGePoint3d(-5, 5, -1), OdGePoint3d(0, 5, -1), {{OdGePoint3d(-5, 5, -1), OdGePoint3d(0, 5, -1)}}},
      {"behind, apart", OdGePoint3d(20, 0, -1), OdGePoint3d(30, 10, -1), {{OdGePoint3d(20, 0, -1), OdGePoint3d(30, 10, -1)}}},
      {"seen end-on behind", OdGePoint3d(3, 6, -1), OdGePoint3d(3, 6, -2), {}},
      {"seen end-on in front, no candidate", OdGePoint3d(3, 6, 2), OdGePoint3d(3, 6, 1), {{OdGePoint3d(3, 6, 2), OdGePoint3d(3, 6, 1)}}},
      {"zero length behind", OdGePoint3d(3, 6, -1), OdGePoint3d(3, 6, -1), {}},
      {"zero length outside", OdGePoint3d(50, 5, -1), OdGePoint3d(50, 5, -1), {{OdGePoint3d(50, 5, -1), OdGePoint3d(50, 5, -1)}}},
  };
  for (const LineCase& c : cases) {
    // Negating every z and reversing which side is nearer describes the same picture, so the same
    // parts must stay. A line at z = -1 behind the face becomes one at z = 1, still behind.
    for (bool inverted : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (inverted ? " (z inverted, mirrored)" : ""));
      m_sink.pairs.clear();
      m_hlr->setZInverted(inverted);
      const double s = inverted ? -1.0 : 1.0;
      // Unfilled, the face also draws its own outline at z = 0, which outputOffFace takes out
      // again.
      m_context.m_traits.m_fillType = kOdGiFillNever;
      square(0, 0, 10, 10, 0);
      // For the line through the face, z rises from -1 at x = -5 to 1 at x = 15. It passes under
      // the face's edge at x = 0 with z = -0.5 and comes through at x = 5 with z = 0, so x 0 to 5
      // is hidden.
      line(OdGePoint3d(c.a.x, c.a.y, s * c.a.z), OdGePoint3d(c.b.x, c.b.y, s * c.b.z));
      m_hlr->process();
      std::vector<Pair> expected;
      for (const Pair& p : c.visible)
        expected.push_back(Pair{OdGePoint3d(p.a.x, p.a.y, s * p.a.z), OdGePoint3d(p.b.x, p.b.y, s * p.b.z)});
      // Here outputOffFace would drop the line together with the outline, so the expected pair is
      // looked for among all the output instead.
      if (c.a.z == 0 && c.b.z == 0) {
        // The line lies on the face: its pair is among the face's outline pairs.
        std::vector<std::string> all = keys(m_sink.pairs), want = keys(expected);
        for (const std::string& w : want) EXPECT_NE(all.end(), std::find(all.begin(), all.end(), w)) << w;
      } else {
        EXPECT_EQ(keys(expected), keys(outputOffFace(0.0)));
      }
    }
  }
}

TEST_F(HLRemover, ASegmentSeenEndOnBesideASlopingFaceIsItsFirstPointTwice)
{
  // The face rises from z = -10 to z = 10 across x; at x = 2 it lies at z = -6, behind the
  // segment, whose box still meets the face's box.
  m_context.m_traits.m_fillType = kOdGiFillAlways;
  // The face's plane is z = 2x - 10 and its box reaches up to z = 10. The box alone therefore
  // can't tell that the segment at x = 2 is in front, and the depth at that point has to decide.
  triangle(OdGePoint3d(0, 0, -10), OdGePoint3d(10, 0, 10), OdGePoint3d(0, 10, -10));
  line(OdGePoint3d(2, 2, 0), OdGePoint3d(2, 2, -1));
  // From -7 to -8 the segment is wholly below the face's -6 at x = 2, so nothing of it comes out.
  line(OdGePoint3d(2, 2, -7), OdGePoint3d(2, 2, -8));
  m_hlr->process();
  ASSERT_EQ(1u, m_sink.pairs.size()) << "the one behind the face is hidden";
  EXPECT_TRUE(near(OdGePoint3d(2, 2, 0), m_sink.pairs[0].a) && near(OdGePoint3d(2, 2, 0), m_sink.pairs[0].b));
}

TEST_F(HLRemover, TheFacesOwnOutlineStaysVisibleAndAnUnfilledFaceStillHides)
{
  m_context.m_traits.m_fillType = kOdGiFillNever;
  square(0, 0, 10, 10, 0);
  line(OdGePoint3d(2, 5, -1), OdGePoint3d(8, 5, -1));
  m_hlr->process();
  double length = 0.0;
  for (const Pair& p : m_sink.pairs) {
    // The line behind lies at z = -1, so finding every pair at z = 0 shows that it is hidden even
    // though the face has no fill.
    EXPECT_EQ(0.0, p.a.z);
    length += p.a.distanceTo(p.b);
  }
  // Each triangle has two sides of 10 and the diagonal, the root of 200, about 14.142. Twice that
  // is about 68.284, because the shared diagonal is drawn once per triangle.
  EXPECT_NEAR(40.0 + 2.0 * std::sqrt(200.0), length, 1e-9) << "the outline of each triangle";
}

TEST_F(HLRemover, TwoFacesWithAHairlineGapHideALineWholly)
{
  // Filled faces: no outlines in a 2D drawing.
  m_context.m_traits.m_fillType = kOdGiFillAlways;
  triangle(OdGePoint3d(0, 0, 0), OdGePoint3d(5, 0, 0), OdGePoint3d(5, 10, 0));
  // At y = 1 the first face covers x 0.5 to 5 and this one x 5 + 1e-10 to 9.5. The sliver of line
  // left between them is too short to come out as a piece of its own.
  triangle(OdGePoint3d(5 + 1e-10, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(5 + 1e-10, 10, 0));
  line(OdGePoint3d(4, 1, -1), OdGePoint3d(6, 1, -1));
  m_hlr->process();
  EXPECT_TRUE(m_sink.pairs.empty()) << m_sink.pairs.size();
}

TEST_F(HLRemover, TheResultDoesNotDependOnTheOrderOfTheFaces)
{
  m_context.m_traits.m_fillType = kOdGiFillAlways;
  // The faces overlap and the second one slopes through the depths of the others, so a line is cut
  // by several faces whose hidden stretches have to be merged.
  const OdGePoint3d tris[4][3] = {
      {OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(2, 6, 0)},
      {OdGePoint3d(3, -1, 1), OdGePoint3d(8, -1, 1), OdGePoint3d(5, 5, -2)},
      {OdGePoint3d(6, 0, -0.5), OdGePoint3d(12, 1, -0.5), OdGePoint3d(9, 7, -0.5)},
      {OdGePoint3d(1, 2, 0.3), OdGePoint3d(11, 2.5, 0.3), OdGePoint3d(6, 3, 0.3)},
  };
  std::vector<std::string> first;
  // next_permutation goes on to larger orders only, so it must start from the sorted one to go
  // through all 4! = 24.
  int order[4] = {0, 1, 2, 3};
  int rounds = 0;
  do {
    m_sink.pairs.clear();
    m_context.m_traits.m_fillType = kOdGiFillAlways;   // the last output left it never
    for (int i : order) triangle(tris[i][0], tris[i][1], tris[i][2]);
    line(OdGePoint3d(-1, 2, -0.2), OdGePoint3d(13, 2.2, -0.1));
    line(OdGePoint3d(-1, 0.5, 0.5), OdGePoint3d(13, 4, -1));
    m_hlr->process();
    const std::vector<std::string> got = keys(m_sink.pairs);
    if (first.empty()) {
      first = got;
      // Without this check, a remover that hid everything would pass by comparing empty lists.
      EXPECT_FALSE(first.empty());
    } else {
      EXPECT_EQ(first, got);
    }
    ++rounds;
  } while (std::next_permutation(order, order + 4));
  EXPECT_EQ(24, rounds);
}

TEST_F(HLRemover, AFaceWithoutAreaSeenAlongZHidesNothing)
{
  m_context.m_traits.m_fillType = kOdGiFillAlways;
  // Standing on edge: no extent in y.
  triangle(OdGePoint3d(0, 5, -5), OdGePoint3d(10, 5, 5), OdGePoint3d(0, 5, 5));
  // The base is 1e-11 wide, so seen along z this face has practically no area, like the one
  // standing on edge.
  triangle(OdGePoint3d(0, 0, 0), OdGePoint3d(1e-11, 0, 0), OdGePoint3d(0, 10, 0));
  // This line runs right under the upright face and the next one right under the sliver. Both are
  // far behind, and each must still come out in one piece.
  line(OdGePoint3d(-5, 5, -10), OdGePoint3d(15, 5, -10));
  line(OdGePoint3d(0, 1, -10), OdGePoint3d(0, 9, -10));
  m_hlr->process();
  ASSERT_EQ(2u, m_sink.pairs.size());
}

TEST_F(HLRemover, WithCollectHiddenAndNoDestinationTheResultsHoldBothParts)
{
  // With the void geometry as destination nothing is drawn, and process keeps the records for the
  // iterator instead of emptying the stores.
  m_hlr->output().setDestination(OdGiEmptyGeometry::kVoid());
  m_hlr->setCollectHidden(true);
  m_context.m_traits.m_fillType = kOdGiFillAlways;
  square(0, 0, 10, 10, 0);
  line(OdGePoint3d(-5, 5, -1), OdGePoint3d(15, 5, -1));   // across: split
  line(OdGePoint3d(2, 2, -1), OdGePoint3d(8, 2, -1));     // wholly behind
  line(OdGePoint3d(0, 0, -1), OdGePoint3d(10, 0, -1));    // exactly behind the face's side
  m_hlr->process();
  EXPECT_TRUE(m_sink.pairs.empty());
  const std::vector<OdGiHlrLine> lines = results();
  ASSERT_EQ(3u, lines.size()) << "kept in collection order";
  // The visible points come in pairs, so four points are two pieces: x -5 to 0 and x 10 to 15. The
  // hidden stretch between them, x 0 to 10, is held in points.
  ASSERT_EQ(4u, lines[0].visible.size());
  ASSERT_EQ(2u, lines[0].points.size());
  EXPECT_TRUE(near(OdGePoint3d(0, 5, -1), lines[0].points[0]) && near(OdGePoint3d(10, 5, -1), lines[0].points[1]));
  EXPECT_EQ(0u, lines[1].visible.size());
  ASSERT_EQ(2u, lines[1].points.size());
  EXPECT_TRUE(near(OdGePoint3d(2, 2, -1), lines[1].points[0]) && near(OdGePoint3d(8, 2, -1), lines[1].points[1]));
  EXPECT_EQ(0u, lines[2].visible.size()) << "a back edge behind a front side";
  EXPECT_EQ(0u, lines[2].points.size()) << "is neither visible nor hidden";
  // Comparing pointers is enough, because both lines were sent under the same traits and the table
  // holds one record for them.
  EXPECT_EQ(lines[0].traits, lines[1].traits) << "equal traits share one record";

  // A second process decides only what came since: the first lines keep their parts.
  line(OdGePoint3d(-1, -1, 0), OdGePoint3d(-2, -2, 0));
  m_hlr->process();
  const std::vector<OdGiHlrLine> again = results();
  ASSERT_EQ(4u, again.size());
  EXPECT_EQ(lines[0].visible.size(), again[0].visible.size());
  EXPECT_EQ(lines[0].points.size(), again[0].points.size());
  EXPECT_EQ(2u, again[3].visible.size());

  // The records stay until clear; start goes back to the first.
  OdGiHlrResultsPtr it = m_hlr->results();
  // Moves the iterator on by one record, so that the call of start has something to undo.
  ASSERT_NE(nullptr, it->next());
  it->start();
  EXPECT_EQ(4u, results().size());
  m_hlr->clear();
  // The iterator was taken before the clear and is used after it, so it must notice that its
  // records are gone rather than read them.
  EXPECT_EQ(nullptr, it->next()) << "an iterator over a cleared store answers nothing";
  EXPECT_TRUE(results().empty());
}

TEST_F(HLRemover, MeshesAndExtrudedLinesHideWhatLiesBehindThem)
{
  m_context.m_traits.m_fillType = kOdGiFillNever;
  // A 3 x 3 mesh over [0, 10] x [0, 10] at z = 1.
  OdGePoint3d grid[9];
  // Vertices go row by row: vertex (r, c) is at r * 3 + c, so grid[5] is row 1, column 2, at (10,
  // 5, 1). Nine vertices make four cells.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) grid[r * 3 + c] = OdGePoint3d(5.0 * c, 5.0 * r, 1);
  in().emitMesh(3, 3, grid, nullptr, nullptr, nullptr);
  // The line runs across two cells and is one unit longer than the mesh at either end. The seam at
  // x = 5 must not show, so just the two ends stay.
  line(OdGePoint3d(-1, 3, 0), OdGePoint3d(11, 3, 0));
  m_hlr->process();
  const std::vector<Pair> off = outputOffFace(1.0);
  EXPECT_EQ(keys({{OdGePoint3d(-1, 3, 0), OdGePoint3d(0, 3, 0)}, {OdGePoint3d(10, 3, 0), OdGePoint3d(11, 3, 0)}}),
            keys(off));
}

TEST_F(HLRemover, BadInputGivesACodeOrABoundedResult)
{
  // Face indices past the vertices.
  const OdGePoint3d v[3] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0)};
  // Index 7 is past the three vertices given. The next list claims a face of nine vertices with
  // three indices left, which must be refused before reading beyond the array.
  const OdInt32 faces[4] = {3, 0, 1, 7};
  EXPECT_EQ(eInvalidIndex, resultOf([&] { in().emitShell(3, v, 4, faces, nullptr, nullptr, nullptr); }));
  const OdInt32 longFace[4] = {9, 0, 1, 2};
  EXPECT_EQ(eInvalidIndex, resultOf([&] { in().emitShell(3, v, 4, longFace, nullptr, nullptr, nullptr); }));
  EXPECT_EQ(eInvalidInput, resultOf([&] { in().emitShell(-1, v, 0, nullptr, nullptr, nullptr, nullptr); }));
  // Points that are not numbers: no crash, the face hides nothing, the line stays bounded.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  m_context.m_traits.m_fillType = kOdGiFillAlways;
  triangle(OdGePoint3d(nan, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(0, 10, 0));
  square(0, 0, 10, 10, 0);
  // This line has no defined start, so the test allows it to give one pair or none.
  line(OdGePoint3d(nan, 5, -1), OdGePoint3d(5, 5, -1));
  // In front of everything, so it must come out whole whatever the bad points did. That is why at
  // least one pair is required.
  line(OdGePoint3d(-1, 5, 1), OdGePoint3d(11, 5, 1));
  // With a count of zero the null pointer must not be read.
  in().emitPolyline(0, nullptr, nullptr, nullptr, -1);
  EXPECT_EQ(eOk, resultOf([&] { m_hlr->process(); }));
  EXPECT_LE(m_sink.pairs.size(), 2u);
  EXPECT_GE(m_sink.pairs.size(), 1u);
}

TEST_F(HLRemover, ManyLinesAndFacesStayFast)
{
  // 40 000 triangles in a 141 x 141 grid of squares at z = 0 over [0, 141]^2, and 20 000
  // segments, half behind and half in front: each segment meets only the faces near it.
  m_context.m_traits.m_fillType = kOdGiFillAlways;
  const int n = 141;
  std::vector<OdGePoint3d> grid;
  // 142 x 142 = 20164 vertices, one more each way than the 141 squares.
  grid.reserve(size_t(n + 1) * (n + 1));
  for (int r = 0; r <= n; ++r)
    for (int c = 0; c <= n; ++c) grid.push_back(OdGePoint3d(c, r, 0));
  const auto start = std::chrono::steady_clock::now();
  in().emitMesh(n + 1, n + 1, grid.data(), nullptr, nullptr, nullptr);
  for (int i = 0; i < 20000; ++i) {
    // Spreads the lines without random numbers: i = 1 gives x = 84.19 and y = 12.29. Values stay
    // between 5 and 135, so each segment lies wholly over the grid. The largest product, 19999 x
    // 104729, still fits a 32-bit int.
    const double x = (i * 7919) % 13000 / 100.0 + 5, y = (i * 104729) % 13000 / 100.0 + 5;
    const double z = (i % 2) ? 1.0 : -1.0;
    line(OdGePoint3d(x, y, z), OdGePoint3d(x + 0.7, y + 0.3, z));
  }
  m_hlr->process();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Odd i are in front and whole. Even i are behind and must vanish completely, even where they
  // pass under the seams between triangles.
  EXPECT_EQ(10000u, m_sink.pairs.size()) << "the lines in front, whole";
  for (const Pair& p : m_sink.pairs) EXPECT_EQ(1.0, p.a.z);
  EXPECT_LT(seconds, 20.0);
  RecordProperty("seconds", std::to_string(seconds));
}
}  // namespace

namespace
{
TEST_F(HLRemover, ThousandsOfFacesOverOneLineSplitItQuickly)
{
  // 4000 strips across a line, every other one left out, added in a scattered order: the line
  // behind them comes out as the 2000 pieces between the strips.
  m_context.m_traits.m_fillType = kOdGiFillAlways;
  const int n = 4000;
  const auto start = std::chrono::steady_clock::now();
  for (int k = 0; k < n; ++k) {
    // The multiplier shares no factor with 4000, so i takes each value from 0 to 3999 once: k = 1
    // gives 3761, k = 2 gives 3522. The product goes past 32 bits, hence the 64-bit type.
    const int i = int((std::int64_t(k) * 2654435761LL) % n);
    if (i % 2) continue;
    // The three triangles together fill the strip from i to i + 1, y -1 to 3: one with its apex at
    // the middle of the top, and one on either side of it.
    triangle(OdGePoint3d(i, -1, 0), OdGePoint3d(i + 1, -1, 0), OdGePoint3d(i + 0.5, 3, 0));
    triangle(OdGePoint3d(i, -1, 0), OdGePoint3d(i + 0.5, 3, 0), OdGePoint3d(i, 3, 0));
    triangle(OdGePoint3d(i + 1, -1, 0), OdGePoint3d(i + 1, 3, 0), OdGePoint3d(i + 0.5, 3, 0));
  }
  line(OdGePoint3d(0, 0, -1), OdGePoint3d(n, 0, -1));
  m_hlr->process();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The even strips hide their unit of the line, which leaves 1 to 2, 3 to 4 and so on up to 3999
  // to 4000: 2000 pieces of length 1.
  ASSERT_EQ(size_t(n / 2), m_sink.pairs.size());
  for (const Pair& p : m_sink.pairs) EXPECT_NEAR(1.0, p.a.distanceTo(p.b), 1e-6);
  EXPECT_LT(seconds, 20.0);
}
}  // namespace

namespace
{
// A thread pool of the test's own: every job added runs on a thread of its own.
struct PoolRecord
{
  // Guards the thread set and the job count, which the queue's methods and the job threads update.
  std::mutex lock;
  std::set<std::thread::id> threads;
  int queues = 0;
  int jobs = 0;
};
// Global because the test never holds the queues itself: the remover asks the pool for them, so
// what they did has to be left where the test can read it.
PoolRecord g_pool;

// Starts a thread for every job as it is added and joins them all in wait. The job and its
// argument are passed on as plain pointers, so they must live until wait returns.
class TestQueue : public OdApcQueue
{
public:
  // Destroying a std::thread that hasn't been joined ends the program, so the queue joins whatever
  // is still there.
  ~TestQueue() override { wait(); }
  void addEntryPointVoid(OdApcAtom* job, void* argument) override
  {
    {
      std::lock_guard<std::mutex> lock(g_pool.lock);
      ++g_pool.jobs;
    }
    m_threads.emplace_back([job, argument] {
      job->apcEntryPointVoid(argument);
      // Taken after the job has run, so the jobs themselves run side by side and not one after
      // another.
      std::lock_guard<std::mutex> lock(g_pool.lock);
      g_pool.threads.insert(std::this_thread::get_id());
    });
  }
  void wait() override
  {
    for (std::thread& t : m_threads) t.join();
    // A joined thread can't be joined again. Emptying the list lets the destructor call wait once
    // more with nothing to do.
    m_threads.clear();
  }

private:
  std::vector<std::thread> m_threads;
};

class TestPool : public OdRxThreadPoolService
{
public:
  void initApplication() override {}
  void uninitApplication() override {}
  // The remover divides its lines into at most this many runs, which is where the 4 expected jobs
  // come from.
  OdUInt32 numThreads() const override { return 4; }
  OdApcQueuePtr newQueue() override
  {
    ++g_pool.queues;
    return OdApcQueuePtr(OdRxObjectImpl<TestQueue>::createObject().get());
  }
};

// A module of the pool's name that is no pool.
class NotAPool : public OdRxModule
{
public:
  void initApplication() override {}
  void uninitApplication() override {}
};

// The remover made while a "ThreadPool" module of the test is loaded.
class HLRemoverOnAPool : public HLRemover
{
protected:
  void SetUp() override
  {
    g_pool.threads.clear();
    g_pool.queues = g_pool.jobs = 0;
    // Has to come before the base SetUp: the remover looks for the pool when it is created, so a
    // module registered later would come too late for it.
    ASSERT_TRUE(odRuntimeLinker()->registerModule(OdRxStaticModule<TestPool>::createModule(OD_T("ThreadPool"))));
    HLRemover::SetUp();
  }
  void TearDown() override
  {
    HLRemover::TearDown();
    // The remover is let go before the module, so none made with the pool is left when the pool is
    // unloaded.
    m_hlr.release();
    EXPECT_TRUE(odRuntimeLinker()->unloadModuleByName(OD_T("ThreadPool")));
  }
  // Lines through and past a field of faces at several depths, the same in every run.
  void scene()
  {
    m_context.m_traits.m_fillType = kOdGiFillAlways;
    // Squares 4 wide at steps of 2.5 overlap their neighbours by 1.5 in x, and their depths run
    // through -2 to 2, so lines are hidden by several faces at once.
    for (int i = 0; i < 40; ++i) square(i * 2.5, (i % 7) * 1.5, i * 2.5 + 4, (i % 7) * 1.5 + 4, (i % 5) - 2.0);
    for (int i = 0; i < 300; ++i) {
      const double x = (i * 37) % 100, y = (i * 53) % 12, z = (i % 9) - 4.0;
      // With i = 1 the line goes from (34, 5, -3) to (43, 6.5, -2.5). Depths start between -4 and
      // 4, so there are lines in front of, between and behind the faces.
      line(OdGePoint3d(x - 3, y, z), OdGePoint3d(x + 6, y + 1.5, z + 0.5));
    }
  }
};

// Unlike keys this doesn't sort, because the order of the output is part of what the pool tests
// compare. Nine digits show smaller differences too.
std::vector<std::string> inOrder(const std::vector<Pair>& pairs)
{
  std::vector<std::string> out;
  char buf[160];
  for (const Pair& p : pairs) {
    std::snprintf(buf, sizeof buf, "%.9g,%.9g,%.9g-%.9g,%.9g,%.9g", p.a.x, p.a.y, p.a.z, p.b.x, p.b.y, p.b.z);
    out.push_back(buf);
  }
  return out;
}

TEST_F(HLRemover, WithoutAThreadPoolEverythingRunsOnTheCallingThread)
{
  EXPECT_TRUE(odThreadPoolService().isNull());
  m_context.m_traits.m_fillType = kOdGiFillAlways;
  square(0, 0, 4, 4, 0);
  line(OdGePoint3d(-1, 2, -1), OdGePoint3d(5, 2, -1));
  m_hlr->process();
  // The face covers x 0 to 4 of a line from -1 to 5, which leaves a piece at either end. Being
  // filled, the face adds no outline.
  EXPECT_EQ(2u, m_sink.pairs.size());
}

TEST_F(HLRemoverOnAPool, ThePoolsThreadsDecideTheLinesAndTheOutputStaysInStoreOrder)
{
  scene();
  m_hlr->process();
  const std::vector<std::string> pooled = inOrder(m_sink.pairs);
  const std::vector<OdUInt32> pooledColors = m_sink.colors;
  EXPECT_EQ(1, g_pool.queues);
  EXPECT_EQ(4, g_pool.jobs) << "as many runs as the pool has threads";
  EXPECT_EQ(4u, g_pool.threads.size());
  // The calling thread decides no lines itself when a pool is there. It adds the jobs and waits
  // for them.
  EXPECT_EQ(0u, g_pool.threads.count(std::this_thread::get_id()));

  // The same scene decided on this thread alone gives the same output in the same order.
  m_hlr->input().removeSource(m_entry);
  m_hlr.release();
  ASSERT_TRUE(odRuntimeLinker()->unloadModuleByName(OD_T("ThreadPool")));
  // The base version, because this class's own would register the pool again.
  HLRemover::SetUp();
  m_sink.pairs.clear();
  m_sink.colors.clear();
  scene();
  m_hlr->process();
  EXPECT_EQ(1, g_pool.queues) << "no pool this time";
  EXPECT_FALSE(pooled.empty());
  // The runs may finish in any order, so equal lists show that the pieces are drawn by the lines'
  // place in the store and not by when they were decided.
  EXPECT_EQ(pooled, inOrder(m_sink.pairs));
  EXPECT_EQ(pooledColors, m_sink.colors);
  // TearDown expects to unload a module of this name, so it has to be there again.
  ASSERT_TRUE(odRuntimeLinker()->registerModule(OdRxStaticModule<TestPool>::createModule(OD_T("ThreadPool"))));
}

TEST_F(HLRemoverOnAPool, FewerLinesThanThreadsQueueOneRunPerLineAndOneLineRunsHere)
{
  m_context.m_traits.m_fillType = kOdGiFillAlways;
  square(0, 0, 4, 4, 0);
  line(OdGePoint3d(-1, 2, -1), OdGePoint3d(5, 2, -1));
  line(OdGePoint3d(-1, 3, 1), OdGePoint3d(5, 3, 1));
  m_hlr->process();
  // Two lines can't fill four runs, so just two jobs are queued.
  EXPECT_EQ(2, g_pool.jobs);
  EXPECT_EQ(3u, outputOffFace(0).size()) << "two pieces of the line behind, the line in front whole";

  g_pool.jobs = 0;
  m_sink.pairs.clear();
  // The drawn output emptied the stores, so this line is the only one to decide and there is no
  // face left to hide it.
  line(OdGePoint3d(0, 0, 1), OdGePoint3d(1, 1, 1));
  m_hlr->process();
  EXPECT_EQ(0, g_pool.jobs) << "one line: no queue";
  EXPECT_EQ(1u, m_sink.pairs.size());
}

TEST(HLRemoverThreadPool, AModuleOfThePoolsNameThatIsNoPoolIsRefused)
{
  GraphicsKitScope kit;
  ASSERT_TRUE(odRuntimeLinker()->registerModule(OdRxStaticModule<NotAPool>::createModule(OD_T("ThreadPool"))));
  EXPECT_THROW(odThreadPoolService(), OdError_NotThatKindOfClass);
  // Creating the remover fails in the same way, which shows that it looks for the pool at that
  // moment and doesn't quietly go on without one.
  EXPECT_THROW(OdGiHLRemover::createObject(), OdError_NotThatKindOfClass);
  EXPECT_TRUE(odRuntimeLinker()->unloadModuleByName(OD_T("ThreadPool")));
  // Once the module is gone, having no pool is a normal state: the service is null and nothing is
  // thrown.
  EXPECT_TRUE(odThreadPoolService().isNull());
}
}  // namespace
