// The node pool of the face mesher.
#include "modeler/brep/mesh/stNodePool.h"

stNode* stNodePool::newNodeAt(const OdGePoint2d& point, OdInt32 vertexIndex)
{
  stNode* node = take();
  node->setPoint(point);
  node->vertexIndex = vertexIndex;
  return node;
}

void stNodePool::releaseNode(stNode* node)
{
  node->clearEdges();
  node->markB();
}
