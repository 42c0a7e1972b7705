// wrSeamSplitter: cuts the loops of a face on a closed surface along the seams of its parameter
// rectangle. Every loop step that jumps across a seam gets a crossing node on each side; the
// face domain is then traced into regions bounded by loop pieces and seam pieces, which replace
// the loops that were cut. With an edge pool the two copies of a crossing point are twinned and
// the regions' graph edges are made; without one (outlines only) the graph is left alone.
#pragma once
#include "geometry/OdGeArrays.h"
#include "modeler/brep/mesh/stLoop.h"
#include "modeler/brep/mesh/wrSeamLine.h"
#include "modeler/brep/mesh/wrSurface.h"

class stEdgePool;
class stNodePool;
class wrFaceLoops;

class wrSeamSplitter
{
public:
  // The seams' values come from the surface envelope (bounded directions only), the jump limits
  // from the wrapper.
  wrSeamSplitter(stEdgePool* edgePool, stNodePool& nodePool, wrSurface& wrapper, OdGePoint3dArray& vertices);
  wrSeamSplitter(const wrSeamSplitter&) = delete;
  wrSeamSplitter& operator=(const wrSeamSplitter&) = delete;

  // Registers a crossing on the leaving and on the entering seam for every step of every loop
  // that jumps across a seam (adding nodes on the seams where the loop has none); a loop so cut
  // is flagged.
  void insertCrossings(stLoopArray& loops);
  // Turns the direction of every crossing (a face whose triangles are reversed).
  void flipCrossingDirections();
  // Sorts each seam's crossings along it and repairs coinciding directions.
  void sortSeamLines();
  // Corner nodes where the crossings leave a seam open at an end (and the whole rectangle as a
  // loop for a face without outer or cut loops), then whether the crossings can pair up.
  bool addCornersAndCheck(wrFaceLoops& face);
  // Traces the regions between loop pieces and seam pieces into new loops of the face and
  // removes the loops that were cut; false when a trace cannot be closed.
  bool traceRegions(wrFaceLoops& face, bool makeEdges);
  // A face that is the whole surface cut open along its one loop, a line at one coordinate
  // (fixed 0: u, 1: v) equal to at (see cutOpenAlongOneLine): replaces the loop by the regions
  // of the band from the line round to itself, cut along the seams. The line's two sides are
  // separate nodes sharing their vertices, twinned like the seams' copies. Needs the edge pool;
  // false (the face left as it was) when the loop does not run once along the line in one sense.
  bool cutOpenAlong(wrFaceLoops& face, int fixed, double at);

  // The seams, in the order v maximum, u maximum, v minimum, u minimum.
  enum Seam
  {
    kSeamHighV = 0,
    kSeamHighU = 1,
    kSeamLowV = 2,
    kSeamLowU = 3
  };
  const wrSeamLine& seam(Seam s) const { return m_seams[s]; }
  // The surface's parameter facts, as the splitter took them.
  const wrSurfaceParamInfo& paramInfo() const { return m_info; }

private:
  // Registers a node at a seam crossing and records its identifier at the loop position.
  void registerCrossing(Seam s, double parameter, OdInt32 direction, OdInt32 loopIndex, OdInt32 position,
                        stNode* node, OdUInt32 slot);
  void insertLoopCrossings(stLoop& loop, OdUInt32 loopIndex);
  stNode* cornerNode(int corner);
  void registerCorner(int corner);
  // Registers the corners at the ends of the seam that its sorted crossings leave open.
  void registerOpenEnds(wrSeamLine& line, int low1, int low2, int high1, int high2);
  bool checkCrossings() const;
  // A direction closed, or one whose side collapses to a pole on a curved surface: the seam
  // splitting closes the parameter rectangle in it.
  bool closedLikeU() const;
  bool closedLikeV() const;
  // Walks loop nodes into the region from a crossing up to the next crossing of the loop;
  // returns that crossing's identifier, or -1 when the loop has none further.
  OdInt32 walkLoop(const wrSeamCrossing& from, wrFaceLoops& face, stLoop& region, bool makeEdges);
  void appendToRegion(stLoop& region, stNode* node, bool makeEdges, double tol);

  stEdgePool* m_edgePool;
  stNodePool& m_nodePool;
  wrSeamLine m_seams[4];
  wrSurface& m_wrapper;
  double m_jumpV;
  double m_jumpU;
  OdArray<OdArray<OdInt32, OdMemoryAllocator<OdInt32>>> m_links;
  OdGePoint3dArray& m_vertices;
  wrSurfaceParamInfo m_info;
  // Corner nodes (u max, v min), (u min, v min), (u max, v max), (u min, v max); null until made.
  stNode* m_corners[4] = {nullptr, nullptr, nullptr, nullptr};
};
