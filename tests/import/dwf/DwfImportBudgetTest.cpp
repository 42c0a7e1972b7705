// The DWF import's work bounded by its input: the vertices a package's sections draw together
// (a polyline of 65,791 points is one entity but 65,791 R12 vertices), counted per section drawn
// (sections that name one stream draw it each), end the import with a problem once spent.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbPolyline.h"
#include "database/entities/raster/OdDbRasterImage.h"
#include "database/layouts/OdDbLayout.h"
#include "database/objects/OdDbDatabaseSummaryInfo.h"
#include "database/objects/OdDbDictionary.h"
#include "export/dwftoolkit/DwfW2dWriter.h"
#include "export/dwftoolkit/DwfZipWriter.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "import/dwf/DwfImportModule.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/variant/OdRxVariant.h"
#include "tests/export/dwf/DwfTestSupport.h"

namespace {

// A W2D stream of `polylines` 16-bit polylines of `points` points each (the count's escape: 0,
// then 256 less than the count in 16 bits), the points going to and fro.
std::string streamOfPolylines(int polylines, int points)
{
  std::string one("\x10\x00", 2);
  const int escaped = points - 256;
  one += char(escaped & 0xFF), one += char(escaped >> 8);
  for (int i = 0; i < points; ++i) one += i % 2 ? std::string("\xff\xff\x00\x00", 4) : std::string("\x01\x00\x01\x00", 4);
  std::string w = "(W2D V06.00)";
  for (int i = 0; i < polylines; ++i) w += one;
  return w + "(EndOfDWF)";
}

// A DWF 6 package of `sections` plot sections, each of its own stream of six metadata records
// (five of them custom properties, their values numbered by the section) and a line.
std::string packageOfMetadata(int sections)
{
  DwfZipWriter zip("(DWF V06.00)");
  std::string manifest = "<dwf:Manifest xmlns:dwf=\"DWF-Manifest:6.0\" version=\"6.0\"><dwf:Sections>";
  for (int i = 0; i < sections; ++i) {
    const std::string n = std::to_string(i), member = "s" + n + "\\a.w2d";
    manifest += "<dwf:Section type=\"com.autodesk.dwf.ePlot\" name=\"s" + n + "\" title=\"Sheet" + n +
                "\"><dwf:Toc><dwf:Resource role=\"2d streaming graphics\" mime=\"application/x-w2d\" href=\"" +
                member + "\"/></dwf:Toc></dwf:Section>";
    zip.add(member, "(W2D V06.00)(Description 'd" + n + "')(Copyright 'c" + n + "')(Created 1 'now')(Modified 2 "
                    "'then')(SourceFilename 'f" + n + ".dwg')(Title 't" + n + "')(Line 0,0 100,100)(EndOfDWF)");
  }
  zip.add("manifest.xml", manifest + "</dwf:Sections></dwf:Manifest>");
  return zip.finish();
}

// A DWF 6 package of `sections` plot sections that all name one stream.
std::string packageOfOneStream(int sections, const std::string& stream)
{
  DwfZipWriter zip("(DWF V06.00)");
  std::string manifest = "<dwf:Manifest xmlns:dwf=\"DWF-Manifest:6.0\" version=\"6.0\"><dwf:Sections>";
  for (int i = 0; i < sections; ++i)
    manifest += "<dwf:Section type=\"com.autodesk.dwf.ePlot\" name=\"s" + std::to_string(i) +
                "\" title=\"Sheet\"><dwf:Toc><dwf:Resource role=\"2d streaming graphics\" mime=\"application/x-w2d\" "
                "href=\"s\\one.w2d\"/></dwf:Toc></dwf:Section>";
  zip.add("s\\one.w2d", stream);
  zip.add("manifest.xml", manifest + "</dwf:Sections></dwf:Manifest>");
  return zip.finish();
}

// A W2D stream of `circles` 16-bit circles of radius 10 at one place.
std::string streamOfCircles(int circles)
{
  std::string w = "(W2D V06.00)";
  for (int i = 0; i < circles; ++i) w += std::string("\x12\x00\x00\x00\x00\x0a\x00", 7);
  return w + "(EndOfDWF)";
}

struct Imported
{
  OdInt32 result = -1;
  std::string problems;
  std::uint64_t vertices = 0;  // of the polylines of every layout
  int polylines = 0;
  int images = 0;
  int circles = 0;
  int customKeys = 0;                // of the drawing's summary information
  std::string copyright, sourceFile;  // two of its custom values
};

Imported importPackage(FrontEndKit& kit, const std::string& bytes)
{
  Imported out;
  OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
  const std::string path = dwftest::tempPath("budget.dwf");
  dwftest::writeFile(path, bytes);
  OdDwfImportPtr importer = odDwfCreateImporter();
  if (importer.isNull()) return out;
  OdRxVariantPtr value = OdRxObjectImpl<OdRxVariant>::createObject();
  *value = OdVariant(from_utf8(path));
  importer->properties()->insertOrReplace(u"DwfPath", value.get());
  importer->properties()->insertOrReplace(u"Database", db.get());
  out.result = importer->import();
  for (const OdString& p : importer->problems()) out.problems += to_utf8(p) + "\n";
  OdDbDatabaseSummaryInfoPtr info = odDbGetSummaryInfo(db.get());
  out.customKeys = info->customInfoCount();
  OdString text;
  info->customInfo(u"Copyright", text);
  out.copyright = to_utf8(text);
  info->customInfo(u"Source file name", text);
  out.sourceFile = to_utf8(text);
  OdDbDictionaryPtr layouts = db->getLayoutDictionaryId().openObject();
  for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next()) {
    OdDbLayoutPtr layout = it->objectId().openObject();
    OdDbBlockTableRecordPtr block = layout->getBlockTableRecordId().openObject();
    for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) {
      OdDbObjectPtr object = e->objectId().openObject();
      if (const OdDbPolyline* pline = dynamic_cast<const OdDbPolyline*>(object.get())) {
        ++out.polylines;
        out.vertices += pline->numVerts();
      }
      if (dynamic_cast<const OdDbRasterImage*>(object.get())) ++out.images;
      if (dynamic_cast<const OdDbCircle*>(object.get())) ++out.circles;
    }
  }
  return out;
}

}  // namespace

// One stream of 20 polylines of 65,791 points (1.3 M vertices from some 20 KB), and 200 sections
// of one stream of 6 such polylines: each stops where 1.2 M vertices are drawn, with a problem
// that names the section drawn in part (and the first section not read).
TEST(DwfImportBudget, VerticesDrawnEndTheImportWhenSpent)
{
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  const std::uint64_t budget = 1200000;
  const struct
  {
    int sections, polylines;
    const char* said;
  } cases[] = {
      {1, 20, "the section s0 is drawn in part\n"},
      {200, 6, "the section s3 is drawn in part, the sections from s4 on are not read\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sections);
    const std::string package = packageOfOneStream(c.sections, streamOfPolylines(c.polylines, 65791));
    ASSERT_LT(package.size(), 100000u);
    const Imported r = importPackage(kit, package);
    EXPECT_EQ(kDwfImportOk, r.result);
    EXPECT_NE(std::string::npos, r.problems.find("the drawing would take more than 1200000 vertices, the budget of an "
                                                 "input of its size; " +
                                                 std::string(c.said)))
        << r.problems;
    EXPECT_LE(r.vertices, budget);
    EXPECT_GT(r.vertices, budget - 65791) << "drawn up to the budget";
    EXPECT_EQ(int(budget / 65791), r.polylines);
  }
  // Within the budget: all of it, no problem.
  const Imported whole = importPackage(kit, packageOfOneStream(2, streamOfPolylines(8, 65791)));
  EXPECT_EQ(kDwfImportOk, whole.result);
  EXPECT_EQ("", whole.problems);
  EXPECT_EQ(16, whole.polylines);
}

// A picture costs 100 vertices of the budget: of 13,000 equal images of 2 x 2 pixels (some
// 700 KB of stream from 10 KB) 12,000 are brought in, and the problem says the rest is not.
TEST(DwfImportBudget, ImagesSpendTheBudgetAsPagesDrawThem)
{
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  DwfW2dWriter w(600, true);
  for (int i = 0; i < 13000; ++i) {
    DwfImage image;
    image.format = DwfImage::kRgb;
    image.columns = 2, image.rows = 2;
    image.data = std::string(12, '\x40');
    image.minCorner = {0, 0};
    image.maxCorner = {100, 100};
    image.identifier = std::uint32_t(i + 1);
    w.image(image);
  }
  w.close();
  const std::string package = packageOfOneStream(1, w.bytes());
  ASSERT_LT(package.size(), 100000u);
  const Imported r = importPackage(kit, package);
  EXPECT_EQ(kDwfImportOk, r.result);
  EXPECT_EQ(12000, r.images);
  EXPECT_NE(std::string::npos, r.problems.find("the drawing would take more than 1200000 vertices")) << r.problems;
}

// A circle costs what a page makes of it, 13 points (four cubic curves): of 1,150,000 circles
// (some 10 KB of package) 92,307 are brought in, and the problem says the rest is not.
TEST(DwfImportBudget, CirclesSpendTheBudgetAsPagesDrawThem)
{
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  const std::string package = packageOfOneStream(1, streamOfCircles(1150000));
  ASSERT_LT(package.size(), 100000u);
  const Imported r = importPackage(kit, package);
  EXPECT_EQ(kDwfImportOk, r.result);
  EXPECT_EQ(1200000 / 13, r.circles);
  EXPECT_NE(std::string::npos, r.problems.find("the drawing would take more than 1200000 vertices")) << r.problems;
}

// Each section's metadata records go into the summary information with one key once (the last
// section's value), not a copy more of each key a section: 300 sections leave five custom
// properties, not 1,500 (each record copied all of those before it, a cost quadratic in the
// sections).
TEST(DwfImportBudget, MetadataOfEverySectionKeepsEachKeyOnce)
{
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  const Imported r = importPackage(kit, packageOfMetadata(300));
  EXPECT_EQ(kDwfImportOk, r.result);
  EXPECT_EQ(5, r.customKeys);
  EXPECT_EQ("c299", r.copyright);
  EXPECT_EQ("f299.dwg", r.sourceFile);
}
