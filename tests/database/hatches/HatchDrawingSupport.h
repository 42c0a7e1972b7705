// Whole drawings of the hatch tests: the loader's test drawing, with the DWG readers and
// writers of R13 on attached besides the module's own.
#pragma once
#include "filers/dwg/OdDwgFilersInit.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"

class HatchDrawingFixture : public DxfLoadTest
{
protected:
  void SetUp() override
  {
    odDwgFilersAttach();
    DxfLoadTest::SetUp();
  }
  void TearDown() override
  {
    DxfLoadTest::TearDown();
    odDwgFilersDetach();
  }
};
