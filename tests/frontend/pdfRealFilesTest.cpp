// Every DWG and DXF sample (the damaged ones too) exported through the front end to PDF, one
// page per layout, with its texts as embedded fonts: qpdf finds no error, pdftoppm renders
// every page, pdffonts lists every font as embedded and pdftotext finds the drawing's TEXT and
// MTEXT strings. A drawing the kit does not read gives its load code and no file.
// A file that does not meet this and has a row in kPdfKnown is printed as a known difference
// with the row's reason; a row that no longer happens fails the test.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/dimensions/OdDbDimensionRecomputePE.h"
#include "database/entities/OdDbPolyline.h"
#include "database/entities/raster/OdDbRasterImage.h"
#include "database/entities/raster/OdDbRasterImageDef.h"
#include "database/core/pe/OdDbBasePE.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbViewport.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbText.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "tests/frontend/layouts_left_out.h"
#include "tests/frontend/pdf_support.h"
#include "tests/graphics/BitmapRender.h"
#include "tests/frontend/temp_folder.h"
#include "tests/graphics/files/ReferenceClip.h"
#include "tests/support/test_data.h"

namespace pdfcheck
{
namespace
{
// Differences of files that do not yet do what the test asks, each with its reason. A row
// names the input (below the data folder) and the check (qpdf, render, fonts, text).
struct PdfKnown
{
  const char* file;
  const char* check;
  const char* reason;
};
const std::vector<PdfKnown> kPdfKnown = {};
const double kPdfCheckPi = 3.14159265358979323846;

// Model-space pages whose picture differs from the bitmap device's, with the reason.
const std::vector<PdfKnown> kKnownPictures = {
    {"dwg/r2000/TS1.dwg", "picture",
     "the OLE frame's picture: pdftoppm draws the white of a page image as 254, ink to this comparison, and the "
     "picture's one-pixel lines, scaled to each output's resolution, break up in different places"},
    {"dxf/ascii/r2000/TS1.dxf", "picture",
     "the OLE frame's picture: pdftoppm draws the white of a page image as 254, ink to this comparison, and the "
     "picture's one-pixel lines, scaled to each output's resolution, break up in different places"},
};

// Model-space pages whose colours differ from the bitmap device's, with the reason.
const std::vector<PdfKnown> kKnownColours = {
    {"dwg/r2004/Leader.dwg", "colour", "the leader's curve and the frames of the five pictures the machine does not have: the bitmap device draws "
     "them in greys (9a9a9a down to 5d5d5d), the page in their colour 7, black"},
    {"dwg/r2007/Leader.dwg", "colour", "the leader's curve and the frames of the five pictures the machine does not have: the bitmap device draws "
     "them in greys (9a9a9a down to 5d5d5d), the page in their colour 7, black"},
    {"dwg/r2010/Leader.dwg", "colour", "the leader's curve and the frames of the five pictures the machine does not have: the bitmap device draws "
     "them in greys (9a9a9a down to 5d5d5d), the page in their colour 7, black"},
    {"dxf/ascii/r2007/Leader.dxf", "colour", "the leader's curve and the frames of the five pictures the machine does not have: the bitmap device draws "
     "them in greys (9a9a9a down to 5d5d5d), the page in their colour 7, black"},
    {"dxf/ascii/r2010/Leader.dxf", "colour", "the leader's curve and the frames of the five pictures the machine does not have: the bitmap device draws "
     "them in greys (9a9a9a down to 5d5d5d), the page in their colour 7, black"},
    {"dwg/r2004/Surface.dwg", "colour", "the isolines of the lofted surface (splines sampled by their deviation): the bitmap "
     "device draws them in greys (606060, 242424), the page in their colour 7, black"},
    {"dxf/ascii/r2004/Surface.dxf", "colour", "the isolines of the lofted surface (splines sampled by their deviation): the "
     "bitmap device draws them in greys (606060, 242424), the page in their colour 7, black"},
};

// What the drawing holds that the PDF must show: its layouts and the words of its texts.
struct Drawing
{
  bool loaded = false;
  std::vector<std::string> layouts;
  std::vector<std::string> words;  // the first word of three letters or more of each text
};

// The plain text of MText contents: formatting codes and braces left out, "\P" a blank.
std::string plainMText(const std::string& contents)
{
  std::string plain;
  for (size_t i = 0; i < contents.size(); ++i) {
    const char c = contents[i];
    if (c == '{' || c == '}') continue;
    if (c != '\\' || i + 1 >= contents.size()) {
      plain += c;
      continue;
    }
    const char code = contents[++i];
    if (code == 'P' || code == '~') {
      plain += ' ';
    } else if (code == '\\' || code == '{' || code == '}') {
      plain += code;
    } else if (std::strchr("ACFHQTWfhpSacqtw", code)) {
      const size_t end = contents.find(';', i);
      if (end == std::string::npos) break;
      i = end;
    }
  }
  return plain;
}

std::string firstWord(const std::string& text)
{
  std::string word;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      word += c;
    } else {
      if (word.size() >= 3) return word;
      word.clear();
    }
  }
  return word.size() >= 3 ? word : std::string();
}

bool layerShown(const OdDbObjectId& layerId)
{
  OdSmartPtr<OdDbLayerTableRecord> layer = OdDbLayerTableRecord::castFrom(layerId.openObject().get());
  return layer.isNull() || (!layer->isOff() && !layer->isFrozen());
}

// Read with a kit of its own, which goes before the conversion starts the next one.
Drawing readDrawing(const std::string& path)
{
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  Drawing d;
  try {
    OdDbDatabasePtr db = kit.host().readFile(from_utf8(path));
    d.loaded = true;
    OdSmartPtr<OdDbDictionary> layouts = OdDbDictionary::castFrom(db->getLayoutDictionaryId(false).openObject().get());
    if (layouts.isNull()) return d;
    for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next()) {
      OdSmartPtr<OdDbLayout> layout = OdDbLayout::castFrom(it->getObject().get());
      if (layout.isNull()) continue;
      d.layouts.push_back(to_utf8(layout->getLayoutName()));
      OdDbBlockTableRecordPtr block =
          OdDbBlockTableRecord::castFrom(layout->getBlockTableRecordId().openObject().get());
      if (block.isNull()) continue;
      for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) {
        OdDbEntityPtr entity = e->entity();
        if (entity.isNull() || entity->visibility() != 0 || !layerShown(entity->layerId())) continue;
        std::string text;
        if (OdSmartPtr<OdDbText> t = OdDbText::castFrom(entity.get())) {
          // pdftotext reads text that runs along the page's axes; at other angles it gives pieces.
          const double quarters = t->rotation() / (kPdfCheckPi / 2);
          if (std::fabs(quarters - std::round(quarters)) > 1e-6) continue;
          text = to_utf8(t->textString());
        }
        else if (OdSmartPtr<OdDbMText> m = OdDbMText::castFrom(entity.get())) text = plainMText(to_utf8(m->contents()));
        const std::string word = firstWord(text);
        if (!word.empty()) d.words.push_back(word);
      }
    }
  } catch (const OdError&) {
  }
  return d;
}

class PdfRealFile : public ::testing::TestWithParam<std::string>
{
};

TEST_P(PdfRealFile, ExportsEveryLayoutToAPdfThatReadersTake)
{
  MC_REQUIRE_DATA();
  const std::string relative = GetParam();
  const std::string input = mc_data_path(relative);
  const std::string qpdf = tool("qpdf"), pdftoppm = tool("pdftoppm"), pdffonts = tool("pdffonts"),
                    pdftotext = tool("pdftotext");
  if (qpdf.empty() || pdftoppm.empty() || pdffonts.empty() || pdftotext.empty())
    GTEST_SKIP() << "qpdf or poppler-utils is not installed";
  TempFolder folder("pdfreal");
  const std::string dir = folder.path;
  writeFile(dir + "shtmill.ini", "[PDF]\nEmbedFonts=1\n");
  const Drawing drawing = readDrawing(input);
  std::string switches;
  for (const std::string& layout : drawing.layouts) switches += " \"/LAYOUT=" + layout + "\"";
  std::string printed;
  const int result = convert(dir, "\"" + input + "\" \"" + dir + "out.pdf\"" + switches, printed);
  if (!drawing.loaded) {
    // A sample that does not load is refused: by design, or a fault of the reader.
    const McLoadVerdict verdict = mc_load_verdict(relative, false);
    if (!verdict.skip) ADD_FAILURE() << verdict.message;
    EXPECT_LE(result, -100) << printed;
    EXPECT_NE(std::string::npos, printed.find("Loading Error")) << printed;
    EXPECT_FALSE(exists(dir + "out.pdf"));
    return;
  }
  // A load that gave records of a repeated handle new ones says so and returns 2.
  ASSERT_TRUE(result == 0 || result == 1 || recordsLeftOut(result, printed)) << printed;
  const std::string pdf = dir + "out.pdf";
  const size_t pages = mediaBoxes(readAll(pdf)).size();
  EXPECT_EQ(std::max<size_t>(drawing.layouts.size(), 1), pages);

  std::vector<std::pair<std::string, std::string>> faults;  // check, what
  std::string out;
  if (runProgram(qpdf + " --check '" + pdf + "'", out) != 0) faults.push_back({"qpdf", out});
  if (runProgram(pdftoppm + " -r 8 -png '" + pdf + "' '" + dir + "page'", out) != 0) faults.push_back({"render", out});
  const size_t rendered = filesNamed(dir, "page", "png").size();
  if (rendered != pages) faults.push_back({"render", std::to_string(rendered) + " pages rendered"});
  if (runProgram(pdffonts + " '" + pdf + "'", out) != 0) {
    faults.push_back({"fonts", out});
  } else {
    // Rows after the two header lines: "name type encoding emb sub uni object ID".
    std::istringstream rows(out);
    std::string row;
    for (int line = 0; std::getline(rows, row); ++line) {
      if (line < 2 || row.empty()) continue;
      if (row.find(" yes ") == std::string::npos) faults.push_back({"fonts", "not embedded: " + row});
    }
  }
  std::string text;
  if (runProgram(pdftotext + " '" + pdf + "' -", text) != 0) faults.push_back({"text", text});
  size_t missing = 0;
  std::string firstMissing;
  for (const std::string& word : drawing.words)
    if (text.find(word) == std::string::npos && ++missing == 1) firstMissing = word;
  if (missing)
    faults.push_back({"text", std::to_string(missing) + " of " + std::to_string(drawing.words.size()) +
                                  " texts not found, the first \"" + firstMissing + "\""});

  std::set<const PdfKnown*> used;
  for (const auto& fault : faults) {
    const PdfKnown* row = nullptr;
    for (const PdfKnown& each : kPdfKnown)
      if (relative == each.file && fault.first == each.check) row = &each;
    if (row) {
      used.insert(row);
      std::printf("KNOWN DIFFERENCE %s %s: %s\n", relative.c_str(), row->check, row->reason);
    } else {
      ADD_FAILURE() << relative << " " << fault.first << ": " << fault.second;
    }
  }
  for (const PdfKnown& row : kPdfKnown)
    if (relative == row.file && !used.count(&row))
      ADD_FAILURE() << "passes now: " << relative << " " << row.check << " (known as: " << row.reason
                    << "); remove the row";
}

// The ink of a model-space page and of the same drawing drawn by the project's own bitmap
// device: the share of each picture's ink pixels that lie within 2 pixels of ink of the other.
struct InkMatch
{
  bool blank = false;  // neither picture has ink
  double page = 0.0, drawn = 0.0;
  size_t pageInk = 0;   // ink pixels of the page
  double colour = 0.0;  // with colours: the share of the page's ink of a colour the bitmap has nearby
  double drawnColour = 0.0;  // and the share of the bitmap's ink of a colour the page has nearby
};

// The model-space page of out.pdf in the folder at 100 dpi against the drawing drawn with the
// camera the export gives the page (the drawing's extents and 2 % more, fitted to the A4
// page). Skips when pdftoppm is missing or the camera cannot be the page's. With a paper
// layout named, its page against the layout drawn with the same fit.
void matchModelPage(const std::string& input, const std::string& dir, const std::string& name, InkMatch& match,
                    bool colours = false, const char* paperLayout = nullptr)
{
  const std::string pdftoppm = tool("pdftoppm");
  if (pdftoppm.empty()) GTEST_SKIP() << "poppler-utils is not installed";
  int width = 0, height = 0;
  std::vector<std::uint8_t> page;
  renderFirstPage(pdftoppm, dir, width, height, page);
  if (::testing::Test::HasFatalFailure()) return;

  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db;
  try {
    db = kit.host().readFile(from_utf8(input));
  } catch (const OdError&) {
    GTEST_SKIP() << "the kit reads it only through recovery";
  }
  // The conversion builds the blocks of dimensions that came without one before it draws.
  odDimRecomputeMissingBlocks(db.get());
  BitmapRenderOptions options;
  options.width = width;
  options.height = height;
  int views = 0;
  options.margin = 0.01;
  options.plotGeneration = true;
  options.setupView = [&](OdGsView*) { ++views; };
  if (paperLayout) {
    db->setCurrentLayout(from_utf8(paperLayout));
    OdDbBlockTableRecordPtr paper =
        OdDbBlockTableRecord::castFrom(db->getPaperSpaceId().openObject().get());
    ASSERT_FALSE(paper.isNull());
    options.layout = paper->getLayoutId();
    OdRxObjectPtr pe(db->queryProtocol(OdDbBaseDatabasePE::desc()), kOdRxObjAttach);
    ASSERT_FALSE(pe.isNull());
    // Drawn once, fitted as the export fits the page, and drawn again.
    options.afterUpdate = [pe, &db, width, height](OdGsDevice* helper, int updates) {
      if (updates > 0) return false;
      static_cast<OdDbBaseDatabasePE*>(pe.get())->fitViewToDevice(OdGsDeviceRect(0, height, width, 0), helper,
                                                                  db.get(), false);
      return true;
    };
  }
  OdGiRasterImagePtr image = renderDatabaseBitmap(db.get(), options);
  if (image.isNull()) GTEST_SKIP() << "model space has no layout or no *Active viewport";
  if (!paperLayout && views != 1) GTEST_SKIP() << views << " tiled viewports: the page fits only the active one";
  const std::vector<std::uint8_t> drawn = bitmapToRgb(*image);
  keepPictures(name, width, height, page, "bitmap", drawn);
  match.pageInk = bitmapInkPixels(page, 0xFFFFFF);
  match.blank = match.pageInk == 0 && bitmapInkPixels(drawn, 0xFFFFFF) == 0;
  if (match.blank) return;
  match.page = bitmapInkMatch(page, drawn, width, height, 2);
  match.drawn = bitmapInkMatch(drawn, page, width, height, 2);
  if (colours) {
    match.colour = bitmapColourMatch(page, drawn, width, height, 2, 40);
    match.drawnColour = bitmapColourMatch(drawn, page, width, height, 2, 40);
  }
}

// At least 95 % of the ink pixels of each picture lie within 2 pixels of ink of the other, and
// of a pixel of the same colour (kKnownColours names the pages whose colours differ).
TEST_P(PdfRealFile, TheModelPageLooksAsTheBitmapDeviceDrawsIt)
{
  MC_REQUIRE_DATA();
  const std::string relative = GetParam();
  const std::string input = mc_data_path(relative);
  TempFolder folder("pdfpic");
  const std::string dir = folder.path;
  std::string printed;
  const int result = convert(dir, "\"" + input + "\" \"" + dir + "out.pdf\" /LAYOUT=Model", printed);
  MC_REQUIRE_LOADED(relative, result == 0 || result == 1 || recordsLeftOut(result, printed),
                    "exit " + std::to_string(result) + ": " + printed);
  InkMatch match;
  matchModelPage(input, dir, mc_sample_test_name(relative), match, true);
  if (IsSkipped() || HasFatalFailure() || match.blank) return;
  const PdfKnown* row = nullptr;
  for (const PdfKnown& each : kKnownPictures)
    if (relative == each.file) row = &each;
  const bool alike = match.page >= 0.95 && match.drawn >= 0.95;
  if (row && !alike) {
    std::printf("KNOWN DIFFERENCE %s picture: %s\n", relative.c_str(), row->reason);
    return;
  }
  if (row) ADD_FAILURE() << "passes now: " << relative << " picture (known as: " << row->reason << "); remove the row";
  EXPECT_GE(match.page, 0.95) << relative << ": ink of the page near the bitmap's";
  EXPECT_GE(match.drawn, 0.95) << relative << ": ink of the bitmap near the page's";
  if (!alike) return;
  // In colour: at least 95 % of each picture's ink has a pixel of its colour (within 40 of 255 a
  // channel) within 2 pixels in the other.
  const PdfKnown* colourRow = nullptr;
  for (const PdfKnown& each : kKnownColours)
    if (relative == each.file) colourRow = &each;
  const bool coloured = match.colour >= 0.95 && match.drawnColour >= 0.95;
  if (colourRow && !coloured) {
    std::printf("KNOWN DIFFERENCE %s colour (%.3f, %.3f): %s\n", relative.c_str(), match.colour, match.drawnColour,
                colourRow->reason);
    return;
  }
  if (colourRow)
    ADD_FAILURE() << "passes now: " << relative << " colour (known as: " << colourRow->reason << "); remove the row";
  EXPECT_GE(match.colour, 0.95) << relative << ": colours of the page near the bitmap's";
  EXPECT_GE(match.drawnColour, 0.95) << relative << ": colours of the bitmap near the page's";
}

INSTANTIATE_TEST_SUITE_P(Samples, PdfRealFile, ::testing::ValuesIn(mc_sample_params({"dwg", "dxf"}, {".dwg", ".dxf"}, true)),
                         McSampleName());

// Generated drawings of what the samples hold little of: a wide polyline whose segments meet
// at sharp corners (the joints are mitred on the page as in the bitmap), a TrueType text
// drawn as its filled glyphs, and one whose characters its face lacks. The page and the bitmap agree closely: 99 % of each picture's ink
// lies within 2 pixels of the other's.
TEST(PdfPicture, WideJointsAndTrueTypeTextLookAsTheBitmapDeviceDrawsThem)
{
  const auto style = "0\nSTYLE\n2\nDV\n70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n8\n3\nDejaVuSans.ttf\n4\n\n";
  const auto vertex = [](double x, double y) {
    return "0\nVERTEX\n8\n0\n10\n" + std::to_string(x) + "\n20\n" + std::to_string(y) + "\n30\n0.0\n";
  };
  const std::string header = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\nTABLE\n"
                             "2\nSTYLE\n70\n1\n" + std::string(style) + "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  const std::string zigzag = "0\nPOLYLINE\n8\n0\n66\n1\n10\n0\n20\n0\n30\n0\n40\n4.0\n41\n4.0\n70\n0\n" +
                             vertex(0, 0) + vertex(15, 40) + vertex(30, 0) + vertex(45, 40) + vertex(60, 0) +
                             vertex(90, 20) + "0\nSEQEND\n8\n0\n";
  const std::string text = "0\nTEXT\n8\n0\n10\n0\n20\n-20\n30\n0\n40\n8.0\n1\nJoints \\U+00E9&g\n7\nDV\n";
  // Chinese characters in a face that lacks them (DejaVu Sans), with the face embedded: drawn
  // from a face that has them, as the bitmap device's text draws them, instead of the embedded
  // face's empty boxes.
  const std::string cjk = "0\nTEXT\n8\n0\n10\n0\n20\n-20\n30\n0\n40\n8.0\n1\nAB\\U+4E2D\\U+6587\\U+5B57\n7\nDV\n";
  struct Case
  {
    const char* name;
    std::string entities;
    const char* settings;
  } cases[] = {{"wide_joints", zigzag, ""}, {"truetype_text", text, ""}, {"cjk_text", cjk, "[PDF]\nEmbedFonts=1\n"}};
  for (const Case& c : cases) {
    TempFolder folder("pdfgen");
    const std::string dir = folder.path;
    if (*c.settings) writeFile(dir + "shtmill.ini", c.settings);
    const std::string input = dir + c.name + ".dxf";
    writeFile(input, header + c.entities + "0\nENDSEC\n0\nEOF\n");
    std::string printed;
    ASSERT_EQ(0, convert(dir, "\"" + input + "\" \"" + dir + "out.pdf\" /LAYOUT=Model", printed)) << printed;
    InkMatch match;
    matchModelPage(input, dir, c.name, match);
    if (::testing::Test::IsSkipped() || ::testing::Test::HasFatalFailure()) return;
    EXPECT_FALSE(match.blank) << c.name;
    EXPECT_GE(match.page, 0.99) << c.name << ": ink of the page near the bitmap's";
    EXPECT_GE(match.drawn, 0.99) << c.name << ": ink of the bitmap near the page's";
  }
}

// A 16 by 16 picture as an uncompressed 24-bit BMP file: four by four cells of red, green,
// blue and black, no white (pdftoppm's white of an image is not quite white).
std::string cellsBmp()
{
  const int size = 16;
  std::string bmp(54, '\0');
  const auto put = [&](size_t at, OdUInt32 value, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp[at + i] = char((value >> (8 * i)) & 0xFF);
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put(2, 54 + size * size * 3, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, size, 4);
  put(22, size, 4);
  put(26, 1, 2);
  put(28, 24, 2);
  const unsigned char colours[4][3] = {{0, 0, 255}, {0, 160, 0}, {255, 0, 0}, {0, 0, 0}};  // blue, green, red
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) bmp.append(reinterpret_cast<const char*>(colours[(x / 4 + 3 * (y / 4)) % 4]), 3);
  return bmp;
}

// Adds the picture placed over (0, 0)-(40, 40) inside a square frame around that place (so that a clip does not change the zoom), the picture clipped by its own boundary
// in pixels, or, in a block, by the clip of the block's reference in drawing units.
void addClippedImage(OdDbDatabase* db, const std::string& picture, const OdGePoint2dArray& imageClip, bool inverted,
                     const OdGePoint2dArray& referenceClip)
{
  OdDbRasterImageDefPtr def = OdDbRasterImageDef::createObject();
  OdDbDictionaryPtr images = OdDbDictionary::castFrom(
      OdDbRasterImageDef::getOrCreateImageDictionaryId(db).openObject(OdDbObject::kForWrite).get());
  const OdDbObjectId defId = images->setAt(OD_T("CELLS"), def.get());
  def->setSourcePath(from_utf8(picture));
  def->loadImage();
  OdDbBlockTableRecordPtr model =
      OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  OdDbPolylinePtr frame = OdDbPolyline::createObject();
  const double corners[4][2] = {{-5, -5}, {45, -5}, {45, 45}, {-5, 45}};
  for (int i = 0; i < 4; ++i) frame->addVertexAt(i, OdGePoint2d(corners[i][0], corners[i][1]));
  frame->setClosed(true);
  model->appendEntity(frame.get());
  OdDbBlockTableRecordPtr owner = model;
  OdDbBlockReferencePtr reference;
  if (!referenceClip.isEmpty()) {
    owner = OdDbBlockTableRecord::createObject();
    owner->setName(OD_T("PICTURE"));
    const OdDbObjectId blockId =
        OdDbSymbolTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get())->add(owner.get());
    reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(blockId);
    model->appendEntity(reference.get());
    clipReference(*reference, referenceClip, true);
  }
  OdDbRasterImagePtr image = OdDbRasterImage::createObject();
  owner->appendEntity(image.get());
  image->setDefinitionId(defId);
  image->setPlacement(OdGePoint3d(0, 0, 0), OdGeVector3d(40, 0, 0), OdGeVector3d(0, 40, 0));
  image->setDisplayFlag(OdDbRasterImage::kShow, true);
  if (!imageClip.isEmpty()) {
    image->setClipBoundary(imageClip);
    image->setDisplayFlag(OdDbRasterImage::kClip, true);
    image->setClipInverted(inverted);
  }
}

// A new drawing holding that, saved as R2000 DWG (no object may stay open while it is written).
void saveClippedImage(const std::string& path, const std::string& picture, const OdGePoint2dArray& imageClip,
                      bool inverted, const OdGePoint2dArray& referenceClip)
{
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  try {
    OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
    addClippedImage(db.get(), picture, imageClip, inverted, referenceClip);
    OdStreamBufPtr stream = kit.system().openFileStream(from_utf8(path), 0x40000000u, 0x40, 2);
    db->writeStream(stream.get(), kDbSaveDwg, kDbRelease2000, false, 16);
  } catch (const OdError& e) {
    ADD_FAILURE() << "cannot save " << path << ": " << e.code();
  }
}

OdGePoint2dArray points(std::initializer_list<OdGePoint2d> list)
{
  OdGePoint2dArray array;
  for (const OdGePoint2d& p : list) array.append(p);
  return array;
}

// Converts the drawing's page (a paper layout, or model space when null) and expects it to agree
// with the bitmap in ink and colours, and to keep the share of the picture given against the
// first page's ink (whole, 0 before the first).
void expectPictureAgrees(const std::string& dir, const std::string& input, const char* name, const char* paperLayout,
                         double kept, double tolerance, size_t& whole)
{
  std::string printed;
  const std::string layout = paperLayout ? paperLayout : "Model";
  ASSERT_EQ(0, convert(dir, "\"" + input + "\" \"" + dir + "out.pdf\" /LAYOUT=" + layout, printed)) << printed;
  InkMatch match;
  matchModelPage(input, dir, name, match, true, paperLayout);
  if (::testing::Test::IsSkipped() || ::testing::Test::HasFatalFailure()) return;
  EXPECT_FALSE(match.blank);
  EXPECT_GE(match.page, 0.98) << "ink of the page near the bitmap's";
  EXPECT_GE(match.drawn, 0.98) << "ink of the bitmap near the page's";
  EXPECT_GE(match.colour, 0.98) << "colours of the page near the bitmap's";
  if (!whole) whole = match.pageInk;
  EXPECT_NEAR(kept, double(match.pageInk) / double(whole), tolerance) << "share of the picture on the page";
}

// Raster images on the page are clipped as the bitmap device clips them: by a polygon of their
// own (kept inside, or cut out when inverted, whichever way it turns, where it runs along or
// touches the picture's edge and where it reaches beyond it) and by the clip of the reference
// they lie in. Both show the picture's cells in their places, and the page keeps the share of
// the picture that the clip leaves (against the unclipped page's ink).
TEST(PdfPicture, ClippedRasterImagesLookAsTheBitmapDeviceDrawsThem)
{
  TempFolder folder("pdfimg");
  const std::string dir = folder.path;
  const std::string picture = dir + "cells.bmp";
  writeFile(picture, cellsBmp());
  // Polygons in pixels (the picture's top row is y 0, its edges at -0.5 and 15.5), the triangle
  // of the reference in drawing units. The pentagon turns against the frame's way round, its
  // reverse and the others with it.
  const OdGePoint2dArray pentagon = points({{1.5, 14.5}, {14.5, 14.5}, {14.5, 6}, {8, 1.5}, {1.5, 6}, {1.5, 14.5}});
  const OdGePoint2dArray reversed = points({{1.5, 14.5}, {1.5, 6}, {8, 1.5}, {14.5, 6}, {14.5, 14.5}, {1.5, 14.5}});
  const OdGePoint2dArray triangle = points({{0, 0}, {40, 0}, {0, 40}});
  const double pentagonShare = 139.75 / 256;
  const struct
  {
    const char* name;
    OdGePoint2dArray imageClip;
    bool inverted;
    OdGePoint2dArray referenceClip;
    double kept;  // the share of the picture that stays
  } cases[] = {
      {"unclipped", {}, false, {}, 1.0},
      {"image_clip", pentagon, false, {}, pentagonShare},
      {"image_inverted_clip", pentagon, true, {}, 1 - pentagonShare},
      {"image_inverted_clip_reversed", reversed, true, {}, 1 - pentagonShare},
      {"image_in_clipped_reference", {}, false, triangle, 0.5},
      // A triangle on the left edge (area 34), one from the top left corner (49), one along the
      // bottom edge (57), and one that starts outside (28.9 of it inside; the frame
      // around the picture holds what lies outside, so that the zoom stays).
      {"inverted_touching_edge", points({{-0.5, 4}, {8, 8}, {-0.5, 12}, {-0.5, 4}}), true, {}, 1 - 34.0 / 256},
      {"inverted_from_corner", points({{-0.5, -0.5}, {10, 3}, {3, 10}, {-0.5, -0.5}}), true, {}, 1 - 49.0 / 256},
      {"inverted_along_edge", points({{2, 15.5}, {14, 15.5}, {8, 6}, {2, 15.5}}), true, {}, 1 - 57.0 / 256},
      {"inverted_beyond_edge", points({{-2, 4}, {8, 8}, {-2, 12}, {-2, 4}}), true, {}, 1 - 28.9 / 256},
  };
  size_t whole = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string input = dir + c.name + ".dwg";
    saveClippedImage(input, picture, c.imageClip, c.inverted, c.referenceClip);
    expectPictureAgrees(dir, input, c.name, nullptr, c.kept, 0.02, whole);
    if (::testing::Test::IsSkipped() || ::testing::Test::HasFatalFailure()) return;
  }
}

// The sheet of Layout1: the overall viewport first, a frame that holds the page's zoom, then a
// viewport 40 high at scale 1 over the picture's middle (model 20, 20 at paper 50, 40), clipped
// by a polyline when one is given. Every object it opens is closed again when it returns.
void addViewportOverImage(OdDbDatabase* db, double viewportWidth, const OdGePoint2dArray& clip)
{
  OdDbBlockTableRecordPtr paper =
      OdDbBlockTableRecord::castFrom(db->getPaperSpaceId().openObject(OdDbObject::kForWrite).get());
  const auto viewport = [&](double width, double height) {
    OdDbViewportPtr vp = OdDbViewport::createObject();
    vp->setCenterPoint(OdGePoint3d(50, 40, 0));
    vp->setWidth(width);
    vp->setHeight(height);
    return vp;
  };
  paper->appendEntity(viewport(120, 100).get());
  OdDbPolylinePtr frame = OdDbPolyline::createObject();
  const double corners[4][2] = {{0, 0}, {100, 0}, {100, 80}, {0, 80}};
  for (int i = 0; i < 4; ++i) frame->addVertexAt(i, OdGePoint2d(corners[i][0], corners[i][1]));
  frame->setClosed(true);
  paper->appendEntity(frame.get());
  OdDbViewportPtr vp = viewport(viewportWidth, 40);
  paper->appendEntity(vp.get());
  vp->setViewCenter(OdGePoint2d(20, 20));
  vp->setViewHeight(40);
  vp->setOn();
  if (!clip.isEmpty()) {
    OdDbPolylinePtr outline = OdDbPolyline::createObject();
    for (OdUInt32 i = 0; i < clip.size(); ++i) outline->addVertexAt(i, clip[i]);
    outline->setClosed(true);
    const OdDbObjectId outlineId = paper->appendOdDbEntity(outline.get());
    vp->setNonRectClipEntityId(outlineId);
    vp->setNonRectClipOn();
  }
}

// The picture in model space seen through a paper-space viewport: the page shows what the
// viewport's rectangle, or the outline its clip entity gives it, lets through, as the bitmap
// device draws the layout, and nothing of the picture beyond.
void saveImageInViewport(const std::string& path, const std::string& picture, double viewportWidth,
                         const OdGePoint2dArray& clip)
{
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  try {
    OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
    addClippedImage(db.get(), picture, {}, false, {});
    addViewportOverImage(db.get(), viewportWidth, clip);
    OdStreamBufPtr stream = kit.system().openFileStream(from_utf8(path), 0x40000000u, 0x40, 2);
    db->writeStream(stream.get(), kDbSaveDwg, kDbRelease2000, false, 16);
  } catch (const OdError& e) {
    ADD_FAILURE() << "cannot save " << path << ": " << e.code();
  }
}

TEST(PdfPicture, RasterImagesInAClippedViewportLookAsTheBitmapDeviceDrawsThem)
{
  TempFolder folder("pdfvp");
  const std::string dir = folder.path;
  const std::string picture = dir + "cells.bmp";
  writeFile(picture, cellsBmp());
  // Paper units: the viewport over the whole picture (30 to 70 across), over its middle half
  // (40 to 60), and that half cut to a triangle of half its area.
  const struct
  {
    const char* name;
    double width;
    OdGePoint2dArray clip;
    double kept;  // the share of the picture that shows
  } cases[] = {{"viewport_whole", 40, {}, 1.0},
               {"viewport_half", 20, {}, 0.5},
               {"viewport_clipped", 20, points({{40, 20}, {60, 20}, {40, 60}}), 0.25}};
  size_t whole = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string input = dir + c.name + ".dwg";
    saveImageInViewport(input, picture, c.width, c.clip);
    expectPictureAgrees(dir, input, c.name, "Layout1", c.kept, 0.03, whole);
    if (::testing::Test::IsSkipped() || ::testing::Test::HasFatalFailure()) return;
  }
}
}  // namespace
}  // namespace pdfcheck
