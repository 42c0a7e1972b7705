// The ellipse: radius ratio range, angle and parameter conversions, the sweep rules of its
// parameter setters, curve queries, drawing, DXF reading of bad values and the audit.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <limits>
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/entities/OdDbEllipse.h"
#include "database/entities/OdDbEllipseImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/support/RecordingGiDraw.h"
#include "tests/support/TestMath.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbEllipseTestFile {

namespace
{

// Exercises the ellipse through its public setters and queries, and through its implementation
// object where a test needs values the setters refuse. The helper makes an ellipse at the origin
// with the major axis (2, 0, 0), so a ratio of 0.5 gives a minor axis of length 1. Setters report
// bad input by throwing, which codeOf turns into a result code, while curve queries return their
// code directly. Start and end are held as parameters, which differ from true angles unless the
// ratio is 1, and many of the expected numbers come from that difference.
class EllipseTest : public DbModuleTest
{
protected:
  OdDbEllipsePtr ellipse(double ratio, double start = 0.0, double end = 2 * kPi)
  {
    OdDbEllipsePtr made = OdDbEllipse::createObject();
    made->set(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(2, 0, 0), ratio, start, end);
    return made;
  }
};

// Turns a thrown OdError into its code and gives eOk when nothing is thrown. A result that the
// call merely returns is dropped, and exceptions of other types pass through.
OdResult codeOf(const std::function<void()>& call)
{
  try {
    call();
  } catch (const OdError& error) {
    return error.code();
  }
  return eOk;
}

// The ratio may exceed 1 by 1e-10 but not by 2e-10, and may go down to 1e-6. The same limits are
// checked through setRadiusRatio and through set, since both take a ratio from the caller.
TEST_F(EllipseTest, RadiusRatioRange)
{
  struct Case { double ratio; OdResult code; };
  const Case kCases[] = {{1.0000000001, eOk}, {1.0000000002, eInvalidInput}, {1e-6, eOk}, {9.9e-7, eInvalidInput}};
  for (const Case& c : kCases) {
    OdDbEllipsePtr e = ellipse(0.5);
    EXPECT_EQ(c.code, codeOf([&] { e->setRadiusRatio(c.ratio); })) << c.ratio;
    EXPECT_EQ(c.code, codeOf([&] { ellipse(c.ratio); })) << c.ratio;
  }
  OdDbEllipsePtr e = ellipse(0.5);
  EXPECT_EQ(0.5, e->radiusRatio());
  EXPECT_TRUE(e->minorAxis().isEqualTo(OdGeVector3d(0, 1, 0)));
  // The axis must lie in the plane of the normal.
  EXPECT_EQ(eInvalidInput, codeOf([&] { e->set(OdGePoint3d(), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 1), 0.5); }));
  // A zero normal defines no plane, so it is refused as well.
  EXPECT_EQ(eInvalidInput, codeOf([&] { e->set(OdGePoint3d(), OdGeVector3d(0, 0, 0), OdGeVector3d(1, 0, 0), 0.5); }));
}

TEST_F(EllipseTest, AnglesAndParameters)
{
  OdDbEllipsePtr e = ellipse(0.5);
  EXPECT_NEAR(kPi / 2, e->angleAtParam(kPi / 2), 1e-12);
  // At parameter pi/4 the point is (2 cos, 1 sin) of pi/4, so the tangent of its angle is 0.5, the
  // ratio. The next line goes the same way back.
  EXPECT_NEAR(std::atan(0.5), e->angleAtParam(kPi / 4), 1e-12);
  EXPECT_NEAR(kPi / 4, e->paramAtAngle(std::atan(0.5)), 1e-12);
  // A full turn stays 2pi and does not fold to 0; otherwise the end of a closed ellipse would meet
  // its start.
  EXPECT_EQ(2 * kPi, e->angleAtParam(2 * kPi));
  // Angles within 1e-7 of each other make a full ellipse.
  OdDbEllipsePtr full = ellipse(0.5, 1.0, 1.00000005);
  double start = -1.0, end = -1.0;
  full->getStartParam(start);
  full->getEndParam(end);
  // The full ellipse runs from 0, not from the start of 1.0 that was given.
  EXPECT_EQ(0.0, start);
  EXPECT_NEAR(2 * kPi, end, 1e-12);
  EXPECT_TRUE(full->isClosed());
  EXPECT_TRUE(full->isPeriodic());

  OdDbEllipsePtr arc = ellipse(0.5, 0.0, 6.0);
  arc->setEndParam(6.0);
  arc->setStartParam(7.0);
  arc->getStartParam(start);
  // A start of 7 lies past the end at 6, so it is taken back one turn to about 0.717.
  EXPECT_NEAR(7.0 - 2 * kPi, start, 1e-12);
  arc->setStartParam(-10.0);
  arc->getStartParam(start);
  arc->getEndParam(end);
  // From -10 to 6 is a distance of 16, more than two turns; the sweep that remains is 16 less 4pi,
  // about 3.43.
  EXPECT_NEAR(std::fmod(16.0, 2 * kPi), end - start, 1e-12);
  // A start parameter of -pi/2 reads as the angle 3 pi/2.
  arc->setStartParam(-kPi / 2);
  EXPECT_NEAR(3 * kPi / 2, arc->startAngle(), 1e-12);
  EXPECT_LE(arc->startAngle(), arc->endAngle());
  // The angle setter refuses an end within 1e-7 of the start, whereas set turned such a pair into
  // a full ellipse above.
  EXPECT_EQ(eInvalidInput, codeOf([&] { arc->setEndAngle(arc->startAngle() + 5e-8); }));
}

// Parameters and angles as far as a double goes are brought into range at once (the sweep within
// a turn, the start within a few turns of zero); ones that are not finite are refused by every
// setter and leave the ellipse as it was.
TEST_F(EllipseTest, ParametersOfAnyMagnitudeEndInRangeAndNotFiniteOnesAreRefused)
{
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  const double huge[][2] = {{0.0, 1e20}, {1e300, 2.0}, {-1e30, 0.5}, {1e15, -1e15}};
  for (const auto& h : huge) {
    SCOPED_TRACE(::testing::Message() << h[0] << " " << h[1]);
    // The first round uses the single setters, end before start, and the second hands the same
    // pair to set, so both ways in must bring the values into range.
    for (int setter = 0; setter < 2; ++setter) {
      OdDbEllipsePtr e = ellipse(0.5);
      if (setter == 0) {
        e->setEndParam(h[1]);
        e->setStartParam(h[0]);
      } else {
        e->set(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(2, 0, 0), 0.5, h[0], h[1]);
      }
      double start = 0.0, end = 0.0;
      e->getStartParam(start);
      e->getEndParam(end);
      EXPECT_LE(std::fabs(start), 64 * 2 * kPi);
      EXPECT_GE(end - start, 0.0);
      EXPECT_LE(end - start, 2 * kPi + 1e-9);
    }
  }
  OdDbEllipsePtr e = ellipse(0.5, 1.0, 2.0);
  for (double bad : {inf, -inf, nan}) {
    EXPECT_EQ(eInvalidInput, codeOf([&] { e->setStartParam(bad); })) << bad;
    EXPECT_EQ(eInvalidInput, codeOf([&] { e->setEndParam(bad); })) << bad;
    EXPECT_EQ(eInvalidInput, codeOf([&] { e->setStartAngle(bad); })) << bad;
    EXPECT_EQ(eInvalidInput, codeOf([&] { e->setEndAngle(bad); })) << bad;
    EXPECT_EQ(eInvalidInput, codeOf([&] { ellipse(0.5, 0.0, bad); })) << bad;
  }
  // Five refused calls for each bad value must not have touched the range of 1 to 2.
  EXPECT_NEAR(1.0, e->startAngle(), 1e-12);
  EXPECT_NEAR(2.0, e->endAngle(), 1e-12);
}

TEST_F(EllipseTest, CurveQueries)
{
  OdDbEllipsePtr e = ellipse(0.5, 0.0, kPi);
  OdGePoint3d point;
  EXPECT_EQ(eOk, e->getPointAtParam(kPi / 2, point));
  EXPECT_TRUE(point.isEqualTo(OdGePoint3d(0, 1, 0)));
  double param = 0.0;
  EXPECT_EQ(eOk, e->getParamAtPoint(OdGePoint3d(0, 1, 0), param));
  EXPECT_NEAR(kPi / 2, param, 1e-9);
  // (0, -1, 0) is on the full ellipse, but at 3pi/2, outside this half. (0, 3, 0) lies in a valid
  // direction but off the curve, and unlike a circle the ellipse refuses it.
  EXPECT_EQ(eInvalidInput, e->getParamAtPoint(OdGePoint3d(0, -1, 0), param));
  EXPECT_EQ(eInvalidInput, e->getParamAtPoint(OdGePoint3d(0, 3, 0), param));
  OdGeVector3d deriv;
  EXPECT_EQ(eOk, e->getFirstDeriv(0.0, deriv));
  EXPECT_TRUE(deriv.isEqualTo(OdGeVector3d(0, 1, 0)));
  EXPECT_EQ(eOk, e->getSecondDeriv(0.0, deriv));
  // The second derivative at 0 is the major axis reversed, just as the first is the minor axis.
  EXPECT_TRUE(deriv.isEqualTo(OdGeVector3d(-2, 0, 0)));
  double dist = 0.0;
  EXPECT_EQ(eOk, e->getDistAtParam(10.0, dist));  // clamped to the end
  double half = 0.0;
  EXPECT_EQ(eOk, e->getDistAtParam(kPi / 2, half));
  // The half ellipse is symmetric about pi/2, so half its length lies there. The tolerance is
  // wider because the length of an ellipse has no closed form.
  EXPECT_NEAR(dist / 2, half, 1e-6);
  EXPECT_EQ(eOk, e->getParamAtDist(half, param));
  EXPECT_NEAR(kPi / 2, param, 1e-6);
  double area = 0.0;
  EXPECT_EQ(eOk, ellipse(0.5)->getArea(area));
  // Pi times the half axes 2 and 1.
  EXPECT_NEAR(2 * kPi, area, 1e-12);
}

TEST_F(EllipseTest, DrawsItsArc)
{
  OdStaticRxObject<RecordingWorldDraw> draw;
  EXPECT_TRUE(ellipse(0.5, 0.0, kPi)->subWorldDraw(&draw));
  ASSERT_EQ(1u, draw.log.size());
  EXPECT_EQ("ellipArc (0,0,0) major(2,0,0) minor(0,1,0) from0 to3.14159 type0", draw.log[0]);
}

TEST_F(EllipseTest, DxfReadingRefusesBadValuesAndR12GetsNoEllipseGroups)
{
  TestDatabase db(true);
  struct Case { const char* groups; OdResult code; };
  const Case kCases[] = {
      {"100\nAcDbEllipse\n 10\n1\n 20\n2\n 30\n0\n 11\n3\n 21\n0\n 31\n0\n 40\n0.25\n 41\n0\n 42\n1\n", eOk},
      {"100\nAcDbEllipse\n 10\n1\n 20\n2\n 30\n0\n 11\n0\n 21\n0\n 31\n0\n 40\n0.5\n", eInvalidInput},
      {"100\nAcDbEllipse\n 11\n1\n 21\n0\n 31\n0\n 40\n2\n", eInvalidInput},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.groups);
    OdDbEllipsePtr e = OdDbEllipse::createObject();
    db.add(e.get());
    TestFiling in = asciiReading(std::string(c.groups) + "  0\nEOF\n", 29);
    // Bad values surface as an exception, since codeOf sees nothing else. The second case has a
    // major axis of zero length and the third a ratio of 2.
    EXPECT_EQ(c.code, codeOf([&] { e->readDxfFields(in.filer.get()); }));
    if (c.code != eOk) continue;
    EXPECT_EQ(OdGePoint3d(1, 2, 0), e->center());
    EXPECT_TRUE(e->majorAxis().isEqualTo(OdGeVector3d(3, 0, 0)));
    EXPECT_NEAR(0.25, e->radiusRatio(), 1e-12);
  }
  OdDbEllipsePtr e = ellipse(0.5);
  db.add(e.get());
  TestFiling r12 = makeAsciiFiling(16);
  e->writeDxfFields(r12.filer.get());
  EXPECT_EQ(std::string::npos, r12.bytes().find("AcDbEllipse"));
  TestFiling modern = makeAsciiFiling(23);
  e->writeDxfFields(modern.filer.get());
  EXPECT_NE(std::string::npos, modern.bytes().find("AcDbEllipse"));
}

TEST_F(EllipseTest, AuditRepairsTheRatioAndRemovesDegenerateEllipses)
{
  TestDatabase db(true);
  struct Case { double ratio, start, end; int errors; bool erased; };
  const Case kCases[] = {
      {0.5, 0.0, 1.0, 0, false},
      {2.0, 0.0, 1.0, 1, false},  // the ratio becomes 1
      {0.5, 1.0, 1.0, 1, true},   // equal parameters
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.ratio);
    OdDbEllipsePtr e = ellipse(0.5);
    OdDbEllipseImpl* impl = static_cast<OdDbEllipseImpl*>(OdDbObjectImpl::getImpl(e.get()));
    // The implementation's setters take a ratio above 1 and equal parameters, which gives the
    // audit something to repair. With a major radius of 2, a ratio of 2.0 stores a minor radius of
    // 4.
    impl->setMinorRadius(impl->majorRadius() * c.ratio);
    impl->setAngles(c.start, c.end);
    const OdDbObjectId id = db.add(e.get());
    OdDbAuditInfo info;
    info.setFixErrors(true);
    const int before = info.numErrors();
    e->audit(&info);
    // The count is a lower bound: the audit may report more than the expected errors.
    EXPECT_LE(c.errors, info.numErrors() - before);
    EXPECT_EQ(c.erased, id.isErased());
    if (c.ratio > 1.0) {
      EXPECT_NEAR(1.0, e->radiusRatio(), 1e-12);
    }
  }
}

}  // namespace

}  // namespace odDbEllipseTestFile
}  // namespace
