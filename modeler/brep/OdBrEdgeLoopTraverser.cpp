// OdBrEdgeLoopTraverser: the partner ring of the edge's coedges.
#include "modeler/brep/OdBrEdgeLoopTraverser.h"
#include "modeler/acis/OdIBrCoedge.h"
#include "modeler/acis/OdIBrEdge.h"
#include "modeler/acis/OdIBrLoop.h"
#include "modeler/brep/OdBrEdge.h"
#include "modeler/brep/OdBrErrorStatus.h"
#include "modeler/brep/OdBrException.h"
#include "modeler/brep/OdBrLoop.h"
#include "modeler/brep/OdBrLoopEdgeTraverser.h"
#include "modeler/brep/OdBrTraverserIterator.h"

// The parent is the edge; the walk goes round the partners of the first coedge.
static void edgeLoopStep(OdIBrEntity*, OdIBrEntity* first, OdIBrEntity*& current)
{
  // An edge's walk holds the edge and its coedges (see odBrChildStep).
  auto* start = static_cast<OdIBrCoedge*>(first);
  // The step needs a reference to a coedge pointer, so it moves this typed copy, which is then
  // written back to current.
  OdIBrCoedge* cursor = static_cast<OdIBrCoedge*>(current);
  // Without a first coedge nothing moves and current keeps its value.
  if (start) start->nextCoedgeAroundEdge(start, cursor);
  current = cursor;
}

OdBrEdgeLoopTraverser::OdBrEdgeLoopTraverser() : OdBrTraverser(edgeLoopStep) {}

int OdBrEdgeLoopTraverser::setEdge(const OdBrEdge& edge)
{
  OdBrTraverserIterator& at = position();
  auto* model = dynamic_cast<OdIBrEdge*>(edge.modelEntity());
  if (!model) return odbrMissingGeometry;
  OdIBrCoedge* coedge = nullptr;
  model->nextCoedge(nullptr, coedge);
  // The walk takes its parent from the edge and its loops from the coedges, so the first coedge
  // must point back to this edge and lie in a loop. A refusal here leaves the earlier position as
  // it was.
  if (!coedge || coedge->edge() != model || !coedge->loop()) return odbrMissingGeometry;
  return took(at.init(model, coedge) ? odbrOK : odbrMissingGeometry, edge);
}

OdBrEdge OdBrEdgeLoopTraverser::getEdge() const
{
  OdBrEdge edge;
  edge.setModelEntity(position().parent());
  return given(edge);
}

OdBrLoop OdBrEdgeLoopTraverser::getLoop() const
{
  OdBrLoop loop;
  const auto* coedge = static_cast<const OdIBrCoedge*>(position().child());
  // The position holds coedges, not loops, so the loop is looked up on each call. A loop with two
  // coedges on the edge therefore comes up once for each of them.
  if (coedge) loop.setModelEntity(coedge->loop());
  return given(loop);
}

int OdBrEdgeLoopTraverser::setFromLoop(const OdBrLoop& loop)
{
  auto* model = dynamic_cast<OdIBrLoop*>(loop.modelEntity());
  // Unlike setEdge, which returns a status for a handle of the wrong kind, this throws.
  if (!model) odBrThrow(odbrUninitialisedObject);
  OdIBrCoedge* coedge = nullptr;
  model->nextCoedge(nullptr, coedge);
  if (!coedge) return odbrMissingGeometry;
  return took(position().init(coedge->edge(), coedge) ? odbrOK : odbrUnsuitableTopology, loop);
}

int OdBrEdgeLoopTraverser::setFromLoopEdgeTraverser(const OdBrLoopEdgeTraverser& loopEdges)
{
  OdBrTraverserIterator& at = position();
  // The cast relies on the loop-edge traverser keeping coedges as its children.
  auto* coedge = static_cast<OdIBrCoedge*>(positionOf(loopEdges).child());
  if (!coedge) return odbrUnsuitableTopology;
  // Tested before init so that a missing edge gives 4; setFromLoop leaves that case to init and
  // gives 5.
  if (!coedge->edge()) return odbrMissingGeometry;
  return took(at.init(coedge->edge(), coedge) ? odbrOK : odbrUnsuitableTopology, loopEdges);
}
