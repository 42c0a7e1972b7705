// Tests of the perspective preprocessor: what passes, what is broken down, what is dropped and
// the bypass when it is switched off.
#include <gtest/gtest.h>
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "graphics/conveyor/OdGiConveyorEntryPoint.h"
#include "graphics/conveyor/nodes/OdGiPerspectivePreprocessor.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace perspective_test
{
// Notes whether normals arrive and logs NURBS curves and metafiles too.
class NormalSink : public RecordingSink
{
public:
  // Counts the polylines and polygons that arrive with a non-null normal pointer. A test that
  // wants normals stripped expects it to stay 0.
  int m_withNormal = 0;
  void emitPolyline(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d* normal, const OdGeVector3d* e,
                    OdGsMarker m) override
  {
    if (normal) ++m_withNormal;
    RecordingSink::emitPolyline(n, p, normal, e, m);
  }
  void emitPolygon(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d* normal, const OdGeVector3d* e) override
  {
    if (normal) ++m_withNormal;
    RecordingSink::emitPolygon(n, p, normal, e);
  }
  // The point list is left empty, so the log shows this call as "nurbs 0": the kind, then the
  // number of points.
  void emitNurbs(const OdGeNurbCurve3d&) override { calls.push_back({"nurbs", {}, false}); }
  void emitMesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d*, const OdGiEdgeData*, const OdGiFaceData*,
                const OdGiVertexData*) override
  {
    // The grid size goes into the kind, so a grid of two rows and two columns logs as "mesh 2x2
    // 0".
    calls.push_back({"mesh " + std::to_string(rows) + "x" + std::to_string(columns), {}, false});
  }
  void emitMetafile(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdGiMetafile*, bool,
                    bool) override
  {
    calls.push_back({"metafile", {}, false});
  }
};

class Perspective : public ::testing::Test
{
protected:
  // Members are destroyed in reverse order, so the node pointer below is released while the kit,
  // context, sink and entry point still exist.
  GraphicsKitScope m_kit;
  TestConveyorContext m_ctx;
  NormalSink m_sink;
  OdGiConveyorEntryPoint m_entry;
  OdGiPerspectivePreprocessorPtr m_node;
  void SetUp() override
  {
    m_node = OdGiPerspectivePreprocessor::createObject();
    m_node->setDrawContext(&m_ctx);
    OdGeDoubleArray deviations;
    // Five deviations of 0.01 each, set before any curve is sent so that breaking it down has a
    // tolerance to work with.
    deviations.resize(5, 0.01);
    m_node->setDeviation(deviations);
    m_node->output().setDestination(m_sink);
    m_node->input().addSource(m_entry);
  }
  void TearDown() override { m_node->input().removeSource(m_entry); }
  // Asked for anew on each call, because switching the node on or off changes the entry point's
  // destination.
  OdGiConveyorGeometry& in() { return m_entry.destination(); }
};

TEST_F(Perspective, CurvesAreBrokenDownAndLinesPassWithoutTheirNormal)
{
  EXPECT_TRUE(m_node->enabled());
  in().emitCircle(OdGePoint3d(), 1.0, OdGeVector3d::kZAxis);
  // Without this check the loop below would pass on an empty log.
  ASSERT_FALSE(m_sink.calls.empty());
  for (const RecordingSink::Call& call : m_sink.calls) EXPECT_EQ("polyline", call.kind);
  m_sink.calls.clear();
  const OdGePoint3d line[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0)};
  in().emitPolyline(2, line, &OdGeVector3d::kZAxis);
  in().emitPolygon(2, line, &OdGeVector3d::kZAxis);
  EXPECT_EQ("polyline 2\npolygon 2\n", m_sink.log());
  EXPECT_EQ(0, m_sink.m_withNormal);
  EXPECT_EQ(line[1], m_sink.calls[0].points[1]);
}

TEST_F(Perspective, NurbsAndShellsPassAndMetafilesAreDropped)
{
  // A curve of degree 1 with 2 control points needs 2 + 1 + 1 = 4 knots.
  const double knots[4] = {0, 0, 1, 1};
  const OdGePoint3d control[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};
  in().emitNurbs(OdGeNurbCurve3d(1, OdGeKnotVector(4, knots), control, 2, nullptr, 0));
  const OdGePoint3d tri[3] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0)};
  const OdInt32 faces[4] = {3, 0, 1, 2};
  in().emitShell(3, tri, 4, faces, nullptr, nullptr, nullptr);
  // The sink would log even a null metafile, so its absence from the log shows that the node
  // dropped the call.
  in().emitMetafile(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, nullptr, true, false);
  EXPECT_EQ("nurbs 0\nshell 3\n", m_sink.log());
}

TEST_F(Perspective, AnExtrudedPolylineIsTheSimplifiersAndSwitchedOffCirclesStayCircles)
{
  const OdGePoint3d line[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};
  // Sweeping the 2-point line along this vector gives two rows of two points, hence the 2x2 mesh.
  const OdGeVector3d up(0, 0, 2);
  in().emitPolyline(2, line, nullptr, &up);
  EXPECT_EQ("mesh 2x2 0\n", m_sink.log());   // the simplifier's: the swept band, as a mesh
  m_sink.calls.clear();
  m_node->enable(false);
  EXPECT_FALSE(m_node->enabled());
  // Switched off, the node is not in the path at all: the entry point leads straight to the sink,
  // so the circle below arrives unbroken.
  EXPECT_EQ(&m_sink, &m_entry.destination());
  in().emitCircle(OdGePoint3d(), 1.0, OdGeVector3d::kZAxis);
  EXPECT_EQ("circle 2\n", m_sink.log());
  m_node->enable(true);
  EXPECT_NE(&m_sink, &m_entry.destination());
}
}  // namespace perspective_test
