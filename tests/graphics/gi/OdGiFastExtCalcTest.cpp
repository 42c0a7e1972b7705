// Tests of the fast extents calculator.
#include <gtest/gtest.h>
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/gi/OdGiDrawableImpl.h"
#include "graphics/gi/OdGiFastExtCalc.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace
{
// Corners are compared with isEqualTo, which allows a tolerance. A failed ASSERT leaves only this
// helper, not the calling test.
void expectBox(const OdGiFastExtCalc& calc, const OdGePoint3d& minPoint, const OdGePoint3d& maxPoint)
{
  OdGeExtents3d box;
  calc.getExtents(box);
  ASSERT_TRUE(box.isValidExtents());
  EXPECT_TRUE(box.minPoint().isEqualTo(minPoint));
  EXPECT_TRUE(box.maxPoint().isEqualTo(maxPoint));
}

// A drawable that states its extents, then draws a circle far away.
class SelfMeasured : public OdGiDrawableImpl<>
{
public:
  OdUInt32 setAttributes(OdGiDrawableTraits*) const override { return 0; }
  bool worldDraw(OdGiWorldDraw* wd) const override
  {
    const OdGePoint3d corners[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1)};
    wd->geometry().setExtents(corners);
    // Were this circle counted, the box would reach 150 in x and y; the stated extents have to end
    // the measuring of this drawable first.
    wd->geometry().circle(OdGePoint3d(100, 100, 0), 50.0, OdGeVector3d::kZAxis);
    return true;
  }
};

// A drawable that draws the self-measured one nested, then a point of its own.
class Parent : public OdGiDrawableImpl<>
{
public:
  OdUInt32 setAttributes(OdGiDrawableTraits*) const override { return kDrawableIsCompoundObject; }
  bool worldDraw(OdGiWorldDraw* wd) const override
  {
    // The child comes first, so the point after it shows that the child's early stop doesn't carry
    // over to its parent.
    wd->geometry().draw(&m_child);
    const OdGePoint3d p(-3, -3, 0);
    wd->geometry().polygon(1, &p);
    return true;
  }
  OdStaticRxObject<SelfMeasured> m_child;
};

TEST(OdGiFastExtCalc, CollinearArcAddsItsThreePoints)
{
  OdGiFastExtCalc calc;
  // The three points lie on the line y = x, so no circle passes through them and the box has to
  // come from the points alone.
  calc.circularArc(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(2, 2, 0), kOdGiArcSimple);
  expectBox(calc, OdGePoint3d(0, 0, 0), OdGePoint3d(2, 2, 0));
  EXPECT_EQ(kOdGiForExtents, calc.regenType());
}

TEST(OdGiFastExtCalc, ThicknessRaisesTheCircleBox)
{
  OdGiFastExtCalc calc;
  // Set before the circle, since it acts on geometry that follows. The flat box from -1 to 1 is
  // extended by 5 along the normal, giving z from 0 to 5.
  calc.setThickness(5.0);
  calc.circle(OdGePoint3d(0, 0, 0), 1.0, OdGeVector3d::kZAxis);
  expectBox(calc, OdGePoint3d(-1, -1, 0), OdGePoint3d(1, 1, 5));
}

TEST(OdGiFastExtCalc, StatedExtentsStopTheDrawableButNotItsParent)
{
  OdGiFastExtCalc calc;
  OdStaticRxObject<Parent> parent;
  calc.draw(&parent);
  // The union of the child's stated box, (0, 0, 0) to (1, 1, 1), and the parent's own point (-3,
  // -3, 0).
  expectBox(calc, OdGePoint3d(-3, -3, 0), OdGePoint3d(1, 1, 1));
}

TEST(OdGiFastExtCalc, PushedTransformShiftsGeometryButNotWorldLines)
{
  OdGiFastExtCalc calc;
  // Moves the polygon's point from x = 1 to x = 11. The world line ignores the shift and keeps x =
  // 0; if it were moved too, the box would start at x = 10.
  calc.pushModelTransform(OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0)));
  const OdGePoint3d p(1, 0, 0);
  calc.polygon(1, &p);
  const OdGePoint3d line[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(0, 1, 0)};
  calc.worldLine(line);
  calc.popModelTransform();
  expectBox(calc, OdGePoint3d(0, 0, 0), OdGePoint3d(11, 1, 0));
}

TEST(OdGiFastExtCalc, InfiniteLinesLeaveTheExtentsEmpty)
{
  OdGiFastExtCalc calc;
  // Lines without an end have no finite box, so they are skipped and the extents stay invalid
  // rather than huge.
  calc.xline(OdGePoint3d(), OdGePoint3d(1, 0, 0));
  calc.ray(OdGePoint3d(), OdGePoint3d(1, 0, 0));
  OdGeExtents3d box;
  calc.getExtents(box);
  EXPECT_FALSE(box.isValidExtents());
}
}  // namespace
