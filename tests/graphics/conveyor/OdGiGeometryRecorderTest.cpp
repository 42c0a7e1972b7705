// Tests of the geometry recorder and its player: calls come back in order with their
// arguments, attribute arrays included; a cut or forged blob gives a code, never a crash or a
// huge allocation.
#include <gtest/gtest.h>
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
  OdGiGeometryRecorder forged;
  forged.writeInt32(OdGiGeometryRecorder::kPolyline);
  forged.writeInt32(1000000000);
  EXPECT_EQ(eInvalidInput, resultOf([&] { OdGiRecordPlayer(forged, sink).playAll(); }));
  OdGiGeometryRecorder unknown;
  unknown.writeInt32(6);
  EXPECT_EQ(eInvalidInput, resultOf([&] { OdGiRecordPlayer(unknown, sink).playAll(); }));
  EXPECT_TRUE(sink.calls.empty());
  recorder.rewind();
  EXPECT_EQ(0u, recorder.size());
}

TEST(GeometryRecorder, TheBlobIsAPagedStreamReusedAcrossRecordings)
{
  OdGiGeometryRecorder recorder;
  OdGiConveyorGeometry& g = recorder;
  EXPECT_EQ(4096u, recorder.stream().pageSize());
  // A polyline of 300 points runs over two pages; a circle follows it.
  std::vector<OdGePoint3d> many;
  for (int i = 0; i < 300; ++i) many.push_back(OdGePoint3d(i, 2.0 * i, 0.5));
  g.emitPolyline(300, many.data());
  g.emitCircle(OdGePoint3d(1, 2, 3), 4.0, OdGeVector3d::kZAxis);
  const OdUInt32 first = recorder.size();
  EXPECT_EQ(4u + 4 + 300 * 24 + 4 + 4 + 24 + 8 + 24 + 24, first);
  EXPECT_GT(first, 4096u);
  recorder_test::Sink all;
  OdGiRecordPlayer(recorder, all).play(first);
  EXPECT_EQ(all.log(), "polyline 300\ncircle 2\n");
  ASSERT_EQ(2u, all.calls.size());
  EXPECT_EQ(all.calls[1].points[0], OdGePoint3d(1, 2, 3));
  EXPECT_EQ(all.calls[0].points[299], many[299]);
  EXPECT_EQ(first, recorder.size());

  // A shorter recording over the same pages: replay stops at its end, the older bytes stay.
  recorder.rewind();
  const OdGePoint3d tri[3] = {OdGePoint3d(5, 5, 5), OdGePoint3d(6, 6, 6), OdGePoint3d(7, 5, 5)};
  g.emitPolygon(3, tri);
  const OdUInt32 second = recorder.size();
  EXPECT_EQ(4u + 4 + 3 * 24 + 24 + 24, second);
  EXPECT_EQ(first, recorder.length());
  recorder_test::Sink latest;
  OdGiRecordPlayer(recorder, latest).play(second);
  ASSERT_EQ(1u, latest.calls.size());
  EXPECT_EQ(latest.log(), "polygon 3\n");
  EXPECT_EQ(latest.calls[0].points[2], tri[2]);
  // The stream's typed reads see the record as written.
  recorder.rewind();
  EXPECT_EQ(OdInt32(OdGiGeometryRecorder::kPolygon), recorder.readInt32());
  EXPECT_EQ(3, recorder.readInt32());
  EXPECT_EQ(tri[0], recorder.readPoint3d());
  // Reading past the end of the stream raises its end-of-file code.
  recorder.seek(0, kOdSeekFromEnd);
  EXPECT_EQ(eUnexpectedEndOfFile, resultOf([&] { recorder.readDouble(); }));
}
