// OdRadialRecomputorEngine: layout of radius and diameter dimensions.
#include "modeler/dimblock/OdRadialRecomputorEngine.h"
#include <algorithm>
#include <cmath>
#include "geometry/OdGeMatrix3d.h"
#include "modeler/dimblock/OdDimBlockMath.h"

using dimblock::kPi;
using dimblock::turned;

namespace {
// Absolute tolerance in drawing units, not relative: two lengths that differ by less than 1e-10
// count as equal whatever their size.
bool isZero(double value) { return std::fabs(value) <= 1e-10; }

// Where the unbounded line through p along u crosses the segment a-b.
bool lineMeetsSegment(const OdGePoint3d& p, const OdGeVector3d& u, const OdGePoint3d& a, const OdGePoint3d& b,
                      OdGePoint3d& at)
{
  // Solves p + u*t = a + s*w for w with cross products in x and y; z takes no part in the test.
  // With p (0,0), u (1,0), a (2,-1) and b (2,3), den is 4 and w is 1/4, so the crossing is (2,0).
  const OdGeVector3d s = b - a;
  const double den = u.x * s.y - u.y * s.x;
  // A line parallel to the edge, or a zero u, has no single crossing, and dividing by den would
  // fail.
  if (std::fabs(den) <= 1e-20) return false;
  const double w = ((a.x - p.x) * u.y - (a.y - p.y) * u.x) / den;
  // The small margin keeps a line through a corner from slipping between two edges. Such a line
  // may therefore hit both edges that share the corner.
  if (w < -1e-10 || w > 1 + 1e-10) return false;
  at = a + s * w;
  return true;
}

// The foot of the perpendicular from p onto the line through a along u (unit).
OdGePoint3d foot(const OdGePoint3d& p, const OdGePoint3d& a, const OdGeVector3d& u)
{
  // The dot product is a distance along the line only while u has length 1; another length would
  // scale the result.
  return a + u * (p - a).dotProduct(u);
}
}  // namespace

OdRadialRecomputorEngine::OdRadialRecomputorEngine() = default;

// Keeps the untrimmed end points. Trimming later shortens m_xLine1Point and m_xLine2Point by the
// arrow sizes, while the stubs, the text-box crossings and the extension arc still need the
// original places.
void OdRadialRecomputorEngine::takeCopies()
{
  m_arrow1Tip = m_xLine2Point;
  m_arrow2Tip = m_xLine1Point;
}

// Sets the ends and raises the flag together. Code that drops the landing clears m_bLineToText and
// leaves the points as they are.
void OdRadialRecomputorEngine::setLanding(const OdGePoint3d& start, const OdGePoint3d& end)
{
  m_lineToTextStart = start;
  m_lineToTextEnd = end;
  m_bLineToText = true;
}

void OdRadialRecomputorEngine::setLeader(const OdGePoint3d& start, const OdGePoint3d& end)
{
  m_leaderStart = start;
  m_leaderEnd = end;
  m_bLeaderSegment = true;
}

// For a radius the first point is the centre. For a diameter the centre is halfway between the
// chord points: (0,0) and (10,0) give (5,0) and radius 5. Needs m_bRadial and both points set, and
// must run before trimming moves them.
void OdRadialRecomputorEngine::updateArcCenter()
{
  m_arcCenter = m_bRadial ? m_xLine1Point : m_xLine1Point + (m_xLine2Point - m_xLine1Point) / 2;
  m_dRadius = m_arcCenter.distanceTo(m_xLine2Point);
}

bool OdRadialRecomputorEngine::isNearHorizontal() const
{
  double a = m_dir.angleTo(OdGeVector3d::kXAxis);
  // Folds the angle into 0 to 90 degrees, so the line's sense does not matter: 170 degrees becomes
  // 10 and passes the 15-degree limit.
  if (a > kPi / 2) a = kPi - a;
  return a < kPi / 12;
}

void OdRadialRecomputorEngine::updateTextDirection()
{
  if (m_bTextHorizontal) {
    m_textDirection = m_horizontalX;
  } else if (m_bTextNotAligned) {
    m_textDirection = turned(m_horizontalX, m_dTextRotation);
  } else {
    // Aligned text is reversed when the line runs to the left, so that it reads from left to
    // right.
    m_textDirection = m_dir.x < 0 ? -m_dir : m_dir;
    m_textDirection.normalize();
    // Writes the derived angle back into the rotation. decideFit tests the same field for zero, so
    // it has to run before this to see the given rotation.
    m_dTextRotation = m_horizontalX.angleTo(m_textDirection, OdGeVector3d::kZAxis);
  }
}

// Each direction runs from an arrow's tip towards its tail, so tip + direction * size is where a
// line may begin. The result depends on m_bArrowsInside and the flip flags and must be computed
// again after any of them changes.
void OdRadialRecomputorEngine::updateArrowDirections()
{
  OdGeVector3d d2 = m_dir.isZeroLength() ? m_dir : m_dir.normal();
  if (m_bArrowsInside) d2 = -d2;
  OdGeVector3d d1 = -d2;
  if (m_bFlipArrow1) {
    d2 = -d2;
    // A flipped arrow of zero size is also turned a quarter turn from the line.
    if (isZero(m_dArrow2Size)) d2 = turned(d2, kPi / 2);
  }
  if (m_bFlipArrow2) {
    d1 = -d1;
    if (isZero(m_dArrow1Size)) d1 = turned(d1, kPi / 2);
  }
  m_arrow1Dir = d2;
  m_arrow2Dir = d1;
}

// Crosses the text box with a line parallel to the dimension line. With throughPoints it is the
// line through the untrimmed end points, which shows whether the text covers the dimension line.
// Otherwise it passes through the text centre, which gives the length of line the text takes up.
int OdRadialRecomputorEngine::intersectTextBox(OdGePoint3d& first, OdGePoint3d& second, bool throughPoints)
{
  OdGePoint3d corners[4];
  textBoxCorners(corners);
  OdGePoint3d through(m_textCenter.x, m_textCenter.y, 0.0);
  OdGeVector3d along = m_xLine1Point - m_xLine2Point;
  if (throughPoints) {
    through = m_arrow1Tip;
    along = m_arrow2Tip - m_arrow1Tip;
  }
  // Coinciding end points give no direction, so the stored one stands in.
  if (along.isZeroLength()) along = m_dir;
  OdGePoint3d found[4];
  int n = 0;
  for (int i = 0; i < 4; ++i) {
    OdGePoint3d at;
    if (lineMeetsSegment(through, along, corners[i], corners[(i + 1) % 4], at)) found[n++] = at;
  }
  return pickBoxCrossings(found, n, first, second);
}

// Text lying along the line takes its full width. Horizontal or rotated text takes the stretch of
// line inside its box, and 0 when there are not two distinct crossings.
double OdRadialRecomputorEngine::visibleTextLength()
{
  calcTextBox();
  if (!m_bTextHorizontal && !m_bTextNotAligned) return textWidth(true);
  OdGePoint3d a, b;
  return intersectTextBox(a, b, false) == 2 ? a.distanceTo(b) : 0.0;
}

// Decides whether the text is lifted off the line; the order of the tests matters, since each
// relies on the earlier ones having failed. Several methods ask again after the lift, so the
// answer has to stay the same during one layout.
bool OdRadialRecomputorEngine::needsVerticalTextOffset() const
{
  if (m_bDimtix && !m_bTextInside && m_bTextHorizontal && m_dimtad == 1 && m_bDimtih && !m_bUserMoved) return false;
  // DIMTAD 0 with no DIMTVP means text centred on the line.
  if (m_dimtad == 0 && std::fabs(m_dDimtvp) <= 1e-5) return false;
  if (m_bTextNotAligned || (m_bUserMoved && m_dimtmove == 2)) return false;
  // With DIMTAD set, this covers everything but horizontal text inside the circle, which the last
  // two tests settle.
  if (m_dimtad != 0 && ((!m_bTextInside && m_bTextHorizontal) || !m_bTextHorizontal)) return true;
  if (m_bTextHorizontal && m_dimtmove != 2 && m_dimtad < 2 && m_dimatfit == 3) return false;
  return m_dimtad >= 2 || (m_dimtad == 0 && std::fabs(m_dDimtvp) > 1e-5);
}

// Half the extent of the horizontal text box measured across the dimension line, which is how far
// the centre must move for the box to clear the line. The formula equals w*cos(a) + h*sin(a): with
// w 3 and h 1, a vertical line (a = 0) gives 3 and a horizontal one (a = 90 degrees) gives 1.
double OdRadialRecomputorEngine::textOffsetForAlignedText() const
{
  OdGeVector3d n = (m_xLine2Point - m_xLine1Point).perpVector();
  if (n.y <= 0) n = -n;
  double a = n.angleTo(m_horizontalX);
  if (a > kPi / 2) a = kPi - a;
  const double h = textHeight(true) / 2, w = textWidth(true) / 2;
  // Text without width would divide by zero; its diagonal is simply vertical.
  const double beta = w > 1e-300 ? std::atan(h / w) : kPi / 2;
  return std::sqrt(h * h + w * w) * std::cos(a - beta) + (m_bBoxedText ? m_dGap : 0.0);
}

void OdRadialRecomputorEngine::applyVerticalTextOffset()
{
  if (!needsVerticalTextOffset()) return;
  OdGeVector3d direction;
  double distance;
  if (m_bTextHorizontal && m_bTextInside && m_dimatfit != 3) {
    direction = m_dir.perpVector();
    // The offset goes upwards first, then DIMTAD 4 turns it below the line.
    if (direction.y < 0) direction = -direction;
    if (m_dimtad == 4) direction = -direction;
    distance = textOffsetForAlignedText();
  } else {
    direction = m_textDirection.perpVector();
    if (m_dimtad == 4) direction = -direction;
    // DIMTVP is a multiple of the text height, and a negative value moves the text to the other
    // side.
    if (!isZero(m_dDimtvp) && m_dimtad == 0)
      distance = textHeight(false) * m_dDimtvp;
    else
      distance = textHeight(false) / 2 + m_dGap + (m_bBoxedText ? m_dGap : 0.0);
  }
  m_textCenter += direction * distance;
  // Tells the line builders to run a line under the text instead of stopping at it. No method here
  // clears the flag, and a second call would move the text again, so call this once per layout.
  m_bTextOffsetApplied = true;
}

// Returns true when the text box does not settle the matter: it misses the line, or it covers both
// end points. m_bArrowsInside is then just the true set on entry, so a caller with an earlier
// decision must save and restore it. On false the arrow flag is the answer, and m_bTextInside may
// have been cleared too.
bool OdRadialRecomputorEngine::checkInsideFit()
{
  m_bArrowsInside = true;
  OdGePoint3d p, q;
  if (intersectTextBox(p, q, true) != 2) return true;
  const OdGePoint3d& first = m_arrow2Tip;
  const OdGePoint3d& second = m_arrow1Tip;
  const double c = p.distanceTo(first), d = q.distanceTo(first);
  const double e = p.distanceTo(second), f = q.distanceTo(second);
  const double b = p.distanceTo(q);
  // If the distances from a point to both crossings add up to the box's chord, the point lies
  // between them, that is, under the text.
  if (isZero(b - c - d)) {
    if (!isZero(b - e - f)) {
      m_bArrowsInside = false;
      return false;
    }
    return true;
  }
  if (isZero(b - e - f)) {
    m_bArrowsInside = false;
  } else if (m_bTextInside) {
    // Checks the room between the first point and the text. With points at 0 and 10, text from 4
    // to 6 and an arrow of 2.5, the room of 4 is enough; text from 1 to 9 leaves 1 and pushes the
    // arrows outside.
    if (m_dArrowFitSize > std::min(c, d))
      m_bArrowsInside = false;
    else if (!m_bRadial && m_dArrowFitSize > std::min(e, f))
      m_bArrowsInside = false;
    else if (m_bRadial && (p - first).isCodirectionalTo(p - second))
      m_bTextInside = false;
  }
  return false;
}

// Builds the inner segments, either broken at the text or as one whole line. It reads the arrow
// directions and moves the end points, so updateArrowDirections and takeCopies must come first.
void OdRadialRecomputorEngine::trimDimLineAtText()
{
  OdGePoint3d p, q;
  const int n = m_bTrimAtText ? intersectTextBox(p, q, true) : 0;
  if (m_bTrimAtText && n > 0) {
    OdGePoint3d a = p, b = n == 2 ? q : p;
    // Orders the crossings so that a faces the first point and b the second. With a single
    // crossing both are the same point.
    if (n == 2 && q.distanceTo(m_arrow2Tip) < p.distanceTo(m_arrow2Tip)) std::swap(a, b);
    int count = 0;
    // For a diameter with points at 0 and 20, both arrows inside with size 2 and text from 8 to
    // 12, the pieces run from 2 to 8 and from 12 to 18. A piece no longer than its arrow is left
    // out; a radius keeps the piece at the centre.
    if (m_bRadial || a.distanceTo(m_arrow2Tip) > m_dArrowFitSize) {
      m_dimLine1Point = a;
      if (m_bDrawFirstArrow) m_xLine1Point += m_dir * m_dArrow1Size;
      ++count;
    }
    if (!(m_bArrowsInside && b.distanceTo(m_arrow1Tip) <= m_dArrowFitSize)) {
      m_dimLine2Point = b;
      if (m_bArrowsInside) m_xLine2Point -= m_dir * m_dArrow2Size;
      ++count;
      // When the first piece was left out, the second moves into the first slot, since a count of
      // 1 stands for the segment from m_xLine1Point to m_dimLine1Point.
      if (count == 1) {
        m_dimLine1Point = b;
        m_xLine1Point = m_xLine2Point;
      }
    }
    // Adds to the count, so callers set it to 0 beforehand.
    m_dimLineMode = OdInt16(m_dimLineMode + count);
    return;
  }
  // Past this point one unbroken line is drawn, also when trimming was asked for but the text
  // misses the line.
  if (!m_bTrimAtText && !m_bWholeInnerLine) return;
  m_dimLine1Point = m_xLine2Point + m_arrow1Dir * m_dArrow2Size;
  if (m_bDrawFirstArrow) m_xLine1Point -= m_arrow1Dir * m_dArrow1Size;
  m_dimLineMode = 1;
}

void OdRadialRecomputorEngine::computeOutsideStubs()
{
  // On entry the flags are mere requests. Each becomes a stub one arrow long that starts at the
  // arrow's tail, so size 3 gives a line from 3 to 6 beyond the tip; a zero size cancels it.
  if (m_bLeaderSegment) {
    if (isZero(m_dArrow2Size))
      m_bLeaderSegment = false;
    else
      setLeader(m_xLine2Point + m_arrow1Dir * m_dArrow2Size, m_xLine2Point + m_arrow1Dir * (2 * m_dArrow2Size));
  }
  if (m_bFarStub) {
    if (isZero(m_dArrow1Size)) {
      m_bFarStub = false;
    } else {
      m_farStubStart = m_arrow2Tip - m_dir * m_dArrow1Size;
      m_farStubEnd = m_arrow2Tip - m_dir * (2 * m_dArrow1Size);
    }
  }
}

void OdRadialRecomputorEngine::placeTextAtLeaderLength()
{
  if (isZero(m_dLeaderLength) || !m_textExtents.isValidExtents()) return;
  OdGePoint3d p = m_xLine2Point + m_dir * std::fabs(m_dLeaderLength);
  // On a line steeper than 15 degrees the text starts beside the leader's end, so its centre moves
  // half a width to the side the line leans to.
  if (!isNearHorizontal()) {
    const OdGeVector3d side = m_dir.angleTo(m_horizontalX) <= kPi / 2 ? m_horizontalX : -m_horizontalX;
    p += side * (textWidth(true) / 2);
  }
  // The length is used up here: a second call returns at once, and decideFit finds no sign to read
  // as "inside".
  m_dLeaderLength = 0.0;
  m_textCenter = m_textPoint = m_savedTextPoint = p;
}

// Makes the first choice of places for text and arrows; placeTextDefault may still correct it. It
// also stores the fit variables that needsVerticalTextOffset reads, so it must run before the
// placement.
void OdRadialRecomputorEngine::decideFit(int dimtmove, int dimatfit, bool dimtix, bool dimtofl)
{
  m_dimatfit = dimatfit;
  m_bDimtix = dimtix;
  m_dimtmove = dimtmove;
  if (dimatfit == 3) {
    m_bTextInside = false;
    if (m_bDimtoh) m_bTextHorizontal = true;
    if (m_dimtad == 1 && dimtix) m_dimtad = 0;
    m_bArrowsInside = false;
  } else if (dimtmove == 1) {
    // The sign of the leader length carries the side: negative means inside the circle.
    m_bTextInside = m_bArrowsInside = m_dLeaderLength < 0;
    if (!m_bTextNotAligned && (dimtix ? m_bDimtih : m_bDimtoh)) m_bTextHorizontal = true;
  } else {
    if (dimtix) {
      m_bTextInside = true;
      // Text 6 wide in a circle of radius 5 sends the arrows outside while the text stays in.
      if (textWidth(false) > m_dRadius || m_dRadius < m_dArrowFitSize) m_bArrowsInside = false;
    }
    if (isZero(m_dTextRotation) && !m_bTextNotAligned)
      m_bTextHorizontal = m_bTextInside ? m_bDimtih : m_bDimtoh;
    if (m_bTextHorizontal && m_dimtad == 1) m_dimtad = 0;
  }
  // The first point of a radius is the centre, so its arrow flag is left alone here.
  if (!m_bRadial) m_bDrawFirstArrow = (m_bTextInside && m_bArrowsInside) || dimtofl;
}

void OdRadialRecomputorEngine::placeTextDefault()
{
  updateTextDirection();
  takeCopies();
  m_dimLineMode = 0;
  const OdGePoint3d& first = m_xLine1Point;
  const OdGePoint3d& second = m_xLine2Point;
  if (m_bTextInside) {
    // Centres the text on the stretch left between the arrows. For a distance of 10 and arrows of
    // 1, a diameter puts it 5 from the second point, and a radius, with one arrow, 5.5.
    const double l1 = m_bArrowsInside ? m_dArrow1Size : 0.0;
    const double length = second.distanceTo(first) - l1 - (m_bDrawFirstArrow ? m_dArrow2Size : 0.0);
    m_textCenter = second - m_dir * (l1 + length / 2);
  } else {
    const double lf = m_dArrowFitSize;
    // The leader is at least two arrow lengths and keeps its sign: with a fit size of 2.5, a
    // length of 3 becomes 5 and -3 becomes -5.
    double m = std::fabs(m_dLeaderLength) >= 2 * lf ? m_dLeaderLength : (m_dLeaderLength < 0 ? -2 * lf : 2 * lf);
    if (m_bTextHorizontal || m_bTextNotAligned) {
      if (m_dimtad != 0 && m_dir.y < 0) m += textHeight(false);
      // The saved point is the leader's bend. The text centre then moves sideways from it, away
      // from the circle's centre, or towards it for a negative leader length.
      m_textCenter = m_savedTextPoint = second + m_dir * m;
      const double k = textWidth(false) / 2 + m_dGap + (needsVerticalTextOffset() ? 0.0 : lf);
      const double sigma = m_arcCenter.x < m_savedTextPoint.x ? 1.0 : -1.0;
      const double tau = m_dLeaderLength < 0 ? -1.0 : 1.0;
      m_textCenter += m_horizontalX * (k * sigma * tau);
    } else {
      const double o = m > 0 ? textWidth(false) / 2 + m + m_dGap : m - (2 * lf + 4 * m_dGap);
      m_textCenter = m_savedTextPoint = second + m_dir * o;
    }
  }
  applyVerticalTextOffset();
  if (m_bTextInside) {
    // checkInsideFit overwrites the arrow flag on entry, so decideFit's choice is kept and put
    // back when the check reports no conflict.
    const bool before = m_bArrowsInside;
    calcTextBox();
    if (checkInsideFit()) m_bArrowsInside = before;
  }
  // Has to follow the fit check, which may have just moved the arrows to the other side.
  updateArrowDirections();
  m_textPoint = m_textCenter;
}

// Turns the places found by placeTextDefault into lines. It relies on that call for the tip
// copies, the arrow directions, the zeroed segment count and the offset flag.
void OdRadialRecomputorEngine::buildLinesDefault(bool)
{
  calcTextBox();
  const double lf = m_dArrowFitSize;
  const OdGePoint3d& secondCopy = m_arrow1Tip;
  if (m_bTextInside) {
    // Text centred on the line breaks it; lifted or empty text leaves it whole.
    if (!m_bTextOffsetApplied && !isZero(textWidth(true))) {
      m_bTrimAtText = true;
      trimDimLineAtText();
    } else {
      m_dimLine1Point = m_bArrowsInside ? m_xLine2Point - m_dir * m_dArrow2Size : secondCopy;
      m_dimLineMode = 1;
    }
    if (!m_bArrowsInside) setLeader(secondCopy + m_dir * m_dArrow1Size, secondCopy + m_dir * (m_dArrow1Size + lf));
  } else {
    const double b = lf + (m_dimtad != 0 && m_dir.y < 0 ? textHeight(false) : 0.0);
    const OdGePoint3d s = secondCopy + m_dir * m_dArrow1Size;
    const OdGeVector3d side = m_dir.x > 1e-10 ? m_horizontalX : -m_horizontalX;
    // Text level with the line's end: the leader stops short of it, and text that is not aligned
    // gets a landing one arrow long after the bend.
    if (m_bTextNotAligned || !m_bTextOffsetApplied) {
      setLeader(s, s + m_dir * b);
      if (m_bTextHorizontal || m_bTextNotAligned) setLanding(m_leaderEnd, m_leaderEnd + side * lf);
    } else if (!m_bTextHorizontal) {
      if (isZero(m_dArrow2Size) || m_bFlipArrow1)
        setLanding(secondCopy, secondCopy + m_dir * (textWidth(true) + 2 * lf));
      else
        setLanding(secondCopy + m_dir * lf, secondCopy + m_dir * (lf + textWidth(true) + lf));
      // A DIMTVP below 0.7, negative values included, gets no line under the text, just the short
      // leader.
      if (m_dimtad == 0 && !isZero(m_dDimtvp) && m_dDimtvp < 0.7) {
        m_bLineToText = false;
        setLeader(s, s + m_dir * b);
      }
    } else {
      const OdGeVector3d along = m_dir.x < 0 ? -m_horizontalX : m_horizontalX;
      // A horizontal line has no bend, so a single landing does the work of leader and landing.
      if (isZero(m_dir.y)) {
        setLanding(s, s + along * (textWidth(false) + 2 * m_dGap + lf));
      } else {
        setLeader(s, s + m_dir * b);
        setLanding(m_leaderEnd, m_leaderEnd + along * (textWidth(false) + m_dGap + (m_bBoxedText ? m_dGap : 0.0)));
      }
    }
  }
  // Without text there is nothing to underline, so a short leader replaces the landing.
  if (isZero(textWidth(false)) && m_bLineToText && !m_bLeaderSegment) {
    m_bLineToText = false;
    setLeader(secondCopy + m_dir * m_dArrow1Size, secondCopy + m_dir * (m_dArrow1Size + lf));
  }
  if (m_bDrawFirstArrow && !m_bArrowsInside && !isZero(m_dArrow1Size)) {
    m_farStubStart = m_arrow2Tip - m_dir * m_dArrow2Size;
    m_farStubEnd = m_farStubStart - m_dir * lf;
    m_bFarStub = true;
  }
}

void OdRadialRecomputorEngine::addSecondArrowStub()
{
  const bool firstFlipped = m_bDrawFirstArrow && m_bFlipArrow2;
  if (!m_bFlipArrow1 && !firstFlipped) return;
  const bool same = m_bArrowsInside == m_bTextInside;
  if (m_bFlipArrow1 && same && !isZero(m_dArrow1Size)) {
    m_nearStubStart = m_arrow1Tip + m_arrow1Dir * m_dArrow1Size;
    m_nearStubEnd = m_nearStubStart + m_arrow1Dir * m_dArrowFitSize;
    m_bNearStub = true;
  }
  if (firstFlipped && same && !isZero(m_dArrow1Size)) {
    m_nearStubStart = m_arrow2Tip;
    m_nearStubEnd = m_arrow2Tip - m_arrow2Dir * (2 * m_dArrowFitSize);
    m_bNearStub = true;
  }
}

// Uses the copied second point, so updateArcCenter and takeCopies must have run. When the result
// is false the stored angles keep their old values.
bool OdRadialRecomputorEngine::computeArcExtension(double a, double b, double dimexe, double dimexo)
{
  return arcExtension(m_arcCenter, m_dRadius, m_arrow1Tip, a, b, dimexe, dimexo, m_dExtArcStart, m_dExtArcEnd);
}

bool OdRadialRecomputorEngine::arcExtension(const OdGePoint3d& center, double radius, const OdGePoint3d& p, double a,
                                            double b, double dimexe, double dimexo, double& start, double& end)
{
  if (isZero(b - a)) return false;
  // On the arc: at the radius and within its sweep.
  const double angle = OdGeVector3d::kXAxis.angleTo(p - center, OdGeVector3d::kZAxis);
  // Brings the sweep into 0 to 360 degrees, so an arc from 350 to 10 degrees gets a sweep of 20
  // and not -340.
  double sweep = std::fmod(b - a, 2 * kPi);
  if (sweep < 0) sweep += 2 * kPi;
  double along = std::fmod(angle - a, 2 * kPi);
  if (along < 0) along += 2 * kPi;
  if (std::fabs(p.distanceTo(center) - radius) <= 1e-10 && along <= sweep + 1e-10) return false;
  const OdGePoint3d first = center + OdGeVector3d(std::cos(a), std::sin(a), 0) * radius;
  const OdGePoint3d last = center + OdGeVector3d(std::cos(a + sweep), std::sin(a + sweep), 0) * radius;
  // Extends from the nearer end: clockwise from the start, counterclockwise from the end. For an
  // arc from 0 to 90 degrees and a point on the circle at 120, it runs from a little past 90 to a
  // little past 120.
  const bool nearStart = p.distanceTo(first) < p.distanceTo(last);
  const double t = nearStart ? -1.0 : 1.0;
  const double phi = nearStart ? a : a + sweep;
  const double l = p.distanceTo(nearStart ? first : last);
  end = phi + t * (chordAngle(l, radius) + chordAngle(dimexe, radius));
  // If the point is closer to the arc's end than DIMEXO, the gap is dropped, as it would pass the
  // point.
  start = dimexo < l ? phi + t * chordAngle(dimexo, radius) : phi;
  // An extension before the arc's start is found backwards; swapping restores counterclockwise
  // order. The angles are not folded back, so they may be negative or exceed a full turn.
  if (start > end) std::swap(start, end);
  return true;
}

void OdRadialRecomputorEngine::chooseTextSide()
{
  const OdGeVector3d line = m_xLine2Point - m_xLine1Point;
  const double len2 = line.dotProduct(line);
  // Position of the text's projection along the line, 0 at the first point and 1 at the second.
  // Points (0,0) and (10,0) with text at (4,7) give 0.4, so it counts as inside however far off
  // the line it is. A line without length gives -1, outside.
  const double t = len2 > 0 ? (m_textPoint - m_xLine1Point).dotProduct(line) / len2 : -1.0;
  m_bTextInside = t >= 0 && t <= 1;
  if (!m_bTextNotAligned) m_bTextHorizontal = (!m_bTextInside && m_dimtmove != 2) ? m_bDimtoh : m_bDimtih;
}

void OdRadialRecomputorEngine::placeTextUser(int dimtmove)
{
  m_dimtmove = dimtmove;
  chooseTextSide();
  // These cases are laid out completely here. applyRadialTextMovement repeats the second condition
  // and returns at once, so the two tests must stay in step.
  if (dimtmove == 2 || (m_dimatfit < 3 && m_bTextInside && dimtmove != 1)) {
    layoutUserTextNoMove();
    return;
  }
  if (!m_textExtents.isValidExtents()) return;
  const double lf = m_dArrowFitSize;
  const double c = (dimtmove == 0 && m_dimatfit == 2 && !m_bTextInside) ? lf : 2 * lf;
  const OdGePoint3d& first = m_xLine1Point;
  const OdGePoint3d& second = m_xLine2Point;
  if (m_bTextHorizontal || m_bTextNotAligned) {
    const int q = (dimtmove == 0 && isNearHorizontal()) ? 1 : dimtmove;
    OdGePoint3d i;
    // The bend is where the horizontal through the text meets the dimension line.
    if (linesMeet(first, m_dir, m_textPoint, m_horizontalX, i)) {
      m_savedTextPoint = i;
      // The distances add up exactly when the bend lies between the two points.
      m_bTextCrossesLine = isZero(first.distanceTo(second) - i.distanceTo(first) - i.distanceTo(second));
      const double r = textWidth(false) / 2 + m_dGap + (m_dimtad == 0 ? lf : 0.0);
      const OdGeVector3d u = m_bTextInside ? -m_dir : m_dir;
      double s = u.angleTo(m_horizontalX) > kPi / 2 ? -1.0 : 1.0;
      if (!m_bTextInside && m_textPoint.distanceTo(second) > m_textPoint.distanceTo(first)) s = -s;
      // Keeps the text from covering the bend. With width 6, gap 1, fit size 2.5 and DIMTAD 0 the
      // least distance is 6.5, so text 4 away is pushed out to 6.5.
      if (q == 0 && m_textPoint.distanceTo(i) < r) m_textPoint = i + m_horizontalX * (r * s);
      const double toSecond = i.distanceTo(second);
      // A bend too close to the chord point leaves no room for the arrow. Text and bend move
      // together, so the landing keeps its shape.
      if (toSecond < c) {
        m_textPoint += u * (c - toSecond);
        m_savedTextPoint += u * (c - toSecond);
      }
    } else {
      m_textPoint = m_savedTextPoint = foot(m_textPoint, first, m_dir);
      m_savedTextPoint += m_dir * ((textWidth(false) / 2 + m_dGap) * (m_bTextInside ? 1.0 : -1.0));
    }
  } else {
    // Aligned text slides onto the line, and is held at a least distance p from the chord point
    // unless it is nearer to the first point.
    const OdGePoint3d f = foot(m_textPoint, first, m_dir);
    const double p = c + textWidth(false) / 2 + m_dGap;
    if (f.distanceTo(second) > p || f.distanceTo(first) < f.distanceTo(second))
      m_textPoint = f;
    else
      m_textPoint = second + (m_bTextInside ? -m_dir : m_dir) * p;
    m_savedTextPoint = m_textPoint;
  }
}

void OdRadialRecomputorEngine::layoutUserTextNoMove()
{
  updateTextDirection();
  takeCopies();
  const double lf = m_dArrowFitSize;
  if (m_textExtents.isValidExtents()) {
    m_textCenter = m_textPoint;
    calcTextBox();
    applyVerticalTextOffset();
    // Lifted text cannot break the line, so the fit check is skipped and the arrow flag stays as
    // it was.
    const bool k = needsVerticalTextOffset() ? true : checkInsideFit();
    m_bTrimAtText = true;
    if ((m_bArrowsInside && m_dRadius < lf) || (!m_bRadial && m_dRadius < lf)) m_bArrowsInside = false;
    if (m_bArrowsInside && (!m_bTextInside || k)) {
      m_bWholeInnerLine = k || !m_bTextInside;
      m_bTrimAtText = false;
    }
    // With the arrows outside the inner line is not broken at the text, and stubs are requested
    // instead.
    if (!m_bArrowsInside) {
      m_bLeaderSegment = true;
      m_bTrimAtText = false;
    }
    if (!m_bRadial) {
      m_bFarStub = m_bLeaderSegment;
      m_bDrawFirstArrow = true;
    }
  } else {
    m_bArrowsInside = m_bTextInside;
    if (m_bTextInside && m_dRadius < lf) {
      m_bArrowsInside = false;
      if (!m_bRadial) m_bDrawFirstArrow = true;
    } else if (!m_bRadial) {
      if (m_dRadius < lf) m_bArrowsInside = false;
      m_bDrawFirstArrow = true;
    }
    if (m_bArrowsInside) {
      m_bWholeInnerLine = true;
    } else {
      m_bLeaderSegment = true;
      if (m_bDrawFirstArrow) m_bFarStub = true;
    }
    m_bTrimAtText = false;
  }
  // The next two calls read these directions, and the trimming adds to the segment count, hence
  // this order.
  updateArrowDirections();
  m_dimLineMode = 0;
  trimDimLineAtText();
  computeOutsideStubs();
}

void OdRadialRecomputorEngine::applyRadialTextMovement(int dimtmove, double fit)
{
  if (m_dimatfit < 3 && m_bTextInside && dimtmove != 1) return;
  updateTextDirection();
  m_textCenter = m_textPoint;
  takeCopies();
  if (!m_textExtents.isValidExtents()) {
    m_savedTextPoint = m_textPoint;
    m_bArrowsInside = m_bTextInside;
    updateArrowDirections();
    const OdGePoint3d kept = m_textPoint;
    moveDimLineWithText(fit);
    m_textPoint = kept;
    return;
  }
  if (!m_bRadial && !m_bTextInside) m_bDrawFirstArrow = true;
  int mode = dimtmove;
  bool h = false;
  if (m_bTextHorizontal || m_bTextNotAligned) {
    if (dimtmove == 1) m_textPoint = m_savedTextPoint;
    // A nearly horizontal line can meet the text directly; a steeper one needs a horizontal
    // landing, which h records.
    if (isNearHorizontal())
      mode = 1;
    else
      h = true;
  }
  const OdGeVector3d u = m_bTextInside ? -m_dir : m_dir;
  double sigma = u.angleTo(m_horizontalX) > kPi / 2 ? -1.0 : 1.0;
  m_bTextNearCentre = false;
  // Text past the first point lies on the opposite side, so the sideways direction is reversed.
  if (!m_bTextInside && m_textPoint.distanceTo(m_xLine2Point) > m_textPoint.distanceTo(m_xLine1Point)) {
    m_bTextNearCentre = true;
    sigma = -sigma;
  }
  if (mode == 1 && (m_bTextHorizontal || m_bTextNotAligned)) {
    double k = textWidth(false) / 2 + m_dGap;
    if (h && (m_dimtad == 0 || m_bTextNotAligned || (dimtmove == 1 && m_dimtad == 1 && m_bTextInside))) k += fit;
    m_textCenter = m_savedTextPoint + m_horizontalX * (k * sigma);
    m_textPoint = m_textCenter;
  }
  bool movedOff = false;
  if (needsVerticalTextOffset()) {
    applyVerticalTextOffset();
    movedOff = m_bTextHorizontal;
  }
  const double w = (mode != 0 ? textWidth(false) + m_dGap : textWidth(false) / 2) + (m_bBoxedText ? m_dGap : 0.0);
  if (movedOff) {
    setLanding(m_savedTextPoint, m_textPoint + m_horizontalX * (w * sigma));
  } else if (h) {
    if (mode == 1) {
      setLanding(m_savedTextPoint, m_textPoint + m_horizontalX * (fit * sigma));
    } else {
      const double half = textWidth(false) / 2 + m_dGap;
      // Ends the landing at the text's near edge: with the bend at 0, text centred at 10, width 6
      // and gap 1, it stops at 6.
      const bool same = m_horizontalX.dotProduct(m_textPoint - m_savedTextPoint) > 0;
      setLanding(m_savedTextPoint, m_textPoint + m_horizontalX * (same ? -half : half));
    }
  }
  if (m_dimatfit == 2 && dimtmove == 0)
    m_bArrowsInside = m_dRadius > fit;
  else
    m_bArrowsInside = m_bTextInside || m_bTextNearCentre || m_bTextCrossesLine;
  // moveDimLineWithText works from these directions, so they must reflect the arrow side just
  // chosen.
  updateArrowDirections();
  moveDimLineWithText(fit);
}

void OdRadialRecomputorEngine::moveDimLineWithText(double)
{
  takeCopies();
  m_dimLineMode = 0;
  const OdGePoint3d& first = m_xLine1Point;
  const OdGePoint3d& second = m_xLine2Point;
  if (!m_textExtents.isValidExtents()) {
    setLanding(second + m_dir * m_dArrow2Size, m_textPoint);
    return;
  }
  if (m_bDrawFirstArrow && !m_bArrowsInside) {
    m_farStubStart = m_arrow2Tip + m_arrow2Dir * m_dArrow1Size;
    m_farStubEnd = m_farStubStart + m_arrow2Dir * m_dArrow1Size;
    m_bFarStub = true;
  }
  if (m_bLineToText) {
    // Arrow and text on the same side: the leader ends at the arrow's tail. Otherwise it reaches
    // the chord point, and an inner line is added behind the arrow.
    if (m_bTextInside == m_bArrowsInside || m_bTextNearCentre || m_bTextCrossesLine) {
      setLeader(m_lineToTextStart, second + m_arrow1Dir * m_dArrow2Size);
    } else {
      setLeader(m_lineToTextStart, second);
      m_dimLine1Point = second + m_arrow1Dir * m_dArrow2Size;
      m_dimLineMode = 1;
    }
    return;
  }
  const OdGeVector3d v = (m_bTextInside || m_bTextNearCentre) ? -m_dir : m_dir;
  OdGePoint3d start;
  bool beyond = false;
  if (m_bTextInside == m_bArrowsInside) {
    start = m_bFlipArrow1 ? second : second + v * m_dArrow2Size;
  } else {
    start = second;
    beyond = m_textPoint.distanceTo(first) > m_textPoint.distanceTo(second);
  }
  const double e = visibleTextLength() / 2;
  OdGePoint3d end;
  // Lifted text is underlined to its far edge, centred aligned text is met at its near edge. With
  // the text 10 along the line and 6 long, the leader ends at 13 or at 7.
  if (m_bTextOffsetApplied && m_dimtad == 0 && !isZero(m_dDimtvp) && m_dDimtvp < 0.7)
    end = start + v * m_dArrow1Size;
  else if (m_bTextOffsetApplied)
    end = m_textPoint + v * e;
  else
    end = m_bTextHorizontal ? m_savedTextPoint : m_savedTextPoint - v * e;
  setLeader(start, end);
  if (beyond) {
    m_dimLine1Point = second + m_arrow1Dir * m_dArrow2Size;
    m_dimLineMode = 1;
  }
}

// A radius has no arrow at its first point to decide on. For a diameter with outside arrows,
// DIMTOFL decides whether the first arrow is drawn, and its stub goes with it.
void OdRadialRecomputorEngine::setUserFitFlags(bool dimtofl)
{
  if (m_bRadial) return;
  if (!m_bArrowsInside) {
    if (dimtofl) {
      m_bDrawFirstArrow = true;
    } else {
      m_bFarStub = false;
      m_bDrawFirstArrow = false;
    }
  } else if ((m_bTextInside && m_dimatfit == 3) || m_bTextNearCentre) {
    m_bDrawFirstArrow = false;
  }
}
