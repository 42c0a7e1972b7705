// The solid and the trace drawn: the outline shell of a square, a bow tie and a triangle, the
// thick shells, the fill mode, the extents-only drawing, and the transform.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbSolid.h"
#include "database/entities/OdDbSolidImpl.h"
#include "database/entities/OdDbTrace.h"
#include "database/objects/OdDbObjectImpl.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "graphics/gi/OdGiEdgeData.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/support/RecordingGiDraw.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbSolidTraceDrawTestFile {

namespace
{
// Keeps the last shell whole: vertices, face list, edge markers and visibilities.
class ShellDraw : public RecordingWorldDraw
{
public:
  std::vector<OdGePoint3d> vertices;
  // Runs of a count followed by that many vertex indices: 4, 0, 1, 2, 3 is one quadrilateral.
  std::vector<OdInt32> faces;
  // One entry per face edge in face list order, so an edge shared by two faces has two entries.
  // Stays empty when the shell brings no markers.
  std::vector<OdGsMarker> markers;
  std::vector<int> visibility;
  void shell(OdInt32 n, const OdGePoint3d* points, OdInt32 size, const OdInt32* list, const OdGiEdgeData* edges,
             const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override
  {
    RecordingWorldDraw::shell(n, points, size, list, edges, faceData, vertexData);
    // Copies are taken because the arrays belong to the caller, while the tests look at them after
    // worldDraw has returned.
    vertices.assign(points, points + n);
    faces.assign(list, list + size);
    int edgeCount = 0;
    // Hops from count to count and sums them, since the marker and visibility arrays come without
    // a length. For 3, 0, 1, 4, 3, 4, 2, 3 it stops at positions 0 and 4 and gets 6 edges. The
    // walk relies on counts that are not negative.
    for (OdInt32 i = 0; i < size; i += list[i] + 1) edgeCount += list[i];
    // Cleared before the checks below, so a shell without edge data doesn't keep the lists of the
    // shell before it.
    markers.clear();
    visibility.clear();
    if (edges && edges->selectionMarkers()) markers.assign(edges->selectionMarkers(), edges->selectionMarkers() + edgeCount);
    if (edges && edges->visibility())
      for (int i = 0; i < edgeCount; ++i) visibility.push_back(edges->visibility()[i]);
  }
};

class SolidDrawTest : public DbModuleTest
{
protected:
  TestDatabase db{true};

  // Takes the corners in stored order, which is not the order around the outline: the drawing
  // joins them as 1, 2, 4, 3. A plain square thus needs its upper left corner third and its upper
  // right corner last.
  OdDbSolidPtr solid(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, const OdGePoint3d& d)
  {
    OdDbSolidPtr made = OdDbSolid::createObject();
    db.add(made.get());
    made->setPointAt(0, a);
    made->setPointAt(1, b);
    made->setPointAt(2, c);
    made->setPointAt(3, d);
    return made;
  }
  static void thicken(OdDbSolid* s, double thickness)
  {
    // Sets the thickness on the implementation object, past the entity's own interface, and so has
    // to run before the drawing under test.
    static_cast<OdDbSolidImpl*>(OdDbObjectImpl::getImpl(s))->setThickness(thickness);
  }
  // Matches a whole log line, so "fill 1" is not found inside a longer entry.
  static bool has(const std::vector<std::string>& log, const std::string& line)
  {
    for (const std::string& each : log)
      if (each == line) return true;
    return false;
  }
};
}  // namespace

TEST_F(SolidDrawTest, ASquareIsOneFaceOverItsOutline)
{
  OdDbSolidPtr s = solid(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0), OdGePoint3d(1, 1, 0));
  OdStaticRxObject<ShellDraw> draw;
  EXPECT_TRUE(s->worldDraw(&draw));
  ASSERT_EQ(4u, draw.vertices.size());
  EXPECT_TRUE(draw.vertices[2].isEqualTo(OdGePoint3d(1, 1, 0)));  // outline 1, 2, 4, 3
  EXPECT_EQ((std::vector<OdInt32>{4, 0, 1, 2, 3}), draw.faces);
  EXPECT_EQ((std::vector<OdGsMarker>{1, 2, 3, 4}), draw.markers);
  EXPECT_TRUE(draw.visibility.empty());
  EXPECT_TRUE(has(draw.log, "fill 1"));
  EXPECT_TRUE(has(draw.log, "linetype"));
}

TEST_F(SolidDrawTest, ABowTieSplitsAtItsCrossing)
{
  // The corners are given around the square, so the outline order 1, 2, 4, 3 makes both diagonals
  // into sides. They cross at (0.5, 0.5), which becomes a fifth vertex behind the four corners.
  OdDbSolidPtr s = solid(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 0));
  OdStaticRxObject<ShellDraw> draw;
  s->worldDraw(&draw);
  ASSERT_EQ(5u, draw.vertices.size());
  EXPECT_TRUE(draw.vertices[4].isEqualTo(OdGePoint3d(0.5, 0.5, 0)));
  EXPECT_EQ((std::vector<OdInt32>{3, 0, 1, 4, 3, 4, 2, 3}), draw.faces);
  // Six triangle edges carry four marker values: 2 and 3 appear in both triangles, on the edges
  // that meet at vertex 4, while 1 and 4 mark the two edges that stay whole.
  EXPECT_EQ((std::vector<OdGsMarker>{1, 2, 3, 2, 4, 3}), draw.markers);
}

TEST_F(SolidDrawTest, ATriangleLeavesItsClosingEdgeInvisible)
{
  // The fourth corner repeats the first, which leaves three distinct points and one triangle.
  OdDbSolidPtr s = solid(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0), OdGePoint3d(0, 0, 0));
  OdStaticRxObject<ShellDraw> draw;
  s->worldDraw(&draw);
  ASSERT_EQ(3u, draw.vertices.size());
  EXPECT_EQ((std::vector<OdInt32>{3, 1, 0, 2}), draw.faces);
  // The flags follow the face 1, 0, 2: edges 1-0 and 0-2 show, and the edge from 2 back to 1 is
  // hidden.
  EXPECT_EQ((std::vector<int>{1, 1, 0}), draw.visibility);
}

TEST_F(SolidDrawTest, FillModeOffDrawsTheOutlineUnfilled)
{
  // Fill mode is a setting of the database, so it has to be off before the solid is drawn.
  db.database()->setFILLMODE(false);
  OdDbSolidPtr s = solid(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0), OdGePoint3d(1, 1, 0));
  OdStaticRxObject<ShellDraw> draw;
  s->worldDraw(&draw);
  EXPECT_TRUE(has(draw.log, "fill 2"));
  EXPECT_FALSE(has(draw.log, "fill 1"));
}

TEST_F(SolidDrawTest, ThickShells)
{
  // The box, bow tie A and the prism: vertices, face list entries, edges, and a vertex moved up.
  struct Case
  {
    OdGePoint3d corners[4];
    // Entries less edges gives the number of faces, as each face adds one count to the list: 30 -
    // 24 = 6 for the box, 46 - 36 = 10 for the bow tie, 18 - 14 = 4 for the prism.
    size_t vertices, entries, edges;
    // Index of a vertex in the raised half of the list. For the box, 6 is outline vertex 2 plus
    // the 4 of the lower half; for the bow tie, 9 is the crossing, 4, plus 5.
    int moved;
    OdGePoint3d at;
  };
  const OdGePoint3d o(0, 0, 0), x(1, 0, 0), y(0, 1, 0), xy(1, 1, 0);
  const Case cases[] = {
      {{o, x, y, xy}, 8, 30, 24, 6, OdGePoint3d(1, 1, 2)},
      {{o, x, xy, y}, 10, 46, 36, 9, OdGePoint3d(0.5, 0.5, 2)},
      {{o, x, y, o}, 8, 18, 14, 6, OdGePoint3d(0, 1, 2)},
  };
  // Kept outside the loop because the edge values are compared case by case after it, with the
  // index matching the row in cases.
  std::vector<std::vector<OdGsMarker>> markers;
  std::vector<std::vector<int>> visibility;
  for (const Case& c : cases) {
    OdDbSolidPtr s = solid(c.corners[0], c.corners[1], c.corners[2], c.corners[3]);
    thicken(s.get(), 2.0);
    OdStaticRxObject<ShellDraw> draw;
    s->worldDraw(&draw);
    // Has to stop the test on a mismatch, since c.moved indexes the same list below.
    ASSERT_EQ(c.vertices, draw.vertices.size());
    EXPECT_EQ(c.entries, draw.faces.size());
    EXPECT_EQ(c.edges, draw.markers.size());
    EXPECT_EQ(c.edges, draw.visibility.size());
    EXPECT_TRUE(draw.vertices[c.moved].isEqualTo(c.at));
    markers.push_back(draw.markers);
    visibility.push_back(draw.visibility);
  }
  EXPECT_EQ((std::vector<OdGsMarker>{1, 2, 3, 4, -1}), std::vector<OdGsMarker>(markers[0].begin(), markers[0].begin() + 5));
  EXPECT_EQ(2, markers[1][18]);
  EXPECT_EQ(4, markers[1][22]);
  EXPECT_EQ(3, markers[1][26]);
  EXPECT_EQ((std::vector<int>{1, 0, 1, 0, 1, 1, 1, 0, 1, 1, 0, 0, 0, 0}), visibility[2]);
  EXPECT_EQ((std::vector<OdGsMarker>{1, 2, 3, 4, -1}), std::vector<OdGsMarker>(markers[2].begin(), markers[2].begin() + 5));
}

TEST_F(SolidDrawTest, ExtentsOnlySetsTheBox)
{
  OdDbTracePtr trace = OdDbTrace::createObject();
  db.add(trace.get());
  OdStaticRxObject<ShellDraw> draw;
  draw.m_regenType = kOdGiForExtents;
  trace->worldDraw(&draw);
  // The log must hold this one entry, so an extents pass that also drew a shell or set a fill
  // would fail here.
  EXPECT_EQ(std::vector<std::string>{"setExtents"}, draw.log);
}

TEST_F(SolidDrawTest, TransformMovesTheCornersAndTurnsTheNormal)
{
  OdDbSolidPtr s = solid(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0), OdGePoint3d(1, 1, 0));
  ASSERT_EQ(eOk, s->transformBy(OdGeMatrix3d::translation(OdGeVector3d(5, 0, 0))));
  EXPECT_TRUE(s->getPointAt(3).isEqualTo(OdGePoint3d(6, 1, 0)));
  // A half turn about X takes corner 4 from (6, 1, 0) to (6, -1, 0) and points the normal down.
  // The check goes through the drawing because shell vertices are world points, while getPointAt
  // would answer in the turned plane's coordinates.
  ASSERT_EQ(eOk, s->transformBy(OdGeMatrix3d::rotation(3.14159265358979323846, OdGeVector3d::kXAxis)));
  OdStaticRxObject<ShellDraw> draw;
  s->worldDraw(&draw);
  ASSERT_EQ(4u, draw.vertices.size());
  EXPECT_TRUE(draw.vertices[2].isEqualTo(OdGePoint3d(6, -1, 0)));  // world corner 4
}

TEST_F(SolidDrawTest, PlaneAndEdgeMarkers)
{
  OdDbSolidPtr s = solid(OdGePoint3d(0, 0, 3), OdGePoint3d(1, 0, 3), OdGePoint3d(0, 1, 3), OdGePoint3d(1, 1, 3));
  EXPECT_TRUE(s->isPlanar());
  OdGePlane plane;
  int planarity = 0;
  ASSERT_EQ(eOk, s->getPlane(plane, planarity));
  EXPECT_EQ(1, planarity);
  // The point lies far outside the unit square: the plane is unbounded and only the elevation 3
  // counts.
  EXPECT_TRUE(plane.isOn(OdGePoint3d(7, 7, 3)));
  OdDbFullSubentPathArray paths;
  // Marker 3 leads to the edge with subentity index 3, and that path leads back to a single
  // marker.
  ASSERT_EQ(eOk, s->getSubentPathsAtGsMarker(OdDb::kEdgeSubentType, 3, OdGePoint3d(), OdGeMatrix3d(), paths));
  ASSERT_EQ(1u, paths.size());
  EXPECT_EQ(3, paths[0].subentId().index());
  OdArray<OdInt32> markers;
  ASSERT_EQ(eOk, s->getGsMarkersAtSubentPath(paths[0], markers));
  EXPECT_EQ(1u, markers.size());
  // Four edges take the markers 1 to 4, so 5 is refused. A face is refused even with a marker that
  // is valid for an edge.
  EXPECT_EQ(eInvalidInput, s->getSubentPathsAtGsMarker(OdDb::kEdgeSubentType, 5, OdGePoint3d(), OdGeMatrix3d(), paths));
  EXPECT_EQ(eInvalidInput, s->getSubentPathsAtGsMarker(OdDb::kFaceSubentType, 1, OdGePoint3d(), OdGeMatrix3d(), paths));
}

}  // namespace odDbSolidTraceDrawTestFile
}  // namespace
