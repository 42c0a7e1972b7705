// TextProps: measuring of one fragment (plain, vertical and stacked), the corrections for
// obliquing, underline and overline, the segments, and the line-spacing helpers.
#include "database/mtext/TextProps.h"
#include <algorithm>
#include <cmath>
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiTextExtents.h"
#include "runtime/font/OdFont.h"

namespace
{
const double kAngleTol = 1e-10;

struct Extents
{
  OdGePoint3d min, max, end;
};

Extents measureRun(OdGiTextStyle& style, OdRxObject* database, const OdChar* text, OdInt32 length)
{
  Extents e;
  if (length > 0) odGiTextExtents(style, database, text, length, e.min, e.max, e.end);
  return e;
}

double underlinePosition(const OdGiTextStyle& style)
{
  const OdFont* font = style.getFont();
  return font ? font->underlineOffset(style.textSize()) : -0.2 * style.textSize();
}

double overlinePosition(const OdGiTextStyle& style)
{
  const OdFont* font = style.getFont();
  return font ? font->overlineOffset(style.textSize()) : 1.2 * style.textSize();
}

bool hasObliquing(const OdGiTextStyle& style) { return std::fabs(style.obliquingAngle()) > kAngleTol; }
}  // namespace

int TextProps::measure(OdRxObject* database, bool)
{
  if (isStacked()) {
    // The parts of a fraction are measured across.
    const bool vertical = style->isVertical();
    if (vertical) style.edit().setVertical(false);
    layoutStack(database);
    if (vertical) {
      MTextMeasures& m = measures.edit();
      const double size = style->textSize();
      const double previousWidth = m.width;
      m.height = std::max(stack->upperAdvance, stack->lowerAdvance);
      m.lineHeight = previousWidth;
      const double x = stack->stackHeight, y = stack->lowerHeight;
      const double z = x / 2.0 - size / 6.0 - y;
      m.inkAdvance = m.width = x + z;
      m.maximum.x = m.height;
      m.advance = z - size / 2.0;
      m.trailingBlankWidth = 0.0;
      style.edit().setVertical(true);
    }
    return 0;
  }
  if (textRun.length <= 0 || !textRun.text) return 0;
  MTextMeasures& m = measures.edit();
  if (!style->fontsLoaded()) style.edit().loadFonts(database);
  // The run is measured upright (other than shape fonts and vertical text) and without its
  // lines, in a copy of the shared style.
  OdGiTextStyle measured = style.get();
  const bool vertical = measured.isVertical();
  const bool shx = measured.isShxFont();
  const bool keepsOblique = vertical || shx;
  if (!keepsOblique) measured.setObliquingAngle(0.0);
  const bool underlined = measured.isUnderlined(), overlined = measured.isOverlined();
  measured.setUnderlined(false);
  measured.setOverlined(false);

  const OdChar* text = textRun.text;
  const OdInt32 length = textRun.length;
  if (vertical) {
    Extents first = measureRun(measured, database, text, length);
    m.minimum = first.min;
    m.maximum = first.max;
    m.advance = first.end.y;
    m.inkAdvance = first.max.y - first.min.y;
    m.height = first.max.x - first.min.x;
    Extents second = measureRun(measured, database, text, length);
    m.secondMinimumX = second.min.x;
    m.width = second.max.y - second.min.y;
    m.lineHeight = second.max.x - second.min.x;
  } else {
    Extents first = measureRun(measured, database, text, length);
    m.minimum = first.min;
    m.maximum = first.max;
    m.advance = first.end.x;
    m.inkAdvance = std::max(first.end.x, first.max.x);
    if (overlined) m.maximum.y = std::max(m.maximum.y, 1.2 * measured.textSize());
    if (underlined) m.minimum.y = std::min(m.minimum.y, underlinePosition(measured));
    m.height = m.lineHeight = m.maximum.y - m.minimum.y;
    if (shx) {
      Extents second = measureRun(measured, database, text, length);
      if (text[0] != ' ') m.minimum.x = second.min.x;
      m.maximum.x = second.max.x;
      m.advance = m.inkAdvance = std::max(second.max.x, m.advance);
    }
    m.width = m.maximum.x - m.minimum.x;
  }

  // Blanks at the end of the run.
  OdInt32 kept = length;
  while (kept > 0 && text[kept - 1] == ' ') --kept;
  if (kept == length) {
    m.trailingBlankWidth = 0.0;
  } else if (kept == 0) {
    m.trailingBlankWidth = m.width;
  } else if (vertical) {
    Extents e = measureRun(measured, database, text, kept);
    m.trailingBlankWidth = m.inkAdvance - (e.max.y - e.min.y);
  } else {
    Extents e = measureRun(measured, database, text, kept);
    m.maximum.x = e.max.x;
    m.trailingBlankWidth = m.width - (e.max.x - e.min.x);
  }

  // Vertical text draws no under- or overline.
  if (vertical && (underlined || overlined)) {
    OdGiTextStyle& own = style.edit();
    own.setUnderlined(false);
    own.setOverlined(false);
  }
  adjustForObliquing();
  return 0;
}

void TextProps::adjustForObliquing()
{
  if (style->isVertical()) return;
  MTextMeasures& m = measures.edit();
  const bool shx = style->isShxFont();
  const double angle = style->obliquingAngle();
  const double slope = std::tan(angle);
  if (hasObliquing(style.get())) {
    const double s = slope * style->textSize();
    if (!shx) {
      if (s < 0.0) m.obliqueLeft = s;
      else m.obliqueRight = s;
      m.inkAdvance += std::fabs(s);
    } else {
      if (s < 0.0) m.obliqueLeft = s;
      else m.obliqueRight = std::max(0.0, m.maximum.x - m.advance);
    }
  }
  auto range = [&](double position, double& from, double& to) {
    if (shx) {
      from = std::min(0.0, m.minimum.x);
      to = m.advance;
    } else {
      from = slope * position;
      to = from + std::max(m.maximum.x, m.advance);
    }
  };
  if (style->isUnderlined()) {
    MTextDecoration& d = decoration.edit();
    range(underlinePosition(style.get()), d.underlineFrom, d.underlineTo);
  }
  if (style->isOverlined()) {
    MTextDecoration& d = decoration.edit();
    range(overlinePosition(style.get()), d.overlineFrom, d.overlineTo);
  }
}

void TextProps::layoutStack(OdRxObject* database)
{
  const double size = style->textSize();
  const bool shx = style->isShxFont();
  builderFlags &= OdUInt8(~kStacked);
  MTextStack& fraction = stack.edit();
  MTextMeasures& m = measures.edit();

  auto reset = [&]() {
    m.width = m.inkAdvance = m.height = 0.0;
    m.minimum = m.maximum = OdGePoint3d();
    m.obliqueLeft = m.obliqueRight = 0.0;
  };
  reset();
  textRun = fraction.upper;
  measure(database);
  fraction.upperWidth = m.width;
  fraction.upperAdvance = m.inkAdvance;
  fraction.upperHeight = m.height;
  fraction.upperLeft = m.minimum.x;
  fraction.upperRight = m.maximum.x;
  const double upperObliqueLeft = m.obliqueLeft, upperObliqueRight = m.obliqueRight;

  reset();
  textRun = fraction.lower;
  measure(database);
  fraction.lowerWidth = m.width;
  fraction.lowerAdvance = m.inkAdvance;
  fraction.lowerHeight = m.height;
  fraction.lowerLeft = m.minimum.x;
  fraction.stackHeight = fraction.upperHeight + fraction.lowerHeight;
  const double lowerRight = m.maximum.x;
  const double lowerObliqueLeft = m.obliqueLeft, lowerObliqueRight = m.obliqueRight;
  const double upperMaxX = fraction.upperRight;

  const bool slanted = hasObliquing(style.get());
  const double s = std::tan(style->obliquingAngle()) * size;
  // The part with the larger m.advance, the lower one on a tie.
  const bool upperWider = fraction.upperAdvance > fraction.lowerAdvance;
  auto remeasureFlat = [&](const MTextRun& run) {
    OdGiTextStyle flat = style.get();
    flat.setObliquingAngle(0.0);
    Extents e;
    if (run.length > 0) odGiTextExtents(flat, database, run.text, run.length, e.min, e.max, e.end);
    return e;
  };

  if (fraction.kind == '/' || fraction.kind == '^') {
    fraction.combinedWidth = m.width = std::max(fraction.upperWidth, fraction.lowerWidth);
    m.maximum.x = std::max(upperMaxX, lowerRight);
    const double largerAdvance = std::max(fraction.upperAdvance, fraction.lowerAdvance);
    m.inkAdvance = largerAdvance - (upperWider ? fraction.upperLeft : fraction.lowerLeft);
    if (slanted) {
      if (shx) {
        const Extents e = remeasureFlat(upperWider ? fraction.upper : fraction.lower);
        const double right = upperWider ? fraction.upperRight : lowerRight;
        if (s >= 0.0) m.inkAdvance = right - e.min.x;
        else m.inkAdvance = largerAdvance + (std::fabs(s) - std::min(fraction.upperLeft, fraction.lowerLeft) - (e.max.x - right));
      } else {
        double upperW = fraction.upperWidth + upperObliqueRight - upperObliqueLeft;
        double lowerW = fraction.lowerWidth + lowerObliqueRight - lowerObliqueLeft;
        fraction.upperLeft += upperObliqueLeft;
        fraction.lowerLeft += lowerObliqueLeft;
        fraction.upperWidth = upperW;
        fraction.lowerWidth = lowerW;
        m.inkAdvance = std::max(upperW, lowerW) + std::fabs(s);
        fraction.combinedWidth = m.width = std::max(upperW, lowerW);
      }
    }
    fraction.stackHeight += size / 3.0;
  } else {
    fraction.combinedWidth = m.width = fraction.upperAdvance + fraction.lowerWidth;
    m.inkAdvance = fraction.upperAdvance + fraction.lowerAdvance;
    if (slanted) {
      double v = 0.0;
      if (s < 0.0) v = remeasureFlat(fraction.lower).max.x - lowerRight;
      if (!shx) {
        fraction.upperLeft += upperObliqueLeft;
        fraction.lowerLeft += lowerObliqueLeft;
        if (s >= 0.0) {
          fraction.upperRight += s;
          m.inkAdvance = 1.4 * size / 12.0 + size / 3.0 + (fraction.upperRight - fraction.upperLeft) +
                       (s + lowerRight - fraction.lowerLeft);
        } else {
          m.inkAdvance = (fraction.upperRight - fraction.upperLeft) + size / 3.0 + (lowerRight - fraction.lowerLeft) + 1.4 * size / 3.0;
        }
      } else {
        const double w = s >= 0.0 ? lowerRight - fraction.lowerLeft : m.advance - fraction.lowerLeft - s - v;
        m.inkAdvance = size / 3.0 + (fraction.upperRight - fraction.upperLeft) + w;
      }
    }
  }
  m.minimum.x = std::min(fraction.upperLeft, fraction.lowerLeft);
  m.obliqueLeft = m.obliqueRight = 0.0;
  if (fraction.upper.length > 0 && fraction.upper.text[0] == ' ') fraction.upperLeft = 0.0;
  if (fraction.lower.length > 0 && fraction.lower.text[0] == ' ') fraction.lowerLeft = 0.0;
  builderFlags |= kStacked;
}

void TextProps::makeUnderline(const TextProps& source)
{
  if (!source.style->isUnderlined()) return;
  const double y = underlinePosition(source.style.get()) + source.position.y;
  MTextDecoration& d = decoration.edit();
  d.underlineStart.set(source.decoration->underlineFrom + source.position.x, y, 0.0);
  d.underlineEnd.set(source.decoration->underlineTo + source.position.x, y, 0.0);
  hasUnderline = 1;
  if (style->isUnderlined()) style.edit().setUnderlined(false);
}

void TextProps::makeOverline(const TextProps& source)
{
  if (!source.style->isOverlined()) return;
  const double y = overlinePosition(source.style.get()) + source.position.y;
  MTextDecoration& d = decoration.edit();
  d.overlineStart.set(source.decoration->overlineFrom + source.position.x, y, 0.0);
  d.overlineEnd.set(source.decoration->overlineTo + source.position.x, y, 0.0);
  hasOverline = 1;
  if (style->isOverlined()) style.edit().setOverlined(false);
}

void TextProps::measureOwnText(OdRxObject* database)
{
  if (measured || skipA || skipB) return;
  measured = 1;
  if (!text.isEmpty() && !style->fontsLoaded()) style.edit().loadFonts(database);
  OdGiTextStyle measured = style.get();
  const Extents e = measureRun(measured, database, text.c_str(), text.getLength());
  ownWidth = e.max.x - e.min.x;
  ownHeight = e.max.y - e.min.y;
  ownAdvance = e.end.x;
}

namespace
{
// The position and the under- and overline segments that are drawn, moved by the matrix.
void transformPlaced(OdGePoint3d& position, MTextSharedPart<MTextDecoration>& decoration, bool underline,
                     bool overline, const OdGeMatrix3d& matrix)
{
  position.transformBy(matrix);
  if (underline) {
    MTextDecoration& d = decoration.edit();
    d.underlineStart.transformBy(matrix);
    d.underlineEnd.transformBy(matrix);
  }
  if (overline) {
    MTextDecoration& d = decoration.edit();
    d.overlineStart.transformBy(matrix);
    d.overlineEnd.transformBy(matrix);
  }
}
}  // namespace

void TextProps::transformBy(const OdGeMatrix3d& matrix)
{
  transformPlaced(position, decoration, hasUnderline != 0, hasOverline != 0, matrix);
}

MTextItem::MTextItem(const TextProps& fragment)
    : style(fragment.style), position(fragment.position), text(fragment.text), decoration(fragment.decoration),
      color(fragment.color), colorGiven(OdUInt8(fragment.colorGiven != 0)), hasUnderline(fragment.hasUnderline),
      hasOverline(fragment.hasOverline), fragmentFlags(fragment.fragmentFlags)
{
}

void MTextItem::transformBy(const OdGeMatrix3d& matrix)
{
  transformPlaced(position, decoration, hasUnderline != 0, hasOverline != 0, matrix);
}

double TextProps::inkLeft() const { return style->isShxFont() ? measures->minimum.x : measures->minimum.x + measures->obliqueLeft; }

double TextProps::trailingAdvance() const
{
  if (style->isVertical()) return 0.0;
  const double beyond = measures->advance - measures->maximum.x;
  return beyond > 0.0 ? beyond : 0.0;
}

bool TextProps::hasContent() const
{
  if (isStacked()) return stack->upper.length > 0 || stack->lower.length > 0;
  return textRun.length > 0;
}

double TextProps::packHeight(bool useLineHeight) const
{
  if (useLineHeight) return measures->lineHeight;
  if (isStacked()) return stack->stackHeight;
  return std::max(measures->lineHeight, style->textSize());
}

double TextProps::nominalHeight(bool useLineHeight) const
{
  if (useLineHeight) return measures->lineHeight;
  if (isStacked()) return stack->stackHeight;
  return style->textSize();
}

OdString odMTextBlankFill(OdGiTextStyle& style, double width, OdRxObject* database)
{
  OdGePoint3d min, max, end;
  const OdChar blank[2] = {' ', 0};
  odGiTextExtents(style, database, blank, 1, min, max, end);
  const double a = end.x;
  if (!(a > 0.00001) || !(width - a / 2.0 > 0.00001)) return OdString();
  // w / a to the nearest whole number, halves down, and at least one.
  const double ratio = width / a;
  int count = int(std::ceil(ratio - 0.5));
  if (count < 1) count = 1;
  return OdString(OdChar(' '), count);
}

double odMTextLineAlignHeight(const MTextLineMetrics& line, int spacingStyle)
{
  if (spacingStyle == 1) return std::max(std::max(line.stackHeight, line.largestSize2), line.top);
  return line.largestSize;
}

double odMTextLineSpacingTail(const MTextLineMetrics& line, double f)
{
  const double t = line.top, b = line.topSize, k = line.stackHeight, h2 = line.largestSize2;
  if (std::max(t, h2) < k) {
    const double p = f * (b / 3.0 - (k - t));
    const double q = f * (4.0 * h2 / 3.0 - k);
    double result = (f - 1.0) * k;
    if (p > 0.0 && q > 0.0) result += std::max(p, q);
    return result;
  }
  if (h2 >= t) return f * h2 / 3.0 + (f - 1.0) * h2;
  if (k >= h2) return f * b / 3.0 + (f - 1.0) * t;
  return std::max(f * b / 3.0 + (f - 1.0) * t, f * h2 / 3.0 - (t - h2) + (f - 1.0) * h2);
}
