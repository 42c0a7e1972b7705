// OdBrBrepEdgeTraverser: the edges of a whole model, in sub-entity order.
#pragma once
#include "modeler/brep/OdBrTraverser.h"

class OdBrBrep;
class OdBrEdge;

class OdBrBrepEdgeTraverser : public OdBrTraverser
{
public:
  OdBrBrepEdgeTraverser();
  // Starts at the model's first edge: 2 when brep is not a model, 5 when it has no edge.
  int setBrep(const OdBrBrep& brep);
  // Starts again at edge under the same model: 5 without a model or an edge.
  int setEdge(const OdBrEdge& edge);
  // Starts at edge under the model it belongs to: 5 when it is not an edge or has no model.
  int setBrepAndEdge(const OdBrEdge& edge);
  OdBrBrep getBrep() const;
  OdBrEdge getEdge() const;
};
