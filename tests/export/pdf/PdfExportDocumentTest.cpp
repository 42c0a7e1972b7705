// A whole document built through the object model (paths and arcs, a composite TrueType font,
// a Type3 SHX font, a JPEG and a PNG with alpha, layers, a gradient) and checked by the file's
// own structure and, where installed, by qpdf and poppler-utils.
#include <gtest/gtest.h>

#include "export/pdf/PdfArcWriter.h"
#include "export/pdf/PdfFonts.h"
#include "export/pdf/PdfImages.h"
#include "export/pdf/PdfOptionalContent.h"
#include "export/pdf/PdfRasterFile.h"
#include "export/pdf/PdfShading.h"
#include "export/pdf/PdfTrueTypeFontData.h"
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
std::string writePngWithAlpha();
std::string writeJpeg();
}  // namespace pdftest

namespace {

struct BuiltFile
{
  std::string bytes, path;
  bool trueType = false, shx = false;
};

// Two-byte codes reach the file high byte first: each code is stored swapped, no byte-order mark.
PDFTextStringPtr cidText(PDFDocument& doc, const std::u16string& text)
{
  OdString swapped;
  for (char16_t c : text) swapped += OdChar(char16_t((c >> 8) | (c << 8)));
  PDFTextStringPtr s = PDFTextString::createObject(&doc, false, swapped);
  s->setByteOrderMark(false);
  return s;
}

void drawPage1(PDFDocument& doc, PDFContentStream* c, OdGiTextStyle& ttStyle, OdGiTextStyle& shxStyle,
               PDFFontOptimizer& fonts, PDFType3Optimizer& type3, BuiltFile& built)
{
  c->beginMarkedContent(PDFName::createObject(&doc, false, "OC").get(),
                        PDFName::createObject(&doc, false, createOptionalContentGroup(OdString(u"Walls"), doc, true).c_str()).get());
  c->setStrokeRGB(0, 0, 1);
  c->setLineWidth(2);
  c->moveTo(50, 50);
  c->lineTo(300, 50);
  c->lineTo(300, 200);
  c->closePath();
  c->stroke();
  pdfWriteArc(c, OdGeCircArc2d(OdGePoint2d(400, 400), 60), false);
  pdfWriteArc(c, OdGeEllipArc2d(OdGePoint2d(200, 500), OdGeVector2d(1, 1), OdGeVector2d(-1, 1), 80, 30, 0, 2.5), false);
  c->stroke();
  c->endMarkedContent();
  c->beginMarkedContent(PDFName::createObject(&doc, false, "OC").get(),
                        PDFName::createObject(&doc, false, createOptionalContentGroup(OdString(u"Text"), doc, false).c_str()).get());
  if (built.trueType) {
    PDFFontPtr font;
    const OdAnsiString name = createType0TrueTypeFont(doc, ttStyle, true, font);
    c->setFillRGB(0, 0, 0);
    c->beginText();
    c->setFont(PDFName::createObject(&doc, false, name.c_str()).get(), 24);
    c->setTextMatrix(1, 0, 0, 1, 72, 700);
    const std::u16string text = u"Hello PDF";
    c->showText(cidText(doc, text).get());
    c->endText();
    OdArray<OdUInt16> codes;
    for (char16_t ch : text) codes.append(OdUInt16(ch));
    fonts.registerCodes(font.get(), codes);
  }
  if (built.shx) {
    OdAnsiString run, name;
    for (char16_t ch : std::u16string(u"ABC")) {
      PDFType3FontPtr font;
      type3.findFont(doc, shxStyle, OdUInt16(ch), font, name);
      OdAnsiString code;
      type3.registerGlyph(shxStyle, font.get(), OdUInt16(ch), code, false);
      run += code;
    }
    c->setLineWidth(0.1);
    c->beginText();
    c->setFont(PDFName::createObject(&doc, false, name.c_str()).get(), 30);
    c->setTextMatrix(1, 0, 0, 1, 72, 600);
    PDFTextStringPtr codes = PDFTextString::createObject(&doc, false, OdAnsiString(run.c_str()));
    c->setTextRenderMode(1);
    c->showText(codes.get());
    c->endText();
  }
  c->endMarkedContent();
}

void drawPage2(PDFDocument& doc, PDFContentStream* c)
{
  const std::string files[2] = {pdftest::writeJpeg(), pdftest::writePngWithAlpha()};
  for (int i = 0; i < 2; ++i) {
    OdGiRasterImagePtr raster;
    ASSERT_EQ(pdfReadRasterFile(files[i].c_str(), raster), eOk);
    PDFImagePtr image = createImageXObject(doc.sharedResources(), false);
    writeImage(raster.get(), image.get(), false, 50, 50, 0, 0, doc, 0xFFFFFF);
    c->saveState();
    c->concatMatrix(160, 0, 0, 80, 50 + 200 * i, 500);
    c->paintXObject(static_cast<PDFName*>(image->dictionary()->findItem("Name")));
    c->restoreState();
  }
  const OdGePoint3d points[3] = {{50, 50, 0}, {250, 50, 0}, {150, 300, 0}};
  const OdInt32 faces[4] = {3, 0, 1, 2};
  const OdUInt32 colors[3] = {0xFF0000, 0x00FF00, 0x0000FF};
  paintGouraudTriangles(doc, c, points, 4, faces, colors);
}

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
    built.trueType = ttStyle.getFont() != nullptr;
  }
  if (OdSmartPtr<OdFont> shx = pdftest::openShxFile(mc_data_path("shx/kst32b.shx"))) {
    shxStyle.setFileName(OdString(u"kst32b.shx"));
    shxStyle.setFont(shx.get());
    shxStyle.setShxFont(true);
    built.shx = true;
  }
  PDFDocument doc;
  pdftest::buildSkeleton(doc, {{595, 842}, {595, 842}});
  PDFFontOptimizer fonts;
  PDFType3Optimizer type3;
  drawPage1(doc, pdftest::pageContents(doc, 0), ttStyle, shxStyle, fonts, type3, built);
  drawPage2(doc, pdftest::pageContents(doc, 1));
  fonts.finish();
  type3.completeFonts();
  built.bytes = pdftest::writeToBytes(doc, 14);
  built.path = pdftest::writeTempFile("document.pdf", built.bytes);
  return built;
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
  if (built.trueType || built.shx) EXPECT_TRUE(textSeen);
  if (!built.trueType) GTEST_SKIP() << "no TrueType face installed: the document has no TrueType text";
  if (!built.shx) GTEST_SKIP() << "shx/kst32b.shx is not there: the document has no SHX text";
}

TEST(PdfExportDocument, QpdfFindsNoErrors)
{
  const BuiltFile& built = builtFile();
  RUN_READER(qpdf, "--check '" + built.path + "'", report);
  EXPECT_EQ(qpdfStatus, 0) << report;
  EXPECT_NE(report.find("No syntax or stream encoding errors"), std::string::npos) << report;
}

TEST(PdfExportDocument, PdftotextFindsTheText)
{
  const BuiltFile& built = builtFile();
  RUN_READER(pdftotext, "'" + built.path + "' -", text);
  EXPECT_EQ(pdftotextStatus, 0) << text;
  if (built.trueType) EXPECT_NE(text.find("Hello PDF"), std::string::npos) << text;
  if (built.shx) EXPECT_NE(text.find("ABC"), std::string::npos) << text;
}

TEST(PdfExportDocument, PdffontsListsTheFonts)
{
  const BuiltFile& built = builtFile();
  RUN_READER(pdffonts, "'" + built.path + "'", fonts);
  EXPECT_EQ(pdffontsStatus, 0) << fonts;
  if (built.trueType) EXPECT_NE(fonts.find("CID TrueType"), std::string::npos) << fonts;
  if (built.shx) EXPECT_NE(fonts.find("Type 3"), std::string::npos) << fonts;
}

TEST(PdfExportDocument, PdfimagesAndPdfinfo)
{
  const BuiltFile& built = builtFile();
  RUN_READER(pdfimages, "-list '" + built.path + "'", images);
  EXPECT_EQ(pdfimagesStatus, 0) << images;
  EXPECT_NE(images.find(" image "), std::string::npos) << images;
  EXPECT_NE(images.find("stencil"), std::string::npos) << images;
  RUN_READER(pdfinfo, "'" + built.path + "'", info);
  EXPECT_EQ(pdfinfoStatus, 0) << info;
  EXPECT_NE(info.find("Pages:          2"), std::string::npos) << info;
  EXPECT_NE(info.find("PDF version:    1.4"), std::string::npos) << info;
}
