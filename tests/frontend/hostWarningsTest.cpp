// The kit's warnings reach the file's report: each distinct one once, with its count.
#include <gtest/gtest.h>
#include <string>
#include "frontend/ExHostAppServices.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/frontend/in_process_run.h"
#include "tests/support/test_data.h"

namespace
{
TEST(HostWarnings, EachFirstLineIsKeptOnceWithItsCountAndTheListIsBounded)
{
  OdStaticRxObject<ExHostAppServices> host;
  host.warningText(OD_T("Object improperly read\nAcDbLine(2A)"));
  host.warningText(OD_T("Object improperly read\nAcDbLine(2B)"));
  host.warningText(OD_T("LIGHT left out"));
  auto taken = host.takeWarnings();
  ASSERT_EQ(2u, taken.size());
  EXPECT_EQ(OdString(OD_T("Object improperly read")), taken[0].first);
  EXPECT_EQ(2, taken[0].second);
  EXPECT_EQ(1, taken[1].second);
  EXPECT_TRUE(host.takeWarnings().empty());

  for (int i = 0; i < 150; ++i) {
    OdString text;
    text.format(OD_T("warning %d"), i);
    host.warningText(text);
  }
  taken = host.takeWarnings();
  ASSERT_EQ(101u, taken.size());
  EXPECT_EQ(OdString(OD_T("further warnings not shown")), taken.back().first);
  EXPECT_EQ(50, taken.back().second);
}

class HostWarningsRun : public InProcessRun
{
protected:
  HostWarningsRun() : InProcessRun("fewarn") {}
};

// R13 DXF has no light record: the save leaves the drawing's light out and says so, with the
// count of its class, and the result says it (2); an R13 DWG keeps it and says nothing of it.
TEST_F(HostWarningsRun, ASaveThatLeavesALightOutSaysSo)
{
  MC_REQUIRE_DATA();
  const std::string input = mc_data_path("dwg/r13/example_r13.dwg");
  const std::string said = "Warning: 1 LIGHT record(s) left out: ";
  EXPECT_EQ(2, convert(input, dir + "out.dxf", "/0")) << printed;
  EXPECT_NE(std::string::npos, printed.find(said)) << printed;
  EXPECT_EQ(0, convert(input, dir + "out.dwg", "")) << printed;
  EXPECT_EQ(std::string::npos, printed.find(said)) << printed;
  EXPECT_NE(std::string::npos, printed.find("Save: ok (Rel. 13)")) << printed;
}
}  // namespace
