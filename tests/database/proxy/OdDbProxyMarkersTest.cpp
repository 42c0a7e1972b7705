// The wrapper and DXF-zombie classes make marked proxies, registered once; the stand-in class
// of a class a file names answers as an object or entity class and makes the registered class
// of its name, or a proxy.
#include <gtest/gtest.h>
#include <functional>
#include "database/entities/OdDbCurve.h"
#include "database/entities/OdDbLine.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbProxyData.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "database/proxy/OdDbProxyMarkers.h"
#include "runtime/OdError.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/ErrorCodeOf.h"

namespace
{
namespace proxyMarkersTestFile
{
// The temporary smart pointer ends with the statement, so the raw pointer returned is held by no
// one here and stays good only while the class is kept alive elsewhere. The result is null for an
// unknown name and also for an entry that is not a class, so callers check it before use.
OdRxClass* byName(const char16_t* name)
{
  return dynamic_cast<OdRxClass*>(odRuntimeClassDictionary()->valueByKey(OdString(name)).get());
}

// Expected values for one marker class. The entity flag picks the parent class and the kind of
// proxy made, and the wrapper flag tells which one of the two marks the proxy data must carry.
struct MarkerRow
{
  OdDbProxyMarker marker;
  const char16_t* name;
  bool entity;
  bool wrapper;
  const char16_t* dxfName;
  const char16_t* appName;
  OdUInt32 dwgVersion;
};

// The order matters: the registration test takes row 3 and passes OdDbObject::desc(), 21 and 49 to
// match it, so the object zombie has to stay last or those arguments must change with it.
const MarkerRow kMarkers[] = {
    {OdDbProxyMarker::kEntityWrapper, u"AcDbProxyEntityWrapper", true, true, u"ACAD_PROXY_ENTITY_WRAPPER", u"AutoCAD 2000", 23},
    {OdDbProxyMarker::kObjectWrapper, u"AcDbProxyObjectWrapper", false, true, u"ACAD_PROXY_OBJECT_WRAPPER", u"AutoCAD 2000", 23},
    {OdDbProxyMarker::kDxfZombieEntity, u"AcDbDxfZombieEntity", true, false, u"DbDxfZombieEntity", u"\"AutoCAD\"", 21},
    {OdDbProxyMarker::kDxfZombieObject, u"AcDbDxfZombieObject", false, false, u"DxfZombieObject", u"\"AutoCAD\"", 21},
};

class ProxyMarkers : public DbModuleTest
{
};

TEST_F(ProxyMarkers, EachClassMakesAProxyWithItsMark)
{
  for (const MarkerRow& row : kMarkers) {
    SCOPED_TRACE(OdString(row.name).c_str());
    OdRxClass* cls = byName(row.name);
    ASSERT_NE(nullptr, cls);
    // The class is reachable in two ways, by name in the class dictionary and by marker, and both
    // must give the same object.
    EXPECT_EQ(cls, odDbProxyMarkerClass(row.marker));
    EXPECT_EQ(OdString(row.dxfName), cls->getDxfClassName());
    EXPECT_EQ(OdString(row.appName), cls->getApplicationName());
    // Starts at 0 so that the 49 expected below can only have been written by getDwgVersion.
    OdUInt32 maintenance = 0;
    EXPECT_EQ(row.dwgVersion, cls->getDwgVersion(&maintenance));
    EXPECT_EQ(49u, maintenance);
    EXPECT_EQ(0u, cls->getProxyFlags());
    EXPECT_EQ(row.entity ? OdDbEntity::desc() : OdDbObject::desc(), cls->getParentClass());

    OdRxObjectPtr made = cls->createInstance();
    ASSERT_FALSE(made.isNull());
    // The smart pointer must be the sole owner; a count of 2 would mean that the creating code
    // kept or leaked a reference.
    EXPECT_EQ(1, made->numRefs());
    EXPECT_EQ(row.entity ? OdDbProxyEntity::desc() : OdDbProxyObject::desc(), made->isA());
    // The marks live in the implementation object's proxy data, which is null for an object that
    // is no proxy, hence the assertion before the data is read.
    const OdProxyStuff* data = OdDbObjectImpl::getImpl(static_cast<OdDbObject*>(made.get()))->proxyStuff();
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(row.wrapper, data->m_bWrapped);
    EXPECT_EQ(!row.wrapper, data->m_bDxfZombie);
    // A wrapper stands for its own class; a zombie for none until a record names it.
    EXPECT_EQ(row.wrapper ? cls : nullptr, data->m_pOriginalClass.get());
  }
}

// The steps depend on each other: the class is registered when the test starts, the refused second
// registration leaves it in place, the first removal succeeds, and only then can a second removal
// fail.
TEST_F(ProxyMarkers, RegisteringTwiceOrRemovingAnUnregisteredClassRaises)
{
  const MarkerRow& row = kMarkers[3];
  EXPECT_EQ(int(eExtendedError), errorCodeOf([&] {
              odDbProxyMarkerInit(row.marker, row.name, OdDbObject::desc(), 21, 49, 0, row.dxfName, row.appName);
            }));
  // One removal has to clear both the marker's slot and the name in the class dictionary; the two
  // checks below look at each of them.
  odDbProxyMarkerUninit(row.marker);
  EXPECT_EQ(nullptr, odDbProxyMarkerClass(row.marker));
  EXPECT_EQ(nullptr, byName(row.name));
  EXPECT_EQ(int(eNotInitializedYet), errorCodeOf([&] { odDbProxyMarkerUninit(row.marker); }));
  // Back for the module's stop.
  odDbProxyMarkerInit(row.marker, row.name, OdDbObject::desc(), 21, 49, 0, row.dxfName, row.appName);
  // Confirms that both ways to the class agree again, so that later tests and the module's stop
  // find it registered.
  EXPECT_EQ(odDbProxyMarkerClass(row.marker), byName(row.name));
}

// A wrapper made for a save to an older release names the wrapper class, which joins the
// drawing's class list so that the record can give its number.
TEST_F(ProxyMarkers, AProxyBecomingAWrapperTakesTheWrapperClass)
{
  OdDbProxyEntityPtr entity = OdDbProxyEntity::createObject();
  OdProxyStuff* data = OdDbObjectImpl::getImpl(entity.get())->proxyStuff();
  // No class is passed: makeWrapper has to pick the entity or the object wrapper from the kind of
  // proxy the data belongs to, which is why both kinds are tried.
  data->makeWrapper();
  EXPECT_TRUE(data->m_bWrapped);
  EXPECT_EQ(byName(u"AcDbProxyEntityWrapper"), data->m_pOriginalClass.get());
  OdDbProxyObjectPtr object = OdDbProxyObject::createObject();
  OdDbObjectImpl::getImpl(object.get())->proxyStuff()->makeWrapper();
  EXPECT_EQ(byName(u"AcDbProxyObjectWrapper"), OdDbObjectImpl::getImpl(object.get())->proxyStuff()->m_pOriginalClass.get());
}

class StandInClass : public DbModuleTest
{
};

TEST_F(StandInClass, AnswersAsItsKindOfClassAndMakesTheRegisteredClassOrAProxy)
{
  OdProxyClassPtr entity = OdProxyClass::create(OD_T("AcDbSomeShape"), OD_T("SOMESHAPE"), OD_T("Shapes"), 0, true);
  EXPECT_TRUE(entity->isProxyClass());
  EXPECT_TRUE(entity->isDerivedFrom(OdDbEntity::desc()));
  EXPECT_TRUE(entity->isDerivedFrom(OdDbObject::desc()));
  // It claims only the general kind. The file's class might have been a curve, but nothing here
  // tells, so a question about a more specific class gets false.
  EXPECT_FALSE(entity->isDerivedFrom(OdDbCurve::desc()));
  EXPECT_EQ(OdRxObject::desc(), entity->getParentClass());
  // A null constructor does not mean that no instance can be made: createInstance below still
  // returns a proxy.
  EXPECT_EQ(nullptr, entity->getConstructor());
  EXPECT_EQ(nullptr, entity->getModule());
  OdRxObjectPtr made = entity->createInstance();
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(OdDbProxyEntity::desc(), made->isA());

  OdProxyClassPtr object = OdProxyClass::create(OD_T("AcDbSomeThing"), OD_T("SOMETHING"), OD_T("Things"), 0, false);
  EXPECT_FALSE(object->isDerivedFrom(OdDbEntity::desc()));
  EXPECT_TRUE(object->isDerivedFrom(OdDbObject::desc()));
  made = object->createInstance();
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(OdDbProxyObject::desc(), made->isA());

  // A file's class of a name the kit has registered makes that class.
  OdProxyClassPtr line = OdProxyClass::create(OD_T("AcDbLine"), OD_T("LINE"), OD_T("AutoCAD 2000"), 0, true);
  made = line->createInstance();
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(OdDbLine::desc(), made->isA());
}
}  // namespace proxyMarkersTestFile
}  // namespace
