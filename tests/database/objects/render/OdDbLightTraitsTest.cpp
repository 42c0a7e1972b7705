// A light hands its values to the light traits of its kind, in order: the common part, then
// position, target, attenuation and cone by kind, then the photometric values when the traits
// take them; traits of another kind are a failed cast. And the photometric values as the
// traits get them: intensity in candela and lamp colour factors.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "database/objects/render/OdDbLight.h"
#include "graphics/gi/OdGiLightTraitsImpl.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/color/OdCmColorValue.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/support/NewDrawingTest.h"

namespace
{
namespace lightTraitsTestFile
{
// Passes lights to recording traits and compares the order of setter calls and their values, then
// checks the photometric conversions on lights alone. The recorders are stacked templates: a base
// for the common setters, a layer per light kind, and further layers for photometry and target,
// each writing into one shared Received record. A table row holds its traits as AnyTraits, so
// different types run through one loop. Calls are logged before the values are looked at, and a
// refused traits type must still have received the common part.
const double kDeg = M_PI / 180.0;

// What the traits received, in order, with the values a case checks.
struct Received
{
  std::vector<std::string> calls;
  // Starts as true because a distant light is expected to send false. Had it started as false, a
  // setter that was never called would go unnoticed.
  bool sunlight = true, hasTarget = false;
  OdGeVector3d direction, rotation;
  OdGePoint3d position, target;
  OdGiLightAttenuation attenuation;
  double candela = 0, hotspot = 0, falloff = 0;
  OdGiColorRGB lamp;
  OdGiShadowParameters shadows;
  OdString webFile;
};

// The parameter is the traits implementation to record for, so one recorder serves both the first
// and the second traits of a kind.
template <class I>
class Standard : public I
{
public:
  // Public, since make() hands it out to the tests.
  Received got;
  void setOn(bool) override { got.calls.push_back("on"); }
  void setLightColor(OdUInt32) override { got.calls.push_back("color"); }
  void setIntensity(double) override { got.calls.push_back("intensity"); }
  void setShadowParameters(const OdGiShadowParameters&) override { got.calls.push_back("shadows"); }
};
template <class I>
class Point : public Standard<I>
{
public:
  // The base depends on the template parameter, so `got` has to be reached through `this->`; the
  // bare name would not be found.
  void setPosition(const OdGePoint3d& p) override { this->got.calls.push_back("position"), this->got.position = p; }
  void setAttenuation(const OdGiLightAttenuation& a) override
  {
    this->got.calls.push_back("attenuation"), this->got.attenuation = a;
  }
};
template <class I>
class Spot : public Standard<I>
{
public:
  // A spot needs its target whether or not it has photometric values, so the setter sits in this
  // layer and not in the targeted one.
  void setPosition(const OdGePoint3d& p) override { this->got.calls.push_back("position"), this->got.position = p; }
  void setTargetLocation(const OdGePoint3d& p) override { this->got.calls.push_back("target"), this->got.target = p; }
  // The interface returns a flag, so the recorder answers true as a setter that took the angles.
  bool setHotspotAndFalloff(double hotspot, double falloff) override
  {
    this->got.calls.push_back("cone"), this->got.hotspot = hotspot, this->got.falloff = falloff;
    return true;
  }
  void setAttenuation(const OdGiLightAttenuation& a) override
  {
    this->got.calls.push_back("attenuation"), this->got.attenuation = a;
  }
};
template <class I>
class Distant : public Standard<I>
{
public:
  // A distant light gives a direction in place of position and attenuation, which is why this
  // layer has neither.
  void setLightDirection(const OdGeVector3d& v) override { this->got.calls.push_back("direction"), this->got.direction = v; }
  void setIsSunlight(bool on) override { this->got.calls.push_back("sunlight"), this->got.sunlight = on; }
};
// Goes over a kind whose interface has these three setters. Over first traits, such as the plain
// point traits, the overrides would not compile.
template <class Base>
class Photometric : public Base
{
public:
  void setPhysicalIntensity(double cd) override { this->got.calls.push_back("candela"), this->got.candela = cd; }
  void setLampColor(const OdGiColorRGB& c) override { this->got.calls.push_back("lamp"), this->got.lamp = c; }
  void setExtendedShadowParameters(const OdGiShadowParameters& p) override
  {
    this->got.calls.push_back("extendedShadows"), this->got.shadows = p;
  }
};
// Adds the target that point and web lights have as an option. The flag is logged by itself,
// because it is sent even when no target follows.
template <class Base>
class Targeted : public Photometric<Base>
{
public:
  void setHasTarget(bool on) override { this->got.calls.push_back("hasTarget"), this->got.hasTarget = on; }
  void setTargetLocation(const OdGePoint3d& p) override { this->got.calls.push_back("target"), this->got.target = p; }
};
// A plain class with a fixed base, so `got` is found here without `this->`.
class Web : public Targeted<Point<OdGiWebLightTraitsImpl>>
{
public:
  void setWebFile(const OdString& name) override { got.calls.push_back("webFile"), got.webFile = name; }
  void setWebRotation(OdGeVector3d v) override { got.calls.push_back("webRotation"), got.rotation = v; }
};

// One traits object of each kind, made for a case.
struct AnyTraits
{
  // Two functions hide the type of the recorder: one gives it to the light as drawable traits, the
  // other gives the test the record.
  std::function<OdGiDrawableTraits*()> traits;
  std::function<const Received&()> received;
};
template <class T>
AnyTraits make()
{
  // Both lambdas hold a share of the object, so it lives as long as any copy of the AnyTraits that
  // a table row keeps.
  auto object = std::make_shared<OdStaticRxObject<T>>();
  return {[object] { return static_cast<OdGiDrawableTraits*>(object.get()); },
          [object]() -> const Received& { return object->got; }};
}

class LightTraitsTest : public NewDrawingTest
{
protected:
  // Position (1,2,3) and target (4,6,3) give the direction (3,4,0) that the distant cases expect.
  // The hasTarget argument has an effect on photometric lights alone.
  OdDbLightPtr light(OdInt32 type, bool photometric, bool hasTarget = false)
  {
    OdDbLightPtr made = OdDbLight::createObject();
    made->setLightType(type);
    made->setPosition(OdGePoint3d(1, 2, 3));
    made->setTargetLocation(OdGePoint3d(4, 6, 3));
    made->setAttenuation(2, true, 3.0, 30.0);
    made->setHotspotAndFalloff(20 * kDeg, 40 * kDeg);
    // Setting such values gives the light its photometric part, so a plain light must skip the
    // whole block.
    if (photometric) {
      made->setPhysicalIntensity(250.0);
      made->setHasTarget(hasTarget);
      made->setWebFile(OD_T("lamp.ies"));
      made->setWebRotation(OdGeVector3d(0, 0, 90));
      // Read, changed and set back, so that the fields not named here keep the light's own values.
      OdGiShadowParameters shadows = made->extendedShadowParameters();
      shadows.setExtendedCount(32);
      shadows.setExtendedDimensions(1, 2, 3);
      made->setExtendedShadowParameters(shadows);
    }
    database->addObject(made);
    return made;
  }
};

// Sent first for each type in the tables, even for type 7, which gets nothing more.
const std::vector<std::string> kCommon = {"on", "color", "intensity", "shadows"};
std::vector<std::string> with(std::vector<std::string> more)
{
  std::vector<std::string> all = kCommon;
  all.insert(all.end(), more.begin(), more.end());
  return all;
}

TEST_F(LightTraitsTest, EachKindGivesItsPartAndThePhotometricValuesToTheExtendedTraits)
{
  const std::vector<std::string> photometric = {"candela", "lamp", "extendedShadows"};
  // Photometric calls need both a light with photometric data and traits that take them: "distant,
  // first traits" lacks the second and "distant2, no photometry" the first. Kinds must also match,
  // so a web light on point2 traits and a point light on web traits get just the position and
  // attenuation.
  const struct Case
  {
    const char* name;
    OdInt32 type;
    bool photometric, hasTarget;
    AnyTraits traits;
    std::vector<std::string> calls;
  } cases[] = {
      {"distant", 1, false, false, make<Distant<OdGiDistantLightTraitsImpl>>(), with({"direction", "sunlight"})},
      {"distant2", 1, true, false, make<Photometric<Distant<OdGiDistantLightTraits2Impl>>>(),
       with({"direction", "sunlight", "candela", "lamp", "extendedShadows"})},
      {"distant, first traits", 1, true, false, make<Distant<OdGiDistantLightTraitsImpl>>(), with({"direction", "sunlight"})},
      {"distant2, no photometry", 1, false, false, make<Photometric<Distant<OdGiDistantLightTraits2Impl>>>(),
       with({"direction", "sunlight"})},
      {"point", 2, true, false, make<Point<OdGiPointLightTraitsImpl>>(), with({"position", "attenuation"})},
      {"point2", 2, true, false, make<Targeted<Point<OdGiPointLightTraits2Impl>>>(),
       with({"position", "attenuation", "candela", "lamp", "extendedShadows", "hasTarget"})},
      {"point2 with target", 2, true, true, make<Targeted<Point<OdGiPointLightTraits2Impl>>>(),
       with({"position", "attenuation", "candela", "lamp", "extendedShadows", "hasTarget", "target"})},
      {"web", 10, true, true, make<Web>(),
       with({"position", "attenuation", "candela", "lamp", "extendedShadows", "hasTarget", "target", "webFile",
             "webRotation"})},
      {"web on point2 traits", 10, true, false, make<Targeted<Point<OdGiPointLightTraits2Impl>>>(),
       with({"position", "attenuation"})},
      {"point on web traits", 2, true, false, make<Web>(), with({"position", "attenuation"})},
      {"spot", 3, false, false, make<Spot<OdGiSpotLightTraitsImpl>>(), with({"position", "target", "attenuation", "cone"})},
      {"spot2", 3, true, false, make<Photometric<Spot<OdGiSpotLightTraits2Impl>>>(),
       with({"position", "target", "attenuation", "cone", "candela", "lamp", "extendedShadows"})},
      {"other kind", 7, true, false, make<Point<OdGiPointLightTraitsImpl>>(), kCommon},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbLightPtr subject = light(c.type, c.photometric, c.hasTarget);
    // The entity's flags come back.
    OdStaticRxObject<OdGiDrawableTraits> plain;
    // The expected flags are those of the entity part, computed on bare traits, so the light is
    // seen to pass them on unchanged.
    EXPECT_EQ(subject->OdDbEntity::subSetAttributes(&plain), subject->setAttributes(c.traits.traits()));
    const Received& got = c.traits.received();
    EXPECT_EQ(c.calls, got.calls);
    // The record started with true, so a distant light must have called the setter with false to
    // pass.
    EXPECT_FALSE(got.sunlight && c.type == 1);
    if (c.type == 1) {
      // Target minus position, (4,6,3) - (1,2,3), handed over with its length of 5 and not made a
      // unit vector.
      EXPECT_TRUE(got.direction.isEqualTo(OdGeVector3d(3, 4, 0)));
    }
    // Types 1 and 7 are left out because they send neither a position nor an attenuation.
    if (c.type != 1 && c.type != 7) {
      EXPECT_EQ(OdGePoint3d(1, 2, 3), got.position);
      EXPECT_EQ(OdGiLightAttenuation(2, true, 3.0, 30.0), got.attenuation);
    }
    if (c.type == 3) {
      EXPECT_EQ(OdGePoint3d(4, 6, 3), got.target);
      EXPECT_NEAR(20 * kDeg, got.hotspot, 1e-12);
      EXPECT_NEAR(40 * kDeg, got.falloff, 1e-12);
    }
    // The four common calls and two by kind make 6, so a longer list means photometric calls. A
    // plain spot has 8 without any, hence the second condition.
    if (c.calls.size() > 6 && c.photometric) {
      EXPECT_EQ(250.0, got.candela);
      // No lamp colour was set, so the factors are those of a white lamp.
      EXPECT_EQ(OdGiColorRGB(1, 1, 1), got.lamp);
      EXPECT_EQ(32, got.shadows.extendedCount());
      EXPECT_EQ(3.0, got.shadows.extendedDimension(2));
    }
    // Leaves out the web light on point2 traits, which stops at 6 calls and gets no web file.
    if (c.type == 10 && c.calls.size() > 6) {
      EXPECT_EQ(OdString(OD_T("lamp.ies")), got.webFile);
      EXPECT_TRUE(got.rotation.isEqualTo(OdGeVector3d(0, 0, 90)));
    }
  }
}

TEST_F(LightTraitsTest, TraitsOfAnotherKindAreAFailedCastAfterTheCommonPart)
{
  const struct Case
  {
    OdInt32 type;
    AnyTraits traits;
  } cases[] = {
      {1, make<Point<OdGiPointLightTraitsImpl>>()},
      {2, make<Spot<OdGiSpotLightTraitsImpl>>()},
      {10, make<Distant<OdGiDistantLightTraitsImpl>>()},
      {3, make<Point<OdGiPointLightTraitsImpl>>()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    OdDbLightPtr subject = light(c.type, false);
    // The mismatch is found when the light turns to its kind's own setters, after the common ones,
    // so the error leaves the four common calls made.
    EXPECT_THROW(subject->setAttributes(c.traits.traits()), OdError_NotThatKindOfClass);
    EXPECT_EQ(kCommon, c.traits.received().calls);
  }
  // Traits that are no light traits get the entity's part only.
  OdDbLightPtr subject = light(3, true);
  OdStaticRxObject<OdGiDrawableTraits> plain;
  // Bare drawable traits are not an error, unlike light traits of the wrong kind: the light
  // returns the entity's flags and stops there.
  EXPECT_EQ(subject->OdDbEntity::subSetAttributes(&plain), subject->setAttributes(&plain));
}

TEST_F(LightTraitsTest, IntensityInCandelaFollowsTheMethodAndTheCone)
{
  // Method 1 divides by a solid angle: 4 pi for point and web lights (about 119.4), 2 pi for a
  // distant one (about 238.7). For the spot, 80 and 100 degrees average to 90, half of which is
  // 45, so 1500 / 1.8403 is about 815.1. Method 2 multiplies by the square of the distance in
  // thousands: 100 * 2 * 2 = 400. Method 0 and the unknown 7 give the value as it is.
  const struct Case
  {
    OdInt32 type, method;
    double value, hotspot, falloff, distance, candela;
  } cases[] = {
      {2, 0, 1500, 20, 40, 1, 1500},
      {2, 1, 1500, 20, 40, 1, 1500 / (4 * M_PI)},
      {10, 1, 1500, 20, 40, 1, 1500 / (4 * M_PI)},
      {1, 1, 1500, 20, 40, 1, 1500 / (2 * M_PI)},
      {3, 1, 1500, 80, 100, 1, 1500 / (2 * M_PI * (1 - std::cos(45 * kDeg)))},
      {2, 2, 100, 20, 40, 2000, 400},
      {2, 7, 1500, 20, 40, 1, 1500},
  };
  for (const Case& c : cases) {
    // Type and method as one number, so the web row traces as 101 and the second point row as 21.
    SCOPED_TRACE(c.type * 10 + c.method);
    OdDbLightPtr subject = OdDbLight::createObject();
    subject->setLightType(c.type);
    subject->setHotspotAndFalloff(c.hotspot * kDeg, c.falloff * kDeg);
    subject->setPhysicalIntensityMethod(c.method);
    subject->setPhysicalIntensity(c.value);
    subject->setIlluminanceDistance(c.distance);
    EXPECT_NEAR(c.candela, subject->physicalIntensityCandela(), 1e-9);
  }
}

TEST_F(LightTraitsTest, LampColourComesFromTheTemperaturePresetOrCustomFactors)
{
  // (P0 + 4 P1 + P2) / 6 at a row, with the rows beside it (the first row twice at 1000 K).
  const double green1000 = (5 * 0.75 + 0.76386) / 6, blue1000 = (5 * 0.75 + 0.730263) / 6;
  // The result lies near the row's own value but not on it: (0.75 + 3.05544 + 0.787474) / 6 is
  // about 0.765486, against 0.76386 in the row.
  const double green1500 = (0.75 + 4 * 0.76386 + 0.787474) / 6;
  // Type 0 goes by temperature, 1 by preset and 2 by custom factors. The 3600 K in the later rows
  // is a valid value that must not count, and neither must preset 4 in the last row, where the
  // untouched custom factors are 1. Preset 15 gives a black lamp.
  const struct Case
  {
    OdInt32 type, preset;
    double kelvin;
    OdGiColorRGB rgb;
  } cases[] = {
      {0, 0, 20000, {0.853613, 0.879406, 1.0}},
      {0, 0, 1000, {1.0, green1000, blue1000}},
      {0, 0, 1500, {1.0, green1500, (0.75 + 4 * 0.730263 + 0.710899) / 6}},
      {1, 0, 3600, {1, 1, 1}},
      {1, 4, 3600, {0.975703, 1, 0.975703}},
      {1, 13, 3600, {1, 0.903386, 0.8}},
      {1, 15, 3600, {0, 0, 0}},
      {2, 4, 3600, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    // Packs the three inputs into one number: type 1, preset 4 and 3600 K trace as 104000.
    SCOPED_TRACE(c.type * 100000 + c.preset * 100 + int(c.kelvin));
    OdDbLightPtr subject = OdDbLight::createObject();
    subject->setLampColorType(c.type);
    subject->setLampColorPreset(c.preset);
    subject->setLampColorTemp(c.kelvin);
    const OdGiColorRGB rgb = subject->lampColorRGB();
    EXPECT_NEAR(c.rgb.red, rgb.red, 1e-9);
    EXPECT_NEAR(c.rgb.green, rgb.green, 1e-9);
    EXPECT_NEAR(c.rgb.blue, rgb.blue, 1e-9);
  }
  // The curve runs on without a jump across a row.
  OdDbLightPtr subject = OdDbLight::createObject();
  // The temperature counts for type 0 alone, so without this the two colours could agree for the
  // wrong reason.
  subject->setLampColorType(0);
  // A thousandth of a degree below the row at 6500, so the two calls use different sets of
  // neighbouring rows and yet must meet.
  subject->setLampColorTemp(6499.999);
  const OdGiColorRGB below = subject->lampColorRGB();
  subject->setLampColorTemp(6500.0);
  EXPECT_NEAR(below.red, subject->lampColorRGB().red, 1e-5);
  EXPECT_NEAR(below.blue, subject->lampColorRGB().blue, 1e-5);
}

TEST_F(LightTraitsTest, TheResultingColourIsTheLightColourThroughTheLamp)
{
  OdCmColor trueColor;
  // Three different channels, so a factor applied to the wrong one would show in the result.
  trueColor.setRGB(200, 100, 51);
  OdCmColor index;
  index.setColorIndex(1);  // red
  const struct Case
  {
    const char* name;
    OdCmColor color;
    OdInt32 preset;
    // The channels are rounded to the nearest whole number: 95.77 becomes 96 and 42.92 becomes 43,
    // where cutting off the fraction would give 95 and 42.
    OdUInt8 red, green, blue;
  } cases[] = {
      {"white lamp", trueColor, 0, 200, 100, 51},
      // 100 * 0.957703 = 95.77, 51 * 0.841648 = 42.92
      {"preset 5", trueColor, 5, 200, 96, 43},
      {"index colour", index, 4, 249, 0, 0},  // 255 * 0.975703 = 248.8
      {"black lamp", index, 20, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbLightPtr subject = OdDbLight::createObject();
    subject->setLightColor(c.color);
    subject->setLampColorPreset(c.preset);
    const OdCmColor result = subject->resultingColor();
    // Even a light with an index colour gives a true colour, since the product with the lamp need
    // not match any index.
    EXPECT_TRUE(result.isByColor());
    EXPECT_EQ(c.red, result.red());
    EXPECT_EQ(c.green, result.green());
    EXPECT_EQ(c.blue, result.blue());
  }
  OdDbLightPtr subject = OdDbLight::createObject();
  OdCmColor byLayer;
  // A colour taken from the layer has no red, green and blue of its own to multiply, so the light
  // throws instead of choosing some.
  byLayer.setColorMethod(OdCmColorValue::kByLayer);
  subject->setLightColor(byLayer);
  try {
    subject->resultingColor();
    // Reached when nothing was thrown; without it the test would pass silently in that case.
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(eBadColor, e.code());
  }
}

TEST_F(LightTraitsTest, TheExtendedShadowRecordIsPhotometricAndKeepsEveryField)
{
  OdDbLightPtr subject = OdDbLight::createObject();
  // Reading the record gives defaults, a count of 16 and shape 4, and must not create the
  // photometric part as setting it does.
  const OdGiShadowParameters fresh = subject->extendedShadowParameters();
  EXPECT_EQ(16, fresh.extendedCount());
  EXPECT_EQ(4, fresh.extendedShape());
  EXPECT_FALSE(subject->hasPhotometricData());
  // Starts from the defaults and gives the shadow type and the extended fields new values, so a
  // field lost in the light makes the comparison below fail.
  OdGiShadowParameters record = fresh;
  record.setShadowType(1);
  record.setExtendedCount(8);
  record.setExtendedFlag(true);
  record.setExtendedShape(2);
  record.setExtendedDimensions(0.5, 1.5, 2.5);
  subject->setExtendedShadowParameters(record);
  EXPECT_TRUE(subject->hasPhotometricData());
  // Compares the whole record at once rather than field by field.
  EXPECT_EQ(record, subject->extendedShadowParameters());
  // The shadow type is shared: set through the extended record, it also shows in the light's
  // ordinary shadow parameters.
  EXPECT_EQ(1, subject->shadowParameters().shadowType());
}

TEST_F(LightTraitsTest, EveryLightKindDescendsFromTheLightTraitsThroughItsParent)
{
  // Each kind's registered parent, and the common light traits above every kind.
  const struct Case
  {
    const OdRxClass* kind;
    const OdRxClass* parent;
  } cases[] = {
      {OdGiLightTraits::desc(), OdGiDrawableTraits::desc()},
      {OdGiStandardLightTraits::desc(), OdGiLightTraits::desc()},
      {OdGiPointLightTraits::desc(), OdGiStandardLightTraits::desc()},
      {OdGiSpotLightTraits::desc(), OdGiStandardLightTraits::desc()},
      {OdGiDistantLightTraits::desc(), OdGiStandardLightTraits::desc()},
      {OdGiPointLightTraits2::desc(), OdGiPointLightTraits::desc()},
      {OdGiSpotLightTraits2::desc(), OdGiSpotLightTraits::desc()},
      {OdGiDistantLightTraits2::desc(), OdGiDistantLightTraits::desc()},
      {OdGiWebLightTraits::desc(), OdGiPointLightTraits::desc()},
  };
  for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    // Stops the test here, because the next lines call through the pointer.
    ASSERT_NE(nullptr, c.kind);
    // Compares the direct parent, so a second traits class hung straight under the standard traits
    // would fail here though it would pass the check below.
    EXPECT_EQ(c.parent, c.kind->getParentClass());
    // Looks along the whole chain of parents. The first row asks this of the light traits
    // themselves, and a class counts as derived from itself.
    EXPECT_TRUE(c.kind->isDerivedFrom(OdGiLightTraits::desc()));
  }
  // The common setters are the light traits' own: a web light takes them through that interface.
  OdStaticRxObject<Web> traitsOfAWeb;
  // Calls through the common interface, so the setters must be declared there as well as reach the
  // web recorder.
  OdGiLightTraits* common = &traitsOfAWeb;
  common->setOn(true);
  common->setIntensity(2.0);
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ((std::vector<std::string>{"on", "intensity"}), traitsOfAWeb.got.calls);
}
}  // namespace lightTraitsTestFile
}  // namespace
