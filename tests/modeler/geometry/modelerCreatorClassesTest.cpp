// The creator classes of the module "ModelerGeometry": registered beneath the creator interface,
// the service naming the class that makes ACIS bodies, and the base creator that makes none.
#include <gtest/gtest.h>
#include <string>
#include "database/entities/OdDbCircle.h"
#include "database/modeler/OdDbModelerCreatorClass.h"
#include "database/modeler/OdModelerGeometryCreator.h"
#include "frontend/kit.h"
#include "modeler/geometry/OdModelerGeometryCreatorImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxRuntime.h"
#include "tests/modeler/geometry/modelerTestBodies.h"

namespace
{
namespace modelerCreatorClassesTestFile
{
class ModelerCreatorClasses : public testing::Test
{
protected:
  FrontEndKit kit;

  static OdRxClass* registered(const char16_t* name)
  {
    return dynamic_cast<OdRxClass*>(odRuntimeClassDictionary()->valueByKey(OdString(name)).get());
  }
  static OdRxModule* loadedModule()
  {
    return odRuntimeLinker()->findModule(OdString(u"ModelerGeometry.tx")).get();
  }
  // A creator made through the registered class of the name (null when there is none), the
  // module loaded first as the database loads it.
  static OdModelerGeometryCreatorPtr made(const char16_t* name)
  {
    if (!odDbModelerCreatorClass()) return OdModelerGeometryCreatorPtr();
    OdRxClass* cls = registered(name);
    OdRxObjectPtr object = cls ? cls->createInstance() : OdRxObjectPtr();
    return OdModelerGeometryCreatorPtr(dynamic_cast<OdModelerGeometryCreator*>(object.get()));
  }
  static OdDbCirclePtr circle()
  {
    OdDbCirclePtr made = OdDbCircle::createObject();
    made->setRadius(2);
    return made;
  }
};

// The service names the AB creator's class; both creators stand beneath the interface class of
// the database, with no versions, flags or names of their own.
TEST_F(ModelerCreatorClasses, TheServiceNamesTheCreatorOfAcisBodies)
{
  OdRxClass* service = odDbModelerCreatorClass();
  ASSERT_NE(nullptr, service);
  EXPECT_EQ(OdString(u"OdModelerGeometryCreatorABImpl"), service->getClassName());
  EXPECT_EQ(OdModelerGeometryCreatorABImpl::desc(), service);
  EXPECT_EQ(service, registered(u"OdModelerGeometryCreatorABImpl"));
  OdRxClass* base = registered(u"OdModelerGeometryCreatorImpl");
  ASSERT_NE(nullptr, base);
  EXPECT_EQ(base, service->getParentClass());
  ASSERT_NE(nullptr, OdModelerGeometryCreator::desc());
  EXPECT_EQ(OdModelerGeometryCreator::desc(), base->getParentClass());
  EXPECT_EQ(registered(u"OdModelerGeometryCreator"), OdModelerGeometryCreator::desc());
  for (OdRxClass* cls : {service, base}) {
    SCOPED_TRACE(cls == service ? "AB creator" : "base creator");
    OdUInt32 maint = 1;
    EXPECT_EQ(0u, cls->getDwgVersion(&maint));
    EXPECT_EQ(0u, maint);
    EXPECT_EQ(0u, cls->getProxyFlags());
    EXPECT_TRUE(cls->getDxfClassName().isEmpty());
    EXPECT_TRUE(cls->getApplicationName().isEmpty());
    EXPECT_EQ(loadedModule(), cls->getModule());
  }
  OdModelerGeometryCreatorPtr ab = made(u"OdModelerGeometryCreatorABImpl");
  ASSERT_FALSE(ab.isNull());
  EXPECT_EQ(service, ab->isA());
  EXPECT_FALSE(OdModelerGeometryCreatorImpl::castFrom(ab.get()).isNull());
  EXPECT_FALSE(OdModelerGeometryCreator::castFrom(ab.get()).isNull());
}

// The base creator makes no body: every operation that needs one answers 9 (or gives none)
// and appends nothing; the AB creator does the same work.
TEST_F(ModelerCreatorClasses, TheBaseCreatorMakesNoBody)
{
  const OdModelerGeometryCreatorPtr base = made(u"OdModelerGeometryCreatorImpl");
  const OdModelerGeometryCreatorPtr ab = made(u"OdModelerGeometryCreatorABImpl");
  ASSERT_FALSE(base.isNull());
  ASSERT_FALSE(ab.isNull());
  EXPECT_EQ(registered(u"OdModelerGeometryCreatorImpl"), base->isA());
  OdDbCirclePtr closed = circle();
  OdArray<OdDbEntity*> curves;
  curves.append(closed.get());
  const struct
  {
    const OdModelerGeometryCreator* creator;
    OdResult regions;
    OdResult bodies;
    unsigned made;
  } cases[] = {{base.get(), eOutOfMemory, eOutOfMemory, 0}, {ab.get(), eOk, eOk, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.made ? "AB creator" : "base creator");
    OdArray<OdModelerGeometryPtr> regions;
    EXPECT_EQ(c.regions, c.creator->regionsFromCurves(curves, regions));
    EXPECT_EQ(c.made, regions.size());
    OdArray<OdModelerGeometryPtr> bodies;
    std::string reason;
    EXPECT_EQ(c.bodies, c.creator->bodiesFromAcis(kModelerDisc, bodies, reason)) << reason;
    EXPECT_EQ(c.made, bodies.size());
    EXPECT_EQ(c.made == 0, c.creator->createFromAcis(kModelerDisc, reason).isNull());
    EXPECT_EQ(c.made == 0, c.creator->newGeometry().isNull());
  }
}

// An AB creator holds its module: the module does not unload while one lives, a base creator
// does not hold it, and the module's stop takes the classes and the service back.
TEST_F(ModelerCreatorClasses, AnAbCreatorKeepsItsModuleLoaded)
{
  ASSERT_NE(nullptr, odDbModelerCreatorClass());
  OdRxModule* module = loadedModule();
  ASSERT_NE(nullptr, module);
  const OdInt32 before = module->numRefs();
  {
    OdModelerGeometryCreatorPtr ab = made(u"OdModelerGeometryCreatorABImpl");
    ASSERT_FALSE(ab.isNull());
    EXPECT_EQ(before + 1, module->numRefs());
    EXPECT_FALSE(odRuntimeLinker()->unloadModuleByName(OdString(u"ModelerGeometry")));
    EXPECT_NE(nullptr, loadedModule());
  }
  EXPECT_EQ(before, module->numRefs());
  {
    OdModelerGeometryCreatorPtr base = made(u"OdModelerGeometryCreatorImpl");
    ASSERT_FALSE(base.isNull());
    EXPECT_EQ(before, module->numRefs());
  }
  ASSERT_TRUE(odRuntimeLinker()->unloadModuleByName(OdString(u"ModelerGeometry")));
  EXPECT_EQ(nullptr, loadedModule());
  EXPECT_EQ(nullptr, registered(u"OdModelerGeometryCreatorABImpl"));
  EXPECT_EQ(nullptr, registered(u"OdModelerGeometryCreatorImpl"));
  EXPECT_TRUE(odRuntimeServiceDictionary()->valueByKey(OdString(u"OdModelerGeometryCreator")).isNull());
  // The interface class is the database's and stays; the next caller loads the module again.
  EXPECT_NE(nullptr, registered(u"OdModelerGeometryCreator"));
  OdRxClass* again = odDbModelerCreatorClass();
  ASSERT_NE(nullptr, again);
  EXPECT_EQ(OdString(u"OdModelerGeometryCreatorABImpl"), again->getClassName());
}

// A second start without a stop fails on the first class and leaves the registration as it was.
TEST_F(ModelerCreatorClasses, ASecondStartFailsOnTheFirstClass)
{
  ASSERT_NE(nullptr, odDbModelerCreatorClass());
  OdRxModule* module = loadedModule();
  ASSERT_NE(nullptr, module);
  OdRxClass* before = OdModelerGeometryCreatorABImpl::desc();
  try {
    module->initApplication();
    ADD_FAILURE() << "a second start succeeded";
  } catch (const OdError& error) {
    EXPECT_EQ(eExtendedError, error.code());
  }
  EXPECT_EQ(before, OdModelerGeometryCreatorABImpl::desc());
  EXPECT_EQ(before, odDbModelerCreatorClass());
}
}  // namespace modelerCreatorClassesTestFile
}  // namespace
