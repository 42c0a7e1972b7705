// OdGiMaterialTexture: a texture a material map may hold instead of an image file, and
// OdGiProceduralTexture, the textures the material computes (wood, marble, generic).
#pragma once
#include "runtime/OdRxObject.h"

class OdGiMaterialTexture : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiMaterialTexture);
  // The same texture data as other (false for another class).
  virtual bool equals(const OdGiMaterialTexture* other) const = 0;
};
typedef OdSmartPtr<OdGiMaterialTexture> OdGiMaterialTexturePtr;

class OdGiProceduralTexture : public OdGiMaterialTexture
{
public:
  KIT_RX_DECLARE(OdGiProceduralTexture);
  // The filed type numbers.
  enum Type { kWood = 0, kMarble = 1, kGeneric = 2 };
  virtual Type type() const = 0;
};
typedef OdSmartPtr<OdGiProceduralTexture> OdGiProceduralTexturePtr;
