// A viewport of a real paper layout given a solid background, drawn through the bitmap device:
// in a shaded view the viewport shows the background's colour behind the model, in the 2D mode
// it does not, and the layout without the background shows none of it. Model space shows the
// background of its active viewport record, a gradient as its bands.
#include <gtest/gtest.h>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbViewport.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/render/OdDbBackground.h"
#include "database/objects/render/OdDbGradientBackground.h"
#include "database/objects/render/OdDbSolidBackground.h"
#include "database/entities/OdDbLine.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "runtime/OdError.h"
#include "runtime/color/OdCmColorValue.h"
#include "tests/graphics/BitmapRender.h"
#include "tests/support/test_data.h"

namespace background_drawing_tests
{
const char kSample[] = "dwg/r2000/sample_AC1015.dwg";

// Pixels of exactly the colour.
size_t pixelsOf(const std::vector<std::uint8_t>& rgb, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
  size_t n = 0;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) n += rgb[i] == r && rgb[i + 1] == g && rgb[i + 2] == b;
  return n;
}

// A drawing of one line whose active viewport record shows the background (null: none).
OdDbDatabasePtr lineDrawing(FrontEndKit& kit)
{
  OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
  OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(10, 5, 0));
  space->appendOdDbEntity(line.get());
  return db;
}

void showBackground(OdDbDatabase* db, OdDbBackground* background)
{
  OdDbDictionaryPtr dictionary =
      OdDbDictionary::castFrom(odDbGetBackgroundDictionaryId(db, true).openObject(OdDbObject::kForWrite).get());
  const OdDbObjectId backgroundId = dictionary->setAt(OD_T("Shown"), background);
  dictionary.release();
  OdDbViewportTableRecordPtr active =
      OdDbViewportTableRecord::castFrom(db->activeViewportId().openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(active.isNull());
  active->setBackground(backgroundId);
}

std::vector<std::uint8_t> render(OdDbDatabase* db, const OdDbObjectId& layout, OdGiRenderMode mode,
                                 const char16_t* module = nullptr)
{
  BitmapRenderOptions options;
  if (module) options.module = module;
  options.width = 300;
  options.height = 200;
  options.layout = layout;
  options.setupView = [mode](OdGsView* view) { view->setMode(mode); };
  OdGiRasterImagePtr image = renderDatabaseBitmap(db, options);
  return image.isNull() ? std::vector<std::uint8_t>() : bitmapToRgb(*image);
}

TEST(BackgroundDrawing, AShadedViewportShowsItsSolidBackgroundBehindTheModel)
{
  MC_REQUIRE_SAMPLE(kSample);
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db = kit.host().readFile(from_utf8(mc_data_path(kSample)));
  ASSERT_FALSE(db.isNull());
  OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::castFrom(db->getPaperSpaceId().openObject().get());
  ASSERT_FALSE(paper.isNull());
  const OdDbObjectId layoutId = paper->getLayoutId();
  OdArray<OdDbObjectId> viewports;
  OdDbLayout::castFrom(layoutId.openObject().get())->getViewportArray(viewports);
  ASSERT_GE(viewports.size(), 2u) << "the overall viewport and one on the model";
  paper.release();
  try {
    const std::vector<std::uint8_t> before = render(db.get(), layoutId, kFlatShaded);
    ASSERT_FALSE(before.empty());
    const size_t blueBefore = pixelsOf(before, 0, 0, 255);

    OdDbSolidBackgroundPtr background = OdDbSolidBackground::createObject();
    background->setColorSolid(OdCmColorValue::rgbValue(0, 0, 255));
    OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(
        odDbGetBackgroundDictionaryId(db.get(), true).openObject(OdDbObject::kForWrite).get());
    const OdDbObjectId backgroundId = dictionary->setAt(OD_T("Blue"), background.get());
    dictionary.release();
    background.release();
    OdDbViewport::castFrom(viewports[1].openObject(OdDbObject::kForWrite).get())->setBackground(backgroundId);

    const std::vector<std::uint8_t> shaded = render(db.get(), layoutId, kFlatShaded);
    const std::vector<std::uint8_t> flat = render(db.get(), layoutId, k2DOptimized);
    const size_t blue = pixelsOf(shaded, 0, 0, 255);
    RecordProperty("blue", int(blue));
    EXPECT_GT(blue, blueBefore + shaded.size() / 3 / 50) << "the viewport's background shows";
    EXPECT_EQ(pixelsOf(flat, 0, 0, 255), pixelsOf(render(db.get(), layoutId, k2DOptimized), 0, 0, 255));
    EXPECT_LT(pixelsOf(flat, 0, 0, 255), blue) << "the 2D mode draws no background";
  } catch (const OdError& e) {
    FAIL() << "rendering raised " << e.code();
  }
}

TEST(BackgroundDrawing, ModelSpaceShowsTheActiveViewportRecordsBackground)
{
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db = lineDrawing(kit);
  try {
    const size_t before = pixelsOf(render(db.get(), OdDbObjectId(), kFlatShaded), 0, 0, 255);
    OdDbSolidBackgroundPtr background = OdDbSolidBackground::createObject();
    background->setColorSolid(OdCmColorValue::rgbValue(0, 0, 255));
    showBackground(db.get(), background.get());
    background.release();
    const std::vector<std::uint8_t> shaded = render(db.get(), OdDbObjectId(), kFlatShaded);
    EXPECT_EQ(0u, before);
    EXPECT_GT(pixelsOf(shaded, 0, 0, 255), shaded.size() / 3 / 2) << "the view's background";
    EXPECT_EQ(0u, pixelsOf(render(db.get(), OdDbObjectId(), k2DOptimized), 0, 0, 255)) << "not in the 2D mode";
  } catch (const OdError& e) {
    FAIL() << "rendering raised " << e.code();
  }
}

// The GDI devices' view shows it too, in the modes other than 2D (a shaded mode draws as
// wireframe there).
TEST(BackgroundDrawing, TheGdiViewShowsTheBackgroundOutsideThe2DMode)
{
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db = lineDrawing(kit);
  OdDbSolidBackgroundPtr background = OdDbSolidBackground::createObject();
  background->setColorSolid(OdCmColorValue::rgbValue(0, 0, 255));
  showBackground(db.get(), background.get());
  background.release();
  try {
    const std::vector<std::uint8_t> shaded = render(db.get(), OdDbObjectId(), kFlatShaded, u"WinGDI.txv");
    ASSERT_FALSE(shaded.empty());
    EXPECT_GT(pixelsOf(shaded, 0, 0, 255), shaded.size() / 3 / 2) << "the view's background";
    EXPECT_EQ(0u, pixelsOf(render(db.get(), OdDbObjectId(), k2DOptimized, u"WinGDI.txv"), 0, 0, 255))
        << "not in the 2D mode";
  } catch (const OdError& e) {
    FAIL() << "rendering raised " << e.code();
  }
}

// A gradient of red over green over blue, its band half the view high: the view's top row is
// red, its middle green, its bottom blue (each within the rounding of the shading), in the 2D
// mode nothing of it. Without a band height one band runs from blue to red over twice the view's
// height: no green, the top three quarters red, the bottom three quarters blue.
TEST(BackgroundDrawing, AGradientBackgroundShadesTheViewFromItsBottomToItsTopColour)
{
  struct Case {
    double height;
    std::uint8_t top[3], middle[3], bottom[3];
  };
  const Case cases[] = {
      {0.5, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
      {0.0, {191, 0, 64}, {128, 0, 128}, {64, 0, 191}},
  };
  const auto near = [](const std::uint8_t* pixel, const std::uint8_t* want) {
    for (int c = 0; c < 3; ++c)
      if (std::abs(int(pixel[c]) - int(want[c])) > 8) return false;
    return true;
  };
  const auto text = [](const std::uint8_t* p) {
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    FrontEndKit kit;
    kit.host().meter().setQuiet(true);
    OdDbDatabasePtr db = lineDrawing(kit);
    OdDbGradientBackgroundPtr gradient = OdDbGradientBackground::createObject();
    gradient->setColorTop(OdCmColorValue::rgbValue(255, 0, 0));
    gradient->setColorMiddle(OdCmColorValue::rgbValue(0, 255, 0));
    gradient->setColorBottom(OdCmColorValue::rgbValue(0, 0, 255));
    gradient->setHorizon(0.5);
    gradient->setHeight(c.height);
    showBackground(db.get(), gradient.get());
    gradient.release();
    try {
      const std::vector<std::uint8_t> shaded = render(db.get(), OdDbObjectId(), kFlatShaded);
      ASSERT_EQ(size_t(300 * 200 * 3), shaded.size());
      // Column 5 stays clear of the line; rows 1, 100 and 198 stand for top, middle and bottom.
      const auto at = [&shaded](int row) { return &shaded[(size_t(row) * 300 + 5) * 3]; };
      EXPECT_TRUE(near(at(1), c.top)) << text(at(1));
      EXPECT_TRUE(near(at(100), c.middle)) << text(at(100));
      EXPECT_TRUE(near(at(198), c.bottom)) << text(at(198));
      const std::vector<std::uint8_t> flat = render(db.get(), OdDbObjectId(), k2DOptimized);
      EXPECT_EQ(0u, pixelsOf(flat, 0, 0, 255) + pixelsOf(flat, 255, 0, 0)) << "not in the 2D mode";
    } catch (const OdError& e) {
      FAIL() << "rendering raised " << e.code();
    }
  }
}
}  // namespace background_drawing_tests
