// The drawing context of a PDF export, which measures each text once. A page measures a text
// more than once: the fit of a layout to its sheet and the clippers of the page's drawing (and
// every viewport that shows it) each ask for its box, and each answer runs the text's glyphs.
// Here the box of a text is kept, and a text of the same characters, flags and style is
// answered from it. A text of a stroke font is composed from the boxes of its glyphs, each
// measured once per style, so that a drawing of many different texts (numbered labels) runs
// each glyph once rather than once per text.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "geometry/OdGePoint3d.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"

// The boxes of the texts measured so far, shared by the contexts of one export's layouts.
class PdfTextMeasures
{
public:
  struct Box
  {
    OdGePoint3d minPoint, maxPoint, end;
  };
  // The box kept for the key, or null.
  const Box* find(const std::u16string& key) const;
  void keep(const std::u16string& key, const Box& box) { m_boxes.emplace(key, box); }
  // The number of a style's description (the same description has the same number).
  OdUInt32 styleNumber(const std::u16string& description);
  // One glyph's box (drawn: it sent any geometry) and its pen step; composes: a text of it
  // measures as its glyphs' boxes put together.
  struct Glyph
  {
    bool drawn = false;
    bool composes = false;
    OdGePoint3d minPoint, maxPoint, end;
  };
  const Glyph* findGlyph(const std::u16string& key) const;
  void keepGlyph(const std::u16string& key, const Glyph& glyph) { m_glyphs.emplace(key, glyph); }

private:
  std::unordered_map<std::u16string, OdUInt32> m_styles;
  std::unordered_map<std::u16string, Box> m_boxes;
  std::unordered_map<std::u16string, Glyph> m_glyphs;
};

class PdfExportContext : public OdGiContextForDbDatabase
{
public:
  void setMeasures(const std::shared_ptr<PdfTextMeasures>& measures) { m_measures = measures; }
  void textExtents(const OdGiTextStyle& style, const OdChar* msg, OdInt32 length, OdUInt32 textFlags,
                   OdGePoint3d& minPoint, OdGePoint3d& maxPoint, OdGePoint3d* endPosition) const override;

private:
  // The box of a text composed from its glyphs' boxes; false when the text is not one that can be.
  bool composedExtents(const OdGiTextStyle& style, OdUInt32 styleNumber, const OdChar* msg, size_t count,
                       OdUInt32 textFlags, PdfTextMeasures::Box& box) const;
  // The box and end of the characters drawn as one text (drawn: anything was sent).
  PdfTextMeasures::Glyph measureGlyphs(const OdGiTextStyle& unmirrored, const OdChar* msg, OdInt32 count,
                                       OdUInt32 textFlags) const;

  std::shared_ptr<PdfTextMeasures> m_measures;
};
