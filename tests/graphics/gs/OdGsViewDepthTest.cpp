// The depth range of the view's projection: the unit range of the base view, and for a view
// that knows the depth of its scene, the depth of what its extents accumulator holds, widened by
// one, cut by the clip planes and kept within the scene's range.
#include <gtest/gtest.h>
#include "graphics/gs/OdGsBaseVectorizeDevice.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsExtAccum.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace
{
// A view with a scene depth range of its own and an accumulator the test fills.
class SceneDepthView : public OdGsBaseVectorizeView
{
public:
  bool m_hasScene = false;
  double m_sceneFront = 0.0, m_sceneBack = 0.0;
  bool sceneDepth(double* front, double* back) const override
  {
    if (!m_hasScene) return false;
    if (front) *front = m_sceneFront;
    if (back) *back = m_sceneBack;
    return true;
  }
  void accumulate(const OdGeExtents3d& eyeBox)
  {
    if (m_pExtAccum.isNull()) m_pExtAccum = OdGsExtAccum::createObject();
    m_pExtAccum->setExtents(eyeBox);
  }
};

class SceneDepthDevice : public OdGsBaseVectorizeDevice
{
protected:
  OdGsViewPtr createViewObject() override
  {
    auto view = OdRxObjectImpl<SceneDepthView>::createObject();
    return OdGsViewPtr(static_cast<OdGsView*>(view.get()));
  }
};

class GsViewDepth : public ::testing::Test
{
protected:
  GraphicsKitScope m_kit;
  OdSmartPtr<SceneDepthDevice> m_device = OdRxObjectImpl<SceneDepthDevice>::createObject();
  SceneDepthView* newView()
  {
    OdGsViewPtr view = m_device->createView();
    m_device->addView(view.get());
    auto* v = static_cast<SceneDepthView*>(static_cast<OdGsBaseVectorizeView*>(view.get()));
    v->setViewport(OdGsDeviceRectDouble(0, 0, 200, 100));
    v->setView(OdGePoint3d(0, 0, 10), OdGePoint3d(0, 0, 0), OdGeVector3d::kYAxis, 20, 10);
    return v;
  }
};

// The depth range [back, front] that a projection maps to [1, 0].
void depthRangeOf(const OdGeMatrix3d& m, double& front, double& back)
{
  front = -m[2][3] / m[2][2];
  back = front + 1.0 / m[2][2];
}

TEST_F(GsViewDepth, TheBaseViewHasNoSceneAndNoAccumulatedDepth)
{
  SceneDepthView* view = newView();
  double front = 7.0, back = 7.0;
  EXPECT_FALSE(view->OdGsBaseVectorizeView::sceneDepth(&front, &back));
  EXPECT_FALSE(view->accumulatedDepth(&front, &back)) << "no accumulator";
  view->accumulate(OdGeExtents3d());
  EXPECT_FALSE(view->accumulatedDepth(&front, &back)) << "empty extents";
  view->accumulate(OdGeExtents3d(OdGePoint3d(-1, -1, -3), OdGePoint3d(1, 1, 2)));
  ASSERT_TRUE(view->accumulatedDepth(&front, &back));
  EXPECT_EQ(2.0, front);
  EXPECT_EQ(-3.0, back);
  // Without a scene the accumulated depth is not used: front 0, back 1 / M[1][1] (the field is
  // 10 high on a full viewport), and the screen flips the depth by the height.
  depthRangeOf(view->projectionMatrix(), front, back);
  EXPECT_NEAR(0.0, front, 1e-12);
  EXPECT_NEAR(10.0, back, 1e-12);
  EXPECT_EQ(-100.0, view->screenMatrix()[2][2]);
}

TEST_F(GsViewDepth, ASceneMapsTheAccumulatedDepthWithinItsRange)
{
  struct Case
  {
    double sceneFront, sceneBack;
    bool accumulated, frontClip, backClip;
    double front, back;
  };
  // Accumulated depth z in [-3, 2]: front 3, back -4 before the clip planes (front 1.5, back
  // -2.5 when on) and the scene's range.
  const Case cases[] = {
      {5, -5, true, false, false, 3, -4},
      {2, -2, true, false, false, 2, -2},
      {5, -5, true, true, true, 1.5, -2.5},
      {1, -8, true, false, false, 1, -4},
      {5, -5, false, false, false, 1, 0},
  };
  for (const Case& c : cases) {
    SceneDepthView* view = newView();
    view->m_hasScene = true;
    view->m_sceneFront = c.sceneFront;
    view->m_sceneBack = c.sceneBack;
    if (c.accumulated) view->accumulate(OdGeExtents3d(OdGePoint3d(-1, -1, -3), OdGePoint3d(1, 1, 2)));
    view->setFrontClip(1.5);
    view->setEnableFrontClip(c.frontClip);
    view->setBackClip(-2.5);
    view->setEnableBackClip(c.backClip);
    double front = 0.0, back = 0.0;
    depthRangeOf(view->projectionMatrix(), front, back);
    EXPECT_NEAR(c.front, front, 1e-12) << "scene " << c.sceneFront << " .. " << c.sceneBack;
    EXPECT_NEAR(c.back, back, 1e-12) << "scene " << c.sceneFront << " .. " << c.sceneBack;
    EXPECT_EQ(1.0, view->screenMatrix()[2][2]) << "a scene keeps its depth on the screen";
  }
}
}  // namespace
