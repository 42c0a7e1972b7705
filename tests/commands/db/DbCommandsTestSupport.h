// What the editor command tests share: the front end's kit with the command module started
// for each test, a new drawing and the scripted host that runs the commands on it.
#pragma once
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <string>
#include <vector>
#include "commands/db/DbCommandsModule.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbLine.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "frontend/kit.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxRuntime.h"
#include "tests/support/FrontEndKitSuite.h"
#include "tests/support/ScriptedCommandContext.h"

class DbCommandsTest : public FrontEndKitSuite
{
public:
  void SetUp() override
  {
    ASSERT_NE(nullptr, odRuntimeLinker()->registerModule(odDbCommandsModuleEntry(OdString(u"DbCommands"))));
    useDatabase(kit()->host().createDatabase(true));
  }
  void TearDown() override
  {
    host.reset();
    db.release();
    EXPECT_TRUE(odRuntimeLinker()->unloadModuleByName(OdString(u"DbCommands")));
  }
  // The commands run on this drawing from now on, with a fresh host.
  void useDatabase(const OdDbDatabasePtr& database)
  {
    host.reset();
    db = database;
    host.reset(new OdStaticRxObject<ScriptedCommandContext>(db.get()));
  }
  std::vector<std::string> run(const char* command, std::initializer_list<const char*> answers = {})
  {
    try {
      return host->run(command, answers);
    } catch (const OdError& e) {
      // Shown for the record: gtest cannot print a kit error that leaves a test body.
      std::cerr << command << ": " << scriptedText(e.description()) << "\n";
      throw;
    }
  }

  OdDbObjectId line(const OdDbObjectId& layer = OdDbObjectId())
  {
    OdDbLinePtr made = OdDbLine::createObject();
    made->setDatabaseDefaults(db.get());
    made->setEndPoint(OdGePoint3d(1, 1, 0));
    if (!layer.isNull()) made->setLayer(layer);
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    return model->appendEntity(made.get());
  }
  OdDbObjectId layer(const char16_t* name, bool locked = false)
  {
    OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::createObject();
    record->setName(OdString(name));
    record->setIsLocked(locked);
    OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getLayerTableId().openObject(OdDbObject::kForWrite).get());
    return table->add(record.get());
  }

  OdDbDatabasePtr db;
  std::unique_ptr<OdStaticRxObject<ScriptedCommandContext>> host;
};
