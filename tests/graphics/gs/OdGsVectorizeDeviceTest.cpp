// Tests of the vectorize device and view: view numbers, invalid rectangles, the camera and its
// matrices, and drawables drawn through the view into the device's output.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint2d.h"
#include "graphics/gi/OdGiDrawableImpl.h"
#include "graphics/gi/OdGiViewport.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "graphics/gs/OdGsBaseModule.h"
#include "graphics/gs/OdGsBaseVectorizeDevice.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace
{
// A device whose output is a recording sink; partial updates when asked.
class RecordingGsDevice : public OdGsBaseVectorizeDevice
{
public:
  // Calls pile up here across updates, so a test that counts the output of one later update clears
  // the list first or reads its last entry.
  RecordingSink m_sink;
  // Read at the moment the device asks, so a test can switch it on after construction; it has to
  // be set before the updates it should affect.
  bool m_partial = false;
  bool supportPartialUpdate() const override { return m_partial; }
  OdGiConveyorGeometry& destGeometry() override { return m_sink; }
};

// A polyline through its points, drawn in world coordinates.
class PolylineDrawable : public OdGiDrawableImpl<>
{
public:
  std::vector<OdGePoint3d> m_points;
  // Counts the calls of worldDraw, which tells a redraw from a skipped valid view without looking
  // at the sink. It is mutable because drawing is const.
  mutable int m_draws = 0;
  OdUInt32 setAttributes(OdGiDrawableTraits*) const override { return 0; }
  bool worldDraw(OdGiWorldDraw* wd) const override
  {
    ++m_draws;
    wd->geometry().polyline(OdInt32(m_points.size()), m_points.data(), nullptr, -1);
    // True says the drawing is complete in world coordinates, so no viewportDraw has to follow.
    return true;
  }
};

// Drawn per viewport: a line across the view in device pixels, and the viewport's answers.
class PerViewportDrawable : public OdGiDrawableImpl<>
{
public:
  mutable OdGePoint2d m_lowerLeft, m_upperRight;
  mutable bool m_validId = false;
  OdUInt32 setAttributes(OdGiDrawableTraits*) const override { return 0; }
  // False asks for viewportDraw to be called for the viewport. With true the fields below would
  // keep their initial values.
  bool worldDraw(OdGiWorldDraw*) const override { return false; }
  void viewportDraw(OdGiViewportDraw* vd) const override
  {
    vd->viewport().getViewportDcCorners(m_lowerLeft, m_upperRight);
    // Hands the context its own current sequence number back, which it has to recognise as valid.
    m_validId = vd->isValidId(vd->sequenceNumber());
    const OdGePoint3d pixels[2] = {OdGePoint3d(10, 20, 0), OdGePoint3d(30, 40, 0)};
    // Device coordinates bypass the camera, so (10, 20) and (30, 40) should reach the sink
    // unchanged, whatever view is set.
    vd->geometry().polylineDc(2, pixels);
  }
};

// Drawn per viewport: keeps where the viewport's camera stands and its pixel density at a point.
class DensityDrawable : public OdGiDrawableImpl<>
{
public:
  // Set by the test before an update. Changing it does not tell the view anything, so a view that
  // is already valid must be invalidated by hand before the new point is used.
  OdGePoint3d m_at;
  mutable OdGePoint3d m_camera;
  mutable OdGePoint2d m_density;
  OdUInt32 setAttributes(OdGiDrawableTraits*) const override { return 0; }
  bool worldDraw(OdGiWorldDraw*) const override { return false; }
  void viewportDraw(OdGiViewportDraw* vd) const override
  {
    m_camera = vd->viewport().getCameraLocation();
    vd->viewport().getNumPixelsInUnitSquare(m_at, m_density);
  }
};

// Drawn per viewport: keeps what the viewport tells of its camera, number, clipping, linetype
// scale and pixel.
class CameraQueryDrawable : public OdGiDrawableImpl<>
{
public:
  mutable OdGePoint3d m_target;
  mutable OdGeVector3d m_up, m_direction;
  mutable OdUInt32 m_viewportId = 0;
  mutable OdInt16 m_windowId = 0;
  mutable bool m_clipped = false, m_frontOn = false, m_backOn = false;
  mutable double m_front = 0.0, m_back = 0.0, m_linetypeScale = 0.0, m_subPixel = 0.0;
  OdUInt32 setAttributes(OdGiDrawableTraits*) const override { return 0; }
  bool worldDraw(OdGiWorldDraw*) const override { return false; }
  void viewportDraw(OdGiViewportDraw* vd) const override
  {
    const OdGiViewport& v = vd->viewport();
    m_target = v.getCameraTarget();
    m_up = v.getCameraUpVector();
    m_direction = v.viewDirection();
    m_viewportId = v.viewportId();
    m_windowId = v.windowId();
    // The return value is kept apart from the two flags, because the test expects it to be true
    // with the front plane alone switched on and false once that is off too.
    m_clipped = v.getFrontAndBackClipValues(m_frontOn, m_backOn, m_front, m_back);
    m_linetypeScale = v.linetypeScaleMultiplier();
    m_subPixel = v.subPixelSize();
  }
};

// A circle, drawn in world coordinates.
class CircleDrawable : public OdGiDrawableImpl<>
{
public:
  OdGePoint3d m_center;
  double m_radius = 1.0;
  OdUInt32 setAttributes(OdGiDrawableTraits*) const override { return 0; }
  bool worldDraw(OdGiWorldDraw* wd) const override
  {
    wd->geometry().circle(m_center, m_radius, OdGeVector3d::kZAxis);
    return true;
  }
};

class GsDevice : public ::testing::Test
{
protected:
  // Declared before the device so that it is built first and destroyed last; members go in reverse
  // order, and the device must not outlive the kit it runs in.
  GraphicsKitScope m_kit;
  OdSmartPtr<RecordingGsDevice> m_device = OdRxObjectImpl<RecordingGsDevice>::createObject();

  // createView only makes a view that belongs to the device, while addView puts it among the views
  // the device updates. Tests that need a view outside that list call createView directly.
  OdGsViewPtr newView()
  {
    OdGsViewPtr view = m_device->createView();
    m_device->addView(view.get());
    return view;
  }
};

// The device starts with y running down, from 100 to 0, and the rectangle it reports is put in
// order: (0, 100, 200, 0) comes back as (0, 0, 200, 100), with width 200 and height 100. The
// invalid state goes from -1 before the first update to 0 after it.
TEST_F(GsDevice, WithoutViewsAnUpdateReportsTheWholeDeviceAndMakesItValid)
{
  EXPECT_TRUE(m_device->isValid());
  EXPECT_EQ(-1, m_device->invalidState());
  m_device->onSize(OdGsDeviceRect(0, 100, 200, 0));
  OdGsDeviceRect updated(1, 1, 1, 1);
  m_device->update(&updated);
  EXPECT_EQ(OdGsDeviceRect(0, 0, 200, 100), updated);
  EXPECT_EQ(0, m_device->invalidState());
  EXPECT_EQ(0u, m_device->deviceFlags() & OdGsBaseVectorizeDevice::kInvalid);
  EXPECT_EQ(200, m_device->width());
  EXPECT_EQ(100, m_device->height());
}

// The three views get 0, 1 and 2. Releasing the first two gives back 0 and then 1, so the next
// view takes 1. That one gives 1 back again, and releasing the view numbered 2 lowers the counter
// without putting 2 on the list, so the last view gets 1 and not 2.
TEST_F(GsDevice, ViewNumbersAreReusedLastInFirstOut)
{
  OdGsViewPtr a = m_device->createView(), b = m_device->createView(), c = m_device->createView();
  OdGsViewClientInfo info;
  c->clientViewInfo(info);
  EXPECT_EQ(2, info.viewportId);
  a.release();
  b.release();
  EXPECT_FALSE(m_device->isViewIdInUse(0));
  EXPECT_TRUE(m_device->isViewIdInUse(2));
  OdGsViewPtr d = m_device->createView();
  d->clientViewInfo(info);
  EXPECT_EQ(1, info.viewportId) << "the last number given back comes first";
  d.release();
  c.release();   // the newest: the counter goes down instead
  OdGsViewPtr e = m_device->createView();
  e->clientViewInfo(info);
  EXPECT_EQ(1, info.viewportId);
}

// Covers a view in the device's list and one that was created but not added, since the device has
// to clear the back pointer of both. The calls after the release must cope with a null device, and
// a view without a device counts as valid.
TEST_F(GsDevice, AViewThatOutlivesItsDeviceForgetsIt)
{
  OdGsViewPtr added = newView(), loose = m_device->createView();
  m_device.release();
  EXPECT_EQ(nullptr, added->device());
  EXPECT_EQ(nullptr, loose->device());
  added->invalidate();
  added->update();
  EXPECT_TRUE(added->isValid());
}

TEST_F(GsDevice, AViewOfAnotherDeviceIsRefused)
{
  OdSmartPtr<RecordingGsDevice> other = OdRxObjectImpl<RecordingGsDevice>::createObject();
  OdGsViewPtr foreign = other->createView();
  // The view belongs to the other device, so it has to be refused before it enters the list; the
  // count of 0 checks that nothing was left behind.
  EXPECT_EQ(eInvalidInput, resultOf([&] { m_device->addView(foreign.get()); }));
  EXPECT_EQ(0, m_device->numViews());
  OdGsViewPtr mine = m_device->createView();
  // The list is empty, so position 3 lies past its end. The view is the device's own but was not
  // added, so erasing it by pointer throws, whereas erasing by an index that does not exist only
  // returns false.
  EXPECT_EQ(eInvalidIndex, resultOf([&] { m_device->insertView(3, mine.get()); }));
  EXPECT_EQ(eInvalidIndex, resultOf([&] { m_device->eraseView(mine.get()); }));
  EXPECT_FALSE(m_device->eraseView(0));
}

TEST_F(GsDevice, InvalidRectanglesMergeWhenAtMostNinePixelsApart)
{
  // Rectangles are counted here with partial updates on, a setting the other tests leave off.
  m_device->m_partial = true;
  m_device->onSize(OdGsDeviceRect(0, 0, 1000, 1000));
  m_device->update();
  // The first rectangle is 100 to 110 on both axes. A second one starting at 119 leaves a gap of
  // 119 - 110 = 9 and is merged, while one starting at 120 leaves 10 and stays separate. In the
  // third case x 105 to 108 lies within 100 to 110, and one rectangle is expected in spite of the
  // gap of 690 in y.
  struct Case
  {
    OdGsDeviceRect second;
    size_t rects;
  } cases[] = {
      {OdGsDeviceRect(119, 119, 130, 130), 1},   // gap of 9 on both axes
      {OdGsDeviceRect(120, 120, 130, 130), 2},   // 10 apart on both axes
      {OdGsDeviceRect(105, 800, 108, 900), 1},   // far apart in y, x ranges overlap
      {OdGsDeviceRect(2000, 2000, 3000, 3000), 1},  // outside the device: nothing
  };
  for (const Case& c : cases) {
    // Empties the list of invalid rectangles left by the case before; without it the counts would
    // add up from case to case.
    m_device->update();
    m_device->invalidate(OdGsDeviceRect(100, 100, 110, 110));
    m_device->invalidate(c.second);
    EXPECT_EQ(c.rects, m_device->invalidRects().size()) << c.second.m_min.x;
  }
  m_device->update();
  // The rectangle reaches past the device on all sides. Cut to the device it covers everything, so
  // the flag for a wholly invalid device is expected.
  m_device->invalidate(OdGsDeviceRect(-5, -5, 2000, 2000));
  EXPECT_TRUE(m_device->deviceFlags() & OdGsBaseVectorizeDevice::kInvalid) << "the whole device";
}

TEST_F(GsDevice, SameBackgroundOrPaletteInvalidatesOnce)
{
  m_device->update();
  // A new colour has to raise the flag, and the update that follows has to clear it, so that later
  // changes start from a valid device.
  EXPECT_TRUE(m_device->setBackgroundColor(5));
  EXPECT_TRUE(m_device->deviceFlags() & OdGsBaseVectorizeDevice::kInvalid);
  m_device->update();
  m_device->setBackgroundColor(5);
  const OdUInt32 palette[2] = {1, 2};
  m_device->setLogicalPalette(palette, 2);
  m_device->update();
  // The update just before has cleared the flag, so the expectation below it shows that setting a
  // palette with equal contents does not raise it again.
  m_device->setLogicalPalette(palette, 2);
  EXPECT_FALSE(m_device->deviceFlags() & OdGsBaseVectorizeDevice::kInvalid);
  // A null palette with a count above zero would have nothing to copy three entries from, so it is
  // refused.
  EXPECT_EQ(eInvalidInput, resultOf([&] { m_device->setLogicalPalette(nullptr, 3); }));
}

// A good camera is set first and each bad one must throw before any part of it is stored, which
// the last two expectations check. An up vector parallel to the view direction gives no side axis,
// as their cross product is zero. The NAN case matters because comparisons with NaN are false, so
// a plain test for a size at or below zero would let it pass.
TEST_F(GsDevice, BadCamerasAreRefusedAndTheCameraStays)
{
  OdGsViewPtr view = newView();
  view->setView(OdGePoint3d(1, 2, 10), OdGePoint3d(1, 2, 0), OdGeVector3d::kYAxis, 4, 3);
  struct Case
  {
    OdGePoint3d position, target;
    OdGeVector3d up;
    double w, h;
  } cases[] = {
      {OdGePoint3d(5, 5, 5), OdGePoint3d(5, 5, 5), OdGeVector3d::kYAxis, 1, 1},   // zero direction
      {OdGePoint3d(0, 0, 1), OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 1, 1},   // up along it
      {OdGePoint3d(0, 0, 1), OdGePoint3d(0, 0, 0), OdGeVector3d(), 1, 1},         // no up
      {OdGePoint3d(0, 0, 1), OdGePoint3d(0, 0, 0), OdGeVector3d::kYAxis, 0, 0},   // no field
      {OdGePoint3d(0, 0, 1), OdGePoint3d(0, 0, 0), OdGeVector3d::kYAxis, NAN, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(eInvalidInput, resultOf([&] { view->setView(c.position, c.target, c.up, c.w, c.h); }));
  EXPECT_EQ(OdGePoint3d(1, 2, 10), view->position());
  EXPECT_EQ(OdGePoint3d(1, 2, 0), view->target());
}

// A view starts out parallel. The projection comes with the setView call, so changing it with the
// same camera points must still take effect in both directions.
TEST_F(GsDevice, TheProjectionOfTheCameraIsKept)
{
  OdGsViewPtr view = newView();
  EXPECT_FALSE(view->isPerspective());
  view->setView(OdGePoint3d(1, 2, 10), OdGePoint3d(1, 2, 0), OdGeVector3d::kYAxis, 4, 3, OdGsView::kPerspective);
  EXPECT_TRUE(view->isPerspective());
  view->setView(OdGePoint3d(1, 2, 10), OdGePoint3d(1, 2, 0), OdGeVector3d::kYAxis, 4, 3, OdGsView::kParallel);
  EXPECT_FALSE(view->isPerspective());
}

// The viewport is 200 by 100, an aspect of 2, so a requested field of 10 by 10 keeps its height
// and widens to 20. That makes 200 / 20 = 10 pixels a unit: the target lands at (100, 50), and the
// world point (10, 5) at x = 100 + 50 * 2 = 200 and y = 50 - 5 * 10 = 0, the upper right corner
// with y down.
TEST_F(GsDevice, TheFieldTakesTheViewportsAspectAndTheMatricesMapItOntoTheDevice)
{
  m_device->onSize(OdGsDeviceRect(0, 100, 200, 0));   // y down, as on a screen
  OdGsViewPtr view = newView();
  view->setView(OdGePoint3d(0, 0, 1), OdGePoint3d(0, 0, 0), OdGeVector3d::kYAxis, 10, 10);
  EXPECT_DOUBLE_EQ(20.0, view->fieldWidth());
  EXPECT_DOUBLE_EQ(10.0, view->fieldHeight());
  const OdGeMatrix3d m = view->worldToDeviceMatrix();
  const OdGePoint3d centre = m * OdGePoint3d(0, 0, 0), corner = m * OdGePoint3d(10, 5, 0);
  EXPECT_NEAR(100.0, centre.x, 1e-9);
  EXPECT_NEAR(50.0, centre.y, 1e-9);
  EXPECT_NEAR(200.0, corner.x, 1e-9);
  EXPECT_NEAR(0.0, corner.y, 1e-9);
}

TEST_F(GsDevice, ADrawableIsDrawnIntoTheDeviceInPixelsAndClippedToTheView)
{
  m_device->onSize(OdGsDeviceRect(0, 100, 200, 0));
  OdGsViewPtr view = newView();
  view->setView(OdGePoint3d(0, 0, 1), OdGePoint3d(0, 0, 0), OdGeVector3d::kYAxis, 20, 10);
  auto drawable = OdRxObjectImpl<PolylineDrawable>::createObject();
  // At 10 pixels a unit with y down, (-5, 0) becomes (50, 50) and (5, 2.5) becomes (150, 25). The
  // last point would fall at x = 100 + 300 = 400, outside the 200 pixels of the view, and its
  // segment is horizontal, so the cut changes x alone.
  drawable->m_points = {OdGePoint3d(-5, 0, 0), OdGePoint3d(5, 2.5, 0), OdGePoint3d(30, 2.5, 0)};
  view->add(drawable.get(), nullptr);
  EXPECT_FALSE(m_device->isValid());
  m_device->update();
  EXPECT_TRUE(m_device->isValid());
  ASSERT_EQ(1u, m_device->m_sink.calls.size()) << m_device->m_sink.log();
  // This refers into the sink's own list, so the points have to be read before another update adds
  // to it.
  const std::vector<OdGePoint3d>& p = m_device->m_sink.calls[0].points;
  ASSERT_EQ(3u, p.size());
  EXPECT_NEAR(50.0, p[0].x, 1e-9);
  EXPECT_NEAR(50.0, p[0].y, 1e-9);
  EXPECT_NEAR(150.0, p[1].x, 1e-9);
  EXPECT_NEAR(25.0, p[1].y, 1e-9);
  EXPECT_NEAR(200.0, p[2].x, 1e-9) << "cut at the right edge of the view";
  // A valid view is not drawn again; a camera change draws it again.
  m_device->update();
  EXPECT_EQ(1, drawable->m_draws);
  view->zoom(2.0);
  m_device->update();
  EXPECT_EQ(2, drawable->m_draws);
  // The first erase finds the drawable and the second no longer does, which is reported as false
  // and not as an error. Adding a null drawable, in contrast, throws.
  EXPECT_TRUE(view->erase(drawable.get()));
  EXPECT_FALSE(view->erase(drawable.get()));
  EXPECT_EQ(eNullObjectPointer, resultOf([&] { view->add(nullptr, nullptr); }));
}

TEST_F(GsDevice, ADrawableThatAsksForItIsDrawnPerViewport)
{
  m_device->onSize(OdGsDeviceRect(0, 100, 200, 0));
  OdGsViewPtr view = newView();
  // The target is off the origin on purpose. The corners must come out as -10, -5 and 10, 5 around
  // it; in world coordinates they would be -7, -1 and 13, 9.
  view->setView(OdGePoint3d(3, 4, 1), OdGePoint3d(3, 4, 0), OdGeVector3d::kYAxis, 20, 10);
  auto drawable = OdRxObjectImpl<PerViewportDrawable>::createObject();
  view->add(drawable.get(), nullptr);
  m_device->update();
  // The field of 20 by 10 around the target, in eye coordinates.
  EXPECT_EQ(OdGePoint2d(-10, -5), drawable->m_lowerLeft);
  EXPECT_EQ(OdGePoint2d(10, 5), drawable->m_upperRight);
  EXPECT_TRUE(drawable->m_validId);
  ASSERT_EQ(1u, m_device->m_sink.calls.size()) << m_device->m_sink.log();
  const std::vector<OdGePoint3d>& p = m_device->m_sink.calls[0].points;
  ASSERT_EQ(2u, p.size());
  EXPECT_NEAR(10.0, p[0].x, 1e-9);
  // The y values stay 20 and 40 although this device runs y downwards, because points given in
  // pixels are not flipped.
  EXPECT_NEAR(20.0, p[0].y, 1e-9);
  EXPECT_NEAR(30.0, p[1].x, 1e-9);
  EXPECT_NEAR(40.0, p[1].y, 1e-9);
}

// The density is pixels per drawing unit: 200 pixels over a field 20 wide give 10, and zooming by
// 2 halves the field to 10 and gives 20. In perspective it also depends on the depth of the point
// asked about, so the same view is asked twice, once at the target and once 5 units nearer the
// eye.
TEST_F(GsDevice, TheViewportTellsItsCameraAndItsPixelDensityWhichFollowsZoomAndDepth)
{
  m_device->onSize(OdGsDeviceRect(0, 100, 200, 0));
  OdGsViewPtr view = newView();
  view->setView(OdGePoint3d(3, 4, 10), OdGePoint3d(3, 4, 0), OdGeVector3d::kYAxis, 20, 10);
  auto drawable = OdRxObjectImpl<DensityDrawable>::createObject();
  view->add(drawable.get(), nullptr);
  m_device->update();
  EXPECT_EQ(OdGePoint3d(3, 4, 10), drawable->m_camera);
  EXPECT_NEAR(10.0, drawable->m_density.x, 1e-9) << "200 pixels over 20 units";
  EXPECT_NEAR(10.0, drawable->m_density.y, 1e-9);
  view->zoom(2.0);
  m_device->update();
  EXPECT_NEAR(20.0, drawable->m_density.x, 1e-9);
  // In perspective a point nearer the eye than the target has more pixels per unit.
  view->setView(OdGePoint3d(3, 4, 10), OdGePoint3d(3, 4, 0), OdGeVector3d::kYAxis, 20, 10, OdGsView::kPerspective);
  drawable->m_at = OdGePoint3d(3, 4, 0);
  m_device->update();
  const double atTarget = drawable->m_density.x;
  drawable->m_at = OdGePoint3d(3, 4, 5);
  // Only the drawable's field has changed, and the view does not know of it. Without this call the
  // view would still be valid, the update would skip it and the density would be the old one.
  view->invalidate();
  m_device->update();
  EXPECT_GT(drawable->m_density.x, atTarget);
}

// The viewport answers its camera's target, up vector and unit direction towards the camera, its
// view number, its clipping, linetype scale multiplier and 0.3 pixel in drawing units; the
// interface's own answers stand for a viewport that knows none of them.
TEST_F(GsDevice, TheViewportTellsItsTargetDirectionClippingAndPixel)
{
  m_device->onSize(OdGsDeviceRect(0, 100, 200, 0));
  OdGsViewPtr view = newView();
  // The up vector is x and not the y that the other tests use, and the camera stands 10 units from
  // its target, so a direction that was not made unit length would be noticed.
  view->setView(OdGePoint3d(3, 4, 10), OdGePoint3d(3, 4, 0), OdGeVector3d::kXAxis, 20, 10);
  view->setFrontClip(2.0);
  view->setEnableFrontClip(true);
  view->setLinetypeScaleMultiplier(0.5);
  auto drawable = OdRxObjectImpl<CameraQueryDrawable>::createObject();
  view->add(drawable.get(), nullptr);
  m_device->update();
  OdGsViewClientInfo info;
  view->clientViewInfo(info);
  EXPECT_EQ(OdGePoint3d(3, 4, 0), drawable->m_target);
  EXPECT_EQ(OdGeVector3d::kXAxis, drawable->m_up);
  EXPECT_EQ(OdGeVector3d::kZAxis, drawable->m_direction) << "unit, from the target to the camera";
  EXPECT_EQ(OdUInt32(info.viewportId), drawable->m_viewportId);
  EXPECT_EQ(OdInt16(info.acadWindowId), drawable->m_windowId);
  EXPECT_TRUE(drawable->m_clipped);
  EXPECT_TRUE(drawable->m_frontOn);
  EXPECT_FALSE(drawable->m_backOn);
  EXPECT_DOUBLE_EQ(2.0, drawable->m_front);
  EXPECT_DOUBLE_EQ(0.5, drawable->m_linetypeScale);
  // At 200 / 20 = 10 pixels a unit, 0.3 pixel is 0.03 units. After the zoom by 2 there are 20
  // pixels a unit, and the same 0.3 pixel shrinks to 0.015.
  EXPECT_NEAR(0.3 / 10.0, drawable->m_subPixel, 1e-12) << "10 pixels a unit";
  view->zoom(2.0);
  view->setEnableFrontClip(false);
  m_device->update();
  EXPECT_NEAR(0.3 / 20.0, drawable->m_subPixel, 1e-12);
  EXPECT_FALSE(drawable->m_clipped);

  // Overrides only the transforms and the corners and leaves the other queries to the interface,
  // whose own answers are what the expectations below read.
  struct Bare : OdGiViewport
  {
    OdGeMatrix3d getModelToEyeTransform() const override { return OdGeMatrix3d(); }
    OdGeMatrix3d getEyeToModelTransform() const override { return OdGeMatrix3d(); }
    OdGeMatrix3d getWorldToEyeTransform() const override { return OdGeMatrix3d(); }
    OdGeMatrix3d getEyeToWorldTransform() const override { return OdGeMatrix3d(); }
    void getViewportDcCorners(OdGePoint2d&, OdGePoint2d&) const override {}
  };
  OdStaticRxObject<Bare> bare;
  // Both flags start as true, so finding them false proves that the interface's version writes
  // them and does not just return false.
  bool frontOn = true, backOn = true;
  double front = 1.0, back = 1.0;
  EXPECT_FALSE(bare.getFrontAndBackClipValues(frontOn, backOn, front, back));
  EXPECT_FALSE(frontOn || backOn);
  EXPECT_EQ(OdGeVector3d::kZAxis, bare.viewDirection());
  EXPECT_EQ(OdUInt32(-1), bare.viewportId());
  EXPECT_DOUBLE_EQ(1.0, bare.linetypeScaleMultiplier());
  EXPECT_DOUBLE_EQ(0.0, bare.subPixelSize());
}

// A perspective view divides by the depth: what reaches the device is the world point through
// the whole world-to-device matrix, its perspective row included; the eye's side of the front
// plane is cut away and the field is kept after the division.
TEST_F(GsDevice, APerspectiveViewDrawsThroughThePerspectiveMatrix)
{
  m_device->onSize(OdGsDeviceRect(0, 0, 200, 100));
  OdGsViewPtr view = newView();
  view->setView(OdGePoint3d(0, 0, 30), OdGePoint3d(0, 0, 0), OdGeVector3d::kYAxis, 20, 10, OdGsView::kPerspective);
  OdGsBaseVectorizeView* base = dynamic_cast<OdGsBaseVectorizeView*>(view.get());
  ASSERT_TRUE(base);
  // The expectations are written in terms of this length and not of the camera distance of 30, so
  // they hold whatever focal length the view derives.
  const double f = base->focalLength();
  ASSERT_GT(f, 0.0);
  const OdGeMatrix3d m = view->worldToDeviceMatrix();
  // With this entry a point at eye depth z is divided by 1 - z / f. The target, at z = 0, keeps
  // its scale, z = 0.5 * f doubles it and z = -f halves it. The target is the origin and the
  // camera looks along -z, so world z and eye z agree here.
  EXPECT_NEAR(-1.0 / f, view->projectionMatrix()[3][2], 1e-15);

  struct Case
  {
    const char* what;
    std::vector<OdGePoint3d> in;     // world, a straight run of segments
    std::vector<OdGePoint3d> out;    // world points whose images are expected, in order
  };
  const double halfW = view->fieldWidth() / 2.0;
  // The front plane at 0.9 * f divides by 0.1, so y = 0.2 becomes 2 and stays inside the half
  // height of 5; a larger y could be cut by the field first. In the last case x = 15 at z = -f is
  // divided by 2 and gives 7.5, inside the half width of 10, so clipping has to follow the
  // division or take the depth into account.
  const std::vector<Case> cases = {
      {"at several depths, inside the field",
       {OdGePoint3d(-4, -2, 0), OdGePoint3d(3, 1, -0.5 * f), OdGePoint3d(1, 3, 0.4 * f)},
       {OdGePoint3d(-4, -2, 0), OdGePoint3d(3, 1, -0.5 * f), OdGePoint3d(1, 3, 0.4 * f)}},
      {"past the eye: cut at the front plane, 0.9 of the focal length",
       {OdGePoint3d(0, 0.2, 0), OdGePoint3d(0, 0.2, 2.0 * f)},
       {OdGePoint3d(0, 0.2, 0), OdGePoint3d(0, 0.2, 0.9 * f)}},
      {"beyond the field at the target's depth, inside it once farther away",
       {OdGePoint3d(1.5 * halfW, 0, -f), OdGePoint3d(-1.5 * halfW, 0, -f)},
       {OdGePoint3d(1.5 * halfW, 0, -f), OdGePoint3d(-1.5 * halfW, 0, -f)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto drawable = OdRxObjectImpl<PolylineDrawable>::createObject();
    drawable->m_points = c.in;
    // The view and the sink are both emptied for each case. The drawable from the case before
    // would add calls of its own, and old calls would break the count of one.
    view->eraseAll();
    view->add(drawable.get(), nullptr);
    m_device->m_sink.calls.clear();
    m_device->update();
    ASSERT_EQ(1u, m_device->m_sink.calls.size()) << m_device->m_sink.log();
    const std::vector<OdGePoint3d>& p = m_device->m_sink.calls[0].points;
    // This has to stop the test and not merely report, because the loop below indexes the expected
    // points by the number of points drawn.
    ASSERT_EQ(c.out.size(), p.size());
    for (size_t i = 0; i < p.size(); ++i) {
      const OdGePoint3d expected = m * c.out[i];
      EXPECT_NEAR(expected.x, p[i].x, 1e-6) << i;
      EXPECT_NEAR(expected.y, p[i].y, 1e-6) << i;
    }
  }

  // Nearer the eye a line inside the field at the target's depth leaves it: cut at its edge.
  auto wide = OdRxObjectImpl<PolylineDrawable>::createObject();
  // At z = 0.5 * f the division is by 0.5, so the ends at -8 and 8 spread to -16 and 16, beyond
  // the half width of 10. The line is cut to the full 200 pixels.
  wide->m_points = {OdGePoint3d(-0.8 * halfW, 0, 0.5 * f), OdGePoint3d(0.8 * halfW, 0, 0.5 * f)};
  view->eraseAll();
  view->add(wide.get(), nullptr);
  m_device->m_sink.calls.clear();
  m_device->update();
  ASSERT_EQ(1u, m_device->m_sink.calls.size()) << m_device->m_sink.log();
  const std::vector<OdGePoint3d>& cut = m_device->m_sink.calls[0].points;
  ASSERT_EQ(2u, cut.size());
  // The smaller and larger x are compared, so the order in which the clipper returns the two ends
  // does not matter.
  EXPECT_NEAR(0.0, std::min(cut[0].x, cut[1].x), 1e-6);
  EXPECT_NEAR(200.0, std::max(cut[0].x, cut[1].x), 1e-6);

  // A circle is broken down before the division: twice as far from the eye, half the radius.
  auto circle = OdRxObjectImpl<CircleDrawable>::createObject();
  // The circle faces the camera, so its image is still round. At z = -f the radius 4 is divided by
  // 2, and at 10 pixels a unit the points should lie 20 pixels from the centre, give or take half
  // a pixel.
  circle->m_center = OdGePoint3d(0, 0, -f);
  circle->m_radius = 4.0;
  view->eraseAll();
  view->add(circle.get(), nullptr);
  m_device->m_sink.calls.clear();
  m_device->update();
  ASSERT_FALSE(m_device->m_sink.calls.empty());
  const OdGePoint3d centre = m * circle->m_center;
  const double pixelsPerUnit = 200.0 / view->fieldWidth();
  size_t points = 0;
  for (const RecordingSink::Call& call : m_device->m_sink.calls) {
    EXPECT_EQ("polyline", call.kind);
    for (const OdGePoint3d& q : call.points) {
      EXPECT_NEAR(2.0 * pixelsPerUnit, OdGePoint2d(q.x, q.y).distanceTo(OdGePoint2d(centre.x, centre.y)), 0.5);
      ++points;
    }
  }
  // Makes sure that the distances above were checked on a real run of points and not on a handful
  // that happened to fit.
  EXPECT_GT(points, 8u);

  // Back to parallel: the circle reaches the device as a circle again, at its full radius.
  view->setView(OdGePoint3d(0, 0, 30), OdGePoint3d(0, 0, 0), OdGeVector3d::kYAxis, 20, 10, OdGsView::kParallel);
  m_device->m_sink.calls.clear();
  m_device->update();
  ASSERT_EQ(1u, m_device->m_sink.calls.size()) << m_device->m_sink.log();
  EXPECT_EQ("circle", m_device->m_sink.calls[0].kind);
}

// The region is given in device pixels. The line runs from x = 0 to 200 at y = 50, and the square
// spans 50 to 150 in x and 20 to 80 in y, so the part from 50 to 150 remains.
TEST_F(GsDevice, AClipRegionCutsWhatTheViewDraws)
{
  m_device->onSize(OdGsDeviceRect(0, 0, 200, 100));
  OdGsViewPtr view = newView();
  view->setView(OdGePoint3d(0, 0, 1), OdGePoint3d(0, 0, 0), OdGeVector3d::kYAxis, 20, 10);
  auto drawable = OdRxObjectImpl<PolylineDrawable>::createObject();
  drawable->m_points = {OdGePoint3d(-10, 0, 0), OdGePoint3d(10, 0, 0)};   // across the middle, y 50
  view->add(drawable.get(), nullptr);
  const int counts[1] = {4};
  const OdGePoint2d square[4] = {OdGePoint2d(50, 20), OdGePoint2d(150, 20), OdGePoint2d(150, 80), OdGePoint2d(50, 80)};
  view->setViewportClipRegion(1, counts, square);
  m_device->update();
  ASSERT_EQ(1u, m_device->m_sink.calls.size()) << m_device->m_sink.log();
  const std::vector<OdGePoint3d>& p = m_device->m_sink.calls[0].points;
  ASSERT_EQ(2u, p.size());
  EXPECT_NEAR(50.0, std::min(p[0].x, p[1].x), 1e-6);
  EXPECT_NEAR(150.0, std::max(p[0].x, p[1].x), 1e-6);
  // The same region again changes nothing; bad regions are refused.
  view->setViewportClipRegion(1, counts, square);
  EXPECT_TRUE(view->isValid());
  // Two points enclose no area. The next calls try a negative number of contours, and one contour
  // without its counts array.
  const int tooFew[1] = {2};
  EXPECT_EQ(eInvalidInput, resultOf([&] { view->setViewportClipRegion(1, tooFew, square); }));
  EXPECT_EQ(eInvalidInput, resultOf([&] { view->setViewportClipRegion(-1, counts, square); }));
  EXPECT_EQ(eInvalidInput, resultOf([&] { view->setViewportClipRegion(1, nullptr, square); }));
  // Read back after the three refusals: the square must still be in place, with one contour of
  // four points, so a refused call leaves the old region alone.
  OdArray<int> keptCounts;
  OdGePoint2dArray kept;
  view->viewportClipRegion(keptCounts, kept);
  EXPECT_EQ(1u, keptCounts.size());
  EXPECT_EQ(4u, kept.size());
  view->setViewportClipRegion(0, nullptr, nullptr);
  m_device->update();
  // The sink was not cleared, so its first call is still the clipped line; the last one is what
  // the update without a region drew.
  EXPECT_NEAR(0.0, std::min(m_device->m_sink.calls.back().points[0].x, m_device->m_sink.calls.back().points[1].x), 1e-6)
      << "without a region the view's rectangle clips";
}

TEST_F(GsDevice, OrbitPanAndRollMoveTheCameraAsTheyShould)
{
  m_device->onSize(OdGsDeviceRect(0, 0, 10, 10));
  OdGsViewPtr view = newView();
  view->setView(OdGePoint3d(0, 0, 10), OdGePoint3d(0, 0, 0), OdGeVector3d::kYAxis, 4, 4);
  // The view has to be valid before the moves by zero, or the check that they cause no redraw
  // would mean nothing.
  m_device->update();
  view->orbit(0.0, 0.0);
  view->pan(0.0, 0.0);
  EXPECT_TRUE(view->isValid()) << "no move, no redraw";
  const double quarter = std::acos(-1.0) / 2.0;
  // Turning by 90 degrees about y takes the offset (0, 0, 10) from target to camera to (10, 0, 0).
  // The comparisons allow a tolerance, because the cosine of the computed angle is not exactly
  // zero.
  view->orbit(0.0, quarter);   // about the up vector: the camera goes round to the x axis
  EXPECT_TRUE(view->position().isEqualTo(OdGePoint3d(10, 0, 0)));
  EXPECT_TRUE(view->target().isEqualTo(OdGePoint3d(0, 0, 0)));
  EXPECT_FALSE(view->isValid());
  // The camera is put back before the pan and again before the roll, so that the moves do not add
  // up.
  view->setView(OdGePoint3d(0, 0, 10), OdGePoint3d(0, 0, 0), OdGeVector3d::kYAxis, 4, 4);
  // Here the offset from camera to target, (0, 0, -10), turns to (-10, 0, 0), and added to the
  // camera's (0, 0, 10) it gives the target (-10, 0, 10).
  view->pan(0.0, quarter);     // the camera stays, the target swings round it
  EXPECT_TRUE(view->position().isEqualTo(OdGePoint3d(0, 0, 10)));
  EXPECT_TRUE(view->target().isEqualTo(OdGePoint3d(-10, 0, 10)));
  view->setView(OdGePoint3d(0, 0, 10), OdGePoint3d(0, 0, 0), OdGeVector3d::kYAxis, 4, 4);
  // Rolling turns the up vector about the view axis: y goes to -x, which is counterclockwise as
  // seen from the camera.
  view->roll(quarter);
  EXPECT_TRUE(view->upVector().isEqualTo(OdGeVector3d(-1, 0, 0)));
}

// Without a region the 200 by 100 viewport decides. With one, a point is inside when an odd number
// of contours surround it: (20, 20) lies in the outer one alone, (50, 50) lies in both and is out,
// and (150, 50) lies in neither. The contours share one point array, which the counts split four
// and four.
TEST_F(GsDevice, PointsInTheViewportFollowTheRegionsParity)
{
  m_device->onSize(OdGsDeviceRect(0, 0, 200, 100));
  OdGsViewPtr view = newView();
  EXPECT_TRUE(view->isPointInViewport(OdGePoint2d(199, 99)));
  EXPECT_FALSE(view->isPointInViewport(OdGePoint2d(201, 50)));
  const int counts[2] = {4, 4};
  const OdGePoint2d nested[8] = {OdGePoint2d(10, 10), OdGePoint2d(90, 10), OdGePoint2d(90, 90), OdGePoint2d(10, 90),
                                 OdGePoint2d(40, 40), OdGePoint2d(60, 40), OdGePoint2d(60, 60), OdGePoint2d(40, 60)};
  view->setViewportClipRegion(2, counts, nested);
  EXPECT_TRUE(view->isPointInViewport(OdGePoint2d(20, 20)));
  EXPECT_FALSE(view->isPointInViewport(OdGePoint2d(50, 50))) << "inside the inner contour";
  EXPECT_FALSE(view->isPointInViewport(OdGePoint2d(150, 50)));
}

// A view without pixels must be skipped before its drawables are asked to draw, hence the count of
// 0 and not merely an empty sink. There is no scale to derive a curve deviation from either, so
// the view answers a huge fixed one.
TEST_F(GsDevice, AZeroSizeViewportDrawsNothing)
{
  m_device->onSize(OdGsDeviceRect(0, 0, 0, 0));
  OdGsViewPtr view = newView();
  auto drawable = OdRxObjectImpl<PolylineDrawable>::createObject();
  drawable->m_points = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0)};
  view->add(drawable.get(), nullptr);
  m_device->update();
  EXPECT_EQ(0, drawable->m_draws);
  EXPECT_TRUE(m_device->m_sink.calls.empty());
  OdGsBaseVectorizeView* v = dynamic_cast<OdGsBaseVectorizeView*>(view.get());
  ASSERT_NE(nullptr, v);
  EXPECT_FALSE(v->meetsDevice());
  EXPECT_EQ(1e100, v->deviation(kOdGiMaxDevForCircle, OdGePoint3d()));
}

// The first update makes all valid, so what follows comes from the layer calls alone. Freezing and
// then thawing cancel out, and after the next update the view is valid; freezing alone hides the
// layer, and the update leaves the view valid again.
TEST_F(GsDevice, FreezingAndThawingTheSameLayerLeavesTheViewValid)
{
  m_device->onSize(OdGsDeviceRect(0, 0, 10, 10));
  OdGsViewPtr view = newView();
  m_device->update();
  // A made-up address used only as a key for the layer. Nothing may read through it.
  OdDbStub* layer = reinterpret_cast<OdDbStub*>(0x40);
  view->freezeLayer(layer);
  view->thawLayer(layer);
  EXPECT_FALSE(m_device->isValid());
  m_device->update();
  EXPECT_TRUE(view->isValid());
  view->freezeLayer(layer);
  m_device->update();
  OdGsBaseVectorizeView* v = dynamic_cast<OdGsBaseVectorizeView*>(view.get());
  EXPECT_FALSE(v->layerVisible(layer));
  EXPECT_TRUE(v->isValid());
}

// Creating an instance through the class descriptor of OdGsViewImpl has to yield a full vectorize
// view, which the cast through the OdGsView interface confirms.
TEST_F(GsDevice, AViewIsCreatedByClassName)
{
  OdRxObjectPtr made = OdGsViewImpl::desc()->createInstance();
  EXPECT_NE(nullptr, dynamic_cast<OdGsBaseVectorizeView*>(OdGsView::castFrom(made.get()).get()));
}
// A module of recording devices and plain views, without bitmap devices.
class RecordingModule : public OdGsBaseModule
{
public:
  void* moduleHandle() const override { return nullptr; }
  void deleteModuleObject() override {}
  void initApplication() override {}
  OdString moduleName() const override { return OD_T("Recording"); }

protected:
  OdGsDevicePtr createDeviceObject() override
  {
    // The temporary gives up its reference at the end of the statement, so the returned pointer
    // has to hold one of its own by then.
    return OdGsDevicePtr(OdRxObjectImpl<RecordingGsDevice>::createObject().get());
  }
  OdGsViewPtr createViewObject() override
  {
    auto view = OdRxObjectImpl<OdGsBaseVectorizeView>::createObject();
    return OdGsViewPtr(static_cast<OdGsView*>(view.get()));
  }
  // Null says that the module has no bitmap devices, and createBitmapDevice passes that on to its
  // caller.
  OdGsDevicePtr createBitmapDeviceObject() override { return OdGsDevicePtr(); }
  OdGsViewPtr createBitmapViewObject() override { return OdGsViewPtr(); }
};

// Logs what it hears; removes itself from its module in viewCreated when asked.
class LoggingReactor : public OdGsModuleReactor
{
public:
  // Points to a string owned by the test and shared by both reactors, so the order of their calls
  // can be read from one text. It must be set before the reactor hears anything.
  std::string* m_log = nullptr;
  std::string m_name;
  OdGsModule* m_removeFrom = nullptr;
  void viewCreated(OdGsView*) override
  {
    *m_log += m_name + " created;";
    // This changes the module's reactor list while the module is going through it. The module must
    // neither skip the next reactor nor call this one again later; the test's own pointer keeps
    // the object alive meanwhile.
    if (m_removeFrom) m_removeFrom->removeReactor(this);
  }
  void viewToBeDestroyed(OdGsView*) override { *m_log += m_name + " destroyed;"; }
  void moduleToBeUnloaded(OdGsModule*) override { *m_log += m_name + " unloaded;"; }
};

// Devices and views made through the module have to carry a pointer back to it, and creating a
// view is announced to the reactors in the order they were added. The first reactor leaves while
// hearing of that view, so the later events should reach the second one only.
TEST(GsModule, DevicesAndViewsComeThroughTheModuleAndItsReactorsHearOfThem)
{
  GraphicsKitScope kit;
  auto module = OdRxObjectImpl<RecordingModule>::createObject();
  std::string log;
  auto a = OdRxObjectImpl<LoggingReactor>::createObject();
  auto b = OdRxObjectImpl<LoggingReactor>::createObject();
  a->m_log = b->m_log = &log;
  a->m_name = "a";
  b->m_name = "b";
  a->m_removeFrom = module.get();
  module->addReactor(a.get());
  module->addReactor(a.get());   // once only
  module->addReactor(b.get());
  // Removing a null reactor has to be a call without effect; both reactors are still expected to
  // hear of the view below.
  module->removeReactor(nullptr);
  EXPECT_TRUE(module->createBitmapDevice().isNull());
  OdGsDevicePtr device = module->createDevice();
  OdGsBaseVectorizeDevice* d = dynamic_cast<OdGsBaseVectorizeDevice*>(device.get());
  ASSERT_NE(nullptr, d);
  EXPECT_EQ(module.get(), d->module());
  OdGsViewPtr view = device->createView();
  EXPECT_EQ("a created;b created;", log) << "a leaves in its own call; b still hears";
  EXPECT_EQ(module.get(), dynamic_cast<OdGsViewImpl*>(view.get())->module());
  log.clear();
  // The view was not added to the device, so this drops the last reference and destroys it, which
  // the remaining reactor hears before the module is unloaded.
  view.release();
  module->uninitApplication();
  EXPECT_EQ("b destroyed;b unloaded;", log);
}
}  // namespace

namespace
{
// The status is 2 for a box wholly inside the volume, 1 for one that crosses its border and 0 for
// one outside. The volume is derived from the camera, so it has to be right after each setView and
// zoom without an update in between.
TEST_F(GsDevice, TheViewsCullingVolumeFollowsItsCamera)
{
  OdGsViewPtr view = newView();
  OdGsBaseVectorizeView* v = dynamic_cast<OdGsBaseVectorizeView*>(view.get());
  ASSERT_NE(nullptr, v);
  m_device->onSize(OdGsDeviceRect(0, 100, 100, 0));
  v->setViewport(OdGePoint2d(0, 0), OdGePoint2d(1, 1));
  // A field of 20 by 20 around (50, 50) covers 40 to 60 on both axes. The box from 45 to 55 is
  // inside, the one from 58 to 70 crosses the edge at 60, and the one from 80 to 90 is outside.
  // The first box also reaches from z = -100 to 100, past the camera at 10, so a parallel volume
  // is not bounded in depth here.
  v->setView(OdGePoint3d(50, 50, 10), OdGePoint3d(50, 50, 0), OdGeVector3d::kYAxis, 20, 20);
  ASSERT_TRUE(v->hasCullingVolume());
  const OdGsCullingBox inside(OdGePoint3d(45, 45, -100), OdGePoint3d(55, 55, 100));
  const OdGsCullingBox crossing(OdGePoint3d(58, 45, 0), OdGePoint3d(70, 55, 0));
  const OdGsCullingBox outside(OdGePoint3d(80, 80, 0), OdGePoint3d(90, 90, 0));
  EXPECT_EQ(2, v->cullingVolumeStatus(inside));
  EXPECT_EQ(1, v->cullingVolumeStatus(crossing));
  EXPECT_FALSE(v->intersectsCullingVolume(outside));
  // Panned onto the box, and zoomed out: the volume follows.
  v->setView(OdGePoint3d(85, 85, 10), OdGePoint3d(85, 85, 0), OdGeVector3d::kYAxis, 20, 20);
  EXPECT_TRUE(v->intersectsCullingVolume(outside));
  EXPECT_FALSE(v->intersectsCullingVolume(inside));
  // The field grows to 20 / 0.25 = 80, so around 85 it covers 45 to 125 and reaches the first box
  // again.
  v->zoom(0.25);
  EXPECT_TRUE(v->intersectsCullingVolume(inside));
  // Looking along -X: the field spans y and z.
  v->setView(OdGePoint3d(10, 0, 0), OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 4, 4);
  EXPECT_EQ(2, v->cullingVolumeStatus(OdGsCullingBox(OdGePoint3d(-500, -1, -1), OdGePoint3d(-400, 1, 1))));
  EXPECT_EQ(0, v->cullingVolumeStatus(OdGsCullingBox(OdGePoint3d(0, 0, 3), OdGePoint3d(1, 1, 4))));
  // The field of 4 covers z from -2 to 2, so the box at z 3 to 4 was outside. Moving the volume up
  // by 3 makes that 1 to 5 and takes the box in, without touching the camera.
  v->transformCullingVolume(OdGeMatrix3d::translation(OdGeVector3d(0, 0, 3)));
  EXPECT_EQ(2, v->cullingVolumeStatus(OdGsCullingBox(OdGePoint3d(0, 0, 3), OdGePoint3d(1, 1, 4))));
  // In perspective the volume is the frustum from the eye: wider than the field far away,
  // narrower near the eye, and nothing behind the front plane.
  v->setView(OdGePoint3d(50, 50, 10), OdGePoint3d(50, 50, 0), OdGeVector3d::kYAxis, 20, 20, OdGsView::kPerspective);
  const double f = v->focalLength();
  const double half = v->fieldWidth() / 2.0;
  // Builds a thin box, 0.1 wide and flat in z, so that it tests the volume at practically one x
  // and one depth.
  const auto at = [&](double x, double z) { return OdGsCullingBox(OdGePoint3d(x, 49, z), OdGePoint3d(x + 0.1, 51, z)); };
  // At depth z the half width is half * (1 - z / f). At z = -f it is 20, so an offset of 15 is
  // inside. At 0.5 * f it is 5, so 8 is outside and 3 inside. The last box is on the axis, but
  // 0.95 * f is beyond the front plane at 0.9 * f.
  EXPECT_EQ(2, v->cullingVolumeStatus(at(50 + 1.5 * half, -f)));
  EXPECT_EQ(0, v->cullingVolumeStatus(at(50 + 0.8 * half, 0.5 * f)));
  EXPECT_EQ(2, v->cullingVolumeStatus(at(50 + 0.3 * half, 0.5 * f)));
  EXPECT_EQ(0, v->cullingVolumeStatus(at(50, 0.95 * f)));
}

// The reserved query answers 0 for any question, on a device with and without views.
TEST_F(GsDevice, TheReservedQueryAnswersNothing)
{
  // Takes in zero, both signs and the largest 32-bit signed value, so no question is treated
  // specially.
  for (int query : {0, 1, -1, 0x7fffffff}) EXPECT_EQ(0, m_device->reservedQuery(query)) << query;
  OdGsViewPtr view = newView();
  EXPECT_EQ(0, m_device->reservedQuery(2));
}
}  // namespace
