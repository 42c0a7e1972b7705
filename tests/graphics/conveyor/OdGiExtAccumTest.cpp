// Tests of the extents accumulator stage.
#include <gtest/gtest.h>
#include <cmath>
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/conveyor/OdGiConveyorEntryPoint.h"
#include "graphics/conveyor/nodes/OdGiExtAccum.h"
#include <vector>
#include "geometry/OdGePoint2d.h"
#include "graphics/gi/OdGiEdgeData.h"
#include "graphics/gi/OdGiPolyline.h"
#include "tests/graphics/GraphicsTestSupport.h"
#include "tests/support/TestMath.h"

namespace
{

class ExtAccum : public ::testing::Test
{
protected:
  // Declared first, so the kit is up before the other members are built and goes down after they
  // are destroyed.
  GraphicsKitScope m_kit;
  TestConveyorContext m_context;
  OdGiExtAccumPtr m_accum;
  OdGiConveyorEntryPoint m_entry;
  void SetUp() override
  {
    m_accum = OdGiExtAccum::createObject();
    m_accum->setDrawContext(&m_context);
    m_accum->input().addSource(m_entry);
  }
  // m_entry is declared after m_accum and so is destroyed before it; unlinking here keeps the
  // accumulator from listing a source that no longer exists.
  void TearDown() override { m_accum->input().removeSource(m_entry); }
  // The destination is looked up on each call, so a rewiring between two calls is followed.
  OdGiConveyorGeometry& sink() { return m_entry.destination(); }
  OdGeExtents3d extents()
  {
    OdGeExtents3d box;
    // A failed expectation does not end the helper: the caller then gets the box as getExtents()
    // left it.
    EXPECT_TRUE(m_accum->getExtents(box));
    return box;
  }
};

void expectBox(const OdGeExtents3d& box, const OdGePoint3d& minPoint, const OdGePoint3d& maxPoint)
{
  EXPECT_TRUE(box.minPoint().isEqualTo(minPoint)) << box.minPoint().x << " " << box.minPoint().y << " "
                                                  << box.minPoint().z;
  EXPECT_TRUE(box.maxPoint().isEqualTo(maxPoint)) << box.maxPoint().x << " " << box.maxPoint().y << " "
                                                  << box.maxPoint().z;
}

TEST_F(ExtAccum, FreshAccumulatorIsEmpty)
{
  OdGeExtents3d box;
  EXPECT_FALSE(m_accum->getExtents(box));
  // Unbounded lines and rays add nothing, so the accumulator still counts as empty after them.
  sink().emitXline(OdGePoint3d(), OdGePoint3d(1, 1, 1));
  sink().emitRay(OdGePoint3d(), OdGePoint3d(1, 1, 1));
  EXPECT_FALSE(m_accum->getExtents(box));
}

TEST_F(ExtAccum, QuarterArcAndSector)
{
  // The arc runs from (12, 0) to (10, 2) around (10, 0), so its two end points alone span the box.
  sink().emitCircularArc(OdGePoint3d(10, 0, 0), 2.0, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, kPi / 2,
                         kOdGiArcSimple, nullptr);
  expectBox(extents(), OdGePoint3d(10, 0, 0), OdGePoint3d(12, 2, 0));
  // A default box empties the accumulator, so the second arc is measured by itself.
  m_accum->setExtents(OdGeExtents3d());
  const OdGeVector3d start(1, 1, 0);
  // The sweep goes from 45 to 135 degrees and passes the top at (0, 1), which neither end point
  // reaches. The ends lie at y = h, about 0.707; the lower bound of 0 comes from the centre, which
  // belongs to a sector.
  sink().emitCircularArc(OdGePoint3d(0, 0, 0), 1.0, OdGeVector3d::kZAxis, start.normal(), kPi / 2, kOdGiArcSector,
                         nullptr);
  const double h = std::sqrt(0.5);
  expectBox(extents(), OdGePoint3d(-h, 0, 0), OdGePoint3d(h, 1, 0));
}

TEST_F(ExtAccum, CircleWithExtrusionAddsBothBoxes)
{
  const OdGeVector3d up(0, 0, 5);
  // The flat circle gives z = 0 and its copy moved by the extrusion gives z = 5; the box joins
  // both.
  sink().emitCircle(OdGePoint3d(0, 0, 0), 1.0, OdGeVector3d::kZAxis, &up);
  expectBox(extents(), OdGePoint3d(-1, -1, 0), OdGePoint3d(1, 1, 5));
}

TEST_F(ExtAccum, ShellBoxHoldsVertexZeroAndReferencedVertices)
{
  const OdGePoint3d v[5] = {OdGePoint3d(-5, -5, 0), OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0),
                            OdGePoint3d(0, 1, 0), OdGePoint3d(100, 100, 100)};
  // The one triangle uses vertices 1 to 3. Vertex 0 is in no face and still widens the box to (-5,
  // -5, 0), while the equally unused vertex 4 at (100, 100, 100) does not.
  const OdInt32 faces[4] = {3, 1, 2, 3};
  sink().emitShell(5, v, 4, faces, nullptr, nullptr, nullptr);
  expectBox(extents(), OdGePoint3d(-5, -5, 0), OdGePoint3d(1, 1, 0));
}

TEST_F(ExtAccum, MeshEdgesByVisibility)
{
  const OdGePoint3d v[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 5, 0), OdGePoint3d(1, 5, 0)};
  // Two rows of two: edges 0 and 1 horizontal, 2 and 3 vertical; only the first is visible.
  const OdUInt8 visible[4] = {1, 0, 0, 0};
  OdGiEdgeData edges;
  edges.setVisibility(visible);
  sink().emitMesh(2, 2, v, &edges, nullptr, nullptr);
  // Edge 0 joins the first two vertices; the hidden edges add nothing, so the row at y = 5 stays
  // outside.
  expectBox(extents(), OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
}

TEST_F(ExtAccum, EllipseBoxIsExact)
{
  // The major axis lies along y and the minor along x, so the box spans 1 ± 2 in x and 1 ± 4 in y.
  const OdGeEllipArc3d ellipse(OdGePoint3d(1, 1, 0), OdGeVector3d(0, 1, 0), OdGeVector3d(-1, 0, 0), 4.0, 2.0, 0.0,
                               2 * kPi);
  sink().emitEllipArc(ellipse, nullptr, kOdGiArcSimple, nullptr);
  expectBox(extents(), OdGePoint3d(-1, -3, 0), OdGePoint3d(3, 5, 0));
}
}  // namespace

namespace
{

TEST_F(ExtAccum, WidePolylineIsMeasuredThroughItsOutline)
{
  OdGeDoubleArray deviations;
  deviations.resize(5, 0.001);
  m_accum->setDeviation(deviations);
  TestPolyline pline;
  // A straight segment 2 wide, then a half circle of radius 1 (bulge 1) that is 1 wide.
  pline.points = {OdGePoint2d(0, 0), OdGePoint2d(4, 0), OdGePoint2d(4, 2)};
  // A bulge is the tangent of a quarter of the arc's angle, so 1 is a half circle, and a positive
  // one runs counterclockwise. From (4, 0) to (4, 2) it bows to the right around (4, 1). The last
  // entry belongs to the end vertex, which starts no segment as the polyline is open.
  pline.bulges = {0.0, 1.0, 0.0};
  pline.startWidths = {2.0, 1.0, 0.0};
  pline.endWidths = {2.0, 1.0, 0.0};
  sink().emitPline(pline, nullptr, 0, 0);
  const OdGeExtents3d box = extents();
  EXPECT_NEAR(-1.0, box.minPoint().y, 1e-9);   // half the straight segment's width below
  // This extreme lies in the middle of the curve, so it is checked only to 1e-3, the deviation set
  // above; the two y values come from segment ends and are held to 1e-9.
  EXPECT_NEAR(5.5, box.maxPoint().x, 1e-3);  // the ring's outer radius 1.5 right of the centre (4, 1)
  EXPECT_NEAR(2.5, box.maxPoint().y, 1e-9);    // the ring ends 1.5 above the centre
}
}  // namespace
