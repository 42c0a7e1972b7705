// OdBrLoopVertexTraverser: the loop's vertices.
#include "modeler/brep/OdBrLoopVertexTraverser.h"
#include "geometry/OdGePoint2d.h"
#include "modeler/acis/OdIBrCoedge.h"
#include "modeler/acis/OdIBrEdge.h"
#include "modeler/acis/OdIBrLoop.h"
#include "modeler/acis/OdIBrVertex.h"
#include "modeler/brep/OdBrErrorStatus.h"
#include "modeler/brep/OdBrLoop.h"
#include "modeler/brep/OdBrLoopEdgeTraverser.h"
#include "modeler/brep/OdBrVertex.h"
#include "modeler/brep/OdBrTraverserIterator.h"

// Walks a loop's vertices with OdIBrLoop::nextVertex as both step and start, holding the loop as
// parent and a vertex as child. setVertex keeps the loop already set, while
// setFromLoopEdgeTraverser takes loop and vertex from another traverser's coedge. The static_casts
// on the position depend on that parent and child pairing.
OdBrLoopVertexTraverser::OdBrLoopVertexTraverser() : OdBrTraverser(odBrChildStep<OdIBrLoop, OdIBrVertex, OdIBrVertex*, &OdIBrLoop::nextVertex>) {}

int OdBrLoopVertexTraverser::setLoop(const OdBrLoop& loop)
{
  return took(odBrStartAtFirstChild<OdIBrLoop, OdIBrVertex, OdIBrVertex*, &OdIBrLoop::nextVertex>(position(), loop.modelEntity()), loop);
}

int OdBrLoopVertexTraverser::setVertex(const OdBrVertex& vertex)
{
  return took(odBrRestartAtChild<OdIBrVertex>(position(), vertex.modelEntity()), vertex);
}

OdBrLoop OdBrLoopVertexTraverser::getLoop() const
{
  return given(odBrHandleOn<OdBrLoop>(position().parent()));
}

OdBrVertex OdBrLoopVertexTraverser::getVertex() const
{
  return given(odBrHandleOn<OdBrVertex>(position().child()));
}

int OdBrLoopVertexTraverser::setFromLoopEdgeTraverser(const OdBrLoopEdgeTraverser& loopEdges)
{
  OdBrTraverserIterator& at = position();
  const OdBrTraverserIterator& other = positionOf(loopEdges);
  auto* loop = static_cast<OdIBrLoop*>(other.parent());
  const auto* coedge = static_cast<const OdIBrCoedge*>(other.child());
  // Requiring the loop here as well lets the next line use it whenever edge is set.
  const OdIBrEdge* edge = coedge && loop ? coedge->edge() : nullptr;
  // The start is meant along the loop, not along the edge. For an edge from A to B, a coedge of
  // the same sense starts at A and a reversed one at B.
  OdIBrVertex* start = edge ? (loop->coedgeSameSense(coedge) ? edge->startVertex() : edge->endVertex()) : nullptr;
  return took(at.init(loop, start) ? odbrOK : odbrUnsuitableTopology, loopEdges);
}

int OdBrLoopVertexTraverser::getParamPoint(OdGePoint2d& point) const
{
  const OdBrTraverserIterator& at = position();
  const auto* loop = static_cast<const OdIBrLoop*>(at.parent());
  const auto* vertex = static_cast<const OdIBrVertex*>(at.child());
  double uv[2];
  // uv has no initial values, so it is read only after surfaceParameters has succeeded.
  if (loop && vertex && vertex->surfaceParameters(uv, loop)) point.set(uv[0], uv[1]);
  return odbrOK;
}
