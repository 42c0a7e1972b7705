// OdDbStubFactory: stubs made and freed, objects that outlive their stub, the creator switch.
#include <gtest/gtest.h>
#include <cstdint>
#include <vector>

#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbStub.h"
#include "database/objects/OdDbStubFactory.h"

namespace {
int s_custom = 0;
OdDbStubFactory* customCreator()
{
  ++s_custom;
  return new OdDbStubExtFactory();
}
}  // namespace

TEST(OdDbStubFactory, FreeingAStubLeavesHeldObjectsAliveWithoutIdentity)
{
  OdDbStubFactory* factory = odCreateStubFactory();
  OdDbStub* stub = factory->createStub(nullptr, OdDbHandle(0x20));
  ASSERT_NE(nullptr, stub);
  EXPECT_EQ(0u, stub->flags());
  EXPECT_EQ(0x20u, OdUInt64(stub->handle()));
  typedef OdObjectWithImpl<OdDbObject, OdDbObjectImpl> Plain;
  OdDbObjectPtr object(new Plain(), kOdRxObjAttach);
  stub->setObject(object.get());
  factory->freeStub(stub);
  factory->freeStub(nullptr);
  EXPECT_FALSE(object->isDatabaseResident());
  EXPECT_EQ(1, object->numRefs());
  delete factory;

  s_custom = 0;
  odSetStubFactoryCreator(customCreator);
  delete odCreateStubFactory();
  odSetStubFactoryCreator(nullptr);
  delete odCreateStubFactory();
  EXPECT_EQ(1, s_custom);
}

// Stubs of handles come from the factory's blocks: many of them, freed in any order, their
// places taken again; the null handle's stub (a database's own) outlives the factory that made
// it and is freed by another.
TEST(OdDbStubFactory, StubsOfHandlesShareBlocksAndTheOwnStubOutlivesItsFactory)
{
  OdDbStubFactory* factory = odCreateStubFactory();
  std::vector<OdDbStub*> stubs;
  for (OdUInt64 h = 1; h <= 1000; ++h) {
    OdDbStub* stub = factory->createStub(nullptr, OdDbHandle(h));
    ASSERT_NE(nullptr, stub);
    EXPECT_EQ(h, OdUInt64(stub->handle()));
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(stub) % alignof(OdDbStub));
    stubs.push_back(stub);
  }
  for (size_t i = 0; i < stubs.size(); i += 2) factory->freeStub(stubs[i]);
  for (size_t i = 0; i < stubs.size(); i += 2) {
    stubs[i] = factory->createStub(nullptr, OdDbHandle(5000 + i));
    ASSERT_NE(nullptr, stubs[i]);
    EXPECT_EQ(5000 + i, OdUInt64(stubs[i]->handle()));
    EXPECT_EQ(0u, stubs[i]->flags());
    EXPECT_EQ(nullptr, stubs[i]->object());
  }
  for (size_t i = 1; i < stubs.size(); i += 2) EXPECT_EQ(OdUInt64(i + 1), OdUInt64(stubs[i]->handle()));
  OdDbStub* own = factory->createStub(nullptr, OdDbHandle(0));
  ASSERT_NE(nullptr, own);
  for (OdDbStub* stub : stubs) factory->freeStub(stub);
  delete factory;
  EXPECT_TRUE(own->handle().isNull());
  OdDbStubFactory* other = odCreateStubFactory();
  other->freeStub(own);
  delete other;
}
