// wrFaceLoops: the boundary of one face being meshed, as closed loops of parameter-space nodes,
// with the resources the face pipeline shares (node and edge pools, the shared 3D vertex list,
// the face's surface wrapper) and the state that loop building carries from edge to edge. It
// owns its loops; the pools, the vertices and the surface belong to the caller.
#pragma once
#include "geometry/OdGeArrays.h"
#include "geometry/OdGeLine2d.h"
#include "modeler/brep/mesh/stLoop.h"

class stEdge;
class stEdgePool;
class stNodePool;
class wrSurface;
struct wrIsolineSettings;
struct wrSurfaceParamInfo;

class wrFaceLoops
{
public:
  wrFaceLoops(wrSurface* surface, OdGePoint3dArray* vertices, stEdgePool* edgePool, stNodePool* nodePool);
  wrFaceLoops(const wrFaceLoops&) = delete;
  wrFaceLoops& operator=(const wrFaceLoops&) = delete;

  stLoopArray& loops() { return m_loops; }
  const stLoopArray& loops() const { return m_loops; }
  OdUInt32 loopCount() const { return m_loops.length(); }
  // Indexed access; an index outside raises OdError_InvalidIndex.
  stLoop& loopAt(OdUInt32 i) { return m_loops.at(i); }
  const stLoop& loopAt(OdUInt32 i) const { return m_loops.at(i); }
  // Appends an empty loop (kind 0, flag 0) and returns it (valid until the loops change).
  stLoop& addLoop();
  // addLoop, with both edge flags cleared.
  stLoop& startLoop();
  void removeLoop(OdUInt32 i) { m_loops.removeAt(i); }

  wrSurface* surface() const { return m_surface; }
  OdGePoint3dArray* vertices() const { return m_vertices; }
  stEdgePool* edgePool() const { return m_edgePool; }
  stNodePool* nodePool() const { return m_nodePool; }

  // The state of the loop being collected: the flags given with its first and its latest edge,
  // and its node count after the latest append (-1 before any loop was started).
  OdUInt8 firstEdgeFlag = 0;
  OdUInt8 lastEdgeFlag = 0;
  OdInt32 currentLoopLength = -1;

  // The face is the whole surface cut open along a line inside its parameter rectangle: its
  // regions meet on the line from both sides.
  bool cutOpenInside = false;

  // Nodes over all loops; entries = non-empty loops + nodes.
  OdUInt32 nodeCount() const;
  void countNodesAndLoops(OdUInt32& nodes, OdUInt32& entries) const;

  // The (u, v) extents of all loop nodes, computed on first use and kept from then on.
  const wrUvBox& uvBox();
  // (0.001 * the box's diagonal)^2, at most 1e-7: the area tolerance of loops and triangles.
  double uvTolerance();

  // Closes the last loop after its last edge: along a pole side when its ends lie on one, else
  // by the edge flags; the edge state is reset (length 0, both flags 1).
  void closeCurrentLoop();
  // Every loop ends with the node it starts with (its last node replaced when at the same point).
  void closeLoops();
  // Merges consecutive nodes at one point (their graph edges and twin links go to the first).
  void removeDuplicateNodes();
  // Removes loops of at most two nodes and loops of no area (within uvTolerance); true when no
  // loop is left.
  bool removeDegenerateLoops();
  // Exchanges the counter-clockwise and clockwise marks (0 becomes counter-clockwise).
  void flipLoopKinds();
  // A planar face: the loop with the largest box becomes the clockwise one (the marks are
  // flipped unless it already is); true when they were flipped.
  bool makeLargestLoopOuter();
  // Adapts every loop to the surface's parameter domain: into the box, pole runs collapsed and
  // pole corners placed (closed surfaces), unwrapped and classified, seam points snapped,
  // repeated points merged, corner jumps split. Loops too small are removed.
  void refineLoops(bool reversed);
  // Joins consecutive loop nodes by graph edges (tag 1, 0 on synthetic loops), reusing edges
  // that exist.
  void linkLoopEdges();

  // Whether two parameter points lie together on a side that the surface reports as a pole.
  bool onSamePoleSide(const OdGePoint2d& p, const OdGePoint2d& n, double tol) const;
  // The same for nodes i and j of the last loop.
  bool loopNodesOnSamePoleSide(OdUInt32 i, OdUInt32 j, double tol) const;
  // Whether the segment from the node to the point crosses a loop segment at a point that is
  // neither of its ends.
  bool segmentCrossesLoops(const stNode* node, const OdGePoint2d& point, double tol);
  // No loop is flagged as cut and none carries the clockwise mark.
  bool noOuterOrFlaggedLoop() const;

  // Splits every loop segment longer than a step of the surface's mesh grid into equal parts.
  // In graph mode the graph edges are split with it, a loop step without an edge is repaired
  // from the graph first, and a segment's copy across a seam is split at the same places, the
  // new pairs twinned and sharing their vertices. New nodes on a pole side stand for the pole's
  // vertex.
  void insertGridCrossings(wrSurface& wrapper, bool graphMode, const wrIsolineSettings* settings);

private:
  stLoopArray m_loops;
  stEdgePool* m_edgePool;
  stNodePool* m_nodePool;
  OdGePoint3dArray* m_vertices;
  wrSurface* m_surface;
  wrUvBox m_box;
  OdGeLineSeg2d m_segment;
  OdGeLineSeg2d m_loopSegment;
};

// With the nodes of all loops numbered one after another, the graph edge from node k to the
// node after it in its loop (the loop's first after its last); null when they have none. An index
// past the last node raises OdError_InvalidIndex.
stEdge* edgeAfterNode(const stLoopArray& loops, OdUInt32 k);

// Merges node n into m: the edges between them go (marked processed), n's other edges end at m
// (an edge to a node m already reaches is dropped there instead), m takes n's twin links, and n
// leaves the graph.
void mergeGraphNode(stNode* m, stNode* n);

// A face on a surface closed both ways without a pole whose one loop runs once round at one u
// (fixed 0) or one v (fixed 1): the whole surface cut open along that line. The loop bounds the
// face from both sides, so cutting it along the seams would keep one side only; its domain is
// the band from the line to the line a period on. True with the line's coordinate (at) and the
// coordinate it is fixed in. The loops are those after refineLoops.
bool cutOpenAlongOneLine(const wrFaceLoops& faceLoops, const wrSurfaceParamInfo& info, int& fixed,
                         double& at);
