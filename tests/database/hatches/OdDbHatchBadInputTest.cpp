// Hatches of bad input: open and self-crossing loops, a spline edge without control points, a
// pattern line of zero dash length or zero spacing, a scale that would give a billion dashes and
// an unknown gradient name. Each gives a code or a bounded result, in bounded time.
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include "database/hatches/OdDbHatch.h"
#include "database/hatches/OdDbHatchImpl.h"
#include "database/objects/OdCmColor.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeNurbCurve2d.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/support/RecordingGiDraw.h"

// Named apart: the folder's tests build as one unit.
namespace hatch_bad_input_test
{
class HatchBadInputTest : public DbModuleTest
{
};

OdDbHatchImpl* implOf(const OdDbHatchPtr& hatch) { return static_cast<OdDbHatchImpl*>(OdDbObjectImpl::getImpl(hatch.get())); }

OdDbHatchPtr polygonHatch(std::initializer_list<OdGePoint2d> corners)
{
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  OdArray<OdGePoint2d> points;
  for (const OdGePoint2d& p : corners) points.push_back(p);
  hatch->appendLoop(OdDbHatch::kPolyline | OdDbHatch::kExternal, points, OdArray<double>());
  return hatch;
}

// One pattern line through (0, 0.5) with the offset and dashes given, in the hatch's own frame.
void setLine(const OdDbHatchPtr& hatch, const OdGeVector2d& offset, std::initializer_list<double> dashes)
{
  OdHatchPatternLine line;
  line.m_basePoint = OdGePoint2d(0, 0.5);
  line.m_offset = offset;
  for (double d : dashes) line.m_dashes.push_back(d);
  OdArray<OdHatchPatternLine> lines;
  lines.push_back(line);
  hatch->setPatternDefinition(OdDbHatch::kCustomDefined, OD_T("TEST"), 0.0, 1.0, lines, OdGePoint2d());
}

// Draws the hatch and answers the time taken in milliseconds.
double drawMilliseconds(const OdDbHatchPtr& hatch, int* polylines = nullptr)
{
  const auto start = std::chrono::steady_clock::now();
  OdStaticRxObject<RecordingWorldDraw> draw;
  hatch->worldDraw(&draw);
  if (polylines) {
    *polylines = 0;
    for (const std::string& line : draw.log) *polylines += line.compare(0, 8, "polyline") == 0;
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Hatches with lines one unit apart, then fills: at most maxLines dashes, each drawing in bounded
// time. Answers the evaluation's result.
OdResult strokedThenFilled(const OdDbHatchPtr& hatch, int maxLines)
{
  setLine(hatch, OdGeVector2d(0, 1), {});
  const OdResult result = hatch->evaluateHatch(true);
  EXPECT_LE(hatch->numHatchLines(), maxLines);
  EXPECT_LT(drawMilliseconds(hatch), 5000.0);
  hatch->setPattern(OdDbHatch::kPreDefined, OD_T("SOLID"));
  EXPECT_LT(drawMilliseconds(hatch), 5000.0);
  return result;
}

TEST_F(HatchBadInputTest, AnOpenLoopOfEdgesIsHatchedOrRefusedWithoutACrash)
{
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  OdArray<OdGeCurve2d*> edges;
  edges.push_back(new OdGeLineSeg2d(OdGePoint2d(0, 0), OdGePoint2d(10, 0)));
  edges.push_back(new OdGeLineSeg2d(OdGePoint2d(10, 0), OdGePoint2d(10, 10)));
  edges.push_back(new OdGeLineSeg2d(OdGePoint2d(10, 10), OdGePoint2d(0, 10)));  // the fourth side is missing
  ASSERT_EQ(eOk, hatch->appendLoop(OdDbHatch::kExternal, edges));
  const OdResult result = strokedThenFilled(hatch, 20);
  EXPECT_TRUE(result == eOk || result == eHatchIsTooDenseIgnoring || result == eInvalidInput) << int(result);
}

TEST_F(HatchBadInputTest, ABowTieLoopGivesDashesInsideItsBoxAndAFill)
{
  OdDbHatchPtr hatch = polygonHatch({OdGePoint2d(0, 0), OdGePoint2d(10, 10), OdGePoint2d(10, 0), OdGePoint2d(0, 10)});
  setLine(hatch, OdGeVector2d(0, 1), {});
  EXPECT_EQ(eOk, hatch->evaluateHatch(true));
  // Each line strictly between the bottom and the top but the one through the crossing meets
  // both triangles of the tie: two dashes each, at least.
  const int count = hatch->numHatchLines();
  EXPECT_GE(count, 16);
  EXPECT_LE(count, 40);
  // Every dash lies in one triangle: the left one ends where x reaches the nearer diagonal, the
  // right one starts there (its middle too, so no dash spans the gap between them).
  const auto inTie = [](const OdGePoint2d& p) {
    const double diagonal = std::min(p.y, 10 - p.y);
    return p.x >= -1e-6 && p.x <= 10 + 1e-6 && (p.x <= diagonal + 1e-6 || p.x >= 10 - diagonal - 1e-6);
  };
  for (int i = 0; i < count; ++i) {
    OdGePoint2d a, b;
    hatch->getHatchLineDataAt(i, a, b);
    for (const OdGePoint2d& p : {a, b, a + (b - a) * 0.5})
      EXPECT_TRUE(inTie(p)) << "dash " << i << " at " << p.x << "," << p.y;
  }
  hatch->setPattern(OdDbHatch::kPreDefined, OD_T("SOLID"));
  EXPECT_LT(drawMilliseconds(hatch), 5000.0);
  double area = -1.0;
  hatch->getArea(area);
  EXPECT_GE(area, 0.0);
}

TEST_F(HatchBadInputTest, ASplineEdgeWithoutControlPointsIsAcceptedOrRefusedAndNeverCrashes)
{
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  OdArray<OdGeCurve2d*> edges;
  edges.push_back(new OdGeLineSeg2d(OdGePoint2d(0, 0), OdGePoint2d(10, 0)));
  edges.push_back(new OdGeNurbCurve2d());
  edges.push_back(new OdGeLineSeg2d(OdGePoint2d(10, 10), OdGePoint2d(0, 0)));
  const OdResult appended = hatch->appendLoop(OdDbHatch::kExternal, edges);
  if (appended != eOk) {
    for (OdGeCurve2d* edge : edges) delete edge;
    EXPECT_EQ(0, hatch->numLoops());
    return;
  }
  strokedThenFilled(hatch, 20);
}

TEST_F(HatchBadInputTest, ZeroDashesAndZeroSpacingStayBounded)
{
  // A dash of length 0 is a dot: one per crossing of each line, ten lines.
  OdDbHatchPtr dots = polygonHatch({OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 10), OdGePoint2d(0, 10)});
  setLine(dots, OdGeVector2d(0, 1), {0.0});
  EXPECT_EQ(eOk, dots->evaluateHatch(true));
  EXPECT_LE(dots->numHatchLines(), 100000);
  EXPECT_LT(drawMilliseconds(dots), 5000.0);
  // Dashes of length 0 and gap 0: no progress along the line would be a hang.
  OdDbHatchPtr stuck = polygonHatch({OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 10), OdGePoint2d(0, 10)});
  setLine(stuck, OdGeVector2d(0, 1), {0.0, 0.0});
  stuck->evaluateHatch(true);
  EXPECT_LE(stuck->numHatchLines(), 100000);
  EXPECT_LT(drawMilliseconds(stuck), 5000.0);
  // A zero offset: every line is the same line; nothing or one line, never endless.
  OdDbHatchPtr flat = polygonHatch({OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 10), OdGePoint2d(0, 10)});
  setLine(flat, OdGeVector2d(0, 0), {});
  flat->evaluateHatch(true);
  EXPECT_LE(flat->numHatchLines(), 1);
  EXPECT_LT(drawMilliseconds(flat), 5000.0);
  // An offset along the line itself has no spacing across it either.
  OdDbHatchPtr along = polygonHatch({OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 10), OdGePoint2d(0, 10)});
  setLine(along, OdGeVector2d(3, 0), {});
  along->evaluateHatch(true);
  EXPECT_LE(along->numHatchLines(), 1);
  EXPECT_LT(drawMilliseconds(along), 5000.0);
}

TEST_F(HatchBadInputTest, AScaleForABillionDashesIsRefusedByTheLimitQuickly)
{
  // Lines 1e-8 apart over a square of side 10: a billion of them.
  OdDbHatchPtr hatch = polygonHatch({OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 10), OdGePoint2d(0, 10)});
  setLine(hatch, OdGeVector2d(0, 1e-8), {});
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(eHatchIsTooDenseIgnoring, hatch->evaluateHatch(true));
  EXPECT_EQ(0, hatch->numHatchLines());
  // The outline stands for the pattern: one closed polyline, not nothing.
  int polylines = -1;
  drawMilliseconds(hatch, &polylines);
  EXPECT_EQ(1, polylines);
  const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(took, 5000.0);
}

TEST_F(HatchBadInputTest, AnUnknownGradientNameIsKeptAndFillsWithTheFirstColour)
{
  OdDbHatchPtr hatch = polygonHatch({OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 10), OdGePoint2d(0, 10)});
  hatch->setHatchObjectType(OdDbHatch::kGradientObject);
  hatch->setGradient(OdDbHatch::kPreDefinedGradient, OD_T("NO_SUCH_GRADIENT"));
  OdCmColor colors[2];
  colors[0].setRGB(255, 0, 0);
  colors[1].setRGB(0, 0, 255);
  const double values[2] = {0.0, 1.0};
  hatch->setGradientColors(2, colors, values);
  EXPECT_TRUE(hatch->gradientName() == OD_T("NO_SUCH_GRADIENT"));
  int kind = -1;
  bool inverted = true;
  hatch->gradientKind(kind, inverted);
  EXPECT_EQ(0, kind);
  EXPECT_LT(drawMilliseconds(hatch), 5000.0);
  const OdDbHatchImpl* impl = implOf(hatch);
  ASSERT_FALSE(impl->m_fillColors.isEmpty());
  const OdCmEntityColor red(255, 0, 0);
  for (const OdCmEntityColor& c : impl->m_fillColors) EXPECT_EQ(red.color() & 0xFFFFFF, c.color() & 0xFFFFFF);
}

}  // namespace hatch_bad_input_test
