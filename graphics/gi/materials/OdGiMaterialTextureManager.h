// OdGiMaterialTextureManager: a cache of texture data keyed by material texture definitions, so
// that texture entries showing the same image file or procedural texture share one set of
// pixels. Keys compare by the textures' own equality; file names become image file textures. In
// mode 0 only image file textures are keys (maps by their file name), in mode 1 every texture
// (maps by their texture object), in mode 2 nothing is found or stored. A host may install a
// loader hook that makes data for textures the cache does not hold.
#pragma once
#include "graphics/gi/OdGiMaterialMap.h"
#include "graphics/gi/materials/OdGiMaterialTextureData.h"
#include "runtime/gi/OdGiMaterialTexture.h"

class OdGiContext;
class OdGiMaterialTextureEntry;
class OdRxClass;

class OdGiMaterialTextureManager : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiMaterialTextureManager);
  enum CachingMode { kImageFilesOnly = 0, kAllTextures = 1, kNoCaching = 2 };
  class Loader : public OdRxObject
  {
  public:
    virtual bool canLoad(OdGiMaterialTexturePtr texture) = 0;
    virtual OdGiMaterialTextureDataPtr loadTextureData(OdGiMaterialTextureData::DeviceData deviceData,
                                                       OdRxClass* dataClass, OdGiContext* context,
                                                       OdGiMaterialTextureEntry* entry,
                                                       OdGiMaterialTexturePtr texture) = 0;
  };
  typedef OdSmartPtr<Loader> LoaderPtr;

  virtual void setCachingMode(OdInt32 mode) = 0;
  virtual OdInt32 cachingMode() const = 0;
  virtual void setLoader(Loader* loader) = 0;
  virtual LoaderPtr loader() const = 0;
  virtual OdRxObjectPtr findByFileName(const OdString& fileName) const = 0;
  virtual OdRxObjectPtr findByTexture(OdGiMaterialTexturePtr texture) const = 0;
  virtual OdRxObjectPtr findByMaterialMap(const OdGiMaterialMap& map) const = 0;
  // Found, or made by the loader hook (and stored); null otherwise.
  virtual OdRxObjectPtr loadByFileName(OdGiMaterialTextureData::DeviceData deviceData, OdRxClass* dataClass,
                                       OdGiContext* context, OdGiMaterialTextureEntry* entry,
                                       const OdString& fileName) = 0;
  virtual OdRxObjectPtr loadByTexture(OdGiMaterialTextureData::DeviceData deviceData, OdRxClass* dataClass,
                                      OdGiContext* context, OdGiMaterialTextureEntry* entry,
                                      OdGiMaterialTexturePtr texture) = 0;
  virtual OdRxObjectPtr loadByMaterialMap(OdGiMaterialTextureData::DeviceData deviceData, OdRxClass* dataClass,
                                          OdGiContext* context, OdGiMaterialTextureEntry* entry,
                                          const OdGiMaterialMap& map) = 0;
  virtual void storeByFileName(const OdString& fileName, OdRxObject* data) = 0;
  virtual void storeByTexture(OdGiMaterialTexturePtr texture, OdRxObject* data) = 0;
  virtual void storeByMaterialMap(const OdGiMaterialMap& map, OdRxObject* data) = 0;
  // By identity of the object.
  virtual bool containsData(const OdRxObject* data) const = 0;
  virtual void removeData(const OdRxObject* data) = 0;
  virtual void clear() = 0;
};
typedef OdSmartPtr<OdGiMaterialTextureManager> OdGiMaterialTextureManagerPtr;
