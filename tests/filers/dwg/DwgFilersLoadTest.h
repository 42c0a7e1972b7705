// A DXF drawing fixture with the DWG filers of every release (R13 to 2010) attached as well,
// for tests that read or write both forms (the release conversions come with them).
#pragma once
#include "filers/dwg/OdDwgFilersInit.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"

class DwgFilersLoadTest : public DxfLoadTest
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
