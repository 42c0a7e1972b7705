// The 2004 and 2010 DWG the converter writes, read back section by section in the layout the
// format gives. The converter's host finds the fonts the drawing's styles name (TrueType faces
// under the system's font folders), yet the file-dependency list names each file as the style
// holds it, with no folder of this machine: the list goes in one page of 0x80 bytes per entry
// and reads back with counts that fit the section's bytes.
#include <gtest/gtest.h>
#include <algorithm>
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
    for (size_t i = 0; i < list.files.size(); ++i) {
      EXPECT_EQ(std::string::npos, list.files[i].find_first_of("/\\")) << list.files[i];
      EXPECT_EQ("", list.foundPaths[i]) << list.files[i];
    }
    const OdDwgR18PagedStream* page = read.controller.findSection(OD_T("AcDb:FileDepList"));
    ASSERT_NE(nullptr, page);
    const size_t n = list.files.size();
    EXPECT_EQ(OdUInt32(std::max<size_t>(0x80 * n, (section.size() + 0x7F) & ~size_t(0x7F))), page->pageSize())
        << ::testing::PrintToString(list.files);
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
    // The wire part of the original program's files, which the DXF's bodies did not carry.
    EXPECT_TRUE(t.wireframe && t.referencePoint && t.isolines == 4 && t.wires && t.silhouettes == 0 && t.edgesEmpty)
        << std::hex << t.handle;
  }
}
}  // namespace
