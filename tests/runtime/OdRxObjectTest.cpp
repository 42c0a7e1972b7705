// Tests of OdRxObject, OdRxObjectImpl, OdStaticRxObject and OdSmartPtr.
#include <gtest/gtest.h>
#include <thread>
#include <vector>
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"

namespace
{
// Counts destroyed TestShape objects, derived ones included, because the count is raised in the
// base destructor.
int g_destroyed = 0;

class TestShape : public OdRxObject
{
public:
  KIT_RX_DECLARE(TestShape);
  ~TestShape() override { ++g_destroyed; }
  int m_value = 0;
  void copyFrom(const OdRxObject* other) override
  {
    // The conversion to OdSmartPtr<TestShape> is a checked cast: a source of another class throws
    // OdError_NotThatKindOfClass before m_value is touched. clone() relies on this override to
    // carry the value over.
    OdSmartPtr<TestShape> src = OdRxObjectPtr(other);
    m_value = src->m_value;
  }
};
class TestCircle : public TestShape
{
public:
  KIT_RX_DECLARE(TestCircle);
};
// A sibling of TestCircle, which makes it the target for casts that must fail although both
// classes share a parent.
class TestLine : public TestShape
{
public:
  KIT_RX_DECLARE(TestLine);
};
}  // namespace

KIT_RX_DEFINE_DYNAMIC(TestShape, OdRxObject)
KIT_RX_DEFINE_DYNAMIC(TestCircle, TestShape)
KIT_RX_DEFINE(TestLine, TestShape)

namespace
{
class RxObjectTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The parent's descriptor has to exist before the two children register against it; TearDown
    // goes the other way round.
    TestShape::rxInit();
    TestCircle::rxInit();
    TestLine::rxInit();
    g_destroyed = 0;
  }
  void TearDown() override
  {
    TestLine::rxUninit();
    TestCircle::rxUninit();
    TestShape::rxUninit();
  }
};

TEST_F(RxObjectTest, CountsReferencesAndDeletesOnce)
{
  {
    OdSmartPtr<TestCircle> a = TestCircle::createObject();
    EXPECT_EQ(1, a->numRefs());
    OdSmartPtr<TestCircle> b = a;
    EXPECT_EQ(2, a->numRefs());
    b = b;  // self-assignment keeps the object alive
    // Assigning the raw pointer already held must leave the count balanced: it stays at 2, one
    // each for a and b.
    a = a.get();
    EXPECT_EQ(2, a->numRefs());
    b.release();
    b.release();  // releasing null does nothing
    EXPECT_EQ(1, a->numRefs());
  }
  EXPECT_EQ(1, g_destroyed);
}

TEST_F(RxObjectTest, ConcurrentReleaseDeletesExactlyOnce)
{
  OdSmartPtr<TestShape> shared = TestShape::createObject();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([p = shared]() mutable {
      // Four threads each make and drop 1000 copies, so 4000 add and release pairs compete on one
      // counter. A lost update would show as a missing or repeated deletion.
      for (int i = 0; i < 1000; ++i) {
        OdSmartPtr<TestShape> copy = p;
      }
    });
  // The main thread gives up its reference while the others may still run, so which thread drops
  // the last one depends on timing. The count is read after the joins.
  shared.release();
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(1, g_destroyed);
}

TEST_F(RxObjectTest, QueriedCastsFollowTheClassTree)
{
  OdRxObjectPtr obj = TestCircle::createObject();
  EXPECT_TRUE(obj->isA() == TestCircle::desc());
  OdSmartPtr<TestShape> shape = obj;  // up the tree
  EXPECT_EQ(obj.get(), static_cast<OdRxObject*>(shape.get()));
  EXPECT_TRUE(obj->supportsClass(OdRxObject::desc()));
  EXPECT_FALSE(obj->supportsClass(TestLine::desc()));
  EXPECT_FALSE(obj->supportsClass(nullptr));
  EXPECT_TRUE(TestLine::castFrom(obj).isNull());
  EXPECT_TRUE(TestLine::castFrom(nullptr).isNull());
  EXPECT_FALSE(TestCircle::castFrom(obj).isNull());
  EXPECT_EQ(2, obj->numRefs());  // only `shape` holds an extra reference
}

TEST_F(RxObjectTest, FailedCastNamesBothClasses)
{
  OdRxObjectPtr obj = TestCircle::createObject();
  try {
    // The throwing conversion must leave no reference behind, which the check for a count of 1
    // after the catch confirms.
    OdSmartPtr<TestLine> line = obj;
    FAIL() << "cast must throw";
  } catch (const OdError_NotThatKindOfClass& e) {
    EXPECT_EQ(eNotThatKindOfClass, e.code());
    EXPECT_EQ(OdString(OD_T("Object of class TestCircle can't be cast to TestLine.")), e.description());
    EXPECT_EQ(OdString(OD_T("TestCircle")), e.objectClassName());
  }
  EXPECT_EQ(1, obj->numRefs());
  OdSmartPtr<TestLine> empty;
  empty.assignQueried(static_cast<OdRxObject*>(nullptr));  // null stays null, no throw
  EXPECT_TRUE(empty.isNull());
}

TEST_F(RxObjectTest, QueryProtocolCheckedRejectsNullClass)
{
  OdRxObjectPtr obj = TestShape::createObject();
  try {
    obj->queryProtocolChecked(nullptr);
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidInput, e.code());
  }
  EXPECT_THROW(obj->queryProtocolChecked(TestCircle::desc()), OdError_NotThatKindOfClass);
  // kOdRxObjAttach takes over the reference that came with the query result; adding another here
  // would keep the object alive after both pointers are gone.
  OdRxObjectPtr same(obj->queryProtocolChecked(TestShape::desc()), kOdRxObjAttach);
  EXPECT_EQ(obj.get(), same.get());
}

TEST_F(RxObjectTest, BaseComparisonAndClone)
{
  OdSmartPtr<TestShape> a = TestShape::createObject();
  OdSmartPtr<TestShape> b = TestShape::createObject();
  a->m_value = 7;
  EXPECT_TRUE(a->isEqualTo(a));
  EXPECT_FALSE(a->isEqualTo(b));
  // An object is not orderable even against itself, so equality must be asked through isEqualTo
  // and not derived from comparedTo.
  EXPECT_EQ(kNotOrderable, a->comparedTo(a));
  OdSmartPtr<TestShape> c = a->clone();
  EXPECT_NE(a.get(), c.get());
  EXPECT_EQ(7, c->m_value);
  EXPECT_EQ(1, c->numRefs());
}

class PlainObject : public OdRxObject
{
};

TEST(RxObject, CopyFromDefaultIsNotApplicableAndStaticObjectsSurvive)
{
  // A static object ignores counting. An ordinary one would go from 1 to 4 after three addRef
  // calls and be deleted during the five releases.
  OdStaticRxObject<PlainObject> fixed;
  for (int i = 0; i < 3; ++i) fixed.addRef();
  EXPECT_EQ(1, fixed.numRefs());
  for (int i = 0; i < 5; ++i) fixed.release();
  try {
    // PlainObject has no copyFrom of its own, so the base version runs and throws.
    fixed.copyFrom(&fixed);
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(eNotApplicable, e.code());
  }
  EXPECT_TRUE(fixed.isA() == OdRxObject::desc());
}

int g_hooked = 0;
void countHook(OdRxObject*)
{
  ++g_hooked;
}

TEST(RxObject, DestructionHookSeesEveryDestroyedObject)
{
  g_hooked = 0;
  odSetObjectDestructionHook(countHook);
  // The temporary pointer holds the sole reference, so release() destroys the object at once and
  // the hook runs before the next line.
  OdRxObjectImpl<PlainObject>::createObject().release();
  // The hook is global. Clearing it keeps the second object, and those of later tests, out of
  // g_hooked.
  odClearObjectDestructionHook();
  OdRxObjectImpl<PlainObject>::createObject().release();
  EXPECT_EQ(1, g_hooked);
}

TEST(SmartPtr, AttachDetachAndNull)
{
  OdRxObjectPtr p;
  EXPECT_TRUE(p.isNull());
  p.release();
  OdRxObjectPtr q = OdRxObjectImpl<PlainObject>::createObject();
  // detach() hands over the reference without dropping it, so the count stays 1 and attach() below
  // takes it back without adding one.
  OdRxObject* raw = q.detach();
  EXPECT_TRUE(q.isNull());
  EXPECT_EQ(1, raw->numRefs());
  p.attach(raw);
  EXPECT_EQ(1, p->numRefs());
  p.addRefHeld();
  EXPECT_EQ(2, p->numRefs());
  // Balances addRefHeld(): the count falls from 2 to 1, and p's destructor then frees the object.
  raw->release();
}
}  // namespace
