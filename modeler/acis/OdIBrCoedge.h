// OdIBrCoedge: the B-rep query interface of a coedge (the use of an edge by one loop).
#pragma once
#include "modeler/acis/OdIBrEntity.h"

class OdIBrEdge;
class OdIBrLoop;

class OdIBrCoedge : public OdIBrEntity
{
public:
  virtual OdIBrEdge* edge() const = 0;
  // The owning loop; none for a coedge of a wire.
  virtual OdIBrLoop* loop() const = 0;
  // The coedges on the same edge: with first none, this coedge; otherwise the partner of the
  // cursor (or of first). When there is no partner the cursor is set to first and none is
  // answered.
  virtual OdIBrCoedge* nextCoedgeAroundEdge(OdIBrCoedge* first, OdIBrCoedge*& cursor) const = 0;
};
