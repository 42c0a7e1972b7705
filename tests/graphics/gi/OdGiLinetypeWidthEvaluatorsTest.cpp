// Tests of the width evaluators of wide polyline pieces.
#include <gtest/gtest.h>
#include <cmath>
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeCompositeCurve3d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGePolyline3d.h"
#include "graphics/gi/linetyper/OdGiLinetypeWidthEvaluators.h"
#include "runtime/OdError.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace
{
// Checks the vectors that width evaluators return for a place on a curve: half the width in
// length, pointing across the curve. Each test builds a small curve with easy numbers, gives an
// evaluator its widths and perhaps a transform, and compares the result of evaluate with a vector
// worked out by hand. Components are compared one by one within 1e-12, since rotations and
// divisions leave rounding errors. Indices outside the widths or the curves must end in
// eInvalidIndex.
void expectVector(const OdGeVector3d& expected, const OdGeVector3d& actual)
{
  EXPECT_NEAR(expected.x, actual.x, 1e-12);
  EXPECT_NEAR(expected.y, actual.y, 1e-12);
  EXPECT_NEAR(expected.z, actual.z, 1e-12);
}

TEST(WidthEvaluators, LineSegmentWidthRunsFromStartToEnd)
{
  const OdGeLineSeg3d segment(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  LineSegWidthEvaluator evaluator(1.0, 3.0, segment, nullptr);
  expectVector(OdGeVector3d(0, 0.5, 0), evaluator.evaluate(0.0, OdGePoint3d()));
  // The parameter runs from 0 to 1 over the segment: halfway, the width is 1 + 0.5 * (3 - 1) = 2,
  // so the half width is 1.
  expectVector(OdGeVector3d(0, 1.0, 0), evaluator.evaluate(0.5, OdGePoint3d()));
  expectVector(OdGeVector3d(0, 1.5, 0), evaluator.evaluate(1.0, OdGePoint3d()));
  // Under a transform the half width turns and grows with it.
  OdGeMatrix3d turn = OdGeMatrix3d::rotation(std::atan(1.0) * 2, OdGeVector3d::kZAxis);
  turn *= OdGeMatrix3d::scaling(2.0);
  LineSegWidthEvaluator turned(2.0, 2.0, segment, &turn);
  // The constant width 2 gives (0, 1, 0), which the scaling doubles to (0, 2, 0) and the quarter
  // turn takes to (-2, 0, 0).
  expectVector(OdGeVector3d(-2.0, 0, 0), turned.evaluate(0.25, OdGePoint3d()));
}

TEST(WidthEvaluators, ArcWidthsAreHeldToTheDiameter)
{
  const OdGeCircArc3d arc(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 1.0);
  CircArcWidthEvaluator evaluator(5.0, 5.0, arc, nullptr, 1.0);
  const OdGeVector3d h = evaluator.evaluate(0.3, OdGePoint3d(0, 1, 0));
  expectVector(OdGeVector3d(0, 1.0, 0), h);   // width 2: half width 1, away from the centre
  // The last argument is the length over which the width grows: at 2 of 4 it has reached 0.5, half
  // of which is 0.25.
  CircArcWidthEvaluator growing(0.0, 1.0, arc, nullptr, 4.0);
  expectVector(OdGeVector3d(0.25, 0, 0), growing.evaluate(2.0, OdGePoint3d(1, 0, 0)));
  // A moved arc: the point is mapped back before the radial is taken.
  const OdGeMatrix3d move = OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0));
  CircArcWidthEvaluator moved(2.0, 2.0, arc, &move, 1.0);
  // Mapped back, (9, 0, 0) is (-1, 0, 0) on the arc, so the radial points along -X.
  expectVector(OdGeVector3d(-1.0, 0, 0), moved.evaluate(0.0, OdGePoint3d(9, 0, 0)));
}

TEST(WidthEvaluators, ConstantWidthGrowsWithTheTransform)
{
  const OdGeVector3d normal = OdGeVector3d::kZAxis;
  const OdGePoint3d two[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)};
  OdGePolyline3d line(2, two);
  CurveWidthEvaluator plain(2.0, line, normal, nullptr);
  // The direction is tangent cross normal: X cross Z is -Y, the opposite side from the line
  // segment evaluator above.
  expectVector(OdGeVector3d(0, -1.0, 0), plain.evaluate(5.0, OdGePoint3d()));
  const OdGeMatrix3d twice = OdGeMatrix3d::scaling(2.0);
  CurveWidthEvaluator scaled(2.0, line, normal, &twice);
  EXPECT_NEAR(2.0, scaled.evaluate(5.0, OdGePoint3d()).length(), 1e-12);
  // A curve without a direction there collapses the stroke.
  const OdGePoint3d same[2] = {OdGePoint3d(1, 1, 0), OdGePoint3d(1, 1, 0)};
  OdGePolyline3d dot(2, same);
  CurveWidthEvaluator collapsed(2.0, dot, normal, nullptr);
  expectVector(OdGeVector3d(), collapsed.evaluate(0.0, OdGePoint3d()));
}

TEST(WidthEvaluators, PerVertexAndPerCurveWidthsAreRangeTested)
{
  const OdGeVector3d normal = OdGeVector3d::kZAxis;
  const OdGePoint3d three[3] = {OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(20, 0, 0)};
  OdGePolyline3d line(3, three);
  OdGeDoubleArray widths;
  widths.append(1.0);
  widths.append(4.0);
  widths.append(6.0);
  CurveVarWidthEvaluator evaluator(line, widths, normal, nullptr);
  // Widths are not interpolated here: 5 lies in the first segment, which takes entry 1, so the
  // half width is 4 / 2. The second segment takes entry 2.
  EXPECT_NEAR(2.0, evaluator.evaluate(5.0, OdGePoint3d()).length(), 1e-12);
  EXPECT_EQ(4.0, evaluator.width());
  EXPECT_NEAR(3.0, evaluator.evaluate(15.0, OdGePoint3d()).length(), 1e-12);
  OdGeDoubleArray shortWidths;
  shortWidths.append(1.0);
  CurveVarWidthEvaluator tooShort(line, shortWidths, normal, nullptr);
  // The first segment already needs entry 1, and this array ends at entry 0.
  EXPECT_EQ(eInvalidIndex, resultOf([&] { tooShort.evaluate(5.0, OdGePoint3d()); }));

  OdGeCurve3dSharedPtrArray curves;
  curves.append(std::make_shared<OdGeLineSeg3d>(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)));
  curves.append(std::make_shared<OdGeLineSeg3d>(OdGePoint3d(10, 0, 0), OdGePoint3d(10, 10, 0)));
  const OdGeCompositeCurve3d composite(curves);
  CompositeCurveWidthEvaluatorBase constant(2.0, composite, normal, nullptr);
  // The index chooses the curve to evaluate, here the one going up Y, and Y cross Z is +X.
  constant.m_currentIndex = 1;
  expectVector(OdGeVector3d(1.0, 0, 0), constant.evaluate(0.5, OdGePoint3d()));
  constant.m_currentIndex = 2;
  EXPECT_EQ(eInvalidIndex, resultOf([&] { constant.evaluate(0.5, OdGePoint3d()); }));
  CompositeCurveVarWidthEvaluator varying(composite, widths, normal, nullptr);
  varying.m_currentIndex = 1;
  EXPECT_EQ(4.0, varying.width());
  // The three widths allow indices 0 to 2, so 3 is the first one refused, even without an
  // evaluation.
  varying.m_currentIndex = 3;
  EXPECT_EQ(eInvalidIndex, resultOf([&] { varying.width(); }));
}
}  // namespace
