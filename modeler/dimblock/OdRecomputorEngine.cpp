// OdRecomputorEngine: text measures, the text box, the fit decision and the movement dispatch.
#include "modeler/dimblock/OdRecomputorEngine.h"
#include <algorithm>
#include <cmath>
#include "database/text/OdDbMText.h"
#include "geometry/OdGeMatrix3d.h"
#include "modeler/dimblock/OdDimBlockMath.h"

using dimblock::kPi;

namespace {
// Invalid extents measure 0, so a label or rate that was never measured adds nothing to
// inspectionWidth() and cannot win the maximum in inspectionHeight().
double widthOf(const OdGeExtents3d& e) { return e.isValidExtents() ? e.maxPoint().x - e.minPoint().x : 0.0; }
double heightOf(const OdGeExtents3d& e) { return e.isValidExtents() ? e.maxPoint().y - e.minPoint().y : 0.0; }

// The text's extents with its direction along the X axis for the measure.
void engineHorizontalExtents(OdDbMText* text, OdGeExtents3d& extents)
{
  // The caller's own text entity is turned for the measure, so its direction is kept here and put
  // back at the end.
  const OdGeVector3d direction = text->direction();
  text->setDirection(OdGeVector3d::kXAxis);
  // Emptied first, so that a forced second measure cannot carry over the earlier box.
  extents = OdGeExtents3d();
  text->getGeomExtents(extents);
  text->setDirection(direction);
}
}  // namespace

void OdRecomputorEngine::transformBy(const OdGeMatrix3d& matrix)
{
  m_xLine1Point.transformBy(matrix);
  m_xLine2Point.transformBy(matrix);
  // Whatever z the matrix yields is dropped: the layout is worked out in the plane.
  m_xLine1Point.z = 0.0;
  m_xLine2Point.z = 0.0;
}

void OdRecomputorEngine::setArrowParams(double arrow1, double arrow2, double fit, bool flip1, bool flip2)
{
  m_dArrow1Size = arrow1;
  m_dArrow2Size = arrow2;
  m_dArrowFitSize = fit;
  m_bFlipArrow1 = flip1;
  m_bFlipArrow2 = flip2;
}

void OdRecomputorEngine::calcTextExtents(OdDbMText* text, bool force)
{
  // Valid extents count as a cache: after a change of the text's contents or size only force
  // brings a new measure.
  if (!force && m_textExtents.isValidExtents()) return;
  if (text)
    engineHorizontalExtents(text, m_textExtents);
  else
    m_textExtents.set(m_textCenter, m_textCenter);
}

void OdRecomputorEngine::calcLabelExtents(OdDbMText* label, OdDbMText* rate, bool force)
{
  if (!force && m_labelExtents.isValidExtents()) return;
  // A null label or rate leaves its extents as they are; on a new engine they are invalid and
  // count as 0.
  if (label) engineHorizontalExtents(label, m_labelExtents);
  if (!force && m_rateExtents.isValidExtents()) return;
  if (rate) engineHorizontalExtents(rate, m_rateExtents);
}

void OdRecomputorEngine::calcTextBox()
{
  // Needs the extents measured first. With gap 1, a text 10 by 4, a shown label 6 wide and a
  // frame, inspectionWidth() is 18, b is 10, h is 2 and end is 2, so the box reaches 12 to each
  // side of the centre and 3 up and down. Its width of 24 is what textWidth(true) gives for the
  // same state.
  const OdGePoint3d c = m_textCenter;
  const double g = m_dGap;
  if (m_bShowLabel || m_bShowRate) {
    const double b = g + inspectionWidth() / 2, h = inspectionHeight() / 2;
    const double end = m_bFramed ? h : 0.0;
    m_textBox.set(OdGePoint3d(c.x - b - end, c.y - h - g, c.z), OdGePoint3d(c.x + b + end, c.y + h + g, c.z));
    return;
  }
  if (!m_textExtents.isValidExtents()) {
    // Made invalid rather than left alone, so that textWidthAlongDimLine() answers 0 instead of
    // measuring an earlier box.
    m_textBox = OdGeExtents3d();
    return;
  }
  // This box grows from where the text was measured, while the inspection box above is built
  // around m_textCenter.
  const OdGePoint3d lo = m_textExtents.minPoint(), hi = m_textExtents.maxPoint();
  m_textBox.set(OdGePoint3d(lo.x - g, lo.y - g, lo.z), OdGePoint3d(hi.x + g, hi.y + g, hi.z));
}

double OdRecomputorEngine::textWidthAlongDimLine() const
{
  if (!m_textBox.isValidExtents()) return 0.0;
  const OdGeVector3d line = m_dimLine1Point - m_dimLine2Point;
  // The first term turns the dimension line onto the X axis; the text's own rotation is added
  // because m_textBox is not rotated. For a vertical line and unrotated text, a box 10 by 4 takes
  // up 4 along the line; with the text turned by 90 degrees it takes up 10. Swapping the line's
  // end points adds half a turn and leaves the width the same.
  const double angle = line.angleTo(OdGeVector3d::kXAxis, OdGeVector3d::kZAxis) + m_dTextRotation;
  const OdGePoint3d lo = m_textBox.minPoint(), hi = m_textBox.maxPoint();
  OdGePoint3d corners[4] = {lo, OdGePoint3d(hi.x, lo.y, lo.z), hi, OdGePoint3d(lo.x, hi.y, lo.z)};
  double minX = 1e300, maxX = -1e300;
  // Another centre would shift the four corners alike, so the width does not depend on this
  // choice.
  const OdGePoint3d centre(m_textCenter.x, m_textCenter.y, lo.z);
  for (OdGePoint3d& p : corners) {
    p.rotateBy(angle, OdGeVector3d::kZAxis, centre);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
  }
  return maxX - minX;
}

double OdRecomputorEngine::textHeight(bool withGap) const
{
  // A fixed size wins over the inspection height, and that over the plain text extents. Without
  // any of them the answer is 0, even when the gap is asked for.
  double h;
  if (m_bFixedTextSize)
    h = m_dFixedTextHeight;
  else if (m_bShowLabel || m_bShowRate || m_bFramed)
    h = inspectionHeight();
  else if (m_textExtents.isValidExtents())
    h = heightOf(m_textExtents);
  else
    return 0.0;
  return withGap ? h + 2 * m_dGap : h;
}

double OdRecomputorEngine::textWidth(bool withGap) const
{
  const double gaps = withGap ? 2 * m_dGap : 0.0;
  if (m_bFixedTextSize) return m_dFixedTextWidth + gaps;
  // Tested before the label and rate case because a frame adds one height to the width, half at
  // each end, as calcTextBox() does.
  if (m_bFramed) return inspectionHeight() + inspectionWidth() + gaps;
  if (m_bShowLabel || m_bShowRate) return inspectionWidth() + gaps;
  if (!m_textExtents.isValidExtents()) return 0.0;
  if (!withGap) return widthOf(m_textExtents);
  // The box holds the gaps already, so none are added. It must be rebuilt with calcTextBox() after
  // the gap or the extents change, or this width is out of date.
  if (m_textBox.isValidExtents()) return widthOf(m_textBox);
  return widthOf(m_textExtents) + gaps;
}

void OdRecomputorEngine::applyTextMovement(int dimtmove, double a, double b)
{
  // The three targets are virtual and empty in this class, so a movement has an effect only where
  // a derived engine overrides it.
  switch (dimtmove) {
  case 0: moveDimLineWithText(a); break;
  case 1: moveTextWithLeader(a, b); break;
  case 2: moveTextFreely(b); break;
  default: break;
  }
}

void OdRecomputorEngine::setTextParams(int dimjust, int dimtad, double gap)
{
  m_dimjust = OdInt16(dimjust);
  m_dimtad = OdInt16(dimtad);
  // The sign of the gap is a flag: -0.09 gives a gap of 0.09 and a boxed text. The other methods
  // rely on m_dGap not being negative.
  m_dGap = std::fabs(gap);
  m_bBoxedText = gap < 0;
}

void OdRecomputorEngine::setInspectionFrame(bool label, bool rate, bool framed)
{
  m_bShowLabel = label;
  m_bShowRate = rate;
  m_bFramed = framed;
  // Only ever adds the box, while setTextParams() assigns the flag outright; call that one first,
  // or the box asked for by the frame is lost.
  m_bBoxedText = m_bBoxedText || framed;
}

void OdRecomputorEngine::chooseFit(int dimatfit)
{
  // References to the members, so each assignment below is the result itself. The fit flags and
  // m_bTextWiderThanArrows must be set before the call.
  bool& a = m_bArrowsInside;
  bool& t = m_bTextInside;
  a = true;
  t = true;
  // Both stay inside, and m_dimLineMode keeps its value.
  if (m_bAllFits || dimatfit > 3) return;
  switch (dimatfit) {
  case 0: a = t = false; break;
  // The arrows go out first; the text stays only if it fits by itself. Case 2 is the mirror of
  // this.
  case 1: a = false; t = m_bTextFits; break;
  case 2: t = false; a = m_bArrowsFit; break;
  default:
    // Each fits alone but not both together, so the wider of the two keeps the inside. Otherwise
    // whichever fits stays, and if neither does, both go out.
    if (m_bTextFits && m_bArrowsFit) {
      a = !m_bTextWiderThanArrows;
      t = m_bTextWiderThanArrows;
    } else {
      a = m_bArrowsFit;
      t = m_bTextFits;
    }
    break;
  }
  // With the text outside there is nothing to break the line around, so it becomes one segment.
  // Text inside leaves the mode as it was set before.
  if (!t) m_dimLineMode = 1;
}

double OdRecomputorEngine::inspectionWidth() const
{
  double w = widthOf(m_textExtents) + widthOf(m_labelExtents) + widthOf(m_rateExtents);
  if (m_bShowLabel) w += 2 * m_dGap;
  if (m_bShowRate) w += 2 * m_dGap;
  return w;
}

double OdRecomputorEngine::inspectionHeight() const
{
  return std::max(heightOf(m_textExtents), std::max(heightOf(m_labelExtents), heightOf(m_rateExtents)));
}

double OdRecomputorEngine::chordAngle(double chord, double radius)
{
  if (std::fabs(radius) <= 1e-10) return kPi;
  // Law of cosines for two sides equal to the radius: chord 5 on radius 5 gives 1 - 25/50 = 0.5,
  // which is 60 degrees. The clamp keeps acos defined for a chord longer than the diameter, which
  // answers just under pi; a zero chord answers a tiny angle, not exactly 0.
  const double k = std::clamp(1.0 - chord * chord / (2 * radius * radius), -0.9999999999, 0.9999999999);
  return std::acos(k);
}

void OdRecomputorEngine::textBoxCorners(OdGePoint3d corners[4]) const
{
  // Taken from textWidth() and textHeight(), not from m_textBox, so a fixed text size is respected
  // here.
  const double w = textWidth(true) / 2, h = textHeight(true) / 2;
  const OdGePoint3d c(m_textCenter.x, m_textCenter.y, 0.0);
  corners[0] = OdGePoint3d(c.x - w, c.y - h, 0);
  corners[1] = OdGePoint3d(c.x - w, c.y + h, 0);
  corners[2] = OdGePoint3d(c.x + w, c.y + h, 0);
  corners[3] = OdGePoint3d(c.x + w, c.y - h, 0);
  for (int i = 0; i < 4; ++i) corners[i].rotateBy(m_dTextRotation, OdGeVector3d::kZAxis, c);
}

int OdRecomputorEngine::pickBoxCrossings(const OdGePoint3d found[4], int count, OdGePoint3d& first,
                                         OdGePoint3d& second)
{
  // With one crossing, second is not written; the caller must go by the returned count.
  if (count == 1) {
    first = found[0];
    return 1;
  }
  if (count == 2) {
    first = found[0];
    second = found[1];
    return 2;
  }
  if (count == 4) {
    first = found[0];
    // A line through two opposite corners meets all four sides, each corner twice. From left top
    // to right bottom the order is left top, left top, right bottom, right bottom, so found[1]
    // repeats the first and found[2] is taken.
    for (int i = 1; i < 4; ++i)
      if (!found[i].isEqualTo(first)) {
        second = found[i];
        return 2;
      }
  }
  return 0;
}

bool OdRecomputorEngine::segmentsMeet(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c,
                                      const OdGePoint3d& d, OdGePoint3d& at)
{
  const OdGeVector3d r = b - a, s = d - c;
  const double den = r.x * s.y - r.y * s.x;
  // Parallel segments end here, overlapping ones too, and so does a segment of zero length.
  if (std::fabs(den) <= 1e-20) return false;
  // t is the fraction along a-b and w the one along c-d, from x and y only. For (0,0)-(10,0) and
  // (4,-2)-(4,2), den is 40, t is 0.4 and w is 0.5, which gives (4,0).
  const double t = ((c.x - a.x) * s.y - (c.y - a.y) * s.x) / den;
  const double w = ((c.x - a.x) * r.y - (c.y - a.y) * r.x) / den;
  const double eps = 1e-10;
  // The tolerance lets a hit exactly on an end point count, so a line through a box corner is
  // found on both sides that share it, as pickBoxCrossings() expects.
  if (t < -eps || t > 1 + eps || w < -eps || w > 1 + eps) return false;
  at = a + r * t;
  return true;
}

bool OdRecomputorEngine::linesMeet(const OdGePoint3d& p, const OdGeVector3d& u, const OdGePoint3d& q,
                                   const OdGeVector3d& v, OdGePoint3d& at)
{
  const double den = u.x * v.y - u.y * v.x;
  if (std::fabs(den) <= 1e-12) return false;
  // No range check, unlike segmentsMeet(): a negative t is a meeting point behind p and just as
  // valid.
  const double t = ((q.x - p.x) * v.y - (q.y - p.y) * v.x) / den;
  at = p + u * t;
  return true;
}
