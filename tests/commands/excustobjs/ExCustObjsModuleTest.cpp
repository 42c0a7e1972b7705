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
#include "database/entities/OdDbPolyline.h"
#include "database/entities/OdDbSubentPath.h"
#include "database/hatches/OdDbHatch.h"
#include "database/modeler/OdDb3dSolid.h"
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

// ExCreateHatch: one associative hatch of "ANSI31" at scale 0.25 in colour 1, a loop of type 1
// from each object picked whole; an object picked by a face gives a loop of that face's edges
// whose object the hatch watches.
TEST_F(ExCustObjsModuleTest, ExCreateHatchBoundsAHatchByThePickedObjects)
{
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  OdDbObjectIdArray squares;
  for (int i = 0; i < 2; ++i) {
    OdDbPolylinePtr square = OdDbPolyline::createObject();
    square->setDatabaseDefaults(db.get());
    for (const OdGePoint2d& p : {OdGePoint2d(0, 0), OdGePoint2d(4, 0), OdGePoint2d(4, 4), OdGePoint2d(0, 4)})
      square->addVertexAt(square->numVerts(), OdGePoint2d(p.x + 10 * i, p.y));
    square->setClosed(true);
    squares.append(model->appendEntity(square.get()));
  }
  OdDb3dSolidPtr box = OdDb3dSolid::createObject();
  box->setDatabaseDefaults(db.get());
  ASSERT_EQ(eOk, box->makeBox(2, 2, 2));
  const OdDbObjectId boxId = model->appendEntity(box.get());
  box.release();
  model.release();

  OdDbSelectionSetPtr whole = OdDbSelectionSet::createObject(db.get());
  whole->append(squares);
  host->io.selections.push_back(whole);
  run("ExCreateHatch");
  EXPECT_EQ((std::vector<std::string>{"Select entity to hatch"}), host->io.prompts);
  OdDbHatchPtr hatch = OdDbHatch::castFrom(lastModelEntity().get());
  ASSERT_FALSE(hatch.isNull());
  EXPECT_EQ("ANSI31", scriptedText(hatch->patternName()));
  EXPECT_EQ(0.25, hatch->patternScale());
  EXPECT_EQ(1, hatch->colorIndex());
  EXPECT_TRUE(hatch->associative());
  ASSERT_EQ(2, hatch->numLoops());
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(OdDbHatch::kExternal, hatch->loopTypeAt(i) & ~OdDbHatch::kDerived);
    OdArray<OdDbObjectId> ids;
    hatch->getAssocObjIdsAt(i, ids);
    EXPECT_EQ(1u, ids.size());
    if (!ids.isEmpty()) {
      EXPECT_EQ(squares[unsigned(i)], ids[0]);
    }
  }

  OdDbSelectionSetPtr face = OdDbSelectionSet::createObject(db.get());
  OdDbObjectIdArray path;
  path.append(boxId);
  face->append(OdDbFullSubentPath(path, OdDbSubentId(OdDb::kFaceSubentType, 1)));
  host->io.selections.push_back(face);
  run("ExCreateHatch");
  hatch = OdDbHatch::castFrom(lastModelEntity().get());
  ASSERT_FALSE(hatch.isNull());
  ASSERT_EQ(1, hatch->numLoops());
  OdArray<OdGeCurve2d*> edges;
  ASSERT_EQ(eOk, hatch->getLoopAt(0, edges));
  EXPECT_EQ(4u, edges.size());
  OdArray<OdDbObjectId> ids;
  hatch->getAssocObjIdsAt(0, ids);
  ASSERT_EQ(1u, ids.size());
  EXPECT_EQ(boxId, ids[0]);
  const OdArray<OdDbObjectId> reactors = boxId.openObject()->getPersistentReactors();
  EXPECT_TRUE(reactors.contains(hatch->objectId()));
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
