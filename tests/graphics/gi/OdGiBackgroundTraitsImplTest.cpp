// The background traits objects: their defaults, a file name kept as its own copy, the sky
// record returned field by field.
#include <gtest/gtest.h>
#include "tests/graphics/gi/RenderTraitsScope.h"

namespace
{
namespace backgroundTraitsImplTestFile
{
// Checks what new background traits objects answer before anything is set, and whether values
// handed to them come back unchanged. The first test makes one object of each of five kinds and
// reads its kind and defaults. The second sets an image file name and a full sky record, then
// reads both back. A null check follows each creation and stops the test before the pointer is
// used.
class BackgroundTraitsImpl : public RenderTraitsScope
{
};

// Its top byte, 0xC2, is the same as in the ground colour 0xC2102030 set further down, so the two
// values differ only in their lower three bytes.
const OdUInt32 kBlack = 0xC2000000;

TEST_F(BackgroundTraitsImpl, ANewBackgroundOfEachKindAnswersItsDefaults)
{
  OdGiSolidBackgroundTraitsImplPtr solid = made<OdGiSolidBackgroundTraitsImpl>();
  ASSERT_FALSE(solid.isNull());
  EXPECT_EQ(kBlack, solid->colorSolid());
  EXPECT_EQ(OdGiBackgroundTraitsData::kSolid, solid->data().backgroundKind());

  OdGiGradientBackgroundTraitsImplPtr gradient = made<OdGiGradientBackgroundTraitsImpl>();
  ASSERT_FALSE(gradient.isNull());
  EXPECT_EQ(OdGiBackgroundTraitsData::kGradient, gradient->data().backgroundKind());
  EXPECT_EQ(kBlack, gradient->colorTop());
  EXPECT_EQ(kBlack, gradient->colorMiddle());
  EXPECT_EQ(kBlack, gradient->colorBottom());
  EXPECT_EQ(0.0, gradient->horizon());
  EXPECT_EQ(0.0, gradient->height());
  EXPECT_EQ(0.0, gradient->rotation());

  OdGiImageBackgroundTraitsImplPtr image = made<OdGiImageBackgroundTraitsImpl>();
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(OdGiBackgroundTraitsData::kImage, image->data().backgroundKind());
  EXPECT_TRUE(image->imageFilename().isEmpty());
  // The three flags are joined, so a single one that starts out true fails this line, without
  // telling which.
  EXPECT_FALSE(image->fitToScreen() || image->maintainAspectRatio() || image->useTiling());
  EXPECT_EQ(0.0, image->xScale());

  OdGiGroundPlaneBackgroundTraitsImplPtr ground = made<OdGiGroundPlaneBackgroundTraitsImpl>();
  ASSERT_FALSE(ground.isNull());
  EXPECT_EQ(OdGiBackgroundTraitsData::kGroundPlane, ground->data().backgroundKind());
  EXPECT_EQ(kBlack, ground->colorSkyZenith());
  EXPECT_EQ(kBlack, ground->colorGroundPlaneFar());

  OdGiSkyBackgroundTraitsImplPtr sky = made<OdGiSkyBackgroundTraitsImpl>();
  ASSERT_FALSE(sky.isNull());
  EXPECT_EQ(OdGiBackgroundTraitsData::kSky, sky->data().backgroundKind());
  OdGiSkyParameters fresh;
  sky->skyParameters(fresh);
  EXPECT_EQ(kBlack, fresh.groundColorValue());
  EXPECT_EQ(kBlack, fresh.nightColorValue());
  EXPECT_EQ(OdGeVector3d(), fresh.sunDirection);
}

TEST_F(BackgroundTraitsImpl, TheImageFileNameIsACopyAndTheSkyComesBackWhole)
{
  OdGiImageBackgroundTraitsImplPtr image = made<OdGiImageBackgroundTraitsImpl>();
  ASSERT_FALSE(image.isNull());
  OdString name(OD_T("clouds.png"));
  image->setImageFilename(name);
  // The caller's string changes after the call. A traits object that only referred to it would now
  // answer changed.png.
  name = OD_T("changed.png");
  EXPECT_EQ(OdString(OD_T("clouds.png")), image->imageFilename());
  image->setYOffset(0.25);
  EXPECT_EQ(0.25, image->yOffset());

  OdGiSkyBackgroundTraitsImplPtr sky = made<OdGiSkyBackgroundTraitsImpl>();
  ASSERT_FALSE(sky.isNull());
  OdGiSkyParameters given;
  given.illumination = true;
  given.aerialPerspective = true;
  // 60000 is above 32767, so a signed 16-bit field on the way would bring it back as -5536.
  given.solarDiskSamples = 60000;
  given.haze = 0.5;
  given.setGroundColor(0xC2102030);
  // The vector is not of unit length, and the check below expects (1, 2, 3) exactly, so the
  // direction must not be normalised on the way.
  given.setSunDirection(OdGeVector3d(1, 2, 3));
  given.saturation = 0.75;
  sky->setSkyParameters(given);
  // The answer goes into a second record, so the values checked below can only have come through
  // the traits object.
  OdGiSkyParameters back;
  sky->skyParameters(back);
  EXPECT_TRUE(back.illumination);
  EXPECT_TRUE(back.aerialPerspective);
  EXPECT_EQ(60000, back.solarDiskSamples);
  EXPECT_EQ(0.5, back.haze);
  EXPECT_EQ(0xC2102030u, back.groundColorValue());
  EXPECT_EQ(OdGeVector3d(1, 2, 3), back.sunDirection);
  EXPECT_EQ(0.75, back.saturation);
  // A traits object that is not a background of the asked kind gives no cast.
  EXPECT_TRUE(OdGiGradientBackgroundTraits::castFrom(sky.get()).isNull());
}
}  // namespace backgroundTraitsImplTestFile
}  // namespace
