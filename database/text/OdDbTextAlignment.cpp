// Text alignment and transformation: the measuring style, the extents and bounding points of
// the string, the derivation of the second point (or of rotation, height and width factor)
// from the alignment modes, and the transform with its mirroring rules.
#include <algorithm>
#include <cmath>
#include "database/text/OdDbText.h"
#include "database/text/OdDbTextContextRecord.h"
#include "database/text/OdDbTextImpl.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "database/annotation/OdDbContextDataManager.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiTextExtents.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/font/OdFont.h"

namespace
{
// Angles in this part are radians. The tolerance below serves lengths, factors and angles alike,
// so a value within 1e-10 of zero counts as zero whatever its unit.
const double kAlignmentPi = 3.14159265358979323846;
const double kAlignmentTol = 1e-10;

bool isZero(double value) { return value >= -kAlignmentTol && value <= kAlignmentTol; }

// The angle of a plane vector from the x axis, in [0, 2pi).
double angleOf(double x, double y)
{
  // atan2 answers in [-pi, pi], so a downward vector (0, -1) comes back as -pi/2 and is lifted to
  // 3pi/2.
  double angle = std::atan2(y, x);
  if (angle < 0.0) angle += 2.0 * kAlignmentPi;
  return angle;
}

// The angle of f, turned half a turn for backward text, in [0, 2pi).
double directionAngle(const OdGeVector3d& f, bool backward)
{
  double angle = angleOf(f.x, f.y);
  if (backward) angle += kAlignmentPi;
  if (angle > 2.0 * kAlignmentPi) angle -= 2.0 * kAlignmentPi;
  return angle;
}

struct Measure
{
  OdGePoint3d min, max, end;
};
}  // namespace

// The table style is read first and the caller's size, width factor and slant are then laid over
// it, because the read fills the whole style. Fonts are loaded last, once every setting is in
// place.
void OdDbTextImpl::fillTextStyle(OdGiTextStyle& style, double size, double xScale, double oblique)
{
  odDbGetGiTextStyle(textStyleId(), style);
  style.setTextSize(size);
  style.setXScale(xScale);
  style.setObliquingAngle(oblique);
  // The style's own mirror flags stay; the text's add to them.
  if (m_generationFlags & 4) style.setUpsideDown(true);
  if (m_generationFlags & 2) style.setBackward(true);
  style.loadFonts(database());
}

// Measures the string unrotated, relative to the position, and returns a signed box: a mirrored
// axis gets a negative size and a negated minimum, while max stays as measured. Backward text
// measured from x 1 to 11 gives min.x -1 and width -10, so min.x + boxWidth is -11, the mirrored
// far edge.
void OdDbTextImpl::textExtents(OdGePoint3d& min, OdGePoint3d& max, double& boxHeight, double& boxWidth,
                               double& descent)
{
  OdGiTextStyle style;
  fillTextStyle(style, m_height, m_widthFactor, m_obliqueAngle);
  OdGePoint3d end;
  const OdString s = alignmentString();
  odGiTextExtents(style, database(), s.c_str(), -1, min, max, end);
  boxHeight = max.y - min.y;
  boxWidth = max.x - min.x;
  if (style.isUpsideDown()) {
    boxHeight = -boxHeight;
    min.y = -min.y;
  }
  if (style.isBackward()) {
    boxWidth = -boxWidth;
    min.x = -min.x;
  }
  // The font's depth below the baseline is scaled to the text height: above 1.0, below -0.25 and
  // height 4 give 1.0. It stays 0 without a font or with a font that reports no height.
  descent = 0.0;
  if (OdFont* font = style.getFont())
    if (font->aboveHeight() > kAlignmentTol)
      descent = std::fabs(font->belowDepth()) / font->aboveHeight() * m_height;
}

// Builds the box in the plane of the text, with the elevation as z, then rotates it about the
// position and finally carries it to world coordinates. The signed sizes from textExtents make the
// corners of mirrored text swap sides on their own.
void OdDbText::getBoundingPoints(OdGePoint3dArray& points) const
{
  assertReadEnabled();
  OdDbTextImpl* impl = implOf(this);
  OdGePoint3d min, max;
  double boxHeight = 0.0, boxWidth = 0.0, descent = 0.0;
  impl->textExtents(min, max, boxHeight, boxWidth, descent);
  const double x0 = impl->m_position.x + min.x;
  const double y0 = impl->m_position.y + min.y;
  const double e = impl->m_elevation;
  points.resize(4);
  points[0].set(x0, y0 + boxHeight, e);
  points[1].set(x0 + boxWidth, y0 + boxHeight, e);
  points[2].set(x0, y0, e);
  points[3].set(x0 + boxWidth, y0, e);
  double rotation = impl->m_rotation;
  if (std::fabs(rotation) > 1e10) rotation = 0.0;
  OdGeMatrix3d m;
  if (!isZero(rotation))
    m = OdGeMatrix3d::rotation(rotation, OdGeVector3d::kZAxis, OdGePoint3d(impl->m_position.x, impl->m_position.y, e));
  // Multiplying from the left makes the plane change act after the rotation, which is about the
  // plane's own z axis.
  if (impl->m_normal != OdGeVector3d::kZAxis) m.preMultBy(OdGeMatrix3d::planeToWorld(impl->m_normal));
  for (OdGePoint3d& p : points) p.transformBy(m);
}

// ---- alignment -------------------------------------------------------------------------------

bool OdDbTextImpl::derivedValuesMissing() const
{
  const int h = m_horizontalMode, v = m_verticalMode;
  if ((h == 0 && v == 0) || h > 5) return false;
  const OdGeVector3d d(m_alignmentPoint.x - m_position.x, m_alignmentPoint.y - m_position.y, 0.0);
  if (h == 3 || h == 5) {
    if (d.isZeroLength()) return false;
    // Either direction: backward text turns half a turn.
    const auto differs = [&](double angle) {
      const double gap = std::fabs(angle - m_rotation);
      // The shorter way round the circle counts: a stored -pi/2 against a computed 3pi/2 has a gap
      // of 2pi, which becomes 0 here.
      return std::min(gap, 2.0 * kAlignmentPi - gap) > 1e-6;
    };
    return differs(directionAngle(d, false)) && differs(directionAngle(d, true));
  }
  // Both points on one spot with something to draw means that no offset has been applied yet; an
  // empty string has no extent to wait for.
  return d.isZeroLength() && !alignmentString().isEmpty();
}

// A missing database is reported before the write check, so a text without one raises that error
// even when it is not open for write.
void OdDbText::adjustAlignment(OdDbDatabase* database)
{
  OdDbTextImpl* impl = implOf(this);
  if (!database) database = impl->database();
  if (!database) throw OdError(eNoDatabase);
  assertWriteEnabled();
  impl->adjustAlignment(this, database);
}

// Aligns the values shown at the current annotation scale. When the current record is the default
// one, or there is none, the fields are aligned directly. Otherwise the fields are lent to the
// record for the calculation and put back afterwards.
void OdDbTextImpl::adjustAlignment(const OdDbObject* object, OdDbDatabase* database)
{
  const OdDbTextContextRecord records(object);
  if (!records.isOwn()) {
    alignFields(database);
    // The default record mirrors the fields.
    if (records.current()) {
      {
        // The inner block drops the smart pointer before closeWritable runs, which expects the
        // caller to have let go of the record.
        OdDbTextObjectContextDataPtr record = records.openWritable();
        if (!record.isNull()) storeInContextData(record.get());
      }
      records.closeWritable();
    }
    return;
  }
  // The fields take the current scale's values for the alignment, which go back to its record;
  // the fields keep the default scale's values and the height at the default scale.
  const OdGePoint2d position = m_position, alignment = m_alignmentPoint;
  const double rotation = m_rotation;
  const OdUInt8 mode = m_horizontalMode;
  // heightRatio leaves this at 1 when it fails, and the stored height is then used unscaled.
  double ratio = 1.0;
  const bool scaled = records.heightRatio(ratio);
  const double height = m_height;
  loadFromContextData(records.current(), nullptr);
  // With a default scale of 1 and a current scale of 0.5 the ratio is 2, so a stored height of 2.5
  // is aligned as 5.
  if (scaled) m_height *= ratio;
  const double shownHeight = m_height;
  alignFields(database);
  {
    OdDbTextObjectContextDataPtr record = records.openWritable();
    if (!record.isNull()) storeInContextData(record.get());
  }
  records.closeWritable();
  const double alignedHeight = m_height;
  m_position = position;
  m_alignmentPoint = alignment;
  m_rotation = rotation;
  m_horizontalMode = mode;
  // An untouched height is restored from the saved copy rather than divided back, which keeps
  // rounding from creeping in. If Align changed 5 to 6 at ratio 2, the field receives 3.
  m_height = alignedHeight == shownHeight ? height : (scaled ? alignedHeight / ratio : alignedHeight);
}

// For most modes this collects in f the offset from the alignment point to the position, as if the
// text were unrotated, and finish() turns and applies it. Align and Fit instead take both points
// as given and derive rotation and size. Left on the baseline, the position rules and the
// alignment point is reset to the origin.
void OdDbTextImpl::alignFields(OdDbDatabase*)
{
  const OdString s = alignmentString();
  const int n = s.getLength();
  const bool trailingBlank = n > 0 && s.getAt(n - 1) == u' ';
  const OdGeVector3d a(m_alignmentPoint.x, m_alignmentPoint.y, 0.0);
  const OdGeVector3d p(m_position.x, m_position.y, 0.0);
  OdGeVector3d f(0.0, 0.0, 0.0);
  const int v = m_verticalMode;
  const int h = m_horizontalMode;

  OdGiTextStyle style;
  // Slant is left out, so the oblique angle does not widen the box that the alignment relies on.
  fillTextStyle(style, m_height, m_widthFactor, 0.0);
  Measure mm;
  auto measure = [&]() { odGiTextExtents(style, database(), s.c_str(), -1, mm.min, mm.max, mm.end); };
  const bool shx = style.isShxFont();
  const bool backward = style.isBackward();
  const bool upsideDown = style.isUpsideDown();
  OdFont* font = style.getFont();
  auto placeAt = [&](const OdGeVector3d& point) { m_position.set(point.x, point.y); };
  // The offset turned into the text's direction, then the position at the alignment point
  // plus the offset.
  auto finish = [&]() {
    // Mirroring comes before the rotation because f is still in the text's own axes. Right-aligned
    // text of width 10 at 90 degrees has f = (-10, 0), which turns into (0, -10) and puts the
    // position 10 below the alignment point.
    if (backward) f.x = -f.x;
    if (upsideDown) f.y = -f.y;
    const double c = std::cos(m_rotation), sn = std::sin(m_rotation);
    placeAt(a + OdGeVector3d(f.x * c - f.y * sn, f.x * sn + f.y * c, 0.0));
  };
  // The advance width, or the box's right edge for SHX text that does not end in a blank.
  auto width = [&]() { return (shx && !trailingBlank) ? mm.max.x : mm.end.x; };

  // Vertical styles run down the y axis, so the box height takes the part that the width plays for
  // horizontal text, and the vertical mode matters only for left alignment.
  if (style.isVertical()) {
    if (h == 0) {
      if (v != 0) placeAt(a);
      else m_alignmentPoint.set(0.0, 0.0);
      return;
    }
    if (h == 1 || h == 4) {
      measure();
      f.y -= (mm.min.y + mm.max.y) / 2.0;
    } else if (h == 2) {
      measure();
      f.y -= mm.min.y + mm.max.y;
    } else if (h == 3) {
      if (!a.isEqualTo(p)) {
        // Measuring at size 1 makes the box height a factor: the distance between the points
        // divided by it is the text height.
        style.setTextSize(1.0);
        measure();
        const OdGeVector3d d = p - a;
        m_rotation = directionAngle(d, backward);
        m_widthFactor = 1.0;
        if (!isZero(mm.max.y - mm.min.y)) m_height = d.length() / (mm.max.y - mm.min.y);
      } else {
        // Coinciding points give no direction, so the text is set unrotated at that point and the
        // alignment point is moved along y by the measured extent.
        m_rotation = 0.0;
        measure();
        m_alignmentPoint.set(a.x, a.y + mm.min.y + mm.max.y);
        placeAt(a);
      }
      return;
    }
    // Fit has no branch of its own for vertical text; it arrives with a zero offset, which places
    // the position on the alignment point.
    finish();
    return;
  }

  if (h == 0) {
    if (v == 0) {
      m_alignmentPoint.set(0.0, 0.0);
      return;
    }
    // Middle and top need only the height, so nothing is measured. Bottom falls through to the
    // font's descent further down.
    if (v == 2 || v == 3) {
      f.y = v == 2 ? -m_height / 2.0 : -m_height;
      finish();
      return;
    }
  }
  if (h == 1 || h == 4) {
    measure();
    const double w = width();
    // The left edge joins the sum for SHX fonts or when glyphs start left of the origin. With
    // min.x 1 and width 11, SHX text moves by -6 and other text by -5.5.
    f.x = (mm.min.x < 0.0 || shx) ? -(mm.min.x + w) / 2.0 : -w / 2.0;
  } else if (h == 2) {
    measure();
    f.x = -width();
  } else if (h == 3 || h == 5) {
    // The quantity to be derived is neutralised before measuring: the size for Align, the width
    // factor for Fit.
    if (h == 3) style.setTextSize(1.0);
    else style.setXScale(1.0);
    if (!a.isEqualTo(p)) {
      const OdGeVector3d d = a - p;
      measure();
      const double w = width();
      m_rotation = directionAngle(d, backward);
      if (h == 3) {
        m_widthFactor = 1.0;
        // Points 20 apart and a measured width of 4 give a height of 5. A string without width
        // keeps its old height.
        if (!isZero(w)) m_height = d.length() / w;
      } else {
        // Points 20 apart and a measured width of 25 give a factor of 0.8.
        m_widthFactor = isZero(w) ? 1.0 : d.length() / w;
      }
    } else {
      m_rotation = 0.0;
      m_widthFactor = 1.0;
    }
    return;
  } else if (h > 5) {
    return;
  }
  // Middle (4) ignores the stored vertical mode and centres on the measured box, whereas centre or
  // right with vertical middle uses half the text height.
  const int vertical = h == 4 ? 2 : v;
  if (vertical == 1) {
    f.y = (font && font->aboveHeight() > kAlignmentTol)
              ? std::fabs(font->belowDepth()) / font->aboveHeight() * style.textSize()
              : 0.0;
  } else if (vertical == 2) {
    f.y = h == 4 ? -(mm.min.y + mm.max.y) / 2.0 : f.y - m_height / 2.0;
  } else if (vertical == 3) {
    f.y -= m_height;
  }
  finish();
}

// ---- transformation --------------------------------------------------------------------------

OdResult OdDbTextImpl::transformBy(const OdGeMatrix3d& m, bool mirrorText, bool flipVertically)
{
  // The old normal must be kept before the base transform replaces m_normal: t leads from the old
  // plane through world coordinates into the new plane.
  const OdGeVector3d oldNormal = m_normal;
  OdDb2dEntityImpl::transformBy(m);
  OdGeMatrix3d t = OdGeMatrix3d::worldToPlane(m_normal);
  t.postMultBy(m);
  t.postMultBy(OdGeMatrix3d::planeToWorld(oldNormal));
  const double d = t.det();

  OdGePoint3d position(m_position.x, m_position.y, m_elevation);
  OdGePoint3d alignment(m_alignmentPoint.x, m_alignmentPoint.y, m_elevation);
  position.transformBy(t);
  alignment.transformBy(t);
  m_position.set(position.x, position.y);
  m_alignmentPoint.set(alignment.x, alignment.y);
  m_elevation = alignment.z;

  if (std::fabs(m_rotation) > 1e16) m_rotation = 0.0;
  OdGeVector3d x(1.0, 0.0, 0.0), y(0.0, m_height, 0.0);
  x.rotateBy(m_rotation, OdGeVector3d::kZAxis);
  y.rotateBy(m_rotation, OdGeVector3d::kZAxis);
  // The length of x carries the width as factor times height, so scaling shows up in it. A factor
  // near zero counts as 1, which keeps x from vanishing and the direction from being lost.
  if (m_height > 0.0) x *= std::fabs(m_widthFactor) > kAlignmentTol ? m_widthFactor * m_height : m_height;
  if (std::fabs(m_obliqueAngle) > kAlignmentTol) y.rotateBy(-m_obliqueAngle, OdGeVector3d::kZAxis);
  const OdGeVector3d x0 = x;
  x.transformBy(t);
  y.transformBy(t);

  m_rotation = angleOf(x.x, x.y);
  // Align and Fit with coinciding points have no direction; alignFields gives them rotation 0 as
  // well.
  if ((m_horizontalMode == 3 || m_horizontalMode == 5) &&
      m_alignmentPoint.distanceTo(m_position) <= kAlignmentTol)
    m_rotation = 0.0;

  if (d < 0.0) {
    if (mirrorText) {
      // Toggling means a second mirror undoes the first. The backward flag already reverses the
      // reading direction, so the rotation is taken from -x: text at angle 0 mirrored left to
      // right stays at 0 and becomes backward.
      if (flipVertically) {
        m_generationFlags ^= 4;
      } else {
        m_generationFlags ^= 2;
        m_rotation = angleOf(-x.x, -x.y);
      }
    } else {
      OdGePoint3d min, max;
      double boxHeight = 0.0, w = 0.0, descent = 0.0;
      textExtents(min, max, boxHeight, w, descent);
      // True when the reading direction changed sides horizontally, or when it is vertical both
      // before and after.
      const bool flipped = (x.x > kAlignmentTol && x0.x < -kAlignmentTol) ||
                           (x.x < -kAlignmentTol && x0.x > kAlignmentTol) || (isZero(x.x) && isZero(x0.x));
      if (flipped) {
        // The text is turned back to a readable direction and starts at its other end. Width 10 at
        // the origin, mirrored about the y axis, gets angle 0 and position (-10, 0), covering the
        // mirrored stretch. Right, Align and Fit points move the opposite way; centred ones stay.
        m_rotation = std::fmod(m_rotation + kAlignmentPi, 2.0 * kAlignmentPi);
        const OdGeVector2d shift = OdGeVector2d(std::cos(m_rotation), std::sin(m_rotation)) * w;
        m_position -= shift;
        if (m_horizontalMode == 0) m_alignmentPoint -= shift;
        else if (m_horizontalMode != 1 && m_horizontalMode != 4) m_alignmentPoint += shift;
      } else {
        // Here the reflection swapped top and bottom, so the shift runs along the text's up
        // direction. A baseline at y 2 with glyphs from 0 to 4 above it lands at -2; shifting by 4
        // puts it at -6, and the glyphs fill -6 to -2.
        const OdGeVector2d j(-std::sin(m_rotation), std::cos(m_rotation));
        const int vertical = m_horizontalMode == 4 ? 2 : m_verticalMode;
        const bool descentOnly = isZero(std::fabs(min.y) - descent);
        OdGeVector2d shift(0.0, 0.0);
        if (vertical == 0) {
          shift = j * (max.y + min.y);
        } else if (vertical == 1) {
          shift = j * (-(max.y - min.y));
          if (!descentOnly) shift -= j * (2.0 * descent);
        } else if (vertical == 2) {
          if (m_horizontalMode != 4 && descentOnly) shift = j * descent;
        } else if (vertical == 3) {
          shift = j * (max.y - min.y);
        }
        // Upside-down text extends to the other side of its baseline.
        if (m_generationFlags & 4) shift = -shift;
        m_position -= shift;
        if (vertical != 0) m_alignmentPoint += shift;
        else if (m_horizontalMode != 0) m_alignmentPoint -= shift;
      }
    }
  }

  if (m_height > 0.0) {
    OdGeVector3d yp = y;
    if (!x.isZeroLength()) {
      OdGeVector3d unit = x;
      unit.normalize();
      // Removing the part of y that lies along x leaves the upright component, and the angle
      // between the two is the slant.
      yp = y - unit * y.dotProduct(unit);
    }
    // Under a uniform matrix the slanted vector keeps the height as its length, since it was
    // slanted by rotation; otherwise the upright part is the height. Scaling by 2 turns height 3
    // and factor 0.8 into height 6 and x length 4.8, so the factor remains 0.8.
    m_height = m.isUniformlyScaledOrthogonal() ? y.length() : yp.length();
    if (!y.isPerpendicularTo(x)) m_obliqueAngle = y.angleTo(yp);
    if (m_height > 0.0) m_widthFactor = x.length() / m_height;
  }
  return eOk;
}

// Has to run before the text's own transform, because each record is loaded over fields that must
// still hold the untransformed shared values.
void OdDbTextImpl::transformContextData(const OdGeMatrix3d& m, bool mirrorText, bool flipVertically)
{
  OdDbContextDataSubManager* scales =
      contextDataManager() ? contextDataManager()->getSubManager(OdDbTextContextRecord::collectionName()) : nullptr;
  if (!scales || scales->getDataCount() == 0) return;
  const OdDbTextObjectContextData* base = nullptr;
  for (unsigned i = 0; i < scales->getDataCount() && !base; ++i) {
    const OdDbTextObjectContextData* record = dynamic_cast<const OdDbTextObjectContextData*>(scales->entryAt(i).m_pData.get());
    if (record && record->isDefaultContext()) base = record;
  }
  // Without a record marked as default, the first one serves as the base for loading; it may be
  // null if it is of another class.
  if (!base) base = dynamic_cast<const OdDbTextObjectContextData*>(scales->entryAt(0).m_pData.get());
  // Each record is transformed as the text would be at its scale; normal, thickness, elevation,
  // flags and the other shared values are the text's own and follow the matrix once, in the
  // text's own transform, so the whole state is taken back after every record.
  const Fields saved = fields();
  for (unsigned i = 0; i < scales->getDataCount(); ++i) {
    {
      OdDbTextObjectContextDataPtr record = OdDbTextObjectContextData::castFrom(scales->writableAt(i).get());
      if (!record.isNull()) {
        loadFromContextData(record.get(), base);
        // The text's own transform: an attribute's embedded text follows only its own run.
        OdDbTextImpl::transformBy(m, mirrorText, flipVertically);
        storeInContextData(record.get());
        setFields(saved);
      }
    }
    // Closed after the block has released the record, and also when the cast gave null, since
    // writableAt was called either way.
    scales->closeAt(i);
  }
}

OdResult OdDbText::subTransformBy(const OdGeMatrix3d& xform)
{
  // Checked before the text is opened for write, so a refused matrix changes nothing.
  if (!xform.isUniformlyScaledOrthogonal()) return eCannotTransformByNonUniformScalingMatrix;
  OdDbTextImpl* impl = writeImpl(this);
  const bool mirrorText = impl->database() ? impl->database()->getMIRRTEXT() : false;
  // MIRRTEXT counts as off for a text without a database. The records go first, while the fields
  // are still untransformed.
  impl->transformContextData(xform, mirrorText, false);
  const OdResult result = impl->transformBy(xform, mirrorText, false);
  if (result == eOk) xDataTransformBy(xform);
  return result;
}

// Works on a clone, so this text needs only to be open for read. Mirroring always toggles the
// upside-down flag here, whatever MIRRTEXT says.
OdResult OdDbText::subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const
{
  assertReadEnabled();
  OdRxObjectPtr made = clone();
  OdDbTextPtr text = OdDbText::castFrom(made.get());
  if (text.isNull()) throw OdError_NotThatKindOfClass(made->isA(), OdDbText::desc());
  implOf(text.get())->transformContextData(xform, true, true);
  implOf(text.get())->transformBy(xform, true, true);
  text->xDataTransformBy(xform);
  copy = text;
  return eOk;
}
