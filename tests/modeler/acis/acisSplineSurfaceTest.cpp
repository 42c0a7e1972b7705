// Spline surfaces of the ACIS model: the B-spline surface block of an exact spline surface (and
// the approximation other procedural members hold in full) read, handed out as a
// geometry-library NURBS surface through the B-rep interfaces, and written in other versions
// and formats; damaged blocks refused without losing the record.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include "geometry/OdGeEntityKind.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeNurbCurve2d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGeNurbSurface.h"
#include "modeler/acis/AcisBsplineCurve.h"
#include "modeler/acis/AcisBsplineSurface.h"
#include "modeler/acis/AcisException.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/acis/AcisGeGeometry.h"
#include "modeler/acis/AcisSurfaceDerivatives.h"
#include "modeler/acis/AcisSurfaceGeometry.h"
#include "modeler/acis/AcisTokenWriter.h"
#include "modeler/acis/OdIBrCoedge.h"
#include "modeler/acis/OdIBrEdge.h"
#include "modeler/acis/OdIBrFace.h"
#include "modeler/acis/OdIBrLoop.h"
#include "modeler/acis/OdIBrVertex.h"
#include "tests/modeler/acis/acisBrepCheck.h"
#include "tests/modeler/acis/acisGeneratedBody.h"
#include "tests/modeler/acis/acisRoundTrip.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace acisSplineSurfaceTestFile {

namespace {

using ACIS::Entity;
using ACIS::File;
using ACIS::RecordKind;
using ACIS::SurfaceGeometry;

const Entity* firstSpline(const File& file)
{
  for (std::size_t i = 0; i < file.entityCount(); ++i)
    if (file.entityAt(std::int64_t(i))->kind == RecordKind::kSpline) return file.entityAt(std::int64_t(i));
  return nullptr;
}

// The control points of the File's first spline surface (empty without one).
std::vector<OdGePoint3d> netOf(const File& file)
{
  const Entity* spline = firstSpline(file);
  std::unique_ptr<OdGeNurbSurface> surface(spline ? ACIS::newGeSpline(file, *spline) : nullptr);
  OdGePoint3dArray points;
  if (surface) surface->getControlPoints(points);
  return std::vector<OdGePoint3d>(points.begin(), points.end());
}

TEST(AcisSplineSurface, AFaceOnAnExactSplineIsANurbsSurfaceThroughItsVertices)
{
  const std::string text = acisSheetWith(acisExactPatch(1.0));
  ASSERT_FALSE(text.empty());
  File file;
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  acischeck::BrepStats stats;
  acischeck::checkBrep(file, stats);
  EXPECT_EQ(stats.surfaceKinds[SurfaceGeometry::kNurbs], 1);
  EXPECT_EQ(stats.surfaceKinds[SurfaceGeometry::kPlane], 5);
  // The first face's 4 vertices and its 4 edges' middles on the NURBS surface.
  EXPECT_GE(stats.geSurfacePointsChecked, 24);
  EXPECT_EQ(stats.edgeMidpointsChecked, 5 * 4 + 4);

  OdIBrFace* face = dynamic_cast<OdIBrFace*>(file.brEntityBySubNumber(1, 1));
  ASSERT_NE(face, nullptr);
  int kind = 0;
  EXPECT_TRUE(face->surfaceKind(kind));
  EXPECT_EQ(kind, SurfaceGeometry::kNurbs);
  std::unique_ptr<OdGeSurface> surface(face->newBoundedSurface());
  ASSERT_NE(surface, nullptr);
  ASSERT_EQ(surface->type(), OdGe::kNurbSurface);
  auto* nurbs = static_cast<OdGeNurbSurface*>(surface.get());
  EXPECT_EQ(nurbs->degreeInU(), 2);
  EXPECT_EQ(nurbs->degreeInV(), 2);
  EXPECT_EQ(nurbs->numControlPointsInU(), 3);
  EXPECT_EQ(nurbs->numControlPointsInV(), 3);
  EXPECT_FALSE(nurbs->isRationalInU());
  // u along x, v along y: the point at u 0.25 and v 0.75 lies at x 0.25 and y 0.75.
  const OdGePoint3d p = nurbs->evalPoint(OdGePoint2d(0.25, 0.75));
  EXPECT_NEAR(p.x, 0.25, 1e-12);
  EXPECT_NEAR(p.y, 0.75, 1e-12);
  EXPECT_NEAR(p.z, 4 * 0.25 * 0.75 * 0.75 * 0.25, 1e-12);
  EXPECT_NEAR(nurbs->evalPoint(OdGePoint2d(0.5, 0.5)).z, 0.25, 1e-12);
  OdGeVector3dArray derivatives;
  OdGeVector3d normal;
  nurbs->evalPoint(OdGePoint2d(0.5, 0.5), 1, derivatives, normal);
  EXPECT_NEAR(normal.z, 1.0, 1e-12);
}

TEST(AcisSplineSurface, AReversedSplineTurnsTheNormalOfItsSurface)
{
  const std::string text = acisSheetWith(acisExactPatch(1.0, "reversed"));
  File file;
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  SurfaceGeometry values;
  ASSERT_TRUE(file.surfaceGeometry(firstSpline(file), values));
  EXPECT_EQ(values.kind, SurfaceGeometry::kNurbs);
  EXPECT_TRUE(values.reversed);
  std::unique_ptr<OdGeNurbSurface> surface(ACIS::newGeSpline(file, *firstSpline(file)));
  ASSERT_NE(surface, nullptr);
  OdGeVector3dArray derivatives;
  OdGeVector3d normal;
  surface->evalPoint(OdGePoint2d(0.5, 0.5), 1, derivatives, normal);
  EXPECT_NEAR(normal.z, -1.0, 1e-12);
}

TEST(AcisSplineSurface, RationalDirectionsSetTheRationalBitOfTheirDirectionOnly)
{
  struct Case
  {
    const char* form;
    bool u, v;
  };
  for (const Case& c : {Case{"nurbs 2 2 both", true, true}, Case{"nurbs 2 2 u", true, false}, Case{"nurbs 2 2 v", false, true}}) {
    SCOPED_TRACE(c.form);
    const std::string record = std::string("spline-surface $-1 -1 $-1 forward { exactsur full ") + acisPatchBlock(1.0, c.form, true) +
                               "0 0 0 0 0 0 0 F 0 F 1 F 0 F 1 } I I I I #";
    File file;
    const std::string text = acisSheetWith(record);
    ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
    ACIS::BsplineSurface block;
    bool reversed = true;
    ASSERT_TRUE(ACIS::BsplineSurface::ofSpline(file, *firstSpline(file), block, &reversed));
    EXPECT_FALSE(reversed);
    // Open, not singular: bits 1 and 16 besides.
    EXPECT_EQ(block.properties(true), 1 | 16 | (c.u ? 8 : 0));
    EXPECT_EQ(block.properties(false), 1 | 16 | (c.v ? 8 : 0));
    ASSERT_EQ(block.weights.size(), 9u);
    EXPECT_EQ(block.weights[1 * 3 + 1], 2.0);
    // The middle point weighs twice: z = 0.25 * 2 / (0.75 + 0.25 * 2).
    std::unique_ptr<OdGeNurbSurface> surface(ACIS::newGeSpline(file, *firstSpline(file)));
    ASSERT_NE(surface, nullptr);
    EXPECT_NEAR(surface->evalPoint(OdGePoint2d(0.5, 0.5)).z, 0.5 / 1.25, 1e-12);
  }
  // Closure and singularity bits: periodic u singular low, closed v singular both.
  const std::string record = std::string("spline-surface $-1 -1 $-1 forward { exactsur full nubs 2 2 periodic closed low both ") +
                             acisPatchBlock(1.0).substr(std::string("nubs 2 2 open open none none ").size()) +
                             "0 0 0 0 0 0 0 F 0 F 1 F 0 F 1 } I I I I #";
  File file;
  const std::string text = acisSheetWith(record);
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  ACIS::BsplineSurface block;
  bool reversed = false;
  ASSERT_TRUE(ACIS::BsplineSurface::ofSpline(file, *firstSpline(file), block, &reversed));
  EXPECT_EQ(block.properties(true), 6 | 32);
  EXPECT_EQ(block.properties(false), 2 | 128);
}

// The exact spline written in every version and format from 103 on, read again with the same
// control net, and back in version 700 as the same data set.
TEST(AcisSplineSurface, AnExactSplineTravelsToEveryVersionAndFormat)
{
  const std::string text = acisSheetWith(acisExactPatch(1.0));
  File file;
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  const std::vector<OdGePoint3d> net = netOf(file);
  ASSERT_EQ(net.size(), 9u);
  for (std::uint32_t version : {106u, 200u, 201u, 300u, 400u, 500u, 700u, 20800u, 21200u, 21500u})
    for (std::uint32_t format : {0u, File::kSab}) {
      SCOPED_TRACE(std::to_string(version) + (format ? " SAB" : " SAT"));
      std::string out;
      ASSERT_TRUE(file.write(out, version | format)) << file.lastError();
      File again;
      std::uint32_t word = 0;
      ASSERT_TRUE(again.read(out.data(), out.size(), &word)) << again.lastError();
      EXPECT_EQ(word & File::kVersionMask, version);
      EXPECT_EQ(netOf(again), net);
      SurfaceGeometry values;
      ASSERT_TRUE(again.surfaceGeometry(firstSpline(again), values));
      EXPECT_EQ(values.kind, SurfaceGeometry::kNurbs);
      EXPECT_EQ(acisRoundTripFault(out), "");
      std::string back;
      ASSERT_TRUE(again.write(back, 700)) << again.lastError();
      File third;
      ASSERT_TRUE(third.read(back.data(), back.size())) << third.lastError();
      EXPECT_EQ(netOf(third), net);
      acischeck::BrepStats stats;
      acischeck::checkBrep(third, stats);
      EXPECT_EQ(stats.surfaceKinds[SurfaceGeometry::kNurbs], 1);
    }
  // The keyword and the fields of each version.
  std::string v21500, v200;
  ASSERT_TRUE(file.write(v21500, 21500));
  ASSERT_TRUE(file.write(v200, 200));
  EXPECT_NE(v21500.find("{ exact_spl_sur 20900 full nubs 2 2 open open none none 2 2"), std::string::npos);
  EXPECT_NE(v21500.find("F F 0 F 1 F 0 F 1 UNEXTENDED }"), std::string::npos);
  EXPECT_NE(v200.find("{ exactsur nubs 2 2 open open none none 2 2"), std::string::npos);
  EXPECT_EQ(v200.find("F 0 F 1 F 0 F 1 }"), std::string::npos);
}

// Data sets that a conversion cannot write are refused with code 8, and a surface kept at a
// level other than "full" has no B-spline surface to write below 500 (code 6); a version below
// 103 cannot hold the block, so writing one there is not supported (code 3).
TEST(AcisSplineSurface, FormsThatCannotBeWrittenAreRefused)
{
  struct Case
  {
    const char* what;
    std::string record;
    std::uint32_t to;
    int code = ACIS::ABException::kUnknownEntityToOtherVersion;
  };
  const std::string summary = "spline-surface $-1 -1 $-1 forward { exactsur summary 2 0 1 2 0 1 0 OPEN OPEN NON_SINGULAR NON_SINGULAR "
                              "0 0 0 0 0 0 F 0 F 1 F 0 F 1 } I I I I #";
  const std::string byReference = "spline-surface $-1 -1 $-1 forward { ref 0 } I I I I #";
  std::string none = summary;
  none.replace(none.find("summary 2 0 1 2 0 1 0"), 21, "none F 0 F 1 F 0 F 1");
  for (const Case& c : {Case{"a summary below 500", summary, 400u, ACIS::ABException::kInternalError},
                        Case{"the level none below 500", none, 400u, ACIS::ABException::kInternalError},
                        Case{"the level none below 500, SAB", none, File::kSab | 400u, ACIS::ABException::kInternalError}, Case{"a version below 103", acisExactPatch(1.0), 102u, ACIS::ABException::kNotSupported},
                        Case{"a version below 103, SAB", acisExactPatch(1.0), File::kSab | 102u, ACIS::ABException::kNotSupported},
                        Case{"a sub-type by reference", byReference, 21500u}}) {
    SCOPED_TRACE(c.what);
    const std::string text = acisSheetWith(c.record);
    File file;
    ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
    std::string out;
    EXPECT_FALSE(file.write(out, c.to));
    EXPECT_EQ(file.lastErrorCode(), c.code) << file.lastError();
    // Written as read, the record comes back whole.
    ASSERT_TRUE(file.write(out, 700)) << file.lastError();
    EXPECT_EQ(out, text);
  }
  // The summary converts to 500 and later.
  File file;
  const std::string text = acisSheetWith(summary);
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  std::string out;
  ASSERT_TRUE(file.write(out, 21500 | File::kSab)) << file.lastError();
  EXPECT_EQ(acisRoundTripFault(out), "");
}

// The approximation of procedural members held in full, behind their own fields: the
// revolution of a straight profile, the sum of two straights, a cylinder, an offset of a plane,
// a tube, a sweep, a law surface.
TEST(AcisSplineSurface, ProceduralMembersHandOutTheirFullApproximation)
{
  const std::string common = "full " + acisPatchBlock(1.0) + "0 0 0 0 0 0 0 ";
  const std::vector<std::string> members = {
      "rotsur straight 0 0 0 1 0 0 I I 0 0 0 0 0 1 " + common,
      "sumsur straight 0 0 0 1 0 0 I I straight 0 0 0 0 1 0 I I 0 0 0 " + common,
      "cylsur straight 0 0 0 1 0 0 I I 0 0 1 0 0 0 " + common,
      "offsur plane 0 0 0 0 0 1 1 0 0 forward_v I I I I 0.5 forward forward " + common,
      "tubesur " + common + "1 straight 0 0 0 1 0 0 I I",
      // Sweeps and law surfaces carry their own fields and laws (with transform, curve and
      // surface data) ahead of the shared part.
      "sweepsur normal straight 0 0 0 1 0 0 I I null_curve angled 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0 1 0 1 @8 null_law "
      "@1 X 1 @5 TRANS 1 0 0 0 1 0 0 0 1 0 0 0 1 no_rotate no_reflect no_shear @1 Y 1 @4 EDGE straight 0 0 0 1 0 0 I I 0 1 " + common,
      "lawsur @8 null_law 2 @3 u+v 0 @1 S 1 @4 SURF plane 0 0 0 0 0 1 1 0 0 forward_v I I I I I I I I " + common,
  };
  for (const std::string& member : members) {
    SCOPED_TRACE(member.substr(0, 8));
    const std::string text = acisSheetWith("spline-surface $-1 -1 $-1 forward { " + member + " } I I I I #");
    File file;
    ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
    EXPECT_EQ(netOf(file).size(), 9u);
    acischeck::BrepStats stats;
    acischeck::checkBrep(file, stats);
    EXPECT_EQ(stats.surfaceKinds[SurfaceGeometry::kNurbs], 1);
    // Written in another version in their own form, the same net read back.
    std::string out;
    ASSERT_TRUE(file.write(out, 21500)) << file.lastError();
    File again;
    ASSERT_TRUE(again.read(out.data(), out.size())) << again.lastError();
    EXPECT_EQ(netOf(again), netOf(file));
  }
}

// Damaged blocks: the data set reads (the record kept as its tokens, written back whole), the
// surface is not handed out, and a conversion fails with the reason; work stays bounded.
TEST(AcisSplineSurface, DamagedBlocksAreRefusedAndTheRecordKept)
{
  const std::string good = acisPatchBlock(1.0);
  struct Case
  {
    const char* what;
    std::string block;
  };
  std::string nan = good;
  nan.replace(nan.find("0.5 0.5 1"), 9, "0.5 0.5 nan");
  const std::vector<Case> cases = {
      {"a knot count beyond the data", "nubs 2 2 open open none none 2000000000 2 0 2 1 2 0 2 1 2 0 0 0"},
      {"a control net beyond the data", "nubs 32 32 open open none none 2 2 0 32 1 32 0 32 1 32 0 0 0"},
      {"a degree of 0", "nubs 0 2 open open none none 2 2 0 1 1 1 0 2 1 2 0 0 0"},
      {"an unknown rational direction", "nurbs 2 2 w open open none none 2 2 0 2 1 2 0 2 1 2 0 0 0"},
      {"decreasing knots", "nubs 2 2 open open none none 2 2 1 2 0 2 0 2 1 2 0 0 0"},
      {"a weight of 0", "nurbs 2 2 both open open none none 2 2 0 2 1 2 0 2 1 2 0 0 0 0"},
      {"an unknown closure", "nubs 2 2 ajar open none none 2 2 0 2 1 2 0 2 1 2 0 0 0"},
      {"a coordinate that is not a number", nan},
      {"a block that ends early", good.substr(0, good.size() / 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = acisSheetWith("spline-surface $-1 -1 $-1 forward { exactsur full " + c.block +
                                       " 0 0 0 0 0 0 0 F 0 F 1 F 0 F 1 } I I I I #");
    File file;
    ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
    SurfaceGeometry values;
    ASSERT_TRUE(file.surfaceGeometry(firstSpline(file), values));
    EXPECT_EQ(values.kind, SurfaceGeometry::kExternal);
    EXPECT_EQ(ACIS::newGeSpline(file, *firstSpline(file)), nullptr);
    std::string out;
    ASSERT_TRUE(file.write(out, 700)) << file.lastError();
    EXPECT_EQ(out, text);
    EXPECT_FALSE(file.write(out, 21500));
    EXPECT_NE(file.lastErrorCode(), 0);
    EXPECT_EQ(acisRoundTripFault(text), "");
  }
}

// A spline surface that names its sub-type by reference has the shape of the sub-type named:
// the number counts the sub-types written in full, in the order of the data set.
TEST(AcisSplineSurface, ASubtypeByReferenceHasTheShapeItNames)
{
  const char* const secondPlane = "plane-surface $-1 -1 $-1 1 0 0 0 0 1 1 0 0 forward_v I I I I #";
  // The first face on an offset (sub-type 0) of an exact patch (sub-type 1), or on the patch.
  const std::string exact = "exactsur full " + acisPatchBlock(1.0) + "0 0 0 0 0 0 0 F 0 F 1 F 0 F 1";
  const std::string offset = "spline-surface $-1 -1 $-1 forward { offsur spline forward { " + exact + " } I I I I 0.5 forward forward full " +
                             acisPatchBlock(1.0) + "0 0 0 0 0 0 0 } I I I I #";
  struct Case
  {
    std::string first;
    const char* reference;
    bool shaped;
  };
  for (const Case& c : {Case{acisExactPatch(1.0), "{ ref 0 }", true}, Case{offset, "{ ref 1 }", true}, Case{offset, "{ ref 0 }", true},
                        Case{acisExactPatch(1.0), "{ ref 1 }", false}, Case{acisExactPatch(1.0), "{ ref -1 }", false}}) {
    SCOPED_TRACE(c.reference);
    std::string text = acisSheetWith(c.first);
    text.replace(text.find(secondPlane), std::string(secondPlane).size(),
                 std::string("spline-surface $-1 -1 $-1 reversed ") + c.reference + " I I I I #");
    File file;
    ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
    const Entity* first = firstSpline(file);
    const Entity* second = nullptr;
    for (std::size_t i = 0; i < file.entityCount(); ++i)
      if (file.entityAt(std::int64_t(i))->kind == RecordKind::kSpline && file.entityAt(std::int64_t(i)) != first)
        second = file.entityAt(std::int64_t(i));
    ASSERT_NE(second, nullptr);
    ACIS::BsplineSurface a, b;
    bool reversed = false;
    ASSERT_TRUE(ACIS::BsplineSurface::ofSpline(file, *first, a, &reversed));
    EXPECT_EQ(ACIS::BsplineSurface::ofSpline(file, *second, b, &reversed), c.shaped);
    if (!c.shaped) continue;
    EXPECT_TRUE(reversed);
    EXPECT_EQ(b.points, a.points);
    EXPECT_EQ(b.knotsU, a.knotsU);
  }
}

// A surface shared by reference goes to every version and format as the same reference (the
// sub-types before it all written in full, in the order read), and reads back with the shape it
// names; a reference to no sub-type is not converted.
TEST(AcisSplineSurface, ReferencesGoToOtherVersionsAsTheSameReference)
{
  const char* const secondPlane = "plane-surface $-1 -1 $-1 1 0 0 0 0 1 1 0 0 forward_v I I I I #";
  std::string text = acisSheetWith(acisExactPatch(1.0));
  text.replace(text.find(secondPlane), std::string(secondPlane).size(), "spline-surface $-1 -1 $-1 reversed { ref 0 } I I I I #");
  File file;
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  for (std::uint32_t word : {400u, 21500u, File::kSab | 700u, File::kSab | 21500u}) {
    SCOPED_TRACE(word);
    std::string out;
    ASSERT_TRUE(file.write(out, word)) << file.lastError();
    if (!(word & File::kSab)) {
      EXPECT_NE(out.find("reversed { ref 0 } I I I I #"), std::string::npos) << out;
    }
    File again;
    ASSERT_TRUE(again.read(out.data(), out.size())) << again.lastError();
    std::vector<const Entity*> splines;
    for (std::size_t i = 0; i < again.entityCount(); ++i)
      if (again.entityAt(std::int64_t(i))->kind == RecordKind::kSpline) splines.push_back(again.entityAt(std::int64_t(i)));
    ASSERT_EQ(splines.size(), 2u);
    ACIS::BsplineSurface a, b;
    bool reversed = false;
    ASSERT_TRUE(ACIS::BsplineSurface::ofSpline(again, *splines[0], a, &reversed));
    ASSERT_TRUE(ACIS::BsplineSurface::ofSpline(again, *splines[1], b, &reversed));
    EXPECT_TRUE(reversed);
    EXPECT_EQ(b.points, a.points);
  }
  std::string dangling = text;
  dangling.replace(dangling.find("{ ref 0 }"), 9, "{ ref 1 }");
  ASSERT_TRUE(file.read(dangling.data(), dangling.size())) << file.lastError();
  std::string out;
  EXPECT_FALSE(file.write(out, 21500));
  EXPECT_EQ(file.lastErrorCode(), ACIS::ABException::kUnknownEntityToOtherVersion) << file.lastError();
}

// A "ref" takes no number of its own: after one, the next sub-type written in full is the next
// number.
TEST(AcisSplineSurface, AReferenceTakesNoNumber)
{
  std::string text = acisSheetWith(acisExactPatch(1.0));
  const char* const planes[3] = {"plane-surface $-1 -1 $-1 1 0 0 0 0 1 1 0 0 forward_v I I I I #",
                                 "plane-surface $-1 -1 $-1 2 0 0 0 0 1 1 0 0 forward_v I I I I #",
                                 "plane-surface $-1 -1 $-1 0 1 0 0 0 1 1 0 0 forward_v I I I I #"};
  const std::string records[3] = {"spline-surface $-1 -1 $-1 forward { ref 0 } I I I I #", acisExactPatch(2.0),
                                  "spline-surface $-1 -1 $-1 forward { ref 1 } I I I I #"};
  for (int k = 0; k < 3; ++k) text.replace(text.find(planes[k]), std::string(planes[k]).size(), records[k]);
  File file;
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  std::vector<std::vector<double>> nets;
  for (std::size_t i = 0; i < file.entityCount(); ++i) {
    if (file.entityAt(std::int64_t(i))->kind != RecordKind::kSpline) continue;
    ACIS::BsplineSurface block;
    bool reversed = false;
    EXPECT_TRUE(ACIS::BsplineSurface::ofSpline(file, *file.entityAt(std::int64_t(i)), block, &reversed));
    nets.push_back(block.points);
  }
  ASSERT_EQ(nets.size(), 4u);
  EXPECT_EQ(nets[1], nets[0]);
  EXPECT_EQ(nets[3], nets[2]);
  EXPECT_NE(nets[2], nets[0]);
}

// The first derivatives of the faces' surfaces: exact on the NURBS patch, tangent to every
// primitive's surface at its vertices.
TEST(AcisSplineSurface, SurfacesAnswerTheirFirstDerivatives)
{
  File sheet;
  const std::string text = acisSheetWith(acisExactPatch(1.0));
  ASSERT_TRUE(sheet.read(text.data(), text.size())) << sheet.lastError();
  OdIBrFace* face = dynamic_cast<OdIBrFace*>(sheet.brEntityBySubNumber(1, 1));
  ASSERT_NE(face, nullptr);
  std::unique_ptr<OdGeSurface> patch(face->newBoundedSurface());
  ASSERT_NE(patch, nullptr);
  OdGePoint3d p;
  OdGeVector3d du, dv, normal;
  ASSERT_TRUE(ACIS::surfaceDerivatives(*patch, OdGePoint2d(0.25, 0.75), p, du, dv, normal));
  // z = 4 u (1 - u) v (1 - v): dz/du = 4 (1 - 2u) v (1 - v), dz/dv = 4 u (1 - u) (1 - 2v).
  EXPECT_LE((du - OdGeVector3d(1, 0, 0.375)).length(), 1e-12);
  EXPECT_LE((dv - OdGeVector3d(0, 1, -0.375)).length(), 1e-12);
  EXPECT_NEAR(normal.length(), 1.0, 1e-12);
  EXPECT_NEAR(normal.dotProduct(du), 0.0, 1e-12);

  // Each primitive's faces at their vertices: derivatives tangent to the normal, not both zero.
  int checked = 0;
  for (int primitive = 0; primitive < 4; ++primitive) {
    File file;
    const bool built = primitive == 0 ? file.buildSphere(2) : primitive == 1 ? file.buildTorus(5, 1)
                       : primitive == 2 ? file.buildFrustum(3, 2, 2, 1) : file.buildBox(1, 2, 3);
    ASSERT_TRUE(built) << file.lastError();
    for (std::size_t f = 1; f <= file.subentityCount(1); ++f) {
      OdIBrFace* brFace = dynamic_cast<OdIBrFace*>(file.brEntityBySubNumber(1, std::int64_t(f)));
      ASSERT_NE(brFace, nullptr);
      std::unique_ptr<OdGeSurface> surface(brFace->newBoundedSurface());
      if (!surface) continue;
      OdGeInterval u, v;
      surface->getEnvelope(u, v);
      const double a = u.isBounded() ? 0.5 * (u.lowerBound() + u.upperBound()) : 0.3;
      const double b = v.isBounded() ? 0.5 * (v.lowerBound() + v.upperBound()) : 0.7;
      SCOPED_TRACE("primitive " + std::to_string(primitive) + " face " + std::to_string(f));
      ASSERT_TRUE(ACIS::surfaceDerivatives(*surface, OdGePoint2d(a, b), p, du, dv, normal));
      EXPECT_LE(p.distanceTo(surface->evalPoint(OdGePoint2d(a, b))), 1e-12);
      EXPECT_NEAR(normal.length(), 1.0, 1e-9);
      const double scale = std::max(du.length(), dv.length());
      ASSERT_GT(scale, 0.0);
      EXPECT_NEAR(normal.dotProduct(du) / scale, 0.0, 1e-6);
      EXPECT_NEAR(normal.dotProduct(dv) / scale, 0.0, 1e-6);
      ++checked;
    }
  }
  EXPECT_GE(checked, 6 + 3 + 1 + 1);
}

// The spline sheet with pcurves on the first face's four coedges: the bottom and right ones of
// their own definitions on a plane, the top one the first parameter-space curve of an intcurve
// moved up by 1 in v, the left one reversed on the spline patch itself.
// rightSubtype: the right pcurve's sub-type (its name and fields), empty for the exp_par_cur one.
std::string sheetWithPcurves(const std::string& rightSubtype = "")
{
  std::string text = acisSheetWith(acisExactPatch(1.0));
  const int records = std::atoi(text.c_str() + 4);
  // The first face's coedges are records 6 to 9, their pcurve reference the last.
  std::size_t at = 0;
  for (int k = 0; k < 4; ++k) {
    at = text.find("\r\ncoedge ", at) + 2;
    const std::size_t end = text.find(" $-1 #", at);
    text.replace(end, 6, " $" + std::to_string(records + k) + " #");
  }
  const std::string plane = "plane 0 0 0 0 0 1 1 0 0 forward_v I I I I";
  const std::string patch = "spline forward { exactsur full " + acisPatchBlock(1.0) + "0 0 0 0 0 0 0 F 0 F 1 F 0 F 1 } I I I I";
  const std::string pcurves =
      "pcurve $-1 -1 $-1 0 forward { exppc nubs 1 open 2 0 1 1 1 0 0 1 0 0 " + plane + " } 0 0 #\r\n"
      "pcurve $-1 -1 $-1 0 forward { " + (rightSubtype.empty() ? "exppc nubs 1 open 2 0 1 1 1 1 0 1 1 0 " + plane : rightSubtype) + " } 0 0 #\r\n"
      "pcurve $-1 -1 $-1 1 $" + std::to_string(records + 4) + " 0 1 #\r\n"
      "pcurve $-1 -1 $-1 0 reversed { exppc nubs 1 open 2 0 1 1 1 0 0 0 1 0 " + patch + " } 0 0 #\r\n"
      "intcurve-curve $-1 -1 $-1 forward { exactcur full nubs 1 open 2 0 1 1 1 0 0 0 1 0 0 0 null_surface null_surface "
      "nubs 1 open 2 0 1 1 1 0 0 1 0 nullbs I I 0 0 0 F 0 F 1 } F 0 F 1 #\r\n";
  text.insert(text.find("End-of-ACIS-data"), pcurves);
  text.replace(4, std::to_string(records).size(), std::to_string(records + 5));
  return text;
}

// Each pcurve of the first face, through the face's NURBS surface, runs between its edge's
// vertices; the reversed one starts where its curve ends.
void expectPcurvesOnTheirEdges(const File& file)
{
  OdIBrFace* face = dynamic_cast<OdIBrFace*>(file.brEntityBySubNumber(1, 1));
  ASSERT_NE(face, nullptr);
  std::unique_ptr<OdGeSurface> surface(face->newBoundedSurface());
  ASSERT_NE(surface, nullptr);
  OdIBrLoop* none = nullptr;
  OdIBrLoop* loop = face->nextLoop(nullptr, none);
  ASSERT_NE(loop, nullptr);
  OdIBrCoedge* none2 = nullptr;
  OdIBrCoedge* first = loop->nextCoedge(nullptr, none2);
  ASSERT_NE(first, nullptr);
  std::vector<OdIBrCoedge*> ring = acischeck::walk(file, first, [&](OdIBrCoedge* f, OdIBrCoedge*& c) { loop->nextCoedge(f, c); });
  ring.insert(ring.begin(), first);
  ASSERT_EQ(ring.size(), 4u);
  // Bottom, right, top, left.
  for (std::size_t k = 0; k < ring.size(); ++k) {
    OdIBrEdge* edge = ring[k]->edge();
    std::unique_ptr<OdGeNurbCurve2d> pcurve(loop->newCoedgePcurve(edge));
    ASSERT_NE(pcurve, nullptr) << "coedge " << k;
    OdGeInterval range;
    pcurve->getInterval(range);
    const OdGePoint2d a = pcurve->evalPoint(range.lowerBound()), b = pcurve->evalPoint(range.upperBound());
    double p[3], q[3];
    ASSERT_TRUE(edge->startVertex()->point(p));
    ASSERT_TRUE(edge->endVertex()->point(q));
    const OdGePoint3d sa = surface->evalPoint(a), sb = surface->evalPoint(b);
    const OdGePoint3d vp(p[0], p[1], p[2]), vq(q[0], q[1], q[2]);
    EXPECT_LE(std::min(sa.distanceTo(vp) + sb.distanceTo(vq), sa.distanceTo(vq) + sb.distanceTo(vp)), 1e-12) << "coedge " << k;
    if (k == 3) {
      // The left side, reversed: from (0, 1) to (0, 0).
      EXPECT_LE(a.distanceTo(OdGePoint2d(0, 1)), 1e-12);
      EXPECT_LE(b.distanceTo(OdGePoint2d(0, 0)), 1e-12);
    }
  }
}

TEST(AcisPcurve, CoedgesHandOutTheirPcurvesInTheFacesParameterSpace)
{
  const std::string text = sheetWithPcurves();
  File file;
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  ASSERT_NO_FATAL_FAILURE(expectPcurvesOnTheirEdges(file));
  acischeck::BrepStats stats;
  acischeck::checkBrep(file, stats);
  EXPECT_EQ(acisRoundTripFault(text), "");
}

// The fill forms give the caller's objects what the new-object forms make; false for none.
TEST(AcisPcurve, FillFormsGiveTheCallersObjectsTheGeometry)
{
  const std::string text = sheetWithPcurves();
  File file;
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  OdIBrFace* face = dynamic_cast<OdIBrFace*>(file.brEntityBySubNumber(1, 1));
  ASSERT_NE(face, nullptr);
  OdGeNurbSurface surface;
  ASSERT_TRUE(face->fillBoundedSurface(surface));
  std::unique_ptr<OdGeSurface> made(face->newBoundedSurface());
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(surface.evalPoint(OdGePoint2d(0.25, 0.75)).isEqualTo(made->evalPoint(OdGePoint2d(0.25, 0.75))));
  OdIBrLoop* none = nullptr;
  OdIBrLoop* loop = face->nextLoop(nullptr, none);
  ASSERT_NE(loop, nullptr);
  OdIBrCoedge* cursor = nullptr;
  OdIBrEdge* edge = loop->nextCoedge(nullptr, cursor)->edge();
  ASSERT_NE(edge, nullptr);
  // The sheet's edges are straight: line segments.
  OdGeLineSeg3d curve, coedgeCurve;
  ASSERT_TRUE(edge->fillCurve(curve));
  std::unique_ptr<OdGeCurve3d> edgeCurve(edge->newCurve());
  ASSERT_NE(edgeCurve, nullptr);
  EXPECT_EQ(curve.type(), edgeCurve->type());
  OdGeInterval range;
  curve.getInterval(range);
  EXPECT_TRUE(curve.evalPoint(range.upperBound()).isEqualTo(edgeCurve->evalPoint(range.upperBound())));
  EXPECT_TRUE(loop->fillCoedgeCurve(edge, coedgeCurve));
  OdGeNurbCurve2d pcurve;
  ASSERT_TRUE(loop->fillCoedgePcurve(edge, pcurve));
  std::unique_ptr<OdGeNurbCurve2d> madePcurve(loop->newCoedgePcurve(edge));
  ASSERT_NE(madePcurve, nullptr);
  EXPECT_EQ(pcurve.numControlPoints(), madePcurve->numControlPoints());
  // An edge of another face's loop: no coedge of this loop on it.
  OdIBrFace* other = dynamic_cast<OdIBrFace*>(file.brEntityBySubNumber(1, 6));
  ASSERT_NE(other, nullptr);
  OdIBrLoop* none2 = nullptr;
  OdIBrCoedge* cursor2 = nullptr;
  OdIBrEdge* far = other->nextLoop(nullptr, none2)->nextCoedge(nullptr, cursor2)->edge();
  EXPECT_FALSE(loop->fillCoedgePcurve(far, pcurve));
  EXPECT_FALSE(loop->fillCoedgeCurve(far, coedgeCurve));
}

TEST(AcisPcurve, PcurvesTravelToEveryVersionFrom105AndFormat)
{
  const std::string text = sheetWithPcurves();
  File file;
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  const std::string fault = acisEachForm(file, {106u, 200u, 400u, 700u, 20800u, 21200u, 21500u}, [](const File& again, const std::string& out,
                                                                                                 const std::string& form) {
    SCOPED_TRACE(form);
    ASSERT_NO_FATAL_FAILURE(expectPcurvesOnTheirEdges(again));
    EXPECT_EQ(out.find(again.version() >= 21200 ? "exppc" : "exp_par_cur"), std::string::npos);
    EXPECT_EQ(acisRoundTripFault(out), "");
    std::string back;
    ASSERT_TRUE(again.write(back, 700)) << again.lastError();
    File third;
    ASSERT_TRUE(third.read(back.data(), back.size())) << third.lastError();
    ASSERT_NO_FATAL_FAILURE(expectPcurvesOnTheirEdges(third));
  });
  EXPECT_EQ(fault, "");
  // A version below 105 holds no pcurve of its own definition.
  std::string out;
  EXPECT_FALSE(file.write(out, 104));
  EXPECT_EQ(file.lastErrorCode(), ACIS::ABException::kInternalError) << file.lastError();
}

// Below version 105 a pcurve naming an intcurve keeps its reference and loses its offsets.
TEST(AcisPcurve, VersionsBelow105KeepWhatTheyCanHold)
{
  std::string text = acisSheetWith(acisExactPatch(1.0));
  const int records = std::atoi(text.c_str() + 4);
  text.insert(text.find("End-of-ACIS-data"),
              "pcurve $-1 -1 $-1 1 $" + std::to_string(records + 1) + " 0.25 0.5 #\r\n"
              "intcurve-curve $-1 -1 $-1 forward { exactcur full nubs 1 open 2 0 1 1 1 0 0 0 1 0 0 0 null_surface null_surface "
              "nubs 1 open 2 0 1 1 1 0 0 1 0 nullbs I I 0 0 0 F 0 F 1 } F 0 F 1 #\r\n");
  text.replace(4, std::to_string(records).size(), std::to_string(records + 2));
  File file;
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  const auto pcurveLine = [](const std::string& out) {
    const std::size_t at = out.find("pcurve ");
    return at == std::string::npos ? std::string() : out.substr(at, out.find('#', at) + 1 - at);
  };
  for (std::uint32_t version : {103u, 104u, 105u}) {
    SCOPED_TRACE(version);
    std::string out;
    ASSERT_TRUE(file.write(out, version)) << file.lastError();
    const std::string line = pcurveLine(out);
    ASSERT_NE(line, "");
    const std::size_t reference = line.rfind(" 1 $");
    ASSERT_NE(reference, std::string::npos) << line;
    const std::string tail = line.substr(line.find(' ', reference + 4));
    EXPECT_EQ(tail, version >= 105 ? " 0.25 0.5 #" : " #") << line;
  }
}

// The law and implicit parameter-space curves read (the law's curve is its explicit part, the
// implicit one's the parameter-space curve of its intcurve on the side it names); they are not
// converted.
TEST(AcisPcurve, LawAndImplicitSubtypesGiveTheirCurvesAndTravel)
{
  const std::string intcurve = "forward { exactcur full nubs 1 open 2 0 1 1 1 1 0 0 1 1 0 0 null_surface null_surface ";
  for (const std::string& subtype :
       {std::string("lawpc nubs 1 open 2 0 1 1 1 1 0 1 1 0 plane 0 0 0 0 0 1 1 0 0 forward_v I I I I @3 x+1 1 @5 TRANS 1 0 0 0 1 0 0 0 1 0 0 0 1 "
                    "no_rotate no_reflect no_shear 0 1"),
        "imppc " + intcurve + "nubs 1 open 2 0 1 1 1 1 0 1 1 nullbs I I 0 0 0 F 0 F 1 } F 0 F 1 surf1",
        "imppc " + intcurve + "nullbs nubs 1 open 2 0 1 1 1 1 0 1 1 I I 0 0 0 F 0 F 1 } F 0 F 1 surf2"}) {
    SCOPED_TRACE(subtype.substr(0, 40));
    const std::string text = sheetWithPcurves(subtype);
    File file;
    ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
    ASSERT_NO_FATAL_FAILURE(expectPcurvesOnTheirEdges(file));
    // Written in other versions and forms (the law's and the intcurve's data converted), the
    // same curves read back.
    for (std::uint32_t word : {21500u, 21500u | File::kSab, 400u}) {
      SCOPED_TRACE(word);
      std::string out;
      ASSERT_TRUE(file.write(out, word)) << file.lastError();
      File again;
      ASSERT_TRUE(again.read(out.data(), out.size())) << again.lastError();
      ASSERT_NO_FATAL_FAILURE(expectPcurvesOnTheirEdges(again));
      if (word == 21500u) {
        EXPECT_NE(out.find(subtype[0] == 'l' ? "{ law_par_cur nubs" : "{ imp_par_cur forward { exact_int_cur"), std::string::npos);
      }
    }
  }
}

TEST(AcisPcurve, OtherSubtypesAreNotReadAndNotConverted)
{
  const std::string text = sheetWithPcurves("odd_par_cur nubs 1 open 2 0 1 1 1 1 0 1 1 0 plane 0 0 0 0 0 1 1 0 0 forward_v I I I I");
  File file;
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  const Entity* right = nullptr;
  for (std::size_t i = 0, n = 0; i < file.entityCount(); ++i)
    if (file.entityAt(std::int64_t(i))->kind == RecordKind::kPcurve && n++ == 1) right = file.entityAt(std::int64_t(i));
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(ACIS::newGePcurve(file, *right), nullptr);
  std::string out;
  EXPECT_FALSE(file.write(out, 21500));
  EXPECT_EQ(file.lastErrorCode(), ACIS::ABException::kUnknownEntityToOtherVersion) << file.lastError();
  ASSERT_TRUE(file.write(out, 700));
  EXPECT_EQ(out, text);
}

// A B-spline curve block written from its knots: distinct values, the ends one less, a
// multiplicity above the degree split (the rest first at the last knot); the closure a name
// below version 200.
TEST(AcisPcurve, CurveBlocksWriteTheirKnotsAsDistinctPairs)
{
  ACIS::BsplineCurve curve;
  curve.degree = 3;
  curve.knots = {0, 0, 0, 0, 0.5, 0.5, 0.5, 0.5, 0.5, 1, 1, 1, 1, 1, 1};
  curve.points.assign(2 * (curve.knots.size() - 4), 0.0);
  struct Case
  {
    std::int32_t version;
    const char* text;
  };
  for (const Case& c : {Case{700, "nubs 3 open 5 \r\n0 3 0.5 3 0.5 2 1 2 1 3 \r\n"}, Case{150, "nubs 3 open 5 \r\n0 3 0.5 3 0.5 2 1 2 1 3 \r\n"}}) {
    std::string out;
    ACIS::TokenWriter w(out, false, c.version, 1e-6);
    curve.write(w, 2);
    EXPECT_EQ(out.substr(0, std::strlen(c.text)), c.text) << c.version;
  }
  std::string out;
  ACIS::TokenWriter old(out, false, 102, 1e-6);
  EXPECT_THROW(curve.write(old, 2), ACIS::ABException);
}

// Offsets of offsets nested past the bound stop the walk instead of the stack.
TEST(AcisSplineSurface, DeeplyNestedDefinitionsAreRefused)
{
  std::string member;
  for (int i = 0; i < 5000; ++i) member += "offsur spline forward { ";
  const std::string text = acisSheetWith("spline-surface $-1 -1 $-1 forward { " + member + " } I I I I #");
  File file;
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  SurfaceGeometry values;
  ASSERT_TRUE(file.surfaceGeometry(firstSpline(file), values));
  EXPECT_EQ(values.kind, SurfaceGeometry::kExternal);
}

// Found by the fuzz target: a singularity value that SAB carries without a name gives the
// face its geometry-library surface (the singularity taken as unknown), travels as SAB and is
// not written where only a name can carry it (below version 200, code 3).
TEST(AcisSplineSurface, ASingularityWithoutANameIsTakenAsUnknown)
{
  const std::string text = acisSheetWith(acisExactPatch(1.0));
  File source;
  ASSERT_TRUE(source.read(text.data(), text.size())) << source.lastError();
  std::string sab;
  ASSERT_TRUE(source.write(sab, File::kSab | 700)) << source.lastError();
  // The closures and singularities "open open none none": four tag-21 zeros (the last value
  // at bytes 16 to 19).
  const std::string zero("\x15\x00\x00\x00\x00", 5);
  const std::size_t at = sab.find(zero + zero + zero + zero);
  ASSERT_NE(at, std::string::npos);
  for (const int value : {39, 65540}) {
    SCOPED_TRACE(value);
    std::string data = sab;
    for (int k = 0; k < 4; ++k) data[at + 16 + std::size_t(k)] = char((value >> (8 * k)) & 0xFF);
    File file;
    ASSERT_TRUE(file.read(data.data(), data.size())) << file.lastError();
    auto* face = dynamic_cast<OdIBrFace*>(file.brEntityBySubNumber(1, 1));
    ASSERT_NE(face, nullptr);
    std::unique_ptr<OdGeSurface> surface(face->newBoundedSurface());
    EXPECT_NE(surface, nullptr);
    std::string out;
    EXPECT_TRUE(file.write(out, File::kSab | 21500)) << file.lastError();
    EXPECT_FALSE(file.write(out, 150));
    EXPECT_EQ(file.lastErrorCode(), ACIS::ABException::kNotSupported) << file.lastError();
    EXPECT_NE(file.lastError().find("has no name"), std::string::npos) << file.lastError();
  }
}

}  // namespace

}  // namespace acisSplineSurfaceTestFile
}  // namespace
