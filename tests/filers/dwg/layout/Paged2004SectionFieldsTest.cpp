// The small sections of our 2004 saves read back field by field in the layout the format gives
// them, beside the same sections of the original program's 2004 files of the data folder:
// every count is checked against the bytes the section holds, and every field is used.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "tests/filers/dwg/layout/LayoutTestSupport.h"
#include "tests/filers/dwg/layout/Paged2004SectionFields.h"

namespace
{
using namespace paged2004_fields;

class Paged2004SectionFields : public DwgWriterTest
{
};

// The genuine 2004 files hold the list in this form; our 2004 saves of drawings of every
// release do too (the test's host finds no font, so each gets the list of the standard text
// font; the converter's longer lists are checked in the front end's tests).
TEST_F(Paged2004SectionFields, TheFileDependencyListHoldsItsCountsAndFields)
{
  MC_REQUIRE_DATA();
  const std::vector<std::string> genuine = r18SampleFiles("dwg/r2004");
  ASSERT_FALSE(genuine.empty());
  int lists = 0;
  for (const std::string& path : genuine) {
    DwgBytes bytes = dwgFileBytes(path);
    R18ReadFile read(bytes);
    ASSERT_EQ(eOk, read.readAll()) << path;
    // Some of them store the section without data (its one page left out).
    const DwgBytes section = read.sectionBytes("AcDb:FileDepList");
    if (section.empty()) continue;
    const DependencyList list = readDependencies(section, path);
    EXPECT_FALSE(list.features.empty()) << path;
    ++lists;
  }
  EXPECT_GT(lists, 0);
  for (const char* sample : {"dwg/r2000/sample_AC1015.dwg", "dwg/r2004/example_2004.dwg", "dwg/r14/sample_AC1014.dwg",
                             "dxf/ascii/r2000/TS1.dxf"}) {
    SCOPED_TRACE(sample);
    DwgBytes input = dwgFileBytes(mc_data_path(sample));
    ASSERT_FALSE(input.empty());
    RealDb loaded(false);
    ASSERT_EQ(eOk, dwgReadInto(loaded.db(), input));
    DwgBytes saved = dwgSave(loaded.db(), 25);
    R18ReadFile read(saved);
    ASSERT_EQ(eOk, read.readAll());
    const DependencyList list = readDependencies(read.sectionBytes("AcDb:FileDepList"), sample);
    EXPECT_FALSE(list.features.empty());
    EXPECT_FALSE(list.files.empty());
    expectSinglePages(saved, sample);
  }
}

}  // namespace
