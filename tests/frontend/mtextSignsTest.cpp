// A multiline text turned into single-line texts (/MT2T, and the texts an R12 output makes of
// it) keeps the degree, diameter and plus-minus signs as the single-line text's own codes
// "%%d", "%%c" and "%%p", as ezdxf (a black box) reads them from the output, never as the
// glyph codes of a font (256 to 258).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/frontend/in_process_run.h"
#include "tests/support/python_tools.h"
#include "tests/support/test_data.h"

namespace {
namespace mtextSignsTestFile {

class MTextSigns : public InProcessRun
{
protected:
  MTextSigns() : InProcessRun("femtsg") {}
};

// The texts of the named blocks, in order, and how many texts anywhere hold a character from
// U+0100 to U+0102.
const char* const kTexts = "-c import ezdxf, sys\n"
                           "d = ezdxf.readfile(sys.argv[1])\n"
                           "for name in sys.argv[2:]:\n"
                           "    print(name, [e.dxf.text for e in d.blocks.get(name).query('TEXT')])\n"
                           "print('glyph codes', sum(1 for b in d.blocks for e in b.query('TEXT')\n"
                           "                         if any(0x100 <= ord(c) <= 0x102 for c in e.dxf.text)))\n";

TEST_F(MTextSigns, TheSignsBecomeTheTextsOwnCodes)
{
  MC_REQUIRE_DATA();
  if (!mc_ezdxf_available()) GTEST_SKIP() << "ezdxf is not installed";
  const struct
  {
    const char* input;
    const char* switches;
    std::vector<std::string> blocks;
    const char* texts;
  } cases[] = {
      // "94\U+00B0" and "\U+2205" + "45,6" in dimension blocks, by /MT2T.
      {"dxf/ascii/r2010/sample_AC1024_ascii.dxf", "/MT2T", {"*D4", "*D11"},
       "*D4 ['94%%d']\n*D11 ['%%c45,6']\nglyph codes 0\n"},
      // "108\U+00B0" of a dimension of the 2010 drawing written as R12.
      {"dxf/ascii/r2010/example_2010.dxf", "/12", {}, "glyph codes 0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    convert(mc_data_path(c.input), dir + "out.dxf", c.switches);
    ASSERT_NE(std::string::npos, printed.find("Save: ok")) << printed;
    std::vector<std::string> args = {dir + "out.dxf"};
    for (const std::string& b : c.blocks) args.push_back(b);
    std::string text;
    ASSERT_EQ(0, mc_python_text(kTexts, args, text)) << text;
    EXPECT_EQ(c.texts, text);
  }
  // The R12 output holds the degree sign of "108°" as the code.
  std::string text;
  ASSERT_EQ(0, mc_python_text("-c import ezdxf, sys\n"
                              "d = ezdxf.readfile(sys.argv[1])\n"
                              "print(sum(1 for b in d.blocks for e in b.query('TEXT') if e.dxf.text == '108%%d'))\n",
                              {dir + "out.dxf"}, text))
      << text;
  EXPECT_EQ("1\n", text);
}

// An inline change to an SHX font ("{\Fromans.shx;ABC}") makes a text style of that font for the
// texts of the run, which the DXF names as the texts do (a style of shapes would file no name).
TEST_F(MTextSigns, AnInlineShxFontMakesANamedStyle)
{
  if (!mc_ezdxf_available()) GTEST_SKIP() << "ezdxf is not installed";
  std::string text;
  ASSERT_EQ(0, mc_python_text("-c import ezdxf, sys\n"
                              "d = ezdxf.new('R2000')\n"
                              "d.modelspace().add_mtext(r'{\\Fromans.shx;ABC} DEF', dxfattribs={'char_height': 2.5})\n"
                              "d.saveas(sys.argv[1])\n",
                              {dir + "in.dxf"}, text))
      << text;
  ASSERT_EQ(0, convert(dir + "in.dxf", dir + "out.dxf", "/MT2T")) << printed;
  ASSERT_EQ(0, mc_python_text("-c import ezdxf, sys\n"
                              "d = ezdxf.readfile(sys.argv[1])\n"
                              "print(sorted(repr(s.dxf.name) for s in d.styles))\n"
                              "print(sorted((e.dxf.text, e.dxf.style) for e in d.modelspace().query('TEXT')))\n",
                              {dir + "out.dxf"}, text))
      << text;
  EXPECT_EQ("[\"'Standard'\", \"'Standard_embedded_romans'\"]\n[('ABC', 'Standard_embedded_romans'), ('DEF', 'Standard')]\n",
            text);
}

}  // namespace mtextSignsTestFile
}  // namespace
