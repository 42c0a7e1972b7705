#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "fonts/shx/OdShxFont.h"
#include "geometry/OdGePoint3d.h"
#include "graphics/conveyor/OdGiEmptyGeometry.h"
#include "tests/fonts/FontTestSupport.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odShxGlyphCacheTestFile {

namespace {
OdSmartPtr<OdFont> cacheFont(bool withQuestionMark = true)
{
  std::vector<TestShape> shapes = {{0, "info", {10, 2, 2}},
                                   {32, "space", {2, 8, 6, 0}},
                                   {65, "A", {0x14, 0x10}},
                                   {66, "half", {0x10, 3, 2}},
                                   {67, "vert", {14, 8, 0, 0xF6, 0x10}}};
  if (withQuestionMark) shapes.push_back({63, "q", {0x30}});
  return loadFontBytes(buildShapesFile(shapes));
}
OdCharDrawProps props(OdUInt16 flags = 0)
{
  OdCharDrawProps p;
  p.flags = flags;
  return p;
}
}  // namespace

TEST(OdShxGlyphCache, SecondRequestIsServedFromTheCache)
{
  OdSmartPtr<OdFont> font = cacheFont();
  OdShxFont* f = shx(font);
  const OdShxGlyph* first = f->getGlyph(65, props(), false);
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->valid);
  const OdShxGlyph* second = f->getGlyph(65, props(), false);
  EXPECT_EQ(first, second);
  EXPECT_EQ(second->contours.numContours(), 2);
}

TEST(OdShxGlyphCache, MissingCodeFallsBackToQuestionMark)
{
  OdSmartPtr<OdFont> font = cacheFont();
  const OdShxGlyph* g = shx(font)->getGlyph(90, props(), false);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->advance.x, 3.0);
  OdSmartPtr<OdFont> bare = cacheFont(false);
  EXPECT_EQ(shx(bare)->getGlyph(90, props(), false), nullptr);
  EXPECT_FALSE(bare->containsChar(90));
}

TEST(OdShxGlyphCache, PersistentScale)
{
  OdSmartPtr<OdFont> font = cacheFont();
  OdShxFont* f = shx(font);
  const OdShxGlyph* half = f->getGlyph(66, props(), false);
  EXPECT_FALSE(half->valid);
  EXPECT_EQ(f->persistentScaleX(), 0.5);
  const OdShxGlyph* a = f->getGlyph(65, props(), false);
  EXPECT_FALSE(a->valid);                // built in the scratch slot
  EXPECT_EQ(a->advance.x, 0.5);
  EXPECT_EQ(f->getGlyph(0, props(), false), nullptr);
  EXPECT_EQ(f->persistentScaleX(), 1.0);
  const OdShxGlyph* again = f->getGlyph(65, props(), false);
  EXPECT_TRUE(again->valid);
  EXPECT_EQ(again->advance.x, 1.0);
  EXPECT_NE(again, a);
}

TEST(OdShxGlyphCache, AGlyphIsDrawnAlikeOnceKeptAndWhileTheScaleIsOne)
{
  OdSmartPtr<OdFont> font = cacheFont();
  OdShxFont* f = shx(font);
  EXPECT_FALSE(font->drawsCharAlike(65, props())) << "not built yet";
  OdGePoint2d advance;
  font->emitCharGeometry(65, advance, nullptr, props());
  EXPECT_TRUE(font->drawsCharAlike(65, props()));
  EXPECT_FALSE(font->drawsCharAlike(65, props(OdCharDrawProps::kVertical))) << "its vertical form is not built";
  EXPECT_FALSE(font->drawsCharAlike(65, props(OdCharDrawProps::kIncludePenUps)));
  EXPECT_FALSE(font->drawsCharAlike(0, props()));
  // A missing code draws the question mark, alike once that is built.
  EXPECT_FALSE(font->drawsCharAlike(90, props()));
  font->emitCharGeometry(63, advance, nullptr, props());
  EXPECT_TRUE(font->drawsCharAlike(90, props()));
  // A glyph that leaves a persistent scale is never kept; under the scale none is drawn alike.
  font->emitCharGeometry(66, advance, nullptr, props());
  EXPECT_FALSE(font->drawsCharAlike(66, props()));
  EXPECT_FALSE(font->drawsCharAlike(65, props()));
  f->getGlyph(0, props(), false);
  EXPECT_TRUE(font->drawsCharAlike(65, props()));
  EXPECT_FALSE(font->drawsCharAlike(66, props()));
}

TEST(OdShxGlyphCache, PenUpSpace)
{
  OdSmartPtr<OdFont> font = cacheFont();
  OdShxFont* f = shx(font);
  const OdShxGlyph* g = f->getGlyph(32, props(), false);
  EXPECT_EQ(g->boxMin.x, 0.0);
  EXPECT_EQ(g->boxMax.x, 0.0);
  EXPECT_EQ(g->advance.x, 6.0);
  const OdShxGlyph* p = f->getGlyph(32, props(OdCharDrawProps::kIncludePenUps), false);
  EXPECT_EQ(p->boxMax.x, 6.0);
  EXPECT_EQ(p->contours.numContours(), 0);  // records with pen-ups carry box and advance only
  // A pen-up request is rebuilt unless cached pen-ups are allowed.
  EXPECT_EQ(f->getGlyph(32, props(OdCharDrawProps::kIncludePenUps), true), p);
}

TEST(OdShxGlyphCache, VerticalAndHorizontalKeepSeparateRecords)
{
  OdSmartPtr<OdFont> font = cacheFont();
  OdShxFont* f = shx(font);
  const OdShxGlyph* h = f->getGlyph(67, props(), false);
  const OdShxGlyph* v = f->getGlyph(67, props(OdCharDrawProps::kVertical), false);
  EXPECT_NE(h, v);
  EXPECT_EQ(h->advance.y, 0.0);
  EXPECT_EQ(v->advance.y, -10.0);
  EXPECT_EQ(f->getGlyph(67, props(), false), h);
}

namespace {
// The box of every point a character's geometry sends, the first point opening it (as the text
// measure takes them).
class PointBoxSink : public OdGiEmptyGeometry
{
public:
  bool empty = true;
  OdGePoint2d min, max;
  void add(double x, double y)
  {
    if (empty) {
      min.set(x, y);
      max.set(x, y);
      empty = false;
      return;
    }
    min.set(std::fmin(min.x, x), std::fmin(min.y, y));
    max.set(std::fmax(max.x, x), std::fmax(max.y, y));
  }
  void emitPolyline(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d*, const OdGeVector3d*, OdGsMarker) override
  {
    for (OdInt32 i = 0; i < n; ++i) add(p[i].x, p[i].y);
  }
  void emitArcThroughPoints(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, OdGiArcType,
                            const OdGeVector3d*) override
  {
    add(a.x, a.y);
    add(b.x, b.y);
    add(c.x, c.y);
  }
  void emitCircle(const OdGePoint3d& center, double r, const OdGeVector3d&, const OdGeVector3d*) override
  {
    add(center.x - r, center.y - r);
    add(center.x + r, center.y + r);
  }
};

bool sameBits(const OdGePoint2d& a, const OdGePoint2d& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The kept box of a character (asked twice: built, then kept) against the box of the points its
// twin (a font of the same bytes, asked the same in the same order, so that a persistent scale
// moves alike in both) sends; an empty box on both sides or the same corners and advance, bit
// for bit.
void expectKeptBoxOfPoints(OdFont* font, OdFont* twin, OdUInt16 code, const OdCharDrawProps& request,
                           const std::string& what)
{
  for (int round = 0; round < 2; ++round) {
    OdGePoint2d advance;
    OdFontPointBox box;
    ASSERT_TRUE(font->strokeBox(code, request, advance, box)) << what;
    PointBoxSink sink;
    OdGePoint2d sent;
    twin->emitCharGeometry(code, sent, &sink, request);
    EXPECT_TRUE(sameBits(advance, sent)) << what << " code " << code;
    ASSERT_EQ(box.empty, sink.empty) << what << " code " << code;
    if (box.empty) continue;
    EXPECT_TRUE(sameBits(OdGePoint2d(box.minX, box.minY), sink.min)) << what << " code " << code << ": " << box.minX
                                                                     << " " << sink.min.x;
    EXPECT_TRUE(sameBits(OdGePoint2d(box.maxX, box.maxY), sink.max)) << what << " code " << code << ": " << box.maxX
                                                                     << " " << sink.max.x;
  }
}

OdCharDrawProps tracked(OdUInt16 flags, double tracking)
{
  OdCharDrawProps p = props(flags);
  p.trackingFactor = tracking;
  return p;
}
}  // namespace

TEST(OdShxGlyphCache, KeptStrokeBoxIsTheBoxOfTheSentPoints)
{
  // Code 65 of the third font: a vector, a half circle (an arc) and a full circle; code 66 of the
  // first two halves the persistent scale.
  const Bytes drawn = buildShapesFile({{0, "info", {10, 2, 0}},
                                       {63, "q", {0x30}},
                                       {65, "A", {0x14, 12, 0, 10, 127, 2, 8, 5, 0, 1, 10, 1, 0x00, 2, 8, 5, 0}},
                                       {66, "sp", {2, 8, 10, 0}}});
  std::vector<std::pair<OdSmartPtr<OdFont>, OdSmartPtr<OdFont>>> fonts = {
      {cacheFont(), cacheFont()}, {cacheFont(false), cacheFont(false)}, {loadFontBytes(drawn), loadFontBytes(drawn)}};
  const struct
  {
    OdUInt16 flags;
    double tracking;
  } requests[] = {{0, 1.0}, {0, 1.5}, {OdCharDrawProps::kVertical, 1.0}, {OdCharDrawProps::kIncludePenUps, 1.0}};
  for (size_t f = 0; f < fonts.size(); ++f)
    for (const auto& request : requests)
      for (OdUInt16 code : {32, 63, 65, 66, 67, 90, 300, 0, 65})
        expectKeptBoxOfPoints(fonts[f].first.get(), fonts[f].second.get(), code, tracked(request.flags, request.tracking),
                              "font " + std::to_string(f) + " flags " + std::to_string(request.flags));
  // Underlined or overlined characters are measured through their geometry.
  OdGePoint2d advance;
  OdFontPointBox box;
  EXPECT_FALSE(fonts[0].first->strokeBox(65, props(OdCharDrawProps::kUnderline), advance, box));
  EXPECT_FALSE(fonts[0].first->strokeBox(65, props(OdCharDrawProps::kOverline), advance, box));
}

TEST(OdShxGlyphCache, NoKeptStrokeBoxUnderAPersistentScale)
{
  OdSmartPtr<OdFont> font = cacheFont();
  OdShxFont* f = shx(font);
  const OdCharDrawProps plain = tracked(0, 1.0);
  OdGePoint2d advance;
  OdFontPointBox box;
  ASSERT_TRUE(font->strokeBox(65, plain, advance, box));
  EXPECT_EQ(advance.x, 1.0);
  // Code 66 halves the persistent scale: code 65 is built at half size until code 0.
  ASSERT_TRUE(font->strokeBox(66, plain, advance, box));
  EXPECT_EQ(f->persistentScaleX(), 0.5);
  ASSERT_TRUE(font->strokeBox(65, plain, advance, box));
  EXPECT_EQ(advance.x, 0.5);
  ASSERT_FALSE(box.empty);
  EXPECT_EQ(box.maxY - box.minY, 0.5);
  ASSERT_TRUE(font->strokeBox(0, plain, advance, box));
  EXPECT_TRUE(box.empty);
  EXPECT_EQ(f->persistentScaleX(), 1.0);
  ASSERT_TRUE(font->strokeBox(65, plain, advance, box));
  EXPECT_EQ(advance.x, 1.0);
  EXPECT_EQ(box.maxY - box.minY, 1.0);
}

TEST(OdShxGlyphCache, KeptStrokeBoxesOfEverySampleFont)
{
  MC_REQUIRE_DATA();
  const std::vector<std::string> names = sampleShxNames();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    const Bytes bytes = readFileBytes(mc_data_path("shx/" + name));
    OdSmartPtr<OdFont> font = loadFontBytes(bytes), twin = loadFontBytes(bytes);
    ASSERT_FALSE(font.isNull()) << name;
    OdArray<OdUInt16> codes;
    font->listCharacters(codes);
    for (OdUInt16 code : codes)
      for (OdUInt16 flags : {0, int(OdCharDrawProps::kVertical)})
        expectKeptBoxOfPoints(font.get(), twin.get(), code, props(flags), name);
  }
}

}  // namespace odShxGlyphCacheTestFile
}  // namespace
