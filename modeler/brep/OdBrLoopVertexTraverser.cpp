// OdBrLoopVertexTraverser: the loop's vertices.
#include "modeler/brep/OdBrLoopVertexTraverser.h"
#include "modeler/acis/OdIBrCoedge.h"
#include "modeler/acis/OdIBrEdge.h"
#include "modeler/acis/OdIBrLoop.h"
#include "modeler/acis/OdIBrVertex.h"
#include "modeler/brep/OdBrLoop.h"
#include "modeler/brep/OdBrLoopEdgeTraverser.h"
#include "modeler/brep/OdBrVertex.h"
#include "modeler/brep/OdBrTraverserIterator.h"

OdBrLoopVertexTraverser::OdBrLoopVertexTraverser() : OdBrTraverser(odBrChildStep<OdIBrLoop, OdIBrVertex, OdIBrVertex*, &OdIBrLoop::nextVertex>) {}

int OdBrLoopVertexTraverser::setLoop(const OdBrLoop& loop)
{
  return odBrStartAtFirstChild<OdIBrLoop, OdIBrVertex, OdIBrVertex*, &OdIBrLoop::nextVertex>(position(), loop.modelEntity());
}

int OdBrLoopVertexTraverser::setVertex(const OdBrVertex& vertex)
{
  return odBrRestartAtChild<OdIBrVertex>(position(), vertex.modelEntity());
}

OdBrLoop OdBrLoopVertexTraverser::getLoop() const
{
  return odBrHandleOn<OdBrLoop>(position().parent());
}

OdBrVertex OdBrLoopVertexTraverser::getVertex() const
{
  return odBrHandleOn<OdBrVertex>(position().child());
}

int OdBrLoopVertexTraverser::setFromLoopEdgeTraverser(const OdBrLoopEdgeTraverser& loopEdges)
{
  OdBrTraverserIterator& at = position();
  const OdBrTraverserIterator& other = positionOf(loopEdges);
  auto* loop = dynamic_cast<OdIBrLoop*>(other.parent());
  const auto* coedge = dynamic_cast<const OdIBrCoedge*>(other.child());
  const OdIBrEdge* edge = coedge && loop ? coedge->edge() : nullptr;
  OdIBrVertex* start = edge ? (loop->coedgeSameSense(coedge) ? edge->startVertex() : edge->endVertex()) : nullptr;
  return at.init(loop, start) ? odbrOK : odbrUnsuitableTopology;
}
