// OdDbStub and OdDbObjectId: extension items, redirection and comparison.
#include <gtest/gtest.h>

#include "database/objects/OdDbStub.h"
#include "tests/database/support/DbTestSupport.h"

#include <new>

class OdDbDatabase;

TEST(OdDbStub, ItemsKeepBitOrderAndCollapseToOne)
{
  OdDbStub stub(nullptr, OdDbHandle(1));
  int a = 0, b = 0, c = 0;
  stub.setItem(0x40000, &a);
  EXPECT_TRUE(stub.flagsSet(kOdDbStubSingleItem));
  stub.setItem(0x10000, &b);
  EXPECT_FALSE(stub.flagsSet(kOdDbStubSingleItem));
  stub.setItem(0x20000, &c);
  EXPECT_EQ(&b, stub.takeItem(0x10000, false));
  EXPECT_EQ(&c, stub.takeItem(0x20000, false));
  EXPECT_EQ(&a, stub.takeItem(0x40000, false));
  EXPECT_EQ(&c, stub.takeItem(0x20000, true));
  EXPECT_EQ(&b, stub.takeItem(0x10000, true));
  // One item left: stored directly again.
  EXPECT_TRUE(stub.flagsSet(kOdDbStubSingleItem));
  EXPECT_EQ(&a, stub.takeItem(0x40000, false));
  EXPECT_EQ(nullptr, stub.takeItem(0x10000, false));
  stub.setItem(0x40000, &b);  // overwrite in place
  EXPECT_EQ(&b, stub.takeItem(0x40000, true));
  EXPECT_EQ(0u, stub.flags());
}

TEST(OdDbStub, ItemsBelongToTheirStubAndGoWithIt)
{
  // The stub holds no item field of its own: its flags, database number, handle, object and owner.
  EXPECT_LE(sizeof(OdDbStub), 32u);
  alignas(OdDbStub) unsigned char place[sizeof(OdDbStub)];
  int a = 0, b = 0;
  OdDbStub other(nullptr, OdDbHandle(2));
  other.setItem(0x10000, &b);
  OdDbStub* stub = new (place) OdDbStub(nullptr, OdDbHandle(1));
  stub->setItem(0x10000, &a);
  stub->setItem(0x40000, &b);
  EXPECT_EQ(&a, stub->takeItem(0x10000, false));
  EXPECT_EQ(&b, other.takeItem(0x10000, false));
  EXPECT_EQ(nullptr, other.takeItem(0x40000, false));
  stub->~OdDbStub();
  // A new stub in the same place starts without the items of the one before.
  stub = new (place) OdDbStub(nullptr, OdDbHandle(3));
  EXPECT_EQ(nullptr, stub->takeItem(0x10000, false));
  stub->setItem(0x20000, nullptr);  // a null value counts as an item all the same
  EXPECT_TRUE(stub->flagsSet(0x20000));
  EXPECT_EQ(nullptr, stub->takeItem(0x20000, true));
  EXPECT_EQ(0u, stub->flags());
  stub->~OdDbStub();
  EXPECT_EQ(&b, other.takeItem(0x10000, true));
}

TEST(OdDbObjectId, RedirectionAndComparison)
{
  TestDatabase first, second;
  OdDbDatabase* db1 = first.database();
  OdDbDatabase* db2 = second.database();
  OdDbStub target(db2, OdDbHandle(0x99));
  OdDbStub forward(db1, OdDbHandle(0x11));
  forward.setFlags(kOdDbStubRedirected, true);
  forward.setItem(kOdDbStubRedirectItem, &target);
  OdDbObjectId f(&forward), t(&target);
  EXPECT_EQ(0x99u, OdUInt64(f.getHandle()));
  EXPECT_EQ(0x11u, OdUInt64(f.nonForwardedHandle()));
  EXPECT_EQ(db2, f.database());
  EXPECT_EQ(db1, f.originalDatabase());
  EXPECT_TRUE(f == t);  // ids of different databases compare through the redirection
  EXPECT_FALSE(f < t || f > t);

  OdDbStub same(db1, OdDbHandle(0x12));
  EXPECT_TRUE(f != OdDbObjectId(&same));  // one database: identity

  OdDbStub orphan(db1, OdDbHandle(0x13));
  orphan.setFlags(kOdDbStubRedirected, true);
  OdDbObjectId o(&orphan);
  EXPECT_EQ(0u, OdUInt64(o.getHandle()));
  EXPECT_EQ(nullptr, o.database());
  o.convertToRedirectedId();
  EXPECT_TRUE(o.isNull());
}

TEST(OdDbObjectId, ErasedStates)
{
  EXPECT_TRUE(OdDbObjectId().isErased());
  OdDbStub stub(nullptr, OdDbHandle(5));
  EXPECT_TRUE(OdDbObjectId(&stub).isErased());  // no object
  EXPECT_FALSE(OdDbObjectId(&stub).isValid());
}

// A stub names its database by the number the database took; the number of a database that
// has gone answers none until another database takes it.
TEST(OdDbStub, NamesItsDatabaseByNumber)
{
  OdDbStub none(nullptr, OdDbHandle(1));
  EXPECT_EQ(nullptr, none.database());
  EXPECT_EQ(0u, odDbStubNumberOf(nullptr));
  OdUInt32 gone = 0;
  {
    TestDatabase first, second;
    const OdUInt32 a = odDbStubNumberOf(first.database()), b = odDbStubNumberOf(second.database());
    EXPECT_NE(0u, a);
    EXPECT_NE(a, b);
    OdDbStub ofFirst(first.database(), OdDbHandle(2)), ofSecond(second.database(), OdDbHandle(2));
    EXPECT_EQ(first.database(), ofFirst.database());
    EXPECT_EQ(second.database(), ofSecond.database());
    // The database's own ids answer it through their stubs.
    EXPECT_EQ(first.database(), first.database()->objectId().database());
    gone = b;
    second.reset();
    EXPECT_EQ(nullptr, odDbStubDatabase(gone));
    EXPECT_EQ(nullptr, ofSecond.database());
    EXPECT_EQ(first.database(), ofFirst.database());
  }
  TestDatabase next;
  EXPECT_EQ(next.database(), odDbStubDatabase(odDbStubNumberOf(next.database())));
  EXPECT_EQ(nullptr, odDbStubDatabase(0));
  EXPECT_EQ(nullptr, odDbStubDatabase(0xFFFFFFFFu));
}
