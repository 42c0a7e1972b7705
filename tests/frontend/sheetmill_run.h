// The library started over a fresh folder of the test's own (its settings and outputs), stopped
// after the test.
#pragma once
#include <gtest/gtest.h>

#include "frontend/sheetmill.h"
#include "tests/frontend/temp_folder.h"

class SheetmillRun : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_FALSE(folder.path.empty());
    ASSERT_EQ(0, init_sheetmill(0, folder.path.c_str()));
  }
  void TearDown() override { init_sheetmill(0, nullptr); }
  TempFolder folder{"sheetmill"};
};
