// The model-space page of every DWG and DXF sample beside an independent rendering: ezdxf's
// drawing add-on with matplotlib (a black box, ezdxf_picture.py) draws the same window of the
// drawing's plan at the same pixel size as pdftoppm renders the page, and the two pictures are
// compared in ink and in colour. A DWG sample reaches ezdxf as the DXF 2010 the front end converts
// it to. A page that differs and has a row in kKnownEzdxf is printed as a known difference with
// the row's reason; a row that no longer happens fails the test.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "database/core/database/OdDbDatabase.h"
#include "database/dimensions/OdDbDimensionRecomputePE.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "tests/frontend/layouts_left_out.h"
#include "tests/frontend/pdf_support.h"
#include "tests/frontend/temp_folder.h"
#include "tests/graphics/BitmapRender.h"
#include "tests/support/python_tools.h"
#include "tests/support/test_data.h"

namespace pdfcheck
{
namespace
{
// The window of the drawing's plan that the model page shows, in drawing units.
struct PageWindow
{
  double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
};

// A difference between the page and ezdxf's picture: the input (below the data folder), the
// check that differs ("view", "read", "ink" or "colour") and why.
struct KnownEzdxf
{
  const char* file;
  const char* check;
  const char* reason;
};
// Why pages differ from ezdxf's picture. Where ezdxf is the one that lacks something, the reason
// says so.
const char kTextFont[] =
    "texts: ezdxf draws every text with matplotlib's faces, a shape font (txt.shx and the like) and a face the machine "
    "lacks in a filled DejaVu Sans stand-in of other widths; the page draws the shape font's strokes and the "
    "style's own face";
const char kPlanOnly[] =
    "the model page looks along the active viewport's 3D direction; ezdxf's drawing add-on draws only the plan";
const char kMissingPictures[] =
    "IMAGE of a picture file the machine does not have: the page draws its frame with the file's name, ezdxf "
    "draws nothing of it";
const char kUnderlay[] =
    "PDFUNDERLAY of a file the machine does not have: the page draws \"Missing or invalid reference\" with the "
    "file's name, ezdxf draws no underlay";
const char kMTextColumns[] = "MTEXT in columns: ezdxf draws nothing of a column MTEXT of this file";
const char kGradient[] =
    "gradient HATCH: ezdxf fills it in the hatch's own colour (green, black), the page draws the gradient's two "
    "colours (blue to yellow)";
const char kShaded[] =
    "the active view is shaded (render mode 4): the page draws the SOLID lit, light grey (d4d4d4); ezdxf draws "
    "every view as a wireframe, the SOLID flat in its colour 7, black";
const char kPointSize[] =
    "POINT marks with $PDSIZE -3 (3 % of the view) and no stored extents: ezdxf draws its X marks hundreds of "
    "pixels across, the page about 1 % of the page's height";
const char kPointDot[] =
    "a lone POINT ($PDMODE 0), one pixel: the page draws it black, ezdxf's dot is a matplotlib marker drawn in "
    "greys";
const char kSplineFrame[] =
    "spline-fit POLYLINE: ezdxf draws its frame's control vertices as part of the line, the page only the fitted "
    "curve ($SPLFRAME off)";
const char kOle[] = "OLE2FRAME: ezdxf draws no OLE object; the page draws the frame's picture";
const char kMLeaderFrame[] =
    "MULTILEADER texts of drawing direction 3 (top to bottom) in a TrueType face, framed: the page lays them out "
    "top to bottom, each paragraph a column, so MULTILEADER, TEST and 123 stand side by side in one row (as the "
    "file's own stored graphics of them do) in a frame fitted to them, on the grey (200, 200, 200) background "
    "their group 291 turns on; ezdxf draws them as three left to right lines, reads 291 as the switch to the "
    "window's colour and 292 (0, for the page that switch) as the fill's, so it draws no background (nor do the "
    "stored graphics)";
const char kUnlistedLayer[] =
    "its CIRCLE lies on a layer the layer table lacks: the page draws it as on a layer of default properties, "
    "ezdxf draws nothing of it";
const char kDuplicateHandles[] =
    "a damaged file whose entities share handles: the kit keeps other entities of a shared handle than ezdxf "
    "does (the page has the block's slots as lines, ezdxf as rounded slots, and more dimensions)";
const char kUnreadName[] = "ezdxf does not read the file: a block or table record without a name (DXFTypeError)";
const char kUnreadNoName[] = "ezdxf does not read the file: a block without a name (AttributeError)";

const std::vector<KnownEzdxf> kKnownEzdxf = {
    {"dxf/damaged/duplicate_handles.dxf", "ink", kDuplicateHandles},
    {"dwg/r2004/HatchG.dwg", "colour", kGradient},
    {"dxf/ascii/r2000/sample_AC1015_ascii.dxf", "ink", kMLeaderFrame},
    {"dxf/ascii/r2010/sample_AC1024_ascii.dxf", "ink", kMLeaderFrame},
    {"dxf/binary/sample_AC1018_binary.dxf", "ink", kMLeaderFrame},
    {"dxf/binary/sample_AC1021_binary.dxf", "ink", kMLeaderFrame},
    {"dxf/binary/sample_AC1024_binary.dxf", "ink", kMLeaderFrame},
    {"dxf/ascii/r2000/mtext_columns_R2000.dxf", "ink", kMTextColumns},
    {"dwg/r14/Leader.dwg", "ink", kMissingPictures},
    {"dwg/r2000/Leader.dwg", "ink", kMissingPictures},
    {"dwg/r2004/Leader.dwg", "ink", kMissingPictures},
    {"dwg/r2007/Leader.dwg", "ink", kMissingPictures},
    {"dwg/r2010/Leader.dwg", "ink", kMissingPictures},
    {"dxf/ascii/r14/Leader.dxf", "ink", kMissingPictures},
    {"dxf/ascii/r2000/Leader.dxf", "ink", kMissingPictures},
    {"dxf/ascii/r2000/images.dxf", "ink", kMissingPictures},
    {"dxf/ascii/r2007/Leader.dxf", "ink", kMissingPictures},
    {"dxf/ascii/r2010/Leader.dxf", "ink", kMissingPictures},
    {"dwg/r2000/TS1.dwg", "ink", kOle},
    {"dxf/ascii/r2000/TS1.dxf", "ink", kOle},
    {"dwg/r2000/PolyLine3D.dwg", "view", kPlanOnly},
    {"dwg/r2004/PolyLine3D.dwg", "view", kPlanOnly},
    {"dwg/r2004/Surface.dwg", "view", kPlanOnly},
    {"dwg/r2007/ATMOS-DC22S.dwg", "view", kPlanOnly},
    {"dwg/r2007/PolyLine3D.dwg", "view", kPlanOnly},
    {"dwg/r2010/PolyLine3D.dwg", "view", kPlanOnly},
    {"dxf/ascii/r12/POLI-ALL210_12.DXF", "view", kPlanOnly},
    {"dxf/ascii/r2004/Surface.dxf", "view", kPlanOnly},
    {"dxf/ascii/r2010/3dsolids.dxf", "view", kPlanOnly},
    {"dwg/r12/POINT1.DWG", "colour", kPointDot},
    {"dxf/ascii/r12/Leica_Disto_S910.dxf", "ink", kPointSize},
    {"dwg/r2004/material.dwg", "colour", kShaded},
    {"dxf/ascii/r2004/material.dxf", "colour", kShaded},
    {"dwg/r12/PL1.DWG", "ink", kSplineFrame},
    {"dwg/pre-r12/r10-entities.dwg", "ink", kTextFont},
    {"dwg/pre-r12/r2.6-entities.dwg", "ink", kTextFont},
    {"dwg/pre-r12/r9-entities.dwg", "ink", kTextFont},
    {"dwg/r12/DIM1.DWG", "ink", kTextFont},
    {"dwg/r12/TEXT1.DWG", "ink", kTextFont},
    {"dwg/r12/entities-2d.dwg", "ink", kTextFont},
    {"dwg/r12/entities-3d.dwg", "ink", kTextFont},
    {"dwg/r13/example_r13.dwg", "ink", kTextFont},
    {"dwg/r14/example_r14.dwg", "ink", kTextFont},
    {"dwg/r14/v.dwg", "ink", kTextFont},
    {"dwg/r2000/Text.dwg", "ink", kTextFont},
    {"dwg/r2000/entities-2d.dwg", "ink", kTextFont},
    {"dwg/r2000/entities-3d.dwg", "ink", kTextFont},
    {"dwg/r2000/example_2000.dwg", "ink", kTextFont},
    {"dwg/r2000/sample_2000.dwg", "ink", kTextFont},
    {"dwg/r2004/Text.dwg", "ink", kTextFont},
    {"dwg/r2004/example_2004.dwg", "ink", kTextFont},
    {"dwg/r2007/Text.dwg", "ink", kTextFont},
    {"dwg/r2007/example_2007.dwg", "ink", kTextFont},
    {"dwg/r2010/Text.dwg", "ink", kTextFont},
    {"dwg/r2010/example_2010.dwg", "ink", kTextFont},
    {"dwg/r2010/gh209_1.dwg", "ink", kTextFont},
    {"dxf/ascii/pre-r12/r10-entities.dxf", "ink", kTextFont},
    {"dxf/ascii/pre-r12/r2.6-entities.dxf", "ink", kTextFont},
    {"dxf/ascii/r12/ASCII_R12.dxf", "ink", kTextFont},
    {"dxf/ascii/r12/entities-2d.dxf", "ink", kTextFont},
    {"dxf/ascii/r12/entities-3d.dxf", "ink", kTextFont},
    {"dxf/ascii/r12/example_r12.dxf", "ink", kTextFont},
    {"dxf/ascii/r13/example_r13.dxf", "ink", kTextFont},
    {"dxf/ascii/r13/v.dxf", "ink", kTextFont},
    {"dxf/ascii/r14/example_r14.dxf", "ink", kTextFont},
    {"dxf/ascii/r2000/entities-2d.dxf", "ink", kTextFont},
    {"dxf/ascii/r2000/example_2000.dxf", "ink", kTextFont},
    {"dxf/ascii/r2004/example_2004.dxf", "ink", kTextFont},
    {"dxf/ascii/r2004/text_alignments.dxf", "ink", kTextFont},
    {"dxf/ascii/r2007/Text.dxf", "ink", kTextFont},
    {"dxf/ascii/r2007/columns_R2007.dxf", "ink", kTextFont},
    {"dxf/ascii/r2007/example_2007.dxf", "ink", kTextFont},
    {"dxf/ascii/r2010/example_2010.dxf", "ink", kTextFont},
    {"dxf/ascii/r2010/gh209_1.dxf", "ink", kTextFont},
    {"dxf/binary/bin_dxf_r2000.dxf", "ink", kTextFont},
    {"dwg/r2004/Underlay.dwg", "ink", kUnderlay},
    {"dxf/ascii/r2004/Underlay.dxf", "ink", kUnderlay},
    {"dxf/damaged/R12_with_trash_beyond_EOF.dxf", "ink", kUnlistedLayer},
    {"dxf/ascii/r12/issue1106.dxf", "read", kUnreadName},
    {"dxf/damaged/r2000_blocks_with_no_names.dxf", "read", kUnreadName},
    {"dxf/damaged/r12_blocks_with_no_names.dxf", "read", kUnreadNoName},
};

// Each picture's ink within 2 pixels of the other's ink, and of ink of its colour (each channel
// within 40 of 255), as the page's comparison with the bitmap device counts them.
const int kRadius = 2;
const int kTolerance = 40;
const double kAlike = 0.95;

class PdfEzdxfPicture : public ::testing::TestWithParam<std::string>
{
};

// The camera of the drawing's model page: the active view zoomed to what it draws, as the export
// fits the page (1 % margins), on a device of the page's pixels. False when the drawing has no
// model layout or more than one view; plan tells whether it looks down the Z axis, north up.
bool modelPageWindow(const std::string& input, int width, int height, PageWindow& window, bool& plan,
                     std::string& why)
{
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db;
  try {
    db = kit.host().readFile(from_utf8(input));
  } catch (const OdError&) {
    why = "the kit reads it only through recovery";
    return false;
  }
  odDimRecomputeMissingBlocks(db.get());
  BitmapRenderOptions options;
  options.width = width;
  options.height = height;
  options.margin = 0.01;
  options.plotGeneration = true;
  options.draw = false;
  int views = 0;
  options.setupView = [&](OdGsView* view) {
    if (++views > 1) return;
    const OdGeVector3d direction = (view->position() - view->target()).normal();
    plan = direction.isEqualTo(OdGeVector3d::kZAxis) &&
           view->upVector().normal().isEqualTo(OdGeVector3d::kYAxis);
    // The field shown fills the device across its longer side, as the device keeps the aspect.
    const double scale = std::max(view->fieldWidth() / width, view->fieldHeight() / height);
    const OdGePoint3d centre = view->target();
    window.xmin = centre.x - scale * width / 2;
    window.xmax = centre.x + scale * width / 2;
    window.ymin = centre.y - scale * height / 2;
    window.ymax = centre.y + scale * height / 2;
  };
  renderDatabaseBitmap(db.get(), options);
  if (views == 0) why = "model space has no layout or no *Active viewport";
  if (views > 1) why = std::to_string(views) + " tiled viewports: the page fits only the active one";
  return views == 1;
}

const KnownEzdxf* pdfEzdxfKnownRow(const std::string& relative, const char* check)
{
  for (const KnownEzdxf& row : kKnownEzdxf)
    if (relative == row.file && std::string(check) == row.check) return &row;
  return nullptr;
}

// True when the difference is known (printed with its reason); fails when it is not, or when a
// row names it and it no longer happens.
bool expectKnown(const std::string& relative, const char* check, bool differs, const std::string& figures)
{
  const KnownEzdxf* row = pdfEzdxfKnownRow(relative, check);
  if (row && differs) {
    std::printf("KNOWN DIFFERENCE %s %s (%s): %s\n", relative.c_str(), check, figures.c_str(), row->reason);
    return true;
  }
  if (row)
    ADD_FAILURE() << "passes now: " << relative << " " << check << " (" << figures << ", known as: " << row->reason
                  << "); remove the row";
  else if (differs)
    ADD_FAILURE() << relative << " " << check << " differs from ezdxf's picture: " << figures;
  return false;
}

std::string shares(double a, double b)
{
  char text[64];
  std::snprintf(text, sizeof text, "page %.3f, ezdxf %.3f", a, b);
  return text;
}

// What the comparison of a model page with ezdxf's picture found.
struct EzdxfMatch
{
  bool plan = false;      // the page shows the plan (else nothing more was compared)
  int code = -1;          // ezdxf_picture.py's exit code: 0 drawn, 3 not read by ezdxf
  std::string log;        // what the script printed
  bool blank = false;     // neither picture has ink
  double ink = 0, drawnInk = 0, colour = 0, drawnColour = 0;  // the page's share, then ezdxf's
};

// Converts the drawing's model space to out.pdf in the folder, renders the page and has ezdxf draw
// the page's window of the plan (a DWG through the DXF 2010 it converts to), then compares them.
// Skips when a reader is missing; name names the pictures MC_PDF_PICTURES keeps.
void matchWithEzdxf(const std::string& input, const std::string& dir, const std::string& name, EzdxfMatch& match)
{
  const std::string pdftoppm = tool("pdftoppm");
  if (pdftoppm.empty()) GTEST_SKIP() << "poppler-utils is not installed";
  if (!mc_ezdxf_available()) GTEST_SKIP() << "python3 or its ezdxf is not installed";
  int width = 0, height = 0;
  std::vector<std::uint8_t> page;
  renderFirstPage(pdftoppm, dir, width, height, page);
  if (::testing::Test::HasFatalFailure()) return;
  PageWindow window;
  std::string why;
  if (!modelPageWindow(input, width, height, window, match.plan, why)) GTEST_SKIP() << why;
  if (!match.plan) return;

  std::string dxf = input;
  std::string extension = input.substr(input.size() - std::min<size_t>(4, input.size()));
  for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (extension == ".dwg") {
    dxf = dir + "in.dxf";
    // A DXF 2010 holds every entity kind the DWG may hold: ezdxf reads the records themselves, not
    // stand-ins of their graphics (a multileader in an R2000 DXF, say).
    std::string printed;
    const int converted = convert(dir, "\"" + input + "\" \"" + dxf + "\" /2010", printed);
    ASSERT_TRUE(converted == 0 || converted == 1) << "to DXF: exit " << converted << ": " << printed;
  }
  const std::string script = mc_source_dir() + "/tests/frontend/ezdxf_picture.py";
  std::vector<std::string> args = {dxf, dir + "ezdxf.ppm", std::to_string(width), std::to_string(height)};
  for (double corner : {window.xmin, window.ymin, window.xmax, window.ymax}) {
    char number[40];
    std::snprintf(number, sizeof number, "%.17g", corner);
    args.push_back(number);
  }
  const std::string log = dir + "ezdxf.txt";
  const int status = mc_python(script, args, log);
  match.code = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  match.log = readAll(log);
  if (match.code == 77) GTEST_SKIP() << "python3's matplotlib or ezdxf's drawing add-on is not installed";
  if (match.code != 0) return;
  int ezdxfWidth = 0, ezdxfHeight = 0;
  std::vector<std::uint8_t> drawn;
  ASSERT_TRUE(readPpm(dir + "ezdxf.ppm", ezdxfWidth, ezdxfHeight, drawn));
  ASSERT_EQ(width, ezdxfWidth);
  ASSERT_EQ(height, ezdxfHeight);
  keepPictures(mc_sample_test_name(name), width, height, page, "ezdxf", drawn);
  const size_t pageInk = bitmapInkPixels(page, 0xFFFFFF), drawnInk = bitmapInkPixels(drawn, 0xFFFFFF);
  match.blank = pageInk == 0 && drawnInk == 0;
  if (match.blank) return;
  match.ink = bitmapInkMatch(page, drawn, width, height, kRadius);
  match.drawnInk = bitmapInkMatch(drawn, page, width, height, kRadius);
  match.colour = bitmapColourMatch(page, drawn, width, height, kRadius, kTolerance);
  match.drawnColour = bitmapColourMatch(drawn, page, width, height, kRadius, kTolerance);
  // One line a drawing, for the figures of the whole folder.
  std::printf("EZDXF FIGURES %s ink %.4f %.4f colour %.4f %.4f pixels %zu %zu\n", name.c_str(), match.ink,
              match.drawnInk, match.colour, match.drawnColour, pageInk, drawnInk);
}

// At least 95 % of the ink pixels of each picture lie within 2 pixels of ink of the other, and of
// ink of the same colour.
TEST_P(PdfEzdxfPicture, TheModelPageLooksAsEzdxfDrawsIt)
{
  MC_REQUIRE_DATA();
  const std::string relative = GetParam();
  const std::string input = mc_data_path(relative);
  TempFolder folder("pdfezdxf");
  const std::string dir = folder.path;
  std::string printed;
  const int result = convert(dir, "\"" + input + "\" \"" + dir + "out.pdf\" /LAYOUT=Model", printed);
  // A load that gave records of a repeated handle new ones says so and returns 2.
  MC_REQUIRE_LOADED(relative, result == 0 || result == 1 || recordsLeftOut(result, printed),
                    "exit " + std::to_string(result) + ": " + printed);
  EzdxfMatch match;
  matchWithEzdxf(input, dir, relative, match);
  if (IsSkipped() || HasFatalFailure()) return;
  if (expectKnown(relative, "view", !match.plan, match.plan ? "plan view" : "a view other than the plan")) return;
  if (!match.plan) return;
  if (expectKnown(relative, "read", match.code == 3, match.log)) return;
  ASSERT_EQ(0, match.code) << "ezdxf_picture.py: " << match.log;
  if (match.blank) GTEST_SKIP() << "neither picture has ink";
  const bool inkAlike = match.ink >= kAlike && match.drawnInk >= kAlike;
  if (expectKnown(relative, "ink", !inkAlike, shares(match.ink, match.drawnInk)) || !inkAlike) return;
  expectKnown(relative, "colour", match.colour < kAlike || match.drawnColour < kAlike,
              shares(match.colour, match.drawnColour));
}

INSTANTIATE_TEST_SUITE_P(Samples, PdfEzdxfPicture,
                         ::testing::ValuesIn(mc_sample_params({"dwg", "dxf"}, {".dwg", ".dxf"}, true)),
                         McSampleName());

// A drawing of what both draw alike, away from the origin: lines in the colours 1 to 7, a circle,
// an arc and a filled solid. The page and ezdxf's picture agree closely, in ink and in colour: the
// windows line up and the colours are the same.
TEST(PdfEzdxfDrawing, AGeneratedDrawingLooksAsEzdxfDrawsItInColour)
{
  TempFolder folder("pdfezgen");
  const std::string dir = folder.path;
  std::string entities;
  for (int colour = 1; colour <= 7; ++colour) {
    const double x = 1000.0 + 12.0 * colour;
    entities += "0\nLINE\n8\n0\n62\n" + std::to_string(colour) + "\n10\n" + std::to_string(x) + "\n20\n500.0\n30\n0.0\n11\n" +
                std::to_string(x + 30.0) + "\n21\n" + std::to_string(580.0 + 3.0 * colour) + "\n31\n0.0\n";
  }
  entities += "0\nCIRCLE\n8\n0\n62\n3\n10\n1060.0\n20\n470.0\n30\n0.0\n40\n25.0\n";
  entities += "0\nARC\n8\n0\n62\n6\n10\n1110.0\n20\n470.0\n30\n0.0\n40\n20.0\n50\n30.0\n51\n250.0\n";
  entities += "0\nSOLID\n8\n0\n62\n5\n10\n1000.0\n20\n420.0\n30\n0.0\n11\n1040.0\n21\n420.0\n31\n0.0\n"
              "12\n1000.0\n22\n440.0\n32\n0.0\n13\n1040.0\n23\n440.0\n33\n0.0\n";
  const std::string input = dir + "colours.dxf";
  writeFile(input, "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities +
                       "0\nENDSEC\n0\nEOF\n");
  std::string printed;
  ASSERT_EQ(0, convert(dir, "\"" + input + "\" \"" + dir + "out.pdf\" /LAYOUT=Model", printed)) << printed;
  EzdxfMatch match;
  matchWithEzdxf(input, dir, "generated-colours", match);
  if (IsSkipped() || HasFatalFailure()) return;
  ASSERT_TRUE(match.plan);
  ASSERT_EQ(0, match.code) << match.log;
  ASSERT_FALSE(match.blank);
  EXPECT_GE(match.ink, 0.99) << "ink of the page near ezdxf's";
  EXPECT_GE(match.drawnInk, 0.99) << "ink of ezdxf's picture near the page's";
  EXPECT_GE(match.colour, 0.99) << "colours of the page near ezdxf's";
  EXPECT_GE(match.drawnColour, 0.99) << "colours of ezdxf's picture near the page's";
}
}  // namespace
}  // namespace pdfcheck
