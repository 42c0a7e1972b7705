// The primitive solid builders: each primitive's topology, face order, vertices and
// attributes; its geometry checked against its vertices through the B-rep interfaces; written
// in other versions and formats and read back with the same topology and positions.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <regex>
#include <string>
#include <vector>
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeLine3d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "modeler/acis/AcisException.h"
#include "modeler/acis/AcisSlots.h"
#include "modeler/acis/AcisSurfaceGeometry.h"
#include "modeler/acis/AcisFile.h"
#include "tests/modeler/acis/acisBrepCheck.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace acisPrimitivesTestFile {

namespace {

using ACIS::Entity;
using ACIS::File;
using ACIS::RecordKind;
using ACIS::SurfaceGeometry;
using acischeck::countKind;

struct Primitive
{
  const char* what;
  std::function<bool(File&)> build;
  std::size_t records, faces, edges, vertices;
  int firstSurface;             // the kind of face 1's surface
  double low[3], high[3];       // the vertices' extents (unused without vertices)
};

void PrintTo(const Primitive& p, std::ostream* os) { *os << p.what; }

const double kRoot3 = std::sqrt(3.0);

const Primitive kPrimitives[] = {
    {"sphere", [](File& f) { return f.buildSphere(2); }, 5, 1, 0, 0, SurfaceGeometry::kSphere, {0, 0, 0}, {0, 0, 0}},
    {"box", [](File& f) { return f.buildBox(1, 2, 3); }, 85, 6, 12, 8, SurfaceGeometry::kPlane, {-0.5, -1, -1.5}, {0.5, 1, 1.5}},
    {"wedge", [](File& f) { return f.buildWedge(2, 3, 4); }, 66, 5, 9, 6, SurfaceGeometry::kPlane, {-1, -1.5, -2}, {1, 1.5, 2}},
    {"cylinder", [](File& f) { return f.buildFrustum(4, 1, 1, 1); }, 25, 3, 2, 2, SurfaceGeometry::kCylinder, {1, 0, -2}, {1, 0, 2}},
    {"frustum", [](File& f) { return f.buildFrustum(4, 2, 2, 1); }, 25, 3, 2, 2, SurfaceGeometry::kCone, {1, 0, -2}, {2, 0, 2}},
    {"elliptical frustum", [](File& f) { return f.buildFrustum(4, 2, 1, 1); }, 25, 3, 2, 2, SurfaceGeometry::kEllipticalCone, {1, 0, -2},
     {2, 0, 2}},
    {"frustum just above the cone", [](File& f) { return f.buildFrustum(4, 2, 2, 2e-6); }, 25, 3, 2, 2, SurfaceGeometry::kCone,
     {2e-6, 0, -2}, {2, 0, 2}},
    {"cone", [](File& f) { return f.buildFrustum(4, 2, 2, 1e-7); }, 20, 2, 2, 2, SurfaceGeometry::kCone, {0, 0, -2}, {2, 0, 2}},
    {"doughnut", [](File& f) { return f.buildTorus(5, 1); }, 5, 1, 0, 0, SurfaceGeometry::kTorus, {0, 0, 0}, {0, 0, 0}},
    {"vortex", [](File& f) { return f.buildTorus(1, 1); }, 15, 1, 2, 2, SurfaceGeometry::kTorus, {0, 0, -1e-6}, {0, 0, 1e-6}},
    {"apple", [](File& f) { return f.buildTorus(1, 2); }, 15, 1, 2, 2, SurfaceGeometry::kTorus, {0, 0, -kRoot3}, {0, 0, kRoot3}},
    {"lemon", [](File& f) { return f.buildTorus(-1, 2); }, 15, 1, 2, 2, SurfaceGeometry::kTorus, {0, 0, -kRoot3}, {0, 0, kRoot3}},
};

// The topology counts and vertex positions of a File.
struct Shape
{
  std::size_t faces, edges, vertices;
  std::vector<double> positions;
  bool operator==(const Shape& o) const { return faces == o.faces && edges == o.edges && vertices == o.vertices && positions == o.positions; }
};

Shape shapeOf(const File& file)
{
  Shape s{countKind(file, RecordKind::kFace), countKind(file, RecordKind::kEdge), countKind(file, RecordKind::kVertex), {}};
  for (std::size_t v = 1; v <= file.subentityCount(3); ++v) {
    double p[3];
    if (File::vertexPosition(file.entityBySubNumber(3, std::int64_t(v)), p)) s.positions.insert(s.positions.end(), p, p + 3);
  }
  return s;
}

class AcisPrimitives : public ::testing::TestWithParam<Primitive>
{
};

TEST_P(AcisPrimitives, BuildsItsTopologyAndGeometry)
{
  const Primitive& p = GetParam();
  File file;
  ASSERT_TRUE(p.build(file)) << file.lastError();
  EXPECT_EQ(file.version(), 700);
  EXPECT_EQ(file.entityCount(), p.records + 1);  // and the asmheader the File places first
  EXPECT_EQ(countKind(file, RecordKind::kBody), 1u);
  EXPECT_EQ(countKind(file, RecordKind::kLump), 1u);
  EXPECT_EQ(countKind(file, RecordKind::kShell), 1u);
  EXPECT_EQ(file.subentityCount(1), p.faces);
  EXPECT_EQ(file.subentityCount(2), p.edges);
  EXPECT_EQ(file.subentityCount(3), p.vertices);
  EXPECT_EQ(file.absTolerance(), 1e-6);
  EXPECT_EQ(file.normalTolerance(), 1e-10);
  // Face 1's surface.
  auto* face1 = dynamic_cast<OdIBrFace*>(file.brEntityBySubNumber(1, 1));
  ASSERT_NE(face1, nullptr);
  SurfaceGeometry surface;
  ASSERT_TRUE(face1->surfaceGeometry(surface));
  EXPECT_EQ(surface.kind, p.firstSurface);
  // The vertices' extents.
  if (p.vertices > 0) {
    double low[3] = {1e300, 1e300, 1e300}, high[3] = {-1e300, -1e300, -1e300};
    for (std::size_t v = 1; v <= file.subentityCount(3); ++v) {
      double q[3];
      ASSERT_TRUE(File::vertexPosition(file.entityBySubNumber(3, std::int64_t(v)), q));
      for (int k = 0; k < 3; ++k) {
        low[k] = std::min(low[k], q[k]);
        high[k] = std::max(high[k], q[k]);
      }
    }
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(low[k], p.low[k], 1e-12) << k;
      EXPECT_NEAR(high[k], p.high[k], 1e-12) << k;
    }
  }
  // No face or edge carries an attribute: the solid takes its entity's colour.
  for (std::size_t i = 0; i < file.entityCount(); ++i) {
    const Entity* e = file.entityAt(std::int64_t(i));
    if (e->kind != RecordKind::kFace && e->kind != RecordKind::kEdge) continue;
    EXPECT_EQ(e->attrib, nullptr) << e->keyword;
  }
  // Every walk of the interfaces, and the vertices and edge middles on their surfaces.
  acischeck::BrepStats stats;
  acischeck::checkBrep(file, stats);
}

// Each face's loop runs anticlockwise about the face's outward normal (the plane's normal,
// negated on a reversed face): the solid's faces point out of it.
TEST_P(AcisPrimitives, PlaneLoopsRunAnticlockwiseSeenFromOutside)
{
  const Primitive& p = GetParam();
  File file;
  ASSERT_TRUE(p.build(file)) << file.lastError();
  for (std::size_t f = 1; f <= file.subentityCount(1); ++f) {
    auto* face = dynamic_cast<OdIBrFace*>(file.brEntityBySubNumber(1, std::int64_t(f)));
    SurfaceGeometry surface;
    ASSERT_TRUE(face->surfaceGeometry(surface));
    OdIBrLoop* none = nullptr;
    OdIBrLoop* loop = face->nextLoop(nullptr, none);
    if (surface.kind != SurfaceGeometry::kPlane || !loop) continue;
    OdIBrCoedge* noCoedge = nullptr;
    OdIBrCoedge* first = loop->nextCoedge(nullptr, noCoedge);
    auto ring = acischeck::walk(file, first, [&](OdIBrCoedge* a, OdIBrCoedge*& c) { loop->nextCoedge(a, c); });
    ring.insert(ring.begin(), first);
    if (ring.size() < 3) continue;
    // The loop's area vector (Newell) against the outward normal.
    double area[3] = {0, 0, 0};
    for (std::size_t k = 0; k < ring.size(); ++k) {
      double a[3], b[3];
      OdIBrCoedge* c = ring[k];
      OdIBrCoedge* n = ring[(k + 1) % ring.size()];
      ASSERT_TRUE((loop->coedgeSameSense(c) ? c->edge()->startVertex() : c->edge()->endVertex())->point(a));
      ASSERT_TRUE((loop->coedgeSameSense(n) ? n->edge()->startVertex() : n->edge()->endVertex())->point(b));
      area[0] += (a[1] - b[1]) * (a[2] + b[2]);
      area[1] += (a[2] - b[2]) * (a[0] + b[0]);
      area[2] += (a[0] - b[0]) * (a[1] + b[1]);
    }
    const double sense = face->sameSenseAsSurface() ? 1 : -1;
    const double along = sense * (area[0] * surface.normal[0] + area[1] * surface.normal[1] + area[2] * surface.normal[2]);
    EXPECT_GT(along, 0) << p.what << " face " << f;
  }
}

TEST_P(AcisPrimitives, WrittenInEveryVersionAndFormatReadsBackTheSame)
{
  const Primitive& p = GetParam();
  File file;
  ASSERT_TRUE(p.build(file)) << file.lastError();
  const Shape shape = shapeOf(file);
  for (std::uint32_t version : {400u, 700u, 20800u, 21500u})
    for (std::uint32_t format : {0u, File::kSab}) {
      SCOPED_TRACE(std::to_string(version) + (format ? " SAB" : " SAT"));
      std::string out;
      ASSERT_TRUE(file.write(out, version | format)) << file.lastError();
      File again;
      std::uint32_t word = 0;
      ASSERT_TRUE(again.read(out.data(), out.size(), &word)) << again.lastError();
      EXPECT_EQ(word & File::kVersionMask, version);
      EXPECT_TRUE(shapeOf(again) == shape);
      acischeck::BrepStats stats;
      acischeck::checkBrep(again, stats);
    }
}

// Built in a File whose data sets carry geometry counts, a primitive still builds, and is
// written with the counts (1) after the head of its geometry and at the end of its points.
TEST_P(AcisPrimitives, BuildsWhereTheDataSetsCarryGeometryCounts)
{
  const Primitive& p = GetParam();
  File file;
  file.setGeometryCounts(true);
  ASSERT_TRUE(p.build(file)) << file.lastError();
  EXPECT_TRUE(file.geometryCounts());
  std::string out;
  ASSERT_TRUE(file.write(out, 700)) << file.lastError();
  EXPECT_TRUE(std::regex_search(out, std::regex("-surface \\$-1 -1 \\$-1 1 "))) << out;
  if (p.vertices > 0) {
    EXPECT_TRUE(std::regex_search(out, std::regex("\npoint \\$-1 -1 \\$-1 [^#]* 1 #"))) << out;
  }
  File again;
  again.setGeometryCounts(true);
  ASSERT_TRUE(again.read(out.data(), out.size())) << again.lastError();
  EXPECT_TRUE(shapeOf(again) == shapeOf(file));
}

INSTANTIATE_TEST_SUITE_P(Solids, AcisPrimitives, ::testing::ValuesIn(kPrimitives),
                         [](const ::testing::TestParamInfo<Primitive>& info) {
                           std::string name = info.param.what;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

// Radii that make no torus build nothing and leave the File as it was.
TEST(AcisPrimitivesTorus, RadiiThatMakeNoTorusAreRefused)
{
  for (const auto& radii : {std::pair<double, double>{-2, 1}, {0, 1}, {3, -1}}) {
    SCOPED_TRACE(std::to_string(radii.first) + " " + std::to_string(radii.second));
    File file;
    ASSERT_TRUE(file.buildBox(1, 1, 1));
    EXPECT_FALSE(file.buildTorus(radii.first, radii.second));
    EXPECT_EQ(file.lastErrorCode(), ACIS::ABException::kInvalidParameter);
    EXPECT_EQ(file.subentityCount(1), 6u);
  }
}

// Parameters whose data set does not read leave the File empty, with the reader's error.
TEST(AcisPrimitivesTorus, ANumberTheReaderRefusesLeavesTheFileEmpty)
{
  File file;
  ASSERT_TRUE(file.buildBox(1, 1, 1));
  EXPECT_FALSE(file.buildSphere(std::nan("")));
  EXPECT_EQ(file.lastErrorCode(), ACIS::ABException::kInvalidData);
  EXPECT_EQ(file.firstBody(), nullptr);
  // A second body in a data set given to build from is refused.
  const std::string two =
      "700 0 2 0 \r\n@4 test @12 ACIS 7.00 NT @24 Thu Jan 01 00:00:00 2026 \r\n1 9.9999999999999995e-007 1e-010 \r\n"
      "body $-1 -1 $-1 $-1 $-1 $-1 #\r\nbody $-1 -1 $-1 $-1 $-1 $-1 #\r\nEnd-of-ACIS-data\r\n";
  EXPECT_FALSE(file.buildFromSat(two));
}

}  // namespace

namespace {

// A region from curves of the geometry library: one double-sided face on their plane, an edge
// per curve whose geometry meets its vertices (the walk checks), the loop anticlockwise about
// the face's normal.
struct RegionCase
{
  const char* what;
  std::vector<std::shared_ptr<OdGeCurve3d>> curves;
  std::size_t edges;
  double normalZ;  // the plane normal's z
};

TEST(AcisPrimitivesRegion, ClosedPlanarChainsBecomeOneFaceRegions)
{
  const double pi = 3.141592653589793;
  const OdGePoint3d a(0, 0, 0), b(2, 0, 0), c(2, 1, 0), d(0, 1, 0);
  OdGePoint3dArray controls;
  controls.append(c);
  controls.append(OdGePoint3d(1, 3, 0));
  controls.append(d);
  OdGeDoubleArray knotValues;
  for (double k : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0}) knotValues.append(k);
  std::vector<RegionCase> cases;
  cases.push_back({"square", {std::make_shared<OdGeLineSeg3d>(a, b), std::make_shared<OdGeLineSeg3d>(b, c), std::make_shared<OdGeLineSeg3d>(c, d),
                              std::make_shared<OdGeLineSeg3d>(d, a)},
                   4, 1});
  cases.push_back({"square clockwise", {std::make_shared<OdGeLineSeg3d>(a, d), std::make_shared<OdGeLineSeg3d>(d, c), std::make_shared<OdGeLineSeg3d>(c, b),
                                        std::make_shared<OdGeLineSeg3d>(b, a)},
                   4, -1});
  cases.push_back({"circle", {std::make_shared<OdGeCircArc3d>(OdGePoint3d(1, 1, 1), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 2, 0, 2 * pi)}, 1, 1});
  cases.push_back({"half disc", {std::make_shared<OdGeCircArc3d>(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 1, 0, pi),
                                 std::make_shared<OdGeLineSeg3d>(OdGePoint3d(-1, 0, 0), OdGePoint3d(1, 0, 0))},
                   2, 1});
  cases.push_back({"half ellipse", {std::make_shared<OdGeEllipArc3d>(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 2, 1, 0, pi),
                                    std::make_shared<OdGeLineSeg3d>(OdGePoint3d(-2, 0, 0), OdGePoint3d(2, 0, 0))},
                   2, 1});
  cases.push_back({"spline top", {std::make_shared<OdGeLineSeg3d>(a, b), std::make_shared<OdGeLineSeg3d>(b, c),
                                  std::make_shared<OdGeNurbCurve3d>(2, OdGeKnotVector(knotValues, 1e-9), controls), std::make_shared<OdGeLineSeg3d>(d, a)},
                   4, 1});
  for (const RegionCase& rc : cases) {
    SCOPED_TRACE(rc.what);
    std::vector<const OdGeCurve3d*> curves;
    for (const auto& curve : rc.curves) curves.push_back(curve.get());
    File file;
    ASSERT_TRUE(file.buildRegion(curves)) << file.lastError();
    EXPECT_EQ(file.classifyModel(), 3);
    EXPECT_EQ(file.subentityCount(1), 1u);
    EXPECT_EQ(file.subentityCount(2), rc.edges);
    EXPECT_EQ(file.subentityCount(3), rc.edges);
    acischeck::BrepStats stats;
    acischeck::checkBrep(file, stats);
    EXPECT_GE(stats.geSurfacePointsChecked, int(rc.edges));
    ACIS::SurfaceGeometry plane;
    ASSERT_TRUE(file.surfaceGeometry(file.entityBySubNumber(1, 1)->ref[ACIS::kFaceSurface], plane));
    EXPECT_NEAR(plane.normal[2], rc.normalZ, 1e-12);
    std::string out;
    EXPECT_TRUE(file.write(out, 21500 | File::kSab)) << file.lastError();
  }
  // Curves out of one plane, none, and a kind the model does not hold: refused, the File empty.
  const OdGeLineSeg3d first(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0)), up(OdGePoint3d(2, 0, 0), OdGePoint3d(2, 1, 5)),
      across(OdGePoint3d(2, 1, 5), OdGePoint3d(0, 1, 0)), back(OdGePoint3d(0, 1, 0), OdGePoint3d(0, 0, 0));
  File file;
  EXPECT_FALSE(file.buildRegion({&first, &up, &across, &back}));
  EXPECT_EQ(file.lastErrorCode(), ACIS::ABException::kInvalidData);
  EXPECT_EQ(file.entityCount(), 0u);
  EXPECT_FALSE(file.buildRegion({}));
  const OdGeLine3d line(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0));
  EXPECT_FALSE(file.buildRegion({&line}));
  EXPECT_EQ(file.entityCount(), 0u);
}

}  // namespace

}  // namespace acisPrimitivesTestFile
}  // namespace
