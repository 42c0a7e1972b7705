#include "export/pdf/PdfFontOptimizer.h"

#include "export/pdf/PdfFonts.h"

namespace RI_ZAZ {

PDFFontOptimizer::Entry* PDFFontOptimizer::addFontEntry(PDFFont* font)
{
  font->addRef();
  m_entries.append(Entry{font, 0xFFFF, 0});
  m_usedCodes.emplace_back(65536, false);
  return &m_entries.last();
}

PDFFontOptimizer::Entry* PDFFontOptimizer::findFontEntry(PDFFont* font)
{
  for (OdUInt32 i = 0; i < m_entries.length(); ++i)
    if (m_entries[i].font == font) return &m_entries[i];
  return nullptr;
}

PDFFontOptimizer::~PDFFontOptimizer() { clear(); }

void PDFFontOptimizer::clear()
{
  for (OdUInt32 i = 0; i < m_entries.length(); ++i) m_entries[i].font->release();
  m_entries.clear();
  m_usedCodes.clear();
}

void PDFFontOptimizer::registerCodes(PDFFont* font, const OdArray<OdUInt16>& codes)
{
  if (codes.isEmpty() || !font) return;
  Entry* entry = findFontEntry(font);
  if (!entry) entry = addFontEntry(font);
  std::vector<bool>& used = m_usedCodes[size_t(entry - m_entries.getPtr())];
  for (OdUInt32 i = 0; i < codes.length(); ++i) {
    used[codes[i]] = true;
    if (codes[i] < entry->firstCode) entry->firstCode = codes[i];
    if (codes[i] > entry->lastCode) entry->lastCode = codes[i];
  }
}

void PDFFontOptimizer::finish()
{
  for (OdUInt32 i = 0; i < m_entries.length(); ++i) {
    m_entries[i].font->trimToUsedRange(m_entries[i].firstCode, m_entries[i].lastCode);
    m_entries[i].font->embedSubset(m_usedCodes[i]);
  }
}

}  // namespace RI_ZAZ
