// OdGeInterval: bounds, containment, intersection and subtraction of parameter ranges.
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeGlobals.h"
#include <cmath>

// Does range arithmetic on two bounds, each with a flag that tells whether it limits the range at
// all. The set functions change bounds and flags together, and intersection, containment and the
// disjoint test consult the flags before they use a bound. getMerge and intersectWith first reset
// their result to unbounded and then set just the sides that end up limited. Containment and the
// tests at one end allow for a tolerance, while intersectWith and the comparisons with a number
// are exact.
OdGeInterval::OdGeInterval(double tol)
  : m_lower(0.0), m_upper(0.0), m_tol(tol), m_boundedAbove(false), m_boundedBelow(false)
{
}

OdGeInterval::OdGeInterval(double lower, double upper, double tol)
  : m_lower(lower), m_upper(upper), m_tol(tol), m_boundedAbove(true), m_boundedBelow(true)
{
}

// The bounds start at 0 because set leaves the lower one alone for a range bounded above: (false,
// 5) gives lower 0, upper 5.
OdGeInterval::OdGeInterval(bool boundedBelow, double bound, double tol)
  : m_lower(0.0), m_upper(0.0), m_tol(tol), m_boundedAbove(false), m_boundedBelow(false)
{
  set(boundedBelow, bound);
}

double OdGeInterval::element() const
{
  if (m_boundedAbove) return m_upper;
  if (m_boundedBelow) return m_lower;
  return 0.0;
}

double OdGeInterval::length() const
{
  return isBounded() ? m_upper - m_lower : -1.0;
}

OdGeInterval& OdGeInterval::set(double lower, double upper)
{
  m_lower = lower;
  m_upper = upper;
  m_boundedAbove = m_boundedBelow = true;
  return *this;
}

OdGeInterval& OdGeInterval::set(bool boundedBelow, double bound)
{
  m_upper = bound;
  if (boundedBelow) {
    m_lower = bound;
    m_boundedBelow = true;
    m_boundedAbove = false;
  } else {
    m_boundedAbove = true;
    m_boundedBelow = false;
  }
  return *this;
}

OdGeInterval& OdGeInterval::set()
{
  m_lower = m_upper = 0.0;
  m_boundedAbove = m_boundedBelow = false;
  return *this;
}

OdGeInterval& OdGeInterval::setUpper(double upper)
{
  m_upper = upper;
  m_boundedAbove = true;
  return *this;
}

OdGeInterval& OdGeInterval::setLower(double lower)
{
  m_lower = lower;
  m_boundedBelow = true;
  return *this;
}

// The smallest range that covers both, including a gap between them: [0, 1] and [3, 4] give [0,
// 4]. A side is limited only when both inputs are limited there. The result is reset before the
// inputs are read, so it must be neither of them.
void OdGeInterval::getMerge(const OdGeInterval& other, OdGeInterval& result) const
{
  result.set();
  if (m_boundedAbove && other.m_boundedAbove) result.setUpper(m_upper > other.m_upper ? m_upper : other.m_upper);
  if (m_boundedBelow && other.m_boundedBelow) result.setLower(m_lower < other.m_lower ? m_lower : other.m_lower);
}

// The flags are not read, and the other's bounds serve as cut points without clamping, so the two
// ranges are expected to overlap. [0, 10] minus [3, 5] gives left [0, 3], right [5, 10] and 2. A
// remainder no longer than the tolerance is dropped, and a return of 0 leaves both outputs
// untouched.
int OdGeInterval::subtract(const OdGeInterval& other, OdGeInterval& left, OdGeInterval& right) const
{
  const double t = m_tol;
  if (std::fabs(m_upper - other.m_upper) <= t && std::fabs(m_lower - other.m_lower) <= t) return 0;
  int count = 0;
  if (other.m_lower - m_lower > t) {
    left.set(m_lower, other.m_lower);
    count = 1;
  }
  if (m_upper - other.m_upper > t) {
    if (count == 1) {
      right.set(other.m_upper, m_upper);
      count = 2;
    } else {
      // A single piece goes to left even when it lies at the upper end: [0, 10] minus [0, 4] gives
      // left [4, 10].
      left.set(other.m_upper, m_upper);
      count = 1;
    }
  }
  return count;
}

bool OdGeInterval::intersectWith(const OdGeInterval& other, OdGeInterval& result) const
{
  // Ranges that merely touch pass this test: [0, 1] and [1, 2] give [1, 1] and true. On false the
  // result is not changed.
  if ((m_boundedAbove && other.m_boundedBelow && other.m_lower > m_upper) ||
      (m_boundedBelow && other.m_boundedAbove && m_lower > other.m_upper))
    return false;
  result.set();
  if (m_boundedAbove && other.m_boundedAbove)
    result.setUpper(m_upper < other.m_upper ? m_upper : other.m_upper);
  else if (m_boundedAbove)
    result.setUpper(m_upper);
  else if (other.m_boundedAbove)
    result.setUpper(other.m_upper);
  if (m_boundedBelow && other.m_boundedBelow)
    result.setLower(other.m_lower > m_lower ? other.m_lower : m_lower);
  else if (m_boundedBelow)
    result.setLower(m_lower);
  else if (other.m_boundedBelow)
    result.setLower(other.m_lower);
  return true;
}

bool OdGeInterval::isSingleton() const
{
  return isBounded() && std::fabs(m_upper - m_lower) <= m_tol;
}

bool OdGeInterval::contains(double value) const
{
  return (!m_boundedBelow || value >= m_lower - m_tol) && (!m_boundedAbove || value <= m_upper + m_tol);
}

bool OdGeInterval::contains(const OdGeInterval& other) const
{
  const double t = m_tol > other.m_tol ? m_tol : other.m_tol;
  // Each limited side of this range demands a limit on the same side of the other, so [0, +inf)
  // contains [2, 5] but not (-inf, 5].
  if (m_boundedBelow && m_boundedAbove)
    return other.isBounded() && contains(other.m_lower) && contains(other.m_upper);
  if (m_boundedBelow) return other.m_boundedBelow && m_lower - t < other.m_lower;
  if (m_boundedAbove) return other.m_boundedAbove && m_upper + t > other.m_upper;
  return true;
}

bool OdGeInterval::isDisjoint(const OdGeInterval& other) const
{
  // A range without limits meets everything. Otherwise two ranges that meet have at least one
  // bound of one inside the other, so testing the four bounds is enough; touching within tolerance
  // counts as meeting.
  if ((!m_boundedAbove && !m_boundedBelow) || (!other.m_boundedAbove && !other.m_boundedBelow)) return false;
  if (m_boundedAbove && other.contains(m_upper)) return false;
  if (other.m_boundedAbove && contains(other.m_upper)) return false;
  if (m_boundedBelow && other.contains(m_lower)) return false;
  if (other.m_boundedBelow && contains(other.m_lower)) return false;
  return true;
}

bool OdGeInterval::isContinuousAtUpper(const OdGeInterval& other) const
{
  return m_boundedAbove && other.m_boundedBelow && std::fabs(m_upper - other.m_lower) <= m_tol;
}

// True when this range starts before the other and ends inside it: [0, 5] and [3, 8] give the
// overlap [3, 5]. Ranges that touch, such as [0, 3] and [3, 8], also pass, with an overlap of no
// length.
bool OdGeInterval::isOverlapAtUpper(const OdGeInterval& other, OdGeInterval& overlap) const
{
  if (!m_boundedAbove || !other.m_boundedBelow) return false;
  if (m_boundedBelow && isSingleton()) return false;
  if (other.isSingleton()) return false;
  if (!other.contains(m_upper) || !contains(other.m_lower)) return false;
  if (m_boundedBelow && other.contains(m_lower)) return false;
  overlap.set(other.m_lower, m_upper);
  return true;
}

bool OdGeInterval::operator==(const OdGeInterval& other) const
{
  return m_boundedAbove == other.m_boundedAbove && m_boundedBelow == other.m_boundedBelow &&
         std::fabs(m_lower - other.m_lower) <= 1e-10 && std::fabs(m_upper - other.m_upper) <= 1e-10;
}

bool OdGeInterval::isEqualAtUpper(const OdGeInterval& other) const
{
  // Two ranges open at this end count as equal there, whatever numbers they store; isEqualAtLower
  // follows the same rule.
  if (!m_boundedAbove && !other.m_boundedAbove) return true;
  if (m_boundedAbove != other.m_boundedAbove) return false;
  const double t = m_tol > other.m_tol ? m_tol : other.m_tol;
  return std::fabs(m_upper - other.m_upper) <= t;
}

bool OdGeInterval::isEqualAtUpper(double value) const
{
  return m_boundedAbove && std::fabs(m_upper - value) <= m_tol;
}

bool OdGeInterval::isEqualAtLower(const OdGeInterval& other) const
{
  if (!m_boundedBelow && !other.m_boundedBelow) return true;
  if (m_boundedBelow != other.m_boundedBelow) return false;
  const double t = m_tol > other.m_tol ? m_tol : other.m_tol;
  return std::fabs(m_lower - other.m_lower) <= t;
}

bool OdGeInterval::isEqualAtLower(double value) const
{
  return m_boundedBelow && std::fabs(m_lower - value) <= m_tol;
}

bool OdGeInterval::isPeriodicallyOn(double, double&)
{
  odGeErrorFunc(eNotImplementedYet);
  return false;
}

// The whole range must lie above the value, so a range open below never does: [2, 5] is above 1
// but not above 2.
bool OdGeInterval::operator>(double value) const
{
  return m_boundedBelow && m_lower > value;
}

bool OdGeInterval::operator<(double value) const
{
  return m_boundedAbove && m_upper < value;
}
