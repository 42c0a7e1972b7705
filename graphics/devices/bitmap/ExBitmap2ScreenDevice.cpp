// The bitmap-to-window device.
#include "graphics/devices/bitmap/ExBitmap2ScreenDevice.h"
#include <cstring>

ExBitmap2ScreenDevice::~ExBitmap2ScreenDevice() = default;

OdRxClass* ExBitmap2ScreenDevice::isA() const { return OdGsBitmapVectorizeDevice::isA(); }

OdRxObject* ExBitmap2ScreenDevice::queryProtocol(const OdRxClass* cls) const
{
  // The property dictionary face is tried first, and a class it does not answer for goes on to the
  // rasterising device.
  if (OdRxObject* face = dictionaryFace(cls)) return face;
  return OdGsBitmapVectorizeDevice::queryProtocol(cls);
}

OdSmartPtr<OdRxDictionary> ExBitmap2ScreenDevice::properties()
{
  // The dictionary is the device itself, so a value written through it changes the device at once.
  return OdSmartPtr<OdRxDictionary>(static_cast<OdRxDictionary*>(this));
}

OdRxDictionary* ExBitmap2ScreenDevice::propertyDescriptors() const
{
  // The table is static to this class. Sharing the base's static would give whichever property set
  // was filled in first.
  static OdRxDictionaryPtr s_table;
  return tableOf(s_table);
}

void ExBitmap2ScreenDevice::fillPropertyDescriptors(OdRxDictionary* table) const
{
  ExGsWin32Device::fillPropertyDescriptors(table);
  typedef ExBitmap2ScreenDevice D;
  odAddPropDesc<D>(
      table, u"EnableSoftwareHLR", [](const D& d) { return odBoxBool(d.softwareHLR()); },
      [](D& d, const OdRxObject* v) { d.setSoftwareHLR(odUnboxBool(v)); });
}

void ExBitmap2ScreenDevice::update(OdGsDeviceRect* updatedRect)
{
  // The frame must be finished before the copy, or the window would get the previous picture.
  OdGsBitmapVectorizeDevice::update(updatedRect);
  copyToWindow();
}

void ExBitmap2ScreenDevice::copyToWindow()
{
  if (!m_hDC || m_width <= 0 || m_height <= 0) return;
  const OdGdi::BITMAPINFO info = odGdiRgbInfo(m_width, m_height);
  void* bits = nullptr;
  OdGdi::HBITMAP section = OdGdi::CreateDIBSection(nullptr, &info, OdGdi::DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!section || !bits) {
    if (section) OdGdi::DeleteObject(section);
    return;
  }
  // The frame's rows go straight into the section's memory, with no conversion between the two.
  scanLines(static_cast<OdUInt8*>(bits), 0, OdUInt32(m_height));
  OdGdi::HDC memory = OdGdi::CreateCompatibleDC(m_hDC);
  OdGdi::HGDIOBJ previous = OdGdi::SelectObject(memory, section);
  OdGdi::BitBlt(m_hDC, 0, 0, m_width, m_height, memory, 0, 0, OdGdi::SRCCOPY);
  // The section has to leave the memory context first, since GDI does not delete a bitmap that is
  // still selected.
  OdGdi::SelectObject(memory, previous);
  OdGdi::DeleteDC(memory);
  OdGdi::DeleteObject(section);
}
