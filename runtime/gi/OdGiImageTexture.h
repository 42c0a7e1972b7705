// OdGiImageTexture: the textures a material or an environment takes from an image.
#pragma once
#include "runtime/gi/OdGiMaterialTexture.h"

class OdGiImageTexture : public OdGiMaterialTexture
{
public:
  KIT_RX_DECLARE(OdGiImageTexture);
};
typedef OdSmartPtr<OdGiImageTexture> OdGiImageTexturePtr;
