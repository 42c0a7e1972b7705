// Crafted input that recursed without end, decoded pictures or repeated work without a budget,
// or converted damaged packages as if whole: each run through the command as a user runs it,
// under a time limit.
#include "tests/frontend/hostile_support.h"
#include "tests/frontend/pdf_support.h"
#include "tests/frontend/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace hostileBudgetsTestFile
{
using pdfcheck::writeFile;

class HostileBudgets : public ::testing::Test
{
protected:
  TempFolder folder{"febudgets"};
  const std::string& dir = folder.path;
};

// R12: a line and block X, an external reference to the drawing at path, inserted once.
std::string referenceTo(const std::string& path)
{
  DxfText d;
  d(0, "SECTION")(2, "HEADER")(9, "$ACADVER")(1, "AC1009")(0, "ENDSEC")(0, "SECTION")(2, "BLOCKS");
  d(0, "BLOCK")(8, "0")(2, "X")(70, "4")(10, 0.0)(20, 0.0)(30, 0.0)(3, "X")(1, path)(0, "ENDBLK")(8, "0");
  d(0, "ENDSEC")(0, "SECTION")(2, "ENTITIES")(0, "LINE")(8, "0")(10, 0.0)(20, 0.0)(30, 0.0)(11, 1.0)(21, 1.0);
  d(31, 0.0)(0, "INSERT")(8, "0")(2, "X")(10, 0.0)(20, 0.0)(30, 0.0)(0, "ENDSEC")(0, "EOF");
  return d.str();
}

// A drawing whose external reference names itself, and two that name each other, as DXF and as
// DWG 2000: a drawing being resolved is not resolved again inside itself. Every output is
// written, the loop is named and the run exits as a lossy run does; references nested deeper
// than the bound are refused alike.
TEST_F(HostileBudgets, AnExternalReferenceLoopIsNamedAndLeftUnresolved)
{
  ASSERT_FALSE(dir.empty());
  writeFile(dir + "self.dxf", referenceTo("self.dxf"));
  writeFile(dir + "a.dxf", referenceTo("b.dxf"));
  writeFile(dir + "b.dxf", referenceTo("a.dxf"));
  std::string out;
  for (const char* made : {"selfd", "ad:bd", "bd:ad"}) {
    const std::string name = std::string(made).substr(0, std::string(made).find(':'));
    const std::string target = std::string(made).find(':') == std::string::npos ? name : std::string(made).substr(3);
    writeFile(dir + name + ".src.dxf", referenceTo(target + ".dwg"));
    ASSERT_EQ(0, sheetmillWithin("'" + dir + name + ".src.dxf' " + dir + name + ".dwg /2000", out)) << out;
  }
  // The loop named from the drawing converted: it, the drawing it loaded, the one refused.
  const auto loop = [&](const char* a, const char* b) { return dir + a + " -> " + dir + b + " -> " + dir + a; };
  const struct
  {
    const char* input;
    std::string loop;
  } inputs[] = {
      {"self.dxf", loop("self.dxf", "self.dxf")},
      {"a.dxf", loop("a.dxf", "b.dxf")},
      {"selfd.dwg", loop("selfd.dwg", "selfd.dwg")},
      {"ad.dwg", loop("ad.dwg", "bd.dwg")},
  };
  // The R12 DXF holds no extents: every output measures the drawing, which draws the reference.
  // The DWG holds them: only the pages draw it, and a save keeps the reference as it is.
  const struct
  {
    const char* name;
    bool page;
  } outputs[] = {{"out.dxf", false},  {"out12.dwg /12", false}, {"out.dwg /2000", false},
                 {"out10.dwg /2010", false}, {"out.pdf", true},  {"out.dwf", true},
                 {"out.dwfx", true}, {"outa.dxf /AUDIT", false}, {"outr.dwg /RECOVER", false}};
  for (const auto& input : inputs)
    for (const auto& output : outputs) {
      SCOPED_TRACE(std::string(input.input) + " -> " + output.name);
      const bool drawn = output.page || std::string(input.input).find(".dxf") != std::string::npos;
      EXPECT_EQ(drawn ? 3 : 0, sheetmillWithin("'" + dir + input.input + "' " + dir + output.name, out)) << out;
      EXPECT_EQ(drawn, out.find("Warning: External reference \"X\" left unresolved: it names ") != std::string::npos)
          << out;
      if (drawn) {
        EXPECT_NE(std::string::npos, out.find(input.loop)) << out;
      }
      EXPECT_NE(std::string::npos, out.find("End Translation.")) << out;
    }
  // A chain of twenty drawings, each naming the next.
  for (int i = 0; i < 20; ++i)
    writeFile(dir + "c" + std::to_string(i) + ".dxf", referenceTo("c" + std::to_string(i + 1) + ".dxf"));
  EXPECT_EQ(3, sheetmillWithin("'" + dir + "c0.dxf' " + dir + "chain.dxf", out)) << out;
  EXPECT_NE(std::string::npos,
            out.find("Warning: External reference \"X\" left unresolved: references nested more than 16 drawings deep"))
      << out;
}

}  // namespace hostileBudgetsTestFile
}  // namespace
