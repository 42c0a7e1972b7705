// OdGiMaterialTextureEntry: the loaded form of one material texture: the texture data holding
// its pixels, made from an image file (found through the graphics context's picture loader and
// converted to texture pixels), a procedural texture (wood, marble, or a generic one a plugged-in
// generator makes) at the entry's procedural size and scale, or an 8 x 8 dither pattern of a
// coverage. A texture cache, when given, shares texture data between entries; a host may attach
// an OdGiMaterialTextureLoadPE to this class to take part in loading files.
#pragma once
#include "graphics/gi/OdGiMaterialMap.h"
#include "graphics/gi/materials/OdGiMaterialTextureManager.h"

class OdGiContext;

class OdGiMaterialTextureEntry : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiMaterialTextureEntry);
  typedef OdGiMaterialTextureData::DeviceData DeviceData;

  virtual OdGiMaterialTextureDataPtr textureData() const = 0;
  virtual bool isTextureLoaded() const = 0;
  virtual OdUInt32 proceduralWidth() const = 0;
  virtual void setProceduralWidth(OdUInt32 width) = 0;
  virtual OdUInt32 proceduralHeight() const = 0;
  virtual void setProceduralHeight(OdUInt32 height) = 0;
  virtual void setProceduralSize(OdUInt32 width, OdUInt32 height) = 0;
  virtual double proceduralScale() const = 0;
  virtual void setProceduralScale(double scale) = 0;
  // Each load makes new texture data through dataClass (OdError 63 for an object of another
  // kind) and answers isTextureLoaded; false when the class makes nothing.
  virtual bool loadDitherTexture(DeviceData deviceData, OdRxClass* dataClass, OdGiContext* context,
                                 double coverage) = 0;
  virtual bool loadFileTexture(DeviceData deviceData, OdRxClass* dataClass, OdGiContext* context,
                               const OdString& fileName, OdGiMaterialTextureManager* cache) = 0;
  virtual bool loadTexture(DeviceData deviceData, OdRxClass* dataClass, OdGiContext* context,
                           OdGiMaterialTexturePtr texture, OdGiMaterialTextureManager* cache) = 0;
  virtual bool loadMaterialMap(DeviceData deviceData, OdRxClass* dataClass, OdGiContext* context,
                               const OdGiMaterialMap& map, OdGiMaterialTextureManager* cache) = 0;
  virtual void setTextureData(OdGiMaterialTextureData* data) = 0;
};
typedef OdSmartPtr<OdGiMaterialTextureEntry> OdGiMaterialTextureEntryPtr;

// The dither pattern of a level 0-99 (clamped): byte r is row r, bit k column k.
const OdUInt8* odGiDitherPattern(int level);
// The level of a fraction: the fraction times 100, truncated toward zero.
int odGiDitherLevel(double fraction);
