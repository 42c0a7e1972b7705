// A new drawing of a real database (Model, Layout1 and the standard records) with the
// database module started, for tests of objects that live in a drawing.
#pragma once
#include <memory>
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"

class NewDrawingTest : public DbModuleTest
{
protected:
  void SetUp() override
  {
    DbModuleTest::SetUp();
    if (HasFatalFailure()) return;
    drawing.reset(new TestDatabase(true));
    database = drawing->database();
  }
  void TearDown() override
  {
    drawing.reset();
    DbModuleTest::TearDown();
  }

  std::unique_ptr<TestDatabase> drawing;
  OdDbDatabase* database = nullptr;
};
