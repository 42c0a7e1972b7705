// Shared set-up of the toolkit tests: an initialised toolkit and a scratch folder.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include "glyphwright/toolkit/toolkit.h"

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string scratch(const std::string& name) const;   // path in a per-test folder
  std::string dir_;
};

std::string read_file(const std::string& path);
// Builds a drawing with one block of LWPOLYLINE, POLYLINE, ARC, LINE and CIRCLE
// entities and an INSERT of it in model space.
tk_drawing* make_sample_drawing(int16_t version);
// Adds a layer of the name with a new handle; 1 when it was added.
int add_named_layer(tk_drawing* d, const char* name);
