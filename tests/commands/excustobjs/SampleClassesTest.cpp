// The sample classes of the module "ExCustObjs" through real drawings: their DXF groups,
// DWG and DXF round trips of every release, the refusal of a newer class version, proxies
// while the module is absent and the module loaded on demand by the records' application.
#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>
#include "commands/excustobjs/ExCustEntity.h"
#include "commands/excustobjs/ExCustObject.h"
#include "commands/excustobjs/ExSphere.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "frontend/module_table.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"
#include "tests/database/core/support/DwgBitFiler.h"

namespace
{
namespace sampleClassesTestFile
{
std::string upper(std::string text)
{
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The values given to the samples, away from every default.
const OdGePoint3d kSphereCentre(1.5, -2.25, 3);
const double kSphereRadius = 4.75;
const OdGePoint3d kEntityCentre(-7, 8, 0.5);
const OdInt16 kEntityCount = 7;
const OdInt32 kObjectInt = -123456;

class SampleClassesTest : public ExCustObjsTest
{
protected:
  // One of each sample in the drawing: the sphere and the entity in model space, two objects
  // (one with a string, one without) in "EXCUSTOMOBJECTS".
  void addSamples()
  {
    run("ExCreateSphere", {"1.5,-2.25,3", "4.75"});
    run("ExCreateCustomEntity", {"-7,8,0.5", "2.5", "7"});
    run("ExCreateCustomObject", {"", "-123456", "sample text"});
    run("ExCreateCustomObject", {"", "9", ""});
  }
  // Every entity of model space, in order.
  static std::vector<OdDbEntityPtr> modelEntities(OdDbDatabase* database)
  {
    std::vector<OdDbEntityPtr> out;
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(database->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) out.push_back(it->entity());
    return out;
  }
  // The entries of "EXCUSTOMOBJECTS" by key, in key order.
  static std::vector<std::pair<std::string, OdDbObjectPtr>> customObjects(OdDbDatabase* database)
  {
    std::vector<std::pair<std::string, OdDbObjectPtr>> out;
    OdDbDictionaryPtr named = OdDbDictionary::castFrom(database->getNamedObjectsDictionaryId().openObject().get());
    OdDbDictionaryPtr custom = OdDbDictionary::castFrom(named->getAt(OdString(u"EXCUSTOMOBJECTS")).openObject().get());
    if (custom.isNull()) return out;
    for (OdDbDictionaryIteratorPtr it = custom->newIterator(); !it->done(); it->next())
      out.emplace_back(scriptedText(it->name()), it->objectId().openObject());
    return out;
  }
  // The samples of a drawing read back are the ones addSamples made.
  static void expectSamples(OdDbDatabase* database)
  {
    std::vector<OdDbEntityPtr> entities = modelEntities(database);
    ASSERT_EQ(2u, entities.size());
    ExSpherePtr sphere = ExSphere::castFrom(entities[0].get());
    ASSERT_FALSE(sphere.isNull()) << scriptedText(entities[0]->isA()->getClassName());
    EXPECT_EQ(kSphereCentre, sphere->center());
    EXPECT_EQ(kSphereRadius, sphere->radius());
    ExCustEntityPtr entity = ExCustEntity::castFrom(entities[1].get());
    ASSERT_FALSE(entity.isNull()) << scriptedText(entities[1]->isA()->getClassName());
    EXPECT_EQ(kEntityCentre, entity->center());
    EXPECT_EQ(2.5, entity->radius());
    EXPECT_EQ(kEntityCount, entity->count());
    std::vector<std::pair<std::string, OdDbObjectPtr>> objects = customObjects(database);
    ASSERT_EQ(2u, objects.size());
    // Releases before 2000 file the keys in capitals.
    EXPECT_EQ("MYOBJECT0", upper(objects[0].first));
    EXPECT_EQ("MYOBJECT1", upper(objects[1].first));
    ExCustObjectPtr first = ExCustObject::castFrom(objects[0].second.get());
    ExCustObjectPtr second = ExCustObject::castFrom(objects[1].second.get());
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(kObjectInt, first->intValue());
    EXPECT_EQ("sample text", scriptedText(first->stringValue()));
    EXPECT_EQ(9, second->intValue());
    EXPECT_TRUE(second->stringValue().isEmpty());
  }
  // The lines of a text DXF, trimmed.
  static std::vector<std::string> lines(const std::string& text)
  {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
      size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(at, end - at);
      while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
      size_t lead = line.find_first_not_of(' ');
      out.push_back(lead == std::string::npos ? std::string() : line.substr(lead));
      at = end + 1;
    }
    return out;
  }
  // The groups (code, value) of a DXF record's part from its subclass marker to the next
  // group 0, 100 or 1001.
  static std::vector<std::string> subclassGroups(const std::string& dxf, const std::string& marker)
  {
    std::vector<std::string> all = lines(dxf), out;
    for (size_t i = 0; i + 1 < all.size(); i += 2) {
      if (all[i] != "100" || all[i + 1] != marker) continue;
      for (size_t j = i + 2; j + 1 < all.size(); j += 2) {
        if (all[j] == "0" || all[j] == "100" || all[j] == "1001") break;
        out.push_back(all[j] + " " + all[j + 1]);
      }
      break;
    }
    return out;
  }
  // The text with the first occurrence of from after the marker replaced.
  static std::string replacedAfter(std::string text, const std::string& marker, const std::string& from,
                                   const std::string& to)
  {
    // The writer ends its lines with CR LF; the reader takes LF alone as well.
    for (size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at)) text.erase(at, 1);
    const size_t at = text.find(marker);
    EXPECT_NE(std::string::npos, at) << marker;
    const size_t found = text.find(from, at);
    EXPECT_NE(std::string::npos, found) << from;
    if (found != std::string::npos) text.replace(found, from.size(), to);
    return text;
  }
};

TEST_F(SampleClassesTest, NewSamplesWriteTheirGroupsAfterTheBasePart)
{
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  ExSpherePtr sphere = ExSphere::createObject();
  sphere->setDatabaseDefaults(db.get());
  model->appendEntity(sphere.get());
  ExCustEntityPtr entity = ExCustEntity::createObject();
  entity->setDatabaseDefaults(db.get());
  model->appendEntity(entity.get());
  sphere.release();
  entity.release();
  model.release();
  run("ExCreateCustomObject", {"", "0", ""});
  const std::string dxf = save(db.get(), kDbSaveDxf, 23);
  EXPECT_EQ((std::vector<std::string>{"70 1", "10 0.0", "20 0.0", "30 0.0", "40 1.0"}), subclassGroups(dxf, "ExSphere"));
  EXPECT_EQ((std::vector<std::string>{"70 1", "71 4"}), subclassGroups(dxf, "ExCustEntity"));
  // An empty string: version 1 and no group 1.
  EXPECT_EQ((std::vector<std::string>{"70 1", "90 0"}), subclassGroups(dxf, "ExCustObject"));
  // The classes carry the application that brings the module in.
  EXPECT_NE(std::string::npos, dxf.find("ExCustObjs|Description: Vidizu Run-time Extension Example"));
}

// Each sample class's own DWG fields against their bit codes, written out here from the filing
// order of the class (a BS of 1 to 255 is code 01 and one byte; a BL code 00 and four bytes
// from the lowest; a BD code 00 and the double's eight bytes from the lowest, code 01 for 1.0 or
// 10 for 0.0; a string its length as a BS and its bytes): the writer's bits after the base
// class's part are these, and the reader given these bits after that part finds the values.
TEST_F(SampleClassesTest, TheSamplesFileTheirDwgFieldsInTheirBitCodes)
{
  // "01 3F" gives the code bits and then each byte's eight bits, most significant first.
  const auto bits = [](const std::string& codeAndBytes) {
    std::string out;
    std::istringstream words(codeAndBytes);
    std::string word;
    words >> word;
    out += word;
    while (words >> word) {
      const int byte = std::stoi(word, nullptr, 16);
      for (int i = 7; i >= 0; --i) out += char('0' + ((byte >> i) & 1));
    }
    return out;
  };
  struct Case
  {
    const char* what;
    std::function<OdDbObjectPtr()> make;             // the object with the values of the row
    const char* ops;                                 // the filer's operations of the class's own fields
    std::vector<const char*> fields;                 // code bits and bytes of each field in filing order
    std::function<void(OdDbObject*)> expectValues;   // of an object read from those bits
  };
  const auto sphere = [this](const OdGePoint3d& centre, double radius) {
    ExSpherePtr made = ExSphere::createObject();
    made->setDatabaseDefaults(db.get());
    made->setCenter(centre);
    made->setRadius(radius);
    return OdDbObjectPtr(made.get());
  };
  const auto sphereOf = [](const OdGePoint3d& centre, double radius) {
    return [centre, radius](OdDbObject* read) {
      EXPECT_EQ(centre, ExSphere::castFrom(read)->center());
      EXPECT_EQ(radius, ExSphere::castFrom(read)->radius());
    };
  };
  const Case cases[] = {
      // BS version 1, the centre as three BD, the radius as a BD.
      {"sphere", [&] { return sphere(kSphereCentre, kSphereRadius); }, "2dddd",
       {"01 01", "00 00 00 00 00 00 00 F8 3F", "00 00 00 00 00 00 00 02 C0", "00 00 00 00 00 00 00 08 40",
        "00 00 00 00 00 00 00 13 40"},
       sphereOf(kSphereCentre, kSphereRadius)},
      // 1.0 and 0.0 take their codes alone; the radius ahead of the centre would show here too.
      {"sphere of radius 0", [&] { return sphere(OdGePoint3d(1, 0, 0.5), 0.0); }, "2dddd",
       {"01 01", "01", "10", "00 00 00 00 00 00 00 E0 3F", "10"}, sphereOf(OdGePoint3d(1, 0, 0.5), 0.0)},
      // After the circle's part: BS version 1, BS count.
      {"entity",
       [&] {
         ExCustEntityPtr made = ExCustEntity::createObject();
         made->setDatabaseDefaults(db.get());
         made->setCount(kEntityCount);
         return OdDbObjectPtr(made.get());
       },
       "22", {"01 01", "01 07"}, [](OdDbObject* read) { EXPECT_EQ(kEntityCount, ExCustEntity::castFrom(read)->count()); }},
      // BS version 1 without a string, BL value.
      {"object without a string",
       [] {
         ExCustObjectPtr made = ExCustObject::createObject();
         made->setIntValue(kObjectInt);
         return OdDbObjectPtr(made.get());
       },
       "24", {"01 01", "00 C0 1D FE FF"},
       [](OdDbObject* read) {
         EXPECT_EQ(kObjectInt, ExCustObject::castFrom(read)->intValue());
         EXPECT_TRUE(ExCustObject::castFrom(read)->stringValue().isEmpty());
       }},
      // BS version 2 with one, BL value, then the string.
      {"object with a string",
       [] {
         ExCustObjectPtr made = ExCustObject::createObject();
         made->setIntValue(9);
         made->setStringValue(OdString(u"ab"));
         return OdDbObjectPtr(made.get());
       },
       "24s2", {"01 02", "01 09", "01 02 61 62"},
       [](OdDbObject* read) {
         EXPECT_EQ(9, ExCustObject::castFrom(read)->intValue());
         EXPECT_EQ(OdString(u"ab"), ExCustObject::castFrom(read)->stringValue());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string expected;
    for (const char* field : c.fields) expected += bits(field);
    const OdDbObjectPtr object = c.make();
    OdStaticRxObject<DwgBitFiler> writer(db.get(), 23);
    object->writeDwgFields(&writer);
    const size_t own = std::strlen(c.ops);
    ASSERT_GE(writer.ops.size(), own);
    EXPECT_EQ(c.ops, writer.ops.substr(writer.ops.size() - own));
    const OdUInt64 start = writer.opStarts[writer.ops.size() - own];
    std::string written;
    for (OdUInt64 at = 0; at < writer.bitPosition(); ++at)
      written += char('0' + ((writer.bytes()[at / 8] >> (7 - at % 8)) & 1));
    EXPECT_EQ(expected, written.substr(start));
    // The base part as written, then the fields of the table.
    const std::string input = written.substr(0, start) + expected;
    std::string bytes((input.size() + 7) / 8, '\0');
    for (size_t at = 0; at < input.size(); ++at)
      if (input[at] == '1') bytes[at / 8] = char(bytes[at / 8] | (0x80 >> (at % 8)));
    const OdDbObjectPtr read = OdDbObject::castFrom(object->isA()->createInstance().get());
    ASSERT_FALSE(read.isNull());
    OdStaticRxObject<DwgBitFiler> reader(db.get(), 23, bytes);
    ASSERT_EQ(eOk, read->readDwgFields(&reader));
    c.expectValues(read.get());
  }
}

TEST_F(SampleClassesTest, EverySampleComesBackFromDwgAndDxfOfEveryRelease)
{
  addSamples();
  expectSamples(db.get());
  struct Format
  {
    const char* name;
    int type;
  } formats[] = {{"DWG", kDbSaveDwg}, {"DXF", kDbSaveDxf}, {"binary DXF", kDbSaveBinaryDxf}};
  for (const Format& format : formats) {
    for (OdInt32 release : {19, 21, 23, 25, 27, 29}) {
      SCOPED_TRACE(std::string(format.name) + " " + std::to_string(release));
      OdDbDatabasePtr back = read(save(db.get(), format.type, release));
      expectSamples(back.get());
    }
  }
}

TEST_F(SampleClassesTest, ReleaseTwelveHoldsNoClassesSoTheSamplesAreLeftOut)
{
  addSamples();
  for (int type : {kDbSaveDwg, kDbSaveDxf}) {
    SCOPED_TRACE(type);
    OdDbDatabasePtr back = read(save(db.get(), type, 16));
    EXPECT_TRUE(modelEntities(back.get()).empty());
  }
}

TEST_F(SampleClassesTest, WithoutTheModuleTheyAreProxiesThatComeBackAsTheClasses)
{
  addSamples();
  for (int type : {kDbSaveDwg, kDbSaveDxf}) {
    SCOPED_TRACE(type);
    loadModule();
    const std::string saved = save(db.get(), type, 23);
    unloadModule();
    // No module in the static table: the records stay proxies of their classes.
    odRuntimeSetStaticModules(nullptr);
    OdDbDatabasePtr proxies = read(saved);
    odRuntimeSetStaticModules(frontend_static_modules());
    EXPECT_EQ(nullptr, loadedModule());
    std::vector<OdDbEntityPtr> entities = modelEntities(proxies.get());
    ASSERT_EQ(2u, entities.size());
    for (const OdDbEntityPtr& entity : entities) {
      OdDbProxyEntityPtr proxy = OdDbProxyEntity::castFrom(entity.get());
      ASSERT_FALSE(proxy.isNull()) << scriptedText(entity->isA()->getClassName());
    }
    EXPECT_EQ("EXSPHERE", scriptedText(OdDbProxyEntity::castFrom(entities[0].get())->originalDxfName()));
    EXPECT_EQ("EXCUSTENTITY", scriptedText(OdDbProxyEntity::castFrom(entities[1].get())->originalDxfName()));
    for (auto& entry : customObjects(proxies.get())) EXPECT_FALSE(OdDbProxyObject::castFrom(entry.second.get()).isNull());
    // The proxies saved again, read with the module: the classes with their values.
    entities.clear();
    const std::string again = save(proxies.get(), type, 23);
    proxies.release();
    OdDbDatabasePtr back = read(again);
    EXPECT_NE(nullptr, loadedModule());
    expectSamples(back.get());
  }
}

TEST_F(SampleClassesTest, ARecordLoadsTheModuleByItsApplicationName)
{
  addSamples();
  const std::string dxf = save(db.get(), kDbSaveDxf, 23);
  const std::string app = "ExCustObjs|Description: Vidizu Run-time Extension Example";
  struct Case
  {
    const char* name;
    std::string application;
    bool loads;
  } cases[] = {
      {"the sample's own", app, true},
      {"the word alone", "ExCustObjs", true},
      {"in double quotes", "\"ExCustObjs\"", true},
      {"in lower case", "excustobjs", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = dxf;
    for (size_t at = text.find(app); at != std::string::npos; at = text.find(app, at + c.application.size()))
      text.replace(at, app.size(), c.application);
    unloadModule();
    OdDbDatabasePtr back = read(text);
    EXPECT_EQ(c.loads, loadedModule() != nullptr);
    std::vector<OdDbEntityPtr> entities = modelEntities(back.get());
    ASSERT_EQ(2u, entities.size());
    EXPECT_EQ(c.loads, !ExSphere::castFrom(entities[0].get()).isNull());
    EXPECT_EQ(!c.loads, !OdDbProxyEntity::castFrom(entities[0].get()).isNull());
    entities.clear();
    back.release();
    loadModule();
  }
}

TEST_F(SampleClassesTest, ANewerClassVersionIsKeptAsAProxy)
{
  addSamples();
  const std::string dxf = save(db.get(), kDbSaveDxf, 23);
  struct Case
  {
    const char* marker;
    const char* from;
    const char* to;
    int entity;  // index in model space, or -1 for the first custom object
  } cases[] = {
      {"100\nExSphere\n", " 70\n     1\n", " 70\n     2\n", 0},
      {"100\nExCustEntity\n", " 70\n     1\n", " 70\n     2\n", 1},
      {"100\nExCustObject\n", " 70\n     2\n", " 70\n     3\n", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marker);
    OdDbDatabasePtr back = read(replacedAfter(dxf, c.marker, c.from, c.to));
    if (c.entity >= 0) {
      std::vector<OdDbEntityPtr> entities = modelEntities(back.get());
      ASSERT_EQ(2u, entities.size());
      EXPECT_FALSE(OdDbProxyEntity::castFrom(entities[size_t(c.entity)].get()).isNull())
          << scriptedText(entities[size_t(c.entity)]->isA()->getClassName());
    } else {
      std::vector<std::pair<std::string, OdDbObjectPtr>> objects = customObjects(back.get());
      ASSERT_EQ(2u, objects.size());
      EXPECT_FALSE(OdDbProxyObject::castFrom(objects[0].second.get()).isNull());
    }
  }
}

TEST_F(SampleClassesTest, TheSphereTakesItsThreeItemsWhateverTheirGroupCodes)
{
  addSamples();
  std::string dxf = save(db.get(), kDbSaveDxf, 23);
  dxf = replacedAfter(dxf, "100\nExSphere\n", " 70\n", " 71\n");
  dxf = replacedAfter(dxf, "100\nExSphere\n", " 10\n", " 11\n");
  dxf = replacedAfter(dxf, "100\nExSphere\n", " 20\n", " 21\n");
  dxf = replacedAfter(dxf, "100\nExSphere\n", " 30\n", " 31\n");
  dxf = replacedAfter(dxf, "100\nExSphere\n", " 40\n", " 41\n");
  OdDbDatabasePtr back = read(dxf);
  expectSamples(back.get());
}

TEST_F(SampleClassesTest, AccessorsCheckTheOpenState)
{
  addSamples();
  std::vector<OdDbEntityPtr> entities = modelEntities(db.get());
  ASSERT_EQ(2u, entities.size());
  ExSpherePtr sphere = ExSphere::castFrom(entities[0].get());
  ExCustEntityPtr entity = ExCustEntity::castFrom(entities[1].get());
  try {
    sphere->setRadius(2);
    ADD_FAILURE() << "a sphere open for reading took a radius";
  } catch (const OdError& e) {
    EXPECT_EQ(eNotOpenedForWrite, e.code());
  }
  try {
    entity->setCount(2);
    ADD_FAILURE() << "an entity open for reading took a count";
  } catch (const OdError& e) {
    EXPECT_EQ(eNotOpenedForWrite, e.code());
  }
  EXPECT_EQ(kEntityCount, entity->count());
}

TEST_F(SampleClassesTest, RegisteringTwiceAndUnregisteringTwiceFail)
{
  struct Case
  {
    const char* name;
    void (*init)();
    void (*uninit)();
  } cases[] = {{"ExSphere", [] { ExSphere::rxInit(); }, [] { ExSphere::rxUninit(); }},
               {"ExCustEntity", [] { ExCustEntity::rxInit(); }, [] { ExCustEntity::rxUninit(); }},
               {"ExCustObject", [] { ExCustObject::rxInit(); }, [] { ExCustObject::rxUninit(); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.init();
      ADD_FAILURE() << "registered twice";
    } catch (const OdError& e) {
      EXPECT_EQ(eExtendedError, e.code());
    }
  }
  db.release();
  unloadModule();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.uninit();
      ADD_FAILURE() << "unregistered twice";
    } catch (const OdError& e) {
      EXPECT_EQ(eNotInitializedYet, e.code());
    }
  }
  EXPECT_THROW(ExSphere::createObject(), OdError);
  loadModule();
}
}  // namespace sampleClassesTestFile
}  // namespace
