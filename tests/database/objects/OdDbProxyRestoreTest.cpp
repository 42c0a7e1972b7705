// Restoring a proxy read from a file to an object of its represented class, once that class
// is registered: identity, extended data and the class's own data move over; a failed restore
// is reported and, for a class of another application, keeps the proxy.
#include <gtest/gtest.h>
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbProxyData.h"
#include "database/objects/OdDbProxyObject.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/objects/ObjectModelFixture.h"

// The run time with the database module started, and the test class registered in it.
class OdDbProxyRestore : public DbModuleTest
{
protected:
  void SetUp() override
  {
    DbModuleTest::SetUp();
    ObjTestThing::rxInit(0, 0, 0, OdString(OD_T("TESTTHING")), OdString(OD_T("Tests")));
  }
  void TearDown() override
  {
    ObjTestThing::rxUninit();
    DbModuleTest::TearDown();
  }
};

namespace {
OdResBufPtr group(int code, const OdString& text)
{
  OdResBufPtr rb = OdResBuf::newRb(code);
  rb->setString(text);
  return rb;
}
OdResBufPtr group(int code, OdInt32 value)
{
  OdResBufPtr rb = OdResBuf::newRb(code);
  rb->setInt32(value);
  return rb;
}

// A resident proxy standing for the test class, holding the given groups as its DXF data.
OdDbObjectId residentProxy(FakeDatabase& fake, const OdString& className, std::initializer_list<OdResBufPtr> groups)
{
  OdDbProxyObjectPtr proxy = OdDbProxyObject::createObject();
  OdProxyStuff* data = proxy->proxyStuff();
  data->m_pOriginalClass = OdProxyClass::create(className, OD_T("TESTTHING"), OD_T("Tests"), 0, false).get();
  data->m_bDataIsDxf = true;
  data->m_versionWord = 21;
  for (const OdResBufPtr& rb : groups) odXrecordPackItem(data->m_data, rb.get(), false);
  data->m_dataBits = data->m_data.length() * 8;
  OdDbObjectId id = fake.add(proxy.get());
  if (fake.regAppId(OD_T("TESTAPP")).isNull()) fake.addRegApp(OD_T("TESTAPP"));
  proxy->setXData(xdataApp(u"TESTAPP", 5).get());
  return id;
}
}  // namespace

TEST_F(OdDbProxyRestore, RegisteredClassTakesOverIdentityDataAndExtendedData)
{
  FakeDatabase fake;
  OdDbObjectId id = residentProxy(fake, OD_T("ObjTestThing"), {group(100, OdString(OD_T("ObjTestThing"))), group(90, 7)});
  OdDbObjectPtr proxy = id.openObject(OdDbObject::kForWrite);
  ASSERT_EQ(eOk, restoreFromProxy(proxy.get(), nullptr));
  EXPECT_FALSE(proxy->isDatabaseResident());
  proxy.release();

  ObjTestThingPtr thing(dynamic_cast<ObjTestThing*>(id.openObject().get()));
  ASSERT_FALSE(thing.isNull());
  EXPECT_EQ(7, thing->value());
  OdResBufPtr xdata = thing->xData(OD_T("TESTAPP"));
  ASSERT_FALSE(xdata.isNull());
  EXPECT_TRUE(fake.warnings.empty());
}

TEST_F(OdDbProxyRestore, NothingHappensWithoutARegisteredClassOrForNewerVersions)
{
  FakeDatabase fake;
  OdDbObjectId unknown = residentProxy(fake, OD_T("AcDbNoSuchClass"), {group(90, 1)});
  OdDbObjectPtr proxy = unknown.openObject(OdDbObject::kForWrite);
  EXPECT_EQ(eOk, restoreFromProxy(proxy.get(), nullptr));
  EXPECT_TRUE(proxy->isDatabaseResident());

  OdDbObjectId newer = residentProxy(fake, OD_T("ObjTestThing"), {group(100, OdString(OD_T("ObjTestThing")))});
  proxy = newer.openObject(OdDbObject::kForWrite);
  static_cast<OdDbProxyObject*>(proxy.get())->proxyStuff()->m_versionWord = 31;
  EXPECT_EQ(eOk, restoreFromProxy(proxy.get(), nullptr));
  EXPECT_TRUE(proxy->isDatabaseResident());
  EXPECT_TRUE(fake.warnings.empty());
}

TEST_F(OdDbProxyRestore, UnreadableDataOfAnApplicationClassKeepsTheProxyWithAWarning)
{
  FakeDatabase fake;
  // The test class refuses data without its subclass marker.
  OdDbObjectId id = residentProxy(fake, OD_T("ObjTestThing"), {group(100, OdString(OD_T("Other"))), group(90, 7)});
  OdDbObjectPtr proxy = id.openObject(OdDbObject::kForWrite);
  EXPECT_EQ(eOk, restoreFromProxy(proxy.get(), nullptr));
  EXPECT_TRUE(proxy->isDatabaseResident());
  EXPECT_EQ(id, proxy->objectId());
  EXPECT_FALSE(id.isErased());
  ASSERT_EQ(1u, fake.warnings.size());
  EXPECT_EQ("Can't restore ObjTestThing from Proxy", fake.warnings[0]);
  EXPECT_FALSE(proxy->xData(OD_T("TESTAPP")).isNull());
}
