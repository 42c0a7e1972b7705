// Tests of the view's own settings: copying a view's parameters and cloning it, the border, the
// lineweight map, the second linetype scale, the linetyper switches, the effective plot style and
// the perspective.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "graphics/conveyor/OdGiSubEntityTraitsValues.h"
#include "graphics/gi/OdGiDrawableImpl.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "graphics/gi/OdPsPlotStyleData.h"
#include "graphics/gs/OdGsBaseVectorizeDevice.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsPlotStyle.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/color/OdCmColorValue.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace
{
// A view that keeps the colour and the pixel width of every traits change, and lets the test
// set the traits it resolves a plot style for.
class TraitsView : public OdGsBaseVectorizeView
{
public:
  // Both lists grow together in onTraitsModified, so entries at the same index belong to the same
  // change and back() is the latest one.
  std::vector<OdUInt32> m_colors;
  std::vector<int> m_widths;
  void onTraitsModified() override
  {
    // The base class handles the change first, and the effective traits are read only after that.
    OdGsBaseVectorizeView::onTraitsModified();
    m_colors.push_back(effectiveTraits().m_color.color());
    // The width is converted at the moment of the change. A lineweight map that is in force only
    // while something is drawn would no longer be there if a test converted the weight after the
    // update.
    m_widths.push_back(lineweightToPixels(int(effectiveTraits().m_lineWeight)));
  }
  // Hands out the view's own linetyper without a null check, so it is only for a view that already
  // has one. The reference must not outlive the view.
  const OdGiLinetyper& linetyper() const { return *m_pLinetyper; }
  void setTraits(const OdCmEntityColor& color, OdDb::LineWeight weight)
  {
    // The whole entity colour is passed on, so an index colour such as fromIndex(1) keeps its
    // index and can still select a plot style.
    setTrueColor(color);
    setLineWeight(weight);
  }
};

// Makes TraitsView objects for createView and collects what they draw in a sink instead of on a
// screen.
class TraitsDevice : public OdGsBaseVectorizeDevice
{
public:
  // Calls pile up over successive updates, so a test that counts those of one update clears the
  // list first.
  RecordingSink m_sink;
  OdGiConveyorGeometry& destGeometry() override { return m_sink; }

protected:
  // newView relies on this override: its static casts down to TraitsView are valid only because
  // the device creates that type here.
  OdGsViewPtr createViewObject() override
  {
    auto view = OdRxObjectImpl<TraitsView>::createObject();
    // The returned pointer needs its own reference to the view, since the local smart pointer
    // gives up its reference on return.
    return OdGsViewPtr(static_cast<OdGsView*>(view.get()));
  }
};

// A minimal drawable for counting: the clone test adds it to a view and looks only at
// numDrawables, without updating the device.
class OneLine : public OdGiDrawableImpl<>
{
public:
  OdUInt32 setAttributes(OdGiDrawableTraits*) const override { return 0; }
  bool worldDraw(OdGiWorldDraw* wd) const override
  {
    const OdGePoint3d p[2] = {OdGePoint3d(-1, 0, 0), OdGePoint3d(1, 0, 0)};
    wd->geometry().polyline(2, p, nullptr, -1);
    // True tells the caller that worldDraw drew everything and that no drawing per viewport is
    // needed.
    return true;
  }
};

// A context with a colour-dependent plot style table that counts its questions.
class PlotStyleContext : public TestGiContext
{
public:
  // Mutable because the question arrives through a const method. The plot style test reads it to
  // tell a remembered answer from a new question.
  mutable int m_asked = 0;
  OdInt32 plotStyleKind() const override { return 1; }
  void colorPlotStyleData(OdInt32 colorIndex, OdPsPlotStyleData& data) const override
  {
    ++m_asked;
    // Start from a default style whatever the caller passed in, so that an index other than 1 gets
    // no colour, screening or lineweight of its own.
    data = OdPsPlotStyleData();
    if (colorIndex == 1) {
      data.color = OdCmColorValue::rgbValue(0, 0, 200);
      data.screening = 50;
      data.lineweight = 0.5;
    }
  }
};

class GsViewSettings : public ::testing::Test
{
protected:
  // Declared before the device, so the kit is set up first and torn down last.
  GraphicsKitScope m_kit;
  OdSmartPtr<TraitsDevice> m_device = OdRxObjectImpl<TraitsDevice>::createObject();

  // Returns a raw pointer that stays usable after the local smart pointer is gone, because the
  // view has been added to the device. It is valid no longer than the device keeps the view.
  TraitsView* newView()
  {
    OdGsViewPtr view = m_device->createView();
    m_device->addView(view.get());
    return static_cast<TraitsView*>(static_cast<OdGsBaseVectorizeView*>(view.get()));
  }
};

// Gives the source view settings that mostly differ from a new view's, so a setting the clone
// missed would show up as a default value.
TEST_F(GsViewSettings, AClonedViewTakesEverySettingAndTheDrawablesWhenAsked)
{
  m_device->onSize(OdGsDeviceRect(0, 0, 200, 100));
  TraitsView* view = newView();
  view->setView(OdGePoint3d(5, 6, 10), OdGePoint3d(5, 6, 0), OdGeVector3d::kYAxis, 40, 20, OdGsView::kPerspective);
  view->setMode(kHiddenLine);
  view->setViewport(OdGePoint2d(0.1, 0.2), OdGePoint2d(0.9, 0.8));
  view->setEnableFrontClip(true);
  view->setFrontClip(3.0);
  view->setEnableBackClip(true);
  view->setBackClip(-4.0);
  const int counts[1] = {3};
  const OdGePoint2d region[3] = {OdGePoint2d(0, 0), OdGePoint2d(100, 0), OdGePoint2d(0, 100)};
  view->setViewportClipRegion(1, counts, region);
  view->setLensLength(35.0);
  view->setViewportBorderProperties(0x00FF00, 3);
  view->setViewportBorderVisibility(true);
  view->setClearMode(1);
  // The layer ids are made-up pointer values. They serve as identities only and must not be
  // dereferenced.
  OdDbStub* const layerA = reinterpret_cast<OdDbStub*>(0x1000);
  OdDbStub* const layerB = reinterpret_cast<OdDbStub*>(0x2000);
  // The higher id is frozen first, so the lookups in the clone cannot rely on ids having arrived
  // in ascending order.
  view->freezeLayer(layerB);
  view->freezeLayer(layerA);
  const OdUInt8 map[3] = {1, 2, 3};
  view->setLineweightEnum(3, map);
  view->setLinetypeScaleMultiplier(2.5);
  view->setSecondLinetypeScaleMultiplier(0.5);
  view->hide();
  auto line = OdRxObjectImpl<OneLine>::createObject();
  view->add(line.get(), nullptr);

  // The second argument of cloneView alone decides about the drawables; all the other checks must
  // hold for both values.
  for (const bool geometry : {false, true}) {
    OdGsViewPtr copy = view->cloneView(true, geometry);
    ASSERT_FALSE(copy.isNull());
    // The device still holds just the source view, so its count less one is 0.
    EXPECT_EQ(0, m_device->numViews() - 1) << "a clone is not added to the device";
    OdGsBaseVectorizeView* c = static_cast<OdGsBaseVectorizeView*>(copy.get());
    EXPECT_EQ(OdGePoint3d(5, 6, 10), c->position());
    EXPECT_EQ(OdGePoint3d(5, 6, 0), c->target());
    EXPECT_TRUE(c->isPerspective());
    // Compared with the source's present field, not with the 40 and 20 given to setView, so the
    // check holds whatever the later setLensLength does to the field.
    EXPECT_DOUBLE_EQ(view->fieldWidth(), c->fieldWidth());
    EXPECT_DOUBLE_EQ(view->fieldHeight(), c->fieldHeight());
    EXPECT_EQ(kHiddenLine, c->mode());
    OdGePoint2d lo, hi;
    c->getViewport(lo, hi);
    EXPECT_EQ(OdGePoint2d(0.1, 0.2), lo);
    EXPECT_EQ(OdGePoint2d(0.9, 0.8), hi);
    OdGsDeviceRect rect;
    c->getViewport(rect);
    // This overload gives the full device rectangle, not the part from 0.1 to 0.9 that the view
    // covers.
    EXPECT_EQ(OdGsDeviceRect(0, 0, 200, 100), rect);
    EXPECT_TRUE(c->isFrontClipped());
    EXPECT_TRUE(c->isBackClipped());
    EXPECT_EQ(3.0, c->frontClip());
    EXPECT_EQ(-4.0, c->backClip());
    OdArray<int> gotCounts;
    OdGePoint2dArray gotRegion;
    c->viewportClipRegion(gotCounts, gotRegion);
    EXPECT_EQ(1u, gotCounts.size());
    EXPECT_EQ(3u, gotRegion.size());
    EXPECT_EQ(35.0, c->lensLength());
    OdUInt32 color = 0;
    int width = 0;
    c->getViewportBorderProperties(color, width);
    EXPECT_EQ(0x00FF00u, color);
    EXPECT_EQ(3, width);
    EXPECT_TRUE(c->isViewportBorderVisible());
    EXPECT_EQ(1, c->clearMode());
    ASSERT_EQ(2u, c->frozenLayers().size());
    EXPECT_FALSE(c->layerVisible(layerA));
    EXPECT_FALSE(c->layerVisible(layerB));
    EXPECT_EQ(3, c->lineweightToPixels(9)) << "the map's entry at index 2";
    EXPECT_EQ(2.5, c->linetypeScaleMultiplier());
    EXPECT_EQ(0.5, c->secondLinetypeScaleMultiplier());
    EXPECT_FALSE(c->isVisible());
    EXPECT_EQ(geometry ? 1 : 0, c->numDrawables());
  }
  // Without parameters the clone keeps a new view's; without a device there is no clone.
  OdGsViewPtr plain = view->cloneView(false, false);
  // The source was moved and hidden, so the position (0, 0, 1) and the visibility show that
  // nothing was copied.
  EXPECT_EQ(OdGePoint3d(0, 0, 1), plain->position());
  EXPECT_TRUE(plain->isVisible());
  // Created directly instead of through a device, so it has nothing that could make the new view.
  auto alone = OdRxObjectImpl<OdGsBaseVectorizeView>::createObject();
  EXPECT_TRUE(alone->cloneView().isNull());
  EXPECT_EQ(eNullObjectPointer, resultOf([&] { view->viewParameters(nullptr); }));
}

// Runs three updates: border hidden, border shown around the viewport, and border shown around a
// clip region of two contours.
TEST_F(GsViewSettings, TheBorderIsDrawnAroundTheViewOrItsRegionInItsColourAndWidth)
{
  m_device->onSize(OdGsDeviceRect(0, 0, 200, 100));
  TraitsView* view = newView();
  view->setViewport(OdGePoint2d(0.25, 0.5), OdGePoint2d(0.75, 1.0));
  view->setViewportBorderProperties(0x0000FF, 4);  // red
  m_device->update();
  EXPECT_TRUE(m_device->m_sink.calls.empty()) << "no border unless it is visible";

  view->setViewportBorderVisibility(true);
  // The first update has already handled the view, so it is invalidated to be drawn again.
  view->invalidate();
  m_device->update();
  ASSERT_EQ(1u, m_device->m_sink.calls.size()) << m_device->m_sink.log();
  // The corners are the viewport fractions times the device size: x from 0.25 * 200 = 50 to 0.75 *
  // 200 = 150, y from 0.5 * 100 = 50 to 1.0 * 100 = 100. The first corner is repeated to close the
  // outline.
  const std::vector<OdGePoint3d> expected = {OdGePoint3d(50, 50, 0), OdGePoint3d(150, 50, 0), OdGePoint3d(150, 100, 0),
                                             OdGePoint3d(50, 100, 0), OdGePoint3d(50, 50, 0)};
  EXPECT_EQ(expected, m_device->m_sink.calls[0].points);
  ASSERT_FALSE(view->m_colors.empty());
  // The border colour keeps red in its low byte, so 0x0000FF arrives as red 255.
  EXPECT_EQ(OdCmColorValue::rgbValue(255, 0, 0), view->m_colors.back());
  EXPECT_EQ(4, view->m_widths.back());
  // The lineweight map stands for the border only while it is drawn.
  EXPECT_EQ(0, view->lineweightToPixels(0));

  // With a clip region every contour is drawn closed.
  m_device->m_sink.calls.clear();
  // The counts split the seven points in order: the first three form a triangle, the next four a
  // rectangle.
  const int counts[2] = {3, 4};
  const OdGePoint2d region[7] = {OdGePoint2d(60, 60), OdGePoint2d(90, 60), OdGePoint2d(60, 90),
                                 OdGePoint2d(100, 60), OdGePoint2d(140, 60), OdGePoint2d(140, 90),
                                 OdGePoint2d(100, 90)};
  // No invalidate is needed here: setting the region is enough for the next update to draw the
  // view again.
  view->setViewportClipRegion(2, counts, region);
  m_device->update();
  ASSERT_EQ(2u, m_device->m_sink.calls.size()) << m_device->m_sink.log();
  // One point more than the contour has, for the closing point: 3 + 1 here and 4 + 1 below.
  EXPECT_EQ(4u, m_device->m_sink.calls[0].points.size());
  EXPECT_EQ(5u, m_device->m_sink.calls[1].points.size());
  EXPECT_EQ(m_device->m_sink.calls[1].points.front(), m_device->m_sink.calls[1].points.back());
}

TEST_F(GsViewSettings, LineweightsBecomePixelsThroughTheMapOrTheScale)
{
  TraitsView* view = newView();
  view->setLineweightToDcScale(0.5);
  struct Case
  {
    int lineweight, pixels;
  };
  // The product is cut, not rounded: 211 * 0.5 = 105.5 gives 105. Negative weights give 0.
  for (const Case& c : {Case{50, 25}, Case{211, 105}, Case{0, 0}, Case{-1, 0}, Case{-3, 0}})
    EXPECT_EQ(c.pixels, view->lineweightToPixels(c.lineweight)) << c.lineweight;
  const OdUInt8 map[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // From here on the map decides and the scale no longer counts: weight 25 gives 8, where the
  // scale would give 12.
  view->setLineweightEnum(8, map);
  // The map is indexed by the position of the weight among the standard ones (0, 5, 9, 13, 15, 18,
  // 20, 25, 30 and so on). So 25 is at index 7 and gives 8, and 5 is at index 1 and gives 2. A
  // weight not in that list, such as 12 or -1, takes the first entry.
  for (const Case& c : {Case{25, 8}, Case{5, 2}, Case{12, 1}, Case{-1, 1}})
    EXPECT_EQ(c.pixels, view->lineweightToPixels(c.lineweight)) << c.lineweight;
  // The eight entries cover indexes 0 to 7, so weight 30 raises an error instead of reading beyond
  // them.
  EXPECT_EQ(eInvalidIndex, resultOf([&] { view->lineweightToPixels(30); })) << "index 8, past the map";
}

TEST_F(GsViewSettings, TheSecondLinetypeScaleInvalidatesOnlyWhenItChanges)
{
  m_device->onSize(OdGsDeviceRect(0, 0, 200, 100));
  TraitsView* view = newView();
  // The view must be valid first, or the later checks could not tell whether the setter
  // invalidated it.
  m_device->update();
  ASSERT_TRUE(view->isValid());
  // 1.0 is the value the view already has, so this call must leave it valid.
  view->setSecondLinetypeScaleMultiplier(1.0);
  EXPECT_TRUE(view->isValid());
  view->setSecondLinetypeScaleMultiplier(2.0);
  EXPECT_FALSE(view->isValid());
  EXPECT_EQ(2.0, view->secondLinetypeScaleMultiplier());
}

TEST_F(GsViewSettings, TheLinetyperSwitchesReachTheViewsLinetyperEachOnItsOwn)
{
  TraitsView* view = newView();
  EXPECT_FALSE(view->linetyperFirstSwitch());
  EXPECT_FALSE(view->linetyperSecondSwitch());
  struct Case { bool first, second; };
  // The cases go through all four combinations on one view, including a step that flips both
  // switches. As the second switch is set last, a setter of it that also touched the first would
  // be caught.
  for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
    view->setLinetyperFirstSwitch(c.first);
    view->setLinetyperSecondSwitch(c.second);
    EXPECT_EQ(c.first, view->linetyper().firstSwitch()) << c.first << c.second;
    EXPECT_EQ(c.second, view->linetyper().secondSwitch()) << c.first << c.second;
    EXPECT_EQ(c.first, view->linetyperFirstSwitch());
    EXPECT_EQ(c.second, view->linetyperSecondSwitch());
  }
}

TEST_F(GsViewSettings, ThePlotStyleOfTheTraitsIsResolvedAgainstThePaletteAndAskedOncePerIndex)
{
  auto context = OdRxObjectImpl<PlotStyleContext>::createObject();
  m_device->setUserGiContext(context.get());
  TraitsView* view = newView();
  // Without a palette there is no entry to resolve against, and the call fails rather than falling
  // back to a default colour.
  EXPECT_EQ(eInvalidIndex, resultOf([&] { view->effectivePlotStyle(); })) << "no palette";
  const OdUInt32 palette[3] = {0xFFFFFF, 0x0000FF, 0x00FF00};  // white background, red, green
  m_device->setLogicalPalette(palette, 3);
  // Questions asked while the context and palette were being set are not counted.
  context->m_asked = 0;

  view->setTraits(OdCmEntityColor::fromIndex(1), OdDb::kLnWt025);
  // Half of the style's colour is mixed with half of palette entry 0, the background. Red and
  // green are 0 * 0.5 + 255 * 0.5 = 127.5, expected as 128; blue is 200 * 0.5 + 127.5 = 227.5,
  // expected as 228.
  const OdPsPlotStyleData first = view->effectivePlotStyle();
  // Blue 200 screened 50 % over white.
  EXPECT_EQ(OdCmColorValue::rgbValue(128, 128, 228), first.color);
  // The style's own 0.5 replaces the 0.25 of the object.
  EXPECT_EQ(0.5, first.lineweight);
  EXPECT_TRUE(first.flags & OdPsPlotStyleData::kNotWhite);
  view->effectivePlotStyle();
  EXPECT_EQ(1, context->m_asked) << "the same index is not asked again";

  // Index 2 keeps the object's colour, looked up in the palette, and its lineweight.
  view->setTraits(OdCmEntityColor::fromIndex(2), OdDb::kLnWt025);
  const OdPsPlotStyleData second = view->effectivePlotStyle();
  EXPECT_EQ(OdCmColorValue::rgbValue(0, 255, 0), second.color);
  // The object's weight is in hundredths of a millimetre and the style's in millimetres, so 25
  // becomes 0.25.
  EXPECT_EQ(0.25, second.lineweight);
  EXPECT_EQ(2, context->m_asked);

  // A true colour has no index: the default style, no question.
  view->setTraits(OdCmEntityColor(10, 20, 30), OdDb::kLnWt050);
  EXPECT_EQ(OdCmColorValue::rgbValue(10, 20, 30), view->effectivePlotStyle().color);
  EXPECT_EQ(2, context->m_asked);
  // Outside a 2D view no plot style applies.
  view->setMode(kHiddenLine);
  view->setTraits(OdCmEntityColor::fromIndex(1), OdDb::kLnWt025);
  // This is the plain palette entry 1, red, rather than the screened blue that the same index gave
  // before, and the context is not asked.
  EXPECT_EQ(OdCmColorValue::rgbValue(255, 0, 0), view->effectivePlotStyle().color);
  EXPECT_EQ(2, context->m_asked);
}

// The plot style's style word: hollow (73) unless the traits fill always; then a hollow word
// becomes solid (64) and any other stays.
TEST(GsPlotStyleWord, FollowsTheTraitsFill)
{
  OdArray<OdUInt32> palette;
  palette.append(0xFFFFFF);
  palette.append(0x0000FF);
  struct Case
  {
    OdGiFillType fill;
    OdUInt32 stored, expected;
  } cases[] = {{kOdGiFillNever, 73, 73}, {kOdGiFillNever, 64, 73}, {kOdGiFillNever, 70, 73},
               {kOdGiFillAlways, 73, 64}, {kOdGiFillAlways, 64, 64}, {kOdGiFillAlways, 70, 70}};
  for (const Case& c : cases) {
    OdGiSubEntityTraitsValues traits;
    traits.m_fillType = c.fill;
    traits.m_color = OdCmEntityColor(10, 20, 30);
    OdPsPlotStyleData style;
    // The word is both input and result, replaced in place by the call below, so every case starts
    // with a fresh style.
    style.endStyle = c.stored;
    odGsResolvePlotStyle(traits, palette, style);
    EXPECT_EQ(c.expected, style.endStyle) << int(c.fill) << " " << c.stored;
  }
}

TEST_F(GsViewSettings, PerspectiveTakesPointsBeforeTheFocalPlaneAndBack)
{
  TraitsView* view = newView();
  // A new view has no perspective: both conversions report false and leave the point as it was.
  OdGePoint3d p(1, 2, -3);
  EXPECT_FALSE(view->doPerspective(p));
  EXPECT_FALSE(view->doInversePerspective(p));
  EXPECT_EQ(OdGePoint3d(1, 2, -3), p);
  EXPECT_TRUE(view->perspectiveMatrix().isEqualTo(OdGeMatrix3d::kIdentity));

  view->setView(OdGePoint3d(0, 0, 10), OdGePoint3d(0, 0, 0), OdGeVector3d::kYAxis, 4, 4, OdGsView::kPerspective);
  const double f = view->focalLength();
  // The focal length is a divisor in everything that follows, so the test stops here if it is not
  // positive.
  ASSERT_GT(f, 0.0);
  EXPECT_DOUBLE_EQ(-1.0 / f, view->perspectiveMatrix()[3][2]);
  OdGePoint3d q = p;
  ASSERT_TRUE(view->doPerspective(q));
  // The matrix gives w = 1 - z / f, which for z = -3 is 1 + 3 / f. Dividing x and y by w is the
  // same as multiplying by k.
  const double k = 1.0 / (1.0 + 3.0 / f);
  EXPECT_NEAR(1.0 * k, q.x, 1e-12);
  EXPECT_NEAR(2.0 * k, q.y, 1e-12);
  ASSERT_TRUE(view->doInversePerspective(q));
  EXPECT_TRUE(q.isEqualTo(p, OdGeTolerance{1e-9, 1e-9})) << q.x << " " << q.y << " " << q.z;

  // At z = f the divisor 1 - z / f is zero, so the point has no image. The call must report this
  // and leave the point untouched.
  OdGePoint3d behind(1, 2, f);
  EXPECT_FALSE(view->doPerspective(behind)) << "on the focal plane";
  EXPECT_EQ(OdGePoint3d(1, 2, f), behind);
  // The way back divides by 1 + z / f, so its point without an answer is at z = -f.
  OdGePoint3d opposite(1, 2, -f);
  EXPECT_FALSE(view->doInversePerspective(opposite));
}
// One view goes through all the modes in turn. Wireframe comes after the bounding box mode, so the
// standard type must be set again and not just left from the start. The last case, a mode made
// from the number 9, also expects the standard type.
TEST_F(GsViewSettings, TheRenderModeSetsTheRegenerationTypeDrawablesSee)
{
  TraitsView* view = newView();
  EXPECT_EQ(kOdGiStandardDisplay, view->regenType());
  const struct
  {
    OdGiRenderMode mode;
    OdGiRegenType regen;
  } cases[] = {{kHiddenLine, kOdGiHideOrShadeCommand},    {kFlatShaded, kOdGiRenderCommand},
               {kGouraudShaded, kOdGiRenderCommand},      {kFlatShadedWithWireframe, kOdGiRenderCommand},
               {kGouraudShadedWithWireframe, kOdGiRenderCommand}, {kBoundingBox, kOdGiForExtents},
               {kWireframe, kOdGiStandardDisplay},        {k2DOptimized, kOdGiStandardDisplay},
               {OdGiRenderMode(9), kOdGiStandardDisplay}};
  for (const auto& c : cases) {
    view->setMode(c.mode);
    EXPECT_EQ(c.regen, view->regenType()) << "mode " << int(c.mode);
  }
}

}  // namespace
