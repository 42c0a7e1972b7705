// A PDF export's context: each text's box measured once.
#include "export/pdf/PdfTextMeasures.h"

#include <cstring>
#include <vector>

#include "geometry/OdGeExtents3d.h"
#include "graphics/conveyor/nodes/OdGiExtAccum.h"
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

// Whether the text's box is the union of its glyphs' boxes, each moved by the pen steps of the
// glyphs before it: a stroke font without a big font, drawn left to right without underline or
// overline, and printable single-byte characters without "%" (no control codes, no shared
// state between characters).
bool composable(const OdGiTextStyle& style, const OdChar* msg, size_t count)
{
  if (count < 2 || !style.isShxFont() || style.isVertical() || style.isUnderlined() || style.isOverlined() ||
      !style.bigFontFileName().isEmpty())
    return false;
  for (size_t i = 0; i < count; ++i)
    if (msg[i] < 0x20 || msg[i] > 0x7e || msg[i] == '%') return false;
  return true;
}
}  // namespace

const PdfTextMeasures::Box* PdfTextMeasures::find(const std::u16string& key) const
{
  const auto found = m_boxes.find(key);
  return found == m_boxes.end() ? nullptr : &found->second;
}

const PdfTextMeasures::Glyph* PdfTextMeasures::findGlyph(const std::u16string& key) const
{
  const auto found = m_glyphs.find(key);
  return found == m_glyphs.end() ? nullptr : &found->second;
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
  const OdUInt32 styleNumber = m_measures->styleNumber(styleDescription(style));
  const size_t count = length >= 0 ? size_t(length) : std::char_traits<char16_t>::length(msg);
  std::u16string key;
  appendBits(key, styleNumber);
  appendBits(key, textFlags);
  appendBits(key, length);
  key.append(msg, count);
  if (const PdfTextMeasures::Box* kept = m_measures->find(key)) {
    minPoint = kept->minPoint;
    maxPoint = kept->maxPoint;
    if (endPosition) *endPosition = kept->end;
    return;
  }
  PdfTextMeasures::Box box;
  if (!composedExtents(style, styleNumber, msg, count, textFlags, box))
    OdGiContextForDbDatabase::textExtents(style, msg, length, textFlags, box.minPoint, box.maxPoint, &box.end);
  m_measures->keep(key, box);
  minPoint = box.minPoint;
  maxPoint = box.maxPoint;
  if (endPosition) *endPosition = box.end;
}

namespace
{
// The box of the glyphs, each moved by the pen steps of those before it, and the pen after
// them.
void compose(const PdfTextMeasures::Glyph* const* glyphs, size_t count, PdfTextMeasures::Box& box)
{
  OdGeExtents3d extents;
  OdGeVector3d pen;
  for (size_t i = 0; i < count; ++i) {
    if (glyphs[i]->drawn) {
      extents.addPoint(glyphs[i]->minPoint + pen);
      extents.addPoint(glyphs[i]->maxPoint + pen);
    }
    pen += glyphs[i]->end.asVector();
  }
  if (extents.isValidExtents()) {
    box.minPoint = extents.minPoint();
    box.maxPoint = extents.maxPoint();
  } else {
    box.minPoint = box.maxPoint = OdGePoint3d::kOrigin;
  }
  box.end = OdGePoint3d::kOrigin + pen;
}

bool sameBox(const PdfTextMeasures::Box& a, const PdfTextMeasures::Box& b)
{
  return a.minPoint == b.minPoint && a.maxPoint == b.maxPoint && a.end == b.end;
}
}  // namespace

PdfTextMeasures::Glyph PdfExportContext::measureGlyphs(const OdGiTextStyle& unmirrored, const OdChar* msg,
                                                       OdInt32 count, OdUInt32 textFlags) const
{
  PdfTextMeasures::Glyph measured;
  OdGiExtAccumPtr accumulator = OdGiExtAccum::createObject();
  drawText(&accumulator->geometry(), measured.end, msg, count, &unmirrored, textFlags);
  OdGeExtents3d own;
  measured.drawn = accumulator->getExtents(own) && own.minPoint().x <= own.maxPoint().x &&
                   own.minPoint().y <= own.maxPoint().y && own.minPoint().z <= own.maxPoint().z;
  if (measured.drawn) {
    measured.minPoint = own.minPoint();
    measured.maxPoint = own.maxPoint();
  }
  return measured;
}

bool PdfExportContext::composedExtents(const OdGiTextStyle& style, OdUInt32 styleNumber, const OdChar* msg,
                                       size_t count, OdUInt32 textFlags, PdfTextMeasures::Box& box) const
{
  if (!composable(style, msg, count)) return false;
  // Measured as the whole text is: without the style's mirroring.
  OdGiTextStyle unmirrored(style);
  unmirrored.setUpsideDown(false);
  unmirrored.setBackward(false);
  std::vector<const PdfTextMeasures::Glyph*> glyphs(count);
  for (size_t i = 0; i < count; ++i) {
    std::u16string key;
    appendBits(key, styleNumber);
    appendBits(key, textFlags);
    key.push_back(msg[i]);
    const PdfTextMeasures::Glyph* glyph = m_measures->findGlyph(key);
    if (!glyph) {
      PdfTextMeasures::Glyph measured = measureGlyphs(unmirrored, msg + i, 1, textFlags);
      // A glyph whose program leaves the font's state changed (a scale not set back) draws the
      // one after it differently: measured twice over, it does not give its own box twice, and
      // texts that hold it are measured whole.
      const OdChar twice[2] = {msg[i], msg[i]};
      const PdfTextMeasures::Glyph pairMeasured = measureGlyphs(unmirrored, twice, 2, textFlags);
      PdfTextMeasures::Box pair, composed;
      pair.end = pairMeasured.end;
      if (pairMeasured.drawn) {
        pair.minPoint = pairMeasured.minPoint;
        pair.maxPoint = pairMeasured.maxPoint;
      }
      const PdfTextMeasures::Glyph* both[2] = {&measured, &measured};
      compose(both, 2, composed);
      measured.composes = sameBox(pair, composed);
      m_measures->keepGlyph(key, measured);
      glyph = m_measures->findGlyph(key);
    }
    if (!glyph->composes) return false;
    glyphs[i] = glyph;
  }
  compose(glyphs.data(), count, box);
  return true;
}
