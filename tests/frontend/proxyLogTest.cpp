// The log says what a conversion writes as proxy records, per kind: the 3D solids and regions
// of a DWG (kept as read) go to a DXF as proxies, and the run still ends with result 0; saved
// back as the records they were read from they are not named.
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
    bool named;  // the solids and regions are said to go as proxies
  } cases[] = {
      {"dwg/r2000/sample_AC1015.dwg", "a.dxf", "/0", true},
      {"dwg/r2000/sample_AC1015.dwg", "a.dwg", "/2004", true},
      {"dwg/r2000/sample_AC1015.dwg", "b.dwg", "/0", false},
      {"dxf/ascii/r2000/sample_AC1015_ascii.dxf", "b.dxf", "/0", false},
      {"dxf/ascii/r2000/sample_AC1015_ascii.dxf", "c.dxf", "/2010", true},
      {"dwg/r2000/sample_AC1015.dwg", "d.dxf", "/12", false},  // R12 holds their exploded graphics
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.input) + " " + c.switches);
    EXPECT_EQ(0, convert(mc_data_path(c.input), dir + c.output, c.switches)) << printed;
    const bool solids = printed.find("\n2 entities of kind 3DSOLID kept as proxies\n") != std::string::npos;
    const bool regions = printed.find("\n1 entities of kind REGION kept as proxies\n") != std::string::npos;
    EXPECT_EQ(c.named, solids) << printed;
    EXPECT_EQ(c.named, regions) << printed;
    if (!c.named) {
      EXPECT_EQ(std::string::npos, printed.find("kept as proxies")) << printed;
    }
  }
}
