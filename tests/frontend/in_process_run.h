// A fixture that runs the converter in this process, its settings folder a fresh temporary
// folder, with what each run printed.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "frontend/sheetmill.h"
#include "tests/frontend/temp_folder.h"

class InProcessRun : public ::testing::Test
{
protected:
  explicit InProcessRun(const char* prefix) : folder(prefix) {}
  void SetUp() override
  {
    ASSERT_FALSE(dir.empty());
    ASSERT_EQ(0, init_sheetmill(0, dir.c_str()));
  }
  void TearDown() override { init_sheetmill(0, nullptr); }
  // The result of converting input to output with the switches; printed holds the report.
  int convert(const std::string& input, const std::string& output, const std::string& switches)
  {
    const std::string line = " \"" + input + "\" \"" + output + "\" " + switches;
    testing::internal::CaptureStdout();
    const int result = exec_sheetmill(line.c_str(), 0);
    printed = testing::internal::GetCapturedStdout();
    return result;
  }
  TempFolder folder;
  const std::string& dir = folder.path;
  std::string printed;
};
