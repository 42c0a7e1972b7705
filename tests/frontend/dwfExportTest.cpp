// The front end's DWF path: "/LAYOUT=" picks the layouts that become the package's sections,
// as Python's own zip and XML readers find them in the manifest (a DWF 6 and a DWFx package);
// with SOURCE_DATE_EPOCH set two exports give the same bytes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <ctime>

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
  // The "SECTION title" and "MISSING name" lines of the package's manifest, and the "TIMES"
  // line of its archive's entries.
  std::string listing(const std::string& output)
  {
    std::string text;
    const int status =
        mc_python_text(mc_source_dir() + "/tests/frontend/dwf_sections.py", {dir + output}, text);
    EXPECT_EQ(0, status) << text;
    return text;
  }
  std::string sections(const std::string& output)
  {
    const std::string text = listing(output);
    return text.substr(0, text.find("TIMES"));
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

// With the clock fixed, the names drawn for sections, resources and fonts and the archive's
// times repeat: two exports of one drawing in one process are the same bytes, for each form,
// and every entry of the archive bears the fixed instant (in local time, as ZIP times are).
// Without it the names are new each time (the check sees the two exports differ).
TEST_F(DwfFrontEnd, AFixedClockRepeatsTheBytes)
{
  const char* const forms[][2] = {{"r.dwf", ""}, {"r.dwfx", ""}, {"r.dwf", "/60C"}};
  const char* const saved = getenv("SOURCE_DATE_EPOCH");
  const std::string before = saved ? saved : "";
  const std::time_t instant = 1800000000;
  std::tm local{};
  localtime_r(&instant, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  const std::string fixedInstant = text;
  for (const bool fixed : {true, false}) {
    if (fixed) setenv("SOURCE_DATE_EPOCH", "1800000000", 1);
    else unsetenv("SOURCE_DATE_EPOCH");
    for (const auto& form : forms) {
      std::string out, first;
      ASSERT_EQ(0, run(form[0], std::string("/LAYOUT=Model /LAYOUT=Layout1 ") + form[1], out)) << out;
      first = pdfcheck::readAll(dir + form[0]);
      ASSERT_EQ(0, run(form[0], std::string("/LAYOUT=Model /LAYOUT=Layout1 ") + form[1], out)) << out;
      const std::string second = pdfcheck::readAll(dir + form[0]);
      ASSERT_FALSE(first.empty());
      EXPECT_EQ(fixed, first == second) << form[0] << " " << form[1] << (fixed ? ": differs" : ": repeats");
      if (!fixed) continue;
      const std::string text = listing(form[0]);
      EXPECT_EQ("TIMES " + fixedInstant + "\n", text.substr(std::min(text.find("TIMES"), text.size()))) << form[0];
    }
  }
  if (saved) setenv("SOURCE_DATE_EPOCH", before.c_str(), 1);
}
// A TrueType style whose face lacks the text's Chinese characters (DejaVu Sans): the DWFx page
// draws them from an installed face that has them (WenQuanYi Micro Hei). No glyph run of the
// page (its XPS Glyphs, in the style's face) shows them, where they would show the face's
// empty boxes: only the text's transparent searchable copy holds them; and the page renders.
TEST_F(DwfFrontEnd, CharactersTheFaceLacksAreNoGlyphsOfThatFace)
{
  if (!mc_ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 is needed to read the package";
  const std::string xpstopng = pdfcheck::tool("xpstopng");
  if (xpstopng.empty()) GTEST_SKIP() << "xpstopng (libgxps-utils) is not installed";
  pdfcheck::writeFile(dir + "cjk.dxf",
                      "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\n"
                      "TABLE\n2\nSTYLE\n70\n1\n0\nSTYLE\n2\nDV\n70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n8\n"
                      "3\nDejaVuSans.ttf\n4\n\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n10\n0\n"
                      "20\n0\n30\n0\n40\n8.0\n1\nAB\\U+4E2D\\U+6587\\U+5B57\n7\nDV\n0\nENDSEC\n0\nEOF\n");
  std::string out;
  ASSERT_EQ(0, pdfcheck::convert(dir, "\"" + dir + "cjk.dxf\" \"" + dir + "cjk.dwfx\"", out)) << out;
  std::string text;
  ASSERT_EQ(0, mc_python_text("-c import re, sys, zipfile\n"
                              "z = zipfile.ZipFile(sys.argv[1])\n"
                              "pages = [n for n in z.namelist() if n.endswith('.fpage')]\n"
                              "runs = [r for n in pages for r in re.findall(r'UnicodeString=\"([^\"]*)\" Fill=\"(#..)', z.read(n).decode('utf-8'))]\n"
                              "shown = sum(1 for r, f in runs if f != '#00' for c in r if ord(c) >= 0x4E00)\n"
                              "hidden = sum(1 for r, f in runs if f == '#00' for c in r if ord(c) >= 0x4E00)\n"
                              "print(len(pages), shown, hidden)\n",
                              {dir + "cjk.dwfx"}, text))
      << text;
  EXPECT_EQ("1 0 3\n", text) << "one page, no glyph run shows a Chinese character, the transparent copy holds all three";
  ASSERT_EQ(0, runProgram(xpstopng + " -r 30 '" + dir + "cjk.dwfx' '" + dir + "cjk'", out)) << out;
  EXPECT_TRUE(pdfcheck::exists(dir + "cjk-1.png")) << out;
}

// A DWF 6 package embeds with its section the TrueType face its text is drawn in (DejaVu Sans),
// cut down to the characters shown: a font resource of the section, far smaller than the font
// file, that the manifest names and the package holds.
TEST_F(DwfFrontEnd, ADwf6SectionEmbedsItsFaceCutToTheCharactersShown)
{
  if (!mc_ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 is needed to read the package";
  pdfcheck::writeFile(dir + "face.dxf",
                      "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\n"
                      "TABLE\n2\nSTYLE\n70\n1\n0\nSTYLE\n2\nDV\n70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n8\n"
                      "3\nDejaVuSans.ttf\n4\n\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n10\n0\n"
                      "20\n0\n30\n0\n40\n8.0\n1\nShown\n7\nDV\n0\nENDSEC\n0\nEOF\n");
  std::string out;
  ASSERT_EQ(0, pdfcheck::convert(dir, "\"" + dir + "face.dxf\" \"" + dir + "face.dwf\"", out)) << out;
  std::string text;
  ASSERT_EQ(0, mc_python_text("-c import glob, re, sys, zipfile\n"
                              "files = glob.glob('/usr/share/fonts/**/DejaVuSans.ttf', recursive=True)\n"
                              "z = zipfile.ZipFile(sys.argv[1])\n"
                              "fonts = [i for i in z.infolist() if i.filename.endswith('.ttf')]\n"
                              "named = sum(len(re.findall(r'role=\"font\"', z.read(n).decode('utf-8'))) for n in z.namelist() if n.endswith('descriptor.xml'))\n"
                              "import os\n"
                              "whole = os.path.getsize(files[0]) if files else 0\n"
                              "print(len(fonts), named, 'NOFILE' if not files else 'CUT' if all(3 * f.file_size < whole for f in fonts) else 'WHOLE')\n",
                              {dir + "face.dwf"}, text))
      << text;
  if (text.find("NOFILE") != std::string::npos) GTEST_SKIP() << "DejaVu Sans (fonts-dejavu-core) is not installed";
  EXPECT_EQ("1 1 CUT\n", text) << "one font resource of the section, cut down";
  EXPECT_EQ(std::string::npos, listing("face.dwf").find("MISSING")) << "the package holds what the manifest names";
}

}  // namespace
}  // namespace dwfcheck
