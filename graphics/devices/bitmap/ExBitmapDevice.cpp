// The off-screen bitmap device and its properties.
#include "graphics/devices/bitmap/ExBitmapDevice.h"
#include "runtime/raster/OdRasterConvertPE.h"

ExBitmapDevice::~ExBitmapDevice() = default;

OdRxClass* ExBitmapDevice::isA() const { return OdGsBitmapVectorizeDevice::isA(); }

OdRxObject* ExBitmapDevice::queryProtocol(const OdRxClass* cls) const
{
  if (OdRxObject* face = dictionaryFace(cls)) return face;
  return OdGsBitmapVectorizeDevice::queryProtocol(cls);
}

OdSmartPtr<OdRxDictionary> ExBitmapDevice::properties()
{
  return OdSmartPtr<OdRxDictionary>(static_cast<OdRxDictionary*>(this));
}

OdRxDictionary* ExBitmapDevice::propertyDescriptors() const
{
  static OdRxDictionaryPtr s_table;
  return tableOf(s_table);
}

OdGiRasterImagePtr ExBitmapDevice::rasterImage() const
{
  const OdGiRasterImage* frame = this;
  if (m_bitsPerPixel >= 24) return OdGiRasterImagePtr(frame);
  return odConvertRasterImage(frame, nullptr);
}

void ExBitmapDevice::fillPropertyDescriptors(OdRxDictionary* table) const
{
  OdCommonDeviceProps::fillPropertyDescriptors(table);
  typedef ExBitmapDevice D;
  // The picture cannot be replaced: a value that is an image changes nothing.
  odAddPropDesc<D>(table, u"RasterImage", [](const D& d) { return OdRxObjectPtr(d.rasterImage().get()); },
                   [](D&, const OdRxObject* v) {
                     if (OdGiRasterImage::castFrom(v).isNull())
                       throw OdError_NotThatKindOfClass(v ? v->isA() : nullptr, OdGiRasterImage::desc());
                   });
  odAddPropDesc<D>(table, u"BitPerPixel", [](const D& d) { return odBoxInt32(OdInt32(d.bitsPerPixel())); },
                   [](D& d, const OdRxObject* v) { d.setBitsPerPixel(OdUInt32(odUnboxInt32(v))); });
  odAddPropDesc<D>(table, u"EnableSoftwareHLR", [](const D& d) { return odBoxBool(d.softwareHLR()); },
                   [](D& d, const OdRxObject* v) { d.setSoftwareHLR(odUnboxBool(v)); });
}
