// Polylines that follow on from one another: the graphics stream draws a stroke that starts where
// the one before ended, under the same rendition, as a continuation of it, and never across
// anything that would show or be brought back apart (a gap, a changed colour, weight, layer,
// link, clip or line style, an object node, another drawable, any other object or record). A dot
// where the chain ends goes on it too: the chain's round end already inks its point. Both W2D
// forms and the XPS page read back with the points drawn.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "export/dwftoolkit/DwfW2dParser.h"
#include "export/dwftoolkit/DwfW2dWriter.h"
#include "export/dwftoolkit/DwfXamlReader.h"
#include "export/dwftoolkit/DwfXamlWriter.h"

namespace {

struct Polylines : DwfW2dParser::Sink
{
  std::vector<std::vector<DwfPoint>> read;
  void polyline(const std::vector<DwfPoint>& points, bool polygon, const DwfW2dParser::State&) override
  {
    if (!polygon) read.push_back(points);
  }
};

using Points = std::vector<DwfPoint>;

struct Case
{
  const char* what;
  std::function<void(DwfGraphicsStream&)> before;   // ahead of both strokes
  std::function<void(DwfGraphicsStream&)> between;  // between them
  Points second;                                    // the second stroke
  bool joined;
  bool figureBetween = false;  // what comes between is a figure of a page's path too
};

const Points kFirst = {{0, 0}, {1000, 0}};
const Points kOn = {{1000, 0}, {1000, 1000}, {2000, 1000}};

std::vector<Case> cases()
{
  const auto nothing = [](DwfGraphicsStream&) {};
  return {
      {"one after the other", nothing, nothing, kOn, true},
      {"the same colour set again", nothing, [](DwfGraphicsStream& s) { s.setColor(0xFF000000); }, kOn, true},
      {"a font set (no polyline uses it)", nothing, [](DwfGraphicsStream& s) { s.setFont(DwfFont()); }, kOn, true},
      {"a gap", nothing, nothing, {{1001, 0}, {1000, 1000}}, false},
      {"a colour", nothing, [](DwfGraphicsStream& s) { s.setColor(0xFFFF0000); }, kOn, false},
      {"a colour index", nothing, [](DwfGraphicsStream& s) { s.setColor(0xFF000000, 7); }, kOn, false},
      {"a line weight", nothing, [](DwfGraphicsStream& s) { s.setLineWeight(40); }, kOn, false},
      {"a layer", nothing, [](DwfGraphicsStream& s) { s.setLayer(2, u"Other"); }, kOn, false},
      {"a link", nothing, [](DwfGraphicsStream& s) { s.setLinks({{1, u"http://a/", u"A"}}); }, kOn, false},
      {"a clip", nothing, [](DwfGraphicsStream& s) { s.setClip({4}, {{0, 0}, {5000, 0}, {5000, 5000}, {0, 5000}}); }, kOn,
       false},
      {"an object node in force", [](DwfGraphicsStream& s) { s.setObjectNode(3, u"AcDbXline"); }, nothing, kOn, false},
      {"miter joins", [](DwfGraphicsStream& s) { s.setLineStyle(0, 2, 2); }, nothing, kOn, false},
      {"butt caps", [](DwfGraphicsStream& s) { s.setLineStyle(2, 0, 0); }, nothing, kOn, false},
      {"another drawable", nothing, [](DwfGraphicsStream& s) { s.endDrawable(); }, kOn, false},
      {"a text", nothing, [](DwfGraphicsStream& s) { s.text({0, 0}, u"T", nullptr); }, kOn, false},
      {"the visibility", nothing,
       [](DwfGraphicsStream& s) {
         s.setVisible(false);
         s.setVisible(true);
       },
       kOn, false},
      {"a polygon", nothing,
       [](DwfGraphicsStream& s) {
         const DwfPoint p[3] = {{0, 0}, {10, 0}, {10, 10}};
         s.setFill(true);
         s.polygon(p, 3);
         s.setFill(false);
       },
       kOn, false},
      {"an ellipse", nothing, [](DwfGraphicsStream& s) { s.outlineEllipse({0, 0}, 10, 10, 0, 0, 0); }, kOn, false, true},
      {"a dot where it ended", nothing, nothing, {{1000, 0}, {1000, 0}}, true},
  };
}

// The case through the stream: its two strokes, then a stroke elsewhere that ends the chain.
void draw(DwfGraphicsStream& s, const Case& c)
{
  s.setLineStyle(2, 2, 2);
  s.setLineWeight(20);
  s.setLayer(1, u"Strokes");
  c.before(s);
  s.polyline(kFirst.data(), std::uint32_t(kFirst.size()));
  c.between(s);
  s.polyline(c.second.data(), std::uint32_t(c.second.size()));
  s.close();
}

// The points read back are those drawn: scale reader units a logical unit (a page reads within
// one of them, a stream exactly).
void expectPoints(const Points& drawn, const Points& read, double scale)
{
  ASSERT_EQ(drawn.size(), read.size());
  const double within = scale == 1 ? 0 : 1;
  for (size_t k = 0; k < drawn.size(); ++k) {
    EXPECT_NEAR(drawn[k].x * scale, read[k].x, within) << k;
    EXPECT_NEAR(drawn[k].y * scale, read[k].y, within) << k;
  }
}

Points joinedPoints(const Case& c)
{
  Points all = kFirst;
  all.insert(all.end(), c.second.begin() + 1, c.second.end());
  return all;
}

}  // namespace

TEST(DwfPolylineJoin, AW2dStreamJoinsExactlyWhereTheStrokesFollowOnUnchanged)
{
  for (bool binary : {true, false})
    for (const Case& c : cases()) {
      SCOPED_TRACE(std::string(c.what) + (binary ? ", binary" : ", ASCII"));
      DwfW2dWriter w(600, binary);
      draw(w, c);
      Polylines sink;
      const DwfW2dParser::Result r = DwfW2dParser::parse(w.bytes(), sink);
      ASSERT_TRUE(r.ok) << r.error;
      const std::vector<Points> expected = c.joined ? std::vector<Points>{joinedPoints(c)} : std::vector<Points>{kFirst, c.second};
      ASSERT_EQ(expected.size(), sink.read.size());
      EXPECT_EQ(expected.size(), w.counts().polylines) << "counted as written";
      for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        expectPoints(expected[i], sink.read[i], 1);
      }
    }
}

TEST(DwfPolylineJoin, AnXpsPageJoinsExactlyWhereTheStrokesFollowOnUnchanged)
{
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.what);
    DwfXamlWriter page(1056, 816, 10560, 8160, "/Documents/1/Resources/");
    draw(page, c);
    Polylines sink;
    const DwfXamlReader::Result r = DwfXamlReader::read(page.page(), sink);
    ASSERT_TRUE(r.ok) << r.error;
    // A dot of its own is a square (a filled path), no stroke.
    const bool dot = c.second.size() == 2 && c.second[0].x == c.second[1].x && c.second[0].y == c.second[1].y;
    std::vector<Points> expected = c.joined ? std::vector<Points>{joinedPoints(c)} : std::vector<Points>{kFirst, c.second};
    if (dot && !c.joined) expected.pop_back();
    if (c.figureBetween) {
      ASSERT_EQ(3u, sink.read.size());
      sink.read.erase(sink.read.begin() + 1);
    }
    EXPECT_EQ(c.joined ? 1u : 2u, page.counts().polylines) << "counted as written";
    ASSERT_EQ(expected.size(), sink.read.size());
    // The page is a tenth of the logical size: a logical unit is ten of the reader's.
    for (size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(i);
      expectPoints(expected[i], sink.read[i], 10);
    }
  }
}

// A long chain of strokes is one polyline through all its points, in both kinds of stream; a page
// writes a whole point at least every 32 steps.
TEST(DwfPolylineJoin, AChainOfStrokesIsOnePolylineThroughEveryPoint)
{
  Points chain = {{500, 500}};
  for (int i = 1; i <= 200; ++i) chain.push_back({500 + 7 * i, 500 + (i % 2 ? 13 : -5) * (i % 5)});
  const auto drawChain = [&chain](DwfGraphicsStream& s) {
    s.setLineStyle(2, 2, 2);
    for (size_t i = 1; i < chain.size(); ++i) s.polyline(&chain[i - 1], 2);
    s.close();
  };
  DwfW2dWriter w(600, true);
  drawChain(w);
  Polylines sink;
  ASSERT_TRUE(DwfW2dParser::parse(w.bytes(), sink).ok);
  ASSERT_EQ(1u, sink.read.size());
  expectPoints(chain, sink.read[0], 1);

  DwfXamlWriter page(1056, 816, 10560, 8160, "/Documents/1/Resources/");
  drawChain(page);
  Polylines figures;
  ASSERT_TRUE(DwfXamlReader::read(page.page(), figures).ok);
  ASSERT_EQ(1u, figures.read.size());
  expectPoints(chain, figures.read[0], 10);
  const std::string& xml = page.page();
  const size_t from = xml.find("<Path Data=\"");
  ASSERT_NE(std::string::npos, from);
  const std::string data = xml.substr(from, xml.find('"', from + 12) - from);
  size_t steps = 0, longest = 0;
  char command = 0;
  for (size_t k = 12; k < data.size(); ++k) {
    if (data[k] == 'M' || data[k] == 'L') command = data[k], steps = 0;
    else if (data[k] == 'l' || data[k] == 'm') command = data[k];
    else if (data[k] == ',' && (command == 'l' || command == 'm')) longest = std::max(longest, ++steps);
  }
  EXPECT_LE(longest, 32u) << data.substr(0, 200);
}

// A searchable copy of a text (transparent glyphs) does not end the stroke path it comes in: it
// follows the path's end, so that a text's strokes and the next text's are one path; a visible
// text ends the path where it comes. A text with a glyph run is not repeated in the W2X part.
TEST(DwfXamlPage, SearchableCopiesWaitForTheOpenStrokePath)
{
  DwfPackageFonts fonts;
  DwfXamlWriter page(1056, 816, 10560, 8160, "/Documents/1/Resources/");
  page.setPackageFonts(&fonts);
  page.setFontFile("/fonts/sans.ttf");
  page.setLineStyle(2, 2, 2);
  const DwfPoint a[2] = {{100, 100}, {200, 100}}, b[2] = {{300, 100}, {400, 200}}, c[2] = {{500, 100}, {600, 100}};
  page.polyline(a, 2);
  for (const char16_t* copy : {u"first", u"second"}) {
    page.setVisible(false);
    page.text({100, 100}, copy, nullptr);
    page.setVisible(true);
  }
  page.polyline(b, 2);
  page.text({300, 100}, u"shown", nullptr);
  page.polyline(c, 2);
  page.close();
  const std::string& xml = page.page();
  std::vector<std::string> order;
  for (size_t at = xml.find('<'); at != std::string::npos; at = xml.find('<', at + 1)) {
    if (xml.compare(at, 5, "<Path") == 0) order.push_back("path");
    if (xml.compare(at, 7, "<Glyphs") == 0) {
      const size_t s = xml.find("UnicodeString=\"", at) + 15;
      order.push_back(xml.substr(s, xml.find('"', s) - s));
    }
  }
  EXPECT_EQ((std::vector<std::string>{"path", "first", "second", "shown", "path"}), order) << xml;
  struct Texts : DwfW2dParser::Sink
  {
    std::vector<std::u16string> strings;
    size_t figures = 0;
    void polyline(const std::vector<DwfPoint>&, bool, const DwfW2dParser::State&) override { ++figures; }
    void text(const DwfPoint&, const std::u16string& s, const std::vector<DwfPoint>&, const DwfW2dParser::State&) override
    {
      strings.push_back(s);
    }
  } sink;
  ASSERT_TRUE(DwfXamlReader::read(xml, sink).ok);
  EXPECT_EQ(3u, sink.figures);
  EXPECT_EQ((std::vector<std::u16string>{u"first", u"second", u"shown"}), sink.strings);
  // The texts are on the page: the W2X part does not repeat them; a page without the texts' face
  // keeps them there.
  EXPECT_EQ(std::string::npos, page.w2x().find("<Text")) << page.w2x();
  DwfXamlWriter faceless(1056, 816, 10560, 8160, "/Documents/1/Resources/");
  faceless.text({300, 100}, u"kept", nullptr);
  faceless.close();
  EXPECT_NE(std::string::npos, faceless.w2x().find("<Text x=\"300\" y=\"100\" string=\"kept\"/>")) << faceless.w2x();
  EXPECT_EQ(std::string::npos, faceless.page().find("<Glyphs"));
}
