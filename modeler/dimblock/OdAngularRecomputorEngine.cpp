// OdAngularRecomputorEngine: layout of angular dimensions.
#include "modeler/dimblock/OdAngularRecomputorEngine.h"
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include "geometry/OdGeMatrix3d.h"
#include "modeler/dimblock/OdDimBlockMath.h"

using dimblock::angleOf;
using dimblock::kPi;
using dimblock::turned;
using dimblock::planePerpendicular;

namespace {
// Works out the planar layout of an angular dimension: rays, arc, text place and direction,
// arrowheads, stubs, gap and extension arc. Results gather in the engine's fields, so the order of
// calls matters: rays and arc first, because radius and angles feed the arrow angles, then fit and
// text placement, then computeTextCrossings, which may still send the arrowheads outside, and last
// the arrow sides, stubs and arc ends. Sweeps run counter-clockwise from side 1 to side 2, and the
// sides are exchanged when the arc point would fall outside.
double ccw(const OdGeVector3d& a, const OdGeVector3d& b) { return a.angleTo(b, OdGeVector3d::kZAxis); }

// A zero vector comes back unchanged, so callers can test for it after the call.
OdGeVector3d unit(const OdGeVector3d& v) { return v.isZeroLength() ? v : v.normal(); }

// A clockwise quarter turn in the plane: (x, y) becomes (y, -x). For a radius this is the
// clockwise tangent.
OdGeVector3d crossZ(const OdGeVector3d& v) { return v.crossProduct(OdGeVector3d::kZAxis); }

// Whether the angle lies in the counter-clockwise sweep from start to end (both ends counted).
bool inSweep(double angle, double start, double end, double tol)
{
  // Both differences are brought into one turn, so sweeps across angle 0 work: from 5.5 to 0.5 the
  // sweep is about 1.28, and angle 0.2 lies about 0.98 along it.
  double sweep = std::fmod(end - start, 2 * kPi);
  if (sweep < 0) sweep += 2 * kPi;
  double along = std::fmod(angle - start, 2 * kPi);
  if (along < 0) along += 2 * kPi;
  // The second test accepts an angle a hair before the start, which wraps round to nearly a full
  // turn.
  return along <= sweep + tol || along >= 2 * kPi - tol;
}

// The crossings of the segment a-b with the arc (centre, radius, counter-clockwise from start
// to end), in the order along the segment; appended to out.
void segmentArcCrossings(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, double r, double start,
                         double end, OdGePoint3d* out, int& count, int capacity)
{
  const OdGeVector3d d = b - a, f = a - c;
  // Coefficients of the quadratic in t for a point a + d t at distance r from c. A segment from
  // (-2,0) to (2,0) and a unit circle at the origin give 16, -16 and 3, so t is 0.25 and 0.75.
  const double qa = d.dotProduct(d), qb = 2 * f.dotProduct(d), qc = f.dotProduct(f) - r * r;
  if (qa <= 1e-300) return;
  const double disc = qb * qb - 4 * qa * qc;
  if (disc < -1e-12) return;
  const double root = std::sqrt(std::max(disc, 0.0));
  const double ts[2] = {(-qb - root) / (2 * qa), (-qb + root) / (2 * qa)};
  // A segment that touches the circle has one double root, which is reported once.
  for (int i = 0; i < (root <= 1e-12 ? 1 : 2); ++i) {
    const double t = ts[i];
    if (t < -1e-10 || t > 1 + 1e-10) continue;
    const OdGePoint3d p = a + d * t;
    if (!inSweep(angleOf(p - c), start, end, 1e-10)) continue;
    if (count < capacity) out[count++] = OdGePoint3d(p.x, p.y, 0.0);
  }
}
}  // namespace

OdAngularRecomputorEngine::OdAngularRecomputorEngine(bool twoLine) : m_bTwoLine(twoLine) {}

void OdAngularRecomputorEngine::transformBy(const OdGeMatrix3d& matrix)
{
  OdRecomputorEngine::transformBy(matrix);
  // The vertex and the arc point are flattened to z = 0, because the angle and distance work that
  // follows is planar.
  for (OdGePoint3d* p : {&m_vertex, &m_arcPoint}) {
    p->transformBy(matrix);
    p->z = 0.0;
  }
}

void OdAngularRecomputorEngine::setAngularArrowParams(double arrow1, double arrow2, double fit, bool flip1,
                                                      bool flip2)
{
  setArrowParams(arrow1, arrow2, fit, flip1, flip2);
  // The sizes are also kept as angles about the centre, the form in which testFit, the stubs and
  // the arc ends use them.
  m_dArrow1Angle = chordAngleAtRadius(arrow1);
  m_dArrow2Angle = chordAngleAtRadius(arrow2);
}

OdGePoint3d OdAngularRecomputorEngine::turnedAboutCenter(const OdGePoint3d& p, double angle) const
{
  OdGePoint3d q = p;
  q.rotateBy(angle, OdGeVector3d::kZAxis, m_center);
  return q;
}

bool OdAngularRecomputorEngine::insideSweep(const OdGeVector3d& v, double tol) const
{
  // The two partial turns add up to the sweep only if v lies between the rays; otherwise they are
  // a full turn too large. For rays at 0 and 90 degrees, 45 gives 45 + 45 - 90 = 0, while 200
  // gives 200 + 250 - 90 = 360.
  return std::fabs(ccw(m_ray1, v) + ccw(v, m_ray2) - ccw(m_ray1, m_ray2)) <= tol;
}

void OdAngularRecomputorEngine::setupThreePointRays(double secondFactor)
{
  m_ray1 = m_xLine1Point - m_vertex;
  m_ray2 = m_xLine2Point - m_vertex;
  const OdGeVector3d v = m_arcPoint - m_vertex;
  const OdGeTolerance tol = {1e-10, 1e-10};
  const bool zero1 = m_ray1.isZeroLength(tol), zero2 = m_ray2.isZeroLength(tol), zeroV = v.isZeroLength(tol);
  // The ray turned towards the arc point by the smaller angle, times the factor.
  const auto from = [&v](const OdGeVector3d& ray, double factor) {
    const double g = ray.angleTo(v, OdGeVector3d::kZAxis), h = ray.angleTo(v, -OdGeVector3d::kZAxis);
    OdGeVector3d out = ray;
    if (g <= h)
      out.rotateBy(factor * g, OdGeVector3d::kZAxis);
    else
      out.rotateBy(factor * h, -OdGeVector3d::kZAxis);
    return out;
  };
  // Nothing is left to derive a direction from, so both rays coincide and the angle becomes zero.
  if ((zero1 && zero2) || ((zero1 || zero2) && zeroV)) {
    m_ray1 = m_ray2 = OdGeVector3d::kYAxis;
  } else if (zero1) {
    // A missing ray is made up from the other one so that the arc point falls inside the sweep.
    // With the arc point 20 degrees from the known ray, factor 3 puts this ray at 60 degrees; a
    // factor of 1.5 for the second ray would give 30.
    m_ray1 = from(m_ray2, 3.0);
  } else if (zero2) {
    m_ray2 = from(m_ray1, secondFactor);
  }
  m_ray1 = unit(m_ray1);
  m_ray2 = unit(m_ray2);
}

void OdAngularRecomputorEngine::setupRays()
{
  if (!m_bTwoLine) {
    setupThreePointRays(1.5);
    return;
  }
  m_center = m_vertex;
  const OdGeVector3d v = m_arcPoint - m_vertex;
  const OdGeTolerance loose = {1e-6, 1e-6};
  m_ray1 = m_xLine1Point - m_vertex;
  // An origin can be the vertex itself, which gives no direction; the arc's end point on that side
  // then supplies it.
  if (m_ray1.isZeroLength(loose)) m_ray1 = m_dimLine1Point - m_vertex;
  m_ray2 = m_xLine2Point - m_vertex;
  if (m_ray2.isZeroLength(loose)) m_ray2 = m_dimLine2Point - m_vertex;
  // The arc point must lie in the counter-clockwise sweep. Everything that belongs to a side is
  // exchanged together, and the flag lets the caller match the extension lines to their original
  // lines.
  if (!insideSweep(v, 1e-6)) {
    std::swap(m_xLine1Point, m_xLine2Point);
    std::swap(m_dimLine1Point, m_dimLine2Point);
    std::swap(m_ray1, m_ray2);
    std::swap(m_dStartAngle, m_dEndAngle);
    std::swap(m_bExtLine1, m_bExtLine2);
    m_bSidesExchanged = true;
  }
  m_dAngle = ccw(m_ray1, m_ray2);
  OdGeVector3d c = unit(m_ray1) + unit(m_ray2);
  // Opposite rays cancel out, so the middle direction is taken perpendicular to the line joining
  // the two sides.
  if (c.isZeroLength()) {
    OdGeVector3d d = m_xLine1Point - m_xLine2Point;
    if (d.isZeroLength()) d = m_dimLine1Point - m_dimLine2Point;
    c = d.perpVector();
  }
  c = unit(c);
  m_arrow1Tip = m_dimLine1Point;
  m_arrow2Tip = m_dimLine2Point;
  m_midArcPoint = m_vertex + c * m_dRadius;
  // Half the radius makes applyVerticalTextOffset treat the origins of a two-line dimension as
  // lying inside the arc.
  m_dOriginDistance = m_dRadius * 0.5;
  m_ray1 = unit(m_ray1);
  m_ray2 = unit(m_ray2);
  m_bisector = m_midArcPoint.isEqualTo(m_vertex) ? -(m_ray1 + m_ray2) : m_midArcPoint - m_vertex;
  m_bisector = unit(m_bisector);
}

void OdAngularRecomputorEngine::orderRays()
{
  setupRays();
  // Three-point rays are exchanged here so that the sweep holds the arc point; setupRays has
  // already done this for two lines. The origin distance below is therefore that of the new side
  // 1.
  if (!m_bTwoLine && !insideSweep(m_arcPoint - m_vertex, 1e-10)) {
    std::swap(m_xLine1Point, m_xLine2Point);
    std::swap(m_ray1, m_ray2);
  }
  m_ray1 = unit(m_ray1);
  m_ray2 = unit(m_ray2);
  if (!m_bTwoLine) {
    m_dOriginDistance = m_vertex.distanceTo(m_xLine1Point);
    m_dRadius = m_vertex.distanceTo(m_arcPoint);
  }
}

double OdAngularRecomputorEngine::measureAngle()
{
  orderRays();
  m_dAngle = ccw(m_ray1, m_ray2);
  return m_dAngle;
}

void OdAngularRecomputorEngine::setupArc()
{
  // Two-line dimensions get the same values from setupRays.
  if (m_bTwoLine) return;
  orderRays();
  m_dAngle = ccw(m_ray1, m_ray2);
  m_center = m_vertex;
  OdGeVector3d c = m_ray1 + m_ray2;
  if (c.isZeroLength()) c = (m_xLine1Point - m_xLine2Point).perpVector();
  m_dimLine1Point = m_vertex + m_ray1 * m_dRadius;
  m_dimLine2Point = m_vertex + m_ray2 * m_dRadius;
  c = unit(c);
  // The sum of the rays points into the smaller angle. For rays at 0 and 270 degrees it points to
  // 315, while the middle of the sweep is at 135, so it is reversed.
  if (m_dAngle > kPi) c = -c;
  m_midArcPoint = m_vertex + c * m_dRadius;
  m_arrow1Tip = m_dimLine1Point;
  m_arrow2Tip = m_dimLine2Point;
}

void OdAngularRecomputorEngine::computeArcAngles()
{
  m_dStartAngle = angleOf(m_dimLine1Point - m_center);
  m_dEndAngle = angleOf(m_dimLine2Point - m_center);
  m_bisector = m_midArcPoint.isEqualTo(m_center) ? -(m_ray1 + m_ray2) : m_midArcPoint - m_center;
  m_bisector = unit(m_bisector);
}

void OdAngularRecomputorEngine::updateArrowSides()
{
  // A flip reverses the side the fit has chosen. True means that the head lies within the arc, and
  // computeArcEnds then shortens the arc for it.
  m_bArrow1Dir = m_bArrowsInside != m_bFlipArrow1;
  m_bArrow2Dir = m_bArrowsInside != m_bFlipArrow2;
}

void OdAngularRecomputorEngine::updateArrowDirections()
{
  const double s1 = m_bArrow1Dir ? 1.0 : -1.0, s2 = m_bArrow2Dir ? -1.0 : 1.0;
  // A head lies along a chord, which leaves the tangent by half the angle it spans: a head
  // covering 10 degrees is turned by 5.
  m_arrow1Dir = turned(planePerpendicular(m_ray1) * s1, s1 * m_dArrow1Angle * 0.5);
  m_arrow2Dir = turned(planePerpendicular(m_ray2) * s2, s2 * m_dArrow2Angle * 0.5);
  // A flipped head without size, such as a tick, is turned by a quarter instead.
  if (m_bFlipArrow1 && std::fabs(m_dArrow1Size) <= 1e-10) m_arrow1Dir = turned(m_arrow1Dir, kPi / 2);
  if (m_bFlipArrow2 && std::fabs(m_dArrow2Size) <= 1e-10) m_arrow2Dir = turned(m_arrow2Dir, kPi / 2);
}

void OdAngularRecomputorEngine::computeArcEnds()
{
  // The arc stops at the base of a head lying within it: a start angle of 0.5 and a head of 0.1
  // give 0.6.
  m_dArcStart = m_bArrow1Dir ? m_dStartAngle + m_dArrow1Angle : m_dStartAngle;
  m_dArcEnd = m_bArrow2Dir ? m_dEndAngle - m_dArrow2Angle : m_dEndAngle;
}

void OdAngularRecomputorEngine::computeOutsideStubs(double arrowSize, bool dimsoxd)
{
  const double t = chordAngle(arrowSize, m_dRadius);
  const auto stub1 = [this](double s, double e) {
    m_dStub1Start = s;
    m_dStub1End = e;
    m_bStub1 = true;
  };
  const auto stub2 = [this](double s, double e) {
    m_dStub2Start = s;
    m_dStub2End = e;
    m_bStub2 = true;
  };
  // No stub is needed to carry the text when it lies inside or was placed by the user.
  const bool quiet = m_bTextInside || m_bUserText;
  // With outside arrowheads suppressed, a stub remains only where it leads to outside text. Its
  // two arrow sizes match the distance placeTextPastArrow uses for this case.
  if (!m_bArrowsInside && dimsoxd) {
    if (!quiet) {
      if ((m_dimjust == 0 || m_dimjust == 2) && !m_bArrow1Dir) stub1(m_dStartAngle - 2 * t, m_dStartAngle);
      if (m_dimjust == 1 && !m_bArrow2Dir) stub2(m_dEndAngle, m_dEndAngle + 2 * t);
    }
  } else if (!m_bArrowsInside) {
    if (std::fabs(m_dArrow1Size) <= 1e-10 && std::fabs(m_dArrow2Size) <= 1e-10) return;
    // The stub begins behind the head and is one arrow size long: with a start angle of 1.0 and
    // both angles 0.1, it runs from 0.8 to 0.9.
    if (!m_bArrow1Dir) stub1(m_dStartAngle - m_dArrow1Angle - t, m_dStartAngle - m_dArrow1Angle);
    if (!m_bArrow2Dir) stub2(m_dEndAngle + m_dArrow2Angle, m_dEndAngle + m_dArrow2Angle + t);
  } else if (!quiet) {
    if (m_dimjust == 0 || m_dimjust == 2) stub1(m_dStartAngle - t, m_dStartAngle);
    if (m_dimjust == 1) stub2(m_dEndAngle, m_dEndAngle + t);
  }
  // A flipped head may point outwards while the others are inside, so it gets its own stub,
  // replacing one set above for that side.
  if (m_bFlipArrow1 && !m_bArrow1Dir && std::fabs(m_dArrow1Angle) > 1e-10)
    stub1(m_dStartAngle - m_dArrow1Angle - t, m_dStartAngle - m_dArrow1Angle);
  if (m_bFlipArrow2 && !m_bArrow2Dir && std::fabs(m_dArrow2Angle) > 1e-10)
    stub2(m_dEndAngle + m_dArrow2Angle, m_dEndAngle + m_dArrow2Angle + t);
}

void OdAngularRecomputorEngine::computeTextSpan()
{
  if (m_dimLineMode == 2) {
    m_dSpanStart = m_dGapStart;
    m_dSpanEnd = m_dGapEnd;
    return;
  }
  const double a = angleOf(m_textCenter - m_center);
  const double b = chordAngle(textWidth(false) * 0.5, m_dRadius);
  m_dGapAngle = chordAngle(m_dGap, m_dRadius);
  // Half the text width and the gap are added on each side as angles: a centre at 1.0, half width
  // 0.2 and gap 0.05 span 0.75 to 1.25.
  m_dSpanEnd = a + b + m_dGapAngle;
  m_dSpanStart = a - b - m_dGapAngle;
}

bool OdAngularRecomputorEngine::textFitsBetween(const OdGePoint3d& p, const OdGePoint3d& q)
{
  const OdGeVector3d chord = m_dimLine1Point - m_dimLine2Point;
  // Coinciding arc ends give no chord to set limits across, so the text counts as not fitting.
  if (chord.length() <= 1e-10) return false;
  // The limits are lines through p and q at right angles to the chord, reaching two radii each
  // way.
  const OdGeVector3d n = unit(OdGeVector3d(-chord.y, chord.x, 0.0)) * (2 * m_dRadius);
  const double w = textWidth(true) / 2, h = textHeight(true) / 2;
  const OdGePoint3d c(m_textCenter.x, m_textCenter.y, 0.0);
  // The corners are paired as the two diagonals. A line that cuts a rectangle crosses at least one
  // of them, so the edges need no test.
  OdGePoint3d d[4] = {OdGePoint3d(c.x - w, c.y - h, 0), OdGePoint3d(c.x + w, c.y + h, 0),
                      OdGePoint3d(c.x - w, c.y + h, 0), OdGePoint3d(c.x + w, c.y - h, 0)};
  if (!m_bDimtih)
    for (OdGePoint3d& x : d) x.rotateBy(m_dTextRotation, OdGeVector3d::kZAxis, c);
  OdGePoint3d at;
  for (int i = 0; i < 4; i += 2)
    for (const OdGePoint3d& s : {p, q})
      if (segmentsMeet(d[i], d[i + 1], s - n, s + n, at)) return false;
  return true;
}

void OdAngularRecomputorEngine::testFit(bool withText, bool withArrows, bool withGaps)
{
  m_bAllFits = m_bArrowsFit = m_bTextFits = false;
  m_dGapAngle = chordAngleAtRadius(m_dGap);
  const double g = withGaps ? m_dGapAngle : 0.0;
  calcBox(true);
  if (withArrows) {
    // Arrowheads, gaps and text are tried together first. With a sweep of 1.0, heads of 0.2 and
    // gaps of 0.1, the text has to fit between 0.3 and 0.7 of the sweep. Success returns at once
    // with all three flags set.
    if (withText && m_dArrow1Angle + m_dArrow2Angle + 2 * g < m_dAngle) {
      const OdGePoint3d p = turnedAboutCenter(m_dimLine1Point, g + m_dArrow1Angle);
      const OdGePoint3d q = turnedAboutCenter(m_dimLine2Point, -(g + m_dArrow2Angle));
      if (textFitsBetween(p, q)) {
        m_bAllFits = m_bArrowsFit = m_bTextFits = true;
        return;
      }
    }
    // The arrowheads are then judged alone, without gaps; a sum exactly equal to the sweep does
    // not fit.
    m_bArrowsFit = m_dArrow1Angle + m_dArrow2Angle < m_dAngle;
  }
  if (withText) {
    m_bTextFits = textFitsBetween(turnedAboutCenter(m_dimLine1Point, g), turnedAboutCenter(m_dimLine2Point, -g));
    m_bTextWiderThanArrows = true;
  }
}

void OdAngularRecomputorEngine::computeFit(int dimatfit, bool dimtix)
{
  // The trial place has to be set before testFit, which measures the text box around this centre.
  m_textCenter = m_midArcPoint;
  // With DIMJUST 3 or 4 the text runs along an extension line and takes no room on the arc, so
  // only the arrowheads are tested.
  if (m_dimjust == 3 || m_dimjust == 4) {
    m_bAllFits = m_bArrowsFit = m_bTextFits = false;
    m_dGapAngle = chordAngleAtRadius(m_dGap);
    calcBox(true);
    m_bArrowsFit = m_dArrow1Angle + m_dArrow2Angle < m_dAngle;
    if (!m_bArrowsFit) m_bArrowsInside = false;
    return;
  }
  testFit(true, true, m_dimtad == 0);
  if (dimtix) {
    m_bTextInside = true;
    m_bArrowsInside = m_bArrowsFit;
  } else {
    chooseFit(dimatfit);
  }
  if (!m_bTextNotAligned) {
    // Has to follow the inside or outside decision, because DIMTIH governs inside text and DIMTOH
    // outside text.
    m_bTextHorizontal = (m_bTextInside && m_bDimtih) || (!m_bTextInside && m_bDimtoh);
    if (m_bTextHorizontal) {
      m_dTextRotation = 0.0;
      m_textDirection = m_horizontalX;
    }
  }
}

// Turns the text round if it would read upside down. Text along the arc starts in the clockwise
// tangent, which reads correctly on the upper half, so it is reversed where the arc's middle lies
// below the centre. Text along an extension line, rotated or not, is reversed when it is more than
// 90 degrees from the horizontal axis.
void OdAngularRecomputorEngine::makeTextReadable()
{
  const auto backwards = [this]() {
    const double a = ccw(m_textDirection, m_horizontalX);
    return a > kPi / 2 && a < 3 * kPi / 2;
  };
  bool reverse;
  if (m_bTextNotAligned || m_bTextHorizontal)
    reverse = m_dimjust > 2 && backwards();
  else if (m_dimjust > 2)
    reverse = backwards();
  else
    reverse = ccw(m_midArcPoint - m_center, m_horizontalX) < kPi;
  if (reverse) m_textDirection = -m_textDirection;
}

void OdAngularRecomputorEngine::placeTextByJustification(double x)
{
  if (!m_bTwoLine || m_dimjust < 3) calcBox(m_dimjust < 3);
  const bool rotOrH = m_bTextNotAligned || m_bTextHorizontal;
  if (m_dimjust <= 2) {
    if (m_dimjust == 0) {
      m_textCenter = m_midArcPoint;
    } else {
      double h = rotOrH ? chordAngle(textWidthAlongDimLine() * 0.5, m_dRadius) : chordAngleAtRadius(textWidth(true) * 0.5);
      // The text keeps clear of the extension line by half its own width, two gaps and an
      // arrowhead, all as angles.
      h += 2 * m_dGap / m_dRadius + m_dArrow2Angle;
      if (m_dimtad != 0 && !rotOrH) h -= chordAngleAtRadius(2 * m_dGap);
      m_textCenter = m_dimjust == 1 ? turnedAboutCenter(m_dimLine2Point, -h) : turnedAboutCenter(m_dimLine1Point, h);
    }
    m_textOffsetDir = unit(m_textCenter - m_center);
    m_textDirection = unit(crossZ(m_textCenter - m_center));
  } else {
    const bool first = m_dimjust == 3;
    const OdGePoint3d& end = first ? m_dimLine1Point : m_dimLine2Point;
    const OdGePoint3d& origin = m_bTwoLine ? m_xLine2Point : (first ? m_xLine1Point : m_xLine2Point);
    OdGeVector3d d = unit(end - m_center) * (textWidth(true) * 0.5 + x);
    m_textOffsetDir = unit(crossZ(d));
    if ((!m_bTwoLine || first) && (origin - m_center).length() > m_dRadius) d = -d;
    // The text is centred half its width plus x past the arc's end, along the extension line.
    m_textCenter = end + d;
    m_textDirection = d;
    // The text has left the arc, so the arc is drawn unbroken.
    m_dimLineMode = 1;
  }
  m_textDirection = unit(m_textDirection);
  makeTextReadable();
}

void OdAngularRecomputorEngine::moveTextAlongExtLine()
{
  if (m_dimjust != 3 && m_dimjust != 4) return;
  // The reference is deliberate: the arc end point itself moves out, so the extension line drawn
  // to it later runs along the whole text. The arrow tips were copied earlier and stay on the arc.
  OdGePoint3d& end = m_dimjust == 3 ? m_dimLine1Point : m_dimLine2Point;
  const OdGePoint3d& origin = m_dimjust == 3 ? m_xLine1Point : m_xLine2Point;
  const OdGeVector3d d = unit(end - m_center), w = end - origin;
  if (d.isCodirectionalTo(w) || (-d).isCodirectionalTo(w)) end += d * (textWidth(false) + m_dGap);
}

void OdAngularRecomputorEngine::applyVerticalTextOffset()
{
  if (m_dimtad > 4) return;
  const double b = m_bBoxedText ? m_dGap : 0.0;
  if (m_dimtad == 0) {
    // Centred text stays on the arc, and this flag lets computeTextCrossings cut a gap for it.
    m_bTextOnArc = true;
    return;
  }
  if (m_bTextNotAligned && !m_bTextHorizontal && m_dimjust > 2) return;
  // From the arc to the text's middle: height 2.5 and gap 0.6 give 1.85, and a frame adds one more
  // gap, 2.45.
  double offset = textHeight(false) * 0.5 + m_dGap + b;
  OdGeVector3d& up = m_textOffsetDir;
  // Half the extent of the level text box in direction u, so that a box pushed out at a slant
  // still clears the arc: straight up this is half the height, sideways half the width.
  const auto slanted = [this, b](const OdGeVector3d& u) {
    const double th = u.angleTo(OdGeVector3d::kYAxis);
    return std::cos(th) * textHeight(true) * 0.5 + std::sin(th) * textWidth(true) * 0.5 + b;
  };
  if (m_dimtad == 2) {
    // DIMTAD 2 puts the text on the side of the arc away from the origins, so the direction
    // depends on whether they lie within the radius.
    if (m_dimjust > 2 ? m_dOriginDistance < m_dRadius : m_dOriginDistance >= m_dRadius) up = -up;
    up = unit(up);
    if (m_bTextHorizontal && m_dimjust <= 2) {
      if (up.isCodirectionalTo(OdGeVector3d::kXAxis)) up = -up;
      OdGeVector3d u = up;
      if (u.y <= 1e-10) u = -u;
      offset = slanted(u);
    }
  } else {
    if (m_dimjust <= 2) up = m_textDirection.perpVector();
    up = unit(up);
    if (m_dimjust > 2 && m_midArcPoint.y - m_center.y > 0) up = -up;
    if (m_bTextHorizontal && m_dimjust <= 2) {
      if (m_dimtad == 3) {
        const OdGeVector3d m = m_midArcPoint - m_center;
        if (std::fabs(m.y) <= 1e-10 ? m.x > 0 : m.y <= 1e-10) up = -up;
        offset = slanted(up);
      } else if (m_dimtad == 1) {
        up = m_horizontalY;
      }
    }
    // DIMTAD 4 mirrors the side found above and so puts the text below.
    if (m_dimtad == 4) up = -up;
  }
  m_textCenter += up * offset;
  m_bTextOnArc = false;
  if (!(m_bTextNotAligned && !m_bTextHorizontal)) moveTextAlongExtLine();
}

void OdAngularRecomputorEngine::placeTextBeyondArcEnd(double a, double b)
{
  const OdGeVector3d bisector = bisectorDirection();
  const bool side1 = m_dimjust == 0 || m_dimjust == 2;
  // The place on the circle lies b beyond the arc's end: with a sweep of 1.0 and b of 0.1, it is
  // 0.6 from the bisector. Justification 1 takes the end side, 0 and 2 the start side.
  const OdGeVector3d p = unit(turned(bisector, side1 ? -(b + m_dAngle / 2) : b + m_dAngle / 2));
  const OdGeVector3d t = side1 ? unit(crossZ(p)) : unit(p.crossProduct(-OdGeVector3d::kZAxis));
  const OdGePoint3d s = m_center + p * m_dRadius;
  const double w0 = textWidth(false), h0 = textHeight(false);
  m_textCenter = s + t * (w0 / 2 + m_dGap);
  m_textDirection = unit(crossZ(p));
  m_textOffsetDir = p;
  makeTextReadable();
  if (!m_bTextNotAligned && !m_bTextHorizontal) {
    if (m_dimtad != 0) {
      applyVerticalTextOffset();
      m_lineToTextStart = s;
      // Text above the line needs something beneath it, so the tangent line is drawn along the
      // full width and both gaps.
      m_lineToTextEnd = s + t * (w0 + 2 * m_dGap);
      m_bLineToText = true;
    }
    return;
  }
  OdGeVector3d e = m_horizontalX;
  // The horizontal piece has to lead away from the arc. On an arc opening upwards the end side is
  // at the left, so the direction is reversed there; below the centre the start side is at the
  // left.
  if (m_dimjust == 1 ? bisector.y > 0 : bisector.y < 0) e = -e;
  m_lineToTextStart = s;
  m_bLineToText = true;
  m_textCenter = s + e * (w0 / 2 + m_dGap + a);
  m_lineToTextEnd = s + e * a;
  if (m_bTextHorizontal && m_dimtad != 0) {
    m_textCenter += m_horizontalY * (h0 / 2 + m_dGap + (m_bBoxedText ? m_dGap : 0.0));
    m_lineToTextEnd += e * (w0 + 2 * m_dGap);
  }
}

void OdAngularRecomputorEngine::placeTextPastArrow(bool outside)
{
  if (m_dimjust > 2) return;
  const double b = chordAngleAtRadius(m_dArrowFitSize);
  // Outside arrowheads already take up one arrow size, so the text starts after two, the same
  // distance the stubs cover.
  placeTextBeyondArcEnd(std::max(m_dArrow1Size, m_dArrow2Size), outside ? 2 * b : b);
}

void OdAngularRecomputorEngine::placeTextBeyondArc(int mode)
{
  const OdGeVector3d bisector = bisectorDirection();
  if (m_dimjust > 2) return;
  const double asz = m_dArrowFitSize, w0 = textWidth(false), h0 = textHeight(false);
  if (mode == 1) {
    m_textCenter = m_vertex + bisector * (m_dRadius + 2 * asz);
    if (m_bTextHorizontal) {
      m_leaderBend = m_textCenter;
      m_bLeader = true;
      const OdGeVector3d e = bisector.x < 0 ? -m_horizontalX : m_horizontalX;
      if (m_dimtad != 0) {
        const double g0 = m_dGap;
        m_textCenter += e * (g0 + w0 / 2);
        // Horizontal text above its landing is underlined over its whole width, so the leader
        // starts at the far end of the text.
        m_leaderStart = m_leaderBend + e * (g0 + w0);
        if (m_bBoxedText) m_dGap *= 2;
        m_textCenter += m_horizontalY * (g0 + h0 / 2);
      } else {
        // Centred text gets a landing of one arrow size, and the text follows after the gap.
        m_textCenter += e * asz;
        m_leaderStart = m_textCenter;
        m_textCenter += e * (w0 / 2 + m_dGap);
      }
    } else {
      m_lineToTextStart = m_midArcPoint;
      m_lineToTextEnd = m_textCenter;
      m_bLineToText = true;
      if (!m_bTextNotAligned) {
        m_textDirection = unit(crossZ(bisector));
        makeTextReadable();
      }
      // The line ends at the old centre, so the text is pushed on by half its height and the gap
      // to keep clear of it.
      m_textCenter += bisector * (h0 / 2 + m_dGap);
    }
  } else if (mode == 2) {
    m_textCenter = m_midArcPoint + bisector * (2 * asz);
    if (!m_bTextNotAligned && !m_bTextHorizontal) {
      m_textDirection = unit(crossZ(bisector));
      makeTextReadable();
    }
  }
}

void OdAngularRecomputorEngine::placeDefaultText(int dimtmove, double dimexe)
{
  if (m_bTextInside) {
    placeTextByJustification(dimexe);
    const bool rotOrH = m_bTextNotAligned || m_bTextHorizontal;
    const OdGeVector3d across = m_xLine1Point - m_xLine2Point;
    const bool level = across.isCodirectionalTo(m_horizontalX) || across.isCodirectionalTo(-m_horizontalX);
    if (!rotOrH || m_dimjust > 2 || (m_bTextHorizontal && (m_dimtad > 1 || (m_dimtad == 1 && level))))
      applyVerticalTextOffset();
    // Cleared after placement, since text along an extension line does not lie between the two
    // sides.
    if (m_dimjust > 2) m_bTextInside = false;
  } else {
    m_bTextOnArc = false;
    if (m_dimjust <= 2 && (dimtmove == 1 || dimtmove == 2)) {
      placeTextBeyondArc(dimtmove);
      // Counts as inside from here on, so that no stub is added for text that has its own leader
      // or stands free.
      m_bTextInside = true;
    } else {
      placeTextPastArrow(!m_bArrowsInside);
    }
  }
  if (m_bTextHorizontal) m_textDirection = m_horizontalX;
}

void OdAngularRecomputorEngine::moveDimLineWithText(double)
{
  calcBox(true);
  m_textDirection = m_bDimtih ? m_horizontalX : unit(crossZ(m_textCenter - m_center));
  // The offset direction is taken before the text is turned readable for DIMTAD 2, so turning does
  // not change the side. Otherwise it is taken afterwards, so that it follows the text as read.
  if (m_dimtad == 2) {
    m_textOffsetDir = m_textDirection.perpVector();
    if (m_textDirection.x < 0) m_textDirection = -m_textDirection;
  } else {
    if (m_textDirection.x < 0) m_textDirection = -m_textDirection;
    m_textOffsetDir = m_textDirection.perpVector();
  }
  if (m_dimtad != 0 && !m_bTextNotAligned && !m_bTextHorizontal) {
    m_textCenter += m_textOffsetDir * (textHeight(true) / 2 + (m_bBoxedText ? m_dGap : 0.0));
    m_bTextOnArc = false;
  }
  const double a = angleOf(m_textCenter - m_center);
  // The slightly negative tolerance leaves text exactly at the end angle outside.
  m_bTextInside = inSweep(a, m_dStartAngle, m_dEndAngle, -1e-12);
}

void OdAngularRecomputorEngine::moveTextWithLeader(double asz, double)
{
  if (m_textExtents.isValidExtents()) calcBox(true);
  m_bTextOnArc = false;
  m_textDirection = OdGeVector3d::kXAxis;
  m_bLeader = true;
  // Text close to the arc needs no leader: with a height of 2.5, a centre 2 away from the arc gets
  // none and one 3 away does.
  if (textHeight(true) > std::fabs(m_dRadius - m_textCenter.distanceTo(m_center))) {
    m_bLeader = false;
    return;
  }
  const bool box = m_textBox.isValidExtents();
  // Without a valid box the leader starts from the text centre.
  const OdGePoint3d lo = box ? m_textBox.minPoint() : m_textCenter, hi = box ? m_textBox.maxPoint() : m_textCenter;
  if (m_dimtad <= 1 || m_bTextNotAligned || m_bTextHorizontal) {
    m_leaderStart.y = m_textCenter.y;
    // The landing leaves the text on the side facing the arc's middle, one arrow size long and at
    // half height.
    if (m_midArcPoint.x > m_textCenter.x) {
      m_leaderStart.x = hi.x;
      m_leaderBend.x = hi.x + asz;
    } else {
      m_leaderStart.x = lo.x;
      m_leaderBend.x = lo.x - asz;
    }
  } else {
    // Text above its line is underlined instead, from the right edge to the left.
    m_leaderStart = OdGePoint3d(hi.x - m_dGap, lo.y, 0.0);
    m_leaderBend = OdGePoint3d(lo.x, lo.y, 0.0);
  }
  m_leaderStart.z = m_leaderBend.z = 0.0;
  m_leaderBend.y = m_leaderStart.y;
  m_leaderEnd = m_midArcPoint;
}

void OdAngularRecomputorEngine::moveTextFreely(double)
{
  calcBox(true);
  // Text on the centre has no tangent to follow, so it is set horizontal.
  if (m_bDimtih || m_textCenter.isEqualTo(m_center)) {
    m_textDirection = m_horizontalX;
    m_bTextHorizontal = true;
  } else {
    m_textDirection = unit(crossZ(m_textCenter - m_center));
    if (m_textDirection.x < 0 && !m_bTextNotAligned && !m_bTextHorizontal) m_textDirection = -m_textDirection;
  }
}

void OdAngularRecomputorEngine::placeArcPointAtText()
{
  // The rays are ordered with the old arc point, which keeps the dimension in its sector while the
  // radius changes.
  orderRays();
  m_dRadius = m_vertex.distanceTo(m_textCenter);
  const double a = ccw(m_ray1, m_ray2);
  const OdGeVector3d q = turned(m_ray1, a / 3), r = turned(m_ray2, -a / 3);
  const OdGeVector3d t = m_textCenter - m_vertex;
  // Of two points a third of the sweep from either ray, the one farther from the text is taken.
  // For rays at 0 and 90 degrees and text at 70, that is 30 rather than 60; a tie takes the first.
  m_arcPoint = m_vertex + (t.angleTo(r) <= t.angleTo(q) ? q : r) * m_dRadius;
}

void OdAngularRecomputorEngine::placeArcPointAwayFromText()
{
  const OdGePoint3d p = turnedAboutCenter(m_arrow1Tip, m_dAngle / 3);
  const OdGePoint3d q = turnedAboutCenter(m_arrow2Tip, -m_dAngle / 3);
  // The second point has to be farther by more than 1e-10, so that rounding does not make a near
  // tie switch sides.
  m_arcPoint = m_textCenter.distanceTo(q) > m_textCenter.distanceTo(p) + 1e-10 ? q : p;
}

void OdAngularRecomputorEngine::computeTextCrossings(bool withSymbol)
{
  const auto whole = [this]() {
    m_dGapStart = m_dEndAngle;
    m_dGapEnd = m_dStartAngle;
    m_dimLineMode = 1;
  };
  if (!m_bTextOnArc) {
    whole();
    return;
  }
  calcBox(withSymbol);
  if (!m_textBox.isValidExtents()) {
    whole();
    return;
  }
  const OdGePoint3d lo = m_textBox.minPoint(), hi = m_textBox.maxPoint();
  OdGePoint3d corners[4] = {OdGePoint3d(lo.x, lo.y, 0), OdGePoint3d(lo.x, hi.y, 0), OdGePoint3d(hi.x, hi.y, 0),
                            OdGePoint3d(hi.x, lo.y, 0)};
  const OdGePoint3d c(m_textCenter.x, m_textCenter.y, 0.0);
  // The box is measured unrotated, so its corners are turned about the text centre before they are
  // compared with the arc.
  for (OdGePoint3d& p : corners) p.rotateBy(m_dTextRotation, OdGeVector3d::kZAxis, c);
  OdGePoint3d found[8];
  int n = 0;
  for (int i = 0; i < 4; ++i)
    segmentArcCrossings(corners[i], corners[(i + 1) % 4], m_center, m_dRadius, m_dStartAngle, m_dEndAngle, found, n,
                        8);
  // A gap needs one entry and one exit. Another count, as when the text overlaps an end of the
  // arc, leaves the arc whole.
  if (n != 2) {
    whole();
    return;
  }
  const OdGeVector3d e0 = unit(found[0] - m_center), e1 = unit(found[1] - m_center);
  double l, m;
  // The crossings come in the order of the box edges, so the cross product sorts them: with the
  // first at 60 degrees and the second at 40, the gap starts at 40.
  if (e0.crossProduct(e1).z < 0) {
    m_dGapStart = angleOf(e1);
    m_dGapEnd = angleOf(e0);
    l = m_dimLine1Point.distanceTo(found[1]);
    m = m_dimLine2Point.distanceTo(found[0]);
  } else {
    m_dGapStart = angleOf(e0);
    m_dGapEnd = angleOf(e1);
    l = m_dimLine1Point.distanceTo(found[0]);
    m = m_dimLine2Point.distanceTo(found[1]);
  }
  // An arrowhead longer than the room between its extension line and the text sends both heads
  // outside.
  if (m_dArrow1Size > l || m < m_dArrow2Size) m_bArrowsInside = false;
}

bool OdAngularRecomputorEngine::textBoxArcIntersections(OdGePoint3d* points, int& count)
{
  calcBox(true);
  const double w = textWidth(true) / 2, h = textHeight(true) / 2;
  const OdGePoint3d c(m_textCenter.x, m_textCenter.y, 0.0);
  OdGePoint3d corners[4] = {OdGePoint3d(c.x - w, c.y - h, 0), OdGePoint3d(c.x - w, c.y + h, 0),
                            OdGePoint3d(c.x + w, c.y + h, 0), OdGePoint3d(c.x + w, c.y - h, 0)};
  for (OdGePoint3d& p : corners) p.rotateBy(m_dTextRotation, OdGeVector3d::kZAxis, c);
  count = 0;
  // The sweep runs from end to start on purpose: the extension arc lies on the part of the circle
  // that the dimension arc leaves free. The caller's array must hold 8 points, two for each edge.
  for (int i = 0; i < 4; ++i)
    segmentArcCrossings(corners[i], corners[(i + 1) % 4], m_center, m_dRadius, m_dEndAngle, m_dStartAngle, points,
                        count, 8);
  return count > 0;
}

bool OdAngularRecomputorEngine::computeExtensionArc(int dimtmove)
{
  if (!m_bUserText || m_bLeader) return false;
  const OdGeVector3d u = unit(m_textCenter - m_center);
  const OdGePoint3d p = m_center + u * m_dRadius;
  const double hh = textHeight(true) / 2;
  // Unless the arc follows the text, the circle has to pass within half the text height of the
  // text's centre.
  if (dimtmove != 0 && std::fabs(m_dRadius - m_textCenter.distanceTo(m_center)) > hh) return false;
  // Text between the extension lines is already reached by the dimension arc.
  if (inSweep(angleOf(p - m_center), m_dStartAngle, m_dEndAngle, 1e-10)) return false;
  const bool nearFirst = p.distanceTo(m_arrow2Tip) > p.distanceTo(m_arrow1Tip);
  const double s = nearFirst ? -1.0 : 1.0;
  m_dExtStart = nearFirst ? m_dStartAngle : m_dEndAngle;
  const OdGePoint3d& endPoint = nearFirst ? m_arrow1Tip : m_arrow2Tip;
  const double d = p.distanceTo(endPoint);
  const auto ordered = [this]() {
    // Arcs are drawn counter-clockwise, so an extension before the start angle has its ends
    // exchanged: from 0.5 back to 0.1 it is stored as 0.1 to 0.5.
    if (m_dExtStart > m_dExtEnd) std::swap(m_dExtStart, m_dExtEnd);
    return true;
  };
  if (dimtmove != 0) {
    m_dExtEnd = m_dExtStart + s * chordAngleAtRadius(d) - s * chordAngleAtRadius(hh);
  } else {
    const double hw = textWidth(true) / 2;
    m_dExtEnd = m_dExtStart + s * chordAngleAtRadius(d) - s * chordAngleAtRadius(hw);
    // Aligned text above the arc does not cross it, so the arc ends at the text's near edge
    // without looking for crossings.
    if (m_dimtad != 0 && !m_bTextNotAligned && hw < d) return ordered();
  }
  OdGePoint3d points[8];
  int n = 0;
  textBoxArcIntersections(points, n);
  if (n < 2) return false;
  const double d0 = endPoint.distanceTo(points[0]), d1 = endPoint.distanceTo(points[1]);
  // The extension stops at the crossing nearest to the arc's end, so that it does not run through
  // the text.
  double near = d0 < d1 ? d0 : d1;
  if (n >= 3 && endPoint.distanceTo(points[2]) < near) near = endPoint.distanceTo(points[2]);
  m_dExtEnd = m_dExtStart + s * chordAngleAtRadius(near);
  return ordered();
}
