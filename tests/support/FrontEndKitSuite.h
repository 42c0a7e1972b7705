// A test suite that shares one front-end kit among its tests: made before the suite's first
// test and dropped after its last.
#pragma once
#include <gtest/gtest.h>
#include "frontend/kit.h"

class FrontEndKitSuite : public ::testing::Test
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
};
