// The GDI output stage on a memory context: pixels, polylines and their end pixel, the fill
// styles' outlines and brushes, the highlight overlay, colours and fading, the dash rows and
// the clip stack; the GDI devices: the off-screen device's section, size and properties, and
// the window device's update into a window.
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>
#include "graphics/devices/gdi/ExGiGDIGeometry.h"
#include "graphics/devices/gdi/ExGsGDIBitmapVectorizeDevice.h"
#include "graphics/devices/gdi/WinGDIModule.h"
#include "graphics/gs/OdGsBaseModule.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxStaticModule.h"
#include "runtime/variant/OdRxVariant.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace
{
// A geometry attached to a white window of the size, palette entry 0 black, 1 red.
struct Stage
{
  OdGdi::HWND window;
  OdGdi::HDC dc;
  ExGiGDIGeometry geometry;
  Stage(int w, int h) : window(odGdiCreateWindow(w, h)), dc(OdGdi::GetDC(window))
  {
    OdGdi::RECT all;
    all.right = w, all.bottom = h;
    OdGdi::FillRect(dc, &all, OdGdi::GetSysColorBrush(OdGdi::COLOR_WINDOW));
    const OdUInt32 palette[] = {0x000000, 0x0000FF};
    geometry.setPalette(palette, 2);
    geometry.setOutputRect(OdGsDeviceRect(0, h, w, 0));
    geometry.attachDc(dc);
  }
  ~Stage()
  {
    geometry.detachDc();
    OdGdi::ReleaseDC(window, dc);
    odGdiDestroyWindow(window);
  }
  OdGdi::COLORREF at(int x, int y) const { return OdGdi::GetPixel(dc, x, y); }
  std::string row(int y, int w) const
  {
    std::string s;
    for (int x = 0; x < w; ++x) s += at(x, y) == 0xFFFFFF ? '.' : '#';
    return s;
  }
};

bool boolOf(const OdRxObjectPtr& v) { return dynamic_cast<OdRxVariant*>(v.get())->getBool(); }
OdInt32 intOf(const OdRxObjectPtr& v) { return dynamic_cast<OdRxVariant*>(v.get())->getInt32(); }
}  // namespace

TEST(ExGiGDIGeometry, PolylinesSetTheirPixelsAndTheirEndPixel)
{
  Stage s(6, 3);
  s.geometry.setColor(0x0000FF);
  s.geometry.selectPenAndBrush();
  const OdGePoint3d one(4, 2, 0);
  s.geometry.polylineOut(1, &one);
  EXPECT_EQ(0x0000FFu, s.at(4, 2));
  EXPECT_EQ("....#.", s.row(2, 6));
  const OdGePoint3d two[] = {OdGePoint3d(1, 0, 0), OdGePoint3d(3.4, 0, 0)};
  s.geometry.polylineOut(2, two);
  EXPECT_EQ(".###..", s.row(0, 6));
}

TEST(ExGiGDIGeometry, FillStylesChooseBrushAndOutline)
{
  const OdGePoint3d square[] = {OdGePoint3d(0, 0, 0), OdGePoint3d(7, 0, 0), OdGePoint3d(7, 7, 0),
                                OdGePoint3d(0, 7, 0)};
  {
    Stage s(8, 8);
    s.geometry.setColor(0);
    s.geometry.setFillStyle(64);
    s.geometry.selectPenAndBrush();
    s.geometry.polygonOut(4, square);
    EXPECT_EQ("########", s.row(7, 8));  // filled and outlined with the pen
    EXPECT_EQ("########", s.row(3, 8));
  }
  {
    Stage s(8, 8);
    s.geometry.setColor(0);
    s.geometry.setFillStyle(73);
    s.geometry.selectPenAndBrush();
    s.geometry.polygonOut(4, square);
    EXPECT_EQ("#......#", s.row(3, 8));  // hollow: the outline alone
  }
  {
    Stage s(8, 8);
    s.geometry.setColor(0);
    s.geometry.setFillStyle(68);  // horizontal hatch, no outline
    s.geometry.selectPenAndBrush();
    EXPECT_EQ(OdGdi::BS_HATCHED, s.geometry.brushStyle());
    s.geometry.polygonOut(4, square);
    EXPECT_EQ("#######.", s.row(0, 8));
    EXPECT_EQ("........", s.row(3, 8));
    EXPECT_EQ("........", s.row(7, 8));
    // An unknown style is stored and keeps the brush.
    s.geometry.setFillStyle(75);
    EXPECT_EQ(75, s.geometry.fillStyle());
    EXPECT_EQ(OdGdi::BS_HATCHED, s.geometry.brushStyle());
    s.geometry.setFillStyle(74);
    EXPECT_EQ(OdGdi::BS_PATTERN, s.geometry.brushStyle());
  }
}

TEST(ExGiGDIGeometry, AThickHighlightedLineGetsADottedOverlay)
{
  Stage s(10, 5);
  s.geometry.setColor(0x0000FF);
  s.geometry.setLineWidth(3);
  s.geometry.setLineType(32);
  EXPECT_EQ(OdUInt32(OdGdi::PS_DOT), s.geometry.penStyle() & 0x1000F);  // cosmetic, dotted
  s.geometry.selectPenAndBrush(true);
  const OdGePoint3d line[] = {OdGePoint3d(1, 2, 0), OdGePoint3d(8, 2, 0)};
  s.geometry.polylineOut(2, line);
  // Palette entry 0 (black) dots over the red line.
  EXPECT_EQ(0u, s.at(1, 2));
  EXPECT_EQ(0x0000FFu, s.at(2, 2));
  EXPECT_EQ(0u, s.at(3, 2));
}

TEST(ExGiGDIGeometry, ColoursComeFromTheEntityColourThePaletteAndTheFade)
{
  Stage s(2, 2);
  s.geometry.setEntityColor(0xC3000001);  // colour index 1
  EXPECT_EQ(0x0000FFu, s.geometry.color());
  s.geometry.setEntityColor(0xC2102030);  // red 0x10, green 0x20, blue 0x30
  EXPECT_EQ(0x302010u, s.geometry.color());
  s.geometry.setColorIndex(7);  // beyond the palette: ignored
  EXPECT_EQ(0x302010u, s.geometry.color());
  s.geometry.setFade(true, 128, 0xFFFFFF);
  s.geometry.setColor(0);
  EXPECT_EQ(0x808080u, s.geometry.color());
}

TEST(ExGiGDIGeometry, DashRowsAndTheClipStack)
{
  OdGdi::DWORD count = 0;
  const OdGdi::DWORD* row = ExGiGDIGeometry::dashRow(11, count);
  ASSERT_EQ(6u, count);
  EXPECT_EQ(std::vector<OdGdi::DWORD>({21, 5, 7, 5, 7, 5}), std::vector<OdGdi::DWORD>(row, row + count));
  ExGiGDIGeometry::dashRow(30, count);
  EXPECT_EQ(10u, count);
  EXPECT_EQ(nullptr, ExGiGDIGeometry::dashRow(31, count));
  Stage s(6, 6);
  s.geometry.popClip();  // nothing pushed: nothing happens
  EXPECT_EQ(0, s.geometry.clipDepth());
  OdGdi::POINT min, max;
  min.x = 1, min.y = 3, max.x = 3, max.y = 1;
  s.geometry.pushClipRect(min, max);
  const OdGsDeviceRect rects[] = {OdGsDeviceRect(2, 0, 6, 6)};
  s.geometry.pushClipRects(1, rects);
  EXPECT_EQ(2, s.geometry.clipDepth());
  s.geometry.setColor(0);
  s.geometry.setFillStyle(64);
  s.geometry.selectPenAndBrush();
  const OdGePoint3d all[] = {OdGePoint3d(0, 0, 0), OdGePoint3d(5, 0, 0), OdGePoint3d(5, 5, 0), OdGePoint3d(0, 5, 0)};
  s.geometry.polygonOut(4, all);
  EXPECT_EQ("..#...", s.row(1, 6));
  EXPECT_EQ("......", s.row(3, 6));
  s.geometry.popClip();
  s.geometry.popClip();
  s.geometry.polygonOut(4, all);
  EXPECT_EQ("######", s.row(3, 6));
}

class GdiDeviceTest : public ::testing::Test
{
protected:
  GraphicsKitScope m_kit;
  OdSmartPtr<ExGsGDIBitmapVectorizeDevice> makeBitmapDevice()
  {
    return OdSmartPtr<ExGsGDIBitmapVectorizeDevice>(
        static_cast<ExGsGDIBitmapVectorizeDevice*>(
            OdRxObjectImpl<ExGsGDIBitmapVectorizeDevice, OdGsDevice>::createObject().detach()),
        kOdRxObjAttach);
  }
};

TEST_F(GdiDeviceTest, TheBitmapDeviceDrawsIntoItsSectionOfTheDevicesSize)
{
  auto d = makeBitmapDevice();
  OdRxDictionaryPtr props = d->properties();
  EXPECT_EQ(0, intOf(props->valueByKey(OD_T("BitPerPixel"))));
  EXPECT_FALSE(props->containsKey(OD_T("ClearScreen")));
  EXPECT_FALSE(boolOf(props->valueByKey(OD_T("EnableSoftwareHLR"))));
  const OdUInt32 palette[] = {0xFF000000, 0x0000FF};
  d->setLogicalPalette(palette, 2);
  EXPECT_EQ(0u, d->logicalPalette()[0]);  // the top byte cleared
  EXPECT_TRUE(d->setBackgroundColor(0xAA00FF00));
  EXPECT_EQ(0x00FF00u, d->backgroundColor());
  OdGsViewPtr view = d->createView();
  d->addView(view.get());  // an invalid view: the update clears and draws
  d->onSize(OdGsDeviceRect(0, 0, 5, 3));
  EXPECT_EQ(3, d->outputRect().m_min.y);  // y kept growing downwards from the larger value
  EXPECT_EQ(0, d->outputRect().m_max.y);
  d->update();
  EXPECT_EQ(24, intOf(props->valueByKey(OD_T("BitPerPixel"))));
  OdGiRasterImagePtr image = OdGiRasterImage::castFrom(props->valueByKey(OD_T("RasterImage")).get());
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(5u, image->pixelWidth());
  EXPECT_EQ(3u, image->pixelHeight());
  EXPECT_EQ(16u, image->scanLineSize());
  // Cleared to the background: green.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(0x00FF00u, OdGdi::GetPixel(d->dibSection().dc(), 2, i));
  const OdUInt8* bits = image->scanLinesAddress();
  EXPECT_EQ(0, bits[0]);
  EXPECT_EQ(0xFF, bits[1]);
  EXPECT_EQ(eInvalidIndex, resultOf([&] { image->color(0); }));
  // The same size keeps the section; another makes a new one.
  OdGdi::HBITMAP section = d->dibSection().bitmap();
  d->update();
  EXPECT_EQ(section, d->dibSection().bitmap());
  d->onSize(OdGsDeviceRect(0, 0, 7, 3));
  d->update();
  EXPECT_NE(nullptr, d->dibSection().bitmap());
  EXPECT_EQ(7u, image->pixelWidth());
  EXPECT_EQ(eNotThatKindOfClass, resultOf([&] { props->insertOrReplace(OD_T("RasterImage"), odBoxInt32(1).get()); }));
  d->onSize(OdGsDeviceRect(0, 0, 0, 3));
  EXPECT_EQ(eInvalidInput, resultOf([&] { d->update(); }));
  d->eraseAllViews();
}

// "BitPerPixel" 8: the next update makes an 8-bit section whose colour table is the GDI palette
// of the logical palette (256 entries), and its pixels are indexes into it.
TEST_F(GdiDeviceTest, AnEightBitSectionTakesTheLogicalPaletteAsItsColourTable)
{
  auto d = makeBitmapDevice();
  OdRxDictionaryPtr props = d->properties();
  props->insertOrReplace(OD_T("BitPerPixel"), odBoxInt32(8).get());
  EXPECT_EQ(0, intOf(props->valueByKey(OD_T("BitPerPixel"))));  // taken at the next update
  const OdUInt32 palette[] = {0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00};
  d->setLogicalPalette(palette, 4);
  d->setBackgroundColor(0x00F000);  // nearest to entry 3
  OdGsViewPtr view = d->createView();
  d->addView(view.get());
  d->onSize(OdGsDeviceRect(0, 0, 5, 3));
  d->update();
  EXPECT_EQ(8, intOf(props->valueByKey(OD_T("BitPerPixel"))));
  OdGiRasterImagePtr image = OdGiRasterImage::castFrom(props->valueByKey(OD_T("RasterImage")).get());
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(8u, image->colorDepth());
  EXPECT_EQ(256u, image->numColors());
  EXPECT_EQ(8u, image->scanLineSize());
  EXPECT_EQ(0x0000FFu, image->color(2));
  EXPECT_EQ(0u, image->color(200));  // beyond the logical palette
  EXPECT_EQ(eInvalidIndex, resultOf([&] { image->color(256); }));
  const OdUInt8* bits = image->scanLinesAddress();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(3, bits[i]);
  EXPECT_EQ(0x00FF00u, OdGdi::GetPixel(d->dibSection().dc(), 2, 1));
  // Back to 24 bits: a new section of that depth.
  props->insertOrReplace(OD_T("BitPerPixel"), odBoxInt32(24).get());
  d->update();
  EXPECT_EQ(24u, image->colorDepth());
  EXPECT_EQ(0x00F000u, OdGdi::GetPixel(d->dibSection().dc(), 2, 1));
  d->eraseAllViews();
}

TEST_F(GdiDeviceTest, TheModulesWindowDeviceDrawsIntoTheWindow)
{
  OdRxModulePtr module = OdRxStaticModule<WinGDIModule>::createModule(OD_T("WinGDI.txv"));
  OdGsModule* graphics = dynamic_cast<OdGsModule*>(module.get());
  ASSERT_NE(nullptr, graphics);
  OdGsDevicePtr device = graphics->createDevice();
  ASSERT_FALSE(device.isNull());
  OdRxDictionaryPtr props = device->properties();
  EXPECT_TRUE(boolOf(props->valueByKey(OD_T("ClearScreen"))));
  EXPECT_FALSE(boolOf(props->valueByKey(OD_T("UseTextOut"))));
  const OdUInt32 palette[] = {0x000000, 0x0000FF};
  device->setLogicalPalette(palette, 2);
  device->setBackgroundColor(0x0000FF);
  OdGsViewPtr view = device->createView();
  device->addView(view.get());
  // Render modes: above 2 wireframe, 2 only with EnableSoftwareHLR.
  view->setMode(OdGiRenderMode(4));
  EXPECT_EQ(kWireframe, view->mode());
  view->setMode(kHiddenLine);
  EXPECT_EQ(kWireframe, view->mode());
  props->insertOrReplace(OD_T("EnableSoftwareHLR"), odBoxBool(true).get());
  view->setMode(kHiddenLine);
  EXPECT_EQ(kHiddenLine, view->mode());
  device->onSize(OdGsDeviceRect(0, 4, 6, 0));
  // Without a context or a window the update cannot draw.
  EXPECT_EQ(eNotInitializedYet, resultOf([&] { device->update(); }));
  OdGdi::HWND window = odGdiCreateWindow(8, 6);
  OdGdi::HDC dc = OdGdi::GetDC(window);
  OdRxVariantPtr handle = OdRxObjectImpl<OdRxVariant>::createObject();
  handle->setInt64(OdInt64(reinterpret_cast<std::intptr_t>(dc)));
  props->insertOrReplace(OD_T("WindowHDC"), handle.get());
  device->invalidate();
  device->update();
  EXPECT_EQ(0x0000FFu, OdGdi::GetPixel(dc, 5, 3));  // the output rectangle, through the double buffer
  EXPECT_EQ(0u, OdGdi::GetPixel(dc, 6, 3));         // outside it the window stays as it was
  view.release();
  props.release();
  device.release();
  OdGdi::ReleaseDC(window, dc);
  odGdiDestroyWindow(window);
  module->deleteModuleObject();
  module.detach();
}
