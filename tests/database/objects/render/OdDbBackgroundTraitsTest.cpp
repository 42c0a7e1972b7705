// Each background hands its fields to its kind's traits in field order; the sky background
// hands the sky parameters of its sun, and nothing without one.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/render/OdDbGradientBackground.h"
#include "database/objects/render/OdDbGroundPlaneBackground.h"
#include "database/objects/render/OdDbImageBackground.h"
#include "database/objects/render/OdDbSkyBackground.h"
#include "database/objects/render/OdDbSolidBackground.h"
#include "database/objects/render/OdDbSun.h"
#include "graphics/gi/OdGiBackgroundTraitsImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/support/NewDrawingTest.h"

namespace
{
namespace backgroundTraitsTestFile
{
// Every call as its field name and value text.
struct Calls
{
  // Holds the calls in the order they came, so tests can compare by index. Values go through
  // double and print with six decimals: 0.25 is logged as "height=0.250000" and true as
  // "fit=1.000000".
  std::vector<std::string> calls;
  void add(const char* name, double value) { calls.push_back(std::string(name) + "=" + std::to_string(value)); }
};

class Solid : public OdGiSolidBackgroundTraitsImpl, public Calls
{
  // The override is private here, yet the background reaches it, because the call goes through the
  // virtual method of the base traits.
  void setColorSolid(OdUInt32 v) override { add("solid", v); }
};
class Gradient : public OdGiGradientBackgroundTraitsImpl, public Calls
{
  void setColorTop(OdUInt32 v) override { add("top", v); }
  void setColorMiddle(OdUInt32 v) override { add("middle", v); }
  void setColorBottom(OdUInt32 v) override { add("bottom", v); }
  void setHorizon(double v) override { add("horizon", v); }
  void setHeight(double v) override { add("height", v); }
  void setRotation(double v) override { add("rotation", v); }
};
class Image : public OdGiImageBackgroundTraitsImpl, public Calls
{
public:
  OdString file;
  // A name has no number to log, so the text is kept in the field and the call is entered with 0,
  // which gives the "file=0.000000" that the image case expects.
  void setImageFilename(const OdString& v) override { file = v, add("file", 0); }
  void setFitToScreen(bool v) override { add("fit", v); }
  void setMaintainAspectRatio(bool v) override { add("aspect", v); }
  void setUseTiling(bool v) override { add("tiling", v); }
  void setXOffset(double v) override { add("xOffset", v); }
  void setYOffset(double v) override { add("yOffset", v); }
  void setXScale(double v) override { add("xScale", v); }
  void setYScale(double v) override { add("yScale", v); }
};
class Ground : public OdGiGroundPlaneBackgroundTraitsImpl, public Calls
{
  void setColorSkyZenith(OdUInt32 v) override { add("zenith", v); }
  void setColorSkyHorizon(OdUInt32 v) override { add("skyHorizon", v); }
  void setColorUndergroundHorizon(OdUInt32 v) override { add("underHorizon", v); }
  void setColorUndergroundAzimuth(OdUInt32 v) override { add("underAzimuth", v); }
  void setColorGroundPlaneNear(OdUInt32 v) override { add("near", v); }
  void setColorGroundPlaneFar(OdUInt32 v) override { add("far", v); }
};
class Sky : public OdGiSkyBackgroundTraitsImpl, public Calls
{
public:
  OdGiSkyParameters got;
  // Keeps the whole record for the test to look into; the log line carries the haze alone.
  void setSkyParameters(const OdGiSkyParameters& p) override { got = p, add("sky", p.haze); }
};

class BackgroundTraitsTest : public NewDrawingTest
{
};

TEST_F(BackgroundTraitsTest, EachKindGivesItsFieldsInOrderToItsOwnTraitsOnly)
{
  OdDbSolidBackgroundPtr solid = OdDbSolidBackground::createObject();
  // Values that differ from one another and from plain zero, so that a field handed to the wrong
  // setter changes the log.
  solid->setColorSolid(0xC2010203);
  OdDbGradientBackgroundPtr gradient = OdDbGradientBackground::createObject();
  gradient->setColorTop(0xC2000001);
  gradient->setHeight(0.25);
  OdDbImageBackgroundPtr image = OdDbImageBackground::createObject();
  image->setImageFilename(OD_T("sky.png"));
  image->setXScale(3.0);
  OdDbGroundPlaneBackgroundPtr ground = OdDbGroundPlaneBackground::createObject();

  // These live on the stack of the test and are captured by reference below, so they must be
  // declared before the table and outlast it.
  OdStaticRxObject<Solid> solidTraits;
  OdStaticRxObject<Gradient> gradientTraits;
  OdStaticRxObject<Image> imageTraits;
  OdStaticRxObject<Ground> groundTraits;
  const struct
  {
    const char* kind;
    // Wraps the call in a lambda because the four backgrounds and their traits have different
    // types and could not share one loop otherwise.
    std::function<OdUInt32()> fill;
    Calls* calls;
    std::vector<std::string> first;  // the leading calls, each with its value
    // The exact number of calls. With it a case notices an extra or a missing setter even where
    // `first` names one call or none.
    size_t count;
  } cases[] = {
      {"solid", [&] { return solid->setAttributes(&solidTraits); }, &solidTraits, {"solid=" + std::to_string(double(0xC2010203))}, 1},
      {"gradient", [&] { return gradient->setAttributes(&gradientTraits); }, &gradientTraits, {"top=" + std::to_string(double(0xC2000001))}, 6},
      {"image", [&] { return image->setAttributes(&imageTraits); }, &imageTraits, {"file=0.000000"}, 8},
      {"ground plane", [&] { return ground->setAttributes(&groundTraits); }, &groundTraits, {}, 6},
  };
  // Bare drawable traits with no background setters at all, for the last check.
  OdStaticRxObject<OdGiDrawableTraits> plain;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // A background adds no drawable flags of its own, so the result is 0 whether or not the traits
    // fit.
    EXPECT_EQ(0u, c.fill());
    // Must stop the test on a mismatch, since the lines below index into the log.
    ASSERT_EQ(c.count, c.calls->calls.size());
    for (size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(c.first[i], c.calls->calls[i]);
  }
  // Counting from 0, the order is top, middle, bottom, horizon, height, so the height is entry 4.
  EXPECT_EQ("height=" + std::to_string(0.25), gradientTraits.calls[4]);
  EXPECT_EQ(OdString(OD_T("sky.png")), imageTraits.file);
  // File, fit, aspect, tiling and the two offsets take entries 0 to 5, which puts the x scale at
  // 6.
  EXPECT_EQ("xScale=" + std::to_string(3.0), imageTraits.calls[6]);
  // Traits of another kind get nothing.
  EXPECT_EQ(0u, solid->setAttributes(&gradientTraits));
  // Still the 6 calls from the loop above: the solid background found traits of another kind and
  // added nothing.
  EXPECT_EQ(6u, gradientTraits.calls.size());
  EXPECT_EQ(0u, image->setAttributes(&plain));
}

TEST_F(BackgroundTraitsTest, TheSkyGivesItsSunsSkyParametersAndNothingWithoutASun)
{
  OdDbSkyBackgroundPtr sky = OdDbSkyBackground::createObject();
  // The sky refers to its sun by object id, so both objects are put into the drawing.
  database->addObject(sky);
  OdStaticRxObject<Sky> traits;
  // No sun has been set yet. The call still succeeds with 0 and leaves the log empty, which the
  // count further down relies on.
  EXPECT_EQ(0u, sky->setAttributes(&traits));
  EXPECT_TRUE(traits.calls.empty());

  OdDbSunPtr sun = OdDbSun::createObject();
  const OdDbObjectId sunId = database->addObject(sun);
  OdGiSkyParameters parameters;
  parameters.haze = 4.5;
  parameters.illumination = true;
  // The haze of 4.5 and the illumination flag are set on the sun, not on the sky, so seeing them
  // in the traits proves that the sky opened its sun.
  ASSERT_EQ(eOk, sun->setSkyParameters(parameters));
  sky->setSunId(sunId);
  EXPECT_EQ(0u, sky->setAttributes(&traits));
  // The same traits served the call without a sun, so a count of 1 also shows that the earlier
  // call left nothing behind.
  ASSERT_EQ(1u, traits.calls.size());
  EXPECT_EQ(4.5, traits.got.haze);
  EXPECT_TRUE(traits.got.illumination);
}
}  // namespace backgroundTraitsTestFile
}  // namespace
