// The bitmap device's frame and primitives, its property dictionary and the window device.
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>
#include "graphics/devices/bitmap/BitmapModule.h"
#include "graphics/devices/bitmap/ExBitmap2ScreenDevice.h"
#include "graphics/devices/bitmap/ExBitmapDevice.h"
#include "graphics/devices/bitmap/OdGsBitmapVectorizeView.h"
#include "runtime/OdRxDictionaryIterator.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxStaticModule.h"
#include "runtime/variant/OdError_InvalidVariantType.h"
#include "runtime/variant/OdRxVariant.h"
#include "tests/graphics/GraphicsTestSupport.h"

// Drives the bitmap devices through their public calls and reads the result back from the frame's
// bytes, from the property dictionary or, for the window device, from the window's pixels. The
// fixture makes devices with a cleared frame and turns a frame into text, top row first, so that
// expected pictures can be written as strings. Frame rows are stored bottom up, and pixels and
// lines use row height - y while triangles and discs use height - 1 - y, which many expected
// values depend on. Devices are independent of one another, so a test may use several.
class BitmapDeviceTest : public ::testing::Test
{
protected:
  GraphicsKitScope m_kit;
  // The order matters: prepareFrame() clears the frame to the background in the size given by
  // onSize(), so both have to be set before it.
  OdSmartPtr<ExBitmapDevice> make(int w, int h, OdUInt32 background = 0)
  {
    // detach() gives up the reference that createObject() returned and kOdRxObjAttach takes it
    // over without adding one, so the count stays balanced.
    OdSmartPtr<ExBitmapDevice> d(
        static_cast<ExBitmapDevice*>(OdRxObjectImpl<ExBitmapDevice, OdGsDevice>::createObject().detach()),
        kOdRxObjAttach);
    d->setBackgroundColor(background);
    d->onSize(OdGsDeviceRect(0, 0, w, h));
    d->prepareFrame();
    return d;
  }
  // Starts with the last stored row, which is the top one. A pixel is '#' when one of its three
  // bytes is not 0, so the picture needs a black background to be of use. A line has width + 1
  // characters with its line break, hence the index y * 9 + x for a frame 8 wide.
  static std::string picture(const ExBitmapDevice& d)
  {
    std::string s;
    const OdUInt8* f = d.scanLinesAddress();
    for (int row = int(d.pixelHeight()) - 1; row >= 0; --row) {
      for (OdUInt32 x = 0; x < d.pixelWidth(); ++x) {
        const OdUInt8* p = f + row * d.frameScanLineSize() + 3 * x;
        s += (p[0] || p[1] || p[2]) ? '#' : '.';
      }
      s += '\n';
    }
    return s;
  }
  // Points at the blue, green and red bytes of a pixel. The row is counted in storage order from
  // the bottom and nothing is range checked.
  static const OdUInt8* pixel(const ExBitmapDevice& d, int x, int row)
  {
    return d.scanLinesAddress() + row * d.frameScanLineSize() + 3 * x;
  }
};
namespace
{
const OdUInt32 kOpaqueWhite = 0xFFFFFFFF;

// The value must hold a variant: the result of the cast is used at once.
bool boolOf(const OdRxObjectPtr& v) { return dynamic_cast<OdRxVariant*>(v.get())->getBool(); }
OdInt32 intOf(const OdRxObjectPtr& v) { return dynamic_cast<OdRxVariant*>(v.get())->getInt32(); }
}  // namespace

TEST_F(BitmapDeviceTest, FrameRowsArePaddedAndClearedToTheBackground)
{
  // The colour's third byte is blue and the frame stores blue first, so 0x00FF0000 shows up as
  // 255, 0, 0.
  auto d = make(3, 2, 0x00FF0000);
  EXPECT_EQ(3u, d->pixelWidth());
  EXPECT_EQ(2u, d->pixelHeight());
  // Three pixels take 9 bytes and rows are padded to a multiple of 4, which gives 12.
  EXPECT_EQ(12u, d->scanLineSize());
  EXPECT_EQ(24u, d->colorDepth());
  for (int row = 0; row < 2; ++row)
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(255, pixel(*d, x, row)[0]);
      EXPECT_EQ(0, pixel(*d, x, row)[1]);
      EXPECT_EQ(0, pixel(*d, x, row)[2]);
    }
  // The copying form of the scan lines gives the same bytes.
  std::vector<OdUInt8> copy(24);
  d->scanLines(copy.data(), 0, 2);
  // Compares the 9 pixel bytes of the first row and leaves out its 3 padding bytes.
  EXPECT_EQ(0, std::memcmp(copy.data(), d->scanLinesAddress(), 9));
}

TEST_F(BitmapDeviceTest, FrameTooLargeIsRefusedAndTheDeviceStaysUsable)
{
  auto d = make(4, 4);
  d->onSize(OdGsDeviceRect(0, 0, 100000, 100000));  // 30 GB of pixels
  // The size is just noted by onSize(); the failure comes when update() needs the frame. The 4 x 4
  // frame is still there afterwards, and a later size that fits works as usual.
  EXPECT_EQ(eOutOfMemory, resultOf([&] { d->update(); }));
  EXPECT_EQ(4u, d->pixelWidth());
  d->onSize(OdGsDeviceRect(0, 0, 8, 8));
  d->update();
  EXPECT_EQ(8u, d->pixelWidth());
}

TEST_F(BitmapDeviceTest, DeviceWithoutModuleMakesBitmapViews)
{
  auto d = make(4, 4);
  OdGsViewPtr view = d->createView();
  EXPECT_NE(nullptr, dynamic_cast<OdGsBitmapVectorizeView*>(view.get()));
}

// Shows the one-row difference between the two mappings on a frame 4 high. A pixel at y 0 falls on
// row 4 - 0 = 4, outside, and at y 1 on row 3, the top. A triangle corner at y 0 falls on row 4 -
// 1 - 0 = 3, the top row already.
TEST_F(BitmapDeviceTest, PixelRowsAndTriangleRowsDiffer)
{
  auto d = make(4, 4);
  d->setPixel(1, 0, kOpaqueWhite);  // row 4 is outside
  EXPECT_EQ(std::string::npos, picture(*d).find('#'));
  d->setPixel(1, 1, kOpaqueWhite);  // row 3: the top row
  EXPECT_EQ(".#..\n....\n....\n....\n", picture(*d));
  auto t = make(4, 4);
  t->fillTriangle(0, 0, 3, 0, 0, 3, kOpaqueWhite);
  EXPECT_EQ('#', picture(*t)[0]) << picture(*t);
}

TEST_F(BitmapDeviceTest, LinesHaveOnePixelPerStepOfTheirMajorAxis)
{
  auto d = make(6, 4);
  d->drawLine(0, 1, 4, 3, kOpaqueWhite);
  std::string p = picture(*d);
  // The line goes 4 steps in x and 2 in y, so x is the major axis and both ends together give 4 +
  // 1 = 5 pixels.
  EXPECT_EQ(5, std::count(p.begin(), p.end(), '#')) << p;
  auto e = make(6, 4);
  e->drawLine(2, 2, 2, 2, kOpaqueWhite);
  p = picture(*e);
  // A line without length still draws its one point.
  EXPECT_EQ(1, std::count(p.begin(), p.end(), '#'));
  // A line far outside on both ends is cut to the frame and draws its part inside.
  auto f = make(6, 4);
  f->drawLine(-1000, 2, 1000, 2, kOpaqueWhite);
  // y 2 is row 4 - 2 = 2, the second line of the picture, filled over all 6 columns.
  EXPECT_EQ("......\n######\n......\n......\n", picture(*f));
}

TEST_F(BitmapDeviceTest, WideLinesEndInDiscs)
{
  auto d = make(30, 20);
  // Equal ends leave just the disc at the end. Its diameter is the width, 6, so a radius of 3
  // gives 2 * 3 + 1 = 7 pixels through the centre.
  d->drawWideLine(10, 10, 10, 10, 6, kOpaqueWhite);
  // The centre row of the disc (row height - 1 - y) has 7 pixels.
  int n = 0;
  for (int x = 0; x < 30; ++x) n += pixel(*d, x, 20 - 1 - 10)[0] ? 1 : 0;
  EXPECT_EQ(7, n);
  auto w = make(30, 20);
  w->drawWideLine(5, 10, 25, 10, 3, kOpaqueWhite);
  EXPECT_NE(0, pixel(*w, 15, 9)[0]);
  EXPECT_NE(0, pixel(*w, 15, 10)[0]);
}

TEST_F(BitmapDeviceTest, ClipRectangleAndMaskLimitEveryPrimitive)
{
  auto d = make(8, 8);
  d->setClipRect(OdGsDeviceRect(2, 2, 5, 5));
  // The triangle covers the whole frame, so what is missing outside the rectangle was held back by
  // the clip.
  d->fillTriangle(-10, -10, 20, -10, -10, 20, kOpaqueWhite);
  d->drawLine(0, 4, 7, 4, kOpaqueWhite);
  d->fillDisc(4, 4, 4.0, kOpaqueWhite);
  const std::string p = picture(*d);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // Rows 3..6 from the bottom are the clip rows height - 5 .. height - 2.
      const int row = 7 - y;
      const bool inside = x >= 2 && x <= 5 && row >= 3 && row <= 6;
      if (!inside) {
        EXPECT_EQ('.', p[size_t(y * 9 + x)]) << x << "," << y << "\n" << p;
      }
    }
  // A zero byte closes its pixel, so this mask closes all 64. The vector is declared before the
  // device and is therefore destroyed after it.
  std::vector<OdUInt8> mask(64, 0);
  auto m = make(8, 8);
  m->setMask(0, 0, 8, 8, mask.data());
  m->fillTriangle(-10, -10, 20, -10, -10, 20, kOpaqueWhite);
  m->drawLine(0, 4, 7, 4, kOpaqueWhite);
  m->setPixel(3, 3, kOpaqueWhite);
  m->fillSpan(2, 0, 7, kOpaqueWhite);
  EXPECT_EQ(std::string::npos, picture(*m).find('#'));
  // Opens the part of the mask under the triangle; a span that would have left nothing before now
  // leaves ink there.
  m->markMaskTriangle(0, 8, 8, 8, 0, 0);
  m->fillSpan(0, 0, 7, kOpaqueWhite);
  EXPECT_NE(std::string::npos, picture(*m).find('#'));
}

// Reads and writes device settings through the dictionary. Replacing a value answers the old one
// and reaches the device's own setting; the set of keys is fixed, so unknown keys cannot be added
// and known ones cannot be erased.
TEST_F(BitmapDeviceTest, PropertiesAreTheDeviceItself)
{
  auto d = make(4, 4);
  OdRxDictionaryPtr props = d->properties();
  ASSERT_FALSE(props.isNull());
  // The common five first, then the bitmap device's own three.
  const char* expected[] = {"DoubleBufferEnabled", "DrawSelection", "DrawDragging", "BlocksCache",
                            "EnableMultithread",   "RasterImage",   "BitPerPixel",  "EnableSoftwareHLR"};
  int i = 0;
  for (OdRxDictionaryIteratorPtr it = props->createIterator(kOdRxDictIterSequential); !it->atEnd();
       it->advance(), ++i) {
    // Stops before expected[] is read past its end, should the dictionary have more than 8 keys.
    ASSERT_LT(i, 8);
    EXPECT_EQ(OdString(expected[i]), it->currentKey());
    EXPECT_FALSE(it->currentObject().isNull());
  }
  EXPECT_EQ(8, i);
  // The answer is the value before the change, true, while the reads that follow give false.
  EXPECT_TRUE(boolOf(props->insertOrReplace(OD_T("DoubleBufferEnabled"), odBoxBool(false).get())));
  EXPECT_FALSE(boolOf(props->valueByKey(OD_T("DoubleBufferEnabled"))));
  EXPECT_FALSE(d->doubleBufferEnabled());
  // Writing an unknown key is an error, whereas reading one, as at the end of this test, gives
  // null.
  EXPECT_EQ(eInvalidInput,
            resultOf([&] { props->insertOrReplace(OD_T("NoSuchThing"), odBoxBool(true).get()); }));
  EXPECT_EQ(8u, props->entryCount());
  EXPECT_EQ(eNotApplicable, resultOf([&] { props->eraseByKey(OD_T("DrawSelection")); }));
  EXPECT_TRUE(props->containsKey(OD_T("DrawSelection")));
  EXPECT_EQ(OdError_InvalidVariantType().code(),
            resultOf([&] { props->insertOrReplace(OD_T("DrawDragging"), odBoxInt32(1).get()); }));
  // Two devices share the table and keep their own values.
  auto e = make(4, 4);
  // Still true, although the other device was set to false above.
  EXPECT_TRUE(boolOf(e->properties()->valueByKey(OD_T("DoubleBufferEnabled"))));
  EXPECT_TRUE(e->properties()->valueByKey(OD_T("Unknown")).isNull());
}

TEST_F(BitmapDeviceTest, RasterImagePropertyIsTheFrame)
{
  OdSmartPtr<ExBitmapDevice> fresh(
      static_cast<ExBitmapDevice*>(OdRxObjectImpl<ExBitmapDevice, OdGsDevice>::createObject().detach()),
      kOdRxObjAttach);
  OdGiRasterImagePtr image =
      OdGiRasterImage::castFrom(fresh->properties()->valueByKey(OD_T("RasterImage")).get());
  ASSERT_FALSE(image.isNull());
  // No size was given to this device, so its frame is empty, but the property already answers an
  // image.
  EXPECT_EQ(0u, image->pixelWidth());
  EXPECT_EQ(24u, image->colorDepth());
  OdRxDictionaryPtr props = fresh->properties();
  props->insertOrReplace(OD_T("BitPerPixel"), odBoxInt32(32).get());
  EXPECT_EQ(32, intOf(props->valueByKey(OD_T("BitPerPixel"))));
  // Up to here the image is the device itself and not a copy, for a depth of 32 as well. Both
  // sides are compared as OdGiRasterImage pointers, so the same base is compared.
  EXPECT_EQ(static_cast<OdGiRasterImage*>(fresh.get()),
            OdGiRasterImage::castFrom(props->valueByKey(OD_T("RasterImage")).get()).get());
  // Setting it checks the value and changes nothing.
  EXPECT_EQ(eNotThatKindOfClass,
            resultOf([&] { props->insertOrReplace(OD_T("RasterImage"), odBoxInt32(1).get()); }));
  auto other = make(2, 2);
  props->insertOrReplace(OD_T("RasterImage"), static_cast<OdGiRasterImage*>(other.get()));
  // The other device is 2 pixels wide; a width of 0 shows that the assignment took over nothing.
  EXPECT_EQ(0u, fresh->pixelWidth());
  // Fewer bits: a new picture each time, through the logical palette.
  auto small = make(3, 2, 0x00FF00);  // green
  // Entry 0 is black, 1 red and 2 a green a little darker than the background, so matching it
  // needs a nearest search and not an exact one.
  const OdUInt32 palette[3] = {0x000000, 0x0000FF, 0x00F000};
  small->setLogicalPalette(palette, 3);
  small->setBackgroundColor(0x00FF00);
  small->prepareFrame();
  // y 1 in a frame 2 high is row 2 - 1 = 1, the top row, which starts at byte 4 of the converted
  // picture.
  small->setPixel(0, 1, 0xFF0000FF);  // red, the top-left pixel
  OdRxDictionaryPtr sp = small->properties();
  sp->insertOrReplace(OD_T("BitPerPixel"), odBoxInt32(8).get());
  OdGiRasterImagePtr a = OdGiRasterImage::castFrom(sp->valueByKey(OD_T("RasterImage")).get());
  OdGiRasterImagePtr b = OdGiRasterImage::castFrom(sp->valueByKey(OD_T("RasterImage")).get());
  ASSERT_FALSE(a.isNull());
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(8u, a->colorDepth());
  EXPECT_EQ(3u, a->numColors());
  // Three palette entries of 4 bytes each make 12; a row of three one-byte pixels is padded from 3
  // to 4.
  EXPECT_EQ(12u, a->paletteDataSize());
  EXPECT_EQ(4u, a->scanLineSize());
  EXPECT_EQ(2, a->scanLinesAddress()[0]);      // green: the nearest entry
  EXPECT_EQ(1, a->scanLinesAddress()[4 + 0]);  // the top row's first pixel is red
  sp->insertOrReplace(OD_T("BitPerPixel"), odBoxInt32(1).get());
  a = OdGiRasterImage::castFrom(sp->valueByKey(OD_T("RasterImage")).get());
  EXPECT_EQ(1u, a->colorDepth());
  EXPECT_EQ(2u, a->numColors());
  // The leftmost pixel is the highest bit. Red sets it, and the two green pixels after it are
  // nearer black than red, so their bits stay 0.
  EXPECT_EQ(0x80, a->scanLinesAddress()[4]);  // red is nearer entry 1 than black
  // Depths the device does not convert itself go to the kit's raster conversion, absent here.
  sp->insertOrReplace(OD_T("BitPerPixel"), odBoxInt32(2).get());
  EXPECT_EQ(eNotThatKindOfClass, resultOf([&] { sp->valueByKey(OD_T("RasterImage")); }));
}

// Follows the mode a view really takes for the mode asked of it. Hidden line falls back to
// wireframe until the device property is switched on.
TEST_F(BitmapDeviceTest, RenderModeTwoNeedsTheSoftwareHiddenLineFlag)
{
  OdRxModulePtr module(OdRxStaticModule<BitmapModule>::createModule(OD_T("WinBitmap.txv")));
  OdGsModule* gs = dynamic_cast<OdGsModule*>(module.get());
  OdGsDevicePtr device = gs->createBitmapDevice();
  OdGsViewPtr view = device->createView();
  ASSERT_NE(nullptr, dynamic_cast<OdGsBitmapVectorizeView*>(view.get()));
  // The shaded modes stay (their faces are filled); a mode past them draws wires.
  view->setMode(OdGiRenderMode(4));
  EXPECT_EQ(kGouraudShaded, view->mode());
  view->setMode(OdGiRenderMode(7));
  EXPECT_EQ(kWireframe, view->mode());
  view->setMode(kHiddenLine);
  EXPECT_EQ(kWireframe, view->mode());
  OdGsBitmapVectorizeView* own = dynamic_cast<OdGsBitmapVectorizeView*>(view.get());
  EXPECT_FALSE(own->removesHiddenLines());
  device->properties()->insertOrReplace(OD_T("EnableSoftwareHLR"), odBoxBool(true).get());
  // The mode is set again after the property changes, because the earlier request was already
  // turned into wireframe.
  view->setMode(kHiddenLine);
  EXPECT_EQ(kHiddenLine, view->mode());
  EXPECT_TRUE(own->removesHiddenLines());
  EXPECT_FALSE(own->hiddenLineRemover().enabled()) << "collects only while the view is drawn";
  EXPECT_EQ(0xFBu, dynamic_cast<OdGsBitmapVectorizeView*>(view.get())->supportedOutputs());
  // The view goes before the device and the device before the module object they came from. The
  // final detach() drops the module pointer without another release, as deleteModuleObject() has
  // already dealt with the object.
  view.release();
  device.release();
  module->deleteModuleObject();
  module.detach();
}

TEST_F(BitmapDeviceTest, WindowDeviceCopiesItsFrameToTheWindow)
{
  OdSmartPtr<ExBitmap2ScreenDevice> d(
      static_cast<ExBitmap2ScreenDevice*>(
          OdRxObjectImpl<ExBitmap2ScreenDevice, OdGsDevice>::createObject().detach()),
      kOdRxObjAttach);
  OdRxDictionaryPtr props = d->properties();
  EXPECT_EQ(9u, props->entryCount());
  EXPECT_EQ(OdString(OD_T("EnableSoftwareHLR")), props->keyOfId(8));
  // Without a window context the resolution reads 1; once the handle is set below it comes from
  // the context, 96.
  EXPECT_EQ(1, intOf(props->valueByKey(OD_T("DPI"))));
  OdGdi::HWND window = odGdiCreateWindow(600, 400, 96, 120);
  OdGdi::HDC dc = OdGdi::GetDC(window);
  // Handles travel as 64-bit integers.
  OdRxVariantPtr handle = OdRxObjectImpl<OdRxVariant>::createObject();
  handle->setInt64(OdInt64(reinterpret_cast<std::intptr_t>(dc)));
  props->insertOrReplace(OD_T("WindowHDC"), handle.get());
  EXPECT_EQ(dc, d->windowHDC());
  EXPECT_EQ(OdInt64(reinterpret_cast<std::intptr_t>(dc)),
            dynamic_cast<OdRxVariant*>(props->valueByKey(OD_T("WindowHDC")).get())->getInt64());
  // A 64-bit variant is refused for the 32-bit property instead of being narrowed.
  EXPECT_EQ(OdError_InvalidVariantType().code(),
            resultOf([&] { props->insertOrReplace(OD_T("DPI"), handle.get()); }));
  EXPECT_EQ(96, intOf(props->valueByKey(OD_T("DPI"))));
  // Accepted without an error but without effect: the context's 96 still wins.
  props->insertOrReplace(OD_T("DPI"), odBoxInt32(300).get());
  EXPECT_EQ(96, intOf(props->valueByKey(OD_T("DPI"))));
  d->setBackgroundColor(0x0000FF);  // red
  // The rectangle is 500 - 100 = 400 wide and 350 - 50 = 300 high. Its offset does not move the
  // picture, which starts at the window's top-left corner.
  d->onSize(OdGsDeviceRect(100, 50, 500, 350));
  d->update();
  EXPECT_EQ(400u, d->pixelWidth());
  EXPECT_EQ(300u, d->pixelHeight());
  int w, h, scan;
  const OdUInt8* pixels = odGdiWindowPixels(window, w, h, scan);
  // The window's top-left pixel (its last row) is red, the pixel beyond the frame untouched.
  const OdUInt8* topLeft = pixels + size_t(h - 1) * scan;
  EXPECT_EQ(255, topLeft[2]);
  EXPECT_EQ(0, topLeft[3 * 400 + 2]);
  // The window's rows are stored bottom up too. With h 400 the frame's 300 rows are 100 to 399, so
  // row h - 300 is its lowest one and row h - 301 lies just below it.
  EXPECT_EQ(255, (pixels + size_t(h - 300) * scan)[2]);
  EXPECT_EQ(0, (pixels + size_t(h - 301) * scan)[2]);
  // The device is dropped while the window context it was given is still valid.
  d.release();
  OdGdi::ReleaseDC(window, dc);
  odGdiDestroyWindow(window);
}

TEST_F(BitmapDeviceTest, ScreenDevicePaletteAndContext)
{
  // Lives on the stack, so counting references does nothing and cannot delete it. The using lines
  // open two inherited members so that the test can ask for a palette.
  struct PaletteDevice : ExGsScreenDevice<ExBitmap2ScreenDeviceBase>
  {
    void addRef() override {}
    void release() override {}
    OdInt32 numRefs() const override { return 1; }
    using ExGsWin32Device::m_bPaletteNeeded;
    using ExGsWin32Device::m_colorDepth;
  };
  PaletteDevice d;
  // A context cannot be made before a window is set.
  EXPECT_EQ(eNotInitializedYet, resultOf([&] { d.createContext(); }));
  OdGdi::HWND window = odGdiCreateWindow(4, 4);
  d.setWindowHWND(window);
  d.createContext();
  EXPECT_NE(nullptr, d.windowHDC());
  EXPECT_EQ(24, d.contextColorDepth());
  d.m_bPaletteNeeded = true;
  d.m_colorDepth = 8;
  OdArray<OdUInt32> logical;
  for (OdUInt32 i = 0; i < 16; ++i) logical.append(0x10203 * i);
  d.createPalette(logical);
  ASSERT_NE(nullptr, d.palette());
  // With a null buffer the call answers the number of entries. It is 256, the full table of 8
  // bits, although 16 colours were given.
  EXPECT_EQ(256u, OdGdi::GetPaletteEntries(d.palette(), 0, 1000, nullptr));
  OdGdi::PALETTEENTRY e[16];
  OdGdi::GetPaletteEntries(d.palette(), 0, 16, e);
  // Red is the lowest byte of a colour. 0x10203 * 15 has the bytes 45, 30 and 15 from low to high,
  // with no carry between them.
  EXPECT_EQ(15 * 3, e[15].peRed);
  EXPECT_EQ(15 * 2, e[15].peGreen);
  EXPECT_EQ(15, e[15].peBlue);
  // Giving the context back releases the one the device took itself.
  d.deleteContext();
  EXPECT_EQ(nullptr, d.windowHDC());
  EXPECT_EQ(nullptr, d.palette());
  odGdiDestroyWindow(window);
}

TEST_F(BitmapDeviceTest, RandomPrimitivesStayInsideTheClipRectangle)
{
  // Lines, discs, wide lines and triangles of every kind with corners far outside: nothing is
  // written outside the clip rectangle (and nothing outside the frame, which the sanitizer sees).
  auto d = make(37, 23);
  d->setClipRect(OdGsDeviceRect(5, 4, 30, 19));
  // A fixed seed makes the run repeatable, so a failure comes back with the same primitives.
  OdUInt32 seed = 12345;
  const auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    // Gives -range to range: for 3 the remainder by 7 is 0 to 6, less 3 is -3 to 3.
    return int((seed >> 8) % OdUInt32(2 * range + 1)) - range;
  };
  d->textureData().resize(4 * 4 * 4);
  d->setTextureBitsPerPixel(32);
  d->setTexture(4, 4, 16, OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0));
  // Full bytes make the texels white and opaque, so a textured pixel outside the clip would show
  // up in the picture.
  for (auto& b : d->textureData()) b = 0xFF;
  for (int i = 0; i < 3000; ++i) {
    // As 6 is a multiple of 3, a kind of primitive keeps its range: lines and shaded triangles get
    // 40, wide lines and textured triangles 400, flat triangles and discs 4000000.
    const int range = i % 3 == 0 ? 40 : (i % 3 == 1 ? 400 : 4000000);
    const int x0 = next(range), y0 = next(range), x1 = next(range), y1 = next(range), x2 = next(range),
              y2 = next(range);
    switch (i % 6) {
      case 0:
        d->drawLine(x0, y0, x1, y1, kOpaqueWhite);
        break;
      case 1:
        // The remainder keeps the ends within -59 to 59, near the frame.
        d->drawWideLine(x0 % 60, y0 % 60, x1 % 60, y1 % 60, 2 + i % 7, kOpaqueWhite);
        break;
      case 2:
        d->fillTriangle(x0, y0, x1, y1, x2, y2, kOpaqueWhite);
        break;
      case 3:
        d->fillShadedTriangle(x0, y0, 0xFF, x1, y1, 0xFF00, x2, y2, 0xFF0000, 200);
        break;
      case 4:
        d->fillTexturedTriangleUV(x0, y0, OdGePoint3d(next(3), next(3), 0), x1, y1,
                                  OdGePoint3d(next(3), next(3), 0), x2, y2, OdGePoint3d(next(3), next(3), 0),
                                  true, i % 12 == 4, 255);
        break;
      default:
        d->fillDisc(x0 % 50, y0 % 50, 1 + (i % 9), kOpaqueWhite);
        break;
    }
  }
  d->textureData().clear();
  const std::string p = picture(*d);
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 37; ++x) {
      const int row = 22 - y;
      // Clip rows: height - 19 .. height - 4, that is 4 .. 19; columns 5 .. 30.
      const bool inside = x >= 5 && x <= 30 && row >= 4 && row <= 19;
      if (!inside) {
        ASSERT_EQ('.', p[size_t(y * 38 + x)]) << x << "," << row << "\n" << p;
      }
    }
  // Without this check a device that drew nothing at all would pass.
  EXPECT_NE(std::string::npos, p.find('#'));
}

// Draws lines over a sloping face and counts the pixels that show. In a line's pixel the face is
// one less deep than y, so the gap is 1 + behind: 1.0 and 1.4 are within the 1.5 allowed and show,
// 3.8 is not and hides.
TEST_F(BitmapDeviceTest, DepthTestedLineShowsOnAFaceWithinItsChangeOfDepthAtTheBorderAndInside)
{
  // A face over the whole frame whose depth grows by one a row (a pixel's depth is that of the
  // row above it, one less than a line's there): a line within one and a half rows' change of
  // depth behind it shows, one further behind hides, along the frame's border rows and columns
  // as inside, drawn along the rows or across them.
  const int w = 20, h = 12;
  for (const bool along : {true, false}) {
    for (const double behind : {0.0, 0.4, 2.8}) {
      auto d = make(w, h);
      ASSERT_TRUE(d->beginDepth());
      // The two triangles form a rectangle from (-20, 0) to (40, 36), and each corner's depth
      // equals its y, so the depth is y over the whole face and has no step at the diagonal.
      const double low[3] = {0.0, 0.0, 3.0 * h}, high[3] = {0.0, 3.0 * h, 3.0 * h};
      d->fillTriangle(-w, 0, 2 * w, 0, -w, 3 * h, 0xFF0000FFu, low);
      d->fillTriangle(2 * w, 0, 2 * w, 3 * h, -w, 3 * h, 0xFF0000FFu, high);
      int shown = 0, drawn = 0;
      // Lines along the rows start at y 1 and end at h, since a line's row is h - y: 12 - 1 = 11
      // is the top row and 12 - 12 = 0 the bottom one.
      for (const int at : along ? std::vector<int>{1, 2, h / 2, h} : std::vector<int>{0, 1, w / 2, w - 1}) {
        if (along) {
          const double z[2] = {at + behind, at + behind};
          d->drawLine(0, at, w - 1, at, kOpaqueWhite, z);
          // The face is red and the line white, so a green byte of 0xFF means the line won the
          // pixel.
          for (int x = 0; x < w; ++x, ++drawn) shown += pixel(*d, x, h - at)[1] == 0xFF ? 1 : 0;
        } else {
          // The depth grows with y from end to end, so the line keeps the same distance behind the
          // face all the way.
          const double z[2] = {1 + behind, h + behind};
          d->drawLine(at, 1, at, h, kOpaqueWhite, z);
          for (int y = 1; y <= h; ++y, ++drawn) shown += pixel(*d, at, h - y)[1] == 0xFF ? 1 : 0;
        }
      }
      EXPECT_EQ(behind < 1.0 ? drawn : 0, shown) << along << " " << behind;
    }
  }
}
