// A whole document built through the object model (paths and arcs, a composite TrueType font,
// a Type3 SHX font, a JPEG and a PNG with alpha, layers, a gradient) and checked by the file's
// own structure and, where installed, by qpdf and poppler-utils.
#include <cstring>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>

#include "export/pdf/PdfArcWriter.h"
#include "export/pdf/PdfFontOptimizer.h"
#include "export/pdf/PdfFonts.h"
#include "export/pdf/PdfImages.h"
#include "export/pdf/PdfOptionalContent.h"
#include "export/pdf/PdfRasterFile.h"
#include "export/pdf/PdfShading.h"
#include "export/pdf/PdfType3.h"
#include "geometry/OdGeCircArc2d.h"
#include "geometry/OdGeEllipArc2d.h"
#include "geometry/OdGePoint3d.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/font/OdFont.h"
#include "tests/export/PdfTestSupport.h"
#include "tests/support/test_data.h"

using namespace RI_ZAZ;

namespace pdftest {
// The returned strings are file paths, which drawPage2 passes to pdfReadRasterFile.
std::string writePngWithAlpha();
std::string writeJpeg();
}  // namespace pdftest

namespace {

// The one document that the tests share. The two flags tell which fonts could be opened, so that
// tests expect only text that was really drawn.
struct BuiltFile
{
  std::string bytes, path;
  bool trueType = false, shx = false;
};

// Two-byte codes reach the file high byte first: each code is stored swapped, no byte-order mark.
PDFTextStringPtr cidText(PDFDocument& doc, const std::u16string& text)
{
  // For example 'H', 0x0048, is stored as 0x4800.
  OdString swapped;
  for (char16_t c : text) swapped += OdChar(char16_t((c >> 8) | (c << 8)));
  PDFTextStringPtr s = PDFTextString::createObject(&doc, false, swapped);
  // The mark's two bytes would otherwise be read as one more character code of the shown string.
  s->setByteOrderMark(false);
  return s;
}

// Draws the page and registers the codes and glyphs it uses with the two optimizers. Their
// finishing calls must therefore come after this one, as in builtFile.
void drawPage1(PDFDocument& doc, PDFContentStream* c, OdGiTextStyle& ttStyle, OdGiTextStyle& shxStyle,
               PDFFontOptimizer& fonts, PDFType3Optimizer& type3, BuiltFile& built)
{
  // The walls go on a hidden layer, the text on a shown one: readers leave hidden content out.
  c->beginMarkedContent(PDFName::createObject(&doc, false, "OC").get(),
                        PDFName::createObject(&doc, false, createOptionalContentGroup(OdString(u"Walls"), doc, false).c_str()).get());
  // StructureAndContents looks for the colour, width, move and first line as one unbroken run
  // after BDC, so a change of order or numbers here must be made there too.
  c->setStrokeRGB(0, 0, 1);
  c->setLineWidth(2);
  c->moveTo(50, 50);
  c->lineTo(300, 50);
  c->lineTo(300, 200);
  c->closePath();
  c->stroke();
  // The triangle is already stroked. Both arcs start with their own move, so they form separate
  // subpaths that the single stroke below paints together.
  pdfWriteArc(c, OdGeCircArc2d(OdGePoint2d(400, 400), 60), false);
  pdfWriteArc(c, OdGeEllipArc2d(OdGePoint2d(200, 500), OdGeVector2d(1, 1), OdGeVector2d(-1, 1), 80, 30, 0, 2.5), false);
  c->stroke();
  c->endMarkedContent();
  c->beginMarkedContent(PDFName::createObject(&doc, false, "OC").get(),
                        PDFName::createObject(&doc, false, createOptionalContentGroup(OdString(u"Text"), doc, true).c_str()).get());
  if (built.trueType) {
    PDFFontPtr font;
    // The call gives two results: the resource name that selects the font in the content stream,
    // and the font object under which the codes are registered below.
    const OdAnsiString name = createType0TrueTypeFont(doc, ttStyle, true, font);
    c->setFillRGB(0, 0, 0);
    c->beginText();
    c->setFont(PDFName::createObject(&doc, false, name.c_str()).get(), 24);
    c->setTextMatrix(1, 0, 0, 1, 72, 700);
    const std::u16string text = u"Hello PDF";
    c->showText(cidText(doc, text).get());
    c->endText();
    // The registered codes must be the ones shown, so both come from the same `text`.
    OdArray<OdUInt16> codes;
    for (char16_t ch : text) codes.append(OdUInt16(ch));
    fonts.registerCodes(font.get(), codes);
  }
  if (built.shx) {
    OdAnsiString run, name;
    // `name` is set anew on each pass and the last one selects the font for the whole run, so the
    // three letters have to end up in the same font.
    for (char16_t ch : std::u16string(u"ABC")) {
      PDFType3FontPtr font;
      type3.findFont(doc, shxStyle, OdUInt16(ch), font, name);
      OdAnsiString code;
      type3.registerGlyph(shxStyle, font.get(), OdUInt16(ch), code, false);
      // The run is built from the codes that registerGlyph hands back, not from the letters
      // themselves.
      run += code;
    }
    // Marked content saves no graphics state, so the walls' width of 2 would still be in force
    // here.
    c->setLineWidth(0.1);
    c->beginText();
    c->setFont(PDFName::createObject(&doc, false, name.c_str()).get(), 30);
    c->setTextMatrix(1, 0, 0, 1, 72, 600);
    PDFTextStringPtr codes = PDFTextString::createObject(&doc, false, OdAnsiString(run.c_str()));
    c->setTextRenderMode(1);
    c->showText(codes.get());
    c->endText();
  }
  // Closes the layer whether or not a font was found, keeping BDC and EMC paired. The textSeen
  // check expects EMC right after ET, so nothing may be written between them.
  c->endMarkedContent();
}

// Draws the JPEG and the PNG side by side, then a shaded triangle. It returns void because the
// ASSERT macro inside needs that.
void drawPage2(PDFDocument& doc, PDFContentStream* c)
{
  const std::string files[2] = {pdftest::writeJpeg(), pdftest::writePngWithAlpha()};
  for (int i = 0; i < 2; ++i) {
    OdGiRasterImagePtr raster;
    // A failure leaves drawPage2 only: builtFile goes on and keeps the document with whatever was
    // drawn up to then.
    ASSERT_EQ(pdfReadRasterFile(files[i].c_str(), raster), eOk);
    PDFImagePtr image = createImageXObject(doc.sharedResources(), false);
    writeImage(raster.get(), image.get(), false, 50, 50, 0, 0, doc, 0xFFFFFF, true);
    c->saveState();
    // An image fills the unit square, so the matrix gives its size and place: 160 by 80 with the
    // lower left corner at (50,500) for the JPEG and (250,500) for the PNG. The saved state keeps
    // the second matrix from being multiplied onto the first.
    c->concatMatrix(160, 0, 0, 80, 50 + 200 * i, 500);
    c->paintXObject(static_cast<PDFName*>(image->dictionary()->findItem("Name")));
    c->restoreState();
  }
  const OdGePoint3d points[3] = {{50, 50, 0}, {250, 50, 0}, {150, 300, 0}};
  // A face is its number of corners followed by their indices, so one triangle takes the four
  // entries passed as the list's length. The colours go with the points, one each.
  const OdInt32 faces[4] = {3, 0, 1, 2};
  const OdUInt32 colors[3] = {0xFF0000, 0x00FF00, 0x0000FF};
  paintGouraudTriangles(doc, c, points, 4, faces, colors);
}

// Builds the document on the first call and returns the same object afterwards, so any test can
// run first or alone. Non-empty bytes mark it as built. Fonts are optional: without them the page
// lacks that text and the flags stay false.
const BuiltFile& builtFile()
{
  static BuiltFile built;
  if (!built.bytes.empty()) return built;
  pdftest::ensureFontKit();
  OdGiTextStyle ttStyle, shxStyle;
  OdString typeface;
  const std::string ttFile = pdftest::installedTrueTypeFile(typeface);
  if (!ttFile.empty()) {
    ttStyle.setTrueTypeFont(typeface, false, false, 0, 34);
    ttStyle.setFont(pdftest::openTrueTypeFile(ttFile, typeface).get());
    // Finding a file is not enough: the flag is set only when the style really holds a font.
    built.trueType = ttStyle.getFont() != nullptr;
  }
  if (OdSmartPtr<OdFont> shx = pdftest::openShxFile(mc_data_path("shx/kst32b.shx"))) {
    shxStyle.setFileName(OdString(u"kst32b.shx"));
    shxStyle.setFont(shx.get());
    shxStyle.setShxFont(true);
    built.shx = true;
  }
  PDFDocument doc;
  // Two A4 pages in points. The height of 842 is used again when the rendered page is sampled.
  pdftest::buildSkeleton(doc, {{595, 842}, {595, 842}});
  PDFFontOptimizer fonts;
  PDFType3Optimizer type3;
  drawPage1(doc, pdftest::pageContents(doc, 0), ttStyle, shxStyle, fonts, type3, built);
  drawPage2(doc, pdftest::pageContents(doc, 1));
  // Both fonts are completed after the last drawing call, when the used codes are known, and
  // before the document is written.
  fonts.finish();
  type3.completeFonts();
  // 14 stands for PDF 1.4, the version that the pdfinfo check expects. The bytes serve the checks
  // made in the process, the temporary file the external readers.
  built.bytes = pdftest::writeToBytes(doc, 14);
  built.path = pdftest::writeTempFile("document.pdf", built.bytes);
  return built;
}

// The blank-separated words of the first line that holds `part`; none when no line does.
std::vector<std::string> wordsOfLineWith(const std::string& text, const char* part)
{
  const size_t at = text.find(part);
  if (at == std::string::npos) return {};
  // Without an earlier line break the match is in the first line, which begins at 0.
  const size_t begin = text.rfind('\n', at) == std::string::npos ? 0 : text.rfind('\n', at) + 1;
  // On a last line without a line break, find gives npos; the count is then huge and substr stops
  // at the end of the text.
  std::istringstream line(text.substr(begin, text.find('\n', at) - begin));
  std::vector<std::string> words;
  for (std::string word; line >> word;) words.push_back(word);
  return words;
}

// The output of a reader of the machine, or a skip when it is not installed.
#define RUN_READER(tool, arguments, output)                                                  \
  const std::string tool##Path = pdftest::findTool(#tool);                                    \
  if (tool##Path.empty()) GTEST_SKIP() << #tool " is not installed: the check of " #tool " did not run"; \
  int tool##Status = 0;                                                                       \
  const std::string output = pdftest::runCommand(tool##Path + " " + arguments, tool##Status)

}  // namespace

TEST(PdfExportDocument, StructureAndContents)
{
  const BuiltFile& built = builtFile();
  EXPECT_EQ(pdftest::checkStructure(built.bytes), "");
  // The flags gather over all streams, so the order of the streams in the file does not matter,
  // but the parts of one condition must occur in the same stream.
  bool pathSeen = false, textSeen = false, imageSeen = false;
  for (const std::string& data : pdftest::inflatedStreams(built.bytes)) {
    EXPECT_NE(data, "<inflate failed>");
    pathSeen |= data.find("/OC /OC0 BDC\r\n0 0 1 RG\r\n2 w\r\n50 50 m\r\n300 50 l\r\n") != std::string::npos &&
                data.find(" c\r\n") != std::string::npos;
    textSeen |= data.find(" Tj\r\nET\r\nEMC\r\n") != std::string::npos;
    imageSeen |= data.find("q\r\n160 0 0 80 50 500 cm\r\n/IM0 Do\r\nQ\r\n") != std::string::npos &&
                 data.find("/Sh0 sh") != std::string::npos;
  }
  EXPECT_TRUE(pathSeen);
  EXPECT_TRUE(imageSeen);
  if (built.trueType || built.shx) {
    EXPECT_TRUE(textSeen);
  }
  // The skips come last so that the checks above have run in any case. A skip returns, so when
  // both fonts are missing only the first message appears.
  if (!built.trueType) GTEST_SKIP() << "no TrueType face installed: the document has no TrueType text";
  if (!built.shx) GTEST_SKIP() << "shx/kst32b.shx is not there: the document has no SHX text";
}

TEST(PdfExportDocument, QpdfFindsNoErrors)
{
  const BuiltFile& built = builtFile();
  // The macro declares qpdfPath, qpdfStatus and `report` in this scope and leaves the test when
  // the tool is missing.
  RUN_READER(qpdf, "--check '" + built.path + "'", report);
  EXPECT_EQ(qpdfStatus, 0) << report;
  EXPECT_NE(report.find("No syntax or stream encoding errors"), std::string::npos) << report;
}

TEST(PdfExportDocument, PdftotextFindsTheText)
{
  const BuiltFile& built = builtFile();
  // The dash as output name makes pdftotext write to standard output, where the text is captured.
  RUN_READER(pdftotext, "'" + built.path + "' -", text);
  EXPECT_EQ(pdftotextStatus, 0) << text;
  if (built.trueType) {
    EXPECT_NE(text.find("Hello PDF"), std::string::npos) << text;
  }
  if (built.shx) {
    // The SHX string holds codes assigned by registerGlyph, so finding the letters shows that they
    // can be mapped back.
    EXPECT_NE(text.find("ABC"), std::string::npos) << text;
  }
}

TEST(PdfExportDocument, PdffontsListsTheFonts)
{
  const BuiltFile& built = builtFile();
  RUN_READER(pdffonts, "'" + built.path + "'", fonts);
  EXPECT_EQ(pdffontsStatus, 0) << fonts;
  // Each font has a ToUnicode map: the "uni" column, third from the end of the font's line, says yes.
  const struct { bool present; const char* type; } expected[] = {{built.trueType, "CID TrueType"}, {built.shx, "Type 3"}};
  for (const auto& e : expected) {
    if (!e.present) continue;
    // Words are counted from the end because the type itself contains a blank. The line ends with
    // the object number and generation, as in "yes 12 0", which puts "uni" third from the end.
    const std::vector<std::string> words = wordsOfLineWith(fonts, e.type);
    // Must stop the test here: with fewer than three words the unsigned index below would wrap
    // around.
    ASSERT_GE(words.size(), 3u) << e.type << " missing:\n" << fonts;
    EXPECT_EQ(words[words.size() - 3], "yes") << e.type << " without ToUnicode:\n" << fonts;
  }
}

TEST(PdfExportDocument, PdfimagesAndPdfinfo)
{
  const BuiltFile& built = builtFile();
  RUN_READER(pdfimages, "-list '" + built.path + "'", images);
  EXPECT_EQ(pdfimagesStatus, 0) << images;
  // The JPEG, the PNG and the PNG's stencil mask, all on page 2 (columns: page, num, type).
  std::vector<std::string> rows;
  std::istringstream lines(images);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string page, num, type;
    // Keeps rows that begin with a page number, which drops the table's heading and its line of
    // dashes.
    if (words >> page >> num >> type && page.find_first_not_of("0123456789") == std::string::npos)
      rows.push_back(page + " " + num + " " + type);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"2 0 image", "2 1 image", "2 2 mask"})) << images;
  // The variables carry the tool's name, so two readers fit in one test. A missing pdfinfo skips
  // only what follows; the image rows are already checked.
  RUN_READER(pdfinfo, "'" + built.path + "'", info);
  EXPECT_EQ(pdfinfoStatus, 0) << info;
  EXPECT_EQ(wordsOfLineWith(info, "Pages:"), (std::vector<std::string>{"Pages:", "2"})) << info;
  EXPECT_EQ(wordsOfLineWith(info, "PDF version:"), (std::vector<std::string>{"PDF", "version:", "1.4"})) << info;
}

TEST(PdfExportDocument, PdftoppmShowsTheOpaquePixelsOfThePng)
{
  const BuiltFile& built = builtFile();
  // With -singlefile the tool adds ".png" but no page number to this prefix.
  const std::string prefix = built.path + "-page2";
  // 36 dpi: half a point per pixel.
  RUN_READER(pdftoppm, "-png -r 36 -f 2 -l 2 -singlefile '" + built.path + "' '" + prefix + "'", output);
  ASSERT_EQ(pdftoppmStatus, 0) << output;
  png_image png;
  // libpng's simplified interface wants the structure zeroed and its version set before reading
  // begins.
  memset(&png, 0, sizeof(png));
  png.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&png, (prefix + ".png").c_str())) << png.message;
  // The format must be chosen before the buffer is sized, since PNG_IMAGE_SIZE depends on it:
  // three bytes per pixel here.
  png.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(png));
  ASSERT_TRUE(png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) << png.message;
  // 595 points at half a pixel each are 297.5, rounded up to 298.
  ASSERT_EQ(png.width, 298u);
  // The PNG (left half opaque red, right half transparent) fills x 250-410, y 500-580 of the page.
  auto pixel = [&](double x, double y) {
    // Page y grows upwards and image rows downwards, hence 842 - y. Point (290,540) falls in row
    // 151, column 145, so its red byte is at (151 * 298 + 145) * 3 = 135429.
    const size_t at = (size_t((842 - y) / 2) * png.width + size_t(x / 2)) * 3;
    return std::vector<int>{pixels[at], pixels[at + 1], pixels[at + 2]};
  };
  // The samples are the centres of the two halves, 250-330 and 330-410, far from edges that
  // rendering may blend. White in the right half is the page showing through; the triangle ends at
  // y 300 and does not reach it.
  EXPECT_EQ(pixel(290, 540), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(pixel(370, 540), (std::vector<int>{255, 255, 255}));
}
