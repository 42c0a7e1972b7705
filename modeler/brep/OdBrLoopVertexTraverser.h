// OdBrLoopVertexTraverser: the vertices of a loop, the start vertex of each coedge in loop order.
#pragma once
#include "modeler/brep/OdBrTraverser.h"

class OdBrLoop;
class OdBrLoopEdgeTraverser;
class OdBrVertex;
class OdGePoint2d;

class OdBrLoopVertexTraverser : public OdBrTraverser
{
public:
  OdBrLoopVertexTraverser();
  // Starts at the first vertex: 2 when the handle is not a loop, 5 when it has no vertex.
  int setLoop(const OdBrLoop& loop);
  // Starts again at vertex under the same loop: 5 without a loop or a vertex.
  int setVertex(const OdBrVertex& vertex);
  // Starts, in the loop-edge traverser's loop, at the vertex its current coedge starts from
  // (along the loop): 5 when it stands nowhere or the coedge has no start vertex.
  int setFromLoopEdgeTraverser(const OdBrLoopEdgeTraverser& loopEdges);
  OdBrLoop getLoop() const;
  OdBrVertex getVertex() const;
  // The current vertex's parameters on the surface of the loop's face into point (left as it
  // was when the model cannot give them); status 0.
  int getParamPoint(OdGePoint2d& point) const;
};
