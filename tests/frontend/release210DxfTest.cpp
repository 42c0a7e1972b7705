// A DXF of the R2.10 form (its header's $ACADVER "AC2.10") loads as release 2.10, goes to a
// DXF of its own release as R2.5 (the oldest DXF written, which holds all it can hold) and
// to a PDF, which has no release; the later forms of that family ("AC2.21", "AC2.22") too.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/frontend/in_process_run.h"
#include "tests/support/python_tools.h"

namespace
{
std::string release210Dxf(const char* version)
{
  return std::string("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\n") + version +
         "\n  9\n$EXTMIN\n 10\n0.0\n 20\n0.0\n  9\n$EXTMAX\n 10\n10.0\n 20\n5.0\n  0\nENDSEC\n"
         "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 11\n10.0\n 21\n5.0\n"
         "  0\nCIRCLE\n  8\n0\n 10\n5.0\n 20\n2.5\n 40\n2.0\n  0\nENDSEC\n  0\nEOF\n";
}
}  // namespace

class Release210Dxf : public InProcessRun
{
protected:
  Release210Dxf() : InProcessRun("mc-r210") {}
};

TEST_F(Release210Dxf, LoadsAsItsReleaseAndGoesToDxfOfItsOwnReleaseAndToPdf)
{
  const struct
  {
    const char* version;
    const char* release;
  } cases[] = {{"AC2.10", "2.10"}, {"AC2.21", "2.21"}, {"AC2.22", "2.22"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    const std::string input = dir + "old.dxf";
    std::ofstream(input, std::ios::binary) << release210Dxf(c.version);
    const std::string loaded = std::string("Load: ok (Rel. ") + c.release + ")";
    ASSERT_EQ(0, convert(input, dir + "own.dxf", "/0")) << printed;
    EXPECT_NE(std::string::npos, printed.find(loaded)) << printed;
    EXPECT_NE(std::string::npos, printed.find("Save: ok (Rel. 2.5)")) << printed;
    std::ifstream written(dir + "own.dxf", std::ios::binary);
    std::string text;
    for (std::istreambuf_iterator<char> at(written), end; at != end; ++at)
      if (*at != '\r') text += *at;
    EXPECT_NE(std::string::npos, text.find("$ACADVER\n  1\nAC1002\n")) << text.substr(0, 200);
    EXPECT_EQ(0, convert(input, dir + "old.pdf", "")) << printed;
    EXPECT_NE(std::string::npos, printed.find(loaded)) << printed;
    EXPECT_NE(std::string::npos, printed.find("Export: ok (PDF, 1 page(s))")) << printed;
    // A release switch that the output kind cannot be of is still refused.
    EXPECT_EQ(-34, convert(input, dir + "old.dwg", "/0")) << printed;
    if (!mc_ezdxf_available()) continue;
    std::string read;
    EXPECT_EQ(0, mc_python_text("-c import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
                                "print(' '.join(e.dxftype() for e in d.modelspace()))",
                                {dir + "own.dxf"}, read)) << read;
    EXPECT_NE(std::string::npos, read.find("LINE CIRCLE")) << read;
  }
}
