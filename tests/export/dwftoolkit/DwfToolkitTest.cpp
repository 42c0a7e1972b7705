// The DWF package layer: W2D streams of both forms read back by the grammar reader with the
// counts the writer made, damaged streams refused, ZIP archives after a prefix readable by
// minizip and by unzip, XML escaping and expat's tree with its nesting bound, and the DWF 6
// package of another program (underlay.dwf) listed with every section and resource.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <png.h>
#include <zlib.h>

#include "export/dwftoolkit/DwfPackageReader.h"
#include "export/dwftoolkit/DwfPngEncoder.h"
#include "export/dwftoolkit/DwfPackageWriter.h"
#include "export/dwftoolkit/DwfW2dParser.h"
#include "export/dwftoolkit/DwfW2dReader.h"
#include "export/dwftoolkit/DwfW2dWriter.h"
#include "export/dwftoolkit/DwfXamlReader.h"
#include "export/dwftoolkit/DwfXamlWriter.h"
#include "export/dwftoolkit/DwfXmlElement.h"
#include "export/dwftoolkit/DwfXmlWriter.h"
#include "export/dwftoolkit/DwfZipReader.h"
#include "export/dwftoolkit/DwfZipWriter.h"
#include "tests/export/PdfTestSupport.h"
#include "tests/export/dwf/DwfTestSupport.h"
#include "tests/support/test_data.h"

namespace {

// A stream of every kind of object and attribute.
void drawSample(DwfGraphicsStream& s)
{
  s.writeView({0, 0}, {1000, 1000});
  s.setColor(0xFFFF0000);
  s.setLineWeight(12);
  s.setLineStyle(2, 2, 2);
  s.setLayer(1, u"Walls");
  const DwfPoint near[3] = {{10, 10}, {20, 30}, {40, 10}};
  s.polyline(near, 3);
  const DwfPoint far[2] = {{0, 0}, {2000000000, -2000000000}};  // offsets beyond 16 bits
  s.polyline(far, 2);
  s.setLayer(2, u"T\u00e9xt");
  s.setFill(true);
  s.polygon(near, 3);
  s.setFill(false);
  s.setLayer(1, u"Walls");  // named once only
  s.outlineEllipse({500, 500}, 100, 50, 0, 0, 16380);
  const std::uint32_t colours[3] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
  s.gouraudTriangle(near, colours);
  DwfFont font;
  font.name = u"Arial";
  font.height = 40;
  s.setFont(font);
  s.text({100, 100}, u"it's 'quoted' \\ and (parenthesised)", nullptr);
  s.setVisible(false);
  s.text({100, 200}, u"\u00fcber", nullptr);
  s.setVisible(true);
  s.setClip({4}, {{0, 0}, {500, 0}, {500, 500}, {0, 500}});
  DwfImage image;
  image.format = DwfImage::kRgb;
  image.columns = 2, image.rows = 2;
  image.data = std::string(12, '\x7f');
  image.minCorner = {0, 0}, image.maxCorner = {50, 50};
  s.image(image);
  s.setClip({}, {});
  s.close();
}

TEST(DwfW2dStream, BothFormsReadBackWithTheCountsWritten)
{
  for (bool binary : {true, false}) {
    DwfW2dWriter w(600, binary);
    drawSample(w);
    const DwfW2dReader::Result r = DwfW2dReader::read(w.bytes());
    ASSERT_TRUE(r.ok) << (binary ? "binary: " : "ASCII: ") << r.error;
    EXPECT_TRUE(r.package);
    EXPECT_EQ(600, r.version);
    EXPECT_EQ(binary, r.binaryOpcodes);
    EXPECT_TRUE(w.counts() == r.counts) << binary;
    EXPECT_EQ(2u, w.counts().polylines);
    EXPECT_EQ(2u, r.counts.texts);
    EXPECT_EQ(1u, r.counts.images);
    ASSERT_EQ(2u, r.layerNames.size());
    EXPECT_EQ(u"Walls", r.layerNames[0]);
    EXPECT_EQ(u"T\u00e9xt", r.layerNames[1]);
    ASSERT_EQ(2u, r.texts.size());
    EXPECT_EQ(u"it's 'quoted' \\ and (parenthesised)", r.texts[0]);
    EXPECT_EQ(u"\u00fcber", r.texts[1]);
  }
}

// A string with a character outside ASCII goes out as plots write it: "{", a 4-byte
// little-endian count of UTF-16 code units, the units and "}" (a layer's name, a text, in both
// forms); a reader takes that form and the decimal byte count of older streams alike.
TEST(DwfW2dStream, NonAsciiStringsAreCountedInCodeUnits)
{
  const std::string layer("{\x04\0\0\0T\0\xe9\0x\0t\0}", 14);
  const std::string text("{\x04\0\0\0\xfc\0b\0e\0r\0}", 14);
  EXPECT_EQ(layer, DwfW2dWriter::quoted(u"T\u00e9xt"));
  EXPECT_EQ("'Walls'", DwfW2dWriter::quoted(u"Walls"));
  for (bool binary : {true, false}) {
    DwfW2dWriter w(600, binary);
    drawSample(w);
    EXPECT_NE(std::string::npos, w.bytes().find("(Layer 2 " + layer + ")")) << binary;
    EXPECT_NE(std::string::npos, w.bytes().find("(Text 100,200 " + text)) << binary;
  }
  const std::string older = "(W2D V06.00)(Layer 1 " + std::string("{8 T\0\xe9\0x\0t\0}", 12) + ")L 0,0 1,1(Layer 2 " +
                            layer + ")L 0,0 1,1(EndOfDWF)";
  const DwfW2dReader::Result r = DwfW2dReader::read(older);
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(2u, r.layerNames.size());
  EXPECT_EQ(u"T\u00e9xt", r.layerNames[0]);
  EXPECT_EQ(u"T\u00e9xt", r.layerNames[1]);
}

// A text's font record under each new font: ten fonts taken in turn four times, at one height
// the first and third time and another the second and fourth, then twenty other fonts (more
// than the writer keeps the records of), each text under a turn of its own, are written each as
// the record of that font, height and turn, in the form's words and order.
TEST(DwfW2dStream, FontRecordsNameEachTextsFontHeightAndTurn)
{
  DwfW2dWriter w(600, true);
  DwfGraphicsStream& s = w;
  s.writeView({0, 0}, {1000, 1000});
  std::vector<std::string> expected;
  for (int i = 0; i < 60; ++i) {
    DwfFont font;
    const int name = i < 40 ? i % 10 : i - 30;
    font.name = u"f" + std::u16string(1, char16_t(u'a' + name)) + u".shx";
    const bool second = i < 40 && (i / 10) % 2 == 1;
    font.height = second ? 71 : 88;
    font.rotation = std::uint16_t(i * 1000);
    s.setFont(font);
    s.text({100, 100}, u"M8", nullptr);
    expected.push_back(std::string("(Font 'f") + char('a' + name) + ".shx' (Charset 1) (Pitch 0) (Family 0) (Style 0 0 0) (Height " +
                       (second ? "71" : "88") + ") (Rotation " + std::to_string(i * 1000) +
                       ") (WidthScale 1024) (Oblique 0) (Spacing 1024) (Flags 0))");
  }
  s.close();
  const std::string& bytes = w.bytes();
  std::vector<std::string> records;
  for (size_t at = bytes.find("(Font "); at != std::string::npos; at = bytes.find("(Font ", at + 1))
    records.push_back(bytes.substr(at, bytes.find("))", at) + 2 - at));
  EXPECT_EQ(expected, records);
}

namespace {
// The fills a stream or a page holds, one text each ("polygon" or "contours" and the points of
// each loop), and the other polylines' points.
struct FillsSeen : DwfW2dParser::Sink
{
  std::vector<std::string> seen;
  static std::string loop(const std::vector<DwfPoint>& points)
  {
    std::string out = " [";
    for (const DwfPoint& p : points) out += " " + std::to_string(p.x) + "," + std::to_string(p.y);
    return out + " ]";
  }
  void polyline(const std::vector<DwfPoint>& points, bool polygon, const DwfW2dParser::State& state) override
  {
    seen.push_back((polygon && state.fill ? "polygon" : "polyline") + loop(points));
  }
  void contours(const std::vector<std::vector<DwfPoint>>& loops, const DwfW2dParser::State&) override
  {
    std::string out = "contours";
    for (const std::vector<DwfPoint>& l : loops) out += loop(l);
    seen.push_back(out);
  }
};
}  // namespace

// A contour set (a region with its hole) is one object in both forms of a stream, which leaves
// the current point where it was (the polyline after it lands where it was drawn), and one path
// of two figures on a DWFx page that reads back as one area; a set of one loop is a polygon.
TEST(DwfW2dStream, AContourSetIsOneObjectOfItsLoops)
{
  const std::vector<std::int32_t> counts = {4, 3};
  const std::vector<DwfPoint> points = {{0, 0}, {4000, 0}, {4000, 4000}, {0, 4000}, {1000, 1000}, {3000, 1000}, {2000, 3000}};
  const DwfPoint before[2] = {{10, 20}, {30, 40}}, after[2] = {{50, 60}, {70, 80}}, triangle[3] = {{0, 0}, {9, 0}, {0, 9}};
  const std::vector<std::string> expected = {
      "polyline [ 10,20 30,40 ]", "contours [ 0,0 4000,0 4000,4000 0,4000 ] [ 1000,1000 3000,1000 2000,3000 ]",
      "polyline [ 50,60 70,80 ]", "polygon [ 0,0 9,0 0,9 ]"};
  const auto draw = [&](DwfGraphicsStream& s) {
    s.polyline(before, 2);
    s.endDrawable();
    s.setFill(true);
    s.contours(counts, points);
    s.setFill(false);
    s.polyline(after, 2);
    s.endDrawable();
    s.setFill(true);
    s.contours({3, 2}, {triangle[0], triangle[1], triangle[2], {5, 5}, {6, 6}});
    s.setFill(false);
    s.close();
  };
  for (bool binary : {true, false}) {
    SCOPED_TRACE(binary ? "binary" : "ASCII");
    DwfW2dWriter w(600, binary);
    draw(w);
    EXPECT_EQ(2u, w.counts().polygons);
    FillsSeen seen;
    const DwfW2dParser::Result r = DwfW2dParser::parse(w.bytes(), seen);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(expected, seen.seen);
  }
  DwfXamlWriter page(1056, 816, 105600, 81600, "/Documents/1/Resources/");
  draw(page);
  FillsSeen seen;
  ASSERT_TRUE(DwfXamlReader::read(page.page(), seen).ok);
  ASSERT_EQ(4u, seen.seen.size()) << page.page();
  EXPECT_EQ(0u, seen.seen[1].find("contours [")) << seen.seen[1];
  EXPECT_NE(std::string::npos, seen.seen[1].find(" ] [ ")) << "two loops in one area";
  EXPECT_EQ(0u, seen.seen[3].find("polygon [")) << seen.seen[3];
}

TEST(DwfW2dStream, SingleStreamHeadersNameTheirVersion)
{
  for (int version : {42, 55}) {
    DwfW2dWriter w(version, false);
    w.close();
    const DwfW2dReader::Result r = DwfW2dReader::read(w.bytes());
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_FALSE(r.package);
    EXPECT_EQ(version, r.version);
    EXPECT_EQ(version == 42 ? "(DWF V00.42)" : "(DWF V00.55)", w.bytes().substr(0, 12));
  }
}

TEST(DwfW2dStream, DamagedStreamsAreRefused)
{
  DwfW2dWriter w(600, true);
  drawSample(w);
  const std::string good = w.bytes();
  const size_t image = good.find("{", good.find("(Viewport '' (Contour"));
  ASSERT_NE(std::string::npos, image);
  struct Case
  {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"no header", "(XYZ V06.00)(EndOfDWF)"},
      {"truncated", good.substr(0, good.size() / 2)},
      {"no end", good.substr(0, good.size() - 10)},
      {"unknown opcode", good.substr(0, 12) + "\x01" + good.substr(12)},
      {"unbalanced", "(W2D V06.00)(Layer 1 'a'(EndOfDWF)"},
      {"unterminated string", "(W2D V06.00)(Text 1,2 'abc)(EndOfDWF)"},
      {"block larger than the stream", std::string("(W2D V06.00){\xff\xff\xff\x7f\x06\x00}(EndOfDWF)", 23)},
      {"image rows disagreeing with its data", good.substr(0, image + 9) + "\x09" + good.substr(image + 10)},
      {"string block past the end", "(W2D V06.00)(Text 1,2 {99999 ab})(EndOfDWF)"},
      {"count past the end", std::string("(W2D V06.00)\x10\xff\x01\x02", 16)},
      {"unknown line pattern", "(W2D V06.00)(LinePattern Nonsense)(EndOfDWF)"},
      {"dash value beyond 16 bits", "(W2D V06.00)(DashPattern 101 70000,5)(EndOfDWF)"},
      {"dash pattern without values", "(W2D V06.00)(DashPattern 101)(EndOfDWF)"},
      {"unknown fill pattern", "(W2D V06.00)(FillPattern 'Stripes')(EndOfDWF)"},
  };
  for (const Case& c : cases) {
    const DwfW2dReader::Result r = DwfW2dReader::read(c.bytes);
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_FALSE(r.error.empty()) << c.what;
  }
  // What follows the end is not part of the stream: it is not read, and it is no fault.
  const DwfW2dReader::Result after = DwfW2dReader::read(good + "P 1 0,0");
  EXPECT_TRUE(after.ok) << after.error;
  EXPECT_TRUE(DwfW2dReader::read(good).counts == after.counts);
}

TEST(DwfW2dStream, LongPolylinesGoOnInTheNextObject)
{
  std::vector<DwfPoint> points(70000);
  for (size_t i = 0; i < points.size(); ++i) points[i] = {std::int32_t(i), std::int32_t(i % 7)};
  DwfW2dWriter w(600, true);
  w.polyline(points.data(), std::uint32_t(points.size()));
  w.close();
  const DwfW2dReader::Result r = DwfW2dReader::read(w.bytes());
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(2u, r.counts.polylines);  // 65791 points, then the rest from the last one
}

TEST(DwfZip, AnArchiveAfterAPrefixOpensInMinizipAndUnzip)
{
  DwfZipWriter zip("(DWF V06.00)");
  zip.add("a/one.txt", "first member");
  zip.add("stored.bin", std::string(1000, 'x'), 0);
  const std::string bytes = zip.finish();
  EXPECT_EQ("(DWF V06.00)PK", bytes.substr(0, 14));
  const std::string path = dwftest::tempPath("prefixed.zip");
  dwftest::writeFile(path, bytes);
  DwfZipReader reader;
  std::string error, member;
  ASSERT_TRUE(reader.open(path, error)) << error;
  ASSERT_EQ(2u, reader.members().size());
  ASSERT_TRUE(reader.read("a/one.txt", member, 1 << 20, error)) << error;
  EXPECT_EQ("first member", member);
  EXPECT_TRUE(reader.read("a\\one.txt", member, 1 << 20, error)) << "backslashes name the same member";
  EXPECT_FALSE(reader.read("stored.bin", member, 999, error)) << "larger than the limit";
  EXPECT_FALSE(reader.read("missing", member, 1 << 20, error));
  if (pdftest::findTool("unzip").empty()) GTEST_SKIP() << "unzip is not installed";
  int status = 0;
  const std::string out = pdftest::runCommand("unzip -t '" + path + "'", status);
  EXPECT_EQ(0, status) << out;
}

TEST(DwfZip, ADamagedArchiveIsRefused)
{
  DwfZipWriter zip;
  zip.add("m.txt", std::string(5000, 'm'));
  std::string bytes = zip.finish();
  const std::string path = dwftest::tempPath("damaged.zip");
  dwftest::writeFile(path, bytes.substr(0, bytes.size() - 30));
  DwfZipReader reader;
  std::string error;
  EXPECT_FALSE(reader.open(path, error));
  bytes[60] = char(bytes[60] ^ 0x55);  // inside the deflated data
  dwftest::writeFile(path, bytes);
  std::string member;
  if (reader.open(path, error)) {
    EXPECT_FALSE(reader.read("m.txt", member, 1 << 20, error));
  }
}

// A member name as long as the reader's name buffer or longer (a fuzzing find): the ZIP library
// then leaves the name without its ending zero, so taking it as a string read past the buffer.
// The directory is refused as damaged; a name one byte shorter is read whole.
TEST(DwfZip, AMemberNameAsLongAsTheNameBufferIsADamagedDirectory)
{
  for (const std::size_t length : {std::size_t(4095), std::size_t(4096), std::size_t(5000)}) {
    SCOPED_TRACE(length);
    DwfZipWriter zip;
    zip.add("short.txt", "kept");
    zip.add(std::string(length, 'n'), "named at length");
    const std::string path = dwftest::tempPath("long-name.zip");
    dwftest::writeFile(path, zip.finish());
    DwfZipReader reader;
    std::string error;
    if (length < 4096) {
      ASSERT_TRUE(reader.open(path, error)) << error;
      ASSERT_EQ(2u, reader.members().size());
      EXPECT_EQ(length, reader.members()[1].name.size());
    } else {
      EXPECT_FALSE(reader.open(path, error));
      EXPECT_EQ("damaged ZIP directory", error);
    }
  }
}

TEST(DwfXml, EscapedTextParsesBackAndDeepNestingIsRefused)
{
  DwfXmlWriter x;
  x.open("a:Root").attribute("v", "<&\"'>\x01").open("Child").text("t & <u>").close();
  const std::string doc = x.finish();
  std::string error;
  auto root = DwfXmlElement::parse(doc, error);
  ASSERT_TRUE(root) << error;
  EXPECT_EQ("Root", root->localName());
  EXPECT_EQ("<&\"'> ", root->attribute("v"));
  ASSERT_EQ(1u, root->children.size());
  EXPECT_EQ("t & <u>", root->children[0]->text);
  std::string deep;
  for (int i = 0; i < 300; ++i) deep += "<e>";
  for (int i = 0; i < 300; ++i) deep += "</e>";
  EXPECT_FALSE(DwfXmlElement::parse(deep, error));
  EXPECT_NE(std::string::npos, error.find("deeper")) << error;
  EXPECT_FALSE(DwfXmlElement::parse("<a><b></a>", error));
}

// A document read as events: the elements asked whole come one at a time with their subtrees
// (and only theirs: none is held after its handler), the others as balanced starts and ends;
// a start handler can stop the reading; faults and deep nesting are refused as the tree's are.
TEST(DwfXml, ADocumentReadAsEventsHandsEachWholeElementAlone)
{
  const std::string doc = "<Page w=\"1\"><Canvas t=\"2\"><Path d=\"a\"><Path.Fill><Brush/></Path.Fill></Path>"
                          "<Glyphs s=\"x\"/></Canvas><Path d=\"b\"/></Page>";
  std::string log, error;
  DwfXmlElement::Events events;
  events.whole = [](const std::string& local) { return local == "Path"; };
  events.start = [&](const DwfXmlElement& e) { return log += "<" + e.name + (e.children.empty() ? "" : "!"), true; };
  events.end = [&] { log += ">"; };
  events.element = [&](const DwfXmlElement& e) {
    log += "[" + e.attribute("d") + std::to_string(e.children.size()) +
           (e.children.empty() ? "" : e.children[0]->children[0]->localName()) + "]";
  };
  ASSERT_TRUE(DwfXmlElement::parseEvents(doc, error, events)) << error;
  EXPECT_EQ("<Page<Canvas[a1Brush]<Glyphs>>[b0]>", log);
  // Stopped by its handler at the canvas: no error.
  log.clear();
  events.start = [&](const DwfXmlElement& e) { return log += "<" + e.name, e.name != "Canvas"; };
  EXPECT_TRUE(DwfXmlElement::parseEvents(doc, error, events));
  EXPECT_EQ("<Page<Canvas", log);
  std::string deep;
  for (int i = 0; i < 300; ++i) deep += "<e>";
  for (int i = 0; i < 300; ++i) deep += "</e>";
  EXPECT_FALSE(DwfXmlElement::parseEvents(deep, error, events));
  EXPECT_NE(std::string::npos, error.find("deeper")) << error;
  EXPECT_FALSE(DwfXmlElement::parseEvents("<a><b></a>", error, DwfXmlElement::Events()));
}

TEST(DwfPackage, AnotherProgramsPackageIsListedWholly)
{
  MC_REQUIRE_DATA();
  const std::string path = mc_data_path("dwf/underlay.dwf");
  const DwfPackageReader::Package p = DwfPackageReader::read(path);
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_FALSE(p.dwfx);
  EXPECT_EQ("(DWF V06.00)", p.header);
  ASSERT_EQ(2u, p.sections.size()) << DwfPackageReader::describe(p);
  EXPECT_EQ("com.autodesk.dwf.ePlotGlobal", p.sections[0].type);
  EXPECT_EQ("com.autodesk.dwf.ePlot", p.sections[1].type);
  EXPECT_EQ("Underlay_R2013-Model", p.sections[1].title);
  EXPECT_EQ("in", p.sections[1].paperUnits);
  EXPECT_NEAR(11.0, p.sections[1].paperWidth, 1e-6);
  EXPECT_EQ(17u, p.sections[1].properties);
  size_t resources = 0;
  for (const auto& s : p.sections)
    for (const auto& r : s.resources) {
      EXPECT_TRUE(r.present) << r.href;
      EXPECT_GT(r.size, 0u) << r.href;
      ++resources;
    }
  EXPECT_EQ(6u, resources);  // every member but the manifest
  EXPECT_TRUE(p.missingParts.empty());
  std::printf("%s", DwfPackageReader::describe(p).c_str());
}

}  // namespace

namespace {
// The figures a fixed page's paths give, in page units (Y down).
struct PageFigures : public DwfW2dParser::Sink
{
  std::vector<std::vector<DwfPoint>> figures;
  std::vector<bool> closed;
  void polyline(const std::vector<DwfPoint>& points, bool polygon, const DwfW2dParser::State&) override
  {
    figures.push_back(points);
    closed.push_back(polygon);
  }
};
PageFigures readPath(const std::string& data, unsigned* leftOut = nullptr)
{
  PageFigures sink;
  const std::string page = "<FixedPage Width=\"100\" Height=\"100\"><Path Stroke=\"#FF000000\" Data=\"" + data +
                           "\"/></FixedPage>";
  const DwfXamlReader::Result r = DwfXamlReader::read(page, sink);
  EXPECT_TRUE(r.ok) << r.error;
  if (leftOut) *leftOut = r.pathsLeftOut;
  return sink;
}
// A logical point back in page units.
double pageX(const DwfPoint& p) { return p.x / double(DwfXamlReader::kLogicalPerPageUnit); }
double pageY(const DwfPoint& p) { return 100 - p.y / double(DwfXamlReader::kLogicalPerPageUnit); }
}  // namespace

TEST(DwfXamlPage, PathsOfEveryCommandBecomeFigures)
{
  // Relative moves and lines, horizontal and vertical ones, closed.
  PageFigures lines = readPath("m 1,1 l 2,0 h 3 v 4 z M 10,10 L 20,10 H 10");
  ASSERT_EQ(2u, lines.figures.size());
  const std::vector<std::pair<double, double>> first = {{1, 1}, {3, 1}, {6, 1}, {6, 5}};
  ASSERT_EQ(first.size(), lines.figures[0].size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_NEAR(first[i].first, pageX(lines.figures[0][i]), 1e-9) << i;
    EXPECT_NEAR(first[i].second, pageY(lines.figures[0][i]), 1e-9) << i;
  }
  EXPECT_TRUE(lines.closed[0]);
  EXPECT_FALSE(lines.closed[1]);
  EXPECT_EQ(3u, lines.figures[1].size());

  // A half circle of radius 5 from (0,10) to (10,10), clockwise on the page: through (5,5).
  PageFigures arc = readPath("M 0,10 A 5,5 0 0 1 10,10");
  ASSERT_EQ(1u, arc.figures.size());
  double top = 100;
  for (const DwfPoint& p : arc.figures[0]) {
    EXPECT_NEAR(5.0, std::hypot(pageX(p) - 5, pageY(p) - 10), 0.02);
    top = std::min(top, pageY(p));
  }
  EXPECT_NEAR(5.0, top, 0.05);
  EXPECT_NEAR(10.0, pageX(arc.figures[0].back()), 1e-9);
  // The other sweep goes below.
  double bottom = 0;
  const PageFigures other = readPath("M 0,10 A 5,5 0 0 0 10,10");
  ASSERT_EQ(1u, other.figures.size());
  for (const DwfPoint& p : other.figures[0]) bottom = std::max(bottom, pageY(p));
  EXPECT_NEAR(15.0, bottom, 0.05);
  // A quarter: the small arc clockwise from (0,0) to (10,10) turns about (0,10).
  const PageFigures quarter = readPath("M 0,0 A 10,10 0 0 1 10,10");
  ASSERT_EQ(1u, quarter.figures.size());
  for (const DwfPoint& p : quarter.figures[0]) EXPECT_NEAR(10.0, std::hypot(pageX(p), pageY(p) - 10), 0.02);
  const DwfPoint& half = quarter.figures[0][quarter.figures[0].size() / 2];
  EXPECT_NEAR(7.07, pageX(half), 0.05);
  EXPECT_NEAR(2.93, pageY(half), 0.05);

  // Cubic and quadratic curves end where they say, passing their midpoints; smooth ones reflect.
  PageFigures curves = readPath("M 0,0 C 0,10 10,10 10,0 S 20,-10 20,0 Q 25,10 30,0 T 40,0");
  ASSERT_EQ(1u, curves.figures.size());
  const std::vector<DwfPoint>& c = curves.figures[0];
  EXPECT_NEAR(40.0, pageX(c.back()), 1e-9);
  bool midCubic = false, midSmooth = false;
  for (const DwfPoint& p : c) {
    midCubic = midCubic || (std::fabs(pageX(p) - 5) < 0.01 && std::fabs(pageY(p) - 7.5) < 0.01);
    midSmooth = midSmooth || (std::fabs(pageX(p) - 15) < 0.01 && std::fabs(pageY(p) + 7.5) < 0.01);
  }
  EXPECT_TRUE(midCubic);
  EXPECT_TRUE(midSmooth) << "the reflected control point";

  // Data that do not read leave the path out, and say so.
  for (const char* bad : {"M 0,0 X 1,1", "M 0,0 L 1", "L", "M 0,0 A 1,1 0 0"}) {
    SCOPED_TRACE(bad);
    unsigned leftOut = 0;
    EXPECT_TRUE(readPath(bad, &leftOut).figures.empty());
    EXPECT_EQ(1u, leftOut);
  }
}

// A filled square along the page's axes of one page unit or less is a point drawn on the page
// (the DWFx writer draws a zero-length stroke so): it comes back as a point at its centre, under
// a canvas's transform as the strokes are; larger squares, a pixel square turned, three corners
// and a square of two figures stay fills.
TEST(DwfXamlPage, FilledSquaresOfAPixelArePoints)
{
  const struct
  {
    const char* data;
    const char* transform;
    bool point;
    double x, y;  // the point's page position
  } cases[] = {
      {"M 10,10 L 11,10 11,11 10,11 Z", "1,0,0,1,0,0", true, 10.5, 10.5},
      {"M 10,10 L 10.5,10 10.5,10.5 10,10.5 Z", "1,0,0,1,0,0", true, 10.25, 10.25},
      // The writer's form: sheet units under the page's canvas, Y turned up (340 units a pixel).
      {"M 262886,145893 L 263226,145893 263226,146233 262886,146233 Z", "0.00293334,0,0,-0.00293334,0,759.999", true,
       263056 * 0.00293334, 759.999 - 146063 * 0.00293334},
      {"M 10,10 L 12,10 12,12 10,12 Z", "1,0,0,1,0,0", false, 0, 0},
      {"M 10,10 L 10.7,10.7 10,11.4 9.3,10.7 Z", "1,0,0,1,0,0", false, 0, 0},
      {"M 10,10 L 11,10 11,11 Z", "1,0,0,1,0,0", false, 0, 0},
      {"M 10,10 L 11,10 11,11 10,11 Z M 20,20 L 21,20 21,21 20,21 Z", "1,0,0,1,0,0", false, 0, 0},
      {"M 10,10 L 11,10 11,12 10,12 Z", "1,0,0,1,0,0", false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    struct Seen : DwfW2dParser::Sink
    {
      std::vector<std::vector<DwfPoint>> figures;
      std::vector<bool> filled;
      void polyline(const std::vector<DwfPoint>& points, bool polygon, const DwfW2dParser::State& state) override
      {
        figures.push_back(points);
        filled.push_back(polygon && state.fill);
      }
      // A fill of several figures: one area of their loops.
      void contours(const std::vector<std::vector<DwfPoint>>& loops, const DwfW2dParser::State&) override
      {
        for (const std::vector<DwfPoint>& loop : loops) figures.push_back(loop), filled.push_back(true);
      }
    } seen;
    const std::string page = std::string("<FixedPage Width=\"1056\" Height=\"816\"><Canvas RenderTransform=\"") +
                             c.transform + "\"><Path Fill=\"#FF00FFFF\" Data=\"" + c.data + "\"/></Canvas></FixedPage>";
    ASSERT_TRUE(DwfXamlReader::read(page, seen).ok);
    ASSERT_FALSE(seen.figures.empty());
    if (!c.point) {
      for (size_t i = 0; i < seen.figures.size(); ++i) EXPECT_TRUE(seen.filled[i]) << i;
      continue;
    }
    ASSERT_EQ(1u, seen.figures.size());
    EXPECT_FALSE(seen.filled[0]);
    ASSERT_EQ(2u, seen.figures[0].size());
    EXPECT_EQ(seen.figures[0][0].x, seen.figures[0][1].x);
    EXPECT_EQ(seen.figures[0][0].y, seen.figures[0][1].y);
    EXPECT_NEAR(c.x, seen.figures[0][0].x / 100.0, 0.011);
    EXPECT_NEAR(c.y, 816 - seen.figures[0][0].y / 100.0, 0.011);
  }
}

namespace {
// The URL items in force at each polyline of a stream, as "number address name" texts.
struct LinksSeen : DwfW2dParser::Sink
{
  std::vector<std::vector<std::string>> seen;
  void polyline(const std::vector<DwfPoint>&, bool, const DwfW2dParser::State& state) override
  {
    seen.emplace_back();
    for (const DwfGraphicsStream::Link& l : state.links)
      seen.back().push_back(std::to_string(l.number) + " " + dwfUtf8(l.address) + " " + dwfUtf8(l.name));
  }
};
}  // namespace

// URL items: a list defines them, an empty record ends them, a bare number names one defined
// before (an unknown number none).
// The strokes of one path: each figure starts where the one before ended plus its move ("m"),
// its points follow by steps ("l") or whole ("L"), and a chain of relative figures starts again
// from a whole point ("M") before it holds more than 32 points (a renderer's fixed point adds up
// the rounding of repeated steps). Read back by the path language's rules, every figure is the
// one drawn, to the logical unit.
TEST(DwfXamlPage, StrokeFiguresFollowByStepsAndChainsStartAgainFromAWholePoint)
{
  DwfXamlWriter page(1056, 816, 360000, 240000, "/Documents/1/Resources/");
  std::vector<std::vector<DwfPoint>> drawn;
  for (int i = 0; i < 300; ++i) {
    const DwfPoint line[2] = {{1000 + 37 * i, 5000 - 11 * i}, {1059 + 37 * i, 5000 - 11 * i}};
    page.polyline(line, 2);
    drawn.emplace_back(line, line + 2);
    if (i % 50 == 7) {
      // A small ellipse (nine points by steps) and a large one (whole points).
      page.outlineEllipse({20000 + i, 20000}, 300, 200, 0, 0, 0);
      page.outlineEllipse({90000 + i, 90000}, 80000, 60000, 0, 0, 0);
      drawn.emplace_back(), drawn.emplace_back();
    }
  }
  page.close();
  const std::string& xml = page.page();
  std::vector<std::vector<DwfPoint>> read;
  std::vector<bool> absoluteStart;
  size_t longestChain = 0;
  for (size_t at = xml.find("<Path Data=\""); at != std::string::npos; at = xml.find("<Path Data=\"", at + 1)) {
    const size_t from = at + 12, to = xml.find('"', from);
    const std::string data = xml.substr(from, to - from);
    if (data.find('Z') != std::string::npos) continue;  // the background
    char command = 0;
    DwfPoint pen;
    size_t chain = 0;
    for (size_t k = 0; k < data.size();) {
      if (data[k] == ' ') { ++k; continue; }
      if (std::isalpha(static_cast<unsigned char>(data[k]))) { command = data[k++]; continue; }
      size_t used = 0;
      const long x = std::stol(data.substr(k), &used);
      k += used + 1;  // the comma
      const long y = std::stol(data.substr(k), &used);
      k += used;
      const bool relative = command == 'm' || command == 'l';
      const DwfPoint p{std::int32_t(relative ? pen.x + x : x), std::int32_t(relative ? pen.y + y : y)};
      if (command == 'M' || command == 'm') {
        read.emplace_back();
        absoluteStart.push_back(command == 'M');
        if (command == 'M') chain = 0;
        command = command == 'M' ? 'L' : 'l';
      }
      chain = relative ? chain + 1 : 0;
      longestChain = std::max(longestChain, chain);
      read.back().push_back(p);
      pen = p;
    }
  }
  ASSERT_EQ(drawn.size(), read.size());
  size_t relativeFigures = 0;
  for (size_t f = 0; f < drawn.size(); ++f) {
    relativeFigures += !absoluteStart[f];
    if (drawn[f].empty()) continue;  // an ellipse: its points are the writer's own
    ASSERT_EQ(drawn[f].size(), read[f].size()) << f;
    for (size_t i = 0; i < drawn[f].size(); ++i) {
      EXPECT_EQ(drawn[f][i].x, read[f][i].x) << f << " " << i;
      EXPECT_EQ(drawn[f][i].y, read[f][i].y) << f << " " << i;
    }
  }
  EXPECT_GT(relativeFigures, drawn.size() / 2) << "most figures start by a move";
  EXPECT_LE(longestChain, 32u) << "no relative chain holds more than 32 points";
}

TEST(DwfW2dStream, UrlItemsStayInForceAndAreNamedByNumber)
{
  DwfW2dWriter w(55, false);
  const DwfPoint pts[3] = {{0, 0}, {10, 0}, {10, 10}};
  const std::vector<DwfGraphicsStream::Link> both = {{1, u"http://a/", u"A"}, {2, u"http://b/", u"B"}};
  for (const auto& links : {both, std::vector<DwfGraphicsStream::Link>{}, both, std::vector<DwfGraphicsStream::Link>{}}) {
    w.setLinks(links);
    w.polyline(pts, 3);
  }
  w.close();
  std::string bytes = w.bytes();
  const std::string defined = "(URL (1 'http://a/' 'A') (2 'http://b/' 'B'))";
  const size_t second = bytes.find(defined, bytes.find(defined) + 1);
  ASSERT_NE(std::string::npos, second) << bytes;
  bytes.replace(second, defined.size(), "(URL 2 7)");
  LinksSeen sink;
  ASSERT_TRUE(DwfW2dParser::parse(bytes, sink).ok);
  using L = std::vector<std::string>;
  ASSERT_EQ(4u, sink.seen.size());
  EXPECT_EQ((L{"1 http://a/ A", "2 http://b/ B"}), sink.seen[0]);
  EXPECT_EQ(L{}, sink.seen[1]);
  EXPECT_EQ((L{"2 http://b/ B"}), sink.seen[2]);
  EXPECT_EQ(L{}, sink.seen[3]);
}

// A picture of each form (RGB, RGBA, a colour map of eight bits) is written as a PNG that
// libpng reads back pixel for pixel as RGBA, its rows each the difference from the row above
// (filter 2: a rendered viewport's flat colour becomes runs of zeros), so that the picture of
// a page is encoded at a small cost.
TEST(DwfPngEncoder, PicturesReadBackPixelForPixelWithEachRowTakenFromTheOneAbove)
{
  const std::uint32_t columns = 37, rows = 23;
  struct Case
  {
    DwfImage::Format format;
    std::uint32_t bytes;  // a pixel's bytes
  };
  for (const Case& c : {Case{DwfImage::kRgb, 3}, Case{DwfImage::kRgba, 4}, Case{DwfImage::kMapped, 1}}) {
    SCOPED_TRACE(int(c.format));
    DwfImage image;
    image.format = c.format;
    image.columns = columns, image.rows = rows;
    for (std::uint32_t i = 0; i < 256; ++i) image.colorMap.push_back(0xFF000000u | (i * 0x010203u & 0xFFFFFFu));
    std::vector<std::uint32_t> expected;  // 0xAARRGGBB
    for (std::uint32_t y = 0; y < rows; ++y)
      for (std::uint32_t x = 0; x < columns; ++x) {
        // Flat bands with a patch of noise.
        const std::uint32_t v = (x > 10 && x < 20 && y > 5) ? (x * 73 + y * 151) & 0xFF : (y / 8) * 60;
        const unsigned char bytes[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(255 - v),
                                        static_cast<unsigned char>(v / 2), static_cast<unsigned char>(200 + v % 50)};
        image.data.append(reinterpret_cast<const char*>(bytes), c.bytes);
        if (c.format == DwfImage::kRgb)
          expected.push_back(0xFF000000u | (std::uint32_t(bytes[0]) << 16) | (std::uint32_t(bytes[1]) << 8) | bytes[2]);
        else if (c.format == DwfImage::kRgba)
          expected.push_back((std::uint32_t(bytes[3]) << 24) | (std::uint32_t(bytes[0]) << 16) |
                             (std::uint32_t(bytes[1]) << 8) | bytes[2]);
        else
          expected.push_back(image.colorMap[bytes[0]]);
      }
    const std::string png = dwfEncodePng(image);
    ASSERT_GT(png.size(), 8u);
    png_image read;
    memset(&read, 0, sizeof read);
    read.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&read, png.data(), png.size()));
    read.format = PNG_FORMAT_RGBA;
    ASSERT_EQ(columns, read.width);
    ASSERT_EQ(rows, read.height);
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(read));
    ASSERT_TRUE(png_image_finish_read(&read, nullptr, pixels.data(), 0, nullptr));
    for (std::uint32_t i = 0; i < columns * rows; ++i) {
      const std::uint32_t got = (std::uint32_t(pixels[4 * i + 3]) << 24) | (std::uint32_t(pixels[4 * i]) << 16) |
                                (std::uint32_t(pixels[4 * i + 1]) << 8) | pixels[4 * i + 2];
      ASSERT_EQ(expected[i], got) << "pixel " << i;
    }
    // The image data: the IDAT chunks inflated, one filter byte before each row of RGBA.
    std::string deflated;
    for (size_t at = 8; at + 12 <= png.size();) {
      const std::uint32_t length = (std::uint32_t(std::uint8_t(png[at])) << 24) |
                                   (std::uint32_t(std::uint8_t(png[at + 1])) << 16) |
                                   (std::uint32_t(std::uint8_t(png[at + 2])) << 8) | std::uint8_t(png[at + 3]);
      if (png.compare(at + 4, 4, "IDAT") == 0) deflated += png.substr(at + 8, length);
      at += 12 + size_t(length);
    }
    std::vector<unsigned char> filtered((columns * 4 + 1) * rows);
    uLongf size = uLongf(filtered.size());
    ASSERT_EQ(Z_OK, uncompress(filtered.data(), &size, reinterpret_cast<const Bytef*>(deflated.data()), uLong(deflated.size())));
    ASSERT_EQ(filtered.size(), size_t(size));
    for (std::uint32_t y = 0; y < rows; ++y) EXPECT_EQ(2, filtered[size_t(y) * (columns * 4 + 1)]) << "row " << y;
  }
}
