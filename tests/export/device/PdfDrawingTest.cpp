// A small drawing drawn through the PDF device into a page: lines, circles, arcs, a polyline,
// colours, line weights, layers as optional content and text in an SHX and a TrueType style.
// The written file is read back by qpdf (structure), pdftotext (the strings), pdffonts and
// pdftoppm (it renders, with ink where the geometry lies); each check skips when its tool is
// missing.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPolyline.h"
#include "database/entities/clip/OdDbSpatialFilter.h"
#include "database/hatches/OdDbHatch.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbText.h"
#include "export/pdf/PDF2dExportDevice.h"
#include "export/pdf/PdfExportImpl.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "graphics/gsdb/OdGsLayoutHelper.h"
#include "graphics/gi/OdPsPlotStyleData.h"
#include "platform/fonts/FontFiles.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/export/PdfTestSupport.h"

using namespace RI_ZAZ;

namespace {

class PageDevice : public PDF2dExportDevice
{
public:
  using PDF2dExportDevice::setContentSink;
};

// A plot through a colour-dependent plot style table: index 1 plots green at 1 mm, index 2 its
// own colour screened to half, index 3 red turned grey, index 7 palette white (the background)
// and so black.
class StyledPlotContext : public OdGiContextForDbDatabase
{
public:
  OdInt32 plotStyleKind() const override { return 1; }
  bool plotGeneration() const override { return true; }
  void colorPlotStyleData(OdInt32 index, OdPsPlotStyleData& data) const override
  {
    if (index == 1) data.color = 0xC200FF00, data.lineweight = 1.0;
    if (index == 2) data.screening = 50;
    if (index == 3) data.color = 0xC2FF0000, data.flags = OdPsPlotStyleData::kGrayscale;
    if (index == 7) data.color = 0xC30000FF;  // index 255
  }
};

class PdfDrawing : public ::testing::Test
{
protected:
  FrontEndKit m_kit;
  OdDbDatabasePtr m_db;
  OdMemoryStreamPtr m_out;
  CPdfExportImpl m_exporter;
  std::string m_trueTypeFile;   // an installed TrueType font, or empty
  OdUInt32 m_background = 0xFFFFFF;
  OdGePoint2d m_viewportMax = OdGePoint2d(1, 1);
  bool m_shaded = false;   // the view shaded, rendered by a bitmap device as the raster device
  bool m_plotStyles = false;  // drawn as a plot through StyledPlotContext, on a white palette background
  bool m_repeatsAsForms = true;  // shapes drawn again are forms
  int m_pageWidth = 842, m_pageHeight = 595;  // the page in points (A4 landscape)

  void SetUp() override
  {
    m_kit.host().meter().setQuiet(true);
    m_db = m_kit.host().createDatabase(true, 1);
    m_out = OdMemoryStream::createNew(2048);
  }
  OdDbBlockTableRecordPtr modelSpace()
  {
    return OdDbBlockTableRecord::castFrom(m_db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  }
  OdDbObjectId addLayer(const char16_t* name)
  {
    OdDbLayerTablePtr table = OdDbLayerTable::castFrom(m_db->getLayerTableId().openObject(OdDbObject::kForWrite).get());
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(OdString(name));
    return table->add(layer.get());
  }
  OdDbObjectId addTrueTypeStyle()
  {
    OdDbTextStyleTablePtr table =
        OdDbTextStyleTable::castFrom(m_db->getTextStyleTableId().openObject(OdDbObject::kForWrite).get());
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setName(OdString(u"Sans"));
    OdString typeface;
    m_trueTypeFile = pdftest::installedTrueTypeFile(typeface);
    style->setFileName(from_utf8(m_trueTypeFile));
    return table->add(style.get());
  }
  // The drawing: a frame, a circle, an arc, a red thick line on layer "Walls", an SHX text and
  // an MText, and a TrueType text on layer "Notes".
  void buildDrawing()
  {
    const OdDbObjectId walls = addLayer(u"Walls"), notes = addLayer(u"Notes");
    const OdDbObjectId sans = addTrueTypeStyle();
    OdDbBlockTableRecordPtr space = modelSpace();
    OdDbPolylinePtr frame = OdDbPolyline::createObject();
    const OdGePoint2d corners[4] = {OdGePoint2d(0, 0), OdGePoint2d(200, 0), OdGePoint2d(200, 100), OdGePoint2d(0, 100)};
    for (unsigned i = 0; i < 4; ++i) frame->addVertexAt(i, corners[i]);
    frame->setClosed(true);
    space->appendEntity(frame.get());
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(OdGePoint3d(50, 50, 0));
    circle->setRadius(20);
    space->appendEntity(circle.get());
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setCenter(OdGePoint3d(150, 50, 0));
    arc->setRadius(15);
    arc->setStartAngle(0.0);
    arc->setEndAngle(3.0);
    space->appendEntity(arc.get());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(10, 10, 0));
    line->setEndPoint(OdGePoint3d(190, 90, 0));
    line->setColorIndex(1);
    line->setLineWeight(50);
    line->setLayer(walls);
    space->appendEntity(line.get());
    OdDbTextPtr text = OdDbText::createObject();
    text->setPosition(OdGePoint3d(20, 80, 0));
    text->setHeight(5);
    text->setTextString(OdString(u"SHAPE TEXT"));
    space->appendEntity(text.get());
    OdDbMTextPtr mtext = OdDbMText::createObject();
    mtext->setLocation(OdGePoint3d(20, 30, 0));
    mtext->setTextHeight(4);
    mtext->setContents(OdString(u"MULTI LINE"));
    space->appendEntity(mtext.get());
    OdDbTextPtr trueType = OdDbText::createObject();
    trueType->setPosition(OdGePoint3d(100, 20, 0));
    trueType->setHeight(6);
    trueType->setTextStyle(sans);
    trueType->setTextString(OdString(u"TRUETYPE WORDS"));
    trueType->setLayer(notes);
    space->appendEntity(trueType.get());
  }
  // Draws model space onto one A4 landscape page and writes the file.
  std::string exportPage(OdUInt32 flags, OdInt32 version = 14)
  {
    PdfExportOptions options;
    options.database = m_db.get();
    options.output = m_out;
    options.version = version;
    options.pages.append(PdfPage{OdString(u"Model"), PdfPageSetup()});
    options.flags = flags;
    EXPECT_EQ(kPdfOk, m_exporter.initialize(options));
    PDFDocument& document = m_exporter.document();
    pdftest::buildSkeleton(document, {{double(m_pageWidth), double(m_pageHeight)}});
    {
      OdStaticRxObject<OdGiContextForDbDatabase> plain;
      OdStaticRxObject<StyledPlotContext> styled;
      OdGiContextForDbDatabase& context = m_plotStyles ? static_cast<OdGiContextForDbDatabase&>(styled) : plain;
      context.setDatabase(m_db.get());
      auto device = OdRxObjectImpl<PageDevice>::createObject();
      device->attachExporter(&m_exporter);
      device->setRepeatsAsForms(m_repeatsAsForms);
      OdGsDevicePtr layout = odGsSetupActiveLayoutViews(device.get(), &context);
      EXPECT_GT(layout->numViews(), 0);
      OdGsView* view = layout->viewAt(0);
      view->setViewport(OdGePoint2d(0, 0), m_viewportMax);
      layout->onSize(OdGsDeviceRect(0, 0, m_pageWidth, m_pageHeight));
      view->setView(OdGePoint3d(100, 50, 1), OdGePoint3d(100, 50, 0), OdGeVector3d::kYAxis, 220, 110);
      OdUInt32 palette[256];
      for (OdUInt32 i = 0; i < 256; ++i) palette[i] = i | i << 8 | i << 16;
      palette[1] = 0x0000FF;
      if (m_plotStyles) palette[0] = 0xFFFFFF;
      layout->setLogicalPalette(palette, 256);
      layout->setBackgroundColor(m_background);
      OdGsDevicePtr rasterLayout;
      if (m_shaded) {
        OdGsDevicePtr bitmap = OdGsDevice::castFrom(m_kit.host().gsBitmapDevice().get());
        if (bitmap.isNull()) return std::string();
        rasterLayout = odGsSetupActiveLayoutViews(bitmap.get(), &context);
        rasterLayout->setLogicalPalette(palette, 256);
        rasterLayout->setBackgroundColor(m_background);
        OdGsView* shaded = rasterLayout->viewAt(0);
        shaded->setViewport(OdGePoint2d(0, 0), m_viewportMax);
        shaded->setView(view->position(), view->target(), view->upVector(), view->fieldWidth(), view->fieldHeight());
        shaded->setMode(kGouraudShaded);
        view->setMode(kGouraudShaded);
        device->setRasterDevice(rasterLayout.get());
      }
      device->setContentSink(pdftest::pageContents(document, 0));
      layout->update();
      device->setContentSink(nullptr);
    }
    m_exporter.fontOptimizer().finish();
    m_exporter.type3Optimizer().completeFonts();
    return pdftest::writeToBytes(document, OdUInt32(version));
  }
  // A solid red triangle with its right angle at (110, 10), 80 wide and 30 high, in model space
  // or, with its right angle at its origin, in a block of its own.
  // The RGB rows of the page's first image, as the written file holds them.
  struct GradientImage
  {
    int width = 0, height = 0;
    std::string rgb;
    int at(double fx, double fy, int channel) const
    {
      return int(OdUInt8(rgb[(size_t(fy * height) * width + size_t(fx * width)) * 3 + channel]));
    }
  };
  // A linear gradient hatch, red on the left to blue on the right, over x from left to right
  // and y from 10 to 90, exported; the image's rows are empty when they are not found.
  void exportGradientHatch(double left, double right, std::string& bytes, GradientImage& image)
  {
    OdDbHatchPtr hatch = OdDbHatch::createObject();
    hatch->setHatchObjectType(OdDbHatch::kGradientObject);
    hatch->setGradient(OdDbHatch::kPreDefinedGradient, OdString(u"LINEAR"));
    OdCmColor colors[2];
    colors[0].setRGB(255, 0, 0);
    colors[1].setRGB(0, 0, 255);
    const double values[2] = {0.0, 1.0};
    hatch->setGradientColors(2, colors, values);
    OdArray<OdGePoint2d> corners;
    for (const OdGePoint2d& p :
         {OdGePoint2d(left, 10), OdGePoint2d(right, 10), OdGePoint2d(right, 90), OdGePoint2d(left, 90)})
      corners.append(p);
    OdArray<double> bulges;
    bulges.resize(4, 0.0);
    ASSERT_EQ(eOk, hatch->appendLoop(OdDbHatch::kExternal | OdDbHatch::kPolyline, corners, bulges));
    modelSpace()->appendEntity(hatch.get());
    bytes = exportPage(0);
    EXPECT_EQ("", pdftest::checkStructure(bytes));
    PDFStream* stream = static_cast<PDFStream*>(m_exporter.document().sharedResources()->xObjects()->findItem("IM0"));
    ASSERT_TRUE(stream && stream->isKindOf(kPDFStream));
    image.width = static_cast<PDFInteger*>(stream->dictionary()->findItem("Width"))->value();
    image.height = static_cast<PDFInteger*>(stream->dictionary()->findItem("Height"))->value();
    // The written file holds the image's rows compressed: the stream of their size.
    for (const std::string& rows : pdftest::inflatedStreams(bytes))
      if (rows.size() == size_t(image.width) * image.height * 3) image.rgb = rows;
  }
  void addHatch(OdDbBlockTableRecord* owner = nullptr, const OdGePoint2d& corner = OdGePoint2d(110, 10))
  {
    OdDbHatchPtr hatch = OdDbHatch::createObject();
    hatch->setPattern(OdDbHatch::kPreDefined, OdString(u"SOLID"));
    OdArray<OdGePoint2d> corners;
    corners.append(corner);
    corners.append(corner + OdGeVector2d(80, 0));
    corners.append(corner + OdGeVector2d(0, 30));
    OdArray<double> bulges;
    bulges.resize(3, 0.0);
    EXPECT_EQ(eOk, hatch->appendLoop(OdDbHatch::kExternal | OdDbHatch::kPolyline, corners, bulges));
    hatch->setColorIndex(1);
    if (owner)
      owner->appendEntity(hatch.get());
    else
      modelSpace()->appendEntity(hatch.get());
  }
  // The page rendered in grey at 36 pixels an inch, and the grey at a point of the drawing.
  struct Picture
  {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    // The view maps the drawing's centre (100, 50) to the page's centre, 842 / 220 points a unit.
    int at(double x, double y) const
    {
      const double scale = 842.0 / 220.0;
      const int column = int((421.0 + (x - 100.0) * scale) * width / 842.0);
      const int row = int((297.5 - (y - 50.0) * scale) * height / 595.0);
      return pixels[size_t(row) * width + size_t(column)];
    }
  };
  bool render(const std::string& bytes, Picture& picture, const char* name, int pixelsPerInch = 36)
  {
    const std::string file = pdftest::writeTempFile(name, bytes);
    int status = 0;
    tool("pdftoppm", "-r " + std::to_string(pixelsPerInch) + " -gray " + file + " " + file, status);
    if (status != 0) return false;
    return pdftest::readGrayImage(file + "-1.pgm", picture.width, picture.height, picture.pixels);
  }
  // The page exported with repeated shapes as forms and with every one drawn in place, the
  // first as qpdf writes it plainly (streams inflated, no object streams) and checked by qpdf;
  // false when qpdf is not installed.
  bool exportWithAndWithoutForms(OdUInt32 flags, std::string& forms, std::string& inPlace, std::string& plain)
  {
    m_repeatsAsForms = true;
    forms = exportPage(flags);
    m_repeatsAsForms = false;
    inPlace = exportPage(flags);
    m_repeatsAsForms = true;
    EXPECT_EQ("", pdftest::checkStructure(forms));
    const std::string file = pdftest::writeTempFile("forms.pdf", forms);
    int status = 0;
    plain = tool("qpdf", "--qdf --object-streams=disable " + file + " -", status);
    if (status == -2) return false;
    EXPECT_EQ(0, status);
    const std::string check = tool("qpdf", "--check " + file, status);
    EXPECT_EQ(0, status) << check;
    const std::string inPlaceFile = pdftest::writeTempFile("inplace.pdf", inPlace);
    const std::string inPlacePlain = tool("qpdf", "--qdf --object-streams=disable " + inPlaceFile + " -", status);
    EXPECT_EQ(std::string::npos, inPlacePlain.find("/Subtype /Form")) << "drawn in place, no form";
    return true;
  }
  static size_t countMatches(const std::string& text, const char* pattern)
  {
    const std::regex expression(pattern);
    return size_t(std::distance(std::sregex_iterator(text.begin(), text.end(), expression), std::sregex_iterator()));
  }
  // The two pages rendered in grey at 150 pixels an inch show ink (over 2,000 pixels darker
  // than half) and no pixel that differs by more than 8 of 255.
  void expectSamePages(const std::string& first, const std::string& second)
  {
    Picture one, two;
    ASSERT_TRUE(render(first, one, "compare-first.pdf", 150));
    ASSERT_TRUE(render(second, two, "compare-second.pdf", 150));
    ASSERT_EQ(one.pixels.size(), two.pixels.size());
    size_t differing = 0, ink = 0;
    for (size_t i = 0; i < one.pixels.size(); ++i) {
      ink += two.pixels[i] < 128 ? 1 : 0;
      differing += std::abs(int(one.pixels[i]) - int(two.pixels[i])) > 8 ? 1 : 0;
    }
    EXPECT_GT(ink, 2000u) << "the page is drawn";
    EXPECT_EQ(0u, differing) << "pixels that differ by more than 8 of 255";
  }
  static std::string tool(const char* name, const std::string& arguments, int& status)
  {
    const std::string path = pdftest::findTool(name);
    if (path.empty()) {
      status = -2;
      return std::string();
    }
    return pdftest::runCommand(path + " " + arguments, status);
  }
};

TEST_F(PdfDrawing, ReadersFindTheGeometryAndTheText)
{
  buildDrawing();
  const std::string bytes = exportPage(PdfExportOptions::embedTrueTypeFonts | PdfExportOptions::joinPolylines);
  EXPECT_EQ("", pdftest::checkStructure(bytes));
  const std::string file = pdftest::writeTempFile("drawing.pdf", bytes);
  std::string contents;
  for (const std::string& s : pdftest::inflatedStreams(bytes)) contents += s;
  EXPECT_NE(std::string::npos, contents.find(" re\r\n")) << "the frame";
  EXPECT_NE(std::string::npos, contents.find(" c\r\n")) << "Bezier curves";
  EXPECT_NE(std::string::npos, contents.find("/DWGPalette cs")) << "palette colours";
  EXPECT_NE(std::string::npos, contents.find("1.417323 w")) << "0.5 mm";
  // "SHAPE TEXT" is one run of ten codes of one Type3 font.
  EXPECT_TRUE(std::regex_search(contents, std::regex("/T3[A-Za-z0-9]+ [0-9.]+ Tf\r\n\\((\\\\[0-7]{3}){10}\\) Tj"))) << "one run";

  int status = 0;
  const std::string check = tool("qpdf", "--check " + file, status);
  if (status == -2) GTEST_SKIP() << "qpdf is not installed";
  EXPECT_EQ(0, status) << check;
  const std::string text = tool("pdftotext", file + " -", status);
  if (status == -2) GTEST_SKIP() << "pdftotext is not installed";
  EXPECT_EQ(0, status);
  EXPECT_NE(std::string::npos, text.find("SHAPE TEXT")) << text;
  EXPECT_NE(std::string::npos, text.find("MULTI LINE")) << text;
  EXPECT_NE(std::string::npos, text.find("TRUETYPE WORDS")) << text;
  const std::string fonts = tool("pdffonts", file, status);
  if (status == -2) GTEST_SKIP() << "pdffonts is not installed";
  EXPECT_NE(std::string::npos, fonts.find("Type 3")) << fonts;
  // The shape-font text's Type3 font is listed under its shape font's name, not as "[none]".
  EXPECT_TRUE(std::regex_search(fonts, std::regex("\\ntxt +Type 3 "))) << fonts;
  if (m_trueTypeFile.empty()) GTEST_SKIP() << "no TrueType font installed";
  EXPECT_TRUE(std::regex_search(fonts, std::regex("CID TrueType +Identity-H +yes"))) << "embedded: " << fonts;
}

// An embedded TrueType font holds only the glyphs the page shows: its program is a small part of
// the font file, its names carry a subset tag, the text is still found, and it still draws.
TEST_F(PdfDrawing, AnEmbeddedTrueTypeFontIsASubsetThatStillShowsItsText)
{
  buildDrawing();
  if (m_trueTypeFile.empty()) GTEST_SKIP() << "no TrueType font installed";
  const std::string bytes = exportPage(PdfExportOptions::embedTrueTypeFonts);
  EXPECT_EQ("", pdftest::checkStructure(bytes));
  const size_t fontFile = bytes.find("/FontFile2 ");
  ASSERT_NE(fontFile, std::string::npos);
  const std::string program = pdftest::objectText(bytes, std::atoi(bytes.c_str() + fontFile + 11));
  const long length = std::atol(program.c_str() + program.find("/Length ") + 8);
  std::ifstream font(m_trueTypeFile, std::ios::binary | std::ios::ate);
  ASSERT_TRUE(font.good());
  const long fontSize = long(font.tellg());
  EXPECT_GT(length, 0);
  EXPECT_LT(length * 10, fontSize) << "the subset of 11 letters is under a tenth of the font";
  EXPECT_TRUE(std::regex_search(bytes, std::regex("/BaseFont /[A-Z]{6}\\+[A-Za-z]"))) << "tagged name";

  const std::string file = pdftest::writeTempFile("subset.pdf", bytes);
  int status = 0;
  const std::string check = tool("qpdf", "--check " + file, status);
  if (status == -2) GTEST_SKIP() << "qpdf is not installed";
  EXPECT_EQ(0, status) << check;
  const std::string fonts = tool("pdffonts", file, status);
  if (status == -2) GTEST_SKIP() << "pdffonts is not installed";
  EXPECT_TRUE(std::regex_search(fonts, std::regex("\\n[A-Z]{6}\\+\\S+ +CID TrueType +Identity-H +yes +yes +yes"))) << fonts;
  const std::string text = tool("pdftotext", file + " -", status);
  EXPECT_EQ(0, status);
  EXPECT_NE(std::string::npos, text.find("TRUETYPE WORDS")) << text;
  // The glyphs draw: ink on the text's baseline row, and the renderer has nothing to say.
  const std::string said = tool("pdftoppm", "-r 36 -gray " + file + " " + file, status);
  ASSERT_EQ(0, status);
  EXPECT_EQ("", said);
  Picture picture;
  ASSERT_TRUE(render(bytes, picture, "subset-render.pdf"));
  int ink = 0;
  for (double x = 100; x < 150; x += 0.5) ink += picture.at(x, 22) < 160 ? 1 : 0;
  EXPECT_GT(ink, 5) << "the TrueType letters leave ink";
}

// A TrueType text whose face lacks its Chinese characters (DejaVu Sans) is drawn as the glyphs
// of a face that has them; an invisible run of the text (rendering mode 3) keeps it searchable,
// with its Latin letters and its ideographs, whether the face is embedded or not.
TEST_F(PdfDrawing, ATextDrawnInAnotherFaceKeepsItsSearchableText)
{
  OdDbTextPtr text = OdDbText::createObject();
  text->setPosition(OdGePoint3d(20, 40, 0));
  text->setHeight(8);
  text->setTextStyle(addTrueTypeStyle());
  text->setTextString(OdString(u"AB\\U+4E2D\\U+6587"));
  modelSpace()->appendEntity(text.get());
  if (m_trueTypeFile.empty()) GTEST_SKIP() << "no TrueType font installed";
  std::u16string cjk;
  if (!platform::findTrueTypeFontFile(u"WenQuanYi Micro Hei", cjk)) GTEST_SKIP() << "no face with CJK characters installed";
  for (const OdUInt32 flags : {OdUInt32(PdfExportOptions::embedTrueTypeFonts), OdUInt32(0)}) {
    SCOPED_TRACE(flags ? "embedded" : "not embedded");
    m_out = OdMemoryStream::createNew(2048);
    const std::string bytes = exportPage(flags);
    EXPECT_EQ("", pdftest::checkStructure(bytes));
    std::string contents;
    for (const std::string& s : pdftest::inflatedStreams(bytes)) contents += s;
    const size_t hidden = contents.find("3 Tr\r\n");
    ASSERT_NE(std::string::npos, hidden) << "an invisible run";
    EXPECT_NE(std::string::npos, contents.find(" Tj\r\n", hidden)) << "the run shows the text";
    EXPECT_NE(std::string::npos, contents.find("0 Tr\r\n", hidden)) << "the mode set back";
    // The glyphs are drawn as filled outlines after the run.
    EXPECT_NE(std::string::npos, contents.find("\r\nf*\r\n", hidden)) << contents.substr(hidden, 400);
    const std::string file = pdftest::writeTempFile(flags ? "cjk-embedded.pdf" : "cjk.pdf", bytes);
    int status = 0;
    const std::string found = tool("pdftotext", file + " -", status);
    if (status == -2) GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_EQ(0, status);
    EXPECT_NE(std::string::npos, found.find("AB\xE4\xB8\xAD\xE6\x96\x87")) << found;
  }
}

// The plot style of each colour index decides the colour and lineweight on the page.
TEST_F(PdfDrawing, APlotStyleTableSetsColourLineweightAndScreening)
{
  buildDrawing();
  for (OdInt16 index : {2, 3}) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(10, 60 + index, 0));
    line->setEndPoint(OdGePoint3d(90, 60 + index, 0));
    line->setColorIndex(index);
    modelSpace()->appendEntity(line.get());
  }
  m_plotStyles = true;
  const std::string bytes = exportPage(0);
  std::string contents;
  for (const std::string& s : pdftest::inflatedStreams(bytes)) contents += s;
  const struct
  {
    const char* what;
    const char* operators;
  } cases[] = {
      {"index 1: green at 1 mm", "0 1 0 RG\r\n0 1 0 rg\r\n"},
      {"index 1: 1 mm", "2.834646 w"},
      {"index 2: palette 2 screened half over white", "0.505882 0.505882 0.505882 RG"},
      {"index 3: red as its grey", "0.298039 0.298039 0.298039 RG"},
      {"index 7: the background's colour inverted", "0 0 0 RG"},
  };
  for (const auto& c : cases) EXPECT_NE(std::string::npos, contents.find(c.operators)) << c.what;
  EXPECT_EQ(std::string::npos, contents.find("/DWGPalette cs")) << "every styled colour is a true colour";
}

TEST_F(PdfDrawing, ThePageRendersWithInkOnTheGeometry)
{
  buildDrawing();
  const std::string file = pdftest::writeTempFile("render.pdf", exportPage(0));
  int status = 0;
  tool("pdftoppm", "-r 36 -gray " + file + " " + file, status);
  if (status == -2) GTEST_SKIP() << "pdftoppm is not installed";
  ASSERT_EQ(0, status);
  std::ifstream in(file + "-1.pgm", std::ios::binary);
  ASSERT_TRUE(in.good());
  std::string magic;
  int width = 0, height = 0, maxValue = 0;
  in >> magic >> width >> height >> maxValue;
  in.get();
  std::vector<unsigned char> pixels(size_t(width) * size_t(height));
  in.read(reinterpret_cast<char*>(pixels.data()), std::streamsize(pixels.size()));
  ASSERT_EQ("P5", magic);
  size_t ink = 0;
  for (unsigned char p : pixels) ink += p < 128 ? 1 : 0;
  EXPECT_GT(ink, size_t(200));
  // The view maps the drawing's centre (100, 50) to the page's centre: the circle's left edge
  // at x 30 lies at 842 / 2 - 70 * 842 / 220 points, on the page's middle row.
  const int row = height / 2, column = int((421.0 - 70.0 * 842.0 / 220.0) * width / 842.0);
  bool found = false;
  for (int dx = -2; dx <= 2; ++dx)
    if (pixels[size_t(row) * width + size_t(column + dx)] < 128) found = true;
  EXPECT_TRUE(found) << "no ink at the circle's left edge";
}

TEST_F(PdfDrawing, LayersBecomeOptionalContentGroups)
{
  buildDrawing();
  const std::string bytes = exportPage(PdfExportOptions::exportLayers, 15);
  EXPECT_EQ("", pdftest::checkStructure(bytes));
  std::string contents;
  for (const std::string& s : pdftest::inflatedStreams(bytes)) contents += s;
  size_t opened = 0, closed = 0;
  for (size_t at = contents.find(" BDC\r\n"); at != std::string::npos; at = contents.find(" BDC\r\n", at + 1)) ++opened;
  for (size_t at = contents.find("EMC\r\n"); at != std::string::npos; at = contents.find("EMC\r\n", at + 1)) ++closed;
  EXPECT_GE(opened, 3u) << "layers 0, Walls and Notes";
  EXPECT_EQ(opened, closed);
  EXPECT_NE(std::string::npos, bytes.find("(Walls)"));
  EXPECT_NE(std::string::npos, bytes.find("(Notes)"));
  int status = 0;
  const std::string check = tool("qpdf", "--check " + pdftest::writeTempFile("layers.pdf", bytes), status);
  if (status == -2) GTEST_SKIP() << "qpdf is not installed";
  EXPECT_EQ(0, status) << check;
}

TEST_F(PdfDrawing, TextAsGeometryIsDrawnThroughTheFontsAndIsNoText)
{
  buildDrawing();
  const std::string bytes =
      exportPage(PdfExportOptions::shxTextAsGeometry | PdfExportOptions::trueTypeTextAsGeometry);
  std::string contents;
  for (const std::string& s : pdftest::inflatedStreams(bytes)) contents += s;
  EXPECT_EQ(std::string::npos, contents.find("BT\r\n"));
  // The strokes of the characters: many more paths than the six entities without their text.
  size_t paths = 0;
  for (size_t at = contents.find(" m\r\n"); at != std::string::npos; at = contents.find(" m\r\n", at + 1)) ++paths;
  EXPECT_GT(paths, 40u);
  // Each glyph of "TRUETYPE WORDS" is one path of its contours filled even-odd, written once
  // as a form (ten of them: T, E and R come twice) and drawn at each of its 13 places.
  if (!m_trueTypeFile.empty()) {
    // (The shape-font glyphs are forms of their own, named SG.)
    size_t glyphs = 0, placed = 0;
    for (size_t at = contents.find("\r\nf*\r\n"); at != std::string::npos; at = contents.find("\r\nf*\r\n", at + 1))
      ++glyphs;
    const std::regex trueTypePlace("/GL[0-9]+ Do\r\nQ\r\n"), trueTypeForm("/GL[0-9]+ [0-9]+ 0 R");
    placed = size_t(std::distance(std::sregex_iterator(contents.begin(), contents.end(), trueTypePlace),
                                  std::sregex_iterator()));
    EXPECT_EQ(10u, glyphs) << contents;
    EXPECT_EQ(13u, placed) << contents;
    const size_t forms =
        size_t(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), trueTypeForm), std::sregex_iterator()));
    EXPECT_EQ(10u, forms);
  }
  int status = 0;
  const std::string text = tool("pdftotext", pdftest::writeTempFile("geometry.pdf", bytes) + " -", status);
  if (status == -2) GTEST_SKIP() << "pdftotext is not installed";
  EXPECT_EQ(std::string::npos, text.find("SHAPE"));
}

// The page's path operators, counted in its inflated content streams.
struct PathOperators
{
  size_t lines = 0, curves = 0;
  explicit PathOperators(const std::string& bytes)
  {
    for (const std::string& s : pdftest::inflatedStreams(bytes)) {
      for (size_t at = s.find(" l\r\n"); at != std::string::npos; at = s.find(" l\r\n", at + 1)) ++lines;
      for (size_t at = s.find(" c\r\n"); at != std::string::npos; at = s.find(" c\r\n", at + 1)) ++curves;
    }
  }
};

TEST_F(PdfDrawing, TrueTypeGlyphsAsGeometryAreCurvesInkedWhereTheEmbeddedFontInks)
{
  buildDrawing();
  if (m_trueTypeFile.empty()) GTEST_SKIP() << "no TrueType font installed: the drawing has no TrueType text";
  // The same page twice, its TrueType text once as the embedded font's text and once as
  // geometry (the shape-font text is geometry both times).
  const std::string asText = exportPage(PdfExportOptions::shxTextAsGeometry | PdfExportOptions::embedTrueTypeFonts);
  m_out = OdMemoryStream::createNew(2048);
  const std::string asGeometry =
      exportPage(PdfExportOptions::shxTextAsGeometry | PdfExportOptions::trueTypeTextAsGeometry);
  ASSERT_EQ("", pdftest::checkStructure(asGeometry));
  // The glyphs' quadratic pieces are written as cubic curves, not flattened into segments:
  // what the geometry page adds is mostly curves.
  const PathOperators text(asText), geometry(asGeometry);
  ASSERT_GE(geometry.curves, text.curves);
  ASSERT_GE(geometry.lines, text.lines);
  const size_t addedCurves = geometry.curves - text.curves, addedLines = geometry.lines - text.lines;
  EXPECT_GT(addedCurves, 60u);
  EXPECT_LT(addedLines, 2 * addedCurves) << "lines " << addedLines << ", curves " << addedCurves;
  // Both pages at 150 dpi without anti-aliasing: every inked pixel of one has ink within two
  // pixels in the other (the text object's size comes from the font's measures, which may
  // place its glyphs a pixel away from their outlines).
  const std::string args = "-r 150 -gray -aa no -aaVector no ";
  const std::string fileText = pdftest::writeTempFile("glyphs-text.pdf", asText);
  const std::string fileGeometry = pdftest::writeTempFile("glyphs-geometry.pdf", asGeometry);
  int status = 0;
  tool("pdftoppm", args + fileText + " " + fileText, status);
  if (status == -2) GTEST_SKIP() << "pdftoppm is not installed";
  ASSERT_EQ(0, status);
  tool("pdftoppm", args + fileGeometry + " " + fileGeometry, status);
  ASSERT_EQ(0, status);
  int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
  std::vector<unsigned char> a, b;
  ASSERT_TRUE(pdftest::readGrayImage(fileText + "-1.pgm", w1, h1, a));
  ASSERT_TRUE(pdftest::readGrayImage(fileGeometry + "-1.pgm", w2, h2, b));
  ASSERT_EQ(w1, w2);
  ASSERT_EQ(h1, h2);
  auto inkNear = [&](const std::vector<unsigned char>& image, int x, int y) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const int u = x + dx, v = y + dy;
        if (u >= 0 && v >= 0 && u < w1 && v < h1 && image[size_t(v) * w1 + size_t(u)] < 128) return true;
      }
    return false;
  };
  size_t ink = 0, strays = 0;
  for (int y = 0; y < h1; ++y)
    for (int x = 0; x < w1; ++x) {
      const bool inA = a[size_t(y) * w1 + size_t(x)] < 128, inB = b[size_t(y) * w1 + size_t(x)] < 128;
      ink += inB ? 1 : 0;
      if ((inA && !inkNear(b, x, y)) || (inB && !inkNear(a, x, y))) ++strays;
    }
  EXPECT_GT(ink, size_t(2000));
  EXPECT_EQ(0u, strays);
}

TEST_F(PdfDrawing, ADarkBackgroundIsPaintedOverThePageFirst)
{
  buildDrawing();
  m_background = 0x000000;
  std::string contents;
  for (const std::string& s : pdftest::inflatedStreams(exportPage(0))) contents += s;
  // Round caps and joins, then the page filled in black, then the clip.
  const size_t fill = contents.find("0 0 0 rg\r\n0 0 m\r\n842 0 l\r\n842 595 l\r\n0 595 l\r\nf\r\n");
  ASSERT_NE(std::string::npos, fill) << contents.substr(0, 400);
  const size_t clip = contents.find("W\r\nn\r\n");
  EXPECT_LT(contents.find("1 J\r\n1 j\r\n"), fill);
  EXPECT_LT(fill, clip) << "the background lies under everything, outside the clip";
}

TEST_F(PdfDrawing, AViewportReachingBeyondThePageIsAlsoClippedToThePage)
{
  // Within the page the view has one clip (see above); half again as large, a second one.
  buildDrawing();
  m_viewportMax = OdGePoint2d(1.5, 1.5);
  std::string contents;
  for (const std::string& s : pdftest::inflatedStreams(exportPage(0))) contents += s;
  const auto count = [&contents](const char* what) {
    size_t n = 0;
    for (size_t at = contents.find(what); at != std::string::npos; at = contents.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(2u, count("W\r\nn\r\n")) << contents.substr(0, 300);
  EXPECT_NE(std::string::npos, contents.find("0 0 m\r\n1263 0 l\r\n1263 893 l\r\n0 893 l\r\nh\r\nW\r\nn\r\nq\r\n0 0 m\r\n842 0 l\r\n"));
  EXPECT_EQ(count("q\r\n"), count("Q\r\n"));
}

TEST_F(PdfDrawing, HatchesArePlacedAsImagesThatPaintOnlyTheirShell)
{
  addHatch();
  const std::string bytes = exportPage(0);
  EXPECT_EQ("", pdftest::checkStructure(bytes));
  std::string contents;
  for (const std::string& s : pdftest::inflatedStreams(bytes)) contents += s;
  EXPECT_NE(std::string::npos, contents.find(" Do\r\n")) << "the hatch's image";
  EXPECT_NE(std::string::npos, bytes.find("/ImageMask true")) << "the mask of its empty pixels";
  EXPECT_EQ(std::string::npos, contents.find("\r\nf\r\n")) << "no filled polygon";
  Picture picture;
  if (pdftest::findTool("pdftoppm").empty()) GTEST_SKIP() << "pdftoppm is not installed";
  ASSERT_TRUE(render(bytes, picture, "hatch.pdf"));
  EXPECT_LT(picture.at(115, 15), 160) << "inside the triangle, near its right angle";
  EXPECT_LT(picture.at(140, 20), 160) << "inside the triangle";
  EXPECT_GT(picture.at(185, 35), 240) << "inside the triangle's box, outside the triangle";
  EXPECT_GT(picture.at(115, 45), 240) << "above the triangle";
}

// The view shows x from -10 to 210 and y from -5 to 105: a hatch beyond it is not rendered.
// The hatches of the corners are exported; the count of images the page places.
size_t imagesPlaced(const std::string& bytes)
{
  std::string contents;
  for (const std::string& s : pdftest::inflatedStreams(bytes)) contents += s;
  size_t images = 0;
  for (size_t at = contents.find(" Do\r\n"); at != std::string::npos; at = contents.find(" Do\r\n", at + 1)) ++images;
  return images;
}

TEST_F(PdfDrawing, AHatchBeyondTheViewIsNotRendered)
{
  addHatch(nullptr, OdGePoint2d(400, 10));
  addHatch(nullptr, OdGePoint2d(110, -300));
  const std::string bytes = exportPage(0);
  EXPECT_EQ("", pdftest::checkStructure(bytes));
  EXPECT_EQ(0u, imagesPlaced(bytes));
  EXPECT_EQ(std::string::npos, bytes.find("/Subtype /Image")) << "no image object written";
}

TEST_F(PdfDrawing, AHatchAcrossTheViewsEdgeIsRenderedAndOneBeyondItIsNot)
{
  addHatch(nullptr, OdGePoint2d(-50, 10));
  addHatch(nullptr, OdGePoint2d(-500, 10));
  const std::string bytes = exportPage(0);
  EXPECT_EQ("", pdftest::checkStructure(bytes));
  EXPECT_EQ(1u, imagesPlaced(bytes));
}

TEST_F(PdfDrawing, AShadedViewIsRenderedByTheRasterDeviceAndPlacedAsOneImage)
{
  buildDrawing();
  m_shaded = true;
  const std::string bytes = exportPage(0);
  if (bytes.empty()) GTEST_SKIP() << "no bitmap device";
  EXPECT_EQ("", pdftest::checkStructure(bytes));
  std::string contents;
  for (const std::string& s : pdftest::inflatedStreams(bytes)) contents += s;
  // The view is not vectorized: one image, clipped to the viewport, in place of the geometry.
  EXPECT_NE(std::string::npos, contents.find(" Do\r\n"));
  EXPECT_EQ(std::string::npos, contents.find(" c\r\n")) << "no circle drawn as curves";
  // 842 by 595 points rendered 1000 pixels on the longer side (1000 by 707), less the border
  // pixel on each side.
  EXPECT_NE(std::string::npos, bytes.find("/Width 998")) << "the rendering's width";
  EXPECT_NE(std::string::npos, bytes.find("/Height 705")) << "the rendering's height";
  if (pdftest::findTool("pdftoppm").empty()) GTEST_SKIP() << "pdftoppm is not installed";
  // Read finer than the rendering, so that its one-pixel lines stay dark.
  Picture picture;
  ASSERT_TRUE(render(bytes, picture, "shaded.pdf", 144));
  bool ink = false;
  for (int dy = -1; dy <= 1; ++dy)
    for (double x = 29.0; x <= 31.0; x += 0.25) ink = ink || picture.at(x, 50 + dy * 0.25) < 160;
  EXPECT_TRUE(ink) << "the circle's left edge in the image";
  EXPECT_GT(picture.at(50, 50), 200) << "the circle's centre";
}

// A page larger than A4 keeps the rendering's density: an A1 page of 2384 by 1684 points is
// rendered 1000 pixels for A4's 842 points too (2831 by 2000; 1000 pixels on the longer side
// would blur it when zoomed), and a page too large for that is held to 50,331,648 pixels.
TEST_F(PdfDrawing, AShadedViewOnAPageLargerThanA4KeepsItsDensity)
{
  buildDrawing();
  m_shaded = true;
  const struct
  {
    int width, height;
    const char* imageWidth;
    const char* imageHeight;
  } pages[] = {{2384, 1684, "/Width 2829", "/Height 1998"}};
  for (const auto& page : pages) {
    m_pageWidth = page.width, m_pageHeight = page.height;
    m_out = OdMemoryStream::createNew(2048);
    const std::string bytes = exportPage(0);
    if (bytes.empty()) GTEST_SKIP() << "no bitmap device";
    EXPECT_NE(std::string::npos, bytes.find(page.imageWidth)) << page.width;
    EXPECT_NE(std::string::npos, bytes.find(page.imageHeight)) << page.height;
  }
  // The side for paper of either turn, A4 and smaller at 1000, a large sheet held to the budget.
  const struct
  {
    double width, height, side;
  } sides[] = {{842, 595, 1000}, {595, 842, 1000}, {420, 297, 1000}, {2384, 1684, 2831.354}, {1684, 2384, 2831.354}};
  for (const auto& paper : sides)
    EXPECT_NEAR(paper.side, PDF2dExportDevice::shadedRasterSideOfPaper(paper.width, paper.height), 1e-3) << paper.width;
  const double side = PDF2dExportDevice::shadedRasterSideOfPaper(40000, 30000);
  EXPECT_NEAR(50331648.0, side * side * 0.75, 1.0) << "a 14 by 10.5 m sheet";
}

TEST_F(PdfDrawing, AHatchInATurnedBlockIsPlacedWhereTheBlockPutsIt)
{
  OdDbBlockTablePtr blocks = OdDbBlockTable::castFrom(m_db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OdString(u"TRIANGLE"));
  const OdDbObjectId blockId = blocks->add(block.get());
  addHatch(block.get(), OdGePoint2d(0, 0));
  OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
  insert->setBlockTableRecord(blockId);
  insert->setPosition(OdGePoint3d(150, 10, 0));
  insert->setRotation(std::acos(0.0));
  modelSpace()->appendEntity(insert.get());
  // Turned a quarter: the right angle at (150, 10), one leg up to (150, 90), one to (120, 10).
  const std::string bytes = exportPage(0);
  std::string contents;
  for (const std::string& s : pdftest::inflatedStreams(bytes)) contents += s;
  EXPECT_NE(std::string::npos, contents.find(" Do\r\n")) << "the hatch's image";
  if (pdftest::findTool("pdftoppm").empty()) GTEST_SKIP() << "pdftoppm is not installed";
  Picture picture;
  ASSERT_TRUE(render(bytes, picture, "turned.pdf"));
  EXPECT_LT(picture.at(147, 15), 160) << "near the right angle";
  EXPECT_LT(picture.at(140, 30), 160) << "inside";
  EXPECT_GT(picture.at(123, 85), 240) << "inside the box, outside the triangle";
  EXPECT_GT(picture.at(156, 50), 240) << "beside the triangle";
}

// A gradient hatch keeps its gradient in its image: its vertex colours reach the bitmap device
// (a shell the view's clip holds whole passes with them), red on the left, blue on the right,
// and every pixel of it is painted.
TEST_F(PdfDrawing, AGradientHatchIsPlacedWithItsGradient)
{
  std::string bytes;
  GradientImage image;
  exportGradientHatch(20, 180, bytes, image);
  ASSERT_FALSE(image.rgb.empty()) << "the image's rows, " << image.width << " x " << image.height;
  const auto pixel = [&image](double fx, double fy, int channel) { return image.at(fx, fy, channel); };
  EXPECT_GT(pixel(0.05, 0.5, 0), 200) << "red on the left";
  EXPECT_LT(pixel(0.05, 0.5, 2), 60);
  EXPECT_LT(pixel(0.95, 0.5, 0), 60) << "blue on the right";
  EXPECT_GT(pixel(0.95, 0.5, 2), 200);
  EXPECT_GT(pixel(0.5, 0.5, 0), 60) << "between them a mixture";
  EXPECT_GT(pixel(0.5, 0.5, 2), 60);
  if (pdftest::findTool("pdftoppm").empty()) GTEST_SKIP() << "pdftoppm is not installed";
  Picture picture;
  ASSERT_TRUE(render(bytes, picture, "gradient.pdf"));
  int unpainted = 0;
  for (double x = 22; x < 178; x += 1.0)
    for (double y = 12; y < 88; y += 1.0) unpainted += picture.at(x, y) > 240 ? 1 : 0;
  EXPECT_EQ(0, unpainted) << "no pixel of the gradient is left out";
}

// A gradient hatch reaching past the view's left side keeps its gradient where it is seen: from
// the gradient's colour at the view's side (not its first colour) to blue, every pixel painted.
TEST_F(PdfDrawing, AGradientHatchPartlyOutsideTheViewKeepsItsGradient)
{
  // From x = -60 to 180; the view shows x from -10 on, where the gradient has gone 50/240.
  std::string bytes;
  GradientImage image;
  exportGradientHatch(-60, 180, bytes, image);
  ASSERT_FALSE(image.rgb.empty()) << "the image's rows, " << image.width << " x " << image.height;
  const auto pixel = [&image](double fx, double fy, int channel) { return image.at(fx, fy, channel); };
  // The hatch's image covers the whole hatch, x -60 to 180, and the page's clip shows the part
  // from x = -10: there about 200 red and 55 blue.
  const auto at = [](double x) { return (x + 60.0) / 240.0; };
  EXPECT_NEAR(200, pixel(at(-8), 0.5, 0), 30) << "the gradient's colour at the view's side";
  EXPECT_NEAR(55, pixel(at(-8), 0.5, 2), 30);
  EXPECT_LT(pixel(at(176), 0.5, 0), 40) << "blue on the right";
  EXPECT_GT(pixel(at(176), 0.5, 2), 215);
  if (pdftest::findTool("pdftoppm").empty()) GTEST_SKIP() << "pdftoppm is not installed";
  Picture picture;
  ASSERT_TRUE(render(bytes, picture, "gradient-cut.pdf"));
  int unpainted = 0;
  for (double x = -8; x < 178; x += 1.0)
    for (double y = 12; y < 88; y += 1.0) unpainted += picture.at(x, y) > 240 ? 1 : 0;
  EXPECT_EQ(0, unpainted) << "no pixel of the gradient inside the view is left out";
  EXPECT_GT(picture.at(-8, 50), picture.at(176, 50) + 20) << "lighter at the cut (reddish) than at the blue end";
}

// A shape-font text drawn as geometry draws a glyph's first place as strokes and writes the
// glyph once as a form XObject when it comes again, drawn moved to each further place:
// "AOAOAOAO" level, "AOAO" turned by 30 degrees (the level glyphs' forms, turned where they
// are drawn) and "AOAO" with a 2.11 mm pen (the level glyphs again, in forms whose box leaves
// room for that pen). qpdf's plain form of the file holds four forms and fourteen uses (sixteen
// places less the first of two glyphs), in one frame a text: the turned text's frame is turned,
// and every use after the first of a text is moved from the one before; the page renders as
// the same text drawn stroke by stroke in place, with the page's polylines joined where they
// touch and without.
TEST_F(PdfDrawing, ShapeFontGlyphsAreFormsDrawnOnceAndThePageLooksTheSame)
{
  struct Row
  {
    double x, y, rotation;
    const char16_t* letters;
    OdDb::LineWeight weight;
  };
  const Row rows[] = {{10, 80, 0.0, u"AOAOAOAO", OdDb::kLnWt000},
                      {120, 20, M_PI / 6, u"AOAO", OdDb::kLnWt000},
                      {10, 20, 0.0, u"AOAO", OdDb::kLnWt211}};
  for (const Row& row : rows) {
    OdDbTextPtr text = OdDbText::createObject();
    text->setPosition(OdGePoint3d(row.x, row.y, 0));
    text->setHeight(10);
    text->setRotation(row.rotation);
    text->setTextString(OdString(row.letters));
    text->setLineWeight(row.weight);
    modelSpace()->appendEntity(text.get());
  }
  for (const OdUInt32 joined : {0u, OdUInt32(PdfExportOptions::joinPolylines)}) {
    SCOPED_TRACE(joined ? "polylines joined" : "polylines apart");
    std::string forms, inPlace, plain;
    if (!exportWithAndWithoutForms(PdfExportOptions::shxTextAsGeometry | joined, forms, inPlace, plain))
      GTEST_SKIP() << "qpdf is not installed";
    EXPECT_EQ(4u, countMatches(plain, "/Subtype /Form")) << plain;
    EXPECT_EQ(14u, countMatches(plain, "cm\n/SG[0-9]+ Do\n")) << plain;
    EXPECT_EQ(2u, countMatches(plain, "\nq\n1 0 0 1 [-0-9.]+ [-0-9.]+ cm\n/SG[0-9]+ Do\n")) << plain;
    EXPECT_EQ(1u, countMatches(plain, "\nq\n0.866025 0.5 -0.5 0.866025 [-0-9.]+ [-0-9.]+ cm\n/SG[0-9]+ Do\n")) << plain;
    EXPECT_EQ(11u, countMatches(plain, "/SG[0-9]+ Do\n1 0 0 1 [-0-9.]+ [-0-9.]+ cm\n")) << plain;
    expectSamePages(forms, inPlace);
  }
}

// Circles and arcs drawn again with the same axes and angles are a form each, moved to their
// centres: five circles of radius 8 (the fifth with a 2.11 mm pen, in a form whose box leaves
// room for it) and three equal arcs give three forms (the circle's two and the arc's) and six
// uses (the first of each drawn in place); the page renders as with every one drawn in place.
TEST_F(PdfDrawing, RepeatedCirclesAndArcsAreFormsAndThePageLooksTheSame)
{
  for (int i = 0; i < 5; ++i) {
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(OdGePoint3d(20 + 30 * i, 20, 0));
    circle->setRadius(8);
    circle->setLineWeight(i == 4 ? OdDb::kLnWt211 : OdDb::kLnWt000);
    modelSpace()->appendEntity(circle.get());
  }
  for (int i = 0; i < 3; ++i) {
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setCenter(OdGePoint3d(30 + 40 * i, 70, 0));
    arc->setRadius(12);
    arc->setStartAngle(0.3);
    arc->setEndAngle(2.5);
    modelSpace()->appendEntity(arc.get());
  }
  std::string forms, inPlace, plain;
  if (!exportWithAndWithoutForms(0, forms, inPlace, plain)) GTEST_SKIP() << "qpdf is not installed";
  EXPECT_EQ(3u, countMatches(plain, "/Subtype /Form")) << plain;
  EXPECT_EQ(6u, countMatches(plain, "\n1 0 0 1 [-0-9.]+ [-0-9.]+ cm\n/SA[0-9]+ Do\n")) << plain;

  expectSamePages(forms, inPlace);
}

// Characters whose two-byte codes hold an end-of-line byte (c-caron 010D, Cyrillic NJE 040A)
// read back as they were written: qpdf, which reads literal strings strictly, and pdftotext.
TEST_F(PdfDrawing, CodesWithEndOfLineBytesReadBackWhole)
{
  const OdDbObjectId sans = addTrueTypeStyle();
  if (m_trueTypeFile.empty()) GTEST_SKIP() << "no TrueType font installed";
  OdDbTextPtr text = OdDbText::createObject();
  text->setPosition(OdGePoint3d(20, 20, 0));
  text->setHeight(6);
  text->setTextStyle(sans);
  text->setTextString(OdString(u"A\u010D \u040AZ"));
  modelSpace()->appendEntity(text.get());
  const std::string bytes = exportPage(PdfExportOptions::embedTrueTypeFonts);
  const std::string file = pdftest::writeTempFile("endofline.pdf", bytes);
  int status = 0;
  const std::string normal = tool("qpdf", "--qdf --object-streams=disable " + file + " -", status);
  if (status == -2) GTEST_SKIP() << "qpdf is not installed";
  ASSERT_EQ(0, status);
  EXPECT_NE(std::string::npos, normal.find("<0041010d0020040a005a> Tj")) << "the codes as written";
  const std::string words = tool("pdftotext", file + " -", status);
  if (status == -2) GTEST_SKIP() << "pdftotext is not installed";
  EXPECT_NE(std::string::npos, words.find("A\xC4\x8D \xD0\x8AZ")) << words;
}


// A reference clipped to a pentagon: the circle and the text of its block lie inside and are
// written as a curve and as text; the line across the pentagon is cut to its inside part.
TEST_F(PdfDrawing, CurvesAndTextsInsideAPolygonalClipAreWrittenWhole)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OdString(u"CLIPPED"));
  const OdDbObjectId blockId =
      OdDbBlockTable::castFrom(m_db->getBlockTableId().openObject(OdDbObject::kForWrite).get())->add(block.get());
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(OdGePoint3d(100, 50, 0));
  circle->setRadius(10);
  block->appendEntity(circle.get());
  OdDbTextPtr text = OdDbText::createObject();
  text->setPosition(OdGePoint3d(92, 70, 0));
  text->setHeight(4);
  text->setTextString(OdString(u"INSIDE"));
  block->appendEntity(text.get());
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, 50, 0));
  line->setEndPoint(OdGePoint3d(200, 50, 0));
  block->appendEntity(line.get());
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(blockId);
  modelSpace()->appendEntity(reference.get());
  reference->createExtensionDictionary();
  OdDbDictionaryPtr extension =
      OdDbDictionary::castFrom(reference->extensionDictionary().openObject(OdDbObject::kForWrite).get());
  OdDbDictionaryPtr filters = OdDbDictionary::createObject();
  extension->setAt(OD_T("ACAD_FILTER"), filters.get());
  OdDbSpatialFilterPtr filter = OdDbSpatialFilter::createObject();
  filters->setAt(OD_T("SPATIAL"), filter.get());
  OdGePoint2dArray pentagon;
  for (int i = 0; i < 5; ++i) {
    const double a = 2.0 * 3.14159265358979323846 * i / 5.0 + 1.5707963267948966;
    pentagon.append(OdGePoint2d(100 + 40 * std::cos(a), 50 + 40 * std::sin(a)));
  }
  filter->defineClip(pentagon, OdGeVector3d::kZAxis, 0.0, OdDbSpatialFilter::kNoPlane, OdDbSpatialFilter::kNoPlane,
                     true);
  m_db->setXCLIPFRAME(0);
  reference = nullptr;
  block = nullptr;

  const std::string bytes = exportPage(0);
  EXPECT_EQ("", pdftest::checkStructure(bytes));
  std::string contents;
  for (const std::string& s : pdftest::inflatedStreams(bytes)) contents += s;
  EXPECT_NE(std::string::npos, contents.find(" c\r\n")) << "the circle as curves";
  EXPECT_NE(std::string::npos, contents.find("BT\r\n")) << "the text as text";
  int status = 0;
  const std::string file = pdftest::writeTempFile("polygon-clip.pdf", bytes);
  const std::string text2 = tool("pdftotext", file + " -", status);
  if (status == -2) GTEST_SKIP() << "pdftotext is not installed";
  EXPECT_NE(std::string::npos, text2.find("INSIDE"));
  const std::string check = tool("qpdf", "--check " + file, status);
  if (status == -2) GTEST_SKIP() << "qpdf is not installed";
  EXPECT_EQ(0, status) << check;
}


// A dashed lightweight polyline of a line and a half circle: the dashes on the arc are written
// as curves, and without plinegen the pattern starts again at the vertex.
TEST_F(PdfDrawing, DashesOnAPolylineArcAreWrittenAsCurves)
{
  OdDbLinetypeTableRecordPtr dashed = OdDbLinetypeTableRecord::createObject();
  dashed->setName(OdString(u"LONGDASH"));
  dashed->setNumDashes(2);
  dashed->setDashLengthAt(0, 6.0);
  dashed->setDashLengthAt(1, -3.0);
  dashed->setPatternLength(9.0);
  const OdDbObjectId dashedId =
      OdDbSymbolTable::castFrom(m_db->getLinetypeTableId().openObject(OdDbObject::kForWrite).get())->add(dashed.get());
  OdDbPolylinePtr pline = OdDbPolyline::createObject();
  pline->addVertexAt(0, OdGePoint2d(20, 50));
  pline->addVertexAt(1, OdGePoint2d(100, 50), 1.0);   // a half circle to (180, 50)
  pline->addVertexAt(2, OdGePoint2d(180, 50));
  pline->setLinetype(dashedId);
  modelSpace()->appendEntity(pline.get());
  pline = nullptr;
  dashed = nullptr;

  const std::string bytes = exportPage(0);
  EXPECT_EQ("", pdftest::checkStructure(bytes));
  std::string contents;
  for (const std::string& s : pdftest::inflatedStreams(bytes)) contents += s;
  size_t curves = 0, moves = 0;
  for (size_t at = contents.find(" c\r\n"); at != std::string::npos; at = contents.find(" c\r\n", at + 1)) ++curves;
  for (size_t at = contents.find(" m\r\n"); at != std::string::npos; at = contents.find(" m\r\n", at + 1)) ++moves;
  EXPECT_GT(curves, 10u) << "the arc's dashes as curves";
  EXPECT_GT(moves, 20u) << "many dashes: 80 + 126 units of a 9-unit pattern";
  int status = 0;
  const std::string check = tool("qpdf", "--check " + pdftest::writeTempFile("dashed-arc.pdf", bytes), status);
  if (status == -2) GTEST_SKIP() << "qpdf is not installed";
  EXPECT_EQ(0, status) << check;
}

}  // namespace
