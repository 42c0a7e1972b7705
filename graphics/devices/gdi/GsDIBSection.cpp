// The DIB section of the off-screen GDI device.
#include "graphics/devices/gdi/GsDIBSection.h"
#include <algorithm>
#include <iterator>
#include <vector>
#include "runtime/OdError.h"

// Keeps a bitmap section selected into a memory context that is made at the first createBitmap and
// lives until the destructor. createBitmap replaces the section when size or depth change, and
// setPalette stores the colour bytes. Both end in giveColorTable, so the two may be called in
// either order.
GsDIBSection::~GsDIBSection()
{
  if (m_hDC) {
    deleteBitmap();
    OdGdi::DeleteDC(m_hDC);
  }
}

OdGdi::BITMAP GsDIBSection::info() const
{
  OdGdi::BITMAP b;
  if (m_hBitmap) OdGdi::GetObject(m_hBitmap, int(sizeof(b)), &b);
  return b;
}

void GsDIBSection::createBitmap(int width, int height, int bitsPerPixel)
{
  const int depths[] = {1, 2, 4, 8, 16, 24, 32};
  if (width <= 0 || height <= 0 || std::find(std::begin(depths), std::end(depths), bitsPerPixel) == std::end(depths))
    throw OdError(eInvalidInput);
  if (!m_hDC) m_hDC = OdGdi::CreateCompatibleDC(nullptr);
  if (m_hBitmap) {
    const OdGdi::BITMAP b = info();
    // An equal request keeps the section, its pixels and the pointer to its bits.
    if (b.bmWidth == width && b.bmHeight == height && b.bmBitsPixel == bitsPerPixel) return;
    deleteBitmap();
  }
  OdGdi::BITMAPINFO header = odGdiRgbInfo(width, height);
  header.bmiHeader.biBitCount = OdUInt16(bitsPerPixel);
  m_hBitmap = OdGdi::CreateDIBSection(m_hDC, &header, bitsPerPixel < 16 ? OdGdi::DIB_PAL_COLORS : OdGdi::DIB_RGB_COLORS,
                                      &m_pBits, nullptr, 0);
  if (!m_hBitmap) {
    m_pBits = nullptr;
    throw OdError(eExtendedError);
  }
  // The bitmap put out is kept for deleteBitmap. The selection must come before the colour table,
  // which GDI sets on the section selected in the context.
  m_hOldBitmap = OdGdi::SelectObject(m_hDC, m_hBitmap);
  giveColorTable();
}

void GsDIBSection::giveColorTable()
{
  // Four bytes make an entry: 8 bytes give 2 entries, the second starting at byte 4.
  const unsigned entries = m_colorTable.size() / 4;
  std::vector<OdGdi::RGBQUAD> quads(entries);
  for (unsigned i = 0; i < entries; ++i) {
    const OdUInt8* e = m_colorTable.getPtr() + 4 * i;
    quads[i].rgbBlue = e[0], quads[i].rgbGreen = e[1], quads[i].rgbRed = e[2], quads[i].rgbReserved = e[3];
  }
  if (entries && m_hBitmap) OdGdi::SetDIBColorTable(m_hDC, 0, entries, quads.data());
}

void GsDIBSection::deleteBitmap()
{
  if (!m_hBitmap) return;
  // GDI does not delete a bitmap that is still selected, so the former one goes back first.
  if (m_hOldBitmap) OdGdi::SelectObject(m_hDC, m_hOldBitmap);
  m_hOldBitmap = nullptr;
  OdGdi::DeleteObject(m_hBitmap);
  m_hBitmap = nullptr;
  m_pBits = nullptr;
}

void GsDIBSection::setPalette(OdGdi::HPALETTE palette)
{
  m_hPalette = palette;
  std::uint16_t count = 0;
  // For a palette, GetObject gives the number of entries as a 16-bit value; a failure counts as an
  // empty palette.
  if (!OdGdi::GetObject(palette, int(sizeof(count)), &count)) count = 0;
  std::vector<OdGdi::PALETTEENTRY> entries(count);
  const unsigned got = count ? OdGdi::GetPaletteEntries(palette, 0, count, entries.data()) : 0;
  m_colorTable.clear();
  for (unsigned i = 0; i < got; ++i) {
    const OdUInt8 entry[4] = {entries[i].peBlue, entries[i].peGreen, entries[i].peRed, entries[i].peFlags};
    for (OdUInt8 b : entry) m_colorTable.append(b);
  }
  // With no entries, this leaves the section's present colours as they are.
  giveColorTable();
}
