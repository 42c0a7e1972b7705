// The classes of the class list that file no DXF fields of their own (an entity class writes
// no subclass marker after the entity's, an object class writes nothing after the object's
// handle, owner and reactors) are the ones the pending rows name, so that the loaders keep
// their records whole; or they have no fields at all.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "database/classes/DbClassList.h"
#include "database/classes/OdDbFilingPending.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbEntity.h"
#include "database/entities/OdDbLine.h"
#include "database/objects/OdDbObject.h"
#include "runtime/OdError.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbFilingPendingTestFile {

namespace {
const char16_t* const kClassNames[] = {
#define ODDB_CLASS(Class, Parent, name, dwg, maint, proxy, dxf, app) OD_T(name),
#define ODDB_MAP_CLASS(type, Class, Parent, name, dxf, app, dwg, maint, proxy) OD_T(name),
#include "database/classes/DbClasses.def"
};

// Classes that have no fields of their own to file, and object classes that are not kept as
// their records yet although their fields are not filed: a drawing's other parts (a text's
// field, the drawing's field list, the VBA and long-transaction entries) expect objects of
// their own class, not proxies.
const char16_t* const kWithoutFields[] = {
    u"AcDbSequenceEnd",      // the end of a vertex or attribute list
    u"AcDbPlaceHolder",      // a dictionary entry standing for nothing
    u"AcDbField",            // not kept yet
    u"AcDbVbaProject",       // not kept yet
    u"AcDbLongTransaction",  // not kept yet
    u"AcDbCamera",           // its record holds the entity's common fields only
    u"CAseDLPNTableRecord",  // a database-link record: the common object part only
};

bool withoutFields(const OdString& name)
{
  for (const char16_t* each : kWithoutFields)
    if (name == OdString(each)) return true;
  return false;
}

// Whether the DXF text of an object's fields holds groups of its class's own: for an entity a
// subclass marker after the entity's, for an object any group after its handle, owner and
// reactors.
bool filesOwnGroups(const std::string& text, bool entity)
{
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    std::string line = text.substr(at, end - at);
    const size_t first = line.find_first_not_of(' ');
    const size_t last = line.find_last_not_of("\r ");
    lines.push_back(first == std::string::npos ? std::string() : line.substr(first, last - first + 1));
  }
  bool reactors = false;
  for (size_t i = 0; i + 1 < lines.size(); i += 2) {
    const int code = std::atoi(lines[i].c_str());
    const std::string& value = lines[i + 1];
    if (code == 102) reactors = value != "}";
    if (reactors || code == 102 || code == 5 || code == 105 || code == 330) continue;
    if (entity && (code != 100 || value == "AcDbEntity")) continue;
    return true;
  }
  return false;
}

class FilingPending : public DbModuleTest
{
};
}  // namespace

TEST_F(FilingPending, ClassesThatFileNothingOfTheirOwnAreKeptWhole)
{
  TestDatabase db(true);
  int checked = 0;
  for (const char16_t* name : kClassNames) {
    const OdRxClass* cls =
        dynamic_cast<OdRxClass*>(odRuntimeClassDictionary()->valueByKey(OdString(name)).get());
    if (!cls || !cls->isDerivedFrom(OdDbObject::desc())) continue;
    OdRxObjectPtr made;
    try {
      made = cls->createInstance();
    } catch (const OdError&) {
    }
    OdDbObjectPtr object = OdDbObject::castFrom(made.get());
    if (object.isNull()) continue;  // an abstract base or a class not built
    TestFiling out = makeAsciiFiling(29);
    try {
      db.add(object.get());
      object->writeDxfFields(out.filer.get());
    } catch (...) {
      continue;  // a default object that cannot be written (a record without a name): filed
    }
    ++checked;
    const bool entity = cls->isDerivedFrom(OdDbEntity::desc());
    if (filesOwnGroups(out.bytes(), entity)) continue;
    EXPECT_TRUE(odDbClassFilingPending(cls) || withoutFields(OdString(name)))
        << OdString(name).ansiChars() << " files nothing of its own and is not kept whole";
  }
  EXPECT_LT(50, checked);
}

// The pass before a save asks about each class once, not about each object.
TEST_F(FilingPending, SavePassAsksOncePerClass)
{
  TestDatabase db(true);
  const int kEach = 400;
  for (int i = 0; i < kEach; ++i) {
    OdDbLinePtr line = OdDbLine::createObject();
    db.add(line.get());
    OdDbCirclePtr circle = OdDbCircle::createObject();
    db.add(circle.get());
  }
  const unsigned long before = odDbClassFilingPendingLookups();
  odDbLeaveOutUnfiledObjects(db.database());
  const unsigned long asked = odDbClassFilingPendingLookups() - before;
  EXPECT_LE(2ul, asked);
  EXPECT_GT(100ul, asked) << "asked per object";
}

}  // namespace odDbFilingPendingTestFile
}  // namespace
