// Every DWG and DXF sample rendered through the bitmap device of "WinBitmap.txv" (model space
// zoomed to what it draws): the picture has the size asked for, something is drawn wherever the
// drawing draws something, and the ink spans the frame along the axis the extents fill and is
// centred in it. The picture written as a BMP file reads back with its header, size and pixels;
// the BMP writer's edge cases on small images of its own.
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <iterator>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbXline.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "graphics/devices/bitmap/RasterImageBmp.h"
#include "graphics/gs/OdGsDevice.h"
#include "runtime/OdError.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/graphics/BitmapRender.h"
#include "tests/graphics/GraphicsTestSupport.h"
#include "tests/graphics/TestRasterImage.h"
#include "tests/graphics/files/sample_drawing_fixture.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace bitmapDrawingTestFile {

namespace
{
std::vector<std::uint8_t> readFile(const std::string& path)
{
  return mc_read_bytes(path);
}

std::uint32_t le32(const std::vector<std::uint8_t>& b, size_t at)
{
  return std::uint32_t(b[at]) | (std::uint32_t(b[at + 1]) << 8) | (std::uint32_t(b[at + 2]) << 16) |
         (std::uint32_t(b[at + 3]) << 24);
}
std::uint16_t le16(const std::vector<std::uint8_t>& b, size_t at)
{
  return std::uint16_t(b[at] | (b[at + 1] << 8));
}

std::string tempPath(const std::string& name)
{
  return (std::filesystem::temp_directory_path() / ("mc_bitmap_" + std::to_string(::getpid()) + "_" + name))
      .string();
}

}  // namespace

// Known differences: drawings whose ink is not centred on their extents, with the reason. A row
// whose drawing turns out centred fails, so that the table stays true.
struct OffCentre
{
  const char* file;
  const char* reason;
};
const OffCentre kOffCentre[] = {
    {"dwg/r2000/TS1.dwg",
     "a ray runs from the middle to the frame's right edge; the extents hold only its base"},
    {"dxf/ascii/r2000/TS1.dxf",
     "a ray runs from the middle to the frame's right edge; the extents hold only its base"},
};

class BitmapDrawing : public SampleDrawingTest
{
protected:
  bool modelSpaceHoldsXline() const
  {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(m_db->getModelSpaceId().openObject().get());
    if (space.isNull()) return false;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      if (OdDbXline::castFrom(it->objectId().openObject().get()).get()) return true;
    return false;
  }
};

TEST_P(BitmapDrawing, ModelSpaceFillsThePicture)
{
  MC_REQUIRE_SAMPLE(GetParam());
  MC_REQUIRE_LOADED(GetParam(), load(), m_loadError);
  BitmapRenderOptions options;
  options.width = 320;
  options.height = 240;
  OdGeExtents3d eye;
  OdGiRasterImagePtr image;
  const auto started = std::chrono::steady_clock::now();
  try {
    image = renderDatabaseBitmap(m_db.get(), options, &eye);
  } catch (const OdError& e) {
    FAIL() << "rendering raised " << e.code();
  }
  RecordProperty(
      "renderMicroseconds",
      int(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() * 1e6));
  if (image.isNull()) GTEST_SKIP() << "model space has no layout or no *Active viewport";
  ASSERT_EQ(320u, image->pixelWidth());
  ASSERT_EQ(240u, image->pixelHeight());
  // MC_BITMAP_OUT names a folder that gets each picture as a BMP file, to look at.
  if (const char* folder = std::getenv("MC_BITMAP_OUT"))
    writeRasterImageBmp(image.get(),
                        from_utf8(std::string(folder) + "/" + mc_sample_test_name(GetParam()) + ".bmp"));
  const std::vector<std::uint8_t> rgb = bitmapToRgb(*image);
  const size_t ink = bitmapInkPixels(rgb, options.background);
  RecordProperty("inkPixels", int(ink));
  if (!eye.isValidExtents()) {
    EXPECT_EQ(0u, ink) << "nothing to draw, yet ink";
    return;
  }
  const double ew = eye.maxPoint().x - eye.minPoint().x, eh = eye.maxPoint().y - eye.minPoint().y;
  if (!(ew > 1e-6 && eh > 1e-6)) return;  // a point or a line along one axis: no area to fill
  ASSERT_GT(ink, 0u) << "nothing drawn";
  // The box of the ink, in pixels.
  int x0 = 320, x1 = -1, y0 = 240, y1 = -1;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      const std::uint8_t* p = &rgb[(size_t(y) * 320 + x) * 3];
      if (p[0] == 255 && p[1] == 255 && p[2] == 255) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  // Along the axis the extents fill, the ink spans the frame less the margins (96%).
  const bool wide = ew / eh >= 320.0 / 240.0;
  const double span = wide ? (x1 - x0 + 1) / 320.0 : (y1 - y0 + 1) / 240.0;
  EXPECT_GT(span, 0.90) << "ink box " << x0 << "," << y0 << " - " << x1 << "," << y1;
  // A construction line runs through the whole frame; the extents hold only its base point.
  if (!modelSpaceHoldsXline()) {
    EXPECT_LT(span, 0.99);
  }
  const bool centred =
      std::fabs((x0 + x1) / 2.0 - 160.0) <= 320 * 0.05 && std::fabs((y0 + y1) / 2.0 - 120.0) <= 240 * 0.05;
  const OffCentre* known = std::find_if(std::begin(kOffCentre), std::end(kOffCentre),
                                        [&](const OffCentre& k) { return GetParam() == k.file; });
  if (known != std::end(kOffCentre))
    EXPECT_FALSE(centred) << "now centred, the known difference is gone: " << known->reason;
  else
    EXPECT_TRUE(centred) << "ink box " << x0 << "," << y0 << " - " << x1 << "," << y1;
}

TEST_P(BitmapDrawing, PaperLayoutsRender)
{
  MC_REQUIRE_SAMPLE(GetParam());
  MC_REQUIRE_LOADED(GetParam(), load(), m_loadError);
  OdDbBlockTablePtr table = OdDbBlockTable::castFrom(m_db->getBlockTableId().openObject().get());
  ASSERT_FALSE(table.isNull());
  int layouts = 0, inked = 0;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecord().get());
    if (block.isNull() || block->objectId() == m_db->getModelSpaceId() || block->getLayoutId().isNull())
      continue;
    if (block->getLayoutId().openObject().isNull()) continue;
    BitmapRenderOptions options;
    options.width = 200;
    options.height = 150;
    options.layout = block->getLayoutId();
    OdGiRasterImagePtr image;
    ++layouts;
    ASSERT_EQ(eOk, resultOf([&] { image = renderDatabaseBitmap(m_db.get(), options); })) << layouts;
    if (image.isNull()) continue;
    if (const char* folder = std::getenv("MC_BITMAP_OUT"))
      writeRasterImageBmp(image.get(), from_utf8(std::string(folder) + "/" + mc_sample_test_name(GetParam()) +
                                                 "_layout" + std::to_string(layouts) + ".bmp"));
    EXPECT_EQ(200u, image->pixelWidth());
    EXPECT_EQ(150u, image->pixelHeight());
    inked += bitmapInkPixels(bitmapToRgb(*image), options.background) > 0 ? 1 : 0;
  }
  RecordProperty("layouts", layouts);
  RecordProperty("inkedLayouts", inked);
}

INSTANTIATE_TEST_SUITE_P(Samples, BitmapDrawing,
                         ::testing::ValuesIn(mc_sample_params({"dwg", "dxf"}, {".dwg", ".dxf"})),
                         McSampleName());

class BitmapFiles : public ::testing::Test
{
protected:
  FrontEndKit m_kit;
};

TEST_F(BitmapFiles, HostGivesTheModulesBitmapDevice)
{
  OdRxObjectPtr object = m_kit.host().gsBitmapDevice();
  OdGsDevice* device = dynamic_cast<OdGsDevice*>(object.get());
  ASSERT_NE(nullptr, device);
  EXPECT_TRUE(device->properties()->containsKey(OD_T("RasterImage")));
  EXPECT_TRUE(device->properties()->containsKey(OD_T("BitPerPixel")));
}

TEST_F(BitmapFiles, RenderedPictureReadsBackAsBmp)
{
  MC_REQUIRE_SAMPLE("dxf/ascii/r2000/entities-2d.dxf");
  const std::string path = mc_data_path("dxf/ascii/r2000/entities-2d.dxf");
  m_kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db;
  ASSERT_EQ(eOk, resultOf([&] { db = m_kit.host().readFile(from_utf8(path)); })) << path;
  BitmapRenderOptions options;
  options.width = 101;  // rows of 303 bytes padded to 304
  options.height = 64;
  OdGiRasterImagePtr image;
  ASSERT_EQ(eOk, resultOf([&] { image = renderDatabaseBitmap(db.get(), options); }));
  ASSERT_FALSE(image.isNull());
  const std::string out = tempPath("picture.bmp");
  ASSERT_EQ(eOk, resultOf([&] { writeRasterImageBmp(image.get(), from_utf8(out)); }));
  const std::vector<std::uint8_t> b = readFile(out);
  std::filesystem::remove(out);
  ASSERT_EQ(54u + 304u * 64u, b.size());
  EXPECT_EQ('B', b[0]);
  EXPECT_EQ('M', b[1]);
  EXPECT_EQ(b.size(), le32(b, 2));
  EXPECT_EQ(54u, le32(b, 10));
  EXPECT_EQ(40u, le32(b, 14));
  EXPECT_EQ(101u, le32(b, 18));
  EXPECT_EQ(64u, le32(b, 22));
  EXPECT_EQ(1, le16(b, 26));
  EXPECT_EQ(24, le16(b, 28));
  EXPECT_EQ(0u, le32(b, 30));
  EXPECT_EQ(0u, le32(b, 38));
  // The pixels are the frame's rows, bottom row first.
  EXPECT_TRUE(std::equal(b.begin() + 54, b.end(), image->scanLinesAddress()));
  const std::vector<std::uint8_t> rgb = bitmapToRgb(*image);
  const size_t top = size_t(63) * 304;  // the top row is the last row of the file
  EXPECT_EQ(rgb[2], b[54 + top]);
  EXPECT_EQ(rgb[0], b[54 + top + 2]);
}

TEST_F(BitmapFiles, PictureMovedByAPixelStillMatches)
{
  MC_REQUIRE_SAMPLE("dxf/ascii/r2000/entities-2d.dxf");
  m_kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db;
  ASSERT_EQ(eOk, resultOf([&] {
              db = m_kit.host().readFile(from_utf8(mc_data_path("dxf/ascii/r2000/entities-2d.dxf")));
            }));
  BitmapRenderOptions options;
  OdGiRasterImagePtr first = renderDatabaseBitmapAtDpi(db.get(), 101.6, 76.2, 100, options);  // 400 x 300
  ASSERT_FALSE(first.isNull());
  ASSERT_EQ(400u, first->pixelWidth());
  ASSERT_EQ(300u, first->pixelHeight());
  const std::vector<std::uint8_t> a = bitmapToRgb(*first);
  // The same camera moved right by one pixel's worth.
  options.setupView = [](OdGsView* view) { view->dolly(view->fieldWidth() / 400.0, 0.0, 0.0); };
  const std::vector<std::uint8_t> b =
      bitmapToRgb(*renderDatabaseBitmapAtDpi(db.get(), 101.6, 76.2, 100, options));
  EXPECT_GT(bitmapInkPixels(a, 0xFFFFFF), 100u);
  EXPECT_NE(a, b);
  EXPECT_GE(bitmapInkMatch(a, b, 400, 300, 2), 0.95);
  EXPECT_GE(bitmapInkMatch(b, a, 400, 300, 2), 0.95);
}

TEST_F(BitmapFiles, InkMatchCountsInkNearInk)
{
  // 20 x 10 on white: a dot at (5, 5) in a, at (7, 5) in b.
  std::vector<std::uint8_t> a(20 * 10 * 3, 255), b = a, blank = a;
  a[(5 * 20 + 5) * 3] = 0;
  b[(5 * 20 + 7) * 3 + 1] = 0;
  EXPECT_EQ(1.0, bitmapInkMatch(a, b, 20, 10, 2));
  EXPECT_EQ(0.0, bitmapInkMatch(a, b, 20, 10, 1));
  EXPECT_EQ(0.0, bitmapInkMatch(a, blank, 20, 10, 5));
  EXPECT_EQ(1.0, bitmapInkMatch(blank, a, 20, 10, 0));
  a[(9 * 20 + 19) * 3 + 2] = 0;  // a second dot, far from b's
  EXPECT_EQ(0.5, bitmapInkMatch(a, b, 20, 10, 3));
}

TEST_F(BitmapFiles, BmpWriterEdgeCases)
{
  struct Case
  {
    const char* what;
    OdUInt32 w, h, depth;
    size_t paletteBytes;
    bool direct;
  } cases[] = {{"height 0", 5, 0, 24, 0, true},
               {"24 bits", 3, 2, 24, 0, true},
               {"palette", 6, 3, 8, 1024, true},
               {"rows copied", 3, 2, 24, 0, false},
               {"one bit", 9, 2, 1, 8, false}};
  for (const Case& c : cases) {
    auto image = OdRxObjectImpl<TestRasterImage>::createObject();
    image->w = c.w, image->h = c.h, image->depth = c.depth, image->direct = c.direct;
    image->resolution = 2834.7;
    for (size_t i = 0; i < c.paletteBytes; ++i) image->palette.push_back(std::uint8_t(i * 7));
    image->rows.resize(size_t(image->scanLineSize()) * c.h);
    for (size_t i = 0; i < image->rows.size(); ++i) image->rows[i] = std::uint8_t(i * 13 + 1);
    const std::string out = tempPath("case.bmp");
    {
      std::ofstream old(out, std::ios::binary);
      old << std::string(100000, 'x');
    }  // replaced, not appended to
    writeRasterImageBmp(image.get(), from_utf8(out));
    const std::vector<std::uint8_t> b = readFile(out);
    std::filesystem::remove(out);
    const size_t S = image->scanLineSize(), P = c.paletteBytes;
    ASSERT_EQ(54 + P + S * c.h, b.size()) << c.what;
    EXPECT_EQ(54 + P + S * c.h, le32(b, 2)) << c.what;
    EXPECT_EQ(54 + P, le32(b, 10)) << c.what;
    EXPECT_EQ(c.depth, le16(b, 28)) << c.what;
    EXPECT_EQ(2834u, le32(b, 38)) << c.what;
    EXPECT_EQ(2834u, le32(b, 42)) << c.what;
    EXPECT_TRUE(std::equal(image->palette.begin(), image->palette.end(), b.begin() + 54)) << c.what;
    EXPECT_TRUE(std::equal(image->rows.begin(), image->rows.end(), b.begin() + 54 + long(P))) << c.what;
  }
  // A file that cannot be made: the system services' error; nothing written.
  auto image = OdRxObjectImpl<TestRasterImage>::createObject();
  image->w = image->h = 1;
  image->rows.resize(4);
  bool raised = false;
  try {
    writeRasterImageBmp(image.get(), from_utf8("/nonexistent-folder-mc/x.bmp"));
  } catch (const OdError&) {
    raised = true;
  }
  EXPECT_TRUE(raised);
}

}  // namespace bitmapDrawingTestFile
}  // namespace
