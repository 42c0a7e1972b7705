// A sheet the DWF import made goes out again at its own paper and place: the DWF 6 and DWFx
// exports of an imported plot import back with the same line ends and the same paper, and each
// W2D stream carries the plot information record (paper, printable area, logical units to the
// paper), read here from the stream's bytes by the record's written form.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPolyline.h"
#include "database/entities/raster/OdDbRasterImage.h"
#include "database/layouts/OdDbLayout.h"
#include "export/dwf/DwfExport.h"
#include "export/dwftoolkit/DwfW2dParser.h"
#include "export/dwftoolkit/DwfZipReader.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "tests/export/dwf/DwfTestSupport.h"
#include "tests/import/dwf/DwfImportTestSupport.h"
#include "tests/support/test_data.h"

namespace {
namespace placement {

// The points that draw a block's lines, polylines and raster images, in order (those of the
// clipped blocks the import makes for viewports in their place).
std::vector<OdGePoint3d> drawnPoints(const OdDbObjectId& block)
{
  std::vector<OdGePoint3d> points;
  for (const OdDbObjectId& id : dwftest::importedEntities(block)) {
    OdDbObjectPtr object = id.openObject();
    if (OdDbLinePtr line = OdDbLine::castFrom(object.get())) {
      points.push_back(line->startPoint()), points.push_back(line->endPoint());
    } else if (OdDbPolylinePtr pline = OdDbPolyline::castFrom(object.get())) {
      for (unsigned i = 0; i < pline->numVerts(); ++i) {
        OdGePoint3d p;
        pline->getPointAt(i, p);
        points.push_back(p);
      }
    } else if (OdDbRasterImagePtr image = OdDbRasterImage::castFrom(object.get())) {
      OdGePoint3d origin;
      OdGeVector3d u, v;
      image->placement(origin, u, v);
      points.push_back(origin), points.push_back(origin + u + v);
    }
  }
  return points;
}

// The paper as the layout shows it: its plot paper turned back by the plot's rotation (mm).
void shownPaper(const OdDbObjectId& layoutId, double& width, double& height)
{
  OdDbLayoutPtr layout = OdDbLayout::castFrom(layoutId.openObject().get());
  ASSERT_FALSE(layout.isNull());
  layout->getPlotPaperSize(width, height);
  if (int(layout->plotRotation()) & 1) std::swap(width, height);
}

std::string fileBytes(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The package's one W2D stream.
std::string packageStream(const std::string& path)
{
  DwfZipReader zip;
  std::string error, w2d;
  EXPECT_TRUE(zip.open(path, error)) << error;
  for (const auto& m : zip.members())
    if (m.name.size() > 4 && m.name.compare(m.name.size() - 4, 4, ".w2d") == 0) {
      EXPECT_TRUE(zip.read(m.name, w2d, 1 << 26, error)) << error;
    }
  return w2d;
}

// The plot information record of a stream as its form gives it:
// (PlotInfo show|hide rotation in|mm width height left bottom right top ((a b c)(d e f)(g h i))).
struct PlotRecord
{
  bool found = false;
  int rotation = -1;
  std::string units;
  double paper[2] = {}, printable[4] = {}, matrix[9] = {};
};
PlotRecord plotRecord(const std::string& stream)
{
  static const std::string number = "(-?[0-9.]+(?:[eE][-+]?[0-9]+)?)";
  const std::regex form("\\(PlotInfo (show|hide) (-?[0-9]+) (in|mm)" + [] {
    std::string six;
    for (int i = 0; i < 6; ++i) six += " " + number;
    return six;
  }() + " \\(\\(" + number + " " + number + " " + number + "\\)\\(" + number + " " + number + " " + number + "\\)\\(" +
                        number + " " + number + " " + number + "\\)\\)\\)");
  PlotRecord r;
  std::smatch m;
  if (!std::regex_search(stream, m, form)) return r;
  r.found = true;
  r.rotation = std::stoi(m[2]);
  r.units = m[3];
  for (int i = 0; i < 2; ++i) r.paper[i] = std::stod(m[4 + i]);
  for (int i = 0; i < 4; ++i) r.printable[i] = std::stod(m[6 + i]);
  for (int i = 0; i < 9; ++i) r.matrix[i] = std::stod(m[10 + i]);
  return r;
}

// The ends of the stream's lines and polylines, logical units.
std::vector<DwfPoint> streamLineEnds(const std::string& stream)
{
  struct Lines : DwfW2dParser::Sink
  {
    std::vector<DwfPoint> ends;
    void polyline(const std::vector<DwfPoint>& points, bool, const DwfW2dParser::State&) override
    {
      ends.insert(ends.end(), points.begin(), points.end());
    }
    void line(const DwfPoint& from, const DwfPoint& to, const DwfW2dParser::State&) override
    {
      ends.push_back(from), ends.push_back(to);
    }
  } lines;
  EXPECT_TRUE(DwfW2dParser::parse(stream, lines).ok);
  return lines.ends;
}

bool exportPackage(OdDbDatabase* db, const std::string& path, int version, int format, const OdString& layout = OdString())
{
  DwfExportOptions o;
  o.database = db;
  o.fileName = from_utf8(path);
  o.version = version;
  o.format = format;
  if (!layout.isEmpty()) {
    DwfPageInfo page;
    page.layout = layout;
    o.pageInfos.append(page);
  }
  return exportDwf(o);
}

void expectSamePoints(const std::vector<OdGePoint3d>& first, const std::vector<OdGePoint3d>& again, double tolerance)
{
  ASSERT_EQ(first.size(), again.size());
  for (size_t i = 0; i < first.size(); ++i)
    EXPECT_NEAR(0.0, first[i].distanceTo(again[i]), tolerance) << "point " << i << " of " << first.size();
}

// The real plot (a model sheet kept in the drawing's coordinates): DWF 6 and DWFx bring its
// lines and its image back where the first import put them, on the same paper; the DWF 6 stream
// and a single 5.5 stream carry the plot record, the paper of the section or Letter, the
// device's view filling the printable area.
TEST(DwfPlotPlacement, ARealPlotGoesOutAtItsOwnPaperAndPlace)
{
  MC_REQUIRE_DATA();
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr first = kit.host().createDatabase(true, 1);
  ASSERT_EQ(0, dwftest::importInto(first.get(), fileBytes(mc_data_path("dwf/underlay.dwf")), "underlay.dwf"));
  const std::vector<OdGePoint3d> points = drawnPoints(first->getModelSpaceId());
  ASSERT_GT(points.size(), 4u);
  const OdDbObjectId firstModel = first->findLayoutNamed(OD_T("Model"));
  double width = 0, height = 0;
  shownPaper(firstModel, width, height);
  EXPECT_NEAR(279.4, width, 0.01) << "the plot's 11 by 8.5 inches";
  EXPECT_NEAR(215.9, height, 0.01);
  for (int format : {1, 3}) {
    SCOPED_TRACE(format == 1 ? "DWF 6" : "DWFx");
    const std::string path = dwftest::tempPath(format == 1 ? "replot.dwf" : "replot.dwfx");
    ASSERT_TRUE(exportPackage(first.get(), path, 600, format));
    OdDbDatabasePtr again = kit.host().createDatabase(true, 1);
    ASSERT_EQ(0, dwftest::importInto(again.get(), fileBytes(path), format == 1 ? "replot.dwf" : "replot.dwfx"));
    // 41 by 29 drawing units over 36,000 logical units: half a unit is 0.0006.
    expectSamePoints(points, drawnPoints(again->getModelSpaceId()), 0.002);
    double w = 0, h = 0;
    shownPaper(again->findLayoutNamed(OD_T("Model")), w, h);
    EXPECT_NEAR(width, w, 0.01);
    EXPECT_NEAR(height, h, 0.01);
    if (format != 1) continue;
    // The record: the layout's paper in its millimetres as shown (a quarter turn), its
    // printable area within the layout's margins, and the logical units scaled alike in x and y
    // so that the stream's view, the device rectangle, fills the printable area.
    const std::string stream = packageStream(path);
    const PlotRecord r = plotRecord(stream);
    ASSERT_TRUE(r.found) << "no (PlotInfo in the stream";
    OdDbLayoutPtr layout = firstModel.openObject();
    EXPECT_EQ(90 * int(layout->plotRotation()), r.rotation);
    EXPECT_EQ("mm", r.units);
    EXPECT_NEAR(width, r.paper[0], 1e-6);
    EXPECT_NEAR(height, r.paper[1], 1e-6);
    EXPECT_NEAR(layout->getTopMargin(), r.printable[0], 1e-6) << "the left margin as the quarter turn shows it";
    EXPECT_NEAR(layout->getLeftMargin(), r.printable[1], 1e-6);
    EXPECT_NEAR(width - layout->getBottomMargin(), r.printable[2], 1e-6);
    EXPECT_NEAR(height - layout->getRightMargin(), r.printable[3], 1e-6);
    EXPECT_GT(r.matrix[0], 0);
    EXPECT_DOUBLE_EQ(r.matrix[0], r.matrix[4]);
    EXPECT_EQ(0, r.matrix[1]);
    EXPECT_EQ(0, r.matrix[3]);
    EXPECT_EQ(1, r.matrix[8]);
    const std::smatch view = [&] {
      std::smatch m;
      EXPECT_TRUE(std::regex_search(stream, m, std::regex("\\(View (-?[0-9]+),(-?[0-9]+) (-?[0-9]+),(-?[0-9]+)\\)")));
      return m;
    }();
    ASSERT_EQ(5u, view.size());
    const double x0 = r.matrix[0] * std::stod(view[1]) + r.matrix[6], y0 = r.matrix[4] * std::stod(view[2]) + r.matrix[7];
    const double x1 = r.matrix[0] * std::stod(view[3]) + r.matrix[6], y1 = r.matrix[4] * std::stod(view[4]) + r.matrix[7];
    const double printWidth = r.printable[2] - r.printable[0], printHeight = r.printable[3] - r.printable[1];
    const double unit = r.matrix[0];
    EXPECT_NEAR(0, x0, unit);
    EXPECT_NEAR(0, y0, unit);
    EXPECT_NEAR(printWidth, x1, unit) << "the view fills the printable area's width";
    EXPECT_NEAR(printHeight, y1, unit) << "and its height";
  }
  // A single stream's paper is Letter in inches, the device's rectangle fitted into it.
  const std::string single = dwftest::tempPath("replot.w2d");
  ASSERT_TRUE(exportPackage(first.get(), single, 55, 2));
  const PlotRecord r = plotRecord(fileBytes(single));
  ASSERT_TRUE(r.found) << "no (PlotInfo in the single stream";
  EXPECT_EQ("in", r.units);
  EXPECT_NEAR(8.5, r.paper[0], 1e-6);
  EXPECT_NEAR(11, r.paper[1], 1e-6);
  EXPECT_NEAR(r.paper[0] / 35999, r.matrix[0], 1e-12) << "36,000 logical units across the paper's width";
  EXPECT_DOUBLE_EQ(r.matrix[0], r.matrix[4]);
}

// A plot of a 1:1 sheet on a paper 2.1 times as wide as high, imported into paper space at the
// places its plot record gives: the DWF 6 and DWFx exports of that layout fill its paper (not 71%
// of it: a 3:2 view) and import back with every line where the first import put it, on the
// same paper; the DWF 6 stream's record maps the lines' logical ends to those places.
TEST(DwfPlotPlacement, AnImportedSheetGoesOutAtItsOwnPaperAndPlace)
{
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr first = kit.host().createDatabase(true, 1);
  first->setCurrentLayout(first->findLayoutNamed(OD_T("Layout1")));
  ASSERT_EQ(0, first->getTILEMODE());
  // 100 logical units a millimetre on a paper of 634 by 301 mm; a frame near the paper's edges
  // and a diagonal.
  const std::string plot =
      "(W2D V06.00)(PlotInfo show 0 mm 634 301 0 0 634 301 ((0.01 0 0)(0 0.01 0)(0 0 1)))"
      "L 1000,1000 62400,1000 L 62400,1000 62400,29100 L 62400,29100 1000,29100 L 1000,29100 1000,1000 "
      "L 5000,3000 40000,25000(EndOfDWF)";
  ASSERT_EQ(0, dwftest::importInto(first.get(), plot, "sheet.w2d"));
  const std::vector<OdGePoint3d> points = drawnPoints(first->getPaperSpaceId());
  ASSERT_EQ(10u, points.size());
  EXPECT_NEAR(0, points[0].distanceTo(OdGePoint3d(10, 10, 0)), 1e-9) << "the plot record's place";
  EXPECT_NEAR(0, points[1].distanceTo(OdGePoint3d(624, 10, 0)), 1e-9);
  const OdDbObjectId layoutId = first->findLayoutNamed(OD_T("Layout1"));
  double width = 0, height = 0;
  shownPaper(layoutId, width, height);
  EXPECT_NEAR(634, width, 1e-9);
  EXPECT_NEAR(301, height, 1e-9);
  for (int format : {1, 3}) {
    SCOPED_TRACE(format == 1 ? "DWF 6" : "DWFx");
    const std::string path = dwftest::tempPath(format == 1 ? "sheet.dwf" : "sheet.dwfx");
    ASSERT_TRUE(exportPackage(first.get(), path, 600, format, OD_T("Layout1")));
    OdDbDatabasePtr again = kit.host().createDatabase(true, 1);
    ASSERT_EQ(0, dwftest::importInto(again.get(), fileBytes(path), format == 1 ? "sheet.dwf" : "sheet.dwfx"));
    // 634 mm over 36,000 logical units: half a unit is 0.009 mm.
    expectSamePoints(points, drawnPoints(again->getPaperSpaceId()), 0.02);
    double w = 0, h = 0;
    shownPaper(again->findLayoutNamed(OD_T("Layout1")), w, h);
    EXPECT_NEAR(width, w, 0.01);
    EXPECT_NEAR(height, h, 0.01);
    if (format != 1) continue;
    const std::string stream = packageStream(path);
    const PlotRecord r = plotRecord(stream);
    ASSERT_TRUE(r.found) << "no (PlotInfo in the stream";
    EXPECT_EQ(0, r.rotation);
    EXPECT_EQ("mm", r.units);
    EXPECT_NEAR(634, r.paper[0], 1e-6);
    EXPECT_NEAR(301, r.paper[1], 1e-6);
    const std::vector<DwfPoint> ends = streamLineEnds(stream);
    ASSERT_EQ(points.size(), ends.size());
    for (size_t i = 0; i < ends.size(); ++i) {
      const double x = ends[i].x * r.matrix[0] + ends[i].y * r.matrix[3] + r.matrix[6] + r.printable[0];
      const double y = ends[i].x * r.matrix[1] + ends[i].y * r.matrix[4] + r.matrix[7] + r.printable[1];
      EXPECT_NEAR(0, OdGePoint3d(x, y, 0).distanceTo(points[i]), 0.02) << "line end " << i;
    }
  }
}

}  // namespace placement
}  // namespace
