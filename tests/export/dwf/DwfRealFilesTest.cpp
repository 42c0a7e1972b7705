// Every sample drawing exported: its DWF 6 package read back by the package layer with every
// layout's counts as the export wrote them and its W2D streams within their grammar; its DWFx
// package whole for unzip, every part its content types and relationships name present, and
// every page rendered by xpstopng with ink where our own PDF of the same layout has ink (95 %
// within 3 pixels, both at the same scale) and the strings of the layout's texts on the page.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>
#include <string>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbEntity.h"
#include "database/layouts/OdDbLayout.h"
#include "database/objects/OdDbDictionary.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/text/OdDbText.h"
#include "export/dwf/DwfExport.h"
#include "export/dwftoolkit/DwfPackageReader.h"
#include "export/dwftoolkit/DwfZipReader.h"
#include "export/pdf/PdfExport.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"
#include "tests/export/PdfTestSupport.h"
#include "tests/export/dwf/DwfKnownInk.h"
#include "tests/export/dwf/DwfTestSupport.h"
#include "tests/support/bitmap_compare.h"
#include "tests/support/test_data.h"

namespace {

using dwfKnownInk::knownInkDifference;

std::vector<std::string> drawings()
{
  // The releases the kit reads (R12 to 2010).
  std::vector<std::string> files = mc_sample_files(
      {"dwg/r12", "dwg/r13", "dwg/r14", "dwg/r2000", "dwg/r2004", "dwg/r2007", "dwg/r2010", "dxf/ascii/r12",
       "dxf/ascii/r13", "dxf/ascii/r14", "dxf/ascii/r2000", "dxf/ascii/r2004", "dxf/ascii/r2007", "dxf/ascii/r2010",
       "dxf/binary"},
      {".dwg", ".dxf"});
  if (files.empty()) files.push_back("");  // one case that skips
  return files;
}

std::string caseName(const ::testing::TestParamInfo<std::string>& info)
{
  std::string name = info.param.empty() ? std::string("none") : info.param;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name + "_" + std::to_string(info.index);
}

class DwfRealFiles : public ::testing::TestWithParam<std::string>
{
protected:
  FrontEndKit m_kit;
  OdDbDatabasePtr m_db;
  void SetUp() override { m_kit.host().meter().setQuiet(true); }
  bool load()
  {
    if (GetParam().empty() || mc_data_dir().empty()) return false;
    try {
      m_db = m_kit.host().readFile(from_utf8(mc_data_path(GetParam())));
    } catch (const OdError& e) {
      ADD_FAILURE() << "cannot read " << GetParam() << ": " << to_utf8(e.description());
      return false;
    }
    return !m_db.isNull();
  }
  bool exportAs(const std::string& path, int format, OdArray<DwfExportedLayout>& exported, std::string& why)
  {
    DwfExportOptions o;
    o.database = m_db.get();
    o.fileName = from_utf8(path);
    o.version = 600;
    o.format = format;
    o.xSize = 360000, o.ySize = 240000;
    OdArray<OdString> warnings;
    o.exported = &exported;
    o.warnings = &warnings;
    const bool ok = exportDwf(o);
    for (const OdString& w : warnings) why += to_utf8(w) + "; ";
    return ok;
  }
  // The drawing exported in the format and its package read back whole: no faults, no missing
  // parts, a section per exported layout.
  void exportAndRead(const std::string& path, int format, OdArray<DwfExportedLayout>& exported,
                     DwfPackageReader::Package& p)
  {
    ASSERT_TRUE(load()) << GetParam();
    std::string why;
    ASSERT_TRUE(exportAs(path, format, exported, why)) << why;
    p = DwfPackageReader::read(path);
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_TRUE(p.problems.empty()) << DwfPackageReader::describe(p);
    EXPECT_TRUE(p.missingParts.empty()) << DwfPackageReader::describe(p);
    ASSERT_EQ(exported.size(), p.sections.size()) << DwfPackageReader::describe(p);
  }
  // The strings of the plain single-line texts drawn directly in the layout's block.
  std::vector<std::u16string> layoutTexts(const OdString& layoutName)
  {
    std::vector<std::u16string> texts;
    OdDbDictionaryPtr dictionary =
        OdDbDictionary::castFrom(m_db->getLayoutDictionaryId(false).openObject(OdDbObject::kForRead).get());
    OdDbLayoutPtr layout = OdDbLayout::castFrom(dictionary->getAt(layoutName).openObject(OdDbObject::kForRead).get());
    if (layout.isNull()) return texts;
    OdDbBlockTableRecordPtr block =
        OdDbBlockTableRecord::castFrom(layout->getBlockTableRecordId().openObject(OdDbObject::kForRead).get());
    if (block.isNull()) return texts;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
      OdDbTextPtr text = OdDbText::castFrom(it->objectId().openObject(OdDbObject::kForRead).get());
      // Plain texts on layers that are shown (attribute definitions are texts too).
      if (text.isNull() || text->isA() != OdDbText::desc()) continue;
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(text->layerId().openObject(OdDbObject::kForRead).get());
      if (layer.isNull() || layer->isOff() || layer->isFrozen()) continue;
      const OdString s = text->textString();
      std::u16string plain;
      bool simple = !s.isEmpty() && s.getLength() < 200;
      for (int i = 0; simple && i < s.getLength(); ++i) {
        simple = s[i] > 32 && s[i] < 127 && s[i] != '%' && s[i] != '\\' && s[i] != '{';
        plain += char16_t(s[i]);
      }
      if (simple) texts.push_back(plain);
    }
    return texts;
  }
};

TEST_P(DwfRealFiles, Dwf6PackageReadsBackWithTheCountsWritten)
{
  MC_REQUIRE_DATA();
  if (GetParam().empty()) GTEST_SKIP() << "no sample drawings";
  const std::string path = dwftest::tempPath("real.dwf");
  OdArray<DwfExportedLayout> exported;
  DwfPackageReader::Package p;
  exportAndRead(path, 1, exported, p);
  if (HasFatalFailure()) return;
  for (OdUInt32 i = 0; i < exported.size(); ++i) {
    const DwfExportedLayout& e = exported[i];
    ASSERT_FALSE(p.sections[i].resources.empty());
    const DwfPackageReader::Resource& graphic = p.sections[i].resources[0];
    ASSERT_TRUE(graphic.hasW2d);
    EXPECT_TRUE(graphic.w2d.ok) << graphic.w2d.error;
    const DwfStreamCounts& c = graphic.w2d.counts;
    EXPECT_EQ(e.polylines, c.polylines) << to_utf8(e.name);
    EXPECT_EQ(e.polygons, c.polygons) << to_utf8(e.name);
    EXPECT_EQ(e.texts, c.texts) << to_utf8(e.name);
    EXPECT_EQ(e.images, c.images) << to_utf8(e.name);
    EXPECT_EQ(e.ellipses, c.ellipses) << to_utf8(e.name);
    EXPECT_EQ(e.layers, c.layers) << to_utf8(e.name);
  }
}

TEST_P(DwfRealFiles, DwfxPagesRenderWhereThePdfHasInk)
{
  MC_REQUIRE_DATA();
  if (GetParam().empty()) GTEST_SKIP() << "no sample drawings";
  const std::string path = dwftest::tempPath("real.dwfx");
  OdArray<DwfExportedLayout> exported;
  DwfPackageReader::Package p;
  exportAndRead(path, 3, exported, p);
  if (HasFatalFailure()) return;
  int status = 0;
  if (!pdftest::findTool("unzip").empty()) {
    const std::string out = pdftest::runCommand("unzip -tq '" + path + "'", status);
    EXPECT_EQ(0, status) << out;
  }
  for (OdUInt32 i = 0; i < exported.size(); ++i) {
    const std::vector<std::u16string> texts = layoutTexts(exported[i].name);
    for (const std::u16string& t : texts) {
      bool found = false;
      for (const std::u16string& on : p.sections[i].pageTexts) found = found || on.find(t) != std::u16string::npos;
      EXPECT_TRUE(found) << "text " << dwfUtf8(t) << " of layout " << to_utf8(exported[i].name);
    }
  }
  if (pdftest::findTool("xpstopng").empty() || pdftest::findTool("pdftoppm").empty())
    GTEST_SKIP() << "xpstopng (libgxps-utils) or pdftoppm (poppler-utils) is not installed";
  // Every page renders.
  const std::string pages = dwftest::tempPath("realx");
  const std::string out = pdftest::runCommand("xpstopng -r 20 '" + path + "' '" + pages + "'", status);
  ASSERT_EQ(0, status) << out;
  for (OdUInt32 i = 0; i < exported.size(); ++i) {
    dwftest::Picture page;
    EXPECT_TRUE(dwftest::readPng(pages + "-" + std::to_string(i + 1) + ".png", page)) << "page " << i + 1;
  }
  // The model layout against our own PDF of it on a page of the DWF device rectangle's shape
  // (both fit the drawing's extents into it alike), the DWFx page rendered at the scale that
  // makes that rectangle as large as the PDF page: the rectangle is the page's view (its W2X
  // part's), placed on the page by the page's canvas.
  double scale = 0, ox = 0, oy = 0, xmax = 0, ymax = 0;
  {
    DwfZipReader zip;
    std::string error, page, w2x;
    ASSERT_TRUE(zip.open(path, error)) << error;
    for (const DwfPackageReader::Resource& r : p.sections[0].resources) {
      const std::string name = !r.href.empty() && r.href[0] == '/' ? r.href.substr(1) : r.href;
      std::string* into = r.role == "2d streaming graphics" ? &page : r.role == "2d graphics extension" ? &w2x : nullptr;
      if (into) {
        ASSERT_TRUE(zip.read(name, *into, 1 << 28, error)) << error;
      }
    }
    std::smatch m;
    ASSERT_TRUE(std::regex_search(page, m, std::regex("<Canvas RenderTransform=\"([-0-9.eE]+),0,0,-[-0-9.eE]+,([-0-9.eE]+),([-0-9.eE]+)\"")));
    scale = std::stod(m[1]), ox = std::stod(m[2]), oy = std::stod(m[3]);
    ASSERT_TRUE(std::regex_search(w2x, m, std::regex("<View rect=\"0,0 ([0-9]+),([0-9]+)\"")));
    xmax = std::stod(m[1]), ymax = std::stod(m[2]);
  }
  ASSERT_GT(scale, 0);
  OdMemoryStreamPtr pdf = OdMemoryStream::createNew(4096);
  PdfExportOptions po;
  po.database = m_db.get();
  po.output = pdf;
  PdfPageSetup page;
  page.set(360.0, 360.0 * ymax / xmax, 0, 0, 0, 0);
  po.pages.append(PdfPage{exported[0].name, page});
  if (exportPdf(po) != kPdfOk) GTEST_SKIP() << "no PDF of the layout to compare with";
  std::string bytes(size_t(pdf->length()), '\0');
  pdf->rewind();
  if (!bytes.empty()) pdf->getBytes(&bytes[0], OdUInt32(bytes.size()));
  const std::string pdfPath = dwftest::tempPath("real.pdf");
  dwftest::writeFile(pdfPath, bytes);
  const double pdfDpi = 40;
  ASSERT_EQ(0, (pdftest::runCommand("pdftoppm -r 40 -f 1 -l 1 -singlefile '" + pdfPath + "' '" + dwftest::tempPath("realp") + "'",
                             status),
                status));
  dwftest::Picture fromPdf, fromDwfx;
  ASSERT_TRUE(dwftest::readPpm(dwftest::tempPath("realp.ppm"), fromPdf));
  int x0, y0, x1, y1;
  if (!dwftest::inkBox(fromPdf, x0, y0, x1, y1)) return;  // nothing to find
  const double aw = xmax * scale;  // the device rectangle on the page, 1/96 inch
  const double dpi = 360.0 / 25.4 * pdfDpi * 96.0 / aw;
  ASSERT_EQ(0, (pdftest::runCommand("xpstopng -r " + std::to_string(dpi) + " -f 1 -l 1 '" + path + "' '" + pages + "s'", status), status));
  ASSERT_TRUE(dwftest::readPng(pages + "s-1.png", fromDwfx));
  // Its upper-left corner on the page, in pixels.
  const int left = int(std::lround(ox * dpi / 96)), top = int(std::lround((oy - ymax * scale) * dpi / 96));
  dwftest::Picture cut = fromPdf;
  for (int y = 0; y < cut.height; ++y)
    for (int x = 0; x < cut.width; ++x)
      for (int k = 0; k < 3; ++k) {
        const int sx = x + left, sy = y + top;
        cut.rgb[(size_t(y) * cut.width + x) * 3 + k] =
            sx < fromDwfx.width && sy < fromDwfx.height ? fromDwfx.rgb[(size_t(sy) * fromDwfx.width + sx) * 3 + k] : 255;
      }
  // pdftoppm's resampling of a picture at a density that is no whole multiple of its own leaves
  // white as 254 here and there: near-white is paper, in both pictures.
  for (dwftest::Picture* picture : {&fromPdf, &cut})
    for (size_t i = 0; i + 2 < picture->rgb.size(); i += 3)
      if (picture->rgb[i] >= 250 && picture->rgb[i + 1] >= 250 && picture->rgb[i + 2] >= 250)
        picture->rgb[i] = picture->rgb[i + 1] = picture->rgb[i + 2] = 255;
  const double match = bitmapInkMatch(fromPdf.rgb, cut.rgb, fromPdf.width, fromPdf.height, 3);
  if (const char* known = knownInkDifference(GetParam())) {
    EXPECT_LT(match, 0.95) << "passes now: " << GetParam() << " (known as: " << known << "); remove the row";
    return;
  }
  EXPECT_GE(match, 0.95) << GetParam() << " (" << fromPdf.width << "x" << fromPdf.height << ")";
}

INSTANTIATE_TEST_SUITE_P(Samples, DwfRealFiles, ::testing::ValuesIn(drawings()), caseName);

// The sheets of a package: each names its layout in its "Layout Name" property (the layouts come
// back by name), and none is a blank page (a drawing kept wholly in paper space has no model
// sheet).
TEST(DwfRealSheets, EverySheetNamesItsLayoutAndNoneIsBlank)
{
  MC_REQUIRE_DATA();
  const struct Case
  {
    const char* file;
    int format;
    std::vector<std::string> sheets;  // the layouts exported, in order
  } cases[] = {
      {"dwg/r2000/sample_AC1015.dwg", 1, {"Model", "Layout1", "Layout2", "MyLayout"}},
      {"dwg/r2000/sample_AC1015.dwg", 3, {"Model", "Layout1", "Layout2", "MyLayout"}},
      {"dwg/r12/TD1.DWG", 3, {"Layout1"}},
  };
  bool pagesSeen = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " format " + std::to_string(c.format));
    FrontEndKit kit;
    kit.host().meter().setQuiet(true);
    OdDbDatabasePtr db = kit.host().readFile(from_utf8(mc_data_path(c.file)));
    ASSERT_FALSE(db.isNull());
    const std::string path = dwftest::tempPath(c.format == 3 ? "sheets.dwfx" : "sheets.dwf");
    DwfExportOptions o;
    o.database = db.get();
    o.fileName = from_utf8(path);
    o.version = 600, o.format = c.format;
    o.xSize = 360000, o.ySize = 240000;
    OdArray<DwfExportedLayout> exported;
    o.exported = &exported;
    ASSERT_TRUE(exportDwf(o));
    const DwfPackageReader::Package p = DwfPackageReader::read(path);
    ASSERT_TRUE(p.ok) << p.error;
    std::vector<std::string> names;
    for (const DwfPackageReader::Section& section : p.sections) {
      std::string layoutName = "(none)";
      for (const auto& property : section.propertyValues)
        if (property.first == "Layout Name") layoutName = property.second;
      names.push_back(layoutName);
    }
    EXPECT_EQ(c.sheets, names);
    if (c.format != 3) continue;
    // A face is embedded once in the package, whatever number of pages draw with it.
    {
      DwfZipReader zip;
      std::string error;
      ASSERT_TRUE(zip.open(path, error)) << error;
      std::set<std::string> faces;
      size_t fonts = 0;
      for (const DwfZipReader::Member& m : zip.members()) {
        const std::string ext = m.name.size() > 4 ? m.name.substr(m.name.size() - 4) : std::string();
        if (ext != ".ttf" && ext != ".otf") continue;
        std::string bytes;
        ASSERT_TRUE(zip.read(m.name, bytes, 1u << 28, error)) << error;
        ++fonts;
        faces.insert(bytes);
      }
      EXPECT_EQ(faces.size(), fonts) << "a font part repeats another";
    }
    if (pdftest::findTool("xpstopng").empty()) {
      pagesSeen = false;
      continue;
    }
    int status = 0;
    const std::string pages = dwftest::tempPath("sheet");
    ASSERT_EQ(0, (pdftest::runCommand("xpstopng -r 20 '" + path + "' '" + pages + "'", status), status));
    for (size_t i = 0; i < p.sections.size(); ++i) {
      dwftest::Picture page;
      ASSERT_TRUE(dwftest::readPng(pages + "-" + std::to_string(i + 1) + ".png", page));
      int x0, y0, x1, y1;
      EXPECT_TRUE(dwftest::inkBox(page, x0, y0, x1, y1)) << "sheet " << names[i] << " is blank";
    }
  }
  if (!pagesSeen) GTEST_SKIP() << "xpstopng (libgxps-utils) is not installed: the DWFx pages were not looked at";
}

}  // namespace
