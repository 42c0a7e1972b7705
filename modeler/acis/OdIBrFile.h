// OdIBrFile: the B-rep query interface of a whole model. The "next" operations walk the
// model's entities of one kind: first is where the walk starts, cursor is none at the start;
// each call moves the cursor to the successor of the cursor (of first while the cursor is
// none; the model's first entity of the kind when first is none too), and to first when there
// is none, so a walk is done when the cursor equals first again.
#pragma once
#include <cstdint>
#include "modeler/acis/OdIBrEntity.h"

class OdIBrBrep;
class OdIBrComplex;
class OdIBrEdge;
class OdIBrFace;
class OdIBrShell;
class OdIBrVertex;

class OdIBrFile : public OdIBrEntity
{
public:
  // Lumps, shells, vertices and bodies in list order, cyclic: a lone one is its own successor.
  virtual OdIBrComplex* nextComplex(OdIBrComplex* first, OdIBrComplex*& cursor) const = 0;
  // Edges and faces in sub-entity order (an entity outside the lists leads to the first one).
  virtual void nextEdge(OdIBrEdge* first, OdIBrEdge*& cursor) const = 0;
  virtual void nextFace(OdIBrFace* first, OdIBrFace*& cursor) const = 0;
  virtual OdIBrShell* nextShell(OdIBrShell* first, OdIBrShell*& cursor) const = 0;
  virtual OdIBrVertex* nextVertex(OdIBrVertex* first, OdIBrVertex*& cursor) const = 0;
  virtual OdIBrBrep* nextBrep(OdIBrBrep* first, OdIBrBrep*& cursor) const = 0;
  // The face (kind 1), edge (2) or vertex (3) of that sub-entity number; none when it names
  // nothing.
  virtual OdIBrEntity* brEntityBySubNumber(int kind, std::int64_t number) const = 0;
};
