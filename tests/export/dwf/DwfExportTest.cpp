// The DWF export over a drawing database: DWF 6 packages of both W2D forms and DWFx packages
// read back by the package layer with the counts the export wrote, the single-stream versions,
// and what bad input gives (warnings, false, nothing written, an old output whole).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "database/blocks/OdDbBlockReference.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbLine.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/symtab/OdDbViewTableRecord.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "database/text/OdDbText.h"
#include "export/2d/Od2dFontSubset.h"
#include "export/2d/Od2dTrueTypeFontData.h"
#include "export/dwf/DwfExport.h"
#include "export/dwf/DwfFontSubsetFiles.h"
#include "export/dwf/OdDwfDevice.h"
#include "export/dwf/OdDwfView.h"
#include "export/dwftoolkit/DwfW2dLz.h"
#include "export/dwftoolkit/DwfW2dWriter.h"
#include "export/dwftoolkit/DwfPackageReader.h"
#include "export/dwftoolkit/DwfW2dParser.h"
#include "database/hatches/OdDbHatch.h"
#include "export/dwftoolkit/DwfW2dReader.h"
#include "export/dwftoolkit/DwfXamlReader.h"
#include "export/dwftoolkit/DwfZipReader.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbPlotSettingsValidator.h"
#include "frontend/kit.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeExtents2d.h"
#include "runtime/OdError.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "runtime/color/OdCmEntityColor.h"
#include "runtime/color/OdColorPalette.h"
#include "frontend/text_utf8.h"
#include "platform/fonts/FontFiles.h"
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
  // A text of the current style, not yet added.
  static OdSmartPtr<OdDbText> textAt(const char16_t* string, double x, double y, double height, double rotation,
                                     double oblique, double width)
  {
    OdSmartPtr<OdDbText> t = OdDbText::createObject();
    t->setPosition(OdGePoint3d(x, y, 0));
    t->setHeight(height);
    t->setRotation(rotation);
    t->setOblique(oblique);
    t->setWidthFactor(width);
    t->setTextString(OdString(string));
    return t;
  }
  // A text style "Sans" of the TrueType font file.
  OdDbObjectId trueTypeStyle(const std::string& file)
  {
    OdDbTextStyleTablePtr table =
        OdDbTextStyleTable::castFrom(m_db->getTextStyleTableId().openObject(OdDbObject::kForWrite).get());
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setName(OD_T("Sans"));
    style->setFileName(from_utf8(file));
    return table->add(style.get());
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

// Shape-font texts on a DWFx page: the page's W2X part holds a Text for each, which names the
// figures of the page's paths that draw it and the glyph run of its transparent copy; read with
// them the page gives each text in a node of its own around its strokes, and nothing else in
// one. The page is the page without the searchable copies but for their glyph runs, which draw
// nothing: xpstopng renders the two alike, pixel for pixel.
TEST_F(DwfExport, ShapeFontTextsOfAPageAreRecordedAndDrawnAsWithoutCopies)
{
  const struct
  {
    const char16_t* string;
    double x, y, height, rotation, oblique, width;
  } texts[] = {
      {u"Plain 123", 0, 0, 5, 0, 0, 1},
      {u"Turned ABC", 10, 10, 4, 0.5, 0, 1},
      {u"Slanted narrow", 0, -12, 3, 0, 0.25, 0.7},
      {u"Upright", 60, 0, 3, 1.5707963267948966, 0, 1.3},
  };
  for (const auto& t : texts) add(textAt(t.string, t.x, t.y, t.height, t.rotation, t.oblique, t.width).get());
  OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, -20, 0));
  line->setEndPoint(OdGePoint3d(80, 30, 0));
  add(line.get());
  const std::string path = dwftest::tempPath("marked.dwfx"), bare = dwftest::tempPath("bare.dwfx");
  DwfExportOptions o = options(path, 600, 3);
  ASSERT_TRUE(exportDwf(o));
  o = options(bare, 600, 3);
  o.textAsW2dText = 0;
  ASSERT_TRUE(exportDwf(o));
  std::string page, w2x, barePage, error;
  ASSERT_TRUE(DwfPackageReader::member(path, "Documents/1/Pages/1.fpage", page, 1u << 28, error)) << error;
  ASSERT_TRUE(DwfPackageReader::member(path, "Documents/1/Resources/1.w2x.xml", w2x, 1u << 28, error)) << error;
  ASSERT_TRUE(DwfPackageReader::member(bare, "Documents/1/Pages/1.fpage", barePage, 1u << 28, error)) << error;
  const std::vector<DwfXamlMarkedText> records = DwfXamlReader::markedTextsOf(w2x);
  std::vector<std::u16string> strings;
  for (const DwfXamlMarkedText& r : records) {
    strings.push_back(r.string);
    EXPECT_EQ(u"txt.shx", r.font.name);
    EXPECT_EQ(4u, r.box.size());
    EXPECT_FALSE(r.strokes.empty());
    EXPECT_GE(r.glyphs, 0);
  }
  std::sort(strings.begin(), strings.end());
  EXPECT_EQ((std::vector<std::u16string>{u"Plain 123", u"Slanted narrow", u"Turned ABC", u"Upright"}), strings);
  // Read with its records: a node a text, its strokes in it, the line alone outside.
  struct Nodes : DwfW2dParser::Sink
  {
    bool inside = false;
    int nodes = 0, strokesInside = 0, strokesOutside = 0;
    std::vector<std::u16string> texts;
    void record(const DwfW2dNode& node, const DwfW2dParser::State&) override
    {
      if (node.name == "Node" && node.string() == u"AcDbText") inside = true, ++nodes;
    }
    void objectNode(std::int32_t, const DwfW2dParser::State&) override { inside = false; }
    void polyline(const std::vector<DwfPoint>&, bool polygon, const DwfW2dParser::State&) override
    {
      if (!polygon) ++(inside ? strokesInside : strokesOutside);  // (the paper is a polygon)
    }
    void text(const DwfPoint&, const std::u16string& string, const std::vector<DwfPoint>& bounds,
              const DwfW2dParser::State&) override
    {
      if (inside && bounds.size() == 4) texts.push_back(string);
    }
  } nodes;
  DwfXamlReader::Options read;
  read.markedTexts = records;
  ASSERT_TRUE(DwfXamlReader::read(page, nodes, DwfXamlReader::PartSource(), read).ok);
  std::sort(nodes.texts.begin(), nodes.texts.end());
  EXPECT_EQ(strings, nodes.texts) << "each text once, in its node, with its box";
  EXPECT_GE(nodes.nodes, 4);
  EXPECT_GT(nodes.strokesInside, 4);
  EXPECT_EQ(1, nodes.strokesOutside) << "the line";
  // The page's paths are those of the page without searchable copies, byte for byte.
  const auto withoutGlyphs = [](std::string text) {
    for (std::size_t g; (g = text.find("<Glyphs")) != std::string::npos;) text.erase(g, text.find("/>", g) + 2 - g);
    return text;
  };
  EXPECT_NE(page, barePage);
  EXPECT_EQ(withoutGlyphs(page), withoutGlyphs(barePage));
  if (pdftest::findTool("xpstopng").empty()) GTEST_SKIP() << "xpstopng (libgxps-utils) is not installed";
  dwftest::Picture marked, plain;
  for (const auto* each : {&path, &bare}) {
    int status = 0;
    const std::string picture = dwftest::tempPath(each == &path ? "marked" : "bare");
    const std::string out = pdftest::runCommand("xpstopng -r 60 -f 1 -l 1 '" + *each + "' '" + picture + "'", status);
    ASSERT_EQ(0, status) << out;
    ASSERT_TRUE(dwftest::readPng(picture + "-1.png", each == &path ? marked : plain));
  }
  int x0, y0, x1, y1;
  ASSERT_TRUE(dwftest::inkBox(plain, x0, y0, x1, y1)) << "the page has ink";
  ASSERT_EQ(plain.width, marked.width);
  ASSERT_EQ(plain.height, marked.height);
  EXPECT_TRUE(plain.rgb == marked.rgb) << "the records and the copies change no pixel";
}

namespace {
// The figures of a page's stroked paths, in page units (1/96 inch, Y up from the page's foot).
struct PageStrokes : DwfW2dParser::Sink
{
  std::vector<std::vector<OdGePoint2d>> figures;
  void polyline(const std::vector<DwfPoint>& points, bool polygon, const DwfW2dParser::State&) override
  {
    if (polygon) return;
    figures.emplace_back();
    for (const DwfPoint& p : points)
      figures.back().emplace_back(p.x / double(DwfXamlReader::kLogicalPerPageUnit), p.y / double(DwfXamlReader::kLogicalPerPageUnit));
  }
};
}  // namespace

// The arcs of a DWFx page go through points no finer than a 600 dpi plotter needs: each chord
// within a 600th of an inch of the arc, with no more points than twice the fewest that keep it
// so (and at least one every 22.5 degrees).
TEST_F(DwfExport, DwfxArcsGoThroughAsManyPointsAsTheirSizeOnThePageNeeds)
{
  // A frame of 200 units: the page shows about five of its pixels a unit.
  const OdGePoint3d corners[5] = {{0, 0, 0}, {200, 0, 0}, {200, 140, 0}, {0, 140, 0}, {0, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    line->setStartPoint(corners[i]);
    line->setEndPoint(corners[i + 1]);
    add(line.get());
  }
  const double radii[] = {90, 20, 0.5};
  for (int i = 0; i < 3; ++i) {
    OdSmartPtr<OdDbArc> arc = OdDbArc::createObject();
    arc->setCenter(OdGePoint3d(100, 70, 0));
    arc->setRadius(radii[i]);
    arc->setStartAngle(0.1 * i);
    arc->setEndAngle(0.1 * i + 3.0);
    add(arc.get());
  }
  const std::string path = dwftest::tempPath("arcs.dwfx");
  DwfExportOptions o = options(path, 600, 3);
  ASSERT_TRUE(exportDwf(o));
  const DwfPackageReader::Package p = DwfPackageReader::read(path);
  ASSERT_TRUE(p.ok) << p.error;
  std::string page, error;
  ASSERT_TRUE(DwfPackageReader::member(p, p.sections[0].resources[0].href, page, 1u << 30, error)) << error;
  PageStrokes strokes;
  ASSERT_TRUE(DwfXamlReader::read(page, strokes).ok);
  const double dot = 96.0 / 600.0;  // page units
  int arcs = 0;
  for (const std::vector<OdGePoint2d>& f : strokes.figures) {
    if (f.size() < 3) continue;  // a line of the frame
    ++arcs;
    // The circle through the ends and the middle point.
    const OdGePoint2d& a = f.front();
    const OdGePoint2d& b = f[f.size() / 2];
    const OdGePoint2d& c = f.back();
    const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    ASSERT_NE(0.0, d);
    const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
    const OdGePoint2d centre((a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                             (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d);
    const double r = centre.distanceTo(a);
    SCOPED_TRACE(r);
    double worst = 0;
    for (size_t k = 1; k < f.size(); ++k) worst = std::max(worst, r - centre.distanceTo(OdGePoint2d((f[k - 1].x + f[k].x) / 2, (f[k - 1].y + f[k].y) / 2)));
    EXPECT_LE(worst, dot + 0.02) << "each chord within a dot of the arc";
    const double sweep = 3.0;
    const double step = r > dot ? std::min(3.14159265358979 / 8, 2 * std::acos(1 - dot / r)) : 3.14159265358979 / 8;
    const double fewest = std::ceil(sweep / step);
    EXPECT_LE(double(f.size() - 1), 2 * fewest + 1) << f.size() << " points";
  }
  EXPECT_EQ(3, arcs);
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

    // Compressed (/42A, /55A): the header, then one block of the LZ scheme holding the rest of
    // the binary stream, which expands to a stream that holds the same drawing.
    const std::string packed = dwftest::tempPath("packed" + std::to_string(version) + ".dwf");
    DwfExportOptions a = options(packed, version, 0);
    OdArray<DwfExportedLayout> compressed;
    a.exported = &compressed;
    ASSERT_TRUE(exportDwf(a)) << (m_warnings.isEmpty() ? "" : to_utf8(m_warnings[0]));
    const std::string bytes = mc_read_file(packed);
    ASSERT_GT(bytes.size(), 12u + 8u);
    EXPECT_EQ(version == 42 ? "(DWF V00.42)" : "(DWF V00.55)", bytes.substr(0, 12));
    ASSERT_EQ('{', bytes[12]);
    const std::uint32_t size = std::uint32_t(std::uint8_t(bytes[13])) | std::uint32_t(std::uint8_t(bytes[14])) << 8 |
                               std::uint32_t(std::uint8_t(bytes[15])) << 16 | std::uint32_t(std::uint8_t(bytes[16])) << 24;
    ASSERT_EQ(bytes.size() - 17, size) << "the block's size counts its opcode, data and closing brace";
    EXPECT_EQ(std::string("\x10\x00", 2), bytes.substr(17, 2)) << "the LZ block opcode";
    EXPECT_EQ('}', bytes.back());
    std::string stream = bytes.substr(0, 12);
    const DwfW2dLzResult lz = dwfW2dLzDecode(bytes.data() + 19, bytes.size() - 20, stream, 1u << 28);
    ASSERT_TRUE(lz.ok) << lz.error;
    EXPECT_EQ(bytes.size() - 20, lz.consumed);
    EXPECT_LT(bytes.size(), stream.size()) << "compressed";
    const DwfW2dReader::Result back = DwfW2dReader::read(stream);
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_TRUE(back.binaryOpcodes);
    EXPECT_EQ(version, back.version);
    ASSERT_EQ(1u, compressed.size());
    EXPECT_EQ(compressed[0].polylines, back.counts.polylines);
    EXPECT_EQ(compressed[0].texts, back.counts.texts);
    EXPECT_EQ(compressed[0].ellipses, back.counts.ellipses);
    EXPECT_EQ(m_exported[0].polylines, back.counts.polylines) << "the same drawing as the uncompressed stream";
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
      {"compressed W2D streams in a package", 600, 0, nullptr, "compressed"},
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
  // A kit error is named by its code's message, then by its own description.
  m_warnings.clear();
  DwfExportOptions bad = options(old, 603, 1);
  EXPECT_FALSE(exportDwf(bad));
  ASSERT_FALSE(m_warnings.isEmpty());
  EXPECT_EQ("OdError is thrown during exportDwf: Incorrect init file version ( Incorrect init file version ).",
            to_utf8(m_warnings[0]));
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


// The first member of a package whose name ends so ("none" when there is none).
std::string firstMember(const std::string& path, const std::string& ending)
{
  DwfZipReader zip;
  std::string error, bytes;
  if (!zip.open(path, error)) return error;
  for (const DwfZipReader::Member& m : zip.members())
    if (m.name.size() > ending.size() && m.name.compare(m.name.size() - ending.size(), ending.size(), ending) == 0 &&
        zip.read(m.name, bytes, 1u << 26, error))
      return bytes;
  return "none";
}

// The W2D stream of the first section of a package.
std::string firstStream(const std::string& path) { return firstMember(path, ".w2d"); }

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

// The texts of a stream with their boxes and fonts.
class TextSink : public DwfW2dParser::Sink
{
public:
  struct Seen
  {
    DwfPoint at;
    std::vector<DwfPoint> bounds;
    DwfFont font;
  };
  std::map<std::u16string, Seen> texts;
  void text(const DwfPoint& position, const std::u16string& string, const std::vector<DwfPoint>& bounds,
            const DwfW2dParser::State& state) override
  {
    texts[string] = Seen{position, bounds, state.font};
  }
};

// TrueType texts: the W2D font takes the text's turn, width and slant; the box goes with the
// text only where the font cannot place it (turned and width-scaled, turned and obliqued, or
// not in the view's plane); a text whose box lies wholly outside the viewport is left out, one
// running past the viewport's edge is a text still (the stream's viewport clips it).
TEST_F(DwfExport, TrueTypeTextsCarryTheirBoxWhereTheFontCannotPlaceThem)
{
  OdString typeface;
  const std::string file = pdftest::installedTrueTypeFile(typeface);
  if (file.empty()) GTEST_SKIP() << "no TrueType font (DejaVu Sans, Liberation Sans) is installed";
  const OdDbObjectId sans = trueTypeStyle(file);
  const double degree = 3.141592653589793 / 180.0;
  struct Case
  {
    const char16_t* string;
    double x, y, height, rotation, width, oblique;
    bool standing;  // tilted out of the plane XY
    int mirrored;   // 1 in X (backward), 2 in Y (upside down)
    bool written, bounds;
    int fontRotation, widthScale, fontOblique;  // -1: not checked
    int flags;                                  // the W2D font's flags; -1: not checked
  } cases[] = {
      {u"Plain", 10, 10, 5, 0, 1, 0, false, 0, true, false, 0, 1024, 0, 0},
      {u"Narrow", 10, 20, 5, 0, 0.8, 0, false, 0, true, false, 0, 819, 0, 0},
      {u"Turned", 30, 30, 5, 30 * degree, 0.8, 0, false, 0, true, true, 5460, 819, 0, 0},
      {u"Upright", 80, 10, 5, 90 * degree, 1, 0, false, 0, true, false, 16380, 1024, 0, 0},
      {u"Slanted", 50, 5, 5, 10 * degree, 1, 15 * degree, false, 0, true, true, 1820, 1024, 2730, 0},
      {u"Level", 50, 15, 5, 0, 1, 15 * degree, false, 0, true, false, 0, 1024, 2730, 0},
      {u"Standing", 60, 40, 5, 0, 1, 0, true, 0, true, true, -1, -1, -1, -1},
      {u"Far", 1000, 1000, 5, 0, 1, 0, false, 0, false, false, -1, -1, -1, -1},
      // Running past the viewport's edge: a text still, which the page's clip cuts.
      {u"Across", 95, 25, 5, 0, 1, 0, false, 0, true, false, 0, 1024, 0, 0},
      // Mirrored: the font takes the text unmirrored and the flag that mirrors it back.
      {u"Backward", 70, 30, 5, 0, 1, 0, false, 1, true, false, 0, 1024, 0, 2},
      {u"UpsideDown", 20, 45, 5, 0, 1, 0, false, 2, true, false, 0, 1024, 0, 4},
      {u"BackTurned", 90, 40, 5, 30 * degree, 0.8, 0, false, 1, true, true, 5460, 819, 0, 2},
      {u"BackSlanted", 75, 40, 5, 0, 1, 15 * degree, false, 1, true, false, 0, 1024, 2730, 2},
  };
  for (const Case& c : cases) {
    OdSmartPtr<OdDbText> text = OdDbText::createObject();
    text->setTextStyle(sans);
    text->setPosition(OdGePoint3d(c.x, c.y, 0));
    text->setHeight(c.height);
    text->setRotation(c.rotation);
    text->setWidthFactor(c.width);
    text->setOblique(c.oblique);
    if (c.standing) text->setNormal(OdGeVector3d(0, -1, 1).normal());
    text->mirrorInX(c.mirrored == 1);
    text->mirrorInY(c.mirrored == 2);
    text->setTextString(OdString(c.string));
    add(text.get());
  }
  // The viewport shows the window (0,0)-(100,50) of the model.
  OdDbPlotSettingsValidator* validator = m_kit.host().plotSettingsValidator();
  ASSERT_NE(nullptr, validator);
  OdDbLayoutPtr model = OdDbLayout::castFrom(
      OdDbBlockTableRecord::castFrom(m_db->getModelSpaceId().openObject().get())->getLayoutId().openObject(OdDbObject::kForWrite).get());
  ASSERT_EQ(eOk, validator->setPlotWindowArea(model.get(), 0, 0, 100, 50));
  ASSERT_EQ(eOk, validator->setPlotType(model.get(), OdDbPlotSettings::kWindow));
  model->downgradeOpen();
  const std::string path = dwftest::tempPath("texts.dwf");
  DwfExportOptions o = options(path, 600, 2);
  ASSERT_TRUE(exportDwf(o)) << (m_warnings.isEmpty() ? "" : to_utf8(m_warnings[0]));
  TextSink sink;
  const DwfW2dParser::Result r = DwfW2dParser::parse(firstStream(path), sink);
  ASSERT_TRUE(r.ok) << r.error;
  for (const Case& c : cases) {
    const std::string name = dwfUtf8(c.string);
    SCOPED_TRACE(name);
    const auto found = sink.texts.find(c.string);
    ASSERT_EQ(c.written, found != sink.texts.end());
    if (!c.written) continue;
    const TextSink::Seen& seen = found->second;
    EXPECT_EQ(c.bounds ? 4u : 0u, seen.bounds.size());
    if (c.fontRotation >= 0) {
      EXPECT_EQ(c.fontRotation, int(seen.font.rotation));
    }
    if (c.widthScale >= 0) {
      EXPECT_EQ(c.widthScale, int(seen.font.widthScale));
    }
    if (c.fontOblique >= 0) {
      EXPECT_EQ(c.fontOblique, int(seen.font.oblique));
    }
    if (c.flags >= 0) {
      EXPECT_EQ(c.flags, int(seen.font.flags));
    }
    if (seen.bounds.size() == 4 && !c.standing) {
      // The box starts at the text's low corner and runs along its baseline (leftwards for a
      // backward text).
      const double along = std::atan2(double(seen.bounds[1].y - seen.bounds[0].y), double(seen.bounds[1].x - seen.bounds[0].x));
      EXPECT_NEAR(0.0, std::remainder(c.rotation + (c.mirrored == 1 ? 3.141592653589793 : 0.0) - along, 2 * 3.141592653589793), 0.01);
      // Within half the box's height of the position (the descent and the first glyph's bearing).
      const double boxHeight = std::hypot(double(seen.bounds[3].x - seen.bounds[0].x), double(seen.bounds[3].y - seen.bounds[0].y));
      EXPECT_LT(std::hypot(double(seen.bounds[0].x - seen.at.x), double(seen.bounds[0].y - seen.at.y)), boxHeight / 2)
          << "near the position";
    }
  }
  // On the DWFx page a mirrored text's glyphs are mirrored: their transform turns the other
  // way round from an unmirrored text's.
  const std::string pathx = dwftest::tempPath("texts.dwfx");
  DwfExportOptions ox = options(pathx, 600, 3);
  ASSERT_TRUE(exportDwf(ox));
  DwfZipReader zip;
  std::string error, page;
  ASSERT_TRUE(zip.open(pathx, error)) << error;
  ASSERT_TRUE(zip.read("Documents/1/Pages/1.fpage", page, 1u << 26, error)) << error;
  for (const Case& c : cases) {
    if (!c.written || c.standing) continue;
    const std::string name = dwfUtf8(c.string);
    SCOPED_TRACE(name);
    const size_t at = page.find("UnicodeString=\"" + name + "\"");
    ASSERT_NE(std::string::npos, at);
    const size_t transform = page.find("RenderTransform=\"", at);
    ASSERT_NE(std::string::npos, transform);
    double m[4] = {0, 0, 0, 0};
    ASSERT_EQ(4, std::sscanf(page.c_str() + transform + 17, "%lf,%lf,%lf,%lf", &m[0], &m[1], &m[2], &m[3]));
    // Glyph space has Y down: an unmirrored text's transform has a negative determinant.
    EXPECT_EQ(c.mirrored != 0, m[0] * m[3] - m[1] * m[2] > 0) << page.substr(transform, 80);
  }
}

// The font parts of a DWFx package.
std::vector<std::string> fontParts(const DwfZipReader& zip)
{
  std::vector<std::string> faces;
  for (const DwfZipReader::Member& m : zip.members())
    if (m.name.size() > 4 && m.name.compare(m.name.size() - 4, 4, ".ttf") == 0) faces.push_back(m.name);
  return faces;
}

// The bytes of the one face part of a DWFx package; empty (and a failure added) when the
// package does not open or holds another number of face parts.
std::string onlyFacePart(const std::string& path)
{
  DwfZipReader zip;
  std::string error, face;
  if (!zip.open(path, error)) {
    ADD_FAILURE() << error;
    return face;
  }
  const std::vector<std::string> faces = fontParts(zip);
  EXPECT_EQ(1u, faces.size());
  if (faces.size() == 1 && !zip.read(faces[0], face, 1u << 26, error)) ADD_FAILURE() << error;
  return face;
}

// Every page of a DWFx package draws its TrueType texts from one part per face, which holds the
// outlines of the characters the pages show (of all pages) and no others.
TEST_F(DwfExport, EachFaceIsOnePartOfThePackageCutToTheCharactersShown)
{
  OdString typeface;
  const std::string file = pdftest::installedTrueTypeFile(typeface);
  if (file.empty()) GTEST_SKIP() << "no TrueType font (DejaVu Sans, Liberation Sans) is installed";
  const OdDbObjectId sans = trueTypeStyle(file);
  const std::pair<OdDbObjectId, const char16_t*> texts[] = {{m_db->getModelSpaceId(), u"Model"},
                                                            {m_db->getPaperSpaceId(), u"Paper"}};
  for (const auto& t : texts) {
    OdSmartPtr<OdDbText> text = OdDbText::createObject();
    text->setTextStyle(sans);
    text->setPosition(OdGePoint3d(10, 10, 0));
    text->setHeight(5);
    text->setTextString(OdString(t.second));
    OdDbBlockTableRecord::castFrom(t.first.openObject(OdDbObject::kForWrite).get())->appendOdDbEntity(text.get());
  }
  const std::string path = dwftest::tempPath("faces.dwfx");
  DwfExportOptions o = options(path, 600, 3);
  for (const char16_t* layout : {u"Model", u"Layout1"}) {
    DwfPageInfo page;
    page.layout = OdString(layout);
    o.pageInfos.append(page);
  }
  ASSERT_TRUE(exportDwf(o)) << (m_warnings.isEmpty() ? "" : to_utf8(m_warnings[0]));
  DwfZipReader zip;
  std::string error;
  ASSERT_TRUE(zip.open(path, error)) << error;
  const std::vector<std::string> faces = fontParts(zip);
  ASSERT_EQ(1u, faces.size()) << "one part for the face of both pages";
  for (const char* rels : {"Documents/1/Pages/_rels/1.fpage.rels", "Documents/1/Pages/_rels/2.fpage.rels"}) {
    std::string bytes;
    ASSERT_TRUE(zip.read(rels, bytes, 1u << 20, error)) << error;
    EXPECT_NE(std::string::npos, bytes.find("/" + faces[0])) << rels;
  }
  std::string face;
  ASSERT_TRUE(zip.read(faces[0], face, 1u << 26, error)) << error;
  const std::string whole = pdftest::readWholeFile(file);
  EXPECT_LT(face.size(), whole.size() / 3) << "the face is cut down";
  for (char16_t c : std::u16string(u"ModelPap")) EXPECT_GT(pdftest::glyphOutlineLength(face, c), 0) << char(c);
  for (char16_t c : std::u16string(u"QZq")) EXPECT_EQ(0, pdftest::glyphOutlineLength(face, c)) << char(c);
  if (pdftest::findTool("xpstopng").empty()) GTEST_SKIP() << "xpstopng (libgxps-utils) is not installed";
  int status = 0;
  const std::string out = pdftest::runCommand("xpstopng -r 40 '" + path + "' '" + dwftest::tempPath("faces") + "'", status);
  ASSERT_EQ(0, status) << out;
  for (const char* png : {"faces-1.png", "faces-2.png"}) {
    dwftest::Picture page;
    ASSERT_TRUE(dwftest::readPng(dwftest::tempPath(png), page)) << png;
    int x0, y0, x1, y1;
    EXPECT_TRUE(dwftest::inkBox(page, x0, y0, x1, y1)) << png << ": the text is drawn";
  }
}

// Characters whose outlines are composites of others (in DejaVu Sans each of these: a letter and
// its accent, placed by byte or by 16-bit arguments): the face part of a DWFx page of them holds
// the outlines the font holds, component by component, and the page renders.
TEST_F(DwfExport, AFacePartKeepsTheCompositeOutlinesOfItsCharacters)
{
  OdString typeface;
  const std::string file = pdftest::installedTrueTypeFile(typeface);
  if (file.empty()) GTEST_SKIP() << "no TrueType font (DejaVu Sans, Liberation Sans) is installed";
  const std::u16string shown = u"\u00e9\u00e0\u00fc\u00f1\u00e7\u00c4";
  const std::string whole = pdftest::readWholeFile(file);
  int composites = 0;
  for (char16_t c : shown) {
    const std::string outline = pdftest::flatGlyphOutline(whole, c);
    ASSERT_FALSE(outline.empty()) << int(c);
    composites += outline.size() >= 2 && (uint8_t(outline[0]) & 0x80) ? 1 : 0;
  }
  if (!composites) GTEST_SKIP() << "the installed face holds these characters as simple outlines";
  const OdDbObjectId sans = trueTypeStyle(file);
  OdSmartPtr<OdDbText> text = OdDbText::createObject();
  text->setTextStyle(sans);
  text->setPosition(OdGePoint3d(10, 10, 0));
  text->setHeight(5);
  text->setTextString(OdString(reinterpret_cast<const OdChar*>(shown.c_str())));
  OdDbBlockTableRecord::castFrom(m_db->getModelSpaceId().openObject(OdDbObject::kForWrite).get())->appendOdDbEntity(text.get());
  const std::string path = dwftest::tempPath("composites.dwfx");
  DwfExportOptions o = options(path, 600, 3);
  DwfPageInfo page;
  page.layout = OdString(u"Model");
  o.pageInfos.append(page);
  ASSERT_TRUE(exportDwf(o)) << (m_warnings.isEmpty() ? "" : to_utf8(m_warnings[0]));
  const std::string face = onlyFacePart(path);
  ASSERT_FALSE(face.empty());
  EXPECT_LT(face.size(), whole.size() / 3) << "the face is cut down";
  for (char16_t c : shown) EXPECT_EQ(pdftest::flatGlyphOutline(whole, c), pdftest::flatGlyphOutline(face, c)) << int(c);
  if (pdftest::findTool("xpstopng").empty()) GTEST_SKIP() << "xpstopng (libgxps-utils) is not installed";
  int status = 0;
  const std::string out = pdftest::runCommand("xpstopng -r 40 '" + path + "' '" + dwftest::tempPath("composites") + "'", status);
  ASSERT_EQ(0, status) << out;
  dwftest::Picture picture;
  ASSERT_TRUE(dwftest::readPng(dwftest::tempPath("composites-1.png"), picture));
  int x0, y0, x1, y1;
  EXPECT_TRUE(dwftest::inkBox(picture, x0, y0, x1, y1)) << "the text is drawn";
}

// A copy of a font file with its embedding bits (OS/2 fsType) set to the value; empty when the
// file has no OS/2 table.
std::string withEmbeddingBits(std::string font, uint16_t bits)
{
  if (font.size() < 12) return std::string();
  const size_t count = size_t(uint8_t(font[4]) << 8 | uint8_t(font[5]));
  for (size_t i = 0; i < count && 12 + 16 * i + 16 <= font.size(); ++i) {
    const size_t record = 12 + 16 * i;
    if (font.compare(record, 4, "OS/2") != 0) continue;
    const size_t at = size_t(uint8_t(font[record + 8])) << 24 | size_t(uint8_t(font[record + 9])) << 16 |
                      size_t(uint8_t(font[record + 10])) << 8 | uint8_t(font[record + 11]);
    if (at + 10 > font.size()) return std::string();
    font[at + 8] = char(bits >> 8), font[at + 9] = char(bits & 0xFF);
    return font;
  }
  return std::string();
}

// The embedding bits (OS/2 fsType) of a font file; -1 without an OS/2 table.
int embeddingBitsOf(const std::string& font)
{
  const auto byte = [&font](size_t at) { return size_t(uint8_t(font[at])); };
  if (font.size() < 12) return -1;
  const size_t count = byte(4) << 8 | byte(5);
  for (size_t record = 12; record < 12 + 16 * count && record + 16 <= font.size(); record += 16) {
    if (font.compare(record, 4, "OS/2") != 0) continue;
    const size_t at = byte(record + 8) << 24 | byte(record + 9) << 16 | byte(record + 10) << 8 | byte(record + 11);
    return at + 10 <= font.size() ? int(byte(at + 8) << 8 | byte(at + 9)) : -1;
  }
  return -1;
}

// A text whose face's embedding bits forbid embedding (fsType 2): neither the DWFx package nor a
// DWF 6 package whose caller prepares the faces drawn carries the face; the DWFx page draws the
// text as outlines and the run warns. A copy of the same face that allows embedding (fsType 8)
// goes into both packages, cut from that copy, and the page shows the text as text.
TEST_F(DwfExport, AFaceWhoseEmbeddingBitsForbidItIsNotEmbeddedItsTextsAreOutlines)
{
  OdString typeface;
  const std::string file = pdftest::installedTrueTypeFile(typeface);
  if (file.empty()) GTEST_SKIP() << "no TrueType font (DejaVu Sans, Liberation Sans) is installed";
  const std::string whole = pdftest::readWholeFile(file);
  OdSmartPtr<OdDbText> text = OdDbText::createObject();
  text->setPosition(OdGePoint3d(10, 10, 0));
  text->setHeight(5);
  text->setTextString(OdString(u"Restricted"));
  add(text.get());
  OdDbTextStyleTablePtr table =
      OdDbTextStyleTable::castFrom(m_db->getTextStyleTableId().openObject(OdDbObject::kForWrite).get());
  for (const uint16_t bits : {uint16_t(2), uint16_t(8)}) {
    const bool forbidden = bits == 2;
    SCOPED_TRACE(forbidden ? "fsType 2" : "fsType 8");
    const std::string copy = dwftest::tempPath("fsType" + std::to_string(bits) + ".ttf");
    const std::string patched = withEmbeddingBits(whole, bits);
    ASSERT_FALSE(patched.empty()) << file << " has an OS/2 table";
    dwftest::writeFile(copy, patched);
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setName(OdString(forbidden ? u"Restricted" : u"Allowed"));
    style->setFileName(from_utf8(copy));
    text->setTextStyle(table->add(style.get()));
    const auto warned = [&]() {
      for (const OdString& w : m_warnings)
        if (to_utf8(w).find("does not allow embedding") != std::string::npos) return true;
      return false;
    };
    // DWFx.
    const std::string pathx = dwftest::tempPath(std::string(forbidden ? "restricted" : "allowed") + ".dwfx");
    m_warnings.clear();
    DwfExportOptions ox = options(pathx, 600, 3);
    ASSERT_TRUE(exportDwf(ox)) << (m_warnings.isEmpty() ? "" : to_utf8(m_warnings[0]));
    EXPECT_EQ(forbidden, warned());
    DwfZipReader zip;
    std::string error, page;
    ASSERT_TRUE(zip.open(pathx, error)) << error;
    // One part either way: the style's face, or, where it may not go out, the common face of
    // the text's invisible searchable copy.
    ASSERT_EQ(1u, fontParts(zip).size());
    std::string part;
    ASSERT_TRUE(zip.read(fontParts(zip)[0], part, 1u << 26, error)) << error;
    if (!forbidden)
      EXPECT_EQ(bits, embeddingBitsOf(part)) << "cut from the style's own file, not the installed face of its family";
    else
      EXPECT_NE(bits, embeddingBitsOf(part)) << "the restricted face stays out";
    ASSERT_TRUE(zip.read("Documents/1/Pages/1.fpage", page, 1u << 26, error)) << error;
    // The page's glyph run holds the text: drawn in the style's face, or transparent where the
    // outlines draw it.
    const size_t run = page.find("UnicodeString=\"Restricted\"");
    ASSERT_NE(std::string::npos, run) << "the text is searchable";
    const size_t fill = page.find(" Fill=\"", run);
    ASSERT_NE(std::string::npos, fill);
    EXPECT_EQ(forbidden, page.compare(fill + 7, 3, "#00") == 0) << page.substr(fill, 20);
    EXPECT_NE(std::string::npos, page.find("<Path")) << "the text drawn";
    // DWF 6 with the faces prepared.
    const std::string path6 = dwftest::tempPath(std::string(forbidden ? "restricted" : "allowed") + ".dwf");
    m_warnings.clear();
    DwfFontSubsetFiles subsets;
    DwfExportOptions o6 = options(path6, 600, 1);
    subsets.attachTo(o6);
    ASSERT_TRUE(exportDwf(o6)) << (m_warnings.isEmpty() ? "" : to_utf8(m_warnings[0]));
    EXPECT_EQ(forbidden, warned());
    EXPECT_EQ(forbidden ? 0u : 1u, subsets.files().size());
    DwfZipReader zip6;
    ASSERT_TRUE(zip6.open(path6, error)) << error;
    EXPECT_EQ(forbidden ? 0u : 1u, fontParts(zip6).size());
    // The preparer given the face itself leaves it out and says why.
    DwfFontSubsetFiles direct;
    DwfDrawnFace face;
    face.file = from_utf8(copy);
    face.family = typeface;
    face.characters.assign(128, true);
    std::vector<OdArray<DwfFontSpec>> fonts;
    direct.prepare({{face}}, fonts);
    EXPECT_EQ(forbidden ? 0u : 1u, direct.files().size());
    EXPECT_EQ(forbidden, direct.problems().size() == 1 && direct.problems()[0].find("does not allow embedding") != std::string::npos);
  }
}

// A TrueType text drawn as outlines (its face forbids embedding) after a shape-font text: the
// text's invisible searchable copy in the DWF 6 stream names its own face at its own height,
// not the shape font's record ("txt.shx", the height of its text) still in force; the copy and
// the outlines' fills are in a text's node, as a shape-font text's copy and strokes are.
TEST_F(DwfExport, ACopyOfATextDrawnAsOutlinesNamesItsOwnFace)
{
  OdString typeface;
  const std::string file = pdftest::installedTrueTypeFile(typeface);
  if (file.empty()) GTEST_SKIP() << "no TrueType font (DejaVu Sans, Liberation Sans) is installed";
  const std::string patched = withEmbeddingBits(pdftest::readWholeFile(file), 2);
  ASSERT_FALSE(patched.empty()) << file << " has an OS/2 table";
  const std::string copy = dwftest::tempPath("copyface.ttf");
  dwftest::writeFile(copy, patched);
  add(textAt(u"Shapes", 0, 0, 5, 0, 0, 1).get());
  OdSmartPtr<OdDbText> text = textAt(u"Restricted", 0, 20, 8, 0, 0, 1);
  text->setTextStyle(trueTypeStyle(copy));
  add(text.get());
  const std::string path = dwftest::tempPath("copyface.dwf");
  DwfFontSubsetFiles subsets;
  DwfExportOptions o = options(path, 600, 1);
  subsets.attachTo(o);
  ASSERT_TRUE(exportDwf(o)) << (m_warnings.isEmpty() ? "" : to_utf8(m_warnings[0]));
  // The texts with their fonts; the node of each, and the fills and strokes in and out of nodes.
  struct Texts : DwfW2dParser::Sink
  {
    bool inside = false;
    int fillsInside = 0, fillsOutside = 0;
    std::map<std::u16string, DwfFont> fonts;
    std::map<std::u16string, bool> boxedInNode;
    void record(const DwfW2dNode& node, const DwfW2dParser::State&) override
    {
      if (node.name == "Node") inside = node.string() == u"AcDbText";
    }
    void objectNode(std::int32_t, const DwfW2dParser::State&) override { inside = false; }
    void polyline(const std::vector<DwfPoint>&, bool polygon, const DwfW2dParser::State&) override
    {
      if (polygon) ++(inside ? fillsInside : fillsOutside);
    }
    void contours(const std::vector<std::vector<DwfPoint>>&, const DwfW2dParser::State&) override
    {
      ++(inside ? fillsInside : fillsOutside);
    }
    void polytriangle(const std::vector<DwfPoint>&, const DwfW2dParser::State&) override
    {
      ++(inside ? fillsInside : fillsOutside);
    }
    void text(const DwfPoint&, const std::u16string& string, const std::vector<DwfPoint>& bounds,
              const DwfW2dParser::State& state) override
    {
      fonts[string] = state.font;
      boxedInNode[string] = inside && bounds.size() == 4;
    }
  } found;
  ASSERT_TRUE(DwfW2dParser::parse(firstStream(path), found).ok);
  ASSERT_EQ(1u, found.fonts.count(u"Shapes"));
  ASSERT_EQ(1u, found.fonts.count(u"Restricted"));
  EXPECT_EQ(u"txt.shx", found.fonts[u"Shapes"].name);
  const DwfFont& restricted = found.fonts[u"Restricted"];
  EXPECT_EQ(std::u16string(typeface.c_str()), restricted.name) << "the family the style's file holds";
  // The em of a text 8 high is larger than the shape-font text's 5 (about 8 over 0.7).
  EXPECT_GT(restricted.height, found.fonts[u"Shapes"].height * 8 / 5);
  // Each copy in a text's node with its box, and the outlines' fills in the node too (a reader
  // gives the text back once, without them); the paper alone outside.
  EXPECT_TRUE(found.boxedInNode[u"Shapes"]);
  EXPECT_TRUE(found.boxedInNode[u"Restricted"]);
  EXPECT_GT(found.fillsInside, 0);
  EXPECT_LE(found.fillsOutside, 1) << "the paper";
}

// The loops of every filled area of a W2D stream (contour sets, polygons and triangle strips'
// triangles) with the area each encloses, in square logical units.
struct FilledLoops : DwfW2dParser::Sink
{
  std::vector<double> areas;
  static double area(const std::vector<DwfPoint>& loop)
  {
    double twice = 0.0;
    for (std::size_t i = 0; i < loop.size(); ++i) {
      const DwfPoint& a = loop[i];
      const DwfPoint& b = loop[(i + 1) % loop.size()];
      twice += double(a.x) * b.y - double(b.x) * a.y;
    }
    return std::fabs(twice) / 2;
  }
  void polyline(const std::vector<DwfPoint>& points, bool polygon, const DwfW2dParser::State&) override
  {
    if (polygon) areas.push_back(area(points));
  }
  void contours(const std::vector<std::vector<DwfPoint>>& loops, const DwfW2dParser::State&) override
  {
    for (const std::vector<DwfPoint>& loop : loops) areas.push_back(area(loop));
  }
};

// A solid hatch of a square and, beside it, a sliver triangle of some 1 by 0.6 logical units (the
// square's side is some 19,600): once rounded the sliver encloses a square unit or less, what
// rounding leaves between faces, and is no part of the fill.
OdDbHatchPtr squareAndSliver()
{
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->setPattern(OdDbHatch::kPreDefined, OD_T("SOLID"));
  const std::vector<std::vector<OdGePoint2d>> loops = {{{0, 0}, {100, 0}, {100, 100}, {0, 100}},
                                                       {{120, 0}, {120.005, 0}, {120.005, 0.003}}};
  for (const std::vector<OdGePoint2d>& loop : loops) {
    OdGePoint2dArray vertices;
    for (const OdGePoint2d& p : loop) vertices.append(p);
    hatch->appendLoop(OdDbHatch::kExternal | OdDbHatch::kPolyline, vertices, OdArray<double>().resize(vertices.size()));
  }
  return hatch;
}

// The W2D stream fills the square as one loop of the square's area and leaves the sliver out,
// binary and ASCII streams alike.
TEST_F(DwfExport, ASolidFillLeavesOutASliverOfASquareUnit)
{
  add(squareAndSliver().get());
  for (int format : {1, 2}) {
    SCOPED_TRACE(format == 1 ? "binary" : "ASCII");
    const std::string path = dwftest::tempPath("sliver.dwf");
    DwfExportOptions o = options(path, 600, format);
    ASSERT_TRUE(exportDwf(o));
    FilledLoops found;
    ASSERT_TRUE(DwfW2dParser::parse(firstStream(path), found).ok);
    ASSERT_EQ(1u, found.areas.size()) << "the square alone";
    EXPECT_GT(found.areas[0], 1e8) << "the square";
  }
}

// The DWFx page fills the square as one figure of one filled path beside the paper's: the sliver
// is no figure.
TEST_F(DwfExport, ASolidFillOnADwfxPageLeavesOutASliverOfASquareUnit)
{
  add(squareAndSliver().get());
  const std::string path = dwftest::tempPath("sliver.dwfx");
  DwfExportOptions o = options(path, 600, 3);
  ASSERT_TRUE(exportDwf(o));
  DwfZipReader zip;
  std::string error, page;
  ASSERT_TRUE(zip.open(path, error)) << error;
  ASSERT_TRUE(zip.read("Documents/1/Pages/1.fpage", page, 1u << 26, error)) << error;
  int filled = 0, figures = 0;
  for (size_t at = page.find("<Path"); at != std::string::npos; at = page.find("<Path", at + 1)) {
    const std::string path = page.substr(at, page.find('>', at) - at);
    const size_t data = path.find(" Data=\"");
    // (The paper is the white path.)
    if (path.find(" Fill=\"") == std::string::npos || path.find("Fill=\"#FFFFFFFF\"") != std::string::npos ||
        data == std::string::npos)
      continue;
    ++filled;
    const std::string d = path.substr(data + 7, path.find('"', data + 7) - data - 7);
    figures += int(std::count(d.begin(), d.end(), 'M') + std::count(d.begin(), d.end(), 'm'));
  }
  EXPECT_EQ(1, filled) << page;
  EXPECT_EQ(1, figures) << page;
}

// The width of the capital A in a face of a font program (a collection's by its index): -1 when
// it cannot be read.
int capitalAWidth(const std::string& program, unsigned face)
{
  const RI_ZAZ::TrueTypeTables tables = RI_ZAZ::readSubsetTables(RI_ZAZ::fontFileTableReader(program, face), true);
  Od2dTrueTypeFontData data;
  OdArray<int> widths;
  if (data.loadTables(tables, 1u << 8) != 0 || data.selectCharMap(1) != 0 || !data.simpleWidths(widths, 'A', 'A') ||
      widths.size() != 1)
    return -1;
  return widths[0];
}

// A text in a face of a TrueType collection (WenQuanYi Micro Hei's .ttc): its style names the
// collection's file, as drawings hold it, or the family of its second face. The DWFx page's font
// part is that face (told by the width of its A) holding the text's glyph, and the page shows
// the glyph, not the box of a face that lacks it: the character U+4E00 is one flat stroke,
// wider than high, where a missing glyph's box is higher than wide.
TEST_F(DwfExport, ATextInAFaceOfAFontCollectionIsDrawnInThatFace)
{
  std::u16string found;
  if (!platform::findInstalledFontFileNamed(u"wqy-microhei.ttc", found))
    GTEST_SKIP() << "WenQuanYi Micro Hei (fonts-wqy-microhei) is not installed";
  std::string collection;
  for (char16_t c : found) collection += char(c);  // font paths of the machine are ASCII
  const std::string whole = pdftest::readWholeFile(collection);
  const int widths[2] = {capitalAWidth(whole, 0), capitalAWidth(whole, 1)};
  ASSERT_GT(widths[0], 0);
  ASSERT_GT(widths[1], 0);
  ASSERT_NE(widths[0], widths[1]) << "the faces are told apart by their A";
  OdDbTextStyleTablePtr table =
      OdDbTextStyleTable::castFrom(m_db->getTextStyleTableId().openObject(OdDbObject::kForWrite).get());
  struct Case
  {
    const char16_t* name;
    const char16_t* family;  // null: the style names the file only
    unsigned face;
  };
  const Case cases[] = {{u"ByFile", nullptr, 0}, {u"Mono", u"WenQuanYi Micro Hei Mono", 1}};
  OdSmartPtr<OdDbText> text = OdDbText::createObject();
  text->setPosition(OdGePoint3d(10, 10, 0));
  text->setHeight(5);
  text->setTextString(OdString(u"\u4E00"));
  add(text.get());
  for (const Case& c : cases) {
    SCOPED_TRACE(to_utf8(OdString(c.name)));
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setName(OdString(c.name));
    style->setFileName(OD_T("wqy-microhei.ttc"));
    if (c.family) style->setFont(OdString(c.family), false, false, 0, 0);
    text->setTextStyle(table->add(style.get()));
    const std::string path = dwftest::tempPath(to_utf8(OdString(c.name)) + ".dwfx");
    m_warnings.clear();
    DwfExportOptions o = options(path, 600, 3);
    ASSERT_TRUE(exportDwf(o)) << (m_warnings.isEmpty() ? "" : to_utf8(m_warnings[0]));
    const std::string face = onlyFacePart(path);
    ASSERT_FALSE(face.empty());
    EXPECT_EQ(widths[c.face], capitalAWidth(face, 0)) << "the part is face " << c.face << " of the collection";
    EXPECT_GT(pdftest::glyphOutlineLength(face, 0x4E00), 0) << "the part holds the glyph";
    if (pdftest::findTool("xpstopng").empty()) GTEST_SKIP() << "xpstopng (libgxps-utils) is not installed";
    int status = 0;
    const std::string picture = dwftest::tempPath(to_utf8(OdString(c.name)));
    const std::string out = pdftest::runCommand("xpstopng -r 40 '" + path + "' '" + picture + "'", status);
    ASSERT_EQ(0, status) << out;
    dwftest::Picture page;
    ASSERT_TRUE(dwftest::readPng(picture + "-1.png", page));
    int x0, y0, x1, y1;
    ASSERT_TRUE(dwftest::inkBox(page, x0, y0, x1, y1)) << "the text is drawn";
    EXPECT_GT(x1 - x0 + 1, 3 * (y1 - y0 + 1)) << "a flat stroke, not a box: " << x1 - x0 + 1 << " x " << y1 - y0 + 1;
  }
}

// An output stream that keeps the bytes and tells how they came: the largest single write, and
// a failure (code 4) once a byte limit would be passed.
class RecordingStream : public OdStreamBuf
{
public:
  OdMemoryStreamPtr bytes = OdMemoryStream::createNew(1 << 16);
  OdUInt32 largestWrite = 0, writes = 0;
  OdUInt64 limit = ~OdUInt64(0);
  OdUInt64 tell() override { return bytes->tell(); }
  OdUInt64 length() override { return bytes->length(); }
  OdUInt64 seek(OdInt64 offset, OdInt32 origin) override { return bytes->seek(offset, origin); }
  void getBytes(void* buffer, OdUInt32 count) override { bytes->getBytes(buffer, count); }
  void putBytes(const void* buffer, OdUInt32 count) override
  {
    if (bytes->tell() + count > limit) throw OdError(eNotApplicable);
    largestWrite = std::max(largestWrite, count);
    ++writes;
    bytes->putBytes(buffer, count);
  }
  std::string all()
  {
    std::string out(size_t(bytes->length()), '\0');
    bytes->rewind();
    if (!out.empty()) bytes->getBytes(&out[0], OdUInt32(out.size()));
    return out;
  }
};

// A package goes into its output as its layouts are drawn, a piece at a time (never the whole
// package, nor a whole stream, in one write), and reads back whole; an output that fails half
// way makes the export fail with its warning.
TEST_F(DwfExport, PackagesGoIntoTheirOutputAsTheyAreDrawn)
{
  {
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(m_db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    for (int i = 0; i < 40000; ++i) {
      OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
      line->setStartPoint(OdGePoint3d(i % 200, i / 200, 0));
      line->setEndPoint(OdGePoint3d(i % 200 + 0.5 + (i % 7) * 0.1, i / 200 + 0.5 + (i % 5) * 0.1, 0));
      line->setColorIndex(OdUInt16(1 + i % 200));
      space->appendOdDbEntity(line.get());
    }
  }
  // A single W2D stream (version 5.5, ASCII) goes out as it is drawn as well.
  {
    OdSmartPtr<RecordingStream> out = OdRxObjectImpl<RecordingStream>::createObject();
    DwfExportOptions o = options(std::string(), 55, 2);
    o.output = out.get();
    ASSERT_TRUE(exportDwf(o)) << (m_warnings.isEmpty() ? "" : to_utf8(m_warnings[0]));
    const std::string stream = out->all();
    EXPECT_GT(stream.size(), 1100000u);
    EXPECT_LT(out->largestWrite, stream.size()) << "written in pieces";
    EXPECT_GE(out->writes, 2u);
    EXPECT_EQ("(EndOfDWF)", stream.substr(stream.size() - 10));
    TextSink sink;
    const DwfW2dParser::Result r = DwfW2dParser::parse(stream, sink);
    EXPECT_TRUE(r.ok) << r.error;
    m_exported.clear();
  }
  for (const int format : {2, 3}) {
    SCOPED_TRACE(format);
    OdSmartPtr<RecordingStream> out = OdRxObjectImpl<RecordingStream>::createObject();
    DwfExportOptions o = options(std::string(), 600, format);
    o.output = out.get();
    ASSERT_TRUE(exportDwf(o)) << (m_warnings.isEmpty() ? "" : to_utf8(m_warnings[0]));
    ASSERT_EQ(1u, m_exported.size());
    EXPECT_EQ(40000u, m_exported[0].polylines);
    const std::string package = out->all();
    EXPECT_GT(package.size(), 200000u);
    EXPECT_LT(out->largestWrite, package.size() / 4) << "written in pieces";
    const std::string path = dwftest::tempPath(format == 3 ? "streamed.dwfx" : "streamed.dwf");
    dwftest::writeFile(path, package);
    const DwfPackageReader::Package p = DwfPackageReader::read(path);
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_TRUE(p.missingParts.empty()) << DwfPackageReader::describe(p);
    EXPECT_TRUE(p.problems.empty()) << DwfPackageReader::describe(p);
    ASSERT_EQ(1u, p.sections.size());

    // Half of the package, and the output refuses more.
    OdSmartPtr<RecordingStream> failing = OdRxObjectImpl<RecordingStream>::createObject();
    failing->limit = package.size() / 2;
    m_warnings.clear();
    DwfExportOptions f = options(std::string(), 600, format);
    f.output = failing.get();
    EXPECT_FALSE(exportDwf(f));
    ASSERT_FALSE(m_warnings.isEmpty());
    m_exported.clear();
  }
}

// The searchable text of the symbols %%c, %%d and %%p in a font without symbols of its own is
// the diameter sign, degree sign and plus-minus, in the W2D text and on the DWFx page.
// The segments a W2D stream draws, in order: every polyline as its point-to-point segments with
// the colour and lineweight in force, and every other drawing object by its kind.
class SegmentSink : public DwfW2dParser::Sink
{
public:
  std::vector<std::string> drawn;
  size_t polylines = 0;
  void polyline(const std::vector<DwfPoint>& points, bool polygon, const DwfW2dParser::State& state) override
  {
    ++polylines;
    if (polygon || points.size() < 2) {
      drawn.push_back(std::string(polygon ? "polygon " : "point ") + std::to_string(points.size()));
      return;
    }
    for (size_t i = 0; i + 1 < points.size(); ++i)
      drawn.push_back(std::to_string(points[i].x) + "," + std::to_string(points[i].y) + " " +
                      std::to_string(points[i + 1].x) + "," + std::to_string(points[i + 1].y) + " c" +
                      std::to_string(state.color) + " w" + std::to_string(state.lineWeight) +
                      (state.visible ? "" : " hidden"));
  }
  void ellipse(const DwfPoint& centre, std::uint32_t major, std::uint32_t minor, std::uint32_t start, std::uint32_t end,
               std::uint16_t tilt, const DwfW2dParser::State&) override
  {
    drawn.push_back("ellipse " + std::to_string(centre.x) + "," + std::to_string(centre.y) + " " + std::to_string(major) +
                    " " + std::to_string(minor) + " " + std::to_string(start) + " " + std::to_string(end) + " " +
                    std::to_string(tilt));
  }
  void text(const DwfPoint& position, const std::u16string& string, const std::vector<DwfPoint>&,
            const DwfW2dParser::State&) override
  {
    drawn.push_back("text " + std::to_string(position.x) + "," + std::to_string(position.y) + " " + dwfUtf8(string));
  }
};

// The strokes of shape-font glyphs go straight from each character's placement to the page,
// the strokes that continue one another (dots aside) in one polyline: the page is the one the
// conveyor draws stroke by stroke, byte for byte (DWF 6 and DWFx; the stream joins such
// strokes too). The texts are turned, slanted, narrowed, mirrored, underlined and overlined,
// tiny (strokes that are dots on the page), drawn with a thickness (which takes the conveyor),
// in a shape font of arcs, a circle and a dot, and placed by a block stretched unevenly.
TEST_F(DwfExport, ShapeFontGlyphsDrawnDirectlyGiveThePageTheConveyorDraws)
{
  struct Text
  {
    const char16_t* string;
    double x, y, height, rotation, oblique, width, thickness;
    bool backward, upsideDown;
  } texts[] = {
      {u"T123 ABC OOO 000 888 ---", 0, 0, 5, 0, 0, 1, 0, false, false},
      {u"Hello 8 O@ %%p", 0, 10, 4, 0.5, 0, 1, 0, false, false},
      {u"%%uUnder%%u %%oOver%%o %%c5 %%d", 0, -12, 3, 0, 0.25, 0.7, 0, false, false},
      {u"wxyz 069 ?!&", 40, 20, 2, 1.5707963267948966, 0, 1.3, 0, true, false},
      {u"Mirrored QRS", 60, 0, 3, 2.0, -0.2, 1, 0, false, true},
      {u"Thick 42", 60, 30, 3, 0, 0, 1, 2, false, false},
      {u"Tiny 8 ABC", 60, 40, 0.02, 0, 0, 1, 0, false, false},
  };
  OdDbBlockTablePtr blocks = OdDbBlockTable::castFrom(m_db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OdString(u"LABEL"));
  const OdDbObjectId blockId = blocks->add(block.get());
  for (const Text& t : texts) {
    OdSmartPtr<OdDbText> one = textAt(t.string, t.x, t.y, t.height, t.rotation, t.oblique, t.width);
    one->setThickness(t.thickness);
    one->mirrorInX(t.backward);
    one->mirrorInY(t.upsideDown);
    add(one.get());
  }
  // A shape font of its own whose glyphs have arcs and a circle between their vectors.
  std::string font = "AutoCAD-86 shapes 1.0\r\n\x1a";
  const auto put16 = [&font](unsigned v) { font += char(v & 0xFF), font += char(v >> 8); };
  const std::vector<std::pair<unsigned, std::string>> shapes = {
      {0, std::string("ARCS\0\x08\x02\x00\x00", 8)},
      // A: up, a dot (a vector of no length), right, a half turn of radius 2 counter-clockwise,
      // down, left, then its advance.
      {65, std::string("A\0\x01\x44\x0f\x40\x0a\x02\x04\x4c\x48\x02\x08\x0a\x00", 16)},
      // B: a circle of radius 3, then an L of two vectors from its start.
      {66, std::string("B\0\x01\x0a\x03\x00\x40\x44\x02\x08\x08\x00", 13)},
  };
  put16(0), put16(66), put16(unsigned(shapes.size()));
  for (const auto& shape : shapes) put16(shape.first), put16(unsigned(shape.second.size() + 1));
  for (const auto& shape : shapes) font += shape.second, font += '\0';
  const std::string fontPath = dwftest::tempPath("arcs.shx");
  dwftest::writeFile(fontPath, font);
  OdDbTextStyleTablePtr styles =
      OdDbTextStyleTable::castFrom(m_db->getTextStyleTableId().openObject(OdDbObject::kForWrite).get());
  OdDbTextStyleTableRecordPtr arcStyle = OdDbTextStyleTableRecord::createObject();
  arcStyle->setName(OD_T("Arcs"));
  arcStyle->setFileName(from_utf8(fontPath));
  const OdDbObjectId arcStyleId = styles->add(arcStyle.get());
  for (int turned = 0; turned < 3; ++turned) {
    OdSmartPtr<OdDbText> arcs = OdDbText::createObject();
    arcs->setPosition(OdGePoint3d(0, 40 + 10 * turned, 0));
    arcs->setHeight(4);
    arcs->setRotation(0.4 * turned);
    arcs->setTextStyle(arcStyleId);
    arcs->setTextString(OD_T("ABAB BA"));
    // The last one goes into the stretched block: its arcs and circles become ellipses.
    if (turned < 2) add(arcs.get());
    else block->appendOdDbEntity(arcs.get());
  }

  OdSmartPtr<OdDbText> inBlock = OdDbText::createObject();
  inBlock->setHeight(2);
  inBlock->setTextString(OD_T("Stretched 357 CGO"));
  block->appendOdDbEntity(inBlock.get());
  OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
  insert->setBlockTableRecord(blockId);
  insert->setPosition(OdGePoint3d(0, -30, 0));
  insert->setScaleFactors(OdGeScale3d(3, 1, 1));
  insert->setRotation(0.3);
  add(insert.get());

  // Both exports stamp the same time (a second may pass between them).
  struct FixedClock
  {
    std::string saved;
    bool had = false;
    FixedClock()
    {
      if (const char* value = getenv("SOURCE_DATE_EPOCH")) saved = value, had = true;
      setenv("SOURCE_DATE_EPOCH", "1800000000", 1);
    }
    ~FixedClock()
    {
      if (had) setenv("SOURCE_DATE_EPOCH", saved.c_str(), 1);
      else unsetenv("SOURCE_DATE_EPOCH");
    }
  } clock;
  for (int format : {2, 3}) {
    SCOPED_TRACE(format == 2 ? "DWF 6" : "DWFx");
    std::string page[2];
    for (int conveyor = 0; conveyor < 2; ++conveyor) {
      const std::string path = dwftest::tempPath(std::string("glyphs") + (conveyor ? "-conveyor" : "-direct") +
                                                 (format == 2 ? ".dwf" : ".dwfx"));
      DwfExportOptions o = options(path, 600, format);
      o.glyphsThroughConveyor = conveyor == 1;
      ASSERT_TRUE(exportDwf(o));
      page[conveyor] = format == 2 ? firstStream(path) : firstMember(path, ".fpage");
      // The names of the font parts are new in every package.
      for (size_t at = page[conveyor].find("FontUri=\""); at != std::string::npos;
           at = page[conveyor].find("FontUri=\"", at + 1))
        page[conveyor].erase(at + 9, page[conveyor].find('"', at + 9) - at - 9);
    }
    SegmentSink sink;
    if (format == 2) {
      const DwfW2dParser::Result r = DwfW2dParser::parse(page[0], sink);
      ASSERT_TRUE(r.ok) << r.error;
    } else {
      const DwfXamlReader::Result r = DwfXamlReader::read(page[0], sink);
      ASSERT_TRUE(r.ok) << r.error;
      EXPECT_EQ(0u, r.pathsLeftOut);
    }
    ASSERT_GT(sink.drawn.size(), 500u) << "the texts' strokes";
    EXPECT_LT(sink.polylines * 2, sink.drawn.size()) << "the strokes that continue one another are joined";
    const auto dots = std::count_if(sink.drawn.begin(), sink.drawn.end(), [](const std::string& d) {
      const size_t space = d.find(' ');
      return space != std::string::npos && d.compare(space + 1, space, d, 0, space) == 0 && d[2 * space + 1] == ' ';
    });
    if (format == 2) {
      EXPECT_GT(dots, 0) << "the tiny text's strokes and the shape font's dots";
      const auto ellipses = std::count_if(sink.drawn.begin(), sink.drawn.end(),
                                          [](const std::string& d) { return d.compare(0, 8, "ellipse ") == 0; });
      EXPECT_GE(ellipses, 12) << "the arcs and circles of the shape font of the test";
    }
    EXPECT_TRUE(page[1] == page[0]) << "the pages differ";
    if (page[1] != page[0]) {
      SegmentSink conveyed;
      if (format == 2) DwfW2dParser::parse(page[1], conveyed);
      else DwfXamlReader::read(page[1], conveyed);
      EXPECT_EQ(conveyed.drawn, sink.drawn);
    }
  }
}

// The searchable text of a DWFx package of one section whose page holds one text ("<none>",
// with a failure, otherwise).
std::string onlyPageText(const std::string& path)
{
  const DwfPackageReader::Package p = DwfPackageReader::read(path);
  EXPECT_TRUE(p.ok) << p.error;
  if (!p.ok || p.sections.size() != 1 || p.sections[0].pageTexts.size() != 1) {
    ADD_FAILURE() << "one section whose page holds one text";
    return "<none>";
  }
  return dwfUtf8(p.sections[0].pageTexts[0]);
}

TEST_F(DwfExport, TheSearchableTextHoldsTheSymbolsThemselves)
{
  OdSmartPtr<OdDbText> text = OdDbText::createObject();
  text->setPosition(OdGePoint3d(10, 10, 0));
  text->setHeight(5);
  text->setTextString(OD_T("%%c50 %%d %%p"));
  add(text.get());
  const std::u16string expected = u"\u230050 \u00B0 \u00B1";
  const std::string path = dwftest::tempPath("symbols.dwf");
  DwfExportOptions o = options(path, 600, 2);
  ASSERT_TRUE(exportDwf(o));
  TextSink sink;
  const DwfW2dParser::Result r = DwfW2dParser::parse(firstStream(path), sink);
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(1u, sink.texts.size());
  EXPECT_EQ(dwfUtf8(expected), dwfUtf8(sink.texts.begin()->first));
  const std::string pathx = dwftest::tempPath("symbols.dwfx");
  DwfExportOptions ox = options(pathx, 600, 3);
  ASSERT_TRUE(exportDwf(ox));
  EXPECT_EQ(dwfUtf8(expected), onlyPageText(pathx));
}

// A TrueType text whose face lacks its Chinese characters (DejaVu Sans) is drawn on a DWFx page
// as the outlines of a face that has them; its invisible glyph run (transparent) keeps the
// whole text searchable, Latin letters and ideographs.
TEST_F(DwfExport, ATextDrawnInAnotherFaceKeepsItsSearchableText)
{
  OdString typeface;
  const std::string file = pdftest::installedTrueTypeFile(typeface);
  if (file.empty()) GTEST_SKIP() << "no TrueType font (DejaVu Sans, Liberation Sans) is installed";
  std::u16string cjk;
  if (!platform::findTrueTypeFontFile(u"WenQuanYi Micro Hei", cjk)) GTEST_SKIP() << "no face with CJK characters installed";
  OdDbTextStyleTablePtr table =
      OdDbTextStyleTable::castFrom(m_db->getTextStyleTableId().openObject(OdDbObject::kForWrite).get());
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  style->setName(OdString(u"Sans"));
  style->setFileName(from_utf8(file));
  OdSmartPtr<OdDbText> text = OdDbText::createObject();
  text->setPosition(OdGePoint3d(10, 10, 0));
  text->setHeight(5);
  text->setTextStyle(table->add(style.get()));
  text->setTextString(OdString(u"AB\\U+4E2D\\U+6587"));
  add(text.get());
  const std::string pathx = dwftest::tempPath("fallback.dwfx");
  DwfExportOptions ox = options(pathx, 600, 3);
  ASSERT_TRUE(exportDwf(ox));
  EXPECT_EQ(dwfUtf8(u"AB\u4E2D\u6587"), onlyPageText(pathx));
  DwfZipReader zip;
  std::string error, page;
  ASSERT_TRUE(zip.open(pathx, error)) << error;
  ASSERT_TRUE(zip.read("Documents/1/Pages/1.fpage", page, 1u << 26, error)) << error;
  const size_t run = page.find("<Glyphs");
  ASSERT_NE(std::string::npos, run);
  const size_t fill = page.find(" Fill=\"", run);
  ASSERT_NE(std::string::npos, fill);
  EXPECT_EQ("#00", page.substr(fill + 7, 3)) << "the run is transparent: the outlines draw the text";
  EXPECT_NE(std::string::npos, page.find("<Path")) << "the outlines";
}

// A text's box against the viewport (0,0)-(10,10), given by either pair of opposite corners.
TEST(DwfTextCulling, OnlyABoxWhollyOutsideTheViewportIsLeftOut)
{
  const struct Case
  {
    const char* what;
    OdGePoint2d box[4];
    bool outside;
  } cases[] = {
      {"inside", {{2, 2}, {4, 2}, {4, 3}, {2, 3}}, false},
      {"far off", {{20, 20}, {24, 20}, {24, 23}, {20, 23}}, true},
      {"across the left side", {{-3, 4}, {3, 4}, {3, 5}, {-3, 5}}, false},
      {"touching the top side", {{4, 10}, {6, 10}, {6, 12}, {4, 12}}, false},
      {"holding the whole viewport", {{-5, -5}, {15, -5}, {15, 15}, {-5, 15}}, false},
      {"turned, beyond the corner its own box would reach",
       {{10.5, 12}, {12, 10.5}, {13, 11.5}, {11.5, 13}}, true},
      {"turned, across the corner", {{9, 11}, {11, 9}, {12, 10}, {10, 12}}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.outside, OdDwfView::boxOutside(c.box, OdGePoint2d(0, 0), OdGePoint2d(10, 10))) << c.what;
    EXPECT_EQ(c.outside, OdDwfView::boxOutside(c.box, OdGePoint2d(10, 10), OdGePoint2d(0, 0))) << c.what;
  }
}

}  // namespace

namespace {
// The host's meter shows the drawing of the layouts and then the writing of the package.
// The layers a stream meets, in order: number and name (at a number's first use).
class LayersMet : public DwfW2dParser::Sink
{
public:
  std::vector<std::pair<std::int32_t, std::u16string>> layers;
  void layer(std::int32_t number, const std::u16string& name, const DwfW2dParser::State&) override
  {
    layers.emplace_back(number, name);
  }
};

// What is drawn goes under its layer's name, a number a name; the device looks each layer
// record up once while nothing changes, and a layer renamed meanwhile is written under its new
// name and number.
TEST_F(DwfExport, ALayerRenamedBetweenObjectsIsWrittenUnderItsNewName)
{
  const OdDbObjectId alpha = layer(OD_T("Alpha")), beta = layer(OD_T("Beta"));
  OdSmartPtr<OdDwfDevice> device = OdRxObjectImpl<OdDwfDevice>::createObject();
  DwfW2dWriter stream(600, false);
  stream.writeView({0, 0}, {1000, 1000});
  device->setStream(&stream);
  const OdGePoint2d points[2] = {OdGePoint2d(0, 0), OdGePoint2d(100, 100)};
  const auto draw = [&](const OdDbObjectId& id) {
    device->setLayer(id);
    device->outputPolyline(2, points);
  };
  draw(alpha), draw(beta), draw(alpha);
  OdDbLayerTableRecord::castFrom(alpha.openObject(OdDbObject::kForWrite).get())->setName(OD_T("Gamma"));
  draw(alpha), draw(beta);
  device->setStream(nullptr);
  stream.close();
  LayersMet met;
  ASSERT_TRUE(DwfW2dParser::parse(stream.bytes(), met).ok);
  const std::vector<std::pair<std::int32_t, std::u16string>> expected = {
      {1, u"Alpha"}, {2, u"Beta"}, {1, u""}, {3, u"Gamma"}, {2, u""}};
  EXPECT_EQ(expected, met.layers);
}

// The horizontal polylines of a stream by their height, each a count of pieces.
class HorizontalPieces : public DwfW2dParser::Sink
{
public:
  std::map<std::int32_t, int> pieces;
  void polyline(const std::vector<DwfPoint>& points, bool polygon, const DwfW2dParser::State&) override
  {
    if (polygon || points.size() < 2) return;
    for (const DwfPoint& p : points)
      if (p.y != points[0].y) return;
    ++pieces[points[0].y];
  }
};

// Each entity is drawn with its own linetype, whatever the one drawn before it had: lines by
// layer on a continuous layer, on a dashed one, with a dashed linetype of their own, in turn (a
// continuous set-up is made once for the lines after it that would make it again).
TEST_F(DwfExport, EachLineIsDashedByItsOwnLinetypeWhateverCameBefore)
{
  OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::createObject();
  record->setName(OD_T("DASHED"));
  record->setNumDashes(2);
  record->setDashLengthAt(0, 4.0);
  record->setDashLengthAt(1, -2.0);
  record->setPatternLength(6.0);
  const OdDbObjectId dashed =
      OdDbSymbolTable::castFrom(m_db->getLinetypeTableId().openObject(OdDbObject::kForWrite).get())->add(record.get());
  const OdDbObjectId solid = layer(OD_T("Solid")), dashedLayer = layer(OD_T("Dashed"));
  OdDbLayerTableRecord::castFrom(dashedLayer.openObject(OdDbObject::kForWrite).get())->setLinetypeObjectId(dashed);
  struct Line
  {
    OdDbObjectId layer;
    bool ownDashes;  // the line's own linetype is DASHED
    bool isDashed;
  } lines[] = {{solid, false, false}, {solid, false, false}, {dashedLayer, false, true}, {solid, false, false},
               {solid, true, true},   {solid, false, false}, {dashedLayer, false, true}, {dashedLayer, false, true}};
  for (size_t i = 0; i < sizeof lines / sizeof lines[0]; ++i) {
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(0, 10.0 * double(i), 0));
    line->setEndPoint(OdGePoint3d(60, 10.0 * double(i), 0));
    add(line.get(), lines[i].layer);
    if (lines[i].ownDashes) line->setLinetype(dashed);
  }
  const std::string path = dwftest::tempPath("linetypes.dwf");
  DwfExportOptions o = options(path, 55, 2);
  ASSERT_TRUE(exportDwf(o));
  HorizontalPieces found;
  ASSERT_TRUE(DwfW2dParser::parse(mc_read_file(path), found).ok);
  ASSERT_EQ(sizeof lines / sizeof lines[0], found.pieces.size());
  size_t i = 0;
  for (const auto& height : found.pieces) {
    SCOPED_TRACE("line " + std::to_string(i));
    if (lines[i].isDashed)
      EXPECT_GE(height.second, 10) << "the ten repetitions of the pattern";
    else
      EXPECT_EQ(1, height.second) << "drawn whole";
    ++i;
  }
}

// The line weight each horizontal polyline of a stream is drawn at, by its height.
class WeightsByHeight : public DwfW2dParser::Sink
{
public:
  std::map<std::int32_t, std::int32_t> weights;
  void polyline(const std::vector<DwfPoint>& points, bool, const DwfW2dParser::State& state) override
  {
    if (points.size() == 2 && points[0].y == points[1].y) weights[points[0].y] = state.lineWeight;
  }
};

// Each line is plotted at its own weight, whatever the one before had: the plotted colour and
// weight of traits met before in the pass serve again only for the same traits.
TEST_F(DwfExport, EachLineIsPlottedAtItsOwnWeight)
{
  const OdDb::LineWeight weights[] = {OdDb::kLnWt050, OdDb::kLnWt050, OdDb::kLnWt100, OdDb::kLnWt050, OdDb::kLnWt200};
  for (size_t i = 0; i < sizeof weights / sizeof weights[0]; ++i) {
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(0, 10.0 * double(i), 0));
    line->setEndPoint(OdGePoint3d(60, 10.0 * double(i), 0));
    add(line.get());
    line->setLineWeight(weights[i]);
  }
  const std::string path = dwftest::tempPath("weights.dwf");
  DwfExportOptions o = options(path, 55, 2);
  ASSERT_TRUE(exportDwf(o));
  WeightsByHeight found;
  ASSERT_TRUE(DwfW2dParser::parse(mc_read_file(path), found).ok);
  ASSERT_EQ(5u, found.weights.size());
  std::vector<std::int32_t> written;
  for (const auto& height : found.weights) written.push_back(height.second);
  EXPECT_GT(written[0], 0);
  EXPECT_EQ(written[0], written[1]);
  EXPECT_GT(written[2], written[0]);
  EXPECT_EQ(written[0], written[3]);
  EXPECT_GT(written[4], written[2]);
}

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
  size_t opaque = 0, pixels = 0;  // of the RGBA images
  void image(const DwfImage& image, const DwfW2dParser::State&) override
  {
    formats.push_back(image.format);
    if (image.format != DwfImage::kRgba) return;
    for (size_t i = 3; i < image.data.size(); i += 4, ++pixels)
      if (static_cast<unsigned char>(image.data[i]) == 255) ++opaque;
  }
};

// A shaded model view is drawn by the bitmap module's device and written as one image, masked
// by the view's clip region (so RGBA, whether the JPEG form is asked for or not); the view's
// rectangle covers the whole picture.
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
    EXPECT_EQ(mode == 0 ? std::vector<int>{} : std::vector<int>{DwfImage::kRgba}, formats.formats);
    EXPECT_GE(double(formats.opaque), 0.95 * double(formats.pixels));
  }
}

// The images of a W2D stream.
struct Images : DwfW2dParser::Sink
{
  std::vector<DwfImage> images;
  void image(const DwfImage& image, const DwfW2dParser::State&) override { images.push_back(image); }
};

// A picture of the test's own: depth, palette (blue, green, red, 0 a colour) and rows, bottom
// row first, each row aligned to 4 bytes.
class Picture : public OdGiRasterImage
{
public:
  OdUInt32 w = 0, h = 0, depth = 24;
  std::vector<OdUInt8> palette, rows;
  static OdSmartPtr<Picture> make(OdUInt32 width, OdUInt32 height, OdUInt32 bits)
  {
    OdSmartPtr<Picture> p = OdRxObjectImpl<Picture>::createObject();
    p->w = width, p->h = height, p->depth = bits;
    p->rows.assign(size_t(p->scanLineSize()) * height, 0);
    return p;
  }
  // Row y counted from the top.
  OdUInt8* pixel(OdUInt32 x, OdUInt32 y) { return &rows[size_t(h - 1 - y) * scanLineSize() + x * depth / 8]; }
  OdUInt32 pixelWidth() const override { return w; }
  OdUInt32 pixelHeight() const override { return h; }
  OdUInt32 colorDepth() const override { return depth; }
  OdUInt32 numColors() const override { return OdUInt32(palette.size() / 4); }
  OdUInt32 color(OdUInt32 i) const override
  {
    return size_t(i) * 4 + 3 < palette.size()
               ? OdUInt32(palette[i * 4 + 2]) | (OdUInt32(palette[i * 4 + 1]) << 8) | (OdUInt32(palette[i * 4]) << 16)
               : 0;
  }
  OdUInt32 paletteDataSize() const override { return OdUInt32(palette.size()); }
  void paletteData(OdUInt8* bytes) const override { std::copy(palette.begin(), palette.end(), bytes); }
  OdUInt32 scanLineSize() const override { return (w * depth + 31) / 32 * 4; }
  void scanLines(OdUInt8* bytes, OdUInt32 first, OdUInt32 n) const override
  {
    std::copy(rows.begin() + size_t(first) * scanLineSize(), rows.begin() + size_t(first + n) * scanLineSize(), bytes);
  }
  const OdUInt8* scanLinesAddress() const override { return rows.data(); }
  PixelFormatInfo pixelFormat() const override
  {
    PixelFormatInfo f;
    f.blueOffset = 0, f.greenOffset = 8, f.redOffset = 16, f.alphaOffset = 24;
    f.numRedBits = f.numGreenBits = f.numBlueBits = 8, f.numAlphaBits = depth == 32 ? 8 : 0;
    f.bitsPerPixel = OdUInt16(depth);
    return f;
  }
  OdUInt32 scanLinesAlignment() const override { return 4; }
};

// The DWF device over a drawing's context, writing into a W2D stream of its own: each image is
// rendered by the host's bitmap device.
class DwfDeviceImages : public ::testing::Test
{
protected:
  FrontEndKit m_kit;
  OdDbDatabasePtr m_db;
  OdSmartPtr<OdGiContextForDbDatabase> m_context;
  OdSmartPtr<OdDwfDevice> m_device;
  DwfW2dWriter m_stream{600, false};
  void SetUp() override
  {
    m_db = m_kit.host().createDatabase(true, 1);
    m_context = OdRxObjectImpl<OdGiContextForDbDatabase>::createObject();
    m_context->setDatabase(m_db.get(), false);
    m_context->setPlotGeneration(true);
    m_device = OdRxObjectImpl<OdDwfDevice>::createObject();
    m_device->setUserGiContext(m_context.get());
    m_device->setLogicalPalette(odLightBackgroundPalette(), 256);
    m_stream.writeView({0, 0}, {100000, 100000});
    m_device->setStream(&m_stream);
  }
  void draw(const OdGiRasterImage* image, double pixel, const OdGeVector3d& direction = OdGeVector3d::kXAxis,
            bool transparency = false, const OdGePoint2d* boundary = nullptr, OdUInt32 count = 0)
  {
    const OdGeVector3d u = direction * pixel, v = OdGeVector3d::kZAxis.crossProduct(direction) * pixel;
    m_device->emitRasterImage(OdGePoint3d(0, 0, 0), u, v, image, boundary, count, transparency, 50, 50, 0);
  }
  std::vector<DwfImage> written()
  {
    m_device->setStream(nullptr);
    m_stream.close();
    Images found;
    EXPECT_TRUE(DwfW2dParser::parse(m_stream.bytes(), found).ok);
    return found.images;
  }
  static const OdUInt8* at(const DwfImage& image, OdUInt32 column, OdUInt32 row)
  {
    const size_t step = image.format == DwfImage::kRgba ? 4 : 3;
    return reinterpret_cast<const OdUInt8*>(&image.data[(size_t(row) * image.columns + column) * step]);
  }
};

// The outline ellipses of a stream.
class Ellipses : public DwfW2dParser::Sink
{
public:
  struct Seen
  {
    DwfPoint centre;
    std::uint32_t major, minor, start, end;
    std::uint16_t tilt;
  };
  std::vector<Seen> ellipses;
  std::uint32_t polylines = 0;
  void ellipse(const DwfPoint& centre, std::uint32_t major, std::uint32_t minor, std::uint32_t start, std::uint32_t end,
               std::uint16_t tilt, const DwfW2dParser::State&) override
  {
    ellipses.push_back({centre, major, minor, start, end, tilt});
  }
  void polyline(const std::vector<DwfPoint>&, bool, const DwfW2dParser::State&) override { ++polylines; }
};

// Circles and arcs of axes that are not perpendicular (an oblique view) are written as outline
// ellipses on their principal axes, an open arc from and to its own end points; an arc too
// short for the angle units goes through its points, never as a whole turn.
TEST(DwfDeviceArcs, SkewedAxesAreMadePrincipalAndShortArcsGoThroughTheirPoints)
{
  const double pi = 3.141592653589793;
  const OdGePoint3d centre(50000, 50000, 0);
  const OdGeVector3d u(1000, 0, 0), v(500, 500, 0);  // conjugate diameters of a skewed ellipse
  // The principal radii of that ellipse, by a fine search.
  double longest = 0, shortest = 1e100, longestAt = 0;
  for (int i = 0; i < 360000; ++i) {
    const double t = i * pi / 360000, l = (u * std::cos(t) + v * std::sin(t)).length();
    if (l > longest) longest = l, longestAt = t;
    shortest = std::min(shortest, l);
  }
  const OdGeVector3d principal = u * std::cos(longestAt) + v * std::sin(longestAt);
  double tilt = std::atan2(principal.y, principal.x);
  if (tilt < 0) tilt += pi;  // either end of the axis
  struct Case
  {
    const char* what;
    OdGeEllipArc3d arc;
    bool whole;
    int ellipses;   // written as outline ellipses
    int minSpan;    // at least this many angle units (open arcs)
    int maxSpan;
  } cases[] = {
      {"a skewed circle", OdGeEllipArc3d(centre, u.normal(), v.normal(), u.length(), v.length()), true, 1, 0, 0},
      {"a skewed quarter", OdGeEllipArc3d(centre, u.normal(), v.normal(), u.length(), v.length(), 0, pi / 2), false, 1, 1, 65520},
      {"one degree of radius 100", OdGeEllipArc3d(centre, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 100, 100, 0, pi / 180),
       false, 1, 182, 182},
      {"one degree of radius 1000", OdGeEllipArc3d(centre, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 1000, 1000, 0, pi / 180),
       false, 0, 0, 0},
      {"a thousandth of a degree", OdGeEllipArc3d(centre, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 100, 100, 0, pi / 180000),
       false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FrontEndKit kit;
    OdSmartPtr<OdDwfDevice> device = OdRxObjectImpl<OdDwfDevice>::createObject();
    DwfW2dWriter stream(600, false);
    stream.writeView({0, 0}, {100000, 100000});
    device->setStream(&stream);
    if (c.whole)
      device->outputCircle(c.arc);
    else
      device->outputEllipseArc(c.arc);
    device->setStream(nullptr);
    stream.close();
    Ellipses found;
    ASSERT_TRUE(DwfW2dParser::parse(stream.bytes(), found).ok);
    ASSERT_EQ(size_t(c.ellipses), found.ellipses.size());
    if (c.ellipses == 0) {
      EXPECT_GE(found.polylines, 1u) << "drawn through its points";
      continue;
    }
    const Ellipses::Seen& e = found.ellipses[0];
    if (c.arc.majorAxis().isPerpendicularTo(c.arc.minorAxis())) {
      EXPECT_EQ(std::uint32_t(c.minSpan), e.end - e.start);
      continue;
    }
    EXPECT_NEAR(longest, double(e.major), 2.0);
    EXPECT_NEAR(shortest, double(e.minor), 2.0);
    const double written = std::fmod(e.tilt / 182.0 * pi / 180.0, pi);
    EXPECT_NEAR(tilt, written, 0.01);
    if (c.whole) {
      EXPECT_EQ(e.start, e.end);
      continue;
    }
    // The end points of the written arc are those of the given one.
    const auto pointAt = [&](std::uint32_t units) {
      const double t = units / 182.0 * pi / 180.0, r = e.tilt / 182.0 * pi / 180.0;
      const double x = e.major * std::cos(t), y = e.minor * std::sin(t);
      return OdGePoint2d(e.centre.x + x * std::cos(r) - y * std::sin(r), e.centre.y + x * std::sin(r) + y * std::cos(r));
    };
    const OdGePoint2d from = pointAt(e.start), to = pointAt(e.end);
    EXPECT_NEAR(c.arc.startPoint().x, from.x, 15.0);
    EXPECT_NEAR(c.arc.startPoint().y, from.y, 15.0);
    EXPECT_NEAR(c.arc.endPoint().x, to.x, 15.0);
    EXPECT_NEAR(c.arc.endPoint().y, to.y, 15.0);
  }
}

// An axis-aligned true-colour picture is written as RGB rows from the top; 2000 by 1000 pixels
// of one unit each are rendered at 500 by 250 (both sides halved twice).
TEST_F(DwfDeviceImages, AlignedPicturesAreRgbRowsFromTheTop)
{
  OdSmartPtr<Picture> picture = Picture::make(4, 4, 24);
  for (OdUInt32 y = 0; y < 4; ++y)
    for (OdUInt32 x = 0; x < 4; ++x) {
      OdUInt8* p = picture->pixel(x, y);
      p[y == 0 ? 2 : 0] = 0xFF;  // the top row red, the others blue
    }
  draw(picture.get(), 10);
  OdSmartPtr<Picture> large = Picture::make(2000, 1000, 24);
  draw(large.get(), 1);
  const std::vector<DwfImage> images = written();
  ASSERT_EQ(2u, images.size());
  const DwfImage& small = images[0];
  EXPECT_EQ(DwfImage::kRgb, small.format);
  ASSERT_EQ(4u, small.columns);
  ASSERT_EQ(4u, small.rows);
  ASSERT_EQ(48u, small.data.size());
  for (OdUInt32 x = 0; x < 4; ++x) {
    EXPECT_GT(at(small, x, 0)[0], 200) << "the top row is red";
    EXPECT_LT(at(small, x, 0)[2], 50);
    EXPECT_GT(at(small, x, 3)[2], 200) << "the bottom row is blue";
    EXPECT_LT(at(small, x, 3)[0], 50);
  }
  EXPECT_EQ(0, small.minCorner.x);
  EXPECT_EQ(0, small.minCorner.y);
  EXPECT_EQ(40, small.maxCorner.x);
  EXPECT_EQ(40, small.maxCorner.y);
  EXPECT_EQ(500u, images[1].columns);
  EXPECT_EQ(250u, images[1].rows);
}

// A shaded viewport's picture whose clip is the rectangle of the picture itself (the page's,
// pushed round it), or one a pixel wider, is written as the rendered mask of that rectangle
// writes it (RGBA, every pixel opaque): the same rectangle as a loop of five points, which is
// rendered, gives the same image.
TEST_F(DwfDeviceImages, APictureClippedToItsOwnRectangleIsWrittenAsItsRenderedMaskWritesIt)
{
  OdGsViewPtr view = m_device->createView();
  m_device->addView(view.get());
  OdSmartPtr<Picture> picture = Picture::make(40, 30, 24);
  for (OdUInt32 y = 0; y < 30; ++y)
    for (OdUInt32 x = 0; x < 40; ++x) picture->pixel(x, y)[(x + y) % 3] = OdUInt8(40 + x * 5);
  const OdGeExtents2d extents(OdGePoint2d(0, 0), OdGePoint2d(400, 300));
  const OdInt32 four = 4, five = 5;
  const OdInt32 own[8] = {0, 0, 400, 0, 400, 300, 0, 300}, ownFive[10] = {0, 0, 200, 0, 400, 0, 400, 300, 0, 300};
  const OdInt32 wider[8] = {-10, -10, 410, -10, 410, 310, -10, 310},
                widerFive[10] = {-10, -10, 200, -10, 410, -10, 410, 310, -10, 310};
  for (const OdInt32* loop : {own, ownFive, wider, widerFive}) {
    m_device->pushClipRegion(1, loop == ownFive || loop == widerFive ? &five : &four, loop);
    m_device->outputRasterImage(OdGiRasterImagePtr(picture.get()), extents);
    m_device->popClipRegion();
  }
  const std::vector<DwfImage> images = written();
  ASSERT_EQ(4u, images.size());
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(DwfImage::kRgba, images[i].format);
    EXPECT_EQ(images[i & 2 ? 3 : 1].data, images[i].data);
    ASSERT_EQ(40u * 30u * 4u, images[i].data.size());
    for (OdUInt32 k = 0; k < 40 * 30; ++k) ASSERT_EQ(0xFF, OdUInt8(images[i].data[k * 4 + 3])) << k;
  }
}

// A mask is rendered where the frame is turned or a nested clip region is in force: the
// picture is RGBA, clear outside. A single region needs none (the stream's clip cuts it).
TEST_F(DwfDeviceImages, TurnedPicturesAndNestedClipsAreMasked)
{
  OdSmartPtr<Picture> green = Picture::make(10, 10, 24);
  for (OdUInt32 y = 0; y < 10; ++y)
    for (OdUInt32 x = 0; x < 10; ++x) green->pixel(x, y)[1] = 0xFF;
  const OdInt32 four = 4, square[8] = {-50, -50, 500, -50, 500, 500, -50, 500};
  const OdInt32 three = 3, triangle[6] = {0, 0, 100, 0, 0, 100};  // below the diagonal x + y = 100
  m_device->pushClipRegion(1, &four, square);
  draw(green.get(), 10);                         // one region: no mask
  m_device->pushClipRegion(1, &three, triangle);
  EXPECT_TRUE(m_device->nestedClip());
  draw(green.get(), 10);                         // nested: masked by the triangle
  m_device->popClipRegion();
  EXPECT_FALSE(m_device->nestedClip());
  draw(green.get(), 10, OdGeVector3d(std::cos(0.5235987755982988), std::sin(0.5235987755982988), 0));
  // A region with a hole: the hole is clear.
  const OdInt32 twoCounts[2] = {4, 4};
  const OdInt32 ring[16] = {0, 0, 100, 0, 100, 100, 0, 100, 30, 30, 70, 30, 70, 70, 30, 70};
  m_device->pushClipRegion(1, &four, square);
  m_device->pushClipRegion(2, twoCounts, ring);
  draw(green.get(), 10);
  m_device->popClipRegion();
  m_device->popClipRegion();
  // Regions that do not meet leave nothing inside, also for a region pushed on them.
  const OdInt32 away[8] = {1000, 1000, 2000, 1000, 2000, 2000, 1000, 2000};
  m_device->pushClipRegion(1, &four, away);
  m_device->pushClipRegion(1, &three, triangle);
  draw(green.get(), 10);
  m_device->popClipRegion();
  m_device->popClipRegion();
  m_device->popClipRegion();
  const std::vector<DwfImage> images = written();
  ASSERT_EQ(5u, images.size());
  const DwfImage& ringed = images[3];
  ASSERT_EQ(DwfImage::kRgba, ringed.format);
  ASSERT_EQ(10u, ringed.columns);
  // The middle of the hole is clear, the ring's outer pixels opaque (the edges' pixels go either way).
  for (OdUInt32 r = 0; r < 10; ++r)
    for (OdUInt32 c = 0; c < 10; ++c) {
      const bool hole = c >= 4 && c <= 5 && r >= 4 && r <= 5, ring = c <= 1 || c >= 8 || r <= 1 || r >= 8;
      if (hole || ring) {
        EXPECT_EQ(hole ? 0 : 255, at(ringed, c, r)[3]) << "row " << r << " column " << c;
      }
    }
  ASSERT_EQ(DwfImage::kRgba, images[4].format);
  for (size_t i = 3; i < images[4].data.size(); i += 4) EXPECT_EQ(0, images[4].data[i]) << "byte " << i;
  EXPECT_EQ(DwfImage::kRgb, images[0].format);
  const DwfImage& masked = images[1];
  ASSERT_EQ(DwfImage::kRgba, masked.format);
  ASSERT_EQ(10u, masked.columns);
  ASSERT_EQ(10u, masked.rows);
  // Row r (from the top) and column c: the pixel's centre is inside when c < r.
  for (OdUInt32 r = 0; r < 10; ++r)
    for (OdUInt32 c = 0; c < 10; ++c) {
      if (c == r || c + 1 == r || c == r + 1) continue;  // pixels on the region's edge
      EXPECT_EQ(c < r ? 255 : 0, at(masked, c, r)[3]) << "row " << r << " column " << c;
      if (c < r) {
        EXPECT_GT(at(masked, c, r)[1], 200) << "the picture's green";
      }
    }
  // Turned by 30 degrees: the box's corners are outside the picture, its middle inside.
  const DwfImage& turned = images[2];
  ASSERT_EQ(DwfImage::kRgba, turned.format);
  ASSERT_GT(turned.columns, 12u);
  ASSERT_GT(turned.rows, 12u);
  for (OdUInt32 corner = 0; corner < 4; ++corner)
    EXPECT_EQ(0, at(turned, corner & 1 ? turned.columns - 1 : 0, corner & 2 ? turned.rows - 1 : 0)[3]) << corner;
  EXPECT_EQ(255, at(turned, turned.columns / 2, turned.rows / 2)[3]);
  EXPECT_GT(at(turned, turned.columns / 2, turned.rows / 2)[1], 200);
}

// Palette pictures keep their indices: two colours as a bitonal image (entry 0 clear when the
// picture is transparent, and no mask), 256 colours as a mapped one with the whole map.
TEST_F(DwfDeviceImages, PalettePicturesAreBitonalOrMapped)
{
  OdSmartPtr<Picture> bitonal = Picture::make(8, 8, 1);
  bitonal->palette = {0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0};  // the dark entry is drawn in the traits' colour
  for (OdUInt32 y = 0; y < 8; ++y) *bitonal->pixel(0, y) = 0xF0;  // the left half dark
  OdGiSubEntityTraitsValues traits;
  traits.m_color = OdCmEntityColor(0xFF, 0, 0);
  m_device->setTraits(traits);
  draw(bitonal.get(), 10, OdGeVector3d::kXAxis, true);
  OdSmartPtr<Picture> mapped = Picture::make(4, 4, 8);
  for (int i = 0; i < 256; ++i) mapped->palette.insert(mapped->palette.end(), {OdUInt8(i), 0, OdUInt8(255 - i), 0});
  for (OdUInt32 y = 0; y < 4; ++y)
    for (OdUInt32 x = 0; x < 4; ++x) *mapped->pixel(x, y) = OdUInt8(y == 0 ? 200 : 10);
  draw(mapped.get(), 10);
  const std::vector<DwfImage> images = written();
  ASSERT_EQ(2u, images.size());
  const DwfImage& two = images[0];
  EXPECT_EQ(DwfImage::kBitonal, two.format);
  ASSERT_EQ(2u, two.colorMap.size());
  EXPECT_EQ(0u, two.colorMap[0] >> 24) << "entry 0 is clear";
  EXPECT_EQ(0xFFu, two.colorMap[1] >> 24);
  ASSERT_EQ(8u, two.columns);
  ASSERT_EQ(8u, two.data.size());
  for (OdUInt32 r = 0; r < 8; ++r) EXPECT_EQ(0xF0, OdUInt8(two.data[r])) << "row " << r;
  const DwfImage& many = images[1];
  EXPECT_EQ(DwfImage::kMapped, many.format);
  ASSERT_EQ(256u, many.colorMap.size());
  EXPECT_EQ(0xFF3700C8u, many.colorMap[200]) << "red 55, blue 200";
  ASSERT_EQ(16u, many.data.size());
  EXPECT_EQ(200, OdUInt8(many.data[0])) << "the top row first";
  EXPECT_EQ(10, OdUInt8(many.data[15]));
}

// A transparent 32-bit picture is rendered on black and on white: where the two differ it is clear.
TEST_F(DwfDeviceImages, TransparentPicturesAreClearWhereTheyShowTheBackground)
{
  std::vector<OdUInt32> pixels(64);
  for (OdUInt32 i = 0; i < 64; ++i) pixels[i] = i % 8 < 4 ? 0x00000000u : 0xFF00FF00u;  // the left half clear
  OdGiImageBGRA32 bgra;
  bgra.m_pPixels = pixels.data(), bgra.m_width = 8, bgra.m_height = 8;
  OdGiRasterImagePtr picture = OdGiRasterImageBGRA32Copy::createObject(&bgra);
  draw(picture.get(), 10, OdGeVector3d::kXAxis, true);
  const std::vector<DwfImage> images = written();
  ASSERT_EQ(1u, images.size());
  ASSERT_EQ(DwfImage::kRgba, images[0].format);
  ASSERT_EQ(8u, images[0].columns);
  for (OdUInt32 c = 0; c < 8; ++c) {
    if (c == 3 || c == 4) continue;
    EXPECT_EQ(c < 4 ? 0 : 255, at(images[0], c, 4)[3]) << "column " << c;
  }
}

// Without a bitmap device (a context without a drawing) the image fails with the device's
// message; a depth the writer has no form for is refused.
TEST_F(DwfDeviceImages, NoBitmapDeviceOrAnUnknownDepthFails)
{
  OdSmartPtr<Picture> picture = Picture::make(2, 2, 24);
  OdSmartPtr<OdGiContextForDbDatabase> bare = OdRxObjectImpl<OdGiContextForDbDatabase>::createObject();
  m_device->setUserGiContext(bare.get());
  try {
    draw(picture.get(), 10);
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(OdString(OD_T("Can't create Bitmap Device for exporting RasterImage to DWF.")), e.description());
  }
  OdSmartPtr<Picture> twelve = Picture::make(2, 2, 12);
  try {
    m_device->writeRaster(*twelve, nullptr, OdGeExtents2d(OdGePoint2d(0, 0), OdGePoint2d(10, 10)), false);
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidInput, e.code());
  }
  EXPECT_TRUE(written().empty());
}
}  // namespace
