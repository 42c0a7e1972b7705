// Tests of the raster image description, the BGRA32 images, the forwarding wrapper and the bitonal
// transformer.
#include <gtest/gtest.h>
#include "tests/runtime/raster/RasterClassesScope.h"
#include <vector>
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/raster/OdGiBitonalRasterTransformer.h"
#include "runtime/raster/OdGiRasterImageBGRA32Copy.h"
#include "runtime/raster/OdGiRasterImageDesc.h"

namespace raster_desc_test
{
class RasterDescriptions : public ::testing::Test
{
protected:
  RasterClassesScope m_classes;
};

TEST_F(RasterDescriptions, ADescriptionCountsAndDecodesItsPaletteAndHasNoRows)
{
  OdGiRasterImageDescPtr desc = OdGiRasterImageDesc::createObject(10, 20, OdGiRasterImage::kNone, 3.0, 4.0);
  // 1024 bytes make 256 entries of four bytes, all zero to begin with. Entry 7 starts at byte 28.
  std::vector<OdUInt8> palette(1024);
  palette[4 * 7 + 0] = 0x11;   // blue of entry 7 in a blue-green-red-alpha layout
  palette[4 * 7 + 1] = 0x22;
  palette[4 * 7 + 2] = 0x33;
  palette[4 * 7 + 3] = 0x44;
  desc->setPalette(1024, palette.data());
  // The palette is given in bytes, so its entry count depends on the pixel format. It is 0 until
  // bitsPerPixel is set, then 1024 * 8 / 32 = 256.
  EXPECT_EQ(0u, desc->numColors());   // no bits per pixel yet
  // This is a reference into the description, so the assignments below change how the palette
  // already stored is counted and decoded.
  OdGiRasterImage::PixelFormatInfo& f = desc->pixelFormatRef();
  f.bitsPerPixel = 32;
  f.blueOffset = 0;
  f.numBlueBits = 8;
  f.greenOffset = 8;
  f.numGreenBits = 8;
  f.redOffset = 16;
  f.numRedBits = 8;
  f.alphaOffset = 24;
  f.numAlphaBits = 8;
  EXPECT_EQ(256u, desc->numColors());
  // The offsets pick the channels from the four bytes and color() packs them as alpha, blue,
  // green, red from the top byte down: 0x44, 0x11, 0x22, 0x33.
  EXPECT_EQ(0x44112233u, desc->color(7));
  EXPECT_EQ(0u, desc->color(4000));   // past the palette
  double x = 0, y = 0;
  desc->defaultResolution(x, y);
  EXPECT_EQ(3.0, x);
  EXPECT_EQ(4.0, y);
  EXPECT_EQ(0u, desc->scanLineSize());
  OdUInt8 row[4];
  // A description holds no pixels: its row size is 0, and asking for rows throws instead of
  // leaving the buffer unfilled.
  EXPECT_THROW(desc->scanLines(row, 0, 1), OdError);
  EXPECT_EQ(3u, desc->supportedParameters());
  desc->setImageSource(5);
  OdRxObjectPtr copy = desc->clone();
  const OdGiRasterImageDesc* d = static_cast<const OdGiRasterImageDesc*>(copy.get());
  EXPECT_EQ(5, d->imageSource());
  EXPECT_EQ(0x44112233u, d->color(7));   // the palette is shared
}

TEST_F(RasterDescriptions, BGRA32ImagesViewOrCopyTheirPixels)
{
  std::vector<OdUInt32> pixels(3 * 5);
  // Each pixel holds its own index, so a value read back tells which row and column it came from.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = OdUInt32(i);
  OdGiImageBGRA32 block{pixels.data(), 3, 5};
  OdGiRasterImageBGRA32Ptr view = OdGiRasterImageBGRA32::createObject(&block);
  EXPECT_EQ(12u, view->scanLineSize());
  EXPECT_EQ(4u, view->scanLinesAlignment());
  EXPECT_EQ(2, view->transparencyMode());
  std::vector<OdUInt32> three(9, 0xFFFFFFFFu);
  // Reads three rows from row 2. With three pixels a row that is pixels 6 to 14, which fills the
  // nine-element buffer exactly.
  view->scanLines(reinterpret_cast<OdUInt8*>(three.data()), 2, 3);
  EXPECT_EQ(6u, three[0]);
  EXPECT_EQ(14u, three[8]);
  view->setImageSource(3);
  // The setter has no effect on this image; its source stays 11 whatever is passed.
  EXPECT_EQ(11, view->imageSource());
  // The view hands out the caller's own memory, so the pixel vector has to outlive it.
  EXPECT_EQ(reinterpret_cast<const OdUInt8*>(pixels.data()), view->scanLinesAddress());
  OdSmartPtr<OdGiRasterImageBGRA32Copy> own = OdGiRasterImageBGRA32Copy::createObject(&block, 1);
  // Changing the source after the copy was made separates the two classes: the copy must still
  // read 0 for the first pixel and must have another address.
  pixels[0] = 99;
  EXPECT_NE(reinterpret_cast<const OdUInt8*>(pixels.data()), own->scanLinesAddress());
  EXPECT_EQ(0u, reinterpret_cast<const OdUInt32*>(own->scanLinesAddress())[0]);
  EXPECT_EQ(1, own->transparencyMode());
}

// A two-colour image: white entry 0, black entry 1.
class TwoColours : public OdGiRasterImage
{
public:
  OdUInt32 pixelWidth() const override { return 8; }
  OdUInt32 pixelHeight() const override { return 1; }
  OdUInt32 colorDepth() const override { return 1; }
  OdUInt32 numColors() const override { return m_colors; }
  OdUInt32 color(OdUInt32 i) const override { return i == 0 ? 0xFFFFFFu : 0x000000u; }
  OdUInt32 paletteDataSize() const override { return 8; }
  // Writes nothing, so the palette bytes checked in the transformer test can only come from the
  // transformer.
  void paletteData(OdUInt8*) const override {}
  // One byte is the whole image: eight pixels of one bit in a single row. The row arguments are
  // ignored.
  void scanLines(OdUInt8* bytes, OdUInt32, OdUInt32) const override { bytes[0] = 0x0F; }
  const OdUInt8* scanLinesAddress() const override { return nullptr; }
  PixelFormatInfo pixelFormat() const override { return PixelFormatInfo(); }
  OdUInt32 scanLinesAlignment() const override { return 4; }
  // Can be changed so that a test can turn this into an image that is no longer bitonal.
  OdUInt32 m_colors = 2;
};

TEST_F(RasterDescriptions, TheBitonalTransformerPutsTheForegroundOnTheDarkerEntry)
{
  OdSmartPtr<TwoColours> image = OdRxObjectImpl<TwoColours>::createObject();
  OdSmartPtr<OdGiBitonalRasterTransformer> t = OdRxObjectImpl<OdGiBitonalRasterTransformer>::createObject();
  // Colours here have red in the low byte and blue in the third, the reverse of the palette's byte
  // order.
  const OdUInt32 red = 0x0000FF, blue = 0xFF0000;
  t->setOriginal(image.get(), red, blue, false);
  EXPECT_EQ(-1, t->transparentColorIndex());
  EXPECT_EQ(red, t->color(1));    // entry 1 (black) is the darker one
  EXPECT_EQ(blue, t->color(0));
  OdUInt8 palette[8];
  t->paletteData(palette);
  // Entry 1 starts at byte 4 and its red is two bytes further on. The foreground 0x0000FF thus
  // gives 0xFF at byte 6 and 0 for blue at byte 4.
  EXPECT_EQ(0xFF, palette[4 + 2]);   // entry 1: blue, green, red, alpha
  EXPECT_EQ(0, palette[4 + 0]);
  t->setOriginal(image.get(), red, blue, true);
  // The last argument makes the background entry transparent. That is entry 0 here, since the
  // foreground went to the darker entry 1; with false the index is -1.
  EXPECT_EQ(0, t->transparentColorIndex());
  OdUInt8 row = 0;
  t->scanLines(&row, 0, 1);
  EXPECT_EQ(0x0F, row);   // the original's rows
  EXPECT_EQ(8u, t->pixelWidth());
  // The check is made when the original is set, so a third colour is refused there and not at the
  // first read.
  image->m_colors = 3;
  EXPECT_THROW(t->setOriginal(image.get(), red, blue, false), OdError);
}

// TwoColours derives from OdGiRasterImage and not from the parameter class, so the wrapper has
// nowhere to pass the two settings. It drops them without an error and keeps reporting -1, while
// plain queries such as numColors still reach the image.
TEST_F(RasterDescriptions, AWrapperOverAnImageWithoutParametersReportsNoneAndIgnoresThem)
{
  OdSmartPtr<TwoColours> image = OdRxObjectImpl<TwoColours>::createObject();
  OdGiRasterImageWrapperPtr w = OdRxObjectImpl<OdGiRasterImageWrapper>::createObject();
  w->setOriginal(image.get());
  EXPECT_EQ(0u, w->supportedParameters());
  w->setImageSource(3);
  w->setTransparencyMode(3);
  EXPECT_EQ(-1, w->imageSource());
  EXPECT_EQ(-1, w->transparencyMode());
  EXPECT_EQ(2u, w->numColors());
}
}  // namespace raster_desc_test
