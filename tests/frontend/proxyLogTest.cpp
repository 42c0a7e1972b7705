// The log says what a conversion writes as proxy records, per kind: the surfaces of a DWG (kept
// as read) go to a DXF or another release as proxies, and the run still ends with result 0;
// saved back as the records they were read from they are not named. The 3D solids and regions
// go everywhere as themselves: never named.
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
    bool named;  // the surfaces are said to go as proxies
  } cases[] = {
      {"dwg/r2004/Surface.dwg", "a.dxf", "/0", true},
      {"dwg/r2004/Surface.dwg", "a.dwg", "/2010", true},
      {"dwg/r2004/Surface.dwg", "b.dwg", "/0", false},
      {"dwg/r2000/sample_AC1015.dwg", "c.dxf", "/0", false},
      {"dwg/r2000/sample_AC1015.dwg", "c.dwg", "/2004", false},
      {"dxf/ascii/r2000/sample_AC1015_ascii.dxf", "d.dxf", "/2010", false},
      {"dwg/r2000/sample_AC1015.dwg", "e.dxf", "/12", false},  // R12 holds their exploded graphics
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.input) + " " + c.switches);
    EXPECT_EQ(0, convert(mc_data_path(c.input), dir + c.output, c.switches)) << printed;
    int kinds = 0;
    for (const char* kind : {"EXTRUDEDSURFACE", "LOFTEDSURFACE", "PLANESURFACE", "REVOLVEDSURFACE", "SWEPTSURFACE"})
      kinds += printed.find(std::string("\n1 entities of kind ") + kind + " kept as proxies\n") != std::string::npos;
    EXPECT_EQ(c.named ? 5 : 0, kinds) << printed;
    if (!c.named) {
      EXPECT_EQ(std::string::npos, printed.find("kept as proxies")) << printed;
    }
  }
}
