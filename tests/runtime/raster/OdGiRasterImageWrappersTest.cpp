// Tests of the raster image wrappers: crops with their clamping and bit shifts, direct rows,
// image-source and transparency-mode changes, and clones.
#include <gtest/gtest.h>
#include "tests/runtime/raster/RasterClassesScope.h"
#include <vector>
#include "runtime/OdRxObjectImpl.h"
#include "runtime/raster/OdGiRasterImageCropWrapper.h"
#include "runtime/raster/OdGiRasterImageParam.h"

namespace raster_wrappers_test
{
// An image with rows in memory; it takes the parameters named in `settable`.
class RowImage : public OdGiRasterImageParam
{
public:
  OdUInt32 width = 4, height = 3, depth = 8, alignment = 1;
  std::vector<OdUInt8> rows;
  // Decides what supportedParameters() reports and nothing else: the two setters store their value
  // in any case. Callers are expected to ask first.
  OdUInt32 settable = 0;
  int source = -1, mode = -1;
  // Mutable because clone() is const and still has to count its calls.
  mutable int clones = 0;
  // Byte i gets i modulo 256, so a value read through a crop shows its position. Call it after the
  // size, depth and alignment are set, since the buffer length comes from scanLineSize().
  void fillCounting()
  {
    rows.resize(size_t(scanLineSize()) * height);
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = OdUInt8(i);
  }
  OdUInt32 pixelWidth() const override { return width; }
  OdUInt32 pixelHeight() const override { return height; }
  OdUInt32 colorDepth() const override { return depth; }
  OdUInt32 numColors() const override { return 0; }
  OdUInt32 color(OdUInt32) const override { return 0; }
  OdUInt32 paletteDataSize() const override { return 0; }
  void paletteData(OdUInt8*) const override {}
  // The rows asked for must lie inside the image, because the copy goes straight from the vector
  // without clamping. A wrapper has to clamp first.
  void scanLines(OdUInt8* bytes, OdUInt32 first, OdUInt32 n) const override
  {
    std::copy(rows.begin() + first * scanLineSize(), rows.begin() + (first + n) * scanLineSize(), bytes);
  }
  const OdUInt8* scanLinesAddress() const override { return rows.data(); }
  PixelFormatInfo pixelFormat() const override { return PixelFormatInfo(); }
  OdUInt32 scanLinesAlignment() const override { return alignment; }
  int imageSource() const override { return source; }
  int transparencyMode() const override { return mode; }
  OdUInt32 supportedParameters() const override { return settable; }
  void setImageSource(int s) override { source = s; }
  void setTransparencyMode(int m) override { mode = m; }
  // Copies the geometry and the pixels into a separate object. The parameters and the clone
  // counter start at their defaults in the copy.
  OdRxObjectPtr clone() const override
  {
    ++clones;
    OdSmartPtr<RowImage> copy = OdRxObjectImpl<RowImage>::createObject();
    copy->width = width;
    copy->height = height;
    copy->depth = depth;
    copy->alignment = alignment;
    copy->rows = rows;
    return OdRxObjectPtr(copy.get());
  }
};

class RasterWrappers : public ::testing::Test
{
protected:
  RasterClassesScope m_classes;
};

TEST_F(RasterWrappers, ACropIsClampedToTheImageAndAnEmptyOneReadsNothing)
{
  OdSmartPtr<RowImage> image = OdRxObjectImpl<RowImage>::createObject();
  image->width = 100;
  image->height = 50;
  image->fillCounting();
  // Columns 90 to 119 are asked for but the image ends at 100, so the width becomes 10. The height
  // of 20 fits and is kept.
  OdGiRasterImagePtr part = image->crop(90, 0, 30, 20);
  EXPECT_EQ(10u, part->pixelWidth());
  EXPECT_EQ(20u, part->pixelHeight());
  // A start beyond the image is pulled back to its edge, 100 and 50, which leaves no pixels. The
  // crop is still a valid object, not null.
  OdGiRasterImagePtr beyond = image->crop(120, 60, 30, 20);
  const OdGiRasterImageCropWrapper* wrapper = static_cast<const OdGiRasterImageCropWrapper*>(beyond.get());
  EXPECT_EQ(100u, wrapper->cropX());
  EXPECT_EQ(50u, wrapper->cropY());
  EXPECT_EQ(0u, beyond->pixelWidth());
  // The sevens are markers: an empty crop must leave the caller's buffer as it was, even when one
  // row is requested.
  OdUInt8 untouched[4] = {7, 7, 7, 7};
  beyond->scanLines(untouched, 0, 1);
  EXPECT_EQ(7, untouched[0]);
  // Rows and pixels of an 8-bit crop come from the right place.
  OdGiRasterImagePtr inner = image->crop(5, 2, 3, 2);
  OdUInt8 out[6] = {};
  inner->scanLines(out, 0, 2);
  EXPECT_EQ(OdUInt8(2 * 100 + 5), out[0]);
  // The crop packs its rows without the image's stride, so out[5] is the third pixel of its second
  // row. In the image that is row 3, column 7: 307, stored as 51.
  EXPECT_EQ(OdUInt8(3 * 100 + 7), out[5]);
}

TEST_F(RasterWrappers, ABitCropIsOneStreamMostSignificantBitFirst)
{
  OdSmartPtr<RowImage> image = OdRxObjectImpl<RowImage>::createObject();
  image->width = 16;
  image->height = 1;
  image->depth = 1;
  image->rows = {0xB5, 0x3C};   // 1011 0101 0011 1100
  // The crop starts inside a byte, so each output byte joins two source bytes. 0xB5 shifted left
  // by 3 gives 0xA8, and 0x3C shifted right by 5 adds 1, which makes 0xA9.
  OdGiRasterImagePtr part = image->crop(3, 0, 8, 1);
  ASSERT_EQ(1u, part->scanLineSize());
  OdUInt8 out = 0;
  part->scanLines(&out, 0, 1);
  EXPECT_EQ(0xA9, out);   // bits 3 to 10: 1010 1001, the last three from the second byte
}

// Direct access is possible only when the rectangle is the whole image. A narrower or shifted crop
// has other row starts than the stored rows, so it returns null and the caller has to use
// scanLines().
TEST_F(RasterWrappers, OnlyAWholeCropOffersTheImagesRows)
{
  OdSmartPtr<RowImage> image = OdRxObjectImpl<RowImage>::createObject();
  image->fillCounting();
  EXPECT_EQ(image->rows.data(), image->crop(0, 0, 4, 3)->scanLinesAddress());
  EXPECT_EQ(nullptr, image->crop(0, 0, 3, 3)->scanLinesAddress());
  EXPECT_EQ(nullptr, image->crop(1, 0, 4, 3)->scanLinesAddress());
}

TEST_F(RasterWrappers, ChangingTheImageSourceOrTransparencyMode)
{
  OdSmartPtr<RowImage> plain = OdRxObjectImpl<RowImage>::createObject();
  plain->source = 4;
  // Asking for the value the image already has returns the image itself, with no wrapper.
  EXPECT_EQ(plain.get(), plain->changeImageSource(4).get());
  // This image supports no parameters, so the new source lives in a wrapper. The image keeps 4,
  // and other holders of it see no change.
  OdGiRasterImagePtr wrapped = plain->changeImageSource(9);
  ASSERT_NE(plain.get(), wrapped.get());
  EXPECT_EQ(9, wrapped->imageSource());
  EXPECT_EQ(4, plain->source);
  EXPECT_EQ(plain->pixelWidth(), wrapped->pixelWidth());
  // The wrapper gives the parameter class as its own class, so code that tests or casts the type
  // sees an ordinary parameter image.
  EXPECT_EQ(OdGiRasterImageParam::desc(), wrapped->isA());
  OdSmartPtr<OdGiRasterImageParam> param = OdGiRasterImageParam::castFrom(wrapped.get());
  ASSERT_FALSE(param.isNull());
  EXPECT_EQ(OdUInt32(OdGiRasterImageParam::kImageSource), param->supportedParameters());
  // An image that takes the parameter is changed itself.
  OdSmartPtr<RowImage> settable = OdRxObjectImpl<RowImage>::createObject();
  settable->settable = OdGiRasterImageParam::kTransparencyMode;
  EXPECT_EQ(settable.get(), settable->changeTransparencyMode(2).get());
  EXPECT_EQ(2, settable->mode);
  // The image takes a transparency mode but not a source, so this change needs a wrapper. The
  // wrapper then offers its own parameter together with those of the image inside.
  OdGiRasterImagePtr moded = settable->changeImageSource(1);
  EXPECT_NE(settable.get(), moded.get());
  OdSmartPtr<OdGiRasterImageParam> both = OdGiRasterImageParam::castFrom(moded.get());
  EXPECT_EQ(OdUInt32(OdGiRasterImageParam::kImageSource | OdGiRasterImageParam::kTransparencyMode),
            both->supportedParameters());
  // Only the image source is held by the wrapper. A transparency mode set on it therefore changes
  // the original image, which anyone else holding that image will see.
  both->setTransparencyMode(3);   // passed to the wrapped image
  EXPECT_EQ(3, settable->mode);
}

TEST_F(RasterWrappers, ACloneOfACropClonesTheImageAndKeepsTheRectangle)
{
  OdSmartPtr<RowImage> image = OdRxObjectImpl<RowImage>::createObject();
  image->fillCounting();
  OdGiRasterImagePtr part = image->crop(1, 1, 2, 2);
  OdRxObjectPtr copy = part->clone();
  ASSERT_FALSE(copy.isNull());
  // The counter is on the original image, so 1 means that cloning the crop cloned the wrapped
  // image exactly once.
  EXPECT_EQ(1, image->clones);
  const OdGiRasterImageCropWrapper* cropCopy = static_cast<const OdGiRasterImageCropWrapper*>(copy.get());
  EXPECT_EQ(1u, cropCopy->cropX());
  EXPECT_EQ(1u, cropCopy->cropY());
  EXPECT_EQ(2u, cropCopy->pixelWidth());
  // The copied crop refers to the cloned image, so the two crops do not share pixels. The
  // rectangle is carried over unchanged.
  EXPECT_NE(static_cast<const OdGiRasterImage*>(image.get()), cropCopy->wrappedImage());
}
}  // namespace raster_wrappers_test
