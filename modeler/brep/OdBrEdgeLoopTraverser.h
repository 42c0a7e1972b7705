// OdBrEdgeLoopTraverser: the loops that use one edge, through the edge's coedges.
#pragma once
#include "modeler/brep/OdBrTraverser.h"

class OdBrEdge;
class OdBrLoop;

class OdBrEdgeLoopTraverser : public OdBrTraverser
{
public:
  OdBrEdgeLoopTraverser();
  // Starts at the edge's first coedge: 4 when the edge has none (it bounds no face) or that
  // coedge is in no loop.
  int setEdge(const OdBrEdge& edge);
  OdBrEdge getEdge() const;
  // The loop of the current coedge.
  OdBrLoop getLoop() const;
};
