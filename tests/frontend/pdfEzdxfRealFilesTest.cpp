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
    "MULTILEADER texts of drawing direction 3 (top to bottom) in a TrueType face, framed: the page takes the "
    "vertical layout's box for the frame and background (about square) but draws the runs across its top edge, "
    "left to right, as the face has no vertical form; ezdxf draws them as left to right lines in a frame fitted "
    "to them. The page's picture looks wrong here: left for the text layout's owners";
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

const KnownEzdxf* knownRow(const std::string& relative, const char* check)
{
  for (const KnownEzdxf& row : kKnownEzdxf)
    if (relative == row.file && std::string(check) == row.check) return &row;
  return nullptr;
}

// True when the difference is known (printed with its reason); fails when it is not, or when a
// row names it and it no longer happens.
bool expectKnown(const std::string& relative, const char* check, bool differs, const std::string& figures)
{
  const KnownEzdxf* row = knownRow(relative, check);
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

// At least 95 % of the ink pixels of each picture lie within 2 pixels of ink of the other, and of
// ink of the same colour.
TEST_P(PdfEzdxfPicture, TheModelPageLooksAsEzdxfDrawsIt)
{
  MC_REQUIRE_DATA();
  const std::string relative = GetParam();
  const std::string input = mc_data_path(relative);
  const std::string pdftoppm = tool("pdftoppm");
  if (pdftoppm.empty()) GTEST_SKIP() << "poppler-utils is not installed";
  if (!mc_ezdxf_available()) GTEST_SKIP() << "python3 or its ezdxf is not installed";
  TempFolder folder("pdfezdxf");
  const std::string dir = folder.path;
  std::string printed;
  const int result = convert(dir, "\"" + input + "\" \"" + dir + "out.pdf\" /LAYOUT=Model", printed);
  MC_REQUIRE_LOADED(relative, result == 0 || result == 1, "exit " + std::to_string(result) + ": " + printed);
  int width = 0, height = 0;
  std::vector<std::uint8_t> page;
  renderFirstPage(pdftoppm, dir, width, height, page);
  if (HasFatalFailure()) return;

  PageWindow window;
  bool plan = false;
  std::string why;
  if (!modelPageWindow(input, width, height, window, plan, why)) GTEST_SKIP() << why;
  if (expectKnown(relative, "view", !plan, plan ? "plan view" : "a view other than the plan")) return;
  if (!plan) return;

  std::string dxf = input;
  std::string extension = input.substr(input.size() - std::min<size_t>(4, input.size()));
  for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (extension == ".dwg") {
    dxf = dir + "in.dxf";
    // A DXF 2010 holds every entity kind the DWG may hold: ezdxf reads the records themselves, not
    // stand-ins of their graphics (a multileader in an R2000 DXF, say).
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
  const int code = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (code == 77) GTEST_SKIP() << "python3's matplotlib or ezdxf's drawing add-on is not installed";
  if (expectKnown(relative, "read", code == 3, readAll(log))) return;
  ASSERT_EQ(0, code) << script << ": " << readAll(log);
  int ezdxfWidth = 0, ezdxfHeight = 0;
  std::vector<std::uint8_t> drawn;
  ASSERT_TRUE(readPpm(dir + "ezdxf.ppm", ezdxfWidth, ezdxfHeight, drawn));
  ASSERT_EQ(width, ezdxfWidth);
  ASSERT_EQ(height, ezdxfHeight);
  keepPictures(mc_sample_test_name(relative), width, height, page, "ezdxf", drawn);
  const size_t pageInk = bitmapInkPixels(page, 0xFFFFFF), drawnInk = bitmapInkPixels(drawn, 0xFFFFFF);
  if (pageInk == 0 && drawnInk == 0) GTEST_SKIP() << "neither picture has ink";
  const double ink = bitmapInkMatch(page, drawn, width, height, kRadius);
  const double drawnInkShare = bitmapInkMatch(drawn, page, width, height, kRadius);
  const double colour = bitmapColourMatch(page, drawn, width, height, kRadius, kTolerance);
  const double drawnColour = bitmapColourMatch(drawn, page, width, height, kRadius, kTolerance);
  // One line a sample for the figures of the whole folder.
  std::printf("EZDXF FIGURES %s ink %.4f %.4f colour %.4f %.4f pixels %zu %zu\n", relative.c_str(), ink, drawnInkShare,
              colour, drawnColour, pageInk, drawnInk);
  if (expectKnown(relative, "ink", ink < kAlike || drawnInkShare < kAlike, shares(ink, drawnInkShare))) return;
  if (ink < kAlike || drawnInkShare < kAlike) return;
  expectKnown(relative, "colour", colour < kAlike || drawnColour < kAlike, shares(colour, drawnColour));
}

INSTANTIATE_TEST_SUITE_P(Samples, PdfEzdxfPicture,
                         ::testing::ValuesIn(mc_sample_params({"dwg", "dxf"}, {".dwg", ".dxf"}, true)),
                         McSampleName());
}  // namespace
}  // namespace pdfcheck
