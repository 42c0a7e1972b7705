// The DWG class map: registration of the class list, descriptor data, lookups by type number.
#include "database/classes/OdDbDwgClassMap.h"
#include "database/classes/OdDbKitClasses.h"

#include <gtest/gtest.h>
#include <set>
#include "database/blocks/OdDbBlockReference.h"
#include "database/text/OdDbText.h"
#include "database/entities/OdDbCurve.h"
#include "database/entities/OdDbLine.h"
#include "database/objects/OdDbObject.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"
#include "tests/database/module/DbModuleTestSupport.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbDwgClassMapTestFile {

namespace
{
struct Row
{
  unsigned type;
  const char* className;
  const char* dxfName;
  const char* parentName;
  bool built;
};

// Every row of the class list, with the registered name of its parent.
const Row kRows[] = {
#define ODDB_MAP_CLASS(type, Class, Parent, name, dxf, app, dwg, maint, proxy) {type, name, dxf, nullptr, true},
#define ODDB_MAP_PENDING(type, Class, parentName, name, dxf, app, dwg, maint, proxy) \
  {type, name, dxf, parentName, false},
#include "database/classes/DbClasses.def"
#undef ODDB_MAP_PENDING
#undef ODDB_MAP_CLASS
};

OdRxClass* byName(const char* name)
{
  return static_cast<OdRxClass*>(odRuntimeClassDictionary()->valueByKey(OdString(name)).get());
}

class DwgClassMapTest : public DbModuleTest
{
};
}  // namespace

TEST_F(DwgClassMapTest, EveryListedClassIsFoundByNameAsItsEntry)
{
  OdDbDwgClassMap& map = module().classMap();
  std::set<unsigned> types;
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.className);
    OdRxClass* cls = byName(r.className);
    ASSERT_NE(nullptr, cls);
    EXPECT_EQ(&map.classAt(r.type), cls);
    EXPECT_EQ(r.type, map.classNumber(cls));
    EXPECT_TRUE(map.isFixedClass(cls));
    EXPECT_EQ(OdString(r.dxfName), cls->getDxfClassName());
    EXPECT_EQ(&module(), cls->getModule());
    EXPECT_EQ(cls, odDbDwgClassSlot(r.type));
    types.insert(r.type);
    // A parent is registered before its class and leads up to the object base. A pending
    // class names its parent by name: null while no class of that name is registered.
    if (r.parentName) {
      EXPECT_EQ(byName(r.parentName), cls->getParentClass());
      continue;
    }
    EXPECT_TRUE(cls->isDerivedFrom(OdDbObject::desc()));
  }
  EXPECT_EQ(78u, types.size());
}

// The kit's own classes by their registered names, whole and with their case: every row of
// the list, but not a class of another name, nor of a row's name in other letters or cut short.
TEST_F(DwgClassMapTest, KitClassesAreToldByTheirWholeRegisteredNames)
{
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.className);
    EXPECT_TRUE(odDbIsKitClass(byName(r.className)));
  }
  EXPECT_FALSE(odDbIsKitClass(nullptr));
  for (const char* name : {"KitClassesTestCustom", "acdbline", "AcDbLin", "AcDbLineX"}) {
    OdRxClass* cls =
        odCreateClassDescriptor(OdString(name, 0), OdDbObject::desc(), nullptr, 0, 0, 0, OdString(), OdString());
    EXPECT_FALSE(odDbIsKitClass(cls)) << name;
    odDeleteClassDescriptor(cls);
  }
}

TEST_F(DwgClassMapTest, DescriptorsCarryTheirRegistrationData)
{
  OdRxClass* mInsert = byName("AcDbMInsertBlock");
  EXPECT_EQ(OdString(OD_T("INSERT")), mInsert->getDxfClassName());
  EXPECT_EQ(OdDbBlockReference::desc(), mInsert->getParentClass());
  for (const char* name : {"AcDbBlockTableRecord", "AcDbFontTable", "AcDbFontTableRecord"}) {
    const OdString app = byName(name)->getApplicationName();
    EXPECT_EQ(9, app.getLength()) << name;
    EXPECT_EQ(OdString(OD_T("\"AutoCAD\"")), app) << name;
  }
  OdRxClass* longTransaction = byName("AcDbLongTransaction");
  EXPECT_EQ(OdString(OD_T("DUMMY")), longTransaction->getApplicationName());
  EXPECT_EQ(OdString(OD_T("DUMMY")), longTransaction->getDxfClassName());
  struct Versions { const char* name; OdUInt32 dwg, maint, proxy; const char* app; };
  const Versions kVersions[] = {
      {"AcDbText", 19, 0, 0, "AutoCAD 2000"},        {"AcDbPolyline", 20, 0, 0x8000, "AutoCAD 2000"},
      {"AcDbHatch", 20, 0, 0x8000, "AutoCAD 2000"},  {"AcDbOle2Frame", 21, 0, 0x8000, "AutoCAD 2000"},
      {"AcDbXrecord", 21, 0, 0x8000, "AutoCAD 2000"}, {"AcDbLayout", 22, 42, 0, "ObjectDBX Classes"},
      {"AcDbPlaceHolder", 22, 42, 0, "ObjectDBX Classes"}, {"AcDbVbaProject", 19, 0, 0, "ObjectDBX Classes"},
      {"AcDbLongTransaction", 22, 42, 0, "DUMMY"},
  };
  for (const Versions& v : kVersions) {
    SCOPED_TRACE(v.name);
    OdRxClass* cls = byName(v.name);
    OdUInt32 maint = 99;
    EXPECT_EQ(v.dwg, cls->getDwgVersion(&maint));
    EXPECT_EQ(v.maint, maint);
    EXPECT_EQ(v.proxy, cls->getProxyFlags());
    EXPECT_EQ(OdString(v.app), cls->getApplicationName());
  }
}

TEST_F(DwgClassMapTest, UnfilledEntriesStayBlankAndUnregistered)
{
  OdDbDwgClassMap& map = module().classMap();
  std::set<OdString> names;
  OdRxDictionaryPtr classes = odRuntimeClassDictionary();
  for (unsigned type : {0u, 9u, 58u, 59u, 75u}) {
    SCOPED_TRACE(type);
    OdDbDwgClassMap::Entry& e = map.classAt(type);
    EXPECT_TRUE(e.getClassName().isEmpty());
    EXPECT_EQ(nullptr, e.getParentClass());
    EXPECT_TRUE(e.createInstance().isNull());
    EXPECT_EQ(nullptr, odDbDwgClassSlot(type));
  }
  try {
    map.classAt(83);
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidInput, e.code());
  }
  EXPECT_EQ(nullptr, odDbDwgClassSlot(83));
}

TEST_F(DwgClassMapTest, OtherDescriptorsHaveNoFixedNumber)
{
  OdDbDwgClassMap& map = module().classMap();
  for (OdRxClass* cls : {OdDbCurve::desc(), OdDbObject::desc(), OdRxObject::desc()}) {
    EXPECT_EQ(0u, map.classNumber(cls));
    EXPECT_FALSE(map.isFixedClass(cls));
  }
  EXPECT_EQ(0u, map.classNumber(nullptr));
}

TEST_F(DwgClassMapTest, EntriesAreNeverCountedAway)
{
  OdRxClass* line = OdDbLine::desc();
  for (int i = 0; i < 3; ++i) line->release();
  line->addRef();
  EXPECT_EQ(1, line->numRefs());
  EXPECT_EQ(OdString(OD_T("AcDbLine")), line->getClassName());
}

TEST_F(DwgClassMapTest, UnregisteringClearsDescriptorsAndKeepsEntries)
{
  OdDbDwgClassMap& map = module().classMap();
  OdRxClass* textEntry = &map.classAt(1);
  ASSERT_EQ(textEntry, OdDbText::desc());
  map.rxUninit();
  EXPECT_EQ(nullptr, OdDbText::desc());
  EXPECT_EQ(nullptr, byName("AcDbText"));
  EXPECT_EQ(OdString(OD_T("AcDbText")), textEntry->getClassName());  // values kept until the module goes
  map.rxInit();
  EXPECT_EQ(textEntry, OdDbText::desc());
  EXPECT_EQ(textEntry, byName("AcDbText"));
}

TEST_F(DbRuntimeTest, ClassMapRegistrationNeedsTheParentsFirstAndAMapOwner)
{
  EXPECT_EQ(nullptr, odDbGetDwgClassMap());
  OdRxModule* module = odDbModuleEntry(OdString(kOdDbModuleName));
  ASSERT_NE(nullptr, odDbGetDwgClassMap());
  EXPECT_EQ(&static_cast<OdDwgModule*>(module)->classMap(), odDbGetDwgClassMap());
  EXPECT_EQ(nullptr, OdDbText::desc());  // built blank: nothing registered
  module->deleteModuleObject();
  EXPECT_EQ(nullptr, odDbGetDwgClassMap());
}

}  // namespace odDbDwgClassMapTestFile
}  // namespace
