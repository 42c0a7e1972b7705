// A PDF export's context: each text's box measured once.
#include "export/pdf/PdfTextMeasures.h"

#include <cstring>

#include "graphics/gi/OdGiTextStyle.h"

namespace
{
// Appends the value's bits as 16-bit units.
template <class T>
void appendBits(std::u16string& key, const T& value)
{
  char16_t units[(sizeof(T) + 1) / 2] = {};
  std::memcpy(units, &value, sizeof(T));
  key.append(units, sizeof(units) / sizeof(units[0]));
}

// Appends the text with its length first, so that no two texts run together alike.
void appendText(std::u16string& key, const OdString& text)
{
  const OdUInt32 length = OdUInt32(text.getLength());
  appendBits(key, length);
  key.append(text.c_str(), length);
}

// Everything of the style that its glyphs depend on.
std::u16string styleDescription(const OdGiTextStyle& style)
{
  std::u16string key;
  const OdTrueTypeFontDescriptor& font = style.ttfDescriptor();
  appendBits(key, font.flags());
  appendText(key, font.fileName());
  appendText(key, font.typeface());
  appendText(key, style.bigFontFileName());
  appendText(key, style.resolvedFontPath());
  appendText(key, style.resolvedBigFontPath());
  appendText(key, style.styleName());
  appendBits(key, style.getFont());
  appendBits(key, style.getBigFont());
  appendBits(key, style.textSize());
  appendBits(key, style.xScale());
  appendBits(key, style.obliquingAngle());
  appendBits(key, style.trackingPercent());
  appendBits(key, style.flags());
  appendBits(key, style.codePage());
  return key;
}
}  // namespace

const PdfTextMeasures::Box* PdfTextMeasures::find(const std::u16string& key) const
{
  const auto found = m_boxes.find(key);
  return found == m_boxes.end() ? nullptr : &found->second;
}

OdUInt32 PdfTextMeasures::styleNumber(const std::u16string& description)
{
  return m_styles.emplace(description, OdUInt32(m_styles.size())).first->second;
}

void PdfExportContext::textExtents(const OdGiTextStyle& style, const OdChar* msg, OdInt32 length,
                                   OdUInt32 textFlags, OdGePoint3d& minPoint, OdGePoint3d& maxPoint,
                                   OdGePoint3d* endPosition) const
{
  if (!m_measures || !msg) {
    OdGiContextForDbDatabase::textExtents(style, msg, length, textFlags, minPoint, maxPoint, endPosition);
    return;
  }
  // The style's number, the flags, the length as given and the characters it covers.
  std::u16string key;
  appendBits(key, m_measures->styleNumber(styleDescription(style)));
  appendBits(key, textFlags);
  appendBits(key, length);
  key.append(msg, length >= 0 ? size_t(length) : std::char_traits<char16_t>::length(msg));
  if (const PdfTextMeasures::Box* kept = m_measures->find(key)) {
    minPoint = kept->minPoint;
    maxPoint = kept->maxPoint;
    if (endPosition) *endPosition = kept->end;
    return;
  }
  PdfTextMeasures::Box box;
  OdGiContextForDbDatabase::textExtents(style, msg, length, textFlags, box.minPoint, box.maxPoint, &box.end);
  m_measures->keep(key, box);
  minPoint = box.minPoint;
  maxPoint = box.maxPoint;
  if (endPosition) *endPosition = box.end;
}
