// OdGiMaterialTraitsTaker: the channels that take more than one value.
#include "graphics/conveyor/vectorizer/OdGiMaterialTraitsTaker.h"

// Moves the material channels that consist of several values in and out of the taker's record.
// Each setter copies its colour, map and numbers into m_data, and the getter of the same channel
// copies them back into the caller's variables. Nothing is checked, clamped or combined on the
// way, so a getter returns exactly what was last stored. A setter touches its own channel only and
// leaves the rest of the record as it was.
void OdGiMaterialTraitsTaker::setDiffuse(const OdGiMaterialColor& color, const OdGiMaterialMap& map)
{
  m_data.m_diffuse = color;
  m_data.m_diffuseMap = map;
}
void OdGiMaterialTraitsTaker::diffuse(OdGiMaterialColor& color, OdGiMaterialMap& map) const
{
  color = m_data.m_diffuse;
  map = m_data.m_diffuseMap;
}
// Gloss is stored along with the specular colour and map, so a caller who wants to change one of
// the three must pass the other two again.
void OdGiMaterialTraitsTaker::setSpecular(const OdGiMaterialColor& color, const OdGiMaterialMap& map, double gloss)
{
  m_data.m_specular = color;
  m_data.m_specularMap = map;
  m_data.m_glossFactor = gloss;
}
void OdGiMaterialTraitsTaker::specular(OdGiMaterialColor& color, OdGiMaterialMap& map, double& gloss) const
{
  color = m_data.m_specular;
  map = m_data.m_specularMap;
  gloss = m_data.m_glossFactor;
}
void OdGiMaterialTraitsTaker::setOpacity(double percentage, const OdGiMaterialMap& map)
{
  m_data.m_opacityPercentage = percentage;
  m_data.m_opacityMap = map;
}
void OdGiMaterialTraitsTaker::opacity(double& percentage, OdGiMaterialMap& map) const
{
  percentage = m_data.m_opacityPercentage;
  map = m_data.m_opacityMap;
}
void OdGiMaterialTraitsTaker::setRefraction(double index, const OdGiMaterialMap& map)
{
  m_data.m_refractionIndex = index;
  m_data.m_refractionMap = map;
}
void OdGiMaterialTraitsTaker::refraction(double& index, OdGiMaterialMap& map) const
{
  index = m_data.m_refractionIndex;
  map = m_data.m_refractionMap;
}
// The strength is kept as given and is not applied to the map here; until this is called the
// record answers method 0 and strength 1.0.
void OdGiMaterialTraitsTaker::setNormalMap(const OdGiMaterialMap& map, OdInt32 method, double strength)
{
  m_data.m_normalMap = map;
  m_data.m_normalMapMethod = method;
  m_data.m_normalMapStrength = strength;
}
void OdGiMaterialTraitsTaker::normalMap(OdGiMaterialMap& map, OdInt32& method, double& strength) const
{
  map = m_data.m_normalMap;
  method = m_data.m_normalMapMethod;
  strength = m_data.m_normalMapStrength;
}
