// OdSubDCreases: edge lookup and appending in the crease list.
#include "geometry/subdivision/OdSubDCreases.h"

// Keeps three parallel arrays in step and searches them by undirected edge. Lookup and the
// uniqueness test both rest on findEdge's linear scan; append does not check for duplicates, so
// the earliest entry of a repeated edge is the one found.
void OdSubDCreases::clear()
{
  m_ids.clear();
  m_values.clear();
  m_edges.clear();
}

static bool sameEdge(const OdArray<OdInt32>& edges, int entry, OdInt32 a, OdInt32 b)
{
  const OdInt32 p = edges[OdUInt32(2 * entry)];
  const OdInt32 q = edges[OdUInt32(2 * entry + 1)];
  return (p == a && q == b) || (p == b && q == a);
}

int OdSubDCreases::findEdge(OdInt32 a, OdInt32 b, int start) const
{
  const int n = count();
  for (int i = start < 0 ? 0 : start; i < n; ++i)
    if (sameEdge(m_edges, i, a, b)) return i;
  return -1;
}

double* OdSubDCreases::creaseValue(OdInt32 a, OdInt32 b, int* edgeIndex)
{
  const int entry = findEdge(a, b);
  if (entry < 0) return nullptr;
  // Points into m_values, so it must not be kept across an append or clear.
  double* value = &m_values[OdUInt32(entry)];
  if (edgeIndex) *edgeIndex = 2 * entry;
  return value;
}

bool OdSubDCreases::hasUniqueEdges() const
{
  const int n = count();
  // Searching from i + 1 keeps an entry from matching itself.
  for (int i = 0; i < n; ++i)
    if (findEdge(m_edges[OdUInt32(2 * i)], m_edges[OdUInt32(2 * i + 1)], i + 1) >= 0) return false;
  return true;
}

void OdSubDCreases::append(OdInt32 a, OdInt32 b, double value, OdInt32 id, bool onlyAscending)
{
  if (onlyAscending && a >= b) return;
  m_edges.append(a);
  m_edges.append(b);
  m_values.append(value);
  m_ids.append(id);
}
