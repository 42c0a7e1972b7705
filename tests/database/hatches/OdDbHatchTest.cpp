// The hatch's loop type word, the edge type of boundary curves and the gradient weight; the
// loop words and edges of the sample drawings' hatches.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>
#include "database/hatches/OdDbHatch.h"
#include "database/hatches/OdDbHatchImpl.h"
#include "geometry/OdGeCircArc2d.h"
#include "geometry/OdGeEllipArc2d.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeNurbCurve2d.h"
#include "geometry/OdGePolyline2d.h"
#include "runtime/OdError.h"
#include "tests/database/entities/SampleDxfEntities.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/support/test_data.h"

namespace
{
const double kPi = 3.14159265358979323846;
class HatchTest : public DbModuleTest
{
};
}  // namespace

TEST(HatchLoop, TypeWordAccessorsReadTheirBitsAndThePolylineSetterTouchesOnlyItsOwn)
{
  OdDbHatchImpl::Loop loop;
  loop.m_loopType = 0x102;
  EXPECT_TRUE(loop.isPolyline());
  EXPECT_TRUE(loop.isDuplicate());
  EXPECT_FALSE(loop.isDerived() || loop.isTextbox() || loop.isNotClosed() || loop.isTextIsland());
  loop.setPolyline(false);
  EXPECT_EQ(0x100, loop.m_loopType);
  loop.setPolyline(true);
  EXPECT_EQ(0x102, loop.m_loopType);
  struct Bit { OdInt32 bit; bool (OdDbHatchImpl::Loop::*read)() const; };
  const Bit kBits[] = {{OdDbHatch::kDerived, &OdDbHatchImpl::Loop::isDerived},
                       {OdDbHatch::kTextbox, &OdDbHatchImpl::Loop::isTextbox},
                       {OdDbHatch::kNotClosed, &OdDbHatchImpl::Loop::isNotClosed},
                       {OdDbHatch::kTextIsland, &OdDbHatchImpl::Loop::isTextIsland},
                       {OdDbHatch::kDuplicate, &OdDbHatchImpl::Loop::isDuplicate},
                       {OdDbHatch::kPolyline, &OdDbHatchImpl::Loop::isPolyline}};
  for (const Bit& b : kBits) {
    SCOPED_TRACE(b.bit);
    loop.m_loopType = b.bit;
    EXPECT_TRUE((loop.*b.read)());
    loop.m_loopType = ~b.bit;
    EXPECT_FALSE((loop.*b.read)());
  }
}

TEST(HatchEdge, EachBoundaryCurveKindHasItsEdgeTypeAndOthersNone)
{
  OdGePoint2dArray points;
  points.append(OdGePoint2d(0, 0));
  points.append(OdGePoint2d(1, 1));
  points.append(OdGePoint2d(2, 0));
  EXPECT_EQ(1, odDbHatchEdgeType(OdGeLineSeg2d(OdGePoint2d(0, 0), OdGePoint2d(1, 0))));
  EXPECT_EQ(2, odDbHatchEdgeType(OdGeCircArc2d(OdGePoint2d(0, 0), 2.0)));
  EXPECT_EQ(3, odDbHatchEdgeType(OdGeEllipArc2d()));
  EXPECT_EQ(4, odDbHatchEdgeType(OdGeNurbCurve2d(OdGeEllipArc2d())));
  EXPECT_EQ(-1, odDbHatchEdgeType(OdGePolyline2d(points)));
  EXPECT_EQ(-1, odDbHatchEdgeType(OdGeLine2d(OdGePoint2d(0, 0), OdGeVector2d(1, 0))));
}

namespace
{
const OdGePoint2d kMin(-2, -1), kMax(6, 3);  // centre (2, 1), 8 wide, 4 high
double value(const OdGePoint2d& p, int kind, bool inverted = false, double angle = 0.0, double shift = 0.0)
{
  return odDbHatchGradientValue(kMin, kMax, p, kind, inverted, angle, shift);
}
}  // namespace

TEST(HatchGradient, PlainGradientsRunFromZeroToOneAcrossTheBox)
{
  struct Case { const char* name; int kind; OdGePoint2d zero, one; };
  const Case kCases[] = {
      {"linear: left side to right side", 4, OdGePoint2d(-2, 2), OdGePoint2d(6, 0)},
      {"vertical: top to bottom", 3, OdGePoint2d(0, 3), OdGePoint2d(5, -1)},
      {"round: half the larger side away to the centre", 1, OdGePoint2d(2, 5), OdGePoint2d(2, 1)},
      {"cylinder: sides to the middle", 5, OdGePoint2d(-2, 0), OdGePoint2d(2, 2)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(0.0, value(c.zero, c.kind), 1e-12);
    EXPECT_NEAR(1.0, value(c.one, c.kind), 1e-12);
    EXPECT_NEAR(1.0, value(c.zero, c.kind, true), 1e-12);
    EXPECT_NEAR(0.0, value(c.one, c.kind, true), 1e-12);
  }
  // The cylinder is the same on both sides of its middle.
  EXPECT_NEAR(value(OdGePoint2d(0, 0), 5), value(OdGePoint2d(4, 0), 5), 1e-12);
}

TEST(HatchGradient, AnAngleTurnsTheGradientAboutTheBoxCentre)
{
  const OdGePoint2d center(2, 1);
  const OdGePoint2d probes[] = {{-1, 0}, {0.5, 2.5}, {3, -0.5}, {5, 2}};
  for (int kind : {3, 4, 5}) {
    for (double angle : {0.3, 1.2, -2.0}) {
      for (const OdGePoint2d& p : probes) {
        SCOPED_TRACE(std::to_string(kind) + " " + std::to_string(angle));
        OdGePoint2d turned = p;
        turned.rotateBy(angle, center);
        EXPECT_NEAR(value(p, kind), value(turned, kind, false, angle), 1e-12);
      }
    }
  }
}

TEST(HatchGradient, NoPointGivesAValueOutsideZeroToOne)
{
  for (int kind = 1; kind <= 5; ++kind)
    for (double angle : {0.0, 0.7, kPi, 4.0})
      for (double shift : {0.0, 0.5, 1.0, -0.75})
        for (double x = -20; x <= 20; x += 2.5)
          for (double y = -15; y <= 15; y += 2.5)
            for (bool inverted : {false, true}) {
              const double g = value(OdGePoint2d(x, y), kind, inverted, angle, shift);
              ASSERT_TRUE(g >= 0.0 && g <= 1.0) << kind << " " << angle << " " << shift << " " << x << "," << y << " " << g;
            }
  // A box without area.
  for (int kind = 1; kind <= 5; ++kind) {
    const double g = odDbHatchGradientValue(OdGePoint2d(1, 1), OdGePoint2d(1, 1), OdGePoint2d(1, 1), kind, false, 0, 0);
    EXPECT_TRUE(g >= 0.0 && g <= 1.0) << kind;
  }
}

TEST(HatchGradient, AnUnknownKindIsInvalidInput)
{
  for (int kind : {0, 6, -1}) {
    SCOPED_TRACE(kind);
    try {
      value(OdGePoint2d(0, 0), kind);
      ADD_FAILURE() << "no error";
    } catch (const OdError& error) {
      EXPECT_EQ(eInvalidInput, error.code());
    }
  }
}

namespace
{
TEST_F(HatchTest, TheHatchAnswersAPredefinedGradientAndWeighsWithItsOwnAngleAndShift)
{
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  EXPECT_EQ(OdDbHatch::kPreDefinedGradient, hatch->gradientType());
  OdDbHatchImpl* impl = static_cast<OdDbHatchImpl*>(OdDbObjectImpl::getImpl(hatch.get()));
  impl->m_patternAngle = 0.5;
  impl->m_gradientShift = 0.25;
  const OdGePoint2d p(1, 2);
  EXPECT_EQ(value(p, 4, true, 0.5, 0.25), hatch->gradientValue(kMin, kMax, p, 4, true));
  EXPECT_NE(value(p, 4, true), hatch->gradientValue(kMin, kMax, p, 4, true));
}

namespace
{
// Walks the boundary loops of a hatch record's groups: each loop word against the form of
// the geometry after it, and each edge rebuilt as a curve against its edge type.
struct LoopWalk
{
  int loops = 0, polylineLoops = 0, edges = 0;
};

void walkLoops(const std::vector<DxfGroup>& groups, const std::string& where, LoopWalk& walk)
{
  size_t i = 0;
  auto at = [&](int code) { return i < groups.size() && groups[i].code == code; };
  auto number = [&](int code) {
    EXPECT_TRUE(at(code)) << where << ": group " << code << " expected at " << i;
    return i < groups.size() ? std::atof(groups[i++].value.c_str()) : 0.0;
  };
  while (i < groups.size() && !(groups[i].code == 100 && groups[i].value == "AcDbHatch")) ++i;
  while (i < groups.size() && groups[i].code != 91) ++i;
  if (i == groups.size()) return;
  const int loops = int(number(91));
  for (int l = 0; l < loops; ++l) {
    while (i < groups.size() && groups[i].code != 92) ++i;
    ASSERT_LT(i, groups.size()) << where << ": loop " << l << " missing";
    OdDbHatchImpl::Loop loop;
    loop.m_loopType = OdInt32(number(92));
    ++walk.loops;
    if (loop.isPolyline()) {
      // A polyline loop: the bulge flag, the closed flag and its vertices.
      ++walk.polylineLoops;
      number(72);
      number(73);
      EXPECT_TRUE(at(93)) << where;
      continue;
    }
    const int edges = int(number(93));
    for (int e = 0; e < edges; ++e) {
      const int kind = int(number(72));
      ++walk.edges;
      if (kind == OdDbHatch::kLine) {
        const double x0 = number(10), y0 = number(20), x1 = number(11), y1 = number(21);
        EXPECT_EQ(kind, odDbHatchEdgeType(OdGeLineSeg2d(OdGePoint2d(x0, y0), OdGePoint2d(x1, y1)))) << where;
      } else if (kind == OdDbHatch::kCirArc) {
        const double x = number(10), y = number(20), r = number(40);
        const double start = number(50) * kPi / 180.0, end = number(51) * kPi / 180.0;
        const OdGeCircArc2d arc(OdGePoint2d(x, y), r, start, end);
        EXPECT_EQ(kind, odDbHatchEdgeType(arc)) << where;
      } else {
        ADD_FAILURE() << where << ": edge type " << kind << " is not rebuilt by this test";
        return;
      }
    }
  }
}
}  // namespace

TEST(HatchSamples, LoopWordsMatchTheirGeometryAndEdgesTheirCurves)
{
  MC_REQUIRE_DATA();
  LoopWalk walk;
  const SampleDxfWalk seen = forEachSampleDxfEntity(
      [](const std::string& type) { return type == "HATCH"; },
      [&](const std::string& where, const std::string&, const std::string& text, int) {
        walkLoops(dxfGroupsOfText(text), where, walk);
      });
  EXPECT_GT(seen.records, 0);
  EXPECT_GT(walk.polylineLoops, 0);
  EXPECT_GT(walk.edges, 0);
  EXPECT_GT(walk.loops, walk.polylineLoops);
}

}  // namespace
