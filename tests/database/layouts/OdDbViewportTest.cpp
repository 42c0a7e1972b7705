// Viewport entity: made through its registered class with its defaults; fields, status bits
// (two of them inverted) and the frozen-layer list keep what they are given.
#include <gtest/gtest.h>
#include "database/layouts/OdDbViewport.h"
#include "database/layouts/OdDbViewportImpl.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "database/objects/OdDbStub.h"

namespace
{
// Viewports are made through the class dictionary, as code that knows only the class name would
// do, and then checked through their public methods. Where single bits matter, the tests also
// reach into the implementation object and compare its whole status word, so a change to a
// neighbouring bit shows up. make() can return null after a non-fatal failure, so the tests check
// its first result before using it. The layer test needs no database: its ids point to stubs on
// the stack.
class ViewportTest : public DbModuleTest
{
protected:
  OdDbViewportPtr make()
  {
    OdRxClass* cls = static_cast<OdRxClass*>(odRuntimeClassDictionary()->valueByKey(OD_T("AcDbViewport")).get());
    EXPECT_NE(nullptr, cls);
    // EXPECT_NE lets the function run on, and the ASSERT macros cannot be used in a function that
    // returns a value, so the null class is handled by hand.
    if (!cls) return OdDbViewportPtr();
    OdRxObjectPtr made = cls->createInstance();
    EXPECT_FALSE(made.isNull());
    // The returned pointer holds the object after made goes out of scope.
    return OdDbViewport::castFrom(made.get());
  }
};

TEST_F(ViewportTest, IsMadeThroughItsClassWithTheDefaults)
{
  OdDbViewportPtr vp = make();
  ASSERT_FALSE(vp.isNull());
  EXPECT_EQ(OdDbViewport::desc(), vp->isA());
  EXPECT_EQ(0.0, vp->width());
  EXPECT_EQ(1.0, vp->viewHeight());
  EXPECT_EQ(50.0, vp->lensLength());
  EXPECT_EQ(OdGeVector3d(0, 0, 1), vp->viewDirection());
  EXPECT_EQ(100, vp->circleSides());
  EXPECT_EQ(5, vp->gridMajor());
  EXPECT_EQ(0.5, vp->snapIncrement().x);
  EXPECT_EQ(0.5, vp->snapIncrement().y);
  EXPECT_TRUE(vp->isUcsSavedWithViewport());
  // Status 0x88060: icon visible and at origin, adaptive grid; everything else off.
  EXPECT_TRUE(vp->isUcsIconVisible());
  EXPECT_TRUE(vp->isUcsIconAtOrigin());
  EXPECT_TRUE(vp->isGridAdaptive());
  // These four are true although their bits are clear in 0x88060, because the bits record the
  // opposite state. A zero bit means at the eye, bound to limits, restricted and on.
  EXPECT_TRUE(vp->isFrontClipAtEyeOn());
  EXPECT_TRUE(vp->isGridBoundToLimits());
  EXPECT_TRUE(vp->isGridSubdivisionRestricted());
  EXPECT_TRUE(vp->isOn());
  EXPECT_FALSE(vp->isPerspectiveOn());
  EXPECT_FALSE(vp->isLocked());
  EXPECT_FALSE(vp->isGridFollow());
  OdDbViewportImpl* impl = static_cast<OdDbViewportImpl*>(OdDbObjectImpl::getImpl(vp.get()));
  EXPECT_EQ(0x88060u, impl->m_status);
  // Nothing has been read into this viewport, and both fields start at -1.
  EXPECT_EQ(-1, impl->m_stackingAsRead);
  EXPECT_EQ(-1, impl->m_numberAsRead);
  EXPECT_TRUE(impl->m_defaultLightingOn);
  EXPECT_EQ(1, impl->m_defaultLightingType);
}

TEST_F(ViewportTest, StatusBitsAreSetAndClearedOneByOne)
{
  OdDbViewportPtr vp = make();
  ASSERT_FALSE(vp.isNull());
  OdDbViewportImpl* impl = static_cast<OdDbViewportImpl*>(OdDbObjectImpl::getImpl(vp.get()));
  // Each row pairs a bit with the method that raises it and the one that lowers it. For the
  // inverted bits 0x10 and 0x20000 the first method is therefore the one named Off.
  struct Bit
  {
    OdUInt32 bit;
    void (OdDbViewport::*set)();
    void (OdDbViewport::*clear)();
  } bits[] = {
      {0x1, &OdDbViewport::setPerspectiveOn, &OdDbViewport::setPerspectiveOff},
      {0x2, &OdDbViewport::setFrontClipOn, &OdDbViewport::setFrontClipOff},
      {0x4, &OdDbViewport::setBackClipOn, &OdDbViewport::setBackClipOff},
      {0x8, &OdDbViewport::setUcsFollowModeOn, &OdDbViewport::setUcsFollowModeOff},
      {0x10, &OdDbViewport::setFrontClipAtEyeOff, &OdDbViewport::setFrontClipAtEyeOn},
      {0x80, &OdDbViewport::setFastZoomOn, &OdDbViewport::setFastZoomOff},
      {0x100, &OdDbViewport::setSnapOn, &OdDbViewport::setSnapOff},
      {0x200, &OdDbViewport::setGridOn, &OdDbViewport::setGridOff},
      {0x400, &OdDbViewport::setSnapIsometric, &OdDbViewport::setSnapStandard},
      {0x800, &OdDbViewport::removeHiddenLines, &OdDbViewport::showHiddenLines},
      {0x4000, &OdDbViewport::setLocked, &OdDbViewport::setUnlocked},
      {0x10000, &OdDbViewport::setNonRectClipOn, &OdDbViewport::setNonRectClipOff},
      {0x20000, &OdDbViewport::setOff, &OdDbViewport::setOn},
  };
  // Comparing the whole word proves that only the named bit moves. For 0x10 it goes from 0x88060
  // to 0x88070 and back. None of the listed bits is set at the start, so the word ends as it
  // began.
  for (const Bit& b : bits) {
    const OdUInt32 before = impl->m_status;
    (vp.get()->*b.set)();
    EXPECT_EQ(before | b.bit, impl->m_status) << std::hex << b.bit;
    (vp.get()->*b.clear)();
    EXPECT_EQ(before & ~b.bit, impl->m_status) << std::hex << b.bit;
  }
  EXPECT_EQ(0x88060u, impl->m_status);
  vp->setGridBoundToLimits(false);
  vp->setGridSubdivisionRestricted(false);
  vp->setGridFollow(true);
  // Two calls with false and one with true each raise a bit, since the first two settings are
  // stored inverted. The word becomes 0x3C8060.
  EXPECT_EQ(0x88060u | 0x40000u | 0x100000u | 0x200000u, impl->m_status);
  EXPECT_FALSE(vp->isGridBoundToLimits());
  EXPECT_FALSE(vp->isGridSubdivisionRestricted());
}

TEST_F(ViewportTest, KeepsItsFieldsAndIgnoresATinySnapIncrement)
{
  OdDbViewportPtr vp = make();
  ASSERT_FALSE(vp.isNull());
  vp->setCenterPoint(OdGePoint3d(5, 6, 0));
  vp->setWidth(9.6);
  vp->setHeight(8.04);
  vp->setViewCenter(OdGePoint2d(1, 2));
  vp->setTwistAngle(0.5);
  vp->setPlotStyleSheet(OD_T("mono.ctb"));
  EXPECT_EQ(OdGePoint3d(5, 6, 0), vp->centerPoint());
  EXPECT_EQ(9.6, vp->width());
  EXPECT_EQ(8.04, vp->height());
  EXPECT_EQ(OdGePoint2d(1, 2), vp->viewCenter());
  EXPECT_EQ(0.5, vp->twistAngle());
  EXPECT_EQ(OdString(OD_T("mono.ctb")), vp->plotStyleSheet());
  // One component that is too small drops the whole vector: x stays at 0.5 and does not become
  // 1.0.
  vp->setSnapIncrement(OdGeVector2d(1.0, 1e-14));
  EXPECT_EQ(0.5, vp->snapIncrement().x);
  vp->setSnapIncrement(OdGeVector2d(2.0, 3.0));
  EXPECT_EQ(2.0, vp->snapIncrement().x);
  EXPECT_EQ(3.0, vp->snapIncrement().y);
}

TEST_F(ViewportTest, FrozenLayersAreListedOnceAndThawedByValue)
{
  OdDbViewportPtr vp = make();
  ASSERT_FALSE(vp.isNull());
  // An id made from a stub's address is enough for the frozen list, so the stubs have no database.
  OdDbStub a(nullptr, OdDbHandle(0x10)), b(nullptr, OdDbHandle(0x11)), c(nullptr, OdDbHandle(0x12));
  // a and b hold an object; c holds none and counts as erased.
  OdDbViewportPtr layerA = make(), layerB = make();
  // Viewports serve as the layer objects here; what matters is that the stub holds an object at
  // all.
  a.setObjectPointer(layerA.get());
  b.setObjectPointer(layerB.get());
  OdArray<OdDbObjectId> ids;
  ids.append(OdDbObjectId(&a));
  ids.append(OdDbObjectId(&b));
  ids.append(OdDbObjectId(&a));
  ids.append(OdDbObjectId(&c));
  vp->freezeLayersInViewport(ids);
  // The array already names a twice, and freezing it again repeats every id, yet each must be
  // listed once.
  vp->freezeLayersInViewport(ids);
  OdArray<OdDbObjectId> listed;
  listed.append(OdDbObjectId(&c));  // the list is appended to, not replaced
  vp->getFrozenLayerList(listed);
  // The three are the c put in beforehand, then a and b. The frozen c is not added, as it counts
  // as erased.
  ASSERT_EQ(3u, listed.size());
  EXPECT_TRUE(listed[1] == OdDbObjectId(&a));
  EXPECT_TRUE(listed[2] == OdDbObjectId(&b));
  EXPECT_TRUE(vp->isLayerFrozenInViewport(OdDbObjectId(&b)));
  EXPECT_TRUE(vp->isLayerFrozenInViewport(OdDbObjectId(&c)));  // kept, just not listed
  OdArray<OdDbObjectId> thaw;
  thaw.append(OdDbObjectId(&a));
  // The id is built anew from the same stub, so thawing matches by value. b must stay frozen.
  vp->thawLayersInViewport(thaw);
  EXPECT_FALSE(vp->isLayerFrozenInViewport(OdDbObjectId(&a)));
  EXPECT_TRUE(vp->isLayerFrozenInViewport(OdDbObjectId(&b)));
  vp->thawAllLayersInViewport();
  EXPECT_FALSE(vp->isLayerFrozenInViewport(OdDbObjectId(&b)));
  // layerA and layerB are destroyed before the stubs, so the stubs give up their pointers first
  // and never point to released objects.
  a.setObjectPointer(nullptr);
  b.setObjectPointer(nullptr);
}

}  // namespace
