// OdIBrVertex: the B-rep query interface of a vertex.
#pragma once
#include "modeler/acis/OdIBrEntity.h"

class OdIBrEdge;
class OdIBrLoop;

class OdIBrVertex : public OdIBrEntity
{
public:
  // The vertex's position; false when it has no point.
  virtual bool point(double xyz[3]) const = 0;
  // The edges that start or end at the vertex, in the model's list order from after the
  // cursor (or first), cyclic; the walk is done, the cursor set to first, when it comes back
  // to first or to where it began. None when first is not an edge.
  virtual OdIBrEdge* nextEdge(OdIBrEdge* first, OdIBrEdge*& cursor) const = 0;
  // The same walk over the loops that have a coedge whose edge starts or ends at the vertex.
  virtual OdIBrLoop* nextLoop(OdIBrLoop* first, OdIBrLoop*& cursor) const = 0;
  // The surface parameters of the vertex on the surface of the loop's face (a plane's as
  // planeParameters gives them, another surface's those of its geometry-library surface);
  // false when the loop has no face surface the model evaluates or the vertex no point.
  virtual bool surfaceParameters(double uv[2], const OdIBrLoop* loop) const = 0;
};
