// Raster image defaults, row sizes and the conversion without an extension.
#include <gtest/gtest.h>

#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/raster/OdGiRasterImageParam.h"
#include "runtime/raster/OdRasterConvertPE.h"
#include "tests/runtime/raster/TestBitmap.h"

using Bitmap = TestBitmap;

TEST(OdGiRasterImage, Defaults)
{
  OdRxObjectImpl<Bitmap> image;
  EXPECT_EQ(12u, image.scanLineSize());
  image.alignment = 1;
  // A row has nine bytes of pixels. Alignment 4 rounds that up to 12, and alignment 1 leaves it at
  // 9.
  EXPECT_EQ(9u, image.scanLineSize());
  image.width = 10;
  image.depth = 1;
  // Ten one-bit pixels need two bytes, as a partly used byte counts in full.
  EXPECT_EQ(2u, image.scanLineSize());
  EXPECT_EQ(-1, image.transparentColorIndex());
  EXPECT_EQ(-1, image.imageSource());
  EXPECT_EQ(-1, image.transparencyMode());
  // Starting from 5 shows that the call writes 0 to both values even when it returns kNone.
  double x = 5, y = 5;
  EXPECT_EQ(OdGiRasterImage::kNone, image.defaultResolution(x, y));
  EXPECT_EQ(0.0, x);
  EXPECT_EQ(0.0, y);
}

TEST(OdGiRasterImage, BitmapRowSize)
{
  EXPECT_EQ(4u, odBitmapRowSize(1, 1));
  EXPECT_EQ(8u, odBitmapRowSize(33, 1));
  // Ten pixels of 24 bits take 30 bytes, rounded up to a multiple of four. Likewise 33 single bits
  // need a second group of four bytes.
  EXPECT_EQ(32u, odBitmapRowSize(10, 24));
  EXPECT_EQ(0u, odBitmapRowSize(0, 24));
  EXPECT_EQ(4u, odBitmapRowSize(1, 32));
}

TEST(OdGiRasterImage, ConversionWithoutExtensionIsNotThatKindOfClass)
{
  OdGiRasterImage::rxInit();
  OdRasterConvertPE::rxInit();
  OdRxObjectImpl<Bitmap> image;
  try {
    odConvertRasterImage(&image, false);
    // Reached only when the conversion did not throw; without it a missing exception would pass
    // unnoticed.
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(eNotThatKindOfClass, e.code());
  }
  EXPECT_THROW(odConvertRasterImage(nullptr, false), OdError);
  OdRasterConvertPE::rxUninit();
  OdGiRasterImage::rxUninit();
}
