// wrGridMesher: meshing of a curved face on its parameter grid. The grid's u lines and v lines,
// already clipped to the face boundary and made of graph edges, are joined where they cross;
// the boundary's outside is marked so that no walk runs round it; every closed cell of the
// resulting planar graph is traced; and along seams the mesh edges on the two sides learn of
// each other's triangles.
#pragma once
#include "modeler/brep/mesh/stEdge.h"
#include "modeler/brep/mesh/stLoop.h"
#include "modeler/brep/mesh/stNode.h"
#include "modeler/brep/mesh/wrGridLines.h"
#include "runtime/OdArray.h"

class stEdgePool;
class stNodePool;

// A grid line (an entry of wrGridLineArray) is the run of its consecutive segments inside the
// face, each from its first node to its second.
// One row per u line, one slot per v line: the node where they cross (null until known).
typedef OdArray<stNodePtrArray, OdObjectsAllocator<stNodePtrArray>> wrGridNodeTable;

// Fills the table with the crossings of the u lines and v lines, splitting both lines' segments
// at every crossing so that the two families share the crossing nodes.
void buildGridCrossings(wrGridNodeTable& gridNodes, wrGridLineArray& uLines, wrGridLineArray& vLines,
                        stEdgePool& edgePool, stNodePool& nodePool);
// The crossings, then the loose ends of the grid lines merged into the boundary loops.
void buildGridNodes(wrGridNodeTable& gridNodes, wrGridLines& uLines, wrGridLines& vLines, wrGridEnds& gridEnds,
                    stEdgePool& edgePool, stNodePool& nodePool, const stLoopArray& loops);
// Marks the boundary edges of every loop as used in the direction that faces away from the
// face, so that cell tracing never walks round the outside.
void markLoopSides(const stLoopArray& loops);
// The cells that start at node: one walk per edge not yet used leaving it, each turning to the
// edge before the one it came in on; a walk that runs into a used edge leaves no cell and frees
// what it marked. Does nothing for a node already done (flag A), and marks it done.
void tracePolygonsAtNode(stNode* node, stLoopArray& polygons);
// The cells at every grid node present and not released, row by row, then at every loop node.
void traceGridCells(const wrGridNodeTable& gridNodes, const stLoopArray& loops, stLoopArray& polygons);
// The cells traced and cut into triangles, appended to triangles.
void traceGridPolygons(const wrGridNodeTable& gridNodes, const stLoopArray& loops, stLoopArray& triangles,
                       stEdgePool& edgePool);
// Across seams: a mesh edge and its copy on the other side of the seam that hold one triangle
// each get the pair of both triangles.
void joinSeamEdges(const stLoopArray& triangles);
