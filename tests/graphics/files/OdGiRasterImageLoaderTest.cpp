// The raster image loader of the drawing context: a picture beside a drawing (a copy of a real
// sample in a folder of the test's own) is found through the drawing's host and read by the
// kit's raster services; a file the host does not find, or an empty name, gives no picture.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>
#include "database/core/database/OdDbDatabase.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "graphics/gi/OdGiRasterImageLoaderPE.h"
#include "graphics/gs/db/OdGiContextForDbDatabase.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/raster/OdGiRasterImage.h"
#include "tests/support/test_data.h"

// The pictures of the image drawing tests: 16 by 16 pixels, red and blue halves.
namespace image_drawing_tests
{
std::vector<unsigned char> halves();
bool writePng(const std::string& path, const std::vector<unsigned char>& rgb);
bool writeJpeg(const std::string& path, const std::vector<unsigned char>& rgb);
}  // namespace image_drawing_tests

namespace raster_loader_tests
{
class RasterImageLoader : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_kit.host().meter().setQuiet(true);
    m_folder = std::filesystem::temp_directory_path() / ("mc_loader_" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_folder);
  }
  void TearDown() override { std::filesystem::remove_all(m_folder); }
  std::string file(const std::string& name) const { return (m_folder / name).string(); }

  FrontEndKit m_kit;
  std::filesystem::path m_folder;
};

TEST_F(RasterImageLoader, APictureBesideTheDrawingIsFoundThroughItsHost)
{
  const std::string sample = "dxf/ascii/r2000/entities-2d.dxf";
  MC_REQUIRE_SAMPLE(sample);
  const std::string drawing = file("entities-2d.dxf");
  std::filesystem::copy_file(mc_data_path(sample), drawing);
  ASSERT_TRUE(image_drawing_tests::writePng(file("picture.png"), image_drawing_tests::halves()));
  ASSERT_TRUE(image_drawing_tests::writeJpeg(file("photo.jpg"), image_drawing_tests::halves()));
  OdDbDatabasePtr db = m_kit.host().readFile(from_utf8(drawing));
  ASSERT_FALSE(db.isNull());

  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  OdGiRasterImageLoaderPEPtr loader = OdGiRasterImageLoaderPE::castFrom(&context);
  ASSERT_FALSE(loader.isNull()) << "the context hands out its loader";

  struct Case
  {
    const char* name;
    OdRxObject* object;
    bool found;
  } cases[] = {
      {"picture.png", db.get(), true},                    // beside the drawing
      {"C:\\elsewhere\\photo.jpg", db.get(), true},       // its folder is not there: the name beside it
      {"missing.png", db.get(), false},                   // the host finds nothing
      {"", db.get(), false},
      {"picture.png", nullptr, false},                    // no drawing: the name as it stands
      {"", nullptr, false},
  };
  for (const Case& c : cases) {
    OdSmartPtr<OdGiRasterImage> image = loader->loadRasterImage(from_utf8(c.name), c.object, 4);
    EXPECT_EQ(c.found, !image.isNull()) << c.name;
    if (image.isNull()) continue;
    EXPECT_EQ(16u, image->pixelWidth()) << c.name;
    EXPECT_EQ(16u, image->pixelHeight()) << c.name;
  }
  // Without a drawing a full path is read as it stands.
  EXPECT_FALSE(loader->loadRasterImage(from_utf8(file("picture.png")), nullptr, 4).isNull());
}
}  // namespace raster_loader_tests
