// The region with which a view's selection queries a container's index: everything for extents
// that are not valid, nothing outside the view's depth or the window, the extents themselves
// when a window covers them, a box about the window, the field tightened to the extents, and
// the frustum through the window in perspective.
#include <gtest/gtest.h>
#include "graphics/gs/OdGsBaseVectorizeDevice.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsSelectionReactor.h"
#include "graphics/gs/OdSiSelectVisitor.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace
{
class PlainDevice : public OdGsBaseVectorizeDevice
{
protected:
  OdGsViewPtr createViewObject() override
  {
    auto view = OdRxObjectImpl<OdGsBaseVectorizeView>::createObject();
    return OdGsViewPtr(static_cast<OdGsView*>(view.get()));
  }
};

class GsSelectionShape : public ::testing::Test
{
protected:
  GraphicsKitScope m_kit;
  OdSmartPtr<PlainDevice> m_device = OdRxObjectImpl<PlainDevice>::createObject();
  OdGsBaseVectorizeView* m_view = nullptr;
  void SetUp() override
  {
    OdGsViewPtr view = m_device->createView();
    m_device->addView(view.get());
    m_view = static_cast<OdGsBaseVectorizeView*>(view.get());
    // 10 pixels a unit: a pixel is 0.1.
    m_view->setViewport(OdGsDeviceRectDouble(0, 0, 200, 100));
    m_view->setView(OdGePoint3d(0, 0, 10), OdGePoint3d(0, 0, 0), OdGeVector3d::kYAxis, 20, 10);
  }
  const OdSiShape* shape(const OdGeExtents3d& extents, std::vector<OdGePoint2d> points = {})
  {
    return m_view->selectionShape(extents, int(points.size()), points.empty() ? nullptr : points.data());
  }
  static bool isOverall(const OdSiShape* s) { return dynamic_cast<const OdSiOverallSpace*>(s) != nullptr; }
  static bool isNone(const OdSiShape* s) { return dynamic_cast<const OdSiNoSpace*>(s) != nullptr; }
};

const OdGeExtents3d kUnitSquare(OdGePoint3d(-1, -1, 0), OdGePoint3d(1, 1, 0));
const OdGeTolerance kShapeTol = {1e-10, 1e-10};

TEST_F(GsSelectionShape, EverythingForNoExtentsNothingOutsideTheDepth)
{
  EXPECT_TRUE(isOverall(shape(OdGeExtents3d(), {OdGePoint2d(0, 0), OdGePoint2d(1, 1)})));
  EXPECT_TRUE(isOverall(shape(OdGeExtents3d())));
  // In front of the front plane, behind the back plane.
  m_view->setEnableFrontClip(true);
  m_view->setFrontClip(1.0);
  EXPECT_TRUE(isNone(shape(OdGeExtents3d(OdGePoint3d(-1, -1, 2), OdGePoint3d(1, 1, 3)))));
  EXPECT_FALSE(isNone(shape(OdGeExtents3d(OdGePoint3d(-1, -1, 0), OdGePoint3d(1, 1, 3)))));
  m_view->setEnableBackClip(true);
  m_view->setBackClip(-1.0);
  EXPECT_TRUE(isNone(shape(OdGeExtents3d(OdGePoint3d(-1, -1, -3), OdGePoint3d(1, 1, -2)))));
  EXPECT_FALSE(isNone(shape(kUnitSquare)));
  // The back plane not behind the front one: nothing at all.
  m_view->setBackClip(1.0);
  EXPECT_TRUE(isNone(shape(kUnitSquare)));
  EXPECT_TRUE(isNone(shape(kUnitSquare, {OdGePoint2d(-5, -5), OdGePoint2d(5, 5)})));
}

TEST_F(GsSelectionShape, AParallelWindowCoversMeetsOrMissesTheExtents)
{
  // Covering: the box is the extents' own.
  const OdSiShape* covering = shape(kUnitSquare, {OdGePoint2d(-5, -5), OdGePoint2d(5, 5)});
  const auto* box = dynamic_cast<const OdSi::BBox*>(covering);
  ASSERT_NE(nullptr, box);
  EXPECT_TRUE(box->isBox());
  EXPECT_TRUE(box->minPoint().isEqualTo(kUnitSquare.minPoint()));
  EXPECT_TRUE(box->maxPoint().isEqualTo(kUnitSquare.maxPoint()));
  // Meeting: the window a pixel wider each way, at the extents' depth.
  box = dynamic_cast<const OdSi::BBox*>(shape(kUnitSquare, {OdGePoint2d(0, 0), OdGePoint2d(2, 0.5)}));
  ASSERT_NE(nullptr, box);
  EXPECT_TRUE(box->minPoint().isEqualTo(OdGePoint3d(-0.1, -0.1, 0)));
  EXPECT_TRUE(box->maxPoint().isEqualTo(OdGePoint3d(2.1, 0.6, 0)));
  EXPECT_TRUE(box->contains(OdGeExtents3d(OdGePoint3d(0.5, 0.2, 0), OdGePoint3d(0.6, 0.3, 0)), false, kShapeTol));
  EXPECT_FALSE(box->intersects(OdGeExtents3d(OdGePoint3d(-1, -1, 0), OdGePoint3d(-0.5, -0.5, 0)), false, kShapeTol));
  // Missing by more than the pixel.
  EXPECT_TRUE(isNone(shape(kUnitSquare, {OdGePoint2d(1.2, 1.2), OdGePoint2d(2, 2)})));
  EXPECT_FALSE(isNone(shape(kUnitSquare, {OdGePoint2d(1.05, 1.05), OdGePoint2d(2, 2)}))) << "within the pixel";
}

TEST_F(GsSelectionShape, WithoutPointsTheFieldTightenedToTheExtents)
{
  // The field is 20 x 10 about the target; extents reaching out of it on the left and below.
  const OdGeExtents3d wide(OdGePoint3d(-100, -50, -2), OdGePoint3d(1, 1, 3));
  const auto* box = dynamic_cast<const OdSi::BBox*>(shape(wide));
  ASSERT_NE(nullptr, box);
  EXPECT_TRUE(box->minPoint().isEqualTo(OdGePoint3d(-10, -5, -2)));
  EXPECT_TRUE(box->maxPoint().isEqualTo(OdGePoint3d(1, 1, 3)));
  // Inside the field: the extents themselves; apart from it: nothing.
  box = dynamic_cast<const OdSi::BBox*>(shape(kUnitSquare));
  ASSERT_NE(nullptr, box);
  EXPECT_TRUE(box->maxPoint().isEqualTo(kUnitSquare.maxPoint()));
  EXPECT_TRUE(isNone(shape(OdGeExtents3d(OdGePoint3d(30, 0, 0), OdGePoint3d(31, 1, 0)))));
}

TEST_F(GsSelectionShape, APerspectiveWindowGivesTheFrustumThroughIt)
{
  m_view->setView(OdGePoint3d(0, 0, 50), OdGePoint3d(0, 0, 0), OdGeVector3d::kYAxis, 20, 10, OdGsView::kPerspective);
  const double f = m_view->focalLength();
  ASSERT_GT(f, 1.0);
  // A line from the target to a point as far behind it as the eye is before it: its far end
  // shows at half its offset.
  const OdGeExtents3d line(OdGePoint3d(0, 0, -f), OdGePoint3d(4, 2, 0));
  const OdSiShape* atFarEnd = shape(line, {OdGePoint2d(1.9, 0.9), OdGePoint2d(2.1, 1.1)});
  ASSERT_NE(nullptr, atFarEnd);
  EXPECT_FALSE(isOverall(atFarEnd));
  EXPECT_FALSE(isNone(atFarEnd));
  EXPECT_TRUE(atFarEnd->intersects(OdGeExtents3d(OdGePoint3d(3.9, 1.9, -f - 0.1), OdGePoint3d(4.1, 2.1, -f + 0.1)), false, kShapeTol));
  EXPECT_FALSE(atFarEnd->intersects(OdGeExtents3d(OdGePoint3d(3.9, 1.9, -0.1), OdGePoint3d(4.1, 2.1, 0.1)), false, kShapeTol))
      << "where a parallel view would show the far end";
  // A window apart from what the line covers on the device.
  EXPECT_TRUE(isNone(shape(line, {OdGePoint2d(-3, -3), OdGePoint2d(-2, -2)})));
  // The whole field holds the line: everything.
  EXPECT_TRUE(isOverall(shape(line)));
}
}  // namespace

namespace
{
// A view that selects by playing the cache's metafiles, and a device that can update in part
// and counts its geometry passes.
class ReplayingView : public OdGsBaseVectorizeView
{
public:
  bool replaysMetafiles() const override { return true; }
};

class PartialDevice : public OdGsBaseVectorizeDevice
{
public:
  bool m_replaying = true;
  int m_geometryPasses = 0;
  bool supportPartialUpdate() const override { return true; }
  void updateGeometry() override
  {
    ++m_geometryPasses;
    OdGsBaseVectorizeDevice::updateGeometry();
  }

protected:
  OdGsViewPtr createViewObject() override
  {
    if (!m_replaying) return OdGsBaseVectorizeDevice::createViewObject();
    auto view = OdRxObjectImpl<ReplayingView>::createObject();
    return OdGsViewPtr(static_cast<OdGsView*>(view.get()));
  }
};

class NoReactor : public OdGsSelectionReactor
{
public:
  bool selected(const OdGiDrawableDesc&) override { return true; }
};

TEST(GsSelectionReplay, AReplayingViewThatIsNotValidHasTheGeometryPassRunFirst)
{
  GraphicsKitScope kit;
  for (const bool replaying : {true, false}) {
    SCOPED_TRACE(replaying ? "replaying view" : "base view");
    OdSmartPtr<PartialDevice> device = OdRxObjectImpl<PartialDevice>::createObject();
    device->m_replaying = replaying;
    OdGsViewPtr made = device->createView();
    device->addView(made.get());
    device->onSize(OdGsDeviceRect(0, 100, 200, 0));
    auto* view = static_cast<OdGsBaseVectorizeView*>(made.get());
    EXPECT_EQ(replaying, view->replaysMetafiles());
    EXPECT_EQ(replaying, OdSiSelectVisitor(view, nullptr, 0, 1).replaying());
    NoReactor reactor;
    const OdGePoint2d window[2] = {OdGePoint2d(10, 10), OdGePoint2d(20, 20)};
    ASSERT_FALSE(view->isValid());
    view->select(window, 2, &reactor, OdGiSelectProc::kCrossing);
    EXPECT_EQ(replaying ? 1 : 0, device->m_geometryPasses);
    device->update();
    ASSERT_TRUE(view->isValid());
    const int passes = device->m_geometryPasses;
    view->select(window, 2, &reactor, OdGiSelectProc::kCrossing);
    EXPECT_EQ(passes, device->m_geometryPasses) << "a valid view selects at once";
  }
}
}  // namespace
