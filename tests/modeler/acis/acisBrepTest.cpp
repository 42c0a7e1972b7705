// The B-rep query interfaces of the ACIS model: the File's walks over bodies, lumps, shells,
// faces, edges and vertices; each topology interface's walks and answers; the curve and
// surface values the interfaces hand out, evaluated. On small data sets and on every data set
// of the sample drawings.
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "modeler/acis/AcisCurveGeometry.h"
#include "geometry/OdGeCylinder.h"
#include "geometry/OdGeEllipCylinder.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/acis/AcisGeGeometry.h"
#include "modeler/acis/AcisSurfaceGeometry.h"
#include "modeler/acis/OdIBrBrep.h"
#include "modeler/acis/OdIBrCoedge.h"
#include "modeler/acis/OdIBrComplex.h"
#include "modeler/acis/OdIBrEdge.h"
#include "modeler/acis/OdIBrFace.h"
#include "modeler/acis/OdIBrLoop.h"
#include "modeler/acis/OdIBrShell.h"
#include "modeler/acis/OdIBrVertex.h"
#include "tests/modeler/acis/acisBrepCheck.h"
#include "tests/modeler/acis/acisGeneratedBody.h"
#include "tests/modeler/acis/acisSamples.h"
#include "tests/modeler/acis/acisTestText.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace acisBrepTestFile {

namespace {

using ACIS::CurveGeometry;
using ACIS::Entity;
using ACIS::File;
using ACIS::RecordKind;
using ACIS::SurfaceGeometry;
using acischeck::BrepStats;
using acischeck::checkBrep;
using acischeck::walk;

// Two rows of three unit squares: six faces, seventeen edges, twelve vertices.
class AcisBrepSheet : public ::testing::Test
{
protected:
  void SetUp() override
  {
    const std::string text = acisGeneratedSheet(2, 3);
    ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  }
  File file;
};

TEST_F(AcisBrepSheet, EveryWalkEndsAndAgreesWithTheRecords)
{
  BrepStats stats;
  checkBrep(file, stats);
  EXPECT_EQ(stats.surfaceKinds[SurfaceGeometry::kPlane], 6);
  EXPECT_EQ(stats.curveKinds[CurveGeometry::kLineSegment], 17);
  EXPECT_EQ(stats.surfacePointsChecked, 24);
  EXPECT_EQ(stats.curvePointsChecked, 34);
}

TEST_F(AcisBrepSheet, FaceWalkVisitsTheOtherFivesThenComesBack)
{
  OdIBrFace* face1 = dynamic_cast<OdIBrFace*>(file.brEntityBySubNumber(1, 1));
  ASSERT_NE(face1, nullptr);
  OdIBrFace* cursor = nullptr;
  for (int k = 2; k <= 6; ++k) {
    file.nextFace(face1, cursor);
    EXPECT_EQ(cursor, file.brEntityBySubNumber(1, k));
  }
  file.nextFace(face1, cursor);
  EXPECT_EQ(cursor, face1);
  // None to start from: the first face.
  OdIBrFace* fresh = nullptr;
  file.nextFace(nullptr, fresh);
  EXPECT_EQ(fresh, face1);
}

TEST_F(AcisBrepSheet, SubentityMarkersAndBaseAnswers)
{
  int kind = -1;
  std::int32_t number = -1;
  EXPECT_EQ(file.subentityMarker(kind, number), OdIBrEntity::kMarkerOk);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(number, 0);
  EXPECT_EQ(file.owningBrFile(), &file);
  EXPECT_FALSE(file.secondFlagQuery());
  for (int k = 1; k <= 3; ++k) {
    OdIBrEntity* e = file.brEntityBySubNumber(k, 2);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->subentityMarker(kind, number), OdIBrEntity::kMarkerOk);
    EXPECT_EQ(kind, k);
    EXPECT_EQ(number, 2);
    EXPECT_TRUE(e->isSame(e));
    EXPECT_FALSE(e->isSame(&file));
    EXPECT_FALSE(e->isEmpty());
    EXPECT_TRUE(e->firstFlagQuery());
    EXPECT_FALSE(e->secondFlagQuery());
    EXPECT_EQ(e->owningBrFile(), &file);
  }
  EXPECT_EQ(file.brEntityBySubNumber(1, 7), nullptr);
  EXPECT_EQ(file.brEntityBySubNumber(4, 1), nullptr);
  // A loop has no sub-entity number: outputs untouched.
  OdIBrFace* face = dynamic_cast<OdIBrFace*>(file.brEntityBySubNumber(1, 1));
  OdIBrLoop* none = nullptr;
  OdIBrLoop* loop = face->nextLoop(nullptr, none);
  ASSERT_NE(loop, nullptr);
  kind = number = 99;
  EXPECT_EQ(loop->subentityMarker(kind, number), OdIBrEntity::kMarkerNotAvailable);
  EXPECT_EQ(kind, 99);
  EXPECT_EQ(loop->loopQueryZero(), 0);
  EXPECT_FALSE(face->faceQueryFalse(1, 2));
  // Interfaces and entities convert into each other; a foreign interface has no entity.
  EXPECT_EQ(file.brEntity(file.entityOf(face)), face);
  File other;
  EXPECT_EQ(other.entityOf(face), nullptr);
  EXPECT_EQ(file.entityOf(&file), nullptr);
  EXPECT_EQ(file.brEntity(nullptr), nullptr);
  EXPECT_EQ(file.brEntity(file.entityAt(0)), nullptr);  // the asmheader has no interface
}

TEST_F(AcisBrepSheet, EdgesAroundAnInnerVertexAndCoedgesAroundABorderEdge)
{
  // The vertex at (1, 1) has four edges; the one at (0, 0) two.
  OdIBrVertex* inner = nullptr;
  OdIBrVertex* corner = nullptr;
  for (std::size_t v = 1; v <= file.subentityCount(3); ++v) {
    auto* vertex = dynamic_cast<OdIBrVertex*>(file.brEntityBySubNumber(3, std::int64_t(v)));
    double p[3];
    ASSERT_TRUE(vertex->point(p));
    if (p[0] == 1 && p[1] == 1) inner = vertex;
    if (p[0] == 0 && p[1] == 0) corner = vertex;
  }
  ASSERT_TRUE(inner && corner);
  for (auto [vertex, count] : {std::pair<OdIBrVertex*, std::size_t>{inner, 4}, {corner, 2}}) {
    OdIBrEdge* first = dynamic_cast<OdIBrEdge*>(file.brEntity(file.entityOf(vertex)->ref[0]));
    const auto around = walk(file, first, [&](OdIBrEdge* f, OdIBrEdge*& c) { vertex->nextEdge(f, c); });
    EXPECT_EQ(around.size() + 1, count);
    // The loops at the vertex: one per square that has it.
    OdIBrFace* face1 = dynamic_cast<OdIBrFace*>(file.brEntityBySubNumber(1, 1));
    OdIBrLoop* none = nullptr;
    OdIBrLoop* loop1 = face1->nextLoop(nullptr, none);
    OdIBrLoop* cursor = nullptr;
    std::size_t loops = 1;
    for (vertex->nextLoop(loop1, cursor); cursor != loop1 && loops < 10; vertex->nextLoop(loop1, cursor)) ++loops;
    EXPECT_EQ(loops, count == 4 ? 4u : 1u);
  }
  // Not an edge to start from: none.
  OdIBrEdge* cursor = nullptr;
  EXPECT_EQ(inner->nextEdge(nullptr, cursor), nullptr);
  // A border edge has one coedge: the walk around it is done after one step.
  OdIBrEdge* border = dynamic_cast<OdIBrEdge*>(file.brEntity(file.entityOf(corner)->ref[0]));
  OdIBrCoedge* none = nullptr;
  OdIBrCoedge* c1 = border->nextCoedge(nullptr, none);
  ASSERT_NE(c1, nullptr);
  OdIBrCoedge* around = nullptr;
  EXPECT_EQ(c1->nextCoedgeAroundEdge(c1, around), nullptr);
  EXPECT_EQ(around, c1);
  // A lone shell is its own successor.
  OdIBrShell* noShell = nullptr;
  OdIBrShell* shell = file.nextShell(nullptr, noShell);
  ASSERT_NE(shell, nullptr);
  OdIBrShell* shellCursor = nullptr;
  EXPECT_EQ(file.nextShell(shell, shellCursor), shell);
  // No transform on the body.
  double m[16];
  EXPECT_FALSE(dynamic_cast<OdIBrBrep*>(file.brEntity(file.firstBody()))->transformation(m));
}

// A disc of radius 2 about (1, 0, 0) on the plane z = 3: one loop of one coedge on one closed
// circular edge; the body placed by a transform (scale 2, moved by (10, 20, 30)).
const char* kDisc =
    "body $-1 -1 $-1 $1 $-1 $11 #\r\n"
    "lump $-1 -1 $-1 $-1 $2 $0 #\r\n"
    "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\r\n"
    "face $-1 -1 $-1 $-1 $4 $2 $-1 $5 reversed single #\r\n"
    "loop $-1 -1 $-1 $-1 $6 $3 #\r\n"
    "plane-surface $-1 -1 $-1 1 0 3 0 0 1 1 0 0 forward_v I I I I #\r\n"
    "coedge $-1 -1 $-1 $6 $6 $-1 $7 reversed $4 $-1 #\r\n"
    "edge $-1 -1 $-1 $8 0 $8 6.2831853071795862 $6 $10 forward @7 unknown #\r\n"
    "vertex $-1 -1 $-1 $7 $9 #\r\n"
    "point $-1 -1 $-1 3 0 3 #\r\n"
    "ellipse-curve $-1 -1 $-1 1 0 3 0 0 1 2 0 0 1 I I #\r\n"
    "transform $-1 -1 1 0 0 0 1 0 0 0 1 10 20 30 2 rotate no_reflect no_shear #\r\n";

TEST(AcisBrep, DiscLoopOfOneCoedgeAndItsCircle)
{
  const std::string text = acisSat700(kDisc);
  File file;
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  BrepStats stats;
  checkBrep(file, stats);
  OdIBrFace* face = dynamic_cast<OdIBrFace*>(file.brEntityBySubNumber(1, 1));
  ASSERT_NE(face, nullptr);
  EXPECT_FALSE(face->sameSenseAsSurface());
  OdIBrLoop* none = nullptr;
  OdIBrLoop* loop = face->nextLoop(nullptr, none);
  OdIBrCoedge* noCoedge = nullptr;
  OdIBrCoedge* coedge = loop->nextCoedge(nullptr, noCoedge);
  ASSERT_NE(coedge, nullptr);
  // One coedge: the walk from it is done at once; the one vertex likewise.
  OdIBrCoedge* cursor = nullptr;
  loop->nextCoedge(coedge, cursor);
  EXPECT_EQ(cursor, coedge);
  OdIBrVertex* vertex = coedge->edge()->startVertex();
  OdIBrVertex* vcursor = nullptr;
  EXPECT_EQ(loop->nextVertex(nullptr, vcursor), vertex);
  vcursor = nullptr;
  EXPECT_EQ(loop->nextVertex(vertex, vcursor), vertex);
  EXPECT_FALSE(loop->coedgeSameSense(coedge));
  // The circle: kind, range over the whole turn, points on it.
  OdIBrEdge* edge = coedge->edge();
  EXPECT_EQ(edge->curveKind(), CurveGeometry::kEllipticalArc);
  CurveGeometry circle;
  ASSERT_TRUE(edge->curveGeometry(circle));
  EXPECT_NEAR(circle.end - circle.start, 6.283185307179586, 1e-12);
  double p[3];
  circle.pointAt(circle.start + 1.5707963267948966, p);
  EXPECT_NEAR(p[0], 1, 1e-12);
  EXPECT_NEAR(p[1], 2, 1e-12);
  EXPECT_NEAR(p[2], 3, 1e-12);
  // A closed edge is not turned round by a reversed coedge.
  CurveGeometry along;
  ASSERT_TRUE(loop->coedgeCurve(edge, along));
  EXPECT_TRUE(along.reversed);
  // The plane's parameters of the vertex (3, 0, 3): u 2 from the root (1, 0, 3), v 0.
  int kind = 0;
  EXPECT_TRUE(face->surfaceKind(kind));
  EXPECT_EQ(kind, SurfaceGeometry::kPlane);
  double uv[2];
  ASSERT_TRUE(vertex->surfaceParameters(uv, loop));
  EXPECT_NEAR(uv[0], 2, 1e-12);
  EXPECT_NEAR(uv[1], 0, 1e-12);
  // The body's transform: axes scaled by 2, translation in the last column.
  double m[16];
  ASSERT_TRUE(dynamic_cast<OdIBrBrep*>(file.brEntity(file.firstBody()))->transformation(m));
  const double expected[16] = {2, 0, 0, 10, 0, 2, 0, 20, 0, 0, 2, 30, 0, 0, 0, 1};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], expected[i]) << i;
  // The same transform through a SAB copy (its fields travel as text there).
  std::string sab;
  ASSERT_TRUE(file.write(sab, File::kSab | 21500)) << file.lastError();
  File binary;
  ASSERT_TRUE(binary.read(sab.data(), sab.size())) << binary.lastError();
  double mb[16];
  ASSERT_TRUE(dynamic_cast<OdIBrBrep*>(binary.brEntity(binary.firstBody()))->transformation(mb));
  for (int i = 0; i < 16; ++i) EXPECT_EQ(mb[i], expected[i]) << i;
}

// A loop whose coedge leads into a chain that closes on a later coedge: that coedge is the
// loop's first; a chain that ends has none.
TEST(AcisBrep, FirstCoedgeWhereTheChainClosesOnItself)
{
  const std::string records =
      "body $-1 -1 $-1 $1 $-1 $-1 #\r\n"
      "lump $-1 -1 $-1 $-1 $2 $0 #\r\n"
      "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\r\n"
      "face $-1 -1 $-1 $-1 $4 $2 $-1 $-1 forward single #\r\n"
      "loop $-1 -1 $-1 $5 $6 $3 #\r\n"
      "loop $-1 -1 $-1 $-1 $9 $3 #\r\n"
      "coedge $-1 -1 $-1 $7 $-1 $-1 $-1 forward $4 $-1 #\r\n"
      "coedge $-1 -1 $-1 $8 $-1 $-1 $-1 forward $4 $-1 #\r\n"
      "coedge $-1 -1 $-1 $7 $-1 $-1 $-1 forward $4 $-1 #\r\n"
      "coedge $-1 -1 $-1 $10 $-1 $-1 $-1 forward $5 $-1 #\r\n"
      "coedge $-1 -1 $-1 $-1 $-1 $-1 $-1 forward $5 $-1 #\r\n";
  const std::string text = acisSat700(records);
  File file;
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  const Entity* loops[2] = {nullptr, nullptr};
  const Entity* coedges[5] = {};
  int nl = 0, nc = 0;
  for (std::size_t i = 0; i < file.entityCount(); ++i) {
    const Entity* e = file.entityAt(std::int64_t(i));
    if (e->kind == RecordKind::kLoop) loops[nl++] = e;
    if (e->kind == RecordKind::kCoedge) coedges[nc++] = e;
  }
  ASSERT_EQ(nl, 2);
  ASSERT_EQ(nc, 5);
  EXPECT_EQ(file.loopFirstCoedge(loops[0]), coedges[1]);
  EXPECT_EQ(file.loopFirstCoedge(loops[1]), nullptr);
  // The walk around the first loop goes round the ring of two.
  auto* loop = dynamic_cast<OdIBrLoop*>(file.brEntity(loops[0]));
  OdIBrCoedge* none = nullptr;
  OdIBrCoedge* first = loop->nextCoedge(nullptr, none);
  EXPECT_EQ(file.entityOf(first), coedges[1]);
  EXPECT_EQ(walk(file, first, [&](OdIBrCoedge* f, OdIBrCoedge*& c) { loop->nextCoedge(f, c); }).size(), 1u);
}

// The nearest points of the evaluated surfaces, against values worked out by hand.
TEST(AcisBrep, SurfaceProjections)
{
  struct Case
  {
    const char* what;
    SurfaceGeometry s;
    double p[3];
    bool ok;
    double expected[3];
  };
  SurfaceGeometry plane;
  plane.kind = SurfaceGeometry::kPlane;
  plane.origin[2] = 1;
  SurfaceGeometry sphere;
  sphere.kind = SurfaceGeometry::kSphere;
  sphere.radius = -2;  // the sense does not move the surface
  SurfaceGeometry torus;
  torus.kind = SurfaceGeometry::kTorus;
  torus.majorRadius = 10;
  torus.minorRadius = -2;
  SurfaceGeometry cylinder;
  cylinder.kind = SurfaceGeometry::kCylinder;
  cylinder.uAxis[0] = 3;  // radius 3 about the z axis
  cylinder.sine = 0;
  cylinder.cosine = -1;
  // A cone of half angle 45 degrees: radius 1 at the base, growing along +z; apex at z = -1.
  SurfaceGeometry cone;
  cone.kind = SurfaceGeometry::kCone;
  cone.sine = cone.cosine = std::sqrt(0.5);
  const Case cases[] = {
      {"plane", plane, {5, 6, 7}, true, {5, 6, 1}},
      {"sphere", sphere, {0, 0, 5}, true, {0, 0, 2}},
      {"sphere centre", sphere, {0, 0, 0}, false, {0, 0, 0}},
      {"torus", torus, {13, 0, 4}, true, {10 + 1.2, 0, 1.6}},
      {"torus axis", torus, {0, 0, 4}, false, {0, 0, 0}},
      {"cylinder", cylinder, {0, 5, 7}, true, {0, 3, 7}},
      {"cone", cone, {2, 0, 0}, true, {1.5, 0, 0.5}},
      {"cone past the apex", cone, {0.5, 0, -3}, true, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double out[3];
    ASSERT_EQ(c.s.project(c.p, out), c.ok);
    if (!c.ok) continue;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(out[i], c.expected[i], 1e-12);
  }
}

// A body of one face of the given sense, without loops, on a cone record of these values.
std::string coneFaceSat(const std::string& cone, const std::string& sense)
{
  return acisSat700("body $-1 -1 $-1 $1 $-1 $-1 #\r\nlump $-1 -1 $-1 $-1 $2 $0 #\r\nshell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\r\n"
                    "face $-1 -1 $-1 $-1 $-1 $2 $-1 $4 " + sense + " single #\r\ncone-surface $-1 -1 $-1 " + cone + " #\r\n");
}

// The cone record in its classified forms: plane, cylinder, cone, elliptical cone, read
// through a face of a small body each.
TEST(AcisBrep, ConeRecordsClassified)
{
  struct Case
  {
    const char* cone;
    int kind;
  };
  const Case cases[] = {
      {"0 0 0 0 0 1 1 0 0 1 I I 0 1 1 forward I I I I", SurfaceGeometry::kCylinder},
      {"0 0 0 0 0 1 1 0 0 1 I I 0.5 0.8660254037844386 1 forward I I I I", SurfaceGeometry::kCone},
      {"0 0 0 0 0 1 1 0 0 0.5 I I 0.5 0.8660254037844386 1 forward I I I I", SurfaceGeometry::kEllipticalCone},
      {"0 0 0 0 0 1 1 0 0 0.5 I I 0 1 1 forward I I I I", SurfaceGeometry::kEllipticalCylinder},
      {"0 0 0 0 0 1 1 0 0 1 I I 1 0 1 forward I I I I", SurfaceGeometry::kPlane},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cone);
    const std::string text = coneFaceSat(c.cone, "forward");
    File file;
    ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
    OdIBrFace* face = dynamic_cast<OdIBrFace*>(file.brEntityBySubNumber(1, 1));
    ASSERT_NE(face, nullptr);
    int kind = 0;
    EXPECT_TRUE(face->surfaceKind(kind));
    EXPECT_EQ(kind, c.kind);
  }
}

// Cylinder records of either normal sense (cosine 1 outward, -1 inward), round and elliptical,
// on faces of either sense: the geometry-library cylinder keeps the radius and reports the
// record's sense, its normal points that way, and with the face's same-sense answer it gives
// the face's own normal.
TEST(AcisBrep, CylinderRecordsKeepTheirNormalsSense)
{
  struct Case
  {
    const char* cone;
    bool outward;
  };
  const Case cases[] = {
      {"0 0 0 0 0 1 2 0 0 1 I I 0 1 2 forward I I I I", true},
      {"0 0 0 0 0 1 2 0 0 1 I I 0 -1 2 forward I I I I", false},
      {"0 0 0 0 0 1 2 0 0 0.5 I I 0 1 2 forward I I I I", true},
      {"0 0 0 0 0 1 2 0 0 0.5 I I 0 -1 2 forward I I I I", false},
  };
  for (const Case& c : cases)
    for (const char* sense : {"forward", "reversed"}) {
      SCOPED_TRACE(std::string(c.cone) + ", face " + sense);
      const std::string text = coneFaceSat(c.cone, sense);
      File file;
      ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
      auto* face = dynamic_cast<OdIBrFace*>(file.brEntityBySubNumber(1, 1));
      ASSERT_NE(face, nullptr);
      SurfaceGeometry value;
      ASSERT_TRUE(face->surfaceGeometry(value));
      std::unique_ptr<OdGeSurface> surface(newGeSurface(value));
      ASSERT_NE(surface, nullptr);
      if (value.ratio == 1) {
        ASSERT_EQ(surface->type(), OdGe::kCylinder);
        const auto& cylinder = static_cast<const OdGeCylinder&>(*surface);
        EXPECT_EQ(cylinder.isOuterNormal(), c.outward);
        EXPECT_DOUBLE_EQ(cylinder.radius(), 2.0);
      } else {
        ASSERT_EQ(surface->type(), OdGe::kEllipCylinder);
        EXPECT_EQ(static_cast<const OdGeEllipCylinder&>(*surface).isOuterNormal(), c.outward);
      }
      // At a few points round the axis: the point lies on the record's base ellipse, the normal
      // points away from the axis exactly when the record's normal is outward.
      const double ratio = value.ratio;
      for (double angle : {-2.5, 0.0, 1.0, 3.0}) {
        OdGeVector3dArray derivatives;
        OdGeVector3d normal;
        const OdGePoint3d p = surface->evalPoint(OdGePoint2d(0.25, angle), 1, derivatives, normal);
        const OdGeVector3d radial(p.x, p.y, 0.0);
        EXPECT_NEAR(p.x * p.x / 4.0 + p.y * p.y / (4.0 * ratio * ratio), 1.0, 1e-9);
        ASSERT_GT(normal.length(), 0.5);
        EXPECT_EQ(normal.dotProduct(radial) > 0, c.outward) << angle;
        // The face's normal: the surface's, turned when the face runs against it.
        const OdGeVector3d faceNormal = face->sameSenseAsSurface() ? normal : -normal;
        EXPECT_EQ(faceNormal.dotProduct(radial) > 0, c.outward == (std::string(sense) == "forward")) << angle;
      }
    }
}

class AcisBrepRealData : public AcisSampleTest
{
};

// Every data set of every sample drawing walked through the interfaces and checked.
TEST_P(AcisBrepRealData, EveryDataSetWalksAndItsGeometryMeetsItsVertices)
{
  MC_REQUIRE_SAMPLE(GetParam());
  std::vector<AcisSample> samples;
  ASSERT_NO_FATAL_FAILURE(samplesOrSkip(samples, true));
  if (IsSkipped()) return;
  BrepStats stats;
  for (const AcisSample& s : samples) {
    SCOPED_TRACE(s.className + " " + s.handle);
    File file;
    ASSERT_TRUE(file.read(s.bytes.data(), s.bytes.size())) << file.lastError();
    checkBrep(file, stats);
  }
  std::string kinds;
  for (const auto& k : stats.surfaceKinds) kinds += " surface" + std::to_string(k.first) + "=" + std::to_string(k.second);
  for (const auto& k : stats.curveKinds) kinds += " curve" + std::to_string(k.first) + "=" + std::to_string(k.second);
  std::printf("acis-brep %s %zu data sets:%s; %d vertices on surfaces, %d edge middles on surfaces, %d curve ends; through the "
              "geometry library %d vertices on surfaces, %d curves' ends, %d intcurves\n",
              GetParam().c_str(), samples.size(), kinds.c_str(), stats.surfacePointsChecked, stats.edgeMidpointsChecked,
              stats.curvePointsChecked, stats.geSurfacePointsChecked, stats.geCurveEndsChecked, stats.geIntcurvesChecked);
}

INSTANTIATE_TEST_SUITE_P(Samples, AcisBrepRealData, ::testing::ValuesIn(acisDataSampleParams()),
                         McSampleName());

}  // namespace

namespace {

// The colour and material attributes through the face and edge interfaces: the first of each
// class on the chain, the edge's true colour taken from its face when it has none.
TEST(AcisBrep, ColoursAndMaterialsOfFacesAndEdges)
{
  const std::string records =
      "body $-1 -1 $-1 $1 $-1 $-1 #\r\n"
      "lump $-1 -1 $-1 $-1 $2 $0 #\r\n"
      "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\r\n"
      "face $4 -1 $-1 $-1 $10 $2 $-1 $9 forward single #\r\n"
      "name_attrib-gen-attrib $-1 -1 $5 $-1 $3 keep lose apply lose @4 side #\r\n"
      "color-adesk-attrib $-1 -1 $6 $4 $3 65535 #\r\n"
      "truecolor-adesk-attrib $-1 -1 $7 $5 $3 -1040187392 #\r\n"
      "material-adesk-attrib $-1 -1 $8 $6 $3 7 1 #\r\n"
      "materialmapper-adesk-attrib $-1 -1 $15 $7 $3 1 2 3 1 0 0 5 0 1 0 6 0 0 1 7 0 0 0 1 #\r\n"
      "plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #\r\n"
      "loop $-1 -1 $-1 $-1 $11 $3 #\r\n"
      "coedge $-1 -1 $-1 $11 $11 $-1 $12 forward $10 $-1 #\r\n"
      "edge $16 -1 $-1 $13 0 $13 6.2831853071795862 $11 $14 forward @7 unknown #\r\n"
      "vertex $-1 -1 $-1 $12 $17 #\r\n"
      "ellipse-curve $-1 -1 $-1 0 0 0 0 0 1 1 0 0 1 I I #\r\n"
      "color-adesk-attrib $-1 -1 $-1 $8 $3 3 #\r\n"
      "color-adesk-attrib $-1 -1 $-1 $-1 $12 5 #\r\n"
      "point $-1 -1 $-1 1 0 0 #\r\n";
  const std::string text = acisSat700(records);
  File file;
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  auto* face = dynamic_cast<OdIBrFace*>(file.brEntityBySubNumber(1, 1));
  ASSERT_NE(face, nullptr);
  std::uint16_t index = 0;
  std::uint32_t color = 0, low = 0, high = 0;
  ASSERT_TRUE(face->colorIndex(index));
  EXPECT_EQ(index, 65535);  // the first of the two on the chain
  ASSERT_TRUE(face->trueColor(color));
  EXPECT_EQ(color, 0xC2000000u);
  ASSERT_TRUE(face->material(low, high));
  EXPECT_EQ(low, 7u);
  EXPECT_EQ(high, 1u);
  double m[16];
  std::uint8_t settings[3];
  ASSERT_TRUE(face->materialMapping(m, settings));
  EXPECT_EQ(settings[0], 1);
  EXPECT_EQ(settings[2], 3);
  EXPECT_EQ(m[3], 5);
  EXPECT_EQ(m[11], 7);
  EXPECT_EQ(m[15], 1);
  auto* edge = dynamic_cast<OdIBrEdge*>(file.brEntityBySubNumber(2, 1));
  ASSERT_NE(edge, nullptr);
  EXPECT_TRUE(edge->hasColor(1));
  EXPECT_FALSE(edge->hasColor(2 | 4));
  ASSERT_TRUE(edge->colorIndex(index));
  EXPECT_EQ(index, 5);
  color = 0;
  ASSERT_TRUE(edge->trueColor(color));  // from the face
  EXPECT_EQ(color, 0xC2000000u);
  // A face without attributes (a primitive's) answers none.
  File box;
  ASSERT_TRUE(box.buildWedge(1, 1, 1));
  auto* plain = dynamic_cast<OdIBrFace*>(box.brEntityBySubNumber(1, 1));
  EXPECT_FALSE(plain->trueColor(color));
  EXPECT_FALSE(plain->material(low, high));
  EXPECT_FALSE(plain->materialMapping(m, settings));
  EXPECT_FALSE(plain->colorIndex(index));
}

}  // namespace

namespace {

// The parameter box of a plane face: a circle of radius 2 about (1, 0) on z = 3 gives u from
// -1 and v from -2, each to its other end, widened by a hundredth of the diameter; a box's
// top face its rectangle widened the same way; a face on a sphere none.
TEST(AcisBrep, PlaneFaceParameterBox)
{
  const std::string text = acisSat700(kDisc);
  File disc;
  ASSERT_TRUE(disc.read(text.data(), text.size())) << disc.lastError();
  auto* face = dynamic_cast<OdIBrFace*>(disc.brEntityBySubNumber(1, 1));
  double u[2], v[2];
  ASSERT_TRUE(face->planeParameterBox(u, v));
  // The plane's root is (1, 0, 3): the circle spans u -2 to 2 and v -2 to 2.
  EXPECT_NEAR(u[0], -2.04, 1e-12);
  EXPECT_NEAR(u[1], 2.04, 1e-12);
  EXPECT_NEAR(v[0], -2.04, 1e-12);
  EXPECT_NEAR(v[1], 2.04, 1e-12);
  File box;
  ASSERT_TRUE(box.buildBox(10, 4, 2));
  auto* top = dynamic_cast<OdIBrFace*>(box.brEntityBySubNumber(1, 1));
  ASSERT_TRUE(top->planeParameterBox(u, v));
  EXPECT_NEAR(u[0], -5.1, 1e-12);
  EXPECT_NEAR(u[1], 5.1, 1e-12);
  EXPECT_NEAR(v[0], -2.04, 1e-12);
  EXPECT_NEAR(v[1], 2.04, 1e-12);
  File sphere;
  ASSERT_TRUE(sphere.buildSphere(1));
  EXPECT_FALSE(dynamic_cast<OdIBrFace*>(sphere.brEntityBySubNumber(1, 1))->planeParameterBox(u, v));
}

// Found by the fuzz target: a surface whose reference axis lies along its normal (or axis)
// takes one perpendicular to it, and a normal whose length overflows keeps its direction, so
// that its geometry-library surface can be made.
TEST(AcisBrep, AReferenceAxisAlongTheNormalIsReplaced)
{
  const char* const surfaces[] = {
      "plane-surface $-1 -1 $-1 0 0 0 0 0 1e300 1 0 0 forward_v I I I I #",
      "cone-surface $-1 -1 $-1 0 0 0 1e300 1e300 0 0 0 2 1 I I 0 1 2 forward I I I I #",
      "plane-surface $-1 -1 $-1 0 0 0 0 0 1 0 0 -3 forward_v I I I I #",
      "cone-surface $-1 -1 $-1 0 0 0 0 0 1 0 0 2 1 I I 0 1 2 forward I I I I #",
      "cone-surface $-1 -1 $-1 0 0 0 0 0 1 0 0 2 1 I I 1 0 2 forward I I I I #",
      "sphere-surface $-1 -1 $-1 0 0 0 2 0 0 1 0 0 1 forward_v I I I I #",
      "torus-surface $-1 -1 $-1 0 0 0 0 0 1 5 1 0 0 1 forward_v I I I I #",
  };
  for (const char* surface : surfaces) {
    SCOPED_TRACE(surface);
    const std::string text = acisSat700(std::string("body $-1 -1 $-1 $1 $-1 $-1 #\r\nlump $-1 -1 $-1 $-1 $2 $0 #\r\n"
                                                    "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\r\n"
                                                    "face $-1 -1 $-1 $-1 $-1 $2 $-1 $4 forward single #\r\n") +
                                        surface + "\r\n");
    File file;
    ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
    auto* face = dynamic_cast<OdIBrFace*>(file.brEntityBySubNumber(1, 1));
    ASSERT_NE(face, nullptr);
    SurfaceGeometry value;
    ASSERT_TRUE(face->surfaceGeometry(value));
    ASSERT_NE(value.kind, SurfaceGeometry::kExternal);
    const double* n = value.normal;
    const double* u = value.uAxis;
    const double along = n[0] * u[0] + n[1] * u[1] + n[2] * u[2];
    const double size = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    EXPECT_NEAR(along, 0, 1e-12);
    EXPECT_NEAR(size, value.kind == SurfaceGeometry::kCylinder ? 2 : 1, 1e-12);
    std::unique_ptr<OdGeSurface> ge;
    EXPECT_NO_THROW(ge.reset(face->newBoundedSurface()));
    EXPECT_NE(ge, nullptr);
  }
}

// The geometry-library surfaces of faces: a plane's parameters those of its box, a cone's
// height range from its base to its apex, a cylinder's from end to end widened by a
// hundredth, a lemon's and an apple's tube cut, a sphere whole; an edge's curve over its range.
TEST(AcisBrep, GeometryLibrarySurfacesAndCurvesOfFaces)
{
  const double pi = 3.141592653589793;
  File box;
  ASSERT_TRUE(box.buildBox(10, 4, 2));
  auto* top = dynamic_cast<OdIBrFace*>(box.brEntityBySubNumber(1, 1));
  double u[2], v[2];
  ASSERT_TRUE(top->planeParameterBox(u, v));
  std::unique_ptr<OdGeSurface> plane(top->newBoundedSurface());
  ASSERT_NE(plane, nullptr);
  SurfaceGeometry value;
  ASSERT_TRUE(top->surfaceGeometry(value));
  const OdGePoint3d corner = plane->evalPoint(OdGePoint2d(u[0], v[1]));
  const double xyz[3] = {corner.x, corner.y, corner.z};
  double uv[2];
  ASSERT_TRUE(value.planeParameters(xyz, uv));
  EXPECT_NEAR(uv[0], u[0], 1e-12);
  EXPECT_NEAR(uv[1], v[1], 1e-12);

  const struct
  {
    const char* what;
    std::function<bool(File&)> build;
    double heightLow, heightHigh;  // along the axis from the base centre (cone family), else unused
    double tubeLow, tubeHigh;      // the first parameter's envelope of a torus or sphere
  } cases[] = {
      // A frustum of height 4 about z = 0: the cylinder's edges at z = -2 and 2, widened by 0.04.
      {"cylinder", [](File& f) { return f.buildFrustum(4, 1, 1, 1); }, -2.04, 2.04, 0, 0},
      // A cone with its apex at z = 2: the range ends there.
      {"cone", [](File& f) { return f.buildFrustum(4, 2, 2, 1e-7); }, -2.04, 2, 0, 0},
      {"lemon", [](File& f) { return f.buildTorus(-1, 2); }, 0, 0, -pi / 3, pi / 3},
      {"apple", [](File& f) { return f.buildTorus(1, 2); }, 0, 0, pi / 3 - pi, pi - pi / 3},
      {"doughnut", [](File& f) { return f.buildTorus(5, 1); }, 0, 0, -pi, pi},
      {"sphere", [](File& f) { return f.buildSphere(2); }, 0, 0, -pi / 2, pi / 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    File file;
    ASSERT_TRUE(c.build(file));
    auto* face = dynamic_cast<OdIBrFace*>(file.brEntityBySubNumber(1, 1));
    ASSERT_NE(face, nullptr);
    ASSERT_TRUE(face->surfaceGeometry(value));
    std::unique_ptr<OdGeSurface> surface(face->newBoundedSurface());
    ASSERT_NE(surface, nullptr);
    OdGeInterval first, second;
    surface->getEnvelope(first, second);
    ASSERT_TRUE(first.isBounded());
    if (c.tubeLow == c.tubeHigh) {
      // The height range's ends as points on the axis: their distance along it from the base centre.
      double low = 0, high = 0;
      for (int k = 0; k < 2; ++k) {
        const OdGePoint3d p = surface->evalPoint(OdGePoint2d(k ? first.upperBound() : first.lowerBound(), 0));
        const double along = (p.x - value.origin[0]) * value.normal[0] + (p.y - value.origin[1]) * value.normal[1] +
                             (p.z - value.origin[2]) * value.normal[2];
        (k ? high : low) = along;
      }
      EXPECT_NEAR(std::min(low, high), c.heightLow, 1e-6);
      EXPECT_NEAR(std::max(low, high), c.heightHigh, 1e-6);
    } else {
      EXPECT_NEAR(first.lowerBound(), c.tubeLow, 1e-12);
      EXPECT_NEAR(first.upperBound(), c.tubeHigh, 1e-12);
    }
  }
  // The box's first edge: a line segment from its start vertex to its end vertex.
  auto* edge = dynamic_cast<OdIBrEdge*>(box.brEntityBySubNumber(2, 1));
  ASSERT_NE(edge, nullptr);
  std::unique_ptr<OdGeCurve3d> line(edge->newCurve());
  ASSERT_NE(line, nullptr);
  OdGeInterval range;
  line->getInterval(range);
  double a[3], b[3];
  ASSERT_TRUE(edge->startVertex()->point(a) && edge->endVertex()->point(b));
  const double* from = edge->sameSenseAsCurve() ? a : b;
  const double* to = edge->sameSenseAsCurve() ? b : a;
  EXPECT_LE(line->evalPoint(range.lowerBound()).distanceTo(OdGePoint3d(from[0], from[1], from[2])), 1e-12);
  EXPECT_LE(line->evalPoint(range.upperBound()).distanceTo(OdGePoint3d(to[0], to[1], to[2])), 1e-12);
}

}  // namespace

namespace {

// Damaged rings still give walks that end: a loop that passes one vertex twice, a ring of
// partners that closes on a later coedge, a walk around a vertex started from an edge that is
// not the vertex's.
TEST(AcisBrep, WalksOverDamagedRingsComeRound)
{
  const std::string records =
      "body $-1 -1 $-1 $1 $-1 $-1 #\r\n"
      "lump $-1 -1 $-1 $-1 $2 $0 #\r\n"
      "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\r\n"
      "face $-1 -1 $-1 $-1 $4 $2 $-1 $-1 forward single #\r\n"
      "loop $-1 -1 $-1 $-1 $5 $3 #\r\n"
      "coedge $-1 -1 $-1 $6 $7 $-1 $8 forward $4 $-1 #\r\n"
      "coedge $-1 -1 $-1 $7 $5 $-1 $9 forward $4 $-1 #\r\n"
      "coedge $-1 -1 $-1 $5 $6 $-1 $10 forward $4 $-1 #\r\n"
      "edge $-1 -1 $-1 $11 0 $12 1 $5 $-1 forward @7 unknown #\r\n"
      "edge $-1 -1 $-1 $12 0 $12 1 $6 $-1 forward @7 unknown #\r\n"
      "edge $-1 -1 $-1 $12 0 $11 1 $7 $-1 forward @7 unknown #\r\n"
      "vertex $-1 -1 $-1 $8 $13 #\r\n"
      "vertex $-1 -1 $-1 $10 $13 #\r\n"
      "point $-1 -1 $-1 0 0 0 #\r\n"
      "vertex $-1 -1 $-1 $8 $13 #\r\n"
      "point $-1 -1 $-1 5 5 5 #\r\n"
      "edge $-1 -1 $-1 $11 0 $11 1 $17 $-1 forward @7 unknown #\r\n"
      "coedge $-1 -1 $-1 $-1 $-1 $18 $16 forward $-1 $-1 #\r\n"
      "coedge $-1 -1 $-1 $-1 $-1 $19 $16 forward $-1 $-1 #\r\n"
      "coedge $-1 -1 $-1 $-1 $-1 $18 $16 forward $-1 $-1 #\r\n";
  const std::string text = acisSat700(records);
  File file;
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  // The File's positions are the record numbers plus one (the asmheader first).
  const auto at = [&](int record) { return file.brEntity(file.entityAt(record + 1)); };
  auto* loop = dynamic_cast<OdIBrLoop*>(at(4));
  auto* v0 = dynamic_cast<OdIBrVertex*>(at(11));
  auto* v1 = dynamic_cast<OdIBrVertex*>(at(12));
  ASSERT_TRUE(loop && v0 && v1);
  OdIBrVertex* none = nullptr;
  EXPECT_EQ(loop->nextVertex(nullptr, none), v0);
  const auto vertices = walk(file, v0, [&](OdIBrVertex* f, OdIBrVertex*& c) { loop->nextVertex(f, c); });
  EXPECT_EQ(vertices, (std::vector<OdIBrVertex*>{v1, v1}));
  // The partner ring d0, d1, d2 whose last partner is d1: cut there.
  auto* edge = dynamic_cast<OdIBrEdge*>(at(16));
  auto* d0 = dynamic_cast<OdIBrCoedge*>(at(17));
  auto* d1 = dynamic_cast<OdIBrCoedge*>(at(18));
  auto* d2 = dynamic_cast<OdIBrCoedge*>(at(19));
  EXPECT_EQ(walk(file, d0, [&](OdIBrCoedge* f, OdIBrCoedge*& c) { edge->nextCoedge(f, c); }), (std::vector<OdIBrCoedge*>{d1, d2}));
  OdIBrCoedge* cursor = nullptr;
  EXPECT_EQ(d1->nextCoedgeAroundEdge(d1, cursor), d2);
  EXPECT_EQ(d1->nextCoedgeAroundEdge(d1, cursor), nullptr);
  EXPECT_EQ(cursor, d1);
  // Around v1 from an edge of v0 alone: v1's three edges, then done.
  auto* e4 = dynamic_cast<OdIBrEdge*>(at(16));
  EXPECT_EQ(walk(file, e4, [&](OdIBrEdge* f, OdIBrEdge*& c) { v1->nextEdge(f, c); }),
            (std::vector<OdIBrEdge*>{dynamic_cast<OdIBrEdge*>(at(8)), dynamic_cast<OdIBrEdge*>(at(9)), dynamic_cast<OdIBrEdge*>(at(10))}));
  // A vertex without edges of its own: done at once.
  auto* v2 = dynamic_cast<OdIBrVertex*>(at(14));
  EXPECT_TRUE(walk(file, e4, [&](OdIBrEdge* f, OdIBrEdge*& c) { v2->nextEdge(f, c); }).empty());
}

}  // namespace

namespace {

// The approximation of intcurve records as a geometry-library NURBS curve: non-rational and
// rational blocks, a reversed record, and the records whose approximation is not read.
TEST(AcisBrep, IntcurveApproximationsAsNurbsCurves)
{
  const std::string head = "body $-1 -1 $-1 $-1 $-1 $-1 #\r\nintcurve-curve $-1 -1 $-1 ";
  const double half = std::sqrt(0.5);
  const struct
  {
    const char* what;
    std::string record;  // after the head
    double t;            // a parameter and the point there; no curve when t is NaN
    double x, y;
    double low, high;  // the curve's interval
  } cases[] = {
      {"line", "forward { exactcur full nubs 1 open 2 0 1 2 1 0 0 0 2 0 0 0.001 }", 1.5, 1.5, 0, 0, 2},
      {"line reversed", "reversed { exactcur full nubs 1 open 2 0 1 2 1 0 0 0 2 0 0 0.001 }", -1.5, 1.5, 0, -2, 0},
      {"quarter circle", "forward { exactcur full nurbs 2 open 2 0 2 1 2 1 0 0 1 1 1 0 0.70710678118654757 0 1 0 1 0.001 }", 0.5,
       half, half, 0, 1},
      {"sub-type by reference", "forward { ref 0 }", NAN, 0, 0, 0, 0},
      {"summary only", "forward { exactcur summary 2 0 1 0.001 open }", NAN, 0, 0, 0, 0},
      {"knot count beyond the record", "forward { exactcur full nubs 1 open 99 0 1 2 1 0 0 0 2 0 0 0.001 }", NAN, 0, 0, 0, 0},
      {"knots that decrease", "forward { exactcur full nubs 1 open 2 1 1 0 1 0 0 0 2 0 0 0.001 }", NAN, 0, 0, 0, 0},
      {"multiplicity above the degree", "forward { exactcur full nubs 1 open 2 0 2 1 1 0 0 0 2 0 0 0.001 }", NAN, 0, 0, 0, 0},
      {"weight zero", "forward { exactcur full nurbs 1 open 2 0 1 1 1 0 0 0 0 2 0 0 1 0.001 }", NAN, 0, 0, 0, 0},
      {"no such form", "forward { exactcur full bspline 1 open 2 0 1 1 1 0 0 0 2 0 0 0.001 }", NAN, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = acisSat700(head + c.record + " #\r\n");
    File file;
    ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
    const Entity* record = file.entityAt(2);
    ASSERT_EQ(record->kind, RecordKind::kIntcurve);
    std::unique_ptr<OdGeNurbCurve3d> curve(ACIS::newGeIntcurve(file, *record));
    if (std::isnan(c.t)) {
      EXPECT_EQ(curve, nullptr);
      continue;
    }
    ASSERT_NE(curve, nullptr);
    OdGeInterval range;
    curve->getInterval(range);
    EXPECT_NEAR(range.lowerBound(), c.low, 1e-12);
    EXPECT_NEAR(range.upperBound(), c.high, 1e-12);
    const OdGePoint3d p = curve->evalPoint(c.t);
    EXPECT_NEAR(p.x, c.x, 1e-9);
    EXPECT_NEAR(p.y, c.y, 1e-9);
    EXPECT_NEAR(p.z, 0, 1e-12);
  }
}

}  // namespace

}  // namespace acisBrepTestFile
}  // namespace
