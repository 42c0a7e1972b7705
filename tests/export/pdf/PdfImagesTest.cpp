/*
 * Turns raster images into PDF image objects and checks the dictionary and the decoded samples.
 * Files are first read into a raster image, or one is built in memory; an image object is then
 * created in the shared resources and filled from the raster. The tests cover masks made from
 * alpha or from a palette, colour adjustments, and the refusal of unusable files and rasters. The
 * adjustment mode of the raster processor is shared state that outlives a test, so the test that
 * changes it has to put it back.
 */
#include "export/pdf/PdfImages.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include "export/pdf/PdfRasterFile.h"
#include "graphics/rasterprocessor/OdRasterProcessor.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/OdError.h"
#include "tests/export/PdfTestSupport.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/graphics/TestRasterImage.h"

using namespace RI_ZAZ;

namespace pdftest {

// A 4 x 2 PNG with alpha: the left half opaque red, the right half transparent.
std::string writePngWithAlpha()
{
  unsigned char pixels[2][4][4];
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      pixels[y][x][0] = 255, pixels[y][x][1] = 0, pixels[y][x][2] = 0;
      pixels[y][x][3] = x < 2 ? 255 : 0;
    }
  png_image png;
  // libpng's simplified interface requires the structure to be zeroed and its version set before
  // the first call.
  memset(&png, 0, sizeof(png));
  png.version = PNG_IMAGE_VERSION;
  png.width = 4;
  png.height = 2;
  png.format = PNG_FORMAT_RGBA;
  // Creates an empty file to get a path; the PNG writer then overwrites it.
  const std::string path = writeTempFile("alpha.png", "");
  // 16 is the row stride: 4 pixels of 4 bytes. The 0 before the pixels asks for no conversion to 8
  // bits, as the samples have that depth already.
  png_image_write_to_file(&png, path.c_str(), 0, pixels, 16, nullptr);
  return path;
}

// A 16 x 8 grey-blue JPEG.
std::string writeJpeg()
{
  const std::string path = writeTempFile("photo.jpg", "");
  FILE* file = fopen(path.c_str(), "wb");
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  // The error handler has to be in place before the compressor is created, since creation can
  // already report errors.
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = 16;
  info.image_height = 8;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // Derives its settings from the input colour space, which must therefore be set first.
  jpeg_set_defaults(&info);
  jpeg_start_compress(&info, TRUE);
  unsigned char row[16 * 3];
  // One row serves all eight scanlines, so the picture is a single flat colour.
  for (int x = 0; x < 16; ++x) row[3 * x] = 60, row[3 * x + 1] = 90, row[3 * x + 2] = 200;
  // The library advances next_scanline with each row written, which ends the loop.
  while (info.next_scanline < 8) {
    JSAMPROW rows[1] = {row};
    jpeg_write_scanlines(&info, rows, 1);
  }
  // Writes out what is still buffered, so it has to come before the file is closed. Destroying the
  // compressor does not close the file.
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  fclose(file);
  return path;
}

}  // namespace pdftest

TEST(PdfImages, PngWithAlphaGetsAStencilMask)
{
  PDFDocument doc;
  pdftest::buildSkeleton(doc, {{200, 200}});
  OdGiRasterImagePtr png;
  ASSERT_EQ(pdfReadRasterFile(pdftest::writePngWithAlpha().c_str(), png), eOk);
  ASSERT_EQ(png->pixelWidth(), 4u);
  EXPECT_EQ(png->colorDepth(), 32u);
  PDFImagePtr image = createImageXObject(doc.sharedResources(), false);
  // 50, 50 and 0 are the neutral brightness, contrast and fade. The entity colour follows, then
  // the document and the background colour; colours hold red in the lowest byte, so 0xFF is red.
  writeImage(png.get(), image.get(), false, 50, 50, 0, 0xFF, doc, 0xFFFFFF);
  const std::string dict = pdftest::directBytes(image->dictionary().get());
  EXPECT_EQ(dict.find("<<\r\n/Type /XObject\r\n/Length 0\r\n/Subtype /Image\r\n/Filter /FlateDecode\r\n/Name /IM0\r\n"
                      "/Height 2\r\n/Width 4\r\n/ColorSpace /DeviceRGB\r\n/BitsPerComponent 8\r\n/Mask "),
            0u) << dict;
  // The length is given explicitly because the expected samples contain zero bytes, which would
  // otherwise end the string. The same holds for the other binary strings here.
  EXPECT_EQ(pdftest::streamData(image.get()).substr(0, 3), std::string("\xFF\0\0", 3));
  // Mask may be a stencil image, as here, or an array of colour key ranges, as for a palette
  // image. The kind check on the next line is what makes this cast valid.
  PDFImage* mask = static_cast<PDFImage*>(image->dictionary()->findItem("Mask"));
  ASSERT_TRUE(mask && mask->isKindOf(kPDFImage));
  const std::string maskDict = pdftest::directBytes(mask->dictionary().get());
  EXPECT_NE(maskDict.find("/ImageMask true\r\n/BitsPerComponent 1\r\n/Decode [0.00 1.00 ]\r\n/Height 2\r\n/Width 4"),
            std::string::npos) << maskDict;
  EXPECT_FALSE(mask->dictionary()->hasItem("Name"));
  // Bits are set where alpha is 255 (left out by Decode [0 1]).
  EXPECT_EQ(pdftest::streamData(mask), std::string("\xC0\xC0", 2));
  // The next image is IM1: the mask took no name.
  EXPECT_EQ(pdftest::directBytes(createImageXObject(doc.sharedResources(), false)->dictionary()->findItem("Name")), "/IM1");
  // As an image file, alpha 255 is opaque: the same bits, painted by Decode [1 0].
  PDFImagePtr file = createImageXObject(doc.sharedResources(), false);
  // The last argument marks the source as an image file. It leaves the mask bits alone and turns
  // round only the Decode array.
  writeImage(png.get(), file.get(), false, 50, 50, 0, 0xFF, doc, 0xFFFFFF, true);
  PDFImage* fileMask = static_cast<PDFImage*>(file->dictionary()->findItem("Mask"));
  ASSERT_TRUE(fileMask && fileMask->isKindOf(kPDFImage));
  EXPECT_NE(pdftest::directBytes(fileMask->dictionary().get()).find("/BitsPerComponent 1\r\n/Decode [1.00 0.00 ]\r\n/Height 2"),
            std::string::npos);
  // A row of 4 pixels takes one padded byte: the opaque left half gives 1100 0000, which is 0xC0,
  // once for each of the two rows.
  EXPECT_EQ(pdftest::streamData(fileMask), std::string("\xC0\xC0", 2));
}

TEST(PdfImages, JpegBecomesDeviceRgb)
{
  PDFDocument doc;
  pdftest::buildSkeleton(doc, {{200, 200}});
  OdGiRasterImagePtr jpeg;
  ASSERT_EQ(pdfReadRasterFile(pdftest::writeJpeg().c_str(), jpeg), eOk);
  PDFImagePtr image = createImageXObject(doc.sharedResources(), false);
  writeImage(jpeg.get(), image.get(), false, 50, 50, 0, 0, doc, 0xFFFFFF);
  // JPEG has no alpha channel, so there is nothing to make a mask from.
  EXPECT_FALSE(image->dictionary()->hasItem("Mask"));
  const std::string data = pdftest::streamData(image.get());
  ASSERT_EQ(data.size(), 16u * 8u * 3u);
  // The third byte is the blue of the first pixel. JPEG is lossy, hence the tolerance, and the
  // cast is needed because a signed char would show 200 as -56.
  EXPECT_NEAR(OdUInt8(data[2]), 200, 8);
}

TEST(PdfImages, PaletteImageTakesTheEntityColour)
{
  PDFDocument doc;
  pdftest::buildSkeleton(doc, {{200, 200}});
  // The highest bit is the leftmost pixel: 0x80 gives the row 1 0 and 0x40 the row 0 1.
  const OdUInt8 rows[2] = {0x80, 0x40};  // 2 x 2, one bit per pixel
  const OdUInt32 palette[2] = {0x000000, 0xFFFFFF};
  OdGiRasterImagePtr bits = pdfMemoryRasterImage(2, 2, 1, false, rows, palette, 2);
  PDFImagePtr image = createImageXObject(doc.sharedResources(), false);
  writeImage(bits.get(), image.get(), true, 50, 50, 0, 0x0000FF, doc, 0xFFFFFF);
  // The single bits are widened to one index byte per pixel, with the indices unchanged.
  EXPECT_EQ(pdftest::streamData(image.get()), std::string("\x01\x00\x00\x01", 4));
  ASSERT_TRUE(image->dictionary()->findItem("Mask"));
  EXPECT_TRUE(image->dictionary()->findItem("Mask")->isIndirect());
  // A colour key range from 1 to 1: pixels of index 1, the background, are not painted.
  EXPECT_EQ(pdftest::directBytes(image->dictionary()->findItem("Mask")), "[1 1 ]");
  PDFIndexedRGBColorSpace* space = static_cast<PDFIndexedRGBColorSpace*>(image->dictionary()->findItem("ColorSpace"));
  ASSERT_TRUE(space && space->isKindOf(kPDFIndexedRGBColorSpace));
  // Black, entry 0, is replaced by the entity colour, here red, and white, entry 1, by the
  // background colour.
  EXPECT_EQ(pdftest::streamData(space->rgbLookup()), std::string("\xFF\x00\x00\xFF\xFF\xFF", 6));
  space->updateHighestIndex();
  EXPECT_EQ(static_cast<PDFInteger*>(space->highestIndex())->value(), 1);
  image->dictionary()->removeItem("Mask");
  // Transparency off: no Mask.
  PDFImagePtr opaque = createImageXObject(doc.sharedResources(), false);
  writeImage(bits.get(), opaque.get(), false, 50, 50, 0, 0x0000FF, doc, 0xFFFFFF);
  EXPECT_FALSE(opaque->dictionary()->hasItem("Mask"));
}

// Only a regular file is read: a FIFO without a writer, a device, a folder and a file above the
// size cap answer "not found" at once (the missing-image frame), without waiting on the path.
TEST(PdfImages, OnlyRegularFilesOfBoundedSizeAreRead)
{
  const std::string dir = pdftest::writeTempFile("probe", "");
  const std::string fifo = dir + ".fifo";
  // A FIFO left by an earlier run would make mkfifo fail.
  unlink(fifo.c_str());
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  // A writer that comes late: a read that waited on the FIFO would get its end of file and answer
  // "no image file" instead.
  std::thread late([&] {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    // Opening without blocking fails at once when nobody reads the FIFO. That is the expected
    // case, and it keeps this thread from hanging in its turn.
    const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) close(fd);
  });
  OdGiRasterImagePtr image;
  // EXPECT rather than ASSERT: returning here would destroy a thread that has not been joined,
  // which ends the whole process.
  EXPECT_EQ(pdfReadRasterFile(fifo.c_str(), image), eFileNotFound);
  late.join();
  unlink(fifo.c_str());
  EXPECT_EQ(pdfReadRasterFile("/dev/null", image), eFileNotFound);
  EXPECT_EQ(pdfReadRasterFile("/tmp", image), eFileNotFound);
  // The content starts with a true PNG signature, and undecodable content would answer
  // eInvalidInput, so eFileNotFound below can only come from the size.
  const std::string big = pdftest::writeTempFile("big.png", "\x89PNG\r\n\x1a\n");
  // One byte more than 256 MiB. Extending the file this way leaves a hole, so hardly any disk
  // space is used.
  ASSERT_EQ(0, truncate(big.c_str(), (off_t(256) << 20) + 1));
  EXPECT_EQ(pdfReadRasterFile(big.c_str(), image), eFileNotFound);
  unlink(big.c_str());
  EXPECT_FALSE(image);
  // A good file still reads after all the refusals, into the same pointer.
  EXPECT_EQ(pdfReadRasterFile(pdftest::writePngWithAlpha().c_str(), image), eOk);
}

TEST(PdfImages, BadInputIsRefused)
{
  OdGiRasterImagePtr image;
  // A path that leads to no file and a file that cannot be decoded have different results:
  // eFileNotFound here, eInvalidInput for the empty, foreign and cut files below.
  EXPECT_EQ(pdfReadRasterFile("/nonexistent/missing.png", image), eFileNotFound);
  EXPECT_EQ(pdfReadRasterFile(pdftest::writeTempFile("empty.png", "").c_str(), image), eInvalidInput);
  EXPECT_EQ(pdfReadRasterFile(pdftest::writeTempFile("text.jpg", "not an image").c_str(), image), eInvalidInput);
  // The 8 signature bytes and two zeros, cut off inside the first chunk's length. The count is
  // needed because of the zeros.
  EXPECT_EQ(pdfReadRasterFile(pdftest::writeTempFile("cut.png", std::string("\x89PNG\r\n\x1a\n\0\0", 10)).c_str(), image),
            eInvalidInput);
  // Only the start marker and the beginning of a segment. The decoder's error has to come back as
  // a result, whereas libjpeg's default handler would end the process.
  EXPECT_EQ(pdfReadRasterFile(pdftest::writeTempFile("cut.jpg", "\xFF\xD8\xFF\xE0").c_str(), image), eInvalidInput);
  EXPECT_FALSE(image);

  PDFDocument doc;
  pdftest::buildSkeleton(doc, {{200, 200}});
  PDFImagePtr xobject = createImageXObject(doc.sharedResources(), false);
  OdGiRasterImagePtr empty = pdfMemoryRasterImage(0, 0, 24, false, nullptr);
  // Caught by hand instead of with EXPECT_THROW, so that the error code can be checked too.
  // ADD_FAILURE is reached only when nothing was thrown.
  try {
    writeImage(empty.get(), xobject.get(), false, 50, 50, 0, 0, doc, 0);
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidInput);
  }
  const OdUInt8 rgb[3] = {1, 2, 3};
  try {
    // A raster of 24 bits per pixel is not accepted as a mask.
    writeMask(pdfMemoryRasterImage(1, 1, 24, false, rgb).get(), xobject.get());
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidInput);
  }
  // Without alpha the answer is a null pointer, not an error.
  EXPECT_FALSE(makeAlphaMask(pdfMemoryRasterImage(1, 1, 24, false, rgb).get()));
}

namespace {
// 24-bit rows under a format that names a 32-bit frame with alpha, as a device's cut-out of its
// frame may describe itself.
class Rgb24AsBgra32 : public TestRasterImage
{
public:
  // Changes only the description; the rows keep three bytes per pixel. Alpha at bit 24 would be a
  // fourth byte, which here belongs to the next pixel or lies past the last one, so trusting the
  // format would read wrong data.
  PixelFormatInfo pixelFormat() const override
  {
    PixelFormatInfo f = TestRasterImage::pixelFormat();
    f.bitsPerPixel = 32, f.alphaOffset = 24, f.numAlphaBits = 8;
    return f;
  }
};
}  // namespace

TEST(PdfImages, TwentyFourBitRowsGetNoMaskWhateverFormatTheyName)
{
  PDFDocument doc;
  pdftest::buildSkeleton(doc, {{200, 200}});
  OdGiRasterImagePtr source = OdRxObjectImpl<Rgb24AsBgra32, OdGiRasterImage>::createObject();
  Rgb24AsBgra32* pixels = static_cast<Rgb24AsBgra32*>(source.get());
  pixels->fill([](OdUInt32 x, OdUInt32, OdUInt8* bgr) { bgr[0] = 10, bgr[1] = 20, bgr[2] = OdUInt8(100 + x); });
  EXPECT_FALSE(makeAlphaMask(source.get()));
  PDFImagePtr image = createImageXObject(doc.sharedResources(), false);
  writeImage(source.get(), image.get(), false, 50, 50, 0, 0, doc, 0xFFFFFF);
  EXPECT_FALSE(image->dictionary()->hasItem("Mask"));
  const std::string data = pdftest::streamData(image.get());
  ASSERT_EQ(data.size(), 2u * 2u * 3u);
  // The rows hold blue, green, red and the PDF samples the reverse: 10, 20, 100 becomes 64 14 0A,
  // and the next pixel's red is 101, or 65.
  EXPECT_EQ(std::string("\x64\x14\x0A\x65\x14\x0A", 6), data.substr(0, 6));  // red, green, blue
}

// Brightness, contrast and fade change every channel of direct colours and of palette entries
// (a two-colour image keeps the entity and background colours).
TEST(PdfImages, BrightnessContrastAndFadeChangeTheColours)
{
  const OdUInt8 values[4] = {0, 100, 200, 255};
  OdUInt8 rows[4 * 3];
  // Grey pixels: the three channels are equal, so one expected number per pixel is enough.
  for (int i = 0; i < 4; ++i) rows[3 * i] = rows[3 * i + 1] = rows[3 * i + 2] = values[i];
  const struct
  {
    const char* what;
    // Each case moves at most one of these away from the neutral 50, 50 and 0, so that the effects
    // are tested apart.
    int brightness, contrast, fade;
    // The colour that fading leads to: at fade 50 over white, 100 becomes (100 + 255) / 2 = 177.5,
    // rounded to 178; at fade 100 over black everything becomes 0.
    OdUInt32 background;
    // Results for the inputs 0, 100, 200 and 255 in that order. When brightening, 200 stops at
    // 254, so that only true white is 255.
    OdUInt8 expected[4];
  } cases[] = {
      {"neutral", 50, 50, 0, 0xFFFFFF, {0, 100, 200, 255}},
      {"darker: white stays", 25, 50, 0, 0xFFFFFF, {0, 0, 100, 255}},
      {"black", 0, 50, 0, 0xFFFFFF, {0, 0, 0, 0}},
      {"brighter: nothing else turns white", 75, 50, 0, 0xFFFFFF, {63, 163, 254, 255}},
      {"no contrast", 50, 0, 0, 0xFFFFFF, {127, 127, 127, 127}},
      {"less contrast: the ends stay", 50, 25, 0, 0xFFFFFF, {0, 127, 168, 255}},
      {"more contrast", 50, 75, 0, 0xFFFFFF, {0, 68, 231, 255}},
      {"half faded to white", 50, 50, 50, 0xFFFFFF, {128, 178, 228, 255}},
      {"faded to black", 50, 50, 100, 0x000000, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    PDFDocument doc;
    pdftest::buildSkeleton(doc, {{200, 200}});
    PDFImagePtr image = createImageXObject(doc.sharedResources(), false);
    writeImage(pdfMemoryRasterImage(4, 1, 24, false, rows).get(), image.get(), false, c.brightness, c.contrast,
               c.fade, 0, doc, c.background);
    const std::string data = pdftest::streamData(image.get());
    ASSERT_EQ(12u, data.size()) << c.what;
    for (int i = 0; i < 4; ++i)
      for (int k = 0; k < 3; ++k) EXPECT_EQ(int(c.expected[i]), int(OdUInt8(data[3 * i + k]))) << c.what << " value " << i;
  }
  // A palette image: its entries are adjusted, its indices kept.
  PDFDocument doc;
  pdftest::buildSkeleton(doc, {{200, 200}});
  const OdUInt8 indices[3] = {0, 1, 2};
  const OdUInt32 palette[3] = {0x0000C8, 0x00C800, 0xFFFFFF};  // red 200, green 200, white
  PDFImagePtr image = createImageXObject(doc.sharedResources(), false);
  writeImage(pdfMemoryRasterImage(3, 1, 8, false, indices, palette, 3).get(), image.get(), false, 25, 50, 0, 0, doc,
             0xFFFFFF);
  EXPECT_EQ(std::string("\x00\x01\x02", 3), pdftest::streamData(image.get()));
  PDFIndexedRGBColorSpace* space = static_cast<PDFIndexedRGBColorSpace*>(image->dictionary()->findItem("ColorSpace"));
  ASSERT_TRUE(space && space->isKindOf(kPDFIndexedRGBColorSpace));
  // Brightness 25 takes 200 to 100, or 0x64, and leaves 0 and white as they are, just as in the
  // "darker" case for direct colours.
  EXPECT_EQ(std::string("\x64\x00\x00\x00\x64\x00\xFF\xFF\xFF", 9), pdftest::streamData(space->rgbLookup()));
  // Two colours: the entity and background colours as they are.
  const OdUInt8 bits[1] = {0x80};
  const OdUInt32 two[2] = {0x000000, 0xFFFFFF};
  PDFImagePtr mono = createImageXObject(doc.sharedResources(), false);
  // Brightness 0, contrast 0 and fade 100 would each change both colours or one of them, so an
  // unchanged lookup table shows that none was applied.
  writeImage(pdfMemoryRasterImage(2, 1, 1, false, bits, two, 2).get(), mono.get(), false, 0, 0, 100, 0x0000FF, doc,
             0xFFFFFF);
  PDFIndexedRGBColorSpace* monoSpace = static_cast<PDFIndexedRGBColorSpace*>(mono->dictionary()->findItem("ColorSpace"));
  ASSERT_TRUE(monoSpace && monoSpace->isKindOf(kPDFIndexedRGBColorSpace));
  EXPECT_EQ(std::string("\xFF\x00\x00\xFF\xFF\xFF", 6), pdftest::streamData(monoSpace->rgbLookup()));
}

// The colours come from the raster processor: its adjustment rules are the image's.
TEST(PdfImages, ColoursFollowTheRasterProcessorsAdjustmentMode)
{
  const OdUInt8 rows[3] = {100, 100, 100};
  OdStaticRxObject<OdRasterConvertPEImpl> converter;
  std::string data[2];
  for (int mode : {0, 1}) {
    // writeImage is not given this converter, yet follows its mode: the setting is shared by the
    // raster processor's converters, not kept in this one object.
    converter.setAdjustmentMode(mode);
    PDFDocument doc;
    pdftest::buildSkeleton(doc, {{200, 200}});
    PDFImagePtr image = createImageXObject(doc.sharedResources(), false);
    writeImage(pdfMemoryRasterImage(1, 1, 24, false, rows).get(), image.get(), false, 50, 25, 0, 0, doc, 0xFFFFFF);
    data[mode] = pdftest::streamData(image.get());
  }
  // Back to the default, or images written later in the same process would be adjusted by the
  // linear rules. Nothing in the loop returns early, so this line is reached even when a check
  // fails.
  converter.setAdjustmentMode(0);
  // Contrast 25 on 100: 127 by the default rules (near the middle), 113 by the linear ones.
  EXPECT_EQ(std::string(3, '\x7F'), data[0]);
  EXPECT_EQ(std::string(3, '\x71'), data[1]);
}
