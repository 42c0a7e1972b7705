// Drawables drawn through the bitmap view into the frame: colours from the palette, filled
// faces, line widths, transparency, images, the view's rectangle and its clip region.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>
#include "graphics/devices/bitmap/BitmapModule.h"
#include "graphics/devices/bitmap/ExBitmapDevice.h"
#include "graphics/devices/bitmap/OdGsBitmapVectorizeView.h"
#include "graphics/conveyor/OdGiConveyorGeometry.h"
#include "graphics/conveyor/OdGiConveyorNode.h"
#include "graphics/gi/OdGiDrawableImpl.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiVertexData.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxStaticModule.h"
#include "runtime/color/OdColorPalette.h"
#include "tests/graphics/GradientShell.h"
#include "tests/graphics/GraphicsTestSupport.h"
#include "tests/graphics/TestRasterImage.h"

// Draws what its function draws, in world coordinates.
class BitmapViewDrawable : public OdGiDrawableImpl<>
{
public:
  std::function<void(OdGiWorldDraw*)> m_draw;
  OdUInt32 setAttributes(OdGiDrawableTraits*) const override { return 0; }
  bool worldDraw(OdGiWorldDraw* wd) const override
  {
    if (m_draw) m_draw(wd);
    return true;
  }
};

class BitmapView : public ::testing::Test
{
protected:
  GraphicsKitScope m_kit;
  OdRxModulePtr m_module;
  OdGsDevicePtr m_device;
  OdGsViewPtr m_view;
  OdSmartPtr<BitmapViewDrawable> m_drawable = OdRxObjectImpl<BitmapViewDrawable>::createObject();

  // A 100 x 100 device on black showing world (0, 0)-(100, 100), one pixel a unit.
  void SetUp() override
  {
    m_module = OdRxStaticModule<BitmapModule>::createModule(OD_T("WinBitmap.txv"));
    m_device = static_cast<OdGsModule*>(m_module.get())->createBitmapDevice();
    m_device->setLogicalPalette(odDarkBackgroundPalette(), 256);
    m_device->setBackgroundColor(0);
    m_device->onSize(OdGsDeviceRect(0, 100, 100, 0));
    m_view = m_device->createView();
    m_device->addView(m_view.get());
    m_view->setView(OdGePoint3d(50, 50, 1), OdGePoint3d(50, 50, 0), OdGeVector3d::kYAxis, 100, 100);
    m_view->setLineweightToDcScale(0.0);
    m_view->add(m_drawable.get(), nullptr);
  }
  void TearDown() override
  {
    m_view.release();
    m_device.release();
    OdRxModule* module = m_module.detach();
    module->deleteModuleObject();
  }
  ExBitmapDevice& device() { return *dynamic_cast<ExBitmapDevice*>(m_device.get()); }
  // The pixel over world (x, y): device x, device y = 100 - y, frame row 100 - 1 - device y.
  const OdUInt8* at(int x, int y)
  {
    return device().scanLinesAddress() + (y - 1) * device().frameScanLineSize() + 3 * x;
  }
  size_t ink()
  {
    size_t n = 0;
    for (int y = 1; y <= 100; ++y)
      for (int x = 0; x < 100; ++x) n += (at(x, y)[0] || at(x, y)[1] || at(x, y)[2]) ? 1 : 0;
    return n;
  }
  void draw(std::function<void(OdGiWorldDraw*)> f)
  {
    m_drawable->m_draw = f;
    m_view->invalidate();
    m_device->update();
  }
};

namespace
{
void square(OdGiWorldDraw* wd, double x0, double y0, double x1, double y1)
{
  const OdGePoint3d p[4] = {OdGePoint3d(x0, y0, 0), OdGePoint3d(x1, y0, 0), OdGePoint3d(x1, y1, 0),
                            OdGePoint3d(x0, y1, 0)};
  wd->geometry().polygon(4, p);
}
}  // namespace

TEST_F(BitmapView, PolylineInAnIndexColour)
{
  draw([](OdGiWorldDraw* wd) {
    wd->subEntityTraits().setColor(1);
    const OdGePoint3d p[2] = {OdGePoint3d(10, 50, 0), OdGePoint3d(90, 50, 0)};
    wd->geometry().polyline(2, p, nullptr, -1);
  });
  EXPECT_NEAR(81.0, double(ink()), 2.0);
  // The direct render output draws always opaque, in the bytes given.
  const OdUInt8 blue[3] = {255, 0, 0};
  OdGsBitmapVectorizeView* v = dynamic_cast<OdGsBitmapVectorizeView*>(m_view.get());
  v->outputLine(OdGePoint3d(10, 10, 0), OdGePoint3d(10, 30, 0), blue);
  EXPECT_EQ(255, at(10, 80)[0]);
  v->outputShadedLine(OdGePoint3d(20, 10, 0), OdGePoint3d(20, 30, 0), blue, blue);
  EXPECT_EQ(0, at(20, 80)[0]);
  const OdUInt8* p = at(50, 51);  // lines take row height - device y
  EXPECT_EQ(0, p[0]);
  EXPECT_EQ(255, p[2]);  // index 1 is red
}

TEST_F(BitmapView, FilledPolygonCoversItsArea)
{
  draw([](OdGiWorldDraw* wd) {
    wd->subEntityTraits().setTrueColor(OdCmEntityColor(0, 255, 0));
    wd->subEntityTraits().setFillType(kOdGiFillAlways);
    square(wd, 20, 20, 60, 40);
  });
  EXPECT_NEAR(40.0 * 20.0, double(ink()), 120.0);
  EXPECT_EQ(255, at(40, 30)[1]);
  EXPECT_EQ(0, at(70, 30)[1]);
  // Not filled: only the outline.
  draw([](OdGiWorldDraw* wd) { square(wd, 20, 20, 60, 40); });
  EXPECT_NEAR(2.0 * (40 + 20), double(ink()), 8.0);
  EXPECT_EQ(0, at(40, 30)[0]);
}

// A gradient shell reaching past the view's left side is cut by the view's clip and keeps its
// vertex colours: half-way blended at the view's side, blue at the right, never the shell's
// own (green) colour.
TEST_F(BitmapView, AGradientShellCutByTheViewKeepsItsGradient)
{
  draw(drawGradientShell);
  // Red in byte 2, blue in byte 0; the gradient at x is 255 (100 - x) / 200 red.
  for (int x : {1, 25, 50, 75, 98}) {
    const OdUInt8* p = at(x, 50);
    const double red = 255.0 * (100.0 - x) / 200.0;
    EXPECT_NEAR(red, p[2], 12.0) << "red at x " << x;
    EXPECT_NEAR(255.0 - red, p[0], 12.0) << "blue at x " << x;
    EXPECT_EQ(0, p[1]) << "not the shell's own colour, at x " << x;
  }
  EXPECT_NEAR(100.0 * 60.0, double(ink()), 250.0) << "the part inside the view, all painted";
}

TEST_F(BitmapView, LineweightsWidenLines)
{
  m_view->setLineweightToDcScale(0.1);  // 50 hundredths of a millimetre: 5 pixels
  draw([](OdGiWorldDraw* wd) {
    wd->subEntityTraits().setLineWeight(OdDb::kLnWt050);
    const OdGePoint3d p[2] = {OdGePoint3d(10, 50, 0), OdGePoint3d(90, 50, 0)};
    wd->geometry().polyline(2, p, nullptr, -1);
  });
  OdGsBitmapVectorizeView* v = dynamic_cast<OdGsBitmapVectorizeView*>(m_view.get());
  EXPECT_EQ(5, v->lineweightToPixels(50));
  // 80 pixels long, 5 wide, with round ends.
  EXPECT_GE(ink(), 80u * 5u);
  EXPECT_LE(ink(), 86u * 6u);
  // Through a lineweight map: the index of 50 is 11.
  std::vector<OdUInt8> map(24, 1);
  map[11] = 3;
  m_view->setLineweightEnum(24, map.data());
  EXPECT_EQ(3, v->lineweightToPixels(50));
  EXPECT_EQ(1, v->lineweightToPixels(51));
  m_view->setLineweightEnum(5, map.data());
  EXPECT_EQ(eInvalidIndex, resultOf([&] { v->lineweightToPixels(50); }));
}

TEST_F(BitmapView, TransparencyBlendsWithTheFrame)
{
  draw([](OdGiWorldDraw* wd) {
    wd->subEntityTraits().setTrueColor(OdCmEntityColor(255, 255, 255));
    wd->subEntityTraits().setFillType(kOdGiFillAlways);
    wd->subEntityTraits().setTransparency(0x02000080);  // alpha 128
    square(wd, 20, 20, 60, 40);
  });
  // Inside a triangle, not on the diagonal both halves of the square share.
  EXPECT_EQ(128, at(30, 35)[0]);
}

TEST_F(BitmapView, ColourIndexBeyondThePaletteIsRefused)
{
  m_device->setLogicalPalette(odDarkBackgroundPalette(), 4);
  EXPECT_EQ(eInvalidIndex, resultOf([&] {
              draw([](OdGiWorldDraw* wd) {
                wd->subEntityTraits().setColor(9);
                square(wd, 20, 20, 60, 40);
              });
            }));
}

TEST_F(BitmapView, ImagesAreDrawnAsTextures)
{
  auto image = OdRxObjectImpl<TestRasterImage>::createObject();
  image->w = 4;
  image->h = 4;
  // Left half blue, right half red.
  image->fill([](OdUInt32 x, OdUInt32, OdUInt8* bgr) {
    bgr[0] = x < 2 ? 255 : 0;
    bgr[2] = x < 2 ? 0 : 255;
  });
  m_device->update();
  OdGsBitmapVectorizeView* v = dynamic_cast<OdGsBitmapVectorizeView*>(m_view.get());
  // The direct render output: four corners in device coordinates, the whole image.
  const OdGePoint3d corners[4] = {OdGePoint3d(20, 80, 0), OdGePoint3d(60, 80, 0), OdGePoint3d(60, 40, 0),
                                  OdGePoint3d(20, 40, 0)};
  v->outputImage(corners, image.get(), nullptr);
  EXPECT_EQ(255, at(30, 40)[0]);
  EXPECT_EQ(0, at(30, 40)[2]);
  EXPECT_EQ(255, at(50, 40)[2]);
  EXPECT_EQ(0, at(70, 40)[2]);
  EXPECT_TRUE(device().textureData().empty());
  // A texture placed by its origin and pixel vectors: the device's texture matrix.
  ExBitmapDevice& d = device();
  d.textureData().resize(16 * 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) d.textureData()[y * 12 + 3 * x + 1] = x < 2 ? 0 : 200;
  d.setTextureBitsPerPixel(24);
  d.setTexture(4, 4, 12, OdGePoint3d(0, 0, 0), OdGeVector3d(10, 0, 0), OdGeVector3d(0, 10, 0));
  d.fillTexturedTriangle(0, 0, OdGePoint3d(0, 0, 0), 40, 0, OdGePoint3d(40, 0, 0), 0, 40,
                         OdGePoint3d(0, 40, 0), 255);
  EXPECT_EQ(0, at(5, 95)[1]);
  EXPECT_EQ(200, at(30, 95)[1]);
  d.textureData().clear();
}

TEST_F(BitmapView, OneViewDoesNotApplyItsClipRegion)
{
  const int counts[1] = {4};
  const OdGePoint2d contour[4] = {OdGePoint2d(5, 5), OdGePoint2d(30, 5), OdGePoint2d(30, 30),
                                  OdGePoint2d(5, 30)};
  m_view->setViewportClipRegion(1, counts, contour);
  draw([](OdGiWorldDraw* wd) {
    wd->subEntityTraits().setFillType(kOdGiFillAlways);
    square(wd, -1000, -1000, 1000, 1000);
  });
  EXPECT_EQ(100u * 100u, ink());
}

TEST_F(BitmapView, OneBitImagesTakeTheCurrentAndTheBackgroundColour)
{
  // 2 x 1 pixels, one bit each: palette entry 0 white, entry 1 black; pixel 0 is 1 (dark).
  auto image = OdRxObjectImpl<TestRasterImage>::createObject();
  image->w = 2;
  image->h = 1;
  image->depth = 1;
  image->palette = {255, 255, 255, 0, 0, 0, 0, 0};
  image->rows = {0x80, 0, 0, 0};
  for (bool transparent : {false, true}) {
    draw([&](OdGiWorldDraw* wd) {
      // Everything behind is blue; the image on top in red, at eye coordinates (the target is
      // at the origin), one pixel of the image 20 pixels wide.
      wd->subEntityTraits().setTrueColor(OdCmEntityColor(0, 0, 255));
      wd->subEntityTraits().setFillType(kOdGiFillAlways);
      square(wd, 0, 0, 100, 100);
      wd->subEntityTraits().setTrueColor(OdCmEntityColor(255, 0, 0));
      // A primitive through the geometry brings the traits up to date (a point in a corner).
      const OdGePoint3d corner[1] = {OdGePoint3d(99, 99, 0)};
      wd->geometry().polyline(1, corner, nullptr, -1);
      OdGsBitmapVectorizeView* view = dynamic_cast<OdGsBitmapVectorizeView*>(wd);
      view->output().destination().emitRasterImage(OdGePoint3d(-20, 0, 0), OdGeVector3d(20, 0, 0),
                                                   OdGeVector3d(0, 20, 0), image.get(), nullptr, 0,
                                                   transparent, 50, 50, 0);
    });
    // The picture's corner is the origin (frame x 30, y 50) and pixel 0 covers the square from
    // there along u and v, as on a PDF page: frame x 30 to 50, pixel 1 50 to 70, both y 50 to 70.
    // The dark pixel in the current colour (red).
    EXPECT_EQ(255, at(32, 52)[2]) << transparent;
    EXPECT_EQ(0, at(32, 68)[0]) << transparent;
    EXPECT_EQ(255, at(48, 60)[2]) << transparent;
    // The light one in palette entry 0 (black here), or left blue with transparency.
    EXPECT_EQ(transparent ? 255 : 0, at(52, 60)[0]) << transparent;
    EXPECT_EQ(0, at(68, 60)[2]) << transparent;
    // Outside the picture the square behind.
    EXPECT_EQ(255, at(72, 60)[0]) << transparent;
    EXPECT_EQ(255, at(28, 60)[0]) << transparent;
    EXPECT_EQ(255, at(40, 72)[0]) << transparent;
    EXPECT_EQ(255, at(40, 48)[0]) << transparent;
  }
}

TEST_F(BitmapView, ImagesTakeTheirBrightnessContrastAndFade)
{
  // One grey pixel (200), 20 pixels wide on the frame.
  auto image = OdRxObjectImpl<TestRasterImage>::createObject();
  image->w = 1;
  image->h = 1;
  image->fill([](OdUInt32, OdUInt32, OdUInt8* bgr) { bgr[0] = bgr[1] = bgr[2] = 200; });
  const struct
  {
    const char* what;
    double brightness, contrast, fade;
    int expected;
  } cases[] = {{"as it is", 50, 50, 0, 200}, {"darker", 25, 50, 0, 100}, {"no contrast", 50, 0, 0, 127}};
  for (const auto& c : cases) {
    draw([&](OdGiWorldDraw* wd) {
      OdGsBitmapVectorizeView* view = dynamic_cast<OdGsBitmapVectorizeView*>(wd);
      view->output().destination().emitRasterImage(OdGePoint3d(-20, 0, 0), OdGeVector3d(20, 0, 0),
                                                   OdGeVector3d(0, 20, 0), image.get(), nullptr, 0, false,
                                                   c.brightness, c.contrast, c.fade);
    });
    for (int k = 0; k < 3; ++k) EXPECT_EQ(c.expected, at(30, 70)[k]) << c.what;
  }
}

TEST_F(BitmapView, TwoViewsKeepToTheirRectanglesAndClipRegions)
{
  // A second view over the left half whose clip region is two overlapping squares: their overlap
  // stays undrawn.
  OdGsViewPtr left = m_device->createView();
  m_device->addView(left.get());
  left->setViewport(OdGePoint2d(0, 0), OdGePoint2d(0.5, 1));
  left->setView(OdGePoint3d(25, 50, 1), OdGePoint3d(25, 50, 0), OdGeVector3d::kYAxis, 50, 100);
  const int counts[2] = {4, 4};
  const OdGePoint2d contours[8] = {OdGePoint2d(5, 5),   OdGePoint2d(30, 5),  OdGePoint2d(30, 30),
                                   OdGePoint2d(5, 30),  OdGePoint2d(20, 20), OdGePoint2d(45, 20),
                                   OdGePoint2d(45, 45), OdGePoint2d(20, 45)};
  left->setViewportClipRegion(2, counts, contours);
  auto filled = OdRxObjectImpl<BitmapViewDrawable>::createObject();
  filled->m_draw = [](OdGiWorldDraw* wd) {
    wd->subEntityTraits().setFillType(kOdGiFillAlways);
    square(wd, -1000, -1000, 1000, 1000);
  };
  m_view->eraseAll();
  m_view->setViewport(OdGePoint2d(0.5, 0), OdGePoint2d(1, 1));
  m_view->add(filled.get(), nullptr);
  left->add(filled.get(), nullptr);
  m_device->update();
  // Device (10, 10) is inside the first square only, (25, 25) in both, (40, 40) in the second.
  const auto inked = [&](int x, int deviceY) { return at(x, 100 - deviceY)[0] != 0; };
  EXPECT_TRUE(inked(10, 10));
  EXPECT_FALSE(inked(25, 25));
  EXPECT_TRUE(inked(40, 40));
  EXPECT_FALSE(inked(10, 80));
  EXPECT_TRUE(inked(75, 50));  // the right view fills its half
  left.release();
}

namespace
{
// A cube shell of edge 20 with its lowest corner at the point, filled, in the colour index.
void cube(OdGiWorldDraw* wd, const OdGePoint3d& at, OdUInt16 colorIndex)
{
  wd->subEntityTraits().setColor(colorIndex);
  wd->subEntityTraits().setFillType(kOdGiFillAlways);
  OdGePoint3d p[8];
  for (int i = 0; i < 8; ++i) p[i] = at + OdGeVector3d((i & 1) ? 20 : 0, (i & 2) ? 20 : 0, (i & 4) ? 20 : 0);
  // Bottom, top, front (y 0), back, left (x 0), right.
  const OdInt32 faces[30] = {4, 0, 1, 3, 2, 4, 4, 5, 7, 6, 4, 0, 1, 5, 4, 4, 2, 3, 7, 6, 4, 0, 2, 6, 4, 4, 1, 3, 7, 5};
  wd->geometry().shell(8, p, 30, faces);
}

// The colours other than the black background that cover at least 2 % of the frame.
std::vector<OdUInt32> faceColours(const std::function<const OdUInt8*(int, int)>& at)
{
  std::vector<std::pair<OdUInt32, int>> counts;
  for (int y = 1; y <= 100; ++y)
    for (int x = 0; x < 100; ++x) {
      const OdUInt8* p = at(x, y);
      const OdUInt32 c = (OdUInt32(p[2]) << 16) | (OdUInt32(p[1]) << 8) | p[0];
      if (c == 0) continue;
      auto found = std::find_if(counts.begin(), counts.end(), [c](const auto& e) { return e.first == c; });
      if (found == counts.end())
        counts.emplace_back(c, 1);
      else
        ++found->second;
    }
  std::vector<OdUInt32> out;
  for (const auto& e : counts)
    if (e.second >= 200) out.push_back(e.first);
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace

// Flat shaded from above and aside, the three faces seen of a red cube are three shades of red
// (each face turns its own way to the light), and a second cube beside it shows the same three.
TEST_F(BitmapView, AShadedCubesFacesTurnedApartDifferAndThoseTurnedAlikeMatch)
{
  const OdGeVector3d toEye = OdGeVector3d(1, -1, 1).normal();
  m_view->setView(OdGePoint3d(50, 50, 0) + toEye * 200, OdGePoint3d(50, 50, 0), OdGeVector3d(-1, 1, 2).normal(), 100,
                  100);
  m_view->setMode(kFlatShaded);
  draw([](OdGiWorldDraw* wd) { cube(wd, OdGePoint3d(25, 40, -10), 1); });
  const auto pixel = [this](int x, int y) { return at(x, y); };
  const std::vector<OdUInt32> one = faceColours(pixel);
  ASSERT_EQ(3u, one.size()) << "a shade for each face seen";
  for (OdUInt32 c : one) {
    EXPECT_EQ(0u, c & 0xFFFF) << "a shade of red: " << std::hex << c;
    EXPECT_GT(c >> 16, 0x30u) << std::hex << c;
  }
  draw([](OdGiWorldDraw* wd) {
    cube(wd, OdGePoint3d(25, 40, -10), 1);
    cube(wd, OdGePoint3d(55, 40, -10), 1);
  });
  EXPECT_EQ(one, faceColours(pixel));
}

// A blue cube drawn after a red one that stands straight in front of it along the view stays
// hidden: faces hide those behind them, not those drawn before them.
TEST_F(BitmapView, AShadedCubeDrawnAfterTheOneInFrontOfItStaysHidden)
{
  const OdGeVector3d toEye = OdGeVector3d(1, -1, 1).normal();
  m_view->setView(OdGePoint3d(50, 50, 0) + toEye * 200, OdGePoint3d(50, 50, 0), OdGeVector3d(-1, 1, 2).normal(), 100,
                  100);
  m_view->setMode(kFlatShaded);
  draw([toEye](OdGiWorldDraw* wd) {
    cube(wd, OdGePoint3d(40, 40, -10), 1);
    cube(wd, OdGePoint3d(40, 40, -10) - toEye * 60, 5);
  });
  size_t red = 0, blue = 0;
  for (int y = 1; y <= 100; ++y)
    for (int x = 0; x < 100; ++x) {
      const OdUInt8* p = at(x, y);  // blue, green, red
      red += p[2] > 0x30 && p[0] == 0;
      blue += p[0] > 0x30 && p[2] == 0;
    }
  EXPECT_GT(red, 500u);
  EXPECT_EQ(0u, blue) << "the cube behind shows through the one in front";
}

namespace
{
// A half cylinder of radius 40 about the line x 50, z 0 (along y, from 20 to 80), bulging to
// the viewer, as a shell of six strips of two triangles each; with normals, each vertex gives
// the cylinder's own. In the colour index, filled.
void halfCylinder(OdGiWorldDraw* wd, OdUInt16 colorIndex, bool normals)
{
  wd->subEntityTraits().setColor(colorIndex);
  wd->subEntityTraits().setFillType(kOdGiFillAlways);
  const int strips = 6;
  OdGePoint3d p[2 * (strips + 1)];
  OdGeVector3d n[2 * (strips + 1)];
  for (int i = 0; i <= strips; ++i) {
    const double a = 3.14159265358979323846 * (0.1 + 0.8 * i / strips);
    n[2 * i] = n[2 * i + 1] = OdGeVector3d(std::cos(a), 0, std::sin(a));
    p[2 * i] = OdGePoint3d(50, 20, 0) + n[2 * i] * 40;
    p[2 * i + 1] = p[2 * i] + OdGeVector3d(0, 60, 0);
  }
  std::vector<OdInt32> faces;
  for (int i = 0; i < strips; ++i) {
    const OdInt32 a = 2 * i, b = 2 * i + 1, c = 2 * i + 3, d = 2 * i + 2;
    faces.insert(faces.end(), {3, a, c, b, 3, a, d, c});
  }
  OdGiVertexData vertexData;
  vertexData.setNormals(n);
  wd->geometry().shell(2 * (strips + 1), p, OdInt32(faces.size()), faces.data(), nullptr, nullptr,
                       normals ? &vertexData : nullptr);
}

// The colours of the pixels along the row at world y, from x 0 to 99, black left out.
std::vector<OdUInt32> rowColours(const std::function<const OdUInt8*(int, int)>& at, int y)
{
  std::vector<OdUInt32> out;
  for (int x = 0; x < 100; ++x) {
    const OdUInt8* p = at(x, y);
    const OdUInt32 c = (OdUInt32(p[2]) << 16) | (OdUInt32(p[1]) << 8) | p[0];
    if (c != 0) out.push_back(c);
  }
  return out;
}

size_t distinct(std::vector<OdUInt32> colours)
{
  std::sort(colours.begin(), colours.end());
  return size_t(std::unique(colours.begin(), colours.end()) - colours.begin());
}
}  // namespace

// A smooth surface that gives vertex normals: flat shaded, each triangle has one colour (six
// strips, at most six colours across); Gouraud shaded, the colour runs across each triangle from
// corner to corner (a colour for almost every pixel across), and without normals the Gouraud mode
// lights it flat too. The run is smooth: neighbouring pixels differ little.
TEST_F(BitmapView, AGouraudShadedSmoothSurfaceRunsItsColourAcrossEachTriangle)
{
  const auto pixel = [this](int x, int y) { return at(x, y); };
  m_view->setMode(kFlatShaded);
  draw([](OdGiWorldDraw* wd) { halfCylinder(wd, 7, true); });
  const std::vector<OdUInt32> flat = rowColours(pixel, 50);
  ASSERT_GT(flat.size(), 60u) << "the half cylinder covers most of the row";
  EXPECT_LE(distinct(flat), 6u);

  m_view->setMode(kGouraudShaded);
  draw([](OdGiWorldDraw* wd) { halfCylinder(wd, 7, false); });
  EXPECT_LE(distinct(rowColours(pixel, 50)), 6u) << "no normals: flat";

  draw([](OdGiWorldDraw* wd) { halfCylinder(wd, 7, true); });
  const std::vector<OdUInt32> smooth = rowColours(pixel, 50);
  ASSERT_GT(smooth.size(), 60u);
  EXPECT_GT(distinct(smooth), 30u) << "the colour runs across the triangles";
  int largest = 0;
  for (size_t i = 1; i < smooth.size(); ++i) {
    const int step = std::abs(int(smooth[i] & 0xFF) - int(smooth[i - 1] & 0xFF));
    largest = std::max(largest, step);
  }
  EXPECT_LE(largest, 12) << "no edge between the strips";
  // Grey faces stay grey, lit in the same range as the flat ones.
  for (OdUInt32 c : smooth) ASSERT_TRUE((c & 0xFF) == ((c >> 8) & 0xFF) && (c & 0xFF) == (c >> 16)) << std::hex << c;
}
