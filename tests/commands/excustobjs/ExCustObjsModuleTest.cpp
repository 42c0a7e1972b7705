// The module "ExCustObjs": its start registers the commands of its table and the sample
// classes, its stop takes them back, a failed start leaves nothing behind, and the example
// commands make the samples through the scripted host.
#include <string>
#include <vector>
#include "commands/excustobjs/ExCustEntity.h"
#include "commands/excustobjs/ExCustObject.h"
#include "commands/excustobjs/ExSphere.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbLine.h"
#include "commands/db/DbCommandsModule.h"
#include "database/objects/OdDbDictionary.h"
#include "database/selection/OdDbSelectionSet.h"
#include "runtime/edit/OdEdCommand.h"
#include "runtime/edit/OdEdCommandStack.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"

namespace
{
namespace exCustObjsModuleTestFile
{
int registeredCommands()
{
  OdEdCommandStackPtr stack = odedCommandStack();
  int found = 0;
  for (int i = 0; i < exCustObjsCommandCount(); ++i) {
    OdEdCommandPtr command = stack->lookupCommand(OdString(exCustObjsCommandName(i)), OdEdCommandStack::kGlobalNames,
                                                  OdString(exCustObjsCommandGroup(i)));
    found += command.get() != nullptr;
  }
  return found;
}

class ExCustObjsModuleTest : public ExCustObjsTest
{
protected:
  OdDbEntityPtr lastModelEntity()
  {
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
    OdDbEntityPtr last;
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) last = it->entity();
    return last;
  }
  ExCustObjectPtr customObject(const char16_t* key)
  {
    OdDbDictionaryPtr named = OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject().get());
    OdDbDictionaryPtr custom = OdDbDictionary::castFrom(named->getAt(OdString(u"EXCUSTOMOBJECTS")).openObject().get());
    if (custom.isNull()) return ExCustObjectPtr();
    return ExCustObject::castFrom(custom->getAt(OdString(key)).openObject().get());
  }
};

TEST_F(ExCustObjsModuleTest, StartRegistersCommandsAndClassesAndStopTakesThemBack)
{
  ASSERT_GT(exCustObjsCommandCount(), 0);
  EXPECT_EQ(exCustObjsCommandCount(), registeredCommands());
  EXPECT_EQ("ExCustObjs.tx", scriptedText(loadedModule()->moduleName()));
  EXPECT_EQ(0, loadedModule()->numRefs());
  ASSERT_NE(nullptr, ExSphere::desc());
  EXPECT_EQ("EXSPHERE", scriptedText(ExSphere::desc()->getDxfClassName()));
  EXPECT_EQ(0xBFDu, ExSphere::desc()->getProxyFlags());
  EXPECT_EQ(0xBFFu, ExCustEntity::desc()->getProxyFlags());
  EXPECT_EQ(0u, ExCustObject::desc()->getProxyFlags());
  EXPECT_EQ(23u, ExCustObject::desc()->getDwgVersion());
  EXPECT_EQ(OdDbCircle::desc(), ExCustEntity::desc()->getParentClass());
  db.release();
  unloadModule();
  EXPECT_EQ(0, registeredCommands());
  EXPECT_EQ(nullptr, ExSphere::desc());
  EXPECT_EQ(nullptr, ExCustEntity::desc());
  EXPECT_EQ(nullptr, ExCustObject::desc());
  loadModule();
}

TEST_F(ExCustObjsModuleTest, AFailedStartLeavesNoCommandBehind)
{
  db.release();
  unloadModule();
  // A class already registered makes the start fail after every command was added.
  ExSphere::rxInit();
  EXPECT_TRUE(odRuntimeLinker()->acquireModule(OdString(u"ExCustObjs.tx"), true).isNull());
  EXPECT_EQ(nullptr, loadedModule());
  EXPECT_EQ(0, registeredCommands());
  EXPECT_EQ(nullptr, ExCustObject::desc());
  EXPECT_EQ(nullptr, ExCustEntity::desc());
  ExSphere::rxUninit();
  // The linker remembers the failed name until it is unloaded.
  EXPECT_TRUE(odRuntimeLinker()->unloadModuleByName(OdString(u"ExCustObjs.tx")));
  loadModule();
  EXPECT_EQ(exCustObjsCommandCount(), registeredCommands());
}

TEST_F(ExCustObjsModuleTest, ExampleCommandsMakeTheSamples)
{
  run("ExCreateSphere", {"1,2,3", "5"});
  ExSpherePtr sphere = ExSphere::castFrom(lastModelEntity().get());
  ASSERT_FALSE(sphere.isNull());
  EXPECT_EQ(OdGePoint3d(1, 2, 3), sphere->center());
  EXPECT_EQ(5.0, sphere->radius());
  EXPECT_EQ((std::vector<std::string>{"\nSpecify center of sphere: ", "\nSpecify radius of sphere: "}), host->io.prompts);

  // The count is cut to 16 bits.
  run("ExCreateCustomEntity", {"4,0,0", "2", "70000"});
  ExCustEntityPtr entity = ExCustEntity::castFrom(lastModelEntity().get());
  ASSERT_FALSE(entity.isNull());
  EXPECT_EQ(OdInt16(4464), entity->count());
  EXPECT_EQ(2.0, entity->radius());

  run("ExLine", {"0,0", "3,4"});
  OdDbLinePtr line = OdDbLine::castFrom(lastModelEntity().get());
  ASSERT_FALSE(line.isNull());
  EXPECT_EQ(OdGePoint3d(3, 4, 0), line->endPoint());
}

TEST_F(ExCustObjsModuleTest, CustomObjectsAreKeptUnderTheirKeys)
{
  // The default key counts the dictionary's entries.
  run("ExCreateCustomObject", {"", "7", "first"});
  run("ExCreateCustomObject", {"", "Random", ""});
  EXPECT_EQ("Enter object key <MyObject1>:", host->io.prompts[host->io.prompts.size() - 3]);
  ExCustObjectPtr first = customObject(u"MyObject0");
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(7, first->intValue());
  EXPECT_EQ("first", scriptedText(first->stringValue()));
  ASSERT_FALSE(customObject(u"MyObject1").isNull());
  first.release();

  // Edit keeps the object and changes its values.
  run("ExCreateCustomObject", {"MyObject0", "Edit", "8", "edited"});
  first = customObject(u"MyObject0");
  EXPECT_EQ(8, first->intValue());
  EXPECT_EQ("edited", scriptedText(first->stringValue()));
  first.release();

  // Another object under a key: "Key exists." and the key is asked again.
  {
    OdDbDictionaryPtr named = OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject().get());
    OdDbDictionaryPtr custom =
        OdDbDictionary::castFrom(named->getAt(OdString(u"EXCUSTOMOBJECTS")).openObject(OdDbObject::kForWrite).get());
    OdDbDictionaryPtr other = OdDbDictionary::createObject();
    custom->setAt(OdString(u"zOther"), other.get());
  }
  std::vector<std::string> printed = run("ExCreateCustomObject", {"zOther", "MyObject0", "eraseAll", "1", ""});
  // Two samples erased, then the other object counted without being erased.
  EXPECT_EQ((std::vector<std::string>{"Key exists.", "1 object(s) erased.", "2 object(s) erased.",
                                      "2 object(s) erased."}),
            printed);
  ExCustObjectPtr replaced = customObject(u"MyObject0");
  ASSERT_FALSE(replaced.isNull());
  EXPECT_EQ(1, replaced->intValue());
}

TEST_F(ExCustObjsModuleTest, ACommandRefusesAContextOfAnotherKind)
{
  OdEdCommandPtr command = odedCommandStack()->lookupCommand(OdString(u"ExCreateSphere"));
  ASSERT_FALSE(command.isNull());
  EXPECT_EQ("ZIR Example Commands", scriptedText(command->groupName()));
  EXPECT_EQ(0, command->flags());
  try {
    command->execute(nullptr);
    ADD_FAILURE() << "ran without a drawing's context";
  } catch (const OdError& e) {
    EXPECT_EQ(eNotThatKindOfClass, e.code());
  }
}
TEST_F(ExCustObjsModuleTest, EraseStandsInForTheEditorsEraseAndForceEraseErases)
{
  // Without an ERASE before the module there is nothing to run.
  EXPECT_EQ((std::vector<std::string>{"No ERASE command to override."}), run("ERASE"));

  // The editor commands first, then the module: its ERASE is found first and runs theirs.
  db.release();
  host.reset();
  unloadModule();
  ASSERT_NE(nullptr, odRuntimeLinker()->registerModule(odDbCommandsModuleEntry(OdString(u"DbCommands"))));
  loadModule();
  useDatabase(kit()->host().createDatabase(true));
  auto addLine = [&]() {
    OdDbLinePtr made = OdDbLine::createObject();
    made->setDatabaseDefaults(db.get());
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    return model->appendEntity(made.get());
  };
  auto selectionOf = [&](std::initializer_list<OdDbObjectId> ids) {
    OdDbSelectionSetPtr set = OdDbSelectionSet::createObject(db.get());
    for (const OdDbObjectId& id : ids) set->append(id);
    return set;
  };
  const OdDbObjectId a = addLine(), b = addLine(), c = addLine();
  host->io.selections.push_back(selectionOf({a}));
  const std::vector<std::string> printed = run("ERASE");
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ("This custom DrxDebug:ERASE command overrides ODDB_COMMANDS:ERASE one.", printed[0]);
  EXPECT_TRUE(a.isErased());
  host->io.selections.push_back(selectionOf({b, c}));
  EXPECT_TRUE(run("ForceErase").empty());
  EXPECT_TRUE(b.isErased());
  EXPECT_TRUE(c.isErased());
  host->io.selections.push_back(selectionOf({}));
  EXPECT_TRUE(run("ForceErase").empty());

  db.release();
  host.reset();
  unloadModule();
  EXPECT_TRUE(odRuntimeLinker()->unloadModuleByName(OdString(u"DbCommands")));
  loadModule();
  useDatabase(kit()->host().createDatabase(true));
}
}  // namespace exCustObjsModuleTestFile
}  // namespace
