// OdGiRenderEnvironmentTraits: what a render environment writes when it is asked for its
// attributes: its fog settings and the texture of its environment image (or none).
#pragma once
#include "runtime/gi/OdGiDrawableTraits.h"

class OdGiMaterialTexture;

class OdGiRenderEnvironmentTraits : public OdGiDrawableTraits
{
public:
  KIT_RX_DECLARE(OdGiRenderEnvironmentTraits);
  virtual void setFogEnabled(bool enabled) = 0;
  virtual bool fogEnabled() const = 0;
  virtual void setFogBackgroundEnabled(bool enabled) = 0;
  virtual bool fogBackgroundEnabled() const = 0;
  // The packed colour value.
  virtual void setFogColor(OdUInt32 color) = 0;
  virtual OdUInt32 fogColor() const = 0;
  // Distances and densities are percentages.
  virtual void setNearDistance(double percent) = 0;
  virtual double nearDistance() const = 0;
  virtual void setFarDistance(double percent) = 0;
  virtual double farDistance() const = 0;
  virtual void setNearFogDensity(double percent) = 0;
  virtual double nearFogDensity() const = 0;
  virtual void setFarFogDensity(double percent) = 0;
  virtual double farFogDensity() const = 0;
  // Null for no environment image.
  virtual void setEnvironmentMap(const OdGiMaterialTexture* texture) = 0;
  // The held texture without a new reference, or null.
  virtual const OdGiMaterialTexture* environmentMap() const = 0;
};
typedef OdSmartPtr<OdGiRenderEnvironmentTraits> OdGiRenderEnvironmentTraitsPtr;
