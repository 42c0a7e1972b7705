// Crossing lists of the sides of a face's parameter rectangle.
#include "modeler/brep/mesh/wrSeamLine.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
const double kSeamSameParameter = 1e-10;

bool seamSameParameter(const wrSeamCrossing& a, const wrSeamCrossing& b)
{
  // Closeness does not carry over: with 0, 0.8e-10 and 1.6e-10 each neighbouring pair matches, but
  // the outer two do not.
  return std::fabs(a.parameter - b.parameter) <= kSeamSameParameter;
}
}  // namespace

OdInt32 wrSeamLine::addCrossing(double parameter, OdInt32 direction, OdInt32 loop, OdInt32 position, stNode* node)
{
  wrSeamCrossing crossing;
  crossing.parameter = parameter;
  crossing.direction = direction;
  crossing.loop = loop;
  // The splitter passes an index for an entering node and its complement for a leaving one, so the
  // sign tells walkLoop which way to go. Leaving at index 0 gives ~0 = -1, the same as a corner,
  // so only loop tells the two apart.
  crossing.position = position;
  // The fourth crossing of side 2000 gets 2003, and traceRegions finds the side again as 2003 /
  // 1000 - 1 = 1. This holds while the counter stays below 1000.
  crossing.identifier = m_code + m_counter;
  crossing.node = node;
  m_crossings.append(crossing);
  ++m_counter;
  return crossing.identifier;
}

wrSeamCrossing* wrSeamLine::firstCrossing()
{
  // Points into the array, so appending or sorting can leave it on another crossing or on freed
  // memory.
  return m_crossings.isEmpty() ? nullptr : &m_crossings[0];
}

wrSeamCrossing* wrSeamLine::lastCrossing()
{
  return m_crossings.isEmpty() ? nullptr : &m_crossings[m_crossings.length() - 1];
}

void wrSeamLine::flipDirections(OdUInt32 first)
{
  for (OdUInt32 i = first; i < m_crossings.length(); ++i) {
    OdInt32& d = m_crossings[i].direction;
    if (d == 1) d = -1;
    else if (d == -1) d = 1;
  }
}

wrSeamCrossing* wrSeamLine::firstUnvisitedCrossing()
{
  for (OdUInt32 i = 0; i < m_crossings.length(); ++i) {
    wrSeamCrossing& c = m_crossings[i];
    // A corner has no loop to walk along, so no region can start from it.
    if (!c.visited && c.loop != -1) return &c;
  }
  return nullptr;
}

wrSeamCrossing* wrSeamLine::partnerOf(OdInt32 identifier)
{
  const OdUInt32 n = m_crossings.length();
  for (OdUInt32 i = 0; i < n; ++i) {
    wrSeamCrossing& c = m_crossings[i];
    if (c.identifier != identifier) continue;
    // Set before the partner is looked up, so it stays set when null is returned.
    c.visited = 1;
    if (c.direction == -1) {
      if (i > 0 && m_crossings[i - 1].direction == 1) return &m_crossings[i - 1];
    } else if (i + 1 < n && m_crossings[i + 1].direction == -1) {
      return &m_crossings[i + 1];
    }
    return nullptr;
  }
  return nullptr;
}

// The order with its tolerance is not transitive, so no general sort may be given it: the
// crossings are sorted by exact parameter, then an entering crossing moves ahead of the leaving
// ones just before it at the same parameter.
void wrSeamLine::sortCrossings()
{
  const OdUInt32 n = m_crossings.length();
  if (n < 2) return;
  wrSeamCrossing* c = m_crossings.mutableData();
  std::stable_sort(c, c + n, [](const wrSeamCrossing& a, const wrSeamCrossing& b) {
    // Parameters that are not numbers go last, in their order.
    if (std::isnan(a.parameter)) return false;
    // Plain < is false both ways for NaN, which would break the strict weak ordering
    // std::stable_sort requires.
    if (std::isnan(b.parameter)) return true;
    return a.parameter < b.parameter;
  });
  for (OdUInt32 i = 1; i < n; ++i) {
    for (OdUInt32 j = i; j > 0; --j) {
      wrSeamCrossing& before = c[j - 1];
      wrSeamCrossing& after = c[j];
      // Directions -1, -1, +1 at one parameter become +1, -1, -1 in two swaps.
      if (!(after.direction == 1 && before.direction == -1 && seamSameParameter(before, after))) break;
      std::swap(before, after);
    }
  }
}

void wrSeamLine::sortAndPair()
{
  sortCrossings();
  const OdUInt32 n = m_crossings.length();
  OdInt32 expected = 1;
  for (OdUInt32 i = 0; i < n; ++i) {
    wrSeamCrossing& c = m_crossings[i];
    if (c.direction == expected) {
      expected = -expected;
    } else if (i + 1 < n && seamSameParameter(c, m_crossings[i + 1])) {
      // Two leaving crossings at 0.5 become +1, -1. The pair uses up both directions, so expected
      // stays +1 for the next one. A mismatch without a close neighbour is kept, and
      // checkCrossings looks at the ends afterwards.
      c.direction = expected;
      m_crossings[i + 1].direction = -expected;
    }
  }
}

bool wrSeamLine::sortedEndsLeaving()
{
  if (m_crossings.isEmpty()) return false;
  sortCrossings();
  return lastCrossing()->direction == -1;
}

bool wrSeamLine::sortedStartsEntering()
{
  if (m_crossings.isEmpty()) return false;
  sortCrossings();
  return firstCrossing()->direction == 1;
}
