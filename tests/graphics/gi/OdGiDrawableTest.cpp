// Tests of the drawable's overrule dispatch and defaults.
#include <gtest/gtest.h>
#include <string>
#include "geometry/OdGeExtents3d.h"
#include "graphics/gi/OdGiDrawableImpl.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/overrule/OdGiDrawableOverrule.h"
#include "tests/graphics/GraphicsTestSupport.h"

// What the drawable and the overrules did, in order.
static std::string s_trace;

// Outside the anonymous namespace: the class macro defines its run-time members.
class TracedDrawable : public OdGiDrawableImpl<>
{
public:
  // Gives the class its own desc(), the key under which the tests register and remove their
  // overrules.
  KIT_RX_DECLARE(TracedDrawable);
  OdUInt32 setAttributes(OdGiDrawableTraits*) const override
  {
    s_trace += "own-attributes ";
    // A non-zero answer, so the dispatch test can tell this value from a default of 0.
    return kDrawableIsAnEntity;
  }
  bool worldDraw(OdGiWorldDraw*) const override
  {
    s_trace += "own-draw ";
    return true;
  }
};

namespace
{
// An overrule that either answers itself or forwards to the base.
class NamedOverrule : public OdGiDrawableOverrule
{
public:
  // With forwards true the call goes on through the base class; with false this overrule answers
  // and the ones after it, and the drawable, are not reached.
  NamedOverrule(const char* name, bool forwards) : m_name(name), m_forwards(forwards) {}
  // Counting does nothing because the overrules are members of the fixture; their lifetime is the
  // fixture's, whoever holds a reference.
  void addRef() override {}
  void release() override {}
  bool isApplicable(const OdRxObject*) const override { return true; }
  bool worldDraw(const OdGiDrawable* subject, OdGiWorldDraw* wd) override
  {
    s_trace += m_name + " ";
    // When not forwarding, only the name "B" answers true, so a true result together with the
    // trace shows whose answer came back.
    return m_forwards ? OdGiDrawableOverrule::worldDraw(subject, wd) : (m_name == "B");
  }
  std::string m_name;
  bool m_forwards;
};
}  // namespace

KIT_RX_DEFINE(TracedDrawable, OdGiDrawable);

namespace
{
class DrawableDispatch : public ::testing::Test
{
protected:
  // Declared first, so it is built before the drawable and the overrules and destroyed after them.
  GraphicsKitScope m_kit;
  OdSmartPtr<TracedDrawable> m_drawable;
  NamedOverrule m_a{"A", true}, m_b{"B", false};
  void SetUp() override
  {
    TracedDrawable::rxInit();
    m_drawable = OdRxObjectImpl<TracedDrawable>::createObject();
    // The trace is shared by the whole file, so it is emptied before each test body.
    s_trace.clear();
  }
  void TearDown() override
  {
    // The switch and the overrule lists outlive a single test, so both are reset here. Both
    // overrules are removed whichever were added, so removing one that isn't listed must do no
    // harm. The drawable is let go before its class is unregistered.
    OdRxOverrule::setIsOverruling(false);
    OdRxOverrule::removeOverrule(TracedDrawable::desc(), &m_a);
    OdRxOverrule::removeOverrule(TracedDrawable::desc(), &m_b);
    m_drawable.release();
    TracedDrawable::rxUninit();
  }
};

TEST_F(DrawableDispatch, SwitchOffCallsTheDrawableItself)
{
  // B is registered but the switch stays off, so the list must not be consulted at all.
  ASSERT_EQ(eOk, OdRxOverrule::addOverrule(TracedDrawable::desc(), &m_b));
  EXPECT_TRUE(m_drawable->dispatchWorldDraw(nullptr));
  EXPECT_EQ("own-draw ", s_trace);
}

TEST_F(DrawableDispatch, EmptyListCallsTheDrawableOnce)
{
  // The reverse case: overruling is on, but no overrule is listed for the class.
  OdRxOverrule::setIsOverruling(true);
  EXPECT_EQ(OdUInt32(kDrawableIsAnEntity), m_drawable->dispatchSetAttributes(nullptr));
  EXPECT_EQ("own-attributes ", s_trace);
}

TEST_F(DrawableDispatch, OverrulesRunInListOrderUntilOneAnswers)
{
  // With true as the last argument the list keeps the order of adding, A before B.
  ASSERT_EQ(eOk, OdRxOverrule::addOverrule(TracedDrawable::desc(), &m_a, true));
  ASSERT_EQ(eOk, OdRxOverrule::addOverrule(TracedDrawable::desc(), &m_b, true));
  OdRxOverrule::setIsOverruling(true);
  EXPECT_TRUE(m_drawable->dispatchWorldDraw(nullptr));
  // A forwards to B, and B answers itself, so "own-draw" must be absent.
  EXPECT_EQ("A B ", s_trace);
}

TEST_F(DrawableDispatch, ForwardingOverruleReachesTheDrawableOnce)
{
  // A is alone and forwards, so the end of the list must lead to the drawable, and only once, not
  // back into the dispatch.
  ASSERT_EQ(eOk, OdRxOverrule::addOverrule(TracedDrawable::desc(), &m_a));
  OdRxOverrule::setIsOverruling(true);
  EXPECT_TRUE(m_drawable->dispatchWorldDraw(nullptr));
  EXPECT_EQ("A own-draw ", s_trace);
}

TEST_F(DrawableDispatch, Defaults)
{
  // Starts as a valid box so that the failed call can be seen to leave it unchanged.
  OdGeExtents3d box(OdGePoint3d(1, 2, 3), OdGePoint3d(4, 5, 6));
  EXPECT_EQ(eInvalidExtents, m_drawable->geomExtents(box));
  EXPECT_EQ(OdGePoint3d(1, 2, 3), box.minPoint());
  EXPECT_EQ(0u, m_drawable->drawableType());
  EXPECT_EQ(0u, m_drawable->viewportDrawFlags(nullptr));
  EXPECT_FALSE(m_drawable->isPersistent());
  EXPECT_EQ(nullptr, m_drawable->id());
  EXPECT_EQ(OdString(OD_T("AcGiDrawable")), OdGiDrawable::desc()->getClassName());
}

// A cache entry that notes when its drawable goes.
class NoteCache : public OdGsCache
{
public:
  // The cache entry lives on the test's stack, so counting must not delete it.
  void addRef() override {}
  void release() override {}
  bool m_forgotten = false;
  void setDrawableNull() override { m_forgotten = true; }
};

TEST_F(DrawableDispatch, DestroyedDrawableLeavesItsCacheEntry)
{
  NoteCache cache;
  m_drawable->setGsNode(&cache);
  // This drops the fixture's reference, the last one, and so destroys the drawable while the cache
  // still exists. TearDown releases the same pointer again, by then already clear.
  m_drawable.release();
  EXPECT_TRUE(cache.m_forgotten);
}
}  // namespace
