// OdGiRenderSettingsTraits: what a render-settings set writes when it is asked for its
// attributes: its four render flags, the never-filed flag and the drawing's scale to metres.
#pragma once
#include "runtime/gi/OdGiDrawableTraits.h"

class OdGiRenderSettingsTraits : public OdGiDrawableTraits
{
public:
  KIT_RX_DECLARE(OdGiRenderSettingsTraits);
  virtual void setMaterialEnabled(bool enabled) = 0;
  virtual bool materialEnabled() const = 0;
  virtual void setTextureSampling(bool enabled) = 0;
  virtual bool textureSampling() const = 0;
  virtual void setBackFacesEnabled(bool enabled) = 0;
  virtual bool backFacesEnabled() const = 0;
  virtual void setShadowsEnabled(bool enabled) = 0;
  virtual bool shadowsEnabled() const = 0;
  virtual void setExtraFlag(bool on) = 0;
  virtual bool extraFlag() const = 0;
  // Metres per drawing unit.
  virtual void setModelScaleFactor(double factor) = 0;
  virtual double modelScaleFactor() const = 0;
};
typedef OdSmartPtr<OdGiRenderSettingsTraits> OdGiRenderSettingsTraitsPtr;
