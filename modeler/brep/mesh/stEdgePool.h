// stEdgePool: the block pool of the mesh graph's edges, rewound after every face.
#pragma once
#include "modeler/brep/mesh/stBlockPool.h"
#include "modeler/brep/mesh/stEdge.h"

class stEdgePool : public stBlockPool<stEdge>
{
public:
  // An edge without ends, tag 0, no triangles, angle unset, flags clear.
  stEdge* newEdge() { return take(); }
  // A new edge joined to a and b and inserted by angle into both nodes' lists.
  stEdge* newLinkedEdge(stNode* a, stNode* b, OdUInt32 tag);
  // A new edge with ends, tag and angle, in no node's list.
  stEdge* newEdgeBetween(stNode* a, stNode* b, OdUInt32 tag);
  // A new tag-0 link between a and b, the two copies of one point, added last to the twin
  // lists of both.
  stEdge* newTwinLink(stNode* a, stNode* b);
};
