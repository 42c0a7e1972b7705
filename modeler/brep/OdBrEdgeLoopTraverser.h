// OdBrEdgeLoopTraverser: the loops that use one edge, through the edge's coedges.
#pragma once
#include "modeler/brep/OdBrTraverser.h"

class OdBrEdge;
class OdBrLoop;
class OdBrLoopEdgeTraverser;

class OdBrEdgeLoopTraverser : public OdBrTraverser
{
public:
  OdBrEdgeLoopTraverser();
  // Starts at the edge's first coedge: 4 when the edge has none (it bounds no face) or that
  // coedge is in no loop.
  int setEdge(const OdBrEdge& edge);
  // Starts at the loop's first coedge, round its edge: throws OdBrException (10) when the
  // handle is not a loop, 4 when the loop has no coedge, 5 when that coedge has no edge.
  int setFromLoop(const OdBrLoop& loop);
  // Starts at the loop-edge traverser's current coedge, round its edge: 4 when it has no edge,
  // 5 when the traverser stands nowhere.
  int setFromLoopEdgeTraverser(const OdBrLoopEdgeTraverser& loopEdges);
  OdBrEdge getEdge() const;
  // The loop of the current coedge.
  OdBrLoop getLoop() const;
};
