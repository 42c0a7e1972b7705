// OdBrLoopVertexTraverser: the vertices of a loop, the start vertex of each coedge in loop order.
#pragma once
#include "modeler/brep/OdBrTraverser.h"

class OdBrLoop;
class OdBrVertex;

class OdBrLoopVertexTraverser : public OdBrTraverser
{
public:
  OdBrLoopVertexTraverser();
  // Starts at the first vertex: 2 when the handle is not a loop, 5 when it has no vertex.
  int setLoop(const OdBrLoop& loop);
  // Starts again at vertex under the same loop: 5 without a loop or a vertex.
  int setVertex(const OdBrVertex& vertex);
  OdBrLoop getLoop() const;
  OdBrVertex getVertex() const;
};
