// ExBitmapDevice: the off-screen device of the bitmap module. It renders its views into its
// 24-bit frame and offers the picture through its properties: "RasterImage" (the frame itself
// at 24 bits a pixel or more, else a converted copy), "BitPerPixel" (the depth of that picture;
// rendering is always 24-bit) and "EnableSoftwareHLR", after the five common ones.
#pragma once
#include "graphics/devices/bitmap/OdCommonDeviceProps.h"
#include "graphics/devices/bitmap/OdGsBitmapVectorizeDevice.h"

class ExBitmapDevice : public OdGsBitmapVectorizeDevice, public OdCommonDeviceProps
{
public:
  ExBitmapDevice() = default;
  ~ExBitmapDevice() override;

  // One count for every face: OdRxObjectImpl supplies it.
  void addRef() override = 0;
  void release() override = 0;
  OdInt32 numRefs() const override = 0;
  OdRxClass* isA() const override;
  OdRxObject* queryProtocol(const OdRxClass* cls) const override;

  // The device itself as its property dictionary.
  OdSmartPtr<OdRxDictionary> properties() override;
  OdRxDictionary* propertyDescriptors() const override;
  void fillPropertyDescriptors(OdRxDictionary* table) const override;

  // The picture: the frame itself (reference added) at 24 bits or more; at 1, 4 or 8 bits a new
  // image through the logical palette (OdError eInvalidInput without one), at 16 bits a new
  // image of 5 bits a channel; other depths through the kit's raster conversion (its error when
  // there is none). A new image is made at every call.
  OdGiRasterImagePtr rasterImage() const;
  OdUInt32 bitsPerPixel() const { return m_bitsPerPixel; }
  void setBitsPerPixel(OdUInt32 bits) { m_bitsPerPixel = bits; }

private:
  OdUInt32 m_bitsPerPixel = 24;
};
