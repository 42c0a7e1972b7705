// OdDbLight: the photometric values as the graphics system takes them (intensity in candela,
// lamp colour factors, the light colour through the lamp) and the light traits a light fills
// by its kind.
#include <cmath>
#include "database/objects/render/OdDbLight.h"
#include "graphics/gi/OdGiDistantLightTraits2.h"
#include "graphics/gi/OdGiPointLightTraits2.h"
#include "graphics/gi/OdGiSpotLightTraits2.h"
#include "graphics/gi/OdGiWebLightTraits.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
// Lamp colour presets 0 to 13 (row 14 stands for the custom factors).
const OdGiColorRGB kPresets[14] = {
    {1, 1, 1},
    {1, 0.993047, 0.898936},
    {1, 0.993043, 0.898932},
    {1, 0.978353, 0.868331},
    {0.975703, 1, 0.975703},
    {1, 0.957703, 0.841648},
    {1, 0.989105, 1},
    {1, 0.970823, 0.860656},
    {1, 0.970819, 0.860652},
    {1, 0.982097, 0.882574},
    {0.917281, 1, 0.917281},
    {0.870988, 1, 0.870988},
    {1, 0.928827, 0.800875},
    {1, 0.903386, 0.8},
};
// Also the number of rows in the preset table, so it serves as the first index past it: 13 is the
// last row that may be looked up, and 14 has to be caught before indexing.
const int kCustomPreset = 14;
// Custom factors: no operation changes them.
const OdGiColorRGB kCustomColor(1.0, 1.0, 1.0);

// Colour factors every 500 K from 1000 K to 20000 K.
const int kTemperatureRows = 39;
// Row r belongs to 1000 + 500 * r kelvin, so 39 rows end at 1000 + 500 * 38 = 20000. The range and
// the step are written out again in rowKelvin and temperatureColor; a table with another spacing
// needs all three changed together.
const OdGiColorRGB kTemperatures[kTemperatureRows] = {
    {1.0, 0.75, 0.75},           {1.0, 0.76386, 0.730263},    {1.0, 0.787474, 0.710899},  {1.0, 0.812225, 0.709929},
    {1.0, 0.836764, 0.720981},   {1.0, 0.860438, 0.742646},   {1.0, 0.882938, 0.77311},   {1.0, 0.904141, 0.81058},
    {1.0, 0.924027, 0.853459},   {1.0, 0.942648, 0.900401},   {1.0, 0.961257, 0.95177},   {0.997889, 0.976421, 1.0},
    {0.956737, 0.950378, 1.0},   {0.926, 0.930236, 1.0},      {0.902652, 0.914468, 1.0},  {0.884705, 0.902022, 1.0},
    {0.870803, 0.892153, 1.0},   {0.859997, 0.884317, 1.0},   {0.851603, 0.878113, 1.0},  {0.845123, 0.873234, 1.0},
    {0.840177, 0.869444, 1.0},   {0.836483, 0.86656, 1.0},    {0.833817, 0.864435, 1.0},  {0.832007, 0.862953, 1.0},
    {0.830915, 0.862019, 1.0},   {0.830431, 0.861556, 1.0},   {0.830465, 0.861499, 1.0},  {0.830944, 0.861797, 1.0},
    {0.831807, 0.862404, 1.0},   {0.833005, 0.863283, 1.0},   {0.834496, 0.864402, 1.0},  {0.836243, 0.865733, 1.0},
    {0.838217, 0.867255, 1.0},   {0.840393, 0.868945, 1.0},   {0.842748, 0.870788, 1.0},  {0.845262, 0.872768, 1.0},
    {0.847921, 0.874872, 1.0},   {0.850708, 0.877088, 1.0},   {0.853613, 0.879406, 1.0},
};
double rowKelvin(int row) { return 1000.0 + 500.0 * row; }
// Repeats the end rows for neighbours beyond the table, so the spline has four control points near
// both ends.
int clampRow(int row) { return row < 0 ? 0 : (row >= kTemperatureRows ? kTemperatureRows - 1 : row); }

// A uniform cubic B-spline through the rows around the temperature.
OdGiColorRGB temperatureColor(double kelvin)
{
  // Besides limiting the range, fmax returns the other operand for a NaN, which therefore becomes
  // 1000; the conversion to int below always gets a finite value.
  kelvin = std::fmin(std::fmax(kelvin, 1000.0), 20000.0);
  const int last = kTemperatureRows - 1;
  // The row at or just below the temperature: 6700 K gives int(11.4) = 11, the 6500 K row, and t
  // is then 200 / 500 = 0.4.
  const int i = kelvin >= 20000.0 ? last : int((kelvin - 1000.0) / 500.0);
  int rows[4] = {clampRow(i - 1), clampRow(i), clampRow(i + 1), clampRow(i + 2)};
  // With four equal control points the weights add up to one, so the top temperature yields the
  // last row itself. The span is then zero, which the next lines must not divide by.
  if (kelvin >= 20000.0) rows[0] = rows[1] = rows[2] = rows[3] = last;
  const double span = rowKelvin(rows[2]) - rowKelvin(rows[1]);
  const double t = span == 0.0 ? 0.0 : (kelvin - rowKelvin(rows[1])) / span;
  // A B-spline smooths and need not pass through its rows. At exactly 6500 K, t is 0 and green
  // becomes (0.961257 + 4 * 0.976421 + 0.950378) / 6 = 0.96955, not the table's 0.976421. For t
  // from 0 to 1 no weight is negative, so results stay within the range of the four rows.
  auto blend = [t](double p0, double p1, double p2, double p3) {
    return (t * t * t * (-p0 + 3 * p1 - 3 * p2 + p3) + t * t * (3 * p0 - 6 * p1 + 3 * p2) + t * (-3 * p0 + 3 * p2) +
            (p0 + 4 * p1 + p2)) /
           6.0;
  };
  const OdGiColorRGB* p[4] = {&kTemperatures[rows[0]], &kTemperatures[rows[1]], &kTemperatures[rows[2]],
                              &kTemperatures[rows[3]]};
  return OdGiColorRGB(blend(p[0]->red, p[1]->red, p[2]->red, p[3]->red),
                      blend(p[0]->green, p[1]->green, p[2]->green, p[3]->green),
                      blend(p[0]->blue, p[1]->blue, p[2]->blue, p[3]->blue));
}

// The photometric values every extended light traits take.
template <class Traits>
void handPhotometric(const OdDbLight* light, Traits* traits)
{
  traits->setPhysicalIntensity(light->physicalIntensityCandela());
  traits->setLampColor(light->lampColorRGB());
  traits->setExtendedShadowParameters(light->extendedShadowParameters());
}

// Those of the point-light and web-light traits, which add the optional target.
template <class Traits>
void handPointPhotometric(const OdDbLight* light, Traits* traits)
{
  handPhotometric(light, traits);
  traits->setHasTarget(light->hasTarget());
  // Without a target the traits keep whatever target they had; only the flag tells them to ignore
  // it.
  if (light->hasTarget()) traits->setTargetLocation(light->targetLocation());
}

// Narrows the traits to the interface the light's kind needs, or throws. The pointer must not be
// null, because the error asks it for its class.
template <class Kind>
Kind* requiredKind(OdGiStandardLightTraits* traits)
{
  Kind* kind = dynamic_cast<Kind*>(traits);
  if (!kind) throw OdError_NotThatKindOfClass(traits->isA(), Kind::desc());
  return kind;
}

OdGiLightAttenuation attenuationOf(const OdDbLight* light)
{
  OdGiLightAttenuation record;
  OdInt32 type = 0;
  bool useLimits = false;
  double startLimit = 0.0, endLimit = 0.0;
  light->attenuation(type, useLimits, startLimit, endLimit);
  record.setAttenuationType(type);
  record.setUseLimits(useLimits);
  record.setLimits(startLimit, endLimit);
  return record;
}
}  // namespace

// Flux is divided by the solid angle of a cone, 2 * pi * (1 - cos(cone / 2)), where cone is the
// full apex angle in radians. A point or web light keeps the full 2 * pi, so the divisor is 4 * pi
// and a flux of 1256.64 gives about 100.
double OdDbLight::physicalIntensityCandela() const
{
  const double value = physicalIntensity();
  switch (physicalIntensityMethod()) {
    case 1: {
      // The cone the flux spreads over: a half space, the spot's cone, or the whole sphere.
      double cone = 2.0 * M_PI;
      if (lightType() == kDistantLight)
        cone = M_PI;
      else if (lightType() == kSpotLight)
        cone = (hotspotAngle() + falloffAngle()) / 2.0;
      return value / (2.0 * M_PI * (1.0 - std::cos(cone / 2.0)));
    }
    case 2: {
      const double distance = illuminanceDistance();
      // Inverse square law: 500 at a distance of 2000 gives 500 * 4000000 / 1000000 = 2000. A zero
      // distance gives zero.
      return value * distance * distance / 1000000.0;
    }
    default: return value;
  }
}

OdGiColorRGB OdDbLight::lampColorRGB() const
{
  switch (lampColorType()) {
    case 0: return temperatureColor(lampColorTemp());
    case 1: {
      const OdInt32 preset = lampColorPreset();
      if (preset >= 0 && preset < kCustomPreset) return kPresets[preset];
      if (preset == kCustomPreset) return kCustomColor;
      // Rows past the table are black; so is a negative row, which the table does not hold.
      return OdGiColorRGB();
    }
    default: return kCustomColor;
  }
}

OdCmColor OdDbLight::resultingColor() const
{
  const OdCmColor color = lightColor();
  // Checked before any channel is read, so a colour of another kind never reaches the arithmetic.
  if (!color.isByColor() && !color.isByACI()) throw OdError(eBadColor);
  const OdGiColorRGB lamp = lampColorRGB();
  auto channel = [](OdUInt8 byte, double factor) {
    // For example, byte 200 with factor 0.870988 gives 174.2, stored as 174. The clamp comes
    // before the cast because a double outside the byte's range has no defined conversion.
    const double value = std::round(byte / 255.0 * factor * 255.0);
    return OdUInt8(value < 0.0 ? 0.0 : (value > 255.0 ? 255.0 : value));
  };
  OdCmColor result;
  result.setRGB(channel(color.red(), lamp.red), channel(color.green(), lamp.green), channel(color.blue(), lamp.blue));
  return result;
}

OdUInt32 OdDbLight::subSetAttributes(OdGiDrawableTraits* traits) const
{
  const OdUInt32 flags = OdDbEntity::subSetAttributes(traits);
  OdGiStandardLightTraits* standard = dynamic_cast<OdGiStandardLightTraits*>(traits);
  // Traits that are not light traits get only the entity's own attributes.
  if (!standard) return flags;
  standard->setOn(isOn());
  standard->setLightColor(lightColor().color());
  standard->setIntensity(intensity());
  standard->setShadowParameters(shadowParameters());
  // The values above are set before the kind is checked, so they remain in the traits if
  // requiredKind throws below.
  const bool photometric = hasPhotometricData();
  switch (lightType()) {
    case kDistantLight: {
      OdGiDistantLightTraits* distant = requiredKind<OdGiDistantLightTraits>(standard);
      distant->setLightDirection(lightDirection());
      distant->setIsSunlight(false);
      // The extended interface is optional: traits without it still get the basic light, and no
      // error is raised.
      if (OdGiDistantLightTraits2* second = dynamic_cast<OdGiDistantLightTraits2*>(distant); second && photometric)
        handPhotometric(this, second);
      break;
    }
    case kPointLight:
    // A web light is handed over as a point light first, so traits without web support still
    // receive its position and attenuation.
    case kWebLight: {
      OdGiPointLightTraits* point = requiredKind<OdGiPointLightTraits>(standard);
      point->setPosition(position());
      point->setAttenuation(attenuationOf(this));
      if (!photometric) break;
      if (lightType() == kPointLight) {
        if (OdGiPointLightTraits2* second = dynamic_cast<OdGiPointLightTraits2*>(point))
          handPointPhotometric(this, second);
      } else if (OdGiWebLightTraits* web = dynamic_cast<OdGiWebLightTraits*>(point)) {
        handPointPhotometric(this, web);
        web->setWebFile(webFile());
        web->setWebRotation(webRotation());
      }
      break;
    }
    case kSpotLight: {
      OdGiSpotLightTraits* spot = requiredKind<OdGiSpotLightTraits>(standard);
      spot->setPosition(position());
      // A spot always passes its target here, so its photometric part needs no optional target.
      spot->setTargetLocation(targetLocation());
      spot->setAttenuation(attenuationOf(this));
      spot->setHotspotAndFalloff(hotspotAngle(), falloffAngle());
      if (OdGiSpotLightTraits2* second = dynamic_cast<OdGiSpotLightTraits2*>(spot); second && photometric)
        handPhotometric(this, second);
      break;
    }
    default: break;
  }
  return flags;
}
