// OdRadialDimLargeRecomputor: jogged radius dimensions: their points, measurement and block.
#include "modeler/dimblock/OdRadialDimLargeRecomputor.h"
#include <cmath>
#include <initializer_list>
#include "database/dimensions/OdDbRadialDimensionLarge.h"
#include "database/entities/OdDbLine.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/text/OdDbMText.h"
#include "geometry/OdGeMatrix3d.h"
#include "modeler/dimblock/OdDimBlockMath.h"
#include "modeler/dimblock/OdRadialDimRecomputor.h"
#include "modeler/dimblock/OdRadialRecomputorEngine.h"
#include "modeler/dimblock/OdRecomputorEngine.h"
#include "runtime/OdError.h"

using dimblock::kPi;
using dimblock::nonZero;

namespace {
// The layout of the jogged dimension line and of the text on its chord segment.
class OdRadialLargeRecomputorEngine : public OdRecomputorEngine
{
public:
  // Only the four input points are moved; the jog points, arrow tail and trim points are worked
  // out from them later, so this has to run before computeJog. The text point is not touched
  // either, so the caller supplies it already in plane coordinates.
  void transformBy(const OdGeMatrix3d& matrix) override
  {
    for (OdGePoint3d* p : {&m_center, &m_chord, &m_override, &m_jog}) {
      p->transformBy(matrix);
      // The elevation above the plane is dropped because everything after this is plane geometry,
      // with angles measured about the Z axis.
      p->z = 0.0;
    }
  }

  // Finds the two bends of the line. The chord segment and the override segment both run parallel
  // to f, and the jog line through m_jog crosses them at m_jogEnd and m_jogStart. With centre
  // (0,0), chord (10,0), override (5,3), jog point (7,1) and a jog angle of 90 degrees, the bends
  // are (7,0) and (7,3).
  void computeJog(double arrowLength)
  {
    const double r = m_center.distanceTo(m_chord);
    OdGeVector3d f = m_center - m_chord;
    // An override centre outside the circle can call for a line that leaves the chord away from
    // the centre. The point i is the foot of the perpendicular from the centre on the override
    // line. With centre (0,0), chord (10,0) and override (20,5), i is (0,5), 20 away and in the
    // direction of f, so f turns from (-10,0) to (10,0).
    if (m_override.distanceTo(m_center) > r) {
      OdGePoint3d i;
      if (linesMeet(m_override, f, m_center, f.perpVector(), i)) {
        const OdGeVector3d io = i - m_override;
        if (i.distanceTo(m_override) > r && !io.isZeroLength() &&
            io.isCodirectionalTo(f))
          f = -f;
      }
    }
    // A centre that coincides with the chord point gives no direction, so the X axis stands in and
    // normal() is not called on a zero vector.
    m_direction = f.isZeroLength() ? OdGeVector3d::kXAxis : f.normal();
    // The angle runs counterclockwise from f, so a value above pi means the centre lies clockwise
    // of f as seen from the override centre. The jog then turns the other way, which mirrors the
    // bend for an override centre on the opposite side.
    double beta = f.angleTo(m_center - m_override, OdGeVector3d::kZAxis);
    OdGeVector3d jog = f;
    jog.rotateBy(beta > kPi ? -m_dJogAngle : m_dJogAngle, OdGeVector3d::kZAxis);
    linesMeet(m_chord, f, m_jog, jog, m_jogEnd);
    linesMeet(m_override, f, m_jog, jog, m_jogStart);
    // The line stops where the arrowhead begins. With an arrow length of zero the tail is the
    // chord point itself.
    m_arrowTail = m_chord + m_direction * arrowLength;
    m_bTrim = true;
  }

  // Horizontal text takes precedence over rotated text, and text with neither flag follows the
  // radius. Must run before verticalOffset, which takes the normal of aligned text from
  // m_textDirection.
  void textDirection()
  {
    if (m_bTextHorizontal) {
      m_textDirection = m_horizontalX;
    } else if (m_bTextNotAligned) {
      m_textDirection = m_horizontalX;
      m_textDirection.rotateBy(m_dTextRotation, OdGeVector3d::kZAxis);
    } else {
      m_textDirection = m_center - m_chord;
      const double a = OdGeVector3d::kXAxis.angleTo(m_textDirection, OdGeVector3d::kZAxis);
      // Keeps aligned text from reading upside down. For centre (0,0) and chord (10,0) the
      // direction (-10,0) lies at 180 degrees and is reversed to (10,0); exactly 90 or 270 degrees
      // is left as it is.
      if (a > kPi / 2 && a < 3 * kPi / 2) m_textDirection = -m_textDirection;
    }
  }

  void defaultTextPoint(double arrowLength, int dimtmove)
  {
    // The middle of the stretch between arrow tail and jog, measured from the chord: an arrow of 2
    // and a jog end 10 away give 2 + (10 - 2) / 2 = 6.
    const double along = arrowLength + (m_jogEnd.distanceTo(m_chord) - arrowLength) / 2;
    m_textPoint = m_chord + m_direction * along;
    verticalOffset(dimtmove);
    // Has to follow verticalOffset, which clears m_bTrim once it has moved the text. Horizontal
    // text may still touch a sloping line after that move, so the crossing test is switched on
    // again.
    if (m_dimtad == 0 || m_bTextNotAligned || m_bTextHorizontal) m_bTrim = true;
  }

  // Moves the text off the dimension line and, if it did, turns trimming off. Rotated text stays
  // where it is, as does any text when dimtad is 0; horizontal text moves only while dimtmove is 0
  // or 1.
  void verticalOffset(int dimtmove)
  {
    OdGeVector3d n;
    double distance;
    if (m_bTextHorizontal || m_bTextNotAligned) {
      if (!(dimtmove <= 1 && m_dimtad != 0 && m_bTextHorizontal)) return;
      const OdGeVector3d v = m_center - m_chord;
      n = OdGeVector3d::kZAxis.crossProduct(v);
      const double theta = v.angleTo(OdGeVector3d::kXAxis);
      // The share of half height and half width follows the slope of the line: a level line needs
      // half the height, an upright one half the width. For a line pointing along -X the normal
      // points down but the cosine is -1, so the text still moves up.
      distance = std::cos(theta) * textHeight(true) / 2 + std::sin(theta) * textWidth(true) / 2;
    } else {
      if (m_dimtad == 0) return;
      n = OdGeVector3d::kZAxis.crossProduct(m_textDirection);
      // Boxed text needs the gap twice, inside and outside its frame: with height 3 and gap 1 the
      // distance is 2.5, or 3.5 when boxed.
      distance = textHeight(false) / 2 + m_dGap + (m_bBoxedText ? m_dGap : 0.0);
    }
    if (n.isZeroLength()) return;
    n.normalize();
    // The normal is taken to the left of the direction used above, so a dimtad of 4 puts the text
    // on the opposite side.
    if (m_dimtad == 4) n = -n;
    m_textPoint += n * distance;
    m_bTrim = false;
  }

  // Cuts the chord segment where it crosses the sides of the text box. Needs the final text point
  // and rotation as well as the jog points. No crossing, or more than two, leaves m_bTrimmed false
  // and the segment is drawn whole.
  void trimAtText()
  {
    m_bTrimmed = false;
    if (!m_bTrim) return;
    m_textCenter = m_textPoint;
    OdGePoint3d corners[4], found[4];
    textBoxCorners(corners);
    int n = 0;
    for (int i = 0; i < 4 && n < 4; ++i) {
      OdGePoint3d at;
      if (segmentsMeet(m_chord, m_jogEnd, corners[i], corners[(i + 1) % 4], at)) found[n++] = at;
    }
    if (n == 2) {
      // m_trim1 is the crossing farther from the chord, so the caller can join it to the jog end
      // and m_trim2 to the arrow tail without the two pieces overlapping.
      const bool firstFarther = found[0].distanceTo(m_chord) > found[1].distanceTo(m_chord);
      m_trim1 = firstFarther ? found[0] : found[1];
      m_trim2 = firstFarther ? found[1] : found[0];
      m_trimCount = 2;
      m_bTrimmed = true;
    } else if (n == 1) {
      m_trim2 = found[0];
      // A single crossing means the box covers one end of the segment, so the piece towards the
      // farther end is kept. With the chord at 0, the jog end at 10 and the crossing at 3, the
      // line runs from 3 to 10.
      m_trim1 = found[0].distanceTo(m_jogEnd) > found[0].distanceTo(m_chord) ? m_jogEnd : m_arrowTail;
      m_trimCount = 1;
      m_bTrimmed = true;
    }
  }

  OdGePoint3d m_center, m_chord, m_override, m_jog;
  OdGePoint3d m_arrowTail, m_jogStart, m_jogEnd;
  double m_dJogAngle = kPi / 2;
  bool m_bTrim = true;
  bool m_bTrimmed = false;
  OdGePoint3d m_trim1, m_trim2;
  OdInt16 m_trimCount = 0;
  OdGeVector3d m_direction = OdGeVector3d::kXAxis;
  double m_dExtArcStart = 0.0;
  double m_dExtArcEnd = 0.0;
};
}  // namespace

void OdRadialDimLargeRecomputor::getDimParams(const OdDbDimension* dim, const OdDbObjectContextData* context)
{
  OdDimRecomputor::getDimParams(dim, context);
  OdDbRadialDimensionLargePtr large = OdDbRadialDimensionLarge::castFrom(dim);
  // A dimension of another class raises an error here, before any of the points below are changed.
  if (large.isNull()) throw OdError(eNotThatKindOfClass);
  m_center = large->center();
  m_chordPoint = large->chordPoint();
  m_overrideCenter = large->overrideCenter();
  m_jogPoint = large->jogPoint();
  m_dJogAngle = dim->dimjogang();
  OdRadialDimRecomputor::readExtArc(dim, m_bExtArc, m_dExtArcStartAngle, m_dExtArcEndAngle);
}

void OdRadialDimLargeRecomputor::updateMeasurement(OdDbDimStyleTableRecord*)
{
  // The radius is taken from the true centre, not from the override centre where the line starts.
  // Centre (0,0), chord (3,4) and a factor of 2 give 10.
  m_dMeasurement = m_chordPoint.distanceTo(m_center) * m_dDimlfac;
}

void OdRadialDimLargeRecomputor::formatMeasurement(OdString& result, bool limits, bool tolerance, double value,
                                                   int unit, double lower, double upper, int toleranceZeros,
                                                   double dimtfac, int tolerancePrecision, double roundOff,
                                                   OdChar separator, int fractionFormat, double textHeight,
                                                   int zeroSuppression, int precision, const OdString& templ) const
{
  OdDimRecomputor::formatMeasurement(result, limits, tolerance, value, unit, lower, upper, toleranceZeros, dimtfac,
                                     tolerancePrecision, roundOff, separator, fractionFormat, textHeight,
                                     zeroSuppression, precision, templ);
  if (m_dimText.find(OD_T("<>")) < 0) result = OdString(OD_T("R")) + result;
}

// Works in the plane of the dimension throughout; the entities are appended in those coordinates.
// The order matters: text size, then jog, then text position, then trimming, and only then the
// lines, since each step reads what the one before has left in the engine.
void OdRadialDimLargeRecomputor::buildDimBlock(OdDbEntityPtrArray& entities, OdDbDimStyleTableRecord* record)
{
  const OdInt16 weight = OdInt16(dimlwd(record));
  const OdCmColor color = dimclrd(record);
  const auto addLine = [&](const OdGePoint3d& a, const OdGePoint3d& b) {
    OdDbLinePtr line = newLine(a, b, color, weight, m_dimltype);
    line->setLinetypeScale(1.0);
    entities.append(OdDbEntityPtr(line));
  };

  OdRadialLargeRecomputorEngine engine;
  engine.m_center = m_center;
  engine.m_chord = m_chordPoint;
  engine.m_override = m_overrideCenter;
  engine.m_jog = m_jogPoint;
  engine.transformBy(OdGeMatrix3d::worldToPlane(m_normal));
  horizontalAxes(engine.m_horizontalX, engine.m_horizontalY);
  engine.m_dJogAngle = m_dJogAngle;

  engine.setTextParams(0, dimtad(record), dimgap(record));
  OdDbMTextPtr text, label, rate;
  createDimText(text, record);
  engine.m_textPoint = OdGePoint3d(m_textPosition.x, m_textPosition.y, 0.0);
  engine.m_textCenter = engine.m_textPoint;
  if (!text.isNull()) {
    const OdGeVector3d kept = text->direction();
    // The text is laid along the X axis while it is measured, so that its own direction does not
    // enter into the extents, and then gets that direction back.
    text->setDirection(OdGeVector3d::kXAxis);
    engine.calcTextExtents(text.get(), false);
    text->setDirection(kept);
  }
  if (m_bInspection) {
    passInspectionFrame(engine);
    if (!text.isNull()) {
      createInspectionTexts(label, rate, record);
      engine.calcLabelExtents(label.get(), rate.get(), false);
    }
  }

  const OdDbObjectId block = dimsah(record) ? dimblk1(record) : dimblk(record);
  const double asz = dimasz(record);
  // A tick arrowhead takes no length from the line, which then runs right up to the chord point.
  const double arrowLength = isTickArrowhead(block) ? 0.0 : asz;
  engine.computeJog(arrowLength);

  const int tmove = dimtmove(record);
  const bool tih = dimtih(record);
  if (!text.isNull()) {
    const bool rotated = nonZero(m_dTextRotation);
    if (rotated || tih) {
      engine.m_dTextRotation = m_dTextRotation;
      if (tih)
        engine.m_bTextHorizontal = true;
      else
        engine.m_bTextNotAligned = true;
    }
    engine.textDirection();
    // A position set by the user is kept apart from the vertical offset; otherwise the text is
    // centred on the chord segment first.
    if (m_bUserTextPosition)
      engine.verticalOffset(tmove);
    else
      engine.defaultTextPoint(arrowLength, tmove);
    text->setLocation(engine.m_textPoint);
    if (rotated)
      text->setRotation(m_dTextRotation);
    else if (tih)
      text->setRotation(0.0);
    else
      text->setDirection(engine.m_textDirection);
    // Read back from the text because any of the three branches may have set it; trimAtText needs
    // the angle the text ended up with.
    engine.m_dTextRotation = text->rotation();
  }
  engine.trimAtText();

  // A flipped arrowhead sits on the other side of the chord, followed by a short tail, and the
  // main line is extended to the chord. With the chord at (10,0), the centre at the origin and a
  // size of 2, the arrowhead takes 10 to 12 and the tail 12 to 14.
  if (m_bFlipArrow1 && asz > 0) {
    engine.m_direction = -engine.m_direction;
    addLine(engine.m_chord + engine.m_direction * asz, engine.m_chord + engine.m_direction * (2 * asz));
    engine.m_arrowTail = engine.m_chord;
  }

  addLine(engine.m_override, engine.m_jogStart);
  addLine(engine.m_jogEnd, engine.m_jogStart);
  if (!engine.m_bTrimmed) {
    addLine(engine.m_jogEnd, engine.m_arrowTail);
  } else if (engine.m_trimCount == 1) {
    addLine(engine.m_trim1, engine.m_trim2);
  } else {
    addLine(engine.m_jogEnd, engine.m_trim1);
    addLine(engine.m_trim2, engine.m_arrowTail);
  }
  makeArrowhead1(engine.m_chord, engine.m_direction, entities, record);

  appendDimTexts(engine, engine.m_textPoint, text.get(), label.get(), rate.get(), record, entities);

  const double radius = engine.m_chord.distanceTo(engine.m_center);
  // The arc lies on the real circle, so its radius is again measured from the true centre. It is
  // drawn only when arcExtension returns true, and its two angles are used only then.
  if (m_bExtArc &&
      OdRadialRecomputorEngine::arcExtension(engine.m_center, radius, engine.m_chord, m_dExtArcStartAngle,
                                             m_dExtArcEndAngle, dimexe(record), dimexo(record),
                                             engine.m_dExtArcStart, engine.m_dExtArcEnd))
    addExtensionArc(engine.m_center, radius, engine.m_dExtArcStart, engine.m_dExtArcEnd, entities, record);

  // Changes the attachment while keeping the text in place, so it has to come after setLocation.
  // Values outside 1 to 9 are not attachment points and leave the text as it is.
  if (!text.isNull() && m_attachmentPoint >= 1 && m_attachmentPoint <= 9)
    text->setAttachmentMovingLocation(OdDbMText::AttachmentPoint(m_attachmentPoint));

  addDefPoint(engine.m_chord, entities);
  addDefPoint(engine.m_override, entities);
  addDefPoint(engine.m_jog, entities);
}
