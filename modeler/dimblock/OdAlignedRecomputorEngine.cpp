// OdAlignedRecomputorEngine: layout of linear dimensions.
#include "modeler/dimblock/OdAlignedRecomputorEngine.h"
#include <algorithm>
#include <cmath>
#include "database/text/OdDbMText.h"
#include "geometry/OdGeMatrix3d.h"
#include "modeler/dimblock/OdDimBlockMath.h"

using dimblock::kPi;
using dimblock::nonZero;

namespace {
// A quarter turn counterclockwise with the elevation dropped: (3,4) becomes (-4,3).
OdGeVector3d perp(const OdGeVector3d& v) { return OdGeVector3d(-v.y, v.x, 0.0); }

OdGeVector3d rotated(OdGeVector3d v, double angle)
{
  v.rotateBy(angle, OdGeVector3d::kZAxis);
  return v;
}

// Where the line through p along u meets the line through q along v (p when parallel).
OdGePoint3d meet(const OdGePoint3d& p, const OdGeVector3d& u, const OdGePoint3d& q, const OdGeVector3d& v)
{
  // Solves p + u * t for the line through q. With p (0,0), u (1,0), q (5,-3) and v (0,1), den is
  // 1, t is 5 and the result is (5,0). Neither direction needs unit length.
  const double den = u.x * v.y - u.y * v.x;
  if (std::fabs(den) < 1e-300) return p;
  const double t = ((q.x - p.x) * v.y - (q.y - p.y) * v.x) / den;
  return OdGePoint3d(p.x + u.x * t, p.y + u.y * t, 0.0);
}
}  // namespace

OdAlignedRecomputorEngine::OdAlignedRecomputorEngine() = default;

void OdAlignedRecomputorEngine::transformBy(const OdGeMatrix3d& matrix)
{
  m_xLine1Point.transformBy(matrix);
  m_xLine2Point.transformBy(matrix);
  m_dimLinePoint.transformBy(matrix);
  // The elevation is taken from the first origin alone. All three points are then flattened, so
  // the comparisons and distances that follow are purely two-dimensional.
  m_dElevation = m_xLine1Point.z;
  m_xLine1Point.z = m_xLine2Point.z = m_dimLinePoint.z = 0.0;
}

// Derives both ends of the dimension line, the arrow tips, the midpoint and the two unit
// directions from the flattened points. The points and horizontal axes must be set before, and
// fitting and placing text may only follow.
void OdAlignedRecomputorEngine::setupGeometry(double oblique, bool isRotated, double rotation)
{
  const bool obliqueCounts = nonZero(oblique);
  const OdGePoint3d& p1 = m_xLine1Point;
  const OdGePoint3d& p2 = m_xLine2Point;
  if (isRotated) {
    m_extDirection = rotated(OdGeVector3d::kYAxis, obliqueCounts ? rotation - (kPi / 2 - oblique) : rotation);
    m_dimDirection = rotated(OdGeVector3d::kXAxis, rotation);
    m_dimLinePoint = meet(m_dimLinePoint, m_dimDirection, p2, m_extDirection);
    m_dimLine1Point = meet(m_dimLinePoint, m_dimDirection, p1, m_extDirection);
    m_dimLine2Point = m_dimLinePoint;
    // Reorients the direction to run from end 1 to end 2, which the tests and offsets elsewhere
    // rely on, even if the origins lie against the rotation. If the ends coincide there is nothing
    // to orient by and the rotation direction stays.
    if (!m_dimLine1Point.isEqualTo(m_dimLine2Point)) m_dimDirection = m_dimLine2Point - m_dimLine1Point;
    // Makes the extension direction point from the origin toward the dimension line. If the line
    // passes through origin 1, the computed direction is kept.
    if (!m_dimLine1Point.isEqualTo(p1)) m_extDirection = m_dimLine1Point - p1;
  } else {
    if (p1.isEqualTo(p2)) {
      m_dimDirection = OdGeVector3d::kXAxis;
      m_extDirection = OdGeVector3d::kYAxis;
      if (obliqueCounts) m_extDirection = rotated(m_extDirection, oblique - kPi / 2);
    } else {
      m_dimDirection = p2 - p1;
      m_extDirection = OdGeVector3d::kZAxis.crossProduct(m_dimDirection);
      if (obliqueCounts) m_extDirection = rotated(m_extDirection, oblique - kPi / 2);
      // The search starts at p2, so the fallback for parallel directions is origin 2 itself.
      m_dimLinePoint = meet(p2, m_extDirection, m_dimLinePoint, m_dimDirection);
    }
    m_dimLine2Point = m_dimLinePoint;
    // The dimension line of an aligned dimension is the origin line shifted in parallel, so it
    // keeps that length under an oblique angle too.
    m_dimLine1Point = m_dimLine2Point - (p2 - p1);
    if (!m_dimLine1Point.isEqualTo(p1)) m_extDirection = m_dimLine1Point - p1;
  }
  m_arrow1Tip = m_dimLine1Point;
  m_arrow2Tip = m_dimLine2Point;
  m_midPoint = OdGePoint3d((m_arrow1Tip.x + m_arrow2Tip.x) / 2, (m_arrow1Tip.y + m_arrow2Tip.y) / 2, 0.0);
  // The directions were plain differences until now. Later code multiplies them by lengths and
  // therefore needs unit vectors.
  m_dimDirection.normalize();
  m_extDirection.normalize();
  m_bAlongHorizontal = m_dimDirection.isParallelTo(m_horizontalX);
}

void OdAlignedRecomputorEngine::readableTextDirection()
{
  const double x = m_textDirection.dotProduct(m_horizontalX);
  const double y = m_textDirection.dotProduct(m_horizontalY);
  // Flips the direction so that the text reads from left to right: (-0.8,-0.6) becomes (0.8,0.6).
  // Within 1e-5 of the vertical the sign of x is only noise, so there the text is made to read
  // upward instead.
  if (x > 1e-5 || x < -1e-5) {
    if (x < 0) m_textDirection = -m_textDirection;
  } else if (y < 0) {
    m_textDirection = -m_textDirection;
  }
}

// Cuts the four sides of the text box with a segment and returns how many distinct crossings
// remain. The segment runs between the arrow tips, or through the text centre by one text width
// each way. A cut through a corner meets two sides, hence room for four hits.
int OdAlignedRecomputorEngine::intersectTextBox(OdGePoint3d& first, OdGePoint3d& second, bool alongTips)
{
  calcTextBox();
  const double w = textWidth(true);
  const OdGePoint3d c(m_textCenter.x, m_textCenter.y, 0.0);
  OdGePoint3d corners[4];
  textBoxCorners(corners);
  const OdGePoint3d a = alongTips ? m_arrow1Tip : c - m_dimDirection * w;
  const OdGePoint3d b = alongTips ? m_arrow2Tip : c + m_dimDirection * w;
  OdGePoint3d found[4];
  int n = 0;
  for (int i = 0; i < 4; ++i) {
    OdGePoint3d at;
    if (segmentsMeet(a, b, corners[i], corners[(i + 1) % 4], at)) found[n++] = at;
  }
  return pickBoxCrossings(found, n, first, second);
}

double OdAlignedRecomputorEngine::hiddenLineLength()
{
  // The length is computed once and then reused. Code that changes the direction or the text box
  // has to clear the flag if it needs a new value. Anything but two crossings counts as zero
  // length.
  if (m_bHiddenValid) return m_dHiddenLength;
  OdGePoint3d a, b;
  m_dHiddenLength = intersectTextBox(a, b, false) == 2 ? a.distanceTo(b) : 0.0;
  m_bHiddenValid = true;
  return m_dHiddenLength;
}

double OdAlignedRecomputorEngine::hiddenLengthAlongX()
{
  // Shares its cache with hiddenLineLength, so after that has run the flag must be cleared to get
  // the length along X. The direction is swapped only for the duration of the call.
  if (m_bHiddenValid) return m_dHiddenLength;
  const OdGeVector3d saved = m_dimDirection;
  m_dimDirection = OdGeVector3d::kXAxis;
  const double length = hiddenLineLength();
  m_dimDirection = saved;
  return length;
}

// Raises the fit flags but does not lower them, so they must still hold their starting values.
// Only m_bJustificationFits works the other way round and is cleared when text and arrows together
// lack room.
void OdAlignedRecomputorEngine::testFit(bool withText, bool withArrows, bool withGaps)
{
  calcTextBox();
  const double d = withGaps ? m_dGap : 0.0;
  const double w = textWidth(true);
  const double l = m_dimLine1Point.distanceTo(m_dimLine2Point);
  if (withArrows && withText) {
    const double wp = m_bTextNotAligned ? hiddenLineLength() : w;
    // Text of 8, arrows of 3 each and gaps of 1 need more than 16; a line of exactly 16 does not
    // fit.
    if (l > wp + m_dArrow1Size + m_dArrow2Size + 2 * d)
      m_bAllFits = true;
    else
      m_bJustificationFits = false;
  }
  // The arrows alone need both sizes plus two gaps, whatever withGaps says, and here an exact fit
  // is enough: 3 + 3 + 2 fits a line of 8.
  if (withArrows && m_dArrow1Size + m_dArrow2Size + 2 * m_dGap <= l) m_bArrowsFit = true;
  if (withText) {
    const double wpp = m_bTextNotAligned ? textWidthAlongDimLine() : w;
    if (wpp < l) {
      m_bTextFits = true;
      m_bTextWiderThanArrows = wpp >= 2 * m_dArrowFitSize + 2 * m_dGap;
    }
  }
}

// Decides whether text and arrows go inside or outside and whether the text is horizontal.
// placeText works from these flags, so it has to run afterwards.
void OdAlignedRecomputorEngine::computeFit(int dimatfit, bool dimtix)
{
  // Horizontal text on a slanted line is treated as unaligned for the measuring below, which then
  // uses the length the line loses inside the box. The end of the method corrects the flag once
  // the place is known.
  if (m_bDimtih && !m_bAlongHorizontal && m_dimjust < 3) m_bTextNotAligned = true;
  // Text over an extension line takes no room between the tips, so only the arrows are tested and
  // the inside or outside choice for the text is skipped.
  if (m_dimjust == 3 || m_dimjust == 4) {
    calcTextBox();
    const double l = m_dimLine1Point.distanceTo(m_dimLine2Point);
    if (m_dArrow1Size + m_dArrow2Size + 2 * m_dGap <= l) m_bArrowsFit = true;
    if (!m_bArrowsFit) m_bArrowsInside = false;
    return;
  }
  const bool onLine = (m_dimtad == 0 && m_dDimtvp <= 0.7) || ((m_dimtad == 1 || m_dimtad == 4) && m_bTextNotAligned) ||
                      m_dimtad > 4;
  if (((nonZero(m_dTextRotation) || (m_dimtad < 2 && m_bDimtih && !m_bAlongHorizontal)) && m_dDimtvp <= 0.7) ||
      onLine) {
    // Text in the line shares its length with the arrows, so one combined test with gaps decides.
    testFit(true, true, true);
  } else {
    testFit(true, true, false);
    // Text off the line and arrows do not compete, so it is enough that each fits by itself. A
    // line of 10 takes text of 8 and arrows of 3 each with gaps of 1, although in one row they
    // would need more than 16.
    m_bAllFits = m_bArrowsFit && m_bTextFits;
  }
  // dimtix forces the text between the extension lines, and the arrows move out unless everything
  // fits.
  if (dimtix) {
    m_bTextInside = true;
    m_bArrowsInside = m_bAllFits;
  } else {
    chooseFit(dimatfit);
  }
  if (!nonZero(m_dTextRotation)) {
    // Inside text follows dimtih and outside text dimtoh, so this has to wait until the side is
    // chosen. A rotation of the text's own overrides both.
    const bool horizontal = m_bTextInside ? m_bDimtih : m_bDimtoh;
    if (horizontal)
      m_bTextHorizontal = true;
    else
      m_bTextNotAligned = false;
  }
}

void OdAlignedRecomputorEngine::placeText(int dimtmove, double dimexe)
{
  // Fills the cache while the text is still at the midpoint and before any direction changes; the
  // placement steps reuse the value.
  hiddenLineLength();
  if (m_bTextInside) {
    placeTextByJustification(dimexe);
    bool offset = false;
    if (m_dimtad == 0)
      offset = std::fabs(m_dDimtvp) > 1e-5 && (m_bAlongHorizontal || !m_bTextNotAligned);
    else if (!m_bTextNotAligned)
      offset = true;
    else
      offset = (m_dimtad == 2 || m_dimtad == 3 || m_dimtad > 4) && m_bTextHorizontal;
    // Aligned text is lifted for every dimtad other than 0, and unaligned text only for the listed
    // values when it is horizontal. Text centred in the line moves only by dimtvp.
    if (offset) applyVerticalTextOffset();
    if (m_dimjust == 3 || m_dimjust == 4) {
      // Text over an extension line leaves the dimension line free, so from here on it counts as
      // outside.
      m_bTextInside = false;
    } else if (m_dimtad == 0) {
      // Text in the line breaks it, except when dimtvp lifts it by more than 0.7. This replaces
      // whatever applyVerticalTextOffset set for the flag.
      m_bBroken = m_dDimtvp <= 0.7;
    } else {
      m_bBroken = m_bTextNotAligned && !offset;
    }
  } else {
    m_bBroken = false;
    if (m_dimjust <= 2 && (dimtmove == 1 || dimtmove == 2)) {
      placeTextOverLine(dimtmove, dimexe);
      if (m_bTextHorizontal) m_textDirection = m_horizontalX;
      // placeTextOverLine has set m_textPoint itself, and with a leader that point differs from
      // the centre, so the common assignment at the end must not run.
      return;
    }
    if (m_dimjust <= 2 && m_bDimtoh && !m_bAlongHorizontal)
      placeOutsideHorizontalText();
    else if (m_dimjust <= 2)
      placeOutsideAlignedText(std::max(m_dArrow1Size, m_dArrow2Size));
  }
  m_textPoint = m_textCenter;
}

void OdAlignedRecomputorEngine::placeTextByJustification(double dimexe)
{
  double half = textWidth(true) / 2;
  int just = m_dimjust;
  // Text that cannot stand beside its arrow falls back to the centre.
  if ((just == 1 || just == 2) && !m_bJustificationFits) just = 0;
  const OdGeVector3d& u = m_dimDirection;
  switch (just) {
  case 0:
    m_textCenter = m_midPoint;
    // If only one end has an arrowhead with size, the free room is not centred. With sizes 0 and 3
    // and a fit length of 3, the text moves 1.5 toward end 1.
    if (std::fabs(m_dArrow1Size - m_dArrow2Size) > 1e-10) {
      // Toward the end whose arrowhead takes no room.
      m_textCenter += (m_dArrow1Size == 0.0 ? -u : u) * (m_dArrowFitSize / 2);
    }
    m_textDirection = u;
    break;
  case 3:
  case 4: {
    const OdGePoint3d end = just == 3 ? m_dimLine1Point : m_dimLine2Point;
    const OdGePoint3d origin = just == 3 ? m_xLine1Point : m_xLine2Point;
    OdGeVector3d s = end - origin;
    // If the dimension line passes through the origin, the extension line has no length to take a
    // direction from, so the perpendicular is used.
    if (s.isZeroLength()) s = perp(u);
    s.normalize();
    // The text starts dimexe past the dimension line: a width of 8 and a dimexe of 1 put its
    // centre 5 beyond.
    m_textCenter = end + s * (half + dimexe);
    m_textDirection = s;
    m_dimLineMode = 1;
    break;
  }
  default: {
    if (m_bTextNotAligned) half = hiddenLineLength() / 2;
    const OdGePoint3d end = just == 1 ? m_dimLine1Point : m_dimLine2Point;
    const OdGeVector3d dir = just == 1 ? u : -u;
    // Measured from the chosen end: a width of 8, a fit length of 3 and a gap of 1 put the centre
    // 4 + 3 + 1 = 8 away. The gap is left out when one half is suppressed and the text is not in
    // the line.
    double shift = half + m_dArrowFitSize + m_dGap;
    if (m_bHalfSuppressed && m_dimtad != 0) shift = half + m_dArrowFitSize;
    m_textCenter = end + dir * shift;
    m_textDirection = u;
    break;
  }
  }
  if (m_bTextHorizontal)
    m_textDirection = m_horizontalX;
  else
    readableTextDirection();
  m_textDirection.normalize();
}

void OdAlignedRecomputorEngine::applyVerticalTextOffset()
{
  // Horizontal text across a slanted line stays in the line and breaks it, instead of being
  // lifted.
  if (m_bTextNotAligned && !nonZero(m_dTextRotation) && m_dimtad == 1 && !m_dimDirection.isParallelTo(m_textDirection)) {
    m_bBroken = true;
    return;
  }
  if (m_dimtad > 4) return;
  if (m_dimtad == 0) {
    m_bBroken = true;
    if (std::fabs(m_dDimtvp) > 1e-5) {
      computeTextOffsetDirection();
      m_textCenter += m_textOffsetDir * textOffsetDistance();
      offsetTextAlongExtLine();
    }
    if (m_dDimtvp > 0.7 || m_dimjust > 2) m_bBroken = false;
    return;
  }
  if (m_bTextNotAligned && nonZero(m_dTextRotation) && m_dimjust > 2) return;
  // The direction comes first because horizontalTextOffset measures the box along m_textOffsetDir.
  // dimtad 4 uses the same distance on the opposite side.
  computeTextOffsetDirection();
  const double d = textOffsetDistance();
  m_textCenter += m_textOffsetDir * (m_dimtad == 4 ? -d : d);
  m_bBroken = false;
  if (!(m_bTextNotAligned && nonZero(m_dTextRotation))) offsetTextAlongExtLine();
}

double OdAlignedRecomputorEngine::textOffsetDistance()
{
  // In the line the distance is the text height times dimtvp, so a height of 2.5 with dimtvp -1
  // moves it by -2.5. A dimtvp within 1e-5 of zero means no offset.
  if (m_dimtad == 0) return std::fabs(m_dDimtvp) > 1e-5 ? textHeight(false) * m_dDimtvp : 0.0;
  if (nonZero(m_dTextRotation)) return 0.0;
  if (m_bUserMoved && m_bTextHorizontal && m_bTextInside) {
    if (m_dimtad > 1 || ((m_dimtad == 1 || m_dimtad == 4) && m_bAlongHorizontal)) return horizontalTextOffset();
    return 0.0;
  }
  if (!m_bUserMoved && m_bTextHorizontal && m_dimjust < 3) return horizontalTextOffset();
  // The ordinary case lifts by half the height, plus the gap for a frame: a height of 3 and a gap
  // of 0.5 give 2 for boxed text.
  return textHeight(true) / 2 + (m_bBoxedText ? m_dGap : 0.0);
}

// Gives the distance at which a level box just clears a slanted line: its half diagonal projected
// onto the offset direction. A box with half sizes 4 and 1 needs 1 above a level line and 4 beside
// a vertical one. The angle is first folded into 0 to 90 degrees, and a box without width counts
// as a vertical diagonal.
double OdAlignedRecomputorEngine::horizontalTextOffset()
{
  double a = m_textOffsetDir.angleTo(m_horizontalX);
  if (a > kPi / 2) a = kPi - a;
  const double b = textHeight(true) / 2, c = textWidth(true) / 2;
  const double base = c > 1e-300 ? std::atan(b / c) : kPi / 2;
  return std::sqrt(b * b + c * c) * std::cos(a - base) + (m_bBoxedText ? m_dGap : 0.0);
}

void OdAlignedRecomputorEngine::computeTextOffsetDirection()
{
  OdGeVector3d u = m_dimDirection;
  // A line pointing straight up is treated as one pointing straight down, so that both put the
  // text on the same side.
  if (std::fabs(u.x) <= 1e-10 && std::fabs(u.y - 1) <= 1e-10 && std::fabs(u.z) <= 1e-10) u = -u;
  const bool defaultJust34 = (m_dimjust == 3 || m_dimjust == 4) && !m_bUserMoved;
  if (m_dimtad == 0) {
    if (std::fabs(m_dDimtvp) <= 1e-5) return;
    if (m_dimjust < 3) {
      m_textOffsetDir = perp(u);
      // The offset points upward, or to the left when the line is vertical and the perpendicular
      // has no height.
      if (m_textOffsetDir.y < 0 || std::fabs(m_textOffsetDir.y) <= 1e-10) m_textOffsetDir = -m_textOffsetDir;
    } else {
      m_textOffsetDir = m_textDirection.y > 0 ? perp(m_textDirection) : -perp(m_textDirection);
    }
    return;
  }
  if (m_dimtad == 2) {
    OdGeVector3d p = perp(u);
    // dimtad 2 puts the text on the side away from the origins, which is where the extension
    // direction points. Horizontal outside text moves only straight up or down, and text over an
    // extension line needs a further quarter turn because it runs along that line.
    if (p.dotProduct(m_extDirection) < 0) p = -p;
    if (m_bTextHorizontal && !m_bTextInside) p = m_horizontalY.dotProduct(p) >= 0 ? m_horizontalY : -m_horizontalY;
    if (defaultJust34) p = perp(p);
    m_textOffsetDir = p;
    return;
  }
  if (!defaultJust34) {
    if (!m_bTextHorizontal) {
      m_textOffsetDir = perp(m_textDirection);
    } else if (m_bTextInside) {
      OdGeVector3d p = perp(u);
      // Level text inside the tips moves off the line itself, upward or to the left of a vertical
      // line. Outside the tips there is only the landing beneath it, so it moves straight up.
      if (std::fabs(p.y) <= 1e-10)
        p = -m_horizontalX;
      else if (p.y < 0)
        p = -p;
      m_textOffsetDir = p;
    } else {
      m_textOffsetDir = m_horizontalY;
    }
  } else {
    m_textOffsetDir = m_textDirection.y > 0 ? perp(m_textDirection) : -perp(m_textDirection);
  }
}

void OdAlignedRecomputorEngine::offsetTextAlongExtLine()
{
  if ((m_dimjust != 3 && m_dimjust != 4) || m_bTextNotAligned) return;
  // This is a reference on purpose: the end of the extension line is moved outward by the text
  // width, so that the line runs along the whole text. The arrow tips are separate copies and stay
  // where they were.
  OdGePoint3d& end = m_dimjust == 3 ? m_dimLine1Point : m_dimLine2Point;
  const OdGePoint3d& origin = m_dimjust == 3 ? m_xLine1Point : m_xLine2Point;
  OdGeVector3d s = end - origin;
  if (s.isZeroLength()) s = perp(m_dimDirection);
  s.normalize();
  end += s * textWidth(true);
}

void OdAlignedRecomputorEngine::placeOutsideAlignedText(double larger)
{
  const double f = m_dArrowFitSize;
  const double a = m_bArrowsInside ? 0.0 : f;
  const double w = m_bTextNotAligned ? hiddenLineLength() : textWidth(true);
  const bool beyond1 = m_dimjust == 1;
  const OdGePoint3d tip = beyond1 ? m_arrow1Tip : m_arrow2Tip;
  const OdGeVector3d dir = beyond1 ? -m_dimDirection : m_dimDirection;
  // Counts from the tip past an outside arrow, then one fit length of line, then half the text.
  // With a fit length of 3 and a width of 8 the centre lies 3 + 3 + 4 = 10 beyond the tip.
  m_textCenter = tip + dir * (a + w / 2 + f);
  m_textDirection = dir;
  readableTextDirection();
  if (!m_bTextNotAligned && m_dimtad != 0) {
    // Text off the line gets a line beneath its whole width, starting behind the arrow. With the
    // numbers above it is 8 + 3 = 11 long, while text in the line below gets only the 3 up to its
    // near edge.
    computeTextOffsetDirection();
    applyVerticalTextOffset();
    const double arrow = beyond1 ? m_dArrow1Size : m_dArrow2Size;
    const bool flipped = beyond1 ? m_bFlipArrow1 : m_bFlipArrow2;
    const double m = (arrow > 0 && !flipped) ? a : 0.0;
    m_lineToTextStart = tip + dir * m;
    m_lineToTextEnd = m_lineToTextStart + dir * (textWidth(true) + f + (flipped ? a : 0.0));
  } else {
    m_lineToTextStart = tip + dir * (m_bArrowsInside ? 0.0 : larger);
    m_lineToTextEnd = m_lineToTextStart + dir * f;
  }
  m_bLineToText = true;
}

void OdAlignedRecomputorEngine::placeOutsideHorizontalText()
{
  double d = m_dimDirection.angleTo(m_horizontalX);
  OdGeVector3d horizontal = m_horizontalX;
  const bool down = m_dimDirection.dotProduct(m_horizontalY) < 0;
  // Folds the angle to at most 90 degrees and turns the horizontal with it, so that the landing
  // continues away from the dimension. At exactly 90 degrees the angle cannot tell the side, so
  // the downward test decides.
  if (d > kPi / 2 + 1e-12 || (std::fabs(d - kPi / 2) <= 1e-12 && down)) {
    d = kPi - d;
    horizontal = -m_horizontalX;
  }
  // A landing is added only if the line is steeper than 15 degrees; below that the text follows
  // the stub directly.
  const bool landing = d > kPi / 12;
  const bool rotatedText = nonZero(m_dTextRotation);
  double w;
  if (!rotatedText) {
    w = textWidth(true);
  } else if (landing) {
    // placeText has already cached the length along the dimension line, so the cache must be
    // cleared or that value would come back here.
    m_bHiddenValid = false;
    w = hiddenLengthAlongX();
  } else {
    w = hiddenLineLength();
  }
  const double f = m_dArrowFitSize;
  const double a = m_bArrowsInside ? 0.0 : f;
  double o = landing && m_dimtad == 0 ? f : 0.0;
  if (rotatedText && landing) o = f;
  const bool beyond1 = m_dimjust == 1;
  const OdGePoint3d tip = beyond1 ? m_arrow1Tip : m_arrow2Tip;
  const OdGeVector3d out = beyond1 ? -m_dimDirection : m_dimDirection;
  const OdGeVector3d side = beyond1 ? -horizontal : horizontal;
  // Goes along the dimension line first and then sideways: with a fit length of 3, outside arrows,
  // a landing of 3 and a width of 8, that is 6 along the line and 3 + 4 = 7 across.
  m_textCenter = tip + out * (f + a) + side * (o + w / 2);
  const double arrow = beyond1 ? m_dArrow1Size : m_dArrow2Size;
  const OdGePoint3d stubStart = tip + out * (m_bArrowsInside ? 0.0 : arrow);
  const OdGePoint3d stubEnd = stubStart + out * f;
  if (beyond1) {
    m_stub1Start = stubStart;
    m_stub1End = stubEnd;
    m_bStub1 = true;
  } else {
    m_stub2Start = stubStart;
    m_stub2End = stubEnd;
    m_bStub2 = true;
  }
  if (landing) {
    m_lineToTextStart = stubEnd;
    // Under text that stands above the landing, the landing runs along the full width plus the
    // gap; text at its end needs only one fit length.
    m_lineToTextEnd = stubEnd + side * ((m_dimtad == 0 || rotatedText) ? f : textWidth(false) + m_dGap);
    m_bLineToText = true;
  }
  if (m_dimtad != 0 && !rotatedText) {
    const double dist = textOffsetDistance();
    m_textCenter += m_horizontalY * (m_dimtad == 4 ? -dist : dist);
  }
}

void OdAlignedRecomputorEngine::placeTextOverLine(int dimtmove, double dimexe)
{
  const double h = textHeight(false);
  const OdGeVector3d& u = m_dimDirection;
  if (dimtmove == 1) {
    const OdInt16 savedTad = m_dimtad;
    const bool savedOwn = m_bTextNotAligned;
    // Rotated text is handled as if dimtad were 0, and the leader step may clear the unaligned
    // flag. Both are changed only for this placement and restored at the end, because later steps
    // read them.
    if (nonZero(m_dTextRotation)) m_dimtad = 0;
    OdGeVector3d side, reading;
    const bool horizontalOrOwn = m_bTextHorizontal || m_bTextNotAligned;
    if (horizontalOrOwn) {
      m_textDirection = m_horizontalX;
      side = m_dimLine2Point - m_xLine2Point;
      if (!side.isZeroLength()) side.normalize();
      reading = side.x < -1e-10 ? m_horizontalX : -m_horizontalX;
    } else {
      side = m_extDirection;
      reading = u.x > 0 ? -u : u;
      m_textDirection = u;
      readableTextDirection();
    }
    double b;
    if (m_bFixedTextSize) {
      b = h / 2 + dimexe + 2.5 * m_dGap + m_dSecondHeight / 2;
    } else if (horizontalOrOwn) {
      // True when the extension lines run along the horizontal axis. The text then lies lengthwise
      // to them, so the distance takes twice the height and the text is marked as far beyond.
      const bool against = reading.isCodirectionalTo(-side);
      if (against) m_bFarBeyond = true;
      b = (against ? 2 * h : h) + dimexe + 0.5 * m_dGap;
    } else {
      b = h / 2 + dimexe + 1.5 * m_dGap;
    }
    const bool pointsDown = horizontalOrOwn ? m_extDirection.y < 0 : m_extDirection.y <= 0;
    // When the extension lines point down, the text needs its own height on top. Aligned text with
    // height 3, dimexe 1 and gap 1 stands off by 1.5 + 1 + 1.5 = 4 upward and by 7 downward.
    if (pointsDown) b += h + (m_bFixedTextSize ? 2 * m_dGap + m_dSecondHeight : 0.0);
    const double shift = (horizontalOrOwn ? 0.0 : std::tan(0.291457) * b) + (m_dimtad != 0 ? m_dGap : 3 * m_dGap);
    const OdGePoint3d anchor = m_midPoint + side * b - reading * shift;
    double g = 0.0;
    bool leader = false;
    // A leader is drawn only for text that did not fit inside and stands off by at least the fit
    // length. The anchor is then the near end of the text, so the centre moves half a width
    // further and m_textPoint returns to that end.
    if (!m_bTextInside && b - m_dGap >= m_dArrowFitSize) {
      if (!nonZero(m_dTextRotation)) m_bTextNotAligned = false;
      setLeaderFromPoint(anchor, -reading);
      leader = true;
      g = textWidth(false) / 2;
    }
    const OdGeVector3d p = perp(m_textDirection).normal();
    const double lift = m_dimtad != 0 ? m_dGap + h / 2 + (m_bBoxedText ? m_dGap : 0.0) : 0.0;
    m_textCenter = anchor - reading * g + p * lift;
    m_textPoint = m_textCenter;
    if (leader) m_textPoint += reading * (textWidth(false) / 2);
    m_dimtad = savedTad;
    m_bTextNotAligned = savedOwn;
  } else {
    const double e = h / 2;
    const double b = dimexe + e + 1.5 * m_dGap;
    m_textCenter = m_midPoint + m_extDirection * b;
    // Without a leader the text is centred over the line. Where the extension lines point down,
    // its whole height is added to the distance.
    if (m_extDirection.y < 0) m_textCenter += m_extDirection * (2 * e);
    m_textDirection = u;
    readableTextDirection();
    m_textPoint = m_textCenter;
  }
  // Marked as inside although it stands off the line, so that the following steps keep the line
  // whole and draw no connecting line beside the tips.
  m_bTextInside = true;
  m_bBroken = false;
  m_dimLineMode = 1;
}

void OdAlignedRecomputorEngine::setLeaderFromPoint(const OdGePoint3d& p, const OdGeVector3d& d)
{
  // p is the near end of the text and d points into the text. With a gap of 1, p (10,5) and d
  // (1,0), text level with the leader gives start (9,5) and bend (7,5). Text above it, 8 wide, is
  // underlined from (19,5) to (9,5). The last leg ends at the midpoint of the dimension line.
  if (m_dimtad == 0 || m_bTextNotAligned) {
    m_leaderStart = p - d * m_dGap;
    m_leaderBend = m_leaderStart - d * (2 * m_dGap);
  } else {
    m_leaderStart = p + d * (textWidth(false) + m_dGap);
    m_leaderBend = p - d * m_dGap;
  }
  m_leaderEnd = m_midPoint;
  m_bLeader = true;
}

void OdAlignedRecomputorEngine::trimDimLineAtText()
{
  if (m_bBroken) {
    OdGePoint3d a, b;
    if (intersectTextBox(a, b, true) == 2) {
      // The gap is ordered from arrow 1 to arrow 2, because the drawing joins each line end to its
      // own side of the gap. If the box is not crossed twice, the line stays whole.
      if (a.distanceTo(m_arrow1Tip) <= b.distanceTo(m_arrow1Tip)) {
        m_gapStart = a;
        m_gapEnd = b;
      } else {
        m_gapStart = b;
        m_gapEnd = a;
      }
      return;
    }
  }
  m_dimLineMode = 1;
}

void OdAlignedRecomputorEngine::updateArrowDirections()
{
  // True means that the arrow body lies between the tips: arrows inside and not flipped, or
  // outside and flipped. The directions point from the tip toward the body.
  m_bArrow1Dir = m_bArrowsInside != m_bFlipArrow1;
  m_bArrow2Dir = m_bArrowsInside != m_bFlipArrow2;
  m_arrow1Dir = m_bArrow1Dir ? m_dimDirection : -m_dimDirection;
  m_arrow2Dir = m_bArrow2Dir ? -m_dimDirection : m_dimDirection;
  // Reversing an arrowhead without size, such as a tick, would not show, so a flipped one is
  // turned by a quarter instead.
  if (m_bFlipArrow1 && !nonZero(m_dArrow1Size)) m_arrow1Dir = rotated(m_arrow1Dir, kPi / 2);
  if (m_bFlipArrow2 && !nonZero(m_dArrow2Size)) m_arrow2Dir = rotated(m_arrow2Dir, kPi / 2);
}

void OdAlignedRecomputorEngine::insetDimLineEnds()
{
  const OdGeVector3d& u = m_dimDirection;
  // The line stops behind an arrowhead only if that arrowhead lies inside and has size. Otherwise
  // it reaches the tip.
  m_lineStart = m_arrow1Tip + u * ((m_bArrow1Dir && m_dArrow1Size > 0) ? m_dArrowFitSize : 0.0);
  m_lineEnd = m_arrow2Tip - u * ((m_bArrow2Dir && m_dArrow2Size > 0) ? m_dArrowFitSize : 0.0);
  if (m_dimLineMode == 1) {
    // For a whole line the gap is stored crosswise, so joining either end to its gap point covers
    // the full length.
    m_gapStart = m_lineEnd;
    m_gapEnd = m_lineStart;
  }
}

void OdAlignedRecomputorEngine::computeTextSpan()
{
  if (m_dimLineMode != 1) return;
  const OdGeVector3d& u = m_dimDirection;
  // Projects the text centre onto the dimension line and marks its width there. Tip (0,0),
  // direction (1,0), centre (10,3) and width 8 give the span (6,0) to (14,0). A broken line
  // already has its gap from trimDimLineAtText.
  const OdGePoint3d c = m_arrow1Tip + u * (m_textCenter - m_arrow1Tip).dotProduct(u);
  const double half = textWidth(true) / 2;
  m_gapStart = c - u * half;
  m_gapEnd = c + u * half;
}

void OdAlignedRecomputorEngine::computeOutsideStubs(bool dimsoxd, double dimdle)
{
  const OdGeVector3d& u = m_dimDirection;
  const double f = m_dArrowFitSize;
  // These flags mark ends with a flipped arrowhead or one without size; only such ends may be
  // lengthened by dimdle. A stub drawn in its place clears the flag.
  bool c = m_bFlipArrow1 || !nonZero(m_dArrow1Size);
  bool t = m_bFlipArrow2 || !nonZero(m_dArrow2Size);
  auto stub1 = [&](const OdGePoint3d& start, double length) {
    m_stub1Start = start;
    m_stub1End = start - u * length;
    m_bStub1 = true;
  };
  auto stub2 = [&](const OdGePoint3d& start, double length) {
    m_stub2Start = start;
    m_stub2End = start + u * length;
    m_bStub2 = true;
  };
  if (!m_bArrowsInside) {
    if (!m_bTextInside && !m_bUserMoved) {
      // Text beyond arrow 2 brings its own line at that end, so only end 1 gets a stub here, and
      // the other way round for dimjust 1.
      if (m_dimjust == 0 || m_dimjust == 2) {
        if (!m_bStub1) stub1(c ? m_arrow1Tip : m_arrow1Tip - u * f, m_bFlipArrow1 ? 2 * f : f);
        c = false;
      } else if (m_dimjust == 1) {
        if (!m_bStub2) stub2(t ? m_arrow2Tip : m_arrow2Tip + u * f, f);
        t = false;
      } else {
        if (nonZero(m_dArrow1Size)) stub1(m_arrow1Tip - u * f, f);
        if (nonZero(m_dArrow2Size)) stub2(m_arrow2Tip + u * f, f);
      }
    } else if (m_bUserMoved || !dimsoxd) {
      bool skip1 = false, skip2 = false;
      if (m_bUserMoved && m_bLeader) {
        // The leader already leaves from the side nearer the text, so no stub is drawn there.
        if (m_textCenter.distanceTo(m_arrow1Tip) <= m_textCenter.distanceTo(m_arrow2Tip))
          skip1 = true;
        else
          skip2 = true;
      }
      if (!c && !skip1) stub1(m_arrow1Tip - u * f, f);
      if (!t && !skip2) stub2(m_arrow2Tip + u * f, f);
    }
  }
  if (nonZero(dimdle)) {
    if (m_bTextInside || m_dimjust > 2 || m_bUserMoved) {
      if (c) m_lineStart -= u * dimdle;
      if (t) m_lineEnd += u * dimdle;
    } else if ((m_dimjust == 0 || m_dimjust == 2) && c) {
      m_lineStart -= u * dimdle;
    }
  }
  // Arrows inside but flipped have their bodies outside the tips, so these ends need a stub as
  // well. It comes last and replaces one set above.
  if (m_bFlipArrow1 && !m_bArrow1Dir && nonZero(m_dArrow1Size)) stub1(m_arrow1Tip - u * f, f);
  if (m_bFlipArrow2 && !m_bArrow2Dir && nonZero(m_dArrow2Size)) stub2(m_arrow2Tip + u * f, f);
}

void OdAlignedRecomputorEngine::placeSecondText(OdDbMText* second, OdArray<OdGePoint3d>& corners)
{
  const OdGeVector3d out = -perp(m_textDirection).normal();
  const double b = textHeight(false) / 2;
  const OdGePoint3d location = second->location();
  const OdGeVector3d direction = second->direction();
  // The text is measured at the origin along X, so that its extents are its true width and height,
  // and is then put back as it was.
  second->setLocation(OdGePoint3d::kOrigin);
  second->setDirection(OdGeVector3d::kXAxis);
  OdGeExtents3d extents;
  second->getGeomExtents(extents);
  second->setLocation(location);
  second->setDirection(direction);
  const double d = extents.isValidExtents() ? (extents.maxPoint().y - extents.minPoint().y) / 2 : 0.0;
  const double width = extents.isValidExtents() ? extents.maxPoint().x - extents.minPoint().x : 0.0;
  // The distance between the two centres is half of each height plus two gaps: heights of 3 and 2
  // with a gap of 0.5 give 1.5 + 1 + 1 = 3.5.
  OdGePoint3d at = m_textCenter + out * (d + b + 2 * m_dGap);
  if (m_bLeader && width < m_dFixedTextWidth) at += m_textDirection * ((width - m_dFixedTextWidth) / 2);
  second->setLocation(at);
  if (m_bBoxedText) {
    const double w = textWidth(true);
    // The frame encloses both lines with one gap of margin. With the heights above it is 2 * (1 +
    // 1 + 1.5) = 7 high. The corners run around the box, so the caller can join each one to the
    // next.
    const OdGePoint3d c0 = at + out * (m_dGap + d) - m_textDirection * (w / 2);
    const OdGePoint3d c1 = c0 - out * (2 * (2 * m_dGap + d + b));
    const OdGePoint3d c2 = c1 + m_textDirection * w;
    const OdGePoint3d c3 = c0 + m_textDirection * w;
    corners.append(c0);
    corners.append(c1);
    corners.append(c2);
    corners.append(c3);
  }
}

bool OdAlignedRecomputorEngine::nearTip(double half) const
{
  const double x = (m_textCenter - m_midPoint).dotProduct(m_dimDirection);
  const double x1 = (m_arrow1Tip - m_midPoint).dotProduct(m_dimDirection);
  const double x2 = (m_arrow2Tip - m_midPoint).dotProduct(m_dimDirection);
  // Tells whether the text leaves no room for the arrow at either end: with a half width of 4 and
  // an arrow of 3, a centre closer than 7 to a tip is too near.
  return std::fabs(x - x1) < half + m_dArrow1Size || std::fabs(x2 - x) < half + m_dArrow2Size;
}

void OdAlignedRecomputorEngine::moveDimLineTo(const OdGePoint3d& through)
{
  // Shifts the dimension line parallel to itself through the given point, with each end sliding on
  // its own extension line. Tips and midpoint are derived values and must follow, because the text
  // placement measures from them.
  m_dimLine1Point = meet(through, m_dimDirection, m_xLine1Point, m_extDirection);
  m_dimLine2Point = meet(through, m_dimDirection, m_xLine2Point, m_extDirection);
  m_arrow1Tip = m_dimLine1Point;
  m_arrow2Tip = m_dimLine2Point;
  m_midPoint = OdGePoint3d((m_arrow1Tip.x + m_arrow2Tip.x) / 2, (m_arrow1Tip.y + m_arrow2Tip.y) / 2, 0.0);
}

// The text stays where the user put it and the dimension line follows. The side and the arrows are
// settled first, then the line is moved, and only then is the text lifted, so that m_textPoint
// keeps the chosen place.
void OdAlignedRecomputorEngine::moveDimLineWithText(double fitArrow)
{
  calcTextBox();
  m_textPoint = m_textCenter;
  m_textDirection = m_dimDirection;
  const double x = (m_textCenter - m_midPoint).dotProduct(m_dimDirection);
  const double x1 = (m_arrow1Tip - m_midPoint).dotProduct(m_dimDirection);
  const double x2 = (m_arrow2Tip - m_midPoint).dotProduct(m_dimDirection);
  m_bTextInside = x > std::min(x1, x2) && x < std::max(x1, x2);
  if (!m_bTextNotAligned) m_bTextHorizontal = m_bTextInside ? m_bDimtih : m_bDimtoh;
  m_bAlongHorizontal = m_dimDirection.isParallelTo(m_horizontalX);
  if (!m_bTextInside ||
      (m_dimtad != 0 && !m_bTextNotAligned && (!m_bTextHorizontal || m_dimtad > 1 || m_bAlongHorizontal))) {
    // With these two values the arrows are tested on their own; otherwise they simply go where the
    // text is.
    if (m_dimatfit == 2 || m_dimatfit == 3) {
      testFit(false, true, false);
      m_bArrowsInside = m_bArrowsFit;
    } else {
      m_bArrowsInside = m_bTextInside;
    }
    m_bBroken = false;
    m_dimLineMode = 1;
  } else {
    const double half =
        (m_bTextHorizontal || m_bTextNotAligned) ? hiddenLineLength() / 2 : textWidth(true) / 2;
    if (nearTip(half)) {
      m_bArrowsInside = false;
    } else {
      m_bBroken = true;
      m_dimLineMode = 2;
    }
  }
  m_textDirection = m_bTextHorizontal ? m_horizontalX : m_dimDirection;
  if (!m_bTextHorizontal) readableTextDirection();
  m_textDirection.normalize();
  // Inside or aligned text has the line through its centre. Level or rotated text outside the tips
  // is instead met at its near edge, with room for a landing if it stands in the line.
  if (m_bTextInside || (!m_bTextHorizontal && !m_bTextNotAligned)) {
    moveDimLineTo(m_textCenter);
    m_textPoint = m_textCenter;
  } else {
    const double hw = (m_bTextNotAligned ? hiddenLengthAlongX() : textWidth(true)) / 2;
    const double e = m_dimtad == 0 ? fitArrow : 0.0;
    const OdGePoint3d p = meet(m_textCenter, m_dimDirection, m_xLine1Point, m_extDirection);
    const double dx = (m_textCenter - p).dotProduct(m_horizontalX);
    const bool right = std::fabs(dx) > 1e-10 ? dx > 0 : (m_textCenter - p).dotProduct(m_horizontalY) >= 0;
    // With a half width of 4 and a landing of 3, a text to the right has the line pass 7 left of
    // its centre.
    const OdGePoint3d edge = m_textCenter + m_horizontalX * (right ? -(e + hw) : (e + hw));
    moveDimLineTo(edge);
    m_textPoint = m_textCenter;
  }
  if (!m_bTextNotAligned && m_dimtad != 0) {
    computeTextOffsetDirection();
    const double d = textOffsetDistance();
    m_textCenter += m_textOffsetDir * (m_dimtad == 4 ? -d : d);
    m_bBroken = false;
    m_dimLineMode = 1;
  }
  if (!m_bTextInside) {
    const OdGePoint3d p = m_textPoint;
    const bool nearer1 = p.distanceTo(m_arrow1Tip) < p.distanceTo(m_arrow2Tip);
    const OdGePoint3d tip = nearer1 ? m_arrow1Tip : m_arrow2Tip;
    const OdGeVector3d& u = m_dimDirection;
    const double hw = (m_bTextNotAligned ? hiddenLengthAlongX() : textWidth(true)) / 2;
    if ((m_bTextHorizontal && !m_textDirection.isParallelTo(u)) || (m_bTextNotAligned && !m_bAlongHorizontal)) {
      m_leaderEnd = tip;
      if (m_dimtad == 0 || m_bTextNotAligned) {
        const OdGeVector3d toward = (tip - p).dotProduct(m_horizontalX) > 0 ? m_horizontalX : -m_horizontalX;
        m_leaderStart = p + toward * hw;
        m_leaderBend = m_leaderStart + toward * fitArrow;
      } else if ((p - tip).dotProduct(m_horizontalX) > 0) {
        // Text above its landing is underlined: the leader starts one gap short of the far end,
        // bends at the near end and goes on to the tip.
        m_leaderStart = p + m_horizontalX * (hw - m_dGap);
        m_leaderBend = p - m_horizontalX * hw;
      } else {
        m_leaderStart = p - m_horizontalX * (hw - m_dGap);
        m_leaderBend = p + m_horizontalX * hw;
      }
      m_bLeader = true;
    } else {
      const bool nearEdge = m_dimtad == 0 || m_bTextNotAligned;
      m_lineToTextStart = tip;
      const double sign = nearer1 ? 1.0 : -1.0;
      // Text in the line is reached at its near edge, while text above it has the line drawn on to
      // the far edge.
      m_lineToTextEnd = p + u * (sign * (nearEdge ? hw : -hw));
      m_bLineToText = true;
    }
  }
}

void OdAlignedRecomputorEngine::setLineToText(const OdGePoint3d& p, const OdGeVector3d& x)
{
  m_lineToTextStart = p;
  m_lineToTextEnd = p + x;
  m_bLineToText = true;
  readableTextDirection();
  if (m_dimtad != 0) {
    // Text above the line is lifted after the line has been set from the unlifted place, and the
    // line is then lengthened beneath it: 5 up to the text plus a width of 8 makes 13.
    m_textCenter += perp(m_textDirection).normal() * (textHeight(true) / 2 + (m_bBoxedText ? m_dGap : 0.0));
    OdGeVector3d along = x;
    if (!along.isZeroLength()) along.normalize();
    m_lineToTextEnd += along * textWidth(true);
  }
}

void OdAlignedRecomputorEngine::setLeaderToText(const OdGePoint3d& p, const OdGePoint3d& q, double fitArrow)
{
  m_leaderEnd = p;
  m_leaderBend = q;
  m_leaderStart = q;
  m_bLeader = true;
  const double c = q.distanceTo(m_textCenter);
  const double half = textWidth(true) / 2;
  const double g = fitArrow + half;
  const bool onLine = m_dimtad == 0 || m_bTextNotAligned;
  const double lift = textHeight(true) / 2 + (m_bBoxedText ? m_dGap : 0.0);
  // The text must leave at least one fit length between the bend and its near edge. With a fit
  // length of 3 and a width of 8, text 5 from the bend is pushed out to 7; the landing is then 3
  // long, or 11 when it runs beneath the text. At a distance of 10 it stays, with 6 or 14.
  if (c < g) {
    m_textCenter = q + m_landing * g;
    m_leaderStart += m_landing * (onLine ? fitArrow : fitArrow + textWidth(true));
  } else {
    m_leaderStart += m_landing * (onLine ? c - half : c + half);
  }
  if (!onLine) m_textCenter += m_horizontalY * lift;
}

// Returns true when the connection and the text centre are final and the caller must not place the
// text again. False leaves the placement to the caller, and m_bLeader then says whether a leader
// from the midpoint is wanted. Positions are compared along and across the dimension line,
// measured from its midpoint.
bool OdAlignedRecomputorEngine::chooseTextSideLeader(double fitArrow, double dimexe)
{
  const OdGeVector3d n = perp(m_dimDirection);
  const double ty = (m_textCenter - m_midPoint).dotProduct(n);
  const double tx = (m_textCenter - m_midPoint).dotProduct(m_dimDirection);
  const double hh = textHeight(true) / 2, hw = textWidth(true) / 2;
  const double x1 = (m_arrow1Tip - m_midPoint).dotProduct(m_dimDirection);
  const double x2 = (m_arrow2Tip - m_midPoint).dotProduct(m_dimDirection);
  m_landing = m_textDirection;
  m_bFarBeyond = false;
  // Text counts as away from the line once its near edge is more than dimexe off it, and such text
  // is not inside even between the tips.
  const bool away = std::fabs(ty) - dimexe - hh > 0;
  const bool between = tx > std::min(x1, x2) && tx < std::max(x1, x2);
  if (!between) {
    const double nearer = std::fabs(tx - x1) < std::fabs(tx - x2) ? x1 : x2;
    m_bFarBeyond = hw + 2 * fitArrow < std::fabs(tx - nearer);
  }
  m_bTextInside = between && !away;
  if (!m_bTextNotAligned) m_bTextHorizontal = m_bTextInside ? m_bDimtih : m_bDimtoh;
  const OdGeVector3d sideX =
      (m_midPoint - m_textCenter).dotProduct(m_horizontalX) > 0 ? -m_horizontalX : m_horizontalX;
  if (m_bTextHorizontal) {
    m_textDirection = m_horizontalX;
    m_landing = sideX;
  }
  const bool level = m_bTextHorizontal || m_bTextNotAligned;
  // Text beyond a tip by more than the fit arrow length: a line from that tip to its near edge.
  const auto lineBeyondTip = [&](bool ontoLine) {
    const bool beyond1 = x1 < x2 ? tx + hw + fitArrow < x1 : tx - hw - fitArrow > x1;
    const bool beyond2 = x1 < x2 ? tx - hw - fitArrow > x2 : tx + hw + fitArrow < x2;
    if (!beyond1 && !beyond2) return false;
    const double tipX = beyond1 ? x1 : x2;
    // Aligned text beyond a tip is pulled onto the dimension line, keeping only its position along
    // it.
    if (ontoLine) m_textCenter = m_midPoint + m_dimDirection * tx;
    const double sign = tx < tipX ? -1.0 : 1.0;
    // Runs to the near edge: a tip at 10, a centre at 20 and a half width of 4 give a line of 6.
    setLineToText(beyond1 ? m_arrow1Tip : m_arrow2Tip, m_dimDirection * (sign * (std::fabs(tx - tipX) - hw)));
    return true;
  };
  if (m_bTextInside) {
    // Aligned text concerns the line only if it really overlaps it, while level or rotated text
    // does so whenever it counts as inside.
    if (std::fabs(ty) - hh < -1e-10 || level) {
      if (nearTip(hw)) {
        m_bArrowsInside = false;
      } else {
        m_bArrowsInside = true;
        m_bBroken = true;
        m_dimLineMode = 2;
      }
    }
    return false;
  }
  testFit(false, true, false);
  m_bArrowsInside = m_bArrowsFit;
  if (!level) {
    if (away) {
      m_landing = tx < 0 ? -m_dimDirection : m_dimDirection;
      m_bLeader = true;
      return false;
    }
    return lineBeyondTip(true);
  }
  if (between) {
    m_bLeader = true;
    return false;
  }
  const double den = m_horizontalX.x * m_dimDirection.y - m_horizontalX.y * m_dimDirection.x;
  // When the dimension line itself is horizontal, the level through the text does not cross it, so
  // the text gets a leader or a straight line just as aligned text does.
  if (std::fabs(den) < 1e-10) {
    if (away) {
      m_bLeader = true;
      return false;
    }
    return lineBeyondTip(false);
  }
  const OdGePoint3d cross = meet(m_textCenter, m_horizontalX, m_midPoint, m_dimDirection);
  const double cx = (cross - m_midPoint).dotProduct(m_dimDirection);
  m_bLeader = true;
  if (cx > std::min(x1, x2) && cx < std::max(x1, x2)) {
    m_landing = sideX;
    return false;
  }
  // The crossing and the text lie on different sides of the midpoint, so the bend would lead away
  // from the text; the plain leader is kept.
  if ((cx < 0) != (tx < 0)) return false;
  // The tip on the text's side: a text high above it gets a plain leader from the midpoint.
  const double sideTipX = std::fabs(cx - x1) < std::fabs(cx - x2) ? x1 : x2;
  const double atX = sideTipX * 2 / 3;
  if (std::fabs(tx) >= std::fabs(atX) && std::fabs(tx) > 1e-10) {
    const double y = ty * atX / tx;
    // With tips at -10 and 10 and the text at (20,30), y is 10 and 10 + 10 is below 30, so the
    // plain leader stays. At (20,12), y is 4 and 14 is not below 12, so the leader goes to the
    // tip.
    if (std::fabs(y) + std::fabs(x2 - x1) / 2 < std::fabs(ty)) return false;
  }
  const OdGePoint3d tip = sideTipX == x1 ? m_arrow1Tip : m_arrow2Tip;
  m_landing = (m_textCenter - cross);
  if (!m_landing.isZeroLength()) m_landing.normalize();
  setLeaderToText(tip, cross, fitArrow);
  return true;
}

void OdAlignedRecomputorEngine::moveTextWithLeader(double fitArrow, double dimexe)
{
  calcTextBox();
  m_textPoint = m_textCenter;
  // The leader is attached to the place the user chose, so it is saved before the centre is moved.
  const OdGePoint3d saved = m_textCenter;
  m_textDirection = m_dimDirection;
  m_bBroken = false;
  m_dimLineMode = 1;
  m_bLeader = false;
  if (chooseTextSideLeader(fitArrow, dimexe)) {
    readableTextDirection();
    return;
  }
  if (m_bTextHorizontal || !m_bTextNotAligned) {
    if (m_bTextHorizontal)
      m_textDirection = m_horizontalX;
    else
      readableTextDirection();
    computeTextOffsetDirection();
    // With a leader the chosen place is the near end of the text, so the centre moves half a width
    // further along the landing.
    if (m_bLeader) m_textCenter += m_landing * (textWidth(false) / 2);
    const double d = textOffsetDistance();
    m_textCenter += m_textOffsetDir * d;
    const bool breaks = m_bTextHorizontal ? m_dimtad < 2 : m_dimtad == 0;
    // The line may stay broken only while the text really stands in it: inside the tips, with a
    // dimtad that allows it and no offset.
    if (m_bBroken && !(m_bTextInside && breaks && std::fabs(d) <= 1e-10)) {
      m_bBroken = false;
      m_dimLineMode = 1;
    }
  }
  if (m_bLeader) setLeaderFromPoint(saved, m_landing);
}

// Leaves both the text and the dimension line where they are and draws no leader. Only the inside
// flags, the arrows and the break in the line are decided.
void OdAlignedRecomputorEngine::moveTextFreely(double dimexe)
{
  calcTextBox();
  m_textPoint = m_textCenter;
  const OdGeVector3d n = perp(m_dimDirection);
  const double ty = (m_textCenter - m_midPoint).dotProduct(n);
  const double tx = (m_textCenter - m_midPoint).dotProduct(m_dimDirection);
  const double hh = textHeight(true) / 2;
  const double x1 = (m_arrow1Tip - m_midPoint).dotProduct(m_dimDirection);
  const double x2 = (m_arrow2Tip - m_midPoint).dotProduct(m_dimDirection);
  m_bBroken = false;
  m_dimLineMode = 1;
  if (std::fabs(ty) - dimexe - hh > 0) {
    m_bTextInside = false;
    if (m_bDimtoh && !m_bTextNotAligned) m_bTextHorizontal = true;
    testFit(false, true, false);
    m_bArrowsInside = m_bArrowsFit;
  } else {
    m_bTextInside = tx > std::min(x1, x2) && tx < std::max(x1, x2);
    if (!m_bTextNotAligned) m_bTextHorizontal = m_bTextInside ? m_bDimtih : m_bDimtoh;
    if (!m_bTextInside) {
      testFit(false, true, false);
      m_bArrowsInside = m_bArrowsFit;
    } else {
      const double half =
          (m_bTextHorizontal || m_bTextNotAligned) ? hiddenLineLength() / 2 : textWidth(true) / 2;
      // Aligned text breaks the line only if it overlaps it. Level or rotated text does so
      // anywhere within dimexe of the line, and in both cases the arrows move out instead if a tip
      // is too near.
      if (std::fabs(ty) - hh < -1e-10) {
        if (nearTip(half)) {
          m_bArrowsInside = false;
        } else {
          m_bBroken = true;
          m_dimLineMode = 2;
        }
      } else if ((m_bTextHorizontal || m_bTextNotAligned) && nearTip(half)) {
        m_bArrowsInside = false;
      } else if (m_bTextHorizontal || m_bTextNotAligned) {
        m_bBroken = true;
        m_dimLineMode = 2;
      }
    }
  }
  m_textDirection = m_bTextHorizontal ? m_horizontalX : m_dimDirection;
  if (!m_bTextNotAligned) readableTextDirection();
}

// Puts the zigzag at the given position on the dimension line and adjusts the gap so that the line
// stops on both sides of it. False means that no jog is drawn, although the position may already
// have been projected onto the line.
bool OdAlignedRecomputorEngine::computeJog(OdGePoint3d& position, double factor, OdArray<OdGePoint3d>& points,
                                           bool suppressed1, bool suppressed2)
{
  if (!m_bTextInside || !(m_bArrow1Dir || m_bArrow2Dir)) return false;
  const double h0 = textHeight(false);
  // The jog is as long as the factor times the text height: 1.5 with a height of 2.5 gives 3.75.
  // For two-line text the height of the whole block counts, and the reference moves to the middle
  // of that block.
  double m = factor * h0;
  OdGePoint3d reference(m_textCenter.x, m_textCenter.y, 0.0);
  if (m_bFixedTextSize) {
    m = factor * (m_dSecondHeight + h0 + 2 * m_dGap);
    reference -= m_textOffsetDir * (h0 / 2 + m_dGap);
  }
  const OdGeVector3d u = m_dimDirection;
  const OdGeVector3d n = u.perpVector();
  OdGePoint3d d = m_arrow1Tip + u * (OdGePoint3d(position.x, position.y, 0.0) - m_arrow1Tip).dotProduct(u);
  d.z = 0.0;
  const double elevation = position.z;
  position = OdGePoint3d(d.x, d.y, elevation);
  const OdGePoint3d& e1 = m_dimLine1Point;
  const OdGePoint3d& e2 = m_dimLine2Point;
  const double length = e1.distanceTo(e2), fit = m_dArrowFitSize;
  // The two distances add up to the length only for a point between the ends, so a jog beyond them
  // is refused.
  if (std::fabs(d.distanceTo(e1) + d.distanceTo(e2) - length) > 1e-10) return false;
  if (m > length - 2 * fit) return false;
  // Half the jog and one fit length must be free on each side: 3.75 with a fit length of 2.5 needs
  // 4.375 to either end.
  if (m / 2 + fit > d.distanceTo(e1) || m / 2 + fit > d.distanceTo(e2)) return false;
  if (suppressed1 != suppressed2) {
    // A jog on the suppressed half would have no line to interrupt.
    const bool nearerStart = d.distanceTo(m_gapStart) <= d.distanceTo(m_gapEnd);
    if ((suppressed1 && nearerStart) || (suppressed2 && !nearerStart)) return false;
  }
  const auto zigzag = [&](const OdGePoint3d& c) {
    // Four points make three strokes. For a size of 6 they lie at 3, 1, -1 and -3 along the line,
    // with the inner two 3 to either side of it.
    points.append(c + u * (m / 2));
    points.append(c + u * (m / 6) - n * (m / 2));
    points.append(c - u * (m / 6) + n * (m / 2));
    points.append(c - u * (m / 2));
  };
  if (m_dimLineMode != 2) {
    const OdGePoint3d a = d - u * (m / 2), b = d + u * (m / 2);
    zigzag(d);
    // For a line with both halves the jog itself becomes the gap. With one half suppressed, the
    // stretch between the jog and the old gap end is remembered as a separate segment, because the
    // gap end moves to the other side of the jog.
    if (suppressed1 == suppressed2) {
      m_gapStart = a;
      m_gapEnd = b;
    } else if (suppressed2) {
      m_jogSegmentStart = b;
      m_jogSegmentEnd = m_gapEnd;
      m_gapEnd = a;
      m_bJogSplit = true;
    } else {
      m_jogSegmentStart = a;
      m_jogSegmentEnd = m_gapStart;
      m_gapStart = b;
      m_bJogSplit = true;
    }
    return true;
  }
  bool moved = false;
  const double gapLength = m_gapStart.distanceTo(m_gapEnd);
  // A jog that would touch the text is pushed to the edge of the gap: with a gap of 8 and a size
  // of 4, anything closer than 6 to the text centre moves to 6 from it. The room at the ends must
  // then be tested again.
  if (d.distanceTo(reference) < gapLength / 2 + m / 2) {
    const bool within = std::fabs(d.distanceTo(m_gapStart) + d.distanceTo(m_gapEnd) - gapLength) <= 1e-10;
    if (!within && d.distanceTo(e2) < d.distanceTo(e1))
      d = m_gapEnd + u * (m / 2);
    else
      d = m_gapStart - u * (m / 2);
    moved = true;
    if (m / 2 + fit > d.distanceTo(e1) || m / 2 + fit > d.distanceTo(e2)) return false;
    position = OdGePoint3d(d.x, d.y, elevation);
  }
  zigzag(d);
  const OdGePoint3d a = d - u * (m / 2), b = d + u * (m / 2);
  if (d.distanceTo(m_gapStart) < d.distanceTo(m_gapEnd)) {
    m_jogSegmentStart = b;
    m_jogSegmentEnd = m_gapStart;
    m_gapStart = a;
  } else {
    m_jogSegmentStart = a;
    m_jogSegmentEnd = m_gapEnd;
    m_gapEnd = b;
  }
  // A jog pushed to the edge of the gap adjoins the text, so no piece of line is left to draw
  // between them.
  m_bJogSplit = !moved;
  return true;
}
