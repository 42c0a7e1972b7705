// ExGsWin32Device: what the window devices share: the window's device context and window given
// by the host as properties ("WindowHDC", "WindowHWND"), the resolution of the context as a
// property ("DPI"), the colour depth of the context and a palette built from the logical
// palette (ExGsScreenDevice completes it for devices that draw into a window).
// Handles travel as 64-bit integer variants (the pointer size here); a setter accepts the
// boolean and the integer types.
#pragma once
#include "graphics/devices/bitmap/OdCommonDeviceProps.h"
#include "platform/gdi/gdi.h"
#include "runtime/OdArray.h"

class ExGsWin32Device : public OdCommonDeviceProps
{
public:
  ExGsWin32Device() = default;
  ~ExGsWin32Device() override;
  OdRxDictionary* propertyDescriptors() const override;
  // The common five, then "WindowHDC", "WindowHWND" and "DPI".
  void fillPropertyDescriptors(OdRxDictionary* table) const override;

  virtual void onWindowHDCChanged() {}
  virtual int dcColorDepth() const;
  virtual bool isScreenDevice() const { return true; }
  virtual void createContext() = 0;
  // Selects the replaced palette back and deletes the one this device made.
  virtual void deleteContext();
  // Builds a palette of 2^colour-depth entries from the logical palette (red in the low byte,
  // flags in the high byte) when one is needed.
  virtual void createPalette(const OdArray<OdUInt32>& logicalPalette);

  OdGdi::HDC windowHDC() const { return m_hDC; }
  void setWindowHDC(OdGdi::HDC dc);
  OdGdi::HWND windowHWND() const { return m_hWnd; }
  void setWindowHWND(OdGdi::HWND window) { m_hWnd = window; }
  // The smaller of the context's horizontal and vertical resolutions; with only a window, its
  // context's; 1 with neither.
  int dpi() const;
  OdGdi::HPALETTE palette() const { return m_hPalette; }
  int contextColorDepth() const { return m_colorDepth; }

protected:
  OdGdi::HDC m_hDC = nullptr;
  OdGdi::HWND m_hWnd = nullptr;
  OdGdi::HPALETTE m_hPalette = nullptr;
  OdGdi::HPALETTE m_hOldPalette = nullptr;
  int m_colorDepth = 24;
  bool m_bPaletteNeeded = false;
};
