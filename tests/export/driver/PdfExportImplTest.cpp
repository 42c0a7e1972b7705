// The PDF export driver over a real drawing database: option checks and their codes, page
// set-ups in points (stored sizes of the standard papers), one page per layout in the written
// file, the result texts, and the drawing left as it was (current layout, off and frozen layers).
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include <algorithm>
#include <cmath>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbFace.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPoint.h"
#include "database/core/pe/OdDbLayoutPE.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbLayoutImpl.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "database/text/OdDbMText.h"
#include "export/pdf/PdfExportImpl.h"
#include "frontend/kit.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdResult.h"
#include "frontend/text_utf8.h"
#include "runtime/OdError.h"
#include "tests/export/PdfTestSupport.h"
#include "tests/support/test_data.h"

namespace {

class PdfDriver : public ::testing::Test
{
protected:
  FrontEndKit m_kit;
  OdDbDatabasePtr m_db;
  OdMemoryStreamPtr m_out;
  void SetUp() override
  {
    m_kit.host().meter().setQuiet(true);
    m_db = m_kit.host().createDatabase(true, 1);
    m_out = OdMemoryStream::createNew(2048);
  }
  PdfExportOptions options(std::initializer_list<const char16_t*> layouts = {u"Model"})
  {
    PdfExportOptions o;
    o.database = m_db.get();
    o.output = m_out;
    for (const char16_t* name : layouts) o.pages.append(PdfPage{OdString(name), PdfPageSetup()});
    return o;
  }
  // A line appended to the block (model space for the null id).
  void addLine(const OdGePoint3d& from, const OdGePoint3d& to, OdDbObjectId blockId = OdDbObjectId())
  {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(
        (blockId.isNull() ? m_db->getModelSpaceId() : blockId).openObject(OdDbObject::kForWrite).get());
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    line->setStartPoint(from);
    line->setEndPoint(to);
    space->appendOdDbEntity(line.get());
  }
  // The model view's render mode, stored in the "*Active" record.
  void setModelRenderMode(int mode)
  {
    OdDbViewportTableRecordPtr active =
        OdDbViewportTableRecord::castFrom(m_db->activeViewportId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(active.isNull());
    active->setRenderMode(mode);
  }
  // Model space exported to an uncompressed page, the file's bytes.
  std::string exportModel(OdUInt8 hiddenLineRemoval = 0)
  {
    m_out = OdMemoryStream::createNew(2048);
    PdfExportOptions o = options();
    o.compressStreams = 0;
    o.hiddenLineRemoval = hiddenLineRemoval;
    EXPECT_EQ(kPdfOk, exportPdf(o));
    return written();
  }
  std::string written()
  {
    std::string bytes(size_t(m_out->length()), '\0');
    m_out->rewind();
    if (!bytes.empty()) m_out->getBytes(&bytes[0], OdUInt32(bytes.size()));
    return bytes;
  }
  std::vector<std::string> mediaBoxes()
  {
    std::vector<std::string> boxes;
    const std::string file = written();
    const std::regex box("/MediaBox ?\\[([^\\]]*)\\]");
    for (std::sregex_iterator it(file.begin(), file.end(), box), end; it != end; ++it) boxes.push_back((*it)[1]);
    return boxes;
  }
  OdString currentLayoutName()
  {
    OdRxObjectPtr layout = odDbCurrentLayout(m_db.get());
    return OdDbLayout::castFrom(layout.get())->getLayoutName();
  }
};

TEST_F(PdfDriver, OptionChecksGiveTheirCodesAndWriteNothing)
{
  struct Case
  {
    const char* what;
    void (*change)(PdfExportOptions&);
    OdUInt32 code;
  };
  const Case cases[] = {
      {"no database", [](PdfExportOptions& o) { o.database = nullptr; }, kPdfDatabaseMissing},
      {"no output", [](PdfExportOptions& o) { o.output.release(); }, kPdfOutputStreamMissing},
      {"version 13", [](PdfExportOptions& o) { o.version = 13; }, kPdfVersionUnsupported},
      {"version 16", [](PdfExportOptions& o) { o.version = 16; }, kPdfVersionUnsupported},
      {"layers in 1.4", [](PdfExportOptions& o) { o.flags |= PdfExportOptions::exportLayers; }, kPdfLayersNeedVersion15},
      {"off layers in 1.4", [](PdfExportOptions& o) { o.flags |= PdfExportOptions::includeOffLayers; },
       kPdfLayersNeedVersion15},
      {"unknown layout", [](PdfExportOptions& o) { o.pages.append(PdfPage{OdString(u"No such layout"), PdfPageSetup()}); },
       kPdfLayoutNotFound},
      {"a page of a million millimetres",
       [](PdfExportOptions& o) { o.pages[0].setup.set(1e6, 1e6, 0, 0, 0, 0); }, kPdfPageSizeInvalid},
      {"sheet views", [](PdfExportOptions& o) { o.sheetViews = 1; }, kPdfKitError | eNotImplementedYet},
      // An object that is no drawing has no database extension: a code, not an exception.
      {"no drawing", [](PdfExportOptions& o) { o.database = o.output.get(); }, kPdfKitError | eNotThatKindOfClass},
  };
  for (const Case& c : cases) {
    m_out = OdMemoryStream::createNew(2048);
    PdfExportOptions o = options();
    c.change(o);
    EXPECT_EQ(c.code, exportPdf(o)) << c.what;
    EXPECT_EQ(0u, m_out->length()) << c.what;
  }
  PdfExportOptions o = options();
  o.version = 15;
  o.flags |= PdfExportOptions::exportLayers;
  EXPECT_EQ(kPdfOk, exportPdf(o));
  EXPECT_EQ(0, written().compare(0, 8, "%PDF-1.5"));
}

TEST_F(PdfDriver, PageSetupsBecomePointsWithTheStoredSizesOfStandardPapers)
{
  struct Case
  {
    double width, height;
    double pageWidth, pageHeight;
    const char* box;
  };
  const Case cases[] = {
      {210, 297, 595.9108454554, 842.7451996082, "0 0 595 842"},
      {420, 297, 1191.8216909108, 842.7451996082, "0 0 1191 842"},  // landscape A3, turned entry
      {200, 300, 200 * 72 / 25.4, 300 * 72 / 25.4, "0 0 566 850"},  // no entry: computed
      {215.9, 279.4, 612, 792, "0 0 612 792"},
  };
  for (const Case& c : cases) {
    PdfExportOptions o = options({u"Model", u"Model", u"Model"});
    for (PdfPage& page : o.pages) page.setup.set(c.width, c.height, 10, 10, 10, 10);
    CPdfExportImpl driver;
    ASSERT_EQ(kPdfOk, driver.initialize(o));
    ASSERT_EQ(3u, driver.pages().length());
    for (OdUInt32 i = 0; i < 3; ++i) {
      EXPECT_DOUBLE_EQ(c.pageWidth, driver.pages()[i].setup.paperWidth()) << c.width;
      EXPECT_DOUBLE_EQ(c.pageHeight, driver.pages()[i].setup.paperHeight()) << c.width;
      EXPECT_NEAR(10 * 72 / 25.4, driver.pages()[i].setup.leftMargin(), 1e-9);
    }
    m_out = OdMemoryStream::createNew(2048);
    o.output = m_out;
    ASSERT_EQ(kPdfOk, exportPdf(o));
    const std::vector<std::string> boxes = mediaBoxes();
    ASSERT_EQ(3u, boxes.size()) << c.width;
    for (const std::string& box : boxes) EXPECT_EQ(c.box, box);
  }
}

TEST_F(PdfDriver, TheCurrentLayoutAloneWhenNoneIsNamed)
{
  PdfExportOptions o = options({});
  o.pages.append(PdfPage());  // no layout named: the current one
  o.title = OdString(u"Plate");
  ASSERT_EQ(kPdfOk, exportPdf(o));
  EXPECT_EQ(1u, mediaBoxes().size());
  const std::string file = written();
  EXPECT_NE(std::string::npos, file.find("trailer"));
  EXPECT_NE(std::string::npos, file.find("/Title"));
  EXPECT_NE(std::string::npos, file.find("%%EOF"));
}

TEST_F(PdfDriver, ALayoutWithoutPaperCannotGiveItsPage)
{
  // A new drawing's layouts name no paper: their own plot settings make no page, and without
  // a stand-in set-up the layout is refused.
  PdfExportOptions o = options({u"Layout1"});
  o.pages[0].placement = PdfPage::kOwnPlotSettingsOnly;
  EXPECT_EQ(kPdfLayoutHasNoPaper, exportPdf(o));
  EXPECT_EQ(0u, m_out->length());
  EXPECT_TRUE(o.pagesOnStandIn.isEmpty());
}

TEST_F(PdfDriver, ALayoutWithoutPaperTakesTheStandInSetUp)
{
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 50, 0));
  PdfExportOptions o = options({u"Model", u"Layout1"});
  PdfPageSetup a5;
  a5.set(148, 210, 0, 0, 0, 0);
  // Each page its own stand-in: A5 for the first, A4 for the second.
  for (PdfPage& page : o.pages) page.placement = PdfPage::kOwnPlotSettings;
  o.pages[0].setup = a5;
  ASSERT_EQ(kPdfOk, exportPdf(o));
  EXPECT_EQ((std::vector<std::string>{"0 0 421 595", "0 0 595 842"}), mediaBoxes());
  ASSERT_EQ(2u, o.pagesOnStandIn.length());
  EXPECT_EQ(OdString(u"Layout1"), o.pagesOnStandIn[1]);
}

// Each page is placed as its own record says, in one file: model space fitted to A5, a layout
// on the paper of its own plot settings (A3 across), the same layout again fitted to A5.
TEST_F(PdfDriver, EachPageIsPlacedAsItsRecordSays)
{
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 50, 0));
  {
    OdDbDictionaryPtr layouts =
        OdDbDictionary::castFrom(m_db->getLayoutDictionaryId().openObject(OdDbObject::kForRead).get());
    OdDbLayoutPtr layout =
        OdDbLayout::castFrom(layouts->getAt(OdString(u"Layout1")).openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(layout.isNull());
    OdDbLayoutImpl* impl = implOf(layout.get());
    impl->m_canonicalMediaName = OdString(u"ISO_A3_(420.00_x_297.00_MM)");
    impl->m_paperWidth = 420, impl->m_paperHeight = 297;
    impl->m_plotPaperUnits = 1;
  }
  PdfPageSetup a5;
  a5.set(148, 210, 0, 0, 0, 0);
  PdfExportOptions o = options({u"Model", u"Layout1", u"Layout1"});
  for (PdfPage& page : o.pages) page.setup = a5;
  o.pages[1].placement = PdfPage::kOwnPlotSettingsOnly;
  ASSERT_EQ(kPdfOk, exportPdf(o));
  EXPECT_EQ((std::vector<std::string>{"0 0 421 595", "0 0 1191 842", "0 0 421 595"}), mediaBoxes());
  EXPECT_TRUE(o.pagesOnStandIn.isEmpty());
}

TEST_F(PdfDriver, TheDrawingIsLeftAsItWas)
{
  OdDbLayerTableRecordPtr frozen = OdDbLayerTableRecord::createObject();
  frozen->setName(OdString(u"Frozen"));
  frozen->setIsFrozen(true);
  OdDbLayerTableRecordPtr off = OdDbLayerTableRecord::createObject();
  off->setName(OdString(u"Off"));
  off->setIsOff(true);
  {
    OdDbLayerTablePtr table = OdDbLayerTable::castFrom(m_db->getLayerTableId().openObject(OdDbObject::kForWrite).get());
    table->add(frozen.get());
    table->add(off.get());
  }
  const OdDbObjectId frozenId = frozen->objectId(), offId = off->objectId();
  frozen.release(), off.release();
  const OdString before = currentLayoutName();

  PdfExportOptions o = options({u"Layout1", u"Model"});
  o.version = 15;
  o.flags |= PdfExportOptions::exportLayers | PdfExportOptions::includeOffLayers;
  {
    CPdfExportImpl driver;
    ASSERT_EQ(kPdfOk, driver.initialize(o));
    EXPECT_FALSE(driver.isLayerOn(OdString(u"Frozen")));
    EXPECT_FALSE(driver.isLayerOn(OdString(u"Off")));
    EXPECT_TRUE(driver.isLayerOn(OdString(u"0")));
    EXPECT_TRUE(driver.isLayerOn(OdString(u"frozen")));  // names compare exactly
    EXPECT_FALSE(OdDbLayerTableRecord::castFrom(frozenId.openObject().get())->isFrozen());
    EXPECT_FALSE(OdDbLayerTableRecord::castFrom(offId.openObject().get())->isOff());
    driver.undoDrawingChanges();
  }
  EXPECT_TRUE(OdDbLayerTableRecord::castFrom(frozenId.openObject().get())->isFrozen());
  EXPECT_TRUE(OdDbLayerTableRecord::castFrom(offId.openObject().get())->isOff());

  ASSERT_EQ(kPdfOk, exportPdf(o));
  EXPECT_EQ(2u, mediaBoxes().size());
  EXPECT_TRUE(OdDbLayerTableRecord::castFrom(frozenId.openObject().get())->isFrozen());
  EXPECT_TRUE(OdDbLayerTableRecord::castFrom(offId.openObject().get())->isOff());
  EXPECT_EQ(before, currentLayoutName());

  // Without layers as optional content the off layers are not touched.
  o.flags &= ~OdUInt32(PdfExportOptions::exportLayers);
  CPdfExportImpl driver;
  ASSERT_EQ(kPdfOk, driver.initialize(o));
  EXPECT_TRUE(driver.isLayerOn(OdString(u"Frozen")));
  EXPECT_TRUE(OdDbLayerTableRecord::castFrom(frozenId.openObject().get())->isFrozen());
}

// The x coordinates of the stroked two-point paths of an uncompressed page (the view's clip
// rectangle is no stroke).
std::vector<double> strokeXs(const std::string& file)
{
  std::vector<double> xs;
  const std::regex stroke("(-?[0-9.]+) -?[0-9.]+ m\r\n(-?[0-9.]+) -?[0-9.]+ l\r\nS\r\n");
  for (std::sregex_iterator it(file.begin(), file.end(), stroke), end; it != end; ++it) {
    xs.push_back(std::stod((*it)[1]));
    xs.push_back(std::stod((*it)[2]));
  }
  return xs;
}

TEST_F(PdfDriver, ALayoutIsFittedIntoThePageWithinItsMargins)
{
  {
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(m_db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(0, 0, 0));
    line->setEndPoint(OdGePoint3d(100, 50, 0));
    space->appendOdDbEntity(line.get());
  }
  for (bool exact : {false, true}) {
    m_out = OdMemoryStream::createNew(2048);
    PdfExportOptions o = options();
    o.compressStreams = 0;
    o.pages[0].setup.set(210, 297, 10, 10, 10, 10);
    o.pages[0].exactExtents = exact;
    ASSERT_EQ(kPdfOk, exportPdf(o));
    const std::vector<double> xs = strokeXs(written());
    ASSERT_EQ(2u, xs.size()) << written();
    ASSERT_FALSE(xs.empty());
    const double low = *std::min_element(xs.begin(), xs.end()), high = *std::max_element(xs.begin(), xs.end());
    // The printable rectangle runs from 28 to 567 points; the line keeps 2 % of room unless exact.
    const double width = 567 - 28;
    EXPECT_NEAR(exact ? width : width / 1.02, high - low, 1.0) << exact;
    EXPECT_NEAR((28 + 567) / 2.0, (low + high) / 2, 1.0) << exact;
  }
}

// The stroked two-point paths of an uncompressed page: x0 y0 x1 y1 each.
std::vector<std::vector<double>> strokes(const std::string& file)
{
  std::vector<std::vector<double>> out;
  const std::regex stroke("(-?[0-9.]+) (-?[0-9.]+) m\r\n(-?[0-9.]+) (-?[0-9.]+) l\r\nS\r\n");
  for (std::sregex_iterator it(file.begin(), file.end(), stroke), end; it != end; ++it)
    out.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
  return out;
}

// A point of a relative size (PDSIZE 0: 5 %, negative: that percentage) is sized against the
// height of the view it is drawn in, not against the page's points: the plus of PDMODE 2 is
// as long as that share of the page's height.
TEST_F(PdfDriver, PointsOfRelativeSizeFollowTheViewHeight)
{
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 100, 0));
  {
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(m_db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    OdSmartPtr<OdDbPoint> point = OdDbPoint::createObject();
    point->setPosition(OdGePoint3d(30, 70, 0));
    space->appendOdDbEntity(point.get());
  }
  m_db->setPDMODE(2);
  for (const double size : {0.0, -10.0, -2.5}) {
    m_db->setPDSIZE(size);
    const std::string file = exportModel();
    double longest = 0;
    for (const std::vector<double>& s : strokes(file))
      if (std::fabs(s[1] - s[3]) < 1e-6) longest = std::max(longest, std::fabs(s[2] - s[0]));
    const double share = size == 0.0 ? 0.05 : -size / 100.0;
    EXPECT_NEAR(share * 842.0, longest, 2.0) << "PDSIZE " << size << "\n" << file;
  }
}

// A shaded model view is rendered by the bitmap device and placed on the page as an image;
// the view is not drawn as vectors.
TEST_F(PdfDriver, AShadedViewBecomesAnImageOnThePage)
{
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 50, 0));
  for (const int mode : {0, 4}) {
    setModelRenderMode(mode);
    const std::string file = exportModel();
    EXPECT_EQ(mode != 0, file.find("/Subtype /Image") != std::string::npos) << mode;
    EXPECT_EQ(mode == 0, !strokes(file).empty()) << mode;
  }
}

// A line under a face, model space in hidden-line mode: with hidden-line removal asked for, the
// part of the line the face covers is not drawn; without, the view is drawn flat, line whole.
TEST_F(PdfDriver, HiddenLineRemovalLeavesOutWhatAFaceCovers)
{
  addLine(OdGePoint3d(0, 25, 0), OdGePoint3d(100, 25, 0));
  setModelRenderMode(2);
  {
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(m_db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    OdSmartPtr<OdDbFace> face = OdDbFace::createObject();
    const OdGePoint3d corners[4] = {OdGePoint3d(40, 0, 10), OdGePoint3d(60, 0, 10), OdGePoint3d(60, 50, 10),
                                    OdGePoint3d(40, 50, 10)};
    for (OdUInt16 i = 0; i < 4; ++i) face->setVertexAt(i, corners[i]);
    space->appendOdDbEntity(face.get());
    // A face behind the line hides nothing of it.
    OdSmartPtr<OdDbFace> behind = OdDbFace::createObject();
    for (OdUInt16 i = 0; i < 4; ++i) behind->setVertexAt(i, corners[i] + OdGeVector3d(35, 0, -20));
    space->appendOdDbEntity(behind.get());
  }
  for (const bool removal : {false, true}) {
    const std::string file = exportModel(removal ? 1 : 0);
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    const std::vector<std::vector<double>> all = strokes(file);
    ASSERT_FALSE(all.empty()) << removal;
    for (const std::vector<double>& s : all) {
      x0 = std::min({x0, s[0], s[2]}), x1 = std::max({x1, s[0], s[2]});
      y0 = std::min({y0, s[1], s[3]}), y1 = std::max({y1, s[1], s[3]});
    }
    // The face's middle, on the line: crossed by a stroke only when nothing is removed.
    const double my = (y0 + y1) / 2;
    auto crossedAt = [&](double modelX) {
      const double mx = x0 + (x1 - x0) * modelX / 100.0;
      bool crossed = false;
      for (const std::vector<double>& s : all)
        crossed = crossed || (std::fabs(s[1] - my) < 1 && std::fabs(s[3] - my) < 1 && std::min(s[0], s[2]) < mx &&
                              std::max(s[0], s[2]) > mx);
      return crossed;
    };
    EXPECT_EQ(!removal, crossedAt(50)) << (removal ? "hidden-line removal" : "drawn flat") << "\n" << file;
    EXPECT_TRUE(crossedAt(85)) << "behind the line";
  }
}

// The OLE frame of a real drawing paints itself: on the page it is an image in a flat view and
// in a hidden-line view drawn flat, and it is left out where hidden lines are removed.
TEST_F(PdfDriver, AnObjectThatPaintsItselfIsAnImageOnlyInAFlatView)
{
  const std::string sample = "dwg/r2000/TS1.dwg";
  MC_REQUIRE_SAMPLE(sample);
  try {
    m_db = m_kit.host().readFile(from_utf8(mc_data_path(sample)));
  } catch (const OdError& e) {
    FAIL() << "cannot read " << sample << ": " << to_utf8(e.description());
  }
  ASSERT_FALSE(m_db.isNull());
  const auto images = [](const std::string& file) {
    size_t n = 0;
    for (size_t at = file.find("/Subtype /Image"); at != std::string::npos; at = file.find("/Subtype /Image", at + 1)) ++n;
    return n;
  };
  struct Case
  {
    int mode;
    OdUInt8 removal;
    size_t images;
  };
  for (const Case c : {Case{0, 0, 1}, Case{0, 1, 1}, Case{2, 0, 1}, Case{2, 1, 0}}) {
    setModelRenderMode(c.mode);
    const std::string file = exportModel(c.removal);
    EXPECT_EQ(c.images, images(file)) << "render mode " << c.mode << ", removal " << int(c.removal);
    EXPECT_FALSE(strokes(file).empty()) << "render mode " << c.mode << ", removal " << int(c.removal);
    if (c.images == 0) continue;
    // The image is the frame's picture, black lines on white: its pixels (RGB, 8 bits) are in
    // one of the page's streams.
    const size_t at = file.find("/Subtype /Image");
    const std::string dictionary = file.substr(at, file.find(">>", at) - at);
    std::smatch w, h;
    ASSERT_TRUE(std::regex_search(dictionary, w, std::regex("/Width ([0-9]+)"))) << dictionary;
    ASSERT_TRUE(std::regex_search(dictionary, h, std::regex("/Height ([0-9]+)"))) << dictionary;
    const size_t width = std::stoul(w[1]), height = std::stoul(h[1]);
    EXPECT_GT(width, 100u);
    EXPECT_GT(height, 50u);
    size_t found = 0, dark = 0, white = 0;
    for (const std::string& data : pdftest::inflatedStreams(file)) {
      if (data.size() != width * height * 3) continue;
      ++found;
      for (size_t i = 0; i + 2 < data.size(); i += 3) {
        const unsigned char r = data[i], g = data[i + 1], b = data[i + 2];
        dark += r < 128 && g < 128 && b < 128;
        white += r > 250 && g > 250 && b > 250;
      }
    }
    ASSERT_EQ(1u, found) << width << " x " << height;
    EXPECT_GT(dark, 200u);
    EXPECT_GT(white, width * height * 9 / 10);
    EXPECT_NE(std::string::npos, file.find(" Do\r\n")) << "the page paints it";
  }
}

// A layout on its own A4 paper (margins 5 mm, plot origin 10, 20 mm, plotted 1:1) at each plot
// rotation: a quarter turn is a landscape page with the drawing upright on it, the origin's x
// and y exchanged; a half turn turns the drawing on the page, measured from the top right. A
// line that runs off the paper is cut at the printable area, not at the page's edge.
TEST_F(PdfDriver, ARotatedPlotTurnsThePaperAndKeepsItsOrigin)
{
  {
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(m_db->getPaperSpaceId().openObject(OdDbObject::kForWrite).get());
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(0, 0, 0));
    line->setEndPoint(OdGePoint3d(100, 0, 0));
    space->appendOdDbEntity(line.get());
    OdSmartPtr<OdDbLine> tall = OdDbLine::createObject();
    tall->setStartPoint(OdGePoint3d(0, 0, 0));
    tall->setEndPoint(OdGePoint3d(0, 400, 0));
    space->appendOdDbEntity(tall.get());
  }
  struct Case
  {
    int rotation;
    int plotType;  // 5 the layout, 1 the extents
    const char* mediaBox;
    double x0, y0, x1, y1;  // the 100 mm line
    const char* printable;  // the printable area's clip path
    bool upright;           // the drawing's corner at the page's lower left, else upper right
  };
  const Case cases[] = {
      {0, 5, "0 0 595 842", 42.35, 70.69, 325.81, 70.69, "14 14 m\r\n581 14 l\r\n581 827 l\r\n14 827 l\r\nh\r\nW\r\nn", true},
      {1, 5, "0 0 842 595", 70.69, 42.35, 354.16, 42.35, "14 14 m\r\n827 14 l\r\n827 581 l\r\n14 581 l\r\nh\r\nW\r\nn", true},
      {2, 5, "0 0 595 842", 552.65, 770.31, 269.19, 770.31, "14 14 m\r\n581 14 l\r\n581 827 l\r\n14 827 l\r\nh\r\nW\r\nn", false},
      {3, 5, "0 0 842 595", 770.31, 552.65, 486.84, 552.65, "14 14 m\r\n827 14 l\r\n827 581 l\r\n14 581 l\r\nh\r\nW\r\nn", false},
      // The extents placed by the origin reach beyond the top margin: the printable area,
      // narrowed to the plotted field, cuts them there.
      {0, 1, "0 0 595 842", 42, 70, 325.46, 70, "42 70 m\r\n325 70 l\r\n325 827 l\r\n42 827 l\r\nh\r\nW\r\nn", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rotation) + " " + std::to_string(c.plotType));
    {
      OdDbDictionaryPtr layouts =
          OdDbDictionary::castFrom(m_db->getLayoutDictionaryId().openObject(OdDbObject::kForRead).get());
      OdDbLayoutPtr layout =
          OdDbLayout::castFrom(layouts->getAt(OdString(u"Layout1")).openObject(OdDbObject::kForWrite).get());
      ASSERT_FALSE(layout.isNull());
      OdDbLayoutImpl* impl = implOf(layout.get());
      impl->m_canonicalMediaName = OdString(u"ISO_A4_(210.00_x_297.00_MM)");
      impl->m_paperWidth = 210, impl->m_paperHeight = 297;
      impl->m_leftMargin = impl->m_bottomMargin = impl->m_rightMargin = impl->m_topMargin = 5;
      impl->m_plotRotation = OdInt16(c.rotation);
      impl->m_plotType = OdInt16(c.plotType);
      impl->m_plotPaperUnits = 1;
      impl->m_plotOriginX = 10, impl->m_plotOriginY = 20;
    }
    m_out = OdMemoryStream::createNew(2048);
    PdfExportOptions o = options({u"Layout1"});
    o.compressStreams = 0;
    o.pages[0].placement = PdfPage::kOwnPlotSettings;
    ASSERT_EQ(kPdfOk, exportPdf(o));
    const std::string file = written();
    ASSERT_EQ(1u, mediaBoxes().size());
    EXPECT_EQ(c.mediaBox, mediaBoxes()[0]);
    const auto lines = strokes(file);
    ASSERT_EQ(2u, lines.size()) << file;
    const std::vector<double>& line = lines[0];
    EXPECT_NEAR(c.x0, line[0], 0.01);
    EXPECT_NEAR(c.y0, line[1], 0.01);
    EXPECT_NEAR(c.x1, line[2], 0.01);
    EXPECT_NEAR(c.y1, line[3], 0.01);
    EXPECT_TRUE(std::regex_search(file, std::regex(c.printable))) << file;

    // The rendered page: landscape for a quarter turn, the drawing's ink on the left half when
    // upright and on the right half when turned.
    if (pdftest::findTool("pdftoppm").empty()) GTEST_SKIP() << "pdftoppm is not installed";
    const std::string path = pdftest::writeTempFile("rotated.pdf", file);
    int status = 0;
    // Lines thinner than a pixel at this resolution are rasterised one pixel wide and solid.
    pdftest::runCommand(pdftest::findTool("pdftoppm") + " -r 18 -gray -thinlinemode solid " + path + " " + path,
                        status);
    ASSERT_EQ(0, status);
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    ASSERT_TRUE(pdftest::readGrayImage(path + "-1.pgm", width, height, pixels));
    EXPECT_EQ(c.rotation % 2 == 1, width > height) << width << " x " << height;
    double columns = 0, ink = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (pixels[size_t(y) * width + size_t(x)] < 128) columns += x, ink += 1;
    ASSERT_GT(ink, 0);
    EXPECT_EQ(c.upright, columns / ink < width / 2.0) << columns / ink << " of " << width;
  }
}

TEST_F(PdfDriver, OffLayersAreDrawnAsHiddenOptionalContentOnlyWhenAsked)
{
  const auto addLayer = [&](const char16_t* name, bool frozen) {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(OdString(name));
    layer->setIsFrozen(frozen);
    OdDbLayerTablePtr table = OdDbLayerTable::castFrom(m_db->getLayerTableId().openObject(OdDbObject::kForWrite).get());
    return table->add(layer.get());
  };
  const OdDbObjectId shown = addLayer(u"Shown", false), frozen = addLayer(u"Frozen", true);
  {
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(m_db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    for (const OdDbObjectId& layer : {shown, frozen}) {
      OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
      line->setStartPoint(OdGePoint3d(0, layer == shown ? 0 : 10, 0));
      line->setEndPoint(OdGePoint3d(100, 50, 0));
      space->appendOdDbEntity(line.get());
      line->setLayer(layer);
    }
  }
  struct Case
  {
    OdUInt32 flags;
    size_t strokes;
    bool hiddenGroup;
  };
  const Case cases[] = {
      {0, 1, false},
      {PdfExportOptions::exportLayers, 1, false},
      {PdfExportOptions::exportLayers | PdfExportOptions::includeOffLayers, 2, true},
      {PdfExportOptions::includeOffLayers, 1, false},  // without layers it changes nothing
  };
  for (const Case& c : cases) {
    m_out = OdMemoryStream::createNew(2048);
    PdfExportOptions o = options();
    o.version = 15;
    o.compressStreams = 0;
    o.flags |= c.flags;
    ASSERT_EQ(kPdfOk, exportPdf(o)) << c.flags;
    const std::string file = written();
    EXPECT_EQ(2 * c.strokes, strokeXs(file).size()) << c.flags;
    const bool groups = (c.flags & PdfExportOptions::exportLayers) != 0;
    EXPECT_EQ(groups, file.find("/OCProperties") != std::string::npos) << c.flags;
    std::smatch off;
    const bool hidden = std::regex_search(file, off, std::regex("/OFF ?\\[ ?[0-9]+ 0 R"));
    EXPECT_EQ(c.hiddenGroup, hidden) << c.flags;
    EXPECT_TRUE(OdDbLayerTableRecord::castFrom(frozen.openObject().get())->isFrozen()) << c.flags;
    // Every marked-content end closes a begin: the marking that the extents pass opened is not
    // closed on the page.
    int depth = 0, ends = 0;
    bool balanced = true;
    const std::regex marks("(BDC|EMC)\r\n");
    for (std::sregex_iterator it(file.begin(), file.end(), marks), end; it != end; ++it) {
      const bool begins = (*it)[1] == "BDC";
      depth += begins ? 1 : -1;
      ends += begins ? 0 : 1;
      balanced = balanced && depth >= 0;
    }
    EXPECT_TRUE(balanced && depth == 0) << c.flags << " ends at depth " << depth;
    EXPECT_EQ(groups, ends > 0) << c.flags;
  }
}

// One multiline text of 20,000 letters (ten kinds, height 1, 100 wide) in the space.
void addLongText(const OdDbObjectId& spaceId)
{
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(spaceId.openObject(OdDbObject::kForWrite).get());
  OdDbMTextPtr mtext = OdDbMText::createObject();
  mtext->setTextHeight(1);
  mtext->setWidth(100);
  std::u16string letters;
  for (int i = 0; i < 2000; ++i) letters += u"abcdefghij";
  mtext->setContents(OdString(letters.c_str()));
  space->appendEntity(mtext.get());
}

// A page of very many operators (one text of 20,000 letters, each drawn as its glyph's form
// moved to its place: some 640 KB of operators) is deflated as it is drawn: what the page holds once it is drawn is the deflated
// content, not the plain one beside it, and the file's page inflates back to the whole drawing.
TEST_F(PdfDriver, APageIsHeldDeflatedWhileItIsDrawn)
{
  addLongText(m_db->getModelSpaceId());
  CPdfExportImpl driver;
  ASSERT_EQ(kPdfOk, driver.initialize(options()));
  ASSERT_EQ(kPdfOk, driver.run());
  const OdUInt64 held = pdftest::pageContents(driver.document(), 0)->dataStream()->length();
  ASSERT_EQ(kPdfOk, driver.write());
  size_t plain = 0;
  for (const std::string& data : pdftest::inflatedStreams(written())) {
    ASSERT_NE(data, "<inflate failed>");
    plain = std::max(plain, data.size());
  }
  EXPECT_GT(plain, size_t(20000) * 30) << "every letter is drawn";
  EXPECT_LT(held * 3, plain) << "the page held " << held << " bytes of " << plain;
}

// A long text of shape-font letters (20,000 of ten kinds, drawn as geometry as the export's
// defaults ask) writes each of its ten glyphs once as a form and each letter after the first of
// its kind as that form moved: the page holds some 32 bytes of operators a letter, not the 600
// of its strokes.
TEST_F(PdfDriver, ALongTextWritesEachGlyphOnce)
{
  addLongText(m_db->getModelSpaceId());
  PdfExportOptions o = options();
  ASSERT_NE(0u, o.flags & PdfExportOptions::shxTextAsGeometry);
  ASSERT_EQ(kPdfOk, exportPdf(o));
  const std::string file = written();
  size_t forms = 0, uses = 0, page = 0;
  for (size_t at = file.find("/Subtype /Form"); at != std::string::npos; at = file.find("/Subtype /Form", at + 1)) ++forms;
  for (const std::string& data : pdftest::inflatedStreams(file)) {
    ASSERT_NE(data, "<inflate failed>");
    if (data.size() <= page) continue;
    page = data.size();
    uses = 0;
    for (size_t at = data.find(" Do\r\n"); at != std::string::npos; at = data.find(" Do\r\n", at + 1)) ++uses;
  }
  EXPECT_EQ(10u, forms);
  EXPECT_EQ(20000u - 10u, uses) << "each letter after the first of its kind";
  EXPECT_LT(page, size_t(20000) * 40) << "the page's operators";
}

TEST(PdfResultText, EveryCodeHasItsText)
{
  struct Case
  {
    OdUInt32 code;
    const char16_t* text;
  };
  const Case cases[] = {
      {0, u"No error."},
      {1, u"Unknown exception in pdf export."},
      {4, u"Element is duplicated."},
      {6, u"Undefined error."},
      {7, u"Undefined error."},
      {0x10000, u"Internal error."},
      {0x10002, u"Paper size or margins are invalid."},
      {0x10008, u"Cannot restore page parameters from layout."},
      {0x1000B, u"Cannot calculate view extents."},
      {0x1000C, u"Undefined error."},
      {0x20000 | 0xFFFF, u"Undefined error."},
      {0x40000, u"Undefined error."},
  };
  for (const Case& c : cases) EXPECT_EQ(OdString(c.text), pdfExportResultText(c.code)) << c.code;
  EXPECT_EQ(OdString(odResultMessage(9)), pdfExportResultText(0x20009));
  EXPECT_FALSE(pdfExportResultText(0x20009).isEmpty());
}

}  // namespace
