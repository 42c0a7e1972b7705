// ExGsGDIBitmapVectorizeDevice: the off-screen device of the GDI module. It draws its views
// through GDI into its DIB section and offers the picture through "RasterImage" (the device's
// raster face; the live section), with "BitPerPixel" (the section's depth, 0 before the first
// update; setting it takes effect at the next update) and "EnableSoftwareHLR" after the window
// device base's properties. The layer's sections have 24 bits a pixel: another depth makes the
// next update fail with OdError eExtendedError.
#pragma once
#include "graphics/devices/gdi/ExGsBitmapDevice.h"
#include "graphics/devices/gdi/ExGsGDIVectorizeDevice.h"

class ExGsGDIBitmapVectorizeDevice : public ExGsBitmapDevice<ExGsGDIVectorizeDevice>
{
public:
  OdRxDictionary* propertyDescriptors() const override;
  void fillPropertyDescriptors(OdRxDictionary* table) const override;
  void setBitsPerPixel(int bits)
  {
    m_colorDepth = bits;
    m_bPaletteNeeded = bits < 16;
  }
};
