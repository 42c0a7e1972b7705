// A viewport of a real paper layout given a solid background, drawn through the bitmap device:
// in a shaded view the viewport shows the background's colour behind the model, in the 2D mode
// it does not, and the layout without the background shows none of it. Model space shows the
// background of its active viewport record.
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbViewport.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/render/OdDbBackground.h"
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

std::vector<std::uint8_t> render(OdDbDatabase* db, const OdDbObjectId& layout, OdGiRenderMode mode)
{
  BitmapRenderOptions options;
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
  OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
  {
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(10, 5, 0));
    space->appendOdDbEntity(line.get());
  }
  try {
    const size_t before = pixelsOf(render(db.get(), OdDbObjectId(), kFlatShaded), 0, 0, 255);
    OdDbSolidBackgroundPtr background = OdDbSolidBackground::createObject();
    background->setColorSolid(OdCmColorValue::rgbValue(0, 0, 255));
    OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(
        odDbGetBackgroundDictionaryId(db.get(), true).openObject(OdDbObject::kForWrite).get());
    const OdDbObjectId backgroundId = dictionary->setAt(OD_T("Blue"), background.get());
    dictionary.release();
    background.release();
    OdDbViewportTableRecordPtr active =
        OdDbViewportTableRecord::castFrom(db->activeViewportId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(active.isNull());
    active->setBackground(backgroundId);
    active.release();
    const std::vector<std::uint8_t> shaded = render(db.get(), OdDbObjectId(), kFlatShaded);
    EXPECT_EQ(0u, before);
    EXPECT_GT(pixelsOf(shaded, 0, 0, 255), shaded.size() / 3 / 2) << "the view's background";
    EXPECT_EQ(0u, pixelsOf(render(db.get(), OdDbObjectId(), k2DOptimized), 0, 0, 255)) << "not in the 2D mode";
  } catch (const OdError& e) {
    FAIL() << "rendering raised " << e.code();
  }
}
}  // namespace background_drawing_tests
