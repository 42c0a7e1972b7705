// Tests of the XY and plane projectors: points, normals and extrusions, circles and arcs by their
// fallbacks, face normals of shells, lightweight polylines and the bypass.
#include <gtest/gtest.h>
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/conveyor/OdGiConveyorEntryPoint.h"
#include "graphics/conveyor/nodes/OdGiPlaneProjector.h"
#include "graphics/conveyor/nodes/OdGiXYProjector.h"
#include "graphics/gi/OdGiFaceData.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace projector_test
{
// Keeps the last primitive's kind, normal, extrusion, arc type, end points and matrix.
class LastSink : public RecordingSink
{
public:
  // This flag and the one for the extrusion tell whether the vector beside them belongs to the
  // last primitive. A null argument clears the flag but leaves the older vector in place, so check
  // the flag first.
  bool m_hasNormal = false;
  OdGeVector3d m_normal;
  bool m_hasExtrusion = false;
  OdGeVector3d m_extrusion;
  OdGiArcType m_arcType = kOdGiArcSimple;
  std::vector<OdGePoint3d> m_ends;
  std::vector<OdGeVector3d> m_faceNormals;
  OdGsMarker m_marker = 0;
  OdGeMatrix3d m_matrix;
  void note(const OdGeVector3d* normal, const OdGeVector3d* extrusion)
  {
    m_hasNormal = normal != nullptr;
    if (normal) m_normal = *normal;
    m_hasExtrusion = extrusion != nullptr;
    if (extrusion) m_extrusion = *extrusion;
  }
  void emitPolyline(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d* nrm, const OdGeVector3d* e,
                    OdGsMarker m) override
  {
    note(nrm, e);
    m_marker = m;
    RecordingSink::emitPolyline(n, p, nrm, e, m);
  }
  void emitPolygon(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d* nrm, const OdGeVector3d* e) override
  {
    note(nrm, e);
    RecordingSink::emitPolygon(n, p, nrm, e);
  }
  void emitCircle(const OdGePoint3d& c, double r, const OdGeVector3d& nrm, const OdGeVector3d* e) override
  {
    note(&nrm, e);
    RecordingSink::emitCircle(c, r, nrm, e);
  }
  void emitEllipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* ends, OdGiArcType type,
                    const OdGeVector3d* e) override
  {
    // An elliptical arc comes without a normal argument, so the normal flag is cleared here.
    note(nullptr, e);
    m_arcType = type;
    // Cleared first so that an arc without end points leaves the list empty instead of showing
    // those of an earlier arc.
    m_ends.clear();
    if (ends) m_ends.assign(ends, ends + 2);
    RecordingSink::emitEllipArc(arc, ends, type, e);
  }
  void emitShell(OdInt32 nv, const OdGePoint3d* v, OdInt32 fs, const OdInt32* f, const OdGiEdgeData* ed,
                 const OdGiFaceData* fd, const OdGiVertexData* vd) override
  {
    m_faceNormals.clear();
    OdInt32 faces = 0;
    // Each entry is a vertex count followed by that many indices. A negative count marks a hole:
    // it is stepped over by its absolute size but not counted as a face.
    for (OdInt32 at = 0; at < fs; at += 1 + std::abs(f[at]))
      if (f[at] > 0) ++faces;
    // Normals are stored one per face and none per hole, so the count of positive entries is the
    // length to copy.
    if (fd && fd->normals()) m_faceNormals.assign(fd->normals(), fd->normals() + faces);
    RecordingSink::emitShell(nv, v, fs, f, ed, fd, vd);
  }
  void emitPline(const OdGiPolyline&, const OdGeMatrix3d* xfm, OdUInt32, OdUInt32) override
  {
    // A null matrix is noted as identity, so tests can compare without a null case.
    m_matrix = xfm ? *xfm : OdGeMatrix3d::kIdentity;
    calls.push_back({"pline", {}, false});
  }
};

class Projector : public ::testing::Test
{
protected:
  GraphicsKitScope m_kit;
  LastSink m_sink;
  OdGiConveyorEntryPoint m_entry;
  OdGiXYProjectorPtr m_xy;
  void SetUp() override
  {
    m_xy = OdGiXYProjector::createObject();
    m_xy->output().setDestination(m_sink);
    m_xy->input().addSource(m_entry);
    // Enabled after both ends are connected; the tests that follow start with the projector in the
    // chain.
    m_xy->enable();
  }
  void TearDown() override { m_xy->input().removeSource(m_entry); }
  OdGiConveyorGeometry& in() { return m_entry.destination(); }
};

TEST_F(Projector, PointsGoToZeroAndNormalsSnapToTheDirection)
{
  const OdGePoint3d line[2] = {OdGePoint3d(1, 2, 3), OdGePoint3d(4, 5, -6)};
  const OdGeVector3d down(0, 0, -5), zero(0, 0, 0);
  in().emitPolyline(2, line, &down, nullptr, 7);
  ASSERT_EQ(1u, m_sink.calls.size());
  EXPECT_EQ(OdGePoint3d(1, 2, 0), m_sink.calls[0].points[0]);
  EXPECT_EQ(OdGePoint3d(4, 5, 0), m_sink.calls[0].points[1]);
  // Only the sign of the part along the direction matters, and the result has unit length: (0, 0,
  // -5) becomes (0, 0, -1).
  EXPECT_EQ(OdGeVector3d(0, 0, -1), m_sink.m_normal);
  EXPECT_EQ(7, m_sink.m_marker);
  in().emitPolyline(2, line, &zero, nullptr, -1);
  // A zero normal has no side of its own and is taken as facing along +Z.
  EXPECT_EQ(OdGeVector3d(0, 0, 1), m_sink.m_normal);
  // An extrusion along Z goes; one with an X part keeps that part.
  const OdGeVector3d alongZ(0, 0, 7), slanted(1, 0, 7);
  in().emitPolyline(2, line, nullptr, &alongZ, -1);
  // Flattening (0, 0, 7) leaves nothing, and the sink then gets a null extrusion, not a zero
  // vector.
  EXPECT_FALSE(m_sink.m_hasExtrusion);
  EXPECT_FALSE(m_sink.m_hasNormal);
  in().emitPolyline(2, line, nullptr, &slanted, -1);
  ASSERT_TRUE(m_sink.m_hasExtrusion);
  EXPECT_EQ(OdGeVector3d(1, 0, 0), m_sink.m_extrusion);
}

TEST_F(Projector, CirclesAndArcsByTheirFallbacks)
{
  // The three points lie on one line, so no circle passes through them and they go on as a
  // polyline.
  in().emitCircleThroughPoints(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(2, 0, 0), nullptr);
  EXPECT_EQ("polyline 3\n", m_sink.log());
  EXPECT_EQ(-1, m_sink.m_marker);
  m_sink.calls.clear();
  // With a radius of zero only the centre remains, sent as a polyline of one point.
  in().emitCircle(OdGePoint3d(1, 1, 1), 0.0, OdGeVector3d::kXAxis);
  EXPECT_EQ("polyline 1\n", m_sink.log());
  m_sink.calls.clear();
  // A circle in a vertical plane: a chord-type elliptical arc whose ends are one point.
  in().emitCircle(OdGePoint3d(1, 1, 1), 2.0, OdGeVector3d::kXAxis);
  EXPECT_EQ("ellipse 2\n", m_sink.log());
  EXPECT_EQ(kOdGiArcChord, m_sink.m_arcType);
  // Equal ends stand for the full turn. Seen along Z the circle is edge-on, since its plane is x =
  // 1.
  ASSERT_EQ(2u, m_sink.m_ends.size());
  EXPECT_EQ(m_sink.m_ends[0], m_sink.m_ends[1]);
  m_sink.calls.clear();
  // A normal along Z means the projection keeps the shape: the circle stays a circle, its normal
  // keeps its sign and only the centre's z goes from 1 to 0.
  in().emitCircle(OdGePoint3d(1, 1, 1), 2.0, OdGeVector3d(0, 0, -1));
  EXPECT_EQ("circle 2\n", m_sink.log());
  EXPECT_EQ(OdGeVector3d(0, 0, -1), m_sink.m_normal);
  EXPECT_EQ(OdGePoint3d(1, 1, 0), m_sink.calls[0].points[0]);
  // Three-point arcs that fail: a polygon for a sector or chord, a polyline for a simple arc.
  m_sink.calls.clear();
  // Again three points on one line, so both arcs below take the fallback for their type.
  const OdGePoint3d p(0, 0, 0), q(1, 0, 0), r(2, 0, 0);
  in().emitArcThroughPoints(p, q, r, kOdGiArcSector, nullptr);
  in().emitArcThroughPoints(p, q, r, kOdGiArcSimple, nullptr);
  EXPECT_EQ("polygon 3\npolyline 3\n", m_sink.log());
}

TEST_F(Projector, ShellFacesGetSnappedNormalsAndLightweightPolylinesTheMatrix)
{
  OdGePoint3d vertices[10];
  for (int i = 0; i < 10; ++i) vertices[i].set(i, i % 3, i);
  // A face of 4, a hole of 3 and a face of 3, each with its leading count: 5 + 4 + 4 = 13 entries.
  const OdInt32 faces[13] = {4, 0, 1, 2, 3, -3, 4, 5, 6, 3, 7, 8, 9};
  // Two normals serve three entries, because the hole takes none. Their z parts, -2 and 0.5,
  // decide the snapped results -Z and +Z.
  const OdGeVector3d normals[2] = {OdGeVector3d(0.1, 0, -2), OdGeVector3d(0.3, 0.2, 0.5)};
  OdGiFaceData faceData;
  faceData.setNormals(normals);
  in().emitShell(10, vertices, 13, faces, nullptr, &faceData, nullptr);
  ASSERT_EQ(2u, m_sink.m_faceNormals.size());
  EXPECT_EQ(OdGeVector3d(0, 0, -1), m_sink.m_faceNormals[0]);
  EXPECT_EQ(OdGeVector3d(0, 0, 1), m_sink.m_faceNormals[1]);
  TestPolyline pline;
  in().emitPline(pline, nullptr, 0, 0);
  OdGeMatrix3d flat;
  // Identity with the Z scale set to zero, which sends every point to z = 0 and keeps x and y.
  flat.entry[2][2] = 0.0;
  EXPECT_TRUE(m_sink.m_matrix.isEqualTo(flat));
  const OdGeMatrix3d t = OdGeMatrix3d::translation(OdGeVector3d(0, 0, 5));
  in().emitPline(pline, &t, 0, 0);
  // The polyline's own matrix applies first and the flattening after it, so the shift by 5 along Z
  // vanishes. In the reverse order the result would lie at z = 5.
  EXPECT_TRUE(m_sink.m_matrix.isEqualTo(flat * t));
}

TEST_F(Projector, ADisabledProjectorIsOutOfTheChainAndEnablingTwiceWiresOnce)
{
  m_xy->disable();
  EXPECT_FALSE(m_xy->isEnabled());
  EXPECT_EQ(&m_sink, &m_entry.destination());
  const OdGePoint3d line[2] = {OdGePoint3d(1, 2, 3), OdGePoint3d(4, 5, 6)};
  in().emitPolyline(2, line);
  // The z of 3 survives, which shows that the points were not flattened on the way.
  EXPECT_EQ(3.0, m_sink.calls[0].points[0].z);
  m_xy->enable();
  // A repeated call must leave the projector enabled and in the chain.
  m_xy->enable();
  EXPECT_TRUE(m_xy->isEnabled());
  EXPECT_NE(&m_sink, &m_entry.destination());
}

TEST_F(Projector, ThePlaneProjectorFlattensAlongThePlanesNormal)
{
  OdGiPlaneProjectorPtr plane = OdGiPlaneProjector::createObject();
  EXPECT_EQ(OdGeVector3d::kZAxis, plane->projectionDirection());
  plane->setProjectionPlane(OdGePlane(OdGePoint3d(5, 0, 0), OdGeVector3d(2, 0, 0)));
  // The plane was given a normal of length 2; the direction comes back as a unit vector.
  EXPECT_EQ(OdGeVector3d::kXAxis, plane->projectionDirection());
  LastSink sink;
  OdGiConveyorEntryPoint entry;
  plane->output().setDestination(sink);
  plane->input().addSource(entry);
  EXPECT_EQ(&sink, &entry.destination());   // disabled as made
  plane->enable();
  const OdGePoint3d line[2] = {OdGePoint3d(1, 2, 3), OdGePoint3d(9, 5, 6)};
  const OdGeVector3d normal(-3, 1, 0);
  entry.destination().emitPolygon(2, line, &normal);
  ASSERT_EQ(1u, sink.calls.size());
  // The plane is x = 5, so only x changes: (1, 2, 3) goes to (5, 2, 3) and (9, 5, 6) to (5, 5, 6),
  // from either side.
  EXPECT_TRUE(sink.calls[0].points[0].isEqualTo(OdGePoint3d(5, 2, 3)));
  EXPECT_TRUE(sink.calls[0].points[1].isEqualTo(OdGePoint3d(5, 5, 6)));
  // The normal (-3, 1, 0) has a part of -3 along X, so it snaps to -X and its y part is lost.
  EXPECT_EQ(OdGeVector3d(-1, 0, 0), sink.m_normal);
  // The local entry point is destroyed before the projector, which was declared first, so it has
  // to be detached here.
  plane->input().removeSource(entry);
}
}  // namespace projector_test
