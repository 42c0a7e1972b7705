// A sample drawing of 3D solids drawn through the bitmap device in a view from above and aside,
// once in wireframe and once flat shaded: the shaded view fills the solids' faces, so it inks
// far more than the wires, the wires lie on what it fills, and its faces are told apart by their
// light.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "database/header/OdDbHeaderLookups.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/devices/bitmap/OdGsBitmapVectorizeView.h"
#include "runtime/OdError.h"
#include "tests/graphics/BitmapRender.h"
#include "tests/graphics/files/sample_drawing_fixture.h"
#include "tests/support/test_data.h"

namespace
{
const int kWidth = 240, kHeight = 180;

class ShadedDrawing : public SampleDrawingTest
{
protected:
  // The picture in the mode; empty when model space has no layout to draw. The mode the
  // bitmap view kept comes back in kept.
  std::vector<std::uint8_t> render(OdGiRenderMode mode, OdGiRenderMode& kept)
  {
    BitmapRenderOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.setupView = [&](OdGsView* view) {
      if (!dynamic_cast<OdGsBitmapVectorizeView*>(view)) return;
      const OdGePoint3d target = view->target();
      const double size = std::max(view->fieldWidth(), view->fieldHeight()) * 1.5;
      view->setView(target + OdGeVector3d(1, -1, 1).normal() * size, target, OdGeVector3d(-1, 1, 2).normal(), size,
                    size * 0.75);
      view->setMode(mode);
      kept = view->mode();
    };
    OdGiRasterImagePtr image = renderDatabaseBitmap(m_db.get(), options);
    if (image.isNull()) return std::vector<std::uint8_t>();
    return bitmapToRgb(*image);
  }
};

TEST_P(ShadedDrawing, TheShadedViewFillsTheFacesTheWiresBound)
{
  MC_REQUIRE_SAMPLE(GetParam());
  MC_REQUIRE_LOADED(GetParam(), load(), m_loadError);
  OdGiRenderMode wireMode = k2DOptimized, shadedMode = k2DOptimized;
  std::vector<std::uint8_t> wires, shaded;
  try {
    wires = render(kWireframe, wireMode);
    shaded = render(kFlatShaded, shadedMode);
  } catch (const OdError& e) {
    FAIL() << "rendering raised " << e.code();
  }
  ASSERT_FALSE(wires.empty()) << "model space draws";
  EXPECT_EQ(kWireframe, wireMode);
  EXPECT_EQ(kFlatShaded, shadedMode) << "the bitmap view keeps the shaded mode";
  const size_t wireInk = bitmapInkPixels(wires, 0xFFFFFF), shadedInk = bitmapInkPixels(shaded, 0xFFFFFF);
  RecordProperty("wireInk", int(wireInk));
  RecordProperty("shadedInk", int(shadedInk));
  ASSERT_GT(wireInk, 0u);
  // Filled faces cover the areas their edges only outline.
  EXPECT_GT(shadedInk, 3 * wireInk);
  // The wires lie on the filled faces (within a pixel).
  EXPECT_GE(bitmapInkMatch(wires, shaded, kWidth, kHeight, 1), 0.95);
  // The faces are lit, each by how it turns to the light: the solids' three sides seen (top,
  // front, right) are three greys apart, none of them the black of the wires' colour 7.
  std::map<std::uint32_t, size_t> shades;
  for (size_t i = 0; i + 2 < shaded.size(); i += 3)
    if (shaded[i] == shaded[i + 1] && shaded[i] == shaded[i + 2] && shaded[i] > 0x20 && shaded[i] < 0xF8)
      ++shades[shaded[i]];
  size_t large = 0;
  for (const auto& s : shades) large += s.second * 20 >= shadedInk;
  EXPECT_GE(large, 3u) << "greys covering at least 5 % of the ink each";
}

// The same view with the drawing's visual style "Basic" (constant lighting) on its active
// viewport: the faces are not lit, each solid is one colour (colour 7, black on the white
// background), where the default light tells three greys apart.
TEST_P(ShadedDrawing, AVisualStyleWithoutLightingLeavesTheFacesUnlit)
{
  MC_REQUIRE_SAMPLE(GetParam());
  MC_REQUIRE_LOADED(GetParam(), load(), m_loadError);
  OdDbDictionaryPtr styles =
      OdDbDictionary::castFrom(odDbGetVisualStyleDictionaryId(m_db.get(), false).openObject().get());
  ASSERT_FALSE(styles.isNull()) << "the drawing has its visual styles";
  const OdDbObjectId basic = styles->getAt(OD_T("Basic"));
  ASSERT_FALSE(basic.isNull());
  {
    OdDbViewportTableRecordPtr active =
        OdDbViewportTableRecord::castFrom(m_db->activeViewportId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(active.isNull());
    active->setVisualStyle(basic);
  }
  OdGiRenderMode kept = k2DOptimized;
  std::vector<std::uint8_t> shaded;
  try {
    shaded = render(kFlatShaded, kept);
  } catch (const OdError& e) {
    FAIL() << "rendering raised " << e.code();
  }
  ASSERT_FALSE(shaded.empty());
  size_t black = 0, grey = 0;
  for (size_t i = 0; i + 2 < shaded.size(); i += 3) {
    if (shaded[i] == 0 && shaded[i + 1] == 0 && shaded[i + 2] == 0) ++black;
    else if (shaded[i] != 0xFF || shaded[i + 1] != 0xFF || shaded[i + 2] != 0xFF) ++grey;
  }
  EXPECT_GT(black, 0u);
  EXPECT_LT(grey * 20, black) << "faces lit in greys";
}

INSTANTIATE_TEST_SUITE_P(Samples, ShadedDrawing, ::testing::Values("dxf/ascii/r2010/3dsolids.dxf"), McSampleName());
}  // namespace
