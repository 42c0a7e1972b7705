// The GDI output stage on a memory context: pixels, polylines and their end pixel, the fill
// styles' outlines and brushes, the highlight overlay, colours and fading, the dash rows and
// the clip stack; the GDI devices: the off-screen device's section, size and properties, and
// the window device's update into a window.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <vector>
#include "graphics/devices/bitmap/BitmapModule.h"
#include "graphics/devices/gdi/ExGiGDIGeometry.h"
#include "graphics/devices/gdi/ExGsGDIBitmapVectorizeDevice.h"
#include "graphics/devices/gdi/WinGDIModule.h"
#include "graphics/conveyor/vectorizer/OdGiBaseVectorizer.h"
#include "graphics/gi/OdGiDrawableImpl.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiVertexData.h"
#include "graphics/gi/OdPsPlotStyleData.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBaseModule.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxStaticModule.h"
#include "runtime/color/OdColorPalette.h"
#include "runtime/variant/OdRxVariant.h"
#include "tests/graphics/GradientShell.h"
#include "tests/graphics/GraphicsTestSupport.h"
#include "tests/graphics/TestRasterImage.h"
#include "tests/platform/gdi/TestMetafiles.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "graphics/gi/OdGiViewportGeometry.h"
#include "runtime/raster/OdGiMetafile.h"
#include <cstring>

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

// An extruded polyline is the polyline, its moved copy and the edges between; an extrusion of
// half a pixel or less leaves the plain polyline (with its end pixel).
TEST(ExGiGDIGeometry, ExtrudedPolylinesDrawTheirCopyAndTheEdgesBetween)
{
  Stage s(8, 6);
  s.geometry.setColor(0);
  s.geometry.selectPenAndBrush();
  const OdGePoint3d line[] = {OdGePoint3d(1, 1, 0), OdGePoint3d(5, 1, 0)};
  const OdGeVector3d up(0, 3, 7);  // only x and y count
  s.geometry.emitPolyline(2, line, nullptr, &up, -1);
  EXPECT_EQ(".#####..", s.row(1, 8));
  EXPECT_EQ(".#...#..", s.row(2, 8));
  EXPECT_EQ(".#...#..", s.row(3, 8));
  EXPECT_EQ("..####..", s.row(4, 8));
  Stage t(8, 6);
  t.geometry.setColor(0);
  t.geometry.selectPenAndBrush();
  const OdGeVector3d small(0.3, 0.3, 5);
  t.geometry.emitPolyline(2, line, nullptr, &small, -1);
  EXPECT_EQ(".#####..", t.row(1, 8));
  EXPECT_EQ("........", t.row(2, 8));
}

// An image zoomed so far that at most 2 x 2 of its pixels meet the output is filled, one
// rectangle a pixel, split where the next pixel begins; less magnified it is stretched from its
// own pixels, with the same colours at the same places.
TEST(ExGiGDIGeometry, AnExtremelyMagnifiedImageIsFilledPixelByPixel)
{
  OdStaticRxObject<TestRasterImage> image;
  image.w = 3;
  // Bottom row red, green, green; top row blue, yellow, yellow (blue, green, red bytes).
  image.fill([](OdUInt32 x, OdUInt32 y, OdUInt8* bgr) {
    const OdUInt8 colours[4][3] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {0, 255, 255}};
    const OdUInt32 k = y * 2 + std::min<OdUInt32>(x, 1);
    std::copy(colours[k], colours[k] + 3, bgr);
  });
  const struct
  {
    double scale;
    int fills, stretched;
  } cases[] = {{1000.0, 4, 0}, {30.0, 0, 1}};
  for (const auto& c : cases) {
    Stage s(100, 100);
    // The first two columns meet at device column 40, the rows at device row 60.
    const OdGePoint3d origin(40 - c.scale, 60 + c.scale, 0);
    const int before = s.geometry.magnifiedFills(), stretchedBefore = s.geometry.stretchedImages();
    s.geometry.emitRasterImage(origin, OdGeVector3d(c.scale, 0, 0), OdGeVector3d(0, -c.scale, 0), &image, nullptr, 0,
                               false, 50.0, 50.0, 0.0);
    EXPECT_EQ(c.fills, s.geometry.magnifiedFills() - before) << c.scale;
    EXPECT_EQ(c.stretched, s.geometry.stretchedImages() - stretchedBefore) << c.scale;
    EXPECT_EQ(0xFF0000u, s.at(39, 59)) << c.scale;  // top left blue
    EXPECT_EQ(0x00FFFFu, s.at(40, 59)) << c.scale;  // top right yellow
    EXPECT_EQ(0x0000FFu, s.at(39, 60)) << c.scale;  // bottom left red
    EXPECT_EQ(0x00FF00u, s.at(40, 60)) << c.scale;  // bottom right green
    EXPECT_EQ(c.scale > 100 ? 0xFF0000u : 0xFFFFFFu, s.at(0, 0)) << c.scale;
  }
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

// A filled shell with vertex colours is drawn as gradient triangles: the colours run from one
// side to the other; a triangle reaching far outside is cut where it crosses the line 4000
// units beyond the output rectangle and still fills what lies inside; without fill, or while
// selection is drawn, the faces are flat.
TEST(ExGiGDIGeometry, FilledShellsWithVertexColoursAreDrawnAsGradients)
{
  Stage s(40, 10);
  TestConveyorContext context;
  context.m_traits.m_fillType = kOdGiFillAlways;
  s.geometry.setDrawContext(&context);
  s.geometry.setColor(0x000000);
  const OdGePoint3d quad[] = {OdGePoint3d(0, 0, 0), OdGePoint3d(40, 0, 0), OdGePoint3d(40, 10, 0), OdGePoint3d(0, 10, 0)};
  const OdCmEntityColor colours[] = {OdCmEntityColor(255, 0, 0), OdCmEntityColor(0, 0, 255), OdCmEntityColor(0, 0, 255),
                                     OdCmEntityColor(255, 0, 0)};
  OdGiVertexData vertexData;
  vertexData.setTrueColors(colours);
  const OdInt32 face[] = {4, 0, 1, 2, 3};
  s.geometry.emitShell(4, quad, 5, face, nullptr, nullptr, &vertexData);
  EXPECT_EQ(1, s.geometry.gradientCalls());
  const OdGdi::COLORREF left = s.at(0, 5), middle = s.at(20, 5), right = s.at(39, 5);
  EXPECT_GE(left & 0xFF, 240u);  // red
  EXPECT_LE(left >> 16, 10u);
  EXPECT_GE(right >> 16, 240u);  // blue
  EXPECT_LE(right & 0xFF, 10u);
  EXPECT_NEAR(double(middle & 0xFF), 127.0, 8.0);
  EXPECT_NEAR(double(middle >> 16), 127.0, 8.0);
  EXPECT_EQ(0u, (middle >> 8) & 0xFF);
  // One vertex 100000 units to the left: the cut pieces inside still fill the window's rows.
  const OdGePoint3d far[] = {OdGePoint3d(-100000, 5, 0), OdGePoint3d(40, 0, 0), OdGePoint3d(40, 10, 0)};
  const OdCmEntityColor green[] = {OdCmEntityColor(0, 255, 0), OdCmEntityColor(0, 255, 0), OdCmEntityColor(0, 255, 0)};
  vertexData.setTrueColors(green);
  const OdInt32 triangle[] = {3, 0, 1, 2};
  s.geometry.emitShell(3, far, 4, triangle, nullptr, nullptr, &vertexData);
  EXPECT_EQ(1, s.geometry.gradientCalls());
  EXPECT_EQ(0x00FF00u, s.at(0, 5));
  EXPECT_EQ(0x00FF00u, s.at(39, 5));
  // Selection drawn: a flat face in the current colour.
  s.geometry.setSelectionAndDragging(true, false);
  s.geometry.emitShell(4, quad, 5, face, nullptr, nullptr, &vertexData);
  EXPECT_EQ(0x000000u, s.at(20, 5));
  s.geometry.setSelectionAndDragging(false, false);
  // Not filled: the faces' edges only, no gradient.
  context.m_traits.m_fillType = kOdGiFillNever;
  s.geometry.setColor(0x0000FF);
  s.geometry.emitShell(4, quad, 5, face, nullptr, nullptr, &vertexData);
  EXPECT_EQ(0x000000u, s.at(20, 5));
}

namespace
{
// The gradient shell, reaching past the view's left side.
class GradientShell : public OdGiDrawableImpl<>
{
public:
  OdUInt32 setAttributes(OdGiDrawableTraits*) const override { return 0; }
  bool worldDraw(OdGiWorldDraw* wd) const override
  {
    drawGradientShell(wd);
    return true;
  }
};

// The drawable drawn by the module's off-screen device, 100 x 100 pixels over world (0, 0) to
// (100, 100) on black: its 24-bit rows, bottom row first.
std::vector<OdUInt8> drawThrough(OdGsModule& module, const OdGiDrawable& drawable, OdUInt32& scanLine,
                                 OdGiContext* context = nullptr, double lineweightScale = 0.0,
                                 OdGiRenderMode mode = k2DOptimized)
{
  OdGsDevicePtr device = module.createBitmapDevice();
  if (context) device->setUserGiContext(context);
  device->setLogicalPalette(odDarkBackgroundPalette(), 256);
  device->setBackgroundColor(0);
  device->onSize(OdGsDeviceRect(0, 100, 100, 0));
  OdGsViewPtr view = device->createView();
  device->addView(view.get());
  view->setView(OdGePoint3d(50, 50, 1), OdGePoint3d(50, 50, 0), OdGeVector3d::kYAxis, 100, 100);
  view->setLineweightToDcScale(lineweightScale);
  view->setMode(mode);
  view->add(const_cast<OdGiDrawable*>(&drawable), nullptr);
  device->update();
  OdGiRasterImagePtr image = OdGiRasterImage::castFrom(device->properties()->valueByKey(OD_T("RasterImage")).get());
  std::vector<OdUInt8> rows;
  if (image.isNull() || image->colorDepth() != 24) return rows;
  scanLine = image->scanLineSize();
  rows.resize(size_t(scanLine) * image->pixelHeight());
  image->scanLines(rows.data(), 0, image->pixelHeight());
  view->eraseAll();
  device->eraseAllViews();
  return rows;
}
}  // namespace

// The GDI device draws a gradient shell as the bitmap device does: the same colours, pixel by
// pixel, inside the shell (its top and bottom rows left out, where the two round apart).
TEST_F(GdiDeviceTest, AGradientShellMatchesTheBitmapDevicesPicture)
{
  OdRxModulePtr gdiModule = OdRxStaticModule<WinGDIModule>::createModule(OD_T("WinGDI.txv"));
  OdRxModulePtr bitmapModule = OdRxStaticModule<BitmapModule>::createModule(OD_T("WinBitmap.txv"));
  OdStaticRxObject<GradientShell> shell;
  OdUInt32 gdiScan = 0, bitmapScan = 0;
  const std::vector<OdUInt8> gdi = drawThrough(*dynamic_cast<OdGsModule*>(gdiModule.get()), shell, gdiScan);
  const std::vector<OdUInt8> bitmap = drawThrough(*dynamic_cast<OdGsModule*>(bitmapModule.get()), shell, bitmapScan);
  ASSERT_FALSE(gdi.empty());
  ASSERT_FALSE(bitmap.empty());
  int worst = 0, painted = 0;
  for (int row = 22; row < 78; ++row)
    for (int x = 0; x < 100; ++x) {
      const OdUInt8* a = gdi.data() + size_t(row) * gdiScan + 3 * x;
      const OdUInt8* b = bitmap.data() + size_t(row) * bitmapScan + 3 * x;
      for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(int(a[k]) - int(b[k])));
      painted += (a[0] || a[2]) && a[1] == 0 ? 1 : 0;
    }
  EXPECT_LE(worst, 4);
  EXPECT_EQ(56 * 100, painted);
  gdiModule.detach()->deleteModuleObject();
  bitmapModule.detach()->deleteModuleObject();
}

namespace
{
// A horizontal line at y 50 in colour index 1, drawn faded when asked.
class IndexOneLine : public OdGiDrawableImpl<>
{
public:
  bool m_faded = false;
  OdUInt32 setAttributes(OdGiDrawableTraits*) const override { return 0; }
  bool worldDraw(OdGiWorldDraw* wd) const override
  {
    OdGiBaseVectorizer* vectorizer = dynamic_cast<OdGiBaseVectorizer*>(wd);
    if (vectorizer) vectorizer->setVectorizerFlags(OdGiBaseVectorizer::kDrawFaded, m_faded);
    wd->subEntityTraits().setColor(1);
    const OdGePoint3d p[2] = {OdGePoint3d(10, 50, 0), OdGePoint3d(90, 50, 0)};
    wd->geometry().polyline(2, p, nullptr, -1);
    return true;
  }
};

// Colour-dependent plot styles: index 1 plots blue, 0.5 mm wide.
class BluePlotStyles : public TestGiContext
{
public:
  bool m_plot = false;
  OdInt32 plotStyleKind() const override { return 1; }
  bool plotGeneration() const override { return m_plot; }
  void colorPlotStyleData(OdInt32 colorIndex, OdPsPlotStyleData& data) const override
  {
    data = OdPsPlotStyleData();
    if (colorIndex != 1) return;
    data.color = OdCmColorValue::rgbValue(0, 0, 255);
    data.lineweight = 0.5;
  }
};

// The painted rows of column 50 and the colour of the last of them (red in the low byte).
int paintedRows(const std::vector<OdUInt8>& rows, OdUInt32 scanLine, OdUInt32& colour)
{
  int painted = 0;
  for (int row = 0; row < 100; ++row) {
    const OdUInt8* p = rows.data() + size_t(row) * scanLine + 150;
    if (!p[0] && !p[1] && !p[2]) continue;
    ++painted;
    colour = OdUInt32(p[0]) << 16 | OdUInt32(p[1]) << 8 | p[2];
  }
  return painted;
}
}  // namespace

// With colour-dependent plot styles the GDI device draws the line in the plot style's colour and
// width (the view resolves the style against the palette); a plot takes the width from the
// plot generator.
TEST_F(GdiDeviceTest, PlotStylesGiveTheColourAndWidth)
{
  OdRxModulePtr gdiModule = OdRxStaticModule<WinGDIModule>::createModule(OD_T("WinGDI.txv"));
  OdGsModule& gdi = *dynamic_cast<OdGsModule*>(gdiModule.get());
  OdStaticRxObject<IndexOneLine> line;
  OdStaticRxObject<BluePlotStyles> styles;
  OdUInt32 scan = 0, colour = 0;
  std::vector<OdUInt8> rows = drawThrough(gdi, line, scan, nullptr, 0.1);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(1, paintedRows(rows, scan, colour));
  EXPECT_EQ(0x0000FFu, colour & 0xFFFFFF);  // red, index 1 of the dark palette
  rows = drawThrough(gdi, line, scan, &styles, 0.1);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(5, paintedRows(rows, scan, colour));  // 50 hundredths at 0.1 pixel each
  EXPECT_EQ(0xFF0000u, colour);                   // blue
  // A plot goes through the device's plot generator: the stage draws one pixel wide and the
  // generator makes the line a band of the plot style's 0.5 mm at the device's 96 dpi (1.9
  // pixels, filled and outlined).
  styles.m_plot = true;
  rows = drawThrough(gdi, line, scan, &styles, 0.1);
  EXPECT_EQ(3, paintedRows(rows, scan, colour));
  EXPECT_EQ(0xFF0000u, colour);
  gdiModule.detach()->deleteModuleObject();
}

// What is drawn faded goes towards the background (black here) by the context's fading
// percentage: half-way by default; a percentage beyond 100 fades no further than 100.
namespace
{
class FadingContext : public TestGiContext
{
public:
  OdInt32 m_percent = 50;
  OdInt32 xrefFadeControl() const override { return m_percent; }
};
}  // namespace

TEST_F(GdiDeviceTest, FadedDrawingGoesTowardsTheBackgroundByTheFadingPercentage)
{
  OdRxModulePtr gdiModule = OdRxStaticModule<WinGDIModule>::createModule(OD_T("WinGDI.txv"));
  OdGsModule& gdi = *dynamic_cast<OdGsModule*>(gdiModule.get());
  OdStaticRxObject<IndexOneLine> line;
  line.m_faded = true;
  OdUInt32 scan = 0, colour = 0;
  std::vector<OdUInt8> rows = drawThrough(gdi, line, scan);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(1, paintedRows(rows, scan, colour));
  EXPECT_EQ(0x00007Fu, colour);  // red at 128/256
  // Amount 255 - int(percent * 2.55), red 255 * amount / 256.
  const struct
  {
    OdInt32 percent;
    OdUInt32 red;
  } cases[] = {{0, 0xFE}, {70, 0x4C}, {100, 0x00}, {250, 0x00}, {-20, 0xFE}};
  OdStaticRxObject<FadingContext> context;
  for (const auto& c : cases) {
    context.m_percent = c.percent;
    rows = drawThrough(gdi, line, scan, &context);
    ASSERT_FALSE(rows.empty());
    colour = 0;
    paintedRows(rows, scan, colour);
    EXPECT_EQ(c.red, colour) << c.percent;
  }
  gdiModule.detach()->deleteModuleObject();
}

namespace
{
// An enhanced metafile's bytes, held in memory or only copied out on request.
class BytesMetafile : public OdGiMetafile
{
public:
  test_metafiles::Bytes m_bytes;
  bool m_inPlace = true;
  OdUInt32 dataSize() const override { return OdUInt32(m_bytes.size()); }
  const OdUInt8* data() const override { return m_inPlace ? m_bytes.data() : nullptr; }
  void copyData(OdUInt8* buffer) const override { std::memcpy(buffer, m_bytes.data(), m_bytes.size()); }
};

// Draws the metafile per viewport over world (20, 20) to (80, 80), or the box given.
class MetafilePicture : public OdGiDrawableImpl<>
{
public:
  const OdGiMetafile* m_pMetafile = nullptr;
  OdGePoint3d m_origin = OdGePoint3d(20, 20, 0);
  OdGeVector3d m_u = OdGeVector3d(60, 0, 0), m_v = OdGeVector3d(0, 60, 0);
  OdUInt32 setAttributes(OdGiDrawableTraits*) const override { return 0; }
  bool worldDraw(OdGiWorldDraw*) const override { return false; }
  void viewportDraw(OdGiViewportDraw* vd) const override { vd->geometry().metafileDc(m_origin, m_u, m_v, m_pMetafile); }
};

// The colour (0xBBGGRR) of pixel (x, y), row 0 the top, of bottom-up 24-bit rows 100 high.
OdUInt32 rowsPixel(const std::vector<OdUInt8>& rows, OdUInt32 scan, int x, int y)
{
  const OdUInt8* p = rows.data() + size_t(99 - y) * scan + 3 * size_t(x);
  return OdUInt32(p[2]) | (OdUInt32(p[1]) << 8) | (OdUInt32(p[0]) << 16);
}
}  // namespace

// In a 2D view a metafile plays into its box over the window colour (white): a red square over
// its upper left quarter, from bytes in place or copied; in a wireframe view it is not drawn.
TEST_F(GdiDeviceTest, AMetafileIsPlayedIntoItsBoxInA2DViewOnly)
{
  OdRxModulePtr gdiModule = OdRxStaticModule<WinGDIModule>::createModule(OD_T("WinGDI.txv"));
  OdGsModule& gdi = *dynamic_cast<OdGsModule*>(gdiModule.get());
  OdStaticRxObject<BytesMetafile> metafile;
  metafile.m_bytes = test_metafiles::Emf(1000, 1000)
                         .record(39, {1, 0, 0x0000FF, 0})
                         .record(37, {1})
                         .record(37, {std::int32_t(0x80000008)})
                         .record(43, {0, 0, 5, 5})
                         .end();
  OdStaticRxObject<MetafilePicture> picture;
  picture.m_pMetafile = &metafile;
  for (bool inPlace : {true, false}) {
    metafile.m_inPlace = inPlace;
    OdUInt32 scan = 0;
    const std::vector<OdUInt8> rows = drawThrough(gdi, picture, scan);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(0x000000u, rowsPixel(rows, scan, 10, 10)) << "outside the box, the background";
    EXPECT_EQ(0x0000FFu, rowsPixel(rows, scan, 25, 25)) << inPlace;
    EXPECT_EQ(0x0000FFu, rowsPixel(rows, scan, 48, 48)) << inPlace;
    EXPECT_EQ(0xFFFFFFu, rowsPixel(rows, scan, 60, 60)) << inPlace;
    EXPECT_EQ(0xFFFFFFu, rowsPixel(rows, scan, 78, 25)) << inPlace;
  }
  OdUInt32 scan = 0;
  const std::vector<OdUInt8> wire = drawThrough(gdi, picture, scan, nullptr, 0.0, kWireframe);
  ASSERT_FALSE(wire.empty());
  EXPECT_EQ(0x000000u, rowsPixel(wire, scan, 60, 60));
  gdiModule.detach()->deleteModuleObject();
}

namespace
{
// A drawing that shows which way up it is: a filled red triangle in the upper left, a green
// line along the bottom, a blue diagonal and a white pixel-wide frame one pixel in from the
// device's edges.
class AsymmetricDrawing : public OdGiDrawableImpl<>
{
public:
  OdUInt32 setAttributes(OdGiDrawableTraits*) const override { return 0; }
  bool worldDraw(OdGiWorldDraw* wd) const override
  {
    OdGiSubEntityTraits& traits = wd->subEntityTraits();
    traits.setColor(1);
    traits.setFillType(kOdGiFillAlways);
    const OdGePoint3d triangle[3] = {OdGePoint3d(5, 95, 0), OdGePoint3d(45, 95, 0), OdGePoint3d(5, 60, 0)};
    wd->geometry().polygon(3, triangle);
    traits.setFillType(kOdGiFillNever);
    traits.setColor(3);
    const OdGePoint3d bottom[2] = {OdGePoint3d(10, 10.5, 0), OdGePoint3d(90, 10.5, 0)};
    wd->geometry().polyline(2, bottom);
    traits.setColor(5);
    const OdGePoint3d diagonal[2] = {OdGePoint3d(20, 30, 0), OdGePoint3d(80, 85, 0)};
    wd->geometry().polyline(2, diagonal);
    traits.setColor(7);
    const OdGePoint3d frame[5] = {OdGePoint3d(1.5, 1.5, 0), OdGePoint3d(98.5, 1.5, 0), OdGePoint3d(98.5, 98.5, 0),
                                  OdGePoint3d(1.5, 98.5, 0), OdGePoint3d(1.5, 1.5, 0)};
    wd->geometry().polyline(5, frame);
    return true;
  }
};

// An enhanced metafile of one picture: the 24-bit bottom-up rows of a 100 x 100 picture copied
// unscaled into a frame of 100 x 100 reference pixels.
test_metafiles::Bytes pictureMetafile(const std::vector<OdUInt8>& rows)
{
  std::vector<std::int32_t> words = {0, 0, 99, 99,        // bounds
                                     0, 0, 0, 0, 100, 100,  // destination x, y; source x, y, width, height
                                     80, 40, 120, std::int32_t(rows.size()), 0, std::int32_t(OdGdi::SRCCOPY), 100,
                                     100,
                                     // the header: size, width, height, planes and bits, BI_RGB, then zeros
                                     40, 100, 100, 1 | (24 << 16), 0, 0, 0, 0, 0, 0};
  for (size_t i = 0; i + 3 < rows.size(); i += 4)
    words.push_back(std::int32_t(OdUInt32(rows[i]) | (OdUInt32(rows[i + 1]) << 8) | (OdUInt32(rows[i + 2]) << 16) |
                                 (OdUInt32(rows[i + 3]) << 24)));
  test_metafiles::Emf emf(10000, 10000);
  test_metafiles::put32(emf.bytes, 81);
  test_metafiles::put32(emf.bytes, std::uint32_t(8 + 4 * words.size()));
  for (std::int32_t w : words) test_metafiles::put32(emf.bytes, std::uint32_t(w));
  ++emf.records;
  return emf.end();
}
}  // namespace

// A drawing drawn through the GDI view and recorded as an enhanced metafile of its picture plays
// back through the view into the box of the whole device to the same pixels, row for row: the
// box is where the picture was, neither shifted, scaled nor turned upside down.
TEST_F(GdiDeviceTest, ADrawingRecordedAsAMetafilePlaysBackToTheSamePixels)
{
  OdRxModulePtr gdiModule = OdRxStaticModule<WinGDIModule>::createModule(OD_T("WinGDI.txv"));
  OdGsModule& gdi = *dynamic_cast<OdGsModule*>(gdiModule.get());
  OdStaticRxObject<AsymmetricDrawing> drawing;
  OdUInt32 scan = 0;
  const std::vector<OdUInt8> drawn = drawThrough(gdi, drawing, scan);
  ASSERT_FALSE(drawn.empty());
  ASSERT_EQ(300u, scan);
  // The drawing shows: red in the triangle, black (the background) beside it.
  EXPECT_EQ(0x0000FFu, rowsPixel(drawn, scan, 10, 10));
  EXPECT_EQ(0x000000u, rowsPixel(drawn, scan, 60, 50));

  OdStaticRxObject<BytesMetafile> metafile;
  metafile.m_bytes = pictureMetafile(drawn);
  OdStaticRxObject<MetafilePicture> picture;
  picture.m_pMetafile = &metafile;
  picture.m_origin = OdGePoint3d(0, 0, 0);
  picture.m_u = OdGeVector3d(100, 0, 0);
  picture.m_v = OdGeVector3d(0, 100, 0);
  OdUInt32 playedScan = 0;
  const std::vector<OdUInt8> played = drawThrough(gdi, picture, playedScan);
  ASSERT_EQ(scan, playedScan);
  ASSERT_EQ(drawn.size(), played.size());
  int differing = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) differing += rowsPixel(drawn, scan, x, y) != rowsPixel(played, scan, x, y) ? 1 : 0;
  EXPECT_EQ(0, differing);
  // Placed one pixel to the right, the same metafile no longer matches.
  picture.m_origin = OdGePoint3d(1, 0, 0);
  const std::vector<OdUInt8> shifted = drawThrough(gdi, picture, playedScan);
  ASSERT_EQ(drawn.size(), shifted.size());
  EXPECT_NE(drawn, shifted);
  gdiModule.detach()->deleteModuleObject();
}

// A view over part of the device draws its border whole: its right and bottom sides, which
// lie on the edges that the view's clip leaves out, too.
namespace
{
// A vertical line in colour index 1 through the whole view and past it.
class IndexOneUpright : public OdGiDrawableImpl<>
{
public:
  OdUInt32 setAttributes(OdGiDrawableTraits*) const override { return 0; }
  bool worldDraw(OdGiWorldDraw* wd) const override
  {
    wd->subEntityTraits().setColor(1);
    const OdGePoint3d p[2] = {OdGePoint3d(50, -50, 0), OdGePoint3d(50, 150, 0)};
    wd->geometry().polyline(2, p, nullptr, -1);
    return true;
  }
};
}  // namespace

// A 100 x 100 device of "WinGDI.txv" on black with one view on (10, 40)-(60, 90) whose border is
// visible in the colour, looking at (50, 50) with a field of 100; its picture's rows after an
// update (top first, scanLine bytes each).
struct BorderedView
{
  OdRxModulePtr module = OdRxStaticModule<WinGDIModule>::createModule(OD_T("WinGDI.txv"));
  OdGsDevicePtr device;
  OdGsViewPtr view;
  OdUInt32 scanLine = 0;
  BorderedView(OdUInt32 colour, bool softwareHLR)
  {
    device = dynamic_cast<OdGsModule*>(module.get())->createBitmapDevice();
    if (softwareHLR) device->properties()->insertOrReplace(OD_T("EnableSoftwareHLR"), odBoxBool(true).get());
    device->setLogicalPalette(odDarkBackgroundPalette(), 256);
    device->setBackgroundColor(0);
    device->onSize(OdGsDeviceRect(0, 100, 100, 0));
    view = device->createView();
    device->addView(view.get());
    view->setViewport(OdGePoint2d(0.1, 0.1), OdGePoint2d(0.6, 0.6));
    view->setViewportBorderVisibility(true);
    view->setViewportBorderProperties(colour, 1);
    view->setView(OdGePoint3d(50, 50, 1), OdGePoint3d(50, 50, 0), OdGeVector3d::kYAxis, 100, 100);
  }
  ~BorderedView()
  {
    view->eraseAll();
    device->eraseAllViews();
    view.release();
    device.release();
    module.detach()->deleteModuleObject();
  }
  std::vector<OdUInt8> picture()
  {
    device->invalidate();
    device->update();
    OdGiRasterImagePtr image = OdGiRasterImage::castFrom(device->properties()->valueByKey(OD_T("RasterImage")).get());
    if (image.isNull()) return std::vector<OdUInt8>();
    scanLine = image->scanLineSize();
    std::vector<OdUInt8> rows(size_t(scanLine) * image->pixelHeight());
    image->scanLines(rows.data(), 0, image->pixelHeight());
    return rows;
  }
};

// With hidden lines removed in software, what the remover holds is drawn before the border, so
// that a line running into the view's edge does not cover the border where they meet.
TEST_F(GdiDeviceTest, TheHiddenLineRemoverIsDrawnBeforeTheBorder)
{
  BorderedView b(0x00FF00, true);
  for (OdGiRenderMode mode : {kWireframe, kHiddenLine}) {
    b.view->setMode(mode);
    ASSERT_EQ(mode, b.view->mode());
    OdStaticRxObject<IndexOneUpright> line;
    b.view->add(&line, nullptr);
    const std::vector<OdUInt8> rows = b.picture();
    ASSERT_FALSE(rows.empty());
    const OdUInt32 scan = b.scanLine;
    int lit = 0;
    for (int y = 45; y < 86; ++y) lit += rowsPixel(rows, scan, 35, y) == 0x0000FF;
    EXPECT_GT(lit, 30) << "the line inside the view, mode " << int(mode);
    EXPECT_EQ(0x00FF00u, rowsPixel(rows, scan, 35, 40)) << "the top border, mode " << int(mode);
    EXPECT_EQ(0x00FF00u, rowsPixel(rows, scan, 35, 90)) << "the bottom border, mode " << int(mode);
    b.view->eraseAll();
  }
}

namespace
{
// A filled square from 30 to 70 at z 1, or a line in colour index 1 along y 50 behind it at z 0;
// persistent, so that a view keeps the graphics model it is added with.
class SquareOrLine : public OdGiDrawableImpl<>
{
public:
  bool m_square = false;
  OdDbStub* m_id = nullptr;
  bool isPersistent() const override { return true; }
  OdDbStub* id() const override { return m_id; }
  OdUInt32 setAttributes(OdGiDrawableTraits*) const override { return 0; }
  bool worldDraw(OdGiWorldDraw* wd) const override
  {
    if (m_square) {
      wd->subEntityTraits().setColor(3);
      wd->subEntityTraits().setFillType(kOdGiFillAlways);
      const OdGePoint3d p[4] = {OdGePoint3d(30, 30, 1), OdGePoint3d(70, 30, 1), OdGePoint3d(70, 70, 1), OdGePoint3d(30, 70, 1)};
      const OdInt32 faces[5] = {4, 0, 1, 2, 3};
      wd->geometry().shell(4, p, 5, faces);
    } else {
      wd->subEntityTraits().setColor(1);
      const OdGePoint3d p[2] = {OdGePoint3d(10, 50, 0), OdGePoint3d(90, 50, 0)};
      wd->geometry().polyline(2, p, nullptr, -1);
    }
    return true;
  }
};

// Opens the square and the line by their ids.
class SquareAndLineContext : public TestGiContext
{
public:
  SquareOrLine* m_square = nullptr;
  SquareOrLine* m_line = nullptr;
  OdSmartPtr<OdGiDrawable> drawableById(OdDbStub* id) const override
  {
    if (id == m_square->id()) return OdSmartPtr<OdGiDrawable>(m_square);
    if (id == m_line->id()) return OdSmartPtr<OdGiDrawable>(m_line);
    return OdSmartPtr<OdGiDrawable>();
  }
};
}  // namespace

// With hidden lines removed in software, a line behind a face is hidden; a drawable of a direct
// (2) or highlighted (3) model is drawn over what the remover held, not hidden by it.
// Both the GDI bitmap device and the bitmap device are checked.
TEST_F(GdiDeviceTest, HiddenLinesAreRemovedButNotThoseOfDirectAndHighlightedModels)
{
  for (bool gdi : {true, false}) {
    SCOPED_TRACE(gdi ? "GDI bitmap device" : "bitmap device");
    OdRxModulePtr gdiModule = gdi ? OdRxStaticModule<WinGDIModule>::createModule(OD_T("WinGDI.txv"))
                                  : OdRxStaticModule<BitmapModule>::createModule(OD_T("WinBitmap.txv"));
    OdGsDevicePtr d = dynamic_cast<OdGsModule*>(gdiModule.get())->createBitmapDevice();
    OdStaticRxObject<SquareOrLine> square, line;
    square.m_square = true;
    square.m_id = reinterpret_cast<OdDbStub*>(std::uintptr_t(0x1010));
    line.m_id = reinterpret_cast<OdDbStub*>(std::uintptr_t(0x1020));
    OdStaticRxObject<SquareAndLineContext> context;
    context.m_square = &square;
    context.m_line = &line;
    d->setUserGiContext(&context);
    d->properties()->insertOrReplace(OD_T("EnableSoftwareHLR"), odBoxBool(true).get());
    d->setLogicalPalette(odDarkBackgroundPalette(), 256);
    d->setBackgroundColor(0);
    d->onSize(OdGsDeviceRect(0, 100, 100, 0));
    OdGsViewPtr view = d->createView();
    d->addView(view.get());
    view->setView(OdGePoint3d(50, 50, 10), OdGePoint3d(50, 50, 0), OdGeVector3d::kYAxis, 100, 100);
    struct Case
    {
      OdGiRenderMode mode;
      int type;
      bool hidden;
    } cases[] = {{kHiddenLine, 0, true},
                 {kHiddenLine, 1, true},
                 {kHiddenLine, 2, false},
                 {kHiddenLine, 3, false},
                 {kWireframe, 0, false}};
    for (const Case& c : cases) {
      view->setMode(c.mode);
      ASSERT_EQ(c.mode, view->mode());
      OdSmartPtr<OdGsBaseModel> main = OdGsBaseModel::createObject(), other = OdGsBaseModel::createObject();
      other->setRenderType(c.type);
      view->add(&square, main.get());
      view->add(&line, other.get());
      d->invalidate();
      d->update();
      OdGiRasterImagePtr image =
          OdGiRasterImage::castFrom(d->properties()->valueByKey(OD_T("RasterImage")).get());
      ASSERT_FALSE(image.isNull());
      const OdUInt32 scan = image->scanLineSize();
      std::vector<OdUInt8> rows(size_t(scan) * image->pixelHeight());
      image->scanLines(rows.data(), 0, image->pixelHeight());
      image.release();
      // The line's row: 49 or 50, as the device rounds it.
      const auto lineAt = [&](int x) {
        return rowsPixel(rows, scan, x, 50) == 0x0000FF || rowsPixel(rows, scan, x, 49) == 0x0000FF;
      };
      int outside = 0, behind = 0;
      for (int x = 12; x < 28; ++x) outside += lineAt(x);
      for (int x = 35; x < 65; ++x) behind += lineAt(x);
      EXPECT_EQ(16, outside) << "mode " << int(c.mode) << ", render type " << c.type;
      EXPECT_EQ(c.hidden ? 0 : 30, behind) << "mode " << int(c.mode) << ", render type " << c.type;
      view->eraseAll();
    }
    d->eraseAllViews();
    view.release();
    d.release();
    gdiModule.detach()->deleteModuleObject();
  }
}

// A view's border is drawn on all four sides: along the view's rectangle, and along the outline
// of a clip region, whose own clip would leave the right and lower edges out.
TEST_F(GdiDeviceTest, AViewsBorderIsDrawnOnAllFourSides)
{
  struct Case
  {
    bool region;          // a clip region inside the view's rectangle
    int x0, x1, y0, y1;   // the border's columns and rows (y down)
  };
  for (const Case& c : {Case{false, 10, 60, 40, 90}, Case{true, 15, 55, 45, 85}}) {
    SCOPED_TRACE(c.region);
    OdStaticRxObject<IndexOneLine> line;   // outlives the view that draws it
    BorderedView b(0x0000FF, false);
    if (c.region) {
      const int counts[1] = {4};
      const OdGePoint2d outline[4] = {OdGePoint2d(c.x0, c.y0), OdGePoint2d(c.x1, c.y0), OdGePoint2d(c.x1, c.y1),
                                      OdGePoint2d(c.x0, c.y1)};
      b.view->setViewportClipRegion(1, counts, outline);
    }
    b.view->add(&line, nullptr);
    const std::vector<OdUInt8> rows = b.picture();
    ASSERT_FALSE(rows.empty());
    const OdUInt32 scan = b.scanLine;
    int left = 0, right = 0, top = 0, bottom = 0;
    for (int i = c.y0 + 5; i < c.y1 - 4; ++i) {
      left += rowsPixel(rows, scan, c.x0, i) == 0x0000FF;
      right += rowsPixel(rows, scan, c.x1, i) == 0x0000FF;
    }
    for (int i = c.x0 + 5; i < c.x1 - 4; ++i) {
      top += rowsPixel(rows, scan, i, c.y0) == 0x0000FF;
      bottom += rowsPixel(rows, scan, i, c.y1) == 0x0000FF;
    }
    const int along = c.x1 - c.x0 - 9;
    EXPECT_EQ(along, left);
    EXPECT_EQ(along, right);
    EXPECT_EQ(along, top);
    EXPECT_EQ(along, bottom);
  }
}
