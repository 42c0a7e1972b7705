// The render-settings, mental-ray and render-environment traits objects: their defaults, and
// the environment map held as a copy of the texture given.
#include <gtest/gtest.h>
#include "runtime/gi/OdGiImageFileTexture.h"
#include "runtime/gi/OdGiWoodTexture.h"
#include "tests/graphics/gi/RenderTraitsScope.h"

namespace
{
namespace renderSettingsTraitsImplTestFile
{
class RenderSettingsTraitsImpl : public RenderTraitsScope
{
};

TEST_F(RenderSettingsTraitsImpl, ANewMentalRayObjectAnswersItsDefaultsAndThoseOfPlainSettings)
{
  OdGiRenderSettingsTraitsImplPtr plain = made<OdGiRenderSettingsTraitsImpl>();
  OdGiMentalRayRenderSettingsTraitsImplPtr ray = made<OdGiMentalRayRenderSettingsTraitsImpl>();
  ASSERT_FALSE(plain.isNull());
  ASSERT_FALSE(ray.isNull());
  for (OdGiRenderSettingsTraits* settings : {static_cast<OdGiRenderSettingsTraits*>(plain.get()),
                                            static_cast<OdGiRenderSettingsTraits*>(ray.get())}) {
    EXPECT_TRUE(settings->materialEnabled() && settings->textureSampling() && settings->backFacesEnabled() &&
                settings->shadowsEnabled());
    EXPECT_FALSE(settings->extraFlag());
    EXPECT_EQ(1.0, settings->modelScaleFactor());
    settings->setModelScaleFactor(0.001);
    EXPECT_EQ(0.001, settings->modelScaleFactor());
  }
  OdInt32 a = 9, b = 9, c = 9;
  ray->sampling(a, b);
  EXPECT_EQ(-1, a);
  EXPECT_EQ(0, b);
  ray->rayTraceDepth(a, b, c);
  EXPECT_EQ(2, a);
  EXPECT_EQ(2, b);
  EXPECT_EQ(4, c);
  ray->photonTraceDepth(a, b, c);
  EXPECT_EQ(5, a + b + c - 10);
  EXPECT_EQ(500, ray->giSampleCount());
  EXPECT_EQ(10000, ray->giPhotonsPerLight());
  EXPECT_EQ(1000, ray->fgRayCount());
  EXPECT_EQ(32, ray->tileSize());
  EXPECT_EQ(1048, ray->memoryLimit());
  float r = 0, g = 0, bl = 0, al = 0, grid = 0;
  ray->samplingContrastColor(r, g, bl, al);
  EXPECT_EQ(0.1f, r);
  EXPECT_EQ(0.1f, al);
  ray->diagnosticGridMode(a, grid);
  EXPECT_EQ(10.0f, grid);
  EXPECT_EQ(1.0f, ray->energyMultiplier());
  EXPECT_TRUE(ray->shadowMapsEnabled() && ray->rayTracingEnabled());
  EXPECT_FALSE(ray->globalIlluminationEnabled() || ray->finalGatheringEnabled() || ray->exportSceneEnabled());
  double lo = 0, hi = 0;
  ray->fgSampleRadius(lo, hi);
  EXPECT_EQ(1.0, lo);
  EXPECT_EQ(1.0, hi);
  ray->setExportSceneFileName(OD_T("scene.mi"));
  EXPECT_EQ(OdString(OD_T("scene.mi")), ray->exportSceneFileName());
}

TEST_F(RenderSettingsTraitsImpl, TheEnvironmentHoldsACopyOfEachTextureGivenAndNoneForNull)
{
  OdGiRenderEnvironmentTraitsImplPtr environment = made<OdGiRenderEnvironmentTraitsImpl>();
  ASSERT_FALSE(environment.isNull());
  EXPECT_FALSE(environment->fogEnabled() || environment->fogBackgroundEnabled());
  EXPECT_EQ(0xC2808080u, environment->fogColor());
  EXPECT_EQ(0.0, environment->nearDistance());
  EXPECT_EQ(100.0, environment->farDistance());
  EXPECT_EQ(0.0, environment->nearFogDensity());
  EXPECT_EQ(100.0, environment->farFogDensity());
  EXPECT_EQ(nullptr, environment->environmentMap());

  OdGiImageFileTexturePtr texture = OdGiImageFileTexture::castFrom(OdGiImageFileTexture::desc()->createInstance().get());
  ASSERT_FALSE(texture.isNull());
  texture->setSourceFileName(OD_T("sky.jpg"));
  environment->setEnvironmentMap(texture.get());
  const OdGiMaterialTexture* first = environment->environmentMap();
  ASSERT_NE(nullptr, first);
  EXPECT_NE(static_cast<const OdGiMaterialTexture*>(texture.get()), first);
  EXPECT_TRUE(first->equals(texture.get()));
  EXPECT_EQ(1, first->numRefs());   // held by the traits only
  // Later changes of the caller's texture do not reach the traits.
  texture->setSourceFileName(OD_T("night.jpg"));
  EXPECT_FALSE(first->equals(texture.get()));
  // The same texture again: a second copy takes the place of the first.
  environment->setEnvironmentMap(texture.get());
  ASSERT_NE(nullptr, environment->environmentMap());
  EXPECT_TRUE(environment->environmentMap()->equals(texture.get()));
  environment->setEnvironmentMap(nullptr);
  EXPECT_EQ(nullptr, environment->environmentMap());
  EXPECT_EQ(1, texture->numRefs());
}

TEST(MaterialTextureCopy, ACloneCopiesTheTextureAndAnotherClassIsRefused)
{
  GraphicsKitScope kit;
  OdGiWoodTexturePtr wood = OdGiWoodTexture::castFrom(OdGiWoodTexture::desc()->createInstance().get());
  ASSERT_FALSE(wood.isNull());
  wood->setRingSpacing(0.5);
  wood->setNoiseAmplitude(2.0);
  OdRxObjectPtr copy = wood->clone();
  OdGiWoodTexturePtr woodCopy = OdGiWoodTexture::castFrom(copy.get());
  ASSERT_FALSE(woodCopy.isNull());
  EXPECT_TRUE(woodCopy->equals(wood.get()));
  EXPECT_EQ(0.5, woodCopy->ringSpacing());
  OdRxObjectPtr file = OdGiImageFileTexture::desc()->createInstance();
  try {
    woodCopy->copyFrom(file.get());
    ADD_FAILURE() << "a wood texture took an image file texture";
  } catch (const OdError& e) {
    EXPECT_EQ(eNotApplicable, e.code());
  }
}
}  // namespace renderSettingsTraitsImplTestFile
}  // namespace
