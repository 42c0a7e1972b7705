// The window device base: context, window, resolution and palette.
#include "graphics/devices/bitmap/ExGsWin32Device.h"
#include <cstdint>
#include <vector>

namespace
{
// The handle passes through an integer of pointer size, and unboxHandle takes the same steps
// backwards, so a handle read from a property can be set again unchanged.
OdRxObjectPtr boxHandle(const void* handle) { return odBoxInt64(OdInt64(reinterpret_cast<std::intptr_t>(handle))); }

template <class Handle>
Handle unboxHandle(const OdRxObject* value)
{
  return reinterpret_cast<Handle>(std::intptr_t(odUnboxInt64(value)));
}
}  // namespace

// Derived parts are already destroyed here, so only this class's clean-up can run. A context that
// a derived class took must be released in that class's own destructor.
ExGsWin32Device::~ExGsWin32Device() { ExGsWin32Device::deleteContext(); }

OdRxDictionary* ExGsWin32Device::propertyDescriptors() const
{
  static OdRxDictionaryPtr s_table;
  return tableOf(s_table);
}

void ExGsWin32Device::fillPropertyDescriptors(OdRxDictionary* table) const
{
  OdCommonDeviceProps::fillPropertyDescriptors(table);
  typedef ExGsWin32Device D;
  odAddPropDesc<D>(table, u"WindowHDC", [](const D& d) { return boxHandle(d.windowHDC()); },
                   [](D& d, const OdRxObject* v) { d.setWindowHDC(unboxHandle<OdGdi::HDC>(v)); });
  odAddPropDesc<D>(table, u"WindowHWND", [](const D& d) { return boxHandle(d.windowHWND()); },
                   [](D& d, const OdRxObject* v) { d.setWindowHWND(unboxHandle<OdGdi::HWND>(v)); });
  // The resolution cannot be set: the value is read and dropped.
  odAddPropDesc<D>(table, u"DPI", [](const D& d) { return odBoxInt32(d.dpi()); },
                   [](D&, const OdRxObject* v) { odUnboxInt32(v); });
}

void ExGsWin32Device::setWindowHDC(OdGdi::HDC dc)
{
  // The handle is stored before the hook runs, so an override already sees the new context.
  m_hDC = dc;
  onWindowHDCChanged();
}

int ExGsWin32Device::dcColorDepth() const { return OdGdi::GetDeviceCaps(m_hDC, OdGdi::BITSPIXEL); }

int ExGsWin32Device::dpi() const
{
  const auto of = [](OdGdi::HDC dc) {
    const int x = OdGdi::GetDeviceCaps(dc, OdGdi::LOGPIXELSX), y = OdGdi::GetDeviceCaps(dc, OdGdi::LOGPIXELSY);
    return x < y ? x : y;
  };
  // A context given by the host wins over the window.
  if (m_hDC) return of(m_hDC);
  if (m_hWnd) {
    // The window's context is borrowed just for the query and is not kept in m_hDC.
    OdGdi::HDC dc = OdGdi::GetDC(m_hWnd);
    const int answer = of(dc);
    OdGdi::ReleaseDC(m_hWnd, dc);
    return answer;
  }
  return 1;
}

void ExGsWin32Device::deleteContext()
{
  // The old palette goes back into the context before the made one is deleted, since a palette in
  // use must not be deleted. Both handles are cleared, so a second call does nothing.
  if (m_hOldPalette) {
    OdGdi::SelectPalette(m_hDC, m_hOldPalette, 0);
    m_hOldPalette = nullptr;
  }
  if (m_hPalette) {
    OdGdi::DeleteObject(m_hPalette);
    m_hPalette = nullptr;
  }
}

void ExGsWin32Device::createPalette(const OdArray<OdUInt32>& logical)
{
  if (!m_bPaletteNeeded) return;
  // The clamp keeps the shift valid and the table between 1 and 65536 entries: depth 8 gives 256,
  // and depth 24 counts as 16.
  const int depth = m_colorDepth < 0 ? 0 : (m_colorDepth > 16 ? 16 : m_colorDepth);
  const unsigned n = 1u << depth;
  // Entries beyond the end of the logical palette stay zero.
  std::vector<OdGdi::PALETTEENTRY> entries(n);
  for (unsigned i = 0; i < n && i < logical.size(); ++i) {
    const OdUInt32 c = logical[i];
    entries[i].peRed = OdUInt8(c);
    entries[i].peGreen = OdUInt8(c >> 8);
    entries[i].peBlue = OdUInt8(c >> 16);
    entries[i].peFlags = OdUInt8(c >> 24);
  }
  if (m_hPalette) OdGdi::DeleteObject(m_hPalette);
  m_hPalette = OdGdi::CreatePalette(entries.data(), n);
}
