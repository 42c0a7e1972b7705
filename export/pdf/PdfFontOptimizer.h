// The smallest and largest code shown with each TrueType font of a PDF document, and the set of
// the codes, for cutting the embedded fonts to what the pages show.
#pragma once
#include <vector>

#include "runtime/OdArray.h"

namespace RI_ZAZ {

class PDFFont;

// The smallest and largest code shown with each TrueType font over all pages, and the set of the
// codes; finish asks every font to cut its tables to that range and to embed only the glyphs of
// those codes.
class PDFFontOptimizer
{
public:
  struct Entry
  {
    PDFFont* font;  // one reference held
    OdUInt16 firstCode;
    OdUInt16 lastCode;
  };
  PDFFontOptimizer() = default;
  PDFFontOptimizer(const PDFFontOptimizer&) = delete;
  PDFFontOptimizer& operator=(const PDFFontOptimizer&) = delete;
  virtual Entry* addFontEntry(PDFFont* font);
  virtual Entry* findFontEntry(PDFFont* font);
  virtual ~PDFFontOptimizer();
  virtual void finish();
  void registerCodes(PDFFont* font, const OdArray<OdUInt16>& codes);
  void clear();
  OdUInt32 entryCount() const { return m_entries.length(); }
  const Entry& entryAt(OdUInt32 index) const { return m_entries[index]; }

private:
  OdArray<Entry> m_entries;
  std::vector<std::vector<bool>> m_usedCodes;  // one per entry, 65536 flags
};

}  // namespace RI_ZAZ
