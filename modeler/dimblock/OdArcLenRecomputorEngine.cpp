// OdArcLenRecomputorEngine: layout of arc length dimensions.
#include "modeler/dimblock/OdArcLenRecomputorEngine.h"
#include <algorithm>
#include <cmath>
#include "modeler/dimblock/OdDimBlockMath.h"

using dimblock::kPi;

namespace {
// The crossings of the full circle (centre, radius) with the unbounded line through p along u.
int circleLineCrossings(const OdGePoint3d& c, double r, const OdGePoint3d& p, const OdGeVector3d& u,
                        OdGePoint3d out[2])
{
  const double qa = u.dotProduct(u);
  // A zero direction comes up when the dimension arc coincides with the measured one. Returning 0
  // avoids dividing by zero, and nearerCrossing then hands back its target point.
  if (qa <= 1e-300) return 0;
  const OdGeVector3d f = p - c;
  const double qb = 2 * f.dotProduct(u), qc = f.dotProduct(f) - r * r;
  // The direction need not have unit length. For radius 5 about the origin, p (3, 0) and u (0, 1),
  // qc is -16, disc 64 and root 8, giving (3, -4) and (3, 4).
  const double disc = qb * qb - 4 * qa * qc;
  if (disc < -1e-12) return 0;
  const double root = std::sqrt(std::max(disc, 0.0));
  out[0] = p + u * ((-qb - root) / (2 * qa));
  out[1] = p + u * ((-qb + root) / (2 * qa));
  out[0].z = out[1].z = 0.0;
  return root <= 1e-12 ? 1 : 2;
}

// Of the crossings, the one nearer to the point (ties: the second); the point itself when none.
OdGePoint3d nearerCrossing(const OdGePoint3d out[2], int count, const OdGePoint3d& to)
{
  if (count == 0) return to;
  if (count == 1) return out[0];
  return out[0].distanceTo(to) < out[1].distanceTo(to) ? out[0] : out[1];
}
}  // namespace

OdArcLenRecomputorEngine::OdArcLenRecomputorEngine() : OdAngularRecomputorEngine(false) {}

void OdArcLenRecomputorEngine::setupRays()
{
  setupThreePointRays(3.0);
}

double OdArcLenRecomputorEngine::measureAngle()
{
  orderRays();
  m_dAngle = m_ray1.angleTo(m_ray2, OdGeVector3d::kZAxis);
  return m_dAngle * m_dOriginDistance;
}

// Below 90 degrees the extension lines run parallel to the bisector, otherwise along the rays. The
// parallel case replaces m_ray1, m_ray2 and m_dAngle with those of the dimension arc, so they no
// longer describe the measured one.
void OdArcLenRecomputorEngine::setupArc()
{
  orderRays();
  m_dAngle = m_ray1.angleTo(m_ray2, OdGeVector3d::kZAxis);
  double d = m_dRadius - m_dOriginDistance;
  m_center = m_vertex;
  OdGeVector3d c = m_ray1 + m_ray2;
  // Opposite rays, a sweep of 180 degrees, cancel out; the perpendicular to the line through the
  // origins replaces their sum.
  if (c.isZeroLength()) c = (m_xLine1Point - m_xLine2Point).perpVector();
  c.normalize();
  if (m_dAngle < kPi / 2) {
    OdGePoint3d found[2];
    // An arc point inside the measured arc keeps that arc's radius and shifts the centre along the
    // bisector. With radius 10, vertex (0, 0), bisector (0, 1) and arc point (0, 7), the centre
    // becomes (0, -3) rather than (0, 17), and d becomes 3.
    if (d < 0) {
      const int n = circleLineCrossings(m_arcPoint, m_dOriginDistance, m_vertex, c, found);
      if (n > 0) m_center = nearerCrossing(found, n, m_vertex);
      m_dRadius = m_dOriginDistance;
      d = m_center.distanceTo(m_vertex);
    }
    // These points only aim the lines and choose the crossing. With radii 10 and 15, bisector (0,
    // 1) and origin (5, 8.66), end1 is (5, 13.66) but the arc end is (5, 14.14).
    const OdGePoint3d end1 = m_xLine1Point + c * d, end2 = m_xLine2Point + c * d;
    int n = circleLineCrossings(m_center, m_dRadius, m_xLine1Point, end1 - m_xLine1Point, found);
    m_dimLine1Point = nearerCrossing(found, n, end1);
    n = circleLineCrossings(m_center, m_dRadius, m_xLine2Point, end2 - m_xLine2Point, found);
    m_dimLine2Point = nearerCrossing(found, n, end2);
    m_ray1 = m_dimLine1Point - m_center;
    m_ray2 = m_dimLine2Point - m_center;
    m_dAngle = m_ray1.angleTo(m_ray2, OdGeVector3d::kZAxis);
    m_midArcPoint = m_dimLine1Point;
    m_midArcPoint.rotateBy(m_dAngle / 2, OdGeVector3d::kZAxis, m_center);
  } else {
    m_dimLine1Point = m_center + m_ray1 * m_dRadius;
    m_dimLine2Point = m_center + m_ray2 * m_dRadius;
    // The sum of the rays points into the smaller side: for rays at 0 and 270 degrees it points to
    // 315, while the arc's middle is at 135.
    if (m_dAngle > kPi) c = -c;
    m_midArcPoint = m_center + c * m_dRadius;
  }
  m_arrow1Tip = m_dimLine1Point;
  m_arrow2Tip = m_dimLine2Point;
  if (!m_ray1.isZeroLength()) m_ray1.normalize();
  if (!m_ray2.isZeroLength()) m_ray2.normalize();
}

// With parallel extension lines the text moves along them. If the arc lies inside the measured
// one, e points inward and is reversed to agree with m_bisector. In this case the result has the
// extension line's length, not unit length.
OdGeVector3d OdArcLenRecomputorEngine::bisectorDirection() const
{
  if (m_dAngle >= kPi / 2) return m_bisector;
  const OdGeVector3d e = m_dimLine1Point - m_xLine1Point;
  double a = e.angleTo(m_bisector, OdGeVector3d::kZAxis);
  if (a > kPi) a = 2 * kPi - a;
  return a > kPi / 2 ? -e : e;
}

// Places the symbol for level text, so m_textCenter must be final. With height 10, width 60 and no
// label or rate, type 0 has radius 8 and its centre 40 left of the text centre, leaving 2 clear.
// Type 1 arches over the text, its top 1.1 heights above the centre.
void OdArcLenRecomputorEngine::computeSymbolArc()
{
  if (m_arcSymbolType == 2) return;
  const double h = textHeight(false), w = textWidth(false);
  const double wp = labelOrRateShown() ? w - h : w;
  const double tx = m_textCenter.x, ty = m_textCenter.y;
  if (m_arcSymbolType == 0) {
    m_dSymbolRadius = 0.8 * h;
    const double k = labelOrRateShown() ? 0.7 : 0.2;
    m_symbolCenter = OdGePoint3d(tx - wp / 2 - k * h - m_dSymbolRadius, ty - 0.4 * h, 0.0);
    m_dSymbolStart = 0.0;
    m_dSymbolEnd = kPi;
  } else {
    m_dSymbolRadius = 1.0875 * h;
    m_symbolCenter = OdGePoint3d(tx, ty + h / 80, 0.0);
    m_dSymbolStart = 0.809784;
    m_dSymbolEnd = 2.33181;
  }
}

void OdArcLenRecomputorEngine::rotateSymbolWithText(double rotation)
{
  m_symbolCenter.rotateBy(rotation, OdGeVector3d::kZAxis, OdGePoint3d(m_textCenter.x, m_textCenter.y, 0.0));
  m_dSymbolStart += rotation;
  m_dSymbolEnd += rotation;
}

void OdArcLenRecomputorEngine::calcBox(bool withSymbol)
{
  if (labelOrRateShown() || !m_textExtents.isValidExtents()) {
    calcTextBox();
    return;
  }
  OdGePoint3d lo = m_textExtents.minPoint(), hi = m_textExtents.maxPoint();
  // The extents are about the text position: the box follows it.
  calcTextBox();
  if (!m_textBox.isValidExtents()) return;
  lo = m_textBox.minPoint();
  hi = m_textBox.maxPoint();
  // The symbol must still be unrotated here: the end angle pi then gives the left tip of type 0.
  // Call this before rotateSymbolWithText.
  if (withSymbol && m_arcSymbolType == 0)
    lo.x = m_symbolCenter.x + m_dSymbolRadius * std::cos(m_dSymbolEnd) - m_dGap;
  else if (withSymbol && m_arcSymbolType == 1)
    hi.y = m_symbolCenter.y + m_dSymbolRadius * std::sin(m_dSymbolStart) + m_dGap;
  m_textBox.set(lo, hi);
}

void OdArcLenRecomputorEngine::placeTextByJustification(double x)
{
  calcBox(m_dimjust != 3 && m_dimjust != 4);
  double half = textWidth(true) * 0.5;
  if (m_arcSymbolType == 0 && labelOrRateShown()) half += 0.9 * textHeight(false);
  if (m_dimjust != 1 && m_dimjust != 2) {
    OdAngularRecomputorEngine::placeTextByJustification(x);
    return;
  }
  const bool rotOrH = m_bTextNotAligned || m_bTextHorizontal;
  if (rotOrH) half = textWidthAlongDimLine() * 0.5;
  // The angle from the side to the text centre: half the text, two gaps and an arrowhead. Aligned
  // text off the arc gives back about the two gaps.
  double h = chordAngle(half, m_dRadius) + 2 * m_dGap / m_dRadius + m_dArrow2Angle;
  if (m_dimtad != 0 && !rotOrH) h -= chordAngle(2 * m_dGap, m_dRadius);
  m_textCenter = m_dimjust == 1 ? turnedAboutCenter(m_dimLine2Point, -h) : turnedAboutCenter(m_dimLine1Point, h);
  const OdGeVector3d out = m_textCenter - m_center;
  m_textOffsetDir = out.isZeroLength() ? out : out.normal();
  m_textDirection = out.crossProduct(OdGeVector3d::kZAxis);
  if (!m_textDirection.isZeroLength()) m_textDirection.normalize();
  makeTextReadable();
}

bool OdArcLenRecomputorEngine::textBoxCrossesSegment()
{
  const double w = textWidth(true) / 2, h = textHeight(true) / 2;
  const OdGePoint3d c(m_textCenter.x, m_textCenter.y, 0.0);
  OdGePoint3d k[4] = {OdGePoint3d(c.x - w, c.y - h, 0), OdGePoint3d(c.x - w, c.y + h, 0),
                      OdGePoint3d(c.x + w, c.y + h, 0), OdGePoint3d(c.x + w, c.y - h, 0)};
  // The box is built level and then turned, so m_dTextRotation must be set beforehand.
  for (OdGePoint3d& p : k) p.rotateBy(m_dTextRotation, OdGeVector3d::kZAxis, c);
  OdGePoint3d at;
  for (int i = 0; i < 4; ++i)
    if (segmentsMeet(k[i], k[(i + 1) % 4], m_arrow1Tip, m_arrow2Tip, at)) return true;
  // A chord lying inside the box meets no edge, so the diagonals are tried as well.
  return segmentsMeet(k[0], k[2], m_arrow1Tip, m_arrow2Tip, at) || segmentsMeet(k[1], k[3], m_arrow1Tip, m_arrow2Tip, at);
}

// Acts when the arrowheads fill the sweep and the text box meets the chord between the tips. It
// flips the flag rather than setting it, so a second call under the same conditions undoes the
// first; tips and directions stay unchanged.
void OdArcLenRecomputorEngine::toggleArrowsForText()
{
  const double arrows = m_dArrow1Angle + m_dArrow2Angle;
  const bool crowded = m_dAngle < kPi / 2 ? chordAngle(m_arrow1Tip.distanceTo(m_arrow2Tip), m_dRadius) <= arrows
                                          : arrows >= m_dAngle;
  if (crowded && textBoxCrossesSegment()) m_bArrowsInside = !m_bArrowsInside;
}
