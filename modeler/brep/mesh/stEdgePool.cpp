// The edge pool of the face mesher.
#include "modeler/brep/mesh/stEdgePool.h"
#include "modeler/brep/mesh/stNode.h"

stEdge* stEdgePool::newLinkedEdge(stNode* a, stNode* b, OdUInt32 tag)
{
  if (!a || !b) throw OdError(eNullObjectPointer);
  stEdge* edge = take();
  edge->link(a, b, tag);
  return edge;
}

stEdge* stEdgePool::newEdgeBetween(stNode* a, stNode* b, OdUInt32 tag)
{
  if (!a || !b) throw OdError(eNullObjectPointer);
  stEdge* edge = take();
  edge->set(a, b, tag);
  return edge;
}

stEdge* stEdgePool::newTwinLink(stNode* a, stNode* b)
{
  stEdge* link = newEdgeBetween(a, b, 0);
  a->addTwin(link);
  b->addTwin(link);
  return link;
}
