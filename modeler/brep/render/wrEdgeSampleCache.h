// wrEdgeSampleCache: the 3D samples of the edges that more than one loop uses, kept from the
// first face that samples such an edge until every other loop of the edge has taken them, so
// that neighbouring faces of the isoline pass meet at the same points. Edges that are not
// shared go through a scratch entry (index 0) and are sampled anew for every face.
#pragma once
#include "geometry/OdGePoint3d.h"
#include "modeler/brep/OdBrEdge.h"
#include "runtime/OdArray.h"

// The samples of one edge: points along its curve in curve order, the curve parameter of each,
// and the number of loops of the edge that will still ask for them. A copy shares the arrays.
struct wrEdgeSamples
{
  OdBrEdge edge;
  OdArray<OdGePoint3d> points;
  OdArray<double> parameters;
  OdInt32 remaining = 0;
};

class wrEdgeSampleCache
{
public:
  typedef OdArray<wrEdgeSamples> Entries;

  // One empty scratch entry, current 0.
  wrEdgeSampleCache();

  // Makes the entry for edge current. A shared edge of n > 1 loops gets an entry of its own
  // on first use (empty arrays for the caller to fill, n - 1 further uses) and finds it again
  // on every later use; any other edge takes the emptied scratch entry. The entry that was
  // current before is dropped first when no loop will ask for it any more.
  void selectEdge(const OdBrEdge& edge, bool shared);

  // Index of the current entry and that entry (writable).
  OdInt32 current() const { return m_current; }
  wrEdgeSamples& currentEntry() { return entryAt(OdUInt32(m_current)); }
  // Writable entry; OdError_InvalidIndex at or past the length.
  wrEdgeSamples& entryAt(OdUInt32 index) { return m_entries.at(index); }
  const Entries& entries() const { return m_entries; }
  Entries& entries() { return m_entries; }

  // The number of loops that use the edge: 0 when the edge has no loop (or is not an edge).
  static int countEdgeLoops(const OdBrEdge& edge);
  // The positions of the edge's start and end vertices into the outputs that are not null;
  // false, outputs untouched, when the edge lacks one of them (also for a null handle).
  static bool edgeEndPoints(const OdBrEdge& edge, OdGePoint3d* start, OdGePoint3d* end);
  // The first entry in [first, last) whose edge equals edge; last when there is none.
  static const wrEdgeSamples* findEqualEdge(const wrEdgeSamples* first, const wrEdgeSamples* last,
                                            const OdBrEdge& edge);

private:
  Entries m_entries;
  OdInt32 m_current = 0;
};
