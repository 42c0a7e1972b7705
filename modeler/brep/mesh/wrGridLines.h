// Grid lines of the face mesher: the isoline strokes of a curved face (clipped to its boundary
// by the surface wrapper) become chains of graph edges grouped by iso-line, and, once the grid
// is intersected, every loose stroke end is merged into a node of the boundary so that the grid
// lines end exactly on the face's loops.
#pragma once
#include <functional>
#include <vector>
#include <utility>
#include "geometry/OdGeLine2d.h"
#include "modeler/brep/mesh/stLoop.h"

class stEdge;
class stEdgePool;
class stNodePool;

typedef OdArray<stEdgePtrArray, OdObjectsAllocator<stEdgePtrArray>> wrGridLineArray;
typedef OdArray<std::pair<OdInt32, OdInt32>> wrStrokeEndIds;

// One family of grid lines (constant u or constant v).
class wrGridLines
{
public:
  wrGridLines(stEdgePool& edges, stNodePool& nodes) : m_edges(edges), m_nodes(nodes) {}

  wrGridLineArray lines;

  // Appends an empty line and returns it (valid until the next append).
  stEdgePtrArray& addGridLine();
  // One linked edge (tag 0) between two new nodes per stroke, in order. Strokes whose start
  // coordinate k (0: u, 1: v) stays within 1e-10 of the previous stroke's fall into the same
  // line; a stroke with a coordinate that is not finite is left out.
  void buildGridLines(const OdArray<OdGeLineSeg2d>& strokes, int k);

private:
  stEdgePool& m_edges;
  stNodePool& m_nodes;
};

// The loose ends of a face's grid strokes and the boundary edge each of them lies on.
class wrGridEnds
{
public:
  wrGridEnds(stEdgePool& edges, stNodePool& nodes) : m_edges(edges), m_nodes(nodes) {}

  stNodePtrArray endNodes;
  stEdgePtrArray boundaryEdges;  // parallel to endNodes; null where none was found

  // For stroke j (in the order of the lines and their edges) appends its first node with the
  // boundary edge of the first identifier of pair j, then its second with the second's.
  // edgeAfterNode gives the boundary edge for an identifier (null for none).
  void recordStrokeEnds(const std::function<stEdge*(OdInt32)>& edgeAfterNode, const wrGridLines& grid,
                        const wrStrokeEndIds& ids);
  // Merges every end node that is still in the graph into the boundary node its stroke is
  // joined to, dropping the stroke's segment where no boundary node fits.
  void mergeGridEnds(const stLoopArray& loops);

private:
  stEdgePool& m_edges;
  stNodePool& m_nodes;
};

// The end of the boundary edge e that n's stroke can be joined to without sweeping over a node
// of the loops: the nearer end first, then the farther one; null when neither fits (or n has no
// stroke, or there is no edge).
stNode* chooseBoundaryNode(const stLoopArray& loops, const stNode* n, const stEdge* e);

// The nodes that chooseBoundaryNode looks at (every loop of more than two nodes, from its second
// entry on), sorted by u and by v, so that the test for one triangle reads only the nodes near
// it. Its answers are the full scan's. The loops and their nodes must not change while it is used.
class wrGridNodeIndex
{
public:
  explicit wrGridNodeIndex(const stLoopArray& loops);
  // Whether a node other than c, n and m lies in the counter-clockwise triangle t or on its
  // boundary.
  bool blocks(const OdGePoint2d* t, const stNode* c, const stNode* n, const stNode* m) const;

private:
  struct Entry
  {
    double key;
    double other;
    const stNode* node;
    bool operator<(const Entry& e) const { return key < e.key; }
  };
  static const Entry* lowerBound(const std::vector<Entry>& list, double key);

  const stLoopArray& m_loops;
  std::vector<Entry> m_byU;
  std::vector<Entry> m_byV;
  std::vector<const stNode*> m_odd;  // nodes with a coordinate that is not finite
};

// chooseBoundaryNode over the index of the loops' nodes.
stNode* chooseBoundaryNode(const wrGridNodeIndex& index, const stNode* n, const stEdge* e);
