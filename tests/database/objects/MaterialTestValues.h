// Values the material tests share: an override colour, a procedural map of a texture, and a
// marble texture with every field off its default.
#pragma once
#include "runtime/gi/OdGiMarbleTexture.h"
#include "graphics/gi/OdGiMaterialMap.h"
#include "runtime/gi/OdGiMaterialColor.h"

inline OdGiMaterialColor overriding(OdUInt32 packed, double factor = 1.0)
{
  OdGiMaterialColor color;
  color.setMethod(OdGiMaterialColor::kOverride);
  color.setFactor(factor);
  color.setColor(packed);
  return color;
}

inline OdGiMaterialMap proceduralMap(OdGiMaterialTexture* texture)
{
  OdGiMaterialMap map;
  map.setSource(OdGiMaterialMap::kProcedural);
  map.setTexture(texture);
  return map;
}

inline OdGiMarbleTexturePtr marble()
{
  OdGiMarbleTexturePtr texture = OdGiMarbleTexture::createObject();
  texture->setColor1(overriding(0xC2C0C0C0, 0.5));
  texture->setColor2(overriding(0xC2202020));
  texture->setTurbulenceAmplitude(2.5);
  texture->setNoiseScale(0.25);
  return texture;
}
