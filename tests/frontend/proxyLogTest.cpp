// The log says what a conversion writes as proxy records, per kind; the surfaces, 3D solids and
// regions go everywhere as themselves: never named (a DXF of surfaces whose ACIS data has no SAT
// text form says so instead, with result 2).
#include <gtest/gtest.h>

#include <string>

#include "tests/frontend/in_process_run.h"
#include "tests/support/test_data.h"

class ProxyLog : public InProcessRun
{
protected:
  ProxyLog() : InProcessRun("mc-proxylog") {}
};

TEST_F(ProxyLog, EachKindThatGoesOutAsProxiesIsCountedInTheLog)
{
  MC_REQUIRE_DATA();
  const struct
  {
    const char* input;
    const char* output;
    const char* switches;
    int result;
  } cases[] = {
      {"dwg/r2004/Surface.dwg", "a.dxf", "/0", 0},
      {"dwg/r2004/Surface.dwg", "a.dwg", "/2010", 0},
      {"dwg/r2004/Surface.dwg", "b.dwg", "/0", 0},
      {"dxf/ascii/r2004/Surface.dxf", "b.dxf", "/2010", 0},
      {"dwg/r2000/sample_AC1015.dwg", "c.dxf", "/0", 0},
      {"dwg/r2000/sample_AC1015.dwg", "c.dwg", "/2004", 0},
      {"dxf/ascii/r2000/sample_AC1015_ascii.dxf", "d.dxf", "/2010", 0},
      // R12 holds their exploded graphics; the drawing's further paper space layouts are left
      // out, and the result says so.
      {"dwg/r2000/sample_AC1015.dwg", "e.dxf", "/12", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.input) + " " + c.switches);
    EXPECT_EQ(c.result, convert(mc_data_path(c.input), dir + c.output, c.switches)) << printed;
    EXPECT_EQ(std::string::npos, printed.find("kept as proxies")) << printed;
  }
}
