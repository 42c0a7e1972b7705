// The kit's warnings reach the file's report: each distinct one once, with its count.
#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include <string>
#include "frontend/ExHostAppServices.h"
#include "frontend/command/sheetmill_help.h"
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
// count of its class, and the result says it; an R13 DWG keeps it and says nothing of it. (The
// R13 DXF also leaves out the drawing's second paper space layout.)
TEST_F(HostWarningsRun, ASaveThatLeavesALightOutSaysSo)
{
  MC_REQUIRE_DATA();
  const std::string input = mc_data_path("dwg/r13/example_r13.dwg");
  const std::string said = "Warning: 1 LIGHT record(s) left out: ";
  EXPECT_EQ(kSheetmillResultRecordsLeftOut, convert(input, dir + "out.dxf", "/0")) << printed;
  EXPECT_NE(std::string::npos, printed.find(said)) << printed;
  EXPECT_EQ(0, convert(input, dir + "out.dwg", "")) << printed;
  EXPECT_EQ(std::string::npos, printed.find(said)) << printed;
  EXPECT_NE(std::string::npos, printed.find("Save: ok (Rel. 13)")) << printed;
}
// What a save leaves out, said with its class and count and result 2 whatever else it leaves
// out: a drawing of one light and no other layout, to R13 DXF; a multileader (an R14 file's
// proxy of a class the kit has) to R14, which has no multileader and gets a block reference of
// its graphics in its place (the save said nothing and returned 0). R2000 keeps the
// multileader and says nothing.
TEST_F(HostWarningsRun, ASaveThatWritesAStandInOrLeavesARecordOutSaysSoWithoutALayoutLeftOut)
{
  MC_REQUIRE_DATA();
  const std::string light = dir + "light.dxf";
  {
    std::ofstream out(light);
    out << "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
           "  0\nLIGHT\n  5\n40\n  8\n0\n100\nAcDbEntity\n100\nAcDbLight\n 90\n1\n  1\nLamp\n 70\n2\n290\n1\n"
           " 10\n1.0\n 20\n2.0\n 30\n3.0\n  0\nENDSEC\n  0\nEOF\n";
  }
  const std::string leader = mc_data_path("dxf/ascii/r14/Leader.dxf");
  const struct
  {
    std::string input, output, switches;
    int result;
    const char* said;  // null: no record left out
  } cases[] = {
      {light, "out.dxf", "/13", kSheetmillResultRecordsLeftOut, "Warning: 1 LIGHT record(s) left out: "},
      {light, "out.dxf", "/2000", 0, nullptr},
      {leader, "out.dxf", "/0", kSheetmillResultRecordsLeftOut, "Warning: 1 MULTILEADER record(s) left out: "},
      {leader, "out.dwg", "/14", kSheetmillResultRecordsLeftOut, "Warning: 1 MULTILEADER record(s) left out: "},
      {leader, "out.dxf", "/2000", 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input + " " + c.switches + " " + c.output);
    EXPECT_EQ(c.result, convert(c.input, dir + c.output, c.switches)) << printed;
    EXPECT_EQ(std::string::npos, printed.find("layouts left out")) << printed;
    if (c.said) {
      EXPECT_NE(std::string::npos, printed.find(c.said)) << printed;
    } else {
      EXPECT_EQ(std::string::npos, printed.find(" record(s) left out: ")) << printed;
    }
  }
  // The R2000 DXF holds the multileader as itself.
  std::ifstream in(dir + "out.dxf");
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(std::string::npos, written.find("\nMULTILEADER\r\n  5\r\n")) << "no MULTILEADER entity";
}

// R12 to R14 hold one paper space. A drawing of eight layouts saved as R12, R13 or R14 DXF keeps
// model space and the current paper space; the log names each of the other six layouts with its
// block and entity count (R13 and R14 DXF every layout object too), and the result says
// something was left out. An R14 DWG keeps the
// other layouts' blocks (and the layouts in its round-trip data): nothing is left out.
TEST_F(HostWarningsRun, ALayoutThatTheReleaseCannotHoldIsNamedAndTheResultSaysSo)
{
  MC_REQUIRE_DATA();
  const std::string input = mc_data_path("dwg/r2000/PolyLine2D.dwg");
  const auto named = [&](const std::string& release) {
    int lines = 0;
    const std::string head = "Warning: " + release + " holds one paper space: layout ";
    for (size_t at = printed.find(head); at != std::string::npos; at = printed.find(head, at + 1)) {
      const size_t end = printed.find('\n', at);
      const std::string line = printed.substr(at, end - at);
      if (line.find(" (block *") != std::string::npos && line.find(") left out with its 1 entities") != std::string::npos) ++lines;
    }
    return lines;
  };
  for (const char* release : {"12", "13", "14"}) {
    SCOPED_TRACE(release);
    EXPECT_EQ(kSheetmillResultRecordsLeftOut, convert(input, dir + "out.dxf", std::string("/") + release)) << printed;
    EXPECT_EQ(6, named(std::string("R") + release)) << printed;
    EXPECT_NE(std::string::npos, printed.find("6 layouts left out with their entities")) << printed;
    // R13 and R14 DXF hold no layout objects at all: the file's eight are named.
    EXPECT_EQ(std::string(release) != "12",
              printed.find("Warning: 8 LAYOUT record(s) left out: R13 and R14 DXF hold no layouts\n") != std::string::npos)
        << printed;
  }
  EXPECT_EQ(0, convert(input, dir + "out.dwg", "/14")) << printed;
  EXPECT_EQ(0, named("R14")) << printed;
}
}  // namespace
