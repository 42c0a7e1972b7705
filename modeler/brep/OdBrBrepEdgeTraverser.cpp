// OdBrBrepEdgeTraverser: the model's edge list.
#include "modeler/brep/OdBrBrepEdgeTraverser.h"
#include "modeler/acis/OdIBrFile.h"
#include "modeler/acis/OdIBrEdge.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/OdBrEdge.h"
#include "modeler/brep/OdBrTraverserIterator.h"

// Walks a model's edges with the File as parent and the current edge as child, starting and
// stepping through nextEdge. That member returns nothing, hence the void argument: the edge
// reached comes back through the cursor.
OdBrBrepEdgeTraverser::OdBrBrepEdgeTraverser() : OdBrTraverser(odBrChildStep<OdIBrFile, OdIBrEdge, void, &OdIBrFile::nextEdge>) {}

int OdBrBrepEdgeTraverser::setBrep(const OdBrBrep& brep)
{
  return took(odBrStartAtFirstChild<OdIBrFile, OdIBrEdge, void, &OdIBrFile::nextEdge>(position(), brep.modelEntity()), brep);
}

int OdBrBrepEdgeTraverser::setEdge(const OdBrEdge& edge)
{
  // Keeps the parent of the earlier start and changes only the child.
  return took(odBrRestartAtChild<OdIBrEdge>(position(), edge.modelEntity()), edge);
}

OdBrBrep OdBrBrepEdgeTraverser::getBrep() const
{
  return given(odBrHandleOn<OdBrBrep>(position().parent()));
}

OdBrEdge OdBrBrepEdgeTraverser::getEdge() const
{
  return given(odBrHandleOn<OdBrEdge>(position().child()));
}

int OdBrBrepEdgeTraverser::setBrepAndEdge(const OdBrEdge& edge)
{
  // The edge names its own model, so no earlier setBrep is needed.
  return took(odBrStartFromChild<OdIBrEdge>(position(), edge.modelEntity(), [](OdIBrEdge* e) { return e->owningBrFile(); }), edge);
}
