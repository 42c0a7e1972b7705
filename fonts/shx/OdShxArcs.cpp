// Arc commands of the shape interpreter: octant and fractional arcs, bulge arcs, and the
// recorder that keeps them as exact three-point arcs or circles with their exact box.
#include <cmath>

#include "fonts/shx/OdShxGlyph.h"
#include "fonts/shx/OdShxInterpreter.h"

namespace {
const double kPi = 3.14159265358979323846;
const double kOctant = kPi / 4.0;

// A line through a midpoint: vertical (x = mx) or with slope m.
struct Bisector
{
  // When this is set, only mx describes the line, and slope is 0.
  bool vertical;
  double mx, my, slope;
};

Bisector bisector(const OdGePoint2d& a, const OdGePoint2d& b)
{
  Bisector l;
  l.mx = (a.x + b.x) / 2.0;
  l.my = (a.y + b.y) / 2.0;
  // A segment level to within 1e-13 has a vertical bisector; testing this first keeps the slope
  // from dividing by zero.
  l.vertical = std::fabs(a.y - b.y) < 1e-13;
  l.slope = l.vertical ? 0.0 : -(b.x - a.x) / (b.y - a.y);
  return l;
}

// False for parallel lines.
bool intersect(const Bisector& a, const Bisector& b, OdGePoint2d& at)
{
  if (a.vertical && b.vertical) return false;
  if (a.vertical) {
    at.set(a.mx, b.slope * (a.mx - b.mx) + b.my);
  } else if (b.vertical) {
    at.set(b.mx, a.slope * (b.mx - a.mx) + a.my);
  } else {
    if (a.slope == b.slope) return false;
    double x = (a.slope * a.mx - b.slope * b.mx + b.my - a.my) / (a.slope - b.slope);
    at.set(x, a.slope * (x - a.mx) + a.my);
  }
  // Nearly equal slopes can push the quotient out of a double's range; such a point counts as no
  // intersection.
  return std::isfinite(at.x) && std::isfinite(at.y);
}
}  // namespace

// The top bit of spec selects clockwise, the next three bits give the start octant and the low
// four the number of octants, with 0 meaning 8. For example, 0x12 without offsets runs
// counterclockwise from 45 to 135 degrees.
void OdShxInterpreter::octantArc(OdUInt8 startOffset, OdUInt8 endOffset, double radius, OdUInt8 spec)
{
  const bool clockwise = (spec & 0x80) != 0;
  int s = (spec >> 4) & 7;
  int n = spec & 15;
  if (n == 0) n = 8;
  // A nonzero end offset lies within the last octant, so one whole octant less is counted: start
  // octant 1, 2 octants and end offset 128 end at 2.5 octants, or 112.5 degrees.
  if (endOffset != 0) --n;
  double a1, a2;
  if (!clockwise) {
    int e = s + n;
    if (e >= 8) e -= 8;
    a1 = (s + startOffset / 256.0) * kOctant;
    a2 = (e + endOffset / 256.0) * kOctant;
  } else {
    int e = s - n;
    if (e < 0) e += 8;
    a1 = (s - startOffset / 256.0) * kOctant;
    a2 = (e - endOffset / 256.0) * kOctant;
  }
  OdGePoint2d center(position.x - radius * scaleX * std::cos(a1), position.y - radius * scaleY * std::sin(a1));
  // recordArc sweeps counterclockwise from the lower angle, so a clockwise arc is passed with its
  // ends swapped. Equal angles, as after 8 octants, become a full turn.
  double lo = clockwise ? a2 : a1;
  double hi = clockwise ? a1 : a2;
  if (hi <= lo) hi += 2.0 * kPi;
  bool pen = m_penDown;
  // The arc is inked even while the pen is up; the earlier pen state returns right after.
  m_penDown = true;
  recordArc(center, lo, hi, radius * scaleX);
  m_penDown = pen;
  position.set(center.x + radius * scaleX * std::cos(a2), center.y + radius * scaleY * std::sin(a2));
  beginSegment();
}

// A zero displacement returns false before the bulge byte is read, so the read position then stays
// just behind the pair.
bool OdShxInterpreter::bulgeArc()
{
  double dx = OdInt8(read8()) * scaleX;
  double dy = OdInt8(read8()) * scaleY;
  if (dx == 0.0 && dy == 0.0) return false;
  int b = OdInt8(read8());
  if (b == 0) {
    beginSegment();
    position.x += dx;
    position.y += dy;
    lineTo();
    return true;
  }
  OdGePoint2d S = position;
  OdGePoint2d E(S.x + dx, S.y + dy);
  double chord = std::sqrt(dx * dx + dy * dy);
  // A bulge of 127 makes the height half the chord, a half circle: from (0,0) to (10,0), P is
  // (5,-5), the center (5,0) and the radius 5.
  double h = chord * b / 254.0;
  double A;
  if (E.x != S.x) {
    A = std::atan(dy / dx);
    if (E.x < S.x) A += kPi;
  } else {
    A = S.y < E.y ? kPi / 2.0 : -kPi / 2.0;
  }
  OdGePoint2d P((S.x + E.x) / 2.0 + h * std::cos(A - kPi / 2.0), (S.y + E.y) / 2.0 + h * std::sin(A - kPi / 2.0));
  OdGePoint2d C;
  if (!intersect(bisector(S, E), bisector(P, E), C)) {
    // Too flat to have a center: a straight segment.
    beginSegment();
    position = E;
    lineTo();
    return true;
  }
  double r = std::sqrt((S.x - C.x) * (S.x - C.x) + (S.y - C.y) * (S.y - C.y));
  double tS = std::atan2(S.y - C.y, S.x - C.x);
  double tE = std::atan2(E.y - C.y, E.x - C.x);
  // A positive bulge runs counterclockwise from S to E; a negative one is recorded from E to S.
  double start = b > 0 ? tS : tE;
  double end = b > 0 ? tE : tS;
  if (end < start) end += 2.0 * kPi;
  bool pen = m_penDown;
  m_penDown = true;
  recordArc(C, start, end, r);
  m_penDown = pen;
  position = E;
  beginSegment();
  return true;
}

void OdShxInterpreter::recordArc(const OdGePoint2d& center, double start, double end, double radius)
{
  const bool inked = m_penDown || m_includePenUps;
  if (recordExtents && inked) {
    // Exact box: the end points and every axis direction the counterclockwise sweep passes.
    double r = std::fabs(radius);
    extendBox(center.x + radius * std::cos(start), center.y + radius * std::sin(start));
    extendBox(center.x + radius * std::cos(end), center.y + radius * std::sin(end));
    // k counts quarter turns from the first one at or after start. A full turn that begins on an
    // axis meets five, both ends included.
    double k = std::ceil(start / (kPi / 2.0));
    for (int i = 0; i < 5; ++i, k += 1.0) {
      double a = k * (kPi / 2.0);
      if (a > end) break;
      // Angles from atan2 can be negative, so k is brought into 0 to 3: -1 becomes 3, the downward
      // direction.
      int q = int(std::fmod(std::fmod(k, 4.0) + 4.0, 4.0));
      double sx = radius < 0 ? -1.0 : 1.0;
      switch (q) {
        case 0: extendBox(center.x + sx * r, center.y); break;
        case 1: extendBox(center.x, center.y + sx * r); break;
        case 2: extendBox(center.x - sx * r, center.y); break;
        default: extendBox(center.x, center.y - sx * r); break;
      }
    }
    drewSomething = true;
  }
  if (!recordPoints || !inked) return;
  flush();
  if (storeGeometry && target) {
    if (std::fabs(end - start - 2.0 * kPi) > 1e-10) {
      OdShxArc arc;
      arc.start.set(center.x + radius * std::cos(start), center.y + radius * std::sin(start));
      arc.end.set(center.x + radius * std::cos(end), center.y + radius * std::sin(end));
      double mid = (start + end) / 2.0;
      arc.middle.set(center.x + radius * std::cos(mid), center.y + radius * std::sin(mid));
      target->arcs.append(arc);
    } else {
      OdShxCircle circle;
      circle.center = center;
      circle.radius = radius;
      target->circles.append(circle);
    }
  }
  drewSomething = true;
}
