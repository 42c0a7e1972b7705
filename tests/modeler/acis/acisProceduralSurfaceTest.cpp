// Procedural spline surfaces that hold no approximation in full (the level "none" or
// "summary"): revolutions, sums, cylinders and offsets give the NURBS surface of their
// definition, checked at sample points against the surface the definition describes.
#include <gtest/gtest.h>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeNurbSurface.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/acis/AcisBsplineSurface.h"
#include "modeler/acis/AcisGeGeometry.h"
#include "modeler/acis/AcisProceduralSurface.h"
#include "modeler/acis/AcisSurfaceGeometry.h"
#include "tests/modeler/acis/acisGeneratedBody.h"
#include "tests/modeler/acis/acisRoundTrip.h"
#include "tests/modeler/acis/acisTestText.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace acisProceduralSurfaceTestFile {

namespace {

using ACIS::File;

const double kHalfTurn = 3.141592653589793;
const char* const kNoneForms = " open open non_singular non_singular 0 0 0 0 0 0 } I I I I #";

// The NURBS surface of the first spline surface of the data set (null when it has none).
std::unique_ptr<OdGeNurbSurface> firstSurface(const std::string& text, File& file)
{
  EXPECT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  for (std::size_t i = 0; i < file.entityCount(); ++i) {
    const ACIS::Entity* e = file.entityAt(std::int64_t(i));
    if (e->kind != ACIS::RecordKind::kSpline) continue;
    ACIS::SurfaceGeometry values;
    EXPECT_TRUE(file.surfaceGeometry(e, values));
    std::unique_ptr<OdGeNurbSurface> surface(ACIS::newGeSpline(file, *e));
    EXPECT_EQ(values.kind, surface ? ACIS::SurfaceGeometry::kNurbs : ACIS::SurfaceGeometry::kExternal);
    return surface;
  }
  ADD_FAILURE() << "no spline surface";
  return nullptr;
}

// That of a data set whose first face lies on the spline-surface record with the sub-type
// given, its fields up to the closures (tail: what follows them).
std::unique_ptr<OdGeNurbSurface> surfaceOf(const std::string& subtype, File& file, const char* tail = kNoneForms)
{
  return firstSurface(acisSheetWith("spline-surface $-1 -1 $-1 forward { " + subtype + tail), file);
}

std::string interval(double a, double b)
{
  char text[96];
  std::snprintf(text, sizeof(text), " F %.17g F %.17g ", a, b);
  return text;
}
const std::string kWholeTurn = " F 0 F 6.283185307179586 ";

// The generated sheet written in version 21500 (empty when that fails).
std::string sheet21500()
{
  File file;
  const std::string text = acisSheetWith(kAcisFirstSheetPlane);
  std::string out;
  if (!file.read(text.data(), text.size()) || !file.write(out, 21500)) return std::string();
  return out;
}

// The text with its first plane-surface record replaced by the record given.
std::string withFirstPlane(std::string text, const std::string& record)
{
  const std::size_t at = text.find("plane-surface "), end = text.find('#', at);
  if (end == std::string::npos) return std::string();
  return text.replace(at, end + 1 - at, record);
}

// The spline-surface record of a SAT data set, up to its terminator, its words one blank apart.
std::string splineRecordOf(const std::string& sat)
{
  const std::size_t at = sat.find("spline-surface");
  if (at == std::string::npos) return std::string();
  std::string record;
  for (std::size_t k = at; k < sat.size() && sat[k] != '#'; ++k) {
    const bool blank = std::isspace(static_cast<unsigned char>(sat[k])) != 0;
    if (!blank || (!record.empty() && record.back() != ' ')) record += blank ? ' ' : sat[k];
  }
  return record;
}
std::string lowerCased(std::string text)
{
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The NURBS surface of a File's first spline surface.
std::unique_ptr<OdGeNurbSurface> firstSplineOf(const File& file)
{
  for (std::size_t i = 0; i < file.entityCount(); ++i)
    if (file.entityAt(std::int64_t(i))->kind == ACIS::RecordKind::kSpline)
      return std::unique_ptr<OdGeNurbSurface>(ACIS::newGeSpline(file, *file.entityAt(std::int64_t(i))));
  return nullptr;
}

TEST(AcisProceduralSurface, RevolutionsWithoutAnApproximationAreTheirProfileTurned)
{
  File file;
  // A circle of radius 1 about (3, 0, 0) in the xz plane turned about z: a torus.
  std::unique_ptr<OdGeNurbSurface> torus = surfaceOf("rotsur ellipse 3 0 0 0 1 0 1 0 0 1 I I 0 0 0 0 0 1 none" + kWholeTurn + kWholeTurn, file);
  ASSERT_NE(torus, nullptr);
  EXPECT_EQ(torus->degreeInU(), 2);
  EXPECT_EQ(torus->degreeInV(), 2);
  for (int i = 0; i <= 12; ++i)
    for (int j = 0; j <= 12; ++j) {
      const OdGePoint3d p = torus->evalPoint(OdGePoint2d(2 * kHalfTurn * i / 12, 2 * kHalfTurn * j / 12));
      const double r = std::sqrt(p.x * p.x + p.y * p.y) - 3;
      EXPECT_NEAR(r * r + p.z * p.z, 1.0, 1e-9) << i << " " << j;
    }
  // At the knots the parameters are the angles: profile angle pi/2 is (3, 0, -1), turned by pi/2.
  EXPECT_TRUE(torus->evalPoint(OdGePoint2d(kHalfTurn / 2, kHalfTurn / 2)).isEqualTo(OdGePoint3d(0, 3, -1)));

  // Half a turn of a straight profile from its own interval: half a cylinder, u the height.
  std::unique_ptr<OdGeNurbSurface> half =
      surfaceOf("rotsur straight 1 0 0 0 0 1" + interval(0, 2) + "0 0 0 0 0 1 none" + interval(0, 2) + interval(0, kHalfTurn), file);
  ASSERT_NE(half, nullptr);
  for (double u : {0.0, 0.5, 2.0})
    for (double v : {0.0, 0.3, 1.5, 3.0}) {
      const OdGePoint3d p = half->evalPoint(OdGePoint2d(u, v));
      EXPECT_NEAR(p.x * p.x + p.y * p.y, 1.0, 1e-12);
      EXPECT_NEAR(p.z, u, 1e-12);
      EXPECT_GE(p.y, -1e-12);
    }
  EXPECT_TRUE(half->evalPoint(OdGePoint2d(1, kHalfTurn)).isEqualTo(OdGePoint3d(-1, 0, 1)));

  // The ranges from a summary: its first and last values.
  std::unique_ptr<OdGeNurbSurface> summary =
      surfaceOf("rotsur straight 1 0 0 0 0 1" + interval(0, 2) + "0 0 0 0 0 1 summary 2 0 2 3 0 1 1.5707963267948966 0.001", file);
  ASSERT_NE(summary, nullptr);
  EXPECT_TRUE(summary->evalPoint(OdGePoint2d(2, kHalfTurn / 2)).isEqualTo(OdGePoint3d(0, 1, 2)));
  EXPECT_EQ(summary->numControlPointsInV(), 3);
}

// A revolution about z whose profile is an intcurve kept at the level "summary" on a surface
// that is itself such a revolution, down to a patch: each profile is rebuilt from its
// parameter-space curve (on the patch at u = 0.5: (0.5, t, t (1 - t)); on a revolution at
// v = 0: its profile), so every level turns the same profile. With the patch nested 64 deep the
// surface still has its form; one deeper the data set is refused.
TEST(AcisProceduralSurface, SummaryProfilesLyingOnRevolutionsAreRebuiltWithinTheNesting)
{
  const auto profileOn = [](const std::string& support, const char* pcurve) {
    return "intcurve forward { exactcur summary 2 0 1 0.001 open " + support + "null_surface nubs 1 open 2 0 1 1 1 " + pcurve +
           " nullbs I I 0 0 0 I I } I I ";
  };
  const auto revolution = [&](int levels) {
    std::string support = "spline forward { exactsur full " + acisPatchBlock(1.0) + "0 0 0 0 0 0 0 F 0 F 1 F 0 F 1 } I I I I ";
    const char* pcurve = "0.5 0 0.5 1";
    for (int k = 1; k < levels; ++k) {
      support = "spline forward { rotsur " + profileOn(support, pcurve) + "0 0 0 0 0 1 none" + interval(0, 1) + kWholeTurn +
                "open periodic non_singular non_singular 0 0 0 0 0 0 } I I I I ";
      pcurve = "0 0 1 0";
    }
    return "rotsur " + profileOn(support, pcurve) + "0 0 0 0 0 1 none" + interval(0, 1) + kWholeTurn;
  };
  const auto expectTurnedProfile = [](const OdGeNurbSurface* surface) {
    ASSERT_NE(surface, nullptr);
    for (const double t : {0.0, 0.25, 0.5, 1.0})
      EXPECT_LE(surface->evalPoint(OdGePoint2d(t, kHalfTurn / 2)).distanceTo(OdGePoint3d(-t, 0.5, t * (1 - t))), 1e-9) << t;
  };
  for (const int levels : {1, 3, 64}) {
    SCOPED_TRACE(levels);
    File file;
    const std::unique_ptr<OdGeNurbSurface> surface = surfaceOf(revolution(levels), file, " open periodic non_singular non_singular 0 0 0 0 0 0 } I I I I #");
    expectTurnedProfile(surface.get());
    if (levels > 3) continue;
    // Below 500 each profile holds its rebuilt approximation.
    const std::string fault = acisEachForm(file, {400u}, [&](const File& again, const std::string& out, const std::string& form) {
      SCOPED_TRACE(form);
      if (form.find("SAT") != std::string::npos) {
        EXPECT_EQ(out.find("summary"), std::string::npos);
      }
      expectTurnedProfile(firstSplineOf(again).get());
    });
    EXPECT_EQ(fault, "");
  }
  File file;
  const std::string text = acisSheetWith("spline-surface $-1 -1 $-1 forward { " + revolution(65) + " open periodic non_singular non_singular 0 0 0 0 0 0 } I I I I #");
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  EXPECT_EQ(firstSplineOf(file), nullptr);
  std::string out;
  EXPECT_FALSE(file.write(out, 400));
  EXPECT_EQ(file.lastErrorCode(), ACIS::ABException::kInvalidData) << file.lastError();
  EXPECT_NE(file.lastError().find("nested more than 64 deep"), std::string::npos) << file.lastError();
}

// Sum surfaces of two summary intcurves lying on the previous record's sum surface, named by
// reference: the rebuilds would double with each record. They are bounded for one curve, and
// past the bound the data set is refused, at once.
TEST(AcisProceduralSurface, RebuildsThroughSharedSurfacesAreBounded)
{
  // The patch's sub-type is numbered 0; each sum's "{" comes before its two intcurves'.
  std::string records = "spline-surface $-1 -1 $-1 forward { exactsur full " + acisPatchBlock(1.0) + "0 0 0 0 0 0 0 F 0 F 1 F 0 F 1 } I I I I #\r\n";
  for (int k = 1; k <= 12; ++k) {
    const std::string profile = "intcurve forward { exactcur summary 2 0 1 0.001 open spline forward { ref " + std::to_string(k == 1 ? 0 : 3 * k - 5) +
                                " } I I I I null_surface nubs 1 open 2 0 1 1 1 0.5 0 0.5 1 nullbs I I 0 0 0 I I } I I ";
    records += "spline-surface $-1 -1 $-1 forward { sumsur " + profile + profile + "0 0 0 none" + interval(0, 1) + interval(0, 1) +
               "open open non_singular non_singular 0 0 0 0 0 0 } I I I I #\r\n";
  }
  const std::string text = acisSat700("body $-1 -1 $-1 $-1 $-1 $-1 #\r\n" + records);
  File file;
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  const ACIS::Entity* last = nullptr;
  for (std::size_t i = 0; i < file.entityCount(); ++i)
    if (file.entityAt(std::int64_t(i))->kind == ACIS::RecordKind::kSpline) last = file.entityAt(std::int64_t(i));
  ASSERT_NE(last, nullptr);
  // The second record's sum is made from its two rebuilt profiles.
  const std::unique_ptr<OdGeNurbSurface> second(ACIS::newGeSpline(file, *file.entityAt(2)));
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(std::unique_ptr<OdGeNurbSurface>(ACIS::newGeSpline(file, *last)), nullptr);
  std::string out;
  EXPECT_FALSE(file.write(out, 400));
  EXPECT_EQ(file.lastErrorCode(), ACIS::ABException::kInvalidData) << file.lastError();
  EXPECT_NE(file.lastError().find("rebuilt for one curve"), std::string::npos) << file.lastError();
}

TEST(AcisProceduralSurface, AProfileRangeThatIsItsIntervalNegatedReversesTheProfile)
{
  // The intcurve profile runs over [1, 3] from (1, 0, 0) to (1, 0, 2).
  const std::string profile = "rotsur intcurve forward { exactcur full nubs 1 open 2 1 1 3 1 1 0 0 1 0 2 0.001 } I I 0 0 0 0 0 1 none";
  File file;
  std::unique_ptr<OdGeNurbSurface> reversed = surfaceOf(profile + interval(-3, -1) + kWholeTurn, file);
  ASSERT_NE(reversed, nullptr);
  EXPECT_TRUE(reversed->evalPoint(OdGePoint2d(-3, 0)).isEqualTo(OdGePoint3d(1, 0, 2)));
  EXPECT_TRUE(reversed->evalPoint(OdGePoint2d(-1, 0)).isEqualTo(OdGePoint3d(1, 0, 0)));
  EXPECT_TRUE(reversed->evalPoint(OdGePoint2d(-2, kHalfTurn)).isEqualTo(OdGePoint3d(-1, 0, 1)));
  std::unique_ptr<OdGeNurbSurface> kept = surfaceOf(profile + interval(0, 4) + kWholeTurn, file);
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(kept->evalPoint(OdGePoint2d(1, 0)).isEqualTo(OdGePoint3d(1, 0, 0)));
  EXPECT_TRUE(kept->evalPoint(OdGePoint2d(3, kHalfTurn / 2)).isEqualTo(OdGePoint3d(0, 1, 2)));
  // A profile without a B-spline form, and a line without ends, give no surface.
  EXPECT_EQ(surfaceOf("rotsur intcurve forward { exactcur summary 2 0 1 0.001 open } I I 0 0 0 0 0 1 none" + kWholeTurn + kWholeTurn, file), nullptr);
  EXPECT_EQ(surfaceOf("rotsur straight 1 0 0 0 0 1 I I 0 0 0 0 0 1 none I I" + kWholeTurn, file), nullptr);
  // A helix profile (one turn of radius 1, pitch 1, about z) revolved about the line x = 5
  // along z: the helix's approximation, which starts at (1, 0, 0) and ends at (1, 0, 1).
  std::unique_ptr<OdGeNurbSurface> helical = surfaceOf("rotsur intcurve forward { helix_int_cur" + kWholeTurn + "0 0 0 1 0 0 0 1 0 0 0 1 0 }" +
                                                           kWholeTurn + "5 0 0 0 0 1 none" + kWholeTurn + kWholeTurn,
                                                       file);
  ASSERT_NE(helical, nullptr);
  EXPECT_TRUE(helical->evalPoint(OdGePoint2d(0, 0)).isEqualTo(OdGePoint3d(1, 0, 0)));
  EXPECT_TRUE(helical->evalPoint(OdGePoint2d(2 * kHalfTurn, 0)).isEqualTo(OdGePoint3d(1, 0, 1)));
}

TEST(AcisProceduralSurface, SumsAndCylindersAreOneCurveMovedAlongTheOther)
{
  File file;
  // A straight along z (u) plus an ellipse of radii 2 and 1 (v): an elliptical cylinder.
  std::unique_ptr<OdGeNurbSurface> sum =
      surfaceOf("sumsur straight 0 0 0 0 0 1 I I ellipse 0 0 0 0 0 1 2 0 0 0.5 I I 0 0 0 none" + interval(0, 3) + kWholeTurn, file);
  ASSERT_NE(sum, nullptr);
  for (double u : {0.0, 1.2, 3.0})
    for (double v : {0.0, 1.0, 2.5, 4.0, 6.0}) {
      const OdGePoint3d p = sum->evalPoint(OdGePoint2d(u, v));
      EXPECT_NEAR(p.x * p.x / 4 + p.y * p.y, 1.0, 1e-12);
      EXPECT_NEAR(p.z, u, 1e-12);
    }
  // The same with the curves exchanged and a sum point: the ellipse in u, the straight in v.
  std::unique_ptr<OdGeNurbSurface> swapped =
      surfaceOf("sumsur ellipse 0 0 5 0 0 1 2 0 0 0.5 I I straight 0 0 5 0 0 1 I I 0 0 5 none" + kWholeTurn + interval(0, 3), file);
  ASSERT_NE(swapped, nullptr);
  EXPECT_TRUE(swapped->evalPoint(OdGePoint2d(kHalfTurn / 2, 2)).isEqualTo(OdGePoint3d(0, 1, 7)));
  // Two curves with B-spline forms: the translational sweep.
  std::unique_ptr<OdGeNurbSurface> swept = surfaceOf(
      "sumsur ellipse 0 0 0 0 0 1 1 0 0 1 I I ellipse 0 0 0 1 0 0 0 1 0 1 I I 0 0 0 none" + kWholeTurn + interval(0, kHalfTurn / 2), file);
  ASSERT_NE(swept, nullptr);
  EXPECT_TRUE(swept->evalPoint(OdGePoint2d(kHalfTurn, kHalfTurn / 2)).isEqualTo(OdGePoint3d(-1, 0, 1)));
  // A cylinder: a circle swept along (0, 0, 2) over v in [0, 1].
  std::unique_ptr<OdGeNurbSurface> cylinder =
      surfaceOf("cylsur ellipse 0 0 0 0 0 1 1 0 0 1 I I 0 0 2 0 0 0 none" + kWholeTurn + interval(0, 1), file);
  ASSERT_NE(cylinder, nullptr);
  for (double u : {0.0, 2.0, 5.0})
    for (double v : {0.0, 0.25, 1.0}) {
      const OdGePoint3d p = cylinder->evalPoint(OdGePoint2d(u, v));
      EXPECT_NEAR(p.x * p.x + p.y * p.y, 1.0, 1e-12);
      EXPECT_NEAR(p.z, 2 * v, 1e-12);
    }
  // Two straights, and a straight without a bounded range, give none.
  EXPECT_EQ(surfaceOf("sumsur straight 0 0 0 1 0 0 I I straight 0 0 0 0 1 0 I I 0 0 0 none" + interval(0, 1) + interval(0, 1), file), nullptr);
  EXPECT_EQ(surfaceOf("sumsur straight 0 0 0 0 0 1 I I ellipse 0 0 0 0 0 1 2 0 0 0.5 I I 0 0 0 none I I" + kWholeTurn, file), nullptr);
}

TEST(AcisProceduralSurface, AnOffsetMovesItsBaseAlongTheNormal)
{
  File file;
  const std::string base = "spline forward { exactsur full " + acisPatchBlock(0.0) + "0 0 0 0 0 0 0 F 0 F 1 F 0 F 1 } I I I I ";
  std::unique_ptr<OdGeNurbSurface> offset = surfaceOf("offsur " + base + "0.5 forward forward none" + interval(0, 1) + interval(0, 1), file);
  ASSERT_NE(offset, nullptr);
  for (double u : {0.0, 0.3, 1.0})
    for (double v : {0.0, 0.6, 1.0}) EXPECT_TRUE(offset->evalPoint(OdGePoint2d(u, v)).isEqualTo(OdGePoint3d(u, v, 0.5)));
  // Bounded ranges of the base definition restrict the offset to them; ranges reaching past
  // the base's give none.
  const std::string part = "spline forward { exactsur full " + acisPatchBlock(0.0) + "0 0 0 0 0 0 0 F 0 F 1 F 0 F 1 }" + interval(0.25, 0.75) +
                           interval(0.1, 0.5);
  std::unique_ptr<OdGeNurbSurface> restricted = surfaceOf("offsur " + part + "0.5 forward forward none" + interval(0, 1) + interval(0, 1), file);
  ASSERT_NE(restricted, nullptr);
  OdGeKnotVector knots;
  restricted->getUKnots(knots);
  EXPECT_EQ(knots.startParam(), 0.25);
  EXPECT_EQ(knots.endParam(), 0.75);
  restricted->getVKnots(knots);
  EXPECT_EQ(knots.startParam(), 0.1);
  EXPECT_EQ(knots.endParam(), 0.5);
  for (double u : {0.25, 0.4, 0.75})
    for (double v : {0.1, 0.3, 0.5}) EXPECT_TRUE(restricted->evalPoint(OdGePoint2d(u, v)).isEqualTo(OdGePoint3d(u, v, 0.5)));
  const std::string beyond = "spline forward { exactsur full " + acisPatchBlock(0.0) + "0 0 0 0 0 0 0 F 0 F 1 F 0 F 1 }" + interval(0.25, 1.5) +
                             interval(0.1, 0.5);
  EXPECT_EQ(surfaceOf("offsur " + beyond + "0.5 forward forward none" + interval(0, 1) + interval(0, 1), file), nullptr);
  // An elliptic cylinder base at the level "summary": the base ellipse (major radius 2, minor 1)
  // along the axis over the summary's u range, offset, u reversed ("reversed"): u from 0 to 1
  // is z from 0 to 2.
  const std::string cylinder = "offsur cone 0 0 0 0 0 1 2 0 0 0.5 I I 0 1 2 forward I I I I 0.5 ";
  const char* const summary = "summary 2 0 1 2 -3.141592653589793 3.141592653589793 0.001 OPEN PERIODIC NON_SINGULAR NON_SINGULAR 0 0 0 0 0 0 } I I I I #";
  std::unique_ptr<OdGeNurbSurface> around = surfaceOf(cylinder + "reversed forward ", file, summary);
  ASSERT_NE(around, nullptr);
  around->getUKnots(knots);
  EXPECT_EQ(knots.startParam(), 0.0);
  EXPECT_EQ(knots.endParam(), 1.0);
  for (double u : {0.0, 0.5, 1.0}) {
    const OdGePoint3d p = around->evalPoint(OdGePoint2d(u, 0));
    EXPECT_NEAR(p.z, 2 * u, 1e-12);
    EXPECT_NEAR(p.y, 0, 1e-12);
    EXPECT_NEAR(std::fabs(std::fabs(p.x) - 2), 0.5, 1e-12) << p.x;
  }
  // Not reversed, u runs the way of the generator parameter, -z / 2 here (cosine 1).
  std::unique_ptr<OdGeNurbSurface> kept = surfaceOf(cylinder + "forward forward ", file, summary);
  ASSERT_NE(kept, nullptr);
  EXPECT_NEAR(kept->evalPoint(OdGePoint2d(0.25, 0)).z, 1.5, 1e-12);
  // A base without a B-spline form gives none.
  EXPECT_EQ(surfaceOf("offsur cone 0 0 0 0 0 1 1 0 0 1 I I 0 1 1 forward I I I I 0.5 forward forward none" + interval(0, 1) + interval(0, 1), file), nullptr);
}

// A pipe: circles of its radius about its spine, angle 0 towards its reference curve, over its
// angle range; spine and reference here segments along z (as intcurves), the reference at x = 1.
TEST(AcisProceduralSurface, APipeSweepsItsCircleAlongItsSpine)
{
  const auto segment = [](const char* points) {
    return std::string("intcurve forward { exactcur full nubs 1 open 2 0 1 2 1 ") + points +
           " 0.001 null_surface null_surface nullbs nullbs F 0 F 2 0 0 0 F 0 F 2 } F 0 F 2 ";
  };
  const std::string curves = segment("0 0 0 0 0 2") + segment("1 0 0 1 0 2");
  const double quarter = kHalfTurn / 2;
  struct Case
  {
    const char* radius;
    std::string angles;
    double v;  // an angle inside the range
    double sense;  // +1 about +z, -1 about -z (a negative radius)
  };
  for (const Case& c : {Case{"0.5", " I I ", quarter, 1}, Case{"-0.5", " I I ", quarter, -1}, Case{"0.5", interval(0, quarter), quarter / 2, 1}}) {
    SCOPED_TRACE(std::string(c.radius) + c.angles);
    File file;
    std::unique_ptr<OdGeNurbSurface> pipe =
        surfaceOf(std::string("pipesur ") + c.radius + " " + curves + c.angles + "none" + kWholeTurn + interval(0, 2), file,
                  " periodic open non_singular non_singular 0 0 0 0 0 0 } I I I I #");
    ASSERT_NE(pipe, nullptr);
    for (double u : {0.0, 0.7, 2.0})
      for (double v : {0.0, c.v}) {
        // u the angle, v the spine parameter.
        const OdGePoint3d p = pipe->evalPoint(OdGePoint2d(v, u));
        EXPECT_TRUE(p.isEqualTo(OdGePoint3d(0.5 * std::cos(v), 0.5 * c.sense * std::sin(v), u))) << u << " " << v << ": " << p.x << " " << p.y << " " << p.z;
      }
  }
  // Straight curves give no B-spline form, so no pipe.
  File file;
  EXPECT_EQ(surfaceOf("pipesur 1 straight 0 0 0 0 0 1 F 0 F 2 straight 1 0 0 0 0 1 F 0 F 2 I I none" + interval(0, 2) + kWholeTurn, file,
                      " periodic open non_singular non_singular 0 0 0 0 0 0 } I I I I #"),
            nullptr);
}

// A rolling-ball blend of radius 1 between the planes z = 0 and x = 0, its spine the segment
// from (1, 0, 1) to (1, 2, 1) (an intcurve): quarter circles about the spine from one contact
// to the other, u across them over [0, 1], v the spine parameter.
TEST(AcisProceduralSurface, ARollingBallBlendRollsItsCircleBetweenItsSupports)
{
  const std::string spine = "intcurve forward { exactcur full nubs 1 open 2 0 1 2 1 1 0 1 1 2 1 0.001 null_surface null_surface nullbs nullbs "
                            "F 0 F 2 0 0 0 F 0 F 2 } F 0 F 2 ";
  const auto support = [](const char* plane) { return std::string("@11 blendsupsur plane ") + plane + " forward_v I I I I null_curve nullbs 0 0 0 "; };
  const std::string tail = "1 0 no_radius I I I I 0 0 0 0 none" + interval(0, 1) + interval(0, 2) + "open open non_singular non_singular 0 0 0 0 0 0";
  File file;
  std::unique_ptr<OdGeNurbSurface> blend =
      surfaceOf("rbblnsur " + support("0 0 0 0 0 1 1 0 0") + support("0 0 0 1 0 0 0 1 0") + spine + tail, file, " } I I I I #");
  ASSERT_NE(blend, nullptr);
  for (double v : {0.0, 1.0, 2.0}) {
    for (double u : {0.0, 0.25, 0.5, 1.0}) {
      const OdGePoint3d p = blend->evalPoint(OdGePoint2d(u, v));
      EXPECT_NEAR(p.y, v, 1e-12);
      EXPECT_NEAR(p.distanceTo(OdGePoint3d(1, v, 1)), 1, 1e-12) << u << " " << v;
      EXPECT_LE(p.x, 1 + 1e-12);
      EXPECT_LE(p.z, 1 + 1e-12);
    }
    // The ends of each arc are the contact points.
    const OdGePoint3d a = blend->evalPoint(OdGePoint2d(0, v)), b = blend->evalPoint(OdGePoint2d(1, v));
    const OdGePoint3d floor(1, v, 0), wall(0, v, 1);
    EXPECT_TRUE((a.isEqualTo(floor) && b.isEqualTo(wall)) || (a.isEqualTo(wall) && b.isEqualTo(floor))) << a.x << " " << a.z << " " << b.x << " " << b.z;
  }
  // The wall as a curve support (an intcurve along y at x = 0, z = 1): the same surface.
  const std::string line = "intcurve forward { exactcur full nubs 1 open 2 0 1 2 1 0 0 1 0 2 1 0.001 null_surface null_surface nullbs nullbs "
                           "F 0 F 2 0 0 0 F 0 F 2 } F 0 F 2 ";
  std::unique_ptr<OdGeNurbSurface> onCurve = surfaceOf("rbblnsur " + support("0 0 0 0 0 1 1 0 0") + "@11 blendsupcur null_surface " + line +
                                                           "nullbs 0 0 0 " + spine + tail,
                                                       file, " } I I I I #");
  ASSERT_NE(onCurve, nullptr);
  for (double v : {0.0, 1.0, 2.0})
    for (double u : {0.0, 0.5, 1.0}) EXPECT_TRUE(onCurve->evalPoint(OdGePoint2d(u, v)).isEqualTo(blend->evalPoint(OdGePoint2d(u, v))));
  // The wall as a cone of cosine 0 (whatever its sine: a plane through its base centre across
  // its axis): the same surface.
  File flat;
  std::unique_ptr<OdGeNurbSurface> onFlatCone =
      surfaceOf("rbblnsur " + support("0 0 0 0 0 1 1 0 0") + "@11 blendsupsur cone 0 3 0 1 0 0 0 1 0 1 I I 0.5 0 1 forward I I I I null_curve nullbs 0 0 0 " +
                    spine + tail,
                flat, " } I I I I #");
  ASSERT_NE(onFlatCone, nullptr);
  for (double v : {0.0, 1.0, 2.0})
    for (double u : {0.0, 0.5, 1.0}) EXPECT_TRUE(onFlatCone->evalPoint(OdGePoint2d(u, v)).isEqualTo(blend->evalPoint(OdGePoint2d(u, v))));
  // Written in 400, where the ranges and closures stand among the blend's own fields (the open
  // ones completed: the second interval from the v range, the blend interval from the u
  // range), and back in 700 (the shared part at the level "none" over them): the same surface.
  std::string old;
  ASSERT_TRUE(file.write(old, 400)) << file.lastError();
  EXPECT_NE(old.find("no_radius F 0 F 1 F 0 F 1 F 0 F 2 0 0 F 0 F 2 0 0 0 0 }"), std::string::npos) << splineRecordOf(old);
  File again;
  ASSERT_TRUE(again.read(old.data(), old.size())) << again.lastError();
  std::string back;
  ASSERT_TRUE(again.write(back, 700)) << again.lastError();
  EXPECT_NE(lowerCased(splineRecordOf(back)).find("no_radius f 0 f 1 f 0 f 2 0 0 0 0 none f 0 f 1 f 0 f 2 open open non_singular non_singular 0 0 0 0 0 0 }"),
            std::string::npos)
      << splineRecordOf(back);
  std::unique_ptr<OdGeNurbSurface> surface = firstSplineOf(again);
  ASSERT_NE(surface, nullptr);
  for (double v : {0.0, 1.0, 2.0})
    for (double u : {0.0, 0.5, 1.0}) EXPECT_TRUE(surface->evalPoint(OdGePoint2d(u, v)).isEqualTo(blend->evalPoint(OdGePoint2d(u, v))));
  // Below 201 without the second interval and the four values after it, and back.
  std::string older;
  ASSERT_TRUE(file.write(older, 200)) << file.lastError();
  EXPECT_NE(older.find("no_radius F 0 F 1 F 0 F 1 F 0 F 2 0 0 }"), std::string::npos) << splineRecordOf(older);
  File oldest;
  ASSERT_TRUE(oldest.read(older.data(), older.size())) << oldest.lastError();
  ASSERT_TRUE(oldest.write(back, 700)) << oldest.lastError();
  EXPECT_NE(back.find("no_radius F 0 F 1 I I 0 0 0 0 none F 0 F 1 F 0 F 2"), std::string::npos) << splineRecordOf(back);
  std::unique_ptr<OdGeNurbSurface> fromOldest = firstSplineOf(oldest);
  ASSERT_NE(fromOldest, nullptr);
  EXPECT_TRUE(fromOldest->evalPoint(OdGePoint2d(0.5, 1)).isEqualTo(blend->evalPoint(OdGePoint2d(0.5, 1))));
  // Around a cylinder of radius 1 (about z) standing on the plane z = 0, a ball of radius 0.5
  // along the circle of radius 1.5 at height 0.5 (an ellipse spine): each arc in its meridian
  // plane at 0.5 from the spine, from the floor to the wall; the same round a torus (major
  // radius 1, minor 0.25) lying on the plane z = -0.25, the ball along the circle of radius
  // 1 + sqrt(1/2) at height 0.25 (0.75 from the tube's middle).
  struct Round
  {
    const char* what;
    std::string wall;
    double floor, spine, height;  // the plane's height, the spine's radius and height
    double wallRho, wallZ;        // a contact on the wall, in its meridian plane (the torus's nearest point)
  };
  const double cosine45 = std::sqrt(0.5);
  for (const Round& r : {Round{"cylinder", "cone 0 0 0 0 0 1 1 0 0 1 I I 0 1 1 forward I I I I", 0, 1.5, 0.5, 1, 0.5},
                         Round{"torus", "torus 0 0 0 0 0 1 1 0.25 1 0 0 forward_v I I I I", -0.25, 1 + cosine45, 0.25, 1 + cosine45 / 3, 0.25 / 3}}) {
    SCOPED_TRACE(r.what);
    char floor[64], spineText[96];
    std::snprintf(floor, sizeof(floor), "0 0 %.17g 0 0 1 1 0 0", r.floor);
    std::snprintf(spineText, sizeof(spineText), "ellipse 0 0 %.17g 0 0 1 %.17g 0 0 1 I I ", r.height, r.spine);
    std::unique_ptr<OdGeNurbSurface> round = surfaceOf("rbblnsur " + support(floor) + "@11 blendsupsur " + r.wall + " null_curve nullbs 0 0 0 " +
                                                           spineText + "0.5 0 no_radius I I I I 0 0 0 0 none" + interval(0, 1) + kWholeTurn +
                                                           "open periodic non_singular non_singular 0 0 0 0 0 0",
                                                       file, " } I I I I #");
    ASSERT_NE(round, nullptr);
    OdGeKnotVector knots;
    round->getVKnots(knots);
    for (double s : {0.0, 0.3, 0.8}) {
      const double v = knots.startParam() + s * (knots.endParam() - knots.startParam());
      for (double u : {0.0, 0.5, 1.0}) {
        const OdGePoint3d p = round->evalPoint(OdGePoint2d(u, v));
        const double rho = std::hypot(p.x, p.y);
        EXPECT_NEAR(std::hypot(rho - r.spine, p.z - r.height), 0.5, 1e-9) << u << " " << v;
      }
      const OdGePoint3d a = round->evalPoint(OdGePoint2d(0, v)), b = round->evalPoint(OdGePoint2d(1, v));
      const auto onFloor = [&](const OdGePoint3d& q) { return std::fabs(q.z - r.floor) < 1e-9 && std::fabs(std::hypot(q.x, q.y) - r.spine) < 1e-9; };
      const auto onWall = [&](const OdGePoint3d& q) { return std::fabs(q.z - r.wallZ) < 1e-9 && std::fabs(std::hypot(q.x, q.y) - r.wallRho) < 1e-9; };
      EXPECT_TRUE((onFloor(a) && onWall(b)) || (onWall(a) && onFloor(b))) << a.x << " " << a.y << " " << a.z << " / " << b.x << " " << b.y << " " << b.z;
    }
  }
  // Beside an elliptic cylinder (semi-axes 2 along x and 1 along y, about z) on the plane z = 0,
  // a ball of radius 0.5 from (2.5, 0, 0.5) to (0, 1.5, 0.5): at both ends of the spine the arc
  // runs from the floor below to the wall's nearest point, 0.5 across.
  const std::string ends = "intcurve forward { exactcur full nubs 1 open 2 0 1 2 1 2.5 0 0.5 0 1.5 0.5 0.001 null_surface null_surface nullbs nullbs "
                           "F 0 F 2 0 0 0 F 0 F 2 } F 0 F 2 ";
  std::unique_ptr<OdGeNurbSurface> elliptic =
      surfaceOf("rbblnsur " + support("0 0 0 0 0 1 1 0 0") + "@11 blendsupsur cone 0 0 0 0 0 1 2 0 0 0.5 I I 0 1 1 forward I I I I null_curve nullbs 0 0 0 " +
                    ends + "0.5 0 no_radius I I I I 0 0 0 0 none" + interval(0, 1) + interval(0, 2) + "open open non_singular non_singular 0 0 0 0 0 0",
                file, " } I I I I #");
  ASSERT_NE(elliptic, nullptr);
  for (const OdGePoint3d& floor : {OdGePoint3d(2.5, 0, 0), OdGePoint3d(0, 1.5, 0)}) {
    const double v = floor.x > 0 ? 0 : 2;
    const OdGePoint3d wall = floor.x > 0 ? OdGePoint3d(2, 0, 0.5) : OdGePoint3d(0, 1, 0.5);
    const OdGePoint3d a = elliptic->evalPoint(OdGePoint2d(0, v)), b = elliptic->evalPoint(OdGePoint2d(1, v));
    OdGeTolerance near;
    near.setEqualPoint(1e-7);
    EXPECT_TRUE((a.isEqualTo(floor, near) && b.isEqualTo(wall, near)) || (a.isEqualTo(wall, near) && b.isEqualTo(floor, near)))
        << a.x << " " << a.y << " " << a.z << " / " << b.x << " " << b.y << " " << b.z;
  }
  // The same ellipse as an elliptic cone narrowing upwards (sine 0.2): the arc leaves the spine
  // towards the cone's nearest point, which a dense sampling of the cone confirms.
  const double sine = 0.2, cosine = std::sqrt(1 - sine * sine);
  char cone[160];
  std::snprintf(cone, sizeof(cone), "cone 0 0 0 0 0 1 2 0 0 0.5 I I %.17g %.17g 1 forward I I I I", sine, cosine);
  std::unique_ptr<OdGeNurbSurface> conical =
      surfaceOf("rbblnsur " + support("0 0 0 0 0 1 1 0 0") + "@11 blendsupsur " + cone + " null_curve nullbs 0 0 0 " + ends +
                    "0.5 0 no_radius I I I I 0 0 0 0 none" + interval(0, 1) + interval(0, 2) + "open open non_singular non_singular 0 0 0 0 0 0",
                file, " } I I I I #");
  ASSERT_NE(conical, nullptr);
  for (const OdGePoint3d& spinePoint : {OdGePoint3d(2.5, 0, 0.5), OdGePoint3d(0, 1.5, 0.5)}) {
    const double v = spinePoint.x > 0 ? 0 : 2;
    OdGePoint3d nearest;
    double best = 1e300;
    for (int i = 0; i <= 400; ++i)
      for (int j = 0; j < 720; ++j) {
        const double t = -1 + i / 200.0, angle = j * kHalfTurn / 360;
        const OdGePoint3d q((1 - sine * t) * 2 * std::cos(angle), (1 - sine * t) * std::sin(angle), -t * cosine * 2);
        if (q.distanceTo(spinePoint) < best) {
          best = q.distanceTo(spinePoint);
          nearest = q;
        }
      }
    const OdGeVector3d toWall = (nearest - spinePoint).normal();
    const OdGeVector3d a = (conical->evalPoint(OdGePoint2d(0, v)) - spinePoint).normal(), b = (conical->evalPoint(OdGePoint2d(1, v)) - spinePoint).normal();
    EXPECT_GT(std::max(a.dotProduct(toWall), b.dotProduct(toWall)), 0.999) << v;
  }
  // A straight spine has no B-spline form: no surface.
  EXPECT_EQ(surfaceOf("rbblnsur " + support("0 0 0 0 0 1 1 0 0") + support("0 0 0 1 0 0 0 1 0") + "straight 1 0 1 0 1 0 F 0 F 2 " + tail, file,
                      " } I I I I #"),
            nullptr);
}

// The NURBS form of cone definitions over a generator range: every point on the section of its
// height (the base ellipse moved along the axis, scaled by 1 - sine t), the apex a row of one
// point; a cosine of 0 a plane over the box.
TEST(AcisProceduralSurface, ConesGiveTheirNurbsForm)
{
  struct Case
  {
    const char* what;
    double ratio, sine, cosine;
    double u0, u1;  // the generator range
  };
  const Case cases[] = {{"circular cone", 1, 0.6, 0.8, 0, 1},    {"elliptic cone", 0.5, 0.6, 0.8, 0, 1},
                        {"circular cylinder", 1, 0, 0.8, -1, 2}, {"elliptic cylinder", 0.5, 0, -1, 0, 3},
                        {"cone to its apex", 1, 0.6, -0.8, 0, 1 / 0.6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ACIS::CurveDefinition base;
    base.kind = ACIS::CurveDefinition::kEllipse;
    base.direction[2] = 1;
    base.majorAxis[0] = 2;
    base.ratio = c.ratio;
    ACIS::ParameterRange u{true, true, c.u0, c.u1};
    ACIS::BsplineSurface out;
    ASSERT_TRUE(ACIS::proceduralsurface::cone(base, c.sine, c.cosine, u, ACIS::ParameterRange(), out));
    std::unique_ptr<OdGeNurbSurface> surface(out.newGeSurface());
    ASSERT_NE(surface, nullptr);
    OdGeKnotVector knots;
    surface->getUKnots(knots);
    // The u parameter is the generator parameter t (over the range negated where the cosine
    // is not negative).
    for (double s : {0.0, 0.3, 1.0}) {
      const double t = knots.startParam() + s * (knots.endParam() - knots.startParam()), g = t;
      for (double v : {-3.0, -1.0, 0.5, 2.0}) {
        const OdGePoint3d p = surface->evalPoint(OdGePoint2d(g, v));
        const double scale = 1 - c.sine * t;
        EXPECT_NEAR(p.z, -t * c.cosine * 2, 1e-9);
        if (scale < 1e-9) {
          EXPECT_NEAR(p.x, 0, 1e-9);
          EXPECT_NEAR(p.y, 0, 1e-9);
          continue;
        }
        const double x = p.x / (2 * scale), y = p.y / (2 * c.ratio * scale);
        EXPECT_NEAR(x * x + y * y, 1, 1e-9) << g << " " << v;
      }
    }
  }
  // A cosine of 0: the plane along the axes over the box; unbounded ranges give none.
  ACIS::CurveDefinition base;
  base.kind = ACIS::CurveDefinition::kEllipse;
  base.origin[2] = 1;
  base.direction[2] = 1;
  base.majorAxis[0] = 0;
  base.majorAxis[1] = 3;
  ACIS::BsplineSurface plane;
  ASSERT_TRUE(ACIS::proceduralsurface::cone(base, 0.5, 0, ACIS::ParameterRange{true, true, 0, 2}, ACIS::ParameterRange{true, true, -1, 1}, plane));
  std::unique_ptr<OdGeNurbSurface> surface(plane.newGeSurface());
  ASSERT_NE(surface, nullptr);
  const OdGePoint3d onPlane = surface->evalPoint(OdGePoint2d(1.5, 0.5));
  EXPECT_TRUE(onPlane.isEqualTo(OdGePoint3d(-0.5, 1.5, 1))) << onPlane.x << " " << onPlane.y << " " << onPlane.z;
  EXPECT_FALSE(ACIS::proceduralsurface::cone(base, 0.5, 0, ACIS::ParameterRange{true, true, 0, 2}, ACIS::ParameterRange(), plane));
  EXPECT_FALSE(ACIS::proceduralsurface::cone(base, 0.5, 1, ACIS::ParameterRange(), ACIS::ParameterRange(), plane));
}

// Offsets of offsets, each base giving its surface: the nesting is walked once a level (the
// surface of 40 nested offsets comes at once), and nesting beyond the bound gives none.
TEST(AcisProceduralSurface, NestedOffsetsAreWalkedOnceALevel)
{
  const auto nested = [](int depth) {
    std::string base = "spline forward { exactsur full " + acisPatchBlock(0.0) + "0 0 0 0 0 0 0 F 0 F 1 F 0 F 1 } I I I I ";
    for (int k = 1; k < depth; ++k)
      base = "spline forward { offsur " + base + "0.5 forward forward none" + interval(0, 1) + interval(0, 1) + "open open non_singular non_singular 0 0 0 0 0 0 } I I I I ";
    return "offsur " + base + "0.5 forward forward none" + interval(0, 1) + interval(0, 1);
  };
  for (int depth : {1, 2, 40}) {
    SCOPED_TRACE(depth);
    File file;
    std::unique_ptr<OdGeNurbSurface> surface = surfaceOf(nested(depth), file);
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(surface->evalPoint(OdGePoint2d(0.3, 0.6)).isEqualTo(OdGePoint3d(0.3, 0.6, 0.5 * depth)));
  }
  File file;
  const std::string text = acisSheetWith("spline-surface $-1 -1 $-1 forward { " + nested(80) + kNoneForms);
  ASSERT_TRUE(file.read(text.data(), text.size()));
  for (std::size_t i = 0; i < file.entityCount(); ++i) {
    if (file.entityAt(std::int64_t(i))->kind != ACIS::RecordKind::kSpline) continue;
    EXPECT_EQ(std::unique_ptr<OdGeNurbSurface>(ACIS::newGeSpline(file, *file.entityAt(std::int64_t(i)))), nullptr);
  }
}

// A chain of offsets over a spline whose definitions leave their ranges open, written from 700
// to 400 (where an offset holds four range values, taken from its base's B-spline form) and
// back: every level converts and the same surface comes back; with sub-surfaces between the
// offsets too. Each base's form is taken as the base is converted, once a level.
TEST(AcisProceduralSurface, NestedOffsetsConvertBelow500)
{
  const auto nested = [](int depth, bool subs) {
    std::string base = "spline forward { exactsur full " + acisPatchBlock(0.0) + "0 0 0 0 0 0 0 F 0 F 1 F 0 F 1 } I I I I ";
    for (int k = 1; k < depth; ++k) {
      if (subs && k % 2 == 0)
        base = "spline forward { subsur" + interval(0, 1) + interval(0, 1) + base + "} I I I I ";
      else
        base = "spline forward { offsur " + base + "0.5 forward forward none" + interval(0, 1) + interval(0, 1) + "open open non_singular non_singular 0 0 0 0 0 0 } I I I I ";
    }
    return "offsur " + base + "0.5 forward forward none" + interval(0, 1) + interval(0, 1);
  };
  struct Case
  {
    int depth;
    bool subs;
    double height;  // of the surface at every point
  };
  for (const Case& c : {Case{1, false, 0.5}, Case{3, false, 1.5}, Case{60, false, 30}, Case{60, true, 15.5}}) {
    SCOPED_TRACE(c.depth + (c.subs ? 1000 : 0));
    File file;
    const std::string text = acisSheetWith("spline-surface $-1 -1 $-1 forward { " + nested(c.depth, c.subs) + kNoneForms);
    ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
    const std::string fault = acisEachForm(file, {400u}, [&](const File& again, const std::string&, const std::string& form) {
      SCOPED_TRACE(form);
      for (const File* each : std::initializer_list<const File*>{&file, &again}) {
        const std::unique_ptr<OdGeNurbSurface> surface = firstSplineOf(*each);
        ASSERT_NE(surface, nullptr);
        EXPECT_TRUE(surface->evalPoint(OdGePoint2d(0.3, 0.6)).isEqualTo(OdGePoint3d(0.3, 0.6, c.height)));
      }
      EXPECT_EQ(acisEachForm(again, {700u}, [&](const File& back, const std::string&, const std::string&) {
                  const std::unique_ptr<OdGeNurbSurface> surface = firstSplineOf(back);
                  ASSERT_NE(surface, nullptr);
                  EXPECT_TRUE(surface->evalPoint(OdGePoint2d(0.3, 0.6)).isEqualTo(OdGePoint3d(0.3, 0.6, c.height)));
                }),
                "");
    });
    EXPECT_EQ(fault, "");
  }
}

// Offsets whose bases are law surfaces or blends (holding their approximation in full, the next
// offset in a law's surface datum or a blend's support), written from 700 to 400 and back: each
// offset's four range values come from its base's form, made as the base is converted, so the
// chain is walked once. Laws keep their approximation below 500, blends do not (the surface
// over a blend comes back without a form).
TEST(AcisProceduralSurface, OffsetsOverLawsAndBlendsConvertBelow500)
{
  const std::string patch = "full " + acisPatchBlock(0.0) + "0 0 0 0 0 0 0 ";
  const auto holder = [&](bool blend, const std::string& inner) {
    if (!blend) return "spline forward { lawsur @1 X 1 @4 SURF " + inner + "I I I I 0 " + patch + "} I I I I ";
    return "spline forward { rbblnsur @11 blendsupsur " + inner + "null_curve nullbs 0 0 0 @11 blendsupcur null_surface straight 0 0 0 1 0 0 I I "
           "nullbs 0 0 0 straight 0 0 0 1 0 0 I I 1 0 no_radius I I I I 0 0 0 0 " + patch + "} I I I I ";
  };
  const auto chain = [&](int offsets, bool blends) {
    std::string base = "spline forward { exactsur " + patch + "F 0 F 1 F 0 F 1 } I I I I ";
    for (int k = 1; k < offsets; ++k)
      base = "spline forward { offsur " + holder(blends && k % 2 == 0, base) + "0.5 forward forward none" + interval(0, 1) + interval(0, 1) +
             "open open non_singular non_singular 0 0 0 0 0 0 } I I I I ";
    return "offsur " + holder(blends, base) + "0.5 forward forward none" + interval(0, 1) + interval(0, 1);
  };
  for (const bool blends : {false, true}) {
    for (const int offsets : {1, 2, 30}) {
      SCOPED_TRACE(std::to_string(offsets) + (blends ? " with blends" : " over laws"));
      File file;
      const std::string text = acisSheetWith("spline-surface $-1 -1 $-1 forward { " + chain(offsets, blends) + kNoneForms);
      ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
      const std::unique_ptr<OdGeNurbSurface> source = firstSplineOf(file);
      ASSERT_NE(source, nullptr);
      EXPECT_TRUE(source->evalPoint(OdGePoint2d(0.3, 0.6)).isEqualTo(OdGePoint3d(0.3, 0.6, 0.5)));
      const std::string fault = acisEachForm(file, {400u}, [&](const File& again, const std::string& out, const std::string& form) {
        SCOPED_TRACE(form);
        // Below 500 every offset holds its ranges as four values.
        if (form.find("SAT") != std::string::npos) {
          EXPECT_NE(out.find("0.5 0 1 0 1 forward"), std::string::npos);
        }
        const std::string back = acisEachForm(again, {700u}, [&](const File& later, const std::string&, const std::string&) {
          for (const File* each : std::initializer_list<const File*>{&again, &later}) {
            const std::unique_ptr<OdGeNurbSurface> surface = firstSplineOf(*each);
            if (blends) {
              EXPECT_EQ(surface, nullptr);
              continue;
            }
            ASSERT_NE(surface, nullptr);
            EXPECT_TRUE(surface->evalPoint(OdGePoint2d(0.3, 0.6)).isEqualTo(OdGePoint3d(0.3, 0.6, 0.5)));
          }
        });
        EXPECT_EQ(back, "");
      });
      EXPECT_EQ(fault, "");
    }
  }
}

TEST(AcisProceduralSurface, SubSurfacesAndHelixLinesGiveTheirOwnForms)
{
  File file;
  // A sub-surface: its base's B-spline form.
  const std::string base = "spline forward { exactsur full " + acisPatchBlock(1.0) + "0 0 0 0 0 0 0 F 0 F 1 F 0 F 1 } I I I I ";
  std::unique_ptr<OdGeNurbSurface> sub = surfaceOf("subsur" + interval(0, 1) + interval(0, 1) + base, file, "} I I I I #");
  ASSERT_NE(sub, nullptr);
  EXPECT_NEAR(sub->evalPoint(OdGePoint2d(0.5, 0.5)).z, 0.25, 1e-12);

  // A helix line surface is written as such from version 21200: the sheet written in 21500
  // with the helix in place of its first plane. The segment from (1, 0, 0) to (2, 0, 0) turns
  // about z, one unit up a turn.
  const std::string sheet = sheet21500();
  ASSERT_FALSE(sheet.empty());
  struct Case
  {
    double turn;
    int rows;
  };
  for (const Case& c : {Case{4 * kHalfTurn, 40}, Case{kHalfTurn, 10}}) {
    SCOPED_TRACE(c.rows);
    std::unique_ptr<OdGeNurbSurface> helix =
        firstSurface(withFirstPlane(sheet, "spline-surface $-1 -1 $-1 forward { helix_spl_line 21201" + interval(0, 1) + interval(0, c.turn) +
                                               interval(0, c.turn) +
                                               "0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 null_surface null_surface nullbs nullbs 1 0 0 } I I I I #"),
                     file);
    ASSERT_NE(helix, nullptr);
    EXPECT_EQ(helix->numControlPointsInV(), c.rows);
    EXPECT_EQ(helix->degreeInV(), 3);
    EXPECT_TRUE(helix->evalPoint(OdGePoint2d(0.5, 0)).isEqualTo(OdGePoint3d(1.5, 0, 0)));
    const OdGePoint3d last = helix->evalPoint(OdGePoint2d(1, c.turn));
    EXPECT_TRUE(last.isEqualTo(OdGePoint3d(2 * std::cos(c.turn), 2 * std::sin(c.turn), c.turn / (2 * kHalfTurn)))) << last.x << " " << last.y << " " << last.z;
  }
  // More turns than the net is built for: none.
  EXPECT_EQ(firstSurface(withFirstPlane(sheet, "spline-surface $-1 -1 $-1 forward { helix_spl_line 21201" + interval(0, 1) + interval(0, 2e4 * kHalfTurn) +
                                                   interval(0, 1) + "0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 null_surface null_surface nullbs nullbs 1 0 0 } I I I I #"),
                         file),
            nullptr);
}

// Members whose own fields come first: their approximation, held in full, is handed out; a
// law datum of an unknown kind leaves the surface without one.
TEST(AcisProceduralSurface, SweepsHandOutTheApproximationBehindTheirFields)
{
  File file;
  const std::string common = "full " + acisPatchBlock(1.0) + "0 0 0 0 0 0 0 ";
  const std::string sweep = "sweep_sur 21201 not_on 0 null_curve I I is_planar 0 0 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0 has_z null_curve I I 0 "
                            "no_scale has_rail null_curve I I 0 0 0 0 0 0 0 0 not_periodic no_x_scaling no_y_scaling " + common;
  std::unique_ptr<OdGeNurbSurface> swept = firstSurface(withFirstPlane(sheet21500(), "spline-surface $-1 -1 $-1 forward { " + sweep + "F } I I I I #"), file);
  ASSERT_NE(swept, nullptr);
  EXPECT_NEAR(swept->evalPoint(OdGePoint2d(0.5, 0.5)).z, 0.25, 1e-12);
  const std::string law = "sweepsur normal null_curve null_curve angled 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0 1 0 1 @8 null_law @8 null_law @1 X 1 @5 ";
  EXPECT_NE(surfaceOf(law + "TRANS 1 0 0 0 1 0 0 0 1 0 0 0 1 no_rotate no_reflect no_shear " + common, file, "} I I I I #"), nullptr);
  EXPECT_EQ(surfaceOf(law + "trans 1 0 0 0 1 0 0 0 1 0 0 0 1 no_rotate no_reflect no_shear " + common, file, "} I I I I #"), nullptr);
}

// Nets, skins and lofts: their section records walked (as each version has them) to the
// approximation; counts beyond the record leave the surface without one.
TEST(AcisProceduralSurface, NetsSkinsAndLoftsHandOutTheApproximationBehindTheirSections)
{
  File file;
  const std::string common = "full " + acisPatchBlock(1.0) + "0 0 0 0 0 0 0 ";
  const std::string laws = "@8 null_law @8 null_law @8 null_law @8 null_law ";
  const char* const tail = "} I I I I #";
  for (const std::string& member :
       {"netsur 1 0 straight 0 0 0 1 0 0 I I 1 0 straight 0 0 0 0 1 0 I I 0 0 " + laws + common,
        "skinsur FALSE ISO SKIN 1 0 0 0 0 0 straight 0 0 0 1 0 0 I I 0 0 1 null_surface 0 @8 null_law null_pcurve 1 null_curve " + common,
        "skinsur TRUE ARC PERPENDICULAR 1 0 0 0 0 0 null_curve 0 0 1 null_surface 0 @8 null_law pcurve forward { exppc } 0 0 0 " + common}) {
    SCOPED_TRACE(member.substr(0, 20));
    std::unique_ptr<OdGeNurbSurface> surface = surfaceOf(member, file, tail);
    ASSERT_NE(surface, nullptr);
    EXPECT_NEAR(surface->evalPoint(OdGePoint2d(0.5, 0.5)).z, 0.25, 1e-12);
  }
  EXPECT_EQ(surfaceOf("netsur 2000000000 0 straight 0 0 0 1 0 0 I I 1 0 " + common, file, tail), nullptr);

  // Lofts exist from 21200; their sections carry every field there.
  const std::string sheet = sheet21500();
  const std::string section = "1 1 straight 0 0 0 1 0 0 I I null_surface nullbs F 212 1 0 0 1 0 1 T plane 0 0 0 0 0 1 1 0 0 forward_v I I I I "
                              "nullbs null_curve 1 nubs 1 open 2 0 1 1 1 0 0 0 1 0 0 -1 ";
  for (const std::string& member : {"loft_spl_sur 21201 1 0 " + section + "0 I I I I F F F F 0 " + common + "F ",
                                    "cl_loft_spl_sur 21201 " + common + "F " + section + "0 F F 0 F F 0 0 0 1 I I "}) {
    SCOPED_TRACE(member.substr(0, 16));
    std::unique_ptr<OdGeNurbSurface> surface = firstSurface(withFirstPlane(sheet, "spline-surface $-1 -1 $-1 forward { " + member + tail), file);
    ASSERT_NE(surface, nullptr);
    EXPECT_NEAR(surface->evalPoint(OdGePoint2d(0.5, 0.5)).z, 0.25, 1e-12);
  }
}

// Blends: their supports, spine, radius functions and cross section walked to the
// approximation; a support name in other letter case is none of the table's.
TEST(AcisProceduralSurface, BlendsHandOutTheApproximationBehindTheirSupports)
{
  File file;
  const std::string common = "full " + acisPatchBlock(1.0) + "0 0 0 0 0 0 0 ";
  const std::string supports = "plane 0 0 0 0 0 1 1 0 0 forward_v I I I I null_curve nullbs 0 0 0 @11 blendsupcur null_surface straight 0 0 0 1 0 0 "
                               "I I nullbs 0 0 0 straight 0 0 0 1 0 0 I I 1 0 ";
  const char* const tail = "} I I I I #";
  for (const std::string& member :
       {"rbblnsur @11 blendsupsur " + supports + "single_radius two_ends uncalibrated 0 0 1 2 rounded_chamfer radius fixed_width calibrated 0 0 1 "
            "I I I I 0 0 0 0 " + common,
        "varblendsplsur @11 blendsupzro " + supports + "two_radii var_radius calibrated 0 1 elliptical 1 2 3 4 5 6 left thumbweights 0.5 0.5 "
            "I I I I 0 0 0 0 " + common,
        "srfsrfblndsur @11 blendsuppnt " + supports + "no_radius I I I I 0 0 0 0 " + common,
        "rbblnsur @11 blendsupcos " + supports + "one_radius functional uncalibrated 0 0 nullbs rnd_chamfer no_radius I I I I 0 0 0 0 " + common}) {
    SCOPED_TRACE(member.substr(0, 26));
    std::unique_ptr<OdGeNurbSurface> surface = surfaceOf(member, file, tail);
    ASSERT_NE(surface, nullptr);
    EXPECT_NEAR(surface->evalPoint(OdGePoint2d(0.5, 0.5)).z, 0.25, 1e-12);
  }
  EXPECT_EQ(surfaceOf("rbblnsur @11 Blendsupsur " + supports + "no_radius I I I I 0 0 0 0 " + common, file, tail), nullptr);
}

// A vertex blend surface has no shape of its own; its boundaries are walked by their kinds'
// fields, so an offset of it hands out its approximation only when they match.
TEST(AcisProceduralSurface, VertexBlendBoundariesAreWalkedByTheirKinds)
{
  File file;
  const std::string common = "full " + acisPatchBlock(1.0) + "0 0 0 0 0 0 0 ";
  const std::string shared = " non_cross 0 0 1 smooth non_smooth 0.5 ";
  const std::string boundaries[] = {
      "PLANE" + shared + "0 0 1 1 2 null_curve",
      "1" + shared + "0 0 1 1 2 straight 0 0 0 1 0 0 I I",
      "deg" + shared + "1 0 0 0 1 0 0 0 1",
      "3" + shared + "1 0 0 0 1 0 0 0 1",
      "pcurve" + shared + "null_surface nullbs reversed 0.25",
      "0" + shared + "plane 0 0 0 0 0 1 1 0 0 forward_v I I I I nullbs forward 0.25",
      "circle" + shared + "null_curve cylinder 0.1 0.2 reversed",
      "2" + shared + "degenerate_curve 1 2 3 I I torus 1 2 3 0.1 0.2 forward",
      "Circle" + shared + "ellipse 0 0 0 0 0 1 1 0 0 1 I I pipe nullbs reversed 0.3 0.1 0.2 forward",
      "circle" + shared + "null_curve given_twist 0 0 1 1 0 0 0.1 0.2 forward"};
  auto offsetOf = [&](const std::string& vbl) {
    return surfaceOf("offsur spline forward { " + vbl + " } I I I I 0.5 forward forward " + common, file, "} I I I I #");
  };
  std::string all;
  for (const std::string& b : boundaries) {
    SCOPED_TRACE(b);
    EXPECT_NE(offsetOf("VBL_SURF 1 " + b + " 7 0.001"), nullptr);
    all += b + " ";
  }
  EXPECT_NE(offsetOf("vertexblendsur 10 " + all + "7 0.001"), nullptr);
  EXPECT_NE(offsetOf("VBL_SURF 0 7 0.001"), nullptr);
  // No shape of its own: a sub-surface of it has none.
  EXPECT_EQ(surfaceOf("subsur" + interval(0, 1) + interval(0, 1) + "spline forward { VBL_SURF 0 7 0.001 } I I I I ", file, "} I I I I #"), nullptr);
  // A kind of no known name, a field too many or too few, a count beyond the boundaries held.
  for (const std::string& bad : {"VBL_SURF 1 planes" + shared + "0 0 1 1 2 null_curve 7 0.001", "VBL_SURF 1 " + boundaries[2] + " 0 7 0.001",
                                 "VBL_SURF 1 " + boundaries[6].substr(0, boundaries[6].size() - 9) + " 7 0.001",
                                 "VBL_SURF 2 " + boundaries[2] + " 7 0.001", "VBL_SURF 1 circle" + shared + "null_curve cone 0.1 0.2 forward 7 0.001"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(offsetOf(bad), nullptr);
  }
}

// Members that older versions hold as exact spline surfaces: written there in the exactsur
// form, with their approximation (a helix line its own B-spline form), the same surface read
// back; in their own form they are not converted.
TEST(AcisProceduralSurface, MembersOlderVersionsHoldAsExactSurfacesAreWrittenSo)
{
  const std::string common = "full " + acisPatchBlock(1.0) + "0 0 0 0 0 0 0 ";
  const std::string sheet = sheet21500();
  const std::string section = "1 1 straight 0 0 0 1 0 0 I I null_surface nullbs F 211 0 0 0 0 0 1 F null_curve 0 -1 ";
  const std::string sweep = "sweep_sur 21201 not_on 0 null_curve I I not_planar 0 0 0 0 0 0 0 0 0 0 0 0 0 has_z null_curve I I 0 no_scale has_rail "
                            "null_curve I I 0 0 0 0 0 0 0 0 not_periodic no_x_scaling no_y_scaling " + common + "F ";
  const std::string helix = "helix_spl_line 21201 F 0 F 1 F 0 F 6.2831853071795862 F 0 F 6.2831853071795862 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 "
                            "null_surface null_surface nullbs nullbs 1 0 0 ";
  const std::string closedLoft = "cl_loft_spl_sur 21201 " + common + "F " + section + "1 " + section + "0.5 F F 0 F F 0 0 0 1 F 0 F 1 ";
  for (const std::string& member : {"loft_spl_sur 21201 1 0 " + section + "0 I I I I F F F F 0 " + common + "F ", sweep, helix, closedLoft}) {
    SCOPED_TRACE(member.substr(0, 16));
    File file;
    std::unique_ptr<OdGeNurbSurface> original =
        firstSurface(withFirstPlane(sheet, "spline-surface $-1 -1 $-1 forward { " + member + "} I I I I #"), file);
    ASSERT_NE(original, nullptr);
    const std::string fault = acisEachForm(file, {700u, 20800u}, [&](const File& again, const std::string& out, const std::string& form) {
      SCOPED_TRACE(form);
      if (!again.isBinary()) {
        EXPECT_NE(out.find("{ exactsur full "), std::string::npos);
      }
      const ACIS::Entity* spline = nullptr;
      for (std::size_t i = 0; i < again.entityCount() && !spline; ++i)
        if (again.entityAt(std::int64_t(i))->kind == ACIS::RecordKind::kSpline) spline = again.entityAt(std::int64_t(i));
      ASSERT_NE(spline, nullptr);
      std::unique_ptr<OdGeNurbSurface> surface(ACIS::newGeSpline(again, *spline));
      ASSERT_NE(surface, nullptr);
      for (double u : {0.0, 0.3, 1.0})
        for (double v : {0.0, 0.5, 1.0}) EXPECT_TRUE(surface->evalPoint(OdGePoint2d(u, v)).isEqualTo(original->evalPoint(OdGePoint2d(u, v))));
    });
    EXPECT_EQ(fault, "");
    // From 21200 in its own form: to 21200 and back to 21500 the record comes back as it was
    // (the fields of 21500 given their defaults).
    std::string text;
    ASSERT_TRUE(file.write(text, 21200)) << file.lastError();
    EXPECT_NE(text.find("{ " + member.substr(0, member.find(' '))), std::string::npos);
    File mid;
    ASSERT_TRUE(mid.read(text.data(), text.size())) << mid.lastError();
    std::string back;
    ASSERT_TRUE(mid.write(back, 21500)) << mid.lastError();
    EXPECT_EQ(lowerCased(splineRecordOf(back)), lowerCased("spline-surface $-1 -1 $-1 forward { " + member + "} I I I I "));
  }
  // A sweep and a law surface of version 700 go to 300 as exactsur.
  for (const char* member : {"sweepsur normal null_curve null_curve angled 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0 1 0 1 @8 null_law @8 null_law @8 null_law ",
                             "lawsur @8 null_law 0 "}) {
    SCOPED_TRACE(member);
    File file;
    ASSERT_NE(surfaceOf(member + common, file, "} I I I I #"), nullptr);
    EXPECT_EQ(acisEachForm(file, {300u}, [](const File& again, const std::string& out, const std::string&) {
                if (!again.isBinary()) {
                  EXPECT_NE(out.find("{ exactsur nubs "), std::string::npos);
                }
              }),
              "");
  }
}


// Revolutions, sums and cylinders of straights and ellipses go to other versions: from one that
// holds their ranges (400) to ones with the shared part (written at the level "none") and
// between those, and back; the same surface read back.
TEST(AcisProceduralSurface, RevolutionsSumsAndCylindersTravelToOtherVersions)
{
  const std::string torus = "ellipse 3 0 0 0 1 0 1 0 0 1 I I 0 0 0 0 0 1 ";
  std::string sheet;
  {
    File file;
    const std::string text = acisSheetWith(kAcisFirstSheetPlane);
    ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
    ASSERT_TRUE(file.write(sheet, 400)) << file.lastError();
  }
  const std::string old = "spline-surface $-1 forward { rotsur " + torus + "F 0 F 6.2831853071795862 F 0 F 6.2831853071795862 0 0 0 0 0 0 } I I I I #";
  const std::string sum = "spline-surface $-1 forward { sumsur straight 0 0 0 0 0 1 I I ellipse 0 0 0 0 0 1 2 0 0 0.5 I I 0 0 0 F 0 F 3 "
                          "F 0 F 6.2831853071795862 0 0 0 0 0 0 } I I I I #";
  for (const std::string& record : {old, sum}) {
    SCOPED_TRACE(record.substr(28, 8));
    File file;
    std::unique_ptr<OdGeNurbSurface> original = firstSurface(withFirstPlane(sheet, record), file);
    ASSERT_NE(original, nullptr);
    const auto same = [&](const File& again, const std::string&, const std::string& form) {
      SCOPED_TRACE(form);
      std::unique_ptr<OdGeNurbSurface> surface = firstSplineOf(again);
      ASSERT_NE(surface, nullptr);
      for (double u : {0.0, 1.0, 2.5})
        for (double v : {0.0, 2.0, 5.0}) EXPECT_TRUE(surface->evalPoint(OdGePoint2d(u, v)).isEqualTo(original->evalPoint(OdGePoint2d(u, v))));
    };
    EXPECT_EQ(acisEachForm(file, {400u, 700u, 21500u}, same), "");
    // From 700 (the level "none") on to 21500 and back to 400 (the ranges taken from it).
    std::string text;
    ASSERT_TRUE(file.write(text, 700));
    File mid;
    ASSERT_TRUE(mid.read(text.data(), text.size())) << mid.lastError();
    EXPECT_EQ(acisEachForm(mid, {20800u, 21500u, 400u}, same), "");
  }
}

// Members written in their own form in other versions, each from version 700 to the versions
// of the case and back to 700: the member's keyword in the SAT written, and the same surface (or
// none) read back; pipes, vertex blends and tapers come back as they were.
TEST(AcisProceduralSurface, MembersTravelInTheirOwnForm)
{
  const std::string full = "full " + acisPatchBlock(1.0) + "0 0 0 0 0 0 0 ";
  const std::string base = "spline forward { exactsur full " + acisPatchBlock(1.0) + "0 0 0 0 0 0 0 F 0 F 1 F 0 F 1 } I I I I ";
  const std::string none = "none" + interval(0, 1) + interval(0, 1) + "open open non_singular non_singular 0 0 0 0 0 0 ";
  // An intcurve profile: the segment from (1, 0, 0) to (1, 0, 2) on a cone and a plane.
  const std::string profile = "intcurve forward { exactcur full nubs 1 open 2 0 1 2 1 1 0 0 1 0 2 0.001 cone 0 0 0 0 0 1 1 0 0 1 I I 0 1 1 "
                              "forward I I I I plane 0 0 0 0 0 1 1 0 0 forward_v I I I I nullbs nullbs F 0 F 2 0 0 0 F 0 F 2 } F 0 F 2 ";
  // A blend of the sub-type given between a plane and a straight along a straight spine, a
  // rounded chamfer of fixed width.
  const auto blend = [](const char* subtype) {
    return std::string(subtype) + " @11 blendsupsur plane 0 0 0 0 0 1 1 0 0 forward_v I I I I null_curve nullbs 0 0 0 @11 blendsupcur null_surface "
           "straight 0 0 0 1 0 0 I I nullbs 0 0 0 straight 0 0 0 1 0 0 I I 1 0 single_radius two_ends uncalibrated 0 0 1 2 rounded_chamfer radius "
           "fixed_width calibrated 0 0 1 I I I I 0 0 0 0 ";
  };
  const std::string shared = " non_cross 0 0 1 smooth non_smooth 0.5 ";
  // A taper's fields of version 700 on a plane along a straight (the shared part at the level
  // "none").
  const std::string taper = "plane 0 0 0 0 0 1 1 0 0 forward_v I I I I straight 0 0 0 1 0 0 I I nullbs 0 " + none;
  struct Case
  {
    const char* what;
    std::string member;
    std::vector<std::uint32_t> versions;
    std::vector<const char*> keywords;  // in the SAT of each version; "not converted" (code 8), "no B-spline form" (code 6)
    bool comesBack = false;  // the record written back in 700 is the one read
  };
  const std::vector<Case> cases = {
      {"offset of a spline", "offsur " + base + "0.5 forward forward " + none, {400, 21500}, {"{ offsur spline", "{ off_spl_sur 20900 spline"}},
      {"offset held in full", "offsur plane 0 0 0 0 0 1 1 0 0 forward_v I I I I 0.5 reversed forward " + full, {21200, 21500}, {"{ off_spl_sur", "{ off_spl_sur"}},
      {"sub-surface", "subsur" + interval(0.25, 0.75) + interval(0, 1) + base, {400, 21500}, {"{ subsur F 0.25", "{ sub_spl_sur 20900 F 0.25"}},
      {"tube", "tubesur " + full + "1 straight 0 0 0 1 0 0 I I", {400, 21500}, {"{ tubesur nubs", "{ tubesur 20900 full"}},
      {"law", "lawsur @8 null_law 2 @3 u+v 0 @1 S 1 @4 SURF plane 0 0 0 0 0 1 1 0 0 forward_v I I I I I I I I " + full, {450, 21500},
       {"{ lawsur 0 1 0 1 8 null_law", "{ lawsur 20900 @8 null_law"}},
      // Its other name, in any case, reads as the same member and goes out as "lawsur".
      {"law by its other name", "Law_Spl_Sur @8 null_law 2 @3 u+v 0 @1 S 1 @4 SURF plane 0 0 0 0 0 1 1 0 0 forward_v I I I I I I I I " + full, {450, 21500},
       {"{ lawsur 0 1 0 1 8 null_law", "{ lawsur 20900 @8 null_law"}},
      {"revolution of an intcurve", "rotsur " + profile + "0 0 0 0 0 1 none" + interval(0, 2) + kWholeTurn + "open periodic non_singular non_singular 0 0 0 0 0 0",
       {400, 21500}, {"{ rotsur intcurve forward { exactcur", "{ rot_spl_sur 20900 intcurve forward { exact_int_cur"}},
      {"cylinder", "cylsur ellipse 0 0 0 0 0 1 1 0 0 1 I I 0 0 1 0 0 0 none" + kWholeTurn + interval(0, 2) + "periodic open non_singular non_singular 0 0 0 0 0 0",
       {400, 20800}, {"{ sumsur ellipse 0 0 0 0 0 1 1 0 0 1 I I straight 0 0 0 0 0 1 I I 0 0 0 F 0", "{ cylsur ellipse"}},
      {"sweep", "sweepsur normal straight 0 0 0 1 0 0 I I null_curve angled 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0 1 0 1 @8 null_law @8 null_law "
                "@1 X 1 @5 TRANS 1 0 0 0 1 0 0 0 1 0 0 0 1 no_rotate no_reflect no_shear " + full,
       {400, 21500}, {"{ sweepsur normal straight 0 0 0 1 0 0 I I null_curve angled 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0 1 0 1 0 1 8 null_law",
                      "{ sweep_spl_sur 20900 normal"}},
      {"net", "netsur 1 0 straight 0 0 0 1 0 0 F 0 F 2 1 0 straight 0 0 0 0 1 0 I I 0 0 @8 null_law @8 null_law @8 null_law @8 null_law " + full,
       {21500, 400}, {"{ net_spl_sur 20900 1 0 1 1 straight 0 0 0 1 0 0 F 0 F 2 null_surface nullbs F 211 0 0 2 0 0 1 F null_curve 0 -1 1 0 1 1 straight",
                      "{ netsur 1 0 straight 0 0 0 1 0 0 F 0 F 2 1 0 straight 0 0 0 0 1 0 I I 0 0 nubs"}},
      {"skin", "skinsur FALSE ISO SKIN 1 0 0 0 0 0 straight 0 0 0 1 0 0 I I 0 0 1 null_surface 0 @8 null_law null_pcurve 1 straight 0 0 0 0 1 0 I I " + full,
       {21500, 400}, {"{ skin_spl_sur 20900 FALSE ISO SKIN 1 0 0 0 0 0 1 1 straight", "{ skinsur FALSE ISO SKIN 1 0 0 0 0 0 straight 0 0 0 1 0 0 I I 0 0 1 null_surface 0 8 null_law 1 straight"}},
      {"skin with a pcurve", "skinsur FALSE ISO SKIN 1 0 0 0 0 0 straight 0 0 0 1 0 0 I I 0 0 1 null_surface 0 @8 null_law pcurve forward { exppc nubs 1 open "
                             "2 0 1 1 1 0 0 1 1 0 plane 0 0 0 0 0 1 1 0 0 forward_v I I I I } 0 0 0 " + full,
       {21500, 20800}, {"@8 null_law pcurve forward { exp_par_cur nubs 1 open 2", "@8 null_law pcurve forward { exppc nubs"}, true},
      {"rolling-ball blend", blend("rbblnsur") + full, {21500, 20800}, {"{ rb_blend_spl_sur 20900 @21 blend_support_surface plane", "{ rbblnsur @11 blendsupsur"}},
      {"variable blend", blend("var_blend_spl_sur") + full + "straight 0 0 0 0 1 0 I I concave rb_snapshot", {21500, 20800},
       {"{ varblendsplsur 20900 @21 blend_support_surface", "{ varblendsplsur @11 blendsupsur"}},
      {"vertex blend", "vertexblendsur 4 plane" + shared + "0 0 1 1 2 straight 0 0 0 1 0 0 I I deg" + shared + "1 0 0 0 1 0 0 0 1 pcurve" + shared +
                           "plane 0 0 0 0 0 1 1 0 0 forward_v I I I I nullbs forward 0.25 circle" + shared +
                           "ellipse 0 0 0 0 0 1 1 0 0 1 I I pipe nullbs reversed 0.75 0.125 0.25 forward 7 0.001",
       {21500, 400}, {"{ VBL_SURF 20900 4 plane non_cross", "{ vertexblendsur 4 plane"}, true},
      // Below 200 the boundaries are named by digits, their logicals 0 and 1; 106 holds a
      // circle's centre flag and an integer where later versions hold its surface kind and sense.
      {"vertex blend to 106", "vertexblendsur 2 deg" + shared + "1 0 0 0 1 0 0 0 1 circle" + shared + "null_curve cylinder 0.125 0.25 forward 7 0.001",
       {106, 21500}, {"{ vertexblendsur 2 3 0 0 0 1 1 0 0.5 1 0 0 0 1 0 0 0 1 2 0 0 0 1 1 0 0.5 null_curve 0 0.125 0.25 0 7 0.001 }", "{ VBL_SURF 20900 2 deg"}, true},
      {"ruled taper", "ruledtapersur " + taper + "0 0 1 0.5 0.25 1", {21500, 20800, 400},
       {"{ ruled_tpr_spl_sur 20900 plane", "{ ruledtapersur plane", "{ ruledtapersur plane 0 0 0 0 0 1 1 0 0 forward_v I I I I straight"}, true},
      {"swept taper down to 200", "swepttapersur " + taper + "0 0 1 0.5 0.25", {200}, {"no B-spline form"}},
      // From 21500 the edge flag follows the taper's group.
      {"swept taper", "swepttapersur " + taper + "0 0 1 0.5 0.25", {21500, 21200, 20800},
       {"0 F 0 0 1 0.5 0.25 } I I I I #", "0 0 0 1 0.5 0.25 } I I I I #", "{ swepttapersur plane"}, true},
      // One holding its approximation in full goes below 201 in the exactsur form over it.
      {"ruled taper held in full down to 200", "ruledtapersur plane 0 0 0 0 0 1 1 0 0 forward_v I I I I straight 0 0 0 1 0 0 I I nullbs 0 " + full + "0 0 1 0.5 0.25 1",
       {200, 106}, {"{ exactsur nubs", "{ exactsur nubs"}},
      // Below 300 the vector and values stand in the taper's group ahead of its ranges.
      {"ruled taper down to 201", "ruledtapersur " + taper + "0 0 2 0.5 0.25 1", {201, 21500},
       {"{ ruledtapersur plane 0 0 0 0 0 1 1 0 0 forward_v I I I I straight 0 0 0 1 0 0 I I 0 0 2 0.5 0.25 F 0 F 1", "{ ruled_tpr_spl_sur"}},
      {"ortho taper", "orthosur " + taper + "T", {21500, 20800}, {"{ ortho_spl_sur 20900 plane", "{ orthosur plane"}, true},
      {"pipe", "pipesur 1 straight 0 0 0 0 0 1 F 0 F 2 straight 1 0 0 0 0 1 F 0 F 2 F -3 F 3 none F -3 F 3 F 0 F 2 open open non_singular non_singular 0 0 0 0 0 0",
       {400, 21500}, {"{ pipesur 1 straight", "{ pipe_spl_sur 20900 1 straight"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    File file;
    const std::string text = acisSheetWith("spline-surface $-1 -1 $-1 forward { " + c.member + " } I I I I #");
    ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
    const std::unique_ptr<OdGeNurbSurface> original = firstSplineOf(file);
    const auto same = [&](const File& again) {
      const std::unique_ptr<OdGeNurbSurface> surface = firstSplineOf(again);
      ASSERT_EQ(surface == nullptr, original == nullptr);
      if (!surface) return;
      for (double u : {0.0, 0.3, 1.0})
        for (double v : {0.0, 0.5, 1.0}) EXPECT_TRUE(surface->evalPoint(OdGePoint2d(u, v)).isEqualTo(original->evalPoint(OdGePoint2d(u, v))));
    };
    for (std::size_t k = 0; k < c.versions.size(); ++k) {
      std::string out;
      if (std::string(c.keywords[k]) == "not converted" || std::string(c.keywords[k]) == "no B-spline form") {
        EXPECT_FALSE(file.write(out, c.versions[k]));
        EXPECT_EQ(file.lastErrorCode(), std::string(c.keywords[k]) == "not converted" ? ACIS::ABException::kUnknownEntityToOtherVersion
                                                                                    : ACIS::ABException::kInternalError)
            << file.lastError();
        continue;
      }
      ASSERT_TRUE(file.write(out, c.versions[k])) << c.versions[k] << ": " << file.lastError();
      EXPECT_NE(out.find(c.keywords[k]), std::string::npos) << out.substr(out.find("spline-surface"), 400);
      const std::string fault = acisEachForm(file, {c.versions[k]}, [&](const File& again, const std::string&, const std::string& form) {
        SCOPED_TRACE(form);
        same(again);
        const std::string back = acisEachForm(again, {700u}, [&](const File& last, const std::string& text700, const std::string&) {
          same(last);
          if (c.comesBack && !last.isBinary()) {
            EXPECT_EQ(lowerCased(splineRecordOf(text700)), lowerCased(splineRecordOf(text)));
          }
        });
        EXPECT_EQ(back, "");
      });
      EXPECT_EQ(fault, "");
    }
  }
}

// Damaged procedural records: each sub-type cut short at every word, or with a word replaced
// by a number beyond every count, reads (the record kept as its tokens) or is refused, and
// asking for its surface gives one or none, writing it in another version converts it or is
// refused; nothing crashes, work stays bounded.
TEST(AcisProceduralSurface, DamagedProceduralRecordsGiveNoSurfaceAndNoCrash)
{
  const std::string common = "full " + acisPatchBlock(1.0) + "0 0 0 0 0 0 0 ";
  const std::vector<std::string> members = {
      "rotsur ellipse 3 0 0 0 1 0 1 0 0 1 I I 0 0 0 0 0 1 none F 0 F 6.2831853071795862 F 0 F 6.2831853071795862 open open non_singular "
      "non_singular 0 0 0 0 0 0",
      "sumsur straight 0 0 0 0 0 1 I I ellipse 0 0 0 0 0 1 2 0 0 0.5 I I 0 0 0 none F 0 F 3 F 0 F 6.2831853071795862 open open non_singular "
      "non_singular 0 0 0 0 0 0",
      "netsur 1 0 straight 0 0 0 1 0 0 I I 1 0 straight 0 0 0 0 1 0 I I 0 0 @8 null_law @8 null_law @8 null_law @8 null_law " + common,
      "rbblnsur @11 blendsupsur plane 0 0 0 0 0 1 1 0 0 forward_v I I I I null_curve nullbs 0 0 0 @11 blendsupcur null_surface straight 0 0 0 "
      "1 0 0 I I nullbs 0 0 0 straight 0 0 0 1 0 0 I I 1 0 single_radius two_ends uncalibrated 0 0 1 2 rounded_chamfer radius fixed_width "
      "calibrated 0 0 1 I I I I 0 0 0 0 " + common,
      "sweepsur normal null_curve null_curve angled 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0 1 0 1 @8 null_law @8 null_law @1 X 1 @5 TRANS 1 0 0 0 1 0 0 0 "
      "1 0 0 0 1 no_rotate no_reflect no_shear " + common,
      "pipesur 0.5 intcurve forward { exactcur full nubs 1 open 2 0 1 2 1 0 0 0 0 0 2 0.001 null_surface null_surface nullbs nullbs F 0 F 2 0 0 0 "
      "F 0 F 2 } F 0 F 2 straight 1 0 0 0 0 1 F 0 F 2 I I none I I F 0 F 2 periodic open non_singular non_singular 0 0 0 0 0 0",
      "ruledtapersur plane 0 0 0 0 0 1 1 0 0 forward_v I I I I straight 0 0 0 1 0 0 I I nullbs 0 none F 0 F 1 F 0 F 1 open open non_singular "
      "non_singular 0 0 0 0 0 0 0 0 1 0.5 0.25 3",
  };
  std::size_t read = 0, shaped = 0, written = 0;
  for (const std::string& member : members) {
    std::vector<std::size_t> cuts;
    for (std::size_t at = member.find(' '); at != std::string::npos; at = member.find(' ', at + 1)) cuts.push_back(at);
    for (std::size_t cut : cuts)
      for (const std::string& variant : {member.substr(0, cut), member.substr(0, cut) + " 2000000000" + member.substr(member.find(' ', cut + 1) == std::string::npos ? member.size() : member.find(' ', cut + 1))}) {
        const std::string text = acisSat700("spline-surface $-1 -1 $-1 forward { " + variant + " } I I I I #\r\n");
        File file;
        if (!file.read(text.data(), text.size())) continue;
        ++read;
        // Written in another version: converted or refused, never a crash.
        std::string out;
        written += file.write(out, 21500);
        for (std::size_t i = 0; i < file.entityCount(); ++i) {
          const ACIS::Entity* e = file.entityAt(std::int64_t(i));
          if (e->kind != ACIS::RecordKind::kSpline) continue;
          std::unique_ptr<OdGeNurbSurface> surface(ACIS::newGeSpline(file, *e));
          shaped += surface != nullptr;
        }
      }
  }
  // Most variants read (the record kept), few of them still give a surface or convert.
  EXPECT_GT(read, 100u);
  EXPECT_LT(shaped, read);
  EXPECT_LT(written, read);
}

}  // namespace

}  // namespace acisProceduralSurfaceTestFile
}  // namespace
