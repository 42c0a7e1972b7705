// The off-screen GDI device's properties.
#include "graphics/devices/gdi/ExGsGDIBitmapVectorizeDevice.h"
#include "graphics/devices/bitmap/ExGsWin32Device.h"

// Publishes the device's properties through a table kept in a function-local static, so devices of
// this class share it. The window device's entries go in first, then three whose getters and
// setters work on the device passed to them.
OdRxDictionary* ExGsGDIBitmapVectorizeDevice::propertyDescriptors() const
{
  static OdRxDictionaryPtr s_table;
  return tableOf(s_table);
}

void ExGsGDIBitmapVectorizeDevice::fillPropertyDescriptors(OdRxDictionary* table) const
{
  ExGsWin32Device::fillPropertyDescriptors(table);
  typedef ExGsGDIBitmapVectorizeDevice D;
  // The picture cannot be replaced: a value that is an image changes nothing.
  odAddPropDesc<D>(
      table, u"RasterImage",
      [](const D& d) { return OdRxObjectPtr(static_cast<const OdGiRasterImage*>(&d)); },
      [](D&, const OdRxObject* v) {
        // A null value is refused too, so the error may carry a null class.
        if (OdGiRasterImage::castFrom(v).isNull())
          throw OdError_NotThatKindOfClass(v ? v->isA() : nullptr, OdGiRasterImage::desc());
      });
  // The getter reads the section, the setter the requested depth: a new value reads back only
  // after an update.
  odAddPropDesc<D>(
      table, u"BitPerPixel", [](const D& d) { return odBoxInt32(OdInt32(d.colorDepth())); },
      [](D& d, const OdRxObject* v) { d.setBitsPerPixel(odUnboxInt32(v)); });
  odAddPropDesc<D>(
      table, u"EnableSoftwareHLR", [](const D& d) { return odBoxBool(d.enableSoftwareHLR()); },
      [](D& d, const OdRxObject* v) { d.setEnableSoftwareHLR(odUnboxBool(v)); });
}
