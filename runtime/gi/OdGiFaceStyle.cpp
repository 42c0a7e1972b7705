// OdGiFaceStyle: the shared copy and comparison.
#include "runtime/gi/OdGiFaceStyle.h"

#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdGiFaceStyle, OdRxObject);

OdGiFaceStyle& OdGiFaceStyle::set(const OdGiFaceStyle& other)
{
  setLightingModel(other.lightingModel());
  setLightingQuality(other.lightingQuality());
  setFaceColorMode(other.faceColorMode());
  setOpacityLevel(other.opacityLevel(), false);
  setSpecularLevel(other.specularLevel(), false);
  setFaceColor1(other.faceColor1(), false);
  setFaceColor2(other.faceColor2(), false);
  // Last, so that the copy ends with the other style's modifiers whatever the setters did.
  setFaceModifiers(other.faceModifiers());
  return *this;
}

bool OdGiFaceStyle::isEqualStyle(const OdGiFaceStyle& other) const
{
  return lightingModel() == other.lightingModel() && lightingQuality() == other.lightingQuality() &&
         faceColorMode() == other.faceColorMode() && opacityLevel() == other.opacityLevel() &&
         specularLevel() == other.specularLevel() && faceColor1().color() == other.faceColor1().color() &&
         faceColor2().color() == other.faceColor2().color() && faceModifiers() == other.faceModifiers();
}
