// What an R12 save changes is named: a solid saved as a block of its wire form is inserted where
// the solid was, in every block (ezdxf, a black box, reads the output), and a string cut to its
// field says which string, how long it was and how long it became.
#include <gtest/gtest.h>

#include <string>

#include "tests/frontend/in_process_run.h"
#include "tests/support/python_tools.h"
#include "tests/support/test_data.h"

namespace {
namespace r12SaveNamesTestFile {

class R12SaveNames : public InProcessRun
{
protected:
  R12SaveNames() : InProcessRun("fer12n") {}
};

// 3dsolids.dxf holds four solids in model space and one in the block _DYN_DIM_3D: each block
// of the output holds as many inserts of wire-form blocks as its solids, and every wire-form
// block is inserted once.
TEST_F(R12SaveNames, EveryWireFormBlockIsInsertedWhereItsSolidWas)
{
  MC_REQUIRE_DATA();
  if (!mc_ezdxf_available()) GTEST_SKIP() << "ezdxf is not installed";
  const std::string input = mc_data_path("dxf/ascii/r2010/3dsolids.dxf");
  ASSERT_EQ(2, convert(input, dir + "out.dxf", "/12")) << printed;
  EXPECT_NE(std::string::npos, printed.find("5 entities of kind 3DSOLID saved as blocks of their wire form")) << printed;
  const char* script = "-c import ezdxf, sys, collections\n"
                       "d = ezdxf.readfile(sys.argv[1])\n"
                       "solids = sys.argv[2] == 'solids'\n"
                       "inserted = collections.Counter()\n"
                       "for b in d.blocks:\n"
                       "    wanted = lambda e: e.dxftype() == '3DSOLID' if solids else (\n"
                       "        e.dxftype() == 'INSERT' and e.dxf.name.startswith('*X'))\n"
                       "    n = sum(1 for e in b if wanted(e))\n"
                       "    if not solids:\n"
                       "        for e in b.query('INSERT'): inserted[e.dxf.name] += 1\n"
                       "    if n: print(b.name.upper(), n)\n"
                       "if not solids:\n"
                       "    wire = [b.name for b in d.blocks if b.name.startswith('*X')]\n"
                       "    print('wire blocks', len(wire), 'inserted once', sum(1 for w in wire if inserted[w] == 1))\n";
  std::string before, after;
  ASSERT_EQ(0, mc_python_text(script, {input, "solids"}, before)) << before;
  ASSERT_EQ(0, mc_python_text(script, {dir + "out.dxf", "inserts"}, after)) << after;
  EXPECT_EQ("*MODEL_SPACE 4\n_DYN_DIM_3D 1\n", before);
  EXPECT_EQ(before + "wire blocks 5 inserted once 5\n", after);
}

// A text style's font file name longer than the 64 bytes an R12 table entry holds: the line
// names the name, its length and the room. The viewports of the two layouts that are not current
// (two each) go into the blocks of their layouts, where R12 does not show them: a line says so.
TEST_F(R12SaveNames, AStringCutToItsFieldAndViewportsInBlocksAreNamed)
{
  MC_REQUIRE_DATA();
  ASSERT_EQ(2, convert(mc_data_path("dwg/r2000/sample_AC1015.dwg"), dir + "out.dwg", "/12")) << printed;
  EXPECT_NE(std::string::npos,
            printed.find("4 viewports of layouts other than the current one written into the blocks of their layouts, "
                         "where R12 does not show them as viewports"))
      << printed;
  EXPECT_NE(std::string::npos,
            printed.find("Warning: String too long: \"D:\\Albert DC\\Documents\\Visual Studio 2022\\Repos\\ACadSharp\\samples\\"
                         "sample_base\\test_shape.shx\" (92 bytes) cut to 64 bytes"))
      << printed;
  // The same drawing to R12 DXF leaves those layouts out, and says that instead.
  ASSERT_EQ(2, convert(mc_data_path("dwg/r2000/sample_AC1015.dwg"), dir + "out.dxf", "/12")) << printed;
  EXPECT_EQ(std::string::npos, printed.find("viewports of layouts other than the current one")) << printed;
}

}  // namespace r12SaveNamesTestFile
}  // namespace
