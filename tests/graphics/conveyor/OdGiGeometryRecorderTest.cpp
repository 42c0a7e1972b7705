// Tests of the geometry recorder and its player: calls come back in order with their
// arguments, attribute arrays included; a cut or forged blob gives a code, never a crash or a
// huge allocation.
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/conveyor/OdGiGeometryRecorder.h"
#include "graphics/gi/OdGiFaceData.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace recorder_test
{
class Sink : public RecordingSink
{
public:
  OdGsMarker m_marker = -2;
  std::vector<OdUInt16> m_faceColors;
  void emitPolyline(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d* nrm, const OdGeVector3d* e,
                    OdGsMarker marker) override
  {
    m_marker = marker;
    RecordingSink::emitPolyline(n, p, nrm, e, marker);
  }
  void emitShell(OdInt32 nv, const OdGePoint3d* v, OdInt32 fs, const OdInt32* f, const OdGiEdgeData* e,
                 const OdGiFaceData* fd, const OdGiVertexData* vd) override
  {
    if (fd && fd->colors()) m_faceColors.assign(fd->colors(), fd->colors() + 1);
    RecordingSink::emitShell(nv, v, fs, f, e, fd, vd);
  }
};
}  // namespace recorder_test

TEST(GeometryRecorder, CallsComeBackInOrderWithTheirArguments)
{
  OdGiGeometryRecorder recorder;
  OdGiConveyorGeometry& g = recorder;
  const OdGePoint3d p[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 0)};
  const OdGeVector3d extrusion(0, 0, 3);
  g.emitPolyline(3, p, nullptr, &extrusion, 7);
  g.emitCircle(p[1], 2.0, OdGeVector3d::kZAxis);
  g.emitPolygon(4, p);
  const OdInt32 faceList[] = {4, 0, 1, 2, 3};
  OdUInt16 colours[1] = {5};
  OdGiFaceData faces;
  faces.setColors(colours);
  g.emitShell(4, p, 5, faceList, nullptr, &faces);
  OdGeEllipArc3d arc;
  arc.set(p[0], OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2.0, 1.0);
  recorder.emitEllipArc(arc, nullptr, kOdGiArcSimple, nullptr);

  recorder_test::Sink sink;
  OdGiRecordPlayer(recorder, sink).playAll();
  EXPECT_EQ(sink.log(), "polyline 3\ncircle 2\npolygon 4\nshell 4\nellipse 2\n");
  EXPECT_EQ(sink.m_marker, 7);
  EXPECT_TRUE(sink.calls[0].hasExtrusion);
  EXPECT_FALSE(sink.calls[1].hasExtrusion);
  EXPECT_EQ(sink.calls[2].points[2], p[2]);
  EXPECT_EQ(sink.m_faceColors, std::vector<OdUInt16>{5});
}

TEST(GeometryRecorder, ACutOrForgedBlobGivesACode)
{
  OdGiGeometryRecorder recorder;
  const OdGePoint3d p[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};
  static_cast<OdGiConveyorGeometry&>(recorder).emitPolyline(2, p);
  const OdUInt32 whole = recorder.size();
  recorder_test::Sink sink;
  // Cut inside the record: nothing is played, a code comes back.
  EXPECT_EQ(eInvalidInput, resultOf([&] { OdGiRecordPlayer(recorder, sink).play(whole - 3); }));
  EXPECT_TRUE(sink.calls.empty());
  // A forged count of a billion points in a few bytes.
  struct Forged : OdGiGeometryRecorder
  {
    Forged()
    {
      const OdInt32 header[2] = {kPolyline, 1000000000};
      m_bytes.resize(sizeof header);
      std::memcpy(m_bytes.data(), header, sizeof header);
    }
  } forged;
  EXPECT_EQ(eInvalidInput, resultOf([&] { OdGiRecordPlayer(forged, sink).playAll(); }));
  struct Unknown : OdGiGeometryRecorder
  {
    Unknown()
    {
      const OdInt32 op = 6;
      m_bytes.resize(sizeof op);
      std::memcpy(m_bytes.data(), &op, sizeof op);
    }
  } unknown;
  EXPECT_EQ(eInvalidInput, resultOf([&] { OdGiRecordPlayer(unknown, sink).playAll(); }));
  EXPECT_TRUE(sink.calls.empty());
  recorder.rewind();
  EXPECT_EQ(0u, recorder.size());
}
