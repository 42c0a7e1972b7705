// The triangle rasteriser on a small frame of its own: rows covered, flat rows, clipping by
// splitting, interpolated colours and the texel rules.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "graphics/devices/bitmap/OdGsBitmapRasterizer.h"

namespace
{
// A frame of W x H pixels cleared to 0, with the rasteriser over all of it.
struct Frame
{
  int w, h, scan;
  std::vector<OdUInt8> bytes;
  OdGsBitmapRasterizer r;
  Frame(int width, int height) : w(width), h(height), scan((width * 3 + 3) & ~3), bytes(size_t(scan) * height)
  {
    r.m_width = w;
    r.m_height = h;
    r.m_scanLineSize = scan;
    r.m_pFrame = bytes.data();
    r.setClip(0, 0, w - 1, h - 1);
  }
  // The pixel at device (x, y): frame row h - 1 - y.
  const OdUInt8* at(int x, int y) const { return &bytes[size_t(h - 1 - y) * scan + 3 * x]; }
  bool inked(int x, int y) const { return at(x, y)[0] || at(x, y)[1] || at(x, y)[2]; }
  std::string rows() const
  {
    std::string s;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) s += inked(x, y) ? '#' : '.';
      s += '\n';
    }
    return s;
  }
};
const OdUInt32 kWhite = 0xFFFFFFFF;
}  // namespace

TEST(OdGsBitmapRasterizer, FlatTriangleLeavesItsBottomRowEmpty)
{
  Frame f(6, 6);
  f.r.fillFlatTriangle(0, 0, 4, 0, 0, 4, kWhite);
  EXPECT_EQ(
      "#####.\n"
      "####..\n"
      "###...\n"
      "##....\n"
      "......\n"
      "......\n",
      f.rows());
}

TEST(OdGsBitmapRasterizer, TriangleOfOneRowFillsFromItsFirstToItsLastCorner)
{
  Frame f(12, 8);
  f.r.fillFlatTriangle(1, 5, 9, 5, 3, 5, kWhite);
  for (int x = 0; x < 12; ++x) EXPECT_EQ(x >= 1 && x <= 3, f.inked(x, 5)) << x;
  // Outside the rows that may be drawn a flat triangle draws nothing.
  Frame g(12, 8);
  g.r.fillFlatTriangle(1, 9, 9, 9, 3, 9, kWhite);
  EXPECT_EQ(std::string::npos, g.rows().find('#'));
}

TEST(OdGsBitmapRasterizer, ClippingDropsWhatIsOutsideAndKeepsWhatIsInside)
{
  // Clip to columns 3..11 and rows y 0..9 of a 16 x 10 frame.
  Frame f(16, 10), whole(16, 10);
  f.r.setClip(3, 0, 11, 9);
  f.r.fillFlatTriangle(-20, 1, 8, 1, 8, 8, kWhite);
  whole.r.fillFlatTriangle(-20, 1, 8, 1, 8, 8, kWhite);
  // The part inside is the same but for the pixels along the cut edge (the crossing points are
  // whole pixels).
  int lost = 0, added = 0;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 16; ++x) {
      if (x < 3 || x > 11)
        EXPECT_FALSE(f.inked(x, y)) << x << "," << y;
      else if (whole.inked(x, y) != f.inked(x, y))
        ++(whole.inked(x, y) ? lost : added);
    }
  EXPECT_LE(lost, 2) << f.rows() << whole.rows();
  EXPECT_EQ(0, added) << f.rows() << whole.rows();
  // Wholly left of the clip: nothing.
  Frame g(16, 10);
  g.r.setClip(3, 0, 11, 9);
  g.r.fillFlatTriangle(-9, 0, 2, 3, -4, 9, kWhite);
  EXPECT_EQ(std::string::npos, g.rows().find('#'));
}

TEST(OdGsBitmapRasterizer, HugeTrianglesStayInsideTheFrame)
{
  Frame f(8, 8);
  f.r.fillFlatTriangle(-2000000000, -2000000000, 2000000000, -5, -5, 2000000000, kWhite);
  EXPECT_TRUE(f.inked(0, 0));
  EXPECT_TRUE(f.inked(4, 4));
}

TEST(OdGsBitmapRasterizer, ShadedCornersKeepTheirColours)
{
  Frame f(24, 24);
  const OdUInt32 red = 0x0000FF, green = 0x00FF00, blue = 0xFF0000;
  f.r.fillShadedTriangle(0, 0, red, 20, 0, green, 0, 20, blue, 255);
  const auto near = [](const OdUInt8* p, int b, int g, int r) {
    return std::abs(p[0] - b) <= 2 && std::abs(p[1] - g) <= 2 && std::abs(p[2] - r) <= 2;
  };
  EXPECT_TRUE(near(f.at(0, 0), 0, 0, 255));
  EXPECT_TRUE(near(f.at(20, 0), 0, 255, 0));
  // The blue corner's own row is not filled; the row above it is almost blue.
  EXPECT_GT(f.at(0, 19)[0], 230);
  EXPECT_LT(f.at(0, 19)[2], 25);
}

TEST(OdGsBitmapRasterizer, BlendingFollowsTheOpacity)
{
  struct Case
  {
    OdUInt8 dst, src;
    OdUInt32 opacity;
    OdUInt8 expected;
  } cases[] = {{0, 255, 128, 128}, {255, 0, 255, 0}, {255, 0, 254, 2}, {77, 200, 0, 77}, {10, 10, 100, 10}};
  for (const Case& c : cases) {
    OdUInt8 p[3] = {c.dst, c.dst, c.dst};
    OdGsBitmapRasterizer::writePixel(p, c.src, c.src, c.src, c.opacity);
    EXPECT_EQ(c.expected, p[0]) << int(c.dst) << " " << int(c.src) << " " << c.opacity;
  }
}

TEST(OdGsBitmapRasterizer, TexelWrapping)
{
  struct Case
  {
    bool repeat;
    int u, expected;
  } cases[] = {{true, -1, 3}, {true, -4, 0}, {true, 5, 1}, {false, -1, 0}, {false, 7, 3}, {false, 2, 2}};
  for (const Case& c : cases) {
    int u = c.u, v = 0;
    (c.repeat ? OdGsBitmapRasterizer::repeatTexel : OdGsBitmapRasterizer::clampTexel)(u, v, 4, 4);
    EXPECT_EQ(c.expected, u) << c.repeat << " " << c.u;
  }
}

TEST(OdGsBitmapRasterizer, TexturedTriangleSamplesItsTexture)
{
  // A 2 x 1 texture: left texel blue, right texel red (blue, green, red bytes).
  const OdUInt8 texels[8] = {255, 0, 0, 0, 0, 255, 0, 0};
  Frame f(10, 10);
  f.r.m_textureWidth = 2;
  f.r.m_textureHeight = 1;
  f.r.m_textureScanLineSize = 8;
  f.r.m_pTexture = texels;
  f.r.fillTexturedTriangle(0, 0, 0.0, 0.0, 9, 0, 1.0, 0.0, 0, 9, 0.0, 1.0, 255);
  EXPECT_EQ(255, f.at(1, 1)[0]);
  EXPECT_EQ(255, f.at(7, 0)[2]);
  // A 32-bit texel whose alpha is 0 leaves the pixel alone.
  const OdUInt8 clear[4] = {9, 9, 9, 0};
  Frame g(4, 4);
  g.r.m_textureWidth = g.r.m_textureHeight = 1;
  g.r.m_textureScanLineSize = 4;
  g.r.m_pTexture = clear;
  g.r.m_fetchTexel = OdGsBitmapRasterizer::fetchTexel32;
  g.r.fillTexturedTriangle(0, 0, 0, 0, 3, 0, 1, 0, 0, 3, 0, 1, 255);
  EXPECT_EQ(std::string::npos, g.rows().find('#'));
}

TEST(OdGsBitmapRasterizer, DepthTestedFlatFillIsTheSameWithAndWithoutAMaskThatAllowsAll)
{
  // Opaque flat triangles with depths, overlapping, some at equal depths and one not a number,
  // and one see-through: the fill without a mask (its own loop) leaves the frame and the
  // depths that the fill through a mask allowing every pixel leaves.
  struct Drawn
  {
    Frame f{23, 17};
    std::vector<float> depth = std::vector<float>(23 * 17, 1e30f);
    std::vector<OdUInt8> mask;
  } bare, masked;
  masked.mask.assign(23 * 17, 1);
  for (Drawn* d : {&bare, &masked}) {
    d->f.r.m_pDepth = d->depth.data();
    if (!d->mask.empty()) {
      d->f.r.m_pMask = d->mask.data();
      d->f.r.m_maskStride = 23, d->f.r.m_maskHeight = 17;
    }
    unsigned seed = 7;
    const auto next = [&seed](int range) { return int((seed = seed * 1103515245u + 12345u) >> 16) % range; };
    for (int i = 0; i < 60; ++i) {
      const double z[3] = {double(next(9)), double(next(9)) / 2, i == 13 ? std::nan("") : double(next(9))};
      const OdUInt32 color = OdUInt32(next(255) + 1) << 8 | OdUInt32(next(255)) | (i == 21 ? 0x80000000u : 0xFF000000u);
      d->f.r.fillFlatTriangle(next(29) - 3, next(23) - 3, next(29) - 3, next(23) - 3, next(29) - 3, next(23) - 3, color, z);
    }
  }
  EXPECT_EQ(masked.f.bytes, bare.f.bytes);
  EXPECT_EQ(masked.depth, bare.depth);
  EXPECT_NE(std::string::npos, bare.f.rows().find('#'));
}
