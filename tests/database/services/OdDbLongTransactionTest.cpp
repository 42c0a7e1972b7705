// Long transaction: made through its registered class, empty; removing an entry keeps it
// listed but no longer counted, and an id outside the set is refused.
#include <gtest/gtest.h>
#include "database/objects/OdDbStub.h"
#include "database/services/OdDbLongTransaction.h"
#include "database/services/OdDbLongTransactionImpl.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"
#include "tests/database/module/DbModuleTestSupport.h"

// The test works on two levels: it writes an entry straight into the implementation's work set,
// then asks about it and removes it through the public interface. Both objects come from the class
// found in the runtime dictionary; the second one serves only as the object behind an id.
class LongTransactionTest : public DbModuleTest
{
};

TEST_F(LongTransactionTest, IsMadeThroughItsClassAndKeepsItsWorkSet)
{
  OdRxClass* cls =
      static_cast<OdRxClass*>(odRuntimeClassDictionary()->valueByKey(OD_T("AcDbLongTransaction")).get());
  ASSERT_NE(nullptr, cls);
  OdDbLongTransactionPtr lt = OdDbLongTransaction::castFrom(cls->createInstance().get());
  ASSERT_FALSE(lt.isNull());
  EXPECT_EQ(0, lt->kind());
  EXPECT_TRUE(lt->originBlock().isNull());
  EXPECT_TRUE(lt->destinationBlock().isNull());
  OdDbStub a(nullptr, OdDbHandle(0x20)), b(nullptr, OdDbHandle(0x21));
  OdDbLongTransactionPtr object = OdDbLongTransaction::castFrom(cls->createInstance().get());
  a.setObjectPointer(object.get());
  OdDbLongTransactionImpl* impl = static_cast<OdDbLongTransactionImpl*>(OdDbObjectImpl::getImpl(lt.get()));
  impl->m_workSet[OdDbObjectId(&a)] = OdDbLongTransactionImpl::kPrimary;
  EXPECT_TRUE(lt->hasWorkSetEntry(OdDbObjectId(&a)));
  // With true, removed entries count as well; b was never put in, so it is not found even then.
  EXPECT_FALSE(lt->hasWorkSetEntry(OdDbObjectId(&b), true));
  EXPECT_EQ(eKeyNotFound, lt->removeWorkSetEntry(OdDbObjectId(&b)));
  EXPECT_EQ(eOk, lt->removeWorkSetEntry(OdDbObjectId(&a)));
  EXPECT_FALSE(lt->hasWorkSetEntry(OdDbObjectId(&a)));
  EXPECT_TRUE(lt->hasWorkSetEntry(OdDbObjectId(&a), true));
  // Locals are destroyed in reverse order, so object lets go before the stub a does; clearing the
  // pointer first keeps a from pointing to a released object.
  a.setObjectPointer(nullptr);
}
