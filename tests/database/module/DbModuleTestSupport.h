// Helpers of the database module and class tests: the run time started with plain services,
// and the database module started and stopped around each test.
#pragma once
#include <gtest/gtest.h>
#include "database/module/OdDwgModule.h"

class OdRxSystemServices;

// Starts the run time for the test and stops it afterwards. The classes that the test
// program registered before the run time existed are taken out while the test runs (the
// module registers them itself) and put back afterwards.
class DbRuntimeTest : public ::testing::Test
{
protected:
  void SetUp() override;
  void TearDown() override;
  // The services the run time starts with: by default ones that open no files.
  virtual OdRxSystemServices* systemServices();

private:
  OdRxSystemServices* m_services = nullptr;
  unsigned m_restored = 0;
};

// A started run time with the database module made and initialised; stopped afterwards.
class DbModuleTest : public DbRuntimeTest
{
protected:
  void SetUp() override;
  void TearDown() override;

  OdDwgModule& module() { return *m_module; }
  // Stops the module early (the tear-down then only deletes it).
  void stopModule();

  OdDwgModule* m_module = nullptr;
  bool m_running = false;
};
