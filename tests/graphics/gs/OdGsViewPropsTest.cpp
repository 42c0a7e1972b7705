// The records a graphics model keeps of its viewports' properties: filled at a view's update,
// what a change of the view reports, how the records go, and when two viewports' records let a
// recording serve both.
#include <gtest/gtest.h>
#include <cstdint>
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBaseVectorizeDevice.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsViewProps.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace
{
OdDbStub* propsStub(std::uintptr_t n) { return reinterpret_cast<OdDbStub*>(n * 16); }

class PropsDevice : public OdGsBaseVectorizeDevice
{
public:
  RecordingSink m_sink;
  OdGiConveyorGeometry& destGeometry() override { return m_sink; }
};

// A device of two views in one model, each with a context and a size.
struct PropsFixture
{
  GraphicsKitScope kit;
  OdStaticRxObject<TestGiContext> context;
  OdSmartPtr<PropsDevice> device = OdRxObjectImpl<PropsDevice>::createObject();
  OdSmartPtr<OdGsBaseModel> model = OdRxObjectImpl<OdGsBaseModel>::createObject();
  OdGsViewPtr first, second;
  PropsFixture()
  {
    device->setUserGiContext(&context);
    first = device->createView();
    second = device->createView();
    for (OdGsView* v : {first.get(), second.get()}) {
      device->addView(v);
      v->setViewport(OdGsDeviceRect(0, 0, 400, 300));
    }
  }
  OdGsBaseVectorizeView& view(const OdGsViewPtr& v) { return *dynamic_cast<OdGsBaseVectorizeView*>(v.get()); }
  OdUInt32 idOf(const OdGsViewPtr& v)
  {
    OdGsViewClientInfo info;
    v->clientViewInfo(info);
    return OdUInt32(info.viewportId);
  }
};
}  // namespace

TEST(GsViewProps, ACameraChangeAloneLeavesTheRecordAndReportsNothingChanged)
{
  PropsFixture f;
  const OdUInt32 vp = f.idOf(f.first);
  EXPECT_FALSE(f.model->isViewPropsValid(vp));
  f.model->updateViewProps(f.view(f.first));
  ASSERT_TRUE(f.model->isViewPropsValid(vp));
  EXPECT_EQ(0x7ffffu, f.model->changedProps(vp)) << "a fill changes everything";
  EXPECT_EQ(vp, f.model->viewProps(vp).m_viewportId);
  EXPECT_EQ(OdUInt32(kOdGiStandardDisplay), f.model->viewProps(vp).m_regenType);
  EXPECT_EQ(OdGsViewProps::kNoClip, f.model->viewProps(vp).m_frontClip);

  // The camera moves: the record stays as it was and nothing is reported.
  f.first->setView(OdGePoint3d(5, 5, 10), OdGePoint3d(5, 5, 0), OdGeVector3d::kYAxis, 20, 20);
  f.model->updateViewProps(f.view(f.first));
  EXPECT_EQ(0u, f.model->changedProps(vp));
  EXPECT_EQ(OdGePoint3d(0, 0, 1), f.model->viewProps(vp).m_cameraLocation) << "the record kept";

  // The render mode changes: the record is taken anew, with what differs.
  f.first->setMode(kWireframe);
  f.model->updateViewProps(f.view(f.first));
  const OdUInt32 changed = f.model->changedProps(vp);
  EXPECT_EQ(OdGsViewProps::kRenderMode, changed & OdGsViewProps::kRenderMode);
  EXPECT_EQ(OdGsViewProps::kCameraLocation, changed & OdGsViewProps::kCameraLocation);
  EXPECT_EQ(0u, changed & OdGsViewProps::kViewportId);
  EXPECT_EQ(OdGePoint3d(5, 5, 10), f.model->viewProps(vp).m_cameraLocation);

  // The view is invalidated in the model: the record is filled again at the next update.
  f.model->updateViewProps(f.view(f.second));
  f.model->invalidate(f.first.get());
  EXPECT_FALSE(f.model->isViewPropsValid(vp));
  f.model->updateViewProps(f.view(f.first));
  EXPECT_EQ(0x7ffffu, f.model->changedProps(vp));
}

TEST(GsViewProps, InvalidatingTheHighestViewportShrinksTheRecordsAndTheHintsEraseThem)
{
  PropsFixture f;
  const OdUInt32 a = f.idOf(f.first), b = f.idOf(f.second);
  ASSERT_LT(a, b);
  f.model->updateViewProps(f.view(f.first));
  f.model->updateViewProps(f.view(f.second));
  EXPECT_EQ(size_t(b) + 1, f.model->numViewProps());
  f.model->invalidate(f.second.get());
  EXPECT_EQ(size_t(b), f.model->numViewProps()) << "the last record goes";
  f.model->invalidate(f.first.get());
  EXPECT_EQ(a + 1 < b ? size_t(b) : size_t(a), f.model->numViewProps())
      << "a record below the last one is no longer filled; the last one goes";
  EXPECT_FALSE(f.model->isViewPropsValid(a));

  for (int hint : {OdGsBaseModel::kInvalidateViewProps, OdGsBaseModel::kInvalidateAll}) {
    f.model->updateViewProps(f.view(f.first));
    f.model->updateViewProps(f.view(f.second));
    f.model->invalidate(hint);
    EXPECT_EQ(0u, f.model->numViewProps()) << "hint " << hint;
  }
  f.model->updateViewProps(f.view(f.first));
  for (int hint : {OdGsBaseModel::kInvalidateNothing, OdGsBaseModel::kInvalidateMaterials,
                   OdGsBaseModel::kInvalidateLinetypeCaches}) {
    f.model->invalidate(hint);
    EXPECT_TRUE(f.model->isViewPropsValid(a)) << "hint " << hint;
  }
  // The views' linetypers read the linetypes again after the linetype hint, the whole hint or a
  // change the model cannot place; the other hints leave them.
  for (int hint : {int(OdGsBaseModel::kInvalidateNothing), int(OdGsBaseModel::kInvalidateMaterials),
                   int(OdGsBaseModel::kInvalidateViewProps), int(OdGsBaseModel::kInvalidateLinetypeCaches),
                   int(OdGsBaseModel::kInvalidateAll), -1}) {
    const OdUInt64 stamp = f.model->linetypeStamp();
    if (hint < 0)
      f.model->invalidate();
    else
      f.model->invalidate(hint);
    const bool reads = hint < 0 || hint == OdGsBaseModel::kInvalidateLinetypeCaches || hint == OdGsBaseModel::kInvalidateAll;
    EXPECT_EQ(reads, stamp != f.model->linetypeStamp()) << "hint " << hint;
  }
}

// An addition outside the containers marks every record; a changed layer marks none: it waits
// to be compared, and the views that drew through the model are not valid meanwhile.
TEST(GsViewProps, AnAdditionOutsideTheContainersMarksEveryRecordAndAChangedLayerWaits)
{
  PropsFixture f;
  const OdUInt32 a = f.idOf(f.first), b = f.idOf(f.second);
  f.model->addContainer(propsStub(1));
  f.model->entityNode(propsStub(2), true, propsStub(1));
  f.model->noteLayer(propsStub(6), propsStub(2), OdGiLayerTraitsData());
  const auto update = [&] {
    f.model->updateViewProps(f.view(f.first));
    f.model->updateViewProps(f.view(f.second));
    EXPECT_EQ(0u, f.model->changedProps(a) & OdGsViewProps::kDrawablesChanged);
  };
  f.model->updateViewProps(f.view(f.first));
  update();
  // Joining a container changes only that container.
  f.model->onAdded(propsStub(3), propsStub(1));
  EXPECT_EQ(0u, f.model->changedProps(a));
  f.model->onAdded(propsStub(4), propsStub(9));
  EXPECT_EQ(OdGsViewProps::kDrawablesChanged, f.model->changedProps(a));
  EXPECT_EQ(OdGsViewProps::kDrawablesChanged, f.model->changedProps(b) & OdGsViewProps::kDrawablesChanged);
  update();
  EXPECT_TRUE(f.model->isValidFor(&f.view(f.first)));
  f.model->onModified(propsStub(6), nullptr);
  EXPECT_EQ(0u, f.model->changedProps(a));
  EXPECT_EQ(0u, f.model->changedProps(b) & OdGsViewProps::kDrawablesChanged);
  ASSERT_NE(nullptr, f.model->firstPendingLayer());
  EXPECT_EQ(f.model->layerNode(propsStub(6)), f.model->firstPendingLayer());
  EXPECT_FALSE(f.model->isValidFor(&f.view(f.first)));
  EXPECT_FALSE(f.model->isValidFor(&f.view(f.second)));
  f.model->dropPendingLayers();
  EXPECT_TRUE(f.model->isValidFor(&f.view(f.first)));
}

TEST(GsViewProps, TwoRecordsDifferAndServeEachOtherByTheAskedProperties)
{
  OdGsViewProps a, b;
  EXPECT_EQ(0x7ffffu, a.difference(b)) << "not filled";
  a.m_regenType = b.m_regenType = 2;
  a.m_viewportId = 1;
  b.m_viewportId = 2;
  EXPECT_EQ(OdGsViewProps::kViewportId, a.difference(b));
  EXPECT_TRUE(a.isCompatibleWith(b, 0));
  EXPECT_FALSE(a.isCompatibleWith(b, OdGsViewProps::kViewportId));
  struct Case
  {
    const char* what;
    void (*change)(OdGsViewProps&);
    OdUInt32 bit;
  };
  const Case cases[] = {
      {"regeneration type", [](OdGsViewProps& p) { p.m_regenType = 3; }, OdGsViewProps::kRegenerationType},
      {"render mode", [](OdGsViewProps& p) { p.m_renderMode = 1; }, OdGsViewProps::kRenderMode},
      {"world to eye", [](OdGsViewProps& p) { p.m_worldToEye = OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0)); },
       OdGsViewProps::kWorldToEye},
      {"deviation", [](OdGsViewProps& p) { p.m_deviation = 0.5; }, OdGsViewProps::kDeviation},
      {"camera location", [](OdGsViewProps& p) { p.m_cameraLocation = OdGePoint3d(0, 0, 2); },
       OdGsViewProps::kCameraLocation},
      {"camera target", [](OdGsViewProps& p) { p.m_cameraTarget = OdGePoint3d(1, 0, 0); }, OdGsViewProps::kCameraTarget},
      {"up vector", [](OdGsViewProps& p) { p.m_cameraUpVector = OdGeVector3d::kXAxis; }, OdGsViewProps::kCameraUpVector},
      {"direction", [](OdGsViewProps& p) { p.m_viewDirection = OdGeVector3d::kXAxis; }, OdGsViewProps::kViewDirection},
      {"corners", [](OdGsViewProps& p) { p.m_upperRight = OdGePoint2d(10, 10); }, OdGsViewProps::kViewportCorners},
      {"clips", [](OdGsViewProps& p) { p.m_backClip = OdGsViewProps::kNoClip; }, OdGsViewProps::kClipping},
      {"linetype scale", [](OdGsViewProps& p) { p.m_linetypeScaleMultiplier = 2.0; }, OdGsViewProps::kLinetypeScale},
  };
  for (const Case& c : cases) {
    OdGsViewProps x = a, y = a;
    c.change(y);
    EXPECT_EQ(c.bit, x.difference(y)) << c.what;
    EXPECT_TRUE(x.isCompatibleWith(y, OdGsViewProps::kAllProperties & ~c.bit & ~OdGsViewProps::kFrozenLayers))
        << c.what;
    EXPECT_FALSE(x.isCompatibleWith(y, c.bit)) << c.what;
  }
  // Within 1e-10 a point is unchanged; the frozen layers always count; a drawable that asked
  // for them is served by no other viewport.
  OdGsViewProps near = a;
  near.m_cameraLocation.x += 1e-11;
  EXPECT_EQ(0u, a.difference(near));
  OdGsViewProps frozen = a;
  frozen.m_frozenLayers.append(propsStub(6));
  EXPECT_EQ(OdGsViewProps::kFrozenLayers, a.difference(frozen));
  EXPECT_FALSE(a.isCompatibleWith(frozen, 0));
  EXPECT_FALSE(a.isCompatibleWith(a, OdGsViewProps::kFrozenLayers));
}
