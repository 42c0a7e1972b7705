// OdGiMaterialTraitsData: every value a material writes through OdGiMaterialTraits, channel by
// channel in the order of the interface. Copies share texture objects and copy file names.
#pragma once
#include "graphics/gi/OdGiMaterialMap.h"
#include "runtime/gi/OdGiMaterialColor.h"

struct OdGiMaterialTraitsData
{
  OdGiMaterialColor m_ambient;
  OdGiMaterialColor m_diffuse;
  OdGiMaterialMap m_diffuseMap;
  OdGiMaterialColor m_specular;
  OdGiMaterialMap m_specularMap;
  double m_glossFactor = 0.0;
  OdGiMaterialMap m_reflectionMap;
  double m_opacityPercentage = 0.0;
  OdGiMaterialMap m_opacityMap;
  OdGiMaterialMap m_bumpMap;
  double m_refractionIndex = 0.0;
  OdGiMaterialMap m_refractionMap;
  double m_translucence = 0.0;
  double m_selfIllumination = 0.0;
  double m_reflectivity = 0.0;
  OdInt32 m_mode = 0;
  OdInt32 m_channelFlags = 1;
  OdInt32 m_illuminationModel = 0;
  double m_colorBleedScale = 100.0;
  double m_indirectBumpScale = 100.0;
  double m_reflectanceScale = 100.0;
  double m_transmittanceScale = 100.0;
  OdInt32 m_twoSided = 1;
  OdInt32 m_luminanceMode = 0;
  double m_luminance = 0.0;
  OdGiMaterialMap m_normalMap;
  OdInt32 m_normalMapMethod = 0;
  double m_normalMapStrength = 1.0;
  OdInt32 m_globalIllumination = 3;
  OdInt32 m_finalGather = 3;
};
