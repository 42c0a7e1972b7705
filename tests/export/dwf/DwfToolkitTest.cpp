// The DWF package layer: W2D streams of both forms read back by the grammar reader with the
// counts the writer made, damaged streams refused, ZIP archives after a prefix readable by
// minizip and by unzip, XML escaping and expat's tree with its nesting bound, and the DWF 6
// package of another program (underlay.dwf) listed with every section and resource.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "export/dwf/toolkit/DwfPackageReader.h"
#include "export/dwf/toolkit/DwfPackageWriter.h"
#include "export/dwf/toolkit/DwfW2dReader.h"
#include "export/dwf/toolkit/DwfW2dWriter.h"
#include "export/dwf/toolkit/DwfXmlElement.h"
#include "export/dwf/toolkit/DwfXmlWriter.h"
#include "export/dwf/toolkit/DwfZipReader.h"
#include "export/dwf/toolkit/DwfZipWriter.h"
#include "tests/export/PdfTestSupport.h"
#include "tests/export/dwf/DwfTestSupport.h"
#include "tests/support/test_data.h"

namespace {

// A stream of every kind of object and attribute.
void drawSample(DwfGraphicsStream& s)
{
  // The tests below depend on what is drawn here: two polylines, two texts, one image and two
  // layer names. Adding or removing an object means changing the counts in
  // BothFormsReadBackWithTheCountsWritten, and the damaged streams are cut from the same drawing.
  s.writeView({0, 0}, {1000, 1000});
  s.setColor(0xFFFF0000);
  s.setLineWeight(12);
  s.setLineStyle(2, 2, 2);
  s.setLayer(1, u"Walls");
  const DwfPoint near[3] = {{10, 10}, {20, 30}, {40, 10}};
  s.polyline(near, 3);
  const DwfPoint far[2] = {{0, 0}, {2000000000, -2000000000}};  // offsets beyond 16 bits
  // Starts at (0, 0) while the stroke before ended at (40, 10), so the two cannot be joined and
  // count as two polylines.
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
  // Text drawn while invisible still has to reach the stream: the reader is expected to return it
  // as the second text.
  s.setVisible(false);
  s.text({100, 200}, u"\u00fcber", nullptr);
  s.setVisible(true);
  // Four points in one contour. DamagedStreamsAreRefused searches for the Viewport text this
  // produces to find the image drawn after it, so the clip has to stay directly ahead of the
  // image.
  s.setClip({4}, {{0, 0}, {500, 0}, {500, 500}, {0, 500}});
  DwfImage image;
  image.format = DwfImage::kRgb;
  image.columns = 2, image.rows = 2;
  // Two columns by two rows at three bytes a pixel make the 12 bytes; the size must agree with the
  // rows and columns, as the damaged image case relies on that.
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
    // The writer tallies while drawing and the reader while parsing, so an object lost or split on
    // either side shows as a difference. The fixed numbers below catch both tallies being wrong
    // alike.
    EXPECT_TRUE(w.counts() == r.counts) << binary;
    EXPECT_EQ(2u, w.counts().polylines);
    EXPECT_EQ(2u, r.counts.texts);
    EXPECT_EQ(1u, r.counts.images);
    // Three setLayer calls give two names, because the return to layer 1 does not name it again.
    ASSERT_EQ(2u, r.layerNames.size());
    EXPECT_EQ(u"Walls", r.layerNames[0]);
    EXPECT_EQ(u"T\u00e9xt", r.layerNames[1]);
    ASSERT_EQ(2u, r.texts.size());
    EXPECT_EQ(u"it's 'quoted' \\ and (parenthesised)", r.texts[0]);
    EXPECT_EQ(u"\u00fcber", r.texts[1]);
  }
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
    // The header is 12 characters long, and these versions begin with DWF where the 600 stream
    // begins with W2D; the reader reports them as no package.
    EXPECT_EQ(version == 42 ? "(DWF V00.42)" : "(DWF V00.55)", w.bytes().substr(0, 12));
  }
}

TEST(DwfW2dStream, DamagedStreamsAreRefused)
{
  DwfW2dWriter w(600, true);
  drawSample(w);
  const std::string good = w.bytes();
  // Finds the brace that opens the image block by searching from the clip's Viewport onwards,
  // since a brace earlier in the stream could belong to something else. The image case below
  // overwrites the byte nine places after it.
  const size_t image = good.find("{", good.find("(Viewport '' (Contour"));
  ASSERT_NE(std::string::npos, image);
  // Each case breaks one thing. Those cut from the good stream count bytes: the first 12 are the
  // header, so the unknown opcode lands right behind it, and the last 10 are (EndOfDWF), so
  // dropping them removes just the end mark.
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
      {"data after the end", good + "P 1 0,0"},
  };
  for (const Case& c : cases) {
    const DwfW2dReader::Result r = DwfW2dReader::read(c.bytes);
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_FALSE(r.error.empty()) << c.what;
  }
}

TEST(DwfW2dStream, LongPolylinesGoOnInTheNextObject)
{
  std::vector<DwfPoint> points(70000);
  // Neighbouring points always differ, as x grows by one each time, so no point repeats the one
  // before.
  for (size_t i = 0; i < points.size(); ++i) points[i] = {std::int32_t(i), std::int32_t(i % 7)};
  DwfW2dWriter w(600, true);
  w.polyline(points.data(), std::uint32_t(points.size()));
  w.close();
  const DwfW2dReader::Result r = DwfW2dReader::read(w.bytes());
  ASSERT_TRUE(r.ok) << r.error;
  // The second object repeats point 65790 to keep the line unbroken and runs to point 69999, which
  // makes 4210 points.
  EXPECT_EQ(2u, r.counts.polylines);  // 65791 points, then the rest from the last one
}

TEST(DwfZip, AnArchiveAfterAPrefixOpensInMinizipAndUnzip)
{
  DwfZipWriter zip("(DWF V06.00)");
  zip.add("a/one.txt", "first member");
  // Level 0 stores the bytes as they are, so the archive holds both a compressed and a stored
  // member.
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
  // The member has 1000 bytes, so a limit of 999 is the nearest one that must refuse it.
  EXPECT_FALSE(reader.read("stored.bin", member, 999, error)) << "larger than the limit";
  EXPECT_FALSE(reader.read("missing", member, 1 << 20, error));
  // Skipping comes last so that the checks of the project's own reader have run even where unzip
  // is absent.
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
  // A ZIP end record without a comment takes 22 bytes, so cutting 30 removes it and the tail of
  // the directory before it. The whole archive stays in bytes for the second kind of damage.
  dwftest::writeFile(path, bytes.substr(0, bytes.size() - 30));
  DwfZipReader reader;
  std::string error;
  EXPECT_FALSE(reader.open(path, error));
  bytes[60] = char(bytes[60] ^ 0x55);  // inside the deflated data
  dwftest::writeFile(path, bytes);
  std::string member;
  // The changed byte may be noticed on opening or only when the member is read; a refusal at
  // either point passes.
  if (reader.open(path, error)) {
    EXPECT_FALSE(reader.read("m.txt", member, 1 << 20, error));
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
  // The control character \x01 is not allowed in XML 1.0, so it comes back as a space while the
  // five escaped characters return unchanged.
  EXPECT_EQ("<&\"'> ", root->attribute("v"));
  ASSERT_EQ(1u, root->children.size());
  EXPECT_EQ("t & <u>", root->children[0]->text);
  std::string deep;
  for (int i = 0; i < 300; ++i) deep += "<e>";
  // The tags balance, so the document is well formed and only its depth of 300 can be the reason
  // for refusal; the error text is checked to confirm that.
  for (int i = 0; i < 300; ++i) deep += "</e>";
  EXPECT_FALSE(DwfXmlElement::parse(deep, error));
  EXPECT_NE(std::string::npos, error.find("deeper")) << error;
  EXPECT_FALSE(DwfXmlElement::parse("<a><b></a>", error));
}

TEST(DwfPackage, AnotherProgramsPackageIsListedWholly)
{
  MC_REQUIRE_DATA();
  const std::string path = mc_data_path("dwf/underlay.dwf");
  const DwfPackageReader::Package p = DwfPackageReader::read(path);
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_FALSE(p.dwfx);
  EXPECT_EQ("(DWF V06.00)", p.header);
  // Has to stop the test on failure, because sections 0 and 1 are indexed below; the listing in
  // the message shows what was found instead.
  ASSERT_EQ(2u, p.sections.size()) << DwfPackageReader::describe(p);
  EXPECT_EQ("com.autodesk.dwf.ePlotGlobal", p.sections[0].type);
  EXPECT_EQ("com.autodesk.dwf.ePlot", p.sections[1].type);
  EXPECT_EQ("Underlay_R2013-Model", p.sections[1].title);
  EXPECT_EQ("in", p.sections[1].paperUnits);
  EXPECT_NEAR(11.0, p.sections[1].paperWidth, 1e-6);
  EXPECT_EQ(17u, p.sections[1].properties);
  // Counted over both sections together, so the total does not depend on which section lists a
  // resource.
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
