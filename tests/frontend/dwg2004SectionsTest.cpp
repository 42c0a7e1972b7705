// The 2004 and 2010 DWG the converter writes, read back section by section in the layout the
// format gives. The converter's host finds the fonts the drawing's styles name (TrueType faces
// under the system's font folders, with long names), so the file-dependency list of its saves
// is longer than the page the release's files give it: the list still goes in one page, and
// reads back with counts that fit the section's bytes.
#include <gtest/gtest.h>
#include <string>
#include "tests/filers/dwg/layout/Paged2004SectionFields.h"
#include "tests/filers/dwg/layout/SolidRecordFields.h"
#include "tests/frontend/in_process_run.h"
#include "tests/support/test_data.h"

namespace
{
using namespace paged2004_fields;

class Dwg2004Sections : public InProcessRun
{
protected:
  Dwg2004Sections() : InProcessRun("fesect") {}
};

TEST_F(Dwg2004Sections, SmallSectionsOfTheConvertersSavesAreSinglePagesThatHoldTheirFields)
{
  MC_REQUIRE_DATA();
  const std::string input = mc_data_path("dwg/r2000/sample_AC1015.dwg");
  for (const char* release : {"/2004", "/2010"}) {
    SCOPED_TRACE(release);
    const std::string output = dir + "out.dwg";
    ASSERT_EQ(0, convert(input, output, release)) << printed;
    DwgBytes saved = r18ReadFile(output);
    ASSERT_FALSE(saved.empty());
    expectSinglePages(saved, release);
    if (std::string(release) != "/2004") continue;
    R18ReadFile read(saved);
    ASSERT_EQ(eOk, read.readAll());
    const DwgBytes section = read.sectionBytes("AcDb:FileDepList");
    const DependencyList list = readDependencies(section, "sample_AC1015.dwg as 2004");
    EXPECT_FALSE(list.features.empty());
    ASSERT_FALSE(list.files.empty());
    // More than the page of 128 bytes a short list gets.
    EXPECT_GT(section.size(), 128u) << ::testing::PrintToString(list.files);
  }
}

// The converter (its solid modeler loaded) writes the 3D solids of a 2010 DXF to 2010 DWG as
// SAB data, as the original program's 2010 files hold them: the fields after each body end
// where the record's data ends.
TEST_F(Dwg2004Sections, SolidsOfA2010DxfSavedAs2010EndWithTheirRecords)
{
  MC_REQUIRE_DATA();
  const std::string output = dir + "solids.dwg";
  ASSERT_EQ(0, convert(mc_data_path("dxf/ascii/r2010/3dsolids.dxf"), output, "/2010")) << printed;
  const std::vector<solid_fields::SolidTail> tails = solid_fields::solidTails(r18ReadFile(output));
  ASSERT_EQ(5u, tails.size());
  for (const solid_fields::SolidTail& t : tails) {
    EXPECT_TRUE(t.binary) << std::hex << t.handle;
    EXPECT_EQ(0, t.bitsLeft) << std::hex << t.handle;
  }
}
}  // namespace
