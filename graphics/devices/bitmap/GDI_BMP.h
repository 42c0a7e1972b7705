// GDI_BMP: a picture over a device-independent bitmap section selected into a memory device
// context of the platform's graphics layer, for objects that paint themselves into a device
// context (OLE documents); and the drawing of such an object as a raster image through a view.
#pragma once
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "platform/gdi/gdi.h"
#include "runtime/raster/OdGiRasterImage.h"

class OdGsBaseVectorizeView;

class GDI_BMP : public OdGiRasterImage
{
public:
  GDI_BMP() = default;
  ~GDI_BMP() override;
  GDI_BMP(const GDI_BMP&) = delete;
  GDI_BMP& operator=(const GDI_BMP&) = delete;

  // A new 24-bit bottom-up section of width x height pixels in a new memory context, replacing
  // what was there; false when the context or the section cannot be made (the pixels are 0).
  bool create(int width, int height);
  OdGdi::HDC deviceContext() const { return m_dc; }

  OdUInt32 pixelWidth() const override { return OdUInt32(m_header.biWidth); }
  OdUInt32 pixelHeight() const override { return OdUInt32(m_header.biHeight); }
  OdUInt32 colorDepth() const override { return m_header.biBitCount; }
  OdUInt32 numColors() const override { return 0; }
  OdUInt32 color(OdUInt32) const override { return 0; }
  OdUInt32 paletteDataSize() const override { return 0; }
  void paletteData(OdUInt8*) const override {}
  void scanLines(OdUInt8* bytes, OdUInt32 firstRow, OdUInt32 numRows = 1) const override;
  const OdUInt8* scanLinesAddress() const override { return static_cast<const OdUInt8*>(m_bits); }
  PixelFormatInfo pixelFormat() const override;
  OdUInt32 scanLinesAlignment() const override { return 4; }
  int imageSource() const override { return 1; }

private:
  void destroy();

  OdGdi::HDC m_dc = nullptr;
  OdGdi::BITMAPINFOHEADER m_header;
  OdGdi::HBITMAP m_bitmap = nullptr;
  void* m_bits = nullptr;
};

// Draws an object that paints itself into a device context (an OdGiSelfGdiDrawable; anything
// else draws nothing) over the parallelogram origin, origin + u, origin + v (model
// coordinates): the part of it inside the view's field and device rectangle is painted into a
// bitmap laid along u and v at the view's device resolution (at most 2048 pixels a side) and
// drawn as a raster image through the view's own geometry, so that it is clipped, cached and
// output like any image; pixelsPerDeviceUnit gives a finer picture than the device's pixels. Nothing is drawn when that part is empty or the bitmap cannot be made.
// While the view only measures, the whole parallelogram is given as an image of one pixel, not
// painted.
void odGsDrawOwnerDrawnAsImage(OdGsBaseVectorizeView& view, const OdGePoint3d& origin, const OdGeVector3d& u,
                               const OdGeVector3d& v, const OdRxObject* drawable, double pixelsPerDeviceUnit = 1.0);
