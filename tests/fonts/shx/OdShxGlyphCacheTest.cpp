#include <gtest/gtest.h>

#include "fonts/shx/OdShxFont.h"
#include "tests/fonts/FontTestSupport.h"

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

}  // namespace odShxGlyphCacheTestFile
}  // namespace
