// What the tests of the module "ExCustObjs" share: the front end's kit (whose static module
// table holds the module) for each suite, the module loaded by name for each test, a new
// drawing, the scripted host, and saving and reading drawings in memory.
#pragma once
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "commands/excustobjs/ExCustObjsModule.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/selection/OdDbSelectionSet.h"
#include "frontend/kit.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxRuntime.h"
#include "tests/support/ScriptedCommandContext.h"

class ExCustObjsTest : public ::testing::Test
{
public:
  static FrontEndKit*& kit()
  {
    static FrontEndKit* s_kit = nullptr;
    return s_kit;
  }
  static void SetUpTestSuite() { kit() = new FrontEndKit; }
  static void TearDownTestSuite()
  {
    delete kit();
    kit() = nullptr;
  }
  void SetUp() override
  {
    loadModule();
    useDatabase(kit()->host().createDatabase(true));
  }
  void TearDown() override
  {
    host.reset();
    db.release();
    unloadModule();
  }
  static OdRxModule* loadedModule() { return odRuntimeLinker()->findModule(OdString(u"ExCustObjs.tx")).get(); }
  static void loadModule()
  {
    if (!loadedModule()) {
      ASSERT_FALSE(odRuntimeLinker()->acquireModule(OdString(u"ExCustObjs.tx")).isNull());
    }
  }
  static void unloadModule()
  {
    if (loadedModule()) {
      EXPECT_TRUE(odRuntimeLinker()->unloadModuleByName(OdString(u"ExCustObjs.tx")));
    }
  }
  // The model space's entities in creation order.
  std::vector<OdDbObjectId> modelSpaceIds() const
  {
    std::vector<OdDbObjectId> out;
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) out.push_back(it->objectId());
    return out;
  }
  // The next selection the host answers: a set of the ids, in order.
  void select(std::initializer_list<OdDbObjectId> ids)
  {
    OdDbSelectionSetPtr set = OdDbSelectionSet::createObject(db.get());
    for (const OdDbObjectId& id : ids) set->append(id);
    host->io.selections.push_back(set);
  }
  // The entity, given the drawing's defaults, appended to the block.
  OdDbObjectId append(OdDbEntity* entity, const OdDbObjectId& space)
  {
    entity->setDatabaseDefaults(db.get());
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(space.openObject(OdDbObject::kForWrite).get());
    return block->appendEntity(entity);
  }
  void useDatabase(const OdDbDatabasePtr& database)
  {
    host.reset();
    db = database;
    host.reset(new OdStaticRxObject<ScriptedCommandContext>(db.get()));
  }
  std::vector<std::string> run(const char* command, std::initializer_list<const char*> answers = {})
  {
    return host->run(command, answers);
  }
  // The drawing saved in memory as DWG (type 0), text DXF (1) or binary DXF (2) of a release.
  static std::string save(OdDbDatabase* database, int type, OdInt32 release)
  {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew(4096);
    try {
      database->writeStream(stream.get(), type, release, false, 16);
    } catch (const OdError& e) {
      ADD_FAILURE() << "save: " << scriptedText(e.description());
      throw;
    }
    std::string bytes(size_t(stream->length()), '\0');
    stream->rewind();
    if (!bytes.empty()) stream->getBytes(&bytes[0], OdUInt32(bytes.size()));
    return bytes;
  }
  // A drawing read from saved bytes.
  static OdDbDatabasePtr read(const std::string& bytes)
  {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew(OdUInt32(bytes.size() + 1));
    stream->putBytes(bytes.data(), OdUInt32(bytes.size()));
    stream->rewind();
    OdDbDatabasePtr database = kit()->host().createDatabase(false);
    try {
      database->readStream(stream.get());
    } catch (const OdError& e) {
      ADD_FAILURE() << "read: " << scriptedText(e.description());
      throw;
    }
    return database;
  }

  OdDbDatabasePtr db;
  std::unique_ptr<OdStaticRxObject<ScriptedCommandContext>> host;
};
