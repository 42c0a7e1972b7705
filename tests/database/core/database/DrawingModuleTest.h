// A new imperial drawing with its default contents, made under the started database module,
// for tests that need the drawing's tables, dictionaries and records.
#pragma once
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbNewDrawing.h"
#include "tests/database/core/database/CoreModuleTest.h"

class DrawingModuleTest : public CoreModuleTest
{
protected:
  void SetUp() override
  {
    CoreModuleTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    db = OdDbDatabase::createObject();
    odDbCreateDefaultContents(db.get(), 0);
  }
  void TearDown() override
  {
    db.release();
    CoreModuleTest::TearDown();
  }

  OdDbDatabasePtr db;
};
