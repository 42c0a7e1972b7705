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
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiRasterImageLoader.h"
#include "runtime/OdRxClass.h"
#include "graphics/gi/OdGiRasterImageLoaderPE.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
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

  // The graphics system's loader takes the drawing context's route: the name beside the drawing.
  OdGiRasterImageLoaderPtr made = OdGiRasterImageLoader::create();
  EXPECT_FALSE(made->loadRasterImage(OD_T("picture.png"), &context, 4).isNull());
  EXPECT_TRUE(made->loadRasterImage(OD_T("missing.png"), &context, 4).isNull());
}

// A loader extension that answers every name with the test's picture, noting the hint.
class FixedPictureLoader : public OdGiRasterImageLoaderPE
{
public:
  OdSmartPtr<OdGiRasterImage> picture;
  mutable int loads = 0;
  mutable OdUInt32 lastHint = 0;
  OdSmartPtr<OdGiRasterImage> loadRasterImage(const OdString&, OdRxObject*, OdUInt32 hint) const override
  {
    ++loads;
    lastHint = hint;
    return picture;
  }
};

// A context without a drawing that offers the extension when it has one.
class PlainContext : public OdGiContext
{
public:
  OdGiRasterImageLoaderPE* offered = nullptr;
  OdRxObject* database() const override { return nullptr; }
  OdSmartPtr<OdGiDrawable> drawableById(OdDbStub*) const override { return OdSmartPtr<OdGiDrawable>(); }
  OdRxObject* queryProtocol(const OdRxClass* cls) const override
  {
    if (offered && cls == OdGiRasterImageLoaderPE::desc()) {
      offered->addRef();
      return offered;
    }
    return OdGiContext::queryProtocol(cls);
  }
};

// The loader's routes: an extension attached to the loader's class comes first, then the
// context's (given the hint), then the kit's raster services by the name as it stands.
TEST_F(RasterImageLoader, TheLoaderChoosesItsRoute)
{
  const std::string picture = file("picture.png");
  ASSERT_TRUE(image_drawing_tests::writePng(picture, image_drawing_tests::halves()));
  OdGiRasterImageLoaderPtr loader = OdGiRasterImageLoader::create();

  // No extension: the raster services read the file by its name.
  OdStaticRxObject<PlainContext> context;
  OdSmartPtr<OdGiRasterImage> image = loader->loadRasterImage(from_utf8(picture), &context, 4);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(16u, image->pixelWidth());
  EXPECT_TRUE(loader->loadRasterImage(from_utf8(file("missing.png")), nullptr, 4).isNull());

  // The context's extension, given the hint.
  OdStaticRxObject<FixedPictureLoader> offered;
  offered.picture = image;
  context.offered = &offered;
  EXPECT_FALSE(loader->loadRasterImage(OD_T("any name"), &context, 10).isNull());
  EXPECT_EQ(1, offered.loads);
  EXPECT_EQ(10u, offered.lastHint);

  // An extension of the loader's class goes before the context's.
  OdStaticRxObject<FixedPictureLoader> own;
  own.picture = image;
  OdGiRasterImageLoader::desc()->attachExtension(OdGiRasterImageLoaderPE::desc(), &own);
  image = loader->loadRasterImage(OD_T("any name"), &context, 4);
  OdGiRasterImageLoader::desc()->detachExtension(OdGiRasterImageLoaderPE::desc());
  EXPECT_FALSE(image.isNull());
  EXPECT_EQ(1, own.loads);
  EXPECT_EQ(1, offered.loads);
}
}  // namespace raster_loader_tests
