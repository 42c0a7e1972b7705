// OdBrBrepEdgeTraverser: the model's edge list.
#include "modeler/brep/OdBrBrepEdgeTraverser.h"
#include "modeler/acis/OdIBrEdge.h"
#include "modeler/acis/OdIBrFile.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/OdBrEdge.h"
#include "modeler/brep/OdBrErrorStatus.h"
#include "modeler/brep/OdBrTraverserIterator.h"

static void brepEdgeStep(OdIBrEntity* parent, OdIBrEntity* first, OdIBrEntity*& current)
{
  OdIBrEdge* cursor = dynamic_cast<OdIBrEdge*>(current);
  static_cast<OdIBrFile*>(parent)->nextEdge(dynamic_cast<OdIBrEdge*>(first), cursor);
  current = cursor;
}

OdBrBrepEdgeTraverser::OdBrBrepEdgeTraverser() : OdBrTraverser(brepEdgeStep) {}

int OdBrBrepEdgeTraverser::setBrep(const OdBrBrep& brep)
{
  OdBrTraverserIterator& at = position();
  OdIBrFile* file = dynamic_cast<OdIBrFile*>(brep.modelEntity());
  if (!file) return odbrWrongObjectType;
  OdIBrEdge* edge = nullptr;
  file->nextEdge(nullptr, edge);
  return at.init(file, edge) ? odbrOK : odbrUnsuitableTopology;
}

int OdBrBrepEdgeTraverser::setEdge(const OdBrEdge& edge)
{
  OdBrTraverserIterator& at = position();
  OdIBrEntity* model = edge.modelEntity();
  return dynamic_cast<OdIBrEdge*>(model) && at.init(at.parent(), model) ? odbrOK : odbrUnsuitableTopology;
}

OdBrBrep OdBrBrepEdgeTraverser::getBrep() const
{
  OdBrBrep brep;
  brep.setModelEntity(position().parent());
  return brep;
}

OdBrEdge OdBrBrepEdgeTraverser::getEdge() const
{
  OdBrEdge edge;
  edge.setModelEntity(position().child());
  return edge;
}
