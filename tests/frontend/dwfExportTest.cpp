// The front end's DWF path: "/LAYOUT=" picks the layouts that become the package's sections,
// as Python's own zip and XML readers find them in the manifest (a DWF 6 and a DWFx package).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/frontend/pdf_support.h"
#include "tests/frontend/temp_folder.h"
#include "tests/support/python_tools.h"
#include "tests/support/test_data.h"

namespace dwfcheck
{
namespace
{
class DwfFrontEnd : public ::testing::Test
{
protected:
  TempFolder folder{"fedwf"};
  std::string dir = folder.path;
  // Model and two paper layouts, Layout1 and Layout2.
  std::string plate = mc_source_dir() + "/frontend/samples/plate.dwg";
  void SetUp() override { ASSERT_FALSE(dir.empty()); }
  int run(const std::string& output, const std::string& switches, std::string& out)
  {
    return pdfcheck::convert(dir, "\"" + plate + "\" \"" + dir + output + "\" " + switches, out);
  }
  // The "SECTION title" and "MISSING name" lines of the package's manifest.
  std::string sections(const std::string& output)
  {
    std::string text;
    const int status =
        mc_python_text(mc_source_dir() + "/tests/frontend/dwf_sections.py", {dir + output}, text);
    EXPECT_EQ(0, status) << text;
    return text;
  }
};

// Two named layouts, in the order the switches name them, and nothing else:
// each a section whose resources the package holds.
TEST_F(DwfFrontEnd, TheLayoutSwitchesAreTheSections)
{
  struct Case
  {
    const char* output;
    const char* switches;
    const char* sections;
  };
  const Case cases[] = {
      {"two.dwf", "/LAYOUT=Layout2 /LAYOUT=Model", "SECTION Layout2\nSECTION Model\n"},
      {"two.dwfx", "/LAYOUT=Model /LAYOUT=Layout1", "SECTION Model\nSECTION Layout1\n"},
      {"one.dwf", "/LAYOUT=Layout1", "SECTION Layout1\n"},
  };
  for (const Case& c : cases) {
    std::string out;
    ASSERT_EQ(0, run(c.output, c.switches, out)) << c.switches << "\n" << out;
    EXPECT_EQ(c.sections, sections(c.output)) << c.output << " " << c.switches;
  }
}
}  // namespace
}  // namespace dwfcheck
