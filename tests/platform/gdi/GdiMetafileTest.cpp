// Metafiles of the graphics-device layer: an enhanced and a Windows metafile made here, played
// into a rectangle of a window's context, the context left as it was, and bytes that are not a
// metafile refused.
#include <gtest/gtest.h>
#include <string>
#include "platform/gdi/gdi.h"
#include "tests/platform/gdi/GdiTestWindow.h"
#include "tests/platform/gdi/TestMetafiles.h"

using namespace OdGdi;
using namespace test_metafiles;

namespace gdi_metafile_test
{
typedef GdiTestWindow MetafileSurface;

bool playInto(HDC dc, HENHMETAFILE mf, int left, int top, int right, int bottom)
{
  RECT r;
  r.left = left, r.top = top, r.right = right, r.bottom = bottom;
  const BOOL played = PlayEnhMetaFile(dc, mf, &r);
  DeleteEnhMetaFile(mf);
  return played != 0;
}

// A 20 x 10 pixel picture played into 40 x 20: a red square without outline, a blue line, and
// a bitmap row of green and black stretched over a 4 x 2 cell; the context's pen, brush and
// background mode are its own again afterwards.
TEST(GdiMetafile, AnEnhancedMetafileFillsTheRectangleItIsPlayedInto)
{
  const Bytes bitmap = rowBitmap({0x00FF00, 0x000000});
  Emf emf(2000, 1000);
  emf.record(39, {1, 0, 0x0000FF, 0})             // brush 1: solid red
      .record(37, {1})                             // selected
      .record(37, {std::int32_t(0x80000008)})      // stock NULL_PEN
      .record(43, {0, 0, 10, 10})                  // rectangle
      .record(38, {2, 0, 0, 0, 0xFF0000})          // pen 2: solid, cosmetic, blue
      .record(37, {2})
      .record(87, {0, 0, 0, 0, 2, (5 << 16) | 12, (5 << 16) | 19});  // polyline of 16-bit points
  // A stretched bitmap: destination (14, 0), source (0, 0) 2 x 1, destination size 4 x 2.
  std::vector<std::int32_t> words = {0, 0, 0, 0, 14, 0, 0, 0, 2, 1, 80, 40, 120, std::int32_t(bitmap.size() - 40),
                                     0, std::int32_t(SRCCOPY), 4, 2};
  put32(emf.bytes, 81);
  put32(emf.bytes, std::uint32_t(8 + 4 * words.size() + bitmap.size()));
  for (std::int32_t w : words) put32(emf.bytes, std::uint32_t(w));
  emf.bytes.insert(emf.bytes.end(), bitmap.begin(), bitmap.end());
  ++emf.records;
  const Bytes bytes = emf.end();

  MetafileSurface s(40, 20);
  const HGDIOBJ pen = GetCurrentObject(s.dc, OBJ_PEN), brush = GetCurrentObject(s.dc, OBJ_BRUSH);
  SetBkMode(s.dc, TRANSPARENT);
  HENHMETAFILE mf = SetEnhMetaFileBits(UINT(bytes.size()), bytes.data());
  ASSERT_NE(nullptr, mf);
  EXPECT_TRUE(playInto(s.dc, mf, 0, 0, 40, 20));
  EXPECT_EQ(0x0000FFu, s.at(0, 0));
  EXPECT_EQ(0x0000FFu, s.at(19, 19));
  EXPECT_EQ(0xFFFFFFu, s.at(20, 5));
  EXPECT_EQ(0xFF0000u, s.at(30, 10));   // the line at y 5, twice as large
  EXPECT_EQ(0xFFFFFFu, s.at(30, 12));
  EXPECT_EQ(0x00FF00u, s.at(29, 1));    // the bitmap: green then black over x 28 to 36
  EXPECT_EQ(0x000000u, s.at(34, 3));
  EXPECT_EQ(0xFFFFFFu, s.at(37, 1));
  EXPECT_EQ(pen, GetCurrentObject(s.dc, OBJ_PEN));
  EXPECT_EQ(brush, GetCurrentObject(s.dc, OBJ_BRUSH));
  EXPECT_EQ(TRANSPARENT, SetBkMode(s.dc, OPAQUE));
}

// A Windows metafile's placeable bounds (0 to 100) fill the rectangle: a green polygon over the
// left half, a bitmap row of red and blue stretched over the lower right quarter.
TEST(GdiMetafile, AWindowsMetafilesBoundsFillTheRectangle)
{
  Wmf wmf(100);
  wmf.record(0x02FC, {0, 0xFF00, 0, 0})  // brush: solid green, into slot 0
      .record(0x012D, {0})
      .record(0x0324, {4, 0, 0, 50, 0, 50, 100, 0, 100})
      // source height 1, width 2, y 0, x 0; destination height 50, width 50, y 50, x 50
      .record(0x0B41, {std::int32_t(SRCCOPY & 0xFFFF), std::int32_t(SRCCOPY >> 16), 1, 2, 0, 0, 50, 50, 50, 50},
              rowBitmap({0x0000FF, 0xFF0000}));
  const Bytes bytes = wmf.end();
  MetafileSurface s(20, 20);
  EXPECT_EQ(nullptr, SetEnhMetaFileBits(UINT(bytes.size()), bytes.data()));
  METAFILEPICT picture;
  picture.xExt = picture.yExt = 2000;
  HENHMETAFILE mf = SetWinMetaFileBits(UINT(bytes.size()), bytes.data(), s.dc, &picture);
  ASSERT_NE(nullptr, mf);
  EXPECT_TRUE(playInto(s.dc, mf, 0, 0, 20, 20));
  EXPECT_EQ(0x00FF00u, s.at(4, 10));
  EXPECT_EQ(0x0000FFu, s.at(12, 15));
  EXPECT_EQ(0xFF0000u, s.at(17, 15));
  EXPECT_EQ(0xFFFFFFu, s.at(15, 5));
}

// Pies, chords, arcs and round rectangles of a Windows metafile (bounds 0 to 100 played 1:1,
// y down), a bitmap copied unscaled, and an enhanced metafile's bitmap block stretched from the
// bitmap the record holds.
TEST(GdiMetafile, CurvedShapesAndBitmapBlocksAreDrawn)
{
  Wmf wmf(100);
  wmf.record(0x02FC, {0, 0x00FF, 0, 0})  // brush: solid red, into slot 0
      .record(0x012D, {0})
      // pie over the circle (0, 0)-(40, 40) from its right (40, 20) to its top (20, 0)
      .record(0x081A, {0, 20, 20, 40, 40, 40, 0, 0})
      // chord over (50, 0)-(90, 40) from the right (90, 20) to the left (50, 20): the upper half
      .record(0x0830, {20, 50, 20, 90, 40, 90, 0, 50})
      // arc over (0, 50)-(40, 90), the upper half: a line, not filled
      .record(0x0817, {70, 0, 70, 40, 90, 40, 50, 0})
      // round rectangle (50, 50)-(90, 90), corners 20 x 20
      .record(0x061C, {20, 20, 90, 90, 50, 50})
      // a bitmap of 2 x 1 pixels copied to (95, 0): operation, source y, x, height, width, y, x
      .record(0x0940, {std::int32_t(SRCCOPY & 0xFFFF), std::int32_t(SRCCOPY >> 16), 0, 0, 1, 2, 0, 95},
              rowBitmap({0x00FF00, 0xFF0000}))
      // the same bitmap's row set on the device at (95, 5): usage, rows, first, y, x, height, width, y, x
      .record(0x0D33, {0, 1, 0, 0, 0, 1, 2, 5, 95}, rowBitmap({0xFF0000, 0x00FF00}));
  const Bytes bytes = wmf.end();
  MetafileSurface s(100, 100);
  HENHMETAFILE mf = SetWinMetaFileBits(UINT(bytes.size()), bytes.data(), s.dc, nullptr);
  ASSERT_NE(nullptr, mf);
  EXPECT_TRUE(playInto(s.dc, mf, 0, 0, 100, 100));
  struct Case
  {
    int x, y;
    std::uint32_t colour;
    const char* what;
  } cases[] = {
      {28, 12, 0x0000FF, "the pie's quarter"},  {12, 12, 0xFFFFFF, "beside the pie"},
      {28, 28, 0xFFFFFF, "below the pie"},      {20, 20, 0x000000, "the pie's centre, outlined"},
      {70, 10, 0x0000FF, "the chord's half"},   {70, 30, 0xFFFFFF, "below the chord"},
      {20, 60, 0xFFFFFF, "inside the arc"},     {20, 50, 0x000000, "the arc's top"},
      {20, 80, 0xFFFFFF, "the arc's open half"}, {70, 70, 0x0000FF, "inside the round rectangle"},
      {51, 51, 0xFFFFFF, "a rounded corner"},   {70, 50, 0x000000, "the round rectangle's top"},
      {95, 0, 0x00FF00, "the bitmap's first pixel"}, {96, 0, 0xFF0000, "its second"},
      {95, 5, 0xFF0000, "the row set on the device"}, {96, 5, 0x00FF00, "its second pixel"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.colour, s.at(c.x, c.y)) << c.what;

  // The enhanced form: a block of the green and black bitmap stretched to 4 x 2 at (2, 1) of a
  // 20 x 10 picture played into 40 x 20.
  const Bytes bitmap = rowBitmap({0x00FF00, 0x000000});
  std::vector<std::int32_t> words = {0, 0, 0, 0, 2, 1, 4, 2, std::int32_t(SRCCOPY), 0, 0};
  for (int i = 0; i < 6; ++i) words.push_back(0);  // the source transform
  for (std::int32_t w : {0, 0, 108, 40, 148, std::int32_t(bitmap.size() - 40), 2, 1}) words.push_back(w);
  Emf emf(2000, 1000);
  put32(emf.bytes, 77);
  put32(emf.bytes, std::uint32_t(8 + 4 * words.size() + bitmap.size()));
  for (std::int32_t w : words) put32(emf.bytes, std::uint32_t(w));
  emf.bytes.insert(emf.bytes.end(), bitmap.begin(), bitmap.end());
  ++emf.records;
  const Bytes enhanced = emf.end();
  MetafileSurface e(40, 20);
  mf = SetEnhMetaFileBits(UINT(enhanced.size()), enhanced.data());
  ASSERT_NE(nullptr, mf);
  EXPECT_TRUE(playInto(e.dc, mf, 0, 0, 40, 20));
  EXPECT_EQ(0x00FF00u, e.at(5, 3));
  EXPECT_EQ(0x000000u, e.at(10, 5));
  EXPECT_EQ(0xFFFFFFu, e.at(13, 3));
  EXPECT_EQ(0xFFFFFFu, e.at(3, 1));
}

// Bytes that are not a whole metafile give no metafile; nothing plays without a context, a
// metafile or an area.
TEST(GdiMetafile, BytesThatAreNotAWholeMetafileAreRefused)
{
  const Bytes good = Emf(1000, 1000).record(43, {0, 0, 5, 5}).end();
  struct Case
  {
    const char* what;
    Bytes bytes;
    bool windows;
  };
  Bytes badSignature = good;
  badSignature[40] = 'X';
  Bytes noEnd = good;
  noEnd.resize(noEnd.size() - 20);
  Bytes pastEnd = good;
  pastEnd[good.size() - 20 - 24 + 4] = 0x40;  // the rectangle's size beyond the bytes
  Bytes oddSize = good;
  oddSize[good.size() - 20 - 24 + 4] = 22;
  const Case cases[] = {
      {"cut in the header", Bytes(good.begin(), good.begin() + 60), false},
      {"wrong signature", badSignature, false},
      {"no end record", noEnd, false},
      {"a record past the bytes", pastEnd, false},
      {"a record size not of whole words", oddSize, false},
      {"a polyline of more points than its record", Emf(1000, 1000).record(4, {0, 0, 0, 0, 1000000, 1, 2}).end(), false},
      {"polygon counts that do not add up", Emf(1000, 1000).record(8, {0, 0, 0, 0, 2, 3, 1, 1, 0, 0, 1, 1, 2, 2}).end(),
       false},
      {"a bitmap past its record", Emf(1000, 1000).record(81, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 80, 40, 4000, 4, 0,
                                                                std::int32_t(SRCCOPY), 1, 1}).end(), false},
      {"a text string past its record", Emf(1000, 1000).record(84, {0, 0, 0, 0, 1, 0, 0, 0, 0, 100000, 76, 0, 0, 0, 0, 0,
                                                                    0}).end(), false},
      {"text advances past their record", Emf(1000, 1000).record(84, {0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 76, 0, 0, 0, 0, 0,
                                                                        80, 0}).end(), false},
      {"a block's bitmap past its record", Emf(1000, 1000).record(76, {0, 0, 0, 0, 0, 0, 1, 1, std::int32_t(SRCCOPY),
                                                                         0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 40, 140,
                                                                         4}).end(), false},
      {"a Windows text longer than its record", Wmf(10).record(0x0521, {50, 0, 0}).end(), true},
      {"a Windows bitmap copy with a damaged bitmap",
       Wmf(10).record(0x0940, {0, 0xCC, 0, 0, 1, 1, 0, 0, 40, 1, 1000, 1, 24}).end(), true},
      {"a Windows record past the bytes", Wmf(10).record(0x0324, {40, 0, 0}).end(), true},
      {"a Windows metafile without window or points", Wmf(0, false).record(0x001E, {}).end(), true},
      {"a Windows metafile without its end", [] { Bytes b = Wmf(10).record(0x001E, {}).bytes; return b; }(), true},
  };
  METAFILEPICT picture;
  for (const Case& c : cases) {
    HENHMETAFILE mf = c.windows ? SetWinMetaFileBits(UINT(c.bytes.size()), c.bytes.data(), nullptr, &picture)
                                : SetEnhMetaFileBits(UINT(c.bytes.size()), c.bytes.data());
    EXPECT_EQ(nullptr, mf) << c.what;
    DeleteEnhMetaFile(mf);
  }
  MetafileSurface s(4, 4);
  HENHMETAFILE mf = SetEnhMetaFileBits(UINT(good.size()), good.data());
  ASSERT_NE(nullptr, mf);
  RECT r;
  EXPECT_FALSE(PlayEnhMetaFile(s.dc, mf, &r));  // no area
  EXPECT_FALSE(PlayEnhMetaFile(nullptr, mf, &r));
  r.right = r.bottom = 4;
  EXPECT_FALSE(PlayEnhMetaFile(s.dc, nullptr, &r));
  EXPECT_TRUE(PlayEnhMetaFile(s.dc, mf, &r));
  EXPECT_EQ(0x000000u, s.at(0, 0));  // the outline of the default black pen
  EXPECT_TRUE(DeleteEnhMetaFile(mf));
}
}  // namespace gdi_metafile_test

namespace gdi_metafile_test
{
// The mapping of a 20 x 10 picture's logical units, played into 40 x 20: each case's rectangles
// land where its mapping puts them.
TEST(GdiMetafile, TheMappingModesWindowAndViewportPlaceWhatIsDrawn)
{
  struct Probe
  {
    int x, y;
    COLORREF colour;
  };
  struct Case
  {
    const char* what;
    Bytes bytes;
    std::vector<Probe> probes;
  };
  const std::int32_t nullPen = std::int32_t(0x80000008);
  const auto brushes = [&](Emf& e) -> Emf& {
    return e.record(39, {1, 0, 0x0000FF, 0}).record(39, {2, 0, 0xFF0000, 0}).record(39, {3, 0, 0x00FF00, 0})
        .record(37, {nullPen});
  };
  Emf anisotropic(2000, 1000);
  brushes(anisotropic)
      .record(17, {MM_ANISOTROPIC})
      .record(9, {100, 100})   // window extent
      .record(11, {20, 10})    // viewport extent: 100 units are the picture's width and height
      .record(37, {1})
      .record(43, {0, 0, 50, 50})
      .record(33, {})          // saved; the window moved and the blue brush drawn with it
      .record(10, {-50, -50})
      .record(37, {2})
      .record(43, {0, 0, 50, 50})
      .record(34, {-1})        // the mapping back: the green rectangle below the red one
      .record(37, {3})
      .record(43, {0, 50, 50, 100});
  Emf metric(2000, 1000);
  brushes(metric)
      .record(17, {MM_HIMETRIC})  // hundredths of a millimetre, y upwards, on a surface of 1 pixel a millimetre
      .record(12, {0, 10})        // the viewport's origin at the picture's bottom
      .record(37, {1})
      .record(43, {0, 0, 1000, 500});
  Emf isotropic(2000, 1000);
  brushes(isotropic)
      .record(17, {MM_ISOTROPIC})
      .record(9, {100, 100})
      .record(11, {20, 10})  // the smaller scale both ways: 100 units are 10 pixels
      .record(37, {1})
      .record(43, {0, 0, 100, 100});
  const Case cases[] = {
      {"anisotropic", anisotropic.end(),
       {{5, 5, 0x0000FF}, {30, 15, 0xFF0000}, {5, 15, 0x00FF00}, {30, 5, 0xFFFFFF}}},
      {"metric", metric.end(), {{5, 15, 0x0000FF}, {25, 15, 0xFFFFFF}, {5, 5, 0xFFFFFF}}},
      {"isotropic", isotropic.end(), {{15, 15, 0x0000FF}, {25, 5, 0xFFFFFF}}},
  };
  for (const Case& c : cases) {
    MetafileSurface s(40, 20);
    HENHMETAFILE mf = SetEnhMetaFileBits(UINT(c.bytes.size()), c.bytes.data());
    ASSERT_NE(nullptr, mf) << c.what;
    EXPECT_TRUE(playInto(s.dc, mf, 0, 0, 40, 20)) << c.what;
    for (const Probe& p : c.probes) EXPECT_EQ(p.colour, s.at(p.x, p.y)) << c.what << " at " << p.x << ", " << p.y;
  }
}
}  // namespace gdi_metafile_test
