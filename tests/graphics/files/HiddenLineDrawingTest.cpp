// Sample drawings with faces drawn through the bitmap device in a view from above and aside in
// render mode 2, once with hidden lines removed ("EnableSoftwareHLR") and once without: what the
// hidden-line picture draws lies on what is drawn without the remover.
#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>
#include "geometry/OdGeVector3d.h"
#include "graphics/devices/bitmap/OdGsBitmapVectorizeDevice.h"
#include "graphics/devices/bitmap/OdGsBitmapVectorizeView.h"
#include "graphics/devices/bitmap/RasterImageBmp.h"
#include "runtime/OdError.h"
#include "tests/graphics/BitmapRender.h"
#include "tests/graphics/files/sample_drawing_fixture.h"
#include "tests/support/test_data.h"

namespace
{
class HiddenLineDrawing : public SampleDrawingTest
{
protected:
  // The picture in render mode 2, with the remover or (the device's flag turned off after the
  // mode was set) without it; empty when model space has no layout to draw.
  std::vector<std::uint8_t> render(bool remove, bool& removerUsed)
  {
    BitmapRenderOptions options;
    options.width = 400;
    options.height = 300;
    options.setupView = [&](OdGsView* view) {
      OdGsBitmapVectorizeView* own = dynamic_cast<OdGsBitmapVectorizeView*>(view);
      if (!own || !own->bitmapDevice()) return;
      // From above, front and right, so that faces stand in front of one another.
      const OdGePoint3d target = view->target();
      const double size = std::max(view->fieldWidth(), view->fieldHeight()) * 1.5;
      view->setView(target + OdGeVector3d(1, -1, 1).normal() * size, target, OdGeVector3d(-1, 1, 2).normal(), size,
                    size * 0.75);
      own->bitmapDevice()->setSoftwareHLR(true);
      view->setMode(kHiddenLine);
      own->bitmapDevice()->setSoftwareHLR(remove);
      removerUsed = own->removesHiddenLines();
    };
    OdGiRasterImagePtr image = renderDatabaseBitmap(m_db.get(), options);
    if (image.isNull()) return std::vector<std::uint8_t>();
    // MC_BITMAP_OUT names a folder that gets both pictures as BMP files, to look at.
    if (const char* folder = std::getenv("MC_BITMAP_OUT"))
      writeRasterImageBmp(image.get(), from_utf8(std::string(folder) + "/" + mc_sample_test_name(GetParam()) +
                                                 (remove ? "_hidden" : "_all") + ".bmp"));
    return bitmapToRgb(*image);
  }
};

TEST_P(HiddenLineDrawing, WhatStaysIsPartOfWhatIsDrawn)
{
  MC_REQUIRE_SAMPLE(GetParam());
  MC_REQUIRE_LOADED(GetParam(), load(), m_loadError);
  bool allUsed = true, hiddenUsed = false;
  std::vector<std::uint8_t> all, hidden;
  const auto started = std::chrono::steady_clock::now();
  try {
    all = render(false, allUsed);
    hidden = render(true, hiddenUsed);
  } catch (const OdError& e) {
    FAIL() << "rendering raised " << e.code();
  }
  RecordProperty("renderMicroseconds",
                 int(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() * 1e6));
  if (all.empty()) GTEST_SKIP() << "model space has no layout or no *Active viewport";
  EXPECT_FALSE(allUsed);
  EXPECT_TRUE(hiddenUsed) << "render mode 2 with the flag runs the remover";
  const size_t allInk = bitmapInkPixels(all, 0xFFFFFF), hiddenInk = bitmapInkPixels(hidden, 0xFFFFFF);
  RecordProperty("allInk", int(allInk));
  RecordProperty("hiddenLineInk", int(hiddenInk));
  if (allInk == 0) GTEST_SKIP() << "nothing drawn in this view";
  EXPECT_GT(hiddenInk, 0u) << "something stays visible";
  // Every inked pixel of the hidden-line picture lies on (within a pixel of) what is drawn
  // without the remover.
  EXPECT_GE(bitmapInkMatch(hidden, all, 400, 300, 1), 0.999);
  EXPECT_LE(hiddenInk, allInk);
  // These drawings fill a solid (drawn by its outline only) and have a curve behind a 3D face.
  if (GetParam().find("entities-3d") != std::string::npos) {
    EXPECT_LT(hiddenInk, allInk);
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, HiddenLineDrawing,
                         ::testing::Values("dwg/r2000/entities-3d.dwg", "dwg/r12/entities-3d.dwg",
                                           "dxf/ascii/r12/entities-3d.dxf", "dwg/r12/3DFACE1.DWG"),
                         McSampleName());
}  // namespace
