// The 3D solid records of 2010 files read from their bits: the SAB data of a file runs to its
// end marker, and the fields after it (the wireframe flag, the edges body when it is set, the
// count of subentity references with their two values each) end where the record's data ends.
// The original program's 2010 files show the form; our 2010 saves of a 2010 DXF must hold it.
// Every body of those files carries the wire part (reference point, 4 isolines, wires present,
// an empty edges body where no wires name edges), and so do our saves of bodies that had none.
#include <gtest/gtest.h>
#include <string>
#include "tests/filers/dwg/layout/LayoutTestSupport.h"
#include "tests/filers/dwg/layout/SolidRecordFields.h"

namespace
{
using namespace solid_fields;

class SolidRecordLayout : public DwgWriterTest
{
};

TEST_F(SolidRecordLayout, FieldsAfterTheSabDataEndWithTheRecord)
{
  MC_REQUIRE_DATA();
  int genuine = 0;
  for (const std::string& path : r18SampleFiles("dwg/r2010")) {
    for (const SolidTail& t : solidTails(dwgFileBytes(path))) {
      EXPECT_EQ(0, t.bitsLeft) << path << " solid " << std::hex << t.handle;
      EXPECT_TRUE(t.wireframe && t.referencePoint && t.isolines == 4 && t.wires) << path << " solid " << std::hex << t.handle;
      ++genuine;
    }
  }
  std::printf("%d solids of the original program's 2010 files checked\n", genuine);

  EXPECT_GT(genuine, 0);
  for (const char* sample : {"dxf/ascii/r2010/3dsolids.dxf", "dwg/r2010/example_2010.dwg"}) {
    SCOPED_TRACE(sample);
    DwgBytes input = dwgFileBytes(mc_data_path(sample));
    ASSERT_FALSE(input.empty());
    RealDb loaded(false);
    ASSERT_EQ(eOk, dwgReadInto(loaded.db(), input));
    int ours = 0;
    for (const SolidTail& t : solidTails(dwgSave(loaded.db(), 29))) {
      EXPECT_EQ(0, t.bitsLeft) << "solid " << std::hex << t.handle << " with " << std::dec << t.references
                               << " references";
      EXPECT_TRUE(t.wireframe && t.referencePoint && t.isolines == 4 && t.wires && t.silhouettes == 0 && t.edgesEmpty)
          << "solid " << std::hex << t.handle;
      ++ours;
    }
    EXPECT_GT(ours, 0);
  }
}
}  // namespace
