// GsDIBSection: a device-independent bitmap section selected into a memory context of its own:
// the surface an off-screen GDI device draws into. The bits are the section's, bottom-up rows.
#pragma once
#include "platform/gdi/gdi.h"
#include "runtime/OdArray.h"

class GsDIBSection
{
public:
  GsDIBSection() = default;
  virtual ~GsDIBSection();
  GsDIBSection(const GsDIBSection&) = delete;
  GsDIBSection& operator=(const GsDIBSection&) = delete;

  // A section of the size and depth, kept when one of them exists already. OdError eInvalidInput
  // for a size that is not positive or a depth other than 1, 2, 4, 8, 16, 24 and 32 (the section
  // before stays); eExtendedError when the section cannot be made (there is none then).
  void createBitmap(int width, int height, int bitsPerPixel);
  void deleteBitmap();
  // The palette's entries become the colour table (blue, green, red, flags a entry), which the
  // section (and every later one) takes when it has fewer than 16 bits a pixel.
  void setPalette(OdGdi::HPALETTE palette);

  OdGdi::HDC dc() const { return m_hDC; }
  OdGdi::HBITMAP bitmap() const { return m_hBitmap; }
  void* bits() const { return m_pBits; }
  const OdArray<OdUInt8>& colorTable() const { return m_colorTable; }
  // The section's BITMAP (zeros without one).
  OdGdi::BITMAP info() const;

private:
  void giveColorTable();

  void* m_pBits = nullptr;
  OdGdi::HBITMAP m_hBitmap = nullptr;
  OdGdi::HGDIOBJ m_hOldBitmap = nullptr;
  OdGdi::HDC m_hDC = nullptr;
  OdGdi::HPALETTE m_hPalette = nullptr;
  OdArray<OdUInt8> m_colorTable;
};
