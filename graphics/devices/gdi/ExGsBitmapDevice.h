// ExGsBitmapDevice: a GDI device that draws into a DIB section of its own instead of a window,
// and offers the section as a raster image. Its context is the section's memory context; each
// update draws, prepares and finishes in one pass (no partial updates). The image answers 24
// bits of blue, green and red whatever the section's depth, no resolution, and the colour table
// of the palette last given.
#pragma once
#include <algorithm>
#include <cstring>
#include "graphics/devices/gdi/GsDIBSection.h"
#include "runtime/OdError.h"
#include "runtime/raster/OdGiRasterImage.h"

template <class T>
class ExGsBitmapDevice : public OdGiRasterImage, public T
{
public:
  // One count for every face: OdRxObjectImpl supplies it.
  void addRef() override = 0;
  void release() override = 0;
  OdInt32 numRefs() const override = 0;
  OdRxClass* isA() const override { return T::isA(); }
  OdRxObject* queryProtocol(const OdRxClass* cls) const override
  {
    if (cls && cls == OdGiRasterImage::desc()) {
      const OdGiRasterImage* face = this;
      const_cast<OdGiRasterImage*>(face)->addRef();
      return const_cast<OdGiRasterImage*>(face);
    }
    return T::queryProtocol(cls);
  }

  // The section in the device's size and depth first (OdError eInvalidInput for an empty
  // device), then the update of the GDI device.
  void update(OdGsDeviceRect* updatedRect = nullptr) override
  {
    m_dibSection.createBitmap(this->deviceWidth(), this->deviceHeight(), this->m_colorDepth);
    T::update(updatedRect);
  }
  // y is kept growing downwards from the larger value.
  void onSize(const OdGsDeviceRect& rect) override
  {
    OdGsDeviceRect r = rect;
    if (r.m_max.y > r.m_min.y) std::swap(r.m_min.y, r.m_max.y);
    T::onSize(r);
  }
  bool supportPartialUpdate() const override { return false; }

  int dcColorDepth() const override { return this->m_colorDepth; }
  bool isScreenDevice() const override { return false; }
  void createContext() override
  {
    this->deleteContext();
    this->m_hDC = m_dibSection.dc();
    this->m_bPaletteNeeded = this->m_colorDepth < 16;
    createPalette(this->logicalPalette());
    this->createDrawingContext();
    this->m_bContextCreated = true;
  }
  void createPalette(const OdArray<OdUInt32>& logical) override
  {
    T::createPalette(logical);
    if (this->m_hPalette) m_dibSection.setPalette(this->m_hPalette);
  }

  OdUInt32 pixelWidth() const override { return OdUInt32(std::max(0, m_dibSection.info().bmWidth)); }
  OdUInt32 pixelHeight() const override { return OdUInt32(std::max(0, m_dibSection.info().bmHeight)); }
  Units defaultResolution(double& x, double& y) const override
  {
    x = y = 0.0;
    return kNone;
  }
  OdUInt32 colorDepth() const override { return m_dibSection.info().bmBitsPixel; }
  OdUInt32 numColors() const override { return paletteDataSize() / 4; }
  OdUInt32 color(OdUInt32 index) const override
  {
    const OdArray<OdUInt8>& table = m_dibSection.colorTable();
    if (OdUInt64(index) * 4 + 4 > table.size()) throw OdError(eInvalidIndex);
    const OdUInt8* e = table.getPtr() + index * 4;
    return (OdUInt32(e[3]) << 24) | (OdUInt32(e[0]) << 16) | (OdUInt32(e[1]) << 8) | e[2];
  }
  OdUInt32 paletteDataSize() const override { return m_dibSection.colorTable().size(); }
  void paletteData(OdUInt8* bytes) const override
  {
    const OdArray<OdUInt8>& table = m_dibSection.colorTable();
    if (!table.empty()) std::memcpy(bytes, table.getPtr(), table.size());
  }
  OdUInt32 scanLineSize() const override
  {
    const OdGdi::BITMAP b = m_dibSection.info();
    if (b.bmWidth <= 0) return 0;
    return ((OdUInt32((OdUInt64(b.bmWidth) * b.bmBitsPixel - 1) / 8 + 1)) + 3) & ~3u;
  }
  void scanLines(OdUInt8* bytes, OdUInt32 first, OdUInt32 count = 1) const override
  {
    const OdUInt8* bits = scanLinesAddress();
    const OdUInt32 h = pixelHeight(), s = scanLineSize();
    if (!bits || first >= h) return;
    count = std::min(count, h - first);
    std::memcpy(bytes, bits + OdUInt64(first) * s, OdUInt64(count) * s);
  }
  const OdUInt8* scanLinesAddress() const override { return static_cast<const OdUInt8*>(m_dibSection.bits()); }
  PixelFormatInfo pixelFormat() const override
  {
    PixelFormatInfo f;
    f.redOffset = 16, f.numRedBits = 8, f.greenOffset = 8, f.numGreenBits = 8;
    f.blueOffset = 0, f.numBlueBits = 8, f.bitsPerPixel = 24;
    return f;
  }
  OdUInt32 scanLinesAlignment() const override { return 4; }

  GsDIBSection& dibSection() { return m_dibSection; }

protected:
  GsDIBSection m_dibSection;
};
