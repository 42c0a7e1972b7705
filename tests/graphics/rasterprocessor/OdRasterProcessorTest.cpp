// The raster processor: adjustment tables, format and palette conversion, resampling, mirroring,
// and the module that attaches the converter to the raster image class.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/rasterprocessor/OdRasterImageImpl.h"
#include "graphics/rasterprocessor/OdRasterProcessor.h"
#include "runtime/OdError.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdStaticModuleTable.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/support/TestSystemServices.h"

namespace
{
// Runs the raster converter on tiny images whose bytes can be worked out by hand, and compares
// whole scan lines, padding included. Most tests call the adjustment table or one shared converter
// object directly; where a target image is passed, it describes the size, layout or palette
// wanted. The last test starts the runtime with the processor's module and reaches the converter
// through the image class instead. The adjustment mode is common to all converters, so a test that
// changes it has to set it back.
typedef OdGiRasterImage::PixelFormatInfo Format;

// The offsets are bit positions within a pixel. A negative a means no alpha; otherwise alpha is 8
// bits wide whatever bits says. Offset 0 is the first byte in memory, so kRgb stores red first and
// kBgr stores blue first.
Format format(int r, int g, int b, int a, int bits, int bpp)
{
  Format f;
  f.redOffset = OdUInt8(r), f.numRedBits = OdUInt8(bits), f.greenOffset = OdUInt8(g), f.numGreenBits = OdUInt8(bits);
  f.blueOffset = OdUInt8(b), f.numBlueBits = OdUInt8(bits), f.bitsPerPixel = OdUInt8(bpp);
  if (a >= 0) f.alphaOffset = OdUInt8(a), f.numAlphaBits = 8;
  return f;
}
const Format kRgb = format(0, 8, 16, -1, 8, 24), kBgr = format(16, 8, 0, -1, 8, 24);
const Format kBgra = format(16, 8, 0, 24, 8, 32), kRgba = format(0, 8, 16, 24, 8, 32);

// The rows must hold complete scan lines with their padding: two 24-bit pixels take 6 bytes, but
// with an alignment of 4 the row is 8 bytes long.
OdRasterImageImplPtr image(OdUInt32 width, OdUInt32 height, OdUInt32 depth, OdUInt32 alignment, const Format& f,
                           const std::vector<OdUInt8>& rows)
{
  OdRasterImageImplPtr img = OdRasterImageImpl::createObject();
  img->setImage(width, height, depth, alignment, f);
  EXPECT_EQ(size_t(img->scanLineSize()) * height, rows.size());
  if (!rows.empty()) memcpy(img->mutablePixels(), rows.data(), rows.size());
  return img;
}

std::vector<OdUInt8> rowsOf(const OdGiRasterImage* img)
{
  std::vector<OdUInt8> out(size_t(img->scanLineSize()) * img->pixelHeight());
  if (!out.empty()) img->scanLines(out.data(), 0, img->pixelHeight());
  return out;
}

OdStaticRxObject<OdRasterConvertPEImpl> g_converter;
}  // namespace

TEST(RasterProcessor, AdjustmentTableFollowsBrightnessAndContrast)
{
  OdUInt8 table[256];
  odRasterAdjustmentTable(25, 50, 0, table);
  EXPECT_EQ(255, table[255]);
  // Brightness 25 takes 100 off, yet 255 is left white. Only at brightness 0, further down, does
  // 255 turn black as well.
  EXPECT_EQ(100, table[200]);
  EXPECT_EQ(0, table[50]);  // 50 - 100 clamps to 0
  odRasterAdjustmentTable(50, 0, 0, table);
  for (int v : {0, 1, 127, 200, 255}) EXPECT_EQ(127, table[v]) << v;
  odRasterAdjustmentTable(0, 50, 0, table);
  EXPECT_EQ(0, table[255]);
  odRasterAdjustmentTable(100, 50, 0, table);
  EXPECT_EQ(255, table[0]);
  odRasterAdjustmentTable(75, 50, 0, table);
  EXPECT_EQ(255, table[255]);
  EXPECT_EQ(254, table[200]);  // raised past white: one below it
  EXPECT_EQ(163, table[100]);  // 100 + 63.5
  odRasterAdjustmentTable(50, 25, 0, table);
  EXPECT_EQ(0, table[0]);  // the ends stay below 50
  EXPECT_EQ(255, table[255]);
  // The band is about 31.9 wide on either side, and 120 is only about 7 from the middle.
  EXPECT_EQ(127, table[120]);  // within (1 - 0.5)^2 x 127.5 of the middle: the middle
  odRasterAdjustmentTable(50, 100, 0, table);
  EXPECT_EQ(255, table[200]);
  EXPECT_EQ(0, table[100]);
  // The linear rules: brightness shifts, contrast scales about 127.
  odRasterAdjustmentTable(75, 50, 1, table);
  EXPECT_EQ(163, table[100]);
  // 200 + 63.5 is clamped to 255 here, where mode 0 gave 254.
  EXPECT_EQ(255, table[200]);
  odRasterAdjustmentTable(50, 25, 1, table);
  EXPECT_EQ(127, table[127]);
  EXPECT_EQ(63, table[0]);  // 0.5 x (0 - 127) + 127 = 63.5
}

TEST(RasterProcessor, NeutralSettingsGiveTheSourceItself)
{
  OdRasterImageImplPtr src = image(2, 1, 24, 4, kRgb, {1, 2, 3, 4, 5, 6, 0, 0});
  EXPECT_EQ(src.get(), g_converter.convertImage(src.get(), true).get());
  // Even with a target given, neutral settings return the same object and not an equal copy, so a
  // caller may be holding the source itself.
  EXPECT_EQ(src.get(), g_converter.convertImage(src.get(), false, 50, 50, 0, 0, false, false, false, src.get()).get());
  EXPECT_TRUE(g_converter.convertImage(nullptr, true).isNull());
  // Brightness one step off neutral is a conversion.
  EXPECT_NE(src.get(), g_converter.convertImage(src.get(), true, 51).get());
}

TEST(RasterProcessor, FadeAndAdjustmentChangeTheColours)
{
  OdRasterImageImplPtr src = image(2, 1, 24, 1, kRgb, {0, 0, 0, 200, 255, 10});
  // Fade 50 towards white: 0 becomes 127.5, rounded up.
  std::vector<OdUInt8> faded = rowsOf(g_converter.convertImage(src.get(), true, 50, 50, 50, 0xFFFFFF).get());
  // 200 becomes 227.5 and 10 becomes 132.5, both rounded up as well, while 255 is already white.
  EXPECT_EQ((std::vector<OdUInt8>{128, 128, 128, 228, 255, 133}), faded);
  // Fade towards red only moves the red channel up, green and blue down.
  faded = rowsOf(g_converter.convertImage(src.get(), true, 50, 50, 100, 0x0000FF).get());
  EXPECT_EQ((std::vector<OdUInt8>{255, 0, 0, 255, 0, 0}), faded);
  std::vector<OdUInt8> darker = rowsOf(g_converter.convertImage(src.get(), true, 25).get());
  EXPECT_EQ((std::vector<OdUInt8>{0, 0, 0, 100, 255, 0}), darker);
}

TEST(RasterProcessor, ConvertsBetweenLayouts)
{
  struct Case
  {
    const char* name;
    OdUInt32 depth;
    Format from;
    std::vector<OdUInt8> pixel;  // one pixel: red 10, green 20, blue 30 (alpha 40 where kept)
    Format to;
    OdUInt32 toDepth;
    std::vector<OdUInt8> expected;
  };
  // The parts are 1, 2 and 3, which makes 0x0443, stored low byte first. Five bits drop the low
  // three of a channel and these come back as zeros, so 10, 20, 30 return as 8, 16, 24.
  const OdUInt16 w555 = OdUInt16((10 / 8) << 10 | (20 / 8) << 5 | (30 / 8));
  const Case cases[] = {
      {"rgb to bgr", 24, kRgb, {10, 20, 30}, kBgr, 24, {30, 20, 10}},
      {"bgr to rgba", 24, kBgr, {30, 20, 10}, kRgba, 32, {10, 20, 30, 255}},
      {"bgra to rgb", 32, kBgra, {30, 20, 10, 40}, kRgb, 24, {10, 20, 30}},
      {"rgba to bgra", 32, kRgba, {10, 20, 30, 40}, kBgra, 32, {30, 20, 10, 40}},
      {"555 to rgb", 16, format(10, 5, 0, -1, 5, 16), {OdUInt8(w555), OdUInt8(w555 >> 8)}, kRgb, 24, {8, 16, 24}},
      // A 24-bit image describing a 32-bit layout writes three bytes a pixel.
      {"24-bit bgra layout", 24, kBgr, {30, 20, 10}, kBgra, 24, {30, 20, 10}},
  };
  for (const Case& c : cases) {
    OdRasterImageImplPtr src = image(1, 1, c.depth, 1, c.from, c.pixel);
    // The target's pixels are only zeros of the right size; what counts is its depth and layout,
    // which the result takes over.
    OdRasterImageImplPtr target = image(1, 1, c.toDepth, 1, c.to, std::vector<OdUInt8>(c.toDepth / 8));
    OdGiRasterImagePtr out = g_converter.convertImage(src.get(), true, 50, 50, 0, 0, false, false, false, target.get());
    ASSERT_FALSE(out.isNull()) << c.name;
    EXPECT_EQ(c.toDepth, out->colorDepth()) << c.name;
    EXPECT_EQ(c.expected, rowsOf(out.get())) << c.name;
  }
  // Premultiplied alpha scales the colours.
  OdRasterImageImplPtr src = image(1, 1, 32, 1, kRgba, {200, 100, 50, 128});
  OdGiRasterImagePtr out = g_converter.convertImage(src.get(), true, 50, 50, 0, 0, false, false, false, nullptr, true);
  // 200 x 128 / 255 is about 100.4 and gives 100; in the same way 100 gives 50 and 50 gives 25.
  // Alpha itself is not changed.
  EXPECT_EQ((std::vector<OdUInt8>{100, 50, 25, 128}), rowsOf(out.get()));
}

TEST(RasterProcessor, UnknownLayoutsAndTheReservedFlagAreNotImplemented)
{
  OdRasterImageImplPtr odd = image(1, 1, 24, 1, format(1, 9, 17, -1, 8, 24), {1, 2, 3});
  try {
    // Brightness 60 is off neutral, as neutral settings could hand back the source without any
    // conversion.
    g_converter.convertImage(odd.get(), true, 60);
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(eNotImplementedYet, e.code());
  }
  OdRasterImageImplPtr src = image(1, 1, 24, 1, kRgb, {1, 2, 3});
  try {
    // The other settings are all neutral, so the flag alone has to raise the error, ahead of the
    // shortcut that returns the source.
    g_converter.convertImage(src.get(), true, 50, 50, 0, 0, false, false, true);
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(eNotImplementedYet, e.code());
  }
}

TEST(RasterProcessor, PaletteImages)
{
  // Four colours (blue, green, red, reserved): black, red, green, white.
  const OdUInt8 palette[16] = {0, 0, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 255, 255, 0};
  // Three 4-bit pixels: 1, 2, 3.
  OdRasterImageImplPtr src = image(3, 1, 4, 1, Format(), {0x12, 0x30});
  src->setPalette(palette, 16, 4);
  EXPECT_EQ(0x0000FFu, src->color(1));  // red in the low byte
  EXPECT_THROW(src->color(4), OdError);

  // To BGRA: depth 32, a row of 4 x width bytes rounded to the alignment.
  OdRasterImageImplPtr bgra = image(3, 1, 4, 8, kBgra, {0, 0, 0, 0, 0, 0, 0, 0});
  OdGiRasterImagePtr out = g_converter.convertImage(src.get(), true, 50, 50, 0, 0, false, false, false, bgra.get());
  EXPECT_EQ(32u, out->colorDepth());
  EXPECT_EQ(16u, out->scanLineSize());
  std::vector<OdUInt8> rows = rowsOf(out.get());
  EXPECT_EQ((std::vector<OdUInt8>{0, 0, 255, 255, 0, 255, 0, 255, 255, 255, 255, 255, 0, 0, 0, 0}), rows);

  // Kept palette with brightness: the indices stay, the palette entries change.
  out = g_converter.convertImage(src.get(), false, 25);
  EXPECT_EQ(4u, out->numColors());
  EXPECT_EQ(rowsOf(src.get()), rowsOf(out.get()));
  EXPECT_EQ(0x0000FFu, out->color(1));  // 255 stays
  EXPECT_EQ(0xFFFFFFu, out->color(3));

  // Into another palette: each pixel takes the nearest entry.
  const OdUInt8 two[8] = {0, 0, 0, 0, 255, 255, 255, 0};
  OdRasterImageImplPtr mono = image(3, 1, 1, 1, Format(), {0});
  mono->setPalette(two, 8, 2);
  // The last pixel (200, 0, 0) is 200 away from black but about 365 from white, so it takes entry
  // 0.
  OdRasterImageImplPtr rgb = image(3, 1, 24, 1, kRgb, {10, 10, 10, 250, 240, 250, 200, 0, 0});
  out = g_converter.convertImage(rgb.get(), false, 50, 50, 0, 0, false, false, false, mono.get());
  EXPECT_EQ(1u, out->colorDepth());
  EXPECT_EQ(2u, out->numColors());
  EXPECT_EQ((std::vector<OdUInt8>{0x40}), rowsOf(out.get()));  // 0, 1, 0 from the top bit

  // A palette index past the palette.
  OdRasterImageImplPtr bad = image(1, 1, 4, 1, Format(), {0xF0});
  bad->setPalette(palette, 16, 4);
  // The pixel's index is 15 and the palette has four entries, so the conversion has to throw and
  // not read past them.
  EXPECT_THROW(g_converter.convertImage(bad.get(), true, 50, 50, 0, 0, false, false, false, bgra.get()), OdError);
}

TEST(RasterProcessor, MirrorsAndResamples)
{
  OdRasterImageImplPtr src = image(3, 2, 24, 1, kRgb, {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6});
  // The first of the two mirror flags reverses the pixels within each row; the second, used below,
  // reverses the order of the rows.
  OdGiRasterImagePtr out = g_converter.convertImage(src.get(), true, 50, 50, 0, 0, true, false);
  EXPECT_EQ((std::vector<OdUInt8>{3, 3, 3, 2, 2, 2, 1, 1, 1, 6, 6, 6, 5, 5, 5, 4, 4, 4}), rowsOf(out.get()));
  out = g_converter.convertImage(src.get(), true, 50, 50, 0, 0, false, true);
  EXPECT_EQ((std::vector<OdUInt8>{4, 4, 4, 5, 5, 5, 6, 6, 6, 1, 1, 1, 2, 2, 2, 3, 3, 3}), rowsOf(out.get()));
  // Twice the size: nearest neighbour.
  OdRasterImageImplPtr big = image(6, 1, 24, 1, kRgb, std::vector<OdUInt8>(18));
  out = g_converter.convertImage(src.get(), true, 50, 50, 0, 0, false, false, false, big.get());
  EXPECT_EQ((std::vector<OdUInt8>{1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3}), rowsOf(out.get()));
}

TEST(RasterProcessor, CopiesShareBuffersUntilWritten)
{
  OdRasterImageImplPtr src = image(1, 1, 24, 1, kRgb, {1, 2, 3});
  src->setImageSource(3);
  OdRxObjectPtr cloned = src->clone();
  OdRasterImageImplPtr copy(dynamic_cast<OdRasterImageImpl*>(cloned.get()));
  ASSERT_FALSE(copy.isNull());
  // The same address shows that clone copies no pixels. Asking the copy for writable pixels gives
  // it a buffer of its own first, so the 9 never reaches the source.
  EXPECT_EQ(src->scanLinesAddress(), copy->scanLinesAddress());
  copy->mutablePixels()[0] = 9;
  EXPECT_EQ(1, src->scanLinesAddress()[0]);
  EXPECT_EQ(3, copy->imageSource());
  OdRasterImageImplPtr other = OdRasterImageImpl::createObject();
  other->copyFrom(src.get());
  EXPECT_EQ((std::vector<OdUInt8>{1, 2, 3}), rowsOf(other.get()));
  EXPECT_EQ(3, other->imageSource());
  // The image has a single row, so a read starting at row 1 is out of range.
  EXPECT_THROW(src->scanLines(nullptr, 1, 1), OdError);
}

namespace
{
// The null pair marks the end, as the table is handed over without a length.
const OdStaticModuleEntry kRasterModules[] = {
    {OD_T("RasterProcessor"), odRasterProcessorModuleEntry},
    {nullptr, nullptr},
};
}

TEST(RasterProcessor, TheModuleAttachesTheConverterToImages)
{
  OdStaticRxObject<TestSystemServices> services;
  // The table has to be in place before the runtime starts, so that the start can find the module.
  odRuntimeSetStaticModules(kRasterModules);
  ASSERT_TRUE(odRuntimeStart(&services));
  {
    // The inner block makes the smart pointers let go of the images and the converter before the
    // runtime stops.
    OdRasterImageImplPtr src = image(1, 1, 24, 1, kRgb, {200, 100, 0});
    OdGiRasterImagePtr out = odConvertRasterImage(src.get(), true, 25);
    EXPECT_EQ((std::vector<OdUInt8>{100, 0, 0}), rowsOf(out.get()));
    OdRasterConvertPEPtr pe = OdRasterConvertPE::castFrom(src.get());
    ASSERT_FALSE(pe.isNull());
    EXPECT_EQ(OdRasterConvertPEImpl::desc(), pe->isA());
    pe->setAdjustmentMode(1);
    EXPECT_EQ(1, g_converter.adjustmentMode());  // one mode for every converter
    out = odRasterProcessorConvert(src.get(), true, 75, 50, 0, 0);
    // By the linear rule 200 is clamped to 255, 100 gives 163 and 0 gives 63; mode 0 would give
    // 254 for the first.
    EXPECT_EQ((std::vector<OdUInt8>{255, 163, 63}), rowsOf(out.get()));
    // The mode would outlast this converter and change the results of any later test that expects
    // mode 0.
    pe->setAdjustmentMode(0);
  }
  odRuntimeStop();
  odRuntimeSetStaticModules(nullptr);
  // The class description is gone once the runtime has stopped, so nothing may use it after that.
  EXPECT_EQ(nullptr, OdRasterConvertPEImpl::desc());
}
