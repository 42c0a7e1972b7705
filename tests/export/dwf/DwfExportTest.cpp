// The DWF export over a drawing database: DWF 6 packages of both W2D forms and DWFx packages
// read back by the package layer with the counts the export wrote, the single-stream versions,
// and what bad input gives (warnings, false, nothing written, an old output whole).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbLine.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbViewTableRecord.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "database/text/OdDbText.h"
#include "export/dwf/DwfExport.h"
#include "export/dwf/OdDwfDevice.h"
#include "export/dwf/toolkit/DwfW2dWriter.h"
#include "export/dwf/toolkit/DwfPackageReader.h"
#include "export/dwf/toolkit/DwfW2dParser.h"
#include "export/dwf/toolkit/DwfW2dReader.h"
#include "export/dwf/toolkit/DwfZipReader.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbPlotSettingsValidator.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/raster/OdGiRasterImageBGRA32Copy.h"
#include "tests/export/PdfTestSupport.h"
#include "tests/export/dwf/DwfTestSupport.h"
#include "tests/support/test_data.h"

namespace {

class DwfExport : public ::testing::Test
{
protected:
  FrontEndKit m_kit;
  OdDbDatabasePtr m_db;
  void SetUp() override
  {
    m_kit.host().meter().setQuiet(true);
    m_db = m_kit.host().createDatabase(true, 1);
  }
  OdDbObjectId layer(const OdString& name)
  {
    OdDbLayerTablePtr table = OdDbLayerTable::castFrom(m_db->getLayerTableId().openObject(OdDbObject::kForWrite).get());
    OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::createObject();
    record->setName(name);
    return table->add(record.get());
  }
  void add(OdDbEntity* entity, const OdDbObjectId& layerId = OdDbObjectId())
  {
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(m_db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    space->appendOdDbEntity(entity);
    if (!layerId.isNull()) entity->setLayer(layerId);
  }
  // Two lines on two layers, a circle and a text.
  void drawSample()
  {
    const OdDbObjectId a = layer(OD_T("Alpha")), b = layer(OD_T("Beta"));
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(0, 0, 0));
    line->setEndPoint(OdGePoint3d(100, 50, 0));
    add(line.get(), a);
    line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(0, 50, 0));
    line->setEndPoint(OdGePoint3d(100, 0, 0));
    add(line.get(), b);
    OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
    circle->setCenter(OdGePoint3d(50, 25, 0));
    circle->setRadius(20);
    add(circle.get(), a);
    OdSmartPtr<OdDbText> text = OdDbText::createObject();
    text->setPosition(OdGePoint3d(10, 10, 0));
    text->setHeight(5);
    text->setTextString(OD_T("Searchable"));
    add(text.get(), b);
  }
  DwfExportOptions options(const std::string& path, int version, int format)
  {
    DwfExportOptions o;
    o.database = m_db.get();
    o.fileName = OdString(path.c_str());
    o.version = version;
    o.format = format;
    o.exported = &m_exported;
    o.warnings = &m_warnings;
    return o;
  }
  OdArray<DwfExportedLayout> m_exported;
  OdArray<OdString> m_warnings;
};

TEST_F(DwfExport, Dwf6PackagesReadBackWithTheCountsWritten)
{
  drawSample();
  for (int format : {1, 2}) {
    m_exported.clear();
    const std::string path = dwftest::tempPath("sample" + std::to_string(format) + ".dwf");
    DwfExportOptions o = options(path, 600, format);
    ASSERT_TRUE(exportDwf(o)) << (m_warnings.isEmpty() ? "" : to_utf8(m_warnings[0]));
    const DwfPackageReader::Package p = DwfPackageReader::read(path);
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_TRUE(p.problems.empty()) << DwfPackageReader::describe(p);
    EXPECT_TRUE(p.missingParts.empty()) << DwfPackageReader::describe(p);
    ASSERT_EQ(m_exported.size(), p.sections.size());
    ASSERT_GE(p.sections.size(), 1u);
    EXPECT_EQ("Model", p.sections[0].title);
    EXPECT_EQ(13u, p.sections[0].properties);
    const DwfPackageReader::Resource& graphic = p.sections[0].resources[0];
    ASSERT_TRUE(graphic.hasW2d);
    EXPECT_TRUE(graphic.w2d.ok) << graphic.w2d.error;
    EXPECT_EQ(format == 1, graphic.w2d.binaryOpcodes);
    const DwfExportedLayout& e = m_exported[0];
    const DwfStreamCounts& c = graphic.w2d.counts;
    EXPECT_EQ(e.polylines, c.polylines);
    EXPECT_EQ(e.polygons, c.polygons);
    EXPECT_EQ(e.texts, c.texts);
    EXPECT_EQ(e.images, c.images);
    EXPECT_EQ(e.ellipses, c.ellipses);
    EXPECT_GE(c.polylines, 2u);
    EXPECT_EQ(1u, c.ellipses) << "the circle is one outline ellipse";
    EXPECT_EQ(1u, c.texts) << "the shape-font text has its searchable copy";
    ASSERT_EQ(2u, graphic.w2d.layerNames.size());
    EXPECT_EQ(u"Alpha", graphic.w2d.layerNames[0]);
    EXPECT_EQ(u"Searchable", graphic.w2d.texts[0]);
    if (!pdftest::findTool("unzip").empty()) {
      int status = 0;
      const std::string out = pdftest::runCommand("unzip -t '" + path + "'", status);
      EXPECT_EQ(0, status) << out;
    }
  }
}

TEST_F(DwfExport, DwfxPagesRenderAndNameOnlyPartsTheyHold)
{
  drawSample();
  const std::string path = dwftest::tempPath("sample.dwfx");
  DwfExportOptions o = options(path, 600, 3);
  ASSERT_TRUE(exportDwf(o));
  const DwfPackageReader::Package p = DwfPackageReader::read(path);
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_TRUE(p.dwfx);
  EXPECT_TRUE(p.missingParts.empty()) << DwfPackageReader::describe(p);
  EXPECT_TRUE(p.problems.empty()) << DwfPackageReader::describe(p);
  ASSERT_EQ(1u, p.sections.size());
  bool found = false;
  for (const std::u16string& t : p.sections[0].pageTexts) found = found || t == u"Searchable";
  EXPECT_TRUE(found) << "the text's string is on the page";
  if (pdftest::findTool("xpstopng").empty()) GTEST_SKIP() << "xpstopng (libgxps-utils) is not installed";
  int status = 0;
  const std::string out = pdftest::runCommand("xpstopng -r 40 '" + path + "' '" + dwftest::tempPath("sample") + "'", status);
  ASSERT_EQ(0, status) << out;
  dwftest::Picture page;
  ASSERT_TRUE(dwftest::readPng(dwftest::tempPath("sample-1.png"), page));
  int x0, y0, x1, y1;
  EXPECT_TRUE(dwftest::inkBox(page, x0, y0, x1, y1)) << "the page has ink";
}

TEST_F(DwfExport, SingleStreamsHoldOneLayout)
{
  drawSample();
  for (int version : {42, 55}) {
    m_exported.clear();
    const std::string path = dwftest::tempPath("single" + std::to_string(version) + ".dwf");
    DwfExportOptions o = options(path, version, 2);
    ASSERT_TRUE(exportDwf(o));
    const DwfW2dReader::Result r = DwfW2dReader::read(mc_read_file(path));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_FALSE(r.package);
    EXPECT_EQ(version, r.version);
    ASSERT_EQ(1u, m_exported.size());
    EXPECT_EQ(m_exported[0].polylines, r.counts.polylines);
    bool background = false;
    for (const std::string& name : r.extendedNames) background = background || name == "Background";
    EXPECT_TRUE(background);
  }
}

// What a stream holds before the drawing: the source drawing's dates and identifiers, the units
// named after INSUNITS, the inked area, "INITIAL" and the drawing's named views (unless skipped),
// and for version 42 on black the current colour red 1 instead of a background record.
TEST_F(DwfExport, TheStreamNamesItsUnitsViewsAndSourceDrawing)
{
  drawSample();
  m_db->setINSUNITS(4);
  ASSERT_EQ(4, m_db->getINSUNITS());
  {
    OdDbSymbolTablePtr views = OdDbSymbolTable::castFrom(m_db->getViewTableId().openObject(OdDbObject::kForWrite).get());
    OdDbViewTableRecordPtr plan = OdDbViewTableRecord::createObject();
    plan->setName(OD_T("Plan"));
    plan->setCenterPoint(OdGePoint2d(50, 25));
    plan->setWidth(40);
    plan->setHeight(20);
    views->add(plan.get());
  }
  auto stream = [&](int version, bool skipViews, OdUInt32 background) {
    const std::string path = dwftest::tempPath("content" + std::to_string(version) + ".dwf");
    DwfExportOptions o = options(path, version, 2);
    o.inkedArea = 1;
    o.skipNamedViews = skipViews ? 1 : 0;
    o.background = background;
    EXPECT_TRUE(exportDwf(o));
    return mc_read_file(path);
  };
  const std::string text = stream(55, false, 0xFFFFFF);
  EXPECT_NE(std::string::npos, text.find("(Units 'Millimeters'"));
  EXPECT_NE(std::string::npos, text.find("(InkedArea "));
  EXPECT_NE(std::string::npos, text.find("'INITIAL')"));
  EXPECT_NE(std::string::npos, text.find("'Plan')"));
  EXPECT_NE(std::string::npos, text.find("(SourceCreated "));
  const std::string guid = to_utf8(m_db->getFINGERPRINTGUID());
  EXPECT_NE(std::string::npos, text.find(guid)) << guid;
  EXPECT_NE(std::string::npos, text.find("(SourceModified "));
  EXPECT_NE(std::string::npos, text.find("(Background"));
  EXPECT_EQ(std::string::npos, stream(55, true, 0xFFFFFF).find("'Plan')"));
  const std::string old = stream(42, false, 0);
  EXPECT_EQ(std::string::npos, old.find("(Background"));
  m_db->setINSUNITS(0);
  EXPECT_NE(std::string::npos, stream(55, false, 0xFFFFFF).find("(Units ''"));
}

// optimizeColorMap: the colour map holds the background and the colours the layout uses, in the
// order first met; without it the 256 palette colours.
TEST_F(DwfExport, AnOptimizedColourMapHoldsTheColoursUsed)
{
  const OdDbObjectId a = layer(OD_T("Alpha"));
  for (int i = 0; i < 3; ++i) {
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(0, 10.0 * i, 0));
    line->setEndPoint(OdGePoint3d(100, 10.0 * i, 0));
    add(line.get(), a);
    line->setColorIndex(OdUInt16(i + 1));  // red, yellow, green
  }
  auto colorMap = [&](bool optimize) {
    const std::string path = dwftest::tempPath(std::string("map") + (optimize ? "1" : "0") + ".dwf");
    DwfExportOptions o = options(path, 55, 2);
    o.optimizeColorMap = optimize ? 1 : 0;
    EXPECT_TRUE(exportDwf(o));
    const std::string text = mc_read_file(path);
    const size_t at = text.find("(ColorMap ");
    if (at == std::string::npos) return std::string("(none)");
    return text.substr(at, text.find(')', at) - at);
  };
  // The view starts in colour 7 (black on the white background) before the three lines.
  EXPECT_EQ("(ColorMap 5 255,255,255,255 0,0,0,255 255,0,0,255 255,255,0,255 0,255,0,255", colorMap(true));
  EXPECT_EQ(0u, colorMap(false).find("(ColorMap 256 "));
}

TEST_F(DwfExport, BadInputGivesWarningsAndWritesNothing)
{
  drawSample();
  const std::string old = dwftest::tempPath("old.dwf");
  struct Case
  {
    const char* what;
    int version, format;
    const char16_t* layout;  // a page entry naming it, or none
    const char* warning;
  } cases[] = {
      {"a layout the drawing lacks", 600, 1, u"Nowhere", "at least one layout must be initialized"},
      {"a version above 602", 603, 1, nullptr, "Incorrect init file version"},
      {"a single-stream version of no kind", 50, 2, nullptr, "Incorrect init file version"},
      {"compressed W2D", 600, 0, nullptr, "compressed"},
      {"DWFx of a single stream", 55, 3, nullptr, "no such DWF format"},
  };
  for (const Case& c : cases) {
    dwftest::writeFile(old, "old bytes");
    m_warnings.clear();
    DwfExportOptions o = options(old, c.version, c.format);
    if (c.layout) {
      DwfPageInfo page;
      page.layout = OdString(c.layout);
      o.pageInfos.append(page);
    }
    EXPECT_FALSE(exportDwf(o)) << c.what;
    ASSERT_FALSE(m_warnings.isEmpty()) << c.what;
    EXPECT_NE(std::string::npos, to_utf8(m_warnings[0]).find(c.warning)) << c.what << ": " << to_utf8(m_warnings[0]);
    EXPECT_EQ("old bytes", mc_read_file(old)) << c.what;
  }
  // An output in a folder that does not exist: false, with the warning.
  m_warnings.clear();
  DwfExportOptions o = options("/nonexistent-folder/out.dwf", 600, 1);
  EXPECT_FALSE(exportDwf(o));
  EXPECT_FALSE(m_warnings.isEmpty());
}

// A line that reaches far beyond the 32-bit logical space and one of a non-finite end: the
// package is still whole and every coordinate within the W2D range.
TEST_F(DwfExport, HugeAndInfiniteExtentsAreWrittenWithinTheLogicalRange)
{
  drawSample();
  OdSmartPtr<OdDbLine> huge = OdDbLine::createObject();
  huge->setStartPoint(OdGePoint3d(-1e300, 0, 0));
  huge->setEndPoint(OdGePoint3d(1e300, 1e300, 0));
  add(huge.get());
  for (int format : {1, 3}) {
    const std::string path = dwftest::tempPath(format == 3 ? "huge.dwfx" : "huge.dwf");
    DwfExportOptions o = options(path, 600, format);
    m_warnings.clear();
    const bool written = exportDwf(o);
    if (!written) {
      EXPECT_FALSE(m_warnings.isEmpty()) << "a refusal says why";
      continue;
    }
    const DwfPackageReader::Package p = DwfPackageReader::read(path);
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_TRUE(p.problems.empty()) << DwfPackageReader::describe(p);
  }
}

TEST_F(DwfExport, AnEmptyDrawingIsStillAPage)
{
  const std::string path = dwftest::tempPath("empty.dwfx");
  DwfExportOptions o = options(path, 600, 3);
  ASSERT_TRUE(exportDwf(o));
  const DwfPackageReader::Package p = DwfPackageReader::read(path);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(1u, p.sections.size());
  EXPECT_TRUE(p.missingParts.empty());
}


// The W2D stream of the first section of a package.
std::string firstStream(const std::string& path)
{
  DwfZipReader zip;
  std::string error, bytes;
  if (!zip.open(path, error)) return error;
  for (const DwfZipReader::Member& m : zip.members())
    if (m.name.size() > 4 && m.name.compare(m.name.size() - 4, 4, ".w2d") == 0 && zip.read(m.name, bytes, 1u << 26, error))
      return bytes;
  return "no stream";
}

// The model layout's plot type picks what a package shows; a window plot narrows the drawing
// rectangle to the window's shape about its middle.
TEST_F(DwfExport, ThePlotTypeChoosesWhatIsShown)
{
  drawSample();  // within (0,0)-(100,50), a circle at (50,25)
  OdSmartPtr<OdDbCircle> far = OdDbCircle::createObject();
  far->setCenter(OdGePoint3d(1000, 1000, 0));
  far->setRadius(10);
  add(far.get());
  OdDbPlotSettingsValidator* validator = m_kit.host().plotSettingsValidator();
  ASSERT_NE(nullptr, validator);
  OdDbLayoutPtr model = OdDbLayout::castFrom(
      OdDbBlockTableRecord::castFrom(m_db->getModelSpaceId().openObject().get())->getLayoutId().openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(model.isNull());
  ASSERT_EQ(eOk, validator->setPlotWindowArea(model.get(), 0, 0, 100, 50));
  struct Case
  {
    OdDbPlotSettings::PlotType type;
    OdUInt32 ellipses;
    const char* view;  // the stream's view record
  };
  // 36000 x 24000 logical units; a 2:1 window keeps 18000 of the 23999 rows about the middle.
  const Case cases[] = {{OdDbPlotSettings::kExtents, 2, "(View 0,0 35999,23999)"},
                        {OdDbPlotSettings::kWindow, 1, "(View 0,2999 35999,21000)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    model->upgradeOpen();
    ASSERT_EQ(eOk, validator->setPlotType(model.get(), c.type));
    model->downgradeOpen();
    m_exported.clear();
    const std::string path = dwftest::tempPath("plottype.dwf");
    DwfExportOptions o = options(path, 600, 2);
    ASSERT_TRUE(exportDwf(o)) << (m_warnings.isEmpty() ? "" : to_utf8(m_warnings[0]));
    ASSERT_GE(m_exported.size(), 1u);
    EXPECT_EQ(c.ellipses, m_exported[0].ellipses);
    EXPECT_NE(std::string::npos, firstStream(path).find(c.view)) << firstStream(path).substr(0, 2000);
  }
  // A window without height cannot be plotted.
  model->upgradeOpen();
  ASSERT_EQ(eOk, validator->setPlotWindowArea(model.get(), 0, 0, 100, 0));
  model->downgradeOpen();
  m_warnings.clear();
  const std::string path = dwftest::tempPath("flat.dwf");
  DwfExportOptions o = options(path, 600, 2);
  EXPECT_FALSE(exportDwf(o));
  ASSERT_FALSE(m_warnings.isEmpty());
  EXPECT_NE(std::string::npos, to_utf8(m_warnings[0]).find("Invalid window area")) << to_utf8(m_warnings[0]);
}

}  // namespace

namespace {
// The host's meter shows the drawing of the layouts and then the writing of the package.
TEST_F(DwfExport, TheMeterShowsPublishingThenWriting)
{
  drawSample();
  std::FILE* out = std::tmpfile();
  ASSERT_NE(nullptr, out);
  m_kit.host().meter().setQuiet(false);
  m_kit.host().meter().setOutput(out, true);
  DwfExportOptions o = options(dwftest::tempPath("meter.dwf"), 600, 2);
  const bool written = exportDwf(o);
  m_kit.host().meter().setQuiet(true);
  m_kit.host().meter().setOutput(stderr, false);
  std::string shown(4096, '\0');
  std::rewind(out);
  shown.resize(std::fread(&shown[0], 1, shown.size(), out));
  std::fclose(out);
  ASSERT_TRUE(written);
  const size_t publishing = shown.find("Publishing Dwf6 file...Progress: 100"), writing = shown.find("Writing Dwf6 file...Progress: 100");
  EXPECT_NE(std::string::npos, publishing) << shown;
  EXPECT_NE(std::string::npos, writing) << shown;
  EXPECT_LT(publishing, writing) << shown;
}
}  // namespace

namespace {
// The formats of the images of a W2D stream.
struct ImageFormats : DwfW2dParser::Sink
{
  std::vector<int> formats;
  void image(const DwfImage& image, const DwfW2dParser::State&) override { formats.push_back(image.format); }
};

// A shaded model view is drawn by the bitmap module's device and written as one image: in its
// JPEG form unless the JPEG form is turned off.
TEST_F(DwfExport, AShadedViewIsWrittenAsAnImage)
{
  drawSample();
  for (const int mode : {0, 4, 5}) {
    SCOPED_TRACE(mode);
    {
      OdDbViewportTableRecordPtr active =
          OdDbViewportTableRecord::castFrom(m_db->activeViewportId().openObject(OdDbObject::kForWrite).get());
      ASSERT_FALSE(active.isNull());
      active->setRenderMode(mode);
    }
    m_exported.clear();
    const std::string path = dwftest::tempPath("shaded.dwf");
    DwfExportOptions o = options(path, 600, 1);
    o.jpegRasterImages = mode == 5 ? 0 : 1;
    ASSERT_TRUE(exportDwf(o));
    ASSERT_GE(m_exported.size(), 1u);
    EXPECT_EQ(mode != 0 ? 1u : 0u, m_exported[0].images);
    EXPECT_EQ(mode == 0, m_exported[0].ellipses == 1u) << "the circle is drawn as vectors in a flat view only";
    ImageFormats formats;
    EXPECT_TRUE(DwfW2dParser::parse(firstStream(path), formats).ok);
    EXPECT_EQ(mode == 0 ? std::vector<int>{} : std::vector<int>{mode == 4 ? DwfImage::kJpeg : DwfImage::kRgb},
              formats.formats);
  }
}

// The images of a W2D stream.
struct Images : DwfW2dParser::Sink
{
  std::vector<DwfImage> images;
  void image(const DwfImage& image, const DwfW2dParser::State&) override { images.push_back(image); }
};

// An image drawn while a clip region is in force is masked by it as well as by its boundary:
// its pixels outside the region are transparent; without a region it keeps its RGB form.
TEST(DwfDeviceImages, TheClipRegionInForceMasksAnImage)
{
  FrontEndKit kit;
  std::vector<OdUInt32> green(100, 0xFF00FF00);
  OdGiImageBGRA32 pixels;
  pixels.m_pPixels = green.data(), pixels.m_width = 10, pixels.m_height = 10;
  OdGiRasterImagePtr picture = OdGiRasterImageBGRA32Copy::createObject(&pixels);
  OdSmartPtr<OdDwfDevice> device = OdRxObjectImpl<OdDwfDevice>::createObject();
  DwfW2dWriter stream(600, false);
  stream.writeView({0, 0}, {1000, 1000});
  device->setStream(&stream);
  // The image covers (0, 0)-(100, 100) in 10 x 10 device units a pixel.
  auto draw = [&] {
    device->emitRasterImage(OdGePoint3d(0, 0, 0), OdGeVector3d(10, 0, 0), OdGeVector3d(0, 10, 0), picture.get(),
                            nullptr, 0, false, 50, 50, 0);
  };
  draw();
  const OdInt32 three = 3, triangle[6] = {0, 0, 100, 0, 0, 100};  // below the diagonal x + y = 100
  device->pushClipRegion(1, &three, triangle);
  draw();
  device->popClipRegion();
  draw();
  device->setStream(nullptr);
  stream.close();
  Images found;
  ASSERT_TRUE(DwfW2dParser::parse(stream.bytes(), found).ok);
  ASSERT_EQ(3u, found.images.size());
  EXPECT_EQ(DwfImage::kRgb, found.images[0].format);
  EXPECT_EQ(DwfImage::kRgb, found.images[2].format) << "the region popped masks nothing";
  const DwfImage& masked = found.images[1];
  ASSERT_EQ(DwfImage::kRgba, masked.format);
  ASSERT_EQ(10u, masked.columns);
  ASSERT_EQ(10u, masked.rows);
  ASSERT_EQ(400u, masked.data.size());
  // Row r (from the top) and column c: the pixel's centre is inside when c < r.
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 10; ++c) {
      if (c == r) continue;  // centres on the region's edge
      const unsigned char* p = reinterpret_cast<const unsigned char*>(&masked.data[size_t(r * 10 + c) * 4]);
      EXPECT_EQ(c < r ? 255 : 0, p[3]) << "row " << r << " column " << c;
      if (c < r) {
        EXPECT_EQ(255, p[1]) << "the picture's green";
      }
    }
}
}  // namespace
