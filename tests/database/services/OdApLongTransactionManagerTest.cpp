// The long-transaction manager: kept in the system registry while the database module runs,
// with the proxy classes filtered; its listener and class-filter lists.
#include <gtest/gtest.h>
#include "database/entities/OdDbEntity.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/services/OdApLongTransactionManager.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"
#include "tests/database/module/DbModuleTestSupport.h"

typedef DbModuleTest LongTransactionManagerTest;

TEST_F(LongTransactionManagerTest, LivesInTheRegistryWhileTheModuleRuns)
{
  OdApLongTransactionManager* manager = odApLongTransactionManager();
  ASSERT_NE(nullptr, manager);
  EXPECT_EQ(1, manager->numRefs());  // the registry's reference only
  EXPECT_EQ(OdApLongTransactionManager::desc(), manager->isA());
  EXPECT_TRUE(manager->isFiltered(OdDbProxyObject::desc()));
  stopModule();
  EXPECT_EQ(nullptr, odApLongTransactionManager());
  EXPECT_EQ(nullptr, OdApLongTransactionManager::desc());
}

TEST_F(LongTransactionManagerTest, ClassFiltersAndListeners)
{
  OdApLongTransactionManager* manager = odApLongTransactionManager();
  ASSERT_NE(nullptr, manager);
  struct Case { OdRxClass* cls; OdResult result; };
  const Case cases[] = {
      {nullptr, eNullObjectPointer},
      {OdDbObject::desc(), eWrongObjectType},
      {OdDbEntity::desc(), eWrongObjectType},
      {OdDbLayerTableRecord::desc(), eOk},
      {OdDbLayerTableRecord::desc(), eOk},  // listed once
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, manager->addClassFilter(c.cls));
  EXPECT_TRUE(manager->isFiltered(OdDbLayerTableRecord::desc()));
  EXPECT_FALSE(manager->isFiltered(OdDbEntity::desc()));
  auto* impl = static_cast<OdApLongTransactionManagerImpl*>(manager);
  const unsigned layers = [&] {
    unsigned n = 0;
    for (OdRxClass* cls : impl->classFilters()) n += cls == OdDbLayerTableRecord::desc();
    return n;
  }();
  EXPECT_EQ(1u, layers);

  // Listeners are kept once each, in order, and removed by pointer.
  auto* a = reinterpret_cast<OdApLongTransactionReactor*>(0x10);
  auto* b = reinterpret_cast<OdApLongTransactionReactor*>(0x20);
  manager->addReactor(a);
  manager->addReactor(b);
  manager->addReactor(a);
  ASSERT_EQ(2u, impl->reactors().size());
  EXPECT_EQ(a, impl->reactors()[0]);
  manager->removeReactor(a);
  manager->removeReactor(a);
  ASSERT_EQ(1u, impl->reactors().size());
  EXPECT_EQ(b, impl->reactors()[0]);
}
