// stNodePool: the block pool of the mesh graph's nodes, rewound after every face.
#pragma once
#include "modeler/brep/mesh/stBlockPool.h"
#include "modeler/brep/mesh/stNode.h"

class stNodePool : public stBlockPool<stNode>
{
public:
  // A node at (0, 0) without vertex, edges or twins, flags clear.
  stNode* newNode() { return take(); }
  stNode* newNodeAt(const OdGePoint2d& point, OdInt32 vertexIndex);
  // Takes the node out of the graph: its edge list is emptied (the edges and their other ends
  // are left as they are) and it is marked released.
  static void releaseNode(stNode* node);
};
