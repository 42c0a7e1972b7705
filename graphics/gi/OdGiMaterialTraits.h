// OdGiMaterialTraits: what a material writes when it is asked for its attributes: its colours,
// its texture maps and its scalar rendering properties, one call each, in this order.
#pragma once
#include "graphics/gi/OdGiMaterialMap.h"
#include "runtime/gi/OdGiDrawableTraits.h"
#include "runtime/gi/OdGiMaterialColor.h"

class OdGiMaterialTraits : public OdGiDrawableTraits
{
public:
  KIT_RX_DECLARE(OdGiMaterialTraits);
  // Flags a material's setAttributes returns besides the drawable flags.
  enum MaterialFlags { kByBlock = 0x200, kByLayer = 0x400 };

  virtual void setAmbient(const OdGiMaterialColor& color) = 0;
  virtual void setDiffuse(const OdGiMaterialColor& color, const OdGiMaterialMap& map) = 0;
  virtual void setSpecular(const OdGiMaterialColor& color, const OdGiMaterialMap& map, double glossFactor) = 0;
  virtual void setReflection(const OdGiMaterialMap& map) = 0;
  virtual void setOpacity(double percentage, const OdGiMaterialMap& map) = 0;
  virtual void setBump(const OdGiMaterialMap& map) = 0;
  virtual void setRefraction(double index, const OdGiMaterialMap& map) = 0;
  virtual void setTranslucence(double value) = 0;
  virtual void setSelfIllumination(double value) = 0;
  virtual void setReflectivity(double value) = 0;
  virtual void setMode(OdInt32 mode) = 0;
  virtual void setChannelFlags(OdInt32 flags) = 0;
  virtual void setIlluminationModel(OdInt32 model) = 0;
  virtual void setColorBleedScale(double scale) = 0;
  virtual void setIndirectBumpScale(double scale) = 0;
  virtual void setReflectanceScale(double scale) = 0;
  virtual void setTransmittanceScale(double scale) = 0;
  virtual void setTwoSided(bool twoSided) = 0;
  virtual void setLuminanceMode(OdInt32 mode) = 0;
  virtual void setLuminance(double value) = 0;
  virtual void setNormalMap(const OdGiMaterialMap& map, OdInt32 method, double strength) = 0;
  virtual void setGlobalIllumination(OdInt32 mode) = 0;
  virtual void setFinalGather(OdInt32 mode) = 0;
};
typedef OdSmartPtr<OdGiMaterialTraits> OdGiMaterialTraitsPtr;
