// Points on 2D curves, and the 2D curve rows that fill them or return bound blocks.
#include <gtest/gtest.h>

#include "geometry/OdGeBoundBlock2d.h"
#include "geometry/OdGeCircArc2d.h"
#include "geometry/OdGeGlobals.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGePointOnCurve2d.h"
#include "tests/geometry/GeNotImplementedReport.h"

namespace {
// Checks that a 2D point on a curve holds only a borrowed curve and a parameter, and evaluates the
// curve anew at each request. Further tests cover the queries that report themselves as not
// implemented, and which state has already been changed when they do. Errors go through the global
// odGeErrorFunc, which throws under odGeThrowError; some tests swap in the recording handler,
// which notes the code and returns, to see the fallback result. The handler must be put back
// afterwards, because other checks expect a throw.
OdResult s_lastCode = eOk;
void recordingHandler(OdResult code) { s_lastCode = code; }
}  // namespace

TEST(OdGePointOnCurve2d, EvaluatesTheBorrowedCurveEveryTime)
{
  OdGePointOnCurve2d p;
  EXPECT_EQ(OdGe::kPointOnCurve2d, p.type());
  EXPECT_TRUE(p.isKindOf(OdGe::kPointEnt2d));
  EXPECT_EQ(nullptr, p.curve());
  EXPECT_EQ(0.0, p.parameter());
  try {
    // Without a curve there is nothing to evaluate, and the failure must carry this exact code, so
    // the exception is caught and inspected.
    p.point();
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(eNotInitializedYet, e.code());
  }
  odGeErrorFunc = recordingHandler;
  EXPECT_TRUE(p.point(2.0).isEqualTo(OdGePoint2d()));  // origin, and the parameter is kept
  odGeErrorFunc = odGeThrowError;
  EXPECT_EQ(eNotInitializedYet, s_lastCode);
  EXPECT_EQ(2.0, p.parameter());

  // Since p only points at the segment, the segment has to outlive p and its copies.
  OdGeLineSeg2d seg(OdGePoint2d(0, 0), OdGePoint2d(4, 2));
  p.setCurve(seg).setParameter(0.5);
  EXPECT_TRUE(p.point().isEqualTo(OdGePoint2d(2, 1)));
  EXPECT_TRUE(OdGePoint2d(p).isEqualTo(OdGePoint2d(2, 1)));
  seg.set(OdGePoint2d(0, 0), OdGePoint2d(8, 0));  // nothing is cached
  EXPECT_TRUE(p.point().isEqualTo(OdGePoint2d(4, 0)));

  // Copies and in-place assignment share the curve.
  OdGePointOnCurve2d q(p);
  EXPECT_EQ(&seg, static_cast<const void*>(q.curve()));
  OdGePointOnCurve2d r;
  const OdGeEntity2dImpl* before = OdGeEntity2d::getImpl(&r);
  r = p;
  // Assignment fills the existing implementation object instead of replacing it, so pointers to it
  // stay valid.
  EXPECT_EQ(before, OdGeEntity2d::getImpl(&r));
  EXPECT_TRUE(r == p);
  // Parameters are compared within a tolerance: 1e-11 passes, a difference of 0.1 does not.
  EXPECT_TRUE(r.isEqualTo(OdGePointOnCurve2d(seg, 0.5 + 1e-11)));
  EXPECT_FALSE(r.isEqualTo(OdGePointOnCurve2d(seg, 0.6)));
  const OdGeLineSeg2d other(OdGePoint2d(0, 0), OdGePoint2d(8, 1));
  EXPECT_FALSE(r.isEqualTo(OdGePointOnCurve2d(other, 0.5)));
}

TEST(OdGePointOnCurve2d, DerivativesAndCurvatureAreNotProvided)
{
  const OdGeCircArc2d circle(OdGePoint2d(), 1.0);
  OdGePointOnCurve2d p(circle, 0.25);
  EXPECT_EQ(geNotImplementedText("OdGePointOnCurve2dImpl::deriv", "kPointOnCurve2d"),
            geNotImplementedTail([&] { p.deriv(1); }));
  // The report names deriv, which shows that isSingular gets its answer through it.
  EXPECT_EQ(geNotImplementedText("OdGePointOnCurve2dImpl::deriv", "kPointOnCurve2d"),
            geNotImplementedTail([&] { p.isSingular(); }));
  EXPECT_EQ(geNotImplementedText("OdGePointOnCurve2dImpl::curvature", "kPointOnCurve2d"),
            geNotImplementedTail([&] { p.curvature(0.5); }));
  EXPECT_EQ(0.5, p.parameter());  // stored before the report
  EXPECT_EQ(geNotImplementedText("OdGePointOnCurve2dImpl::deriv", "kPointOnCurve2d"),
            geNotImplementedTail([&] { p.deriv(2, 0.75); }));
  EXPECT_EQ(0.75, p.parameter());
}

TEST(OdGeCurve2dRows, PointsOnCurvesAreBoundBeforeTheCurveAnswers)
{
  const OdGeCircArc2d arc(OdGePoint2d(), 1.0);
  const OdGeLineSeg2d seg(OdGePoint2d(3, 0), OdGePoint2d(4, 0));
  OdGePointOnCurve2d onArc, onSeg;
  const OdGeInterval range(0.0, 1.0);
  struct Case { const char* method; std::string tail; };
  // The calls run in the order written while the array is being built, so both points are already
  // bound when the loop below compares the texts.
  const Case cases[] = {
    {"OdGeCurve2dImpl::getClosestPointTo", geNotImplementedTail([&] { arc.getClosestPointTo(OdGePoint2d(5, 0), onArc); })},
    {"OdGeCurve2dImpl::getClosestPointTo", geNotImplementedTail([&] { arc.getClosestPointTo(seg, onArc, onSeg); })},
    {"OdGeCurve2dImpl::getNormalPoint", geNotImplementedTail([&] { arc.getNormalPoint(OdGePoint2d(5, 0), onArc); })},
    {"OdGeCurve2dImpl::getLocalClosestPoints", geNotImplementedTail([&] { arc.getLocalClosestPoints(OdGePoint2d(), onArc); })},
    {"OdGeCurve2dImpl::getLocalClosestPoints",
     geNotImplementedTail([&] { arc.getLocalClosestPoints(seg, onArc, onSeg, &range, &range); })},
    {"OdGeCurve2dImpl::boundBlock", geNotImplementedTail([&] { arc.boundBlock(); })},
    {"OdGeCurve2dImpl::boundBlock", geNotImplementedTail([&] { arc.boundBlock(range); })},
    {"OdGeCurve2dImpl::orthoBoundBlock", geNotImplementedTail([&] { arc.orthoBoundBlock(); })},
    {"OdGeCurve2dImpl::orthoBoundBlock", geNotImplementedTail([&] { arc.orthoBoundBlock(range); })},
  };
  // The method names belong to the base curve class, while the reported type is that of the arc
  // the call was made on.
  for (const Case& c : cases) EXPECT_EQ(geNotImplementedText(c.method, "kCircArc2d"), c.tail);
  // Bound even though the curve then failed.
  EXPECT_EQ(&arc, static_cast<const void*>(onArc.curve()));
  EXPECT_EQ(&seg, static_cast<const void*>(onSeg.curve()));

  // With a handler that returns, the bound blocks are the default box.
  odGeErrorFunc = recordingHandler;
  // The segment's call fails as well, but with no throw it has to return a value.
  const OdGeBoundBlock2d block = seg.orthoBoundBlock();
  odGeErrorFunc = odGeThrowError;
  EXPECT_TRUE(block == OdGeBoundBlock2d());
}
