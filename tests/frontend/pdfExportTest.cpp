// The front end's PDF path: "/LAYOUT=" and the settings' section "PDF" shape the file (pages,
// paper, version, palette); refused exports give their code and text, leave no partial PDF and
// keep an old output whole; the log holds the export's lines.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_BBOX_H

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/pdf_export.h"
#include "platform/fonts/FontFiles.h"
#include "tests/frontend/pdf_support.h"
#include "tests/frontend/temp_folder.h"
#include "tests/support/python_tools.h"
#include "tests/support/test_data.h"

namespace pdfcheck
{
namespace
{
std::string fileNameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

class PdfFrontEnd : public ::testing::Test
{
protected:
  TempFolder folder{"fepdf"};
  std::string dir = folder.path;
  std::string plate = mc_source_dir() + "/frontend/samples/plate.dwg";
  void SetUp() override { ASSERT_FALSE(dir.empty()); }
  void settings(const std::string& pdfSection) { writeFile(dir + "shtmill.ini", "[PDF]\n" + pdfSection); }
  int run(const std::string& switches, std::string& out, const std::string& output = "out.pdf")
  {
    return convert(dir, "\"" + plate + "\" \"" + dir + output + "\" " + switches, out);
  }
};

TEST_F(PdfFrontEnd, LayoutsAndSettingsShapeTheFile)
{
  struct Case
  {
    const char* settings;
    const char* switches;
    const char* version;
    size_t pages;
    const char* box;
  };
  const Case cases[] = {
      {"", "", "%PDF-1.4", 1, "0 0 595 842"},  // the current layout on A4
      {"PaperWidth=420\nPaperHeight=297\n", "/LAYOUT=Model /LAYOUT=Layout1 /LAYOUT=Layout2", "%PDF-1.4", 3,
       "0 0 1191 842"},
      {"PaperWidth=200\nPaperHeight=300\nLeftMargin=10\nTopMargin=5\n", "/LAYOUT=layout2", "%PDF-1.4", 1,
       "0 0 566 850"},  // layout names in any case
      {"Layers=1\n", "/LAYOUT=Model", "%PDF-1.5", 1, "0 0 595 842"},
      {"Layers=2\nEmbedFonts=1\n", "/LAYOUT=Model", "%PDF-1.5", 1, "0 0 595 842"},
  };
  for (const Case& c : cases) {
    settings(c.settings);
    std::string out;
    ASSERT_EQ(0, run(c.switches, out)) << c.settings << c.switches << "\n" << out;
    EXPECT_NE(std::string::npos, out.find("Export: ok (PDF, " + std::to_string(c.pages) + " page(s))")) << out;
    const std::string file = readAll(dir + "out.pdf");
    EXPECT_EQ(0, file.compare(0, 8, c.version)) << c.settings;
    const std::vector<std::string> boxes = mediaBoxes(file);
    ASSERT_EQ(c.pages, boxes.size()) << c.settings << c.switches;
    for (const std::string& box : boxes) EXPECT_EQ(c.box, box) << c.settings;
    EXPECT_NE(std::string::npos, file.find("/Title")) << "the drawing's name is the title";
    const std::string qpdf = tool("qpdf");
    if (qpdf.empty()) continue;
    std::string check;
    EXPECT_EQ(0, runProgram(qpdf + " --check '" + dir + "out.pdf'", check)) << check;
  }
  EXPECT_EQ("out.pdf\nshtmill.ini\n", listing(dir)) << "no temporary file is left";
}

TEST_F(PdfFrontEnd, MonochromeDrawsEveryIndexedColourBlack)
{
  const std::string qpdf = tool("qpdf");
  if (qpdf.empty()) GTEST_SKIP() << "qpdf is not installed";
  for (int monochrome : {0, 1}) {
    settings("Monochrome=" + std::to_string(monochrome) + "\n");
    std::string out;
    ASSERT_EQ(0, run("", out)) << out;
    const std::string file = readAll(dir + "out.pdf");
    std::smatch lookup;
    ASSERT_TRUE(std::regex_search(file, lookup, std::regex("/Indexed /DeviceRGB 255 (\\d+) 0 R")));
    std::string bytes;
    ASSERT_EQ(0, runProgram(qpdf + " --show-object=" + lookup[1].str() + " --filtered-stream-data '" + dir +
                                "out.pdf' 2>/dev/null",
                            bytes));
    ASSERT_EQ(768u, bytes.size());
    int dark = 0;
    for (size_t i = 3; i < bytes.size(); i += 3)
      if (bytes[i] == 0 && bytes[i + 1] == 0 && bytes[i + 2] == 0) ++dark;
    if (monochrome)
      EXPECT_EQ(255, dark);
    else
      EXPECT_LT(dark, 10);
    EXPECT_EQ(std::string(3, '\xff'), bytes.substr(0, 3)) << "index 0 stays the background";
  }
}

// The page pdftoppm renders at 20 pixels an inch, as red, green and blue bytes; empty when it
// cannot be rendered or read.
std::string renderedPage(const std::string& pdftoppm, const std::string& pdf, const std::string& stem)
{
  std::string out;
  if (runProgram(pdftoppm + " -r 20 -singlefile '" + pdf + "' '" + stem + "'", out) != 0) return std::string();
  const std::string ppm = readAll(stem + ".ppm");
  std::istringstream header(ppm);
  std::string magic;
  int width = 0, height = 0, maximum = 0;
  header >> magic >> width >> height >> maximum;
  const size_t size = size_t(width) * size_t(height) * 3;
  if (magic != "P6" || maximum != 255 || ppm.size() < size) return std::string();
  return ppm.substr(ppm.size() - size);
}

// The pixels that meet a test, -1 for a page that did not render.
int pixelsWhere(const std::string& rgb, const std::function<bool(int r, int g, int b)>& test)
{
  if (rgb.empty()) return -1;
  int count = 0;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3)
    if (test(OdUInt8(rgb[i]), OdUInt8(rgb[i + 1]), OdUInt8(rgb[i + 2]))) ++count;
  return count;
}

// True colours and gradient fills print in the one ink as well: a green line of its own colour
// and the gradient hatches of HatchG.dwg.
TEST_F(PdfFrontEnd, MonochromeAlsoInksTrueColoursAndGradients)
{
  const std::string pdftoppm = tool("pdftoppm");
  if (pdftoppm.empty()) GTEST_SKIP() << "poppler-utils is not installed";
  writeFile(dir + "green.dxf",
            "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1018\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nLINE\n5\n100\n8\n"
            "0\n62\n3\n420\n65280\n370\n100\n10\n0\n20\n0\n30\n0\n11\n80\n21\n30\n31\n0\n0\nENDSEC\n0\nEOF\n");
  std::vector<std::string> drawings = {dir + "green.dxf"};
  if (!mc_data_dir().empty()) drawings.push_back(mc_data_dir() + "/dwg/r2004/HatchG.dwg");
  for (const std::string& drawing : drawings) {
    for (int monochrome : {0, 1}) {
      SCOPED_TRACE(drawing + " Monochrome=" + std::to_string(monochrome));
      settings("Monochrome=" + std::to_string(monochrome) + "\n");
      std::string out;
      ASSERT_EQ(0, convert(dir, "\"" + drawing + "\" \"" + dir + "out.pdf\"", out)) << out;
      // Channels more than a tenth apart.
      const int coloured = pixelsWhere(renderedPage(pdftoppm, dir + "out.pdf", dir + "page"), [](int r, int g, int b) {
        return std::max({r, g, b}) - std::min({r, g, b}) > 25;
      });
      if (monochrome)
        EXPECT_EQ(0, coloured);
      else
        EXPECT_GT(coloured, 50);
    }
  }
}

// A hidden-line model view (its "*Active" record's render mode 2) loses the part of a line that
// a face above it covers; HiddenLine=0 draws it flat.
TEST_F(PdfFrontEnd, HiddenLineViewsLoseWhatTheirFacesCover)
{
  const std::string pdftoppm = tool("pdftoppm");
  if (pdftoppm.empty()) GTEST_SKIP() << "poppler-utils is not installed";
  writeFile(dir + "hidden.dxf",
            "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\nTABLE\n2\n"
            "VPORT\n70\n1\n0\nVPORT\n2\n*Active\n70\n0\n10\n0\n20\n0\n11\n1\n21\n1\n12\n50\n22\n50\n40\n100\n"
            "41\n1\n16\n0\n26\n0\n36\n1\n281\n2\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n"
            "10\n0\n20\n50\n30\n0\n11\n100\n21\n50\n31\n0\n0\n3DFACE\n8\n0\n10\n20\n20\n20\n30\n1\n11\n80\n21\n"
            "20\n31\n1\n12\n80\n22\n80\n32\n1\n13\n20\n23\n80\n33\n1\n0\nENDSEC\n0\nEOF\n");
  int ink[2] = {0, 0};
  for (int hidden : {0, 1}) {
    settings("HiddenLine=" + std::to_string(hidden) + "\n");
    std::string out;
    ASSERT_EQ(0, convert(dir, "\"" + dir + "hidden.dxf\" \"" + dir + "out.pdf\"", out)) << out;
    ink[hidden] = pixelsWhere(renderedPage(pdftoppm, dir + "out.pdf", dir + "page"),
                              [](int r, int g, int b) { return r + g + b < 600; });
    ASSERT_GT(ink[hidden], 0) << hidden;
  }
  // The covered part of the line is 60 of its 100 units: its share of the ink is gone.
  EXPECT_LT(ink[1], ink[0] - ink[0] / 8) << ink[0] << " " << ink[1];
}

// A dimension on a layer that is off: its block's parts lie on layer "0", the arrows and the
// text on the dimension's layer. The default page leaves the whole dimension out; with
// Layers=2 the page as opened shows the same (the dimension's layer encloses every part), and
// with the layer on the dimension draws.
TEST_F(PdfFrontEnd, ADimensionOnALayerThatIsOffStaysHiddenWithTheOffLayersIncluded)
{
  const std::string pdftoppm = tool("pdftoppm");
  if (pdftoppm.empty()) GTEST_SKIP() << "poppler-utils is not installed";
  if (!mc_ezdxf_available()) GTEST_SKIP() << "ezdxf is not installed";
  for (const char* off : {"True", "False"}) {
    std::string text;
    ASSERT_EQ(0, mc_python_text(std::string("-c import ezdxf, sys\n"
                                            "d = ezdxf.new('R2010', setup=True)\n"
                                            "layer = d.layers.add('HIDDEN', color=1)\n"
                                            "if ") + off + ": layer.off()\n"
                                            "m = d.modelspace()\n"
                                            "m.add_line((0, 0), (100, 0))\n"
                                            "m.add_linear_dim(base=(0, 30), p1=(0, 0), p2=(100, 0),\n"
                                            "                 dxfattribs={'layer': 'HIDDEN'}).render()\n"
                                            "d.saveas(sys.argv[1])\n",
                                {dir + (off[0] == 'T' ? "off.dxf" : "on.dxf")}, text))
        << text;
  }
  const auto ink = [&](const char* input, const char* layers) {
    settings(std::string("Layers=") + layers + "\n");
    std::string out;
    EXPECT_EQ(0, convert(dir, "\"" + dir + input + "\" \"" + dir + "out.pdf\"", out)) << out;
    return pixelsWhere(renderedPage(pdftoppm, dir + "out.pdf", dir + "page"),
                       [](int r, int g, int b) { return r + g + b < 600; });
  };
  const int plain = ink("off.dxf", "0"), included = ink("off.dxf", "2"), shown = ink("on.dxf", "2");
  ASSERT_GT(plain, 0);
  EXPECT_GT(shown, plain + plain / 2) << "the dimension draws when its layer is on";
  EXPECT_LE(std::abs(included - plain), plain / 50 + 2) << plain << " " << included;
}

// Point marks sized by the view (PDSIZE 0, crosses of PDMODE 3) in drawings without stored
// extents: five points and a line, the first view 1000 or 1 unit high, or 1000 high with the
// extents stored. The page is fitted to the measured extents, which do not count the marks, and
// the marks follow the fitted page: the three pages are alike whatever the first view.
TEST_F(PdfFrontEnd, PointMarksFollowThePageFittedToExtentsThatDoNotCountThem)
{
  const std::string pdftoppm = tool("pdftoppm");
  if (pdftoppm.empty()) GTEST_SKIP() << "poppler-utils is not installed";
  if (!mc_ezdxf_available()) GTEST_SKIP() << "ezdxf is not installed";
  const struct
  {
    const char* name;
    const char* height;
    bool extents;
  } drawings[] = {{"tall", "1000", false}, {"low", "1", false}, {"stored", "1000", true}};
  settings("");
  int ink[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    const std::string input = dir + drawings[i].name + ".dxf";
    std::string text;
    ASSERT_EQ(0, mc_python_text(std::string("-c import ezdxf, sys\n"
                                            "d = ezdxf.new('R2010')\n"
                                            "d.header['$PDMODE'] = 3\n"
                                            "d.header['$PDSIZE'] = 0.0\n"
                                            "m = d.modelspace()\n"
                                            "for i in range(5): m.add_point((i * 20, (i % 2) * 10))\n"
                                            "m.add_line((0, 0), (80, 10))\n"
                                            "v = d.viewports.get('*Active')[0]\n"
                                            "v.dxf.height = ") + drawings[i].height + "\n"
                                            "v.dxf.center = (500, 500)\n"
                                            "if " + (drawings[i].extents ? "True" : "False") + ":\n"
                                            "    d.header['$EXTMIN'] = (0, 0, 0)\n"
                                            "    d.header['$EXTMAX'] = (80, 10, 0)\n"
                                            "d.saveas(sys.argv[1])\n",
                                {input}, text))
        << text;
    std::string out;
    ASSERT_EQ(0, convert(dir, "\"" + input + "\" \"" + dir + "out.pdf\"", out)) << out;
    ink[i] = pixelsWhere(renderedPage(pdftoppm, dir + "out.pdf", dir + "page"),
                         [](int r, int g, int b) { return r + g + b < 600; });
    ASSERT_GT(ink[i], 0) << drawings[i].name;
  }
  EXPECT_LE(std::abs(ink[0] - ink[1]), 2) << ink[0] << " " << ink[1];
  EXPECT_LE(std::abs(ink[0] - ink[2]), 2) << ink[0] << " " << ink[2];
}

// An MTEXT of drawing direction 3 (top to bottom) in a TrueType face, on a grey background:
// the face has no vertical forms, so each paragraph is a column of one run drawn across, and
// the page draws the background behind those columns, the text inside it.
TEST_F(PdfFrontEnd, ATopToBottomTextInATrueTypeFaceLiesOnItsBackground)
{
  const std::string pdftoppm = tool("pdftoppm");
  if (pdftoppm.empty()) GTEST_SKIP() << "poppler-utils is not installed";
  if (!mc_ezdxf_available()) GTEST_SKIP() << "ezdxf is not installed";
  std::u16string file;
  if (!platform::findTrueTypeFontFile(u"DejaVu Sans", file)) GTEST_SKIP() << "DejaVu Sans is not installed";
  const std::string input = dir + "vertical.dxf";
  std::string text;
  ASSERT_EQ(0, mc_python_text("-c import ezdxf, sys\n"
                              "d = ezdxf.new('R2010')\n"
                              "d.styles.new('FACE', dxfattribs={'font': 'DejaVuSans.ttf'})\n"
                              "t = d.modelspace().add_mtext('MULTILEADER\\\\PTEST\\\\P123', dxfattribs={'style': 'FACE', "
                              "'char_height': 10, 'insert': (0, 0), 'flow_direction': 3, 'attachment_point': 1})\n"
                              "t.set_bg_color((200, 200, 200), scale=1.5)\n"
                              "d.saveas(sys.argv[1])\n",
                              {input}, text))
      << text;
  settings("");
  std::string out;
  ASSERT_EQ(0, convert(dir, "\"" + input + "\" \"" + dir + "out.pdf\"", out)) << out;
  std::vector<std::uint8_t> rgb;
  int width = 0, height = 0;
  renderFirstPage(pdftoppm, dir, width, height, rgb);
  if (HasFatalFailure()) return;
  // The boxes of the text's ink (dark) and of the background (grey), in pixels.
  int ink[4] = {width, height, -1, -1}, fill[4] = {width, height, -1, -1};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
      int* box = p[0] + p[1] + p[2] < 200 ? ink
                 : std::abs(p[0] - 200) <= 8 && std::abs(p[1] - 200) <= 8 && std::abs(p[2] - 200) <= 8 ? fill
                                                                                                          : nullptr;
      if (!box) continue;
      box[0] = std::min(box[0], x);
      box[1] = std::min(box[1], y);
      box[2] = std::max(box[2], x);
      box[3] = std::max(box[3], y);
    }
  ASSERT_GE(ink[2], 0) << "no text on the page";
  ASSERT_GE(fill[2], 0) << "no background on the page";
  EXPECT_GT(ink[0], fill[0]);
  EXPECT_GT(ink[1], fill[1]);
  EXPECT_LT(ink[2], fill[2]);
  EXPECT_LT(ink[3], fill[3]);
  // The three paragraphs stand side by side: the background is wider than high.
  EXPECT_GT(fill[2] - fill[0], 2 * (fill[3] - fill[1]));
}

// A block reference on a layer that is off or frozen ("HOST", red), its block holding a line on
// "0" (taking the reference's layer) and one on a layer that is on ("SHOWN", blue). The drawing
// program hides what lies on "0" for an off layer and everything for a frozen one, at the top
// or nested in a reference on "SHOWN". With Layers=2 the page as opened shows what the default
// page shows; a viewer that switches the hidden groups on (here: the file's "/OFF" list
// renamed) shows every line.
TEST_F(PdfFrontEnd, BlockReferencesOnHiddenLayersShowAsTheDefaultPageWithTheOffLayersIncluded)
{
  const std::string pdftoppm = tool("pdftoppm");
  if (pdftoppm.empty()) GTEST_SKIP() << "poppler-utils is not installed";
  if (!mc_ezdxf_available()) GTEST_SKIP() << "ezdxf is not installed";
  struct Case
  {
    const char* state;  // off() or freeze()
    bool nested;        // the reference sits in a block referenced on "SHOWN"
    bool blueShows;     // the default page draws the line on "SHOWN"
  };
  const Case cases[] = {{"off", false, true}, {"freeze", false, false}, {"freeze", true, false}};
  const auto colour = [](const std::string& page, bool red) {
    return pixelsWhere(page, [red](int r, int g, int b) {
      return red ? r > g + 60 && r > b + 60 : b > r + 60 && b > g + 60;
    });
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + (c.nested ? " nested" : ""));
    std::string text;
    ASSERT_EQ(0, mc_python_text(std::string("-c import ezdxf, sys\n"
                                            "d = ezdxf.new('R2010')\n"
                                            "d.layers.add('SHOWN', color=5)\n"
                                            "d.layers.add('HOST', color=1).") +
                                    c.state +
                                    "()\n"
                                    "b = d.blocks.new('B')\n"
                                    "b.add_line((0, 0), (100, 0), dxfattribs={'layer': '0'})\n"
                                    "b.add_line((0, 20), (100, 20), dxfattribs={'layer': 'SHOWN'})\n"
                                    "m = d.modelspace()\n"
                                    "m.add_line((0, -50), (100, -50))\n"
                                    "if sys.argv[2] == '1':\n"
                                    "    o = d.blocks.new('OUTER')\n"
                                    "    o.add_blockref('B', (0, 0), dxfattribs={'layer': 'HOST'})\n"
                                    "    m.add_blockref('OUTER', (0, 0), dxfattribs={'layer': 'SHOWN'})\n"
                                    "else:\n"
                                    "    m.add_blockref('B', (0, 0), dxfattribs={'layer': 'HOST'})\n"
                                    "d.saveas(sys.argv[1])\n",
                                {dir + "in.dxf", c.nested ? "1" : "0"}, text))
        << text;
    std::string pages[2];
    for (int layers : {0, 2}) {
      settings("Layers=" + std::to_string(layers) + "\n");
      std::string out;
      ASSERT_EQ(0, convert(dir, "\"" + dir + "in.dxf\" \"" + dir + "out.pdf\"", out)) << out;
      pages[layers / 2] = renderedPage(pdftoppm, dir + "out.pdf", dir + "page");
      ASSERT_FALSE(pages[layers / 2].empty());
    }
    EXPECT_EQ(0, colour(pages[0], true)) << "the default page hides what lies on \"0\"";
    EXPECT_EQ(c.blueShows, colour(pages[0], false) > 0);
    EXPECT_EQ(0, colour(pages[1], true)) << "the page as opened";
    EXPECT_EQ(c.blueShows, colour(pages[1], false) > 0) << "the page as opened";
    std::string file = readAll(dir + "out.pdf");
    const size_t off = file.find("/OFF [");
    ASSERT_NE(std::string::npos, off) << "the hidden layer's group is listed as off";
    file.replace(off, 4, "/OFX");
    writeFile(dir + "shown.pdf", file);
    const std::string shown = renderedPage(pdftoppm, dir + "shown.pdf", dir + "page");
    EXPECT_GT(colour(shown, true), 0) << "switched on, the hidden line shows";
    EXPECT_GT(colour(shown, false), 0);
  }
}

TEST_F(PdfFrontEnd, RefusedExportsGiveTheirCodeAndLeaveNoPartialFile)
{
  struct Case
  {
    const char* what;
    const char* settings;
    const char* switches;
    const char* line;
  };
  const Case cases[] = {
      {"an unknown layout", "", "/LAYOUT=Model /LAYOUT=Sheet9", "(0x10004) Database hasn't specified layout name. (Sheet9)"},
      {"a page of a million millimetres", "PaperWidth=1000000\nPaperHeight=1000000\n", "",
       "(0x10002) Paper size or margins are invalid."},
      {"margins wider than the paper", "PaperWidth=100\nLeftMargin=60\nRightMargin=50\n", "",
       "(0x10002) Paper size or margins are invalid."},
  };
  for (const Case& c : cases) {
    settings(c.settings);
    writeFile(dir + "out.pdf", "OLD OUTPUT");
    std::string out;
    EXPECT_EQ(kPdfExportFailed, run(std::string(c.switches) + " /LOG=" + dir + "run.log", out)) << c.what;
    EXPECT_NE(std::string::npos, out.find(std::string("0:Error: PDF export ") + c.line)) << c.what << "\n" << out;
    EXPECT_NE(std::string::npos, out.find("Export: failed")) << out;
    EXPECT_EQ("OLD OUTPUT", readAll(dir + "out.pdf")) << c.what;
    EXPECT_NE(std::string::npos, readAll(dir + "run.log").find(c.line)) << c.what;
    EXPECT_EQ("out.pdf\nrun.log\nshtmill.ini\n", listing(dir)) << c.what;
  }
  // Without an old output nothing is made.
  unlink((dir + "out.pdf").c_str());
  settings("");
  std::string out;
  EXPECT_EQ(kPdfExportFailed, run("/LAYOUT=Nowhere", out)) << out;
  EXPECT_FALSE(exists(dir + "out.pdf"));
}

// A layout that plots through a plot style table the export cannot have is drawn all the same;
// the log names the table and the layout.
TEST_F(PdfFrontEnd, AMissingPlotStyleTableIsLoggedAndTheExportGoesOn)
{
  const std::string input = mc_data_path("dxf/ascii/r2000/example_2000.dxf");
  if (!exists(input)) GTEST_SKIP() << "dxf/ascii/r2000/example_2000.dxf of the sample data is not there";
  settings("");
  std::string out;
  ASSERT_EQ(0, convert(dir, "\"" + input + "\" \"" + dir + "out.pdf\" /LAYOUT=Model /LOG=" + dir + "run.log", out)) << out;
  EXPECT_NE(std::string::npos, out.find("Export: ok (PDF, 1 page(s))")) << out;
  const std::string log = readAll(dir + "run.log");
  EXPECT_NE(std::string::npos,
            log.find("Plot style table Fill Patterns.ctb of layout Model not found: drawn without plot styles\n"))
      << log;
  EXPECT_EQ(std::string::npos, out.find("Plot style table")) << "a log line only";
  EXPECT_EQ(0, readAll(dir + "out.pdf").compare(0, 5, "%PDF-"));
}

TEST_F(PdfFrontEnd, WithLayoutPaperEachLayoutGivesItsOwnPage)
{
  MC_REQUIRE_DATA();
  // Letter paper turned a quarter: 11 by 8.5 inches, the drawing on it. The file keeps the
  // paper as 215.8999938964844 by 279.3999938964844 mm, not the stored letter size exactly, so
  // the page is computed: 791.99 by 611.99 points.
  settings("LayoutPaper=1\n");
  std::string out;
  ASSERT_EQ(0, convert(dir, "\"" + mc_data_path("dxf/ascii/r2000/Leader.dxf") + "\" \"" + dir + "out.pdf\" /LAYOUT=Model",
                       out))
      << out;
  const std::string file = readAll(dir + "out.pdf");
  ASSERT_EQ(std::vector<std::string>{"0 0 791 611"}, mediaBoxes(file));
  const std::string qpdf = tool("qpdf");
  if (qpdf.empty()) GTEST_SKIP() << "qpdf is not installed";
  std::string content;
  ASSERT_EQ(0, runProgram(qpdf + " --qdf --object-streams=disable '" + dir + "out.pdf' -", content));
  EXPECT_NE(std::string::npos, content.find(" l\n")) << "the drawing's lines are on the page";
}

// The filled paths of a page's content (their boxes, in page units) and its stroked two-point
// lines, read from qpdf's uncompressed form.
struct PageShapes
{
  struct Box
  {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    void add(double x, double y)
    {
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  };
  std::vector<Box> fills;
  std::vector<Box> lines;
};

// Adds the shapes of a content text moved by (dx, dy); a form drawn by name ("q", a translating
// "cm", "Do", "Q") adds its own shapes at that place.
void addShapes(const std::string& content, double dx, double dy, const std::map<std::string, std::string>& forms,
               PageShapes& shapes, int depth = 0)
{
  std::istringstream lines(content);
  std::string line;
  PageShapes::Box path;
  int points = 0;
  double tx = 0.0, ty = 0.0;
  double lastX = 0.0, lastY = 0.0;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    const std::string& op = w.back();
    std::vector<double> v;
    for (size_t i = 0; i + 1 < w.size(); ++i) v.push_back(std::atof(w[i].c_str()));
    if ((op == "m" || op == "l") && w.size() == 3) {
      if (op == "m" && points == 0) path = PageShapes::Box();
      lastX = v[0] + dx, lastY = v[1] + dy;
      path.add(lastX, lastY);
      ++points;
    } else if (op == "c" && w.size() == 7 && points > 0) {
      // A cubic piece: its box from points along it (the outline's box, not its control points').
      const double x[4] = {lastX, v[0] + dx, v[2] + dx, v[4] + dx}, y[4] = {lastY, v[1] + dy, v[3] + dy, v[5] + dy};
      for (int k = 1; k <= 256; ++k) {
        const double t = k / 256.0, u = 1.0 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        path.add(a * x[0] + b * x[1] + c * x[2] + d * x[3], a * y[0] + b * y[1] + c * y[2] + d * y[3]);
      }
      lastX = x[3], lastY = y[3];
      ++points;
    } else if (op == "f" || op == "f*") {
      if (points > 0) shapes.fills.push_back(path);
      points = 0;
    } else if (op == "S") {
      if (points == 2) shapes.lines.push_back(path);
      points = 0;
    } else if (op == "cm" && w.size() == 7 && v[0] == 1 && v[1] == 0 && v[2] == 0 && v[3] == 1) {
      tx = v[4], ty = v[5];
    } else if (op == "Do" && w.size() == 2) {
      const auto form = forms.find(w[0]);
      if (form != forms.end() && depth < 4) addShapes(form->second, dx + tx, dy + ty, forms, shapes, depth + 1);
    } else if (op == "Q") {
      tx = ty = 0.0;
    } else if (op != "h" && op != "W") {
      points = 0;
    }
  }
}

// The shapes of a whole file in qpdf's uncompressed form: the forms' streams are taken out of
// it and drawn where the page draws them by their names.
PageShapes pageShapes(const std::string& content)
{
  std::map<std::string, std::string> byObject, forms;
  std::string page;
  size_t at = 0;
  for (size_t obj = content.find(" 0 obj\n"); obj != std::string::npos; obj = content.find(" 0 obj\n", obj + 1)) {
    const size_t end = content.find("endobj", obj);
    if (end == std::string::npos) break;
    size_t first = obj;
    while (first > 0 && std::isdigit(static_cast<unsigned char>(content[first - 1]))) --first;
    const std::string chunk = content.substr(obj, end - obj);
    const size_t stream = chunk.find("stream\n"), stop = chunk.find("endstream");
    if (chunk.find("/Subtype /Form") != std::string::npos && stream != std::string::npos && stop != std::string::npos) {
      byObject[content.substr(first, obj - first)] = chunk.substr(stream + 7, stop - stream - 7);
      page += content.substr(at, first - at);
      at = end;
    }
  }
  page += content.substr(at);
  // The names the resources give the forms: "/Name N 0 R".
  std::istringstream words(content);
  std::vector<std::string> w;
  for (std::string word; words >> word;) w.push_back(word);
  for (size_t i = 0; i + 3 < w.size(); ++i)
    if (w[i].size() > 1 && w[i][0] == '/' && w[i + 2] == "0" && w[i + 3] == "R" && byObject.count(w[i + 1]))
      forms[w[i]] = byObject[w[i + 1]];
  PageShapes shapes;
  addShapes(page, 0.0, 0.0, forms, shapes);
  return shapes;
}

// With the default settings a TrueType text is drawn as its glyphs' filled outlines: each
// glyph's box on the page is the box of the outline FreeType reads from the same face, at the
// text's place and scale (taken from the drawing's reference line and the capital H).
TEST_F(PdfFrontEnd, TrueTypeGlyphsAreFilledAlongTheOutlinesOfTheirFace)
{
  const std::string qpdf = tool("qpdf");
  if (qpdf.empty()) GTEST_SKIP() << "qpdf is not installed";
  std::u16string face16;
  if (!platform::findTrueTypeFontFile(u"DejaVu Sans", face16)) GTEST_SKIP() << "DejaVu Sans is not installed";
  const std::string face(face16.begin(), face16.end());
  // Single glyphs 20 units apart, height 10; the reference line runs from (0,-10) to (100,-10).
  const std::u16string glyphs = u"HgQ@\u00e9&";
  std::string drawing =
      "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nSTYLE\n70\n1\n"
      "0\nSTYLE\n2\nDV\n70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n10\n3\nDejaVuSans.ttf\n4\n\n"
      "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const std::string value = glyphs[i] < 0x80 ? std::string(1, char(glyphs[i])) : "\\U+00E9";
    drawing += "0\nTEXT\n8\n0\n10\n" + std::to_string(20 * i) + "\n20\n0.0\n30\n0.0\n40\n10.0\n1\n" + value +
               "\n7\nDV\n";
  }
  drawing += "0\nLINE\n8\n0\n10\n0\n20\n-10\n30\n0\n11\n100\n21\n-10\n31\n0\n0\nENDSEC\n0\nEOF\n";
  writeFile(dir + "glyphs.dxf", drawing);
  settings("");
  std::string out;
  ASSERT_EQ(0, convert(dir, "\"" + dir + "glyphs.dxf\" \"" + dir + "out.pdf\"", out)) << out;
  std::string content;
  ASSERT_EQ(0, runProgram(qpdf + " --qdf --object-streams=disable '" + dir + "out.pdf' -", content));
  const PageShapes shapes = pageShapes(content);
  ASSERT_EQ(1u, shapes.lines.size()) << "the reference line";
  const PageShapes::Box& reference = shapes.lines[0];
  const double scale = (reference.x1 - reference.x0) / 100.0;  // page units per drawing unit
  const double originX = reference.x0, originY = reference.y0 + 10.0 * scale;

  // Each glyph's paths, gathered by the text whose 20-unit cell holds their middle.
  std::vector<PageShapes::Box> placed(glyphs.size());
  for (const PageShapes::Box& fill : shapes.fills) {
    const double cell = ((fill.x0 + fill.x1) / 2 - originX) / scale / 20.0;
    ASSERT_GE(cell, 0.0);
    ASSERT_LT(cell, double(glyphs.size()));
    PageShapes::Box& box = placed[size_t(cell)];
    box.add(fill.x0, fill.y0);
    box.add(fill.x1, fill.y1);
  }

  FT_Library library = nullptr;
  ASSERT_EQ(0, FT_Init_FreeType(&library));
  FT_Face ft = nullptr;
  ASSERT_EQ(0, FT_New_Face(library, face.c_str(), 0, &ft)) << face;
  const auto outlineBox = [&](char16_t c) {
    FT_BBox box{};
    EXPECT_EQ(0, FT_Load_Glyph(ft, FT_Get_Char_Index(ft, c), FT_LOAD_NO_SCALE));
    FT_Outline_Get_BBox(&ft->glyph->outline, &box);
    return box;
  };
  // Font units per drawing unit, from the capital H (its outline stands on the baseline).
  const FT_BBox h = outlineBox(u'H');
  ASSERT_EQ(0, h.yMin);
  const double units = (placed[0].y1 - placed[0].y0) / scale / double(h.yMax);
  EXPECT_NEAR(originY, placed[0].y0, 1e-3 * scale) << "H stands on the text's baseline";
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const FT_BBox outline = outlineBox(glyphs[i]);
    const PageShapes::Box& box = placed[i];
    const double tolerance = 0.001 * 10.0;  // a thousandth of the text height, in drawing units
    const auto drawingX = [&](double x) { return (x - originX) / scale - 20.0 * double(i); };
    const auto drawingY = [&](double y) { return (y - originY) / scale; };
    EXPECT_NEAR(drawingX(box.x0), outline.xMin * units, tolerance) << i;
    EXPECT_NEAR(drawingX(box.x1), outline.xMax * units, tolerance) << i;
    EXPECT_NEAR(drawingY(box.y0), outline.yMin * units, tolerance) << i;
    EXPECT_NEAR(drawingY(box.y1), outline.yMax * units, tolerance) << i;
  }
  FT_Done_Face(ft);
  FT_Done_FreeType(library);
}

// A drawing of three texts: a style whose TrueType face is named by its file, one named by the
// file of a face that is not installed ("arial.ttf"), and the standard style, whose shape font
// is not at hand, with the degree, plus-minus and diameter signs.
std::string threeStyleDrawing()
{
  const auto style = [](const char* name, const char* font) {
    return std::string("0\nSTYLE\n2\n") + name + "\n70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n2.5\n3\n" + font +
           "\n4\n\n";
  };
  const auto text = [](const char* value, int y, const char* style) {
    return std::string("0\nTEXT\n8\n0\n10\n0.0\n20\n") + std::to_string(y) + "\n30\n0.0\n40\n2.5\n1\n" + value +
           "\n7\n" + style + "\n";
  };
  return "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nSTYLE\n70\n4\n" +
         style("STANDARD", "txt") + style("BYFILE", "DejaVuSans.ttf") + style("SUBST", "arial.ttf") +
         style("CJK", "wqy-microhei.ttc") + "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" +
         text("Std 45%%d %%p0.1 %%c20 Line 1", 0, "STANDARD") + text("File 45%%d Caf\\U+00E9", 10, "BYFILE") +
         text("Subst \\U+00C9lan", 20, "SUBST") + text("CJK \\U+4E2D\\U+6587 \\U+65E5\\U+672C", 30, "CJK") +
         "0\nLINE\n8\n0\n10\n0\n20\n-5\n30\n0\n11\n80\n21\n30\n31\n0\n0\nENDSEC\n0\nEOF\n";
}

// A TrueType face named by its file is found among the installed fonts, and one that is not
// installed takes the face the font configuration puts in its place; the text layer of a
// shape font gives the signs as their characters, that of a CJK face its ideographs.
TEST_F(PdfFrontEnd, TrueTypeFacesAreFoundByFileAndSubstituteAndSignsAreSearchable)
{
  const std::string pdftotext = tool("pdftotext");
  if (pdftotext.empty()) GTEST_SKIP() << "pdftotext is not installed";
  writeFile(dir + "styles.dxf", threeStyleDrawing());
  settings("EmbedFonts=1\n");
  std::string out;
  ASSERT_EQ(0, convert(dir, "\"" + dir + "styles.dxf\" \"" + dir + "out.pdf\"", out)) << out;
  std::string text;
  ASSERT_EQ(0, runProgram(pdftotext + " '" + dir + "out.pdf' -", text)) << text;
  EXPECT_NE(std::string::npos, text.find("Std 45\u00b0 \u00b10.1 \u230020 Line 1")) << text;
  // What the installed faces cannot show is checked nowhere: the test then says so as a skip.
  std::u16string file;
  std::string unchecked;
  if (platform::findTrueTypeFontFile(u"DejaVu Sans", file))
    EXPECT_NE(std::string::npos, text.find("File 45\u00b0 Caf\u00e9")) << text;
  else
    unchecked += " the style by file (DejaVu Sans is not installed);";
  if (platform::findTrueTypeFontFile(u"Liberation Sans", file) && !platform::findTrueTypeFontFile(u"Arial", file))
    EXPECT_NE(std::string::npos, text.find("Subst \u00c9lan")) << text;
  else
    unchecked += " the substitute (Liberation Sans is not installed or Arial is);";
  // Ideographs of a font collection, by the collection's file name.
  if (platform::findTrueTypeFontFile(u"WenQuanYi Micro Hei", file))
    EXPECT_NE(std::string::npos, text.find("CJK \u4e2d\u6587 \u65e5\u672c")) << text;
  else
    unchecked += " the ideographs (WenQuanYi Micro Hei is not installed);";
  if (!unchecked.empty()) GTEST_SKIP() << "not checked:" << unchecked;
}

// A multiline text in a TrueType style prints the degree, plus-minus and diameter signs it holds
// as characters (typed, or as \U+ escapes) as the signs: in the glyphs (the page is the page of
// its %% codes, which print right) and in the text layer (not as the codes past 255 that a
// shape font draws them by).
TEST_F(PdfFrontEnd, MultilineTextsPrintTheSignsOfATrueTypeStyle)
{
  const std::string pdftotext = tool("pdftotext"), pdftoppm = tool("pdftoppm");
  if (pdftotext.empty() || pdftoppm.empty()) GTEST_SKIP() << "poppler-utils is not installed";
  std::u16string file;
  if (!platform::findTrueTypeFontFile(u"DejaVu Sans", file)) GTEST_SKIP() << "DejaVu Sans is not installed";
  const auto drawing = [](const std::string& contents) {
    return "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$DWGCODEPAGE\n3\nANSI_1252\n0\nENDSEC\n0\nSECTION\n2\n"
           "TABLES\n0\nTABLE\n2\nSTYLE\n70\n1\n0\nSTYLE\n2\nTT\n70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n2.5\n3\n"
           "DejaVuSans.ttf\n4\n\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nMTEXT\n8\n0\n10\n0.0\n20\n0.0\n30\n"
           "0.0\n40\n2.5\n41\n100\n71\n1\n1\n" + contents + "\n7\nTT\n0\nENDSEC\n0\nEOF\n";
  };
  settings("EmbedFonts=1\n");
  const char* forms[] = {"94%%d %%p1 %%c45", "94\\U+00B0 \\U+00B11 \\U+220545", "94\xb0 \xb1" "1 \\U+220545"};
  std::string pages[3];
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(forms[i]);
    writeFile(dir + "signs.dxf", drawing(forms[i]));
    std::string out, text;
    ASSERT_EQ(0, convert(dir, "\"" + dir + "signs.dxf\" \"" + dir + "out.pdf\"", out)) << out;
    ASSERT_EQ(0, runProgram(pdftotext + " '" + dir + "out.pdf' -", text)) << text;
    EXPECT_NE(std::string::npos, text.find("94\u00b0 \u00b11 \u00d845")) << text;
    pages[i] = renderedPage(pdftoppm, dir + "out.pdf", dir + "page");
    ASSERT_FALSE(pages[i].empty());
  }
  EXPECT_TRUE(pages[0] == pages[1]) << "the escapes' glyphs are those of the codes";
  EXPECT_TRUE(pages[0] == pages[2]) << "the typed signs' glyphs are those of the codes";
}

// Chinese characters in a Latin TrueType style (DejaVu Sans lacks them) are drawn from a face
// that has them on a default page of glyph outlines (EmbedFonts=0) as in the text of EmbedFonts=1:
// the two pages carry as much ink (the face's empty boxes carried some half of it).
TEST_F(PdfFrontEnd, CharactersALatinFaceLacksAreDrawnFromAFaceThatHasThem)
{
  const std::string pdftoppm = tool("pdftoppm");
  if (pdftoppm.empty()) GTEST_SKIP() << "poppler-utils is not installed";
  std::u16string file;
  if (!platform::findTrueTypeFontFile(u"DejaVu Sans", file) || !platform::findTrueTypeFontFile(u"WenQuanYi Micro Hei", file))
    GTEST_SKIP() << "DejaVu Sans or WenQuanYi Micro Hei is not installed";
  writeFile(dir + "cjk.dxf",
            "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nSTYLE\n70\n1\n"
            "0\nSTYLE\n2\nDV\n70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n8\n3\nDejaVuSans.ttf\n4\n\n0\nENDTAB\n0\n"
            "ENDSEC\n0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n10\n0\n20\n0\n30\n0\n40\n8.0\n1\n\\U+4E2D\\U+6587\\U+5B57\n7\nDV\n"
            "0\nENDSEC\n0\nEOF\n");
  int ink[2] = {};
  for (int embed : {0, 1}) {
    SCOPED_TRACE(embed);
    settings("EmbedFonts=" + std::to_string(embed) + "\n");
    std::string out;
    ASSERT_EQ(0, convert(dir, "\"" + dir + "cjk.dxf\" \"" + dir + "out.pdf\"", out)) << out;
    ink[embed] = pixelsWhere(renderedPage(pdftoppm, dir + "out.pdf", dir + "page"), [](int r, int, int) { return r < 128; });
    ASSERT_GT(ink[embed], 0);
  }
  EXPECT_NEAR(ink[1], ink[0], ink[1] / 20) << "outlines " << ink[0] << ", text " << ink[1];
}

// A copy of a font file with its embedding bits (OS/2 fsType) set to the value; empty when the
// file has no OS/2 table.
std::string withEmbeddingBits(std::string font, unsigned bits)
{
  const auto byte = [&font](size_t at) { return size_t(static_cast<unsigned char>(font[at])); };
  if (font.size() < 12) return std::string();
  const size_t count = byte(4) << 8 | byte(5);
  for (size_t record = 12; record + 16 <= font.size() && record < 12 + 16 * count; record += 16) {
    if (font.compare(record, 4, "OS/2") != 0) continue;
    const size_t at = byte(record + 8) << 24 | byte(record + 9) << 16 | byte(record + 10) << 8 | byte(record + 11);
    if (at + 10 > font.size()) return std::string();
    font[at + 8] = char(bits >> 8), font[at + 9] = char(bits & 0xFF);
    return font;
  }
  return std::string();
}

// A style naming a font file that is not installed, in a folder of its own: a copy of DejaVu
// Sans under its installed file's name whose embedding bits forbid embedding (fsType 2), or an
// unchanged copy under another name. The text is drawn in the face of the style's file and the
// PDF's font is that file's face: the forbidding one is not embedded, the other is, both by the
// face's own PostScript name (not the installed DejaVu Sans, nor the first installed face that
// a request without a name takes).
TEST_F(PdfFrontEnd, AStyleNamingAFontFileThatIsNotInstalledDrawsAndEmbedsThatFile)
{
  const std::string pdffonts = tool("pdffonts");
  if (pdffonts.empty()) GTEST_SKIP() << "pdffonts is not installed";
  std::u16string installed;
  if (!platform::findTrueTypeFontFile(u"DejaVu Sans", installed)) GTEST_SKIP() << "DejaVu Sans is not installed";
  const std::string whole = readAll(std::string(installed.begin(), installed.end()));
  const std::string fonts = dir + "own-fonts/";
  ASSERT_EQ(0, std::system(("mkdir -p '" + fonts + "'").c_str()));
  const std::string forbidding = withEmbeddingBits(whole, 2);
  ASSERT_FALSE(forbidding.empty());
  writeFile(fonts + "DejaVuSans.ttf", forbidding);
  writeFile(fonts + "sans-copy.ttf", whole);
  const auto style = [](const std::string& name, const std::string& font) {
    return "0\nSTYLE\n2\n" + name + "\n70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n2.5\n3\n" + font + "\n4\n\n";
  };
  const auto text = [](const char* value, int y, const char* style) {
    return std::string("0\nTEXT\n8\n0\n10\n0.0\n20\n") + std::to_string(y) + "\n30\n0.0\n40\n2.5\n1\n" + value +
           "\n7\n" + style + "\n";
  };
  settings("EmbedFonts=1\n");
  const struct
  {
    const char* file;
    const char* embedded;
  } cases[] = {{"DejaVuSans.ttf", "no"}, {"sans-copy.ttf", "yes"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    writeFile(dir + "files.dxf",
              "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nSTYLE\n70\n1\n" +
                  style("OWN", fonts + c.file) + "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" +
                  text("Own face", 0, "OWN") + "0\nENDSEC\n0\nEOF\n");
    std::string out;
    ASSERT_EQ(0, convert(dir, "\"" + dir + "files.dxf\" \"" + dir + "out.pdf\"", out)) << out;
    std::string listed;
    ASSERT_EQ(0, runProgram(pdffonts + " '" + dir + "out.pdf'", listed)) << listed;
    // One row per font: name, type (of one or two words), encoding, then the embedded column.
    std::istringstream rows(listed);
    std::string row;
    std::vector<std::pair<std::string, std::string>> found;  // name without subset tag, embedded
    while (std::getline(rows, row)) {
      if (row.find("TrueType") == std::string::npos) continue;
      std::istringstream fields(row);
      std::string name, word;
      fields >> name;
      while (fields >> word && word != "yes" && word != "no") {}
      if (name.size() > 7 && name[6] == '+') name = name.substr(7);
      found.emplace_back(name, word);
    }
    const std::vector<std::pair<std::string, std::string>> expected = {{"DejaVuSans", c.embedded}};
    EXPECT_EQ(expected, found) << listed;
  }
}

// A value of the section that does not parse is named in the run's lines and its default kept;
// the values that parse are used.
TEST_F(PdfFrontEnd, SettingsThatDoNotParseAreSaidAndKeepTheirDefaults)
{
  settings("Layers=two\nPaperWidth=420mm\nPaperHeight= 420 \nMaxPrimitives=1e9\nEmbedFonts=0x1\n");
  std::string out;
  ASSERT_EQ(0, run("/LAYOUT=Model", out)) << out;
  for (const char* entry : {"Layers=two", "PaperWidth=420mm", "MaxPrimitives=1e9"})
    EXPECT_NE(std::string::npos,
              out.find(std::string("Warning: setting [PDF] ") + entry + " does not parse: its default is kept"))
        << entry << "\n" << out;
  EXPECT_EQ(std::string::npos, out.find("PaperHeight= 420")) << out;
  EXPECT_EQ(std::string::npos, out.find("EmbedFonts=")) << out;
  const std::string file = readAll(dir + "out.pdf");
  EXPECT_EQ(std::vector<std::string>{"0 0 595 1190"}, mediaBoxes(file)) << "210 mm wide, 420 mm high";
  EXPECT_EQ(0, file.compare(0, 8, "%PDF-1.4")) << "no layers";
}

// A layout whose plot settings name no paper (every layout of an R12 drawing) is printed on the
// settings' page, fitted, and the run says so; a layout with paper keeps its own.
TEST_F(PdfFrontEnd, WithLayoutPaperALayoutWithoutPaperTakesTheSettingsPage)
{
  settings("LayoutPaper=1\nPaperWidth=420\nPaperHeight=297\n");
  std::string out;
  ASSERT_EQ(0, run("/LAYOUT=Layout1", out)) << out;
  EXPECT_NE(std::string::npos, out.find("Export: ok (PDF, 1 page(s))")) << out;
  EXPECT_NE(std::string::npos,
            out.find("Warning: PDF export: layout Layout1 names no paper of its own: printed on the [PDF] page (420 x 297 mm)"))
      << out;
  const std::string file = readAll(dir + "out.pdf");
  EXPECT_EQ(std::vector<std::string>{"0 0 1191 842"}, mediaBoxes(file));
  EXPECT_NE(std::string::npos, file.find("/Contents")) << "the page has its drawing";
  MC_REQUIRE_DATA();
  const std::string r12 = mc_data_path("dxf/ascii/r12/Leica_Disto_S910.dxf");
  ASSERT_EQ(0, convert(dir, "\"" + r12 + "\" \"" + dir + "r12.pdf\"", out)) << out;
  EXPECT_EQ(std::vector<std::string>{"0 0 1191 842"}, mediaBoxes(readAll(dir + "r12.pdf"))) << out;
  EXPECT_NE(std::string::npos, out.find("layout Model names no paper of its own")) << out;
}

// Three samples to look at: a plan with hatches and dimensions, a drawing with TrueType text
// and one with paper-space viewports, every layout a page. They go to $MC_PDF_SAMPLES_DIR when
// set (and stay there), else to the test's own folder.
TEST_F(PdfFrontEnd, SamplePdfsToLookAt)
{
  MC_REQUIRE_DATA();
  const char* keep = std::getenv("MC_PDF_SAMPLES_DIR");
  const std::string target = keep && *keep ? std::string(keep) + "/" : dir;
  settings("EmbedFonts=1\n");
  const struct
  {
    const char* input;
    const char* layouts;
    size_t pages;
  } samples[] = {
      {"dxf/ascii/r2000/TS1.dxf", "/LAYOUT=Model", 1},
      {"dxf/ascii/r2000/Leader.dxf", "/LAYOUT=Model", 1},
      {"dxf/ascii/r2000/sample_AC1015_ascii.dxf", "/LAYOUT=Model /LAYOUT=Layout1", 2},
  };
  const std::string qpdf = tool("qpdf");
  for (const auto& sample : samples) {
    const std::string name = target + fileNameOf(sample.input) + ".pdf";
    std::string out;
    ASSERT_EQ(0, convert(dir, "\"" + mc_data_path(sample.input) + "\" \"" + name + "\" " + sample.layouts, out)) << out;
    EXPECT_EQ(sample.pages, mediaBoxes(readAll(name)).size()) << sample.input;
    if (qpdf.empty()) continue;
    EXPECT_EQ(0, runProgram(qpdf + " --check '" + name + "'", out)) << out;
  }
}

TEST_F(PdfFrontEnd, AnOutputThatCannotBeWrittenIsRefusedBeforeTheExport)
{
  ASSERT_EQ(0, mkdir((dir + "folder.pdf").c_str(), 0700));
  std::string out;
  EXPECT_EQ(-16, run("", out, "folder.pdf")) << out;
  EXPECT_NE(std::string::npos, out.find("is a folder")) << out;
  EXPECT_EQ(-27, run("", out, "missing/out.pdf")) << out;
}

TEST_F(PdfFrontEnd, AFullDiskLeavesTheOldOutputWhole)
{
  MC_REQUIRE_DATA();
  // The file size limit stands for a full disk: writes past 4 KiB fail (the signal ignored),
  // inside the export (its code 0x20032) or when the last bytes reach the file.
  writeFile(dir + "out.pdf", "OLD OUTPUT");
  std::string out;
  const std::string command = "/bin/bash -c \"trap '' XFSZ; ulimit -f 4; " + std::string(SHEETMILL_PROGRAM) + " '" +
                              mc_data_path("dwg/r2000/sample_AC1015.dwg") + "' '" + dir + "out.pdf'\"";
  EXPECT_EQ(1, runProgram(command, out)) << out;
  EXPECT_TRUE(out.find("0:Error: (50) File write error") != std::string::npos ||
              out.find("0:Error: PDF export (0x20032) File write error") != std::string::npos)
      << out;
  // The line names the file written and the system's reason.
  EXPECT_NE(std::string::npos, out.find("File write error: \"" + dir)) << out;
  EXPECT_NE(std::string::npos, out.find("\": File too large")) << out;
  EXPECT_EQ("OLD OUTPUT", readAll(dir + "out.pdf"));
  EXPECT_EQ("out.pdf\n", listing(dir));
}

TEST_F(PdfFrontEnd, TheProgramExportsAndReportsFailures)
{
  std::string out;
  const std::string program = SHEETMILL_PROGRAM;
  EXPECT_EQ(0, runProgram(program + " '" + plate + "' '" + dir + "p.pdf' /LAYOUT=Model", out)) << out;
  EXPECT_EQ(1u, mediaBoxes(readAll(dir + "p.pdf")).size());
  EXPECT_EQ(1, runProgram(program + " '" + plate + "' '" + dir + "q.pdf' /LAYOUT=None", out)) << out;
  EXPECT_NE(std::string::npos, out.find("code -45")) << out;
  EXPECT_FALSE(exists(dir + "q.pdf"));
}
// The page boxes are found as a reader would: one space or none before the bracket, the box
// ending at the first closing bracket; a key without a box is passed over.
TEST(PdfSupport, MediaBoxesAreTheBracketsAfterEachKey)
{
  const struct
  {
    const char* file;
    std::vector<std::string> boxes;
  } cases[] = {
      {"", {}},
      {"/MediaBox [0 0 595 842]", {"0 0 595 842"}},
      {"<</MediaBox[1 2 3 4]>> <</MediaBox [5 6\r\n7 8]>>", {"1 2 3 4", "5 6\r\n7 8"}},
      {"/MediaBox  [0 0 1 1] /MediaBox [2 2 3 3]", {"2 2 3 3"}},
      {"/MediaBox /CropBox [0 0 1 1]", {}},
      {"/MediaBox [0 0 1 1", {}},
      {"/MediaBox []/MediaBox/MediaBox [9]", {"", "9"}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.boxes, mediaBoxes(c.file)) << c.file;
}
}  // namespace
}  // namespace pdfcheck
