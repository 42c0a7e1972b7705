// The edge samples shared between the loops of an edge: a shared edge is sampled by its first
// loop and the later loops read the same points; an edge of one loop, or one not shared, goes
// through the scratch entry anew each time; entries go once their last loop has used them; the
// end points of an edge and the loop count of an edge through the real ACIS model.
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include "modeler/acis/AcisFile.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/OdBrBrepEdgeTraverser.h"
#include "modeler/brep/OdBrBrepFaceTraverser.h"
#include "modeler/brep/OdBrEdge.h"
#include "modeler/brep/OdBrErrorStatus.h"
#include "modeler/brep/OdBrFace.h"
#include "modeler/brep/OdBrFaceLoopTraverser.h"
#include "modeler/brep/OdBrLoop.h"
#include "modeler/brep/OdBrLoopEdgeTraverser.h"
#include "modeler/brep/render/wrEdgeSampleCache.h"
#include "runtime/OdError.h"
#include "tests/modeler/acis/acisGeneratedBody.h"

namespace {
namespace brepEdgeSampleCacheTest {

struct Body
{
  ACIS::File file;
  OdBrBrep brep;
  Body() { brep.attachModel(&file); }
};

// The generated sheet's SAT text with record `index` replaced by `record`.
std::string withRecord(const std::string& text, int index, const std::string& record)
{
  std::istringstream in(text);
  std::string line, out;
  for (int n = 0; std::getline(in, line); ++n) out += (n == index + 3 ? record + "\r" : line) + "\n";
  return out;
}

// What a face walk saw: how many times an edge had to be sampled, and for every use the
// buffer of points it was given.
struct Walk
{
  int uses = 0, sampled = 0;
  std::map<const void*, std::vector<const OdGePoint3d*>> buffers;  // by model edge
  OdUInt32 largestCache = 0;
};

// Walks every loop of every face as the isoline pass does, sampling an edge (its two end
// points) only when the cache's current entry is empty.
Walk walkFaces(const OdBrBrep& brep, wrEdgeSampleCache& cache, bool shared)
{
  Walk w;
  OdBrBrepFaceTraverser faces;
  EXPECT_EQ(odbrOK, faces.setBrep(brep));
  for (; !faces.done(); faces.next()) {
    OdBrFaceLoopTraverser loops;
    if (loops.setFace(faces.getFace()) != odbrOK) continue;
    for (; !loops.done(); loops.next()) {
      OdBrLoopEdgeTraverser edges;
      if (edges.setLoop(loops.getLoop()) != odbrOK) continue;
      for (; !edges.done(); edges.next()) {
        const OdBrEdge edge = edges.getEdge();
        cache.selectEdge(edge, shared);
        wrEdgeSamples& entry = cache.currentEntry();
        EXPECT_TRUE(entry.edge.isEqualTo(&edge));
        if (entry.points.isEmpty()) {
          OdGePoint3d a, b;
          EXPECT_TRUE(wrEdgeSampleCache::edgeEndPoints(edge, &a, &b));
          entry.points.append(a);
          entry.points.append(b);
          entry.parameters.append(0.0);
          entry.parameters.append(1.0);
          ++w.sampled;
        }
        ++w.uses;
        w.buffers[edge.modelEntity()].push_back(entry.points.getPtr());
        w.largestCache = std::max(w.largestCache, cache.entries().length());
      }
    }
  }
  return w;
}

TEST(BrepEdgeSampleCache, ANewCacheHoldsOneEmptyScratchEntry)
{
  wrEdgeSampleCache cache;
  ASSERT_EQ(1u, cache.entries().length());
  EXPECT_GE(cache.entries().physicalLength(), 10u);
  EXPECT_EQ(0, cache.current());
  const wrEdgeSamples& scratch = cache.entryAt(0);
  EXPECT_TRUE(scratch.edge.isNull());
  EXPECT_TRUE(scratch.points.isEmpty());
  EXPECT_TRUE(scratch.parameters.isEmpty());
  EXPECT_EQ(0, scratch.remaining);
  EXPECT_THROW(cache.entryAt(1), OdError);
}

TEST(BrepEdgeSampleCache, SharedBoxEdgesAreSampledOnceForBothFacesOthersAgainForEveryLoop)
{
  struct Case
  {
    bool shared;
    int sampled;
  };
  for (const Case c : {Case{true, 12}, Case{false, 24}}) {
    SCOPED_TRACE(c.shared ? "shared" : "not shared");
    Body body;
    ASSERT_TRUE(body.file.buildBox(2, 3, 4));
    wrEdgeSampleCache cache;
    const Walk w = walkFaces(body.brep, cache, c.shared);
    EXPECT_EQ(24, w.uses);
    EXPECT_EQ(c.sampled, w.sampled);
    ASSERT_EQ(12u, w.buffers.size());
    if (!c.shared) {
      EXPECT_EQ(1u, w.largestCache);
      // The scratch entry keeps its buffer from one edge to the next.
      const OdUInt32 capacity = cache.entryAt(0).points.physicalLength();
      cache.selectEdge(cache.entryAt(0).edge, false);
      EXPECT_TRUE(cache.currentEntry().points.isEmpty());
      EXPECT_EQ(capacity, cache.currentEntry().points.physicalLength());
      continue;
    }
    for (const auto& edge : w.buffers) {
      ASSERT_EQ(2u, edge.second.size());
      EXPECT_EQ(edge.second[0], edge.second[1]);  // the same samples, not a fresh copy
    }
    // Entries are dropped after their second use: only the last edge's may still stand, and
    // it goes at the next selection.
    EXPECT_LE(cache.entries().length(), 2u);
    cache.selectEdge(OdBrEdge(), true);
    EXPECT_EQ(1u, cache.entries().length());
    EXPECT_EQ(0, cache.current());
  }
}

TEST(BrepEdgeSampleCache, OnASheetOnlyTheEdgesBetweenTwoFacesAreShared)
{
  // 2 x 3 squares: 17 edges, 7 of them between two faces, 10 on the border.
  Body body;
  ASSERT_TRUE(body.file.buildFromSat(acisGeneratedSheet(2, 3)));
  wrEdgeSampleCache cache;
  const Walk w = walkFaces(body.brep, cache, true);
  EXPECT_EQ(24, w.uses);
  EXPECT_EQ(17, w.sampled);
  int shared = 0;
  for (const auto& edge : w.buffers)
    if (edge.second.size() == 2) {
      ++shared;
      EXPECT_EQ(edge.second[0], edge.second[1]);
    }
  EXPECT_EQ(7, shared);
}

TEST(BrepEdgeSampleCache, AnEdgeOfThreeLoopsWaitsForTheThirdAndAnEdgeUsedTwiceInOneLoopIsFoundAgain)
{
  // A row of three squares (faces at records 3, 10, 17, their loops at 4, 11, 18; coedge s of
  // face f at f + 3 + s, right sides s = 1, left sides s = 3). The third face's left coedge is
  // moved onto the edge between the first two faces and joins its partner ring (7, 16, 23):
  // that edge has three loops.
  const std::string sheet = acisGeneratedSheet(1, 3);
  std::istringstream in(sheet);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  auto field = [&](int record, int n) {
    std::istringstream words(lines[std::size_t(record + 3)]);
    std::string word;
    for (int i = 0; i <= n; ++i) words >> word;
    return word;
  };
  auto coedge = [&](int record, const char* partner, const std::string& edge, const char* sense, const char* loop) {
    return "coedge $-1 -1 $-1 " + field(record, 4) + " " + field(record, 5) + " " + partner + " " + edge + " " + sense +
           " " + loop + " $-1 #";
  };
  const std::string middleEdge = field(7, 7);  // the first face's right coedge: its edge
  std::string text = withRecord(sheet, 23, coedge(23, "$7", middleEdge, "reversed", "$18"));
  text = withRecord(text, 16, coedge(16, "$23", middleEdge, "reversed", "$11"));
  Body body;
  ASSERT_TRUE(body.file.buildFromSat(text));

  OdBrBrepFaceTraverser faces;
  ASSERT_EQ(odbrOK, faces.setBrep(body.brep));
  OdBrFaceLoopTraverser loops;
  ASSERT_EQ(odbrOK, loops.setFace(faces.getFace()));
  OdBrLoopEdgeTraverser edges;
  ASSERT_EQ(odbrOK, edges.setLoop(loops.getLoop()));
  edges.next();  // the first face's right side
  const OdBrEdge shared = edges.getEdge();
  ASSERT_EQ(3, wrEdgeSampleCache::countEdgeLoops(shared));

  wrEdgeSampleCache cache;
  cache.selectEdge(shared, true);
  EXPECT_EQ(1, cache.current());
  EXPECT_EQ(2, cache.currentEntry().remaining);
  cache.currentEntry().points.append(OdGePoint3d(1, 0, 0));
  cache.selectEdge(shared, true);
  EXPECT_EQ(1, cache.current());
  EXPECT_EQ(1, cache.currentEntry().remaining);
  EXPECT_EQ(1u, cache.currentEntry().points.length());
  cache.selectEdge(shared, true);
  EXPECT_EQ(0, cache.currentEntry().remaining);
  EXPECT_EQ(2u, cache.entries().length());
  cache.selectEdge(shared, false);  // the entry has had its three loops
  EXPECT_EQ(1u, cache.entries().length());
  EXPECT_EQ(0, cache.current());

  // A single square (loop 4, coedges 6 to 9) whose left coedge runs along its right edge: one loop uses the edge twice.
  const std::string square = acisGeneratedSheet(1, 1);
  std::istringstream sq(square);
  lines.clear();
  for (std::string line; std::getline(sq, line);) lines.push_back(line);
  const std::string right = field(7, 7);
  std::string twice = withRecord(square, 9, coedge(9, "$7", right, "reversed", "$4"));
  twice = withRecord(twice, 7, coedge(7, "$9", right, "forward", "$4"));
  Body seam;
  ASSERT_TRUE(seam.file.buildFromSat(twice));
  wrEdgeSampleCache seamCache;
  const Walk w = walkFaces(seam.brep, seamCache, true);
  EXPECT_EQ(4, w.uses);
  EXPECT_EQ(3, w.sampled);
}

TEST(BrepEdgeSampleCache, EndPointsAndLoopCountsOfEdgesWithAndWithoutVertices)
{
  Body body;
  ASSERT_TRUE(body.file.buildBox(2, 3, 4));
  OdBrBrepEdgeTraverser edges;
  ASSERT_EQ(odbrOK, edges.setBrep(body.brep));
  const OdBrEdge edge = edges.getEdge();
  OdGePoint3d a(9, 9, 9), b(9, 9, 9);
  ASSERT_TRUE(wrEdgeSampleCache::edgeEndPoints(edge, &a, nullptr));
  ASSERT_TRUE(wrEdgeSampleCache::edgeEndPoints(edge, nullptr, &b));
  EXPECT_GT(a.distanceTo(b), 1.9);  // a box edge is 2, 3 or 4 long
  EXPECT_EQ(2, wrEdgeSampleCache::countEdgeLoops(edge));

  // A null handle: no end points (the error is swallowed), no loops.
  EXPECT_FALSE(wrEdgeSampleCache::edgeEndPoints(OdBrEdge(), &a, &b));
  EXPECT_EQ(0, wrEdgeSampleCache::countEdgeLoops(OdBrEdge()));

  // The sphere's face has no edges at all; a full circle edge of a cylinder has one vertex,
  // which is both its start and its end.
  Body cylinder;
  ASSERT_TRUE(cylinder.file.buildFrustum(4, 1, 1, 1));
  OdBrBrepEdgeTraverser circles;
  ASSERT_EQ(odbrOK, circles.setBrep(cylinder.brep));
  for (; !circles.done(); circles.next()) {
    OdGePoint3d s, e;
    if (wrEdgeSampleCache::edgeEndPoints(circles.getEdge(), &s, &e)) {
      EXPECT_NEAR(0.0, s.distanceTo(e), 1e-9);
    }
    EXPECT_EQ(2, wrEdgeSampleCache::countEdgeLoops(circles.getEdge()));
  }
}

}  // namespace brepEdgeSampleCacheTest
}  // namespace
