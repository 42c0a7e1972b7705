// Helpers of the layout tests: the started database module with the DWG filers, the reading
// of a sample drawing and its save into memory.
#pragma once
#include <gtest/gtest.h>
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dwg/loader/DwgLoaderTestSupport.h"
#include "tests/filers/dwg/writer/DwgWriterTestSupport.h"
#include "tests/support/test_data.h"
