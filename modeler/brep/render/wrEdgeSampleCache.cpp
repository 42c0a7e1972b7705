// wrEdgeSampleCache: edge samples shared between the loops of an edge.
#include "modeler/brep/render/wrEdgeSampleCache.h"
#include "modeler/brep/OdBrEdgeLoopTraverser.h"
#include "modeler/brep/OdBrErrorStatus.h"
#include "modeler/brep/OdBrException.h"
#include "modeler/brep/OdBrVertex.h"

namespace
{
// Room for the shared edges that are open at one time on an ordinary face walk.
const OdUInt32 kInitialEntries = 10;
}

wrEdgeSampleCache::wrEdgeSampleCache() : m_entries(kInitialEntries)
{
  // Index 0 has to exist before any selection: selectEdge falls back to it, and its search starts
  // one past it.
  m_entries.append(wrEdgeSamples());
}

void wrEdgeSampleCache::selectEdge(const OdBrEdge& edge, bool shared)
{
  // Dropping waits until the next selection because the last user still reads the entry after its
  // count reaches 0. With two loops, remaining is 1 at creation and 0 at the second use, and the
  // entry goes at the selection after that.
  if (m_current != 0 && m_entries.at(OdUInt32(m_current)).remaining == 0)
    m_entries.removeAt(OdUInt32(m_current));
  // The removal can shift later entries down, so the old index is given up and the search below
  // starts afresh.
  m_current = 0;
  const int loops = shared ? countEdgeLoops(edge) : 0;
  if (loops > 1) {
    // The scratch entry is left out of the search, as it may still hold this same edge from an
    // unshared use.
    const wrEdgeSamples* begin = m_entries.begin();
    const wrEdgeSamples* end = begin + m_entries.length();
    const wrEdgeSamples* found = findEqualEdge(begin + 1, end, edge);
    if (found == end) {
      wrEdgeSamples entry;
      entry.edge = edge;
      entry.remaining = loops - 1;
      m_entries.append(entry);
      m_current = OdInt32(m_entries.length() - 1);
    } else {
      m_current = OdInt32(found - begin);
      --m_entries.at(OdUInt32(m_current)).remaining;
    }
    return;
  }
  wrEdgeSamples& scratch = m_entries.at(0);
  scratch.edge = edge;
  scratch.remaining = 0;
  scratch.points.clear();
  scratch.parameters.clear();
}

int wrEdgeSampleCache::countEdgeLoops(const OdBrEdge& edge)
{
  if (edge.isNull()) return 0;
  OdBrEdgeLoopTraverser loops;
  // A failed traversal counts as 0 loops, which sends the edge to the scratch entry.
  if (loops.setEdge(edge) != odbrOK) return 0;
  int count = 0;
  for (; !loops.done(); loops.next()) ++count;
  return count;
}

bool wrEdgeSampleCache::edgeEndPoints(const OdBrEdge& edge, OdGePoint3d* start, OdGePoint3d* end)
{
  try {
    OdBrVertex first, second;
    if (!edge.getVertex1(first) || !edge.getVertex2(second)) return false;
    // Both points are read into locals first, so a failure at the second vertex leaves the outputs
    // unwritten.
    OdGePoint3d a, b;
    if (!first.getPoint(a) || !second.getPoint(b)) return false;
    if (start) *start = a;
    if (end) *end = b;
    return true;
  } catch (const OdBrException& error) {
    (void)error.description();
    return false;
  }
}

const wrEdgeSamples* wrEdgeSampleCache::findEqualEdge(const wrEdgeSamples* first, const wrEdgeSamples* last,
                                                      const OdBrEdge& edge)
{
  for (; first != last; ++first)
    if (first->edge.isEqualTo(&edge)) return first;
  return last;
}
