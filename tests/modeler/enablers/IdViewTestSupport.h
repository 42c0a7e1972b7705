// What the drawing-view enabler tests share: the front end's kit with the module "AcIdViewObj"
// loaded, a new drawing, and a save and read back through memory.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "frontend/kit.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxRuntime.h"

inline std::string idNarrow(const OdString& text) { return std::string(text.ansiChars()); }

class IdViewTest : public ::testing::Test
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
    module = odRuntimeLinker()->acquireModule(OdString(u"AcIdViewObj"), true);
    ASSERT_FALSE(module.isNull());
    db = kit()->host().createDatabase(true);
  }
  void TearDown() override { db.release(); }

  OdDbBlockTableRecordPtr space(const OdDbObjectId& id)
  {
    return OdDbBlockTableRecord::castFrom(id.openObject(OdDbObject::kForWrite).get());
  }
  OdDbObjectId addTo(const OdDbObjectId& spaceId, OdDbEntity* entity)
  {
    entity->setDatabaseDefaults(db.get());
    return space(spaceId)->appendEntity(entity);
  }
  // The drawing saved as the type and release given and read into a new database.
  OdDbDatabasePtr savedAndRead(OdDbDatabase* from, int saveType, OdInt32 release)
  {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew(4096);
    from->writeStream(stream.get(), saveType, release, false, 16);
    stream->rewind();
    OdDbDatabasePtr back = kit()->host().createDatabase(false);
    back->readStream(stream.get());
    return back;
  }

  OdRxModulePtr module;
  OdDbDatabasePtr db;
};
