// Tests of the selection stage: which primitives select their drawable in each mode, when the
// reactor is told, and the codes of bad selections.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include "geometry/OdGePoint2d.h"
#include "graphics/conveyor/OdGiConveyorEntryPoint.h"
#include "graphics/conveyor/vectorizer/OdGiBaseVectorizer.h"
#include "graphics/gi/selection/OdGiSelectProc.h"
#include "graphics/gi/selection/OdGiSelector.h"
#include "graphics/gs/OdGsSelectionReactor.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace select_test
{
// A context with one drawable descriptor the test owns.
class DescContext : public TestConveyorContext
{
public:
  // The tests reach into this descriptor directly: one links it to a parent, another clears its
  // nReserved between two rounds of primitives.
  OdGiDrawableDesc m_desc;
  // The override is const but has to hand out a pointer the stages can write through, hence the
  // cast. It is legal because the contexts in these tests are non-const objects.
  OdGiDrawableDesc* currentDrawableDesc() const override { return const_cast<OdGiDrawableDesc*>(&m_desc); }
};

class CountingReactor : public OdGsSelectionReactor
{
public:
  // Only the number of calls matters to the tests; the descriptor passed to selected() is not
  // looked at.
  int m_reports = 0;
  bool selected(const OdGiDrawableDesc&) override
  {
    ++m_reports;
    return true;
  }
};
}  // namespace select_test

using select_test::CountingReactor;
using select_test::DescContext;

// Takes each row of the table through the same steps: set the selection, emit one primitive, end
// the drawable, then read how many reports came.
TEST(SelectProc, EachModeSelectsWhatItShould)
{
  GraphicsKitScope kit;
  const std::vector<OdGePoint2d> window = {OdGePoint2d(0, 0), OdGePoint2d(10, 10)};
  const std::vector<OdGePoint2d> fence = {OdGePoint2d(0, 5), OdGePoint2d(10, 5)};
  // The left edge runs from (0, 0) to (5, 10), so at y = 9 it stands at x = 4.5. The segment from
  // x = 0.5 to 1 at that height is therefore inside the triangle's box but outside the triangle,
  // which tells a true polygon test from a box test.
  const std::vector<OdGePoint2d> triangle = {OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(5, 10)};
  enum Kind { kLine, kSquare, kXline };
  // Several rows differ in the mode alone. The segment from (-5, 5) to (5, 5) cuts the edge x = 0:
  // crossing mode selects it, window mode does not, because part of it lies outside.
  const struct
  {
    const char* name;
    int mode;
    // Not used by the kPoint row, which passes a single point of its own instead.
    std::vector<OdGePoint2d> shape;
    Kind kind;
    // For an xline the two points only fix an endless line: (20, 5) and (30, 5) are both right of
    // the window, yet the line y = 5 runs back through it.
    std::vector<OdGePoint3d> points;
    bool selected;
  } cases[] = {
      {"crossing, inside", OdGiSelectProc::kCrossing, window, kLine, {OdGePoint3d(2, 2, 0), OdGePoint3d(3, 3, 0)}, true},
      {"crossing, across an edge", OdGiSelectProc::kCrossing, window, kLine,
       {OdGePoint3d(-5, 5, 0), OdGePoint3d(5, 5, 0)}, true},
      {"crossing, along an edge", OdGiSelectProc::kCrossing, window, kLine,
       {OdGePoint3d(-5, 0, 0), OdGePoint3d(20, 0, 0)}, true},
      {"crossing, outside", OdGiSelectProc::kCrossing, window, kLine, {OdGePoint3d(20, 20, 0), OdGePoint3d(30, 20, 0)},
       false},
      {"crossing, a filled square around the window", OdGiSelectProc::kCrossing, window, kSquare,
       {OdGePoint3d(-5, -5, 0), OdGePoint3d(20, -5, 0), OdGePoint3d(20, 20, 0), OdGePoint3d(-5, 20, 0)}, true},
      {"point, on the line", OdGiSelectProc::kPoint, window, kLine, {OdGePoint3d(5, -5, 0), OdGePoint3d(5, 20, 0)},
       true},
      {"window, inside", OdGiSelectProc::kWindow, window, kLine, {OdGePoint3d(2, 2, 0), OdGePoint3d(3, 3, 0)}, true},
      {"window, across an edge", OdGiSelectProc::kWindow, window, kLine, {OdGePoint3d(-5, 5, 0), OdGePoint3d(5, 5, 0)},
       false},
      {"window, a square around it", OdGiSelectProc::kWindow, window, kSquare,
       {OdGePoint3d(-5, -5, 0), OdGePoint3d(20, -5, 0), OdGePoint3d(20, 20, 0), OdGePoint3d(-5, 20, 0)}, false},
      {"fence, across", OdGiSelectProc::kFence, fence, kLine, {OdGePoint3d(5, 0, 0), OdGePoint3d(5, 10, 0)}, true},
      {"fence, on one side (no closing edge, no inside)", OdGiSelectProc::kFence, fence, kLine,
       {OdGePoint3d(2, 6, 0), OdGePoint3d(8, 9, 0)}, false},
      {"window polygon, inside", OdGiSelectProc::kWPoly, triangle, kLine, {OdGePoint3d(4, 2, 0), OdGePoint3d(6, 2, 0)},
       true},
      {"window polygon, in its box but outside it", OdGiSelectProc::kWPoly, triangle, kLine,
       {OdGePoint3d(0.5, 9, 0), OdGePoint3d(1, 9, 0)}, false},
      {"crossing polygon, outside the triangle", OdGiSelectProc::kCPoly, triangle, kLine,
       {OdGePoint3d(0.5, 9, 0), OdGePoint3d(1, 9, 0)}, false},
      {"crossing, an xline behind the window", OdGiSelectProc::kCrossing, window, kXline,
       {OdGePoint3d(20, 5, 0), OdGePoint3d(30, 5, 0)}, true},
      {"window, an xline never", OdGiSelectProc::kWindow, window, kXline, {OdGePoint3d(2, 5, 0), OdGePoint3d(3, 5, 0)},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Stage, context and reactor are made anew for each row, so no mark in the descriptor and no
    // count carries over from the row before.
    OdGiSelectProcPtr proc = OdGiSelectProc::createObject();
    ASSERT_FALSE(proc.isNull());
    DescContext ctx;
    CountingReactor reactor;
    OdGiConveyorEntryPoint entry;
    proc->input().addSource(entry);
    proc->setDrawContext(&ctx);
    const std::vector<OdGePoint2d>& shape = c.shape;
    if (c.mode == OdGiSelectProc::kPoint) {
      // The vertical segment at x = 5 from y = -5 to 20 passes through this point.
      const OdGePoint2d p(5, 5);
      proc->setSelection(&p, 1, c.mode, &reactor);
    } else {
      proc->setSelection(shape.data(), OdInt32(shape.size()), c.mode, &reactor);
    }
    if (c.kind == kXline)
      entry.destination().emitXline(c.points[0], c.points[1]);
    else if (c.kind == kSquare)
      entry.destination().emitPolygon(OdInt32(c.points.size()), c.points.data());
    else
      entry.destination().emitPolyline(OdInt32(c.points.size()), c.points.data());
    // Window mode can judge a drawable only when all of its primitives have been seen, so the
    // count is read after the drawable has ended.
    proc->drawableEnded(0);
    EXPECT_EQ(c.selected ? 1 : 0, reactor.m_reports);
    // Ending the drawable again with nothing new emitted must not bring a second report. The bound
    // of 1 below suits rows that select and rows that do not.
    proc->drawableEnded(0);
    EXPECT_LE(reactor.m_reports, 1) << "told once";
    EXPECT_EQ(OdUInt32(reactor.m_reports), proc->reportCount()) << "counted by the stage";
    // Setting a selection starts reportCount() from 0 again, while the reactor's own m_reports
    // keeps its value.
    proc->setSelection(window.data(), 2, OdGiSelectProc::kCrossing, &reactor);
    EXPECT_EQ(0u, proc->reportCount()) << "counted anew for a new selection";
  }
}

TEST(SelectProc, ANestedDrawableOutsideTheWindowKeepsItsParentFromBeingSelected)
{
  GraphicsKitScope kit;
  OdGiSelectProcPtr proc = OdGiSelectProc::createObject();
  DescContext ctx;
  OdGiDrawableDesc parent;
  // The link must be there before the primitive is emitted, as the stage reaches the parent
  // through the current descriptor.
  ctx.m_desc.pParent = &parent;
  CountingReactor reactor;
  OdGiConveyorEntryPoint entry;
  proc->input().addSource(entry);
  proc->setDrawContext(&ctx);
  const OdGePoint2d window[2] = {OdGePoint2d(0, 0), OdGePoint2d(10, 10)};
  proc->setSelection(window, 2, OdGiSelectProc::kWindow, &reactor);
  // Starts inside the window and leaves it at x = 10, so the nested drawable is not wholly inside.
  const OdGePoint3d across[2] = {OdGePoint3d(5, 5, 0), OdGePoint3d(50, 5, 0)};
  entry.destination().emitPolyline(2, across);
  proc->drawableEnded(0);
  // One bit is tested rather than the whole value, so other marks in nReserved do not matter.
  EXPECT_NE(0u, parent.nReserved & OdGiSelectProc::kDescOutside);
  EXPECT_EQ(0, reactor.m_reports);
}

TEST(SelectProc, BadSelectionsGiveACode)
{
  GraphicsKitScope kit;
  OdGiSelectProcPtr proc = OdGiSelectProc::createObject();
  CountingReactor reactor;
  const OdGePoint2d p[2] = {OdGePoint2d(0, 0), OdGePoint2d(1, 1)};
  // 7 is not accepted as a mode; the points and their count would be fine for a window.
  EXPECT_EQ(eInvalidInput, resultOf([&] { proc->setSelection(p, 2, 7, &reactor); }));
  // A fence needs a segment, so one point is too few; two are accepted in the table of modes
  // above.
  EXPECT_EQ(eInvalidInput, resultOf([&] { proc->setSelection(p, 1, OdGiSelectProc::kFence, &reactor); }));
  // Two points enclose no area, so a polygon mode refuses them; the triangle's three are accepted
  // above.
  EXPECT_EQ(eInvalidInput, resultOf([&] { proc->setSelection(p, 2, OdGiSelectProc::kWPoly, &reactor); }));
  EXPECT_EQ(eInvalidInput, resultOf([&] { proc->setSelection(p, -1, OdGiSelectProc::kCrossing, &reactor); }));
  // The count of 2 promises points that a null pointer cannot give.
  EXPECT_EQ(eInvalidInput, resultOf([&] { proc->setSelection(nullptr, 2, OdGiSelectProc::kCrossing, &reactor); }));
  EXPECT_EQ(eInvalidInput, resultOf([&] { proc->setSelection(p, 0, OdGiSelectProc::kWindow, &reactor); }));
}

// The selector: any primitive selects the drawable, once; without a reactor nothing is told.
TEST(Selector, AnyPrimitiveReportsTheDrawableOnce)
{
  GraphicsKitScope kit;
  const OdGePoint3d p[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};
  // The lambdas hold p by reference, which is valid as p is declared first and outlives them. Even
  // a polygon of two points, which has no area, has to count as a primitive.
  const std::vector<std::pair<const char*, std::function<void(OdGiConveyorGeometry&)>>> primitives = {
      {"polyline", [&](OdGiConveyorGeometry& g) { g.emitPolyline(2, p); }},
      {"circle", [&](OdGiConveyorGeometry& g) { g.emitCircle(p[0], 1.0, OdGeVector3d::kZAxis); }},
      {"ray", [&](OdGiConveyorGeometry& g) { g.emitRay(p[0], p[1]); }},
      {"polygon", [&](OdGiConveyorGeometry& g) { g.emitPolygon(2, p); }},
  };
  for (const auto& primitive : primitives) {
    SCOPED_TRACE(primitive.first);
    OdGiSelectorPtr selector = OdGiSelector::createObject();
    ASSERT_FALSE(selector.isNull());
    DescContext ctx;
    CountingReactor reactor;
    OdGiConveyorEntryPoint entry;
    selector->input().addSource(entry);
    selector->setDrawContext(&ctx);
    primitive.second(entry.destination());
    EXPECT_EQ(0, reactor.m_reports) << "no reactor yet";
    // Clears whatever the round without a reactor left in the descriptor, so the count that
    // follows depends only on the two emissions below.
    ctx.m_desc.nReserved = 0;
    selector->setSelectionReactor(&reactor);
    // The selector reports while primitives are emitted, with no drawableEnded() call; the second
    // emission of the same drawable must add nothing.
    primitive.second(entry.destination());
    primitive.second(entry.destination());
    EXPECT_EQ(1, reactor.m_reports);
  }
  EXPECT_EQ(eExtendedError, resultOf([] { OdGiSelector::rxInit(); }));
}
