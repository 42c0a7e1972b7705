// OdSubDCreases: the crease list of a subdivision mesh: per entry an id, a crease value and the
// two point indices of the edge.
#pragma once
#include "geometry/OdGeArrays.h"

class OdSubDCreases
{
public:
  // Parallel arrays: entry i has m_ids[i], m_values[i] and the edge (m_edges[2i], m_edges[2i+1]).
  // A value of 0 is smooth; any other (NaN too) is sharp for the current step.
  OdArray<OdInt32> m_ids;
  OdGeDoubleArray m_values;
  OdArray<OdInt32> m_edges;

  // Entries, counted by the edge array.
  int count() const { return int(m_edges.length() / 2); }
  void clear();

  // The first entry at or after start (from the first when start is negative) whose edge is
  // (a, b) or (b, a); -1 when none.
  int findEdge(OdInt32 a, OdInt32 b, int start = -1) const;
  // The value of findEdge(a, b), borrowed from the values, or null when the edge is not listed;
  // edgeIndex (when given) receives the position of its first point in the edges.
  double* creaseValue(OdInt32 a, OdInt32 b, int* edgeIndex = nullptr);
  // False when some entry's edge occurs again, in either orientation, in a later entry.
  bool hasUniqueEdges() const;
  // Appends (a, b) with its value and id; with onlyAscending nothing is appended unless a < b.
  void append(OdInt32 a, OdInt32 b, double value, OdInt32 id, bool onlyAscending = false);
};
