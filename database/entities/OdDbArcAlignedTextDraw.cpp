// Arc-aligned text drawing: each character a text primitive on a circle concentric with the arc,
// its baseline a chord of that circle; the layout is kept in the entity's cache. Explode makes
// texts and lines of the drawing.
#include <cmath>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/entities/OdDbArcAlignedText.h"
#include "database/entities/OdDbArcAlignedTextImpl.h"
#include "database/entities/OdGiDrawObjectForExplodeMText.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/entities/OdDbTextUnits.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiGeometry.h"
#include "graphics/gi/OdGiTextExtents.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/font/OdFont.h"

namespace
{
// Characters are laid out in a flat system with the circle's centre at the origin and the normal
// along z, and a model transform then carries them to world coordinates. Drawing first settles the
// style and the height, lays the text out if the cache is empty, and then draws from the cache.
// The layout measures each character, finds the angular span of the whole text, and walks round
// the circle placing one character at a time. Exploding runs the same drawing and collects what it
// produces.
const double kArcTextPi = 3.14159265358979323846;
const double kArcTextTol = 1e-10;

// asin kept to its domain: a chord longer than the circle's diameter subtends a half turn.
double chordAngle(double chord, double radius)
{
  if (!(radius > kArcTextTol)) return 0.0;
  // Half the chord over the radius is the sine of half the angle: a chord of 10 on a radius of 10
  // gives 0.5, and so an angle of pi / 3.
  double s = chord / (2.0 * radius);
  if (s > 1.0) s = 1.0;
  if (s < -1.0) s = -1.0;
  return 2.0 * std::asin(s);
}

// The drawing style: the entity's font settings, falling back on the style record's fonts.
void fillDrawStyle(OdGiTextStyle& style, const OdDbArcAlignedTextImpl& d, double height,
                   OdDbTextStyleTableRecord* record)
{
  const OdGiTextStyle& own = d.m_fontStyle;
  // The height is passed in already settled, because the entity's own text size may be 0.
  style.set(d.fontName(), own.bigFontFileName(), height, own.xScale(), own.obliquingAngle(), 1.0, false, false,
            false, false, false);
  if (record) style.setStyleName(record->getName());
  // The entity's own font name wins in both branches. An SHX font without a name takes the
  // record's file; a TrueType font without one takes the record's typeface, or its file if the
  // typeface is empty too.
  if (own.isShxFont()) {
    if (style.fileName().isEmpty() && record) style.setFileName(record->fileName());
  } else if (!d.fontName().isEmpty()) {
    const OdTrueTypeFontDescriptor& font = own.ttfDescriptor();
    style.setTrueTypeFont(d.fontName(), font.isBold(), font.isItalic(), font.characterSet(), font.pitchAndFamily());
  } else if (record) {
    OdString typeface;
    bool bold = false, italic = false;
    int charset = 0, pitch = 0;
    record->font(typeface, bold, italic, charset, pitch);
    if (!typeface.isEmpty()) style.setTrueTypeFont(typeface, bold, italic, charset, pitch);
    else style.setFileName(record->fileName());
  }
  style.setCodePage(OdDbAccess::codePage(d.database()));
  // Fonts are loaded last, once the names are final; the measuring and the underline offset in
  // layOut depend on them.
  style.loadFonts(d.database());
}

// The characters of the text; control codes count as typed.
OdArray<OdString> charactersOf(const OdString& text)
{
  OdArray<OdString> chars;
  for (const OdChar* p = text.c_str(); *p;) {
    // A character may take more than one OdChar, so the pointer moves on by the units just copied.
    const int units = odDbTextCharUnits(p, false);
    chars.append(OdString(p, units));
    p += units;
  }
  return chars;
}

void drawChar(OdGiWorldGeometry& geometry, const OdArcTextChar& c, const OdGiTextStyle& style)
{
  // The z axis serves as normal because the pushed model transform supplies the real one.
  geometry.text(c.m_position, OdGeVector3d::kZAxis, c.m_direction, c.m_text.c_str(), c.m_text.getLength(), true, &style);
  if (c.m_underlined) geometry.polyline(2, c.m_underline);
}

// Lays the characters out on the circle and fills the cache.
void layOut(OdDbArcAlignedTextImpl& d, OdGiTextStyle& style, double h)
{
  OdArray<OdString> chars = charactersOf(d.m_textString);
  const int n = int(chars.size());
  if (n == 0) return;
  // A local copy, since inward text swaps it below while the stored alignment must stay.
  int a = d.m_alignment;
  const double c = a == 1 ? 0.0 : d.m_charSpacing;
  const double s = d.m_startAngle;
  // The end is raised by full turns until it is not below the start: start 6 and end 1 give an end
  // of about 7.283.
  double e = d.m_endAngle;
  while (e < s) e += 2.0 * kArcTextPi;
  const bool inward = d.m_textDirection == 2;
  // Inward text reads the other way round the circle, so left (2) and right (3) change places: 5 -
  // 2 = 3.
  if (inward && (a == 2 || a == 3)) a = 5 - a;
  // k is the distance from the centre to the baseline. With radius 10, offset 1 and height 2 it is
  // 11 outside and 7 inside the arc. Inward text has its tops towards the centre, so its baseline
  // lies one height further out, at 13 or 9.
  double k = d.m_textPosition == 1 ? d.m_radius + d.m_offsetFromArc : d.m_radius - d.m_offsetFromArc - h;
  if (inward) k += h;
  if (d.m_reversedCharOrder != 0) {
    OdArray<OdString> reversed;
    for (int i = n - 1; i >= 0; --i) reversed.append(chars[i]);
    chars = reversed;
  }

  // Each character's box, the chord angle it takes and the total angle of the text.
  double total = 0.0;
  d.m_cache.clear();
  for (const OdString& ch : chars) {
    OdGePoint3d min, max, end;
    odGiTextExtents(style, d.database(), ch.c_str(), ch.getLength(), min, max, end);
    OdArcTextChar record;
    record.m_text = ch;
    record.m_width = max.x - min.x;
    record.m_advance = end.x;
    record.m_startX = min.x;
    // The baseline is a chord whose middle lies at distance k, so its ends lie further out. Width
    // 6 and k 4 give a radius of 5 and an angle of 2 * asin(0.6), about 1.287.
    record.m_radius = std::sqrt(record.m_width * record.m_width / 4.0 + k * k);
    record.m_angle = chordAngle(record.m_width, record.m_radius);
    d.m_cache.append(record);
    // Spacing is added after every character, the last one included; the alignments below take
    // that one back out.
    total += chordAngle(record.m_width + c, record.m_radius);
  }

  // The angular span [p, q] the text takes.
  const double ro = std::fabs(k) > kArcTextTol ? d.m_rightOffset / k : 0.0;
  // Lengths along the circle become angles: an offset of 1 at k = 5 is 0.2 radians. A k near zero
  // gives 0 instead of a division.
  const double lo = std::fabs(k) > kArcTextTol ? d.m_leftOffset / k : 0.0;
  const double spacing = chordAngle(c, k);
  double p = 0.0, q = 0.0;
  switch (a) {
    case 1:
      p = s + ro;
      if (d.m_endAngle < d.m_startAngle) p = s + ro + lo;
      q = e - lo;
      break;
    case 2: {
      double span = total - spacing;
      if (inward) span -= d.m_cache[n - 1].m_angle;
      q = e - lo;
      p = q - span;
      break;
    }
    case 3:
      p = s + ro;
      q = p + total - spacing;
      break;
    case 4: {
      const double span = total - spacing;
      // The text is centred between the arc's ends and the offsets play no part: from 0 to 2 with
      // a span of 1 it runs from 0.5 to 1.5.
      p = s + ((e - s) - span) / 2.0;
      q = p + span;
      break;
    }
    // Any other alignment leaves p and q at 0, so the text begins on the x axis.
    default: break;
  }

  // Outward text runs clockwise from q, inward text counterclockwise from p.
  const double sigma = inward ? 1.0 : -1.0;
  OdGeVector3d u = OdGeVector3d::kXAxis;
  u.rotateBy(inward ? p : q, OdGeVector3d::kZAxis);
  // Fitting spaces the characters' middles evenly. Three characters of 0.2 each in a span of 1 get
  // a step of 0.4: they start at 0, 0.4 and 0.8, and the last ends at 1. A single character needs
  // no step.
  const double fitStep = n >= 2 ? ((q - p) - d.m_cache[0].m_angle) / (n - 1) : 0.0;
  const OdFont* font = style.getFont();
  const double underlineOffset = font ? font->underlineOffset(h) : -0.2 * h;
  const bool underlined = d.m_fontStyle.isUnderlined();
  for (int i = 0; i < n; ++i) {
    OdArcTextChar& r = d.m_cache[i];
    // Half the character's angle. Turning the tangent at its first corner by this much makes it
    // parallel to the chord.
    const double theta = std::fabs(k) > kArcTextTol ? std::atan((r.m_width / 2.0) / k) : 0.0;
    OdGeVector3d tangent = u.crossProduct(OdGeVector3d::kZAxis);
    tangent.rotateBy(sigma * theta, OdGeVector3d::kZAxis);
    r.m_direction = tangent * -sigma;
    r.m_position = OdGePoint3d::kOrigin + u * r.m_radius;
    if (underlined) {
      r.m_underlined = true;
      const OdGeVector3d up = OdGeVector3d::kZAxis.crossProduct(r.m_direction);
      double from = r.m_startX, to = r.m_startX + r.m_width;
      // An SHX underline covers the measured box; for other fonts it runs to the advance, which
      // includes the space beside the glyph.
      if (!style.isShxFont()) {
        from = r.m_startX < 0.0 ? r.m_startX : 0.0;
        to = r.m_advance;
      }
      r.m_underline[0] = r.m_position + r.m_direction * from + up * underlineOffset;
      r.m_underline[1] = r.m_position + r.m_direction * to + up * underlineOffset;
    }
    double step = 0.0;
    // Spacing widens the chord just as it did in the total, so the steps add up to the span
    // computed above.
    if (a != 1) step = chordAngle(r.m_width + c, r.m_radius);
    else if (i + 1 < n) step = r.m_angle / 2.0 - d.m_cache[i + 1].m_angle / 2.0 + fitStep;
    u.rotateBy(sigma * step, OdGeVector3d::kZAxis);
  }
}
}  // namespace

bool OdDbArcAlignedText::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  assertReadEnabled();
  OdDbArcAlignedTextImpl* d = implOf(this);
  OdDbTextStyleTableRecordPtr record;
  // textStyleId may fill in a null id, which is why m_textStyleId can be used directly afterwards.
  if (!d->textStyleId().isNull()) {
    OdDbObjectPtr opened = d->m_textStyleId.openObject();
    record = OdDbTextStyleTableRecord::castFrom(opened.get());
    if (!opened.isNull() && record.isNull())
      throw OdError_NotThatKindOfClass(opened->isA(), OdDbTextStyleTableRecord::desc());
  }
  double h = d->m_fontStyle.textSize();
  if (std::fabs(h) <= kArcTextTol && !record.isNull()) h = record->textSize();

  OdGeMatrix3d model = OdGeMatrix3d::translation(d->m_center - OdGePoint3d::kOrigin);
  // The rotation into the entity's plane is applied first and the move to the centre second, since
  // the centre is in world coordinates.
  model.postMultBy(OdGeMatrix3d::planeToWorld(d->m_normal));
  const bool pushed = !model.isEqualTo(OdGeMatrix3d());
  OdGiWorldGeometry& geometry = worldDraw->geometry();
  if (pushed) geometry.pushModelTransform(model);

  OdGiTextStyle style;
  fillDrawStyle(style, *d, h, record.get());
  // Only an empty cache is laid out, so whatever changes the text, font or geometry must empty it.
  // The style is still built each time, as drawing the characters needs it.
  if (d->m_cache.isEmpty()) layOut(*d, style, h);
  for (const OdArcTextChar& c : d->m_cache) drawChar(geometry, c, style);

  if (pushed) geometry.popModelTransform();
  return true;
}

OdResult OdDbArcAlignedText::subExplode(OdRxObjectPtrArray& entitySet) const
{
  assertReadEnabled();
  return OdGiDrawObjectForExplodeMText().explode(this, entitySet);
}
