// The spline: its defaults, DWG and DXF filing of control and fit data with bad input, the
// planarity state, curve queries, splitting, reversing, drawing, the audit and the R12 save.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdDbSpline.h"
#include "database/entities/OdDbSplineImpl.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "geometry/OdGeGlobals.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/entities/DxfGroupList.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/support/RecordingGiDraw.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbSplineTestFile {

namespace
{
// Exercises a spline held either as control data (degree, knots, points, weights) or as fit data
// (points, tangents, tolerance). The fixture puts splines into a database of its own, files them
// through memory or text filers and compares what comes back, then goes on to queries, splitting,
// drawing, audit and the R12 save. Errors reach a test in two ways: filing and queries return a
// code, while setNurbsData throws, which codeOf turns into a code. Tests that alter process-wide
// state, such as the geometry error handler or a class extension, have to restore it before they
// end.
OdResult codeOf(const std::function<void()>& call)
{
  try {
    call();
  } catch (const OdError& error) {
    return error.code();
  }
  return eOk;
}

OdGePoint3dArray pointsOf(std::initializer_list<OdGePoint3d> list)
{
  OdGePoint3dArray points;
  for (const OdGePoint3d& p : list) points.append(p);
  return points;
}

OdGeDoubleArray valuesOf(std::initializer_list<double> list)
{
  OdGeDoubleArray values;
  for (double v : list) values.append(v);
  return values;
}

// A memory filer that writes chosen values as others.
class TamperingFiler : public OdDbDwgMemoryFiler
{
public:
  // Replacement goes by value and not by position: each 32-bit integer equal to m_fromInt is
  // changed wherever it is written. The default pair 0 and 0 changes nothing, so a case can tamper
  // with integers alone or reals alone.
  OdInt32 m_fromInt = 0, m_toInt = 0;
  double m_fromReal = 0.0, m_toReal = 0.0;
  void writeInt32(OdInt32 value) override { OdDbDwgMemoryFiler::writeInt32(value == m_fromInt ? m_toInt : value); }
  void writeDouble(double value) override { OdDbDwgMemoryFiler::writeDouble(value == m_fromReal ? m_toReal : value); }
  // Points have an override of their own so that a coordinate can be picked out too; x alone is
  // compared, and y and z pass as they are.
  void writePoint3d(const OdGePoint3d& p) override
  {
    OdDbDwgMemoryFiler::writePoint3d(OdGePoint3d(p.x == m_fromReal ? m_toReal : p.x, p.y, p.z));
  }
};

class SplineTest : public DbModuleTest
{
protected:
  TestDatabase db{true};

  // Being in the database gives the spline an object id, which the erasure checks and the R12 save
  // work through. A new spline holds two fit points, and later tests use that count as the sign of
  // an untouched spline.
  OdDbSplinePtr resident()
  {
    OdDbSplinePtr spline = OdDbSpline::createObject();
    db.add(spline.get());
    return spline;
  }
  // Degree 3 over four control points, clamped knots 0 .. 1.
  OdDbSplinePtr cubic(const OdGePoint3dArray& points, const OdGeDoubleArray& weights = OdGeDoubleArray())
  {
    OdDbSplinePtr spline = resident();
    // The eight knots fit four points of degree 3 (4 + 3 + 1), so callers have to pass exactly
    // four points. Giving weights is what makes the curve rational.
    spline->setNurbsData(3, !weights.isEmpty(), false, false, points, valuesOf({0, 0, 0, 0, 1, 1, 1, 1}), weights,
                         1e-10, 1e-9);
    return spline;
  }
  // Symmetric about x = 2. At parameter 0.5 the point is (P0 + 3 P1 + 3 P2 + P3) / 8 = (2, 1.5,
  // 0), a value the query test relies on.
  OdGePoint3dArray arch() { return pointsOf({{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}}); }

  // Writes and reads back through a memory filer; the read's result.
  OdResult dwgRoundTrip(OdDbSpline* from, OdDbSpline* to, OdDbDwgMemoryFiler& filer)
  {
    // The caller owns the filer, so it can pass one that tampers with the data or read the record
    // again afterwards. Without the rewind the read would begin behind the data just written.
    filer.setDatabase(db.database());
    from->writeDwgFields(&filer);
    filer.rewind();
    return to->readDwgFields(&filer);
  }
  std::string dxfOf(const OdDbSpline* spline, int version = 29)
  {
    TestFiling out = makeAsciiFiling(version);
    spline->writeDxfFields(out.filer.get());
    return groupList(out.bytes());
  }
  OdResult readDxf(OdDbSpline* spline, const std::string& groups)
  {
    // Adds the subclass marker in front and a 0 group behind, which gives the reader a group to
    // stop at.
    TestFiling in = asciiReading("100\nAcDbSpline\n" + groups + "  0\nEOF\n", 29);
    return spline->readDxfFields(in.filer.get());
  }
};

// An error handler that simply returns, so the geometry library carries on with the data it
// objected to.
void noError(OdResult) {}
}  // namespace

TEST_F(SplineTest, NewSplineIsTwoFitPointsAlongX)
{
  OdDbSplinePtr s = OdDbSpline::createObject();
  ASSERT_EQ(2, s->numFitPoints());
  OdGePoint3d p;
  ASSERT_EQ(eOk, s->getFitPointAt(1, p));
  EXPECT_EQ(OdGePoint3d(1, 0, 0), p);
  OdGeVector3d start, end;
  ASSERT_EQ(eOk, s->getFitTangents(start, end));
  EXPECT_EQ(OdGeVector3d(1, 0, 0), start);
  EXPECT_EQ(OdGeVector3d(1, 0, 0), end);
  EXPECT_EQ(1e-10, s->fitTolerance());
  EXPECT_TRUE(s->hasFitData());
  // Two fit points have the indices 0 and 1, so 2 is the first one past the end.
  EXPECT_EQ(eGeneralModelingFailure, s->getFitPointAt(2, p));
}

TEST_F(SplineTest, SetNurbsDataRefusesDataTheCurveCannotHold)
{
  struct Case
  {
    const char* what;
    int degree;
    OdGePoint3dArray points;
    OdGeDoubleArray knots;
    OdGeDoubleArray weights;
    OdResult code;
  };
  // The rows are built to break one rule at a time. Two points of degree 3 come with 2 + 3 + 1 = 6
  // knots and degree 0 with 4 + 0 + 1 = 5, so the knot count fits in both and cannot be the cause
  // of the refusal.
  const Case kCases[] = {
      {"good", 3, arch(), valuesOf({0, 0, 0, 0, 1, 1, 1, 1}), {}, eOk},
      {"fewer points than the degree needs", 3, pointsOf({{0, 0, 0}, {1, 1, 0}}), valuesOf({0, 0, 0, 0, 1, 1}), {},
       eGeneralModelingFailure},
      {"knots out of order", 3, arch(), valuesOf({0, 0, 0, 1, 0.5, 1, 1, 1}), {}, eGeneralModelingFailure},
      {"knot count", 3, arch(), valuesOf({0, 0, 0, 1, 1, 1}), {}, eGeneralModelingFailure},
      {"degree 0", 0, arch(), valuesOf({0, 1, 2, 3, 4}), {}, eGeneralModelingFailure},
      {"weight count", 3, arch(), valuesOf({0, 0, 0, 0, 1, 1, 1, 1}), valuesOf({1, 2}), eGeneralModelingFailure},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    OdDbSplinePtr s = resident();
    EXPECT_EQ(c.code, codeOf([&] {
                s->setNurbsData(c.degree, !c.weights.isEmpty(), false, false, c.points, c.knots, c.weights, 1e-10,
                                1e-9);
              }));
    // A refused set leaves the spline as it was.
    if (c.code != eOk) EXPECT_EQ(2, s->numFitPoints());
    else EXPECT_EQ(4, s->numControlPoints());
  }
}

TEST_F(SplineTest, DwgFilesControlDataOrFitDataAlone)
{
  // Control data, rational.
  OdDbSplinePtr rational = cubic(arch(), valuesOf({1, 2, 2, 1}));
  OdDbSplinePtr back = resident();
  OdStaticRxObject<OdDbDwgMemoryFiler> filer;
  ASSERT_EQ(eOk, dwgRoundTrip(rational.get(), back.get(), filer));
  // The spline read into began with two fit points; reading control data must clear them, or it
  // would hold both forms.
  EXPECT_EQ(0, back->numFitPoints());
  ASSERT_EQ(4, back->numControlPoints());
  EXPECT_TRUE(back->isRational());
  EXPECT_EQ(2.0, back->weightAt(1));
  // Four weights end at index 3. An index past them answers -1 and does not fail.
  EXPECT_EQ(-1.0, back->weightAt(4));
  OdGePoint3d p;
  back->getControlPointAt(2, p);
  EXPECT_EQ(OdGePoint3d(3, 2, 0), p);

  // Fit data: written alone (scenario 2), and a point equal to the one before is dropped.
  OdDbSplinePtr fit = resident();
  // The repeated point stays when set, so 4 are counted here and 3 after the round trip. The
  // tangent (0, 2, 0) comes back with unit length, and the zero end tangent stays zero, meaning
  // that none is given.
  fit->setFitData(pointsOf({{0, 0, 0}, {0, 0, 0}, {2, 1, 0}, {4, 0, 0}}), 3, 1e-10, OdGeVector3d(0, 2, 0),
                  OdGeVector3d());
  EXPECT_EQ(4, fit->numFitPoints());
  OdStaticRxObject<OdDbDwgMemoryFiler> fitFiler;
  OdDbSplinePtr fitBack = resident();
  ASSERT_EQ(eOk, dwgRoundTrip(fit.get(), fitBack.get(), fitFiler));
  fitFiler.rewind();
  OdDbSplinePtr probe = OdDbSpline::createObject();
  // The qualified call reads just the part of the record that belongs to the curve base class,
  // which leaves the filer at the spline's first own value. A separate spline takes this read so
  // that fitBack stays as it is for the checks below.
  probe->OdDbCurve::readDwgFields(&fitFiler);
  EXPECT_EQ(2, fitFiler.readInt16());  // scenario
  EXPECT_EQ(3, fitBack->numFitPoints());
  OdGeVector3d start, end;
  fitBack->getFitTangents(start, end);
  EXPECT_EQ(OdGeVector3d(0, 1, 0), start);
  EXPECT_TRUE(end.isZeroLength());
}

TEST_F(SplineTest, DwgReadingErasesTheSplineOnBadFitPointsOrCounts)
{
  struct Case
  {
    const char* what;
    bool fit;
    OdInt32 fromInt, toInt;
    double fromReal, toReal;
  };
  // 12345.0 is the x of the middle fit point and 3 the number of fit points; 4 and 8 are the
  // control point and knot counts of the cubic. The values of each row must match the data built
  // in the loop, or the tampering would not touch the record.
  const Case kCases[] = {
      {"a fit point 2e16 from the one before", true, 0, 0, 12345.0, 2e16},
      {"a fit point beyond 1e31", true, 0, 0, 12345.0, 2e31},
      {"a fit point count past the stream", true, 3, 0x7fffffff, 0.0, 0.0},
      {"a control point count past the stream", false, 4, 0x7fffffff, 0.0, 0.0},
      {"a negative knot count", false, 8, -5, 0.0, 0.0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    OdDbSplinePtr from = resident();
    if (c.fit) from->setFitData(pointsOf({{0, 0, 0}, {12345.0, 0, 0}, {12346.0, 1, 0}}), 3, 1e-10, {}, {});
    else from = cubic(arch());
    OdStaticRxObject<TamperingFiler> filer;
    filer.m_fromInt = c.fromInt;
    filer.m_toInt = c.toInt;
    filer.m_fromReal = c.fromReal;
    filer.m_toReal = c.toReal;
    OdDbSplinePtr back = resident();
    // The read both reports the erasure and carries it out, so the returned code and the state
    // behind the object id are checked.
    EXPECT_EQ(eObjectWasErased, dwgRoundTrip(from.get(), back.get(), filer));
    EXPECT_TRUE(back->objectId().isErased());
  }
}

TEST_F(SplineTest, DxfFlagsAndPlanarity)
{
  // 70 = 11: periodic and planar read; closed and periodic written after the closed test.
  OdDbSplinePtr s = resident();
  // 11 is 1 + 2 + 8. The last control point repeats the first, which the closed test needs, and
  // the 6 knots fit four points of degree 1 (4 + 1 + 1).
  ASSERT_EQ(eOk, readDxf(s.get(), " 70\n11\n 71\n1\n 72\n6\n 73\n4\n 40\n0\n 40\n0\n 40\n1\n 40\n2\n 40\n3\n 40\n3\n"
                                  " 10\n0\n 20\n0\n 30\n0\n 10\n1\n 20\n1\n 30\n0\n 10\n2\n 20\n0\n 30\n0\n"
                                  " 10\n0\n 20\n0\n 30\n0\n"));
  int degree = 0;
  bool rational = true, closed = true, periodic = false;
  OdGePoint3dArray points;
  OdGeDoubleArray knots, weights;
  double cpTol = 0.0, knotTol = 0.0;
  s->getNurbsData(degree, rational, closed, periodic, points, knots, weights, cpTol, knotTol);
  EXPECT_EQ(1, degree);
  EXPECT_FALSE(rational);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(periodic);
  // The record has no group 42 or 43, so both tolerances take their default.
  EXPECT_EQ(1e-7, cpTol);
  EXPECT_EQ(1e-7, knotTol);
  EXPECT_TRUE(s->isPlanar());
  std::string out = dxfOf(s.get());
  EXPECT_NE(std::string::npos, out.find("70=11 71=1 72=6 73=4 74=0 ")) << out;
  EXPECT_NE(std::string::npos, out.find("210=0.0 220=0.0 230=1.0 ")) << out;

  // Control points on one line: planar and linear, with the stored normal.
  OdDbSplinePtr line = cubic(pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}}));
  out = dxfOf(line.get());
  // 24 is 8 for planar plus 16 for linear.
  EXPECT_NE(std::string::npos, out.find("210=0.0 220=0.0 230=1.0 70=24 ")) << out;
  OdGePlane plane;
  // Starts at a value getPlane doesn't give, so a call that left it alone would show. The answers
  // used here are 0 for not planar, 1 for planar and 2 for linear.
  int planarity = -1;
  // Endless planes pass through a line, so there is no single one to return, although the
  // planarity is still reported.
  EXPECT_EQ(eDegenerateGeometry, line->getPlane(plane, planarity));
  EXPECT_EQ(2, planarity);

  // Fit points on one line, no tangents: linear too.
  OdDbSplinePtr straight = resident();
  straight->setFitData(pointsOf({{0, 0, 0}, {1, 1, 1}, {3, 3, 3}}), 3, 1e-10, OdGeVector3d(), OdGeVector3d());
  planarity = -1;
  EXPECT_EQ(eDegenerateGeometry, straight->getPlane(plane, planarity));
  EXPECT_EQ(2, planarity);

  // Not planar: no 210, no 8; getPlane answers 146.
  OdDbSplinePtr twisted = cubic(pointsOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}}));
  out = dxfOf(twisted.get());
  EXPECT_EQ(std::string::npos, out.find("210=")) << out;
  EXPECT_NE(std::string::npos, out.find("70=0 ")) << out;
  EXPECT_EQ(eNonCoplanarGeometry, twisted->getPlane(plane, planarity));
  EXPECT_EQ(0, planarity);

  // A closed rational curve: 1, 2 and 4.
  OdDbSplinePtr ring = cubic(pointsOf({{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {0, 0, 0}}), valuesOf({1, 2, 2, 1}));
  out = dxfOf(ring.get());
  // 15 is 1 + 2 + 4 + 8: closed, periodic, rational and planar. The weights follow their points
  // one by one, as the next check shows for the second point and its weight 2.
  EXPECT_NE(std::string::npos, out.find("70=15 ")) << out;
  EXPECT_NE(std::string::npos, out.find("10=1.0 20=2.0 30=0.0 41=2.0 ")) << out;

  // Planar in the XZ plane.
  OdDbSplinePtr upright = cubic(pointsOf({{0, 0, 0}, {1, 0, 2}, {3, 0, 2}, {4, 0, 0}}));
  EXPECT_EQ(eOk, upright->getPlane(plane, planarity));
  EXPECT_EQ(1, planarity);
  // Parallel and not equal, because the normal may point to either side of the plane.
  EXPECT_TRUE(plane.normal().isParallelTo(OdGeVector3d::kYAxis));
}

TEST_F(SplineTest, DxfReadingKeepsFitDataOnlyAndRefusesBadControlData)
{
  OdDbSplinePtr s = resident();
  // The record holds both forms, with control points at y = 9 far away from the fit points so that
  // the two cannot be mixed up. Of the four fit points the second repeats the first and is
  // dropped, which leaves three.
  ASSERT_EQ(eOk, readDxf(s.get(), " 70\n8\n 71\n3\n 72\n8\n 73\n4\n 74\n3\n 44\n0.001\n 12\n0\n 22\n2\n 32\n0\n"
                                  " 40\n0\n 40\n0\n 40\n0\n 40\n0\n 40\n1\n 40\n1\n 40\n1\n 40\n1\n"
                                  " 10\n9\n 20\n9\n 30\n0\n 10\n8\n 20\n9\n 30\n0\n 10\n7\n 20\n9\n 30\n0\n 10\n6\n 20\n9\n 30\n0\n"
                                  " 11\n0\n 21\n0\n 31\n0\n 11\n0\n 21\n0\n 31\n0\n 11\n2\n 21\n1\n 31\n0\n 11\n4\n 21\n0\n 31\n0\n"));
  EXPECT_EQ(3, s->numFitPoints());
  EXPECT_EQ(0.001, s->fitTolerance());
  OdGeVector3d start, end;
  s->getFitTangents(start, end);
  EXPECT_EQ(OdGeVector3d(0, 1, 0), start);
  OdGePoint3d first;
  s->getStartPoint(first);
  EXPECT_TRUE(first.isEqualTo(OdGePoint3d(0, 0, 0), OdGeTolerance{1e-9, 1e-9})) << first.x << " " << first.y;
  const std::string out = dxfOf(s.get());
  EXPECT_NE(std::string::npos, out.find("74=3 ")) << out;
  EXPECT_NE(std::string::npos, out.find("44=0.001 12=0.0 22=1.0 32=0.0 ")) << out;
  // No end tangent was read, so no group 13 is written; the start tangent goes out with unit
  // length, 22 = 1.0 for the 2 read.
  EXPECT_EQ(std::string::npos, out.find("13=")) << out;
  EXPECT_EQ(std::string::npos, out.find("10=9.0")) << out;

  struct Case { const char* what; const char* groups; };
  // As above, the knot counts fit (4 + 1 + 1 and 2 + 3 + 1), so the order of the knots and the
  // number of points alone decide.
  const Case kBad[] = {
      {"knots out of order", " 71\n1\n 40\n0\n 40\n0\n 40\n1\n 40\n0.5\n 40\n1\n 40\n1\n"
                             " 10\n0\n 20\n0\n 30\n0\n 10\n1\n 20\n0\n 30\n0\n 10\n2\n 20\n1\n 30\n0\n 10\n3\n 20\n0\n 30\n0\n"},
      {"too few control points", " 71\n3\n 40\n0\n 40\n0\n 40\n0\n 40\n0\n 40\n1\n 40\n1\n"
                                 " 10\n0\n 20\n0\n 30\n0\n 10\n1\n 20\n0\n 30\n0\n"},
  };
  for (const Case& c : kBad) {
    SCOPED_TRACE(c.what);
    OdDbSplinePtr bad = resident();
    EXPECT_EQ(eGeneralModelingFailure, readDxf(bad.get(), c.groups));
    // A refused read leaves the two fit points of a new spline in place.
    EXPECT_EQ(2, bad->numFitPoints());
  }
  // R12 files get nothing of a spline.
  EXPECT_EQ("", dxfOf(s.get(), 16));
}

TEST_F(SplineTest, CurveQueriesCheckTheParameterRange)
{
  OdDbSplinePtr s = cubic(arch());
  double start = -1.0, end = -1.0;
  ASSERT_EQ(eOk, s->getStartParam(start));
  ASSERT_EQ(eOk, s->getEndParam(end));
  EXPECT_EQ(0.0, start);
  EXPECT_EQ(1.0, end);
  OdGePoint3d p;
  // The range is strict: even 1e-9 beyond either end is refused.
  EXPECT_EQ(eInvalidInput, s->getPointAtParam(1.0 + 1e-9, p));
  EXPECT_EQ(eInvalidInput, s->getPointAtParam(-1e-9, p));
  ASSERT_EQ(eOk, s->getPointAtParam(0.5, p));
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(2, 1.5, 0)));
  double param = -1.0;
  ASSERT_EQ(eOk, s->getParamAtPoint(p, param));
  EXPECT_NEAR(0.5, param, 1e-9);
  EXPECT_EQ(eInvalidInput, s->getParamAtPoint(OdGePoint3d(2, 5, 0), param));
  double full = 0.0, beyond = 0.0, half = 0.0;
  ASSERT_EQ(eOk, s->getDistAtParam(1.0, full));
  // Distances treat the range differently from points: a parameter past the end counts as the end,
  // so 7.0 gives the full length.
  ASSERT_EQ(eOk, s->getDistAtParam(7.0, beyond));
  EXPECT_EQ(full, beyond);
  // The curve is longer than the straight line of 4 between its ends.
  EXPECT_GT(full, 4.0);
  ASSERT_EQ(eOk, s->getDistAtParam(0.5, half));
  // The geometry library measures the length along sample points.
  EXPECT_NEAR(full / 2, half, 0.01 * full);
  ASSERT_EQ(eOk, s->getParamAtDist(half, param));
  EXPECT_NEAR(0.5, param, 1e-6);
  OdGeVector3d d1, d2;
  ASSERT_EQ(eOk, s->getFirstDeriv(0.0, d1));
  // At the start of a clamped cubic over 0 to 1 the derivative is 3 (P1 - P0) = 3 (1, 2, 0).
  EXPECT_TRUE(d1.isEqualTo(OdGeVector3d(3, 6, 0)));
  ASSERT_EQ(eOk, s->getSecondDeriv(0.0, d2));
  EXPECT_EQ(eInvalidInput, s->getFirstDeriv(1.5, d1));

  // Reversed: the ends trade places, the planarity stays.
  s->reverseCurve();
  s->getStartPoint(p);
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(4, 0, 0)));
  EXPECT_TRUE(s->isPlanar());

  // Transformed: the curve moves and the plane is worked out anew.
  s->transformBy(OdGeMatrix3d::rotation(1.5707963267948966, OdGeVector3d::kXAxis));
  OdGePlane plane;
  int planarity = 0;
  ASSERT_EQ(eOk, s->getPlane(plane, planarity));
  EXPECT_TRUE(plane.normal().isParallelTo(OdGeVector3d::kYAxis));

  // An empty spline has no parameters.
  OdDbSplinePtr empty = resident();
  // Empty data is accepted and replaces the fit points, so the refusal comes later, from the
  // queries.
  empty->setNurbsData(3, false, false, false, OdGePoint3dArray(), OdGeDoubleArray(), OdGeDoubleArray(), 1e-10, 1e-9);
  EXPECT_EQ(eDegenerateGeometry, empty->getStartParam(start));
  EXPECT_EQ(eDegenerateGeometry, empty->getStartPoint(p));
}

TEST_F(SplineTest, SplitSortsSkipsRepeatsAndTheEnds)
{
  OdDbSplinePtr s = cubic(arch());
  // An unusual colour, so that the loop can tell whether the parts take over the entity's
  // properties.
  s->setColorIndex(3);
  struct Case { OdGeDoubleArray params; unsigned count; };
  const Case kCases[] = {
      {valuesOf({0.7, 0.2, 0.2, 0.0}), 3},
      {valuesOf({1.0 - 1e-12}), 1},
      {valuesOf({}), 1},
      {valuesOf({-3.0, 5.0}), 1},
  };
  for (const Case& c : kCases) {
    OdRxObjectPtrArray parts;
    ASSERT_EQ(eOk, s->getSplitCurves(c.params, parts));
    ASSERT_EQ(c.count, parts.size());
    // Carries the end of one part to the start of the next, measured on the uncut curve. The parts
    // must therefore join in order, from 0 at the first start to 1 at the last end, with no gap or
    // overlap.
    double previousEnd = 0.0;
    for (unsigned i = 0; i < parts.size(); ++i) {
      OdDbSplinePtr part = OdDbSpline::castFrom(parts[i].get());
      ASSERT_FALSE(part.isNull());
      EXPECT_EQ(3, part->colorIndex());
      OdGePoint3d start, end, expected;
      part->getStartPoint(start);
      part->getEndPoint(end);
      double param = 0.0;
      s->getParamAtPoint(start, param);
      EXPECT_NEAR(previousEnd, param, 1e-7) << i;
      s->getParamAtPoint(end, previousEnd);
    }
    EXPECT_NEAR(1.0, previousEnd, 1e-7);
  }
}

TEST_F(SplineTest, DrawsTheCurveAndWithSplframeItsClosedFrame)
{
  OdDbSplinePtr s = cubic(pointsOf({{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {0, 0, 0}}));
  {
    OdStaticRxObject<RecordingWorldDraw> draw;
    EXPECT_TRUE(s->subWorldDraw(&draw));
    ASSERT_EQ(1u, draw.log.size());
    EXPECT_EQ("nurbs", draw.log[0]);
  }
  db.database()->setSPLFRAME(true);
  OdStaticRxObject<RecordingWorldDraw> draw;
  EXPECT_TRUE(s->subWorldDraw(&draw));
  std::string all;
  for (const std::string& line : draw.log) all += line + "\n";
  // The frame has five points for four control points: the first is added again to close it, even
  // though the last control point already lies on it.
  EXPECT_NE(std::string::npos, all.find("polyline 5 (0,0,0) (1,2,0) (3,2,0) (0,0,0) (0,0,0)")) << all;
  db.database()->setSPLFRAME(false);
}

TEST_F(SplineTest, AuditRemovesCoincidentControlPointsAndKnotsOutOfOrder)
{
  OdDbSplinePtr good = cubic(arch());
  OdDbSplinePtr coincident = cubic(pointsOf({{1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}}));
  OdDbSplinePtr disordered = resident();
  disordered->setNurbsData(1, false, false, false, pointsOf({{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 0, 0}}),
                           valuesOf({0, 0, 0.3, 0.6, 1, 1}), OdGeDoubleArray(), 1e-10, 1e-9);
  {
    // Only a geometry library told to go on keeps knots 0, 0, 1, 0.5, 1, 1.
    OdDbSplineImpl* impl = static_cast<OdDbSplineImpl*>(OdDbObjectImpl::getImpl(disordered.get()));
    // The handler is a global of the geometry library. It is swapped just for the two knot changes
    // and then set back to the throwing one, so the audits below and later tests run with it.
    odGeErrorFunc = noError;
    // Raising this knot already breaks the order, as 1.0 then stands before 0.6, so the replaced
    // handler has to be in place from the first change on.
    impl->setKnotAt(2, 1.0);
    impl->setKnotAt(3, 0.5);
    odGeErrorFunc = odGeThrowError;
  }
  struct Case { OdDbSpline* spline; int errors; const char* text; };
  const Case kCases[] = {{good.get(), 0, ""},
                         {coincident.get(), 1, "Control points of spline are coincident"},
                         {disordered.get(), 1, "Knot vector of spline"}};
  // The pass without fixing must come first: it reports and leaves the splines alone, while the
  // fixing pass erases the two faulty ones.
  for (bool fix : {false, true}) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(c.text) + (fix ? " fixing" : ""));
      // A new info for each audit, so that the counts start from zero.
      OdDbAuditInfo info;
      info.setFixErrors(fix);
      c.spline->audit(&info);
      EXPECT_EQ(c.errors, info.numErrors());
      EXPECT_EQ(fix ? c.errors : 0, info.numFixes());
      EXPECT_EQ(fix && c.errors > 0, c.spline->objectId().isErased());
    }
  }
}

TEST_F(SplineTest, SavingAsR12ReplacesTheSplineByAPolylineOfItsSamples)
{
  OdDbSplinePtr s = cubic(arch());
  const OdDbObjectId id = s->objectId();
  // Saving as version 23 must leave the spline alone; just the later call with 16 replaces it.
  OdDbObjectImpl::getImpl(s.get())->prepareForSave(s.get(), 0, 23);
  EXPECT_FALSE(s->isErased());
  EXPECT_FALSE(OdDbSpline::castFrom(id.openObject().get()).isNull());
  // The copy is taken before the R12 save, since afterwards the id opens a polyline and the
  // curve's ends are still needed for comparison.
  OdDbSplinePtr kept = OdDbSpline::castFrom(s->clone().get());
  ASSERT_FALSE(kept.isNull());
  OdDbObjectImpl::getImpl(s.get())->prepareForSave(s.get(), 0, 16);
  OdDbObjectPtr replaced = id.openObject();
  ASSERT_FALSE(replaced.isNull());
  // Eight points a control-point span (R12SaveAccuracy), from the curve's start to its end.
  OdDb2dPolylinePtr polyline = OdDb2dPolyline::castFrom(replaced.get());
  ASSERT_FALSE(polyline.isNull());
  std::vector<OdGePoint3d> points;
  for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step()) {
    OdDb2dVertexPtr vertex = OdDb2dVertex::castFrom(it->entity().get());
    ASSERT_FALSE(vertex.isNull());
    points.push_back(polyline->vertexPosition(*vertex));
  }
  // Four control points make three spans, so 8 * 3 + 1 = 25 vertices, the one being the end point.
  EXPECT_EQ(size_t(8 * (kept->numControlPoints() - 1) + 1), points.size());
  OdGePoint3d start, end;
  ASSERT_EQ(eOk, kept->getStartPoint(start));
  ASSERT_EQ(eOk, kept->getEndPoint(end));
  ASSERT_FALSE(points.empty());
  EXPECT_LT(points.front().distanceTo(start), 1e-9);
  EXPECT_LT(points.back().distanceTo(end), 1e-9);
}

namespace
{
// Gives answers the spline itself would not: 42 lies outside its parameter range of 0 to 1, so
// seeing it proves that the extension was asked.
class FixedAnswers : public OdDbSplinePE
{
public:
  OdResult getParamAtPoint(const OdDbSpline*, const OdGePoint3d&, double& param) const override
  {
    param = 42.0;
    return eOk;
  }
  OdResult getArea(const OdDbSpline*, double& area) const override
  {
    area = 7.0;
    return eOk;
  }
};
}  // namespace

TEST_F(SplineTest, AnAttachedExtensionAnswersTheParameterOfAPointAndTheArea)
{
  ASSERT_NE(nullptr, OdDbSplinePE::desc());
  OdDbSplinePtr s = cubic(arch());
  double param = 0.0, area = 0.0;
  // Without the extension a point off the curve is refused; the same call succeeds once it is
  // attached.
  EXPECT_EQ(eInvalidInput, s->getParamAtPoint(OdGePoint3d(9, 9, 9), param));
  OdStaticRxObject<FixedAnswers> answers;
  // The extension hangs on the class and so applies to all splines, while the object lives in this
  // test's scope. It must be detached before the test returns, which is why the checks in between
  // use EXPECT, which does not leave the test early.
  OdDbSpline::desc()->attachExtension(OdDbSplinePE::desc(), &answers);
  EXPECT_EQ(eOk, s->getParamAtPoint(OdGePoint3d(9, 9, 9), param));
  EXPECT_EQ(eOk, s->getArea(area));
  OdDbSpline::desc()->detachExtension(OdDbSplinePE::desc());
  EXPECT_EQ(42.0, param);
  EXPECT_EQ(7.0, area);
}

TEST_F(SplineTest, EveryCutOfADwgRecordIsRefusedWithoutAReadPastItsEnd)
{
  for (bool fit : {false, true}) {
    SCOPED_TRACE(fit ? "fit data" : "control data");
    OdDbSplinePtr from = fit ? resident() : cubic(arch(), valuesOf({1, 2, 2, 1}));
    if (fit) from->setFitData(pointsOf({{0, 0, 0}, {1, 2, 0}, {4, 0, 0}}), 3, 1e-10, OdGeVector3d(1, 0, 0), {});
    OdStaticRxObject<OdDbDwgMemoryFiler> whole;
    whole.setDatabase(db.database());
    from->writeDwgFields(&whole);
    const std::vector<OdUInt8> bytes = whole.bytes();
    ASSERT_LT(40u, bytes.size());
    int refused = 0;
    // Tries each length from nothing up to one byte short of the whole record.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
      OdStaticRxObject<OdDbDwgMemoryFiler> part;
      part.setDatabase(db.database());
      part.writeBytes(bytes.data(), OdUInt32(cut));
      part.rewind();
      // A new spline for each cut, since a failed read may erase the one it was reading into.
      OdDbSplinePtr back = resident();
      OdResult code = eOk;
      // A cut record can be refused by a returned code or by a thrown error, and both count.
      try {
        code = back->readDwgFields(&part);
      } catch (const OdError& error) {
        code = error.code();
      }
      if (code != eOk) ++refused;
    }
    // Only a cut that ends inside the last item may still read (as a shorter value).
    EXPECT_GE(refused, int(bytes.size()) - 8);
  }
}

}  // namespace odDbSplineTestFile
}  // namespace
