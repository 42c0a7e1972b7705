// Background, render-environment and render-settings properties of a view: what they keep of
// their drawables, when they read them again, and what they draw through a device's direct
// output (the viewport filled, a gradient's bands, the diagnostic checker).
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "graphics/gs/OdGsPropertiesDirectRenderOutput.h"
#include "graphics/gi/OdGiBackgroundTraitsImpl.h"
#include "graphics/gi/OdGiDrawableImpl.h"
#include "graphics/gi/OdGiRenderSettingsTraitsImpl.h"
#include "graphics/gs/OdGsBackgroundProperties.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsRenderEnvironmentProperties.h"
#include "graphics/gs/OdGsRenderSettingsProperties.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/gi/OdGiImageFileTexture.h"
#include "tests/graphics/GraphicsTestSupport.h"
#include "tests/graphics/TestPictureContext.h"

namespace
{
namespace backgroundPropertiesTestFile
{
// A transient drawable of a type that fills the traits it is given from its own values.
class Source : public OdGiDrawableImpl<>
{
public:
  // Read by the properties to decide what the drawable is. setAttributes() does not look at it, so
  // a test that changes the type changes nothing else.
  OdUInt32 type = OdGsBackgroundProperties::kSolidType;
  // The low three bytes are red, green and blue from high to low, while the output gets them in
  // the opposite order: 0xC2FF0000 is drawn with the bytes 0, 0, 255, which is kRed.
  OdUInt32 solid = 0xC2FF0000, top = 0xC20000FF, middle = 0xC200FF00, bottom = 0xC2FF0000;
  // Both are fractions of the viewport's height. On 80 pixels a horizon of 0.5 lies at 40, and a
  // height of 0.25 makes each band 20 pixels high.
  double height = 0.0, horizon = 0.5;
  OdUInt32 fogColor = 0xC2808080;
  OdString imageFile = OD_T("picture.png");
  bool fit = false, keepAspect = false, tiling = false;
  OdString environmentImage;
  bool diagnostic = false;
  OdUInt32 drawableType() const override { return type; }
  bool worldDraw(OdGiWorldDraw*) const override { return true; }
  // Each cast succeeds only for traits of that interface, so one Source can serve as a background,
  // an environment or render settings, according to the traits object it is handed. The fields are
  // read at each call, which is how a test's change to a field reaches the properties.
  OdUInt32 setAttributes(OdGiDrawableTraits* traits) const override
  {
    if (auto* s = dynamic_cast<OdGiSolidBackgroundTraits*>(traits)) s->setColorSolid(solid);
    if (auto* g = dynamic_cast<OdGiGradientBackgroundTraits*>(traits)) {
      g->setColorTop(top);
      g->setColorMiddle(middle);
      g->setColorBottom(bottom);
      g->setHeight(height);
      g->setHorizon(horizon);
    }
    if (auto* i = dynamic_cast<OdGiImageBackgroundTraits*>(traits)) {
      i->setImageFilename(imageFile);
      i->setFitToScreen(fit);
      i->setMaintainAspectRatio(keepAspect);
      i->setUseTiling(tiling);
      i->setXScale(1.0);
      i->setYScale(1.0);
    }
    if (auto* e = dynamic_cast<OdGiRenderEnvironmentTraits*>(traits)) {
      e->setFogColor(fogColor);
      // A new texture object is made at each call, so two reads with the same file name give
      // different pointers. A comparison of environment maps has to go by content to find them
      // equal.
      OdGiImageFileTexturePtr texture = OdGiImageFileTexture::createObject();
      texture->setSourceFileName(environmentImage);
      // An empty file name gives no environment map at all rather than a texture without a file.
      e->setEnvironmentMap(environmentImage.isEmpty() ? nullptr : texture.get());
    }
    if (auto* r = dynamic_cast<OdGiRenderSettingsTraits*>(traits)) r->setExtraFlag(diagnostic);
    return 0;
  }
};

// What a device's direct output was asked to draw.
class Recorder : public OdGsPropertiesDirectRenderOutput
{
public:
  struct Polygon
  {
    std::vector<OdGePoint3d> points;
    std::vector<std::vector<OdUInt8>> colors;   // one, or one per vertex
  };
  // Kept apart by the kind of call, in the order of the calls; the tests rely on that order when
  // they index into them.
  std::vector<Polygon> polygons, shaded, images;
  std::vector<std::vector<OdGePoint2d>> textureCorners;
  OdUInt32 supported = kPolygon | kShadedPolygon | kImage;
  OdUInt32 supportedOutputs() const override { return supported; }
  // The points and the three colour bytes are copied, so a test can look at them after the call
  // has returned. The polygon has one colour, so colors gets a single entry.
  void outputPolygon(OdUInt32 n, const OdGePoint3d* p, const OdUInt8* c) override
  {
    polygons.push_back({std::vector<OdGePoint3d>(p, p + n), {std::vector<OdUInt8>(c, c + 3)}});
  }
  void outputImage(const OdGePoint3d* corners, const OdGiRasterImage*, const OdGePoint2d* uv) override
  {
    images.push_back({std::vector<OdGePoint3d>(corners, corners + 4), {}});
    // A null uv is recorded as an empty vector, which keeps textureCorners in step with images:
    // the same index speaks of the same call.
    textureCorners.push_back(uv ? std::vector<OdGePoint2d>(uv, uv + 4) : std::vector<OdGePoint2d>());
  }
  void outputShadedPolygon(OdUInt32 n, const OdGePoint3d* p, const OdUInt8* const* c) override
  {
    Polygon polygon{std::vector<OdGePoint3d>(p, p + n), {}};
    // Here c is an array of pointers, one colour of three bytes for each vertex.
    for (OdUInt32 i = 0; i < n; ++i) polygon.colors.push_back(std::vector<OdUInt8>(c[i], c[i] + 3));
    shaded.push_back(polygon);
  }
};

// A pixel's bytes: blue, green, red.
const std::vector<OdUInt8> kRed = {0, 0, 255}, kGreen = {0, 255, 0}, kBlue = {255, 0, 0};

class BackgroundProperties : public ::testing::Test
{
protected:
  // Declared first, so it is set up before the source and the view are made and taken down after
  // they are gone.
  GraphicsKitScope m_kit;
  // A member of the fixture rather than an object on the heap, so it lives as long as the test
  // does and its fields can be set directly.
  OdStaticRxObject<Source> m_source;
  OdSmartPtr<OdGsBaseVectorizeView> m_view = OdRxObjectImpl<OdGsBaseVectorizeView>::createObject();
  Recorder m_output;

  BackgroundProperties()
  {
    // A viewport of 100 by 80 pixels showing a field of 10 by 8 units.
    m_view->setViewport(OdGsDeviceRect(0, 0, 100, 80));
    // The field has the viewport's proportions, 100 / 10 = 80 / 8 = 10 pixels a unit, so nothing
    // is stretched to fit.
    m_view->setView(OdGePoint3d(0, 0, 1), OdGePoint3d(0, 0, 0), OdGeVector3d::kYAxis, 10.0, 8.0);
  }
  // The destructor's body runs before any member is destroyed, so the fixture lets go of the view
  // while the output, the source and the kit still stand.
  ~BackgroundProperties() override { m_view.release(); }
  // The corners' extents along x and y.
  static OdGeExtents3d extentsOf(const std::vector<OdGePoint3d>& points)
  {
    OdGeExtents3d e;
    for (const OdGePoint3d& p : points) e.addPoint(p);
    return e;
  }
};

// Follows one background through its life: made by class name, read, kept while the source is the
// same, read again after a change, and refused when the type does not fit.
TEST_F(BackgroundProperties, ASolidBackgroundFillsTheViewportInItsColourAndIsReadAgainOnlyWhenItChanges)
{
  OdGsPropertiesPtr made = odGsCreateProperties(OD_T("OdGsBackgroundProperties"));
  OdGsBackgroundPropertiesPtr background = OdGsBackgroundProperties::castFrom(made.get());
  ASSERT_FALSE(background.isNull());
  EXPECT_EQ(background.get(), background->propertiesForType(OdGsProperties::kBackground).get());
  EXPECT_TRUE(background->propertiesForType(OdGsProperties::kViewport).isNull());
  // The last argument selects which properties the call is about; without the background bit the
  // drawable is not read.
  background->update(&m_source, m_view.get(), OdGsProperties::kViewport);
  EXPECT_EQ(nullptr, background->backgroundData()) << "not asked for backgrounds";
  background->update(&m_source, m_view.get(), OdGsProperties::kBackground);
  ASSERT_NE(nullptr, background->background());
  EXPECT_EQ(OdGsBackground::kSolid, background->background()->backgroundKind());
  const OdGsBackground* first = background->background();
  background->update(&m_source, m_view.get(), OdGsProperties::kBackground);
  // Comparing pointers shows that the second update kept the very object, not an equal copy made
  // anew.
  EXPECT_EQ(first, background->background()) << "unchanged: kept";
  background->display(m_view.get(), &m_output, OdGsProperties::kBackground);
  ASSERT_EQ(1u, m_output.polygons.size());
  EXPECT_EQ(kRed, m_output.polygons[0].colors[0]);
  const OdGeExtents3d drawn = extentsOf(m_output.polygons[0].points);
  EXPECT_NEAR(0.0, drawn.minPoint().x, 1e-9);
  EXPECT_NEAR(100.0, drawn.maxPoint().x, 1e-9);
  EXPECT_NEAR(80.0, drawn.maxPoint().y - drawn.minPoint().y, 1e-9);
  // A new colour: the next update reads it.
  m_source.solid = 0xC20000FF;
  // The change is noticed by asking the source again; the stored background keeps the old colour
  // until update() runs.
  EXPECT_TRUE(background->hasChanged());
  background->update(&m_source, m_view.get(), OdGsProperties::kBackground);
  // The recorder only adds, so it is emptied before the second draw for the count of 1 to hold.
  m_output.polygons.clear();
  background->display(m_view.get(), &m_output, OdGsProperties::kBackground);
  ASSERT_EQ(1u, m_output.polygons.size());
  EXPECT_EQ(kBlue, m_output.polygons[0].colors[0]);
  // A drawable of another type is refused.
  m_source.type = 3;
  // The null drawable comes first, so that the source is then offered afresh with its new type.
  background->update(nullptr, m_view.get(), OdGsProperties::kBackground);
  try {
    background->update(&m_source, m_view.get(), OdGsProperties::kBackground);
    // Reached only if update() did not throw, which makes a missing error a failure instead of a
    // silent pass.
    ADD_FAILURE() << "a spot light was taken for a background";
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidInput, e.code());
  }
}

// Draws the same gradient twice, with height 0 and then 0.25, and checks which calls cover which
// part of the viewport.
TEST_F(BackgroundProperties, AGradientDrawsOneBandWithoutHeightAndTwoBandsWithFillsWithOne)
{
  m_source.type = OdGsBackgroundProperties::kGradientType;
  OdGsBackgroundPropertiesPtr background = OdGsBackgroundProperties::createObject();
  background->update(&m_source, m_view.get(), OdGsProperties::kBackground);
  ASSERT_NE(nullptr, background->background());
  EXPECT_EQ(OdGsBackground::kGradient, background->background()->backgroundKind());
  background->display(m_view.get(), &m_output, OdGsProperties::kBackground);
  // Height 0: one band from the bottom colour to the top colour, the middle one unused, and
  // nothing of the viewport left above or below it.
  ASSERT_EQ(1u, m_output.shaded.size());
  // The first two vertices carry the lower colour and the last two the upper one, for a single
  // band as for each of two.
  EXPECT_EQ((std::vector<std::vector<OdUInt8>>{kRed, kRed, kBlue, kBlue}), m_output.shaded[0].colors);
  EXPECT_TRUE(m_output.polygons.empty());

  m_source.height = 0.25;
  background->update(&m_source, m_view.get(), OdGsProperties::kBackground);
  m_output.shaded.clear();
  background->display(m_view.get(), &m_output, OdGsProperties::kBackground);
  ASSERT_EQ(2u, m_output.shaded.size());
  // The lower band comes first and the upper second; they share the middle colour where they meet
  // at the horizon.
  EXPECT_EQ((std::vector<std::vector<OdUInt8>>{kRed, kRed, kGreen, kGreen}), m_output.shaded[0].colors);
  EXPECT_EQ((std::vector<std::vector<OdUInt8>>{kGreen, kGreen, kBlue, kBlue}), m_output.shaded[1].colors);
  // The band is half the viewport high; the top colour fills above it, the bottom colour below.
  ASSERT_EQ(2u, m_output.polygons.size());
  EXPECT_EQ(kBlue, m_output.polygons[0].colors[0]);
  EXPECT_EQ(kRed, m_output.polygons[1].colors[0]);
  // With the horizon at 0.5 * 80 = 40 and bands of 0.25 * 80 = 20, the upper band spans 40 to 60
  // and the lower 20 to 40. The plain fills take 60 to 80 and 0 to 20, so the 80 pixels are
  // covered without a gap.
  const OdGeExtents3d upper = extentsOf(m_output.shaded[1].points);
  const OdGeExtents3d above = extentsOf(m_output.polygons[0].points);
  const OdGeExtents3d below = extentsOf(m_output.polygons[1].points);
  EXPECT_NEAR(40.0, upper.minPoint().y, 1e-9);
  EXPECT_NEAR(60.0, upper.maxPoint().y, 1e-9);
  EXPECT_NEAR(60.0, above.minPoint().y, 1e-9);
  EXPECT_NEAR(80.0, above.maxPoint().y, 1e-9);
  EXPECT_NEAR(0.0, below.minPoint().y, 1e-9);
  EXPECT_NEAR(20.0, below.maxPoint().y, 1e-9);
  // A visual style is not in force: the view has none, so the background is drawn; without the
  // background bit nothing is.
  m_output.polygons.clear();
  background->display(m_view.get(), &m_output, OdGsProperties::kViewport);
  EXPECT_TRUE(m_output.polygons.empty());
}

TEST_F(BackgroundProperties, AnImageFitsTheViewportOrSitsAtItsCentreOnceOrTiled)
{
  // Stands in for the file system with one picture of 20 by 10 pixels and counts the loads asked
  // of it.
  OdStaticRxObject<TestPictureContext> context(OD_T("picture.png"), 20, 10);
  m_view->setUserGiContext(&context);
  m_source.type = OdGsBackgroundProperties::kImageType;
  const struct Case
  {
    const char* name;
    bool fit, keepAspect, tiling;
    // Kept aspect takes the larger of 100 / 20 = 5 and 80 / 10 = 8, so the image is 160 wide about
    // x = 50, from -30 to 130. Centred, it keeps its own size: (100 - 20) / 2 = 40 and (80 - 10) /
    // 2 = 35.
    double x0, y0, x1, y1;   // the image's corners in device pixels
    // The centred tile starts at 40, 35. Two tiles to the left is 0 and four tiles down is -5;
    // from there 6 columns of 20 reach 120 and 9 rows of 10 reach 85, the first grid lines that
    // cover 100 and 80.
    double columns, rows;    // texture corners, 0 for the whole image once
  } cases[] = {
      {"stretched", true, false, false, 0, 0, 100, 80, 0, 0},
      // 20 by 10 pixels on 100 by 80: square pixels of 8, cropped left and right.
      {"kept aspect", true, true, false, -30, 0, 130, 80, 0, 0},
      {"centred", false, false, false, 40, 35, 60, 45, 0, 0},
      // Tiles of 20 by 10 through the centred one, from the grid line before the corner.
      {"tiled", false, false, true, 0, -5, 120, 85, 6, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_source.fit = c.fit;
    m_source.keepAspect = c.keepAspect;
    m_source.tiling = c.tiling;
    // A new object for each case, so its image settings are read from the source and not kept from
    // the case before.
    OdGsBackgroundPropertiesPtr background = OdGsBackgroundProperties::createObject();
    background->update(&m_source, m_view.get(), OdGsProperties::kBackground);
    ASSERT_NE(nullptr, background->background());
    EXPECT_EQ(OdGsBackground::kImage, background->background()->backgroundKind());
    m_output.images.clear();
    m_output.textureCorners.clear();
    background->display(m_view.get(), &m_output, OdGsProperties::kBackground);
    ASSERT_EQ(1u, m_output.images.size());
    const OdGeExtents3d drawn = extentsOf(m_output.images[0].points);
    EXPECT_NEAR(c.x0, drawn.minPoint().x, 1e-9);
    EXPECT_NEAR(c.x1, drawn.maxPoint().x, 1e-9);
    // Along y only the height is compared, so y0 and y1 count by their difference: 85 - (-5) = 90
    // for the tiled case.
    EXPECT_NEAR(c.y1 - c.y0, drawn.maxPoint().y - drawn.minPoint().y, 1e-9);
    if (c.columns == 0) {
      EXPECT_TRUE(m_output.textureCorners[0].empty());
    } else {
      ASSERT_EQ(4u, m_output.textureCorners[0].size());
      // Corner 2 carries the full number of repeats in both directions, one texture unit for each
      // tile.
      EXPECT_EQ(OdGePoint2d(c.columns, c.rows), m_output.textureCorners[0][2]);
    }
  }
  EXPECT_EQ(4u, context.loader.lastHint) << "the image search hint";
  // A file that does not load draws nothing, and is tried again at the next draw.
  m_source.imageFile = OD_T("missing.png");
  OdGsBackgroundPropertiesPtr background = OdGsBackgroundProperties::createObject();
  background->update(&m_source, m_view.get(), OdGsProperties::kBackground);
  m_output.images.clear();
  // The loader's count already includes the loads of the cases above, so the two failed draws are
  // measured from here.
  const int before = context.loader.loads;
  background->display(m_view.get(), &m_output, OdGsProperties::kBackground);
  background->display(m_view.get(), &m_output, OdGsProperties::kBackground);
  EXPECT_TRUE(m_output.images.empty());
  EXPECT_EQ(before + 2, context.loader.loads);
  // The context is local to this test while the view belongs to the fixture and lives longer, so
  // the view must let go of it before it is destroyed.
  m_view->setUserGiContext(nullptr);
}

// Uses the same source for both kinds of properties: the settings draw only when the diagnostic
// flag is on, the environment keeps data but draws no polygon.
TEST_F(BackgroundProperties, TheRenderSettingsDrawTheCheckerAndTheEnvironmentNothing)
{
  OdGsRenderSettingsPropertiesPtr settings = OdGsRenderSettingsProperties::castFrom(
      odGsCreateProperties(OD_T("OdGsRenderSettingsProperties")).get());
  ASSERT_FALSE(settings.isNull());
  settings->update(&m_source, m_view.get(), OdGsProperties::kRenderSettings);
  ASSERT_NE(nullptr, settings->record());
  // The source never sets a tile size, so 32 is the value the record starts with.
  EXPECT_EQ(32, settings->record()->tileSize);
  settings->display(m_view.get(), &m_output, OdGsProperties::kRenderSettings);
  EXPECT_TRUE(m_output.polygons.empty()) << "no diagnostic background";
  m_source.diagnostic = true;
  // hasChanged() is true from the moment the source differs from the record and false again once
  // update() has read it.
  EXPECT_TRUE(settings->hasChanged());
  settings->update(&m_source, m_view.get(), OdGsProperties::kRenderSettings);
  EXPECT_FALSE(settings->hasChanged());
  settings->display(m_view.get(), &m_output, OdGsProperties::kRenderSettings);
  // 8 rows of 8 cells, stored row by row, so index 7 is the last cell of row 0. On 100 by 80
  // pixels a cell is 100 / 8 = 12.5 wide and 80 / 8 = 10 high.
  ASSERT_EQ(64u, m_output.polygons.size());
  EXPECT_EQ((std::vector<OdUInt8>{128, 128, 128}), m_output.polygons[0].colors[0]) << "row 0, column 0";
  EXPECT_EQ((std::vector<OdUInt8>{0, 128, 0}), m_output.polygons[7].colors[0]) << "row 0, column 7";
  EXPECT_EQ((std::vector<OdUInt8>{128, 0, 0}), m_output.polygons[3].colors[0]) << "row 0, column 3: blue";
  const OdGeExtents3d cell = extentsOf(m_output.polygons[0].points);
  EXPECT_NEAR(12.5, cell.maxPoint().x - cell.minPoint().x, 1e-9);
  EXPECT_NEAR(10.0, cell.maxPoint().y - cell.minPoint().y, 1e-9);

  OdGsRenderEnvironmentPropertiesPtr environment = OdGsRenderEnvironmentProperties::createObject();
  m_source.environmentImage = OD_T("sky.png");
  environment->update(&m_source, m_view.get(), OdGsProperties::kRenderEnvironment);
  ASSERT_NE(nullptr, environment->record());
  // Kept to show that an update with an equal source leaves the record in place, although the
  // source hands over a new texture object each time.
  const OdGiRenderEnvironmentTraitsData* kept = environment->record();
  ASSERT_FALSE(kept->environmentMap.isNull());
  EXPECT_FALSE(environment->hasChanged()) << "an equal texture is no change";
  environment->update(&m_source, m_view.get(), OdGsProperties::kRenderEnvironment);
  EXPECT_EQ(kept, environment->record());
  // A change of one field is enough for the next update to read the environment again.
  m_source.fogColor = 0xC2102030;
  environment->update(&m_source, m_view.get(), OdGsProperties::kRenderEnvironment);
  ASSERT_NE(nullptr, environment->record());
  EXPECT_EQ(0xC2102030u, environment->record()->fogColor);
  // The fog colour is now up to date, so the new file name alone has to make the difference.
  m_source.environmentImage = OD_T("night.png");
  EXPECT_TRUE(environment->hasChanged());
  // Removes the 64 cells of the checker, so anything found afterwards would come from the
  // environment. It is asked with kAll, so no missing bit can explain an empty result.
  m_output.polygons.clear();
  environment->display(m_view.get(), &m_output, OdGsProperties::kAll);
  EXPECT_TRUE(m_output.polygons.empty());
}
}  // namespace backgroundPropertiesTestFile
}  // namespace
