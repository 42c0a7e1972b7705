// Protocol reactors: one manager per class, one list per reactor class, reactors in added order.
#include <gtest/gtest.h>

#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/reactors/OdRxProtocolReactorManagerFactory.h"

namespace {
class PrTestReactor : public OdRxProtocolReactor
{
public:
  KIT_RX_DECLARE(PrTestReactor);
};
class PrTestSubject : public OdRxObject
{
public:
  KIT_RX_DECLARE(PrTestSubject);
};
class PrOtherSubject : public OdRxObject
{
public:
  KIT_RX_DECLARE(PrOtherSubject);
};
}  // namespace
KIT_RX_DEFINE(PrTestReactor, OdRxProtocolReactor);
KIT_RX_DEFINE(PrTestSubject, OdRxObject);
KIT_RX_DEFINE(PrOtherSubject, OdRxObject);

namespace {
class ProtocolReactors : public ::testing::Test
{
protected:
  void SetUp() override
  {
    OdRxProtocolReactor::rxInit();
    OdRxProtocolReactorIterator::rxInit();
    OdRxProtocolReactorList::rxInit();
    OdRxProtocolReactorListIterator::rxInit();
    OdRxProtocolReactorManager::rxInit();
    OdRxProtocolReactorManagerFactory::rxInit();
    PrTestReactor::rxInit();
    PrTestSubject::rxInit();
    PrOtherSubject::rxInit();
    factory = OdRxProtocolReactorManagerFactory::createFactory();
  }
  void TearDown() override
  {
    factory = nullptr;
    PrOtherSubject::rxUninit();
    PrTestSubject::rxUninit();
    PrTestReactor::rxUninit();
    OdRxProtocolReactorManagerFactory::rxUninit();
    OdRxProtocolReactorManager::rxUninit();
    OdRxProtocolReactorListIterator::rxUninit();
    OdRxProtocolReactorList::rxUninit();
    OdRxProtocolReactorIterator::rxUninit();
    OdRxProtocolReactor::rxUninit();
  }
  OdRxProtocolReactorManagerFactoryPtr factory;
};

TEST_F(ProtocolReactors, ManagersAndListsAreMadeOnce)
{
  OdRxProtocolReactorManager* m1 = factory->createReactorManager(PrTestSubject::desc());
  EXPECT_EQ(m1, factory->createReactorManager(PrTestSubject::desc()));
  EXPECT_NE(m1, factory->createReactorManager(PrOtherSubject::desc()));
  OdRxProtocolReactorList* list = m1->createReactorList(PrTestReactor::desc());
  EXPECT_EQ(list, m1->createReactorList(PrTestReactor::desc()));
  EXPECT_EQ(PrTestReactor::desc(), list->reactorClass());
  m1->createReactorList(OdRxProtocolReactor::desc());
  int lists = 0;
  for (OdRxProtocolReactorListIteratorPtr it = m1->newIterator(); !it->atEnd(); it->advance()) {
    EXPECT_NE(nullptr, it->currentObject());
    ++lists;
  }
  EXPECT_EQ(2, lists);
  // Detach the managers so that the descriptors drop them before they go.
  PrTestSubject::desc()->attachExtension(OdRxProtocolReactorManager::desc(), nullptr);
  PrOtherSubject::desc()->attachExtension(OdRxProtocolReactorManager::desc(), nullptr);
}

TEST_F(ProtocolReactors, ReactorsInAddedOrder)
{
  OdRxProtocolReactorList* list =
      factory->createReactorManager(PrTestSubject::desc())->createReactorList(PrTestReactor::desc());
  OdRxProtocolReactorIteratorPtr empty = list->newIterator();
  EXPECT_TRUE(empty->atEnd());
  EXPECT_EQ(nullptr, empty->currentObject());

  OdRxObjectImpl<PrTestReactor> a, b;
  OdRxObjectImpl<OdRxProtocolReactor> plain;  // does not support the list's reactor class
  EXPECT_FALSE(list->addReactor(&plain));
  EXPECT_TRUE(list->addReactor(&a));
  EXPECT_TRUE(list->addReactor(&b));
  EXPECT_TRUE(list->addReactor(&a));
  auto visit = [&] {
    std::vector<OdRxProtocolReactor*> seen;
    for (OdRxProtocolReactorIteratorPtr it = list->newIterator(); !it->atEnd(); it->advance())
      seen.push_back(it->currentObject());
    return seen;
  };
  EXPECT_EQ((std::vector<OdRxProtocolReactor*>{&a, &b, &a}), visit());
  list->removeReactor(&a);
  EXPECT_EQ((std::vector<OdRxProtocolReactor*>{&b, &a}), visit());
  list->removeReactor(&plain);  // absent: nothing
  OdRxProtocolReactorIteratorPtr it = list->newIterator();
  EXPECT_TRUE(it->advance());
  EXPECT_FALSE(it->advance());
  EXPECT_TRUE(it->atEnd());
  EXPECT_EQ(nullptr, it->currentObject());
  list->removeReactor(&b);
  list->removeReactor(&a);
  PrTestSubject::desc()->attachExtension(OdRxProtocolReactorManager::desc(), nullptr);
}

TEST_F(ProtocolReactors, ForeignExtensionIsNotThatKindOfClass)
{
  OdRxObjectPtr foreign(OdRxObjectImpl<PrTestReactor>::createObject().get());
  PrTestSubject::desc()->attachExtension(OdRxProtocolReactorManager::desc(), foreign.get());
  try {
    factory->createReactorManager(PrTestSubject::desc());
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(eNotThatKindOfClass, e.code());
  }
  PrTestSubject::desc()->attachExtension(OdRxProtocolReactorManager::desc(), nullptr);
}

}  // namespace
