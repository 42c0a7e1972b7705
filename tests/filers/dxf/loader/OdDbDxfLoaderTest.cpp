// The DXF loader through the read driver: small files made here, one behaviour each.
#include <gtest/gtest.h>
#include "database/core/database/OdDbDatabase.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"

namespace
{
const char kR12Lines[] =
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n1.0\n 21\n1.0\n 31\n0.0\n"
    "  0\nCIRCLE\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n2.0\n"
    "  0\nENDSEC\n  0\nEOF\n";
}  // namespace

TEST_F(DxfLoadTest, AnR12FileWithOnlyEntitiesGetsItsDefaultRecords)
{
  ASSERT_EQ(0, load(kR12Lines)) << warnings();
  auto counts = entityCounts();
  EXPECT_EQ(1, counts["AcDbLine"]);
  EXPECT_EQ(1, counts["AcDbCircle"]);
}
