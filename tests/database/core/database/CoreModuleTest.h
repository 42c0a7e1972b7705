// A started run time and database module with the drawing database class registered in
// it, for tests that create the module's classes (dictionaries, tables).
#pragma once
#include "database/core/database/OdDbDatabase.h"
#include "tests/database/module/DbModuleTestSupport.h"

class CoreModuleTest : public DbModuleTest
{
protected:
  void SetUp() override
  {
    // Out of the way while the shared classes are taken out and the run time starts.
    m_wasRegistered = OdDbDatabase::desc() != nullptr;
    if (m_wasRegistered) OdDbDatabase::rxUninit();
    DbModuleTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    odDbCoreInit();
  }
  void TearDown() override
  {
    if (OdDbDatabase::desc()) OdDbDatabase::rxUninit();
    DbModuleTest::TearDown();
    if (m_wasRegistered) odDbCoreInit();
  }

private:
  bool m_wasRegistered = false;
};
