// OdDbStubFactory: stubs made and freed, objects that outlive their stub, the creator switch.
#include <gtest/gtest.h>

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

  odSetStubFactoryCreator(customCreator);
  delete odCreateStubFactory();
  odSetStubFactoryCreator(nullptr);
  delete odCreateStubFactory();
  EXPECT_EQ(1, s_custom);
}
