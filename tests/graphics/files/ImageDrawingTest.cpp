// Raster images drawn through the bitmap device: PNG and JPEG pictures (made by the test) load
// through the raster services module of the kit and draw their pixels in their place, clipped
// and inverted-clipped; a missing file or one that is no picture leaves the definition without
// a picture, marked failed, and the image shows its file's name instead. An image in a clipped
// reference shows only what lies inside the clip.
#include <gtest/gtest.h>
#include <png.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>
#include <jpeglib.h>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/entities/OdDbPolyline.h"
#include "database/entities/raster/OdDbRasterImage.h"
#include "database/entities/raster/OdDbRasterImageDef.h"
#include "database/objects/OdDbDictionary.h"
#include "frontend/kit.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "frontend/text_utf8.h"
#include "tests/graphics/BitmapRender.h"
#include "tests/graphics/files/ReferenceClip.h"

namespace image_drawing_tests
{
const int kSize = 200;  // the picture of the drawing, in device pixels
const int kPixels = 16;  // the image file's width and height

std::string tempPath(const std::string& name)
{
  return (std::filesystem::temp_directory_path() / ("mc_image_" + std::to_string(::getpid()) + "_" + name)).string();
}

// Left half red, right half blue, as red-green-blue rows, top row first.
std::vector<unsigned char> halves()
{
  std::vector<unsigned char> rgb(kPixels * kPixels * 3, 0);
  for (int y = 0; y < kPixels; ++y)
    for (int x = 0; x < kPixels; ++x) {
      unsigned char* p = &rgb[(y * kPixels + x) * 3];
      if (x < kPixels / 2) p[0] = 255;
      else p[2] = 255;
    }
  return rgb;
}

bool writePng(const std::string& path, const std::vector<unsigned char>& rgb)
{
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = kPixels;
  image.height = kPixels;
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

bool writeJpeg(const std::string& path, const std::vector<unsigned char>& rgb)
{
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = kPixels;
  info.image_height = kPixels;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(&rgb[info.next_scanline * kPixels * 3]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::fclose(file);
  return true;
}

class ImageDrawing : public ::testing::Test
{
protected:
  void SetUp() override { m_kit.host().meter().setQuiet(true); }
  void TearDown() override
  {
    for (const std::string& path : m_files) std::filesystem::remove(path);
  }
  std::string file(const std::string& name)
  {
    m_files.push_back(tempPath(name));
    return m_files.back();
  }

  // A drawing with the image of the file placed over (0, 0)-(10, 10), and its definition.
  OdDbDatabasePtr drawing(const std::string& path, OdDbObjectId& defId, OdDbObjectId& imageId)
  {
    OdDbDatabasePtr db = m_kit.host().createDatabase(true, 1);
    OdDbRasterImageDefPtr def = OdDbRasterImageDef::createObject();
    OdDbDictionaryPtr images = OdDbDictionary::castFrom(
        OdDbRasterImageDef::getOrCreateImageDictionaryId(db.get()).openObject(OdDbObject::kForWrite).get());
    defId = images->setAt(OD_T("PICTURE"), def.get());
    def->setSourcePath(from_utf8(path));
    def->loadImage();
    OdDbRasterImagePtr image = OdDbRasterImage::createObject();
    OdDbBlockTableRecordPtr model =
        OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    imageId = model->appendEntity(image.get());
    // A frame around the image's place keeps the zoom when a clip shrinks the image's extents.
    OdDbPolylinePtr frame = OdDbPolyline::createObject();
    const double corners[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (int i = 0; i < 4; ++i) frame->addVertexAt(i, OdGePoint2d(corners[i][0], corners[i][1]));
    frame->setClosed(true);
    model->appendEntity(frame.get());
    image->setDefinitionId(defId);
    image->setPlacement(OdGePoint3d(0, 0, 0), OdGeVector3d(10, 0, 0), OdGeVector3d(0, 10, 0));
    image->setDisplayFlag(OdDbRasterImage::kShow, true);
    return db;
  }

  std::vector<std::uint8_t> render(OdDbDatabase* db)
  {
    BitmapRenderOptions options;
    options.width = options.height = kSize;
    OdGiRasterImagePtr picture = renderDatabaseBitmap(db, options);
    if (picture.isNull()) return std::vector<std::uint8_t>();
    return bitmapToRgb(*picture);
  }

  FrontEndKit m_kit;
  std::vector<std::string> m_files;
};

// The colour at a place of the image, given as a fraction of its width and height from the
// lower-left corner (the drawing is zoomed to the image with the default margin).
const std::uint8_t* at(const std::vector<std::uint8_t>& rgb, double fx, double fy)
{
  const double margin = 0.02, scale = kSize / (1.0 + 2.0 * margin);
  const int column = int(kSize / 2.0 + (fx - 0.5) * scale), row = int(kSize / 2.0 - (fy - 0.5) * scale);
  return &rgb[(size_t(row) * kSize + column) * 3];
}

bool reddish(const std::uint8_t* p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; }
bool bluish(const std::uint8_t* p) { return p[2] > 200 && p[0] < 60 && p[1] < 60; }
bool white(const std::uint8_t* p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; }

TEST_F(ImageDrawing, PngAndJpegPicturesDrawTheirPixelsInTheirPlace)
{
  const struct
  {
    const char* name;
    bool (*write)(const std::string&, const std::vector<unsigned char>&);
  } cases[] = {{"halves.png", writePng}, {"halves.jpg", writeJpeg}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = file(c.name);
    ASSERT_TRUE(c.write(path, halves()));
    OdDbObjectId defId, imageId;
    OdDbDatabasePtr db = drawing(path, defId, imageId);
    {
      OdDbRasterImageDefPtr def = OdDbRasterImageDef::castFrom(defId.openObject().get());
      ASSERT_FALSE(def->image(false).isNull());
      EXPECT_FALSE(def->imageLoadFailed());
      EXPECT_EQ(OdGeVector2d(kPixels, kPixels), def->sizeInPixels());
    }
    const std::vector<std::uint8_t> rgb = render(db.get());
    ASSERT_FALSE(rgb.empty());
    for (double fy : {0.2, 0.5, 0.8}) {
      EXPECT_TRUE(reddish(at(rgb, 0.25, fy))) << fy;
      EXPECT_TRUE(bluish(at(rgb, 0.75, fy))) << fy;
    }

    // Clipped to its middle square: the corners stay empty; inverted: the middle does.
    for (bool inverted : {false, true}) {
      SCOPED_TRACE(inverted ? "inverted clip" : "clip");
      {
        OdDbRasterImagePtr image = OdDbRasterImage::castFrom(imageId.openObject(OdDbObject::kForWrite).get());
        OdArray<OdGePoint2d> middle;
        middle.append(OdGePoint2d(kPixels / 4 - 0.5, kPixels / 4 - 0.5));
        middle.append(OdGePoint2d(kPixels * 3 / 4 - 0.5, kPixels * 3 / 4 - 0.5));
        image->setClipBoundary(middle);
        image->setDisplayFlag(OdDbRasterImage::kClip, true);
        image->setClipInverted(inverted);
      }
      const std::vector<std::uint8_t> clipped = render(db.get());
      ASSERT_FALSE(clipped.empty());
      EXPECT_EQ(!inverted, reddish(at(clipped, 0.4, 0.5)));
      EXPECT_EQ(!inverted, bluish(at(clipped, 0.6, 0.5)));
      EXPECT_EQ(inverted, white(at(clipped, 0.4, 0.5)));
      EXPECT_EQ(inverted, reddish(at(clipped, 0.1, 0.1)));
      EXPECT_EQ(inverted, bluish(at(clipped, 0.9, 0.9)));
      EXPECT_EQ(!inverted, white(at(clipped, 0.1, 0.9)));
    }
  }
}

TEST_F(ImageDrawing, AnImageInAClippedReferenceShowsOnlyWhatLiesInsideTheClip)
{
  const std::string path = file("clipped.png");
  ASSERT_TRUE(writePng(path, halves()));
  OdDbObjectId defId, imageId;
  OdDbDatabasePtr db = drawing(path, defId, imageId);
  // The image moves into a block whose reference is clipped to the triangle below the diagonal
  // from (0, 10) to (10, 0).
  OdDbRasterImagePtr image = OdDbRasterImage::castFrom(imageId.openObject(OdDbObject::kForWrite).get());
  image->erase();
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OD_T("PICTURE"));
  const OdDbObjectId blockId =
      OdDbSymbolTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get())->add(block.get());
  OdDbRasterImagePtr inBlock = OdDbRasterImage::createObject();
  block->appendEntity(inBlock.get());
  inBlock->setDefinitionId(defId);
  inBlock->setPlacement(OdGePoint3d(0, 0, 0), OdGeVector3d(10, 0, 0), OdGeVector3d(0, 10, 0));
  inBlock->setDisplayFlag(OdDbRasterImage::kShow, true);
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(blockId);
  OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get())
      ->appendEntity(reference.get());
  OdGePoint2dArray triangle;
  for (const OdGePoint2d& p : {OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(0, 10)}) triangle.append(p);
  clipReference(*reference, triangle, true);
  image.release();
  inBlock.release();
  block.release();
  reference.release();

  const std::vector<std::uint8_t> rgb = render(db.get());
  ASSERT_FALSE(rgb.empty());
  // Inside the triangle both halves show; across the diagonal the image is cut away.
  EXPECT_TRUE(reddish(at(rgb, 0.2, 0.2)));
  EXPECT_TRUE(reddish(at(rgb, 0.3, 0.6)));
  EXPECT_TRUE(bluish(at(rgb, 0.7, 0.2)));
  EXPECT_TRUE(white(at(rgb, 0.8, 0.8)));
  EXPECT_TRUE(white(at(rgb, 0.3, 0.85)));
  EXPECT_TRUE(white(at(rgb, 0.6, 0.6)));
}

TEST_F(ImageDrawing, AMissingFileOrOneThatIsNoPictureLeavesTheDefinitionUnloaded)
{
  const std::string text = file("not-a-picture.png");
  {
    FILE* out = std::fopen(text.c_str(), "wb");
    ASSERT_NE(nullptr, out);
    std::fputs("this is not a picture\n", out);
    std::fclose(out);
  }
  const std::string truncated = file("cut.png");
  {
    ASSERT_TRUE(writePng(truncated, halves()));
    std::filesystem::resize_file(truncated, 40);
  }
  for (const std::string& path : {file("missing.png"), text, truncated}) {
    SCOPED_TRACE(path);
    OdDbObjectId defId, imageId;
    OdDbDatabasePtr db = drawing(path, defId, imageId);
    OdDbRasterImageDefPtr def = OdDbRasterImageDef::castFrom(defId.openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(def.isNull());
    EXPECT_TRUE(def->image(true).isNull());
    EXPECT_TRUE(def->imageLoadFailed());
    EXPECT_EQ(eUnknownFileType, def->loadImage());
    EXPECT_EQ(from_utf8(path), def->sourcePath());
    def.release();
    // The image shows its file's name where the picture would be, and its frame.
    const std::vector<std::uint8_t> rgb = render(db.get());
    ASSERT_FALSE(rgb.empty());
    EXPECT_GT(bitmapInkPixels(rgb, 0xFFFFFF), size_t(4 * kSize));
    for (double fy : {0.2, 0.8}) {
      EXPECT_FALSE(reddish(at(rgb, 0.25, fy)));
      EXPECT_FALSE(bluish(at(rgb, 0.75, fy)));
    }
  }
}
}  // namespace image_drawing_tests
