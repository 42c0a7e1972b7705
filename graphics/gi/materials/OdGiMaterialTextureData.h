// OdGiMaterialTextureData: the pixels of a material texture once it has been made (from an image
// file, a procedural texture or a dither pattern), one 32-bit value per pixel (blue in bits 0-7,
// green 8-15, red 16-23, alpha 24-31), rows one after the other without padding. A device may
// register a class of its own that keeps them where it wants; OdGiDefaultMaterialTextureDataImpl
// keeps them in memory. OdGiMaterialTextureLoadPE is the protocol extension a host attaches to
// the texture entry class to take part in loading image files; OdGiMaterialTextureLoaderExt is
// a registered class with no operations here.
#pragma once
#include "runtime/OdArray.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdGiMaterialTextureData : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiMaterialTextureData);
  // Pixels of a producer: width x height values in the order above.
  struct ImageDesc
  {
    const OdUInt32* pixels = nullptr;
    OdUInt32 width = 0;
    OdUInt32 height = 0;
  };
  // What a device passes down to its texture data, unchanged on the way.
  struct DeviceData
  {
    OdUInt32 word0 = 0;
    OdUInt32 word1 = 0;
    OdRxObjectPtr object;
  };
  virtual void setTextureData(DeviceData deviceData, const ImageDesc& image) = 0;
  // The pixels (the array is emptied first), the width and the height.
  virtual void textureData(OdArray<OdUInt32>& pixels, OdUInt32& width, OdUInt32& height) const = 0;
  virtual bool haveData() const = 0;
};
typedef OdSmartPtr<OdGiMaterialTextureData> OdGiMaterialTextureDataPtr;

class OdGiDefaultMaterialTextureDataImpl : public OdGiMaterialTextureData
{
public:
  KIT_RX_DECLARE(OdGiDefaultMaterialTextureDataImpl);
  // Copies width x height pixels of the descriptor; the device data is not used.
  void setTextureData(DeviceData deviceData, const ImageDesc& image) override;
  void textureData(OdArray<OdUInt32>& pixels, OdUInt32& width, OdUInt32& height) const override;
  bool haveData() const override { return !m_pixels.isEmpty(); }

private:
  OdArray<OdUInt32> m_pixels;
  OdUInt32 m_width = 0;
};

class OdGiMaterialTextureLoadPE : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiMaterialTextureLoadPE);
  // Before the file is opened: the entry loads whatever name is left in fileName.
  virtual void startTextureLoading(OdString& fileName, OdRxObject* database) = 0;
  virtual void textureLoaded(OdString& fileName, OdRxObject* database) = 0;
  virtual void textureLoadingFailed(OdString& fileName, OdRxObject* database) = 0;
};
typedef OdSmartPtr<OdGiMaterialTextureLoadPE> OdGiMaterialTextureLoadPEPtr;

class OdGiMaterialTextureLoaderExt : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiMaterialTextureLoaderExt);
};
