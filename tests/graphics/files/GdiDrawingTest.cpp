// Real drawings drawn through the off-screen device of "WinGDI.txv" (GDI calls on the
// graphics-device layer) match the picture of the bitmap device of "WinBitmap.txv": the same
// ink where the same entities draw (within a pixel: the two draw line ends and filled edges a
// pixel apart), in the same colours, and nothing where the other draws nothing.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbFace.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbSolid.h"
#include "database/text/OdDbText.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbTextStyleTable.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "graphics/devices/gdi/ExGDIVectorizeView.h"
#include "graphics/devices/bitmap/OdRxPropDesc.h"
#include "graphics/devices/gdi/ExGsGDIVectorizeDevice.h"
#include "platform/ttgdi/GdiText.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "runtime/OdError.h"
#include "tests/graphics/BitmapRender.h"
#include "tests/graphics/GraphicsTestSupport.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace gdiDrawingTestFile {

namespace
{
struct Picture
{
  std::vector<std::uint8_t> rgb;
  int width = 0, height = 0;
};

// The picture of the second update, which the views play from the graphics cache (after the
// change to the device's views that beforeReplay makes, if any).
Picture render(OdDbDatabase* db, const char16_t* module, OdDbObjectId layout, int bitsPerPixel = 24,
               const std::function<void(OdGsView*)>& setupView = nullptr,
               const std::function<void(OdGsDevice*)>& beforeReplay = nullptr)
{
  BitmapRenderOptions options;
  options.setupView = setupView;
  options.afterUpdate = [beforeReplay](OdGsDevice* device, int updates) {
    if (updates > 0) return false;
    if (beforeReplay) beforeReplay(device);
    device->invalidate();
    return true;
  };
  options.bitsPerPixel = bitsPerPixel;
  options.layout = layout;
  options.width = 400;
  options.height = 300;
  options.module = module;
  Picture p;
  OdGiRasterImagePtr image = renderDatabaseBitmap(db, options);
  if (image.isNull()) return p;
  if (int(image->colorDepth()) != bitsPerPixel) return p;
  p.width = int(image->pixelWidth());
  p.height = int(image->pixelHeight());
  p.rgb = bitmapToRgb(*image);
  return p;
}

// The share of a's ink pixels whose colour is found in b within a pixel.
double colourMatch(const Picture& a, const Picture& b)
{
  size_t ink = 0, matched = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const std::uint8_t* p = &a.rgb[(size_t(y) * a.width + x) * 3];
      if (p[0] == 0xFF && p[1] == 0xFF && p[2] == 0xFF) continue;
      ++ink;
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          const int u = x + dx, v = y + dy;
          if (u < 0 || v < 0 || u >= b.width || v >= b.height) continue;
          const std::uint8_t* q = &b.rgb[(size_t(v) * b.width + u) * 3];
          found = q[0] == p[0] && q[1] == p[1] && q[2] == p[2];
        }
      matched += found ? 1 : 0;
    }
  return ink ? double(matched) / double(ink) : 1.0;
}

// Both pictures 400 x 300 with ink, each one's ink (and its colour) found in the other within a pixel.
void expectTheSameInk(const Picture& bitmap, const Picture& gdi)
{
  ASSERT_EQ(400, gdi.width);
  ASSERT_EQ(300, gdi.height);
  ASSERT_EQ(bitmap.rgb.size(), gdi.rgb.size());
  EXPECT_GT(bitmapInkPixels(bitmap.rgb, 0xFFFFFF), 500u);
  EXPECT_GE(bitmapInkMatch(bitmap.rgb, gdi.rgb, 400, 300, 1), 0.99);
  EXPECT_GE(bitmapInkMatch(gdi.rgb, bitmap.rgb, 400, 300, 1), 0.99);
  EXPECT_GE(colourMatch(bitmap, gdi), 0.98);
  EXPECT_GE(colourMatch(gdi, bitmap), 0.98);
}
}  // namespace

// A drawing, and whether its first paper layout (its viewports each a view) is drawn instead of
// model space.
struct GdiSample
{
  const char* file;
  bool paper;
};

class GdiDrawing : public ::testing::TestWithParam<GdiSample>
{
protected:
  FrontEndKit m_kit;
};

TEST_P(GdiDrawing, TheGdiBitmapDeviceDrawsWhatTheBitmapDeviceDraws)
{
  const std::string file = GetParam().file;
  MC_REQUIRE_SAMPLE(file);
  m_kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db;
  ASSERT_EQ(eOk, resultOf([&] { db = m_kit.host().readFile(from_utf8(mc_data_path(file))); })) << file;
  OdDbObjectId layout;
  if (GetParam().paper) {
    OdDbDictionaryPtr layouts = OdDbDictionary::castFrom(db->getLayoutDictionaryId().openObject().get());
    ASSERT_FALSE(layouts.isNull());
    for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done() && layout.isNull(); it->next())
      if (it->name() != OD_T("Model")) layout = it->objectId();
    ASSERT_FALSE(layout.isNull());
  }
  Picture bitmap, gdi;
  ASSERT_EQ(eOk, resultOf([&] { bitmap = render(db.get(), u"WinBitmap.txv", layout); }));
  ASSERT_EQ(eOk, resultOf([&] { gdi = render(db.get(), u"WinGDI.txv", layout); }));
  expectTheSameInk(bitmap, gdi);
  if (HasFatalFailure()) return;
  const size_t ink = bitmapInkPixels(bitmap.rgb, 0xFFFFFF);
  // The same amount of ink, give or take the pixel the two draw line ends and edges apart.
  const double ratio = double(bitmapInkPixels(gdi.rgb, 0xFFFFFF)) / double(ink);
  EXPECT_GT(ratio, 0.95);
  EXPECT_LT(ratio, 1.1);
}

// Lines, arcs, texts and wide polylines; drawings with solids and hatches; an OLE frame that
// paints itself into the device context (TS1); a paper layout whose viewports clip their views
// (sample_AC1015's, which shows its model space too).
INSTANTIATE_TEST_SUITE_P(Samples, GdiDrawing,
                         ::testing::Values(GdiSample{"dxf/ascii/r2000/entities-2d.dxf", false},
                                           GdiSample{"dxf/ascii/r12/sample_AC1009_ascii.dxf", false},
                                           GdiSample{"dxf/ascii/r2000/TS1.dxf", false},
                                           GdiSample{"dxf/ascii/r2000/sample_AC1015_ascii.dxf", true}));

// At 8 bits a pixel each device's picture holds indexes into the logical palette: the GDI
// section's colour table is the palette, and its pixels take the colours the bitmap device's do.
TEST(GdiDrawingDepth, AnEightBitPictureHoldsThePaletteColoursOfTheBitmapDevices)
{
  const std::string file = "dxf/ascii/r2000/entities-2d.dxf";
  MC_REQUIRE_SAMPLE(file);
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db;
  ASSERT_EQ(eOk, resultOf([&] { db = kit.host().readFile(from_utf8(mc_data_path(file))); })) << file;
  Picture bitmap, gdi;
  ASSERT_EQ(eOk, resultOf([&] { bitmap = render(db.get(), u"WinBitmap.txv", OdDbObjectId(), 8); }));
  ASSERT_EQ(eOk, resultOf([&] { gdi = render(db.get(), u"WinGDI.txv", OdDbObjectId(), 8); }));
  expectTheSameInk(bitmap, gdi);
}

namespace
{
// Whether a TrueType face for the GDI text tests is installed.
bool sansInstalled()
{
  OdGdi::LOGFONTW probe;
  const std::u16string face = u"DejaVu Sans";
  std::copy(face.begin(), face.end(), probe.faceName);
  probe.height = 20;
  OdGdi::HFONT font = OdGdi::CreateFontIndirectW(&probe);
  if (!font) return false;
  OdGdi::DeleteObject(font);
  return true;
}

// A text 10 units high at the origin in the text style.
OdDbTextPtr trueTypeText(OdDbDatabase* db, const OdDbObjectId& style, const char16_t* string)
{
  OdDbTextPtr text = OdDbText::createObject();
  text->setDatabaseDefaults(db);
  text->setTextStyle(style);
  text->setPosition(OdGePoint3d(0, 0, 0));
  text->setHeight(10);
  text->setTextString(OdString(string));
  return text;
}

// A drawing of one TrueType text 10 units high in DejaVu Sans.
OdDbDatabasePtr trueTypeTextDrawing(FrontEndKit& kit, const char16_t* string)
{
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
  OdDbTextStyleTablePtr table =
      OdDbTextStyleTable::castFrom(db->getTextStyleTableId().openObject(OdDbObject::kForWrite).get());
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  style->setName(OdString(u"Sans"));
  style->setFont(OdString(u"DejaVu Sans"), false, false, 0, 34);
  const OdDbObjectId sans = table->add(style.get());
  OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  space->appendEntity(trueTypeText(db.get(), sans, string).get());
  return db;
}

// The share of the picture's ink box (the box around its ink) that is ink.
double inkBoxFill(const Picture& p)
{
  int x0 = p.width, y0 = p.height, x1 = -1, y1 = -1;
  size_t ink = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const std::uint8_t* c = &p.rgb[(size_t(y) * p.width + x) * 3];
      if (c[0] == 0xFF && c[1] == 0xFF && c[2] == 0xFF) continue;
      ++ink;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  return ink ? double(ink) / (double(x1 - x0 + 1) * double(y1 - y0 + 1)) : 0.0;
}
}  // namespace

// A TrueType text of the drawing, recorded in the graphics cache, replays through a GDI font when
// the device's UseTextOut is on: the same characters where the glyph geometry drew them; with
// UseTextOut off (the default), or highlighted, the glyph geometry draws.
TEST(GdiDrawingText, ATrueTypeTextReplaysThroughAGdiFontWhereItsGlyphsDraw)
{
  if (!sansInstalled()) GTEST_SKIP() << "no TrueType face installed";
  FrontEndKit kit;
  OdDbDatabasePtr db = trueTypeTextDrawing(kit, u"Hamburgefonts");
  OdGsDevicePtr device;  // the device of the last picture, kept to read its stage
  const auto useTextOut = [&](bool on) {
    return [&device, on](OdGsView* view) {
      ExGDIVectorizeView* gdiView = dynamic_cast<ExGDIVectorizeView*>(view);
      ASSERT_NE(nullptr, gdiView);
      gdiView->gdiDevice()->setUseTextOut(on);
      device = view->device();
    };
  };
  const auto fontTexts = [&] {
    ExGsGDIVectorizeDevice* gdi = dynamic_cast<ExGsGDIVectorizeDevice*>(device.get());
    return gdi ? gdi->gdiGeometry().fontTexts() : -1;
  };
  Picture glyphs, viaFont;
  ASSERT_EQ(eOk, resultOf([&] { glyphs = render(db.get(), u"WinGDI.txv", OdDbObjectId(), 24, useTextOut(false)); }));
  EXPECT_EQ(0, fontTexts());
  ASSERT_EQ(eOk, resultOf([&] { viaFont = render(db.get(), u"WinGDI.txv", OdDbObjectId(), 24, useTextOut(true)); }));
  EXPECT_EQ(2, fontTexts());  // once an update: recorded, played, then played again
  device.release();
  ASSERT_EQ(400, viaFont.width);
  EXPECT_GT(bitmapInkPixels(glyphs.rgb, 0xFFFFFF), 2000u);
  EXPECT_NE(glyphs.rgb, viaFont.rgb);  // the font's own filling, not the glyph geometry's
  // The font's glyphs lie inside the geometry's, which the pen outlines a pixel wider.
  EXPECT_GE(bitmapInkMatch(viaFont.rgb, glyphs.rgb, 400, 300, 1), 0.97);
  EXPECT_GE(bitmapInkMatch(glyphs.rgb, viaFont.rgb, 400, 300, 2), 0.97);
  const double ratio = double(bitmapInkPixels(viaFont.rgb, 0xFFFFFF)) / double(bitmapInkPixels(glyphs.rgb, 0xFFFFFF));
  EXPECT_GT(ratio, 0.7);
  EXPECT_LE(ratio, 1.0);
}

// Recorded in the graphics cache, a TrueType text under 5 pixels high replays as its filled box
// (the gaps between its letters filled); zoomed in between the updates, the same recording
// replays its glyphs and no box, as a picture drawn at that size from the start does.
TEST(GdiDrawingText, ATextUnderFivePixelsReplaysAsItsBoxAndZoomedInAsItsGlyphs)
{
  if (!sansInstalled()) GTEST_SKIP() << "no TrueType face installed";
  FrontEndKit kit;
  OdDbDatabasePtr db = trueTypeTextDrawing(kit, u"l    l    l    l");
  const double shrink = 0.03;   // the text's box about 4 pixels high
  const auto small = [&](OdGsView* view) { view->zoom(shrink); };
  const auto zoomIn = [&](OdGsDevice* device) { device->viewAt(0)->zoom(1.0 / shrink); };
  Picture box, zoomed, large;
  ASSERT_EQ(eOk, resultOf([&] { box = render(db.get(), u"WinGDI.txv", OdDbObjectId(), 24, small); }));
  ASSERT_EQ(eOk, resultOf([&] { zoomed = render(db.get(), u"WinGDI.txv", OdDbObjectId(), 24, small, zoomIn); }));
  ASSERT_EQ(eOk, resultOf([&] { large = render(db.get(), u"WinGDI.txv", OdDbObjectId(), 24); }));
  ASSERT_EQ(400, box.width);
  EXPECT_GT(bitmapInkPixels(box.rgb, 0xFFFFFF), 30u);   // the four letters alone: about 18
  EXPECT_GE(inkBoxFill(box), 0.95);
  EXPECT_GT(bitmapInkPixels(zoomed.rgb, 0xFFFFFF), 1000u);
  EXPECT_LT(inkBoxFill(zoomed), 0.3);
  EXPECT_GE(bitmapInkMatch(zoomed.rgb, large.rgb, 400, 300, 1), 0.97);
  EXPECT_GE(bitmapInkMatch(large.rgb, zoomed.rgb, 400, 300, 1), 0.97);
}

namespace
{
// A TrueType text "Ab" 10 units high at the origin and, beside it, a square drawn filled with a
// pen 2 mm wide, in one block referenced at the origin; apart, the text stands in model space
// and the block holds the square alone. LWDISPLAY is on.
OdDbDatabasePtr textThenSquare(FrontEndKit& kit, bool inOneBlock)
{
  OdDbDatabasePtr db = trueTypeTextDrawing(kit, u"Ab");
  db->setLWDISPLAY(true);
  OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OdString(u"LABEL"));
  const OdDbObjectId blockId =
      OdDbSymbolTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get())->add(block.get());
  if (inOneBlock) {
    OdDbObjectIteratorPtr it = space->newIterator();
    OdDbEntityPtr text = OdDbEntity::castFrom(it->objectId().openObject(OdDbObject::kForWrite).get());
    const OdDbObjectId style = OdDbText::castFrom(text.get())->textStyle();
    text->erase();
    block->appendEntity(trueTypeText(db.get(), style, u"Ab").get());
  }
  OdDbSolidPtr square = OdDbSolid::createObject();
  square->setDatabaseDefaults(db.get());
  const OdGePoint3d corners[4] = {OdGePoint3d(40, 0, 0), OdGePoint3d(70, 0, 0), OdGePoint3d(40, 20, 0),
                                  OdGePoint3d(70, 20, 0)};
  for (int i = 0; i < 4; ++i) square->setPointAt(i, corners[i]);
  square->setLineWeight(OdDb::kLnWt200);
  block->appendEntity(square.get());
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setDatabaseDefaults(db.get());
  reference->setBlockTableRecord(blockId);
  space->appendEntity(reference.get());
  return db;
}
}  // namespace

// A shape recorded after a TrueType text in the same recording (a block of both) replays as it
// is drawn after no text: the wide pen of its outline is kept (a text's glyphs are outlined
// thin), so the picture is that of the text and the block drawn apart, pixel for pixel, and the
// first picture is the replayed one.
TEST(GdiDrawingText, AShapeRecordedAfterATextReplaysAsDrawnAlone)
{
  if (!sansInstalled()) GTEST_SKIP() << "no TrueType face installed";
  // The picture the recordings replay, and the first one.
  const auto picture = [](bool inOneBlock, std::vector<std::uint8_t>& first) {
    FrontEndKit kit;
    OdDbDatabasePtr db = textThenSquare(kit, inOneBlock);
    BitmapRenderOptions options;
    options.module = u"WinGDI.txv";
    options.width = 400;
    options.height = 300;
    options.lineweightScale = 0.04;   // 8 pixels for 2 mm
    options.afterUpdate = [&first](OdGsDevice* device, int updates) {
      if (updates > 0) return false;
      const OdGiRasterImagePtr drawn =
          OdGiRasterImage::castFrom(device->properties()->valueByKey(OD_T("RasterImage")).get());
      if (!drawn.isNull()) first = bitmapToRgb(*drawn);
      device->invalidate();   // the second update plays the recordings
      return true;
    };
    OdGiRasterImagePtr image = renderDatabaseBitmap(db.get(), options);
    return image.isNull() ? std::vector<std::uint8_t>() : bitmapToRgb(*image);
  };
  std::vector<std::uint8_t> together, apart, first, unused;
  ASSERT_EQ(eOk, resultOf([&] { together = picture(true, first); }));
  ASSERT_EQ(eOk, resultOf([&] { apart = picture(false, unused); }));
  ASSERT_EQ(size_t(400 * 300 * 3), together.size());
  ASSERT_EQ(together.size(), apart.size());
  EXPECT_TRUE(first == together);
  EXPECT_GT(bitmapInkPixels(apart, 0xFFFFFF), 2000u);
  size_t differing = 0;
  for (size_t i = 0; i < together.size(); i += 3)
    differing += together[i] != apart[i] || together[i + 1] != apart[i + 1] || together[i + 2] != apart[i + 2];
  EXPECT_EQ(0u, differing);
}

namespace
{
// Lines at three depths (z -6, 0 and 6) and one that climbs from -10 to 10, a face over their
// middle at z 2, and two references of a block of lines and a circle, turned and scaled, whose
// contents are shared.
OdDbDatabasePtr depthsAndReferences(FrontEndKit& kit)
{
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
  const auto line = [&](OdDbBlockTableRecord& owner, const OdGePoint3d& a, const OdGePoint3d& b) {
    OdDbLinePtr l = OdDbLine::createObject();
    l->setDatabaseDefaults(db.get());
    l->setStartPoint(a);
    l->setEndPoint(b);
    owner.appendEntity(l.get());
  };
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OdString(u"PART"));
  const OdDbObjectId blockId =
      OdDbSymbolTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get())->add(block.get());
  for (int i = 0; i < 3; ++i) line(*block, OdGePoint3d(0, i * 1.5, 0), OdGePoint3d(6, i * 1.5 + 2, 0));
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setDatabaseDefaults(db.get());
  circle->setCenter(OdGePoint3d(3, -2, 0));
  circle->setRadius(1.5);
  block->appendEntity(circle.get());
  OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  for (int i = 0; i < 3; ++i) line(*space, OdGePoint3d(0, 30 + 3 * i, -6.0 + 6 * i), OdGePoint3d(40, 30 + 3 * i, -6.0 + 6 * i));
  line(*space, OdGePoint3d(0, 42, -10), OdGePoint3d(40, 42, 10));
  // A face at z 2 over the middle of those lines.
  OdDbFacePtr face = OdDbFace::createObject();
  face->setDatabaseDefaults(db.get());
  const OdGePoint3d corners[4] = {OdGePoint3d(12, 28, 2), OdGePoint3d(28, 28, 2), OdGePoint3d(28, 44, 2),
                                  OdGePoint3d(12, 44, 2)};
  for (OdUInt16 i = 0; i < 4; ++i) face->setVertexAt(i, corners[i]);
  space->appendEntity(face.get());
  const struct
  {
    OdGePoint3d at;
    double rotation;
  } placements[2] = {{OdGePoint3d(8, 8, 0), 0.6}, {OdGePoint3d(30, 4, 0), 2.2}};
  for (const auto& p : placements) {
    OdDbBlockReferencePtr r = OdDbBlockReference::createObject();
    r->setDatabaseDefaults(db.get());
    r->setBlockTableRecord(blockId);
    r->setPosition(p.at);
    r->setRotation(p.rotation);
    r->setScaleFactors(OdGeScale3d(2, 2, 2));
    space->appendEntity(r.get());
  }
  return db;
}

// Looked at from the front and below, turned about the model's middle.
void fromTheSide(OdGsView* view, OdGsView::Projection projection)
{
  const OdGePoint3d target = view->target();
  const OdGeVector3d eye = OdGeVector3d(0.3, -1, 0.6).normal();
  view->setView(target + eye * 120.0, target, OdGeVector3d::kZAxis, view->fieldWidth() * 1.2,
                view->fieldHeight() * 1.2, projection);
}

// Render mode 2 with the device's remover on.
void hidingLines(OdGsView* view)
{
  view->device()->properties()->insertOrReplace(OD_T("EnableSoftwareHLR"), odBoxBool(true).get());
  view->setMode(kHiddenLine);
}
}  // namespace

// A camera of the view set up on the drawing after its zoom to the extents.
struct GdiCamera
{
  const char* name;
  std::function<void(OdGsView*)> setUp;
};

class GdiCameraDrawing : public ::testing::TestWithParam<GdiCamera>
{
};

// The GDI view replays what the graphics cache recorded under every camera as the bitmap device
// draws it: turned shared references in a 2D view, a view clipped in front and behind (the lines
// at z 6 and -6 and the ends of the climbing one left out), a turned view and a perspective one,
// and hidden lines removed in plan and in perspective.
TEST_P(GdiCameraDrawing, TheReplayedPictureIsTheBitmapDevicesPicture)
{
  FrontEndKit kit;
  OdDbDatabasePtr db = depthsAndReferences(kit);
  Picture bitmap, gdi;
  ASSERT_EQ(eOk, resultOf([&] { bitmap = render(db.get(), u"WinBitmap.txv", OdDbObjectId(), 24, GetParam().setUp); }));
  ASSERT_EQ(eOk, resultOf([&] { gdi = render(db.get(), u"WinGDI.txv", OdDbObjectId(), 24, GetParam().setUp); }));
  expectTheSameInk(bitmap, gdi);
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, GdiCameraDrawing,
    ::testing::Values(GdiCamera{"Plan", nullptr}, GdiCamera{"FrontAndBackClipped",
                                                            [](OdGsView* view) {
                                                              view->setFrontClip(3.0);
                                                              view->setBackClip(-3.0);
                                                              view->setEnableFrontClip(true);
                                                              view->setEnableBackClip(true);
                                                            }},
                      GdiCamera{"Turned", [](OdGsView* view) { fromTheSide(view, OdGsView::kParallel); }},
                      GdiCamera{"Perspective", [](OdGsView* view) { fromTheSide(view, OdGsView::kPerspective); }},
                      GdiCamera{"HiddenLinesInPlan", hidingLines},
                      GdiCamera{"HiddenLinesInPerspective",
                                [](OdGsView* view) {
                                  fromTheSide(view, OdGsView::kPerspective);
                                  hidingLines(view);
                                }}),
    [](const ::testing::TestParamInfo<GdiCamera>& info) { return std::string(info.param.name); });

// Front and back clipping leave out of the GDI picture what lies outside the two planes: the
// clipped picture has the ink of the unclipped one but for the two lines and the climbing line's
// ends.
TEST(GdiCameraClipping, TheLinesBeyondTheClipPlanesAreLeftOut)
{
  FrontEndKit kit;
  OdDbDatabasePtr db = depthsAndReferences(kit);
  const auto clipped = [](OdGsView* view) {
    view->setFrontClip(3.0);
    view->setBackClip(-3.0);
    view->setEnableFrontClip(true);
    view->setEnableBackClip(true);
  };
  Picture whole, cut;
  ASSERT_EQ(eOk, resultOf([&] { whole = render(db.get(), u"WinGDI.txv", OdDbObjectId()); }));
  ASSERT_EQ(eOk, resultOf([&] { cut = render(db.get(), u"WinGDI.txv", OdDbObjectId(), 24, clipped); }));
  ASSERT_EQ(whole.rgb.size(), cut.rgb.size());
  ASSERT_EQ(400, cut.width);
  // Every clipped pixel is one of the whole picture's; rows of the lines at z 6 and -6 are empty.
  EXPECT_GE(bitmapInkMatch(cut.rgb, whole.rgb, 400, 300, 0), 0.999);
  const size_t all = bitmapInkPixels(whole.rgb, 0xFFFFFF), kept = bitmapInkPixels(cut.rgb, 0xFFFFFF);
  EXPECT_LT(double(kept), 0.85 * double(all));
  EXPECT_GT(double(kept), 0.4 * double(all));
}

// With the remover on in render mode 2, the face (a mesh) hides the stretches of the lines below
// it, in plan, in a turned view and in perspective: what stays lies on the wireframe picture, with
// less ink.
TEST(GdiCameraHiddenLines, TheFaceHidesTheLinesBelowIt)
{
  FrontEndKit kit;
  OdDbDatabasePtr db = depthsAndReferences(kit);
  // Plan, turned, turned in perspective.
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const auto camera = [k](OdGsView* view) {
      if (k > 0) fromTheSide(view, k == 2 ? OdGsView::kPerspective : OdGsView::kParallel);
    };
    // Compared with wireframe: a 2D view in perspective answers its field otherwise.
    Picture wires, hidden;
    ASSERT_EQ(eOk, resultOf([&] {
      wires = render(db.get(), u"WinGDI.txv", OdDbObjectId(), 24, [&](OdGsView* view) {
        camera(view);
        view->setMode(kWireframe);
      });
    }));
    ASSERT_EQ(eOk, resultOf([&] {
      hidden = render(db.get(), u"WinGDI.txv", OdDbObjectId(), 24, [&](OdGsView* view) {
        camera(view);
        hidingLines(view);
      });
    }));
    ASSERT_EQ(400, hidden.width);
    ASSERT_EQ(wires.rgb.size(), hidden.rgb.size());
    EXPECT_GE(bitmapInkMatch(hidden.rgb, wires.rgb, 400, 300, 1), 0.999);
    const size_t all = bitmapInkPixels(wires.rgb, 0xFFFFFF), kept = bitmapInkPixels(hidden.rgb, 0xFFFFFF);
    EXPECT_LT(double(kept), 0.93 * double(all));
    EXPECT_GT(double(kept), 0.5 * double(all));
  }
}

// With UseTextOut on, a text whose codes the vectorizer resolves ("%%" in a text that is not raw,
// "\U+" and "\M+") is drawn from its glyph geometry, never through a GDI font; the same text
// without codes goes through the font.
TEST(GdiDrawingText, TextsWithCodesAreNotDrawnThroughAGdiFont)
{
  if (!sansInstalled()) GTEST_SKIP() << "no TrueType face installed";
  const struct
  {
    const char16_t* text;
    int fontTexts;
  } cases[] = {{u"Diameter 50", 2}, {u"Diameter %%c50", 0}, {u"Angle 30%%d", 0}, {u"Sign \\U+2205", 0},
               {u"Wide \\M+18140", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(to_utf8(OdString(c.text)));
    FrontEndKit kit;
    OdDbDatabasePtr db = trueTypeTextDrawing(kit, c.text);
    int drawn = -1;
    OdGsDevicePtr device;
    Picture picture;
    ASSERT_EQ(eOk, resultOf([&] {
      picture = render(db.get(), u"WinGDI.txv", OdDbObjectId(), 24, [&](OdGsView* view) {
        ExGDIVectorizeView* gdiView = dynamic_cast<ExGDIVectorizeView*>(view);
        ASSERT_NE(nullptr, gdiView);
        gdiView->gdiDevice()->setUseTextOut(true);
        device = view->device();
      });
    }));
    if (ExGsGDIVectorizeDevice* gdi = dynamic_cast<ExGsGDIVectorizeDevice*>(device.get()))
      drawn = gdi->gdiGeometry().fontTexts();
    device.release();
    EXPECT_EQ(c.fontTexts, drawn);
    EXPECT_GT(bitmapInkPixels(picture.rgb, 0xFFFFFF), 500u);
  }
}

// References nested two deep (a block of a line and a turned reference of a block of a line and
// a circle), referenced twice, turned, scaled and mirrored: the GDI view's replay is the bitmap
// device's picture.
TEST(GdiNestedReferences, TheReplayedPictureIsTheBitmapDevicesPicture)
{
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
  const auto newBlock = [&](const char16_t* name, OdDbBlockTableRecordPtr& block) {
    block = OdDbBlockTableRecord::createObject();
    block->setName(OdString(name));
    return OdDbSymbolTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get())->add(block.get());
  };
  const auto line = [&](OdDbBlockTableRecord& owner, const OdGePoint3d& a, const OdGePoint3d& b) {
    OdDbLinePtr l = OdDbLine::createObject();
    l->setDatabaseDefaults(db.get());
    l->setStartPoint(a);
    l->setEndPoint(b);
    owner.appendEntity(l.get());
  };
  const auto reference = [&](OdDbBlockTableRecord& owner, const OdDbObjectId& block, const OdGePoint3d& at,
                             double rotation, const OdGeScale3d& scale) {
    OdDbBlockReferencePtr r = OdDbBlockReference::createObject();
    r->setDatabaseDefaults(db.get());
    r->setBlockTableRecord(block);
    r->setPosition(at);
    r->setRotation(rotation);
    r->setScaleFactors(scale);
    owner.appendEntity(r.get());
  };
  OdDbBlockTableRecordPtr inner, outer;
  const OdDbObjectId innerId = newBlock(u"INNER", inner);
  line(*inner, OdGePoint3d(0, 0, 0), OdGePoint3d(4, 1, 0));
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setDatabaseDefaults(db.get());
  circle->setCenter(OdGePoint3d(2, -2, 0));
  circle->setRadius(1.0);
  inner->appendEntity(circle.get());
  const OdDbObjectId outerId = newBlock(u"OUTER", outer);
  line(*outer, OdGePoint3d(0, 0, 0), OdGePoint3d(0, 8, 0));
  reference(*outer, innerId, OdGePoint3d(2, 3, 0), 0.7, OdGeScale3d(1.5, 1.5, 1.5));
  OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  reference(*space, outerId, OdGePoint3d(0, 0, 0), 0.0, OdGeScale3d(2, 2, 2));
  reference(*space, outerId, OdGePoint3d(30, 5, 0), 2.1, OdGeScale3d(-1.5, 3, 1));
  inner.release();
  outer.release();
  space.release();
  Picture bitmap, gdi;
  ASSERT_EQ(eOk, resultOf([&] { bitmap = render(db.get(), u"WinBitmap.txv", OdDbObjectId()); }));
  ASSERT_EQ(eOk, resultOf([&] { gdi = render(db.get(), u"WinGDI.txv", OdDbObjectId()); }));
  expectTheSameInk(bitmap, gdi);
}

}  // namespace gdiDrawingTestFile
}  // namespace
