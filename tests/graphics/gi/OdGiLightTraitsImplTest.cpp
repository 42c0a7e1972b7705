// The light traits objects: made by class name they answer their kind's defaults, the spot
// light's cone check, the basic and the whole shadow record, the interfaces each answers.
#include <gtest/gtest.h>
#include <cmath>
#include "tests/graphics/gi/RenderTraitsScope.h"

namespace
{
namespace lightTraitsImplTestFile
{
class LightTraitsImpl : public RenderTraitsScope
{
};

// The light traits take angles in radians; this factor lets the cases be written in degrees.
const double kDegree = 3.141592653589793 / 180.0;

TEST_F(LightTraitsImpl, ANewLightOfEachKindAnswersItsDefaults)
{
  OdGiPointLightTraits2ImplPtr point = made<OdGiPointLightTraits2Impl>();
  ASSERT_FALSE(point.isNull());
  EXPECT_FALSE(point->isOn());
  EXPECT_EQ(0.0, point->intensity());
  EXPECT_EQ(0xC2000000u, point->lightColor());
  EXPECT_EQ(1500.0, point->physicalIntensity());
  EXPECT_EQ(OdGiColorRGB(1.0, 1.0, 1.0), point->lampColor());
  EXPECT_EQ(OdGiLightAttenuation(0, false, 1.0, 10.0), point->attenuation());
  const OdGiShadowParameters shadows = point->extendedShadowParameters();
  // Shadows are on in a new record even though the new light itself is off.
  EXPECT_TRUE(shadows.shadowsOn());
  EXPECT_EQ(0, shadows.shadowType());
  EXPECT_EQ(256, shadows.shadowMapSize());
  EXPECT_EQ(1, shadows.shadowSoftness());
  EXPECT_EQ(16, shadows.extendedCount());
  EXPECT_EQ(4, shadows.extendedShape());
  EXPECT_FALSE(point->hasTarget());
  EXPECT_EQ(OdGePoint3d(), point->targetLocation());
  // The kind is read from the stored data, which shows that each class sets up its own kind and
  // not merely its own interface.
  EXPECT_EQ(OdGiLightTraitsData::kPointLight, point->data().lightKind());

  OdGiWebLightTraitsImplPtr web = made<OdGiWebLightTraitsImpl>();
  ASSERT_FALSE(web.isNull());
  EXPECT_EQ(OdGiLightTraitsData::kWebLight, web->data().lightKind());
  EXPECT_TRUE(web->webFile().isEmpty());
  EXPECT_EQ(OdGeVector3d(), web->webRotation());
  EXPECT_EQ(0.0, web->webValue());
  EXPECT_EQ(3, web->webCodeA());
  EXPECT_EQ(0, web->webCodeB());
  EXPECT_FALSE(web->webFlag());

  OdGiDistantLightTraits2ImplPtr distant = made<OdGiDistantLightTraits2Impl>();
  ASSERT_FALSE(distant.isNull());
  EXPECT_EQ(OdGiLightTraitsData::kDistantLight, distant->data().lightKind());
  EXPECT_EQ(OdGeVector3d(), distant->lightDirection());
  EXPECT_FALSE(distant->isSunlight());
  EXPECT_EQ(1500.0, distant->physicalIntensity());

  OdGiSpotLightTraitsImplPtr spot = made<OdGiSpotLightTraitsImpl>();
  ASSERT_FALSE(spot.isNull());
  EXPECT_EQ(OdGiLightTraitsData::kSpotLight, spot->data().lightKind());
  // Both cone angles start at zero; the cone test relies on this to recognise a refused pair.
  EXPECT_EQ(0.0, spot->hotspot());
  EXPECT_EQ(0.0, spot->falloff());
  // Covers the classes not made above. They go through the class descriptor, which must exist
  // before createInstance() can be called on it.
  for (OdRxClass* cls : {OdGiPointLightTraitsImpl::desc(), OdGiSpotLightTraits2Impl::desc(),
                         OdGiDistantLightTraitsImpl::desc()}) {
    ASSERT_NE(nullptr, cls);
    EXPECT_FALSE(cls->createInstance().isNull()) << cls->getClassName().c_str();
  }
}

TEST_F(LightTraitsImpl, TheConeTakesOnlyAnglesInOrderFromNoneTo160Degrees)
{
  // Angles must satisfy 0 <= hotspot <= falloff <= 160 degrees, about 2.79 radians, with both ends
  // included. Each refused case breaks one of these conditions.
  const struct Case
  {
    double hotspot, falloff;
    bool taken;
  } cases[] = {
      {0.5, 0.4, false},                      // hotspot wider than falloff
      {20 * kDegree, 161 * kDegree, false},   // falloff past 160 degrees
      {-0.1, 0.4, false},                     // negative hotspot
      {160 * kDegree, 160 * kDegree, true},   // equal, at the limit
      {0.0, 0.0, true},
      {0.2, 0.6, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hotspot);
    SCOPED_TRACE(c.falloff);
    // A new light per case, so a refused pair can be told by the zeros it leaves.
    OdGiSpotLightTraits2ImplPtr spot = made<OdGiSpotLightTraits2Impl>();
    ASSERT_FALSE(spot.isNull());
    EXPECT_EQ(c.taken, spot->setHotspotAndFalloff(c.hotspot, c.falloff));
    // A pair is taken whole or not at all: 0.5 with 0.4 leaves 0 and 0, although either angle
    // would be in range by itself.
    EXPECT_EQ(c.taken ? c.hotspot : 0.0, spot->hotspot());
    EXPECT_EQ(c.taken ? c.falloff : 0.0, spot->falloff());
  }
}

TEST_F(LightTraitsImpl, TheBasicShadowRecordKeepsTheExtendedFields)
{
  OdGiPointLightTraits2ImplPtr point = made<OdGiPointLightTraits2Impl>();
  ASSERT_FALSE(point.isNull());
  // The fields set here differ from a new record's, such as a map size of 1024 against 256 and a
  // count of 32 against 16, so a field that gets lost is noticed.
  OdGiShadowParameters whole;
  whole.setShadowType(1);
  whole.setShadowMapSize(1024);
  whole.setShadowSoftness(3);
  whole.setExtendedCount(32);
  whole.setExtendedShape(2);
  whole.setExtendedDimensions(1.0, 2.0, 3.0);
  point->setExtendedShadowParameters(whole);
  EXPECT_EQ(whole, point->extendedShadowParameters());
  // The basic getter: the first four fields, the others as a new record has them.
  const OdGiShadowParameters basic = point->shadowParameters();
  EXPECT_EQ(1, basic.shadowType());
  EXPECT_EQ(1024, basic.shadowMapSize());
  EXPECT_EQ(3, basic.shadowSoftness());
  // The light holds 32, but the basic getter answers a new record's 16; likewise the third
  // dimension reads 0 and not the stored 3. Writing a basic record back through the extended
  // setter would therefore lose those fields.
  EXPECT_EQ(OdGiShadowParameters().extendedCount(), basic.extendedCount());
  EXPECT_EQ(0.0, basic.extendedDimension(2));
  // The basic setter changes those four only.
  OdGiShadowParameters other;
  // The extended fields of this record stay at their defaults, so a setter that copied the whole
  // record would turn the stored count of 32 into 16.
  other.setShadowsOn(false);
  other.setShadowMapSize(64);
  point->setShadowParameters(other);
  // Read through the extended getter, because the basic one would hide whether the extended fields
  // survived.
  const OdGiShadowParameters after = point->extendedShadowParameters();
  EXPECT_FALSE(after.shadowsOn());
  EXPECT_EQ(64, after.shadowMapSize());
  EXPECT_EQ(32, after.extendedCount());
  EXPECT_EQ(2, after.extendedShape());
  EXPECT_EQ(3.0, after.extendedDimension(2));
}

TEST_F(LightTraitsImpl, EachObjectAnswersItsInterfaceChainOnly)
{
  OdGiPointLightTraits2ImplPtr point = made<OdGiPointLightTraits2Impl>();
  ASSERT_FALSE(point.isNull());
  // A cast answers a null pointer for an interface the object doesn't have, so isNull() serves as
  // the test for both outcomes.
  EXPECT_FALSE(OdGiPointLightTraits::castFrom(point.get()).isNull());
  EXPECT_FALSE(OdGiLightTraits::castFrom(point.get()).isNull());
  EXPECT_TRUE(OdGiSpotLightTraits::castFrom(point.get()).isNull());
  EXPECT_TRUE(OdGiWebLightTraits::castFrom(point.get()).isNull());
  OdGiWebLightTraitsImplPtr web = made<OdGiWebLightTraitsImpl>();
  ASSERT_FALSE(web.isNull());
  EXPECT_FALSE(OdGiPointLightTraits::castFrom(web.get()).isNull());
  // The web light answers the first point light interface but not the second, so code that needs
  // the second can't treat every point-like light alike.
  EXPECT_TRUE(OdGiPointLightTraits2::castFrom(web.get()).isNull());
  // The reference count: one for the pointer, one more for each cast held.
  OdGiLightTraitsPtr held = OdGiLightTraits::castFrom(web.get());
  // One reference is held by web and one by held; the temporary casts above have already given
  // theirs back.
  EXPECT_EQ(2, web->numRefs());
  held.release();
  held.release();   // already clear: nothing happens
  // The second release must not take away web's own reference: the count is 1, not 0.
  EXPECT_EQ(1, web->numRefs());
}

TEST_F(LightTraitsImpl, TheDistantLightsTwoExtraOperationsChangeNothing)
{
  OdGiDistantLightTraits2ImplPtr distant = made<OdGiDistantLightTraits2Impl>();
  ASSERT_FALSE(distant.isNull());
  // Direction and sunlight are given values other than the defaults first, so a change made by the
  // two calls below would show.
  distant->setLightDirection(OdGeVector3d(0, 0, -1));
  distant->setIsSunlight(true);
  // Passed by address to both calls: the setter must not alter it, and the getter must write
  // nothing into it, so 7 remains.
  double value = 7.0;
  distant->setReservedValue(&value);
  distant->reservedValue(&value);
  EXPECT_EQ(7.0, value);
  EXPECT_EQ(OdGeVector3d(0, 0, -1), distant->lightDirection());
  EXPECT_TRUE(distant->isSunlight());
  EXPECT_EQ(1500.0, distant->physicalIntensity());
}
}  // namespace lightTraitsImplTestFile
}  // namespace
