// Render settings and the sun hand their values to their traits in order: the settings with
// the drawing's metres per unit, the sun as a distant light with its direction.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/render/OdDbMentalRayRenderSettings.h"
#include "database/objects/render/OdDbRenderEnvironment.h"
#include "database/objects/render/OdDbRenderSettings.h"
#include "database/objects/render/OdDbSun.h"
#include "graphics/gi/OdGiLightTraitsImpl.h"
#include "graphics/gi/OdGiRenderSettingsTraitsImpl.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/gi/OdGiImageFileTexture.h"
#include "tests/database/support/NewDrawingTest.h"

namespace
{
namespace renderTraitsTestFile
{
// Stands in for the graphics system's traits: each override logs its name, so a test can compare
// the whole order of calls, and some keep the value as well. The overrides do not call the base
// class, so its own getters would not show what was passed.
class RecordingSettingsTraits : public OdGiRenderSettingsTraitsImpl
{
public:
  std::vector<std::string> calls;
  // The test passes the opposite of both starting values, and scale starts at 0 where at least
  // 0.001 is expected, so a call that never comes cannot look like a right value.
  bool materials = true, extra = false;
  double scale = 0;
  void setMaterialEnabled(bool on) override { calls.push_back("materials"), materials = on; }
  void setTextureSampling(bool) override { calls.push_back("textureSampling"); }
  void setBackFacesEnabled(bool) override { calls.push_back("backFaces"); }
  void setShadowsEnabled(bool) override { calls.push_back("shadows"); }
  void setExtraFlag(bool on) override { calls.push_back("extra"), extra = on; }
  void setModelScaleFactor(double factor) override { calls.push_back("scale"), scale = factor; }
};

// Repeats the six base overrides because it derives from the mental-ray traits and not from the
// recorder above. Values are kept for a few setters spread over the sequence; for the others the
// log of names has to do.
class RecordingMentalRayTraits : public OdGiMentalRayRenderSettingsTraitsImpl
{
public:
  std::vector<std::string> calls;
  OdInt32 samplingMax = 0, tileSize = 0;
  OdString exportFile;
  float energy = 0;
  void setMaterialEnabled(bool) override { calls.push_back("materials"); }
  void setTextureSampling(bool) override { calls.push_back("textureSampling"); }
  void setBackFacesEnabled(bool) override { calls.push_back("backFaces"); }
  void setShadowsEnabled(bool) override { calls.push_back("shadows"); }
  void setExtraFlag(bool) override { calls.push_back("extra"); }
  void setModelScaleFactor(double) override { calls.push_back("scale"); }
  // The maximum is the second argument, so keeping it also shows that the pair was not passed the
  // wrong way round.
  void setSampling(OdInt32, OdInt32 maximum) override { calls.push_back("sampling"), samplingMax = maximum; }
  void setSamplingFilter(OdInt32, double, double) override { calls.push_back("filter"); }
  void setSamplingContrastColor(float, float, float, float) override { calls.push_back("contrast"); }
  void setShadowMode(OdInt32) override { calls.push_back("shadowMode"); }
  void setShadowMapsEnabled(bool) override { calls.push_back("shadowMaps"); }
  void setRayTracingEnabled(bool) override { calls.push_back("rayTracing"); }
  void setRayTraceDepth(OdInt32, OdInt32, OdInt32) override { calls.push_back("rayDepth"); }
  void setGlobalIlluminationEnabled(bool) override { calls.push_back("gi"); }
  void setGISampleCount(OdInt32) override { calls.push_back("giCount"); }
  void setGISampleRadiusEnabled(bool) override { calls.push_back("giRadiusOn"); }
  void setGISampleRadius(double) override { calls.push_back("giRadius"); }
  void setGIPhotonsPerLight(OdInt32) override { calls.push_back("photons"); }
  void setPhotonTraceDepth(OdInt32, OdInt32, OdInt32) override { calls.push_back("photonDepth"); }
  void setFinalGatheringEnabled(bool) override { calls.push_back("fg"); }
  void setFGRayCount(OdInt32) override { calls.push_back("fgRays"); }
  void setFGRadiusState(bool, bool, bool) override { calls.push_back("fgRadiusState"); }
  void setFGSampleRadius(double, double) override { calls.push_back("fgRadius"); }
  void setLightLuminanceScale(double) override { calls.push_back("luminanceScale"); }
  void setDiagnosticMode(OdInt32) override { calls.push_back("diagnostic"); }
  void setDiagnosticGridMode(OdInt32, float) override { calls.push_back("grid"); }
  void setDiagnosticPhotonMode(OdInt32) override { calls.push_back("photonMode"); }
  void setDiagnosticBSPMode(OdInt32) override { calls.push_back("bsp"); }
  void setExportSceneEnabled(bool) override { calls.push_back("export"); }
  void setExportSceneFileName(const OdString& name) override { calls.push_back("exportFile"), exportFile = name; }
  void setTileSize(OdInt32 size) override { calls.push_back("tileSize"), tileSize = size; }
  void setTileOrder(OdInt32) override { calls.push_back("tileOrder"); }
  void setMemoryLimit(OdInt32) override { calls.push_back("memory"); }
  void setEnergyMultiplier(float value) override { calls.push_back("energy"), energy = value; }
};

// A light of another kind than the sun's.
class RecordingStandardLight : public OdGiPointLightTraitsImpl
{
public:
  std::vector<std::string> calls;
  bool on = false;
  double intensity = 0;
  OdUInt16 mapSize = 0;
  void setOn(bool value) override { calls.push_back("on"), on = value; }
  void setLightColor(OdUInt32) override { calls.push_back("color"); }
  void setIntensity(double value) override { calls.push_back("intensity"), intensity = value; }
  // The map size stands for the whole parameter object: the test compares it with the sun's own,
  // to see that the sun's parameters were handed over.
  void setShadowParameters(const OdGiShadowParameters& p) override
  {
    calls.push_back("shadows"), mapSize = p.shadowMapSize();
  }
};

// Passes the common light calls on to an inner recorder and adds its own two to the same log. One
// list then shows the order across both groups, for example that the direction comes after the
// shadows.
class RecordingDistantLight : public OdGiDistantLightTraitsImpl
{
public:
  // OdStaticRxObject lets a reference-counted class live as a member or on the stack; its lifetime
  // follows the enclosing scope and not the count.
  OdStaticRxObject<RecordingStandardLight> standard;
  bool sunlight = false;
  OdGeVector3d direction;
  void setOn(bool value) override { standard.setOn(value); }
  void setLightColor(OdUInt32 value) override { standard.setLightColor(value); }
  void setIntensity(double value) override { standard.setIntensity(value); }
  void setShadowParameters(const OdGiShadowParameters& p) override { standard.setShadowParameters(p); }
  void setIsSunlight(bool value) override { standard.calls.push_back("sunlight"), sunlight = value; }
  void setLightDirection(const OdGeVector3d& value) override
  {
    standard.calls.push_back("direction"), direction = value;
  }
};

class RecordingEnvironmentTraits : public OdGiRenderEnvironmentTraitsImpl
{
public:
  std::vector<std::string> calls;
  OdUInt32 color = 0;
  // The starting value -1 lies outside the percentages the environment hands over, so a missing
  // call stands out.
  double nearDensity = -1, farDensity = -1, nearDistance = -1, farDistance = -1;
  OdGiMaterialTexturePtr map;
  void setFogEnabled(bool) override { calls.push_back("fog"); }
  void setFogBackgroundEnabled(bool) override { calls.push_back("fogBackground"); }
  void setFogColor(OdUInt32 value) override { calls.push_back("color"), color = value; }
  void setNearDistance(double value) override { calls.push_back("nearDistance"), nearDistance = value; }
  void setFarDistance(double value) override { calls.push_back("farDistance"), farDistance = value; }
  void setNearFogDensity(double value) override { calls.push_back("nearDensity"), nearDensity = value; }
  void setFarFogDensity(double value) override { calls.push_back("farDensity"), farDensity = value; }
  // Holding the texture in a smart pointer keeps it alive after setAttributes() returns, when the
  // test looks at it. The const_cast is needed because the pointer type holds a non-const object.
  // Null is a valid argument and is what comes when the image is off.
  void setEnvironmentMap(const OdGiMaterialTexture* texture) override
  {
    calls.push_back("map"), map = const_cast<OdGiMaterialTexture*>(texture);
  }
};

// Adds nothing to its base, which supplies the database; it gives these tests a suite name of
// their own.
class RenderTraitsTest : public NewDrawingTest
{
};

TEST_F(RenderTraitsTest, RenderSettingsGiveTheirFlagsAndTheMetresPerDrawingUnit)
{
  OdDbRenderSettingsPtr settings = OdDbRenderSettings::createObject();
  settings->setMaterialsEnabled(false);
  settings->setTransientFlag(true);
  // The scale depends on the drawing's units, so the settings must belong to a drawing before they
  // are asked; the loose object further down shows the other case.
  database->addObject(settings);
  const struct
  {
    // INSUNITS codes with the length of one unit in metres: 1 is the inch (0.0254), 2 the foot
    // (0.3048), 4 the millimetre (0.001) and 6 the metre. Code 0 means no unit and falls back to
    // 1.0.
    OdInt32 insunits;
    double scale;
  } cases[] = {{0, 1.0}, {1, 0.0254}, {4, 0.001}, {6, 1.0}, {2, 0.3048}};
  const std::vector<std::string> order = {"materials", "textureSampling", "backFaces", "shadows", "extra", "scale"};
  for (const auto& c : cases) {
    // The same settings object is asked again after each change, so the factor has to be worked
    // out at the time of the call; one stored when the object was added would fail from the second
    // differing row on.
    database->setINSUNITS(c.insunits);
    // A new recorder for each row, since the log only grows and the order is compared as a whole.
    OdStaticRxObject<RecordingSettingsTraits> traits;
    EXPECT_EQ(0u, settings->setAttributes(&traits));
    EXPECT_EQ(order, traits.calls);
    EXPECT_FALSE(traits.materials);
    EXPECT_TRUE(traits.extra);
    EXPECT_NEAR(c.scale, traits.scale, 1e-12) << "INSUNITS " << c.insunits;
  }
  // A set outside a drawing keeps 1.0; other traits get nothing.
  OdDbRenderSettingsPtr loose = OdDbRenderSettings::createObject();
  OdStaticRxObject<RecordingSettingsTraits> traits;
  loose->setAttributes(&traits);
  // The recorder starts at 0, so 1.0 proves that the scale is handed over even without a drawing.
  EXPECT_EQ(1.0, traits.scale);
  OdStaticRxObject<OdGiDrawableTraits> plain;
  // Traits of an unrelated class are no error: the call returns 0 and does not throw.
  EXPECT_EQ(0u, settings->setAttributes(&plain));
}

// The samples mode has no setter in the recorder or in the expected list, though the object itself
// stores and files it.
TEST_F(RenderTraitsTest, MentalRaySettingsGiveTheBaseThenEveryGroupButTheSamplesMode)
{
  OdDbMentalRayRenderSettingsPtr settings = OdDbMentalRayRenderSettings::createObject();
  ASSERT_EQ(eOk, settings->setSampling(-1, 2));
  ASSERT_EQ(eOk, settings->setTileSize(64));
  ASSERT_EQ(eOk, settings->setExportMIFileName(OD_T("scene.mi")));
  ASSERT_EQ(eOk, settings->setEnergyMultiplier(1.5f));
  database->addObject(settings);
  // The calls go through a base class pointer, as from code that knows only render settings, and
  // must still reach the mental-ray part.
  const OdDbRenderSettings* base = settings.get();

  OdStaticRxObject<RecordingMentalRayTraits> traits;
  EXPECT_EQ(0u, base->setAttributes(&traits));
  // The list has 34 names: the six of the base part in the same order as for plain settings, then
  // 28 of the mental-ray part. A group added to the object needs its name here at the right place,
  // as the vectors are compared element by element.
  const std::vector<std::string> order = {
      "materials", "textureSampling", "backFaces", "shadows", "extra", "scale", "sampling", "filter",
      "contrast", "shadowMode", "shadowMaps", "rayTracing", "rayDepth", "gi", "giCount", "giRadiusOn",
      "giRadius", "photons", "photonDepth", "fg", "fgRays", "fgRadiusState", "fgRadius", "luminanceScale",
      "diagnostic", "grid", "photonMode", "bsp", "export", "exportFile", "tileSize", "tileOrder", "memory",
      "energy"};
  EXPECT_EQ(order, traits.calls);
  EXPECT_EQ(2, traits.samplingMax);
  EXPECT_EQ(64, traits.tileSize);
  EXPECT_EQ(OdString(OD_T("scene.mi")), traits.exportFile);
  // 1.5 is exact as a float, so a plain comparison is enough.
  EXPECT_EQ(1.5f, traits.energy);

  // Plain render-settings traits get the base part only.
  OdStaticRxObject<RecordingSettingsTraits> plain;
  EXPECT_EQ(0u, base->setAttributes(&plain));
  // Six calls are the base part. The mental-ray part must find that these traits are not of its
  // kind and stop quietly, unlike the sun, which throws when its later cast fails.
  EXPECT_EQ(6u, plain.calls.size());
}

TEST_F(RenderTraitsTest, TheSunIsADistantSunlightWithItsDirection)
{
  OdDbSunPtr sun = OdDbSun::createObject();
  sun->setOn(true);
  sun->setIntensity(2.5);
  database->addObject(sun);
  // The vector has length 1, as 0.36 + 0.64 = 1, so it stays the same whether or not it is
  // normalised on the way.
  const OdGeVector3d direction(0.0, 0.6, 0.8);
  // Set after the sun has joined the drawing, and setAttributes() must hand over this direction.
  sun->setSunDirection(direction);

  OdStaticRxObject<RecordingDistantLight> distant;
  EXPECT_EQ(0u, sun->setAttributes(&distant));
  const std::vector<std::string> order = {"on", "color", "intensity", "shadows", "sunlight", "direction"};
  EXPECT_EQ(order, distant.standard.calls);
  EXPECT_TRUE(distant.standard.on);
  EXPECT_EQ(2.5, distant.standard.intensity);
  // Compared with the sun's own value and not a fixed number, so the test holds if the default map
  // size changes.
  EXPECT_EQ(sun->shadowParameters().shadowMapSize(), distant.standard.mapSize);
  EXPECT_TRUE(distant.sunlight);
  // isEqualTo() allows a small tolerance, which leaves room for rounding if the direction is
  // converted on the way.
  EXPECT_TRUE(direction.isEqualTo(distant.direction)) << distant.direction.x << " " << distant.direction.y;

  // Standard light traits that are no distant light: the first four calls, then the failed cast.
  OdStaticRxObject<RecordingStandardLight> standard;
  // The cast to distant light traits comes after the common light values have been set. The
  // exception therefore leaves the traits with on, colour, intensity and shadows already changed,
  // which the count of four confirms.
  EXPECT_THROW(sun->setAttributes(&standard), OdError_NotThatKindOfClass);
  EXPECT_EQ(4u, standard.calls.size());
  OdStaticRxObject<OdGiDrawableTraits> plain;
  // Traits that are no light at all are passed over before any cast that can throw.
  EXPECT_EQ(0u, sun->setAttributes(&plain));
}
TEST_F(RenderTraitsTest, TheEnvironmentGivesItsFogAndAnImageFileTextureOnlyWhenItsImageIsOn)
{
  OdDbRenderEnvironmentPtr environment = OdDbRenderEnvironment::createObject();
  // The colour reaches the traits whole, top byte C3 included; filing the object is what changes
  // that byte.
  environment->setFogColor(0xC3102030u);
  // The four percentages 10, 60, 20 and 70 are all different, so a mix-up of near with far, or of
  // density with distance, shows as a wrong number.
  ASSERT_EQ(eOk, environment->setFogDensity(10.0, 60.0));
  ASSERT_EQ(eOk, environment->setDistances(20.0, 70.0));
  ASSERT_EQ(eOk, environment->setEnvironmentImageFileName(OD_T("Sky.png")));
  database->addObject(environment);
  // The map call belongs to the order in both cases. With the image off it passes null, which lets
  // traits that are used again drop an earlier map.
  const std::vector<std::string> order = {"fog", "fogBackground", "color", "nearDensity", "farDensity",
                                          "nearDistance", "farDistance", "map"};
  const struct
  {
    bool imageOn;
    bool texture;
  } cases[] = {{false, false}, {true, true}};
  for (const auto& c : cases) {
    // The file name stays set throughout; the switch alone decides whether a texture is made.
    environment->setEnvironmentImageEnabled(c.imageOn);
    OdStaticRxObject<RecordingEnvironmentTraits> traits;
    EXPECT_EQ(0u, environment->setAttributes(&traits));
    EXPECT_EQ(order, traits.calls);
    EXPECT_EQ(0xC3102030u, traits.color);
    EXPECT_EQ(10.0, traits.nearDensity);
    EXPECT_EQ(60.0, traits.farDensity);
    EXPECT_EQ(20.0, traits.nearDistance);
    EXPECT_EQ(70.0, traits.farDistance);
    // A fatal check, because the lines below would otherwise work on a null texture.
    ASSERT_EQ(c.texture, !traits.map.isNull()) << c.imageOn;
    if (!c.texture) continue;
    OdGiImageFileTexturePtr file = OdGiImageFileTexture::castFrom(traits.map.get());
    ASSERT_FALSE(file.isNull());
    EXPECT_EQ(OdString(OD_T("Sky.png")), file->sourceFileName());
  }
  OdStaticRxObject<OdGiDrawableTraits> plain;
  EXPECT_EQ(0u, environment->setAttributes(&plain));

  // Without the texture class there is no texture to make.
  OdGiImageFileTexture::rxUninit();
  OdStaticRxObject<RecordingEnvironmentTraits> traits;
  // Starts as eOk, so a call that does not throw ends up as a mismatch in the check below.
  OdResult code = eOk;
  try {
    environment->setAttributes(&traits);
  } catch (const OdError& e) {
    code = e.code();
  }
  // Must come before the check on the code, so that the registry is whole again whatever the
  // outcome.
  OdGiImageFileTexture::rxInit();
  EXPECT_EQ(eNotInitializedYet, code);
}

// The traits objects of the graphics system keep what the objects give: the sun's values in
// distant light traits, the environment's fog and a copy of its image texture.
TEST_F(RenderTraitsTest, TheGraphicsSystemsTraitsKeepWhatTheSunAndTheEnvironmentGive)
{
  OdDbSunPtr sun = OdDbSun::createObject();
  sun->setOn(true);
  sun->setIntensity(2.5);
  database->addObject(sun);
  sun->setSunDirection(OdGeVector3d(0.0, 0.6, 0.8));
  // No override stands between here, so the light direction and the sunlight flag are those the
  // class itself has stored.
  OdStaticRxObject<OdGiDistantLightTraits2Impl> light;
  EXPECT_EQ(0u, sun->setAttributes(&light));
  EXPECT_TRUE(light.isOn());
  EXPECT_EQ(2.5, light.intensity());
  EXPECT_TRUE(light.isSunlight());
  EXPECT_TRUE(light.lightDirection().isEqualTo(OdGeVector3d(0.0, 0.6, 0.8)));
  EXPECT_EQ(sun->shadowParameters().shadowMapSize(), light.shadowParameters().shadowMapSize());

  OdDbRenderEnvironmentPtr environment = OdDbRenderEnvironment::createObject();
  environment->setFogColor(0xC3102030u);
  ASSERT_EQ(eOk, environment->setFogDensity(10.0, 60.0));
  ASSERT_EQ(eOk, environment->setDistances(20.0, 70.0));
  ASSERT_EQ(eOk, environment->setEnvironmentImageFileName(OD_T("Sky.png")));
  // Without this switch the environment would pass a null map and the cast at the end would have
  // nothing to find.
  environment->setEnvironmentImageEnabled(true);
  database->addObject(environment);
  OdStaticRxObject<OdGiRenderEnvironmentTraitsImpl> traits;
  EXPECT_EQ(0u, environment->setAttributes(&traits));
  EXPECT_EQ(0xC3102030u, traits.fogColor());
  EXPECT_EQ(10.0, traits.nearFogDensity());
  EXPECT_EQ(60.0, traits.farFogDensity());
  EXPECT_EQ(20.0, traits.nearDistance());
  EXPECT_EQ(70.0, traits.farDistance());
  // The map is read after setAttributes() has returned, so the traits must hold a texture of their
  // own or keep the one given alive. The cast shows that its class came through as well, and the
  // name that its content did.
  OdGiImageFileTexturePtr file = OdGiImageFileTexture::castFrom(traits.environmentMap());
  ASSERT_FALSE(file.isNull());
  EXPECT_EQ(OdString(OD_T("Sky.png")), file->sourceFileName());
}

// Equality matters wherever textures are compared to see whether something changed, so the test
// fixes what counts as the same: letter case included, and null never equal.
TEST_F(RenderTraitsTest, ImageFileTexturesAreEqualByClassAndExactFileName)
{
  OdGiImageFileTexturePtr texture = OdGiImageFileTexture::createObject();
  texture->setSourceFileName(OD_T("Sky.png"));
  // Checks the registered class chain, which castFrom() in the next line relies on; the C++ base
  // class alone would not make that cast work.
  EXPECT_TRUE(texture->isA()->isDerivedFrom(OdGiImageTexture::desc()));
  EXPECT_FALSE(OdGiImageTexture::castFrom(texture.get()).isNull());
  const struct
  {
    // The names are UTF-16 literals turned into OdString in the loop, since OD_T works on literals
    // and not on a table's field.
    const char16_t* name;
    bool equal;
  } cases[] = {{u"Sky.png", true}, {u"sky.png", false}, {u"", false}};
  for (const auto& c : cases) {
    OdGiImageFileTexturePtr other = OdGiImageFileTexture::createObject();
    other->setSourceFileName(OdString(c.name));
    EXPECT_EQ(c.equal, texture->equals(other.get()));
  }
  // Null is a permitted argument and gives false, so callers can compare with a texture that may
  // be absent.
  EXPECT_FALSE(texture->equals(nullptr));
  // A new texture has an empty name, so the last row of the table compares against an object that
  // is the same as one never given a name.
  EXPECT_TRUE(OdGiImageFileTexture::createObject()->sourceFileName().isEmpty());
}
}  // namespace renderTraitsTestFile
}  // namespace
