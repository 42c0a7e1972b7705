// The overrule registry: kinds, list order, descendants registered at the time, the switch.
#include <gtest/gtest.h>

#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/overrule/OdGiDrawableOverrule.h"
#include "tests/support/TestSystemServices.h"

namespace {
class OvServices : public TestSystemServices
{
public:
  OvServices() : TestSystemServices(3) {}
  // Uses only the result code; the argument list is ignored, so the message is the same whatever
  // the arguments.
  OdString messageText(OdResult code, va_list*) override { return OdString(odResultMessage(code)); }
};

class OvBase : public OdRxObject
{
public:
  KIT_RX_DECLARE(OvBase);
};
class OvDerived : public OvBase
{
public:
  KIT_RX_DECLARE(OvDerived);
};
// A sibling of OvDerived that SetUp leaves unregistered. A test can therefore register it after an
// overrule was added to OvBase and see whether it inherits that overrule.
class OvLate : public OvBase
{
public:
  KIT_RX_DECLARE(OvLate);
};
class OvDraw : public OdGiDrawableOverrule
{
public:
  KIT_RX_DECLARE(OvDraw);
  // Accepts any subject, so a lookup result in these tests depends only on the class lists, the
  // kind and the switch.
  bool isApplicable(const OdRxObject*) const override { return true; }
};
// Derives straight from OdRxOverrule and not from a class that stands for a kind. The registry
// cannot tell which list kind it belongs to and refuses it.
class OvKindless : public OdRxOverrule
{
public:
  KIT_RX_DECLARE(OvKindless);
  bool isApplicable(const OdRxObject*) const override { return true; }
};
}  // namespace

KIT_RX_DEFINE(OvBase, OdRxObject);
KIT_RX_DEFINE(OvDerived, OvBase);
KIT_RX_DEFINE(OvLate, OvBase);
KIT_RX_DEFINE(OvDraw, OdGiDrawableOverrule);
KIT_RX_DEFINE(OvKindless, OdRxOverrule);

namespace {
class Overrules : public ::testing::Test
{
protected:
  // The runtime has to be up before the test classes register, and a base goes before the classes
  // derived from it. OvLate is missing here on purpose.
  void SetUp() override
  {
    ASSERT_TRUE(odRuntimeStart(&m_services));
    OvBase::rxInit();
    OvDerived::rxInit();
    OvDraw::rxInit();
    OvKindless::rxInit();
  }
  void TearDown() override
  {
    // The lists and the switch are shared by the whole process, so they are reset before the
    // classes go; otherwise the next test would start with leftovers. Classes are then removed
    // derived first, the reverse of SetUp.
    odClearAllOverrules();
    OdRxOverrule::setIsOverruling(false);
    OvKindless::rxUninit();
    OvDraw::rxUninit();
    // Only one test registers OvLate, and a class that is not registered has a null desc(). It
    // must go before OvBase, its parent.
    if (OvLate::desc()) OvLate::rxUninit();
    OvDerived::rxUninit();
    OvBase::rxUninit();
    odRuntimeStop();
  }
  OdRxObjectImpl<OvServices> m_services;
};

TEST_F(Overrules, OrderAndTheSwitch)
{
  OdRxObjectImpl<OvDraw> a, b;
  OdRxObjectImpl<OvDerived> subject;
  // The last argument true appends and false puts in front. Adding a with true and then b with
  // false gives the order b, a, which the walk below follows.
  EXPECT_EQ(eOk, OdRxOverrule::addOverrule(OvDerived::desc(), &a, true));
  EXPECT_EQ(eOk, OdRxOverrule::addOverrule(OvDerived::desc(), &b, false));
  EXPECT_EQ(nullptr, odFirstOverrule(&subject, OdRxOverrule::kDrawable));  // switch off
  OdRxOverrule::setIsOverruling(true);
  OdRxOverrule* first = odFirstOverrule(&subject, OdRxOverrule::kDrawable);
  EXPECT_EQ(&b, first);
  OdRxOverrule* second = odNextOverrule(first);
  EXPECT_EQ(&a, second);
  EXPECT_EQ(nullptr, odNextOverrule(second));
  // Both overrules are of the drawable kind, so asking for another kind finds nothing although the
  // subject's class has a list.
  EXPECT_EQ(nullptr, odFirstOverrule(&subject, OdRxOverrule::kObject));
}

TEST_F(Overrules, BaseClassOverrulesReachRegisteredDescendantsOnly)
{
  OdRxObjectImpl<OvDraw> a;
  EXPECT_EQ(eOk, OdRxOverrule::addOverrule(OvBase::desc(), &a));
  // The position of this line is the point of the test. The overrule went to OvBase and the
  // descendants known then, so OvLate, registered one step later, gets none. Registering it
  // earlier would make the OvLate check below fail.
  OvLate::rxInit();
  OdRxObjectImpl<OvDerived> derived;
  OdRxObjectImpl<OvLate> late;
  EXPECT_TRUE(OdRxOverrule::hasOverrule(&derived, OdGiDrawableOverrule::desc()));
  EXPECT_FALSE(OdRxOverrule::hasOverrule(&late, OdGiDrawableOverrule::desc()));
  EXPECT_EQ(eOk, OdRxOverrule::removeOverrule(OvBase::desc(), &a));
  EXPECT_FALSE(OdRxOverrule::hasOverrule(&derived, OdGiDrawableOverrule::desc()));
  // The first removal also took the overrule off OvDerived; a second one finds nothing and says so
  // instead of succeeding silently.
  EXPECT_EQ(eKeyNotFound, OdRxOverrule::removeOverrule(OvBase::desc(), &a));
}

// The dispatch asks this count before it looks a subject's class up: a count that reads 0 while
// a list holds an overrule of the kind would skip that overrule.
TEST_F(Overrules, TheDispatchKnowsWhetherAListHoldsAnOverruleOfTheKind)
{
  odClearAllOverrules();
  EXPECT_FALSE(OdRxOverrule::anyInstalled(OdRxOverrule::kDrawable));
  OdRxObjectImpl<OvDraw> a;
  EXPECT_EQ(eOk, OdRxOverrule::addOverrule(OvBase::desc(), &a));  // the base's and the derived's lists
  EXPECT_TRUE(OdRxOverrule::anyInstalled(OdRxOverrule::kDrawable));
  EXPECT_FALSE(OdRxOverrule::anyInstalled(OdRxOverrule::kObject));
  EXPECT_EQ(eOk, OdRxOverrule::removeOverrule(OvDerived::desc(), &a));
  EXPECT_TRUE(OdRxOverrule::anyInstalled(OdRxOverrule::kDrawable));  // the base's node stays
  EXPECT_EQ(eOk, OdRxOverrule::removeOverrule(OvBase::desc(), &a));
  EXPECT_FALSE(OdRxOverrule::anyInstalled(OdRxOverrule::kDrawable));
  // A removal that finds nothing must leave the count alone. If it still subtracted, the count
  // would move off 0 and the next check would report an overrule that no list holds.
  EXPECT_EQ(eKeyNotFound, OdRxOverrule::removeOverrule(OvBase::desc(), &a));
  EXPECT_FALSE(OdRxOverrule::anyInstalled(OdRxOverrule::kDrawable));
  EXPECT_EQ(eOk, OdRxOverrule::addOverrule(OvDerived::desc(), &a));
  EXPECT_TRUE(OdRxOverrule::anyInstalled(OdRxOverrule::kDrawable));
  // Clearing empties the lists without a removeOverrule call for each node, so it has to reset the
  // count as well.
  odClearAllOverrules();
  EXPECT_FALSE(OdRxOverrule::anyInstalled(OdRxOverrule::kDrawable));
}

TEST_F(Overrules, BadArgumentsAreInvalidInput)
{
  OdRxObjectImpl<OvDraw> a;
  OdRxObjectImpl<OvKindless> kindless;
  EXPECT_EQ(eInvalidInput, OdRxOverrule::addOverrule(nullptr, &a));
  EXPECT_EQ(eInvalidInput, OdRxOverrule::addOverrule(OvBase::desc(), nullptr));
  EXPECT_EQ(eInvalidInput, OdRxOverrule::addOverrule(OvBase::desc(), &kindless));
  EXPECT_EQ(eInvalidInput, OdRxOverrule::removeOverrule(OvBase::desc(), &kindless));
  // OvBase is not an overrule class, so it has no kind and gives -1. A class derived from a kind
  // class, such as OvDraw, reports that kind.
  EXPECT_EQ(-1, OdRxOverrule::kindOf(OvBase::desc()));
  EXPECT_EQ(OdRxOverrule::kDrawable, OdRxOverrule::kindOf(OvDraw::desc()));
}

// Uses plain TEST because it starts and stops the runtime itself. The services object is declared
// first so that it outlives the stop.
TEST(OverruleClasses, RegisteredByTheKitStartAndRemovedByItsStop)
{
  OdRxObjectImpl<OvServices> services;
  ASSERT_TRUE(odRuntimeStart(&services));
  EXPECT_NE(nullptr, OdRxOverrule::desc());
  EXPECT_NE(nullptr, OdGiDrawableOverrule::desc());
  odRuntimeStop();
  EXPECT_EQ(nullptr, OdRxOverrule::desc());
  EXPECT_EQ(nullptr, OdGiDrawableOverrule::desc());
}

}  // namespace
